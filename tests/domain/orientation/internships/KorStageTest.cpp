// Internships: their references, state, deletion and what they lend to offers, sessions and
// students.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/orders/OrdresKor_Stage.h"
#include "domain/orientation/internships/KorMaitreDeStage.h"
#include "domain/orientation/internships/KorRelationStageMaitreDeStage.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/reference/KorTexteLong.h"
#include "domain/structure/KorEleveCreation.h"
#include "domain/structure/KorProfesseur.h"
#include "tests/domain/orientation/internships/StagesDeTest.h"

namespace korvale {
namespace {

// Covers the internship record and its ties with the student, session, offer, company, teacher and
// masters around it. The fixture creates one student and one session; Stage() makes an internship
// from them, Sur places the table on it for an order, and Lire copies the record to check what was
// stored. Some ties are required and take the internship with them when lost, like the student.
// Others are optional and fall back to 0, like the offer, the company and the teacher. The last
// test goes through the take-over of an older base, which creates sessions, relations and
// internships by itself.
class Stages : public essai::Stages {
 protected:
  void AvantBase() override {
    essai::Stages::AvantBase();
    InitialiserTexteLong();
    InitialiserProfesseur();
    InitialiserRelationClasseEleve();
    InitialiserRelationStageMaitreDeStage();  // the masters' relations, which go before their internship
  }
  void SetUp() override {
    essai::Stages::SetUp();
    eleve = DonnerReferenceEleve(Creer("MARTIN", "Lou"));
    ASSERT_TRUE(CreerSessionDeStage("Mai"));
    session = TableSessionDeStage().NumeroCourant();
  }
  // With 0, the default, the internship goes to the fixture's student; a number names another one.
  uint32_t Stage(uint32_t de = 0) {
    return CreerStage(session, de != 0 ? de : eleve) ? TableStage().NumeroCourant() : 0;
  }
  static TArticleStage Lire(uint32_t stage) { return CopieArticle<TArticleStage>(TableStage(), stage); }
  template <class F>
  static bool Sur(uint32_t stage, F&& f) {
    return TableStage().SurReference(stage, std::forward<F>(f));
  }
  uint32_t eleve = 0, session = 0;
};

TEST_F(Stages, ANewInternshipIsToComeUnsignedAndItsModelIsCheckedInOrder) {
  const uint32_t stage = Stage();
  ASSERT_NE(stage, 0u);
  const TArticleStage s = Lire(stage);
  EXPECT_EQ(s.Etat, ES_Avenir);
  // Adding the fields up is a short way to check that the signature and the references listed all
  // start at 0.
  EXPECT_EQ(s.SignatureConvention + s.NumeroOffreDeStage + s.NumeroEntreprise + s.NumeroSujetDeStage +
                s.NumeroProfesseur + s.NumeroSujetDetaille,
            0u);
  EXPECT_EQ(s.DateDebut + s.DateFin, 0);
  EXPECT_EQ(DecrireStage(), "Ident = 1;Eleve = MARTIN Lou;Session = Mai;");
  // The first row lacks both student and session and gets 44 with 900, which shows that the
  // student is checked first. The later rows give a valid student, then a valid session, and spoil
  // one optional reference each; offer 901, for example, gives 125 with 901.
  struct {
    uint32_t Eleve, Session, Offre, Entreprise, Professeur, Code, Numero;
  } const CAS[] = {
      {900, 0, 0, 0, 0, 44, 900},  // the student first, before the missing session
      {eleve, 0, 0, 0, 0, 124, 0},
      {eleve, session, 901, 0, 0, 125, 901},
      {eleve, session, 0, 902, 0, 108, 902},
      {eleve, session, 0, 0, 903, 41, 903},
  };
  for (const auto& c : CAS) {
    // Each row starts from a model set to zero, so a reference not filled in counts as absent.
    TArticleStage modele{};
    modele.NumeroEleve = c.Eleve;
    modele.NumeroSessionDeStage = c.Session;
    modele.NumeroOffreDeStage = c.Offre;
    modele.NumeroEntreprise = c.Entreprise;
    modele.NumeroProfesseur = c.Professeur;
    IPtr<IResultatParCode> r;
    EXPECT_EQ(Code(CreerStageSurModele(modele, 0, &r), r), c.Code) << c.Code;
    EXPECT_EQ(Numero(r), c.Numero) << c.Code;
  }
  EXPECT_EQ(TableStage().Nombre(), 1u);
}

// The rows act one after the other on the same internship, so a refused row must show the last
// accepted state. After 3 is stored, 260, 4 and -1 each give 4 and leave 3; then 2 and 0 are
// taken. The accepted values are thus 0 to 3.
TEST_F(Stages, AStateOutsideTheFourIsRefused) {
  const uint32_t stage = Stage();
  struct {
    int32_t Etat;
    uint32_t Code;
    uint8_t Stocke;
  } const CAS[] = {{1, 0, 1}, {3, 0, 3}, {260, 4, 3}, {4, 4, 3}, {-1, 4, 3}, {2, 0, 2}, {0, 0, 0}};
  for (const auto& c : CAS) {
    IPtr<IResultatParCode> r;
    // The comma makes the lambda return true even when the state is refused, so the ASSERT checks
    // only that the internship was found.
    ASSERT_TRUE(Sur(stage, [&] { return (ModifierEtatStage(c.Etat, 0, &r), true); }));
    // An accepted change leaves r null, and that stands for success here, giving code 0.
    EXPECT_EQ(Code(r == nullptr, r), c.Code) << c.Etat;
    EXPECT_EQ(Lire(stage).Etat, c.Stocke) << c.Etat;
  }
  EXPECT_EQ(DonnerLibelleEtatStage(2), "Interrompu");
  // A number just past the last state has no label; the result is an empty string.
  EXPECT_EQ(DonnerLibelleEtatStage(4), "");
  ASSERT_TRUE(Sur(stage, [] { return ModifierSignatureConventionStage(true); }));
  EXPECT_EQ(Lire(stage).SignatureConvention, 1);
}

TEST_F(Stages, OnlyAnInterruptedInternshipLeavesAStudentWithoutOne) {
  const uint32_t premier = Stage(), second = Stage();
  EXPECT_TRUE(EleveAStageNonInterrompu(eleve));
  // With both internships interrupted the student counts as having none, although both records
  // still exist.
  for (uint32_t s : {premier, second}) ASSERT_TRUE(Sur(s, [] { return ModifierEtatStage(ES_Interrompu); }));
  EXPECT_FALSE(EleveAStageNonInterrompu(eleve));
  ASSERT_TRUE(Sur(second, [] { return ModifierEtatStage(ES_Termine); }));
  // Ending the second one is enough to bring it back into the list; the first is still interrupted
  // and stays out.
  EXPECT_EQ(DonnerStagesNonInterrompusDeEleve(eleve), std::vector<uint32_t>{second});
}

// Its dependants first, then its text, then itself; one dependant refusing keeps it.
TEST_F(Stages, DeletingAnInternshipTakesItsDependantsThenItsTextThenItself) {
  const uint32_t stage = Stage();
  ASSERT_TRUE(Sur(stage, [] { return ModifierSujetDetailleStage(0, "Accueil des clients"); }));
  const uint32_t texte = Lire(stage).NumeroSujetDetaille;
  std::vector<std::string> etapes;
  bool refuser = false;
  // The hook stands for a table that depends on internships. It notes the internship, the genre
  // and whether the text still exists at that moment, which proves the order of the deletion. The
  // variables are captured by reference, so changing refuser below changes its answer without
  // registering it again.
  CrochetsStages().SupprimerDependantsStage.Enregistrer("essai", [&](uint32_t s, uint8_t genre) {
    // A dependant refuses by throwing. The deletion turns the exception into a false result, and
    // the 9 given here is the code read from r.
    if (refuser) throw TExceptionResultatParCode(IPtr<IResultat>(new TResultatParCode({181, 9, 1})));
    etapes.push_back("dependants " + std::to_string(s) + " genre " + std::to_string(genre) +
                     (ExisteTexteLong(texte) ? " texte" : ""));
  });
  IPtr<IResultatParCode> r;
  // The trial with genre 1 asks the dependants too, but the internship and its text remain.
  ASSERT_TRUE(Sur(stage, [&] { return SupprimerStage(false, 1); }));
  EXPECT_TRUE(ExisteStage(stage) && ExisteTexteLong(texte));
  refuser = true;
  // After this refusal the text must still exist: had it been deleted before the dependants were
  // asked, the internship would be left naming a lost text.
  ASSERT_TRUE(Sur(stage, [&] { return !SupprimerStage(false, 0, &r); }));
  EXPECT_EQ(Code(false, r), 9u);
  EXPECT_TRUE(ExisteStage(stage) && ExisteTexteLong(texte));
  refuser = false;
  ASSERT_TRUE(Sur(stage, [&] { return SupprimerStage(false); }));
  EXPECT_FALSE(ExisteStage(stage));
  EXPECT_FALSE(ExisteTexteLong(texte));
  // Three deletions were asked for, but only two entries are expected, as the refusal throws
  // before anything is noted. Both end in "texte", so the text was still there when the dependants
  // were called.
  EXPECT_EQ(etapes, (std::vector<std::string>{"dependants " + std::to_string(stage) + " genre 1 texte",
                                              "dependants " + std::to_string(stage) + " genre 0 texte"}));
  EXPECT_TRUE(SupprimerTousLesStages());  // empty: success
}

TEST_F(Stages, OffersSessionsAndStudentsFollowTheirInternships) {
  ASSERT_TRUE(CreerEntreprise("Garage Petit"));
  const uint32_t entreprise = TableEntreprise().NumeroCourant();
  ASSERT_TRUE(RechercherTypeDeStageParLibelle("Ouvrier"));
  // The offer starts without subject, so the subject found later in the internships can only come
  // from the change made below.
  ASSERT_TRUE(CreerOffreDeStage(entreprise, TableTypeDeStage().NumeroCourant(), 0));
  const uint32_t offre = TableOffreDeStage().NumeroCourant();
  const uint32_t autre = DonnerReferenceEleve(Creer("PETIT", "Jean"));
  const uint32_t premier = Stage(), second = Stage(autre);
  for (uint32_t s : {premier, second})
    ASSERT_TRUE(Sur(s, [&] {
      // Offer and company are set separately on each internship, and each must be accepted for the
      // lambda to return true.
      return ModifierReferenceStage(ChampStage::NumeroOffreDeStage, offre) &&
             ModifierReferenceStage(ChampStage::NumeroEntreprise, entreprise);
    }));
  // The offer of 1 place is filled twice over; its subject goes to both internships.
  EXPECT_FALSE(EstOffreDeStageDisponibleDeReference(offre));
  ASSERT_TRUE(CreerSujetDeStage("Vidange"));
  const uint32_t vidange = TableSujetDeStage().NumeroCourant();
  ASSERT_TRUE(TableOffreDeStage().SurReference(offre, [&] { return ModifierSujetDeStageOffreDeStage(vidange); }));
  // If each internship holds either 0 or the new subject, the sum reaches twice its number only
  // when both have received it.
  EXPECT_EQ(Lire(premier).NumeroSujetDeStage + Lire(second).NumeroSujetDeStage, 2 * vidange);
  // The session stays while internships need it.
  IPtr<IResultatParCode> r;
  ASSERT_TRUE(RechercherSessionDeStage(DonnerNumeroSessionDeStage(session)));
  // Code 38 is the refusal given to a record that is still in use.
  EXPECT_EQ(Code(SupprimerSessionDeStage(true, 0, &r), r), 38u);
  // The offer goes and its internships lose it; the company cannot go while the offer held it.
  ASSERT_TRUE(TableOffreDeStage().SurReference(offre, [] { return SupprimerOffreDeStage(false); }));
  EXPECT_EQ(Lire(premier).NumeroOffreDeStage + Lire(second).NumeroOffreDeStage, 0u);
  ASSERT_TRUE(PositionnerEntrepriseSurNumero(DonnerNumeroEntreprise(entreprise)));
  // With the offer gone the company can be deleted, although the internships still name it: they
  // do not hold it back and have their reference set to 0.
  EXPECT_TRUE(SupprimerEntreprise(false));
  EXPECT_EQ(Lire(premier).NumeroEntreprise, 0u);
  // The student goes with its internship.
  ASSERT_TRUE(TableEleve().SurReference(autre, [] { return SupprimerEleve(), true; }));
  // This internship belonged to the deleted student; the other student's is untouched.
  EXPECT_FALSE(ExisteStage(second));
  EXPECT_TRUE(ExisteStage(premier));
}

TEST_F(Stages, TheVerificationDeletesAnInternshipWithoutStudentAndClearsALostTeacher) {
  ASSERT_TRUE(CreerProfesseur("DUPONT", "Anne"));
  const uint32_t professeur = TableProfesseur().NumeroCourant();
  const uint32_t garde = Stage();
  // The teacher is set through the normal order first, so the internship is valid before its
  // reference is damaged.
  ASSERT_TRUE(Sur(garde, [&] { return ModifierReferenceStage(ChampStage::NumeroProfesseur, professeur); }));
  const uint32_t perdu = Stage();
  TArticleStage a = Lire(perdu);
  a.NumeroEleve = 800;
  // Both damaged records are written directly into the table, since creation refuses an absent
  // student or teacher.
  ASSERT_TRUE(ModifierArticleXi(TableStage().Xi(), perdu, &a));
  // The variable is loaded again from the other internship, so the false student 800 is not
  // carried into it.
  a = Lire(garde);
  a.NumeroProfesseur = 801;
  ASSERT_TRUE(ModifierArticleXi(TableStage().Xi(), garde, &a));
  IPtr<IResultat> erreurs = Verifier(TableStage(), false);
  ASSERT_TRUE(erreurs);
  const std::string messages = Messages(erreurs.get());
  // The message describes the internship by its student and session; the two damaged records are
  // told apart by their Ident, 1 here and 2 below.
  EXPECT_NE(messages.find("V\xE9rification Stage : Perte r\xE9" "f\xE9rence professeur Ident = 1;Eleve = MARTIN Lou;"
                          "Session = Mai;"),
            std::string::npos)
      << messages;
  EXPECT_NE(messages.find("Perte r\xE9" "f\xE9rence eleve Ident = 2;"), std::string::npos) << messages;
  Verifier(TableStage(), true);
  EXPECT_FALSE(ExisteStage(perdu));
  ASSERT_TRUE(ExisteStage(garde));
  // The teacher is optional, so the internship is kept and only that reference is cleared, while
  // the one without student was deleted.
  EXPECT_EQ(Lire(garde).NumeroProfesseur, 0u);
}

// An older base's companies: one session for the class, one relation, one internship a student;
// a student without class in the year gets none.
TEST_F(Stages, TakingOverAnOlderBaseMakesOneSessionPerClassAndOneInternshipPerStudent) {
  ASSERT_TRUE(CreerEntreprise("Garage Petit"));
  const uint32_t entreprise = TableEntreprise().NumeroCourant();
  const uint32_t a = Classe("3A");
  const double debut = ParametresBase().DebutAnneeScolaire;
  const uint32_t autre = DonnerReferenceEleve(Creer("PETIT", "Jean"));
  const uint32_t seul = DonnerReferenceEleve(Creer("DURAND", "Eva"));
  // Only these two students are placed in the class; the third stays without one and serves as the
  // case that gets nothing.
  for (uint32_t e : {eleve, autre}) ASSERT_TRUE(AffecterEleveAClasse(e, a, debut, debut + 300));
  ASSERT_TRUE(CreerMaitreDeStage(entreprise, "ROUX", "Marc"));
  const uint32_t maitre = TableMaitreDeStage().NumeroCourant();
  // The fixture has already created a session, so the new ones are counted from this number and
  // not from 0.
  const size_t sessions = TableSessionDeStage().Nombre();
  // For the student without class the call ends before anything is created: neither an internship
  // nor a session appears.
  CreerStageDeReprise("KOR 9.0", seul, entreprise, 0);
  EXPECT_EQ(TableStage().Nombre(), 0u);
  EXPECT_EQ(TableSessionDeStage().Nombre(), sessions);
  // The first student goes through the service, with a master, and the second through the direct
  // call, with master 0. Both must end in the same session.
  ServicesEleve().CreerStage(eleve, entreprise, maitre);
  CreerStageDeReprise("reprise", autre, entreprise, 0);
  EXPECT_EQ(TableSessionDeStage().Nombre(), sessions + 1);
  ASSERT_EQ(TableStage().Nombre(), 2u);
  const std::vector<uint32_t> stages = TableStage().Numeros(1);
  const TArticleStage premier = Lire(stages[0]);
  // The session's label is "Stage " followed by the word passed in the direct call, and the
  // internship made through the service is in that same session.
  EXPECT_EQ(DonnerLibelleSessionDeStageDeReference(premier.NumeroSessionDeStage), "Stage reprise");
  EXPECT_EQ(Lire(stages[1]).NumeroSessionDeStage, premier.NumeroSessionDeStage);
  // Two students of one class were taken over, but the class is tied to the session once.
  EXPECT_EQ(DonnerRelationsDeSessionDeStage(premier.NumeroSessionDeStage).size(), 1u);
  EXPECT_EQ(DonnerLibelleSujetDeStageDeReference(premier.NumeroSujetDeStage), "Sujet inconnu");
  EXPECT_EQ(premier.DateDebut, debut);
  // The dates are those of the school year, its first day and that day plus 364, not those of the
  // student's stay in the class, which ends after 300 days.
  EXPECT_EQ(premier.DateFin, debut + 364);
  // The student's master of the older base is related to the internship made for him alone.
  EXPECT_NE(DonnerRelationStageMaitreDeStage(stages[0], maitre), 0u);
  // The second internship was made with master 0, so it adds no relation.
  EXPECT_EQ(TableRelationStageMaitreDeStage().Nombre(), 1u);
}

}  // namespace
}  // namespace korvale
