// Drawing operations of the printing engine and the conversion of lengths into
// device pixels.
//
// TConvertisseurUnitesImp converts centimetres, inches and points into pixels
// of one device (a printer, a PDF page at a resolution) and pixels back into
// tenths of a millimetre. Rounding is to the nearest integer, halves to even.
// One converter at a time is the shared current converter: the report installs
// its device's converter for a print run, the printer target a temporary one
// while it reads the printer (TGardeConvertisseurCourant); option objects
// convert their values with it. Asking for it when none is installed raises
// EConvertError.
//
// TDessinImp groups the drawing operations used by every printable: a text
// placed in a rectangle with alignment and truncation, a text fitted by
// shrinking its font, two texts sharing one band, a text wrapped into lines,
// rotated fonts, filled rectangles and lines. Texts are the system's
// (Windows-1252); they are converted to the canvas's UTF-8 here and nowhere
// else. Alignment codes: vertical 0 top, 1 bottom, 2 centre; horizontal
// 0 left, 1 right, 2 centre; any other code acts as 0.
// Main thread only.
#pragma once

#include "toolkit/ui/Graphics.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace korvale {

struct TCapacitesPeripherique;

enum TypeUniteImp : uint8_t { impCentimetre = 0, impPixel = 1, impInch = 2 };

// Round of the engine: nearest integer, halves to even, clamped to 32 bits.
int32_t ArrondirImp(double x);

class TConvertisseurUnitesImp {
 public:
  // The resolutions of a device, in dots per inch.
  TConvertisseurUnitesImp(int32_t resolutionX, int32_t resolutionY);
  explicit TConvertisseurUnitesImp(const TCapacitesPeripherique& capacites);
  // The global printer's device (LumPrinter()); 0 dpi when there is none.
  static std::unique_ptr<TConvertisseurUnitesImp> CreerSurImprimante();

  int32_t DonnerResolutionX() const { return resolutionX_; }
  int32_t DonnerResolutionY() const { return resolutionY_; }

  int32_t PoucesVersPixelsX(double x) const;
  int32_t PoucesVersPixelsY(double x) const;
  int32_t CmVersPixelsX(double x) const;
  int32_t CmVersPixelsY(double x) const;
  int32_t PointsVersPixelsY(double x) const;
  // Tenths of a millimetre (divide by 100 for centimetres); 0 at 0 dpi.
  double PixelsXVersDixiemesMm(int32_t n) const;
  double PixelsYVersDixiemesMm(int32_t n) const;

 private:
  int32_t resolutionX_ = 0;
  int32_t resolutionY_ = 0;
};

// The shared current converter. REQUIRES for the reference: one is installed.
TConvertisseurUnitesImp& ConvertisseurCourant();
bool AConvertisseurCourant();
// Frees the current one and installs conv (none: no converter).
void DefinirConvertisseurCourant(std::unique_ptr<TConvertisseurUnitesImp> conv);
inline void LibererConvertisseurCourant() { DefinirConvertisseurCourant(nullptr); }

// Installs a converter for a scope; at its end the converter is freed and no
// converter is current, however the scope is left.
class TGardeConvertisseurCourant {
 public:
  explicit TGardeConvertisseurCourant(std::unique_ptr<TConvertisseurUnitesImp> conv) {
    DefinirConvertisseurCourant(std::move(conv));
  }
  ~TGardeConvertisseurCourant() { LibererConvertisseurCourant(); }
  TGardeConvertisseurCourant(const TGardeConvertisseurCourant&) = delete;
  TGardeConvertisseurCourant& operator=(const TGardeConvertisseurCourant&) = delete;
};

// Alignment codes.
enum : uint8_t { alVHaut = 0, alVBas = 1, alVCentre = 2 };
enum : uint8_t { alHGauche = 0, alHDroite = 1, alHCentre = 2 };

class TDessinImp {
 public:
  TDessinImp() = delete;

  // The canvas's form of a text of the system (Windows-1252 to UTF-8).
  static std::string TexteCanevas(const std::string& texte);
  static int32_t LargeurTexte(TCanvas& canevas, const std::string& texte);

  // Keeps the font's point size at a new resolution; answers whether it changed.
  static bool AdapterResolutionPolice(int32_t pixelsParPouce, TFont& police);
  // Fills rect, extended by `extension` pixels to the right and the bottom.
  static void RemplirRect(TCanvas& canevas, const TRect& rect, TColor couleur, int32_t extension);
  static void Ligne(TCanvas& canevas, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
  // A copy of police drawn at `angle` tenths of a degree (counter-clockwise).
  static std::unique_ptr<TFont> CreerPoliceInclinee(const TFont& police, int32_t angle);

  // The text, or its longest start followed by the ellipsis that fits in
  // largeur; the ellipsis alone when no start fits.
  static void Tronquer(TCanvas& canevas, int32_t largeur, const std::string& texte,
                       const std::string& ellipse, std::string& resultat);
  static void DessinerTexte(TCanvas& canevas, const TRect& rect, const std::string& texte,
                            uint8_t alignementHorizontal, uint8_t alignementVertical, bool tronquer,
                            const std::string& ellipse);
  // The font height (pixels) at which the text fits in rect; 0 only for an
  // empty rect. The canvas font is left as it was.
  static int32_t CalculerHauteurAjustee(TCanvas& canevas, const TRect& rect, const std::string& texte);
  static void DessinerTexteAjuste(TCanvas& canevas, const TRect& rect, const std::string& texte,
                                  int32_t hauteurMin, uint8_t alignementHorizontal,
                                  uint8_t alignementVertical, bool tronquer, const std::string& ellipse);
  // texteGauche on the left, texteDroite on the right of one band; the font
  // shrinks (never below |hauteurMin|) when both do not fit, and keeps the
  // reduced height afterwards. A band of no width draws nothing.
  static void DessinerDeuxTextes(TCanvas& canevas, const TRect& rect, const std::string& texteDroite,
                                 const std::string& texteGauche, int32_t hauteurMin,
                                 uint8_t alignementVertical);
  // Wraps a paragraph into lines of at most largeur pixels, breaking after the
  // separators; a word wider than a line is cut between characters and the
  // answer is then false. Without a list, false.
  static bool CouperParagraphe(TCanvas& canevas, const std::string& texte, int32_t largeur,
                               const std::string& separateurs, std::vector<std::string>* lignes);
  // Each CR LF paragraph of the trimmed text wrapped; true when all were whole.
  static bool CouperTexte(TCanvas& canevas, const std::string& texte, int32_t largeur,
                          const std::string& separateurs, std::vector<std::string>* lignes);
  // Font name and height (taillePoints through the current converter).
  static void AppliquerPolice(TFont& police, const std::string& nom, int32_t taillePoints);
};

}  // namespace korvale
