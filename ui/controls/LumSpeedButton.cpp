/*
 * Draws and runs a push button that has no window of its own, with a glyph, a caption and an
 * optional exclusive group. The glyph object cuts the source bitmap into one image per state when
 * first needed and stores them in lists shared, by image size, with the other buttons. Mouse,
 * keyboard and group messages change the state and request a repaint; Paint then copies the state
 * into the parameters, from which the glyph object computes the layout and draws. Buttons of a
 * group know each other just through a message broadcast by their parent, so the pressed flag must
 * be set before it is sent.
 */
#include "ui/controls/LumSpeedButton.h"

#include <algorithm>

#include "toolkit/ui/Forms.h"
#include "toolkit/ui/StdCtrls.h"

namespace korvale {

// ---------------------------------------------------------------- TGlyphList
int TGlyphList::AllocateIndex() {
  // Takes the first free slot, or appends one: {true, false, true} gives 1, {true, true} gives 2.
  // A new slot first receives a blank image, because AddMasked replaces an image that must already
  // be in the list.
  auto libre = std::find(used_.begin(), used_.end(), false);
  int i = static_cast<int>(libre - used_.begin());
  if (libre == used_.end()) {
    TBitmap vide(Width(), Height());
    while (Count() <= i) TImageList::Add(vide);
    used_.push_back(false);
  }
  used_[i] = true;
  return i;
}

int TGlyphList::AddMasked(const TBitmap& image, TColor maskColor) {
  int i = AllocateIndex();
  TBitmap masque = image;
  masque.MakeTransparent(maskColor == clDefault ? image.EffectiveTransparentColor() : maskColor);
  Replace(i, masque);
  ++count_;
  return i;
}

// The image stays in the list and its slot is just marked free, so the indexes held by other
// buttons do not shift. An index out of range or already free is ignored, which keeps count_ from
// being lowered twice for one image.
void TGlyphList::Delete(int index) {
  if (index < 0 || index >= static_cast<int>(used_.size()) || !used_[index]) return;
  used_[index] = false;
  --count_;
}

// ---------------------------------------------------------------- TGlyphCache
namespace glyphes_bouton {
TGlyphCache* Cache = nullptr;
int Utilisateurs = 0;   // glyph objects alive
}  // namespace glyphes_bouton

TGlyphCache* GlyphCache() { return glyphes_bouton::Cache; }

TGlyphCache::~TGlyphCache() {
  for (TGlyphList* l : lists_) delete l;
}

TGlyphList* TGlyphCache::GetList(int32_t w, int32_t h) {
  for (auto it = lists_.rbegin(); it != lists_.rend(); ++it)
    if ((*it)->Width() == w && (*it)->Height() == h) return *it;
  lists_.push_back(new TGlyphList(w, h));
  return lists_.back();
}

// Frees the list once no image in it is in use. The caller's pointer may be dangling afterwards,
// which is why TButtonGlyph::Invalidate clears its own right after the call.
void TGlyphCache::ReturnList(TGlyphList* list) {
  if (!list || list->UsedCount() != 0) return;
  auto it = std::find(lists_.begin(), lists_.end(), list);
  if (it == lists_.end()) return;
  lists_.erase(it);
  delete list;
}

// ---------------------------------------------------------------- TButtonGlyph
TButtonGlyph::TButtonGlyph() {
  if (!glyphes_bouton::Cache) glyphes_bouton::Cache = new TGlyphCache;
  ++glyphes_bouton::Utilisateurs;
}

TButtonGlyph::~TButtonGlyph() {
  Invalidate();
  --glyphes_bouton::Utilisateurs;
  if (glyphes_bouton::Cache && glyphes_bouton::Cache->Empty()) {
    delete glyphes_bouton::Cache;
    glyphes_bouton::Cache = nullptr;
  }
}

// Gives back the images first and the list second, since the cache keeps a list that still has
// images in use. An index of -1 means that the image is not made yet; CreateButtonGlyph makes it
// again on demand.
void TButtonGlyph::Invalidate() {
  for (int& i : indexes_) {
    if (i != -1 && list_) list_->Delete(i);
    i = -1;
  }
  if (list_ && glyphes_bouton::Cache) glyphes_bouton::Cache->ReturnList(list_);
  list_ = nullptr;
}

void TButtonGlyph::GlyphChanged() {
  Invalidate();
  if (OnChange) OnChange();
}

void TButtonGlyph::SetGlyph(const TBitmap& b) {
  Invalidate();
  original_ = b;
  // The number of images is deduced from square images side by side: 64 x 16 gives 4, while 80 x
  // 16 would give 5, more than there are states, and counts as one wide image. When the width is
  // not a multiple of the height, the previous number is kept.
  if (b.Height() > 0 && b.Width() % b.Height() == 0) {
    int n = b.Width() / b.Height();
    numGlyphs_ = n > 4 ? 1 : std::max(1, n);
  }
  GlyphChanged();
}

void TButtonGlyph::SetNumGlyphs(int n) {
  if (n == numGlyphs_ || n <= 0) return;
  Invalidate();
  numGlyphs_ = n;
  GlyphChanged();
}

namespace glyphes_bouton {

// The pixels of the image for which `garder` holds are drawn in `couleur`, shifted by (d, d).
void PeindreMasque(TBitmap& cible, const TBitmap& source, const std::function<bool(TColor)>& garder, TColor couleur,
                   int32_t d) {
  for (int32_t y = 0; y < source.Height(); ++y)
    for (int32_t x = 0; x < source.Width(); ++x)
      if (garder(source.Pixel(x, y))) cible.SetPixel(x + d, y + d, static_cast<TColor>(ColorToRGB(couleur)));
}

// Dark means an average component below 192: a grey of 128 adds up to 384, under 576, and is dark;
// a grey of 192 reaches 576 exactly and is not.
bool EstSombre(TColor c, TColor transparente) {
  if (c == transparente) return false;
  return GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 192;
}

}  // namespace glyphes_bouton

// Returns the list index of the image for a state, making it on the first request, or -1 when
// there is no usable bitmap. With fewer than three images the pressed state is turned into the
// raised one before the slot is chosen, so both share one stored image. A state without an image
// of its own uses the first.
int TButtonGlyph::CreateButtonGlyph(TLumButtonState state) {
  if (state == TLumButtonState::bsDown && numGlyphs_ < 3) state = TLumButtonState::bsUp;
  int& index = indexes_[static_cast<int>(state)];
  if (index != -1) return index;
  if (original_.Width() == 0 || original_.Height() == 0) return -1;
  const int32_t w = original_.Width() / numGlyphs_, h = original_.Height();
  if (w <= 0) return -1;
  if (!list_) list_ = glyphes_bouton::Cache->GetList(w, h);
  int i = static_cast<int>(state);
  if (i >= numGlyphs_) i = 0;
  TBitmap image(w, h);
  image.Canvas().CopyRect(Rect(0, 0, w, h), original_.Canvas(), Rect(i * w, 0, (i + 1) * w, h));
  const TColor transparente = static_cast<TColor>(ColorToRGB(TransparentColor));
  const TColor face = static_cast<TColor>(ColorToRGB(clBtnFace));
  if (state != TLumButtonState::bsDisabled) {
    index = list_->AddMasked(image, transparente);
  } else if (numGlyphs_ == 1) {
    // Embossed: the dark pixels in the highlight colour one pixel down-right, then in the
    // shadow colour in place, on the face colour that the mask then takes out.
    TBitmap relief(w, h);
    relief.Canvas().Brush.Color = face;
    relief.Canvas().FillRect(Rect(0, 0, w, h));
    auto sombre = [&](TColor c) { return glyphes_bouton::EstSombre(c, transparente); };
    // The order matters where the two passes overlap. A lone dark pixel at (4, 4) leaves highlight
    // at (5, 5) and shadow at (4, 4); if (5, 5) is dark too, the second pass covers the highlight
    // there.
    glyphes_bouton::PeindreMasque(relief, image, sombre, clBtnHighlight, 1);
    glyphes_bouton::PeindreMasque(relief, image, sombre, clBtnShadow, 0);
    relief.TransparentColor = face;
    index = list_->AddMasked(relief, clDefault);
  } else {
    // The second image, recoloured: white to highlight, grey to shadow, the transparent
    // colour to the face colour.
    const TColor gris = static_cast<TColor>(RGB(128, 128, 128));
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x) {
        TColor c = image.Pixel(x, y);
        if (c == clWhite) image.SetPixel(x, y, static_cast<TColor>(ColorToRGB(clBtnHighlight)));
        else if (c == gris) image.SetPixel(x, y, static_cast<TColor>(ColorToRGB(clBtnShadow)));
        else if (c == transparente) image.SetPixel(x, y, face);
      }
    index = list_->AddMasked(image, clDefault);
  }
  return index;
}

