// ListeTextes: a plain list of text lines with one selected line, the list of the
// toolkit's own dialogs (files and folders, file types, spelling suggestions).
//
// - Items are UTF-8 lines; ItemIndex is the selected line (-1: none). A click or the
//   keys (Up, Down, Home, End, Page Up, Page Down) select; a user's change of the
//   selection fires OnClick; a double click or Enter fires OnDblClick (Enter is
//   taken only while OnDblClick is set, so a dialog's default button keeps it).
// - With MultiSelect, Ctrl+click adds or removes a line and Shift+click selects the
//   lines from the last one clicked; a plain click or a key selects one line only.
//   ItemIndex is then the line last clicked.
// - The list scrolls with its standard vertical scroll bar and the wheel; the
//   selected line is kept in view. OnDrawItem, when set, paints a line (the canvas
//   has the line's colours and font set, and is clipped to it); otherwise the text
//   is drawn.
// - A descendant may show rows it keeps elsewhere, each of its own height
//   (NombreLignes, HauteurLigne, DessinerLigne): the combo box's dropped list does.
//   With SuiviSouris the pointer moving over a line selects it, as a code's change;
//   a press outside the client area (on the scroll bar, when the press comes from a
//   drop-down window holding the capture) scrolls.
// Main thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "toolkit/ui/Controls.h"

namespace korvale {

class TListeTextes : public TCustomControl {
 public:
  using TDrawItemEvent = std::function<void(TComponent* Sender, TCanvas& Canvas, int32_t Index,
                                            TRect Rect, bool Selected)>;
  explicit TListeTextes(TComponent* AOwner);
  void Dispatch(TMessage& m) override;

  const std::vector<std::string>& Items() const { return items_; }
  void SetItems(std::vector<std::string> items);   // selection and scroll reset
  int32_t Count() const { return NombreLignes(); }
  int32_t ItemIndex() const { return index_; }
  void SetItemIndex(int32_t i);                    // code's change: no OnClick
  bool MultiSelect = false;
  bool Selected(int32_t i) const;
  void SetSelected(int32_t i, bool v);             // code's change: no OnClick
  int32_t SelCount() const;
  int32_t TopIndex() const { return haut_; }
  void SetTopIndex(int32_t i);                     // kept where the last lines fill the list
  void MakeVisible(int32_t i);                     // scrolls the least that shows line i
  int32_t ItemHeight();                            // the text's line height + 2
  int32_t ItemAtPos(TPoint p);                     // -1 below the last line
  TRect ItemRect(int32_t i);
  TDrawItemEvent OnDrawItem;
  bool SuiviSouris = false;
  int32_t LignesVisibles();                        // the lines from TopIndex that show (at least 1)

 protected:
  virtual int32_t NombreLignes() const { return static_cast<int32_t>(items_.size()); }
  virtual int32_t HauteurLigne(int32_t i);         // ItemHeight() unless a descendant says
  // Paints line i in r (clipped to it); the default fills the selection's colours and
  // calls OnDrawItem or draws the text.
  virtual void DessinerLigne(TCanvas& c, int32_t i, TRect r, bool choisi);
  void Paint() override;
  void MouseMove(TShiftState s, int32_t x, int32_t y) override;
  void MouseDown(TMouseButton b, TShiftState s, int32_t x, int32_t y) override;
  void KeyDown(uint16_t& key, TShiftState s) override;
  bool DoMouseWheel(TShiftState s, int32_t delta, TPoint mousePos) override;
  void Resize() override;

 private:
  void Choisir(int32_t i, bool parUtilisateur);
  void MettreAJourBarre();
  int32_t HautMaximal();
  std::vector<std::string> items_;
  std::vector<bool> choisis_;   // MultiSelect: the selected lines
  int32_t index_ = -1, haut_ = 0, ancre_ = 0;
};

}  // namespace korvale
