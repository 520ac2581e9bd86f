// The main window's engine operations: the idle menu state over the exclusive mode and the
// in-service state, the archiving timer on a test clock, and the base, service and page commands
// on real base files.
#include "server/EcnRadirirPrincipal.h"
#include "netbase/domain/NettoyageBase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <deque>
#include <set>

#include "foundation/objects/Fondation.h"
#include "foundation/system/DateHeure.h"
#include "foundation/system/IndiceBaseCourante.h"
#include "netbase/FormatterEssai.h"
#include "netbase/domain/DeclarationTablesKor.h"
#include "netbase/domain/EnregistrementBaseClientEtRadirir.h"
#include "netbase/domain/GestionnaireFichier.h"
#include "netbase/domain/TableKorEssai.h"
#include "netbase/NotificationsModification.h"
#include "server/FicheGlobale.h"
#include "server/KorNetBaseRadirir.h"
#include "server/MiseAJourFtp.h"
#include "server/MoteurRadirir.h"
#include "server/backup/Archivage.h"
#include "server/backup/Sauvegarde.h"
#include "tests/server/backup/FauxGestionnaire.h"
#include "tests/server/MoteurDeTest.h"

namespace korvale {
namespace {

namespace fs = std::filesystem;
using test::TFauxGestionnaire;
using test::THorlogeMuraleTest;

// ---------------------------------------------------------------- idle menu state

TEST(MenusRadirir, OneTableOverExclusiveModeAndInService) {
  // One expected row per menu item, chosen to cover the different patterns: hidden by the
  // exclusive mode, disabled while in service, one property left alone, and a name that is not in
  // the menu table.
  struct Cas {
    const char* item;
    // visible then enabled for (X, A) = (0, 0), (0, 1), (1, 0), (1, 1); -1 unchanged
    int attendu[4][2];
  } cas[] = {
      {"CmdEnregistrer", {{1, 1}, {1, 0}, {0, 0}, {0, 0}}},
      {"CmdChargerBase", {{1, 1}, {1, 0}, {0, 0}, {0, 0}}},
      {"CmdTelechargerUneMiseAjour", {{1, 1}, {1, 0}, {0, 0}, {0, 0}}},
      // The copy stays available while in service; only the exclusive mode takes it away.
      {"CmdCreerCopieBase", {{1, 1}, {1, 1}, {0, 0}, {0, 0}}},
      {"CmdImportAutoQV", {{1, 1}, {1, 1}, {0, 0}, {0, 0}}},
      {"CmdRadirirChargeCreerDepuisLUM", {{-1, 1}, {-1, 0}, {-1, 0}, {-1, 0}}},
      {"CmdRadirirChargeUtilitaires", {{1, -1}, {1, -1}, {0, -1}, {0, -1}}},
      {"CmdDebugCompteur", {{0, -1}, {0, -1}, {0, -1}, {0, -1}}},
      {"CmdModifierMotDePasse", {{0, 0}, {0, 0}, {0, 0}, {0, 0}}},
      {"Trait4Fichier", {{1, -1}, {1, -1}, {0, -1}, {0, -1}}},
      {"MenuAssistance", {{1, 1}, {1, 1}, {1, 1}, {1, 1}}},
      {"CmdActivationMiseAJourAuto", {{-1, 1}, {-1, 0}, {-1, 0}, {-1, 0}}},
      {"CmdJournalEvenement", {{-1, 1}, {-1, 1}, {-1, 1}, {-1, 1}}},
      {"PasUnMenu", {{-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}}},
  };
  // An empty optional means the item keeps the property it has, written -1 in the table.
  auto code = [](const std::optional<bool>& v) { return v ? int(*v) : -1; };
  for (const Cas& c : cas)
    for (int i = 0; i < 4; ++i) {
      // i counts through the four columns: X is its high bit and A its low one, so i = 2 means
      // exclusive mode and not in service.
      const bool x = i >= 2, a = i % 2;
      const TEtatMenu e = DonnerEtatMenu(c.item, x, a, false);
      EXPECT_EQ(code(e.Visible), c.attendu[i][0]) << c.item << " X=" << x << " A=" << a;
      EXPECT_EQ(code(e.Actif), c.attendu[i][1]) << c.item << " X=" << x << " A=" << a;
    }
  // The internships' ASCII imports need the option as well; the inspectors' do not.
  EXPECT_EQ(DonnerEtatMenu("CmdRadirirImportASCIIEntreprises", false, true, false).Visible, false);
  // Same item and same state as the check above: the last argument alone changes and visibility
  // follows it. In exclusive mode the option no longer helps.
  EXPECT_EQ(DonnerEtatMenu("CmdRadirirImportASCIIEntreprises", false, true, true).Visible, true);
  EXPECT_EQ(DonnerEtatMenu("CmdRadirirImportASCIIMaitreDeStage", true, false, true).Visible, false);
  EXPECT_EQ(DonnerEtatMenu("CmdRadirirImportASCIIInspecteurs", false, false, false).Visible, true);
  // One row per item, and the whole table in one pass.
  std::set<std::string> noms;
  // insert reports false for a name already in the set, so a duplicated row fails here.
  for (size_t i = 0; i < NOMBRE_MENUS_RADIRIR; ++i) EXPECT_TRUE(noms.insert(MENUS_RADIRIR[i].Nom).second);
  EXPECT_EQ(ActualiserMenus(true, false, false).size(), NOMBRE_MENUS_RADIRIR);
}

TEST(MenusRadirir, Captions) {
  // The text is a chain of name?value? pairs, so the closing question mark is part of what is
  // expected.
  EXPECT_EQ(TexteControleSecurite("10.0.0.2", "POSTE3", "01/02/2009 10:00"),
            "IPPosteConnecte?10.0.0.2?PosteConnecteIdentifie?POSTE3?DateHeureSaturation?01/02/2009 10:00?");
  EXPECT_NE(LibelleInformationBase("Lycee.KOR").find(" Lycee.KOR"), std::string::npos);
  EXPECT_NE(LibelleMotDePasse(true), LibelleMotDePasse(false));
  // Captions use a single-byte encoding: the accented letter is one byte here and would not match
  // the same text in UTF-8.
  EXPECT_EQ(LibelleMiseAJourAutomatique(false), "Activer la mise \xE0 jour automatique");
  EXPECT_EQ(TCommandesRadirirPrincipal::TexteEtatService(4, "RadirirVALE100Service"),
            "Le service RadirirVALE100Service est lanc\xE9 ...");
  // A state without a caption gives an empty string.
  EXPECT_EQ(TCommandesRadirirPrincipal::TexteEtatService(8, "x"), "");
}

// ---------------------------------------------------------------- archiving timer

constexpr double kMs = 1.0 / 86400000.0;

// The interval keeps what is left of the distance once whole days are dropped: 30 h is 1.25 days,
// leaving 0.25 day = 21600000 ms. A remainder of zero is replaced by 240000 ms.
TEST(ArchivageProgramme, IntervalsAndDueTimes) {
  const TDateTime jour = EncoderDate(2008, 12, 25), huit = 8.0 / 24;
  EXPECT_EQ(IntervalleProchainArchivage(jour + 1 + 14.0 / 24, jour + huit), 6 * 3600000);  // 30 h: the day dropped
  EXPECT_EQ(IntervalleProchainArchivage(jour + huit, jour + huit), 240000);                // now: 0 becomes 4 min
  EXPECT_EQ(IntervalleProchainArchivage(jour + 1 + huit, jour + huit), 240000);            // a whole day: likewise
  EXPECT_EQ(IntervalleProchainArchivage(jour + huit + 1500 * kMs, jour + huit), 1500);
  EXPECT_TRUE(EstArchivageEchu(jour + huit, jour + huit + 0.5 * kMs));
  EXPECT_TRUE(EstArchivageEchu(jour + huit, jour + huit - 0.5 * kMs));  // within a millisecond
  EXPECT_FALSE(EstArchivageEchu(jour + huit, jour + huit - 2 * kMs));
  // Half a millisecond before 08:00 already counts as due for EstArchivageEchu, so the next run
  // must be tomorrow there too; answering today would leave the same archive due again at once. At
  // 07:00, outside that tolerance, the answer is today.
  EXPECT_NEAR(ProchainArchivageApres(jour + huit + 0.5 * kMs, huit), jour + 1 + huit, 1e-9);
  EXPECT_NEAR(ProchainArchivageApres(jour + huit - 0.5 * kMs, huit), jour + 1 + huit, 1e-9);
  EXPECT_NEAR(ProchainArchivageApres(jour + 7.0 / 24, huit), jour + huit, 1e-9);
}

// Archiving timer over a fake base and a test clock. The wall clock, archiver and timer are null
// until Demarrer has run, so a test calls it first. They are declared after the objects they are
// built on and are therefore destroyed before them.
struct MinuterieArchivage : ::testing::Test {
  test::TDossierTemporaire d;
  THorlogeTest horloge;
  TBoucleEvenements boucle{&horloge};
  TDateTime jour = EncoderDate(2008, 12, 25);
  double huit = 8.0 / 24;
  std::unique_ptr<THorlogeMuraleTest> murale;
  TFauxGestionnaire base;
  std::unique_ptr<TArchivage> archivage;
  std::unique_ptr<TMinuterieArchivage> minuterie;
  std::vector<std::pair<std::string, int32_t>> messages;

