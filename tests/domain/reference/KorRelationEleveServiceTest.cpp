#include "domain/reference/KorRelationEleveService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "tests/netbase/domain/EtapesNettoyageAbsentes.h"
#include "foundation/values/Octets.h"
#include "netbase/domain/NettoyageBase.h"
#include "netbase/files/FusionFichier.h"
#include "netbase/files/MonoFichier.h"
#include "users/DroitsSession.h"
#include "tests/domain/reference/PeriodesServiceDeTest.h"

namespace korvale {
namespace {

// The points over the period-service records of real services (made with their records).
class RelationEleveService : public essai::PeriodesServiceDeTest {
 protected:
  // Whether the (period, service) record counts the points.
  static void CompterPoints(uint32_t periode, uint32_t service, uint8_t compter) {
    ASSERT_TRUE(SurRPS(periode, service, [compter] { return ModifierPrendreEnCompteBonusRelationPeriodeService(compter); }));
  }
};

TEST_F(RelationEleveService, PointsAreSetChangedAndDeletedByPeriod) {
  const uint32_t e = CreerE("E"), s = Service(CreerM("MATHS"), CreerP("P"), CreerC("6A"), 0);
  CompterPoints(1, s, 1);  // trimester 2 does not count the points
  ASSERT_TRUE(SupprimerRPS(3, s));
  // No points on a pair without record: nothing; a period without record: nothing.
  EXPECT_FALSE(DefinirBonusEleveServicePeriode(e, s, 0, 1));
  EXPECT_FALSE(DefinirBonusEleveServicePeriode(e, s, 0x0200, 3));
  EXPECT_TRUE(DefinirBonusEleveServicePeriode(e, s, 0x0200, 1));
  EXPECT_FALSE(DefinirBonusEleveServicePeriode(e, s, 0x0200, 1));
  EXPECT_EQ(DonnerBonusEleveService(e, s, 1, false), 0x0200);
  EXPECT_TRUE(DefinirBonusEleveServicePeriode(e, s, 0x8100, 1));
  EXPECT_EQ(DonnerBonusEleveService(e, s, 1, false), 0x8100);
  EXPECT_EQ(DonnerBonusEleveService(e, s, 0, false), 0);
  ASSERT_TRUE(DefinirBonusEleveServicePeriode(e, s, 0x0100, 2));
  EXPECT_EQ(DonnerBonusEleveService(e, s, 2, false), 0);
  EXPECT_EQ(DonnerBonusEleveService(e, s, 2, true), 0x0100);
  // 0 and 0xFFFE delete the record.
  EXPECT_TRUE(DefinirBonusEleveServicePeriode(e, s, 0xFFFE, 1));
  EXPECT_EQ(TableRelationEleveService().Nombre(), 1u);
  EXPECT_TRUE(DefinirBonusEleveServicePeriode(e, s, 0, 2));
  EXPECT_EQ(TableRelationEleveService().Nombre(), 0u);
  // The creation request; the pair only once; a student's deletion takes its points.
  std::vector<uint8_t> donnees(10);
  octets_le::EcrireU32(donnees.data(), DonnerNumeroEleve(e));
  octets_le::EcrireU32(donnees.data() + 4, LireRPS(1, s).Ident);
  octets_le::EcrireU16(donnees.data() + 8, 0x0300);
  EXPECT_EQ(Requete(0x80330100, 0, std::vector<uint8_t>(donnees.begin(), donnees.begin() + 9)), 0);
  EXPECT_EQ(Requete(0x80330100, 0, donnees), 1);
  EXPECT_EQ(Requete(0x80330100, 0, donnees), 0);
  EXPECT_EQ(DonnerBonusEleveService(e, s, 1, false), 0x0300);
  ServicesEleve().DonneesEleveSupprimees.Executer(e, false);
  EXPECT_EQ(TableRelationEleveService().Nombre(), 0u);
}

TEST_F(RelationEleveService, TheNewYearsCleaningDeletesEveryStudentsPointsAndKeepsTheStudents) {
  const uint32_t e = CreerE("E"), f = CreerE("F"), s = Service(CreerM("MATHS"), CreerP("P"), CreerC("6A"), 0);
  ASSERT_TRUE(DefinirBonusEleveServicePeriode(e, s, 0x0200, 1));
  ASSERT_TRUE(DefinirBonusEleveServicePeriode(f, s, 0x8100, 2));
  ASSERT_TRUE(DefinirBonusEleveServicePeriode(f, s, 0x0100, 6));
  {
    essai::TEtapesNettoyageAbsentes absentes;
    NettoyerBase();
  }
  EXPECT_EQ(TableRelationEleveService().Nombre(), 0u);
  EXPECT_TRUE(ExisteEleve(e));
  EXPECT_TRUE(ExisteEleve(f));
}

// A teacher's file brings the points of its teacher's services in the periods still open to
// grades: new pairs are created, an existing pair takes the file's points, and each file ident
// stands for the base's record; another teacher's points and a closed period's stay out.
TEST_F(RelationEleveService, ATeachersFileMergesThePointsOfItsOwnOpenServices) {
  const uint32_t c = CreerC("6A"), e = CreerE("E"), f = CreerE("F");
  const uint32_t p = CreerP("P"), autre = CreerP("AUTRE");
  const uint32_t s = Service(CreerM("MATHS"), p, c, 0), t = Service(CreerM("SVT"), autre, c, 0);
  ASSERT_TRUE(DefinirBonusEleveServicePeriode(f, s, 0x0100, 1));
  uint32_t existante = 0;
  TableRelationEleveService().Parcourir([&] { return existante = TableRelationEleveService().IdentCourant(), true; });
  ASSERT_TRUE(SurRPC(c, 2, [] { return ModifierClotureNotesRelationPeriodeClasse(1); }));
  ASSERT_TRUE(EstClotureNotesPourService(2, s));
  const TDispositionFichier& section = TableRelationEleveService().DispositionMonoFichierDeVersion({"", 10, 0, 0, 0});
  ASSERT_EQ(section.Taille, 16);
  // A file record: its ident, the student's ident, the period-service record's ident, the points.
  const auto enSection = [](uint32_t ident, uint32_t eleve, uint32_t identRps, uint16_t bonus) {
    std::string r(16, '\0');
    auto* o = reinterpret_cast<uint8_t*>(r.data());
    octets_le::EcrireU32(o, ident);
    octets_le::EcrireU32(o + 4, TableEleve().DonnerIdent(eleve));
    octets_le::EcrireU32(o + 8, identRps);
    octets_le::EcrireU16(o + 12, bonus);
    return r;
  };
  ASSERT_NE(LireRPS(1, t).Ident, 0u);
  const std::string contenu = enSection(500, e, LireRPS(1, s).Ident, 0x0200) + enSection(501, f, LireRPS(1, s).Ident, 0x0300) +
                              enSection(502, e, LireRPS(1, t).Ident, 0x0400) + enSection(503, e, LireRPS(2, s).Ident, 0x0500);
  CreerCorrespondances();
  for (TTableDomaine* table : {&TableEleve(), &TableRelationPeriodeService()})
    table->Parcourir([table] {
      const int32_t ident = int32_t(table->IdentCourant());
      AjouterCorrespondanceIdent(table->Description().Code, ident, ident);
      return false;
    });
  ModifierIdentProfesseurConnecte(int32_t(TableProfesseur().DonnerIdent(p)));
  {
    TFluxMemoire flux(contenu);
    TModeFichierProfesseur mode(false);
    const TTableMonoFichier* forme = DonnerTableMonoFichier(".RES");
    ASSERT_NE(forme, nullptr);
    forme->Lire(flux, 4, {"", 10, 0, 0, 0});
  }
  ModifierIdentProfesseurConnecte(0);
  EXPECT_EQ(TableRelationEleveService().Nombre(), 2u);
  EXPECT_EQ(DonnerBonusEleveService(e, s, 1, true), 0x0200);
  EXPECT_EQ(DonnerBonusEleveService(f, s, 1, true), 0x0300);
  EXPECT_EQ(DonnerBonusEleveService(e, t, 1, true), 0);
  EXPECT_EQ(DonnerBonusEleveService(e, s, 2, true), 0);
  const auto correspondance = [](int32_t ident) { return TraduireIdentFichier(ident, 46) ? ident : -1; };
  EXPECT_EQ(correspondance(501), int32_t(existante));
  EXPECT_NE(correspondance(500), -1);
  EXPECT_EQ(correspondance(502), -1);
  DetruireCorrespondances();
}

TEST_F(RelationEleveService, AClassTurningSemestrialMovesItsPointsAndLosesTrimesterThree) {
  const uint32_t c = CreerC("6A"), e = CreerE("E"), s = Service(CreerM("MATHS"), CreerP("P"), c, 0);
  ASSERT_TRUE(AffecterEleveAClasse(e, c, essai::JourScolaire(9, 2), FIN_DES_TEMPS));
  for (uint32_t p = 1; p <= 6; ++p) CompterPoints(p, s, 1);
  for (uint32_t p : {1u, 2u, 3u}) ASSERT_TRUE(DefinirBonusEleveServicePeriode(e, s, uint16_t(0x0100 * p), p));
  ASSERT_TRUE(TableClasse().SurReference(c, [] { return ModifierNotationClasse(2); }));
  EXPECT_EQ(DonnerBonusEleveService(e, s, 4, false), 0x0100);
  EXPECT_EQ(DonnerBonusEleveService(e, s, 5, false), 0x0200);
  EXPECT_EQ(DonnerBonusEleveService(e, s, 3, false), 0);
  EXPECT_EQ(TableRelationEleveService().Nombre(), 2u);
  // Back to trimesters: semester 2's points go to trimester 2 and a copy to trimester 3.
  ASSERT_TRUE(TableClasse().SurReference(c, [] { return ModifierNotationClasse(1); }));
  EXPECT_EQ(DonnerBonusEleveService(e, s, 1, false), 0x0100);
  EXPECT_EQ(DonnerBonusEleveService(e, s, 2, false), 0x0200);
  EXPECT_EQ(DonnerBonusEleveService(e, s, 3, false), 0x0200);
}

TEST_F(RelationEleveService, AMonoFileCapsPositivePointsAtTwenty) {
  TTableDomaine& t = TableRelationEleveService();
  const TDispositionFichier& mono = t.DispositionMonoFichierDeVersion({"", 10, 0, 1, 0});
  for (const auto& [lu, attendu] : {std::pair<uint16_t, uint16_t>{0x1500, 0x1400}, {0x9500, 0x9500},
                                    {0x1400, 0x1400}, {0xFFFE, 0xFFFE}}) {
    std::vector<uint8_t> fichier(16, 0);
    octets_le::EcrireU32(fichier.data(), 5);
    octets_le::EcrireU16(fichier.data() + 12, lu);
    TArticleRelationEleveService a{};
    ASSERT_TRUE(t.VersMemoire(mono, fichier.data(), reinterpret_cast<uint8_t*>(&a), 1));
    EXPECT_EQ(a.Bonus, attendu) << lu;
  }
}

// A copy made for a period goes on that period's record of the service; a period the service
// has no record for, or a pair that exists, makes nothing.
TEST_F(RelationEleveService, APeriodsCopyGoesOnTheServicesRecordOfThatPeriod) {
  const uint32_t e = CreerE("E"), m = CreerM("MATHS"), p = CreerP("P"), c = CreerC("6A");
  const uint32_t s = Service(m, p, c, 0), t = Service(CreerM("SVT"), p, c, 0);
  ASSERT_TRUE(SupprimerRPS(3, s));
  EXPECT_TRUE(CreerRelationEleveServicePourPeriode(e, s, 2, 0x0300));
  EXPECT_EQ(DonnerBonusEleveService(e, s, 2, true), 0x0300);
  EXPECT_EQ(DonnerBonusEleveService(e, t, 2, true), 0);
  EXPECT_EQ(DonnerBonusEleveService(e, s, 1, true), 0);
  EXPECT_FALSE(CreerRelationEleveServicePourPeriode(e, s, 2, 0x0400));
  EXPECT_EQ(DonnerBonusEleveService(e, s, 2, true), 0x0300);
  EXPECT_FALSE(CreerRelationEleveServicePourPeriode(e, s, 3, 0x0400));
  EXPECT_FALSE(CreerRelationEleveServicePourPeriode(e, s, 0, 0x0400));
  EXPECT_EQ(TableRelationEleveService().Nombre(), 1u);
}

// The walks of one period-service record and of a whole service visit their own points only,
// each with the student table on the record's student; a step answering true stops them.
// Stepped with `SupprimerBonusSiPeriodeOuverte`, a service loses the points of its open
// periods and keeps those of a period closed to grades.
TEST_F(RelationEleveService, TheWalksOfARecordAndOfAServiceAndTheOpenPeriodsPointsDeletion) {
  const uint32_t c = CreerC("6A"), e = CreerE("E"), f = CreerE("F"), p = CreerP("P");
  const uint32_t s = Service(CreerM("MATHS"), p, c, 0), autre = Service(CreerM("SVT"), p, c, 0);
  for (uint32_t periode : {1u, 2u, 3u}) {
    ASSERT_TRUE(DefinirBonusEleveServicePeriode(e, s, uint16_t(0x0100 * periode), periode)) << periode;
    ASSERT_TRUE(DefinirBonusEleveServicePeriode(e, autre, 0x0100, periode)) << periode;
  }
  ASSERT_TRUE(DefinirBonusEleveServicePeriode(f, s, 0x8100, 2));
  // One record: its two students, each current in the student table with its record.
  std::vector<std::pair<uint32_t, uint16_t>> vus;
  const uint32_t rps2 = DonnerRelationPeriodeService(2, s);
  ASSERT_NE(rps2, 0u);
  ParcourirElevesDeRelationPeriodeService(rps2, [&] {
    EXPECT_EQ(RelationEleveServiceCourante().Eleve, TableEleve().NumeroCourant());
    EXPECT_EQ(RelationEleveServiceCourante().RelationPeriodeService, rps2);
    vus.emplace_back(TableEleve().NumeroCourant(), RelationEleveServiceCourante().Bonus);
    return false;
  });
  std::sort(vus.begin(), vus.end());
  EXPECT_EQ(vus, (std::vector<std::pair<uint32_t, uint16_t>>{{e, 0x0200}, {f, 0x8100}}));
  EXPECT_FALSE(ParcourirElevesDeRelationPeriodeService(0, [] { return true; }));
  // The service: its four records, none of the other service's; a true step stops the walk.
  std::vector<uint16_t> points;
  EXPECT_FALSE(ParcourirRelationsEleveServiceDeService(s, [&] {
    EXPECT_EQ(RelationEleveServiceCourante().Eleve, TableEleve().NumeroCourant());
    return points.push_back(RelationEleveServiceCourante().Bonus), false;
  }));
  std::sort(points.begin(), points.end());
  EXPECT_EQ(points, (std::vector<uint16_t>{0x0100, 0x0200, 0x0300, 0x8100}));
  int pas = 0;
  EXPECT_TRUE(ParcourirRelationsEleveServiceDeService(s, [&pas] { return ++pas == 2; }));
  EXPECT_EQ(pas, 2);
  // Trimester 2 closed for the class: its points stay, the open periods' go; the other
  // service keeps all its points.
  ASSERT_TRUE(SurRPC(c, 2, [] { return ModifierClotureNotesRelationPeriodeClasse(1); }));
  EXPECT_FALSE(ParcourirRelationsEleveServiceDeService(s, SupprimerBonusSiPeriodeOuverte));
  EXPECT_EQ(DonnerBonusEleveService(e, s, 1, true), 0);
  EXPECT_EQ(DonnerBonusEleveService(e, s, 3, true), 0);
  EXPECT_EQ(DonnerBonusEleveService(e, s, 2, true), 0x0200);
  EXPECT_EQ(DonnerBonusEleveService(f, s, 2, true), 0x8100);
  for (uint32_t periode : {1u, 2u, 3u}) EXPECT_EQ(DonnerBonusEleveService(e, autre, periode, true), 0x0100) << periode;
  EXPECT_EQ(TableRelationEleveService().Nombre(), 5u);
}

// A student's points are visited in record order (not in the key's period-service order), and
// the walk survives a step that deletes; a record goes by its ident once.
TEST_F(RelationEleveService, AStudentsPointsInRecordOrderAndADeletionByIdent) {
  const uint32_t e = CreerE("E"), f = CreerE("F"), p = CreerP("P"), c = CreerC("6A");
  const uint32_t s = Service(CreerM("MATHS"), p, c, 0), t = Service(CreerM("SVT"), p, c, 0);
  // Created in the reverse order of their period-service records.
  ASSERT_TRUE(DefinirBonusEleveServicePeriode(e, t, 0x0300, 3));
  ASSERT_TRUE(DefinirBonusEleveServicePeriode(e, s, 0x0200, 2));
  ASSERT_TRUE(DefinirBonusEleveServicePeriode(f, s, 0x0500, 2));
  ASSERT_TRUE(DefinirBonusEleveServicePeriode(e, s, 0x0100, 1));
  std::vector<uint32_t> numeros;
  std::vector<uint16_t> points;
  EXPECT_FALSE(ParcourirRelationsDeEleve(e, [&] {
    numeros.push_back(TableRelationEleveService().NumeroCourant());
    return points.push_back(RelationEleveServiceCourante().Bonus), false;
  }));
  EXPECT_TRUE(std::is_sorted(numeros.begin(), numeros.end()));
  EXPECT_EQ(points, (std::vector<uint16_t>{0x0300, 0x0200, 0x0100}));
  TTableDomaine& table = TableRelationEleveService();
  const uint32_t ident = table.DonnerIdent(numeros.front());
  EXPECT_TRUE(SupprimerRelationEleveServiceDeNumero(ident));
  EXPECT_FALSE(SupprimerRelationEleveServiceDeNumero(ident));
  EXPECT_EQ(DonnerBonusEleveService(e, t, 3, true), 0);
  ParcourirRelationsDeEleve(e, [&table] { return table.Supprimer(); });
  EXPECT_EQ(table.Nombre(), 1u);
  EXPECT_EQ(DonnerBonusEleveService(f, s, 2, true), 0x0500);
}

}  // namespace
}  // namespace korvale
