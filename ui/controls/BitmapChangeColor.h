// BitmapChangeColor: piecewise-linear functions and the recolouring of a bitmap. Every colour of
// the picture takes a target hue while its saturation and value (HSV) go through two piecewise
// functions built from source -> target colour pairs, so that the chosen colours land exactly on
// their targets and the shading of the picture is kept. The endless gauge gives its picture the
// gauge's colour with it.
//
// - `TDroitesParMorceaux`: points sorted by X (one per X); values outside the points are
//   extrapolated from the end segments; fewer than two points give no value.
// - `TBitmapChangeColor`: the key colour (magenta), greys, white and black keep their colour;
//   every colour met is computed once (the associations double as the cache).
// Colours are $00BBGGRR values. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "toolkit/ui/Graphics.h"
#include "toolkit/ui/Images.h"

namespace korvale {

struct TPoint2D {
  double X = 0, Y = 0;
  double Coordonnee(int n) const { return n == 0 ? X : Y; }
  void DefinirCoordonnee(int n, double v) { (n == 0 ? X : Y) = v; }
  void Initialiser() { X = Y = 0; }
  bool EstNul() const { return X == 0 && Y == 0; }
};
TPoint2D Difference(const TPoint2D& a, const TPoint2D& b);

// The line through two points.
struct TDroite2D {
  TPoint2D Direction, Origine;
  TDroite2D() = default;
  TDroite2D(const TPoint2D& a, const TPoint2D& b) : Direction(Difference(b, a)), Origine(a) {}
  // a x + b y + c = 0 on the line; False (all 0) for a null direction.
  bool Coefficients(double& a, double& b, double& c) const;
  bool YPourX(double& y, double x) const;
};

class TDroitesParMorceaux {
 public:
  void AjouterPoint(double x, double y);
  bool ConstruireSegments();
  bool Valeur(double& y, double x);
  int32_t NombrePoints() const { return static_cast<int32_t>(points_.size()); }

 private:
  std::vector<TPoint2D> points_;
  std::vector<TDroite2D> segments_;
};

class TBitmapChangeColor {
 public:
  bool ExclureCouleurCle = true;
  TColor CouleurCle = static_cast<TColor>(0x00FF00FF);
  bool ExclureGris = true;
  bool SeulementAssociees = false;
  double Teinte = 0;   // degrees; 0 = not chosen yet
  TDroitesParMorceaux FonctionValeur, FonctionSaturation;

  void AjouterAssociation(TColor source, TColor cible);
  bool Initialiser();
  // The new colour of a colour; False when it keeps its own.
  bool ConvertirCouleur(TColor couleur, TColor& nouvelle);
  // Recolours the bitmap in place; False for an empty bitmap.
  bool Appliquer(TBitmap& bitmap);

 private:
  std::map<uint32_t, uint32_t> associations_;
};

}  // namespace korvale
