/*
 * Turns the chosen import options into a graph of data sets and dBase files in the shared import
 * plan, then runs that plan and brings the base's derived figures up to date.
 * ConstruireElementsGEP expands two constant tables into elements and links, looking up each file
 * on disk as it is declared. ImporterDonneesGEP then works on the plan left by that build, so the
 * build comes first, and the readers must be in LecteursGEP before the import starts. The options,
 * folder and answers of a run live in the one EtatGEP object, which these steps read and write.
 */
#include "exchange/bases/Gep.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "domain/grades/KorDevoir.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorSequenceAbsence.h"
#include "domain/reference/KorService.h"
#include "domain/structure/KorProfesseur.h"
#include "exchange/bases/CorrespondanceSequences.h"
#include "exchange/bases/StructuresGEP.h"
#include "foundation/text/ComparaisonChaines.h"
#include "foundation/text/Traduction.h"
#include "platform/AffichageMessage.h"

namespace korvale {

namespace {

// ---- The description of the graph ----

// A file of the graph: its reader in each group (a bit per group), and its description, which
// a few groups replace.
struct TLecteurDecrit {
  uint8_t Groupes;  // bit n: group n
  const char* Lecteur;
  const char* Description = nullptr;  // none: the file's
};
// Lecteurs is searched in order and the first entry whose mask holds the group wins. F_IND thus
// gets LireIndividusGEP in group 5, LireIndividusMAJGEP in group 6, and is not declared in group
// 3.
struct TFichierDecrit {
  const char* Nom;
  const char* Description;
  std::vector<TLecteurDecrit> Lecteurs;
};

// {0, 2} gives 1 | 4 = 5. The mask has eight bits, so a group must lie between 0 and 7.
constexpr uint8_t GroupesGEP(std::initializer_list<int> groupes) {
  uint8_t masque = 0;
  for (int g : groupes) masque |= static_cast<uint8_t>(1u << g);
  return masque;
}

// The row order counts: an option with no file list of its own declares its files in this order.
// Accented letters are single bytes written as hex escapes, and a literal is split after \xE9 when
// a hex digit such as "e" follows, which the escape would otherwise swallow.
const std::vector<TFichierDecrit>& FichiersDecrits() {
  static const std::vector<TFichierDecrit> fichiers = {
      {"F_UAA", "",
       {{GroupesGEP({0, 2}), "LireEtablissementCourantGEP"}, {GroupesGEP({1, 3}), "LireEtablissementCourantGEP", "(provenance)"}}},
      {"F_TMT", "(Liste des mati\xE8res)", {{GroupesGEP({0, 2, 3}), "LireMatieresGEP"}}},
      {"F_AGT", "(Informations agents)", {{GroupesGEP({0, 5, 6}), "LireFonctionsGEP"}}},
      {"F_IND", "(Liste des professeurs)", {{GroupesGEP({0, 5}), "LireIndividusGEP"}, {GroupesGEP({6}), "LireIndividusMAJGEP"}}},
      {"F_WIND", "(Personnel de l'\xE9tablissement)", {{GroupesGEP({0, 5}), "LirePersonnelGEP"}}},
      {"F_DIV", "(Liste des classes)",
       {{GroupesGEP({0, 2, 3}), "LireDivisionsGEP"}, {GroupesGEP({5, 6}), "LireProfesseursPrincipauxGEP"}}},
      {"F_MEF", "(Liste des Mefs)", {{GroupesGEP({0, 2}), "LireMefsGEP"}}},
      {"F_DAF", "(Liens classes/Mefs)", {{GroupesGEP({0, 2}), "LireLiensDivisionsMefsGEP"}}},
      {"F_TABN", "", {{GroupesGEP({0, 2, 3}), "LireNomenclaturesGEP"}}},
      {"F_ETO", "", {{GroupesGEP({0, 2, 3}), "LireEtablissementsGEP"}}},
      {"F_SIT", "", {{GroupesGEP({0, 2, 3}), "LireSituationsGEP"}}},
      {"F_ERE", "(Liste des responsables)", {{GroupesGEP({0, 2, 3}), "LireResponsablesGEP"}}},
      {"F_GRO", "(Liste des groupes)", {{GroupesGEP({0, 2, 3}), "LireGroupesGEP"}}},
      {"F_GPD", "(Liens groupes/classes)", {{GroupesGEP({0}), "LireLiensGroupesDivisionsGEP"}}},
      {"F_EAG", "(Liens groupes/\xE9l\xE8ves)",
       {{GroupesGEP({0, 2}), "LireLiensGroupesElevesGEP"},
        {GroupesGEP({3}), "LireLiensGroupesElevesMAJGEP", "(Liens groupe/\xE9l\xE8ves)"}}},
      {"F_TCDP", "(Lieux)", {{GroupesGEP({0, 2, 3}), "LireLieuxGEP"}}},
      {"F_ELE", "(Liste des \xE9l\xE8ves)",
       {{GroupesGEP({0, 2}), "LireElevesGEP"}, {GroupesGEP({1}), "LireElevesAbsencesGEP"}, {GroupesGEP({3}), "LireElevesMAJGEP"}}},
      {"F_NOMA", "(S\xE9quences)", {{GroupesGEP({0, 1}), "LireSequencesGEP"}}},
      {"F_CAL", "(Premier jour de l'ann\xE9" "e)", {{GroupesGEP({0}), "LirePremierJourGEP"}}},
      {"F_CALEND", "(Jours f\xE9ri\xE9s)", {{GroupesGEP({0, 1}), "LireJoursFeriesGEP"}}},
      {"F_EABS", "(Liste des absences)", {{GroupesGEP({0, 1}), "LireAbsencesGEP"}}},
      {"F_MEN", "(Liste des services)", {{GroupesGEP({0}), "LireServicesGEP"}}},
      {"F_ENCT", "(Liste des devoirs)", {{GroupesGEP({0}), "LireDevoirsGEP"}}},
      {"F_ENMEN", "(Services de notation)", {{GroupesGEP({0}), "LireServicesNotationGEP"}}},
      {"F_ENCN", "(Liste des notes)", {{GroupesGEP({0}), "LireNotesGEP"}}},
      {"F_3NVOEU", "", {{GroupesGEP({0, 4}), "LireVoeuxGEP"}}},
      {"F_PNVOEU", "", {{GroupesGEP({0, 4}), "LireVoeuxGEP"}}},
  };
  return fichiers;
}

// One option: its data sets, its files (bare names), its links in order of creation, each
// "dependent: M prerequisite, C prerequisite ...".
struct TOptionDecrite {
  // Bit of OptionsImportGEP that asks for this option. It is also the option's group, unless
  // DonnerGroupeOptionGEP folds it into group 0.
  int Bit;
  std::vector<const char*> Donnees;
  std::vector<const char*> Fichiers;  // none: every file of the table, in its order
  // The format is strict, since the parser takes the first character as the kind and the name from
  // the third: "M " for mandatory, anything else for optional, with ", " between prerequisites. A
  // dependent may come back in a later pair when its links must be created after others.
  std::vector<std::pair<const char*, const char*>> Liens;
};

// Macros rather than constants, because the link strings below are joined from adjacent literals,
// as in "M " GEP_ELEVES ", M F_EAG".
#define GEP_ELEVES "El\xE8ves"
#define GEP_MATIERES "Mati\xE8res"
#define GEP_LIENS_GE "Liens groupe/\xE9l\xE8ves"
#define GEP_OR3 "Orientations 3\xE8me"
#define GEP_OR1 "Orientations 1\xE8re"

// Options are built in the order of this table, not in bit order. That matters when several share
// group 0, because the first declaration of an element or link is the one kept.
const std::vector<TOptionDecrite>& OptionsDecrites() {
  static const std::vector<TOptionDecrite> options = {
      {0,
       {"Etablissement", GEP_MATIERES, "Professeurs", "Classes", "Mefs", "Liens Mefs/classe", "Responsables", "Groupes",
        "Liens groupe/classe", GEP_LIENS_GE, GEP_ELEVES, "Absences", "Services", "Devoirs", "Notes", GEP_OR3, GEP_OR1},
       {},
       {{"Etablissement", "M F_UAA"},
        {GEP_MATIERES, "M F_TMT"},
        {"Professeurs", "C F_AGT, M F_IND, C F_WIND"},
        {"Classes", "C Professeurs, M F_DIV"},
        {"Mefs", "M F_MEF"},
        {"Liens Mefs/classe", "M Mefs, M Classes, M F_DAF"},
        {"Responsables", "C F_TABN, C F_SIT, M F_ERE"},
        {"Groupes", "M F_GRO"},
        {"Liens groupe/classe", "M Groupes, M Classes, M F_GPD"},
        {GEP_LIENS_GE, "M Groupes, M " GEP_ELEVES ", M F_EAG"},
        {GEP_ELEVES, "M F_CAL, C F_TABN, C F_ETO, C F_TCDP, C " GEP_MATIERES ", C Classes, C Mefs, C Responsables, M F_ELE"},
        {"Absences", "M F_NOMA, M F_CAL, M F_CALEND, M F_EABS"},
        {"Services", "M " GEP_MATIERES ", M Professeurs, M Classes, M Groupes, M F_MEN"},
        {"Devoirs", "M Services, M F_ENMEN, M F_ENCT"},
        {"Notes", "M " GEP_ELEVES ", M Devoirs, M F_ENCN"},
        {GEP_OR3, "M F_3NVOEU"},
        {GEP_OR1, "M F_PNVOEU"}}},
      {5,
       {"Professeurs"},
       {"F_AGT", "F_IND", "F_WIND", "F_DIV"},
       {{"Professeurs", "C F_AGT, M F_IND, C F_DIV, C F_WIND"}}},
      {6, {"Professeurs"}, {"F_AGT", "F_IND", "F_DIV"}, {{"Professeurs", "C F_AGT, M F_IND, C F_DIV"}}},
      {1,
       {"Absences"},
       {"F_UAA", "F_NOMA", "F_CALEND", "F_ELE", "F_EABS"},
       {{"Absences", "M F_UAA, M F_NOMA, M F_CALEND, M F_ELE, M F_EABS"}}},
      {3,
       {"Responsables", "Scolarit\xE9", GEP_ELEVES, GEP_LIENS_GE},
       {"F_DIV", "F_GRO", "F_ETO", "F_TMT", "F_EAG", "F_TABN", "F_SIT", "F_ERE", "F_UAA", "F_TCDP", "F_ELE"},
       {{"Scolarit\xE9", "C F_DIV, C F_GRO"},
        {GEP_LIENS_GE, "M " GEP_ELEVES ", M F_EAG"},
        {GEP_ELEVES, "C F_UAA, C F_TCDP, M F_ELE"},
        {"Responsables", "C F_SIT, C F_TABN, M F_ERE"},
        {"Scolarit\xE9", "C F_TMT, C F_ETO, M F_TABN"}}},
      {2,
       {GEP_MATIERES, "Classes", "Mefs", "Liens Mefs/classe", "Responsables", "Groupes", GEP_LIENS_GE, GEP_ELEVES},
       {"F_GRO", "F_EAG", "F_TMT", "F_DIV", "F_MEF", "F_DAF", "F_TABN", "F_SIT", "F_ETO", "F_ERE", "F_UAA", "F_TCDP",
        "F_ELE"},
       {{"Groupes", "M F_GRO"},
        {GEP_LIENS_GE, "M " GEP_ELEVES ", M F_EAG"},
        {GEP_MATIERES, "M F_TMT"},
        {"Classes", "M F_DIV"},
        {"Mefs", "M F_MEF"},
        {"Liens Mefs/classe", "M Mefs, M Classes, M F_DAF"},
        {GEP_ELEVES, "C F_TABN, C F_ETO, C F_UAA, C F_TCDP, M F_ELE"},
        {"Responsables", "C F_TABN, C F_SIT, M F_ERE"},
        {GEP_ELEVES, "C Responsables"}}},
      {4, {GEP_OR3, GEP_OR1}, {"F_3NVOEU", "F_PNVOEU"}, {{GEP_OR3, "M F_3NVOEU"}, {GEP_OR1, "M F_PNVOEU"}}},
  };
  return options;
}

#undef GEP_ELEVES
#undef GEP_MATIERES
#undef GEP_LIENS_GE
#undef GEP_OR3
#undef GEP_OR1

// The "F_" prefix is what tells a file from a data set in the link strings: "F_ELE" becomes
// "F_ELE.DBF", while "Classes" stays as it is. A data set must therefore not be given a name
// starting with "F_".
std::string NomElement(const std::string& nom) {
  return nom.rfind("F_", 0) == 0 ? nom + ".DBF" : nom;
}

std::string CouperGEP(const std::string& texte, size_t longueur) { return texte.substr(0, longueur); }

// ---- Building ----

void AjouterElementGEP(bool fichier, const std::string& nom, const std::string& description, uint8_t groupe,
                       const std::string& lecteur) {
  // A name already present in the group is left alone, so options sharing group 0 get one common
  // element with its first description and reader. The lines after the test rely on a successful
  // declaration having put the new element last in the plan.
  TEtatGEP& etat = EtatGEP();
  if (RechercherElementGEP(groupe, nom) >= 0 ||
      !DeclarerElementPlanImport(fichier, CouperGEP(nom, 30), CouperGEP(description, 30), nullptr, groupe))
    return;
  TElementPlanImport& element = ElementsPlanImport().back();
  element.Lecteur = lecteur;
  element.Deplie = etat.DeplierElements;
  if (fichier) {
    // GEP files are looked up in any case and in the parent folders too.
    element.Chemin.clear();
    // A file is ticked exactly when it is found, and its path stays empty otherwise, as the search
    // writes the path on success alone. The counter counts elements, not distinct files: F_IND.DBF
    // declared in groups 5 and 6 counts twice.
    element.Selectionne = RechercherFichierGEP(etat.Dossier, nom, element.Chemin);
    if (element.Selectionne) ++etat.NombreFichiersTrouves;
  }
}

// A link with an end absent from the group is dropped without a message, which is why the elements
// must be declared first. When the same pair comes again, the first link stands with its mandatory
// or optional kind.
void AjouterLienGEP(bool obligatoire, const std::string& dependant, const std::string& prerequis, uint8_t groupe) {
  const int32_t d = RechercherElementGEP(groupe, dependant), p = RechercherElementGEP(groupe, prerequis);
  if (d < 0 || p < 0) return;
  for (const TRelationPlanImport& lien : RelationsPlanImport())
    if (lien.Categorie == groupe && lien.Parent == size_t(d) && lien.Enfant == size_t(p)) return;
  DeclarerRelationPlanImport(obligatoire, ElementsPlanImport()[d].Nom, ElementsPlanImport()[p].Nom, groupe);
}

void AjouterFichierGEP(const TFichierDecrit& fichier, uint8_t groupe) {
  for (const TLecteurDecrit& lecteur : fichier.Lecteurs)
    if (lecteur.Groupes & (1u << groupe)) {
      AjouterElementGEP(true, NomElement(fichier.Nom),
                        lecteur.Description ? lecteur.Description : fichier.Description, groupe, lecteur.Lecteur);
      return;
    }
}

// Data sets and files are declared before the links, since AjouterLienGEP ignores a link whose
// ends it cannot find.
void AjouterOptionGEP(const TOptionDecrite& option, uint8_t groupe) {
  for (const char* donnee : option.Donnees) AjouterElementGEP(false, donnee, "", groupe, "");
  if (option.Fichiers.empty()) {
    for (const TFichierDecrit& fichier : FichiersDecrits()) AjouterFichierGEP(fichier, groupe);
  } else {
    for (const char* nom : option.Fichiers)
      for (const TFichierDecrit& fichier : FichiersDecrits())
        if (std::string_view(fichier.Nom) == nom) AjouterFichierGEP(fichier, groupe);
  }
  for (const auto& [dependant, prerequis] : option.Liens) {
    std::string_view reste = prerequis;
    while (!reste.empty()) {
      // "C F_AGT, M F_IND" gives fin = 7, so the first piece is "C F_AGT", an optional link to
      // "F_AGT.DBF", and 9 characters are removed. For the last piece nothing is found and fin
      // becomes the remaining size; the second min keeps remove_prefix from going past the end.
      const size_t fin = std::min(reste.find(", "), reste.size());
      const std::string_view un = reste.substr(0, fin);
      AjouterLienGEP(un[0] == 'M', dependant, NomElement(std::string(un.substr(2))), groupe);
      reste.remove_prefix(std::min(fin + 2, reste.size()));
    }
  }
}

// ---- Running ----

TDateTime Aujourdhui() {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&t, &local);
  return EncoderDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

}  // namespace

TEtatGEP& EtatGEP() {
  static TEtatGEP etat;
  return etat;
}

// Keys are the reader names written in FichiersDecrits, so a reader installed under another
// spelling is never bound.
std::map<std::string, TRappelArticleDBase>& LecteursGEP() {
  static std::map<std::string, TRappelArticleDBase> lecteurs;
  return lecteurs;
}

// Options 1 to 4 join group 0 when the base is being constructed, sharing elements with the full
// import; option 3 gives 0 then, and 3 otherwise. Options 0, 5 and 6 keep their own number.
uint8_t DonnerGroupeOptionGEP(int bit, uint8_t options) {
  if (bit >= 1 && bit <= 4) return (options & OGEP_Construction) ? 0 : static_cast<uint8_t>(bit);
  return static_cast<uint8_t>(bit);
}

// The answer is an index into the whole plan, or -1. The group is part of the key because names
// recur: "Professeurs" exists in groups 0, 5 and 6.
int32_t RechercherElementGEP(uint8_t groupe, const std::string& nom) {
  const std::vector<TElementPlanImport>& elements = ElementsPlanImport();
  for (size_t i = 0; i < elements.size(); ++i)
    if (elements[i].Categorie == groupe && ComparerTextesSansCasse(elements[i].Nom, nom) == 0)
      return static_cast<int32_t>(i);
  return -1;
}

// Looks in the folder, then in each parent up to the root, so the nearest match wins: "/a/b" is
// tried, then "/a", then "/". A folder that cannot be read is passed over and the climb goes on.
// On failure `chemin` is left untouched.
bool RechercherFichierGEP(const std::string& dossier, const std::string& nom, std::string& chemin) {
  namespace fs = std::filesystem;
  std::string courant = dossier;
  for (;;) {
    std::error_code erreur;
    for (fs::directory_iterator it(courant.empty() ? fs::path("/") : fs::path(courant), erreur), fin;
         !erreur && it != fin; it.increment(erreur)) {
      const std::string trouve = it->path().filename().string();
      if (ComparerTextesSansCasse(trouve, nom) == 0 && it->is_regular_file(erreur)) {
        chemin = it->path().string();
        return true;
      }
    }
    // The root has just been scanned, so there is nowhere left to climb. An empty path counts as
    // the root here, as it does for the iterator above; a relative folder such as "a/b" ends that
    // way after "a".
    if (courant.empty() || courant == "/") return false;
    while (courant.size() > 1 && courant.back() == '/') courant.pop_back();
    const size_t barre = courant.rfind('/');
    // When the only slash left is the leading one, it is kept, so "/a" leads to "/" and not to an
    // empty path.
    courant = barre == std::string::npos ? std::string() : courant.substr(0, barre == 0 ? 1 : barre);
  }
}

// Rebuilds the plan from the options and folder in EtatGEP, and answers whether the base is being
// constructed. The found-file counter goes back to zero first because AjouterElementGEP only adds
// to it.
bool ConstruireElementsGEP() {
  TEtatGEP& etat = EtatGEP();
  etat.CodeEtablissementGEP.clear();
  etat.NombreFichiersTrouves = 0;
  DefinirDossierPlanImport(etat.Dossier);
  CreerTableSequencesGEPNonComprises();
  CreerPlanImport();
  CreerRelationsPlanImport();
  const uint8_t options = etat.OptionsImportGEP;
  for (const TOptionDecrite& option : OptionsDecrites()) {
    if (!(options & (1u << option.Bit))) continue;
    // The answer about unknown classes belongs to one build with this option, so an earlier one
    // must not carry over.
    if (option.Bit == 2) {
      etat.ReponseClassesInconnues = false;
      etat.QuestionClassesPosee = false;
    }
    AjouterOptionGEP(option, DonnerGroupeOptionGEP(option.Bit, options));
  }
  return options & OGEP_Construction;
}

// False too when the name is absent from the group or belongs to a file.
bool EstDonneeGEPSelectionnee(uint8_t groupe, const std::string& nom) {
  const int32_t element = RechercherElementGEP(groupe, nom);
  return element >= 0 && !ElementsPlanImport()[element].EstFichier && ElementsPlanImport()[element].Selectionne;
}

bool EstElementGEPManquant(uint32_t numero) { return EstElementIncomplet(numero); }

bool EstElementGEPDisponible(uint32_t numero) { return EstElementComplet(numero); }

bool ElementGEPAvecLienObligatoire(uint32_t numero) { return EstElementObligatoire(numero); }

// The two lists are left in EtatGEP, where the caller reads them; the return value does not carry
// them.
bool CollecterPrerequisGEP(uint32_t numero) {
  TEtatGEP& etat = EtatGEP();
  return ListerEnfantsElement(numero, etat.PrerequisObligatoires, etat.PrerequisOptionnels);
}

uint32_t CompterDonneesGEP() { return CompterGroupes(); }

int32_t DonnerHauteurElementGEP(uint32_t position) { return DonnerHauteurElement(position); }

// Answers true when a selected file could not be opened or its header not parsed, and false when
// there is no such file. It stops at the first one, after telling the user the import is
// cancelled; the caller has to do the stopping.
bool VerifierFichiersGEPAccessibles() {
  for (const TElementPlanImport& element : ElementsPlanImport()) {
    if (!element.EstFichier || !element.Selectionne) continue;
    std::error_code erreur;
    const uintmax_t taille = std::filesystem::file_size(element.Chemin, erreur);
    auto flux = std::make_unique<std::ifstream>(element.Chemin, std::ios::binary);
    TFichierDBase contexte;
    const bool ouvert = !erreur && flux->is_open() &&
                        AnalyserEnteteDBase(std::move(flux), taille, element.Chemin, contexte);
    // The context is released whether or not the header was accepted, since this pass only tests
    // the files and the import opens them again.
    LibererDBase(contexte);
    if (!ouvert) {
      AfficherMessage(true,
                      TraduireCleOuDefaut("KorGEPImpossibleDOuvrir", "Impossible d'ouvrir") + " " + element.Chemin +
                          ". " + TraduireCleOuDefaut("KorGEPVerifier", "V\xE9rifiez le fichier.") + "\r\n" +
                          TraduireCleOuDefaut("KorGEPImportationAnnulee", "Importation annul\xE9" "e."),
                      "", kmInformation, bmOk);
      return true;
    }
  }
  return false;
}

// The school year is taken to start in the calendar year of the date from August on, and in the
// year before up to July. The result is the Monday nearest 1 September: up to Wednesday it goes
// back, from Thursday it goes forward. For 15 March 2024, 1 September 2023 is a Friday, recul is 4
// and the answer is 4 September; 1 September 2021, a Wednesday, gives 30 August.
TDateTime DonnerLundiRentreeGEP(TDateTime date) {
  const TDateDecodee d = DecoderDate(date);
  const TDateTime septembre = EncoderDate(d.Mois > 7 ? d.Annee : d.Annee - 1, 9, 1);
  const int32_t recul = JourDeSemaineIso(septembre) - 1;  // days back to its Monday
  return recul > 2 ? septembre - recul + 7 : septembre - recul;
}

void ImporterDonneesGEP() {
  TEtatGEP& etat = EtatGEP();
  // UINT32_MAX means that no first week is known. It is set before the plan runs so that the test
  // afterwards can tell whether the run supplied one.
  etat.SemainePremierJour = UINT32_MAX;
  // The readers installed now are bound to their files; the absences' data set empties the
  // absence sequences before its files are read.
  for (TElementPlanImport& element : ElementsPlanImport()) {
    if (element.EstFichier) {
      const auto lecteur = LecteursGEP().find(element.Lecteur);
      // Bound at each import rather than at build time, so readers installed in between are taken
      // into account. A file whose reader is not installed gets a null routine.
      element.RoutineLecture = lecteur != LecteursGEP().end() ? lecteur->second : nullptr;
    } else if (element.Nom == "Absences") {
      // The hook is attached by exact name, so renaming "Absences" in OptionsDecrites would leave
      // the old sequences in place.
      element.AvantLecture = [] {
        ParcourirSequencesAbsence([] {
          SupprimerSequenceAbsenceCourante();
          return false;
        });
      };
    }
  }
  ExecuterPlanImport();
  // In a construction where no first week was supplied, the start of the year is worked out from
  // the first assessment's date, or from today when the value is 1e18 or more and so not usable as
  // a date. This has to wait for the plan to finish, as the assessments come from it.
  if ((etat.OptionsImportGEP & OGEP_Construction) && etat.SemainePremierJour == UINT32_MAX) {
    const double premier = DonnerDatePremierDevoir();
    const TDateTime reference = premier < 1e18 ? premier : Aujourdhui();
    TOptionsDebutAnnee options;
    options.RecalculerFin = true;
    options.ForcerLibelle = true;
    options.DecalerEleves = true;
    ModifierDebutAnneeScolaire(-1, options, DonnerLundiRentreeGEP(reference));
  }
  RecalculerStatistiquesTousDevoirs();
  // The test on the services matters: with an empty service table every teacher would look unused,
  // and those not marked Conserve would be deleted.
  if ((etat.OptionsImportGEP & (OGEP_Construction | OGEP_NouveauxProfesseurs)) && TableService().Nombre() > 0)
    SupprimerProfesseursHorsEtablissement();
  MettreAJourSemaineBase();
}

// Goes through the people read from the import files, not the whole teacher table, so a teacher
// unknown to those files is not touched. Someone is deleted when not marked Conserve, found in the
// base and without services.
void SupprimerProfesseursHorsEtablissement() {
  if (!TablesGEP()) return;
  for (const std::string& numind : TablesGEP()->OrdreIndividus) {
    const TIndividuGEP& individu = TablesGEP()->Individus.at(numind);
    // The names are cut to 30 and 16 characters before the search. A successful search is relied
    // on to make the teacher current, as the service check and the deletion below both act on the
    // current record.
    if (individu.Conserve || !RechercherProfesseurParNom(individu.Nom.substr(0, 30), individu.Prenom.substr(0, 16)))
      continue;
    if (ListerServicesDeProfesseur(TableProfesseur().NumeroCourant()).empty()) SupprimerProfesseur();
  }
}

// Must run again after a change to the working days or to PlacesParJour, since both fields are
// derived: 5 working days of 10 places give 50 places a week. The day count is stored first
// because the product uses it.
void MettreAJourSemaineBase() {
  TGrilleHoraire& grille = ParametresBase().GrilleHoraire;
  grille.NombreJoursOuvres = CompterJoursOuvresSemaine();
  grille.PlacesParSemaineOuvree = grille.PlacesParJour * grille.NombreJoursOuvres;
}

namespace {
std::array<uint8_t, 7>& JoursOuvresMisDeCote() {
  static std::array<uint8_t, 7> jours{};
  return jours;
}
}  // namespace

// Clears the seven days so that RetablirJoursOuvresGEP can tell whether any was set in the
// meantime. There is one place to keep them, so a second call before the restore would overwrite
// the saved days with the cleared ones.
void MettreDeCoteJoursOuvresGEP() {
  uint8_t* jours = ParametresBase().JoursOuvres;
  std::copy(jours, jours + 7, JoursOuvresMisDeCote().begin());
  std::fill(jours, jours + 7, uint8_t{0});
}

// A single day set since MettreDeCoteJoursOuvresGEP is enough to keep the new week, and the
// function then leaves the weekly figures as they are. With all seven still at zero, the saved
// days come back and the figures are recomputed from them.
void RetablirJoursOuvresGEP() {
  uint8_t* jours = ParametresBase().JoursOuvres;
  if (std::any_of(jours, jours + 7, [](uint8_t j) { return j != 0; })) return;
  std::copy(JoursOuvresMisDeCote().begin(), JoursOuvresMisDeCote().end(), jours);
  MettreAJourSemaineBase();
}

}  // namespace korvale