  // The wall clock starts at `debut`; the archiving at 08:00, next run `prochain`.
  void Demarrer(TDateTime debut, TDateTime prochain) {
    // The wall clock adds the time of the test clock to its base value, so what that clock already
    // shows is taken off in order to start at debut.
    murale = std::make_unique<THorlogeMuraleTest>(horloge, debut - horloge.MaintenantMs() * kMs);
    base.Chemin = d / "bases/Lycee.KOR";
    base.Contenu = "enregistrements";
    test::EcrireFichier(base.Chemin, base.Contenu);
    archivage = std::make_unique<TArchivage>(base, *murale, d / "prog");
    archivage->Parametres().Heure = huit;
    archivage->Parametres().ProchainArchivage = prochain;
    minuterie = std::make_unique<TMinuterieArchivage>(boucle, *murale, *archivage, base);
    minuterie->DefinirSurMessage([this](const std::string& cle, int32_t ms) { messages.emplace_back(cle, ms); });
  }
  TDateTime Prochain() const { return archivage->Parametres().ProchainArchivage; }
};

// A new timer is already active, with a first interval of one second. The tick comes 0.5 ms late,
// so it archives, moves the next run to tomorrow 08:00 and writes the parameters once to keep that
// date.
TEST_F(MinuterieArchivage, ATickHalfAMillisecondAfterTheTimeArchivesAndMovesToTomorrow) {
  Demarrer(jour + huit + 0.5 * kMs, jour + huit);
  EXPECT_TRUE(minuterie->EstActive());
  EXPECT_EQ(minuterie->DonnerIntervalle(), 1000);
  EXPECT_TRUE(minuterie->Declencher());
  EXPECT_EQ(base.Copies, 1);
  EXPECT_NEAR(Prochain(), jour + 1 + huit, 1e-9);
  EXPECT_EQ(base.ParametresEcrits, 1);
  EXPECT_TRUE(minuterie->EstActive());
  EXPECT_TRUE(messages.empty());
}

// Follows the timer through successive waits. From 02:00 to 08:00 tomorrow is 30 h, cut to 6 h, so
// the first firing comes a day early and must set a new interval without archiving.
TEST_F(MinuterieArchivage, ANextRunThirtyHoursAheadGivesSixHoursThenTheLoopReprogramsIt) {
  Demarrer(jour + 2.0 / 24, jour + 1 + huit);
  EXPECT_FALSE(minuterie->ProgrammerProchainArchivage());
  EXPECT_EQ(minuterie->DonnerIntervalle(), 6 * 3600000);
  // The loop's timer fires at 08:00 today: the run is tomorrow, 24 h exactly, so four minutes.
  horloge.Avancer(6 * 3600000);
  EXPECT_EQ(base.Copies, 0);
  EXPECT_NEAR(Prochain(), jour + 1 + huit, 1e-9);
  // 24 h exactly leaves no remainder, hence 240000 ms. At 08:04 the distance is 23 h 56 min, or
  // 86160000 ms, and that wait ends at 08:00 tomorrow.
  EXPECT_EQ(minuterie->DonnerIntervalle(), 240000);
  horloge.Avancer(240000);
  EXPECT_EQ(minuterie->DonnerIntervalle(), 24 * 3600000 - 240000);
  horloge.Avancer(24 * 3600000 - 240000);  // tomorrow 08:00: the archive is made
  EXPECT_EQ(base.Copies, 1);
  EXPECT_NEAR(Prochain(), jour + 2 + huit, 1e-9);
}

// Programming the timer can itself archive: a due run is made on the spot and true is returned.
// The next run is then 24 h away, which gives the four-minute wait.
TEST_F(MinuterieArchivage, ARunDueNowArchivesAndWaitsFourMinutes) {
  Demarrer(jour + huit, jour + huit);
  EXPECT_TRUE(minuterie->ProgrammerProchainArchivage());
  EXPECT_EQ(base.Copies, 1);
  EXPECT_NEAR(Prochain(), jour + 1 + huit, 1e-9);
  EXPECT_EQ(minuterie->DonnerIntervalle(), 240000);
}

// True tells that a run was attempted, not that it worked. The date moves on after a failure too,
// so the same run is not due again at the next tick, and the timer stays on.
TEST_F(MinuterieArchivage, AFailedArchiveIsShownAndTheScheduleMovesOn) {
  Demarrer(jour + 9.0 / 24, jour + huit);
  base.EchecCopie = true;
  EXPECT_TRUE(minuterie->Declencher());
  EXPECT_NEAR(Prochain(), jour + 1 + huit, 1e-9);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], std::make_pair(std::string("KorArchivageEtSauvegardePbArchivage"), 5000));
  EXPECT_TRUE(minuterie->EstActive());
  // From the reprogramming itself, the message stays longer.
  archivage->Parametres().ProchainArchivage = jour + huit;
  // The first attempt had moved the run to tomorrow, so it was put back to 08:00 to be overdue
  // again. The message now lasts 10 s instead of 5.
  EXPECT_TRUE(minuterie->ProgrammerProchainArchivage());
  EXPECT_EQ(messages.back().second, 10000);
}

