#pragma once
// TOrdreDeclencherException: the command that carries a failure back to the sender of an order.
// Parameters: 2 ErreurPourException (a TErreur "Class : message"), 3 ExceptionSerialisable (a
// copy of the exception when it can travel: EResultat and its descendants; else none). Both
// travel in request and response form; the response also carries 1.
// Ownership: the order owns the TErreur it made and the exception copy it made (freed with it);
// an exception read from a stream is owned by the order too. The error (2) is temporary, made
// or read: it belongs to the collection, so a caller keeps it until the next idle turn.
// Traiter and TraiterSecondaire raise the carried error (EResultat).
#include "network/orders/CommandeReseau.h"

namespace korvale {

class TOrdreDeclencherException : public TCommandeReseau {
  KORVALE_CLASSE(TOrdreDeclencherException, TCommandeReseau)
  KORVALE_PROPRIETES(TOrdreDeclencherException, TCommandeReseau,
                     {"ErreurPourException", "TErreur", tkClass, TErreur::ClasseStatique(), 2, true},
                     {"ExceptionSerialisable", "TObject", tkClass, nullptr, 3, true})
  using TCommandeReseau::TCommandeReseau;
  TOrdreDeclencherException(const Exception& exception, TInterlocuteur* interlocuteur);
  ~TOrdreDeclencherException() override;

  TResultat* Traiter() override;
  TResultat* TraiterSecondaire() override { return Traiter(); }
  bool EstProprieteDeReponse(int32_t index) override { return index >= 1 && index <= 3; }
  // The result of a carried exception that holds one (IExceptionResultat), else the error.
  virtual TResultat* DonnerErreur();

  TErreur* ErreurPourException() { return dynamic_cast<TErreur*>(LireParametreObjet(2)); }
  TObject* ExceptionSerialisable() { return LireParametreObjet(3); }
  void Lire(IFormatter& formatter, TModeSerialisation mode) override;
  void LireRequete(IFormatter& formatter, TModeSerialisation mode) override;
  void LireReponse(IFormatter& formatter, TModeSerialisation mode) override;

 protected:
  // The error read belongs to the collection as the one made does: callers keep it after the
  // order goes, until the next idle turn (a sender may mark it otherwise: nobody would free it).
  void ConfierObjetsLus() override {
    TCommandeReseau::ConfierObjetsLus();
    ConfierObjetLu(2);
  }

 private:
  void LibererPossedes();
  bool proprietaire_ = false;
};

}  // namespace korvale
