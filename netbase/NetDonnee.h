#pragma once
// TCustomNetDonnee: one named data item of a networked base, stored in one base file, written
// and read through a formatter. TCustomNetTable: a data item of fixed-size records (TNetXi).
//
// Writing (Serialiser) runs AvantEcriture, EcrireEntete, EcrireDonnees, ApresEcriture, every
// step always, accumulating their errors under "Erreur de sérialisation NetDonnee <name>" and
// raising EExceptionSerializationNetDonnee at the end when any failed; reading (Deserialiser)
// mirrors it with EExceptionDeserializationNetDonnee.
//
// Binding: an item made with a base asks the base for the file of its file name at construction
// (the base creates it when missing) and joins that file's item list; destruction leaves it.
// An item made without a base stands alone (no file). The version record starts all zeros.
//
// Interfaces: IActivable and IVerifiable (below), IControleBase (the control object it was
// given, none without one).
//
// Activation: the item answers IActivable (netbase/Activable.h): DefinirActif sets its flag and
// calls the Activer / Desactiver hooks, empty here; its file and its base set it.
//
// Verification: the item answers IVerifiable through its own verifiable list (made on first
// use); AnnulerVerification disables it, and a disabled item verifies nothing.
//
// Events: EvtAvantLectureDonnee ... (NetDonneeEvenements) are allocated by the netbase start-up
// (InitialiserBaseReseau) and published with the item as data.
// Main thread only. Ownership: the base and the file are borrowed (the base owns both).
#include <cstdint>
#include <string>

#include "foundation/objects/ObjetEvent.h"
#include "foundation/objects/Resultat.h"
#include "foundation/objects/Version.h"
#include "netbase/Activable.h"
#include "netbase/ControleBase.h"
#include "netbase/VerifiableDelegue.h"

namespace korvale {

class TNetBase;
class TNetFichier;
class TOptionsVerification;
class TOrdreReseau;

struct EvtNetDonnee {
  static inline TypeEventId AvantLecture = 0;
  static inline TypeEventId ApresLecture = 0;
  static inline TypeEventId AvantEcriture = 0;
  static inline TypeEventId ApresEcriture = 0;
  static inline TypeEventId CommandeModification = 0;
  static inline TypeEventId AvantEcritureArticle = 0;
  static inline TypeEventId ApresEcritureArticle = 0;
  static inline TypeEventId ApresChargementFichier = 0;
  static inline TypeEventId AvantFusion = 0;
  static inline TypeEventId FusionDonnee = 0;
  static inline TypeEventId FusionTable = 0;
  static inline TypeEventId ApresFusion = 0;
  static inline TypeEventId ApresLectureArticle = 0;
};
// Allocates the identifiers above once (start-up).
void InitialiserEvenementsNetDonnee();

class TCustomNetDonnee : public TObjetEvent, public virtual IActivable {
  KORVALE_CLASSE(TCustomNetDonnee, TObjetEvent)

  // `base` may be none (a stand-alone item, bound to no file).
  TCustomNetDonnee(TNetBase* base, const std::string& nom, const std::string& nomFichier,
                   IControleBase* controle);
  ~TCustomNetDonnee() override;

  const std::string& DonnerNom() const noexcept { return nom_; }
  TNetBase* DonnerBase() const noexcept { return base_; }
  // The base is going: the item forgets it and its file.
  void DetacherBase() noexcept {
    base_ = nullptr;
    fichier_ = nullptr;
  }
  TNetFichier* DonnerFichier() const noexcept { return fichier_; }
  IControleBase* DonnerControle() const noexcept { return controle_; }
  int32_t DonnerNumeroTable() const noexcept { return numeroTable_; }
  void DefinirNumeroTable(int32_t numero) noexcept { numeroTable_ = numero; }
  const TypeVersion& DonnerVersionDonnee() const noexcept { return version_; }
  void DefinirVersion(uint32_t majeur, uint32_t mineur, uint32_t revision, uint32_t construction);

  // --- Activation (IActivable) ---
  bool EstActif() override { return active_; }
  // Setting a new value sets the flag, then calls Activer or Desactiver (their error).
  TErreur* DefinirActif(bool actif) override;
  // Hooks, empty here; they do not touch the flag.
  TErreur* Activer() override { return nullptr; }
  TErreur* Desactiver() override { return nullptr; }

  // --- Writing and reading through a formatter ---
  // Raise EExceptionSerializationNetDonnee / EExceptionDeserializationNetDonnee.
  virtual void Serialiser(IFormatter& formatter);
  virtual void Deserialiser(IFormatter& formatter);
  void Ecrire(IFormatter& formatter, TModeSerialisation) override { Serialiser(formatter); }
  void Lire(IFormatter& formatter, TModeSerialisation) override { Deserialiser(formatter); }

  virtual TErreur* LireEntete(IFormatter&) { return nullptr; }
  virtual void LireDonnees(IFormatter& formatter, TResultat*& erreur) = 0;
  virtual TErreur* AvantLecture();
  virtual TErreur* ApresLecture(bool avecErreur);
  virtual TErreur* EcrireEntete(IFormatter&) { return nullptr; }
  virtual void EcrireDonnees(IFormatter& formatter, TResultat*& erreur) = 0;
  virtual TErreur* AvantEcriture();
  virtual TErreur* ApresEcriture();
  // Called by the file once what EcrireDonnees produced is whole on disk under the file's own
  // name (never for a copy into another formatter): the item may now take the new layout.
  virtual void ApresEnregistrement() {}

  // --- Verification ---
  // The item's verifiable list (IVerifiable answers through it).
  TCustomVerifiable& DonnerVerifiable() { return verifiable_.Donner(); }
  bool EstVerificationActive() const noexcept { return verifiable_.EstActive(); }
  TOptionsVerificationEnsemble DonnerOptionsVerification(uint8_t genre) const { return verifiable_.DonnerOptions(genre); }
  // Disables the item's verifiable list.
  virtual void AnnulerVerification() { verifiable_.Annuler(); }
  // The file of that name in the base (created when missing), with this item in it.
  virtual TNetFichier* CreerFichier(const std::string& nomFichier);
  virtual void Initialiser() {}
  virtual TResultat* VerifierArticles(TOptionsVerification*) { return nullptr; }
  // A modification command received for this item; none here.
  virtual TErreur* TraiterCommandeModification(TOrdreReseau*) { return nullptr; }

 protected:
  bool DonnerInterface(const TGUID& iid, IInterface*& sortie) override {
    // IControleBase is the base's control object given at construction (when one was).
    if (iid == IControleBase::IID) return controle_ && OffrirInterface<IControleBase>(controle_, iid, sortie);
    return OffrirInterface<IActivable>(this, iid, sortie) || verifiable_.Offrir(iid, sortie) ||
           TObjetEvent::DonnerInterface(iid, sortie);
  }

 private:
  void Executer(TResultat*& erreur, TErreur* etape, const std::string& titre);
  std::string nom_;
  TNetBase* base_;
  TNetFichier* fichier_ = nullptr;
  IControleBase* controle_;
  int32_t numeroTable_ = 0;
  TypeVersion version_;
  bool active_ = false;
  TVerifiableDelegue verifiable_{static_cast<IInterface*>(this)};
};

}  // namespace korvale