// Works in coordinates relative to the corner of r, and adds that corner and the pressed offset at
// the very end. Two cases are kept apart throughout: with equal alignments, glyph and caption form
// one block arranged by the layout and moved as a whole; with different ones, each goes to its own
// edge and the layout no longer counts. Right-to-left reading swaps the left and right layouts but
// leaves the alignments alone.
TDispositionGlyphe TButtonGlyph::Disposer(TCanvas& canvas, const TRect& r, const TParametresGlyphe& p) const {
  const int32_t W = r.Width(), H = r.Height();
  const int32_t gw = (original_.Height() > 0 && numGlyphs_ > 0) ? original_.Width() / numGlyphs_ : 0;
  const int32_t gh = gw > 0 ? original_.Height() : 0;
  const int32_t cmH = p.captionHorizMargin, cmV = p.captionVertMargin;
  const int32_t gmH = p.glyphHorizMargin, gmV = p.glyphVertMargin;
  TLumButtonLayout L = p.layout;
  if (p.rightToLeft) {
    if (L == blGlyphLeft) L = blGlyphRight;
    else if (L == blGlyphRight) L = blGlyphLeft;
  }
  const bool horizontal = L == blGlyphLeft || L == blGlyphRight;
  const bool vertical = L == blGlyphTop || L == blGlyphBottom;
  const TLumButtonAlign CA = p.captionAlign, GA = p.glyphAlign;

  // Caption measure.
  TRect zone, mesure;
  uint32_t flags = DT_CALCRECT | (p.wordWrap ? uint32_t(DT_WORDBREAK) : 0u);
  if (p.captionAlignment == taCenter) flags |= DT_CENTER;
  else if (p.captionAlignment == taRightJustify) flags |= DT_RIGHT;
  int32_t aw = 0, ah = 0;
  if (!p.caption.empty()) {
    zone = Rect(cmH, cmV, W - cmH, H - cmV);
    aw = zone.Width();
    ah = zone.Height();
    mesure = Rect(0, 0, aw, 0);
    canvas.DrawText(p.caption, mesure, flags);
    if (gw > 0) {
      const int32_t hsp = p.spacing == -1 ? cmH : p.spacing, vsp = p.spacing == -1 ? cmV : p.spacing;
      // The room left for the caption. In a block it loses the glyph, the gap and both margins:
      // 100 wide, with margins and gap of 4 and a glyph of 16, leaves 72. Otherwise the glyph
      // takes a strip along its own edge, and the text is measured again if it no longer fits, as
      // wrapping in a narrower zone changes its height.
      if (CA == GA) {
        if (horizontal) aw = W - cmH - gmH - hsp - gw;
        else if (vertical) ah = H - cmV - gmV - vsp - gh;
      } else {
        switch (GA) {
          case baLeft: zone.Left = hsp + gmH + gw; break;
          case baRight: zone.Right = W - gmH - hsp - gw; break;
          case baTop: zone.Top = vsp + gmV + gh; break;
          case baBottom: zone.Bottom = H - gmV - vsp - gh; break;
          case baCenter: break;
        }
        aw = zone.Width();
        ah = zone.Height();
        if (aw < mesure.Width() || ah < mesure.Height()) {
          mesure = Rect(0, 0, aw, 0);
          canvas.DrawText(p.caption, mesure, flags);
        }
      }
    }
    mesure.Right = mesure.Left + std::min(mesure.Width(), std::max(0, aw));
    mesure.Bottom = mesure.Top + std::min(mesure.Height(), std::max(0, ah));
  }
  const int32_t tw = mesure.Width(), th = mesure.Height();

  int32_t gx = 0, gy = 0, tx = 0, ty = 0;
  if (CA == GA) {
    if (horizontal || L == blGlyphCenter) {
      gy = (H - gh + 1) / 2;
      ty = (H - th + 1) / 2;
    }
    if (vertical || L == blGlyphCenter) {
      gx = (W - gw + 1) / 2;
      tx = (W - tw + 1) / 2;
    }
    int32_t sp = p.spacing;
    // With one of the two missing there is no gap, so that the other is centred by itself.
    if (tw == 0 || gw == 0) sp = 0;
    int32_t totalW, totalH, m;
    if (sp == -1) {
      totalW = gw + tw;
      totalH = gh + th;
      m = horizontal ? (W - totalW) / 3 : (H - totalH) / 3;
      sp = cmH;
    } else {
      totalW = sp + gw + tw;
      totalH = sp + gh + th;
      // Centres the block before any alignment. With a width of 100, a glyph of 16, a gap of 4 and
      // a caption of 40, the total is 60 and m is 41 / 2 = 20: in a left layout the glyph goes to
      // 20 and the caption to 40.
      m = horizontal ? (W - totalW + 1) / 2 : (H - totalH + 1) / 2;
    }
    switch (L) {
      case blGlyphLeft:
        gx = m;
        tx = m + gw + sp;
        totalH = std::max(gh, th);
        break;
      case blGlyphRight:
        gx = W - m - gw;
        tx = gx - sp - tw;
        totalH = std::max(gh, th);
        break;
      case blGlyphTop:
        gy = m;
        ty = m + gh + sp;
        totalW = std::max(gw, tw);
        break;
      case blGlyphBottom:
        gy = H - m - gh;
        ty = gy - sp - th;
        totalW = std::max(gw, tw);
        break;
      case blGlyphCenter:
        totalW = std::max(gw, tw);
        totalH = std::max(gh, th);
        break;
    }
    int32_t dx = 0, dy = 0;
    // Brings the block inside the margins of the item nearest the far edge.
    auto contenir = [](int32_t g, int32_t gl, int32_t t, int32_t tl, int32_t total, int32_t taille, int32_t gm,
                       int32_t cm) {
      int32_t d = 0;
      if (g < t) {
        if (g + gl > taille - gm) d = taille - gm - total - g;
        if (g < gm) d = gm - g;
      } else {
        // When both tests hold, the second one decides, so the near edge has priority.
        if (t + tl > taille - cm) d = taille - cm - total - t;
        if (t < cm) d = cm - t;
      }
      return d;
    };
    switch (CA) {
      case baLeft:
        // The item nearest the edge brings its own margin, and the other follows by the same
        // shift. With the glyph at 20, the caption at 40 and a glyph margin of 4, dx is -16 and
        // they land at 4 and 24.
        dx = gx < tx ? gmH - gx : gx > tx ? cmH - tx : std::max(gmH, cmH) - tx;
        dy = contenir(gy, gh, ty, th, totalH, H, gmV, cmV);
        break;
      case baRight: {
        int32_t mp = gx + gw < tx + tw ? cmH : gx + gw > tx + tw ? gmH : std::max(gmH, cmH);
        // Here the margin is that of the item reaching furthest right. In the same example, with a
        // caption margin of 4, dx is 100 - 4 - 60 - 20 = 16: the caption starts at 56 and ends at
        // 96.
        dx = W - mp - totalW - std::min(gx, tx);
        break;
      }
      case baTop:
        dx = contenir(gx, gw, tx, tw, totalW, W, gmH, cmH);
        dy = gy < ty ? gmV - gy : gy > ty ? cmV - ty : std::max(gmV, cmV) - ty;
        break;
      case baBottom: {
        int32_t mp = ty + th > gy + gh ? cmV : ty + th < gy + gh ? gmV : std::max(gmV, cmV);
        dy = H - mp - totalH - std::min(gy, ty);
        break;
      }
      case baCenter: break;
    }
    gx += dx;
    tx += dx;
    gy += dy;
    ty += dy;
  } else {
    // Both start centred on the two axes, then each alignment replaces a single coordinate: a
    // caption on the left stays centred in height.
    gx = (W - gw + 1) / 2;
    tx = (W - tw + 1) / 2;
    gy = (H - gh + 1) / 2;
    ty = (H - th + 1) / 2;
    switch (CA) {
      case baLeft: tx = cmH; break;
      case baRight: tx = W - cmH - tw; break;
      case baTop: ty = cmV; break;
      case baBottom: ty = H - cmV - th; break;
      case baCenter: break;
    }
    switch (GA) {
      case baLeft: gx = gmH; break;
      case baRight: gx = W - gmH - gw; break;
      case baTop: gy = gmV; break;
      case baBottom: gy = H - gmV - gh; break;
      case baCenter: break;
    }
  }
  TDispositionGlyphe d;
  d.tailleGlyphe = {gw, gh};
  d.glyphe = {r.Left + gx + p.offset, r.Top + gy + p.offset};
  d.texte = mesure;
  OffsetRect(d.texte, r.Left + tx + p.offset, r.Top + ty + p.offset);
  if (CA != GA && !p.caption.empty()) {
    // The lines are aligned inside the whole text area.
    d.texte.Left = r.Left + zone.Left + p.offset;
    d.texte.Right = r.Left + zone.Right + p.offset;
  }
  return d;
}

