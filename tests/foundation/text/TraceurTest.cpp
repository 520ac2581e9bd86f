/*
 * Checks that a tracer indents text by two spaces per level, ends lines with CR LF, and both
 * returns the text and appends it to its stream. An object dump goes through the same path, and a
 * file-backed tracer is checked by reading the file back.
 */
#include "foundation/text/Traceur.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace korvale {

class TEssaiTracable : public TCustomTracable {
  KORVALE_CLASSE(TEssaiTracable, TCustomTracable)
  std::string DonnerTexteTrace(TCustomTraceur* traceur) override { return traceur->FormaterAttribut("X", "1"); }
};

namespace {

// The downcast holds just for a tracer writing to memory, so the test with a real file reads it
// through std::ifstream.
std::string Contenu(TCustomTraceur& t) { return static_cast<TFluxMemoire&>(t.Flux()).Texte(); }

TEST(Traceur, LinesIndentedByLevel) {
  TCustomTraceur t;
  EXPECT_EQ(t.FormaterLigne(""), "");
  EXPECT_EQ(Contenu(t), "");
  EXPECT_EQ(t.FormaterLigne("A"), "A\r\n");
  t.AffecterNiveau(2);
  EXPECT_EQ(t.FormaterLigne("A\r\nB"), "    A\r\n    B\r\n");
  EXPECT_EQ(t.FormaterLigneFormat("%s=%d", "n", 4), "    n=4\r\n");
  EXPECT_EQ(Contenu(t), "A\r\n    A\r\n    B\r\n    n=4\r\n");
  t.AffecterNiveau(-3);
  EXPECT_EQ(t.Niveau(), 0);
  t.ViderFlux();
  EXPECT_EQ(Contenu(t), "");
}

TEST(Traceur, ObjectDumpWithTextTracer) {
  TTraceurTexte t;
  TEssaiTracable objet;
  EXPECT_EQ(objet.Tracer(0, &t), "TEssaiTracable\r\n    X = 1\r\n");
  EXPECT_EQ(t.Niveau(), 0);  // every opening matched
  objet.DefinirTracable(false);
  EXPECT_EQ(objet.Tracer(0, &t), "");
  EXPECT_EQ(Contenu(t), "TEssaiTracable\r\n    X = 1\r\n");
}

TEST(Traceur, FileWrittenFromItsStartWithoutTruncation) {
  const std::string nom = ::testing::TempDir() + "traceur_essai.txt";
  {
    std::ofstream f(nom, std::ios::binary);
    f << std::string(100, '.');
  }
  {
    // The block destroys the tracer before the file is opened for reading.
    TCustomTraceur t(nom);
    t.FormaterLigne("12345678");  // 10 bytes with CR LF
  }
  std::ifstream f(nom, std::ios::binary);
  std::stringstream lu;
  lu << f.rdbuf();
  // Ten bytes replace the first ten dots, so 100 - 10 = 90 remain.
  EXPECT_EQ(lu.str(), "12345678\r\n" + std::string(90, '.'));
  std::remove(nom.c_str());

  TCustomTraceur repli(::testing::TempDir() + "absent/traceur.txt");  // falls back to memory
  repli.FormaterLigne("ok");
  EXPECT_EQ(Contenu(repli), "ok\r\n");
}

}  // namespace
}  // namespace korvale
