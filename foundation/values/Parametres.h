#pragma once
// Typed parameters: a named, serialisable box around one value of one type.
//
// Every parameter class derives from TCustomParametre; each value type has one class made from
// the template _PARAM_Classe<M> over its methods class M (MethodesTypes.h), published as
// TParametre + type (TParametreCardinal, TParametreString ...). The value is handled only
// through M: strings and interfaces are held as counted copies, an object value is a plain
// reference the parameter never frees.
//
// Stream form (after the serialisable-object header): Nom (String), reserve (Integer), value.
// The reserve means nothing here; it is carried through streams and a new parameter holds 0.
//
// Meta-information: the first time a parameter class's meta-information is asked for
// (TObjetSerialisable::DonnerMetaInfo), its instanciators are attached (IInstanciateur creates
// an unnamed, non-temporary parameter; IInstanciateurParametre a named one) and the class and
// its value type are linked both ways (IAvecMetaInfoTypeDonnee on the class,
// IAvecClasseParametre on the type), so a type name finds the class that boxes it
// (DonnerInstanciateurParametreDeType). The links hold no counted reference; whichever side
// goes first clears the other's.
//
// Errors: Assigner from a parameter of another class raises EInvalidCast (the name is already
// copied). Ownership: a parameter list owns its parameters; temporary parameters go with the
// next collection. One thread at a time.
#include <cstdint>
#include <string>

#include "foundation/objects/ObjetSerialisable.h"
#include "foundation/system/DomaineHebdomadaire.h"
#include "foundation/text/Traceur.h"
#include "foundation/values/MethodesTypes.h"

namespace korvale {

class TCustomParametre;

// A one-way link between two meta-informations, attached as an extension of the first.
class IAvecMetaInfoLiee : public virtual IInterface {
 public:
  // Borrowed; none once the linked meta-information is gone.
  virtual IMetaInfo* DonnerMetaInfoLiee() = 0;
  virtual void AffecterMetaInfoLiee(IMetaInfo* metaInfo) = 0;

 protected:
  ~IAvecMetaInfoLiee() = default;
};

// On a parameter class's meta-information: the boxed value type's.
class IAvecMetaInfoTypeDonnee : public virtual IAvecMetaInfoLiee {
 public:
  static constexpr TGUID IID = GuidDe("{562E19EB-E9DE-4043-8C4C-C79148289B61}");
  IMetaInfo* DonnerMetaInfoTypeDonnee() { return DonnerMetaInfoLiee(); }
  void AffecterMetaInfoTypeDonnee(IMetaInfo* metaInfo) { AffecterMetaInfoLiee(metaInfo); }

 protected:
  ~IAvecMetaInfoTypeDonnee() = default;
};

// On a value type's meta-information: the class meta-information of its parameter class.
class IAvecClasseParametre : public virtual IAvecMetaInfoLiee {
 public:
  static constexpr TGUID IID = GuidDe("{C4474EA3-44F0-4A50-B99A-5DFF3744F4F9}");
  IMetaInfo* DonnerClasseParametre() { return DonnerMetaInfoLiee(); }
  void AffecterClasseParametre(IMetaInfo* metaInfo) { AffecterMetaInfoLiee(metaInfo); }

 protected:
  ~IAvecClasseParametre() = default;
};

class IInstanciateurParametre : public virtual IInterface {
 public:
  static constexpr TGUID IID = GuidDe("{B69D7FFA-9184-4D80-A2AE-8C2B59264A76}");
  // A new parameter named `nom`; owned by the caller unless temporary.
  virtual TCustomParametre* InstancierParametre(const std::string& nom, bool temporaire) = 0;

