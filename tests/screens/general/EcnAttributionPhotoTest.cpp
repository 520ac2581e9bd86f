/*
 * Exercises the matching of photo files to students and teachers by file name, the export in the
 * other direction, and the window that drives both. Small pictures are generated in memory and
 * dropped into a `photos` folder under a temporary program directory. A run is then started, and
 * both its returned counts and the files left on disk are checked. The fixture creates the
 * records, and a derived fixture adds the UI components and a headless session. The window tests
 * queue their script before opening the window, since the script acts while the window is up.
 */
#include "screens/general/EcnAttributionPhoto.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "domain/reference/KorPhoto.h"
#include "domain/structure/KorProfesseur.h"
#include "foundation/text/ModulesRessources.h"
#include "netbase/FormatterEssai.h"
#include "tests/domain/structure/EleveDeTest.h"
#include "screens/general/HoteEcrans.h"
#include "screens/general/RegistresFiches.h"
#include "tests/ui/ReferencesImages.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/forms/ConstructeurFiches.h"
#include "toolkit/ui/Images.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/InitialisationUI.h"

namespace korvale {
namespace {

namespace fs = std::filesystem;

// Fills the pixels with a fixed pattern, opaque in every fourth byte: the first pixel is 0, 13,
// 26, 255. Nothing is random, so tests can call Jpeg() again later and compare its bytes with a
// stored file.
std::vector<uint8_t> Rgba(int32_t largeur, int32_t hauteur) {
  std::vector<uint8_t> rgba(size_t(largeur) * size_t(hauteur) * 4);
  for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = uint8_t(i % 4 == 3 ? 255 : (i * 13) % 256);
  return rgba;
}
std::vector<uint8_t> Jpeg(int32_t largeur = 12, int32_t hauteur = 16) {
  const std::vector<uint8_t> rgba = Rgba(largeur, hauteur);
  return EncoderJpeg(largeur, hauteur, rgba.data());
}
// A JPEG picture of exactly `taille` bytes: comment segments after its start marker.
std::vector<uint8_t> JpegDeTaille(size_t taille) {
  // `taille` must equal the size of this base picture or exceed it by at least 4, the smallest
  // comment segment; a smaller value would wrap the unsigned subtraction below.
  const std::vector<uint8_t> base = Jpeg();
  std::vector<uint8_t> r(base.begin(), base.begin() + 2);
  size_t reste = taille - base.size();
  while (reste > 0) {
    size_t t = std::min<size_t>(reste, 60000);
    // Never leaves a remainder of 1 to 3 bytes, too short for another segment. With 60002 left, t
    // drops from 60000 to 59996 and the last segment gets 6.
    if (reste - t > 0 && reste - t < 4) t -= 4;
    // The length field counts its own two bytes but not the two of the marker, hence t - 2. For t
    // = 60000 it holds 59998, written high byte first as EA 5E, and 59996 zeros follow.
    r.insert(r.end(), {0xFF, 0xFE, uint8_t((t - 2) >> 8), uint8_t(t - 2)});
    r.insert(r.end(), t - 4, 0);
    reste -= t;
  }
  r.insert(r.end(), base.begin() + 2, base.end());
  return r;
}
// Encodes the same pattern in the format of `TImage`, so that one helper yields both the GIF and
// the bitmap sources.
template <class TImage>
std::vector<uint8_t> Image(int32_t largeur = 10, int32_t hauteur = 8) {
  TImage image;
  const std::vector<uint8_t> rgba = Rgba(largeur, hauteur);
  image.SetRGBA(largeur, hauteur, rgba.data());
  return image.SaveToBytes();
}
// The stream is a temporary, closed at the end of the statement, so the file is complete when a
// run reads it.
void Ecrire(const fs::path& chemin, const std::vector<uint8_t>& octets) {
  std::ofstream(chemin, std::ios::binary).write(reinterpret_cast<const char*>(octets.data()), std::streamsize(octets.size()));
}
// A file that cannot be opened gives an empty vector rather than an error, so callers check for
// emptiness before decoding.
std::vector<uint8_t> LireOctets(const std::string& chemin) {
  std::ifstream f(chemin, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

class AttributionPhoto : public essai::Eleve {
 protected:
  void AvantBase() override {
    DefinirRepertoireProgramme(dossier.chemin.string());
    InitialiserProfesseur();
    InitialiserPhoto();
  }
  void SetUp() override {
    essai::Eleve::SetUp();
    fs::create_directories(photos);
  }
  // The program directory is process-wide state set in AvantBase; it is cleared last, after the
  // base class has finished its own teardown.
  void TearDown() override {
    EnregistrerFamilleRequetes(0x830000, 0, nullptr);
    essai::Eleve::TearDown();
    DefinirRepertoireProgramme("");
  }
  // The new student's record number.
  uint32_t Nouveau(const std::string& nom, const std::string& prenom, const std::string& prenom2 = "",
                   const std::string& ine = "") {
    // A birth date of its own: a student of the same name and birth date would be refused.
    TArticleEleve a = Modele(nom, prenom, 40000 + ++naissances);
    a.Prenom2.Ecrire(prenom2);
    a.INE.Ecrire(ine);
    const uint32_t ident = Creer(a);
    EXPECT_NE(ident, 0u) << nom;
    // Creer's result is converted here: the photo paths and the sets in the run's result are keyed
    // by this reference, not by `ident`.
    return DonnerReferenceEleve(ident);
  }
  std::vector<uint8_t> Stockee(uint32_t eleve) { return LireOctets(DonnerFichierPhotoEleve(eleve)); }
  void Depose(const std::string& nom, const std::vector<uint8_t>& octets) { Ecrire(photos / nom, octets); }

  // `dossier` belongs to the base class and is therefore already built when this initializer runs.
  // The folder itself is only created in SetUp.
  fs::path photos = dossier.chemin / "photos";
  // Incremented before use, so the first student of a test gets birth date 40001, the second
  // 40002.
  int32_t naissances = 0;
};

TEST_F(AttributionPhoto, FilesAreFoundByStemInOrderOfExtensionAndConvertedToJpeg) {
  const uint32_t arnaud = Nouveau("ARNAUD", "Eva"), bernard = Nouveau("BERNARD", "Luc"), camus = Nouveau("CAMUS", "Leo"),
                 dupont = Nouveau("DUPONT", "Ana"), enzo = Nouveau("ENZO", "Max"), flore = Nouveau("FLORE", "Zoe");
  // Two different sizes give different bytes, which shows which of the two CAMUS files was stored.
  const std::vector<uint8_t> jpeg = Jpeg(), autre = Jpeg(14, 18);
  Depose("ARNAUD.Eva.jpg", jpeg);
  Depose("bernard.luc.GIF", Image<TGIFImage>());  // any case
  Depose("CAMUS.Leo.bmp", Image<TBitmap>());
  Depose("CAMUS.Leo.jpg", autre);                 // before the bitmap
  Depose("DUPONT.Ana.bmp", Image<TBitmap>(9, 7));
  // A start marker and a frame header announcing 16 x 16 with one component, cut off right after
  // the component count.
  Depose("ENZO.Max.jpg", {0xFF, 0xD8, 0xFF, 0xC0, 0, 11, 8, 0, 16, 0, 16, 1});  // does not decode
  std::vector<uint8_t> enorme = Image<TBitmap>(4, 4);                            // a header of 100000 x 100000
  // Offsets 18 and 22 of a bitmap file hold the width and height, little-endian: A0 86 01 00 is
  // 100000. The fourth byte is already zero, and the pixel data remains that of a 4 x 4 picture.
  for (int i : {18, 22}) enorme[size_t(i)] = 0xA0, enorme[size_t(i) + 1] = 0x86, enorme[size_t(i) + 2] = 0x01;
  Depose("FLORE.Zoe.bmp", enorme);

  int32_t pas = 0;
  // The first field selects students (0) or teachers (1). The second is the name syntax: 0
  // national number, 1 last name first, 2 first names first. The third is the delimiter. The last
  // argument holds two callbacks, one asked whether to stop and one told of progress.
  const TBilanPhotos b = AttribuerPhotos(photos.string(), {0, 1, "."}, {{}, [&] { ++pas; }});
  EXPECT_EQ(b.Enregistrees, 4);
  EXPECT_EQ(b.TropGrandes, 0);
  EXPECT_EQ(Stockee(arnaud), jpeg);
  EXPECT_EQ(Stockee(camus), autre);
  for (uint32_t converti : {bernard, dupont}) {
    const std::vector<uint8_t> s = Stockee(converti);
    ASSERT_FALSE(s.empty());
    EXPECT_NO_THROW(DecoderJpeg(s.data(), s.size()));
  }
  // The width of 9 survives the conversion, which ties the stored JPEG to the 9 x 7 bitmap.
  EXPECT_EQ(DecoderJpeg(Stockee(dupont).data(), Stockee(dupont).size()).Largeur, 9);
  EXPECT_FALSE(fs::exists(DonnerFichierPhotoEleve(enzo)));
  EXPECT_FALSE(fs::exists(DonnerFichierPhotoEleve(flore)));
  EXPECT_EQ(b.Attribuees, (std::set<uint32_t>{arnaud, bernard, camus, dupont}));
  EXPECT_GE(pas, 6);
}

TEST_F(AttributionPhoto, APhotoIsStoredOnlyBelowTheSizeLimit) {
  const uint32_t a = Nouveau("A", "Un"), b = Nouveau("B", "Deux"), c = Nouveau("C", "Trois");
  Depose("A.Un.jpg", JpegDeTaille(TAILLE_PHOTO_REDUITE - 1));
  Depose("B.Deux.jpg", JpegDeTaille(TAILLE_PHOTO_REDUITE));
  Depose("C.Trois.jpg", JpegDeTaille(TAILLE_PHOTO_REDUITE + 1));
  // Guards the helper itself: if the size were off by a byte, the boundary checks below would
  // prove nothing.
  ASSERT_EQ(fs::file_size(photos / "B.Deux.jpg"), TAILLE_PHOTO_REDUITE);
  const TBilanPhotos bilan = AttribuerPhotos(photos.string(), {0, 1, "."});
  EXPECT_EQ(bilan.Enregistrees, 1);
  EXPECT_EQ(bilan.TropGrandes, 2);
  EXPECT_EQ(Stockee(a).size(), TAILLE_PHOTO_REDUITE - 1);
  EXPECT_FALSE(fs::exists(DonnerFichierPhotoEleve(b)));
  EXPECT_FALSE(fs::exists(DonnerFichierPhotoEleve(c)));
  // The literals are split after \xA9 because a hex escape takes every hex digit that follows, and
  // the "e" would be read as one.
  EXPECT_EQ(MessageBilanAttribution(bilan),
            "Une photo attribu\xC3\xA9" "e\r\n2 photos non attribu\xC3\xA9" "es car leur taille d\xC3\xA9passe 300 Ko");
}

TEST_F(AttributionPhoto, AllFirstNamesAreTriedBeforeTheFirstWordAndHomonymsGetNone) {
  // With two first names the full stem is "DURAND.Marie Anne", so "DURAND.Marie.jpg" can only
  // match on the first word.
  const uint32_t seule = Nouveau("DURAND", "Marie", "Anne");
  Depose("DURAND.Marie.jpg", Jpeg());
  TBilanPhotos b = AttribuerPhotos(photos.string(), {0, 1, "."});
  EXPECT_EQ(b.Enregistrees, 1);
  EXPECT_TRUE(b.Attribuees.empty());  // found by the second pass
  EXPECT_EQ(Stockee(seule), Jpeg());
  // The stem with all the first names comes first.
  const std::vector<uint8_t> complete = Jpeg(20, 20);
  Depose("DURAND.Marie Anne.jpg", complete);
  b = AttribuerPhotos(photos.string(), {0, 1, "."});
  EXPECT_EQ(b.Attribuees, std::set<uint32_t>{seule});
  EXPECT_EQ(Stockee(seule), complete);
  // Two more whose first name begins with "Marie": none of the three gets the shared photo.
  fs::remove(photos / "DURAND.Marie Anne.jpg");
  SupprimerPhotoEleve(seule);
  // The lower case and the leading space still leave "Marie" as the first word, so both count as
  // homonyms.
  const uint32_t deux = Nouveau("Durand", "marie", "Claire"), trois = Nouveau("DURAND", " Marie Lou");
  b = AttribuerPhotos(photos.string(), {0, 1, "."});
  EXPECT_EQ(b.Enregistrees, 0);
  EXPECT_EQ(b.Homonymes, (std::set<uint32_t>{seule, deux, trois}));
  // First names first, with an empty delimiter.
  const uint32_t zoe = Nouveau("MARTIN", "Zoe");
  Depose("ZoeMARTIN.jpeg", Jpeg());
  EXPECT_EQ(AttribuerPhotos(photos.string(), {0, 2, ""}).Enregistrees, 1);
  EXPECT_TRUE(fs::exists(DonnerFichierPhotoEleve(zoe)));
}

TEST_F(AttributionPhoto, TheNationalNumberSyntaxSkipsStudentsWithoutOne) {
  const uint32_t sans = Nouveau("SANS", "Numero"), avec = Nouveau("AVEC", "Numero", "", "0123456789A");
  // An empty national number used as a stem would match this file; it must not go to the student
  // without a number.
  Depose(".jpg", Jpeg());
  Depose("0123456789a.jpg", Jpeg());
  Depose("SANS.Numero.jpg", Jpeg());  // no second pass under this syntax
  const TBilanPhotos b = AttribuerPhotos(photos.string(), {0, 0, "."});
  EXPECT_EQ(b.Enregistrees, 1);
  EXPECT_TRUE(fs::exists(DonnerFichierPhotoEleve(avec)));
  EXPECT_FALSE(fs::exists(DonnerFichierPhotoEleve(sans)));
}

TEST_F(AttributionPhoto, TeachersAndInterruptionAndMissingFolder) {
  ASSERT_TRUE(CreerProfesseur("MARTIN", "Anne"));
  const uint32_t prof = TableProfesseur().NumeroCourant();
  // Same name as the teacher, so only the selected kind of record decides who receives the file.
  const uint32_t eleve = Nouveau("MARTIN", "Anne");
  Depose("martin_anne.jpg", Jpeg());
  // Interrupted before the first record: nothing is stored.
  EXPECT_EQ(AttribuerPhotos(photos.string(), {1, 1, "_"}, {[] { return true; }, {}}).Enregistrees, 0);
  EXPECT_EQ(AttribuerPhotos((photos / "absent").string(), {1, 1, "_"}).Enregistrees, 0);
  EXPECT_EQ(AttribuerPhotos(photos.string(), {1, 1, "_"}).Enregistrees, 1);
  EXPECT_TRUE(fs::exists(DonnerFichierPhotoProfesseur(prof)));
  EXPECT_FALSE(fs::exists(DonnerFichierPhotoEleve(eleve)));
}

TEST_F(AttributionPhoto, DelimitersThatCannotBePartOfAFileNameAreRefused) {
  for (const char* refuse : {"\\", "/", ":", "*", "?", "\"", "<", ">", "|"})
    EXPECT_FALSE(EstDelimiteurPhotoAccepte(refuse)) << refuse;
  // The empty delimiter is valid: the two names are simply joined, as in "ZoeMARTIN".
  for (const char* accepte : {"", ".", "_", "-", " "}) EXPECT_TRUE(EstDelimiteurPhotoAccepte(accepte)) << accepte;
}

TEST_F(AttributionPhoto, ExportWritesBareNamesInsideTheFolderAndSkipsWhatHasNoName) {
  // The "../" in the last name would lead out of the target folder if it were used as is; the
  // export turns the slash into an underscore.
  const uint32_t piege = Nouveau("../x", "y", "", "111"), sans = Nouveau("SANS", "Photo", "", "222"),
                 anonyme = Nouveau("ANONYME", "Eve");
  const std::vector<uint8_t> jpeg = Jpeg();
  ASSERT_TRUE(EnregistrerPhotoEleve(piege, jpeg.data(), jpeg.size()));
  ASSERT_TRUE(EnregistrerPhotoEleve(anonyme, jpeg.data(), jpeg.size()));
  (void)sans;
  const fs::path cible = photos / "export" / "eleves";  // made with its parents
  TBilanPhotos b = ExporterPhotos(cible.string(), {0, 1, "."});
  EXPECT_EQ(b.Enregistrees, 2);
  EXPECT_EQ(MessageBilanExport(b), "2 photos export\xC3\xA9" "es");
  std::vector<std::string> noms;
  for (const auto& e : fs::directory_iterator(cible)) noms.push_back(e.path().filename().string());
  // Directory iteration has no specified order, so the names are sorted before the comparison.
  std::sort(noms.begin(), noms.end());
  EXPECT_EQ(noms, (std::vector<std::string>{".._x.y.jpg", "ANONYME.Eve.jpg"}));
  // Where "../x" would have landed, one level above the target folder.
  EXPECT_FALSE(fs::exists(photos / "export" / "x.y.jpg"));
  EXPECT_EQ(LireOctets((cible / "ANONYME.Eve.jpg").string()), jpeg);
  // Under the national number, the student without one is skipped.
  fs::remove_all(cible);
  b = ExporterPhotos(cible.string(), {0, 0, "."});
  // Only "111" qualifies: "222" has a number but no photo, and the third student has a photo but
  // no number.
  EXPECT_EQ(MessageBilanExport(b), "Une photo export\xC3\xA9" "e");
  EXPECT_TRUE(fs::exists(cible / "111.jpg"));
  EXPECT_EQ(MessageBilanExport(ExporterPhotos("", {0, 0, "."})), "Aucune photo export\xC3\xA9" "e");
}

// The window: cancelling runs nothing; the chosen folder stays; a refused delimiter keeps the old
// one; teachers never get the national number; the run stores and reports.
class AttributionPhotoFenetre : public AttributionPhoto {
 protected:
  void SetUp() override {
    AttributionPhoto::SetUp();
    InitialiserComposantsUI();
    // DossierPhotosCourant() returns a reference to a value that outlives the test, so it is saved
    // here and put back in TearDown.
    ancien = DossierPhotosCourant();
    DossierPhotosCourant() = photos.string();
  }
  void TearDown() override {
    DossierPhotosCourant() = ancien;
    // The forms kept for later release go before the UI components are finalized, and the database
    // teardown comes after both.
    LibererFichesALiberer();
    FinaliserComposantsUI();
    AttributionPhoto::TearDown();
  }
  std::string ancien;
  TSessionHeadless s;
};

TEST_F(AttributionPhotoFenetre, CancelStoresNothingAndTheRunStoresAndReports) {
  const uint32_t eva = Nouveau("ARNAUD", "Eva");
  Depose("Eva-ARNAUD.jpg", Jpeg());
  s.script("annuler", [](TSessionHeadless& x) { x.click(&x.find("ButtonAnnuler")); });
  AfficherAttributionPhotos(0, false);
  EXPECT_FALSE(fs::exists(DonnerFichierPhotoEleve(eva)));

  s.script("lancer", [&](TSessionHeadless& x) {
    auto& f = x.find<TFicheAffichageAttributionPhoto>("FicheAffichageAttributionPhoto");
    EXPECT_TRUE(f.RBSyntaxeNumeroNational->Enabled());
    EXPECT_EQ(f.LabelChemin->Caption(), photos.string());
    // "/" is refused with the message and the delimiter stays; "-" is taken.
    EXPECT_FALSE(f.ChangerDelimiteur("/"));
    EXPECT_EQ(f.PanelEditDelimiteur->Caption(), ".");
    EXPECT_TRUE(f.ChangerDelimiteur("-"));
    // Item 1 gives syntax 2, first names first, which together with "-" matches "Eva-ARNAUD.jpg".
    f.ComboBoxNomenclature->SetItemIndex(1);
    f.ComboBoxNomenclatureChange(f.ComboBoxNomenclature);
    EXPECT_EQ(f.Syntaxe().Syntaxe, 2);
    x.click(f.ButtonLancerAttribution);
  });
  // Both answers are queued before the window opens and are taken in this order.
  s.scriptResult(mrOk);  // the refused delimiter
  s.scriptResult(mrOk);  // the result
  int32_t cartes = 0;
  CrochetsEcrans().AfficherIdentiteProfesseur.Installer("essai", [&] { ++cartes; });
  AfficherAttributionPhotos(0, false);
  // The hook captures the local `cartes` by reference, so it must be removed before the test ends.
  CrochetsEcrans().AfficherIdentiteProfesseur.Retirer("essai");
  EXPECT_EQ(cartes, 1);
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_EQ(Stockee(eva), Jpeg());

  s.script("professeurs", [](TSessionHeadless& x) {
    auto& f = x.find<TFicheAffichageAttributionPhoto>("FicheAffichageAttributionPhoto");
    EXPECT_FALSE(f.RBSyntaxeNumeroNational->Enabled());
    EXPECT_FALSE(f.RBSyntaxeNumeroNational->Checked());
    EXPECT_EQ(f.Syntaxe().Syntaxe, 1);
    EXPECT_FALSE(f.LabelParag2->Visible());
    x.click(&x.find("ButtonAnnuler"));
  });
  AfficherAttributionPhotos(1, true);
  EXPECT_EQ(DossierPhotosCourant(), photos.string());
}

// A folder that is the placeholder text of the folder's group is refused with its message, and
// nothing runs.
TEST_F(AttributionPhotoFenetre, ThePlaceholderFolderIsRefusedWithAMessage) {
  const uint32_t eva = Nouveau("ARNAUD", "Eva");
  Depose("ARNAUD.Eva.jpg", Jpeg());
  s.script("lancer", [&](TSessionHeadless& x) {
    auto& f = x.find<TFicheAffichageAttributionPhoto>("FicheAffichageAttributionPhoto");
    // Changed while the window is already open, so the run has to check the folder at launch, not
    // only at opening.
    DossierPhotosCourant() = "R\xC3\xA9pertoire des photos";
    x.scriptResult(mrOk);  // the refusal
    f.LancerAttributionClick(f.ButtonLancerAttribution);
    EXPECT_EQ(x.pendingScripts(), 0u);
    x.click(&x.find("ButtonAnnuler"));
  });
  AfficherAttributionPhotos(0, false);
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_FALSE(fs::exists(DonnerFichierPhotoEleve(eva)));
}

// The window in its two modes: the attribution's three paragraphs, the export's one, the folder and
// syntax groups right under what shows (no room kept for the hidden paragraphs).
TEST_F(AttributionPhotoFenetre, Snapshot) {
  // A fixed path keeps the reference pictures independent of the temporary folder's name.
  DossierPhotosCourant() = "/srv/korvale/photos";
  const struct {
    uint8_t genre;
    bool exporter;
    const char* dernier;
    const char* image;
  } cas[] = {{0, false, "LabelParag3", "attribution_photos"}, {1, true, "LabelParag1", "export_photos_professeurs"}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.image);
    TFicheAffichageAttributionPhoto f(nullptr, c.genre, c.exporter);
    f.Show();
    s.processMessages();
    const auto& dernier = ControleFiche<TLabel>(f, c.dernier);
    // The group box starts 8 pixels under the last paragraph shown: the third for the attribution,
    // the first for the export.
    EXPECT_EQ(ControleFiche<TGroupBox>(f, "GroupBox1").Top(), dernier.Top() + dernier.Height() + 8);
    VerifierImageReference(s, f, c.image);
  }
}

}  // namespace
}  // namespace korvale
