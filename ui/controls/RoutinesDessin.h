// RoutinesDessin: the cell texts, colour rules, rotated texts, hatching, gradients and the
// cursor set that every list, grid and calendar of the library draws with.
//
// - Texts are UTF-8, as the canvas takes them. Text flags are the canvas's DT_ values
//   (left 0, centre 1, right 2, word break $10, single line $20, calculate $400, no prefix $800).
// - Cell texts never show "&" as an accelerator. A centred text that does not fit (its width
//   + 4 above the rectangle's width + 1) is drawn between 3-pixel margins, and from the left
//   unless word break keeps it centred (`EcrireTexteDansRect` drops the centring in both cases).
// - Colours are $00BBGGRR values; the colour routines resolve system colours first (except the
//   two `...De` routines, which take RGB values). Hue, luminance and saturation run from 0 to
//   240; greys have saturation 0 and hue 160. Luminances are kept within 0..240.
// - The cursor set: 28 cursors of the library installed in the screen's cursor list under the
//   numbers 1 to 28, loaded once whatever the number of users; releasing never unloads them.
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "toolkit/ui/Graphics.h"

namespace korvale {

class TLumStringList;
class TImageList;
enum class TAlignment;  // toolkit/ui/Controls.h

// ---------------------------------------------------------------- cell texts
// Transparent background while drawing; single line unless word break; never a prefix.
void DessinerTexteDansRect(TCanvas& canvas, TRect r, const std::string& texte, uint16_t flags);
// Fills the cell with the brush, then draws the text inside the horizontal margins and below the top margin.
void DessinerTexteCellule(TCanvas& canvas, const TRect& r, int32_t marge, int32_t margeHaut,
                          const std::string& texte, uint16_t flags);
// The same without the fill.
void DessinerTexteCelluleTransparent(TCanvas& canvas, const TRect& r, int32_t marge, int32_t margeHaut,
                                     const std::string& texte, uint16_t flags);
// Fills with the brush, then the text word-wrapped and centred both ways; embossed when not enabled.
void DessinerTexteCentre(TCanvas& canvas, TRect r, const std::string& texte, bool actif);

// A column painter of the named-column lists: fills the cell, one pixel taller at the bottom,
// with the list's FixedColor.
void DessinerCelluleFixe(TLumStringList* liste, int32_t col, int32_t row, TRect& r, uint8_t etat);

class TBCEcrireTexte {
 public:
  // As DessinerTexteDansRect, but a centred text that does not fit always loses its centring.
  static void EcrireTexteDansRect(TCanvas& canvas, TRect r, const std::string& texte, uint16_t flags);
  // Shortens the text, one character at a time, with the suffix appended, until it is narrower
  // than the width; a text that already fits, or that cannot be made to fit, stays as it is; a
  // width of 0 or less empties it. Nothing without a canvas.
  static void TronquerTexte(std::string& texte, TCanvas* canvas, int32_t largeur, const std::string& suffixe);
};

class TBCRetaillageObjet {
 public:
  // The width in pixels of the text in the font.
  static int32_t DonnerLargeurTexte(const TFont& police, const std::string& texte);
};

// ---------------------------------------------------------------- colours
struct TTSL {
  uint16_t Teinte = 0, Luminance = 0, Saturation = 0;
  bool operator==(const TTSL&) const = default;
};

void ConvertirRVBEnTSL(uint32_t rvb, TTSL& tsl);
uint32_t ConvertirTSLEnRVB(const TTSL& tsl);
TColor EclaircirCouleur(bool actif, TColor couleur);   // luminance halfway to white
TColor AssombrirCouleur(bool actif, TColor couleur);   // luminance x 7 / 12
// Luminance 210 on a dark background (luminance 75 or less), else 30 lower (never below 0).
TColor DonnerCouleurMarqueur(TColor couleur, TColor fond);
// White or black, whichever reads on the background.
TColor DonnerCouleurTexteContrastee(TColor fond);
uint32_t AssombrirCouleurDe(uint32_t rvb, int32_t quantite);
uint32_t EclaircirCouleurDe(uint32_t rvb, int32_t quantite);

// ---------------------------------------------------------------- rotated texts
// The font turned by the angle (degrees, counter-clockwise).
TFont CreerPoliceTournee(const TFont& police, int32_t angle);
// Writes the text turned by the angle from (left + dx, bottom - dyBas), clipped to the
// rectangle; the canvas keeps the turned font.
void DessinerTexteIncline(TCanvas& canvas, const TRect& r, int32_t dx, int32_t dyBas, int32_t angle,
                          const std::string& texte);
// Writes the text turned by the angle at (x, y), transparent; the canvas's font is restored.
void EcrireTexteIncline(TCanvas& canvas, const std::string& texte, int32_t x, int32_t y, int32_t angle);

// ---------------------------------------------------------------- patterns
// Diagonal lines rising to the right, one every `pas` pixels, alternating the two colours
// from the pen's own. A step below 1 draws nothing.
void HachurerRectangle(TCanvas& canvas, const TRect& r, int32_t pas, TColor couleur1, TColor couleur2);

// ---------------------------------------------------------------- pictures inside a cell
// Solid bands of the colours side by side across the rectangle, equal parts from left to right,
// the last one taking what division leaves. No colour draws nothing.
void PeindreBandes(TCanvas& canvas, const TRect& r, const std::vector<TColor>& couleurs);
// An inset `marge` pixels inside the rectangle in the colour: filled, or framed twice (a
// two-pixel frame); its inside, where a text goes, is answered.
TRect PeindreEncart(TCanvas& canvas, const TRect& r, int32_t marge, TColor couleur, bool plein);
// The rectangle cut in two lines of equal height (the lower one takes the odd pixel), each drawn
// by `dessiner(ligne, rang)`, rang 0 then 1.
void PeindreDeuxLignes(const TRect& r, const std::function<void(const TRect&, int32_t)>& dessiner);
// Picture `indice` of the list in the rectangle, centred across its height (with `hauteur` above
// 0, across its top `hauteur` pixels: a cell's first line): across its width `cote` taCenter
// centres it, taLeftJustify and taRightJustify put it `marge` pixels in from that edge.
void DessinerImageAlignee(TCanvas& canvas, const TRect& r, TImageList& images, int32_t indice, TAlignment cote,
                          int32_t marge = 0, int32_t hauteur = 0);
// The same picture centred both ways.
void DessinerImageCentree(TCanvas& canvas, const TRect& r, TImageList& images, int32_t indice, int32_t hauteur = 0);
// A bar chart: bars of `largeur` pixels side by side, centred across the rectangle, standing on
// its bottom, each `Hauteur` pixels high in its colour and framed with the pen (a negative
// height: no bar, its place kept); then, with `repere` >= 0, a line of the colour `couleurRepere`
// `repere` pixels above the bottom, 10 pixels in from each side.
struct TBarreDessin {
  int32_t Hauteur = -1;
  TColor Couleur = clWhite;
};
void PeindreBarres(TCanvas& canvas, const TRect& r, int32_t largeur, const std::vector<TBarreDessin>& barres,
                   int32_t repere = -1, TColor couleurRepere = clGray);

class TBCDessinerObjet {
 public:
  // A gradient through the colours in equal bands over (0, 0, width, height) of the rectangle;
  // horizontal: the colour changes from left to right. Fewer than two colours draw nothing.
  static void DessinerDegrade(TCanvas& canvas, const TRect& r, bool horizontal, const std::vector<TColor>& couleurs);
  static void DessinerDegradeDC(cairo_t* contexte, const TRect& r, bool horizontal,
                                const std::vector<TColor>& couleurs);
};

// ---------------------------------------------------------------- cursor set
constexpr int NombreCurseursLibrairie = 28;
// The resource name of the library's cursor `numero` (1..28), empty outside.
std::string NomCurseurLibrairie(int numero);
// Registers the cursors' pictures among the program's named resources (done on first load).
void EnregistrerCurseursLibrairie();
void ChargerCurseursLibrairie();
void LibererCurseursLibrairie();
int32_t NombreUtilisateursCurseurs();

}  // namespace korvale
