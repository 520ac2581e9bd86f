// The students' competence evaluations and their orders.
#include "domain/competences/KorRelationEleveCompetence.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "domain/competences/OrdresKor_RelationEleveCompetence.h"
#include "domain/structure/KorProfesseur.h"
#include "tests/domain/competences/CompetencesDeTest.h"

namespace korvale {
namespace {

// Checks the evaluations a student receives on competences, recorded one by one through orders or
// in batches for a list of competences. SetUp builds one pillar, one element, two competences and
// one student; Evaluer then creates an evaluation and gives its record number, and Lire copies the
// record back for comparison. An evaluation is identified by student, competence and period, where
// period 0 stands for the final evaluation outside the periods. The tests follow that key through
// refusals, searches, cascades from a teacher or a competence, and the two batch operations.
class RelationEleveCompetence : public essai::Competences {
 protected:
  // The base class has to start first, since the pillar, element, competence and student created
  // here need its tables.
  void SetUp() override {
    Competences::SetUp();
    pilier = Pilier("P");
    element = Element(pilier, 1);
    c1 = Competence(element, 1);
    c2 = Competence(element, 2);
    eleve = TableEleve().DonnerReference(Creer("DUPONT", "Jean"));
  }
  // The new evaluation's record number, 0 when refused (`r` then holds why).
  uint32_t Evaluer(uint32_t competence, uint32_t periode, uint8_t valeur = TEC_Acquis,
                   IPtr<IResultatParCode>* r = nullptr, uint32_t e = 0) {
    auto* ordre = korvale::Creer<TOrdreCreerRelationEleveCompetence>(uint8_t{0});
    // A student of 0 falls back on the fixture's own, which is why the missing student is tried
    // with 999 and not with 0.
    ordre->EcrireParametreCardinal(2, e ? e : eleve);
    ordre->EcrireParametreCardinal(3, competence);
    ordre->EcrireParametreCardinal(4, periode);
    ordre->EcrireParametreDateTime(6, 45000.5);
    ordre->EcrireParametreInteger(7, valeur);
    // The current record is read only after a successful creation; after a refusal it would not be
    // a new evaluation.
    return ExecuterCreationEntite(ordre, r) ? TableRelationEleveCompetence().NumeroCourant() : 0;
  }
  TArticleRelationEleveCompetence Lire(uint32_t relation) {
    TArticleRelationEleveCompetence a;
    // EXPECT and not ASSERT, because a Google Test ASSERT can only be used in a function returning
    // void; after a failure here the test goes on with the record as it stands.
    EXPECT_TRUE(TRelationEleveCompetence::Lire(relation, a));
    return a;
  }
  uint32_t pilier = 0, element = 0, c1 = 0, c2 = 0, eleve = 0;
};

TEST_F(RelationEleveCompetence, OneEvaluationPerStudentCompetenceAndPeriodAndItsReferencesChecked) {
  const uint32_t sans = Evaluer(c1, 0);
  ASSERT_NE(sans, 0u);
  EXPECT_EQ(Lire(sans).Evaluation, TEC_Acquis);
  EXPECT_EQ(Lire(sans).DateEvaluation, 45000.5);
  const uint32_t p3 = Evaluer(c1, 3);
  ASSERT_NE(p3, 0u);
  IPtr<IResultatParCode> r;
  // The value is not part of the key: a different evaluation for the same student, competence and
  // period is refused too, with the number of the existing record.
  EXPECT_EQ(Evaluer(c1, 3, TEC_NonAcquis, &r), 0u);
  VerifierCode(r, MODULE_RELATION_ELEVE_COMPETENCE, 37, p3);
  // Each bad reference has its own code and hands back the number that was not found: 28 for the
  // period, 133 for the competence, 44 for the student.
  EXPECT_EQ(Evaluer(c1, 77, TEC_Acquis, &r), 0u);
  VerifierCode(r, MODULE_RELATION_ELEVE_COMPETENCE, 28, 77);
  EXPECT_EQ(Evaluer(99, 0, TEC_Acquis, &r), 0u);
  VerifierCode(r, MODULE_RELATION_ELEVE_COMPETENCE, 133, 99);
  EXPECT_EQ(Evaluer(c1, 0, TEC_Acquis, &r, 999), 0u);
  VerifierCode(r, MODULE_RELATION_ELEVE_COMPETENCE, 44, 999);
  EXPECT_TRUE(TRelationEleveCompetence::Existe(eleve, c1));
  EXPECT_FALSE(TRelationEleveCompetence::Existe(eleve, c2));
  EXPECT_EQ(TRelationEleveCompetence::DonnerEvaluationsEleveCompetence(eleve, c1), (std::vector<uint32_t>{sans, p3}));
  // The pillar is reached through the competence and its element, so both evaluations of c1 are
  // found without naming c1.
  EXPECT_EQ(TRelationEleveCompetence::DonnerEvaluationsElevePilier(eleve, pilier), (std::vector<uint32_t>{sans, p3}));
}

// With the teachers' table started too.
class EvaluationsProfesseur : public RelationEleveCompetence {
 protected:
  void AvantBaseCompetences() override {
    // The hooks are shared by the whole process, so they are saved before InitialiserProfesseur
    // runs and put back in TearDown; otherwise the teacher module's hooks would reach later tests.
    crochetsProfesseur_ = CrochetsProfesseur();
    InitialiserProfesseur();
  }
  void TearDown() override {
    CrochetsProfesseur() = crochetsProfesseur_;
    RelationEleveCompetence::TearDown();
    // Registering a null handler with a count of 0 takes these request families away from the
    // teacher module once the fixture is done.
    for (uint32_t famille : {0x110000u, 0x120000u, 0x6A0000u}) EnregistrerFamilleRequetes(famille, 0, nullptr);
  }

