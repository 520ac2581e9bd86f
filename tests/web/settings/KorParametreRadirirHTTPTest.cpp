/*
 * Points the program folder at a test folder, writes a "Client.cfg" there and checks which of its
 * lines change the HTTP settings. Values are read back from the settings object and from the
 * request buffer, which takes its input-keeping flag from them. Both objects are shared by the
 * whole process, so a test that writes a new file drops them first to have the file read again.
 */
#include "web/settings/KorParametreRadirirHTTP.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "foundation/text/ModulesRessources.h"
#include "tests/netbase/FormatterEssai.h"
#include "web/settings/KorHttpBufferRequete.h"

namespace korvale {
namespace {

// The program's folder pointed at a test folder holding (or not) a "Client.cfg".
class ParametresHTTP : public ::testing::Test {
 protected:
  void SetUp() override {
    avant = DonnerRepertoireProgramme();
    DefinirRepertoireProgramme(dossier.chemin.string() + "/");
  }
  // The buffer goes before the settings, and the folder is put back last because it is
  // process-wide and later tests would inherit it.
  void TearDown() override {
    FinaliserBufferRequetesKorVale();
    FinaliserParametresRadirirHTTP();
    DefinirRepertoireProgramme(avant);
  }
  // Binary mode keeps "\n" and "\r\n" as given. Each call replaces the former content, and the
  // temporary stream is closed before the next statement reads the file.
  void Ecrire(const std::string& contenu) {
    std::ofstream(dossier.chemin / "Client.cfg", std::ios::binary) << contenu;
  }
  bool BufferGardeLesSaisies() {
    InitialiserBufferRequetesKorVale();
    return BufferRequetesKorVale()->ConserverFichierSaisie;
  }
  essai::TDossierEssai dossier{"parametreshttp"};
  std::string avant;
};

TEST_F(ParametresHTTP, AFileLineAppliesOnlyWhenNameTypeAndVersionMatch) {
  struct {
    const char* ligne;
    bool garde;
  } const cas[] = {
      {"ConserverFichierSaisie\tboolean\t7.0.0.0\ttrue\n", true},
      {"ConserverFichierSaisie\tBoolean\t7.0.0.0\ttrue\r\n", true},  // any case; a Windows line end
      {"ConserverFichierSaisie\tboolean\t8.0.0.0\ttrue\n", false},   // another version
      {"ConserverFichierSaisie\tstring\t7.0.0.0\ttrue\n", false},    // another type
      {"conserverFichierSaisie\tboolean\t7.0.0.0\ttrue\n", false},   // the name is exact
      {"ConserverFichierSaisie\tboolean\t7.0.0.0\tTRUE\n", false},   // stored, but not true
      {"\n\nConserverFichierSaisie true\n", false},
      {"ConserverFichierSaisie\tboolean\t7.0.0.0\t1", true},
  };
  for (const auto& c : cas) {
    Ecrire(c.ligne);
    // Both must go: a buffer or settings left from the previous case would answer for that case's
    // file.
    FinaliserBufferRequetesKorVale();
    FinaliserParametresRadirirHTTP();
    EXPECT_EQ(BufferGardeLesSaisies(), c.garde) << c.ligne;
  }
  // The last case's file is still loaded, and its value "1" had no line end.
  EXPECT_EQ(ParametresRadirirHTTP().DonnerValeurParametreHTTP("ConserverFichierSaisie"), "1");
}

TEST_F(ParametresHTTP, WithoutAFileEverySettingKeepsItsDefault) {
  EXPECT_FALSE(BufferGardeLesSaisies());
  TParametresRadirirHTTP& p = ParametresRadirirHTTP();
  EXPECT_EQ(p.DonnerValeurParametreHTTP("Port"), "80");
  EXPECT_EQ(p.DonnerValeurParametreHTTP("TypeIdentifiantProfesseur"), "NUMEN");
  EXPECT_TRUE(p.EstParametreHTTPVrai("PublierProfesseur"));
  EXPECT_FALSE(p.EstParametreHTTPVrai("Port"));  // a string, whatever its value
  EXPECT_FALSE(p.EstParametreHTTPVrai("Inconnu"));
  EXPECT_FALSE(p.DeclarerParametreHTTP("Port", PARAMETRE_TEXTE, "81", "7.0.0.0"));  // the first declaration stays
  // The refused declaration has not touched the value either.
  EXPECT_EQ(p.DonnerValeurParametreHTTP("Port"), "80");
  const auto& journal = BufferRequetesKorVale()->Journal;
  EXPECT_EQ(journal.Dossier + "/" + journal.Prefixe + "*." + journal.Extension, "Saisies/Saisies-*.log");
}

TEST_F(ParametresHTTP, AValueKeepsItsTabsAndOnlyAChangeCounts) {
  // Only the first three tabs part the fields, so the first value is "a\tb\tc".
  Ecrire("IPPublique\tstring\t7.0.0.0\ta\tb\tc\nDureeQuarantaineIPSuspecte\tcardinal\t7.0.0.0\t30\n"
         "Port\tcardinal\t7.0.0.0\t99\n");
  TParametresRadirirHTTP& p = ParametresRadirirHTTP();
  EXPECT_EQ(p.DonnerValeurParametreHTTP("IPPublique"), "a\tb\tc");
  EXPECT_EQ(p.DonnerValeurParametreHTTP("DureeQuarantaineIPSuspecte"), "30");
  EXPECT_EQ(p.DonnerValeurParametreHTTP("Port"), "80");  // "Port" is a string setting
  // The same text again is no change, hence false; 300 characters are a change, but only 255 are
  // stored.
  EXPECT_FALSE(p.ModifierParametreHTTP("IPPublique", PARAMETRE_TEXTE, "a\tb\tc", "7.0.0.0"));
  EXPECT_TRUE(p.ModifierParametreHTTP("IPPublique", PARAMETRE_TEXTE, std::string(300, 'x'), "7.0.0.0"));
  EXPECT_EQ(p.DonnerValeurParametreHTTP("IPPublique").size(), 255u);
  EXPECT_EQ(TParametresRadirirHTTP::DonnerTypeParametreHTTP("CARDINAL"), PARAMETRE_CARDINAL);
  EXPECT_EQ(TParametresRadirirHTTP::DonnerTypeParametreHTTP("bool"), 0);
}

}  // namespace
}  // namespace korvale
