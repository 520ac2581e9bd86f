/*
 * Exercises class exclusions together with the student events they create, then the events and the
 * sanction natures on their own. The first fixture hands requests straight to the dispatcher,
 * which answers 1 for accepted and 0 for refused; the second sends them over a loopback
 * connection, to check how many answers a client gets. Both copy the event hooks before the
 * initialisers run and put them back at teardown, since hooks and request families are global and
 * outlive a test. Much of the API works on a current record, so a table is positioned before it is
 * read or changed.
 */
#include "domain/schoollife/KorExclusionCours.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "domain/reference/KorPlacesGrille.h"
#include "domain/schoollife/KorCategorieSuivi.h"
#include "domain/schoollife/KorEvenementEleve.h"
#include "domain/schoollife/KorEvenementSuivi.h"
#include "domain/schoollife/KorNatureSanction.h"
#include "foundation/values/Octets.h"
#include "tests/domain/schoollife/PunitionsDeTest.h"
#include "tests/domain/structure/DomaineServiDeTest.h"

namespace korvale {
namespace {

// The class exclusions, the student events with their categories and types, and the sanction
// natures.
class ExclusionsCours : public essai::PunitionsDeTest {
 protected:
  // The hooks are copied before any initialiser runs; copied later, they would already hold
  // whatever the initialisers put in, and TearDown would restore that.
  void InitialiserTables() override {
    crochetsEvenements_ = CrochetsEvenementEleve();
    crochetsNatures_ = CrochetsNatureSanction();
    essai::PunitionsDeTest::InitialiserTables();
    InitialiserExclusionCours();
    InitialiserNatureSanction();
    InitialiserCategorieSuivi();
    InitialiserEvenementSuivi();
  }
  void TearDown() override {
    essai::PunitionsDeTest::TearDown();
    // A family is the request code without its top bit and low 16 bits: 0x806F0100 falls in
    // 0x6F0000, 0x80650100 in 0x650000 and 0x808D0000 in 0x8D0000. The count of 0 and the null
    // pointer leave the family without handlers for the next test.
    for (uint32_t famille : {0x640000u, 0x650000u, 0x6F0000u, 0x8D0000u}) EnregistrerFamilleRequetes(famille, 0, nullptr);
    CrochetsEvenementEleve() = crochetsEvenements_;
    CrochetsNatureSanction() = crochetsNatures_;
  }
  static uint8_t Requete(uint32_t code, uint32_t parametre, const std::vector<uint8_t>& donnees) {
    DefinirRequeteCourante(code);
    return TraiterRequeteRadirir(code, parametre, uint32_t(donnees.size()), donnees.data());
  }
  static std::vector<uint8_t> Creation(uint32_t place, uint32_t eleve) {
    std::vector<uint8_t> o(8);
    octets_le::EcrireU32(o.data(), place);
    octets_le::EcrireU32(o.data() + 4, TableEleve().DonnerIdent(eleve));
    return o;
  }
  // The 80 bytes of an event's creation request.
  static std::vector<uint8_t> Evenement(uint32_t type, uint32_t agent, uint32_t eleve, TDateTime date) {
    // Starting from zeros leaves the bytes not written below at 0, such as 12 to 15 between the
    // student's ident and the date. The text is length-prefixed: byte 25 holds 3 and bytes 26 to
    // 28 hold "Vol".
    std::vector<uint8_t> o(80, 0);
    octets_le::EcrireU32(o.data(), type);
    octets_le::EcrireU32(o.data() + 4, agent == 0 ? 0 : TableAgent().DonnerIdent(agent));
    octets_le::EcrireU32(o.data() + 8, TableEleve().DonnerIdent(eleve));
    octets_le::EcrireDouble(o.data() + 16, date);
    o[24] = 1;
    o[25] = 3;
    std::copy_n("Vol", 3, o.begin() + 26);
    return o;
  }