// The run is an hour overdue throughout, so the missing copies come from the three conditions
// alone: Tag, active archiving, loaded base. A refused tick switches the timer off, hence
// DefinirActive(true) before a new case.
TEST_F(MinuterieArchivage, NothingRunsWithoutActiveArchivingAnotherTagOrABase) {
  Demarrer(jour + 9.0 / 24, jour + huit);
  minuterie->Tag = 0;
  EXPECT_FALSE(minuterie->Declencher());
  EXPECT_FALSE(minuterie->EstActive());  // stays off
  minuterie->Tag = 1;
  archivage->Parametres().Actif = 0;
  minuterie->DefinirActive(true);
  EXPECT_FALSE(minuterie->Declencher());
  EXPECT_FALSE(minuterie->EstActive());
  archivage->Parametres().Actif = 1;
  base.Chargee = false;
  minuterie->DefinirActive(true);
  EXPECT_FALSE(minuterie->Declencher());
  EXPECT_EQ(base.Copies, 0);
}

// ---------------------------------------------------------------- commands on real files

PXi g_table[NOMBRE_BASES];

// Login window answering from a queue of passwords. It fills in the password alone, so the user
// code has to come from the caller, and an empty queue acts as a cancelled window. affichages
// counts the cancelled displays as well.
class DialogueSpr : public IDialogueConnexion {
 public:
  std::deque<std::string> motsDePasse;
  int affichages = 0;
  bool Afficher(TSaisieConnexion& s) override {
    ++affichages;
    if (motsDePasse.empty()) return false;  // cancelled
    s.MotDePasse = motsDePasse.front();
    motsDePasse.pop_front();
    return true;
  }
};

