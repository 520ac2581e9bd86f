/*
 * Builds a horizontal gauge from child controls and derives their places from the start, end and
 * current values. The setters check the new value, update the captions or colours concerned, then
 * go through Changer, which lays the children out and asks for a repaint. Disposer holds all the
 * geometry and reads the widths of the captions, so these must be up to date before it runs. The
 * two parts of the bar are children of the frame, while the mark and the captions belong to the
 * gauge, so positions pass between two coordinate systems.
 */
#include "ui/controls/Jauge.h"

#include <string>

namespace korvale {

TJauge::TJauge(TComponent* AOwner) : TCustomPanel(AOwner) {
  SetBevelInner(bvNone);
  SetBevelOuter(bvNone);
  SetCaption("");
  couleurFond_ = Color();
  cadre_ = new TPanel(this);
  cadre_->SetParent(this);
  cadre_->SetBevelInner(bvLowered);
  cadre_->SetBevelOuter(bvRaised);
  cadre_->SetBevelWidth(1);
  cadre_->SetBorderWidth(1);
  cadre_->SetCaption("");
  cadre_->SetColor(couleurFond_);
  auto partie = [this](TColor couleur) {
    auto* p = new TPanel(this);
    p->SetParent(cadre_);
    p->SetBevelInner(bvNone);
    p->SetBevelOuter(bvRaised);
    p->SetBevelWidth(1);
    p->SetBorderWidth(0);
    p->SetCaption("");
    p->SetColor(couleur);
    return p;
  };
  remplie_ = partie(couleurGauche_);
  restante_ = partie(couleurDroite_);
  restante_->Hide();
  marque_ = new TBevel(this);
  marque_->SetParent(this);
  marque_->Style = TBevelStyle::bsRaised;
  marque_->SetWidth(3);
  marque_->Hide();
  auto libelle = [this](bool transparent, TColor fond, const std::string& texte) {
    auto* l = new TLabel(this);
    l->SetParent(this);
    l->SetAutoSize(true);
    l->Transparent = transparent;
    if (!transparent) l->SetColor(fond);
    l->SetCaption(texte);
    return l;
  };
  libelleDepart_ = libelle(true, clNone, std::to_string(depart_));
  libelleDepart_->SetLeft(1);
  libelleArrive_ = libelle(true, clNone, std::to_string(arrive_));
  libelleProgress_ = libelle(false, couleurGauche_, std::to_string(progress_));
  libelleProgress_->Hide();
  libelleReste_ = libelle(false, couleurDroite_, std::to_string(arrive_ - progress_));
  libelleReste_->Hide();
  Disposer();
}

void TJauge::Changer() {
  Disposer();
  Invalidate();
}

// A value outside the range is ignored, not brought to the nearest bound: with 0 to 10, asking for
// 12 changes nothing. The caption of the rest is left to Disposer, which computes it from both
// values.
void TJauge::SetProgress(uint32_t v) {
  if (v == progress_ || v < depart_ || v > arrive_) return;
  progress_ = v;
  libelleProgress_->SetCaption(std::to_string(progress_));
  Changer();
}

// The current value is pulled up with the start: from 0 to 10 at 3, a start of 5 also moves the
// value to 5. A start at or past the end is refused, which keeps the divisor in Disposer from
// being 0. Moving the range from 0-10 to 20-30 therefore takes SetArrive(30) first, then
// SetDepart(20).
void TJauge::SetDepart(uint32_t v) {
  if (v == depart_ || v >= arrive_) return;
  if (progress_ < v) {
    progress_ = v;
    libelleProgress_->SetCaption(std::to_string(progress_));
  }
  depart_ = v;
  if (departVisible_) libelleDepart_->SetCaption(std::to_string(v));
  Changer();
}

void TJauge::SetArrive(uint32_t v) {
  if (v == arrive_ || v <= depart_) return;
  arrive_ = v;
  if (progress_ > v) {
    progress_ = v;
    libelleProgress_->SetCaption(std::to_string(progress_));
  }
  // A hidden caption must stay empty, since its width counts in the layout; MontrerLibelle writes
  // the number when it is shown again.
  if (arriveVisible_) libelleArrive_->SetCaption(std::to_string(v));
  Changer();
}

void TJauge::SetCouleurFond(TColor c) {
  if (c == couleurFond_) return;
  couleurFond_ = c;
  cadre_->SetColor(c);
  Changer();
}

void TJauge::SetCouleurGauche(TColor c) {
  if (c == couleurGauche_) return;
  couleurGauche_ = c;
  remplie_->SetColor(c);
  libelleProgress_->SetColor(c);
  Changer();
}

void TJauge::SetCouleurDroite(TColor c) {
  if (c == couleurDroite_) return;
  couleurDroite_ = c;
  restante_->SetColor(c);
  libelleReste_->SetColor(c);
  Changer();
}

// Hides by emptying the text and setting the width to 0 instead of calling Hide, because Disposer
// reads that width: the frame then spreads over the freed room.
void TJauge::MontrerLibelle(TLabel* libelle, bool visible, uint32_t valeur) {
  if (visible) {
    libelle->SetCaption(std::to_string(valeur));
  } else {
    libelle->SetCaption("");
    libelle->SetWidth(0);
  }
}

void TJauge::SetDepartVisible(bool v) {
  if (v == departVisible_) return;
  departVisible_ = v;
  MontrerLibelle(libelleDepart_, v, depart_);
  Changer();
}

void TJauge::SetArriveVisible(bool v) {
  if (v == arriveVisible_) return;
  arriveVisible_ = v;
  MontrerLibelle(libelleArrive_, v, arrive_);
  Changer();
}

void TJauge::SetProgressVisible(bool v) {
  if (v == progressVisible_) return;
  progressVisible_ = v;
  marque_->SetVisible(v);
  libelleProgress_->SetVisible(v);
  if (!v) {
    resteVisible_ = false;
    restante_->Hide();
    libelleReste_->Hide();
  }
  Changer();
}

void TJauge::SetResteVisible(bool v) {
  if (v == resteVisible_ || !progressVisible_) return;
  resteVisible_ = v;
  restante_->SetVisible(v);
  libelleReste_->SetVisible(v);
  Changer();
}

void TJauge::Resize() {
  TCustomPanel::Resize();
  Disposer();
}

void TJauge::Paint() {
  Disposer();
  TCustomPanel::Paint();
}

void TJauge::Disposer() {
  if (enDisposition_) return;
  enDisposition_ = true;
  const int32_t w = Width(), h = Height();
  const int32_t b = cadre_->BevelWidth() + cadre_->BorderWidth();
  const int32_t hc = libelleProgress_->Height();
  // 1. the frame between the start and end captions
  const int32_t gauche = libelleDepart_->Left() + libelleDepart_->Width() + 2;
  const int32_t largeur = w - gauche - libelleArrive_->Width() - 2;
  if (progressVisible_) {
    // Keeps room for the captions under the bar. With a height of 41 and captions 13 high, q is
    // (41 - 13 - 3) / 4 = 6: the frame runs from 6 to 24 and the captions start at 26.
    const int32_t q = (h - hc - 3) / 4;
    cadre_->SetBounds(gauche, q, largeur, 3 * q);
  } else {
    cadre_->SetBounds(gauche, 0, largeur, h);
  }
  // 2. the end caption after it
  libelleArrive_->SetBounds(cadre_->Left() + cadre_->Width(),
                            cadre_->Top() + cadre_->Height() / 2 - libelleDepart_->Height() / 2,
                            libelleArrive_->Width(), libelleArrive_->Height());
  // 3. the filled part
  const int32_t f = MulDiv(cadre_->Width() - 2 * b - 4, static_cast<int32_t>(progress_ - depart_),
                           static_cast<int32_t>(arrive_ - depart_));
  const int32_t hauteurParties = cadre_->Height() - 2 * b - 2;
  // One pixel is added except at zero, so that an empty gauge shows no filled part. With a frame
  // 100 wide and b = 2, half way gives f = 46: the part starts at 3, is 47 wide and ends at 50,
  // where the remaining part begins.
  remplie_->SetBounds(b + 1, b + 1, f != 0 ? f + 1 : 0, hauteurParties);
  // 4. the remaining part
  if (resteVisible_) {
    const int32_t l = remplie_->Left() + remplie_->Width();
    restante_->SetBounds(l, b + 1, cadre_->Width() - l - 2 * b, hauteurParties);
    restante_->Show();
  } else {
    restante_->SetBounds(-500, b + 1, 0, hauteurParties);
    restante_->Hide();
  }
  // 5. the progress mark
  if (progressVisible_)
    marque_->SetBounds(remplie_->Left() + cadre_->Left() + remplie_->Width() - 2, 1, marque_->Width(), h - 1);
  else
    marque_->SetBounds(-10, -10, marque_->Width(), marque_->Height());
  // 6. and 7. the captions of the current value and of the rest
  if (progressVisible_)
    libelleProgress_->SetBounds(marque_->Left() - libelleProgress_->Width() - 1,
                                marque_->Height() - libelleProgress_->Height() - 1, libelleProgress_->Width(),
                                libelleProgress_->Height());
  else
    libelleProgress_->SetLeft(-500);
  if (resteVisible_) {
    // Written before the placing, because the label sizes itself to its text and SetBounds reuses
    // that width.
    libelleReste_->SetCaption(std::to_string(arrive_ - progress_));
    libelleReste_->SetBounds(marque_->Left() + marque_->Width() + 1, libelleProgress_->Top(), libelleReste_->Width(),
                             libelleReste_->Height());
  } else {
    libelleReste_->SetLeft(-500);
  }
  // 8. the start caption, centred on the frame
  libelleDepart_->SetTop(cadre_->Top() + cadre_->Height() / 2 - libelleDepart_->Height() / 2);
  enDisposition_ = false;
}

}  // namespace korvale
