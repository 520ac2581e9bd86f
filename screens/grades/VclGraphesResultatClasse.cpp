/*
 * Draws class results as a radar, as blocks around a zero line, or as lines over periods. The base
 * component paints the frame, the scale and the column titles, then hands each column, or the
 * whole area for the radar, to the kind's own drawing method. Columns reach their data through
 * Lignes, which holds row positions in the tables behind Donnees; the component only points to
 * those tables, so they must outlive its painting. Setters only request a repaint, and all drawing
 * happens in Paint. Every label goes through Ecrire, which shifts it inside its limits and records
 * its place.
 */
#include "screens/grades/VclGraphesResultatClasse.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <numbers>

#include "domain/grades/KorNote.h"
#include "ui/controls/RoutinesDessin.h"
#include "ui/controls/RoutinesDessinTexte.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/grids/VclGrapheBarre.h"

namespace korvale {

namespace {

constexpr TColor GRIS_LIGNES_GRAPHES = 0xDDDDDD;
constexpr TColor GRIS_CADRE_GRAPHES = 0x999999;
constexpr TColor COULEUR_CLASSE_GRAPHES = 0x800000;  // navy
// Colours are written blue, green, red from the high byte down, which is why 0x800000 is navy and
// 0x3030D0 is red.
constexpr TColor ROUGE_ECART_GRAPHES = 0x3030D0, VERT_ECART_GRAPHES = 0x30A030;

// A grade word holds the whole points above the low byte and the hundredths in the low byte:
// 0x0C32 is 12 and 50 hundredths, so 12.5.
double PointsGraphes(TNote n) { return (n >> 8) + (n & 0xFF) / 100.0; }
// Points (0 to 20) as a grade word, to the nearest hundredth.
TNote NoteDePointsGraphes(double points) {
  // Rounding to hundredths comes before the split, so a carry reaches the whole points: 9.999
  // gives 1000 and then 10.00, never 9 with 100 hundredths. Values outside 0 to 20 are brought to
  // the nearest bound, so a negative gap must be passed as its absolute value.
  const auto centiemes = static_cast<uint32_t>(std::lround(std::clamp(points, 0.0, 20.0) * 100));
  return static_cast<TNote>((centiemes / 100) << 8 | (centiemes % 100));
}


}  // namespace

TLumGrapheResultat::TLumGrapheResultat(TComponent* AOwner) : TCustomPanel(AOwner) {
  SetBevelOuter(bvNone);
  SetColor(clWhite);
  SetBounds(0, 0, 300, 200);
}

void TLumGrapheResultat::DefinirNombreColonnes(int32_t n) {
  nombreColonnes_ = std::max(n, 0);
  Actualiser();
}
void TLumGrapheResultat::DefinirEchelle(int32_t echelle) {
  echelle_ = std::max(echelle, 1);
  Actualiser();
}
void TLumGrapheResultat::DefinirPlage(int32_t minimum, int32_t maximum) {
  minimum_ = minimum;
  // The maximum stays at least one above the minimum, because Y and the scale step work with the
  // difference and Y divides by it.
  maximum_ = std::max(maximum, minimum + 1);
  Actualiser();
}
void TLumGrapheResultat::DefinirOption(int32_t numero, bool valeur) {
  // Numbers outside 1 to 3 are ignored. Unlike the other setters this one requests no repaint, so
  // the caller calls Actualiser once its options are set.
  if (numero >= 1 && numero <= 3) options_[numero - 1] = valeur;
}
bool TLumGrapheResultat::Option(int32_t numero) const { return numero >= 1 && numero <= 3 && options_[numero - 1]; }
void TLumGrapheResultat::Actualiser() { Invalidate(); }

// Goes from column to row number in Lignes, then to the family, and answers null when the tables
// are unset or either position is out of range. Callers test for null and fall back to an empty
// title or silver.
const TLigneFamilleGraphe* TLumGrapheResultat::Famille(int32_t k) const {
  if (!Donnees || k < 0 || static_cast<std::size_t>(k) >= Lignes.size()) return nullptr;
  const std::size_t i = Lignes[static_cast<std::size_t>(k)];
  return i < Donnees->Familles.size() ? &Donnees->Familles[i] : nullptr;
}
// Same path as Famille, but the row number in Lignes is read against the Evolutions table, so
// Lignes must be filled for the table its chart kind uses.
const TLigneEvolutionGraphe* TLumGrapheResultat::Evolution(int32_t k) const {
  if (!Donnees || k < 0 || static_cast<std::size_t>(k) >= Lignes.size()) return nullptr;
  const std::size_t i = Lignes[static_cast<std::size_t>(k)];
  return i < Donnees->Evolutions.size() ? &Donnees->Evolutions[i] : nullptr;
}

std::string TLumGrapheResultat::TitreColonne(int32_t k) const {
  const TLigneFamilleGraphe* f = Famille(k);
  return f ? f->NomFamille : std::string();
}
TColor TLumGrapheResultat::CouleurColonne(int32_t k) const {
  const TLigneFamilleGraphe* f = Famille(k);
  return f ? f->CouleurFamille : clSilver;
}
std::string TLumGrapheBloc::LibelleEchelle(int32_t valeur) const {
  // Positive steps get an explicit plus sign because this scale shows gaps; zero stays bare and
  // negative numbers bring their own sign.
  return valeur > 0 ? "+" + std::to_string(valeur) : std::to_string(valeur);
}
std::string TLumGrapheEvolution::TitreColonne(int32_t k) const {
  const TLigneEvolutionGraphe* e = Evolution(k);
  return e ? e->NomFamille : std::string();
}
TColor TLumGrapheEvolution::CouleurColonne(int32_t k) const {
  const TLigneEvolutionGraphe* e = Evolution(k);
  return e ? e->CouleurFamille : clSilver;
}

TRect TLumGrapheResultat::ZoneTrace() const {
  // At the default 300 by 200 size this gives 34 to 294 across and 12 to 174 down. The two max
  // calls keep the area at least one pixel wide and high when the component is very small.
  return Rect(LargeurEchelle, Marge + 6, std::max(LargeurEchelle + 1, Width() - Marge),
              std::max(Marge + 7, Height() - HauteurTitres - Marge));
}

TRect TLumGrapheResultat::RectColonne(int32_t k) const {
  const TRect z = ZoneTrace();
  const int32_t n = std::max(nombreColonnes_, 1);
  const int32_t largeur = z.Right - z.Left;
  // Each edge is computed from the full width rather than by adding a rounded column width, so
  // neighbours share an edge and the last column ends exactly at the right. With 260 pixels and 3
  // columns the edges fall at 0, 86, 173 and 260 from the left.
  return Rect(z.Left + largeur * k / n, z.Top, z.Left + largeur * (k + 1) / n, z.Bottom);
}

int32_t TLumGrapheResultat::Y(const TRect& zone, double valeur) const {
  // Values outside the range are drawn at its edge. Screen heights grow downwards, hence the
  // subtraction from the bottom: with an area from 12 to 174 and a range of 0 to 20, the value 10
  // lands at 174 - 81 = 93.
  const double v = std::clamp(valeur, static_cast<double>(minimum_), static_cast<double>(maximum_));
  return zone.Bottom - static_cast<int32_t>(std::lround((v - minimum_) * (zone.Bottom - zone.Top) / (maximum_ - minimum_)));
}

TRect TLumGrapheResultat::Ecrire(TCanvas& canvas, int32_t x, int32_t y, const std::string& texte, TColor couleur,
                                 bool gras, int32_t taille) {
  // The font is rebuilt from scratch so that nothing set by an earlier drawing step carries into
  // this text or its measurement.
  canvas.Font = TFont();
  canvas.Font.Name = "Arial";
  canvas.Font.SetSize(taille);
  canvas.Font.Color = couleur;
  canvas.Font.Style = gras ? fsBold : 0;
  const int32_t w = canvas.TextWidth(texte), h = canvas.TextHeight(texte.empty() ? "0" : texte);
  // Whole inside the component, and inside the column being painted.
  const TRect limite = limite_.Right > limite_.Left ? limite_ : Rect(0, 0, Width(), Height());
  // The inner max keeps the upper bound from falling below the lower one, as clamp requires. A
  // text wider than its limits therefore starts at the left edge. Only the horizontal position is
  // held to the column; the vertical one is held to the whole component.
  x = std::clamp(x, limite.Left + 1, std::max(limite.Left + 1, limite.Right - 1 - w));
  y = std::clamp(y, 1, std::max(1, Height() - 1 - h));
  // A clear brush lets the text sit on the drawing without a filled box; the solid style is put
  // back for the fills that follow.
  canvas.Brush.Style = bsClear;
  canvas.TextOut(x, y, texte);
  canvas.Brush.Style = bsSolid;
  const TRect r = Rect(x, y, x + w, y + h);
  textes_.push_back(r);
  return r;
}

void TLumGrapheResultat::Paint() {
  TCanvas& canvas = Canvas();
  // The recorded places describe one painting only, so they are emptied before any text is
  // written.
  textes_.clear();
  const TRect tout = Rect(0, 0, Width(), Height());
  canvas.Brush.Color = clWhite;
  canvas.FillRect(tout);
  canvas.Brush.Color = GRIS_CADRE_GRAPHES;
  canvas.FrameRect(tout);
  const TRect z = ZoneTrace();
  // A kind without columns paints the area inside the margins itself and gets neither the scale
  // nor the title strips.
  if (!AvecColonnes()) {
    PeindreZone(canvas, Rect(Marge, Marge, Width() - Marge, Height() - Marge));
    return;
  }
  // The scale: a label and a grey line at each step, the labels whole inside the strip.
  const int32_t pas = std::max(1, (maximum_ - minimum_) / std::max(1, echelle_ / 2 >= 4 ? 4 : echelle_ / 2 + 1));
  // The step is the range divided by at most 4, in whole numbers and at least 1. With a scale of
  // 20 and a range of 0 to 20 it is 5, giving labels at 0, 5, 10, 15 and 20; with a scale of 4 the
  // divisor is 3 and the step 6, so the last label is 18.
  for (int32_t v = minimum_; v <= maximum_; v += pas) {
    const int32_t y = Y(z, v);
    // The zero line is darker only when the range goes below zero, where it separates gains from
    // losses.
    canvas.Pen.Color = v == 0 && minimum_ < 0 ? GRIS_CADRE_GRAPHES : GRIS_LIGNES_GRAPHES;
    canvas.Pen.Width = 1;
    canvas.MoveTo(z.Left, y);
    canvas.LineTo(z.Right, y);
    const std::string l = LibelleEchelle(v);
    canvas.Font.SetSize(8);
    Ecrire(canvas, 2, y - 6, l, clBlack, false, 8);
  }
  for (int32_t k = 0; k < nombreColonnes_; ++k) {
    const TRect c = RectColonne(k);
    canvas.Save();
    canvas.IntersectClipRect(c);
    // The clip cuts shapes at the column's edges, while limite_ makes Ecrire move labels inside
    // them. Both are undone before the title, which lies below the column's rectangle and would be
    // clipped away.
    limite_ = c;
    PeindreColonne(canvas, c, k);
    limite_ = TRect{};
    canvas.Restore();
    // The title strip, on the family's colour.
    const TRect t = Rect(c.Left + 1, z.Bottom + 3, c.Right - 1, z.Bottom + 3 + HauteurTitres - 4);
    canvas.Brush.Color = CouleurColonne(k);
    canvas.FillRect(t);
    canvas.Font = TFont();
    canvas.Font.Name = "Arial";
    // The font must be on the canvas before the title is shortened and measured, as both work from
    // that canvas.
    canvas.Font.SetSize(8);
    std::string titre = TitreColonne(k);
    TBCEcrireTexte::TronquerTexte(titre, &canvas, t.Right - t.Left - 4, ".");
    const int32_t w = canvas.TextWidth(titre);
    Ecrire(canvas, t.Left + std::max(2, (t.Right - t.Left - w) / 2), t.Top + 1, titre,
           DonnerCouleurTexteContrastee(CouleurColonne(k)), false, 8);
  }
}

void TLumGrapheResultat::MouseDown(TMouseButton b, TShiftState s, int32_t x, int32_t y) {
  // The double-click handler receives no coordinates, so the last pressed position is kept for it
  // here.
  x_ = x;
  TCustomPanel::MouseDown(b, s, x, y);
}

void TLumGrapheResultat::DblClick() {
  TCustomPanel::DblClick();
  if (!OnDblClickObjet) return;
  int32_t colonne = -1;
  for (int32_t k = 0; k < nombreColonnes_; ++k) {
    // The right edge is excluded, so a shared edge belongs to the column on its right. Only the
    // horizontal position counts: a double click on a title strip still answers its column, and
    // one on the scale strip answers -1.
    const TRect c = RectColonne(k);
    if (x_ >= c.Left && x_ < c.Right) colonne = k;
  }
  OnDblClickObjet(this, colonne);
}

// ---- Gaps ----

void TLumGrapheBloc::PeindreColonne(TCanvas& canvas, const TRect& zone, int32_t k) {
  const TLigneFamilleGraphe* f = Famille(k);
  if (!f || !Donnees) return;
  struct TBloc {
    double Ecart;
    TColor Couleur;
  };
  std::vector<TBloc> blocs;
  // The presence of students changes the reference: without them each service is compared with the
  // level's average, with them each student is compared with the service's average.
  const bool avecEleves = !Donnees->Eleves.empty();
  for (const TInfosServiceGraphe* s : DonnerServicesFamilleGraphe(*f)) {
    const TNote moyenne = s->Histogramme.MoyenneService;
    // A service without a real average is skipped in both cases, as it gives neither a gap of its
    // own nor a reference for its students.
    if (!EstNoteReelle(moyenne)) continue;
    if (!avecEleves) {
      if (EstNoteReelle(f->MoyenneNiveau)) {
        const double e = PointsGraphes(moyenne) - PointsGraphes(f->MoyenneNiveau);
        blocs.push_back({e, e >= 0 ? ROUGE_ECART_GRAPHES : VERT_ECART_GRAPHES});
      }
      continue;
    }
    for (const auto& e : s->Eleves)
      if (EstNoteReelle(e.Moyenne)) blocs.push_back({PointsGraphes(e.Moyenne) - PointsGraphes(moyenne), e.Couleur});
  }
  const int32_t zero = Y(zone, 0);
  const int32_t n = static_cast<int32_t>(blocs.size());
  const int32_t largeur = zone.Right - zone.Left - 8;
  for (int32_t i = 0; i < n; ++i) {
    // Blocks share the width left after 4 pixels on each side, with 2 pixels between them. A
    // 100-pixel column with 4 blocks leaves 92, so the first block runs from 4 to 25.
    const int32_t g = zone.Left + 4 + largeur * i / n, d = zone.Left + 4 + largeur * (i + 1) / n - 2;
    const int32_t y = Y(zone, blocs[static_cast<std::size_t>(i)].Ecart);
    canvas.Brush.Color = blocs[static_cast<std::size_t>(i)].Couleur;
    canvas.Pen.Color = AssombrirCouleur(true, blocs[static_cast<std::size_t>(i)].Couleur);
    // The min and max order the edges for gaps on either side of zero. The extra pixel keeps a
    // zero gap visible, and g + 1 keeps a width when many blocks crowd the column.
    canvas.Rectangle(g, std::min(y, zero), std::max(d, g + 1), std::max(y, zero) + 1);
    const double ecart = blocs[static_cast<std::size_t>(i)].Ecart;
    // The sign is written apart because the conversion to a grade word cannot hold negatives: -1.5
    // becomes a minus sign and the text of 1.50. The text gives the gap itself even where the
    // block is cut at the range's edge.
    const std::string texte = (ecart >= 0 ? "+" : "-") + TexteNoteGraphe(NoteDePointsGraphes(std::abs(ecart)));
    canvas.Font.SetSize(7);
    const int32_t w = canvas.TextWidth(texte);
    Ecrire(canvas, (g + d) / 2 - w / 2, ecart >= 0 ? y - 13 : y + 2, texte, clBlack, false, 7);
  }
  // The zero line is drawn last so that the blocks do not cover it.
  canvas.Pen.Color = clBlack;
  canvas.MoveTo(zone.Left, zero);
  canvas.LineTo(zone.Right, zero);
}

// ---- Evolution ----

void TLumGrapheEvolution::PeindreColonne(TCanvas& canvas, const TRect& zone, int32_t k) {
  const TLigneEvolutionGraphe* e = Evolution(k);
  if (!e) return;
  std::size_t periodes = 0;
  // The service with the most periods sets the horizontal spacing, so the same period position
  // falls at the same place for every service.
  for (const auto& s : e->Services) periodes = std::max(periodes, s.Periodes.size());
  // This also covers a family without services, so the division by periodes and the later use of
  // the first service are reached only when both exist.
  if (periodes == 0) return;
  const int32_t largeur = zone.Right - zone.Left;
  // Each period is placed at the middle of its equal share of the width: 260 pixels and 3 periods
  // give 43, 130 and 216 from the left edge.
  auto x = [&](std::size_t p) { return zone.Left + static_cast<int32_t>((2 * p + 1) * static_cast<std::size_t>(largeur) / (2 * periodes)); };
  for (std::size_t p = 0; p < periodes; ++p) {
    canvas.Pen.Color = GRIS_LIGNES_GRAPHES;
    canvas.MoveTo(x(p), zone.Top);
    canvas.LineTo(x(p), zone.Bottom);
  }
  static constexpr TColor couleurs[] = {COULEUR_CLASSE_GRAPHES, 0x2080E0, 0x30A030, 0xA030A0, 0x3030D0};
  std::size_t c = 0;
  std::vector<std::pair<TPoint, std::string>> noms;  // each line's name, by its first point
  for (const auto& s : e->Services) {
    const TColor couleur = couleurs[c++ % std::size(couleurs)];
    // The name is anchored at the first period with a real average; a service without one gets no
    // name. Names are kept aside and written after all the lines, so no later line crosses them.
    for (std::size_t p = 0; p < s.Periodes.size(); ++p)
      if (EstNoteReelle(s.Periodes[p].Moyenne)) {
        noms.push_back({TPoint{x(p), Y(zone, PointsGraphes(s.Periodes[p].Moyenne))}, s.Matiere});
        break;
      }
    canvas.Pen.Color = couleur;
    canvas.Pen.Width = 2;
    bool premier = true;
    for (std::size_t p = 0; p < s.Periodes.size(); ++p) {
      const TNote m = s.Periodes[p].Moyenne;
      // A missing average breaks the line: the next real one starts afresh with MoveTo instead of
      // being joined across the hole. A single average between two missing ones shows as a lone
      // point.
      if (!EstNoteReelle(m)) {
        premier = true;
        continue;
      }
      const int32_t y = Y(zone, PointsGraphes(m));
      if (premier) canvas.MoveTo(x(p), y);
      else canvas.LineTo(x(p), y);
      premier = false;
      canvas.Brush.Color = couleur;
      canvas.Ellipse(x(p) - 3, y - 3, x(p) + 4, y + 4);
      // Puts the pen back at the point's centre, where the next segment has to begin.
      canvas.MoveTo(x(p), y);
    }
    canvas.Pen.Width = 1;
  }
  for (std::size_t i = 0; i < noms.size(); ++i) {
    const TColor couleur = couleurs[i % std::size(couleurs)];
    Ecrire(canvas, noms[i].first.X + 5, noms[i].first.Y - 16, noms[i].second, couleur, true, 7);
  }
  // The period names under the points, on the zone's bottom line.
  const auto& ps = e->Services.front().Periodes;
  for (std::size_t p = 0; p < ps.size(); ++p) {
    canvas.Font = TFont();
    canvas.Font.Name = "Arial";
    canvas.Font.SetSize(7);
    std::string libelle = ps[p].Libelle;
    // Each name may use one period's share less 4 pixels, so that neighbouring names stay apart:
    // 260 pixels over 3 periods leave 82.
    TBCEcrireTexte::TronquerTexte(libelle, &canvas, largeur / static_cast<int32_t>(periodes) - 4, ".");
    const int32_t w = canvas.TextWidth(libelle);
    Ecrire(canvas, x(p) - w / 2, zone.Bottom - 14, libelle, 0x555555, false, 7);
  }
}

// ---- Profile ----

void TLumGrapheSecteur::DefinirNombreValeurs(int32_t n) {
  nombreValeurs_ = std::max(n, 0);
  Actualiser();
}

void TLumGrapheSecteur::PeindreZone(TCanvas& canvas, const TRect& zone) {
  // Although the radar draws no columns, a column count of zero still switches it off. The axis
  // count is then limited to the rows present in Lignes.
  if (!Donnees || NombreColonnes() == 0) return;
  const int32_t n = std::min<int32_t>(nombreValeurs_, static_cast<int32_t>(Lignes.size()));
  if (n <= 0) return;
  // Room for the axis names around the rings.
  const int32_t cx = (zone.Left + zone.Right) / 2, cy = (zone.Top + zone.Bottom) / 2;
  // Keeps 60 pixels on the left and right and 18 above and below for the names. A 288 by 188 area
  // gives the smaller of 168 and 152, halved to a radius of 76; very small areas still get 10.
  const int32_t rayon = std::max(10, std::min(zone.Right - zone.Left - 120, zone.Bottom - zone.Top - 36) / 2);
  // Places a value on axis i. The angle starts at minus a quarter turn, the top, and grows
  // clockwise because screen heights grow downwards: with 4 axes the order is top, right, bottom,
  // left. A value of 10 lies at half the radius.
  auto point = [&](int32_t i, double valeur) {
    const double a = -std::numbers::pi / 2 + 2 * std::numbers::pi * i / n;
    const double r = rayon * std::clamp(valeur, 0.0, 20.0) / 20.0;
    return TPoint{cx + static_cast<int32_t>(std::lround(r * std::cos(a))), cy + static_cast<int32_t>(std::lround(r * std::sin(a)))};
  };
  canvas.Brush.Style = bsClear;
  for (int32_t anneau = 5; anneau <= 20; anneau += 5) {
    std::vector<TPoint> pts;
    for (int32_t i = 0; i < n; ++i) pts.push_back(point(i, anneau));
    canvas.Pen.Color = anneau == 10 ? GRIS_CADRE_GRAPHES : GRIS_LIGNES_GRAPHES;
    // Fewer than three axes enclose no area, so only the spokes are drawn then.
    if (n >= 3) canvas.Polygon(pts);
  }
  for (int32_t i = 0; i < n; ++i) {
    canvas.Pen.Color = GRIS_LIGNES_GRAPHES;
    canvas.MoveTo(cx, cy);
    const TPoint p = point(i, 20);
    canvas.LineTo(p.X, p.Y);
  }
  // The values of each outline (points, -1 without a value): per family the class's, the level's
  // and each selected student's.
  auto points = [](TNote n) { return EstNoteReelle(n) ? PointsGraphes(n) : -1.0; };
  std::vector<double> classe(static_cast<std::size_t>(n)), niveau(static_cast<std::size_t>(n));
  for (int32_t i = 0; i < n; ++i) {
    const TLigneFamilleGraphe& f = Donnees->Familles[Lignes[static_cast<std::size_t>(i)]];
    classe[static_cast<std::size_t>(i)] = points(DonnerMoyenneFamilleGraphe(f));
    niveau[static_cast<std::size_t>(i)] = points(f.MoyenneNiveau);
  }
  // Draws one outline from values in axis order. Axes at -1 are left out, so the outline joins the
  // neighbours on either side. Three or more points close into a polygon, two make a line, and one
  // shows only its dot.
  auto contour = [&](const std::vector<double>& valeurs, TColor couleur, int32_t epaisseur, TPenStyle style) {
    std::vector<TPoint> pts;
    for (int32_t i = 0; i < n; ++i)
      if (valeurs[static_cast<std::size_t>(i)] >= 0) pts.push_back(point(i, valeurs[static_cast<std::size_t>(i)]));
    canvas.Pen.Color = couleur;
    canvas.Pen.Width = epaisseur;
    canvas.Pen.Style = style;
    // The inside stays clear so that an outline does not hide those drawn before it.
    canvas.Brush.Style = bsClear;
    if (pts.size() >= 3) canvas.Polygon(pts);
    else if (pts.size() == 2) canvas.Polyline(pts);
    // The pen returns to solid and one pixel before the dots, otherwise the level's dashes would
    // also break up their edges.
    canvas.Pen.Style = psSolid;
    canvas.Pen.Width = 1;
    canvas.Brush.Style = bsSolid;
    canvas.Brush.Color = couleur;
    for (const TPoint& p : pts) canvas.Ellipse(p.X - 2, p.Y - 2, p.X + 3, p.Y + 3);
  };
  // The level goes first, then the students, and the class last, so the class's outline stays on
  // top where they meet.
  if (Option(2)) contour(niveau, 0x808080, 1, psDash);
  if (Option(1))
    for (std::size_t place = 0; place < Donnees->Eleves.size(); ++place) {
      std::vector<double> siennes(static_cast<std::size_t>(n));
      for (int32_t i = 0; i < n; ++i)
        siennes[static_cast<std::size_t>(i)] =
            points(DonnerMoyenneEleveFamilleGraphe(Donnees->Familles[Lignes[static_cast<std::size_t>(i)]], Donnees->Eleves[place]));
      // The legend computes its colour from the same place + 1, so both must change together for a
      // student's name to match his outline.
      contour(siennes, AssombrirCouleur(true, DonnerCouleurGrapheClasse(place + 1)), 2, psSolid);
    }
  contour(classe, COULEUR_CLASSE_GRAPHES, 2, psSolid);
  canvas.Brush.Style = bsSolid;
  // The legend, down the left side: the class, the level, then each student drawn.
  std::vector<std::pair<std::string, TColor>> legende = {{Legende, COULEUR_CLASSE_GRAPHES}};
  if (Option(2)) legende.push_back({LegendeNiveau, 0x808080});
  // NomsEleves must follow the order of Donnees->Eleves, as the same place reads both; the shorter
  // of the two ends the student entries.
  if (Option(1))
    for (std::size_t place = 0; place < Donnees->Eleves.size() && place < NomsEleves.size(); ++place)
      legende.push_back({NomsEleves[place], AssombrirCouleur(true, DonnerCouleurGrapheClasse(place + 1))});
  // The legend is stacked up from the bottom at 14 pixels an entry, so three entries start 42
  // pixels above it.
  int32_t yLegende = zone.Bottom - 14 * static_cast<int32_t>(legende.size());
  for (const auto& [texte, couleur] : legende) {
    canvas.Brush.Color = couleur;
    canvas.FillRect(Rect(zone.Left, yLegende + 5, zone.Left + 12, yLegende + 8));
    Ecrire(canvas, zone.Left + 16, yLegende, texte, couleur, false, 8);
    yLegende += 14;
  }
  // The axis names outside the rings, and the class's values at their points.
  for (int32_t i = 0; i < n; ++i) {
    const TLigneFamilleGraphe& f = Donnees->Familles[Lignes[static_cast<std::size_t>(i)]];
    const TPoint p = point(i, 20);
    std::string nom = f.NomFamille;
    canvas.Font = TFont();
    canvas.Font.Name = "Arial";
    canvas.Font.SetSize(8);
    TBCEcrireTexte::TronquerTexte(nom, &canvas, 110, ".");
    const int32_t w = canvas.TextWidth(nom), h = canvas.TextHeight("0");
    // Names grow away from the centre: on the left they end 4 pixels before the axis tip, on the
    // right they start 4 pixels after it. Tips within 2 pixels of the centre line get a centred
    // name, as for the top axis. The next line does the same vertically.
    const int32_t x = p.X < cx - 2 ? p.X - w - 4 : p.X > cx + 2 ? p.X + 4 : p.X - w / 2;
    const int32_t y = p.Y < cy - 2 ? p.Y - h - 2 : p.Y > cy + 2 ? p.Y + 2 : p.Y - h / 2;
    Ecrire(canvas, x, y, nom, clBlack, true, 8);
    const double valeur = classe[static_cast<std::size_t>(i)];
    // An axis without a class average holds -1 and gets no text, since the conversion would turn
    // it into a grade of 0.
    if (Option(3) && valeur >= 0) {
      const TPoint q = point(i, valeur);
      Ecrire(canvas, q.X + 3, q.Y - 12, TexteNoteGraphe(NoteDePointsGraphes(valeur)), COULEUR_CLASSE_GRAPHES, false, 7);
    }
  }
}

void DefinirNombreValeursGraphe(TLumGrapheSecteur& graphe, int32_t n) {
  graphe.DefinirNombreValeurs(n);
  // The setter has already requested a repaint; a visible chart is also redrawn at once instead of
  // waiting for it.
  if (graphe.Visible()) graphe.Repaint();
}

void DefinirGenreGraphe(TLumGrapheResultat& graphe, uint8_t valeur) {
  // Genre is a plain public field, so setting it directly requests no repaint; this function adds
  // the request.
  graphe.Genre = valeur;
  graphe.Actualiser();
}

// ---- Registration with the form builder ----

namespace {

// Builds the form builder's description for one chart class. T must be concrete, since the creator
// makes it with new; the owner is passed to the constructor, while the parent is set only when
// there is one.
template <class T>
TClasseFiche ClasseGrapheResultat() {
  TClasseFiche c;
  c.Parent = "TCustomPanel";
  c.Creer = [](TComponent* owner, TWinControl* parent) -> TComponent* {
    T* t = new T(owner);
    if (parent) t->SetParent(parent);
    return t;
  };
  c.Evenements = {{"OnDblClickObjet", [](TComponent* composant, const std::any& a) {
                     using F = std::function<void(TComponent*, int32_t)>;
                     // The stored handler must be exactly this std::function type: a bare lambda
                     // placed in the any does not match. The pointer form of any_cast then gives
                     // null instead of throwing, and the binding answers false.
                     const F* f = std::any_cast<F>(&a);
                     // The cast goes to the shared base, which holds the event, so one binding
                     // serves the three kinds.
                     auto* g = dynamic_cast<TLumGrapheResultat*>(composant);
                     if (!f || !g) return false;
                     g->OnDblClickObjet = *f;
                     return true;
                   }}};
  return c;
}

}  // namespace

// The base chart is left out because it is abstract and could not be created by name.
void EnregistrerClassesGraphesResultat() {
  EnregistrerClasseFiche("TLumGrapheSecteur", ClasseGrapheResultat<TLumGrapheSecteur>());
  EnregistrerClasseFiche("TLumGrapheBloc", ClasseGrapheResultat<TLumGrapheBloc>());
  EnregistrerClasseFiche("TLumGrapheEvolution", ClasseGrapheResultat<TLumGrapheEvolution>());
}

}  // namespace korvale
