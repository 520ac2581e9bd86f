// The settings of one printer (what Windows calls its device mode) and the
// geometry of the device they give.
//
// TModeImprimante is a plain value: the printing engine copies it before a run
// and puts the copy back afterwards (TLumPrinter::RestaurerMode), but only on
// the printer it was taken from, so a user who chose another printer meanwhile
// keeps that printer's settings. Field values keep the Windows conventions the
// stored print settings use: orientation 1 portrait / 2 landscape, paper codes
// of FormatsPapier.h, sizes in tenths of a millimetre, print quality as dots per
// inch when positive or -1 draft, -2 low, -3 medium, -4 high.
#pragma once

#include <cstdint>
#include <string>

namespace korvale {

// Bits of TModeImprimante::champs: which fields the printer honours.
constexpr uint32_t kChampOrientation = 0x0001;
constexpr uint32_t kChampFormatPapier = 0x0002;
constexpr uint32_t kChampLongueurPapier = 0x0004;
constexpr uint32_t kChampLargeurPapier = 0x0008;
constexpr uint32_t kChampCopies = 0x0100;
constexpr uint32_t kChampQualite = 0x0400;
constexpr uint32_t kChampTriees = 0x8000;

constexpr int16_t kOrientationPortrait = 1;
constexpr int16_t kOrientationPaysage = 2;

constexpr int16_t kQualiteBrouillon = -1;
constexpr int16_t kQualiteBasse = -2;
constexpr int16_t kQualiteMoyenne = -3;
constexpr int16_t kQualiteHaute = -4;

// Longest printer name a mode holds (31 characters, as the Windows structure).
constexpr size_t kLongueurMaxNomPeripherique = 31;

struct TModeImprimante {
  std::string nomPeripherique;        // printer the mode belongs to
  uint32_t champs = 0;                // kChamp... bits
  int16_t orientation = kOrientationPortrait;
  int16_t formatPapier = 0;           // Windows paper code, 0 = custom size below
  int16_t longueurPapier = 0;         // tenths of a millimetre (portrait)
  int16_t largeurPapier = 0;          // tenths of a millimetre (portrait)
  int16_t copies = 1;
  int16_t qualite = 0;                // dpi when > 0, kQualite... when < 0
  int16_t triees = 0;                 // 1 = collated copies

  bool operator==(const TModeImprimante&) const = default;
};

// The device a printer and its mode give, all in device pixels (what Windows
// answers for LOGPIXELSX/Y, HORZRES/VERTRES, PHYSICALWIDTH/HEIGHT and
// PHYSICALOFFSETX/Y). Origin of drawing is the corner of the printable area.
struct TCapacitesPeripherique {
  int32_t resolutionX = 0;            // dots per inch
  int32_t resolutionY = 0;
  int32_t largeurImprimable = 0;
  int32_t hauteurImprimable = 0;
  int32_t largeurPhysique = 0;
  int32_t hauteurPhysique = 0;
  int32_t decalageX = 0;              // unprintable left margin
  int32_t decalageY = 0;              // unprintable top margin

  bool operator==(const TCapacitesPeripherique&) const = default;
};

// Unprintable margins of a paper, in hundredths of a millimetre, portrait.
struct TMargesPapier {
  int32_t gauche = 0, haut = 0, droite = 0, bas = 0;
};

// Device pixels of a length in tenths of a millimetre at a resolution, rounded
// to the nearest, halves to even.
int32_t DixiemesMmVersPixels(int32_t dixiemesMm, int32_t resolution);

// The geometry of a sheet of largeur x longueur tenths of a millimetre
// (portrait) with the given margins, at the resolution, in the orientation
// (landscape turns the sheet a quarter-turn anticlockwise: the portrait left
// margin goes to the bottom). Margins wider than the sheet leave a printable
// size of 0, never a negative one.
TCapacitesPeripherique CalculerCapacites(int32_t largeur, int32_t longueur,
                                         const TMargesPapier& marges, int32_t resolution,
                                         int16_t orientation);

}  // namespace korvale
