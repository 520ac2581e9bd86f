/*
 * Checks the coefficients on a small school: how a service finds and sets its own, what a creation
 * or a request accepts, which deletions take coefficients with them, and what a teacher's file may
 * add. Values count in 256ths, so 256 is 1.00, 384 is 1.50 and 512 is 2.00. A service without a
 * record reads 256, and setting 256 removes the record instead of storing it. The standard periods
 * share one record, stored under period 1, while a free period has its own. Records refer to each
 * other by number; requests and files carry idents, which the helpers convert.
 */
#include "domain/grades/KorCoefficient.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "domain/grades/KorRelationNiveauPeriode.h"
#include "domain/structure/KorMatiere.h"
#include "foundation/objects/Flux.h"
#include "netbase/NotificationsModification.h"
#include "netbase/files/FusionFichier.h"
#include "netbase/files/MonoFichier.h"
#include "tests/domain/grades/CoefficientsDeTest.h"
#include "tests/network/orders/ServeurFactice.h"

namespace korvale {
namespace {

// The levels' mock-exam periods are the program's links between a level and a period.
class Coefficient : public essai::CoefficientsDeTest {
 protected:
  void AvantBase() override {
    CoefficientsDeTest::AvantBase();
    InitialiserRelationNiveauPeriode();
  }
  void TearDown() override {
    CoefficientsDeTest::TearDown();
    // The family of the listed-services request, 0x8031020A aside, is left to the parent class;
    // this one is emptied here so that no later test finds its handler.
    EnregistrerFamilleRequetes(0x2F0000, 0, nullptr);
  }
};

// The services of the cases: the class service of 6A, a 6B service linked to it, a group
// service and its class parts in 6A and 6B.
enum TServiceCas { S6A, S6B_LIE, GROUPE, PARTIE_A, PARTIE_B };
// One row of the table below: the records of `Avant` are made, the value is set when `Fixe` names
// a service, then the records are counted and the coefficients of `Lu` read.
struct TCoefficientCas {
  const char* Cas;
  std::vector<std::tuple<TServiceCas, uint32_t, uint16_t>> Avant;  // records made first: service, period, value
  int Fixe = -1;                                                    // the service set, -1: none
  uint32_t Periode = 1;
  uint16_t Valeur = 256;
  size_t Enregistrements;                                  // records afterwards
  std::vector<std::tuple<TServiceCas, uint32_t, uint16_t>> Lu;  // service, period, coefficient read
};

TEST_F(Coefficient, AServicesCoefficientIsFoundAndSetThroughItsRecords) {
  const uint32_t c6b = CreerC("6B"), groupe = CreerG("G1");
  // The order follows TServiceCas, which indexes this array. The two class parts start at 0
  // because they need the ident of the group service, known only once it is created.
  uint32_t s[5] = {service, CreerS(1, maths, prof, c6b, 0), CreerS(1, maths, prof, 0, groupe), 0, 0};
  s[PARTIE_A] = CreerS(1, maths, prof, classe, groupe, Numero(s[GROUPE]));
  s[PARTIE_B] = CreerS(1, maths, prof, c6b, groupe, Numero(s[GROUPE]));
  TArticleService lie = LireS(s[S6B_LIE]);
  // The link holds the ident of the 6A service; through it the 6B service reads and writes the 6A
  // record.
  lie.Lien = Numero(service);
  ASSERT_TRUE(TableService().SurReference(s[S6B_LIE], [&] { return ModifierArticleService(lie); }));
  const uint32_t libre = PeriodeLibre("Oral blanc");
  // Periods 1 to 6 are read as standard ones below, so the free period has to come after them.
  ASSERT_GT(libre, 6u);

  const TCoefficientCas cas[] = {
      {"1.00 on a service with a record deletes it", {{S6A, 1, 512}}, S6A, 1, 256, 0, {{S6A, 1, 256}}},
      {"1.00 without a record creates nothing", {}, S6A, 3, 256, 0, {{S6A, 3, 256}}},
      {"trimester 2 is stored as period 1 and serves every standard period", {}, S6A, 2, 384, 1,
       {{S6A, 1, 384}, {S6A, 3, 384}, {S6A, 5, 384}, {S6A, 6, 384}, {S6A, libre, 256}}},
      {"a free period has its own record", {{S6A, 1, 384}}, S6A, libre, 640, 2, {{S6A, 2, 384}, {S6A, libre, 640}}},
      {"another value changes the record", {{S6A, 1, 512}}, S6A, 4, 640, 1, {{S6A, 6, 640}}},
      {"a group service whose class parts agree finds it", {{PARTIE_A, 1, 512}, {PARTIE_B, 1, 512}}, -1, 1, 256, 2,
       {{GROUPE, 1, 512}, {PARTIE_B, 3, 512}}},
      {"a group service fails when one class part has none", {{PARTIE_A, 1, 512}}, -1, 1, 256, 1,
       {{GROUPE, 1, 256}, {PARTIE_A, 1, 512}}},
      {"a group service fails when its class parts differ", {{PARTIE_A, 1, 512}, {PARTIE_B, 1, 768}}, -1, 1, 256, 2,
       {{GROUPE, 1, 256}}},
      {"setting a group service sets each class part", {{PARTIE_B, 1, 768}}, GROUPE, 1, 640, 2,
       {{GROUPE, 1, 640}, {PARTIE_A, 1, 640}, {PARTIE_B, 1, 640}}},
      {"1.00 on a group service deletes its class parts' records", {{PARTIE_A, 1, 512}, {PARTIE_B, 1, 512}}, GROUPE,
       3, 256, 0, {{GROUPE, 1, 256}}},
      {"a linked service reads its target's record", {{S6A, 1, 512}}, -1, 1, 256, 1, {{S6B_LIE, 2, 512}}},
      {"setting a linked service writes its target's record", {{S6A, 1, 512}}, S6B_LIE, 1, 896, 1,
       {{S6A, 1, 896}, {S6B_LIE, 1, 896}}},
  };
  for (const TCoefficientCas& c : cas) {
    SCOPED_TRACE(c.Cas);
    // Each case starts from an empty table, since the counts expected cover its own records only.
    TableCoefficient().SupprimerTous(SupprimerCoefficient);
    for (const auto& [quel, periode, valeur] : c.Avant) {
      // The records are made from the class of the service, without passing through the service
      // functions under test.
      const TArticleService a = LireS(s[quel]);
      ASSERT_NE(Coe(maths, 0, 0, periode, valeur, a.Classe), 0u);
    }
    if (c.Fixe >= 0) FixerCoefficientDuService(s[c.Fixe], 0, c.Periode, c.Valeur);
    EXPECT_EQ(TableCoefficient().Nombre(), c.Enregistrements);
    for (const auto& [quel, periode, valeur] : c.Lu) EXPECT_EQ(DonnerCoefficientDuService(s[quel], 0, periode), valeur) << periode;
  }

  // The lookup on the current service leaves the record found current; a simulation's or a set's
  // coefficient is another record.
  TableCoefficient().SupprimerTous(SupprimerCoefficient);
  ASSERT_TRUE(CreerSimulation(prof, "Essai"));
  const uint32_t simulation = TableSimulation().NumeroCourant();
  const uint32_t jeu = Jeu(classe, "Latinistes", 1);
  // These three share the subject and differ by simulation, set or neither, so each search below
  // can only match one of them.
  const uint32_t standard = Coe(maths, 0, 0, 1, 512, classe), simule = Coe(maths, simulation, 0, 0, 1024, 0);
  const uint32_t duJeu = Coe(maths, 0, jeu, 1, 768, classe);
  ASSERT_TRUE(standard != 0 && simule != 0 && duJeu != 0);
  // Gives the number of the record the search left current, or 0 when it found none.
  const auto trouve = [&](uint32_t sim, uint32_t j) {
    return TableService().SurReference(service, [&] { return RechercherCoefficientDuService(sim, j, 3); })
               ? TableCoefficient().NumeroCourant()
               : 0;
  };
  // The search asks for period 3 and finds the record stored under period 1.
  EXPECT_EQ(trouve(0, 0), standard);
  EXPECT_EQ(trouve(simulation, 0), simule);
  EXPECT_EQ(trouve(0, jeu), duJeu);
  EXPECT_EQ(DonnerCoefficientDuService(s[GROUPE], jeu, 1), 256);  // a set on a group service: none
  // The selected period is the one `DefinirCoefficientDuService` sets.
  InitialiserSelectionPeriode({2});
  // Period 2 is selected and leads to the record stored under period 1; the value 256 then deletes
  // it.
  ASSERT_TRUE(TableService().SurReference(service, [&] { return DefinirCoefficientDuService(jeu, 256), true; }));
  EXPECT_FALSE(TableCoefficient().Existe(duJeu));
  // The selection is shared state that outlives the calls above, so period 1 is selected again.
  InitialiserSelectionPeriode({1});
}

TEST_F(Coefficient, ACreationChecksItsReferencesAndTheRequestsAnswerAsTheirRowsSay) {
  const uint32_t c = Coe(maths, 0, 0, 3, 512, classe);
  ASSERT_NE(c, 0u);
  EXPECT_EQ(LireCoe(c).Periode, 1u);
  EXPECT_EQ(Coe(maths, 0, 0, 2, 768, classe), 0u);  // key 2: the same record once normalised
  EXPECT_EQ(Coe(0, 0, 0, 1, 512, classe), 0u);      // no subject
  EXPECT_EQ(Coe(maths, 0, 0, 1, 512, 999), 0u);     // a class the base does not hold
  EXPECT_EQ(Coe(maths, 77, 0, 1, 512, classe), 0u);  // nor a simulation
  EXPECT_EQ(TableCoefficient().Nombre(), 1u);

  // 0x0100 in file form; 0x0201 sets the value, 0x0300 deletes by ident, 0x0301 is no code here.
  const uint32_t identMaths = IdentDe(TableMatiere(), maths), identClasse = IdentDe(TableClasse(), classe);
  // The block holds six 32-bit words, with idents for the subject, the class and the period; the
  // 16-bit value is then written over the start of the sixth, at byte 20.
  const auto creation = [&](uint32_t identClasseCoe, uint32_t periode) {
    std::vector<uint8_t> d = U32s({identMaths, 0, 0, identClasseCoe, periode, 0});
    octets_le::EcrireU16(d.data() + 20, 640);
    return d;
  };
  EXPECT_EQ(Requete(0x803C0100, 0, creation(999, 0)), 0);
  EXPECT_EQ(TableCoefficient().Nombre(), 1u);
  // Period 7 is not a standard one, so it is kept as 7 and makes a second record beside the one of
  // period 1.
  EXPECT_EQ(Requete(0x803C0100, 0, creation(identClasse, DonnerIdentPeriode(7))), 1);
  ASSERT_EQ(TableCoefficient().Nombre(), 2u);
  const uint32_t nouveau = TableCoefficient().NumeroCourant();
  EXPECT_EQ(LireCoe(nouveau).Periode, 7u);
  EXPECT_EQ(LireCoe(nouveau).Coefficient, 640);
  std::vector<uint8_t> valeur(2);
  octets_le::EcrireU16(valeur.data(), 1280);
  // The ident travels as the request's parameter and the block holds only the two bytes of the
  // value.
  EXPECT_EQ(Requete(0x803C0201, IdentDe(TableCoefficient(), nouveau), valeur), 1);
  EXPECT_EQ(LireCoe(nouveau).Coefficient, 1280);
  EXPECT_EQ(Requete(0x803C0301, 0, U32s({1, IdentDe(TableCoefficient(), nouveau)})), 0);
  EXPECT_EQ(Requete(0x803C0300, IdentDe(TableCoefficient(), nouveau), {}), 1);
  // The same deletion fails the second time, as the ident no longer names a record.
  EXPECT_EQ(Requete(0x803C0300, IdentDe(TableCoefficient(), nouveau), {}), 0);
  EXPECT_EQ(TableCoefficient().Nombre(), 1u);
}

TEST_F(Coefficient, TheGeneralCoefficientOfListedServicesIsSetAndTheServicesTreatedAnswered) {
  const uint32_t sousMatiere = CreerSM(maths, "Oral");
  const uint32_t sous = SousService(service, sousMatiere);
  ASSERT_NE(sous, 0u);
  // Sends the coefficient as the parameter, then a 32-byte header with the kind at 0 and the
  // period at 4, followed by the number of services and their idents. The result is the list of
  // idents answered, empty when no answer was sent.
  const auto requete = [&](uint16_t coefficient, uint8_t genre, uint32_t periode, const std::vector<uint32_t>& services) {
    std::vector<uint8_t> d(32);
    d[0] = genre;
    octets_le::EcrireU32(d.data() + 4, periode);
    std::vector<uint32_t> liste = {uint32_t(services.size())};
    liste.insert(liste.end(), services.begin(), services.end());
    const std::vector<uint8_t> idents = U32s(liste);
    d.insert(d.end(), idents.begin(), idents.end());
    EtatEnvoiDeTest envoi;
    // The request reports success even when it treats no service, so the list of idents is what
    // tells the cases apart.
    EXPECT_EQ(Requete(0x8031020A, coefficient, d), 1);
    return envoi.serveur.reponses.empty() ? std::vector<uint32_t>{} : IdentsReponse(envoi.serveur.reponses.back().donnees);
  };
  // One service: its coefficient of the standard periods.
  EXPECT_EQ(requete(512, 2, 2, {Numero(service)}), std::vector<uint32_t>{Numero(service)});
  // The value was set for period 2 and is read for period 3, through the one standard record.
  EXPECT_EQ(DonnerCoefficientDuService(service, 0, 3), 512);
  // A list with an unknown ident and the sub-service: the ident is dropped, the sub-service's
  // weight is its period-service record's.
  EXPECT_EQ(requete(384, 2, 2, {4242, Numero(service), Numero(sous)}),
            (std::vector<uint32_t>{Numero(service), Numero(sous)}));
  EXPECT_EQ(DonnerCoefficientDuService(service, 0, 1), 384);
  // The sub-service's weight stays under period 2, unlike the coefficient, which is stored under
  // period 1.
  EXPECT_EQ(LireRPS(2, sous).CoefficientSousService, 384);
  // 1.00 deletes the record; a free period that is no mock exam of the class's level is left.
  EXPECT_EQ(requete(256, 2, 1, {Numero(service)}).size(), 1u);
  EXPECT_EQ(TableCoefficient().Nombre(), 0u);
  const uint32_t libre = PeriodeLibre("Oral blanc");
  EXPECT_EQ(requete(768, 4, libre, {Numero(service)}).size(), 1u);
  // The service is answered as treated although nothing was written for it, so the count is
  // checked as well.
  EXPECT_EQ(TableCoefficient().Nombre(), 0u);
  // The same period made the mock exam of the class's level: the coefficient is set.
  const uint32_t niveau = CreerN("ZNIV");
  ASSERT_NE(niveau, 0u);
  // The mock exam is reached in two steps: the class has a level, and the level is linked to the
  // free period.
  ASSERT_TRUE(TableClasse().SurReference(classe, [&] { return ModifierNiveauClasse(niveau); }));
  ASSERT_TRUE(CreerRelationNiveauPeriode(libre, niveau));
  EXPECT_EQ(requete(768, 4, libre, {Numero(service)}).size(), 1u);
  EXPECT_EQ(DonnerCoefficientDuService(service, 0, libre), 768);
  // A period the base does not hold treats nothing.
  EXPECT_TRUE(requete(512, 4, 999, {Numero(service)}).empty());
}

TEST_F(Coefficient, DeletingAClassASubjectASimulationOrAFreePeriodTakesItsCoefficientsEachAnnounced) {
  const uint32_t c6b = CreerC("6B"), francais = CreerM("FRANCAIS"), libre = PeriodeLibre("Brevet blanc 2");
  ASSERT_TRUE(CreerSimulation(prof, "Essai"));
  const uint32_t simulation = TableSimulation().NumeroCourant();
  const uint32_t jeu = Jeu(classe, "Latinistes", 1);
  // Two classes by two subjects make four records; those of the simulation, the set and the free
  // period bring them to seven.
  for (uint32_t c : {classe, c6b})
    for (uint32_t m : {maths, francais}) ASSERT_NE(Coe(m, 0, 0, 1, 512, c), 0u);
  ASSERT_NE(Coe(maths, simulation, 0, 1, 768, 0), 0u);
  ASSERT_NE(Coe(francais, 0, jeu, 1, 768, classe), 0u);
  ASSERT_NE(Coe(francais, 0, 0, libre, 768, c6b), 0u);
  ASSERT_EQ(TableCoefficient().Nombre(), 7u);
  // The callback answers false for each record, so the walk goes through the whole table.
  const auto compter = [](const std::function<bool(const TArticleCoefficient&)>& quoi) {
    size_t n = 0;
    TableCoefficient().Parcourir([&] { return n += quoi(CoefficientCourant()) ? 1 : 0, false; });
    return n;
  };
  MettreEnService();
  EtatEnvoiDeTest envoi;
  ASSERT_TRUE(TableSimulation().SurReference(simulation, [] { return SupprimerSimulation(), true; }));
  EXPECT_EQ(compter([](const auto& a) { return a.Simulation != 0; }), 0u);
  ASSERT_TRUE(SupprimerPeriode(DonnerIdentPeriode(libre)));
  // Seven less the simulation's record and the free period's.
  EXPECT_EQ(TableCoefficient().Nombre(), 5u);
  ASSERT_TRUE(TableMatiere().SurReference(maths, [] { return SupprimerMatiere(), true; }));
  EXPECT_EQ(compter([&](const auto& a) { return a.Matiere == maths; }), 0u);
  ASSERT_TRUE(TableClasse().SurReference(classe, [] { return SupprimerClasse(), true; }));
  // MATHS took two of the five left, one per class; the class 6A then took two more, its FRANCAIS
  // record and the one of its set.
  EXPECT_EQ(TableCoefficient().Nombre(), 1u);  // FRANCAIS of 6B
  EXPECT_EQ(TableJeuCoefficient().Nombre(), 0u);
  size_t suppressions = 0;
  // The simulation, period, subject, class and set deleted can send notices too, so only those
  // bearing the coefficients' table number are counted.
  for (const auto& n : envoi.serveur.notifications)
    if (uint8_t(n.donnees[0]) == CM_Suppression &&
        int32_t(octets_le::LireU32(reinterpret_cast<const uint8_t*>(n.donnees.data()) + 1)) == TableCoefficient().NumeroTable())
      ++suppressions;
  // One for the simulation, one for the period, two for the subject and two for the class.
  EXPECT_EQ(suppressions, 6u);
}

// A teacher's file of MARTIN carries coefficients of his simulation, of DURAND's and of the
// school's standard set: only his own are added.
TEST_F(Coefficient, ATeachersFileAddsOnlyTheCoefficientsOfTheConnectedTeachersSimulations) {
  const uint32_t durand = CreerP("DURAND");
  ASSERT_TRUE(CreerSimulation(prof, "Martin"));
  const uint32_t sienne = TableSimulation().NumeroCourant();
  ASSERT_TRUE(CreerSimulation(durand, "Durand"));
  const uint32_t autre = TableSimulation().NumeroCourant();
  // Same fields as the creation block with the record's own ident in front, which moves the 16-bit
  // value from byte 20 to byte 24.
  const auto record = [&](uint32_t ident, uint32_t simulation) {
    std::vector<uint8_t> r = U32s({ident, IdentDe(TableMatiere(), maths), IdentDe(TableSimulation(), simulation), 0,
                                   IdentDe(TableClasse(), classe), DonnerIdentPeriode(1), 0});
    octets_le::EcrireU16(r.data() + 24, 640);
    return std::string(r.begin(), r.end());
  };
  const std::string fichier = record(70, sienne) + record(71, autre) + record(72, 0);
  // This is the teacher whose simulations count as his own when the file is read.
  ModifierProfesseurConnecte(prof);
  CreerCorrespondances();
  // The file's idents are those of the base, so each one is mapped to itself; the tables are named
  // by their codes.
  AjouterCorrespondanceIdent(18, int32_t(IdentDe(TableMatiere(), maths)), int32_t(IdentDe(TableMatiere(), maths)));
  AjouterCorrespondanceIdent(14, int32_t(IdentDe(TableClasse(), classe)), int32_t(IdentDe(TableClasse(), classe)));
  AjouterCorrespondanceIdent(36, int32_t(DonnerIdentPeriode(1)), int32_t(DonnerIdentPeriode(1)));
  // Both simulations are mapped, so the record of DURAND's is dropped because of its owner and not
  // for want of a correspondence.
  for (uint32_t s : {sienne, autre})
    AjouterCorrespondanceIdent(54, int32_t(IdentDe(TableSimulation(), s)), int32_t(IdentDe(TableSimulation(), s)));
  const TTableMonoFichier* forme = DonnerTableMonoFichier(".COE");
  ASSERT_NE(forme, nullptr);
  {
    TModeFichierProfesseur mode;
    TFluxMemoire flux(fichier);
    forme->Lire(flux, 3, {"", 10, 0, 1, 0});
  }
  int32_t ident = 70;
  // A record added gets a correspondence for its file ident; one left out gets none, so its
  // translation fails.
  EXPECT_TRUE(TraduireIdentFichier(ident, 55));
  ident = 71;
  EXPECT_FALSE(TraduireIdentFichier(ident, 55));
  DetruireCorrespondances();
  ASSERT_EQ(TableCoefficient().Nombre(), 1u);
  const TArticleCoefficient a = LireCoe(TableCoefficient().Numeros().front());
  EXPECT_EQ(a.Simulation, sienne);
  EXPECT_EQ(a.Coefficient, 640);
  EXPECT_EQ(a.Classe, classe);
}

}  // namespace
}  // namespace korvale
