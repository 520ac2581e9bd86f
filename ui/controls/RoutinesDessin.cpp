/*
 * Drawing helpers for cell texts, rotated texts, hatches, bars, gradients and images, with the
 * colour arithmetic they need and a numbered set of cursors. The text helpers funnel into one
 * routine that forces transparent text and puts the earlier setting back. The colour helpers go
 * from RGB to hue, luminance and saturation on a 0 to 240 scale, apply a rule to the luminance,
 * and come back. The cursors are drawn in memory, registered as PNG resources and then handed to
 * the screen, under a count of users. Several painting routines leave the brush, pen or font as
 * they last set it, so a caller sets its own again before drawing more.
 */
#include "ui/controls/RoutinesDessin.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "toolkit/ui/Forms.h"
#include "toolkit/ui/Images.h"
#include "ui/lists/LumStringList.h"

namespace korvale {

namespace routines_dessin {

// The shared body of the two "text in a rectangle" routines; they differ only in whether a
// word-wrapped centred text that does not fit keeps its centring.
void TexteDansRect(TCanvas& canvas, TRect r, const std::string& texte, uint16_t flags, bool retourGardeCentre) {
  bool transparent = canvas.TransparentText;
  canvas.TransparentText = true;
  uint32_t f = flags;
  // Text counts as too wide once it exceeds the width less 3: in 100 pixels, 97 still fits and 98
  // does not. It then gets 3 pixels of air on each side and normally loses its centring, so that
  // its beginning stays visible. Text that was not to be centred skips all this and keeps the full
  // rectangle.
  if ((f & DT_CENTER) && canvas.TextWidth(texte) + 4 > r.Width() + 1) {
    r.Left += 3;
    r.Right -= 3;
    if (!(retourGardeCentre && (f & DT_WORDBREAK))) f &= ~uint32_t(DT_CENTER);
  }
  if (!(f & DT_WORDBREAK)) f |= DT_SINGLELINE;
  // Without this flag an ampersand in the text would be taken as an accelerator mark and not
  // drawn.
  f |= DT_NOPREFIX;
  canvas.DrawText(texte, r, f);
  canvas.TransparentText = transparent;
}

// Luminance changed through the HLS form of a colour given as RGB.
uint32_t AvecLuminance(uint32_t rvb, int32_t (*regle)(int32_t, int32_t), int32_t argument) {
  TTSL tsl;
  ConvertirRVBEnTSL(rvb, tsl);
  // The rule may answer a value outside the scale; the clamp brings it back before the cast, where
  // a negative number would wrap to a large unsigned one. The rules are plain function pointers,
  // so their lambdas cannot capture and any quantity has to travel through `argument`.
  tsl.Luminance = static_cast<uint16_t>(std::clamp(regle(tsl.Luminance, argument), 0, 240));
  return ConvertirTSLEnRVB(tsl);
}

// ColorToRGB comes first because a system colour such as clBtnFace is an index, not three
// channels.
int32_t Luminance(TColor c) {
  TTSL tsl;
  ConvertirRVBEnTSL(ColorToRGB(c), tsl);
  return tsl.Luminance;
}

}  // namespace routines_dessin

// ---------------------------------------------------------------- cell texts
void DessinerTexteDansRect(TCanvas& canvas, TRect r, const std::string& texte, uint16_t flags) {
  routines_dessin::TexteDansRect(canvas, r, texte, flags, true);
}

// Differs from DessinerTexteDansRect only for wrapped centred text that is wider than the
// rectangle: here it falls back to left alignment.
void TBCEcrireTexte::EcrireTexteDansRect(TCanvas& canvas, TRect r, const std::string& texte, uint16_t flags) {
  routines_dessin::TexteDansRect(canvas, r, texte, flags, false);
}

// The side margin is taken off both edges, the top margin off the top only, so the bottom of the
// cell stays available to the text.
void DessinerTexteCelluleTransparent(TCanvas& canvas, const TRect& r, int32_t marge, int32_t margeHaut,
                                     const std::string& texte, uint16_t flags) {
  TRect t = r;
  t.Left += marge;
  t.Right -= marge;
  t.Top += margeHaut;
  DessinerTexteDansRect(canvas, t, texte, flags);
}

// The background takes whatever brush the canvas holds, so the caller sets the colour beforehand.
void DessinerTexteCellule(TCanvas& canvas, const TRect& r, int32_t marge, int32_t margeHaut,
                          const std::string& texte, uint16_t flags) {
  canvas.FillRect(r);
  DessinerTexteCelluleTransparent(canvas, r, marge, margeHaut, texte, flags);
}

// Centres wrapped text both ways by measuring it first, then shrinking the rectangle around it.
// The background is filled even for an empty text, which erases what the cell showed before.
void DessinerTexteCentre(TCanvas& canvas, TRect r, const std::string& texte, bool actif) {
  canvas.FillRect(r);
  if (texte.empty()) return;
  const uint32_t flags = DT_WORDBREAK | DT_CENTER;
  TRect mesure = Rect(0, 0, r.Width(), 0);
  canvas.DrawText(texte, mesure, flags | DT_CALCRECT);
  int32_t e = actif ? 1 : 0;
  // The 4 spare pixels keep the final rectangle wider than the measured text, so that the lines
  // break where they did when measured. With a width of 100 and a text of 60, dx is 36: an active
  // text moves each side in by 17, an inactive one by 18. A text larger than the rectangle leaves
  // that direction untouched.
  int32_t dx = r.Width() - mesure.Width() - 4, dy = r.Height() - mesure.Height();
  if (dx > 0) {
    r.Left += (dx - e) / 2;
    r.Right -= (dx - e) / 2;
  }
  if (dy > 0) {
    r.Top += (dy - e) / 2;
    r.Bottom -= (dy - e) / 2;
  }
  bool transparent = canvas.TransparentText;
  canvas.TransparentText = true;
  if (actif) {
    canvas.DrawText(texte, r, flags);
  } else {
    // Inactive text looks engraved: a light copy one pixel right and down, then the shadow colour
    // over it. The order matters, since the light copy would otherwise cover the dark one.
    TColor couleur = canvas.Font.Color;
    TRect decale = r;
    OffsetRect(decale, 1, 1);
    canvas.Font.Color = clBtnHighlight;
    canvas.DrawText(texte, decale, flags);
    canvas.Font.Color = clBtnShadow;
    canvas.DrawText(texte, r, flags);
    canvas.Font.Color = couleur;
  }
  canvas.TransparentText = transparent;
}

// Fills one pixel row below the cell as well, and leaves the list's canvas with a solid brush in
// the fixed colour.
void DessinerCelluleFixe(TLumStringList* liste, int32_t, int32_t, TRect& r, uint8_t) {
  if (!liste) return;
  TCanvas& c = liste->Canvas();
  c.Brush.Style = bsSolid;
  c.Brush.Color = liste->FixedColor();
  c.FillRect(Rect(r.Left, r.Top, r.Right, r.Bottom + 1));
}

// Shortens the text from its end until it fits together with the suffix. "abcd" with "..." is
// tried as "abc...", "ab..." and "a..."; the suffix alone is never tried. Fitting means strictly
// narrower than `largeur`, and a width of zero or less empties the text.
void TBCEcrireTexte::TronquerTexte(std::string& texte, TCanvas* canvas, int32_t largeur, const std::string& suffixe) {
  if (texte.empty() || !canvas) return;
  if (largeur <= 0) {
    texte.clear();
    return;
  }
  if (canvas->TextWidth(texte) < largeur) return;
  std::string base = texte;
  while (!base.empty()) {
    // One character is one UTF-8 sequence: drop its continuation bytes with it.
    size_t fin = base.size() - 1;
    while (fin > 0 && (static_cast<unsigned char>(base[fin]) & 0xC0) == 0x80) --fin;
    base.erase(fin);
    if (base.empty()) return;   // nothing fits: the text stays
    std::string essai = base + suffixe;
    if (canvas->TextWidth(essai) < largeur) {
      texte = essai;
      return;
    }
  }
}

int32_t TBCRetaillageObjet::DonnerLargeurTexte(const TFont& police, const std::string& texte) {
  // The one-pixel bitmap is there only to supply a canvas, so a text can be measured without any
  // control or window.
  TBitmap ecran(1, 1);
  ecran.Canvas().Font = police;
  return ecran.Canvas().TextWidth(texte);
}

// ---------------------------------------------------------------- colours
void ConvertirRVBEnTSL(uint32_t rvb, TTSL& tsl) {
  // Every division adds half its divisor first, to round instead of truncating. Pure red (255, 0,
  // 0) gives luminance 120, saturation 240 and hue 0.
  const int32_t R = GetRValue(rvb), G = GetGValue(rvb), B = GetBValue(rvb);
  const int32_t mx = std::max({R, G, B}), mn = std::min({R, G, B});
  const int32_t L = ((mx + mn) * 240 + 255) / 510;
  tsl.Luminance = static_cast<uint16_t>(L);
  // A grey has no hue, and the hue formula below would divide by zero. The 160 stored here is
  // ignored on the way back to RGB, but DonnerCouleurTexteContrastee does read it.
  if (mx == mn) {
    tsl.Saturation = 0;
    tsl.Teinte = 160;
    return;
  }
  // Neither divisor can be zero: mx + mn is 0 only for black and 510 only for white, and both have
  // already returned as greys.
  int32_t S;
  if (L <= 120) S = ((mx - mn) * 240 + (mx + mn) / 2) / (mx + mn);
  else S = ((mx - mn) * 240 + (510 - mx - mn) / 2) / (510 - mx - mn);
  // Distance of a channel from the strongest one, 0 to 40. The strongest channel picks the base
  // hue (red 0, green 80, blue 160) and the other two shift it by up to 40 either way. (255, 0,
  // 128) gives 20 - 40 = -20, which wraps to 220.
  auto ecart = [&](int32_t x) { return ((mx - x) * 40 + (mx - mn) / 2) / (mx - mn); };
  const int32_t Rd = ecart(R), Gd = ecart(G), Bd = ecart(B);
  int32_t H;
  if (R == mx) H = Bd - Gd;
  else if (G == mx) H = 80 + Rd - Bd;
  else H = 160 + Gd - Rd;
  if (H < 0) H += 240;
  if (H > 240) H -= 240;
  tsl.Teinte = static_cast<uint16_t>(H);
  tsl.Saturation = static_cast<uint16_t>(S);
}

uint32_t ConvertirTSLEnRVB(const TTSL& tsl) {
  const int32_t H = tsl.Teinte, L = tsl.Luminance, S = tsl.Saturation;
  if (S == 0) {
    // This division truncates, so a grey may come back one step darker: 128 has luminance 120 and
    // returns as 127.
    uint8_t v = static_cast<uint8_t>(std::clamp(L * 255 / 240, 0, 255));
    return RGB(v, v, v);
  }
  // M2 is the level of the strongest channel and M1 that of the weakest, both on the 0 to 240
  // scale. Hue 0, luminance 120 and saturation 240 give M2 = 240 and M1 = 0, and the channels come
  // out as (255, 0, 0).
  const int32_t M2 = L <= 120 ? (L * (240 + S) + 120) / 240 : L + S - (L * S + 120) / 240;
  const int32_t M1 = 2 * L - M2;
  // Level of one channel around the hue circle: it rises from M1 to M2 over 0 to 40, holds to 120,
  // falls back by 160 and stays at M1. The three channels read the same curve 80 apart, which is
  // why h can leave the range by one turn at most.
  auto T = [&](int32_t h) {
    if (h < 0) h += 240;
    else if (h > 240) h -= 240;
    if (h < 40) return M1 + ((M2 - M1) * h + 20) / 40;
    if (h < 120) return M2;
    if (h < 160) return M1 + ((M2 - M1) * (160 - h) + 20) / 40;
    return M1;
  };
  auto canal = [&](int32_t h) { return static_cast<uint8_t>(std::clamp((T(h) * 255 + 120) / 240, 0, 255)); };
  return RGB(canal(H + 80), canal(H), canal(H - 80));
}

// Moves the luminance halfway to the maximum, 120 becoming 180. When not active the colour comes
// back untouched, so a system colour stays a system colour.
TColor EclaircirCouleur(bool actif, TColor couleur) {
  if (!actif) return couleur;
  return static_cast<TColor>(routines_dessin::AvecLuminance(
      ColorToRGB(couleur), [](int32_t l, int32_t) { return l + (240 - l) / 2; }, 0));
}

// Keeps seven twelfths of the luminance, 120 becoming 70.
TColor AssombrirCouleur(bool actif, TColor couleur) {
  if (!actif) return couleur;
  return static_cast<TColor>(
      routines_dessin::AvecLuminance(ColorToRGB(couleur), [](int32_t l, int32_t) { return l * 7 / 12; }, 0));
}

// On a dark background (luminance 75 or less) the marker gets a fixed luminance of 210 whatever
// its own was; on others it is its own colour 30 darker. Hue and saturation go into the conversion
// unchanged.
TColor DonnerCouleurMarqueur(TColor couleur, TColor fond) {
  if (routines_dessin::Luminance(fond) <= 75)
    return static_cast<TColor>(
        routines_dessin::AvecLuminance(ColorToRGB(couleur), [](int32_t, int32_t) { return 210; }, 0));
  // A colour darker than 30 goes to black rather than to a luminance below 0.
  return static_cast<TColor>(routines_dessin::AvecLuminance(
      ColorToRGB(couleur), [](int32_t l, int32_t q) { return l - q; }, 30));
}

TColor DonnerCouleurTexteContrastee(TColor fond) {
  TTSL tsl;
  ConvertirRVBEnTSL(ColorToRGB(fond), tsl);
  if (tsl.Luminance <= 90) return clWhite;
  if (tsl.Luminance > 160) return clBlack;
  // In the middle range the hue decides: yellow (hue 40) gets black text, blue (hue 160) white.
  // Greys carry the hue 160 set by the conversion, so a mid grey gets white.
  return tsl.Teinte > 120 ? clWhite : clBlack;
}

uint32_t AssombrirCouleurDe(uint32_t rvb, int32_t quantite) {
  return routines_dessin::AvecLuminance(rvb, [](int32_t l, int32_t q) { return l - q; }, quantite);
}

uint32_t EclaircirCouleurDe(uint32_t rvb, int32_t quantite) {
  return routines_dessin::AvecLuminance(rvb, [](int32_t l, int32_t q) { return l + q; }, quantite);
}

// ---------------------------------------------------------------- rotated texts
TFont CreerPoliceTournee(const TFont& police, int32_t angle) {
  TFont f = police;
  // Orientation counts tenths of a degree: 45 becomes 450. It replaces the font's earlier angle
  // and is not added to it.
  f.Orientation = angle * 10;
  return f;
}

void DessinerTexteIncline(TCanvas& canvas, const TRect& r, int32_t dx, int32_t dyBas, int32_t angle,
                          const std::string& texte) {
  // Brush style and font are set before Save, so Restore undoes the clipping but leaves both in
  // place on the canvas.
  canvas.Brush.Style = bsClear;
  canvas.Font = CreerPoliceTournee(canvas.Font, angle);
  canvas.Save();
  canvas.IntersectClipRect(r);
  canvas.TextOut(r.Left + dx, r.Bottom - dyBas, texte);
  canvas.Restore();
}

// Unlike DessinerTexteIncline, this one does not clip, and it puts the font and the text
// transparency back.
void EcrireTexteIncline(TCanvas& canvas, const std::string& texte, int32_t x, int32_t y, int32_t angle) {
  TFont avant = canvas.Font;
  bool transparent = canvas.TransparentText;
  canvas.Font = CreerPoliceTournee(avant, angle);
  canvas.TransparentText = true;
  canvas.TextOut(x, y, texte);
  canvas.TransparentText = transparent;
  canvas.Font = avant;
}

// ---------------------------------------------------------------- patterns
void HachurerRectangle(TCanvas& canvas, const TRect& r, int32_t pas, TColor couleur1, TColor couleur2) {
  // A step below 1 would never bring the loop to its end.
  if (pas < 1) return;
  const int32_t h = r.Bottom - r.Top;
  // c runs along the top edge and on past it by the height, so that the diagonals also cover the
  // lower right corner. For a 20 x 10 rectangle at the origin, c = 15 goes from (14, 0) to (4,
  // 10), and c = 25 starts on the right side, from (19, 5) to (14, 10).
  for (int32_t c = r.Left; c < r.Right + h; c += pas) {
    TPoint debut = c > r.Right ? Point(r.Right - 1, r.Top + c - r.Right) : Point(c - 1, r.Top);
    TPoint fin = c > r.Left + h ? Point(c - h - 1, r.Bottom) : Point(r.Left - 1, r.Top + c - r.Left);
    canvas.MoveTo(debut.X, debut.Y);
    canvas.LineTo(fin.X, fin.Y);
    // The colour changes after each line, so the first one uses the pen as the caller left it.
    canvas.Pen.Color = canvas.Pen.Color == couleur1 ? couleur2 : couleur1;
  }
}

void PeindreBandes(TCanvas& canvas, const TRect& r, const std::vector<TColor>& couleurs) {
  const auto n = static_cast<int32_t>(couleurs.size());
  for (int32_t i = 0; i < n; ++i) {
    canvas.Brush.Color = couleurs[size_t(i)];
    // Each edge is computed from the whole width, not by adding up a rounded band width, so bands
    // meet without gaps: 10 pixels in three bands break at 3 and 6.
    const int32_t gauche = r.Left + r.Width() * i / n;
    const int32_t droite = i + 1 == n ? r.Right : r.Left + r.Width() * (i + 1) / n;
    canvas.FillRect(Rect(gauche, r.Top, droite, r.Bottom));
  }
}

// Answers the inner rectangle in both modes, for the caller to draw in. When not filled, two
// nested frames make a border two pixels thick.
TRect PeindreEncart(TCanvas& canvas, const TRect& r, int32_t marge, TColor couleur, bool plein) {
  TRect dedans = r;
  InflateRect(dedans, -marge, -marge);
  canvas.Brush.Color = couleur;
  if (plein) {
    canvas.FillRect(dedans);
  } else {
    canvas.FrameRect(dedans);
    TRect cadre = dedans;
    InflateRect(cadre, -1, -1);
    canvas.FrameRect(cadre);
  }
  return dedans;
}

// With an odd height the lower line gets the extra pixel: 25 splits into 12 and 13. The callback's
// number is 0 for the upper line, 1 for the lower.
void PeindreDeuxLignes(const TRect& r, const std::function<void(const TRect&, int32_t)>& dessiner) {
  TRect haut = r, bas = r;
  haut.Bottom = bas.Top = r.Top + r.Height() / 2;
  dessiner(haut, 0);
  dessiner(bas, 1);
}

void DessinerImageAlignee(TCanvas& canvas, const TRect& r, TImageList& images, int32_t indice, TAlignment cote,
                          int32_t marge, int32_t hauteur) {
  // A positive `hauteur` centres the image in the top part of the rectangle only: with 20, a 16
  // pixel image sits 2 below the top however tall the cell is. The margin plays no part when the
  // image is centred.
  const int32_t h = hauteur > 0 ? std::min(r.Height(), hauteur) : r.Height();
  const int32_t gauche = cote == taLeftJustify    ? r.Left + marge
                         : cote == taRightJustify ? r.Right - marge - images.Width()
                                                  : r.Left + (r.Width() - images.Width()) / 2;
  images.Draw(canvas, gauche, r.Top + (h - images.Height()) / 2, indice);
}

void DessinerImageCentree(TCanvas& canvas, const TRect& r, TImageList& images, int32_t indice, int32_t hauteur) {
  DessinerImageAlignee(canvas, r, images, indice, taCenter, 0, hauteur);
}

void PeindreBarres(TCanvas& canvas, const TRect& r, int32_t largeur, const std::vector<TBarreDessin>& barres,
                   int32_t repere, TColor couleurRepere) {
  const auto n = static_cast<int32_t>(barres.size());
  // The group of bars is centred as a whole: three bars of 20 in a width of 100 start at 20.
  const int32_t debut = r.Left + (r.Width() - n * largeur) / 2;
  for (int32_t i = 0; i < n; ++i) {
    const TBarreDessin& b = barres[size_t(i)];
    // A negative height draws nothing but keeps its slot, so the later bars do not shift.
    if (b.Hauteur < 0) continue;
    const int32_t gauche = debut + i * largeur;
    canvas.Brush.Color = b.Couleur;
    canvas.Rectangle(gauche, r.Bottom - b.Hauteur, gauche + largeur, r.Bottom);
  }
  // A negative `repere` means no marker line. The line comes last so that it lies over the bars.
  if (repere < 0) return;
  canvas.Pen.Color = couleurRepere;
  canvas.MoveTo(r.Left + 10, r.Bottom - repere);
  canvas.LineTo(r.Right - 10, r.Bottom - repere);
}

void TBCDessinerObjet::DessinerDegrade(TCanvas& canvas, const TRect& r, bool horizontal,
                                       const std::vector<TColor>& couleurs) {
  // n colours make n - 1 bands, each running from one colour to the next, so a single colour has
  // no band to fill.
  if (couleurs.size() < 2) return;
  const int32_t n = static_cast<int32_t>(couleurs.size()) - 1;
  const int32_t longueur = horizontal ? r.Width() : r.Height();
  // Band edges at length / n x i, rounded half to even.
  auto bord = [&](int32_t i) {
    return static_cast<int32_t>(std::nearbyint(static_cast<double>(longueur) / n * i));
  };
  // Neighbouring bands take their common edge from the same call, so they neither overlap nor
  // leave a gap. A length of 100 with four colours has edges at 0, 33, 67 and 100.
  for (int32_t i = 0; i < n; ++i) {
    int32_t a = bord(i), b = bord(i + 1);
    TRect bande = horizontal ? Rect(a, 0, b, r.Height()) : Rect(0, a, r.Width(), b);
    canvas.GradientFill(bande, couleurs[i], couleurs[i + 1], !horizontal);
  }
}

void TBCDessinerObjet::DessinerDegradeDC(cairo_t* contexte, const TRect& r, bool horizontal,
                                         const std::vector<TColor>& couleurs) {
  if (!contexte) return;
  TCanvas canvas(contexte);
  DessinerDegrade(canvas, r, horizontal, couleurs);
}

// ---------------------------------------------------------------- cursor set
namespace routines_dessin {

// One entry of the cursor table. Its position gives the cursor number (entry 0 is cursor 1), so
// inserting in the middle renumbers those after it. `nom` is also the resource name.
struct TCurseurLibrairie {
  const char* nom;
  TPoint pointChaud;
  TColor marque;      // colour of the badge that tells the cursor apart
  const char* lettre; // letter of the badge
};

// Our own 32 x 32 pictures: the arrow (or the badge alone for the brushes) with a badge.
const TCurseurLibrairie CurseursLibrairie[NombreCurseursLibrairie] = {
    {"CurseurDoubleClic", {0, 0}, clNavy, "2"},
    {"CurseurClicDroit", {0, 0}, clNavy, "D"},
    {"CurseurFlecheAvecPoigneeVersLeBas", {0, 0}, clGray, "v"},
    {"CurseurFlecheAvecPoigneeVersLeHaut", {0, 0}, clGray, "^"},
    {"CurseurFlecheAvecPoigneeDoubleVerticale", {0, 0}, clGray, "|"},
    {"CurseurFlecheAvecPoigneeVersLaDroite", {0, 0}, clGray, ">"},
    {"CurseurFlecheAvecPoigneeVersLaGauche", {0, 0}, clGray, "<"},
    {"CurseurFlecheAvecPoigneeDoubleHorizontale", {0, 0}, clGray, "-"},
    {"CurDeplacerFichier", {0, 0}, clTeal, "M"},
    {"CurRangerFichier", {0, 0}, clTeal, "R"},
    {"CurDetruireFichier", {0, 0}, clMaroon, "X"},
    {"CurseurAbsence", {0, 0}, clRed, "A"},
    {"CurseurRetard", {0, 0}, clOlive, "R"},
    {"CurseurEclusion", {0, 0}, clPurple, "E"},
    {"CurseurSensInterdit", {0, 0}, clRed, "-"},
    {"CurseurPinceau", {0, 0}, clBlack, ""},
    {"CurseurPinceauBleu", {0, 0}, clBlue, ""},
    {"CurseurPinceauMagenta", {0, 0}, clFuchsia, ""},
    {"CurseurPinceauViolet", {0, 0}, clPurple, ""},
    {"CurseurPinceauBleuClair", {0, 0}, clAqua, ""},
    {"CurseurPinceauOrange", {0, 0}, 0x0080FF, ""},
    {"CurseurPinceauRouge", {0, 0}, clRed, ""},
    {"CurseurPinceauVert", {0, 0}, clGreen, ""},
    {"CurseurCliclong", {0, 0}, clNavy, "L"},
    {"CurseurMainOuverte", {0, 0}, clGray, "m"},
    {"CurseurCreationCours", {0, 0}, clGreen, "+"},
    {"CurseurInfirmerie", {0, 0}, clRed, "+"},
    {"CurseurClic", {0, 0}, clNavy, "1"},
};

TOctets DessinerCurseur(const TCurseurLibrairie& c) {
  TPngImage image;
  image.SetSize(32, 32);
  // Zero in all four bytes makes the whole picture transparent before anything is drawn. The
  // pixels are written directly, so Modified is called before the canvas is used.
  for (int32_t y = 0; y < 32; ++y) std::memset(image.ScanLine(y), 0, 32 * sizeof(uint32_t));
  image.Modified();
  TCanvas& canvas = image.Canvas();
  canvas.Pen.Color = clBlack;
  canvas.Brush.Style = bsSolid;
  canvas.Brush.Color = clWhite;
  canvas.Polygon({{0, 0}, {0, 16}, {4, 12}, {7, 18}, {9, 17}, {6, 11}, {11, 11}});
  canvas.Brush.Color = c.marque;
  canvas.Rectangle(14, 14, 30, 30);
  if (*c.lettre) {
    canvas.Font.Height = -11;
    canvas.Font.Style = fsBold;
    canvas.Font.Color = clWhite;
    canvas.TransparentText = true;
    TRect r = Rect(14, 14, 30, 30);
    canvas.DrawText(c.lettre, r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
  return image.SaveToBytes();
}

// Loads not yet matched by a release.
int32_t UtilisateursCurseurs = 0;

}  // namespace routines_dessin

// Numbers start at 1; one outside the set gives an empty name.
std::string NomCurseurLibrairie(int numero) {
  if (numero < 1 || numero > NombreCurseursLibrairie) return {};
  return routines_dessin::CurseursLibrairie[numero - 1].nom;
}

// A resource already registered under a name is kept, so an application's own picture takes
// precedence, and repeated calls do not redraw anything.
void EnregistrerCurseursLibrairie() {
  for (const auto& c : routines_dessin::CurseursLibrairie)
    if (!TrouverRessource(c.nom)) EnregistrerRessource(c.nom, routines_dessin::DessinerCurseur(c));
}

// Each call counts one user, but the images are installed only for the first user or when the
// screen has no image for cursor 1, which stands for the whole set.
void ChargerCurseursLibrairie() {
  // The screen is checked too: a new screen (tests make one per session) has none of them.
  if (routines_dessin::UtilisateursCurseurs == 0 || !Screen().CursorImage(1)) {
    EnregistrerCurseursLibrairie();
    for (int i = 1; i <= NombreCurseursLibrairie; ++i) {
      const auto& c = routines_dessin::CurseursLibrairie[i - 1];
      const TOctets* donnees = TrouverRessource(c.nom);
      if (!donnees) continue;
      auto image = std::make_shared<TPngImage>();
      image->LoadFromBytes(*donnees);
      Screen().SetCursorImage(static_cast<TCursor>(i), image, c.pointChaud);
    }
  }
  ++routines_dessin::UtilisateursCurseurs;
}

// Only lowers the count: the images stay with the screen and the resources stay registered. Extra
// calls stop at zero, so they cannot upset the next load.
void LibererCurseursLibrairie() {
  if (routines_dessin::UtilisateursCurseurs > 0) --routines_dessin::UtilisateursCurseurs;
}

int32_t NombreUtilisateursCurseurs() { return routines_dessin::UtilisateursCurseurs; }

}  // namespace korvale
