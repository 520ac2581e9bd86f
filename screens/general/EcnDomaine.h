// EcnDomaine: the week strip docked into screens that select a range of weeks of the school year
// (a student's timetable ...): the form `TFicheDomaine` holds the calendar control
// `DomaineGeneral` (ui/calendar/CustomDomaine.h), which the docking routines move into the
// caller's panel.
//
// - The strip starts on the first day of the school year's first week and shows at most 52
//   weeks; an empty domain opens on the current week (week 1 before the year, the last week after
//   it).
// - A change by the user always gives one range: from the first to the last week selected; a
//   change that empties the selection gives back the last week of the domain before it. The
//   caller's routine receives every domain so made.
// - Weeks of kind A (marked in the time grid's alternation) are yellow when selected and olive
//   when not; the others lime and green; weeks outside the active ones silver.
// - One strip at a time; undocking queues the form for release and the next docking frees it.
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>

#include "foundation/system/DomaineHebdomadaire.h"
#include "toolkit/ui/Forms.h"
#include "ui/calendar/CustomDomaine.h"

namespace korvale {

using TSurModificationDomaine = std::function<void(const TypeDomaineHebdomadaire& domaine)>;
using TSurCreationDomaine = std::function<void(TCustomDomaine* strip)>;

class TFicheDomaine : public TForm {
 public:
  explicit TFicheDomaine(TComponent* AOwner);

  TCustomDomaine* DomaineGeneral;
  TSurModificationDomaine SurModification;
  // The last week of the domain before the user's change.
  TypeDomaineHebdomadaire DomaineSauve;

  // The strip shows `domaine` (and repaints).
  void AfficherDomaine(const TypeDomaineHebdomadaire& domaine);

  std::string DomaineGeneralSurAccederInfoFantome(TComponent* Sender, int32_t Cellule);
  void DomaineGeneralSurPreModificationDomaine();
  void DomaineGeneralSurPostModificationDomaine();
  TColor DomaineGeneralSurCouleurCelluleInerte(TComponent* Sender, int32_t Cellule);
  TColor DomaineGeneralSurCouleurCelluleActive(TComponent* Sender, int32_t Cellule);
};

extern TFicheDomaine* FicheDomaine;
extern bool PanneauDomaineAncre;

// Docks the strip in `parent` showing `domaine`; `surCreation` gets the strip once (its options),
// `surModification` every domain the user makes. True (also when already docked).
bool AfficherPanneauDomaine(TWinControl* parent, const TSurModificationDomaine& surModification,
                            const TypeDomaineHebdomadaire& domaine, const TSurCreationDomaine& surCreation = {});
void MasquerPanneauDomaine();
void AffecterDomaine(const TypeDomaineHebdomadaire& domaine);
// The strip's active weeks become `actives`; a domain with no active week becomes the first
// active week alone.
void LimiterDomaine(const TypeDomaineHebdomadaire& actives, TypeDomaineHebdomadaire& domaine);

// The strip's own start for a base (not the domain's start-up of domain/DemarrageDomaine.h).
namespace EcnDomaine {
// The strip's first day and number of weeks for base `indice`, showing `domaine` (an empty one:
// the current week). Only when docked.
void InitialiserDomaine(int32_t indice, const TypeDomaineHebdomadaire& domaine);
}  // namespace EcnDomaine

// Pure rules of the strip.
// Weeks from the first day to the year's end, at most 52.
int32_t NombreSemainesStrip(TDateTime premierJour, TDateTime finAnnee);
// The domain after a user's change: an empty one gives `sauve`; then the range from its first
// week to its last.
TypeDomaineHebdomadaire DomaineApresModification(const TypeDomaineHebdomadaire& domaine,
                                                 const TypeDomaineHebdomadaire& sauve);
// The last week of `domaine` as a one-week domain (empty for an empty one).
TypeDomaineHebdomadaire DerniereSemaineDomaine(const TypeDomaineHebdomadaire& domaine);
TColor CouleurSemaineActive(bool semaineA);
TColor CouleurSemaineInerte(bool active, bool semaineA);

void EnregistrerFicheDomaine();

}  // namespace korvale
