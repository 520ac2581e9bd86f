// EcnAffListePunition: a student's punishments (the students picked in the students side list),
// one row per punishment, beside which the punishment entry panel is docked for the selected rows
// when they can be edited together.
//
// - The rows are the work table of KorAffPunition; the list's sort cursors sort it by the columns'
//   sort values. The "ColNomEleve" column shows only with several students.
// - Display modes of the entry panel: 0 hidden, 1 docked beside the list (the default), 2 floating.
// - The selected punishments (`DonnerPunitionsSelectionnees`) are what the letter and SMS screens
//   process.
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "screens/discipline/EcnSaisiePunition.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/ScrollBox.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/lists/LumSortedStringList.h"

namespace korvale {

class TGestionPunitionsAffichees;
class TLumSpeedButton;
class TLumCustomAbstractList;

// The title of a student's punishments (Windows-1252): the choose-a-student text, the student's
// punishments, or the selected-students text.
std::string DonnerTitreListePunitionsEleves(const std::vector<uint32_t>& eleves);
// A criterion's count label and its hint (Windows-1252): "(" + the all text + ")" when every value
// is chosen, else "(" n "/" total " : " first label "..." ")" with the labels joined by "-" as hint
// (no labels given: "(" n "/" total ")").
struct TTexteCritere {
  std::string Texte, Conseil;
};
TTexteCritere DonnerTexteCritere(size_t choisis, size_t total, const std::vector<std::string>& libelles,
                                 const char* cleTous, const char* defautTous);
// The titles of the punishment list and of the programmed list (Windows-1252).
std::string DonnerTitreListePunitions(size_t lignes);
std::string DonnerTitreListePunitionsProg(bool tig, bool retenues, size_t lignes);
// The natures the programmed list shows: those of community work and / or of detention (sorted).
std::vector<uint32_t> DonnerNaturesPunitionsProg(bool tig, bool retenues);
// The row the entry panel shows for the selected lines (indices of the work table, current line
// `courante`): the current row, except that a session line of a multiple detention, or any
// selection holding one, shows the first such detention's own row with the current line's session
// in `seance`. -1 when nothing is selected.
int32_t DonnerLigneSaisieDepuisSelection(const std::vector<size_t>& selection, int32_t courante, uint32_t& seance);
// The text of a column of a row (Windows-1252).
std::string DonnerTexteColonnePunition(const std::string& colonne, const TLignePunitionAffichee& ligne);

class TFicheAffSaisiePunition : public TForm {
 public:
  explicit TFicheAffSaisiePunition(TComponent* AOwner);
  ~TFicheAffSaisiePunition() override;

  // The students' rows built again (or only repainted), the selection kept when asked.
  void ActualiserListe(bool reconstruire);
  void ActualiserListeEleves(const std::vector<uint32_t>& eleves);
  void ActualiserSaisieDepuisSelection();
  // The list and the docked entry area laid out for the display mode and the host's width.
  void DisposerPanneauSaisie();
  bool DonnerPunitionsSelectionnees(std::vector<uint32_t>& punitions) const;
  // Selects the lines of `punitions` (sorted record numbers) and only them.
  void SelectionnerPunitions(const std::vector<uint32_t>& punitions);

