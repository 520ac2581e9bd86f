/*
 * Tests course labels and the relations that put a label on a course for one week. It covers
 * creation and its coded refusals, the creation order written to a stream and read back, relations
 * whose course or label is lost, and the deletions that take relations with them. References are
 * record numbers in memory but idents in the file and on the wire, so reading back looks each one
 * up again and has to cope with one that has gone. Walks take a step that answers true to stop,
 * and many routines act on the current record.
 */
#include "domain/reference/KorEtiquetteCours.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/orders/KorOrdreReseau.h"
#include "domain/orders/OrdresKor_EtiquetteCours.h"
#include "domain/orders/OrdresKor_RelationCoursEtiquette.h"
#include "domain/reference/KorRelationCoursEtiquette.h"
#include "domain/structure/KorAutorisationProfesseur.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorCours.h"
#include "foundation/objects/Flux.h"
#include "foundation/objects/Verifiable.h"
#include "foundation/text/BinaryFormatter.h"
#include "foundation/values/Octets.h"
#include "netbase/NetXi.h"
#include "network/orders/ComportementCS.h"
#include "network/orders/FSModeRequete.h"
#include "network/orders/OrdreReseau.h"
#include "tests/domain/structure/CoursDeTest.h"

namespace korvale {
namespace {

TypeDomaineHebdomadaire SemainesEtiquettes(std::initializer_list<int32_t> semaines) {
  TypeDomaineHebdomadaire d;
  for (int32_t s : semaines) d.Ajouter(s);
  return d;
}

// The course tests' set-up with the course labels and their relations.
class EtiquettesCours : public essai::CoursDeTest {
 protected:
  // The parent's tables come first, since a relation refers to courses.
  void InitialiserTables() override {
    CoursDeTest::InitialiserTables();
    InitialiserRelationCoursEtiquette();
  }
  // The class is created with the first course and shared by the later ones. Google Test builds a
  // new fixture object for each test, so the member starts at 0 again. Answers a record number, or
  // 0 on refusal.
  uint32_t NouveauCours(TypeDomaineHebdomadaire domaine = SemainesEtiquettes({5, 6, 7})) {
    if (classe_ == 0) classe_ = Classe("6A");
    TArticleCours a{};
    a.Classe = classe_;
    a.Place = 1;
    a.Duree = 1;
    a.Domaine = domaine;
    return CreerCours(a) ? TableCours().NumeroCourant() : 0;
  }
  // The label comes first and the code second, the reverse of the order in which the record is
  // filled. Answers a record number, 0 when refused.
  static uint32_t Etiquette(const std::string& libelle, const std::string& code = "") {
    TArticleEtiquetteCours modele{};
    modele.Code.Ecrire(code);
    modele.Libelle.Ecrire(libelle);
    return CreerEtiquetteCours(modele) ? TableEtiquetteCours().NumeroCourant() : 0;
  }
  static uint32_t Relation(uint32_t cours, uint32_t etiquette, uint32_t semaine) {
    return CreerRelationCoursEtiquette(cours, etiquette, semaine) ? TableRelationCoursEtiquette().NumeroCourant() : 0;
  }
  static TArticleRelationCoursEtiquette LireRelation(uint32_t relation) {
    TArticleRelationCoursEtiquette r{};
    CopierArticleXi(TableRelationCoursEtiquette().Xi(), relation, &r);
    return r;
  }

