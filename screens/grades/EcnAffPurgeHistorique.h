// EcnAffPurgeHistorique: the archived averages purge page (`TFicheAffPurgeHistorique`). It takes
// the whole main area: one row per named class with averages archived in the history of previous
// years, in the class table's name order, one column per archived school year. A click marks (or
// unmarks) a class-and-year cell that holds averages; "Supprimer la sélection" asks Yes/No and,
// on Yes, purges those classes' records of those years from the history, then rebuilds the list.
// Main thread only.
#pragma once

#include <cstdint>
#include <set>
#include <utility>

#include "screens/grades/KorHistoriqueNotes.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/controls/LumPanel.h"
#include "ui/lists/LumStringList.h"

namespace korvale {

class TFicheAffPurgeHistorique : public TForm {
 public:
  explicit TFicheAffPurgeHistorique(TComponent* AOwner);
  ~TFicheAffPurgeHistorique() override;

  void ListePurgeHistoriqueMouseDown(TComponent* Sender, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
  void BtnPurgerClick(TComponent* Sender);

  TLumPanel* PanelAffPurgeHistorique;
  TPanel* PanelEnTete;
  TPanel* PanelListePurgeHistorique;
  TLumStringList* ListePurgeHistorique;
  TPanel* PanelBoutons;
  TButton* BtnPurger;

  TListePurge Liste;
  // The marked cells: (class position in name order, year).
  std::set<std::pair<uint32_t, int32_t>> CellulesMarquees;

  // Rebuilds the list and the columns, then lays the page out.
  void Remplir();
  // The list's font, column widths and row height for the window's width class, then the places.
  void Disposer();
  // The class row of a list row (from 1), null when none.
  const TClassePurge* ClasseDeLigne(int32_t ligne) const;

 private:
  void DessinerAnnee(int32_t col, int32_t row, TRect& r);
};

extern TFicheAffPurgeHistorique* FicheAffPurgeHistorique;

void AfficherPurgeHistorique(TWinControl* Hote);
void MasquerPurgeHistorique();
bool PurgeHistoriqueAffichee();
void ActualiserPurgeHistorique();
void EnregistrerFicheAffPurgeHistorique();
void TerminerPurgeHistorique();

}  // namespace korvale
