// Internship follow-ups: their references, the free letter, their texts, their order and what
// their internship's deletion and the verification take.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/orders/OrdresKor_SuiviStage.h"
#include "domain/orientation/internships/KorMaitreDeStage.h"
#include "domain/orientation/internships/KorRelationStageMaitreDeStage.h"
#include "domain/reference/KorTexteLong.h"
#include "domain/schoollife/KorLieuDossier.h"
#include "domain/schoollife/KorObjetDossier.h"
#include "foundation/system/DateHeure.h"
#include "foundation/values/Octets.h"
#include "netbase/NotificationsModification.h"
#include "tests/domain/orientation/internships/StagesDeTest.h"

namespace korvale {
namespace {

// Starts each test from one student, one internship in a session named Mai and the subject of mail
// sent, whose record numbers the tests share. The follow-up tables and those a follow-up can name
// are registered on top of the tables of essai::Stages.
class SuivisStage : public essai::Stages {
 protected:
  void AvantBase() override {
    essai::Stages::AvantBase();
    InitialiserTexteLong();
    InitialiserObjetDossier();
    InitialiserLieuDossier();
    InitialiserMaitreDeStage();
    InitialiserRelationStageMaitreDeStage();
    InitialiserSuiviStage();
  }
  void SetUp() override {
    essai::Stages::SetUp();
    eleve = DonnerReferenceEleve(Creer("MARTIN", "Lou"));
    // A creation leaves its record current, so each number is read straight after it. A second
    // creation in the same table would move NumeroCourant to the newer record.
    ASSERT_TRUE(CreerSessionDeStage("Mai"));
    ASSERT_TRUE(CreerStage(TableSessionDeStage().NumeroCourant(), eleve));
    stage = TableStage().NumeroCourant();
    courrier = DonnerObjetDossierCourrierEnvoye();
    ASSERT_NE(courrier, 0u);
  }
  // An `objet` of 0 is replaced by the mail subject, so a follow-up without subject cannot be made
  // through this helper. A refused creation gives 0.
  uint32_t Suivi(double date, uint32_t objet = 0) {
    return CreerSuiviStage(eleve, stage, objet != 0 ? objet : courrier, date) ? TableSuiviStage().NumeroCourant() : 0;
  }
  // Gives a copy, so a record read before a change can be altered and written back, or compared,
  // wherever the table stands afterwards.
  static TArticleSuiviStage Lire(uint32_t suivi) { return CopieArticle<TArticleSuiviStage>(TableSuiviStage(), suivi); }
  template <class F>
  static bool Sur(uint32_t suivi, F&& f) {
    // The modifiers of a follow-up take no record number: they work on the current one.
    // SurReference makes `suivi` current for `f`, and the answer of `f` comes back to the test.
    return TableSuiviStage().SurReference(suivi, std::forward<F>(f));
  }
  uint32_t eleve = 0, stage = 0, courrier = 0;
};

TEST_F(SuivisStage, AFollowUpNeedsItsStudentInternshipAndSubjectAndItsNamedRecords) {
  ASSERT_TRUE(CreerEntreprise("Garage"));
  // Each row spoils one reference and leaves the others valid or at 0, so the code can only come
  // from that one. The second row names internship 901, which does not exist: code 128 is
  // expected, with 901 as the number at fault.
  struct {
    uint32_t Eleve, Stage, Objet, Lieu, Maitre, Commentaire, Code, Numero;
  } const CAS[] = {
      {900, stage, courrier, 0, 0, 0, 44, 900}, {eleve, 901, courrier, 0, 0, 0, 128, 901},
      {eleve, stage, 0, 0, 0, 0, 112, 0},       {eleve, stage, courrier, 902, 0, 0, 72, 902},
      {eleve, stage, courrier, 0, 903, 0, 127, 903}, {eleve, stage, courrier, 0, 0, 904, 126, 904},
  };
  for (const auto& c : CAS) {
    TArticleSuiviStage modele{};
    modele.NumeroEleve = c.Eleve;
    modele.NumeroStage = c.Stage;
    modele.NumeroObjetDossier = c.Objet;
    modele.NumeroLieuDossier = c.Lieu;
    modele.NumeroMaitreDeStage = c.Maitre;
    modele.NumeroCommentaire = c.Commentaire;
    IPtr<IResultatParCode> r;
    EXPECT_EQ(Code(CreerSuiviStageSurModele(modele, 0, &r), r), c.Code) << c.Code;
    EXPECT_EQ(Numero(r), c.Numero) << c.Code;
  }
  IPtr<IResultatParCode> r;
  // The short form of the creation refuses a missing subject with the same code as the model form.
  // The count after it shows that none of the seven refused attempts left a record.
  EXPECT_EQ(Code(CreerSuiviStage(eleve, stage, 0, 1, 0, &r), r), 112u);
  EXPECT_EQ(TableSuiviStage().Nombre(), 0u);
}

// The free letter (-1) is taken without lookup, kept on file and shown with its own text.
TEST_F(SuivisStage, AFreeLetterIsKeptAsMinusOneAndShownWithItsText) {
  TArticleSuiviStage modele{};
  modele.NumeroEleve = eleve;
  modele.NumeroStage = stage;
  modele.NumeroObjetDossier = courrier;
  modele.NumeroLettreType = LETTRE_LIBRE_SUIVI_STAGE;
  ASSERT_TRUE(CreerSuiviStageSurModele(modele));
  const uint32_t libre = TableSuiviStage().NumeroCourant();
  EXPECT_EQ(Lire(libre).NumeroLettreType, LETTRE_LIBRE_SUIVI_STAGE);
  // No comment has been given yet, so the text comes from the letter. The expected string is in
  // single-byte Latin characters, where \xE9 is the accented e.
  EXPECT_EQ(DonnerCommentaireSuiviStageDeReference(libre), "Courrier libre envoy\xE9");
  // On file: -1 both ways.
  TTableDomaine& table = TableSuiviStage();
  std::vector<uint8_t> fichier(48);
  const TArticleSuiviStage lu = Lire(libre);
  ASSERT_TRUE(table.VersFichier(table.DispositionCourante(), reinterpret_cast<const uint8_t*>(&lu), fichier.data(),
                                CM_Creation));
  // The letter lies at offset 32 of the file record as four little-endian bytes. They are read
  // unsigned, 0xFFFFFFFF, and the cast turns that back into -1.
  EXPECT_EQ(static_cast<int32_t>(octets_le::LireU32(fichier.data() + 32)), -1);
  // Starts at zero, so the -1 found afterwards can only have come through the file form.
  TArticleSuiviStage relu{};
  ASSERT_TRUE(table.VersMemoire(table.DispositionCourante(), fichier.data(), reinterpret_cast<uint8_t*>(&relu), CM_Creation));
  EXPECT_EQ(relu.NumeroLettreType, LETTRE_LIBRE_SUIVI_STAGE);
  // A comment takes over; another subject shows its comment alone.
  ASSERT_TRUE(Sur(libre, [] { return ModifierCommentaireSuiviStage(0, "Remis en main propre"); }));
  EXPECT_EQ(DonnerCommentaireSuiviStageDeReference(libre), "Remis en main propre");
  // If the base had no subject of this kind, Suivi would fall back on the mail subject and the
  // empty text expected below would become the free letter's.
  const uint32_t autre = Suivi(2, DonnerPremierObjetDossierDuGenre(GOD_Comportement));
  ASSERT_TRUE(Sur(autre, [] { return ModifierReferenceSuiviStage(ChampSuiviStage::NumeroLettreType, LETTRE_LIBRE_SUIVI_STAGE); }));
  EXPECT_EQ(Lire(autre).NumeroLettreType, LETTRE_LIBRE_SUIVI_STAGE);
  EXPECT_EQ(DonnerCommentaireSuiviStageDeReference(autre), "");
  // The subject is in use while a follow-up is filed under it.
  EXPECT_TRUE(EstObjetDossierUtiliseParReference(courrier));
}

TEST_F(SuivisStage, AnInternshipsFollowUpsComeInDateOrderWithTheirDates) {
  // Made in the order late, early, undated, so a list in order of creation would fail. A date of 0
  // means no date; it sorts before the real ones and is shown as an empty text.
  const uint32_t tard = Suivi(EncoderDate(2026, 3, 5)), tot = Suivi(EncoderDate(2025, 11, 20)), sansDate = Suivi(0);
  CreerStage(TableSessionDeStage().NumeroCourant(), eleve);
  const uint32_t ailleurs = TableStage().NumeroCourant();
  // Same student and subject but another internship, dated 1: it would come second in the list
  // below if the selection were not made by internship.
  ASSERT_TRUE(CreerSuiviStage(eleve, ailleurs, courrier, 1));
  EXPECT_EQ(DonnerSuivisDuStage(stage), (std::vector<uint32_t>{sansDate, tot, tard}));
  EXPECT_EQ(DonnerDateSuiviStageDeReference(tard), "05 mars 26");
  EXPECT_EQ(DonnerDateSuiviStageDeReference(tot), "20 nov. 25");
  EXPECT_EQ(DonnerDateSuiviStageDeReference(sansDate), "");
}

// An internship's follow-ups and relations go before it, with their texts.
TEST_F(SuivisStage, DeletingAnInternshipTakesItsFollowUpsAndTheirComments) {
  const uint32_t suivi = Suivi(1);
  ASSERT_TRUE(Sur(suivi, [] { return ModifierCommentaireSuiviStage(0, "Appel du tuteur"); }));
  // The text's number is kept now, because the follow-up that holds it will be gone when the text
  // is looked for.
  const uint32_t texte = Lire(suivi).NumeroCommentaire;
  ASSERT_TRUE(CreerEntreprise("Garage"));
  ASSERT_TRUE(CreerMaitreDeStage(TableEntreprise().NumeroCourant(), "DURAND", "Eva"));
  ASSERT_TRUE(CreerRelationStageMaitreDeStage(stage, TableMaitreDeStage().NumeroCourant()));
  // With 1 as second argument the call answers true but the follow-up is still there. The call
  // without it, further down, is the one that takes the follow-up, its text, the relation and the
  // internship.
  ASSERT_TRUE(TableStage().SurReference(stage, [] { return SupprimerStage(false, 1); }));
  EXPECT_TRUE(ExisteSuiviStage(suivi));
  ASSERT_TRUE(TableStage().SurReference(stage, [] { return SupprimerStage(false); }));
  EXPECT_FALSE(ExisteSuiviStage(suivi));
  EXPECT_FALSE(ExisteTexteLong(texte));
  EXPECT_EQ(TableRelationStageMaitreDeStage().Nombre(), 0u);
  EXPECT_FALSE(ExisteStage(stage));
}

TEST_F(SuivisStage, TheVerificationDeletesAFollowUpWithoutStudentAndClearsALostMaster) {
  ASSERT_TRUE(CreerEntreprise("Garage"));
  ASSERT_TRUE(CreerMaitreDeStage(TableEntreprise().NumeroCourant(), "DURAND", "Eva"));
  const uint32_t maitre = TableMaitreDeStage().NumeroCourant();
  // The order of creation matters: `garde` is the second follow-up, and the message expected below
  // names Ident 2.
  const uint32_t perdu = Suivi(1), garde = Suivi(2);
  ASSERT_TRUE(Sur(perdu, [] { return ModifierCommentaireSuiviStage(0, "Visite"); }));
  const uint32_t texte = Lire(perdu).NumeroCommentaire;
  ASSERT_TRUE(Sur(garde, [&] { return ModifierReferenceSuiviStage(ChampSuiviStage::NumeroMaitreDeStage, maitre); }));
  // The whole record is written back through the index, because the creation refuses a student or
  // a master that does not exist (codes 44 and 127). Student 800 and master 801 are such lost
  // references.
  TArticleSuiviStage a = Lire(perdu);
  a.NumeroEleve = 800;
  ASSERT_TRUE(ModifierArticleXi(TableSuiviStage().Xi(), perdu, &a));
  a = Lire(garde);
  a.NumeroMaitreDeStage = 801;
  ASSERT_TRUE(ModifierArticleXi(TableSuiviStage().Xi(), garde, &a));
  // The first pass only reports. It comes before the repairs, since the lost master it must name
  // is cleared by the second pass.
  IPtr<IResultat> erreurs = Verifier(TableSuiviStage(), false);
  ASSERT_TRUE(erreurs);
  const std::string messages = Messages(erreurs.get());
  // The literal is cut after \xE9 because a hexadecimal escape takes every hexadecimal digit that
  // follows: the f of the next part would be read as part of the character.
  EXPECT_NE(messages.find("V\xE9rification SuiviStage : Perte r\xE9" "f\xE9rence MaitreDeStage Ident  = 2;Eleve = MARTIN Lou;"),
            std::string::npos)
      << messages;
  // The repairs differ with the reference lost: without its student a follow-up goes, and its text
  // with it, while without its master it stays and the field returns to 0.
  Verifier(TableSuiviStage(), true);
  EXPECT_FALSE(ExisteSuiviStage(perdu));
  EXPECT_FALSE(ExisteTexteLong(texte));
  ASSERT_TRUE(ExisteSuiviStage(garde));
  EXPECT_EQ(Lire(garde).NumeroMaitreDeStage, 0u);
}

}  // namespace
}  // namespace korvale
