#pragma once
// Class meta-information, value-type meta-information and instanciators.
//
// The registry (TSingletonMetaInfo, over one TListeMetaInfo) keeps one meta-information per
// class that has been asked about, found by the class name in upper case, and one per value
// type registered by GUID and name. A meta-information is extensible: instanciators and other
// descriptions are attached to it as extensions for their GUID and obtained by querying it.
//
// Rules:
//  1. A class has exactly one meta-information, created on first request together with its
//     ancestors'. Two classes of the same name get one each, and the name then finds none.
//  2. A class is known by name only once its meta-information was asked for in this process:
//     units ask for their serialisable classes at start-up (see InitialiserFondation).
//  3. No operation raises; absent or ambiguous names answer none. Callers report that with
//     MessageMetaInfoIncomplete(name).
//  4. The registry itself does not lock: callers that may run concurrently hold
//     Verrouiller()/Deverrouiller() (or TVerrouMetaInfo) around each lookup-and-use.
#include <string>
#include <string_view>
#include <vector>

#include "foundation/objects/ClasseFinalisable.h"
#include "foundation/objects/ObjetInterfacableExtensible.h"

namespace korvale {

class IMetaInfo : public virtual IInterfaceExtensible {
 public:
  static constexpr TGUID IID = GuidDe("{BD0B6898-ECD0-4D46-A6B3-E849B318AFCF}");
  virtual std::string DonnerNom() = 0;

 protected:
  ~IMetaInfo() = default;
};

class IMetaInfoClasse : public virtual IMetaInfo {
 public:
  static constexpr TGUID IID = GuidDe("{1032C9E9-1AF3-4EB9-BB34-476839E930CA}");
  virtual TClasse DonnerClasse() = 0;
  virtual IPtr<IMetaInfo> DonnerParent() = 0;

 protected:
  ~IMetaInfoClasse() = default;
};

class IAvecMetaInfo : public virtual IInterface {
 public:
  static constexpr TGUID IID = GuidDe("{754F21B9-99BF-4CA4-99E3-26A933E11CAA}");
  virtual IPtr<IMetaInfo> DonnerMetaInfo() = 0;

 protected:
  ~IAvecMetaInfo() = default;
};

class IInstanciateur : public virtual IInterface {
 public:
  static constexpr TGUID IID = GuidDe("{5449CB8D-ED4A-4D07-BB78-D8E2E1175E9C}");
  // A new, empty object; the caller owns it (or its references, when destroy-at-zero).
  virtual TObject* Instancier() = 0;
  virtual IPtr<IInterface> DonnerInstance() = 0;

 protected:
  ~IInstanciateur() = default;
};

class TMetaInfo : public TObjetInterfacableExtensible, public virtual IMetaInfo, public virtual IAvecMetaInfo {
  KORVALE_CLASSE(TMetaInfo, TObjetInterfacableExtensible)

  TMetaInfo(const TGUID& guid, std::string nom);
  std::string DonnerNom() override { return nom_; }
  const TGUID& Guid() const noexcept { return guid_; }
  IPtr<IMetaInfo> DonnerMetaInfo() override;

 protected:
  bool DonnerInterface(const TGUID& iid, IInterface*& sortie) override;

 private:
  TGUID guid_;
  std::string nom_;
};

class TMetaInfoClasse : public TMetaInfo, public virtual IMetaInfoClasse {
  KORVALE_CLASSE(TMetaInfoClasse, TMetaInfo)

  TMetaInfoClasse(std::string nom, TClasse classe, IPtr<IMetaInfo> parent);
  TClasse DonnerClasse() override { return classe_; }
  IPtr<IMetaInfo> DonnerParent() override { return parent_; }

 protected:
  bool DonnerInterface(const TGUID& iid, IInterface*& sortie) override;

 private:
  TClasse classe_;
  IPtr<IMetaInfo> parent_;
};

class TListeMetaInfo : public TObject {
  KORVALE_CLASSE(TListeMetaInfo, TObject)

  TListeMetaInfo();
  ~TListeMetaInfo() override;

  IPtr<IMetaInfo> DonnerMetaInfoClasse(TClasse classe);
  IPtr<IMetaInfo> DonnerMetaInfoParNom(std::string_view nom);
  IPtr<IMetaInfo> InscrireMetaInfoType(const TGUID& guid, const std::string& nom,
                                       const std::vector<std::string>& alias);

 private:
  class TParNom;
  class TParGuid;
  TParNom* parNom_;
  TParGuid* parGuid_;
};

class TCustomInstanciateur : public TObjetInterfacable, public virtual IInstanciateur {
  KORVALE_CLASSE(TCustomInstanciateur, TObjetInterfacable)

  // Created with destroy-at-zero, no container.
  explicit TCustomInstanciateur(TClasse classe) : TObjetInterfacable(nullptr, true), classe_(classe) {}
  IPtr<IInterface> DonnerInstance() override;
  TClasse Classe() const noexcept { return classe_; }

 protected:
  bool DonnerInterface(const TGUID& iid, IInterface*& sortie) override;

 private:
  TClasse classe_;
};

class TSingletonMetaInfo : public TClasseFinalisable {
 public:
  // Creates the list on first call and registers the class for finalisation.
  static TListeMetaInfo& DonnerListe();
  static IPtr<IMetaInfo> DonnerMetaInfoClasse(TClasse classe);
  template <class C>
  static IPtr<IMetaInfo> DonnerMetaInfoClasse() {
    return DonnerMetaInfoClasse(C::ClasseStatique());
  }
  static IPtr<IMetaInfo> DonnerMetaInfoParNom(std::string_view nom);
  // A second registration of a GUID answers the first meta-information and adds no name.
  static IPtr<IMetaInfo> InscrireMetaInfoType(const TGUID& guid, const std::string& nom,
                                              const std::vector<std::string>& alias = {});
  static void Verrouiller();
  static void Deverrouiller();
  static void Finaliser();
  // True while Finaliser frees the whole registry: links between meta-information entries
  // need not be cleared then, and the entries they name may already be gone.
  static bool EnFinalisation();
  // Counts the registries freed so far: an entry kept alive past Finaliser can tell that the
  // entries it was linked to belong to a registry that is gone.
  static uint32_t Generation();
};

// Holds the registry lock for a scope.
class TVerrouMetaInfo {
 public:
  TVerrouMetaInfo() { TSingletonMetaInfo::Verrouiller(); }
  ~TVerrouMetaInfo() { TSingletonMetaInfo::Deverrouiller(); }
  TVerrouMetaInfo(const TVerrouMetaInfo&) = delete;
  TVerrouMetaInfo& operator=(const TVerrouMetaInfo&) = delete;
};

// Default text of MetaInfo_RS_MetaInfoIncomplete_S (Windows-1252).
inline constexpr const char* MetaInfo_RS_MetaInfoIncomplete_S =
    "Les m\xE9ta-informations de nom \"%s\" sont incompl\xE8tes ou manquantes.";
// The message with the name in place of %s.
std::string MessageMetaInfoIncomplete(std::string_view nom);
// ASCII upper case, as class names are keyed.
std::string MajusculesAscii(std::string_view texte);

}  // namespace korvale
