#include "foundation/system/EcritureGroupee.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace korvale {
namespace {

namespace fs = std::filesystem;

class EcritureGroupee : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::remove_all(dossier_);
    fs::create_directories(dossier_);
  }
  void TearDown() override {
    TEcritureGroupee::CrochetEssai().Vider();
    fs::remove_all(dossier_);
  }
  std::string N(const std::string& nom) const { return (dossier_ / nom).string(); }
  void Poser(const std::string& nom, const std::string& contenu) const {
    std::ofstream(N(nom), std::ios::binary | std::ios::trunc) << contenu;
  }
  std::string Lire(const std::string& nom) const {
    std::ifstream f(N(nom), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  }
  std::set<std::string> Noms() const {
    std::set<std::string> noms;
    for (auto& e : fs::directory_iterator(dossier_)) noms.insert(e.path().filename().string());
    return noms;
  }
  fs::path dossier_ = fs::temp_directory_path() / ("ecriture-groupee_" + std::to_string(::getpid()));
};

TEST_F(EcritureGroupee, TheSetSwitchesWithItsCopiesAndLeavesOnlyItsFiles) {
  Poser("B.KOR", "k1");
  Poser("B.ELE", "e1");
  Poser("B_ancien.DEV", "ancienne table");  // its table is gone: the copy goes too
  {
    TEcritureGroupee g(N("B.journal"));
    ASSERT_TRUE(g.Ajouter(N("B.KOR"), "k2", 2));
    ASSERT_TRUE(g.Ajouter(N("B.ELE"), "e2", 2));
    ASSERT_TRUE(g.Conserver({{N("B.KOR"), N("B_ancien.KOR")},
                             {N("B.ELE"), N("B_ancien.ELE")},
                             {N("B.DEV"), N("B_ancien.DEV")}}));
    // Nothing has changed before the switch.
    EXPECT_EQ(Lire("B.KOR"), "k1");
    ASSERT_TRUE(g.Valider()) << g.DonnerErreur();
  }
  EXPECT_EQ(Lire("B.KOR"), "k2");
  EXPECT_EQ(Lire("B.ELE"), "e2");
  EXPECT_EQ(Lire("B_ancien.KOR"), "k1");
  EXPECT_EQ(Lire("B_ancien.ELE"), "e1");
  EXPECT_EQ(Noms(), (std::set<std::string>{"B.KOR", "B.ELE", "B_ancien.KOR", "B_ancien.ELE"}));
}

TEST_F(EcritureGroupee, AnAbandonedOrFailedGroupChangesNothing) {
  Poser("B.KOR", "k1");
  {
    TEcritureGroupee g(N("B.journal"));
    ASSERT_TRUE(g.Ajouter(N("B.KOR"), "k2", 2));
  }
  EXPECT_EQ(Noms(), std::set<std::string>{"B.KOR"});
  // A full disk while the journal is written: the group fails and takes its files back.
  TEcritureGroupee::CrochetEssai().Installer("essai", [](TEcritureGroupee::TEtape, const std::string& f) {
    return f.find("journal") != std::string::npos ? ENOSPC : 0;
  });
  TEcritureGroupee g(N("B.journal"));
  ASSERT_TRUE(g.Ajouter(N("B.KOR"), "k2", 2));
  EXPECT_FALSE(g.Valider());
  EXPECT_FALSE(g.EstDecide());
  EXPECT_NE(g.DonnerErreur().find("No space"), std::string::npos) << g.DonnerErreur();
  EXPECT_EQ(Lire("B.KOR"), "k1");
}

TEST_F(EcritureGroupee, RecoveryFinishesAWholeJournalOnlyAndRemovesLeftTemporaries) {
  struct Cas {
    const char* journal;
    const char* attendu;  // content of B.KOR once recovered
  };
  const Cas cas[] = {
      {"KORVALE ECRITURE GROUPEE 1\nR\tB.KOR.abc123~\tB.KOR\nFIN\t1\n", "nouveau"},
      {"KORVALE ECRITURE GROUPEE 1\nR\tB.KOR.abc123~\tB.KOR\n", "ancien"},  // not whole
      {"KORVALE ECRITURE GROUPEE 1\nR\tB.KOR.abc123~\tB.KOR\nFIN\t2\n", "ancien"},
      {"KORVALE ECRITURE GROUPEE 1\nR\tB.KOR.abc123~\t../B.KOR\nFIN\t1\n", "ancien"},  // outside the folder
      {"KORVALE ECRITURE GROUPEE 1\nS\t../B.KOR\nFIN\t1\n", "ancien"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.journal);
    fs::remove_all(dossier_);
    fs::create_directories(dossier_);
    Poser("B.KOR", "ancien");
    Poser("B.KOR.abc123~", "nouveau");
    Poser("B.journal", c.journal);
    Poser("B.ELE.x1Y2z3", "temporaire d'un fichier seul");
    Poser("B_ancien.ELE.Zz09aa~", "temporaire d'une copie");
    Poser("B.ABCD", "parametres");
    Poser("Autre.KOR.abc123~", "un autre base");
    Poser("B.KOR.trop~", "pas un temporaire");
    EXPECT_TRUE(TEcritureGroupee::Reprendre(N("B.journal"), {"B.", "B_ancien."}));
    EXPECT_EQ(Lire("B.KOR"), c.attendu);
    EXPECT_EQ(Noms(), (std::set<std::string>{"B.KOR", "B.ABCD", "Autre.KOR.abc123~", "B.KOR.trop~"}));
  }
}