// The canvas must already hold the caption's font, because Disposer measures the text with it. The
// focus frame goes round the caption, or round the glyph when there is no caption.
TRect TButtonGlyph::Draw(TCanvas& canvas, const TRect& r, const TParametresGlyphe& p) {
  TDispositionGlyphe d = Disposer(canvas, r, p);
  if (original_.Width() > 0 && original_.Height() > 0) {
    int index = CreateButtonGlyph(p.state);
    if (list_ && index >= 0) list_->Draw(canvas, d.glyphe.X, d.glyphe.Y, index);
    if (p.caption.empty() && p.isDefault)
      canvas.DrawFocusRect(Bounds(d.glyphe.X, d.glyphe.Y, d.tailleGlyphe.cx, d.tailleGlyphe.cy));
  }
  canvas.Brush.Style = bsClear;
  uint32_t flags = DT_VCENTER | (p.wordWrap ? uint32_t(DT_WORDBREAK) : 0u);
  if (p.captionAlignment == taCenter) flags |= DT_CENTER;
  else if (p.captionAlignment == taRightJustify) flags |= DT_RIGHT;
  if (!p.wordWrap) flags |= DT_SINGLELINE;
  TRect t = d.texte;
  if (p.state == TLumButtonState::bsDisabled && p.withFontDisabled) {
    canvas.DrawTextEmbossed(p.caption, t, flags);
  } else {
    canvas.DrawText(p.caption, t, flags);
    if (!p.caption.empty() && p.isDefault) {
      TRect f = d.texte;
      InflateRect(f, -1, 0);
      canvas.DrawFocusRect(f);
    }
  }
  return d.texte;
}

