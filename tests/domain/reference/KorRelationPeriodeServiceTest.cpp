#include "domain/reference/KorRelationPeriodeService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/objects/Flux.h"
#include "foundation/values/Octets.h"
#include "netbase/files/MonoFichier.h"
#include "tests/domain/reference/DevoirsDeTest.h"
#include "tests/domain/reference/PeriodesServiceDeTest.h"
#include "users/DroitsSession.h"

namespace korvale {
namespace {

using essai::JourScolaire;

class RelationPeriodeService : public essai::PeriodesServiceDeTest, public essai::DevoirsDeTest {
 protected:
  // A service's assignments are the program's, counted by the assignments' units.
  void AvantBase() override {
    PeriodesServiceDeTest::AvantBase();
    EnregistrerUnitesDevoirs();
  }
  void TearDown() override {
    PeriodesServiceDeTest::TearDown();
    OublierUnitesDevoirs();
  }
  static std::vector<uint8_t> Paire(uint32_t identPeriode, uint32_t identService) {
    std::vector<uint8_t> v(8);
    octets_le::EcrireU32(v.data(), identPeriode);
    octets_le::EcrireU32(v.data() + 4, identService);
    return v;
  }
  int32_t& Compteur() { return DonnerInfosBase(0).Compteurs[41]; }
  // Group `g` of students of class `a` (trimesters) and class `b` (turned semestrial): a mixed group.
  void GroupeMixte(uint32_t a, uint32_t b, uint32_t g) {
    ASSERT_TRUE(TableClasse().SurReference(b, [] { return ModifierNotationClasse(2); }));
    for (uint32_t classe : {a, b}) {
      const uint32_t e = CreerE("E" + std::to_string(classe));
      ASSERT_TRUE(AffecterEleveAClasse(e, classe, JourScolaire(9, 2), FIN_DES_TEMPS));
      AffecterEleveAGroupe(e, g, JourScolaire(9, 2), JourScolaire(6, 30));
    }
    TableGroupe().SurReference(g, [] { return ModifierNotationGroupe(4); });
  }
};

TEST_F(RelationPeriodeService, ANewServiceGetsAYearlyRecordAndOneDefaultRecordPerPeriod) {
  ASSERT_EQ(DonnerNombrePeriodes(), 9u);
  const uint32_t c = CreerC("6A"), s = Service(CreerM("MATHS"), CreerP("P"), c, 0);
  ASSERT_NE(s, 0u);
  EXPECT_EQ(DonnerNombreRelationsPeriodeService(), 10u);
  const TRPS r = LireRPS(2, s);
  ASSERT_NE(r.Ident, 0u);
  EXPECT_EQ(r.Note, 1);
  EXPECT_EQ(r.CoefficientSousService, 256);
  EXPECT_EQ(r.CoefficientMeilleureNote, 256);
  EXPECT_EQ(r.CoefficientMoinsBonneNote, 256);
  EXPECT_EQ(r.MoyenneDesSousServices + r.PrendreEnCompteBonus + r.DevoirsOptionnels + r.ReferenceElevesMemeClasse +
                r.ArrondiEleve + r.ArrondiClasse + r.Complement,
            0);
  EXPECT_NE(LireRPS(0, s).Ident, 0u);

  // A pair once only, an existing service and period; a refusal uses no ident.
  const int32_t compteur = Compteur();
  EXPECT_FALSE(CreerRelationPeriodeService(2, s));
  EXPECT_FALSE(CreerRelationPeriodeService(0, s));
  EXPECT_FALSE(CreerRelationPeriodeService(40, s));
  EXPECT_FALSE(CreerRelationPeriodeService(2, 99));
  const uint32_t identService = Numero(s);
  EXPECT_EQ(Requete(0x80320100, 0, Paire(DonnerIdentPeriode(2), identService)), 0);
  EXPECT_EQ(Requete(0x80320100, 0, Paire(0, 4242)), 0);
  EXPECT_EQ(Compteur(), compteur);
  ASSERT_TRUE(SupprimerRPS(2, s));
  std::vector<uint8_t> paire = Paire(DonnerIdentPeriode(2), identService);
  EXPECT_EQ(Requete(0x80320100, 0, std::vector<uint8_t>(paire.begin(), paire.end() - 1)), 0);
  EXPECT_EQ(Requete(0x80320100, 0, paire), 1);
  EXPECT_EQ(LireRPS(2, s).Note, 1);

  // A new period gives every service its record; its deletion takes them.
  ASSERT_TRUE(CreerPeriode("Stage", 0, 1));
  const uint32_t stage = TablePeriode().NumeroCourant();
  EXPECT_NE(LireRPS(stage, s).Ident, 0u);
  ASSERT_TRUE(PositionnerPeriodeSurIdent(DonnerIdentPeriode(stage)));
  SupprimerPeriodeCourante();
  EXPECT_EQ(LireRPS(stage, s).Ident, 0u);
  // So does the service's deletion.
  SupprimerServiceDeNumero(identService);
  EXPECT_EQ(DonnerNombreRelationsPeriodeService(), 0u);
}

TEST_F(RelationPeriodeService, SubServicesAndClassPartsTakeTheirRecordsFromTheirParent) {
  const uint32_t maths = CreerM("MATHS"), p = CreerP("P"), c = CreerC("6A");
  const uint32_t s = Service(maths, p, c, 0);
  ASSERT_EQ(Basculer(2, s), 1);  // trimester 2 no longer graded
  ASSERT_TRUE(SurRPS(1, s, [] { return ModifierDevoirsOptionnelsRelationPeriodeService(1); }));
  const uint32_t oral = SousService(s, CreerSM(maths, "ORAL"), 512);
  ASSERT_NE(oral, 0u);
  EXPECT_EQ(LireRPS(0, oral).Ident, 0u);  // no yearly record
  EXPECT_EQ(Note(1, oral), 1);
  EXPECT_EQ(Note(2, oral), 0);  // its parent does not grade trimester 2
  EXPECT_EQ(LireRPS(1, oral).DevoirsOptionnels, 1);
  EXPECT_EQ(LireRPS(2, oral).DevoirsOptionnels, 0);
  for (uint32_t slot : {1u, 2u, 3u}) EXPECT_EQ(LireRPS(slot, oral).CoefficientSousService, 512) << slot;
  EXPECT_EQ(LireRPS(4, oral).CoefficientSousService, 256);  // outside the class's division

  // A group service: the class part of each class of its students has no record and reads the
  // group service's.
  const uint32_t g = CreerG("LATIN"), e = CreerE("E");
  ASSERT_TRUE(AffecterEleveAClasse(e, c, JourScolaire(9, 2), FIN_DES_TEMPS));
  AffecterEleveAGroupe(e, g, JourScolaire(9, 2), JourScolaire(6, 30));
  const uint32_t gs = Service(CreerM("LATIN"), p, 0, g);
  ASSERT_NE(gs, 0u);
  const std::vector<uint32_t> parties = ListerServicesRegroupes(gs);
  ASSERT_EQ(parties.size(), 1u);
  EXPECT_EQ(LireRPS(1, parties[0]).Ident, 0u);
  EXPECT_EQ(DonnerRelationPeriodeService(1, parties[0]), DonnerRelationPeriodeService(1, gs));
  ASSERT_TRUE(SurRPS(4, gs, [] { return ModifierArrondiClasseRelationPeriodeService(3); }));
  InitialiserSelectionPeriode({4});
  EXPECT_EQ(DonnerArrondiClassePeriodeServiceCourant(parties[0]), 3);
  EXPECT_TRUE(ModifierArrondiEleveAnnuel(parties[0], 2));
  EXPECT_EQ(DonnerArrondiEleveAnnuel(gs), 2);
  // A group sub-service's weight goes on its own records over its classes' division; its
  // mirror has none.
  const uint32_t latinOral = SousService(gs, CreerSM(LireS(gs).Matiere, "ORAL"), 768);
  ASSERT_NE(latinOral, 0u);
  const std::vector<uint32_t> miroirs = ListerServicesRegroupes(latinOral);
  ASSERT_EQ(miroirs.size(), 1u);
  EXPECT_EQ(LireRPS(1, miroirs[0]).Ident, 0u);
  EXPECT_EQ(LireRPS(3, latinOral).CoefficientSousService, 768);
  EXPECT_EQ(LireRPS(4, latinOral).CoefficientSousService, 256);
  InitialiserSelectionPeriode({2});
  EXPECT_EQ(DonnerCoefficientSousServiceCommun(latinOral), 768);
}

TEST_F(RelationPeriodeService, AMainServicesFirstSubServiceTurnsItsAveragingBySubServicesOn) {
  const auto modes = [](uint32_t service) {
    std::string m;
    ParcourirPeriodesDeService(service, [&] { return m += char('0' + RelationPeriodeServiceCourante().MoyenneDesSousServices), false; });
    return m;
  };
  const uint32_t maths = CreerM("MATHS"), p = CreerP("P"), c = CreerC("6A"), s = Service(maths, p, c, 0);
  ASSERT_EQ(modes(s), "0000000000");
  const uint32_t oral = SousService(s, CreerSM(maths, "ORAL"));
  ASSERT_NE(oral, 0u);
  EXPECT_EQ(modes(s), "1111111111");
  EXPECT_EQ(LireRPS(2, oral).MoyenneDesSousServices, 0);  // the sub-service's own records keep theirs
  // A second sub-service leaves the setting as the user left it.
  ASSERT_TRUE(SurRPS(3, s, [] { return ModifierMoyenneDesSousServicesRelationPeriodeService(0); }));
  ASSERT_NE(SousService(s, CreerSM(maths, "ECRIT")), 0u);
  EXPECT_EQ(modes(s), "1110111111");

  // A group's sub-service: the group service's records, which its class parts read.
  const uint32_t g = CreerG("LATIN"), e = CreerE("E");
  ASSERT_TRUE(AffecterEleveAClasse(e, c, JourScolaire(9, 2), FIN_DES_TEMPS));
  AffecterEleveAGroupe(e, g, JourScolaire(9, 2), JourScolaire(6, 30));
  const uint32_t gs = Service(CreerM("LATIN"), p, 0, g), partie = ListerServicesRegroupes(gs).at(0);
  InitialiserSelectionPeriode({2});
  EXPECT_FALSE(DonnerMoyenneDesSousServicesCourant(partie));
  ASSERT_NE(SousService(gs, CreerSM(LireS(gs).Matiere, "ORAL")), 0u);
  EXPECT_EQ(modes(gs), "1111111111");
  EXPECT_TRUE(DonnerMoyenneDesSousServicesCourant(partie));
}

TEST_F(RelationPeriodeService, ReadersOfTheSelectedPeriodGiveTheDefaultsWithoutRecord) {
  const uint32_t maths = CreerM("MATHS"), s = Service(maths, CreerP("P"), CreerC("6A"), 0);
  const uint32_t oral = SousService(s, CreerSM(maths, "ORAL"));
  ASSERT_TRUE(SurRPS(5, s, [] {
    TRPS a = RelationPeriodeServiceCourante();
    a.CoefficientMeilleureNote = 512;
    a.CoefficientMoinsBonneNote = 128;
    a.PrendreEnCompteBonus = 1;
    a.DevoirsOptionnels = 1;
    return ModifierArticleRelationPeriodeService(a);
  }));
  ASSERT_TRUE(SurRPS(5, oral, [] { return ModifierPrendreEnCompteBonusRelationPeriodeService(1); }));
  InitialiserSelectionPeriode({5});
  EXPECT_EQ(DonnerCoefficientMeilleureNoteCourant(s), 512);
  EXPECT_EQ(DonnerCoefficientMoinsBonneNoteCourant(s), 128);
  EXPECT_EQ(DonnerParametrePeriodeServiceCourant(s), 1);
  EXPECT_EQ(DonnerPrendreEnCompteBonusCourant(s), 1);
  EXPECT_EQ(DonnerPrendreEnCompteBonusCourant(oral), 0);  // a sub-service never counts them
  ASSERT_TRUE(SupprimerRPS(5, s));
  EXPECT_EQ(DonnerCoefficientMeilleureNoteCourant(s), 256);
  EXPECT_EQ(DonnerCoefficientMoinsBonneNoteCourant(s), 256);
  EXPECT_EQ(DonnerCoefficientSousServiceCourant(s), 256);
  EXPECT_EQ(DonnerPrendreEnCompteBonusCourant(s), 0);
  // The averaging mode of a sub-service is its parent's.
  ASSERT_TRUE(SurRPS(5, oral, [] { return ModifierMoyenneDesSousServicesRelationPeriodeService(1); }));
  EXPECT_FALSE(DonnerMoyenneDesSousServicesCourant(oral));
  ASSERT_TRUE(CreerRelationPeriodeService(5, s));
  ASSERT_TRUE(ModifierMoyenneDesSousServicesRelationPeriodeService(1));
  EXPECT_TRUE(DonnerMoyenneDesSousServicesCourant(oral));
  EXPECT_TRUE(DonnerMoyenneDesSousServicesCourant(s));
}

TEST_F(RelationPeriodeService, DeletingARecordDeletesTheStudentsPointsHangingOnIt) {
  const uint32_t c = CreerC("6A"), e = CreerE("E"), s = Service(CreerM("MATHS"), CreerP("P"), c, 0);
  ASSERT_TRUE(SurRPS(1, s, [] { return ModifierPrendreEnCompteBonusRelationPeriodeService(1); }));
  ASSERT_TRUE(DefinirBonusEleveServicePeriode(e, s, 0x0200, 1));
  ASSERT_TRUE(DefinirBonusEleveServicePeriode(e, s, 0x0300, 2));
  EXPECT_EQ(DonnerBonusEleveService(e, s, 1, false), 0x0200);
  EXPECT_EQ(DonnerBonusEleveService(e, s, 2, false), 0);  // trimester 2 does not count them
  EXPECT_EQ(DonnerBonusEleveService(e, s, 2, true), 0x0300);
  EXPECT_EQ(Requete(0x80320300, LireRPS(1, s).Ident, {}), 1);
  EXPECT_EQ(Requete(0x80320300, 4242, {}), 0);
  EXPECT_EQ(LireRPS(1, s).Ident, 0u);
  EXPECT_EQ(TableRelationEleveService().Nombre(), 1u);
  SupprimerRelationsPeriodeDeService(s);
  EXPECT_EQ(TableRelationEleveService().Nombre(), 0u);
}

TEST_F(RelationPeriodeService, TogglingATrimesterHarmonisesTheYearAndTheSemesters) {
  const uint32_t maths = CreerM("MATHS"), c = CreerC("6A"), s = Service(maths, CreerP("P"), c, 0);
  const uint32_t oral = SousService(s, CreerSM(maths, "ORAL"));
  ASSERT_EQ(Notes(s), "111111");
  // Slots 1-3 trimesters, 4-5 semesters, 6 the year.
  struct Cas {
    uint32_t periode;
    const char* attendu;
  };
  for (const Cas& cas : {Cas{2, "101111"},    // trimester 1 still graded: the year stays graded
                         Cas{1, "001111"},    //
                         Cas{3, "000000"},    // the last one: the year and the semesters follow
                         Cas{1, "100111"}}) {  // grading trimester 1 grades the year and the semesters
    ASSERT_EQ(Basculer(cas.periode, s), 1) << cas.periode;
    EXPECT_EQ(Notes(s), cas.attendu) << cas.periode;
    EXPECT_EQ(Note(cas.periode, oral), cas.attendu[cas.periode - 1] - '0') << cas.periode;  // carried over
  }
  // A semester closed for the class keeps its flag.
  ASSERT_EQ(Basculer(1, s), 1);
  ASSERT_EQ(Notes(s), "000000");
  ASSERT_TRUE(SurRPC(c, 5, [] { return ModifierClotureAppreciationsRelationPeriodeClasse(1); }));
  ASSERT_EQ(Basculer(1, s), 1);
  EXPECT_EQ(Notes(s), "100101");
  EXPECT_EQ(Requete(0x8032020B, 4242, {}), 0);
}

TEST_F(RelationPeriodeService, TheGradedFlagIsFrozenByAssignmentsClosureAndAnUngradedParent) {
  const uint32_t maths = CreerM("MATHS"), p = CreerP("P"), c = CreerC("6A"), s = Service(maths, p, c, 0);
  const uint32_t oral = SousService(s, CreerSM(maths, "ORAL"));
  EXPECT_TRUE(PeutModifierNotePeriodeService(s, 1));
  EXPECT_TRUE(PeutModifierNotePeriodeService(oral, 1));
  ASSERT_TRUE(DonnerDevoirs(s, 2, JourScolaire(10, 1)));
  EXPECT_FALSE(PeutModifierNotePeriodeService(s, 1));
  SupprimerDevoirsDe(s);
  ASSERT_EQ(CompterDevoirsDuService(s), 0u);
  EXPECT_TRUE(PeutModifierNotePeriodeService(s, 1));
  ASSERT_TRUE(SurRPC(c, 2, [] { return ModifierClotureNotesRelationPeriodeClasse(1); }));
  EXPECT_FALSE(PeutModifierNotePeriodeService(s, 2));
  EXPECT_TRUE(EstClotureNotesPourService(2, s));
  EXPECT_EQ(DonnerNoteModifiable(s, 2), 0);
  EXPECT_EQ(DonnerNoteModifiable(s, 1), 1);
  EXPECT_EQ(DonnerNoteModifiable(s, 0), 0);
  ASSERT_EQ(Basculer(3, s), 1);
  EXPECT_FALSE(PeutModifierNotePeriodeService(oral, 3));
  // A group service: the assignments of its class parts.
  const uint32_t g = CreerG("LATIN"), e = CreerE("E");
  ASSERT_TRUE(AffecterEleveAClasse(e, c, JourScolaire(9, 2), FIN_DES_TEMPS));
  AffecterEleveAGroupe(e, g, JourScolaire(9, 2), JourScolaire(6, 30));
  const uint32_t gs = Service(CreerM("LATIN"), p, 0, g);
  EXPECT_TRUE(PeutModifierNotePeriodeService(gs, 1));
  ASSERT_TRUE(DonnerDevoirs(ListerServicesRegroupes(gs).at(0), 1, JourScolaire(10, 1)));
  EXPECT_FALSE(PeutModifierNotePeriodeService(gs, 1));
}

TEST_F(RelationPeriodeService, APeriodIsCompatibleWithTheDivisionOfTheServiceOrOfAMixedGroupsClasses) {
  const uint32_t p = CreerP("P"), a = CreerC("6A"), b = CreerC("6B"), g = CreerG("LATIN");
  ASSERT_NO_FATAL_FAILURE(GroupeMixte(a, b, g));
  const uint32_t s = Service(CreerM("MATHS"), p, a, 0), gs = Service(CreerM("LATIN"), p, 0, g);
  ASSERT_EQ(DonnerDecoupageService(gs), 4);
  struct Cas {
    uint32_t service, periode;
    bool compatible;
  };
  for (const Cas& cas : {Cas{s, 1, true}, Cas{s, 4, false}, Cas{s, 6, false}, Cas{s, 7, true}, Cas{gs, 2, true},
                         Cas{gs, 5, true}, Cas{gs, 6, false}, Cas{gs, 8, true}})
    EXPECT_EQ(EstPeriodeCompatibleAvecService(cas.service, cas.periode), cas.compatible)
        << cas.service << " " << cas.periode;
  EXPECT_FALSE(SontPeriodesCompatiblesAvecServices({s, gs}, 4));
  EXPECT_TRUE(SontPeriodesCompatiblesAvecServices({s, gs}, 2));
}

TEST_F(RelationPeriodeService, ATeachersFileChangesOnlyTheOpenRecordsOfTheConnectedTeachersServices) {
  const uint32_t c = CreerC("6A"), maths = CreerM("MATHS"), p = CreerP("P"), autre = CreerP("Q");
  const uint32_t s = Service(maths, p, c, 0), t = Service(CreerM("HIST"), autre, c, 0);
  ASSERT_TRUE(SurRPC(c, 3, [] { return ModifierClotureNotesRelationPeriodeClasse(1); }));
  ASSERT_TRUE(SupprimerRPS(2, s));
  // The file's copies of (1, s), (2, s) (missing from the base), (3, s) (closed), (1, t), and
  // of (0, s) standing for a period the base does not hold, each with a best-grade weight of 2.00.
  std::string fichier;
  uint32_t identFichier = 900;
  for (auto [periode, service] : {std::pair{1u, s}, {2u, s}, {3u, s}, {1u, t}, {0u, s}}) {
    TRPS r = LireRPS(periode, service);
    r.Service = service;
    r.Periode = periode;
    r.Ident = identFichier++;
    r.CoefficientMeilleureNote = 512;
    uint8_t f[32];
    ASSERT_TRUE(TableRelationPeriodeService().ArticleVersFichier(reinterpret_cast<const uint8_t*>(&r), f));
    if (periode == 0) octets_le::EcrireU32(f + 8, 777);
    fichier.append(reinterpret_cast<const char*>(f), 32);
  }
  const TTableMonoFichier* mono = DonnerTableMonoFichier(".RPS");
  ASSERT_NE(mono, nullptr);
  const uint32_t nombre = DonnerNombreRelationsPeriodeService();
  ModifierProfesseurConnecte(p);
  {
    TModeFichierProfesseur mode;
    TFluxMemoire flux(fichier);
    mono->Lire(flux, 5, {"", 10, 0, 1, 0});
  }
  ModifierProfesseurConnecte(0);
  EXPECT_EQ(LireRPS(1, s).CoefficientMeilleureNote, 512);
  EXPECT_EQ(LireRPS(2, s).CoefficientMeilleureNote, 512);  // created
  EXPECT_EQ(LireRPS(3, s).CoefficientMeilleureNote, 256);  // closed
  EXPECT_EQ(LireRPS(1, t).CoefficientMeilleureNote, 256);  // another teacher's
  EXPECT_EQ(LireRPS(0, s).CoefficientMeilleureNote, 256);  // the yearly record: not the unknown period's
  EXPECT_EQ(DonnerNombreRelationsPeriodeService(), nombre + 1);
}

TEST_F(RelationPeriodeService, ARecordOfAPeriodTheBaseLacksIsDroppedOnReadAndLeavesTheYearlyRecordAlone) {
  const uint32_t s = Service(CreerM("MATHS"), CreerP("P"), CreerC("6A"), 0);
  TRPS annuel = LireRPS(0, s);
  ASSERT_NE(annuel.Ident, 0u);
  annuel.ArrondiEleve = 2;
  // First in the file, a record of the service for a period the base does not hold (ident 777).
  TRPS etranger = annuel;
  etranger.Ident = 900;
  etranger.ArrondiEleve = 0;
  etranger.CoefficientMeilleureNote = 512;
  std::string fichier;
  for (const TRPS& r : {etranger, annuel}) {
    uint8_t f[32];
    ASSERT_TRUE(TableRelationPeriodeService().ArticleVersFichier(reinterpret_cast<const uint8_t*>(&r), f));
    fichier.append(reinterpret_cast<const char*>(f), 32);
  }
  octets_le::EcrireU32(reinterpret_cast<uint8_t*>(fichier.data()) + 8, 777);
  ASSERT_TRUE(SupprimerRPS(0, s));
  const uint32_t nombre = DonnerNombreRelationsPeriodeService();
  const TTableMonoFichier* mono = DonnerTableMonoFichier(".RPS");
  ASSERT_NE(mono, nullptr);
  TableRelationPeriodeService().PrendreErreursConversion();  // what earlier reads left
  TFluxMemoire flux(fichier);
  mono->Lire(flux, 2, {"", 10, 0, 1, 0});
  const TRPS lu = LireRPS(0, s);
  EXPECT_EQ(lu.Ident, annuel.Ident);
  EXPECT_EQ(lu.ArrondiEleve, 2);
  EXPECT_EQ(lu.CoefficientMeilleureNote, 256);
  EXPECT_EQ(DonnerNombreRelationsPeriodeService(), nombre + 1);
  EXPECT_FALSE(TableRelationPeriodeService().RechercherParIdent(900));
  EXPECT_EQ(TableRelationPeriodeService().PrendreErreursConversion(), nullptr);  // dropped, no error
}

TEST_F(RelationPeriodeService, UnsetBestAndWorstGradeWeightsBecomeOneAfterALoad) {
  const uint32_t s = Service(CreerM("MATHS"), CreerP("P"), CreerC("6A"), 0);
  ASSERT_TRUE(SurRPS(1, s, [] { return ModifierCoefficientMeilleureNoteRelationPeriodeService(0xFFFF); }));
  ASSERT_TRUE(SurRPS(2, s, [] { return ModifierCoefficientMoinsBonneNoteRelationPeriodeService(0xFFFE); }));
  ASSERT_TRUE(SurRPS(3, s, [] { return ModifierCoefficientMoinsBonneNoteRelationPeriodeService(0xFFFD); }));
  CorrigerCoefficientsRelationPeriodeService();
  EXPECT_EQ(LireRPS(1, s).CoefficientMeilleureNote, 256);
  EXPECT_EQ(LireRPS(2, s).CoefficientMoinsBonneNote, 256);
  EXPECT_EQ(LireRPS(3, s).CoefficientMoinsBonneNote, 0xFFFD);
}

TEST_F(RelationPeriodeService, AMixedGroupServiceLeavesTheOtherDivisionAloneWhenItIsGradedAlready) {
  const uint32_t p = CreerP("P"), a = CreerC("6A"), b = CreerC("6B"), g = CreerG("LATIN");
  ASSERT_NO_FATAL_FAILURE(GroupeMixte(a, b, g));
  const uint32_t gs = Service(CreerM("LATIN"), p, 0, g);
  ASSERT_EQ(Notes(gs), "111111");
  struct Cas {
    uint32_t periode;
    const char* attendu;
  };
  for (const Cas& cas : {Cas{4, "111011"},    // semester 2 still graded
                         Cas{5, "000000"},    // the last semester: the year and the trimesters follow
                         Cas{1, "100111"},    // no semester graded: they follow trimester 1
                         Cas{2, "110111"},    // a semester graded already: nothing more
                         Cas{7, "110111"}}) {  // a custom period carries nowhere
    ASSERT_EQ(Basculer(cas.periode, gs), 1) << cas.periode;
    EXPECT_EQ(Notes(gs), cas.attendu) << cas.periode;
  }
  EXPECT_EQ(Note(7, gs), 0);
}

TEST_F(RelationPeriodeService, UngradingALinkedServiceUngradesTheGroupServiceAndDropsALinkLeftWithoutPeriod) {
  const uint32_t p = CreerP("P"), c = CreerC("6A"), g = CreerG("LATIN"), e = CreerE("E");
  ASSERT_TRUE(AffecterEleveAClasse(e, c, JourScolaire(9, 2), FIN_DES_TEMPS));
  AffecterEleveAGroupe(e, g, JourScolaire(9, 2), JourScolaire(6, 30));
  const uint32_t gs = Service(CreerM("LATIN"), p, 0, g), s = Service(CreerM("MATHS"), p, c, 0);
  const uint32_t partie = ListerServicesRegroupes(gs).at(0);
  ASSERT_TRUE(TableService().SurReference(partie, [s] { return LierService(s); }));
  // The custom periods first, then the trimesters: the link holds while one period grades both.
  for (uint32_t periode : {7u, 8u, 9u, 1u, 2u}) {
    ASSERT_EQ(Basculer(periode, s), 1) << periode;
    EXPECT_EQ(Note(periode, gs), 0) << periode;
    EXPECT_NE(LireS(partie).Lien, 0u) << periode;
  }
  ASSERT_EQ(Basculer(3, s), 1);
  EXPECT_EQ(Notes(gs), "000000");
  EXPECT_EQ(LireS(partie).Lien, 0u);
}

TEST_F(RelationPeriodeService, TheScreensQuestionsOnGradedPeriodsAndSettings) {
  const uint32_t maths = CreerM("MATHS"), p = CreerP("P"), c = CreerC("6A"), s = Service(maths, p, c, 0);
  const uint32_t oral = SousService(s, CreerSM(maths, "ORAL"));
  InitialiserSelectionPeriode({2});
  EXPECT_TRUE(EstServiceNoteDansSelection(s));
  EXPECT_TRUE(EstMemeModeCalculSurDecoupage(oral));
  EXPECT_TRUE(EstNoteCoherenteAvecPere(oral));
  EXPECT_EQ(DonnerCoefficientSousServiceCommun(oral), 256);
  ASSERT_EQ(Basculer(2, s), 1);
  EXPECT_FALSE(EstServiceNoteDansSelection(s));
  EXPECT_FALSE(SontServicesNotesDansPeriode({s, oral}, 2));
  EXPECT_TRUE(SontServicesNotesDansPeriode({s, oral}, 1));
  // A sub-service graded where its parent is not is still coherent; the reverse is not.
  ASSERT_TRUE(SurRPS(1, oral, [] { return ModifierNoteRelationPeriodeService(0); }));
  EXPECT_FALSE(EstNoteCoherenteAvecPere(oral));
  // The averaging mode is read on the parent, over the class's division only (the first
  // sub-service turned it on in every period).
  ASSERT_TRUE(SurRPS(4, s, [] { return ModifierMoyenneDesSousServicesRelationPeriodeService(0); }));
  EXPECT_TRUE(EstMemeModeCalculSurDecoupage(oral));
  ASSERT_TRUE(SurRPS(3, s, [] { return ModifierMoyenneDesSousServicesRelationPeriodeService(0); }));
  EXPECT_FALSE(EstMemeModeCalculSurDecoupage(oral));
  bool actif = false, inactif = false;
  DonnerEtatMoyenneDesSousServices(oral, actif, inactif);
  EXPECT_TRUE(actif);  // the selected period, trimester 2
  EXPECT_FALSE(inactif);
  // The common weight: the selected period's, none without record.
  ASSERT_TRUE(SurRPS(2, oral, [] { return ModifierCoefficientSousServiceRelationPeriodeService(384); }));
  EXPECT_EQ(DonnerCoefficientSousServiceCommun(oral), 384);
  ASSERT_TRUE(SupprimerRPS(2, oral));
  EXPECT_EQ(DonnerCoefficientSousServiceCommun(oral), -2);
  // Closed periods.
  EXPECT_TRUE(ServiceSansPeriodeCloturee(s));
  ASSERT_TRUE(SurRPC(c, 3, [] { return ModifierClotureNotesRelationPeriodeClasse(1); }));
  EXPECT_FALSE(ServiceSansPeriodeCloturee(s));
  EXPECT_TRUE(ServiceAUnePeriodeOuverte(s));
  // The weight over the division skips the trimester whose grade entry is closed.
  ModifierCoefficientSousServicePourPeriodes(oral, 640, 1, 0);
  EXPECT_EQ(LireRPS(1, oral).CoefficientSousService, 640);
  EXPECT_EQ(LireRPS(3, oral).CoefficientSousService, 256);
  EXPECT_EQ(LireRPS(4, oral).CoefficientSousService, 256);

  // The report card's reference of a class part: its group service unless the group service
  // takes the same class's students.
  const uint32_t g = CreerG("LATIN"), e = CreerE("E");
  ASSERT_TRUE(AffecterEleveAClasse(e, c, JourScolaire(9, 2), FIN_DES_TEMPS));
  AffecterEleveAGroupe(e, g, JourScolaire(9, 2), JourScolaire(6, 30));
  const uint32_t gs = Service(CreerM("LATIN"), p, 0, g), partie = ListerServicesRegroupes(gs).at(0);
  {
    TTableDomaine::TPosition position(TableService());
    ASSERT_TRUE(PositionnerServiceDeReferenceBulletin(partie));
    EXPECT_EQ(TableService().NumeroCourant(), gs);
    ASSERT_TRUE(SurRPS(2, gs, [] { return ModifierReferenceElevesMemeClasseRelationPeriodeService(1); }));
    ASSERT_TRUE(PositionnerServiceDeReferenceBulletin(partie));
    EXPECT_EQ(TableService().NumeroCourant(), partie);
    EXPECT_FALSE(PositionnerServiceDeReferenceBulletin(4242));
  }
  EXPECT_TRUE(ExisteRelationPeriodeServiceDeLien(partie, 2));
  EXPECT_FALSE(ExisteRelationPeriodeServiceDeLien(oral, 2));
}

TEST_F(RelationPeriodeService, RefreshingAServiceGivesItTheRecordsItLacksAndDropsThoseOfPeriodsGone) {
  const uint32_t maths = CreerM("MATHS"), p = CreerP("P"), c = CreerC("6A"), s = Service(maths, p, c, 0);
  const uint32_t oral = SousService(s, CreerSM(maths, "ORAL"));
  ASSERT_EQ(Basculer(2, s), 1);  // trimester 2 no longer graded, the sub-service follows
  ASSERT_TRUE(SurRPC(c, 3, [] { return ModifierClotureNotesRelationPeriodeClasse(1); }));
  for (uint32_t periode : {0u, 1u, 2u, 3u}) ASSERT_TRUE(SupprimerRPS(periode, s)) << periode;
  for (uint32_t periode : {1u, 2u}) ASSERT_TRUE(SupprimerRPS(periode, oral)) << periode;
  // A period deleted while its records were left behind: its records go with it by their rule,
  // so they are made again, as a base written before that rule may hold them.
  ASSERT_TRUE(CreerPeriode("Stage", 0, 1));
  const uint32_t stage = TablePeriode().NumeroCourant();
  CrochetsPeriode().SupprimerRelations.Retirer("KorRelationPeriodeService");
  ASSERT_TRUE(PositionnerPeriodeSurIdent(DonnerIdentPeriode(stage)));
  SupprimerPeriodeCourante();
  for (uint32_t service : {s, oral}) {
    TRPS a{};
    TableRelationPeriodeService().InitialiserArticle(reinterpret_cast<uint8_t*>(&a));
    a.Service = service;
    a.Periode = stage;
    ASSERT_TRUE(TableRelationPeriodeService().Creer(OctetsArticle(a))) << service;
  }
  ASSERT_NE(LireRPS(stage, s).Ident, 0u);
  // A group service's class part.
  const uint32_t g = CreerG("LATIN"), e = CreerE("E");
  ASSERT_TRUE(AffecterEleveAClasse(e, c, JourScolaire(9, 2), FIN_DES_TEMPS));
  AffecterEleveAGroupe(e, g, JourScolaire(9, 2), JourScolaire(6, 30));
  const uint32_t gs = Service(CreerM("LATIN"), p, 0, g), partie = ListerServicesRegroupes(gs).at(0);
  const uint32_t nombre = DonnerNombreRelationsPeriodeService();

  const auto actualiser = [&] {
    for (uint32_t service : {s, oral, gs, partie}) CrochetsService().ActualiserRelationsPeriodesService.Executer(service);
  };
  actualiser();
  // The main service's yearly record and trimesters again, made as for a new service: the
  // trimester closed to grade entry ungraded, the others graded.
  EXPECT_NE(LireRPS(0, s).Ident, 0u);
  EXPECT_EQ(Note(1, s), 1);
  EXPECT_EQ(Note(2, s), 1);
  EXPECT_EQ(Note(3, s), 0);
  EXPECT_EQ(LireRPS(stage, s).Ident, 0u);
  // The sub-service's follow its parent's flags as they now stand; it gets no yearly record.
  EXPECT_EQ(Note(1, oral), 1);
  EXPECT_EQ(Note(2, oral), 1);
  EXPECT_EQ(LireRPS(0, oral).Ident, 0u);
  EXPECT_EQ(LireRPS(stage, oral).Ident, 0u);
  EXPECT_EQ(LireRPS(1, partie).Ident, 0u);
  // Six records made, the two of the period gone dropped; a second refresh changes nothing.
  EXPECT_EQ(DonnerNombreRelationsPeriodeService(), nombre + 4);
  actualiser();
  EXPECT_EQ(DonnerNombreRelationsPeriodeService(), nombre + 4);
  // The repair pass runs it over every service.
  ASSERT_TRUE(SupprimerRPS(1, s));
  ReparerServices();
  EXPECT_EQ(Note(1, s), 1);
}

TEST_F(RelationPeriodeService, ATeachersFileOverAServiceDropsItsStudentsPointsOfTheOpenPeriodsOnly) {
  const uint32_t c = CreerC("6A"), e = CreerE("E"), s = Service(CreerM("MATHS"), CreerP("P"), c, 0);
  const uint32_t autre = Service(CreerM("FRANCAIS"), CreerP("Q"), c, 0);
  for (uint32_t periode : {1u, 2u}) {
    ASSERT_TRUE(DefinirBonusEleveServicePeriode(e, s, 0x0100, periode)) << periode;
    ASSERT_TRUE(DefinirBonusEleveServicePeriode(e, autre, 0x0100, periode)) << periode;
  }
  ASSERT_TRUE(SurRPC(c, 2, [] { return ModifierClotureNotesRelationPeriodeClasse(1); }));
  CrochetsService().SupprimerRelationsElevesNonVerrouillees.Executer(s);
  EXPECT_EQ(DonnerBonusEleveService(e, s, 1, true), 0);
  EXPECT_EQ(DonnerBonusEleveService(e, s, 2, true), 0x0100);  // closed for the class: kept
  EXPECT_EQ(DonnerBonusEleveService(e, autre, 1, true), 0x0100);
  EXPECT_EQ(TableRelationEleveService().Nombre(), 3u);
}

TEST_F(RelationPeriodeService, TheClassServicesOfAServiceAreThoseGradedInTheSamePeriods) {
  const uint32_t p = CreerP("P"), c = CreerC("6A"), s = Service(CreerM("MATHS"), p, c, 0);
  const uint32_t a = Service(CreerM("FRANCAIS"), p, c, 0), b = Service(CreerM("ANGLAIS"), p, c, 0);
  Service(CreerM("HISTOIRE"), p, CreerC("6B"), 0);
  EXPECT_EQ(CompterServicesDeClasseDuService(s), 3u);
  ASSERT_EQ(Basculer(2, b), 1);
  EXPECT_TRUE(ServicesActifsMemesPeriodes(s, a));
  EXPECT_FALSE(ServicesActifsMemesPeriodes(s, b));
  EXPECT_EQ(CompterServicesDeClasseDuService(s), 2u);
  EXPECT_EQ(CompterServicesDeClasseDuService(b), 1u);  // itself
  ASSERT_EQ(Basculer(2, b), 1);
  EXPECT_EQ(CompterServicesDeClasseDuService(s), 3u);
}

}  // namespace
}  // namespace korvale