// Commands run on real base files in a temporary folder, with the test engine prepared before each
// test and dropped after it. A test queues one password for each login it expects to succeed; with
// none queued, the login is cancelled.
class Commandes : public ::testing::Test {
 protected:
  void SetUp() override {
    essai::PreparerMoteurDeTest(dossier.chemin.string(), g_table);
    // Account check used by the login: one pair of code and password is accepted. id is set to 1
    // even on a refusal, so the returned bool is what decides.
    commandes.DefinirDialogueConnexion(&dialogue, [](const std::string& code, const std::string& mdp, uint32_t& id) {
      id = 1;
      return code == "SPR" && mdp == "bon";
    });
  }
  void TearDown() override {
    essai::OublierMoteurDeTest();
  }
  // The record goes straight into the table, so the change has to be announced by hand at the end.
  // An ASSERT that fails here leaves this helper, not the test that called it.
  void AjouterEleve(uint32_t ident) {
    TNetXi* t = essai::TableElevesDeTest(*moteur.DonnerBase());
    ASSERT_NE(t, nullptr);
    uint32_t numero = 0;
    ASSERT_EQ(essai::CreerEleveDeTest(t, ident, 0, numero), nullptr);
    TFicheGlobale::SignalerBaseModifiee();
  }
  // 9999 marks a missing table, so that it cannot be mistaken for an empty base.
  uint32_t NombreEleves() {
    TNetXi* t = essai::TableElevesDeTest(*moteur.DonnerBase());
    return t ? t->DonnerNombreArticles() : 9999;
  }
  essai::TDossierEssai dossier{"commandes-radirir"};
  TMoteurRadirir moteur;
  TCommandesRadirirPrincipal commandes{moteur};
  DialogueSpr dialogue;
};

TEST_F(Commandes, NewSaveSaveAsCopyAndOpenKeepTheRecords) {
  int changements = 0;
  commandes.SurBaseChangee = [&] { ++changements; };
  ASSERT_TRUE(commandes.NouvelleBase(dossier / "Lycee").Fait);  // ".KOR" added
  EXPECT_EQ(moteur.DonnerBase()->DonnerNomFichier(), dossier / "Lycee.KOR");
  AjouterEleve(5);
  EXPECT_TRUE(commandes.Enregistrer().Fait);
  ASSERT_TRUE(commandes.CreerCopieBase(dossier / "Copie").Fait);
  EXPECT_TRUE(fs::exists(dossier / "Copie.KOR"));
  EXPECT_EQ(moteur.DonnerBase()->DonnerNomFichier(), dossier / "Lycee.KOR");  // a copy is not a save-as
  EXPECT_FALSE(commandes.CreerCopieBase(dossier / "Lycee.KOR").Fait);       // never over the base itself
  ASSERT_TRUE(commandes.EnregistrerSous(dossier / "Autre.KOR").Fait);
  EXPECT_EQ(moteur.DonnerBase()->DonnerNomFichier(), dossier / "Autre.KOR");
  // A change left unsaved is saved before another base is opened.
  AjouterEleve(6);
  ASSERT_TRUE(commandes.RadirirChargerLaBase(dossier / "Copie.KOR").Fait);
  // The copy was made with student 5 alone. Student 6 went into Autre.KOR, saved on leaving it,
  // which the next load confirms with 2.
  EXPECT_EQ(NombreEleves(), 1u);
  ASSERT_TRUE(commandes.RadirirChargerLaBase(dossier / "Autre.KOR").Fait);
  EXPECT_EQ(NombreEleves(), 2u);
  // One notice for the new base and one for each of the two loads; saving, copying and saving
  // under another name raise none.
  EXPECT_EQ(changements, 3);
  EXPECT_FALSE(commandes.RadirirChargerLaBase(dossier / "Absente.KOR").Fait);
  EXPECT_TRUE(moteur.EstBaseChargee());  // the base in use stays
  EXPECT_TRUE(commandes.EnregistrerAgrege().Fait);
  EXPECT_TRUE(fs::exists(dossier / "Autre.sav"));
  // The dump for comparison goes into the server's own dump folder, whatever the host says.
  DefinirDossierVidages(dossier / "vidages");
  const TReponseCommande vidage = commandes.SauvegarderBasesPourComparaison("../poste");
  // The dump folder is set through a free function and would outlast the test, so it is reset
  // before the ASSERT that could end the test early.
  DefinirDossierVidages({});
  ASSERT_TRUE(vidage.Fait) << vidage.Message;
  // rfind limited to position 0 is a prefix test: the path starts in the dump folder even though
  // the host name begins with "../".
  EXPECT_EQ(vidage.Texte.rfind(dossier / "vidages/", 0), 0u);
  EXPECT_TRUE(fs::exists(vidage.Texte));
}

