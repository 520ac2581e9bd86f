#include "domain/reference/KorPerimetreProfesseur.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "domain/reference/KorParametresBase.h"
#include "foundation/objects/Flux.h"
#include "foundation/values/Octets.h"
#include "netbase/files/MonoFichier.h"
#include "domain/reference/KorRelationEleveService.h"
#include "domain/reference/KorRelationPeriodeService.h"
#include "tests/domain/reference/PeriodesServiceDeTest.h"
#include "tests/domain/reference/ServiceDeTest.h"

namespace korvale {
namespace {

using essai::JourScolaire;

class PerimetreProfesseur : public essai::ScolariteDeTest {
 protected:
  void AvantBase() override {
    ScolariteDeTest::AvantBase();
    OublierReglesPerimetre();
    InitialiserPerimetreProfesseur();
  }
  void TearDown() override {
    OublierReglesPerimetre();
    ScolariteDeTest::TearDown();
  }
  // The records of table `extension` that the file of teacher `professeur` carries.
  TBlocListes Collecter(uint32_t professeur) {
    TBlocListes bloc;
    CollecterPerimetreProfesseur(bloc, int32_t(TableProfesseur().DonnerIdent(professeur)));
    return bloc;
  }
  static std::set<uint32_t> Numeros(TBlocListes& bloc, const char* extension) {
    std::set<uint32_t> numeros;
    for (int32_t ident : bloc[EmplacementMonoFichier(extension)])
      numeros.insert(DonnerTableDomaine(extension)->DonnerReference(uint32_t(ident)));
    return numeros;
  }
  static void Inscrire(uint32_t classe, uint32_t eleve, double debut = JourScolaire(9, 2),
                       double fin = JourScolaire(7, 4)) {
    ASSERT_TRUE(CreerRelationClasseEleve(classe, eleve, debut, fin));
  }
};

// A teacher's file carries its own services and those of the classes it is a principal teacher
// of, with their classes, the other principal teachers and the students of the year; a class
// of another teacher, a past membership and the other teachers' services stay out.
TEST_F(PerimetreProfesseur, TheServicesOfTheTeacherAndOfItsClassesBringTheirClassesAndStudents) {
  ParametresBase(0).DebutAnneeScolaire = JourScolaire(9, 2);
  const uint32_t maths = CreerM("MATHS"), anglais = CreerM("ANGLAIS");
  const uint32_t p = CreerP("DUPONT"), q = CreerP("MARTIN"), r = CreerP("DURAND"), seul = CreerP("SEUL");
  const uint32_t a = CreerC("3A"), b = CreerC("3B"), c = CreerC("3C");
  const uint32_t sp = CreerS(1, maths, p, a, 0), sq = CreerS(1, anglais, q, b, 0), sr = CreerS(1, anglais, r, c, 0);
  ASSERT_TRUE(TableClasse().SurReference(b, [&] { return ModifierProfesseursPrincipauxClasse(p, r); }));
  const uint32_t e1 = CreerE("UN"), e2 = CreerE("DEUX"), e3 = CreerE("TROIS"), ancien = CreerE("ANCIEN");
  Inscrire(a, e1);
  Inscrire(b, e2);
  Inscrire(c, e3);
  Inscrire(a, ancien, JourScolaire(9, 2) - 400, JourScolaire(9, 2) - 40);

  TBlocListes bloc = Collecter(p);
  EXPECT_EQ(Numeros(bloc, ".SER"), (std::set<uint32_t>{sp, sq}));
  EXPECT_EQ(Numeros(bloc, ".ELE"), (std::set<uint32_t>{e1, e2}));
  EXPECT_EQ(bloc[EmplacementMonoFichier(".RCE")].size(), 2u);
  const std::set<uint32_t> classes = Numeros(bloc, ".CLA");
  EXPECT_TRUE(classes.count(a) && classes.count(b));
  EXPECT_FALSE(classes.count(c));
  const std::set<uint32_t> professeurs = Numeros(bloc, ".PRO");
  EXPECT_TRUE(professeurs.count(p) && professeurs.count(q) && professeurs.count(r));  // r: second principal of 3B
  EXPECT_FALSE(professeurs.count(seul));
  const std::set<uint32_t> matieres = Numeros(bloc, ".MAT");
  EXPECT_TRUE(matieres.count(maths) && matieres.count(anglais));
  (void)sr;

  // A teacher with nothing: the seeds, the teacher, and nothing reached through services.
  TBlocListes vide = Collecter(seul);
  EXPECT_TRUE(vide[EmplacementMonoFichier(".SER")].empty());
  EXPECT_TRUE(vide[EmplacementMonoFichier(".ELE")].empty());
  EXPECT_EQ(vide[EmplacementMonoFichier(".PRO")].size(), 2u);  // the seed and the teacher
}

// A main service with no subject is given subject record 1, saved, before the file is written;
// a service that two walks reach is carried once.
TEST_F(PerimetreProfesseur, AServiceWithoutSubjectIsSavedWithTheFirstSubject) {
  ParametresBase(0).DebutAnneeScolaire = JourScolaire(9, 2);
  const uint32_t maths = CreerM("MATHS");
  ASSERT_TRUE(TableMatiere().Existe(1));
  const uint32_t p = CreerP("DUPONT"), a = CreerC("3A");
  ASSERT_TRUE(TableClasse().SurReference(a, [&] { return ModifierProfesseursPrincipauxClasse(p, 0); }));
  const uint32_t sans = CreerS(1, 0, p, a, 0), avec = CreerS(1, maths, p, a, 0);
  ASSERT_EQ(LireS(sans).Matiere, 0u);
  TBlocListes bloc = Collecter(p);
  EXPECT_EQ(LireS(sans).Matiere, 1u);
  EXPECT_EQ(Numeros(bloc, ".SER"), (std::set<uint32_t>{sans, avec}));
  EXPECT_TRUE(Numeros(bloc, ".MAT").count(1));
}

// A class part of a group service carries the group and the group memberships of the students
// of its class: a student met through the class and the group is carried once with both
// memberships; a member of the group from another class is not carried.
TEST_F(PerimetreProfesseur, AGroupServiceCarriesTheGroupMembershipsOfItsClassesStudents) {
  ParametresBase(0).DebutAnneeScolaire = JourScolaire(9, 2);
  const uint32_t latin = CreerM("LATIN"), p = CreerP("DUPONT");
  const uint32_t a = CreerC("3A"), b = CreerC("3B"), g = CreerG("LATIN3");
  const uint32_t partie = CreerS(1, latin, p, a, g);
  const uint32_t e1 = CreerE("UN"), e2 = CreerE("DEUX");
  Inscrire(a, e1);
  Inscrire(b, e2);
  for (uint32_t e : {e1, e2}) ASSERT_TRUE(CreerRelationGroupeEleve(g, e, JourScolaire(9, 2), JourScolaire(7, 4)));
  TBlocListes bloc = Collecter(p);
  EXPECT_TRUE(Numeros(bloc, ".SER").count(partie));
  EXPECT_TRUE(Numeros(bloc, ".GRO").count(g));
  EXPECT_EQ(Numeros(bloc, ".ELE"), (std::set<uint32_t>{e1}));
  EXPECT_EQ(bloc[EmplacementMonoFichier(".RGE")].size(), 1u);
  EXPECT_EQ(bloc[EmplacementMonoFichier(".RCE")].size(), 1u);
}

// A teacher's file writes its services in key 2 order, not in ident order: a linked service
// comes after the unlinked one it names even when it is older.
TEST_F(PerimetreProfesseur, ATeachersFileWritesItsServicesInKeyTwoOrder) {
  const uint32_t maths = CreerM("MATHS"), p = CreerP("DUPONT"), a = CreerC("3A"), b = CreerC("3B");
  const uint32_t lie = CreerS(1, maths, p, a, 0), cible = CreerS(1, maths, p, b, 0);
  TArticleService m = LireS(lie);
  m.Lien = Numero(cible);
  ASSERT_TRUE(TableService().SurReference(lie, [&m] { return ModifierArticleService(m); }));
  const TTableMonoFichier* mono = DonnerTableMonoFichier(".SER");
  ASSERT_NE(mono, nullptr);
  const TListePerimetre liste{int32_t(Numero(lie)), int32_t(Numero(cible))};
  TFluxMemoire flux;
  ASSERT_TRUE(mono->Ecrire(flux, &liste));
  const size_t taille = size_t(mono->Taille(1));
  ASSERT_EQ(flux.Donnees().size(), 2 * taille);
  auto ident = [&](size_t i) { return octets_le::LireU32(reinterpret_cast<const uint8_t*>(flux.Donnees().data()) + i * taille); };
  EXPECT_EQ(ident(0), Numero(cible));
  EXPECT_EQ(ident(1), Numero(lie));
}

// A service's period records travel with it, and the points of its students held only.
class PerimetrePeriodes : public essai::PeriodesServiceDeTest {
 protected:
  void AvantBase() override {
    PeriodesServiceDeTest::AvantBase();
    InitialiserRelationEleveService();
    OublierReglesPerimetre();
    InitialiserPerimetreProfesseur();
  }
  void TearDown() override {
    OublierReglesPerimetre();
    PeriodesServiceDeTest::TearDown();
  }
};

TEST_F(PerimetrePeriodes, AServicesPeriodRecordsAndItsStudentsPointsAreCarried) {
  ParametresBase(0).DebutAnneeScolaire = JourScolaire(9, 2);
  const uint32_t maths = CreerM("MATHS"), p = CreerP("DUPONT"), a = CreerC("3A"), b = CreerC("3B");
  const uint32_t s = Service(maths, p, a, 0), autre = Service(maths, CreerP("AUTRE"), b, 0);
  ASSERT_NE(s, 0u);
  std::set<uint32_t> rps;
  ParcourirPeriodesDeService(s, [&] { return rps.insert(TableRelationPeriodeService().NumeroCourant()), false; });
  ASSERT_FALSE(rps.empty());
  const uint32_t e1 = CreerE("UN"), e2 = CreerE("DEUX");
  ASSERT_TRUE(CreerRelationClasseEleve(a, e1, JourScolaire(9, 2), JourScolaire(7, 4)));
  const uint32_t premiere = *rps.begin();
  ASSERT_TRUE(CreerRelationEleveService(e1, premiere, 256));
  const uint32_t pointsE1 = TableRelationEleveService().NumeroCourant();
  ASSERT_TRUE(CreerRelationEleveService(e2, premiere, 512));  // a student the file does not hold
  TBlocListes bloc;
  CollecterPerimetreProfesseur(bloc, int32_t(TableProfesseur().DonnerIdent(p)));
  std::set<uint32_t> rpsTenues, points;
  for (int32_t ident : bloc[EmplacementMonoFichier(".RPS")]) rpsTenues.insert(TableRelationPeriodeService().DonnerReference(uint32_t(ident)));
  for (int32_t ident : bloc[EmplacementMonoFichier(".RES")]) points.insert(TableRelationEleveService().DonnerReference(uint32_t(ident)));
  EXPECT_EQ(rpsTenues, rps);
  EXPECT_EQ(points, std::set<uint32_t>{pointsE1});
  (void)autre;
}

}  // namespace
}  // namespace korvale