// A journal left pending (its renames failed) names each new content by size and SHA-256: it is
// carried out only while its files still match. One that does not is never carried out: an
// owner's group sets it aside, a group without owner removes it.
TEST_F(EcritureGroupee, APendingJournalIsCarriedOutOnlyWhileItsFilesMatchItsMark) {
  struct Cas {
    bool modifie;
    bool proprietaire;
    const char* attendu;
    bool ecarte;
  };
  for (const Cas& c : {Cas{false, true, "k2", false}, Cas{true, true, "k1", true}, Cas{false, false, "k2", false},
                       Cas{true, false, "k1", false}}) {
    SCOPED_TRACE(std::to_string(c.modifie) + std::to_string(c.proprietaire));
    fs::remove_all(dossier_);
    fs::create_directories(dossier_);
    Poser("B.KOR", "k1");
    const TEcritureGroupee::TAppartenance appartient = [](const std::string& n) { return n == "B.KOR"; };
    {
      TEcritureGroupee::CrochetEssai().Installer("essai", [](TEcritureGroupee::TEtape e, const std::string& f) {
        return e == TEcritureGroupee::TEtape::Renommage && f.find("journal") == std::string::npos ? EIO : 0;
      });
      TEcritureGroupee g(N("B.journal"), "{identifiant}", appartient);
      ASSERT_TRUE(g.Ajouter(N("B.KOR"), "k2", 2));
      EXPECT_FALSE(g.Valider());
      EXPECT_TRUE(g.EstDecide());
      TEcritureGroupee::CrochetEssai().Vider();
    }
    EXPECT_NE(Lire("B.journal").find("MARQUE\t{identifiant}\n"), std::string::npos);
    if (c.modifie)
      for (const std::string& n : Noms())
        if (n.rfind("B.KOR.", 0) == 0) Poser(n, "k3");
    std::string erreur;
    EXPECT_EQ(TEcritureGroupee::Reprendre(N("B.journal"), {"B."}, &erreur,
                                          c.proprietaire ? appartient : TEcritureGroupee::TAppartenance()),
              !c.ecarte);
    EXPECT_EQ(Lire("B.KOR"), c.attendu);
    const std::set<std::string> attendus =
        c.ecarte ? std::set<std::string>{"B.KOR", "B.journal-ecarte"} : std::set<std::string>{"B.KOR"};
    EXPECT_EQ(Noms(), attendus);
    if (c.ecarte) {
      EXPECT_NE(erreur.find("B.journal-ecarte"), std::string::npos) << erreur;
    }
  }
}

// Bytes written in place over part of a file: nothing changes before the switch, the file then
// keeps its inode and its other bytes, and a copy kept in the same change holds the bytes that
// were there (a copy, not a link to the file written over).
TEST_F(EcritureGroupee, AnInPlaceWriteChangesOnlyItsBytesAndTheKeptCopyHoldsTheFormerOnes) {
  Poser("B.KOR", "k1");
  Poser("B.ELE", "HHHH1111CORPS");
  struct stat avant {};
  ASSERT_EQ(::stat(N("B.ELE").c_str(), &avant), 0);
  {
    TEcritureGroupee g(N("B.journal"), "{id}");
    ASSERT_TRUE(g.Ajouter(N("B.KOR"), "k2", 2));
    ASSERT_TRUE(g.ModifierEnPlace(N("B.ELE"), 4, "2222", 4)) << g.DonnerErreur();
    ASSERT_TRUE(g.Conserver({{N("B.KOR"), N("B_ancien.KOR")}, {N("B.ELE"), N("B_ancien.ELE")}})) << g.DonnerErreur();
    EXPECT_EQ(Lire("B.ELE"), "HHHH1111CORPS");
    ASSERT_TRUE(g.Valider()) << g.DonnerErreur();
  }
  struct stat apres {};
  ASSERT_EQ(::stat(N("B.ELE").c_str(), &apres), 0);
  EXPECT_EQ(apres.st_ino, avant.st_ino);
  EXPECT_EQ(Lire("B.ELE"), "HHHH2222CORPS");
  EXPECT_EQ(Lire("B_ancien.ELE"), "HHHH1111CORPS");
  EXPECT_EQ(Lire("B.KOR"), "k2");
  EXPECT_EQ(Lire("B_ancien.KOR"), "k1");
  EXPECT_EQ(Noms(), (std::set<std::string>{"B.KOR", "B.ELE", "B_ancien.KOR", "B_ancien.ELE"}));

  // Again: the copy now holds the same body, so it is written in place too, nothing copied;
  // a copy whose body differs is copied whole.
  struct stat copie {};
  ASSERT_EQ(::stat(N("B_ancien.ELE").c_str(), &copie), 0);
  Poser("B.DEV", "DDDD1111CORPS");
  Poser("B_ancien.DEV", "DDDD0000autre");
  {
    TEcritureGroupee g(N("B.journal"), "{id}");
    ASSERT_TRUE(g.ModifierEnPlace(N("B.ELE"), 4, "3333", 4));
    ASSERT_TRUE(g.ModifierEnPlace(N("B.DEV"), 4, "2222", 4));
    ASSERT_TRUE(g.Conserver({{N("B.ELE"), N("B_ancien.ELE")}, {N("B.DEV"), N("B_ancien.DEV")}})) << g.DonnerErreur();
    ASSERT_TRUE(g.Valider()) << g.DonnerErreur();
  }
  EXPECT_EQ(Lire("B.ELE"), "HHHH3333CORPS");
  EXPECT_EQ(Lire("B_ancien.ELE"), "HHHH2222CORPS");
  EXPECT_EQ(Lire("B.DEV"), "DDDD2222CORPS");
  EXPECT_EQ(Lire("B_ancien.DEV"), "DDDD1111CORPS");
  struct stat copieApres {};
  ASSERT_EQ(::stat(N("B_ancien.ELE").c_str(), &copieApres), 0);
  EXPECT_EQ(copieApres.st_ino, copie.st_ino);
}

// An in-place write is refused where it could not be carried out as asked, and the file is left
// as it was.
TEST_F(EcritureGroupee, AnInPlaceWriteIsRefusedWhereItCannotBeCarriedOutAsAsked) {
  struct Cas {
    const char* nom;
    void (*preparer)(TEcritureGroupee& g, const fs::path& d);  // before the write asked
    uint64_t offset;
    size_t taille;
  };
  const Cas cas[] = {
      {"past the end of the file", [](TEcritureGroupee&, const fs::path&) {}, 10, 4},
      {"no byte", [](TEcritureGroupee&, const fs::path&) {}, 4, 0},
      {"a missing file", [](TEcritureGroupee&, const fs::path& d) { fs::remove(d / "B.ELE"); }, 4, 4},
      {"a file the group already replaces",
       [](TEcritureGroupee& g, const fs::path& d) { ASSERT_TRUE(g.Ajouter((d / "B.ELE").string(), "x", 1)); }, 4, 4},
      {"a file the group already writes in place",
       [](TEcritureGroupee& g, const fs::path& d) { ASSERT_TRUE(g.ModifierEnPlace((d / "B.ELE").string(), 0, "h", 1)); }, 4, 4},
      {"a file a kept copy is linked to",
       [](TEcritureGroupee& g, const fs::path& d) {
         ASSERT_TRUE(g.Conserver({{(d / "B.ELE").string(), (d / "B_ancien.ELE").string()}}));
       }, 4, 4},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    fs::remove_all(dossier_);
    fs::create_directories(dossier_);
    Poser("B.ELE", "HHHH1111CORPS");
    TEcritureGroupee g(N("B.journal"), "{id}");
    c.preparer(g, dossier_);
    EXPECT_FALSE(g.ModifierEnPlace(N("B.ELE"), c.offset, "2222", c.taille));
    EXPECT_FALSE(g.DonnerErreur().empty());
    if (fs::exists(N("B.ELE"))) {
      EXPECT_EQ(Lire("B.ELE"), "HHHH1111CORPS");
    }
  }
}

