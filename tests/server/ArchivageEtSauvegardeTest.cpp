/*
 * Tests the settings panel for backups and archiving at two levels: the free functions that
 * convert and validate entries, then the panel engine over a fake base in a temporary folder. In
 * the fixture an accepted entry changes the parameters held by the backup task or the archiver,
 * then runs a callback that counts the re-planning, writes the parameters and prunes old archives;
 * Actualiser reads the result back as display state. A manual backup goes through a separate
 * callback and leaves those counters alone.
 */
#include "server/ArchivageEtSauvegarde.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "backup/FauxGestionnaire.h"
#include "foundation/system/DateHeure.h"
#include "foundation/text/Traduction.h"
#include "server/backup/Sauvegarde.h"
#include "server/backup/SauvegardesRadirir.h"

using namespace korvale;
using namespace korvale::test;
namespace fs = std::filesystem;

// List positions and hours between backups are two views of one setting: position 3 means 4 a day,
// so 24 / 4 = 6 hours, and 6 hours leads back to position 3. Intervals of 3 and 8 hours have no
// position of their own and fall back to 0, the same answer as for 1 hour.
TEST(ArchivageEtSauvegarde, FrequencyListFollowsTheTask) {
  EXPECT_EQ(FrequenceSauvegarde(3).ParJour, 4);
  EXPECT_EQ(FrequenceSauvegarde(5).ParJour, 1);
  const std::pair<int32_t, int32_t> cas[] = {{1, 0}, {2, 1}, {3, 0}, {4, 2}, {6, 3}, {8, 0}, {12, 4}, {24, 5}};
  for (auto [heures, indice] : cas) EXPECT_EQ(IndiceFrequenceSauvegarde(heures), indice) << heures;
  EXPECT_EQ(TexteFrequenceSauvegarde(1), "1 sauvegarde par jour");
  EXPECT_NE(TexteFrequenceSauvegarde(4).find('4'), std::string::npos);
  EXPECT_EQ(TexteHeureArchivage(7.5 / 24), "07:30");
}

TEST(ArchivageEtSauvegarde, NumberKeptBetween1And30) {
  TypeParametresArchivage p;
  std::string message;
  for (const char* refuse : {"0", "31", "", "abc", "-3"}) {
    // Emptied on each pass so that the text of an earlier refusal cannot satisfy the checks below.
    message.clear();
    EXPECT_FALSE(ModifierNbArchivesConservees(p, refuse, message)) << refuse;
    EXPECT_EQ(message.substr(message.size() - 4), " 30.") << refuse;
    EXPECT_NE(message.find(" 1 "), std::string::npos);
  }
  // Five refusals have left the default of 15 in place; 30 itself is accepted next, so the upper
  // bound is inclusive.
  EXPECT_EQ(p.NbArchivesConservees, 15);
  EXPECT_TRUE(ModifierNbArchivesConservees(p, "30", message));
  EXPECT_EQ(p.NbArchivesConservees, 30);
}

TEST(ArchivageEtSauvegarde, ArchivingTimeAndNextRun) {
  const TDateTime jour = 45000;  // some day at 00:00
  TypeParametresArchivage p;
  std::string message;
  // At 09:00 the 07:30 of the same day is past, so the next run is 45000 + 1 + 0.3125 =
  // 45001.3125; asked again at 06:00 it is 45000.3125.
  EXPECT_TRUE(ModifierHeureArchivage(p, "07h30", jour + 9.0 / 24, message));
  EXPECT_NEAR(p.Heure, 7.5 / 24, 1e-9);
  EXPECT_NEAR(p.ProchainArchivage, jour + 1 + 7.5 / 24, 1e-9);  // at 09:00: tomorrow
  EXPECT_TRUE(ModifierHeureArchivage(p, "07h30", jour + 6.0 / 24, message));
  EXPECT_NEAR(p.ProchainArchivage, jour + 7.5 / 24, 1e-9);  // at 06:00: today

  TypeParametresArchivage avant = p;
  EXPECT_TRUE(ModifierHeureArchivage(p, "  h  ", jour, message));  // blank: nothing changes
  EXPECT_EQ(p.ProchainArchivage, avant.ProchainArchivage);
  // Four ways to fail: hour too large, minutes too large, a single minute digit, no digits at all.
  // None may disturb the time already set.
  for (const char* mauvais : {"25h00", "07h75", "7h3", "xxhyy"}) {
    message.clear();
    EXPECT_FALSE(ModifierHeureArchivage(p, mauvais, jour, message)) << mauvais;
    EXPECT_EQ(p.Heure, avant.Heure);
  }
}

