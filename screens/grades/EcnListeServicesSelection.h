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

  void ListeServicesSelectionSelection(TComponent* Sender);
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

 private:
  TGestionAffichageServicesSelection gestion_;
};

extern TFicheListeServicesSelection* FicheListeServicesSelection;

void EnregistrerFicheListeServicesSelection();

}  // namespace korvale