TEST_F(Commandes, ANewBaseReplacesAnExistingOneOnlyWhenAskedAndKeepsItAside) {
  ASSERT_TRUE(commandes.NouvelleBase(dossier / "Lycee.KOR").Fait);
  AjouterEleve(5);
  ASSERT_TRUE(commandes.Enregistrer().Fait);
  // Without the second argument an existing file is refused with an explanation, and the open base
  // keeps its student. With true, the old base is kept under another name and an empty one takes
  // its place.
  const TReponseCommande refus = commandes.NouvelleBase(dossier / "Lycee.KOR");
  EXPECT_FALSE(refus.Fait);
  EXPECT_FALSE(refus.Message.empty());
  EXPECT_EQ(NombreEleves(), 1u);
  ASSERT_TRUE(commandes.NouvelleBase(dossier / "Lycee.KOR", true).Fait);
  EXPECT_EQ(NombreEleves(), 0u);
  // The base that stood there is whole under its "_remplacee" names; the save of the new base
  // rewrote "_ancien".
  ASSERT_TRUE(commandes.RadirirChargerLaBase(dossier / "Lycee_remplacee.KOR").Fait);
  EXPECT_EQ(NombreEleves(), 1u);
}

// Runs the whole yearly construction: supervisor login, registered cleaning steps, new base opened
// under the target name. Last year's file is loaded again afterwards to show that the cleaning did
// not touch it.
TEST_F(Commandes, ThisYearsBaseIsBuiltFromLastYearsCleanedBaseUnderTheSupervisorsLogin) {
  ASSERT_TRUE(commandes.NouvelleBase(dossier / "Lycee2024").Fait);
  AjouterEleve(5);
  AjouterEleve(6);
  ASSERT_TRUE(commandes.Enregistrer().Fait);
  // The students' cleaning step: every student goes when the options say so.
  OublierNettoyage();
  // The step works on whatever base the engine holds when it runs. Detruire takes a record number,
  // so each identifier is translated first; nullptr means success.
  EnregistrerEtapeNettoyage("KorNettoyageEleve", "essai", [this] {
    TNetXi* t = essai::TableElevesDeTest(*moteur.DonnerBase());
    for (uint32_t ident : {5u, 6u}) {
      uint32_t numero = 0;
      ASSERT_TRUE(t->NumeroDeIdent(ident, numero));
      ASSERT_EQ(t->Detruire(numero), nullptr);
    }
  });
  // The other steps belong to the domain's units, not started here.
  for (const std::string& cle : EtapesNettoyageNonEnregistrees()) EnregistrerEtapeNettoyage(cle, "essai", [] {});
  TOptionsNettoyage options;
  options.SupprimerTousEleves = 1;
  int changements = 0;
  commandes.SurBaseChangee = [&] { ++changements; };
  // Without the supervisor's login nothing is built.
  EXPECT_FALSE(commandes.ConstruireDepuisAnneePrecedente(dossier / "Lycee2024.KOR", dossier / "Lycee2025", options).Fait);
  // After a cancelled login no target file may be left behind, not even an empty one.
  EXPECT_FALSE(fs::exists(dossier / "Lycee2025.KOR"));
  dialogue.motsDePasse = {"bon"};
  const TReponseCommande r =
      commandes.ConstruireDepuisAnneePrecedente(dossier / "Lycee2024.KOR", dossier / "Lycee2025", options);
  ASSERT_TRUE(r.Fait) << r.Message;
  // The construction as a whole raises a single notice.
  EXPECT_EQ(changements, 1);
  EXPECT_EQ(moteur.DonnerBase()->DonnerNomFichier(), dossier / "Lycee2025.KOR");
  EXPECT_EQ(NombreEleves(), 0u);
  // Last year's base keeps its students; a target that exists, or last year's own file, is refused.
  ASSERT_TRUE(commandes.RadirirChargerLaBase(dossier / "Lycee2024.KOR").Fait);
  EXPECT_EQ(NombreEleves(), 2u);
  // Two passwords are queued and both must still be there afterwards, which proves that an
  // unsuitable target is refused before the user is asked for anything.
  dialogue.motsDePasse = {"bon", "bon"};
  EXPECT_FALSE(commandes.ConstruireDepuisAnneePrecedente(dossier / "Lycee2024.KOR", dossier / "Lycee2025.KOR", options).Fait);
  EXPECT_FALSE(commandes.ConstruireDepuisAnneePrecedente(dossier / "Lycee2024.KOR", dossier / "Lycee2024.KOR", options).Fait);
  EXPECT_EQ(dialogue.motsDePasse.size(), 2u);  // refused before the login
  EXPECT_EQ(NombreEleves(), 2u);
  // The registered step captures this, so the registry is emptied before the fixture is destroyed.
  OublierNettoyage();
}

