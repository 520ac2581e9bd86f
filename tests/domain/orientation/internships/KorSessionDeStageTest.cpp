// Internship sessions and the classes that take part in them.
#include <gtest/gtest.h>

#include <vector>

#include "domain/orders/OrdresKor_SessionDeStage.h"
#include "domain/reference/KorParametresBase.h"
#include "tests/domain/orientation/internships/StagesDeTest.h"

namespace korvale {
namespace {

// Follows internship sessions from creation to deletion, together with the relations that tie them
// to classes. Session() creates one and returns its number, or 0 on failure, leaving the session
// table on it for orders that work on the current record. Readings ending in DeReference take a
// number instead and do not depend on that position. A session may lack a type and a class,
// whereas a relation needs both its session and its class and goes as soon as either is deleted.
class SessionsDeStage : public essai::Stages {
 protected:
  static uint32_t Session(const std::string& libelle) {
    return CreerSessionDeStage(libelle) ? TableSessionDeStage().NumeroCourant() : 0;
  }
};

TEST_F(SessionsDeStage, ANewSessionTakesTheInCompanyTypeWhileItExists) {
  ASSERT_TRUE(RechercherTypeDeStageParLibelle("En entreprise"));
  const uint32_t enEntreprise = TableTypeDeStage().NumeroCourant();
  const uint32_t mai = Session("Mai");
  ASSERT_NE(mai, 0u);
  // No type was given: the session took "En entreprise" by itself at creation.
  EXPECT_EQ(SessionDeStageCourante().NumeroTypeDeStage, enEntreprise);
  EXPECT_EQ(DonnerLibelleTypeDeStageSessionDeStageDeReference(mai), "En entreprise");
  // A second session of that label is accepted: sessions may repeat.
  EXPECT_NE(Session("Mai"), 0u);
  EXPECT_EQ(TableSessionDeStage().Nombre(), 2u);
  // The type gone, a new session has none; the first ones lost theirs with it.
  ASSERT_TRUE(RechercherTypeDeStageParLibelle("En entreprise"));
  ASSERT_TRUE(SupprimerTypeDeStage(true));
  // With the "En entreprise" type deleted, creation still succeeds and simply stores 0 as type.
  const uint32_t juin = Session("Juin");
  EXPECT_EQ(DonnerTypeDeStageSessionDeStageDeReference(juin), 0u);
  EXPECT_EQ(DonnerTypeDeStageSessionDeStageDeReference(mai), 0u);
  EXPECT_EQ(DecrireSessionDeStage(), "Ident = 3;Libelle = Juin;");
}

TEST_F(SessionsDeStage, ATypeTheServerDoesNotHoldIsRefusedAndWritesNothing) {
  const uint32_t mai = Session("Mai");
  // Kept for comparison, since both refused changes below must leave it in place.
  const uint32_t type = SessionDeStageCourante().NumeroTypeDeStage;
  IPtr<IResultatParCode> r;
  // The change: 11 and the session keeps its type (genre 0 and 1 alike).
  for (uint8_t genre : {uint8_t{0}, uint8_t{1}}) {
    // Genre 0 is refused just like the trial with genre 1, so the reference is checked before the
    // record is written.
    EXPECT_EQ(Code(ModifierTypeDeStageSessionDeStage(999, genre, &r), r), 11u);
    EXPECT_EQ(DonnerTypeDeStageSessionDeStageDeReference(mai), type);
  }
  // The model: 122 with the type.
  TArticleSessionDeStage modele{};
  modele.Libelle.Ecrire("Juin");
  modele.NumeroTypeDeStage = 999;
  // The same missing type gives 122 on creation and 11 on a change; only the creation is checked
  // for the number at fault.
  EXPECT_EQ(Code(CreerSessionDeStageSurModele(modele, 0, &r), r), 122u);
  EXPECT_EQ(Numero(r), 999u);
  EXPECT_EQ(TableSessionDeStage().Nombre(), 1u);
  // None is a type too.
  ASSERT_TRUE(RechercherSessionDeStage(DonnerNumeroSessionDeStage(mai)));
  EXPECT_TRUE(ModifierTypeDeStageSessionDeStage(0));
  EXPECT_EQ(DonnerTypeDeStageSessionDeStageDeReference(mai), 0u);
}

TEST_F(SessionsDeStage, DatesAreWrittenAsGivenAndTheirDefaultsAreTheSchoolYear) {
  const uint32_t mai = Session("Mai");
  const double debut = ParametresBase().DebutAnneeScolaire;
  // With false the stored date is returned, and 0 means that none was set. With true a missing
  // date is replaced: the start by the first day of the school year and the end by that day plus
  // 364, so a year starting on 46000 would end on 46364.
  EXPECT_EQ(DonnerDateDebutSessionDeStage(false), 0);
  EXPECT_EQ(DonnerDateFinSessionDeStage(false), 0);
  EXPECT_EQ(DonnerDateDebutSessionDeStage(true), debut);
  EXPECT_EQ(DonnerDateFinSessionDeStage(true), debut + 364);
  // The end may come before the start: neither change compares them.
  ASSERT_TRUE(ModifierDateDebutSessionDeStage(46150));
  ASSERT_TRUE(ModifierDateFinSessionDeStage(46140));
  // A stored date wins over the default even when true is passed, so 46150 comes back and not the
  // start of the year.
  EXPECT_EQ(DonnerDateDebutSessionDeStageDeReference(mai, true), 46150);
  EXPECT_EQ(DonnerDateFinSessionDeStageDeReference(mai, true), 46140);
  // Reference 0 names no session, and the default is not used for it: the result is 0.
  EXPECT_EQ(DonnerDateFinSessionDeStageDeReference(0, true), 0);
  ASSERT_TRUE(ModifierLibelleSessionDeStage(std::string(300, 'x')));
  // A label is cut to 255 characters without being refused: of the 300 given, the last 45 are
  // lost.
  EXPECT_EQ(DonnerLibelleSessionDeStageDeReference(mai), std::string(255, 'x'));
}

TEST_F(SessionsDeStage, ARelationNeedsASessionAndAClassAndIsMadeOnce) {
  const uint32_t mai = Session("Mai");
  const uint32_t a = Classe("3A");
  // The rows run in order on the same table: the first creates the relation that the second then
  // meets as a duplicate. For a duplicate, Numero is the existing relation, 1; for a missing side
  // it is the number that was asked for.
  struct {
    uint32_t Session, Classe, Code, Numero;
  } const CAS[] = {
      {mai, a, 0, 0},
      {mai, a, 37, 1},   // the pair again: the existing relation
      {0, a, 124, 0},    // no session
      {77, a, 124, 77},  // an absent one
      {mai, 0, 54, 0},   // no class
      {mai, 88, 54, 88},
  };
  for (const auto& c : CAS) {
    IPtr<IResultatParCode> r;
    const bool cree = CreerRelationSessionDeStageClasse(c.Session, c.Classe, 0, &r);
    EXPECT_EQ(Code(cree, r), c.Code) << c.Session << " " << c.Classe;
    // Only a refusal leaves a result to read a number from, so the accepted first row is left out.
    if (!cree) {
      EXPECT_EQ(Numero(r), c.Numero) << c.Session << " " << c.Classe;
    }
  }
  EXPECT_EQ(TableRelationSessionDeStageClasse().Nombre(), 1u);
  EXPECT_TRUE(RechercherRelationSessionDeStageClasseParSessionEtClasse(mai, a));
  // The description gives the two sides as numbers, not as labels.
  EXPECT_EQ(DecrireRelationSessionDeStageClasse(),
            "Ident = 1;SessionDeStage = " + std::to_string(mai) + ";Classe = " + std::to_string(a) + ";");
}

TEST_F(SessionsDeStage, DeletingASessionOrAClassTakesItsRelations) {
  const uint32_t mai = Session("Mai"), juin = Session("Juin");
  const uint32_t a = Classe("3A"), b = Classe("3B");
  // Two sessions by two classes make four relations. Deleting 3A leaves one in each session, and
  // deleting 3B then leaves none.
  for (uint32_t session : {mai, juin})
    for (uint32_t classe : {a, b}) ASSERT_TRUE(CreerRelationSessionDeStageClasse(session, classe));
  // The class goes with its relations; the sessions stay, even the one left without class.
  ASSERT_TRUE(TableClasse().SurReference(a, [] { return SupprimerClasse(), true; }));
  EXPECT_TRUE(DonnerRelationsDeClasse(a).empty());
  EXPECT_EQ(DonnerRelationsDeSessionDeStage(mai).size(), 1u);
  // The comma discards the result of the deletion, so the ASSERT covers only the placing on the
  // class; the deletion itself is judged by the relations counted after it.
  ASSERT_TRUE(TableClasse().SurReference(b, [] { return SupprimerClasse(), true; }));
  EXPECT_TRUE(DonnerRelationsDeSessionDeStage(mai).empty());
  EXPECT_TRUE(ExisteSessionDeStage(mai));

  const uint32_t c = Classe("3C");
  ASSERT_TRUE(CreerRelationSessionDeStageClasse(mai, c));
  ASSERT_TRUE(CreerRelationSessionDeStageClasse(juin, c));
  // Genre 1 checks the session and its relation and changes nothing; genre 0 takes both.
  ASSERT_TRUE(RechercherSessionDeStage(DonnerNumeroSessionDeStage(mai)));
  EXPECT_TRUE(SupprimerSessionDeStage(false, 1));
  // Both relations of 3C are still there, one for each session, so the trial took nothing.
  EXPECT_EQ(TableRelationSessionDeStageClasse().Nombre(), 2u);
  EXPECT_TRUE(SupprimerSessionDeStage(false));
  EXPECT_FALSE(ExisteSessionDeStage(mai));
  // The relation that remains for 3C is the one with the other session.
  EXPECT_EQ(DonnerRelationsDeClasse(c).size(), 1u);
  // A session that a later table needs stays, with its relations.
  CrochetsStages().Necessaire.Enregistrer("essai", [](std::string_view extension, uint32_t, bool& necessaire) {
    // The previous value is kept with ||, so this hook can add a need but cannot cancel one
    // already stated by another.
    necessaire = necessaire || extension == ".SDS";
  });
  IPtr<IResultatParCode> r;
  // The need makes the deletion fail with 9 before the session or its relation is touched.
  EXPECT_EQ(Code(SupprimerSessionsDeStage({juin}, 0, &r), r), 9u);
  EXPECT_TRUE(ExisteSessionDeStage(juin));
  EXPECT_EQ(DonnerRelationsDeClasse(c).size(), 1u);
}

TEST_F(SessionsDeStage, TheVerifiersReportLostReferences) {
  const uint32_t mai = Session("Mai");
  const uint32_t a = Classe("3A");
  ASSERT_TRUE(CreerRelationSessionDeStageClasse(mai, a));
  const uint32_t relation = TableRelationSessionDeStageClasse().NumeroCourant();
  // A session whose type is lost gets the default type back.
  ASSERT_TRUE(RechercherTypeDeStageParLibelle("Ouvrier"));
  const uint32_t ouvrier = TableTypeDeStage().NumeroCourant();
  ASSERT_TRUE(RechercherSessionDeStage(DonnerNumeroSessionDeStage(mai)));
  // A copy of the whole record is changed, so that writing it back alters nothing but the type.
  TArticleSessionDeStage perdue = SessionDeStageCourante();
  perdue.NumeroTypeDeStage = 4000;
  // The direct write is needed because the order that changes the type refuses an absent number
  // with 11.
  ASSERT_TRUE(ModifierArticleXi(TableSessionDeStage().Xi(), mai, &perdue));
  IPtr<IResultat> erreurs = Verifier(TableSessionDeStage(), false);
  ASSERT_TRUE(erreurs);
  EXPECT_NE(Messages(erreurs.get()).find("Perte r\xE9" "f\xE9rence typedestage Ident = 1;Libelle = Mai;"),
            std::string::npos)
      << Messages(erreurs.get());
  Verifier(TableSessionDeStage(), true);
  // The session is kept and gets the default type, rather than being left with 0.
  EXPECT_EQ(DonnerTypeDeStageSessionDeStageDeReference(mai), DonnerTypeDeStageParDefaut());
  // "Ouvrier" was the last type searched for; since the default differs from it, the repair did
  // not just take the type the table stood on.
  EXPECT_NE(DonnerTypeDeStageParDefaut(), ouvrier);
  // A relation whose class is lost is deleted.
  TArticleRelationSessionDeStageClasse sansClasse =
      CopieArticle<TArticleRelationSessionDeStageClasse>(TableRelationSessionDeStageClasse(), relation);
  sansClasse.NumeroClasse = 5000;
  ASSERT_TRUE(ModifierArticleXi(TableRelationSessionDeStageClasse().Xi(), relation, &sansClasse));
  IPtr<IResultat> relations = Verifier(TableRelationSessionDeStageClasse(), false);
  ASSERT_TRUE(relations);
  EXPECT_NE(Messages(relations.get()).find("Perte r\xE9" "f\xE9rence classe "), std::string::npos);
  Verifier(TableRelationSessionDeStageClasse(), true);
  // Unlike a session without type, a relation without class cannot be mended, so the repair
  // deletes it.
  EXPECT_EQ(TableRelationSessionDeStageClasse().Nombre(), 0u);
}

}  // namespace
}  // namespace korvale
