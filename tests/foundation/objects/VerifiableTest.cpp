#include "foundation/objects/Verifiable.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/objects/Fondation.h"

namespace korvale {
namespace {

std::vector<int> verifies;

// Records its verification; fails when asked to.
class TEssaiItem : public TCustomVerifiable {
  KORVALE_CLASSE(TEssaiItem, TCustomVerifiable)
  TEssaiItem(int numero, bool echoue) : numero_(numero), echoue_(echoue) {}
  TResultat* Verifier(TOptionsVerification* options) override {
    if (!options) return nullptr;
    verifies.push_back(numero_);
    return echoue_ ? Creer<TErreur>("item " + std::to_string(numero_)) : nullptr;
  }

 private:
  int numero_;
  bool echoue_;
};

class TEssaiComparable : public TCustomComparable {
  KORVALE_CLASSE(TEssaiComparable, TCustomComparable)
  int8_t Comparer(TObject*, int32_t option) override { return option == 7 ? 1 : -1; }
};

class Verifiables : public ::testing::Test {
 protected:
  void SetUp() override {
    InitialiserFondation();
    verifies.clear();
  }
  void TearDown() override {
    TSingletonVerifiables::Finaliser();
    ExecuterRamasseMiettes();
  }
};

TEST_F(Verifiables, StopOnErrorEndsTheWalkAfterTheFailingItem) {
  for (bool arret : {true, false}) {
    verifies.clear();
    TCustomVerifiable arbre(true);
    arbre.Add(new TEssaiItem(1, false));
    arbre.Add(new TEssaiItem(2, true));
    arbre.Add(new TEssaiItem(3, true));
    TOptionsVerificationEnsemble ensemble = OptionVerification(OV_AvecTrace);
    if (arret) ensemble |= OptionVerification(OV_ArretSurErreur);
    TOptionsVerification options(OV_Globale, ensemble, false);
    TResultat* r = arbre.Verifier(&options);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->DonnerMessage(), "TCustomVerifiable.Verifier");
    if (arret) {
      EXPECT_EQ(verifies, (std::vector<int>{1, 2}));
      EXPECT_EQ(r->NombreSousResultats(), 1);
    } else {
      EXPECT_EQ(verifies, (std::vector<int>{1, 2, 3}));
      ASSERT_EQ(r->NombreSousResultats(), 2);
      EXPECT_EQ(r->SousResultat(0)->DonnerMessage(), "item 2");
      EXPECT_EQ(r->SousResultat(1)->DonnerMessage(), "item 3");
    }
    // A plain verifiable that found errors switches itself off.
    EXPECT_FALSE(arbre.EstVerificationActive());
    EXPECT_EQ(arbre.Verifier(&options), nullptr);
  }
}

TEST_F(Verifiables, InactiveOrDisjointVerifiesNothing) {
  TCustomVerifiable v(true);
  v.Add(new TEssaiItem(1, true));
  v.DefinirVerificationActive(false);
  TOptionsVerification options(OV_Globale, 15, false);
  EXPECT_EQ(v.Verifier(&options), nullptr);
  EXPECT_EQ(options.Options, 15);
  EXPECT_FALSE(options.ArretDemande);
  v.DefinirVerificationActive(true);
  v.RetirerOptions(OV_Globale, 15);
  EXPECT_EQ(v.Verifier(&options), nullptr);
  EXPECT_TRUE(verifies.empty());
  EXPECT_EQ(v.DonnerOptions(OV_Partielle), 15);
}

TEST_F(Verifiables, NamesAndOrders) {
  EXPECT_EQ(TChaineVerification::TexteOptions(15), "[OV_AvecCorrection..OV_AvecMessage]");
  EXPECT_EQ(TChaineVerification::TexteOptions(0b1101), "[OV_AvecCorrection,OV_AvecTrace..OV_AvecMessage]");
  EXPECT_EQ(TChaineVerification::DonnerNomGenre(2), "Inconnu");
  uint8_t ensemble[32] = {};
  for (int i : {1, 2, 3, 7}) ensemble[i / 8] |= static_cast<uint8_t>(1u << (i % 8));
  EXPECT_EQ(TChaineType::TexteEnsembleOctets(ensemble), "[1..3,7]");
  uint8_t haut[32] = {};
  haut[31] = 0xC0;
  EXPECT_EQ(TChaineType::TexteEnsembleOctets(haut), "[254..255]");
  EXPECT_EQ(TChaineType::DonnerNomRegleUnicite(2), "ruiCleUniqueSiNonNulle");

  // Objects: without IComparable, by reference; with only b comparable, b's answer negated.
  TEssaiItem x(1, false), y(2, false);
  const int8_t attendu = &x < &y ? -1 : 1;
  EXPECT_EQ(ComparerObjets(&x, &y, 0), attendu);
  TEssaiComparable c;
  EXPECT_EQ(ComparerObjets(&x, &c, 7), -1);
  EXPECT_EQ(ComparerObjets(&c, &x, 7), 1);

  // GUIDs: the last eight bytes decide first, as signed numbers.
  EXPECT_EQ(ComparerGuid(GuidDe("{00000000-0000-0000-0000-000000000001}"),
                         GuidDe("{FFFFFFFF-0000-0000-0000-000000000000}")), 1);
  EXPECT_EQ(ComparerGuid(GuidDe("{00000001-0000-0000-0000-000000000000}"),
                         GuidDe("{00000002-0000-0000-0000-000000000000}")), -1);
  EXPECT_TRUE(GuidEgaux(IResultat::IID, IResultat::IID));
  EXPECT_TRUE(GuidInferieur(GuidDe("{00000000-0000-0000-0000-0000000000FF}"),
                            GuidDe("{00000000-0000-0000-0000-000000000001}")));  // 0xFF.. is negative
}

TEST_F(Verifiables, TheServiceVerifiesItsThreadsVerifiables) {
  IPtr<IServiceBelcroft> service = TSingletonVerifiables::DonnerService(true);
  ASSERT_TRUE(service);
  EXPECT_FALSE(service->EstActif());
  auto* verifiables = dynamic_cast<TServiceVerifiables*>(service.get());
  ASSERT_TRUE(verifiables);
  TCustomVerifiable a(true);
  a.Add(new TEssaiItem(1, true));
  EXPECT_TRUE(verifiables->Ajouter(static_cast<IVerifiable*>(&a)));
  TOptionsVerification options(OV_Globale, 15, false);
  EXPECT_EQ(verifiables->Verifier(&options), nullptr);  // off until switched on
  service->DefinirActif(true);
  TResultat* r = verifiables->Verifier(&options);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->DonnerMessage(), "TServiceVerifiables.Verifier");
  EXPECT_EQ(r->NombreSousResultats(), 1);
  EXPECT_TRUE(verifiables->Retirer(static_cast<IVerifiable*>(&a)));
}

}  // namespace
}  // namespace korvale
