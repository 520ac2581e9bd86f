#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/grades/KorAffService.h"
#include "tests/domain/grades/MoyennesDeTest.h"
#include "ui/messages/VclDialogue.h"

namespace korvale {
namespace {

using essai::JourScolaire;

// The messages shown, answered by `reponse`.
std::vector<std::string> MessagesProfesseur;
int32_t ReponseProfesseur = reponseOui;
int32_t MessageProfesseurDeTest(bool, const std::string& texte, const std::string&, uint8_t, uint8_t, TControl*,
                                int32_t, int32_t, int32_t, bool) {
  MessagesProfesseur.push_back(texte);
  return ReponseProfesseur;
}

// The 6A maths service of teacher MARTIN, with a second teacher DURAND and the messages caught.
class ChangementProfesseurService : public essai::MoyennesDeTest {
 protected:
  void SetUp() override {
    MoyennesDeTest::SetUp();
    autre = CreerP("DURAND");
    ASSERT_NE(autre, 0u);
    ancien_ = CrochetAfficherMessage;
    CrochetAfficherMessage = &MessageProfesseurDeTest;
    MessagesProfesseur.clear();
    ReponseProfesseur = reponseOui;
  }
  void TearDown() override {
    CrochetAfficherMessage = ancien_;
    MoyennesDeTest::TearDown();
  }
  static uint32_t Professeur(uint32_t s) {
    uint32_t p = 0;
    TableService().SurReference(s, [&] { return p = ServiceCourant().Professeur, true; });
    return p;
  }
  bool Changer(bool avertir) {
    bool ok = false;
    TableService().SurReference(service, [&] { return ok = ConfirmerModificationProfesseurs(autre, avertir, false), true; });
    return ok;
  }
  uint32_t autre = 0;

 private:
  TRoutineAfficherMessage ancien_ = nullptr;
};

// One assignment asks with the singular key, two with the plural; answering no changes nothing,
// yes changes the teacher.
TEST_F(ChangementProfesseurService, TheWarningCountsAssignmentsSingularOrPlural) {
  EXPECT_NE(TexteAvertissementDevoirs(1, TCasAvertissementDevoirs::Autre),
            TexteAvertissementDevoirs(2, TCasAvertissementDevoirs::Autre));
  ASSERT_NE(Devoir(service, {}, 1, JourScolaire(10, 1)), 0u);
  ReponseProfesseur = 7;  // no
  EXPECT_FALSE(Changer(true));
  ASSERT_EQ(MessagesProfesseur.size(), 1u);
  EXPECT_NE(MessagesProfesseur[0].find(" 1 devoir a d"), std::string::npos) << MessagesProfesseur[0];
  EXPECT_EQ(Professeur(service), prof);

  ASSERT_NE(Devoir(service, {}, 1, JourScolaire(10, 8)), 0u);
  ReponseProfesseur = reponseOui;
  EXPECT_TRUE(Changer(true));
  ASSERT_EQ(MessagesProfesseur.size(), 2u);
  EXPECT_NE(MessagesProfesseur[1].find(" 2 devoirs ont d"), std::string::npos) << MessagesProfesseur[1];
  EXPECT_EQ(Professeur(service), autre);
}

// Without assignments, or without the warning, nothing is asked.
TEST_F(ChangementProfesseurService, NoAssignmentNoQuestion) {
  EXPECT_TRUE(Changer(true));
  EXPECT_TRUE(MessagesProfesseur.empty());
  EXPECT_EQ(Professeur(service), autre);
}

// Another service of that subject, class and group with the teacher is a duplicate; the same
// service with its own teacher is not; the services' position is kept.
TEST_F(ChangementProfesseurService, DuplicateCheck) {
  ASSERT_NE(essai::ScolariteDeTest::CreerS(1, maths, autre, classe, 0), 0u);
  const uint32_t tiers = CreerP("PETIT");
  TableService().SurReference(service, [&] {
    EXPECT_FALSE(VerifierDoublonService(autre));
    EXPECT_EQ(TableService().NumeroCourant(), service);
    EXPECT_TRUE(VerifierDoublonService(prof));
    EXPECT_TRUE(VerifierDoublonService(tiers));
    return true;
  });
  EXPECT_EQ(MessagesProfesseur.size(), 1u);
  // The change to the duplicate's teacher is refused with its message and changes nothing.
  EXPECT_FALSE(Changer(false));
  EXPECT_EQ(Professeur(service), prof);
  EXPECT_EQ(MessagesProfesseur.size(), 2u);
}

}  // namespace
}  // namespace korvale
