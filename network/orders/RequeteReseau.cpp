/*
 * Chooses where a request runs from the base it names, then leaves the execution to TOrdreReseau;
 * the two server hooks open and close that base's notification grouping and must be called as a
 * pair.
 */
#include "network/orders/RequeteReseau.h"

#include "network/orders/ComportementCS.h"

namespace korvale {

TResultat* TRequeteReseau::Executer(TClasseComportement comportement) {
  // A behaviour given by the caller wins, and the base is then not consulted.
  if (!comportement)
    if (IPtr<IBaseDeDonnees> base = DonnerBase(); base && base->EstLocale()) comportement = Comportement<TComportementLocal>();
  return TOrdreReseau::Executer(comportement);
}

void TRequeteReseau::AvantExecutionRadirir() {
  if (IPtr<IBaseDeDonnees> base = DonnerBase()) base->CommencerGroupementNotifications();
}

void TRequeteReseau::ApresExecutionRadirir() {
  if (IPtr<IBaseDeDonnees> base = DonnerBase()) base->TerminerGroupementNotifications();
}

}  // namespace korvale
