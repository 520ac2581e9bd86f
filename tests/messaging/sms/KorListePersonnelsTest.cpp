// The staff list's rows: their order by a sort column then by name, the empty values last, the
// password never used as a key, and the selection from row positions.
#include "messaging/sms/KorListePersonnels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/reference/KorAgent.h"
#include "domain/reference/KorCivilite.h"
#include "domain/reference/KorInfosAgent.h"
#include "tests/domain/structure/ResponsableDeTest.h"
#include "ui/lists/TableDeTri.h"
#include "users/Codage.h"

namespace korvale {
namespace {

class ListePersonnels_ : public essai::Responsable {
 protected:
  void AvantBase() override {
    essai::Responsable::AvantBase();
    crochetsAgent_ = CrochetsAgent();
    InitialiserAgent();
  }
  void SetUp() override {
    essai::Responsable::SetUp();
    // The new base's default staff go: the tests list only their own.
    for (uint32_t agent : TableAgent().Numeros()) ASSERT_TRUE(SupprimerAgent(TableAgent().DonnerIdent(agent)));
  }
  void TearDown() override {
    DetruireTablePersonnels();
    ListePersonnels().ColonneTri = "ColPersonnelNom";
    CrochetsAgent() = crochetsAgent_;
    for (uint32_t famille : {0x200000u, 0x5F0000u, 0x600000u, 0x610000u}) EnregistrerFamilleRequetes(famille, 0, nullptr);
    essai::Responsable::TearDown();
  }
  // A staff member with an e-mail address and a password of its own.
  uint32_t Agent(const std::string& nom, const std::string& email, const std::string& motDePasse = "secret") {
    EXPECT_TRUE(CreerAgent(nom, "Prénom"));
    const uint32_t numero = TableAgent().NumeroCourant();
    EXPECT_TRUE(LireInfosAgentCourant());
    EXPECT_TRUE(ModifierEMailInfosAgentCourant(email));
    EXPECT_TRUE(ModifierMotDePasseInfosAgentCourant(TCustomCodage::CoderTexte(motDePasse), false));
    return numero;
  }
  // The names of the rows in display order.
  static std::vector<std::string> Noms() {
    std::vector<std::string> noms;
    for (uint32_t ligne = 1; ligne <= uint32_t(ListePersonnels().NombreLignes); ++ligne)
      noms.push_back(DonnerNomAgentDeArticle(DonnerPersonnelALaLigne(ligne)));
    return noms;
  }
  TCrochetsAgent crochetsAgent_;
};

TEST_F(ListePersonnels_, EmailSortPutsThoseWithoutAnAddressLastAndTiesFollowTheName) {
  Agent("DURAND", "");
  Agent("MARTIN", "b@ecole.fr");
  Agent("BERNARD", "");
  Agent("PETIT", "a@ecole.fr");
  ListePersonnels().ColonneTri = "ColPersonnelEmail";
  ConstruireListePersonnels();
  EXPECT_EQ(Noms(), (std::vector<std::string>{"PETIT", "MARTIN", "BERNARD", "DURAND"}));

  // The column named in any case; bit 7 of a column number is ignored.
  ListePersonnels().ColonneTri = "colpersonnelnom";
  ConstruireListePersonnels();
  EXPECT_EQ(Noms(), (std::vector<std::string>{"BERNARD", "DURAND", "MARTIN", "PETIT"}));
  TTexteCourt<40> cle;
  CalculerCleTriPersonnel(DonnerPersonnelALaLigne(4), 0x80 | 15, cle);
  EXPECT_EQ(cle.Lire(), "a@ecole.fr");
}

TEST_F(ListePersonnels_, PasswordsNeverBecomeSortKeys) {
  const uint32_t a = Agent("DURAND", "", "abeille");
  const uint32_t b = Agent("BERNARD", "", "zebre");
  TTexteCourt<40> cle;
  for (uint32_t agent : {a, b}) {
    CalculerCleTriPersonnel(agent, NumeroColonnePersonnel("ColPersonnelMotDePasse"), cle);
    EXPECT_EQ(cle.Lire(), "zzzz");
  }
  ListePersonnels().ColonneTri = "ColPersonnelMotDePasse";
  ConstruireListePersonnels();
  EXPECT_EQ(Noms(), (std::vector<std::string>{"BERNARD", "DURAND"}));  // by name alone
}

TEST_F(ListePersonnels_, SelectionGivesTheStaffOfTheSelectedRows) {
  const uint32_t durand = Agent("DURAND", "");
  Agent("BERNARD", "");
  const uint32_t petit = Agent("PETIT", "");
  ConstruireListePersonnels({3, 2, 9});  // row 9 does not exist
  EXPECT_EQ(ListePersonnels().Selection, (std::vector<uint32_t>{petit, durand}));

  // A staff member deleted since the table was built is skipped.
  ASSERT_TRUE(SupprimerAgent(TableAgent().DonnerIdent(petit)));
  ActualiserSelectionPersonnels({1, 3});
  EXPECT_EQ(ListePersonnels().Selection.size(), 1u);
  ActualiserSelectionPersonnels({});
  EXPECT_TRUE(ListePersonnels().Selection.empty());
}

}  // namespace
}  // namespace korvale
