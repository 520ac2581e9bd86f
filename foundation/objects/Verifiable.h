#pragma once
// Verifiable objects: objects that check their own consistency on request and report what is
// wrong as a result tree; the verification service verifies, on idle turns when switched on,
// every verifiable its thread registered. Also the GUID order and the names the object
// database traces.
//
// Options: a genre (0 OV_Globale, 1 OV_Partielle) and a one-byte set of TOptionVerification
// (bit n for value n). A verifiable verifies only while active and only for the options it
// shares with the request; its items (verifiables too) are verified in order and their errors
// accumulated under one TErreur "TCustomVerifiable.Verifier"; with OV_ArretSurErreur the first
// failing item ends the walk. A stop requested deep in the tree reaches the caller's options,
// also when an item raises. After errors a plain verifiable switches itself off.
// Verification never raises by itself. One thread at a time (the service keeps one list per
// thread); options are temporary objects.
#include <cstdint>
#include <functional>
#include <string>

#include "foundation/objects/Comparable.h"
#include "foundation/objects/Resultat.h"
#include "foundation/objects/ServicesApplication.h"

namespace korvale {

// ---- GUID order ----
// The last eight bytes as signed 64-bit integers, then the first eight: -1, 0 or 1.
int8_t ComparerGuid(const TGUID& a, const TGUID& b);
inline bool GuidInferieur(const TGUID& a, const TGUID& b) { return ComparerGuid(a, b) < 0; }
inline bool GuidEgaux(const TGUID& a, const TGUID& b) { return ComparerGuid(a, b) == 0; }

class TCustomComparable : public TObjetInterfacable, public virtual IComparable {
  KORVALE_CLASSE(TCustomComparable, TObjetInterfacable)
  using TObjetInterfacable::TObjetInterfacable;

 protected:
  bool DonnerInterface(const TGUID& iid, IInterface*& sortie) override {
    return OffrirInterface<IComparable>(this, iid, sortie) || TObjetInterfacable::DonnerInterface(iid, sortie);
  }
};

// ---- Verification ----
enum TGenreVerification : uint8_t { OV_Globale = 0, OV_Partielle = 1 };
enum TOptionVerification : uint8_t { OV_AvecCorrection = 0, OV_ArretSurErreur = 1, OV_AvecTrace = 2, OV_AvecMessage = 3 };
using TOptionsVerificationEnsemble = uint8_t;  // bit n for option n
constexpr TOptionsVerificationEnsemble OptionVerification(TOptionVerification o) {
  return static_cast<TOptionsVerificationEnsemble>(1u << o);
}

class TOptionsVerification : public TObjetTemporaire {
  KORVALE_CLASSE(TOptionsVerification, TObjetTemporaire)
  TOptionsVerification(uint8_t genre, TOptionsVerificationEnsemble options, bool temporaire)
      : TObjetTemporaire(temporaire, nullptr, false), Genre(genre), Options(options) {}
  uint8_t Genre;
  TOptionsVerificationEnsemble Options;
  bool ArretDemande = false;
};

class IVerifiable : public virtual IInterface {
 public:
  static constexpr TGUID IID = GuidDe("{8DA79C1D-901D-4D7B-A53C-B7C615F57A0A}");
  virtual void ApresErreursVerification(TOptionsVerification* options, TResultat* resultat) = 0;
  virtual TOptionsVerificationEnsemble DonnerOptions(uint8_t genre) = 0;
  virtual void DefinirOptions(uint8_t genre, TOptionsVerificationEnsemble options) = 0;
  virtual bool EstVerificationActive() = 0;
  virtual void DefinirVerificationActive(bool active) = 0;
  virtual void AjouterOptions(uint8_t genre, TOptionsVerificationEnsemble options) = 0;
  virtual void RetirerOptions(uint8_t genre, TOptionsVerificationEnsemble options) = 0;
  // None when all is well; otherwise a (temporary) result.
  virtual TResultat* Verifier(TOptionsVerification* options) = 0;

