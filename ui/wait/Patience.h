// Patience: the wait window most screens use (`TPatienter`: a picture and one line of text) and
// the routines that run a piece of work under it; also what every wait window of the library
// shares: the other windows disabled while it shows, and the run under a window.
//
// - While a wait window shows, every other window of the application is disabled; hiding (or
//   freeing) it enables them again.
// - `ExecuterSousFenetre` shows the window, paints it at once and runs the work; on every path
//   (the work's exception passes on) it hides and frees the window first.
// - `ExecuterAvecPatience` and `ExecuterMethodeAvecPatience` call through their hooks; an empty
//   hook gets the default implementation on first use, so another can be installed in its place.
// - A message wider than the text band widens the window to its width + 16.
// Texts are UTF-8. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Forms.h"
#include "ui/controls/LumPanel.h"

namespace korvale {

// The other windows disabled while a form shows: on show, on hide, and at the end at the latest.
class TDesactivationFenetres {
 public:
  TDesactivationFenetres() = default;
  ~TDesactivationFenetres() { Reactiver(); }
  TDesactivationFenetres(const TDesactivationFenetres&) = delete;
  TDesactivationFenetres& operator=(const TDesactivationFenetres&) = delete;
  // Hooks the form's show and hide.
  void Suivre(TCustomForm* forme);
  void Desactiver(TCustomForm* sauf);
  void Reactiver();

 private:
  std::vector<uint64_t> fenetres_;
  bool desactivees_ = false;
};

// Shows the window, paints it, runs the work; hides and frees the window on every path.
void ExecuterSousFenetre(std::unique_ptr<TCustomForm> fenetre, const std::function<void()>& travail,
                         const std::function<void(TCustomForm&)>& avantLiberation = {});

// The form of the library's wait windows: no border icons, centred on the main form, the other
// windows disabled while it shows; `Panel1` fills it.
class TFormePatience : public TForm {
 public:
  TPanel* Panel1;

 protected:
  TFormePatience(TComponent* AOwner, const std::string& legende, int32_t largeur, int32_t hauteur,
                 bool sansBordure = true);

 private:
  TDesactivationFenetres desactivation_;
};

class TPatienter : public TFormePatience {
 public:
  TPatienter(TComponent* AOwner, const std::string& message);
  TImage* Image1;
  TGraphicPanel* Texte;
};

using TRoutineExecuterAvecPatience = std::function<void(const std::string& message, const std::function<void()>& travail)>;
extern TRoutineExecuterAvecPatience CrochetExecuterAvecPatience;
extern TRoutineExecuterAvecPatience CrochetExecuterMethodeAvecPatience;
void ExecuterAvecPatience(const std::string& message, const std::function<void()>& procedure);
void ExecuterMethodeAvecPatience(const std::string& message, const std::function<void()>& methode);

// The "Arial" font of the wait windows.
TFont PoliceArial(int32_t points, TFontStyles style, TColor couleur);

// The waiting pictures, drawn in code and kept as named resources ("PATIENCE", "PATIENCE2").
TBitmap ImagePatience(const char* nom, int32_t largeur, int32_t hauteur);

}  // namespace korvale
