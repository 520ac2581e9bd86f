// Page pictures: a page drawn once, kept as its drawing operations (a cairo
// recording surface, vector, nothing rasterised) and replayed later on the
// printer, on a PDF page or on a preview, whole or scaled into a cell when
// several pages share a sheet.
//
// Ownership: TMetafichier owns its recording surface. At most one
// TCanevasMetafichier is open on it at a time; the canvas holds a reference
// to the surface, so a canvas may outlive its picture safely. Closing the
// canvas (Terminer or its destructor) completes the picture; replaying an
// open picture shows what has been drawn so far.
// Units: the picture is sized in device pixels of its reference device (the
// printer it is drawn for) and keeps that device's resolution, so replaying on
// a device of another resolution can scale it to the same physical size.
// Precision: on PDF and printer pages the replay is vector and exact at any
// scale. On raster pictures (previews) cairo 1.16 shrinks a replay that is
// reduced by a large odd factor (about 1.5% at 1/18): previews are fine for
// the eye, measurements belong on the PDF.
// Not thread-safe: one thread at a time per picture.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <vector>

namespace korvale {

struct TRectanglePixels {
  double gauche = 0, haut = 0, largeur = 0, hauteur = 0;
};

class TMetafichier;

// The drawing context on a picture: cairo in device pixels, origin at the
// picture's top-left corner, drawing outside the picture clipped away.
class TCanevasMetafichier {
 public:
  explicit TCanevasMetafichier(TMetafichier& image);
  ~TCanevasMetafichier();
  TCanevasMetafichier(const TCanevasMetafichier&) = delete;
  TCanevasMetafichier& operator=(const TCanevasMetafichier&) = delete;

  // The context; none once the canvas is closed.
  cairo_t* DonnerContexte() const { return contexte_; }
  // Closes the canvas: the picture is complete. Further calls do nothing.
  void Terminer();

 private:
  cairo_t* contexte_ = nullptr;
};

class TMetafichier {
 public:
  // A blank picture of largeur x hauteur device pixels of a device at
  // resolutionX x resolutionY dots per inch (sizes below 1 become 1).
  TMetafichier(int32_t largeur, int32_t hauteur, int32_t resolutionX, int32_t resolutionY);
  ~TMetafichier();
  TMetafichier(const TMetafichier&) = delete;
  TMetafichier& operator=(const TMetafichier&) = delete;

  int32_t DonnerLargeur() const { return largeur_; }
  int32_t DonnerHauteur() const { return hauteur_; }
  int32_t DonnerResolutionX() const { return resolutionX_; }
  int32_t DonnerResolutionY() const { return resolutionY_; }
  cairo_surface_t* DonnerSurface() const { return surface_; }

  // Replays the picture at its own size with its top-left corner at (x, y) of
  // the context's current user space (device pixels of the same device).
  void Dessiner(cairo_t* cr, double x, double y) const;
  // Replays the picture stretched to fill the rectangle (proportions follow
  // the rectangle).
  void DessinerEtire(cairo_t* cr, const TRectanglePixels& r) const;
  // Replays the picture scaled by one factor to the largest size that fits in
  // the rectangle, centred in it: the page keeps its proportions.
  void DessinerProportionne(cairo_t* cr, const TRectanglePixels& r) const;

 private:
  cairo_surface_t* surface_;
  int32_t largeur_, hauteur_, resolutionX_, resolutionY_;
};

// The cell (column, row from 0, row by row) of a grid of colonnes x lignes
// cells sharing the zone, with `gouttiere` pixels between neighbouring cells.
TRectanglePixels DonnerCelluleGrille(const TRectanglePixels& zone, int32_t colonnes,
                                     int32_t lignes, double gouttiere, int32_t indice);

// Several pages on one sheet: page i goes, scaled with its proportions kept, in
// cell i of a colonnes x lignes grid over the zone, row by row. Pages beyond
// the grid are not drawn; a grid of less than one cell draws nothing. Answers
// the number of pages drawn.
int32_t DessinerPagesParFeuille(cairo_t* cr, const std::vector<const TMetafichier*>& pages,
                                int32_t colonnes, int32_t lignes, const TRectanglePixels& zone,
                                double gouttiere = 0);

}  // namespace korvale