 private:
  TCrochetsEvenementEleve crochetsEvenements_;
  TCrochetsNatureSanction crochetsNatures_;
};

TEST_F(ExclusionsCours, ASecondExclusionOfAStudentAtAPlaceFailsWithoutASecondEvent) {
  const uint32_t classe = Classe("6A"), professeur = Creer("MARTIN");
  TArticleCours cours{};
  cours.Classe = classe;
  // With a length of 2 the course covers places 22 and 23. The exclusion goes to 23, its second
  // place, so finding the teacher's name in the event shows that the course is looked up over its
  // span and not by its start alone.
  cours.Place = 22;
  cours.Duree = 2;
  cours.Domaine.Ajouter(3);
  ASSERT_TRUE(CreerCours(cours));
  ASSERT_TRUE(TableCours().SurReference(TableCours().NumeroCourant(), [&] { return AjouterProfesseursACours({professeur}); }));
  const uint32_t eleve = Eleve("DURAND", classe);
  const uint32_t place = uint32_t(DonnerPlaceAnnuelle(23, 3));
  // Read before the requests, because the test checks the rise and not an absolute value: one
  // accepted and one refused request must add exactly 1.
  const int32_t compteur = DonnerInfosBase(0).Compteurs[107];
  EXPECT_EQ(Requete(0x806F0100, 0, Creation(place, eleve)), 1);
  EXPECT_EQ(Requete(0x806F0100, 0, Creation(place, eleve)), 0);
  EXPECT_EQ(DonnerInfosBase(0).Compteurs[107], compteur + 1);
  EXPECT_EQ(DonnerNombreExclusionCours(), 1u);
  ASSERT_EQ(DonnerNombreEvenementEleve(), 1u);
  ASSERT_TRUE(LireArticleXi(TableEvenementEleve().Xi(), 1));
  const TArticleEvenementEleve e = EvenementEleveCourant();
  EXPECT_EQ(e.Eleve, eleve);
  // Of the default type "exclusion from a course" of the sanctions' category.
  ASSERT_NE(e.EvenementSuivi, 0u);
  EXPECT_EQ(CopieArticle<TArticleEvenementSuivi>(TableEvenementSuivi(), e.EvenementSuivi).Libelle.Lire(),
            "Exclusion de cours");
  // No agent here, although a request that creates an event is refused without one: the event of
  // an exclusion is exempt from that rule.
  EXPECT_EQ(e.Agent, 0u);
  EXPECT_EQ(e.PublicationWeb, 1);
  EXPECT_EQ(+e.Date, DonnerDateHeureDePlace(int32_t(place), false));
  EXPECT_NE(e.Commentaire.Lire().find("MARTIN"), std::string::npos) << e.Commentaire.Lire();
  // No course at the place: the event says the time of the lesson.
  EXPECT_EQ(Requete(0x806F0100, 0, Creation(uint32_t(DonnerPlaceAnnuelle(26, 3)), eleve)), 1);
  ASSERT_TRUE(LireArticleXi(TableEvenementEleve().Xi(), 2));
  // rfind with position 0 can only match at the very start, so this tests the prefix and leaves
  // the time that follows open.
  EXPECT_EQ(EvenementEleveCourant().Commentaire.Lire().rfind("Cours de ", 0), 0u) << EvenementEleveCourant().Commentaire.Lire();
  // An unknown student is refused.
  EXPECT_EQ(Requete(0x806F0100, 0, Creation(place, 0)), 0);
  // The deletion by request takes the event with it; an unknown ident is refused.
  const uint32_t ident = TableExclusionCours().DonnerIdent(1);
  EXPECT_EQ(Requete(0x806F0300, ident, {}), 1);
  EXPECT_EQ(Requete(0x806F0300, ident, {}), 0);
  EXPECT_EQ(DonnerNombreExclusionCours(), 1u);
  EXPECT_EQ(DonnerNombreEvenementEleve(), 1u);
}

TEST_F(ExclusionsCours, DaysThatStopBeingWorkedLoseTheirExclusionsAndEvents) {
  const uint32_t eleve = Eleve("DURAND");
  // With 20 places a day, 23 falls on Tuesday (20 to 39) and 43 on Wednesday (40 to 59), both in
  // week 3.
  const int32_t mardi = DonnerPlaceAnnuelle(23, 3), mercredi = DonnerPlaceAnnuelle(43, 3);
  ASSERT_TRUE(CreerExclusionCours(eleve, uint32_t(mardi)));
  ASSERT_TRUE(CreerExclusionCours(eleve, uint32_t(mercredi)));
  ASSERT_TRUE(CreerExclusionCours(eleve, uint32_t(mercredi + 1)));
  EXPECT_EQ(DonnerNombreEvenementEleve(), 3u);
  ASSERT_TRUE(LireArticleXi(TableEleve().Xi(), eleve));
  const TDateTime jourMardi = std::floor(DonnerDateDePlace(mardi));
  // Both end days count as whole: Monday to Tuesday gives Tuesday's 1, and Tuesday to Wednesday
  // adds Wednesday's 2, so 3.
  EXPECT_EQ(CompterExclusionsCoursEleveCourantEntreDates(jourMardi - 1, jourMardi), 1u);
  EXPECT_EQ(CompterExclusionsCoursEleveCourantEntreDates(jourMardi, jourMardi + 1), 3u);
  // ISO weekdays run from 1 for Monday and the array from 0, so Wednesday's 3 becomes index 2. The
  // day is cleared before the request, which judges the exclusions by the worked days in force.
  ParametresBase().JoursOuvres[JourDeSemaineIso(DonnerDateDePlace(mercredi)) - 1] = 0;
  EXPECT_EQ(Requete(0x806F0202, 0, {}), 1);
  EXPECT_EQ(DonnerNombreExclusionCours(), 1u);
  ASSERT_EQ(DonnerNombreEvenementEleve(), 1u);
  ASSERT_TRUE(LireArticleXi(TableEvenementEleve().Xi(), 1));
  EXPECT_EQ(+EvenementEleveCourant().Date, DonnerDateHeureDePlace(mardi, false));
  // The student's deletion takes his exclusions, events and punishments with it.
  ASSERT_NE(Punition(Modele(eleve, Nature(GNP_Retenue))), 0u);
  ServicesEleve().DonneesEleveSupprimees.Executer(eleve, false);
  EXPECT_EQ(DonnerNombreExclusionCours(), 0u);
  EXPECT_EQ(DonnerNombreEvenementEleve(), 0u);
  EXPECT_EQ(TablePunition().Nombre(), 0u);
}

TEST_F(ExclusionsCours, EventsCollideOnStudentTypeAndDateTimeAndNeedAKnownAgentByRequest) {
  const uint32_t eleve = Eleve("DURAND"), agent = Agent("SURVEILLANT");
  // Day 46000 at 10:00; a TDateTime counts days, so adding 1.0 / 24 moves the event by one hour.
  const TDateTime date = 46000 + 10.0 / 24;
  EXPECT_EQ(Requete(0x80650100, 0, Evenement(4, agent, eleve, date)), 1);
  EXPECT_EQ(Requete(0x80650100, 0, Evenement(4, agent, eleve, date)), 0);
  EXPECT_EQ(Requete(0x80650100, 0, Evenement(4, agent, eleve, date + 1.0 / 24)), 1);
  // The time, 12:00, is still free, so the refusal comes from the missing agent and not from a
  // collision.
  EXPECT_EQ(Requete(0x80650100, 0, Evenement(4, 0, eleve, date + 2.0 / 24)), 0);
  EXPECT_EQ(DonnerNombreEvenementEleve(), 2u);
  ASSERT_TRUE(LireArticleXi(TableEvenementEleve().Xi(), 1));
  EXPECT_EQ(EvenementEleveCourant().Commentaire.Lire(), "Vol");
  EXPECT_EQ(EvenementEleveCourant().Agent, agent);
  // The routine itself takes no agent, and the flag it is given; a blank event is published.
  EXPECT_TRUE(CreerEvenementEleve(eleve, 4, false, std::string(60, 'x'), 0, date + 3.0 / 24));
  EXPECT_EQ(EvenementEleveCourant().PublicationWeb, 0);
  EXPECT_EQ(EvenementEleveCourant().Commentaire.Lire(), std::string(50, 'x'));
  TArticleEvenementEleve vide;
  InitialiserArticleEvenementEleve(vide);
  EXPECT_EQ(vide.PublicationWeb, 1);
  // A deleted student takes his events with him.
  ASSERT_TRUE(LireArticleXi(TableEleve().Xi(), eleve));
  SupprimerEvenementsEleveCourant();
  EXPECT_EQ(DonnerNombreEvenementEleve(), 0u);
}

TEST_F(ExclusionsCours, StatutorySanctionNaturesComeBackAndCountAsUsed) {
  const auto genres = [] {
    std::vector<uint8_t> g;
    ParcourirNaturesSanction([&] {
      g.push_back(NatureSanctionCourante().Genre);
      return false;
    });
    return g;
  };
  EXPECT_EQ(genres(), (std::vector<uint8_t>{0, 1, 2, 3}));
  ASSERT_TRUE(ExisteNatureSanctionDeNom("BL\xC2ME"));
  TArticleNatureSanction blame = NatureSanctionCourante();
  EXPECT_TRUE(EstNatureSanctionParDefaut(blame));
  // No sanction has been created, so being a default is enough to count as used.
  EXPECT_TRUE(EstNatureSanctionUtilisee());
  // The literal is split after the \xE9 escape because a hex escape takes in as many hex digits as
  // follow, and the c of "crit" is one.
  blame.Libelle.Ecrire("Bl\xE2me \xE9" "crit");
  ASSERT_TRUE(ModifierNatureSanction(blame));
  EXPECT_EQ(Requete(0x808D0000, 0, {}), 1);
  // The renamed nature stays and keeps kind 1; the request finds the default name missing and
  // creates it again, so kind 1 shows twice.
  EXPECT_EQ(genres(), (std::vector<uint8_t>{0, 1, 2, 3, 1}));
  // A nature of the school's own is in use only while a sanction names it.
  ASSERT_TRUE(CreerNatureSanction("Retenue du samedi", GNS_Etablissement));
  const uint32_t propre = TableNatureSanction().NumeroCourant();
  EXPECT_FALSE(EstNatureSanctionUtilisee());
  EXPECT_FALSE(CreerNatureSanction("retenue DU SAMEDI", GNS_Etablissement));
  EXPECT_EQ(TableNatureSanction().NumeroCourant(), propre);
}

// The requests over loopback.
class ExclusionsCoursServies : public essai::DomaineServi {
 protected:
  ExclusionsCoursServies() : DomaineServi("exclusions-cours-boucle") {}
  void SetUp() override {
    essai::PreparerDomaineDeTest();
    crochets_ = CrochetsEvenementEleve();
    InitialiserEleve();
    InitialiserExclusionCours();
    InitialiserCategorieSuivi();
    InitialiserEvenementSuivi();
    // Serving starts last, once the tables are initialised. The macro makes SetUp stop too if
    // Servir fails, since a fatal assertion only leaves the function it is in.
    ASSERT_NO_FATAL_FAILURE(Servir());
  }
  void TearDown() override {
    DomaineServi::TearDown();
    for (uint32_t famille : {0x2A0000u, 0x640000u, 0x650000u, 0x6F0000u}) EnregistrerFamilleRequetes(famille, 0, nullptr);
    OublierRequetesEleve();
    CrochetsEvenementEleve() = crochets_;
  }
  // Sends a request and waits for its answer.
  std::vector<uint8_t> Requete(uint32_t code, const std::vector<uint8_t>& donnees) {
    const size_t avant = premier.Nombre(CM_REPONDRE_REQUETE);
    premier.tcp.EnvoyerRequete({premier.cnx, DestConnexion}, code, static_cast<uint32_t>(donnees.size()),
                               donnees.data(), 0);
    // The wait is bounded and compares with the count taken before sending, so an earlier answer
    // does not end it. A failed wait does not stop the test, so callers must check for an empty
    // result before reading byte 0.
    EXPECT_TRUE(AttendreBorne(boucle, [&] { return premier.Nombre(CM_REPONDRE_REQUETE) == avant + 1; }));
    return premier.recus[CM_REPONDRE_REQUETE].empty() ? std::vector<uint8_t>() : premier.recus[CM_REPONDRE_REQUETE].back();
  }

