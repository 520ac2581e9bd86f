/*
 * Checks infirmary visits from creation to deletion: texts, time rules, links to courses and the
 * timetable grid, verification, saving, older files and the network order. Many functions act on
 * the current visit, so the tests make a record current before calling them, while the variants
 * ending in DeReference take a record number. The first fixture works directly on a base whose
 * students all belong to class 6A; the second sends the creation order over a connection. Times
 * are fractions of a day added to a midnight, and courses are placed in week 3 so that they meet
 * the visits.
 */
#include "domain/schoollife/KorPassageInfirmerie.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "domain/orders/OrdresKor_PassageInfirmerie.h"
#include "domain/reference/KorLibellesHeures.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPlacesGrille.h"
#include "domain/reference/KorTexteLong.h"
#include "domain/schoollife/KorActeMedical.h"
#include "domain/schoollife/KorSymptomeMedical.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorEleveCreation.h"
#include "foundation/values/Octets.h"
#include "netbase/NetFichier.h"
#include "netbase/files/MonoFichier.h"
#include "network/orders/VclClientRadirir.h"
#include "tests/domain/reference/AppartenancesDeTest.h"
#include "tests/domain/structure/CoursDeTest.h"
#include "tests/domain/structure/DomaineServiDeTest.h"
#include "users/Codage.h"

namespace korvale {
namespace {

// A TDateTime counts in days, so an hour is 1/24: 10 * HEURE + 5 * MINUTE added to a midnight
// gives 10:05.
constexpr double HEURE = 1.0 / 24, MINUTE = HEURE / 60;
// Weekly places of the test base: 20 a day; Tuesday's start at 20.
constexpr int32_t MARDI = 20;

// Visits of students of class 6A (every student of the base), over the courses' set-up.
class PassagesInfirmerie : public essai::CoursDeTest {
 protected:
  // Adds to the course fixture's tables those that a visit relies on: students, and long texts for
  // its comment. The test's class memberships are started last.
  void InitialiserTables() override {
    CoursDeTest::InitialiserTables();
    InitialiserCodage();
    InitialiserEleve();
    InitialiserTexteLong();
    InitialiserPassageInfirmerie();
    essai::AppartenancesDeTest::Demarrer();
  }
  void SetUp() override {
    // The parent's set-up comes first because class 6A is created in the base it prepares.
    CoursDeTest::SetUp();
    classe_ = Classe("6A");
  }
  // Gives 0 on success or when no result was left, so a test that expects another value proves
  // both the refusal and its cause. The result is taken by reference on purpose: callers write
  // Code(Operation(..., &r), r), and a copy might be made before the operation fills r.
  static uint32_t Code(bool ok, const IPtr<IResultatParCode>& r) {
    return ok || !r ? 0 : dynamic_cast<TResultatParCode*>(r.get())->DonnerCodeSecondaire();
  }
  // The messages of a result and of its sub-results, depth first.
  static std::string Messages(IResultat* r) {
    std::string texte = r->DonnerMessage() + "\n";
    if (auto* t = dynamic_cast<TResultat*>(r))
      for (int32_t i = 0; i < t->NombreSousResultats(); ++i) texte += Messages(t->SousResultat(i).get());
    return texte;
  }
  // A student of class 6A.
  uint32_t Eleve(const std::string& nom) {
    TArticleEleve a;
    InitialiserArticleEleve(a);
    a.Nom.Ecrire(nom);
    a.Prenom.Ecrire("Paul");
    if (!TableEleve().Creer(OctetsArticle(a))) return 0;
    // Read while the new student is still current; this record number is what the membership and
    // the visits take.
    const uint32_t eleve = TableEleve().NumeroCourant();
    EXPECT_TRUE(essai::AppartenancesDeTest::Inscrire(eleve, classe_));
    return eleve;
  }
  // A visit of `eleve` from `depart` (to `retour` when not 0); its record number, current.
  static uint32_t Passage(uint32_t eleve, TDateTime depart, TDateTime retour = 0) {
    // Gives 0 if either step is refused. When it is the return that fails, the visit has already
    // been created and is not removed here.
    if (!CreerPassageInfirmerie(eleve, depart)) return 0;
    const uint32_t n = TablePassageInfirmerie().NumeroCourant();
    if (retour != 0 && !ModifierHeureRetourPassageInfirmerie(retour)) return 0;
    return n;
  }
  static TArticlePassageInfirmerie Lire(uint32_t passage) {
    return CopieArticle<TArticlePassageInfirmerie>(TablePassageInfirmerie(), passage);
  }
  // Makes a visit current, as needed before any function that takes no record number.
  static bool Courant(uint32_t passage) { return LireArticleXi(TablePassageInfirmerie().Xi(), passage); }
  // A place of week 3 of the school year, from its weekly place.
  static int32_t Place(int32_t hebdomadaire) { return DonnerPlaceAnnuelle(hebdomadaire, 3); }
  uint32_t CoursDe6A(int32_t place, uint32_t duree) {
    TArticleCours a{};
    a.Classe = classe_;
    a.Place = uint32_t(place);
    a.Duree = duree;
    // Week 3 is also the week that Place uses; a course in another week would not meet the visits
    // of these tests.
    a.Domaine.Ajouter(3);
    return CreerCours(a) ? TableCours().NumeroCourant() : 0;
  }
  // A day of week 3 at midnight.
  static TDateTime Jour() { return std::floor(DonnerDateDePlace(Place(MARDI))); }

