/*
 * Checks assignments and the relations that tie each one to services and periods: creation by
 * request, dates, locks, deletion, the check pass, service walks, merges of teachers' files and
 * regrouping. The fixture builds one class, teacher and service; a test then makes assignments,
 * acts on them by request or direct call, and reads copies of the records back. Requests and files
 * carry idents, while direct calls take record numbers. A merge needs the connected teacher and
 * the correspondences set before the load, and the teacher mode alive during it. Hooks and the
 * connected teacher are global, so they are put back afterwards.
 */
#include "domain/grades/KorDevoir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "domain/grades/KorNoteDEleve.h"
#include "domain/grades/KorRelationDevoirService.h"
#include "domain/grades/KorSousMatiere.h"
#include "domain/reference/KorRelationGroupeEleve.h"
#include "foundation/objects/Flux.h"
#include "foundation/system/IndiceBaseCourante.h"
#include "foundation/values/Octets.h"
#include "netbase/domain/KorCustomNetBase.h"
#include "netbase/files/FusionFichier.h"
#include "netbase/files/MonoFichier.h"
#include "tests/domain/reference/PeriodesServiceDeTest.h"
#include "tests/network/orders/ServeurFactice.h"
#include "users/DroitsSession.h"

namespace korvale {
namespace {

using essai::JourScolaire;
using ARDS = TArticleRelationDevoirService;

// One item of a creation request, 12 bytes once written. The fields hold idents, not record
// numbers, and a `seconde` of 0 means no second period.
struct TItem {
  uint32_t service, periode, seconde;
};

class Devoir : public essai::PeriodesServiceDeTest {
 protected:
  void AvantBase() override {
    PeriodesServiceDeTest::AvantBase();
    // Copied before InitialiserDevoir and before the test's own callback is added, so that the
    // copy holds the hooks as they stood on entry.
    crochets_ = CrochetsDevoir();
    InitialiserDevoir();
    // The grades' unit takes a class's grades of an assignment; the test notes each call beside it.
    InitialiserNoteDEleve();
    CrochetsDevoir().SupprimerNotesDeClasse.Enregistrer(
        "essai", [this](uint32_t devoir, uint32_t classe) { notesSupprimees.push_back({devoir, classe}); });
  }
  void TearDown() override {
    PeriodesServiceDeTest::TearDown();
    // Both request families, the assignments' and the relations', lose their handlers here, so a
    // later test cannot reach them by accident.
    for (uint32_t famille : {0x340000u, 0x350000u}) EnregistrerFamilleRequetes(famille, 0, nullptr);
    // Putting the copy back also drops the "essai" callback, which captured this fixture and would
    // otherwise outlive it.
    CrochetsDevoir() = crochets_;
    // The merge tests connect a teacher; left in place, that choice would carry over into the next
    // test.
    ModifierProfesseurConnecte(0);
  }
  void SetUp() override {
    PeriodesServiceDeTest::SetUp();
    classe = CreerC("6A");
    prof = CreerP("MARTIN");
    // The last argument is the group: 0 here makes a service of the class, while a group service
    // passes 0 for the class instead.
    service = Service(CreerM("MATHS"), prof, classe, 0);
    ASSERT_NE(service, 0u);
  }
  // The 64-byte description, then the items as idents (`nombre` the count at offset 44).
  static std::vector<uint8_t> Description(uint32_t identService, double date, uint32_t nombre,
                                          const std::vector<TItem>& items, uint8_t verrouille = 0) {
    // The size follows the items really given, not `nombre`, which lets a test announce more items
    // than the data holds.
    std::vector<uint8_t> v(64 + 12 * items.size());
    uint8_t* p = v.data();
    octets_le::EcrireU32(p, identService);
    octets_le::EcrireDouble(p + 8, date);
    octets_le::EcrireU16(p + 16, 256);
    p[18] = verrouille;
    // The comment is a length byte followed by its characters: 3, then "DS1" without a terminator.
    p[21] = 3;
    std::memcpy(p + 22, "DS1", 3);
    octets_le::EcrireU32(p + 44, nombre);
    octets_le::EcrireU16(p + 48, 5120);
    octets_le::EcrireDouble(p + 56, date);
    // Item i starts at 64 + 12 * i, so the second one has its service at 76, its period at 80 and
    // its second period at 84.
    for (size_t i = 0; i < items.size(); ++i) {
      octets_le::EcrireU32(p + 64 + 12 * i, items[i].service);
      octets_le::EcrireU32(p + 68 + 12 * i, items[i].periode);
      octets_le::EcrireU32(p + 72 + 12 * i, items[i].seconde);
    }
    return v;
  }
  // A new assignment of `s` with one relation (period `periode`); its record number.
  static uint32_t NouveauDevoir(uint32_t s, uint32_t periode, uint8_t verrouille = 0) {
    TDescriptionDevoir d;
    d.Service = s;
    d.Date = JourScolaire(10, 1);
    d.Verrouille = verrouille;
    // Takes record numbers, unlike the requests. A refused creation gives 0, which callers test
    // with ASSERT_NE; on success the new assignment is the table's current record, and its number
    // is read at once, before another call moves the position.
    if (!CreerDevoirAvecServices(d, {{s, periode, 0}})) return 0;
    return TableDevoir().NumeroCourant();
  }
  // Returns a copy, so the values stay readable after the table has moved on or the record has
  // changed; call it again to see a later state.
  static TArticleDevoir LireD(uint32_t devoir) { return CopieArticle<TArticleDevoir>(TableDevoir(), devoir); }
  static std::vector<ARDS> Relations(uint32_t devoir) {
    std::vector<ARDS> v;
    TTableDomaine& t = TableRelationDevoirService();
    // Goes through the whole relation table and keeps the copies whose assignment matches. The
    // result follows the order of Numeros(), which the tests rely on when they index it.
    for (uint32_t n : t.Numeros()) {
      const ARDS r = CopieArticle<ARDS>(t, n);
      if (r.Devoir == devoir) v.push_back(r);
    }
    return v;
  }
  static uint32_t IdentD(uint32_t devoir) { return TableDevoir().DonnerIdent(devoir); }
  // A count followed by that many idents, four bytes each: two idents make 12 bytes.
  static std::vector<uint8_t> ListeIdents(const std::vector<uint32_t>& idents) {
    std::vector<uint8_t> v(4 + 4 * idents.size());
    octets_le::EcrireU32(v.data(), uint32_t(idents.size()));
    for (size_t i = 0; i < idents.size(); ++i) octets_le::EcrireU32(v.data() + 4 + 4 * i, idents[i]);
    return v;
  }
  void Verrouiller(uint32_t periode) {
    // The lock belongs to the pair of class and period, so it touches the fixture's class alone. A
    // failing ASSERT leaves this helper but not the test that called it.
    ASSERT_TRUE(SurRPC(classe, periode, [] { return ModifierClotureNotesRelationPeriodeClasse(1); }));
  }

  // Record numbers, not idents: go through Numero(service) before putting the service in a request
  // or a file record.
  uint32_t classe = 0, prof = 0, service = 0;
  // Pairs of assignment and class, in the order in which the hook was called.
  std::vector<std::pair<uint32_t, uint32_t>> notesSupprimees;

