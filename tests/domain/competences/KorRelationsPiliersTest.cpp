// The students' and classes' pillar relations, their propagation and the brevet information.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "domain/competences/KorInfosBrevetEleve.h"
#include "domain/structure/KorProfesseur.h"
#include "domain/structure/KorAutorisationProfesseur.h"
#include "domain/competences/KorRelationClassePilierDeCompetence.h"
#include "domain/competences/KorRelationElevePilierDeCompetence.h"
#include "domain/competences/OrdresKor_RelationEleveCompetence.h"
#include "domain/competences/OrdresKor_RelationsPiliers.h"
#include "domain/competences/TraitementsKor_RelationsPiliers.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorNiveau.h"
#include "foundation/objects/Verifiable.h"
#include "netbase/domain/OperationsBase.h"
#include "tests/domain/competences/CompetencesDeTest.h"

namespace korvale {
namespace {

using P = TParametragePilierDeCompetence;
using R = TRelationElevePilierDeCompetence;
using RC = TRelationClassePilierDeCompetence;

// Checks the records that tie pillars to classes and to students, the brevet record each student
// may have, and the way a change to one spreads to the others. A pillar given to a class reaches
// the students in it, an evaluated relation can set the student's B2I level, and a class entering
// or leaving the brevet level creates or deletes its students' records. The class of a student is
// answered by the map classeDe, so a test moves a student by writing there. Modifying functions
// that take no record number work on the table's current record, which has to be set first.
class RelationsPiliers : public essai::Competences {
 protected:
  void AvantBaseCompetences() override {
    InitialiserClasse();
    InitialiserRelationsPiliers();
    InitialiserInfosBrevetEleve();
    // The map is read at each call, so a later write to classeDe is seen at once; a student who
    // was never placed is in class 0, meaning none.
    ServicesEleve().DerniereClasseSurAnnee.Installer("essai", [this](uint32_t eleve) {
      auto i = classeDe.find(eleve);
      return i == classeDe.end() ? 0u : i->second;
    });
  }
  // A new class (its level from its name) and its record number.
  uint32_t Classe(const std::string& nom) {
    // EXPECT is used because the function returns a value, which rules out ASSERT; a failed
    // creation is reported, but the test goes on with whatever record is current.
    EXPECT_TRUE(CreerClasse(nom));
    return TableClasse().NumeroCourant();
  }
  // A new student of `classe` (record number).
  uint32_t EleveDe(uint32_t classe, const std::string& nom) {
    const uint32_t e = TableEleve().DonnerReference(Creer(nom, "Pr\xE9nom"));
    // The student is placed after creation, so a pillar the class already carries does not reach
    // him by itself; tests that need it call the propagation or the base control.
    classeDe[e] = classe;
    return e;
  }
  void ChangerNiveau(uint32_t classe, const std::string& niveau) {
    TTableDomaine::TPosition position(TableClasse());
    // ModifierNiveauClasse changes the current record, so the class is read first. A failing
    // ASSERT leaves this helper only, not the test that called it.
    ASSERT_TRUE(LireArticleXi(TableClasse().Xi(), classe));
    ASSERT_TRUE(ModifierNiveauClasse(DonnerReferenceNiveauDeNom(niveau)));
  }
  // Lire takes an ident while the tests hold record numbers, hence the conversion.
  uint8_t NiveauB2I(uint32_t eleve) { return Lire(TableEleve().DonnerIdent(eleve)).NiveauB2I; }
  uint8_t ValeurRelation(uint32_t relation) {
    TArticleRelationElevePilierDeCompetence a;
    EXPECT_TRUE(R::Lire(relation, a));
    return a.Evaluation;
  }
  std::map<uint32_t, uint32_t> classeDe;
};

TEST_F(RelationsPiliers, AClassPillarGivesTheClassStudentsTheirRelationsAndTakesThemBack) {
  const uint32_t p = Pilier("P");
  const uint32_t c = Competence(Element(p, 1), 1);
  const uint32_t classe = Classe("5A"), autre = Classe("5B");
  const uint32_t a = EleveDe(classe, "A"), b = EleveDe(classe, "B"), d = EleveDe(classe, "D");
  const uint32_t ailleurs = EleveDe(autre, "E");
  // d has the relation beforehand, so the class has three students but the propagation must add
  // two relations: one for a, one for b, no second one for d.
  ASSERT_TRUE(CreerRelationElevePilierDeCompetence(d, p, 0));
  const uint32_t relations = TableRelationElevePilierDeCompetence().Nombre();

  ASSERT_TRUE(CreerRelationClassePilierDeCompetence(classe, p));
  const uint32_t rci = TableRelationClassePilierDeCompetence().NumeroCourant();
  EXPECT_EQ(TableRelationElevePilierDeCompetence().Nombre(), relations + 2);
  EXPECT_TRUE(R::Existe(a, p));
  EXPECT_TRUE(R::Existe(b, p));
  EXPECT_FALSE(R::Existe(ailleurs, p));
  EXPECT_EQ(RC::DonnerPiliersClasse(classe), std::vector<uint32_t>{p});

  IPtr<IResultatParCode> r;
  // The duplicate is refused before anything spreads: the count stays at relations + 2.
  EXPECT_FALSE(CreerRelationClassePilierDeCompetence(classe, p, &r));
  VerifierCode(r, MODULE_RELATION_CLASSE_PILIER, 37, rci);
  EXPECT_EQ(TableRelationElevePilierDeCompetence().Nombre(), relations + 2);

  // A's evaluation of the pillar's competence goes with A's relation.
  auto* evaluation = korvale::Creer<TOrdreCreerRelationEleveCompetence>(uint8_t{0});
  evaluation->EcrireParametreCardinal(2, a);
  evaluation->EcrireParametreCardinal(3, c);
  ASSERT_TRUE(ExecuterCreationEntite(evaluation));
  auto* suppression = korvale::Creer<TOrdreSupprimerRelationClassePilierDeCompetence>(false, uint8_t{0});
  suppression->DefinirArticle(rci);
  ASSERT_TRUE(ExecuterOrdreEntite(suppression));
  EXPECT_FALSE(RC::Existe(classe, p));
  EXPECT_FALSE(R::Existe(a, p));
  EXPECT_FALSE(R::Existe(d, p));  // every relation of the class's students with the pillar
  // Deleting the class relation runs down two levels: to the students' relations, then to their
  // evaluations of the pillar's competences.
  EXPECT_EQ(TableRelationEleveCompetence().Nombre(), 0u);

  // A missing class or pillar answers its own code.
  EXPECT_FALSE(CreerRelationClassePilierDeCompetence(0, p, &r));
  VerifierCode(r, MODULE_RELATION_CLASSE_PILIER, 54, 0);
  EXPECT_FALSE(CreerRelationElevePilierDeCompetence(a, 0, 0, &r));
  VerifierCode(r, MODULE_RELATION_ELEVE_PILIER, 131, 0);
}

TEST_F(RelationsPiliers, EvaluatingAB2IRelationSetsTheStudentsB2ILevel) {
  const uint32_t b2i = Pilier(P::NomPilierB2ICollege()), a2 = Pilier(P::NomPilierLVEA2());
  const uint32_t eleve = EleveDe(0, "B2I");
  ASSERT_TRUE(CreerRelationElevePilierDeCompetence(eleve, b2i, 0));
  const uint32_t rb2i = TableRelationElevePilierDeCompetence().NumeroCourant();
  ASSERT_TRUE(CreerRelationElevePilierDeCompetence(eleve, a2, 0));
  const uint32_t ra2 = TableRelationElevePilierDeCompetence().NumeroCourant();

  ASSERT_TRUE(ModifierEvaluationRelationElevePilierDeCompetence(rb2i, TEC_Acquis));
  // An acquired B2I relation gives level 2 and one not acquired gives level 1.
  EXPECT_EQ(NiveauB2I(eleve), 2);
  ASSERT_TRUE(ModifierEvaluationRelationElevePilierDeCompetence(rb2i, TEC_NonAcquis));
  EXPECT_EQ(NiveauB2I(eleve), 1);
  ASSERT_TRUE(ModifierEvaluationRelationElevePilierDeCompetence(ra2, TEC_Acquis));
  // The level stays at 1 although the A2 relation was acquired: an evaluation outside the B2I
  // pillars does not touch it.
  EXPECT_EQ(NiveauB2I(eleve), 1);
  EXPECT_EQ(ValeurRelation(ra2), TEC_Acquis);
  // 9 is a marker the query could not give for a B2I relation here, so finding it unchanged shows
  // that a false answer leaves the output parameter alone.
  uint8_t niveau = 9;
  EXPECT_FALSE(R::DonnerNiveauB2I(eleve, ra2, niveau, TEC_Acquis));
  EXPECT_EQ(niveau, 9);
  // A relation that does not exist answers code 3, nothing run.
  IPtr<IResultatParCode> r;
  EXPECT_FALSE(ModifierEvaluationRelationElevePilierDeCompetence(999, TEC_Acquis, &r));
  VerifierCode(r, MODULE_RELATION_ELEVE_PILIER, 3, 999);
  EXPECT_EQ(R::DonnerPiliersEleve(eleve), (std::vector<uint32_t>{b2i, a2}));
}

TEST_F(RelationsPiliers, AClassReceivesTheSpecialPillarsOfItsLevel) {
  // The pillars must exist before the classes, because a class receives its special pillars when
  // it is created. AUTRE, made below, is ordinary and is given to neither class.
  const uint32_t b2i = Pilier(P::NomPilierB2ICollege());
  Pilier("AUTRE");
  // The level comes from the name: 3A falls in the level that carries the B2I college pillar, 5A
  // does not.
  const uint32_t troisieme = Classe("3A"), cinquieme = Classe("5A");
  EXPECT_EQ(RC::DonnerPiliersClasse(troisieme), std::vector<uint32_t>{b2i});
  EXPECT_TRUE(RC::DonnerPiliersClasse(cinquieme).empty());
  EXPECT_EQ(DonnerGenreNiveau(DonnerReferenceNiveauDeNom("3EME")), 4);
  // Deleting the class deletes its relations.
  EXPECT_TRUE(SupprimerRelationsClassePilierDeClasse(troisieme));
  // The answer tells whether something was deleted, so a second call on the same class gives
  // false.
  EXPECT_FALSE(SupprimerRelationsClassePilierDeClasse(troisieme));
}

TEST_F(RelationsPiliers, AStudentChangingClassGetsTheNewPillarsAndTheNewClassTheOldOnes) {
  const uint32_t p = Pilier("P"), q = Pilier("Q"), r = Pilier("R");
  const uint32_t x = Classe("5X"), y = Classe("5Y");
  // Class x carries p and q, class y carries q and r; the shared q shows that a relation already
  // present is no obstacle.
  for (uint32_t pilier : {p, q}) ASSERT_TRUE(CreerRelationClassePilierDeCompetence(x, pilier));
  for (uint32_t pilier : {q, r}) ASSERT_TRUE(CreerRelationClassePilierDeCompetence(y, pilier));
  const uint32_t eleve = EleveDe(x, "MOBILE");
  // The pillars were given to the class before this student was in it, so his relations are
  // created by this explicit call; the classmate below needs the same.
  CreerRelationsElevePiliersClasse(eleve, x);
  const uint32_t camarade = EleveDe(y, "CAMARADE");
  CreerRelationsElevePiliersClasse(camarade, y);
  // The new class is recorded before the change is handled, so lookups made during the handling
  // already find y. The call then takes the new class before the old one.
  classeDe[eleve] = y;
  TraiterChangementClasseAnnuelle(eleve, y, x);
  // The student keeps p, gains r from y and brings p to y. That new class relation spreads in
  // turn, which is how the classmate gets p without having moved.
  EXPECT_TRUE(R::Existe(eleve, p));
  EXPECT_TRUE(R::Existe(eleve, q));
  EXPECT_TRUE(R::Existe(eleve, r));
  EXPECT_TRUE(RC::Existe(y, p));
  EXPECT_TRUE(R::Existe(camarade, p));  // through the new class-pillar relation
}

TEST_F(RelationsPiliers, TheBaseControlGivesAClassesNewStudentItsRelation) {
  const uint32_t p = Pilier("P");
  const uint32_t classe = Classe("5A");
  ASSERT_TRUE(CreerRelationClassePilierDeCompetence(classe, p));
  // Placed after the class received its pillar, so no relation exists for him until the control
  // runs.
  const uint32_t nouveau = EleveDe(classe, "NOUVEAU");
  const uint32_t parti = EleveDe(Classe("5B"), "PARTI");
  // The control answers 0 even though it has just created a relation, so its result does not count
  // the repairs.
  EXPECT_EQ(ControlerRelationsClassePilierDeCompetence(), 0);
  const uint32_t relation = R::Rechercher(nouveau, p);
  ASSERT_NE(relation, 0u);
  TArticleRelationElevePilierDeCompetence a;
  ASSERT_TRUE(R::Lire(relation, a));
  EXPECT_EQ(a.Service, 0u);  // no default service outside the A2 pillar
  // A student of a class that does not carry the pillar gets nothing from the control.
  EXPECT_FALSE(R::Existe(parti, p));
}

TEST_F(RelationsPiliers, BrevetRecordsOnePerStudentAndTheB2IState) {
  const uint32_t eleve = EleveDe(0, "BREVET");
  ASSERT_TRUE(CreerInfosBrevetEleve(eleve, 0));
  const uint32_t fiche = TableInfosBrevetEleve().NumeroCourant();
  // Kept to show that a refused creation leaves this counter of the base as it was; a change would
  // mean that the refusal came after part of the work was done.
  const int32_t compteur = DonnerInfosBase(0).Compteurs[153];
  IPtr<IResultatParCode> r;
  EXPECT_FALSE(CreerInfosBrevetEleve(eleve, 0, &r));
  VerifierCode(r, MODULE_INFOS_BREVET_ELEVE, 37, fiche);
  EXPECT_EQ(DonnerInfosBase(0).Compteurs[153], compteur);
  // Only one student was created by this test, so a number 100 higher names none and is refused
  // with the missing student's code and that number.
  EXPECT_FALSE(CreerInfosBrevetEleve(eleve + 100, 0, &r));
  VerifierCode(r, MODULE_INFOS_BREVET_ELEVE, 44, eleve + 100);

  // A std::map runs through its keys in ascending order, not as written: the values come as 0, 1,
  // 2 and the expected states as 1, 2, 1, so state 2 is both entered and left.
  for (const auto& [valeur, etat] : std::map<uint8_t, uint8_t>{{1, 2}, {0, 1}, {2, 1}}) {
    // The change below names no student and applies to the current record, so the search has to
    // succeed first on each turn.
    ASSERT_TRUE(RechercherInfosBrevetDeEleve(eleve));
    ASSERT_TRUE(ModifierEvaluationB2IInfosBrevetEleve(valeur));
    EXPECT_EQ(NiveauB2I(eleve), etat) << int(valeur);
    EXPECT_EQ(DonnerEvaluationB2IEleve(eleve), valeur);
  }
  ASSERT_TRUE(RechercherInfosBrevetDeEleve(eleve));
  ASSERT_TRUE(ModifierAvisBrevetInfosBrevetEleve(3));
  // The answer is a set of bits, one per opinion met: opinion 3 gives 1 << 3, or 8. The second
  // number has no brevet record and adds no bit.
  EXPECT_EQ(DonnerAvisBrevetEleves({eleve, eleve + 1}), 1 << 3);
  EXPECT_EQ(DonnerAvisBrevetEleves({}), 0);
}

TEST_F(RelationsPiliers, AClassLeavingTheBrevetLevelLosesItsStudentsRecordsAndGetsThemBack) {
  const uint32_t classe = Classe("4A");
  const uint32_t a = EleveDe(classe, "A"), b = EleveDe(classe, "B");
  // Reaching 3EME creates a record for each of the two students, who were placed in the class
  // beforehand.
  ChangerNiveau(classe, "3EME");
  EXPECT_TRUE(RechercherInfosBrevetDeEleve(a));
  EXPECT_TRUE(RechercherInfosBrevetDeEleve(b));
  ChangerNiveau(classe, "4EME");
  EXPECT_EQ(TableInfosBrevetEleve().Nombre(), 0u);
  ChangerNiveau(classe, "3EME");
  // The records are created again for both students, since the passage through 4EME had deleted
  // the earlier ones.
  EXPECT_EQ(TableInfosBrevetEleve().Nombre(), 2u);
}

TEST_F(RelationsPiliers, TheBrevetValuesOfAnOlderBaseBecomePillarValues) {
  const uint32_t b2i = Pilier(P::NomPilierB2ICollege());
  const uint32_t un = EleveDe(0, "UN"), deux = EleveDe(0, "DEUX"), trois = EleveDe(0, "TROIS");
  std::map<uint32_t, uint32_t> relation;
  for (const auto& [eleve, brevet] : std::map<uint32_t, uint8_t>{{un, 1}, {deux, 2}, {trois, 3}}) {
    ASSERT_TRUE(CreerRelationElevePilierDeCompetence(eleve, b2i, 0));
    relation[eleve] = TableRelationElevePilierDeCompetence().NumeroCourant();
    // The pillar value is set to TEC_NonEvalue first, so that the conversion has something to fill
    // and value 2, which ends on TEC_NonEvalue, can be told from 1 and 3.
    ASSERT_TRUE(ModifierEvaluationRelationElevePilierDeCompetence(relation[eleve], TEC_NonEvalue));
    ASSERT_TRUE(CreerInfosBrevetEleve(eleve, 0));
    // No search is needed here: the record just created is still the current one.
    ASSERT_TRUE(ModifierEvaluationB2IInfosBrevetEleve(brevet));
  }
  ConvertirEvaluationsBrevetEnPiliers();
  // Brevet value 1 becomes TEC_Acquis and 3 becomes TEC_Absent, while 2 leaves the relation at
  // TEC_NonEvalue.
  EXPECT_EQ(ValeurRelation(relation[un]), TEC_Acquis);
  EXPECT_EQ(ValeurRelation(relation[deux]), TEC_NonEvalue);
  EXPECT_EQ(ValeurRelation(relation[trois]), TEC_Absent);
}

TEST_F(RelationsPiliers, TheBrevetValuesAreConvertedOnTheLoadOfAnOlderFileOnlyNotAtEveryLoad) {
  // The steps of this unit alone, registered afresh.
  OublierEtapesBase();
  // The steps run after a base is read had just been cleared, so this unit has to register its own
  // again or ApresLectureBase would have nothing to run.
  InitialiserRelationsPiliers();
  const uint32_t b2i = Pilier(P::NomPilierB2ICollege()), eleve = EleveDe(0, "UN");
  ASSERT_TRUE(CreerRelationElevePilierDeCompetence(eleve, b2i, 0));
  const uint32_t relation = TableRelationElevePilierDeCompetence().NumeroCourant();
  ASSERT_TRUE(ModifierEvaluationRelationElevePilierDeCompetence(relation, TEC_NonEvalue));
  ASSERT_TRUE(CreerInfosBrevetEleve(eleve, 0));
  ASSERT_TRUE(ModifierEvaluationB2IInfosBrevetEleve(1));
  const uint32_t relations = TableRelationElevePilierDeCompetence().Nombre();
  // Two loads in a row: a conversion that ran at each load would show in the value, and relations
  // created by the control would show in the count.
  for (int chargement = 0; chargement < 2; ++chargement) {
    ApresLectureBase({"", 10, 0, 1, 0}, false, true);
    EXPECT_EQ(ValeurRelation(relation), TEC_NonEvalue) << chargement;
    EXPECT_EQ(TableRelationElevePilierDeCompetence().Nombre(), relations) << chargement;
  }
  // The second field is now 9 and the fourth 0, where the loop passed 10 and 1; this marks an
  // older file, and the same data is converted.
  ApresLectureBase({"", 9, 0, 0, 0}, false, true);
  EXPECT_EQ(ValeurRelation(relation), TEC_Acquis);
  // Leaves no step registered for the tests that follow.
  OublierEtapesBase();
}

TEST_F(RelationsPiliers, ABaseWhoseBrevetRecordsLostTheirStudentsStillLoads) {
  const uint32_t a = EleveDe(0, "A"), b = EleveDe(0, "B"), c = EleveDe(0, "C");
  for (uint32_t eleve : {a, b, c}) ASSERT_TRUE(CreerInfosBrevetEleve(eleve, 0));
  // The ident is kept because the student is found again by it after the reload, where
  // DonnerReference gives the record number of the new base.
  const uint32_t identC = TableEleve().DonnerIdent(c);
  // Deleted without their cascade, as an older server left them.
  ServicesEleve().DonneesEleveSupprimees.Retirer("KorInfosBrevetEleve");
  ASSERT_TRUE(TableEleve().SupprimerDeIdent(TableEleve().DonnerIdent(a)));
  ASSERT_TRUE(TableEleve().SupprimerDeIdent(TableEleve().DonnerIdent(b)));
  ASSERT_EQ(base->Enregistrer(nullptr, nullptr), nullptr);
  base.reset(new TKorCustomNetBase(0));
  ASSERT_TRUE(base->LireDepuisFichier(dossier / "Base.KOR", {}, nullptr));
  // The three records are read although two of them no longer have a student; the uniqueness of
  // the student must not reject the second of these.
  EXPECT_EQ(TableInfosBrevetEleve().Nombre(), 3u);
  EXPECT_TRUE(RechercherInfosBrevetDeEleve(TableEleve().DonnerReference(identC)));
  // One record per student still holds for a student that exists.
  IPtr<IResultatParCode> r;
  EXPECT_FALSE(CreerInfosBrevetEleve(TableEleve().DonnerReference(identC), 0, &r));
  // The expected argument is the current record, so this also requires the refused creation to
  // leave the table on the record that holds the student.
  VerifierCode(r, MODULE_INFOS_BREVET_ELEVE, 37, TableInfosBrevetEleve().NumeroCourant());
}

// Records whose student is gone (read back with no student, which the key lets pile up) are
// reported by the verification and deleted by its repair; a second run finds nothing.
TEST_F(RelationsPiliers, TheRepairDeletesTheBrevetRecordsWhoseStudentIsGone) {
  const uint32_t a = EleveDe(0, "A"), b = EleveDe(0, "B"), c = EleveDe(0, "C");
  for (uint32_t eleve : {a, b, c}) ASSERT_TRUE(CreerInfosBrevetEleve(eleve, 0));
  const uint32_t identC = TableEleve().DonnerIdent(c);
  // Without this subscriber, deleting a student no longer deletes the brevet record, which
  // produces the orphans this test needs.
  ServicesEleve().DonneesEleveSupprimees.Retirer("KorInfosBrevetEleve");
  ASSERT_TRUE(TableEleve().SupprimerDeIdent(TableEleve().DonnerIdent(a)));
  ASSERT_TRUE(TableEleve().SupprimerDeIdent(TableEleve().DonnerIdent(b)));
  ASSERT_EQ(base->Enregistrer(nullptr, nullptr), nullptr);
  base.reset(new TKorCustomNetBase(0));
  ASSERT_TRUE(base->LireDepuisFichier(dossier / "Base.KOR", {}, nullptr));
  ASSERT_EQ(TableInfosBrevetEleve().Nombre(), 3u);
  // The first run has the message option and reports; the second has the correction option and
  // deletes. Keeping them apart shows that reporting alone leaves the table untouched.
  TOptionsVerification message(OV_Globale, OptionVerification(OV_AvecMessage), false);
  TResultat* r = TableInfosBrevetEleve().Table()->VerifierArticles(&message);
  ASSERT_NE(r, nullptr);
  // The literal is split after \xE9 because a hexadecimal escape takes every hex digit that
  // follows, and the f of the next piece would be read as one.
  EXPECT_NE(r->DonnerMessage().find("V\xE9rification InfosBrevetEleve : Perte r\xE9" "f\xE9rence \xE9l\xE8ve "),
            std::string::npos);
  EXPECT_EQ(TableInfosBrevetEleve().Nombre(), 3u);  // a report alone deletes nothing
  TOptionsVerification correction(OV_Globale, OptionVerification(OV_AvecCorrection), false);
  TableInfosBrevetEleve().Table()->VerifierArticles(&correction);
  // Of three records two had lost their student, so one is left, that of C.
  EXPECT_EQ(TableInfosBrevetEleve().Nombre(), 1u);
  EXPECT_TRUE(RechercherInfosBrevetDeEleve(TableEleve().DonnerReference(identC)));
  TOptionsVerification encore(OV_Globale, OptionVerification(OV_AvecMessage), false);
  // A null result means nothing to report, which shows that the repair was complete.
  EXPECT_EQ(TableInfosBrevetEleve().Table()->VerifierArticles(&encore), nullptr);
}

TEST_F(RelationsPiliers, ABrevetRecordsTraceTextNamesItsStudentAndItsA2Subject) {
  const uint32_t eleve = TableEleve().DonnerReference(Creer("DUPONT", "jean"));
  ASSERT_TRUE(CreerInfosBrevetEleve(eleve, 0));
  const uint32_t ident = TableInfosBrevetEleve().IdentCourant();
  // The first name was given as "jean" and is stored with a capital. The subject is empty because
  // none was set, but its name and separator are still written.
  EXPECT_EQ(DonnerTexteInfosBrevetEleve(), "Ident = " + std::to_string(ident) + ";Eleve = DUPONT Jean;MatiereA2 = ;");
  TArticleInfosBrevetEleve orphelin{};
  orphelin.Ident = 9;
  orphelin.Eleve = 999;
  // This form takes the record as an argument instead of the current one. Student 999 does not
  // exist, so the name is left empty and the text keeps its shape.
  EXPECT_EQ(DonnerTexteInfosBrevetEleve(orphelin), "Ident = 9;Eleve = ;MatiereA2 = ;");
}

TEST_F(RelationsPiliers, TheStudentsBrevetRequestsCreateTheRecordThenSetTheValue) {
  const uint32_t a = EleveDe(0, "A"), b = EleveDe(0, "B");
  // The requests name students by ident, whereas the direct calls take record numbers.
  const auto ident = [](uint32_t e) { return TableEleve().DonnerIdent(e); };
  // B2I evaluation 1 for both: the records are created, the evaluation set, the B2I state 2.
  ASSERT_EQ(Requete(0x802A0252, 1, Liste({ident(a), ident(b)})), 1);
  EXPECT_EQ(TableInfosBrevetEleve().Nombre(), 2u);
  EXPECT_EQ(DonnerEvaluationB2IEleve(a), 1);
  EXPECT_EQ(NiveauB2I(b), 2);
  ASSERT_EQ(Requete(0x802A0253, 4, Liste({ident(a)})), 1);
  // A gives bit 4 and B, whose record exists but has no opinion yet, gives bit 0: 16 | 1 = 17. A
  // student with no record would add nothing.
  EXPECT_EQ(DonnerAvisBrevetEleves({a, b}), 1 << 4 | 1 << 0);
  // A student's deletion takes its brevet record.
  ASSERT_TRUE(TableEleve().SupprimerDeIdent(ident(a)));
  EXPECT_EQ(TableInfosBrevetEleve().Nombre(), 1u);
}

TEST_F(RelationsPiliers, APillarIsWorkedOnThroughAValueAnObservationOrAnEvaluatedCompetence) {
  // One pillar per case: p stays bare, q gets an evaluated competence, s an observation and t a
  // value.
  const uint32_t p = Pilier("P"), q = Pilier("Q"), s = Pilier("S"), t = Pilier("T");
  const uint32_t competence = Competence(Element(q, 1), 1);
  const uint32_t eleve = EleveDe(0, "ELEVE");
  std::map<uint32_t, uint32_t> relation;
  // All four pillars get a relation, so the list checked below cannot be explained by the mere
  // existence of a relation.
  for (uint32_t pilier : {p, q, s, t}) {
    ASSERT_TRUE(CreerRelationElevePilierDeCompetence(eleve, pilier, 0));
    relation[pilier] = TableRelationElevePilierDeCompetence().NumeroCourant();
  }
  auto* evaluation = korvale::Creer<TOrdreCreerRelationEleveCompetence>(uint8_t{0});
  evaluation->EcrireParametreCardinal(2, eleve);
  evaluation->EcrireParametreCardinal(3, competence);
  evaluation->EcrireParametreInteger(7, TEC_NonAcquis);
  ASSERT_TRUE(ExecuterCreationEntite(evaluation));
  auto* observation =
      korvale::Creer<TOrdreModifierObservationRelationElevePilierDeCompetence>(0u, std::string("Vu"), uint8_t{0});
  observation->DefinirArticle(relation[s]);
  ASSERT_TRUE(ExecuterOrdreEntite(observation));
  ASSERT_TRUE(ModifierEvaluationRelationElevePilierDeCompetence(relation[t], TEC_Absent));
  // p is missing despite its relation, as nothing was entered for it; each of the other three is
  // kept for a different reason.
  EXPECT_EQ(R::DonnerPiliersEleve(eleve), (std::vector<uint32_t>{q, s, t}));
  EXPECT_EQ(R::DonnerObservation(relation[s], true), "Vu");
  EXPECT_EQ(R::CompterEvaluationsPilier(eleve, q, TEC_NonAcquis), 1);
  // Deleting the relation deletes its observation text.
  const uint32_t textes = TableTexteLong().Nombre();
  ASSERT_TRUE(SupprimerTableauRelationsElevePilierDeCompetence({relation[s]}));
  // The observation was the only text tied to this relation, so the count falls by exactly one.
  EXPECT_EQ(TableTexteLong().Nombre(), textes - 1);
}

// The rights queries over a teacher allowed the A2 pillar (profile 1) and one with no right
// (profile 2); the services are the hooks' (service 7 is the first teacher's).
class DroitsPiliers : public RelationsPiliers {
 protected:
  void AvantBaseCompetences() override {
    // The parent's preparation runs first, then the hooks are saved, and only then does the
    // teacher module install its own; saved later, TearDown would restore the wrong ones.
    RelationsPiliers::AvantBaseCompetences();
    crochetsProfesseur_ = CrochetsProfesseur();
    InitialiserProfesseur();
  }
  void TearDown() override {
    CrochetsProfesseur() = crochetsProfesseur_;
    RelationsPiliers::TearDown();
    for (uint32_t famille : {0x110000u, 0x120000u, 0x6A0000u}) EnregistrerFamilleRequetes(famille, 0, nullptr);
  }
  TCrochetsProfesseur crochetsProfesseur_;
};

TEST_F(DroitsPiliers, TeachersEvaluateTheSpecialPillarsTheirProfilesAndServicesAllow) {
  // The A2 pillar made after the class: the class carries the B2I pillar only.
  const uint32_t b2i = Pilier(P::NomPilierB2ICollege()), ordinaire = Pilier("P");
  const uint32_t troisieme = Classe("3A");
  const uint32_t a2 = Pilier(P::NomPilierLVEA2());
  ASSERT_EQ(RC::DonnerPiliersClasse(troisieme), std::vector<uint32_t>{b2i});
  // Both students are in the class, but only the first gets an A2 relation; the second serves for
  // the negative cases.
  const uint32_t eleve = EleveDe(troisieme, "A"), sansA2 = EleveDe(troisieme, "B");
  ASSERT_TRUE(CreerRelationElevePilierDeCompetence(eleve, ordinaire, 0));
  ASSERT_TRUE(CreerRelationElevePilierDeCompetence(eleve, a2, 0));
  // The A2 relation on service 7 (no service table here: written in place).
  TTableDomaine& relations = TableRelationElevePilierDeCompetence();
  // This writes into the current record, which is the A2 relation because it was created last;
  // ModifierXi then saves it. Creating another relation in between would put the service on the
  // wrong one.
  ArticleDe<TArticleRelationElevePilierDeCompetence>(relations).Service = 7;
  ASSERT_TRUE(ModifierXi(relations.Xi()));

  ASSERT_TRUE(CreerProfesseur("LANGUE", "P"));
  const uint32_t prof = TableProfesseur().NumeroCourant();
  ASSERT_TRUE(CreerProfesseur("AUTRE", "P"));
  const uint32_t autre = TableProfesseur().NumeroCourant();
  // It applies to the current teacher, AUTRE, who was created last; LANGUE keeps profile 1.
  ASSERT_TRUE(ModifierAutorisationDuProfesseur(2));
  TArticleAutorisationProfesseur profil{};
  // The profile is read whole before two entries are changed, so that writing it back leaves its
  // other rights as they were.
  ASSERT_TRUE(TAutorisationProfesseur::Lire(1, profil));
  profil.Bloc1[65] = 0;
  profil.Bloc1[66] = 1;
  ASSERT_TRUE(TableAutorisationProfesseur().SurReference(1, [&] { return ModifierAutorisationProfesseur(profil); }));
  // These answers stand in for the service tables: service 7 belongs to prof and to nobody else,
  // and autre has no main service.
  CrochetsPiliers().EstProfesseurDuService.Installer("essai", [prof](uint32_t p, uint32_t s) { return p == prof && s == 7; });
  CrochetsPiliers().ServicesPrincipauxDeProfesseur.Installer("essai", [prof](uint32_t p) {
    return p == prof ? std::vector<uint32_t>{7} : std::vector<uint32_t>{};
  });
  CrochetsProfesseur().CollecterProfesseursDeClasse.Enregistrer(
      "essai", [prof, troisieme](uint32_t classe, std::vector<uint32_t>& profs) {
        // The collector adds to the list it receives rather than replacing it, so other collectors
        // can contribute as well.
        if (classe == troisieme) profs.push_back(prof);
      });

  // Two conditions meet here: the student has an A2 relation and the teacher holds its service.
  // The next two checks remove one at a time, first the teacher's service, then the student's
  // relation.
  EXPECT_TRUE(R::ProfesseurLVEA2DeEleve(eleve, prof));
  EXPECT_FALSE(R::ProfesseurLVEA2DeEleve(eleve, autre));
  EXPECT_FALSE(R::ProfesseurLVEA2DeEleve(sansA2, prof));
  EXPECT_TRUE(R::PeutEvaluerPilierEleve(eleve, 0, ordinaire));  // not a teacher
  // The student has a relation with this ordinary pillar, but prof is still refused; the B2I
  // pillar, which the class carries, is accepted just below.
  EXPECT_FALSE(R::PeutEvaluerPilierEleve(eleve, prof, ordinaire));
  EXPECT_TRUE(R::PeutEvaluerPilierEleve(eleve, prof, b2i));
  EXPECT_TRUE(R::PeutEvaluerPilierClasse(troisieme, autre, ordinaire));
  // autre is accepted for the ordinary pillar of the class but refused for A2, a special pillar
  // his profile does not allow.
  EXPECT_FALSE(R::PeutEvaluerPilierClasse(troisieme, autre, a2));
  EXPECT_TRUE(R::EleveAvecPiliersEvaluables(eleve, prof));
  EXPECT_FALSE(R::EleveAvecPiliersEvaluables(eleve, autre));
  EXPECT_TRUE(R::EleveAvecPiliersEvaluables(eleve, 0));
  // One suitable student in the list is enough; with sansA2 alone the answer turns to false.
  EXPECT_TRUE(R::UnEleveDeListeAvecPiliersEvaluables({sansA2, eleve}, prof));
  EXPECT_FALSE(R::UnEleveDeListeAvecPiliersEvaluables({sansA2}, prof));
  EXPECT_TRUE(R::ProfesseurAvecServiceDeRelation(prof));
  EXPECT_FALSE(R::ProfesseurAvecServiceDeRelation(autre));

  // The class side: the teacher teaches the class carrying the B2I pillar but has no B2I right.
  EXPECT_TRUE(RC::ProfesseurConcerneParB2ICollege(prof));
  EXPECT_FALSE(RC::ProfesseurConcerneParB2ICollege(autre));
  EXPECT_TRUE(RC::ClasseAvecPiliers(troisieme, 0));
  // The class carries the B2I pillar only and prof has no right to it, so nothing is left for him;
  // with 0, above, no teacher's rights are applied.
  EXPECT_FALSE(RC::ClasseAvecPiliers(troisieme, prof));
  EXPECT_TRUE(TAutorisationProfesseur::EvalueLVEA2(prof));
  EXPECT_FALSE(TAutorisationProfesseur::EvalueB2ICollege(prof));
  // One right among the special pillars is enough: A2 makes this true although B2I is refused.
  EXPECT_TRUE(TAutorisationProfesseur::EvalueUnPilierParticulier(prof));
  EXPECT_FALSE(TAutorisationProfesseur::EvaluePilier(prof, ordinaire));  // no class carries it
  EXPECT_FALSE(TAutorisationProfesseur::PeutEvaluerPilier(prof, ordinaire));
  // Teacher 0 is refused here, whereas PeutEvaluerPilierEleve accepts 0 as someone who is not a
  // teacher; the two queries cannot replace each other for that value.
  EXPECT_FALSE(TAutorisationProfesseur::PeutEvaluerPilier(0, a2));
}

}  // namespace
}  // namespace korvale
