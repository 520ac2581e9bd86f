/*
 * Exercises the course records and what hangs on them: older file layouts, requests and orders,
 * teachers, cancellations, substitute courses, changes of grid or calendar, and the search for a
 * course by time. Many calls act on a table's current record, which a creation, a read or a search
 * leaves behind, so a step often depends on the one just before it. The first fixture builds
 * courses and turns an order's failure into text. The second adds absences, students and their
 * memberships and relies on a grid of 20 places a day. Hooks, counters and the grid are shared
 * state, so tests that change them mid-way read them back through references or withdraw what they
 * installed.
 */
#include "domain/structure/KorCours.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "database/xi/TableauIndices.h"
#include "domain/orders/KorOrdresAnnulationCours.h"
#include "domain/orders/KorOrdresCours.h"
#include "domain/orders/KorOrdresRelationCoursSubstitut.h"
#include "domain/orders/KorOrdresRelationCoursProfesseur.h"
#include "domain/reference/KorModificationParametresBase.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPhoto.h"
#include "domain/reference/KorPlacesGrille.h"
#include "domain/reference/KorRelationCoursProfesseur.h"
#include "domain/reference/KorRelationCoursSubstitut.h"
#include "domain/structure/KorAbsenceProfesseur.h"
#include "domain/structure/KorAnnulationCours.h"
#include "domain/structure/KorAutorisationProfesseur.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorGroupe.h"
#include "domain/structure/KorMatiere.h"
#include "domain/structure/KorProfesseur.h"
#include "foundation/objects/Verifiable.h"
#include "foundation/text/Traduction.h"
#include "foundation/text/TranslateurCle.h"
#include "network/transport/HorlogeTransport.h"
#include "foundation/values/Arrays.h"
#include "netbase/NetXi.h"
#include "foundation/values/Octets.h"
#include "network/orders/NetTraitement.h"
#include "network/orders/OrdreReseau.h"
#include "platform/ImageJpeg.h"
#include "tests/domain/reference/AppartenancesDeTest.h"
#include "tests/domain/structure/CoursDeTest.h"

