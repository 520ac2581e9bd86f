#include "toolkit/print/PagesParFeuille.h"
#include "toolkit/ui/Images.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace korvale {
namespace {

// An 8-bit coverage picture to replay pages on.
struct TFeuille {
  TFeuille(int l, int h) : surface(cairo_image_surface_create(CAIRO_FORMAT_A8, l, h)), cr(cairo_create(surface)) {}
  ~TFeuille() {
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
  }
  int Pixel(int x, int y) {
    cairo_surface_flush(surface);
    return cairo_image_surface_get_data(surface)[y * cairo_image_surface_get_stride(surface) + x];
  }
  // Bounding box of the drawn pixels inside a zone: left, top, width, height.
  std::array<int, 4> Boite(int x0, int y0, int w, int h) {
    int g = x0 + w, t = y0 + h, d = -1, b = -1;
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x)
        if (Pixel(x, y) > 127) g = std::min(g, x), d = std::max(d, x), t = std::min(t, y), b = std::max(b, y);
    return d < 0 ? std::array<int, 4>{0, 0, 0, 0} : std::array<int, 4>{g, t, d - g + 1, b - t + 1};
  }
  cairo_surface_t* surface;
  cairo_t* cr;
};

void Remplir(TCanvas& canevas, const TRect& r) {
  canevas.Brush.Color = clBlack;
  canevas.FillRect(r);
}

TEST(PagesParFeuille, RejoueLaPageASaTailleEtDecalee) {
  TMetafile page(100, 50);
  {
    TMetafileCanvas canevas(page);
    Remplir(canevas, Rect(10, 10, 30, 30));
    Remplir(canevas, Rect(90, 40, 140, 90));  // runs off the page: clipped
  }
  TFeuille f(300, 200);
  DessinerPage(f.cr, page, 100, 100);
  EXPECT_EQ(f.Boite(100, 100, 35, 35), (std::array<int, 4>{110, 110, 20, 20}));
  // The second square stops at the page's edge.
  EXPECT_EQ(f.Boite(150, 120, 150, 80), (std::array<int, 4>{190, 140, 10, 10}));
}

TEST(PagesParFeuille, RejoueCeQuiEstDejaDessine) {
  auto page = std::make_unique<TMetafile>(40, 40);
  auto canevas = std::make_unique<TMetafileCanvas>(*page);
  Remplir(*canevas, Rect(0, 0, 10, 10));
  TFeuille f(40, 40);
  DessinerPage(f.cr, *page, 0, 0);
  EXPECT_EQ(f.Pixel(5, 5), 255);
  EXPECT_EQ(f.Pixel(15, 15), 0);
  page.reset();  // the canvas keeps its own reference to the recording
  Remplir(*canevas, Rect(10, 10, 20, 20));
  canevas.reset();
}

TEST(PagesParFeuille, ReductionProportionneeCentreeEtGrille) {
  TMetafile page(200, 100);
  {
    TMetafileCanvas canevas(page);
    Remplir(canevas, Rect(0, 0, 200, 100));
  }
  // A 200 x 100 page in a 100 x 100 cell is 100 x 50, 25 pixels down.
  TFeuille f(300, 300);
  DessinerPageProportionnee(f.cr, page, {100, 100, 100, 100});
  EXPECT_EQ(f.Boite(0, 0, 300, 300), (std::array<int, 4>{100, 125, 100, 50}));
  TFeuille g(300, 300);
  DessinerPageEtiree(g.cr, page, {0, 0, 100, 100});
  EXPECT_EQ(g.Boite(0, 0, 300, 300), (std::array<int, 4>{0, 0, 100, 100}));

  TFeuille h(300, 300);
  std::vector<const TMetafile*> pages = {&page, nullptr, &page, &page, &page};
  EXPECT_EQ(DessinerPagesParFeuille(h.cr, pages, 2, 2, {0, 0, 200, 200}), 3);  // page 5 has no cell
  EXPECT_EQ(h.Boite(0, 0, 100, 100), (std::array<int, 4>{0, 25, 100, 50}));
  EXPECT_EQ(h.Boite(100, 0, 100, 100), (std::array<int, 4>{0, 0, 0, 0}));  // no page 2
  EXPECT_EQ(h.Boite(0, 100, 100, 100), (std::array<int, 4>{0, 125, 100, 50}));
  EXPECT_EQ(h.Boite(0, 200, 300, 100), (std::array<int, 4>{0, 0, 0, 0}));
  EXPECT_EQ(DessinerPagesParFeuille(h.cr, pages, 0, 3, {0, 0, 200, 200}), 0);
  TMetafile vide;
  DessinerPageProportionnee(h.cr, vide, {0, 0, 10, 10});  // an empty picture draws nothing
}

TEST(PagesParFeuille, CellulesDeGrille) {
  TRectanglePixels zone{10, 20, 310, 200};
  TRectanglePixels c = DonnerCelluleGrille(zone, 3, 2, 5, 4);  // column 1, row 1
  EXPECT_DOUBLE_EQ(c.largeur, 100);
  EXPECT_DOUBLE_EQ(c.hauteur, 97.5);
  EXPECT_DOUBLE_EQ(c.gauche, 115);
  EXPECT_DOUBLE_EQ(c.haut, 122.5);
  EXPECT_DOUBLE_EQ(DonnerCelluleGrille(zone, 0, 2, 5, 0).largeur, 0);
  EXPECT_DOUBLE_EQ(DonnerCelluleGrille(zone, 2, 2, 500, 0).largeur, 0);  // gutters eat the zone
}

}  // namespace
}  // namespace korvale
