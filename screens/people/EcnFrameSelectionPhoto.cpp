/*
 * Fits a picture into a display box, lays a 7 : 9 selection frame over it, lets the mouse move or
 * resize a frame, and changes a bitmap's brightness, contrast and angle. A TCadrePhoto keeps its
 * frame between mouse calls: Appuyer records what was grabbed, Deplacer acts on it until Relacher.
 * Frame changes stay in whole pixels, and a resize derives the height from the width to hold the
 * ratio. The bitmap functions work in place, apart from the frame.
 */
#include "screens/people/EcnFrameSelectionPhoto.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace korvale {

namespace {

constexpr uint8_t ARGENT_PHOTO = 192;  // the silver around a turned picture

uint8_t BornerCanalPhoto(int32_t v) { return uint8_t(std::clamp(v, 0, 255)); }

}  // namespace

int32_t ArrondirPhoto(double x) { return int32_t(std::nearbyint(x)); }  // the default mode: halves to even

// The largest size of ratio w : h that fits in W x H. For 400 x 300 in 100 x 100, r is 1.33 and
// the height would need a width of 133, so the width decides: 100 x 75. It also enlarges, so
// DisposerPhoto calls it only for a picture over the box.
TPoint AjusterDansCadre(int32_t w, int32_t h, int32_t W, int32_t H) {
  if (w <= 0 || h <= 0) return {0, 0};
  const double r = double(w) / double(h);
  if (W >= H * r) return {ArrondirPhoto(H * r), H};
  return {W, ArrondirPhoto(W / r)};
}

TDispositionPhoto DisposerPhoto(int32_t w, int32_t h) {
  TDispositionPhoto d{w, h, {}};
  if (w > LARGEUR_BOITE_PHOTO || h > HAUTEUR_BOITE_PHOTO) {
    const TPoint p = AjusterDansCadre(w, h, LARGEUR_BOITE_PHOTO, HAUTEUR_BOITE_PHOTO);
    d.Largeur = p.X, d.Hauteur = p.Y;
  }
  int32_t largeur, hauteur, gauche, haut;
  // A 300 x 400 picture passes, as 300 * 9 / 7 gives 386, under 400; 300 x 380 does not, and its
  // height sets the frame.
  if (w < h && ArrondirPhoto(w * 9.0 / 7.0) < h) {  // taller than 7 : 9
    largeur = d.Largeur - 5;
    hauteur = ArrondirPhoto(largeur * 9.0 / 7.0);
    gauche = 0;
    haut = (d.Hauteur - hauteur - 2 * EPAISSEUR_CADRE_PHOTO) / 2;
  } else {
    hauteur = d.Hauteur - 5;
    largeur = ArrondirPhoto(hauteur * 7.0 / 9.0);
    haut = 0;
    gauche = (d.Largeur - largeur - 2 * EPAISSEUR_CADRE_PHOTO) / 2;
  }
  d.Cadre = {gauche, haut, gauche + largeur, haut + hauteur};
  return d;
}

// Same corner order as the numbers 1 to 4 of coin_: top left, top right, bottom right, bottom
// left.
std::vector<TPoint> PlacerCoinsCadre(const TRect& c) {
  return {{c.Left - 2, c.Top - 2}, {c.Right - 6, c.Top - 2}, {c.Right - 6, c.Bottom - 6}, {c.Left - 2, c.Bottom - 6}};
}

// ---------------------------------------------------------------- the mouse

TCadrePhoto::TCadrePhoto(int32_t largeurPhoto, int32_t hauteurPhoto, const TRect& cadre)
    : lp_(largeurPhoto), hp_(hauteurPhoto), cadre_(cadre) {}

// x and y count from the frame's own top left corner, not the picture's. With coin_ left at 0 the
// whole frame is dragged.
void TCadrePhoto::Appuyer(int32_t x, int32_t y, bool surCadre) {
  tenu_ = surCadre;
  coin_ = 0;
  if (!surCadre) return;
  appui_ = {x, y};
  const int32_t w = cadre_.Width(), h = cadre_.Height();
  // Tested first, so the bottom right corner wins where corner zones overlap.
  if (x > w - 10 && y > h - 10) coin_ = 3;
  else if (x <= 9 && y <= 9) coin_ = 1;
  else if (x < 10 && y > h - 10) coin_ = 4;
  else if (x > w - 10 && y <= 9) coin_ = 2;
}

TCadrePhoto::TCurseur TCadrePhoto::Deplacer(int32_t x, int32_t y, bool surCadre) {
  const int32_t w = cadre_.Width(), h = cadre_.Height();
  TCurseur curseur = Croix;
  if (surCadre) {
    if ((x < 8 && y < 8) || (x > w - 8 && y > h - 8)) curseur = DiagonaleNOSE;
    else if ((x > w - 8 && y < 8) || (x < 8 && y > h - 8)) curseur = DiagonaleNESO;
    else curseur = Deplacement;
  }
  if (!tenu_) return curseur;
  switch (coin_) {
    // A corner on the left edge widens the frame as x goes negative: width 70 and x = -10 ask for
    // 80.
    case 1: Retailler(w - x, 1); break;
    // The top right corner follows the vertical movement: height 90 and y = -9 give 99, hence
    // width 77.
    case 2: Retailler(ArrondirPhoto((h - y) * 7.0 / 9.0), 2); break;
    case 3: Retailler(x, 3); break;
    case 4: Retailler(w - x, 4); break;
    default: {
      // A move, each axis on its own: the frame stays on the picture, 6 pixels from its right and
      // bottom edges.
      const int32_t gauche = cadre_.Left + x - appui_.X, haut = cadre_.Top + y - appui_.Y;
      if (gauche >= 0 && gauche + w <= lp_ - MARGE_CADRE_PHOTO) cadre_.Left = gauche, cadre_.Right = gauche + w;
      if (haut >= 0 && haut + h <= hp_ - MARGE_CADRE_PHOTO) cadre_.Top = haut, cadre_.Bottom = haut + h;
      break;
    }
  }
  return curseur;
}

