#pragma once
// TRequeteReseau: an order whose sender waits for the answer. A request names the base it works
// on (DonnerBase, none here): a request on a base held in this process runs locally even when
// its interlocutor is remote, and the server groups that base's change notices around the
// execution of a received request. Same ownership rules as TOrdreReseau.
#include "network/orders/BaseDeDonnees.h"
#include "network/orders/OrdreReseau.h"

namespace korvale {

class TRequeteReseau : public TOrdreReseau {
  KORVALE_CLASSE(TRequeteReseau, TOrdreReseau)
  using TOrdreReseau::TOrdreReseau;
  TResultat* Executer(TClasseComportement comportement = nullptr) override;
  void AvantExecutionRadirir() override;
  void ApresExecutionRadirir() override;
  virtual IPtr<IBaseDeDonnees> DonnerBase() { return {}; }
};

}  // namespace korvale
