/*
 * Runs whole print jobs through TLumPrinter and checks what comes out. A printer is added, the
 * title and mode are set, a document is opened, drawn on and closed, and the resulting PDF is read
 * back with pdfinfo, pdftotext and pdftoppm, which must be installed. Other tests cover the calls
 * refused in the wrong state, saving and restoring settings, an unreachable CUPS server, the
 * global printer and bitmap stretching. Distances are in printer pixels while drawing and in
 * rendered pixels when checked, so most expected values are conversions between two resolutions.
 */
#include "toolkit/print/FormatsPapier.h"
#include "toolkit/print/ImprimanteFichier.h"
#include "toolkit/print/LumPrinter.h"
#include "toolkit/print/PagesParFeuille.h"
#include "toolkit/ui/Images.h"

#include "OutilsTest.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace korvale {
namespace {

using test::Executer;
using test::TDossierTemporaire;

// A loopback port on which nothing listens.
int PortFerme() {
  int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // The port is still 0 here, which lets the system choose a free one; getsockname then reads back
  // the number. The socket never listens, and closing it leaves the port without a listener.
  bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t l = sizeof a;
  getsockname(s, reinterpret_cast<sockaddr*>(&a), &l);
  close(s);
  return ntohs(a.sin_port);
}

// Each call asks for a new port, so a test that checks the port in a message must keep the
// returned value.
TServeurCups SansServeur() { return {"127.0.0.1", PortFerme(), 2000}; }

// Returns the text of the printer error raised by f, or a fixed text when nothing is raised, so
// that one comparison covers both cases. Another type of exception is not caught and fails the
// test.
std::string MessageDe(const std::function<void()>& f) {
  try {
    f();
  } catch (const ELumPrinter& e) {
    return e.what();
  }
  return "(pas d'erreur)";
}

// Here y is the baseline, not the top of the text as with the canvas's TextOut. No colour is set,
// so a new cairo context draws in black.
void Texte(cairo_t* cr, double x, double y, const char* texte) {
  cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 100);  // 12 points at 600 dpi
  cairo_move_to(cr, x, y);
  cairo_show_text(cr, texte);
}

// One file printer on a TLumPrinter that leaves CUPS out. The fixture keeps its own pointer to the
// file printer to ask it which files it wrote. Rendered pages go to a second folder, so they
// cannot show up in the list of printed files.
class ImprimanteFichierTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fichier_ = std::make_shared<TImprimanteFichier>("Fichier PDF", dossier_.Chemin());
    imprimante_.AjouterImprimante(fichier_);
  }
  TDossierTemporaire dossier_;
  TDossierTemporaire rendu_;
  TLumPrinter imprimante_{false};
  std::shared_ptr<TImprimanteFichier> fichier_;
};

