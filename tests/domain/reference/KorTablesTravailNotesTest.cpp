#include "domain/reference/KorTablesTravailNotes.h"

#include <gtest/gtest.h>

#include <map>
#include <tuple>
#include <vector>

#include "foundation/objects/Crochets.h"
#include "tests/domain/grades/MoyennesDeTest.h"

namespace korvale {
namespace {

using essai::JourScolaire;
using essai::N;

class TablesTravailNotes : public essai::MoyennesDeTest {
 protected:
  void TearDown() override {
    InitialiserTablesTravailNotes();
    MoyennesDeTest::TearDown();
  }
  // Every point of the graph in key 1 order.
  static std::vector<TPointGraphe> Points() {
    std::vector<TPointGraphe> points;
    if (LirePremierXi(TableGrapheNotes(), 1))
      do points.push_back(*reinterpret_cast<const TPointGraphe*>(TableGrapheNotes()));
      while (LireSuivantXi(TableGrapheNotes(), 1));
    return points;
  }
  static std::vector<std::tuple<uint32_t, uint32_t, uint8_t>> Lignes() {
    std::vector<std::tuple<uint32_t, uint32_t, uint8_t>> lignes;
    if (LirePremierXi(TableAppreciations(), 1))
      do {
        const auto& l = *reinterpret_cast<const TLigneAppreciation*>(TableAppreciations());
        lignes.emplace_back(l.Genre, l.Appreciation, l.Colonne);
      } while (LireSuivantXi(TableAppreciations(), 1));
    return lignes;
  }
};

TEST_F(TablesTravailNotes, GrapheDesNotesDeEleve) {
  const uint32_t albert = Eleve("ALBERT", classe), bernard = Eleve("BERNARD", classe);
  ASSERT_NE(Devoir(service, {{albert, N(8)}, {bernard, N(14)}}, 1, JourScolaire(10, 1)), 0u);
  ASSERT_NE(Devoir(service, {{bernard, N(12)}}, 1, JourScolaire(10, 8)), 0u);
  // Counts in the first trimester and in the second semester too.
  ASSERT_NE(Devoir(service, {{albert, N(16)}, {bernard, N(10)}}, 1, JourScolaire(11, 5), 256, 5), 0u);
  ASSERT_NE(Devoir(service, {{albert, N(11)}}, 2, JourScolaire(1, 10)), 0u);
  TableEleve().SurReference(albert, [&] { return PreparerGrapheNotesEleveService(service, classe), true; });

  EXPECT_EQ(CompterPointsGraphe(1), 3u);
  EXPECT_EQ(CompterPointsGraphe(2), 2u);  // the second trimester's and the copy
  EXPECT_EQ(CompterPointsGraphe(3), 0u);
  EXPECT_FALSE(PositionnerPointGraphe(4));
  const std::vector<TPointGraphe> points = Points();
  std::map<uint32_t, std::vector<TPointGraphe>> parPeriode;
  for (const TPointGraphe& p : points) parPeriode[p.Periode].push_back(p);
  ASSERT_EQ(parPeriode[1].size(), 4u);
  // The summary point first (date 0): the service's averages of the students over the trimester.
  const TPointGraphe& resume = parPeriode[1][0];
  EXPECT_EQ(resume.Date, 0);
  EXPECT_EQ(resume.ValeurEleve, int16_t(N(12)));  // (8 + 16) / 2
  EXPECT_EQ(resume.Meilleure, int16_t(N(12)));
  EXPECT_EQ(resume.Pire, int16_t(N(12)));         // Bernard: (14 + 12 + 10) / 3
  EXPECT_EQ(resume.Bareme, 0);
  // The assignments in date order; Albert has no grade in the second one.
  EXPECT_EQ(parPeriode[1][1].ValeurEleve, int16_t(N(8)));
  EXPECT_EQ(parPeriode[1][1].Meilleure, int16_t(N(14)));
  EXPECT_EQ(parPeriode[1][1].Pire, int16_t(N(8)));
  EXPECT_EQ(parPeriode[1][1].ValeurClasse, int16_t(N(11)));
  EXPECT_EQ(parPeriode[1][1].Bareme, NOTE_VINGT);
  EXPECT_EQ(parPeriode[1][2].ValeurEleve, int16_t(NOTE_AUCUNE));
  EXPECT_EQ(parPeriode[1][3].Date, JourScolaire(11, 5));
  ASSERT_EQ(parPeriode[2].size(), 3u);
  EXPECT_EQ(parPeriode[2][1].Date, JourScolaire(11, 5));  // the copy comes before January
  EXPECT_EQ(parPeriode[3].size(), 1u);                     // a summary point without grades
  EXPECT_EQ(parPeriode[3][0].ValeurEleve, int16_t(NOTE_AUCUNE));
  EXPECT_EQ(parPeriode[3][0].Meilleure, int16_t(NOTE_AUCUNE));
  // The year: Albert 12 then 11, Bernard 12 and nothing after.
  EXPECT_EQ(ValeursAnnuellesGraphe().MoyenneEleve, N(11, 50));
  EXPECT_EQ(ValeursAnnuellesGraphe().Meilleure, N(12));
  EXPECT_EQ(ValeursAnnuellesGraphe().Pire, N(11, 50));
  EXPECT_FALSE(ValeursAnnuellesGraphe().ValeursDifferentes);
  // The selection came back.
  EXPECT_EQ(PeriodeSelectionnee(), 1u);
  EXPECT_EQ(GenreSelectionPeriode(), 2);
}

TEST_F(TablesTravailNotes, GrilleDesAppreciations) {
  TRestaurationCrochets restauration(CrochetsAppreciationsEleve());
  const uint32_t eleve = Eleve("ALBERT", classe);
  struct Cas {
    const char* nom;
    uint8_t indicateurs[3][2];  // the report cards' two flags for slots 1 to 3
    std::vector<std::tuple<uint32_t, uint32_t, uint8_t>> lignes;
  };
  // Slot p shows columns 1 and 2; an appreciation exists for column 2 (record 100 + p) and column 8
  // (record 200 + p); the class's closing record is 77.
  const Cas cas[] = {
      {"sans periode suivante", {{1, 0}, {0, 0}, {0, 0}},
       {{1, 0, 1}, {1, 101, 2}, {2, 0, 1}, {2, 102, 2}, {3, 0, 1}, {3, 103, 2}, {10, 77, 4}}},
      {"deuxieme periode ouverte", {{1, 0}, {1, 0}, {1, 1}},
       {{1, 0, 1}, {1, 101, 2}, {1, 201, 8}, {2, 0, 1}, {2, 102, 2}, {2, 202, 8}, {3, 0, 1}, {3, 103, 2},
        {3, 203, 8}, {10, 77, 4}}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    CrochetsAppreciationsEleve().BulletinPeriode.Installer("essai", [&c](uint32_t, uint32_t periode) {
      TBulletinPeriode b;
      b.Existe = periode >= 1 && periode <= 3;
      if (b.Existe) b.Indicateur1 = c.indicateurs[periode - 1][0], b.Indicateur2 = c.indicateurs[periode - 1][1];
      b.ColonnesAffichees = {1, 2};
      return b;
    });
    CrochetsAppreciationsEleve().Appreciation.Installer(
        "essai", [](uint32_t, uint32_t, uint32_t, uint32_t periode, uint8_t colonne) -> uint32_t {
          return colonne == 2 ? 100 + periode : colonne == 8 ? 200 + periode : 0;
        });
    CrochetsAppreciationsEleve().Cloture.Installer("essai", [](uint32_t) -> uint32_t { return 77; });
    TableEleve().SurReference(eleve, [&] { return PreparerAppreciationsEleveService(service, classe, true), true; });
    EXPECT_EQ(Lignes(), c.lignes);
  }
  EXPECT_EQ(EtatAppreciationsEleve().SelectionEleves, std::vector<uint32_t>{eleve});
  // No current student: the table is empty.
  TableEleve().SurReference(eleve, [&] {
    LireArticleXi(TableEleve().Xi(), 0);
    PreparerAppreciationsEleveService(service, classe, true);
    return true;
  });
  EXPECT_TRUE(Lignes().empty());
  EXPECT_TRUE(EtatAppreciationsEleve().SelectionEleves.empty());
}

}  // namespace
}  // namespace korvale
