// LumSpeedButton: the library's button, a windowless control with a caption and an optional
// glyph, used as a push button, a toggle or one button of a group.
//
// - States: up, disabled, down (pressed), exclusive (down and held by its group). A press moves
//   up to down; a release inside clicks; a release inside a group button toggles `Down`. A
//   group is the buttons of one parent with the same `GroupIndex`: a button going down tells
//   the others (their parent broadcasts the button-pressed notification), and the one that was
//   down goes up. A down button of a group goes up on a click only with `AllowAllUp`, which
//   the group's buttons take from the last one that notified them. `Down` stays False without
//   a group.
// - Dialog roles: the form's dialog keys reach every control, so Enter clicks the `Default`
//   button and Escape the `Cancel` one (not with Shift, Ctrl or Alt) although a speed button
//   never takes the focus; the caption's accelerator clicks too. A click copies `ModalResult`
//   to the parent form.
// - Glyph and caption are placed independently (each with its own alignment and margins) or as
//   one block (`Layout`, `Spacing`) when their alignments are the same; see TButtonGlyph.
// - Glyph pictures: a strip of 1 to 4 images (up, disabled, down, exclusive). The images built
//   for the buttons live in image lists shared by size (`TGlyphCache`), freed when no glyph
//   uses them any more.
// Texts are UTF-8. Main thread only.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "toolkit/ui/Controls.h"
#include "toolkit/ui/ImgList.h"

namespace korvale {

enum class TLumButtonState { bsUp, bsDisabled, bsDown, bsExclusive };
enum class TLumButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom, blGlyphCenter };
using enum TLumButtonLayout;
enum class TLumButtonAlign { baLeft, baRight, baTop, baBottom, baCenter };
using enum TLumButtonAlign;

// The group notification of the library's buttons: WParam the group, LParam the sender as a
// TControl* (buttons of other kinds may share a group's parent).
constexpr uint32_t CM_BUTTONPRESSED = CM_BASE + 0x80;

// Image list of one size whose slots are reused: a deleted image's slot is taken again first.
class TGlyphList : public TImageList {
 public:
  TGlyphList(int32_t w, int32_t h) : TImageList(nullptr, w, h) {}
  int AllocateIndex();
  int AddMasked(const TBitmap& image, TColor maskColor);   // the slot used
  void Delete(int index);                                   // frees the slot; the image stays
  int UsedCount() const { return count_; }

 private:
  std::vector<bool> used_;
  int count_ = 0;
};

// The process's image lists of glyphs, one per size in use.
class TGlyphCache {
 public:
  ~TGlyphCache();
  TGlyphList* GetList(int32_t w, int32_t h);   // the last list of that size, or a new one
  void ReturnList(TGlyphList* list);           // freed when it holds no image
  bool Empty() const { return lists_.empty(); }
  int ListCount() const { return static_cast<int>(lists_.size()); }

 private:
  std::vector<TGlyphList*> lists_;
};
// The process-wide cache (none while no glyph object exists).
TGlyphCache* GlyphCache();

// What the glyph object needs to place and draw the glyph and the caption.
struct TParametresGlyphe {
  std::string caption;
  TLumButtonLayout layout = blGlyphLeft;
  TLumButtonAlign captionAlign = baCenter, glyphAlign = baCenter;
  TAlignment captionAlignment = taLeftJustify;
  int32_t spacing = 4;
  int32_t captionHorizMargin = -1, captionVertMargin = -1, glyphHorizMargin = -1, glyphVertMargin = -1;
  bool wordWrap = false, rightToLeft = false, withFontDisabled = true, transparent = true, isDefault = false;
  TLumButtonState state = TLumButtonState::bsUp;
  int32_t offset = 0;   // the pressed offset, both ways
};

// Where the glyph's top-left corner and the caption's rectangle fall in the paint rectangle.
struct TDispositionGlyphe {
  TPoint glyphe;
  TRect texte;
  TSize tailleGlyphe;
};

class TButtonGlyph {
 public:
  TButtonGlyph();
  ~TButtonGlyph();
  TButtonGlyph(const TButtonGlyph&) = delete;
  TButtonGlyph& operator=(const TButtonGlyph&) = delete;

  const TBitmap& Glyph() const { return original_; }
  // A copy of the picture; its shape decides the number of images (width a multiple of the
  // height, at most 4 images, else 1).
  void SetGlyph(const TBitmap& b);
  int NumGlyphs() const { return numGlyphs_; }
  void SetNumGlyphs(int n);   // 0 and unchanged values are ignored
  TColor TransparentColor = clOlive;
  std::function<void()> OnChange;

  // Forgets every built image and gives its list back to the cache.
  void Invalidate();
  // The list index of the state's image, built on first need; -1 for an empty picture.
  int CreateButtonGlyph(TLumButtonState state);
  TGlyphList* List() const { return list_; }

