/*
 * Verifies sanctions through their life: creation, dated periods, durations, dossiers that file
 * them, requests and orders, list filter, old file versions and class counts. The first fixture
 * layers the dossier and nature tables over the punishments' base, and its helpers go between
 * record numbers, idents and article copies. Many text and count functions read the current
 * record, so tests create a sanction or position a table just before calling them. Hooks and
 * request families are global, so the fixtures put them back after each test. A second fixture
 * places students in classes for spans of dates.
 */
#include "domain/schoollife/KorSanction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <tuple>
#include <utility>
#include <string>
#include <vector>

#include "domain/orders/KorOrdresSanction.h"
#include "domain/orders/OrdresKor_Dossier.h"
#include "domain/reference/KorAgent.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPlacesGrille.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/schoollife/KorDossier.h"
#include "domain/schoollife/KorElementDossier.h"
#include "domain/schoollife/KorFiltrePunitions.h"
#include "domain/schoollife/KorNatureSanction.h"
#include "domain/schoollife/KorObjetDossier.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleveScolarite.h"
#include "foundation/text/Traduction.h"
#include "foundation/values/Octets.h"
#include "tests/domain/schoollife/PunitionsDeTest.h"
#include "tests/domain/structure/DomaineServiDeTest.h"
#include "tests/domain/structure/EleveDeTest.h"

namespace korvale {
namespace {

// The sanctions over the punishments' base, with the sanction natures, the dossier subjects,
// the dossiers and their elements.
class Sanctions : public essai::PunitionsDeTest {
 protected:
  void InitialiserTables() override {
    // The hooks are copied before the initialisers run, as these may install their own, and
    // TearDown restores the copies.
    crochetsDossier_ = CrochetsDossier();
    crochetsNatures_ = CrochetsNatureSanction();
    essai::PunitionsDeTest::InitialiserTables();
    InitialiserObjetDossier();
    InitialiserDossier();
    InitialiserElementDossier();
    InitialiserSanction();
    // NatureDuGenre looks up natures among the records created here, so this comes after the
    // tables are ready.
    CreerArticlesParDefautNatureSanction();
  }
  void TearDown() override {
    essai::PunitionsDeTest::TearDown();
    // Request families are registered globally; a null handler removes them so that the next test
    // starts without them.
    for (uint32_t famille : {0x890000u, 0x8D0000u, 0x8E0000u}) EnregistrerFamilleRequetes(famille, 0, nullptr);
    CrochetsDossier() = crochetsDossier_;
    CrochetsNatureSanction() = crochetsNatures_;
  }
  // Sets the request code as the current one before handling it, then returns the handler's
  // answer: 1 when accepted and 0 when refused in the tests below.
  static uint8_t Requete(uint32_t code, uint32_t parametre, const std::vector<uint8_t>& donnees) {
    DefinirRequeteCourante(code);
    return TraiterRequeteRadirir(code, parametre, uint32_t(donnees.size()), donnees.data());
  }
  // Encodes a date as requests carry it: a double on eight bytes, low byte first.
  static std::vector<uint8_t> Reel(double valeur) {
    std::vector<uint8_t> o(8);
    octets_le::EcrireDouble(o.data(), valeur);
    return o;
  }
  // Returns the record number of a nature of this kind, or 0 when there is none, which a sanction
  // takes as having no nature.
  static uint32_t NatureDuGenre(uint8_t genre) {
    uint32_t trouvee = 0;
    ParcourirNaturesSanction([&] {
      if (NatureSanctionCourante().Genre == genre) trouvee = TableNatureSanction().NumeroCourant();
      return trouvee != 0;
    });
    return trouvee;
  }
  // The decision date is set and the period left as initialised, so tests that need a start or an
  // end fill them in.
  static TArticleSanction Modele(uint32_t eleve, uint32_t nature) {
    TArticleSanction s;
    InitialiserArticleSanction(s);
    s.NumeroEleve = eleve;
    s.NumeroNatureSanction = nature;
    s.DateSanction = 46000;
    return s;
  }
  // Besides returning the record number, a successful creation leaves the sanction current, which
  // some tests rely on.
  static uint32_t Sanction(const TArticleSanction& s) { return CreerSanction(s) ? TableSanction().NumeroCourant() : 0; }
  // Returns a copy, so each check reads the stored state again instead of an article held from
  // before a change.
  static TArticleSanction Lire(uint32_t sanction) { return CopieArticle<TArticleSanction>(TableSanction(), sanction); }
  static uint32_t Ident(uint32_t sanction) { return DonnerNumeroSanction(sanction); }
  // A dossier of the student under `objet` filing the sanction alone; its record number, 0 when refused.
  static uint32_t DossierDe(uint32_t eleve, uint32_t objet, uint32_t sanction) {
    TArticleDossier d;
    InitialiserArticleDossier(d);
    d.NumeroEleve = eleve;
    d.NumeroObjetDossier = objet;
    d.DateDossier = 46000;
    if (!TableDossier().Creer(OctetsArticle(d))) return 0;
    TArticleElementDossier e{};
    // The dossier just created is current, and its number links the element to it.
    e.NumeroDossier = TableDossier().NumeroCourant();
    e.GenreElement = GED_Sanction;
    e.NumeroElement = sanction;
    return TableElementDossier().Creer(OctetsArticle(e)) ? e.NumeroDossier : 0;
  }

