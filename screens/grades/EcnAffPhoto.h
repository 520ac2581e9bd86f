// EcnAffPhoto: the small borderless window that floats over the screens and shows the photo of
// the student whose record a screen shows.
// - Several screens share the window; each has its own slot (`GenrePhoto`, 0 to 11) that remembers
//   whether the user wants the window shown on that screen and where he last dragged it. Slots
//   live for the whole run and are not saved. A slot outside 0..11 is refused: nothing is shown,
//   nothing is written.
// - A slot never placed (left 0), or placed off the desktop, puts the window at the top right of
//   the main window's working area, 20 pixels in from its right edge and 20 under its top bar.
// - The photo comes from the photo store, decoded by the toolkit's JPEG image; a student without a
//   photo, a photo that does not decode, or several students selected show "?" on the info-tip
//   colour. A user without the photo right never sees the window.
// - The window drags by its client area (its own mouse handling: press, move, release), and its
//   slot follows every move; the cross hides it and clears its slot's shown flag.
// - Screens register their photo buttons (`EnregistrerBoutonPhoto`); `ActualiserBoutonsPhoto`
//   puts them down while the current slot is shown and the user may see photos.
// - The window exists between `CreerFichePhoto` and `LibererFichePhoto` (queued for deferred
//   release); `AfficherFichePhoto` does nothing outside that span. The screens' hook
//   (`CrochetsEcrans().AfficherFichePhoto`, installed by `InitialiserFichePhoto`) creates it on
//   first use, since the student sheet that calls it has no activation of its own for it.
// Main thread only.
#pragma once

#include <array>
#include <cstdint>

#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/StdCtrls.h"

namespace korvale {

class TLumSpeedButton;

inline constexpr int32_t NOMBRE_GENRES_PHOTO = 12;
inline constexpr int32_t LARGEUR_FICHE_PHOTO = 80, HAUTEUR_FICHE_PHOTO = 100;

struct TEtatFichePhoto {
  bool Affichee = false;
  int32_t Gauche = 0, Haut = 0;
};
std::array<TEtatFichePhoto, NOMBRE_GENRES_PHOTO>& EtatsFichePhoto();
// The slot of `genre`, or nullptr outside 0..11.
TEtatFichePhoto* EtatFichePhoto(int32_t genre);

// Where the window of size (largeur, hauteur) stands for a slot: the slot's place when it lies on
// the desktop (left above 0 and not beyond its width, top not beyond its height), else the top
// right of the working area `zone` (screen coordinates) under a top bar of `barre` pixels.
TPoint PlacerFichePhoto(const TEtatFichePhoto& etat, int32_t largeur, int32_t hauteur, const TRect& zone, int32_t barre,
                        int32_t largeurBureau, int32_t hauteurBureau);

class TFicheAffichagePhoto : public TForm {
 public:
  explicit TFicheAffichagePhoto(TComponent* AOwner);
  // A window freed by its owner (the application, at the end of a session) leaves the global
  // null: the next `CreerFichePhoto` makes a new one instead of keeping a freed one.
  ~TFicheAffichagePhoto() override;
  void ImagePetiteCroixMouseDown(TComponent* Sender, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
  void ZoneMouseDown(TComponent* Sender, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
  void ZoneMouseMove(TComponent* Sender, TShiftState Shift, int32_t X, int32_t Y);
  void ZoneMouseUp(TComponent* Sender, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
  // Shows student `Eleve`'s photo, or "?".
  void ChargerPhotoFiche(uint32_t Eleve);
  // The window's bounds: its slot's place (`GenrePhoto`), at its own size.
  TRect PlaceFiche();

  TImage* ImageEleve;
  TLabel* LabelInconnu;
  TImage* ImagePetiteCroix;
  int32_t GenrePhoto = 0;

 private:
  bool glisse_ = false;
  TPoint prise_;  // the pointer's offset from the window's corner while it drags
};
extern TFicheAffichagePhoto* FicheAffichagePhoto;

void CreerFichePhoto();
void LibererFichePhoto();
bool FichePhotoCreee();
void AfficherFichePhoto(uint32_t Eleve, int32_t GenrePhoto);
void ActualiserBoutonsPhoto();
// A screen's photo button (a control with a down state) while the screen lives.
void EnregistrerBoutonPhoto(TControl* bouton);
void RetirerBoutonPhoto(TControl* bouton);
// A screen's photo button takes the student glyph (normal and disabled) and is registered.
void PreparerBoutonPhoto(TLumSpeedButton& bouton);
// The button's down state becomes slot `GenrePhoto`'s wish to see the window, which then shows
// the student (when the window exists).
void BasculerFichePhoto(TLumSpeedButton& bouton, uint32_t Eleve, int32_t GenrePhoto);

// Registers the description and installs the screens' hook (start-up).
void InitialiserFichePhoto();

}  // namespace korvale