namespace {

// Fake base whose parameter write can be made to fail. The counter rises before the outcome is
// decided, so ParametresEcrits counts attempts, failed ones included.
struct TGestionnaireReglages : TFauxGestionnaire {
  bool EchecParametres = false;
  bool EnregistrerParametres(std::string& erreur) override {
    ++ParametresEcrits;
    if (EchecParametres) erreur = "disque plein";
    return !EchecParametres;
  }
};

// The panel's engine over a base made of one file, at 09:00 on 25/12/2008.
struct Reglages : ::testing::Test {
  THorlogeTest horloge;
  TBoucleEvenements boucle{&horloge};
  const TDateTime jour = EncoderDate(2008, 12, 25);
  // The initialiser reads horloge and jour, so both must be declared above it. The objects held by
  // pointer below are destroyed before the clocks, loop and base they were built over.
  THorlogeMuraleTest murale{horloge, jour + 9.0 / 24};
  TDossierTemporaire dossier;
  TGestionnaireReglages base;
  std::unique_ptr<TTacheSauvegardeKorvale> tache;
  std::unique_ptr<TSauvegardeBase> sauvegarde;
  std::unique_ptr<TArchivage> archivage;
  std::unique_ptr<TReglagesArchivageEtSauvegarde> reglages;
  int programmations = 0;
  std::string message;

  void SetUp() override {
    // The path has to be set first: the default folders are derived from it, Lycee.KOR giving
    // Sauvegardes_Lycee and Archives_Lycee beside the file.
    base.Chemin = dossier / "Lycee.KOR";
    base.Contenu = "v0";
    EcrireFichier(base.Chemin, base.Contenu);
    tache = std::make_unique<TTacheSauvegardeKorvale>(boucle, murale, base);
    sauvegarde = std::make_unique<TSauvegardeBase>(*tache);
    archivage = std::make_unique<TArchivage>(base, murale, dossier / "prog");
    archivage->Parametres() = ParametresArchivageParDefaut(base.Chemin, murale.Maintenant(), true);
    // The server's validation: re-plan (counted here), parameters file, pruning.
    reglages = std::make_unique<TReglagesArchivageEtSauvegarde>(
        *tache, *archivage, murale, false, [this] { return sauvegarde->Sauvegarder(); },
        [this](std::string& erreur) {
          // Pruning runs whether or not the write succeeded, and the write's result is what goes
          // back to the panel. That is how a change can be in effect while the call that made it
          // returns false.
          ++programmations;
          const bool ok = base.EnregistrerParametres(erreur);
          archivage->DetruireAnciennesArchivesSiBesoin();
          return ok;
        });
  }
  void TearDown() override {
    // reglages goes first because its backup callback uses sauvegarde, which in turn was built
    // over tache.
    reglages.reset();
    sauvegarde.reset();
    tache.reset();
  }
};

}  // namespace

TEST_F(Reglages, EachAcceptedChangeTakesEffectReplansAndWritesTheParameters) {
  TEtatReglagesSauvegarde e = reglages->Actualiser();
  EXPECT_TRUE(e.BaseChargee);
  EXPECT_EQ(e.Legende, "");
  EXPECT_EQ(e.IndiceFrequence, 3);  // 4 a day by default
  EXPECT_EQ(e.DossierSauvegardes, dossier / "Sauvegardes_Lycee");
  EXPECT_EQ(e.DossierArchives, dossier / "Archives_Lycee");
  EXPECT_EQ(e.HeureArchivage, "08:00");

  EXPECT_TRUE(reglages->ChoisirFrequence(5, message)) << message;
  e = reglages->Actualiser();
  EXPECT_EQ(tache->Parametres().NombreSauvegardes, 1);
  EXPECT_EQ(e.IndiceFrequence, 5);
  EXPECT_EQ(e.TexteFrequence, "1 sauvegarde par jour");
  EXPECT_TRUE(reglages->ChoisirFrequence(3, message));
  EXPECT_EQ(reglages->Actualiser().TexteFrequence, TexteFrequenceSauvegarde(4));
  EXPECT_EQ(programmations, 2);
  EXPECT_EQ(base.ParametresEcrits, 2);

  // Settings of another version: every 3 hours shows the first item.
  TypeParametresSauvegarde p = tache->Parametres();
  p.NombreSauvegardes = 8;
  // Set straight on the task, past the panel, so neither counter moves.
  tache->AffecterParametres(p);
  EXPECT_EQ(reglages->Actualiser().IndiceFrequence, 0);

  EXPECT_TRUE(reglages->ActiverSauvegarde(false, message));
  EXPECT_FALSE(tache->EstActif());
  EXPECT_FALSE(reglages->Actualiser().SauvegardeActive);
  EXPECT_TRUE(reglages->ActiverArchivage(false, message));
  EXPECT_EQ(archivage->Parametres().Actif, 0);
  EXPECT_TRUE(reglages->ModifierElementArchive(TElementArchive::LettresType, true, message));
  e = reglages->Actualiser();
  EXPECT_TRUE(e.AvecLettresType);
  EXPECT_FALSE(e.AvecPhotos || e.AvecDocumentsJoints);

  // 07:30 entered at 09:00 is tomorrow's; the number kept is read as entered.
  EXPECT_TRUE(reglages->ModifierHeureArchivage("07:30", message));
  EXPECT_NEAR(archivage->Parametres().ProchainArchivage, jour + 1 + 7.5 / 24, 1e-9);
  EXPECT_EQ(reglages->Actualiser().HeureArchivage, "07:30");
  EXPECT_TRUE(reglages->ModifierNbArchivesConservees("3", message));
  EXPECT_EQ(reglages->Actualiser().NbArchivesConservees, 3);
  // Two frequency choices, then the two switches, the letter templates, the time and the number
  // kept: 2 + 5 = 7, with one write for each.
  EXPECT_EQ(programmations, 7);
  EXPECT_EQ(base.ParametresEcrits, 7);

  // A parameters file that cannot be written is a failure; the change stays in effect.
  base.EchecParametres = true;
  message.clear();
  EXPECT_FALSE(reglages->ModifierNbArchivesConservees("4", message));
  EXPECT_NE(message.find("disque plein"), std::string::npos);
  EXPECT_EQ(archivage->Parametres().NbArchivesConservees, 4);
}