TEST_F(ImprimanteFichierTest, DeuxPagesA4LisiblesEtRendues) {
  ASSERT_EQ(imprimante_.DonnerImprimantes(), std::vector<std::string>{"Fichier PDF"});
  EXPECT_EQ(imprimante_.DonnerRangImprimante(), 0);
  TCapacitesPeripherique c = imprimante_.DonnerCapacites();
  EXPECT_EQ(c, (TCapacitesPeripherique{600, 600, 4961, 7016, 4961, 7016, 0, 0}));

  // The accented Latin-1 bytes of the title come out as plain letters in the file name checked
  // below.
  imprimante_.DefinirTitre("Korvale - Liste des \xE9l\xE8ves");
  imprimante_.DebuterDocument();
  EXPECT_TRUE(imprimante_.Imprime());
  EXPECT_EQ(imprimante_.DonnerNumeroPage(), 1);
  Texte(imprimante_.DonnerContexte(), 600, 600, "Liste des eleves page un");
  imprimante_.NouvellePage();
  EXPECT_EQ(imprimante_.DonnerNumeroPage(), 2);
  // The second page is drawn through the toolkit's canvas over the same context.
  TCanvas& canevas = imprimante_.DonnerCanevas();
  canevas.Font.Height = -100;
  canevas.Font.Color = clBlack;
  canevas.TransparentText = true;
  canevas.TextOut(600, 500, "Suite de la liste page deux");
  imprimante_.TerminerDocument();
  EXPECT_FALSE(imprimante_.Imprime());
  EXPECT_EQ(imprimante_.DonnerNumeroPage(), 0);
  EXPECT_EQ(imprimante_.DonnerContexte(), nullptr);
  EXPECT_EQ(imprimante_.DonnerDernierTravail(), 1);

  ASSERT_EQ(fichier_->DonnerFichiers().size(), 1u);
  const std::string pdf = fichier_->DonnerFichiers()[0];
  EXPECT_EQ(pdf, dossier_.Chemin() + "/Korvale - Liste des eleves.pdf");
  // pdfinfo aligns its values with runs of spaces; they are reduced to one so that the searches do
  // not depend on the column width. The page size is in points: 210 mm / 25.4 x 72 = 595.276.
  std::string info = test::Compacter(Executer("pdfinfo '" + pdf + "'"));
  EXPECT_NE(info.find("Pages: 2\n"), std::string::npos) << info;
  EXPECT_NE(info.find("Page size: 595.276 x 841.89 pts (A4)"), std::string::npos) << info;
  EXPECT_NE(info.find("Producer: Belcroft\n"), std::string::npos) << info;
  std::string p1 = Executer("pdftotext -f 1 -l 1 '" + pdf + "' -");
  std::string p2 = Executer("pdftotext -f 2 -l 2 '" + pdf + "' -");
  EXPECT_NE(p1.find("Liste des eleves page un"), std::string::npos) << p1;
  EXPECT_NE(p2.find("Suite de la liste page deux"), std::string::npos) << p2;
  EXPECT_EQ(p1.find("page deux"), std::string::npos);

  auto pages = test::RendrePdf(pdf, 30, rendu_.Chemin());
  ASSERT_EQ(pages.size(), 2u);
  for (const auto& page : pages) {
    EXPECT_NEAR(page.largeur, 248, 1);  // 8.27 in x 30 dpi
    EXPECT_NEAR(page.hauteur, 351, 1);
    // The text starts one inch from the left edge (30 pixels at 30 dpi).
    test::TBoite texte = test::BoiteSombre(page, 0, 0, page.largeur, page.hauteur, 128);
    EXPECT_NEAR(texte.gauche, 30, 2);
  }
  // Page 1: baseline one inch down; page 2: the canvas places the text's top
  // at its y (500 pixels at 600 dpi, 25 at 30 dpi).
  EXPECT_NEAR(test::BoiteSombre(pages[0], 0, 0, 248, 351, 128).haut +
                  test::BoiteSombre(pages[0], 0, 0, 248, 351, 128).hauteur, 30, 2);
  EXPECT_NEAR(test::BoiteSombre(pages[1], 0, 0, 248, 351, 128).haut, 26, 3);

  // The same title again gets a name of its own: no job replaces another.
  imprimante_.DebuterDocument();
  // The title was not set again: it outlives the job. In the sorted list the "(2)" file comes
  // first because a space sorts before a dot.
  imprimante_.TerminerDocument();
  EXPECT_EQ(dossier_.Fichiers(),
            (std::vector<std::string>{"Korvale - Liste des eleves (2).pdf", "Korvale - Liste des eleves.pdf"}));
}

