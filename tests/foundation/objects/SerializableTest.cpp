#include "foundation/objects/Serializable.h"

#include <gtest/gtest.h>

#include "foundation/objects/Exception.h"
#include "foundation/objects/Fondation.h"
#include "foundation/text/BinaryFormatter.h"
#include "foundation/objects/ExceptionsExecution.h"

namespace korvale {

class TEssaiBase : public TSerializable {
  KORVALE_CLASSE(TEssaiBase, TSerializable)
  KORVALE_PROPRIETES(TEssaiBase, TSerializable, {"Code", "Cardinal", tkInteger, nullptr, 0, true},
                     {"Nom", "String", tkLString, nullptr, 1, true})
  using TSerializable::TSerializable;
  uint32_t Code() { return LireParametreCardinal(0); }
};

class TEssaiDerive : public TEssaiBase {
  KORVALE_CLASSE(TEssaiDerive, TEssaiBase)
  KORVALE_PROPRIETES(TEssaiDerive, TEssaiBase, {"Quand", "TDateTime", tkFloat, nullptr, 2, true},
                     {"Liste", "TArrayOfCardinal", tkClass, TArrayOfCardinal::ClasseStatique(), 3, true},
                     {"Cache", "Boolean", tkEnumeration, nullptr, 4, false})
  using TEssaiBase::TEssaiBase;
};

// Its only numbered property is the third.
class TEssaiTrou : public TSerializable {
  KORVALE_CLASSE(TEssaiTrou, TSerializable)
  KORVALE_PROPRIETES(TEssaiTrou, TSerializable, {"Seul", "Integer", tkInteger, nullptr, 2, true})
  using TSerializable::TSerializable;
};

class TEssaiInconnu : public TSerializable {
  KORVALE_CLASSE(TEssaiInconnu, TSerializable)
  KORVALE_PROPRIETES(TEssaiInconnu, TSerializable, {"X", "Cardinal", tkInteger, nullptr, 0, true},
                     {"Y", "TypeInconnu", tkRecord, nullptr, 1, true})
  using TSerializable::TSerializable;
};

namespace {

class Serializable : public ::testing::Test {
 protected:
  void SetUp() override { InitialiserFondation(); }
  void TearDown() override { ExecuterRamasseMiettes(); }
};

TEST_F(Serializable, PropertyDescriptorsInPositionOrder) {
  TListeProprietesPubliees liste(TEssaiDerive::ClasseStatique());
  ASSERT_EQ(liste.DonnerNombreElements(), 5);
  const char* noms[] = {"Code", "Nom", "Quand", "Liste", "Cache"};
  for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(liste.Descripteur(i)->Libelle, noms[i]);
  EXPECT_EQ(liste.Descripteur(0)->NomDuType, "CARDINAL");
  EXPECT_EQ(liste.Descripteur(0)->Classe, TObject::ClasseStatique());
  EXPECT_EQ(liste.Descripteur(3)->Type, tkClass);
  EXPECT_EQ(liste.Descripteur(3)->Classe, TArrayOfCardinal::ClasseStatique());
  EXPECT_FALSE(liste.Descripteur(4)->Stockee);
  TCustomTraceur traceur;
  EXPECT_EQ(liste.Descripteur(3)->DonnerTexteTrace(&traceur),
            "Libelle = Liste\r\nNomDuType = TARRAYOFCARDINAL\r\nType = tkClass\r\nClasse = TArrayOfCardinal\r\n");

  TListeProprietesPubliees trou(TEssaiTrou::ClasseStatique());
  ASSERT_EQ(trou.DonnerNombreElements(), 3);
  EXPECT_EQ(trou.Descripteur(0)->Libelle, "");
  EXPECT_EQ(trou.Descripteur(1)->Type, tkUnknown);
  EXPECT_FALSE(trou.Descripteur(1)->Stockee);
  EXPECT_EQ(trou.Descripteur(2)->Libelle, "Seul");

  TListeProprietesPubliees vide(nullptr);
  EXPECT_EQ(vide.DonnerNombreElements(), 0);
}

TEST_F(Serializable, ValuesTravelInIndexOrder) {
  auto* objet = Creer<TEssaiDerive>(false, nullptr, false);
  ASSERT_EQ(objet->NombreParametres(), 5);
  objet->EcrireParametreCardinal(0, 42);
  objet->EcrireParametreString(1, "abc");
  objet->EcrireParametreDateTime(2, 45000.5);
  objet->EcrireParametreBooleen(4, true);
  EXPECT_EQ(objet->DonnerParametre(1)->Nom, "Nom");
  EXPECT_TRUE(dynamic_cast<TParametreObject*>(objet->DonnerParametre(3)));  // objects are boxed as TObject

  TBinaryFormatter f;
  f.EcrireObjet(objet, Mode<TFSComplet>());
  f.DonnerFlux()->DefinirPosition(0);
  auto* lu = dynamic_cast<TEssaiDerive*>(f.LireObjetInstance(Mode<TFSComplet>()));
  ASSERT_TRUE(lu);
  EXPECT_EQ(lu->Code(), 42u);
  EXPECT_EQ(lu->LireParametreString(1), "abc");
  EXPECT_EQ(lu->LireParametreDateTime(2), 45000.5);
  EXPECT_TRUE(lu->LireParametreBooleen(4));

  // The wrong typed accessor: the invalid-cast error.
  EXPECT_THROW(lu->LireParametreCardinal(1), EInvalidCast);
  EXPECT_THROW(lu->LireParametreCardinal(99), EInvalidCast);
  lu->Free();
  objet->Free();
}

TEST_F(Serializable, ATypeWithoutParameterClassIsReportedAtEveryCreation) {
  for (int essai = 0; essai < 2; ++essai) {
    auto* objet = Creer<TEssaiInconnu>(false, nullptr, false);
    try {
      objet->NombreParametres();
      ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), MessageMetaInfoIncomplete("TYPEINCONNU"));
    }
    objet->Free();
  }
}

TEST_F(Serializable, TraceNamesTheClass) {
  auto* objet = Creer<TEssaiBase>(false, nullptr, false);
  objet->EcrireParametreCardinal(0, 7);
  const std::string texte = objet->DonnerTexte();
  EXPECT_EQ(texte.rfind("TEssaiBase\r\n", 0), 0u);
  EXPECT_NE(texte.find("Valeur = 7"), std::string::npos);
  objet->DefinirTracable(false);
  EXPECT_EQ(objet->DonnerTexte(), "");
  objet->Free();
}

}  // namespace
}  // namespace korvale
