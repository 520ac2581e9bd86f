#include "screens/people/EcnChangementGroupe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/AffichageMessage.h"
#include "screens/general/RegistresFiches.h"
#include "tests/domain/reference/ServiceDeTest.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/InitialisationUI.h"

namespace korvale {
namespace {

using essai::JourScolaire;

// Answers the questions with `reponse` and keeps their texts.
struct TAfficheurQuestions : IAfficheurMessages {
  int32_t reponse = reponseOui;
  std::vector<std::string> messages;
  int32_t Afficher(const std::string& message, const std::string&, int32_t, uint32_t) override {
    messages.push_back(message);
    return reponse;
  }
  void AfficherDiffere(const std::string&, const std::string&, int32_t, uint8_t) override {}
};

// Student E in class A from the first day to day 99, then in class B; in group G over
// [first day, day 50].
class ChangementGroupeFenetre : public essai::ScolariteDeTest {
 protected:
  void SetUp() override {
    ScolariteDeTest::SetUp();
    InitialiserComposantsUI();
    EnregistrerFicheChangementGroupe();
    DefinirAfficheurMessages(&afficheur);
    a = CreerC("A");
    b = CreerC("B");
    g = CreerG("G");
    h = CreerG("H");
    e = CreerE("E");
    ASSERT_TRUE(CreerRelationClasseEleve(a, e, S, S + 99));
    ASSERT_TRUE(CreerRelationClasseEleve(b, e, S + 100, FIN_DES_TEMPS));
    AffecterEleveAGroupe(e, g, S, S + 50);
    ASSERT_TRUE(LireArticleXi(TableEleve().Xi(), e));
  }
  void TearDown() override {
    DefinirAfficheurMessages(nullptr);
    LibererFichesALiberer();
    FinaliserComposantsUI();
    ScolariteDeTest::TearDown();
  }
  static inline const double S = JourScolaire(9, 2);
  TSessionHeadless s;
  TAfficheurQuestions afficheur;
  uint32_t a = 0, b = 0, g = 0, h = 0, e = 0;
};

// Adding shows no window and starts at the start of the student's last class (no assignment of
// the group); removing without a graded assignment asks: No changes nothing and answers False.
TEST_F(ChangementGroupeFenetre, AddingAndRemovingWithoutAssignment) {
  EXPECT_TRUE(AjouterEleveAuGroupe(h));
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_FALSE(EstEleveDansGroupe(e, h, S + 99, S + 99));
  EXPECT_TRUE(EstEleveDansGroupe(e, h, S + 100, S + 364));

  afficheur.reponse = 7;  // No
  EXPECT_FALSE(EnleverEleveDuGroupe(g));
  ASSERT_EQ(afficheur.messages.size(), 1u);
  EXPECT_EQ(afficheur.messages[0], "Voulez-vous enlever E P du groupe G ?");
  EXPECT_TRUE(EstEleveDansGroupe(e, g, S, S + 50));

  afficheur.reponse = reponseOui;
  EXPECT_TRUE(EnleverEleveDuGroupe(g));
  EXPECT_FALSE(EstEleveDansGroupe(e, g, S, S + 364));
}

// An exit date can reach the end of a later class; "Supprimer la date de sortie du groupe"
// extends the membership to the year end.
TEST_F(ChangementGroupeFenetre, ExitDateRemovedRunsToTheYearEnd) {
  s.script("supprimer", [&](TSessionHeadless& x) {
    TFicheChangementGroupe& fiche = x.find<TFicheChangementGroupe>("FicheChangementGroupe");
    EXPECT_EQ(fiche.SaisieDateChangement->MinDate(), S);
    EXPECT_EQ(fiche.SaisieDateChangement->MaxDate(), S + 364);
    EXPECT_EQ(fiche.Caption(), "Changer la date de sortie de l'\xC3\xA9l\xC3\xA8ve du groupe");
    ASSERT_TRUE(fiche.BtnAnnulerSortie->Visible());
    x.click(fiche.BtnAnnulerSortie);
  });
  EXPECT_TRUE(ChangerDateSortieGroupe(g, S + 50, S));
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_TRUE(EstEleveDansGroupe(e, g, S + 364, S + 364));
  EXPECT_TRUE(EstEleveDansGroupe(e, g, S + 51, S + 51));
}

// An entry date moved earlier and an exit date moved earlier, through the picker; a cancelled
// change leaves the membership.
TEST_F(ChangementGroupeFenetre, DateChangesThroughThePicker) {
  AffecterEleveAGroupe(e, h, S + 20, S + 60);
  auto choisir = [](double date) {
    return [date](TSessionHeadless& x) {
      TFicheChangementGroupe& fiche = x.find<TFicheChangementGroupe>("FicheChangementGroupe");
      fiche.SaisieDateChangement->SetDate(date);
      fiche.SaisieDateChangementChange();
      x.click(fiche.BtnCreerValider);
    };
  };
  s.script("entree", choisir(S + 10));
  EXPECT_TRUE(ChangerDateEntreeGroupe(h, S + 20, S + 60));
  EXPECT_TRUE(EstEleveDansGroupe(e, h, S + 10, S + 10));
  s.script("sortie", choisir(S + 40));
  EXPECT_TRUE(ChangerDateSortieGroupe(h, S + 60, S + 10));
  EXPECT_TRUE(EstEleveDansGroupe(e, h, S + 40, S + 40));
  EXPECT_FALSE(EstEleveDansGroupe(e, h, S + 41, S + 60));
  s.script("annuler", [](TSessionHeadless& x) { x.click(&x.find("BtnAnnulerFermer")); });
  EXPECT_FALSE(ChangerDateEntreeGroupe(h, S + 10, S + 40));
  EXPECT_TRUE(EstEleveDansGroupe(e, h, S + 10, S + 10));
  // Not in the group at the given date: nothing.
  EXPECT_FALSE(ChangerDateSortieGroupe(h, S + 200, S + 10));
}

}  // namespace
}  // namespace korvale
