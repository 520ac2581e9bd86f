#pragma once
// TSerializable: an object whose data is a fixed list of named, typed values (results, network
// orders and their answers, some errors).
//
// A subclass declares its values as named properties with KORVALE_PROPRIETES (see
// foundation/values/ProprietesPubliees.h); the position number of a property is its index in
// the object's parameter list, ancestors' properties first. Its property accessors call the
// typed accessors below with that index.
//
// Rules:
//  1. The class's description (a TInstanciateurParametres attached to its meta-information) is
//     built once, under the meta-information lock, by DonnerMetaInfo(class); each instance asks
//     it for a fresh parameter list the first time the list is needed (not in the constructor:
//     the class is only known once construction is over). A property whose type has no
//     parameter class raises Exception with MessageMetaInfoIncomplete(upper-case type name),
//     and keeps raising: the description is attached only once whole.
//  2. A typed accessor given the index of a parameter of another class (or no parameter) raises
//     the run time's invalid-cast error (EInvalidCast).
//  3. Ecrire/Lire: the temporary flag, then each parameter in index order, through the
//     serialisation mode (which decides what each parameter transfers). Nothing names the
//     parameters in the stream: both ends must use the same class definition.
//  4. Object values are plain references: the list never frees them.
// An instance belongs to one thread at a time.
#include <cstdint>
#include <string>

#include "foundation/values/ProprietesPubliees.h"

namespace korvale {

class IInstanciateurParametres : public virtual IInterface {
 public:
  static constexpr TGUID IID = GuidDe("{AD956616-1388-44EB-856F-2999D8559100}");
  // A new owning array of parameters, one per property, named, in index order.
  virtual TArrayOfObject* CreerParametres() = 0;
  virtual void AjouterParametre(const std::string& nom, IInstanciateurParametre* instanciateur) = 0;
  virtual void Compacter() = 0;

 protected:
  ~IInstanciateurParametres() = default;
};

class TInstanciateurParametres : public TObjetInterfacable, public virtual IInstanciateurParametres {
  KORVALE_CLASSE(TInstanciateurParametres, TObjetInterfacable)
  TInstanciateurParametres();
  ~TInstanciateurParametres() override;
  TArrayOfObject* CreerParametres() override;
  void AjouterParametre(const std::string& nom, IInstanciateurParametre* instanciateur) override;
  void Compacter() override;
  int32_t Nombre() const { return noms_->DonnerNombreElements(); }

 protected:
  bool DonnerInterface(const TGUID& iid, IInterface*& sortie) override;

 private:
  TArrayOfString* noms_;
  TArrayOfInterface* instanciateurs_;
};

class TSerializable : public TObjetSerialisable, public virtual ITracable {
  KORVALE_CLASSE(TSerializable, TObjetSerialisable)

  TSerializable(bool temporaire, IInterface* conteneur, bool detruireAZero)
      : TObjetSerialisable(temporaire, conteneur, detruireAZero) {}
  ~TSerializable() override;

  // ---- Typed accessors (EInvalidCast for a parameter of another class) ----
  uint32_t LireParametreCardinal(int32_t index);
  void EcrireParametreCardinal(int32_t index, uint32_t valeur);
  int32_t LireParametreInteger(int32_t index);
  void EcrireParametreInteger(int32_t index, int32_t valeur);
  bool LireParametreBooleen(int32_t index);
  void EcrireParametreBooleen(int32_t index, bool valeur);
  double LireParametreReal(int32_t index);
  void EcrireParametreReal(int32_t index, double valeur);
  TypeDureeStockee LireParametreDuree(int32_t index);
  void EcrireParametreDuree(int32_t index, const TypeDureeStockee& valeur);
  std::string LireParametreString(int32_t index);
  void EcrireParametreString(int32_t index, const std::string& valeur);
  TDateTime LireParametreDateTime(int32_t index);
  void EcrireParametreDateTime(int32_t index, TDateTime valeur);
  TObject* LireParametreObjet(int32_t index);
  void EcrireParametreObjet(int32_t index, TObject* valeur);
  // The parameter at `index` (none out of range), for the other types.
  TCustomParametre* DonnerParametre(int32_t index);
  int32_t NombreParametres();

  void Ecrire(IFormatter& formatter, TModeSerialisation mode) override;
  void Lire(IFormatter& formatter, TModeSerialisation mode) override;

  // ---- Tracing (empty while the switch is off) ----
  bool EstTracable() override { return tracable_; }
  void DefinirTracable(bool tracable) override { tracable_ = tracable; }
  std::string DonnerTexteTrace(TCustomTraceur*) override { return {}; }
  // Each parameter's trace, in index order.
  std::string TracerContenu(uint8_t options, TCustomTraceur* traceur) override;
  std::string Tracer(uint8_t options, TCustomTraceur* traceur) override;
  std::string DonnerTexte() override { return Tracer(0, nullptr); }

  // The class's meta-information with its parameter description (built on the first call).
  static IPtr<IMetaInfo> DonnerMetaInfo(TClasse classe);
  IPtr<IMetaInfo> DonnerMetaInfo() override { return DonnerMetaInfo(ClassType()); }
  // The basic parameter classes, registered with their types.
  static void DeclarerTypesParametres();
  // Fills the description from the class's properties (raises for a type without parameter class).
  static void DeclarerProprietes(TClasse classe, IInstanciateurParametres* description);

  static void ListerProprietes(TTableProprietes&) {}
  static void DeclarerInstanciateurs(TClasse classe, IMetaInfo* metaInfo) {
    TObjetSerialisable::DeclarerInstanciateurs(classe, metaInfo);
    InscrireProprietes(classe, &TSerializable::ListerProprietes);
  }

 protected:
  bool DonnerInterface(const TGUID& iid, IInterface*& sortie) override;
  // The parameter list, made on first use.
  TArrayOfObject& Parametres();

 private:
  template <class P>
  P* ParametreType(int32_t index);

  TArrayOfObject* parametres_ = nullptr;
  bool tracable_ = true;
};

}  // namespace korvale