// A decided change whose in-place write failed is finished by the next recovery only while the
// file still holds, at those bytes, what the save found there or what it writes, at the size it
// had: a file changed otherwise meanwhile is left as it is and the journal set aside.
TEST_F(EcritureGroupee, AnInterruptedInPlaceWriteIsFinishedOnlyOverTheBytesItFound) {
  struct Cas {
    const char* nom;
    const char* entre;  // B.ELE between the failed save and the recovery (null: as the save left it)
    const char* attendu;
    bool execute;
  };
  const Cas cas[] = {
      {"as the save left it", nullptr, "HHHH2222CORPS", true},
      {"already written by an earlier recovery", "HHHH2222CORPS", "HHHH2222CORPS", true},
      {"written over by something else", "HHHHxxxxCORPS", "HHHHxxxxCORPS", false},
      {"grown meanwhile", "HHHH1111CORPS+", "HHHH1111CORPS+", false},
  };
  const TEcritureGroupee::TAppartenance appartient = [](const std::string& n) { return n.rfind("B.", 0) == 0; };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    fs::remove_all(dossier_);
    fs::create_directories(dossier_);
    Poser("B.KOR", "k1");
    Poser("B.ELE", "HHHH1111CORPS");
    {
      // Every write into B.ELE fails once the change is decided.
      TEcritureGroupee::CrochetEssai().Installer("essai", [](TEcritureGroupee::TEtape e, const std::string& f) {
        return e == TEcritureGroupee::TEtape::Ecriture && f.ends_with("/B.ELE") ? EIO : 0;
      });
      TEcritureGroupee g(N("B.journal"), "{id}", appartient);
      ASSERT_TRUE(g.Ajouter(N("B.KOR"), "k2", 2));
      ASSERT_TRUE(g.ModifierEnPlace(N("B.ELE"), 4, "2222", 4));
      EXPECT_FALSE(g.Valider());
      EXPECT_TRUE(g.EstDecide());
      TEcritureGroupee::CrochetEssai().Vider();
    }
    EXPECT_EQ(Lire("B.KOR"), "k2");
    EXPECT_EQ(Lire("B.ELE"), "HHHH1111CORPS");
    if (c.entre) Poser("B.ELE", c.entre);
    std::string erreur, fait;
    EXPECT_EQ(TEcritureGroupee::Reprendre(N("B.journal"), {"B."}, &erreur, appartient, &fait), c.execute) << erreur;
    EXPECT_EQ(Lire("B.ELE"), c.attendu);
    EXPECT_EQ(fs::exists(N("B.journal-ecarte")), !c.execute);
    EXPECT_FALSE(fs::exists(N("B.journal")));
    if (c.execute) {
      EXPECT_NE(fait.find("1 en-t\xEAte r\xE9\xE9" "crit"), std::string::npos) << fait;
    }
  }
}

// A kept copy whose bytes differ from its target's anywhere (the previous save's identifier,
// records written to their slots since), not only where the target is written, is written in
// place too, as long as the differences are few and short; it then holds the target's former
// bytes everywhere and keeps its inode.
TEST_F(EcritureGroupee, AKeptCopyIsWrittenInPlaceWhereverItDiffersFromItsTarget) {
  struct Cas {
    const char* nom;
    std::string cible, copie;
    bool enPlace;
  };
  const std::string corps(8192, 'c');
  std::string loin = "HHHH1111" + corps;
  loin[6000] = 'x';
  std::string partout = "HHHH1111" + corps;
  for (size_t i = 8; i < partout.size(); i += 16) partout[i] = 'y';
  const Cas cas[] = {
      {"only where the target is written", "HHHH1111CORPS", "HHHH0000CORPS", true},
      // The target's written range is narrower than the copy's difference: the first and the last
      // byte of two identifiers drawn at random are often the same.
      {"just outside the target's written range", "HHHH1111CORPS", "HHH00000CORPS", true},
      {"also far from it", "HHHH1111" + corps, loin, true},
      {"the same bytes already", "HHHH1111CORPS", "HHHH1111CORPS", true},
      {"in too many places", "HHHH1111" + corps, partout, false},
      {"another size", "HHHH1111CORPS", "HHHH1111CORP", false},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    fs::remove_all(dossier_);
    fs::create_directories(dossier_);
    Poser("B.ELE", c.cible);
    Poser("B_ancien.ELE", c.copie);
    struct stat avant {};
    ASSERT_EQ(::stat(N("B_ancien.ELE").c_str(), &avant), 0);
    {
      TEcritureGroupee g(N("B.journal"), "{id}");
      ASSERT_TRUE(g.ModifierEnPlace(N("B.ELE"), 5, "22", 2));
      ASSERT_TRUE(g.Conserver({{N("B.ELE"), N("B_ancien.ELE")}})) << g.DonnerErreur();
      EXPECT_EQ(Lire("B_ancien.ELE"), c.copie);  // nothing before the switch
      ASSERT_TRUE(g.Valider()) << g.DonnerErreur();
    }
    std::string attendu = c.cible;
    attendu.replace(5, 2, "22");
    EXPECT_EQ(Lire("B.ELE"), attendu);
    EXPECT_EQ(Lire("B_ancien.ELE"), c.cible);
    struct stat apres {};
    ASSERT_EQ(::stat(N("B_ancien.ELE").c_str(), &apres), 0);
    EXPECT_EQ(apres.st_ino == avant.st_ino, c.enPlace);
    EXPECT_EQ(Noms(), (std::set<std::string>{"B.ELE", "B_ancien.ELE"}));
  }
}

