#pragma once
// IBaseDeDonnees: what network orders need of the networked base. A request names the base it
// works on (TRequeteReseau::DonnerBase); a base held in this process runs its requests locally,
// and the server groups the base's change notices around the execution of a received request.
// The networked base itself implements it.
#include "foundation/objects/ObjetInterfacable.h"

namespace korvale {

class IBaseDeDonnees : public virtual IInterface {
 public:
  static constexpr TGUID IID = GuidDe("{1BACC77D-01BF-4F8F-9AB9-72C21E996D57}");
  // True when the base is held in this process.
  virtual bool EstLocale() = 0;
  // Starts grouping the base's change notices (nothing when the base has no notifier).
  virtual void CommencerGroupementNotifications() = 0;
  // Ends the grouping and sends the grouped notices.
  virtual void TerminerGroupementNotifications() = 0;

 protected:
  ~IBaseDeDonnees() = default;
};

}  // namespace korvale
