#include "server/FenetrePrincipaleRadirir.h"

namespace korvale {

TFenetrePrincipaleRadirir::TFenetrePrincipaleRadirir(TMoteurRadirir& moteur, TBcRadirir& composant,
                                                     TSauvegardesRadirir& sauvegardes, const IHorlogeMurale& horloge,
                                                     bool enService)
    : commandes_(moteur),
      reglages_(sauvegardes, horloge, enService),
      source_(composant),
      utilisateurs_(source_) {}

}  // namespace korvale
