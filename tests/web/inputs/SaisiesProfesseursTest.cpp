#include "web/inputs/SaisiesProfesseurs.h"

#include <gtest/gtest.h>

#include <string>

#include "domain/grades/KorAppreciation.h"
#include "domain/schoollife/KorAbsence.h"
#include "domain/schoollife/KorRetard.h"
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

// The student's absences as (start, end) places, in record order.
std::vector<std::pair<uint32_t, uint32_t>> AbsencesDe(uint32_t eleve) {
  std::vector<std::pair<uint32_t, uint32_t>> a;
  TableAbsence().Parcourir([&] {
    if (AbsenceCourante().Eleve == eleve) a.emplace_back(AbsenceCourante().PlaceDebut, AbsenceCourante().PlaceFin);
    return false;
  });
  return a;
}

TEST_F(SaisiesProfesseurs, ARollCallWithoutCourseAppliesTheStudentsEvents) {
  const std::string eleveN = "<Eleve N=\"" + std::to_string(TableEleve().DonnerIdent(eleve)) + "\"><ListeAbsences>";
  Appliquer(7, "<ListeEleves>" + eleveN +
                   "<Absence E=\"1\" G=\"12\">" + Valeur("PlaceDebut", 1, "10") + Valeur("PlaceFin", 1, "12") + "</Absence>"
                   "<Absence E=\"1\" G=\"12\">" + Valeur("PlaceDebut", 1, "20") + Valeur("PlaceFin", 1, "22") + "</Absence>"
                   "<Absence E=\"1\" G=\"13\">" + Valeur("PlaceDebut", 1, "30") + Valeur("Duree", 1, "5") + "</Absence>"
                   "<Absence E=\"4\" G=\"12\">" + Valeur("PlaceDebut", 1, "40") + Valeur("PlaceFin", 1, "41") + "</Absence>"
                   "</ListeAbsences></Eleve></ListeEleves>");
  EXPECT_EQ(AbsencesDe(eleve), (std::vector<std::pair<uint32_t, uint32_t>>{{10, 12}, {20, 22}}));
  EXPECT_EQ(TableRetard().Nombre(), 1u);
}

TEST_F(SaisiesProfesseurs, AnAbsenceMovedOntoAnotherKeepsItsPlacesWhenTheNewOneCannotBeCreated) {
  ASSERT_TRUE(CreerAbsenceEleve(eleve, 10, 12, 0, 0));
  const uint32_t premiere = TableAbsence().IdentCourant();
  ASSERT_TRUE(CreerAbsenceEleve(eleve, 20, 22, 0, 0));
  const auto modifier = [&](const char* debut, const char* fin) {
    Appliquer(7, "<ListeEleves><Eleve N=\"" + std::to_string(TableEleve().DonnerIdent(eleve)) +
                     "\"><ListeAbsences><Absence N=\"" + std::to_string(premiere) + "\" E=\"2\" G=\"12\">" +
                     Valeur("PlaceDebut", 1, debut) + Valeur("PlaceFin", 1, fin) +
                     "</Absence></ListeAbsences></Eleve></ListeEleves>");
  };
  modifier("20", "25");  // another absence starts there: refused
  EXPECT_EQ(AbsencesDe(eleve), (std::vector<std::pair<uint32_t, uint32_t>>{{10, 12}, {20, 22}}));
  modifier("14", "16");
  EXPECT_EQ(AbsencesDe(eleve), (std::vector<std::pair<uint32_t, uint32_t>>{{20, 22}, {14, 16}}));
}

}  // namespace
}  // namespace korvale
