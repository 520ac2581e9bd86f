// EcnParametreOrientation: the orientation page of the general parameters
// (`TFicheParametreOrientation`): a page control of three tabs, each docking the panel of another
// editor: the orientations by level (EcnFamilleDOrientation.h), the specialities and options
// (through the screens' hooks `AfficherSpecialitesOrientation` / `MasquerSpecialitesOrientation`),
// the receiving establishments (EcnEtablissementAccueil.h).
// - Only the visible tab's editor exists: a tab change hands the others' panels back and queues
//   their forms for release before making the new tab's editor.
// - The tab last shown (`OngletOrientation`: 0 orientations by level, 1 specialities, 2
//   establishments) is kept for the run; tabs are told apart by their sheet.
// - A tab change is refused while an in-place entry runs in a list (it is validated instead) or
//   while the selection window shows.
// Main thread only.
#pragma once

#include <cstdint>

#include "toolkit/ui/ComCtrls.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Forms.h"

namespace korvale {

extern int32_t OngletOrientation;

class TFicheParametreOrientation : public TForm {
 public:
  explicit TFicheParametreOrientation(TComponent* AOwner);

  // Makes tab 0, 1 or 2 active and docks its editor, made anew; another value changes nothing.
  void ChoisirOngletOrientation(int32_t onglet);
  void FormActivate(TComponent* Sender);
  void PageOrientationChanging(TComponent* Sender, bool& AllowChange);
  void PageOrientationChange(TComponent* Sender);
  // Hands every hosted editor's panel back to its form and queues that form for release.
  void LibererEditeurs();

  TPanel* PanelOrientations;
  TPageControl* PageOrientation;
  TTabSheet *TabFamilleOrientation, *TabSpecialites, *TabEtablissementAccueil;
};

extern TFicheParametreOrientation* FicheParametreOrientation;
// Shows the page in `panneau` on tab `onglet` (the form made anew).
void AfficherParametresOrientation(TWinControl* panneau, int32_t onglet);
void MasquerParametresOrientation();
// Registers the descriptions of the page and its two editors and fills the general parameters'
// hooks (the screens' start-up).
void EnregistrerFicheParametreOrientation();

}  // namespace korvale
