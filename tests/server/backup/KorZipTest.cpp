#include "server/backup/KorZip.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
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

// A zip written with libzip directly: the names as given, links where asked.
struct TEntreeBrute {
  std::string Nom, Contenu;
  bool Lien = false;
};
void EcrireZipBrut(const std::string& chemin, const std::vector<TEntreeBrute>& entrees) {
  int code = 0;
  zip_t* z = zip_open(chemin.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  ASSERT_NE(z, nullptr);
  for (const TEntreeBrute& e : entrees) {
    const zip_int64_t i = zip_file_add(z, e.Nom.c_str(), zip_source_buffer(z, e.Contenu.data(), e.Contenu.size(), 0), 0);
    ASSERT_GE(i, 0);
    if (e.Lien) zip_file_set_external_attributes(z, static_cast<zip_uint64_t>(i), 0, ZIP_OPSYS_UNIX, (S_IFLNK | 0777u) << 16);
  }
  ASSERT_EQ(zip_close(z), 0);
}

// Rewrites the uncompressed size of every entry, in its local and its central header.
void FalsifierTaille(const std::string& chemin, uint32_t taille) {
  std::string octets = LireFichier(chemin);
  auto ecrire = [&](size_t pos) {
    for (int k = 0; k < 4; ++k) octets[pos + k] = static_cast<char>((taille >> (8 * k)) & 0xFF);
  };
  for (size_t p = 0; p + 46 <= octets.size(); ++p) {
    if (octets.compare(p, 4, "PK\x03\x04") == 0) ecrire(p + 22);
    if (octets.compare(p, 4, "PK\x01\x02") == 0) ecrire(p + 24);
  }
  EcrireFichier(chemin, octets);
}

struct ExtractionUnique : ::testing::Test {
  TDossierTemporaire d;
  std::string dossier, fichier, erreur;
  TResultatExtraction Extraire(const TLimitesZip& limites = {}) {
    return ExtraireEntreeUnique(d / "a.zip", ".xml", d / "zone/TEMPORAIRE", "Sconet.xml", dossier, fichier, erreur,
                                limites);
  }
  // Nothing at all under the zone nor beside it but the archive.
  void VerifierRienEcrit(const std::string& cas) {
    EXPECT_TRUE(dossier.empty() && fichier.empty()) << cas;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(d.Chemin, ec), fin; it != fin; it.increment(ec))
      if (it->is_regular_file()) {
        EXPECT_EQ(it->path(), d.Chemin / "a.zip") << cas;
      }
  }
};

TEST_F(ExtractionUnique, TheOneXmlFileIsWrittenUnderTheFixedNameInAFreshFolder) {
  EcrireZipBrut(d / "a.zip", {{"sous/ElevesSansAdresses.XML", "<BEE_ELEVES/>"}});
  std::vector<std::pair<uint64_t, uint64_t>> etapes;
  ASSERT_EQ(ExtraireEntreeUnique(d / "a.zip", ".xml", d / "zone/TEMPORAIRE", "Sconet.xml", dossier, fichier, erreur,
                                 {}, [&](uint64_t fait, uint64_t total) { etapes.emplace_back(fait, total); }),
            TResultatExtraction::Extrait)
      << erreur;
  EXPECT_EQ(fs::path(dossier).parent_path(), d.Chemin / "zone/TEMPORAIRE");
  const std::string nom = fs::path(dossier).filename();
  EXPECT_EQ(nom.size(), 38u);
  EXPECT_EQ(nom.front(), '{');
  EXPECT_EQ(fichier, (fs::path(dossier) / "Sconet.xml").string());
  EXPECT_EQ(LireFichier(fichier), "<BEE_ELEVES/>");
  ASSERT_FALSE(etapes.empty());
  EXPECT_EQ(etapes.back(), (std::pair<uint64_t, uint64_t>{13, 13}));
  // A second archive gets a folder of its own.
  std::string autreDossier = dossier;
  ASSERT_EQ(Extraire(), TResultatExtraction::Extrait);
  EXPECT_NE(dossier, autreDossier);
}

TEST_F(ExtractionUnique, ArchivesNotOfOneXmlFileAreIgnoredAndUnsafeOnesRefused) {
  struct TCas {
    const char* Nom;
    std::vector<TEntreeBrute> Entrees;
    TResultatExtraction Attendu;
  };
  const TCas cas[] = {
      {"two files", {{"a.xml", "<a/>"}, {"b.xml", "<b/>"}}, TResultatExtraction::Ignore},
      {"one text file", {{"a.txt", "texte"}}, TResultatExtraction::Ignore},
      {"one folder", {{"a.xml/", ""}}, TResultatExtraction::Ignore},
      {"empty", {}, TResultatExtraction::Ignore},
      {"climbing name", {{"../x.xml", "<x/>"}}, TResultatExtraction::Refuse},
      {"deep climbing name", {{"a/../../x.xml", "<x/>"}}, TResultatExtraction::Refuse},
      {"absolute name", {{"/tmp/x.xml", "<x/>"}}, TResultatExtraction::Refuse},
      {"link", {{"x.xml", "/etc/passwd", true}}, TResultatExtraction::Refuse},
  };
  for (const TCas& c : cas) {
    if (c.Entrees.empty()) {
      // libzip writes no file for an empty archive: the end record alone.
      EcrireFichier(d / "a.zip", std::string("PK\x05\x06", 4) + std::string(18, '\0'));
    } else {
      EcrireZipBrut(d / "a.zip", c.Entrees);
    }
    erreur.clear();
    EXPECT_EQ(Extraire(), c.Attendu) << c.Nom;
    EXPECT_EQ(erreur.empty(), c.Attendu == TResultatExtraction::Ignore) << c.Nom << ": " << erreur;
    VerifierRienEcrit(c.Nom);
    EXPECT_FALSE(fs::exists(d.Chemin / "x.xml")) << c.Nom;
  }
}

TEST_F(ExtractionUnique, OversizedEntriesAreRefusedWhetherDeclaredOrInflated) {
  const std::string gros(2 << 20, 'A');
  TLimitesZip limites;
  limites.TailleMaxEntree = 1 << 20;
  // Declared past the limit.
  EcrireZipBrut(d / "a.zip", {{"gros.xml", gros}});
  EXPECT_EQ(Extraire(limites), TResultatExtraction::Refuse);
  VerifierRienEcrit("declared");
  // Declared as 2 GiB: past the default limit of a file of one entry.
  FalsifierTaille(d / "a.zip", 0x80000000u);
  EXPECT_EQ(Extraire(TLimitesZip{1, uint64_t(1) << 30, uint64_t(1) << 30}), TResultatExtraction::Refuse);
  VerifierRienEcrit("2 GiB");
  // Declared small, inflating to more: stopped as it passes the declared size.
  EcrireZipBrut(d / "a.zip", {{"gros.xml", gros}});
  FalsifierTaille(d / "a.zip", 100);
  EXPECT_EQ(Extraire(limites), TResultatExtraction::Refuse);
  VerifierRienEcrit("inflated");
  EXPECT_FALSE(erreur.empty());
}

}  // namespace
}  // namespace korvale