 private:
  TCrochetsProfesseur crochetsProfesseur_;
};

TEST_F(EvaluationsProfesseur, DeletingATeacherDeletesTheEvaluationsHeGaveAndOnlyThose) {
  ASSERT_TRUE(CreerProfesseur("PARTANT", "P"));
  const uint32_t partant = TableProfesseur().NumeroCourant();
  ASSERT_TRUE(CreerProfesseur("RESTANT", "P"));
  const uint32_t restant = TableProfesseur().NumeroCourant();
  ASSERT_TRUE(CreerRelationEleveCompetence(eleve, c1, 0, TEC_Acquis, 45000, partant));
  ASSERT_TRUE(CreerRelationEleveCompetence(eleve, c1, 1, TEC_Acquis, 45000, partant));
  ASSERT_TRUE(CreerRelationEleveCompetence(eleve, c2, 0, TEC_Acquis, 45000, restant));
  const uint32_t gardee = TableRelationEleveCompetence().NumeroCourant();
  // SupprimerProfesseur takes no argument and works on the current record, so SurReference first
  // moves to the teacher. The comma expression makes the callback answer true whatever the
  // deletion gives.
  ASSERT_TRUE(TableProfesseur().SurReference(partant, [] { return SupprimerProfesseur(), true; }));
  EXPECT_TRUE(TRelationEleveCompetence::DonnerEvaluationsProfesseur(partant).empty());
  EXPECT_EQ(TRelationEleveCompetence::DonnerEvaluationsProfesseur(restant), std::vector<uint32_t>{gardee});
  EXPECT_EQ(TRelationEleveCompetence::DonnerEvaluationsEleveCompetence(eleve, c1), std::vector<uint32_t>{});
}

TEST_F(RelationEleveCompetence, TheLatestEvaluationPrefersNoPeriodThenPeriodsFiveToOne) {
  struct Cas {
    std::vector<uint32_t> periodes;
    int32_t attendue;  // index in `periodes`, -1: none
  };
  // Creation order has no say: {3, 0} picks index 1 because period 0 comes first, {2, 4} picks
  // period 4, {6, 1} skips 6 and picks 1, and {6, 7} finds nothing since neither period is among
  // those searched.
  const Cas cas[] = {{{3, 0}, 1}, {{2, 4}, 1}, {{6, 7}, -1}, {{6, 1}, 1}, {{}, -1}};
  for (const Cas& c : cas) {
    // Each case has its own student, as evaluations left by the case before would change the
    // answer. The distance from the start of the array gives the case number, for which c must be
    // a reference.
    const uint32_t e = TableEleve().DonnerReference(Creer("ELEVE", std::to_string(&c - cas)));
    std::vector<uint32_t> evaluations;
    for (uint32_t p : c.periodes) evaluations.push_back(Evaluer(c2, p, TEC_Acquis, nullptr, e));
    EXPECT_EQ(TRelationEleveCompetence::RechercherDerniere(e, c2), c.attendue < 0 ? 0u : evaluations[size_t(c.attendue)])
        << "cas " << (&c - cas);
  }
  EXPECT_EQ(TRelationEleveCompetence::RechercherDerniere(0, c2), 0u);
}

TEST_F(RelationEleveCompetence, DeletingAnEvaluationDeletesItsTwoTexts) {
  const uint32_t e = Evaluer(c1, 1);
  const uint32_t textes = TableTexteLong().Nombre();
  auto* observation = korvale::Creer<TOrdreModifierObservationRelationEleveCompetence>(0u, std::string("Bien"), uint8_t{0});
  observation->DefinirArticle(e);
  ASSERT_TRUE(ExecuterOrdreEntite(observation));
  auto* commentaire =
      korvale::Creer<TOrdreModifierCommentaireValidationEleveRelationEleveCompetence>(0u, std::string("Je demande"), uint8_t{0});
  commentaire->DefinirArticle(e);
  ASSERT_TRUE(ExecuterOrdreEntite(commentaire));
  // Each text starts without a chain, so naming ident 0 creates one for the observation and one
  // for the comment.
  EXPECT_EQ(TableTexteLong().Nombre(), textes + 2);

  // A change in check-only genre answers and leaves the record.
  auto* valeur = korvale::Creer<TOrdreModifierEvaluationRelationEleveCompetence>(uint8_t{1});
  valeur->EcrireParametreInteger(2, TEC_Absent);
  valeur->DefinirArticle(e);
  EXPECT_TRUE(ExecuterOrdreEntite(valeur));
  EXPECT_EQ(Lire(e).Evaluation, TEC_Acquis);

  auto* suppression = korvale::Creer<TOrdreSupprimerRelationEleveCompetence>(false, uint8_t{0});
  suppression->DefinirArticle(e);
  ASSERT_TRUE(ExecuterOrdreEntite(suppression));
  EXPECT_EQ(TableRelationEleveCompetence().Nombre(), 0u);
  EXPECT_EQ(TableTexteLong().Nombre(), textes);
}

TEST_F(RelationEleveCompetence, ATextIdentThatIsNotTheRecordsOwnIsRefused) {
  const uint32_t e = Evaluer(c1, 1);
  auto* observation = korvale::Creer<TOrdreModifierObservationRelationEleveCompetence>(0u, std::string("Premier"), uint8_t{0});
  observation->DefinirArticle(e);
  ASSERT_TRUE(ExecuterOrdreEntite(observation));
  const uint32_t propre = Lire(e).Observation;
  // Counted before the foreign text is created: the final textes + 1 is that text alone, the
  // rewrite having added none.
  const uint32_t textes = TableTexteLong().Nombre();
  const uint32_t etranger = CreerChaineTexteLong("Autre");
  observation = korvale::Creer<TOrdreModifierObservationRelationEleveCompetence>(etranger, std::string("Second"), uint8_t{0});
  observation->DefinirArticle(e);
  IPtr<IResultatParCode> r;
  EXPECT_FALSE(ExecuterOrdreEntite(observation, &r));
  VerifierCode(r, MODULE_RELATION_ELEVE_COMPETENCE, 11, etranger);
  // The refusal leaves the record pointing at its own text; taking the foreign ident would orphan
  // that chain and share the other.
  EXPECT_EQ(Lire(e).Observation, propre);
  // Naming none rewrites the record's own text: no chain is orphaned.
  observation = korvale::Creer<TOrdreModifierObservationRelationEleveCompetence>(0u, std::string("Second"), uint8_t{0});
  observation->DefinirArticle(e);
  ASSERT_TRUE(ExecuterOrdreEntite(observation));
  EXPECT_EQ(Lire(e).Observation, propre);
  EXPECT_EQ(TableTexteLong().Nombre(), textes + 1);
  std::string texte;
  LireTexteLong(propre, texte);
  EXPECT_EQ(texte, "Second");
}

// The competence's record number goes to the next competence: an evaluation left behind would
// evaluate it.
TEST_F(RelationEleveCompetence, DeletingACompetenceTakesItsEvaluations) {
  // The evaluation of c2 is the control: the cascade must stop at the deleted competence.
  const uint32_t e = Evaluer(c1, 0), autre = Evaluer(c2, 0);
  auto* suppression = korvale::Creer<TOrdreSupprimerCompetence>(false, uint8_t{0});
  suppression->DefinirArticle(c1);
  ASSERT_TRUE(ExecuterOrdreEntite(suppression));
  EXPECT_FALSE(TableRelationEleveCompetence().Existe(e));
  EXPECT_TRUE(TableRelationEleveCompetence().Existe(autre));
}

TEST_F(RelationEleveCompetence, APeriodEvaluationCreatesChangesOrDeletesAndAnAcquiredOneDropsTheLaterOnes) {
  // c1 evaluated in periods 1 to 4 and finally; c2 only in period 4.
  std::map<uint32_t, uint32_t> c1Par;
  for (uint32_t p : {0u, 1u, 2u, 3u, 4u}) c1Par[p] = Evaluer(c1, p, TEC_NonAcquis);
  const uint32_t c2p4 = Evaluer(c2, 4, TEC_NonAcquis);
  // For each competence the period 2 evaluation is changed if it exists and created if not. As the
  // value is acquired, periods 3 and 4 then go, and so does period 0, which counts as later than
  // the numbered ones.
  EvaluerCompetencesEleve(eleve, {c1, c2}, 2, TEC_Acquis);
  // c1: period 2 changed, periods 1 kept, 3, 4 and the final one gone; c2: created in period 2,
  // its period 4 gone too.
  EXPECT_EQ(Lire(c1Par[2]).Evaluation, TEC_Acquis);
  EXPECT_EQ(Lire(c1Par[1]).Evaluation, TEC_NonAcquis);
  for (uint32_t p : {0u, 3u, 4u}) EXPECT_EQ(TRelationEleveCompetence::Rechercher(eleve, c1, p), 0u) << p;
  EXPECT_NE(TRelationEleveCompetence::Rechercher(eleve, c2, 2), 0u);
  EXPECT_FALSE(TableRelationEleveCompetence().Existe(c2p4));
  // Evaluation 0 deletes; a value other than acquired keeps the later periods.
  const uint32_t c1p5 = Evaluer(c1, 5, TEC_NonAcquis);
  EvaluerCompetencesEleve(eleve, {c1}, 2, TEC_NonAcquis);
  EXPECT_TRUE(TableRelationEleveCompetence().Existe(c1p5));
  // Deleting period 2 leaves period 1 in place, which the last check relies on after the call
  // without a student.
  EvaluerCompetencesEleve(eleve, {c1}, 2, 0);
  EXPECT_EQ(TRelationEleveCompetence::Rechercher(eleve, c1, 2), 0u);
  EvaluerCompetencesEleve(0, {c1}, 1, 0);  // no student: nothing
  EXPECT_NE(TRelationEleveCompetence::Rechercher(eleve, c1, 1), 0u);
}

TEST_F(RelationEleveCompetence, AValidationCreatesItsFinalEvaluationAndChangesOnlyWhatDiffers) {
  ValiderCompetencesEleve(eleve, {c1}, 0, TEC_Acquis, 46000);
  const uint32_t v = TRelationEleveCompetence::Rechercher(eleve, c1, 0);
  ASSERT_NE(v, 0u);
  EXPECT_EQ(Lire(v).DateEvaluation, 46000);
  // c1 already has the value, so only its date moves from 46000 to 46001, in the same record v; c2
  // has no final evaluation yet and gets one.
  ValiderCompetencesEleve(eleve, {c1, c2}, 0, TEC_Acquis, 46001);
  EXPECT_EQ(Lire(v).DateEvaluation, 46001);
  EXPECT_EQ(Lire(v).Evaluation, TEC_Acquis);
  EXPECT_EQ(Lire(TRelationEleveCompetence::Rechercher(eleve, c2, 0)).DateEvaluation, 46001);
  ValiderCompetencesEleve(eleve, {c1}, 0, TEC_NonAcquis, 46001);
  EXPECT_EQ(Lire(v).Evaluation, TEC_NonAcquis);
  // The value 0 deletes the final evaluations of both competences, leaving the table empty.
  ValiderCompetencesEleve(eleve, {c1, c2}, 0, 0, 46001);
  EXPECT_EQ(TableRelationEleveCompetence().Nombre(), 0u);
}

}  // namespace
}  // namespace korvale
