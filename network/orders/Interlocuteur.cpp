/*
 * Binds each kind of recipient to a behaviour and sends orders through the network component. A
 * send checks that the component is active, asks the subclass for the destination, then passes
 * both destination and order on. Three file-level pointers hold the shared interlocutors, null
 * until created or assigned.
 */
#include "network/orders/Interlocuteur.h"

namespace korvale {

// The qualified name is needed: inside the class, Comportement means the inherited getter, which
// hides the template.
TInterlocuteurLocal::TInterlocuteurLocal() : TInterlocuteur(::korvale::Comportement<TComportementLocal>()) {}

TInterlocuteurClientsLogues::TInterlocuteurClientsLogues(IInterface* composant)
    : TInterlocuteurClient(::korvale::Comportement<TComportementAsynchrone>(), composant) {}

TInterlocuteurClientsConnectes::TInterlocuteurClientsConnectes(IInterface* composant)
    : TInterlocuteurClient(::korvale::Comportement<TComportementAsynchrone>(), composant) {}

IPtr<IInterlocuteurReseau> TInterlocuteurReseau::Composant() { return Supports<IInterlocuteurReseau>(composant_); }

// Only TCP counts here; EstActifUdp is not consulted.
bool TInterlocuteurReseau::EstActif() {
  IPtr<IInterlocuteurReseau> composant = Composant();
  return composant && composant->EstActifTcp();
}

TResultat* TInterlocuteurReseau::ExecuterSynchrone(TOrdreReseau* ordre) {
  // Also guards the call below, as Composant() is null when the interface is absent.
  if (!EstActif()) return nullptr;
  TDestinataire destination;
  DonnerDestinataire(destination);
  return Composant()->EnvoyerOrdreReseauSynchrone(destination, ordre);
}

int32_t TInterlocuteurReseau::ExecuterAsynchrone(TOrdreReseau* ordre) {
  if (!EstActif()) return 0;
  TDestinataire destination;
  // The subclass fills this in: a TInterlocuteurUnClient built with connection 7 gives {7, 2}.
  DonnerDestinataire(destination);
  return Composant()->EnvoyerOrdreReseauAsynchrone(destination, ordre);
}

bool TInterlocuteurReseau::DonnerInterface(const TGUID& iid, IInterface*& sortie) {
  return OffrirInterface<IInterlocuteurSynchrone>(this, iid, sortie) ||
         OffrirInterface<IInterlocuteurAsynchrone>(this, iid, sortie) || TInterlocuteur::DonnerInterface(iid, sortie);
}

namespace {
TInterlocuteur* local = nullptr;
TInterlocuteur* clientsLogues = nullptr;
TInterlocuteur* clientsConnectes = nullptr;
}  // namespace

TInterlocuteur* TGestionnaireInterlocuteurs::DonnerInterlocuteurParDefaut() { return local; }
TInterlocuteur* TGestionnaireInterlocuteurs::DonnerInterlocuteurClientsLogues() { return clientsLogues; }
void TGestionnaireInterlocuteurs::AffecterInterlocuteurClientsLogues(TInterlocuteur* i) { clientsLogues = i; }
TInterlocuteur* TGestionnaireInterlocuteurs::DonnerInterlocuteurClientsConnectes() { return clientsConnectes; }
void TGestionnaireInterlocuteurs::AffecterInterlocuteurClientsConnectes(TInterlocuteur* i) { clientsConnectes = i; }

void TGestionnaireInterlocuteurs::CreerInterlocuteurLocal() {
  // A repeated call keeps the existing object, so pointers already handed out stay valid.
  if (!local) local = Creer<TInterlocuteurLocal>();
}

void TGestionnaireInterlocuteurs::LibererInterlocuteurs() {
  // Walks the addresses of the pointers so that the globals themselves are reset. Each must own a
  // distinct object, since one registered twice would be freed twice.
  for (TInterlocuteur** i : {&local, &clientsLogues, &clientsConnectes}) {
    Free(*i);
    *i = nullptr;
  }
}

}  // namespace korvale
