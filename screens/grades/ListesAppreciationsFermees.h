#pragma once
// ListesAppreciationsFermees: four refresh entries that other screens call although no screen
// of the program opens the lists they refresh: the per-service report-card appreciations of a
// class, the per-service transcript appreciations of a class, the dispatcher that refreshes one
// of them after the preferences, and the title of a transcript print window. Each list keeps an
// "open" flag that nothing sets, so each entry returns at once: calling one changes nothing and
// shows nothing.
//
// Start-up state (`InitialiserListesAppreciationsFermees`): every open flag false, every list's
// sort column "ColNomEleve", and the two position stacks of the appreciation lists empty; they
// are freed by `TerminerListesAppreciationsFermees`. Main thread only.
#include <cstdint>
#include <string>

#include "foundation/system/ListeNumeros.h"

namespace korvale {

struct TEtatListeAppreciationsFermee {
  bool Ouverte = false;
  std::string ColonneTri = "ColNomEleve";
};

struct TEtatListesAppreciationsFermees {
  TEtatListeAppreciationsFermee BulletinService, ReleveService, ImpressionReleve;
  TListeNumeros PositionsBulletin, PositionsReleve;
};
TEtatListesAppreciationsFermees& EtatListesAppreciationsFermees();

void InitialiserListesAppreciationsFermees();
void TerminerListesAppreciationsFermees();

// The services screen, after its selection of services changed (both, in this order).
void ActualiserListeAppreciationsBulletinService();
void ActualiserListeAppreciationsReleveService();
// The preferences window closing on display tab 4 (`Recharger` true).
void ActualiserListeAppreciationsDepuisPreferences(bool Recharger);
// The student list, when its selection changed.
void ActualiserTitreImpressionReleve();

}  // namespace korvale
