/*
 * Exercises translation tables and the language switching built on them. Tables are filled from
 * chaine elements or from a resource string map, then searched by key or by resource number and
 * module. Config.lng, written into a temporary program directory, decides which language file is
 * loaded, and a successful change replaces the dictionary that Traduire and the resource functions
 * read. That dictionary and the remembered configuration belong to the process, not to a test, so
 * the fixture forgets the configuration before and after each case.
 */
#include "foundation/text/Traduction.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include "foundation/text/HooksTraduction.h"
#include "tests/SourcesEssai.h"

using namespace korvale;
namespace fs = std::filesystem;

namespace {

// Answers a marker for a missing key, so that an absent entry can be told from one whose text is
// empty.
std::string TexteDe(const TTableTraductions& table, const std::string& cle) {
  int32_t ident;
  const TypeTraduction* t;
  if (!table.ChercherParCle(cle, ident, t)) return "<absent>";
  std::string texte;
  t->texte->DonnerUTF8(texte);
  return texte;
}

class DossierProgramme : public ::testing::Test {
protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X characters, so this must be a writable array and
    // not a pointer to a literal.
    char modele[] = "/tmp/korvale-langue-XXXXXX";
    ASSERT_NE(mkdtemp(modele), nullptr);
    dossier = modele;
    DefinirRepertoireProgramme(dossier);
    // Drops what an earlier test may have left remembered, since the program directory has just
    // changed.
    OublierConfigLangue();
  }
  void TearDown() override {
    OublierConfigLangue();
    fs::remove_all(dossier);
  }
  void Ecrire(const std::string& nom, const std::string& contenu) {
    std::ofstream(dossier + "/" + nom, std::ios::binary) << contenu;
  }
  std::string dossier;
};

}  // namespace

TEST(Traduction, ReadingChainesEntries) {
  TTableTraductions table;
  LireChaines(table,
              "<?xml?><chaines>\n"
              "<chaine cle=\"EcnRadirirPrincipalChargementDemande\">Chargement demand\xC3\xA9</chaine>\n"
              "<chaine cle=\"Double\">premier</chaine><chaine cle=\"DOUBLE\">second</chaine>\n"
              "<chaine cle=\"Entites\">&amp;lt;b&amp;gt; &quot;x&quot;</chaine>\n"
              "<chaine cle=\"Lignes\">a\nb\r\nc\rd</chaine>\n"
              "<chaine cle=\"Cl&amp;\xC3\xA9\">cle decodee</chaine>\n"
              "<chaine cle=\"Coupee\">sans fin");
  // Double and DOUBLE both count although a lookup reaches just one of them; the unterminated
  // Coupee adds nothing.
  EXPECT_EQ(table.Nombre(), 6);
  EXPECT_EQ(TexteDe(table, "ecnradirirprincipalchargementdemande"), "Chargement demand\xC3\xA9");
  EXPECT_EQ(TexteDe(table, "double"), "second");  // the later key wins
  // The text is decoded twice: &amp;lt; becomes &lt; and then <.
  EXPECT_EQ(TexteDe(table, "Entites"), "<b> \"x\"");
  // A lone LF and a lone CR each become CR LF, while the existing pair is not doubled.
  EXPECT_EQ(TexteDe(table, "Lignes"), "a\r\nb\r\nc\r\nd");
  EXPECT_EQ(TexteDe(table, "Cl&\xE9"), "cle decodee");  // the key converted to Windows-1252
  EXPECT_EQ(TexteDe(table, "Coupee"), "<absent>");
  EXPECT_EQ(TexteDe(table, "Inconnue"), "<absent>");
}

