#include "screens/grades/KorAffService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace korvale {
namespace {

TLigneService Ligne(uint32_t service, uint32_t reference, bool principale, uint32_t rangMatiereReference) {
  TLigneService l;
  l.Service = service;
  l.ServiceReference = reference;
  l.Principale = principale;
  l.RangMatiereReference = rangMatiereReference;
  l.RangMatiere = rangMatiereReference;
  return l;
}

std::vector<uint32_t> Trier(std::vector<TLigneService> lignes) {
  std::sort(lignes.begin(), lignes.end(),
            [](const TLigneService& a, const TLigneService& b) { return ComparerLignesService(a, b) < 0; });
  std::vector<uint32_t> services;
  for (const auto& l : lignes) services.push_back(l.Service);
  return services;
}

// Rows equal on both sort columns come out grouped by reference service, each group's principal
// row first; the sort columns decide before that, texts without regard to case.
TEST(ModeleListeServices, RowsGroupByReferenceServicePrincipalFirst) {
  std::vector<TLigneService> lignes = {
      Ligne(11, 20, false, 2), Ligne(10, 10, false, 1), Ligne(20, 20, true, 2),
      Ligne(12, 10, true, 1),  Ligne(13, 10, false, 1),
  };
  lignes[2].RangSousMatiere = 0;
  lignes[4].RangSousMatiere = 7;
  EXPECT_EQ(Trier(lignes), (std::vector<uint32_t>{12, 10, 13, 20, 11}));

  // Sort columns first: the lower number, then the text case-insensitively, whatever the groups.
  lignes[4].CleTri1 = MIN_CLE_SERVICE + 1;
  lignes[1].TexteTri1 = "b";
  lignes[3].TexteTri1 = "A";
  lignes[0].TexteTri1 = "a";
  lignes[2].TexteTri1 = "B";
  EXPECT_EQ(Trier(lignes), (std::vector<uint32_t>{12, 11, 10, 20, 13}));

  // The same row twice compares equal: the second is not added.
  EXPECT_EQ(ComparerLignesService(lignes[0], lignes[0]), 0);
}

// "Toutes" sorts first and "Aucune" last whatever the other texts, also the text whose codes
// all come out lowest (which a plain shift would put level with "Toutes") and with many
// additional periods.
TEST(ModeleListeServices, ActivePeriodsScoreKeepsAllFirstAndNoneLast) {
  const std::vector<std::string> aucunAdditionnel;
  const std::vector<std::string> textes = {"T1,2,3  S1,2  AC", "T1", "T2", "S1", "AC", "Brevet blanc", "T1,3  S2"};
  for (const auto& t : textes) {
    const int32_t score = ScorePeriodesActives(t, "Toutes", "Aucune", aucunAdditionnel);
    EXPECT_GT(score, ScorePeriodesActives("Toutes", "Toutes", "Aucune", aucunAdditionnel)) << t;
    EXPECT_LT(score, ScorePeriodesActives("Aucune", "Toutes", "Aucune", aucunAdditionnel)) << t;
  }
  EXPECT_EQ(ScorePeriodesActives("Toutes", "Toutes", "Aucune", aucunAdditionnel), MIN_CLE_SERVICE);
  EXPECT_EQ(ScorePeriodesActives("Aucune", "Toutes", "Aucune", aucunAdditionnel), MAX_CLE_SERVICE);

  // The codes order the texts: trimesters first, then semesters, the whole year last.
  auto score = [&](const char* t) { return ScorePeriodesActives(t, "Toutes", "Aucune", aucunAdditionnel); };
  EXPECT_LT(score("T1,2"), score("T1"));
  EXPECT_LT(score("T1"), score("T2"));
  EXPECT_LT(score("T2"), score("S1"));
  EXPECT_LT(score("S1"), score("AC"));
  EXPECT_EQ(score("T1,2") - score("T1,2,3"), 8);

  // With additional periods, a text missing an early one scores above one missing a late one.
  const std::vector<std::string> trois = {"Brevet", "Bac blanc", "Oral"};
  EXPECT_GT(ScorePeriodesActives("T1  Bac blanc  Oral", "Toutes", "Aucune", trois),
            ScorePeriodesActives("T1  Brevet  Bac blanc", "Toutes", "Aucune", trois));
  EXPECT_LT(ScorePeriodesActives("T1  Brevet", "Toutes", "Aucune", trois),
            ScorePeriodesActives("T2  Brevet", "Toutes", "Aucune", trois));

  // So many additional periods that the sum leaves the 32-bit range: still between the two ends.
  std::vector<std::string> additionnels;
  for (int i = 0; i < 200000; ++i) additionnels.push_back("P" + std::to_string(i) + "#");
  for (const char* t : {"AC", "T1  P1#", "T1,2,3  S1,2  AC"}) {
    const int32_t score = ScorePeriodesActives(t, "Toutes", "Aucune", additionnels);
    EXPECT_GT(score, MIN_CLE_SERVICE) << t;
    EXPECT_LT(score, MAX_CLE_SERVICE) << t;
  }
}

// "Max minus" numbers never wrap: a count beyond the 32-bit range stays at the bottom end.
TEST(ModeleListeServices, MaxMinusNumbersStayInRange) {
  EXPECT_EQ(CleNombreDevoirs(0, 0), MAX_CLE_SERVICE);
  EXPECT_EQ(CleNombreDevoirs(2, 3), MAX_CLE_SERVICE - 2003);
  EXPECT_GT(CleNombreDevoirs(1, 0), CleNombreDevoirs(5000000, 0));
  EXPECT_EQ(CleNombreDevoirs(5000000, 0), MIN_CLE_SERVICE);
  EXPECT_EQ(CleMaxMoins(-5), MAX_CLE_SERVICE);
}

TEST(ModeleListeServices, ActivePeriodsText) {
  using P = TPeriodeService;
  const struct {
    std::vector<P> periodes;
    const char* attendu;
  } cas[] = {
      {{{P::Trimestre, 1, "", true}, {P::Trimestre, 2, "", true}, {P::Semestre, 1, "", true}}, "Toutes"},
      {{{P::Trimestre, 1, "", true}, {P::Trimestre, 2, "", false}, {P::Trimestre, 3, "", true}}, "T1,3"},
      {{{P::Trimestre, 1, "", true}, {P::Semestre, 1, "", true}, {P::Semestre, 2, "", true}, {P::Annee, 1, "", false}},
       "T1  S1,2"},
      {{{P::Semestre, 2, "", true}, {P::Annee, 1, "", true}, {P::Autre, 1, "Brevet", true}, {P::Trimestre, 1, "", false}},
       "S2  AC  Brevet"},
      {{{P::Trimestre, 1, "", false}, {P::Annee, 1, "", false}}, "Aucune"},
      {{}, "Toutes"},
  };
  for (const auto& c : cas) EXPECT_EQ(TextePeriodesActives(c.periodes, "Toutes", "Aucune"), c.attendu);
}

TEST(ModeleListeServices, SortColumnNames) {
  const struct {
    const char* nom;
    bool periode;
    int32_t numero;
  } cas[] = {
      {"ColServiceMatiere", false, 1}, {"ColServiceJeuCoefficient", false, 12}, {"ColServiceBidon", false, 0},
      {"ColServiceInconnue", false, -1}, {"C3", true, 3}, {"C12", true, 12}, {"C", false, -1}, {"Cx", false, -1},
  };
  for (const auto& c : cas) {
    const TColonneTriService col = AnalyserColonneTriService(c.nom);
    EXPECT_EQ(col.Periode, c.periode) << c.nom;
    EXPECT_EQ(col.Numero, c.numero) << c.nom;
  }
  std::string un = "ColServiceProfesseur", deux;
  NormaliserColonnesTriService(un, deux);
  EXPECT_EQ(un, "ColServiceMatiere");
  EXPECT_EQ(deux, "ColServiceEleve");
  un = std::string(40, 'C');
  deux = "C1";
  NormaliserColonnesTriService(un, deux);
  EXPECT_EQ(un.size(), 30u);
}

TEST(ModeleListeServices, CellTexts) {
  EXPECT_EQ(TexteClasseGroupe("3A", "Latin", true), "Latin < 3A");
  EXPECT_EQ(TexteClasseGroupe("3A", "Latin", false), "3A > Latin");
  EXPECT_EQ(TexteClasseGroupe("", "Latin", false), "Latin");
  EXPECT_EQ(TexteClasseGroupe("3A", "", true), "3A");

  TLigneService l;
  l.RangMatiere = l.RangMatiereLibelle = 4;
  EXPECT_EQ(TexteMatiereLigne(l, "", "Anglais", true), "Anglais");
  l.RangSousMatiere = 2;
  EXPECT_EQ(TexteMatiereLigne(l, "Oral", "Anglais", false), "Oral");
  EXPECT_EQ(TexteMatiereLigne(l, "Oral", "Anglais", true), "Oral (Anglais)");
  l.RangMatiereLibelle = 5;
  EXPECT_EQ(TexteMatiereLigne(l, "Oral", "Anglais", false), "Oral (Anglais)");

  // A group service whose students are in no class has no coefficient to show.
  l.CoefficientGeneralModifiable = true;
  l.CoefficientGeneral = 0x0200;
  l.NombreClasses = 0;
  EXPECT_EQ(TexteCoefficientLigne(l), "");
  l.NombreClasses = 2;
  EXPECT_FALSE(TexteCoefficientLigne(l).empty());
  l.CoefficientGeneralDivers = true;
  EXPECT_EQ(TexteCoefficientLigne(l), "#");
  l.CoefficientGeneralModifiable = false;
  EXPECT_EQ(TexteCoefficientLigne(l), "");
}

}  // namespace
}  // namespace korvale
