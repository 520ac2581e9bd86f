// EcnSelectionPhoto: the modal window "Retouche de la photo" over the current student's stored
// photo: the 7 : 9 crop frame moved and resized with the mouse, quarter turns, brightness and
// contrast, and a preview at the size of the student sheet's photo. "Valider" asks before it
// stores the result as the student's photo; "Annuler", or No, leaves the stored photo unchanged.
//
// - The pixel routines and the frame rules are EcnFrameSelectionPhoto's; this window lays out
//   the controls and drives them.
// - The crop is taken from the photo as shown (scaled down into the 525 x 343 box when larger),
//   after every layout and mouse release; taking it resets brightness and contrast.
// - A stored photo that does not decode shows nothing and can only be cancelled.
// - While a corner of the frame is dragged, the pointer is confined to the photo's box; the
//   release (or a move without a resize) frees it.
// Texts are UTF-8. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "screens/people/EcnFrameSelectionPhoto.h"
#include "toolkit/ui/ComCtrls.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/ScrollBox.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/controls/LumSpeedButton.h"

namespace korvale {

class TFicheSelectionPhoto : public TForm {
 public:
  // The window over the photo of the student of record number `eleve`.
  TFicheSelectionPhoto(TComponent* AOwner, uint32_t eleve);

  // Loads the stored photo and lays it out; false when there is none that decodes.
  bool ChargerPhoto();
  void SpeedButtonRotationClick(TComponent* Sender);
  void TrackBarLuminositeContrasteChange(TComponent* Sender);
  void ImagePhotoMouseDown(TComponent* Sender, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
  void ImagePhotoMouseMove(TComponent* Sender, TShiftState Shift, int32_t X, int32_t Y);
  void ImagePhotoMouseUp(TComponent* Sender, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
  void ButtonAssocierIndividuClick(TComponent* Sender);
  // The hidden real-size box: loads the photo again and takes the crop.
  void CheckBoxImageReelleClick(TComponent* Sender);

  uint32_t Eleve;
  TBitmap Travail;   // the photo after the turns so far
  TBitmap Affichee;  // as shown
  TBitmap Recadree;  // the part under the frame
  TBitmap Resultat;  // what "Valider" stores
  std::unique_ptr<TCadrePhoto> Cadre;
  int32_t LargeurAffichee = 0, HauteurAffichee = 0;  // the picture's shown size

  TScrollBox* ScrollBox1;
  TImage* ImagePhoto;
  TShape* ShapeCadrePhoto;
  std::array<TShape*, 4> ShapeCoins{};
  TImage* ImagePhotoRetaillee;
  TTrackBar *TrackBarContraste, *TrackBarLuminosite;
  TButton *ButtonAnnuler, *ButtonAssocierIndividu;

  // The computed places of the picture's box, the picture, the frame and its corner marks.
  TRect PlacerBoitePhoto();
  TRect PlacerImagePhoto();
  TRect PlacerCadrePhoto();
  template <int I>
  TRect PlacerCoin();

 private:
  void Disposer();
  void Recadrer();
  void PlacerCadre();
  void ConfinerCurseur();
  bool reglage_ = false;  // the bars are being reset
};

extern TFicheSelectionPhoto* FicheSelectionPhoto;
// Shows the window over the student's photo (an earlier one waiting for release is freed first).
void AfficherRetouchePhotoEleve(uint32_t eleve);
// Registers the window's description (the screens' start-up).
void EnregistrerFicheSelectionPhoto();

}  // namespace korvale
