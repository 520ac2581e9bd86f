/*
 * Builds notifications as unawaited commands aimed at the logged-clients interlocutor registered
 * at construction time.
 */
#include "network/orders/CommandeReseau.h"

#include "network/orders/Interlocuteur.h"

namespace korvale {

TNotificationReseau::TNotificationReseau()
    : TCommandeReseau(TGestionnaireInterlocuteurs::DonnerInterlocuteurClientsLogues()) {}

}  // namespace korvale