  TDispositionGlyphe Disposer(TCanvas& canvas, const TRect& r, const TParametresGlyphe& p) const;
  // Draws the glyph and the caption in r; answers the caption's rectangle.
  TRect Draw(TCanvas& canvas, const TRect& r, const TParametresGlyphe& p);

 private:
  void GlyphChanged();
  TBitmap original_;
  TGlyphList* list_ = nullptr;
  std::array<int, 4> indexes_{-1, -1, -1, -1};
  int numGlyphs_ = 1;
};

class TLumSpeedButton : public TGraphicControl {
 public:
  explicit TLumSpeedButton(TComponent* AOwner);
  ~TLumSpeedButton() override;
  void Dispatch(TMessage& m) override;
  void Click() override;

  TLumButtonState State() const { return state_; }
  bool Down() const { return down_; }
  void SetDown(bool v);
  int GroupIndex() const { return groupIndex_; }
  void SetGroupIndex(int g);
  bool AllowAllUp() const { return allowAllUp_; }
  void SetAllowAllUp(bool v);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool v);
  bool Flat() const { return flat_; }
  void SetFlat(bool v);
  bool Default() const { return default_; }
  void SetDefault(bool v);
  bool Cancel = false;
  TModalResult ModalResult = mrNone;

  const TBitmap& Glyph() const { return glyph_.Glyph(); }
  void SetGlyph(const TBitmap& b);
  int NumGlyphs() const { return glyph_.NumGlyphs(); }
  void SetNumGlyphs(int n);   // above 4 gives 4
  TColor GlyphTransparentColor() const { return glyph_.TransparentColor; }
  void SetGlyphTransparentColor(TColor c);
  TButtonGlyph& GlyphObject() { return glyph_; }

  TLumButtonLayout Layout() const { return parametres_.layout; }
  void SetLayout(TLumButtonLayout l);
  int32_t Spacing() const { return parametres_.spacing; }
  void SetSpacing(int32_t s);
  bool WordWrap() const { return parametres_.wordWrap; }
  void SetWordWrap(bool v);
  TAlignment CaptionAlignment() const { return parametres_.captionAlignment; }
  void SetCaptionAlignment(TAlignment a);
  TLumButtonAlign GlyphAlign() const { return parametres_.glyphAlign; }
  void SetGlyphAlign(TLumButtonAlign a);
  TLumButtonAlign CaptionAlign() const { return parametres_.captionAlign; }
  void SetCaptionAlign(TLumButtonAlign a);
  bool WithFontDisabled() const { return parametres_.withFontDisabled; }
  void SetWithFontDisabled(bool v);
  // Margins: -1 or more (smaller values are ignored).
  int32_t CaptionHorizMargin() const { return parametres_.captionHorizMargin; }
  int32_t CaptionVertMargin() const { return parametres_.captionVertMargin; }
  int32_t GlyphHorizMargin() const { return parametres_.glyphHorizMargin; }
  int32_t GlyphVertMargin() const { return parametres_.glyphVertMargin; }
  void SetCaptionHorizMargin(int32_t v);
  void SetCaptionVertMargin(int32_t v);
  void SetGlyphHorizMargin(int32_t v);
  void SetGlyphVertMargin(int32_t v);

  TColor BevelInnerLightColor = clBtnHighlight, BevelInnerShadowColor = clBtnShadow;
  TColor BevelOuterLightColor = clBtnHighlight, BevelOuterShadowColor = clBtnShadow;
  int32_t BevelInnerWidth = 0, BevelOuterWidth = 1;
  TBorderStyle BorderStyle = bsSingle;
  // Background of each state (index: up, disabled, down, exclusive) when not transparent.
  TColor ColorBtn(TLumButtonState s) const { return couleurs_[static_cast<int>(s)]; }
  void SetColorBtn(TLumButtonState s, TColor c);

 protected:
  void Paint() override;
  void MouseDown(TMouseButton b, TShiftState s, int32_t x, int32_t y) override;
  void MouseMove(TShiftState s, int32_t x, int32_t y) override;
  void MouseUp(TMouseButton b, TShiftState s, int32_t x, int32_t y) override;
  void DblClick() override;

 private:
  template <class T>
  void Changer(T& champ, const T& v);
  void SetMargin(int32_t& champ, int32_t v);
  void NotifierGroupe();
  void SuivreSouris();
  void ChangerEtat(TLumButtonState s);
  TButtonGlyph glyph_;
  TParametresGlyphe parametres_;
  TLumButtonState state_ = TLumButtonState::bsUp;
  bool down_ = false, dragging_ = false, allowAllUp_ = false, transparent_ = true, flat_ = false;
  bool mouseInside_ = false, default_ = false;
  int groupIndex_ = 0;
  std::array<TColor, 4> couleurs_{clBtnFace, clBtnFace, clBtnFace, clBtnFace};
};

}  // namespace korvale
