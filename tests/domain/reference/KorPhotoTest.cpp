/*
 * Checks that photos of students and teachers are stored, read, streamed by class or group,
 * deleted and exported, and that oversized pictures are shrunk. Most tests send a numbered request
 * through the fixture and look at the answer caught by the fake server, at its return value, and
 * at the files on disk. Requests name people and classes by ident, while the storage and export
 * functions take references, so tests convert between the two. A student's file is named after the
 * ident, in a folder that depends on the number of the base. The shrinking test works on images in
 * memory and needs no fixture.
 */
#include "domain/reference/KorPhoto.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorRelationGroupeEleve.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorEleveCreation.h"
#include "domain/structure/KorGroupe.h"
#include "domain/structure/KorProfesseur.h"
#include "foundation/text/ModulesRessources.h"
#include "foundation/values/Octets.h"
#include "netbase/FormatterEssai.h"
#include "network/orders/KorTraitementsRadirir.h"
#include "tests/domain/reference/ServiceDeTest.h"
#include "tests/network/orders/ServeurFactice.h"

namespace korvale {
namespace {

namespace fs = std::filesystem;

// A small picture with some detail, as JPEG.
std::vector<uint8_t> PhotoJpeg(int32_t largeur = 16, int32_t hauteur = 12, uint8_t teinte = 40) {
  std::vector<uint8_t> rgba(size_t(largeur) * size_t(hauteur) * 4);
  // Each fourth byte is the alpha and stays opaque; the others step by 7 from `teinte`. With 40
  // the first pixel is 40, 47, 54, 255, so another tint gives a picture with other bytes.
  for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = uint8_t(i % 4 == 3 ? 255 : (i * 7 + teinte) % 256);
  return EncoderJpeg(largeur, hauteur, rgba.data());
}

// The services' set-up (classes, groups, teachers, the class and group memberships, the
// services) with the photos.
class Photo : public essai::ScolariteDeTest {
 protected:
  // The program folder is pointed at the test's temporary folder before the inherited set-up runs,
  // and the photo module is started after it. Photos then land below `dossier` and not beside the
  // real program.
  void AvantBase() override {
    DefinirRepertoireProgramme(dossier.chemin.string());
    ScolariteDeTest::AvantBase();
    InitialiserPhoto();
  }
  // The request family and both folders are process-wide settings, so they are put back here to
  // keep them from reaching the next test.
  void TearDown() override {
    EnregistrerFamilleRequetes(0x830000, 0, nullptr);
    ScolariteDeTest::TearDown();
    DefinirRepertoireProgramme("");
    DefinirRacinePhotos("");
  }
  // Forwards to the student request helper and makes the payload optional, since reads and some
  // deletions send none.
  uint8_t Requete(uint32_t code, uint32_t parametre, const std::vector<uint8_t>& donnees = {}) {
    return essai::Eleve::Requete(code, parametre, donnees);
  }
  // The answer of the last request: its code and bytes (success first).
  const EnvoiFactice::Message& Reponse() { return envoi.serveur.reponses.back(); }
  // A new class whose members over the school year are the students of `membres`; its ident.
  uint32_t ClasseCreee() {
    const uint32_t classe = CreerC("3A");
    // `membres` has to be filled before this call: students added to it later do not join the
    // class.
    EXPECT_NE(classe, 0u);
    for (uint32_t ident : membres) Affecter(ident, classe);
    // CreerC gives a reference, whereas the requests expect an ident.
    return TableClasse().DonnerIdent(classe);
  }
  // The student (ident) in class `classe` (0: in none) over the school year.
  static void Affecter(uint32_t ident, uint32_t classe) {
    const TParametresBase& p = ParametresBase();
    // The membership covers the whole school year, from the year's parameters, so it does not
    // depend on the day the test runs.
    EXPECT_TRUE(AffecterEleveAClasse(DonnerReferenceEleve(ident), classe, p.DebutAnneeScolaire, p.FinAnneeScolaire));
  }
  // The ident is appended directly, so the folder text has to end with its separator.
  std::string Fichier(uint32_t ident) { return DonnerDossierPhotosEleves() + std::to_string(ident) + ".jpg"; }