TEST_F(Reglages, RefusedEntriesChangeNothingAndWriteNothing) {
  const TypeParametresArchivage avant = archivage->Parametres();
  EXPECT_FALSE(reglages->ModifierNbArchivesConservees("31", message));
  EXPECT_NE(message.find(" 30."), std::string::npos);
  EXPECT_FALSE(reglages->ModifierNbArchivesConservees("0", message));
  EXPECT_FALSE(reglages->ModifierHeureArchivage("25:00", message));
  EXPECT_EQ(message, Traduire("EcnArchivageEtSauvegardeHoraireNonValide"));
  EXPECT_EQ(archivage->Parametres().NbArchivesConservees, avant.NbArchivesConservees);
  EXPECT_EQ(archivage->Parametres().Heure, avant.Heure);
  EXPECT_EQ(programmations, 0);
  EXPECT_EQ(base.ParametresEcrits, 0);

  // With no base loaded: only the caption, the warnings still shown, every change refused.
  base.Chargee = false;
  tache->SignalerEnErreur();
  TEtatReglagesSauvegarde e = reglages->Actualiser();
  EXPECT_FALSE(e.BaseChargee);
  EXPECT_NE(e.Legende.find(Traduire("EcnArchivageEtSauvegardeParametresEnregistresDansBase")), std::string::npos);
  EXPECT_EQ(e.DossierSauvegardes, "");
  EXPECT_EQ(e.MessageProblemeSauvegarde, Traduire("EcnArchivageEtSauvegardeMauvaiseSauvegarde"));
  EXPECT_EQ(e.MessageProblemeArchivage, "");
  EXPECT_FALSE(reglages->ActiverSauvegarde(false, message));
  EXPECT_FALSE(reglages->ChoisirFrequence(0, message));
  EXPECT_FALSE(reglages->Reinitialiser(message));
  EXPECT_FALSE(reglages->SauvegarderManuellement(message));
  EXPECT_EQ(message, Traduire("EcnArchivageEtSauvegardePasModifParametresSauvegardePossible"));
  // The task is still active and no copy was made, so the refusals came before any effect.
  EXPECT_TRUE(tache->Parametres().Actif);
  EXPECT_EQ(base.Copies, 0);
  EXPECT_EQ(base.ParametresEcrits, 0);
}

