/*
 * Keeps one shared state, created on first use, that start-up, shutdown and the refresh entries
 * all reach through the same accessor. The entries read their open flag there and return at once
 * while it is false.
 */
#include "screens/grades/ListesAppreciationsFermees.h"

namespace korvale {

TEtatListesAppreciationsFermees& EtatListesAppreciationsFermees() {
  static TEtatListesAppreciationsFermees etat;
  return etat;
}

void InitialiserListesAppreciationsFermees() {
  TEtatListesAppreciationsFermees& e = EtatListesAppreciationsFermees();
  // The stacks are freed before they are initialised again, so a repeated start-up does not keep
  // what the previous one left in them.
  LibererListeNumeros(e.PositionsBulletin);
  LibererListeNumeros(e.PositionsReleve);
  e.BulletinService = e.ReleveService = e.ImpressionReleve = TEtatListeAppreciationsFermee{};
  InitialiserListeNumeros(e.PositionsBulletin);
  InitialiserListeNumeros(e.PositionsReleve);
}

void TerminerListesAppreciationsFermees() {
  TEtatListesAppreciationsFermees& e = EtatListesAppreciationsFermees();
  LibererListeNumeros(e.PositionsBulletin);
  LibererListeNumeros(e.PositionsReleve);
}

// No screen opens these lists: each entry stops at its closed flag.
void ActualiserListeAppreciationsBulletinService() {
  if (!EtatListesAppreciationsFermees().BulletinService.Ouverte) return;
}

void ActualiserListeAppreciationsReleveService() {
  if (!EtatListesAppreciationsFermees().ReleveService.Ouverte) return;
}

void ActualiserListeAppreciationsDepuisPreferences(bool Recharger) {
  const TEtatListesAppreciationsFermees& e = EtatListesAppreciationsFermees();
  // The bulletin list goes first and ignores Recharger; the transcript list is considered only
  // when the bulletin list is closed and Recharger is true.
  if (e.BulletinService.Ouverte) ActualiserListeAppreciationsBulletinService();
  else if (e.ReleveService.Ouverte && Recharger) ActualiserListeAppreciationsReleveService();
}

void ActualiserTitreImpressionReleve() {
  if (!EtatListesAppreciationsFermees().ImpressionReleve.Ouverte) return;
}

}  // namespace korvale
