/*
 * Converts lengths into device pixels and draws, fits and wraps text for printed pages.
 * Conversions end in one rounding function, and a single shared converter serves callers that have
 * none of their own, such as AppliquerPolice. Text is measured and cut as Windows-1252, where one
 * byte is one character, and turned into UTF-8 only when handed to the canvas. The fitting methods
 * change the canvas font to measure with it, so their results depend on the font set before the
 * call. DessinerTexte is the common end of the text drawing methods.
 */
#include "printing/DessinImp.h"

#include "foundation/objects/ExceptionsExecution.h"
#include "foundation/system/MethodesChaine.h"
#include "foundation/text/ChaineUnicode.h"
#include "toolkit/print/LumPrinter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace korvale {

namespace {

// One inch is 2.54 cm and 72 points, so these are 1/2.54 and 1/72.
constexpr double kPoucesParCm = 0.3937007874015748;
constexpr double kPoucesParPoint = 0.013888888888888888;

std::unique_ptr<TConvertisseurUnitesImp> g_convertisseurCourantImp;

int32_t HauteurAbsolue(const TFont& f) { return std::abs(f.Height); }

}  // namespace

int32_t ArrondirImp(double x) {
  // Converting NaN or an out-of-range double to an integer is undefined, so both cases are settled
  // before the cast. The lower bound is -2147483647, not the type's minimum, so a result can be
  // negated without overflow. Examples: 2.5 gives 2 and 3.5 gives 4.
  if (std::isnan(x)) return 0;
  const double r = std::nearbyint(x);  // the default rounding mode: halves to even
  if (r >= std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (r <= -std::numeric_limits<int32_t>::max()) return -std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(r);
}

// ---------------------------------------------------------------- converter

TConvertisseurUnitesImp::TConvertisseurUnitesImp(int32_t resolutionX, int32_t resolutionY)
    : resolutionX_(resolutionX), resolutionY_(resolutionY) {}

TConvertisseurUnitesImp::TConvertisseurUnitesImp(const TCapacitesPeripherique& capacites)
    : TConvertisseurUnitesImp(capacites.resolutionX, capacites.resolutionY) {}

std::unique_ptr<TConvertisseurUnitesImp> TConvertisseurUnitesImp::CreerSurImprimante() {
  TCapacitesPeripherique capacites;
  if (TLumPrinter* imprimante = LumPrinter()) capacites = imprimante->DonnerCapacites();
  return std::make_unique<TConvertisseurUnitesImp>(capacites);
}

int32_t TConvertisseurUnitesImp::PoucesVersPixelsX(double x) const { return ArrondirImp(x * resolutionX_); }
int32_t TConvertisseurUnitesImp::PoucesVersPixelsY(double x) const { return ArrondirImp(x * resolutionY_); }
int32_t TConvertisseurUnitesImp::CmVersPixelsX(double x) const {
  return ArrondirImp(x * resolutionX_ * kPoucesParCm);
}
int32_t TConvertisseurUnitesImp::CmVersPixelsY(double x) const {
  return ArrondirImp(x * resolutionY_ * kPoucesParCm);
}
int32_t TConvertisseurUnitesImp::PointsVersPixelsY(double x) const {
  // 12 points at 600 dpi are 12 / 72 * 600 = 100 pixels.
  return ArrondirImp(x * kPoucesParPoint * resolutionY_);
}
double TConvertisseurUnitesImp::PixelsXVersDixiemesMm(int32_t n) const {
  // 300 pixels at 300 dpi are one inch, which gives 254. The test avoids a division by zero for a
  // converter made without a printer.
  return resolutionX_ == 0 ? 0.0 : n * 2.54 * 100 / resolutionX_;
}
double TConvertisseurUnitesImp::PixelsYVersDixiemesMm(int32_t n) const {
  return resolutionY_ == 0 ? 0.0 : n * 2.54 * 100 / resolutionY_;
}

TConvertisseurUnitesImp& ConvertisseurCourant() {
  if (!g_convertisseurCourantImp)
    throw EConvertError("Aucun convertisseur d'unit\xE9s d'impression n'est d\xE9" "fini");
  return *g_convertisseurCourantImp;
}

bool AConvertisseurCourant() { return g_convertisseurCourantImp != nullptr; }

void DefinirConvertisseurCourant(std::unique_ptr<TConvertisseurUnitesImp> conv) {
  // The assignment frees the previous converter, so a reference obtained from ConvertisseurCourant
  // must not be kept across this call.
  g_convertisseurCourantImp = std::move(conv);
}

// ---------------------------------------------------------------- drawing

std::string TDessinImp::TexteCanevas(const std::string& texte) {
  return PageDeCodeVersUTF8(texte, kPageDeCode1252);
}

int32_t TDessinImp::LargeurTexte(TCanvas& canevas, const std::string& texte) {
  return texte.empty() ? 0 : canevas.TextWidth(TexteCanevas(texte));
}

bool TDessinImp::AdapterResolutionPolice(int32_t pixelsParPouce, TFont& police) {
  if (police.PixelsPerInch == pixelsParPouce) return false;
  // The point size is read before the resolution changes and set again after it, which recomputes
  // the height for the new resolution.
  const int32_t taille = police.Size();
  police.PixelsPerInch = pixelsParPouce;
  police.SetSize(taille);
  return true;
}

void TDessinImp::RemplirRect(TCanvas& canevas, const TRect& rect, TColor couleur, int32_t extension) {
  const TBrush sauve = canevas.Brush;
  canevas.Brush.Color = couleur;
  canevas.Brush.Style = bsSolid;
  canevas.FillRect(Rect(rect.Left, rect.Top, rect.Right + extension, rect.Bottom + extension));
  canevas.Brush = sauve;
}

void TDessinImp::Ligne(TCanvas& canevas, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  canevas.MoveTo(x1, y1);
  canevas.LineTo(x2, y2);
}

std::unique_ptr<TFont> TDessinImp::CreerPoliceInclinee(const TFont& police, int32_t angle) {
  auto inclinee = std::make_unique<TFont>(police);
  inclinee->Orientation = angle;
  return inclinee;
}

void TDessinImp::Tronquer(TCanvas& canevas, int32_t largeur, const std::string& texte,
                          const std::string& ellipse, std::string& resultat) {
  resultat = texte;
  if (LargeurTexte(canevas, resultat) <= largeur) return;
  std::string debut = texte;
  // Drops one character per turn: "Total" with "." tries "Tota.", then "Tot.", and so on. The loop
  // also stops when nothing is left of the text, so the ellipsis alone can still be wider than
  // largeur.
  do {
    debut.pop_back();
    resultat = debut + ellipse;
  } while (!debut.empty() && LargeurTexte(canevas, resultat) > largeur);
}

void TDessinImp::DessinerTexte(TCanvas& canevas, const TRect& rect, const std::string& texte,
                               uint8_t alignementHorizontal, uint8_t alignementVertical, bool tronquer,
                               const std::string& ellipse) {
  std::string aDessiner = texte;
  if (tronquer) Tronquer(canevas, rect.Width(), texte, ellipse, aDessiner);
  const std::string utf8 = TexteCanevas(aDessiner);
  const TSize taille = canevas.TextExtent(utf8);
  // Orientation is in tenths of a degree: 900 is text running upwards.
  const bool vertical = canevas.Font.Orientation == 900;
  int32_t x = rect.Left, y = rect.Top;
  if (alignementVertical == alVBas)
    y = rect.Bottom - taille.cy;
  else if (alignementVertical == alVCentre)
    y = vertical ? (rect.Top + rect.Bottom + taille.cx) / 2 : (rect.Top + rect.Bottom - taille.cy) / 2;
  if (alignementHorizontal == alHDroite)
    x = rect.Right - taille.cx;
  else if (alignementHorizontal == alHCentre) {
    if (vertical)
      y = (rect.Top + rect.Bottom + taille.cy) / 2;
    else
      x = (rect.Left + rect.Right - taille.cx) / 2;
  }
  const TBrushStyle style = canevas.Brush.Style;
  // A clear brush keeps the text from painting a background box over what is already drawn; the
  // style is put back afterwards.
  canevas.Brush.Style = bsClear;
  canevas.TextOut(x, y, utf8);
  canevas.Brush.Style = style;
}

int32_t TDessinImp::CalculerHauteurAjustee(TCanvas& canevas, const TRect& rect, const std::string& texte) {
  if (rect.Top >= rect.Bottom || rect.Left >= rect.Right) return 0;
  const int32_t hauteurSauvee = canevas.Font.Height;
  // The height is first limited to that of the rectangle, and the width is then checked with that
  // smaller font.
  if (rect.Height() < HauteurAbsolue(canevas.Font)) canevas.Font.Height = -rect.Height();
  int32_t reponse = HauteurAbsolue(canevas.Font);
  const int32_t w = rect.Width();
  const int32_t cx = LargeurTexte(canevas, texte);
  if (cx > w) {
    // Shrinks in proportion to the width: a text 130 wide at height 20 in a width of 100 gives
    // floor(15.38) = 15. Glyph widths do not scale exactly, so a text still too wide at 15 gets
    // 14, without another measure. The height never falls below 1, as 0 would mean an empty
    // rectangle.
    const int32_t h = std::max(1, static_cast<int32_t>(std::floor(double(w) / cx * HauteurAbsolue(canevas.Font))));
    canevas.Font.Height = -h;
    reponse = LargeurTexte(canevas, texte) > w ? std::max(1, h - 1) : h;
  }
  canevas.Font.Height = hauteurSauvee;
  return reponse;
}

void TDessinImp::DessinerTexteAjuste(TCanvas& canevas, const TRect& rect, const std::string& texte,
                                     int32_t hauteurMin, uint8_t alignementHorizontal,
                                     uint8_t alignementVertical, bool tronquer, const std::string& ellipse) {
  const int32_t hauteurSauvee = canevas.Font.Height;
  // A minimum of 0 or less turns fitting off. Otherwise the minimum wins over the fitted height:
  // fitted 8 with minimum 10 draws at 10, and the text may then need truncation.
  if (hauteurMin > 0)
    canevas.Font.Height = -std::max(CalculerHauteurAjustee(canevas, rect, texte), hauteurMin);
  DessinerTexte(canevas, rect, texte, alignementHorizontal, alignementVertical, tronquer, ellipse);
  canevas.Font.Height = hauteurSauvee;
}

void TDessinImp::DessinerDeuxTextes(TCanvas& canevas, const TRect& rect, const std::string& texteDroite,
                                    const std::string& texteGauche, int32_t hauteurMin,
                                    uint8_t alignementVertical) {
  // A band of no width has no room for either text (and no ratio to shrink by).
  if (rect.Width() <= 0) return;
  // Share of the band that both texts and one space take. With 150 + 90 + 10 pixels in a band of
  // 200 it is 1.25, and a height of 20 becomes 16.
  const double ratio =
      double(LargeurTexte(canevas, texteGauche) + LargeurTexte(canevas, texteDroite) + LargeurTexte(canevas, " ")) /
      rect.Width();
  if (ratio > 0.999)
    canevas.Font.Height = -std::max(static_cast<int32_t>(std::floor(HauteurAbsolue(canevas.Font) / ratio)),
                                    std::abs(hauteurMin));
  if (!texteGauche.empty()) {
    TRect gauche = rect;
    // Measured with the font as it now stands, after any shrinking. The right text may use the
    // whole band, while the left one gets only what remains and is left out when nothing does.
    gauche.Right = rect.Right - LargeurTexte(canevas, texteDroite) - LargeurTexte(canevas, " ");
    if (gauche.Left < gauche.Right)
      DessinerTexte(canevas, gauche, texteGauche, alHGauche, alignementVertical, true, ".");
  }
  if (!texteDroite.empty()) DessinerTexte(canevas, rect, texteDroite, alHDroite, alignementVertical, true, ".");
}

// Takes words off the end of the text until the start fits, stores that start as a line and begins
// again with the words taken off. With room for 5 characters, "aa bb cc dd" sheds "dd" then "cc",
// stores "aa bb" and goes on with "cc dd".
bool TDessinImp::CouperParagraphe(TCanvas& canevas, const std::string& texte, int32_t largeur,
                                  const std::string& separateurs, std::vector<std::string>* lignes) {
  if (!lignes) return false;
  auto tient = [&](const std::string& t) { return LargeurTexte(canevas, t) <= largeur; };
  auto dernierSeparateur = [&](const std::string& t, size_t avant) -> size_t {
    // 1-based position of the last separator among the first `avant` characters, 0 when none.
    for (size_t i = std::min(avant, t.size()); i > 0; --i)
      if (separateurs.find(t[i - 1]) != std::string::npos) return i;
    return 0;
  };
  std::string reste = TMethodesChaine::Rogner(texte);
  if (reste.empty()) {
    // A blank paragraph still gives one empty line, so spacing between paragraphs survives
    // wrapping.
    lignes->push_back("");
    return true;
  }
  std::string suite;
  bool reponse = true;
  while (!reste.empty()) {
    if (tient(reste)) {
      lignes->push_back(reste);
      break;
    }
    size_t k = dernierSeparateur(reste, reste.size());
    // A separator at the very end would leave no word after it, so the search goes on before it:
    // "aa bb," breaks after the space and moves "bb,".
    if (k == reste.size() && reste.size() > 1) k = dernierSeparateur(reste, k - 1);
    std::string mot = TMethodesChaine::Rogner(reste.substr(k));
    if (mot.empty()) {
      reponse = false;
      break;
    }
    std::string tete = TMethodesChaine::Rogner(reste.substr(0, k));
    // Reached when the last word is too wide but what precedes it fits; any earlier words are then
    // stored first. With room for 4 characters, "ab cdefgh" gives "ab", "cdef" and "gh".
    if (!tient(mot) && tient(tete)) {
      // The word alone is wider than a line: cut it between characters.
      tete = reste;
      mot.clear();
      while (!tete.empty() && !tient(tete)) {
        const size_t espace = tete.find_last_of(' ');
        std::string partie;
        // While a space remains a whole word is moved; only a word standing alone loses characters
        // from its end.
        if (espace != std::string::npos && espace > 0) {
          partie = TMethodesChaine::Rogner(tete.substr(espace + 1));
          tete.erase(espace);
        } else {
          partie = tete.substr(tete.size() - 1);
          tete.pop_back();
        }
        // Words moved whole keep their space; characters cut from one word join it.
        mot = (espace != std::string::npos && espace > 0 && !mot.empty()) ? partie + " " + mot : partie + mot;
        tete = TMethodesChaine::Rogner(tete);
      }
      reponse = false;
    }
    // Words come off from last to first, so the new one goes in front to restore reading order.
    suite = suite.empty() ? mot : mot + " " + suite;
    reste = tete;
    // If the start is still too wide, the next turn takes another word off it. If it is empty
    // because not even one character fits, the loop ends, so it cannot run for ever.
    if (!reste.empty() && tient(reste)) {
      lignes->push_back(reste);
      reste = suite;
      suite.clear();
    }
  }
  return reponse;
}

bool TDessinImp::CouperTexte(TCanvas& canevas, const std::string& texte, int32_t largeur,
                             const std::string& separateurs, std::vector<std::string>* lignes) {
  const std::string t = TMethodesChaine::Rogner(texte);
  bool reponse = true;
  size_t debut = 0;
  while (true) {
    const size_t fin = t.find("\r\n", debut);
    const std::string paragraphe = t.substr(debut, fin == std::string::npos ? std::string::npos : fin - debut);
    // A paragraph with a cut word only turns the answer false; the following ones are still
    // wrapped.
    if (!CouperParagraphe(canevas, paragraphe, largeur, separateurs, lignes)) reponse = false;
    if (fin == std::string::npos) break;
    // Skips both characters of the break. Two breaks in a row therefore give an empty paragraph
    // and its empty line, while a lone line feed does not split the text.
    debut = fin + 2;
  }
  return reponse;
}

void TDessinImp::AppliquerPolice(TFont& police, const std::string& nom, int32_t taillePoints) {
  police.Name = nom;
  // Needs an installed converter, otherwise EConvertError is raised with the name already changed.
  // The negative sign makes it a character height, without internal leading: 12 points at 600 dpi
  // give -100.
  police.Height = -ConvertisseurCourant().PointsVersPixelsY(taillePoints);
}

}  // namespace korvale
