/*
 * Draws the titles of a grid's columns or rows in a frame of their own and turns mouse presses on
 * them into selections and grid events. TCadreLibelles keeps the titles, the settings and the
 * label rectangles; its clipping panel shows the part of the wider TShapeLibelles that faces the
 * visible cells, and that area follows the grid's surface when it scrolls. Painting walks the
 * labels in order, has TSeparateursLibelles draw what lies between them and, when a click or
 * double-click event is attached, stores the rectangles in the frame. The mouse methods search
 * those rectangles, so a label answers only after it has been painted.
 */
#include "ui/grids/CadreLibelles.h"

#include <algorithm>

#include "ui/controls/RoutinesDessin.h"

namespace korvale {

namespace {
// The library's double-click cursor (the first of its set).
constexpr TCursor CurseurDoubleClic = 1;
}  // namespace

// ---------------------------------------------------------------- TCadreLibelles
TCadreLibelles::TCadreLibelles(TComponent* AOwner, TCustomGrille* grille) : TLumCustomPanel(AOwner), grille_(grille) {
  // The panel must exist before the zone, which is its child: the zone can be as long as the whole
  // surface, and the panel cuts it to the visible cells.
  decoupe_ = new TPanel(this);
  decoupe_->SetParent(this);
  decoupe_->SetBevelOuter(bvNone);
  decoupe_->SetParentColor(true);
  zone_ = new TShapeLibelles(this, this, grille);
  zone_->SetParent(decoupe_);
  // A click anywhere in the frame is the frame's click.
  decoupe_->OnClick = [this](TComponent*) { Click(); };
  zone_->OnClick = [this](TComponent*) { Click(); };
}

void TCadreLibelles::Dispatch(TMessage& m) {
  TLumCustomPanel::Dispatch(m);
  if (m.Msg == WM_SIZE) PlacerLibelles();
}

// Reads the grid without testing it, so callers check grille_ first, as Paint and the mouse
// methods do.
const TShapeLibellesDblClickOnLibelleEvent& TCadreLibelles::EvenementDoubleClic() const {
  return Colonnes() ? grille_->SurTitreColonneDblClickOnLibelle : grille_->SurTitreLigneDblClickOnLibelle;
}

const TShapeLibellesDblClickOnLibelleEvent& TCadreLibelles::EvenementClic() const {
  return Colonnes() ? grille_->SurTitreColonneClickOnLibelle : grille_->SurTitreLigneClickOnLibelle;
}

void TCadreLibelles::PlacerLibelles() {
  // Until the grid is built there is no surface to align with; a setting changed before that is
  // only stored and takes effect at the next placement.
  if (!grille_ || !grille_->construit_ || !zone_) return;
  TRect s = grille_->Surface()->BoundsRect();   // negative left and top when scrolled
  const int32_t b = grille_->LargeurBiseau();
  const int32_t cw = grille_->ColWidth(), rh = grille_->RowHeight();
  const bool barre = ajustement_ == caBarre;
  if (Colonnes()) {
    int32_t debut = grille_->CadrePrioritaire() == ssHorizontal ? grille_->CadreLignes()->Width() + 1 : 1;
    // With caBarre the titles stand on the lines between cells, one more than the cells, so the
    // panel starts half a cell earlier and gains a cell. With columns of 40 and 5 visible, it goes
    // from 1 to -19 and is 240 wide, which centres title 1 on the first column's left edge.
    if (barre) {
      debut -= cw / 2;
      s.Right += cw;
    }
    decoupe_->SetBounds(debut, 1, (grille_->VisibleCol() + (barre ? 1 : 0)) * cw, Height() - 2);
    // Taking the surface's own left makes the zone slide under the panel by the scrolled distance,
    // so mouse positions in it count from the first column, not the first visible one.
    zone_->SetBounds(s.Left, Top() + 1 - b, s.Width(), Height() - 4);
  } else {
    int32_t debut = grille_->CadrePrioritaire() == ssVertical ? grille_->CadreColonnes()->Height() + 1 : 1;
    if (barre) {
      debut -= rh / 2;
      s.Bottom += rh;
    }
    decoupe_->SetBounds(1, debut, Width() - 2, (grille_->VisibleRow() + (barre ? 1 : 0)) * rh);
    zone_->SetBounds(Left() + 1 - b, s.Top, Width() - 4, s.Height());
  }
}

void TCadreLibelles::DefinirOrientation(TCadreStyle o) {
  orientation_ = o;
  PlacerLibelles();
}

void TCadreLibelles::DefinirAjustement(TCadreAdjust a) {
  ajustement_ = a;
  PlacerLibelles();
}

void TCadreLibelles::DefinirTransparent(bool t) {
  transparent_ = t;
  zone_->Invalider();
}

void TCadreLibelles::DefinirOrientationTexte(int32_t degres) {
  orientationTexte_ = degres;
  zone_->Invalider();
}

void TCadreLibelles::DefinirTitres(const std::vector<std::string>& titres, const std::vector<std::string>& surTitres) {
  ViderLibelles();
  titres_ = titres;
  surTitres_ = surTitres;
  // One empty entry per title, the old ones having been cleared: no rectangle survives from the
  // former titles, and each is created when its label is next painted.
  infos_.resize(titres_.size());
  zone_->Invalider();
}

// The over-titles stay, but are not drawn without titles, because Paint stops at the end of the
// title list.
void TCadreLibelles::ViderLibelles() {
  infos_.clear();
  titres_.clear();
}

// The index counts from 0. Null means out of range or not yet memorised; the -1 of TrouverLibelle
// is thus accepted and gives null.
TInfosLibelle* TCadreLibelles::DonnerInfosLibelle(int32_t indice) const {
  if (indice < 0 || indice >= static_cast<int32_t>(infos_.size())) return nullptr;
  return infos_[static_cast<size_t>(indice)].get();
}

TRect TCadreLibelles::DonnerRectLibelle(int32_t indice) const {
  TInfosLibelle* infos = DonnerInfosLibelle(indice);
  return infos ? infos->Rect() : TRect{};
}

void TCadreLibelles::MemoriserLibelle(int32_t indice, const TRect& r) {
  if (indice < 0 || indice >= static_cast<int32_t>(infos_.size())) return;
  // An existing entry is overwritten in place, so a pointer from DonnerInfosLibelle survives
  // repaints and dies only when the titles are cleared.
  auto& infos = infos_[static_cast<size_t>(indice)];
  if (!infos) infos = std::make_unique<TInfosLibelle>();
  *infos = {r.Left, r.Top, r.Right, r.Bottom, indice};
}

// Where rectangles overlap, as wide transparent titles can, the lowest index wins.
int32_t TCadreLibelles::TrouverLibelle(int32_t x, int32_t y) const {
  for (size_t i = 0; i < infos_.size(); ++i)
    if (infos_[i] && infos_[i]->Rect().Contains({x, y})) return static_cast<int32_t>(i);
  return -1;
}

// ---------------------------------------------------------------- TShapeLibelles
TShapeLibelles::TShapeLibelles(TComponent* AOwner, TCadreLibelles* cadre, TCustomGrille* grille)
    : TLumCustomPanel(AOwner), cadre_(cadre), grille_(grille) {
  bevelOuter_ = bvNone;
  SetParentColor(true);
  disabledColor_ = clNone;
}

namespace {

// The separators between labels, along the frame's axis. Column titles run along X between
// the top and bottom of the label area; row titles along Y between its left and right.
class TSeparateursLibelles {
 public:
  TSeparateursLibelles(TCanvas& c, TypeSeparateur genre, bool colonnes, int32_t debut, int32_t fin, TColor fond)
      : c_(c), genre_(genre), colonnes_(colonnes), t_(debut), bo_(fin), fond_(fond) {}

