// The internship-master relation: one per pair, its appreciation, what an internship's deletion
// takes, and the list of a student's companies with their masters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/orders/OrdresKor_RelationStageMaitreDeStage.h"
#include "domain/orientation/internships/KorMaitreDeStage.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/reference/KorTexteLong.h"
#include "tests/domain/orientation/internships/StagesDeTest.h"

namespace korvale {
namespace {

// Checks the link between an internship and its masters, from creation to the list shown for a
// student. The fixture prepares one student and one session; each test then builds companies,
// masters and internships through helpers that return the new number, or 0 on failure. A relation
// belongs to one pair and holds the number of its appreciation text, so the tests follow both the
// relation table and the long texts. Sur places the relation table on a record before an order
// that works on the current one.
class RelationsMaitres : public essai::Stages {
 protected:
  // The relation is initialised last, after the long texts and the masters that its records refer
  // to.
  void AvantBase() override {
    essai::Stages::AvantBase();
    InitialiserTexteLong();
    InitialiserRelationClasseEleve();
    InitialiserMaitreDeStage();
    InitialiserRelationStageMaitreDeStage();
  }
  void SetUp() override {
    essai::Stages::SetUp();
    eleve = DonnerReferenceEleve(Creer("MARTIN", "Lou"));
    ASSERT_TRUE(CreerSessionDeStage("Mai"));
    session = TableSessionDeStage().NumeroCourant();
  }
  static uint32_t Entreprise(const std::string& nom) {
    return CreerEntreprise(nom) ? TableEntreprise().NumeroCourant() : 0;
  }
  static uint32_t Maitre(uint32_t entreprise, const std::string& nom, const std::string& prenoms) {
    return CreerMaitreDeStage(entreprise, nom, prenoms) ? TableMaitreDeStage().NumeroCourant() : 0;
  }
  // Creation takes only the session and the student, so company, start date and state are set
  // afterwards on the new record. The && chain stops at the first refusal, and the helper then
  // returns 0 instead of the number.
  uint32_t Stage(uint32_t entreprise, double debut, uint8_t etat = ES_Avenir) {
    if (!CreerStage(session, eleve)) return 0;
    const uint32_t stage = TableStage().NumeroCourant();
    return TableStage().SurReference(stage, [&] {
      return ModifierReferenceStage(ChampStage::NumeroEntreprise, entreprise) && ModifierDateDebutStage(debut) &&
             ModifierEtatStage(etat);
    }) ? stage : 0;
  }
  // Gives the number of the text, not its words; 0 means that the relation has no appreciation.
  static uint32_t Appreciation(uint32_t relation) {
    return CopieArticle<TArticleRelationStageMaitreDeStage>(TableRelationStageMaitreDeStage(), relation)
        .NumeroAppreciation;
  }
  template <class F>
  static bool Sur(uint32_t relation, F&& f) {
    return TableRelationStageMaitreDeStage().SurReference(relation, std::forward<F>(f));
  }
  uint32_t eleve = 0, session = 0;
};

TEST_F(RelationsMaitres, APairIsRelatedOnceAndBothSidesMustExist) {
  const uint32_t garage = Entreprise("Garage"), stage = Stage(garage, 1);
  const uint32_t maitre = Maitre(garage, "DURAND", "Eva");
  ASSERT_TRUE(CreerRelationStageMaitreDeStage(stage, maitre));
  // The first row repeats the pair just created and gets 37. The others each name one absent side:
  // internship 900 gives 128 and master 901 gives 127.
  struct {
    uint32_t Stage, Maitre, Code;
  } const CAS[] = {{stage, maitre, 37}, {900, maitre, 128}, {stage, 901, 127}};
  for (const auto& c : CAS) {
    IPtr<IResultatParCode> r;
    EXPECT_EQ(Code(CreerRelationStageMaitreDeStage(c.Stage, c.Maitre, 0, &r), r), c.Code);
  }
  EXPECT_EQ(TableRelationStageMaitreDeStage().Nombre(), 1u);
  // Asking with master 0 finds nothing, even though the internship has a relation.
  EXPECT_EQ(DonnerRelationStageMaitreDeStage(stage, 0), 0u);
}

// The appreciation is the relation's own text: another record's text is refused, an empty text
// removes it.
TEST_F(RelationsMaitres, TheAppreciationIsTheRelationsOwnTextAndAnEmptyOneRemovesIt) {
  const uint32_t garage = Entreprise("Garage"), stage = Stage(garage, 1);
  const uint32_t a = Maitre(garage, "DURAND", "Eva"), b = Maitre(garage, "MOREAU", "Luc");
  ASSERT_TRUE(CreerRelationStageMaitreDeStage(stage, a));
  // Read before the second relation is created, since that creation moves the table's current
  // number.
  const uint32_t ra = TableRelationStageMaitreDeStage().NumeroCourant();
  ASSERT_TRUE(CreerRelationStageMaitreDeStage(stage, b));
  const uint32_t rb = TableRelationStageMaitreDeStage().NumeroCourant();
  ASSERT_TRUE(Sur(ra, [] { return ModifierAppreciationRelationStageMaitreDeStage(0, "Tr\xE8s bien\r\nAutonome"); }));
  const uint32_t texte = Appreciation(ra);
  // This reading goes by the internship and the master rather than by the relation, and true again
  // joins the two lines with a space.
  EXPECT_EQ(DonnerAppreciationMaitreDeStage(stage, a, true), "Tr\xE8s bien Autonome");
  IPtr<IResultatParCode> r;
  // The relation with b names the text held by the relation with a. An empty text would delete it,
  // so the refusal with 11 must come before anything is removed, and the text has to exist
  // afterwards.
  ASSERT_TRUE(Sur(rb, [&] { return !ModifierAppreciationRelationStageMaitreDeStage(texte, "", 0, &r); }));
  EXPECT_EQ(Code(false, r), 11u);
  EXPECT_TRUE(ExisteTexteLong(texte));
  // The same text number and the same empty text are accepted from the relation that holds it: the
  // text goes and the reference returns to 0.
  ASSERT_TRUE(Sur(ra, [&] { return ModifierAppreciationRelationStageMaitreDeStage(texte, ""); }));
  EXPECT_EQ(Appreciation(ra), 0u);
  EXPECT_FALSE(ExisteTexteLong(texte));
  EXPECT_EQ(DonnerAppreciationMaitreDeStage(stage, a, false), "");
}

TEST_F(RelationsMaitres, DeletingAnInternshipTakesItsRelationsAndTheirTexts) {
  const uint32_t garage = Entreprise("Garage"), stage = Stage(garage, 1);
  const uint32_t a = Maitre(garage, "DURAND", "Eva");
  ASSERT_TRUE(CreerRelationStageMaitreDeStage(stage, a));
  ASSERT_TRUE(Sur(TableRelationStageMaitreDeStage().NumeroCourant(),
                  [] { return ModifierAppreciationRelationStageMaitreDeStage(0, "Bien"); }));
  // Kept before the deletion, because the number can no longer be read from the relation once that
  // is gone.
  const uint32_t texte = Appreciation(TableRelationStageMaitreDeStage().NumeroCourant());
  // Genre 1 only tries the deletion: it succeeds, and the relation is still counted below.
  ASSERT_TRUE(TableStage().SurReference(stage, [] { return SupprimerStage(false, 1); }));
  EXPECT_EQ(TableRelationStageMaitreDeStage().Nombre(), 1u);
  ASSERT_TRUE(TableStage().SurReference(stage, [] { return SupprimerStage(false); }));
  EXPECT_EQ(TableRelationStageMaitreDeStage().Nombre(), 0u);
  EXPECT_FALSE(ExisteTexteLong(texte));
  // Only the link goes with the internship; the master is a record of its own and stays.
  EXPECT_TRUE(ExisteMaitreDeStage(a));
}

TEST_F(RelationsMaitres, AStudentsCompaniesListTheirMastersOnce) {
  const uint32_t garage = Entreprise("Garage Petit"), boulangerie = Entreprise("Boulangerie"),
                 ferme = Entreprise("Ferme");
  const uint32_t a = Maitre(garage, "DURAND", "Eva"), b = Maitre(garage, "MOREAU", "Luc");
  // The start dates are the reverse of the creation order: the first internship starts on 3 and
  // the second on 1.
  const uint32_t premier = Stage(garage, 3), second = Stage(garage, 1);
  ASSERT_TRUE(CreerRelationStageMaitreDeStage(premier, a));
  ASSERT_TRUE(CreerRelationStageMaitreDeStage(second, b));
  ASSERT_NE(Stage(boulangerie, 2), 0u);               // no master: the company alone
  ASSERT_NE(Stage(ferme, 4, ES_Interrompu), 0u);      // left out unless all are asked
  ASSERT_NE(Stage(garage, 5), 0u);                     // the garage again, without relation
  // Three internships name the garage, yet it appears once, with both masters in brackets. MOREAU,
  // from the internship starting on 1, comes before DURAND, from the one starting on 3. The bakery
  // has no master and stands alone in front. The comparison is exact, so the doubled spaces and
  // the final one are part of the expected text.
  EXPECT_EQ(DonnerListeEntrepriseMaitreDeStageDeLEleve(eleve, false),
            "Boulangerie, Garage  Petit  (MOREAU  Luc  ,DURAND  Eva) ");
  EXPECT_EQ(DonnerListeEntrepriseMaitreDeStageDeLEleve(eleve, true),
            "Boulangerie,Ferme, Garage  Petit  (MOREAU  Luc  ,DURAND  Eva) ");
  // A student without internships gives an empty string, even when interrupted ones are asked for.
  EXPECT_EQ(DonnerListeEntrepriseMaitreDeStageDeLEleve(DonnerReferenceEleve(Creer("SEUL", "Sans")), true), "");
}

// An older base's student master becomes the master of the internship made for him.
TEST_F(RelationsMaitres, TakingOverAnOlderBaseRelatesTheMasterToTheNewInternship) {
  const uint32_t garage = Entreprise("Garage");
  const uint32_t a = Maitre(garage, "DURAND", "Eva");
  ASSERT_TRUE(CreerClasse("3A"));
  const double debut = ParametresBase().DebutAnneeScolaire;
  // The student is put in a class from the first day of the school year, because the take-over
  // works from the student's class in that year.
  ASSERT_TRUE(AffecterEleveAClasse(eleve, TableClasse().NumeroCourant(), debut, debut + 300));
  // The service is a callable that may be unset, so it is tested before it is called.
  ASSERT_TRUE(ServicesEleve().EntrepriseDuMaitre);
  EXPECT_EQ(ServicesEleve().EntrepriseDuMaitre(a), garage);
  ServicesEleve().CreerStage(eleve, garage, a);
  ASSERT_EQ(TableStage().Nombre(), 1u);
  // The internship made by the service carries the master as a relation, and no other master.
  EXPECT_EQ(DonnerMaitresDeStageDuStage(TableStage().Numeros()[0]), std::vector<uint32_t>{a});
}

}  // namespace
}  // namespace korvale
