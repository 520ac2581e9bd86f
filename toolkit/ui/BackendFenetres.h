// BackendFenetres: the small interface between the UI toolkit and a real window
// system, and the clipboard every backend (or none) provides.
//
// The toolkit itself never needs a backend: forms paint into their window images
// and take input through the screen's dispatcher (Screen().MouseDown ...), which is
// all the headless session uses, and stays the default for tests. A backend only
// mirrors the visible forms as real windows and feeds the real input to the same
// dispatcher; it is installed by a program (the demo launcher), never by a test.
//
// A backend's contract:
// - `Synchroniser` runs on the UI loop's thread, from the loop's timers (including
//   inside nested modal loops): it handles the window system's pending input, then
//   brings the real windows in line with the forms (created, placed, shown, hidden,
//   stacked, freed) and presents every window whose image changed.
// - Input reaches the forms only through Screen()'s dispatcher, in screen
//   coordinates of the toolkit (a window at the form's BoundsRect).
// - The clipboard holds UTF-8 text.
// - A display that goes away never ends the process: the backend reports it
//   (`AffichagePerdu`) and stops talking to the window system.
// Main thread only. The installed backend is not owned by the toolkit.
#pragma once

#include <cstdint>
#include <string>

namespace korvale {

class IBackendFenetres {
 public:
  virtual ~IBackendFenetres() = default;
  virtual std::string Nom() const = 0;
  virtual void Synchroniser() = 0;
  virtual void DefinirTextePressePapiers(const std::string& utf8) = 0;
  virtual std::string TextePressePapiers() = 0;
  // The system's warning sound; none by default.
  virtual void Bip() {}
  // Whether the window system went away under the program (its display ended): nothing shows
  // or comes in any more. The backend then ends the toolkit's loops (`Application().Terminate`)
  // once; what runs the windows decides what follows.
  virtual bool AffichagePerdu() const { return false; }
};

// The installed backend (none by default: the headless toolkit).
IBackendFenetres* BackendFenetres();
void InstallerBackendFenetres(IBackendFenetres* b);

// The clipboard: the backend's when one is installed, else a private one of the
// process (so copy and paste work in headless sessions too).
void DefinirTextePressePapiers(const std::string& utf8);
std::string TextePressePapiers();

// The warning sound of a refused entry: the backend's, nothing headless. Each call is counted
// (`NombreBips`), so that a test sees it.
void Bip();
uint32_t NombreBips();

}  // namespace korvale
