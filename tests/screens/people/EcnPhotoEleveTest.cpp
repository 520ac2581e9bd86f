/*
 * Checks the import of a student's photo from a file, first by calling the import directly and
 * then through the open dialog. The helpers make small JPEG pictures, and the fixture writes them
 * to its own folder, creates one student and grants the right to change photos. What the import
 * answers is compared with what LirePhotoEleve reads back, so a wrong answer and a wrong store
 * both show. Session rights and the message display are global and are reset after use.
 */
#include "screens/people/EcnPhotoEleve.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "domain/reference/KorPhoto.h"
#include "foundation/text/ModulesRessources.h"
#include "platform/AffichageMessage.h"
#include "platform/ImageJpeg.h"
#include "tests/domain/structure/EleveDeTest.h"
#include "toolkit/ui/Images.h"
#include "toolkit/ui/ListeTextes.h"
#include "toolkit/ui/SessionHeadless.h"
#include "users/DroitsSession.h"

namespace korvale {
namespace {

// A picture with some detail, as RGBA.
std::vector<uint8_t> MotifPhotoImportee(int32_t largeur, int32_t hauteur) {
  std::vector<uint8_t> rgba(size_t(largeur) * size_t(hauteur) * 4);
  // Every fourth byte is the alpha, kept at 255; the others climb by 7 and wrap at 256, so the
  // first pixel is 40, 47, 54, 255 and the next starts at 68.
  for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = uint8_t(i % 4 == 3 ? 255 : (i * 7 + 40) % 256);
  return rgba;
}
std::vector<uint8_t> JpegPhotoImportee(int32_t largeur = 16, int32_t hauteur = 12) {
  return EncoderJpeg(largeur, hauteur, MotifPhotoImportee(largeur, hauteur).data());
}
// The same picture made exactly `taille` bytes long by comment segments after its start marker.
std::vector<uint8_t> JpegPhotoDeTaille(size_t taille) {
  // taille must equal the plain picture's size or exceed it by at least 4: the subtraction is
  // unsigned, and a comment segment cannot be shorter than its marker and length.
  std::vector<uint8_t> j = JpegPhotoImportee();
  std::vector<uint8_t> o(j.begin(), j.begin() + 2);
  size_t reste = taille - j.size();
  while (reste > 0) {
    // 65537 is the largest segment: 2 marker bytes plus the 65535 that a 16-bit length can
    // express.
    size_t segment = std::min<size_t>(reste, 65537);
    // With 65539 bytes left, a full segment would leave 2, too few for another one; taking 65533
    // leaves 6.
    if (reste - segment > 0 && reste - segment < 4) segment -= 4;   // every segment holds its marker and length
    // A JPEG segment length counts its own two bytes but not the marker. A segment of 65537
    // therefore announces 65535 and carries 65533 filler bytes.
    const size_t longueur = segment - 2;
    o.insert(o.end(), {0xFF, 0xFE, uint8_t(longueur >> 8), uint8_t(longueur & 0xFF)});
    o.insert(o.end(), longueur - 2, uint8_t('x'));
    reste -= segment;
  }
  o.insert(o.end(), j.begin() + 2, j.end());
  return o;
}

class PhotoImportee : public essai::Eleve {
 protected:
  void AvantBase() override {
    // The program directory is set first, so that InitialiserPhoto already runs with the test's
    // own folder.
    DefinirRepertoireProgramme(dossier.chemin.string());
    InitialiserPhoto();
  }
  void SetUp() override {
    essai::Eleve::SetUp();
    ASSERT_NE(Creer("Durand", "Anne"), 0u);
    eleve = TableEleve().NumeroCourant();
    TDroitsAdministration d{};
    d.ModifPhotoEleve = 1;
    ModifierDroitsSession(d);
  }
  void TearDown() override {
    ModifierDroitsSession(TDroitsAdministration{});
    essai::Eleve::TearDown();
    EnregistrerFamilleRequetes(0x830000, 0, nullptr);
  }
  std::string Fichier(const std::string& nom, const std::vector<uint8_t>& octets) {
    const std::string chemin = dossier / nom;
    // The stream is a temporary, so the file is flushed and closed before the path is returned;
    // binary mode keeps the bytes unchanged.
    std::ofstream(chemin, std::ios::binary).write(reinterpret_cast<const char*>(octets.data()), std::streamsize(octets.size()));
    return chemin;
  }
  std::string Stockee() {
    // flux starts empty, and the tests read an empty result as no photo stored.
    std::string flux;
    LirePhotoEleve(eleve, flux);
    return flux;
  }
  uint32_t eleve = 0;
  essai::TDossierEssai dossier{"photo_importee"};
};

TEST_F(PhotoImportee, EachKindOfFileGivesAStoredPhotoOrNothing) {
  const std::vector<uint8_t> jpeg = JpegPhotoImportee();
  std::vector<uint8_t> tronque(jpeg.begin(), jpeg.begin() + std::ptrdiff_t(jpeg.size() * 2 / 3));
  TBitmap bmp(20, 10);
  bmp.SetRGBA(20, 10, MotifPhotoImportee(20, 10).data());
  TGIFImage gif;
  gif.SetRGBA(20, 10, MotifPhotoImportee(20, 10).data());
  // The extension, in either case, decides whether a type is handled, and the content must then
  // match it: good JPEG bytes are refused as f.png for their type and as j.bmp for being
  // unreadable. BMP and GIF files are stored as JPEG, so their own bytes are not expected back.
  const struct {
    const char* nom;
    std::vector<uint8_t> octets;
    TResultatImportPhoto attendu;
    bool inchange;   // the file's own bytes are stored
  } cas[] = {
      {"a.jpg", jpeg, TResultatImportPhoto::Enregistree, true},
      {"b.JPG", jpeg, TResultatImportPhoto::Enregistree, true},
      {"c.Jpeg", jpeg, TResultatImportPhoto::Enregistree, true},
      {"d.bmp", bmp.SaveToBytes(), TResultatImportPhoto::Enregistree, false},
      {"e.GIF", gif.SaveToBytes(), TResultatImportPhoto::Enregistree, false},
      {"f.png", jpeg, TResultatImportPhoto::TypeNonGere, false},
      {"g", jpeg, TResultatImportPhoto::TypeNonGere, false},
      {"h.jpg", tronque, TResultatImportPhoto::Illisible, false},
      {"i.jpg", {'n', 'o', 'n'}, TResultatImportPhoto::Illisible, false},
      {"j.bmp", jpeg, TResultatImportPhoto::Illisible, false},
      {"k.gif", {}, TResultatImportPhoto::Illisible, false},
  };
  for (const auto& c : cas) {
    // The photo left by the previous case is removed, otherwise a refused file would seem to have
    // stored something.
    SupprimerPhotoEleve(eleve);
    std::vector<uint8_t> stocke;
    EXPECT_EQ(ImporterFichierPhotoEleve(eleve, Fichier(c.nom, c.octets), stocke), c.attendu) << c.nom;
    const std::string flux = Stockee();
    if (c.attendu != TResultatImportPhoto::Enregistree) {
      EXPECT_TRUE(flux.empty()) << c.nom;
      EXPECT_FALSE(MessageImportPhoto(c.attendu).empty());
      continue;
    }
    EXPECT_EQ(flux, std::string(stocke.begin(), stocke.end())) << c.nom;
    if (c.inchange) {
      EXPECT_EQ(stocke, c.octets) << c.nom;
    }
    const TImageRGBA image = DecoderJpeg(stocke.data(), stocke.size());
    EXPECT_EQ(image.Avertissements, 0) << c.nom;
    // The JPEG cases use the 16 by 12 picture, while the BMP and GIF ones are 20 by 10.
    EXPECT_EQ(image.Largeur, c.octets == jpeg ? 16 : 20) << c.nom;
  }
  // A missing file, and a student who does not exist, store nothing.
  std::vector<uint8_t> stocke;
  EXPECT_EQ(ImporterFichierPhotoEleve(eleve, dossier / "absent.jpg", stocke), TResultatImportPhoto::Illisible);
  // The picture itself is good here, so the failure can only come from storing it.
  EXPECT_EQ(ImporterFichierPhotoEleve(eleve + 100, Fichier("l.jpg", jpeg), stocke),
            TResultatImportPhoto::EchecEnregistrement);
}

// 300,000 bytes are stored as they are; one byte more and the picture is reduced under that size.
TEST_F(PhotoImportee, APictureOverThreeHundredThousandBytesIsReduced) {
  // The two sizes sit on either side of the limit, which shows that the limit itself is still
  // accepted unchanged.
  for (const size_t taille : {TAILLE_PHOTO_REDUITE, TAILLE_PHOTO_REDUITE + 1}) {
    const std::vector<uint8_t> octets = JpegPhotoDeTaille(taille);
    ASSERT_EQ(octets.size(), taille);
    // Proves that the padded file is still a clean JPEG, so a later failure points to the import
    // and not to the helper.
    ASSERT_EQ(DecoderJpeg(octets.data(), octets.size()).Avertissements, 0);
    std::vector<uint8_t> stocke;
    ASSERT_EQ(ImporterFichierPhotoEleve(eleve, Fichier("grande.jpg", octets), stocke), TResultatImportPhoto::Enregistree);
    if (taille == TAILLE_PHOTO_REDUITE) {
      EXPECT_EQ(stocke, octets);
    } else {
      EXPECT_LE(stocke.size(), TAILLE_PHOTO_REDUITE);
      // The excess is all comment segments, so the file can get under the limit with the picture's
      // width unchanged.
      EXPECT_EQ(DecoderJpeg(stocke.data(), stocke.size()).Largeur, 16);
    }
    EXPECT_EQ(Stockee(), std::string(stocke.begin(), stocke.end()));
  }
}

// Answers every message and keeps it.
struct TAfficheurPhotoImportee : IAfficheurMessages {
  std::vector<std::string> messages;
  int32_t Afficher(const std::string& m, const std::string&, int32_t, uint32_t) override {
    messages.push_back(m);
    return 1;
  }
  // Deferred messages are not kept, so the message count below covers Afficher alone.
  void AfficherDiffere(const std::string&, const std::string&, int32_t, uint8_t) override {}
};

// Through the dialog: a picture is stored and shown, the retouch allowed; a ".png" stores
// nothing, answers true and says why; without the right, or cancelled, false.
TEST_F(PhotoImportee, TheDialogsChoiceIsStoredAndShownOrRefusedWithAMessage) {
  TSessionHeadless s;
  TForm fiche(nullptr);
  auto* image = new TImage(&fiche);
  image->SetParent(&fiche);
  TOpenPictureDialog dialogue(nullptr);
  dialogue.Filter = FILTRE_PHOTO_ELEVE;
  dialogue.Filter += "|Tous|*.*";
  dialogue.InitialDir = dossier.chemin.string();
  Fichier("photo.jpg", JpegPhotoImportee());
  Fichier("photo.png", JpegPhotoImportee());
  TAfficheurPhotoImportee afficheur;
  DefinirAfficheurMessages(&afficheur);
  const auto choisir = [&](const std::string& nom) {
    // The script is queued before the import is called, because that call opens the dialog and
    // returns only once it is answered. nom is captured by value since the script runs after
    // choisir has returned, when its argument is gone.
    s.script("choisir " + nom, [nom](TSessionHeadless& x) {
      x.find<TEdit>("NomFichier").SetText(nom);
      x.click("OK");
    });
  };
  bool modifiable = false;
  choisir("photo.jpg");
  EXPECT_TRUE(ImporterPhotoEleve(dialogue, modifiable, *image));
  EXPECT_TRUE(modifiable);
  ASSERT_NE(image->Picture().Graphic(), nullptr);
  EXPECT_EQ(image->Picture().Width(), 16);
  EXPECT_FALSE(Stockee().empty());
  EXPECT_TRUE(afficheur.messages.empty());

  // Photo and flag are both reset, so that the empty store and the false flag below are results of
  // the second import.
  SupprimerPhotoEleve(eleve);
  modifiable = false;
  choisir("photo.png");
  EXPECT_TRUE(ImporterPhotoEleve(dialogue, modifiable, *image));
  EXPECT_FALSE(modifiable);
  EXPECT_TRUE(Stockee().empty());
  ASSERT_EQ(afficheur.messages.size(), 1u);
  EXPECT_EQ(afficheur.messages[0], MessageImportPhoto(TResultatImportPhoto::TypeNonGere));

  s.script("annuler", [](TSessionHeadless& x) { x.click("Cancel"); });
  EXPECT_FALSE(ImporterPhotoEleve(dialogue, modifiable, *image));
  ModifierDroitsSession(TDroitsAdministration{});
  EXPECT_FALSE(ImporterPhotoEleve(dialogue, modifiable, *image));   // no dialog shown
  // Three scripts were queued for three dialogs; none left over means each of those dialogs did
  // open.
  EXPECT_EQ(s.pendingScripts(), 0u);
  // The display is a local object registered by address, so it is withdrawn before it goes out of
  // scope.
  DefinirAfficheurMessages(nullptr);
}

}  // namespace
}  // namespace korvale
