/*
 * Shows a button as one slice of a five-picture strip. source_ keeps the whole strip, and rendu_
 * holds the slice for the current state with the caption written over it. Mouse, click and message
 * handlers change bits of etat_ and then call Rendre, which asks IndexImage for the slice and
 * rebuilds rendu_; Paint only copies the result, building it first if it was dropped. Buttons of a
 * group stay in step through a CM_BUTTONPRESSED message broadcast by their parent.
 */
#include "ui/controls/BCFlatBoutonImage.h"

#include "ui/controls/BCPNGImage.h"
#include "ui/controls/LumSpeedButton.h"
#include "ui/controls/RoutinesDessin.h"

namespace korvale {

TBCFlatBoutonImage::TBCFlatBoutonImage(TComponent* AOwner) : TGraphicControl(AOwner) {
  width_ = 20;
  height_ = 20;
  ControlStyle |= csReplicatable;
}

TBCFlatBoutonImage::~TBCFlatBoutonImage() = default;

int TBCFlatBoutonImage::IndexImage() const {
  // Several bits may be set at once, so the order of the tests is the priority: a button both down
  // and hot (0x18) gives 3, and a disabled one gives 1 whatever else is set.
  if (etat_ & EtatInactif) return 1;
  if (etat_ & EtatBas) return 3;
  if (etat_ & EtatEnfonce) return 2;
  if (etat_ & EtatSurvol) return 4;
  return 0;
}

void TBCFlatBoutonImage::DefinirImage(TGraphic* image) {
  if (!image) {
    source_.reset();
    rendu_.reset();
    Invalidate();
    return;
  }
  if (!source_) source_ = std::make_unique<TBitmap>();
  // Transparency and its colour are read at load time, so set both before giving the image.
  if (auto* png = dynamic_cast<TBCPngObject*>(image); png && transparent_) {
    png->ConvertirEnBitmap(*source_, transparentColor_);
  } else if (auto* bitmap = dynamic_cast<TBitmap*>(image)) {
    *source_ = *bitmap;
  } else {
    source_->SetSize(image->Width(), image->Height());
    image->Draw(source_->Canvas(), Rect(0, 0, image->Width(), image->Height()));
  }
  // A strip 100 pixels wide and 20 high makes a 20 by 20 button. The bounds come before Rendre,
  // which sizes its bitmap from them.
  SetBounds(left_, top_, source_->Width() / 5, source_->Height());
  rendu_.reset();
  Rendre();
}

void TBCFlatBoutonImage::Rendre() {
  if (!source_) return;
  if (!rendu_) rendu_ = std::make_unique<TBitmap>();
  rendu_->SetSize(width_, height_);
  rendu_->Transparent = transparent_;
  rendu_->TransparentColor = transparentColor_;
  // Copy mode: the slice replaces what the bitmap held, transparency included.
  const int index = IndexImage();
  // With a width of 20, state 3 copies columns 60 to 79 of the strip; columns past its right edge
  // become 0.
  for (int32_t y = 0; y < height_ && y < source_->Height(); ++y) {
    uint32_t* ligne = rendu_->ScanLine(y);
    const uint32_t* depuis = source_->ScanLine(y);
    for (int32_t x = 0; x < width_; ++x) {
      const int32_t xs = index * width_ + x;
      ligne[x] = xs < source_->Width() ? depuis[xs] : 0;
    }
  }
  rendu_->Modified();
  TCanvas& c = rendu_->Canvas();
  c.Font = font_;
  const TRect boite = RectTitre.Width() > 0 && RectTitre.Height() > 0 ? RectTitre : Rect(0, 0, width_, height_);
  if (!text_.empty()) TBCEcrireTexte::EcrireTexteDansRect(c, boite, text_, DT_CENTER | DT_VCENTER);
  Invalidate();
}

void TBCFlatBoutonImage::Paint() {
  if (!rendu_) Rendre();
  if (rendu_) rendu_->Draw(Canvas(), Rect(0, 0, rendu_->Width(), rendu_->Height()));
}

void TBCFlatBoutonImage::MouseDown(TMouseButton b, TShiftState s, int32_t x, int32_t y) {
  TGraphicControl::MouseDown(b, s, x, y);
  // A button held down by its group ignores the press, and pressionSouris_ stays false so that
  // MouseUp ignores the release too.
  if (b != mbLeft || !Enabled() || (etat_ & EtatBas)) return;
  etat_ = static_cast<uint8_t>((etat_ | EtatEnfonce) & ~EtatSurvol);
  pressionSouris_ = true;
  Rendre();
}

void TBCFlatBoutonImage::MouseUp(TMouseButton b, TShiftState s, int32_t x, int32_t y) {
  TGraphicControl::MouseUp(b, s, x, y);
  if (!pressionSouris_) return;
  pressionSouris_ = false;
  etat_ &= static_cast<uint8_t>(~EtatEnfonce);
  Rendre();
}

void TBCFlatBoutonImage::Click() {
  // Outside a group the button never stays down. Inside one, a click puts it down, and a second
  // click releases it only with allowAllUp_.
  if (GroupIndex == 0) etat_ &= static_cast<uint8_t>(~EtatBas);
  else if (!(etat_ & EtatBas)) etat_ |= EtatBas;
  else if (allowAllUp_) etat_ &= static_cast<uint8_t>(~EtatBas);
  Rendre();
  NotifierGroupe();
  TGraphicControl::Click();
}

void TBCFlatBoutonImage::NotifierGroupe() {
  if (GroupIndex == 0 || !parent_) return;
  // The pointer travels as a TControl*, the very type Dispatch casts it back to before its
  // dynamic_cast; both ends must agree.
  TMessage m{CM_BUTTONPRESSED, GroupIndex, reinterpret_cast<intptr_t>(static_cast<TControl*>(this)), 0};
  parent_->Broadcast(m);
}

void TBCFlatBoutonImage::Dispatch(TMessage& m) {
  switch (m.Msg) {
    case CM_BUTTONPRESSED: {
      auto* autre = dynamic_cast<TBCFlatBoutonImage*>(reinterpret_cast<TControl*>(m.LParam));
      if (!autre || autre == this || m.WParam != GroupIndex) return;
      if ((autre->etat_ & EtatBas) && (etat_ & EtatBas)) {
        etat_ &= static_cast<uint8_t>(~EtatBas);
        Rendre();
      }
      // The field is written directly, not through SetAllowAllUp, which would broadcast again from
      // each receiver.
      allowAllUp_ = autre->allowAllUp_;
      return;
    }
    case CM_ENABLEDCHANGED:
      TGraphicControl::Dispatch(m);
      if (enabled_) etat_ &= static_cast<uint8_t>(~EtatInactif);
      else etat_ |= EtatInactif;
      Rendre();
      return;
    case CM_TEXTCHANGED:
      TGraphicControl::Dispatch(m);
      Rendre();
      return;
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE: {
      // The events follow the change of state and picture.
      if (m.Msg == CM_MOUSEENTER) etat_ |= EtatSurvol;
      else etat_ &= static_cast<uint8_t>(~EtatSurvol);
      Rendre();
      // These two messages don't reach the base Dispatch, so the events are fired here.
      const TNotifyEvent& e = m.Msg == CM_MOUSEENTER ? OnMouseEnter : OnMouseLeave;
      if (e) e(this);
      return;
    }
    default:
      TGraphicControl::Dispatch(m);
  }
}

void TBCFlatBoutonImage::SetAllowAllUp(bool v) {
  if (v == allowAllUp_) return;
  allowAllUp_ = v;
  NotifierGroupe();
}

void TBCFlatBoutonImage::SetTransparentColor(TColor c) {
  transparentColor_ = c;
  rendu_.reset();
  Invalidate();
}

void TBCFlatBoutonImage::SetTransparent(bool v) {
  if (v == transparent_) return;
  transparent_ = v;
  rendu_.reset();
  Invalidate();
}

}  // namespace korvale