// ---------------------------------------------------------------- TLumSpeedButton
TLumSpeedButton::TLumSpeedButton(TComponent* AOwner) : TGraphicControl(AOwner) {
  width_ = 22;
  height_ = 23;
  ControlStyle = csCaptureMouse | csDoubleClicks;
  parentFont_ = true;
  color_ = clBtnFace;
  // Covers changes made on the glyph object directly. The destructor of the glyph calls Invalidate
  // and not GlyphChanged, so this does not run while the button is being destroyed.
  glyph_.OnChange = [this] { Invalidate(); };
}

TLumSpeedButton::~TLumSpeedButton() = default;

template <class T>
void TLumSpeedButton::Changer(T& champ, const T& v) {
  if (champ == v) return;
  champ = v;
  Invalidate();
}

void TLumSpeedButton::ChangerEtat(TLumButtonState s) {
  if (s == state_) return;
  state_ = s;
  Invalidate();
}

void TLumSpeedButton::SetLayout(TLumButtonLayout l) { Changer(parametres_.layout, l); }
void TLumSpeedButton::SetSpacing(int32_t s) { Changer(parametres_.spacing, s); }
void TLumSpeedButton::SetWordWrap(bool v) { Changer(parametres_.wordWrap, v); }
void TLumSpeedButton::SetCaptionAlignment(TAlignment a) { Changer(parametres_.captionAlignment, a); }
void TLumSpeedButton::SetGlyphAlign(TLumButtonAlign a) { Changer(parametres_.glyphAlign, a); }
void TLumSpeedButton::SetCaptionAlign(TLumButtonAlign a) { Changer(parametres_.captionAlign, a); }
void TLumSpeedButton::SetWithFontDisabled(bool v) { Changer(parametres_.withFontDisabled, v); }
void TLumSpeedButton::SetFlat(bool v) { Changer(flat_, v); }
void TLumSpeedButton::SetColorBtn(TLumButtonState s, TColor c) { Changer(couleurs_[static_cast<int>(s)], c); }

