/*
 * Sends small XML documents to AppliquerEcritureSurRadirir and reads the account, contact, survey,
 * wish, medical and connection records back to see what changed. Saisie joins a body to a kind
 * number that selects the handling, such as 10 for a password change or 14 for a medical record.
 * Tests that need records create them first and keep the number of the current record, while the
 * documents name the same records by their ident. A refusal is seen only as an unchanged stored
 * value. Several tests send documents in a row and depend on the state the previous one left.
 */
#include "web/inputs/SaisiesComptes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "domain/orientation/internships/KorEntreprise.h"
#include "domain/reference/KorAgent.h"
#include "domain/orientation/internships/KorMaitreDeStage.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorEleveCreation.h"
#include "domain/structure/KorEleveLogins.h"
#include "domain/structure/KorProfesseur.h"
#include "domain/structure/KorResponsable.h"
#include "domain/structure/KorResponsableOperations.h"
#include "foundation/system/Traces.h"
#include "network/orders/NetTraitement.h"
#include "tests/web/inputs/SaisiesWebDeTest.h"
#include "users/Login.h"
#include "users/MotDePasse.h"
#include "domain/structure/KorInfosProfesseur.h"
#include "domain/schoollife/KorDossierMedical.h"
#include "domain/schoollife/KorInfoMedicale.h"
#include "domain/schoollife/KorRelationDossierInfoMedical.h"
#include "domain/schoollife/KorStatsPageInternet.h"
#include "domain/schoollife/KorStatsUtilisateurInternet.h"
#include "domain/grades/KorCommentaire.h"
#include "domain/orientation/KorOrientationEleve.h"
#include "web/tables/KorInfosDiverses.h"
#include "web/streams/EcritureSurRadirir.h"

namespace korvale {
namespace {

// A record has two distinct numbers here: the tables are positioned by record number, while the
// documents carry the ident. Ressource therefore takes an ident and the reading helpers take a
// record number; swapping them could reach another record or none.
class SaisiesComptes : public essai::SaisiesWebDeTest {
 protected:
  // The handling can depend on the space: the identifier change, for instance, is accepted from
  // space 1 and refused from space 2.
  static std::string Espace(int espace) { return "<Espace G=\"" + std::to_string(espace) + "\"/>"; }
  // The G value is 0 unless the caller needs to say which person of the record is meant, as the
  // guardian test does with 2.
  static std::string Ressource(uint32_t ident, int genre = 0) {
    return "<Ressource N=\"" + std::to_string(ident) + "\" G=\"" + std::to_string(genre) + "\"/>";
  }

  // The password changes of a space whose record holds login "EDURAND" and password "SECRET":
  // `motDePasse` reads the stored one back.
  static void VerifierRegleMotDePasse(int espace, uint32_t ident, const std::function<std::string()>& motDePasse) {
    // The rows run in order on one stored password, so the two refusals must leave SECRET for the
    // last row to work. That row also shows that the old password matches whatever its case, and
    // that Nouveau1 is stored as NOUVEAU1.
    struct {
      const char* ancien;
      const char* nouveau;
      const char* attendu;
    } const cas[] = {
        {"faux", "Autre", "SECRET"},          // wrong old password: refused
        {"secret", "edurand", "SECRET"},      // the login in another case: refused
        {"secret", "Nouveau1", "NOUVEAU1"},
    };
    for (const auto& c : cas) {
      AppliquerEcritureSurRadirir(Saisie(
          10, "<Espace G=\"" + std::to_string(espace) + "\"/><Ressource N=\"" + std::to_string(ident) + "\" G=\"0\"/>" +
                  Chaine("MotDePasseAncien", c.ancien) +
                  Chaine("MotDePasseNouveau", c.nouveau)));
      // The stored value is read after each row, so a wrongly accepted change is reported on its
      // own row. The message gives the space because several tests share this helper.
      EXPECT_EQ(motDePasse(), c.attendu) << espace << ": " << c.ancien << " -> " << c.nouveau;
    }
  }

