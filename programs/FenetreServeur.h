// FenetreServeur: korvale-server's main window over the running server.
//
// With a display (and not running as a daemon) the program shows the server's main window: the
// UI library and the screens start, the window opens once the server is in service, and the UI
// runs on the server's own event loop (its idle turn paints and runs the window's idle work).
// The real windows come from a module loaded only then ("korvale-fenetres-sdl.so" beside the
// program), so a daemon or a start without a display never loads SDL.
// Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace korvale {

class TApplicationRadirir;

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

 private:
  struct TEtat;
  std::unique_ptr<TEtat> etat_;
};

}  // namespace korvale
