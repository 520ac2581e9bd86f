/*
 * Replays recorded pages by mapping each onto a rectangle of the target context. The drawing
 * functions all end in DessinerPageEtiree: the others only choose the rectangle, from the page's
 * own size, a proportional fit or a grid cell. No state is kept between calls.
 */
#include "toolkit/print/PagesParFeuille.h"

#include "toolkit/ui/Images.h"

#include <algorithm>

namespace korvale {

void DessinerPage(cairo_t* cr, const TMetafile& page, double x, double y) {
  DessinerPageEtiree(cr, page, {x, y, double(page.Width()), double(page.Height())});
}

void DessinerPageEtiree(cairo_t* cr, const TMetafile& page, const TRectanglePixels& r) {
  if (!cr || page.Width() <= 0 || page.Height() <= 0 || r.largeur <= 0 || r.hauteur <= 0) return;
  cairo_save(cr);
  // The clip is set before the matrix changes because r is in the caller's coordinates. The
  // restore undoes both.
  cairo_rectangle(cr, r.gauche, r.haut, r.largeur, r.hauteur);
  cairo_clip(cr);
  cairo_translate(cr, r.gauche, r.haut);
  cairo_scale(cr, r.largeur / page.Width(), r.hauteur / page.Height());
  cairo_set_source_surface(cr, page.Surface(), 0, 0);
  cairo_paint(cr);
  cairo_restore(cr);
}

void DessinerPageProportionnee(cairo_t* cr, const TMetafile& page, const TRectanglePixels& r) {
  if (page.Width() <= 0 || page.Height() <= 0 || r.largeur <= 0 || r.hauteur <= 0) return;
  // The smaller ratio makes both sides fit: a 1000 x 2000 page in a 500 x 500 rectangle gets 0.25,
  // becomes 250 x 500 and starts 125 from the left.
  double echelle = std::min(r.largeur / page.Width(), r.hauteur / page.Height());
  double l = page.Width() * echelle, h = page.Height() * echelle;
  DessinerPageEtiree(cr, page, {r.gauche + (r.largeur - l) / 2, r.haut + (r.hauteur - h) / 2, l, h});
}

TRectanglePixels DonnerCelluleGrille(const TRectanglePixels& zone, int32_t colonnes,
                                     int32_t lignes, double gouttiere, int32_t indice) {
  if (colonnes < 1 || lignes < 1 || indice < 0) return {};
  // With a zone 210 wide, 2 columns and a gutter of 10, cells are 100 wide and the second starts
  // at 110. Gutters wider than the zone give size 0, and nothing is drawn.
  double l = std::max(0.0, (zone.largeur - gouttiere * (colonnes - 1)) / colonnes);
  double h = std::max(0.0, (zone.hauteur - gouttiere * (lignes - 1)) / lignes);
  int32_t colonne = indice % colonnes, ligne = indice / colonnes;
  return {zone.gauche + colonne * (l + gouttiere), zone.haut + ligne * (h + gouttiere), l, h};
}

int32_t DessinerPagesParFeuille(cairo_t* cr, const std::vector<const TMetafile*>& pages,
                                int32_t colonnes, int32_t lignes, const TRectanglePixels& zone,
                                double gouttiere) {
  if (colonnes < 1 || lignes < 1) return 0;
  int64_t cellules = static_cast<int64_t>(colonnes) * lignes;
  int32_t dessinees = 0;
  for (size_t i = 0; i < pages.size() && static_cast<int64_t>(i) < cellules; ++i) {
    // An absent page leaves its cell empty; later pages keep their places.
    if (!pages[i]) continue;
    DessinerPageProportionnee(
        cr, *pages[i], DonnerCelluleGrille(zone, colonnes, lignes, gouttiere, static_cast<int32_t>(i)));
    ++dessinees;
  }
  return dessinees;
}

}  // namespace korvale