  // A teacher with an identifier and a password.
  uint32_t Professeur(const std::string& identifiant, const std::string& motDePasse) {
    // EXPECT is used because an ASSERT macro returns without a value, which a function returning a
    // number does not allow. The two changes below take no record number: they act on the teacher
    // the creation left current, so nothing may move the table in between.
    EXPECT_TRUE(CreerProfesseur("MARTIN", "Paul"));
    const uint32_t p = TableProfesseur().NumeroCourant();
    EXPECT_TRUE(ModifierIdentifiantProfesseur(identifiant));
    // The password is coded before it is stored, while the reading helper returns the plain text
    // that the tests compare.
    EXPECT_TRUE(EnregistrerMotDePasseCodeProfesseur(TMotDePasse::CoderTexte(motDePasse), 0));
    return p;
  }
  std::string MotDePasseProfesseur(uint32_t p) {
    std::string m;
    // The comma expression stores the text, then gives the callback its result of true. If the
    // callback did not run, the text would stay empty and the caller's comparison would fail.
    TableProfesseur().SurReference(p, [&] { return m = DonnerMotDePasseProfesseur(), true; });
    return m;
  }
  std::string IdentifiantProfesseur(uint32_t p) {
    std::string m;
    TableProfesseur().SurReference(p, [&] { return m = DonnerIdentifiantProfesseur(), true; });
    return m;
  }
  uint32_t IdentDe(TTableDomaine& t, uint32_t n) { return t.DonnerIdent(n); }
};

TEST_F(SaisiesComptes, ATeacherPasswordChangeFollowsTheRuleOfTheWebSpaces) {
  // Each row starts from the password left by the one before. The first turns SECRET into
  // NOUVEAU1, so both refusals must keep NOUVEAU1. The third gives the right old password and
  // fails only because pmartin equals the identifier PMARTIN once case is ignored.
  struct {
    const char* ancien;
    const char* nouveau;
    const char* attendu;
  } const cas[] = {
      {"secret", "Nouveau1", "NOUVEAU1"},  // old password compared without regard to case
      {"faux", "Autre", "NOUVEAU1"},       // wrong old password: refused
      {"NOUVEAU1", "pmartin", "NOUVEAU1"},  // the identifier in another case: refused
  };
  const uint32_t p = Professeur("PMARTIN", "SECRET");
  const uint32_t ident = IdentDe(TableProfesseur(), p);
  for (const auto& c : cas) {
    AppliquerEcritureSurRadirir(Saisie(10, Espace(1) + Ressource(ident) + Chaine("MotDePasseAncien", c.ancien) +
                                               Chaine("MotDePasseNouveau", c.nouveau)));
    EXPECT_EQ(MotDePasseProfesseur(p), c.attendu) << c.ancien << " -> " << c.nouveau;
  }
}

TEST_F(SaisiesComptes, AnInternshipMastersPasswordChangeFollowsTheSameRule) {
  ASSERT_TRUE(CreerEntreprise("Garage Petit"));
  // An internship master belongs to a company, so the company is created first and its number is
  // taken while it is still current.
  ASSERT_TRUE(CreerMaitreDeStage(TableEntreprise().NumeroCourant(), "DURAND", "Eva"));
  const uint32_t m = TableMaitreDeStage().NumeroCourant();
  // The shared rule check counts on exactly these values, EDURAND and SECRET. Both are coded
  // before they are stored.
  ASSERT_TRUE(ModifierLoginCrypteMaitreDeStage(TLogin::CoderTexte("EDURAND")));
  ASSERT_TRUE(ModifierMotDePasseMaitreDeStage(TMotDePasse::CoderTexte("SECRET")));
  VerifierRegleMotDePasse(web::EspaceEntreprises, IdentDe(TableMaitreDeStage(), m), [m] {
    std::string t;
    TableMaitreDeStage().SurReference(m, [&] { return t = DonnerMotDePasseMaitreDeStage(), true; });
    return t;
  });
}

TEST_F(SaisiesComptes, AStaffMembersPasswordChangeInTheAcademiesSpaceFollowsTheSameRule) {
  ASSERT_TRUE(CreerAgent("DURAND", "Eva"));
  const uint32_t a = TableAgent().NumeroCourant();
  // Both changes apply to the current staff member, so they must directly follow the creation.
  ASSERT_TRUE(ModifierLoginAgentCourant("EDURAND"));
  ASSERT_TRUE(ModifierMotDePasseCodeAgentCourant(TMotDePasse::CoderTexte("SECRET")));
  VerifierRegleMotDePasse(web::EspaceAcademies, IdentDe(TableAgent(), a), [a] {
    std::string t;
    TableAgent().SurReference(a, [&] { return t = DonnerMotDePasseAgentCourant(), true; });
    return t;
  });
}

TEST_F(SaisiesComptes, ARefusedChangeIsTracedWithoutThePasswords) {
  const uint32_t p = Professeur("PMARTIN", "SECRET");
  TTraceSimple* trace = DonnerTraceTraitements();
  ASSERT_NE(trace, nullptr);
  // The trace level outlives this test, so it is kept here and put back once the document has been
  // applied.
  const int32_t niveau = trace->Niveau();
  trace->Activer(1);
  AppliquerEcritureSurRadirir(Saisie(10, Espace(1) + Ressource(IdentDe(TableProfesseur(), p)) +
                                             Chaine("MotDePasseAncien", "MauvaisAncien") +
                                             Chaine("MotDePasseNouveau", "NouveauSecret")));
  trace->Activer(niveau);
  std::ifstream f(trace->NomFichier(), std::ios::binary);
  const std::string contenu((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  // This check guards the two below it, which an empty or unreadable file would pass. The text
  // searched for stops at the stem "refus", so the ending of the word and the encoding of its
  // accent do not matter.
  EXPECT_NE(contenu.find("changement de mot de passe refus"), std::string::npos);
  EXPECT_EQ(contenu.find("MauvaisAncien"), std::string::npos);
  EXPECT_EQ(contenu.find("NouveauSecret"), std::string::npos);
  EXPECT_EQ(MotDePasseProfesseur(p), "SECRET");
}

TEST_F(SaisiesComptes, TheIdentifierChangeNeedsTheTeachersPassword) {
  const uint32_t p = Professeur("PMARTIN", "SECRET");
  const uint32_t ident = IdentDe(TableProfesseur(), p);
  // The teacher is the same in each call, so a refused call must leave PMARTIN in place for the
  // next one.
  const auto changer = [&](int espace, const char* motDePasse, const char* identifiant) {
    AppliquerEcritureSurRadirir(Saisie(11, Espace(espace) + Ressource(ident) + Chaine("MotDePasse", motDePasse) +
                                               Chaine("IdentifiantNouveau", identifiant)));
  };
  changer(1, "PMARTIN", "autre");  // the identifier is not the credential
  EXPECT_EQ(IdentifiantProfesseur(p), "PMARTIN");
  changer(2, "secret", "autre");  // teachers' space only
  EXPECT_EQ(IdentifiantProfesseur(p), "PMARTIN");
  // One accepted call shows three rules: the password matches in another case, the spaces around
  // the new identifier are dropped, and it is stored in capitals, "  paul.m " giving PAUL.M.
  changer(1, "secret", "  paul.m ");
  EXPECT_EQ(IdentifiantProfesseur(p), "PAUL.M");
}

TEST_F(SaisiesComptes, AGuardianContactChangeWritesOnlyThePersonNamed) {
  TArticleResponsable a;
  InitialiserArticleResponsable(a);
  // Both persons bear the same name, so the name cannot tell them apart. Only the G value 2 of the
  // resource element says whose contact details change.
  PersonneResponsable(a, 1).Nom.Ecrire("DURAND");
  PersonneResponsable(a, 1).EMail.Ecrire("un@exemple.fr");
  PersonneResponsable(a, 2).Nom.Ecrire("DURAND");
  ASSERT_TRUE(CreerResponsable(a));
  const uint32_t r = TableResponsable().NumeroCourant();
  // The two switches spell true differently, 1 and TRUE, and both must be read as set.
  // EMailAutorise ends in AccepteEMailAdministration and SMSAutorise in DestinataireSMS.
  AppliquerEcritureSurRadirir(Saisie(12, Espace(2) + Ressource(IdentDe(TableResponsable(), r), 2) +
                                             Chaine("EMail", "deux@exemple.fr") + Valeur("EMailAutorise", 2, "1") +
                                             Chaine("TelephonePortable", "0600000000") + Valeur("SMSAutorise", 2, "TRUE")));
  TArticleResponsable lu{};
  TableResponsable().SurReference(r, [&] { return lu = ResponsableCourant(), true; });
  EXPECT_EQ(PersonneResponsable(lu, 1).EMail.Lire(), "un@exemple.fr");
  // Person 1 had no mobile number, so an empty text shows that the number sent for person 2 was
  // not written to both.
  EXPECT_EQ(PersonneResponsable(lu, 1).TelephonePortable.Lire(), "");
  EXPECT_EQ(PersonneResponsable(lu, 2).EMail.Lire(), "deux@exemple.fr");
  EXPECT_EQ(PersonneResponsable(lu, 2).TelephonePortable.Lire(), "0600000000");
  EXPECT_EQ(PersonneResponsable(lu, 2).DestinataireSMS, 1);
  EXPECT_EQ(PersonneResponsable(lu, 2).AccepteEMailAdministration, 1);
}

TEST_F(SaisiesComptes, AStudentsNewPasswordIsStoredInCapitals) {
  ASSERT_TRUE(CreerEleve("PETIT", "Lea", 0, 40000));
  const uint32_t e = TableEleve().NumeroCourant();
  AppliquerEcritureSurRadirir(
      Saisie(13, "<Eleve N=\"" + std::to_string(IdentDe(TableEleve(), e)) + "\"/>" + Chaine("MotDePasseNouveau", "abc\xE9")));
  std::string m;
  TableEleve().SurReference(e, [&] { return m = DonnerMotDePasseEleve(), true; });
  // The byte E9 is an accented e in Latin-1. It stays as it is, where a conversion that knows
  // accents would give C9.
  EXPECT_EQ(m, "ABC\xE9");  // the plain A-Z rule
}

// The tab visits counted, as (tab, space, visits), in record order.
std::vector<std::tuple<int, int, int>> Visites() {
  std::vector<std::tuple<int, int, int>> v;
  // Returning false lets the walk go on to the next record. The three values are copied out at
  // each step because the reference follows the current record.
  TableStatsPageInternet().Parcourir([&] {
    const TArticleStatsPageInternet& a = StatsPageInternetCourant();
    v.emplace_back(a.Onglet, a.Espace, a.NombreVisites);
    return false;
  });
  return v;
}

TEST_F(SaisiesComptes, NavigationKindsActAlikeAndCountEveryElement) {
  // The two elements are identical on purpose: merging duplicates or reading only the first would
  // add 1 instead of 2.
  const std::string deux = "<NavigationUtilisateur><Espace G=\"2\"/><Onglet G=\"7\"/></NavigationUtilisateur>"
                           "<NavigationUtilisateur><Espace G=\"2\"/><Onglet G=\"7\"/></NavigationUtilisateur>";
  int attendues = 0;
  // The three kinds add to the same row, so the expected totals are 2, 4 and 6, with no second row
  // appearing.
  for (int genre : {1, 18, 19}) {
    AppliquerEcritureSurRadirir(Saisie(genre, deux));
    attendues += 2;
    EXPECT_EQ(Visites(), (std::vector<std::tuple<int, int, int>>{{7, 2, attendues}})) << genre;
  }
  // These kinds carry the same elements but must count nothing, which leaves the total at 6 for
  // the check below.
  for (int genre : {20, 255}) AppliquerEcritureSurRadirir(Saisie(genre, deux));
  // A space outside 1 to 5 (258 would read as 2 cut to a byte) and a tab past a byte count nothing.
  AppliquerEcritureSurRadirir(Saisie(1, "<NavigationUtilisateur><Espace G=\"258\"/><Onglet G=\"7\"/></NavigationUtilisateur>"
                                        "<NavigationUtilisateur><Espace G=\"2\"/><Onglet G=\"263\"/></NavigationUtilisateur>"));
  // Cut to a byte, 258 would read as 2 and 263 as 7, so both elements would fall on this very row
  // and bring it to 8. A total of 6 shows that the full values were tested.
  EXPECT_EQ(Visites(), (std::vector<std::tuple<int, int, int>>{{7, 2, 6}}));
}

TEST_F(SaisiesComptes, ASurveyAnswerWithAnEmptyChoiceChangesNothing) {
  ASSERT_TRUE(CreerEleve("PETIT", "Lea", 0, 40000));
  const uint32_t e = TableEleve().NumeroCourant();
  TArticleInfosDiverses modele{};
  modele.GenreReponse = GRI_ChoixMultiple;
  ASSERT_TRUE(CreerInfosDiverses(modele));
  const uint32_t item = TableInfosDiverses().NumeroCourant();
  const auto repondre = [&](const std::string& ensemble) {
    AppliquerEcritureSurRadirir(Saisie(8, "<Eleve N=\"" + std::to_string(IdentDe(TableEleve(), e)) + "\"/><Actualite N=\"" +
                                              std::to_string(IdentDe(TableInfosDiverses(), item)) + "\">" +
                                              Valeur("ValeurReponse", 8, ensemble) + "</Actualite>"));
  };
  // Without an earlier answer, an empty choice must not even create an answer record.
  repondre("000");
  EXPECT_EQ(TableReponseQuestionnaire().Nombre(), 0u);
  repondre("0101");
  ASSERT_EQ(TableReponseQuestionnaire().Nombre(), 1u);
  const uint32_t reponse = TableReponseQuestionnaire().Numeros().front();
  // The character at index i, counted from 0, sets bit i + 1. In "0101" the characters at 1 and 3
  // are set, which gives bits 2 and 4: 0x04 + 0x10 = 0x14.
  EXPECT_EQ(CopieArticle<TArticleReponseQuestionnaire>(TableReponseQuestionnaire(), reponse).Choix[0], 0x14);
  // An all-zero choice is ignored rather than taken as a request to clear the answer, so 0x14 must
  // survive.
  repondre("0000");
  EXPECT_EQ(CopieArticle<TArticleReponseQuestionnaire>(TableReponseQuestionnaire(), reponse).Choix[0], 0x14);
  repondre("1");
  EXPECT_EQ(TableReponseQuestionnaire().Nombre(), 1u);
  // The new choice replaces the old one in the same record: "1" gives bit 1 alone, 0x02, where
  // merging would have given 0x16.
  EXPECT_EQ(CopieArticle<TArticleReponseQuestionnaire>(TableReponseQuestionnaire(), reponse).Choix[0], 0x02);
  EXPECT_EQ(CopieArticle<TArticleReponseQuestionnaire>(TableReponseQuestionnaire(), reponse).Indicateur, 1);
}

TEST_F(SaisiesComptes, AWishWithoutOrientationNorCommentDeletesTheWishOfThatRankAndKind) {
  ASSERT_TRUE(CreerEleve("PETIT", "Lea", 0, 40000));
  const uint32_t e = TableEleve().NumeroCourant();
  // Each call names the same student, rank 2 and kind 1, so the second document reaches the wish
  // created by the first.
  const auto saisir = [&](const std::string& corps) {
    AppliquerEcritureSurRadirir(Saisie(9, "<Eleve N=\"" + std::to_string(IdentDe(TableEleve(), e)) +
                                              "\"/><OrientationEleve G=\"1\">" + Valeur("Ordre", 1, "2") + corps +
                                              "</OrientationEleve>"));
  };
  saisir(Chaine("Commentaire", "Seconde g\xE9n\xE9rale"));
  ASSERT_EQ(TableOrientationEleve().Nombre(), 1u);
  const TArticleOrientationEleve voeu =
      CopieArticle<TArticleOrientationEleve>(TableOrientationEleve(), TableOrientationEleve().Numeros().front());
  // The unary plus passes a plain value, because EXPECT_EQ takes its arguments by reference.
  EXPECT_EQ(+voeu.Rang, 2);
  EXPECT_EQ(voeu.Genre, 1);
  // The wish holds only the number of a record in the comment table, where the text itself is
  // stored. Deleting the wish must therefore remove that record too, as the last check verifies.
  ASSERT_NE(+voeu.Commentaire, 0u);
  EXPECT_EQ(CopieArticle<TArticleCommentaire>(TableCommentaire(), voeu.Commentaire).Texte.Lire(), "Seconde g\xE9n\xE9rale");
  saisir(Chaine("Commentaire", ""));
  EXPECT_EQ(TableOrientationEleve().Nombre(), 0u);
  EXPECT_EQ(TableCommentaire().Nombre(), 0u);
}

TEST_F(SaisiesComptes, MedicalItemsAreLinkedOrUnlinkedOnlyWhenTheirStateChanges) {
  ASSERT_TRUE(CreerEleve("PETIT", "Lea", 0, 40000));
  const uint32_t e = TableEleve().NumeroCourant();
  // The first argument matches the list that names the item later: 0 for the one sent under
  // Allergies, 1 for the one sent under Restrictions.
  ASSERT_TRUE(CreerInfoMedicale(0, "Arachides", true, 0));
  const uint32_t lie = TableInfoMedicale().NumeroCourant();
  ASSERT_TRUE(CreerInfoMedicale(1, "Sport", false, 0));
  const uint32_t libre = TableInfoMedicale().NumeroCourant();
  // The infos linked to the student's medical record, in record order.
  const auto liees = [&] {
    std::vector<uint32_t> infos;
    // The student is read again at each call, because the first input is what gives him a medical
    // record. The path goes from student to record, then to its relations, then to the infos.
    const uint32_t dossier = CopieArticle<TArticleEleve>(TableEleve(), e).DossierMedical;
    for (uint32_t r : DonnerRelationsDeDossierMedical(dossier))
      infos.push_back(CopieArticle<TArticleRelationDossierInfoMedical>(TableRelationDossierInfoMedical(), r).NumeroInfoMedicale);
    return infos;
  };
  // Both items appear in each document with the state wanted, 1 for linked and 0 for not linked,
  // so one input can add a link and remove another.
  const auto saisir = [&](const char* lieActif, const char* libreActif) {
    AppliquerEcritureSurRadirir(Saisie(14, "<Eleve N=\"" + std::to_string(IdentDe(TableEleve(), e)) + "\"/>" +
                                               Chaine("NomMedecin", "Dr Roux") + "<Allergies><Allergie N=\"" +
                                               std::to_string(IdentDe(TableInfoMedicale(), lie)) + "\">" +
                                               Valeur("Actif", 2, lieActif) + "</Allergie></Allergies><Restrictions>"
                                               "<Restriction N=\"" + std::to_string(IdentDe(TableInfoMedicale(), libre)) +
                                               "\">" + Valeur("Actif", 2, libreActif) + "</Restriction></Restrictions>"));
  };
  saisir("1", "0");
  EXPECT_EQ(liees(), std::vector<uint32_t>{lie});
  const uint32_t dossier = CopieArticle<TArticleEleve>(TableEleve(), e).DossierMedical;
  ASSERT_NE(dossier, 0u);
  const uint32_t relations = TableRelationDossierInfoMedical().Nombre();
  saisir("1", "0");  // the same state again: no link made twice, none removed
  EXPECT_EQ(TableRelationDossierInfoMedical().Nombre(), relations);
  // Swaps both states in one document: one link goes and the other is made.
  saisir("0", "1");
  EXPECT_EQ(liees(), std::vector<uint32_t>{libre});
  EXPECT_EQ(CopieArticle<TArticleEleve>(TableEleve(), e).DossierMedical, dossier);  // the same dossier
  EXPECT_EQ(TableDossierMedical().Nombre(), 1u);
}

TEST_F(SaisiesComptes, ATeachersLastConnectionIsWrittenAndItsDayRecorded) {
  const uint32_t p = Professeur("PMARTIN", "SECRET");
  const std::string date = Valeur("DerniereConnexion", 7, "05/03/2026 08:15:00");
  // Of the three documents, only this one has both a known teacher and a date, so exactly one day
  // record is expected after them.
  AppliquerEcritureSurRadirir(Saisie(0, Espace(1) + Ressource(IdentDe(TableProfesseur(), p)) + date));
  AppliquerEcritureSurRadirir(Saisie(0, Espace(1) + Ressource(9999) + date));  // no such teacher
  AppliquerEcritureSurRadirir(Saisie(0, Espace(1) + Ressource(IdentDe(TableProfesseur(), p))));  // no date
  ASSERT_EQ(TableStatsUtilisateurInternet().Nombre(), 1u);
  const auto jour = CopieArticle<TArticleStatsUtilisateurInternet>(TableStatsUtilisateurInternet(),
                                                                   TableStatsUtilisateurInternet().Numeros().front());
  // The day record refers to the teacher by record number, p, although the document named him by
  // ident.
  EXPECT_EQ(std::make_tuple(int(jour.GenreUtilisateur), jour.Utilisateur, jour.Personne), std::make_tuple(1, p, 0));
  // The date text puts the day first, so 05/03 is month 3, day 5.
  EXPECT_TRUE(jour.JoursConnexion.EstJour(3, 5));
  TArticleInfosProfesseur infos{};
  // The date is not in the teacher's own record: that record holds the number of a separate one,
  // which is followed here.
  ASSERT_TRUE(LireInfosProfesseurDeReference(CopieArticle<TArticleProfesseur>(TableProfesseur(), p).InfosProfesseur, infos));
  // The 19 characters cover the date, a space and the time down to the seconds; whatever the
  // stored text holds after them is left out of the comparison.
  EXPECT_EQ(infos.DerniereConnexion.Lire().substr(0, 19), "05/03/2026 08:15:00");
}

}  // namespace
}  // namespace korvale
