// TJauge: the horizontal progress gauge of the wait windows.
//
// A framed bar whose left part is filled in proportion to Progress between Depart and Arrive,
// with optional captions for the start value (left of the bar), the end value (right of the
// bar), and, under the bar on either side of a vertical progress mark, the current value and
// the remaining amount. It is the toolkit's panel built of child panels, a bevel and labels,
// laid out again before each painting and after each change.
// Invariants: Depart < Arrive; Depart <= Progress <= Arrive; ResteVisible only with
// ProgressVisible. Setters ignore values that would break them and do nothing for an
// unchanged value. The captions use the gauge's font. Main thread only.
#pragma once

#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/StdCtrls.h"

#include <cstdint>

namespace korvale {

class TJauge : public TCustomPanel {
 public:
  explicit TJauge(TComponent* AOwner);

  uint32_t Depart() const { return depart_; }
  uint32_t Arrive() const { return arrive_; }
  uint32_t Progress() const { return progress_; }
  void SetDepart(uint32_t v);
  void SetArrive(uint32_t v);
  void SetProgress(uint32_t v);

  TColor CouleurFond() const { return couleurFond_; }
  TColor CouleurGauche() const { return couleurGauche_; }
  TColor CouleurDroite() const { return couleurDroite_; }
  void SetCouleurFond(TColor c);
  void SetCouleurGauche(TColor c);
  void SetCouleurDroite(TColor c);

  bool DepartVisible() const { return departVisible_; }
  bool ArriveVisible() const { return arriveVisible_; }
  bool ProgressVisible() const { return progressVisible_; }
  bool ResteVisible() const { return resteVisible_; }
  void SetDepartVisible(bool v);
  void SetArriveVisible(bool v);
  void SetProgressVisible(bool v);
  void SetResteVisible(bool v);

  // Places the children for the gauge's size and values (run before each painting).
  void Disposer();

  // The children, for the wait windows' layout and the tests.
  TPanel* Cadre() const { return cadre_; }
  TPanel* PartieRemplie() const { return remplie_; }
  TPanel* PartieRestante() const { return restante_; }
  TBevel* Marque() const { return marque_; }
  TLabel* LibelleDepart() const { return libelleDepart_; }
  TLabel* LibelleArrive() const { return libelleArrive_; }
  TLabel* LibelleProgress() const { return libelleProgress_; }
  TLabel* LibelleReste() const { return libelleReste_; }

 protected:
  void Paint() override;
  void Resize() override;

 private:
  void Changer();
  void MontrerLibelle(TLabel* libelle, bool visible, uint32_t valeur);

  uint32_t depart_ = 0, arrive_ = 10, progress_ = 0;
  TColor couleurFond_, couleurGauche_ = clBlack, couleurDroite_ = clBlack;
  bool departVisible_ = true, arriveVisible_ = true, progressVisible_ = false, resteVisible_ = false;
  TPanel* cadre_;
  TPanel* remplie_;
  TPanel* restante_;
  TBevel* marque_;
  TLabel* libelleDepart_;
  TLabel* libelleArrive_;
  TLabel* libelleProgress_;
  TLabel* libelleReste_;
  bool enDisposition_ = false;
};

}  // namespace korvale
