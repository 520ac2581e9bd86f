/*
 * Tests how the student list is filtered, dated and sorted, with no base behind it. An in-memory
 * source answers the list's questions from a small map of students, and the fixture installs it in
 * the shared list state before each test. Building the list copies those answers into table
 * records; key 1 finds a record by RangEleve and key 2 gives the sort order. Changing the sort
 * column takes effect once CalculerClesDeTri has run.
 */
#include "screens/people/KorEleveListe.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace korvale {
namespace {

constexpr uint32_t Classe = 5;

// Students of one class over a year from day 0; the display period is days 100 to 200.
struct SourceFixture : TSourceListeEleves {
  struct Fiche {
    uint32_t rang;
    std::string nom, prenom;
    double debut, fin;   // in the class
    std::map<int32_t, int32_t> options;   // rank -> subject's name-key position
  };
  // Keyed by student number (11 to 14), which differs from rang (1 to 4), so confusing the two
  // would show in the results.
  std::map<uint32_t, Fiche> eleves;
  double DebutAnnee() override { return 0; }
  void DonnerPeriode(uint8_t, double& debut, double& fin) override {
    debut = 100;
    fin = 200;
  }
  // Returns all students whatever the dates, which leaves the filtering by period to the list's
  // construction.
  std::vector<uint32_t> Eleves(uint8_t, uint32_t, double, double) override {
    std::vector<uint32_t> v;
    for (const auto& [e, f] : eleves) v.push_back(e);
    return v;
  }
  // Cuts the stay to the dates asked for, both ends included. Over days 100 to 200, CARON's 0 to
  // 150 becomes 100 to 150, while BERNARD's 0 to 50 ends too early and gives an empty answer.
  TAppartenanceListe Appartenance(uint8_t, uint32_t, uint32_t eleve, double debut, double fin) override {
    const Fiche& f = eleves.at(eleve);
    if (f.debut > fin || f.fin < debut) return {};
    return {true, std::max(f.debut, debut), std::min(f.fin, fin)};
  }
  // finClasse receives the real end of the stay, not cut to the dates asked for, and is left
  // untouched when the result is 0.
  uint32_t DerniereClasse(uint32_t eleve, double debut, double fin, double& finClasse) override {
    const Fiche& f = eleves.at(eleve);
    if (f.debut > fin || f.fin < debut) return 0;
    finClasse = f.fin;
    return Classe;
  }
  bool EstDansClasseSurAnnee(uint32_t, uint32_t) override { return true; }
  uint32_t RangEleve(uint32_t eleve) override { return eleves.at(eleve).rang; }
  std::string Nom(uint32_t eleve) override { return eleves.at(eleve).nom; }
  std::string Prenom(uint32_t eleve) override { return eleves.at(eleve).prenom; }
  double DateNaissance(uint32_t) override { return 0; }
  int32_t RangClasseMinimal(uint32_t, double, double) override { return 0; }
  int32_t RangMatiereOption(uint32_t eleve, int32_t rang) override {
    const auto& o = eleves.at(eleve).options;
    // The count check comes first because at() throws on a missing rank; 0 stands for no option,
    // as for CARON.
    return o.count(rang) ? o.at(rang) : 0;
  }
  uint32_t EleveDeRang(uint32_t rang) override {
    for (const auto& [e, f] : eleves)
      if (f.rang == rang) return e;
    return 0;
  }
};

class KorEleveListe : public ::testing::Test {
 protected:
  void SetUp() override {
    // Surnames rise with rang while first names fall (Zoe, Yann, Xavier, Alice), so sorting by
    // first name gives exactly the reverse order.
    source.eleves = {
        {11, {1, "ARNAUD", "Zoe", 0, 364, {{1, 8}}}},
        {12, {2, "BERNARD", "Yann", 0, 50, {{1, 3}}}},    // left before the period
        {13, {3, "CARON", "Xavier", 0, 150, {}}},         // leaves during the period
        {14, {4, "DUVAL", "Alice", 0, 364, {{1, 1}}}},    // the blank subject
    };
    etat = EtatListeEleves();
    EtatListeEleves().Source = &source;
  }
  void TearDown() override {
    // Must come before the state is restored, since the assignment replaces the Table that the
    // list was built in.
    DetruireListeEleves();
    EtatListeEleves() = etat;
  }
  // The students' record numbers in key 2 order.
  static std::vector<uint32_t> OrdreTri() {
    std::vector<uint32_t> rangs;
    PXi t = EtatListeEleves().Table;
    for (bool ok = LirePremierXi(t, 2); ok; ok = LireSuivantXi(t, 2)) rangs.push_back(EleveListeCourant().RangEleve);
    return rangs;
  }
  SourceFixture source;
  TEtatListeEleves etat;
};

TEST_F(KorEleveListe, AStudentOutsideThePeriodIsListedOnlyWhenAllAreShown) {
  EtatListeEleves().AfficherTousLesEleves = 0;
  ConstruireListeEleves(GenreListeClasses, {Classe}, false);
  EXPECT_EQ(OrdreTri(), (std::vector<uint32_t>{1, 3, 4}));

  EtatListeEleves().AfficherTousLesEleves = 1;
  ConstruireListeEleves(GenreListeClasses, {Classe}, false);
  ASSERT_EQ(OrdreTri(), (std::vector<uint32_t>{1, 2, 3, 4}));
  struct Attendu {
    uint32_t rang;
    double entree, sortie;
    uint8_t hors, sorti;
  };
  // ARNAUD's 0 to 364 is cut to 100 to 200. BERNARD, outside the period, keeps 0 to 50 and has
  // both flags. CARON leaves on day 150, before 200, so he counts as having left without being
  // outside.
  for (const Attendu& a : {Attendu{1, 100, 200, 0, 0}, Attendu{2, 0, 50, 1, 1}, Attendu{3, 100, 150, 0, 1}}) {
    PXi t = EtatListeEleves().Table;
    // The search takes its key from the current record, so RangEleve is written there first.
    EleveListeCourant().RangEleve = a.rang;
    ASSERT_GT(RechercherXi(t, 1), 0u);
    const TEleveListe& l = EleveListeCourant();
    EXPECT_EQ(l.RangEleve, a.rang);
    EXPECT_EQ(l.DateEntree, a.entree) << a.rang;
    EXPECT_EQ(l.DateSortie, a.sortie) << a.rang;
    EXPECT_EQ(l.HorsPeriode, a.hors) << a.rang;
    EXPECT_EQ(l.SortiPeriode, a.sorti) << a.rang;
  }
}

TEST_F(KorEleveListe, SortValuesFollowTheSortColumn) {
  struct Cas {
    const char* colonne;
    std::vector<uint32_t> ordre;
  };
  // For "1", the subject positions are 3 for student 2 and 8 for student 1; students 3 and 4
  // follow in name order. For "ColDateFin", the ends are 50, 150, 200 and 200, and the tie between
  // 1 and 4 falls back on the name.
  const std::vector<Cas> cas = {
      {"ColNomEleve", {1, 2, 3, 4}},
      {"ColPrenomEleve", {4, 3, 2, 1}},
      // Without option, or with the blank subject, a student sorts last.
      {"1", {2, 1, 3, 4}},
      {"ColDateFin", {2, 3, 1, 4}},
      // A column of no known kind gives name order, not the previous record's value.
      {"ColInconnue", {1, 2, 3, 4}},
      {"13", {1, 2, 3, 4}},
  };
  ConstruireListeEleves(GenreListeClasses, {Classe}, false);
  for (const Cas& c : cas) {
    // Sorting by option first leaves values that give 2, 1, 3, 4. If the next column failed to
    // replace them, the cases expecting name order would show it.
    EtatListeEleves().ColonneTri = "1";
    CalculerClesDeTri();
    EtatListeEleves().ColonneTri = c.colonne;
    CalculerClesDeTri();
    EXPECT_EQ(OrdreTri(), c.ordre) << c.colonne;
  }
}

TEST_F(KorEleveListe, ComputingTheSortValuesKeepsTheCurrentRecord) {
  ConstruireListeEleves(GenreListeClasses, {Classe}, false);
  PXi t = EtatListeEleves().Table;
  // Recomputing the sort values touches the records of the whole list, so the position taken here
  // must be put back afterwards.
  ASSERT_TRUE(LireArticleXi(t, 2));
  EtatListeEleves().ColonneTri = "ColPrenomEleve";
  CalculerClesDeTri();
  EXPECT_EQ(DonnerNumeroCourantXi(t), 2u);
  SauverPositionListeEleves();
  // Moves away after the save, so that finding record 2 again proves the restore and not a
  // position that never changed.
  ASSERT_TRUE(LireArticleXi(t, 4));
  RestaurerPositionListeEleves();
  EXPECT_EQ(DonnerNumeroCourantXi(t), 2u);
}

}  // namespace
}  // namespace korvale
