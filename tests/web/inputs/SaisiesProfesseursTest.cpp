#include "web/inputs/SaisiesProfesseurs.h"

#include <gtest/gtest.h>

#include <string>

#include "domain/grades/KorAppreciation.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorEleveCreation.h"
#include "tests/web/inputs/SaisiesWebDeTest.h"

namespace korvale {
namespace {

class SaisiesProfesseurs : public essai::SaisiesWebDeTest {
 protected:
  void SetUp() override {
    SaisiesWebDeTest::SetUp();
    ASSERT_TRUE(CreerClasse("3A"));
    classe = TableClasse().NumeroCourant();
    ASSERT_TRUE(CreerEleve("PETIT", "Lea", classe, 40000));
    eleve = TableEleve().NumeroCourant();
  }
  // The texts of the appreciations, in record order.
  std::vector<std::string> Appreciations() {
    std::vector<std::string> textes;
    TableAppreciation().Parcourir([&] {
      textes.push_back(CopieArticle<TArticleAppreciation>(TableAppreciation(), TableAppreciation().NumeroCourant()).Texte.Lire());
      return false;
    });
    return textes;
  }
  uint32_t classe = 0, eleve = 0;
};

TEST_F(SaisiesProfesseurs, AppreciationRecordElementsCreateRewriteAndDeleteAnEmptyTextDeleting) {
  const auto saisir = [&](int etat, const std::string& texte) {
    uint32_t ident = 0;
    if (TableAppreciation().Nombre()) ident = TableAppreciation().DonnerIdent(TableAppreciation().Numeros().front());
    Appliquer(5, "<Periode N=\"1\"/>" + Ref("Classe", TableClasse(), classe) + "<Eleve N=\"" +
                     std::to_string(TableEleve().DonnerIdent(eleve)) + "\"><Appreciation N=\"" + std::to_string(ident) +
                     "\" E=\"" + std::to_string(etat) + "\" G=\"1\" L=\"" + texte + "\"/></Eleve>");
  };
  saisir(1, "Bon trimestre");
  EXPECT_EQ(Appreciations(), std::vector<std::string>{"Bon trimestre"});
  saisir(4, "Ignor\xE9");  // no action
  saisir(0, "Ignor\xE9");
  EXPECT_EQ(Appreciations(), std::vector<std::string>{"Bon trimestre"});
  saisir(2, "Tr\xE8s bien");
  EXPECT_EQ(Appreciations(), std::vector<std::string>{"Tr\xE8s bien"});
  saisir(2, "");
  EXPECT_TRUE(Appreciations().empty());
}

}  // namespace
}  // namespace korvale
