// AjustementFiches: does a built form show its texts whole, its controls apart and inside their
// parents?
//
// `ControlerAjustementFiche` paints the form once, watching every text the canvas draws, and
// answers one line per fault:
// - a text (a caption, a label, a button's or a check box's caption, a group's title, a list's
//   title or cell) whose glyphs need more room than the clip they are drawn in: the control's
//   own rectangle, the cell or the title the routine gave them, or a parent's edge. A text the
//   routine shortened with an ellipsis was asked for one and is whole as drawn. Entry fields
//   scroll their text and are not checked; the rows a scrolling list cuts at its bottom, and
//   the last column the right edge of a list showing its horizontal scroll bar cuts, are shown
//   whole by its scroll bar;
// - a list that shows its horizontal scroll bar though the room its window leaves beside it
//   (up to the next control, up its parents to the form) holds all its columns;
// - two visible controls of the form that overlap in their parent (a bevel or a shape drawn over
//   what it frames excepted, and a control its description stands in a list's title cell or over
//   a list's cell, with that list);
// - a visible control of the form that runs outside its parent's client area (the children of a
//   scroll box, which scrolls over them, excepted);
// - a visible control standing on the strip where its group box paints its title;
// - a shown text holding a dictionary key or a number written with a point (`FautesTexteMontre`);
// - a column of a shown list whose cells the list cannot show: no cell rectangle
//   (`DonnerRectCellule` empty) or one its right edge cuts by half or more, while no horizontal
//   bar scrolls to it. (An HTML view draws its prose word by word: only keys are looked for there.)
// A control counts for placement when it is shown: visible on visible parents (a hidden page of a
// page control excepted, as its pages are each looked at); one left no width or height shows
// nothing outside its parent.
// Texts wholly hidden (behind the clip) say nothing: the control that holds them is then outside
// its parent, or on a hidden page. A pixel of difference is allowed (antialiasing). Main thread;
// the form must have been laid out (`ReplacerControles` for a built description).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "toolkit/ui/Forms.h"

namespace korvale {

// `chaquePage` false: the page controls are looked at on the pages they show only (a caller that
// chooses each page itself, as a user does).
std::vector<std::string> ControlerAjustementFiche(TCustomForm& fiche, bool chaquePage = true);

// The form descriptions the builder built that no unit registers (`DescriptionsNonEnregistrees`),
// by form name: each fails for that (no test builds it), then is built again on a plain form,
// laid out and checked as above, its faults following.
std::map<std::string, std::vector<std::string>> ControlerDescriptionsNonEnregistrees();

// What a shown text says wrongly, one line per fault: a word that is a dictionary key (a key
// shown in place of its text, "EcnAffNoteSelectionnerClasse"), a number written with a point
// ("1.000000", "100.0") where the program writes the decimal comma ("1,00"). Dotted addresses
// and versions ("127.0.0.1", "v1.2", "une version antérieure à 8.0") are no numbers.
std::vector<std::string> FautesTexteMontre(const std::string& texte);

// Is the control shown: visible, and so is every parent up to its window, the window included
// (a page of a page control counts as shown: each page is looked at in turn)?
bool ControleMontre(const TControl& c);

}  // namespace korvale