namespace korvale {
namespace {

// An empty list gives an empty domain, which some tests use for a course without any week.
TypeDomaineHebdomadaire Semaines(std::initializer_list<int32_t> semaines) {
  TypeDomaineHebdomadaire d;
  for (int32_t s : semaines) d.Ajouter(s);
  return d;
}

// The teachers' set-up with classes, groups, subjects, the courses, their teachers and orders.
class Cours : public essai::CoursDeTest {
 protected:
  // A course of the class (or group) at a place; answers its record number.
  static uint32_t NouveauCours(uint32_t classe, uint32_t groupe, uint32_t place, uint32_t duree,
                               TypeDomaineHebdomadaire domaine = Semaines({1, 2, 3}), uint8_t genre = GC_Normal,
                               uint32_t matiere = 0) {
    // Value initialisation sets the remaining fields to zero, so a test only names what it cares
    // about. Zero as class, group or subject means none, and a refused creation is answered with
    // 0.
    TArticleCours a{};
    a.Classe = classe;
    a.Groupe = groupe;
    a.Place = place;
    a.Duree = duree;
    a.Domaine = domaine;
    a.Genre = genre;
    a.Matiere = matiere;
    return CreerCours(a) ? TableCours().NumeroCourant() : 0;
  }
  // Reads the record afresh at each call, so a test sees what an order wrote since its last look.
  static TArticleCours LireCours(uint32_t cours) {
    TArticleCours a{};
    CopierArticleXi(TableCours().Xi(), cours, &a);
    return a;
  }
  // The teachers of a course, in walk order.
  static std::vector<uint32_t> Professeurs(uint32_t cours) { return DonnerProfesseursDeCoursDeReference(cours); }
  static bool Enseigner(uint32_t cours, std::vector<uint32_t> professeurs) {
    // AjouterProfesseursACours takes no course: it works on the current one, which SurReference
    // sets for the length of the step.
    return TableCours().SurReference(cours, [&] { return AjouterProfesseursACours(professeurs); });
  }
  // The message of an order's failure (empty on success).
  static std::string Echec(TOrdreReseauKorVale* ordre) {
    // Takes over the order and frees it, so the message is copied into a string first. A failure
    // without a result also gives an empty text. Tests that look at the result's details run and
    // free the order themselves.
    const bool ok = ordre->ExecuterAvecSucces();
    std::string message = ok || ordre->ResultatTraiter() == nullptr ? "" : ordre->ResultatTraiter()->DonnerMessage();
    ordre->Free();
    return message;
  }
  static uint8_t Requete(uint32_t code, uint32_t parametre, const std::vector<uint8_t>& donnees) {
    // The code is made the current request before the handler runs, as it would be for a request
    // that had just arrived.
    DefinirRequeteCourante(code);
    return TraiterRequeteRadirir(code, parametre, uint32_t(donnees.size()), donnees.data());
  }
  // A reference, so it shows later changes as well. A test that compares before and after has to
  // keep the earlier value in a copy. The counter goes up by one for each relation made.
  int32_t& CompteurRelations() { return DonnerInfosBase(0).Compteurs[70]; }
};

TEST_F(Cours, OlderLayoutsReadIntoTheMemoryRecord) {
  TTableDomaine& t = TableCours();
  const uint32_t classe = Classe("6A");
  // Files name a class by its ident while memory uses its record number. The reads below are given
  // identClasse and must answer classe.
  const uint32_t identClasse = TableClasse().DonnerIdent(classe);
  // A 9.x record: 76 bytes, the kind at 74; saved again as 84 bytes with an empty teacher call domain.
  std::vector<uint8_t> f76(76, 0);
  octets_le::EcrireU32(f76.data(), 40);
  octets_le::EcrireU32(f76.data() + 12, identClasse);
  octets_le::EcrireU32(f76.data() + 20, 7);
  // 0x0E has bits 1, 2 and 3 set, one for each week.
  f76[29] = 0x0E;  // weeks 1 to 3
  f76[74] = GC_Permanence;
  // Deliberately not zero: the rewritten record must have 0 in this position, which shows that
  // padding is not carried over.
  f76[75] = 0xFF;  // padding
  const TDispositionFichier& d9 = t.DispositionDeVersion({"", 9, 5, 0, 0});
  ASSERT_EQ(d9.Taille, 76);
  TArticleCours a{};
  ASSERT_TRUE(t.VersMemoire(d9, f76.data(), reinterpret_cast<uint8_t*>(&a), 0));
  EXPECT_EQ(a.Ident, 40u);
  EXPECT_EQ(a.Classe, classe);
  EXPECT_EQ(a.Place, 7u);
  EXPECT_EQ(a.Domaine, Semaines({1, 2, 3}));
  EXPECT_EQ(a.Genre, GC_Permanence);
  EXPECT_TRUE(a.DomaineAppelProfesseur.EstVide());
  // The filler makes a byte that the writer forgets visible. The first 75 bytes, up to and
  // including the kind, must match the old record; the remaining 9 make up the 84 and must all be
  // 0.
  std::vector<uint8_t> f84(84, 0xAA);
  ASSERT_EQ(t.DispositionCourante().Taille, 84);
  ASSERT_TRUE(t.VersFichier(t.DispositionCourante(), reinterpret_cast<uint8_t*>(&a), f84.data(), 0));
  EXPECT_EQ(std::vector<uint8_t>(f84.begin(), f84.begin() + 75), std::vector<uint8_t>(f76.begin(), f76.begin() + 75));
  EXPECT_EQ(std::vector<uint8_t>(f84.begin() + 75, f84.end()), std::vector<uint8_t>(9, 0));

  // 8.x records: the kind at 82 counts from 8.0.1 on; before, 2 there is a normal course.
  std::vector<uint8_t> f8(84, 0);
  octets_le::EcrireU32(f8.data(), 41);
  // In this layout the class is at offset 20 and the place at 28, against 12 and 20 in the 76-byte
  // record.
  octets_le::EcrireU32(f8.data() + 20, identClasse);
  octets_le::EcrireU32(f8.data() + 28, 5);
  f8[82] = GC_Remplacement;
  // The same bytes are read twice, under a version on each side of 8.0.1. Only the kind may differ
  // between the two readings.
  for (const auto& [version, genre] : {std::pair{TypeVersion{"", 8, 0, 0, 9}, uint8_t(GC_Normal)},
                                       std::pair{TypeVersion{"", 8, 5, 0, 0}, uint8_t(GC_Remplacement)}}) {
    TArticleCours b{};
    ASSERT_TRUE(t.VersMemoire(t.DispositionDeVersion(version), f8.data(), reinterpret_cast<uint8_t*>(&b), 0));
    EXPECT_EQ(b.Genre, genre) << version.Mineur;
    EXPECT_EQ(b.Classe, classe);
    EXPECT_EQ(b.Place, 5u);
  }
}

TEST_F(Cours, AnOldBaseFilesTeachersBecomeRelationsButNotAMonoFiles) {
  const uint32_t p = Creer("DOUZE");
  const uint32_t cours = NouveauCours(Classe("6A"), 0, 1, 1);
  std::vector<uint8_t> f8(84, 0);
  octets_le::EcrireU32(f8.data(), DonnerNumeroCours(cours));
  // The old record carries its teachers itself, by ident, at offsets 12 and 16. The second is 0
  // and adds no relation.
  octets_le::EcrireU32(f8.data() + 12, TableProfesseur().DonnerIdent(p));
  octets_le::EcrireU32(f8.data() + 16, 0);
  const TDispositionFichier& d = TableCours().DispositionDeVersion({"", 8, 5, 0, 0});
  ASSERT_NE(d.ApresLecture, nullptr);
  // The step that follows the reading of a record finds the course by the number at offset 0, so
  // the course has to exist already. It is called by hand here, without a file.
  d.ApresLecture(f8.data(), nullptr);
  EXPECT_EQ(Professeurs(cours), std::vector<uint32_t>{p});
  // The layout for a mono file has no such step, so its teachers do not become relations. Version
  // 9.5 also differs there: 84 bytes, where the base file's layout has 76.
  EXPECT_EQ(TableCours().DispositionMonoFichierDeVersion({"", 8, 5, 0, 0}).ApresLecture, nullptr);
  EXPECT_EQ(TableCours().DispositionMonoFichierDeVersion({"", 9, 5, 0, 0}).Taille, 84);
}

TEST_F(Cours, DuplicatesLeaveTheLastUnlessTheFirstOfTheirPlaceDiffers) {
  const uint32_t classe = Classe("6A");
  // Alike in class, group, place, domain, alternation and kind; subject and duration differ.
  const uint32_t a = NouveauCours(classe, 0, 4, 1), b = NouveauCours(classe, 0, 4, 2, Semaines({1, 2, 3}), 0, Matiere("M"));
  const uint32_t c = NouveauCours(classe, 0, 4, 3);
  SupprimerDoublonsCours();
  EXPECT_FALSE(ExisteCours(a));
  EXPECT_FALSE(ExisteCours(b));
  EXPECT_TRUE(ExisteCours(c));
  EXPECT_EQ(DonnerNombreCours(), 1u);
}

TEST_F(Cours, DuplicatesAreKeptWhenTheFirstOfTheirPlaceHasAnotherDomain) {
  const uint32_t classe = Classe("6A");
  // This course has to be created first. The others are held against the first course of their
  // place, and its week 7 differs from their weeks, so the three stay although they are alike: 1 +
  // 3 = 4.
  NouveauCours(classe, 0, 4, 1, Semaines({7}));
  for (int i = 0; i < 3; ++i) NouveauCours(classe, 0, 4, 1);
  SupprimerDoublonsCours();
  EXPECT_EQ(DonnerNombreCours(), 4u);
}

TEST_F(Cours, TheCreationRequestMakesACourseWithoutAnUnknownSubjectAndNoDeletionRequestExists) {
  const uint32_t classe = Classe("6A");
  std::vector<uint8_t> f(84, 0);
  // An ident that names no subject does not refuse the creation; the field becomes 0 in memory.
  octets_le::EcrireU32(f.data() + 8, 999);  // no subject has it
  octets_le::EcrireU32(f.data() + 12, TableClasse().DonnerIdent(classe));
  octets_le::EcrireU32(f.data() + 20, 3);
  ASSERT_EQ(Requete(0x80460100, 0, f), 1);
  // The request leaves the new course current. The copy keeps its ident for the requests that
  // follow.
  const TArticleCours cree = CoursCourant();
  EXPECT_EQ(cree.Matiere, 0u);
  EXPECT_EQ(cree.Classe, classe);
  // A short block is refused; the rewrite keeps the ident; there is no deletion by request.
  EXPECT_EQ(Requete(0x80460100, 0, std::vector<uint8_t>(83, 0)), 0);
  octets_le::EcrireU32(f.data() + 20, 9);
  // The course to rewrite is named by the request's parameter. The block still has 0 as its ident,
  // and the record keeps the one it had.
  EXPECT_EQ(Requete(0x80460200, cree.Ident, f), 1);
  EXPECT_EQ(LireCours(TableCours().DonnerReference(cree.Ident)).Place, 9u);
  EXPECT_EQ(Requete(0x80460200, 777, f), 0);
  EXPECT_EQ(Requete(0x80460300, cree.Ident, {}), 0);
  // Still one course: none of the refused requests made one or took one away.
  EXPECT_EQ(DonnerNombreCours(), 1u);
}

TEST_F(Cours, KindLabelsAndWhichCoursesCanBeCancelled) {
  std::string texte = "inchange";
  // For a kind outside the known ones the text is left as the caller had it, not emptied, so a
  // caller must give it a value beforehand.
  DonnerLibelleGenreCours(4, texte);
  EXPECT_EQ(texte, "inchange");
  DonnerLibelleGenreCours(-1, texte);
  EXPECT_EQ(texte, "inchange");
  const uint32_t classe = Classe("6A");
  const uint32_t normal = NouveauCours(classe, 0, 1, 1), remplacement = NouveauCours(classe, 0, 1, 1, Semaines({1}), GC_Remplacement),
                 permanence = NouveauCours(classe, 0, 1, 1, Semaines({1}), GC_Permanence);
  // All three have a cancellation for week 1, which leaves the kind as the only difference: the
  // normal course counts as cancelled, the substitute and the study period do not. Course 0 simply
  // answers false.
  for (uint32_t c : {normal, remplacement, permanence}) ASSERT_TRUE(CreerAnnulationCours(c, 0, Semaines({1})));
  EXPECT_TRUE(EstCoursAnnuleOuRemplaceSemaineDeReference(normal, 1));
  EXPECT_FALSE(EstCoursAnnuleOuRemplaceSemaineDeReference(remplacement, 1));
  EXPECT_FALSE(EstCoursAnnuleOuRemplaceSemaineDeReference(permanence, 1));
  EXPECT_FALSE(EstCoursAnnuleOuRemplaceSemaineDeReference(0, 1));
  EXPECT_EQ(DonnerNombreCoursDeGenre(GC_Remplacement), 1u);
}

TEST_F(Cours, AClassWalkBetweenPlacesTakesACourseEndingAtTheFirstPlaceAndAGroupWalkDoesNot) {
  const uint32_t classe = Classe("6A"), groupe = Groupe("G1");
  // Places 2 to 4 in week 3; the range runs from place 4 to place 8 of week 3.
  NouveauCours(classe, 0, 2, 3, Semaines({3}));
  NouveauCours(0, groupe, 2, 3, Semaines({3}));
  // The round trip is checked below, because the counts would prove nothing if the date did not
  // lead back to place 4 of week 3, the course's last place.
  const TDateTime debut = DonnerDateHeureDePlace(DonnerPlaceAnnuelle(4, 3), false);
  const TDateTime fin = DonnerDateHeureDePlace(DonnerPlaceAnnuelle(8, 3), false);
  int32_t semaine = 0;
  bool ouvre = false;
  ASSERT_EQ(DecomposerPlaceAnnuelle(DonnerPlaceDeDateHeure(debut), semaine, ouvre), 4);
  ASSERT_EQ(semaine, 3);
  int classes = 0, groupes = 0;
  ParcourirCoursClasseEntrePlaces(classe, [&] { return ++classes, false; }, false, debut, fin);
  ParcourirCoursGroupeEntrePlaces(groupe, [&] { return ++groupes, false; }, false, debut, fin);
  EXPECT_EQ(classes, 1);
  EXPECT_EQ(groupes, 0);
}

// A range that begins or ends on a day that is not worked: that day stands where the next worked
// day begins, so a course before it is before and a course after it is after.
TEST_F(Cours, AWalkBetweenPlacesTakesARangeBoundOnADayThatIsNotWorked) {
  const uint32_t classe = Classe("6A");
  const int32_t parJour = ParametresBase().GrilleHoraire.PlacesParJour;
  ASSERT_GT(parJour, 0);
  // A day of the week, after the course's places 2 to 4, that is not worked.
  int32_t ferme = -1;
  // Looks for the first closed day whose places come after the course, so that the course stands
  // before it in the same week. The first test sets the grid's days, so the day is searched
  // instead of written down.
  for (int32_t jour = 0; jour < 7 && ferme < 0; ++jour) {
    int32_t semaine = 0;
    bool ouvre = true;
    // Places of the year count seven days a week, closed days included. Week 2 therefore starts at
    // 7 * parJour, and each day adds parJour.
    const int32_t place = 7 * parJour + jour * parJour;  // week 2
    DecomposerPlaceAnnuelle(place, semaine, ouvre);
    if (!ouvre && place > DonnerPlaceAnnuelle(4, 2)) ferme = jour;
  }
  ASSERT_GE(ferme, 0);
  // Dates count in days, so adding 0.5 gives noon of the closed day, a moment that no worked place
  // has.
  const auto date = [&](int32_t semaine) { return DonnerDateDePlace(7 * parJour * (semaine - 1) + ferme * parJour) + 0.5; };
  NouveauCours(classe, 0, 2, 3, Semaines({2}));
  int n = 0;
  // Answering false lets the walk run to its end, so n is the number of courses in the range.
  const TTraitementCours compter = [&] { return ++n, false; };
  // From the week's first place to the closed day: the course is inside.
  ParcourirCoursClasseEntrePlaces(classe, compter, false, DonnerDateHeureDePlace(DonnerPlaceAnnuelle(0, 2), false), date(2));
  EXPECT_EQ(n, 1);
  // From the closed day to a place of the next week: the course is before it.
  n = 0;
  ParcourirCoursClasseEntrePlaces(classe, compter, false, date(2), DonnerDateHeureDePlace(DonnerPlaceAnnuelle(8, 3), false));
  EXPECT_EQ(n, 0);
  // From a place of the week before to the closed day: the course's week is the last one.
  n = 0;
  ParcourirCoursClasseEntrePlaces(classe, compter, false, DonnerDateHeureDePlace(DonnerPlaceAnnuelle(8, 1), false), date(2));
  EXPECT_EQ(n, 1);
}

TEST_F(Cours, DeletingASubjectLeavesItsCoursesWithoutSubjectAndAGroupTakesItsCourses) {
  const uint32_t m = Matiere("MATHS"), groupe = Groupe("G1");
  const uint32_t cours = NouveauCours(Classe("6A"), 0, 1, 1, Semaines({1}), GC_Normal, m);
  const uint32_t duGroupe = NouveauCours(0, groupe, 1, 1);
  // SupprimerMatiere takes no argument and deletes the current record, which this read selects.
  // The group below is deleted the same way.
  ASSERT_TRUE(LireArticleXi(TableMatiere().Xi(), m));
  SupprimerMatiere();
  ASSERT_TRUE(ExisteCours(cours));
  EXPECT_EQ(LireCours(cours).Matiere, 0u);
  ASSERT_TRUE(LireArticleXi(TableGroupe().Xi(), groupe));
  SupprimerGroupe();
  EXPECT_FALSE(ExisteCours(duGroupe));
}

// ---------------------------------------------------------------- course-teacher relations

TEST_F(Cours, APairIsHeldOnceAndTeacherSetsCompareAsSets) {
  const uint32_t p5 = Creer("CINQ"), p9 = Creer("NEUF");
  const uint32_t c1 = NouveauCours(Classe("6A"), 0, 1, 1), c2 = NouveauCours(Classe("6B"), 0, 1, 1);
  ASSERT_TRUE(CreerRelationCoursProfesseur(c1, p5));
  // A copy of the counter: a refused pair must leave it where it was, or it would no longer follow
  // the relations held.
  const int32_t compteur = CompteurRelations();
  EXPECT_FALSE(CreerRelationCoursProfesseur(c1, p5));
  EXPECT_EQ(CompteurRelations(), compteur);
  ASSERT_TRUE(CreerRelationCoursProfesseur(c1, p9));
  ASSERT_TRUE(CreerRelationCoursProfesseur(c2, p9));
  EXPECT_FALSE(ProfesseursDeCoursIdentiques(c1, c2));  // {5, 9} and {9}
  // The second course now has the same two teachers, added in the opposite order, and the sets are
  // equal all the same. Course 0 is equal to none.
  ASSERT_TRUE(CreerRelationCoursProfesseur(c2, p5));
  EXPECT_TRUE(ProfesseursDeCoursIdentiques(c1, c2));
  EXPECT_FALSE(ProfesseursDeCoursIdentiques(c1, 0));
  EXPECT_TRUE(EstProfesseurDeCoursDeReference(p9, c2));
  EXPECT_FALSE(EstProfesseurDeCoursDeReference(0, c2));
  // Every course of a teacher; the authorisation rules read a course's teachers.
  std::vector<uint32_t> cours;
  // The walk of a teacher's courses starts from the current teacher, so the record is read first.
  ASSERT_TRUE(LireArticleXi(TableProfesseur().Xi(), p9));
  ParcourirCoursDuProfesseur([&] { return cours.push_back(TableCours().NumeroCourant()), false; });
  EXPECT_EQ(cours, (std::vector<uint32_t>{c1, c2}));
  // The limit found through the course must equal the one computed from its two teachers directly.
  EXPECT_EQ(DonnerLimiteCahierDeTextesCours(c1), DonnerLimiteCahierDeTextesProfesseurs({p5, p9}));
  // All but none: every relation of the course goes.
  ASSERT_TRUE(TableCours().SurReference(c1, [] { return SupprimerAutresProfesseursDeCours(0); }));
  EXPECT_TRUE(Professeurs(c1).empty());
  // Deleting a teacher deletes its relations.
  ASSERT_TRUE(LireArticleXi(TableProfesseur().Xi(), p5));
  SupprimerProfesseur();
  EXPECT_EQ(Professeurs(c2), std::vector<uint32_t>{p9});
}

TEST_F(Cours, TheVerificationReportsAndDeletesARelationWhoseTeacherIsGone) {
  EXPECT_EQ(DonnerTexteTraceRelationCoursProfesseur({0, 12, 3, 7}), "IdentRelation = 12;NoCours = 3;NoProf = 7;");
  const uint32_t p = Creer("PARTI"), cours = NouveauCours(Classe("6A"), 0, 1, 1);
  ASSERT_TRUE(CreerRelationCoursProfesseur(cours, p));
  // Copied while it is current, because the expected trace is built from it after the teacher has
  // gone.
  const TArticleRelationCoursProfesseur relation = RelationCoursProfesseurCourante();
  ASSERT_TRUE(LireArticleXi(TableProfesseur().Xi(), p));
  ASSERT_TRUE(SupprimerXi(TableProfesseur().Xi()));  // gone without its cascade
  TOptionsVerification message(OV_Globale, OptionVerification(OV_AvecMessage), false);
  TResultat* r = TableRelationCoursProfesseur().Table()->VerifierArticles(&message);
  ASSERT_NE(r, nullptr);
  // The messages are single-byte text, with \xE9 for the accented e. The literal is cut before the
  // f because a hexadecimal escape takes every hex digit that follows, and f is one.
  EXPECT_NE(r->DonnerMessage().find("V\xE9rification RelationCoursProfesseur : Perte r\xE9" "f\xE9rence professeur " +
                                    DonnerTexteTraceRelationCoursProfesseur(relation)),
            std::string::npos)
      << r->DonnerMessage();
  EXPECT_EQ(DonnerNombreRelationsCoursProfesseur(), 1u);
  // The first pass only reports, and the relation is still there after it. Deletion needs the
  // correction option.
  TOptionsVerification correction(OV_Globale, OptionVerification(OV_AvecCorrection), false);
  TableRelationCoursProfesseur().Table()->VerifierArticles(&correction);
  EXPECT_EQ(DonnerNombreRelationsCoursProfesseur(), 0u);
}

// A teacher who reaches a class through a course alone (no service there) is one of its teachers:
// deleting the photos of the class's teachers takes that teacher's photo, not another's.
TEST_F(Cours, DeletingAClassTeachersPhotosReachesATeacherWithACourseThereAndNoService) {
  // The photos are kept in the test's own folder. The root and the request family outlive the
  // test, so both are reset at its end.
  InitialiserPhoto();
  DefinirRacinePhotos(dossier.chemin.string());
  const uint32_t p = Creer("COURS"), autre = Creer("AILLEURS"), c = Classe("6A");
  ASSERT_TRUE(CreerRelationCoursProfesseur(NouveauCours(c, 0, 1, 1), p));
  ASSERT_TRUE(CreerRelationCoursProfesseur(NouveauCours(Classe("6B"), 0, 2, 1), autre));
  // 16 by 12 pixels of four bytes each. Both teachers get the same image, so only their link to
  // the class can decide whose photo goes.
  const std::vector<uint8_t> rgba(16 * 12 * 4, 90);
  const std::vector<uint8_t> jpeg = EncoderJpeg(16, 12, rgba.data());
  for (uint32_t prof : {p, autre}) ASSERT_TRUE(EnregistrerPhotoProfesseur(prof, jpeg.data(), jpeg.size()));
  EXPECT_TRUE(SupprimerPhotosProfesseursDeClasses({c}));
  EXPECT_FALSE(std::filesystem::exists(DonnerFichierPhotoProfesseur(p)));
  EXPECT_TRUE(std::filesystem::exists(DonnerFichierPhotoProfesseur(autre)));
  DefinirRacinePhotos("");
  EnregistrerFamilleRequetes(0x830000, 0, nullptr);
}

TEST_F(Cours, TheRelationCreationRequestNeedsACourseAndATeacher) {
  const uint32_t p = Creer("P"), cours = NouveauCours(Classe("6A"), 0, 1, 1);
  std::vector<uint8_t> d(8, 0);
  octets_le::EcrireU32(d.data(), DonnerNumeroCours(cours));
  // No teacher has this ident, so the request is refused although the course exists.
  octets_le::EcrireU32(d.data() + 4, 999);
  EXPECT_EQ(Requete(0x80470100, 0, d), 0);
  octets_le::EcrireU32(d.data() + 4, TableProfesseur().DonnerIdent(p));
  // The request holds two numbers of four bytes; seven bytes cannot hold both.
  EXPECT_EQ(Requete(0x80470100, 0, std::vector<uint8_t>(d.begin(), d.begin() + 7)), 0);
  EXPECT_EQ(Requete(0x80470100, 0, d), 1);
  EXPECT_EQ(Professeurs(cours), std::vector<uint32_t>{p});
}

// ---------------------------------------------------------------- orders

TEST_F(Cours, TheTeachersOfAClassIncludeThoseOfItsCourses) {
  const uint32_t p = Creer("P"), q = Creer("Q"), r = Creer("R");
  const uint32_t classe = Classe("6A"), autre = Classe("6B");
  // Teachers are added as q then p, and p again through a second course. The list must still give
  // each once, p before q.
  ASSERT_TRUE(Enseigner(NouveauCours(classe, 0, 1, 1), {q, p}));
  ASSERT_TRUE(Enseigner(NouveauCours(classe, 0, 2, 1), {p}));
  ASSERT_TRUE(Enseigner(NouveauCours(autre, 0, 1, 1), {r}));
  EXPECT_EQ(RemplirTableauProfesseursDeClasse(classe), (std::vector<uint32_t>{p, q}));
  EXPECT_TRUE(EstProfesseurDeClasse(autre, r));
  EXPECT_FALSE(EstProfesseurDeClasse(autre, p));
}

TEST_F(Cours, TheCourseTeacherOrders) {
  const uint32_t p = Creer("P"), q = Creer("Q"), cours = NouveauCours(Classe("6A"), 0, 1, 1);
  // An empty list is no failure: with an existing course the order succeeds and makes no relation.
  // A missing course is refused whatever the list holds.
  TTableauIndices vide;
  EXPECT_EQ(Echec(korvale::Creer<TOrdreCreerRelationCoursProfesseur>(uint32_t(0), &vide)), "le cours n'existe pas!");
  EXPECT_EQ(Echec(korvale::Creer<TOrdreCreerRelationCoursProfesseur>(cours, &vide)), "");
  EXPECT_EQ(DonnerNombreRelationsCoursProfesseur(), 0u);
  ASSERT_TRUE(Enseigner(cours, {p}));
  // A pair already held: one item under the order's root, the counter where it was.
  const int32_t compteur = CompteurRelations();
  TTableauIndices deux;
  // The order takes teacher idents, while its failure message names the record number.
  deux.Ajouter(TableProfesseur().DonnerIdent(p));
  deux.Ajouter(TableProfesseur().DonnerIdent(q));
  // The namespace is written out because the fixture has its own Creer, which makes a teacher and
  // hides the one that makes orders. The order is run by hand, since its inner results must be
  // read before it is freed.
  auto* ordre = korvale::Creer<TOrdreCreerRelationCoursProfesseur>(cours, &deux);
  EXPECT_FALSE(ordre->ExecuterAvecSucces());
  ASSERT_NE(ordre->ResultatTraiter(), nullptr);
  EXPECT_EQ(ordre->ResultatTraiter()->DonnerMessage(), "TOrdreCreerRelationCoursProfesseur");
  ASSERT_EQ(ordre->ResultatTraiter()->NombreSousResultats(), 1);
  EXPECT_EQ(ordre->ResultatTraiter()->SousResultat(0)->DonnerMessage(),
            "la relation n'a pas \xE9t\xE9 cr\xE9" "e avec le Prof No " + std::to_string(p) + " !");
  ordre->Free();
  // The order is not all or nothing: it reports failure for p, already held, and still adds q. A
  // caller cannot take a failure to mean that nothing was written.
  EXPECT_EQ(CompteurRelations(), compteur + 1);  // q's relation only
  EXPECT_EQ(Professeurs(cours), (std::vector<uint32_t>{p, q}));
  // Replacing keeps q and adds p again.
  ASSERT_TRUE(TableCours().SurReference(cours, [&] { return RemplacerProfesseursDeCours({p}, q), true; }));
  EXPECT_EQ(Professeurs(cours), (std::vector<uint32_t>{p, q}));
  EXPECT_EQ(Echec(korvale::Creer<TOrdreSupprimerRelationCoursProfesseur>(uint32_t(0))),
            "Impossible de supprimer un article inexistant (TOrdreSupprimerRelationCoursProfesseur)");
}

TEST_F(Cours, TheCallWeekOrderTogglesAWeekAndTheTeacherEntryFollows) {
  const uint32_t cours = NouveauCours(Classe("6A"), 0, 1, 1);
  // Answers the failure's text, so an empty string means that the order succeeded.
  const auto basculer = [cours](uint32_t semaine, bool saisie) {
    return Echec(korvale::Creer<TOrdreModifierSemaineAppelDeCours>(cours, semaine, saisie));
  };
  EXPECT_EQ(basculer(5, true), "");
  EXPECT_EQ(LireCours(cours).DomaineAppel, Semaines({5}));
  EXPECT_EQ(LireCours(cours).DomaineAppelProfesseur, Semaines({5}));
  EXPECT_EQ(basculer(5, false), "");
  EXPECT_TRUE(LireCours(cours).DomaineAppel.EstVide());
  EXPECT_TRUE(LireCours(cours).DomaineAppelProfesseur.EstVide());
  // Without the entry flag the week is set in the call domain alone. Earlier, with the flag, both
  // domains received week 5, and taking the week back cleared both even though the flag was false.
  EXPECT_EQ(basculer(6, false), "");
  EXPECT_EQ(LireCours(cours).DomaineAppel, Semaines({6}));
  EXPECT_TRUE(LireCours(cours).DomaineAppelProfesseur.EstVide());
  // Week 56 is outside the range a domain is changed for. The order still succeeds and leaves the
  // calls as they were, so success alone does not mean that a week was toggled.
  EXPECT_EQ(basculer(56, true), "");
  EXPECT_EQ(LireCours(cours).DomaineAppel, Semaines({6}));
  // The order form on the current course.
  ASSERT_TRUE(TableCours().SurReference(cours, [] { return ModifierSemaineAppelCours(6); }));
  EXPECT_TRUE(LireCours(cours).DomaineAppel.EstVide());
}

TEST_F(Cours, FieldOrdersAndTheirFailures) {
  const uint32_t m = Matiere("M"), cours = NouveauCours(Classe("6A"), 0, 1, 1, Semaines({1}), GC_Normal, m);
  // A subject of 0 is accepted and leaves the course without one.
  EXPECT_EQ(Echec(korvale::Creer<TOrdreModifierMatiereDeCours>(cours, uint32_t(0))), "");
  EXPECT_EQ(LireCours(cours).Matiere, 0u);
  ASSERT_TRUE(TableCours().SurReference(cours, [m] { return ModifierMatiereCours(m); }));
  EXPECT_EQ(LireCours(cours).Matiere, m);
  ASSERT_TRUE(TableCours().SurReference(cours, [] { return ModifierPlaceDureeCours(8, 2); }));
  EXPECT_EQ(LireCours(cours).Place, 8u);
  EXPECT_EQ(LireCours(cours).Duree, 2u);
  ASSERT_TRUE(TableCours().SurReference(
      cours, [] { return ModifierDomaineCoursEtAppel(Semaines({4, 5}), Semaines({4})); }));
  EXPECT_EQ(LireCours(cours).Domaine, Semaines({4, 5}));
  EXPECT_EQ(LireCours(cours).DomaineAppel, Semaines({4}));
  // Too few domains: the write message, nothing written.
  auto* un = korvale::Creer<TArrayOfDomaine>(0, 4);
  // This order needs two domains, the course's and the calls'. With one in the list it fails
  // before writing either, so the course keeps weeks 4 and 5. The list remains the test's: it
  // serves a later order after this one has been freed, and is freed at the end.
  un->Ajouter(Semaines({9}));
  EXPECT_EQ(Echec(korvale::Creer<TOrdreModifierDomaineCoursEtAppelDeCours>(cours, un)),
            "Impossible de changer le domaine du cours & d'appel");
  EXPECT_EQ(LireCours(cours).Domaine, Semaines({4, 5}));
  auto* aucun = korvale::Creer<TArrayOfDomaine>(0, 4);
  EXPECT_EQ(Echec(korvale::Creer<TOrdreModifierDomaineCoursDeCours>(cours, aucun)), "Impossible de changer le domaine du cours");
  EXPECT_EQ(Echec(korvale::Creer<TOrdreModifierDomaineAppelDeCours>(cours, static_cast<TArrayOfDomaine*>(nullptr))),
            "Impossible de changer le domaine d'appel du cours");
  EXPECT_EQ(Echec(korvale::Creer<TOrdreModifierDomaineCoursDeCours>(uint32_t(0), un)),
            "Impossible de modifier un article inexistant (TOrdreModifierDomaineCoursDeCours)");
  un->Free();
  aucun->Free();
}

// The new year's cleaning deletes every course through the deletion order (its teachers with it);
// a course that is still used stays, and keeps the counter going until it goes too.
TEST_F(Cours, TheNewYearsCleaningDeletesEveryCourseButAUsedOne) {
  const uint32_t p = Creer("P"), a = Classe("6A"), b = Classe("6B");
  std::vector<uint32_t> cours;
  for (uint32_t place : {1u, 2u, 3u}) cours.push_back(NouveauCours(place == 3 ? b : a, 0, place, 1));
  for (uint32_t c : cours) ASSERT_TRUE(Enseigner(c, {p}));
  const uint32_t utilise = cours[1];
  // The hook decides whether a course is still used. It answers true for the middle course alone,
  // which therefore survives the first cleaning with its teacher.
  CrochetsCours().EstUtilise.Installer("essai", [utilise](uint32_t c) { return c == utilise; });
  // A reference, so the checks below read the counter after each cleaning. It keeps its value
  // while one course remains and is 0 only once the last has gone.
  int32_t& compteur = DonnerInfosBase(0).Compteurs[69];
  ASSERT_GT(compteur, 0);
  const int32_t avant = compteur;
  essai::NettoyerBaseDeTest();
  EXPECT_EQ(DonnerNombreCours(), 1u);
  EXPECT_TRUE(ExisteCours(utilise));
  EXPECT_EQ(Professeurs(utilise), std::vector<uint32_t>{p});
  EXPECT_EQ(compteur, avant);
  CrochetsCours().EstUtilise.Installer("essai", [](uint32_t) { return false; });
  essai::NettoyerBaseDeTest();
  EXPECT_EQ(DonnerNombreCours(), 0u);
  EXPECT_EQ(DonnerNombreRelationsCoursProfesseur(), 0u);
  EXPECT_EQ(compteur, 0);
}

TEST_F(Cours, TheDeletionOrderCleansUpFirstAndLeavesAUsedCourse) {
  const uint32_t p = Creer("P"), cours = NouveauCours(Classe("6A"), 0, 1, 1), utilise = NouveauCours(Classe("6B"), 0, 1, 1);
  ASSERT_TRUE(Enseigner(cours, {p}));
  ASSERT_TRUE(CreerAnnulationCours(cours, 0, Semaines({1})));
  std::vector<std::string> etapes;
  // The cancellations' table has no cascade of its own: the test's one sees each go.
  struct TSansCascade {
    // Withdraws the cascade even when an ASSERT leaves the test early. The cascade refers to local
    // variables, and as this object is declared after etapes it is destroyed before it.
    ~TSansCascade() { TableAnnulationCours().DefinirCascadeSuppression(nullptr); }
  } sansCascade;
  TableAnnulationCours().DefinirCascadeSuppression([&] {
    EXPECT_EQ(AnnulationCoursCourante().Cours, cours);
    EXPECT_EQ(DonnerNombreRelationsCoursProfesseur(), 0u);  // the teachers went first
    etapes.push_back("annulations");
  });
  CrochetsCours().EstUtilise.Installer("essai", [utilise](uint32_t c) { return c == utilise; });
  // SupprimerCours answers false for a used course. The step turns that round, so the assertion
  // holds when the deletion was refused.
  ASSERT_TRUE(TableCours().SurReference(utilise, [] { return !SupprimerCours(); }));
  EXPECT_TRUE(ExisteCours(utilise));
  SupprimerCoursDeReference(cours);
  EXPECT_FALSE(ExisteCours(cours));
  // One step recorded: the course had one cancellation, and the refused deletion of the other
  // course reached no cascade.
  EXPECT_EQ(etapes, std::vector<std::string>{"annulations"});
  EXPECT_EQ(Echec(korvale::Creer<TOrdreSupprimerCours>(uint32_t(0))),
            "Impossible de supprimer un article inexistant (TOrdreSupprimerCours)");
}

}  // namespace
}  // namespace korvale

