// BackendSDL: the toolkit's forms as real top-level windows through SDL2.
//
// - Every showing form gets one borderless SDL window at its BoundsRect (the
//   toolkit draws the frame and caption itself); stay-on-top forms stay on top,
//   windows without a caption (popups, hints, menus) are kept off the task bar.
//   The window shows the form's window image (cairo ARGB32, copied as is), presented
//   again whenever its pixels change. A window the user moves moves its form.
// - Input goes through Screen()'s dispatcher: the mouse in toolkit screen
//   coordinates, keys as virtual keys of the active keyboard layout (SDL key
//   symbols), characters from SDL's text input, so the system's input method
//   composes dead keys and layouts ("^" then "e" gives "ê"). Keys that give no text
//   (Enter, Escape, Tab, Backspace, Ctrl+letter) get their character from the key.
// - Mouse capture follows the toolkit's capture control, the confinement rectangle
//   (Screen().ClipCursor) confines the pointer to the active window, and the
//   pointer shows the toolkit's current cursor.
// - Closing a window asks its form to Close.
// - Losing the display (the X server ends, the session closes) once a window was
//   made does not end the process, as Xlib would by default: the loss is recorded, the toolkit's loops are
//   ended (`Application().Terminate`), SDL is not called any more (the destructor
//   leaves its windows to the process's end; the clipboard is then empty) and `AffichagePerdu`
//   answers True. The SDL call that met the loss is left at once, never carried on with the
//   answers the X server did not give.
// The constructor initialises SDL's video (throws std::runtime_error with SDL's
// reason when no display can be opened), installs itself as the backend and sets a
// repeating timer on the installed UI loop; the destructor undoes all of it.
// One at a time, main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/ui/BackendFenetres.h"
#include "toolkit/ui/Controls.h"

namespace korvale {

class TCustomForm;

class TBackendSDL : public IBackendFenetres {
 public:
  explicit TBackendSDL(int periodeMs = 10);
  ~TBackendSDL() override;
  TBackendSDL(const TBackendSDL&) = delete;
  TBackendSDL& operator=(const TBackendSDL&) = delete;

  std::string Nom() const override { return "SDL2"; }
  void Synchroniser() override;
  void DefinirTextePressePapiers(const std::string& utf8) override;
  std::string TextePressePapiers() override;
  bool AffichagePerdu() const override;

  // Windows mirrored now (for diagnostics).
  size_t NombreFenetres() const { return fenetres_.size(); }

 private:
  struct Fenetre;
  void TraiterEvenement(const void* evenement);
  void AlignerFenetres();
  void Presenter(Fenetre& f, TCustomForm& form);
  TCustomForm* FormeDeFenetre(uint32_t idFenetre) const;
  void MettreAJourCurseur();
  std::map<uint64_t, std::unique_ptr<Fenetre>> fenetres_;   // by form ident
  uint64_t timer_ = 0;
  bool ignorerTexte_ = false;
  bool capture_ = false;
  int16_t curseur_ = 1;   // none shown yet
  void* curseurSDL_ = nullptr;
  bool perteSignalee_ = false;   // the toolkit was told of the display's loss
  bool affichageSurveille_ = false;   // the display's loss is watched (from the first window)
};

// Virtual key of an SDL key symbol (0 when the toolkit has none for it).
uint16_t ToucheVirtuelleSDL(int32_t symbole);

}  // namespace korvale