 private:
  TCrochetsEvenementEleve crochets_;
};

TEST_F(ExclusionsCoursServies, TheSecondExclusionOfAStudentAtAPlaceIsRefusedWithoutASecondEvent) {
  ASSERT_NO_FATAL_FAILURE(Connecter());
  TArticleEleve e;
  InitialiserArticleEleve(e);
  e.Nom.Ecrire("DURAND");
  ASSERT_TRUE(TableEleve().Creer(reinterpret_cast<const uint8_t*>(&e)));
  std::vector<uint8_t> donnees(8);
  octets_le::EcrireU32(donnees.data(), 45);
  octets_le::EcrireU32(donnees.data() + 4, TableEleve().IdentCourant());
  const std::vector<uint8_t> premiere = Requete(0x806F0100, donnees);
  ASSERT_FALSE(premiere.empty());
  EXPECT_EQ(premiere[0], 1);
  const std::vector<uint8_t> seconde = Requete(0x806F0100, donnees);
  ASSERT_FALSE(seconde.empty());
  EXPECT_EQ(seconde[0], 0);
  EXPECT_EQ(premier.Nombre(CM_REPONDRE_REQUETE), 2u);  // the event's creation answers nothing of its own
  EXPECT_EQ(DonnerNombreExclusionCours(), 1u);
  EXPECT_EQ(DonnerNombreEvenementEleve(), 1u);
}

}  // namespace
}  // namespace korvale