 private:
  uint32_t classe_ = 0;
};

// The coded failure of a routine: module, code, element.
void VerifierEchec(const IPtr<IResultatParCode>& r, uint32_t module, uint32_t code, uint32_t numero) {
  ASSERT_TRUE(r);
  EXPECT_EQ(r->DonnerCode(), module);
  EXPECT_EQ(r->DonnerCodeSecondaire(), code);
  EXPECT_EQ(r->DonnerNumero(), numero);
}

TEST_F(EtiquettesCours, ALabelIsHeldOnceWhateverItsCaseAndAsItsFirst40Characters) {
  const uint32_t sortie = Etiquette("Sortie", "SO");
  ASSERT_NE(sortie, 0u);
  const uint32_t identSortie = DonnerIdentEtiquetteCours(sortie);
  // Forty characters are kept, so the five digits are lost. The search further down cuts its own
  // text the same way: forty l and "other" find this label.
  const std::string long45 = std::string(40, 'L') + "12345";
  const uint32_t longue = Etiquette(long45);
  ASSERT_NE(longue, 0u);
  EXPECT_EQ(DonnerIdentEtiquetteCours(longue), identSortie + 1);  // the table numbers its labels
  EXPECT_EQ(DonnerLibelleEtiquetteCours(longue), std::string(40, 'L'));
  EXPECT_EQ(DonnerIdentEtiquetteCoursDeLibelle(std::string(40, 'l') + "other"), identSortie + 1);
  EXPECT_EQ(DonnerIdentEtiquetteCoursDeLibelle("absent"), 0u);
  EXPECT_EQ(DonnerReferenceEtiquetteCours(identSortie), sortie);
  EXPECT_EQ(DonnerLibelleEtiquetteCours(0), "");

  // The same text but for case, from a model or from the text: code 37 with the existing label.
  const uint32_t nombre = TableEtiquetteCours().Nombre();
  for (bool deLibelle : {false, true}) {
    // A new pointer for each pass, so the second check cannot succeed on the first pass's result.
    IPtr<IResultatParCode> r;
    if (deLibelle) {
      EXPECT_FALSE(CreerEtiquetteCoursDeLibelle("SORTIE", 0, &r));
    } else {
      TArticleEtiquetteCours modele{};
      modele.Libelle.Ecrire("sOrTiE");
      EXPECT_FALSE(CreerEtiquetteCours(modele, 0, &r));
    }
    VerifierEchec(r, MODULE_ETIQUETTE_COURS, 37, sortie);
  }
  // Check only: nothing is created.
  auto* verification = korvale::Creer<TOrdreCreerEtiquetteCours>(uint8_t{1});
  verification->EcrireParametreString(2, "Examen");
  EXPECT_TRUE(ExecuterOrdreEntite(verification));
  EXPECT_EQ(TableEtiquetteCours().Nombre(), nombre);
  // This would be refused if the check had left a label behind. It also makes Examen the current
  // label, the one that the changes below act on.
  ASSERT_TRUE(CreerEtiquetteCoursDeLibelle("Examen"));
  EXPECT_EQ(EtiquetteCoursCourante().Code.Lire(), "");

  // A new text that another label holds is refused (code 4); another one is written.
  IPtr<IResultatParCode> r;
  EXPECT_FALSE(ModifierLibelleEtiquetteCours("sortie", 0, &r));
  // Code 4 names the label being changed, whereas code 37 on creation names the label that already
  // holds the text.
  VerifierEchec(r, MODULE_ETIQUETTE_COURS, 4, TableEtiquetteCours().NumeroCourant());
  EXPECT_TRUE(ModifierLibelleEtiquetteCours("Examen blanc"));
  EXPECT_EQ(DonnerLibelleEtiquetteCoursCourante(), "Examen blanc");
  // The refused change must have left the existing label as it was, code included.
  ASSERT_TRUE(RechercherEtiquetteCoursParLibelle("SORTIE"));
  EXPECT_EQ(EtiquetteCoursCourante().Code.Lire(), "SO");
}

TEST_F(EtiquettesCours, ACourseCarriesOneLabelAWeekAndACreationChecksItsCourseAndLabel) {
  const uint32_t cours = NouveauCours();
  const uint32_t a = Etiquette("A"), b = Etiquette("B");
  // Week 5 of this course is now taken by label A; the first two refusals below depend on it.
  const uint32_t a5 = Relation(cours, a, 5);
  ASSERT_NE(a5, 0u);
  const uint32_t nombre = DonnerNombreRelationsCoursEtiquette();
  struct Cas {
    uint32_t cours, etiquette, semaine, code, element;
  };
  // Code 37 answers the existing relation, and codes 30 and 104 the number that names nothing, 0
  // included. Code 5 has no element to name and answers 0xFFFFFFFF.
  const Cas cas[] = {
      {cours, b, 5, 5, 0xFFFFFFFFu},  // another label, the same week: refused by the table
      {cours, a, 5, 37, a5},          // the same relation
      {999, a, 6, 30, 999},           // no such course
      {0, a, 6, 30, 0},
      {cours, 999, 6, 104, 999},      // no such label
      {cours, 0, 6, 104, 0},
  };
  for (const Cas& c : cas) {
    IPtr<IResultatParCode> r;
    EXPECT_FALSE(CreerRelationCoursEtiquette(c.cours, c.etiquette, c.semaine, 0, &r)) << c.code;
    VerifierEchec(r, MODULE_RELATION_COURS_ETIQUETTE, c.code, c.element);
  }
  EXPECT_EQ(DonnerNombreRelationsCoursEtiquette(), nombre);

  // The week's label, and the course's status text for that week.
  EXPECT_EQ(DonnerRelationCoursEtiquetteDeCoursSemaine(cours, 5), a5);
  // No label in week 6, no course 0 and no week 0: each answers 0 and not an error.
  EXPECT_EQ(DonnerRelationCoursEtiquetteDeCoursSemaine(cours, 6), 0u);
  EXPECT_EQ(DonnerRelationCoursEtiquetteDeCoursSemaine(0, 5), 0u);
  EXPECT_EQ(DonnerRelationCoursEtiquetteDeCoursSemaine(cours, 0), 0u);
  EXPECT_EQ(DonnerLibelleRelationCoursEtiquette(a5), "A");
  std::string texte;
  DonnerLibelleEtatCoursSemaine(cours, 5, false, texte);
  EXPECT_EQ(texte, "A");
  DonnerLibelleEtatCoursSemaine(cours, 6, false, texte);
  EXPECT_NE(texte, "A");

  // The walk goes by label, then week, and its step may delete the relation it stands on.
  const uint32_t b6 = Relation(cours, b, 6), a9 = Relation(cours, a, 9);
  // The same week 5 on another course is accepted: the limit of one label a week is per course.
  const uint32_t autre = Relation(NouveauCours(), b, 5);
  EXPECT_EQ(DonnerRelationsCoursEtiquetteDeCours(cours), (std::vector<uint32_t>{a5, a9, b6}));
  // Places the table on a relation outside the walked course, so that a walk that moved the
  // position without restoring it would be noticed.
  ASSERT_TRUE(RechercherRelationCoursEtiquette(LireRelation(autre).Ident));
  // The step turns a successful deletion into false, which means go on, so the three relations go
  // in one walk. The walk answers false because no step asked to stop.
  EXPECT_FALSE(ParcourirRelationsCoursEtiquetteDeCours(cours, [] { return !SupprimerRelationCoursEtiquetteCourante(); }));
  EXPECT_EQ(TableRelationCoursEtiquette().NumeroCourant(), autre);  // the position is kept
  EXPECT_EQ(DonnerRelationsCoursEtiquetteDeCours(cours), std::vector<uint32_t>{});
  EXPECT_EQ(DonnerNombreRelationsCoursEtiquette(), 1u);
}

TEST_F(EtiquettesCours, TheCreationCarriesIdentsOnTheWireAndAReferenceUnknownWhereItRunsAnswersCode11) {
  const uint32_t cours = NouveauCours();
  const uint32_t parti = Etiquette("Parti");
  auto* ordre = korvale::Creer<TOrdreCreerRelationCoursEtiquette>(uint8_t{0});
  // Parameters 2, 3 and 4 are the course, the label and the week, set here as record numbers.
  ordre->EcrireParametreCardinal(2, cours);
  ordre->EcrireParametreCardinal(3, parti);
  ordre->EcrireParametreCardinal(4, 6);
  TBinaryFormatter requete;
  // Writing in request mode changes the order itself: its course and label parameters hold idents
  // afterwards, as the next checks show. It must not be run as if they were still record numbers.
  requete.EcrireObjet(ordre, Mode<TFSModeRequete>());
  EXPECT_EQ(ordre->LireParametreCardinal(2), DonnerNumeroCours(cours));
  EXPECT_EQ(ordre->LireParametreCardinal(3), DonnerIdentEtiquetteCours(parti));
  ordre->Free();

  // Read back while every reference exists: the numbers of this base, created.
  requete.DonnerFlux()->DefinirPosition(0);
  auto* recu = dynamic_cast<TOrdreCreerRelationCoursEtiquette*>(requete.LireObjetInstance(Mode<TFSModeRequete>()));
  ASSERT_NE(recu, nullptr);
  EXPECT_EQ(recu->LireParametreCardinal(3), parti);
  // A null result is a success. The order read from the stream belongs to the test, which frees
  // it.
  EXPECT_EQ(recu->Executer(Comportement<TComportementLocal>()), nullptr);
  recu->Free();
  ASSERT_TRUE(RechercherRelationCoursEtiquetteExacte(cours, parti, 6));

  // Read back once the label is gone (its relation with it): code 11, nothing created.
  ASSERT_TRUE(RechercherEtiquetteCours(DonnerIdentEtiquetteCours(parti)));
  // The label's deletion also takes the relation just created, so the count of 0 at the end proves
  // that the second run created nothing.
  ASSERT_TRUE(SupprimerEtiquetteCoursCourante());
  EXPECT_EQ(DonnerNombreRelationsCoursEtiquette(), 0u);
  requete.DonnerFlux()->DefinirPosition(0);
  recu = dynamic_cast<TOrdreCreerRelationCoursEtiquette*>(requete.LireObjetInstance(Mode<TFSModeRequete>()));
  ASSERT_NE(recu, nullptr);
  // The ident no longer leads to a label, and this is reported when the order runs, not when it is
  // read: the read still gives a valid order. The code differs from the 104 given for a wrong
  // number on a direct creation.
  essai::VerifierResultatParCode(recu->Executer(Comportement<TComportementLocal>()), MODULE_RELATION_COURS_ETIQUETTE,
                                 11, 0xFFFFFFFFu);
  recu->Free();
  EXPECT_EQ(DonnerNombreRelationsCoursEtiquette(), 0u);
}

TEST_F(EtiquettesCours, ARelationWhoseCourseIsLostOnReadKeepsCourse0AndTheVerificationDeletesIt) {
  const uint32_t a = Etiquette("A");
  const uint32_t cours = NouveauCours();
  // File records whose course or label ident names no record: kept with 0 there, and said.
  TTableDomaine& t = TableRelationCoursEtiquette();
  struct Cas {
    uint32_t identCours, identEtiquette, cours, etiquette;
    const char* message;
  };
  const Cas cas[] = {
      {999, DonnerIdentEtiquetteCours(a), 0, a, "Cours r\xE9" "f\xE9renc\xE9 inexistant"},
      {DonnerNumeroCours(cours), 999, cours, 0, "Etiquette Cours Inexistante"},
  };
  for (const Cas& c : cas) {
    // A record in the file is four little-endian numbers: ident, course ident, label ident, week.
    // Ident 7 and week 3 must come through unchanged whichever reference is lost.
    uint8_t fichier[16] = {};
    octets_le::EcrireU32(fichier, 7);
    octets_le::EcrireU32(fichier + 4, c.identCours);
    octets_le::EcrireU32(fichier + 8, c.identEtiquette);
    octets_le::EcrireU32(fichier + 12, 3);
    TArticleRelationCoursEtiquette lu{};
    // The conversion succeeds in spite of the lost reference. The loss is told apart, in the
    // table's conversion errors.
    ASSERT_TRUE(t.VersMemoire(t.DispositionCourante(), fichier, reinterpret_cast<uint8_t*>(&lu), CM_Creation));
    EXPECT_EQ(lu.Ident, 7u);
    EXPECT_EQ(lu.Cours, c.cours);
    EXPECT_EQ(lu.Etiquette, c.etiquette);
    EXPECT_EQ(lu.Semaine, 3u);
    // Taking the errors also empties them, as the second pass again finds exactly one item.
    TResultat* erreurs = t.PrendreErreursConversion();
    ASSERT_NE(erreurs, nullptr);
    ASSERT_EQ(erreurs->NombreSousResultats(), 1);
    EXPECT_EQ(erreurs->SousResultat(0)->DonnerMessage(), c.message);
  }

  // The same through a saved base: the course went without its clean-up, the relation is read
  // back with course 0, reported, and deleted when the verification repairs.
  ASSERT_NE(Relation(cours, a, 5), 0u);
  ASSERT_TRUE(LireArticleXi(TableCours().Xi(), cours));
  // Deletes the course record directly in its table. The normal deletion would take the relation
  // with it, and there would be nothing lost to read back.
  ASSERT_TRUE(SupprimerXi(TableCours().Xi()));
  ASSERT_EQ(base->Enregistrer(nullptr, nullptr), nullptr);
  // A new base read from the saved file makes the relation look up its course ident again, which
  // now names no record.
  base.reset(new TKorCustomNetBase(0));
  ASSERT_TRUE(base->LireDepuisFichier(dossier / "Base.KOR", {}, nullptr));
  ASSERT_EQ(DonnerNombreRelationsCoursEtiquette(), 1u);
  // The step stops at once, which leaves the sole relation current for the checks and the
  // description that follow.
  ASSERT_TRUE(TableRelationCoursEtiquette().Parcourir([] { return true; }));
  EXPECT_EQ(RelationCoursEtiquetteCourante().Cours, 0u);
  const std::string description = DonnerDescriptionRelationCoursEtiquette();
  EXPECT_EQ(description, "Ident = " + std::to_string(RelationCoursEtiquetteCourante().Ident) +
                             ";Cours = 0;Etiquette = " + std::to_string(RelationCoursEtiquetteCourante().Etiquette) + ";");
  // With the message option alone the verification reports the loss and deletes nothing, so the
  // relation is still counted after it.
  TOptionsVerification message(OV_Globale, OptionVerification(OV_AvecMessage), false);
  TResultat* r = TableRelationCoursEtiquette().Table()->VerifierArticles(&message);
  ASSERT_NE(r, nullptr);
  EXPECT_NE(r->DonnerMessage().find("V\xE9rification RelationCoursEtiquette : Perte r\xE9" "f\xE9rence cours " +
                                    description),
            std::string::npos)
      << r->DonnerMessage();
  EXPECT_EQ(DonnerNombreRelationsCoursEtiquette(), 1u);
  // The correction option is the one that deletes the relation.
  TOptionsVerification correction(OV_Globale, OptionVerification(OV_AvecCorrection), false);
  TableRelationCoursEtiquette().Table()->VerifierArticles(&correction);
  EXPECT_EQ(DonnerNombreRelationsCoursEtiquette(), 0u);
}

TEST_F(EtiquettesCours, CourseDeletionLabelDeletionAndRemovedWeeksTakeTheirRelations) {
  const uint32_t un = NouveauCours(SemainesEtiquettes({5, 6})), deux = NouveauCours(SemainesEtiquettes({6, 7}));
  const uint32_t a = Etiquette("A"), b = Etiquette("B");
  const uint32_t un5 = Relation(un, a, 5), un6 = Relation(un, b, 6);
  // The first of these labels a week that the second course does not hold (6 and 7). The creation
  // accepts it, and the next step needs it.
  const uint32_t deux5 = Relation(deux, a, 5), deux6 = Relation(deux, a, 6), deux7 = Relation(deux, b, 7);
  for (uint32_t r : {un5, un6, deux5, deux6, deux7}) ASSERT_NE(r, 0u);

  // Week 5 leaves the courses: only a course that holds it loses its label of that week.
  SupprimerRelationsCoursEtiquetteDeSemaines(0, SemainesEtiquettes({5}));
  EXPECT_EQ(DonnerRelationsCoursEtiquetteDeCours(un), std::vector<uint32_t>{un6});
  EXPECT_EQ(DonnerRelationsCoursEtiquetteDeCours(deux), (std::vector<uint32_t>{deux5, deux6, deux7}));

  // Deleting a label takes its relations (check only: nothing).
  ASSERT_TRUE(RechercherEtiquetteCours(DonnerIdentEtiquetteCours(b)));
  // The second argument asks for a check: it answers true but keeps the label and its relations.
  EXPECT_TRUE(SupprimerEtiquetteCoursCourante(false, 1));
  EXPECT_EQ(DonnerNombreRelationsCoursEtiquette(), 4u);
  ASSERT_TRUE(RechercherEtiquetteCours(DonnerIdentEtiquetteCours(b)));
  // Label B is on the first course in week 6 and on the second in week 7, so two of the four
  // relations go and those of label A stay.
  EXPECT_TRUE(SupprimerEtiquetteCoursCourante());
  EXPECT_FALSE(EstEtiquetteCours(b));
  EXPECT_EQ(DonnerRelationsCoursEtiquetteDeCours(un), std::vector<uint32_t>{});
  EXPECT_EQ(DonnerRelationsCoursEtiquetteDeCours(deux), (std::vector<uint32_t>{deux5, deux6}));

  // The course's deletion order takes its relations and leaves the others.
  const uint32_t autre = Relation(un, a, 6);
  // Both remaining relations of this course go, including the one in a week it does not hold.
  SupprimerCoursDeReference(deux);
  EXPECT_FALSE(ExisteCours(deux));
  EXPECT_EQ(DonnerNombreRelationsCoursEtiquette(), 1u);
  EXPECT_TRUE(TableRelationCoursEtiquette().Existe(autre));
  // Runs the deletion with the first course as the current one. It answers true when it had a
  // relation to delete, and the same call answers false once none is left.
  ASSERT_TRUE(TableCours().SurReference(un, [] { return SupprimerRelationsCoursEtiquetteDuCours(); }));
  EXPECT_EQ(DonnerNombreRelationsCoursEtiquette(), 0u);
  EXPECT_FALSE(TableCours().SurReference(un, [] { return SupprimerRelationsCoursEtiquetteDuCours(); }));
}

TEST_F(EtiquettesCours, ACalendarCutTakesTheLabelsOfTheWeeksItRemoves) {
  const uint32_t cours = NouveauCours(SemainesEtiquettes({5, 6}));
  const uint32_t a = Etiquette("A");
  const uint32_t r5 = Relation(cours, a, 5);
  ASSERT_NE(Relation(cours, a, 6), 0u);
  // Removing week 6 must change two things together: the course's weeks go from 5 and 6 to 5
  // alone, and the label of week 6 goes while that of week 5 stays.
  RetirerSemainesDesCours(SemainesEtiquettes({6}), DebutPremiereSemaine());
  EXPECT_EQ(DonnerRelationsCoursEtiquetteDeCours(cours), std::vector<uint32_t>{r5});
  EXPECT_EQ(DonnerDomaineCours(cours), SemainesEtiquettes({5}));
}

}  // namespace
}  // namespace korvale