TEST_F(ImprimanteFichierTest, OrigineEtDecoupeSurLaZoneImprimable) {
  // A printer with 1-inch unprintable margins on every side.
  auto marge = std::make_shared<TImprimanteFichier>("Marges", dossier_.Chemin(),
                                                    TMargesPapier{2540, 2540, 2540, 2540}, 300);
  imprimante_.AjouterImprimante(marge);
  imprimante_.DefinirImprimante("Marges");
  TCapacitesPeripherique c = imprimante_.DonnerCapacites();
  EXPECT_EQ(c.resolutionX, 300);
  EXPECT_EQ(c.decalageX, 300);
  EXPECT_EQ(c.decalageY, 300);
  // Margins are in hundredths of a millimetre: 2540 is one inch, so 300 pixels at 300 dpi. The A4
  // sheet is 2480 x 3508 pixels at that resolution, and loses 300 on each side.
  EXPECT_EQ(c.largeurImprimable, 2480 - 600);
  EXPECT_EQ(c.hauteurImprimable, 3508 - 600);
  imprimante_.DefinirTitre("zone");
  imprimante_.DebuterDocument();
  cairo_t* cr = imprimante_.DonnerContexte();
  // The context's origin is the corner of the printable area, not of the sheet. What lies below 0
  // must be clipped, which leaves a square of 300 pixels, one inch, starting one inch into the
  // sheet.
  cairo_rectangle(cr, -1000, -1000, 1300, 1300);  // from far outside to (300, 300)
  cairo_fill(cr);
  imprimante_.TerminerDocument();
  ASSERT_EQ(marge->DonnerFichiers().size(), 1u);
  auto pages = test::RendrePdf(marge->DonnerFichiers()[0], 30, rendu_.Chemin());
  ASSERT_EQ(pages.size(), 1u);
  // Only the printable part shows: from 1 inch to 2 inches (30 to 60 pixels).
  test::TBoite b = test::BoiteSombre(pages[0], 0, 0, pages[0].largeur, pages[0].hauteur, 128);
  EXPECT_NEAR(b.gauche, 30, 1);
  EXPECT_NEAR(b.haut, 30, 1);
  EXPECT_NEAR(b.largeur, 30, 1);
  EXPECT_NEAR(b.hauteur, 30, 1);
}

TEST_F(ImprimanteFichierTest, SixPagesParFeuilleGardentLeursProportions) {
  // A page drawn at 600 dpi (the printable area of an A4 sheet) with a frame
  // along its edges and a square, printed six times on one sheet (2 x 3).
  TCapacitesPeripherique c = imprimante_.DonnerCapacites();
  const int L = c.largeurImprimable, H = c.hauteurImprimable;
  TMetafile page(L, H);
  {
    TMetafileCanvas canevas(page);
    cairo_t* cr = canevas.Handle();
    cairo_set_line_width(cr, 60);
    cairo_rectangle(cr, 30, 30, L - 60, H - 60);
    cairo_stroke(cr);
    cairo_rectangle(cr, 1000, 1500, 2400, 2400);
    cairo_fill(cr);
  }
  imprimante_.DefinirTitre("six");
  imprimante_.DebuterDocument();
  // The six entries point to the same page, which has to stay alive until the sheet is drawn.
  std::vector<const TMetafile*> pages(6, &page);
  // A cell is L/2 x H/3, so the height limits: the scale is 1/3 and not 1/2. At 100 dpi the page
  // is about 276 pixels wide in a cell of 413.
  EXPECT_EQ(DessinerPagesParFeuille(imprimante_.DonnerContexte(), pages, 2, 3,
                                    {0, 0, double(L), double(H)}),
            6);
  imprimante_.TerminerDocument();

  auto feuilles = test::RendrePdf(fichier_->DonnerFichiers().at(0), 100, rendu_.Chemin());
  ASSERT_EQ(feuilles.size(), 1u);
  const auto& f = feuilles[0];
  const double echelle = (1.0 / 3) * 100 / 600;  // a third of the page, 600 -> 100 dpi
  for (int i = 0; i < 6; ++i) {
    // Cells are taken row by row: i = 3 is column 1 of row 1.
    int x0 = (i % 2) * f.largeur / 2, y0 = (i / 2) * f.hauteur / 3;
    // One pixel is left out on each side so that a neighbouring cell's edge is not measured.
    test::TBoite cadre = test::BoiteSombre(f, x0 + 1, y0 + 1, f.largeur / 2 - 2, f.hauteur / 3 - 2, 128);
    ASSERT_GT(cadre.largeur, 0) << "cell " << i;
    EXPECT_NEAR(double(cadre.largeur) / cadre.hauteur, double(L) / H, 0.01) << "cell " << i;
    EXPECT_NEAR(cadre.largeur, L * echelle, 2) << "cell " << i;
    // The search starts 10 pixels inside the frame to skip its line, about 3 pixels thick at this
    // scale (60 / 18), and so finds only the square.
    test::TBoite carre = test::BoiteSombre(f, cadre.gauche + 10, cadre.haut + 10, cadre.largeur - 20,
                                           cadre.hauteur - 20, 128);
    EXPECT_NEAR(carre.largeur, carre.hauteur, 1) << "cell " << i;
    EXPECT_NEAR(carre.largeur, 2400 * echelle, 2) << "cell " << i;
    // Distances are taken from the frame and not from the cell, so they hold wherever the page is
    // placed in its cell.
    EXPECT_NEAR(carre.gauche - cadre.gauche, 1000 * echelle, 2) << "cell " << i;
    EXPECT_NEAR(carre.haut - cadre.haut, 1500 * echelle, 2) << "cell " << i;
  }
}

