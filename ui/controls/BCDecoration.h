// BCDecoration: the colour utilities and decorations that give the screens their look.
//
// - TUtilitairesCouleur: colour conversions (RGB <-> hue, saturation, value), greys, the
//   dominant colour of a bitmap. Colours are $00BBGGRR values.
// - TBCCouleurActive: a pair of colours chosen by the control's enabled state.
// - TBCCustomArrondi: the rounded outline of a windowed control (radius, rounded corners, an
//   optional frame). Radius and corners follow the nearest enclosing control that has an outline
//   (IArrondi) while ParentRayonCourbure / ParentCoinsArrondis are set; a control that sets its
//   own keeps it, and its own changes go on to the controls inside it that follow.
// - TBCTransmetteurActivation: carries a container's enabled state down to every control inside
//   it (through plain containers) and fires SurActivation when it enables.
// - TBCGroupBox: a group box with a rounded frame through the middle of its title line.
// - TBCPuceTitre: a bullet title: a picture, a caption and a line up to the right edge.
// Controls take part through IArrondi / ITransmetteurActivation, found by dynamic_cast (controls
// are not counted objects). Texts are UTF-8. Main thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/controls/ConstantesBC.h"

namespace korvale {

// ---------------------------------------------------------------- colours
class TUtilitairesCouleur {
 public:
  static TColor InverserRougeBleu(TColor c);
  static TColor DonnerCouleur(uint8_t rouge, uint8_t vert, uint8_t bleu);
  // A pixel stored as $00RRGGBB.
  static TColor CouleurDePixel(uint32_t pixel);
  // Hue in degrees (0..360), saturation and value in percent, rounded.
  static void CouleurVersTSV(TColor c, int32_t& teinte, int32_t& saturation, int32_t& valeur);
  static TColor TSVVersCouleur(int32_t teinte, int32_t saturation, int32_t valeur);
  static bool EstGris(TColor c);
  static bool CouleursEgales(TColor a, TColor b);   // the top byte is ignored
  // The most frequent colour (the first to reach a count wins a tie); 0 for an empty bitmap.
  static TColor DonnerCouleurDominante(const TBitmap& bitmap);
};

class TBCCouleurActive {
 public:
  explicit TBCCouleurActive(TControl* controle, TColor active = clBlack, TColor inactive = GrisBC)
      : controle_(controle), active_(active), inactive_(inactive) {}
  TColor CouleurActive() const { return active_; }
  TColor CouleurInactive() const { return inactive_; }
  void SetCouleurActive(TColor c);     // repaints the control
  void SetCouleurInactive(TColor c);
  TColor Couleur(bool actif) const { return actif ? active_ : inactive_; }

 private:
  TControl* controle_;
  TColor active_, inactive_;
};

// ---------------------------------------------------------------- rounded outlines
enum TCoinsArrondisKind : uint8_t { akHautGauche = 1, akBasGauche = 2, akHautDroit = 4, akBasDroit = 8 };
using TCoinsArrondis = uint8_t;

// The rounded rectangle over r (right and bottom included) with the corners not in `coins`
// squared off. A rectangle narrower or lower than twice the radius takes the smaller of its
// sides as radius; `rayonEffectif` gives the radius used.
TRegion RegionArrondie(const TRect& r, int32_t rayon, TCoinsArrondis coins, int32_t* rayonEffectif = nullptr);

class TBCCustomArrondi;

// A control with a rounded outline.
class IArrondi {
 public:
  virtual TBCCustomArrondi& Arrondi() = 0;

 protected:
  ~IArrondi() = default;
};

class TBCCustomArrondi {
 public:
  explicit TBCCustomArrondi(TWinControl* controle);

  int32_t RayonCourbure() const { return rayon_; }
  void SetRayonCourbure(int32_t r);          // the control's own: ParentRayonCourbure off
  bool ParentRayonCourbure() const { return parentRayon_; }
  void SetParentRayonCourbure(bool v);       // on: takes the enclosing outline's radius
  TCoinsArrondis CoinsArrondis() const { return coins_; }
  void SetCoinsArrondis(TCoinsArrondis c);
  bool ParentCoinsArrondis() const { return parentCoins_; }
  void SetParentCoinsArrondis(bool v);
  bool Bordure() const { return bordure_; }
  void SetBordure(bool v);
  int32_t LargeurBordure() const { return largeurBordure_; }
  void SetLargeurBordure(int32_t v);
  TBCCouleurActive& CouleurBordure() { return couleurBordure_; }
  bool Modifie() const { return modifie_; }
  void SetModifie(bool v) { modifie_ = v; }