void TLumSpeedButton::SetMargin(int32_t& champ, int32_t v) {
  // -1 is the lowest value accepted; anything below leaves the margin unchanged.
  if (v < -1) return;
  Changer(champ, v);
}
void TLumSpeedButton::SetCaptionHorizMargin(int32_t v) { SetMargin(parametres_.captionHorizMargin, v); }
void TLumSpeedButton::SetCaptionVertMargin(int32_t v) { SetMargin(parametres_.captionVertMargin, v); }
void TLumSpeedButton::SetGlyphHorizMargin(int32_t v) { SetMargin(parametres_.glyphHorizMargin, v); }
void TLumSpeedButton::SetGlyphVertMargin(int32_t v) { SetMargin(parametres_.glyphVertMargin, v); }

void TLumSpeedButton::SetGlyph(const TBitmap& b) {
  glyph_.SetGlyph(b);
  Invalidate();
}

void TLumSpeedButton::SetNumGlyphs(int n) {
  n = std::min(n, 4);
  if (n == glyph_.NumGlyphs()) return;
  glyph_.SetNumGlyphs(n);
  Invalidate();
}

void TLumSpeedButton::SetGlyphTransparentColor(TColor c) {
  if (c == glyph_.TransparentColor) return;
  glyph_.TransparentColor = c;
  TBitmap courant = glyph_.Glyph();
  // SetGlyph deduces the number of images again from the proportions, so a number chosen by hand
  // has to be saved and put back: a 64 x 16 bitmap used as 2 images would otherwise become 4.
  int n = glyph_.NumGlyphs();
  glyph_.SetGlyph(courant);
  glyph_.SetNumGlyphs(n);
}

