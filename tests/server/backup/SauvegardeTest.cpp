/*
 * Checks scheduled tasks, and the automatic backups built on them, on a simulated clock so that
 * hours pass without waiting. A task takes a start date and a period, derives a timer interval
 * from the wall clock, and runs either from the event loop's timer or from an idle service. Taches
 * supplies clock and loop; Sauvegardes adds a fake base manager and a temporary folder, then
 * watches which numbered files get copied. The last number and date kept in the settings decide
 * the next file and hour.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "FauxGestionnaire.h"
#include "foundation/system/DateHeure.h"
#include "foundation/objects/Flux.h"
#include "foundation/objects/Fondation.h"
#include "netbase/domain/BlocParametresBase.h"
#include "netbase/files/FichierSemaphore.h"
#include "server/backup/Sauvegarde.h"
#include "server/backup/TachePlanifiee.h"

namespace korvale {
namespace {

using namespace test;
namespace fs = std::filesystem;

// nullptr stands for success; with Echoue set, each run returns a new TErreur that passes to the
// caller. The third constructor argument chooses idle mode over a timer.
struct TTacheComptee : TCustomTachePlanifiee {
  using TCustomTachePlanifiee::TCustomTachePlanifiee;
  int Executions = 0;
  bool Echoue = false;
  TResultat* Executer() override {
    ++Executions;
    return Echoue ? new TErreur("rat\xE9") : nullptr;
  }
};

// Members initialise in declaration order and murale reads both horloge and jour, so it has to
// stay after them. Dates count in days, which makes kHeure a fraction of a day.
struct Taches : ::testing::Test {
  THorlogeTest horloge;
  TBoucleEvenements boucle{&horloge};
  TDateTime jour = EncoderDate(2008, 12, 25);
  THorlogeMuraleTest murale{horloge, jour + 10 * kHeure};
};

TEST_F(Taches, TimerIntervalAddsFivePercentCappedAtOneMinute) {
  // Ten minutes is 600000 ms and five percent adds 30000. For six hours five percent would be
  // 1080000, so the cap applies: 21600000 + 60000.
  EXPECT_EQ(TCustomTachePlanifiee::CalculerIntervalle(10.0 / 1440), 630000);
  EXPECT_EQ(TCustomTachePlanifiee::CalculerIntervalle(6 * kHeure), 21660000);
}

TEST_F(Taches, PeriodicTaskStartedInThePastRunsAtTheNextOccurrenceAndSkipsMissedOnes) {
  TTacheComptee t(boucle, murale, false);
  t.DefinirPeriode(kHeure);
  t.DefinirDateDebut(jour + 10 * kHeure - 3.5 * kHeure);  // 06:30; 10:30 is the 4th occurrence
  t.SetActif(true);
  // Five percent of the 30 minutes left would be 90 seconds, so the capped minute is added and the
  // timer fires at 10:31. The two advances below stop at 10:29:59 and at exactly 10:31.
  EXPECT_EQ(t.DonnerIntervalleMinuterie(), 30 * 60000 + 60000);
  horloge.Avancer(30 * 60000 - 1000);
  EXPECT_EQ(t.Executions, 0);
  horloge.Avancer(61000);
  EXPECT_EQ(t.Executions, 1);
  EXPECT_NEAR(t.DonnerProchaineExecution(), jour + 11.5 * kHeure, 1e-9);  // the 5th
  EXPECT_TRUE(t.EstActif());
}

TEST_F(Taches, StartDateZeroArmsNothingButAnImmediateRunStillHappens) {
  TTacheComptee t(boucle, murale, false);
  t.SetActif(true);
  EXPECT_EQ(boucle.NombreTimers(), 0u);
  // With no start date, only the immediate run arms a timer. 1050 is 1000 ms plus five percent,
  // and without a period nothing follows it.
  t.DefinirExecutionImmediate(true);
  EXPECT_EQ(t.DonnerIntervalleMinuterie(), 1050);
  horloge.Avancer(1050);
  EXPECT_EQ(t.Executions, 1);
  EXPECT_FALSE(t.EstActif());  // one-shot
  EXPECT_EQ(boucle.NombreTimers(), 0u);
}

TEST_F(Taches, IdleModeTasksRunFromTheApplicationsIdleServices) {
  InitialiserFondation();
  TTacheComptee t(boucle, murale, true);  // no service given: the application's
  EXPECT_TRUE(EstServiceActif<TSingletonTachesPlanifiees>());
  t.DefinirExecutionUnique(true);
  t.DefinirDateDebut(murale.Maintenant());
  horloge.Avancer(100);
  TServicesApplication::ExecuterServices(0);
  EXPECT_EQ(t.Executions, 1);
  EXPECT_FALSE(t.EstActif());
}

TEST_F(Taches, IdlePassGathersResultsUnderOneError) {
  TServiceTachesPlanifiees service;
  // The service is declared first so that it is destroyed after the two tasks that were given its
  // address.
  TTacheComptee a(boucle, murale, true, &service), b(boucle, murale, true, &service);
  b.Echoue = true;
  for (TTacheComptee* t : {&a, &b}) {
    t->DefinirExecutionUnique(true);
    t->DefinirDateDebut(murale.Maintenant());
  }
  EXPECT_EQ(service.Traiter(), nullptr);  // not yet past the tolerance
  horloge.Avancer(100);
  TResultat* r = service.Traiter();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->DonnerMessage(), "Erreur de TServiceTachesPlanifiees");
  ASSERT_EQ(r->NombreSousResultats(), 1);
  EXPECT_EQ(r->SousResultat(0)->DonnerMessage(), "rat\xE9");
  r->Free();
  EXPECT_EQ(a.Executions + b.Executions, 2);
  EXPECT_FALSE(a.EstActif());
  EXPECT_EQ(service.Traiter(), nullptr);
}

// ---- Automatic backups ----

struct Sauvegardes : Taches {
  TDossierTemporaire dossier;
  TFauxGestionnaire base;
  std::unique_ptr<TTacheSauvegardeKorvale> tache;
  std::unique_ptr<TSauvegardeBase> sauvegarde;
  std::vector<std::string> erreurs;
  std::vector<TDateTime> dates;

  void SetUp() override {
    // Moves the wall clock back to 01:00, so the first daily slot, 06:00, is five hours ahead. The
    // tests below advance five hours and two minutes to land at 06:02, after the timer's
    // one-minute margin.
    murale.Origine = jour + 1 * kHeure;
    base.Chemin = dossier / "Lycee.KOR";
    base.Contenu = "v0";
    EcrireFichier(base.Chemin, base.Contenu);
    tache = std::make_unique<TTacheSauvegardeKorvale>(boucle, murale, base);
    sauvegarde = std::make_unique<TSauvegardeBase>(*tache);
    tache->DefinirSurErreur([this](const std::string& t) { erreurs.push_back(t); });
  }
  void TearDown() override {
    sauvegarde.reset();
    tache.reset();
  }
  std::string Fichier(int n) const { return dossier / ("Sauvegardes_Lycee/Lycee_SAUV" + std::to_string(n) + ".KOR"); }
  // Arms the task: until these calls EstActif is false. The settings are copied first, so the
  // argument is not the task's own object.
  void Demarrer() {
    TypeParametresSauvegarde p = tache->Parametres();
    tache->AppliquerParametres(p);
    tache->RecalculerProchaineExecution();
  }
};

TEST_F(Sauvegardes, FourADayRunAtFixedTimesAndRotateOverFourFiles) {
  EXPECT_EQ(tache->Parametres().Dossier, dossier / "Sauvegardes_Lycee");
  EXPECT_FALSE(tache->EstActif());
  Demarrer();
  EXPECT_NEAR(tache->DonnerDateDebut(), jour + 6 * kHeure, 1e-9);
  std::vector<int> numeros;
  std::vector<double> heures;
  // Each pass advances by a minute until one more copy appears; the three-day bound turns a task
  // that does not fire into a failed ASSERT instead of an endless loop.
  for (int i = 0; i < 8; ++i) {
    const size_t avant = base.CopiesFaites.size();
    while (base.CopiesFaites.size() == avant && horloge.MaintenantMs() < 3 * 24 * kMsHeure) horloge.Avancer(60000);
    ASSERT_GT(base.CopiesFaites.size(), avant);
    heures.push_back((tache->Parametres().DateDerniereSauvegarde - jour) * 24);
    numeros.push_back(tache->Parametres().Numero);
  }
  EXPECT_EQ(numeros, (std::vector<int>{1, 2, 3, 4, 1, 2, 3, 4}));
  for (int i = 0; i < 8; ++i) {
    const double attendu = 6.0 * (i + 1);
    EXPECT_GE(heures[i], attendu - 1e-9) << i;
    EXPECT_LE(heures[i], attendu + 2.0 / 60) << i;  // the timer's margin: at most a minute late
  }
  for (int n = 1; n <= 4; ++n) EXPECT_TRUE(fs::exists(Fichier(n))) << n;
  EXPECT_FALSE(fs::exists(Fichier(5)));
  EXPECT_EQ(fs::directory_iterator(dossier / "Sauvegardes_Lycee") == fs::directory_iterator(), false);
  EXPECT_EQ(base.ParametresEcrits, 8);
  EXPECT_FALSE(tache->EstEnErreur());
}

TEST_F(Sauvegardes, HeldLockSkipsTheBackupSetsTheFlagAndTheNextRunMakesTheSameNumber) {
  fs::create_directories(dossier / "Sauvegardes_Lycee");
  TypeFichierSemaphore autre;
  // Another holder takes the lock for number 1 before the task first runs. The lock does not
  // create the backup file itself, so the check below that the file is absent really shows that no
  // copy was made.
  ASSERT_TRUE(CreerFichierSemaphore(autre, Fichier(1)));
  Demarrer();
  horloge.Avancer(5 * kMsHeure + 120000);  // past 06:00
  EXPECT_TRUE(tache->EstEnErreur());
  ASSERT_EQ(erreurs.size(), 1u);
  EXPECT_NE(erreurs[0].find("Erreur de Sauvegarde"), std::string::npos);
  EXPECT_NE(erreurs[0].find("D\xE9tail :"), std::string::npos);
  EXPECT_FALSE(fs::exists(Fichier(1)));
  // The number advances only after a successful copy, so the 12:00 run tries number 1 again.
  EXPECT_EQ(tache->Parametres().Numero, 0);
  EXPECT_TRUE(tache->EstActif());
  LibererFichierSemaphore(autre);
  horloge.Avancer(6 * kMsHeure);  // past 12:00
  EXPECT_TRUE(fs::exists(Fichier(1)));
  EXPECT_EQ(tache->Parametres().Numero, 1);
  EXPECT_TRUE(tache->EstEnErreur());  // stays for the program's life
}

TEST_F(Sauvegardes, FailedCopyIsAFailureAndKeepsTheRotationAndDate) {
  Demarrer();
  base.EchecCopie = true;
  horloge.Avancer(5 * kMsHeure + 120000);
  // Copies counts attempts while CopiesFaites lists those that succeeded, which is why the last
  // check finds a single file. A failed attempt also leaves the settings unwritten.
  EXPECT_EQ(base.Copies, 1);
  EXPECT_TRUE(tache->EstEnErreur());
  EXPECT_EQ(erreurs.size(), 1u);
  EXPECT_EQ(tache->Parametres().Numero, 0);
  EXPECT_EQ(tache->Parametres().DateDerniereSauvegarde, 0);
  EXPECT_EQ(base.ParametresEcrits, 0);
  base.EchecCopie = false;
  horloge.Avancer(6 * kMsHeure);
  EXPECT_EQ(tache->Parametres().Numero, 1);
  EXPECT_EQ(base.CopiesFaites, std::vector<std::string>{Fichier(1)});
}

TEST_F(Sauvegardes, NoBaseAtTheDueTimeRetriesEveryTenSeconds) {
  base.Chargee = false;
  Demarrer();
  horloge.Avancer(5 * kMsHeure + 120000);
  EXPECT_TRUE(tache->EstRelanceEnCours());
  EXPECT_EQ(base.Copies, 0);
  base.Chargee = true;
  horloge.Avancer(10000);
  EXPECT_EQ(base.Copies, 1);
  EXPECT_FALSE(tache->EstRelanceEnCours());
}

TEST_F(Sauvegardes, ManualBackupRewritesTheLastNumberAndALoweredCountRestartsAtOne) {
  sauvegarde->Sauvegarder();
  EXPECT_EQ(base.CopiesFaites.back(), Fichier(1));  // none made yet: number 1
  TypeParametresSauvegarde p = tache->Parametres();
  p.NombreSauvegardes = 4;
  // Number 6 lies beyond the lowered count of 4. DonnerNumeroSauvegarde still gives 6, the number
  // of the last backup, but the next scheduled run wraps to 1.
  p.Numero = 6;
  tache->AffecterParametres(p);
  EXPECT_EQ(tache->DonnerNumeroSauvegarde(), 6);
  horloge.Avancer(5 * kMsHeure + 120000);
  EXPECT_EQ(base.CopiesFaites.back(), Fichier(1));
  EXPECT_EQ(tache->Parametres().Numero, 1);
}

TEST_F(Sauvegardes, SettingsGoToTheBlockAndBackAndTheOlderLayoutUsesThePeriod) {
  TypeParametresSauvegarde p;
  p.Actif = 1;
  p.NombreSauvegardes = 6;
  p.Dossier = "/srv/sauv";
  p.Numero = 3;
  p.DateDerniereSauvegarde = jour + 0.5;
  TParametresSauvegardeFichier stockes;
  EcrireParametresSauvegarde(p, stockes);
  EXPECT_EQ(tache->LireParametresSauvegarde(stockes), p);
  // Through the block's stored form: the folder trimmed, the rest as it was.
  TParametresBaseFichier bloc;
  bloc.Sauvegarde = stockes;
  bloc.Sauvegarde.Dossier = "  /srv/sauv  ";
  TFluxMemoire flux;
  ASSERT_TRUE(EcrireBlocParametres(flux, bloc, TypeVersion{"", 10, 0, 1, 0}, 0, jour));
  flux.DefinirPosition(0);
  TParametresBaseFichier lu;
  TypeVersion version;
  uint16_t professeur = 0;
  std::string erreur;
  ASSERT_EQ(LireBlocParametres(flux, lu, version, professeur, false, erreur), 1) << erreur;
  EXPECT_EQ(tache->LireParametresSauvegarde(lu.Sauvegarde), p);
  // Older layout: the next backup's date (12:00) with the task's 6-hour period gives 06:00 and
  // number 1.
  TypeParametresSauvegarde quatre = p;
  // The period comes from the task's current settings, so four a day must be set first; p's six
  // would mean four hours and give 08:00. ancien still holds number 3 and a 12:00 last backup, yet
  // the filled older field wins over them.
  quatre.NombreSauvegardes = 4;
  tache->AffecterParametres(quatre);
  TParametresSauvegardeFichier ancien = stockes;
  ancien.ProchaineSauvegardeAncienne = jour + 12 * kHeure;
  const TypeParametresSauvegarde converti = tache->LireParametresSauvegarde(ancien);
  EXPECT_EQ(converti.Numero, 1);
  EXPECT_NEAR(converti.DateDerniereSauvegarde, jour + 6 * kHeure, 1e-9);
}

}  // namespace
}  // namespace korvale
