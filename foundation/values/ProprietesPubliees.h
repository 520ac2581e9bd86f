#pragma once
// Published-property descriptors: the named properties of a class, in position order, each
// described by name, value type and kind.
//
// How a class declares its named properties: inside its body, after KORVALE_CLASSE,
//   KORVALE_PROPRIETES(TMaClasse, TParent,
//                      {"Code", "Cardinal", tkInteger, nullptr, 0, true},
//                      {"Liste", "TTableauIndices", tkClass, TTableauIndices::ClasseStatique(), 1, true})
// (name, type name, kind, object class for tkClass, position number or -1, stored). The macro
// gives the class its property table (the parent's first, then its own in declaration order; a
// property redeclared keeps its ancestor's place) and records it when the class's instanciators
// are declared (TObjetSerialisable::DonnerMetaInfo), so that a class reference finds it.
// Classes that declare nothing have their parent's table; a class never made known has none.
//
// TListeProprietesPubliees (built once, from the class given) owns its descriptors. A property
// whose position number lies beyond the current length is preceded by placeholders (empty
// name, kind tkUnknown, not stored), so the entry at position k describes the property numbered
// k whenever the class numbers its properties 0, 1, 2 ... One thread at a time; the table of
// recorded classes is read and written under the meta-information lock.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/values/Arrays.h"

namespace korvale {

// Kinds of value types, numbered from 0.
enum TTypeKind : uint8_t {
  tkUnknown, tkInteger, tkChar, tkEnumeration, tkFloat, tkString, tkSet, tkClass, tkMethod, tkWChar,
  tkLString, tkWString, tkVariant, tkArray, tkRecord, tkInterface, tkInt64, tkDynArray
};
// "tkInteger" ...; "" outside the kinds.
const char* NomTypeKind(uint8_t kind);

struct TDescriptionPropriete {
  const char* Nom;
  const char* NomDuType;
  uint8_t Type;       // TTypeKind
  TClasse Classe;     // the object class for tkClass, else none
  int32_t Position;   // -1: none
  bool Stockee;
};
using TTableProprietes = std::vector<TDescriptionPropriete>;
using TListeurProprietes = void (*)(TTableProprietes& table);

// Records the property table of `classe` (the last recording wins).
void InscrireProprietes(TClasse classe, TListeurProprietes listeur);
// The property table of `classe`, asking for its meta-information first when it was never
// recorded; empty when the class declares none.
TTableProprietes DonnerTableProprietes(TClasse classe);
// Appends `propres` after the parent's entries, a redeclared name taking its ancestor's place.
void FusionnerProprietes(TTableProprietes& table, std::initializer_list<TDescriptionPropriete> propres);

class TProprietePubliee : public TObjetInterfacable, public virtual ITracable {
  KORVALE_CLASSE(TProprietePubliee, TObjetInterfacable)

  // NomDuType is kept with a..z upper-cased.
  TProprietePubliee(TClasse classeDecrite, std::string libelle, const std::string& nomDuType, uint8_t type,
                    TClasse classe, bool stockee);
  // From a property's description: its object class for tkClass, the root object class otherwise.
  TProprietePubliee(TClasse classeDecrite, const TDescriptionPropriete& description);

  TClasse ClasseDecrite;
  std::string Libelle;
  std::string NomDuType;
  uint8_t Type;
  TClasse Classe;
  bool Stockee;

  bool EstTracable() override { return tracable_; }
  void DefinirTracable(bool tracable) override { tracable_ = tracable; }
  std::string DonnerTexteTrace(TCustomTraceur* traceur) override;
  std::string TracerContenu(uint8_t, TCustomTraceur*) override { return {}; }
  std::string Tracer(uint8_t options, TCustomTraceur* traceur) override;
  std::string DonnerTexte() override { return Tracer(0, nullptr); }

 protected:
  bool DonnerInterface(const TGUID& iid, IInterface*& sortie) override;

 private:
  bool tracable_ = true;
};

// Makes a descriptor (the descriptor class of a list); the default makes TProprietePubliee.
using TFabriqueDescripteur = TProprietePubliee* (*)(TClasse classeDecrite, const TDescriptionPropriete& description);

class TListeProprietesPubliees : public TArrayOfObject {
  KORVALE_CLASSE(TListeProprietesPubliees, TArrayOfObject)
  // The descriptors of `classe`'s properties (empty for none); owns them.
  explicit TListeProprietesPubliees(TClasse classe, TFabriqueDescripteur fabrique = nullptr);
  TClasse ClasseDecrite;
  TProprietePubliee* Descripteur(int32_t i) const { return static_cast<TProprietePubliee*>(DonnerElement(i)); }
};

}  // namespace korvale

#define KORVALE_PROPRIETES(Classe, Parent, ...)                                                         \
  static void ListerProprietes(::korvale::TTableProprietes& table) {                                   \
    Parent::ListerProprietes(table);                                                                   \
    ::korvale::FusionnerProprietes(table, {__VA_ARGS__});                                              \
  }                                                                                                    \
  static void DeclarerInstanciateurs(::korvale::TClasse classe, ::korvale::IMetaInfo* metaInfo) {      \
    Parent::DeclarerInstanciateurs(classe, metaInfo);                                                  \
    ::korvale::InscrireProprietes(classe, &Classe::ListerProprietes); /* after the parent's */        \
  }
