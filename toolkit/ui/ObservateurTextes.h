// ObservateurTextes: what the canvas tells of each text it draws, for the checks that a form's
// texts fit their controls (a test paints the form once with an observer installed).
//
// For every text drawn by TextOut, TextRect, DrawText and DrawTextEmbossed (not by a DT_CALCRECT
// measure, nor an empty or rotated text) the observer receives, in the canvas surface's pixels:
// the glyphs' ink box (each line's, as laid out before any clip), the clip in force around the
// call (the rectangle the routine clips to included) and whether the layout shortened the text
// with an ellipsis (the routine was asked for one and needed it). One observer at a time; main
// thread only.
#pragma once

#include <functional>
#include <string>

#include "toolkit/ui/Graphics.h"

namespace korvale {

struct TTexteDessine {
  std::string Texte;   // one line of the text, UTF-8
  TRect Encre;         // the glyphs' ink box
  TRect Clip;          // where drawing shows
  bool Ellipse = false;
};
using TObservateurTextes = std::function<void(const TTexteDessine&)>;

// Installs `observateur` (an empty function removes it); answers the one it replaces.
TObservateurTextes DefinirObservateurTextes(TObservateurTextes observateur);
// The observer installed, or null.
const TObservateurTextes* ObservateurTextes();

}  // namespace korvale
