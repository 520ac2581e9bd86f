/*
 * Builds the command engines a server window calls, then gives the commands a pointer to the
 * service manager. That manager wraps the systemctl object, which is therefore created before it.
 */
#include "server/FenetrePrincipaleRadirir.h"

namespace korvale {

TFenetrePrincipaleRadirir::TFenetrePrincipaleRadirir(TMoteurRadirir& moteur, TBcRadirir& composant,
                                                     TSauvegardesRadirir& sauvegardes, const IHorlogeMurale& horloge,
                                                     bool enService)
    : systemctl_(CreerSystemctl()),
      services_(*systemctl_),
      commandes_(moteur),
      reglages_(sauvegardes, horloge, enService),
      source_(composant),
      utilisateurs_(source_) {
  commandes_.DefinirGestionnaireServices(&services_);
}

}  // namespace korvale
