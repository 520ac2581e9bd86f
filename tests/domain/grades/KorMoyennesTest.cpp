#include "domain/grades/KorMoyennes.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "domain/grades/KorDevoir.h"
#include "domain/grades/KorHarmonisation.h"
#include "domain/grades/KorNoteDEleve.h"
#include "domain/grades/KorRelationDevoirService.h"
#include "domain/grades/KorRelationProfMetaMatiere.h"
#include "tests/domain/grades/MoyennesDeTest.h"

namespace korvale {
namespace {

using essai::JourScolaire;
using essai::N;

class Moyennes : public essai::MoyennesDeTest {};

// The worked cases of a student's service average, one row each.
TEST_F(Moyennes, ServiceAvecSousServicesSelonLeReglage) {
  struct Cas {
    const char* nom;
    bool parSousService;
    TNote brute, ponderee;
  };
  const Cas cas[] = {
      // 12 (coefficient 2) and the mean of 14 and 16 (coefficient 1): (24 + 15) / 3.
      {"par sous-service", true, N(13, 50), N(13)},
      // Every grade together: (12 + 14 + 16) / 3.
      {"toutes les notes ensemble", false, N(14), N(14)},
  };
  const uint32_t eleve = Eleve("ALBERT", classe);
  const uint32_t ecrit = SousService(service, CreerSM(maths, "ECRIT"), 512);
  const uint32_t oral = SousService(service, CreerSM(maths, "ORAL"), 256);
  ASSERT_NE(ecrit, 0u);
  ASSERT_NE(oral, 0u);
  ASSERT_NE(Devoir(ecrit, {{eleve, N(12)}}), 0u);
  ASSERT_NE(Devoir(oral, {{eleve, N(14)}}), 0u);
  ASSERT_NE(Devoir(oral, {{eleve, N(16)}}), 0u);
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    ASSERT_TRUE(SurRPS(1, service, [&] { return ModifierMoyenneDesSousServicesRelationPeriodeService(c.parSousService); }));
    const TMoyennes m = DansService(eleve, service);
    EXPECT_EQ(m.Brute, c.brute);
    EXPECT_EQ(m.Ponderee, c.ponderee);
    EXPECT_EQ(m.Harmonisee, NOTE_NON_DEFINIE);  // the switch is off
  }
}

// General averages: an optional service raises the weighted average by its points above 10
// only, while the unweighted one counts it like any other.
TEST_F(Moyennes, ServiceFacultatifDansLaMoyenneGenerale) {
  struct Cas {
    TNote facultative, brute, ponderee;
  };
  const Cas cas[] = {{N(14), N(12), N(14)}, {N(8), N(9), N(10)}};
  const uint32_t latin = Service(CreerM("LATIN"), prof, classe, 0);
  ASSERT_NE(latin, 0u);
  Facultatif(latin);
  int i = 0;
  for (const Cas& c : cas) {
    const uint32_t eleve = Eleve("ELEVE" + std::to_string(++i), classe);
    ASSERT_NE(Devoir(service, {{eleve, N(10)}}), 0u);
    ASSERT_NE(Devoir(latin, {{eleve, c.facultative}}), 0u);
    for (const auto& m : {DeEleve(eleve, [&] { return CalculerMoyennesGeneralesEleveServices({service, latin}, 0, 0); }),
                          DeEleve(eleve, [&] { return CalculerMoyennesGeneralesEleve(0, classe); })}) {
      EXPECT_EQ(m.Brute, c.brute) << c.facultative;
      EXPECT_EQ(m.Ponderee, c.ponderee) << c.facultative;
    }
  }
}

// Coefficients of 0 for every service of the student's set: the list form falls back to 1.00,
// the student's own general average has nothing to divide by.
TEST_F(Moyennes, CoefficientsTousNuls) {
  const uint32_t francais = Service(CreerM("FRANCAIS"), prof, classe, 0);
  const uint32_t eleve = Eleve("ALBERT", classe);
  ASSERT_NE(Devoir(service, {{eleve, N(10)}}), 0u);
  ASSERT_NE(Devoir(francais, {{eleve, N(14)}}), 0u);
  FixerCoefficientDuService(service, 0, 1, 0);
  FixerCoefficientDuService(francais, 0, 1, 0);
  EXPECT_EQ(DeEleve(eleve, [&] { return CalculerMoyennesGeneralesEleveServices({service, francais}, 0, 0); }).Ponderee,
            N(12));
  EXPECT_EQ(DeEleve(eleve, [&] { return CalculerMoyennesGeneralesEleve(0, classe); }).Ponderee, NOTE_AUCUNE);
  // With a coefficient of 2 for one of them, both forms weigh it.
  FixerCoefficientDuService(francais, 0, 1, 512);
  EXPECT_EQ(DeEleve(eleve, [&] { return CalculerMoyennesGeneralesEleve(0, classe); }).Ponderee, N(14));
}

// The year: trimesters of coefficients 1, 1, 2 averaging 10, 12 and 13.
TEST_F(Moyennes, MoyenneAnnuelleParTrimestres) {
  const uint32_t eleve = Eleve("ALBERT", classe);
  ASSERT_NE(Devoir(service, {{eleve, N(10)}}, 1, JourScolaire(10, 1)), 0u);
  ASSERT_NE(Devoir(service, {{eleve, N(12)}}, 2, JourScolaire(1, 10)), 0u);
  ASSERT_NE(Devoir(service, {{eleve, N(13)}}, 3, JourScolaire(4, 10)), 0u);
  ASSERT_TRUE(SurRPC(classe, 3, [] { return ModifierCoefficientRelationPeriodeClasse(512); }));
  TListeNotesMoyenne periodes;
  const TMoyennes m =
      DeEleve(eleve, [&] { return CalculerMoyennesAnnuellesEleveService(service, 0, 0, &periodes); });
  EXPECT_EQ(m.Brute, N(11, 67));
  EXPECT_EQ(m.Ponderee, N(12));
  ASSERT_EQ(periodes.nombre, 3);
  EXPECT_EQ(periodes.entrees[2].note, N(13));
  EXPECT_EQ(periodes.entrees[2].coefficient, 512);
  // The selection came back as it was.
  EXPECT_EQ(PeriodeSelectionnee(), 1u);
  EXPECT_EQ(GenreSelectionPeriode(), 2);
  EXPECT_EQ(ParametresBase().PeriodeCouranteParDecoupage[1], 2);
  // A single period asked for selects it for the call only.
  EXPECT_EQ(DeEleve(eleve, [&] { return CalculerMoyennesEleveServicePeriode(service, 0, 0, 2, 3); }).Ponderee, N(13));
  EXPECT_EQ(PeriodeSelectionnee(), 1u);
  // The whole year as the selection: the general average takes the yearly service average.
  SelectionnerPeriode(1, 6);
  EXPECT_EQ(DeEleve(eleve, [&] { return CalculerMoyennesGeneralesEleveServices({service}, 0, 0); }).Ponderee, N(12));
}

// Ranks in the class, the class averages, and the best and worst averages of the service.
TEST_F(Moyennes, RangsEtExtremesDeLaClasse) {
  const TNote notes[] = {N(15), N(12), N(12), N(9)};
  const int32_t rangs[] = {1, 2, 2, 4};
  std::vector<uint32_t> eleves;
  std::vector<std::pair<uint32_t, TNote>> saisies;
  for (TNote n : notes) {
    eleves.push_back(Eleve("ELEVE" + std::to_string(eleves.size()), classe));
    saisies.push_back({eleves.back(), n});
  }
  ASSERT_NE(Devoir(service, saisies), 0u);
  for (size_t i = 0; i < eleves.size(); ++i) {
    int32_t rang = -1;
    TMoyennes m;
    TableClasse().SurReference(classe, [&] { return m = CalculerMoyennesClasseService(service, eleves[i], &rang), true; });
    EXPECT_EQ(rang, rangs[i]) << i;
    EXPECT_EQ(m.Ponderee, N(12));
  }
  int32_t rang = -1;
  TableClasse().SurReference(classe, [&] { return CalculerMoyennesGeneralesClasse(0, eleves[3], &rang), true; });
  EXPECT_EQ(rang, 4);
  const TExtremesMoyennes e = DonnerExtremesMoyennesService(service);
  EXPECT_EQ(e.Minimum.Ponderee, N(9));
  EXPECT_EQ(e.Maximum.Ponderee, N(15));
}

// A best student average of 0.00 is a real maximum; a service without any grade has none.
TEST_F(Moyennes, ExtremesAZero) {
  const uint32_t a = Eleve("ALBERT", classe), b = Eleve("BERNARD", classe);
  EXPECT_EQ(DonnerExtremesMoyennesService(service).Maximum.Ponderee, NOTE_NON_DEFINIE);
  ASSERT_NE(Devoir(service, {{a, N(0)}, {b, N(0)}}), 0u);
  const TExtremesMoyennes e = DonnerExtremesMoyennesService(service);
  EXPECT_EQ(e.Maximum.Ponderee, N(0));
  EXPECT_EQ(e.Maximum.Brute, N(0));
  EXPECT_EQ(e.Minimum.Ponderee, N(0));
}

// The student's adjustment, capped at 20.00 and floored at 0.00.
TEST_F(Moyennes, AjustementBorne) {
  struct Cas {
    TNote note;
    uint16_t ajustement;
    TNote attendue;
  };
  const Cas cas[] = {{N(19), N(2), N(20)}, {N(1), uint16_t(N(2) | BIT_SIGNE_NOTE), N(0)}, {N(12), N(2), N(14)}};
  ASSERT_TRUE(SurRPS(1, service, [] { return ModifierPrendreEnCompteBonusRelationPeriodeService(1); }));
  int i = 0;
  for (const Cas& c : cas) {
    const uint32_t eleve = Eleve("ELEVE" + std::to_string(++i), classe);
    ASSERT_NE(Devoir(service, {{eleve, c.note}}), 0u);
    ASSERT_TRUE(DefinirBonusEleveServicePeriode(eleve, service, c.ajustement, 1));
    const TMoyennes m = DansService(eleve, service);
    EXPECT_EQ(m.Ponderee, c.attendue) << i;
    EXPECT_EQ(m.Brute, c.note) << i;  // the adjustment is the report card's only
  }
}

// Absent from every assignment: the absent code, which counts for nothing in the general and
// class averages; a student who left before the period is not concerned and not counted.
TEST_F(Moyennes, AbsentEtEleveParti) {
  const uint32_t francais = Service(CreerM("FRANCAIS"), prof, classe, 0);
  const uint32_t absent = Eleve("ALBERT", classe), present = Eleve("BERNARD", classe);
  const uint32_t parti = Eleve("CAMUS", classe, JourScolaire(11, 15));
  ASSERT_NE(Devoir(service, {{absent, NOTE_ABSENT}, {present, N(8)}}), 0u);
  ASSERT_NE(Devoir(service, {{absent, NOTE_ABSENT}, {present, N(10)}}), 0u);
  ASSERT_NE(Devoir(francais, {{absent, N(12)}, {present, N(12)}}), 0u);
  EXPECT_EQ(DansService(absent, service).Ponderee, NOTE_ABSENT);
  EXPECT_EQ(DeEleve(absent, [&] { return CalculerMoyennesGeneralesEleve(0, classe); }).Ponderee, N(12));

  // The second trimester: the student who left is concerned by nothing.
  SelectionnerPeriode(2, 2);
  ASSERT_NE(Devoir(service, {{absent, N(6)}, {present, N(14)}, {parti, N(20)}}, 2, JourScolaire(1, 10)), 0u);
  const TMoyennes m = DansService(parti, service);
  EXPECT_EQ(m.Brute, NOTE_NON_DEFINIE);
  EXPECT_EQ(m.Ponderee, NOTE_NON_DEFINIE);
  TMoyennes c;
  TableClasse().SurReference(classe, [&] { return c = CalculerMoyennesClasseService(service, 0), true; });
  EXPECT_EQ(c.Ponderee, N(10));
}

// The level's subject average through its classes and through its students.
TEST_F(Moyennes, MoyennesDeNiveau) {
  const uint32_t niveau = CreerN("SIXIEME");
  TableClasse().SurReference(classe, [&] { return ModifierNiveauClasse(niveau), true; });
  const uint32_t autre = CreerC("6B", niveau);
  const uint32_t serviceB = Service(maths, prof, autre, 0);
  const uint32_t a1 = Eleve("A1", classe), a2 = Eleve("A2", classe), b1 = Eleve("B1", autre);
  ASSERT_NE(Devoir(service, {{a1, N(10)}, {a2, N(12)}}), 0u);
  ASSERT_NE(Devoir(serviceB, {{b1, N(17)}}), 0u);
  TMoyennes parClasse, parEleve;
  TableNiveau().SurReference(niveau, [&] {
    parClasse = CalculerMoyennesNiveauMatiereParClasse(maths, 0);
    parEleve = CalculerMoyennesNiveauMatiereParEleve(maths, 0);
    return true;
  });
  EXPECT_EQ(parClasse.Ponderee, N(14));  // (11 + 17) / 2
  EXPECT_EQ(parEleve.Ponderee, N(13));   // (10 + 12 + 17) / 3
  // A subject the class does not have: not concerned.
  const uint32_t chimie = CreerM("CHIMIE");
  TMoyennes sansService;
  TableClasse().SurReference(classe, [&] { return sansService = CalculerMoyennesClasseMatiere(chimie, 0), true; });
  EXPECT_EQ(sansService.Ponderee, NOTE_NON_DEFINIE);
}

}  // namespace
}  // namespace korvale
