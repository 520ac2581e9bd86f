/*
 * Checks the registry that describes classes and types at run time. Asking for a class registers
 * it and returns its one description, which leads to its parent's and can carry objects that
 * create instances. Types are registered under a GUID with optional aliases. The registry is
 * shared by the whole process, so the tests register what they look up by name. The binary
 * formatter relies on the same names when it reads an object.
 */
#include "foundation/objects/MetaInfo.h"

#include <gtest/gtest.h>

#include "foundation/objects/Exception.h"
#include "foundation/objects/ObjetSerialisable.h"
#include "foundation/text/BinaryFormatter.h"

namespace korvale {
namespace essai_a {
class TOrdreReseau : public TObjetSerialisable {
  KORVALE_CLASSE(TOrdreReseau, TObjetSerialisable)
  using TObjetSerialisable::TObjetSerialisable;
};
// Shares its bare name with the class in essai_b, which makes a search by that name ambiguous.
class TDouble : public TObjetSerialisable {
  KORVALE_CLASSE(TDouble, TObjetSerialisable)
  using TObjetSerialisable::TObjetSerialisable;
};
}  // namespace essai_a
namespace essai_b {
class TDouble : public TObjetSerialisable {
  KORVALE_CLASSE(TDouble, TObjetSerialisable)
  using TObjetSerialisable::TObjetSerialisable;
};
}  // namespace essai_b

namespace {

TEST(MetaInfo, OnePerClassWithItsAncestors) {
  IPtr<IMetaInfo> a = TSingletonMetaInfo::DonnerMetaInfoClasse<essai_a::TOrdreReseau>();
  IPtr<IMetaInfo> b = TSingletonMetaInfo::DonnerMetaInfoClasse<essai_a::TOrdreReseau>();
  ASSERT_TRUE(a);
  EXPECT_EQ(a, b);
  EXPECT_EQ(a->DonnerNom(), "TORDRERESEAU");
  std::vector<std::string> chaine;
  // Climbs from parent to parent; the loop ends when there is no further class description.
  for (IPtr<IMetaInfoClasse> m = Supports<IMetaInfoClasse>(a); m; m = Supports<IMetaInfoClasse>(m->DonnerParent()))
    chaine.push_back(m->DonnerNom());
  EXPECT_EQ(chaine, (std::vector<std::string>{"TORDRERESEAU", "TOBJETSERIALISABLE", "TOBJETTEMPORAIRE",
                                               "TOBJETINTERFACABLE", "TOBJECT"}));
  EXPECT_EQ(Supports<IMetaInfoClasse>(a)->DonnerClasse(), essai_a::TOrdreReseau::ClasseStatique());
  // A meta-information describes itself as a TMetaInfoClasse.
  EXPECT_EQ(Supports<IAvecMetaInfo>(a)->DonnerMetaInfo()->DonnerNom(), "TMETAINFOCLASSE");
}

TEST(MetaInfo, NamesMatchWithoutCaseAndAmbiguousNamesFindNone) {
  // Called for its effect: the class has to be registered before it can be found by name.
  TSingletonMetaInfo::DonnerMetaInfoClasse<essai_a::TOrdreReseau>();
  IPtr<IMetaInfoClasse> trouvee = Supports<IMetaInfoClasse>(TSingletonMetaInfo::DonnerMetaInfoParNom("tordrereseau"));
  ASSERT_TRUE(trouvee);
  EXPECT_EQ(trouvee->DonnerClasse(), essai_a::TOrdreReseau::ClasseStatique());

  IPtr<IMetaInfo> a = TSingletonMetaInfo::DonnerMetaInfoClasse<essai_a::TDouble>();
  IPtr<IMetaInfo> b = TSingletonMetaInfo::DonnerMetaInfoClasse<essai_b::TDouble>();
  EXPECT_FALSE(a == b);  // each class its own
  // Two classes bear this name, so neither is returned; the answer is the same as for an unknown
  // name.
  EXPECT_FALSE(TSingletonMetaInfo::DonnerMetaInfoParNom("TDouble"));
  EXPECT_FALSE(TSingletonMetaInfo::DonnerMetaInfoParNom("TInconnue"));
}

TEST(MetaInfo, TypesByGuidWithAliases) {
  constexpr TGUID guid = GuidDe("{01234567-89AB-CDEF-0123-456789ABCDEF}");
  IPtr<IMetaInfo> t = TSingletonMetaInfo::InscrireMetaInfoType(guid, "TColorEssai", {"CouleurEssai"});
  EXPECT_EQ(t->DonnerNom(), "TColorEssai");
  // The GUID decides: the first registration is returned and the new name is dropped.
  IPtr<IMetaInfo> encore = TSingletonMetaInfo::InscrireMetaInfoType(guid, "AutreNom", {});
  EXPECT_EQ(encore, t);
  EXPECT_FALSE(TSingletonMetaInfo::DonnerMetaInfoParNom("AutreNom"));
  EXPECT_EQ(TSingletonMetaInfo::DonnerMetaInfoParNom("couleuressai"), t);
  // The main name and the alias are both matched without regard to case.
  EXPECT_EQ(TSingletonMetaInfo::DonnerMetaInfoParNom("TCOLORESSAI"), t);
  // A type registered by GUID has a description but is no class.
  EXPECT_FALSE(Supports<IMetaInfoClasse>(t));
}

TEST(MetaInfo, InstanciatorsAttachedOnceAndCreateEmptyObjects) {
  IPtr<IMetaInfo> meta = TObjetSerialisable::DonnerMetaInfo(essai_a::TOrdreReseau::ClasseStatique());
  IPtr<IInstanciateur> inst = Supports<IInstanciateur>(meta);
  ASSERT_TRUE(inst);
  // Asking again must not attach a second instanciator in place of the first.
  TObjetSerialisable::DonnerMetaInfo(essai_a::TOrdreReseau::ClasseStatique());
  EXPECT_EQ(Supports<IInstanciateur>(meta), inst);
  TObject* o = inst->Instancier();
  ASSERT_TRUE(o);
  EXPECT_EQ(o->ClassType(), essai_a::TOrdreReseau::ClasseStatique());
  auto* s = dynamic_cast<TObjetSerialisable*>(o);
  EXPECT_FALSE(s->EstTemporaire());
  // An object created without arguments is neither temporary nor destroyed at zero references, so
  // the test frees it.
  EXPECT_FALSE(s->DetruitAZero());
  o->Free();

  IPtr<IInstanciateurObjetSerialisable> avecArgs = Supports<IInstanciateurObjetSerialisable>(meta);
  ASSERT_TRUE(avecArgs);
  // The first argument makes the object temporary, unlike the plain creation above.
  auto* t = dynamic_cast<TObjetSerialisable*>(avecArgs->Creer(true, nullptr, false));
  EXPECT_TRUE(t->EstTemporaire());
  t->Free();
}

TEST(MetaInfo, ReadingAnAmbiguousOrUnknownNameRaisesTheMessage) {
  TSingletonMetaInfo::DonnerMetaInfoClasse<essai_a::TDouble>();
  TSingletonMetaInfo::DonnerMetaInfoClasse<essai_b::TDouble>();
  // An ambiguous name, "nil" and an unregistered name all lead to the same message.
  for (const char* nom : {"TDOUBLE", "nil", "TPasDeTelleClasse"}) {
    TBinaryFormatter f;
    f.EcrireString(nom);
    // Writing leaves the position after the name; reading has to start at its beginning.
    f.DonnerFlux()->DefinirPosition(0);
    try {
      f.LireObjet(Mode<TFSComplet>());
      ADD_FAILURE() << nom;
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), std::string("Les m\xE9ta-informations de nom \"") + nom +
                                 "\" sont incompl\xE8tes ou manquantes.");
    }
  }
}

TEST(MetaInfo, FinaliserFreesTheRegistryAndItComesBack) {
  IPtr<IMetaInfo> gardee = TSingletonMetaInfo::DonnerMetaInfoClasse<essai_a::TOrdreReseau>();
  // The registry lets go of its descriptions, but the reference held here keeps this one alive.
  TSingletonMetaInfo::Finaliser();
  EXPECT_EQ(gardee->DonnerNom(), "TORDRERESEAU");  // still alive while referenced
  gardee = nullptr;
  // The name is unknown until the class is asked for again, which would register it anew.
  EXPECT_FALSE(TSingletonMetaInfo::DonnerMetaInfoParNom("TORDRERESEAU"));  // a fresh registry
}

}  // namespace
}  // namespace korvale