TEST_F(ImprimanteFichierTest, EtatsDuTravail) {
  // Without an open document, these four calls are refused with the same message.
  EXPECT_EQ(MessageDe([&] { imprimante_.NouvellePage(); }), kMsgPasEnImpression);
  EXPECT_EQ(MessageDe([&] { imprimante_.TerminerDocument(); }), kMsgPasEnImpression);
  EXPECT_EQ(MessageDe([&] { imprimante_.Abandonner(); }), kMsgPasEnImpression);
  EXPECT_EQ(MessageDe([&] { imprimante_.DonnerCanevas(); }), kMsgPasEnImpression);
  EXPECT_EQ(std::string(kMsgPasEnImpression), "L'imprimante n'imprime pas pour l'instant");
  EXPECT_EQ(std::string(kMsgImpressionEnCours), "Impression en cours");
  // Printer errors belong to the system's exception family.
  try {
    imprimante_.NouvellePage();
    ADD_FAILURE();
  } catch (const Exception& e) {
    EXPECT_STREQ(e.ClassName(), "ELumPrinter");
    EXPECT_EQ(e.Message(), kMsgPasEnImpression);
  }

  imprimante_.DefinirTitre("abandon");
  imprimante_.DebuterDocument();
  // During a job, a second document and any change of orientation, printer or printer list are
  // refused, and the job stays open: it is still drawn on and aborted below.
  EXPECT_EQ(MessageDe([&] { imprimante_.DebuterDocument(); }), kMsgImpressionEnCours);
  EXPECT_EQ(MessageDe([&] { imprimante_.DefinirOrientation(1); }), kMsgImpressionEnCours);
  EXPECT_EQ(MessageDe([&] { imprimante_.DefinirRangImprimante(0); }), kMsgImpressionEnCours);
  EXPECT_EQ(MessageDe([&] { imprimante_.LibererImprimantes(); }), kMsgImpressionEnCours);
  cairo_rectangle(imprimante_.DonnerContexte(), 0, 0, 100, 100);
  cairo_fill(imprimante_.DonnerContexte());
  imprimante_.Abandonner();
  EXPECT_TRUE(imprimante_.Abandonne());
  EXPECT_FALSE(imprimante_.Imprime());
  EXPECT_TRUE(dossier_.Fichiers().empty());  // nothing reached the printer

  // After an aborted job the next one prints normally.
  imprimante_.DebuterDocument();
  EXPECT_FALSE(imprimante_.Abandonne());
  imprimante_.TerminerDocument();
  // The title is still "abandon" and the name has no "(2)": the aborted job did not use it up.
  EXPECT_EQ(dossier_.Fichiers(), std::vector<std::string>{"abandon.pdf"});
  // There is only one printer, so rank 5 is out of range; an unknown name gives the same message.
  EXPECT_EQ(MessageDe([&] { imprimante_.DefinirRangImprimante(5); }), kMsgImprimanteIncorrecte);
  EXPECT_EQ(MessageDe([&] { imprimante_.DefinirImprimante("Absente"); }), kMsgImprimanteIncorrecte);
  // A file job is complete once written.
  EXPECT_NE(MessageDe([&] { imprimante_.AnnulerTravail(1); }), "(pas d'erreur)");
}

