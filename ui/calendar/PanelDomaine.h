// PanelDomaine: the two strips of the calendar control (CustomDomaine.h).
//
// - TCustomPanelDomaine, the week strip: one cell per week (width (strip width - 1) div the
//   number of weeks, 0 when the strip is narrower: every x is then week 1). It paints every
//   week's state and selects weeks with the mouse in meDomaine, meDomaineCommeListe and
//   meUneSeuleSemaine; during a drag the cursor is confined to the strip (or to the pressed
//   cell without drag or with Shift). With the owner's CellHint a ghost hint shows the week's
//   text 400 ms after the mouse settles, never while an in-place entry is open.
// - TMoisDomaine, the month strip: the months of the covered days on the same day-to-pixel
//   scale (thousandths of a pixel per day; a scale of 0 gives month 1 for every x); it selects
//   months in meMois.
// Both read and write their owner's sets. Main thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "ui/calendar/CustomDomaine.h"

namespace korvale {

class TImageList;
class TTimer;

// The colour of the periods when the owner gives none: entry k of ten.
TColor CouleurTablePeriode(int32_t k);
// The font of the holiday "F" over a cell: bold, or one point smaller below 9 pixels.
TFont PoliceFerie(const TFont& base, int32_t largeurCellule);

// What a week cell shows over its fill (the first that applies).
enum class TMarqueSemaine : uint8_t { msAucune, msFerie, msLettre, msRang, msCadenas, msNombre, msTexte, msCroix, msCroixSouple };
using enum TMarqueSemaine;

class TCustomPanelDomaine : public TLumPanel {
 public:
  TCustomPanelDomaine(TComponent* AOwner, TCustomDomaine* proprietaire);
  ~TCustomPanelDomaine() override;
  void Dispatch(TMessage& m) override;

  int32_t Cellule() const { return cellule_; }
  void CalculerCellule();
  int32_t DonnerSemaineEnX(int32_t x) const;
  TRect DonnerRectSemaine(int32_t semaine) const;
  TRect ZoneBande() const;
  void InvaliderDomaine(const TypeDomaineHebdomadaire& d);
  void MasquerFantome();
  void AfficherFantome(int32_t semaine);
  // The colour of week w's period (mePeriode, meFrequence).
  TColor CouleurPeriode(int32_t semaine) const;
  TMarqueSemaine DonnerMarqueSemaine(int32_t semaine) const;
  bool EnGlissement() const { return glissement_; }
  int32_t SemaineSurvolee() const { return survolee_; }

 protected:
  void Paint() override;
  void MouseDown(TMouseButton b, TShiftState s, int32_t x, int32_t y) override;
  void MouseMove(TShiftState s, int32_t x, int32_t y) override;
  void MouseUp(TMouseButton b, TShiftState s, int32_t x, int32_t y) override;
  void DblClick() override;

 private:
  void MettreAJourSelection(int32_t semaine, TShiftState s);
  void PeindreSemaine(TCanvas& c, int32_t w, TColor couleurPeriode);
  void Confiner(int32_t gauche, int32_t droite);

  TCustomDomaine* proprietaire_;
  int32_t cellule_ = 0;
  bool glissement_ = false;
  TypeDomaineHebdomadaire cliche_;
  int32_t survolee_ = -1, ancre_ = 1, courante_ = 0;
  bool dernierAvecShift_ = false;
  std::unique_ptr<TImageList> cadenas_;
};

class TMoisDomaine : public TLumPanel {
 public:
  TMoisDomaine(TComponent* AOwner, TCustomDomaine* proprietaire);
  void Dispatch(TMessage& m) override;

  void CalculerEchelle();
  int32_t Echelle() const { return echelle_; }   // thousandths of a pixel per day
  int32_t DonnerMoisEnX(int32_t x);
  int32_t XDeJour(TDateTime d) const;
  bool EnGlissement() const { return glissement_; }

 protected:
  void Paint() override;
  void MouseDown(TMouseButton b, TShiftState s, int32_t x, int32_t y) override;
  void MouseMove(TShiftState s, int32_t x, int32_t y) override;
  void MouseUp(TMouseButton b, TShiftState s, int32_t x, int32_t y) override;

 private:
  void MettreAJourSelection(int32_t mois);
  TCustomDomaine* proprietaire_;
  int32_t cellule_ = 0;
  int32_t echelle_ = 0, largeurMois31_ = 0;
  TDateTime premierMois_ = 0, dernierJour_ = 0;
  int32_t x0_ = 0;
  bool glissement_ = false;
  TypeEnsembleMois cliche_ = 0;
  int32_t ancre_ = 1, courant_ = 0;
  bool dernierAvecShift_ = false;
};

}  // namespace korvale
