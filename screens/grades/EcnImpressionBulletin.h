#pragma once
// The report-card printing page: its bold title says what the selection will print (ask for a
// class, ask for students, one student's report card, or how many), above the area where the
// active page's docked list (students or services) shows. Showing the page makes the printing
// area active; hiding it makes it inactive.
#include <cstdint>
#include <functional>
#include <vector>

#include "toolkit/ui/Forms.h"
#include "ui/controls/LumPanel.h"

namespace korvale {

class TFicheImpressionBulletin : public TForm {
 public:
  explicit TFicheImpressionBulletin(TComponent* AOwner);
  ~TFicheImpressionBulletin() override;

  void FormShow(TComponent* Sender);
  // The title from the current selection.
  void ActualiserTitre();

  TLumPanel* PanelImpressionBulletin;
  TLumPanel* PanelTitreImpressionBulletin;
  TLumPanel* PanelPageImpression;

  // Whether classes are selected in the side list, and the students selected for printing
  // (record numbers); the side lists' by default.
  std::function<bool()> ClassesSelectionnees;
  std::function<std::vector<uint32_t>()> ElevesSelectionnes;

 protected:
  void DoHide() override;
};

extern TFicheImpressionBulletin* FicheImpressionBulletin;

// The printing page's title from the selection, while the page shows (the docked student
// selection list calls it when its selection changes).
void ActualiserImpressionBulletinSurSelection();

void EnregistrerFicheImpressionBulletin();

}  // namespace korvale