  uint32_t classe_ = 0;

 private:
  essai::AppartenancesDeTest appartenances_;
};

TEST_F(PassagesInfirmerie, TextsOfAVisit) {
  const uint32_t eleve = Eleve("Martin");
  const TDateTime jour = Jour();
  struct {
    double Depart, Retour;
    const char* Duree;
  } const CAS[] = {{10 * HEURE + 5 * MINUTE, 11 * HEURE + 20 * MINUTE, "1h15"}, {14 * HEURE, 0, "?"}};
  for (const auto& c : CAS) {
    ASSERT_NE(Passage(eleve, jour + c.Depart, c.Retour == 0 ? 0 : jour + c.Retour), 0u);
    EXPECT_EQ(DonnerTexteDureePassageInfirmerie(), c.Duree);
  }
  const TDateDecodee d = DecoderDate(jour);
  const std::string jourMois = (d.Jour < 10 ? "0" : "") + std::to_string(d.Jour) + "/" + (d.Mois < 10 ? "0" : "") +
                               std::to_string(d.Mois);
  // The loop leaves the 14:00 visit current. Without a return, the text gives a single time
  // instead of a span.
  EXPECT_EQ(DonnerTexteDatePassageInfirmerie(), "Le " + jourMois + " \xE0 14h00");
  uint32_t premier = 0;  // the first, by departure
  // Returning true stops the walk at the first visit, which is the 10:05 one because the walk goes
  // by departure.
  ASSERT_TRUE(ParcourirPassagesInfirmerieDeEleve(eleve, [&] { return premier = TablePassageInfirmerie().NumeroCourant(), true; }));
  ASSERT_TRUE(Courant(premier));
  EXPECT_EQ(DonnerTexteDatePassageInfirmerie(), "Le " + jourMois + " de 10h05 \xE0 11h20");
  // The literal is split after \xE9 because the b that follows is a hexadecimal digit and would be
  // read as part of the escape. Other accented texts here are split for the same reason.
  EXPECT_EQ(DecrirePassageInfirmerie(PassageInfirmerieCourant()),
            "Ident = 1;El\xE8ve = Martin Paul;Heure d\xE9" "but = " + jourMois + " 10:05;");
  // The value 0 and those past the last label give an empty text.
  for (uint8_t v : {0, 4, 255}) {
    EXPECT_EQ(DonnerLibelleTypeIntervention(v), "") << int(v);
    EXPECT_EQ(DonnerLibelleIssueIntervention(v), "") << int(v);
  }
  EXPECT_EQ(DonnerLibelleTypeIntervention(1), "Br\xE8ve");
  EXPECT_EQ(DonnerLibelleIssueIntervention(3), "Retour au domicile");
  // The comment is stored with its line break; when read with true, the CR LF pair becomes a
  // single space.
  ASSERT_TRUE(ModifierCommentairePassageInfirmerie(0, "chute\r\nen sport"));
  EXPECT_EQ(DonnerCommentairePassageInfirmerie(true), "chute en sport");
}

TEST_F(PassagesInfirmerie, BoundsCountsAndTheFieldsOrdersRefuse) {
  // Both start at 1, a value that neither bound may keep, to show that the call writes them even
  // without visits.
  TDateTime premier = 1, dernier = 1;
  DonnerBornesPassagesInfirmerie(premier, dernier);
  // With no visit the range is inverted, from 2^63 down to 0, so taking a minimum and a maximum
  // with other data leaves that data's bounds unchanged.
  EXPECT_EQ(premier, 9223372036854775808.0);
  EXPECT_EQ(dernier, 0);
  const uint32_t eleve = Eleve("Martin");
  const TDateTime jour = Jour();
  Passage(eleve, jour + 10 * HEURE, jour + 11 * HEURE);
  Passage(eleve, jour + 9 * HEURE);  // no return
  Passage(eleve, jour + 1 + 8 * HEURE, jour + 1 + 12 * HEURE);
  DonnerBornesPassagesInfirmerie(premier, dernier);
  EXPECT_EQ(premier, jour + 9 * HEURE);
  // The upper bound takes returns into account: 12:00 on the second day, not the departure at
  // 08:00.
  EXPECT_EQ(dernier, jour + 1 + 12 * HEURE);
  // The base's dated data cover them.
  TDateTime debut = 0, fin = 0;
  DonnerPlageDatesDonnees(debut, fin);
  EXPECT_LE(debut, premier);
  EXPECT_GE(fin, dernier);
  // The count below is made for the current student, so he has to be made current first.
  ASSERT_TRUE(LireArticleXi(TableEleve().Xi(), eleve));
  // The bounds are inclusive: the departures at 9:00 and 10:00 count. Starting one minute later
  // drops the first, and the longer period brings in the next day's 8:00.
  EXPECT_EQ(CompterPassagesInfirmerieEleveEntreDates(jour + 9 * HEURE, jour + 11 * HEURE), 2u);
  EXPECT_EQ(CompterPassagesInfirmerieEleveEntreDates(jour + 9 * HEURE + MINUTE, jour + 2), 2u);
  // One departure per student; a type outside 0..3 is refused; an unknown student is code 44.
  IPtr<IResultatParCode> r;
  EXPECT_EQ(Code(CreerPassageInfirmerie(eleve, jour + 9 * HEURE, 0, &r), r), 5u);
  // A failure joins the result the caller already holds.
  EXPECT_FALSE(ModifierTypeInterventionPassageInfirmerie(4, 0, &r));
  ASSERT_EQ(r->DonnerObjet()->NombreSousResultats(), 1);
  // Cleared so that the next failure brings its own code; otherwise it would again be placed under
  // the first result, whose code is 5.
  r = nullptr;
  EXPECT_EQ(Code(ModifierTypeInterventionPassageInfirmerie(4, 0, &r), r), 4u);
  EXPECT_TRUE(ModifierTypeInterventionPassageInfirmerie(2));
  TArticlePassageInfirmerie modele{};
  modele.NumeroEleve = eleve + 50;
  modele.HeureDepart = jour;
  auto* ordre = korvale::Creer<TOrdreCreerPassageInfirmerieSurModele>(OctetsArticle(modele), uint8_t{0});
  // r still holds the earlier failure, but this path replaces it instead of joining it, so the
  // code read is 44.
  EXPECT_EQ(Code(ExecuterCreationEntite(ordre, &r), r), 44u);
  modele.NumeroEleve = eleve;
  modele.NumeroSymptomeMedical = 999;
  EXPECT_EQ(Code(ExecuterCreationEntite(korvale::Creer<TOrdreCreerPassageInfirmerieSurModele>(OctetsArticle(modele), uint8_t{0}), &r), r),
            129u);
  // None of the refused creations left a record behind.
  EXPECT_EQ(TablePassageInfirmerie().Nombre(), 3u);
  // Idents come from the base's counter word 149.
  EXPECT_EQ(TablePassageInfirmerie().Compteur(), 3);
}

TEST_F(PassagesInfirmerie, TimeChecksKeepAStudentsVisitsApart) {
  const uint32_t eleve = Eleve("Martin"), autre = Eleve("Petit");
  const TDateTime jour = Jour();
  // The 10:00 visit has no return; the student's other visit runs from 14:00 to 15:00, and the
  // 12:00 one belongs to someone else.
  const uint32_t dix = Passage(eleve, jour + 10 * HEURE);
  const uint32_t avecRetour = Passage(eleve, jour + 14 * HEURE, jour + 15 * HEURE);
  const uint32_t autreEleve = Passage(autre, jour + 12 * HEURE);
  ASSERT_NE(autreEleve, 0u);
  // A departure moved past the return is refused; later but not past it, it is accepted.
  ASSERT_TRUE(Courant(avecRetour));
  EXPECT_FALSE(ModifierHeureDepartPassageInfirmerie(false, jour + 15 * HEURE + MINUTE));
  EXPECT_TRUE(ModifierHeureDepartPassageInfirmerie(false, jour + 14 * HEURE + 30 * MINUTE));
  // 10:00 to 11:00 without return: refused beside the student's 10:30 visit, accepted beside another's.
  const uint32_t dixTrente = Passage(eleve, jour + 10 * HEURE + 30 * MINUTE);
  // Moving from 10:00 to 11:00 would pass over the same student's 10:30 visit and change the order
  // of his visits.
  EXPECT_FALSE(ModifierHeureDepartPassageInfirmerieDeReference(dix, jour + 11 * HEURE));
  ASSERT_TRUE(Courant(dixTrente));
  ASSERT_TRUE(SupprimerPassageInfirmerie());
  // The other student's visit is put at the very same 10:30, so the second attempt differs from
  // the first only in whose visit lies in between.
  ASSERT_TRUE(ModifierHeureDepartPassageInfirmerieDeReference(autreEleve, jour + 10 * HEURE + 30 * MINUTE));
  EXPECT_TRUE(ModifierHeureDepartPassageInfirmerieDeReference(dix, jour + 11 * HEURE));
  EXPECT_EQ(Lire(dix).HeureDepart, jour + 11 * HEURE);
  // Returns: cleared always passes; not before the departure; not over another visit.
  ASSERT_TRUE(Courant(dix));
  // The visit now leaves at 11:00, so a return at 14:45 would cover the one that was moved to
  // 14:30.
  EXPECT_FALSE(ModifierHeureRetourPassageInfirmerie(jour + 14 * HEURE + 45 * MINUTE));
  EXPECT_FALSE(ModifierHeureRetourPassageInfirmerie(jour + 10 * HEURE));
  EXPECT_TRUE(ModifierHeureRetourPassageInfirmerie(jour + 12 * HEURE));
  ASSERT_TRUE(Courant(dix));
  // One minute before the departure is enough to be refused; the 0 that follows is no time but the
  // absence of a return, and is accepted.
  EXPECT_FALSE(ModifierHeureRetourPassageInfirmerie(jour + 10 * HEURE + 59 * MINUTE));
  EXPECT_TRUE(ModifierHeureRetourPassageInfirmerie(0));
  EXPECT_EQ(Lire(dix).HeureRetour, 0);
  IPtr<IResultatParCode> r;
  // An unknown visit gives code 3, distinct from the 44 of an unknown student.
  EXPECT_EQ(Code(ModifierHeureRetourPassageInfirmerieDeReference(999, jour, 0, &r), r), 3u);
}

TEST_F(PassagesInfirmerie, ComparisonWithAnotherBase) {
  const uint32_t eleve = Eleve("Martin");
  const uint32_t passage = Passage(eleve, Jour() + 10 * HEURE);
  TArticlePassageInfirmerie a = Lire(passage);
  // Equal records give no result at all, so null means that there is no difference.
  EXPECT_EQ(ComparerPassagesInfirmerie(OctetsArticle(a), 0, OctetsArticle(a), 0), nullptr);
  TArticlePassageInfirmerie b = a;
  b.TypeIntervention = 2;
  TResultat* difference = ComparerPassagesInfirmerie(OctetsArticle(a), 0, OctetsArticle(b), 0);
  ASSERT_NE(difference, nullptr);
  // The top message names the record by its ident; each differing field then adds one sub-result.
  EXPECT_EQ(difference->DonnerMessage(), "Diff\xE9rence rep\xE9r\xE9" "e sur l'article d'Ident = 1");
  ASSERT_EQ(difference->NombreSousResultats(), 1);
  EXPECT_EQ(difference->SousResultat(0)->DonnerMessage(), "Article1.TypeIntervention <> Article2.TypeIntervention");
  ASSERT_EQ(a.HorsCours, 1);  // made where the student has no course
  b = a;
  b.HorsCours = 0;
  // The student is reported by ident, not by the record number that the field holds, since record
  // numbers are particular to one base.
  b.NumeroEleve = 0;
  difference = ComparerPassagesInfirmerie(OctetsArticle(a), 0, OctetsArticle(b), 0);
  ASSERT_EQ(difference->NombreSousResultats(), 2) << Messages(difference);
  EXPECT_EQ(difference->SousResultat(0)->DonnerMessage(),
            "Article1.NumeroEleve(Ident) = 1 et Article2.NumeroEleve(Ident) = 0");
  // The flag is stored as 1 but written as -1 in the message.
  EXPECT_EQ(difference->SousResultat(1)->DonnerMessage(), "Article1.HorsCours = -1 et Article2.HorsCours = 0");
}

TEST_F(PassagesInfirmerie, DeletionTakesTheCommentAndAStudentsDeletionItsVisits) {
  const uint32_t eleve = Eleve("Martin"), ami = Eleve("Petit");
  const TDateTime jour = Jour();
  const uint32_t passage = Passage(eleve, jour + 10 * HEURE);
  ASSERT_TRUE(ModifierCommentairePassageInfirmerie(0, "maux de t\xEAte"));
  // Kept before the deletion, after which the visit can no longer tell which text was its own.
  const uint32_t commentaire = Lire(passage).NumeroCommentaire;
  ASSERT_TRUE(ExisteTexteLong(commentaire));
  ASSERT_TRUE(SupprimerPassageInfirmerieDeReference(passage, false, 1));  // genre 1: nothing goes
  EXPECT_TRUE(ExisteTexteLong(commentaire));
  ASSERT_TRUE(SupprimerPassageInfirmerieDeReference(passage));
  EXPECT_FALSE(ExistePassageInfirmerie(passage));
  EXPECT_FALSE(ExisteTexteLong(commentaire));
  // The student's visits go with him; those he accompanied lose him.
  Passage(eleve, jour + 9 * HEURE);
  Passage(eleve, jour + 11 * HEURE);
  // This visit belongs to the friend and has the student only as companion, so it must outlive him
  // with that field cleared.
  const uint32_t accompagne = Passage(ami, jour + 12 * HEURE);
  ASSERT_TRUE(ModifierAccompagnateurPassageInfirmerie(eleve));
  EXPECT_EQ(DonnerPassagesInfirmerieDAccompagnateur(eleve), std::vector<uint32_t>{accompagne});
  ASSERT_TRUE(LireArticleXi(TableEleve().Xi(), eleve));
  ASSERT_TRUE(SupprimerEleveDeNumero(eleve));
  // Both of the student's own visits are gone and the accompanied one is left.
  EXPECT_EQ(TablePassageInfirmerie().Nombre(), 1u);
  EXPECT_EQ(Lire(accompagne).NumeroAccompagnateur, 0u);
}

TEST_F(PassagesInfirmerie, AnArrayChangeLeavesTheCallerTheVisitsChanged) {
  const uint32_t eleve = Eleve("Martin"), ami = Eleve("Petit");
  const uint32_t a = Passage(eleve, Jour() + 9 * HEURE), b = Passage(eleve, Jour() + 10 * HEURE);
  // The unknown 999 stands between two valid visits to show that a failure does not stop the
  // change of those that follow.
  std::vector<uint32_t> passages = {a, 999, b};
  IPtr<IResultatParCode> r;
  EXPECT_FALSE(ModifierAccompagnateurPassagesInfirmerie(passages, ami, 2, &r));
  // The call reports failure, yet the vector is cut down to the visits really changed, which tells
  // the caller what was done.
  EXPECT_EQ(passages, (std::vector<uint32_t>{a, b}));
  EXPECT_EQ(Lire(a).NumeroAccompagnateur, ami);
  EXPECT_EQ(Lire(b).NumeroAccompagnateur, ami);
  // Kind 1 answers success but deletes nothing, as for a single visit.
  EXPECT_TRUE(SupprimerTousLesPassagesInfirmerie(1));
  EXPECT_EQ(TablePassageInfirmerie().Nombre(), 2u);
  EXPECT_TRUE(SupprimerTousLesPassagesInfirmerie());
  EXPECT_EQ(TablePassageInfirmerie().Nombre(), 0u);
  EXPECT_TRUE(SupprimerTousLesPassagesInfirmerie());  // none left: nothing to do
}

TEST_F(PassagesInfirmerie, AVisitAtAPlaceEndsWithTheStudentsCourseAndItsOutOfCourseFlag) {
  const uint32_t eleve = Eleve("Martin");
  // The course covers weekly places 22 and 23: it starts at MARDI + 2 = 22 and lasts 2.
  const uint32_t cours = CoursDe6A(MARDI + 2, 2);
  const uint32_t maths = Matiere("MATHS");
  TArticleCours c = CopieArticle<TArticleCours>(TableCours(), cours);
  c.Matiere = maths;
  ASSERT_TRUE(TableCours().SurReference(cours, [&] { return TableCours().ModifierArticle(OctetsArticle(c)); }));
  struct {
    int32_t Place;
    int32_t Fin;  // the place whose end is the return
    uint8_t HorsCours;
  } const CAS[] = {
      {MARDI + 2, MARDI + 3, 0},  // the course's first place: to its end
      {MARDI + 3, MARDI + 3, 0},  // inside it, begun a place earlier
      {MARDI + 6, MARDI + 6, 1},  // no course: the place itself
  };
  // The return is the end of the course's last place, whichever of its places the visit starts in:
  // 22 + 2 - 1 = 23 for both 22 and 23. Place 26 has no course, so the visit ends with that place
  // and is marked out of course.
  for (const auto& c : CAS) {
    ASSERT_TRUE(CreerPassageInfirmerieAUnePlace(eleve, Place(c.Place), 0)) << c.Place;
    const TArticlePassageInfirmerie p = PassageInfirmerieCourant();
    EXPECT_EQ(DonnerLibelleMatierePassageInfirmerie(), c.HorsCours ? "" : "MATHS") << c.Place;
    // With false the function gives the start of a place, with true its end.
    EXPECT_EQ(p.HeureDepart, DonnerDateHeureDePlace(Place(c.Place), false)) << c.Place;
    EXPECT_EQ(p.HeureRetour, DonnerDateHeureDePlace(Place(c.Fin), true)) << c.Place;
    EXPECT_EQ(p.HorsCours, c.HorsCours) << c.Place;
    EXPECT_EQ(DonnerMatierePassageInfirmerie(), c.HorsCours ? 0 : maths) << c.Place;
    // Removed before the next case, whose visit would otherwise overlap this one: the first runs
    // to the end of place 23, where the second starts.
    ASSERT_TRUE(SupprimerPassageInfirmerie());
  }
  IPtr<IResultatParCode> r;
  EXPECT_EQ(Code(CreerPassageInfirmerieAUnePlace(eleve + 30, Place(MARDI + 2), 0, 0, &r), r), 44u);
  // When the course's end would sweep over another visit, the return is the place's end.
  Passage(eleve, DonnerDateHeureDePlace(Place(MARDI + 3), false) + 10 * MINUTE);
  // The existing visit starts ten minutes into place 23. Going on to the course's end would cover
  // it, so the return falls back to the end of place 22.
  ASSERT_TRUE(CreerPassageInfirmerieAUnePlace(eleve, Place(MARDI + 2), 0));
  EXPECT_EQ(PassageInfirmerieCourant().HeureRetour, DonnerDateHeureDePlace(Place(MARDI + 2), true));
}

TEST_F(PassagesInfirmerie, TogglingAPlaceDeletesTheVisitThereOrCreatesOneForEach) {
  const uint32_t martin = Eleve("Martin"), petit = Eleve("Petit");
  const int32_t place = Place(MARDI + 4);
  // Five minutes into the place still counts as a visit there.
  const uint32_t la = Passage(petit, DonnerDateHeureDePlace(place, false) + 5 * MINUTE);
  const uint32_t ailleurs = Passage(petit, DonnerDateHeureDePlace(place + 3, false));
  // One visit among the students is enough to make the toggle delete: Petit loses his and none is
  // created for Martin. The visit three places later is untouched.
  BasculerPassagesInfirmerieALaPlace({martin, petit}, place);
  EXPECT_FALSE(ExistePassageInfirmerie(la));
  EXPECT_TRUE(ExistePassageInfirmerie(ailleurs));
  EXPECT_EQ(TablePassageInfirmerie().Nombre(), 1u);
  BasculerPassagesInfirmerieALaPlace({martin, petit}, place);
  // Nobody has a visit there any more, so each student gets one: 1 + 2 = 3.
  EXPECT_EQ(TablePassageInfirmerie().Nombre(), 3u);
  EXPECT_TRUE(ExistePassageInfirmerieElevesALaPlace({martin}, place));
  // The created visit ends with its place and does not reach into the next one.
  EXPECT_FALSE(ExistePassageInfirmerieElevesALaPlace({martin}, place + 1));
}

TEST_F(PassagesInfirmerie, TheGridAdjustmentBringsVisitsInsideTheDaysGrid) {
  const TDateTime jour = Jour();
  ASSERT_EQ(DonnerDateHeureDePlace(Place(MARDI), false), jour + 8 * HEURE);
  const uint32_t eleve = Eleve("Martin");
  struct {
    // Offsets from Tuesday's midnight; a whole part moves to a later day, so 1 + 7 * HEURE is
    // 07:00 on Wednesday.
    double Depart, Retour;
    bool Garde;
    double DepartAttendu, RetourAttendu;
  } const CAS[] = {
      {8 * HEURE + 10 * MINUTE, 9 * HEURE, true, 8 * HEURE + 30 * MINUTE, 9 * HEURE},
      {7 * HEURE, 7 * HEURE + 50 * MINUTE, false, 0, 0},
      {1 + 7 * HEURE + 50 * MINUTE, 0, true, 1 + 8 * HEURE + 30 * MINUTE, 0},  // no return yet
      {2 + 9 * HEURE, 0, true, 2 + 9 * HEURE, 0},                                 // within the grid
      {3 + 17 * HEURE, 3 + 19 * HEURE, true, 3 + 17 * HEURE, 3 + 18 * HEURE + 30 * MINUTE},
      {4 + 18 * HEURE + 40 * MINUTE, 4 + 19 * HEURE, false, 0, 0},  // departs after the last place
  };
  std::vector<uint32_t> passages;
  for (const auto& c : CAS) passages.push_back(Passage(eleve, jour + c.Depart, c.Retour == 0 ? 0 : jour + c.Retour));
  // The first place now starts at 08:30 (every label half an hour later).
  const int32_t taille = (ParametresBase().GrilleHoraire.PlacesParJour + 1) * int32_t(sizeof(TEntreeHeurePlace));
  // The size allows one entry more than there are places, since 20 places have 21 bounds, the last
  // being the end of the day.
  ReinitialiserLibellesHeures(taille, 8 * HEURE + 30 * MINUTE);
  // Sums of day fractions are rounded, so they are compared within 1e-9 day, less than a tenth of
  // a millisecond.
  ASSERT_NEAR(DonnerDateHeureDePlace(Place(MARDI), false), jour + 8 * HEURE + 30 * MINUTE, 1e-9);
  RecalerPassagesInfirmerieSurGrille();
  for (size_t i = 0; i < std::size(CAS); ++i) {
    const auto& c = CAS[i];
    ASSERT_EQ(ExistePassageInfirmerie(passages[i]), c.Garde) << i;
    if (!c.Garde) continue;
    const TArticlePassageInfirmerie p = Lire(passages[i]);
    EXPECT_NEAR(p.HeureDepart, jour + c.DepartAttendu, 1e-9) << i;
    // A missing return has to stay exactly 0 and must not become a time of the grid.
    EXPECT_NEAR(p.HeureRetour, c.RetourAttendu == 0 ? 0 : jour + c.RetourAttendu, 1e-9) << i;
  }
}

TEST_F(PassagesInfirmerie, TheVerificationDeletesAVisitWithoutStudentAndClearsALostCompanion) {
  const uint32_t eleve = Eleve("Martin"), ami = Eleve("Petit"), autre = Eleve("Durand");
  const uint32_t accompagne = Passage(eleve, Jour() + 10 * HEURE);
  ASSERT_TRUE(ModifierAccompagnateurPassageInfirmerie(ami));
  const uint32_t seul = Passage(autre, Jour() + 11 * HEURE);
  // The companion and the other student gone without their cascades.
  for (uint32_t parti : {ami, autre}) {
    ASSERT_TRUE(LireArticleXi(TableEleve().Xi(), parti));
    // Removes the student's record through the index alone, leaving the visits with a reference
    // that leads nowhere.
    ASSERT_TRUE(SupprimerXi(TableEleve().Xi()));
  }
  TOptionsVerification message(OV_Globale, OptionVerification(OV_AvecMessage), false);
  // This first pass asks for messages and the second for correction; the table's state is checked
  // only after the second.
  TResultat* r = TablePassageInfirmerie().Table()->VerifierArticles(&message);
  ASSERT_NE(r, nullptr);
  // The message carries the visit's description, whose date follows, so only its beginning is
  // searched for.
  EXPECT_NE(Messages(r).find("V\xE9rification PassageInfirmerie : Perte r\xE9" "f\xE9rence accompagnateur "
                                          "Ident = 1;El\xE8ve = Martin Paul;"),
            std::string::npos)
      << Messages(r);
  EXPECT_NE(Messages(r).find("Perte r\xE9" "f\xE9rence \xE9l\xE8ve Ident = 2;"), std::string::npos);
  TOptionsVerification correction(OV_Globale, OptionVerification(OV_AvecCorrection), false);
  TablePassageInfirmerie().Table()->VerifierArticles(&correction);
  // A visit cannot do without its student and is deleted; the companion is optional, so that field
  // alone is reset to 0.
  EXPECT_FALSE(ExistePassageInfirmerie(seul));
  ASSERT_TRUE(ExistePassageInfirmerie(accompagne));
  EXPECT_EQ(Lire(accompagne).NumeroAccompagnateur, 0u);
}

TEST_F(PassagesInfirmerie, AVisitIsSavedAndReadBackWithItsReferences) {
  const uint32_t eleve = Eleve("Martin"), ami = Eleve("Petit");
  ASSERT_TRUE(CreerActeMedical("Soins"));
  const uint32_t passage = Passage(eleve, Jour() + 10 * HEURE, Jour() + 11 * HEURE);
  ASSERT_TRUE(RechercherSymptomeMedicalParLibelle("Coupure"));
  ASSERT_TRUE(Courant(passage));
  ASSERT_TRUE(ModifierSymptomeMedicalPassageInfirmerie(TableSymptomeMedical().NumeroCourant()));
  ASSERT_TRUE(ModifierActeMedicalPassageInfirmerie(DonnerReferenceActeMedical(1)));
  ASSERT_TRUE(ModifierAccompagnateurPassageInfirmerie(ami));
  ASSERT_TRUE(ModifierCommentairePassageInfirmerie(0, "pansement"));
  ASSERT_TRUE(ModifierIssueInterventionPassageInfirmerie(2));
  // A copy, because the base that holds the record is replaced before the comparison.
  const TArticlePassageInfirmerie avant = Lire(passage);
  ASSERT_EQ(base->Enregistrer(nullptr, nullptr), nullptr);
  for (const char* extension : {".SYM", ".ACM", ".IFI"})
    EXPECT_TRUE(std::filesystem::exists(dossier / (std::string("Base") + extension))) << extension;
  // The former base is destroyed here, so what is found afterwards comes from the saved files.
  base.reset(new TKorCustomNetBase(0));
  ASSERT_TRUE(base->LireDepuisFichier(dossier / "Base.KOR", {}, nullptr));
  // Searched by ident, which is saved with the visit, and not by the record number it had in the
  // former base. The student is compared by ident below for the same reason.
  ASSERT_TRUE(RechercherPassageInfirmerie(avant.Ident));
  const TArticlePassageInfirmerie& apres = PassageInfirmerieCourant();
  EXPECT_EQ(DonnerNumeroEleve(apres.NumeroEleve), DonnerNumeroEleve(avant.NumeroEleve));
  EXPECT_EQ(apres.HeureRetour, avant.HeureRetour);
  EXPECT_EQ(DonnerLibelleSymptomeMedicalDeReference(apres.NumeroSymptomeMedical), "Coupure");
  EXPECT_EQ(DonnerLibelleActeMedicalDeReference(apres.NumeroActeMedical), "Soins");
  EXPECT_EQ(DonnerCommentairePassageInfirmerie(false), "pansement");
  EXPECT_EQ(apres.IssueIntervention, 2);
  EXPECT_EQ(TablePassageInfirmerie().Compteur(), 1);
  // The mono-file keeps the visits under their former extension, in the current layout.
  const TTableMonoFichier* mono = DonnerTableMonoFichier(".INF");
  ASSERT_NE(mono, nullptr);
  TFluxMemoire flux;
  ASSERT_TRUE(mono->Ecrire(flux, nullptr));
  // One visit takes 48 bytes, with its ident in the first four and the outcome at offset 45.
  ASSERT_EQ(flux.Donnees().size(), 48u);
  EXPECT_EQ(octets_le::LireU32(reinterpret_cast<const uint8_t*>(flux.Donnees().data())), avant.Ident);
  EXPECT_EQ(static_cast<uint8_t>(flux.Donnees()[45]), 2);  // the outcome
}

// The layouts of files before 10.0.0.0: ".INF", 112 bytes, the comment a short string.
TEST_F(PassagesInfirmerie, AVersion9FileReadsItsVisitsUnderTheirFormerExtension) {
  EXPECT_EQ(TablePassageInfirmerie().Table()->DonnerFichier()->DonnerExtension(), ".IFI");
  EXPECT_EQ(TablePassageInfirmerie().DonnerClassePourVersion({"", 9, 0, 0, 0}), "TNetPassageInfirmerie9_0_0");
  EXPECT_EQ(TablePassageInfirmerie().DonnerClassePourVersion({"", 10, 0, 0, 0}), "TNetPassageInfirmerie");
  const uint32_t eleve = Eleve("Martin");
  const TDispositionFichier& v9 = TablePassageInfirmerie().DispositionDeVersion({"", 9, 0, 0, 0});
  ASSERT_EQ(v9.Taille, 112);
  std::vector<uint8_t> fichier(112);
  // The record is filled by hand: ident at 0, the student's ident at 4, departure at 8, return at
  // 16, then the comment's length at 28 and its characters from 29.
  octets_le::EcrireU32(fichier.data(), 12);
  octets_le::EcrireU32(fichier.data() + 4, TableEleve().DonnerIdent(eleve));
  octets_le::EcrireDouble(fichier.data() + 8, 46000.5);
  octets_le::EcrireDouble(fichier.data() + 16, 46000.55);
  // The longest comment that the layout can hold: 29 + 83 = 112, the size of the record.
  const std::string texte(83, 'c');
  fichier[28] = 83;
  std::copy(texte.begin(), texte.end(), fichier.begin() + 29);
  TArticlePassageInfirmerie a{};
  ASSERT_TRUE(TablePassageInfirmerie().VersMemoire(v9, fichier.data(), reinterpret_cast<uint8_t*>(&a), 0));
  EXPECT_EQ(a.Ident, 12u);
  // The file holds the student's ident, and the conversion turns it into the record number used in
  // memory.
  EXPECT_EQ(a.NumeroEleve, eleve);
  EXPECT_EQ(a.HeureRetour, 46000.55);
  // The short string becomes a long text of its own, and the visit keeps only its number.
  ASSERT_NE(a.NumeroCommentaire, 0u);
  std::string lu;
  LireTexteLong(a.NumeroCommentaire, lu);
  EXPECT_EQ(lu, texte);
  // Fields unknown to the older layout are 0; the sum of unsigned values is 0 only if each one is.
  EXPECT_EQ(a.HorsCours + a.NumeroSymptomeMedical + a.NumeroActeMedical + a.TypeIntervention, 0u);
  // A base of version 9 declares the table under ".INF" with 112-byte records.
  essai::PBaseDomaineDeTest ancienne = essai::CreerBaseDomaineDeTest(dossier / "Ancienne.KOR", {"", 9, 0, 0, 0});
  // From here the table's functions answer for the older base. Declared after ancienne, this
  // object is destroyed before it.
  TIndiceBaseTemporaire indice(ancienne->DonnerIndex());
  ASSERT_NE(TablePassageInfirmerie().Table(), nullptr);
  EXPECT_EQ(TablePassageInfirmerie().Table()->DonnerFichier()->DonnerExtension(), ".INF");
  EXPECT_EQ(TablePassageInfirmerie().Table()->DonnerTailleArticleFichier(), 112);
}

// The creation order sent by a client over loopback.
class PassagesInfirmerieServis : public essai::DomaineServi {
 protected:
  PassagesInfirmerieServis() : DomaineServi("passages-infirmerie-boucle") {}
  void SetUp() override {
    essai::PreparerDomaineDeTest();
    // Both are global and are copied before the initialisers below run, so that TearDown can put
    // them back and the next test does not inherit this one's hooks.
    services_ = ServicesEleve();
    crochetsCours_ = CrochetsCours();
    InitialiserOrdresReseau();
    InitialiserOrdreReseauKorVale();
    InitialiserCodage();
    InitialiserEleve();
    InitialiserClasse();
    InitialiserTexteLong();
    InitialiserPassageInfirmerie();
    essai::AppartenancesDeTest::Demarrer();
    // Serving starts last, once the tables and orders are ready.
    ASSERT_NO_FATAL_FAILURE(Servir());
  }
  void TearDown() override {
    // The parent's tear-down runs first, with this test's hooks still in place; they are restored
    // after it.
    DomaineServi::TearDown();
    ServicesEleve() = services_;
    CrochetsCours() = crochetsCours_;
  }
  TServicesEleve services_;
  TCrochetsCours crochetsCours_;
  essai::AppartenancesDeTest appartenances_;
};

TEST_F(PassagesInfirmerieServis, TheCreationAnswersTheNewVisitAndMarksItOutOfCourseOnlyOutsideTheStudentsCourses) {
  ASSERT_NO_FATAL_FAILURE(Connecter());
  ASSERT_TRUE(CreerClasse("6A"));
  const uint32_t classe = TableClasse().NumeroCourant();
  TArticleEleve e;
  InitialiserArticleEleve(e);
  e.Nom.Ecrire("Martin");
  ASSERT_TRUE(TableEleve().Creer(OctetsArticle(e)));
  const uint32_t eleve = TableEleve().NumeroCourant();
  ASSERT_TRUE(essai::AppartenancesDeTest::Inscrire(eleve, classe));
  TArticleCours c{};
  c.Classe = classe;
  c.Place = MARDI + 2;
  c.Duree = 2;
  c.Domaine.Ajouter(3);
  ASSERT_TRUE(CreerCours(c));
  TBcClientRadirir composant;
  // The component borrows the connection of the first client; it is detached at the end of the
  // test, before either object goes away.
  composant.AttacherTcp(&premier.tcp);
  struct {
    int32_t Place;
    uint8_t HorsCours;
  } const CAS[] = {{MARDI + 3, 0}, {MARDI + 5, 1}};
  // The course covers places 22 and 23, so a departure in 23 is within it and one in 25 is
  // outside.
  for (const auto& cas : CAS) {
    auto* ordre = Creer<TOrdreCreerPassageInfirmerie>(uint8_t{0});
    ordre->EcrireParametreCardinal(2, eleve);
    // The extra minute puts the departure inside the place instead of on its boundary.
    ordre->EcrireParametreDateTime(3, DonnerDateHeureDePlace(DonnerPlaceAnnuelle(cas.Place, 3), false) + MINUTE);
    TResultat* r = nullptr;
    ASSERT_TRUE(ExecuterBorne(boucle, [&] { r = composant.EnvoyerOrdreReseauSynchrone({premier.cnx, DestConnexion}, ordre); }));
    // A null result means success. The message is read only if the check fails, which needs a
    // result, so the null pointer is not followed.
    EXPECT_FALSE(r && r->EstErreur()) << r->DonnerMessage();
    // The answer fills in the order itself, so the new visit's number has to be read before the
    // order is freed.
    const uint32_t passage = ordre->DonnerArticle();
    ordre->Free();
    ASSERT_TRUE(ExistePassageInfirmerie(passage)) << cas.Place;
    const TArticlePassageInfirmerie p = CopieArticle<TArticlePassageInfirmerie>(TablePassageInfirmerie(), passage);
    EXPECT_EQ(p.NumeroEleve, eleve);
    EXPECT_EQ(p.HorsCours, cas.HorsCours) << cas.Place;
  }
  composant.AttacherTcp(nullptr);
  EXPECT_EQ(TablePassageInfirmerie().Nombre(), 2u);
}

}  // namespace
}  // namespace korvale