namespace korvale {
namespace {

// ---------------------------------------------------------------- cancellations

TEST_F(Cours, OneCancellationPerCourseAndCauseAndItsWeeksCancelTheCourse) {
  const uint32_t cours = NouveauCours(Classe("6A"), 0, 1, 1, Semaines({10, 11, 12}));
  ASSERT_TRUE(CreerAnnulationCours(cours, 0, Semaines({10})));
  // Kept so that the same cancellation can be made current again later, whatever record is current
  // by then.
  const uint32_t premiere = TableAnnulationCours().NumeroCourant();
  EXPECT_EQ(AnnulationCoursCourante().Cause, 0);
  // A second cancellation with the same course and cause is refused even though its week differs.
  // Weeks are added by changing the domain of the first.
  EXPECT_FALSE(CreerAnnulationCours(cours, 0, Semaines({11})));
  EXPECT_EQ(DonnerNombreAnnulationsCours(), 1u);
  // Other weeks of the same cause widen the first.
  ASSERT_TRUE(TableAnnulationCours().SurReference(premiere, [] { return ModifierDomaineAnnulationCours(Semaines({10, 11})); }));
  EXPECT_TRUE(EstCoursAnnuleOuRemplaceSemaineDeReference(cours, 11));
  EXPECT_FALSE(EstCoursAnnuleOuRemplaceSemaineDeReference(cours, 12));
  // A cause of -2 is not visited: its course counts as cancelled in no week.
  ASSERT_TRUE(CreerAnnulationCours(cours, -2, Semaines({12})));
  EXPECT_FALSE(EstCoursAnnuleOuRemplaceSemaineDeReference(cours, 12));
  // Week 10 is cancelled with cause 0, which is not a teacher's absence, so the narrower question
  // answers false.
  EXPECT_FALSE(EstCoursAnnulePourAbsenceProfesseur(cours, 10));
  // Without the teacher-absence table an absence cause names nothing.
  auto* domaines = korvale::Creer<TArrayOfDomaine>(0, 4);
  domaines->Ajouter(Semaines({12}));
  EXPECT_EQ(Echec(korvale::Creer<TOrdreCreerAnnulationCours>(cours, 0, domaines)),
            "Impossible de cr\xE9" "er l'AnnulationCours");
  auto* ordre = korvale::Creer<TOrdreCreerAnnulationCours>(cours, 0, domaines);
  // Replaces the order's cause by absence 7. The failure then speaks of the missing absence, not
  // of the cause already in use.
  ordre->EcrireParametreInteger(3, 7);
  EXPECT_EQ(Echec(ordre), "l'abs prof n'existe pas!");
  EXPECT_EQ(Echec(korvale::Creer<TOrdreCreerAnnulationCours>(uint32_t(0), -1, domaines)), "le Cours n'existe pas!");
  domaines->Free();
  // The creation's answer carries the new ident; the request never does.
  auto* cree = korvale::Creer<TOrdreCreerAnnulationCours>(cours, -1, static_cast<TArrayOfDomaine*>(nullptr));
  EXPECT_FALSE(cree->EstProprieteDeRequete(5));
  EXPECT_TRUE(cree->EstProprieteDeReponse(5));
  cree->Free();
}

TEST_F(Cours, ACoursesDeletionTakesEveryCancellationWhateverItsCause) {
  const uint32_t cours = NouveauCours(Classe("6A"), 0, 1, 1, Semaines({10})), autre = NouveauCours(Classe("6B"), 0, 1, 1);
  for (int32_t cause : {-3, -1, 0}) ASSERT_TRUE(CreerAnnulationCours(cours, cause, Semaines({10})));
  // Has a cause that the deleted course also uses, so it would go too if the deletion went by
  // cause and not by course.
  ASSERT_TRUE(CreerAnnulationCours(autre, -3, Semaines({10})));
  SupprimerCoursDeReference(cours);
  EXPECT_FALSE(ExisteCours(cours));
  EXPECT_EQ(DonnerNombreAnnulationsCours(), 1u);
  EXPECT_EQ(AnnulationCoursCourante().Cours, autre);
}

TEST_F(Cours, ACancellationWhoseCourseIsGoneIsReportedAndDeleted) {
  const uint32_t cours = NouveauCours(Classe("6A"), 0, 1, 1);
  // Three weeks in a row and one apart, to show how the trace writes a domain: 2, 3 and 4 become
  // 2..4, and 7 stands alone.
  ASSERT_TRUE(CreerAnnulationCours(cours, -1, Semaines({2, 3, 4, 7})));
  TArticleAnnulationCours a = AnnulationCoursCourante();
  EXPECT_EQ(DonnerTexteTraceAnnulationCours(a), "Ident = " + std::to_string(a.Ident) + ";Cours = " +
                                                    std::to_string(cours) + ";CauseAnnulation = -1;Domaine = [2..4,7];");
  ASSERT_TRUE(LireArticleXi(TableCours().Xi(), cours));
  ASSERT_TRUE(SupprimerXi(TableCours().Xi()));  // gone without its cascade
  TOptionsVerification message(OV_Globale, OptionVerification(OV_AvecMessage), false);
  TResultat* r = TableAnnulationCours().Table()->VerifierArticles(&message);
  ASSERT_NE(r, nullptr);
  EXPECT_NE(r->DonnerMessage().find("V\xE9rification AnnulationCours : Perte r\xE9" "f\xE9rence Cours Ident = "),
            std::string::npos)
      << r->DonnerMessage();
  TOptionsVerification correction(OV_Globale, OptionVerification(OV_AvecCorrection), false);
  TableAnnulationCours().Table()->VerifierArticles(&correction);
  EXPECT_EQ(DonnerNombreAnnulationsCours(), 0u);
  // A file record whose course ident names no course reads with course 0.
  std::vector<uint8_t> f(20, 0);
  // The 20-byte record has the ident at 0, the course's ident at 4 and the cause at 8. The cause
  // is signed, so -2 is written through its unsigned form and must come back negative.
  octets_le::EcrireU32(f.data(), 9);
  octets_le::EcrireU32(f.data() + 4, 999);
  octets_le::EcrireU32(f.data() + 8, static_cast<uint32_t>(-2));
  TArticleAnnulationCours lu{};
  ASSERT_TRUE(TableAnnulationCours().VersMemoire(TableAnnulationCours().DispositionCourante(), f.data(),
                                                 reinterpret_cast<uint8_t*>(&lu), 1));
  EXPECT_EQ(lu.Ident, 9u);
  EXPECT_EQ(lu.Cours, 0u);
  EXPECT_EQ(lu.Cause, -2);
}

TEST_F(Cours, RemovedWeeksNarrowOrDeleteCancellations) {
  const uint32_t cours = NouveauCours(Classe("6A"), 0, 1, 1, Semaines({10, 11, 12, 20}));
  // The removal of weeks 11 to 20 empties both this cancellation and the one for week 20, and an
  // empty one is deleted. The later one, for weeks 10 and 12, loses week 12 and stays with week
  // 10.
  ASSERT_TRUE(CreerAnnulationCours(cours, 0, Semaines({11, 12})));
  ASSERT_TRUE(CreerAnnulationCours(cours, -1, Semaines({20})));
  // Weeks 11 to 20 are taken out from a limit before week 11.
  RetirerSemainesAnnulationsCours(0, Semaines({11, 12, 13, 14, 15, 16, 17, 18, 19, 20}));
  EXPECT_EQ(DonnerNombreAnnulationsCours(), 0u);
  ASSERT_TRUE(CreerAnnulationCours(cours, 0, Semaines({10, 12})));
  RetirerSemainesAnnulationsCours(0, Semaines({12}));
  ASSERT_TRUE(RechercherAnnulationCoursDeCoursEtCause(cours, 0));
  EXPECT_EQ(AnnulationCoursCourante().Domaine, Semaines({10}));
}

}  // namespace
}  // namespace korvale