// A kept copy whose differences from its target the caller knows is read and compared only in
// those ranges (given in any order, overlapping or past the end); without them, or where a
// pending journal changes the files first, it is compared whole. The copy then holds the
// target's former bytes wherever it was compared.
TEST_F(EcritureGroupee, AKeptCopyWithKnownDifferencesIsComparedOnlyThere) {
  using TPlages = TEcritureGroupee::TPlages;
  const std::string cible = "HHHH1111" + std::string(8192, 'c');
  std::string copie = cible;
  copie.replace(4, 4, "0000");
  copie[6000] = 'x';  // a byte the caller does not know of
  std::string copieHorsEcarts = cible;
  copieHorsEcarts[6000] = 'x';
  struct Cas {
    const char* nom;
    std::optional<TPlages> ecarts;
    bool journalEnAttente;
    std::string copieApres;
  };
  const Cas cas[] = {
      {"the header only", TPlages{{0, 8}}, false, copieHorsEcarts},
      {"the header and the far byte, out of order and overlapping", TPlages{{5990, 20}, {4, 4}, {2, 4}}, false, cible},
      {"ranges past the end and empty ones", TPlages{{4, 4}, {9000, 50}, {100, 0}}, false, copieHorsEcarts},
      {"a range reaching past the end", TPlages{{0, 8}, {5000, 100000}}, false, cible},
      {"not known", std::nullopt, false, cible},
      {"known, but a journal left pending", TPlages{{0, 8}}, true, cible},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    fs::remove_all(dossier_);
    fs::create_directories(dossier_);
    Poser("B.ELE", cible);
    Poser("B_ancien.ELE", copie);
    if (c.journalEnAttente) {
      // A whole journal of an earlier group whose only change is already made.
      Poser("B.journal", "KORVALE ECRITURE GROUPEE 2\nMARQUE\t{avant}\nS\tB.ABS\nFIN\t1\n");
    }
    {
      TEcritureGroupee g(N("B.journal"), "{id}");
      ASSERT_TRUE(g.ModifierEnPlace(N("B.ELE"), 5, "22", 2));
      EXPECT_EQ(g.DonnerPlagesEnPlace(N("B.ELE")), (TPlages{{5, 2}}));
      ASSERT_TRUE(g.ConserverCopies({{N("B.ELE"), N("B_ancien.ELE"), c.ecarts}}))
          << g.DonnerErreur();
      ASSERT_TRUE(g.Valider()) << g.DonnerErreur();
    }
    std::string attendu = cible;
    attendu.replace(5, 2, "22");
    EXPECT_EQ(Lire("B.ELE"), attendu);
    EXPECT_EQ(Lire("B_ancien.ELE"), c.copieApres);
    EXPECT_EQ(Noms(), (std::set<std::string>{"B.ELE", "B_ancien.ELE"}));
  }
  // The ranges a group writes in place are told only for a target it writes in place alone.
  Poser("C.ELE", "ancien");
  TEcritureGroupee g(N("B.journal"), "{id}");
  ASSERT_TRUE(g.Ajouter(N("C.ELE"), "nouveau", 7));
  ASSERT_TRUE(g.ModifierEnPlace(N("B.ELE"), 0, "ab", 2));
  ASSERT_TRUE(g.ModifierEnPlace(N("B_ancien.ELE"), 8000, "cd", 2));
  EXPECT_EQ(g.DonnerPlagesEnPlace(N("C.ELE")), std::nullopt);
  EXPECT_EQ(g.DonnerPlagesEnPlace(N("D.ELE")), std::nullopt);
  EXPECT_EQ(g.DonnerPlagesEnPlace(N("B.ELE")), (TPlages{{0, 2}}));
}

// Many files flushed at once are flushed together (one flush of their file system, which also
// holds their folder's entries); a failure of any one of them still fails the group: before the
// journal nothing changes, after it the recovery finishes the change.
TEST_F(EcritureGroupee, AFailedFlushOfAnyOfManyFilesFailsTheGroup) {
  constexpr int kFichiers = 20;
  auto nom = [](int i) { return "F" + std::to_string(i) + ".ELE"; };
  for (const bool enPlace : {false, true}) {
    for (const int echoue : {-1, 0, 7, kFichiers - 1}) {
      SCOPED_TRACE(std::string(enPlace ? "in place" : "new files") + ", failing file " + std::to_string(echoue));
      fs::remove_all(dossier_);
      fs::create_directories(dossier_);
      for (int i = 0; i < kFichiers; ++i) Poser(nom(i), "ancien" + std::to_string(i));
      const std::string cibleEchec = echoue < 0 ? std::string() : N(nom(echoue));
      int vidagesDossier = 0;
      TEcritureGroupee::CrochetEssai().Installer("essai", [&](TEcritureGroupee::TEtape e, const std::string& f) {
        if (e != TEcritureGroupee::TEtape::Synchronisation) return 0;
        if (fs::path(f) == dossier_) ++vidagesDossier;
        return !cibleEchec.empty() && f.rfind(cibleEchec, 0) == 0 ? EIO : 0;
      });
      bool valide = false, decide = false;
      {
        TEcritureGroupee g(N("F.journal"), "{id}");
        for (int i = 0; i < kFichiers; ++i) {
          const std::string nouveau = "nouveau" + std::to_string(i);
          ASSERT_TRUE(enPlace ? g.ModifierEnPlace(N(nom(i)), 0, "NOUVEL", 6) : g.Ajouter(N(nom(i)), nouveau.data(), nouveau.size()));
        }
        valide = g.Valider();
        decide = g.EstDecide();
      }
      TEcritureGroupee::CrochetEssai().Vider();
      EXPECT_EQ(valide, echoue < 0);
      // New files fail before the journal; files written in place fail after it.
      EXPECT_EQ(decide, echoue < 0 || enPlace);
      if (echoue < 0) {
        // The folder is flushed once: for the renames, or (in place) for the journal's name. The
        // temporaries', and the journal's, names went with the flush of their file system; the
        // journal's removal waits for the folder's next flush.
        EXPECT_EQ(vidagesDossier, 1);
      } else if (enPlace) {
        EXPECT_TRUE(TEcritureGroupee::Reprendre(N("F.journal"), {"F"}));
      }
      for (int i = 0; i < kFichiers; ++i) {
        const std::string ancien = "ancien" + std::to_string(i);
        const std::string attendu = !decide ? ancien : enPlace ? "NOUVEL" + ancien.substr(6) : "nouveau" + std::to_string(i);
        EXPECT_EQ(Lire(nom(i)), attendu) << nom(i);
      }
      EXPECT_EQ(Noms().size(), size_t(kFichiers));
    }
  }
}

