#include "ui/forms/AjustementFiches.h"

#include <algorithm>
#include <set>
#include <tuple>

#include "toolkit/ui/ComCtrls.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Images.h"
#include "toolkit/ui/ObservateurTextes.h"
#include "toolkit/ui/ScrollBox.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/controls/BCDecoration.h"
#include "ui/lists/LumStringList.h"
#include "ui/lists/VclListe.h"

namespace korvale {
namespace {

constexpr int32_t Tolerance = 1;

bool Vide(const TRect& r) { return r.Right <= r.Left || r.Bottom <= r.Top; }

TRect Intersection(const TRect& a, const TRect& b) {
  return {std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right), std::min(a.Bottom, b.Bottom)};
}

// A control's rectangle in the form's window image.
TRect RectangleDansFenetre(const TCustomForm& fiche, const TControl& c) {
  const TPoint origine = fiche.ClientOrigin(), decalage = fiche.ClientOffset();
  TPoint coin{c.Left(), c.Top()};
  if (c.Parent()) coin = c.Parent()->ClientToScreen(coin);
  else coin = {origine.X - decalage.X, origine.Y - decalage.Y};
  coin.X -= origine.X - decalage.X;
  coin.Y -= origine.Y - decalage.Y;
  return {coin.X, coin.Y, coin.X + c.Width(), coin.Y + c.Height()};
}

// The deepest visible control under point p of the window image.
const TControl* ControleEn(const TCustomForm& fiche, const TWinControl& parent, TPoint p) {
  for (int i = parent.ControlCount() - 1; i >= 0; --i) {
    const TControl* c = parent.Controls(i);
    if (!c->Visible()) continue;
    const TRect r = RectangleDansFenetre(fiche, *c);
    if (p.X < r.Left || p.X >= r.Right || p.Y < r.Top || p.Y >= r.Bottom) continue;
    if (const auto* w = dynamic_cast<const TWinControl*>(c)) {
      const TControl* dedans = ControleEn(fiche, *w, p);
      return dedans ? dedans : c;
    }
    return c;
  }
  return nullptr;
}

// The control of the form's own description that holds `c` (itself when it is one).
const TControl* ControleDeLaFiche(const TCustomForm& fiche, const TControl* c) {
  while (c && c->Owner() != &fiche && c != &fiche) c = c->Parent();
  return c;
}

std::string Nom(const TControl& c) { return (c.Name().empty() ? std::string("?") : c.Name()) + " (" + c.ClassName() + ")"; }

bool EstChampSaisie(const TControl* c) {
  for (; c; c = c->Parent())
    if (dynamic_cast<const TEdit*>(c)) return true;
  return false;
}

// Does a windowed control scroll its content vertically (a list, a grid, a scroll box)?
bool DefileVerticalement(const TControl* c) {
  for (; c; c = c->Parent()) {
    if (dynamic_cast<const TScrollBox*>(c)) return true;
    const std::string classe = c->ClassName();
    if (classe.find("List") != std::string::npos || classe.find("Liste") != std::string::npos ||
        classe.find("Grille") != std::string::npos || classe.find("Grid") != std::string::npos)
      return true;
  }
  return false;
}

// The list that holds `c` (itself when it is one), when it shows its horizontal scroll bar: its
// columns past its edges are shown whole by scrolling.
const TLumCustomAbstractList* ListeDefilantLateralement(const TControl* c) {
  for (; c; c = c->Parent())
    if (const auto* l = dynamic_cast<const TLumCustomAbstractList*>(c)) {
      const TScrollStyle b = l->BarresVisibles();
      return b == TScrollStyle::ssHorizontal || b == TScrollStyle::ssBoth ? l : nullptr;
    }
  return nullptr;
}

// Is the text cut by the right edge of a list that shows its horizontal scroll bar? The columns
// past that edge are shown by the bar, as the rows past the bottom are by the vertical one; a
// text its own column cuts is still cut.
bool CoupeParListeDefilante(const TCustomForm& fiche, const TControl* c, const TTexteDessine& t) {
  const TLumCustomAbstractList* l = ListeDefilantLateralement(c);
  if (!l) return false;
  // The client area's right edge: the list's own, less its border.
  const int32_t bord = RectangleDansFenetre(fiche, *l).Right - (l->Width() - l->ClientWidth()) / 2;
  return t.Clip.Right >= bord - Tolerance && t.Clip.Right <= bord + Tolerance;
}

std::string Cote(const TTexteDessine& t) {
  std::string cotes;
  auto ajouter = [&](const char* cote, int32_t n) {
    if (n <= Tolerance) return;
    if (!cotes.empty()) cotes += ", ";
    cotes += std::string(cote) + " " + std::to_string(n) + " px";
  };
  ajouter("left", t.Clip.Left - t.Encre.Left);
  ajouter("top", t.Clip.Top - t.Encre.Top);
  ajouter("right", t.Encre.Right - t.Clip.Right);
  ajouter("bottom", t.Encre.Bottom - t.Clip.Bottom);
  return cotes;
}

void ControlerTextes(TCustomForm& fiche, const std::vector<TTexteDessine>& textes, std::set<std::string>& vus,
                     std::vector<std::string>& fautes) {
  // A text painted over several cells is drawn by each, clipped to itself: it shows whole where
  // one of them draws it whole at the same place.
  std::set<std::tuple<std::string, int32_t, int32_t, int32_t, int32_t>> entiers;
  for (const TTexteDessine& t : textes)
    if (Cote(t).empty()) entiers.insert({t.Texte, t.Encre.Left, t.Encre.Top, t.Encre.Right, t.Encre.Bottom});
  for (const TTexteDessine& t : textes) {
    if (t.Ellipse) continue;
    const TRect visible = Intersection(t.Encre, t.Clip);
    if (Vide(visible)) continue;
    const std::string cotes = Cote(t);
    if (cotes.empty()) continue;
    if (entiers.count({t.Texte, t.Encre.Left, t.Encre.Top, t.Encre.Right, t.Encre.Bottom})) continue;
    const TPoint centre{(visible.Left + visible.Right) / 2, (visible.Top + visible.Bottom) / 2};
    const TControl* c = ControleEn(fiche, fiche, centre);
    if (!c) c = &fiche;
    if (EstChampSaisie(c)) continue;
    const bool basSeulement = t.Encre.Left >= t.Clip.Left - Tolerance && t.Encre.Right <= t.Clip.Right + Tolerance &&
                              t.Encre.Top >= t.Clip.Top - Tolerance;
    if (basSeulement && DefileVerticalement(c)) continue;
    const bool droiteSeulement = t.Encre.Left >= t.Clip.Left - Tolerance && t.Encre.Top >= t.Clip.Top - Tolerance &&
                                 t.Encre.Bottom <= t.Clip.Bottom + Tolerance;
    if (droiteSeulement && CoupeParListeDefilante(fiche, c, t)) continue;
    const TControl* proprietaire = ControleDeLaFiche(fiche, c);
    std::string ligne = Nom(*c);
    if (proprietaire && proprietaire != c) ligne += " in " + Nom(*proprietaire);
    ligne += ": \"" + t.Texte + "\" cut (" + cotes + ")";
    if (vus.insert(ligne).second) fautes.push_back(ligne);
  }
}

bool Encadre(const TControl* c) { return dynamic_cast<const TBevel*>(c) || dynamic_cast<const TShape*>(c); }

// Is the control shown: visible, and so is every parent up to its window (a page of a page
// control counts as shown: each page is looked at in turn)?
bool Montre(const TControl* c) {
  if (!c->Visible()) return false;
  for (const TWinControl* p = c->Parent(); p && p->Parent(); p = p->Parent())
    if (!p->Visible() && !dynamic_cast<const TTabSheet*>(p)) return false;
  return true;
}

// How much wider a control could be: the room left after it in its parent (up to the next shown
// control beside it), and so on up its parents to the form, whose size is its own. A scroll box
// gives what it shows.
int32_t PlaceADroite(const TCustomForm& fiche, const TControl& c) {
  const TWinControl* parent = c.Parent();
  if (!parent) return 0;
  int32_t bord = parent->ClientWidth();
  for (int i = 0; i < parent->ControlCount(); ++i) {
    const TControl* voisin = parent->Controls(i);
    if (voisin == &c || !voisin->Visible() || voisin->Left() < c.Left() + c.Width()) continue;
    if (voisin->Top() >= c.Top() + c.Height() || voisin->Top() + voisin->Height() <= c.Top()) continue;
    bord = std::min(bord, voisin->Left());
  }
  const int32_t ici = std::max(0, bord - (c.Left() + c.Width()));
  if (parent == &fiche || dynamic_cast<const TScrollBox*>(parent)) return ici;
  return ici + PlaceADroite(fiche, *parent);
}

// A list showing a horizontal scroll bar where its window leaves it the room for all its columns:
// its last columns are cut for nothing.
// Every shown list of the window is looked at, the docked windows' included.
void ControlerBarresInutiles(const TCustomForm& fiche, const TWinControl& parent, std::vector<std::string>& fautes) {
  for (int i = 0; i < parent.ControlCount(); ++i) {
    const TControl* c = parent.Controls(i);
    if (!c->Visible()) continue;
    // A list whose class has declared its columns (one built from its description only shows
    // the grid's default ones).
    if (const auto* l = dynamic_cast<const TLumStringList*>(c);
        l && l->DonnerNombreColonnes() > 0 && ListeDefilantLateralement(l)) {
      const int32_t besoin = l->TailleContenu(1 << 20, l->Height()).X;
      const int32_t place = l->Width() + PlaceADroite(fiche, *l);
      if (besoin <= place)
        fautes.push_back(Nom(*l) + " in " + Nom(*ControleDeLaFiche(fiche, l)) + ": a horizontal scroll bar, though the " +
                         std::to_string(besoin) + " px of its columns fit in the " + std::to_string(place) +
                         " px its window leaves it");
    }
    if (const auto* w = dynamic_cast<const TWinControl*>(c)) ControlerBarresInutiles(fiche, *w, fautes);
  }
}

// The strip a plain group box paints its title in, over its frame's top line (its children stand
// from its top edge, so nothing else keeps them off it); empty without a title. A rounded group
// box keeps its title outside its client area.
TRect TitreGroupe(const TWinControl& parent) {
  const auto* groupe = dynamic_cast<const TGroupBox*>(&parent);
  if (!groupe || dynamic_cast<const TBCCustomGroupBox*>(groupe) || groupe->Caption().empty()) return {};
  TBitmap mesure(1, 1);
  mesure.Canvas().Font = groupe->Font();
  TRect t = Rect(8, 0, 0, mesure.Canvas().TextHeight("0"));
  mesure.Canvas().DrawText(groupe->Caption(), t, DT_SINGLELINE | DT_CALCRECT);
  return {t.Left - 1, t.Top, t.Right + 2, t.Bottom};
}

void ControlerPlacements(const TCustomForm& fiche, std::vector<std::string>& fautes) {
  std::vector<const TControl*> controles;
  for (int i = 0; i < fiche.ComponentCount(); ++i)
    if (const auto* c = dynamic_cast<const TControl*>(fiche.Components(i)); c && c->Parent() && Montre(c))
      controles.push_back(c);
  for (const TControl* c : controles) {
    const TWinControl* parent = c->Parent();
    if (dynamic_cast<const TScrollBox*>(parent) || dynamic_cast<const TPageControl*>(parent)) continue;
    const TRect client = parent->ClientRect(), r = c->BoundsRect();
    if (Vide(r)) continue;  // a control left no room shows nothing there
    if (r.Left < client.Left || r.Top < client.Top || r.Right > client.Right || r.Bottom > client.Bottom)
      fautes.push_back(Nom(*c) + ": outside its parent " + Nom(*parent) + " (" + std::to_string(r.Left) + ", " +
                       std::to_string(r.Top) + ", " + std::to_string(r.Right) + ", " + std::to_string(r.Bottom) +
                       " in " + std::to_string(client.Right) + " x " + std::to_string(client.Bottom) + ")");
    if (const TRect titre = TitreGroupe(*parent); !Vide(titre) && !Vide(Intersection(titre, r)))
      fautes.push_back(Nom(*c) + ": on the title of " + Nom(*parent));
  }
  for (size_t i = 0; i < controles.size(); ++i)
    for (size_t j = i + 1; j < controles.size(); ++j) {
      const TControl *a = controles[i], *b = controles[j];
      if (a->Parent() != b->Parent() || Encadre(a) || Encadre(b)) continue;
      // A control the description stands over a list (in a title cell, over a cell) overlaps it.
      if (ListeSousControle(*a) == b || ListeSousControle(*b) == a) continue;
      if (dynamic_cast<const TTabSheet*>(a) || dynamic_cast<const TTabSheet*>(b)) continue;
      if (!Vide(Intersection(a->BoundsRect(), b->BoundsRect())))
        fautes.push_back(Nom(*a) + " and " + Nom(*b) + ": overlap in " + Nom(*a->Parent()));
    }
  ControlerBarresInutiles(fiche, fiche, fautes);
}

}  // namespace

