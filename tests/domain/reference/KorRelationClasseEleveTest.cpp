#include "domain/reference/KorRelationClasseEleve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "domain/structure/KorEleveCreation.h"
#include "foundation/values/Octets.h"
#include "tests/domain/grades/CoefficientsDeTest.h"
#include "tests/domain/reference/ServiceDeTest.h"

namespace korvale {
namespace {

using essai::JourScolaire;
constexpr double OUVERT = FIN_DES_TEMPS;

class RelationClasseEleve : public essai::ScolariteDeTest {};

TEST_F(RelationClasseEleve, AnAssignmentSplitsTrimsAndMergesMemberships) {
  // Classes 1 ("A") and 2 ("B") of each case; 0 in `Classe`: no class.
  struct TPlage {
    int Classe;
    double Debut, Fin;
  };
  const struct {
    const char* Nom;
    std::vector<TPlage> Avant;
    TPlage Affectation;
    std::vector<TPlage> Apres;  // in end-date order
  } CAS[] = {
      {"a change of class from 1 February",
       {{1, JourScolaire(9, 1), OUVERT}},
       {2, JourScolaire(2, 1), OUVERT},
       {{1, JourScolaire(9, 1), JourScolaire(1, 31)}, {2, JourScolaire(2, 1), OUVERT}}},
      {"a dated assignment at the start of an open membership",
       {{1, JourScolaire(2, 1), OUVERT}},
       {2, JourScolaire(2, 1), JourScolaire(6, 30)},
       {{2, JourScolaire(2, 1), JourScolaire(6, 30)}, {1, JourScolaire(7, 1), OUVERT}}},
      {"the same class over the next days extends the membership",
       {{1, JourScolaire(9, 1), JourScolaire(1, 31)}},
       {1, JourScolaire(2, 1), JourScolaire(6, 30)},
       {{1, JourScolaire(9, 1), JourScolaire(6, 30)}}},
      {"no class from 1 February",
       {{1, JourScolaire(9, 1), JourScolaire(1, 31)},
        {2, JourScolaire(2, 1), JourScolaire(3, 31)},
        {1, JourScolaire(4, 1), OUVERT}},
       {0, JourScolaire(2, 1), OUVERT},
       {{1, JourScolaire(9, 1), JourScolaire(1, 31)}}},
      {"no class over February cuts an open membership in two",
       {{1, JourScolaire(9, 1), OUVERT}},
       {0, JourScolaire(2, 1), JourScolaire(2, 28)},
       {{1, JourScolaire(9, 1), JourScolaire(1, 31)}, {1, JourScolaire(3, 1), OUVERT}}},
      // The membership that runs past the window keeps its days after it.
      {"February alone in another class",
       {{1, JourScolaire(9, 1), OUVERT}},
       {2, JourScolaire(2, 1), JourScolaire(2, 28)},
       {{1, JourScolaire(9, 1), JourScolaire(1, 31)},
        {2, JourScolaire(2, 1), JourScolaire(2, 28)},
        {1, JourScolaire(3, 1), OUVERT}}},
      // The days of the window before a membership inside it take the class too.
      {"a window around a shorter membership",
       {{1, JourScolaire(10, 1), JourScolaire(10, 31)}},
       {2, JourScolaire(9, 1), JourScolaire(6, 30)},
       {{2, JourScolaire(9, 1), JourScolaire(6, 30)}}},
      {"a window that ends inside a later membership",
       {{1, JourScolaire(11, 1), OUVERT}},
       {2, JourScolaire(9, 1), JourScolaire(11, 30)},
       {{2, JourScolaire(9, 1), JourScolaire(11, 30)}, {1, JourScolaire(12, 1), OUVERT}}},
      {"the same class again over a window it covers changes nothing",
       {{1, JourScolaire(9, 1), OUVERT}},
       {1, JourScolaire(2, 1), JourScolaire(2, 28)},
       {{1, JourScolaire(9, 1), OUVERT}}},
      {"a first class",
       {},
       {1, JourScolaire(9, 2), OUVERT},
       {{1, JourScolaire(9, 2), OUVERT}}},
  };
  int n = 0;
  for (const auto& c : CAS) {
    ++n;
    const uint32_t classes[] = {0, CreerC("A" + std::to_string(n)), CreerC("B" + std::to_string(n))};
    const uint32_t e = CreerE("E" + std::to_string(n));
    for (const TPlage& p : c.Avant) ASSERT_TRUE(CreerRelationClasseEleve(classes[p.Classe], e, p.Debut, p.Fin)) << c.Nom;
    EXPECT_TRUE(AffecterEleveAClasse(e, classes[c.Affectation.Classe], c.Affectation.Debut, c.Affectation.Fin))
        << c.Nom;
    essai::ScolariteDeTest::TAppartenances attendu;
    for (const TPlage& p : c.Apres) attendu.emplace_back(classes[p.Classe], p.Debut, p.Fin);
    EXPECT_EQ(Appartenances(e), attendu) << c.Nom;
  }
}

TEST_F(RelationClasseEleve, MembershipsOfOneStudentAndClassNeverEndTheSameDay) {
  const uint32_t a = CreerC("A"), e = CreerE("E");
  const int32_t compteur = TableRelationClasseEleve().Compteur();
  ASSERT_TRUE(CreerRelationClasseEleve(a, e, JourScolaire(9, 1), JourScolaire(10, 31)));
  EXPECT_FALSE(CreerRelationClasseEleve(a, e, JourScolaire(10, 1), JourScolaire(10, 31)));
  // The refused creation gave its ident back.
  EXPECT_EQ(TableRelationClasseEleve().Compteur(), compteur + 1);
  EXPECT_FALSE(CreerRelationClasseEleve(0, e, JourScolaire(11, 1), OUVERT));
  EXPECT_FALSE(AffecterEleveAClasse(e, 999, JourScolaire(11, 1), OUVERT));
  EXPECT_FALSE(AffecterEleveAClasse(0, a, JourScolaire(11, 1), OUVERT));
  // A blank membership is open-ended.
  TArticleRelationClasseEleve blanc;
  InitialiserArticleRelationClasseEleve(blanc);
  EXPECT_EQ(octets_le::LireU32(reinterpret_cast<const uint8_t*>(&blanc.Fin) + 4), 0x43E00000u);
}

// Memberships created overlapping (creation does not check) cannot all be shortened to the
// day before a new class: the assignment still ends, and the new class holds the window.
TEST_F(RelationClasseEleve, AnAssignmentOverOverlappingMembershipsEnds) {
  const uint32_t a = CreerC("A"), b = CreerC("B"), e = CreerE("E");
  ASSERT_TRUE(CreerRelationClasseEleve(a, e, JourScolaire(9, 2), JourScolaire(10, 31)));
  ASSERT_TRUE(CreerRelationClasseEleve(a, e, JourScolaire(10, 1), JourScolaire(11, 30)));
  EXPECT_TRUE(AffecterEleveAClasse(e, b, JourScolaire(10, 15), JourScolaire(12, 31)));
  EXPECT_EQ(DonnerClasseDeEleveALaDate(e, JourScolaire(12, 31)), b);
  EXPECT_TRUE(EstEleveDansClasse(e, b, JourScolaire(10, 15), JourScolaire(10, 15)));
  EXPECT_EQ(DonnerClasseDeEleveALaDate(e, JourScolaire(10, 14)), a);
}

TEST_F(RelationClasseEleve, QueriesByDateAndTheClassOfTheYear) {
  const uint32_t a = CreerC("A"), b = CreerC("B"), e = CreerE("E"), f = CreerE("F");
  ASSERT_TRUE(AffecterEleveAClasse(e, a, JourScolaire(9, 2), OUVERT));
  ASSERT_TRUE(AffecterEleveAClasse(e, b, JourScolaire(2, 1), JourScolaire(6, 30)));
  EXPECT_EQ(DonnerClasseDeEleveALaDate(e, JourScolaire(1, 31)), a);
  EXPECT_EQ(DonnerClasseDeEleveALaDate(e, JourScolaire(2, 1)), b);
  // The bounds of the membership of a date, held within the school year.
  EXPECT_EQ(DonnerDebutClasseALaDate(e, JourScolaire(3, 1)), JourScolaire(2, 1));
  EXPECT_EQ(DonnerFinClasseALaDate(e, JourScolaire(3, 1)), JourScolaire(6, 30));
  EXPECT_EQ(DonnerDebutClasseALaDate(e, JourScolaire(7, 1)), JourScolaire(7, 1));
  EXPECT_EQ(DonnerFinClasseALaDate(e, JourScolaire(7, 1)), JourScolaire(9, 2) + 364);
  EXPECT_EQ(DonnerFinClasseALaDate(f, JourScolaire(7, 1)), 0);
  EXPECT_EQ(DonnerPremiereClasseDeEleve(e, JourScolaire(9, 2), JourScolaire(8, 31)), a);
  // The open-ended membership beats any dated one; it overlaps every later window.
  EXPECT_EQ(DonnerDerniereClasseDeEleve(e, JourScolaire(9, 2), JourScolaire(8, 31)), a);
  EXPECT_EQ(DonnerFinDerniereClasseDeEleve(e, JourScolaire(9, 2), JourScolaire(8, 31)), OUVERT);
  EXPECT_EQ(DonnerClasseDeEleveALaDate(e, EncoderDate(2040, 1, 1)), a);
  EXPECT_EQ(CompterClassesDeEleve(e, JourScolaire(9, 2), JourScolaire(8, 31)), 2u);
  EXPECT_EQ(ListerClassesDeEleve(e, JourScolaire(9, 2), JourScolaire(8, 31)), (std::vector<uint32_t>{a, b}));
  double debut = 0, fin = 0;
  DonnerDatesScolariteEleve(e, debut, fin);
  EXPECT_EQ(debut, JourScolaire(9, 2));
  EXPECT_EQ(fin, JourScolaire(9, 2) + 364);
  DonnerDatesScolariteEleve(f, debut, fin);
  EXPECT_GT(debut, fin);
  // The students of a class: each once; the walk by record number and the hooks the others use.
  ASSERT_TRUE(AffecterEleveAClasse(f, b, JourScolaire(9, 2), OUVERT));
  EXPECT_EQ(ListerElevesDeClasse(b, JourScolaire(9, 2), JourScolaire(8, 31)), (std::vector<uint32_t>{e, f}));
  EXPECT_EQ(ListerElevesDontDerniereClasseEst(b, JourScolaire(9, 2), JourScolaire(8, 31)), (std::vector<uint32_t>{f}));
  EXPECT_EQ(CompterElevesDeClasse(a, JourScolaire(2, 1), JourScolaire(6, 30)), 0u);
  uint32_t commune = 0;
  EXPECT_FALSE(ElevesOntMemeClasseAnnuelle(commune, {e, f}));
  EXPECT_EQ(commune, 0u);
  EXPECT_EQ(ServicesEleve().ClassesDeEleve(e, JourScolaire(2, 1), JourScolaire(2, 2)), (std::vector<uint32_t>{b}));
  EXPECT_EQ(ServicesEleve().DerniereClasseSurAnnee(f), b);
  int visites = 0;
  ParcourirElevesDeClasse(b, true, JourScolaire(9, 2), OUVERT, [&] {
    EXPECT_EQ(RelationClasseEleveCourante().Eleve, TableEleve().NumeroCourant());
    return ++visites, false;
  });
  EXPECT_EQ(visites, 2);
}

TEST_F(RelationClasseEleve, DeletingAndLeavingAndTheRequests) {
  const uint32_t a = CreerC("A"), e = CreerE("E");
  const uint32_t identClasse = DonnerNumeroClasse(a), identEleve = DonnerNumeroEleve(e);
  std::vector<uint8_t> donnees(24);
  octets_le::EcrireU32(donnees.data(), identClasse);
  octets_le::EcrireU32(donnees.data() + 4, identEleve);
  octets_le::EcrireDouble(donnees.data() + 8, JourScolaire(9, 2));
  octets_le::EcrireDouble(donnees.data() + 16, OUVERT);
  EXPECT_EQ(Requete(0x802D0101, 0, std::vector<uint8_t>(donnees.begin(), donnees.begin() + 20)), 0);
  EXPECT_TRUE(Appartenances(e).empty());
  EXPECT_EQ(Requete(0x802D0101, 0, donnees), 1);
  ASSERT_EQ(Appartenances(e).size(), 1u);
  // 0x802D0201 carries a 32-bit day count.
  const uint32_t relation = DonnerRelationsDeEleve(e, 0, OUVERT).front();
  const uint32_t ident = TableRelationClasseEleve().DonnerIdent(relation);
  std::vector<uint8_t> jour(4);
  octets_le::EcrireU32(jour.data(), uint32_t(JourScolaire(9, 9)));
  EXPECT_EQ(Requete(0x802D0201, ident, jour), 1);
  EXPECT_EQ(std::get<1>(Appartenances(e).front()), JourScolaire(9, 9));
  EXPECT_EQ(Requete(0x802D0201, ident, {1, 2}), 0);
  // Leaving: the year's last membership ends on the leaving date (none: the end of the year).
  EXPECT_TRUE(TerminerClasseEleve(e));
  EXPECT_EQ(std::get<2>(Appartenances(e).front()), JourScolaire(9, 2) + 364);
  EXPECT_EQ(Requete(0x802D0300, ident, {}), 1);
  EXPECT_TRUE(Appartenances(e).empty());
  EXPECT_EQ(Requete(0x802D0300, ident, {}), 0);
  // A student's deletion takes its memberships away.
  ASSERT_TRUE(AffecterEleveAClasse(e, a, JourScolaire(9, 2), OUVERT));
  ServicesEleve().DonneesEleveSupprimees.Executer(e, false);
  EXPECT_TRUE(Appartenances(e).empty());
}

// The list forms of the date changes: 0x802D0204 ends the listed memberships, 0x802D0205
// starts them later and the student's group memberships that started earlier follow.
TEST_F(RelationClasseEleve, TheListFormsChangeTheDatesOfEachListedMembership) {
  const uint32_t a = CreerC("A"), g = CreerG("G"), e = CreerE("E"), f = CreerE("F");
  ASSERT_TRUE(AffecterEleveAClasse(e, a, JourScolaire(9, 2), OUVERT));
  ASSERT_TRUE(AffecterEleveAClasse(f, a, JourScolaire(9, 2), OUVERT));
  AffecterEleveAGroupe(e, g, JourScolaire(9, 2), JourScolaire(6, 30));
  auto liste = [](double date, const std::vector<uint32_t>& eleves) {
    std::vector<uint8_t> donnees(12 + 4 * eleves.size());
    octets_le::EcrireDouble(donnees.data(), date);
    octets_le::EcrireU32(donnees.data() + 8, uint32_t(eleves.size()));
    for (size_t i = 0; i < eleves.size(); ++i)
      octets_le::EcrireU32(donnees.data() + 12 + 4 * i,
                           TableRelationClasseEleve().DonnerIdent(DonnerRelationsDeEleve(eleves[i], 0, OUVERT).front()));
    return donnees;
  };
  EXPECT_EQ(Requete(0x802D0205, 0, liste(JourScolaire(10, 1), {e})), 1);
  EXPECT_EQ(Appartenances(e), (essai::ScolariteDeTest::TAppartenances{{a, JourScolaire(10, 1), OUVERT}}));
  ASSERT_TRUE(PositionnerRelationGroupeEleveSurPeriode(e, g, 0, OUVERT));
  EXPECT_EQ(RelationGroupeEleveCourante().Debut, JourScolaire(10, 1));
  EXPECT_EQ(RelationGroupeEleveCourante().Fin, JourScolaire(6, 30));
  EXPECT_EQ(Requete(0x802D0204, 0, liste(JourScolaire(5, 31), {e, f})), 1);
  EXPECT_EQ(Appartenances(e), (essai::ScolariteDeTest::TAppartenances{{a, JourScolaire(10, 1), JourScolaire(5, 31)}}));
  EXPECT_EQ(Appartenances(f), (essai::ScolariteDeTest::TAppartenances{{a, JourScolaire(9, 2), JourScolaire(5, 31)}}));
  ASSERT_TRUE(PositionnerRelationGroupeEleveSurPeriode(e, g, 0, OUVERT));
  EXPECT_EQ(RelationGroupeEleveCourante().Fin, JourScolaire(6, 30));
  // A count that runs past the block changes nothing.
  std::vector<uint8_t> court = liste(JourScolaire(4, 30), {e});
  court[8] = 2;
  EXPECT_EQ(Requete(0x802D0204, 0, court), 0);
  EXPECT_EQ(std::get<2>(Appartenances(e).front()), JourScolaire(5, 31));
}

// The list form assigns each listed student that exists; a record number without student is
// passed over.
TEST_F(RelationClasseEleve, AListOfStudentsIsAssignedStudentByStudent) {
  const uint32_t a = CreerC("A"), b = CreerC("B"), e = CreerE("E"), f = CreerE("F");
  ASSERT_TRUE(AffecterEleveAClasse(f, a, JourScolaire(9, 2), OUVERT));
  TListeNumerosLocale liste;
  for (uint32_t eleve : {e, 999u, f}) AjouterEnFinDeListeNumeros(eleve, liste.liste);
  AffecterElevesAClasse(liste.liste, b, JourScolaire(2, 1), OUVERT);
  EXPECT_EQ(Appartenances(e), (essai::ScolariteDeTest::TAppartenances{{b, JourScolaire(2, 1), OUVERT}}));
  EXPECT_EQ(Appartenances(f), (essai::ScolariteDeTest::TAppartenances{{a, JourScolaire(9, 2), JourScolaire(1, 31)},
                                                                     {b, JourScolaire(2, 1), OUVERT}}));
  EXPECT_EQ(TableRelationClasseEleve().Nombre(), 3u);
  // No class: both leave from 1 March.
  AffecterElevesAClasse(liste.liste, 0, JourScolaire(3, 1), OUVERT);
  EXPECT_EQ(DonnerClasseDeEleveALaDate(e, JourScolaire(3, 1)), 0u);
  EXPECT_EQ(DonnerClasseDeEleveALaDate(f, JourScolaire(3, 1)), 0u);
  EXPECT_EQ(DonnerClasseDeEleveALaDate(f, JourScolaire(2, 28)), b);
}

// The walks of a class's and a group's students in name order (the student table's key 2):
// each member once, in that key's order whatever order the records were made in, nobody else;
// the walk stops at the first true answer, the student current in each call, the student
// table's position given back.
TEST_F(RelationClasseEleve, TheWalksInNameOrderVisitTheMembersOnceInTheKeysOrder) {
  const uint32_t a = CreerC("A"), b = CreerC("B"), g = CreerG("G");
  const uint32_t durand = CreerE("DURAND"), abel = CreerE("ABEL"), aaron = CreerE("AARON"),
                 martin = CreerE("MARTIN"), bernard = CreerE("BERNARD"), zola = CreerE("ZOLA");
  for (uint32_t e : {durand, abel, martin, bernard}) ASSERT_TRUE(AffecterEleveAClasse(e, a, JourScolaire(9, 2), OUVERT));
  for (uint32_t e : {aaron, zola}) ASSERT_TRUE(AffecterEleveAClasse(e, b, JourScolaire(9, 2), OUVERT));
  // Martin leaves A over February: two memberships of the year, one student.
  ASSERT_TRUE(AffecterEleveAClasse(martin, b, JourScolaire(2, 1), JourScolaire(2, 28)));
  for (uint32_t e : {zola, durand, abel}) AffecterEleveAGroupe(e, g, JourScolaire(9, 2), OUVERT);
  AffecterEleveAGroupe(durand, g, JourScolaire(3, 1), OUVERT);  // a second membership of the group

  // The order of the whole key, cut to `membres`.
  const auto dansLOrdreDeLaCle = [](const std::vector<uint32_t>& membres) {
    std::vector<uint32_t> ordre;
    for (uint32_t e : TableEleve().Numeros(2))
      if (std::find(membres.begin(), membres.end(), e) != membres.end()) ordre.push_back(e);
    return ordre;
  };
  const double annee = JourScolaire(9, 2), fin = annee + 364;
  using TParcours = bool (*)(uint32_t, double, double, const std::function<bool()>&);
  const struct {
    const char* Nom;
    TParcours Parcours;
    uint32_t Membres;
    double Debut, Fin;
    std::vector<uint32_t> Attendus;  // in name order
  } CAS[] = {
      {"class A over the year", ParcourirElevesDeClasseParOrdre, a, annee, fin, {abel, bernard, durand, martin}},
      {"class A over February", ParcourirElevesDeClasseParOrdre, a, JourScolaire(2, 1), JourScolaire(2, 28),
       {abel, bernard, durand}},
      {"class B over the year", ParcourirElevesDeClasseParOrdre, b, annee, fin, {aaron, martin, zola}},
      {"group G over the year", ParcourirElevesDeGroupeTries, g, annee, fin, {abel, durand, zola}},
      {"a class with no student", ParcourirElevesDeClasseParOrdre, CreerC("C"), annee, fin, {}},
  };
  for (const auto& c : CAS) {
    SCOPED_TRACE(c.Nom);
    ASSERT_TRUE(LireArticleXi(TableEleve().Xi(), zola));
    std::vector<uint32_t> vus;
    EXPECT_FALSE(c.Parcours(c.Membres, c.Debut, c.Fin, [&] {
      vus.push_back(TableEleve().NumeroCourant());
      return false;
    }));
    EXPECT_EQ(vus, c.Attendus);
    EXPECT_EQ(vus, dansLOrdreDeLaCle(c.Attendus));
    EXPECT_EQ(TableEleve().NumeroCourant(), zola);
    if (vus.size() < 2) continue;
    // Stopped at the second.
    vus.clear();
    EXPECT_TRUE(c.Parcours(c.Membres, c.Debut, c.Fin, [&] {
      vus.push_back(TableEleve().NumeroCourant());
      return vus.size() == 2;
    }));
    EXPECT_EQ(vus, std::vector<uint32_t>(c.Attendus.begin(), c.Attendus.begin() + 2));
  }
}

// The students of a class in the current group count only while they are in both at once.
TEST_F(RelationClasseEleve, TheCurrentGroupsStudentsInAClass) {
  const uint32_t a = CreerC("A"), b = CreerC("B"), g = CreerG("G"), h = CreerG("H");
  const uint32_t e = CreerE("E"), f = CreerE("F"), k = CreerE("K");
  ASSERT_TRUE(AffecterEleveAClasse(e, a, JourScolaire(9, 2), OUVERT));
  ASSERT_TRUE(AffecterEleveAClasse(f, a, JourScolaire(9, 2), OUVERT));
  ASSERT_TRUE(AffecterEleveAClasse(k, a, JourScolaire(9, 2), JourScolaire(1, 31)));
  ASSERT_TRUE(AffecterEleveAClasse(k, b, JourScolaire(2, 1), OUVERT));
  AffecterEleveAGroupe(e, g, JourScolaire(9, 2), OUVERT);
  AffecterEleveAGroupe(k, g, JourScolaire(2, 1), OUVERT);  // in G only once in class B
  const double debut = JourScolaire(9, 2), fin = debut + 364;
  ASSERT_TRUE(LireArticleXi(TableGroupe().Xi(), g));
  EXPECT_EQ(CompterElevesDuGroupeDansClasse(a, debut, fin), 1u);
  EXPECT_EQ(CompterElevesDuGroupeDansClasse(b, debut, fin), 1u);
  EXPECT_EQ(CompterElevesDuGroupeDansClasse(a, JourScolaire(2, 1), fin), 1u);
  ASSERT_TRUE(LireArticleXi(TableGroupe().Xi(), h));
  EXPECT_EQ(CompterElevesDuGroupeDansClasse(a, debut, fin), 0u);
}

// A class has students with a coefficient set of their own when one of its students of the
// year has one for period 1 (the coefficients' units keep the students' sets).
class RelationClasseEleveJeu : public essai::CoefficientsDeTest {};

TEST_F(RelationClasseEleveJeu, AClassWithAStudentsOwnCoefficientSet) {
  const uint32_t a = CreerC("A"), b = CreerC("B"), e = CreerE("E"), f = CreerE("F");
  ASSERT_TRUE(AffecterEleveAClasse(e, a, JourScolaire(9, 2), OUVERT));
  ASSERT_TRUE(AffecterEleveAClasse(f, b, JourScolaire(9, 2), OUVERT));
  EXPECT_FALSE(ClasseAElevesAvecJeuCoefficient(a));
  EXPECT_FALSE(ClasseAElevesAvecJeuCoefficient(b));
  const uint32_t jeu = Jeu(b, "LATINISTES", 1);
  ASSERT_NE(jeu, 0u);
  ASSERT_TRUE(Affecter(f, jeu, 1));
  ASSERT_EQ(JeuEleve(f, 1), jeu);
  EXPECT_FALSE(ClasseAElevesAvecJeuCoefficient(a));
  EXPECT_TRUE(ClasseAElevesAvecJeuCoefficient(b));
  // That student moved to class A for the whole year: B no longer has one.
  ASSERT_TRUE(AffecterEleveAClasse(f, a, JourScolaire(9, 2), OUVERT));
  EXPECT_TRUE(ClasseAElevesAvecJeuCoefficient(a));
  EXPECT_FALSE(ClasseAElevesAvecJeuCoefficient(b));
}

// The level of the class of the year, found by the level's name.
TEST_F(RelationClasseEleve, TheLevelOfTheClassOfTheYear) {
  const uint32_t sixieme = CreerN("6EME"), troisieme = CreerN("3EME");
  const uint32_t a = CreerC("6A", sixieme), b = CreerC("3B", troisieme), e = CreerE("E"), f = CreerE("F");
  ASSERT_TRUE(AffecterEleveAClasse(e, a, JourScolaire(9, 2), OUVERT));
  ASSERT_TRUE(AffecterEleveAClasse(e, b, JourScolaire(2, 1), JourScolaire(6, 30)));
  EXPECT_TRUE(EstEleveEnSixieme(e));  // the open-ended membership is the year's
  EXPECT_FALSE(EstEleveEnTroisieme(e));
  EXPECT_FALSE(EstEleveEnSeconde(e));  // no such level
  EXPECT_FALSE(EstEleveEnSixieme(f));  // no class
  ASSERT_TRUE(AffecterEleveAClasse(e, b, JourScolaire(2, 1), OUVERT));
  EXPECT_TRUE(EstEleveEnTroisieme(e));
  EXPECT_FALSE(EstEleveEnSixieme(e));
  EXPECT_TRUE(EstEleveDansClasseSurAnnee(e, b));
  EXPECT_FALSE(EstEleveDansClasseSurAnnee(e, a));
  EXPECT_FALSE(EstEleveDansClasseSurAnnee(f, 0));
  ASSERT_TRUE(PositionnerClasseAnnuelleDeEleve(e));
  EXPECT_EQ(TableClasse().NumeroCourant(), b);
  EXPECT_FALSE(PositionnerClasseAnnuelleDeEleve(f));
  EXPECT_EQ(TableClasse().NumeroCourant(), b);  // left where it was
}

// A student created into a class belongs to it over the school year of the base parameters.
TEST_F(RelationClasseEleve, AStudentCreatedIntoAClassIsDatedFromTheSchoolYear) {
  const uint32_t a = CreerC("A");
  ASSERT_TRUE(CreerEleve("NOUVEAU", "Paul", a, EncoderDate(2012, 5, 4)));
  const std::vector<uint32_t> r = DonnerRelationsDeEleve(TableEleve().NumeroCourant(), 0, OUVERT);
  ASSERT_EQ(r.size(), 1u);
  ASSERT_TRUE(TableRelationClasseEleve().SurReference(r[0], [a] {
    EXPECT_EQ(RelationClasseEleveCourante().Classe, a);
    EXPECT_EQ(RelationClasseEleveCourante().Debut, JourScolaire(9, 2));
    EXPECT_EQ(RelationClasseEleveCourante().Fin, JourScolaire(9, 2) + 364);
    return true;
  }));
}

// A principal teacher's students: each class once, even when the teacher holds both places.
TEST_F(RelationClasseEleve, ThePrincipalTeachersStudents) {
  const uint32_t p = CreerP("P"), a = CreerC("A"), b = CreerC("B"), c = CreerC("C");
  const uint32_t e = CreerE("E"), f = CreerE("F"), g = CreerE("G");
  ASSERT_TRUE(AffecterEleveAClasse(e, a, JourScolaire(9, 2), OUVERT));
  ASSERT_TRUE(AffecterEleveAClasse(f, b, JourScolaire(9, 2), OUVERT));
  ASSERT_TRUE(AffecterEleveAClasse(g, c, JourScolaire(9, 2), OUVERT));
  ASSERT_TRUE(TableClasse().SurReference(a, [p] {
    return ModifierPremierProfesseurPrincipalClasse(p) && ModifierSecondProfesseurPrincipalClasse(p);
  }));
  ASSERT_TRUE(TableClasse().SurReference(b, [p] { return ModifierSecondProfesseurPrincipalClasse(p); }));
  EXPECT_EQ(CompterElevesDesClassesDuProfesseurPrincipal(p, JourScolaire(9, 2), OUVERT), 2u);
  EXPECT_EQ(CompterElevesDesClassesDuProfesseurPrincipal(0, JourScolaire(9, 2), OUVERT), 0u);
  // Outside the user's perimeter, a class leaves the visible count only.
  ASSERT_TRUE(TableClasse().SurReference(b, [] {
    ClasseCourante().Visible = 0;
    return ModifierXi(TableClasse().Xi());
  }));
  EXPECT_EQ(CompterElevesDesClassesVisiblesDuProfesseurPrincipal(p, JourScolaire(9, 2), OUVERT), 1u);
  EXPECT_EQ(CompterElevesDesClassesDuProfesseurPrincipal(p, JourScolaire(9, 2), OUVERT), 2u);
}

}  // namespace
}  // namespace korvale