// A new content is written in place where it differs from its file in a few short ranges, and
// replaces the file otherwise; either way the file then holds it, and its kept copy the former.
TEST_F(EcritureGroupee, ANewContentCloseToItsFileIsWrittenInPlaceOtherwiseReplacesIt) {
  struct Cas {
    const char* nom;
    std::string fichier, contenu;
    bool enPlace;
    void (*preparer)(const fs::path& d);  // before the group (may be null)
  };
  const std::string corps(20000, 'c');
  auto changer = [](std::string s, std::initializer_list<size_t> positions) {
    for (size_t p : positions) s[p] = 'x';
    return s;
  };
  std::string partout = corps;
  for (size_t i = 0; i < partout.size(); i += 70) partout[i] = 'y';
  const Cas cas[] = {
      {"a few bytes apart", corps, changer(corps, {3, 5, 40}), true, nullptr},
      {"in ranges far apart", corps, changer(corps, {3, 9000, 19999}), true, nullptr},
      {"the same content", corps, corps, true, nullptr},
      {"in more ranges than are written in place", corps, partout, false, nullptr},
      {"over a range longer than an in-place write", corps, std::string(5000, 'z') + corps.substr(5000), false, nullptr},
      {"another size", corps, corps + "+", false, nullptr},
      {"a file with a second name (the other name keeps its bytes)", corps, changer(corps, {3}), false,
       [](const fs::path& d) { fs::create_hard_link(d / "B.ELE", d / "sauvegarde.ELE"); }},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    fs::remove_all(dossier_);
    fs::create_directories(dossier_);
    Poser("B.ELE", c.fichier);
    if (c.preparer) c.preparer(dossier_);
    struct stat avant {};
    ASSERT_EQ(::stat(N("B.ELE").c_str(), &avant), 0);
    {
      TEcritureGroupee g(N("B.journal"), "{id}");
      bool enPlace = !c.enPlace;
      ASSERT_TRUE(g.Remplacer(N("B.ELE"), c.contenu.data(), c.contenu.size(), &enPlace)) << g.DonnerErreur();
      EXPECT_EQ(enPlace, c.enPlace);
      ASSERT_TRUE(g.Conserver({{N("B.ELE"), N("B_ancien.ELE")}})) << g.DonnerErreur();
      EXPECT_EQ(Lire("B.ELE"), c.fichier);  // nothing before the switch
      ASSERT_TRUE(g.Valider()) << g.DonnerErreur();
    }
    EXPECT_EQ(Lire("B.ELE"), c.contenu);
    EXPECT_EQ(Lire("B_ancien.ELE"), c.fichier);
    struct stat apres {};
    ASSERT_EQ(::stat(N("B.ELE").c_str(), &apres), 0);
    EXPECT_EQ(apres.st_ino == avant.st_ino, c.enPlace);
    if (c.preparer) {
      EXPECT_EQ(Lire("sauvegarde.ELE"), c.fichier);
    }
  }
  // A missing file is made.
  fs::remove_all(dossier_);
  fs::create_directories(dossier_);
  TEcritureGroupee g(N("B.journal"), "{id}");
  bool enPlace = true;
  ASSERT_TRUE(g.Remplacer(N("B.ELE"), "nouveau", 7, &enPlace));
  EXPECT_FALSE(enPlace);
  ASSERT_TRUE(g.Valider()) << g.DonnerErreur();
  EXPECT_EQ(Lire("B.ELE"), "nouveau");
}

// A content written in place in several ranges, the change decided but its writes failed: the
// recovery writes every range, and none while one of them holds neither its former bytes nor
// the new ones.
TEST_F(EcritureGroupee, AnInterruptedWriteInSeveralRangesIsFinishedOnlyWhileEachHoldsItsFormerOrNewBytes) {
  const std::string ancien = std::string(300, 'a') + std::string(300, 'b') + std::string(300, 'c');
  std::string nouveau = ancien;
  nouveau[10] = '1';
  nouveau[450] = '2';
  nouveau[899] = '3';
  const TEcritureGroupee::TAppartenance appartient = [](const std::string& n) { return n.rfind("B.", 0) == 0; };
  for (const bool autreEntre : {false, true}) {
    SCOPED_TRACE(autreEntre ? "one range written over meanwhile" : "as the save left it");
    fs::remove_all(dossier_);
    fs::create_directories(dossier_);
    Poser("B.ELE", ancien);
    {
      int ecritures = 0;  // the second write fails: the first range is written, the others not
      TEcritureGroupee::CrochetEssai().Installer("essai", [&ecritures](TEcritureGroupee::TEtape e, const std::string& f) {
        return e == TEcritureGroupee::TEtape::Ecriture && f.ends_with("/B.ELE") && ++ecritures >= 2 ? EIO : 0;
      });
      TEcritureGroupee g(N("B.journal"), "{id}", appartient);
      bool enPlace = false;
      ASSERT_TRUE(g.Remplacer(N("B.ELE"), nouveau.data(), nouveau.size(), &enPlace));
      ASSERT_TRUE(enPlace);
      EXPECT_FALSE(g.Valider());
      EXPECT_TRUE(g.EstDecide());
      TEcritureGroupee::CrochetEssai().Vider();
    }
    std::string entre = Lire("B.ELE");
    EXPECT_EQ(entre.substr(0, 20), nouveau.substr(0, 20));
    EXPECT_EQ(entre.substr(440, 460), ancien.substr(440, 460));
    if (autreEntre) {
      entre[899] = 'z';
      Poser("B.ELE", entre);
    }
    std::string erreur;
    EXPECT_EQ(TEcritureGroupee::Reprendre(N("B.journal"), {"B."}, &erreur, appartient), !autreEntre) << erreur;
    EXPECT_EQ(Lire("B.ELE"), autreEntre ? entre : nouveau);
    EXPECT_FALSE(fs::exists(N("B.journal")));
  }
}

