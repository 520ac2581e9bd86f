/*
 * Drives the assistant that builds a new base from an outside source or imports data into the
 * current one. A table of ten kinds fixes the source, texts and action of a run; the window reads
 * its kind and options from shared state, scans a folder into the import plan, and works out from
 * that plan whether loading is possible. Options, folder and row changes feed back into that
 * state, and Charger then dispatches to the routine for the kind's action. Much of the real work
 * goes through optional hooks, tested before they are called. The kind must be set in the shared
 * state before the window is constructed, which ExecuterAssistantImport does.
 */
#include "exchange/bases/FicheBasesGEP1.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "domain/reference/KorInformationBase.h"
#include "domain/structure/KorEleve.h"
#include "exchange/bases/ChangementsClasse.h"
#include "exchange/bases/CorrespondanceEleves.h"
#include "exchange/bases/CorrespondanceSequences.h"
#include "exchange/bases/EntitesARapprocher.h"
#include "exchange/bases/Gep.h"
#include "exchange/bases/PlanImport.h"
#include "exchange/bases/StructuresGEP.h"
#include "exchange/bases/VoeuxGEP.h"
#include "exchange/national/ImportAbsencesAutreBase.h"
#include "exchange/national/ImportAbsencesMouvements.h"
#include "database/xi/Xi.h"
#include "foundation/objects/Exception.h"
#include "foundation/system/IndiceBaseCourante.h"
#include "foundation/system/Registre.h"
#include "foundation/text/Traduction.h"
#include "netbase/NetXiKor.h"
#include "netbase/domain/GestionnaireFichier.h"
#include "netbase/domain/KorCustomNetBase.h"
#include "network/transport/HorlogeTransport.h"
#include "platform/AffichageMessage.h"
#include "ui/forms/LiaisonsFiches.h"
#include "ui/wait/Patience.h"

namespace korvale {
namespace {

// These names are compared byte for byte with the names of plan elements, so their accents stay in
// the single-byte encoding that the plan uses.
constexpr const char* kAssistantEleves = "El\xE8ves";
constexpr const char* kAssistantResponsables = "Responsables";
constexpr const char* kAssistantConstanteKor = "KOR_CONSTANTE.DBF";

// The tables an import empties, each kept aside until the run went through: on a failure they
// are put back, newest first, so the base is left as it was before the import.
class TMisesDeCoteAssistant {
 public:
  TMisesDeCoteAssistant() = default;
  // A copy would hold the same restore actions and run them a second time, hence no copying.
  TMisesDeCoteAssistant(const TMisesDeCoteAssistant&) = delete;
  TMisesDeCoteAssistant& operator=(const TMisesDeCoteAssistant&) = delete;
  // Whatever was neither validated nor restored yet is put back here, which covers an exception
  // leaving the scope. Errors are swallowed because a destructor that throws during unwinding ends
  // the program.
  ~TMisesDeCoteAssistant() {
    try {
      Remettre();
    } catch (...) {
    }
  }
  // Registers one undo pair. Either function may be empty: Remettre and Valider test it before
  // calling.
  void Ajouter(std::function<void()> remettre, std::function<void()> abandonner) {
    tables_.push_back({std::move(remettre), std::move(abandonner)});
  }
  void MettreDeCote(TTableMiseDeCote table) {
    TServicesAssistantImport& s = ServicesAssistantImport();
    // With no hook, or a hook that answers false, nothing was set aside; registering the table
    // anyway would later restore something that was not saved.
    if (!s.MettreDeCote || !s.MettreDeCote(table)) return;
    Ajouter([table] { if (ServicesAssistantImport().Remettre) ServicesAssistantImport().Remettre(table); },
            [table] { if (ServicesAssistantImport().Abandonner) ServicesAssistantImport().Abandonner(table); });
  }
  // The run failed: every table set aside takes its place again.
  void Remettre() {
    while (!tables_.empty()) {
      auto remettre = std::move(tables_.back().first);
      // The entry leaves the list before its action runs. If that action throws, a later call,
      // such as the destructor's, goes on with the older tables instead of repeating the failed
      // one.
      tables_.pop_back();
      if (remettre) remettre();
    }
  }
  // The run went through: the tables set aside are dropped.
  void Valider() {
    for (auto& table : tables_)
      if (table.second) table.second();
    // Emptying the list is what turns a later Remettre, and so the destructor, into a no-op.
    tables_.clear();
  }

