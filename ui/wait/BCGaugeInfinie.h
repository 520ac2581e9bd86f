// BCGaugeInfinie: the endless gauge. A row of `NbImage` small pictures (or rounded blocks of
// `Couleur` when the picture is empty) slides from left to right, one pixel per frame, inside a
// rounded frame, and starts again from the left.
//
// - Frames come from a 10 ms timer of the UI loop, on the main thread: the toolkit's window
//   images belong to the main thread and the real-window backend presents them from the UI loop,
//   so a drawing thread would race the painting. No thread, no lock; destroying the gauge frees
//   the timer with it.
// - `StartAuto` starts the animation the first time the gauge is shown (painted); once started it runs
//   until the gauge is destroyed, shown or not. The blocks' size is taken at each start (the
//   gauge's height less 4).
// - The picture is the resource "ImageJaugeInfinie" (drawn in code); with `ChangeCouleurPicture`
//   it is recoloured to `Couleur` when its dominant colour differs. Its key colour
//   (`CouleurTransparente`) is not drawn.
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "toolkit/ui/Controls.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/Images.h"
#include "ui/controls/BCDecoration.h"

namespace korvale {

class TBCGaugeInfinie : public TCustomControl, public IArrondi {
 public:
  explicit TBCGaugeInfinie(TComponent* AOwner);
  ~TBCGaugeInfinie() override;
  void Dispatch(TMessage& m) override;
  TBCCustomArrondi& Arrondi() override { return arrondi_; }

  bool StartAuto() const { return startAuto_; }
  void SetStartAuto(bool v);   // True starts the animation (False does not stop it)
  int32_t NbImage() const { return nbImage_; }
  void SetNbImage(int32_t n);
  TColor Couleur() const { return couleur_; }
  void SetCouleur(TColor c);
  bool ChangeCouleurPicture() const { return changeCouleur_; }
  void SetChangeCouleurPicture(bool v);
  TColor CouleurFond = clWhite;
  TColor CouleurTransparente = static_cast<TColor>(0x00FF00FF);

  // The picture; after changing it, `SurChangementImage` (or use `DefinirImage`).
  TBitmap& Picture() { return picture_; }
  void DefinirImage(const TBitmap* image);   // none: empties it
  void SurChangementImage();

  void Demarrer();
  bool EnMarche() const { return minuteur_ != nullptr; }
  // The row's position (its first picture's left, in the frame), and the blocks' size.
  int32_t Position() const { return x_; }
  int32_t LargeurBloc() const { return largeurBloc_; }

 protected:
  void Paint() override;
  void Resize() override;

 private:
  void DessinerEtape();
  void ConstruireBande();
  void RecolorerImage();
  int32_t Depart() const { return 2 - nbImage_ * (largeurBloc_ + 2); }

  TBCCustomArrondi arrondi_;
  TRegion region_;
  bool startAuto_ = true;
  TColor couleur_ = static_cast<TColor>(0x000000FF);
  bool changeCouleur_ = false;
  int32_t nbImage_ = 3;
  TBitmap picture_;
  std::unique_ptr<TBitmap> bande_;
  TTimer* minuteur_ = nullptr;
  int32_t x_ = 0, largeurBloc_ = 0, hauteurBloc_ = 0;
};

}  // namespace korvale