TEST(Traduction, MergingAResourceStringMap) {
  TTableTraductions table;
  LireChaines(table, "<chaine cle=\"RTLConsts_SReadError\">Erreur de lecture traduite</chaine>");
  const std::string drc =
      "/* map */\r\n#define RTLConsts_SReadError 65535\r\n#define RTLConsts_SWriteError 65534\r\n"
      "#define RTLConsts_SVide 65533\r\n#define Unit_RS_Court 12\r\nSTRINGTABLE\r\nBEGIN\r\n"
      "\tRTLConsts_SReadError,\t\"Stream read error\"\r\n"
      "\tRTLConsts_SWriteError,\t\"Stream \\\"write\\\" error\\r\\nline\\nend\"\r\n"
      "\tRTLConsts_SVide,\t\"\"\r\n\tUnit_RS_Court,\t\"court\"\r\nEND\r\n";
  // The map ties names to numbers: RTLConsts_SReadError gets 65535 in module 7, which makes the
  // translation loaded above reachable by number. Names without a translation take the quoted
  // default.
  ChargerDRC(table, drc, 7);
  const TypeTraduction* t;
  int32_t ident;
  ASSERT_TRUE(table.ChercherParRessource(65535, 7, t, ident));
  std::string texte;
  t->texte->DonnerUTF8(texte);
  EXPECT_EQ(texte, "Erreur de lecture traduite");  // the translation overrides the default
  ASSERT_TRUE(table.ChercherParRessource(65534, 7, t, ident));
  t->texte->DonnerEnPageDeCode(0, texte);
  // Escapes are undone first; the \r\n pair stays one line end and the lone \n before "end"
  // becomes CR LF.
  EXPECT_EQ(texte, "Stream \"write\" error\r\nline\r\nend");
  EXPECT_FALSE(table.ChercherParRessource(65533, 7, t, ident));  // empty default: no record
  EXPECT_TRUE(table.ChercherParRessource(12, 7, t, ident));       // a shorter number
  EXPECT_FALSE(table.ChercherParRessource(65535, 8, t, ident));   // another module
}

TEST(Traduction, TableIndexesFollowChangesAndRefuse) {
  TTableModele<int> table;
  // The index refuses equal values and runs in descending order. The comparison avoids a - b,
  // which could overflow for distant values.
  auto* unique = table.AjouterIndex(true, true, [](int a, int b) { return (a > b) - (a < b); });
  int32_t id;
  ASSERT_TRUE(table.Ajouter(3, id));
  ASSERT_TRUE(table.Ajouter(1, id));
  ASSERT_TRUE(table.Ajouter(2, id));
  EXPECT_FALSE(table.Ajouter(2, id));  // unique
  // Identifiers follow the order of adding, from 1: value 3 has 1, value 1 has 2, value 2 has 3.
  // The refused second 2 takes no place.
  EXPECT_EQ(unique->Identifiants(), (std::vector<int32_t>{1, 3, 2}));  // descending: 3, 2, 1
  // Record 2 goes from value 1 to 5 and so moves from last to first in the index.
  EXPECT_TRUE(table.Modifier(2, 5));
  EXPECT_EQ(unique->Identifiants(), (std::vector<int32_t>{2, 1, 3}));  // 5, 3, 2
  EXPECT_FALSE(table.Modifier(2, 3));                                  // would duplicate
  EXPECT_FALSE(table.Modifier(9, 1));                                  // outside the table
  // The refused changes left the index intact. The answer 1 is both the identifier of value 3 and
  // its zero-based place in the list, so this line does not tell the two apart.
  EXPECT_EQ(unique->Chercher(3), 1);
}

TEST_F(DossierProgramme, ConfigLngChoosesByFileOrder) {
  Ecrire("Config.lng", "fr=A.lng\r\nDefaut=B.lng\r\n");
  EXPECT_EQ(DonnerFichierLangue("fr", "FR"), dossier + "/A.lng");
  // A line naming just the language also serves a country that has no line of its own before it.
  EXPECT_EQ(DonnerFichierLangue("fr", "CA"), dossier + "/A.lng");
  EXPECT_EQ(DonnerFichierLangue("de", "DE"), dossier + "/B.lng");
  // Needed before each rewrite of Config.lng, so that the next question reads the new file and not
  // what was kept of the old one.
  OublierConfigLangue();
  Ecrire("Config.lng", "Defaut=B.lng\r\nfr=A.lng\r\nfr-CA=C.lng");  // no final CR LF
  // Defaut matches any language, so standing first it hides the exact fr line below it.
  EXPECT_EQ(DonnerFichierLangue("fr", "FR"), dossier + "/B.lng");
  OublierConfigLangue();
  Ecrire("Config.lng", "CheminMiseAJour=http://premiere/\r\nen=E.lng\r\nfr-CA=C.lng");
  EXPECT_EQ(DonnerFichierLangue("fr", "CA"), dossier + "/C.lng");
  // fr-CA does not serve fr-FR, and without a Defaut line the answer is empty.
  EXPECT_EQ(DonnerFichierLangue("fr", "FR"), "");
  EXPECT_EQ(DonnerCheminMiseAJour(), "");  // on the first line it is not found
  OublierConfigLangue();
  Ecrire("Config.lng", "fr=A.lng\r\nCheminMiseAJour=http://maj/langues/");
  EXPECT_EQ(DonnerCheminMiseAJour(), "http://maj/langues/");
  std::string langue, pays;
  // In a Windows locale identifier the low ten bits give the language and the bits above them the
  // variant: 0x0C0C splits into 0x0C, French, and 3, Canada.
  DonnerLangueEtPays(0x0C0C, langue, pays);
  EXPECT_EQ(langue + "-" + pays, "fr-CA");
}