void TLumSpeedButton::SetTransparent(bool v) {
  if (v == transparent_) return;
  transparent_ = v;
  // An opaque control promises to cover its whole area. Paint skips the background fill when
  // transparent, so the flag has to follow.
  if (v) ControlStyle &= ~uint32_t(csOpaque);
  else ControlStyle |= csOpaque;
  Invalidate();
}

void TLumSpeedButton::SetDefault(bool v) {
  default_ = v;
  if (TCustomForm* f = ParentForm()) {
    TWinControl* actif = f->ActiveControl();
    f->Perform(CM_FOCUSCHANGED, 0, actif ? static_cast<intptr_t>(actif->Ident()) : 0);
  }
  Invalidate();
}

void TLumSpeedButton::SetGroupIndex(int g) {
  if (g == groupIndex_) return;
  groupIndex_ = g;
  NotifierGroupe();
}

void TLumSpeedButton::SetAllowAllUp(bool v) {
  if (v == allowAllUp_) return;
  allowAllUp_ = v;
  NotifierGroupe();
}

void TLumSpeedButton::NotifierGroupe() {
  if (groupIndex_ == 0 || !parent_) return;
  // The pointer is converted to TControl* before it becomes an integer because Dispatch reads it
  // back as that type; the address of a base part may differ from that of the whole object.
  TMessage m{CM_BUTTONPRESSED, groupIndex_, reinterpret_cast<intptr_t>(static_cast<TControl*>(this)), 0};
  parent_->Broadcast(m);
}