std::vector<std::string> ControlerAjustementFiche(TCustomForm& fiche) {
  std::vector<std::string> fautes;
  std::set<std::string> vus;
  // Every page of every page control is painted in turn, so the texts of the hidden pages count.
  std::vector<std::pair<TPageControl*, int>> pages{{nullptr, -1}};
  for (int i = 0; i < fiche.ComponentCount(); ++i)
    if (auto* p = dynamic_cast<TPageControl*>(fiche.Components(i)))
      for (int k = 0; k < p->PageCount(); ++k)
        if (p->Pages(k) != p->ActivePage()) pages.emplace_back(p, k);
  for (const auto& [controle, page] : pages) {
    TTabSheet* avant = controle ? controle->ActivePage() : nullptr;
    if (controle) controle->SetActivePageIndex(page);
    std::vector<TTexteDessine> textes;
    TObservateurTextes precedent = DefinirObservateurTextes([&textes](const TTexteDessine& t) { textes.push_back(t); });
    try {
      fiche.PaintAll();
    } catch (...) {
      DefinirObservateurTextes(std::move(precedent));
      throw;
    }
    DefinirObservateurTextes(std::move(precedent));
    ControlerTextes(fiche, textes, vus, fautes);
    if (controle) controle->SetActivePage(avant);
  }
  ControlerPlacements(fiche, fautes);
  return fautes;
}

}  // namespace korvale
