/*
 * Paints gradients and lines, looks for a font that fits a given space, and checks the form of an
 * e-mail address. The routines are independent and share no state. The gradient moves only the
 * luminance from top to bottom, and the font searches measure on a throwaway one-pixel bitmap, so
 * no visible canvas is touched.
 */
#include "ui/controls/RoutinesDessinTexte.h"

#include <cstdlib>

#include "toolkit/ui/Forms.h"
#include "toolkit/ui/Images.h"
#include "ui/controls/RoutinesDessin.h"

namespace korvale {

void RemplirDegrade(TCanvas& canvas, const TRect& r, TColor haut, TColor bas) {
  const int32_t f = r.Height();
  if (f <= 0 || ColorToRGB(haut) == ColorToRGB(bas)) return;
  TTSL h, b;
  ConvertirRVBEnTSL(ColorToRGB(haut), h);
  ConvertirRVBEnTSL(ColorToRGB(bas), b);
  const bool plusClair = b.Luminance >= h.Luminance;
  // Hue and saturation come from the end with the lower luminance and stay fixed; each band
  // replaces only the luminance.
  TTSL tsl = plusClair ? h : b;
  int32_t l = h.Luminance;
  const int32_t fin = b.Luminance, sens = plusClair ? 1 : -1;
  const int32_t g = std::max(1, std::abs(fin - l));
  const TBrush avant = canvas.Brush;
  canvas.Brush.Style = bsSolid;
  auto bande = [&](int32_t y, int32_t hauteur) {
    tsl.Luminance = static_cast<uint16_t>(l);
    canvas.Brush.Color = static_cast<TColor>(ConvertirTSLEnRVB(tsl));
    canvas.FillRect(Rect(r.Left, y, r.Right, std::min(y + hauteur, r.Bottom)));
  };
  auto arret = [&] { return plusClair ? l >= fin : l <= 0; };
  int32_t y = r.Top;
  if (g < f) {
    // One band per luminance step, the spare pixels spread over the first bands.
    const int32_t pas = f / g;
    // With 100 rows and 30 luminance steps, pas is 3 and reste 10: ten bands of 4 rows, then
    // twenty of 3, fill exactly 100.
    int32_t reste = f % g;
    while (y < r.Bottom && !arret()) {
      const int32_t hauteur = pas + (reste > 0 ? 1 : 0);
      if (reste > 0) --reste;
      bande(y, hauteur);
      y += hauteur;
      l += sens;
    }
  } else {
    // One-pixel bands, the luminance advancing by g div f, the remainder spread likewise.
    const int32_t pas = g / f;
    int32_t reste = g % f;
    while (y < r.Bottom && !arret()) {
      bande(y, 1);
      ++y;
      l += sens * (pas + (reste > 0 ? 1 : 0));
      if (reste > 0) --reste;
    }
  }
  canvas.Brush = avant;
}

// The pen keeps this width and colour afterwards; unlike RemplirDegrade, nothing is restored.
void TracerTrait(TCanvas& canvas, TPoint debut, TPoint fin, TColor couleur, int32_t largeur) {
  canvas.Pen.Width = largeur;
  canvas.Pen.Color = couleur;
  canvas.MoveTo(debut.X, debut.Y);
  canvas.LineTo(fin.X, fin.Y);
}

int32_t DonnerHauteurPoliceAjustee(const std::string& nom, TFontStyles style, const std::string& texte,
                                   int32_t hauteurDepart, int32_t hauteurMax, int32_t hauteurMaxTexte,
                                   int32_t largeurMax) {
  TBitmap mesure(1, 1);
  TCanvas& c = mesure.Canvas();
  c.Font.Name = nom;
  c.Font.Style = style;
  int32_t h = hauteurDepart;
  for (;;) {
    c.Font.Height = -h;
    const TSize t = c.TextExtent(texte);
    // The height that ends the search is the one returned: if 20 fits and 21 does not, the answer
    // is 21.
    if (!(t.cx < largeurMax && t.cy < hauteurMaxTexte && h + 1 <= hauteurMax)) return h;
    ++h;
  }
}

int32_t DonnerTaillePoliceAjustee(const TControl& controle, const std::string& nom, TFontStyles style,
                                  const std::string& texte, int32_t tailleDepart, int32_t tailleMax) {
  if (!Application().MainForm()) return tailleMax;
  TBitmap mesure(1, 1);
  TCanvas& c = mesure.Canvas();
  c.Font.Name = nom;
  c.Font.Style = style;
  auto largeur = [&](int32_t taille) {
    c.Font.SetSize(taille);
    return c.TextWidth(texte);
  };
  int32_t taille = tailleDepart, resultat = tailleDepart;
  while (largeur(taille) < controle.Width() && taille + 1 <= tailleMax) {
    ++taille;
    // Only a size measured as fitting is recorded: if 11 fits and 12 does not, the result is 11.
    // When even tailleDepart is too wide, it is returned anyway.
    if (largeur(taille) < controle.Width()) resultat = taille;
  }
  return resultat;
}

bool VerifierSyntaxeAdresseMail(const std::string& texte) {
  auto atome = [](unsigned char c) {
    if (c >= 128) return true;
    if (c < 33 || c > 126) return false;
    return std::string_view("(),./:;<>@[\\]\"").find(static_cast<char>(c)) == std::string_view::npos;
  };
  auto lettre = [](unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  auto chiffre = [](unsigned char c) { return c >= '0' && c <= '9'; };
  int etat = 0, etiquettes = 1;
  for (unsigned char c : texte) {
    int suivant = -1;
    switch (etat) {
      case 0: suivant = atome(c) ? 1 : c == '"' ? 2 : -1; break;
      case 1: suivant = atome(c) ? 1 : c == '.' ? 5 : c == '@' ? 6 : -1; break;
      case 2: suivant = c == '\\' ? 3 : c == '"' ? 4 : c != 13 ? 2 : -1; break;
      case 3: suivant = 2; break;
      case 4: suivant = c == '.' ? 5 : c == '@' ? 6 : -1; break;
      case 5: suivant = atome(c) ? 1 : c == '"' ? 2 : -1; break;
      case 6: suivant = lettre(c) ? 7 : -1; break;
      case 7:
        if (lettre(c) || chiffre(c)) suivant = 7;
        else if (c == '-') suivant = 8;
        else if (c == '.') {
          suivant = 6;
          ++etiquettes;
        }
        break;
      case 8: suivant = c == '-' ? 8 : (lettre(c) || chiffre(c)) ? 7 : -1; break;
    }
    if (suivant < 0) return false;
    etat = suivant;
  }
  // An empty text, a trailing dot or hyphen ends in another state and is refused; "a@b" is refused
  // for its single label.
  return etat == 7 && etiquettes >= 2;
}

bool AccepterTout(const void*) { return true; }

int32_t CompterElement(int32_t& compteur) {
  ++compteur;
  return 0;
}

void AppelerMethodeMemorisee(const TMethodeMemorisee& m) {
  if (m.Routine) m.Routine(m.Argument1, m.Argument2);
}

}  // namespace korvale
