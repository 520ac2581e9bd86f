/*
 * Checks the table of notifiable events against an in-memory source holding six events. Each test
 * sets the included kinds and the source's mode, builds the table, then reads it back through a
 * plain walk of its records or through the table's own counts and filtered walks. Expected records
 * are written student/kind/event, with kind 0 for absences, 1 for lateness and 2 for meals. Kinds
 * and mode must be set before ConstruireTableEvenements, since each build replaces the records of
 * the one before.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ui/grids/TableEvenementsNotification.h"

namespace korvale {
namespace {

// Three students (positions 1 to 3; the third without guardian) and their events.
struct TSourceEssai : ISourceEvenementsNotification {
  uint8_t mode = 1;
  std::vector<TEvenementNotifiable> evenements;
  std::vector<int32_t> selectionnes;
  // Log of the students passed to PositionnerEleve, in call order. Nothing clears it between
  // builds, so a test sees the calls made since the source was created.
  std::vector<int32_t> positionnes;

  TSourceEssai() {
    auto evenement = [&](int32_t eleve, uint8_t genre, uint32_t numero, int32_t place, int32_t rangMotif, bool notifier) {
      TEvenementNotifiable e;
      e.Eleve = eleve;
      e.Genre = genre;
      e.Evenement = numero;
      e.PremierePlace = place;
      e.DernierePlace = place + 1;
      e.DateEvenement = 46000 + place;
      e.RangMotif = rangMotif;
      e.Motif = 100 + rangMotif;
      e.MarqueANotifier = notifier;
      e.Selectionne = true;
      // An unmarked event gets template 0, so student 2's absence adds nothing to the templates
      // gathered for that student.
      e.ModeleSMS = notifier ? 7 : 0;
      evenements.push_back(e);
    };
    evenement(1, geAbsence, 1, 20, 3, true);
    evenement(1, geRetard, 1, 22, 1, true);
    evenement(2, geAbsence, 2, 10, 5, false);
    evenement(2, geRetard, 2, 12, 2, true);
    evenement(3, geAbsence, 3, 30, 1, true);   // no guardian: never to notify
    evenement(2, geRepas, 4, 40, 0, true);
  }
  uint8_t ModePreparation() override { return mode; }
  double PremiereDateAnnee() override { return 46000; }
  int32_t PlacesParJour() override { return 10; }
  // The class is ten times the student's number. Student 1's first name is longer than a record
  // can keep, to exercise the cut.
  TEleveNotifiable Eleve(int32_t p) override {
    return {p, 10 * p, p != 3, p == 1 ? "Marie-Christine-Alexandra-Sophie" : "Hugo"};
  }
  std::vector<TEvenementNotifiable> EvenementsPeriode(uint8_t genre) override { return Filtrer(0, genre); }
  std::vector<int32_t> Eleves() override { return {1, 2, 3}; }
  std::vector<int32_t> ElevesSelectionnes() override { return selectionnes; }
  bool PasseFiltreCompte(int32_t eleve) override { return eleve != 3; }
  bool FiltreCompteActif() override { return true; }
  bool AStage(int32_t eleve) override { return eleve == 2; }
  std::vector<TEvenementNotifiable> EvenementsEleve(int32_t eleve, uint8_t genre) override { return Filtrer(eleve, genre); }
  void PositionnerEleve(int32_t eleve) override { positionnes.push_back(eleve); }
  // Student 0 matches every student, which lets the period query share this filter. Matches are
  // copies, in the order the constructor added them.
  std::vector<TEvenementNotifiable> Filtrer(int32_t eleve, uint8_t genre) {
    std::vector<TEvenementNotifiable> r;
    for (const auto& e : evenements)
      if (e.Genre == genre && (eleve == 0 || e.Eleve == eleve)) r.push_back(e);
    return r;
  }
};

// Key 0 returns the records in the order they were built; key 2 follows the order last set by
// DefinirTri.
std::vector<std::string> Contenu(TTableEvenementsNotification& t, int32_t cle = 0) {
  std::vector<std::string> r;
  TParcoursXi p;
  CommencerParcoursXi(p, t.Table(), cle);
  TArticleEvenementNotification a;
  while (ParcoursSuivantXi(p, &a))
    r.push_back(std::to_string(a.Eleve) + "/" + std::to_string(a.Genre) + "/" + std::to_string(a.Evenement));
  return r;
}

TEST(TableEvenementsNotification, OnlyTheKindsIncludedAreBuilt) {
  TSourceEssai source;
  TTableEvenementsNotification t;
  // Each kind is one bit of the mask: lateness is kind 1, so 1 << 1 = 2.
  t.GenresInclus = 1 << geRetard;
  t.ConstruireTableEvenements(source);
  EXPECT_EQ(Contenu(t), (std::vector<std::string>{"1/1/1", "2/1/2"}));
  t.GenresInclus = (1 << geAbsence) | (1 << geRetard);
  t.ConstruireTableEvenements(source);
  EXPECT_EQ(Contenu(t).size(), 5u);
  // Guardian and mark both needed.
  EXPECT_EQ(t.CompterEvenementsANotifier(), 3);
  // Student 3's absence carries template 7 too, but without a guardian only students 1 and 2
  // count.
  EXPECT_EQ(t.CompterElevesDuModele(7), 2);
  TArticleEvenementNotification a;
  ASSERT_TRUE(CopierArticleXi(t.Table(), 1, &a));
  // Record 1 is student 1's absence at place 20. At 10 places a day it starts at 46000 + 20 / 10 =
  // 46002 and ends at 46000 + 21 / 10 = 46002.1.
  EXPECT_DOUBLE_EQ(a.Debut, 46002);
  EXPECT_DOUBLE_EQ(a.Fin, 46002.1);
  EXPECT_EQ(a.Prenom.Lire(), "Marie-Christine-Alexandra");   // cut to 25 characters
  EXPECT_EQ(a.Classe, 10);
}

TEST(TableEvenementsNotification, ModesChooseTheStudents) {
  TSourceEssai source;
  TTableEvenementsNotification t;
  t.GenresInclus = 0xF;
  source.mode = 2;   // the count filter leaves student 3 out
  t.ConstruireTableEvenements(source);
  EXPECT_EQ(Contenu(t), (std::vector<std::string>{"1/0/1", "1/1/1", "2/0/2", "2/1/2", "2/2/4"}));
  source.mode = 3;   // internships: absences and lateness of student 2, no templates
  t.ConstruireTableEvenements(source);
  EXPECT_EQ(Contenu(t), (std::vector<std::string>{"2/0/2", "2/1/2"}));
  // Student 2's lateness is marked and has a guardian, so the zero comes from the mode itself.
  EXPECT_EQ(t.CompterEvenementsANotifier(), 0);
  source.mode = 4;   // two students: each opens with a header
  source.selectionnes = {2, 1};
  t.ConstruireTableEvenements(source);
  EXPECT_EQ(Contenu(t), (std::vector<std::string>{"2/0/0", "2/0/2", "2/1/2", "2/2/4", "1/0/0", "1/0/1", "1/1/1"}));
  // The log holds only this build's calls, in selection order: the builds in modes 2 and 3
  // positioned no student.
  EXPECT_EQ(source.positionnes, (std::vector<int32_t>{2, 1}));
  source.selectionnes = {1};   // one student: no header
  t.ConstruireTableEvenements(source);
  EXPECT_EQ(Contenu(t), (std::vector<std::string>{"1/0/1", "1/1/1"}));
}

TEST(TableEvenementsNotification, SortingByMotivePutsAbsencesBeforeLateness) {
  TSourceEssai source;
  source.mode = 2;
  TTableEvenementsNotification t;
  t.GenresInclus = (1 << geAbsence) | (1 << geRetard);
  t.ConstruireTableEvenements(source);
  t.DefinirTri(4, 3);   // motive rank, then the student
  // Absence motives 3, 5; lateness motives 1, 2 (+1000).
  EXPECT_EQ(Contenu(t, 2), (std::vector<std::string>{"1/0/1", "2/0/2", "1/1/1", "2/1/2"}));
  t.DefinirTri(3, 1);   // start, then the student
  // Places 10, 12, 20 and 22 start at 46001, 46001.2, 46002 and 46002.2, so student 2 now comes
  // first.
  EXPECT_EQ(Contenu(t, 2), (std::vector<std::string>{"2/0/2", "2/1/2", "1/0/1", "1/1/1"}));
}

TEST(TableEvenementsNotification, WalksOfTheRecordsToNotify) {
  TSourceEssai source;
  TTableEvenementsNotification t;
  t.GenresInclus = 0xF;
  t.ConstruireTableEvenements(source);
  std::vector<int32_t> eleves;
  // Returning false lets the walk go on to the end. Of the three absences only student 1's passes:
  // student 2's is unmarked and student 3 has no guardian.
  t.ParcourirANotifier(geAbsence, [&](const TArticleEvenementNotification& a) {
    eleves.push_back(a.Eleve);
    return false;
  });
  EXPECT_EQ(eleves, (std::vector<int32_t>{1}));
  // The walk is not given the source, yet it positions the student there. The table holds on to
  // the source from the build, so the source must outlive such walks.
  EXPECT_EQ(source.positionnes, (std::vector<int32_t>{1}));
  int n = 0;
  // Returning true stops the walk, and the walk then returns true itself.
  EXPECT_TRUE(t.ParcourirEvenementsEleve(2, geRetard, [&](const TArticleEvenementNotification&) { return ++n == 1; }));
  EXPECT_EQ(n, 1);
  std::set<uint32_t> modeles;
  EXPECT_TRUE(t.DonnerModelesEleve(2, 99, modeles));
  EXPECT_EQ(modeles, (std::set<uint32_t>{7}));
  EXPECT_FALSE(t.DonnerModelesEleve(3, 99, modeles));
  // With the last argument true, the default template 99 takes the place of the events' own. The 7
  // found earlier is gone, so results do not pile up in the set.
  EXPECT_TRUE(t.DonnerModelesEleve(2, 99, modeles, true));
  EXPECT_EQ(modeles, (std::set<uint32_t>{99}));
  // By template: the default one also takes the records without template.
  auto compter = [&](uint32_t modele, uint32_t defaut, bool tous) {
    int k = 0;
    t.ParcourirEvenementsEleveModele(1, geAbsence, modele, defaut, tous, [&](const TArticleEvenementNotification&) {
      ++k;
      return false;
    });
    return k;
  };
  EXPECT_EQ(compter(7, 99, false), 1);
  EXPECT_EQ(compter(8, 99, false), 0);
  // Student 1's only absence has template 7, so a search for 8 finds it only when the last flag
  // lifts the template test.
  EXPECT_EQ(compter(8, 99, true), 1);
  // A walk gives the table's position back.
  ASSERT_TRUE(LireArticleXi(t.Table(), 2));
  t.ParcourirEvenements([](const TArticleEvenementNotification&) { return false; });
  EXPECT_EQ(DonnerNumeroCourantXi(t.Table()), 2u);
}

}  // namespace
}  // namespace korvale
