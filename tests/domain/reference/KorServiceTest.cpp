/*
 * Checks the service records of a school base: how they are read and written in the file layouts,
 * how they are searched and walked, and how requests change them. A test first builds its
 * subjects, teachers, classes, groups and services through short creation helpers, which give back
 * record numbers, then compares query results with those numbers. Requests and file records carry
 * idents instead, so the tests convert with Numero, DonnerIdent and the like before sending.
 * Several functions act on the current record of a table; SurReference makes a record current for
 * the time of a callback, and the walks do the same for each visit.
 */
#include "domain/reference/KorService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "domain/reference/KorParametresBase.h"
#include "domain/structure/KorEleveParcours.h"
#include "domain/structure/KorProfesseur.h"
#include "foundation/values/Octets.h"
#include "tests/domain/reference/ServiceDeTest.h"

namespace korvale {
namespace {

using essai::JourScolaire;

class Service : public essai::ScolariteDeTest {};

// Reads a 68-byte record into memory, then writes it in the 72-byte layout. The two differ from
// offset 60 on: the old one has the hourly volume at 60 and co-teaching as four bytes at 64, the
// new one has the rank at 60, the volume at 64 and single-byte flags from 68.
TEST_F(Service, OlderFilesReadWithTheirDefaultsAndAreWrittenInTheCurrentLayout) {
  TTableDomaine& t = TableService();
  const uint32_t maths = CreerM("MATHS"), prof = CreerP("DUPONT"), classe = CreerC("6A");
  const TDispositionFichier& ancienne = t.DispositionDeVersion({"", 8, 5, 0, 0});
  ASSERT_EQ(ancienne.Taille, 68);
  ASSERT_EQ(t.DispositionDeVersion({"", 9, 0, 0, 0}).Taille, 72);
  struct {
    uint32_t CoEnseigne;
    uint32_t Matiere;
    uint8_t Attendu;
    // Co-teaching takes four bytes in the old record but one in memory, and any non-zero value
    // must give 1. 0x100 checks this: its low byte is 0, so a plain cut to one byte would read it
    // as not co-taught. The subjects tried are a known one, none, and the unknown 9999.
    uint32_t MatiereAttendue;
  } const CAS[] = {{0, DonnerNumeroMatiere(maths), 0, maths}, {1, 0, 1, 0}, {0x100, 9999, 1, 0}};
  for (const auto& c : CAS) {
    std::vector<uint8_t> fichier(68, 0);
    octets_le::EcrireU32(fichier.data(), 77);
    fichier[4] = 1;  // main service
    octets_le::EcrireU32(fichier.data() + 20, 77);
    octets_le::EcrireU32(fichier.data() + 32, c.Matiere);
    octets_le::EcrireU32(fichier.data() + 36, DonnerNumeroProfesseur(prof));
    octets_le::EcrireU32(fichier.data() + 40, DonnerNumeroClasse(classe));
    octets_le::EcrireU32(fichier.data() + 60, 6);  // hourly volume
    octets_le::EcrireU32(fichier.data() + 64, c.CoEnseigne);
    TArticleService a{};
    ASSERT_TRUE(t.VersMemoire(ancienne, fichier.data(), reinterpret_cast<uint8_t*>(&a), 0));
    EXPECT_EQ(a.Ident, 77u);
    EXPECT_EQ(a.CoEnseigne, c.Attendu) << c.CoEnseigne;
    EXPECT_EQ(a.Matiere, c.MatiereAttendue);  // an unknown subject reads as none
    // The 68-byte record has no place for the rank and its indicator, and the article starts at
    // zero, so -1 and 1 can come only from the conversion.
    EXPECT_EQ(a.RangBulletin, -1);
    EXPECT_EQ(a.IndicateurBulletin, 1);
    EXPECT_EQ(a.VolumeHoraire, 6);
    EXPECT_EQ(a.Professeur, prof);
    EXPECT_EQ(a.Classe, classe);
    EXPECT_EQ(a.Perimetre, 1);
    // Saved in the 72-byte layout: rank, volume, flags after the setting values.
    std::vector<uint8_t> nouveau(72, 0xEE);
    // The buffer starts filled with 0xEE, so a field the writing skipped could not pass for a
    // written 0 or 1.
    ASSERT_TRUE(t.VersFichier(t.DispositionCourante(), reinterpret_cast<const uint8_t*>(&a), nouveau.data(), 0));
    EXPECT_EQ(static_cast<int32_t>(octets_le::LireU32(nouveau.data() + 60)), -1);
    EXPECT_EQ(octets_le::LireU32(nouveau.data() + 64), 6u);
    EXPECT_EQ(nouveau[68], c.Attendu);
    EXPECT_EQ(nouveau[69], 1);
    // The unknown 9999 is not kept through the round trip: it became 0 in memory and goes out as
    // 0.
    EXPECT_EQ(octets_le::LireU32(nouveau.data() + 32), c.MatiereAttendue != 0 ? DonnerNumeroMatiere(maths) : 0u);
  }
}

// The group's own service has class 0, so its teacher reaches the class through the class part,
// which carries both the class and the group. The third teacher serves 4B alone and must stay out
// of 4A's list.
TEST_F(Service, TheTeachersOfAClassAreThoseOfItsServicesAndItsGroupsClassParts) {
  const uint32_t classe = CreerC("4A"), autre = CreerC("4B"), groupe = CreerG("LATIN");
  const uint32_t m = CreerM("MATHS"), latin = CreerM("LATIN");
  const uint32_t p1 = CreerP("UN"), p2 = CreerP("DEUX"), p3 = CreerP("TROIS");
  ASSERT_NE(CreerS(1, m, p1, classe, 0), 0u);
  const uint32_t groupeService = CreerS(1, latin, p2, 0, groupe);
  ASSERT_NE(CreerS(1, latin, p2, classe, groupe, Numero(groupeService)), 0u);  // the class part
  ASSERT_NE(CreerS(1, m, p3, autre, 0), 0u);
  EXPECT_EQ(RemplirTableauProfesseursDeClasse(classe), (std::vector<uint32_t>{p1, p2}));
  EXPECT_TRUE(EstProfesseurDeClasse(classe, p2));
  EXPECT_FALSE(EstProfesseurDeClasse(classe, p3));
  EXPECT_FALSE(EstProfesseurDeClasse(0, p1));
  EXPECT_TRUE(ProfesseurAServices(p3));
  EXPECT_FALSE(ProfesseurAServices(CreerP("QUATRE")));
  TListeNumerosLocale liste;
  // The 99 is there to be lost: the filling must replace what the list held, so one value remains
  // and it is the teacher of 4B.
  AjouterDansListeNumeros(99, liste.liste);
  DonnerListeProfesseursDeClasse(autre, liste.liste);
  ASSERT_EQ(liste.liste.nombre, 1u);
  EXPECT_EQ(liste.liste.valeurs[0], p3);
}

// The main-service flag is part of the key, so a sub-service may repeat its main service's
// subject, teacher, class and group, while a second main service with those fields is refused with
// record number 0.
TEST_F(Service, KeyThreeAdmitsAMainServiceAndASubServiceOfTheSameFields) {
  const uint32_t maths = CreerM("MATHS"), prof = CreerP("DUPONT"), classe = CreerC("6A");
  const uint32_t s = CreerS(1, maths, prof, classe, 0);
  ASSERT_NE(s, 0u);
  // Created without a parent, a main service carries its own number as Pere.
  EXPECT_EQ(LireS(s).Pere, Numero(s));
  EXPECT_EQ(CreerS(1, maths, prof, classe, 0), 0u);
  EXPECT_NE(CreerS(0, maths, prof, classe, 0, Numero(s)), 0u);
  // The search takes the class before the teacher, the reverse of CreerS. Swapping them would
  // still compile, since both are plain record numbers.
  EXPECT_TRUE(RechercherService(1, maths, classe, prof, 0));
  // A teacher of 0 is compared like any other value; it does not stand for any teacher.
  EXPECT_FALSE(RechercherService(1, maths, classe, 0, 0));
}

// Resetting applies eleven default bytes to the services without settings of their own, and picks
// the bytes for Reglage13 and Reglage14 by the teachers found among the sub-services. The defaults
// start at 10 to 20 and the request brings 30 to 40, so a value tells which set it came from and
// which byte: 35 is byte 5 of the new set.
TEST_F(Service, TheSettingsResetFollowsTheSubServicesAndTheirTeachers) {
  uint8_t* d = ParametresBase().ReglagesServicesParDefaut;
  for (uint8_t i = 0; i < 11; ++i) d[i] = uint8_t(10 + i);
  const uint32_t maths = CreerM("MATHS"), classe = CreerC("6A");
  const uint32_t p1 = CreerP("A"), p2 = CreerP("B"), p3 = CreerP("C"), p4 = CreerP("D");
  const struct {
    const char* Nom;
    uint32_t Professeur;
    std::vector<uint32_t> SousServices;  // their teachers
    bool Propres;
    uint8_t Reglage13, Reglage14;
  } CAS[] = {{"no sub-service: byte 5", p1, {}, false, 35, 0},
             {"one teacher among the sub-services: byte 6", p2, {p2, p2}, false, 36, 0},
             {"two teachers: byte 4 and bytes 7, 8", p3, {p1, p2}, false, 34, 38},
             {"own settings: untouched", p4, {p1, p2}, true, 1, 0}};
  std::vector<uint32_t> services;
  // Raised before each use, this gives the sub-services distinct subject numbers 1001 to 1006.
  // Without it the two sub-services of the second case would have the same teacher, class and
  // subject, and the key would refuse the second.
  uint32_t sous = 1000;
  for (const auto& c : CAS) {
    const uint32_t s = CreerS(1, maths, c.Professeur, classe, 0);
    ASSERT_NE(s, 0u) << c.Nom;
    TArticleService a = LireS(s);
    // 1 and 0 lie outside both default sets, so in the case with own settings they show that the
    // reset left the fields alone.
    a.ReglagesPropres = c.Propres ? 1 : 0;
    a.Reglage13 = 1;
    a.Reglage14 = 0;
    ASSERT_TRUE(TableService().SurReference(s, [&a] { return ModifierArticleService(a); }));
    for (uint32_t p : c.SousServices) ASSERT_NE(CreerS(0, ++sous, p, classe, 0, Numero(s)), 0u);
    services.push_back(s);
  }
  // The request brings new defaults (30 to 40) over the ones the services were made with.
  std::vector<uint8_t> defauts;
  for (uint8_t i = 0; i < 11; ++i) defauts.push_back(uint8_t(30 + i));
  // Ten bytes instead of eleven must be refused; the full block follows.
  EXPECT_EQ(Requete(0x80310208, 0, std::vector<uint8_t>(defauts.begin(), defauts.begin() + 10)), 0);
  EXPECT_EQ(Requete(0x80310208, 0, defauts), 1);
  for (size_t i = 0; i < std::size(CAS); ++i) {
    const TArticleService a = LireS(services[i]);
    EXPECT_EQ(a.Reglage13, CAS[i].Reglage13) << CAS[i].Nom;
    EXPECT_EQ(a.Reglage14, CAS[i].Reglage14) << CAS[i].Nom;
    // Reglage16 takes the last byte (40) and Reglage11 the first (30). A service with its own
    // settings keeps 20 and 10, the defaults in force when it was created.
    EXPECT_EQ(a.Reglage16, CAS[i].Propres ? 20 : 40) << CAS[i].Nom;
    EXPECT_EQ(a.Reglage11, CAS[i].Propres ? 10 : 30) << CAS[i].Nom;
  }
}

// The student enters 6A for the year, then 6B from February. The second assignment overlaps the
// first as given, yet the query over February finds 6B alone, so entering 6B must end the stay in
// 6A.
TEST_F(Service, AStudentWhoChangesClassGetsTheServicesOfBothClassesOnce) {
  const uint32_t maths = CreerM("MATHS"), anglais = CreerM("ANGLAIS"), prof = CreerP("DUPONT");
  const uint32_t a = CreerC("6A"), b = CreerC("6B"), e = CreerE("E");
  const uint32_t sa = CreerS(1, maths, prof, a, 0), sb = CreerS(1, maths, prof, b, 0);
  const uint32_t sa2 = CreerS(1, anglais, prof, a, 0);
  CreerS(0, 500, prof, a, 0, Numero(sa));  // a sub-service of A's service comes with the class
  ASSERT_TRUE(AffecterEleveAClasse(e, a, JourScolaire(9, 2), JourScolaire(6, 30)));
  ASSERT_TRUE(AffecterEleveAClasse(e, b, JourScolaire(2, 1), JourScolaire(6, 30)));
  std::vector<uint32_t> vus;
  // The range covers both stays. Returning false lets the walk go on to the next service.
  ParcourirServicesDeEleve(e, JourScolaire(9, 1), JourScolaire(6, 30), [&] {
    vus.push_back(TableService().NumeroCourant());
    return false;
  });
  const std::vector<uint32_t> sousA = ListerSousServices(sa);
  ASSERT_EQ(sousA.size(), 1u);
  // Only the expected list is sorted: the walk itself must visit the services in ascending record
  // number and give each of them once, whichever class it comes from.
  std::vector<uint32_t> attendus = {sa, sb, sa2, sousA[0]};
  std::sort(attendus.begin(), attendus.end());
  EXPECT_EQ(vus, attendus);
  // Over February only: class B alone.
  EXPECT_EQ(ListerServicesDeEleve(e, JourScolaire(2, 1), JourScolaire(2, 28)), (std::vector<uint32_t>{sb}));
  // A membership's service of a subject family; the teacher who teaches it to the student there.
  const uint32_t famille = DonnerMatiereDeReferenceService(sb);
  // The service is looked up per membership, not per student: the same subject family gives the
  // service of 6A for one membership and that of 6B for the other. The English service of 6A
  // belongs to another subject and must not be chosen.
  for (uint32_t r : DonnerRelationsDeEleve(e, 0, FIN_DES_TEMPS)) {
    TArticleRelationClasseEleve m{};
    CopierArticleXi(TableRelationClasseEleve().Xi(), r, &m);
    EXPECT_EQ(DonnerServiceDeEleveParMatiereDeReference(r, famille), m.Classe == b ? sb : sa);
  }
  EXPECT_TRUE(ProfesseurEnseigneMatiereAEleve(famille, prof, e, b));
  EXPECT_FALSE(ProfesseurEnseigneMatiereAEleve(famille, CreerP("AUTRE"), e, b));
  // The teacher and the subject are right here, but the new class 6C has neither the student nor a
  // service.
  EXPECT_FALSE(ProfesseurEnseigneMatiereAEleve(famille, prof, e, CreerC("6C")));
  EXPECT_TRUE(ProfesseurEnseigneMatiereDansClasse(famille, prof, a));
}

// Belonging to the group is not enough: a group's service concerns a student on a date when the
// student's class has a class part of it. Here 6A has one and 6B has none, so E is concerned in
// October and no longer in March, though still in the group.
TEST_F(Service, AGroupsServiceConcernsAMemberOnlyWhileInItsClass) {
  const uint32_t maths = CreerM("MATHS"), prof = CreerP("DUPONT");
  const uint32_t a = CreerC("6A"), b = CreerC("6B"), g = CreerG("LATIN");
  const uint32_t e = CreerE("E"), f = CreerE("F");
  // E in 6A until the end of January, then in 6B; F in 6B; both in the group all year.
  ASSERT_TRUE(AffecterEleveAClasse(e, a, JourScolaire(9, 2), JourScolaire(1, 31)));
  ASSERT_TRUE(AffecterEleveAClasse(e, b, JourScolaire(2, 1), JourScolaire(6, 30)));
  ASSERT_TRUE(AffecterEleveAClasse(f, b, JourScolaire(9, 2), JourScolaire(6, 30)));
  AffecterEleveAGroupe(e, g, JourScolaire(9, 2), JourScolaire(6, 30));
  AffecterEleveAGroupe(f, g, JourScolaire(9, 2), JourScolaire(6, 30));
  const uint32_t sg = CreerS(1, maths, prof, 0, g);
  const uint32_t pa = CreerS(1, maths, prof, a, g, Numero(sg));
  const uint32_t classeA = CreerS(1, CreerM("HISTOIRE"), prof, a, 0);
  ASSERT_NE(classeA, 0u);
  // The student is not an argument of these checks: they read the current record of the student
  // table, hence the wrapping. SurReference hands back the callback's result, which is why the
  // callback ends with true.
  ASSERT_TRUE(table->SurReference(e, [&] {
    EXPECT_TRUE(EstEleveConcerneParService(pa, 0, JourScolaire(10, 1)));
    EXPECT_FALSE(EstEleveConcerneParService(pa, 0, JourScolaire(3, 1)));  // in the group, no longer in 6A
    EXPECT_TRUE(EstEleveConcerneParService(sg, 0, JourScolaire(10, 1)));  // through its class part
    EXPECT_FALSE(EstEleveConcerneParService(sg, 0, JourScolaire(3, 1)));
    // Over a period, an overlap is enough: E leaves 6A at the end of January but was there for
    // part of the year.
    EXPECT_TRUE(EstEleveConcerneParServicePeriode(classeA, 0, JourScolaire(9, 2), JourScolaire(6, 30)));
    return true;
  }));
  std::vector<uint32_t> vus;
  // The comma expression records the student and then yields false, so that the walk continues. F
  // is in the group but never in 6A, so the class part gives E alone.
  ParcourirElevesDuService(pa, JourScolaire(9, 2), JourScolaire(6, 30), [&] { return vus.push_back(table->NumeroCourant()), false; });
  EXPECT_EQ(vus, std::vector<uint32_t>{e});
  vus.clear();
  // Walking the group service's students follows group membership without the class condition: E
  // and F both come out for 1 March, although the check above says that E is not concerned by this
  // service on that day.
  ParcourirElevesDuService(sg, JourScolaire(3, 1), JourScolaire(3, 1), [&] { return vus.push_back(table->NumeroCourant()), false; });
  std::sort(vus.begin(), vus.end());
  EXPECT_EQ(vus, (std::vector<uint32_t>{e, f}));
  // The current teacher's students: E through 6A's services; F's class 6B has no part of them.
  const auto duProfesseur = [&](uint32_t eleve) {
    // Both the teacher and the student are read as current records, so the two references are
    // nested.
    return TableProfesseur().SurReference(prof, [&] {
      return table->SurReference(eleve, [] { return EstEleveDuProfesseurCourant(JourScolaire(9, 2), JourScolaire(6, 30)); });
    });
  };
  EXPECT_TRUE(duProfesseur(e));
  EXPECT_FALSE(duProfesseur(f));
}

// Builds the complete tree of a group service. The class parts and the sub-service have the group
// service as Pere, while the mirrors have the sub-service as Pere, not the class part of their
// class.
TEST_F(Service, GroupServicesTheirClassPartsAndMirrors) {
  const uint32_t maths = CreerM("MATHS"), prof = CreerP("DUPONT"), autre = CreerP("MARTIN");
  const uint32_t n6 = CreerN("SIXIEME"), n5 = CreerN("CINQUIEME");
  const uint32_t a = CreerC("6A", n6), b = CreerC("5B", n5), g = CreerG("LATIN");
  const uint32_t e = CreerE("E"), f = CreerE("F");
  ASSERT_TRUE(AffecterEleveAClasse(e, a, JourScolaire(9, 2), FIN_DES_TEMPS));
  ASSERT_TRUE(AffecterEleveAClasse(f, b, JourScolaire(9, 2), FIN_DES_TEMPS));
  AffecterEleveAGroupe(e, g, JourScolaire(9, 2), JourScolaire(6, 30));
  // A group service, its class parts, a sub-service and its mirror under each class part.
  const uint32_t sg = CreerS(1, maths, prof, 0, g);
  const uint32_t pa = CreerS(1, maths, prof, a, g, Numero(sg)), pb = CreerS(1, maths, prof, b, g, Numero(sg));
  const uint32_t oral = CreerSM(maths, "Oral");
  const uint32_t ss = CreerS(0, oral, autre, 0, g, Numero(sg));
  const uint32_t ma = CreerS(0, oral, autre, a, g, Numero(ss)), mb = CreerS(0, oral, autre, b, g, Numero(ss));
  ASSERT_NE(mb, 0u);
  EXPECT_TRUE(EstPartieClasse(LireS(pa)));
  EXPECT_TRUE(EstMiroir(LireS(ma)));
  // The sub-services of a class part are the mirrors of its class.
  std::vector<uint32_t> vus;
  const TDescriptionPeriode annee{};
  // No service here has the class part as Pere, so its sub-services must be found by going up to
  // the group service, then down to the mirrors of the same class.
  ParcourirSousServices(pa, false, annee, [&] { return vus.push_back(TableService().NumeroCourant()), false; });
  EXPECT_EQ(vus, (std::vector<uint32_t>{ma}));
  // The class parts share the same Pere as the sub-service but are not listed with it, and the
  // mirrors one step lower are not listed either.
  EXPECT_EQ(ListerSousServices(sg), (std::vector<uint32_t>{ss}));
  vus.clear();
  ParcourirServicesRegroupes(sg, [&] { return vus.push_back(TableService().NumeroCourant()), false; });
  EXPECT_EQ(vus, (std::vector<uint32_t>{pa, pb}));
  // The mirror's own Matiere field holds the sub-subject; the function goes from it to the
  // subject.
  EXPECT_EQ(DonnerMatiereService(ma), maths);
  EXPECT_TRUE(EstProfesseurDuService(autre, ma));
  // Teaching a sub-service does not make someone a teacher of the class part above it when the
  // service is not co-taught.
  EXPECT_FALSE(EstProfesseurDuService(autre, pa));
  // The level of a group service: common to its students' classes, else none.
  EXPECT_EQ(DonnerNiveauDeService(sg), n6);
  // A class part takes the level of its own class, even while the group has no student from it.
  // The group service's level changes with its members: once F from 5B joins, two levels meet and
  // the answer is 0.
  EXPECT_EQ(DonnerNiveauDeService(pb), n5);
  AffecterEleveAGroupe(f, g, JourScolaire(9, 2), JourScolaire(6, 30));
  EXPECT_EQ(DonnerNiveauDeService(sg), 0u);
  // Deleting the group service takes its class parts and every sub-service with it.
  TableService().SurReference(sg, SupprimerService);
  // All six services must go with this one deletion, including the mirrors, which are two steps
  // below the group service.
  EXPECT_EQ(TableService().Nombre(), 0u);
}

// One class part is linked to a class service halfway through, and the state then carries on: the
// link and co-teaching checks and the final selection all depend on the services and changes made
// before them.
TEST_F(Service, QueriesOfGroupingsLinksAndCoTeachers) {
  const uint32_t maths = CreerM("MATHS"), latin = CreerM("LATIN"), p = CreerP("P"), q = CreerP("Q"), r = CreerP("R");
  const uint32_t a = CreerC("6A"), b = CreerC("6B"), g = CreerG("LATIN");
  const uint32_t sg = CreerS(1, latin, p, 0, g);
  const uint32_t pa = CreerS(1, latin, p, a, g, Numero(sg)), pb = CreerS(1, latin, p, b, g, Numero(sg));
  const uint32_t version = CreerSM(latin, "Version");
  const uint32_t ss = CreerS(0, version, p, 0, g, Numero(sg));
  const uint32_t ma = CreerS(0, version, p, a, g, Numero(ss)), mb = CreerS(0, version, p, b, g, Numero(ss));
  // Grouped services with the mirrors of each class part's class, after it.
  std::vector<uint32_t> vus;
  ParcourirServicesRegroupesEtSousServices(sg, true, [&] { return vus.push_back(TableService().NumeroCourant()), false; });
  EXPECT_EQ(vus, (std::vector<uint32_t>{pa, ma, pb, mb}));
  // The name is that of the sub-subject, whereas DonnerMatiereService on a mirror leads to the
  // subject.
  EXPECT_EQ(DonnerNomMatiereService(ma), "Version");
  // A class part's hourly volume is its group service's, in hours and minutes of the grid.
  TArticleService v = LireS(sg);
  v.VolumeHoraire = 3;
  ASSERT_TRUE(TableService().SurReference(sg, [&v] { return ModifierArticleService(v); }));
  // The grid step is a shared base setting, so it is put back after use. Keep to EXPECT between
  // the change and the restoring: a failed ASSERT would leave the test before the old value
  // returns.
  const int32_t pas = ParametresBase().GrilleHoraire.PasHoraire;
  ParametresBase().GrilleHoraire.PasHoraire = 30;
  // The volume counts grid steps: 3 steps of 30 minutes make 90 minutes, shown as 1h30. It was
  // written on the group service and is read here through the class part; the mirror gives an
  // empty text.
  EXPECT_EQ(DonnerTexteVolumeHoraireService(pa), "1h30");
  EXPECT_EQ(DonnerTexteVolumeHoraireService(ma), "");
  ParametresBase().GrilleHoraire.PasHoraire = pas;
  // A class part linked to a class service: the group service, its sub-services and mirrors
  // are linked services through it.
  const uint32_t classe = CreerS(1, maths, q, a, 0);
  EXPECT_FALSE(EstServiceLie(mb));
  EXPECT_EQ(CompterPartiesLiees(sg), 0u);
  TArticleService x = LireS(pa);
  x.Lien = Numero(classe);
  ASSERT_TRUE(TableService().SurReference(pa, [&x] { return ModifierArticleService(x); }));
  uint32_t lien = 0;
  // The link is held by 6A's class part alone, yet 6B's mirror counts as linked: the search goes
  // up to the group service and looks at its other class parts. The second argument receives the
  // number of the service linked to.
  EXPECT_TRUE(EstServiceLie(mb, &lien));
  EXPECT_EQ(lien, Numero(classe));
  EXPECT_TRUE(EstServiceLie(ss));
  EXPECT_EQ(CompterPartiesLiees(sg), 1u);
  // The linking side loses its place among the unlinked services; the service that receives the
  // link does not.
  EXPECT_FALSE(EstServicePrincipalSansLien(sg));
  EXPECT_TRUE(EstServicePrincipalSansLien(classe));
  EXPECT_FALSE(EstServiceLie(classe));
  // A co-taught class service: the other co-teacher, the sub-services of each teacher.
  x = LireS(classe);
  x.CoEnseigne = 1;
  ASSERT_TRUE(TableService().SurReference(classe, [&x] { return ModifierArticleService(x); }));
  const uint32_t nommee = CreerSM(maths, "MATHS"), oral = CreerSM(maths, "Oral");
  ASSERT_NE(CreerS(0, nommee, q, a, 0, Numero(classe)), 0u);
  const uint32_t deR = CreerS(0, nommee, r, a, 0, Numero(classe));
  ASSERT_NE(CreerS(0, oral, r, a, 0, Numero(classe)), 0u);
  // From the main service the other teacher is R; from R's own sub-service it is Q. The answer
  // depends on whose service is asked about.
  EXPECT_EQ(DonnerAutreCoEnseignant(classe), r);
  EXPECT_EQ(DonnerAutreCoEnseignant(deR), q);
  const TDescriptionPeriode annee{};
  // Given a sub-service, the count covers its whole main service: R has two there, one in the
  // subject-named sub-subject and one in Oral.
  EXPECT_EQ(CompterSousServicesDuProfesseur(deR, r, false, annee), 2u);
  EXPECT_EQ(CompterSousServicesDuProfesseur(classe, p, false, annee), 0u);
  EXPECT_TRUE(EstProfesseurDuService(r, classe));  // a co-teacher teaches the main service
  EXPECT_FALSE(EstProfesseurDuService(p, classe));
  // The selection of unlinked main services: the linked class part never; the class service by
  // its own teacher, a sub-service's teacher, or the teacher of the part linked to it.
  const uint32_t famille = DonnerMatiereDeReferenceService(classe);
  // A filter holds a class, subject families and teachers, in that order; 0 or an empty set sets
  // no condition.
  struct {
    TFiltreServicesPrincipaux Filtre;
    uint32_t Service;
    bool Retenu;
  } const CAS[] = {
      {{0, {}, {}}, pa, false},          {{0, {}, {}}, pb, true},       {{a, {}, {}}, pb, false},
      {{a, {famille}, {q}}, classe, true}, {{0, {}, {r}}, classe, true}, {{0, {}, {p}}, classe, true},
      {{0, {famille + 1}, {}}, classe, false}, {{0, {}, {CreerP("S")}}, classe, false},
  };
  for (const auto& c : CAS) EXPECT_EQ(EstServicePrincipalSansLienRetenu(c.Service, c.Filtre), c.Retenu) << c.Service;
}

// A service's divisions of the year come from classes. The group service has no class itself, so
// it takes division 2 from its class part in 6B, and a class service also takes those of the class
// parts linked to it.
TEST_F(Service, AStandardPeriodConcernsTheServicesOfClassesOfItsDivision) {
  const uint32_t maths = CreerM("MATHS"), p = CreerP("P"), g = CreerG("LATIN");
  const uint32_t trimestres = CreerC("6A"), semestres = CreerC("6B");
  ASSERT_TRUE(TableClasse().SurReference(semestres, [] { return ModifierNotationClasse(2); }));
  ASSERT_EQ(DonnerNotationClasseDeReference(trimestres), 1);
  const uint32_t deSemestres = CreerS(1, maths, p, semestres, 0), deTrimestres = CreerS(1, maths, p, trimestres, 0);
  const uint32_t groupe = CreerS(1, maths, p, 0, g);
  ASSERT_NE(CreerS(1, maths, p, semestres, g, Numero(groupe)), 0u);
  std::set<int32_t> decoupages;
  DonnerDecoupagesService(groupe, decoupages);
  EXPECT_EQ(decoupages, std::set<int32_t>{2});
  // The default selection: a standard period of the trimesters.
  ASSERT_EQ(GenreSelectionPeriode(), 2);
  ASSERT_EQ(DecoupageSelection(), 1);
  EXPECT_TRUE(ServiceConcerneParPeriodeSelectionnee(deTrimestres));
  EXPECT_FALSE(ServiceConcerneParPeriodeSelectionnee(deSemestres));
  EXPECT_FALSE(ServiceConcerneParPeriodeSelectionnee(groupe));
  // A class service of trimesters that receives the semesters' class part is concerned by both.
  TArticleService x = LireS(ListerServicesRegroupes(groupe)[0]);
  x.Lien = Numero(deTrimestres);
  ASSERT_TRUE(TableService().SurReference(ListerServicesRegroupes(groupe)[0], [&x] { return ModifierArticleService(x); }));
  // Emptied so that both values must come from this one call: 1 from the service's own class 6A, 2
  // from the linked class part in 6B.
  decoupages.clear();
  DonnerDecoupagesService(deTrimestres, decoupages);
  EXPECT_EQ(decoupages, (std::set<int32_t>{1, 2}));
}

// SupprimerService deletes the current service, the very one the walk stands on. The walk must
// still reach the two others: three visits and an empty table show that none was skipped.
TEST_F(Service, ACallbackMayDeleteTheServiceItVisits) {
  const uint32_t prof = CreerP("DUPONT"), a = CreerC("6A");
  std::vector<uint32_t> services;
  for (const char* m : {"MATHS", "ANGLAIS", "HISTOIRE"}) services.push_back(CreerS(1, CreerM(m), prof, a, 0));
  int visites = 0;
  ParcourirServicesDeClasse(a, false, [&] {
    ++visites;
    return SupprimerService();
  });
  EXPECT_EQ(visites, 3);
  EXPECT_EQ(TableService().Nombre(), 0u);
}

// Sends the field-changing requests one after another. A request that succeeds answers 1; data too
// short for its layout, or a service number that does not exist, answers 0.
TEST_F(Service, RequestsChangeFieldsAndRefuseShortData) {
  const uint32_t prof = CreerP("DUPONT"), a = CreerC("6A");
  const uint32_t s = CreerS(1, CreerM("MATHS"), prof, a, 0), t = CreerS(1, CreerM("ANGLAIS"), prof, a, 0);
  std::vector<uint8_t> valeur(4);
  octets_le::EcrireU32(valeur.data(), 5);
  EXPECT_EQ(Requete(0x80310207, Numero(s), valeur), 1);
  EXPECT_EQ(LireS(s).VolumeHoraire, 5);
  EXPECT_EQ(Requete(0x80310207, Numero(s), {1}), 0);
  // The link to another service, and back to none.
  octets_le::EcrireU32(valeur.data(), Numero(t));
  // A link is sent and stored as a service number, while CompterServicesLies below takes a record
  // number.
  EXPECT_EQ(Requete(0x8031020C, Numero(s), valeur), 1);
  EXPECT_EQ(LireS(s).Lien, Numero(t));
  EXPECT_EQ(CompterServicesLies(t), 1u);
  octets_le::EcrireU32(valeur.data(), 0);
  EXPECT_EQ(Requete(0x8031020C, Numero(s), valeur), 1);
  EXPECT_EQ(LireS(s).Lien, 0u);
  // The optional flag of a list, its value in the parameter.
  EXPECT_EQ(Requete(0x80310206, 1, Liste({Numero(s), Numero(t)})), 1);
  EXPECT_EQ(LireS(s).Facultatif, 1);
  EXPECT_EQ(LireS(t).Facultatif, 1);
  // The list announces three idents but has the bytes of one, so it is refused.
  EXPECT_EQ(Requete(0x80310206, 1, {3, 0, 0, 0, 1, 0, 0, 0}), 0);
  // The settings block over a list.
  std::vector<uint8_t> bloc(24, 0);
  octets_le::EcrireU32(bloc.data(), 42);
  // The eleven settings fill bytes 12 to 22 with 1 to 11, and byte 23 is the own-settings flag.
  // Their order is not that of the field numbers: Reglage10 takes byte 12, Reglage18 byte 15 and
  // Reglage17 byte 22.
  for (int i = 0; i < 11; ++i) bloc[12 + i] = uint8_t(i + 1);
  bloc[23] = 1;
  std::vector<uint8_t> liste = Liste({Numero(t)});
  bloc.insert(bloc.end(), liste.begin(), liste.end());
  EXPECT_EQ(Requete(0x80310209, 0, bloc), 1);
  EXPECT_EQ(LireS(t).Valeur1, 42u);
  EXPECT_EQ(LireS(t).Reglage10, 1);
  EXPECT_EQ(LireS(t).Reglage18, 4);
  EXPECT_EQ(LireS(t).Reglage17, 11);
  EXPECT_EQ(LireS(t).ReglagesPropres, 1);
  // Read before the deletion, since the check afterwards needs the number when the record is gone.
  const uint32_t numero = Numero(s);
  EXPECT_EQ(Requete(0x80310300, numero, {}), 1);
  EXPECT_EQ(DonnerServiceDeNumero(numero), 0u);
  EXPECT_EQ(Requete(0x80310300, 999, {}), 0);
}


// 0x0101: [main service number][sub-subject ident][teacher ident][coefficient][force][keep].
TEST_F(Service, ASubServiceRequestNamesItsMainServiceAndItsSubSubject) {
  const uint32_t prof = CreerP("DUPONT"), a = CreerC("6A"), maths = CreerM("MATHS");
  const uint32_t s = CreerS(1, maths, prof, a, 0), oral = CreerSM(maths, "ORAL");
  // Counts by going through the whole table rather than through the listing functions, so that a
  // sub-service created under another parent or sub-subject would not be counted.
  const auto sousServices = [&] {
    size_t n = 0;
    TableService().Parcourir([&] {
      const TArticleService& x = ServiceCourant();
      if (x.ServiceMatiere == 0 && x.Matiere == oral && x.Pere == Numero(s)) ++n;
      return false;
    });
    return n;
  };
  std::vector<uint8_t> donnees(18, 0);
  octets_le::EcrireU32(donnees.data(), Numero(s));
  // No sub-subject has this ident: the request must fail and leave no sub-service behind.
  octets_le::EcrireU32(donnees.data() + 4, 9999);
  octets_le::EcrireU16(donnees.data() + 12, 256);
  EXPECT_EQ(Requete(0x80310101, 0, donnees), 0);
  EXPECT_EQ(sousServices(), 0u);
  // The request wants the ident, whereas the created record's Matiere holds the record number, as
  // the count above compares it. The teacher field stays 0 and the creation is still accepted.
  octets_le::EcrireU32(donnees.data() + 4, TableSousMatiere().DonnerIdent(oral));
  EXPECT_EQ(Requete(0x80310101, 0, donnees), 1);
  EXPECT_EQ(sousServices(), 1u);
}

// 0x020F names classes, not services: its ident buffer is read in the class table.
TEST_F(Service, TheReportCardRanksOfAClassGoToTheClassesTheRequestNames) {
  const uint32_t prof = CreerP("DUPONT"), maths = CreerM("MATHS");
  const uint32_t a = CreerC("6A"), b = CreerC("6B"), c = CreerC("6C");
  const uint32_t sa = CreerS(1, maths, prof, a, 0), sb = CreerS(1, maths, prof, b, 0), sc = CreerS(1, maths, prof, c, 0);
  TArticleService modele = LireS(sa);
  modele.RangBulletin = 3;
  ASSERT_TRUE(TableService().SurReference(sa, [&modele] { return ModifierArticleService(modele); }));
  // 6C is not named in the request; its rank is kept to show that it stays as it was.
  const int32_t rangC = LireS(sc).RangBulletin;
  std::vector<uint8_t> donnees(4);
  octets_le::EcrireU32(donnees.data(), TableClasse().DonnerIdent(a));
  const std::vector<uint8_t> classes = Liste({TableClasse().DonnerIdent(b)});
  donnees.insert(donnees.end(), classes.begin(), classes.end());
  // A count that runs past the block: refused, nothing changed.
  std::vector<uint8_t> court = donnees;
  court[4] = 2;
  EXPECT_EQ(Requete(0x8031020F, 0, court), 0);
  // 6B is the one ident really present in the refused list, yet its rank must not move: the count
  // has to be checked before the first write.
  EXPECT_NE(LireS(sb).RangBulletin, 3);
  EXPECT_EQ(Requete(0x8031020F, 0, donnees), 1);
  EXPECT_EQ(LireS(sb).RangBulletin, 3);
  EXPECT_EQ(LireS(sc).RangBulletin, rangC);
}

}  // namespace
}  // namespace korvale
