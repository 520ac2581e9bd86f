#pragma once
// Scenario: a journey through the screens window, made as a person makes it, and checked on what
// the windows show.
//
// A scenario is a text, one step a line ("#" starts a comment line). Words are separated by
// spaces; a word in double quotes is a text (\" and \\ inside). A target is
//   NAME              a control by its name ("BoutonOk", or "Fiche.BoutonOk")
//   "text" [in NAME]  a text shown (the exact text first, else one that contains it), inside
//                     the control NAME when given; in a list, a row's text first (its cells
//                     joined by spaces: "ANDRE Nathan"). Two places showing the text outside
//                     a named control is an error: the journey says where.
//   NAME[ROW,COL]     a cell of a list or grid: ROW the data row from 1, COL the column from 1
//                     (or a list column's name); the list is scrolled to it with the wheel,
//                     and sideways by the arrows of its horizontal scroll bar to the column
//   NAME@X,Y          a point of a control, X and Y pixels from its top left corner
// A named control standing in a scroll box, outside the box's view, is first brought into view
// by the box's scroll bar arrows, as a person scrolls to it (for a step that acts or reads there).
// Steps:
//   click TARGET [ctrl] [shift]   double-click TARGET   right-click TARGET
//   drag TARGET to TARGET [ctrl] [shift]
//   tab "Caption"                 a page control's tab (its row scrolled by its arrows)
//   scroll NAME DIRECTION [N]     N presses (1 to 99; 1 when not given) on the arrow of the
//                                 control's scroll bar: left, right, up or down ("end": held
//                                 down to the bar's end); fails when the bar is not shown where
//                                 a person can press it, or when a press moves nothing
//   menu "Title" > "Item" ...     the active form's menu bar, or the popup menu open
//   key KEY                       Enter, Escape, Tab, Space, Up, F2, Ctrl+S, Shift+Tab, A ...
//   type "text"
//   answer "Caption"              a button of the dialog open (a modal form)
//   close                         the desktop's close command on the dialog open
//   expect "text" [in NAME]       shown (in the control)
//   expect-not "text" [in NAME]
//   expect-rows NAME N            a list's count of data rows
//   expect-row NAME N "text"      a list's data row N, as shown, contains the text
//   expect-dialog "caption"       a dialog is open, its caption containing the text
//   expect-no-dialog
//   expect-enabled NAME / expect-disabled NAME
//   show [NAME]                   writes what the control (or every window) shows, to write a journey
//   controls [NAME]               writes the shown controls' names, classes and places, likewise
//   snapshot FILE.png             the top form's image
//   wait MS                       time passes
//   restart                       the server ends (and saves), a new one loads the base again
//   date DD/MM/YYYY               first step only: every process of the journey (the base made,
//                                 each server run) runs as on that day
// A step may start with "attend #N": it waits for issue N to mend a fault. It runs, and must
// still fail: a waiting step that passes is an error (its mark is to be removed).
// "attend #N narrow" waits only in a window of the smallest width class (elsewhere the step
// must pass). A waiting step that fails skips the rest of its paragraph (the steps up to the
// next blank line), which build on what it could not do.
//
// Modal windows: a step that opens a dialog goes on with the next steps inside it, until one
// closes it; a dialog still open when no step is left fails the step that opened it.
// A failed step names its place (file:line), what it expected and what the windows showed, and
// writes the top form's image when an image folder is given; the journey stops there.
// Main thread only.
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "foundation/system/DateHeure.h"

namespace korvale {

class TSessionHeadless;

struct TMotScenario {
  std::string Texte;
  bool Cite = false;   // written in double quotes
};

struct TEtapeScenario {
  std::string Fichier;
  int32_t Ligne = 0;
  std::string Source;  // the line as written
  std::string Attend;  // "#266" for a step waiting for that issue
  bool AttendEtroite = false;   // waiting only in a window of the smallest width class
  int32_t Paragraphe = 0;       // steps between blank lines share one
  std::string Verbe;
  std::vector<TMotScenario> Mots;
};

// Throws std::invalid_argument naming file:line on an unknown step or a malformed line.
std::vector<TEtapeScenario> LireScenario(const std::string& texte, const std::string& fichier);
std::vector<TEtapeScenario> LireFichierScenario(const std::string& chemin);

struct TOptionsScenario {
  int32_t Largeur = 1024, Hauteur = 720;   // the screens window's outer size
  std::string Dossier;                     // the data folder (made and removed when empty)
  std::string DossierImages;               // where snapshots and failure images go (none: the current folder for snapshots)
  std::function<void()> ApresEtape;        // after each step (a real window copies the images)
  // Around the steps of each server run, the windows open (a real window's backend lives there).
  std::function<void(const std::function<void()>&)> Autour;
  std::function<void(const std::string&)> Sortie;   // "show" steps' output
  TDateTime Jour = 0;   // the day the journey runs as when it names none (0: the calendar's today)
};

struct TBilanScenario {
  size_t Etapes = 0;                  // steps run
  std::vector<std::string> Echecs;    // file:line: step: what was expected, what was shown
  std::vector<std::string> Attentes;  // file:line #N: how the waiting step failed
  std::set<std::string> EcransOuverts;     // the registered screens the window showed at some step
  std::set<std::string> EcransEnregistres; // every registered screen
  int32_t ClasseLargeur = 0, ClasseHauteur = 0;   // the window's size classes when the journey began
  std::vector<std::pair<std::string, int64_t>> Durees;   // file:line of each step run, its wall-clock ms
  bool Reussi() const { return Echecs.empty(); }
};

// The day the journey's "date" step names (0 when it has none).
TDateTime JourScenario(const std::vector<TEtapeScenario>& etapes);

// The marks ("#266") of the waiting steps, in order, each once.
std::vector<std::string> MarquesAttente(const std::vector<TEtapeScenario>& etapes);

// Runs the steps over a session that shows the screens window (steps up to a restart); answers
// the index of the step after the last one run (a "restart", or the end).
size_t ExecuterEtapes(TSessionHeadless& session, const std::vector<TEtapeScenario>& etapes, size_t debut,
                      const TOptionsScenario& options, TBilanScenario& bilan);

// The fixture every journey starts from: the demonstration base made, saved and closed by a
// child process in `dossier`, as on `jour` when given (else the calendar's today). False, with
// the reason, when that process failed.
bool PreparerBaseDemonstration(const std::string& dossier, std::string& erreurs, TDateTime jour = 0);

// The whole journey: the base made by another process (unless the folder holds one), then loaded
// by this one (a restart), the server's windows opened as korvale-server opens them, the screens
// window at the options' size; each "restart" step ends this server and starts a new one.
TBilanScenario ExecuterScenario(const std::vector<TEtapeScenario>& etapes, const TOptionsScenario& options);

}  // namespace korvale
