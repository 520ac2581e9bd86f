// ConstantesBC: the library's constants: pictures loaded from the program's resources, the
// colour palette of the decorated controls, and the national grid of the brevet papers.
//
// - ChargerImageRessource<Classe>(nom) never fails: a resource that is missing or unreadable
//   gives a 2 x 2 graphic of the class asked for (the toolkit's readers check their input).
//   The caller owns the graphic.
// - JeuxCouleurs(): 21 families of 7 shades (1 the lightest, 7 the darkest), named from the
//   library's resource strings at its start-up (InitialiserConstantesBC).
// - GrilleEpreuvesBrevet: 28 subjects x 18 series; a cell without code is no paper of that
//   series. InitialiserGrilleEpreuvesBrevet empties and fills it; the examination module then
//   walks it. Texts are Windows-1252.
// Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "foundation/values/TexteCourt.h"
#include "toolkit/ui/Images.h"

namespace korvale {

// ---------------------------------------------------------------- pictures
// Loads the named resource into the graphic; a missing or unreadable one makes it 2 x 2.
void ChargerGraphiqueRessource(TGraphic& graphique, const std::string& nom);
// A JPEG picture from the named resource (throws EInvalidGraphic when absent or unreadable).
void ChargerJPEGRessource(const std::string& nom, TGraphic& graphique);

// The two glyphs (normal, disabled) of a button picture drawn in code, side by side on the
// glyphs' transparent colour (clOlive): registered once as the resource `nom`, then read from it.
// `dessiner` draws one glyph at x0 in the colour given.
TBitmap GlyphesRessource(const std::string& nom, int32_t largeur, int32_t hauteur, TColor normal,
                         const std::function<void(TCanvas&, int32_t x0, TColor)>& dessiner);

// The same for a button whose picture is a short mark ("B", "@", "SMS"), bold Arial centred on
// an 18 x 18 glyph (smaller for a mark of several characters).
TBitmap GlyphesMarqueRessource(const std::string& nom, const std::string& marque, TColor normal);

// The pencil of the buttons that open a record's entry: a slanted pencil, its point at the lower
// left, on an 18 x 18 glyph.
TBitmap GlyphesCrayon(TColor normal);

template <class Classe>
std::unique_ptr<Classe> ChargerImageRessource(const std::string& nom) {
  auto graphique = std::make_unique<Classe>();
  ChargerGraphiqueRessource(*graphique, nom);
  return graphique;
}

// ---------------------------------------------------------------- palette
struct TJeuxCouleurs {
  std::array<TColor, 7> Couleurs;   // shades 1 to 7 at 0 to 6
  std::string Nom;
};
constexpr int NombreJeuxCouleurs = 21;
const std::array<TJeuxCouleurs, NombreJeuxCouleurs>& JeuxCouleurs();
// The grey of the decorated controls: shade 4 of "Souris".
constexpr TColor GrisBC = 0xB3B3B3;

// Names the palette from the resource strings (current language); FinaliserConstantesBC
// forgets them.
void InitialiserConstantesBC();
void FinaliserConstantesBC();

// ---------------------------------------------------------------- brevet grid
struct TCelluleBrevet {
  int32_t Ordre = 0;               // order of the paper in the series
  TTexteCourt<3> Code{};           // national code; empty: no such paper
  uint16_t Coefficient = 256;      // in 256ths
  uint8_t Option = 0, Examen = 0, Validation = 0;
};

struct TSerieBrevet {
  const char* Code;          // at most 20 characters
  const char* Description;   // at most 80
};

constexpr int NombreMatieresBrevet = 28, NombreSeriesBrevet = 18;
// Subject names (at most 30 characters), rows 1 to 28 at 0 to 27.
extern const std::array<const char*, NombreMatieresBrevet> MatieresBrevet;
// Series, columns 1 to 18 at 0 to 17.
extern const std::array<TSerieBrevet, NombreSeriesBrevet> SeriesBrevet;
// [subject][series], from 0.
extern TCelluleBrevet GrilleEpreuvesBrevet[NombreMatieresBrevet][NombreSeriesBrevet];
void InitialiserGrilleEpreuvesBrevet();

}  // namespace korvale
