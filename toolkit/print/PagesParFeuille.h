// Replaying page pictures: a page recorded once as a metafile (the toolkit's
// TMetafile, a cairo recording surface drawn through TMetafileCanvas) is
// replayed on the printer, on a PDF page or on a preview, at its own size,
// stretched, or scaled into a cell when several pages share one sheet.
//
// Coordinates are those of the context's user space (device pixels on the
// printer's pages). On PDF and printer pages the replay stays vector and is
// exact at any scale. On raster surfaces (previews) cairo 1.16 shrinks a
// replay reduced by a large odd factor (about 1.5% at 1/18): fine for the eye,
// measurements belong on the PDF.
// Pure functions over their arguments; not thread-safe for a shared context.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <vector>

namespace korvale {

class TMetafile;

struct TRectanglePixels {
  double gauche = 0, haut = 0, largeur = 0, hauteur = 0;
};

// The page at its own size with its top-left corner at (x, y).
void DessinerPage(cairo_t* cr, const TMetafile& page, double x, double y);
// The page stretched to fill the rectangle (its proportions follow the rectangle).
void DessinerPageEtiree(cairo_t* cr, const TMetafile& page, const TRectanglePixels& r);
// The page scaled by one factor to the largest size that fits in the
// rectangle, centred in it: the page keeps its proportions.
void DessinerPageProportionnee(cairo_t* cr, const TMetafile& page, const TRectanglePixels& r);

// The cell `indice` (row by row from 0) of a grid of colonnes x lignes cells
// sharing the zone, `gouttiere` pixels between neighbouring cells; an empty
// rectangle for a grid of no cell.
TRectanglePixels DonnerCelluleGrille(const TRectanglePixels& zone, int32_t colonnes,
                                     int32_t lignes, double gouttiere, int32_t indice);

// Several pages on one sheet: page i goes, proportions kept, in cell i of a
// colonnes x lignes grid over the zone. Pages beyond the grid and absent pages
// are not drawn. Answers the number of pages drawn.
int32_t DessinerPagesParFeuille(cairo_t* cr, const std::vector<const TMetafile*>& pages,
                                int32_t colonnes, int32_t lignes, const TRectanglePixels& zone,
                                double gouttiere = 0);

}  // namespace korvale