namespace korvale {
namespace {

// ---------------------------------------------------------------- substitute courses

TEST_F(Cours, OneSubstitutionPerPairItsWeeksReplaceTheCourseAndItsAnswerCarriesTheIdent) {
  const uint32_t classe = Classe("6A");
  const uint32_t normal = NouveauCours(classe, 0, 2, 2, Semaines({5, 6}));
  const uint32_t substitut = NouveauCours(classe, 0, 2, 2, Semaines({5}), GC_Remplacement);
  ASSERT_TRUE(CreerRelationCoursSubstitut(normal, substitut, Semaines({5})));
  int32_t& compteur = DonnerInfosBase(0).Compteurs[71];
  // A copy, to show that the refused order below does not use up a number.
  const int32_t avant = compteur;
  auto* domaines = korvale::Creer<TArrayOfDomaine>(0, 4);
  // The pair is already linked for week 5. Asking for other weeks does not get round that: a pair
  // has one relation, and its weeks are changed on it.
  domaines->Ajouter(Semaines({6}));
  domaines->Ajouter(Semaines({7}));
  auto* ordre = korvale::Creer<TOrdreCreerRelationCoursSubstitut>(normal, substitut, domaines);
  EXPECT_FALSE(ordre->EstProprieteDeRequete(5));
  EXPECT_TRUE(ordre->EstProprieteDeReponse(5));
  EXPECT_EQ(Echec(ordre), "Impossible de cr\xE9" "er la relationCoursSubstitut");
  EXPECT_EQ(compteur, avant);
  EXPECT_EQ(Echec(korvale::Creer<TOrdreCreerRelationCoursSubstitut>(uint32_t(0), substitut, domaines)),
            "le CoursNormal n'existe pas!");
  domaines->Free();
  // Only the weeks of the relation replace the normal course. Week 6 belongs to the course but not
  // to the relation, so it still takes place.
  EXPECT_TRUE(EstCoursAnnuleOuRemplaceSemaineDeReference(normal, 5));
  EXPECT_FALSE(EstCoursAnnuleOuRemplaceSemaineDeReference(normal, 6));
  EXPECT_EQ(DonnerCoursNormalDeCoursSubstitut(substitut), normal);
  // Same place, duration, subject, room, teachers, class and group: with another domain, state 2;
  // with the same domain too, state 0 ("to be treated").
  EXPECT_EQ(DonnerEtatRemplacementCours(substitut), 2);
  ASSERT_TRUE(TableCours().SurReference(normal, [] { return ModifierDomaineCours(Semaines({5})); }));
  EXPECT_EQ(DonnerEtatRemplacementCours(substitut), 0);
  std::string texte;
  DonnerLibelleEtatCoursSemaine(substitut, 5, false, texte);
  EXPECT_EQ(texte, Traduire("KorCoursATraiter"));
  EXPECT_EQ(DonnerEtatRemplacementCours(normal), 6);
  // Deleting either course deletes the relation.
  EXPECT_TRUE(SupprimerRelationsCoursSubstitut({}));
  SupprimerCoursDeReference(substitut);
  EXPECT_EQ(DonnerNombreRelationsCoursSubstitut(), 0u);
}

TEST_F(Cours, RemovedWeeksNarrowOrDeleteSubstitutions) {
  const uint32_t classe = Classe("6A");
  const uint32_t normal = NouveauCours(classe, 0, 2, 2, Semaines({5, 6, 20}));
  const uint32_t a = NouveauCours(classe, 0, 2, 2, Semaines({5, 6}), GC_Remplacement);
  const uint32_t b = NouveauCours(classe, 0, 2, 1, Semaines({20}), GC_Permanence);
  ASSERT_TRUE(CreerRelationCoursSubstitut(normal, a, Semaines({5, 6})));
  ASSERT_TRUE(CreerRelationCoursSubstitut(normal, b, Semaines({20})));
  // Weeks 6 and 20 are removed. The first relation goes from weeks 5 and 6 to week 5; the second
  // had only week 20 and is deleted.
  RetirerSemainesRelationsCoursSubstitut(0, Semaines({6, 20}));
  EXPECT_FALSE(RechercherRelationCoursSubstitutExacte(normal, b));
  ASSERT_TRUE(RechercherRelationCoursSubstitutExacte(normal, a));
  EXPECT_EQ(RelationCoursSubstitutCourante().Domaine, Semaines({5}));
  EXPECT_EQ(DonnerDescriptionRelationCoursSubstitut(RelationCoursSubstitutCourante()),
            "Ident = " + std::to_string(RelationCoursSubstitutCourante().Ident) + ";CoursNormal = " +
                std::to_string(normal) + ";CoursSubstitut = " + std::to_string(a) + ";Domaine = [5];");
}

}  // namespace
}  // namespace korvale

