/*
 * Gives network orders their numbered parameters, their request and response forms, and their
 * execution. Parameter 0 says whether an answer is expected and parameter 1 holds the result of
 * processing; EstProprieteDeRequete and EstProprieteDeReponse choose which parameters travel each
 * way. Reads go through LireEnConfiant, which settles who frees the objects read. Executer runs
 * the order in place for the local behaviour and otherwise hands it to the behaviour given or to
 * that of its interlocutor.
 */
#include "network/orders/OrdreReseau.h"

#include "foundation/objects/ObjetTemporaire.h"
#include "foundation/values/Parametres.h"
#include "network/orders/ComportementCS.h"
#include "network/orders/Interlocuteur.h"

namespace korvale {

TOrdreReseau::TOrdreReseau(bool temporaire, IInterface* conteneur, bool detruireAZero)
    : TSerializable(temporaire, conteneur, detruireAZero),
      interlocuteur_(TGestionnaireInterlocuteurs::DonnerInterlocuteurParDefaut()) {}

TOrdreReseau::TOrdreReseau(TInterlocuteur* interlocuteur)
    : TSerializable(true, nullptr, false),
      interlocuteur_(interlocuteur ? interlocuteur : TGestionnaireInterlocuteurs::DonnerInterlocuteurParDefaut()) {}

// Sets the defaults once, on first use. Accessors, reads and writes call it first, because a later
// first call would overwrite a value already set or read in parameters 0 and 1. The flag goes up
// before the writes, so a nested call returns at once.
void TOrdreReseau::Preparer() {
  if (prepare_) return;
  prepare_ = true;
  EcrireParametreBooleen(0, reponseAttendueInitiale_);
  EcrireParametreObjet(1, nullptr);
}

bool TOrdreReseau::ReponseAttendue() {
  Preparer();
  return LireParametreBooleen(0);
}

void TOrdreReseau::DefinirReponseAttendue(bool valeur) {
  Preparer();
  EcrireParametreBooleen(0, valeur);
}

TResultat* TOrdreReseau::ResultatTraiter() {
  Preparer();
  return dynamic_cast<TResultat*>(LireParametreObjet(1));
}

void TOrdreReseau::DefinirResultatTraiter(TResultat* resultat) {
  Preparer();
  EcrireParametreObjet(1, resultat);
}

// Parameters travel in ascending index. TOrdreDeclencherException, for example, accepts 1 to 3 for
// its response, so parameter 0 stays out of it.
void TOrdreReseau::Transferer(IFormatter& formatter, TModeSerialisation mode, bool requete, bool ecrire) {
  Preparer();
  const int32_t nombre = NombreParametres();
  for (int32_t i = 0; i < nombre; ++i) {
    if (!(requete ? EstProprieteDeRequete(i) : EstProprieteDeReponse(i))) continue;
    if (ecrire)
      TCustomFormatSerialisation::Ecrire(mode, DonnerParametre(i), formatter);
    else
      TCustomFormatSerialisation::Lire(mode, DonnerParametre(i), formatter);
  }
}

// A read that fails midway may already have stored objects in the parameters, so they are handed
// over before the exception goes on.
template <class Lecture>
void TOrdreReseau::LireEnConfiant(Lecture lecture, bool requete) {
  const auto confier = [&] {
    ConfierObjetsLus();
    if (requete) ConfierObjetsRequete();
  };
  try {
    lecture();
  } catch (...) {
    confier();
    throw;
  }
  confier();
}

// Parameters that hold no object, or one that is not an ITemporaire, are left as they are.
void TOrdreReseau::ConfierObjetsRequete() {
  const int32_t nombre = NombreParametres();
  for (int32_t i = 0; i < nombre; ++i) {
    if (!EstProprieteDeRequete(i)) continue;
    auto* parametre = dynamic_cast<TParametreObject*>(DonnerParametre(i));
    if (!parametre) continue;
    // Never freed here: the order has yet to run on it.
    if (auto* temporaire = dynamic_cast<ITemporaire*>(parametre->DonnerValeur())) temporaire->DefinirTemporaire(true);
  }
}

void TOrdreReseau::ConfierObjetLu(int32_t index) {
  TObject* objet = LireParametreObjet(index);
  if (!objet) return;
  if (auto* temporaire = dynamic_cast<ITemporaire*>(objet)) {
    temporaire->DefinirTemporaire(true);
    return;
  }
  // The parameter is cleared before the object is freed, so the order never holds a dangling
  // pointer.
  EcrireParametreObjet(index, nullptr);
  ::korvale::Free(objet);
}

void TOrdreReseau::EcrireRequete(IFormatter& f, TModeSerialisation m) { Transferer(f, m, true, true); }
void TOrdreReseau::LireRequete(IFormatter& f, TModeSerialisation m) {
  LireEnConfiant([&] { Transferer(f, m, true, false); }, true);
}
void TOrdreReseau::EcrireReponse(IFormatter& f, TModeSerialisation m) { Transferer(f, m, false, true); }
void TOrdreReseau::LireReponse(IFormatter& f, TModeSerialisation m) {
  LireEnConfiant([&] { Transferer(f, m, false, false); }, false);
}

void TOrdreReseau::Ecrire(IFormatter& formatter, TModeSerialisation mode) {
  Preparer();
  TSerializable::Ecrire(formatter, mode);
}

// Passes false, so ConfierObjetsRequete does not run for the full form.
void TOrdreReseau::Lire(IFormatter& formatter, TModeSerialisation mode) {
  Preparer();
  LireEnConfiant([&] { TSerializable::Lire(formatter, mode); }, false);
}

// The result is stored before ApresTraiter, which can therefore read it through ResultatTraiter.
// If Traiter raises, no result is stored and ApresTraiter does not run.
TResultat* TOrdreReseau::TraiterAvecCrochets() {
  AvantTraiter();
  TResultat* resultat = Traiter();
  DefinirResultatTraiter(resultat);
  ApresTraiter();
  return resultat;
}

TClasseComportement TOrdreReseau::DonnerComportement() const {
  return interlocuteur_ ? interlocuteur_->Comportement() : nullptr;
}

// An explicit behaviour wins over the interlocutor's; with neither, the order is not run and the
// answer is null.
TResultat* TOrdreReseau::Executer(TClasseComportement comportement) {
  if (!comportement) comportement = DonnerComportement();
  if (!comportement) return nullptr;
  if (comportement == Comportement<TComportementLocal>()) return TraiterAvecCrochets();
  return comportement->Executer(this, interlocuteur_);
}

bool TOrdreReseau::DonnerInterface(const TGUID& iid, IInterface*& sortie) {
  return OffrirInterface<ITraitementOrdre>(this, iid, sortie) ||
         OffrirInterface<ISerialisationReponse>(this, iid, sortie) ||
         OffrirInterface<ISerialisationRequete>(this, iid, sortie) || TSerializable::DonnerInterface(iid, sortie);
}

}  // namespace korvale

#include "network/orders/FSModeReponse.h"
#include "network/orders/FSModeRequete.h"
#include "network/orders/OrdreDeclencherException.h"

namespace korvale {

void InitialiserOrdresReseau() {
  Mode<TFSModeRequete>();
  Mode<TFSModeReponse>();
  TSingletonMetaInfo::DonnerMetaInfoClasse(TFSModeRequete::ClasseStatique());
  TSingletonMetaInfo::DonnerMetaInfoClasse(TFSModeReponse::ClasseStatique());
  TObjetSerialisable::DonnerMetaInfo(TOrdreDeclencherException::ClasseStatique());
  TGestionnaireInterlocuteurs::CreerInterlocuteurLocal();
}

// An order that still refers to one of these interlocutors must not be executed afterwards, since
// Executer goes through it.
void TerminerOrdresReseau() { TGestionnaireInterlocuteurs::LibererInterlocuteurs(); }

}  // namespace korvale
