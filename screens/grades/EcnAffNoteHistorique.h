// EcnAffNoteHistorique: the grade history page (`TFicheAffichageNoteHistorique`). Over several
// school years it shows the averages archived in the history of previous years next to the
// current year's: one entity (subject family, level or class) per pair of list rows, one column
// per year, a general row under the list and a bar chart per entity on the right. The rows come
// from the history computation (`CalculerHistorique`, run inside the wait window), for the
// selection of the side list of the mode: one student (0), a class or level (1), a teacher (2), a
// subject family (3) or a former student (4). A teacher session offers only the student mode.
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "domain/grades/KorSuiviHistorique.h"
#include "domain/reference/KorPeriode.h"
#include "toolkit/ui/Combos.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/controls/LumPanel.h"
#include "ui/controls/LumSpeedButton.h"
#include "ui/lists/LumStringList.h"

namespace korvale {

// The settings button's picture (resource "AFFPARAM"), shared by the screens that open settings.
TBitmap GlypheParametres();

class TFicheAffichageNoteHistorique : public TForm {
 public:
  explicit TFicheAffichageNoteHistorique(TComponent* AOwner);
  ~TFicheAffichageNoteHistorique() override;

  void ComboRessourcesChange(TComponent* Sender);
  void BtnParamClick(TComponent* Sender);
  void ListeHistoriqueMouseMove(TComponent* Sender, TShiftState Shift, int32_t X, int32_t Y);
  void ListeHistoriqueGeneraleMouseMove(TComponent* Sender, TShiftState Shift, int32_t X, int32_t Y);

  TLumPanel* PanelAffichageNoteHistorique;
  TLabel* LabelPanelAffichageNoteHistorique;
  TLumPanel* PanelTitre;
  TLumSpeedButton* BtnParam;
  TLumPanel* PanelTitreNoteHistorique;
  TComboBox* ComboRessources;
  TLumPanel* PanelNoteHistorique;
  TPanel* PanelNotes;
  TLumStringList* ListeHistorique;
  TLumStringList* ListeHistoriqueGenerale;
  TPanel* PanelGraphes;
  TLumStringList* ListeGrapheHistorique;
  TLumStringList* ListeGrapheHistoriqueGenerale;

  bool OuvertDansOnglet = false, OuvertDansOngletConseil = false;
  // In a display tab: whether the tab's side list offers a selection (see `ContexteOngletHistorique`).
  bool SelectionPresente = false;
  bool TraitementEnCours = false;
  // The application's period selection as it was when the page was made; given back when the
  // page is hidden (the page forces the whole school year meanwhile).
  std::optional<TSelectionPeriodeSauvee> PeriodeSauvee;
  // The selection the last computation was made for, and whether one is missing.
  TSelectionHistorique Selection;
  bool SelectionManquante = true;
  int32_t NombreSelectionnes = 0;

  bool DansOnglet() const { return OuvertDansOnglet || OuvertDansOngletConseil; }
  int32_t LignesFixes() const;
  // The row of the computation shown by list row `ligne` (null when none).
  const TLigneHistorique* LigneDeListe(int32_t ligne) const;
  void Actualiser(bool RafraichirListe);
  // In a display tab: reads the tab's side list into `SelectionPresente` and the mode.
  void PreparerContexteOnglet();
  // The lists' font and column widths for the width class, then the places the form builder
  // gives from them.
  void Disposer();

 private:
  void DeclarerColonnes();
  void EcrireTitre();
  void DessinerCellule(int32_t col, int32_t row, TRect r, bool titre);
  void DessinerGraphe(TLumStringList* liste, int32_t row, TRect r, bool general);
};

extern TFicheAffichageNoteHistorique* FicheAffichageNoteHistorique;

void AfficherHistoriqueNotes(TWinControl* Hote);
void MasquerHistoriqueNotes();
bool HistoriqueNotesAffiche();
void ActualiserHistoriqueNotes(bool RafraichirListe);
// What chooses the selection of each mode (the side lists'); tests set it.
struct TSourceSelectionHistorique {
  std::function<std::vector<uint32_t>()> Eleves, AnciensEleves, Professeurs, MetaMatieres;
  // The selected class (or level, `niveau` set); false when none.
  std::function<bool(uint32_t& numero, bool& niveau)> ClasseOuNiveau;
};
TSourceSelectionHistorique& SourceSelectionHistorique();
void EnregistrerFicheAffichageNoteHistorique();
void TerminerHistoriqueNotes();

}  // namespace korvale