 private:
  TCrochetsDossier crochetsDossier_;
  TCrochetsNatureSanction crochetsNatures_;
};

// A nature of the school's own is in use while a sanction names it, and only then.
TEST_F(Sanctions, ASchoolsOwnNatureIsInUseOnlyWhileASanctionNamesIt) {
  ASSERT_TRUE(CreerNatureSanction("Retenue du samedi", GNS_Etablissement));
  const uint32_t propre = TableNatureSanction().NumeroCourant();
  ASSERT_TRUE(CreerNatureSanction("Travail d'interet general", GNS_Etablissement));
  const uint32_t autre = TableNatureSanction().NumeroCourant();
  // The use test looks at the current nature, so each call positions the table on the one asked
  // about.
  const auto utilisee = [](uint32_t nature) {
    return TableNatureSanction().SurReference(nature, [] { return EstNatureSanctionUtilisee(); });
  };
  EXPECT_FALSE(utilisee(propre));
  const uint32_t sanction = Sanction(Modele(Eleve("MOREAU"), propre));
  ASSERT_NE(sanction, 0u);
  EXPECT_TRUE(utilisee(propre));
  // The second nature shows that the test looks at which nature is named, not at whether any
  // sanction exists.
  EXPECT_FALSE(utilisee(autre));
  ASSERT_TRUE(SupprimerSanctionParReference(sanction));
  EXPECT_FALSE(utilisee(propre));
}

TEST_F(Sanctions, DurationsInDaysAndTheirTexts) {
  // A week counts 7 days and a month 30, so 1.5 months gives 45. Half a day has its own wording, 1
  // takes the singular, and a kind outside the known ones, such as 7, gives 0 days and no text.
  const struct {
    uint8_t genre;
    float duree;
    double jours;
    // In the expected texts, the literal is split after \xE9 because a following e would be read
    // as another hexadecimal digit.
    std::string texte;
  } cas[] = {{GDS_Jours, 0.5f, 0.5, "1/2 journ\xE9" "e"},
             {GDS_Jours, 1, 1, "1 jour"},
             {GDS_Jours, 3, 3, "3 jours"},
             {GDS_Semaines, 1, 7, "1 semaine"},
             {GDS_Semaines, 2, 14, "2 semaines"},
             {GDS_Jours, 2.5f, 2.5, "2,5 jours"},
             {GDS_Mois, 1.5f, 45, "1,5 mois"},
             {7, 4, 0, ""}};
  const uint32_t sanction = Sanction(Modele(Eleve("DURAND"), 0));
  ASSERT_NE(sanction, 0u);
  for (const auto& c : cas) {
    ASSERT_TRUE(ModifierGenreDureeSanction(Ident(sanction), c.genre));
    ASSERT_TRUE(ModifierDureeSanction(Ident(sanction), c.duree, c.genre));
    TTableDomaine::TPosition position(TableSanction());
    // The duration functions take no argument and read the current sanction, so it is looked up by
    // ident first.
    ASSERT_TRUE(RechercherSanction(Ident(sanction)));
    EXPECT_DOUBLE_EQ(DonnerDureeSanctionEnJours(), c.jours) << int(c.genre) << " " << c.duree;
    EXPECT_EQ(DonnerTexteDureeSanction(), c.texte);
  }
}

TEST_F(Sanctions, ANewDurationResetsTheStartingHalfDayAndAnUnknownSanctionChangesNothing) {
  const uint32_t sanction = Sanction(Modele(Eleve("DURAND"), 0));
  // Set to the afternoon first, since 0 is also the value the new duration must bring back.
  ASSERT_TRUE(ModifierDemiJourneeDebutSanction(Ident(sanction), 1));
  EXPECT_EQ(Lire(sanction).DemiJourneeDebut, 1);
  ASSERT_TRUE(ModifierDureeSanction(Ident(sanction), 2, GDS_Semaines));
  EXPECT_EQ(Lire(sanction).DemiJourneeDebut, 0);
  EXPECT_EQ(Lire(sanction).GenreDureeSanction, GDS_Semaines);
  // The ident is moved 50 past the single sanction's own, so it names none.
  EXPECT_FALSE(ModifierDureeSanction(Ident(sanction) + 50, 1, GDS_Jours));
  EXPECT_FALSE(ModifierGenreDureeSanction(Ident(sanction) + 50, 1));
}

TEST_F(Sanctions, AHalfDayExclusionReadsItsHalfDayAndExcludesThatHalfDayOnly) {
  const uint32_t eleve = Eleve("DURAND");
  TArticleSanction s = Modele(eleve, NatureDuGenre(GNS_ExclusionTemporaire));
  // Half a day on a single date: the starting half-day, still 0 here, makes it the morning.
  s.DateDebut = s.DateFin = 46010;
  s.DureeSanction = 0.5f;
  s.GenreDureeSanction = GDS_Jours;
  const uint32_t sanction = Sanction(s);
  ASSERT_NE(sanction, 0u);
  EXPECT_EQ(DonnerTextePeriodeSanction(Lire(sanction)), "le matin du " + DateCourteVersTexte(46010));
  // The second argument combines half-days: 1 for the morning, 2 for the afternoon, 3 for both.
  // Asking with 3 is true as soon as one half is excluded.
  ASSERT_TRUE(TableEleve().SurReference(eleve, [] {
    EXPECT_TRUE(EstEleveSanctionneADate(GNS_ExclusionTemporaire, 1, 46010));   // the morning
    EXPECT_FALSE(EstEleveSanctionneADate(GNS_ExclusionTemporaire, 2, 46010));  // the afternoon
    EXPECT_TRUE(EstEleveSanctionneADate(GNS_ExclusionTemporaire, 3, 46010));   // the whole day
    EXPECT_FALSE(EstEleveSanctionneADate(GNS_ExclusionTemporaire, 3, 46011));
    // Same day but another kind of nature: a temporary exclusion does not answer for a permanent
    // one.
    EXPECT_FALSE(EstEleveSanctionneADate(GNS_ExclusionDefinitive, 3, 46010));
    return true;
  }));
  ASSERT_TRUE(ModifierDemiJourneeDebutSanction(Ident(sanction), 1));
  EXPECT_EQ(DonnerTextePeriodeSanction(Lire(sanction)), "l'apr\xE8s-midi du " + DateCourteVersTexte(46010));
  // A full day drops the half-day wording, and setting the duration also resets the half-day
  // chosen just above.
  ASSERT_TRUE(ModifierDureeSanction(Ident(sanction), 1, GDS_Jours));
  EXPECT_EQ(DonnerTextePeriodeSanction(Lire(sanction)), "le " + DateCourteVersTexte(46010));
}

TEST_F(Sanctions, ALaterStartMovesTheEndAndNoStartClearsIt) {
  TArticleSanction s = Modele(Eleve("DURAND"), NatureDuGenre(GNS_ExclusionTemporaire));
  s.DateDebut = 46010;
  s.DateFin = 46012;
  const uint32_t sanction = Sanction(s);
  // The rows run in order on one sanction, each starting from the dates the previous one left.
  // 46011 stays before the end 46012, which is kept; 46020 passes it and pulls it along; 0 clears
  // both; 46030 then finds no end and sets it to the same day.
  const struct {
    double debut, fin;
  } cas[] = {{46011, 46012}, {46020, 46020}, {0, 0}, {46030, 46030}};
  for (const auto& c : cas) {
    EXPECT_EQ(Requete(0x808E0206, Ident(sanction), Reel(c.debut)), 1);
    EXPECT_EQ(Lire(sanction).DateDebut, c.debut);
    EXPECT_EQ(Lire(sanction).DateFin, c.fin) << c.debut;
  }
  EXPECT_EQ(Requete(0x808E0206, Ident(sanction) + 50, Reel(46040)), 0);
}

// The entry panel's writers, each by record number: what they store, and what they refuse
// (an end before the start or without one, a decider who is not staff, a sanction that is gone).
TEST_F(Sanctions, ThePanelsWritersStoreTheirValueOrRefuseIt) {
  TArticleSanction s = Modele(Eleve("DURAND"), NatureDuGenre(GNS_ExclusionTemporaire));
  s.DateDebut = 46010;
  s.DateFin = 46012;
  const uint32_t sanction = Sanction(s);
  s.DateDebut = s.DateFin = 0;
  // The same article without dates gives a second sanction on which an end must be refused.
  const uint32_t sansDebut = Sanction(s);
  const uint32_t agent = Agent("BERNARD");
  const std::string long300(300, 'x');
  // The rows share one sanction and depend on their order. After a refused write, attendu holds
  // the value left by an earlier row: the end goes to 46014, then 46010, and the refused 46009
  // leaves 46010.
  const struct {
    const char* cas;
    std::function<bool()> ecrire;
    bool accepte;
    std::function<bool(const TArticleSanction&)> attendu;
  } cas[] = {
      {"decision, a whole day", [&] { return ModifierDateSanctionDeReference(sanction, 46005.75); }, true,
       [](const TArticleSanction& a) { return a.DateSanction == 46005; }},
      {"no decision date", [&] { return ModifierDateSanctionDeReference(sanction, 0); }, false,
       [](const TArticleSanction& a) { return a.DateSanction == 46005; }},
      {"decider", [&] { return ModifierAgentSanctionDeReference(sanction, agent); }, true,
       [&](const TArticleSanction& a) { return a.NumeroAgent == agent; }},
      {"not a staff member", [&] { return ModifierAgentSanctionDeReference(sanction, agent + 40); }, false,
       [&](const TArticleSanction& a) { return a.NumeroAgent == agent; }},
      {"no decider", [&] { return ModifierAgentSanctionDeReference(sanction, 0); }, true,
       [](const TArticleSanction& a) { return a.NumeroAgent == 0; }},
      {"end after the start", [&] { return ModifierDateFinSanctionDeReference(sanction, 46014); }, true,
       [](const TArticleSanction& a) { return a.DateFin == 46014; }},
      {"end on the start", [&] { return ModifierDateFinSanctionDeReference(sanction, 46010); }, true,
       [](const TArticleSanction& a) { return a.DateFin == 46010; }},
      {"end before the start", [&] { return ModifierDateFinSanctionDeReference(sanction, 46009); }, false,
       [](const TArticleSanction& a) { return a.DateFin == 46010; }},
      {"start after the end moves it", [&] { return ModifierDateDebutSanctionDeReference(sanction, 46016); }, true,
       [](const TArticleSanction& a) { return a.DateDebut == 46016 && a.DateFin == 46016; }},
      {"comment, cut to its field", [&] { return ModifierCommentaireSanctionDeReference(sanction, long300); }, true,
       [&](const TArticleSanction& a) { return a.Commentaire.Lire() == long300.substr(0, 255); }},
      {"comment", [&] { return ModifierCommentaireSanctionDeReference(sanction, "Insolence.\r\nR\xE9" "cidive"); }, true,
       [](const TArticleSanction& a) { return a.Commentaire.Lire() == "Insolence.\r\nR\xE9" "cidive"; }},
      {"no letter template", [&] { return ModifierLettreTypeSanctionDeReference(sanction, 0); }, true,
       [](const TArticleSanction& a) { return a.NumeroLettreType == 0; }},
      {"a letter template that is not one", [&] { return ModifierLettreTypeSanctionDeReference(sanction, 999); }, false,
       [](const TArticleSanction& a) { return a.NumeroLettreType == 0; }},
      {"an SMS template that is not one", [&] { return ModifierSMSTypeSanctionDeReference(sanction, 999); }, false,
       [](const TArticleSanction& a) { return a.NumeroSMSType == 0; }},
  };
  for (const auto& c : cas) {
    // The write comes first and the article is read again afterwards, so a refusal that still
    // changed the record would show.
    EXPECT_EQ(c.ecrire(), c.accepte) << c.cas;
    EXPECT_TRUE(c.attendu(Lire(sanction))) << c.cas;
  }
  EXPECT_FALSE(ModifierDateFinSanctionDeReference(sansDebut, 46014));
  EXPECT_EQ(Lire(sansDebut).DateFin, 0);
  // Number 0, and the sum of both record numbers plus 10, which is greater than either and names
  // no sanction here.
  for (uint32_t absente : {0u, sanction + sansDebut + 10}) {
    EXPECT_FALSE(ModifierDateSanctionDeReference(absente, 46005));
    // Agent 0 is accepted on an existing sanction, as the "no decider" row shows, so this refusal
    // comes from the missing sanction.
    EXPECT_FALSE(ModifierAgentSanctionDeReference(absente, 0));
    EXPECT_FALSE(ModifierDateDebutSanctionDeReference(absente, 46005));
    EXPECT_FALSE(ModifierDateFinSanctionDeReference(absente, 46005));
    EXPECT_FALSE(ModifierCommentaireSanctionDeReference(absente, "x"));
  }
}

TEST_F(Sanctions, APermanentExclusionEndsTheYearAndTheSchoolingUnlessItStartsBeforeTheYear) {
  const double debutAnnee = 46000;
  TParametresBase& parametres = ParametresBase();
  // The parameters are shared by the whole domain, so a copy is kept and put back on the test's
  // last line.
  const TParametresBase avant = parametres;
  parametres.DebutAnneeScolaire = debutAnnee;
  parametres.FinAnneeScolaire = debutAnnee + 363;
  const uint32_t eleve = Eleve("DURAND");
  TArticleSanction s = Modele(eleve, NatureDuGenre(GNS_ExclusionDefinitive));
  // Starts on 45990, before the year opens on 46000: the given end 45995 is kept and the student's
  // schooling stays open.
  s.DateDebut = debutAnnee - 10;
  s.DateFin = debutAnnee - 5;
  const uint32_t anterieure = Sanction(s);
  ASSERT_NE(anterieure, 0u);
  EXPECT_EQ(Lire(anterieure).DateFin, debutAnnee - 5);
  EXPECT_EQ(DonnerDateSortieEleveDeReference(eleve), 0);

  // Starts on 46020, within the year: the end becomes the year's last day, 46363, and the
  // student's leaving date becomes the start of the exclusion.
  s.DateDebut = debutAnnee + 20;
  s.DateFin = 0;
  const uint32_t pendant = Sanction(s);
  ASSERT_NE(pendant, 0u);
  EXPECT_EQ(Lire(pendant).DateFin, debutAnnee + 363);
  EXPECT_EQ(DonnerDateSortieEleveDeReference(eleve), debutAnnee + 20);

  // Removing the start undoes both effects: the end is cleared and the student has no leaving date
  // any more.
  EXPECT_EQ(Requete(0x808E0206, Ident(pendant), Reel(0)), 1);
  EXPECT_EQ(Lire(pendant).DateFin, 0);
  EXPECT_EQ(DonnerDateSortieEleveDeReference(eleve), 0);
  parametres = avant;
}

TEST_F(Sanctions, ADeletedSanctionTakesItsElementAndTheDossierOpenedForIt) {
  const uint32_t eleve = Eleve("DURAND");
  const uint32_t objet = DonnerPremierObjetDossierDuGenre(GOD_Comportement);
  TArticleSanction s = Modele(eleve, NatureDuGenre(GNS_Blame));
  // The sanction names the same subject as the dossier that files it, which is what puts the
  // subject in use.
  s.NumeroObjetDossier = objet;
  const uint32_t sanction = Sanction(s);
  ASSERT_NE(DossierDe(eleve, objet, sanction), 0u);
  // The subject is in use while a sanction names it, and so is a nature of the school's own.
  EXPECT_TRUE(CrochetsDossier().ObjetDossierDeSanction(objet));

  // One request empties three tables: the sanction, the element that filed it, and the dossier,
  // which held nothing else.
  EXPECT_EQ(Requete(0x808E0300, Ident(sanction), {}), 1);
  EXPECT_EQ(DonnerNombreSanction(), 0u);
  EXPECT_EQ(TableElementDossier().Nombre(), 0u);
  EXPECT_EQ(TableDossier().Nombre(), 0u);
  EXPECT_FALSE(CrochetsDossier().ObjetDossierDeSanction(objet));
}

TEST_F(Sanctions, CreationRequestAndSingleFieldChanges) {
  const uint32_t eleve = Eleve("DURAND");
  TArticleSanction s = Modele(eleve, NatureDuGenre(GNS_Avertissement));
  s.Commentaire.Ecrire("Insolence");
  std::vector<uint8_t> fichier(328);
  // The request carries the article in its 328-byte file form, so the table's own conversion
  // writes it.
  ASSERT_TRUE(TableSanction().ArticleVersFichier(OctetsArticle(s), fichier.data()));
  EXPECT_EQ(Requete(0x808E0100, 0, fichier), 1);
  ASSERT_EQ(DonnerNombreSanction(), 1u);
  uint32_t sanction = 0;
  // The comma expression stores the number and then returns true; with a single sanction, the one
  // visited is the one just created.
  ParcourirSanctions([&] { return sanction = TableSanction().NumeroCourant(), true; });
  ASSERT_TRUE(EstSanction(sanction));
  EXPECT_EQ(Lire(sanction).Commentaire.Lire(), "Insolence");
  EXPECT_EQ(Lire(sanction).NumeroEleve, eleve);

  EXPECT_EQ(Requete(0x808E0204, Ident(sanction), Reel(46100)), 1);
  EXPECT_EQ(Lire(sanction).DateSanction, 46100);
  // An ident that names no sanction makes the request answer 0.
  EXPECT_EQ(Requete(0x808E0204, Ident(sanction) + 50, Reel(46200)), 0);
  EXPECT_EQ(Requete(0x808E020A, Ident(sanction), {1}), 1);
  EXPECT_EQ(Lire(sanction).CourrierEnvoye, 1);
  // A subject that does not exist changes nothing.
  std::vector<uint8_t> inconnu(4);
  octets_le::EcrireU32(inconnu.data(), 999999);
  // The body holds a subject's ident; 999999 matches none, so the sanction keeps its former value,
  // 0.
  EXPECT_EQ(Requete(0x808E0211, Ident(sanction), inconnu), 0);
  EXPECT_EQ(Lire(sanction).NumeroObjetDossier, 0u);
  // This request carries neither an ident nor a list, and no sanction is left after it.
  EXPECT_EQ(Requete(0x808E0301, 0, {}), 1);
  EXPECT_EQ(DonnerNombreSanction(), 0u);
}


TEST_F(Sanctions, DurationOrdersWriteTheirFieldsAndNameTheOrderOfAnUnknownSanction) {
  const uint32_t sanction = Sanction(Modele(Eleve("DURAND"), 0));
  ASSERT_TRUE(ModifierDemiJourneeDebutSanction(Ident(sanction), 1));
  // Runs the order in place and returns its message, or an empty string when it gives no result,
  // which means success. The message is copied before the result is released, and the order is
  // released in both cases.
  const auto executer = [](TOrdreReseauKorVale* ordre) {
    TResultat* r = ordre->Traiter();
    std::string message = r == nullptr ? "" : r->DonnerMessage();
    if (r != nullptr) r->Free();
    ordre->Free();
    return message;
  };
  // A new duration sends the start back to the morning; the kind keeps its low byte.
  EXPECT_EQ(executer(::korvale::Creer<TOrdreModifierDureeSanction>(Ident(sanction), 1.5, uint32_t{0x102})), "");
  EXPECT_FLOAT_EQ(Lire(sanction).DureeSanction, 1.5f);
  EXPECT_EQ(Lire(sanction).GenreDureeSanction, GDS_Mois);
  EXPECT_EQ(Lire(sanction).DemiJourneeDebut, 0);
  // Again the low byte counts: 0x101 gives 1, weeks.
  EXPECT_EQ(executer(::korvale::Creer<TOrdreModifierGenreDureeSanction>(Ident(sanction), uint32_t{0x101})), "");
  EXPECT_EQ(Lire(sanction).GenreDureeSanction, GDS_Semaines);
  EXPECT_EQ(executer(::korvale::Creer<TOrdreModifierDemiJourneeDebutSanction>(Ident(sanction), uint32_t{1})), "");
  EXPECT_EQ(Lire(sanction).DemiJourneeDebut, 1);

  const uint32_t inconnue = Ident(sanction) + 50;
  // The refusal's text ends with the class name of the order, so each of the three is compared
  // with its own.
  EXPECT_EQ(executer(::korvale::Creer<TOrdreModifierDureeSanction>(inconnue, 1.0, uint32_t{0})),
            "Impossible de modifier un article inexistant (TOrdreModifierDureeSanction)");
  EXPECT_EQ(executer(::korvale::Creer<TOrdreModifierGenreDureeSanction>(inconnue, uint32_t{0})),
            "Impossible de modifier un article inexistant (TOrdreModifierGenreDureeSanction)");
  EXPECT_EQ(executer(::korvale::Creer<TOrdreModifierDemiJourneeDebutSanction>(inconnue, uint32_t{0})),
            "Impossible de modifier un article inexistant (TOrdreModifierDemiJourneeDebutSanction)");
}

TEST_F(Sanctions, ADossierForASanctionFilesItAndFollowsItsSubject) {
  const uint32_t eleve = Eleve("DURAND");
  const uint32_t comportement = DonnerPremierObjetDossierDuGenre(GOD_Comportement);
  const uint32_t social = DonnerPremierObjetDossierDuGenre(GOD_Social);
  TArticleSanction s = Modele(eleve, NatureDuGenre(GNS_Blame));
  s.NumeroObjetDossier = social;
  const uint32_t sanction = Sanction(s);
  // The creator sets the first parameter; the sanction and the subject go to positions 2 and 3 by
  // record number.
  auto* ordre = ::korvale::Creer<TOrdreCreerDossierPourSanction>(uint8_t{0});
  ordre->EcrireParametreCardinal(2, sanction);
  ordre->EcrireParametreCardinal(3, social);
  IPtr<IResultat> resultat(ordres_entite::ExecuterIci(ordre));
  ASSERT_FALSE(resultat && resultat->EstErreur());
  ASSERT_EQ(TableDossier().Nombre(), 1u);
  uint32_t dossier = 0;
  ParcourirDossiers([&] { return dossier = TableDossier().NumeroCourant(), true; });
  const TArticleDossier d = CopieArticle<TArticleDossier>(TableDossier(), dossier);
  // The dossier's category comes from the subject passed in, while its student and date are those
  // of the sanction.
  EXPECT_EQ(d.GenreCategorieDossier, GOD_Social);
  EXPECT_EQ(d.NumeroEleve, eleve);
  EXPECT_EQ(+d.DateDossier, 46000);
  EXPECT_EQ(DonnerDossiersDeElementAvecObjet(sanction, GED_Sanction, social), std::vector<uint32_t>{dossier});

  // The sanction's new subject is carried to the dossier that held it under the former one.
  std::vector<uint8_t> objet(4);
  // The request names the subject by ident, while the sanction and the dossier store its record
  // number.
  octets_le::EcrireU32(objet.data(), TableObjetDossier().DonnerIdent(comportement));
  EXPECT_EQ(Requete(0x808E0211, Ident(sanction), objet), 1);
  EXPECT_EQ(Lire(sanction).NumeroObjetDossier, comportement);
  // The same dossier is updated: its subject follows the sanction's without a second order.
  EXPECT_EQ(DonnerObjetDossierDeDossier(dossier), comportement);
}

TEST_F(Sanctions, AnAfternoonExclusionExcludesFromTheAfternoonPlacesOfItsDayOnly) {
  const TGrilleHoraire& g = ParametresBase().GrilleHoraire;
  // The grid must have both a morning and an afternoon, otherwise the two places compared below
  // would not differ.
  ASSERT_GT(g.PremierePlaceApresMidi, 0);
  ASSERT_GT(g.PlacesParJour, g.PremierePlaceApresMidi);
  // Slot `k` of day `j` (0: the week's first) of week 3.
  const auto place = [&g](int32_t j, int32_t k) { return DonnerPlaceAnnuelle(j * g.PlacesParJour + k, 3); };
  const int32_t matin = place(2, 0), apresMidi = place(2, g.PremierePlaceApresMidi);
  const TDateTime jour = DonnerDateDePlace(matin);
  // Both places fall on the same date, so different answers below can come from the half-day
  // alone.
  ASSERT_EQ(DonnerDateDePlace(apresMidi), jour);
  const uint32_t eleve = Eleve("DURAND");
  TArticleSanction s = Modele(eleve, NatureDuGenre(GNS_ExclusionTemporaire));
  s.DateDebut = s.DateFin = jour;
  s.DureeSanction = 0.5f;
  s.DemiJourneeDebut = 1;
  ASSERT_NE(Sanction(s), 0u);
  ASSERT_TRUE(TableEleve().SurReference(eleve, [&] {
    // The exclusion starts in the afternoon, so the morning place of the very same date is not
    // excluded.
    EXPECT_FALSE(EstEleveExcluEntrePlaces(matin, matin));
    EXPECT_TRUE(EstEleveExcluEntrePlaces(apresMidi, apresMidi));
    // From an afternoon place of the day before through that day.
    EXPECT_TRUE(EstEleveExcluEntrePlaces(place(1, g.PremierePlaceApresMidi), apresMidi));
    EXPECT_FALSE(EstEleveExcluEntrePlaces(place(3, g.PremierePlaceApresMidi), place(4, 0)));
    return true;
  }));
}

TEST_F(Sanctions, OnlySanctionsMoreThan364DaysOldAreDepersonalisedWithTheirDossierElements) {
  const uint32_t eleve = Eleve("DURAND");
  TArticleSanction s = Modele(eleve, NatureDuGenre(GNS_Blame));
  // At the clock's 45364, this one is exactly 364 days old and is kept. The next, at 44999.5, is
  // 364.5 days old and passes the limit.
  s.DateSanction = 45000;
  const uint32_t juste = Sanction(s);
  s.DateSanction = 44999.5;
  const uint32_t ancienne = Sanction(s);
  // Date 0 would look extremely old by subtraction, yet a sanction without a date must keep its
  // student.
  s.DateSanction = 0;
  const uint32_t sansDate = Sanction(s);
  ASSERT_NE(DossierDe(eleve, DonnerPremierObjetDossierDuGenre(GOD_Comportement), ancienne), 0u);
  horloge.maintenant = 45364;
  // Refused: nothing changes.
  afficheur.reponse = 7;  // no
  // The function asks before acting: any answer other than yes returns 0 and leaves the student in
  // place.
  EXPECT_EQ(ProposerDepersonnalisationSanctions(), 0u);
  EXPECT_EQ(Lire(ancienne).NumeroEleve, eleve);
  afficheur.reponse = reponseOui;
  EXPECT_EQ(ProposerDepersonnalisationSanctions(), 1u);
  EXPECT_EQ(Lire(ancienne).NumeroEleve, 0u);
  EXPECT_EQ(Lire(juste).NumeroEleve, eleve);
  EXPECT_EQ(Lire(sansDate).NumeroEleve, eleve);
  // The depersonalised sanction is also taken out of the dossier that filed it.
  EXPECT_FALSE(EstElementDansUnDossier(GED_Sanction, ancienne));
  ASSERT_FALSE(afficheur.messages.empty());
  // The last message starts with the number of sanctions treated.
  EXPECT_EQ(afficheur.messages.back().rfind("1 ", 0), 0u);
}


TEST_F(Sanctions, LetterAndSMSTypeChangesSetNoneForAnUnknownTypeAndListsTakeAKnownOne) {
  const uint32_t premiere = Sanction(Modele(Eleve("DURAND"), 0)), seconde = Sanction(Modele(Eleve("MARTIN"), 0));
  std::vector<uint8_t> type(4);
  // No unit serves the letter and SMS types here: an ident stands as it is.
  for (const auto& [code, champ] : {std::pair{0x808E020Eu, &TArticleSanction::NumeroLettreType},
                                    std::pair{0x808E0212u, &TArticleSanction::NumeroSMSType}}) {
    octets_le::EcrireU32(type.data(), 12);
    EXPECT_EQ(Requete(code, Ident(premiere), type), 1);
    EXPECT_EQ(Lire(premiere).*champ, 12u);
  }
  std::vector<uint8_t> liste(12);
  // The list form is a count followed by that many idents: 2, then two numbers, 12 bytes in all.
  // The type itself travels as the request's parameter.
  octets_le::EcrireU32(liste.data(), 2);
  octets_le::EcrireU32(liste.data() + 4, Ident(premiere));
  octets_le::EcrireU32(liste.data() + 8, Ident(seconde));
  EXPECT_EQ(Requete(0x808E0210, 31, liste), 1);
  EXPECT_EQ(Lire(premiere).NumeroSMSType, 31u);
  EXPECT_EQ(Lire(seconde).NumeroSMSType, 31u);
  EXPECT_EQ(DonnerSanctionsSansSMSType({premiere, seconde}), std::vector<uint32_t>{});
  EXPECT_EQ(Requete(0x808E0210, 0, liste), 1);
  // Type 0 has cleared both sanctions, so they are listed again, while 999 names no sanction and
  // is left out.
  EXPECT_EQ(DonnerSanctionsSansSMSType({premiere, seconde, 999}), (std::vector<uint32_t>{premiere, seconde}));
}

TEST_F(Sanctions, ExtremeDatesAndTheSummaryLine) {
  const uint32_t eleve = Eleve("DURAND"), autre = Eleve("MARTIN"), dehors = Eleve("BLANC");
  // With no sanction the pair keeps its starting bounds, 2 to the power 63 for the earliest and 0
  // for the latest, so the first is greater than the second.
  EXPECT_EQ(DonnerDatesExtremesSanctions(), (std::pair<TDateTime, TDateTime>{9223372036854775808.0, 0}));
  for (const auto& [qui, date] : {std::pair{eleve, 46000.0}, std::pair{eleve, 46020.0}, std::pair{autre, 46005.0},
                                  std::pair{dehors, 46001.0}, std::pair{autre, 46300.0}}) {
    TArticleSanction s = Modele(qui, 0);
    s.DateSanction = date;
    ASSERT_NE(Sanction(s), 0u);
  }
  EXPECT_EQ(DonnerDatesExtremesSanctions(), (std::pair<TDateTime, TDateTime>{46000, 46300}));
  // The count is taken for the current student. Both bounds are included: 46000 and 46020 give 2,
  // while the sanctions of the other students in between are not counted.
  LireArticleXi(TableEleve().Xi(), eleve);
  EXPECT_EQ(CompterSanctionsEleveEntreDates(46000, 46020), 2u);

  // The summary is empty for a warning or a reprimand even with dates, repeats the period for a
  // temporary exclusion, and gives just the start for a permanent one.
  const struct {
    uint8_t genre;
    double debut, fin;
    bool vide;
  } cas[] = {{GNS_Avertissement, 46000, 46000, true},
             {GNS_Blame, 46000, 46001, true},
             {GNS_ExclusionTemporaire, 46000, 46002, false},
             {GNS_ExclusionDefinitive, 46010, 46100, false}};
  for (const auto& c : cas) {
    TArticleSanction s = Modele(eleve, NatureDuGenre(c.genre));
    s.DateDebut = c.debut;
    s.DateFin = c.fin;
    ASSERT_NE(Sanction(s), 0u);
    // Reads the sanction created on the line before, which is still current.
    const std::string texte = DonnerTexteRecapitulatifSanction();
    if (c.vide) {
      EXPECT_EQ(texte, "") << int(c.genre);
    } else if (c.genre == GNS_ExclusionDefinitive) {
      EXPECT_EQ(texte.rfind("\xC0 partir du ", 0), 0u) << texte;
      EXPECT_EQ(texte.size(), std::string("\xC0 partir du").size() + 6);  // " dd/mm"
    } else {
      EXPECT_EQ(texte, DonnerTextePeriodeSanction(SanctionCourante()));
    }
  }
  TArticleSanction sansNature = Modele(eleve, 0);
  // The dates are filled in, so the empty summary is due to the missing nature.
  sansNature.DateDebut = sansNature.DateFin = 46000;
  ASSERT_NE(Sanction(sansNature), 0u);
  EXPECT_EQ(DonnerTexteRecapitulatifSanction(), "");
  EXPECT_EQ(DonnerNomNatureSanction(sansNature), "");
  EXPECT_EQ(DonnerNomAgentSanction(sansNature), "");
}

TEST_F(Sanctions, TheListFilterStartsOnTheCurrentWeekOrTheSecondOutsideTheYearAndHoldsEveryNature) {
  const TDateTime premierLundi = std::floor(DebutPremiereSemaine());
  // Day 23.5 lies in the week running from day 21 to day 27, so the filter starts on day 21.
  // Thirty days before the year or 400 after its start, it falls back on day 7, the second Monday.
  for (const auto& [maintenant, debut] : {std::pair{premierLundi + 23.5, premierLundi + 21},
                                          std::pair{premierLundi - 30, premierLundi + 7},
                                          std::pair{premierLundi + 400, premierLundi + 7}}) {
    horloge.maintenant = maintenant;
    RafraichirFiltresSanctions();
    EXPECT_EQ(FiltreSanctions().Debut, debut) << maintenant;
    EXPECT_GT(FiltreSanctions().Fin, debut);
  }
  // A reference to the live filter: the changes made below act on it directly, and a rebuild shows
  // through it too.
  TFiltreSanctions& filtre = FiltreSanctions();
  EXPECT_EQ(filtre.Natures.size(), DonnerNombreNatureSanction() + 1);  // and no nature
  // The listed staff members are the filter's authors.
  const uint32_t agent = Agent("DUPONT");
  TArticleAgent listee = CopieArticle<TArticleAgent>(TableAgent(), agent);
  // The flag puts this staff member among the filter's authors once the list is refreshed.
  listee.Liste = 1;
  ASSERT_TRUE(TableAgent().SurReference(agent, [&] { return TableAgent().ModifierArticle(OctetsArticle(listee)); }));
  RafraichirAgentsFiltreSanctions();
  TArticleSanction s = Modele(Eleve("DURAND"), NatureDuGenre(GNS_Blame));
  // Dated on the filter's first day, which is included; moving the start one day later further
  // down is enough to exclude it.
  s.DateSanction = filtre.Debut;
  s.NumeroAgent = agent;
  const uint32_t sanction = Sanction(s);
  // The filter test reads the current sanction, so each call positions the table again.
  const auto passe = [&] { return TableSanction().SurReference(sanction, [&] { return EstSanctionDansFiltre(filtre); }); };
  EXPECT_TRUE(passe());
  // Leaves 0 as the sole accepted author, so a sanction with a named decider is rejected until the
  // list is refreshed.
  filtre.Agents = {0};
  EXPECT_FALSE(passe());
  RafraichirAgentsFiltreSanctions();
  EXPECT_TRUE(passe());
  filtre.Debut += 1;
  EXPECT_FALSE(passe());
  // A new nature rebuilds the filter.
  filtre.Natures.clear();
  ASSERT_TRUE(CreerNatureSanction("Travail d'int\xE9r\xEAt g\xE9n\xE9ral", GNS_Etablissement));
  // The list was emptied just before, so reaching the full count again proves that creating a
  // nature rebuilt it.
  EXPECT_EQ(FiltreSanctions().Natures.size(), DonnerNombreNatureSanction() + 1);
}

TEST_F(Sanctions, AnOlderSanctionReadsItsDurationFromItsDurationRecordOrZero) {
  // The fixture's base is let go before one marked as version 8 takes its place.
  base.reset();
  base = essai::CreerBaseDomaineDeTest(dossier / "Ancienne.KOR", {"", 8, 0, 0, 5});
  TTableDomaine& durees = TableDureeSanction();
  // The separate duration table must be open in this base, because the old sanctions refer to it.
  ASSERT_NE(durees.Xi(), nullptr);
  TArticleDureeSanction d{};
  d.Ident = 77;
  d.NombreJours = 2;
  d.Genre = GDS_Semaines;
  // The record is written into the table's own buffer and then added to its index, so the
  // conversion can find ident 77.
  std::memcpy(durees.Article(), &d, sizeof d);
  ASSERT_TRUE(AjouterXi(durees.Xi()));
  TypeVersion huit;
  huit.Majeur = 8;
  TTableDomaine& t = TableSanction();
  ASSERT_EQ(t.DispositionDeVersion(huit).Taille, 320);
  // Ident 77 gives the 2 weeks stored above; 78 has no record, so the duration falls back to 0
  // with days as its kind.
  for (const auto& [identDuree, duree, genre] : {std::tuple{77u, 2.0f, uint8_t(GDS_Semaines)},
                                                 std::tuple{78u, 0.0f, uint8_t(GDS_Jours)}}) {
    // The version 8 form takes 320 bytes: the date is at offset 8 and the duration's ident at 48,
    // in place of a duration held by the sanction itself.
    uint8_t fichier[320] = {};
    octets_le::EcrireU32(fichier + 4, 5);
    octets_le::EcrireDouble(fichier + 8, 46000);
    octets_le::EcrireU32(fichier + 48, identDuree);
    TArticleSanction s{};
    // Set to 1 beforehand so that the 0 found afterwards can come from the conversion alone.
    s.DemiJourneeDebut = 1;
    t.VersMemoire(t.DispositionDeVersion(huit), fichier, reinterpret_cast<uint8_t*>(&s), CM_Creation);
    EXPECT_EQ(s.DureeSanction, duree) << identDuree;
    EXPECT_EQ(s.GenreDureeSanction, genre);
    EXPECT_EQ(s.DemiJourneeDebut, 0);
    EXPECT_EQ(s.DateSanction, 46000);
  }
}

// The class counts, over students put in classes for spans of the year.
class SanctionsDeClasse : public essai::Eleve {
 protected:
  void AvantBase() override {
    InitialiserClasse();
    InitialiserRelationClasseEleve();
    InitialiserSanction();
  }
  void TearDown() override {
    essai::Eleve::TearDown();
    for (uint32_t famille : {0x0E0000u, 0x2D0000u, 0x8D0000u, 0x8E0000u}) EnregistrerFamilleRequetes(famille, 0, nullptr);
  }
  uint32_t EleveDe(const std::string& nom, uint32_t classe, double debut, double fin) {
    // Creer returns an ident, and it is turned into the record number that classes and sanctions
    // use.
    const uint32_t eleve = TableEleve().DonnerReference(Creer(nom, "Paul"));
    EXPECT_TRUE(AffecterEleveAClasse(eleve, classe, debut, fin));
    return eleve;
  }
  static void Sanctionner(uint32_t eleve, double date) {
    TArticleSanction s;
    InitialiserArticleSanction(s);
    s.NumeroEleve = eleve;
    s.DateSanction = date;
    // ASSERT leaves this helper but not the test, so the caller wraps the call in
    // ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(CreerSanction(s));
  }

