/*
 * Exercises a store of keys and typed values kept in files under a root directory, with one
 * separate tree for each hive. The fixture gives every test a fresh temporary directory, and
 * stores are built on a root path below it, so persistence is checked by destroying one store and
 * building another on the same root. Calls answer with a status flag and put data in output
 * arguments, so a check often pairs the flag with what the output holds. The damage tests go round
 * the store and rewrite its file directly, at the path the store itself gives.
 */
#include "platform/BaseRegistre.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace korvale;
namespace fs = std::filesystem;

namespace {

class BaseRegistreTest : public ::testing::Test {
protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the six X in place, so this has to be a writable array
    // and not a pointer to a literal.
    char modele[] = "/tmp/korvale-registre-XXXXXX";
    // A failure here leaves SetUp at once and GoogleTest skips the test body, so no store is built
    // on an unset path.
    ASSERT_NE(mkdtemp(modele), nullptr);
    dossier = modele;
    racine = dossier + "/sous/registre";  // created on first write
  }
  void TearDown() override { fs::remove_all(dossier); }
  // Copies the whole stream buffer instead of using >>, which would skip white space, so that
  // files can be compared byte for byte. A file that cannot be opened gives an empty string.
  std::string Contenu(const std::string& nom) {
    std::ifstream f(nom, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
  std::string dossier, racine;
};

const std::string kSession = "Software\\Belcroft\\KORVALE Radirir\\10.0\\Session";

}  // namespace

TEST_F(BaseRegistreTest, ValuesSurviveARestartOfTheStore) {
  {
    // The inner scope destroys this store before the next one is built, so the values read later
    // can only come from disk.
    TBaseRegistre base(racine);
    // \xC9 and \xE9 are single Windows-1252 bytes and not valid UTF-8 here; the text must come
    // back with the same bytes.
    EXPECT_EQ(base.EcrireChaine(TRuche::UtilisateurCourant, kSession, "Base 1", "C:\\Bases\\\xC9t\xE9.KOR"),
              TStatutRegistre::srOk);
    EXPECT_EQ(base.EcrireEntier(TRuche::Machine, "Software\\Belcroft\\Traces", "Reseau", 3), TStatutRegistre::srOk);
  }
  TBaseRegistre base(racine);
  std::string texte;
  EXPECT_EQ(base.LireChaine(TRuche::UtilisateurCourant, kSession, "Base 1", texte), TStatutRegistre::srOk);
  EXPECT_EQ(texte, "C:\\Bases\\\xC9t\xE9.KOR");
  uint32_t niveau = 0;
  EXPECT_EQ(base.LireEntier(TRuche::Machine, "Software\\Belcroft\\Traces", "Reseau", niveau), TStatutRegistre::srOk);
  EXPECT_EQ(niveau, 3u);
  // Hives are apart.
  EXPECT_EQ(base.LireEntier(TRuche::UtilisateurCourant, "Software\\Belcroft\\Traces", "Reseau", niveau),
            TStatutRegistre::srCleAbsente);
}

TEST_F(BaseRegistreTest, MissingKeysAndValuesAnswerFlagsAndLeaveOutputAlone) {
  TBaseRegistre base(racine);
  // A marker: it must survive the two failed reads below, which lets a caller preset a default
  // before reading.
  std::string texte = "inchangé";
  EXPECT_EQ(base.LireChaine(TRuche::UtilisateurCourant, kSession, "Base 1", texte), TStatutRegistre::srCleAbsente);
  // Creating the key without a value separates the two kinds of absence: the same read answers
  // srCleAbsente before this line and srValeurAbsente after it.
  ASSERT_EQ(base.CreerCle(TRuche::UtilisateurCourant, kSession), TStatutRegistre::srOk);
  EXPECT_EQ(base.LireChaine(TRuche::UtilisateurCourant, kSession, "Base 1", texte), TStatutRegistre::srValeurAbsente);
  EXPECT_EQ(texte, "inchangé");
  ASSERT_EQ(base.EcrireEntier(TRuche::UtilisateurCourant, kSession, "N", 7), TStatutRegistre::srOk);
  EXPECT_EQ(base.LireChaine(TRuche::UtilisateurCourant, kSession, "N", texte), TStatutRegistre::srTypeDifferent);
  // Three bytes cannot make a 32-bit integer, which takes four, so the write is refused. The next
  // call shows that an unknown type number is refused too.
  EXPECT_EQ(base.EcrireValeur(TRuche::UtilisateurCourant, kSession, "X", {tvrEntier32, "abc"}),
            TStatutRegistre::srValeurInvalide);
  EXPECT_EQ(base.EcrireValeur(TRuche::UtilisateurCourant, kSession, "X", {99, "abc"}), TStatutRegistre::srValeurInvalide);
}

TEST_F(BaseRegistreTest, NamesIgnoreCaseAndSeparatorsKeepTheirFirstSpelling) {
  TBaseRegistre base(racine);
  ASSERT_EQ(base.EcrireChaine(TRuche::UtilisateurCourant, "\\Software\\Belcroft\\\xC9l\xE8ves\\", "Nom", "a"),
            TStatutRegistre::srOk);
  std::string texte;
  // Doubled separators and swapped case must reach the same key. \xE9 and \xC8 are the other-case
  // forms of \xC9 and \xE8 in Windows-1252, so folding only the ASCII letters would miss it.
  EXPECT_EQ(base.LireChaine(TRuche::UtilisateurCourant, "software\\\\BELCROFT\\\xE9L\xC8VES", "NOM", texte),
            TStatutRegistre::srOk);
  EXPECT_EQ(texte, "a");
  // Has to replace the value "Nom" and not add a second one; the list below then holds one name,
  // in the spelling of the first write.
  ASSERT_EQ(base.EcrireChaine(TRuche::UtilisateurCourant, "SOFTWARE\\belcroft\\\xC9l\xE8ves", "nom", "b"),
            TStatutRegistre::srOk);
  std::vector<std::string> noms;
  EXPECT_EQ(base.ListerValeurs(TRuche::UtilisateurCourant, "Software\\Belcroft\\\xC9l\xE8ves", noms),
            TStatutRegistre::srOk);
  EXPECT_EQ(noms, std::vector<std::string>{"Nom"});
  // noms still holds "Nom" from the previous listing, so the exact comparison also proves that a
  // listing replaces the vector's content.
  EXPECT_EQ(base.ListerSousCles(TRuche::UtilisateurCourant, "Software\\Belcroft", noms), TStatutRegistre::srOk);
  EXPECT_EQ(noms, std::vector<std::string>{"\xC9l\xE8ves"});
  EXPECT_EQ(base.CleExiste(TRuche::UtilisateurCourant, "Software"), TStatutRegistre::srOk);  // parents exist
}

TEST_F(BaseRegistreTest, EveryByteAndKindRoundTripsThroughTheFile) {
  std::string tous;
  // The counter is an int because a char could never reach 256. The string holds zero bytes, line
  // ends and percent signs among the rest.
  for (int c = 0; c < 256; ++c) tous += static_cast<char>(c);
  // These characters also shape the file itself, as the damaged samples further down show, so they
  // must be escaped to survive.
  const std::string nomBizarre = "a=b[c]%d\n\r\t";
  {
    TBaseRegistre base(racine);
    ASSERT_EQ(base.EcrireChaine(TRuche::UtilisateurCourant, "K[1]=%\n", nomBizarre, tous), TStatutRegistre::srOk);
    ASSERT_EQ(base.EcrireValeur(TRuche::UtilisateurCourant, "K", "bin", {tvrBinaire, tous}), TStatutRegistre::srOk);
    ASSERT_EQ(base.EcrireValeur(TRuche::UtilisateurCourant, "K", "q",
                                {tvrEntier64, std::string("\x01\x02\x03\x04\x05\x06\x07\xFF", 8)}),
              TStatutRegistre::srOk);
    // The length 5 is given because building from a plain literal would stop at the first zero
    // byte and keep only "a". The empty value name is a valid one.
    ASSERT_EQ(base.EcrireValeur(TRuche::UtilisateurCourant, "K", "", {tvrMultiChaine, std::string("a\0b\0\0", 5)}),
              TStatutRegistre::srOk);
  }
  TBaseRegistre base(racine);
  TValeurRegistre v;
  ASSERT_EQ(base.LireValeur(TRuche::UtilisateurCourant, "K[1]=%\n", nomBizarre, v), TStatutRegistre::srOk);
  EXPECT_EQ(v.type, tvrChaine);
  EXPECT_EQ(v.donnees, tous);
  ASSERT_EQ(base.LireValeur(TRuche::UtilisateurCourant, "K", "bin", v), TStatutRegistre::srOk);
  EXPECT_EQ(v.donnees, tous);
  ASSERT_EQ(base.LireValeur(TRuche::UtilisateurCourant, "K", "q", v), TStatutRegistre::srOk);
  EXPECT_EQ(v.donnees, std::string("\x01\x02\x03\x04\x05\x06\x07\xFF", 8));
  ASSERT_EQ(base.LireValeur(TRuche::UtilisateurCourant, "K", "", v), TStatutRegistre::srOk);
  EXPECT_EQ(v.donnees, std::string("a\0b\0\0", 5));
}

TEST_F(BaseRegistreTest, TwoStoresOnOneRootSeeEachOthersWrites) {
  // Both stores stay alive together. A store that answered from what it had loaded earlier would
  // still give "1" at the last read.
  TBaseRegistre a(racine), b(racine);
  std::string texte;
  ASSERT_EQ(a.EcrireChaine(TRuche::UtilisateurCourant, "K", "v", "1"), TStatutRegistre::srOk);
  ASSERT_EQ(b.LireChaine(TRuche::UtilisateurCourant, "K", "v", texte), TStatutRegistre::srOk);
  ASSERT_EQ(b.EcrireChaine(TRuche::UtilisateurCourant, "K", "v", "22"), TStatutRegistre::srOk);
  ASSERT_EQ(a.LireChaine(TRuche::UtilisateurCourant, "K", "v", texte), TStatutRegistre::srOk);
  EXPECT_EQ(texte, "22");
}

TEST_F(BaseRegistreTest, DamagedFileIsReportedAndNeverOverwritten) {
  TBaseRegistre base(racine);
  ASSERT_EQ(base.EcrireChaine(TRuche::UtilisateurCourant, "K", "v", "1"), TStatutRegistre::srOk);
  const std::string fichier = base.NomFichier(TRuche::UtilisateurCourant);
  // Each text breaks another rule: a wrong first line, a value before any key line, a number above
  // 4294967295 (the 32-bit limit), and a percent sign followed by a single digit.
  for (const std::string& abime : {std::string("autre chose\n"), std::string("KORVALE REGISTRE 1\nv=1:x\n"),
                                  std::string("KORVALE REGISTRE 1\n[K]\nv=4:99999999999\n"),
                                  std::string("KORVALE REGISTRE 1\n[K]\nv=1:%4\n")}) {
    { std::ofstream(fichier, std::ios::binary | std::ios::trunc) << abime; }
    std::string texte;
    EXPECT_EQ(base.LireChaine(TRuche::UtilisateurCourant, "K", "v", texte), TStatutRegistre::srFichierIllisible)
        << abime;
    EXPECT_NE(base.DerniereErreur().find("line"), std::string::npos);
    // Writing must be refused as well, since saving would replace content that could still be
    // rescued; the byte comparison below proves the file was left alone.
    EXPECT_EQ(base.EcrireChaine(TRuche::UtilisateurCourant, "K", "v", "2"), TStatutRegistre::srFichierIllisible);
    EXPECT_EQ(Contenu(fichier), abime);
  }
}

TEST_F(BaseRegistreTest, DeletingKeysAndValues) {
  TBaseRegistre base(racine);
  ASSERT_EQ(base.EcrireChaine(TRuche::UtilisateurCourant, "A\\B\\C", "v", "1"), TStatutRegistre::srOk);
  // "A\\BB" starts with the same letters as "A\\B" but is its sibling. Deleting "a\\b" must take
  // "A\\B\\C" along and spare this key, which a plain prefix comparison would not do.
  ASSERT_EQ(base.EcrireChaine(TRuche::UtilisateurCourant, "A\\BB", "v", "1"), TStatutRegistre::srOk);
  EXPECT_EQ(base.SupprimerValeur(TRuche::UtilisateurCourant, "A\\BB", "V"), TStatutRegistre::srOk);
  EXPECT_EQ(base.SupprimerValeur(TRuche::UtilisateurCourant, "A\\BB", "V"), TStatutRegistre::srValeurAbsente);
  EXPECT_EQ(base.SupprimerCle(TRuche::UtilisateurCourant, "a\\b"), TStatutRegistre::srOk);
  EXPECT_EQ(base.CleExiste(TRuche::UtilisateurCourant, "A\\B\\C"), TStatutRegistre::srCleAbsente);
  EXPECT_EQ(base.CleExiste(TRuche::UtilisateurCourant, "A\\BB"), TStatutRegistre::srOk);
}

TEST_F(BaseRegistreTest, UnwritableRootFailsByFlag) {
  { std::ofstream(dossier + "/fichier") << "x"; }
  // The root lies below a regular file, where no directory can be created whatever the user's
  // rights.
  TBaseRegistre base(dossier + "/fichier/registre");
  EXPECT_EQ(base.EcrireChaine(TRuche::UtilisateurCourant, "K", "v", "1"), TStatutRegistre::srEcritureImpossible);
  std::string texte;
  // The failed write must not linger in memory either: the key is reported as absent.
  EXPECT_EQ(base.LireChaine(TRuche::UtilisateurCourant, "K", "v", texte), TStatutRegistre::srCleAbsente);
}

TEST_F(BaseRegistreTest, RandomFilesGiveAFlagNeverACrash) {
  TBaseRegistre base(racine);
  // A normal write first, because it creates the directory; an ofstream alone would not.
  ASSERT_EQ(base.EcrireChaine(TRuche::UtilisateurCourant, "K", "v", "1"), TStatutRegistre::srOk);
  const std::string fichier = base.NomFichier(TRuche::UtilisateurCourant);
  const std::string alphabet = "KORVALE REGISTRE 1\n[]=:%0A4\r\x01\xFF";
  // The fixed seed replays the same 300 files on each run.
  uint32_t graine = 12345;
  for (int essai = 0; essai < 300; ++essai) {
    // Odd rounds begin with the valid first line, so that the random text reaches the parsing of
    // keys and values.
    std::string contenu = essai % 2 ? "KORVALE REGISTRE 1\n" : "";
    // The shift drops the low bits of the generator, which repeat in short cycles; the length is 0
    // to 199.
    int n = static_cast<int>((graine = graine * 1103515245 + 12345) >> 16) % 200;
    for (int i = 0; i < n; ++i) contenu += alphabet[((graine = graine * 1103515245 + 12345) >> 16) % alphabet.size()];
    { std::ofstream(fichier, std::ios::binary | std::ios::trunc) << contenu << std::string(essai % 7, 'x'); }
    std::vector<std::string> noms;
    TStatutRegistre s = base.ListerSousCles(TRuche::UtilisateurCourant, "", noms);
    // Random text may happen to be well formed, so both answers are accepted.
    EXPECT_TRUE(s == TStatutRegistre::srOk || s == TStatutRegistre::srFichierIllisible);
  }
}
