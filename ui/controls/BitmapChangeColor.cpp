/*
 * Recolours a bitmap from a few pairs of source and target colours. Initialiser turns the pairs
 * into two piecewise linear functions, one for value and one for saturation, and ConvertirCouleur
 * sends the other colours through them with a single hue, storing each result among the
 * associations. Appliquer converts pixel by pixel and calls Initialiser only while FonctionValeur
 * has no points, so the pairs must be added before its first run.
 */
#include "ui/controls/BitmapChangeColor.h"

#include <algorithm>
#include <cmath>

#include "ui/controls/BCDecoration.h"

namespace korvale {

TPoint2D Difference(const TPoint2D& a, const TPoint2D& b) { return {a.X - b.X, a.Y - b.Y}; }

bool TDroite2D::Coefficients(double& a, double& b, double& c) const {
  if (Direction.EstNul()) {
    a = b = c = 0;
    return false;
  }
  // The line is a*x + b*y + c = 0. Origin (0, 0) and direction (100, 50) give a = 50, b = -100, c
  // = 0, so YPourX finds y = 20 at x = 40. A vertical line has b = 0 and no single y.
  a = Direction.Y;
  b = -Direction.X;
  c = Direction.X * Origine.Y - Direction.Y * Origine.X;
  return true;
}

bool TDroite2D::YPourX(double& y, double x) const {
  double a, b, c;
  if (!Coefficients(a, b, c) || b == 0) return false;
  y = -(a * x + c) / b;
  return true;
}

void TDroitesParMorceaux::AjouterPoint(double x, double y) {
  // Points stay sorted by X, and the first one given for an X wins. Clearing the segments makes
  // Valeur rebuild them.
  auto it = std::find_if(points_.begin(), points_.end(), [x](const TPoint2D& p) { return p.X >= x; });
  if (it != points_.end() && it->X == x) return;
  points_.insert(it, {x, y});
  segments_.clear();
}

bool TDroitesParMorceaux::ConstruireSegments() {
  segments_.clear();
  if (points_.size() < 2) return false;
  for (size_t i = 0; i + 1 < points_.size(); ++i) segments_.emplace_back(points_[i], points_[i + 1]);
  return true;
}

bool TDroitesParMorceaux::Valeur(double& y, double x) {
  if (segments_.empty() && !ConstruireSegments()) return false;
  // Takes the last segment starting at or before x: with points at 0, 40 and 100, x = 40 falls in
  // the second. Outside the points, the first or last segment is extended.
  size_t i = 0;
  while (i + 1 < segments_.size() && points_[i + 1].X <= x) ++i;
  return segments_[i].YPourX(y, x);
}

void TBitmapChangeColor::AjouterAssociation(TColor source, TColor cible) {
  associations_[static_cast<uint32_t>(source) & 0xFFFFFF] = static_cast<uint32_t>(cible) & 0xFFFFFF;
}

bool TBitmapChangeColor::Initialiser() {
  for (const auto& [source, cible] : associations_) {
    int32_t hs, ss, vs, hc, sc, vc;
    TUtilitairesCouleur::CouleurVersTSV(static_cast<TColor>(source), hs, ss, vs);
    TUtilitairesCouleur::CouleurVersTSV(static_cast<TColor>(cible), hc, sc, vc);
    FonctionValeur.AjouterPoint(vs, vc);
    FonctionSaturation.AjouterPoint(ss, sc);
    // A hue of 0 counts as not set: a value chosen by the caller stays, otherwise the first
    // nonzero target hue is taken.
    if (Teinte == 0) Teinte = hc;
  }
  // Added last, these ends don't replace a pair's own point at 0 or 100.
  for (TDroitesParMorceaux* f : {&FonctionValeur, &FonctionSaturation}) {
    f->AjouterPoint(0, 0);
    f->AjouterPoint(100, 100);
  }
  return FonctionValeur.NombrePoints() > 1;
}

bool TBitmapChangeColor::ConvertirCouleur(TColor couleur, TColor& nouvelle) {
  const uint32_t c = static_cast<uint32_t>(couleur) & 0xFFFFFF;
  const uint8_t r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
  // The exclusions come before the lookup, so an associated grey is still refused under
  // ExclureGris, as are black and white in every case.
  if (ExclureCouleurCle && c == (static_cast<uint32_t>(CouleurCle) & 0xFFFFFF)) return false;
  if (ExclureGris && r == g && g == b) return false;
  auto it = associations_.find(c);
  if (SeulementAssociees && it == associations_.end()) return false;
  if (c == 0xFFFFFF || c == 0) return false;
  if (it != associations_.end()) {
    nouvelle = static_cast<TColor>(it->second);
    return true;
  }
  int32_t h, s, v;
  TUtilitairesCouleur::CouleurVersTSV(couleur, h, s, v);
  double v2, s2;
  if (!FonctionValeur.Valeur(v2, v) || !FonctionSaturation.Valeur(s2, s)) return false;
  auto borne = [](double x) { return static_cast<int32_t>(std::clamp(std::lround(x), 0L, 100L)); };
  nouvelle = TUtilitairesCouleur::TSVVersCouleur(static_cast<int32_t>(std::lround(Teinte)), borne(s2), borne(v2));
  associations_[c] = static_cast<uint32_t>(nouvelle) & 0xFFFFFF;   // each colour computed once
  return true;
}

bool TBitmapChangeColor::Appliquer(TBitmap& bitmap) {
  if (bitmap.Width() <= 0 || bitmap.Height() <= 0) return false;
  if (FonctionValeur.NombrePoints() == 0) Initialiser();
  for (int32_t y = 0; y < bitmap.Height(); ++y) {
    uint32_t* ligne = bitmap.ScanLine(y);
    for (int32_t x = 0; x < bitmap.Width(); ++x) {
      const uint32_t pixel = ligne[x];
      TColor nouvelle;
      if (!ConvertirCouleur(TUtilitairesCouleur::CouleurDePixel(pixel), nouvelle)) continue;
      const uint32_t n = static_cast<uint32_t>(nouvelle);
      // Red and blue change places between a TColor and a pixel: 0x112233 is stored as 0x332211,
      // under the pixel's old alpha.
      ligne[x] = (pixel & 0xFF000000u) | ((n & 0xFF) << 16) | (n & 0xFF00) | ((n >> 16) & 0xFF);
    }
  }
  bitmap.Modified();
  return true;
}

}  // namespace korvale
