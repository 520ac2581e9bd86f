// RoutinesDessinTexte: drawing and text routines kept beside the grade bar graph and used by
// several screens: a vertical two-colour gradient, a thick line, two searches for the largest
// font that fits, the syntax check of an e-mail address, and small callbacks for the generic
// walkers and runners of other subsystems.
// Main thread only (the font searches measure on canvases).
#pragma once

#include <cstdint>
#include <string>

#include "toolkit/ui/Controls.h"
#include "toolkit/ui/Graphics.h"

namespace korvale {

// Fills r with a gradient from `haut` to `bas` by luminance steps (hue and saturation of the
// lighter end's side); nothing for an empty rectangle or two equal colours.
void RemplirDegrade(TCanvas& canvas, const TRect& r, TColor haut, TColor bas);
void TracerTrait(TCanvas& canvas, TPoint debut, TPoint fin, TColor couleur, int32_t largeur);

// Grows the font's height (pixels) from `hauteurDepart` while the text stays narrower than
// `largeurMax` and lower than `hauteurMaxTexte`, up to `hauteurMax`: the last height tried.
int32_t DonnerHauteurPoliceAjustee(const std::string& nom, TFontStyles style, const std::string& texte,
                                   int32_t hauteurDepart, int32_t hauteurMax, int32_t hauteurMaxTexte,
                                   int32_t largeurMax);
// The largest size (points) from `tailleDepart` up to `tailleMax` at which the text is narrower
// than the control; `tailleMax` when the application has no main form.
int32_t DonnerTaillePoliceAjustee(const TControl& controle, const std::string& nom, TFontStyles style,
                                  const std::string& texte, int32_t tailleDepart, int32_t tailleMax);

// A syntactically valid e-mail address (a local part of atoms or a quoted string, "@", at least
// two domain labels each starting with a letter). Bytes 128 to 255 count as atom characters.
bool VerifierSyntaxeAdresseMail(const std::string& texte);

// Callbacks of generic walkers: accepts every element; counts the elements shown (answers 0).
bool AccepterTout(const void* element);
int32_t CompterElement(int32_t& compteur);
struct TMethodeMemorisee {
  void (*Routine)(void* a, void* b) = nullptr;
  void* Argument1 = nullptr;
  void* Argument2 = nullptr;
};
void AppelerMethodeMemorisee(const TMethodeMemorisee& m);

}  // namespace korvale