void TLumSpeedButton::SetDown(bool v) {
  if (groupIndex_ == 0) v = false;
  // A pressed button of a group that does not allow all up cannot be released from here; it comes
  // up when another member is pressed. Outside a group the request has already been turned into
  // false, so such a button never stays down.
  if (v == down_ || (down_ && !allowAllUp_)) return;
  down_ = v;
  if (v) {
    // After a mouse press the state is already bsDown, and MouseUp does the repainting itself.
    if (state_ == TLumButtonState::bsUp) Invalidate();
    state_ = TLumButtonState::bsExclusive;
    NotifierGroupe();
  } else {
    state_ = TLumButtonState::bsUp;
    Repaint();
  }
}

void TLumSpeedButton::Click() {
  // Assigned before the inherited click, so that code run by the click can still change the form's
  // result.
  if (TCustomForm* f = ParentForm()) f->ModalResult = ModalResult;
  TGraphicControl::Click();
}

void TLumSpeedButton::DblClick() {
  if (down_) TGraphicControl::DblClick();
}

void TLumSpeedButton::MouseDown(TMouseButton b, TShiftState s, int32_t x, int32_t y) {
  TGraphicControl::MouseDown(b, s, x, y);
  if (b != mbLeft || !enabled_) return;
  if (!down_) ChangerEtat(TLumButtonState::bsDown);
  dragging_ = true;
}

void TLumSpeedButton::MouseMove(TShiftState s, int32_t x, int32_t y) {
  TGraphicControl::MouseMove(s, x, y);
  if (dragging_) {
    bool dedans = x >= 0 && x < ClientWidth() && y >= 0 && y <= ClientHeight();
    TLumButtonState nouveau = dedans ? TLumButtonState::bsDown : TLumButtonState::bsUp;
    // A button held down by its group keeps that look during the drag; the others rise when the
    // pointer leaves and sink again when it returns.
    if (down_) nouveau = TLumButtonState::bsExclusive;
    ChangerEtat(nouveau);
  } else if (!mouseInside_) {
    SuivreSouris();
  }
}

void TLumSpeedButton::MouseUp(TMouseButton b, TShiftState s, int32_t x, int32_t y) {
  TGraphicControl::MouseUp(b, s, x, y);
  if (!dragging_) return;
  dragging_ = false;
  bool clic = x >= 0 && x < ClientWidth() && y >= 0 && y <= ClientHeight();
  if (groupIndex_ == 0) {
    state_ = TLumButtonState::bsUp;
    mouseInside_ = false;
    if (clic) Invalidate();
  } else if (clic) {
    // Done before Click, so that the click's handler already sees the new position of the button
    // and of its group.
    SetDown(!down_);
    if (down_) Repaint();
  } else if (down_) {
    state_ = TLumButtonState::bsExclusive;
    Repaint();
  }
  if (clic) Click();
  // The click may have freed the button (a message form closing).
  if (TComponent::FromIdent(Ident()) == this) SuivreSouris();
}

// Asks the screen what lies under the pointer instead of relying on mouse coordinates, since it
// also runs when the button is enabled or disabled. It then sends itself the matching enter or
// leave message. A button that is not flat has no hover look and needs none of this.
void TLumSpeedButton::SuivreSouris() {
  if (!flat_ || !enabled_) return;
  TControl* sous = Screen().ControlAtScreenPos(Screen().CursorPos());
  bool dessus = sous == this;
  mouseInside_ = !dessus;   // so that the notification's handler acts
  Perform(dessus ? CM_MOUSEENTER : CM_MOUSELEAVE);
}

