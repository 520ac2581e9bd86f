/*
 * Checks trace files and the settings store that feeds them, then the product's own settings kept
 * in that store: session values, recently opened bases, file filters and window placements. Each
 * test works in a fresh temporary folder holding both the trace files and the store. The product
 * functions share one global state, so InitialiserRegistreProduit must come before them and
 * LibererRegistreProduit after. Expected results are read back from the raw file or directly from
 * the store, not just through the functions that wrote them.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "foundation/system/Registre.h"
#include "foundation/system/Traces.h"
#include "foundation/system/VCLRegis.h"

using namespace korvale;
namespace fs = std::filesystem;

namespace {

// Gives each test its own folder and clears the global product registry afterwards, so no state
// passes from one test to the next. The traces tests never initialise that registry, so releasing
// it must also work when there is none.
class DossierTemporaire : public ::testing::Test {
protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X characters, so this has to be a writable array and
    // not a pointer to a literal.
    char modele[] = "/tmp/korvale-traces-XXXXXX";
    ASSERT_NE(mkdtemp(modele), nullptr);
    dossier = modele;
  }
  void TearDown() override {
    LibererRegistreProduit();
    fs::remove_all(dossier);
  }
  std::string Lire(const std::string& nom) {
    // Binary mode keeps the \r\n endings that the tests compare. A file that cannot be opened
    // gives an empty string.
    std::ifstream f(nom, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
  std::string dossier;
};

// Callback handed to InitialiserRegistreProduit; the name and the version become the last two
// parts of the root path, the version as "10.0".
void InfosServeur(TInfosProduit& i) {
  i.nom = "KORVALE Radirir";
  i.majeur = 10;
  i.mineur = 0;
}

}  // namespace

using Traces = DossierTemporaire;

TEST_F(Traces, LevelsFilterLinesAndTheFolderIsCreated) {
  const std::string fichier = dossier + "/a/b/serveur.Reseau.traces";
  // A new trace starts switched off, so even a level 1 line is dropped until Activer is called.
  // The missing folders a/b are made when the file is first written.
  auto* t = new TTraceSimple("Reseau", fichier, false, 3, false);
  t->Tracer("jamais", 1);
  EXPECT_FALSE(fs::exists(fichier));  // off: nothing written, no file
  t->Activer(2);
  t->Tracer("niveau3", 3);
  // With level 2 active, a line passes when its own level is 2 or less: 3 is dropped, while 2, 1
  // and 0 are written.
  t->Tracer("niveau2", 2);
  t->Indenter();
  // One indentation step puts two spaces before the text.
  t->TracerFormat(1, "code %x", 0x80950402u);
  t->Desindenter();
  t->Desindenter();  // at 0: no change
  t->Tracer("zero", 0);
  EXPECT_EQ(Lire(fichier), "niveau2\r\n  code 80950402\r\nzero\r\n");
  delete t;
}

TEST_F(Traces, DatedLinesAndOwnStateMessages) {
  const std::string fichier = dossier + "/dat.traces";
  TTraceSimple t("Traitements", fichier, true, 2, true);
  t.Activer(1);
  t.Activer(1);  // same level: nothing
  t.Indenter();
  t.Tracer("message", 1);
  std::string contenu = Lire(fichier);
  // The pattern must match the whole file, so a second activation message would fail it. The date
  // comes before the indentation, which is why "message" has two more spaces after the colon. The
  // accented letter is the single byte E9.
  std::regex ligne(R"(\d\d/\d\d/\d{4} \d\d:\d\d:\d\d : Trace activ\xE9e \(1\)\.\r\n)"
                   R"(\d\d/\d\d/\d{4} \d\d:\d\d:\d\d :   message\r\n)");
  EXPECT_TRUE(std::regex_match(contenu, ligne)) << contenu;
}

TEST_F(Traces, NullTracesAndShutdownList) {
  TTraceSimple* nulle = nullptr;
  // These are free functions taking the trace as a parameter, which lets callers pass a null trace
  // and have nothing happen.
  Activer(nulle, 3);
  Tracer(nulle, "x", 0);
  Indenter(nulle);
  // Counted first because other traces may already be registered; the test relies only on the
  // difference.
  size_t avant = ListerTraces().size();
  // The constructor puts the trace in the global list, so no pointer needs keeping here;
  // TerminerTraces empties that list.
  new TTraceSimple("a", dossier + "/a.log", false, 1, false);
  new TTraceSimple("b", dossier + "/b.log", false, 1, false);
  EXPECT_EQ(ListerTraces().size(), avant + 2);
  TerminerTraces();
  EXPECT_TRUE(ListerTraces().empty());
}

TEST_F(Traces, LevelReadFromTheSettingsStoreFiltersLines) {
  TBaseRegistre base(dossier + "/registre");
  base.EcrireEntier(TRuche::Machine, "Software\\Belcroft\\Traces", "Reseau", 2);
  vclregis::TRegistre registre(&base);
  registre.Racine = "Software\\Belcroft\\Traces";
  TTraceSimple t("Reseau", dossier + "/r.traces", false, 3, false);
  t.Activer(registre.LireEntierMachine("Reseau", 0));
  EXPECT_FALSE(registre.Erreur());
  EXPECT_EQ(t.Niveau(), 2);
  // A missing value gives the default passed in, here 0, and the error flag is what tells it from
  // a stored 0.
  EXPECT_EQ(registre.LireEntierMachine("Traitements", 0), 0);
  EXPECT_TRUE(registre.Erreur());
  EXPECT_EQ(registre.TexteErreur(), "Key \"Traitements\" not found in path \"Software\\Belcroft\\Traces\"");
  // The level was written under the machine hive only. The user hive lacks the whole path, so the
  // message speaks of OpenKey and not of a missing value.
  EXPECT_EQ(registre.LireEntierUtilisateur("Reseau", 7), 7);
  EXPECT_EQ(registre.TexteErreur(), "OpenKey failed for path \"Software\\Belcroft\\Traces\"");
}

using RegistreProduit = DossierTemporaire;

TEST_F(RegistreProduit, RootCountAndSessionValuesSurviveARestart) {
  {
    TBaseRegistre base(dossier + "/registre");
    InitialiserRegistreProduit(InfosServeur, 20, &base);
    EXPECT_EQ(DonnerRacineProduit(), "Software\\Belcroft\\KORVALE Radirir\\10.0\\");
    EXPECT_EQ(NombreBasesMemorisees(), 10);
    EcrireValeurSession("Cle", "valeur");
    // The registry was given the address of base, so it is released before base is destroyed at
    // the end of this block.
    LibererRegistreProduit();
  }
  // A second store opened on the same path sees only what the first one saved, which stands for a
  // restart of the program.
  TBaseRegistre base(dossier + "/registre");
  std::string texte;
  EXPECT_EQ(base.LireChaine(TRuche::UtilisateurCourant, "Software\\Belcroft\\KORVALE Radirir\\10.0\\Session",
                            "NombreBasesMemorisees", texte),
            TStatutRegistre::srOk);
  EXPECT_EQ(texte, "10");
  // The count is stored as text and read at initialisation, so it is changed before the next
  // InitialiserRegistreProduit, which then takes 15 in place of the default 10.
  base.EcrireChaine(TRuche::UtilisateurCourant, "Software\\Belcroft\\KORVALE Radirir\\10.0\\Session",
                    "NombreBasesMemorisees", "15");
  InitialiserRegistreProduit(InfosServeur, 20, &base);
  EXPECT_EQ(NombreBasesMemorisees(), 15);
  EXPECT_EQ(LireValeurSession("Cle"), "valeur");
  EXPECT_EQ(LireValeurSession("Absente"), "");
  EXPECT_TRUE(DonnerRegistreProduit()->Erreur());
  EXPECT_EQ(LireValeurRadirir("X"), "");
}

TEST_F(RegistreProduit, RecentBasesMoveToTheTopWithoutDuplicates) {
  TBaseRegistre base(dossier + "/registre");
  InitialiserRegistreProduit(InfosServeur, 20, &base);
  MemoriserBaseRecente("/bases/A.kor");
  EXPECT_EQ(LireBaseRecente(1), "/bases/A.kor");
  MemoriserBaseRecente("/bases/B.kor");
  // Paths are compared without regard to case: this is the first base again, so it moves to the
  // top with its new spelling, the other drops to second place and the list still has two entries.
  MemoriserBaseRecente("/BASES/a.KOR");
  EXPECT_EQ(LireBaseRecente(1), "/BASES/a.KOR");
  EXPECT_EQ(LireBaseRecente(2), "/bases/B.kor");
  EXPECT_EQ(LireBaseRecente(3), "");

  // Added from 20 down to 1, so that /b/1 is the most recent and rank equals number. The list
  // holds the 20 given at initialisation, and the two earlier bases are pushed out.
  for (int i = 20; i >= 1; --i) MemoriserBaseRecente("/b/" + std::to_string(i));
  EXPECT_EQ(LireBaseRecente(1), "/b/1");
  EXPECT_EQ(LireBaseRecente(20), "/b/20");
  MemoriserBaseRecente("/b/nouvelle");
  EXPECT_EQ(LireBaseRecente(1), "/b/nouvelle");
  EXPECT_EQ(LireBaseRecente(20), "/b/19");  // the 20th is pushed out
  EXPECT_EQ(LireBaseRecente(21), "");
}

TEST_F(RegistreProduit, FilterOfTheLastBase) {
  TBaseRegistre base(dossier + "/registre");
  InitialiserRegistreProduit(InfosServeur, 20, &base);
  // Only the folder is created: none of the base files named below exist, so the choices depend on
  // the folder and the extension. An extension given without its dot, "kor", still yields "*.kor".
  fs::create_directories(dossier + "/bases");
  // Not readable: the program's folder + sub-folder (which does not exist here).
  EXPECT_EQ(DonnerFiltreDerniereBase("kor", "inexistant/"), "*.kor");
  // A deleted file of another extension in an existing folder: its folder.
  MemoriserBaseRecente(dossier + "/bases/vieille.qzt");
  EXPECT_EQ(DonnerFiltreDerniereBase(".kor", ""), dossier + "/bases/*.kor");
  // A file of the same extension: the file itself.
  MemoriserBaseRecente(dossier + "/bases/college.KOR");
  // The extension also compares without regard to case, .KOR against .kor, and the stored spelling
  // is returned.
  EXPECT_EQ(DonnerFiltreDerniereBase(".kor", ""), dossier + "/bases/college.KOR");
  // Its folder gone: "*" + extension.
  MemoriserBaseRecente(dossier + "/parti/college.kor");
  EXPECT_EQ(DonnerFiltreDerniereBase(".kor", ""), "*.kor");
}

TEST_F(RegistreProduit, WindowPlacements) {
  TBaseRegistre base(dossier + "/registre");
  InitialiserRegistreProduit(InfosServeur, 20, &base);
  TEnvironnementFenetre env;
  // The desktop and the screen differ in height, 1080 against 1040, so the centring results show
  // which one is used.
  env.bureau = {0, 0, 1920, 1080};
  env.ecran = {0, 0, 1920, 1040};

  EnregistrerPositionFenetre("TFormRadirirPrincipal", {true, {-5000, 10, -4000, 500}}, {"Radirir"}, "");
  std::string texte;
  base.LireChaine(TRuche::UtilisateurCourant, DonnerRacineProduit() + "Windows\\Radirir", "TFormRadirirPrincipal",
                  texte);
  // The stored order is maximised, top, left, bottom, right, whereas the rectangle is written
  // left, top, right, bottom. The text in the list becomes a sub-key of Windows.
  EXPECT_EQ(texte, "1;10;-5000;500;-4000");
  TPlacementFenetre p;
  EXPECT_TRUE(RestaurerPositionFenetre("TFormRadirirPrincipal", 0, {"Radirir"}, "", env, p));
  EXPECT_TRUE(p.maximise);  // maximised: restored even off the desktop

  // A normal window partly off the desktop is not restored: it is centred by its mode.
  EnregistrerPositionFenetre("TFiche", {false, {1800, 10, 2100, 210}}, {}, "_1");
  p = {false, {0, 0, 400, 200}};
  EXPECT_FALSE(RestaurerPositionFenetre("TFiche", mpCentreEcran, {}, "_1", env, p));
  // The size comes from the placement passed in, 400 by 200, not from the saved one. On the screen
  // area that gives (1920 - 400) / 2 = 760 and (1040 - 200) / 2 = 420; the desktop height would
  // have given 440.
  EXPECT_EQ(p.normal, (TRectangle{760, 420, 1160, 620}));
  EnregistrerPositionFenetre("TFiche", {false, {100, 10, 500, 210}}, {}, "_1");
  EXPECT_TRUE(RestaurerPositionFenetre("TFiche", mpCentreEcran, {}, "_1", env, p));
  EXPECT_EQ(p.normal, (TRectangle{100, 10, 500, 210}));
  // Not numbers, or not five: not restored; mode 0 leaves the placement alone.
  EcrireValeurSession("x", "y");
  base.EcrireChaine(TRuche::UtilisateurCourant, DonnerRacineProduit() + "Windows", "TAutre", "0;1;2;x;4");
  p = {false, {1, 2, 3, 4}};
  EXPECT_FALSE(RestaurerPositionFenetre("TAutre", mpConcue, {}, "", env, p));
  EXPECT_EQ(p.normal, (TRectangle{1, 2, 3, 4}));
  // Centred on a main form near the top-left corner: kept inside the desktop.
  env.avecFichePrincipale = true;
  env.fichePrincipale = {0, 0, 100, 100};
  p = {false, {0, 0, 400, 200}};
  EXPECT_FALSE(RestaurerPositionFenetre("TAutre", mpCentreProprietaire, {}, "", env, p));
  // The main form's centre is (50, 50), so a 400 by 200 window would start at (-150, -50); both
  // coordinates are brought back to 0 and the size is kept.
  EXPECT_EQ(p.normal, (TRectangle{0, 0, 400, 200}));
}
