#pragma once
// TOrdreReseau: a command object sent to another program, re-created there by class name, run,
// and, when the sender waits, sent back with its result.
//
// Parameters: 0 ReponseAttendue (Booleen, request side), 1 ResultatTraiter (a TResultat object,
// none = success, response side); subclasses add theirs from index 2 in declaration order.
// EcrireRequete / LireRequete transfer the parameters for which EstProprieteDeRequete is true,
// EcrireReponse / LireReponse those for which EstProprieteDeReponse is true, in index order,
// with nothing else (no count, no index): both ends know the class, hence its parameters.
//
// Re-creation: the class's instanciator calls the serialisable constructor, which gives the
// default interlocutor; the temporary flag then comes from the stream.
// Construction: an order is temporary (collected if nobody frees it), without container and
// without destroy-at-zero; the sender frees it after Executer. Create orders with Creer<T>(...).
// The interlocutor is kept (not owned); none given means the default (local) interlocutor.
// ReponseAttendue is true after construction (false for commands): the value is given to the
// parameter list when that list is first used, as the list depends on the final class.
//
// Results: the TResultat answered by Traiter is held by ResultatTraiter (not owned by the
// list); results are temporary objects, valid until the next collection. A result read from a
// stream is made temporary whatever the stream says, however the read ends (ConfierObjetsLus):
// a sender could otherwise leave objects that nobody frees. So are the objects of the request
// parameters of an order read as a request (the arrays a server's order works on): they belong
// to nobody there, the order never frees what it holds, and they stay valid while it runs (until
// the next collection). An order that keeps one longer takes it out (DefinirTemporaire(false)).
// One thread at a time.
#include <string>

#include "foundation/objects/Resultat.h"

namespace korvale {

class TInterlocuteur;
class TComportementCS;
// A behaviour: the one instance of a TComportementCS subclass (Comportement<T>()).
using TClasseComportement = const TComportementCS*;

class ITraitementOrdre : public virtual IInterface {
 public:
  static constexpr TGUID IID = GuidDe("{388BA9D1-8568-4F44-BC4B-4B18DEDAA09C}");
  virtual TResultat* TraiterAvecCrochets() = 0;

 protected:
  ~ITraitementOrdre() = default;
};

class ISerialisationReponse : public virtual IInterface {
 public:
  static constexpr TGUID IID = GuidDe("{6B787D55-DE66-44C9-B1AD-CD53F57D8B4D}");
  virtual void EcrireReponse(IFormatter& formatter, TModeSerialisation mode) = 0;
  virtual void LireReponse(IFormatter& formatter, TModeSerialisation mode) = 0;

 protected:
  ~ISerialisationReponse() = default;
};

class ISerialisationRequete : public virtual IInterface {
 public:
  static constexpr TGUID IID = GuidDe("{3F828176-B7DA-4D94-90E9-EB1D10C367B5}");
  virtual void EcrireRequete(IFormatter& formatter, TModeSerialisation mode) = 0;
  virtual void LireRequete(IFormatter& formatter, TModeSerialisation mode) = 0;

 protected:
  ~ISerialisationRequete() = default;
};

class TOrdreReseau : public TSerializable,
                     public virtual ITraitementOrdre,
                     public virtual ISerialisationReponse,
                     public virtual ISerialisationRequete {
  KORVALE_CLASSE(TOrdreReseau, TSerializable)
  KORVALE_PROPRIETES(TOrdreReseau, TSerializable, {"ReponseAttendue", "Boolean", tkEnumeration, nullptr, 0, true},
                     {"ResultatTraiter", "TResultat", tkClass, TResultat::ClasseStatique(), 1, true})

  // The serialisable constructor: re-creation by class name (default interlocutor).
  TOrdreReseau(bool temporaire, IInterface* conteneur, bool detruireAZero);
  // The factory constructor: temporary, no container, no destroy-at-zero.
  explicit TOrdreReseau(TInterlocuteur* interlocuteur);

  virtual TResultat* Traiter() = 0;
  virtual bool EstProprieteDeRequete(int32_t index) { return index != 1; }
  virtual bool EstProprieteDeReponse(int32_t index) { return index == 1; }
  void EcrireRequete(IFormatter& formatter, TModeSerialisation mode) override;
  void LireRequete(IFormatter& formatter, TModeSerialisation mode) override;
  void EcrireReponse(IFormatter& formatter, TModeSerialisation mode) override;
  void LireReponse(IFormatter& formatter, TModeSerialisation mode) override;
  virtual void AvantTraiter() {}
  virtual void ApresTraiter() {}
  // AvantTraiter, Traiter, the result stored in ResultatTraiter, ApresTraiter.
  TResultat* TraiterAvecCrochets() override;
  // Runs the order with `comportement`, else its interlocutor's behaviour; none: empty result.
  virtual TResultat* Executer(TClasseComportement comportement = nullptr);
  virtual TResultat* TraiterSecondaire() { return nullptr; }
  // Called by the server around the execution of a received order.
  virtual void AvantExecutionRadirir() {}
  virtual void ApresExecutionRadirir() {}

  void Ecrire(IFormatter& formatter, TModeSerialisation mode) override;
  void Lire(IFormatter& formatter, TModeSerialisation mode) override;

  bool ReponseAttendue();
  void DefinirReponseAttendue(bool valeur);
  TResultat* ResultatTraiter();
  void DefinirResultatTraiter(TResultat* resultat);

  TInterlocuteur* Interlocuteur() const noexcept { return interlocuteur_; }
  // The behaviour of the interlocutor, none without interlocutor.
  TClasseComportement DonnerComportement() const;

 protected:
  bool DonnerInterface(const TGUID& iid, IInterface*& sortie) override;
  // Gives the parameter list its construction values (once).
  void Preparer();
  // After every read, finished or failed: the objects read that the order does not own go to
  // the collection (here the result; subclasses add theirs).
  virtual void ConfierObjetsLus() { ConfierObjetLu(1); }
  // The object of parameter `index` made temporary; one that cannot be is freed at once.
  void ConfierObjetLu(int32_t index);
  bool reponseAttendueInitiale_ = true;

 private:
  void Transferer(IFormatter& formatter, TModeSerialisation mode, bool requete, bool ecrire);
  // Runs `lecture`, then (even when it raises) ConfierObjetsLus and, for a request, ConfierObjetsRequete.
  template <class Lecture>
  void LireEnConfiant(Lecture lecture, bool requete);
  // The objects held by the request parameters, made temporary (those that can be).
  void ConfierObjetsRequete();
  TInterlocuteur* interlocuteur_ = nullptr;
  bool prepare_ = false;
};

}  // namespace korvale

namespace korvale {
// Start-up of the orders: the request and response modes known by name, the failure order's
// meta-information, the local interlocutor. Each order class asks for its own meta-information
// (TObjetSerialisable::DonnerMetaInfo) in its unit's start-up. Idempotent.
void InitialiserOrdresReseau();
// Shutdown: frees the program-wide interlocutors.
void TerminerOrdresReseau();
}  // namespace korvale