TEST_F(DossierProgramme, LanguageChangeSwitchesTheDictionary) {
  Ecrire("Config.lng", "fr=Francais.lng\r\nen=Anglais.lng\r\nxx=Vide.lng\r\n");
  Ecrire("Francais.lng", "<chaine cle=\"Bonjour\">Bonjour</chaine>"
                         "<chaine cle=\"EntiteSgml_RS_EntiteInconnue_S\">Entit\xC3\xA9 %s inconnue</chaine>");
  Ecrire("Anglais.lng", "<chaine cle=\"Bonjour\">Hello</chaine>"
                        "<chaine cle=\"EntiteSgml_RS_EntiteInconnue_S\">Unknown entity %d %s</chaine>");
  Ecrire("Vide.lng", "nothing here");

  ASSERT_TRUE(TChangementDeLangue::ChangerLangue("fr", "FR", nullptr));
  EXPECT_EQ(Traduire("BONJOUR"), "Bonjour");
  EXPECT_EQ(Traduire("Absente"), "");
  EXPECT_TRUE(RessourcesChargees());
  // The file holds the accent as two UTF-8 bytes; the formatted text carries it as the single byte
  // E9.
  EXPECT_EQ(FormaterRessource(EntiteSgml_RS_EntiteInconnue_S, {"&x;"}), "Entit\xE9 &x; inconnue");
  // A resource string the language does not name: its built-in text.
  EXPECT_EQ(ChargerChaineRessource(ChaineUnicode_RS_PageDeCodeInconnue_D),
            "La page de code %d n'est pas install\xE9" "e");

  // A module without entries is refused; nothing changes.
  EXPECT_FALSE(TChangementDeLangue::ChangerLangue("xx", "", nullptr));
  EXPECT_EQ(Traduire("Bonjour"), "Bonjour");
  EXPECT_FALSE(TChangementDeLangue::ChargerModule(dossier + "/Absent.lng", nullptr));

  ASSERT_TRUE(TChangementDeLangue::ChangerLangue("en", "GB", nullptr));
  EXPECT_EQ(Traduire("Bonjour"), "Hello");
  // The translation asks for an argument that is not given: the built-in text is used.
  EXPECT_EQ(FormaterRessource(EntiteSgml_RS_EntiteInconnue_S, {"&x;"}), "L'entit\xE9 '&x;' est inconnue");
  // The translation has no conversion, so the argument is simply left out; a missing key falls
  // back to the format given by the caller.
  EXPECT_EQ(TraduireFormat("Bonjour", "Salut %s", {"toi"}), "Hello");
  EXPECT_EQ(TraduireFormat("Inconnue", "Salut %s", {"toi"}), "Salut toi");
}

TEST_F(DossierProgramme, ASubscriberCanRefuseTheChange) {
  // Counts both phases of a change and refuses in the first, which must keep the second from being
  // called.
  struct TRefus : TObjetInterfacable, INotifiableLangue {
    int prepares = 0, valides = 0;
    bool DonnerInterface(const TGUID& iid, IInterface*& sortie) override {
      return OffrirInterface<INotifiableLangue>(this, iid, sortie) || TObjetInterfacable::DonnerInterface(iid, sortie);
    }
    bool PreparerChangement(THandleModule) override { return ++prepares, false; }
    void ValiderChangement(THandleModule) override { ++valides; }
  } refus;
  Ecrire("Config.lng", "fr=F.lng\r\n");
  Ecrire("F.lng", "<chaine cle=\"K\">v</chaine>");
  TChangementDeLangue::Inscrire(&refus);
  EXPECT_FALSE(TChangementDeLangue::ChangerLangue("fr", "FR", nullptr));
  // The subscriber lives on the stack, so it must be withdrawn before the test returns or the list
  // would keep a dangling pointer.
  EXPECT_TRUE(TChangementDeLangue::Desinscrire(&refus));
  EXPECT_EQ(refus.prepares, 1);
  EXPECT_EQ(refus.valides, 0);
}

