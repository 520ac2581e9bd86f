#include "foundation/objects/RamasseMiettes.h"

#include <cassert>

#include "foundation/objects/Collectable.h"
#include "foundation/objects/ObjetTemporaire.h"

namespace korvale {
namespace {
TServiceRamasseMiettes* collecteur = nullptr;
TStockageObjetsADetruireParThread* stockageCollecteur = nullptr;

// The marking goes straight to the object: taking a counted reference on an object made with
// destroy-at-zero and counted by nobody would free it.
void Marquer(TObject* objet, bool temporaire) {
  if (auto* marque = dynamic_cast<IMarqueTemporaire*>(objet)) marque->MarquerTemporaire(temporaire);
}
}  // namespace

bool TServiceRamasseMiettes::Ajouter(TObject* objet) {
  if (auto* collectable = dynamic_cast<ICollectable*>(objet)) collectable->DefinirCollecteActive(false);
  auto* temporaire = dynamic_cast<ITemporaire*>(objet);
  if (temporaire && !temporaire->EstTemporaire()) {
    // Not marked: in no collector list, so no search for a duplicate.
    TListeObjetsInterfacable* liste = Liste();
    if (!liste) return false;
    liste->Add(objet);
  } else if (!TServiceObjets::Ajouter(objet)) {
    return false;
  }
  Marquer(objet, true);
  return true;
}

bool TServiceRamasseMiettes::Retirer(TObject* objet) {
  if (!TServiceObjets::Retirer(objet)) return false;
  Marquer(objet, false);
  return true;
}

TObject* TServiceRamasseMiettes::Traiter() {
  TListeObjetsInterfacable* liste = Liste();
  while (liste && liste->Count() > 0) {
    const int32_t dernier = liste->Count() - 1;
    TObject* objet = liste->Items(dernier);
    // An object somebody still counts references on must not be temporary (debug builds).
    assert(!dynamic_cast<TObjetInterfacable*>(objet) ||
           dynamic_cast<TObjetInterfacable*>(objet)->CompteReferences() == 0);
    Marquer(objet, false);
    liste->Delete(dernier);  // frees it
  }
  return nullptr;
}

IPtr<IServiceBelcroft> TSingletonRamasseMiettes::DonnerService(bool creer) {
  if (creer && !collecteur) {
    InitialiserServicesApplication();
    stockageCollecteur = new TStockageObjetsADetruireParThread(nullptr, true);
    collecteur = new TServiceRamasseMiettes("TSingletonRamasseMiettes", stockageCollecteur);
    TServicesApplication::AjouterService(collecteur, 0, true, 1);
    InscrireFinalisation<TSingletonRamasseMiettes>();
  }
  return IPtr<IServiceBelcroft>(collecteur);
}

void TSingletonRamasseMiettes::Finaliser() {
  ExecuterService<TSingletonRamasseMiettes>();
  if (stockageCollecteur->NombreThreads() <= 1) {
    TServicesApplication::RetirerService(collecteur);
    TServiceRamasseMiettes* service = collecteur;
    collecteur = nullptr;
    service->Free();
    TStockageObjetsADetruireParThread* stockage = stockageCollecteur;
    stockageCollecteur = nullptr;
    stockage->Free();
  } else {
    InscrireFinalisation<TSingletonRamasseMiettes>();
  }
}

}  // namespace korvale
