/*
 * Reads the screen by painting it: an observer collects the texts that the reachable forms draw,
 * and the pieces that show are moved to screen coordinates, cleared of doubles and sorted.
 * `FichesAccessibles` chooses the forms, `LireTextesVisibles` makes the list, and `TexteDans` cuts
 * a rectangle out of that list, so one reading can serve several questions. The rectangle
 * functions answer for controls in the same coordinates.
 */
#include "programs/LectureEcran.h"

#include <algorithm>

#include "toolkit/ui/ObservateurTextes.h"

namespace korvale {

namespace {

TRect Inter(const TRect& a, const TRect& b) {
  return {std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right), std::min(a.Bottom, b.Bottom)};
}
// `Inter` gives crossed edges when two rectangles do not meet, such as Left 50 and Right 40; this
// test takes them as empty.
bool Vide(const TRect& r) { return r.Right <= r.Left || r.Bottom <= r.Top; }

// The screen point of the window image's corner.
TPoint CoinImage(const TCustomForm& f) {
  const TPoint origine = f.ClientOrigin(), decalage = f.ClientOffset();
  return {origine.X - decalage.X, origine.Y - decalage.Y};
}

}  // namespace

TCustomForm* FicheDuControle(const TControl& c) {
  if (auto* f = dynamic_cast<const TCustomForm*>(&c)) return const_cast<TCustomForm*>(f);
  return c.ParentForm();
}

bool ControleAffiche(const TControl& c) {
  for (const TControl* p = &c; p; p = p->Parent()) {
    if (!p->Visible()) return false;
    if (dynamic_cast<const TCustomForm*>(p)) return true;
  }
  // The chain of parents ended without a form, so the control stands on no window.
  return false;
}

TRect RectangleEcran(const TControl& c) {
  if (auto* f = dynamic_cast<const TCustomForm*>(&c)) return f->BoundsRect();
  const TRect r = c.ClientRect();
  const TPoint a = c.ClientToScreen({r.Left, r.Top});
  return {a.X, a.Y, a.X + r.Width(), a.Y + r.Height()};
}

TRect RectangleVisible(const TControl& c) {
  TRect r = RectangleEcran(c);
  for (const TControl* p = c.Parent(); p; p = p->Parent()) r = Inter(r, RectangleEcran(*p));
  r = Inter(r, {0, 0, Screen().Width, Screen().Height});
  return Vide(r) ? TRect{} : r;
}

std::vector<TCustomForm*> FichesAccessibles() {
  std::vector<TCustomForm*> fiches;
  for (int i = 0; i < Screen().FormCount(); ++i) {
    TCustomForm* f = Screen().Forms(i);
    if (!f->Visible()) continue;
    fiches.push_back(f);
    if (f->Modal()) break;
  }
  return fiches;
}

std::vector<TTexteVisible> LireTextesVisibles() {
  std::vector<TTexteVisible> tous;
  for (TCustomForm* f : FichesAccessibles()) {
    std::vector<TTexteDessine> textes;
    // The observer is one shared hook: the previous one is kept and put back on both ways out, or
    // later paintings would write into a dead `textes`.
    TObservateurTextes avant = DefinirObservateurTextes([&textes](const TTexteDessine& t) { textes.push_back(t); });
    try {
      f->PaintAll();
    } catch (...) {
      DefinirObservateurTextes(std::move(avant));
      throw;
    }
    DefinirObservateurTextes(std::move(avant));
    const TPoint coin = CoinImage(*f);
    const TRect fenetre{0, 0, f->Width(), f->Height()};
    std::vector<TTexteVisible> vus;
    for (const TTexteDessine& t : textes) {
      const TRect r = Inter(Inter(t.Encre, t.Clip), fenetre);
      if (Vide(r) || t.Texte.find_first_not_of(' ') == std::string::npos) continue;
      // A dimmed caption is drawn twice, a pixel apart (embossed): one text for the reader.
      if (!vus.empty() && vus.back().Texte == t.Texte && std::abs(vus.back().Ecran.Left - r.Left - coin.X) <= 2 &&
          std::abs(vus.back().Ecran.Top - r.Top - coin.Y) <= 2)
        continue;
      vus.push_back({t.Texte, {r.Left + coin.X, r.Top + coin.Y, r.Right + coin.X, r.Bottom + coin.Y}, f});
    }
    std::stable_sort(vus.begin(), vus.end(), [](const TTexteVisible& a, const TTexteVisible& b) {
      const int32_t ya = (a.Ecran.Top + a.Ecran.Bottom) / 2, yb = (b.Ecran.Top + b.Ecran.Bottom) / 2;
      return ya != yb ? ya < yb : a.Ecran.Left < b.Ecran.Left;
    });
    tous.insert(tous.end(), vus.begin(), vus.end());
  }
  return tous;
}

std::string TexteDans(const std::vector<TTexteVisible>& textes, const TCustomForm* fiche, const TRect& ecran,
                      const std::string& separateur) {
  std::string resultat;
  int32_t ligne = INT32_MIN;
  for (const TTexteVisible& t : textes) {
    if (fiche && t.Fiche != fiche) continue;
    const TPoint c{(t.Ecran.Left + t.Ecran.Right) / 2, (t.Ecran.Top + t.Ecran.Bottom) / 2};
    // Right and bottom edges are outside, so a centre on the border of two adjoining rectangles
    // belongs to one of them.
    if (c.X < ecran.Left || c.X >= ecran.Right || c.Y < ecran.Top || c.Y >= ecran.Bottom) continue;
    // A text whose centre is more than 3 away from the previous one starts a new line: centres 100
    // and 102 share a line, 102 then 106 do not. INT32_MIN marks that nothing was added yet.
    if (ligne != INT32_MIN) resultat += std::abs(c.Y - ligne) > 3 ? "\n" : separateur;
    resultat += t.Texte;
    ligne = c.Y;
  }
  return resultat;
}

}  // namespace korvale
