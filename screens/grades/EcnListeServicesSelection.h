#pragma once
// The docked list of teaching services of the report-card printing tab: the services of the
// current side-list selection (the services model's default context); the rows the user selects
// become the model's selection, which the grade-entry and appreciation screens read.
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "screens/grades/KorAffListeServicesSelection.h"
#include "toolkit/ui/Forms.h"
#include "ui/controls/LumPanel.h"
#include "ui/lists/GestionAffichageListe.h"
#include "ui/lists/LumSortedStringList.h"

namespace korvale {

// The rows of the services model's current context, in its display order.
class TGestionAffichageServicesSelection : public TGestionAffichageEnMemoire {
 public:
  TGestionAffichageServicesSelection();
  void CompterLignes() override;
  void Trier() override;
  void DonnerTexteCelluleAPosition(const std::string& nom, uint32_t position, std::string& texte) override;
};

class TFicheListeServicesSelection : public TForm {
 public:
  explicit TFicheListeServicesSelection(TComponent* AOwner);
  ~TFicheListeServicesSelection() override;

  // Shown: refilled from the side list; hidden, refreshes do nothing.
  void FormShow(TComponent* Sender);
  void ListeServicesSelectionSelection(TComponent* Sender);
  // Over a service inactive in the selected period the cursor says it takes no entry.
  void ListeServicesSelectionMouseMove(TComponent* Sender, TShiftState Shift, int32_t X, int32_t Y);
  // The list's font and row height by the window's size classes.
  void PanelListeServicesSelectionPreResize(TComponent* Sender);
  // Refill from the side list (with `recharger`), then the selection taken.
  void ActualiserListeServicesSelection(bool recharger);
  void PrendreSelectionServices();

  TLumPanel* PanelServicesSelection;
  TLumPanel* PanelListeServicesSelection;
  TLumPanel* PanelTitreServicesSelection;
  TLumPanel* TitreListeServicesSelection;
  TLumPanel* PanelPeriode;
  TLumPanel* TitreSelectionListeServicesSelection;
  TLumSortedStringList* ListeServicesSelection;

  bool ListeServicesAffichee = false;
  // The side-list kind and its selected elements (the side lists' by default).
  std::function<uint8_t()> GenreSelection;
  std::function<std::vector<uint32_t>()> ElementsSelection;
  // Whether the session has a teacher record (only then inactive services are listed).
  std::function<bool()> AvecFicheProfesseur;
  // The notation modes offered to the period selector (empty: every mode).
  std::function<void(const std::set<int32_t>& modes)> DefinirModesNotation;

 protected:
  void DoHide() override;

 private:
  TGestionAffichageServicesSelection gestion_;
  bool construite_ = false;  // the controls are known (and not going)
};

extern TFicheListeServicesSelection* FicheListeServicesSelection;

void EnregistrerFicheListeServicesSelection();

}  // namespace korvale