  void ListePunitionSurSelection(TComponent* Sender);
  // The guardians-and-contacts sheet of the one student shown, shown or hidden; the same for his
  // floating photo.
  void BtnRespEtContactClick(TComponent* Sender);
  void BtnPhotoClick(TComponent* Sender);
  // The class lists' entry panel hidden (the list as wide as the screen) or docked again.
  void BtnAfficherInterfaceSaisieClick(TComponent* Sender);
  // The one student shown, 0 for none or several.
  uint32_t EleveUnique() const;
  // The criteria's "..." buttons: the classes of the side list, the natures of punishment.
  void BtnSelectionClassesClick(TComponent* Sender);
  void BtnSelectionPunitionClick(TComponent* Sender);
  // The requesters' and the reasons' tick lists; the programmed list's two kinds; the step of
  // realisation and its date; the period's first and last days (calendar window).
  void BtnSelectionDemandeurClick(TComponent* Sender);
  void BtnSelctionMotifClick(TComponent* Sender);
  void CBGenreProgClick(TComponent* Sender);
  void CBCritereEtapeClick(TComponent* Sender);
  void RBEtapeClick(TComponent* Sender);
  void DTDateDebutDblClick(TComponent* Sender);
  void DTDateFinDblClick(TComponent* Sender);
  void DTDateCritereDateDblClick(TComponent* Sender);
  // The natures chosen for the class list (sorted; empty: every nature).
  std::vector<uint32_t> NaturesChoisies;
  // The entry panel docked beside the list (1) or floating in its own window (2).
  void ChangerModeAffichage(uint8_t mode);

  TPanel *PanelAffSaisiePunition, *PanelInterfaceDeSaisie;
  TLabel* LabelTitre;
  TLumSpeedButton *BtnRespEtContact, *BtnPhoto;
  TLumSortedStringList* ListePunition;
  TScrollBox* ScrollBoxInterfaceDeSaisie;
  std::unique_ptr<TFicheSaisiePunition> Saisie;
  uint8_t ModeAffichage = 1;
  // The punishment list of classes (one row per session) rather than a student's punishments.
  bool ModeClasses = false;
  // The programmed list: community work and detentions by their sessions' dates.
  bool ModeProgrammees = false;
  // The criteria chosen on the screen; unset: every value. A period day of 0 is the school year's.
  std::optional<std::vector<uint32_t>> MotifsChoisis;
  std::optional<std::map<std::string, std::vector<uint32_t>>> DemandeursChoisis;
  uint8_t Etape = 0;  // 0 any, 1 to programme, 2 to realise, 3 realised, 5 programmed on `DateEtape`
  double DateEtape = 0, DebutPeriode = 0, FinPeriode = 0;
  TCheckBox *CBTIG, *CBRetenue;
  TFiltrePunitions Criteres;
  // The classes list's classes: the criteria's classes over the school year, then the list.
  void ActualiserCriteresEtTitre(const std::vector<uint32_t>& classes);
  // The same over the classes picked in the classes side list (class lists only).
  void ActualiserCriteres();
  bool GarderSelection = false;
  std::vector<uint32_t> Eleves;
  // The creation line: a punishment of today for each student shown (a detention, or the first
  // nature when the base has none), then selected so that the entry panel edits it. False when
  // the base refused one (nothing of the others is undone: each is a whole punishment).
  bool CreerPunitionsEleves();

 private:
  bool MiseAJourCriteres = false;
  void DockerPanneauSaisie();
  std::unique_ptr<TGestionPunitionsAffichees> gestion_;
};

extern TFicheAffSaisiePunition* FicheAffSaisiePunition;
// The same screen over the classes picked in the classes side list.
extern TFicheAffSaisiePunition* FicheAffListePunition;
void AfficherListePunitionsClasses();
// The programmed punishments (community work, detentions) of the classes picked in the classes
// side list, by the dates of their sessions.
class TFicheAffListePunitionProg : public TFicheAffSaisiePunition {
 public:
  explicit TFicheAffListePunitionProg(TComponent* AOwner);
};
extern TFicheAffListePunitionProg* FicheAffListePunitionProg;
void AfficherListePunitionsProg();
// The screen left: nothing is refreshed any more and its floating entry window goes.
void LibererListePunitionsProg();
void ActualiserListePunitionsProg();
void MasquerListePunitionsClasses();
void ActualiserListePunitionsClasses();
// The screen of the main window's discipline tab (its form docked by the host): shown, hidden,
// refreshed from the students side list.
void AfficherListePunitionsEleves();
void MasquerListePunitionsEleves();
void RafraichirListesPunitions();
void EnregistrerFicheAffSaisiePunition();

}  // namespace korvale