 private:
  std::vector<std::pair<std::function<void()>, std::function<void()>>> tables_;
};

std::string TexteErreurAssistant(const std::exception& e) {
  // The program's own exceptions carry their text in Message(), so they are recognised first;
  // other standard exceptions fall back to what().
  if (const auto* k = dynamic_cast<const Exception*>(&e)) return k->Message();
  return e.what();
}

bool EstDossierAssistant(const std::string& dossier) {
  // The overload taking an error code answers false for an unreachable path, where the other one
  // would throw.
  std::error_code erreur;
  return !dossier.empty() && std::filesystem::is_directory(dossier, erreur);
}

void FermerBaseAssistant() {
  TServicesGestionnaireFichier& s = DonnerServicesGestionnaireFichier();
  if (s.FermerBaseCourante) s.FermerBaseCourante();
}

// Calls a hook that may not be installed; the step is then silently skipped.
void AppelerCrochetAssistant(TCrochetUnique<void()>& crochet) {
  if (crochet) crochet();
}

// A long step of the run (the reading of the source) under the wait window showing the kind's
// text; what it raises goes on to the run.
void Patienter(const char* cle, const std::function<void()>& travail) {
  ExecuterAvecPatience(TexteCleVersEcran(cle), travail);
}

}  // namespace

// These three answer references into state that outlives the window. Writing through them changes
// what the import code reads, so at a given time they describe a single run.
uint8_t& TypeImportBase() { return EtatImportEntites().TypeImportBase; }
uint8_t& OptionsImportGEP() { return EtatGEP().OptionsImportGEP; }
uint8_t& OptionsImportLum() { return EtatImportEntites().OptionsImportLum; }

TServicesAssistantImport& ServicesAssistantImport() {
  // Created on first use, so other modules can install their hooks during start-up whatever the
  // order of initialisation.
  static TServicesAssistantImport services;
  return services;
}

const std::vector<TGenreAssistantImport>& GenresAssistantImport() {
  using A = TActionAssistant;
  using S = TSourceAssistant;
  // Kinds 1 to 3 build a new base, 4 to 6 import into the current one, 7 to 10 bring in absences.
  // The third column is the key under which the source folder is remembered: kinds 1 and 4 share
  // "Base GEP" and therefore the folder, as do 2 with 5 and 3 with 6. The last two columns are the
  // journal family and code; kind 4 journals by option instead, through EntreesJournalGEP.
  static const std::vector<TGenreAssistantImport> genres = {
      {1, S::GEP, "Base GEP", "EcnBaseGEP1ConstruireBase", "EcnBaseGEP1Construire", A::TransfererDBaseGEP2Vale,
       "EcnBaseGEP1BaseGEP", "EcnBaseGEP1TrouverBase", "", "EcnBaseGEP1LectureFichier", GIB_GEP, "0"},
      {2, S::Lum, "Base Lum", "EcnBaseGEP1ConstruireBaseLum", "EcnBaseGEP1Construire", A::TransfererDBaseLum2Vale,
       "EcnBaseGEP1BaseLumDBase", "EcnBaseGEP1TrouveBaseLumDBase", "", "EcnBaseGEP1LectureDBase", GIB_EmploiDuTemps, "0"},
      {3, S::Lum, "Base QV", "EcnBaseGEP1ConstruireUneBaseDepuisQV", "EcnBaseGEP1Construire",
       A::TransfererDBaseLum2Vale, "EcnBaseGEP1BaseQVDBase", "EcnBaseGEP1TrouveBaseQVDBase", "",
       "EcnBaseGEP1LectureDBaseQV", GIB_Planning, "0"},
      {4, S::GEP, "Base GEP", "EcnBaseGEP1ImporterDonneesGEP", "EcnBaseGEP1Valider", A::ImporterDonneesDBaseGEP2Vale,
       "EcnBaseGEP1BaseGEP", "EcnBaseGEP1TrouverBase", "", "EcnBaseGEP1LectureFichiers", GIB_GEP, ""},
      {5, S::Lum, "Base Lum", "EcnBaseGEP1ImporterDonneesLum", "EcnBaseGEP1Valider", A::ImporterDonneesDBaseLum2Vale,
       "EcnBaseGEP1BaseLumDBase", "EcnBaseGEP1TrouveBaseLumDBase", "", "EcnBaseGEP1LectureDBase", GIB_EmploiDuTemps, ""},
      {6, S::Lum, "Base QV", "EcnBaseGEP1ImporterDonneesQV", "EcnBaseGEP1Valider", A::ImporterDonneesDBaseLum2Vale,
       "EcnBaseGEP1BaseQVDBase", "EcnBaseGEP1TrouveBaseQVDBase", "", "EcnBaseGEP1LectureDBase", GIB_Planning, ""},
      {7, S::AutreBase, "Base KOR", "EcnBaseGEP1ImporterAbsence", "EcnBaseGEP1Importer", A::ImporterAbsenceKOR,
       "EcnBaseGEP1BaseLumDBase", "EcnBaseGEP1TrouveBaseLumDBase", "", "EcnBaseGEP1LectureDBF", GIB_Base, "3"},
      {8, S::Mouvements, "COBA", "EcnBaseGEP1ImporterAbsenceARD", "EcnBaseGEP1Importer", A::ImporterAbsenceARDOuAES,
       "EcnBaseGEP1BaseARDDBase", "EcnBaseGEP1LocalisationFichier", "COBA_MVT.DBF", "EcnBaseGEP1LectureDBF", GIB_COBA, "0"},
      {9, S::Mouvements, "AES", "EcnBaseGEP1ImporterAbsenceAES", "EcnBaseGEP1Importer", A::ImporterAbsenceARDOuAES,
       "EcnBaseGEP1BaseARDDBase", "EcnBaseGEP1LocalisationFichier", "AES_MVT.DBF", "EcnBaseGEP1LectureDBF", GIB_COBA, "0"},
      {10, S::Mouvements, "GEDEP", "EcnBaseGEP1ImporterAbsenceGEDEP", "EcnBaseGEP1Importer",
       A::ImporterAbsenceARDOuAES, "EcnBaseGEP1BaseARDDBase", "EcnBaseGEP1LocalisationFichier", "GEDEP_MVT.DBF",
       "EcnBaseGEP1LectureDBF", GIB_COBA, "0"},
  };
  return genres;
}

const TGenreAssistantImport* DonnerGenreAssistantImport(uint8_t genre) {
  for (const TGenreAssistantImport& g : GenresAssistantImport())
    if (g.Genre == genre) return &g;
  // Unknown kinds give null, which the constructor accepts as an inert window and
  // ExecuterAssistantImport refuses outright.
  return nullptr;
}

const std::vector<TCaseOptionAssistant>& CasesOptionsGEP() {
  // The third column is the option's bit number, not its mask: bit 3 stands for 1 << 3 = 8. GEP
  // bits start at 1. The literals are cut after \xE9 where an "e" follows, because "e" is a
  // hexadecimal digit and would be read as part of the escape.
  static const std::vector<TCaseOptionAssistant> cases = {
      {"CBAbsenceGEP", "Importer les absences/retards", 1, 0xFFDEDA},
      {"CBEleveGEP", "Importer les nouveaux \xE9l\xE8ves", 2, 0x66FFFF},
      {"CBMAJEleveGEP", "Mettre \xE0 jour les donn\xE9" "es des \xE9l\xE8ves", 3, 0xFF99FF},
      {"CBOrientationGEP", "Importer les orientations", 4, 0x6666FF},
      {"CBProfesseurGEP", "Importer les nouveaux professeurs", 5, 0x00CCFF},
      {"CBMAJProfesseurGEP", "Mettre \xE0 jour les donn\xE9" "es des professeurs", 6, 0x00CCFF},
  };
  return cases;
}

const std::vector<TCaseOptionAssistant>& CasesOptionsLum() {
  // Here the bits start at 0, so the same number means a different option than in the GEP table; a
  // lookup must know which table it is in.
  static const std::vector<TCaseOptionAssistant> cases = {
      {"CBImporterLum", "Importer les emplois du temps", 0, 0x66CC66},
      {"CBImporterEleves", "Importer les nouveaux \xE9l\xE8ves", 1, 0xFF9966},
      {"CBMAJEleves", "Mettre \xE0 jour les \xE9l\xE8ves", 2, 0xFF9966},
      {"CBImporterProfesseur", "Importer les nouveaux professeurs", 3, 0x33CCFF},
      {"CBMAJProfesseurs", "Mettre \xE0 jour les professeurs", 4, 0x33CCFF},
      {"CBImporterAbsencesProf", "Importer les absences des professeurs", 5, 0xFF6699},
  };
  return cases;
}

// The bit is also the category of a plan row, which is how Lignes colours a row like its option
// box. A category without a box gets kCouleurSansOption, and such rows are left unframed.
int32_t DonnerCouleurOptionAssistant(bool gep, uint8_t bit) {
  for (const TCaseOptionAssistant& c : gep ? CasesOptionsGEP() : CasesOptionsLum())
    if (c.Bit == bit) return c.Couleur;
  return kCouleurSansOption;
}

const std::vector<TEntreeJournalGEP>& EntreesJournalGEP() {
  // Pairs of option bit and journal code, in the order the entries are written: with bits 1 and 4
  // ticked, code "5" is written first, then "4".
  static const std::vector<TEntreeJournalGEP> entrees = {{4, "5"}, {1, "4"}, {2, "1"}, {3, "2"}, {5, "6"}, {6, "3"}};
  return entrees;
}

// ---------------------------------------------------------------------------------------------
// The window

TFicheBasesGEP1::TFicheBasesGEP1(std::string dossierDonnees)
    : desc_(DonnerGenreAssistantImport(TypeImportBase())), genre_(TypeImportBase()),
      dossierDonnees_(std::move(dossierDonnees)) {
  texteTrouve_ = "BASE TROUVEE COMPLETE";
  textePartiel_ = "Certains fichiers s\xE9lectionn\xE9s sont manquants";
  // With an unknown kind the window stays empty: scanning, state and Charger all test desc_ and do
  // nothing.
  if (desc_ == nullptr) return;
  titre_ = desc_->Titre;
  bouton_ = desc_->Bouton;
  labelBase_ = desc_->LabelBase;
  trouverBase_ = desc_->LabelTrouverBase;
  // For the kinds that expect one particular file its name follows the label; kind 8 shows the
  // label, a blank, then COBA_MVT.DBF.
  if (desc_->FichierMouvements[0] != '\0') trouverBase_ += std::string(" ") + desc_->FichierMouvements;
  choixDonnees_ = EstGenreGEP(genre_) ? "EcnBaseGEP1ChoixDonnees" : "EcnBaseGEP1ChoixDonneesLumDBase";
  // A build takes its whole option set at once and shows no panel. An import into the current base
  // starts with nothing ticked and opens the panel of its source. Kinds 7 to 10 leave the options
  // as they are.
  switch (genre_) {
    case 1:
      OptionsImportGEP() = OGEP_Construction;
      break;
    case 4:
      OptionsImportGEP() = 0;
      panneauGEP_ = true;
      break;
    case 2:
    case 3:
      OptionsImportLum() = OIL_Construction;
      break;
    case 5:
    case 6:
      OptionsImportLum() = 0;
      panneauLum_ = true;
      break;
    default:
      break;
  }
  if (genre_ == 5) libelleCaseLum_ = "EcnBaseGEP1CBImportLumActualiseVS";
  if (genre_ == 6) {
    // A planning base carries no teachers of its own.
    casesCachees_ = {"CBImporterAbsencesProf", "CBImporterProfesseur", "CBMAJProfesseurs"};
    libelleCaseLum_ = "EcnBaseGEP1CBImportLumVS";
  } else {
    casesCachees_ = {"CBImporterAbsencesProf"};  // set together with the timetables
  }
  if (genre_ == 3 || genre_ == 6) AppelerCrochetAssistant(ServicesAssistantImport().InitialiserVersionImport);
  // GEP rows start unfolded for a build and folded otherwise; this has to be set before the first
  // scan creates them.
  EtatGEP().DeplierElements = genre_ == 1;
  // The remembered folder of the source; a folder gone (or none) gives the server's data folder.
  std::string dossier = LireValeurSession(desc_->CleSession);
  if (!EstDossierAssistant(dossier)) dossier = dossierDonnees_;
  // Comes last, since the scan it starts depends on the kind, options and flags set above.
  ChangerDossier(dossier);
}

// The Lum options live in shared state, so they are cleared for whoever reads them after the
// window is gone.
TFicheBasesGEP1::~TFicheBasesGEP1() { OptionsImportLum() = 0; }

void TFicheBasesGEP1::ChangerDossier(const std::string& dossier) {
  if (desc_ == nullptr) return;
  dossier_ = dossier;
  Rescanner();
  // When new students are the one option set, their group rows start deselected;
  // CocherImportGroupesGEP lets the user select them again. The test is an equality, so a further
  // ticked option skips this.
  if (EstGenreGEP(genre_) && OptionsImportGEP() == OGEP_NouveauxEleves) MAJOptionImportGroupesGEP(false);
  ActualiserEtatChargement();
}

// Rebuilds the plan from the folder and the current options and counts the files found in
// trouves_. It doesn't refresh the button or the texts: callers follow it with
// ActualiserEtatChargement.
void TFicheBasesGEP1::Rescanner() {
  if (desc_ == nullptr) return;
  TServicesAssistantImport& s = ServicesAssistantImport();
  // Compared before dossierAffiche_ is updated, otherwise a change of folder would go unnoticed.
  const bool change = dossierAffiche_ != dossier_;
  dossierAffiche_ = dossier_;
  if (EstGenreLum(genre_) && s.LireVersionSourceLum) s.LireVersionSourceLum(dossier_, genre_ == 2 || genre_ == 5);
  dateVisible_ = false;
  if (genre_ == 5) {
    if (s.EstVersionRecente && s.EstVersionRecente()) {
      dateVisible_ = true;
      // A new folder supplies its own first date. On a rescan of the same folder, such as after
      // ticking a box, the date already held is handed back to the source, so the user's choice
      // survives the reading above.
      if (change) {
        date_ = s.DonnerPremiereDateSource ? s.DonnerPremiereDateSource() : 0;
      } else if (s.DefinirPremiereDateSource) {
        s.DefinirPremiereDateSource(date_);
      }
      // The date can be edited only while the timetables are ticked.
      dateActive_ = (OptionsImportLum() & OIL_EmploisDuTemps) != 0;
      libelleCaseLum_ = "EcnBaseGEP1CBImportLum2007ActualiseVS";
    } else {
      libelleCaseLum_ = "EcnBaseGEP1CBImportLumActualiseVS";
    }
  }
  texteDateQV_.clear();
  if (genre_ == 6) texteDateQV_ = " " + DateCourteVersTexte(s.DonnerPremiereDateSource ? s.DonnerPremiereDateSource() : 0);
  trouves_ = 0;
  switch (desc_->Source) {
    case TSourceAssistant::GEP:
      EtatGEP().Dossier = dossier_;
      ConstruireElementsGEP();
      trouves_ = EtatGEP().NombreFichiersTrouves;
      // The shared counter is taken over, then reset, so that the next scan doesn't add to this
      // one's total.
      EtatGEP().NombreFichiersTrouves = 0;
      return;
    case TSourceAssistant::Lum:
      // The folder comes first, then the plan, then its relations, and only then the source's
      // elements, which are counted in the answer of the hook.
      DefinirDossierPlanImport(dossier_);
      CreerPlanImport();
      CreerRelationsPlanImport();
      if (s.ConstruireElementsLum) trouves_ = s.ConstruireElementsLum(dossier_);
      if (genre_ == 2)
        for (TElementPlanImport& e : ElementsPlanImport()) e.Deplie = !e.EstFichier;
      return;
    case TSourceAssistant::AutreBase:
      DefinirDossierPlanImport(dossier_);
      DeclarerFichiersAutreBase();
      break;
    case TSourceAssistant::Mouvements:
      DefinirDossierPlanImport(dossier_);
      DeclarerFichiersMouvements(genre_);
      break;
  }
  // Reached for the last two sources only, the others having returned with their own count. Each
  // selected file element adds one.
  for (const TElementPlanImport& e : ElementsPlanImport()) trouves_ += e.EstFichier && e.Selectionne;
}

// ---- Options ----

void TFicheBasesGEP1::CocherOptionGEP(uint8_t bit, bool coche) {
  // The panel is open for kind 4 alone, so a build keeps its fixed options. Bit 0 has no GEP box
  // and is refused.
  if (!panneauGEP_ || bit < 1 || bit > 6) return;
  // Bit 2 gives mask 4: ticking adds it with OR, unticking removes it with AND of the complement,
  // and the other options keep their value.
  const uint8_t masque = static_cast<uint8_t>(1u << bit);
  OptionsImportGEP() = coche ? (OptionsImportGEP() | masque) : (OptionsImportGEP() & ~masque);
  // The groups box follows the new students option, on which the group rows depend.
  caseGroupes_ = (OptionsImportGEP() & OGEP_NouveauxEleves) != 0;
  ApresChangementOption();
}

void TFicheBasesGEP1::CocherOptionLum(uint8_t bit, bool coche) {
  if (!panneauLum_ || bit > 5) return;
  uint8_t masque = static_cast<uint8_t>(1u << bit);
  // The teachers' absences come with the timetables of a timetable base.
  if (bit == 0 && (genre_ == 2 || genre_ == 5)) masque |= OIL_AbsencesProfesseurs;
  // The mask may hold two bits here, so unticking the timetables removes the teachers' absences
  // with them.
  OptionsImportLum() = coche ? (OptionsImportLum() | masque) : (OptionsImportLum() & ~masque);
  ApresChangementOption();
}

void TFicheBasesGEP1::ApresChangementOption() {
  // The rescan must come first: the state is computed from the plan and file count it leaves.
  Rescanner();
  ActualiserEtatChargement();
}

bool TFicheBasesGEP1::CaseVisible(const std::string& nom) const {
  return std::find(casesCachees_.begin(), casesCachees_.end(), nom) == casesCachees_.end();
}
bool TFicheBasesGEP1::CaseActive(const std::string& nom) const {
  return std::find(casesInactives_.begin(), casesInactives_.end(), nom) == casesInactives_.end();
}

void TFicheBasesGEP1::CocherImportGroupesGEP(bool coche) { MAJOptionImportGroupesGEP(coche); }

// Selects or deselects the two group rows of the new students option. Without that option, or for
// another source, nothing changes.
void TFicheBasesGEP1::MAJOptionImportGroupesGEP(bool valeur) {
  if (!EstGenreGEP(genre_) || !(OptionsImportGEP() & OGEP_NouveauxEleves)) return;
  const uint8_t groupe = DonnerGroupeOptionGEP(2, OptionsImportGEP());
  for (const char* nom : {"Groupes", "Liens groupe/\xE9l\xE8ves"}) {
    // A negative index means the plan has no such row under this option, and it is skipped.
    const int32_t e = RechercherElementGEP(groupe, nom);
    if (e >= 0) ElementsPlanImport()[size_t(e)].Selectionne = valeur;
  }
  ActualiserEtatChargement();
}

void TFicheBasesGEP1::ChoisirDate(TDateTime date) {
  date_ = date;
  // The source gets the date at once; date_ keeps it for the next rescan.
  if (ServicesAssistantImport().DefinirPremiereDateSource) ServicesAssistantImport().DefinirPremiereDateSource(date);
}

// ---- The list ----

std::vector<size_t> TFicheBasesGEP1::DonneesParOrdre() const {
  // The list holds indexes into the plan, data elements only. Row numbers given to
  // BasculerSelection and BasculerDepli are positions in this list, not plan indexes.
  const std::vector<TElementPlanImport>& elements = ElementsPlanImport();
  std::vector<size_t> lignes;
  for (size_t i = 0; i < elements.size(); ++i)
    if (!elements[i].EstFichier) lignes.push_back(i);
  // A stable sort keeps elements of equal rank in plan order, so rows don't swap places between
  // two calls.
  std::stable_sort(lignes.begin(), lignes.end(),
                   [&](size_t a, size_t b) { return elements[a].Ordre < elements[b].Ordre; });
  return lignes;
}

std::vector<TLigneAssistant> TFicheBasesGEP1::Lignes() const {
  const std::vector<TElementPlanImport>& elements = ElementsPlanImport();
  std::vector<TLigneAssistant> lignes;
  for (const size_t i : DonneesParOrdre()) {
    const TElementPlanImport& e = elements[i];
    TLigneAssistant l;
    l.Element = i;
    l.Nom = e.Nom;
    l.Groupe = e.Categorie;
    l.Couleur = DonnerCouleurOptionAssistant(EstGenreGEP(genre_), e.Categorie);
    l.Selectionne = e.Selectionne;
    // A row is flagged when its element is incomplete, whether or not it is selected.
    l.Manquant = EstElementIncomplet(i);
    l.Deplie = e.Deplie;
    for (const TRelationPlanImport& r : RelationsPlanImport()) {
      // Only the children of this row are of interest; a relation of an element to itself would
      // list the row under itself.
      if (r.Parent != i || r.Enfant == i) continue;
      // Composition links go to the mandatory column, the others to the complementary one. A
      // file's mark is its own selection, while a child that is itself data counts as present when
      // it is complete.
      const TElementPlanImport& f = elements[r.Enfant];
      (r.Composition ? l.Obligatoires : l.Complementaires)
          .push_back({f.Nom, f.Libelle, f.EstFichier ? f.Selectionne : !EstElementIncomplet(r.Enfant)});
    }
    // An unfolded row is 20 high per line of its longer column: 3 mandatory and 1 complementary
    // give 60. With no child, or folded, it stays at 20.
    l.Hauteur = l.Deplie ? 20 * std::max<int32_t>(1, int32_t(std::max(l.Obligatoires.size(), l.Complementaires.size())))
                         : 20;
    lignes.push_back(std::move(l));
  }
  // Each option's rows are framed together in its colour.
  for (size_t n = 0; n < lignes.size(); ++n) {
    if (lignes[n].Couleur == kCouleurSansOption || genre_ == 7) continue;
    // A frame opens where the group differs from the row above and closes where it differs from
    // the row below. For groups 2, 2, 3 the first row gets the top, the second the bottom and the
    // third both.
    lignes[n].CadreHaut = n == 0 || lignes[n - 1].Groupe != lignes[n].Groupe;
    lignes[n].CadreBas = n + 1 == lignes.size() || lignes[n + 1].Groupe != lignes[n].Groupe;
  }
  return lignes;
}

void TFicheBasesGEP1::BasculerSelection(size_t ligne) {
  const std::vector<size_t> lignes = DonneesParOrdre();
  // A row number from a list that has since become shorter is ignored.
  if (ligne >= lignes.size()) return;
  TElementPlanImport& e = ElementsPlanImport()[lignes[ligne]];
  // A GEP build needs its students; another base's absences need its constants.
  if ((genre_ == 1 && e.Nom == kAssistantEleves) || (genre_ == 7 && e.Nom == "Constantes")) return;
  // The change is made in the plan itself, which the import later works from; the button and texts
  // must then be worked out again.
  e.Selectionne = !e.Selectionne;
  ActualiserEtatChargement();
}

void TFicheBasesGEP1::BasculerDepli(size_t ligne) {
  const std::vector<size_t> lignes = DonneesParOrdre();
  if (ligne >= lignes.size()) return;
  TElementPlanImport& e = ElementsPlanImport()[lignes[ligne]];
  e.Deplie = !e.Deplie;
}

// ---- State ----

void TFicheBasesGEP1::ActualiserEtatChargement() {
  if (desc_ == nullptr) return;
  const std::vector<TElementPlanImport>& elements = ElementsPlanImport();
  const uint8_t options = EstGenreGEP(genre_) ? OptionsImportGEP() : OptionsImportLum();
  // The common way out when loading is impossible. A null text leaves the partial message as it
  // was.
  const auto inutilisable = [&](const char* texte) {
    partielVisible_ = true;
    if (texte != nullptr) textePartiel_ = texte;
    trouveVisible_ = false;
    boutonActif_ = false;
    etat_ = EtatInutilisable;
  };
  // Nothing found: the text depends on whether an option is ticked, since an empty plan may simply
  // mean that nothing was asked for.
  if (elements.empty() || trouves_ == 0) {
    inutilisable(genre_ == 7 ? nullptr
                 : options != 0 ? "EcnBaseGEP1CertainsFichiersSontManquants"
                                : "EcnBaseGEP1CochezDonneesAImporter");
    return;
  }
  boutonActif_ = true;
  bool selection = false, complete = true;
  uint32_t manquants = 0;
  for (size_t i = 0; i < elements.size(); ++i) {
    const TElementPlanImport& e = elements[i];
    // Without the constants file the absences of another base can't be imported, whatever else is
    // selected, so the check ends at once.
    if (genre_ == 7 && !e.Selectionne && e.Nom == kAssistantConstanteKor) {
      inutilisable("EcnBaseGEP1DonneeEssentielleManque");
      return;
    }
    // Counts files as well as data, so it stands before the line that skips files: one deselected
    // element of either sort is enough to make it false.
    complete = complete && e.Selectionne;
    if (e.EstFichier || !e.Selectionne) continue;
    selection = true;
    // An incomplete selected row matters only if it has a mandatory link; the others don't make
    // the import partial.
    if (EstElementIncomplet(i) && ElementGEPAvecLienObligatoire(uint32_t(i))) ++manquants;
  }
  if (!selection) {
    inutilisable("EcnBaseGEP1AucuneDonneeSelectionnee");
  } else if (manquants == 0) {
    partielVisible_ = false;
    trouveVisible_ = true;
    if (complete) texteTrouve_ = "EcnBaseGEP1RecuperationToutesDonnees";
    etat_ = EtatComplet;
  } else {
    partielVisible_ = true;
    if (genre_ != 7 && options != 0) textePartiel_ = "EcnBaseGEP1CertainsFichiersSontManquants";
    trouveVisible_ = false;
    etat_ = EtatPartiel;  // a partial import stays possible
  }
  MettreAJourAccessibiliteModesImportLum();
}

// Works out the Lum boxes to grey. Categories double as option bits, so the arrays are indexed by
// category; values above 6 are skipped to stay within their 7 entries.
void TFicheBasesGEP1::MettreAJourAccessibiliteModesImportLum() {
  casesInactives_.clear();
  const std::vector<TElementPlanImport>& elements = ElementsPlanImport();
  if (!EstGenreLum(genre_) || elements.empty() || trouves_ == 0) return;
  bool avecGroupe[7] = {}, avecSelection[7] = {};
  for (const TElementPlanImport& e : elements) {
    if (e.Categorie > 6) continue;
    avecGroupe[e.Categorie] = true;
    if (!e.EstFichier && e.Selectionne) avecSelection[e.Categorie] = true;
  }
  // A box whose every data row the user deselected has nothing left to import.
  for (const TCaseOptionAssistant& c : CasesOptionsLum())
    if (c.Bit <= 4 && avecGroupe[c.Bit] && !avecSelection[c.Bit]) casesInactives_.push_back(c.Nom);
}

// ---- Load and close ----

void TFicheBasesGEP1::Liberer() {
  // The load routines and Fermer both come here; the flag makes the hook run once per window.
  if (liberee_) return;
  liberee_ = true;
  AppelerCrochetAssistant(ServicesAssistantImport().AjouterFicheALiberer);
}

void TFicheBasesGEP1::Montrer(const std::string& message) {
  // The text is also kept in Messages, so it can be read after the box is closed.
  Messages.push_back(message);
  AfficherMessage(true, message, "", 0, 4);
}

// Called by the load routines, so merely browsing to a folder without loading doesn't replace the
// remembered one.
void TFicheBasesGEP1::MemoriserDossier() { EcrireValeurSession(desc_->CleSession, dossier_); }

void TFicheBasesGEP1::Journaliser(uint8_t famille, const char* code) {
  AjouterInformationBase(famille, code, HorlogeMuraleSysteme().Maintenant());
}

// Asks for a name and saves the base just built under it. False covers a cancelled choice, a
// replaced base that could not be kept, no current base and a failed save; the build routines
// answer each by closing the base.
bool TFicheBasesGEP1::EnregistrerNouvelleBase() {
  std::string nom, dossier;
  bool existe = false;
  if (!ChoisirNomFichierBase(TraduireCleOuDefaut("KorFichierEnregistrerNouveauSous", "Enregistrer la nouvelle base sous"),
                             "Sans_Nom", DonnerRepertoireBasesDeDonnees({}), nom, dossier, existe))
    return false;
  if (existe) {
    // The base the new one replaces is kept under its "_remplacee" name first.
    const std::string erreur = ConserverBaseRemplacee(nom);
    if (!erreur.empty()) {
      Montrer(erreur);
      return false;
    }
  }
  TNetBase* base = DonnerNetBaseKor(IndiceBaseCourante());
  if (base == nullptr) return false;
  TGestionnaireFichier* gestionnaire = TGestionnaireFichier::DonnerGestionnaireFichier({}, base);
  const bool fait = gestionnaire->EnregistrerSous(nom);
  gestionnaire->Free();
  return fait;
}

bool TFicheBasesGEP1::Charger() {
  // An inactive button blocks the run here too, so a direct call can't bypass the state check.
  if (desc_ == nullptr || !boutonActif_) return false;
  bool fait = false;
  switch (desc_->Action) {
    case TActionAssistant::TransfererDBaseGEP2Vale:
      fait = TransfererDBaseGEP2Vale();
      break;
    case TActionAssistant::TransfererDBaseLum2Vale:
      fait = TransfererDBaseLum2Vale();
      break;
    case TActionAssistant::ImporterDonneesDBaseGEP2Vale:
      fait = ImporterDonneesDBaseGEP2Vale();
      break;
    case TActionAssistant::ImporterDonneesDBaseLum2Vale:
      fait = ImporterDonneesDBaseLum2Vale();
      break;
    case TActionAssistant::ImporterAbsenceKOR:
      fait = ImporterAbsenceKOR();
      break;
    case TActionAssistant::ImporterAbsenceARDOuAES:
      fait = ImporterAbsenceARDOuAES();
      break;
  }
  // Stays true once a run has succeeded, even if a later one fails in the same window.
  fait_ = fait_ || fait;
  return fait;
}

bool TFicheBasesGEP1::TransfererDBaseGEP2Vale() {
  if (genre_ != 1) return false;
  TServicesAssistantImport& s = ServicesAssistantImport();
  bool fait = false;
  // The user is asked about unsaved changes first, because the base is reset just below.
  // VerifierFichiersGEPAccessibles answers true when the run must not go on.
  if (DemanderEnregistrementModifications() && !VerifierFichiersGEPAccessibles()) {
    TMisesDeCoteAssistant cote;
    try {
      if (TKorCustomNetBase* base = DonnerNetBaseKor(IndiceBaseCourante())) base->Reinitialiser();
      // The reading fills these tables and the steps after it consult them, so they are created
      // before and dropped after the whole run.
      CreerTablesGEP();
      // The working days are kept aside around the reading and restored right after it, before the
      // absences are converted.
      AppelerCrochetAssistant(s.MettreDeCoteJoursOuvres);
      cote.MettreDeCote(TTableMiseDeCote::Absences);
      cote.MettreDeCote(TTableMiseDeCote::Retards);
      MemoriserDossier();
      Patienter(desc_->TexteLecture, ImporterDonneesGEP);
      AppelerCrochetAssistant(s.RetablirJoursOuvres);
      // Unknown sequences need an answer from the user only if absences were read, and before the
      // conversion that follows.
      if (TablesGEP() && !TablesGEP()->Absences.empty() && SequencesGEPNonComprises() &&
          !SequencesGEPNonComprises()->empty())
        AfficherCorrespondanceSequences();
      if (s.ConvertirAbsencesGEP) s.ConvertirAbsencesGEP(true);
      AppliquerVoeuxGEP();
      if (EnregistrerNouvelleBase()) {
        AppelerCrochetAssistant(s.EffacerEchecChargement);
        // The entry is written after the file was saved, so a second save is needed to store it;
        // that save's result becomes the answer.
        Journaliser(desc_->FamilleJournal, desc_->CodeJournal);
        fait = TGestionnaireFichier::EnregistrerBaseCourante();
      } else {
        FermerBaseAssistant();  // cancelled or failed: the half-built base is not kept open
      }
    } catch (const std::exception& e) {
      FermerBaseAssistant();
      Montrer(TexteErreurAssistant(e));
    }
    // The tables set aside belonged to the base the build replaced.
    cote.Valider();
    DetruireTablesGEP();
  }
  // Also reached when the user declined, so the window is released on each path.
  Liberer();
  return fait;
}

bool TFicheBasesGEP1::TransfererDBaseLum2Vale() {
  if (genre_ != 2 && genre_ != 3) return false;
  TServicesAssistantImport& s = ServicesAssistantImport();
  bool fait = false;
  if (DemanderEnregistrementModifications()) {
    try {
      // Happens only after the user agreed to the question on unsaved changes, as the current
      // content is lost.
      if (TKorCustomNetBase* base = DonnerNetBaseKor(IndiceBaseCourante())) base->Reinitialiser();
      MemoriserDossier();
      AppelerCrochetAssistant(s.CreerTablesTransfertLum);
      Patienter(desc_->TexteLecture, [&s] { AppelerCrochetAssistant(s.ExecuterImportLum); });
      if (EnregistrerNouvelleBase()) {
        AppelerCrochetAssistant(s.EffacerEchecChargement);
        Journaliser(desc_->FamilleJournal, desc_->CodeJournal);
        fait = TGestionnaireFichier::EnregistrerBaseCourante();
      } else {
        FermerBaseAssistant();
      }
    } catch (const std::exception& e) {
      FermerBaseAssistant();
      Montrer(TexteErreurAssistant(e));
    }
    // Placed after the catch, so the transfer tables go away after a success, a cancel or a
    // failure alike.
    AppelerCrochetAssistant(s.DetruireTablesTransfertLum);
  }
  Liberer();
  return fait;
}

bool TFicheBasesGEP1::ImporterDonneesDBaseLum2Vale() {
  if (genre_ != 5 && genre_ != 6) return false;
  TServicesAssistantImport& s = ServicesAssistantImport();
  // The first date is brought within bounds before anything is read.
  AppelerCrochetAssistant(s.BornerPremiereDateSource);
  AppelerCrochetAssistant(s.EffacerEchecChargement);
  // Concerns a planning base from which timetables are imported; it has to precede the reading.
  if (genre_ == 6 && (OptionsImportLum() & OIL_EmploisDuTemps)) AppelerCrochetAssistant(s.DefinirGrilleHoraireAvecLum);
  MemoriserDossier();
  AppelerCrochetAssistant(s.CreerTablesTransfertLum);
  std::string erreur;
  bool fait = false;
  try {
    // The scope of the try closes the modification before the transfer tables are destroyed, the
    // base saved or an error shown.
    TModificationBase modification;
    Patienter(desc_->TexteLecture, [&s] { AppelerCrochetAssistant(s.ExecuterImportLum); });
    fait = true;
  } catch (const std::exception& e) {
    erreur = TexteErreurAssistant(e);
  }
  AppelerCrochetAssistant(s.DetruireTablesTransfertLum);
  if (fait) TGestionnaireFichier::EnregistrerBaseCourante();
  Liberer();
  // Shown last, once the modification is closed and the window released, so nothing stays open
  // while the user reads it.
  if (!fait) Montrer(erreur);
  return fait;
}

// Repeats the condition under which the guardians were set aside, so that they are restored only
// if that was done.
void TFicheBasesGEP1::RetablirResponsablesEleves() {
  const uint8_t options = OptionsImportGEP();
  if ((options & OGEP_MajEleves) && EstDonneeGEPSelectionnee(DonnerGroupeOptionGEP(3, options), kAssistantResponsables))
    RetablirResponsablesElevesGEP();
}

bool TFicheBasesGEP1::ImporterDonneesDBaseGEP2Vale() {
  if (genre_ != 4) return false;
  TServicesAssistantImport& s = ServicesAssistantImport();
  AppelerCrochetAssistant(s.EffacerEchecChargement);
  MemoriserDossier();
  // Some source file can't be used: the run ends before any table is touched.
  if (VerifierFichiersGEPAccessibles()) {
    Liberer();
    return false;
  }
  // One copy of the options serves the whole run, including the journal entries at its end.
  const uint8_t options = OptionsImportGEP();
  const bool maj = options & OGEP_MajEleves, nouveaux = options & OGEP_NouveauxEleves;
  const bool absences = options & OGEP_Absences;
  const bool responsables = maj && EstDonneeGEPSelectionnee(DonnerGroupeOptionGEP(3, options), kAssistantResponsables);
  std::string erreur;
  bool fait = false;
  CreerTablesGEP();
  {
    // Every table emptied below is set aside first: a failure puts each back, then the
    // modification closes, so the clients see the base as it was.
    TModificationBase modification;
    // Declared after the modification, hence destroyed before it: tables restored by the
    // destructor are still restored inside the modification.
    TMisesDeCoteAssistant cote;
    try {
      if (maj) {
        if (responsables) {
          MettreDeCoteResponsablesGEP();
          // There is no drop action: after a successful run Valider simply forgets this entry.
          cote.Ajouter(RetablirResponsablesElevesGEP, nullptr);
        }
        CreerTablesChangementsClasse();
      }
      // Both student options may meet pupils the import can't match, and the reading needs
      // somewhere to collect them.
      if (maj || nouveaux) CreerTableElevesARapprocher();
      if (nouveaux) {
        // The students already there, of which the post-import window shows those GEP did not meet.
        ElevesPresentsAvantImport().clear();
        TTableDomaine& eleves = TableEleve();
        if (eleves.Xi() != nullptr) {
          TTableDomaine::TPosition position(eleves);
          eleves.Parcourir([&] {
            ElevesPresentsAvantImport().push_back(eleves.IdentCourant());
            return false;
          });
        }
      }
      if (absences) {
        cote.MettreDeCote(TTableMiseDeCote::Sequences);
        cote.MettreDeCote(TTableMiseDeCote::Absences);
        cote.MettreDeCote(TTableMiseDeCote::Retards);
      }
      Patienter(desc_->TexteLecture, ImporterDonneesGEP);
      // Unmatched students are settled before class changes are shown and guardians restored, as
      // both concern the students.
      if ((maj || nouveaux) && DonnerNombreElevesARapprocher() > 0) AfficherCorrespondanceEleves(false, false);
      if (maj) {
        if (TablesGEP()) ReleverChangementsGroupesGEP(TablesGEP()->GroupesElevesGEP, TablesGEP()->GroupesGEP);
        if (TableChangementsClasseEleves() != nullptr && DonnerNombreArticlesXi(TableChangementsClasseEleves()) > 0)
          AfficherChangementsClasse(true, SCC_Autre, false);
        // On the successful path too the guardians return, before the recalculation that uses
        // them.
        RetablirResponsablesEleves();
        AppelerCrochetAssistant(s.RecalculerElevesEtResponsables);
      }
      if (nouveaux) {
        std::vector<std::string> noms;
        // Names are copied out as surname, blank, first name, because the GEP tables are destroyed
        // at the end of the run.
        if (TablesGEP())
          for (const TEleveGEP& e : TablesGEP()->Eleves.Eleves) noms.push_back(e.Nom + " " + e.Prenom);
        if (!noms.empty() || !ElevesPresentsAvantImport().empty()) AfficherTraitementsElevesPostImport(std::move(noms));
        ElevesPresentsAvantImport().clear();
      }
      if (absences) {
        if (TablesGEP() && !TablesGEP()->Absences.empty() && SequencesGEPNonComprises() &&
            !SequencesGEPNonComprises()->empty())
          AfficherCorrespondanceSequences();
        // Set aside later than the other absence tables, just before the conversion; a failure
        // from here on restores it first.
        cote.MettreDeCote(TTableMiseDeCote::Suivis);
        if (s.ConvertirAbsencesGEP) s.ConvertirAbsencesGEP(false);
      }
      if (options & OGEP_Orientations) AppliquerVoeuxGEP();
      // Must stay the last step that can fail: after it the old tables are gone and Remettre has
      // nothing left to put back.
      cote.Valider();
      fait = true;
    } catch (const std::exception& e) {
      erreur = TexteErreurAssistant(e);
      // Restores explicitly while the modification is still open, rather than leaving it to the
      // destructor, which swallows errors.
      cote.Remettre();
    }
  }
  // Runs after success and failure alike, since these working tables belong to a single run.
  DetruireTableElevesARapprocher();
  DetruireTablesChangementsClasse();
  DetruireTablesGEP();
  ElevesPresentsAvantImport().clear();
  if (fait) {
    // One entry per ticked option: with bits 1 and 2 the codes "4" and "1" are written. The save
    // follows so that they are stored with the data.
    for (const TEntreeJournalGEP& entree : EntreesJournalGEP())
      if (options & (1u << entree.Bit)) Journaliser(GIB_GEP, entree.Code);
    TGestionnaireFichier::EnregistrerBaseCourante();
  }
  Liberer();
  if (!fait) Montrer(erreur);
  return fait;
}

bool TFicheBasesGEP1::ImporterAbsenceKOR() {
  // Only narrows the kind; the work is the same as for the movement files, whose range test admits
  // kind 7.
  if (genre_ != 7) return false;
  return ImporterAbsenceARDOuAES();
}

bool TFicheBasesGEP1::ImporterAbsenceARDOuAES() {
  if (genre_ < 7 || genre_ > 10) return false;
  AppelerCrochetAssistant(ServicesAssistantImport().EffacerEchecChargement);
  MemoriserDossier();
  std::string erreur;
  bool fait = false;
  try {
    // The import function takes no argument: it relies on the folder and plan that the last rescan
    // left in shared state.
    Patienter(desc_->TexteLecture, ExecuterImportAbsences);
    fait = true;
  } catch (const std::exception& e) {
    erreur = TexteErreurAssistant(e);
  }
  if (fait) {
    // Written before the save, so the entry and the imported absences reach the file together.
    Journaliser(desc_->FamilleJournal, desc_->CodeJournal);
    TGestionnaireFichier::EnregistrerBaseCourante();
  }
  Liberer();
  if (!fait) Montrer(erreur);
  return fait;
}

TCrochetUnique<bool(TFicheBasesGEP1&)>& AfficherAssistantImport() {
  static TCrochetUnique<bool(TFicheBasesGEP1&)> crochet{"AfficherAssistantImport"};
  return crochet;
}

namespace {
// A counter rather than a flag, so closing a nested assistant doesn't report the outer one as
// closed.
int32_t AssistantsImportOuverts = 0;
}  // namespace

bool EstAssistantImportOuvert() { return AssistantsImportOuverts > 0; }

bool ExecuterAssistantImport(uint8_t genre, const std::string& dossierDonnees) {
  if (DonnerGenreAssistantImport(genre) == nullptr) return false;
  // Counts the assistant for the length of the call, and takes it off again even if the window
  // throws.
  struct TAssistantOuvert {
    TAssistantOuvert() { ++AssistantsImportOuverts; }
    ~TAssistantOuvert() { --AssistantsImportOuverts; }
  } ouvert;
  // Must precede the construction below, whose member initialisers read the kind from here.
  TypeImportBase() = genre;
  TFicheBasesGEP1 fiche(dossierDonnees);
  // With no display hook installed the window isn't shown and the run counts as not confirmed.
  const bool ok = AfficherAssistantImport() && AfficherAssistantImport()(fiche);
  fiche.Fermer(ok && fiche.ImportFait());
  // Answers whether an import went through, whatever the window itself returned: an import done
  // before a cancel still counts.
  return fiche.ImportFait();
}

void TFicheBasesGEP1::Fermer(bool ok) {
  // The default backup is set up for a newly built base only; kinds 4 to 10 changed a base that
  // already existed.
  if (ok && genre_ >= 1 && genre_ <= 3) AppelerCrochetAssistant(ServicesAssistantImport().InitialiserSauvegardeParDefaut);
  Liberer();
}

KORVALE_ATTEINDRE_CROCHETS(FicheBasesGEP1_AfficherAssistantImport, AfficherAssistantImport())
KORVALE_ATTEINDRE_CROCHETS(FicheBasesGEP1_ServicesAssistantImport, ServicesAssistantImport())

}  // namespace korvale