TEST_F(Commandes, ImportCommandsGoToTheImporterWithTheirKindOfConstruction) {
  int changements = 0;
  commandes.SurBaseChangee = [&] { ++changements; };
  // With no importer connected the command refuses and gives a reason.
  const TReponseCommande sans = commandes.Importer(4);
  EXPECT_FALSE(sans.Fait);
  EXPECT_FALSE(sans.Message.empty());
  std::vector<int32_t> vus;
  commandes.SurImport = [&](int32_t genre) {
    // Packs both values into one number: kind 104 with construction 7 gives 104 * 1000 + 7 =
    // 104007.
    vus.push_back(genre * 1000 + commandes.TypeConstruction);
    return genre != 7;
  };
  EXPECT_TRUE(commandes.Importer(1).Fait);
  EXPECT_FALSE(commandes.Importer(7).Fait);
  EXPECT_TRUE(commandes.Importer(104).Fait);  // an ASCII import keeps the kind of construction
  // TypeConstruction stays at 7 although import 7 failed, which is why kind 104 still sees 7. The
  // two successful imports announce a change, the failed one does not.
  EXPECT_EQ(vus, (std::vector<int32_t>{1001, 7007, 104007}));
  EXPECT_EQ(changements, 2);
}

TEST_F(Commandes, TheMailSettingsCommandShowsTheInstalledWindowOnly) {
  EXPECT_FALSE(commandes.ConfigEmailProxy());
  int montree = 0;
  ConfigurationEmailProxy().Installer("essai", [&] { ++montree; });
  EXPECT_TRUE(commandes.ConfigEmailProxy());
  // The installed function captures a local by reference, so it has to be removed before the test
  // returns, under the name used to install it.
  ConfigurationEmailProxy().Retirer("essai");
  EXPECT_EQ(montree, 1);
}

// Without an import installed the command returns false; with one, the list of files arrives whole
// and in order.
TEST_F(Commandes, TheLetterImportCommandHandsTheChosenFilesToTheInstalledImport) {
  EXPECT_FALSE(commandes.ImporterCourrier({"/tmp/a.COU"}));
  std::vector<std::string> recus;
  ImportationCourriers().Installer("essai", [&](const std::vector<std::string>& fichiers) { recus = fichiers; });
  EXPECT_TRUE(commandes.ImporterCourrier({"/tmp/a.COU", "/tmp/b.COU"}));
  ImportationCourriers().Retirer("essai");
  EXPECT_EQ(recus, (std::vector<std::string>{"/tmp/a.COU", "/tmp/b.COU"}));
}

// The refresh checks the scheduled import only with a base open and the server in service.
TEST_F(Commandes, TheRefreshChecksTheScheduledImportWhileABaseIsServed) {
  // The conditions are met one at a time: check installed, base open, service on. The final count
  // of 1 shows that the check ran in the last call alone.
  int verifications = 0;
  EXPECT_FALSE(commandes.ActualiserImportAutomatique(true));  // no check installed
  VerificationImportAutomatique().Installer("essai", [&] { ++verifications; });
  EXPECT_FALSE(commandes.ActualiserImportAutomatique(true));  // no base
  ASSERT_TRUE(commandes.NouvelleBase(dossier / "Lycee.KOR").Fait);
  EXPECT_FALSE(commandes.ActualiserImportAutomatique(false));  // out of service
  EXPECT_TRUE(commandes.ActualiserImportAutomatique(true));
  VerificationImportAutomatique().Retirer("essai");
  EXPECT_EQ(verifications, 1);
}

