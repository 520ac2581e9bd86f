#include "platform/print/Metafichier.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace korvale {
namespace {

// An 8-bit grey picture to replay pages on.
struct TFeuille {
  TFeuille(int l, int h) : surface(cairo_image_surface_create(CAIRO_FORMAT_A8, l, h)), cr(cairo_create(surface)) {}
  ~TFeuille() {
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
  }
  // Coverage of pixel (x, y), 0 (blank) to 255 (fully drawn).
  int Pixel(int x, int y) {
    cairo_surface_flush(surface);
    return cairo_image_surface_get_data(surface)[y * cairo_image_surface_get_stride(surface) + x];
  }
  // Bounding box of the drawn pixels inside a zone: left, top, width, height.
  std::array<int, 4> Boite(int x0, int y0, int w, int h) {
    int g = x0 + w, t = y0 + h, d = -1, b = -1;
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x)
        if (Pixel(x, y) > 127) {
          g = std::min(g, x), d = std::max(d, x), t = std::min(t, y), b = std::max(b, y);
        }
    return d < 0 ? std::array<int, 4>{0, 0, 0, 0} : std::array<int, 4>{g, t, d - g + 1, b - t + 1};
  }
  cairo_surface_t* surface;
  cairo_t* cr;
};

TEST(Metafichier, RejoueLaPageASaTailleEtDecalee) {
  TMetafichier page(100, 50, 600, 600);
  {
    TCanevasMetafichier canevas(page);
    cairo_rectangle(canevas.DonnerContexte(), 10, 10, 20, 20);
    cairo_fill(canevas.DonnerContexte());
    cairo_rectangle(canevas.DonnerContexte(), 90, 40, 50, 50);  // runs off the page: clipped
    cairo_fill(canevas.DonnerContexte());
  }
  TFeuille f(300, 200);
  page.Dessiner(f.cr, 100, 100);
  EXPECT_EQ(f.Boite(100, 100, 35, 35), (std::array<int, 4>{110, 110, 20, 20}));
  // The second square stops at the page's edge (x 199, y 149).
  EXPECT_EQ(f.Boite(150, 120, 150, 80), (std::array<int, 4>{190, 140, 10, 10}));
}

TEST(Metafichier, CanevasTermineEtRejouePendantLeDessin) {
  auto page = std::make_unique<TMetafichier>(40, 40, 300, 300);
  TCanevasMetafichier canevas(*page);
  cairo_rectangle(canevas.DonnerContexte(), 0, 0, 10, 10);
  cairo_fill(canevas.DonnerContexte());
  TFeuille f(40, 40);
  page->Dessiner(f.cr, 0, 0);  // what is drawn so far
  EXPECT_EQ(f.Pixel(5, 5), 255);
  canevas.Terminer();
  EXPECT_EQ(canevas.DonnerContexte(), nullptr);
  canevas.Terminer();  // twice is harmless
  page.reset();        // the canvas is closed: freeing the picture first is safe
}

TEST(Metafichier, CellulesDeGrille) {
  TRectanglePixels zone{10, 20, 310, 200};
  TRectanglePixels c = DonnerCelluleGrille(zone, 3, 2, 5, 4);  // column 1, row 1
  EXPECT_DOUBLE_EQ(c.largeur, 100);
  EXPECT_DOUBLE_EQ(c.hauteur, 97.5);
  EXPECT_DOUBLE_EQ(c.gauche, 115);
  EXPECT_DOUBLE_EQ(c.haut, 122.5);
  EXPECT_DOUBLE_EQ(DonnerCelluleGrille(zone, 0, 2, 5, 0).largeur, 0);
  EXPECT_DOUBLE_EQ(DonnerCelluleGrille(zone, 2, 2, 500, 0).largeur, 0);  // gutters eat the zone
}

// A page replayed at half its size into a cell keeps its proportions and is
// centred: a 200 x 100 page in a 100 x 100 cell is 100 x 50, 25 pixels down.
TEST(Metafichier, ReductionProportionneeCentree) {
  TMetafichier page(200, 100, 600, 600);
  {
    TCanevasMetafichier canevas(page);
    cairo_rectangle(canevas.DonnerContexte(), 0, 0, 200, 100);
    cairo_fill(canevas.DonnerContexte());
  }
  TFeuille f(300, 300);
  page.DessinerProportionne(f.cr, {100, 100, 100, 100});
  EXPECT_EQ(f.Boite(0, 0, 300, 300), (std::array<int, 4>{100, 125, 100, 50}));
  TFeuille g(300, 300);
  page.DessinerEtire(g.cr, {0, 0, 100, 100});  // stretched: fills the square
  EXPECT_EQ(g.Boite(0, 0, 300, 300), (std::array<int, 4>{0, 0, 100, 100}));
  TFeuille h(300, 300);
  std::vector<const TMetafichier*> pages = {&page, nullptr, &page};
  EXPECT_EQ(DessinerPagesParFeuille(h.cr, pages, 2, 2, {0, 0, 200, 200}), 2);
  EXPECT_EQ(h.Boite(0, 0, 100, 100), (std::array<int, 4>{0, 25, 100, 50}));
  EXPECT_EQ(h.Boite(100, 0, 100, 100), (std::array<int, 4>{0, 0, 0, 0}));  // no page 2
  EXPECT_EQ(h.Boite(0, 100, 100, 100), (std::array<int, 4>{0, 125, 100, 50}));
  EXPECT_EQ(DessinerPagesParFeuille(h.cr, pages, 0, 3, {0, 0, 200, 200}), 0);
}

}  // namespace
}  // namespace korvale
