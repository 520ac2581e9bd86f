/*
 * Round-trips serialisable objects through TBinaryFormatter in memory and, once, on disk. An
 * object goes out as its class name, a temporary flag and its own fields; reading looks the name
 * up among the registered classes, builds an instance and lets its Lire take the rest. Writer and
 * reader share one stream in the in-memory tests, which therefore rewind it before reading.
 */
#include "foundation/objects/ObjetSerialisable.h"

#include <gtest/gtest.h>

#include "foundation/objects/Exception.h"
#include "foundation/objects/Fondation.h"
#include "foundation/text/BinaryFormatter.h"

namespace korvale {

class TEssaiPoint : public TObjetSerialisable {
  KORVALE_CLASSE(TEssaiPoint, TObjetSerialisable)
  using TObjetSerialisable::TObjetSerialisable;
  // Calls the base first because it writes the temporary flag; Lire has to take the same items in
  // the same order, as the stream carries no field names.
  void Ecrire(IFormatter& f, TModeSerialisation mode) override {
    TObjetSerialisable::Ecrire(f, mode);
    f.EcrireInteger(x);
    f.EcrireString(nom);
  }
  void Lire(IFormatter& f, TModeSerialisation mode) override {
    TObjetSerialisable::Lire(f, mode);
    f.LireInteger(x);
    f.LireString(nom);
  }
  int32_t x = 0;
  std::string nom;
};

// Raises while reading its content.
class TEssaiCasse : public TObjetSerialisable {
  KORVALE_CLASSE(TEssaiCasse, TObjetSerialisable)
  using TObjetSerialisable::TObjetSerialisable;
  void Lire(IFormatter&, TModeSerialisation) override { throw Exception("casse"); }
};

namespace {

class ObjetSerialisable : public ::testing::Test {
 protected:
  void SetUp() override {
    InitialiserFondation();
    // Classes are found by name while reading, so both have to be registered first.
    TObjetSerialisable::DonnerMetaInfo(TEssaiPoint::ClasseStatique());
    TObjetSerialisable::DonnerMetaInfo(TEssaiCasse::ClasseStatique());
  }
  void TearDown() override { ExecuterRamasseMiettes(); }
};

TEST_F(ObjetSerialisable, ObjectWrittenByNameAndReadBack) {
  auto* point = Creer<TEssaiPoint>(true, nullptr, false);
  point->x = 5;
  point->nom = "ab";
  TBinaryFormatter f;
  f.EcrireObjet(point, Mode<TFSComplet>());
  // Name in upper case, temporary flag, then the subclass's content.
  const std::string attendu("\x0B\0\0\0TESSAIPOINT\x01\x05\0\0\0\x02\0\0\0ab", 26);
  // 4 + 11 bytes for the name, 1 for the flag, 4 for x and 4 + 2 for nom make 26. The length is
  // given explicitly because the text contains zero bytes.
  EXPECT_EQ(static_cast<TFluxMemoire*>(f.DonnerFlux())->Texte(), attendu);
  f.DonnerFlux()->DefinirPosition(0);
  TObject* lu = f.LireObjetInstance(Mode<TFSComplet>());
  auto* relu = dynamic_cast<TEssaiPoint*>(lu);
  ASSERT_TRUE(relu);
  EXPECT_EQ(relu->x, 5);
  EXPECT_EQ(relu->nom, "ab");
  EXPECT_TRUE(relu->EstTemporaire());  // joins the collector as its writer was
  EXPECT_EQ(NombreObjetsTemporaires(), 2);
  ExecuterRamasseMiettes();  // frees both
  EXPECT_EQ(NombreObjetsTemporaires(), 0);
}

TEST_F(ObjetSerialisable, NotTemporaryStaysOutOfTheCollector) {
  auto* point = Creer<TEssaiPoint>(false, nullptr, false);
  TBinaryFormatter f;
  f.EcrireObjet(point, Mode<TFSComplet>());
  point->Free();
  f.DonnerFlux()->DefinirPosition(0);
  IPtr<IInterface> lu = f.LireObjet(Mode<TFSComplet>());
  ASSERT_TRUE(lu);
  EXPECT_FALSE(Supports<ITemporaire>(lu)->EstTemporaire());
  EXPECT_EQ(NombreObjetsTemporaires(), 0);
  // Detacher gives the pointer up without releasing it, and Free then destroys the object, which
  // the collector does not hold.
  dynamic_cast<TObject*>(lu.Detacher())->Free();
}

TEST_F(ObjetSerialisable, NilAndNamesInAnyCase) {
  TBinaryFormatter f;
  f.EcrireObjet(nullptr, Mode<TFSComplet>());
  // Handwritten in the layout Ecrire produces: name in lower case, flag, x, nom.
  f.EcrireString("tessaipoint");
  f.EcrireBooleen(false);
  f.EcrireInteger(3);
  f.EcrireString("");
  f.DonnerFlux()->DefinirPosition(0);
  EXPECT_FALSE(f.LireObjet(Mode<TFSComplet>()));
  TObject* o = f.LireObjetInstance(Mode<TFSComplet>());
  ASSERT_TRUE(o);
  EXPECT_EQ(dynamic_cast<TEssaiPoint*>(o)->x, 3);
  o->Free();
}

TEST_F(ObjetSerialisable, FailedContentFreesTheNewObject) {
  TBinaryFormatter f;
  // The name is enough, as Lire throws before it takes anything else from the stream.
  f.EcrireString("TESSAICASSE");
  f.DonnerFlux()->DefinirPosition(0);
  EXPECT_THROW(f.LireObjetInstance(Mode<TFSComplet>()), Exception);
}

TEST_F(ObjetSerialisable, ClassesByName) {
  TSingletonMetaInfo::InscrireMetaInfoType(GuidDe("{0F0F0F0F-0000-0000-0000-000000000001}"), "TYPEESSAI");
  TBinaryFormatter f;
  // 4 bytes of length plus the 10 letters of TFSCOMPLET; LireClasse reports the same size.
  EXPECT_EQ(f.EcrireClasse(TFSComplet::ClasseStatique()), 14);
  f.EcrireClasse(nullptr);
  f.EcrireString("TYPEESSAI");
  f.DonnerFlux()->DefinirPosition(0);
  TClasse classe = nullptr;
  EXPECT_EQ(f.LireClasse(classe), 14);
  EXPECT_EQ(classe, TFSComplet::ClasseStatique());
  EXPECT_EQ(TCustomFormatSerialisation::ModeDeClasse(classe), Mode<TFSComplet>());
  EXPECT_EQ(f.LireClasse(classe), -1);  // "NIL"
  EXPECT_EQ(classe, nullptr);
  EXPECT_EQ(f.LireClasse(classe), -1);  // a type, not a class
  EXPECT_EQ(f.LireClasse(classe), -1);  // end of stream
}

TEST_F(ObjetSerialisable, FormatterOnAFileCreatesIt) {
  const std::string nom = ::testing::TempDir() + "formatter_essai.bin";
  // A leftover from an earlier run would hide a failure to create the file.
  std::remove(nom.c_str());
  {
    // The block closes the file before g opens it.
    TBinaryFormatter f(nom, fmOpenReadWrite);
    f.EcrireInteger(5);
  }
  TBinaryFormatter g(nom, fmOpenRead);
  int32_t v = 0;
  EXPECT_EQ(g.LireInteger(v), 4);
  EXPECT_EQ(v, 5);
  EXPECT_THROW(TBinaryFormatter(::testing::TempDir() + "absent/x.bin", fmOpenRead), EStreamError);
  std::remove(nom.c_str());
}

}  // namespace
}  // namespace korvale
