/*
 * Holds the fixed data and the plain calculations behind the import entry windows, without
 * touching any control. One table lists the data boxes and another the messages by kind; the
 * functions give access to them, turn ticked boxes into a selection of names, and compute heights
 * and line positions. Everything works from its arguments and constant tables, so no call depends
 * on an earlier one.
 */
#include "exchange/bases/windows/EntreeImport.h"

#include <numeric>

#include "exchange/bases/ImportDonneesAutreBase.h"

namespace korvale {

namespace {
// Each entry gives a control name, a translation key, a default label and the bit used for the
// selection. The order matters: `SelectionCasesImportDonnees` pairs the n-th tick with the n-th
// entry.
const TCaseImportDonnees ENTREE_IMPORT_CASES[] = {
    {"CBOrientation", "EcnImportDonneesD1AutreBaseOrientation", "Orientation", CLV_Orientation},
    {"CBBulletin", "EcnImportDonneesD1AutreBaseBulletin", "Modèles de bulletins", CLV_Bulletin},
    {"CBMotifAbsence", "EcnImportDonneesD1AutreBaseMotifAbsence", "Motifs d'absence et de retard", CLV_MotifAbsence},
    {"CBAppreciations", "EcnImportDonneesD1AutreBaseAppreciations", "Appréciations", CLV_Appreciations},
    {"CBMotifPunitionSanctionVS", "EcnImportDonneesD1AutreBaseMotifPunitionSanctionVS",
     "Motifs de punition et de sanction", CLV_MotifPunitionSanction},
    {"CBInternetAliment", "EcnImportDonneesD1AutreBaseInternetAliment", "Menus de la cantine", CLV_InternetAliment},
    {"CBSMSType", "EcnImportDonneesD1AutreBaseSMSType", "Types de SMS", CLV_SMSType},
};

// Stops the build if a box is added or removed here without changing the constant to match.
static_assert(std::size(ENTREE_IMPORT_CASES) == kNombreCasesImportDonnees);

// Macros rather than constants, because adjacent string literals are joined at compile time and
// the messages need that. They are undefined after the table.
#define ENTREE_IMPORT_LUM "le logiciel d'emploi du temps"
#define ENTREE_IMPORT_QV "le logiciel de planification"
// Searched by the number in front, so gaps are allowed and the order is free. Each message has
// four line slots, and a slot without text still keeps its place. Kinds 3 and 6 share some
// translation keys, so a translation changed for one changes the other.
const TMessageConstruire ENTREE_IMPORT_MESSAGES[] = {
    {2,
     {"EcnMessageConstruireBaseLumTitreFenetre", "Construire une base à partir de l'export de l'emploi du temps"},
     {{{"EcnMessageConstruireBaseLumMessage1",
        "Vous allez construire une nouvelle base à partir des fichiers exportés par " ENTREE_IMPORT_LUM "."},
       {"EcnMessageConstruireBaseLumMessage2",
        "Les classes, les matières, les professeurs, les élèves et les cours seront repris de l'export."},
       {"EcnMessageConstruireBaseLumMessage3",
        "Choisissez ensuite le dossier qui contient les fichiers exportés."},
       {"EcnMessageConstruireBaseLumMessage4", "La base ouverte n'est pas modifiée."}}}},
    {3,
     {"EcnMessageConstruireBaseLumQVTitreFenetre", "Construire une base à partir de l'export de la planification"},
     {{{"EcnMessageConstruireBaseLumQVMessage1",
        "Vous allez construire une nouvelle base à partir des fichiers exportés par " ENTREE_IMPORT_QV "."},
       {nullptr},
       {"EcnMessageConstruireBaseLumQVMessage3", "Choisissez ensuite le dossier qui contient les fichiers exportés."},
       {"EcnMessageConstruireBaseQVMessage4", "La base ouverte n'est pas modifiée."}}}},
    {5,
     {"EcnMessageConstruireBaseLumImportDonneesLum", "Mettre à jour la base depuis l'export de l'emploi du temps"},
     {{{"EcnMessageConstruireBaseLumImportDonneesLumM1",
        "Vous allez mettre à jour la base ouverte à partir des fichiers exportés par " ENTREE_IMPORT_LUM "."},
       {"EcnMessageConstruireBaseLumImportDonneesLumM2",
        "Vous choisirez les données à reprendre : cours, élèves, professeurs, absences des professeurs."},
       {"EcnMessageConstruireBaseLumImportDonneesLumM3",
        "Choisissez ensuite le dossier qui contient les fichiers exportés."},
       {""}}}},
    {6,
     {"EcnMessageConstruireBaseLumQVTitreFenetrePourImport",
      "Mettre à jour la base depuis l'export de la planification"},
     {{{"EcnMessageConstruireBaseLumQVMessage1PourImport",
        "Vous allez mettre à jour la base ouverte à partir des fichiers exportés par " ENTREE_IMPORT_QV "."},
       {nullptr},
       {"EcnMessageConstruireBaseLumQVMessage3", "Choisissez ensuite le dossier qui contient les fichiers exportés."},
       {"EcnMessageConstruireBaseQVMessage4", "La base ouverte n'est pas modifiée."}}}},
};
#undef ENTREE_IMPORT_LUM
#undef ENTREE_IMPORT_QV

constexpr int32_t kEntreeImportHautPremiereLigne = 15, kEntreeImportEcartLignes = 10;
}  // namespace

// The span points at a constant table that lasts as long as the program, so callers may keep it.
std::span<const TCaseImportDonnees> CasesImportDonnees() { return ENTREE_IMPORT_CASES; }

std::set<std::string> SelectionCasesImportDonnees(std::span<const bool> cochees) {
  std::set<std::string> selection;
  // The double bound accepts a list of any length: missing ticks count as unticked and surplus
  // ones are ignored.
  for (size_t i = 0; i < cochees.size() && i < std::size(ENTREE_IMPORT_CASES); ++i)
    if (cochees[i]) selection.merge(TImportateurDonneesListesValeurs::SelectionDesCases(ENTREE_IMPORT_CASES[i].Bit));
  return selection;
}

int32_t HauteurGroupeDonnees(std::span<const int32_t> hauteursCasesVisibles) {
  // Starts from 40 and adds 3 to each visible box: two boxes of 17 give 40 + 20 + 20 = 80, and no
  // box gives 40. Hidden boxes must be left out by the caller.
  return std::accumulate(hauteursCasesVisibles.begin(), hauteursCasesVisibles.end(), 40,
                         [](int32_t somme, int32_t h) { return somme + h + 3; });
}

int32_t HauteurFicheImportDonnees(int32_t groupeFichier, int32_t groupeDonnees, int32_t panneauBoutons) {
  // Adds a fixed margin of 30 to the three parts: 60, 80 and 41 give 211.
  return groupeFichier + groupeDonnees + panneauBoutons + 30;
}

const TMessageConstruire* MessageConstruire(uint8_t genre) {
  for (const TMessageConstruire& m : ENTREE_IMPORT_MESSAGES)
    if (m.Genre == genre) return &m;
  // A kind absent from the table, such as 4, gives null, so callers must test the result.
  // Otherwise the pointer refers to the constant table and is not theirs to free.
  return nullptr;
}

std::array<int32_t, 4> EmpilerLignesMessage(const std::array<int32_t, 4>& hauteurs, const std::array<bool, 4>& visibles) {
  std::array<int32_t, 4> hauts{};
  hauts[0] = kEntreeImportHautPremiereLigne;
  // A hidden line takes no room, so the next one gets the same top. With heights of 20 and the
  // second line hidden, the tops are 15, 45, 45 and 75. The last line's height and visibility are
  // not used, since nothing is placed below it.
  for (size_t i = 1; i < hauts.size(); ++i)
    hauts[i] = hauts[i - 1] + (visibles[i - 1] ? hauteurs[i - 1] + kEntreeImportEcartLignes : 0);
  return hauts;
}

}  // namespace korvale