TEST_F(Commandes, ABaseZippedThenUnpackedOpensWithItsRecords) {
  ASSERT_TRUE(commandes.NouvelleBase(dossier / "Lycee.KOR").Fait);
  AjouterEleve(5);  // unsaved: the zip command saves first
  const std::string zip = dossier / "Lycee(KOR).zip";
  ASSERT_TRUE(commandes.ArchiverEtCompacter(zip, dossier / "prog", 3, {}).Fait);
  // Lycee.KOR exists, so unpacking over it is refused. The second target lies in a folder the test
  // does not create itself, gets the .KOR ending and becomes the open base.
  EXPECT_FALSE(commandes.RecupererBaseCompactee(zip, dossier / "Lycee.KOR", dossier / "prog", true).Fait);
  const TReponseCommande r = commandes.RecupererBaseCompactee(zip, dossier / "x/Retour", dossier / "prog", true);
  ASSERT_TRUE(r.Fait) << r.Message;
  EXPECT_EQ(moteur.DonnerBase()->DonnerNomFichier(), dossier / "x/Retour.KOR");
  EXPECT_EQ(NombreEleves(), 1u);
}

// The chosen base is packed, not the open one: another base's zip unpacks into that base; the
// open base's unsaved changes are saved only when the user said so.
TEST_F(Commandes, TheChosenBaseIsPackedAndTheOpenOneSavedOnlyWhenAsked) {
  ASSERT_TRUE(commandes.NouvelleBase(dossier / "Autre.KOR").Fait);
  ASSERT_TRUE(commandes.NouvelleBase(dossier / "Lycee.KOR").Fait);
  AjouterEleve(5);
  ASSERT_TRUE(commandes.Enregistrer().Fait);
  // Creating Lycee.KOR made it the open base in place of Autre.KOR. The second path contains "/./"
  // and still designates the same file, so the comparison is not one of plain text.
  EXPECT_FALSE(commandes.EstBaseOuverte(dossier / "Autre.KOR"));
  EXPECT_TRUE(commandes.EstBaseOuverte(dossier.chemin.string() + "/./Lycee.KOR"));

  const std::string autre = dossier / "Autre(KOR).zip";
  ASSERT_TRUE(commandes.ArchiverEtCompacterBase(dossier / "Autre.KOR", autre, dossier / "prog", {}, true).Fait);
  ASSERT_TRUE(commandes.RecupererBaseCompactee(autre, dossier / "x/Autre", dossier / "prog", true).Fait);
  // Autre.KOR was created empty, so 0 students shows that its own content was packed: the base
  // open at that moment had 1.
  EXPECT_EQ(NombreEleves(), 0u);

  ASSERT_TRUE(commandes.RadirirChargerLaBase(dossier / "Lycee.KOR").Fait);
  AjouterEleve(6);  // unsaved
  const std::string sans = dossier / "sans.zip";
  // The order matters. Packed with false, the zip takes the file on disk, which holds 1 student;
  // the later call with true saves student 6 into that file first. Reversed, both zips would hold
  // 2.
  ASSERT_TRUE(commandes.ArchiverEtCompacterBase(dossier / "Lycee.KOR", sans, dossier / "prog", {}, false).Fait);
  const std::string avec = dossier / "avec.zip";
  ASSERT_TRUE(commandes.ArchiverEtCompacterBase(dossier / "Lycee.KOR", avec, dossier / "prog", {}, true).Fait);
  ASSERT_TRUE(commandes.RecupererBaseCompactee(sans, dossier / "y/Sans", dossier / "prog", true).Fait);
  EXPECT_EQ(NombreEleves(), 1u);
  ASSERT_TRUE(commandes.RecupererBaseCompactee(avec, dossier / "y/Avec", dossier / "prog", true).Fait);
  EXPECT_EQ(NombreEleves(), 2u);

  // A missing source is refused without leaving a zip behind.
  EXPECT_FALSE(commandes.ArchiverEtCompacterBase(dossier / "Absente.KOR", dossier / "z.zip", dossier / "prog", {}, true).Fait);
  EXPECT_FALSE(fs::exists(dossier / "z.zip"));
}

// Goes through the conditions in the order they are tested: supervisor login, option to load the
// last base, open base. A password is queued before each further attempt because every call logs
// in again.
TEST_F(Commandes, ServiceRegistrationChecksAndNeedsTheSupervisor) {
  TContexteService c;
  c.Programme = "/usr/bin/korvale-server";
  c.Donnees = "/var/lib/korvale";
  c.Utilisateur = "korvale";
  // No login: nothing happens, nothing is said.
  TReponseCommande r = commandes.EnregistrerLeService(c, nullptr, nullptr);
  EXPECT_FALSE(r.Fait);
  EXPECT_TRUE(r.Message.empty());
  EXPECT_EQ(dialogue.affichages, 1);
  dialogue.motsDePasse = {"bon"};
  r = commandes.EnregistrerLeService(c, nullptr, nullptr);
  EXPECT_FALSE(r.Fait);
  EXPECT_NE(r.Message.find("Charger automatiquement la derni\xE8re base lue"), std::string::npos);
  // The first unmet condition is reported alone: no base is open either, yet that is not mentioned
  // until the option is set.
  EXPECT_EQ(r.Message.find("ouvrir la base"), std::string::npos);
  c.ChargerDerniereBase = true;
  dialogue.motsDePasse = {"bon"};
  r = commandes.EnregistrerLeService(c, nullptr, nullptr);
  EXPECT_NE(r.Message.find("Vous devez ouvrir la base"), std::string::npos);
  ASSERT_TRUE(commandes.NouvelleBase(dossier / "Lycee.KOR").Fait);
  TypeParametresSauvegarde sauvegarde;
  sauvegarde.Dossier = dossier.chemin.string();
  dialogue.motsDePasse = {"bon"};
  r = commandes.EnregistrerLeService(c, &sauvegarde, nullptr);
  EXPECT_TRUE(r.Fait) << r.Message;
  EXPECT_NE(r.Texte.find("korvale-server"), std::string::npos);
  // Removal is refused while running as a service.
  c.EstService = true;
  dialogue.motsDePasse = {"bon"};
  r = commandes.DesEnregistrerLeService(c);
  EXPECT_NE(r.Message.find("KORVALE Radirir ne soit pas d\xE9marr\xE9"), std::string::npos);
}

