#include "foundation/objects/ObjetTemporaire.h"

#include <algorithm>
#include <vector>

namespace korvale {
namespace {
thread_local std::vector<TObject*> temporaires;
}

bool AjouterAuRamasseMiettes(TObject* objet) {
  if (!objet || std::find(temporaires.begin(), temporaires.end(), objet) != temporaires.end()) return false;
  temporaires.push_back(objet);
  if (auto* marque = dynamic_cast<IMarqueTemporaire*>(objet)) marque->MarquerTemporaire(true);
  return true;
}

bool RetirerDuRamasseMiettes(TObject* objet) {
  auto it = std::find(temporaires.begin(), temporaires.end(), objet);
  if (it == temporaires.end()) return false;
  temporaires.erase(it);
  if (auto* marque = dynamic_cast<IMarqueTemporaire*>(objet)) marque->MarquerTemporaire(false);
  return true;
}

void ExecuterRamasseMiettes() {
  while (!temporaires.empty()) {
    TObject* objet = temporaires.back();
    temporaires.pop_back();
    if (auto* marque = dynamic_cast<IMarqueTemporaire*>(objet)) marque->MarquerTemporaire(false);
    objet->Free();
  }
}

int NombreObjetsTemporaires() { return static_cast<int>(temporaires.size()); }

TObjetTemporaire::TObjetTemporaire(bool temporaire, IInterface* conteneur, bool detruireAZero)
    : TObjetInterfacable(conteneur, detruireAZero) {
  if (temporaire) AjouterAuRamasseMiettes(this);
}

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
