#pragma once
// The import assistant as a controller: the one window through which the administrator takes
// data from an outside source (GEP dBase files, a timetable or planning product's base, another
// base's absence exports, the movement files of COBA, AES and GEDEP). The import kind
// (`TypeImportBase`, set by the caller) chooses everything the window shows and does; what
// differs by kind is one table (`GenresAssistantImport`), and the option boxes of the two option
// panels are two more tables.
//
// - Every source's file-list builder lays out its rows in the import plan (PlanImport.h): data
//   rows (groups) and file rows, linked mandatory (composition) or complementary (prerequisite).
//   The window reads its rows from there whatever the kind; the timetable and planning builder
//   is reached through `ServicesAssistantImport().ConstruireElementsLum`.
// - The folder is a model: the screen reports the folder chosen in its tree (`ChangerDossier`);
//   the last folder of each source is kept in the session under the kind's key, and a folder
//   that no longer exists falls back to the server's data folder.
// - The state (nothing usable, partial, complete) is the found and partial labels with their
//   texts and the load button's enabled flag, recomputed after every change.
// - The load button runs the kind's action. The two builds show their errors and never leave a
//   half-built base open; the imports into the open base keep every table they empty aside and
//   put it back when the run fails, so a failure loses nothing.
// Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/objects/Crochets.h"
#include "foundation/system/DateHeure.h"