  // These members are built before SetUp and destroyed after TearDown, so they hold the hooks as
  // they were before any initialiser ran.
  TRestaurationCrochets<TCrochetsClasse> crochetsClasse{CrochetsClasse()};
  TRestaurationCrochets<TCrochetsRelationClasseEleve> crochetsRelation{CrochetsRelationClasseEleve()};
  TRestaurationCrochets<TCrochetsNatureSanction> crochetsNatures{CrochetsNatureSanction()};
  TRestaurationCrochets<TCrochetsDossier> crochetsDossier{CrochetsDossier()};
};

TEST_F(SanctionsDeClasse, AClassCountsTheSanctionsOfItsStudentsOverTheSpanTheyBelongToIt) {
  ASSERT_TRUE(CreerClasse("3A"));
  const uint32_t classe = TableClasse().NumeroCourant();
  ASSERT_TRUE(CreerClasse("3B"));
  const uint32_t autre = TableClasse().NumeroCourant();
  const uint32_t toute = EleveDe("DURAND", classe, 46000, 46300);
  const uint32_t partie = EleveDe("MARTIN", classe, 46100, 46300);  // arrives later
  const uint32_t ailleurs = EleveDe("BLANC", autre, 46000, 46300);
  for (const auto& [eleve, date] : {std::pair{toute, 46010.0}, std::pair{toute, 46150.0}, std::pair{partie, 46150.0},
                                    std::pair{partie, 46050.0}, std::pair{ailleurs, 46010.0}})
    ASSERT_NO_FATAL_FAILURE(Sanctionner(eleve, date));
  // Belonging to the class during the span selects the student, and then that student's sanctions
  // within the span all count. Over 46000 to 46300 partie belongs, so the one of 46050 counts
  // although it precedes the arrival on 46100, giving 4. Up to 46099 partie does not belong yet,
  // which leaves 1.
  const struct {
    double debut, fin;
    uint32_t nombre;
  } cas[] = {{46000, 46300, 4}, {46000, 46099, 1}, {46100, 46300, 2}, {46200, 46300, 0}};
  for (const auto& c : cas) {
    // The count applies to the current class, so the table is placed on it again for each span.
    ASSERT_TRUE(LireArticleXi(TableClasse().Xi(), classe));
    EXPECT_EQ(CompterSanctionsClasseEntreDates(c.debut, c.fin), c.nombre) << c.debut << " " << c.fin;
  }
}

}  // namespace
}  // namespace korvale