namespace korvale {
namespace {

// ---------------------------------------------------------------- grid and calendar maintenance

TEST_F(Cours, RescalingTheGridMovesCoursesAndOnlyOneFormWritesAZeroDuration) {
  // A reference: the recalculation reads the new grid from the base parameters and is handed the
  // old one as an argument, so the new values must be in place before the call.
  TGrilleHoraire& grille = ParametresBase().GrilleHoraire;
  const uint32_t classe = Classe("6A");
  // First case: place 13 with 8 places a day is day 1, slot 5. Five hours are ten half hours, so
  // the new place is 1 * 16 + 10 = 26, and a duration of 2 becomes 4. Second case: slot 3 of half
  // an hour falls in the hour slot 1, and one half hour rounds down to a duration of 0. The third
  // has the same input but goes through the other function.
  struct {
    int32_t AncienParJour, AncienPas, ParJour, Pas;
    uint32_t Place, Duree;
    bool SansSuppression;
    uint32_t PlaceAttendue, DureeAttendue;
  } const CAS[] = {
      {8, 60, 16, 30, 13, 2, false, 26, 4},  // day 1, slot 5 of 8 places of an hour
      {16, 30, 8, 60, 3, 1, false, 1, 0},    // written with duration 0: it fits
      {16, 30, 8, 60, 3, 1, true, 3, 1},     // left as it was
  };
  for (const auto& c : CAS) {
    const uint32_t cours = NouveauCours(classe, 0, c.Place, c.Duree);
    // Starts as a copy so that the old grid differs from the current one only in the two fields
    // under test.
    TGrilleHoraire ancienne = grille;
    ancienne.PlacesParJour = c.AncienParJour;
    ancienne.PasHoraire = c.AncienPas;
    grille.PlacesParJour = c.ParJour;
    grille.PasHoraire = c.Pas;
    if (c.SansSuppression)
      RecalculerPlacesCoursSansSuppression(ancienne);
    else
      RecalculerPlacesCours(ancienne);
    EXPECT_EQ(LireCours(cours).Place, c.PlaceAttendue) << c.Place;
    EXPECT_EQ(LireCours(cours).Duree, c.DureeAttendue) << c.Place;
    // Removed so that the next recalculation has no course but its own to move.
    SupprimerCoursDeReference(cours);
  }
  // A course that would run past its day's end is deleted.
  const uint32_t tard = NouveauCours(classe, 0, 2, 3);
  TGrilleHoraire ancienne = grille;
  ancienne.PlacesParJour = 8;
  ancienne.PasHoraire = 60;
  grille.PlacesParJour = 10;
  grille.PasHoraire = 60;
  RecalculerPlacesCours(ancienne);
  EXPECT_TRUE(ExisteCours(tard));  // places 2 to 4 of 10 fit
  ancienne = grille;
  // The course starts at slot 2 and lasts 3, so it needs five places. A day of 10 has them, a day
  // of 4 does not.
  grille.PlacesParJour = 4;
  RecalculerPlacesCours(ancienne);
  EXPECT_FALSE(ExisteCours(tard));
}

TEST_F(Cours, HalfDaysAndWeekShifts) {
  TGrilleHoraire& grille = ParametresBase().GrilleHoraire;
  grille.PlacesParJour = 10;
  grille.PremierePlaceApresMidi = 5;
  const uint32_t classe = Classe("6A");
  // With 10 places a day, 24 is day 2, slot 4, the last place of the Wednesday morning. It stands
  // just outside the half-day checked, which runs from 25 to 29.
  const uint32_t avant = NouveauCours(classe, 0, 24, 1);
  EXPECT_FALSE(ExisteCoursDemiJournee(2, 1));  // [25, 30)
  EXPECT_TRUE(ExisteCoursDemiJournee(2, 0));
  EXPECT_FALSE(ExisteCoursDemiJournee(2, 2));
  // The last place of the afternoon, so the upper bound is tested as closely as the lower one.
  const uint32_t dedans = NouveauCours(classe, 0, 29, 1);
  EXPECT_TRUE(ExisteCoursDemiJournee(2, 1));
  SupprimerCoursDemiJournee(2, 1);
  EXPECT_FALSE(ExisteCours(dedans));
  EXPECT_TRUE(ExisteCours(avant));
  // Closing a half-day in the base parameters takes the courses of every closed half-day: the
  // Tuesday morning closed now and the Wednesday afternoon closed before.
  InitialiserModificationParametresBase();
  ParametresBase().AvecCours = 1;
  // Place 12 is day 1, slot 2, in the Tuesday morning; place 27 is day 2, slot 7, in the Wednesday
  // afternoon.
  const uint32_t matin = NouveauCours(classe, 0, 12, 1), mercredi = NouveauCours(classe, 0, 27, 1);
  ASSERT_NE(mercredi, 0u);
  // Two entries for each of the seven days, the morning at 2 * day and the afternoon at 2 * day +
  // 1.
  uint8_t demi[14];
  std::memcpy(demi, ParametresBase().DemiJourneesOuvrees, 14);
  ASSERT_EQ(demi[2 * 2 + 1], 0);  // Wednesday afternoon
  demi[2 * 1] = 0;                // Tuesday morning
  ASSERT_EQ(ModifierParametreBase(CodeModifierDemiJourneesOuvrees, demi, 14), TResultatModification::Modifie);
  EXPECT_FALSE(ExisteCours(matin));
  EXPECT_FALSE(ExisteCours(mercredi));
  EXPECT_TRUE(ExisteCours(avant));

  const uint32_t fin = NouveauCours(classe, 0, 1, 1, Semaines({50, 51, 52}));
  const uint32_t debut = NouveauCours(classe, 0, 2, 1, Semaines({1, 2, 3}));
  // The first day of the year moves by seven days, so the domains move by one week: weeks 1 to 3
  // become 2 to 4.
  DecalerSemainesCours(EncoderDate(2024, 9, 2), EncoderDate(2024, 9, 9));
  EXPECT_EQ(LireCours(fin).Domaine, Semaines({51}));
  EXPECT_EQ(LireCours(debut).Domaine, Semaines({2, 3, 4}));
  DecalerSemainesCours(EncoderDate(2024, 9, 9), EncoderDate(2024, 9, 2));
  EXPECT_EQ(LireCours(debut).Domaine, Semaines({1, 2, 3}));
  // Going back once more pushes week 1 out of the year, and it is lost: weeks 1, 2 and 3 become 1
  // and 2. Shifting forward again would not restore it.
  DecalerSemainesCours(EncoderDate(2024, 9, 9), EncoderDate(2024, 9, 2));
  EXPECT_EQ(LireCours(debut).Domaine, Semaines({1, 2}));
  // Three days do not make a whole week, so the domains stay as they are.
  DecalerSemainesCours(EncoderDate(2024, 9, 9), EncoderDate(2024, 9, 12));  // under a week: nothing
  EXPECT_EQ(LireCours(debut).Domaine, Semaines({1, 2}));
}

}  // namespace
}  // namespace korvale

