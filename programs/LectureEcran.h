#pragma once
// LectureEcran: what the shown windows show, read as a person reads it.
//
// - `LireTextesVisibles` paints every shown form once with the canvas's text observer installed
//   and keeps each text line whose glyphs show (their ink box meets the clip they were drawn in
//   and the form's window), with its rectangle in screen coordinates. Forms come topmost first;
//   a modal form hides the forms under it (a person cannot reach them), so the walk stops there.
//   Within a form the texts come in reading order (top to bottom, then left to right).
// - `TexteDans` joins the texts whose centre stands in a screen rectangle of one form: the texts
//   of a line with `separateur`, the lines with "\n".
// - `RectangleEcran` / `ControleAffiche`: a control's rectangle on the screen; shown means
//   visible on visible parents up to a visible form.
// Main thread only; painting changes nothing the forms show.
#include <string>
#include <vector>

#include "toolkit/ui/Forms.h"

namespace korvale {

struct TTexteVisible {
  std::string Texte;            // one line, UTF-8
  TRect Ecran;                  // the part of its ink box that shows, screen coordinates
  TCustomForm* Fiche = nullptr;
};

std::vector<TTexteVisible> LireTextesVisibles();
std::string TexteDans(const std::vector<TTexteVisible>& textes, const TCustomForm* fiche, const TRect& ecran,
                      const std::string& separateur = " ");
TRect RectangleEcran(const TControl& c);
bool ControleAffiche(const TControl& c);
// The part of a control a person sees: its rectangle inside each of its parents' and the screen's
// (empty when nothing of it shows).
TRect RectangleVisible(const TControl& c);
// The form a control stands on (itself for a form), null when none.
TCustomForm* FicheDuControle(const TControl& c);
// The forms a person can reach now, topmost first: down to the first shown modal form.
std::vector<TCustomForm*> FichesAccessibles();

}  // namespace korvale
