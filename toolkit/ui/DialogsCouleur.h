// DialogsCouleur: the colour dialog drawn by the toolkit.
//
// TColorDialog::Execute shows a modal form named "ColorDialog": the 48 basic colours
// ("CouleursDeBase"), the 16 custom colours ("CouleursPerso"), the chosen colour's
// preview ("Apercu"), its red, green and blue parts (numeric edits "Rouge", "Vert",
// "Bleu", 0 to 255), the button "AjouterPerso" (the chosen colour goes into the
// selected custom cell, else the next one in turn), "OK" and "Cancel". On OK,
// Execute returns true with Color (an RGB value, system colours resolved) and
// CustomColors ("ColorA=BBGGRR" ... "ColorP=...", hexadecimal TColor values, as
// the screens store them); Cancel changes neither. Malformed CustomColors lines are
// skipped. The headless session's scripts answer it by these names.
// TGrilleCouleurs is the grid of colour cells both lists use.
// Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "toolkit/ui/Dialogs.h"

namespace korvale {

class TGrilleCouleurs : public TCustomControl {
 public:
  explicit TGrilleCouleurs(TComponent* AOwner);
  std::vector<TColor> Couleurs;
  int32_t Colonnes = 8;
  int32_t ItemIndex() const { return index_; }
  void SetItemIndex(int32_t i);
  TRect CellRect(int32_t i) const;   // client coordinates
  int32_t CellAt(TPoint p) const;    // -1 outside the cells

 protected:
  void Paint() override;
  void MouseDown(TMouseButton b, TShiftState s, int32_t x, int32_t y) override;
  void KeyDown(uint16_t& key, TShiftState s) override;

 private:
  int32_t index_ = -1;
};

enum TColorDialogOption : uint8_t { cdFullOpen = 1, cdPreventFullOpen = 2, cdShowHelp = 4, cdSolidColor = 8,
                                    cdAnyColor = 16 };
using TColorDialogOptions = uint8_t;

// The 48 basic colours of the dialog, row after row.
const std::vector<TColor>& CouleursDeBase();

class TColorDialog : public TCommonDialog {
 public:
  explicit TColorDialog(TComponent* AOwner) : TCommonDialog(AOwner) {}
  bool Execute() override;
  TColor Color = clBlack;
  std::vector<std::string> CustomColors;
  TColorDialogOptions Options = 0;
  std::string Title;
};

}  // namespace korvale
