#include "screens/grades/EcnMessageNoteImpossible.h"

#include <gtest/gtest.h>

#include <vector>

#include "screens/general/RegistresFiches.h"
#include "tests/domain/grades/MoyennesDeTest.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/InitialisationUI.h"
#include "ui/ReferencesImages.h"

namespace korvale {
namespace {

using essai::JourScolaire;

// Student E in 6A until 31 January, then in 5B to the year's end; an assignment of the 6A
// service on 3 March, when E was no longer in 6A.
class MessageNoteImpossible : public essai::MoyennesDeTest {
 protected:
  void SetUp() override {
    MoyennesDeTest::SetUp();
    InitialiserComposantsUI();
    LibererFichesALiberer();  // the deferred-release list counts this test's windows only
    EnregistrerFicheMessageNoteImpossible();
    b = CreerC("5B");
    e = Eleve("Martin", classe, JourScolaire(1, 31));
    ASSERT_NE(e, 0u);
    ASSERT_TRUE(AffecterEleveAClasse(e, b, JourScolaire(2, 1), FIN_DES_TEMPS));
    devoir = Devoir(service, {}, 1, JourScolaire(3, 3));
    ASSERT_NE(devoir, 0u);
  }
  void TearDown() override {
    LibererFichesALiberer();
    FinaliserComposantsUI();
    MoyennesDeTest::TearDown();
  }
  static double DateDevoir(uint32_t d) {
    double date = 0;
    TableDevoir().SurReference(d, [&] { return date = DevoirCourant().Date, true; });
    return date;
  }
  static inline const double S = JourScolaire(9, 2);
  TSessionHeadless s;
  uint32_t b = 0, e = 0, devoir = 0;
};

using Rangee = std::tuple<uint32_t, double, double>;
std::vector<Rangee> Rangees(const std::vector<TAppartenanceNoteImpossible>& v) {
  std::vector<Rangee> r;
  for (const auto& a : v) r.emplace_back(a.Element, a.Debut, a.Fin);
  return r;
}

// A student who moved class shows both classes, latest end first, clamped to the school year;
// the membership running to the year's end has no exit date.
TEST_F(MessageNoteImpossible, ClassModeListsEveryClassLatestEndFirst) {
  const auto v = AppartenancesNoteImpossible(e, 0, S);
  EXPECT_EQ(Rangees(v), (std::vector<Rangee>{{b, JourScolaire(2, 1), S + 364}, {classe, S, JourScolaire(1, 31)}}));
  ASSERT_EQ(v.size(), 2u);
  EXPECT_EQ(v[0].FinReel, FIN_DES_TEMPS);
  EXPECT_EQ(TexteSortieAppartenance(v[0].Fin, S), "");
  EXPECT_EQ(TexteSortieAppartenance(v[1].Fin, S), DateCourteVersTexte(JourScolaire(1, 31)));
}

// Group mode lists only the memberships of the given group, each of its periods.
TEST_F(MessageNoteImpossible, GroupModeListsOnlyThatGroup) {
  const uint32_t g = CreerG("Latin"), autre = CreerG("Grec");
  AffecterEleveAGroupe(e, g, S, S + 30);
  AffecterEleveAGroupe(e, g, S + 100, S + 200);
  AffecterEleveAGroupe(e, autre, S, S + 364);
  EXPECT_EQ(Rangees(AppartenancesNoteImpossible(e, g, S)),
            (std::vector<Rangee>{{g, S + 100, S + 200}, {g, S, S + 30}}));
}

// The window of a student who changed class: the message, both classes, the assignment's date.
// "Valider" with the date unchanged leaves the assignment as it was and answers OK.
TEST_F(MessageNoteImpossible, ValidatingWithTheDateUnchangedWritesNothing) {
  s.script("vue", [&](TSessionHeadless& x) {
    TFicheMessageNoteImpossible& f = x.find<TFicheMessageNoteImpossible>("FicheMessageNoteImpossible");
    EXPECT_EQ(f.Appartenances.size(), 2u);
    EXPECT_EQ(f.ListeClassesGroupes->RowCount(), 3);
    EXPECT_EQ(f.SaisieDateDevoir->Date(), JourScolaire(3, 3));
    EXPECT_NE(f.LabelTexte->Caption().find("6A"), std::string::npos) << f.LabelTexte->Caption();
    VerifierImageReference(x, f, "message_note_impossible");
    x.click(f.BtnCreerValider);
  });
  EXPECT_EQ(AfficherMessageNoteImpossible(e, devoir, classe, 0), mrOk);
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_EQ(DateDevoir(devoir), JourScolaire(3, 3));

  // Cancelling after a date change leaves the date; validating moves it.
  for (const bool valider : {false, true}) {
    s.script("date", [&](TSessionHeadless& x) {
      TFicheMessageNoteImpossible& f = x.find<TFicheMessageNoteImpossible>("FicheMessageNoteImpossible");
      f.SaisieDateDevoir->SetDate(JourScolaire(1, 15));
      x.click(valider ? f.BtnCreerValider : f.BtnAnnuler);
    });
    EXPECT_EQ(AfficherMessageNoteImpossible(e, devoir, classe, 0), valider ? mrOk : mrCancel);
    EXPECT_EQ(DateDevoir(devoir), valider ? JourScolaire(1, 15) : JourScolaire(3, 3));
  }
  EXPECT_EQ(NombreFichesALiberer(), 1);
}

}  // namespace
}  // namespace korvale