TEST_F(ImprimanteFichierTest, ReglagesSauvesEtRestaures) {
  auto autre = std::make_shared<TImprimanteFichier>("Autre", dossier_.Chemin());
  imprimante_.AjouterImprimante(autre);
  TModeImprimante initial = imprimante_.DonnerMode();
  EXPECT_EQ(initial.nomPeripherique, "Fichier PDF");
  EXPECT_EQ(initial.formatPapier, kPapierA4);
  EXPECT_EQ(initial.orientation, kOrientationPortrait);
  EXPECT_EQ(initial.copies, 1);
  EXPECT_EQ(imprimante_.DonnerCapacitesMode(), kCapaciteCopies | kCapaciteOrientation | kCapaciteTriees);
  EXPECT_EQ(imprimante_.DonnerOrientation(), 0);

  // A run: settings saved, changed, the job printed, settings put back.
  TModeImprimante sauve = imprimante_.SauverMode();
  // The run starts as a copy of the saved mode, so the printer name and the fields not changed
  // below stay as they were.
  TModeImprimante run = sauve;
  run.formatPapier = kPapierA5;
  run.copies = 3;
  run.triees = 1;
  run.qualite = 300;
  imprimante_.DefinirMode(run);
  // Comes after DefinirMode, because the copied mode still says portrait and would undo the
  // landscape setting.
  imprimante_.DefinirOrientation(1);
  EXPECT_EQ(imprimante_.DonnerOrientation(), 1);
  TCapacitesPeripherique c = imprimante_.DonnerCapacites();
  // The quality given in the mode becomes the resolution: at 300 dpi, 2100 / 254 x 300 = 2480 and
  // 1480 / 254 x 300 = 1748.
  EXPECT_EQ(c.resolutionX, 300);
  EXPECT_EQ(c.largeurPhysique, 2480);  // A5 landscape: 210 mm wide at 300 dpi
  EXPECT_EQ(c.hauteurPhysique, 1748);
  imprimante_.DefinirTitre("paysage");
  imprimante_.DebuterDocument();
  imprimante_.TerminerDocument();
  std::string info = test::Compacter(Executer("pdfinfo '" + fichier_->DonnerFichiers().at(0) + "'"));
  EXPECT_NE(info.find("Page size: 595.276 x 419.528 pts"), std::string::npos) << info;
  EXPECT_TRUE(imprimante_.RestaurerMode(sauve));
  EXPECT_EQ(imprimante_.DonnerMode(), initial);

  // The user chose another printer meanwhile: its settings stay as they are.
  imprimante_.DefinirMode(run);
  TModeImprimante sauveAutre = imprimante_.SauverMode();
  imprimante_.DefinirImprimante("Autre");
  TModeImprimante autreMode = imprimante_.DonnerMode();
  // The saved mode names "Fichier PDF" while "Autre" is selected, so it is refused: false is
  // returned and the current mode is untouched.
  EXPECT_FALSE(imprimante_.RestaurerMode(sauveAutre));
  EXPECT_EQ(imprimante_.DonnerMode(), autreMode);
  EXPECT_FALSE(imprimante_.RestaurerMode(TModeImprimante{}));  // nothing saved

  // A mode given with the printer is taken (under the printer's own name).
  imprimante_.DefinirImprimante("Fichier PDF", run);
  EXPECT_EQ(imprimante_.DonnerMode().copies, 3);
  EXPECT_EQ(imprimante_.DonnerMode().nomPeripherique, "Fichier PDF");
  // The papers of the printer carry their Windows codes.
  const auto& papiers = imprimante_.DonnerPapiers();
  auto a4 = std::find_if(papiers.begin(), papiers.end(), [](const TPapier& p) { return p.code == kPapierA4; });
  // Stops the test when A4 is missing, since the lines below dereference the iterator.
  ASSERT_NE(a4, papiers.end());
  EXPECT_EQ(a4->nom, "A4");
  EXPECT_EQ(a4->nomMedia, "iso_a4_210x297mm");
}

