// SrvSelec: the server's selection window ("Sélectionner"), a stay-on-top list of one choice per
// line with Cancel / Valider, closing when the user picks a line. The application creates one
// instance at start-up through the memorised forms (`CreerFicheSelectionServeur`) and frees it at
// the end of the run; a caller fills its list, sets its optional procedures, runs
// `CalculTailleFenetre` and shows it.
// - `Parseur` interprets a text typed in the list (-1 without it); `Validation` decides whether
//   Valider closes the window, unless `SansValidation` is set.
// - `CtrlEnfonceSelection` records that the window lost the focus while Ctrl was down.
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/lists/LumStringList.h"

namespace korvale {

class TSrvFicheSelection : public TForm {
 public:
  explicit TSrvFicheSelection(TComponent* AOwner);

  void FormShow(TComponent* Sender);
  void FormHide(TComponent* Sender);
  void FormResize(TComponent* Sender);
  void FormDeactivate(TComponent* Sender);
  void BoutonAnnulerClick(TComponent* Sender);
  void BoutonValiderClick(TComponent* Sender);
  void SrvListeSelectionClick(TComponent* Sender);
  void SrvListeSelectionKeyPress(TComponent* Sender, char32_t& Key);
  void SrvListeSelectionSurModification(TLumCustomAbstractList* Sender);
  bool SrvListeSelectionSurRequeteModification(TLumCustomAbstractList* Sender, TListCoord Cellule);
  int32_t SrvListeSelectionSurParseur(TLumCustomAbstractList* Sender, const std::string& Texte);
  // The window's height from its rows and the screen, then the layout of FormResize.
  void CalculTailleFenetre();

  std::function<int32_t(const std::string& texte)> Parseur;
  std::function<bool()> Validation;
  uint8_t SansValidation = 0;

  TLumStringList* SrvListeSelection;
  TPanel* PanelBoutons;
  TButton* BoutonAnnuler;
  TButton* BoutonValider;
};

extern bool CtrlEnfonceSelection;
extern TSrvFicheSelection* SrvFicheSelection;
// The application-wide instance (a memorised form, the end of the run frees it first).
void CreerFicheSelectionServeur();
void EnregistrerFicheSelectionServeur();

}  // namespace korvale