void TLumSpeedButton::Dispatch(TMessage& m) {
  switch (m.Msg) {
    case CM_BUTTONPRESSED: {
      // Other kinds of buttons of the parent share the notification.
      auto* autre = dynamic_cast<TLumSpeedButton*>(reinterpret_cast<TControl*>(m.LParam));
      // Ignores other groups, its own message and senders of another class. If A is down in group
      // 3 and B is pressed, B sends 3 with its flag already set, and A comes up. The all-up
      // setting is copied even when nothing is released, which keeps it equal across the group.
      if (m.WParam != groupIndex_ || autre == this || !autre) return;
      if (autre->down_ && down_) {
        down_ = false;
        state_ = TLumButtonState::bsUp;
        Invalidate();
      }
      allowAllUp_ = autre->allowAllUp_;
      return;
    }
    case CM_DIALOGKEY: {
      TShiftState s = static_cast<TShiftState>(m.LParam);
      bool touche = (m.WParam == VK_RETURN && default_) || (m.WParam == VK_ESCAPE && Cancel);
      if (touche && (s & (ssShift | ssCtrl | ssAlt)) == 0 && EffectivelyEnabled() && visible_) {
        Click();
        m.Result = 1;
        return;
      }
      break;
    }
    case CM_DIALOGCHAR:
      if (EstAccelerateur(static_cast<char32_t>(m.WParam), text_) && EffectivelyEnabled() && visible_) {
        Click();
        m.Result = 1;
        return;
      }
      break;
    case CM_ENABLEDCHANGED:
      glyph_.CreateButtonGlyph(enabled_ ? TLumButtonState::bsUp : TLumButtonState::bsDisabled);
      SuivreSouris();
      Repaint();
      return;
    case CM_SYSCOLORCHANGE:
      // The stored images contain system colours already turned into fixed values, so they must be
      // thrown away and made again.
      glyph_.Invalidate();
      glyph_.CreateButtonGlyph(state_);
      Invalidate();
      return;
    case CM_MOUSEENTER:
      TGraphicControl::Dispatch(m);
      // While some control holds the mouse capture, passing over the button does not light it up.
      if (flat_ && enabled_ && !mouseInside_ && !Screen().CaptureControl()) {
        mouseInside_ = true;
        Repaint();
      }
      return;
    case CM_MOUSELEAVE:
      TGraphicControl::Dispatch(m);
      if (flat_ && enabled_ && mouseInside_ && !dragging_) {
        mouseInside_ = false;
        Invalidate();
      }
      return;
    default: break;
  }
  TGraphicControl::Dispatch(m);
}

void TLumSpeedButton::Paint() {
  // The state is brought in line with Enabled here, at painting time. Disabling the button in the
  // middle of a press also ends the drag, so the later release does not click; once enabled again,
  // a button held by its group returns to its pressed look.
  if (!enabled_) {
    state_ = TLumButtonState::bsDisabled;
    dragging_ = false;
  } else if (state_ == TLumButtonState::bsDisabled) {
    state_ = (down_ && groupIndex_ != 0) ? TLumButtonState::bsExclusive : TLumButtonState::bsUp;
  }
  TCanvas& c = Canvas();
  c.Font = font_;
  TRect r = Rect(0, 0, width_, height_);
  if (!transparent_) {
    c.Brush.Style = bsSolid;
    c.Brush.Color = couleurs_[static_cast<int>(state_)];
    c.FillRect(r);
  }
  if (flat_) InflateRect(r, -1, -1);
  const bool enfonce = state_ == TLumButtonState::bsDown || state_ == TLumButtonState::bsExclusive;
  parametres_.caption = text_;
  parametres_.state = state_;
  parametres_.transparent = transparent_;
  parametres_.isDefault = default_;
  // Glyph and caption move down and right by the full thickness of the bevels: 2 pixels when both
  // are 1 wide.
  parametres_.offset = enfonce ? BevelInnerWidth + BevelOuterWidth : 0;
  glyph_.Draw(c, r, parametres_);
  // The frame: lowered while down, raised otherwise (a flat button only under the pointer).
  bool releve = !enfonce && (!flat_ || (mouseInside_ && state_ != TLumButtonState::bsDisabled));
  if (!enfonce && !releve) return;
  TRect cadre = Rect(0, 0, width_, height_);
  // Swaps the two colours when the button is pressed, which turns a raised edge into a sunken one.
  // The calls go from the outside in, as each frame leaves a smaller rectangle for the next.
  auto bord = [&](TColor hautGauche, TColor basDroite, int32_t largeur) {
    if (largeur > 0) c.Frame3D(cadre, enfonce ? basDroite : hautGauche, enfonce ? hautGauche : basDroite, largeur);
  };
  if (BorderStyle == bsSingle) bord(clWhite, clBlack, 1);
  bord(BevelOuterLightColor, BevelOuterShadowColor, BevelOuterWidth);
  bord(BevelInnerLightColor, BevelInnerShadowColor, BevelInnerWidth);
}

}  // namespace korvale