 protected:
  ~IInstanciateurParametre() = default;
};

// The link extension: created with destroy-at-zero, it lives as long as the meta-information
// it is attached to, and clears the opposite link (its GUID `oppose`) when it goes. A one-way
// link (its type already links back to another class) counts its reference instead.
template <class I>
class TLienMetaInfo : public TObjetInterfacable, public virtual I {
 public:
  using IInterfaceLien = I;
  TLienMetaInfo(IMetaInfo* lie, const TGUID& oppose) : TObjetInterfacable(nullptr, true), lie_(lie), oppose_(oppose),
        generation_(TSingletonMetaInfo::Generation()) {}
  ~TLienMetaInfo() override {
    IMetaInfo* lie = lie_;
    lie_ = nullptr;
    // A counted one-way link has no opposite to clear (the type links back to another class);
    // while the registry is freed, or once it is gone, the linked entry may no longer exist.
    if (!lie || garde_ || TSingletonMetaInfo::EnFinalisation() || generation_ != TSingletonMetaInfo::Generation())
      return;
    // The opposite link points at our owner (the meta-information we extend): clear it, so
    // it never points at a meta-information that is gone.
    IInterface* reponse = nullptr;
    if (lie->QueryInterface(oppose_, &reponse) != S_OK || !reponse) return;
    if (auto* oppose = dynamic_cast<IAvecMetaInfoLiee*>(reponse)) {
      IMetaInfo* vise = oppose->DonnerMetaInfoLiee();
      if (vise && static_cast<IInterface*>(vise) == Conteneur()) oppose->AffecterMetaInfoLiee(nullptr);
    }
    reponse->_Release();
  }
  IMetaInfo* DonnerMetaInfoLiee() override { return lie_; }
  void AffecterMetaInfoLiee(IMetaInfo* metaInfo) override {
    lie_ = metaInfo;
    garde_ = nullptr;
  }
  // Counts a reference on the linked meta-information (a link that no opposite link clears).
  void GarderMetaInfoLiee() { garde_ = IPtr<IMetaInfo>(lie_); }

 protected:
  bool DonnerInterface(const TGUID& iid, IInterface*& sortie) override {
    return OffrirInterface<I>(this, iid, sortie) || TObjetInterfacable::DonnerInterface(iid, sortie);
  }

 private:
  IMetaInfo* lie_;
  TGUID oppose_;
  uint32_t generation_;
  IPtr<IMetaInfo> garde_;
};

class TAvecMetaInfoTypeDonnee : public TLienMetaInfo<IAvecMetaInfoTypeDonnee> {
  KORVALE_CLASSE(TAvecMetaInfoTypeDonnee, TObjetInterfacable)
  explicit TAvecMetaInfoTypeDonnee(IMetaInfo* type) : TLienMetaInfo(type, IAvecClasseParametre::IID) {}
};

class TAvecClasseParametre : public TLienMetaInfo<IAvecClasseParametre> {
  KORVALE_CLASSE(TAvecClasseParametre, TObjetInterfacable)
  explicit TAvecClasseParametre(IMetaInfo* classe) : TLienMetaInfo(classe, IAvecMetaInfoTypeDonnee::IID) {}
};

// Links a container class's meta-information and its value type's both ways, once: `LienClasse`
// is attached to the class (holding the type), `LienType` to the type (holding the class).
// Nothing happens when the class already carries its link or either side is missing.
template <class LienClasse, class LienType>
void LierMetaInfos(IMetaInfo* classe, IMetaInfo* type) {
  if (!classe || !type) return;
  using IClasse = typename LienClasse::IInterfaceLien;
  using IType = typename LienType::IInterfaceLien;
  if (Supports(classe, IClasse::IID)) return;  // already linked
  // A type already linked to another class (TArrayOfNumero after TArrayOfCardinal) links back to
  // that one only: this class's link then holds the type counted, since nothing would clear it.
  const bool typeDejaLie = Supports(type, IType::IID);
  auto* lien = Creer<LienClasse>(type);
  if (typeDejaLie) lien->GarderMetaInfoLiee();
  IPtr<IInterface> versType(static_cast<IClasse*>(lien));
  if (!classe->AjouterExtension(IClasse::IID, versType.get()) || typeDejaLie) return;
  IPtr<IInterface> versClasse(static_cast<IType*>(Creer<LienType>(classe)));
  type->AjouterExtension(IType::IID, versClasse.get());
}

class TInstanciateurParametre : public TCustomInstanciateur, public virtual IInstanciateurParametre {
  KORVALE_CLASSE(TInstanciateurParametre, TCustomInstanciateur)
  explicit TInstanciateurParametre(TClasse classe) : TCustomInstanciateur(classe) {}
  // An unnamed, non-temporary parameter.
  TObject* Instancier() override;
  TCustomParametre* InstancierParametre(const std::string& nom, bool temporaire) override;

