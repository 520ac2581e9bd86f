/*
 * Ties temporary objects to the calling thread's collector list: construction or DefinirTemporaire
 * registers them, destruction takes them out. The flag is not written here; the collector sets it
 * by calling MarquerTemporaire back.
 */
#include "foundation/objects/ObjetTemporaire.h"

#include "foundation/objects/RamasseMiettes.h"

namespace korvale {
bool AjouterAuRamasseMiettes(TObject* objet) {
  return objet && AjouterAuServiceObjets<TSingletonRamasseMiettes>(objet);
}

bool RetirerDuRamasseMiettes(TObject* objet) { return RetirerDuServiceObjets<TSingletonRamasseMiettes>(objet); }

void ExecuterRamasseMiettes() { ExecuterService<TSingletonRamasseMiettes>(); }

int NombreObjetsTemporaires() {
  // Passing false keeps a mere count from creating the collector.
  auto service = Supports<IServiceObjets>(TSingletonRamasseMiettes::DonnerService(false));
  if (!service) return 0;
  auto* liste = dynamic_cast<TServiceObjets*>(service.get())->Liste();
  return liste ? liste->Count() : 0;
}

TObjetTemporaire::TObjetTemporaire(bool temporaire, IInterface* conteneur, bool detruireAZero)
    : TObjetInterfacable(conteneur, detruireAZero) {
  if (temporaire) AjouterAuRamasseMiettes(this);
}

// During a collection the flag is already cleared before the object is freed, so this call returns
// at once and leaves alone the list being emptied.
TObjetTemporaire::~TObjetTemporaire() { DefinirTemporaire(false); }

void TObjetTemporaire::DefinirTemporaire(bool temporaire) {
  if (temporaire == temporaire_) return;
  if (temporaire)
    AjouterAuRamasseMiettes(this);
  else
    RetirerDuRamasseMiettes(this);
}

bool TObjetTemporaire::DonnerInterface(const TGUID& iid, IInterface*& sortie) {
  return OffrirInterface<ITemporaire>(this, iid, sortie) || OffrirInterface<IMarqueTemporaire>(this, iid, sortie) ||
         TObjetInterfacable::DonnerInterface(iid, sortie);
}

}  // namespace korvale
