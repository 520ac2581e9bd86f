/*
 * Exercises the backup code on real files: zips of a base packed and unpacked, the daily archiving
 * run with its pruning, and the list of backups and archives from which a base is restored. The
 * zip tests go through CompacterBase and DecompacterBase, and where a refusal is expected they
 * compare the folder tree to see that nothing was written. The archiving tests share a fixture
 * that places a fake base file and a test-driven wall clock under TArchivage, so the due hour and
 * the day folder's name are known in advance. The last tests send list entries through their
 * binary form and back before restoring, and check that names and truncated answers are refused.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "FauxGestionnaire.h"
#include "foundation/objects/Flux.h"
#include "foundation/system/DateHeure.h"
#include "foundation/text/BinaryFormatter.h"
#include "netbase/files/FichierSemaphore.h"
#include "server/backup/Archivage.h"
#include "server/backup/KorZip.h"
#include "server/backup/RestaurationBase.h"

namespace korvale {
namespace {

using namespace test;
namespace fs = std::filesystem;

// ---- Zip archives of bases ----

TEST(KorZip, StoredNamesAreReducedOrRefused) {
  // An empty expected string means the name is refused. Backslashes turn into slashes first, so
  // "\\etc\\x" is refused as absolute just like "/etc/x". Empty and "." parts drop out ("./a//b"
  // gives "a/b"), but a ".." refuses the name instead of being resolved.
  const std::pair<const char*, const char*> cas[] = {
      {"Lycee.KOR", "Lycee.KOR"},   {"PHOTO\\3\\a.jpg", "PHOTO/3/a.jpg"}, {"./a//b", "a/b"},
      {"../x", ""},                 {"a/../../x", ""},                    {"/etc/x", ""},
      {"\\etc\\x", ""},             {"C:x", ""},                          {"a\nb", ""},
      {"", ""},                     {"dossier/", "dossier"},
  };
  for (const auto& [nom, attendu] : cas) EXPECT_EQ(NormaliserNomEntreeZip(nom), attendu) << nom;
  EXPECT_EQ(NomZipPropose("/srv/Bases/Lycee.KOR"), "/srv/Bases/Lycee(KOR).zip");
}

// gtest builds a new fixture for each test, so each gets its own temporary folder, removed by the
// destructor. `d / "x"` yields a std::string, while `d.Chemin / "x"` yields a path.
struct Zips : ::testing::Test {
  TDossierTemporaire d;
};

// The base number 3 given to CompacterBase picks the folders PHOTO/3 and DocJoint/3. Three files
// are planted to be left out: the .sem lock, the base of another name, and the text file among the
// photos.
TEST_F(Zips, BaseWithCompanionsPacksAndUnpacksIntoANewBase) {
  EcrireFichier(d / "bases/Lycee.KOR", "base");
  EcrireFichier(d / "bases/Lycee.DEV", "devoirs");
  EcrireFichier(d / "bases/Lycee.sem", "verrou");
  EcrireFichier(d / "bases/Autre.KOR", "autre");
  EcrireFichier(d / "prog/PHOTO/3/ELEVES/e1.jpg", "eleve");
  EcrireFichier(d / "prog/PHOTO/3/ENSEIGNANTS/p1.jpg", "prof");
  EcrireFichier(d / "prog/PHOTO/3/ELEVES/notes.txt", "non");
  EcrireFichier(d / "prog/Courrier/lettre.rtf", "lettre");
  EcrireFichier(d / "prog/DocJoint/3/doc.pdf", "doc");
  EXPECT_EQ(ListerFichiersBase(d / "bases/Lycee.KOR"),
            (std::vector<std::string>{d / "bases/Lycee.DEV", d / "bases/Lycee.KOR"}));
  TOptionsZipBase options;
  options.AvecPhotos = options.AvecLettresType = options.AvecDocumentsJoints = true;
  std::string erreur;
  const std::string zip = NomZipPropose(d / "bases/Lycee.KOR");
  ASSERT_TRUE(CompacterBase(d / "bases/Lycee.KOR", zip, d / "prog", 3, options, erreur)) << erreur;

  // Files of the base take the new base's name and keep their extension, so Lycee.DEV becomes
  // Nouvelle.DEV. Photos, letters and joined documents keep their relative paths under the program
  // folder, here prog2 so that the originals in prog cannot satisfy the checks.
  ASSERT_TRUE(DecompacterBase(zip, d / "ailleurs/Nouvelle.KOR", d / "prog2", erreur)) << erreur;
  EXPECT_EQ(LireFichier(d / "ailleurs/Nouvelle.KOR"), "base");
  EXPECT_EQ(LireFichier(d / "ailleurs/Nouvelle.DEV"), "devoirs");
  EXPECT_FALSE(fs::exists(d / "ailleurs/Nouvelle.sem"));
  EXPECT_EQ(LireFichier(d / "prog2/PHOTO/3/ELEVES/e1.jpg"), "eleve");
  EXPECT_EQ(LireFichier(d / "prog2/PHOTO/3/ENSEIGNANTS/p1.jpg"), "prof");
  EXPECT_FALSE(fs::exists(d / "prog2/PHOTO/3/ELEVES/notes.txt"));
  EXPECT_EQ(LireFichier(d / "prog2/Courrier/lettre.rtf"), "lettre");
  EXPECT_EQ(LireFichier(d / "prog2/DocJoint/3/doc.pdf"), "doc");
}

// The journal goes in only when asked and when its file exists; unpacked, it lands beside the new
// base under the base's name.
TEST_F(Zips, TheJournalIsPackedWhenAskedAndUnpacksBesideTheBase) {
  EcrireFichier(d / "bases/Lycee.KOR", "base");
  EcrireFichier(d / "donnees/journal.htm", "evenements");
  TOptionsZipBase options;
  // The path alone does not put the journal in: the first archive is made with AvecJournal still
  // at its default, and no Sans.log may appear.
  options.CheminJournal = d / "donnees/journal.htm";
  std::string erreur;
  ASSERT_TRUE(CompacterBase(d / "bases/Lycee.KOR", d / "sans.zip", d / "prog", 3, options, erreur)) << erreur;
  ASSERT_TRUE(DecompacterBase(d / "sans.zip", d / "a/Sans.KOR", d / "prog", erreur)) << erreur;
  EXPECT_FALSE(fs::exists(d / "a/Sans.log"));

  options.AvecJournal = true;
  ASSERT_TRUE(CompacterBase(d / "bases/Lycee.KOR", d / "avec.zip", d / "prog", 3, options, erreur)) << erreur;
  ASSERT_TRUE(DecompacterBase(d / "avec.zip", d / "b/Avec.KOR", d / "prog", erreur)) << erreur;
  EXPECT_EQ(LireFichier(d / "b/Avec.KOR"), "base");
  // The stored journal loses its own name: journal.htm comes out as Avec.log, after the base
  // Avec.KOR.
  EXPECT_EQ(LireFichier(d / "b/Avec.log"), "evenements");

  options.CheminJournal = d / "donnees/absent.htm";  // no journal yet: the base alone
  ASSERT_TRUE(CompacterBase(d / "bases/Lycee.KOR", d / "vide.zip", d / "prog", 3, options, erreur)) << erreur;
  ASSERT_TRUE(DecompacterBase(d / "vide.zip", d / "c/Vide.KOR", d / "prog", erreur)) << erreur;
  EXPECT_FALSE(fs::exists(d / "c/Vide.log"));
}

TEST_F(Zips, PhotosStoredWithoutAStudentLevelGoUnderIt) {
  EcrireFichier(d / "src/PHOTO/12/a.jpg", "a");
  // Both entries read the same source file; only the stored names differ. "PHOTO/12/a.jpg" gains
  // the ELEVES level, while "PHOTO/12/b.JPG" fails the case-sensitive photo test and is renamed
  // after the base, as B.JPG.
  std::vector<TEntreeZip> entrees{{"PHOTO/12/a.jpg", d / "src/PHOTO/12/a.jpg"}, {"PHOTO/12/b.JPG", d / "src/PHOTO/12/a.jpg"}};
  std::string erreur;
  ASSERT_TRUE(EcrireZip(d / "p.zip", entrees, erreur)) << erreur;
  ASSERT_TRUE(DecompacterBase(d / "p.zip", d / "cible/B.KOR", d / "prog", erreur)) << erreur;
  EXPECT_TRUE(fs::exists(d / "prog/PHOTO/12/ELEVES/a.jpg"));
  EXPECT_TRUE(fs::exists(d / "cible/B.JPG"));  // ".JPG" is no photo: a file of the base
}

// A zip with one good entry and then the crafted one, written with libzip directly.
void EcrireZipPiege(const std::string& chemin, const std::string& nom, bool lien) {
  // The ASSERT macros return from this helper only, so a caller carries on after a failure here.
  // The good entry goes in first: an unpacker that wrote as it read would leave a file behind
  // before meeting the bad one.
  int code = 0;
  zip_t* z = zip_open(chemin.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  ASSERT_NE(z, nullptr);
  // zip_source_buffer does not copy the bytes, and libzip reads them only in zip_close, so both
  // arrays must outlive that call.
  static const char bon[] = "ok", piege[] = "/tmp/ailleurs";
  zip_file_add(z, "Bon.KOR", zip_source_buffer(z, bon, 2, 0), 0);
  const zip_int64_t i = zip_file_add(z, nom.c_str(), zip_source_buffer(z, piege, sizeof piege - 1, 0), 0);
  ASSERT_GE(i, 0);
  // The Unix file mode sits in the upper 16 bits of the external attributes, hence the shift. With
  // S_IFLNK set there, the entry is a symbolic link and its content, "/tmp/ailleurs", is the
  // link's target.
  if (lien) zip_file_set_external_attributes(z, i, 0, ZIP_OPSYS_UNIX, (S_IFLNK | 0777u) << 16);
  ASSERT_EQ(zip_close(z), 0);
}

TEST_F(Zips, CraftedEntriesRefuseTheWholeArchiveAndWriteNothing) {
  // The flag marks an entry stored as a link. For the photo names, taking "PHOTO" out of
  // ".PHOTO./.PHOTO./x.jpg" leaves "../../x.jpg", and "..PHOTO/x.jpg" becomes "../x.jpg": a check
  // made only on the stored name would let them through.
  const std::pair<std::string, bool> cas[] = {
      {"../x", false}, {"/etc/x", false}, {"a/../../x", false}, {"DocJoint/../../x", false}, {"lien", true},
      {"Courrier/lien", true},
      // Names that the photo rule (taking "PHOTO" out of folder names) turns into "..".
      {".PHOTO./.PHOTO./x.jpg", false}, {"a/.PHOTO./.PHOTO./.PHOTO./x.jpg", false},
      {".photo./.PhOtO./x.jpg", false}, {"PHOTO/.PHOTO./.PHOTO./.PHOTO./.PHOTO./x.jpg", false},
      {"..PHOTO/x.jpg", false}};
  for (const auto& [nom, lien] : cas) {
    // The target lies two levels below the temporary folder, so a name climbing one or two levels
    // from it still lands where the checks below can see it.
    fs::create_directories(d.Chemin / "zone/cible");
    EcrireZipPiege(d / "piege.zip", nom, lien);
    std::string erreur;
    EXPECT_FALSE(DecompacterBase(d / "piege.zip", d / "zone/cible/B.KOR", d / "zone/prog", erreur)) << nom;
    EXPECT_NE(erreur.find("refusée"), std::string::npos) << erreur;
    EXPECT_TRUE(fs::is_empty(d.Chemin / "zone/cible")) << nom;
    EXPECT_FALSE(fs::exists(d.Chemin / "zone/prog")) << nom;
    EXPECT_FALSE(fs::exists(d.Chemin / "x")) << nom;
    EXPECT_FALSE(fs::exists(d.Chemin / "zone/x")) << nom;
    std::vector<std::string> ecrits;
    // Relative paths keep the random folder name out of the comparison, and the sort is needed
    // because directory iteration has no set order.
    for (auto& e : fs::recursive_directory_iterator(d.Chemin)) ecrits.push_back(e.path().lexically_relative(d.Chemin).string());
    std::sort(ecrits.begin(), ecrits.end());
    EXPECT_EQ(ecrits, (std::vector<std::string>{"piege.zip", "zone", "zone/cible"})) << nom;
    // The zone is rebuilt for each case, so a file left by one case cannot blur the result of the
    // next.
    fs::remove_all(d.Chemin / "zone");
  }
}

// Every file under the folder with its content.
std::map<std::string, std::string> ContenuArborescence(const fs::path& racine) {
  // Folders are entered with the value "/", so a newly made empty folder shows up as a difference
  // too. The map orders by path, which lets two snapshots be compared with ==.
  std::map<std::string, std::string> contenu;
  for (auto& e : fs::recursive_directory_iterator(racine))
    contenu[e.path().lexically_relative(racine).string()] = e.is_regular_file() ? LireFichier(e.path()) : "/";
  return contenu;
}

// Only a base's own files may be restored beside the target: a save journal would be carried
// out at the next opening, a "~" file renamed by it; a lock or a temporary is the program's.
TEST_F(Zips, EntriesThatAreNoBaseFileRefuseTheArchiveAndLeaveTheFolderAsItWas) {
  EcrireFichier(d / "zone/cible/Autre.KOR", "une autre base");
  EcrireFichier(d / "zone/cible/B.KOR", "la base remplacee");
  EcrireFichier(d / "zone/prog/Courrier/l.rtf", "lettre");
  // This snapshot is taken once for the whole loop, since no case may change the zone. It covers
  // B.KOR, which the valid first entry of each archive would replace if unpacking began before
  // every name was checked.
  const auto avant = ContenuArborescence(d.Chemin / "zone");
  for (const char* nom : {"x.journal", "Lycee.JOURNAL", "dossier/B.journal-ecarte", "Lycee.KOR.abc123~", "x.KOR~",
                          "Lycee.sem", "Lycee.tmp", "Lycee.ZIP", "Lycee.bak"}) {
    EcrireZipPiege(d / "piege.zip", nom, false);
    std::string erreur;
    EXPECT_FALSE(DecompacterBase(d / "piege.zip", d / "zone/cible/B.KOR", d / "zone/prog", erreur)) << nom;
    EXPECT_NE(erreur.find("refusée"), std::string::npos) << erreur;
    EXPECT_EQ(ContenuArborescence(d.Chemin / "zone"), avant) << nom;
  }
  // The base packer leaves them out as well.
  for (const char* nom : {"bases/Lycee.KOR", "bases/Lycee.ELE", "bases/Lycee.journal", "bases/Lycee.KOR.abc123~",
                          "bases/Lycee.journal-ecarte"})
    EcrireFichier(d / nom, "x");
  // The comparison also fixes the order of the list: Lycee.ELE comes first although Lycee.KOR was
  // written first.
  EXPECT_EQ(ListerFichiersBase(d / "bases/Lycee.KOR"),
            (std::vector<std::string>{d / "bases/Lycee.ELE", d / "bases/Lycee.KOR"}));
}

// An entry found damaged only while it is inflated (its checksum) comes after entries already
// inflated: none of them takes its place, and no folder is left made.
TEST_F(Zips, ADamagedEntryLeavesNothingBehind) {
  EcrireFichier(d / "zone/cible/B.KOR", "la base remplacee");
  const std::string marqueur = "CONTENU-ABIME-0123456789";
  std::string erreur;
  // These entries have an empty path and carry their bytes in memory. The one to be damaged is
  // last, so that a base file and a photo precede it.
  ASSERT_TRUE(EcrireZip(d / "a.zip",
                        {{"Lycee.KOR", "", std::make_shared<const std::vector<uint8_t>>(10, 'k')},
                         {"PHOTO/4/ELEVES/1.jpg", "", std::make_shared<const std::vector<uint8_t>>(10, 'p')},
                         {"Lycee.ELE", "", std::make_shared<const std::vector<uint8_t>>(marqueur.begin(), marqueur.end())}},
                        erreur))
      << erreur;
  // Stored uncompressed: one letter of the last entry changed breaks its checksum only.
  std::string octets = LireFichier(d / "a.zip");
  // The marker is visible in the file only if the entry was stored as it is; otherwise the test
  // stops here rather than damage some other byte.
  const size_t p = octets.find(marqueur);
  ASSERT_NE(p, std::string::npos) << "the entry was compressed";
  // One letter replaces another, so sizes and offsets stay right and the archive still opens. The
  // mismatch can only show once the entry's content has been read and its checksum computed.
  octets[p] = 'X';
  EcrireFichier(d / "a.zip", octets);
  const auto avant = ContenuArborescence(d.Chemin / "zone");
  EXPECT_FALSE(DecompacterBase(d / "a.zip", d / "zone/cible/B.KOR", d / "zone/prog", erreur));
  EXPECT_EQ(ContenuArborescence(d.Chemin / "zone"), avant);
}

TEST_F(Zips, EntriesOverTheSizeLimitsAreRefused) {
  EcrireFichier(d / "gros.KOR", std::string(100000, 'a'));  // compresses to almost nothing
  std::string erreur;
  ASSERT_TRUE(EcrireZip(d / "g.zip", {{"gros.KOR", d / "gros.KOR"}}, erreur));
  TLimitesZip limites;
  // The limit counts inflated bytes: the 100000 bytes exceed 50000 even though the archive itself
  // is tiny.
  limites.TailleMaxEntree = 50000;
  EXPECT_FALSE(DecompacterBase(d / "g.zip", d / "c/B.KOR", d / "p", erreur, limites));
  EXPECT_FALSE(fs::exists(d / "c/B.KOR"));
  // The defaults come back first, so that the entry count alone can cause the second refusal: one
  // entry against a maximum of 0.
  limites = {};
  limites.NombreMaxEntrees = 0;
  EXPECT_FALSE(DecompacterBase(d / "g.zip", d / "c/B.KOR", d / "p", erreur, limites));
  // The same archive passes under the default limits, which shows that the two refusals came from
  // the limits and not from the file.
  EXPECT_TRUE(DecompacterBase(d / "g.zip", d / "c/B.KOR", d / "p", erreur));
  EXPECT_EQ(fs::file_size(d / "c/B.KOR"), 100000u);
}

// ---- Automatic archiving ----

TEST(NomsDossiersJour, MonthDayYearWithoutLeadingZeros) {
  EXPECT_EQ(NomDossierJourArchive(EncoderDate(2008, 12, 25)), "12-25-2008");
  EXPECT_EQ(NomDossierJourArchive(EncoderDate(2009, 1, 5)), "1-5-2009");
  TDateTime date = 0;
  EXPECT_TRUE(LireNomDossierJourArchive("3-7-2008", date));
  EXPECT_EQ(date, EncoderDate(2008, 3, 7));
  // Each name breaks one rule: a leading zero, a word in place of the numbers, a day that February
  // lacks, a two-digit year, a suffix, a leading minus. Pruning depends on this strictness to
  // leave foreign folders alone.
  for (const char* autre : {"12-05-2008", "photos-2008", "2-30-2008", "3-7-08", "3-7-2008.sem", "-3-7-2008"})
    EXPECT_FALSE(LireNomDossierJourArchive(autre, date)) << autre;
}

// Member order matters: murale keeps a reference to horloge and starts from jour, so both must be
// declared before it. Its wall clock reads 9:00 on 25 December 2008 when the test clock is at 0.
struct Archives : ::testing::Test {
  TDossierTemporaire d;
  THorlogeTest horloge;
  TDateTime jour = EncoderDate(2008, 12, 25);
  THorlogeMuraleTest murale{horloge, jour + 9.0 / 24};
  TFauxGestionnaire base;
  std::unique_ptr<TArchivage> archivage;
  std::vector<std::string> messages;

  // The base's path and file are set before TArchivage is built on them, because the default
  // archive folder is expected to follow the base's name. The callback keeps the message key and
  // drops the number.
  void SetUp() override {
    base.Chemin = d / "bases/Lycee.KOR";
    base.Contenu = "enregistrements v1";
    EcrireFichier(base.Chemin, base.Contenu);
    archivage = std::make_unique<TArchivage>(base, murale, d / "prog");
    archivage->DefinirSurMessage([this](const std::string& cle, int32_t) { messages.push_back(cle); });
  }
  std::string Dossier() const { return d / "bases/Archives_Lycee"; }
};

TEST_F(Archives, RunWritesTheDayFolderWithTheBaseAndItsZips) {
  EXPECT_EQ(archivage->Parametres().Dossier, Dossier());
  // Archiving is due at 8:00 and the clock stands at 9:00, so the check below finds it an hour
  // late and runs at once.
  EXPECT_NEAR(archivage->Parametres().ProchainArchivage, jour + 8.0 / 24, 1e-9);
  EcrireFichier(d / "prog/PHOTO/3/ELEVES/e.jpg", "e");
  EcrireFichier(d / "prog/Courrier/l.rtf", "l");
  archivage->Parametres().AvecPhotos = archivage->Parametres().AvecLettresType = 1;
  archivage->Parametres().AvecDocumentsJoints = 1;  // no DocJoint folder: an empty zip
  ASSERT_TRUE(archivage->VerifierArchivage());
  EXPECT_FALSE(archivage->EstEnErreur());
  const fs::path jourDossier = fs::path(Dossier()) / "12-25-2008";
  EXPECT_EQ(LireFichier(jourDossier / "Lycee_ARCH.KOR"), "enregistrements v1");
  for (const char* zip : {"PHOTO.zip", "Courrier.zip", "DocJoint.zip"}) EXPECT_TRUE(fs::exists(jourDossier / zip)) << zip;
  EXPECT_FALSE(fs::exists(jourDossier / "Lycee_ARCH.sem"));
  std::string erreur;
  ASSERT_TRUE(DecompacterBase((jourDossier / "PHOTO.zip").string(), d / "x/B.KOR", d / "prog2", erreur)) << erreur;
  EXPECT_TRUE(fs::exists(d / "prog2/PHOTO/3/ELEVES/e.jpg"));
  // The next run is set for 8:00 the following day, not 24 hours after this late one. The settings
  // are saved once, so the new date is stored with the base.
  EXPECT_NEAR(archivage->Parametres().ProchainArchivage, jour + 1 + 8.0 / 24, 1e-9);
  EXPECT_EQ(base.ParametresEcrits, 1);
  EXPECT_FALSE(archivage->VerifierArchivage());  // not due again today
}

TEST_F(Archives, FailedCopyIsReportedAndSetsTheFlag) {
  base.EchecCopie = true;
  EXPECT_FALSE(archivage->ArchiverLaBaseCourante());
  EXPECT_TRUE(archivage->EstEnErreur());
  // True is returned although the copy fails again: the result says that a run was due, not that
  // it succeeded. After both failed runs a single message is expected.
  EXPECT_TRUE(archivage->VerifierArchivage());
  EXPECT_EQ(messages, std::vector<std::string>{"KorArchivageEtSauvegardePbArchivage"});
}

TEST_F(Archives, PruningKeepsTheNewestAndTouchesOnlyItsOwnFolders) {
  // 16 day folders from 1-1-2008, plus entries that are not archiving's own.
  for (int i = 1; i <= 16; ++i) EcrireFichier(Dossier() + "/1-" + std::to_string(i) + "-2008/Lycee_ARCH.KOR", "x");
  // These four are older than every real day folder, so pruning by date alone would take them
  // first. Two have names that do not parse, one is a plain file and one a link to a folder,
  // although "1-1-1999" and "1-1-2001" are well-formed day names.
  EcrireFichier(Dossier() + "/12-05-2000/garder", "main");
  EcrireFichier(Dossier() + "/photos-2008/garder", "photos");
  EcrireFichier(Dossier() + "/1-1-1999", "un fichier");
  EcrireFichier(d / "dehors/garder", "dehors");
  fs::create_directory_symlink(d.Chemin / "dehors", Dossier() + "/1-1-2001");
  // The test expects 15 folders to be kept by default: 17 less 15 leaves two to remove, the
  // oldest, 1-1-2008 and 1-2-2008.
  ASSERT_TRUE(archivage->ArchiverLaBaseCourante());  // adds 12-25-2008: 17 of archiving's own
  EXPECT_FALSE(fs::exists(Dossier() + "/1-1-2008"));
  EXPECT_FALSE(fs::exists(Dossier() + "/1-2-2008"));
  EXPECT_TRUE(fs::exists(Dossier() + "/1-3-2008"));
  EXPECT_TRUE(fs::exists(Dossier() + "/12-25-2008"));
  for (const char* garde : {"12-05-2000/garder", "photos-2008/garder", "1-1-1999", "1-1-2001"})
    EXPECT_TRUE(fs::exists(Dossier() + "/" + garde)) << garde;
  // Had pruning followed the link 1-1-2001, this file outside the archive folder would be gone.
  EXPECT_TRUE(fs::exists(d / "dehors/garder"));
  EXPECT_TRUE(messages.empty());
}

TEST_F(Archives, ALockedFolderStaysAndNoYoungerOneGoesInItsPlace) {
  for (int i = 1; i <= 4; ++i) EcrireFichier(Dossier() + "/1-" + std::to_string(i) + "-2008/Lycee_ARCH.KOR", "x");
  archivage->Parametres().NbArchivesConservees = 2;
  TypeFichierSemaphore autre;
  // The lock is a .sem file beside the day folder, bearing its name. With 4 folders and 2 to keep,
  // 1-1 and 1-2 are surplus; 1-1 is locked, so only 1-2 goes, and 1-3 is not taken to make up the
  // number.
  ASSERT_TRUE(CreerFichierSemaphore(autre, Dossier() + "/1-1-2008.sem"));
  EXPECT_EQ(archivage->DetruireAnciennesArchivesSiBesoin(), 1);
  EXPECT_TRUE(fs::exists(Dossier() + "/1-1-2008"));
  EXPECT_FALSE(fs::exists(Dossier() + "/1-2-2008"));
  EXPECT_TRUE(fs::exists(Dossier() + "/1-3-2008"));
  EXPECT_TRUE(fs::exists(Dossier() + "/1-4-2008"));
  LibererFichierSemaphore(autre);
  // Three folders remain and two are to be kept, so the one just released is now removed.
  EXPECT_EQ(archivage->DetruireAnciennesArchivesSiBesoin(), 1);
  EXPECT_FALSE(fs::exists(Dossier() + "/1-1-2008"));
}

TEST_F(Archives, SettingsGoToTheBlockAndBack) {
  TypeParametresArchivage p = archivage->Parametres();
  p.AvecLettresType = 1;
  p.NbArchivesConservees = 7;
  p.Heure = 7.5 / 24;
  TParametresArchivageFichier stockes;
  EcrireParametresArchivage(p, stockes);
  // The hours are compared exactly, so the block must hold them at full precision. AvecPhotos
  // stays 0 while AvecLettresType is 1, which would reveal two flags swapped on the way.
  const TypeParametresArchivage lu = LireParametresArchivage(stockes);
  EXPECT_EQ(lu.Dossier, p.Dossier);
  EXPECT_EQ(lu.NbArchivesConservees, 7);
  EXPECT_EQ(lu.AvecLettresType, 1);
  EXPECT_EQ(lu.AvecPhotos, 0);
  EXPECT_EQ(lu.Heure, p.Heure);
  EXPECT_EQ(lu.ProchainArchivage, p.ProchainArchivage);
}

// ---- The list of backups and archives, and restoring ----

TEST_F(Archives, ListHoldsBackupsAndArchivesNewestFirst) {
  const std::string sauv = d / "bases/Sauvegardes_Lycee";
  for (int n = 1; n <= 4; ++n) {
    EcrireFichier(sauv + "/Lycee_SAUV" + std::to_string(n) + ".KOR", "s");
    // The backups are dated at 10, 20, 30 and 40 minutes and the archives at 25 and 50. Newest
    // first, that gives 50, 40, 30, 25, 20, 10, so the two kinds must be merged by date and not
    // listed one after the other.
    Dater(sauv + "/Lycee_SAUV" + std::to_string(n) + ".KOR", n * 10);
  }
  fs::create_directories(sauv + "/Lycee_SAUV9.KOR");  // a folder is never listed
  EcrireFichier(sauv + "/Autre_SAUV1.KOR", "autre base");
  // The fake manager reports a 16-byte header, and three blocks of 88 bytes follow it, yet the
  // expected count is 2: one block is not counted as a record.
  EcrireFichier(sauv + "/Lycee_SAUV1.DEV", std::string(16 + 3 * 88, '\0'));  // 2 records
  EcrireFichier(Dossier() + "/3-1-2009/Lycee_ARCH.KOR", "a");
  Dater(Dossier() + "/3-1-2009/Lycee_ARCH.KOR", 25);
  EcrireFichier(Dossier() + "/3-2-2009/Lycee_ARCH.KOR", "a");
  Dater(Dossier() + "/3-2-2009/Lycee_ARCH.KOR", 50);
  EcrireFichier(Dossier() + "/3-3-2009/autre.txt", "pas d'archive");

  const auto liste = OrdonnerInfosArchives(RechercherInfosArchives(base, sauv, Dossier()));
  std::vector<std::string> noms;
  for (const auto& e : liste) noms.push_back(e.Nom);
  EXPECT_EQ(noms, (std::vector<std::string>{"3-2-2009/Lycee_ARCH.KOR", "Lycee_SAUV4.KOR", "Lycee_SAUV3.KOR",
                                            "3-1-2009/Lycee_ARCH.KOR", "Lycee_SAUV2.KOR", "Lycee_SAUV1.KOR"}));
  EXPECT_EQ(liste[0].EstSauvegarde, 0);
  EXPECT_EQ(liste[1].EstSauvegarde, 1);
  EXPECT_EQ(liste[5].NombreDevoirs, 2);
  EXPECT_EQ(liste[4].NombreDevoirs, 0);
  // Same date: only the first found stays.
  auto doublons = RechercherInfosArchives(base, sauv, Dossier());
  // Six entries with distinct dates become five once two of them share one.
  doublons[1].Date = doublons[0].Date;
  EXPECT_EQ(OrdonnerInfosArchives(doublons).size(), 5u);
}

TEST_F(Archives, ArchivedBaseRestoredFromTheListHasTheSameRecords) {
  ASSERT_TRUE(archivage->ArchiverLaBaseCourante());
  // The open base now differs from the archive, so finding v1 again proves that the restore read
  // the archived file. The bytes above 127 are single-byte accented letters, not UTF-8.
  base.Contenu = "enregistrements v2, ab\xEEm\xE9s";
  const auto liste = OrdonnerInfosArchives(RechercherInfosArchives(base, d / "bases/Sauvegardes_Lycee", Dossier()));
  ASSERT_EQ(liste.size(), 1u);
  std::vector<TypeInfosArchive> recue;
  {
    TFluxMemoire flux;
    TBinaryFormatter ecriture(&flux, false);
    EcrireReponseInfosArchives(ecriture, liste);
    // Both formatters share one stream, and writing left it at its end; it must be rewound before
    // reading.
    flux.DefinirPosition(0);
    TBinaryFormatter lecture(&flux, false);
    ASSERT_TRUE(LireReponseInfosArchives(lecture, recue));
  }
  ASSERT_EQ(recue.size(), 1u);
  std::string erreur;
  ASSERT_TRUE(RestaurerBase(base, recue[0], d / "bases/Sauvegardes_Lycee", Dossier(), d / "bases/Lycee.KOR", erreur))
      << erreur;
  EXPECT_EQ(LireFichier(d / "bases/Lycee.KOR"), "enregistrements v1");
  // In the fake manager, OuvrirBase moves Chemin to the file it opens and EnregistrerSous moves it
  // to the file it writes. Ending on Lycee.KOR shows that the base was not left open on the
  // archive.
  EXPECT_EQ(base.Chemin, d / "bases/Lycee.KOR");
}

TEST(Restauration, NamesFromTheAnswerAreCheckedAndMalformedAnswersRefused) {
  // The first field is 1 for a backup, whose name must be a bare file name, and 0 for an archive,
  // which must be a day folder and a file. So "3-1-2009" alone is refused, and CheminInfosArchive
  // returns an empty path for a refusal.
  const std::pair<TypeInfosArchive, bool> cas[] = {
      {{1, 0, 0, 0, 0, 0, "Lycee_SAUV1.KOR"}, true},   {{1, 0, 0, 0, 0, 0, "../Lycee.KOR"}, false},
      {{1, 0, 0, 0, 0, 0, "a/Lycee.KOR"}, false},      {{0, 0, 0, 0, 0, 0, "3-1-2009/Lycee_ARCH.KOR"}, true},
      {{0, 0, 0, 0, 0, 0, "../3-1-2009/x.KOR"}, false}, {{0, 0, 0, 0, 0, 0, "3-1-2009/../../x"}, false},
      {{0, 0, 0, 0, 0, 0, "/etc/passwd"}, false},       {{0, 0, 0, 0, 0, 0, "3-1-2009"}, false},
  };
  for (const auto& [entree, accepte] : cas)
    EXPECT_EQ(!CheminInfosArchive(entree, "/s", "/a").empty(), accepte) << entree.Nom;

  TFluxMemoire flux;
  {
    TBinaryFormatter f(&flux, false);
    EcrireReponseInfosArchives(f, {{1, 2.5, 1, 2, 3, 4, "Lycee_SAUV1.KOR"}});
  }
  const std::string octets = flux.Texte();
  // The layout is a 4-byte count, then for the entry a 1-byte flag, an 8-byte date, four 4-byte
  // integers, a 4-byte length and the 15 characters of the name: 48 bytes. The edits below rely on
  // these offsets.
  ASSERT_EQ(octets.size(), 4u + 1 + 8 + 16 + 4 + 15);
  auto lire = [](const std::string& o, std::vector<TypeInfosArchive>& lues) {
    TFluxMemoire f(o);
    TBinaryFormatter b(&f, false);
    return LireReponseInfosArchives(b, lues);
  };
  std::vector<TypeInfosArchive> lues;
  // Every prefix from 0 to 47 bytes must be refused, wherever the cut falls.
  for (size_t n = 0; n < octets.size(); ++n) EXPECT_FALSE(lire(octets.substr(0, n), lues)) << n;
  std::string enorme = octets;
  // The count is stored low byte first, so it goes from 1 to 127 while the bytes hold a single
  // entry.
  enorme[0] = '\x7f';  // a count the bytes cannot hold
  EXPECT_FALSE(lire(enorme, lues));
  std::string long256 = octets.substr(0, 4 + 1 + 8 + 16);
  // The explicit size 4 is needed because the literal contains zero bytes, at which the string
  // would otherwise end. They read as 256, and 256 characters do follow, so only the limit on the
  // name's length can refuse this answer.
  long256 += std::string("\x00\x01\x00\x00", 4) + std::string(256, 'a');  // a name over 255 bytes
  EXPECT_FALSE(lire(long256, lues));
  // A refused answer hands back no partial list, even when its first entry could be read, as with
  // the count of 127.
  EXPECT_TRUE(lues.empty());
}

}  // namespace
}  // namespace korvale
