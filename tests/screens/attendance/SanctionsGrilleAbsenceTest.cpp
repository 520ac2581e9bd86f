// What the absence grid hands its painter for the displayed week: the sanction pattern of the
// selected student and the absence marks of each half-day, read from the cache.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "domain/reference/KorParametresBase.h"
#include "domain/schoollife/KorDossier.h"
#include "domain/schoollife/KorNatureSanction.h"
#include "domain/schoollife/KorSanction.h"
#include "screens/attendance/EcnEtatAbsRet.h"
#include "screens/attendance/KorGrilleAbsence.h"
#include "tests/screens/attendance/GrilleAbsenceDeTest.h"
#include "tests/domain/schoollife/AbsencesDeTest.h"
#include "ui/grids/DonneesGrilleZoom.h"

namespace korvale {
namespace {

// The absence tests' calendar (Monday 01/09/2008 starts week 1, Monday to Friday worked,
// Wednesday afternoon not) on a grid of 10 places a day whose afternoon starts at place 5, with
// the sanctions and their natures.
class SanctionsGrilleAbsence : public essai::AbsencesDeTest {
 protected:
  void AvantBase() override {
    AbsencesDeTest::AvantBase();
    InitialiserSanction();
  }
  void SetUp() override {
    AbsencesDeTest::SetUp();
    CalendrierDeTest();
    essai::PreparerGrilleAbsenceDeTest();
    CreerArticlesParDefautNatureSanction();
    if (essai::NatureSanctionDeGenre(GNS_Etablissement) == 0)
      CreerNatureSanction("Exclusion de l'\xE9tablissement", GNS_Etablissement);
  }
  void TearDown() override {
    essai::ViderGrilleAbsenceDeTest();
    RemplirExclusionsSemaine(1);
    AbsencesDeTest::TearDown();
  }
  static constexpr int32_t P = essai::PLACES_JOUR_GRILLE;
  static int32_t Y(int32_t jour, int32_t creneau) { return P * jour + creneau; }
  // A sanction of the student from `debut` to `fin` (0: none) lasting `jours` days.
  static uint32_t NouvelleSanction(uint32_t eleve, uint8_t genre, TDateTime debut, TDateTime fin, float jours,
                                   uint8_t demiJourneeDebut = 0) {
    TArticleSanction s;
    InitialiserArticleSanction(s);
    s.NumeroEleve = eleve;
    s.NumeroNatureSanction = essai::NatureSanctionDeGenre(genre);
    s.DateSanction = debut;
    s.DateDebut = debut;
    s.DateFin = fin;
    s.DureeSanction = jours;
    s.GenreDureeSanction = GDS_Jours;
    s.DemiJourneeDebut = demiJourneeDebut;
    return CreerSanction(s) ? TableSanction().NumeroCourant() : 0;
  }
  using TJours = std::array<std::array<uint8_t, 2>, 7>;
  TRestaurationCrochets<TCrochetsNatureSanction> crochetsNatures{CrochetsNatureSanction()};
  TRestaurationCrochets<TCrochetsDossier> crochetsDossier{CrochetsDossier()};
};

// Week 2 runs from Monday 08/09/2008 to Sunday 14/09.
TEST_F(SanctionsGrilleAbsence, TheWeeksSanctionPatternByKindDayAndHalf) {
  const TDateTime lundi = EncoderDate(2008, 9, 8);
  struct Cas {
    const char* nom;
    uint8_t genre;
    TDateTime debut, fin;
    float jours;
    uint8_t demiJourneeDebut;
    TJours attendu;
  };
  const std::vector<Cas> cas = {
      {"three days from Tuesday", GNS_ExclusionTemporaire, lundi + 1, lundi + 3, 3, 0,
       {{{0, 0}, {1, 1}, {2, 2}, {2, 3}, {0, 0}, {0, 0}, {0, 0}}}},
      {"one whole day", GNS_ExclusionTemporaire, lundi, lundi, 1, 0, {{{1, 3}}}},
      {"a morning", GNS_ExclusionTemporaire, lundi + 4, lundi + 4, 0.5f, 0,
       {{{0, 0}, {0, 0}, {0, 0}, {0, 0}, {4, 0}}}},
      {"an afternoon", GNS_ExclusionTemporaire, lundi + 4, lundi + 4, 0.5f, 1,
       {{{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 4}}}},
      // From the week before to Wednesday: the weekend and no worked day stay empty.
      {"from the week before", GNS_ExclusionTemporaire, lundi - 3, lundi + 2, 6, 0,
       {{{2, 2}, {2, 2}, {2, 3}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}}},
      // For good from Thursday: no end date.
      {"for good", GNS_ExclusionDefinitive, lundi + 3, 0, 0, 0,
       {{{0, 0}, {0, 0}, {0, 0}, {1, 1}, {2, 2}, {0, 0}, {0, 0}}}},
      {"out of the school from Tuesday to Friday", GNS_Etablissement, lundi + 1, lundi + 4, 4, 0,
       {{{0, 0}, {1, 1}, {2, 2}, {2, 2}, {2, 3}, {0, 0}, {0, 0}}}},
  };
  const uint32_t eleve = NouvelEleve("DURAND");
  DefinirElevesGrilleAbsences({eleve});
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    const uint32_t sanction = NouvelleSanction(eleve, c.genre, c.debut, c.fin, c.jours, c.demiJourneeDebut);
    ASSERT_NE(sanction, 0u);
    RemplirExclusionsSemaine(2);
    for (uint8_t genre = 0; genre < NOMBRE_GENRES_SANCTION_GRILLE; ++genre)
      EXPECT_EQ(MotifSanctionsSemaine()[genre], genre == c.genre ? c.attendu : TJours{}) << int(genre);
    ASSERT_TRUE(SupprimerSanctionParReference(sanction));
  }
}

TEST_F(SanctionsGrilleAbsence, TwoSelectedStudentsLeaveThePatternEmpty) {
  const TDateTime lundi = EncoderDate(2008, 9, 8);
  const uint32_t a = NouvelEleve("DURAND"), b = NouvelEleve("MARTIN");
  ASSERT_NE(NouvelleSanction(a, GNS_ExclusionTemporaire, lundi, lundi + 1, 2), 0u);
  DefinirElevesGrilleAbsences({a});
  RemplirExclusionsSemaine(2);
  EXPECT_NE(MotifSanctionsSemaine(), TMotifSanctionsSemaine{});
  const uint32_t sanction = TableSanction().NumeroCourant();
  DefinirElevesGrilleAbsences({a, b});
  RemplirExclusionsSemaine(2);
  EXPECT_EQ(MotifSanctionsSemaine(), TMotifSanctionsSemaine{});
  // The pattern's own walk leaves the sanctions table where it stood.
  DefinirElevesGrilleAbsences({a});
  ASSERT_TRUE(TableSanction().SurReference(sanction, [&] {
    RemplirExclusionsSemaine(3);
    return TableSanction().NumeroCourant() == sanction;
  }));
}

TEST_F(SanctionsGrilleAbsence, TheGridReadsHalfDayMarksFromTheCache) {
  const uint32_t eleve = NouvelEleve("DURAND");
  const uint32_t m = NouveauMotif("Maladie");
  // Week 2: Monday morning to Tuesday noon, Thursday's first three places, Friday from its
  // afternoon to the next Monday.
  NouvelleAbsence(eleve, uint32_t(7 * P + Y(0, 0)), uint32_t(7 * P + Y(1, 4)), m);
  NouvelleAbsence(eleve, uint32_t(7 * P + Y(3, 0)), uint32_t(7 * P + Y(3, 2)), m);
  NouvelleAbsence(eleve, uint32_t(7 * P + Y(4, 5)), uint32_t(14 * P + Y(0, 9)), m);
  EtatAbsRet().SemainesAffichees.Ajouter(2);
  DefinirElevesGrilleAbsences({eleve});
  RemplirCacheGrilleAbsences();
  ISourcePresenceEleve& source = SourcePresenceGrilleAbsences();
  struct Cas {
    int32_t jour;
    bool apresMidi;
    uint8_t code;
  };
  for (const Cas& c : std::vector<Cas>{{0, false, 1}, {0, true, 2}, {1, false, 3}, {1, true, 0}, {2, false, 0},
                                       {3, false, 4}, {3, true, 0}, {4, false, 0}, {4, true, 1}, {5, false, 0},
                                       {6, true, 0}, {-1, false, 0}, {7, false, 0}})
    EXPECT_EQ(source.CodeAbsenceDemiJournee(c.jour, c.apresMidi), c.code) << c.jour << " " << c.apresMidi;
  // No cache: no mark.
  LibererCacheGrilleAbsences(0);
  EXPECT_EQ(source.CodeAbsenceDemiJournee(0, false), 0);
}

TEST_F(SanctionsGrilleAbsence, TheGridReadsTheSanctionPatternByWeekday) {
  const TDateTime lundi = EncoderDate(2008, 9, 8);
  const uint32_t eleve = NouvelEleve("DURAND");
  ASSERT_NE(NouvelleSanction(eleve, GNS_ExclusionTemporaire, lundi + 1, lundi + 2, 2), 0u);
  DefinirElevesGrilleAbsences({eleve});
  RemplirExclusionsSemaine(2);
  ISourcePresenceEleve& source = SourcePresenceGrilleAbsences();
  EXPECT_EQ(source.CodeSanctionDemiJournee(GNS_ExclusionTemporaire, 1, false), 1);
  EXPECT_EQ(source.CodeSanctionDemiJournee(GNS_ExclusionTemporaire, 2, true), 3);
  EXPECT_EQ(source.CodeSanctionDemiJournee(GNS_ExclusionDefinitive, 1, false), 0);
  EXPECT_EQ(source.CodeSanctionDemiJournee(NOMBRE_GENRES_SANCTION_GRILLE, 1, false), 0);
  EXPECT_EQ(source.CodeSanctionDemiJournee(GNS_ExclusionTemporaire, 7, false), 0);
  // The default source answers none.
  ISourcePresenceEleve vide;
  EXPECT_EQ(vide.CodeSanctionDemiJournee(GNS_ExclusionTemporaire, 1, false), 0);
}

}  // namespace
}  // namespace korvale