TEST_F(DossierProgramme, LookupsDuringLanguageChangesNeverTearTexts) {
  Ecrire("Config.lng", "a=A.lng\r\nb=B.lng\r\n");
  Ecrire("A.lng", "<chaine cle=\"Texte\">" + std::string(2000, 'a') + "</chaine>");
  // Different letters and lengths make a mixed or shortened text differ from both expected ones.
  Ecrire("B.lng", "<chaine cle=\"Texte\">" + std::string(3000, 'b') + "</chaine>");
  ASSERT_TRUE(TChangementDeLangue::ChangerLangue("a", "", nullptr));
  std::atomic<bool> fin{false};
  std::atomic<int> dechires{0};
  std::thread lecteur([&] {
    while (!fin) {
      std::string t = Traduire("Texte", 20127);
      if (t != std::string(2000, 'a') && t != std::string(3000, 'b')) ++dechires;
    }
  });
  // Starts with "b" because "a" is current, so that each turn really changes the dictionary under
  // the reader.
  for (int i = 0; i < 200; ++i) TChangementDeLangue::ChangerLangue(i % 2 ? "a" : "b", "", nullptr);
  // Must come before join, since the reader loops until it sees this flag.
  fin = true;
  lecteur.join();
  EXPECT_EQ(dechires, 0);
}

TEST(Traduction, TruncatedMapsAndDictionariesNeverCrash) {
  const std::string chaines = "<chaine cle=\"A&amp;\">x &lt; y\r\n</chaine><chaine cle=\"B\">\xC3\xA9</chaine>";
  const std::string drc = "#define U_RS_A 65535\r\n#define U_RS_B 65534\r\nSTRINGTABLE\r\nBEGIN\r\n"
                          "\tU_RS_A,\t\"a\\\"b\\\\\"\r\n\tU_RS_B,\t\"c\"\r\nEND\r\n";
  // Runs from the empty prefix to the whole text, so a cut falls inside each tag, entity, CR LF
  // pair and multi-byte character.
  for (size_t n = 0; n <= chaines.size(); ++n) {
    TTableTraductions table;
    LireChaines(table, chaines.substr(0, n));
    // Two complete elements exist, so no prefix may yield more than two entries.
    EXPECT_LE(table.Nombre(), 2);
  }
  for (size_t n = 0; n <= drc.size(); ++n) {
    TTableTraductions table;
    ChargerDRC(table, drc.substr(0, n), 3);
    EXPECT_LE(table.Nombre(), 2);
  }
}

TEST_F(DossierProgramme, TheShippedFrenchModuleLoads) {
  const std::string langues = essai::CheminSourcesEssai("resources/langues/");
  // Copied into the temporary directory because the language files are looked up in the program
  // directory.
  for (const char* f : {"Config.lng", "Francais.lng"}) fs::copy_file(langues + f, dossier + "/" + f);
  ASSERT_EQ(DonnerFichierLangue("fr", "FR"), dossier + "/Francais.lng");
  ASSERT_TRUE(TChangementDeLangue::ChangerLangue("de", "DE", nullptr));  // "Defaut" serves every language
  EXPECT_TRUE(RessourcesChargees());
  // The literal is split because the "a" after \xE7 is a hex digit and would be read as part of
  // the escape.
  EXPECT_EQ(Traduire("TraductionNomLangue"), "Fran\xE7" "ais");
  // Every built-in resource string has a French text with the conversions of its built-in text.
  auto conversions = [](const std::string& t) {
    std::vector<std::string> c;
    // Stepping by two passes over the whole conversion, so the second sign of a "%%" does not
    // start another one.
    for (size_t i = t.find('%'); i != std::string::npos; i = t.find('%', i + 2)) c.push_back(t.substr(i, 2));
    // Sorted because a translation may change the word order: "%s %d" and "%d %s" compare equal.
    std::sort(c.begin(), c.end());
    return c;
  };
  for (const TChaineRessource* rs : ToutesChainesRessources()) {
    std::string francais = Traduire(rs->nom);
    // An empty answer is how Traduire reports a missing key.
    EXPECT_FALSE(francais.empty()) << rs->nom;
    EXPECT_EQ(conversions(francais), conversions(rs->defaut)) << rs->nom;
  }
}
