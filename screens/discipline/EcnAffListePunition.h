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
#include <memory>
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
  bool DonnerPunitionsSelectionnees(std::vector<uint32_t>& punitions) const;
  // Selects the lines of `punitions` (sorted record numbers) and only them.
  void SelectionnerPunitions(const std::vector<uint32_t>& punitions);

  void ListePunitionSurSelection(TComponent* Sender);
  // The criteria's "..." buttons: the classes of the side list, the natures of punishment.
  void BtnSelectionClassesClick(TComponent* Sender);
  void BtnSelectionPunitionClick(TComponent* Sender);
  // The natures chosen for the class list (sorted; empty: every nature).
  std::vector<uint32_t> NaturesChoisies;
  // The entry panel docked beside the list (1) or floating in its own window (2).
  void ChangerModeAffichage(uint8_t mode);

  TPanel *PanelAffSaisiePunition, *PanelInterfaceDeSaisie;
  TLabel* LabelTitre;
  TLumSortedStringList* ListePunition;
  TScrollBox* ScrollBoxInterfaceDeSaisie;
  std::unique_ptr<TFicheSaisiePunition> Saisie;
  uint8_t ModeAffichage = 1;
  // The punishment list of classes (one row per session) rather than a student's punishments.
  bool ModeClasses = false;
  TFiltrePunitions Criteres;
  // The classes list's classes: the criteria's classes over the school year, then the list.
  void ActualiserCriteresEtTitre(const std::vector<uint32_t>& classes);
  bool GarderSelection = false;
  std::vector<uint32_t> Eleves;

 private:
  void DockerPanneauSaisie();
  std::unique_ptr<TGestionPunitionsAffichees> gestion_;
};

extern TFicheAffSaisiePunition* FicheAffSaisiePunition;
// The same screen over the classes picked in the classes side list.
extern TFicheAffSaisiePunition* FicheAffListePunition;
void AfficherListePunitionsClasses();
void MasquerListePunitionsClasses();
void ActualiserListePunitionsClasses();
// The screen of the main window's discipline tab (its form docked by the host): shown, hidden,
// refreshed from the students side list.
void AfficherListePunitionsEleves();
void MasquerListePunitionsEleves();
void RafraichirListesPunitions();
void EnregistrerFicheAffSaisiePunition();

}  // namespace korvale
