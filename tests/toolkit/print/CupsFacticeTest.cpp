// The CUPS printers against a fake CUPS server on the loopback: the server's
// answers are built and its requests read with libcups' own IPP codec.
#include "toolkit/print/FormatsPapier.h"
#include "toolkit/print/ImprimanteCups.h"
#include "toolkit/print/LumPrinter.h"

#include "ServeurFactice.h"

#include <cups/cups.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace korvale {
namespace {

// Read cursor over a request body it does not own. Once the IPP attributes are parsed, position is
// the offset of whatever follows them, which Repondre uses to cut out the document.
struct TLecture {
  const std::string* texte;
  size_t position = 0;
};

// Callback for ippReadIO: hands out at most what is left and returns 0 at the end, so a truncated
// request is not read beyond the string.
ssize_t LireIpp(void* contexte, ipp_uchar_t* tampon, size_t n) {
  auto* l = static_cast<TLecture*>(contexte);
  size_t k = std::min(n, l->texte->size() - l->position);
  std::memcpy(tampon, l->texte->data() + l->position, k);
  l->position += k;
  return static_cast<ssize_t>(k);
}

ssize_t EcrireIpp(void* contexte, ipp_uchar_t* tampon, size_t n) {
  static_cast<std::string*>(contexte)->append(reinterpret_cast<const char*>(tampon), n);
  return static_cast<ssize_t>(n);
}

// One media of the fake printer, sizes and margins in hundredths of a millimetre.
ipp_t* Media(int largeur, int longueur, int marge) {
  // 21000 stands for 210 mm. ippAddCollection takes its own reference to the collection, so
  // deleting taille only drops the local one; the caller has to ippDelete the returned media in
  // the same way.
  ipp_t* taille = ippNew();
  ippAddInteger(taille, IPP_TAG_ZERO, IPP_TAG_INTEGER, "x-dimension", largeur);
  ippAddInteger(taille, IPP_TAG_ZERO, IPP_TAG_INTEGER, "y-dimension", longueur);
  ipp_t* media = ippNew();
  ippAddCollection(media, IPP_TAG_ZERO, "media-size", taille);
  ippDelete(taille);
  for (const char* nom : {"media-bottom-margin", "media-left-margin", "media-right-margin", "media-top-margin"})
    ippAddInteger(media, IPP_TAG_ZERO, IPP_TAG_INTEGER, nom, marge);
  return media;
}

// Answers the IPP requests of the printing code and records what a job contained. Repondre parses
// each body, fills a response according to the operation and serialises it. serveur_ must stay the
// last member: it then starts after the fields its handler uses and stops before they are
// destroyed.
class TCupsFactice {
 public:
  TCupsFactice() : serveur_([this](const std::string& e, const std::string& c) { return Repondre(e, c); }) {}

  TServeurCups Adresse() const { return {"127.0.0.1", serveur_.Port(), 3000}; }

  // Guards the three fields below, which the handler writes and the test reads.
  std::mutex verrou;
  std::string optionsTravail;  // "name=value;" of the Create-Job request
  std::string document;        // the document of Send-Document
  int annule = 0;              // job-id of Cancel-Job

 private:
  std::string Uri(const char* nom) const {
    return "ipp://127.0.0.1:" + std::to_string(serveur_.Port()) + "/printers/" + nom;
  }

  void AjouterImprimante(ipp_t* r, const char* nom, const char* info) {
    ippAddString(r, IPP_TAG_PRINTER, IPP_TAG_NAME, "printer-name", nullptr, nom);
    ippAddString(r, IPP_TAG_PRINTER, IPP_TAG_URI, "printer-uri-supported", nullptr, Uri(nom).c_str());
    ippAddString(r, IPP_TAG_PRINTER, IPP_TAG_TEXT, "printer-info", nullptr, info);
    ippAddInteger(r, IPP_TAG_PRINTER, IPP_TAG_ENUM, "printer-state", IPP_PSTATE_IDLE);
    ippAddBoolean(r, IPP_TAG_PRINTER, "printer-is-accepting-jobs", 1);
    ippAddInteger(r, IPP_TAG_PRINTER, IPP_TAG_ENUM, "printer-type", CUPS_PRINTER_LOCAL);
  }

