#include "domain/orders/KorOrdresInfosProfesseur.h"

#include <gtest/gtest.h>

#include <string>

#include "domain/orders/KorOrdreReseau.h"
#include "domain/reference/KorPays.h"
#include "domain/structure/KorMatiere.h"
#include "foundation/objects/Resultat.h"
#include "network/orders/OrdreReseau.h"
#include "tests/domain/structure/ProfesseurDeTest.h"

namespace korvale {
namespace {

// The teachers with their information records, the subjects and the countries, and these orders.
class OrdresInfosProfesseur : public essai::ProfesseurDeTest {
 protected:
  void InitialiserTables() override {
    crochetsMatiere_ = CrochetsMatiere();
    InitialiserOrdresReseau();
    InitialiserOrdreReseauKorVale();
    ProfesseurDeTest::InitialiserTables();
    InitialiserPays();
    InitialiserMatiere();
    InitialiserOrdresInfosProfesseur();
  }
  void TearDown() override {
    ModificationAdresseInfosProfesseur().Vider();
    CrochetsMatiere() = crochetsMatiere_;
    ProfesseurDeTest::TearDown();
    for (uint32_t famille : {0x150000u, 0x170000u, 0x200000u}) EnregistrerFamilleRequetes(famille, 0, nullptr);
  }
  template <class TOrdre, class V>
  static std::string Message(uint32_t ident, const V& valeur) {
    auto* ordre = ::korvale::Creer<TOrdre>(ident, valeur);
    TResultat* r = ordre->Traiter();
    ordre->Free();
    const std::string m = r != nullptr ? r->DonnerMessage() : std::string();
    Free(r);
    return m;
  }
  TCrochetsMatiere crochetsMatiere_;
};

TEST_F(OrdresInfosProfesseur, AddressesCountryAndSubjects) {
  const uint32_t p = Creer("MARTIN", "Paul");
  const uint32_t infos = Lire(p).InfosProfesseur;
  ASSERT_TRUE(LireArticleXi(TableInfosProfesseur().Xi(), infos));
  // The teacher information's address routine runs the order.
  EXPECT_TRUE(ModifierAdresseInfosProfesseur(3, std::string(40, 'a')));
  EXPECT_EQ(Infos(p).Adresse3.Lire(), std::string(32, 'a'));
  const uint32_t ident = TableInfosProfesseur().DonnerIdent(infos);
  EXPECT_EQ(Message<TOrdreModifierAdresse1InfosProfesseur>(uint32_t{999}, std::string_view("x")),
            "Impossible de modifier un article inexistant ");
  // A country that designates no record is refused; an existing one or none is stored.
  EXPECT_EQ(Message<TOrdreModifierPaysInfosProfesseur>(ident, uint32_t{77}), "Affectation InfosProfesseur impossible");
  const uint32_t france = TablePays().DonnerReference(1);
  EXPECT_EQ(Message<TOrdreModifierPaysInfosProfesseur>(ident, france), "");
  EXPECT_EQ(uint32_t{Infos(p).NumeroPays}, france);  // a copy: the field is packed
  // Subjects: the SCONET code is cut to 6 characters, the routine goes through the order.
  ASSERT_TRUE(CreerMatiere("Histoire", "HIST", 0, false, 0));
  const uint32_t matiere = TableMatiere().IdentCourant();
  EXPECT_TRUE(ModifierCodeSconetMatiere("0123456789"));
  EXPECT_EQ(MatiereCourante().CodeSconet.Lire(), "012345");
  EXPECT_EQ(Message<TOrdreModifierLibelleLongMatiere>(matiere, std::string_view("Histoire et g\xE9ographie")), "");
  ASSERT_TRUE(TableMatiere().RechercherParIdent(matiere));
  EXPECT_EQ(MatiereCourante().LibelleLong.Lire(), "Histoire et g\xE9ographie");
}

}  // namespace
}  // namespace korvale
