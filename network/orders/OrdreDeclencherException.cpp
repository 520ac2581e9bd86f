#include "network/orders/OrdreDeclencherException.h"

#include "foundation/objects/ResultatParCode.h"

namespace korvale {

namespace {
// A copy of the exception that can travel (the exception caught dies with its handler).
TObject* CopieTransportable(const Exception& e) {
  if (auto* rpc = dynamic_cast<const TExceptionResultatParCode*>(&e)) return new TExceptionResultatParCode(*rpc);
  if (auto* er = dynamic_cast<const EResultat*>(&e)) {
    if (er->ClassType() == EResultat::ClasseStatique()) return new EResultat(*er);
  }
  return nullptr;
}
}  // namespace

TOrdreDeclencherException::TOrdreDeclencherException(const Exception& exception, TInterlocuteur* interlocuteur)
    : TCommandeReseau(interlocuteur) {
  proprietaire_ = true;
  Preparer();
  EcrireParametreObjet(2, Creer<TErreur>(std::string(exception.ClassName()) + " : " + exception.Message()));
  EcrireParametreObjet(3, CopieTransportable(exception));
}

TOrdreDeclencherException::~TOrdreDeclencherException() { LibererPossedes(); }

void TOrdreDeclencherException::LibererPossedes() {
  if (!proprietaire_) return;
  TObject* exception = LireParametreObjet(3);
  EcrireParametreObjet(3, nullptr);
  ::korvale::Free(exception);
  proprietaire_ = false;
}

// What was held before a read is replaced: the order owns the exception it reads. The error it
// reads goes to the collection, as the one it makes does (ConfierObjetsLus).
void TOrdreDeclencherException::Lire(IFormatter& formatter, TModeSerialisation mode) {
  LibererPossedes();
  proprietaire_ = true;
  TCommandeReseau::Lire(formatter, mode);
}

void TOrdreDeclencherException::LireRequete(IFormatter& formatter, TModeSerialisation mode) {
  LibererPossedes();
  proprietaire_ = true;
  TCommandeReseau::LireRequete(formatter, mode);
}

void TOrdreDeclencherException::LireReponse(IFormatter& formatter, TModeSerialisation mode) {
  LibererPossedes();
  proprietaire_ = true;
  TCommandeReseau::LireReponse(formatter, mode);
}

TResultat* TOrdreDeclencherException::DonnerErreur() {
  if (auto* porteur = dynamic_cast<IExceptionResultat*>(ExceptionSerialisable()))
    if (TResultat* resultat = porteur->DonnerResultatParCode()) return resultat;
  return ErreurPourException();
}

TResultat* TOrdreDeclencherException::Traiter() {
  if (TResultat* erreur = DonnerErreur()) erreur->Lever();
  throw Exception("TOrdreDeclencherException");
}

}  // namespace korvale