 private:
  TCrochetsDevoir crochets_;
};

TEST_F(Devoir, ACreationTakesTheItemsItCanAndRefusesACountThatRunsPastTheData) {
  const uint32_t identService = Numero(service);
  // One item names a period the base does not hold: no relation, nothing reported.
  const auto donnees = Description(identService, JourScolaire(10, 1), 2,
                                   {{identService, DonnerIdentPeriode(2), 0}, {identService, 999, 0}});
  // The answer is 1 although the second item is dropped: an unknown period costs its own relation,
  // not the whole creation.
  EXPECT_EQ(Requete(0x80340100, 0, donnees), 1);
  ASSERT_EQ(TableDevoir().Nombre(), 1u);
  const uint32_t devoir = TableDevoir().NumeroCourant();
  EXPECT_EQ(LireD(devoir).Commentaire.Lire(), "DS1");
  EXPECT_EQ(+LireD(devoir).Moyenne, -2);  // by value: the record is packed
  ASSERT_EQ(Relations(devoir).size(), 1u);
  // The request carried the period's ident; the relation holds its record number, 2.
  EXPECT_EQ(Relations(devoir)[0].Periode, 2u);

  // A count of three items over two: refused, nothing created.
  auto court = Description(identService, JourScolaire(10, 2), 3, {{identService, DonnerIdentPeriode(1), 0}, {0, 0, 0}});
  // Three items would need 64 + 36 = 100 bytes and the data has 88. The count is checked against
  // the size before anything is written, both for a creation and for the request on the existing
  // assignment below.
  EXPECT_EQ(Requete(0x80340100, 0, court), 0);
  EXPECT_EQ(Requete(0x80340209, IdentD(devoir), court), 0);
  // A main service the base does not hold creates nothing either; the plain creation answers
  // its ident.
  EXPECT_EQ(Requete(0x80340101, 0, Description(4242, JourScolaire(10, 2), 0, {})), 0);
  EXPECT_EQ(TableDevoir().Nombre(), 1u);
  {
    // Captures the replies for the length of this block, so the one read below belongs to this
    // request.
    EtatEnvoiDeTest envoi;
    EXPECT_EQ(Requete(0x80340101, 0, Description(identService, JourScolaire(10, 2), 0, {})), 1);
    ASSERT_EQ(envoi.serveur.reponses.size(), 1u);
    const std::string& r = envoi.serveur.reponses[0].donnees;
    ASSERT_EQ(r.size(), 5u);
    EXPECT_EQ(r[0], 1);
    // The five bytes are a success byte of 1, then the new ident, unaligned at offset 1.
    EXPECT_EQ(octets_le::LireU32(reinterpret_cast<const uint8_t*>(r.data() + 1)), TableDevoir().IdentCourant());
  }
  EXPECT_EQ(TableDevoir().Nombre(), 2u);
  // The plain creation added an assignment but no relation: two assignments now share a single
  // relation, the one from the first request.
  EXPECT_EQ(TableRelationDevoirService().Nombre(), 1u);
}

TEST_F(Devoir, TheDateCarriesThePublicationDateForwardOnlyAndOldRecordsPublishOnTheirCreationDay) {
  const uint32_t devoir = NouveauDevoir(service, 1);
  ASSERT_NE(devoir, 0u);
  const double publication = LireD(devoir).DatePublication;
  EXPECT_EQ(Requete(0x80340202, IdentD(devoir), std::vector<uint8_t>(8, 0)), 1);  // day 0: earlier
  EXPECT_EQ(+LireD(devoir).DatePublication, publication);
  std::vector<uint8_t> date(8);
  // 5 November lies after the publication date, so that date moves with it, whereas day 0 above
  // left it where it was.
  octets_le::EcrireDouble(date.data(), JourScolaire(11, 5));
  EXPECT_EQ(Requete(0x80340202, IdentD(devoir), date), 1);
  EXPECT_EQ(+LireD(devoir).DatePublication, JourScolaire(11, 5));

  // An 80-byte record of a 9.x file, created at 14:30.
  TTableDomaine& t = TableDevoir();
  // The file's version selects the record layout; major version 9 gives the 80-byte one, against
  // 88 for the current layout checked at the end.
  const TDispositionFichier& ancienne = t.DispositionDeVersion({"", 9, 0, 0, 0});
  ASSERT_EQ(ancienne.Taille, 80);
  std::vector<uint8_t> fichier(80);
  octets_le::EcrireU32(fichier.data(), 77);
  // 14:30 is 14.5 / 24 of a day. The publication date expected below is the bare day, so the
  // conversion has to drop that fraction.
  octets_le::EcrireDouble(fichier.data() + 72, JourScolaire(10, 3) + 14.5 / 24);
  TArticleDevoir lu{};
  ASSERT_TRUE(t.VersMemoire(ancienne, fichier.data(), reinterpret_cast<uint8_t*>(&lu), CM_Creation));
  EXPECT_EQ(+lu.DatePublication, JourScolaire(10, 3));
  EXPECT_EQ(t.DispositionCourante().Taille, 88);
}

TEST_F(Devoir, ASelectionDeletionKeepsALockedAssignmentAndAnswersIt) {
  // Same service and period for both; the lock flag is the sole difference, so it alone explains
  // why one survives.
  const uint32_t libre = NouveauDevoir(service, 1), verrouille = NouveauDevoir(service, 1, 1);
  ASSERT_NE(verrouille, 0u);
  const uint32_t identVerrouille = IdentD(verrouille);
  std::string reponse;
  {
    EtatEnvoiDeTest envoi;
    // The request still answers 1 when part of the selection is refused; what was kept has to be
    // read from the reply's data.
    EXPECT_EQ(Requete(0x80340303, 0, ListeIdents({IdentD(libre), identVerrouille})), 1);
    ASSERT_FALSE(envoi.serveur.reponses.empty());
    reponse = envoi.serveur.reponses.back().donnees;
  }
  EXPECT_FALSE(TableDevoir().Existe(libre));
  EXPECT_TRUE(TableDevoir().Existe(verrouille));
  EXPECT_EQ(Relations(verrouille).size(), 1u);
  ASSERT_GE(reponse.size(), 8u);
  // The kept assignments close the reply as a count and their idents, here 1 and one ident, so the
  // last 8 bytes are enough. The size test above keeps this pointer inside the string.
  const auto* fin = reinterpret_cast<const uint8_t*>(reponse.data() + reponse.size() - 8);
  EXPECT_EQ(octets_le::LireU32(fin), 1u);
  EXPECT_EQ(octets_le::LireU32(fin + 4), identVerrouille);
}

TEST_F(Devoir, TheCheckPassDeletesWhatHasNoRelationAndGivesTheMainServiceItsFirstPeriod) {
  const uint32_t semestres = CreerC("5B");
  // Notation 2 puts the class on semesters. Its first period is then record 4, not 1, which shows
  // that the check pass looks at the class's own division.
  ASSERT_TRUE(TableClasse().SurReference(semestres, [] { return ModifierNotationClasse(2); }));
  const uint32_t autre = Service(CreerM("FRANCAIS"), prof, semestres, 0);
  // Without a valid relation: deleted with its grades.
  TDescriptionDevoir d;
  d.Service = service;
  // CreerDevoir makes the assignment alone, without any relation: exactly what the check pass
  // deletes.
  ASSERT_TRUE(CreerDevoir(d));
  const uint32_t orphelin = TableDevoir().NumeroCourant();
  // Sound (a relation elsewhere), its main service without one: it gets the first semester.
  d.Service = autre;
  // The main service is `autre`, yet the one relation given is on `service`. The assignment is
  // therefore kept, and the pass has to add the relation that its main service lacks.
  ASSERT_TRUE(CreerDevoirAvecServices(d, {{service, 2, 0}}));
  const uint32_t sain = TableDevoir().NumeroCourant();
  VerifierDevoirs();
  EXPECT_FALSE(TableDevoir().Existe(orphelin));
  ASSERT_TRUE(TableDevoir().Existe(sain));
  TTableDomaine::TPosition position(TableRelationDevoirService());
  ASSERT_TRUE(RechercherRelationDevoirService(sain, autre));
  EXPECT_EQ(RelationDevoirServiceCourante().Periode, 4u);
  EXPECT_EQ(RelationDevoirServiceCourante().SecondePeriode, 0u);
}

// After a conversion the check pass runs only when the base's options ask for it; after a
// load, only in repair mode.
TEST_F(Devoir, TheCheckPassRunsAfterAConversionOrALoadOnlyWhenTheBaseAsksForIt) {
  // This fixture's TearDown restores the assignment hooks but not the service ones, so the test
  // keeps a copy and puts it back itself.
  const auto reparation = CrochetsService().ReparationDemandee;
  struct Cas {
    bool apresConversion, demandee, supprime;
  };
  // Two triggers, each without and with the demand: the orphan goes in the second and fourth cases
  // and stays in the others.
  for (const Cas& c : {Cas{true, false, false}, Cas{true, true, true}, Cas{false, false, false},
                       Cas{false, true, true}}) {
    SCOPED_TRACE(testing::Message() << c.apresConversion << c.demandee);
    TDescriptionDevoir d;
    d.Service = service;
    ASSERT_TRUE(CreerDevoir(d));
    const uint32_t orphelin = TableDevoir().NumeroCourant();
    const bool demandee = c.demandee;
    if (c.apresConversion) {
      // A conversion asks VerificationDemandee and a load asks ReparationDemandee. Each branch
      // installs its answer in the hook its own trigger reads, and takes it out again before the
      // next case.
      CrochetsDevoir().VerificationDemandee.Installer("essai", [demandee] { return demandee; });
      DonnerServicesDomaineBase().ApresConversion.Executer(IndiceBaseCourante());
      CrochetsDevoir().VerificationDemandee.Retirer("essai");
    } else {
      // Emptied first, so that the answer installed next is the only one the hook can give.
      CrochetsService().ReparationDemandee.Vider();
      CrochetsService().ReparationDemandee.Installer("essai", [demandee] { return demandee; });
      VerifierDevoirsEnReparation();
      CrochetsService().ReparationDemandee.Retirer("essai");
    }
    // Looked up by its own number, because an orphan kept by an earlier case may still be in the
    // table.
    EXPECT_EQ(TableDevoir().Existe(orphelin), !c.supprime);
  }
  CrochetsService().ReparationDemandee = reparation;
}

TEST_F(Devoir, RelationsArePairsThatFollowTheirPeriods) {
  const uint32_t devoir = NouveauDevoir(service, 1);
  // Assignment and service make the key. Asking for period 2 instead of 1 does not make a
  // different relation, so the call is refused.
  EXPECT_FALSE(CreerRelationDevoirService(devoir, service, 2, 0));  // the pair exists
  const uint32_t second = Service(CreerM("ANGLAIS"), prof, classe, 0);
  ASSERT_TRUE(CreerRelationDevoirService(devoir, second, 2, 1));
  ASSERT_TRUE(CreerPeriode("Stage", 0, 1));
  const uint32_t stage = TablePeriode().NumeroCourant();
  const uint32_t autre = NouveauDevoir(second, stage);
  // The last number is the relation NouveauDevoir has just made. Its second period is set to the
  // one it already has as its first, so the deletion below meets the same period twice in one
  // relation.
  ASSERT_TRUE(TableRelationDevoirService().SurReference(
      TableRelationDevoirService().Numeros().back(), [&] { return ModifierSecondePeriodeRelationDevoir(stage); }));
  EXPECT_TRUE(PeriodeEstUtilisee(stage));
  ASSERT_TRUE(CreerPeriode("Stage 2", 0, 1));
  const uint32_t stage2 = TablePeriode().NumeroCourant();
  const uint32_t troisieme = NouveauDevoir(service, 1);
  {
    TTableDomaine::TPosition position(TableRelationDevoirService());
    // A successful search makes the relation current, and the setter on the next line works on
    // that current record.
    ASSERT_TRUE(RechercherRelationDevoirService(troisieme, service));
    ASSERT_TRUE(ModifierSecondePeriodeRelationDevoir(stage2));
  }
  // Deleting the first period deletes the relation and its class's grades; the second is cleared.
  ASSERT_TRUE(SupprimerPeriode(DonnerIdentPeriode(stage)));
  EXPECT_TRUE(Relations(autre).empty());
  // One call for the pair, even though the deleted period stood in both places of the relation.
  EXPECT_EQ(notesSupprimees, (std::vector<std::pair<uint32_t, uint32_t>>{{autre, classe}}));
  // Stage 2 is only a second period here: the relation with period 1 survives and its second
  // period falls back to 0.
  ASSERT_TRUE(SupprimerPeriode(DonnerIdentPeriode(stage2)));
  ASSERT_EQ(Relations(troisieme).size(), 1u);
  EXPECT_EQ(Relations(troisieme)[0].SecondePeriode, 0u);

  EXPECT_TRUE(PeriodesDuDevoirActives(devoir, service));
  EXPECT_FALSE(PeriodesDuDevoirActives(autre, service));  // no relation left
  // A locked period makes the assignment not modifiable: the coefficient stays.
  Verrouiller(1);
  // State 2 comes from the class's lock on period 1, since the assignment itself was created
  // unlocked. The setter then answers false and the coefficient keeps its 256.
  EXPECT_EQ(DonnerEtatDevoir(devoir), 2);
  EXPECT_FALSE(TableDevoir().SurReference(devoir, [] { return ModifierCoefficientDevoir(512); }));
  EXPECT_EQ(LireD(devoir).Coefficient, 256);
}

TEST_F(Devoir, ClassLinesReplaceTheRelationsAndAnEmptyListKeepsThem) {
  const uint32_t devoir = NouveauDevoir(service, 1);
  const uint32_t autreClasse = CreerC("6B");
  const uint32_t second = Service(CreerM("ANGLAIS"), prof, autreClasse, 0);
  // The first service changes its periods, the second joins.
  AffecterClassesDevoir(devoir, {{service, 2, 1}, {second, 1, 0}});
  auto relations = Relations(devoir);
  ASSERT_EQ(relations.size(), 2u);
  EXPECT_EQ(std::make_tuple(relations[0].Service, relations[0].Periode, relations[0].SecondePeriode),
            std::make_tuple(service, 2u, 1u));
  EXPECT_EQ(relations[1].Service, second);
  // A service left out goes with its class's grades; lines without a service or period count for
  // nothing, so a list of those changes nothing.
  AffecterClassesDevoir(devoir, {{second, 1, 0}, {0, 1, 0}});
  relations = Relations(devoir);
  ASSERT_EQ(relations.size(), 1u);
  EXPECT_EQ(relations[0].Service, second);
  // The grades removed are those of the class whose service left the list; 6B, still listed, loses
  // nothing.
  EXPECT_EQ(notesSupprimees, (std::vector<std::pair<uint32_t, uint32_t>>{{devoir, classe}}));
  AffecterClassesDevoir(devoir, {{0, 1, 0}, {service, 0, 0}});
  AffecterClassesDevoir(devoir, {});
  EXPECT_EQ(Relations(devoir).size(), 1u);
}

TEST_F(Devoir, TheServiceWalkWithoutRepeatVisitsAnAssignmentOfAServiceAndItsSubServicesOnce) {
  const uint32_t maths = ServiceCourant().Matiere;
  const uint32_t sousA = SousService(service, CreerSM(maths, "Algebre"));
  const uint32_t sousB = SousService(service, CreerSM(maths, "Geometrie"));
  ASSERT_NE(sousB, 0u);
  TDescriptionDevoir d;
  d.Service = service;
  ASSERT_TRUE(CreerDevoirAvecServices(d, {{service, 1, 0}, {sousA, 1, 0}, {sousB, 1, 0}}));
  uint32_t visites = 0;
  // The comma expression counts the visit and returns false, which lets the walk go on; returning
  // true would stop it.
  ParcourirDevoirsDuService(service, {}, [&] { return ++visites, false; });
  EXPECT_EQ(visites, 1u);
  visites = 0;
  TOptionsDevoirsDuService repetition;
  repetition.Repetition = true;
  ParcourirDevoirsDuService(service, repetition, [&] { return ++visites, false; });
  // With repetition the walk visits once per relation: the service and its two sub-services give 3
  // visits to the same assignment.
  EXPECT_EQ(visites, 3u);
  // The counting hook counts assignments, not relations, so it agrees with the walk without
  // repetition.
  EXPECT_EQ(CrochetsService().CompterDevoirsDuService(service), 1u);
  EXPECT_FALSE(ServiceSansDevoir(service));
  // A teacher selection: the service's teacher, or a teacher of its sub-services, or nobody's.
  const uint32_t autre = CreerP("DURAND");
  // Expected visits for each selection: MARTIN holds the service, 1; DURAND holds nothing, 0; an
  // empty list filters nothing, 1.
  for (const auto& [professeurs, attendu] : std::vector<std::pair<std::vector<uint32_t>, uint32_t>>{
           {{prof}, 1}, {{autre}, 0}, {{}, 1}}) {
    TOptionsDevoirsDuService selection;
    selection.Professeurs = professeurs;
    visites = 0;
    ParcourirDevoirsDuService(sousA, selection, [&] { return ++visites, false; });
    EXPECT_EQ(visites, attendu);
  }
  const uint32_t devoir = TableDevoir().Numeros().front();
  EXPECT_EQ(DonnerServicePrincipalDuDevoir(devoir), service);
  EXPECT_EQ(DonnerPremierePeriodeRelation(devoir, sousB), 1u);
  EXPECT_TRUE(ServiceADesDevoirsDansPeriode(1, service));
  // All three relations are in period 1, so period 2 has no assignment for this service.
  EXPECT_FALSE(ServiceADesDevoirsDansPeriode(2, service));
}

TEST_F(Devoir, APeriodInTheSelectionCoversAnAssignmentOnlyForAClassWithStudentsOnItsDate) {
  const uint32_t vide = CreerC("5B");
  // Nobody is ever placed in 5B: its assignment has a relation in period 2, but no student to
  // cover.
  const uint32_t ailleurs = Service(CreerM("ANGLAIS"), prof, vide, 0);
  const uint32_t devoir = NouveauDevoir(service, 2);
  const uint32_t autre = NouveauDevoir(ailleurs, 2);
  ASSERT_NE(autre, 0u);
  ASSERT_TRUE(AffecterEleveAClasse(CreerE("DUPONT"), classe, JourScolaire(9, 2), FIN_DES_TEMPS));
  struct Cas {
    uint32_t selection, devoir, classe;
    bool sansClasse, avecClasse;
    uint32_t classeRendue;
  };
  // The class argument works both ways. With 0 the call looks for a class and writes it back: for
  // `devoir` in period 2 it gives 6A. With 5B named, which `devoir` does not serve, the answer is
  // false and the argument stays 5B. For `autre`, whose class has no students, 0 stays 0.
  for (const Cas& c : {Cas{2, devoir, 0, true, true, classe}, Cas{2, devoir, classe, true, true, classe},
                       Cas{2, devoir, vide, true, false, vide}, Cas{3, devoir, 0, false, false, 0},
                       Cas{2, autre, 0, true, false, 0}}) {
    SCOPED_TRACE(testing::Message() << c.selection << " " << c.devoir << " " << c.classe);
    // The period selection is shared state read by the calls below, so it is set again for each
    // case.
    InitialiserSelectionPeriode({c.selection});
    uint32_t trouvee = c.classe;
    // With a null pointer only the period counts, which is why `autre` answers true here and false
    // on the next line.
    EXPECT_EQ(TableDevoir().SurReference(c.devoir, [] { return ExisteServiceAvecPeriode(nullptr); }), c.sansClasse);
    EXPECT_EQ(TableDevoir().SurReference(c.devoir, [&] { return ExisteServiceAvecPeriode(&trouvee); }), c.avecClasse);
    EXPECT_EQ(trouvee, c.classeRendue);
  }
  // The service walk asking for a covering period keeps the assignment of the class with students.
  TOptionsDevoirsDuService couvrante;
  couvrante.AvecPeriodeCouvrante = true;
  // Same period 2 for both services, but 5B has no students: the covering walk gives 1 for the
  // first and 0 for the second.
  for (const auto& [selection, s, attendu] : std::vector<std::tuple<uint32_t, uint32_t, uint32_t>>{
           {2, service, 1}, {3, service, 0}, {2, ailleurs, 0}}) {
    InitialiserSelectionPeriode({selection});
    uint32_t visites = 0;
    ParcourirDevoirsDuService(s, couvrante, [&] { return ++visites, false; });
    EXPECT_EQ(visites, attendu) << selection << " " << s;
    visites = 0;
    // Without the option neither the selection nor the students matter, and each service shows its
    // one assignment.
    ParcourirDevoirsDuService(s, {}, [&] { return ++visites, false; });
    EXPECT_EQ(visites, 1u);
  }
}

// Inside a computation over students a service's walks and the covering-period answers come
// from memory: the assignments the records give, in their order, stopped where the callback
// stops; once the computation has ended an assignment or a student added since is seen.
TEST_F(Devoir, InsideAComputationTheServiceWalksAnswerAsTheRecordsAndFollowThemAfterwards) {
  const uint32_t sous = SousService(service, CreerSM(ServiceCourant().Matiere, "Algebre"));
  const uint32_t premier = NouveauDevoir(service, 1), deuxieme = NouveauDevoir(sous, 1);
  TDescriptionDevoir d;
  d.Service = service;
  d.Date = JourScolaire(10, 8);
  // One assignment with relations on both the service and its sub-service; this is the one that
  // repetition shows twice.
  ASSERT_TRUE(CreerDevoirAvecServices(d, {{service, 1, 0}, {sous, 1, 0}}));
  const uint32_t partage = TableDevoir().NumeroCourant();
  const uint32_t vide = CreerC("5B");
  const uint32_t ailleurs = NouveauDevoir(Service(CreerM("ANGLAIS"), prof, vide, 0), 1);
  // Runs a walk and returns the record numbers it visited, stopping at visit number `arret`. The
  // size is at least 1 after the push, so an `arret` of 0 never stops it.
  const auto marche = [](uint32_t s, const TOptionsDevoirsDuService& o, size_t arret) {
    std::vector<uint32_t> vus;
    const bool arrete = ParcourirDevoirsDuService(s, o, [&] {
      vus.push_back(TableDevoir().NumeroCourant());
      return vus.size() == arret;
    });
    // The walk returns true exactly when the callback stopped it, and false when it ran to its
    // end.
    EXPECT_EQ(arrete, arret != 0 && vus.size() == arret);
    return vus;
  };
  TOptionsDevoirsDuService seul, repetition, autre;
  seul.AvecSousServices = false;
  repetition.Repetition = true;
  autre.Professeurs = {CreerP("DURAND")};
  struct Cas {
    uint32_t service;
    TOptionsDevoirsDuService options;
    size_t arret;  // 0: none
    std::vector<uint32_t> attendus;
  };
  // The service's own relations come first, then the sub-service's. With repetition that gives
  // premier, partage, deuxieme, partage; without it the second partage is dropped; a stop at 2
  // leaves premier and partage.
  const std::vector<Cas> cas = {{service, {}, 0, {premier, partage, deuxieme}},
                                {service, seul, 0, {premier, partage}},
                                {service, repetition, 0, {premier, partage, deuxieme, partage}},
                                {service, repetition, 2, {premier, partage}},
                                {sous, {}, 0, {deuxieme, partage}},
                                {service, autre, 0, {}}};
  InitialiserSelectionPeriode({1});
  const auto couvert = [](uint32_t devoir) {
    return TableDevoir().SurReference(devoir, [] {
      uint32_t c = 0;
      return ExisteServiceAvecPeriode(&c);
    });
  };
  // First pass with no computation open: the same expected lists then serve for the answers given
  // from memory.
  for (const Cas& c : cas) EXPECT_EQ(marche(c.service, c.options, c.arret), c.attendus);
  EXPECT_FALSE(couvert(ailleurs));
  {
    // The computation lasts as long as this object. Two rounds are run inside it, so that answers
    // already remembered are asked for again.
    TReponsesServiceAvecPeriode calcul;
    for (int fois = 0; fois < 2; ++fois)
      for (size_t i = 0; i < cas.size(); ++i)
        EXPECT_EQ(marche(cas[i].service, cas[i].options, cas[i].arret), cas[i].attendus) << fois << " " << i;
    EXPECT_FALSE(couvert(ailleurs));
  }
  // Added between two computations: a new assignment for the service and a first student for 5B.
  // Answers remembered by the first computation would give neither.
  const uint32_t dernier = NouveauDevoir(service, 1);
  ASSERT_TRUE(AffecterEleveAClasse(CreerE("DUPONT"), vide, JourScolaire(9, 2), FIN_DES_TEMPS));
  TReponsesServiceAvecPeriode suivant;
  // Without the sub-services deuxieme is left out, and the new assignment comes last.
  EXPECT_EQ(marche(service, seul, 0), (std::vector<uint32_t>{premier, partage, dernier}));
  // The same question answered false twice above; the student placed in 5B is what changes it.
  EXPECT_TRUE(couvert(ailleurs));
}

TEST_F(Devoir, TheServiceQueriesAskTheAssignmentsAndTheirLocks) {
  const uint32_t sans = Service(CreerM("ANGLAIS"), prof, classe, 0);
  const uint32_t devoir = NouveauDevoir(service, 1);
  Verrouiller(1);
  const uint32_t eleve = CreerE("DUPONT"), ailleurs = CreerE("DURAND");
  ASSERT_TRUE(AffecterEleveAClasse(eleve, classe, JourScolaire(9, 2), FIN_DES_TEMPS));
  ASSERT_TRUE(AffecterEleveAClasse(ailleurs, CreerC("5B"), JourScolaire(9, 2), FIN_DES_TEMPS));
  struct Cas {
    uint32_t service;
    bool sansDevoir, sansVerrou, duProfesseur, modifiableP1, modifiableP2;
  };
  // The service with an assignment in the locked period cannot be changed in period 2 either,
  // though that period is open. The service without assignments can be changed in both, although
  // period 1 is locked for its class too.
  for (const Cas& c : {Cas{service, false, false, true, false, false}, Cas{sans, true, true, false, true, true}}) {
    SCOPED_TRACE(c.service);
    EXPECT_EQ(ServiceSansDevoir(c.service), c.sansDevoir);
    EXPECT_EQ(ServiceSansDevoirVerrouille(c.service), c.sansVerrou);
    EXPECT_EQ(ProfesseurADesDevoirsDuService(c.service, prof), c.duProfesseur);
    // A teacher created on the spot has no assignment; the service number in the name keeps the
    // two teachers apart.
    EXPECT_FALSE(ProfesseurADesDevoirsDuService(c.service, CreerP("AUTRE" + std::to_string(c.service))));
    EXPECT_EQ(PeutModifierServiceDansPeriode(c.service, 1), c.modifiableP1);
    EXPECT_EQ(PeutModifierServiceDansPeriode(c.service, 2), c.modifiableP2);
  }
  EXPECT_TRUE(ServiceADesDevoirsDansPeriodeVerrouillee(service));
  EXPECT_FALSE(ServiceADesDevoirsDansPeriodeVerrouillee(sans));
  EXPECT_TRUE(EstDevoirPourClasseDeEleve(eleve, devoir));
  EXPECT_FALSE(EstDevoirPourClasseDeEleve(ailleurs, devoir));
  // An assignment number of 0 stands for none and answers false rather than failing.
  EXPECT_FALSE(EstDevoirPourClasseDeEleve(eleve, 0));
  // The service's deletion takes the assignments whose main service it is.
  ASSERT_TRUE(SupprimerServiceDeNumero(Numero(service)));
  EXPECT_EQ(TableDevoir().Nombre(), 0u);
  EXPECT_EQ(TableRelationDevoirService().Nombre(), 0u);
}

TEST_F(Devoir, AClassTurnedSemestrialTakesItsRelationsAlongAndATeachersCopyIsMarked) {
  // Without a date, a period of a system becomes its equivalent in the new one.
  TDescriptionDevoir d;
  d.Service = service;
  ASSERT_TRUE(CreerDevoirAvecServices(d, {{service, 1, 0}}));
  const uint32_t devoir = TableDevoir().NumeroCourant();
  ASSERT_TRUE(TableClasse().SurReference(classe, [] { return ModifierNotationClasse(2); }));
  ASSERT_EQ(Relations(devoir).size(), 1u);
  // Period 1, the first trimester, becomes 4, the first semester.
  EXPECT_EQ(Relations(devoir)[0].Periode, 4u);

  // Written to a teacher's file, the copy carries the mark; the base's record does not.
  const TTableMonoFichier* forme = DonnerTableMonoFichier(".DEV");
  ASSERT_NE(forme, nullptr);
  for (bool professeur : {false, true}) {
    TFluxMemoire flux;
    // The teacher mode lasts as long as its object, so the optional leaves the first turn in
    // normal mode and ends the mode with the second turn.
    std::optional<TModeFichierProfesseur> mode;
    if (professeur) mode.emplace();
    ASSERT_TRUE(forme->Ecrire(flux, nullptr));
    // One assignment in the table, so exactly one 88-byte record: the writer puts no header in the
    // stream.
    ASSERT_EQ(flux.Donnees().size(), 88u);
    EXPECT_EQ(flux.Donnees()[40], professeur ? 1 : 0);
  }
  // The mark goes into the bytes written, not into the table, so it must still be 0 after the
  // second turn.
  EXPECT_EQ(LireD(devoir).CopieFichierProfesseur, 0);
}

// A teacher's file of MARTIN: assignments (88 bytes) then relations (20 bytes).
TEST_F(Devoir, ATeachersFileMergesOnlyItsTeachersAssignmentsMatchedByTheirCreationMoment) {
  const uint32_t autreProf = CreerP("DURAND");
  const uint32_t etranger = Service(CreerM("HISTOIRE"), autreProf, classe, 0);
  const uint32_t anglais = Service(CreerM("ANGLAIS"), prof, classe, 0);
  // Placed in period 3, which stays open when periods 1 and 2 are locked below; its relation is
  // not in a locked period when the file asks for its deletion.
  const uint32_t existant = NouveauDevoir(service, 3);
  const double creation = LireD(existant).Creation;
  const uint32_t identExistant = IdentD(existant);
  // Offset 36 holds the kind, where 1 asks for a deletion, and offset 72 the creation moment by
  // which the merge recognises an assignment.
  const auto devoirFichier = [&](uint32_t ident, uint32_t identService, uint8_t genre, double cree) {
    std::vector<uint8_t> r(88);
    octets_le::EcrireU32(r.data(), ident);
    octets_le::EcrireU32(r.data() + 4, identService);
    octets_le::EcrireU16(r.data() + 16, 256);
    octets_le::EcrireU16(r.data() + 62, 5120);
    r[36] = genre;
    octets_le::EcrireDouble(r.data() + 72, cree);
    return r;
  };
  const auto relationFichier = [&](uint32_t ident, uint32_t devoir, uint32_t identService, uint32_t p1, uint32_t p2) {
    std::vector<uint8_t> r(20);
    // The initialiser declares both the counter and the array of five values, written one after
    // the other to fill the 20 bytes.
    for (uint32_t i = 0, v[] = {ident, devoir, identService, p1, p2}; i < 5; ++i)
      octets_le::EcrireU32(r.data() + 4 * i, v[i]);
    return r;
  };
  std::vector<uint8_t> fichier;
  // Record 51 has an ident of its own and finds the existing assignment through `creation`.
  // Records 50 and 52 carry 1.0 and 2.0, moments that match nothing in the base.
  for (const auto& r : {devoirFichier(50, Numero(etranger), 0, 1.0),  // not his service: skipped
                        devoirFichier(51, Numero(service), 1, creation),  // kind 1: deletes the existing one
                        devoirFichier(52, Numero(service), 0, 2.0)})       // new
    fichier.insert(fichier.end(), r.begin(), r.end());
  // Locked only now, after the existing assignment was made, and before the load that has to
  // respect the locks.
  Verrouiller(1);
  Verrouiller(2);
  for (const auto& r : {relationFichier(60, 52, Numero(service), DonnerIdentPeriode(1), DonnerIdentPeriode(2)),
                        relationFichier(61, 52, Numero(anglais), DonnerIdentPeriode(1), DonnerIdentPeriode(3))})
    fichier.insert(fichier.end(), r.begin(), r.end());
  // Decides whose assignments the merge accepts: record 50 belongs to DURAND's service and is left
  // out.
  ModifierProfesseurConnecte(prof);
  CreerCorrespondances();
  // Here 44 stands for services and 36 for periods. The file was built with the base's own idents,
  // so each one translates to itself.
  for (uint32_t s : {service, etranger, anglais}) AjouterCorrespondanceIdent(44, int32_t(Numero(s)), int32_t(Numero(s)));
  for (uint32_t p = 1; p <= 3; ++p) AjouterCorrespondanceIdent(36, int32_t(DonnerIdentPeriode(p)), int32_t(DonnerIdentPeriode(p)));
  {
    TModeFichierProfesseur mode;
    TEnteteMonoFichierLu lu;
    lu.Version = {"", 10, 0, 1, 0};
    // The load takes its record counts from here: 3 of 88 bytes, then 2 of 20. These places are
    // numbered apart from the correspondences, where 44 means services.
    lu.NombresArticles[43] = 3;
    lu.NombresArticles[44] = 2;
    TFluxMemoire flux(std::string(fichier.begin(), fichier.end()));
    EXPECT_TRUE(ChargerTablesMonoFichier(flux, lu));
  }
  DetruireCorrespondances();
  EXPECT_EQ(DonnerReferenceDevoir(identExistant), 0u);
  // One left out of three records and one existing assignment: 50 skipped, 51 used to delete, 52
  // created.
  ASSERT_EQ(TableDevoir().Nombre(), 1u);
  const uint32_t nouveau = TableDevoir().Numeros().front();
  EXPECT_EQ(+LireD(nouveau).Creation, 2.0);
  EXPECT_EQ(LireD(nouveau).MarqueFichierProfesseur, 1);
  // Both periods locked: dropped; the first alone: the second takes its place.
  ASSERT_EQ(Relations(nouveau).size(), 1u);
  // Relation 60 had periods 1 and 2, both locked, and is gone. Relation 61 had 1 and 3: the open 3
  // moves to first place and leaves 0 behind it.
  EXPECT_EQ(Relations(nouveau)[0].Periode, 3u);
  EXPECT_EQ(Relations(nouveau)[0].SecondePeriode, 0u);
}

// A teacher's file names the main service; the base split it into sub-services meanwhile.
TEST_F(Devoir, ATeachersFileRelationToASplitMainServiceGoesToTheSubServiceNamedAfterTheSubject) {
  const uint32_t maths = ServiceCourant().Matiere;
  const uint32_t algebre = SousService(service, CreerSM(maths, "Algebre"));
  ASSERT_NE(algebre, 0u);
  const uint32_t anglais = Service(CreerM("ANGLAIS"), prof, classe, 0);
  std::vector<uint8_t> fichier;
  // Assignment 50 is on the split service and 51 on one that was never split, so the second serves
  // as a comparison within the same load.
  for (uint32_t ident : {50u, 51u}) {
    std::vector<uint8_t> r(88);
    octets_le::EcrireU32(r.data(), ident);
    octets_le::EcrireU32(r.data() + 4, Numero(ident == 50 ? service : anglais));
    octets_le::EcrireU16(r.data() + 16, 256);
    octets_le::EcrireU16(r.data() + 62, 5120);
    // Creation moments 50.0 and 51.0 differ, so the merge sees two separate assignments, and
    // neither is in the base yet.
    octets_le::EcrireDouble(r.data() + 72, double(ident));
    fichier.insert(fichier.end(), r.begin(), r.end());
  }
  for (const auto& [ident, devoir, s] : std::vector<std::tuple<uint32_t, uint32_t, uint32_t>>{
           {60, 50, service}, {61, 51, anglais}}) {
    std::vector<uint8_t> r(20);
    for (uint32_t i = 0, v[] = {ident, devoir, Numero(s), DonnerIdentPeriode(1), 0}; i < 5; ++i)
      octets_le::EcrireU32(r.data() + 4 * i, v[i]);
    fichier.insert(fichier.end(), r.begin(), r.end());
  }
  ModifierProfesseurConnecte(prof);
  CreerCorrespondances();
  for (uint32_t s : {service, anglais}) AjouterCorrespondanceIdent(44, int32_t(Numero(s)), int32_t(Numero(s)));
  AjouterCorrespondanceIdent(36, int32_t(DonnerIdentPeriode(1)), int32_t(DonnerIdentPeriode(1)));
  {
    TModeFichierProfesseur mode;
    TEnteteMonoFichierLu lu;
    lu.Version = {"", 10, 0, 1, 0};
    lu.NombresArticles[43] = 2;
    lu.NombresArticles[44] = 2;
    TFluxMemoire flux(std::string(fichier.begin(), fichier.end()));
    EXPECT_TRUE(ChargerTablesMonoFichier(flux, lu));
  }
  DetruireCorrespondances();
  ASSERT_EQ(TableDevoir().Nombre(), 2u);
  std::vector<uint32_t> services;
  // Collects the service of every relation in the table, because the records made by the load have
  // numbers the test cannot know beforehand.
  for (const ARDS& r : [] {
         std::vector<ARDS> v;
         for (uint32_t n : TableRelationDevoirService().Numeros()) v.push_back(CopieArticle<ARDS>(TableRelationDevoirService(), n));
         return v;
       }())
    services.push_back(r.Service);
  ASSERT_EQ(services.size(), 2u);
  // An unsplit service keeps the relation; the split one's goes to a new sub-service of it.
  EXPECT_EQ(std::count(services.begin(), services.end(), anglais), 1);
  // One of the two is the unsplit service, as counted just above, so the other is where the split
  // service's relation went.
  const uint32_t nomme = services[0] == anglais ? services[1] : services[0];
  // Neither the main service nor the existing "Algebre": a sub-service was created for it, under
  // the same parent and named after the subject.
  EXPECT_NE(nomme, service);
  EXPECT_NE(nomme, algebre);
  TArticleService sous{};
  ASSERT_TRUE(LireService(nomme, sous));
  EXPECT_EQ(sous.Pere, service);
  EXPECT_EQ(sous.ServiceMatiere, 0);
  TArticleMatiere m{};
  ASSERT_TRUE(CopierArticleXi(TableMatiere().Xi(), maths, &m));
  EXPECT_EQ(DonnerNomSousMatiere(sous.Matiere), m.Libelle.Lire());
}

// The memory-only indicators: a record read as new gets A 1 and B 0; a read over a record keeps
// what the buffer held.
TEST_F(Devoir, TheIndicatorsFollowTheCommandOfTheRead) {
  TTableDomaine& t = TableDevoir();
  std::vector<uint8_t> fichier(88);
  octets_le::EcrireU32(fichier.data(), 77);
  struct Cas {
    uint8_t commande, a, b, attenduA, attenduB;
  };
  // A creation gives (1, 0) whatever the buffer held; a modification leaves (0, 1) and (1, 0) as
  // they were. The current 88-byte layout supplies neither value.
  for (const Cas& c : {Cas{CM_Creation, 0, 1, 1, 0}, Cas{CM_Creation, 1, 1, 1, 0}, Cas{CM_Modification, 0, 1, 0, 1},
                       Cas{CM_Modification, 1, 0, 1, 0}}) {
    SCOPED_TRACE(int(c.commande));
    TArticleDevoir lu{};
    // Filled before the read, because the point is what the read leaves of the buffer's former
    // content.
    lu.IndicateurA = c.a;
    lu.IndicateurB = c.b;
    ASSERT_TRUE(t.VersMemoire(t.DispositionCourante(), fichier.data(), reinterpret_cast<uint8_t*>(&lu), c.commande));
    EXPECT_EQ(lu.Ident, 77u);
    EXPECT_EQ(lu.IndicateurA, c.attenduA);
    EXPECT_EQ(lu.IndicateurB, c.attenduB);
  }
  // A new assignment has both at 1.
  const uint32_t devoir = NouveauDevoir(service, 1);
  // Creating through the domain sets B to 1, whereas reading a record as new leaves it at 0: the
  // two ways of getting a new record differ on this field.
  EXPECT_EQ(LireD(devoir).IndicateurA, 1);
  EXPECT_EQ(LireD(devoir).IndicateurB, 1);
}

// Without an answer of their own, the check pass follows the base: its conversion bit after a
// conversion, the open operation's repair option after a load.
TEST_F(Devoir, WithoutAnAnswerTheCheckPassFollowsTheBasesConversionAndRepairBits) {
  const auto reparation = CrochetsService().ReparationDemandee;
  // Emptied so that no installed answer hides the operation open on the base; the copy taken above
  // is put back at the end.
  CrochetsService().ReparationDemandee.Vider();
  TKorCustomNetBase* base = DonnerNetBaseKor(IndiceBaseCourante());
  ASSERT_NE(base, nullptr);
  struct Cas {
    uint8_t operation;
    bool posee, supprime;
  };
  for (const Cas& c : {Cas{OP_Conversion, false, false}, Cas{OP_Conversion, true, true},
                       Cas{OP_Reparation, false, false}, Cas{OP_Reparation, true, true}}) {
    SCOPED_TRACE(testing::Message() << int(c.operation) << c.posee);
    TDescriptionDevoir d;
    d.Service = service;
    ASSERT_TRUE(CreerDevoir(d));
    const uint32_t orphelin = TableDevoir().NumeroCourant();
    // The operation stays open for as long as this object lives, through the check and until the
    // turn ends. In the two cases without it the orphan has to stay.
    std::optional<TNetBase::TOperation> operation;
    if (c.posee) operation.emplace(*base, c.operation);
    if (c.operation == OP_Conversion)
      VerifierDevoirsSiDemande();
    else
      VerifierDevoirsEnReparation();
    EXPECT_EQ(TableDevoir().Existe(orphelin), !c.supprime);
  }
  CrochetsService().ReparationDemandee = reparation;
}

// Regrouping: a main service's relation goes where a sub-service covers its period; it runs
// after a conversion and after a load in repair mode.
TEST_F(Devoir, RegroupingLeavesToTheSubServicesTheRelationsOfTheirMainService) {
  const uint32_t maths = ServiceCourant().Matiere;
  const uint32_t francais = Service(CreerM("FRANCAIS"), prof, classe, 0);
  ASSERT_NE(SousService(service, CreerSM(maths, "Algebre")), 0u);
  // The relation is put on the main service itself, although a sub-service already exists: this is
  // the state that regrouping clears.
  const uint32_t partage = NouveauDevoir(service, 1);
  const uint32_t seul = NouveauDevoir(francais, 1);
  ASSERT_EQ(Relations(partage).size(), 1u);
  // Outside a repair-mode load, the load leaves them.
  TableRelationDevoirService().Table()->ApresChargement();
  ASSERT_EQ(Relations(partage).size(), 1u);
  {
    // The repair operation has to be open during the call; it closes with the block, before the
    // checks.
    TNetBase::TOperation reparation(*DonnerNetBaseKor(IndiceBaseCourante()), OP_Reparation);
    TableRelationDevoirService().Table()->ApresChargement();
  }
  // The main service's relation is removed and none is made for the sub-service, so the assignment
  // ends with no relation. The unsplit service keeps its own.
  EXPECT_TRUE(Relations(partage).empty());
  EXPECT_EQ(Relations(seul).size(), 1u);
}

// The file names the main service; the base split it and the relation is already on one of its
// sub-services: the file's relation stands for that one, nothing is added.
TEST_F(Devoir, ATeachersFileRelationMatchesTheSubServiceThatAlreadyHoldsIt) {
  const uint32_t maths = ServiceCourant().Matiere;
  const uint32_t algebre = SousService(service, CreerSM(maths, "Algebre"));
  ASSERT_NE(algebre, 0u);
  const uint32_t devoir = NouveauDevoir(algebre, 1);
  ASSERT_EQ(Relations(devoir).size(), 1u);
  // Read before the load, to compare with what the file's relation 60 translates to afterwards.
  const uint32_t identRelation = Relations(devoir)[0].Ident;
  std::vector<uint8_t> fichier(88 + 20);
  octets_le::EcrireU32(fichier.data(), 50);
  octets_le::EcrireU32(fichier.data() + 4, Numero(service));
  octets_le::EcrireU16(fichier.data() + 16, 256);
  octets_le::EcrireU16(fichier.data() + 62, 5120);
  // Same creation moment as the base's assignment, so file record 50 is matched to it and no
  // second one is made.
  octets_le::EcrireDouble(fichier.data() + 72, LireD(devoir).Creation);
  // The relation follows the single assignment record, at offset 88, and names the main service
  // rather than "Algebre".
  for (uint32_t i = 0, v[] = {60, 50, Numero(service), DonnerIdentPeriode(1), 0}; i < 5; ++i)
    octets_le::EcrireU32(fichier.data() + 88 + 4 * i, v[i]);
  ModifierProfesseurConnecte(prof);
  CreerCorrespondances();
  AjouterCorrespondanceIdent(44, int32_t(Numero(service)), int32_t(Numero(service)));
  AjouterCorrespondanceIdent(36, int32_t(DonnerIdentPeriode(1)), int32_t(DonnerIdentPeriode(1)));
  {
    TModeFichierProfesseur mode;
    TEnteteMonoFichierLu lu;
    lu.Version = {"", 10, 0, 1, 0};
    lu.NombresArticles[43] = 1;
    lu.NombresArticles[44] = 1;
    TFluxMemoire flux(std::string(fichier.begin(), fichier.end()));
    EXPECT_TRUE(ChargerTablesMonoFichier(flux, lu));
  }
  int32_t ident = 60;
  // Has to be asked before DetruireCorrespondances. The call replaces 60 with the ident of the
  // relation already on the sub-service, 48 being the relations' number among the correspondences.
  EXPECT_TRUE(TraduireIdentFichier(ident, 48));
  DetruireCorrespondances();
  EXPECT_EQ(uint32_t(ident), identRelation);
  EXPECT_EQ(TableDevoir().Nombre(), 1u);
  ASSERT_EQ(TableRelationDevoirService().Nombre(), 1u);
  EXPECT_EQ(Relations(devoir)[0].Service, algebre);
}

// Regrouping a class part's assignment: its later relations move to the grouping's class parts
// of their classes.
TEST_F(Devoir, RegroupingMovesAClassPartsAssignmentOntoItsGroupingsClassParts) {
  const uint32_t autreClasse = CreerC("6B"), latin = CreerG("LATIN"), ancien = CreerG("ANCIEN");
  const uint32_t eleveA = CreerE("ALBERT"), eleveB = CreerE("BERNARD");
  ASSERT_TRUE(AffecterEleveAClasse(eleveA, classe, JourScolaire(9, 2), FIN_DES_TEMPS));
  ASSERT_TRUE(AffecterEleveAClasse(eleveB, autreClasse, JourScolaire(9, 2), FIN_DES_TEMPS));
  // LATIN takes a student from each class and so has two class parts; ANCIEN takes only the one
  // from 6B and has one.
  for (uint32_t e : {eleveA, eleveB}) AffecterEleveAGroupe(e, latin, JourScolaire(9, 2), JourScolaire(6, 30));
  AffecterEleveAGroupe(eleveB, ancien, JourScolaire(9, 2), JourScolaire(6, 30));
  const uint32_t matiere = CreerM("LATIN");
  const uint32_t groupe = Service(matiere, prof, 0, latin), autre = Service(CreerM("GREC"), prof, 0, ancien);
  const std::vector<uint32_t> parties = ListerServicesRegroupes(groupe), autres = ListerServicesRegroupes(autre);
  ASSERT_EQ(parties.size(), 2u);
  ASSERT_EQ(autres.size(), 1u);
  // Sorted by record number, so the names do not depend on the order in which the parts are
  // listed.
  const uint32_t partieA = std::min(parties[0], parties[1]), partieB = std::max(parties[0], parties[1]);
  TDescriptionDevoir d;
  d.Service = partieA;
  // The main relation is on a LATIN part, the later one on the 6B part of another group: that
  // later relation is the one to move.
  ASSERT_TRUE(CreerDevoirAvecServices(d, {{partieA, 1, 0}, {autres[0], 1, 0}}));
  const uint32_t devoir = TableDevoir().NumeroCourant();
  RegrouperRelationsDevoirService();
  std::vector<uint32_t> services;
  for (const ARDS& r : Relations(devoir)) services.push_back(r.Service);
  std::sort(services.begin(), services.end());
  // The main relation stays, and the other now points to LATIN's part for 6B instead of ANCIEN's.
  EXPECT_EQ(services, (std::vector<uint32_t>{partieA, partieB}));
}

// A group service's class copy is linked to the group's assignments, their periods taken into
// the class's division at the assignment's date (two equal: no second); a copy moved to another
// class takes that class's division and loses its second period.
TEST_F(Devoir, AGroupServicesClassCopyIsLinkedToItsAssignmentsAndAMoveRecomputesTheirPeriods) {
  const uint32_t latin = CreerG("LATIN"), autreClasse = CreerC("6B"), eleve = CreerE("ALBERT");
  ASSERT_TRUE(TableClasse().SurReference(classe, [] { return ModifierNotationClasse(2); }));  // semesters
  ASSERT_TRUE(AffecterEleveAClasse(eleve, classe, JourScolaire(9, 2), FIN_DES_TEMPS));
  // A group without students has no class copy, so the assignment below is made before there is
  // anything to link it to.
  const uint32_t groupe = Service(CreerM("LATIN"), prof, 0, latin);
  ASSERT_TRUE(ListerServicesRegroupes(groupe).empty());
  TDescriptionDevoir d;
  d.Service = groupe;
  d.Date = JourScolaire(10, 1);
  ASSERT_TRUE(CreerDevoirAvecServices(d, {{groupe, 1, 2}}));  // first and second trimesters
  const uint32_t devoir = TableDevoir().NumeroCourant();
  // Placing the student creates the copy for class 6A, and the copy has to pick up the assignment
  // that already exists.
  AffecterEleveAGroupe(eleve, latin, JourScolaire(9, 2), JourScolaire(6, 30));
  const std::vector<uint32_t> copies = ListerServicesRegroupes(groupe);
  ASSERT_EQ(copies.size(), 1u);
  // Gives a zeroed record when the service has no relation, so an Ident of 0 means none was found.
  const auto relationDe = [devoir](uint32_t service) {
    for (const ARDS& r : Relations(devoir))
      if (r.Service == service) return r;
    return ARDS{};
  };
  ASSERT_NE(relationDe(copies[0]).Ident, 0u);
  // Both trimesters taken into the semesters at the assignment's date: the same period, once.
  uint32_t semestre = 1;
  ConvertirPeriodeDansDecoupage(semestre, 2, d.Date);
  EXPECT_EQ(relationDe(copies[0]).Periode, semestre);
  EXPECT_EQ(relationDe(copies[0]).SecondePeriode, 0u);
  // The group's own relation keeps both trimesters; only the copy's periods are converted.
  EXPECT_EQ(relationDe(groupe).Periode, 1u);
  EXPECT_EQ(relationDe(groupe).SecondePeriode, 2u);
  // The student moves to a class of trimesters: the copy follows with its assignment's period.
  ASSERT_TRUE(AffecterEleveAClasse(eleve, autreClasse, JourScolaire(9, 2), FIN_DES_TEMPS));
  TArticleService copie{};
  ASSERT_TRUE(LireService(copies[0], copie));
  // The same copy record now belongs to 6B: the move changes it in place, so its number still
  // finds the relation.
  ASSERT_EQ(copie.Classe, autreClasse);
  uint32_t attendue = semestre;
  // The expected period is worked out from the semester it had, not from the original trimester.
  // The mask strips the top bit of the notation, and a period outside 1 to 6 would be left as it
  // is.
  if (attendue >= 1 && attendue <= 6)
    ConvertirPeriodeDansDecoupage(attendue, uint8_t(DonnerNotationClasseDeReference(autreClasse) & 0x7F), d.Date);
  EXPECT_EQ(relationDe(copies[0]).Periode, attendue);
  EXPECT_EQ(relationDe(copies[0]).SecondePeriode, 0u);
}

}  // namespace
}  // namespace korvale