 protected:
  bool DonnerInterface(const TGUID& iid, IInterface*& sortie) override;
};

class TCustomParametre : public TObjetSerialisable, public virtual ITracable {
  KORVALE_CLASSE(TCustomParametre, TObjetSerialisable)

  // Empty name, reserve 0.
  TCustomParametre(bool temporaire, IInterface* conteneur, bool detruireAZero)
      : TObjetSerialisable(temporaire, conteneur, detruireAZero) {}
  // No container, no destruction at zero.
  TCustomParametre(std::string nom, bool temporaire) : TObjetSerialisable(temporaire, nullptr, false), Nom(std::move(nom)) {}

  std::string Nom;
  int32_t Reserve = 0;

  // Copies Nom (never the reserve); the typed classes then copy the value and raise
  // EInvalidCast when the source is not of their own class family.
  virtual void Assigner(TCustomParametre* source);

  // Tracing: empty texts while the switch is off (on at creation).
  bool EstTracable() override { return tracable_; }
  void DefinirTracable(bool tracable) override { tracable_ = tracable; }
  std::string DonnerTexteTrace(TCustomTraceur*) override { return {}; }
  std::string TracerContenu(uint8_t, TCustomTraceur*) override { return {}; }
  // The element "classe" named after the class, one level deeper the value.
  std::string Tracer(uint8_t options, TCustomTraceur* traceur) override;
  std::string DonnerTexte() override { return Tracer(0, nullptr); }

  void Ecrire(IFormatter& formatter, TModeSerialisation mode) override;
  void Lire(IFormatter& formatter, TModeSerialisation mode) override;

  // The boxed type's meta-information.
  virtual IPtr<IMetaInfo> DonnerMetaInfoTypeValeur() = 0;
  // Attaches TInstanciateurParametre under IInstanciateur and IInstanciateurParametre.
  static void DeclarerInstanciateurs(TClasse classe, IMetaInfo* metaInfo);

 protected:
  bool DonnerInterface(const TGUID& iid, IInterface*& sortie) override;

 private:
  bool tracable_ = true;
};

template <class M>
class _PARAM_Classe : public TCustomParametre {
 public:
  using Type = typename M::Type;
  using Methodes = M;

  _PARAM_Classe(bool temporaire, IInterface* conteneur, bool detruireAZero)
      : TCustomParametre(temporaire, conteneur, detruireAZero) {}
  _PARAM_Classe(std::string nom, bool temporaire) : TCustomParametre(std::move(nom), temporaire) {}
  // The value is released as Liberer (value, False) does: an object value is never freed.
  ~_PARAM_Classe() override { M::Liberer(valeur_, false); }

  virtual Type DonnerValeur() { return valeur_; }
  virtual void AffecterValeur(const Type& valeur) { valeur_ = valeur; }

  void Assigner(TCustomParametre* source) override;
  void Ecrire(IFormatter& formatter, TModeSerialisation mode) override;
  void Lire(IFormatter& formatter, TModeSerialisation mode) override;
  // The value's "Donnee" element (empty while the switch is off).
  std::string DonnerTexteTrace(TCustomTraceur* traceur) override;

