#include "screens/general/ImagesFenetrePrincipale.h"

#include <array>
#include <memory>
#include <vector>

#include "toolkit/ui/Images.h"

namespace korvale {

namespace {

constexpr TColor kVertCoche = TColor(0x1E9E2A);   // $00BBGGRR: a dark green
constexpr TColor kGrisTrait = TColor(0x707070);

// A grey outline around a white fill.
void PreparerContour(TCanvas& c) {
  c.Pen.Color = kGrisTrait;
  c.Pen.Width = 1;
  c.Brush.Color = clWhite;
  c.Brush.Style = bsSolid;
}

void DessinerAjoutElement(TCanvas& c) {
  PreparerContour(c);
  c.Ellipse(1, 1, 15, 15);
  c.Brush.Color = kVertCoche;
  c.FillRect({7, 4, 9, 12});
  c.FillRect({4, 7, 12, 9});
}

void DessinerDetail(TCanvas& c) {
  PreparerContour(c);
  c.Rectangle(3, 1, 13, 15);
  c.Brush.Color = kGrisTrait;
  for (int32_t y : {4, 7, 10}) c.FillRect({5, y, 11, y + 1});
}

void DessinerCoche(TCanvas& c) {
  c.Pen.Color = kVertCoche;
  c.Pen.Width = 3;
  c.Polyline({{3, 8}, {6, 12}, {13, 3}});
}

// A closed envelope: its outline and the flap's two strokes.
void DessinerCourrier(TCanvas& c) {
  PreparerContour(c);
  c.Rectangle(1, 3, 15, 13);
  c.Polyline({{1, 3}, {8, 9}, {14, 3}});
}

// A mobile telephone with its screen and a bubble of text.
void DessinerSMS(TCanvas& c) {
  PreparerContour(c);
  c.Rectangle(2, 1, 10, 15);
  c.Brush.Color = kGrisTrait;
  c.FillRect({4, 3, 8, 8});
  c.FillRect({5, 12, 7, 13});
  c.Brush.Color = kVertCoche;
  c.FillRect({11, 2, 16, 6});
}

// A handset: the two ear pieces joined by the handle, over a cradle.
void DessinerTelephone(TCanvas& c) {
  c.Pen.Color = kGrisTrait;
  c.Pen.Width = 1;
  c.Brush.Color = kGrisTrait;
  c.Brush.Style = bsSolid;
  c.Polygon({{1, 6}, {1, 3}, {4, 1}, {12, 1}, {15, 3}, {15, 6}, {11, 6}, {11, 4}, {5, 4}, {5, 6}});
  c.Brush.Color = clWhite;
  c.Polygon({{3, 14}, {4, 9}, {6, 7}, {10, 7}, {12, 9}, {13, 14}});
  c.Brush.Color = kGrisTrait;
  c.FillRect({7, 9, 9, 11});
}

// A fax machine: its body, the keys and the sheet coming out of the top.
void DessinerFax(TCanvas& c) {
  PreparerContour(c);
  c.Rectangle(4, 1, 12, 7);
  for (int32_t y : {3, 5}) {
    c.Brush.Color = kGrisTrait;
    c.FillRect({6, y, 10, y + 1});
  }
  c.Brush.Color = clWhite;
  c.Rectangle(1, 6, 15, 15);
  c.Brush.Color = kGrisTrait;
  for (int32_t x : {3, 6, 9}) c.FillRect({x, 10, x + 2, 12});
}

// The "@" of an e-mail address, in a circle's outline.
void DessinerMail(TCanvas& c) {
  c.Pen.Color = kGrisTrait;
  c.Pen.Width = 2;
  c.Brush.Style = bsClear;
  c.Ellipse(5, 5, 11, 11);
  c.Pen.Width = 1;
  c.Arc({1, 1, 15, 15}, {15, 11}, {12, 14});
  c.MoveTo(11, 6);
  c.LineTo(11, 11);
  c.LineTo(14, 11);
}

// Two people face to face: two heads and two shoulders.
void DessinerEntretien(TCanvas& c) {
  PreparerContour(c);
  c.Ellipse(1, 2, 6, 7);
  c.Ellipse(10, 2, 15, 7);
  c.Brush.Color = kVertCoche;
  c.Ellipse(0, 8, 7, 16);
  c.Brush.Color = kGrisTrait;
  c.Ellipse(9, 8, 16, 16);
}

}  // namespace

TBitmap BitmapTransparent(int32_t largeur, int32_t hauteur) {
  TBitmap b;
  const std::vector<uint8_t> vide(size_t(largeur) * size_t(hauteur) * 4, 0);
  b.SetRGBA(largeur, hauteur, vide.data());
  b.PixelFormat = TPixelFormat::pf32bit;
  return b;
}

TBitmap& ImageFenetrePrincipale(TImageFenetrePrincipale image) {
  static std::array<std::unique_ptr<TBitmap>, size_t(TImageFenetrePrincipale::Nombre) + 1> images;
  std::unique_ptr<TBitmap>& b = images[size_t(image)];
  if (!b) {
    b = std::make_unique<TBitmap>(BitmapTransparent(CoteImageFenetrePrincipale, CoteImageFenetrePrincipale));
    TCanvas& c = b->Canvas();
    switch (image) {
      case TImageFenetrePrincipale::AjoutElement: DessinerAjoutElement(c); break;
      case TImageFenetrePrincipale::Detail: DessinerDetail(c); break;
      case TImageFenetrePrincipale::Coche: DessinerCoche(c); break;
      case TImageFenetrePrincipale::Courrier: DessinerCourrier(c); break;
      case TImageFenetrePrincipale::SMS: DessinerSMS(c); break;
      case TImageFenetrePrincipale::Telephone: DessinerTelephone(c); break;
      case TImageFenetrePrincipale::Fax: DessinerFax(c); break;
      case TImageFenetrePrincipale::Mail: DessinerMail(c); break;
      case TImageFenetrePrincipale::Entretien: DessinerEntretien(c); break;
      case TImageFenetrePrincipale::Nombre: break;
    }
    b->Modified();
  }
  return *b;
}

void DessinerImageFenetrePrincipale(TCanvas& canvas, int32_t x, int32_t y, TImageFenetrePrincipale image) {
  canvas.Draw(x, y, ImageFenetrePrincipale(image));
}

}  // namespace korvale
