// FenetreServeur: korvale-server's main window over the running server.
//
// With a display (and not running as a daemon) the program shows the server's main window: the
// UI library and the screens start, the window opens once the server is in service, and the UI
// runs on the server's own event loop (its idle turn paints and runs the window's idle work).
// The real windows come from a module loaded only then ("korvale-fenetres-sdl.so" beside the
// program), so a daemon or a start without a display never loads SDL.
// A display that goes away (the X server ends, the session closes) never ends the process: the
// dialogs end, and once back at the loop's outermost level `SurPerteAffichage` runs.
// Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace korvale {

class TApplicationRadirir;

// The exit status of a server that stopped because its display went away while it was not
// started from a terminal (with a terminal it goes on serving without windows).
inline constexpr int CodeSortieAffichagePerdu = 4;

// The window's choice: not a daemon, a display named by the environment, the module beside the
// program. `raison` says why not.
bool DoitAfficherFenetre(const std::vector<std::string>& arguments, const std::string& programme, std::string& raison);

class TFenetreServeur {
 public:
  // Loads the windows module and starts the UI library and the screens; throws when the module
  // cannot be loaded or the display cannot be opened.
  explicit TFenetreServeur(const std::string& programme);
  ~TFenetreServeur();
  TFenetreServeur(const TFenetreServeur&) = delete;
  TFenetreServeur& operator=(const TFenetreServeur&) = delete;
  // Opens the main window over the application (once it is in service).
  void Ouvrir(TApplicationRadirir& application);
  // Whether the display went away under the windows.
  bool AffichagePerdu() const;
  // Run once when the display went away, from the loop's outermost level and outside any
  // handler of the window (the dialogs were ended first): the owner frees the window there and
  // tells the application (`TApplicationRadirir::PerdreFenetres`).
  std::function<void()> SurPerteAffichage;

 private:
  struct TEtat;
  std::unique_ptr<TEtat> etat_;
};

}  // namespace korvale
