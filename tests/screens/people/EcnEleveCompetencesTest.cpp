// The competence warning of the student list's class removal, over the competence tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/competences/KorRelationElevePilierDeCompetence.h"
#include "domain/competences/TraitementsKor_RelationsPiliers.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/structure/KorClasse.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/people/EcnEleve.h"
#include "tests/domain/competences/CompetencesDeTest.h"
#include "ui/messages/VclDialogue.h"

namespace korvale {
namespace {

std::vector<std::string> MessagesCompetencesEleve;
// Stands in for the message box: it keeps the text, drops the title and answers No, so a removal
// under test asks its question and then gives up.
int32_t MessageCompetencesEleveDeTest(bool, const std::string& texte, const std::string&, uint8_t, uint8_t, TControl*,
                                      int32_t, int32_t, int32_t, bool) {
  MessagesCompetencesEleve.push_back(texte);
  return mrNo;
}

class AvertissementCompetencesEleve : public essai::Competences {
 protected:
  void AvantBaseCompetences() override {
    InitialiserClasse();
    InitialiserRelationClasseEleve();
    InitialiserRelationsPiliers();
  }
  void SetUp() override {
    Competences::SetUp();
    // The hook is a global pointer, so the previous one is kept here for TearDown to put back;
    // otherwise later tests would still call this one.
    ancien = CrochetAfficherMessage;
    CrochetAfficherMessage = &MessageCompetencesEleveDeTest;
    MessagesCompetencesEleve.clear();
  }
  void TearDown() override {
    CrochetAfficherMessage = ancien;
    // Entry 5 is global too and the test fills it, so it is released here to keep its student out
    // of the next test.
    LibererListeNumeros(ListesAnnexes[5].Selection);
    Competences::TearDown();
  }
  TRoutineAfficherMessage ancien = nullptr;
};

// An evaluated pillar: the warning names the pillar, the student and the class, and the class
// removal asks it in place of the plain question; without one the warning is empty.
TEST_F(AvertissementCompetencesEleve, EvaluatedPillarsGiveTheWarning) {
  ASSERT_TRUE(CreerClasse("5A"));
  const uint32_t classe = TableClasse().NumeroCourant();
  const uint32_t pilier = Pilier("LANGUE", "Langue vivante");
  const uint32_t evalue = TableEleve().DonnerReference(Creer("MARTIN", "Paul"));
  const uint32_t autre = TableEleve().DonnerReference(Creer("DURAND", "Anne"));
  ASSERT_TRUE(CreerRelationElevePilierDeCompetence(evalue, pilier, 0));
  // Works on the current relation, so it must directly follow the creation that left it current.
  ASSERT_TRUE(ModifierEvaluationRelationElevePilierDeCompetence(TableRelationElevePilierDeCompetence().NumeroCourant(),
                                                                TEC_Acquis));
  // Same pillar but no evaluation given: the relation alone must not raise the warning.
  ASSERT_TRUE(CreerRelationElevePilierDeCompetence(autre, pilier, 0));
  const double debut = DonnerDebutAnneeScolaireClasses();
  for (uint32_t e : {evalue, autre}) ASSERT_TRUE(CreerRelationClasseEleve(classe, e, debut, debut + 364));

  // Starts non-empty, so the check for "" proves that the call clears the text.
  std::string texte = "x";
  // The warning call receives only the class; the student is the table's current record, which
  // must be loaded first.
  ASSERT_TRUE(LireArticleXi(TableEleve().Xi(), autre));
  DonnerAvertissementCompetences(classe, texte);
  EXPECT_EQ(texte, "");
  ASSERT_TRUE(LireArticleXi(TableEleve().Xi(), evalue));
  DonnerAvertissementCompetences(classe, texte);
  for (const char* partie : {"Langue vivante", "MARTIN Paul", "5A"})
    EXPECT_NE(texte.find(partie), std::string::npos) << partie << " in " << texte;

  const struct {
    uint32_t eleve;
    const char* debutQuestion;
  } cas[] = {{evalue, "Des comp\xE9tences"}, {autre, "Voulez-vous enlever DURAND Anne de la classe 5A ?"}};
  for (const auto& c : cas) {
    // Emptied on each pass so that the removal concerns one student, not also the one from the
    // previous case.
    ReinitialiserListeNumeros(ListesAnnexes[5].Selection);
    AjouterDansListeNumeros(c.eleve, ListesAnnexes[5].Selection);
    MessagesCompetencesEleve.clear();
    EXPECT_FALSE(RetirerEleveDeClasse(classe, debut, debut + 364));
    // An ASSERT, since reading element 0 of an empty vector below would be undefined.
    ASSERT_EQ(MessagesCompetencesEleve.size(), 1u);
    // rfind from position 0 can match only at index 0, so a result of 0 means "starts with".
    EXPECT_EQ(MessagesCompetencesEleve[0].rfind(c.debutQuestion, 0), 0u) << MessagesCompetencesEleve[0];
  }
}

}  // namespace
}  // namespace korvale
