/*
 * These tests run the file search over small temporary trees and check what it finds, in what
 * order, and what it may delete. Each one writes its files, runs Rechercher, then reads the
 * results back by name. Sorting reorders the same result list that the deletion calls index, so an
 * index has to be read against the last sort. The helper functions for patterns, titles and
 * captions are tested on their own, the captions against files with hand-built headers.
 */
#include "server/RechercheFichiers.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "backup/FauxGestionnaire.h"

using namespace korvale;
using namespace korvale::test;
namespace fs = std::filesystem;

namespace {

// Keeps the order of the results, so a comparison checks the order as well as the names.
std::vector<std::string> Noms(const TRechercheFichiers& r) {
  std::vector<std::string> n;
  for (const auto& t : r.Resultats()) n.push_back(t.Nom);
  return n;
}

}  // namespace

TEST(RechercheFichiers, PatternsTitleAndKinds) {
  EXPECT_EQ(CompleterMotifRecherche("Lycee"), "Lycee.KOR");
  EXPECT_EQ(CompleterMotifRecherche("*.zip"), "*.zip");
  EXPECT_EQ(TitreRecherche("/media/d", "*.KOR"), "/media/d/*.KOR");
  EXPECT_EQ(TitreRecherche("/", "*.KOR"), "/*.KOR");
  // Must be an ASSERT: the lines below index this list, and a shorter one would be read past its
  // end.
  ASSERT_EQ(TypesRecherche().size(), 5u);
  EXPECT_STREQ(TypesRecherche()[2].Motif, "*_sauv.KOR");
  EXPECT_EQ(CleBoutonOuvrir(0), "EcnRechOuvrirFichier");
  EXPECT_EQ(CleBoutonOuvrir(4), "EcnRechDecompa");
  EXPECT_EQ(LibelleTypeRecherche(4).substr(0, 6), "*.zip ");
  for (const char* p : {"a/b.kor", "x.BAK", "y.tmp", "z.Zip"}) EXPECT_TRUE(FichierOuvrable(p)) << p;
  EXPECT_FALSE(FichierOuvrable("a/b.txt"));
}

TEST(RechercheFichiers, BreadthFirstLevelByLevelAndStop) {
  TDossierTemporaire d;
  EcrireFichier(d / "A/x.KOR", "x");
  EcrireFichier(d / "A/B/C/y.kor", "y");
  EcrireFichier(d / "Z/w.KOR", "w");
  EcrireFichier(d / "Z/note.txt", "n");
  TRechercheFichiers r;
  std::vector<std::string> statuts;
  r.Progression = [&](const std::string& s) { statuts.push_back(s); };
  // Four files are written and three are found: note.txt falls outside the completed pattern,
  // while y.kor matches it in spite of its case.
  EXPECT_EQ(r.Rechercher(d.Chemin.string(), "*"), 3u);  // "*" becomes "*.KOR"
  // Depth 1 (A, Z) before depth 3 (C): x and w come before y.
  EXPECT_EQ(Noms(r), (std::vector<std::string>{"x.KOR", "w.KOR", "y.kor"}));
  EXPECT_EQ(r.NombreDossiers(), 5u);  // root, A, Z, B, C
  EXPECT_FALSE(r.Arrete());
  EXPECT_FALSE(statuts.empty());

  // A stop asked while pending messages are processed ends the walk before the next folder.
  TRechercheFichiers s;
  int appels = 0;
  // The first call lets the walk go on and the second asks for the stop, so Z is never counted.
  s.TraiterMessagesEnAttente = [&] {
    if (++appels == 2) s.Arreter();
  };
  s.Rechercher(d.Chemin.string(), "*.KOR");
  EXPECT_TRUE(s.Arrete());
  EXPECT_EQ(s.NombreDossiers(), 2u);  // root and A
  EXPECT_NE(s.TexteStatut().find("2 "), std::string::npos);
}

TEST(RechercheFichiers, LinksAreNotFollowedAndLimitsHold) {
  TDossierTemporaire d;
  EcrireFichier(d / "A/x.KOR", "x");
  // "A/boucle" points back to the root and makes a cycle, and "lien" is a second way into A.
  // Following either would list x.KOR again.
  fs::create_directory_symlink(d.Chemin, d.Chemin / "A/boucle");
  fs::create_directory_symlink(d.Chemin / "A", d.Chemin / "lien");
  TRechercheFichiers r;
  r.Rechercher(d.Chemin.string(), "*.KOR");
  EXPECT_EQ(Noms(r), (std::vector<std::string>{"x.KOR"}));
  EXPECT_FALSE(r.Arrete());

  // Folder A now holds six matches against a limit of three; reaching the limit raises the same
  // flag as a stop that was asked for.
  for (int i = 0; i < 5; ++i) EcrireFichier(d / ("A/f" + std::to_string(i) + ".KOR"), "f");
  TRechercheFichiers borne;
  borne.MaxFichiers = 3;
  EXPECT_EQ(borne.Rechercher(d.Chemin.string(), "*.KOR"), 3u);
  EXPECT_TRUE(borne.Arrete());
}