  // The outline over r. With `decouper`, the control's window region becomes the outline
  // (rebuilt when modified); with a frame, the region is framed on the canvas in the frame
  // colour of the control's state. Without `decouper`, `region` holds the outline.
  void Dessiner(bool decouper, TCanvas& canvas, const TRect& r, TRegion& region);
  // Repaints the control's frame.
  void RafraichirCadre();

 private:
  friend class TBCCustomGroupBox;
  void Changer();
  // From the enclosing outline: keeps the Parent... flags.
  void RecevoirRayon(int32_t r);
  void RecevoirCoins(TCoinsArrondis c);
  IArrondi* ArrondiEnglobant() const;
  template <class F>
  void PourEnfantsSuivants(F f);

  TWinControl* controle_;
  int32_t rayon_ = 8;
  bool parentRayon_ = true;
  TCoinsArrondis coins_ = akBasGauche | akHautDroit | akBasDroit;
  bool parentCoins_ = true;
  bool bordure_ = false;
  int32_t largeurBordure_ = 2;
  TBCCouleurActive couleurBordure_;
  bool modifie_ = true, occupe_ = false;
};

// ---------------------------------------------------------------- activation relay
class TBCTransmetteurActivation;

class ITransmetteurActivation {
 public:
  virtual TBCTransmetteurActivation& Transmetteur() = 0;

 protected:
  ~ITransmetteurActivation() = default;
};

class TBCTransmetteurActivation {
 public:
  explicit TBCTransmetteurActivation(TWinControl* conteneur) : conteneur_(conteneur) {}
  TNotifyEvent SurActivation;
  // Every control inside the container takes the state (plain containers are searched
  // through; a relaying one carries it on itself); enabling fires SurActivation.
  void Transmettre(bool etat);

 private:
  void Descendre(TWinControl* w, bool etat);
  TWinControl* conteneur_;
};

// ---------------------------------------------------------------- group box
class TBCCustomGroupBox : public TGroupBox, public IArrondi, public ITransmetteurActivation {
 public:
  explicit TBCCustomGroupBox(TComponent* AOwner);
  void Dispatch(TMessage& m) override;
  TRect ClientRect() const override;
  TPoint ClientOffset() const override;
  void AlignControls(TControl* aControl, TRect& r) override;

  TBCCustomArrondi& Arrondi() override { return arrondi_; }
  TBCTransmetteurActivation& Transmetteur() override { return transmetteur_; }
  bool GestionActivation = true;
  // Never below the frame width + round(0.3 x radius).
  int32_t BorderWidth() const;
  void SetBorderWidth(int32_t w);
  TColor CouleurTitreInactif() const { return titreInactif_; }
  void SetCouleurTitreInactif(TColor c);
  int32_t HauteurTitre() const;   // the height of "W" in the box's font

 protected:
  void PaintNonClient(TCanvas& canvas) override;
  void Paint() override;

  TBCCustomArrondi arrondi_;
  TBCTransmetteurActivation transmetteur_;
  int32_t borderWidth_ = 10;
  TColor titreInactif_ = GrisBC;
};

class TBCGroupBox : public TBCCustomGroupBox {
 public:
  explicit TBCGroupBox(TComponent* AOwner);
};

// ---------------------------------------------------------------- bullet title
class TBCCustomPuceTitre : public TLabel {
 public:
  explicit TBCCustomPuceTitre(TComponent* AOwner);
  void Dispatch(TMessage& m) override;
  bool VertAutoSize() const { return vertAutoSize_; }
  void SetVertAutoSize(bool v);
  TColor CouleurTrait() const { return couleurTrait_; }
  void SetCouleurTrait(TColor c);
  int32_t LargeurTrait() const { return largeurTrait_; }
  void SetLargeurTrait(int32_t v);
  TPicture& Picture() { return picture_; }
  void PictureChanged();   // after changing the picture: height and repaint

 protected:
  void Paint() override;
  void AjusterHauteur();

  bool vertAutoSize_ = true;
  TColor couleurTrait_ = GrisBC;
  int32_t largeurTrait_ = 1;
  TPicture picture_;
};

class TBCPuceTitre : public TBCCustomPuceTitre {
 public:
  explicit TBCPuceTitre(TComponent* AOwner) : TBCCustomPuceTitre(AOwner) {}
};

}  // namespace korvale