TEST_F(Reglages, FoldersStartingFolderAndDefaults) {
  // The starting folder is created; one that cannot be falls back to the default one.
  EXPECT_EQ(reglages->DossierDeDepart(TDossierReglage::Archives), dossier / "Archives_Lycee");
  EXPECT_TRUE(fs::is_directory(dossier / "Archives_Lycee"));
  // A plain file named fichier makes fichier/sous impossible to create. The choice is accepted and
  // stored all the same; the failure shows in DossierDeDepart, which answers with the default
  // folder.
  EcrireFichier(dossier / "fichier", "x");
  EXPECT_TRUE(reglages->ChoisirDossier(TDossierReglage::Sauvegardes, "  " + (dossier / "fichier/sous") + " ", message));
  EXPECT_EQ(tache->Parametres().Dossier, dossier / "fichier/sous");  // trimmed
  EXPECT_EQ(reglages->DossierDeDepart(TDossierReglage::Sauvegardes), dossier / "Sauvegardes_Lycee");
  EXPECT_TRUE(fs::is_directory(dossier / "Sauvegardes_Lycee"));

  EXPECT_TRUE(reglages->ChoisirDossier(TDossierReglage::Archives, dossier / "ailleurs", message));
  EXPECT_EQ(reglages->Actualiser().DossierArchives, dossier / "ailleurs");
  // An empty path counts as success but keeps the folder chosen before.
  EXPECT_TRUE(reglages->ChoisirDossier(TDossierReglage::Archives, "", message));  // cancelled
  EXPECT_EQ(archivage->Parametres().Dossier, dossier / "ailleurs");
  EXPECT_EQ(base.ParametresEcrits, 3);

  // Back to the defaults: both folders, 4 a day, 15 kept, 08:00 tomorrow (09:00 now).
  reglages->ChoisirFrequence(0, message);
  reglages->ModifierNbArchivesConservees("2", message);
  // Both folders, the frequency and the number kept were moved off their defaults above, so the
  // reset has something to undo in each of them.
  EXPECT_TRUE(reglages->Reinitialiser(message));
  EXPECT_EQ(tache->Parametres().Dossier, dossier / "Sauvegardes_Lycee");
  EXPECT_EQ(tache->Parametres().NombreSauvegardes, 4);
  const TypeParametresArchivage& a = archivage->Parametres();
  EXPECT_EQ(a.Dossier, dossier / "Archives_Lycee");
  EXPECT_EQ(a.NbArchivesConservees, 15);
  EXPECT_NEAR(a.ProchainArchivage, jour + 1 + 8.0 / 24, 1e-9);
}

TEST_F(Reglages, ManualBackupUsesTheScheduledBackupAndReportsItsFailure) {
  EXPECT_TRUE(reglages->SauvegarderManuellement(message)) << message;
  EXPECT_EQ(LireFichier(dossier / "Sauvegardes_Lycee/Lycee_SAUV1.KOR"), "v0");
  EXPECT_EQ(programmations, 0);  // not a change of the settings

  // The failure shows twice: in the message returned at once, and as a warning in the state read
  // afterwards.
  base.EchecCopie = true;
  EXPECT_FALSE(reglages->SauvegarderManuellement(message));
  EXPECT_NE(message.find("disque plein"), std::string::npos);
  EXPECT_EQ(reglages->Actualiser().MessageProblemeSauvegarde, Traduire("EcnArchivageEtSauvegardeMauvaiseSauvegarde"));
}

TEST_F(Reglages, ChangesAndLeavingThePanelPruneTheOldArchives) {
  // Folder names are month-day-year. With 3 kept out of four, 12-20 goes.
  for (const char* jourArchive : {"12-20-2008", "12-21-2008", "12-22-2008", "12-23-2008"})
    fs::create_directories(dossier / ("Archives_Lycee/" + std::string(jourArchive)));
  EXPECT_TRUE(reglages->ModifierNbArchivesConservees("3", message));
  EXPECT_FALSE(fs::exists(dossier / "Archives_Lycee/12-20-2008"));
  EXPECT_TRUE(fs::exists(dossier / "Archives_Lycee/12-21-2008"));
  // Written straight into the parameters, so no pruning follows until the panel is left. Without a
  // base Quitter removes nothing and returns 0; with one it removes 12-21 and 12-22, returns 2 and
  // keeps the newest.
  archivage->Parametres().NbArchivesConservees = 1;
  base.Chargee = false;
  EXPECT_EQ(reglages->Quitter(), 0);
  base.Chargee = true;
  EXPECT_EQ(reglages->Quitter(), 2);
  EXPECT_TRUE(fs::exists(dossier / "Archives_Lycee/12-23-2008"));
}

// Over the server's own backups, before any base is loaded: only the caption, nothing changes.
TEST(ReglagesServeur, WithoutABaseOnlyTheCaptionIsShown) {
  THorlogeTest horloge;
  TBoucleEvenements boucle{&horloge};
  THorlogeMuraleTest murale{horloge, EncoderDate(2008, 12, 25)};
  TDossierTemporaire dossier;
  TSauvegardesRadirir sauvegardes(boucle, murale, dossier / "prog");
  TReglagesArchivageEtSauvegarde reglages(sauvegardes, murale, false);
  TEtatReglagesSauvegarde e = reglages.Actualiser();
  EXPECT_FALSE(e.BaseChargee);
  EXPECT_NE(e.Legende, "");
  std::string message;
  EXPECT_FALSE(reglages.SauvegarderManuellement(message));
  EXPECT_FALSE(reglages.ChoisirFrequence(0, message));
  // The refused choice of position 0 has left the task at its default of 4 a day.
  EXPECT_EQ(sauvegardes.Tache().Parametres().NombreSauvegardes, 4);
  EXPECT_EQ(reglages.Quitter(), 0);
}