  IPtr<IMetaInfo> DonnerMetaInfoTypeValeur() override { return M::DonnerMetaInfoType(); }
  static IPtr<IMetaInfo> DonnerMetaInfoType() { return M::DonnerMetaInfoType(); }
  // The instanciators, then the two links with the value type.
  static void DeclarerInstanciateurs(TClasse classe, IMetaInfo* metaInfo);

 private:
  Type valeur_ = M::ValeurInitiale();
};

#define KORVALE_PARAMETRE(Classe, Methodes)                  \
  class Classe : public _PARAM_Classe<Methodes> {            \
    KORVALE_CLASSE(Classe, _PARAM_Classe<Methodes>)          \
    using _PARAM_Classe<Methodes>::_PARAM_Classe;            \
  }

KORVALE_PARAMETRE(TParametreBooleen, TMethodesBooleen);
KORVALE_PARAMETRE(TParametreCardinal, TMethodesCardinal);
KORVALE_PARAMETRE(TParametreInt64, TMethodesInt64);
KORVALE_PARAMETRE(TParametreReal, TMethodesReal);
KORVALE_PARAMETRE(TParametreSingle, TMethodesSingle);
KORVALE_PARAMETRE(TParametreDateTime, TMethodesDateTime);
KORVALE_PARAMETRE(TParametreString, TMethodesString);
KORVALE_PARAMETRE(TParametreWideString, TMethodesWideString);
KORVALE_PARAMETRE(TParametreObject, TMethodesObject);
KORVALE_PARAMETRE(TParametreInterface, TMethodesInterface);
KORVALE_PARAMETRE(TParametreClass, TMethodesClass);
KORVALE_PARAMETRE(TParametreDuree, TMethodesDuree);
KORVALE_PARAMETRE(TParametreDomaine, TMethodesDomaine);
KORVALE_PARAMETRE(TParametreColor, TMethodesColor);

class TParametreInteger : public _PARAM_Classe<TMethodesInteger> {
  KORVALE_CLASSE(TParametreInteger, _PARAM_Classe<TMethodesInteger>)
  using _PARAM_Classe<TMethodesInteger>::_PARAM_Classe;
  // Temporary, unnamed, holding `valeur`.
  explicit TParametreInteger(int32_t valeur) : _PARAM_Classe("", true) { AffecterValeur(valeur); }
};

extern template class _PARAM_Classe<TMethodesBooleen>;
extern template class _PARAM_Classe<TMethodesCardinal>;
extern template class _PARAM_Classe<TMethodesInteger>;
extern template class _PARAM_Classe<TMethodesInt64>;
extern template class _PARAM_Classe<TMethodesReal>;
extern template class _PARAM_Classe<TMethodesSingle>;
extern template class _PARAM_Classe<TMethodesDateTime>;
extern template class _PARAM_Classe<TMethodesString>;
extern template class _PARAM_Classe<TMethodesWideString>;
extern template class _PARAM_Classe<TMethodesObject>;
extern template class _PARAM_Classe<TMethodesInterface>;
extern template class _PARAM_Classe<TMethodesClass>;
extern template class _PARAM_Classe<TMethodesDuree>;
extern template class _PARAM_Classe<TMethodesDomaine>;
extern template class _PARAM_Classe<TMethodesColor>;

// Raises the run time's invalid-cast error (EInvalidCast, "Transtypage incorrect"): an object
// is not of the class a conversion expects.
[[noreturn]] void LeverTranstypageIncorrect();

// The parameter classes of the basic types, made known by name with their type links
// (start-up of the unit, called by InitialiserFondation).
void InitialiserParametres();

// The instanciator of the parameter class that boxes the type named `nomType` (its name or an
// alias, any case); none when the type is unknown or no parameter class was linked to it.
IPtr<IInstanciateurParametre> DonnerInstanciateurParametreDeType(const std::string& nomType);

}  // namespace korvale
