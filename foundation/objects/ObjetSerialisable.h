#pragma once
// Serialisable objects: objects that write their content to a formatter, read it back, and
// can be re-created from their class name through their class's meta-information.
//
// A serialisable class:
//  1. derives from TObjetSerialisable (directly or not), names itself with KORVALE_CLASSE, and
//     keeps a public constructor (temporary, container, destroy-at-zero): its factory;
//  2. overrides Ecrire / Lire, calling its parent's first;
//  3. is made known by name at start-up with TObjetSerialisable::DonnerMetaInfo(its class):
//     that attaches its instanciators to its meta-information (DeclarerInstanciateurs).
// Stream form with TFSComplet: the name in upper case, the temporary flag (Boolean), then what
// each subclass adds. An object read back is temporary exactly when its writer was.
#include "foundation/objects/FormatSerialisation.h"
#include "foundation/objects/MetaInfo.h"
#include "foundation/objects/ObjetTemporaire.h"

namespace korvale {

class ISerialisable : public virtual IInterface {
 public:
  static constexpr TGUID IID = GuidDe("{F6766612-2D48-4121-A057-46E58AF0585A}");
  virtual void Ecrire(IFormatter& formatter, TModeSerialisation mode) = 0;
  virtual void Lire(IFormatter& formatter, TModeSerialisation mode) = 0;

 protected:
  ~ISerialisable() = default;
};

class IInstanciateurObjetSerialisable : public virtual IInterface {
 public:
  static constexpr TGUID IID = GuidDe("{A664AAF8-770B-407F-A93F-BDA33DEF5137}");
  virtual TObject* Creer(bool temporaire, IInterface* conteneur, bool detruireAZero) = 0;

 protected:
  ~IInstanciateurObjetSerialisable() = default;
};

class TObjetSerialisable : public TObjetTemporaire, public virtual ISerialisable, public virtual IAvecMetaInfo {
  KORVALE_CLASSE(TObjetSerialisable, TObjetTemporaire)

  TObjetSerialisable(bool temporaire, IInterface* conteneur, bool detruireAZero)
      : TObjetTemporaire(temporaire, conteneur, detruireAZero) {}

  // The temporary flag.
  void Ecrire(IFormatter& formatter, TModeSerialisation mode) override;
  // The temporary flag, applied with DefinirTemporaire.
  void Lire(IFormatter& formatter, TModeSerialisation mode) override;

  // Attaches the class's instanciators to its meta-information (IInstanciateur and
  // IInstanciateurObjetSerialisable). Subclasses may redefine it (class-level).
  static void DeclarerInstanciateurs(TClasse classe, IMetaInfo* metaInfo);
  // The class's meta-information, its instanciators declared on first call.
  static IPtr<IMetaInfo> DonnerMetaInfo(TClasse classe);
  IPtr<IMetaInfo> DonnerMetaInfo() override { return DonnerMetaInfo(ClassType()); }

 protected:
  bool DonnerInterface(const TGUID& iid, IInterface*& sortie) override;
};

class TInstanciateurObjetSerialisable : public TCustomInstanciateur, public virtual IInstanciateurObjetSerialisable {
  KORVALE_CLASSE(TInstanciateurObjetSerialisable, TCustomInstanciateur)

  explicit TInstanciateurObjetSerialisable(TClasse classe) : TCustomInstanciateur(classe) {}
  // Creer(false, none, false).
  TObject* Instancier() override { return Creer(false, nullptr, false); }
  // The class's factory constructor; none when the class has none (abstract).
  TObject* Creer(bool temporaire, IInterface* conteneur, bool detruireAZero) override;

 protected:
  bool DonnerInterface(const TGUID& iid, IInterface*& sortie) override;
};

}  // namespace korvale
