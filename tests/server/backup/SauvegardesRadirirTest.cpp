// The server's backups and archiving on the base the engine serves: real copies of a real base
// (main file and table file), on a test clock, listed newest first and restored.
#include "server/backup/SauvegardesRadirir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "FauxGestionnaire.h"
#include "foundation/objects/Fondation.h"
#include "foundation/system/DateHeure.h"
#include "foundation/system/IndiceBaseCourante.h"
#include "netbase/FormatterEssai.h"
#include "netbase/NotificationsModification.h"
#include "netbase/domain/DeclarationTablesKor.h"
#include "netbase/domain/GestionnaireFichier.h"
#include "netbase/domain/KorCustomNetBase.h"
#include "netbase/domain/TableKorEssai.h"
#include "network/orders/OrdreReseau.h"
#include "server/FicheGlobale.h"
#include "server/KorNetBaseRadirir.h"
#include "server/MoteurRadirir.h"
#include "tests/server/MoteurDeTest.h"

namespace korvale {
namespace {

namespace fs = std::filesystem;
using test::Dater;
using test::kHeure;
using test::kMsHeure;
using test::THorlogeMuraleTest;

PXi g_elevesSauvegardes[NOMBRE_BASES];

TNetXi* Eleves(TNetBase& b) { return essai::TableElevesDeTest(b); }

// Returns void because ASSERT_EQ leaves by a plain return; a failure therefore ends only this
// helper, not the calling test. The message is built only on failure, so a null e is not
// dereferenced.
void Ajouter(TNetXi* t, uint32_t ident) {
  uint32_t numero = 0;
  TErreur* e = essai::CreerEleveDeTest(t, ident, ident, numero);
  ASSERT_EQ(e, nullptr) << e->DonnerMessage();
}

// Probes idents 1 to 20 in ascending order, so the result can be compared directly with a sorted
// list; a record with an ident above 20 would go unnoticed.
std::vector<uint32_t> Idents(TNetXi* t) {
  std::vector<uint32_t> idents;
  for (uint32_t i = 1; i <= 20; ++i)
    if (t->ChercherParIdent(i)) idents.push_back(i);
  return idents;
}

// Runs a TSauvegardesRadirir beside an engine that serves a real file. The wall clock starts at
// midnight, so elapsed hours on the test clock equal hours of the first day. Tests drive the
// service by advancing the clock or by calling it directly.
class SauvegardesServeur : public ::testing::Test {
 protected:
  void SetUp() override {
    essai::InitialiserMoteurDeTest();
    InitialiserOrdresReseau();
    InitialiserRestaurationBase();
    // The lambda reads the member at each call, so a test can change the permission midway. It
    // captures the fixture, which is why TearDown has to remove it.
    ControleListeArchives().Installer("essai", [this] { return listeAutorisee; });
    essai::DeclarerBaseElevesDeTest(dossier.chemin.string(), g_elevesSauvegardes);
    DefinirBaseAEnregistrer(false);
    fs::create_directories(dossier / "prog");
    sauvegardes = std::make_unique<TSauvegardesRadirir>(boucle, murale, dossier / "prog");
    // The service starts before the base is loaded so that its hooks in
    // DonnerServicesSauvegardeBase are in place when the file is read; SurBaseChargee comes after
    // the load and settles which settings apply.
    sauvegardes->Demarrer();
    std::string erreur;
    ASSERT_TRUE(moteur.ChargerBase(Nom(), erreur)) << erreur;
    sauvegardes->SurBaseChargee();
  }
  void TearDown() override {
    ControleListeArchives().Vider();
    sauvegardes.reset();
    moteur.FermerBase(false);
    essai::OublierMoteurDeTest();
  }
  std::string Nom() const { return dossier / "Lycee.KOR"; }
  std::string Sauvegarde(int n, const char* ext = ".KOR") const {
    return dossier / ("Sauvegardes_Lycee/Lycee_SAUV" + std::to_string(n) + ext);
  }
  // Advances the test clock minute by minute up to `heure` of the first day.
  void AllerA(double heure) {
    while (horloge.MaintenantMs() < static_cast<int64_t>(heure * kMsHeure)) horloge.Avancer(60000);
  }
  TNetXi* Table() { return Eleves(*moteur.DonnerBase()); }

