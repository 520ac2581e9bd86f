#pragma once
// TCommandeReseau: an order never waited for (ReponseAttendue false after construction).
// TNotificationReseau: a command addressed by default to every logged client (the logged-
// clients interlocutor; the local one while the server has not set it).
#include "network/orders/OrdreReseau.h"

namespace korvale {

class TCommandeReseau : public TOrdreReseau {
  KORVALE_CLASSE(TCommandeReseau, TOrdreReseau)
  TCommandeReseau(bool temporaire, IInterface* conteneur, bool detruireAZero)
      : TOrdreReseau(temporaire, conteneur, detruireAZero) {}
  explicit TCommandeReseau(TInterlocuteur* interlocuteur) : TOrdreReseau(interlocuteur) {
    reponseAttendueInitiale_ = false;
  }
};

class TNotificationReseau : public TCommandeReseau {
  KORVALE_CLASSE(TNotificationReseau, TCommandeReseau)
  using TCommandeReseau::TCommandeReseau;
  TNotificationReseau();
};

}  // namespace korvale
