#include "domain/orders/KorOrdresClasse.h"

#include <gtest/gtest.h>

#include <string>

#include "domain/orders/KorOrdreReseau.h"
#include "domain/structure/KorClasse.h"
#include "foundation/objects/Resultat.h"
#include "network/orders/OrdreReseau.h"
#include "tests/domain/structure/ProfesseurDeTest.h"

namespace korvale {
namespace {

// The teachers' set-up with the classes and their transcript orders.
class OrdresClasse : public essai::ProfesseurDeTest {
 protected:
  void InitialiserTables() override {
    crochetsClasse_ = CrochetsClasse();
    InitialiserOrdresReseau();
    InitialiserOrdreReseauKorVale();
    ProfesseurDeTest::InitialiserTables();
    InitialiserClasse();
    InitialiserOrdresClasse();
  }
  void TearDown() override {
    ProfesseurDeTest::TearDown();
    CrochetsClasse() = crochetsClasse_;
    for (uint32_t famille : {0x0E0000u, 0x130000u}) EnregistrerFamilleRequetes(famille, 0, nullptr);
  }
  static uint8_t Releve(uint32_t classe) {
    TArticleClasse a{};
    CopierArticleXi(TableClasse().Xi(), classe, &a);
    return a.RelevePersonnalise;
  }
  TCrochetsClasse crochetsClasse_;
};

TEST_F(OrdresClasse, ThePersonalisedTranscriptFlagAndTheTemplate) {
  ASSERT_TRUE(CreerClasse("6A"));
  const uint32_t a = TableClasse().NumeroCourant();
  ASSERT_TRUE(CreerClasse("6B"));
  const uint32_t b = TableClasse().NumeroCourant();
  // The classes' routine runs the order.
  EXPECT_TRUE(ModifierRelevePersonnaliseClasse(1));
  EXPECT_EQ(Releve(b), 1);
  TTableauIndices idents;
  idents.Ajouter(TableClasse().DonnerIdent(a));
  idents.Ajouter(TableClasse().DonnerIdent(b));
  idents.Ajouter(999);
  auto* tableau = ::korvale::Creer<TOrdreModifierRelevePersonnaliseTableauClasses>(&idents, true);
  EXPECT_EQ(tableau->Traiter(), nullptr);
  tableau->Free();
  EXPECT_EQ(Releve(a), 1);
  // An unknown template writes nothing and is no error; an unknown class is.
  auto* maquette = ::korvale::Creer<TOrdreModifierMaquetteReleveClasse>(TableClasse().DonnerIdent(a), uint32_t{77});
  EXPECT_EQ(maquette->Traiter(), nullptr);
  maquette->Free();
  auto* inconnue = ::korvale::Creer<TOrdreModifierMaquetteReleveClasse>(uint32_t{999}, uint32_t{0});
  TResultat* r = inconnue->Traiter();
  inconnue->Free();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->DonnerMessage(), "Impossible de modifier un article inexistant (TOrdreModifierMaquetteReleveClasse)");
  Free(r);
}

}  // namespace
}  // namespace korvale