namespace korvale {

// The import under way: 0 none, 1 build from GEP, 2 build from the timetable product, 3 build
// from the planning product, 4 GEP data, 5 timetable data, 6 planning data, 7 absences from
// another base, 8 COBA, 9 AES, 10 GEDEP, 11 and 12 the scheduled timetable and planning imports.
uint8_t& TypeImportBase();
// The GEP options (bit 0 build, 1 absences, 2 new students, 3 update students, 4 orientations,
// 5 new teachers, 6 update teachers) and the timetable and planning options (bit 0 timetables,
// 1 new students, 2 update students, 3 new teachers, 4 update teachers, 5 teacher absences,
// 6 build); both are the importers' own state, which the window writes.
uint8_t& OptionsImportGEP();
uint8_t& OptionsImportLum();

enum class TActionAssistant : uint8_t {
  TransfererDBaseGEP2Vale,
  TransfererDBaseLum2Vale,
  ImporterDonneesDBaseGEP2Vale,
  ImporterDonneesDBaseLum2Vale,
  ImporterAbsenceKOR,
  ImporterAbsenceARDOuAES,
};
enum class TSourceAssistant : uint8_t { GEP, Lum, AutreBase, Mouvements };

// One import kind.
struct TGenreAssistantImport {
  uint8_t Genre;
  TSourceAssistant Source;
  const char* CleSession;  // the session value that remembers the folder
  const char* Titre;       // translation keys
  const char* Bouton;
  TActionAssistant Action;
  const char* LabelBase;        // `LabelBaseGep`
  const char* LabelTrouverBase; // `PanelTrouverBase`
  const char* FichierMouvements;  // kinds 8 to 10: the file named after the localisation text
  const char* TexteLecture;     // the wait window's text key
  uint8_t FamilleJournal;       // the journal entry of the kind (kind 4: one per option)
  const char* CodeJournal;
};
// The ten kinds in order (1 to 10).
const std::vector<TGenreAssistantImport>& GenresAssistantImport();
// The kind's row; none for 0, 11, 12 and unknown values (every branch of the window then does nothing).
const TGenreAssistantImport* DonnerGenreAssistantImport(uint8_t genre);
inline bool EstGenreGEP(uint8_t genre) { return genre == 1 || genre == 4; }
inline bool EstGenreLum(uint8_t genre) { return genre == 2 || genre == 3 || genre == 5 || genre == 6; }

// One option check box: its name, caption, option bit (`Tag`) and the colour of its data (TColor).
struct TCaseOptionAssistant {
  const char* Nom;
  const char* Libelle;
  uint8_t Bit;
  int32_t Couleur;
};
const std::vector<TCaseOptionAssistant>& CasesOptionsGEP();
const std::vector<TCaseOptionAssistant>& CasesOptionsLum();
inline constexpr int32_t kCouleurSansOption = 0xFFFFFF;  // white: no colour, no frame
// The colour of the rows of option `bit` for that source (white for the build bit and unknown bits).
int32_t DonnerCouleurOptionAssistant(bool gep, uint8_t bit);

// The GEP options journalled by an import into the open base, in the order of their entries.
struct TEntreeJournalGEP {
  uint8_t Bit;
  const char* Code;
};
const std::vector<TEntreeJournalGEP>& EntreesJournalGEP();

// The tables an import into the open base empties; each is set aside first and put back when
// the run fails.
enum class TTableMiseDeCote : uint8_t { Sequences, Absences, Retards, Suivis };

// What the window needs of units built elsewhere (each absent: the effect given).
struct TServicesAssistantImport {
  // Timetable and planning: the rows of the folder's source base into the import plan, the
  // number of files found answered (absent: no rows, 0); the version of the source base read
  // (which resets the import start date to the year's first day), whether it allows an import
  // from a date, the start date and its setter, the version service of a planning import, the
  // date brought into the school year, the transfer tables and the run (absent: nothing).
  TCrochetUnique<uint32_t(const std::string& dossier)> ConstruireElementsLum{"TServicesAssistantImport::ConstruireElementsLum"};
  TCrochetUnique<void(const std::string& dossier, bool lum)> LireVersionSourceLum{"TServicesAssistantImport::LireVersionSourceLum"};
  TCrochetUnique<bool()> EstVersionRecente{"TServicesAssistantImport::EstVersionRecente"};
  TCrochetUnique<TDateTime()> DonnerPremiereDateSource{"TServicesAssistantImport::DonnerPremiereDateSource"};
  TCrochetUnique<void(TDateTime)> DefinirPremiereDateSource{"TServicesAssistantImport::DefinirPremiereDateSource"};
  TCrochetUnique<void()> InitialiserVersionImport{"TServicesAssistantImport::InitialiserVersionImport"};
  TCrochetUnique<void()> BornerPremiereDateSource{"TServicesAssistantImport::BornerPremiereDateSource"};
  TCrochetUnique<void()> CreerTablesTransfertLum{"TServicesAssistantImport::CreerTablesTransfertLum"};
  TCrochetUnique<void()> DetruireTablesTransfertLum{"TServicesAssistantImport::DetruireTablesTransfertLum"};
  TCrochetUnique<void()> ExecuterImportLum{"TServicesAssistantImport::ExecuterImportLum"};
  TCrochetUnique<void()> DefinirGrilleHoraireAvecLum{
      "TServicesAssistantImport::DefinirGrilleHoraireAvecLum",
      TRempliParRien{"the base parameters give the grid-from-the-timetable flag no place: nothing is set"}};
  // The absences side: a table emptied by an import, set aside (answers whether it was: absent,
  // the table is left as it is), put back in place of its new one, or dropped once the run went
  // through.
  TCrochetUnique<bool(TTableMiseDeCote)> MettreDeCote{"TServicesAssistantImport::MettreDeCote"};
  TCrochetUnique<void(TTableMiseDeCote)> Remettre{"TServicesAssistantImport::Remettre"};
  TCrochetUnique<void(TTableMiseDeCote)> Abandonner{"TServicesAssistantImport::Abandonner"};
  // After the GEP reading, with the sequences matched: the absence-side records re-applied, the
  // GEP absences and lateness converted, follow-ups re-linked, dependent data recomputed, the
  // default slots and reasons created (absent: nothing).
  TCrochetUnique<void(bool construction)> ConvertirAbsencesGEP{"TServicesAssistantImport::ConvertirAbsencesGEP"};
  // Before a build's GEP reading, the worked days saved aside and cleared; after it, put back
  // when the reading left none (absent: nothing).
  TCrochetUnique<void()> MettreDeCoteJoursOuvres{"TServicesAssistantImport::MettreDeCoteJoursOuvres"};
  TCrochetUnique<void()> RetablirJoursOuvres{"TServicesAssistantImport::RetablirJoursOuvres"};
  // The guardians' and students' derived data recomputed after a student update (absent: nothing).
  TCrochetUnique<void()> RecalculerElevesEtResponsables{
      "TServicesAssistantImport::RecalculerElevesEtResponsables",
      TRempliParRien{"which derived data of students and guardians an update recomputes is not given: nothing is recomputed"}};
  // The base files' load-failure flag cleared (absent: nothing).
  TCrochetUnique<void()> EffacerEchecChargement{
      "TServicesAssistantImport::EffacerEchecChargement",
      TRempliParRien{"the base files keep no load-failure flag: there is nothing to clear"}};
  // A new base's scheduled backup and archiving parameters set to their defaults (absent: nothing).
  TCrochetUnique<void()> InitialiserSauvegardeParDefaut{"TServicesAssistantImport::InitialiserSauvegardeParDefaut"};
  // The window registered for deferred release (absent: nothing, the program's own answer: the
  // controller and its form live in the scope of the run that shows them and go at its end).
  TCrochetUnique<void()> AjouterFicheALiberer{
      "TServicesAssistantImport::AjouterFicheALiberer",
      TRempliParRien{"absent, the controller and its form live in the scope of the run that shows them and go at its end"}};
};
TServicesAssistantImport& ServicesAssistantImport();

class TFicheBasesGEP1;
// The screen of the window: shows it modally over the controller, which it drives (folder,
// options, rows, the load button), and answers its modal result (True: OK). Absent: the window
// is not shown and nothing is imported.
TCrochetUnique<bool(TFicheBasesGEP1&)>& AfficherAssistantImport();
// An import command of the main window (kinds 1 to 10): `TypeImportBase` takes the kind, the
// window is made over the server's data folder, shown and closed. True when its action went
// through (the base changed).
bool ExecuterAssistantImport(uint8_t genre, const std::string& dossierDonnees);
// Whether an import command's window is open (between its making and its closing).
bool EstAssistantImportOuvert();

// One data row of the list as the screen draws it.
struct TFichierLigneAssistant {
  std::string Nom, Libelle;
  bool Existe = false;
};
struct TLigneAssistant {
  size_t Element = 0;  // index in the import plan
  std::string Nom;
  uint8_t Groupe = 0;
  int32_t Couleur = kCouleurSansOption;
  bool Selectionne = false;
  bool Manquant = false;  // red name: lacks a needed file (or deselected)
  bool Deplie = false;
  int32_t Hauteur = 20;
  std::vector<TFichierLigneAssistant> Obligatoires, Complementaires;
  // The frame of the row's option (none when white or kind 7).
  bool CadreHaut = false, CadreBas = false;
};

class TFicheBasesGEP1 {
 public:
  enum TEtat : uint8_t { EtatInutilisable, EtatPartiel, EtatComplet };