namespace korvale {
namespace {

// ---------------------------------------------------------------- occurrences and lookups

// Weekly places of the test base: 20 places a day, Monday to Saturday worked, no Wednesday
// afternoon (from place 10).
constexpr uint32_t LUNDI = 0, MARDI = 20, MERCREDI = 40;

// Cuts off the time of day, because the occurrence searches answer a bare date.
TDateTime DateDe(uint32_t place, int32_t semaine) {
  return std::floor(DonnerDateDePlace(DonnerPlaceAnnuelle(int32_t(place), semaine)));
}

class CoursSemaines : public Cours {
 protected:
  // The teachers' absences, which a timetable that replaces the whole year takes away; the
  // students and their class and group memberships.
  void InitialiserTables() override {
    // The parent's tables come first, since absences and memberships refer to teachers, classes
    // and groups.
    Cours::InitialiserTables();
    InitialiserAbsenceProfesseur();
    essai::AppartenancesDeTest::Demarrer();
  }
  void SetUp() override {
    Cours::SetUp();
    const TGrilleHoraire& g = ParametresBase().GrilleHoraire;
    // LUNDI, MARDI and MERCREDI and the slots added to them only hold for this grid. A failure
    // here skips the test body, which would otherwise search in the wrong places.
    ASSERT_EQ(g.PlacesParJour, 20);
    ASSERT_EQ(g.PremierePlaceApresMidi, 10);
  }
  uint32_t Enseigne(uint32_t cours, uint32_t professeur) {
    EXPECT_TRUE(Enseigner(cours, {professeur}));
    // Hands the course back so that a test can create it and give it a teacher in one expression.
    return cours;
  }
  // A student's record number, left current.
  static uint32_t Eleve(const std::string& nom) {
    TArticleEleve a;
    // Gives the record its initial values before the name is written, as the structure is not
    // zeroed here.
    InitialiserArticleEleve(a);
    a.Nom.Ecrire(nom);
    return TableEleve().Creer(reinterpret_cast<const uint8_t*>(&a)) ? TableEleve().NumeroCourant() : 0;
  }

