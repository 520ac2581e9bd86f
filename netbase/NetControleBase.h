#pragma once
// The control object of a networked base (always its file 0), the work session of a base and
// the connection state of the current base.
//
// TNetControleBase counts the modifications open on its base (the nesting of the modification
// bracket): the first CommencerModification publishes EvtControleBase::DebutModification, the
// last TerminerModification (or a forced one, from any depth) publishes FinModification, resets
// the notification level to 0 and brings the count to 0. An unbalanced end is ignored.
// The level given to CommencerModification raises the process-wide notification level, never
// lowers it.
//
// TNetSessionDeTravail tells whether its base holds unsaved modifications: Ouvrir (base
// modified) opens it when its class allows (PeutOuvrir: False here, True for the domain's
// sessions), Fermer (base saved) closes it; each change publishes EvtControleBase::Session.
//
// Main thread only; plain fields.
#include <cstdint>
#include <functional>
#include <utility>

#include "netbase/ControleBase.h"
#include "netbase/NetFichier.h"

namespace korvale {

struct EvtControleBase {
  static inline TypeEventId DebutModification = 0;
  static inline TypeEventId FinModification = 0;
  static inline TypeEventId Session = 0;
};
void InitialiserEvenementsControleBase();

class TNetControleBase : public TNetFichierParametres, public virtual IControleBase {
  KORVALE_CLASSE(TNetControleBase, TNetFichierParametres)
  TNetControleBase(TNetBase* base, TClasseFormatter classe, const std::string& extension = ".SMP");
  // The control class of a plain networked base (TClasseControle).
  static TNetFichier* Creer(TNetBase* base, TClasseFormatter classe);

  int32_t DonnerNombreModifications() override { return nombreModifications_; }
  bool EstEnModification() override { return nombreModifications_ > 0; }
  bool DonnerIndicateur() override { return indicateur_; }
  void DefinirIndicateur(bool valeur) override { indicateur_ = valeur; }
  bool EstEnService() override { return enService_; }
  void DefinirEnService(bool valeur) override { enService_ = valeur; }
  void CommencerModification(uint8_t genre, bool indicateur, uint8_t niveau) override;
  void TerminerModification(bool forcer) override;
  // Whether a record was changed since the last call (the end of the previous request): answers
  // the mark and clears it. A modification that was opened and refused leaves no mark.
  bool PrendreMarqueModification() { return std::exchange(marqueModification_, false); }
  void MarquerModification() { marqueModification_ = true; }

 protected:
  bool DonnerInterface(const TGUID& iid, IInterface*& sortie) override;

 private:
  int32_t nombreModifications_ = 0;
  bool marqueModification_ = false;
  bool enService_ = true;
  bool indicateur_ = true;
};

class ISessionDeTravail : public virtual IInterface {
 public:
  static constexpr TGUID IID = GuidDe("{0B6E9D37-2F41-4C6A-9E25-7A13C8D4F601}");
  virtual void DefinirValeur(int32_t valeur) = 0;
  virtual void Fermer() = 0;
  virtual void Ouvrir() = 0;
  virtual bool EstOuverte() = 0;

 protected:
  ~ISessionDeTravail() = default;
};

class TNetSessionDeTravail : public TObjetAbonnant, public virtual ISessionDeTravail {
  KORVALE_CLASSE(TNetSessionDeTravail, TObjetAbonnant)
  explicit TNetSessionDeTravail(TNetBase* base) : TObjetAbonnant(false, nullptr, false), base_(base) {}
  // The session class of a plain base (never opens).
  static TNetSessionDeTravail* Creer(TNetBase* base) { return new TNetSessionDeTravail(base); }

  void DefinirValeur(int32_t valeur) override { valeur_ = valeur; }
  int32_t DonnerValeur() const noexcept { return valeur_; }
  void Fermer() override;
  void Ouvrir() override;
  bool EstOuverte() override { return ouverte_; }
  TNetBase* DonnerBase() const noexcept { return base_; }

 protected:
  virtual bool PeutOuvrir() const { return false; }
  bool DonnerInterface(const TGUID& iid, IInterface*& sortie) override;

 private:
  TNetBase* base_;
  int32_t valeur_ = 0;
  bool ouverte_ = false;
};
using TClasseSession = TNetSessionDeTravail* (*)(TNetBase* base);

// The connection state of the current base (0 at start; 1 once the domain base has read its
// data for the connected user).
int32_t DefinirEtatConnexion(int32_t valeur);
int32_t DonnerEtatConnexion();
// Gives the current base's control object (none without a current base) to `procedure` when one
// is given, then the connection state becomes 0.
void DeconnecterBaseCourante(const std::function<void(IControleBase* controle)>& procedure = {});

}  // namespace korvale
