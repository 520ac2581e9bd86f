/*
 * Tests the PDF writer from the outside: a document is drawn through its cairo context, ended into
 * a file, then read back with pdfinfo and pdftotext. The function that writes whole files and the
 * one that replaces a PDF's information are also called directly, on plain strings. A document is
 * open from Commencer until it is ended or dropped, and the temporary folder's listing shows what
 * reached the disk.
 */
#include "toolkit/print/PDFBelcroft.h"

#include "OutilsTest.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace korvale {
namespace {

using test::Executer;
using test::TDossierTemporaire;

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string Lire(const std::string& chemin) {
  std::ifstream f(chemin, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

TEST(PDFBelcroft, InformationsDuDocumentEtNomDeFichierSur) {
  TDossierTemporaire dossier;
  TPDFBelcroft pdf;
  // The title's bytes are Windows-1252, where 96 is an en dash; pdfinfo must give it back in UTF-8
  // as E2 80 93.
  pdf.titre = "Relev\xE9 de notes \x96 3\xE8me A";
  pdf.createur = "Korvale";
  pdf.Commencer(595.276, 841.89);
  cairo_t* cr = pdf.DonnerContexte();
  cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 14);
  cairo_move_to(cr, 72, 72);
  cairo_show_text(cr, "Moyenne generale");
  pdf.NouvellePage(841.89, 595.276);  // the second page is landscape
  cairo_move_to(cr, 72, 72);
  cairo_show_text(cr, "Annexe");
  EXPECT_EQ(pdf.DonnerNombrePages(), 2);

  // A name with a colon, a slash inside the name part and accents.
  ASSERT_TRUE(pdf.TerminerDansFichier(dossier.Chemin() + "/Bulletin : 3\xE8me\\A?.pdf"))
      << pdf.DonnerErreur();
  // The colon, the backslash and the question mark are dropped, not replaced, so the spaces on
  // both sides of the colon remain as two; the accented letter becomes a plain e.
  EXPECT_EQ(pdf.DonnerNomFichier(), dossier.Chemin() + "/Bulletin  3emeA.pdf");
  EXPECT_EQ(dossier.Fichiers(), std::vector<std::string>{"Bulletin  3emeA.pdf"});
  EXPECT_FALSE(pdf.EstCommence());

  int code = 0;
  std::string info = test::Compacter(Executer("pdfinfo '" + pdf.DonnerNomFichier() + "' 2>&1", &code));
  ASSERT_EQ(code, 0) << info;
  EXPECT_NE(info.find("Producer: Belcroft\n"), std::string::npos) << info;
  EXPECT_NE(info.find("Author: Belcroft\n"), std::string::npos) << info;
  EXPECT_NE(info.find("Creator: Korvale\n"), std::string::npos) << info;
  EXPECT_NE(info.find("Title: Relev\xC3\xA9 de notes \xE2\x80\x93 3\xC3\xA8me A\n"), std::string::npos) << info;
  EXPECT_NE(info.find("Pages: 2\n"), std::string::npos) << info;
  // Given -f and -l, pdfinfo prints a size for each page of the range; otherwise it gives only the
  // first page's, and the landscape page would go unchecked.
  std::string tailles =
      test::Compacter(Executer("pdfinfo -f 1 -l 2 '" + pdf.DonnerNomFichier() + "' 2>&1"));
  EXPECT_NE(tailles.find("Page 1 size: 595.276 x 841.89 pts (A4)"), std::string::npos) << tailles;
  EXPECT_NE(tailles.find("Page 2 size: 841.89 x 595.276 pts (A4)"), std::string::npos) << tailles;
  std::string texte = Executer("pdftotext '" + pdf.DonnerNomFichier() + "' - 2>&1");
  EXPECT_NE(texte.find("Moyenne generale"), std::string::npos) << texte;
  EXPECT_NE(texte.find("Annexe"), std::string::npos) << texte;
}

TEST(PDFBelcroft, EcritureSansEcraserNiLaisserDeFichierPartiel) {
  TDossierTemporaire dossier;
  const std::string chemin = dossier.Chemin() + "/a.pdf";
  std::string erreur;
  ASSERT_TRUE(EcrireFichierEntier(chemin, "premier", false, erreur)) << erreur;
  // A refusal must leave the first content in place, hence the reading back after it.
  EXPECT_FALSE(EcrireFichierEntier(chemin, "second", false, erreur));
  EXPECT_NE(erreur.find("existe"), std::string::npos);
  EXPECT_EQ(Lire(chemin), "premier");
  ASSERT_TRUE(EcrireFichierEntier(chemin, "second", true, erreur)) << erreur;
  EXPECT_EQ(Lire(chemin), "second");
  EXPECT_EQ(dossier.Fichiers(), std::vector<std::string>{"a.pdf"});  // no temporary left
  EXPECT_FALSE(EcrireFichierEntier(dossier.Chemin() + "/absent/b.pdf", "x", true, erreur));
  EXPECT_FALSE(erreur.empty());

  // Ending a document that never began, or dropping one, writes nothing.
  TPDFBelcroft pdf;
  std::string octets;
  EXPECT_FALSE(pdf.Terminer(octets));
  pdf.Commencer(100, 100);
  pdf.Abandonner();
  EXPECT_FALSE(pdf.TerminerDansFichier(dossier.Chemin() + "/c.pdf"));
  EXPECT_EQ(dossier.Fichiers(), std::vector<std::string>{"a.pdf"});
}

// The refused inputs are an empty text, one without a trailer, a trailer without /Root, and a
// startxref offset far beyond the end.
TEST(PDFBelcroft, MiseAJourDesInformations) {
  // A file whose end cannot be read is left as it is.
  for (std::string pdf : {std::string(""), std::string("%PDF-1.5\nstartxref\n"),
                          std::string("%PDF-1.5\ntrailer\n<< /Size 3 >>\nstartxref\n9\n%%EOF\n"),
                          std::string("%PDF-1.5\ntrailer\n<< /Size 3 /Root 1 0 R >>\nstartxref\n999999\n")}) {
    std::string copie = pdf;
    EXPECT_FALSE(RemplacerInformationsPdf(copie, "t", "a", "p", "c", "D:20260101000000Z")) << pdf;
    EXPECT_EQ(copie, pdf);
  }
  // Without an information dictionary a new object is numbered /Size.
  std::string pdf = "%PDF-1.5\n1 0 obj\n<< /Type /Catalog >>\nendobj\nxref\n0 2\n"
                    "0000000000 65535 f \n0000000009 00000 n \ntrailer\n<< /Size 2 /Root 1 0 R >>\n"
                    "startxref\n44\n%%EOF\n";
  ASSERT_TRUE(RemplacerInformationsPdf(pdf, "T\xE9", "A", "P", "C", "D:20260101000000Z"));
  // The old /Size of 2 becomes the new object's number and /Size grows to 3, while the old
  // startxref value, 44, is kept as /Prev. The title is UTF-16 in hexadecimal after its FEFF mark:
  // 0054 is T, 00E9 is the accented e.
  EXPECT_NE(pdf.find("2 0 obj\n<< /Title <FEFF005400E9>"), std::string::npos) << pdf;
  EXPECT_NE(pdf.find("/Size 3\n   /Root 1 0 R\n   /Info 2 0 R\n   /Prev 44\n"), std::string::npos) << pdf;
  size_t objet = pdf.find("2 0 obj");
  char entree[32];
  // The added table has one entry, starting at object 2, and must hold that object's real byte
  // offset on ten digits. The text takes 29 characters, so it fits in 32 with its final zero.
  std::snprintf(entree, sizeof entree, "xref\n2 1\n%010zu 00000 n \n", objet);
  EXPECT_NE(pdf.find(entree), std::string::npos) << pdf;
}

}  // namespace
}  // namespace korvale