  // The window for the current `TypeImportBase` (creation, the kind's option sets, the
  // remembered folder or the data folder `dossierDonnees`, and the first scan).
  explicit TFicheBasesGEP1(std::string dossierDonnees);
  ~TFicheBasesGEP1();
  TFicheBasesGEP1(const TFicheBasesGEP1&) = delete;
  TFicheBasesGEP1& operator=(const TFicheBasesGEP1&) = delete;

  uint8_t Genre() const { return genre_; }
  const std::string& Titre() const { return titre_; }
  const std::string& LibelleBouton() const { return bouton_; }
  const std::string& LabelBaseGep() const { return labelBase_; }
  const std::string& PanelTrouverBase() const { return trouverBase_; }
  const std::string& LabelChoixDonnees() const { return choixDonnees_; }

  // ---- Folder ----
  const std::string& Dossier() const { return dossier_; }
  // A folder chosen in the tree: rescan, rows and state.
  void ChangerDossier(const std::string& dossier);
  // `MettreAJourLaFicheSelonRepertoireCourant`.
  void Rescanner();

  // ---- Options ----
  bool PanneauGEPVisible() const { return panneauGEP_; }
  bool PanneauLumVisible() const { return panneauLum_; }
  // A box of the GEP or timetable panel ticked or unticked (by its option bit).
  void CocherOptionGEP(uint8_t bit, bool coche);
  void CocherOptionLum(uint8_t bit, bool coche);
  bool CaseVisible(const std::string& nom) const;
  bool CaseActive(const std::string& nom) const;
  const std::string& LibelleCaseLum() const { return libelleCaseLum_; }
  // "Importer les groupes de GEP".
  bool CaseGroupesGEPVisible() const { return caseGroupes_; }
  void CocherImportGroupesGEP(bool coche);
  void MAJOptionImportGroupesGEP(bool valeur);

