// EcnFrameSelectionPhoto: the photo retouch tools, as routines over sizes and pixels that the
// retouch window drives: fitting a picture into the display box, placing the 7 : 9 crop frame,
// moving and resizing that frame with the mouse, quarter turns, brightness and contrast.
//
// - Roundings go to the nearest integer, halves to the even neighbour.
// - The display box is 525 x 343; a larger picture is shown scaled down, and the crop is taken
//   from the picture as shown.
// - The frame keeps width : height = 7 : 9, at least 28 x 36, and its right and bottom edges stay
//   6 pixels inside the shown picture: a drag beyond stops there.
// - A picture of more than `PIXELS_MAX_ROTATION_PHOTO` pixels is not turned.
// Main thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "toolkit/ui/Graphics.h"
#include "toolkit/ui/Images.h"

namespace korvale {

inline constexpr int32_t LARGEUR_BOITE_PHOTO = 525, HAUTEUR_BOITE_PHOTO = 343;
inline constexpr int32_t EPAISSEUR_CADRE_PHOTO = 2, MARGE_CADRE_PHOTO = 6;
inline constexpr int32_t LARGEUR_MIN_CADRE_PHOTO = 28, HAUTEUR_MIN_CADRE_PHOTO = 36;
inline constexpr int64_t PIXELS_MAX_ROTATION_PHOTO = 8'000'000;
// A quarter turn clockwise on the screen, and the reverse (single-precision values of pi / 2).
inline constexpr float ANGLE_QUART_HORAIRE = -1.5707964f, ANGLE_QUART_ANTIHORAIRE = 1.5707964f;

// x rounded to the nearest integer, halves to the even neighbour.
int32_t ArrondirPhoto(double x);

// w x h fitted into W x H, proportions kept.
TPoint AjusterDansCadre(int32_t w, int32_t h, int32_t W, int32_t H);

// The display of a w x h picture: its shown size and the crop frame placed on it.
struct TDispositionPhoto {
  int32_t Largeur = 0, Hauteur = 0;  // shown size
  TRect Cadre;                      // the frame, in shown pixels
};
TDispositionPhoto DisposerPhoto(int32_t w, int32_t h);
// The four 8 x 8 corner markers' top-left points (top left, top right, bottom right, bottom left).
std::vector<TPoint> PlacerCoinsCadre(const TRect& cadre);

// The mouse on the frame. Coordinates are relative to the frame's top-left corner.
class TCadrePhoto {
 public:
  enum TCurseur : uint8_t { Aucun, Deplacement, DiagonaleNOSE, DiagonaleNESO, Croix };
  TCadrePhoto(int32_t largeurPhoto, int32_t hauteurPhoto, const TRect& cadre);
  // A press: on a corner's 10 pixels, a resize by that corner; elsewhere on the frame, a move.
  // `surCadre` false: a press on the picture outside the frame, which holds nothing.
  void Appuyer(int32_t x, int32_t y, bool surCadre = true);
  // The cursor for the point, then the frame follows the held button.
  TCurseur Deplacer(int32_t x, int32_t y, bool surCadre = true);
  void Relacher();
  const TRect& Cadre() const { return cadre_; }
  int32_t Coin() const { return coin_; }          // 0 none, 1 top left ... 4 bottom left
  bool Tenu() const { return tenu_; }
  bool Redimensionnement() const { return coin_ != 0; }  // the cursor is confined meanwhile

 private:
  // A frame `largeur` wide (its height following), kept inside the limits; false when refused.
  bool Retailler(int32_t largeur, int32_t coin);
  int32_t lp_, hp_;
  TRect cadre_;
  TPoint appui_;
  bool tenu_ = false;
  int32_t coin_ = 0;
};

// Brightness (0 to 200, neutral 100) and contrast (-100 to 100, neutral 0) on every channel.
uint8_t AjusterCanalPhoto(uint8_t v, int32_t luminosite, int32_t contraste);
void AjusterLuminositeContraste(TBitmap& image, int32_t luminosite, int32_t contraste);

// Turns the bitmap about its centre by `angle` (radians; counter-clockwise positive), on a silver
// background; 24 bits per pixel afterwards. Angle 0 does nothing.
void TournerBitmap(TBitmap& image, float angle);
bool PeutTournerPhoto(int32_t w, int32_t h);

}  // namespace korvale
