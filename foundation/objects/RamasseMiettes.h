#pragma once
// The garbage collector: the application service that frees the temporary objects.
//
// Each thread has its own list (a TStockageObjetsADetruireParThread owning its objects); a run
// frees the calling thread's objects from the most recently registered to the oldest. Objects
// of a thread that has ended are taken over by the thread that runs the collector next. The
// collector is created on first use, registered with TServicesApplication (kind 0, active,
// priority 1) and finalised at shutdown after one last collection.
#include "foundation/objects/ServicesApplication.h"

namespace korvale {

class TServiceRamasseMiettes : public TServiceObjets {
  KORVALE_CLASSE(TServiceRamasseMiettes, TServiceObjets)
  using TServiceObjets::TServiceObjets;
  // Appended unless already there; then marked temporary.
  bool Ajouter(TObject* objet) override;
  // Taken out without being freed; then marked not temporary.
  bool Retirer(TObject* objet) override;

 protected:
  // Frees the calling thread's objects, newest first; answers none.
  TObject* Traiter() override;
};

class TSingletonRamasseMiettes : public TSingletonServiceObjets {
 public:
  static IPtr<IServiceBelcroft> DonnerService(bool creer);
  // One last collection; frees the collector when only one thread is left in its store,
  // otherwise registers again to try after the other finalisers.
  static void Finaliser();
};

}  // namespace korvale