// A file extended in the change: the ranges given that differ are written in place, the bytes
// added after its end; the file keeps its inode, and a kept copy (of the same size, or shorter
// after an earlier extension, with the ranges that earlier group wrote) is itself written in
// place and extended, never linked. Save after save the copy holds the file as the save found it.
TEST_F(EcritureGroupee, AnExtendedFileKeepsItsInodeAndItsKeptCopyTheFormerBytes) {
  using TMorceaux = std::vector<std::pair<uint64_t, std::string_view>>;
  Poser("B.NOE", "HHHH1111" "aaaa" "bbbb");
  Poser("B_ancien.NOE", "HHHH0000" "aaaa" "bbbb");
  struct stat avant {}, copie {};
  ASSERT_EQ(::stat(N("B.NOE").c_str(), &avant), 0);
  ASSERT_EQ(::stat(N("B_ancien.NOE").c_str(), &copie), 0);
  const struct {
    const char* nom;
    TMorceaux morceaux;
    const char* ajout;
    const char* attendu;
  } etapes[] = {
      // The header changes, one slot given again the same, two added.
      {"two slots added", {{0, "HHHH2222"}, {8, "aaaa"}}, "ccccdddd", "HHHH2222" "aaaa" "bbbb" "cccc" "dddd"},
      // The copy is shorter than its file now: it gains the two slots itself.
      {"one slot changed, one added", {{0, "HHHH3333"}, {12, "BBBB"}}, "eeee",
       "HHHH3333" "aaaa" "BBBB" "cccc" "dddd" "eeee"},
      {"nothing added", {{0, "HHHH4444"}}, "", "HHHH4444" "aaaa" "BBBB" "cccc" "dddd" "eeee"},
  };
  // Where the copy differs from the file since the last group: what that group wrote.
  std::optional<TEcritureGroupee::TPlages> ecarts;
  for (const auto& e : etapes) {
    SCOPED_TRACE(e.nom);
    const std::string former = Lire("B.NOE");
    {
      TEcritureGroupee g(N("B.journal"), "{id}");
      ASSERT_TRUE(g.Etendre(N("B.NOE"), e.morceaux, e.ajout, std::strlen(e.ajout)));
      const std::optional<TEcritureGroupee::TPlages> plages = g.DonnerPlagesEnPlace(N("B.NOE"));
      ASSERT_TRUE(plages.has_value());
      if (*e.ajout) {
        EXPECT_EQ(plages->back(), std::make_pair(uint64_t(former.size()), uint64_t(std::strlen(e.ajout))));
      }
      ASSERT_TRUE(g.ConserverCopies({{N("B.NOE"), N("B_ancien.NOE"), ecarts}})) << g.DonnerErreur();
      ecarts = plages;
      EXPECT_EQ(Lire("B.NOE"), former);
      ASSERT_TRUE(g.Valider()) << g.DonnerErreur();
    }
    struct stat apres {}, copieApres {};
    ASSERT_EQ(::stat(N("B.NOE").c_str(), &apres), 0);
    ASSERT_EQ(::stat(N("B_ancien.NOE").c_str(), &copieApres), 0);
    EXPECT_EQ(apres.st_ino, avant.st_ino);
    EXPECT_EQ(copieApres.st_ino, copie.st_ino);
    EXPECT_EQ(apres.st_nlink, 1u);
    EXPECT_EQ(Lire("B.NOE"), e.attendu);
    EXPECT_EQ(Lire("B_ancien.NOE"), former);
    EXPECT_EQ(Noms(), (std::set<std::string>{"B.NOE", "B_ancien.NOE"}));
  }
}

// An extension is declined, nothing noted and nothing written, where it could not be carried
// out in place: a file with another name (a copy linked to it would take the bytes), a range
// past the file's end or ranges out of order, a file the group already names, a journal left
// pending; the caller then writes the file whole.
TEST_F(EcritureGroupee, AnExtensionIsDeclinedWhereItCannotBeWrittenInPlace) {
  using TMorceaux = std::vector<std::pair<uint64_t, std::string_view>>;
  const std::string contenu = "HHHH1111aaaa";
  const struct {
    const char* nom;
    std::function<void(TEcritureGroupee&)> avant;
    TMorceaux morceaux;
  } cas[] = {
      {"a file linked to another name", [this](TEcritureGroupee&) { fs::create_hard_link(N("B.NOE"), N("B_lien.NOE")); },
       {{0, "HHHH2222"}}},
      {"a range past the end", [](TEcritureGroupee&) {}, {{8, "aaaaa"}}},
      {"ranges out of order", [](TEcritureGroupee&) {}, {{8, "aaaa"}, {0, "HHHH2222"}}},
      {"a file the group names", [this](TEcritureGroupee& g) { ASSERT_TRUE(g.ModifierEnPlace(N("B.NOE"), 0, "X", 1)); },
       {{0, "HHHH2222"}}},
      {"a journal left pending", [this](TEcritureGroupee&) { Poser("B.journal", "KORVALE ECRITURE GROUPEE 2\n"); },
       {{0, "HHHH2222"}}},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    fs::remove_all(dossier_);
    fs::create_directories(dossier_);
    Poser("B.NOE", contenu);
    std::set<std::string> noms;
    {
      TEcritureGroupee g(N("B.journal"), "{id}");
      c.avant(g);
      noms = Noms();
      const std::optional<TEcritureGroupee::TPlages> plages = g.DonnerPlagesEnPlace(N("B.NOE"));
      EXPECT_FALSE(g.Etendre(N("B.NOE"), c.morceaux, "bbbb", 4));
      EXPECT_EQ(g.DonnerPlagesEnPlace(N("B.NOE")), plages);
      EXPECT_EQ(Noms(), noms);  // no temporary left
    }
    EXPECT_EQ(Lire("B.NOE"), contenu);
  }
}

// A save that extends a file, interrupted once its change is decided at each write into the
// file, then the files changed (or not) before the next opening: the journal is finished
// where the file holds its former bytes, part of the new ones or all of them, and set aside
// where anything else came meanwhile; the file ends whole, as before or after, and no
// temporary stays.
TEST_F(EcritureGroupee, AnInterruptedExtensionIsFinishedOnlyOverTheFileItFound) {
  using TMorceaux = std::vector<std::pair<uint64_t, std::string_view>>;
  const std::string ancien = "HHHH1111aaaabbbb", nouveau = "HHHH2222aaaabbbbccccdddd";
  const TEcritureGroupee::TAppartenance appartient = [](const std::string& n) { return n.rfind("B.", 0) == 0; };
  struct Cas {
    const char* nom;
    int echec;                                // the write into B.NOE that fails (1 the header, 2 the end)
    std::function<void()> entre;              // between the failed save and the recovery
    bool execute;
  };
  const Cas cas[] = {
      {"nothing written", 1, [] {}, true},
      {"the header written, not the end", 2, [] {}, true},
      {"the end written in part", 2,
       [this] { std::ofstream(N("B.NOE"), std::ios::binary | std::ios::app) << "cc"; }, true},
      {"the end written whole by an earlier recovery", 2,
       [this] { Poser("B.NOE", "HHHH2222aaaabbbbccccdddd"); }, true},
      {"the file grown otherwise", 2,
       [this] { std::ofstream(N("B.NOE"), std::ios::binary | std::ios::app) << "ccccdddd!"; }, false},
      {"the bytes to add lost", 1,
       [this] {
         for (const std::string& n : Noms())
           if (n.ends_with("~")) fs::remove(N(n));
       },
       false},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    fs::remove_all(dossier_);
    fs::create_directories(dossier_);
    Poser("B.NOE", ancien);
    {
      int ecritures = 0;
      TEcritureGroupee::CrochetEssai().Installer("essai", [&](TEcritureGroupee::TEtape e, const std::string& f) {
        return e == TEcritureGroupee::TEtape::Ecriture && f.ends_with("/B.NOE") && ++ecritures >= c.echec ? EIO : 0;
      });
      TEcritureGroupee g(N("B.journal"), "{id}", appartient);
      ASSERT_TRUE(g.Etendre(N("B.NOE"), TMorceaux{{0, "HHHH2222"}}, "ccccdddd", 8));
      EXPECT_FALSE(g.Valider());
      EXPECT_TRUE(g.EstDecide());
      TEcritureGroupee::CrochetEssai().Vider();
    }
    EXPECT_EQ(Lire("B.NOE"), c.echec == 1 ? ancien : "HHHH2222aaaabbbb");
    c.entre();
    const std::string entre = Lire("B.NOE");
    std::string erreur;
    EXPECT_EQ(TEcritureGroupee::Reprendre(N("B.journal"), {"B."}, &erreur, appartient), c.execute) << erreur;
    EXPECT_EQ(Lire("B.NOE"), c.execute ? nouveau : entre);
    EXPECT_FALSE(fs::exists(N("B.journal")));
    EXPECT_EQ(fs::exists(N("B.journal-ecarte")), !c.execute);
    for (const std::string& n : Noms()) EXPECT_FALSE(n.ends_with("~")) << n;
  }
}