 private:
  essai::AppartenancesDeTest appartenances_;
};

TEST_F(CoursSemaines, NextAndPreviousOccurrenceOfACourse) {
  const uint32_t p = Creer("P"), q = Creer("Q"), m = Matiere("M"), autre = Matiere("N");
  const uint32_t a = Classe("6A"), b = Classe("6B");
  const uint32_t lundi = Enseigne(NouveauCours(a, 0, LUNDI + 2, 1, Semaines({3, 4, 5, 6}), GC_Normal, m), p);
  const uint32_t mardi = Enseigne(NouveauCours(a, 0, MARDI + 2, 1, Semaines({3, 5}), GC_Normal, m), p);
  const uint32_t seul = Enseigne(NouveauCours(b, 0, LUNDI + 4, 1, Semaines({3, 6}), GC_Normal, m), p);
  Enseigne(NouveauCours(b, 0, MARDI + 4, 1, Semaines({3, 4, 5, 6}), GC_Normal, autre), p);  // another subject
  // Q, current, teaches none of them: the course's first teacher is searched, and Q stays current.
  ASSERT_TRUE(LireArticleXi(TableProfesseur().Xi(), q));
  // Each case starts from a course and a week, and says in which direction to search, whether the
  // starting date itself counts and how many matches to pass over first.
  struct {
    uint32_t Cours;
    int32_t Semaine;
    bool Suivant, MemeDate;
    int32_t Sauter;
    uint32_t Attendu;
    int32_t SemaineAttendue;
  } const CAS[] = {
      {lundi, 3, true, false, 0, mardi, 3},   // another day of the same week
      {lundi, 3, true, true, 0, lundi, 3},    // its own date allowed
      {lundi, 3, true, true, 1, mardi, 3},    // one match passed over
      {mardi, 5, false, false, 0, lundi, 5},  // the Monday before
      {seul, 3, true, false, 0, seul, 6},     // weeks 4 and 5 hold none
      {seul, 6, false, false, 0, seul, 3},
      {seul, 6, true, false, 0, 0, 0},        // none up to week 52
  };
  for (const auto& c : CAS) {
    // Starts from a value that is no answer, so the check also shows that both outputs are written
    // as 0 when nothing is found.
    uint32_t trouve = 99;
    int32_t semaine = 99;
    const TDateTime date = DonnerDateOccurrenceCours(Semaines({c.Semaine}), c.Cours, c.Suivant, c.MemeDate, c.Sauter,
                                                     -1, trouve, semaine);
    EXPECT_EQ(trouve, c.Attendu) << c.Cours << " " << c.Semaine;
    EXPECT_EQ(semaine, c.SemaineAttendue) << c.Cours << " " << c.Semaine;
    EXPECT_EQ(date, c.Attendu == 0 ? 0 : DateDe(LireCours(c.Attendu).Place, c.SemaineAttendue));
  }
  // The search needs the course's teacher but must give the caller's current teacher back.
  EXPECT_EQ(TableProfesseur().NumeroCourant(), q);
  uint32_t trouve = 0;
  int32_t semaine = 0;
  // A first pass over two weeks counts each course once, in the first week only.
  EXPECT_EQ(DonnerDateOccurrenceCours(Semaines({3, 4}), lundi, true, true, 1, -1, trouve, semaine),
            DateDe(MARDI + 2, 3));
  EXPECT_EQ(trouve, mardi);
  // A place limit in the first week: from Tuesday on.
  EXPECT_EQ(DonnerDateOccurrenceCours(Semaines({3}), lundi, true, true, 0, MARDI, trouve, semaine),
            DateDe(MARDI + 2, 3));
  // The search starts in the first week of the domain: before Tuesday of week 5 comes the Monday
  // course of that week.
  EXPECT_EQ(DonnerDateCoursPrecedent(Semaines({5, 6}), mardi, trouve, false, semaine), DateDe(LUNDI + 2, 5));
  EXPECT_EQ(semaine, 5);
  // A cancelled occurrence is still one, unless a substitute course of the teacher overlaps it.
  ASSERT_TRUE(CreerAnnulationCours(seul, 0, Semaines({6})));
  EXPECT_EQ(DonnerDateCoursSuivant(Semaines({3}), seul, trouve, false), DateDe(LUNDI + 4, 6));
  EXPECT_EQ(trouve, seul);
  // The same place and week as the cancelled occurrence, with the same teacher. The substitute now
  // stands for it, and as no later week holds the course the search finds nothing.
  Enseigne(NouveauCours(b, 0, LUNDI + 4, 1, Semaines({6}), GC_Remplacement), p);
  EXPECT_EQ(DonnerDateCoursSuivant(Semaines({3}), seul, trouve, false), 0);
  EXPECT_EQ(trouve, 0u);
  // A course nobody teaches has no occurrence.
  const uint32_t personne = NouveauCours(a, 0, MARDI + 8, 1, Semaines({3, 4}), GC_Normal, m);
  EXPECT_EQ(DonnerDateCoursSuivant(Semaines({3}), personne, trouve, false), 0);
}

TEST_F(CoursSemaines, ATeachersOccurrencesBetweenPlaces) {
  const uint32_t p = Creer("P"), m = Matiere("M");
  const uint32_t a = Classe("6A");
  const uint32_t lundi = Enseigne(NouveauCours(a, 0, LUNDI + 2, 1, Semaines({3, 4}), GC_Normal, m), p);
  const uint32_t mardi = Enseigne(NouveauCours(a, 0, MARDI + 2, 1, Semaines({3, 4}), GC_Normal, m), p);
  Enseigne(NouveauCours(a, 0, MERCREDI + 12, 1, Semaines({3, 4}), GC_Normal, m), p);  // an afternoon not worked
  NouveauCours(a, 0, MARDI + 6, 1, Semaines({3, 4}), GC_Normal, m);                   // not the teacher's
  ASSERT_TRUE(LireArticleXi(TableProfesseur().Xi(), p));
  // From Monday slot 5 of week 3 to Monday slot 5 of week 4: Monday's course only in week 4.
  const int32_t debut = DonnerPlaceAnnuelle(LUNDI + 5, 3), fin = DonnerPlaceAnnuelle(LUNDI + 5, 4);
  std::vector<std::pair<uint32_t, int32_t>> vus;
  // With true as its last argument the walk hands each step the week of the occurrence; with
  // false, as in the second call, the week is 0. The step's true answer does not end this walk:
  // both courses are seen, and the answer comes back as the result.
  const bool dernier = ParcourirOccurrencesCoursProfesseur(
      m, [&](int32_t semaine) { return vus.emplace_back(TableCours().NumeroCourant(), semaine), true; }, debut, fin,
      true);
  EXPECT_TRUE(dernier);
  EXPECT_EQ(vus, (std::vector<std::pair<uint32_t, int32_t>>{{lundi, 4}, {mardi, 3}}));
  vus.clear();
  ParcourirOccurrencesCoursProfesseur(
      m, [&](int32_t semaine) { return vus.emplace_back(TableCours().NumeroCourant(), semaine), false; }, debut, fin,
      false);
  EXPECT_EQ(vus, (std::vector<std::pair<uint32_t, int32_t>>{{lundi, 0}, {mardi, 0}}));
  // Between places in descending order, stopping at the first true.
  std::vector<uint32_t> ordre;
  // Here a true answer does end the walk, so the single entry also shows which course comes first
  // in descending order.
  EXPECT_TRUE(ParcourirCoursProfesseurEntrePlaces(
      m, [&] { return ordre.push_back(TableCours().NumeroCourant()), true; }, debut, fin, 11));
  EXPECT_EQ(ordre, std::vector<uint32_t>{mardi});
  // The relation's walk of the teacher's courses sees the same occurrences.
  ordre.clear();
  ParcourirCoursDuProfesseurSansSemaine([&] { return ordre.push_back(TableCours().NumeroCourant()), false; }, debut,
                                        fin, false);
  EXPECT_EQ(ordre, (std::vector<uint32_t>{lundi, mardi}));
}

TEST_F(CoursSemaines, TheTeachersCourseAtAPlace) {
  const uint32_t p = Creer("P"), q = Creer("Q"), a = Classe("6A");
  // Lasts two places, slots 2 and 3, so both must find it and slots 1 and 4 must not.
  const uint32_t cours = Enseigne(NouveauCours(a, 0, MARDI + 2, 2, Semaines({3, 4, 5})), p);
  Enseigne(NouveauCours(Classe("6B"), 0, MARDI + 4, 1, Semaines({3})), q);
  ASSERT_TRUE(CreerAnnulationCours(cours, 0, Semaines({4, 5})));
  // Covers only the second place of the course, in week 5. That is enough to hide the whole course
  // that week: slot 2 then gives 0, while slot 3 gives the substitute. In week 4 nothing overlaps,
  // and the cancelled course is still answered.
  const uint32_t remplacant = Enseigne(NouveauCours(a, 0, MARDI + 3, 1, Semaines({5}), GC_Remplacement), p);
  ASSERT_TRUE(LireArticleXi(TableCours().Xi(), cours));
  EXPECT_FALSE(EstCoursAPlusieursProfesseurs());
  // The lookup has no teacher argument and searches for the current one.
  ASSERT_TRUE(LireArticleXi(TableProfesseur().Xi(), p));
  struct {
    uint32_t Place;
    int32_t Semaine;
    uint32_t Attendu;
  } const CAS[] = {
      {MARDI + 2, 3, cours}, {MARDI + 3, 3, cours}, {MARDI + 4, 3, 0},  // Q's course is not P's
      {MARDI + 1, 3, 0},     {MARDI + 2, 6, 0},                          // outside its span or its weeks
      {MARDI + 2, 4, cours},                                             // cancelled, not replaced
      {MARDI + 2, 5, 0},     {MARDI + 3, 5, remplacant},                 // replaced by P's substitute course
  };
  for (const auto& c : CAS)
    EXPECT_EQ(DonnerCoursProfesseurALaPlace(int32_t(c.Place), c.Semaine), c.Attendu) << c.Place << " " << c.Semaine;
  ASSERT_TRUE(Enseigner(cours, {q}));
  // Read again because the number of teachers is asked of the current course.
  ASSERT_TRUE(LireArticleXi(TableCours().Xi(), cours));
  EXPECT_TRUE(EstCoursAPlusieursProfesseurs());
}

TEST_F(CoursSemaines, AStudentsCourseAtAPlaceFollowsTheClassOfThatDay) {
  const uint32_t a = Classe("6A"), b = Classe("6B"), g = Groupe("G1");
  // In 6A up to the Tuesday of week 3, in 6B from the Wednesday; in G1 all along.
  const TDateTime mardi = DateDe(MARDI, 3);
  const double debutAnnee = DonnerDebutAnneeScolaireClasses(), finAnnee = DonnerFinAnneeScolaireClasses();
  const uint32_t eleve = Eleve("Martin");
  // The last day of a membership is included, so the next one starts on the following day and the
  // two do not overlap.
  ASSERT_TRUE(AffecterEleveAClasse(eleve, a, debutAnnee, mardi));
  ASSERT_TRUE(AffecterEleveAClasse(eleve, b, mardi + 1, finAnnee));
  AffecterEleveAGroupe(eleve, g, debutAnnee, finAnnee);
  ASSERT_EQ(ListerClassesDeEleve(eleve, debutAnnee, finAnnee), (std::vector<uint32_t>{a, b}));
  ASSERT_TRUE(LireArticleXi(TableEleve().Xi(), eleve));
  // The course starts at slot 2 and lasts two places. Asking for slot 3 finds it with an offset of
  // 1, the number of places since its start.
  const uint32_t deA = NouveauCours(a, 0, MARDI + 2, 2, Semaines({3}));
  const uint32_t deB = NouveauCours(b, 0, MERCREDI + 2, 1, Semaines({3}));
  NouveauCours(b, 0, MARDI + 6, 1, Semaines({3}));  // 6B's, on a day the student is not in 6B
  const uint32_t deG = NouveauCours(0, g, MERCREDI + 5, 1, Semaines({3}));
  struct {
    uint32_t Place;
    uint32_t Attendu;
    int32_t Decalage;
  } const CAS[] = {{MARDI + 3, deA, 1}, {MARDI + 6, 0, 0}, {MERCREDI + 2, deB, 0},
                   {MERCREDI + 5, deG, 0}, {MERCREDI + 6, 0, 0}};
  for (const auto& c : CAS) {
    // Starts at -1 to show that the offset is written, as 0, even when no course is found.
    int32_t decalage = -1;
    EXPECT_EQ(DonnerCoursEleveALaPlace(eleve, DonnerPlaceAnnuelle(int32_t(c.Place), 3), decalage), c.Attendu)
        << c.Place;
    EXPECT_EQ(decalage, c.Decalage) << c.Place;
    // The second form takes the place and the week apart and the current student. Both must give
    // the same course.
    EXPECT_EQ(DonnerCoursEleveCourantALaPlaceSemaine(int32_t(c.Place), 3), c.Attendu) << c.Place;
  }
  // The next course of the day.
  EXPECT_EQ(DonnerProchainCoursEleveDuJour(DonnerPlaceAnnuelle(MERCREDI, 3)), deB);
  EXPECT_EQ(DonnerProchainCoursEleveDuJour(DonnerPlaceAnnuelle(MERCREDI + 3, 3)), deG);
  EXPECT_EQ(DonnerProchainCoursEleveDuJour(DonnerPlaceAnnuelle(MERCREDI + 6, 3)), 0u);
  // Week 3 covers places 280 to 419 and its Sunday begins at 400, so 415 falls on that Sunday.
  EXPECT_EQ(DonnerProchainCoursEleveDuJour(int32_t(7 * 20 * 3 - 5)), 0u);  // a Sunday
  // Cancelled while a study period of the student's class overlaps it: the study period shows.
  ASSERT_TRUE(CreerAnnulationCours(deA, 0, Semaines({3})));
  // The study period covers only the second place of the cancelled course. Slot 2 then shows
  // nothing at all, and slot 3 shows the study period.
  const uint32_t permanence = NouveauCours(a, 0, MARDI + 3, 1, Semaines({3}), GC_Permanence);
  EXPECT_EQ(DonnerCoursEleveCourantALaPlaceSemaine(MARDI + 2, 3), 0u);
  EXPECT_EQ(DonnerCoursEleveCourantALaPlaceSemaine(MARDI + 3, 3), permanence);
}

TEST_F(CoursSemaines, TheCurrentWeekAndTheDatesOfADomain) {
  // A clock that the test sets by hand. The calendar keeps a pointer to this local object, which
  // is why it is withdrawn at the end of the test.
  struct THorlogeCours : IHorlogeMurale {
    TDateTime maintenant = 0;
    TDateTime Maintenant() const override { return maintenant; }
  } horloge;
  DefinirHorlogeCalendrier(&horloge);
  const TParametresBase& b = ParametresBase();
  const TDateTime f = DebutPremiereSemaine();
  struct {
    TDateTime Maintenant;
    // Times outside the year are brought back to its ends: 30 days before the first week gives
    // week 1, and 200 days after the last day gives week 52. Day 7 * 4 + 3 = 31 falls in week 5.
    int32_t Semaine;
  } const CAS[] = {{f - 30, 1}, {f + 0.5, 1}, {f + 7 * 4 + 3, 5}, {b.FinAnneeScolaire + 200, 52}};
  horloge.maintenant = f + 7 * 20;  // week 21: a week none of the cases has
  RecalculerDomaineSemaineCourante(0);
  std::vector<std::pair<TDateTime, TDateTime>> periodes;
  CrochetsSemaineCouranteCours().ModeAffichage.Installer("essai", [] { return uint8_t(2); });
  CrochetsSemaineCouranteCours().DefinirDatesPeriodeCourante.Installer(
      "essai", [&](TDateTime debut, TDateTime fin) { periodes.emplace_back(debut, fin); });
  for (const auto& c : CAS) {
    horloge.maintenant = c.Maintenant;
    // The week is computed from the clock at each call, so it is right even before the stored
    // domain is recalculated.
    EXPECT_EQ(DonnerDomaineSemaineCourante(), Semaines({c.Semaine})) << c.Maintenant - f;
    RecalculerDomaineSemaineCourante(0);
    EXPECT_EQ(DonnerSemaineCouranteCours().Domaine, Semaines({c.Semaine}));
  }
  // Weeks 1, 5 and 52: each change handed over once, week 1 from the year's first day.
  ASSERT_EQ(periodes.size(), 3u);
  // The first week can begin before the school year does, so the period starts at the later of the
  // two dates. The last one ends at the earlier of the week's end and the year's end.
  EXPECT_EQ(periodes[0], std::make_pair(std::max(f, std::floor(b.DebutAnneeScolaire)), f + 6));
  EXPECT_EQ(periodes[1], std::make_pair(f + 28, f + 34));
  EXPECT_EQ(periodes[2].second, std::min(f + 7 * 52 - 1, std::floor(b.FinAnneeScolaire)));
  TDateTime debut = 0, fin = 0;
  // An empty domain stands for the whole school year. Weeks 3 and 4 run from day 14 after the
  // start of the first week to day 4 * 7 - 1 = 27.
  DonnerDatesDuDomaine(-1, {}, debut, fin);
  EXPECT_EQ(debut, std::floor(b.DebutAnneeScolaire));
  EXPECT_EQ(fin, std::floor(b.FinAnneeScolaire));
  DonnerDatesDuDomaine(-1, Semaines({3, 4}), debut, fin);
  EXPECT_EQ(debut, f + 14);
  EXPECT_EQ(fin, f + 27);
  // The installed step writes to a local list, so the hooks are cleared before that list goes.
  CrochetsSemaineCouranteCours() = {};
  DefinirHorlogeCalendrier(nullptr);
}

// ---------------------------------------------------------------- timetable maintenance

TEST_F(CoursSemaines, ACalendarCutRemovesTheWeeksPastItsPlace) {
  const uint32_t a = Classe("6A");
  const TypeDomaineHebdomadaire semaines = Semaines({10, 11, 12, 13, 14});
  const uint32_t matin = NouveauCours(a, 0, MARDI + 2, 2, semaines);   // over before the cut: keeps week 12
  const uint32_t soir = NouveauCours(a, 0, MARDI + 12, 2, semaines);   // after it
  const uint32_t avant = NouveauCours(a, 0, LUNDI + 2, 1, Semaines({10, 11}));
  ASSERT_TRUE(CreerAnnulationCours(soir, 0, Semaines({11, 13})));
  std::vector<std::pair<int32_t, TypeDomaineHebdomadaire>> etiquettes;
  // Records what the labels' hook is told: the cut as a place of the year, and the weeks to
  // remove.
  CrochetsCours().RetirerSemainesEtiquettes.Enregistrer(
      "essai", [&](int32_t limite, const TypeDomaineHebdomadaire& d) { etiquettes.emplace_back(limite, d); });
  // Cut on the Tuesday of week 12 at slot 6: weeks 12 to 14 go.
  const int32_t limite = DonnerPlaceAnnuelle(MARDI + 6, 12);
  const TDateTime coupure = DonnerDateHeureDePlace(limite, false);
  // Checks that the date leads back to the same place. If it did not, the morning and evening
  // courses could end up on the same side of the cut.
  ASSERT_EQ(DonnerPlaceDeDateHeure(coupure), limite);
  RetirerSemainesDesCours(Semaines({12, 13, 14}), coupure);
  // The course takes slots 2 and 3, which are over before the cut at slot 6, so it keeps week 12
  // and loses 13 and 14. The evening course of the same day loses week 12 as well.
  EXPECT_EQ(LireCours(matin).Domaine, Semaines({10, 11, 12}));
  EXPECT_EQ(LireCours(soir).Domaine, Semaines({10, 11}));
  EXPECT_EQ(LireCours(avant).Domaine, Semaines({10, 11}));
  ASSERT_TRUE(RechercherAnnulationCoursDeCoursEtCause(soir, 0));
  // The cancellation follows its course: of weeks 11 and 13, the second is cut away.
  EXPECT_EQ(AnnulationCoursCourante().Domaine, Semaines({11}));
  ASSERT_EQ(etiquettes.size(), 1u);
  EXPECT_EQ(etiquettes[0].first, limite);
  EXPECT_EQ(etiquettes[0].second, Semaines({12, 13, 14}));
}

TEST_F(CoursSemaines, ATimetableUpdateTakesBackCallsAndContentsOnlyWhenItReplacesTheWholeYear) {
  struct {
    // Tout is the expected outcome: the whole year is replaced only when the first flag is set and
    // the second is not.
    bool Remplacer, Partielle, Tout;
  } const CAS[] = {{true, false, true}, {true, true, false}, {false, false, false}};
  const TGrilleHoraire grille = ParametresBase().GrilleHoraire;
  const uint32_t absent = Creer("ABSENT");
  for (const auto& c : CAS) {
    TArticleAbsenceProfesseur absence{};
    absence.Debut = 40;
    absence.Fin = 45;
    absence.Professeur = absent;
    // Made again for each case, since the full replacement removes every absence and the other
    // cases must show that theirs stays.
    ASSERT_TRUE(CreerAbsenceProfesseur(absence));
    const uint32_t a = Classe(c.Partielle ? "P" : c.Remplacer ? "R" : "N");
    const uint32_t normal = NouveauCours(a, 0, MARDI + 2, 2, Semaines({5, 6, 7}));
    const uint32_t seul = NouveauCours(a, 0, LUNDI + 2, 2, Semaines({5}));
    const uint32_t s1 = NouveauCours(a, 0, MARDI + 2, 2, Semaines({6}), GC_Remplacement);
    const uint32_t s2 = NouveauCours(a, 0, MARDI + 2, 1, Semaines({7}), GC_Permanence);
    // The normal course and its two substitutes each have one call week, 5, 6 and 7. When the
    // substitutes go, the normal course must end up with all three.
    ASSERT_TRUE(TableCours().SurReference(normal, [] { return ModifierDomaineAppelCours(Semaines({5})); }));
    ASSERT_TRUE(TableCours().SurReference(s1, [] { return ModifierDomaineAppelCours(Semaines({6})); }));
    ASSERT_TRUE(TableCours().SurReference(s2, [] { return ModifierDomaineAppelCours(Semaines({7})); }));
    ASSERT_TRUE(CreerRelationCoursSubstitut(normal, s1, Semaines({6})));
    ASSERT_TRUE(CreerRelationCoursSubstitut(normal, s2, Semaines({7})));
    std::vector<std::pair<uint32_t, uint32_t>> rendus;
    // The step writes to a list that lives for one case only, so it is withdrawn before the case
    // ends.
    CrochetsCours().RendreContenus.Installer("essai", [&](uint32_t de, uint32_t vers) { rendus.emplace_back(de, vers); });
    AppliquerMiseAJourEmploiDuTemps(c.Remplacer, c.Partielle, {}, grille, 0);
    EXPECT_EQ(LireCours(normal).DomaineAppel, c.Tout ? Semaines({5, 6, 7}) : Semaines({5}));
    EXPECT_TRUE(LireCours(seul).DomaineAppel.EstVide());
    using TRendus = std::vector<std::pair<uint32_t, uint32_t>>;
    const TRendus attendus = c.Tout ? TRendus{{s1, normal}, {s2, normal}} : TRendus{};
    EXPECT_EQ(rendus, attendus);
    EXPECT_EQ(ExisteCours(s1), !c.Tout);
    EXPECT_EQ(ExisteCours(s2), !c.Tout);
    EXPECT_EQ(DonnerNombreAbsencesProfesseur(), c.Tout ? 0u : 1u);
    CrochetsCours().RendreContenus.Retirer("essai");
    // The courses and absences left are deleted, because the next case counts the absences and
    // starts from a timetable of its own.
    ParcourirCours(SupprimerCours);
    SupprimerToutesAbsencesProfesseur();
  }
  // A grid with another place length rescales the courses, without deleting any.
  const uint32_t cours = NouveauCours(Classe("6A"), 0, 3, 4);
  TGrilleHoraire ancienne = grille;
  // The old places were twice as long, so each becomes two: place 3 goes to 6 and a duration of 4
  // to 8, still within a day of 20.
  ancienne.PasHoraire = grille.PasHoraire * 2;
  AppliquerMiseAJourEmploiDuTemps(false, false, {}, ancienne, 0);
  EXPECT_EQ(LireCours(cours).Place, 6u);
  EXPECT_EQ(LireCours(cours).Duree, 8u);
}

TEST_F(CoursSemaines, ContentsAreListedAndCoursesWithoutWeekDeleted) {
  const uint32_t a = Classe("6A");
  const uint32_t plein = NouveauCours(a, 0, 1, 1, Semaines({3}));
  const uint32_t vide = NouveauCours(a, 0, 2, 1, {});
  const uint32_t utilise = NouveauCours(a, 0, 3, 1, {});
  CrochetsCours().ListerContenus.Installer(
      "essai", [](uint32_t cours, const TypeDomaineHebdomadaire& d, bool tous, std::vector<uint32_t>& liste) {
        // Packs the course and what was asked for into one number: the first week of the domain,
        // or 99 when all contents were asked for. A course with week 3 gives its number times 100
        // plus 3, and the courses without weeks end in 99.
        liste.push_back(cours * 100 + (tous ? 99 : uint32_t(TMethodesDomaine::DonnerPremiereSemaine(d))));
      });
  CrochetsCours().EstUtilise.Installer("essai", [utilise](uint32_t c) { return c == utilise; });
  // The 7 is missing from the expected list, which shows that the call empties the list it is
  // given before filling it.
  std::vector<uint32_t> liste{7};
  ListerContenusEtSupprimerCoursVides(liste);
  EXPECT_EQ(liste, (std::vector<uint32_t>{plein * 100 + 3, vide * 100 + 99, utilise * 100 + 99}));
  EXPECT_TRUE(ExisteCours(plein));
  EXPECT_FALSE(ExisteCours(vide));
  // It has no week either, but it is used, and that keeps it from being deleted.
  EXPECT_TRUE(ExisteCours(utilise));
  // Half-days: the courses overlapping one, and whether one of them has contents.
  CrochetsCours().AContenu.Installer("essai", [plein](uint32_t c, const TypeDomaineHebdomadaire&) { return c == plein; });
  bool avecCours = false;
  EXPECT_TRUE(ExisteCoursAvecContenuDemiJournee(0, 0, avecCours));
  EXPECT_TRUE(avecCours);
  // A course without contents in the Tuesday morning separates the two answers: the result is
  // false while avecCours is true.
  NouveauCours(a, 0, MARDI + 1, 1);
  EXPECT_FALSE(ExisteCoursAvecContenuDemiJournee(1, 0, avecCours));
  EXPECT_TRUE(avecCours);
  EXPECT_FALSE(ExisteCoursAvecContenuDemiJournee(1, 1, avecCours));
  // For a half-day without courses the flag is written as false; it does not keep the value of the
  // call before.
  EXPECT_FALSE(avecCours);
  // The walk step that lists courses.
  std::vector<uint32_t> cours;
  ParcourirCoursClasse(a, [&] { return AjouterCoursDansListe(cours); });
  // Two courses are left from the start of the test, and the Tuesday one was added since.
  EXPECT_EQ(cours.size(), 3u);
}

TEST_F(CoursSemaines, AMergedCourseGivesItsCallWeeksToTheCourseAlikeInEverything) {
  const uint32_t m = Matiere("M"), a = Classe("6A"), g = Groupe("G1");
  const uint32_t deClasse = NouveauCours(a, 0, 4, 2, Semaines({3, 4, 5}), GC_Normal, m);
  // Equal to the class's course in everything but its owner, so the test can tell whether the
  // merge goes by class or by group.
  const uint32_t deGroupe = NouveauCours(0, g, 4, 2, Semaines({3, 4, 5}), GC_Normal, m);
  ASSERT_TRUE(TableCours().SurReference(deClasse, [] { return ModifierDomaineAppelCours(Semaines({3})); }));
  TTranslateurCle translateur;
  // The numbers 70, 71 and 72 are the keys of the course to merge; the translator leads from them
  // to the records of this base. Each key is known under its own kind only.
  translateur.AjouterTraduction(".MAT", 70, m);
  translateur.AjouterTraduction(".CLA", 71, a);
  translateur.AjouterTraduction(".GRO", 72, g);
  TArticleCours autre{};
  autre.Matiere = 70;
  autre.Place = 4;
  autre.Duree = 2;
  autre.Domaine = Semaines({3, 4, 5});
  // The calls are added to those the course has: week 3 together with weeks 3, 4 and 53 gives 3, 4
  // and 53.
  autre.DomaineAppel = Semaines({3, 4, 53});
  struct {
    uint32_t Matiere, Classe, Groupe, Duree;
    uint32_t Cours;
    TypeDomaineHebdomadaire Appel;
  } const CAS[] = {
      {71, 71, 0, 2, deClasse, Semaines({3})},       // no translation of the subject: nothing
      {70, 71, 0, 3, deClasse, Semaines({3})},       // another duration: nothing
      {70, 71, 0, 2, deClasse, Semaines({3, 4, 53})},
      {70, 0, 72, 2, deGroupe, Semaines({3, 4, 53})},  // through the group
  };
  for (const auto& c : CAS) {
    TArticleCours x = autre;
    x.Matiere = c.Matiere;
    x.Classe = c.Classe;
    x.Groupe = c.Groupe;
    x.Duree = c.Duree;
    FusionnerCours(x, translateur);
    EXPECT_EQ(LireCours(c.Cours).DomaineAppel, c.Appel) << c.Matiere << " " << c.Duree;
  }
  // Another domain: nothing.
  TArticleCours x = autre;
  x.Classe = 71;
  x.Domaine = Semaines({3, 4});
  // Week 5 is not yet among the course's calls, so it would show up if the merge went ahead
  // despite the different domain.
  x.DomaineAppel = Semaines({5});
  FusionnerCours(x, translateur);
  EXPECT_EQ(LireCours(deClasse).DomaineAppel, Semaines({3, 4, 53}));
}

}  // namespace
}  // namespace korvale
