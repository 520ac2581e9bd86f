// ImagesFenetrePrincipale: the small pictures of the main window that the screens' lists draw in
// their rows: the add-element mark (a white disc with a plus), the detail mark (a page with lines),
// the check mark (a green tick), the letter (an envelope) and the SMS (a mobile telephone). Each is
// 16 x 16 pixels, transparent around its shape, drawn with the canvas once, at its first use, and
// kept for the run. Main thread only.
#pragma once

#include <cstdint>

#include "toolkit/ui/Graphics.h"

namespace korvale {

class TBitmap;

enum class TImageFenetrePrincipale : uint8_t {
  AjoutElement, Detail, Coche, Courrier, SMS,
  // The other contact actions of a follow-up: a telephone handset, a fax machine, an e-mail "@",
  // two people face to face for a meeting.
  Telephone, Fax, Mail, Entretien,
  Nombre
};
inline constexpr int32_t CoteImageFenetrePrincipale = 16;

// The picture (transparent where it draws nothing).
TBitmap& ImageFenetrePrincipale(TImageFenetrePrincipale image);
// Draws the picture with its top-left corner at (x, y).
void DessinerImageFenetrePrincipale(TCanvas& canvas, int32_t x, int32_t y, TImageFenetrePrincipale image);
// A bitmap of `largeur` x `hauteur` whose every pixel is transparent, to be drawn on.
TBitmap BitmapTransparent(int32_t largeur, int32_t hauteur);

}  // namespace korvale