  // Opens the first tab and sets p_, from which the next outline starts. The calls must therefore
  // run Debut, then Entre along increasing positions, then Fin; the kinds without tabs do not use
  // p_.
  void Debut(int32_t x) {
    if (genre_ != sp_Onglet && genre_ != sp_OngletEspace) return;
    if (colonnes_) Ligne({x, bo_}, {x, t_ + 2});
    else if (genre_ == sp_Onglet) Ligne({t_ + 2, x}, {bo_ - 2, x});
    else Ligne({bo_, x}, {t_ + 2, x});
    p_ = x;
  }

  void Entre(int32_t x) {
    switch (genre_) {
      case sp_SimpleTrait:
        if (colonnes_) Ligne({x, t_}, {x, bo_});
        else Ligne({t_, x}, {bo_, x});
        return;
      case sp_Onglet:
        Onglet(x);
        return;
      case sp_OngletEspace:
        if (colonnes_) {
          // Closes one tab at x - 1 and opens the next at x + 1, leaving pixel x free: for x = 40
          // the sides stand at 39 and 41, and p_ becomes 41.
          c_.Polyline({{p_, t_ + 2}, {p_ + 2, t_}, {x - 3, t_}, {x - 1, t_ + 2}, {x - 1, bo_}});
          Ligne({x + 1, bo_}, {x + 1, t_ + 2});
        } else {
          c_.Polyline({{t_ + 2, p_}, {t_, p_ + 2}, {t_, x - 3}, {t_ + 2, x - 1}, {bo_ + 2, x - 1}});
          Ligne({t_ + 2, x + 1}, {bo_ + 2, x + 1});
        }
        p_ = x + 1;
        return;
      // Paint has already filled the area with the line colour; a band 5 pixels wide in the
      // background colour cuts it into blocks. The brush is put back because the titles are drawn
      // with the same canvas.
      case sp_Aplat: {
        TBrush avant = c_.Brush;
        c_.Brush.Color = fond_;
        c_.Brush.Style = bsSolid;
        c_.FillRect(colonnes_ ? Rect(x - 3, t_, x + 2, bo_) : Rect(t_, x - 3, bo_, x + 2));
        c_.Brush = avant;
        return;
      }
      case sp_Aucun:
        return;
    }
  }

