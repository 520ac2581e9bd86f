/*
 * Drives the photo retouching window through scripts and compares the student's stored photo file
 * before and after. A test queues its script, and the answer to the confirmation when one is
 * expected, before it calls AfficherRetouchePhotoEleve, which runs the script while the window is
 * open. The checks on the file follow once that call has returned. The expected frame positions
 * all derive from the 210 x 300 picture stored by the fixture.
 */
#include "screens/people/EcnSelectionPhoto.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "domain/reference/KorPhoto.h"
#include "foundation/text/ModulesRessources.h"
#include "screens/general/RegistresFiches.h"
#include "tests/domain/structure/EleveDeTest.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/InitialisationUI.h"
#include "ui/ReferencesImages.h"

namespace korvale {
namespace {

// A student whose stored photo is a 210 x 300 picture: a face-like disc on a gradient.
class RetoucheFenetre : public essai::Eleve {
 protected:
  void AvantBase() override {
    DefinirRepertoireProgramme(dossier.chemin.string());
    InitialiserPhoto();
  }
  void SetUp() override {
    essai::Eleve::SetUp();
    InitialiserComposantsUI();
    // The photo functions take the student's reference, so the record number from Creer is
    // converted first.
    eleve = DonnerReferenceEleve(Creer("DURAND", "Marie"));
    std::vector<uint8_t> rgba(210 * 300 * 4);
    for (int y = 0; y < 300; ++y)
      for (int x = 0; x < 210; ++x) {
        uint8_t* p = &rgba[size_t(y * 210 + x) * 4];
        // The disc has a radius of 60 around the point (105, 130).
        const bool disque = (x - 105) * (x - 105) + (y - 130) * (y - 130) < 60 * 60;
        // The gradient stays within a byte: on the last row, y = 299, y / 3 is 99, so red reaches
        // 139 and blue falls to 61.
        p[0] = uint8_t(disque ? 230 : 40 + y / 3), p[1] = uint8_t(disque ? 190 : 90), p[2] = uint8_t(disque ? 150 : 160 - y / 3);
        p[3] = 255;
      }
    photo = EncoderJpeg(210, 300, rgba.data());
    ASSERT_TRUE(EnregistrerPhotoEleve(eleve, photo.data(), photo.size()));
  }
  void TearDown() override {
    LibererFichesALiberer();
    FinaliserComposantsUI();
    EnregistrerFamilleRequetes(0x830000, 0, nullptr);
    essai::Eleve::TearDown();
    DefinirRepertoireProgramme("");
  }
  // Returns the file's raw bytes, so a test can tell an untouched photo from one that was encoded
  // again. A file that cannot be opened gives an empty vector.
  std::vector<uint8_t> Stockee() {
    std::ifstream f(DonnerFichierPhotoEleve(eleve), std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
  }

  // Being a member, the session already exists when SetUp initialises the UI components.
  TSessionHeadless s;
  uint32_t eleve = 0;
  std::vector<uint8_t> photo;
};

TEST_F(RetoucheFenetre, DraggingBeyondThePhotoStopsAndValidatingWithYesStoresTheCrop) {
  // Filled by the script and read after the window has closed, to predict the size of the stored
  // crop.
  TRect arrete;
  s.script("retouche", [&](TSessionHeadless& x) {
    TFicheSelectionPhoto& f = x.find<TFicheSelectionPhoto>("FicheSelectionPhoto");
    EXPECT_EQ(f.Caption(), "Retouche de la photo");
    // The frame is 5 narrower than the photo, 205 x 264. Frames keep a ratio close to 7:9, as do
    // the 204 x 262 and 159 x 205 ones expected further on.
    EXPECT_EQ(f.Cadre->Cadre(), (TRect{0, 16, 205, 280}));
    EXPECT_FALSE(f.ButtonAssocierIndividu->Enabled());
    VerifierImageReference(x, f, "retouche_photo");
    // Shrink from the bottom-right corner, then drag it far beyond the photo.
    const TRect c = f.Cadre->Cadre();
    // Calls the handlers directly with coordinates relative to the frame, so the frame's own limit
    // is tested and not the pointer's. Three pixels inside the corner is enough to grab it.
    f.ImagePhotoMouseDown(f.ShapeCadrePhoto, mbLeft, 0, c.Width() - 3, c.Height() - 3);
    f.ImagePhotoMouseMove(f.ShapeCadrePhoto, 0, 100, 100);
    f.ImagePhotoMouseMove(f.ShapeCadrePhoto, 0, 900, 900);
    arrete = f.Cadre->Cadre();
    EXPECT_EQ(arrete.Right, 210 - 6);  // the right edge binds first: 204 x 262
    EXPECT_EQ(arrete.Bottom, 16 + 262);
    EXPECT_EQ(f.ShapeCadrePhoto->Height(), arrete.Height());
    f.ImagePhotoMouseUp(f.ShapeCadrePhoto, mbLeft, 0, 0, 0);
    EXPECT_TRUE(f.ButtonAssocierIndividu->Enabled());
    x.click(f.ButtonAssocierIndividu);
  });
  s.scriptResult(mrYes);
  AfficherRetouchePhotoEleve(eleve);
  EXPECT_EQ(s.pendingScripts(), 0u);
  const std::vector<uint8_t> stockee = Stockee();
  ASSERT_NE(stockee, photo);
  const TImageRGBA crop = DecoderJpeg(stockee.data(), stockee.size());
  // The crop is 4 smaller than the frame each way: a 204 x 262 frame stores a 200 x 258 picture.
  EXPECT_EQ(crop.Largeur, arrete.Width() - 4);
  EXPECT_EQ(crop.Hauteur, arrete.Height() - 4);
}

TEST_F(RetoucheFenetre, NoAndCancelLeaveTheStoredPhoto) {
  s.script("non", [&](TSessionHeadless& x) {
    TFicheSelectionPhoto& f = x.find<TFicheSelectionPhoto>("FicheSelectionPhoto");
    // The handler takes the clicked button as its argument, so the rotation button is passed. The
    // quarter turn makes the 210 x 300 picture 300 wide.
    f.SpeedButtonRotationClick(&x.find("SpeedButtonRotPlus90"));
    EXPECT_EQ(f.Travail.Width(), 300);
    EXPECT_EQ(f.Cadre->Cadre(), (TRect{68, 0, 227, 205}));  // wider now: the frame is its height - 5, centred
    x.click(f.ButtonAssocierIndividu);
  });
  s.scriptResult(mrNo);
  AfficherRetouchePhotoEleve(eleve);
  EXPECT_EQ(Stockee(), photo);
  // Cancelling needs no queued answer, and the window opens again on the same stored photo.
  s.script("annuler", [&](TSessionHeadless& x) { x.click(&x.find("ButtonAnnuler")); });
  AfficherRetouchePhotoEleve(eleve);
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_EQ(Stockee(), photo);
}

// Dragging a corner with the mouse confines the pointer to the photo's box, so the frame stops
// at the photo's edge less 6 even when the mouse goes far beyond; the release frees the pointer.
// A move alone confines nothing.
TEST_F(RetoucheFenetre, ACornerDragConfinesThePointerToThePhoto) {
  s.script("glisser", [&](TSessionHeadless& x) {
    TFicheSelectionPhoto& f = x.find<TFicheSelectionPhoto>("FicheSelectionPhoto");
    const TRect c = f.Cadre->Cadre();
    // Mouse events of the session use screen coordinates, so points of the frame and of the box
    // are converted first.
    const TPoint coin = f.ShapeCadrePhoto->ClientToScreen({c.Width() - 8, c.Height() - 8});  // beside the marker
    const TPoint boite = f.ScrollBox1->ClientToScreen({0, 0});
    x.mouseMove(coin);
    x.mouseDown(coin);
    x.mouseMove({coin.X - 50, coin.Y - 50});
    x.mouseMove({coin.X + 600, coin.Y + 600});
    ASSERT_NE(Screen().CursorClip(), nullptr);
    EXPECT_EQ(*Screen().CursorClip(),
              (TRect{boite.X, boite.Y, boite.X + f.ScrollBox1->Width(), boite.Y + f.ScrollBox1->Height()}));
    // The move asked for a point 600 further right, but the pointer stayed inside the box.
    EXPECT_LT(Screen().CursorPos().X, boite.X + f.ScrollBox1->Width());
    x.mouseMove({coin.X + 601, coin.Y + 601});
    EXPECT_EQ(f.Cadre->Cadre().Right, 210 - 6);
    x.mouseUp(Screen().CursorPos());
    EXPECT_EQ(Screen().CursorClip(), nullptr);
    // Moving the whole frame keeps the pointer free.
    const TPoint milieu = f.ShapeCadrePhoto->ClientToScreen({40, 40});
    // The point (40, 40) lies inside the frame, away from its corners, so the drag moves the frame
    // without resizing it.
    x.mouseMove(milieu);
    x.mouseDown(milieu);
    x.mouseMove({milieu.X + 2, milieu.Y});
    EXPECT_EQ(Screen().CursorClip(), nullptr);
    x.mouseUp({milieu.X + 2, milieu.Y});
    // The real-size box stays hidden and off.
    EXPECT_FALSE(x.find("CheckBoxImageReelle").Visible());
    EXPECT_FALSE(x.find("CheckBoxImageReelle").Enabled());
    x.click(&x.find("ButtonAnnuler"));
  });
  AfficherRetouchePhotoEleve(eleve);
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_EQ(Screen().CursorClip(), nullptr);
}

}  // namespace
}  // namespace korvale