TEST(ImprimanteSansCups, ListeVideAvecMessageEtImprimanteFichier) {
  // Kept in a variable because the port is needed again to check the message.
  TServeurCups serveur = SansServeur();
  TDossierTemporaire dossier;
  {
    TLumPrinter seule(true, serveur);
    EXPECT_TRUE(seule.DonnerImprimantes().empty());
    const std::string message = seule.DonnerMessageImprimantes();
    EXPECT_NE(message.find("Aucun serveur d'impression CUPS"), std::string::npos) << message;
    EXPECT_NE(message.find("127.0.0.1:" + std::to_string(serveur.port)), std::string::npos) << message;
    try {
      // The message is the general one, while the cause field carries the CUPS explanation;
      // MessageDe would lose that field, hence the explicit try.
      seule.DonnerRangImprimante();
      ADD_FAILURE() << "no printer, no default";
    } catch (const ELumPrinter& e) {
      EXPECT_STREQ(e.what(), kMsgAucuneImprimante);
      EXPECT_EQ(e.cause, message);
    }
    EXPECT_EQ(MessageDe([&] { seule.DebuterDocument(); }), kMsgAucuneImprimante);
  }
  // The file printer still prints.
  TLumPrinter imprimante(true, serveur);
  imprimante.AjouterImprimante(std::make_shared<TImprimanteFichier>("Fichier PDF", dossier.Chemin()));
  EXPECT_EQ(imprimante.DonnerImprimantes(), std::vector<std::string>{"Fichier PDF"});
  // Adding a printer fills the list but does not erase the message about CUPS: a caller must not
  // take a message to mean that there is no printer.
  EXPECT_FALSE(imprimante.DonnerMessageImprimantes().empty());
  imprimante.DefinirTitre("sans cups");
  imprimante.DebuterDocument();
  Texte(imprimante.DonnerContexte(), 600, 600, "Imprime sans CUPS");
  imprimante.TerminerDocument();
  std::string texte = Executer("pdftotext '" + dossier.Chemin() + "/sans cups.pdf' -");
  EXPECT_NE(texte.find("Imprime sans CUPS"), std::string::npos) << texte;
}

}  // namespace
}  // namespace korvale

namespace korvale {
namespace {

TEST(LumPrinter, ImprimanteGlobaleEtBitmap) {
  // Holds only if no earlier test in the same process left the global printer in place, so each
  // InitialiserModuleImpression needs its FinaliserModuleImpression.
  EXPECT_EQ(LumPrinter(), nullptr);
  InitialiserModuleImpression(false);
  TLumPrinter* globale = LumPrinter();
  ASSERT_NE(globale, nullptr);
  InitialiserModuleImpression(false);  // a second start-up keeps the same printer
  EXPECT_EQ(LumPrinter(), globale);
  EXPECT_TRUE(globale->DonnerImprimantes().empty());
  EXPECT_TRUE(globale->DonnerMessageImprimantes().empty());  // CUPS left out: nothing to say
  FinaliserModuleImpression();
  EXPECT_EQ(LumPrinter(), nullptr);

  // A 2 x 1 bitmap (black, white) stretched over 200 x 100 pixels.
  cairo_surface_t* bitmap = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 2, 1);
  // Cairo wants a flush before its pixels are accessed directly and mark_dirty after they are
  // changed, otherwise it may use stale data.
  cairo_surface_flush(bitmap);
  auto* p = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(bitmap));
  p[0] = 0x000000;
  p[1] = 0xFFFFFF;
  cairo_surface_mark_dirty(bitmap);
  cairo_surface_t* feuille = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 300, 200);
  cairo_t* cr = cairo_create(feuille);
  // Half grey is stored as 0x80, which differs from both bitmap colours, so any pixel painted by
  // mistake would show.
  cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
  cairo_paint(cr);
  // Covers x from 50 to 250 and y from 50 to 150, with the two colours meeting at x = 150. The
  // pixels read below, at 60 and 240, are far from that limit, where the stretching may blend
  // them.
  ImprimerBitmap(cr, 50, 50, 200, 100, bitmap);
  ImprimerBitmap(cr, 0, 0, 0, 100, bitmap);  // nothing to cover: nothing drawn
  ImprimerBitmap(cr, 0, 0, 10, 10, nullptr);
  cairo_surface_flush(feuille);
  auto pixel = [&](int x, int y) {
    // The stride is in bytes, so it is applied before the cast to 32-bit pixels. One channel is
    // enough because the colours are all greys.
    return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(feuille) +
                                       y * cairo_image_surface_get_stride(feuille))[x] & 0xFF;
  };
  EXPECT_LT(pixel(60, 100), 0x20);   // the black half
  EXPECT_GT(pixel(240, 100), 0xE0);  // the white half
  EXPECT_EQ(pixel(40, 100), 0x80);   // outside the rectangle: untouched
  EXPECT_EQ(pixel(150, 40), 0x80);
  cairo_destroy(cr);
  cairo_surface_destroy(feuille);
  cairo_surface_destroy(bitmap);
}

}  // namespace
}  // namespace korvale
