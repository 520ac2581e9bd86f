/*
 * Builds trees of results, streams them, throws them as exceptions and gathers errors under one
 * accumulator. Tree links live in each result's node, so attaching, counting and streaming
 * sub-results go through Noeud(). The accumulation functions create a TErreur for the first error
 * and attach each error given to it. InitialiserResultat lends this accumulation to the
 * collectables and makes the classes known by name.
 */
#include "foundation/objects/Resultat.h"

#include "foundation/objects/ClasseFinalisable.h"
#include "foundation/objects/Collectable.h"

namespace korvale {
namespace {

// The temporary TErreur that starts an accumulation.
TErreur* NouvelAccumulateur(const std::string& message) { return Creer<TErreur>(message); }

}  // namespace

// ---- TResultat ----

bool TResultat::DonnerInterface(const TGUID& iid, IInterface*& sortie) {
  // noeud_ stays null until INoeud is first asked for; the node made then is the one the
  // destructor releases.
  return OffrirInterface<IResultat>(this, iid, sortie) ||
         OffrirNoeud(static_cast<IInterface*>(static_cast<IResultat*>(this)), noeud_, iid, sortie) ||
         TSerializable::DonnerInterface(iid, sortie);
}

IPtr<INoeud> TResultat::Noeud() { return Supports<INoeud>(InterfaceResultat(this)); }

void TResultat::AjouterSousResultat(IResultat* resultat) {
  // The link is made from the child's side. A result that answers no INoeud is left out silently.
  if (IPtr<INoeud> fils = Supports<INoeud>(InterfaceResultat(resultat))) fils->DefinirPere(Noeud().get());
}

void TResultat::DefinirResultatParent(IResultat* resultat) {
  IPtr<INoeud> pere = Supports<INoeud>(InterfaceResultat(resultat));
  // Unlike AjouterSousResultat, this call is made even when no node was found, with a null father.
  Noeud()->DefinirPere(pere.get());
}

void TResultat::Lever() { throw EResultat(IPtr<IResultat>(this)); }

IPtr<IResultat> TResultat::SousResultat(int32_t i) {
  IPtr<INoeud> fils = Noeud()->DonnerFils(i);
  return fils ? Supports<IResultat>(IPtr<IInterface>(fils)) : IPtr<IResultat>();
}

void TResultat::Ecrire(IFormatter& formatter, TModeSerialisation mode) {
  TSerializable::Ecrire(formatter, mode);
  IPtr<INoeud> noeud = Noeud();
  const int32_t n = noeud->DonnerNombreFils();
  formatter.EcrireInteger(n);
  for (int32_t i = 0; i < n; ++i) formatter.EcrireObjet(IPtr<IInterface>(noeud->DonnerFils(i)), mode);
}

void TResultat::Lire(IFormatter& formatter, TModeSerialisation mode) {
  TSerializable::Lire(formatter, mode);
  int32_t n = 0;
  // An unreadable count stops here, before it can serve as a loop bound.
  if (formatter.LireInteger(n) == -1) throw EReadError("Erreur de lecture du flux");
  // Each sub-result takes at least the 4 bytes of its name's length.
  const TFlux* flux = formatter.DonnerFlux();
  // With 40 bytes left at most 10 sub-results can follow, so a count of 11 is refused before any
  // object is made. Dividing the remainder avoids the overflow that n * 4 could cause. Without a
  // stream to ask, the check is skipped.
  if (flux && n > 0 && n > flux->Restant() / 4) throw EReadError("Erreur de lecture du flux");
  IPtr<INoeud> noeud = Noeud();
  for (int32_t i = 0; i < n; ++i) {
    TObject* objet = formatter.LireObjetInstance(mode);
    IPtr<INoeud> fils = Supports<INoeud>(dynamic_cast<IInterface*>(objet));
    if (!fils) {
      // The object has already been read from the stream, so dropping it still lets the loop go on
      // with the next sub-result.
      korvale::Free(objet);
      continue;
    }
    // A parent never owns its sub-results: read, they belong to the collection as the ones
    // made here do, whatever the stream says (one marked otherwise would never be freed).
    if (auto* temporaire = dynamic_cast<ITemporaire*>(objet)) temporaire->DefinirTemporaire(true);
    fils->DefinirPere(noeud.get());
  }
}

// ---- TErreur ----

TErreur::TErreur(const std::string& message) : TResultat(true, nullptr, false) { DefinirLeMessage(message); }

// ---- EResultat ----

EResultat::EResultat(IPtr<IResultat> resultat) : resultat_(std::move(resultat)) {
  // Tests the member because the parameter has just been moved from.
  if (resultat_) DefinirMessage(resultat_->DonnerMessage());
}

int32_t EResultat::QueryInterface(const TGUID& iid, IInterface** objet) {
  IInterface* reponse = nullptr;
  if (iid == ISerialisable::IID)
    reponse = static_cast<ISerialisable*>(this);
  else if (iid == IAvecMetaInfo::IID)
    reponse = static_cast<IAvecMetaInfo*>(this);
  else if (iid == IInterface::IID)
    reponse = static_cast<ISerialisable*>(this);
  // A refusal stores null in the caller's pointer, and a null objet turns the query into a plain
  // test. No reference is added, since counting has no effect on this class.
  if (objet) *objet = reponse;
  return reponse ? S_OK : E_NOINTERFACE;
}

void EResultat::Ecrire(IFormatter& formatter, TModeSerialisation mode) {
  formatter.EcrireObjet(IPtr<IInterface>(static_cast<IInterface*>(resultat_.get())), mode);
}

void EResultat::Lire(IFormatter& formatter, TModeSerialisation mode) {
  TObject* objet = formatter.LireObjetInstance(mode);
  IPtr<IResultat> resultat = Supports<IResultat>(dynamic_cast<IInterface*>(objet));
  if (!resultat) {
    korvale::Free(objet);
    resultat_ = nullptr;
    return;
  }
  resultat_ = resultat;
  DefinirMessage(resultat_->DonnerMessage());
}

IPtr<IMetaInfo> EResultat::DonnerMetaInfo() {
  return TSingletonMetaInfo::DonnerMetaInfoClasse(ClassType());
}

IPtr<IMetaInfo> EResultat::DonnerMetaInfo(TClasse classe, TObject* (*fabrique)()) {
  // Held from the lookup to the attachment, so that the test for an instanciator and the adding of
  // one form a single step.
  TVerrouMetaInfo verrou;
  IPtr<IMetaInfo> meta = TSingletonMetaInfo::DonnerMetaInfoClasse(classe);
  if (meta && !Supports(meta.get(), IInstanciateur::IID)) {
    IPtr<IInstanciateur> instanciateur(Creer<TInstanciateurEResultat>(classe, fabrique));
    meta->AjouterExtension(IInstanciateur::IID, instanciateur.get());
  }
  return meta;
}

// ---- Accumulation ----

void CumulerErreurResultat(IResultat* resultat, TResultat*& accumulateur, const std::string& message) {
  // Tested first, so that a null result never creates an accumulator with nothing under it.
  if (!resultat) return;
  // Only the first message is kept: errors A and B given with messages "x" and "y" end up as two
  // children of one TErreur "x".
  if (!accumulateur) accumulateur = NouvelAccumulateur(message);
  accumulateur->AjouterSousResultat(resultat);
}

void CumulerErreur(TResultat* resultat, TResultat*& accumulateur, const std::string& message) {
  CumulerErreurResultat(resultat, accumulateur, message);
}

// Repeats the steps above because a TErreur* variable cannot bind to a TResultat*& parameter.
void CumulerErreur(IResultat* resultat, TErreur*& accumulateur, const std::string& message) {
  if (!resultat) return;
  if (!accumulateur) accumulateur = NouvelAccumulateur(message);
  accumulateur->AjouterSousResultat(resultat);
}

void CumulerErreurFormat(TErreur* erreur, TResultat*& accumulateur, const std::string& format,
                         const TArgsFormat& arguments) {
  if (!erreur) return;
  // The text is formatted only for the call that creates the accumulator; later calls pass an
  // empty string, which is ignored.
  CumulerErreurResultat(erreur, accumulateur, accumulateur ? std::string() : FormaterTexte(format, arguments));
}

void CumulerResultatFormat(IResultat* resultat, TResultat*& accumulateur, const std::string& format,
                           const TArgsFormat& arguments) {
  if (!resultat) return;
  CumulerErreurResultat(resultat, accumulateur, accumulateur ? std::string() : FormaterTexte(format, arguments));
}

void CumulerErreurFormatResultat(TErreur* erreur, IPtr<IResultat>& accumulateur, const std::string& format,
                                 const TArgsFormat& arguments) {
  if (!erreur) return;
  // The TErreur is temporary and not destroyed at zero, so dropping this reference does not free
  // it; the collection does. The reference must be gone by then, as debug builds assert a count of
  // zero.
  if (!accumulateur) accumulateur = IPtr<IResultat>(NouvelAccumulateur(FormaterTexte(format, arguments)));
  accumulateur->AjouterSousResultat(erreur);
}

void InitialiserResultat() {
  TracerModule("Initialisation du module Resultat.");
  // The collectables accumulate their errors as results.
  CumulErreurs().Installer("Resultat", [](TObject* resultat, TObject*& accumulateur, const std::string& message) {
    // The hook deals in plain TObject pointers, so both are cast back. If either is not a
    // TResultat no tree can be built: the first object itself becomes the accumulator, and later
    // ones are left unattached.
    auto* r = dynamic_cast<TResultat*>(resultat);
    auto* cumul = dynamic_cast<TResultat*>(accumulateur);
    if (!r || (accumulateur && !cumul)) {
      if (!accumulateur) accumulateur = resultat;
      return;
    }
    CumulerErreur(r, cumul, message);
    // cumul is a local copy, so an accumulator just created reaches the caller only through this
    // assignment.
    accumulateur = cumul;
  });
  // EResultat does not derive from TObjetSerialisable, so it brings its own factory function; the
  // classes in the loop below use the general declaration.
  EResultat::DonnerMetaInfo(EResultat::ClasseStatique(), []() -> TObject* { return new EResultat(); });
  for (TClasse classe : {TResultat::ClasseStatique(), TErreur::ClasseStatique(), TErreurAnnulation::ClasseStatique()})
    TSerializable::DonnerMetaInfo(classe);
}

}  // namespace korvale
