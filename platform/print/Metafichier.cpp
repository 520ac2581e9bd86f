/*
 * Replays recorded page pictures through a single path. DessinerPagesParFeuille asks
 * DonnerCelluleGrille for a cell, DessinerProportionne shrinks that cell to the page's
 * proportions, and DessinerEtire does the cairo work; Dessiner enters the same path with the
 * picture's own size. The canvas writes to the recording surface that these replays later use as
 * their source.
 */
#include "platform/print/Metafichier.h"

#include <algorithm>

namespace korvale {

TCanevasMetafichier::TCanevasMetafichier(TMetafichier& image)
    : contexte_(cairo_create(image.DonnerSurface())) {}

TCanevasMetafichier::~TCanevasMetafichier() { Terminer(); }

void TCanevasMetafichier::Terminer() {
  // A null context marks a closed canvas, which lets the destructor run after an explicit call.
  if (!contexte_) return;
  cairo_surface_t* surface = cairo_get_target(contexte_);
  cairo_destroy(contexte_);
  contexte_ = nullptr;
  cairo_surface_flush(surface);
}

TMetafichier::TMetafichier(int32_t largeur, int32_t hauteur, int32_t resolutionX,
                           int32_t resolutionY)
    : largeur_(std::max(largeur, 1)),
      hauteur_(std::max(hauteur, 1)),
      resolutionX_(std::max(resolutionX, 1)),
      resolutionY_(std::max(resolutionY, 1)) {
  cairo_rectangle_t etendue = {0, 0, static_cast<double>(largeur_),
                               static_cast<double>(hauteur_)};
  surface_ = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &etendue);
}

TMetafichier::~TMetafichier() { cairo_surface_destroy(surface_); }

void TMetafichier::Dessiner(cairo_t* cr, double x, double y) const {
  DessinerEtire(cr, {x, y, static_cast<double>(largeur_), static_cast<double>(hauteur_)});
}

void TMetafichier::DessinerEtire(cairo_t* cr, const TRectanglePixels& r) const {
  if (r.largeur <= 0 || r.hauteur <= 0) return;
  cairo_save(cr);
  cairo_rectangle(cr, r.gauche, r.haut, r.largeur, r.hauteur);
  cairo_clip(cr);
  // The clip is set in the caller's coordinates, before the transform changes. Translating before
  // scaling keeps the rectangle's corner from being scaled as well.
  cairo_translate(cr, r.gauche, r.haut);
  cairo_scale(cr, r.largeur / largeur_, r.hauteur / hauteur_);
  cairo_set_source_surface(cr, surface_, 0, 0);
  cairo_paint(cr);
  cairo_restore(cr);
}

void TMetafichier::DessinerProportionne(cairo_t* cr, const TRectanglePixels& r) const {
  if (r.largeur <= 0 || r.hauteur <= 0) return;
  // The smaller ratio wins so that neither side overflows. A 2000 x 3000 picture in a 1000 x 1000
  // rectangle gets min(0.5, 0.333), is drawn about 667 x 1000 and starts about 167 from the left
  // edge.
  double echelle = std::min(r.largeur / largeur_, r.hauteur / hauteur_);
  double l = largeur_ * echelle, h = hauteur_ * echelle;
  DessinerEtire(cr, {r.gauche + (r.largeur - l) / 2, r.haut + (r.hauteur - h) / 2, l, h});
}

TRectanglePixels DonnerCelluleGrille(const TRectanglePixels& zone, int32_t colonnes,
                                     int32_t lignes, double gouttiere, int32_t indice) {
  if (colonnes < 1 || lignes < 1 || indice < 0) return {};
  // Gutters lie between cells, not around them: a zone 210 wide with 2 columns and a gutter of 10
  // gives cells of 100. Index 3 is then column 1, row 1, with its left edge 110 into the zone.
  // Gutters wider than the zone give a size of 0, which the drawing methods skip.
  double l = std::max(0.0, (zone.largeur - gouttiere * (colonnes - 1)) / colonnes);
  double h = std::max(0.0, (zone.hauteur - gouttiere * (lignes - 1)) / lignes);
  int32_t colonne = indice % colonnes, ligne = indice / colonnes;
  return {zone.gauche + colonne * (l + gouttiere), zone.haut + ligne * (h + gouttiere), l, h};
}

int32_t DessinerPagesParFeuille(cairo_t* cr, const std::vector<const TMetafichier*>& pages,
                                int32_t colonnes, int32_t lignes, const TRectanglePixels& zone,
                                double gouttiere) {
  if (colonnes < 1 || lignes < 1) return 0;
  // The product is taken in 64 bits because two large int32_t counts could overflow.
  int64_t cellules = static_cast<int64_t>(colonnes) * lignes;
  int32_t dessinees = 0;
  for (size_t i = 0; i < pages.size() && static_cast<int64_t>(i) < cellules; ++i) {
    // A null entry leaves its cell blank and is not counted; later pages keep their own cells.
    if (!pages[i]) continue;
    pages[i]->DessinerProportionne(
        cr, DonnerCelluleGrille(zone, colonnes, lignes, gouttiere, static_cast<int32_t>(i)));
    ++dessinees;
  }
  return dessinees;
}

}  // namespace korvale