// The files a group replaced or removed are held until its change is done, then let go: once
// the releases are waited for, none of them is still open in the process (their space is back),
// whether the group went to its end or failed after its journal; a reader that had one open
// still reads its former content.
TEST_F(EcritureGroupee, TheFilesAGroupReplacedAreLetGoOnceItsChangeIsDone) {
  // The process's descriptors that name a removed file of the folder.
  auto retenus = [this] {
    int n = 0;
    for (auto& e : fs::directory_iterator("/proc/self/fd")) {
      std::error_code erreur;
      const std::string cible = fs::read_symlink(e.path(), erreur).string();
      if (!erreur && cible.rfind(dossier_.string(), 0) == 0 && cible.find("(deleted)") != std::string::npos) ++n;
    }
    return n;
  };
  for (const bool echecRenommage : {false, true}) {
    SCOPED_TRACE(echecRenommage ? "a renaming fails after the journal" : "the whole change");
    fs::remove_all(dossier_);
    fs::create_directories(dossier_);
    for (int i = 0; i < 12; ++i) Poser("B.T" + std::to_string(i), "ancien" + std::to_string(i));
    Poser("B_ancien.T0", "copie d'avant");
    Poser("B_ancien.T0x", "copie d'une table disparue");
    std::ifstream lecteur(N("B.T5"), std::ios::binary);  // opened before the change
    if (echecRenommage)
      TEcritureGroupee::CrochetEssai().Installer("essai", [](TEcritureGroupee::TEtape e, const std::string& f) {
        return e == TEcritureGroupee::TEtape::Renommage && f.find("B.T7") != std::string::npos ? EIO : 0;
      });
    {
      TEcritureGroupee g(N("B.journal"), "{id}");
      for (int i = 0; i < 12; ++i) {
        const std::string nouveau = "nouveau" + std::to_string(i);
        ASSERT_TRUE(g.Ajouter(N("B.T" + std::to_string(i)), nouveau.data(), nouveau.size()));
      }
      // B.T0's copy replaced (a file released), B.T99's removed (another).
      ASSERT_TRUE(g.Conserver({{N("B.T0"), N("B_ancien.T0")}, {N("B.T99"), N("B_ancien.T0x")}}));
      EXPECT_EQ(g.Valider(), !echecRenommage) << g.DonnerErreur();
      EXPECT_TRUE(g.EstDecide());
    }
    TEcritureGroupee::CrochetEssai().Vider();
    TEcritureGroupee::AttendreLiberations();
    // Only the reader's own descriptor names a removed file.
    EXPECT_EQ(retenus(), 1);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(lecteur), {}), "ancien5");
    lecteur.close();
    EXPECT_EQ(retenus(), 0);
    if (echecRenommage) {
      EXPECT_TRUE(TEcritureGroupee::Reprendre(N("B.journal"), {"B.", "B_ancien."}));
    }
    for (int i = 0; i < 12; ++i) EXPECT_EQ(Lire("B.T" + std::to_string(i)), "nouveau" + std::to_string(i));
    EXPECT_EQ(Lire("B_ancien.T0"), "ancien0");
    EXPECT_FALSE(fs::exists(N("B_ancien.T0x")));
  }
}

// The journal goes to the disk in the same flush as the new contents: a crash during that flush
// may leave a journal whose contents did not all reach the disk (a power cut loses what the
// flush had not written). The next opening carries it out only when every content is whole;
// otherwise the files stay the former ones and the journal is set aside.
TEST_F(EcritureGroupee, AJournalFlushedWithItsContentsIsCarriedOutOnlyWhenTheyAllReachedTheDisk) {
  enum class Perte { Rien, UnContenu, LeJournal };
  struct Cas {
    Perte perte;
    const char* attendu;  // the files' content prefix once the folder is opened again
  };
  for (const Cas& c : {Cas{Perte::Rien, "nouveau"}, Cas{Perte::UnContenu, "ancien"}, Cas{Perte::LeJournal, "ancien"}}) {
    SCOPED_TRACE(static_cast<int>(c.perte));
    fs::remove_all(dossier_);
    fs::create_directories(dossier_);
    for (int i = 0; i < 12; ++i) Poser("B.T" + std::to_string(i), "ancien" + std::to_string(i));
    const pid_t fils = ::fork();
    ASSERT_GE(fils, 0);
    if (fils == 0) {
      // Dies at the first flush: everything is written, the journal under its name.
      TEcritureGroupee::CrochetEssai().Installer("essai", [](TEcritureGroupee::TEtape e, const std::string&) {
        if (e == TEcritureGroupee::TEtape::Synchronisation) ::_exit(0);
        return 0;
      });
      TEcritureGroupee g(N("B.journal"), "{id}", [](const std::string& n) { return n.rfind("B.", 0) == 0; });
      for (int i = 0; i < 12; ++i) {
        const std::string nouveau = "nouveau" + std::to_string(i);
        if (!g.Ajouter(N("B.T" + std::to_string(i)), nouveau.data(), nouveau.size())) ::_exit(2);
      }
      g.Valider();
      ::_exit(3);
    }
    int statut = 0;
    ::waitpid(fils, &statut, 0);
    ASSERT_TRUE(WIFEXITED(statut));
    ASSERT_EQ(WEXITSTATUS(statut), 0);
    ASSERT_TRUE(fs::exists(N("B.journal")));
    // What a power cut during the flush may leave: a content cut short, or the journal.
    if (c.perte == Perte::UnContenu) {
      for (const std::string& nom : Noms())
        if (nom.rfind("B.T5.", 0) == 0) fs::resize_file(N(nom), 3);
    } else if (c.perte == Perte::LeJournal) {
      fs::resize_file(N("B.journal"), fs::file_size(N("B.journal")) / 2);
    }
    std::string erreur;
    EXPECT_EQ(TEcritureGroupee::Reprendre(N("B.journal"), {"B."}, &erreur,
                                          [](const std::string& n) { return n.rfind("B.", 0) == 0; }),
              c.perte == Perte::Rien)
        << erreur;
    for (int i = 0; i < 12; ++i) EXPECT_EQ(Lire("B.T" + std::to_string(i)), c.attendu + std::to_string(i));
    // No temporary stays; a journal not carried out is kept aside.
    std::set<std::string> attendus;
    for (int i = 0; i < 12; ++i) attendus.insert("B.T" + std::to_string(i));
    if (c.perte != Perte::Rien) attendus.insert("B.journal-ecarte");
    EXPECT_EQ(Noms(), attendus);
  }
}

