#pragma once
// Results and errors: outcomes reported as serialisable objects that also form trees.
//
// A TResultat is a parameter-list object (TSerializable) and a tree node (INoeud, through a
// TDelegueNoeud created on first query and freed with it): a result carries sub-results, each
// with its own message. TErreur is the plain error with a message (property LeMessage, index 0);
// TErreurAnnulation means the user cancelled. EResultat is the exception that carries a result.
//
// Lifetime: TErreur(message) is temporary: it belongs to the collection until a holder makes it
// non-temporary (DefinirTemporaire(false)) or frees it. Attaching a sub-result does not make its
// parent own it; destroying a parent only detaches its children. The list of a result's
// sub-results is itself temporary: the next collection detaches them, so a tree holds together
// until the main loop is next idle.
//
// Stream form: class name, temporary flag, the parameters, the number of sub-results (Integer),
// then each sub-result as a whole object. A count that the rest of the stream cannot hold is
// refused (EReadError). Objects read as sub-results that are not tree nodes are freed; those
// that are become temporary whatever the stream said, like the sub-results made here.
// One thread at a time.
#include <string>

#include "foundation/objects/Exception.h"
#include "foundation/objects/Serializable.h"
#include "foundation/text/FormatTexte.h"
#include "foundation/values/Noeud.h"

namespace korvale {

class IResultat : public virtual IInterface {
 public:
  static constexpr TGUID IID = GuidDe("{AC15BF1D-9D54-4066-8558-52E28EF62EC8}");
  virtual std::string DonnerMessage() = 0;
  virtual bool EstErreur() = 0;
  virtual bool EstAnnulation() = 0;
  // `resultat` becomes this result's last child (detached from a previous parent first).
  virtual void AjouterSousResultat(IResultat* resultat) = 0;
  // This result becomes the last child of `resultat`.
  virtual void DefinirResultatParent(IResultat* resultat) = 0;

 protected:
  ~IResultat() = default;
};

// The one IInterface of a result, reached through IResultat (a result class answers several
// interfaces, so its own pointer cannot be converted directly).
inline IInterface* InterfaceResultat(IResultat* r) { return r; }

class TResultat : public TSerializable, public virtual IResultat {
  KORVALE_CLASSE(TResultat, TSerializable)
  TResultat(bool temporaire, IInterface* conteneur, bool detruireAZero)
      : TSerializable(temporaire, conteneur, detruireAZero) {}
  ~TResultat() override { LibererNoeud(noeud_); }

  std::string DonnerMessage() override { return {}; }
  bool EstErreur() override { return false; }
  bool EstAnnulation() override { return false; }
  void AjouterSousResultat(IResultat* resultat) override;
  void DefinirResultatParent(IResultat* resultat) override;
  // Raises EResultat carrying this result.
  [[noreturn]] virtual void Lever();

  // This result's node (created on the first request).
  IPtr<INoeud> Noeud();
  int32_t NombreSousResultats() { return Noeud()->DonnerNombreFils(); }
  // Sub-result i, none out of range.
  IPtr<IResultat> SousResultat(int32_t i);

  void Ecrire(IFormatter& formatter, TModeSerialisation mode) override;
  void Lire(IFormatter& formatter, TModeSerialisation mode) override;

 protected:
  bool DonnerInterface(const TGUID& iid, IInterface*& sortie) override;

 private:
  TDelegueNoeud* noeud_ = nullptr;
};

class TErreur : public TResultat {
  KORVALE_CLASSE(TErreur, TResultat)
  KORVALE_PROPRIETES(TErreur, TResultat, {"LeMessage", "String", tkLString, nullptr, 0, true})
  using TResultat::TResultat;
  // Temporary, no container, no destruction at zero.
  explicit TErreur(const std::string& message);
  std::string LeMessage() { return LireParametreString(0); }
  void DefinirLeMessage(const std::string& message) { EcrireParametreString(0, message); }
  std::string DonnerMessage() override { return LeMessage(); }
  bool EstErreur() override { return true; }
};

// A new temporary error result with `message`.
inline TErreur* ErreurTemporaire(const std::string& message) { return new TErreur(message); }

class TErreurAnnulation : public TErreur {
  KORVALE_CLASSE(TErreurAnnulation, TErreur)
  using TErreur::TErreur;
  bool EstAnnulation() override { return true; }
};

// The exception that carries a result (counted). It answers ISerialisable and IAvecMetaInfo
// without counting (the exception machinery owns it), so it travels by class name.
class EResultat : public Exception, public virtual ISerialisable, public virtual IAvecMetaInfo {
  KORVALE_CLASSE(EResultat, Exception)
  // The message is the result's, empty without one.
  explicit EResultat(IPtr<IResultat> resultat = {});
  EResultat(const EResultat& autre) : Exception(autre), resultat_(autre.resultat_) {}
  EResultat& operator=(const EResultat& autre) {
    Exception::operator=(autre);
    resultat_ = autre.resultat_;
    return *this;
  }

  const IPtr<IResultat>& Resultat() const noexcept { return resultat_; }

  int32_t QueryInterface(const TGUID& iid, IInterface** objet) override;
  int32_t _AddRef() override { return 1; }
  int32_t _Release() override { return 1; }
  // The result as an object ("NIL" without one).
  void Ecrire(IFormatter& formatter, TModeSerialisation mode) override;
  // An object that is a result becomes the result and gives its message; anything else clears
  // the result (and is freed) and keeps the message.
  void Lire(IFormatter& formatter, TModeSerialisation mode) override;
  IPtr<IMetaInfo> DonnerMetaInfo() override;
  // The class's meta-information, with an instanciator calling `fabrique` (a new exception
  // without a result) attached on the first call.
  static IPtr<IMetaInfo> DonnerMetaInfo(TClasse classe, TObject* (*fabrique)());

 private:
  IPtr<IResultat> resultat_;
};

class TInstanciateurEResultat : public TCustomInstanciateur {
  KORVALE_CLASSE(TInstanciateurEResultat, TCustomInstanciateur)
  TInstanciateurEResultat(TClasse classe, TObject* (*fabrique)()) : TCustomInstanciateur(classe), fabrique_(fabrique) {}
  TObject* Instancier() override { return fabrique_ ? fabrique_() : nullptr; }

 private:
  TObject* (*fabrique_)();
};

// ---- Error accumulation (nothing happens when the result given is none) ----
// The first error creates the accumulator, a TErreur with the message; every error given is
// attached to it as its last sub-result.
void CumulerErreur(TResultat* resultat, TResultat*& accumulateur, const std::string& message);
// The same for an accumulator typed as the TErreur the first error makes of it, for a routine
// that answers its gathered errors as one TErreur*.
void CumulerErreur(IResultat* resultat, TErreur*& accumulateur, const std::string& message);
void CumulerErreurResultat(IResultat* resultat, TResultat*& accumulateur, const std::string& message);
void CumulerErreurFormat(TErreur* erreur, TResultat*& accumulateur, const std::string& format, const TArgsFormat& arguments);
void CumulerErreurFormatResultat(TErreur* erreur, IPtr<IResultat>& accumulateur, const std::string& format,
                                 const TArgsFormat& arguments);
void CumulerResultatFormat(IResultat* resultat, TResultat*& accumulateur, const std::string& format,
                           const TArgsFormat& arguments);

// Start-up of the unit: its trace line; makes the result classes and EResultat known by name.
void InitialiserResultat();

}  // namespace korvale