  void AjouterCapacites(ipp_t* r) {
    static const char* const kMedias[] = {"iso_a4_210x297mm", "na_letter_8.5x11in", "custom_fiche_100x150mm"};
    ippAddStrings(r, IPP_TAG_PRINTER, IPP_TAG_KEYWORD, "media-supported", 3, nullptr, kMedias);
    ippAddString(r, IPP_TAG_PRINTER, IPP_TAG_KEYWORD, "media-default", nullptr, "iso_a4_210x297mm");
    // Margins of 4.23 mm, 6.35 mm and none. The sizes agree with the names in kMedias: 21590 by
    // 27940 is 8.5 by 11 inches.
    ipp_t* a4 = Media(21000, 29700, 423);
    ipp_t* letter = Media(21590, 27940, 635);
    ipp_t* fiche = Media(10000, 15000, 0);
    ipp_attribute_t* base = ippAddCollection(r, IPP_TAG_PRINTER, "media-col-database", a4);
    // Writing at index 1, then 2, extends the attribute to three values. The address of base is
    // passed because libcups may move the attribute as it grows.
    ippSetCollection(r, &base, 1, letter);
    ippSetCollection(r, &base, 2, fiche);
    ippAddCollection(r, IPP_TAG_PRINTER, "media-col-default", a4);
    // The response now refers to the a4 collection twice, so the local references can go;
    // ippDelete frees a collection only when its last user is gone.
    ippDelete(a4);
    ippDelete(letter);
    ippDelete(fiche);
    ippAddResolution(r, IPP_TAG_PRINTER, "printer-resolution-default", IPP_RES_PER_INCH, 300, 300);
    ippAddRange(r, IPP_TAG_PRINTER, "copies-supported", 1, 99);
    ippAddString(r, IPP_TAG_PRINTER, IPP_TAG_MIMETYPE, "document-format-supported", nullptr, "application/pdf");
  }

  std::string Repondre(const std::string& entetes, const std::string& corps) {
    if (entetes.rfind("POST", 0) != 0) return {};
    ipp_t* requete = ippNew();
    TLecture l{&corps};
    if (ippReadIO(&l, LireIpp, 1, nullptr, requete) != IPP_STATE_DATA) {
      ippDelete(requete);
      return {};
    }
    // Carries over the request's version and id along with its charset and language, so that the
    // client can match the answer to its question.
    ipp_t* r = ippNewResponse(requete);
    switch (ippGetOperation(requete)) {
      case IPP_OP_CUPS_GET_PRINTERS:
        AjouterImprimante(r, "salle", "Salle des professeurs \xC3\xA9tage");
        // Without a separator the two printers' attributes would run together in one group.
        ippAddSeparator(r);
        AjouterImprimante(r, "bureau", "Bureau");
        break;
      case IPP_OP_CUPS_GET_DEFAULT:
        AjouterImprimante(r, "bureau", "Bureau");
        break;
      case IPP_OP_GET_PRINTER_ATTRIBUTES:
        // The reply describes salle whichever printer was asked about, so only that printer's
        // papers and resolution can be tested.
        AjouterImprimante(r, "salle", "Salle des professeurs");
        AjouterCapacites(r);
        break;
      case IPP_OP_CREATE_JOB: {
        std::lock_guard<std::mutex> g(verrou);
        for (ipp_attribute_t* a = ippFirstAttribute(requete); a; a = ippNextAttribute(requete)) {
          // Separators have no name and are skipped. Only the job group is kept, and job-name
          // belongs to the operation group, which is why it is looked up separately below.
          if (!ippGetName(a) || ippGetGroupTag(a) != IPP_TAG_JOB) continue;
          char valeur[256];
          ippAttributeString(a, valeur, sizeof valeur);
          optionsTravail += std::string(ippGetName(a)) + "=" + valeur + ";";
        }
        if (const char* nom = ippGetString(ippFindAttribute(requete, "job-name", IPP_TAG_NAME), 0, nullptr))
          optionsTravail += std::string("job-name=") + nom + ";";
        ippAddInteger(r, IPP_TAG_JOB, IPP_TAG_INTEGER, "job-id", 42);
        ippAddInteger(r, IPP_TAG_JOB, IPP_TAG_ENUM, "job-state", IPP_JSTATE_PENDING);
        break;
      }
      case IPP_OP_SEND_DOCUMENT: {
        std::lock_guard<std::mutex> g(verrou);
        document = corps.substr(l.position);
        ippAddInteger(r, IPP_TAG_JOB, IPP_TAG_INTEGER, "job-id", 42);
        break;
      }
      case IPP_OP_CANCEL_JOB: {
        std::lock_guard<std::mutex> g(verrou);
        annule = ippGetInteger(ippFindAttribute(requete, "job-id", IPP_TAG_INTEGER), 0);
        break;
      }
      default:
        ippSetStatusCode(r, IPP_STATUS_ERROR_OPERATION_NOT_SUPPORTED);
        break;
    }
    std::string sortie;
    // ippWriteIO starts from the message header only when the state is idle.
    ippSetState(r, IPP_STATE_IDLE);
    ippWriteIO(&sortie, EcrireIpp, 1, nullptr, r);
    ippDelete(r);
    ippDelete(requete);
    // Content-Length counts the IPP bytes alone, and Connection: close limits each connection to
    // one exchange.
    return "HTTP/1.1 200 OK\r\nContent-Type: application/ipp\r\nContent-Length: " +
           std::to_string(sortie.size()) + "\r\nConnection: close\r\n\r\n" + sortie;
  }