// A kept copy that has to be written (its file is written in place, so a link would take the
// write too) waits for the group's one flush with the journal, as new files do, rather than
// being flushed on its own as it is written. Each copy then holds its file's former content.
TEST_F(EcritureGroupee, CopiesWrittenForTheirFilesWaitForTheGroupsFlush) {
  constexpr int kFichiers = 12;
  auto nom = [](int i) { return "B.T" + std::to_string(i); };
  for (int i = 0; i < kFichiers; ++i) Poser(nom(i), "ancien" + std::to_string(i));
  std::vector<std::pair<TEcritureGroupee::TEtape, std::string>> etapes;
  TEcritureGroupee::CrochetEssai().Installer("essai", [&](TEcritureGroupee::TEtape e, const std::string& f) {
    etapes.emplace_back(e, fs::path(f).filename().string());
    return 0;
  });
  {
    TEcritureGroupee g(N("B.journal"), "{id}");
    std::vector<std::pair<std::string, std::string>> copies;
    for (int i = 0; i < kFichiers; ++i) {
      ASSERT_TRUE(g.ModifierEnPlace(N(nom(i)), 0, "NOUVEL", 6));
      copies.emplace_back(N(nom(i)), N("B_ancien.T" + std::to_string(i)));
    }
    ASSERT_TRUE(g.Conserver(copies)) << g.DonnerErreur();
    ASSERT_TRUE(g.Valider()) << g.DonnerErreur();
  }
  TEcritureGroupee::CrochetEssai().Vider();
  // Nothing is flushed before the journal is written; each copy's temporary is flushed once.
  const auto journal = std::find_if(etapes.begin(), etapes.end(), [](const auto& e) {
    return e.first == TEcritureGroupee::TEtape::Ecriture && e.second.rfind("B.journal", 0) == 0;
  });
  ASSERT_NE(journal, etapes.end());
  EXPECT_TRUE(std::none_of(etapes.begin(), journal,
                           [](const auto& e) { return e.first == TEcritureGroupee::TEtape::Synchronisation; }));
  for (int i = 0; i < kFichiers; ++i) {
    const std::string copie = "B_ancien.T" + std::to_string(i);
    EXPECT_EQ(std::count_if(etapes.begin(), etapes.end(),
                            [&](const auto& e) {
                              return e.first == TEcritureGroupee::TEtape::Synchronisation &&
                                     e.second.rfind(copie + ".", 0) == 0;
                            }),
              1)
        << copie;
    EXPECT_EQ(Lire(copie), "ancien" + std::to_string(i));
    EXPECT_EQ(Lire(nom(i)), "NOUVEL" + std::to_string(i));
  }
  EXPECT_EQ(Noms().size(), size_t(2 * kFichiers));
}

// A whole change leaves its journal's removal to the folder's next flush: a power cut before
// it may bring the journal back. Opened again, the folder keeps the new files: the journal is
// carried out again without changing them, or, when a file changed since, set aside.
TEST_F(EcritureGroupee, AJournalBroughtBackAfterAWholeChangeLeavesTheNewFiles) {
  struct Cas {
    const char* nom;
    bool enPlace;       // the change writes in place rather than new files
    bool changeEnsuite; // B.T3 is written after the change, before the power cut
  };
  for (const Cas& c : {Cas{"new files", false, false}, Cas{"in place", true, false},
                       Cas{"new files, one changed since", false, true},
                       Cas{"in place, one changed since", true, true}}) {
    SCOPED_TRACE(c.nom);
    fs::remove_all(dossier_);
    fs::create_directories(dossier_);
    for (int i = 0; i < 12; ++i) Poser("B.T" + std::to_string(i), "ancien" + std::to_string(i));
    auto appartient = [](const std::string& n) { return n.rfind("B.", 0) == 0; };
    // The journal as the disk may still hold it when its removal is lost.
    std::string journal;
    int vidagesApresSuppression = 0;
    TEcritureGroupee::CrochetEssai().Installer("essai", [&](TEcritureGroupee::TEtape e, const std::string& f) {
      if (e == TEcritureGroupee::TEtape::Suppression && f == N("B.journal")) journal = Lire("B.journal");
      if (e == TEcritureGroupee::TEtape::Synchronisation && !journal.empty()) ++vidagesApresSuppression;
      return 0;
    });
    {
      TEcritureGroupee g(N("B.journal"), "{id}", appartient);
      for (int i = 0; i < 12; ++i) {
        const std::string nouveau = "nouveau" + std::to_string(i);
        ASSERT_TRUE(c.enPlace ? g.ModifierEnPlace(N("B.T" + std::to_string(i)), 0, "NOUVEL", 6)
                              : g.Ajouter(N("B.T" + std::to_string(i)), nouveau.data(), nouveau.size()));
      }
      ASSERT_TRUE(g.Valider()) << g.DonnerErreur();
    }
    TEcritureGroupee::CrochetEssai().Vider();
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(vidagesApresSuppression, 0);
    auto attendu = [&](int i) {
      if (c.changeEnsuite && i == 3) return std::string("autre contenu");
      return c.enPlace ? "NOUVEL" + std::to_string(i) : "nouveau" + std::to_string(i);
    };
    if (c.changeEnsuite) Poser("B.T3", attendu(3));
    Poser("B.journal", journal);
    std::string erreur;
    EXPECT_EQ(TEcritureGroupee::Reprendre(N("B.journal"), {"B."}, &erreur, appartient), !c.changeEnsuite) << erreur;
    for (int i = 0; i < 12; ++i) EXPECT_EQ(Lire("B.T" + std::to_string(i)), attendu(i)) << i;
    std::set<std::string> attendus;
    for (int i = 0; i < 12; ++i) attendus.insert("B.T" + std::to_string(i));
    if (c.changeEnsuite) attendus.insert("B.journal-ecarte");
    EXPECT_EQ(Noms(), attendus);
  }
}

}  // namespace
}  // namespace korvale