// The comma operator counts the call and then yields false, which gives a server that does not
// answer while keeping the number of attempts.
struct TransportCompte : ITransportFtp {
  int appels = 0;
  bool Lister(const TRequeteFtp&, std::string&) override { return ++appels, false; }
  bool Telecharger(const TRequeteFtp&, const std::string&, const std::string&) override { return ++appels, false; }
};
// A launch would succeed here, so a count of 0 means that none was requested.
struct LanceurCompte : ILanceurProgramme {
  int lancements = 0;
  bool Lancer(const std::string&, const std::vector<std::string>&) override { return ++lancements, true; }
};
// Accepts an update when one is offered and keeps the message keys, so a test can tell which
// message was shown.
struct DialogueMaj : IDialogueMiseAJour {
  std::vector<std::string> messages;
  bool Proposer(TEtatMaj, const TAnalyseListing&) override { return true; }
  void InformerAJour() override {}
  void Message(const std::string& cle, const std::string&) override { messages.push_back(cle); }
  void Tracer(const std::string&) override {}
};

// Three calls, each getting one step further: cancelled login, login with unsaved changes, login
// with a saved base. The transport is used in the third alone, and its failure ends the command
// before a launch.
TEST_F(Commandes, TheUpdateOnRequestNeedsTheSupervisorAndASavedBase) {
  TransportCompte ftp;
  LanceurCompte lanceur;
  DialogueMaj fenetre;
  TVerificationMiseAJour verification({"ftp.exemple", "", "compte", "secret", ""}, false, ftp, lanceur, fenetre,
                                      dossier.chemin.string(), "korvale-server");
  EXPECT_FALSE(commandes.LancerFtp(verification, fenetre, "KOR").Fait);  // no login: nothing asked
  EXPECT_EQ(ftp.appels, 0);
  ASSERT_TRUE(commandes.NouvelleBase(dossier / "Lycee.KOR").Fait);
  AjouterEleve(5);
  dialogue.motsDePasse = {"bon"};
  EXPECT_FALSE(commandes.LancerFtp(verification, fenetre, "KOR").Fait);
  EXPECT_EQ(fenetre.messages, std::vector<std::string>{"KorMenusCommunsEnregistrezAvantMiseAJourFTP"});
  EXPECT_EQ(ftp.appels, 0);
  ASSERT_TRUE(commandes.Enregistrer().Fait);
  dialogue.motsDePasse = {"bon"};
  EXPECT_FALSE(commandes.LancerFtp(verification, fenetre, "KOR").Fait);  // the server does not answer
  EXPECT_GT(ftp.appels, 0);
  EXPECT_EQ(lanceur.lancements, 0);
}

TEST_F(Commandes, ProtectedPagesOpenAfterTheSupervisorLoginOnly) {
  // This page opens without a login and then serves as the page that must remain after the refused
  // one.
  commandes.BtnAccesClientClick();
  EXPECT_EQ(commandes.DonnerPageOuverte(), TPageRadirir::UtilisateursConnectes);
  dialogue.motsDePasse = {"faux", "faux", "faux"};
  EXPECT_FALSE(commandes.OuvrirPageProtegee(TPageRadirir::ParametresSauvegarde));
  EXPECT_EQ(commandes.DonnerBoutonEnfonce(), TPageRadirir::UtilisateursConnectes);  // the open page stays
  dialogue.motsDePasse = {"bon"};
  EXPECT_TRUE(commandes.OuvrirPageProtegee(TPageRadirir::ParametresSauvegarde));
  EXPECT_EQ(commandes.DonnerPageOuverte(), TPageRadirir::ParametresSauvegarde);
  // The queue is empty again, so a login window would be cancelled and give false; true shows that
  // none was opened.
  EXPECT_TRUE(commandes.OuvrirPageProtegee(TPageRadirir::ParametresSauvegarde));  // already open: no login
  commandes.BtnAccueilClick();
  EXPECT_EQ(commandes.DonnerPageOuverte(), TPageRadirir::Accueil);
}

}  // namespace
}  // namespace korvale