TEST(RechercheFichiers, SortByColumnAndDeleteOnlyResults) {
  TDossierTemporaire d;
  EcrireFichier(d / "b/ancien.KOR", "1");
  EcrireFichier(d / "a/recent.KOR", "2");
  // Moved 40 days back so that the two dates clearly differ; files written one after the other
  // could carry the same time and leave the order open.
  fs::last_write_time(d.Chemin / "b/ancien.KOR", fs::file_time_type::clock::now() - std::chrono::hours(24 * 40));
  TRechercheFichiers r;
  r.Rechercher(d.Chemin.string(), "*.KOR");
  r.Trier(TColonneRecherche::Modifie);
  EXPECT_EQ(Noms(r), (std::vector<std::string>{"ancien.KOR", "recent.KOR"}));
  r.Trier(TColonneRecherche::Nom);
  EXPECT_EQ(Noms(r).front(), "ancien.KOR");
  // By date and by name "ancien.KOR" comes first, so this is the sort that turns the list round:
  // folder a comes before folder b.
  r.Trier(TColonneRecherche::Dossier);
  EXPECT_EQ(Noms(r).front(), "recent.KOR");

  // After the sort by folder, index 0 is a/recent.KOR. The comparison starts at the first '\r',
  // which leaves the wording of the question free.
  EXPECT_EQ(r.QuestionSuppression(0).substr(r.QuestionSuppression(0).find('\r')), "\r" + (d / "a/recent.KOR"));
  EXPECT_FALSE(r.SupprimerFichier(7));
  // A found file replaced by a folder is not removed.
  fs::remove(d.Chemin / "b/ancien.KOR");
  fs::create_directory(d.Chemin / "b/ancien.KOR");
  EXPECT_FALSE(r.SupprimerFichier(1));
  EXPECT_TRUE(fs::exists(d.Chemin / "b/ancien.KOR"));
  EXPECT_TRUE(r.SupprimerFichier(0));
  EXPECT_FALSE(fs::exists(d.Chemin / "a/recent.KOR"));
  // The refused entry stays in the list: two results less the one deleted.
  EXPECT_EQ(r.NombreTrouves(), 1u);
}

TEST(RechercheFichiers, SelectionCaption) {
  TDossierTemporaire d;
  EcrireFichier(d / "vide.KOR", "");
  EXPECT_TRUE(FichierOuvrable(d / "vide.KOR"));
  EXPECT_EQ(DecrireSelection(d / "vide.KOR", nullptr), "");  // enabled, but no version shown

  std::string app = "\xFE\xFF";
  std::string entete(64, '\0');
  entete[0] = 10; entete[2] = 0; entete[4] = 1; entete[6] = 10;
  EcrireFichier(d / "m.app", app + entete);
  EXPECT_NE(DecrireSelection(d / "m.app", nullptr).find(" 10.0.1.10"), std::string::npos);
  // The length 4 is given because the literal holds zero bytes; without it the string would end
  // after the first two.
  EcrireFichier(d / "q.qzt", std::string("\xFF\xFF\x00\x00", 4) + entete);
  EXPECT_NE(DecrireSelection(d / "q.qzt", nullptr).find(" 10.0.1.10"), std::string::npos);
  EcrireFichier(d / "court.app", app + "abc");  // truncated header: unknown format, no crash
  EXPECT_EQ(DecrireSelection(d / "court.app", nullptr).find(" 10."), std::string::npos);

  EcrireFichier(d / "base.KOR", "donnees");
  // Answers for whatever path it is given. It returns four numbers, yet the caption ends with
  // three, " 10.0.1", which is seven characters.
  auto lecteur = [](const std::string&) { return std::optional<std::vector<int32_t>>({{10, 0, 1, 10}}); };
  std::string t = DecrireSelection(d / "base.KOR", lecteur);
  EXPECT_EQ(t.substr(t.size() - 7), " 10.0.1");
  // The reader would have answered here too, so the empty caption comes from the missing file.
  EXPECT_EQ(DecrireSelection(d / "absent.KOR", lecteur), "");
}
