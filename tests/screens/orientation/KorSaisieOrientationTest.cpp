#include "screens/orientation/KorSaisieOrientation.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "domain/grades/KorCommentaire.h"
#include "domain/orientation/KorEtablissementAccueil.h"
#include "domain/orientation/KorOption.h"
#include "domain/orientation/KorSpecialite.h"
#include "screens/general/KorAffPreference.h"
#include "tests/screens/orientation/StatOrientationDeTest.h"
#include "users/DroitsSession.h"

namespace korvale {
namespace {

class SaisieOrientation : public essai::StatOrientationDeTest {
 protected:
  void SetUp() override {
    StatOrientationDeTest::SetUp();
    ASSERT_TRUE(CreerSpecialite("SCIENCES", seconde));
    specialite = TableSpecialite().NumeroCourant();
    ASSERT_TRUE(CreerOptionOrientation("LATIN", "GREC", "ARTS"));
    option = TableOptionOrientation().NumeroCourant();
    ASSERT_TRUE(CreerEtablissementDAccueil("0590001A", "LYCEE DU PARC", "59", "LILLE"));
    accueil = TableEtablissementDAccueil().NumeroCourant();
  }
  void TearDown() override {
    ReglagesPreferences().AfficherConfirmations = true;
    ModifierProfesseurConnecte(0);
    StatOrientationDeTest::TearDown();
  }
  TArticleOrientationEleve Ligne(uint32_t eleve, uint8_t genre, int32_t rang) {
    return CopieArticle<TArticleOrientationEleve>(TableOrientationEleve(),
                                                  DonnerLigneOrientationEleve(eleve, genre, rang));
  }
  // The (rank, orientation) of a student's rows of a kind.
  std::vector<std::pair<int32_t, uint32_t>> Rangs(uint32_t eleve, uint8_t genre) {
    std::vector<std::pair<int32_t, uint32_t>> r;
    for (int32_t rang = 1; rang <= 4; ++rang)
      if (DonnerLigneOrientationEleve(eleve, genre, rang) != 0) r.emplace_back(rang, uint32_t{Ligne(eleve, genre, rang).Orientation});
    return r;
  }
  void Modifier(uint32_t eleve, uint8_t genre, int32_t rang, const std::function<void(TArticleOrientationEleve&)>& f) {
    const uint32_t l = DonnerLigneOrientationEleve(eleve, genre, rang);
    ASSERT_NE(l, 0u);
    ASSERT_TRUE(TableOrientationEleve().SurReference(l, [&f] {
      TArticleOrientationEleve a = OrientationEleveCourante();
      f(a);
      return ModifierOrientationEleveCourante(a);
    }));
  }
  std::string Commentaire(uint32_t eleve, uint8_t genre, int32_t rang) {
    const uint32_t c = Ligne(eleve, genre, rang).Commentaire;
    return c == 0 ? "-" : CopieArticle<TArticleCommentaire>(TableCommentaire(), c).Texte.Lire();
  }
  // Answers and counts the questions.
  TQuestionOrientation Repondre(bool oui) {
    return [this, oui](const std::string& q) { return question = q, ++questions, oui; };
  }
  int questions = 0;
  std::string question;
  uint32_t specialite = 0, option = 0, accueil = 0;
};

// Deleting a request closes the gap: the later ones move up, with this application's origin.
TEST_F(SaisieOrientation, DeletingARequestRenumbersTheLaterOnes) {
  const uint32_t e = Eleve("MARTIN", 0, 0, {{1, 1}, {1, 2}, {1, 3}, {1, 4}}, seconde);
  Modifier(e, 1, 3, [this](TArticleOrientationEleve& a) { a.Orientation = cap, a.Origine = OOE_Internet; });
  ASSERT_TRUE(SupprimerLignesOrientation({e}, 1, 2, Repondre(true)));
  EXPECT_EQ(questions, 1);
  EXPECT_EQ(question, "Voulez-vous supprimer la demande de la famille ?");
  EXPECT_EQ(Rangs(e, 1), (std::vector<std::pair<int32_t, uint32_t>>{{1, seconde}, {2, cap}, {3, seconde}}));
  EXPECT_EQ(+Ligne(e, 1, 2).Origine, +OOE_Korvale);
  // Said no: nothing goes; confirmations hidden: nothing asked.
  EXPECT_FALSE(SupprimerLignesOrientation({e}, 1, 1, Repondre(false)));
  EXPECT_EQ(Rangs(e, 1).size(), 3u);
  ReglagesPreferences().AfficherConfirmations = false;
  EXPECT_TRUE(SupprimerLignesOrientation({e}, 1, 3, Repondre(false)));
  EXPECT_EQ(questions, 2);
  EXPECT_EQ(Rangs(e, 1).size(), 2u);
}

// No orientation chosen: a row without comment goes once the user agrees (the later requests
// move up); a row with a comment stays, cleared. An orientation makes the rows that are missing.
TEST_F(SaisieOrientation, ChoosingNoOrientationDeletesABareRowAndClearsACommentedOne) {
  const uint32_t nu = Eleve("NU", 0, 0, {{1, 1}, {1, 2}}, seconde), commente = Eleve("COMMENTE", 0, 1, {{1, 1}}, seconde);
  const uint32_t sans = Eleve("SANS", 1, 1, {}, seconde);
  AppliquerCommentaireLigne({commente}, 1, 1, "Projet \xE0 confirmer");
  Modifier(commente, 1, 1, [this](TArticleOrientationEleve& a) { a.Specialite = specialite, a.Option = option; });
  AppliquerOrientationLigne({nu, commente, sans}, 1, 1, 0, Repondre(true));
  EXPECT_EQ(questions, 1);
  for (uint8_t genre = 0; genre <= 7; ++genre)
    EXPECT_EQ(DonnerLibelleGenreOrientation(genre).empty(), genre == 0 || genre == 7) << int(genre);
  EXPECT_EQ(Rangs(nu, 1), (std::vector<std::pair<int32_t, uint32_t>>{{1, seconde}}));  // rank 2 moved up
  const TArticleOrientationEleve c = Ligne(commente, 1, 1);
  EXPECT_EQ(uint32_t{c.Orientation}, 0u);
  EXPECT_EQ(uint32_t{c.Specialite}, 0u);
  EXPECT_EQ(uint32_t{c.Option}, 0u);
  EXPECT_EQ(Commentaire(commente, 1, 1), "Projet \xE0 confirmer");
  EXPECT_TRUE(Rangs(sans, 1).empty());
  // Said no: the row stays as it was.
  AppliquerOrientationLigne({nu}, 1, 1, 0, Repondre(false));
  EXPECT_EQ(Rangs(nu, 1), (std::vector<std::pair<int32_t, uint32_t>>{{1, seconde}}));
  AppliquerOrientationLigne({nu, sans}, 1, 2, cap, Repondre(true));
  EXPECT_EQ(Rangs(sans, 1), (std::vector<std::pair<int32_t, uint32_t>>{{2, cap}}));
  EXPECT_EQ(+Ligne(sans, 1, 2).Origine, +OOE_Korvale);
}

// The first favourable first-phase request makes the council's opinion, once: its orientation,
// speciality and zone. A later favourable answer changes nothing.
TEST_F(SaisieOrientation, AFavourableAnswerMakesTheOpinionOnce) {
  const uint32_t e = Eleve("MARTIN", 0, 0, {{1, 1}, {1, 2}, {1, 3}}, seconde);
  Modifier(e, 1, 3, [this](TArticleOrientationEleve& a) { a.Orientation = cap, a.Specialite = specialite, a.Etablissement = accueil; });
  AppliquerReponseLigne({e}, 1, 1, 4);  // unfavourable: nothing follows
  EXPECT_EQ(DonnerLigneOrientationEleve(e, GOE_AvisConseil, 1), 0u);
  AppliquerReponseLigne({e}, 1, 3, 2);
  EXPECT_EQ(+Ligne(e, 1, 3).Avis, 1);
  const TArticleOrientationEleve avis = Ligne(e, GOE_AvisConseil, 1);
  EXPECT_EQ(uint32_t{avis.Orientation}, cap);
  EXPECT_EQ(uint32_t{avis.Specialite}, specialite);
  EXPECT_EQ(uint32_t{avis.Zone}, nord);
  EXPECT_EQ(uint32_t{avis.Etablissement}, 0u);
  AppliquerReponseLigne({e}, 1, 1, 1);  // very favourable at rank 1
  EXPECT_EQ(+Ligne(e, 1, 1).Avis, 4);
  EXPECT_EQ(uint32_t{Ligne(e, GOE_AvisConseil, 1).Orientation}, cap);
  // The final phase's answers make the decision.
  ASSERT_NE(Eleve("DURAND", 0, 1, {{2, 1}}, seconde), 0u);
  const uint32_t d = eleves.back();
  AppliquerReponseLigne({d}, 2, 1, 2);
  EXPECT_EQ(uint32_t{Ligne(d, GOE_DecisionConseil, 1).Orientation}, seconde);
  const struct {
    int32_t valeur;
    uint8_t reponse;
  } choix[] = {{1, 4}, {2, 1}, {3, 2}, {4, 3}, {0, 0}, {5, 0}};
  for (const auto& c : choix) EXPECT_EQ(+DonnerReponseDuChoix(c.valeur), +c.reponse) << c.valeur;
}

// The report copies ranks 1 and 3 over the final phase with no answer and leaves rank 2; each
// copy owns its comment, so taking one row's comment away leaves the other's.
TEST_F(SaisieOrientation, TheReportCopiesEachRequestWithItsOwnComment) {
  const uint32_t e = Eleve("MARTIN", 0, 0, {{1, 1}, {1, 3}, {2, 1}, {2, 2}}, seconde);
  Modifier(e, 1, 3, [this](TArticleOrientationEleve& a) { a.Orientation = cap, a.Avis = 1; });
  Modifier(e, 2, 2, [this](TArticleOrientationEleve& a) { a.Orientation = cap, a.Avis = 3; });
  AppliquerCommentaireLigne({e}, 1, 1, "Internat");
  AppliquerCommentaireLigne({e}, 2, 1, "Ancien");
  const int32_t commentaires = int32_t(TableCommentaire().Nombre());
  ReporterDemandesT2VersT3({e});
  EXPECT_EQ(Rangs(e, 2), (std::vector<std::pair<int32_t, uint32_t>>{{1, seconde}, {2, cap}, {3, cap}}));
  EXPECT_EQ(+Ligne(e, 2, 3).Avis, 0);
  EXPECT_EQ(+Ligne(e, 2, 2).Avis, 3);
  EXPECT_EQ(Commentaire(e, 2, 1), "Internat");
  EXPECT_NE(uint32_t{Ligne(e, 2, 1).Commentaire}, uint32_t{Ligne(e, 1, 1).Commentaire});
  EXPECT_EQ(int32_t(TableCommentaire().Nombre()), commentaires);  // "Ancien" gone, the copy made
  AppliquerCommentaireLigne({e}, 2, 1, " \r\n");
  EXPECT_EQ(Commentaire(e, 1, 1), "Internat");
  EXPECT_EQ(Commentaire(e, 2, 1), "-");
  SupprimerLignesOrientation({e}, 1, 1, Repondre(true));
  EXPECT_EQ(Commentaire(e, 2, 1), "-");
  EXPECT_EQ(int32_t(TableCommentaire().Nombre()), commentaires - 2);
}

// A comment is shared text over the selection, made, replaced, or taken away; a row left with
// nothing goes with it.
TEST_F(SaisieOrientation, CommentsMadeReplacedAndEmptied) {
  const uint32_t a = Eleve("A", 0, 0, {{6, 1}}, seconde), b = Eleve("B", 0, 1, {{6, 1}}, seconde);
  const uint32_t nu = Eleve("NU", 0, 1, {{6, 1}}, seconde);
  Modifier(nu, 6, 1, [](TArticleOrientationEleve& x) { x.Orientation = 0; });
  AppliquerCommentaireLigne({a, b, nu}, 6, 1, "Bien");
  EXPECT_EQ(DonnerCommentaireCommunOrientation({a, b, nu}, 6, 1), "Bien");
  AppliquerCommentaireLigne({b}, 6, 1, "Tr\xE8s bien");
  EXPECT_EQ(DonnerCommentaireCommunOrientation({a, b}, 6, 1), "");
  EXPECT_EQ(Commentaire(b, 6, 1), "Tr\xE8s bien");
  AppliquerCommentaireLigne({a, nu}, 6, 1, "\r\n  ");
  EXPECT_EQ(Commentaire(a, 6, 1), "-");
  EXPECT_EQ(uint32_t{Ligne(a, 6, 1).Orientation}, seconde);
  EXPECT_EQ(DonnerLigneOrientationEleve(nu, 6, 1), 0u);  // nothing was left on it
  AppliquerCommentaireLigne({a}, 6, 1, std::string(300, 'x'));
  EXPECT_EQ(Commentaire(a, 6, 1), std::string(255, 'x'));
}

// Withdrawing the appeal asks once before the definitive decisions go; said no, nothing changes.
TEST_F(SaisieOrientation, WithdrawingTheAppealAsksOnceBeforeTheDecisionsGo) {
  const uint32_t a = Eleve("A", 0, 0, {{5, 1}}, seconde), b = Eleve("B", 0, 1, {{5, 1}}, cap);
  const uint32_t c = Eleve("C", 0, 1, {}, cap);
  auto appel = [](uint32_t e) { return +CopieArticle<TArticleEleve>(TableEleve(), e).Appel; };
  ASSERT_TRUE(ModifierAppelOrientation({a, b, c}, true, Repondre(false)));
  EXPECT_EQ(questions, 0);
  EXPECT_EQ(appel(a) + appel(b) + appel(c), 3);
  EXPECT_FALSE(ModifierAppelOrientation({a, b, c}, false, Repondre(false)));
  EXPECT_EQ(questions, 1);
  EXPECT_NE(DonnerLigneOrientationEleve(b, 5, 1), 0u);
  EXPECT_EQ(appel(a), 1);
  EXPECT_TRUE(ModifierAppelOrientation({a, b, c}, false, Repondre(true)));
  EXPECT_EQ(questions, 2);
  EXPECT_EQ(DonnerLigneOrientationEleve(a, 5, 1) + DonnerLigneOrientationEleve(b, 5, 1), 0u);
  EXPECT_EQ(appel(a) + appel(b) + appel(c), 0);
  // Nothing to delete: nothing asked.
  EXPECT_TRUE(ModifierAppelOrientation({c}, false, Repondre(false)));
  EXPECT_EQ(questions, 2);
}

// New rows take the origin of the mode: this application's, or the teachers'.
TEST_F(SaisieOrientation, NewRowsTakeTheOriginOfTheMode) {
  const uint32_t e = Eleve("MARTIN", 0, 0, {}, seconde);
  AppliquerOrientationLigne({e}, 6, 1, seconde, Repondre(true));
  EXPECT_EQ(+Ligne(e, 6, 1).Origine, +OOE_Korvale);
  ModifierProfesseurConnecte(2);
  ASSERT_TRUE(EstModeProfesseur());
  EXPECT_EQ(+DonnerOrigineSaisieOrientation(), +OOE_Tavisend);
  AppliquerOrientationLigne({e}, 5, 1, seconde, Repondre(true));
  EXPECT_EQ(+Ligne(e, 5, 1).Origine, +OOE_Tavisend);
}

}  // namespace
}  // namespace korvale
