#pragma once
// Collectable objects: objects that release resources on request, asked to collect on every idle
// turn by the collectables service (kind 0, priority 2, after the garbage collector).
//
// Options are a one-byte set of TOptionCollectable (bit n for value n). A collectable collects
// only while its collection is active and only for the options it shares with the request; its
// items (collectables too) are asked in order and their errors accumulated. A collectable that
// becomes temporary has its collection switched off by the garbage collector.
//
// Errors are result objects (owned as the results unit says). Until that unit installs its
// accumulation with CumulErreurs(), the accumulator simply keeps the first error.
// One thread at a time (the service keeps one list per thread).
#include <cstdint>
#include <functional>
#include <string>

#include "foundation/objects/Crochets.h"
#include "foundation/objects/ServicesApplication.h"
#include "foundation/text/Traceur.h"

namespace korvale {

enum TOptionCollectable : uint8_t { OC_Globale = 0, OC_AvecDestruction = 1, OC_AvecTrace = 2, OC_AvecMessage = 3 };
using TOptionsCollectable = uint8_t;  // bit n for option n
constexpr TOptionsCollectable OptionCollectable(TOptionCollectable o) { return static_cast<TOptionsCollectable>(1u << o); }

// Error accumulation (result, var accumulator, message of a new accumulator); the results unit
// installs it. None: the accumulator keeps the first error.
TCrochetUnique<void(TObject* resultat, TObject*& accumulateur, const std::string& message)>& CumulErreurs();
void CumulerErreurCollecte(TObject* resultat, TObject*& accumulateur, const std::string& message);

class ICollectable : public virtual IInterface {
 public:
  static constexpr TGUID IID = GuidDe("{1EE055C0-D5B4-48C8-897A-B737F2B99A5B}");
  virtual TOptionsCollectable DonnerOptions() = 0;
  virtual void DefinirOptions(TOptionsCollectable options) = 0;
  virtual bool EstCollecteActive() = 0;
  virtual void DefinirCollecteActive(bool active) = 0;
  virtual void AjouterOptions(TOptionsCollectable options) = 0;
  virtual void RetirerOptions(TOptionsCollectable options) = 0;
  virtual void Collecter(TOptionsCollectable options, TObject*& erreur) = 0;

 protected:
  ~ICollectable() = default;
};

class TChaineCollectable : public TClasseNonInstanciable {
 public:
  // "OC_Globale" ... "OC_AvecMessage", "Inconnu" for other values.
  static std::string DonnerNomOption(uint8_t option);
  // "[OC_Globale,OC_AvecTrace..OC_AvecMessage]": runs of consecutive members as first..last.
  static std::string TexteOptions(TOptionsCollectable options);
};

class TCustomCollectable : public TListeObjetsInterfacable, public virtual ICollectable {
  KORVALE_CLASSE(TCustomCollectable, TListeObjetsInterfacable)

  // Options OC_Globale, OC_AvecTrace, OC_AvecMessage (13); collection active.
  explicit TCustomCollectable(bool possedeObjets = false, IInterface* conteneur = nullptr);
  ~TCustomCollectable() override;

  TOptionsCollectable DonnerOptions() override { return options_; }
  void DefinirOptions(TOptionsCollectable options) override { options_ = options; }
  bool EstCollecteActive() override { return active_; }
  // Raises SurChangementCollecte when the state changes.
  void DefinirCollecteActive(bool active) override;
  // Own options, then every item's.
  void AjouterOptions(TOptionsCollectable options) override;
  void RetirerOptions(TOptionsCollectable options) override;
  // Nothing when inactive or when the options share nothing; else every item's Collecter.
  void Collecter(TOptionsCollectable options, TObject*& erreur) override;

  // Tracing, only while the tracing delegate's switch is on.
  virtual std::string DonnerTexteTrace(TCustomTraceur* traceur);
  virtual std::string TracerContenu(uint8_t options, TCustomTraceur* traceur);
  virtual std::string Tracer(uint8_t options, TCustomTraceur* traceur);
  virtual std::string DonnerTexte() { return Tracer(0, DonnerTraceurParDefaut()); }

  std::function<void(TCustomCollectable*)> SurChangementCollecte;
  std::function<void(TCustomCollectable*, TObject*)> SurErreurCollecte;

 protected:
  // ICollectable, and ITracable through a delegate created on first query.
  bool DonnerInterface(const TGUID& iid, IInterface*& sortie) override;

 private:
  class TDelegueTrace;
  TDelegueTrace* Delegue();
  TDelegueTrace* delegue_ = nullptr;
  bool active_ = true;
  TOptionsCollectable options_;
};

class TServiceCollectables : public TServiceInterfaces, public virtual ICollectable {
  KORVALE_CLASSE(TServiceCollectables, TServiceInterfaces)

  // Options: OC_Globale alone.
  TServiceCollectables(std::string nom, TStockageDonnees* stockage);
  ~TServiceCollectables() override;

  // Only interfaces answering ICollectable are registered.
  bool Ajouter(IInterface* i) override;
  bool Retirer(IInterface* i) override;

  TOptionsCollectable DonnerOptions() override { return etat_->DonnerOptions(); }
  void DefinirOptions(TOptionsCollectable options) override { etat_->DefinirOptions(options); }
  bool EstCollecteActive() override { return EstActif(); }
  void DefinirCollecteActive(bool active) override { DefinirActif(active); }
  // Passed on to every registered collectable of the calling thread.
  void AjouterOptions(TOptionsCollectable options) override;
  void RetirerOptions(TOptionsCollectable options) override;
  void Collecter(TOptionsCollectable options, TObject*& erreur) override;

 protected:
  // Collecter with its own options; answers the error (none when all went well).
  TObject* Traiter() override;
  bool DonnerInterface(const TGUID& iid, IInterface*& sortie) override;

 private:
  TCustomCollectable* etat_;
};

class TSingletonCollectables : public TSingletonServiceInterfaces {
 public:
  static IPtr<IServiceBelcroft> DonnerService(bool creer);
  static void Finaliser();
};

}  // namespace korvale
