#include "netbase/NetControleBase.h"

#include "foundation/system/IndiceBaseCourante.h"
#include "netbase/NetXiKor.h"
#include "netbase/NotificationsModification.h"
#include "netbase/domain/KorCustomNetBase.h"

namespace korvale {
namespace {
int32_t etatConnexion = 0;
}

void InitialiserEvenementsControleBase() {
  if (EvtControleBase::DebutModification != 0) return;
  EvtControleBase::DebutModification = TObjetAbonnant::DonnerNouvelEventId();
  EvtControleBase::FinModification = TObjetAbonnant::DonnerNouvelEventId();
  EvtControleBase::Session = TObjetAbonnant::DonnerNouvelEventId();
}

TNetControleBase::TNetControleBase(TNetBase* base, TClasseFormatter classe, const std::string& extension)
    : TNetFichierParametres(base, classe, extension) {}

TNetFichier* TNetControleBase::Creer(TNetBase* base, TClasseFormatter classe) {
  return new TNetControleBase(base, classe);
}

bool TNetControleBase::DonnerInterface(const TGUID& iid, IInterface*& sortie) {
  return OffrirInterface<IControleBase>(this, iid, sortie) || TNetFichierParametres::DonnerInterface(iid, sortie);
}

void TNetControleBase::CommencerModification(uint8_t, bool, uint8_t niveau) {
  DefinirNiveauNotification(niveau, false);
  if (nombreModifications_ <= 0) {
    nombreModifications_ = 1;
    PublierEvenement(EvtControleBase::DebutModification, this);
  } else {
    ++nombreModifications_;
  }
}

void TNetControleBase::TerminerModification(bool forcer) {
  if (nombreModifications_ <= 0) return;
  if (forcer || nombreModifications_ == 1) {
    DefinirNiveauNotification(0, true);
    PublierEvenement(EvtControleBase::FinModification, this);
  }
  nombreModifications_ = forcer ? 0 : nombreModifications_ - 1;
}

bool TNetSessionDeTravail::DonnerInterface(const TGUID& iid, IInterface*& sortie) {
  return OffrirInterface<ISessionDeTravail>(this, iid, sortie) || TObjetAbonnant::DonnerInterface(iid, sortie);
}

void TNetSessionDeTravail::Ouvrir() {
  if (ouverte_ || !PeutOuvrir()) return;
  ouverte_ = true;
  PublierEvenement(EvtControleBase::Session, this);
}

void TNetSessionDeTravail::Fermer() {
  if (!ouverte_) return;
  ouverte_ = false;
  PublierEvenement(EvtControleBase::Session, this);
}

int32_t DefinirEtatConnexion(int32_t valeur) { return etatConnexion = valeur; }
int32_t DonnerEtatConnexion() { return etatConnexion; }

void DeconnecterBaseCourante(const std::function<void(IControleBase* controle)>& procedure) {
  if (procedure) {
    TKorCustomNetBase* base = DonnerNetBaseKor(IndiceBaseCourante());
    procedure(base ? &base->DonnerControle() : nullptr);
  }
  DefinirEtatConnexion(0);
}

}  // namespace korvale