  test::TServeurFactice serveur_;
};

TEST(CupsFactice, ListePapiersTravailEtAnnulation) {
  TCupsFactice cups;
  TListeImprimantesCups liste = ListerImprimantesCups(cups.Adresse());
  ASSERT_EQ(liste.imprimantes.size(), 2u) << liste.message;
  EXPECT_TRUE(liste.message.empty());
  EXPECT_EQ(liste.imprimantes[0]->DonnerNom(), "salle");
  EXPECT_EQ(liste.imprimantes[0]->DonnerPilote(), "CUPS");
  // The server sends the accented letter in UTF-8 as bytes C3 A9; the list holds it as the single
  // byte E9.
  EXPECT_EQ(liste.imprimantes[0]->DonnerInfo(), "Salle des professeurs \xE9tage");  // Windows-1252
  EXPECT_EQ(liste.imprimantes[1]->DonnerNom(), "bureau");

  TLumPrinter imprimante(true, cups.Adresse());
  EXPECT_EQ(imprimante.DonnerImprimantes(), (std::vector<std::string>{"salle", "bureau"}));
  if (!std::getenv("LPDEST") && !std::getenv("PRINTER")) {  // the user's own choice wins
    EXPECT_EQ(liste.parDefaut, "bureau");
    EXPECT_EQ(imprimante.DonnerRangImprimante(), 1);  // the server's default printer
  }
  try {
    imprimante.DefinirImprimante("salle");
  } catch (const ELumPrinter& e) {
    FAIL() << e.cause;
  }
  const std::vector<TPapier>& papiers = imprimante.DonnerPapiers();
  ASSERT_EQ(papiers.size(), 3u);
  auto papier = [&](int16_t code) {
    return std::find_if(papiers.begin(), papiers.end(), [&](const TPapier& p) { return p.code == code; });
  };
  ASSERT_NE(papier(kPapierA4), papiers.end());
  EXPECT_EQ(papier(kPapierA4)->nomMedia, "iso_a4_210x297mm");
  EXPECT_EQ(papier(kPapierA4)->marges.gauche, 423);
  EXPECT_FALSE(papier(kPapierA4)->nom.empty());
  ASSERT_NE(papier(kPapierLetter), papiers.end());
  ASSERT_NE(papier(kPremierCodePapierLibre), papiers.end());  // the card has no Windows code
  // Widths are in tenths of a millimetre here: the card's 10000 hundredths become 1000. The
  // margins above stay in hundredths, 423.
  EXPECT_EQ(papier(kPremierCodePapierLibre)->largeur, 1000);

  // Default paper A4 and resolution 300 dpi; 4.23 mm margins are 50 pixels.
  TModeImprimante mode = imprimante.DonnerMode();
  EXPECT_EQ(mode.formatPapier, kPapierA4);
  TCapacitesPeripherique c = imprimante.DonnerCapacites();
  EXPECT_EQ(c.resolutionX, 300);
  EXPECT_EQ(c.decalageX, 50);
  EXPECT_EQ(c.decalageY, 50);
  // 210 mm at 300 dpi is 210 / 25.4 * 300, about 2480 pixels, less 50 for each side margin.
  EXPECT_EQ(c.largeurImprimable, 2480 - 100);

  mode.copies = 2;
  mode.triees = 1;
  mode.qualite = kQualiteBrouillon;
  // Mode and title are set before the document begins and come back below as Create-Job options:
  // triees gives the collated copies and kQualiteBrouillon gives draft.
  imprimante.DefinirMode(mode);
  imprimante.DefinirTitre("Liste d'appel");
  imprimante.DebuterDocument();
  cairo_rectangle(imprimante.DonnerContexte(), 0, 0, 100, 100);
  cairo_fill(imprimante.DonnerContexte());
  imprimante.TerminerDocument();
  EXPECT_EQ(imprimante.DonnerDernierTravail(), 42);
  {
    // Held only inside this block: the handler takes the same mutex for Cancel-Job, so keeping it
    // during AnnulerTravail would block the answer.
    std::lock_guard<std::mutex> g(cups.verrou);
    EXPECT_NE(cups.optionsTravail.find("copies=2;"), std::string::npos) << cups.optionsTravail;
    EXPECT_NE(cups.optionsTravail.find("multiple-document-handling=separate-documents-collated-copies;"),
              std::string::npos) << cups.optionsTravail;
    EXPECT_NE(cups.optionsTravail.find("print-quality=draft;"), std::string::npos) << cups.optionsTravail;
    EXPECT_NE(cups.optionsTravail.find("job-name=Liste d'appel;"), std::string::npos) << cups.optionsTravail;
    EXPECT_NE(cups.optionsTravail.find("media=iso_a4_210x297mm;"), std::string::npos) << cups.optionsTravail;
    // A PDF header at offset 0 shows that the document was cut at the right byte, and %%EOF that
    // its end arrived.
    EXPECT_EQ(cups.document.rfind("%PDF-", 0), 0u);
    EXPECT_NE(cups.document.find("%%EOF"), std::string::npos);
  }
  imprimante.AnnulerTravail(42);
  std::lock_guard<std::mutex> g(cups.verrou);
  EXPECT_EQ(cups.annule, 42);
}

}  // namespace
}  // namespace korvale
