// PeriodesDomaine: the periods of the calendar control (CustomDomaine.h) in mePeriode.
//
// - The first period starts at week 1; the others at the weeks of DomainePeriodes. Each start
//   is a marker (TPeriodeDomaine, a black triangle in the periods row; the first one stays
//   hidden) and each period a label panel between its marker and the next, named by the owner.
// - Dragging a marker moves its period's start, or deletes the period when dropped on a
//   neighbour's week or past the last week; a double-click creates or deletes a period; a
//   marker dropped on its own week selects its period. Every operation asks the owner's
//   request event first (granted when unassigned) and ends with SurPostModificationDomaine.
// - Markers hold weeks 1..NombreSemaines only; weeks above 52 never enter DomainePeriodes.
// The owner creates and frees the markers and labels. Main thread only.
#pragma once

#include <cstdint>

#include "ui/calendar/CustomDomaine.h"

namespace korvale {

class TPeriodeDomaine : public TGraphicPanel {
 public:
  TPeriodeDomaine(TComponent* AOwner, TCustomDomaine* proprietaire, int32_t largeur);

  int32_t Semaine() const { return semaine_; }
  void SetSemaine(int32_t w);   // ignored outside 1..NombreSemaines
  int32_t Largeur() const { return largeur_; }
  void DefinirLargeur(int32_t largeur, int32_t cellule);
  // Lays the marker over its week in the row.
  void Positionner();

 protected:
  void Paint() override;

 private:
  friend class TCustomDomaine;
  TCustomDomaine* proprietaire_;
  int32_t semaine_ = 0;
  int32_t largeur_ = 0;
  int32_t cellule_ = 0;
  int32_t decalage_ = 0;
  int32_t semaineAppui_ = 0;
};

}  // namespace korvale
