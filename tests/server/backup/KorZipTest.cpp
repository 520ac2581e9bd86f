#include "server/backup/KorZip.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <map>

#include "FauxGestionnaire.h"
#include "foundation/objects/Fondation.h"
#include "netbase/ExceptionNet.h"
#include "netbase/NetBase.h"
#include "netbase/NetFichier.h"

namespace korvale {
namespace {

using namespace test;
namespace fs = std::filesystem;

// Stored name -> content of every entry of a zip.
std::map<std::string, std::string> LireZip(const std::string& chemin) {
  std::map<std::string, std::string> contenu;
  int code = 0;
  zip_t* z = zip_open(chemin.c_str(), ZIP_RDONLY, &code);
  if (!z) return contenu;
  for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
    zip_stat_t st;
    zip_stat_index(z, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW, &st);
    std::string octets(st.size, '\0');
    zip_file_t* f = zip_fopen_index(z, static_cast<zip_uint64_t>(i), 0);
    zip_fread(f, octets.data(), st.size);
    zip_fclose(f);
    contenu[zip_get_name(z, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW)] = octets;
  }
  zip_discard(z);
  return contenu;
}

TEST(CompresseurAbZipper, ArchiveNameTakesZipExtensionUnlessItHasOne) {
  const std::pair<const char*, const char*> cas[] = {
      {"/b/Lycee.Zip", "/b/Lycee.Zip"}, {"/b/Lycee.ZIP", "/b/Lycee.ZIP"}, {"/b/Lycee.KOR", "/b/Lycee.KOR.zip"},
      {"/b/Lycee", "/b/Lycee.zip"},     {"/b/zip", "/b/zip.zip"},
  };
  for (const auto& [nom, attendu] : cas) {
    TCompresseurAbZipper zipper(nom);
    EXPECT_EQ(zipper.DonnerNomFichier(), attendu) << nom;
  }
}

struct KorZipFichiers : ::testing::Test {
  TDossierTemporaire d;
};

TEST_F(KorZipFichiers, FilesAndStreamsAreStoredUnderTheirBareNames) {
  EcrireFichier(d / "bases/B.KOR", "disque");
  EcrireFichier(d / "bases/B.ELV", "ancien");
  TCompresseurAbZipper zipper(d / "sortie");
  EXPECT_FALSE(zipper.AjouterFichier(d / "bases/absent.KOR"));
  EXPECT_FALSE(zipper.AjouterFichier(d / "bases"));  // a folder is no file
  EXPECT_TRUE(zipper.AjouterFichier(d / "bases/B.KOR"));
  TFluxMemoire flux;
  flux.Ecrire("en memoire", 10);
  flux.DefinirPosition(3);
  TFluxMemoire orphelin;
  EXPECT_FALSE(zipper.AjouterFlux(d / "bases/absent.ELV", orphelin));  // no such file on disk
  EXPECT_TRUE(zipper.AjouterFlux(d / "bases/B.ELV", flux));
  EXPECT_EQ(flux.Position(), 3);
  // The stream's content is the one it had when added.
  flux.DefinirPosition(0);
  flux.Ecrire("EN", 2);
  std::string erreur;
  ASSERT_TRUE(zipper.Enregistrer(erreur)) << erreur;
  EXPECT_EQ(LireZip(d / "sortie.zip"),
            (std::map<std::string, std::string>{{"B.KOR", "disque"}, {"B.ELV", "en memoire"}}));
}

TEST_F(KorZipFichiers, ZipperFichierConvertsOnlyTheFileNameToAscii) {
  // Windows-1252 names: folder "Donn\xE9es", file "\xC9l\xE8ve \xE9t\xE9.qzt".
  const std::string dossier = d / "Donn\xE9" "es";
  const std::string fichier = dossier + "/\xC9l\xE8ve \xE9t\xE9.qzt";
  EcrireFichier(fichier, "contenu");
  const std::string attendu = dossier + "/Eleve ete.zip";
  EcrireFichier(attendu, "un ancien fichier");
  std::string zip, erreur;
  ASSERT_TRUE(ZipperFichier(fichier, zip, erreur)) << erreur;
  EXPECT_EQ(zip, attendu);
  EXPECT_EQ(LireZip(zip), (std::map<std::string, std::string>{{"\xC9l\xE8ve \xE9t\xE9.qzt", "contenu"}}));
  // A file that cannot be read: failure, and the zip of that path stays as it was.
  EXPECT_FALSE(ZipperFichier(dossier + "/\xC9l\xE8ve \xE9t\xE9.KOR", zip, erreur));
  EXPECT_EQ(zip, attendu);
  EXPECT_FALSE(erreur.empty());
  EXPECT_EQ(LireZip(attendu).size(), 1u);
}

// A base whose files are open: each gives its open stream; a closed file that exists is taken
// from the disk, a missing one is skipped; the names join the archive list.
TEST_F(KorZipFichiers, OpenBaseCompressesEveryFile) {
  InitialiserFondation();
  InitialiserBaseReseau();
  TNetBase* base = new TNetBase();
  struct TFin {
    TNetBase* b;
    ~TFin() { b->Free(); }
  } fin{base};
  ASSERT_TRUE(base->ChangerNomFichier(d / "b.SMP"));
  base->AjouterFichier("ELV", nullptr);
  base->AjouterFichier("CLA", nullptr);
  base->AjouterFichier("NOT", nullptr);
  EcrireFichier(d / "b.SMP", "controle");
  EcrireFichier(d / "b.ELV", "eleves");
  ASSERT_TRUE(base->OuvrirFichiers({GOF_LectureSeule}));
  EcrireFichier(d / "b.CLA", "classes");  // exists, not open
  TCompresseurAbZipper zipper(d / "b(SMP).zip");
  base->CompresserFichiers(zipper);
  EXPECT_EQ(zipper.DonnerListeArchive(), (std::vector<std::string>{d / "b.SMP", d / "b.ELV", d / "b.CLA"}));
  std::string erreur;
  ASSERT_TRUE(zipper.Enregistrer(erreur)) << erreur;
  EXPECT_EQ(LireZip(d / "b(SMP).zip"),
            (std::map<std::string, std::string>{{"b.SMP", "controle"}, {"b.ELV", "eleves"}, {"b.CLA", "classes"}}));

  // Two files of one stored name (case-blind): refused, nothing listed.
  base->DonnerFichier(3)->DefinirNomFichier(d / "B.smp", true);
  TCompresseurAbZipper double_(d / "double.zip");
  EXPECT_THROW(base->CompresserFichiers(double_), EExceptionNet);
  EXPECT_TRUE(double_.DonnerListeArchive().empty());
  base->FermerFichiers();
}

}  // namespace
}  // namespace korvale