  // ---- Date of a timetable or planning import ----
  bool DateVisible() const { return dateVisible_; }
  bool DateActive() const { return dateActive_; }
  TDateTime Date() const { return date_; }
  void ChoisirDate(TDateTime date);
  // Kind 6: `LabelDateImportQV`, a blank and the start date in the short format (else empty).
  const std::string& TexteDateQV() const { return texteDateQV_; }

  // ---- The list ----
  std::vector<TLigneAssistant> Lignes() const;
  // Column 1: the selection of the data row at position `ligne` (display order); the row
  // "Elèves" of a GEP build and "Constantes" of kind 7 stay selected.
  void BasculerSelection(size_t ligne);
  void BasculerDepli(size_t ligne);

  // ---- State ----
  TEtat Etat() const { return etat_; }
  bool BoutonActif() const { return boutonActif_; }
  bool LabelTrouveVisible() const { return trouveVisible_; }
  bool LabelPartielVisible() const { return partielVisible_; }
  const std::string& TexteTrouve() const { return texteTrouve_; }
  const std::string& TextePartiel() const { return textePartiel_; }
  void ActualiserEtatChargement();

  // ---- Load and close ----
  // The load button: the kind's action. True when it went through (a build saved, an import
  // run); errors have been shown.
  bool Charger();
  // The window closes (`ok`: modal result OK): a build's new base gets its backup and archive
  // defaults. The window is registered for release once, whichever way it ends.
  void Fermer(bool ok);
  bool Liberee() const { return liberee_; }
  // An action went through.
  bool ImportFait() const { return fait_; }
  // The messages shown by the window and its actions, in order.
  std::vector<std::string> Messages;

  // The six actions (also reached through `Charger`).
  bool TransfererDBaseGEP2Vale();
  bool TransfererDBaseLum2Vale();
  bool ImporterDonneesDBaseGEP2Vale();
  bool ImporterDonneesDBaseLum2Vale();
  bool ImporterAbsenceKOR();
  bool ImporterAbsenceARDOuAES();
  // The students whose guardian the update did not replace get a copy of their former one.
  void RetablirResponsablesEleves();

 private:
  void MettreAJourAccessibiliteModesImportLum();
  void ApresChangementOption();
  std::vector<size_t> DonneesParOrdre() const;
  void Liberer();
  void Montrer(const std::string& message);
  void MemoriserDossier();
  bool EnregistrerNouvelleBase();
  void Journaliser(uint8_t famille, const char* code);

  const TGenreAssistantImport* desc_;
  uint8_t genre_;
  std::string dossierDonnees_, dossier_, dossierAffiche_, titre_, bouton_, labelBase_, trouverBase_, choixDonnees_;
  std::string libelleCaseLum_, texteDateQV_;
  bool panneauGEP_ = false, panneauLum_ = false, caseGroupes_ = false;
  std::vector<std::string> casesCachees_, casesInactives_;
  bool dateVisible_ = false, dateActive_ = false;
  TDateTime date_ = 0;
  uint32_t trouves_ = 0;
  TEtat etat_ = EtatInutilisable;
  bool boutonActif_ = false, trouveVisible_ = false, partielVisible_ = true;
  std::string texteTrouve_, textePartiel_;
  bool liberee_ = false, fait_ = false;
};

}  // namespace korvale
