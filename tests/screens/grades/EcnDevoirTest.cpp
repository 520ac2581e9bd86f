#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "domain/reference/KorRelationPeriodeClasse.h"
#include "screens/grades/EcnDevoir.h"
#include "tests/domain/grades/MoyennesDeTest.h"

namespace korvale {
namespace {

using essai::JourScolaire;
using essai::N;

// The default period: the current one when open and graded, else the next open one of its
// division's cycle, else the current one.
TEST(ReglesDevoir, DefaultPeriodCycle) {
  struct TCas {
    uint8_t notation;
    uint32_t courante;
    std::set<uint32_t> ouvertes;
    uint32_t attendue;
  };
  const TCas cas[] = {
      {1, 2, {1, 2, 3}, 2}, {1, 2, {1, 3}, 3}, {1, 3, {1}, 1},  {1, 2, {}, 2},    {1, 0, {2}, 2},
      {2, 5, {4}, 4},       {2, 4, {}, 4},     {3, 6, {}, 6},   {0, 0, {1}, 0},
  };
  for (const TCas& c : cas)
    EXPECT_EQ(PeriodeParDefautDevoir(c.notation, c.courante, [&c](uint32_t p) { return c.ouvertes.contains(p); }),
              c.attendue)
        << &c - cas;
}

// What the form enables: a locked assignment keeps its rows, a frozen one its lock and rows only,
// viewing nothing.
TEST(ReglesDevoir, EnablingRules) {
  struct TCas {
    bool modifiable, verrouille, fige;
    TActivationDevoir attendu;
  };
  const TCas cas[] = {
      {true, false, false, {true, true, true, true}},   {true, true, false, {false, false, true, true}},
      {true, false, true, {false, true, false, true}},  {false, false, false, {false, false, false, false}},
      {true, true, true, {false, false, false, true}},
  };
  for (const TCas& c : cas) {
    const TActivationDevoir a = CalculerActivationDevoir(c.modifiable, c.verrouille, c.fige);
    EXPECT_EQ(a.InfosDevoir, c.attendu.InfosDevoir) << &c - cas;
    EXPECT_EQ(a.InfosServices, c.attendu.InfosServices) << &c - cas;
    EXPECT_EQ(a.Verrou, c.attendu.Verrou) << &c - cas;
    EXPECT_EQ(a.CreerValider, c.attendu.CreerValider) << &c - cas;
  }
}

// The comment counts characters of the stored text, not UTF-8 bytes.
TEST(ReglesDevoir, CommentOfTwentyCharacters) {
  struct TCas {
    std::string avant;
    bool coupe;
    std::string apres;
  };
  const std::string e20 = [] {
    std::string s;
    for (int i = 0; i < 20; ++i) s += "\xC3\xA9";
    return s;
  }();
  const TCas cas[] = {
      {"Contr\xC3\xB4le", false, "Contr\xC3\xB4le"},
      {e20, false, e20},
      {e20 + "x", true, e20},
      {"abcdefghijklmnopqrstu", true, "abcdefghijklmnopqrst"},
  };
  for (const TCas& c : cas) {
    std::string texte = c.avant;
    EXPECT_EQ(LimiterCommentaireDevoir(texte), c.coupe) << c.avant;
    EXPECT_EQ(texte, c.apres);
  }
}

// The 6A maths service with the first trimester selected.
class DevoirFiche : public essai::MoyennesDeTest {};

// A group service with three class parts gives three rows, each with its default period.
TEST_F(DevoirFiche, CreationRowsOfAGroupService) {
  const uint32_t groupe = CreerG("Latin"), latin = CreerM("LATIN");
  uint32_t n = 0;
  for (uint32_t c : {classe, CreerC("6B"), CreerC("6C")}) {
    const uint32_t e = Eleve("E" + std::to_string(++n), c);
    AffecterEleveAGroupe(e, groupe, JourScolaire(9, 2), FIN_DES_TEMPS);
  }
  const uint32_t s = Service(latin, prof, 0, groupe);
  ASSERT_NE(s, 0u);
  const std::vector<TLigneDevoir> lignes = LignesDevoir(s, 0, true);
  ASSERT_EQ(lignes.size(), 3u);
  std::set<uint32_t> classes;
  for (const TLigneDevoir& l : lignes) {
    classes.insert(LireS(l.Service).Classe);
    EXPECT_EQ(l.Periode1, 1u);
    EXPECT_EQ(l.Periode2, 0u);
  }
  EXPECT_EQ(classes.size(), 3u);
  // Closed first trimester of 6B: its row takes the second one.
  const uint32_t b = LireS(lignes[1].Service).Classe;
  ASSERT_TRUE(SurRPC(b, 1, [] { return ModifierClotureNotesRelationPeriodeClasse(1); }));
  const std::vector<TLigneDevoir> apres = LignesDevoir(s, 0, true);
  EXPECT_EQ(apres[1].Periode1, 2u);
  EXPECT_EQ(apres[0].Periode1, 1u);
  EXPECT_EQ(LignesDevoir(service, 0, true).size(), 1u);
}

// A graded assignment in a closed period is frozen; its periods cannot move from or to a closed
// graded period; the second period cannot repeat the first.
TEST_F(DevoirFiche, FrozenAssignmentAndPeriodEdits) {
  const uint32_t e = Eleve("ALAIN", classe);
  const uint32_t devoir = Devoir(service, {{e, N(12)}}, 1);
  ASSERT_NE(devoir, 0u);
  TValeursDevoir v;
  v.Devoir = devoir;
  v.Service = service;
  v.Lignes = LignesDevoir(service, devoir, false);
  ASSERT_EQ(v.Lignes.size(), 1u);
  EXPECT_EQ(v.Lignes[0].Periode1, 1u);
  EXPECT_FALSE(EstDevoirFige(v));
  EXPECT_EQ(ChangerPeriodeLigneDevoir(v, 0, true, 1), "EcnDevoirPeriodeDejaAffecteeALaPeriode1");
  EXPECT_EQ(ChangerPeriodeLigneDevoir(v, 0, true, 2), "");
  EXPECT_EQ(v.Lignes[0].Periode2, 2u);
  EXPECT_EQ(ChangerPeriodeLigneDevoir(v, 0, false, 2), "");
  EXPECT_EQ(v.Lignes[0].Periode1, 2u);
  EXPECT_EQ(v.Lignes[0].Periode2, 0u);  // the same period twice: the second goes
  v.Lignes[0] = {service, 1, 0};
  ASSERT_TRUE(SurRPC(classe, 1, [] { return ModifierClotureNotesRelationPeriodeClasse(1); }));
  EXPECT_TRUE(EstDevoirFige(v));
  v.Creation = true;
  EXPECT_FALSE(EstDevoirFige(v));
  v.Creation = false;
  EXPECT_EQ(RefusEditionPeriodeDevoir(v, 0, false), "EcnDevoirModifierPeriodeClotureeEtDevoirNote");
  EXPECT_EQ(RefusEditionPeriodeDevoir(v, 0, true), "");
  EXPECT_EQ(ChangerPeriodeLigneDevoir(v, 0, true, 1), "EcnDevoirPeriodeDejaAffecteeALaPeriode1");
  ASSERT_TRUE(SurRPC(classe, 2, [] { return ModifierClotureNotesRelationPeriodeClasse(1); }));
  EXPECT_EQ(ChangerPeriodeLigneDevoir(v, 0, true, 2), "EcnDevoirPeriodeClotureeEtDevoirNote");
  EXPECT_EQ(v.Lignes[0].Periode2, 0u);
  EXPECT_EQ(ChangerPeriodeLigneDevoir(v, 0, true, 0), "");
}

// Lowering the scale of a graded assignment asks; raising it, or any change while creating, does not.
TEST_F(DevoirFiche, LoweringTheScaleAsks) {
  const uint32_t e = Eleve("ALAIN", classe);
  TValeursDevoir v;
  v.Devoir = Devoir(service, {}, 1);
  v.Bareme = NOTE_VINGT;
  EXPECT_FALSE(BaremeDemandeConfirmation(v, N(10)));  // no grade yet
  ASSERT_TRUE(CreerNoteDEleve(N(12), e, v.Devoir, false));
  EXPECT_TRUE(BaremeDemandeConfirmation(v, N(10)));
  EXPECT_FALSE(BaremeDemandeConfirmation(v, N(40)));
  v.Creation = true;
  EXPECT_FALSE(BaremeDemandeConfirmation(v, N(10)));
  const std::string question = TexteConfirmationBaremeDevoir(N(10));
  EXPECT_NE(question.find(BaremeVersChaine(N(10), false)), std::string::npos);
}

// Validation creates the assignment with its rows, then modifies it.
TEST_F(DevoirFiche, ValidationCreatesThenModifies) {
  TValeursDevoir v;
  v.Creation = true;
  v.Service = service;
  v.Date = JourScolaire(10, 3) + 0.75;
  v.DatePublication = JourScolaire(10, 3);
  v.Coefficient = N(2);
  v.Bareme = N(10);
  v.RamenerSur20 = true;
  v.NoteFacultatif = true;
  v.Commentaire = "Interrogation \xC3\xA9" "crite longue";
  v.Lignes = LignesDevoir(service, 0, true);
  ASSERT_TRUE(EnregistrerDevoir(v));
  ASSERT_NE(v.Devoir, 0u);
  const TArticleDevoir d = CopieArticle<TArticleDevoir>(TableDevoir(), v.Devoir);
  EXPECT_EQ(+d.Date, JourScolaire(10, 3));
  EXPECT_EQ(+d.Coefficient, N(2));
  EXPECT_EQ(+d.Bareme, N(10));
  EXPECT_EQ(d.RamenerSur20, 1);
  EXPECT_EQ(d.Facultatif, 1);
  EXPECT_EQ(d.Bonus, 0);
  EXPECT_EQ(d.Commentaire.Lire(), "Interrogation \xE9" "crite");  // 20 characters
  ASSERT_TRUE(RechercherRelationDevoirService(v.Devoir, service));
  EXPECT_EQ(RelationDevoirServiceCourante().Periode, 1u);
  v.Creation = false;
  v.Coefficient = N(3);
  v.Lignes[0].Periode2 = 2;
  ASSERT_TRUE(EnregistrerDevoir(v));
  EXPECT_EQ(CopieArticle<TArticleDevoir>(TableDevoir(), v.Devoir).Coefficient, N(3));
  ASSERT_TRUE(RechercherRelationDevoirService(v.Devoir, service));
  EXPECT_EQ(RelationDevoirServiceCourante().SecondePeriode, 2u);
}

}  // namespace
}  // namespace korvale