  essai::TDossierEssai dossier{"sauvegardes-serveur"};
  THorlogeTest horloge;
  TBoucleEvenements boucle{&horloge};
  TDateTime jour = EncoderDate(2008, 12, 25);
  THorlogeMuraleTest murale{horloge, jour};
  TMoteurRadirir moteur;
  std::unique_ptr<TSauvegardesRadirir> sauvegardes;
  bool listeAutorisee = true;
};

TEST_F(SauvegardesServeur, ABaseWithoutStoredSettingsTakesTheDefaults) {
  const TypeParametresSauvegarde& s = sauvegardes->Tache().Parametres();
  EXPECT_EQ(s.Actif, 1);
  EXPECT_EQ(s.NombreSauvegardes, 4);
  EXPECT_EQ(s.Dossier, dossier / "Sauvegardes_Lycee");
  EXPECT_TRUE(sauvegardes->Tache().EstActif());
  EXPECT_NEAR(sauvegardes->Tache().DonnerDateDebut(), jour + 6 * kHeure, 1e-9);
  const TypeParametresArchivage& a = sauvegardes->Archivage().Parametres();
  EXPECT_EQ(a.Dossier, dossier / "Archives_Lycee");
  EXPECT_EQ(a.NbArchivesConservees, 15);
  EXPECT_NEAR(a.ProchainArchivage, jour + 8 * kHeure, 1e-9);
  // Exactly eight hours from midnight: the archiving interval carries no five percent margin,
  // unlike that of a scheduled task.
  EXPECT_EQ(sauvegardes->DonnerIntervalleArchivage(), 8 * kMsHeure);  // armed for 08:00
  EXPECT_EQ(DonnerSauvegardesRadirir(), sauvegardes.get());
  EXPECT_TRUE(DonnerServicesSauvegardeBase().ApresLecture);
  // Destroying the service withdraws the global pointer and the hooks, so a save made afterwards
  // does not call into a dead object.
  sauvegardes.reset();
  EXPECT_EQ(DonnerSauvegardesRadirir(), nullptr);
  EXPECT_FALSE(DonnerServicesSauvegardeBase().AvantEcriture);
}

TEST_F(SauvegardesServeur, SettingsComeFromTheBlockAndGoBackIntoIt) {
  TParametresBaseFichier bloc;
  bloc.Sauvegarde.Actif = 1;
  bloc.Sauvegarde.NombreSauvegardes = 2;
  bloc.Sauvegarde.Dossier = dossier / "ailleurs";
  bloc.Sauvegarde.Numero = 1;
  // With two backups a day the slots are 12:00 and 24:00. The last backup dates from 12:30, so the
  // next start is midnight, jour + 1.
  bloc.Sauvegarde.DateDerniereSauvegarde = jour + 12.5 * kHeure;
  // Archiving settings with no folder: the defaults, not shifted.
  bloc.Archivage.NbArchivesConservees = 3;
  // The settings handed over here serve one SurBaseChargee: the call at the end of the test, with
  // no new block before it, goes back to the defaults.
  sauvegardes->AppliquerParametresBase(bloc, TypeVersion{"", 10, 0, 1, 0});
  sauvegardes->SurBaseChargee();
  EXPECT_EQ(sauvegardes->Tache().Parametres().Dossier, dossier / "ailleurs");
  EXPECT_NEAR(sauvegardes->Tache().DonnerDateDebut(), jour + 1, 1e-9);  // 2 a day: 12:00, 24:00
  EXPECT_EQ(sauvegardes->Archivage().Parametres().NbArchivesConservees, 15);
  // The base number is the record's, which the domain hands out.
  TParametresBaseFichier record;
  record.P[4] = 12;
  {
    TRestaurationServicesDomaineBase avant;
    // The installed lambda refers to the local record, so it must not outlast this test; the block
    // limits avant, created before the installation, to these lines.
    DonnerServicesDomaineBase().DonnerParametres.Installer("essai", [&record](int32_t) { return &record; });
    EXPECT_EQ(sauvegardes->Gestionnaire().DonnerNumeroBase(), 12);
  }

  TParametresBaseFichier ecrit;
  sauvegardes->Archivage().Parametres().AvecPhotos = 1;
  sauvegardes->RemplirParametresBase(ecrit);
  EXPECT_EQ(ecrit.Sauvegarde.Dossier, dossier / "ailleurs");
  EXPECT_EQ(ecrit.Sauvegarde.NombreSauvegardes, 2);
  EXPECT_EQ(ecrit.Archivage.Dossier, dossier / "Archives_Lycee");
  EXPECT_EQ(ecrit.Archivage.AvecPhotos, 1);
  EXPECT_EQ(ecrit.Archivage.Actif, 1);

  // A base loaded later without settings of its own takes the defaults again.
  sauvegardes->SurBaseChargee();
  EXPECT_EQ(sauvegardes->Tache().Parametres().Dossier, dossier / "Sauvegardes_Lycee");
}

TEST_F(SauvegardesServeur, ABaseBuiltByAnImportDropsTheSettingsOfTheBaseItReplaced) {
  TParametresBaseFichier bloc;
  bloc.Sauvegarde.Actif = 1;
  bloc.Sauvegarde.NombreSauvegardes = 2;
  bloc.Sauvegarde.Dossier = dossier / "ailleurs";
  bloc.Archivage.Dossier = dossier / "archives-ailleurs";
  bloc.Archivage.NbArchivesConservees = 3;
  bloc.Archivage.Actif = 1;
  sauvegardes->AppliquerParametresBase(bloc, TypeVersion{"", 10, 0, 1, 0});
  sauvegardes->SurBaseChargee();
  ASSERT_EQ(sauvegardes->Tache().Parametres().Dossier, dossier / "ailleurs");
  ASSERT_EQ(sauvegardes->Archivage().Parametres().NbArchivesConservees, 3);
  // No SurBaseChargee is needed after this: the call alone resets both backup and archiving
  // settings, and the archiving timer is again eight hours from midnight.
  sauvegardes->InitialiserParDefaut();
  const TypeParametresSauvegarde& s = sauvegardes->Tache().Parametres();
  EXPECT_EQ(s.Dossier, dossier / "Sauvegardes_Lycee");
  EXPECT_EQ(s.NombreSauvegardes, 4);
  const TypeParametresArchivage& a = sauvegardes->Archivage().Parametres();
  EXPECT_EQ(a.Dossier, dossier / "Archives_Lycee");
  EXPECT_EQ(a.NbArchivesConservees, 15);
  EXPECT_NEAR(a.ProchainArchivage, jour + 8 * kHeure, 1e-9);
  EXPECT_EQ(sauvegardes->DonnerIntervalleArchivage(), 8 * kMsHeure);
  // The defaults are what the next save writes.
  TParametresBaseFichier ecrit;
  sauvegardes->RemplirParametresBase(ecrit);
  EXPECT_EQ(ecrit.Sauvegarde.Dossier, dossier / "Sauvegardes_Lycee");
  EXPECT_EQ(ecrit.Archivage.Dossier, dossier / "Archives_Lycee");
}

TEST_F(SauvegardesServeur, TheServedBaseIsBackedUpFourTimesADayArchivedListedAndRestored) {
  Ajouter(Table(), 7);
  Ajouter(Table(), 8);
  // 6.1 is 06:06, which leaves room for the timer's margin of up to a minute. 24.1 further down is
  // 00:06 the next day, after the fourth slot at midnight.
  AllerA(6.1);
  ASSERT_TRUE(fs::exists(Sauvegarde(1))) << "06:00";
  EXPECT_TRUE(fs::exists(Sauvegarde(1, ".ELE")));  // a copy of every file of the base
  AllerA(8.1);
  const std::string archive = dossier / "Archives_Lycee/12-25-2008/Lycee_ARCH.KOR";
  ASSERT_TRUE(fs::exists(archive)) << "08:00";
  EXPECT_TRUE(fs::exists(dossier / "Archives_Lycee/12-25-2008/Lycee_ARCH.ELE"));
  EXPECT_FALSE(sauvegardes->Archivage().EstEnErreur());
  EXPECT_NEAR(sauvegardes->Archivage().Parametres().ProchainArchivage, jour + 1 + 8 * kHeure, 1e-9);
  // Ident 9 is what tells the archive from the live base: it must be gone once the 08:00 archive
  // is restored.
  Ajouter(Table(), 9);  // after the archive
  AllerA(24.1);
  for (int n = 1; n <= 4; ++n) EXPECT_TRUE(fs::exists(Sauvegarde(n))) << n;
  EXPECT_FALSE(fs::exists(Sauvegarde(5)));
  EXPECT_EQ(sauvegardes->Tache().Parametres().Numero, 4);
  EXPECT_FALSE(sauvegardes->Tache().EstEnErreur());
  const std::string trace = test::LireFichier(dossier / "prog/ArchiEtSauv.TRC");
  EXPECT_NE(trace.find("Sauvegarder() >>> Pour sauvegarde."), std::string::npos);
  EXPECT_NE(trace.find("ArchiverLaBaseCourante() <<<"), std::string::npos);

  // A manual backup rewrites the last number's file.
  fs::remove(Sauvegarde(4));
  EXPECT_EQ(sauvegardes->SauvegarderMaintenant(), nullptr);
  EXPECT_TRUE(fs::exists(Sauvegarde(4)));

  // The list, newest first (file dates set apart: the clock of the files is the system's).
  for (int n = 1; n <= 4; ++n) Dater(Sauvegarde(n), n * 10);
  Dater(archive, 25);
  const std::vector<TypeInfosArchive> liste = RemplirListeArchives(nullptr);  // through the order
  std::vector<std::string> noms;
  for (const TypeInfosArchive& e : liste) noms.push_back(e.Nom);
  EXPECT_EQ(noms, (std::vector<std::string>{"Lycee_SAUV4.KOR", "Lycee_SAUV3.KOR", "12-25-2008/Lycee_ARCH.KOR",
                                            "Lycee_SAUV2.KOR", "Lycee_SAUV1.KOR"}));
  ASSERT_EQ(liste.size(), 5u);
  EXPECT_EQ(liste[2].EstSauvegarde, 0);

  // Restored from the list over the base file: the archived records, under the base's name.
  const auto dateArchive = fs::last_write_time(archive);
  moteur.DonnerBase()->DonnerControle().DefinirEnService(true);
  std::string erreur;
  EXPECT_FALSE(sauvegardes->Restaurer(liste[2], Nom(), erreur));  // never while served
  EXPECT_NE(erreur.find("d\xE9sactiv\xE9"), std::string::npos) << erreur;
  moteur.DonnerBase()->DonnerControle().DefinirEnService(false);
  ASSERT_TRUE(sauvegardes->Restaurer(liste[2], Nom(), erreur)) << erreur;
  EXPECT_EQ(moteur.DonnerBase()->DonnerNomFichier(), Nom());
  EXPECT_EQ(Idents(Table()), (std::vector<uint32_t>{7, 8}));
  // The archive itself stays as it was, alone in its folder.
  EXPECT_EQ(fs::last_write_time(archive), dateArchive);
  EXPECT_FALSE(fs::exists(dossier / "Archives_Lycee/12-25-2008/Lycee_ARCH_ancien.KOR"));
  // The file on disk holds them too.
  moteur.FermerBase(false);
  // A second engine reads the file afresh, which proves that the restore reached the disk and not
  // just memory. The first is closed beforehand so that both do not have the base open.
  TMoteurRadirir autre;
  ASSERT_TRUE(autre.ChargerBase(Nom(), erreur)) << erreur;
  EXPECT_EQ(Idents(Eleves(*autre.DonnerBase())), (std::vector<uint32_t>{7, 8}));
}

TEST_F(SauvegardesServeur, TheListOrderAnswersNothingToARefusedSenderOrWithoutTheServersBackups) {
  fs::create_directories(dossier / "Sauvegardes_Lycee");
  // One byte is enough to be listed, so the listing does not require a valid base. The temporary
  // stream closes at the end of the statement, before the list is read.
  std::ofstream(Sauvegarde(1)) << "s";
  EXPECT_EQ(RemplirListeArchives(nullptr).size(), 1u);
  listeAutorisee = false;
  EXPECT_TRUE(RemplirListeArchives(nullptr).empty());
  listeAutorisee = true;
  sauvegardes.reset();
  EXPECT_TRUE(RemplirListeArchives(nullptr).empty());
  // Treated directly, the order reports an error, whereas RemplirListeArchives gave an empty list
  // in the same situation.
  TOrdreRechercherInfosArchive ordre(nullptr);
  TResultat* r = ordre.Traiter();
  ASSERT_NE(r, nullptr);
  EXPECT_TRUE(r->EstErreur());
}

}  // namespace
}  // namespace korvale