  EtatEnvoiDeTest envoi;
  std::vector<uint32_t> membres;
};

TEST_F(Photo, TheClassStreamHoldsOneEntryPerStudentInNameOrderAndTwelveBytesWithoutAPhoto) {
  const uint32_t bernard = Creer("BERNARD", "Luc"), arnaud = Creer("ARNAUD", "Eva");
  // The later name is put first on purpose: the stream must follow the names, not the order in
  // which students joined.
  membres = {bernard, arnaud};
  const uint32_t classe = ClasseCreee();
  const std::vector<uint8_t> jpeg = PhotoJpeg();
  ASSERT_EQ(Requete(0x80830003, bernard, jpeg), 1);
  EXPECT_EQ(Reponse().donnees, std::string(1, '\x01'));
  EXPECT_TRUE(fs::exists(dossier.chemin / "PHOTO" / std::to_string(LireNumeroInfosBase(DonnerInfosBase(0))) / "ELEVES" /
                         (std::to_string(bernard) + ".jpg")));

  ASSERT_EQ(Requete(0x80830001, classe), 1);
  EXPECT_EQ(Reponse().code, 0x80830001u);
  const std::string& r = Reponse().donnees;
  // One success byte, then for each student a header of 12 bytes followed by the picture. The
  // header is the ident on 4 bytes and the size on 8, both little endian, so a student without a
  // photo takes just 12 bytes with size 0.
  ASSERT_EQ(r.size(), 1 + 12 + 12 + jpeg.size());
  const auto* p = reinterpret_cast<const uint8_t*>(r.data()) + 1;
  EXPECT_EQ(octets_le::LireU32(p), arnaud);  // ARNAUD first, without a photo: 12 bytes
  // The 8-byte size is read as two halves, the low one first; the high half is widened before the
  // shift because a 32-bit value cannot be shifted by 32.
  EXPECT_EQ(octets_le::LireU32(p + 4) | uint64_t(octets_le::LireU32(p + 8)) << 32, 0u);
  EXPECT_EQ(octets_le::LireU32(p + 12), bernard);
  EXPECT_EQ(octets_le::LireU32(p + 16), jpeg.size());
  // The picture starts at 25: 1 success byte, 12 for ARNAUD and 12 for BERNARD's own header.
  EXPECT_EQ(std::string(r.begin() + 25, r.end()), std::string(jpeg.begin(), jpeg.end()));

  // The group stream is built the same way; an unknown class does nothing.
  const uint32_t groupe = CreerG("G1");
  const TParametresBase& parametres = ParametresBase();
  for (uint32_t ident : membres)
    AffecterEleveAGroupe(DonnerReferenceEleve(ident), groupe, parametres.DebutAnneeScolaire, parametres.FinAnneeScolaire);
  ASSERT_EQ(Requete(0x80830002, TableGroupe().DonnerIdent(groupe)), 1);
  EXPECT_EQ(Reponse().donnees, r);
  const size_t reponses = envoi.serveur.reponses.size();
  // No class has ident 999. The request returns 0 and sends no answer at all, unlike a missing
  // photo, which is answered as a success.
  EXPECT_EQ(Requete(0x80830001, 999), 0);
  EXPECT_EQ(envoi.serveur.reponses.size(), reponses);
}

TEST_F(Photo, AMissingPhotoReadsAsSuccessWithNoDataAndBasesOfOtherNumbersKeepTheirOwn) {
  const uint32_t eleve = Creer("DURAND", "Paul");
  ASSERT_EQ(Requete(0x80830000, eleve), 1);
  EXPECT_EQ(Reponse().code, 0x80830000u);
  EXPECT_EQ(Reponse().donnees, std::string(1, '\x01'));
  EXPECT_TRUE(TableEleve().SurIdent(eleve, EstEleveCourantSansPhoto));

  // The base number is part of the photo's path. Two bases that use the same student ident
  // therefore keep separate files, and changing the number switches folders at once.
  AffecterNumeroInfosBase(DonnerInfosBase(0), 17);
  const std::vector<uint8_t> jpeg = PhotoJpeg();
  ASSERT_EQ(Requete(0x80830003, eleve, jpeg), 1);
  EXPECT_TRUE(fs::exists(dossier.chemin / "PHOTO" / "17" / "ELEVES" / (std::to_string(eleve) + ".jpg")));
  AffecterNumeroInfosBase(DonnerInfosBase(0), 18);
  ASSERT_EQ(Requete(0x80830000, eleve), 1);
  EXPECT_EQ(Reponse().donnees, std::string(1, '\x01'));  // base 18 has no photo of its own
  AffecterNumeroInfosBase(DonnerInfosBase(0), 17);
  ASSERT_EQ(Requete(0x80830000, eleve), 1);
  EXPECT_EQ(Reponse().donnees, "\x01" + std::string(jpeg.begin(), jpeg.end()));

  // The server keeps them in its data folder.
  DefinirRacinePhotos((dossier.chemin / "donnees").string());
  ASSERT_EQ(Requete(0x80830003, eleve, jpeg), 1);
  EXPECT_TRUE(fs::exists(dossier.chemin / "donnees" / "PHOTO" / "17" / "ELEVES" / (std::to_string(eleve) + ".jpg")));
  DefinirRacinePhotos("");
}

TEST_F(Photo, ABadOrTruncatedOrOversizedPictureIsRefusedAndTheStoredPhotoKept) {
  const uint32_t eleve = Creer("DURAND", "Paul");
  const std::vector<uint8_t> jpeg = PhotoJpeg();
  ASSERT_EQ(Requete(0x80830003, eleve, jpeg), 1);
  // This picture is different from the stored one, so half of it being written by mistake would
  // show in the comparison at the end.
  const std::vector<uint8_t> autre = PhotoJpeg(40, 30, 90);
  for (const std::vector<uint8_t>& mauvais :
       {std::vector<uint8_t>{'n', 'o', 't', ' ', 'j', 'p', 'e', 'g'}, std::vector<uint8_t>(autre.begin(), autre.begin() + long(autre.size() / 2)),
        std::vector<uint8_t>{}}) {
    EXPECT_EQ(Requete(0x80830003, eleve, mauvais), 0) << mauvais.size();
    EXPECT_EQ(Reponse().donnees, std::string(1, '\x00'));
  }
  // The buffer is one byte over the limit and begins with a complete valid picture, so its opening
  // bytes give no reason to refuse it.
  std::vector<uint8_t> enorme(TAILLE_MAX_PHOTO + 1, 0);
  std::copy(jpeg.begin(), jpeg.end(), enorme.begin());
  EXPECT_FALSE(EnregistrerPhotoEleve(DonnerReferenceEleve(eleve), enorme.data(), enorme.size()));
  std::string stocke;
  ASSERT_TRUE(LirePhotoEleve(DonnerReferenceEleve(eleve), stocke));
  EXPECT_EQ(stocke, std::string(jpeg.begin(), jpeg.end()));

  // A damaged file on disk ends the read with an error (the dispatch reports it, answer 0), the
  // bracket closed.
  std::ofstream(Fichier(eleve), std::ios::binary | std::ios::trunc) << "garbage!";
  EXPECT_THROW(Requete(0x80830000, eleve), EImageJpeg);
  // The exception leaves in the middle of the request, yet the processing depth must be back to 0;
  // otherwise later work would appear nested in a request that has ended.
  EXPECT_EQ(DonnerProfondeurTraitement(), 0u);
}

// Many photos stored at once: all of them, each readable as sent; a set with one refused picture
// (or a student that does not exist) stores none of its pictures and keeps the photo in place.
TEST_F(Photo, APhotoSetIsStoredWholeOrNotAtAll) {
  const uint32_t paul = DonnerReferenceEleve(Creer("DURAND", "Paul"));
  // The literal is cut in two because a hexadecimal escape takes all the hex digits that follow
  // it: \xE9a would be read as one escape.
  const uint32_t lea = DonnerReferenceEleve(Creer("MARTIN", "L\xE9" "a"));
  const std::vector<uint8_t> p1 = PhotoJpeg(), p2 = PhotoJpeg(40, 30, 90);
  ASSERT_TRUE(EnregistrerPhotosEleves({{paul, p1}, {lea, p2}}));
  std::string lu;
  ASSERT_TRUE(LirePhotoEleve(paul, lu));
  EXPECT_EQ(lu, std::string(p1.begin(), p1.end()));
  ASSERT_TRUE(LirePhotoEleve(lea, lu));
  EXPECT_EQ(lu, std::string(p2.begin(), p2.end()));
  const std::vector<uint8_t> tronque(p1.begin(), p1.begin() + long(p1.size() / 2));
  // Paul's new picture is valid and comes first in both sets. Code that wrote each picture as it
  // went would already have replaced p1 before meeting the bad entry.
  for (const std::vector<TPhotoPersonne>& refuse :
       {std::vector<TPhotoPersonne>{{paul, p2}, {lea, tronque}}, std::vector<TPhotoPersonne>{{paul, p2}, {999, p1}}}) {
    EXPECT_FALSE(EnregistrerPhotosEleves(refuse));
    ASSERT_TRUE(LirePhotoEleve(paul, lu));
    EXPECT_EQ(lu, std::string(p1.begin(), p1.end()));
  }
  EXPECT_TRUE(EnregistrerPhotosEleves({}));
}

TEST_F(Photo, DeletionsByListClassAllAndThroughTheStudentsDeletion) {
  const uint32_t a = Creer("ARNAUD", "Eva"), b = Creer("BERNARD", "Luc"), c = Creer("CAMUS", "Leo");
  for (uint32_t e : {a, b, c}) ASSERT_EQ(Requete(0x80830003, e, PhotoJpeg()), 1);
  const auto existe = [&](uint32_t e) { return fs::exists(Fichier(e)); };

  EXPECT_EQ(Requete(0x80830301, 0, Liste({})), 1);  // an empty list: nothing, success
  // The first four bytes announce 5 idents but only one follows. The list is refused as a whole
  // and no photo is deleted.
  EXPECT_EQ(Requete(0x80830301, 0, {5, 0, 0, 0, 1, 0, 0, 0}), 0);  // the count runs past the data
  EXPECT_TRUE(existe(a) && existe(b) && existe(c));
  EXPECT_EQ(Requete(0x80830301, 0, Liste({a})), 1);
  EXPECT_FALSE(existe(a));
  membres = {b};
  const uint32_t classe = ClasseCreee();
  EXPECT_EQ(Requete(0x80830302, 0, Liste({classe})), 1);
  EXPECT_FALSE(existe(b));
  // CAMUS is not in the class, so a deletion by class must leave this photo alone.
  EXPECT_TRUE(existe(c));

  // Deleting the student deletes its photo; a new student never inherits a file left behind.
  ASSERT_TRUE(RechercherEleve(c));
  SupprimerEleve();
  EXPECT_FALSE(existe(c));
  // A file is planted under the ident the next student will get. Without a clean-up at creation,
  // the new student would show someone else's picture.
  std::ofstream(Fichier(table->ProchainIdent()), std::ios::binary) << "left";
  ASSERT_TRUE(CreerEleve("DUPONT", "Jean", 0, 40000));
  EXPECT_FALSE(existe(table->IdentCourant()));

  // This photo was deleted by list earlier in the test, so it is stored again to give the deletion
  // of all photos something to remove.
  ASSERT_EQ(Requete(0x80830003, a, PhotoJpeg()), 1);
  EXPECT_EQ(Requete(0x80830304, 0), 1);
  EXPECT_FALSE(existe(a));
  EXPECT_EQ(Requete(0x80830004, 0), 1);  // handled, nothing done
  EXPECT_EQ(Requete(0x80830005, 0), 0);  // not handled
}

TEST_F(Photo, TeachersPhotosAreStoredReadAndDeletedInTheirOwnFolder) {
  ASSERT_TRUE(CreerProfesseur("MARTIN", "Anne"));
  const uint32_t prof = TableProfesseur().IdentCourant();
  const std::vector<uint8_t> jpeg = PhotoJpeg();
  // The hook is how the teacher code learns whether there is a photo: it must follow the storage,
  // true before the request and false after it.
  ASSERT_TRUE(CrochetsProfesseur().PhotoVide(prof));
  ASSERT_EQ(Requete(0x80830007, prof, jpeg), 1);
  EXPECT_FALSE(CrochetsProfesseur().PhotoVide(prof));
  EXPECT_TRUE(fs::exists(DonnerDossierPhotosProfesseurs() + std::to_string(prof) + ".jpg"));
  ASSERT_EQ(Requete(0x80830006, prof), 1);
  EXPECT_EQ(Reponse().donnees, "\x01" + std::string(jpeg.begin(), jpeg.end()));
  // The export name is built for the current teacher. Format 1 joins name and first name with the
  // given separator; format 0 has nothing to give for this teacher and returns an empty name.
  TableProfesseur().SurIdent(prof, [] {
    EXPECT_EQ(DonnerNomExportPhotoProfesseur(1, "_"), "MARTIN_Anne.jpg");
    EXPECT_EQ(DonnerNomExportPhotoProfesseur(0, "_"), "");
    return true;
  });
  // The class's teachers: the teacher of one of its services.
  const uint32_t classe = ClasseCreee();
  // A teacher is tied to a class only through a service, so one has to exist before the deletion
  // by class can find this teacher.
  ASSERT_NE(CreerS(1, CreerM("MATHS"), DonnerReferenceProfesseur(prof), TableClasse().DonnerReference(classe), 0), 0u);
  EXPECT_EQ(Requete(0x80830307, 0, Liste({classe})), 1);
  EXPECT_TRUE(CrochetsProfesseur().PhotoVide(prof));
}

TEST_F(Photo, AnExportWritesBareNamesInsideTheFolderAndFailsOnAnEmptyName) {
  // The slash would otherwise act as a folder separator in the exported path. It is replaced, and
  // the file becomes DU_PONT_Jean.jpg.
  const uint32_t dupont = Creer("DU/PONT", "Jean");  // no national identifier
  TArticleEleve zoe = Modele("MARTIN", "Zoe");
  zoe.INE.Ecrire("0123456789A");
  const uint32_t martin = Creer(zoe);
  membres = {dupont, martin};
  const uint32_t classe = DonnerReferenceClasse(ClasseCreee());
  for (uint32_t e : {dupont, martin}) ASSERT_EQ(Requete(0x80830003, e, PhotoJpeg()), 1);
  const fs::path cible = dossier.chemin / "export";

  int32_t nombre = 0;
  EXPECT_TRUE(ExporterPhotosClasse(classe, cible.string(), 1, nombre, "_"));
  EXPECT_EQ(nombre, 2);
  EXPECT_TRUE(fs::exists(cible / "DU_PONT_Jean.jpg"));
  EXPECT_TRUE(fs::exists(cible / "MARTIN_Zoe.jpg"));
  EXPECT_FALSE(fs::exists(dossier.chemin / "PONT_Jean.jpg"));

  // Format 0: the first student has an empty identifier, so nothing is written.
  nombre = 0;
  // DU/PONT comes before MARTIN, so the empty identifier stops the export before MARTIN's file is
  // written, although that student has an identifier.
  EXPECT_FALSE(ExporterPhotosClasse(classe, (dossier.chemin / "export0").string(), 0, nombre, "_"));
  EXPECT_EQ(nombre, 0);
  EXPECT_FALSE(fs::exists(dossier.chemin / "export0" / "0123456789A.jpg"));
  // Once the student without an identifier has left the class, the same export succeeds with the
  // one remaining photo.
  Affecter(dupont, 0);
  EXPECT_TRUE(ExporterPhotosClasse(classe, (dossier.chemin / "export0").string(), 0, nombre, "_"));
  EXPECT_EQ(nombre, 1);
  EXPECT_TRUE(fs::exists(dossier.chemin / "export0" / "0123456789A.jpg"));
  // No class, or no student with a photo: nothing to do, success.
  EXPECT_TRUE(ExporterPhotosClasse(0, cible.string(), 1, nombre, "_"));
  Affecter(martin, 0);
  EXPECT_TRUE(ExporterPhotosClasse(classe, (dossier.chemin / "vide").string(), 1, nombre, "_"));
  // With no photo to write, even the target folder is not created.
  EXPECT_FALSE(fs::exists(dossier.chemin / "vide"));
}

TEST(ReduireTaillePhoto, ShrinksInRoundsOfTenPercentUntilSmallEnoughAndNeverBelowTen) {
  TImageRGBA image;
  image.Largeur = 1000;
  image.Hauteur = 1000;
  image.Pixels.resize(1000u * 1000u * 4u);
  // Noise compresses badly, which keeps the first JPEG far above the target size; the fixed seed
  // makes the picture the same on each run.
  std::mt19937 alea(7);
  for (size_t i = 0; i < image.Pixels.size(); ++i) image.Pixels[i] = i % 4 == 3 ? 255 : uint8_t(alea());
  const std::vector<uint8_t> avant = EncoderJpeg(1000, 1000, image.Pixels.data());
  ASSERT_GT(avant.size(), 900000u);
  // The function shrinks the image it is given, so each case works on its own copy.
  TImageRGBA reduite = image;
  std::vector<uint8_t> jpeg;
  const int32_t p = ReduireTaillePhoto(reduite, jpeg);
  EXPECT_LE(jpeg.size(), TAILLE_PHOTO_REDUITE);
  // Each round shrinks what the one before left: 1000 x 90 % = 900, x 80 % = 720, ...
  int32_t cote = 1000;
  // Repeats the rounds with the same whole-number division: 1000, 900, 720, 504, then 504 x 60 /
  // 100 = 302. The returned percentage is that of the last round, not the ratio to the first size.
  for (int32_t q = 90; q >= p; q -= 10) cote = cote * q / 100;
  EXPECT_LT(p, 90);
  EXPECT_EQ(reduite.Largeur, cote);
  EXPECT_EQ(reduite.Hauteur, cote);

  TImageRGBA petite = image;
  EXPECT_EQ(ReduireTaillePhoto(petite, jpeg, 1), 10);  // never small enough: stops at 10 %
  // By rounds, a side goes 302, 151, 60, 18, 3, and 3 x 10 / 100 would be 0 in whole numbers. A
  // side must nevertheless stay above zero for the image to be encoded.
  EXPECT_GT(petite.Largeur, 0);
  EXPECT_FALSE(jpeg.empty());
  TImageRGBA deja = image;
  // The limit of 10 x 2^20 bytes already holds, so no round is run: the answer is 100 and the size
  // does not change.
  EXPECT_EQ(ReduireTaillePhoto(deja, jpeg, 10u << 20), 100);
  EXPECT_EQ(deja.Largeur, 1000);
}

}  // namespace
}  // namespace korvale