  void Fin(int32_t x) {
    if (genre_ == sp_Onglet) {
      Onglet(x);
    } else if (genre_ == sp_OngletEspace) {
      if (colonnes_) c_.Polyline({{p_, t_ + 2}, {p_ + 2, t_}, {x - 3, t_}, {x - 1, t_ + 2}, {x - 1, bo_}});
      else c_.Polyline({{t_ + 2, p_}, {t_, p_ + 2}, {t_, x - 3}, {t_ + 2, x - 1}, {bo_, x - 1}});
    }
  }

 private:
  void Ligne(TPoint a, TPoint b) {
    c_.MoveTo(a.X, a.Y);
    c_.LineTo(b.X, b.Y);
  }
  void Onglet(int32_t x) {
    if (colonnes_) c_.Polyline({{p_, t_ + 2}, {p_ + 2, t_}, {x - 2, t_}, {x, t_ + 2}, {x, bo_}});
    else c_.Polyline({{t_ + 2, p_}, {t_, p_ + 2}, {t_, x - 2}, {t_ + 2, x}, {bo_ - 2, x}});
    p_ = x;
  }

  TCanvas& c_;
  TypeSeparateur genre_;
  bool colonnes_;
  int32_t t_, bo_;   // the area's two sides across the axis
  TColor fond_;
  int32_t p_ = 0;    // end of the previous separator
};

}  // namespace

void TShapeLibelles::Paint() {
  TLumCustomPanel::Paint();
  if (!grille_ || !grille_->construit_) return;
  TCanvas& c = Canvas();
  const bool colonnes = cadre_->Colonnes();
  const TypeSeparateur separateur = cadre_->Separateur;
  const int32_t cw = grille_->ColWidth(), rh = grille_->RowHeight();
  const int32_t pas = colonnes ? cw : rh;
  // A zero step would leave every label in the same place.
  if (pas < 1) return;

  c.Font = grille_->Font();
  // Kept so that the underline of the selected title can be removed after each label.
  const TFontStyles style = c.Font.Style;
  c.Brush.Color = color_;
  c.Brush.Style = bsSolid;
  const TColor penAvant = c.Pen.Color;
  const TColor traits = grille_->DonnerCouleurTraitsTitres();
  c.Pen.Color = traits;
  if (separateur == sp_Aplat) {
    c.Brush.Color = traits;
    c.FillRect(ClientRect());
    c.Brush.Color = color_;
  }

  const TPoint origineSurface = grille_->Surface()->ClientOrigin(), origine = ClientOrigin();
  // Distance from this area's origin to the surface's along the axis, so that separators fall on
  // cell edges even when the area starts earlier, as with caBarre. It is never negative.
  const int32_t decalage = std::max(0, colonnes ? origineSurface.X - origine.X : origineSurface.Y - origine.Y);
  TRect boite;
  if (colonnes) {
    boite.Left = 1;
    boite.Right = cw;
    boite.Bottom = Top() + Height() - 4;
    boite.Top = boite.Bottom - c.Font.Size() - 10;
  } else {
    boite = Rect(Left() + 1, 1, Left() + Width() - 2, rh + 1);
  }
  TSeparateursLibelles separateurs(c, separateur, colonnes, colonnes ? Top() : Left(),
                                   colonnes ? Top() + Height() : Left() + Width(), color_);
  if (separateur != sp_Aucun) separateurs.Debut(decalage);

  const auto& titres = cadre_->Titres();
  const int32_t cellules = colonnes ? grille_->ColCount() : grille_->RowCount();
  const int32_t n = cellules + (cadre_->Ajustement() == caBarre ? 1 : 0);
  const int32_t selection = colonnes ? grille_->ColonneSelectionnee() : grille_->LigneSelectionnee();
  const auto& dessin = colonnes ? grille_->OnDrawLabelTitreColonne : grille_->OnDrawLabelTitreLigne;
  // Rectangles are stored only while an event is attached; one attached later finds none until the
  // next paint.
  const bool memoriser = cadre_->EvenementDoubleClic() || cadre_->EvenementClic();
  const TRect clip = c.ClipRect();
  int32_t precedent = -1;   // the last label a separator was asked for
  auto entre = [&](int32_t i) {
    if (separateur == sp_Aucun) return;
    // The separator goes midway between two labelled cells, empty titles being skipped. With a
    // step of 40 and no offset, labels 1 and 2 give (1 + 2 - 1) / 2 = 1, so 40; labels 2 and 5
    // give 3, so 120. With an odd number of empty cells, the extra one goes to the later label.
    if (precedent >= 0) separateurs.Entre(decalage + ((precedent + i - 1) / 2) * pas);
    precedent = i;
  };
  for (int32_t i = 1; i <= n; ++i) {
    TRect commun;
    // With separators, labels outside the clip are processed too, since each position depends on
    // the label before it; without them, only those touching the clip are drawn.
    if (separateur != sp_Aucun || IntersectRect(commun, boite, clip)) {
      if (i > static_cast<int32_t>(titres.size())) break;
      const bool selectionne = i == selection;
      if (dessin) {
        // The handler gets a copy, as boite itself must keep advancing by exact steps. Only a
        // label it reports as drawn becomes clickable.
        TRect copie = boite;
        bool dessine = false;
        dessin(this, copie, i, selectionne, dessine);
        if (memoriser && dessine) cadre_->MemoriserLibelle(i - 1, copie);
        entre(i);
      } else {
        if (selectionne) c.Font.Style |= fsUnderline;
        const std::string& texte = titres[static_cast<size_t>(i - 1)];
        const auto& surTitres = cadre_->SurTitres();
        const size_t k = static_cast<size_t>(i - 1);
        if (colonnes && k < surTitres.size() && !surTitres[k].empty()) {
          entre(i);
          DessinerDeuxLignes(c, boite, surTitres[k], texte, i, memoriser);
        } else if (!texte.empty()) {
          entre(i);
          DessinerTexte(c, boite, texte, i, memoriser);
        }
      }
      c.Font.Style = style;
    }
    OffsetRect(boite, colonnes ? pas : 0, colonnes ? 0 : pas);
  }
  // Uses the number of cells, not n, so the extra caBarre title does not lengthen the last tab.
  // Five columns of 40 without offset end at 199, the last column's last pixel.
  if (separateur != sp_Aucun) separateurs.Fin(decalage + cellules * pas - (colonnes ? 1 : 0));
  c.Pen.Color = penAvant;
}

void TShapeLibelles::DessinerDeuxLignes(TCanvas& c, const TRect& boite, const std::string& surTitre,
                                        const std::string& texte, int32_t i, bool memoriser) {
  // The title keeps the bottom of the frame, the over-title the line above it (the box of a single
  // title leaves a few pixels below it). A frame too low for two lines has them on one, as much of
  // the over-title as the column holds first.
  const int32_t h = c.TextHeight(texte), fond = boite.Bottom + 3, place = boite.Width() - 4;
  // The short form is what follows the last space, or the whole over-title when it has none.
  const size_t espace = surTitre.rfind(' ');
  const std::string date = espace == std::string::npos ? surTitre : surTitre.substr(espace + 1);
  // With a box bottom of 20, fond is 23: a text height of 11 leaves room for two lines (23 - 22 =
  // 1), while 13 does not (23 - 26 = -3). On one line, the full over-title is tried first, then
  // its short form, and failing both the title stands alone.
  if (fond - 2 * h < 0) {
    std::string ligne = texte;
    for (const std::string& avant : {surTitre, date})
      if (c.TextWidth(avant + " " + texte) <= place) {
        ligne = avant + " " + texte;
        break;
      }
    DessinerTexte(c, boite, ligne, i, memoriser);
    return;
  }
  TRect bas = boite;
  bas.Bottom = fond;
  bas.Top = fond - h;
  TRect haut = boite;
  haut.Bottom = bas.Top + 1;
  haut.Top = haut.Bottom - h;
  // Both lines share one index, which holds a single rectangle, so only the title's is memorised.
  DessinerTexte(c, haut, c.TextWidth(surTitre) > place ? date : surTitre, i, false);
  DessinerTexte(c, bas, texte, i, memoriser);
}

// The box is taken by value because it is widened or narrowed below, and the clickable rectangle
// is derived from the result. For row titles, caLeft means the bottom of the cell and caRight the
// top.
void TShapeLibelles::DessinerTexte(TCanvas& c, TRect boite, const std::string& texte, int32_t i, bool memoriser) {
  const bool colonnes = cadre_->Colonnes();
  const bool transparent = cadre_->Transparent();
  uint16_t flags = DT_CENTER | DT_VCENTER;
  enum { Centre, Bas, Haut } vertical = Centre;
  switch (cadre_->Ajustement()) {
    case caBarre: case caCenter: break;
    case caLeft:
      if (colonnes) {
        flags = DT_LEFT | DT_VCENTER;
      } else {
        flags = DT_CENTER | DT_BOTTOM;
        vertical = Bas;
      }
      break;
    case caRight:
      if (colonnes) {
        flags = DT_RIGHT | DT_VCENTER;
      } else {
        flags = DT_CENTER | DT_TOP;
        vertical = Haut;
      }
      break;
  }
  const int32_t largeur = c.TextWidth(texte);
  if (colonnes) {
    if (transparent) {
      // A title wider than its column spreads over its neighbours.
      const int32_t e = (largeur - grille_->ColWidth() + 5) / 2;
      if (e > 0) {
        InflateRect(boite, e, 0);
        if (boite.Width() < largeur) InflateRect(boite, (largeur - boite.Width()) / 2, 0);
      }
      DessinerTexteDansRect(c, boite, texte, flags);
    } else {
      DessinerTexteCellule(c, boite, 0, 0, texte, flags);
    }
  } else if (cadre_->OrientationTexte() < 1) {
    if (transparent) {
      // A negative Font.Height is the character height in pixels. With -16 and rows of 13, e is (1
      // + 16 - 13) / 2 = 2, and the box grows from 13 to 17.
      const int32_t e = (1 - c.Font.Height - grille_->RowHeight()) / 2;
      if (e > 0) InflateRect(boite, 0, e);
      DessinerTexteDansRect(c, boite, texte, flags);
    } else {
      DessinerTexteCellule(c, boite, 0, 0, texte, flags);
    }
  } else {
    // Fits the box to the text's length along Y, centred on the cell: a height of 60 and a text of
    // 39 give d = 10 and a box of 40. A text longer than the cell makes d negative and the box
    // overflows both ends.
    const int32_t d = (boite.Height() - largeur - 1) / 2;
    boite.Top += d;
    boite.Bottom -= d;
    const TFont police = c.Font;
    const TBrush brosse = c.Brush;
    DessinerTexteIncline(c, boite, 0, 0, cadre_->OrientationTexte(), texte);
    c.Font = police;
    c.Brush = brosse;
  }
  if (!memoriser) return;
  // The text's own rectangle, for the double clicks.
  TRect r = boite;
  const int32_t h = c.TextHeight(texte);
  if (h < boite.Height()) {
    if (vertical == Centre) {
      // Two pixels of margin above and below: a box from 0 to 40 with a text height of 12 gives 12
      // to 28. The width stays that of the box.
      r.Top = boite.Top + boite.Height() / 2 - h / 2 - 2;
      r.Bottom = r.Top + h + 4;
    } else if (vertical == Bas) {
      r.Top = boite.Bottom - h - 3;
    } else {
      r.Bottom = boite.Top + h + 3;
    }
  }
  cadre_->MemoriserLibelle(i - 1, r);
}

void TShapeLibelles::MouseDown(TMouseButton b, TShiftState s, int32_t x, int32_t y) {
  TLumCustomPanel::MouseDown(b, s, x, y);
  if (!grille_) return;
  const bool colonnes = cadre_->Colonnes();
  // The comparison is exact, so a press with a modifier key does nothing here, and a double click
  // signals its event without selecting again. Selection comes before the click event.
  if (s == ssLeft) {
    if (colonnes && grille_->ColWidth() > 0) grille_->SelectionnerColonne(x / grille_->ColWidth() + 1);
    else if (!colonnes && grille_->RowHeight() > 0) grille_->SelectionnerLigne(y / grille_->RowHeight() + 1);
    SignalerLibelle(cadre_->EvenementClic(), x, y);
  } else if (s == (ssLeft | ssDouble)) {
    SignalerLibelle(cadre_->EvenementDoubleClic(), x, y);
  }
}

void TShapeLibelles::SignalerLibelle(const TShapeLibellesDblClickOnLibelleEvent& evenement, int32_t x, int32_t y) {
  if (!evenement) return;
  TInfosLibelle* infos = cadre_->DonnerInfosLibelle(cadre_->TrouverLibelle(x, y));
  if (!infos) return;
  // The label's corners go through screen coordinates because the handler expects them relative to
  // the grid. Nothing reads infos after the event, since a handler that replaces the titles
  // destroys it.
  const TPoint a = grille_->ScreenToClient(ClientToScreen({infos->Left, infos->Top}));
  const TPoint z = grille_->ScreenToClient(ClientToScreen({infos->Right, infos->Bottom}));
  bool invalider = false;
  evenement(grille_, Rect(a.X, a.Y, z.X, z.Y), infos, invalider);
  if (invalider) Invalider();
}

void TShapeLibelles::MouseMove(TShiftState s, int32_t x, int32_t y) {
  TLumCustomPanel::MouseMove(s, x, y);
  if (!grille_) return;
  // The move events number cells from 0, while selection counts from 1: with columns of 40, x = 85
  // gives 2 here and 3 in MouseDown.
  if (cadre_->Colonnes()) {
    if (grille_->SurTitreColonneMouseMove && grille_->ColWidth() > 0)
      grille_->SurTitreColonneMouseMove(this, s, x, y, x / grille_->ColWidth());
  } else if (grille_->SurTitreLigneMouseMove && grille_->RowHeight() > 0) {
    grille_->SurTitreLigneMouseMove(this, s, x, y, y / grille_->RowHeight());
  }
  const bool surLibelle = cadre_->TrouverLibelle(x, y) >= 0;
  // When both events are attached, the hand takes precedence. The events are tested again because
  // rectangles can outlast a detached handler.
  SetCursor(surLibelle && cadre_->EvenementClic()          ? crHandPoint
            : surLibelle && cadre_->EvenementDoubleClic() ? CurseurDoubleClic
                                                          : crDefault);
}

}  // namespace korvale
