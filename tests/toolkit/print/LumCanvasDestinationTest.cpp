/*
 * Checks the canvas that draws one page to a screen preview, a PDF page or the printer, depending
 * on its switches. The preview tests recompute the layout with the same MulDiv steps and compare
 * image sizes and pixels. Layouts are counted, which shows when a change triggers one and when an
 * open print job postpones it. All the fixture tests go through the global printer, so it is set
 * up before the form and released after it.
 */
#include "toolkit/print/LumCanvasDestination.h"

#include "OutilsTest.h"
#include "toolkit/print/ImprimanteFichier.h"
#include "toolkit/print/LumPrinter.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/SessionHeadless.h"

#include <gtest/gtest.h>

namespace korvale {
namespace {

// Halves go away from zero: 600 x 110 / 96 = 687.5 gives 688, and -2.5 gives -3. A zero divisor
// gives -1. In the last case the product, 6000000000, does not fit in 32 bits although the result
// does.
TEST(MulDiv, ArrondiAuPlusProche) {
  struct Cas {
    int32_t a, b, c, r;
  } cas[] = {{600, 110, 96, 688}, {10, 1, 4, 3}, {-10, 1, 4, -3}, {7, 3, 2, 11}, {1, 1, 0, -1},
             {2000000000, 3, 4, 1500000000}};
  for (const Cas& k : cas) EXPECT_EQ(MulDiv(k.a, k.b, k.c), k.r) << k.a << " " << k.b << " " << k.c;
}

// The global printer with the file printer (A4 at 600 dpi, no margins) and a form holding the
// preview image and its frame.
class CanvasDestinationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitialiserModuleImpression(false);
    LumPrinter()->AjouterImprimante(std::make_shared<TImprimanteFichier>("Fichier PDF", dossier.Chemin()));
    fiche = new TForm(&Application());
    fiche->SetName("FicheApercu");
    cadre = new TPanel(fiche);
    cadre->SetParent(fiche);
    image = new TImage(fiche);
    image->SetParent(cadre);
    destination = new TLumCanvasDestination(fiche);
  }
  void TearDown() override {
    // Only the form is deleted here; the panel, the image and the destination were created with it
    // as owner. It goes while the global printer still exists.
    delete fiche;
    FinaliserModuleImpression();
  }
  test::TDossierTemporaire dossier;
  TSessionHeadless session;
  TForm* fiche = nullptr;
  TPanel* cadre = nullptr;
  TImage* image = nullptr;
  TLumCanvasDestination* destination = nullptr;
};

TEST_F(CanvasDestinationTest, SansZoomLApercuGardeLesProportionsUnPourCentPlusPetit) {
  const TCapacitesPeripherique c = LumPrinter()->DonnerCapacites();
  cadre->SetBounds(0, 0, 400, 2000);
  destination->DefinirImage(image);
  destination->DefinirCadre(cadre);
  // With PixelsPerInch at 96, the scale is 688 and the page 721 x 1020. A frame 400 wide gives a
  // factor of 55, lowered to 54, so the image is 389 x 551. The frame is 2000 high so that the
  // width is what limits.
  const int32_t echelle = MulDiv(c.resolutionX, 110, PixelsPerInch);
  const int32_t pw = MulDiv(c.largeurImprimable, 100, echelle);
  const int32_t ph = MulDiv(c.hauteurImprimable, 100, echelle);
  const int32_t f = MulDiv(400, 100, pw);
  EXPECT_EQ(image->Width(), MulDiv(pw, f - 1, 100));
  EXPECT_EQ(image->Height(), MulDiv(ph, f - 1, 100));
  EXPECT_LT(image->Width(), 400);
  EXPECT_NEAR(double(image->Width()) / image->Height(), double(pw) / ph, 0.005);
  EXPECT_EQ(destination->Echelle(), MulDiv(c.largeurImprimable, 100, image->Width()));
  // With the zoom: the page at the zoom, whatever the frame (the image set before its frame
  // brought the zoom to 100).
  EXPECT_EQ(destination->Zoom(), 100);
  destination->SetZoom(90);
  destination->SetAvecZoom(true);
  EXPECT_EQ(image->Width(), MulDiv(pw, 90, 100));
  // A printer-pixel rectangle lands scaled on the preview.
  destination->SetAvecZoom(false);
  destination->Brosse.Color = clBlack;
  // The right edge falls near the middle of the image, where rounding may move it by a pixel, so
  // the colours are read 3 pixels to each side.
  destination->RemplirRect(Rect(0, 0, c.largeurImprimable / 2, c.hauteurImprimable));
  TBitmap* b = image->Picture().Bitmap();
  EXPECT_EQ(b->Pixel(image->Width() / 2 - 3, 10), clBlack);
  EXPECT_EQ(b->Pixel(image->Width() / 2 + 3, 10), clWhite);
}

TEST_F(CanvasDestinationTest, UneValeurInchangeeNeDisposePasEtUnTravailOuvertDiffere) {
  destination->DefinirImage(image);  // no frame: zoom 100
  const int32_t n = destination->NombreDispositions();
  destination->SetZoom(100);
  destination->SetAvecZoom(false);
  EXPECT_EQ(destination->NombreDispositions(), n);
  LumPrinter()->DebuterDocument();
  destination->SetAvecZoom(true);
  EXPECT_TRUE(destination->DispositionDifferee());
  EXPECT_EQ(destination->NombreDispositions(), n);
  LumPrinter()->Abandonner();
  // Measuring a text is enough to run the postponed layout once the job is over; ending the job is
  // not what this test relies on.
  destination->LargeurTexte("x");
  EXPECT_FALSE(destination->DispositionDifferee());
  EXPECT_EQ(destination->NombreDispositions(), n + 1);
}

TEST_F(CanvasDestinationTest, SurPdfUneHauteurDeCelluleDe100DessineA87) {
  destination->CreerPagePdf(400, 200);
  destination->SetSurPdf(true);
  destination->Police.Name = "Arial";
  destination->Police.Height = 100;
  destination->EcrireTexte(10, 10, "H");
  EXPECT_EQ(destination->Police.Height, 100);
  TMetafile attendu(400, 200);
  {
    TMetafileCanvas c(attendu);
    c.Font = destination->Police;
    // A negative height asks for the character height, a positive one for the whole cell, hence
    // 100 on the destination against -87 here. The font's own Height must still read 100 after the
    // call.
    c.Font.Height = -87;
    c.TextOut(10, 10, "H");
  }
  // The comparison is byte for byte, so both pages need the same size, font, position and text.
  EXPECT_EQ(destination->PagePdf()->SaveToBytes(), attendu.SaveToBytes());
}

TEST_F(CanvasDestinationTest, SurImprimanteDessineDansLeTravailSeulement) {
  destination->SetSurImprimante(true);
  // Outside a job there is no canvas and a text measures 0, so callers must open the document
  // before they measure anything.
  EXPECT_EQ(destination->Canevas(), nullptr);
  EXPECT_EQ(destination->LargeurTexte("abc"), 0);
  LumPrinter()->DebuterDocument();
  EXPECT_EQ(destination->Canevas(), &LumPrinter()->DonnerCanevas());
  EXPECT_GT(destination->LargeurTexte("abc"), 0);
  LumPrinter()->Abandonner();
}

}  // namespace
}  // namespace korvale
