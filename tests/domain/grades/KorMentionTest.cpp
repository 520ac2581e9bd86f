/*
 * Checks the mentions and the relations that give a student a mention and a comment for a period:
 * their creation and refusals, the orders once written and read back, the deletion of a mention in
 * use and the verification of a damaged table. A routine that fails can hand back a result, which
 * Code() reduces to a number for comparison. Changes and deletions act on the current record, set
 * by the last successful creation or positioning, so the order of the calls matters. The tests
 * count on the periods and the four mentions that a new base contains.
 */
#include "domain/grades/KorMention.h"

#include <gtest/gtest.h>

#include <string>

#include "domain/grades/KorRelationPeriodeEleve.h"
#include "domain/orders/OrdresKor_RelationPeriodeEleve.h"
#include "domain/reference/KorPeriode.h"
#include "foundation/text/BinaryFormatter.h"
#include "network/orders/FSModeRequete.h"
#include "network/orders/OrdreReseau.h"
#include "tests/domain/structure/EleveDeTest.h"

namespace korvale {
namespace {

// The student set-up with the periods (nine made by a new base), the mentions and the relations.
class Mentions : public essai::Eleve {
 protected:
  void AvantBase() override {
    InitialiserOrdresReseau();
    InitialiserOrdreReseauKorVale();
    InitialiserPeriode();
    InitialiserRelationPeriodeEleve();
  }
  void TearDown() override {
    essai::Eleve::TearDown();
    // The registration outlives the fixture, so this family is overwritten with 0 and null after
    // the parent's teardown.
    EnregistrerFamilleRequetes(0x2E0000, 0, nullptr);
  }
  uint32_t Mention(const std::string& libelle) {
    return CreerMention(libelle, 0) ? TableMention().NumeroCourant() : 0;
  }
  // Creer is here the parent fixture's student helper, not the korvale factory, which is why the
  // orders below are made with korvale::Creer.
  uint32_t EleveNomme(const std::string& nom) { return Creer(nom, "X") ? table->NumeroCourant() : 0; }
  // The code of a failure (0 on success).
  static uint32_t Code(bool ok, const IPtr<IResultatParCode>& r) {
    // The callers fill r inside the call's first argument. Taking it by reference makes it read
    // only here, after that call; a copy could be made before it, as the order in which arguments
    // are evaluated is not fixed.
    return ok || !r ? 0 : dynamic_cast<TResultatParCode*>(r.get())->DonnerCodeSecondaire();
  }
  TResultat* Verifier(bool corriger) {
    // Without correction the check reports and leaves the table alone; with it, the faulty
    // relations are deleted as well. Either way the report comes back as the result's message.
    TOptionsVerification options(OV_Globale,
                                 corriger ? OptionVerification(OV_AvecCorrection) : OptionVerification(OV_AvecMessage),
                                 false);
    return TableRelationPeriodeEleve().Table()->VerifierArticles(&options);
  }
};

TEST_F(Mentions, ANewBaseHoldsTheFourDefaultMentionsAndBuildingThemAgainAddsNone) {
  EXPECT_EQ(TableMention().Nombre(), 4u);
  EXPECT_TRUE(PositionnerMentionSurLibelle("F\xE9licitations"));
  EXPECT_TRUE(PositionnerMentionSurLibelle("Avertissement de conduite"));
  EXPECT_TRUE(CreerMentionsParDefaut(0));
  EXPECT_EQ(TableMention().Nombre(), 4u);
  // One deleted comes back, alone.
  ASSERT_TRUE(PositionnerMentionSurLibelle("Encouragements"));
  // Acts on the mention positioned just above. The count then goes from 4 to 3, and rebuilding the
  // defaults brings it back to 4 by adding the missing one.
  ASSERT_TRUE(SupprimerMention(false, 0));
  EXPECT_EQ(TableMention().Nombre(), 3u);
  EXPECT_TRUE(CreerMentionsParDefaut(0));
  EXPECT_EQ(TableMention().Nombre(), 4u);
}

TEST_F(Mentions, LabelsAreUniqueWhateverTheirCase) {
  IPtr<IResultatParCode> r;
  EXPECT_EQ(Code(CreerMention("ENCOURAGEMENTS", 0, &r), r), 37u);
  const uint32_t tableau = Mention("Tableau d'honneur");
  ASSERT_NE(tableau, 0u);
  // Renames "Tableau d'honneur", current since its creation. The same clash of labels gives 4 on a
  // renaming but 37 on a creation.
  EXPECT_EQ(Code(ModifierLibelleMention("encouragements", 0, &r), r), 4u);
  EXPECT_TRUE(ModifierLibelleMention(std::string(200, 'x'), 0));
  EXPECT_EQ(MentionCourante().Libelle.Lire(), std::string(150, 'x'));
}

TEST_F(Mentions, OneRelationPerStudentAndPeriod) {
  const uint32_t eleve = EleveNomme("DURAND");
  const uint32_t felicitations = DonnerReferenceMention(1);
  ASSERT_TRUE(CreerRelationPeriodeEleve(eleve, 1, felicitations, 0));
  EXPECT_EQ(RelationPeriodeEleveCourante().Mention, felicitations);
  const int32_t compteur = DonnerInfosBase(0).Compteurs[152];
  IPtr<IResultatParCode> r;
  // Refused although the mention differs (none instead of the first one): the student and the
  // period alone make a relation unique. The counter read before must not move.
  EXPECT_EQ(Code(CreerRelationPeriodeEleve(eleve, 1, 0, 0, &r), r), 37u);
  EXPECT_EQ(DonnerInfosBase(0).Compteurs[152], compteur);
  EXPECT_TRUE(CreerRelationPeriodeEleve(eleve, 2, 0, 0));
  // The period and the mention travel as record numbers: one that designates nothing is refused.
  EXPECT_EQ(Code(CreerRelationPeriodeEleve(eleve, 99, 0, 0, &r), r), 11u);
  EXPECT_EQ(Code(CreerRelationPeriodeEleve(eleve, 3, 99, 0, &r), r), 11u);
  // 0 is refused as a period but accepted as a mention, where it means none, as in the creation
  // for period 2 above.
  EXPECT_EQ(Code(CreerRelationPeriodeEleve(eleve, 0, 0, 0, &r), r), 11u);
  EXPECT_EQ(Code(CreerRelationPeriodeEleve(99, 3, 0, 0, &r), r), 11u);
  EXPECT_EQ(TableRelationPeriodeEleve().Nombre(), 2u);
  // A mention changed to a record that does not exist: 11; to none: done.
  ASSERT_TRUE(PositionnerRelationPeriodeEleveSurElevePeriode(eleve, 1));
  EXPECT_EQ(Code(ModifierMentionRelationPeriodeEleve(99, 0, &r), r), 11u);
  // The refused change left the former mention in place.
  EXPECT_EQ(RelationPeriodeEleveCourante().Mention, felicitations);
  EXPECT_TRUE(ModifierMentionRelationPeriodeEleve(0, 0));
  EXPECT_EQ(RelationPeriodeEleveCourante().Mention, 0u);
  // A comment too long is cut to 255 characters, not refused.
  EXPECT_TRUE(ModifierCommentaireRelationPeriodeEleve(std::string(300, 'c'), 0));
  EXPECT_EQ(RelationPeriodeEleveCourante().Commentaire.Lire().size(), 255u);
}

// The report-card screens' orders, as a peer sends them (read back by their class names): a
// mention and its comment given to a student for a period, every reference an ident on the
// wire; then the order's relation deleted, and a second deletion finds nothing (code 3).
TEST_F(Mentions, AMentionGivenAndTakenBackByThePeersOrders) {
  const uint32_t eleve = EleveNomme("DURAND"), autre = EleveNomme("MARTIN");
  const uint32_t felicitations = DonnerReferenceMention(1);
  // Another student gets the same mention for the same period, so that a deletion that overlooked
  // the student would show at the end of each round below.
  ASSERT_TRUE(CreerRelationPeriodeEleve(autre, 2, felicitations, 0));
  // Writes the order, frees it and reads a new one from the same bytes; the caller owns the one
  // returned and must free it. What is executed thus holds only what was serialised.
  const auto parLeFil = [](TSerializable* ordre) {
    TBinaryFormatter requete;
    requete.EcrireObjet(ordre, Mode<TFSModeRequete>());
    ordre->Free();
    // Writing leaves the stream at its end, so it must go back to the start before the order can
    // be read.
    requete.DonnerFlux()->DefinirPosition(0);
    return requete.LireObjetInstance(Mode<TFSModeRequete>());
  };
  auto* ajout = korvale::Creer<TOrdreAjouterMentionALEleveSurLaPeriode>(uint8_t{0});
  // Parameters 2, 3 and 4 hold the mention, the student and the period, in that order, for both
  // the giving and the deletion; 5 is the comment, cut from 300 to 255 characters when stored.
  ajout->EcrireParametreCardinal(2, felicitations);
  ajout->EcrireParametreCardinal(3, eleve);
  ajout->EcrireParametreCardinal(4, 2);
  ajout->EcrireParametreString(5, std::string(300, 'c'));
  auto* recu = dynamic_cast<TOrdreAjouterMentionALEleveSurLaPeriode*>(parLeFil(ajout));
  ASSERT_NE(recu, nullptr);
  EXPECT_EQ(recu->Executer(Comportement<TComportementLocal>()), nullptr);
  recu->Free();
  ASSERT_TRUE(PositionnerRelationPeriodeEleveSurElevePeriode(eleve, 2));
  EXPECT_EQ(RelationPeriodeEleveCourante().Mention, felicitations);
  EXPECT_EQ(RelationPeriodeEleveCourante().Commentaire.Lire(), std::string(255, 'c'));
  EXPECT_EQ(TableRelationPeriodeEleve().Nombre(), 2u);

  // Each value is the code expected of that round: 0 while the relation exists, then 3 once the
  // first round has deleted it.
  for (uint32_t attendu : {0u, 3u}) {
    // The relation must be found in the first round. In the second the search is expected to fail,
    // and the other half of the condition lets the test go on.
    ASSERT_TRUE(PositionnerRelationPeriodeEleveSurElevePeriode(eleve, 2) || attendu == 3);
    auto* suppression = korvale::Creer<TOrdreSupprimerMentionDeLEleveSurLaPeriode>(false, uint8_t{0});
    suppression->EcrireParametreCardinal(2, felicitations);
    suppression->EcrireParametreCardinal(3, eleve);
    suppression->EcrireParametreCardinal(4, 2);
    // The second order is made to designate no record, since its relation is already gone.
    if (attendu == 3) suppression->DefinirArticle(0);
    auto* retrait = dynamic_cast<TOrdreSupprimerMentionDeLEleveSurLaPeriode*>(parLeFil(suppression));
    ASSERT_NE(retrait, nullptr);
    TResultat* r = retrait->Executer(Comportement<TComportementLocal>());
    retrait->Free();
    if (attendu == 0) {
      EXPECT_EQ(r, nullptr);
    } else {
      auto* code = dynamic_cast<TResultatParCode*>(r);
      ASSERT_NE(code, nullptr);
      EXPECT_EQ(code->DonnerCodeSecondaire(), 3u);
    }
    EXPECT_FALSE(PositionnerRelationPeriodeEleveSurElevePeriode(eleve, 2));
    EXPECT_TRUE(PositionnerRelationPeriodeEleveSurElevePeriode(autre, 2));
  }
}

TEST_F(Mentions, DeletingAMentionDeletesTheRelationsThatGiveItFirst) {
  const uint32_t avertissement = Mention("Avertissement");
  // Three relations give the mention and a fourth, made next, gives none, so the table holds 4
  // before the deletion and must hold 1 after it.
  for (const char* nom : {"UN", "DEUX", "TROIS"}) ASSERT_TRUE(CreerRelationPeriodeEleve(EleveNomme(nom), 1, avertissement, 0));
  ASSERT_TRUE(CreerRelationPeriodeEleve(EleveNomme("AUTRE"), 1, 0, 0));
  EXPECT_EQ(DonnerRelationsDeMention(avertissement).size(), 3u);
  ASSERT_TRUE(TableMention().SurReference(avertissement, [] { return EstMentionUtilisee(); }));
  // SupprimerMention works on the current record, so the mention is read again after the
  // SurReference call.
  LireArticleXi(TableMention().Xi(), avertissement);
  // Genre 1 checks only.
  EXPECT_TRUE(SupprimerMention(false, 1));
  EXPECT_EQ(TableRelationPeriodeEleve().Nombre(), 4u);
  EXPECT_TRUE(SupprimerMention(false, 0));
  EXPECT_FALSE(ExisteMention(avertissement));
  EXPECT_EQ(TableRelationPeriodeEleve().Nombre(), 1u);
}

TEST_F(Mentions, TheVerificationDeletesARelationWhosePeriodIsGone) {
  const uint32_t eleve = EleveNomme("SEUL");
  ASSERT_TRUE(CreerRelationPeriodeEleve(eleve, 7, 0, 0));
  // Kept now because the messages checked below quote it, the last one when the relation has been
  // deleted.
  const std::string trace = DonnerTexteTraceRelationPeriodeEleve();
  // The 25 characters are 20 for the name, 3 for " :N", 1 for \xB0 and 1 for the number. The
  // literal is split because "1" would otherwise be read as part of the hex escape.
  EXPECT_EQ(trace.substr(0, 25), "RelationPeriodeEleve :N\xB0" "1");
  EXPECT_NE(trace.find(";Periode = 7;Eleve = 1;Mention = 0;"), std::string::npos) << trace;
  // The period leaves the table on its own (as a damaged base would hold it).
  ASSERT_TRUE(LireArticleXi(TablePeriode().Xi(), 7));
  ASSERT_TRUE(SupprimerXi(TablePeriode().Xi()));
  TResultat* r = Verifier(false);
  ASSERT_NE(r, nullptr);
  EXPECT_NE(r->DonnerMessage().find("Mati\xE8re incorrecte pour la RelationPeriodeEleve " + trace), std::string::npos);
  // Reported but still there: only the second pass, with correction, brings the count to 0.
  EXPECT_EQ(TableRelationPeriodeEleve().Nombre(), 1u);
  r = Verifier(true);
  ASSERT_NE(r, nullptr);
  EXPECT_NE(r->DonnerMessage().find("Suppression du RelationPeriodeEleve " + trace), std::string::npos)
      << r->DonnerMessage();
  EXPECT_EQ(TableRelationPeriodeEleve().Nombre(), 0u);
}

}  // namespace
}  // namespace korvale
