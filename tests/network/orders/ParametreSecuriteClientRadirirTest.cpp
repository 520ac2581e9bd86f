/*
 * Checks how security parameters, kept as one line of text, are loaded, applied and written back,
 * and how they drive two protections: a blacklist and a limit on presence requests. The text
 * starts with a version, then gives a level, booleans and address ranges separated by semicolons;
 * the level sets the thresholds of both protections and the journal's interval. The fixture
 * attaches the protections before any text is applied, and gives each test its own directory and a
 * fake clock. The last test covers the daily connection journal.
 */
#include "network/orders/ParametreSecuriteClientRadirir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "../transport/HorlogeFactice.h"
#include "network/transport/BlackListageClientRadirir.h"
#include "network/transport/BlackListageLimitationDemandeDePresence.h"
#include "foundation/objects/ExceptionsExecution.h"

namespace korvale {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the "\r\n" that the tests compare. A file that cannot be opened gives an empty
// string, not an error.
std::string Lire(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// These names are matched exactly, case included, so their spelling must stay as it is: the
// all-lowercase form of a list name gives number 0 below.
const std::string L4 = "ParametreSecuriteClientRadirir_AdresseInderdite";
const std::string L1 = "ParametreSecuriteClientRadirir_Aucune";
const std::string L6 = "ParametreSecuriteClientRadirir_AdresseRadirirHttp";
const std::string L9 = "ParametreSecuriteClientRadirir_AdresseClient";

// Days are counted in the whole part and the time in the fraction: 46000.5 is noon on 09/12/2025.
// The variable outlives a test, so one that depends on the date sets it again.
TDateTime g_maintenant = 46000.5;
TDateTime MaintenantFactice() { return g_maintenant; }

class ParametresSecurite : public ::testing::Test {
protected:
  // Declared before the two protections, which take it in their constructors: members are built in
  // this order and destroyed in reverse.
  HorlogeFactice horloge;
  TClassBlackListageClientRadirir bl{horloge, horloge};
  TClassLimitationDemandeDePresence lim{horloge, horloge};
  TClassParametreSecuriteClientRadirir p;
  fs::path dossier;

  ParametresSecurite() {
    // The process number and the test's name keep parallel runs and tests apart. What an earlier
    // run may have left there is removed before the directory is created.
    dossier = fs::temp_directory_path() /
              ("korvale-secu-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dossier);
    fs::create_directories(dossier);
    bl.DeclarerRaison("Connexion", 25, 0);  // as the server component declares it
    p.RepertoireBase = dossier.string();
    p.AttacherProtections(bl, lim);
    p.NomFichier = "radirir.txt";
    p.RepertoireJournal = "journaux";
    p.SousRepertoireJournal = "connexions_radirir";
    p.Maintenant = MaintenantFactice;
  }
  ~ParametresSecurite() override { fs::remove_all(dossier); }
};

TEST(ConversionChaine, ExtraireChamp) {
  std::string t = "a:b:c";
  EXPECT_EQ(TMethodesConversionChaine::ExtraireChamp(t, ":"), "a");
  EXPECT_EQ(t, "b:c");
  t = "abc";
  EXPECT_EQ(TMethodesConversionChaine::ExtraireChamp(t, ":"), "abc");
  EXPECT_EQ(t, "");
  t = "a:b";
  // An empty separator returns the whole text and leaves the source untouched, unlike a separator
  // that is not found, which returns the whole text but empties the source. A loop that waits for
  // an empty source would not end in the first case.
  EXPECT_EQ(TMethodesConversionChaine::ExtraireChamp(t, ""), "a:b");
  EXPECT_EQ(t, "a:b");
}

TEST(ConversionChaine, NomsDesListes) {
  EXPECT_EQ(NumeroListeSecurite(L4), 4u);
  EXPECT_EQ(NumeroListeSecurite("parametresecuriteclientradirir_adresseclient"), 0u);
  EXPECT_EQ(NomListeSecurite(10), "ParametreSecuriteClientRadirir_Erreur");
  EXPECT_EQ(NomListeSecurite(9), L9);
}

TEST_F(ParametresSecurite, SansFichierLeNiveau3EstEnVigueurEtLeFichierEstEcrit) {
  p.ChargerParametres();
  const std::string attendu =
      "version 1.0;NiveauSecurite:3;BOOLEAN:GererParInterdiction:1;"
      "BOOLEAN:FiltrageDesApplications:0;";
  EXPECT_EQ(p.DonnerTexteParametres(), attendu);
  // The file holds the same text as DonnerTexteParametres, plus a line ending.
  EXPECT_EQ(Lire(dossier / "radirir.txt"), attendu + "\r\n");
  EXPECT_EQ(bl.SeuilAdresse, 300);
  EXPECT_EQ(bl.PointsGardesAdresse, 200);
  EXPECT_EQ(bl.MaximumEntrees, 1000u);
  EXPECT_FALSE(bl.BlacklistageInactif);
  EXPECT_EQ(lim.DonnerLimite(), 100u);
  EXPECT_EQ(lim.DonnerPeriodeCalme(), 20u);
  // "Connexion" now adds 1 point, not the 25 declared at creation.
  bl.SignalerEvenement("Connexion", "10.1.1.1", true, {});
  ASSERT_TRUE(bl.DonnerEtatAdresse("10.1.1.1"));
  // Loading the level replaces the 25 points declared by the fixture, so one event costs 1.
  EXPECT_EQ(bl.DonnerEtatAdresse("10.1.1.1")->points, 1);
  EXPECT_TRUE(p.JournalActif());
  EXPECT_EQ(p.IntervalleJournal(), 1800000u);
}

TEST_F(ParametresSecurite, LeFichierEstLuPuisReecrit) {
  {
    std::ofstream f(dossier / "radirir.txt", std::ios::binary);
    f << "version 1.0;NiveauSecurite:4;BOOLEAN:FiltrageDesApplications:1;"
         "IP:10.0.0.1:10.0.0.9:" << L4 << ":" << L1 << ";IP:::" << L6 << ":" << L9 << ";;\r\n";
  }
  p.ChargerParametres();
  EXPECT_EQ(p.NiveauSecurite, 4);
  EXPECT_TRUE(bl.FiltrageDesApplications);
  // Level 4 is stricter than level 3: 50 against 100 for the limit, 500 against 1000 entries, and
  // a journal interval of 600000 against 1800000.
  EXPECT_EQ(lim.DonnerLimite(), 50u);
  EXPECT_EQ(bl.MaximumEntrees, 500u);
  EXPECT_EQ(p.IntervalleJournal(), 600000u);
  EXPECT_TRUE(bl.EstDansListe("10.0.0.5", 4));
  EXPECT_FALSE(bl.EstDansListe("10.0.0.10", 4));
  // Back to level 3 as the screen would send it.
  p.AppliquerParametres("version 1.0;NiveauSecurite:3;" + p.TexteBooleens());
  EXPECT_EQ(p.IntervalleJournal(), 1800000u);
  EXPECT_FALSE(bl.EstDansListe("10.0.0.5", 4));  // the lists were emptied
}

TEST_F(ParametresSecurite, Niveau1CoupeLaListeNoire) {
  p.AppliquerParametres("version 1.0;NiveauSecurite:1;");
  // Level 1 relaxes the protections instead of removing them from the object: the blacklist is
  // marked inactive, the limit rises to 1000 and the journal stops.
  EXPECT_TRUE(bl.BlacklistageInactif);
  EXPECT_EQ(lim.DonnerLimite(), 1000u);
  EXPECT_EQ(lim.DonnerPeriodeCalme(), 0u);
  EXPECT_FALSE(p.JournalActif());
}

TEST_F(ParametresSecurite, UneVersionInconnueNAppliqueRien) {
  p.AppliquerParametres("version 2.0;NiveauSecurite:1;");
  EXPECT_EQ(p.NiveauSecurite, 3);
  EXPECT_FALSE(bl.BlacklistageInactif);
  // The text is written to the file even though its version is refused; the values in force stay
  // those of level 3.
  EXPECT_EQ(Lire(dossier / "radirir.txt"), "version 2.0;NiveauSecurite:1;\r\n");
}

TEST_F(ParametresSecurite, UneValeurNonNumeriqueLeveLErreurDeConversion) {
  // Items are applied one after the other as they are read, with no return to the former state on
  // failure. The boolean is placed before the bad level to show it.
  EXPECT_THROW(p.AppliquerParametres("version 1.0;BOOLEAN:FiltrageDesApplications:1;"
                                     "NiveauSecurite:x;"),
               EConvertError);
  EXPECT_TRUE(bl.FiltrageDesApplications);  // the item before it took effect
}

TEST_F(ParametresSecurite, LeJournalCommenceUnFichierParJour) {
  g_maintenant = 46000.5;  // 09/12/2025
  p.EcrireJournalConnexions();
  p.EcrireJournalConnexions();
  const fs::path jour1 = dossier / "journaux" / "connexions_radirir" / "2025-12-09.log";
  const std::string texte = Lire(jour1);
  EXPECT_EQ(texte.rfind("<HTML>\r\n", 0), 0u);
  EXPECT_NE(texte.find("Suivi des connexions du 09/12/2025<BR><BR>"), std::string::npos);
  size_t sections = 0;
  for (size_t i = texte.find("<hr align"); i != std::string::npos; i = texte.find("<hr align", i + 1))
    ++sections;
  // Two writes on the same day add two sections to one file, each opened by an "<hr align" line.
  EXPECT_EQ(sections, 2u);
  // The whole part goes from 46000 to 46001, so the date changes (02:24 on 10/12/2025) and the
  // next write starts a new file named after that day.
  g_maintenant = 46001.1;
  p.EcrireJournalConnexions();
  EXPECT_NE(Lire(dossier / "journaux" / "connexions_radirir" / "2025-12-10.log")
                .find("Suivi des connexions du 10/12/2025"),
            std::string::npos);
}

}  // namespace
}  // namespace korvale