 protected:
  ~IVerifiable() = default;
};

class TChaineVerification : public TClasseNonInstanciable {
 public:
  static std::string DonnerNomGenre(uint8_t genre);
  static std::string DonnerNomOption(uint8_t option);
  // "[OV_AvecCorrection..OV_AvecMessage]".
  static std::string TexteOptions(TOptionsVerificationEnsemble options);
};

class TChaineType : public TClasseNonInstanciable {
 public:
  static std::string DonnerNomEtatInstance(uint8_t etat);
  static std::string DonnerNomRegleUnicite(uint8_t regle);
  // The members of a 256-element set (32 bytes, bit n of byte n div 8): "[1..3,7]".
  static std::string TexteEnsembleOctets(const uint8_t ensemble[32]);
};

class TCustomVerifiable : public TListeObjetsInterfacable, public virtual IVerifiable, public virtual ITracable {
  KORVALE_CLASSE(TCustomVerifiable, TListeObjetsInterfacable)
  // Both option sets 15 (all four options); verification active.
  explicit TCustomVerifiable(bool possedeObjets = false, IInterface* conteneur = nullptr)
      : TListeObjetsInterfacable(possedeObjets, conteneur) {}

  // Switches verification off.
  void ApresErreursVerification(TOptionsVerification* options, TResultat* resultat) override;
  TOptionsVerificationEnsemble DonnerOptions(uint8_t genre) override { return options_[genre & 1]; }
  void DefinirOptions(uint8_t genre, TOptionsVerificationEnsemble options) override { options_[genre & 1] = options; }
  bool EstVerificationActive() override { return active_; }
  // Raises SurChangementVerification when the state changes.
  void DefinirVerificationActive(bool active) override;
  void AjouterOptions(uint8_t genre, TOptionsVerificationEnsemble options) override;
  void RetirerOptions(uint8_t genre, TOptionsVerificationEnsemble options) override;
  TResultat* Verifier(TOptionsVerification* options) override;

  bool EstTracable() override { return tracable_; }
  void DefinirTracable(bool tracable) override { tracable_ = tracable; }
  std::string DonnerTexteTrace(TCustomTraceur* traceur) override;
  std::string TracerContenu(uint8_t, TCustomTraceur*) override { return {}; }
  std::string Tracer(uint8_t options, TCustomTraceur* traceur) override;
  std::string DonnerTexte() override { return Tracer(0, nullptr); }

  std::function<void(TCustomVerifiable*)> SurChangementVerification;

 protected:
  bool DonnerInterface(const TGUID& iid, IInterface*& sortie) override;

 private:
  bool active_ = true;
  bool tracable_ = true;
  TOptionsVerificationEnsemble options_[2] = {15, 15};
};

// The event published with the result of a verification that found errors.
TypeEventId EventVerification();

class TServiceVerifiables : public TServiceInterfaces, public virtual IVerifiable {
  KORVALE_CLASSE(TServiceVerifiables, TServiceInterfaces)
  TServiceVerifiables(std::string nom, TStockageDonnees* stockage);
  ~TServiceVerifiables() override;

  // Only interfaces answering IVerifiable are registered.
  bool Ajouter(IInterface* i) override;
  bool Retirer(IInterface* i) override;

  void ApresErreursVerification(TOptionsVerification* options, TResultat* resultat) override {
    etat_->ApresErreursVerification(options, resultat);
  }
  TOptionsVerificationEnsemble DonnerOptions(uint8_t genre) override { return etat_->DonnerOptions(genre); }
  void DefinirOptions(uint8_t genre, TOptionsVerificationEnsemble o) override { etat_->DefinirOptions(genre, o); }
  bool EstVerificationActive() override { return EstActif(); }
  void DefinirVerificationActive(bool active) override { DefinirActif(active); }
  // Passed on to every registered verifiable of the calling thread.
  void AjouterOptions(uint8_t genre, TOptionsVerificationEnsemble options) override;
  void RetirerOptions(uint8_t genre, TOptionsVerificationEnsemble options) override;
  TResultat* Verifier(TOptionsVerification* options) override;
  // Publishes EventVerification with the result.
  virtual void SignalerResultat(TOptionsVerification* options, TResultat* resultat);

  uint8_t Genre = 0;

 protected:
  TObject* Traiter() override;
  bool DonnerInterface(const TGUID& iid, IInterface*& sortie) override;

 private:
  TCustomVerifiable* etat_;
};

class TSingletonVerifiables : public TSingletonServiceInterfaces {
 public:
  // Created on first use: registered inactive (kind 0, priority 0).
  static IPtr<IServiceBelcroft> DonnerService(bool creer);
  static void Finaliser();
};

}  // namespace korvale
