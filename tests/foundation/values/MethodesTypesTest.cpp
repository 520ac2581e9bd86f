/*
 * Checks the per-type method classes that compare, empty, release, stream, trace and describe
 * values of one type each. The calls are static and share one shape, with a mode for comparisons,
 * a formatter for streaming and a tracer for text. The fixture initialises the foundation before
 * each test. Expected texts and byte counts are exact, so a change of format shows up here.
 */
#include "foundation/values/MethodesTypes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "foundation/objects/Fondation.h"
#include "foundation/system/DomaineHebdomadaire.h"
#include "foundation/text/BinaryFormatter.h"
#include "foundation/text/Traceur.h"

namespace korvale {
namespace {

// Counts its destructions.
class TEssaiCompte : public TObjetInterfacable {
  KORVALE_CLASSE(TEssaiCompte, TObjetInterfacable)
  explicit TEssaiCompte(int* morts) : morts_(morts) {}
  // The counter belongs to the test and must outlive the object.
  ~TEssaiCompte() override { ++*morts_; }

 private:
  int* morts_;
};

class MethodesTypes : public ::testing::Test {
 protected:
  void SetUp() override { InitialiserFondation(); }
};

TEST_F(MethodesTypes, IntegerComparisonsFollowSignednessAndMode) {
  const uint32_t tousUns = 0xFFFFFFFFu;
  // The same 32 bits are 4294967295 as a cardinal and -1 as an integer, so the order against 1
  // flips.
  EXPECT_EQ(TMethodesCardinal::Comparer(tousUns, 1, 0, nullptr), 1);
  EXPECT_EQ(TMethodesInteger::Comparer(static_cast<int32_t>(tousUns), 1, 0, nullptr), -1);
  // Mode 1 negates; every other mode is ascending.
  for (int32_t mode : {0, 2, -1}) {
    EXPECT_EQ(TMethodesInteger::Comparer(1, 2, mode, nullptr), -1) << mode;
    EXPECT_EQ(TMethodesString::Comparer("b", "a", mode, nullptr), 1) << mode;
    EXPECT_EQ(TMethodesBooleen::Comparer(false, true, mode, nullptr), -1) << mode;
  }
  EXPECT_EQ(TMethodesInteger::Comparer(1, 2, 1, nullptr), 1);
  EXPECT_EQ(TMethodesString::Comparer("b", "a", 1, nullptr), -1);
  // Subtracting these two extremes would overflow, so the result has to come from comparisons;
  // mode 1 then turns -1 into 1.
  EXPECT_EQ(TMethodesInt64::Comparer(INT64_MIN, INT64_MAX, 1, nullptr), 1);
  EXPECT_EQ(TMethodesInteger::Comparer(4, 4, 1, nullptr), 0);
}

TEST_F(MethodesTypes, RealsCompareWithTolerance) {
  struct Cas {
    double a, b;
    int attendu;
  };
  // The tolerance grows with the operands. Near 0, a gap of 5e-13 is equal and 2e-12 is not; at
  // 1e6, a gap of 1e-7 is still equal although it is far above 2e-12, while 1e-5 is not.
  for (const Cas& c : {Cas{1.0, 1.0 + 5e-13, 0}, Cas{0.0, 5e-13, 0}, Cas{0.0, 2e-12, -1}, Cas{1e6, 1e6 + 1e-7, 0},
                       Cas{1e6, 1e6 + 1e-5, -1}, Cas{3.0, 2.0, 1}}) {
    EXPECT_EQ(TMethodesReal::Comparer(c.a, c.b, 0, nullptr), c.attendu) << c.a << " " << c.b;
    EXPECT_EQ(TMethodesDateTime::Comparer(c.a, c.b, 0, nullptr), c.attendu) << c.a << " " << c.b;
  }
  // Singles use 1e-4.
  EXPECT_EQ(TMethodesSingle::Comparer(1.0f, 1.00005f, 0, nullptr), 0);
  EXPECT_EQ(TMethodesSingle::Comparer(1.0f, 1.001f, 0, nullptr), -1);
}

TEST_F(MethodesTypes, StringsFoldOnlyAsciiLetters) {
  EXPECT_EQ(TMethodesString::Comparer("abc", "ABC", 0, nullptr), 0);
  EXPECT_EQ(TMethodesString::Comparer("ab", "abc", 0, nullptr), -1);
  // In the 8-bit text the accented letters stay distinct; the wide comparison below does fold
  // them.
  EXPECT_NE(TMethodesString::Comparer("\xE9", "\xC9", 0, nullptr), 0);  // é against É
  EXPECT_EQ(TMethodesWideString::Comparer(u"\u00E9t\u00E9", u"\u00C9T\u00C9", 0, nullptr), 0);
  // Texts the 8-bit code page cannot hold are still told apart.
  EXPECT_NE(TMethodesWideString::Comparer(u"\u4E00", u"\u4E01", 0, nullptr), 0);
}

TEST_F(MethodesTypes, EmptyAndInitialValues) {
  // Zero is an ordinary value for a real; NaN is what marks it empty.
  EXPECT_FALSE(TMethodesReal::EstVide(0.0));
  EXPECT_TRUE(TMethodesReal::EstVide(std::numeric_limits<double>::quiet_NaN()));
  double d = 3.5;
  TMethodesReal::Liberer(d, true);
  EXPECT_EQ(d, 0.0);
  EXPECT_FALSE(TMethodesCardinal::EstVide(0));
  EXPECT_TRUE(TMethodesString::EstVide(""));
  // An undefined duration is empty, but releasing it stores 0 rather than the undefined mark.
  TypeDureeStockee duree{DureeIndefinie()};
  EXPECT_TRUE(TMethodesDuree::EstVide(duree));
  TMethodesDuree::Liberer(duree, false);
  EXPECT_EQ(duree.Valeur, 0.0);
}

TEST_F(MethodesTypes, ObjectsAreFreedOnlyWhenAsked) {
  int morts = 0;
  auto* objet = Creer<TEssaiCompte>(&morts);
  TObject* valeur = objet;
  // With the flag false only the variable is cleared. The object lives on, which is why objet can
  // be assigned to valeur again below.
  TMethodesObject::Liberer(valeur, false);
  EXPECT_EQ(valeur, nullptr);
  EXPECT_EQ(morts, 0);
  valeur = objet;
  TMethodesObject::Liberer(valeur, true);
  EXPECT_EQ(valeur, nullptr);
  EXPECT_EQ(morts, 1);

  // An interface value is released whatever the flag says.
  auto* compte = Creer<TEssaiCompte>(&morts);
  IPtr<IInterface> i(static_cast<IInterface*>(static_cast<IAvecConteneur*>(compte)));
  EXPECT_EQ(compte->CompteReferences(), 1);
  TMethodesInterface::Liberer(i, false);
  EXPECT_FALSE(i);
  // Dropping the last reference does not destroy this object: its count is read after the release
  // and it is destroyed explicitly.
  EXPECT_EQ(compte->CompteReferences(), 0);
  compte->Detruire();
}

TEST_F(MethodesTypes, SingleTravelsAsDoubleAndTracesWidened) {
  TBinaryFormatter f;
  // A single is written as an 8-byte double. Every float is exactly representable as a double, so
  // reading it back gives 0.1f again.
  EXPECT_EQ(TMethodesSingle::Ecrire(0.1f, f, nullptr), 8);
  f.DonnerFlux()->DefinirPosition(0);
  EXPECT_EQ(TMethodesSingle::Lire(f, nullptr), 0.1f);
  TCustomTraceur traceur;
  // Widening exposes the float's rounding error: 0.1f prints as 0,100000001490116, with a decimal
  // comma.
  EXPECT_EQ(TMethodesSingle::Tracer(0.1f, 0, &traceur), "SINGLE\r\nValeur = 0,100000001490116\r\n");
}

TEST_F(MethodesTypes, TraceTexts) {
  TCustomTraceur traceur;
  EXPECT_EQ(TMethodesObject::Tracer(nullptr, 0, &traceur), "TOBJECT\r\nValeur = $00000000\r\nNIL\r\n");
  EXPECT_EQ(TMethodesBooleen::Tracer(true, 0, &traceur), "BOOLEAN\r\nValeur = TRUE\r\n");
  // A date with no time part is traced alone; the next case adds 08:05 and the time appears.
  EXPECT_EQ(TMethodesDateTime::Tracer(EncoderDate(2024, 9, 2), 0, &traceur), "TDateTime\r\nValeur = 02/09/2024\r\n");
  EXPECT_EQ(TMethodesDateTime::Tracer(EncoderDate(2024, 9, 2) + EncoderHeure(8, 5, 0, 0), 0, &traceur),
            "TDateTime\r\nValeur = 02/09/2024 08:05:00\r\n");
  TypeDomaineHebdomadaire d;
  // Consecutive weeks are traced as a range and isolated ones singly, so 1, 2, 3, 5 gives
  // [1..3,5].
  for (int s : {1, 2, 3, 5}) d.Ajouter(s);
  EXPECT_EQ(TMethodesDomaine::Tracer(d, 0, &traceur), "TypeDomaine\r\nValeur = [1..3,5]\r\n");
  int morts = 0;
  auto* objet = Creer<TEssaiCompte>(&morts);
  // The literal is split after \xE7 because a hexadecimal escape takes every hex digit that
  // follows, and the "ab" of "able" would be read as part of it.
  EXPECT_NE(TMethodesObject::Tracer(objet, 0, &traceur).find("Objet non tra\xE7" "able"), std::string::npos);
  objet->Detruire();
}

TEST_F(MethodesTypes, TypesAreRegisteredByNameAndAlias) {
  IPtr<IMetaInfo> cardinal = TMethodesCardinal::DonnerMetaInfoType();
  ASSERT_TRUE(cardinal);
  EXPECT_EQ(cardinal->DonnerNom(), "CARDINAL");
  // The lookup ignores case and knows aliases. Comparing pointers proves that both names lead to
  // the same registered object, not to an equal copy.
  EXPECT_EQ(TSingletonMetaInfo::DonnerMetaInfoParNom("uint32").get(), cardinal.get());
  EXPECT_EQ(TMethodesCardinal::DonnerMetaInfoType().get(), cardinal.get());
  EXPECT_EQ(TSingletonMetaInfo::DonnerMetaInfoParNom("DOUBLE").get(), TMethodesReal::DonnerMetaInfoType().get());
  EXPECT_EQ(TMethodesObject::DonnerMetaInfoType()->DonnerNom(), "TOBJECT");
  EXPECT_EQ(TMethodesDomaine::DonnerMetaInfoType()->DonnerNom(), "TypeDomaine");
}

TEST_F(MethodesTypes, DomainStreamAndTruncatedCount) {
  TypeDomaineHebdomadaire d;
  for (int s : {4, 9, 52}) d.Ajouter(s);
  TBinaryFormatter f;
  // A 4-byte count followed by three weeks of 4 bytes each makes 16.
  EXPECT_EQ(TMethodesDomaine::Ecrire(d, f, nullptr), 16);
  f.DonnerFlux()->DefinirPosition(0);
  EXPECT_EQ(TMethodesDomaine::Lire(f, nullptr), d);

  // A count of a million weeks with 4 bytes behind it is refused before reading on.
  TBinaryFormatter g;
  g.EcrireInteger(1000000);
  g.EcrireInteger(3);
  g.DonnerFlux()->DefinirPosition(0);
  TypeDomaineHebdomadaire lu;
  // This overload reports failure as -1 and leaves the domain empty.
  EXPECT_EQ(TMethodesDomaine::Lire(g, nullptr, lu), -1);
  EXPECT_TRUE(lu.EstVide());
}

}  // namespace
}  // namespace korvale
