#include "foundation/values/Noeud.h"

namespace korvale {
namespace {

TArrayOfInterface* NouveauTableau() {
  auto* tableau = Creer<TArrayOfInterface>(0, 100);
  tableau->DefinirTemporaire(true);
  return tableau;
}

IPtr<IInterface> Entree(INoeud* noeud) { return IPtr<IInterface>(static_cast<IInterface*>(noeud)); }

INoeud* NoeudDe(const IPtr<IInterface>& entree) { return dynamic_cast<INoeud*>(entree.get()); }

void AjouterTous(TArrayOfInterface& cible, TArrayOfInterface* source) {
  if (!source) return;
  for (int32_t i = 0; i < source->DonnerNombreElements(); ++i) cible.Ajouter(source->DonnerElement(i));
  source->Free();
}

}  // namespace

// ---- Children list ----

TTableauNoeudsFils::~TTableauNoeudsFils() {
  enDestruction_ = true;
  int32_t i = 0;
  while (i < DonnerNombreElements()) {
    IPtr<IInterface> entree = DonnerElement(i);
    INoeud* noeud = NoeudDe(entree);
    if (noeud && noeud->DonnerPere()) {
      noeud->DefinirPere(nullptr);  // normally takes the entry out: position i is examined again
      if (DonnerElement(i) == entree) ++i;
    } else {
      ++i;
    }
  }
  if (proprietaire_) proprietaire_->OublierListe(this);
}

// ---- Node ----

TDelegueNoeud::~TDelegueNoeud() {
  DefinirPere(nullptr);
  if (TTableauNoeudsFils* liste = fils_) {
    fils_ = nullptr;
    liste->Free();  // detaches every remaining child
  }
}

bool TDelegueNoeud::DonnerInterface(const TGUID& iid, IInterface*& sortie) {
  return OffrirInterface<INoeud>(this, iid, sortie) || TObjetInterfacable::DonnerInterface(iid, sortie);
}

void TDelegueNoeud::DefinirPere(INoeud* pere) {
  IPtr<INoeud> garde(pere);
  IPtr<INoeud> ancien = pere_;
  if (ancien.get() == pere) return;  // already its child: one entry is enough
  pere_ = garde;
  if (ancien) ancien->RetirerFils(this);
  if (pere) pere->AjouterFils(this);
}

void TDelegueNoeud::AjouterFils(INoeud* fils) {
  if (!fils) return;
  IPtr<INoeud> garde(fils);
  if (fils->DonnerPere().get() == static_cast<INoeud*>(this)) {
    if (!fils_) {
      fils_ = Creer<TTableauNoeudsFils>(this);
      fils_->DefinirTemporaire(true);
    }
    if (!fils_->Contient(Entree(fils))) fils_->Ajouter(Entree(fils));
  } else {
    fils->DefinirPere(this);
  }
}

void TDelegueNoeud::RetirerFils(INoeud* fils) {
  if (!fils) return;
  IPtr<INoeud> garde(fils);  // the list's reference may be the last one
  if (fils_) {
    fils_->SupprimerValeur(Entree(fils));
    if (fils_->DonnerNombreElements() == 0) {
      TTableauNoeudsFils* liste = fils_;
      fils_ = nullptr;
      if (!liste->EnDestructionListe()) liste->Free();
    }
  }
  if (fils->DonnerPere().get() == static_cast<INoeud*>(this)) fils->DefinirPere(nullptr);
}

TArrayOfInterface* TDelegueNoeud::DonnerAscendants() {
  TArrayOfInterface* tableau = NouveauTableau();
  for (IPtr<INoeud> n = pere_; n; n = n->DonnerPere()) tableau->Ajouter(Entree(n.get()));
  return tableau;
}

IPtr<INoeud> TDelegueNoeud::DonnerRacine() {
  IPtr<INoeud> racine(this);
  for (IPtr<INoeud> n = pere_; n; n = n->DonnerPere()) racine = n;
  return racine;
}

TArrayOfInterface* TDelegueNoeud::DonnerListeFils() {
  TArrayOfInterface* tableau = NouveauTableau();
  for (int32_t i = 0; i < DonnerNombreFils(); ++i) tableau->Ajouter(fils_->DonnerElement(i));
  return tableau;
}

TArrayOfInterface* TDelegueNoeud::DonnerDescendants() {
  TArrayOfInterface* tableau = NouveauTableau();
  for (int32_t i = 0; i < DonnerNombreFils(); ++i) {
    IPtr<IInterface> entree = fils_->DonnerElement(i);
    tableau->Ajouter(entree);
    if (INoeud* fils = NoeudDe(entree)) AjouterTous(*tableau, fils->DonnerDescendants());
  }
  return tableau;
}

TArrayOfInterface* TDelegueNoeud::DonnerFeuilles() {
  TArrayOfInterface* tableau = NouveauTableau();
  if (DonnerNombreFils() == 0) {
    tableau->Ajouter(Entree(this));
    return tableau;
  }
  for (int32_t i = 0; i < DonnerNombreFils(); ++i)
    if (INoeud* fils = NoeudDe(fils_->DonnerElement(i))) AjouterTous(*tableau, fils->DonnerFeuilles());
  return tableau;
}

IPtr<INoeud> TDelegueNoeud::DonnerFils(int32_t i) {
  if (!fils_) return {};
  return IPtr<INoeud>(NoeudDe(fils_->DonnerElement(i)));
}

bool OffrirNoeud(IInterface* proprietaire, TDelegueNoeud*& noeud, const TGUID& iid, IInterface*& sortie) {
  if (!(iid == INoeud::IID)) return false;
  if (!noeud) noeud = Creer<TDelegueNoeud>(proprietaire);
  return OffrirInterface<INoeud>(noeud, iid, sortie);
}

void LibererNoeud(TDelegueNoeud*& noeud) noexcept {
  if (TDelegueNoeud* n = noeud) {
    noeud = nullptr;
    n->Detruire();
  }
}

}  // namespace korvale
