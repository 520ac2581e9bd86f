/*
 * Exercises the exemptions of a student from a subject between two dates: creation, network
 * requests, cutting at the end of the school year, import, and the counting of the course places
 * they cover. Subjects, students and exemptions are handled by record number inside the program,
 * while requests carry idents. Several calls take no exemption or student and work on the current
 * record, so they must follow the creation or reading that selects it. A second fixture adds a
 * class and its courses for the place counts. School year, grid and subject hooks are shared state
 * that the tests set for themselves.
 */
#include "domain/schoollife/KorDispense.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "domain/reference/KorDureesSemaines.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/structure/ImportAutreBase.h"
#include "domain/reference/KorPlacesGrille.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorCours.h"
#include "domain/structure/KorGroupe.h"
#include "domain/structure/KorMatiere.h"
#include "foundation/system/DomaineHebdomadaire.h"
#include "foundation/system/DateHeure.h"
#include "foundation/text/TranslateurCle.h"
#include "tests/domain/reference/AppartenancesDeTest.h"
#include "tests/domain/schoollife/AbsencesDeTest.h"
#include "tests/network/orders/ServeurFactice.h"

namespace korvale {
namespace {

class Dispenses : public essai::AbsencesDeTest {
 protected:
  void AvantBase() override {
    // The hooks are copied before the initializers run, and TearDown puts this copy back, so
    // whatever is installed during a test does not reach the next one.
    crochetsMatiere = CrochetsMatiere();
    InitialiserMatiere();
    InitialiserDispense();
    AbsencesDeTest::AvantBase();
  }
  void TearDown() override {
    AbsencesDeTest::TearDown();
    // A null handler unregisters each family. 0x710000 is the one that the 0x807101xx and
    // 0x807103xx requests below belong to.
    for (uint32_t famille : {0x0E0000u, 0x130000u, 0x170000u, 0x710000u}) EnregistrerFamilleRequetes(famille, 0, nullptr);
    CrochetsMatiere() = crochetsMatiere;
  }
  static uint32_t Matiere(const std::string& code) {
    // Gives the record number of the new subject, or 0 when the creation is refused. The number is
    // read from the table's current position, so it must be taken right after the creation.
    return CreerMatiere(code, code, 0, false, 0) ? TableMatiere().NumeroCourant() : 0;
  }
  TArticleDispense Dispense(uint32_t numero) { return CopieArticle<TArticleDispense>(TableDispense(), numero); }
  // The year 2008-2009, from 01/09/2008 to 05/07/2009.
  static void AnneeScolaire() {
    ParametresBase().DebutAnneeScolaire = EncoderDate(2008, 9, 1);
    ParametresBase().FinAnneeScolaire = EncoderDate(2009, 7, 5);
  }
  // An 80-byte file record of an exemption.
  static std::vector<uint8_t> Fichier(uint32_t eleve, uint32_t matiere, TDateTime debut, TDateTime fin,
                                      const std::string& commentaire) {
    // Fields sit at fixed offsets in little-endian order, and the bytes not written stay 0. The
    // comment is a length byte at 32 followed by its characters, so "Certificat" puts 10 at 32 and
    // fills 33 to 42. The copy is not bounded: a text must fit in the 47 bytes left after offset
    // 33.
    std::vector<uint8_t> f(TAILLE_FICHIER_DISPENSE, 0);
    octets_le::EcrireU32(f.data() + 4, eleve);
    octets_le::EcrireU32(f.data() + 8, matiere);
    octets_le::EcrireDouble(f.data() + 16, debut);
    octets_le::EcrireDouble(f.data() + 24, fin);
    f[32] = static_cast<uint8_t>(commentaire.size());
    std::memcpy(f.data() + 33, commentaire.data(), commentaire.size());
    return f;
  }
  TCrochetsMatiere crochetsMatiere;
};

TEST_F(Dispenses, OneStudentSubjectAndDatesOnceOverlapsAllowedAndUnknownStudentOrSubjectRefused) {
  const uint32_t eleve = NouvelEleve("DURAND"), eps = Matiere("EPS");
  const TDateTime debut = EncoderDate(2008, 10, 1), fin = EncoderDate(2008, 10, 15);
  ASSERT_TRUE(CreerDispense(eleve, eps, "Entorse", debut, fin));
  // Another comment does not make another exemption: student, subject and both dates already exist
  // together.
  EXPECT_FALSE(CreerDispense(eleve, eps, "Encore", debut, fin));
  // Runs from 6 to 25 October, across the first one, which ends on the 15th. Only identical dates
  // are refused.
  EXPECT_TRUE(CreerDispense(eleve, eps, "Suite", debut + 5, fin + 10));
  EXPECT_FALSE(CreerDispense(eleve + 50, eps, "", debut, fin));
  EXPECT_FALSE(CreerDispense(eleve, eps + 50, "", debut, fin));
  EXPECT_FALSE(CreerDispense(0, eps, "", debut, fin));
  EXPECT_EQ(DonnerNombreDispenses(), 2u);
  EXPECT_EQ(DonnerDispensesEleve(eleve).size(), 2u);
  // From 16 to 18 October the first exemption is over, so just the second is counted.
  EXPECT_EQ(CompterDispensesMatiere(eps, fin + 1, fin + 3), 1);
  // The comment is kept to 40 characters.
  ASSERT_TRUE(CreerDispense(eleve, eps, std::string(60, 'x'), debut + 1, fin));
  EXPECT_EQ(DispenseCourante().Commentaire.Lire(), std::string(40, 'x'));
}

TEST_F(Dispenses, CreationRequestNeedsAnExistingStudentAndSubjectAndAnswersTheNewIdent) {
  const uint32_t eleve = NouvelEleve("DURAND"), eps = Matiere("EPS");
  // The request has to turn these idents back into record numbers, which is what the stored
  // exemption is compared with further down.
  const uint32_t identEleve = table->DonnerIdent(eleve), identEps = TableMatiere().DonnerIdent(eps);
  const TDateTime debut = EncoderDate(2008, 10, 1);
  EXPECT_EQ(Requete(0x80710100, 0, Fichier(identEleve, identEps, debut, debut + 14, "Certificat")), 1);
  ASSERT_EQ(DonnerNombreDispenses(), 1u);
  const TArticleDispense d = DispenseCourante();
  EXPECT_EQ(d.Eleve, eleve);
  EXPECT_EQ(d.Matiere, eps);
  EXPECT_EQ(d.Commentaire.Lire(), "Certificat");
  EXPECT_EQ(Requete(0x80710100, 0, Fichier(identEleve + 90, identEps, debut, debut + 3, "")), 0);
  EXPECT_EQ(Requete(0x80710100, 0, Fichier(identEleve, 0, debut, debut + 3, "")), 0);
  // Same student, subject and dates as the first request, so the rule against duplicates holds for
  // requests as well.
  EXPECT_EQ(Requete(0x80710100, 0, Fichier(identEleve, identEps, debut, debut + 14, "Double")), 0);
  EXPECT_EQ(DonnerNombreDispenses(), 1u);
  // Deleting by ident; an unknown ident changes nothing.
  EXPECT_EQ(Requete(0x80710300, d.Ident + 7, {}), 0);
  EXPECT_EQ(Requete(0x80710300, d.Ident, {}), 1);
  EXPECT_EQ(DonnerNombreDispenses(), 0u);
}

// 0x0301 deletes the listed exemptions and answers the idents that named none; a count running
// past the block deletes nothing.
TEST_F(Dispenses, AListDeletionAnswersTheIdentsThatNamedNoExemption) {
  const uint32_t eleve = NouvelEleve("DURAND"), eps = Matiere("EPS");
  const TDateTime debut = EncoderDate(2008, 10, 1);
  ASSERT_TRUE(CreerDispense(eleve, eps, "Un", debut, debut + 3));
  const uint32_t premier = DispenseCourante().Ident;
  ASSERT_TRUE(CreerDispense(eleve, eps, "Deux", debut + 10, debut + 13));
  const uint32_t second = DispenseCourante().Ident;
  // The count is passed apart from the idents so that the two can disagree. Two idents make a
  // block of 12 bytes, while a count of 3 would need 16.
  auto liste = [](std::vector<uint32_t> idents, uint32_t compte) {
    std::vector<uint8_t> d(4 + 4 * idents.size());
    octets_le::EcrireU32(d.data(), compte);
    for (size_t i = 0; i < idents.size(); ++i) octets_le::EcrireU32(d.data() + 4 + 4 * i, idents[i]);
    return d;
  };
  EXPECT_EQ(Requete(0x80710301, 0, liste({premier, second}, 3)), 0);  // the count runs past the block
  EXPECT_EQ(DonnerNombreDispenses(), 2u);
  EtatEnvoiDeTest envoi;
  // The unknown 999 stands between two valid idents: both exemptions must go, which shows that the
  // deletion does not stop at the first ident it cannot find.
  EXPECT_EQ(Requete(0x80710301, 0, liste({premier, 999, second}, 3)), 1);
  EXPECT_EQ(DonnerNombreDispenses(), 0u);
  ASSERT_EQ(envoi.serveur.reponses.size(), 1u);
  // The length 9 is given explicitly because the text contains zero bytes, where a plain literal
  // would end. The last four bytes are 999 in little-endian order, E7 03 00 00.
  EXPECT_EQ(envoi.serveur.reponses[0].donnees, std::string("\x01\x01\0\0\0\xE7\x03\0\0", 9));
}

TEST_F(Dispenses, ExemptionsEndingAfterTheYearAreCutToItsLastDayOrDeleted) {
  AnneeScolaire();
  const uint32_t eleve = NouvelEleve("DURAND"), eps = Matiere("EPS");
  ASSERT_TRUE(CreerDispense(eleve, eps, "Annee", EncoderDate(2008, 9, 1), EncoderDate(2009, 6, 30)));
  const uint32_t gardee = TableDispense().NumeroCourant();
  ASSERT_TRUE(CreerDispense(eleve, eps, "Tard", EncoderDate(2009, 5, 1), EncoderDate(2009, 7, 15)));
  const uint32_t coupee = TableDispense().NumeroCourant();
  ASSERT_TRUE(CreerDispense(eleve, eps, "Apres", EncoderDate(2009, 7, 10), EncoderDate(2009, 7, 20)));
  // With the year ending on 5 July, the exemption ending on 30 June is untouched, the one from 1
  // May to 15 July now ends on the 5th, and the one starting on 10 July has no day left and is
  // deleted.
  LimiterDispensesAnnee();
  EXPECT_EQ(DonnerNombreDispenses(), 2u);
  EXPECT_EQ(Dispense(gardee).Fin, EncoderDate(2009, 6, 30));
  EXPECT_EQ(Dispense(coupee).Fin, EncoderDate(2009, 7, 5));
  // Both start at values that no exemption here could give, so the results checked below must come
  // from the call.
  TDateTime premier = 1e9, dernier = 0;
  DonnerPlageDispenses(premier, dernier);
  EXPECT_EQ(premier, EncoderDate(2008, 9, 1));
  EXPECT_EQ(dernier, EncoderDate(2009, 7, 5));
}

TEST_F(Dispenses, ThePeriodTextAndTheDatesAStudentIsExemptedOn) {
  AnneeScolaire();
  const uint32_t eleve = NouvelEleve("DURAND"), eps = Matiere("EPS"), maths = Matiere("MATHS");
  ASSERT_TRUE(CreerDispense(eleve, eps, "", EncoderDate(2008, 10, 1), EncoderDate(2008, 10, 15)));
  // The text is that of the current exemption, so it is asked for before the second creation
  // changes which one is current. Only the two dates and their order are checked, not the words
  // around them.
  const std::string texte = DonnerTextePeriodeDispense();
  EXPECT_NE(texte.find("01/10/2008"), std::string::npos) << texte;
  EXPECT_NE(texte.find("15/10/2008"), std::string::npos) << texte;
  EXPECT_LT(texte.find("01/10/2008"), texte.find("15/10/2008"));
  ASSERT_TRUE(CreerDispense(eleve, eps, "", EncoderDate(2008, 8, 1), EncoderDate(2008, 8, 31)));
  // The time of day must not matter: 0.6 is 14:24 on the first day. The last day, 15 October, is
  // still exempted and the 16th is not. 15 August lies inside the second exemption but before the
  // year opens on 1 September, so it answers false.
  struct {
    uint32_t Matiere;
    TDateTime Date;
    bool Dispense;
  } const CAS[] = {{eps, EncoderDate(2008, 10, 1) + 0.6, true}, {eps, EncoderDate(2008, 10, 15), true},
                   {eps, EncoderDate(2008, 10, 16), false},     {maths, EncoderDate(2008, 10, 5), false},
                   {eps, EncoderDate(2008, 8, 15), false}};  // before the year
  for (const auto& c : CAS) EXPECT_EQ(EstEleveDispenseMatiereLe(eleve, c.Matiere, c.Date), c.Dispense) << c.Date;
}

// (Their dossier elements going with them is checked over the whole domain.)
TEST_F(Dispenses, DeletingAStudentDeletesItsExemptions) {
  const uint32_t eleve = NouvelEleve("DURAND"), autre = NouvelEleve("MARTIN"), eps = Matiere("EPS");
  ASSERT_TRUE(CreerDispense(eleve, eps, "", 40000, 40010));
  ASSERT_TRUE(CreerDispense(autre, eps, "", 40000, 40010));
  // The notice is raised directly for one student. The other has the same subject and dates, so
  // only a deletion that filters on the student leaves exactly one exemption.
  ServicesEleve().DonneesEleveSupprimees.Executer(eleve, false);
  ASSERT_EQ(DonnerNombreDispenses(), 1u);
  EXPECT_EQ(DonnerDispensesEleve(autre).size(), 1u);
}

TEST_F(Dispenses, AnImportNeedsTranslatedStudentAndSubjectAndSkipsAnExistingOne) {
  const uint32_t eleve = NouvelEleve("DURAND"), eps = Matiere("EPS");
  TTranslateurCle translateur;
  // Translations are added after this line and must be seen by the second import, so the importer
  // has to work on this same translator.
  TImportateurAutreBase importateur{.Forme = TFormeImportateur::AbsencesRetards, .Translateur = translateur};
  TArticleDispense autre{};
  // 7 and 8 are numbers from the other base. They mean nothing here until the .ELE and .MAT
  // translations map them to local records.
  autre.Eleve = 7;
  autre.Matiere = 8;
  autre.Debut = 40000;
  autre.Fin = 40010;
  ImporterDispense(autre, 33, importateur);  // no translation yet
  EXPECT_EQ(DonnerNombreDispenses(), 0u);
  translateur.AjouterTraduction(".ELE", 7, eleve);
  translateur.AjouterTraduction(".MAT", 8, eps);
  ImporterDispense(autre, 33, importateur);
  ASSERT_EQ(DonnerNombreDispenses(), 1u);
  // Traduire replaces its argument: 33, the number in the other base, becomes the number of the
  // record just created.
  uint32_t numero = 33;
  ASSERT_TRUE(translateur.Traduire(".DIS", numero));
  EXPECT_EQ(numero, TableDispense().NumeroCourant());
  // Same content under another number: nothing is created, and no .DIS translation is recorded for
  // 34, so the lookup below fails.
  ImporterDispense(autre, 34, importateur);
  EXPECT_EQ(DonnerNombreDispenses(), 1u);
  numero = 34;
  EXPECT_FALSE(translateur.Traduire(".DIS", numero));
}

// With the courses: a student of class 6A, the courses of its class.
class DispensesCours : public Dispenses {
 protected:
  void AvantBase() override {
    // Classes, groups, courses and memberships are set up before the exemption fixture, and
    // TearDown goes the other way, removing the request families of this level last.
    InitialiserClasse();
    InitialiserGroupe();
    InitialiserCours();
    essai::AppartenancesDeTest::Demarrer();
    Dispenses::AvantBase();
  }
  void TearDown() override {
    Dispenses::TearDown();
    for (uint32_t famille : {0x140000u, 0x150000u, 0x460000u, 0x470000u}) EnregistrerFamilleRequetes(famille, 0, nullptr);
  }
  static uint32_t Cours(uint32_t classe, uint32_t matiere, uint32_t place, uint32_t duree,
                        std::initializer_list<int32_t> semaines) {
    // The course takes place in the listed weeks only, at a place counted from the start of the
    // week. As with subjects, 0 means that the creation was refused.
    TArticleCours a{};
    a.Classe = classe;
    a.Matiere = matiere;
    a.Place = place;
    a.Duree = duree;
    for (int32_t s : semaines) a.Domaine.Ajouter(s);
    return CreerCours(a) ? TableCours().NumeroCourant() : 0;
  }
  static TDateTime Jour(uint32_t place, int32_t semaine) {
    // The place in the week and the week number give a place in the year, whose date includes a
    // time. Rounding down keeps the day, as exemption dates need.
    return std::floor(DonnerDateDePlace(DonnerPlaceAnnuelle(int32_t(place), semaine)));
  }
  essai::AppartenancesDeTest appartenances;
};

TEST_F(DispensesCours, TheExemptedPlacesAreTheSubjectsCoursesWithinTheDatesEachEndDayIncluded) {
  const TGrilleHoraire& g = ParametresBase().GrilleHoraire;
  // The place numbers below rely on this grid. With 20 places a day, place 20 opens Tuesday,
  // places 2 and 3 fall on Monday morning, and 32 is place 12 of Tuesday, in the afternoon since
  // that begins at 10.
  ASSERT_EQ(g.PlacesParJour, 20);
  ASSERT_EQ(g.PremierePlaceApresMidi, 10);
  const uint32_t lundi = 0, mardi = 20;
  const uint32_t eleve = NouvelEleve("DURAND"), eps = Matiere("EPS"), maths = Matiere("MATHS");
  ASSERT_TRUE(CreerClasse("6A"));
  const uint32_t classe = TableClasse().NumeroCourant();
  ASSERT_TRUE(essai::AppartenancesDeTest::Inscrire(eleve, classe));
  ASSERT_NE(Cours(classe, eps, lundi + 2, 2, {3, 4, 5}), 0u);   // two morning places
  ASSERT_NE(Cours(classe, eps, mardi + 12, 1, {3, 4, 5}), 0u);  // one afternoon place
  ASSERT_NE(Cours(classe, maths, lundi + 4, 3, {3, 4}), 0u);    // another subject
  // Monday of week 3 to Monday of week 4, that day included.
  ASSERT_TRUE(CreerDispense(eleve, eps, "", Jour(lundi, 3), Jour(lundi, 4)));
  // Two places on Monday of week 3, one on Tuesday of week 3 and two on Monday of week 4 make 5.
  // Tuesday of week 4 is past the end, and the maths course does not count.
  EXPECT_EQ(DonnerNombrePlacesDispense(), 5);
  std::string duree;
  MinutesVersTexteDuree(5 * g.PasHoraire, duree);
  EXPECT_EQ(DonnerTexteDureeDispense(), duree);
  // Each period is intersected with the exemption. From Tuesday of week 3, one afternoon place and
  // the two of Monday of week 4 remain: 3, of which 2 in the morning. Up to Monday of week 3 only
  // that day's 2 remain, and from Tuesday of week 4 nothing does.
  struct {
    TDateTime Premier, Dernier;
    int32_t Total, Matin;
  } const CAS[] = {{Jour(mardi, 3), Jour(mardi, 9), 3, 2},
                   {Jour(lundi, 1), Jour(lundi, 3), 2, 2},
                   {Jour(mardi, 4), Jour(mardi, 9), 0, 0}};
  for (const auto& c : CAS) {
    TPlacesDispense places;
    // The end of the period is passed before its start.
    CompterPlacesDispense(places, c.Dernier, c.Premier);
    EXPECT_EQ(places.Total, c.Total) << c.Premier;
    EXPECT_EQ(places.Matin, c.Matin) << c.Premier;
  }
  // A course of the subject between two places on an exempted date: week 3 yes, week 5 no.
  ASSERT_TRUE(LireArticleXi(table->Xi(), eleve));
  // No student is passed: the call uses the student record read just above. In week 5 the courses
  // still take place, but the exemption ended on Monday of week 4.
  EXPECT_TRUE(EstEleveDispenseCoursEntre(DonnerPlaceAnnuelle(lundi, 3), DonnerPlaceAnnuelle(lundi + 19, 3)));
  EXPECT_FALSE(EstEleveDispenseCoursEntre(DonnerPlaceAnnuelle(lundi, 5), DonnerPlaceAnnuelle(mardi + 19, 5)));
  TPlacesDispense eleveEntier;
  // Here too the end comes before the start. The total of 5 splits into 4 morning places, two on
  // each Monday, and the single one on Tuesday afternoon.
  CompterPlacesDispensesEleve(eleve, eleveEntier, Jour(mardi, 9), Jour(lundi, 1));
  EXPECT_EQ(eleveEntier.Total, 5);
  EXPECT_EQ(eleveEntier.Matin, 4);
}

TEST_F(Dispenses, DurationTextsAndTheKindOfTheWeeksOfADomain) {
  TGrilleHoraire& grille = ParametresBase().GrilleHoraire;
  // Half-hour places, two to the hour: 3 places give 90 minutes, hence "1h30".
  grille.PasHoraire = 30;
  grille.PlacesParHeure = 2;
  std::string texte;
  for (const auto& [minutes, attendu] : {std::pair{90, "1h30"}, {5, "0h05"}, {0, "0h00"}}) {
    MinutesVersTexteDuree(minutes, texte);
    EXPECT_EQ(texte, attendu);
  }
  NombrePlacesVersTexteDuree(3, texte);
  EXPECT_EQ(texte, "1h30");
  EXPECT_EQ(NombrePlacesVersMinutes(3), 90);
  // A grid without places per hour must give 0 minutes instead of a division by zero.
  grille.PlacesParHeure = 0;
  EXPECT_EQ(NombrePlacesVersMinutes(3), 0);
  for (const auto& [minutes, attendu] : {std::pair{45, "45min"}, {125, "2h05"}, {1440 + 60, "1h00"}}) {
    // The duration is a fraction of a day, so minutes are divided by 1440. Below one hour this
    // text drops the hours ("45min", where the other function writes "0h05"), and whole days are
    // left out: 1500 minutes read "1h00".
    DureeVersTexteHeuresMinutes(texte, minutes / 1440.0);
    EXPECT_EQ(texte, attendu);
  }
  std::memset(grille.SemainesAlternees, 0, sizeof grille.SemainesAlternees);
  grille.SemainesAlternees[2] = grille.SemainesAlternees[3] = 1;  // weeks 3 and 4 marked
  const auto domaine = [](std::initializer_list<int32_t> semaines) {
    TypeDomaineHebdomadaire d;
    for (int32_t s : semaines) d.Ajouter(s);
    return d;
  };
  // 0 means that the weeks are all marked, 1 that none is, 2 a mix, and 3 that there is no week to
  // judge. Week 53 alone gives 3, just like an empty domain.
  EXPECT_EQ(DonnerTypeSemainesDuDomaine(domaine({3, 4})), 0);
  EXPECT_EQ(DonnerTypeSemainesDuDomaine(domaine({5, 6})), 1);
  EXPECT_EQ(DonnerTypeSemainesDuDomaine(domaine({4, 5})), 2);
  EXPECT_EQ(DonnerTypeSemainesDuDomaine(domaine({})), 3);
  EXPECT_EQ(DonnerTypeSemainesDuDomaine(domaine({53})), 3);
}

}  // namespace
}  // namespace korvale