void TCadrePhoto::Relacher() {
  tenu_ = false;
  coin_ = 0;
}

bool TCadrePhoto::Retailler(int32_t largeur, int32_t coin) {
  const auto place = [&](int32_t l) {
    const int32_t hauteur = ArrondirPhoto(l * 9.0 / 7.0);
    TRect r = cadre_;
    // The corner held moves; the opposite one stays.
    if (coin == 1 || coin == 4) r.Left = r.Right - l; else r.Right = r.Left + l;
    if (coin == 1 || coin == 2) r.Top = r.Bottom - hauteur; else r.Bottom = r.Top + hauteur;
    return r;
  };
  const auto dedans = [&](const TRect& r) {
    return r.Left >= 0 && r.Top >= 0 && r.Right <= lp_ - MARGE_CADRE_PHOTO && r.Bottom <= hp_ - MARGE_CADRE_PHOTO;
  };
  largeur = std::max(largeur, LARGEUR_MIN_CADRE_PHOTO);
  // Shrinking is always allowed; growing stops at the largest frame that stays inside.
  const int32_t actuelle = cadre_.Width();
  while (largeur > actuelle && !dedans(place(largeur))) --largeur;
  if (largeur == actuelle) return false;
  cadre_ = place(largeur);
  return true;
}

// ---------------------------------------------------------------- pixels

uint8_t AjusterCanalPhoto(uint8_t v, int32_t luminosite, int32_t contraste) {
  const double c = contraste / 100.0, b = luminosite / 100.0;
  // Brightness 100 with contrast 0 changes nothing. For v = 200, brightness 110 and contrast 20, l
  // is 220 and the result 0.2 * 93 + 220, rounded to 239.
  const int32_t l = ArrondirPhoto(b * v);
  return BornerCanalPhoto(ArrondirPhoto(c * (l - 127) + l));
}

void AjusterLuminositeContraste(TBitmap& image, int32_t luminosite, int32_t contraste) {
  uint8_t table[256];
  for (int32_t v = 0; v < 256; ++v) table[v] = AjusterCanalPhoto(uint8_t(v), luminosite, contraste);
  std::vector<uint8_t> rgba = image.GetRGBA();
  for (size_t i = 0; i < rgba.size(); ++i)
    if (i % 4 != 3) rgba[i] = table[rgba[i]], rgba[i - i % 4 + 3] = 255;
  image.SetRGBA(image.Width(), image.Height(), rgba.data());
  image.PixelFormat = TPixelFormat::pf24bit;
}

bool PeutTournerPhoto(int32_t w, int32_t h) { return int64_t(w) * int64_t(h) <= PIXELS_MAX_ROTATION_PHOTO; }

// The angle is in radians; a positive one turns the picture counterclockwise on screen.
void TournerBitmap(TBitmap& image, float angle) {
  if (angle == 0 || image.Empty()) return;
  const int32_t w = image.Width(), h = image.Height();
  // At least 1, since the new size is divided by these.
  const int32_t cx = std::max(w / 2, 1), cy = std::max(h / 2, 1);
  const double a = angle, cosa = std::cos(a), sina = std::sin(a);
  // The new size: the corners turned about the centre.
  int32_t L = 0, M = 0;
  for (const TPoint p : {TPoint{0, 0}, TPoint{w, 0}, TPoint{w, h}, TPoint{0, h}}) {
    const int32_t dx = p.X - cx, dy = p.Y - cy;
    L = std::max(L, std::abs(ArrondirPhoto(cosa * dx + sina * dy)));
    M = std::max(M, std::abs(ArrondirPhoto(sina * dx - cosa * dy)));
  }
  // L and M are half extents, scaled back to full size. A quarter turn of 100 x 60 has L = 30 and
  // M = 50, giving 60 x 100.
  const int32_t W = std::max(int32_t(int64_t(L) * w / cx), 1), H = std::max(int32_t(int64_t(M) * h / cy), 1);
  // Every new pixel takes the pixel of the picture that the turn about the pictures' centres
  // brings there, the centres taken between pixels so that a turn and its reverse give the
  // pixels back; outside the picture, silver.
  const std::vector<uint8_t> avant = image.GetRGBA();
  std::vector<uint8_t> apres(size_t(W) * size_t(H) * 4, ARGENT_PHOTO);
  const double cxd = (W - 1) / 2.0, cyd = (H - 1) / 2.0, cxs = (w - 1) / 2.0, cys = (h - 1) / 2.0;
  for (int32_t y = 0; y < H; ++y)
    for (int32_t x = 0; x < W; ++x) {
      const double dx = x - cxd, dy = y - cyd;
      const int32_t sx = ArrondirPhoto(dx * cosa - dy * sina + cxs), sy = ArrondirPhoto(dx * sina + dy * cosa + cys);
      uint8_t* d = &apres[(size_t(y) * size_t(W) + size_t(x)) * 4];
      if (sx >= 0 && sy >= 0 && sx < w && sy < h) std::copy_n(&avant[(size_t(sy) * size_t(w) + size_t(sx)) * 4], 3, d);
      // The fill also put silver's value in the alpha byte, so it is made opaque here.
      d[3] = 255;
    }
  image.SetRGBA(W, H, apres.data());
  image.PixelFormat = TPixelFormat::pf24bit;
}

}  // namespace korvale
