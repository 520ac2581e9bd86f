// The HTML mails as MIME text (headers folded and encoded, bodies, attachments), and a batch of
// them sent to the test SMTP peer with its summary.
#include "messaging/mail/CourrierHtml.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "foundation/objects/Flux.h"
#include "foundation/objects/Resultat.h"
#include "foundation/text/ChaineUnicode.h"
#include "messaging/mail/ClientSmtp.h"
#include "messaging/mail/EnvoiCourriersHtml.h"
#include "messaging/mail/ParametresInternet.h"
#include "netbase/FormatterEssai.h"
#include "platform/BoucleEvenements.h"
#include "tests/peers/PairDeTest.h"

namespace korvale {
namespace {

// Cuts the text at each CRLF and drops the CRLF itself, so "a\r\n\r\nb\r\n" gives "a", "" and "b",
// with no empty entry after the last line. The text is expected to end with CRLF, because each new
// start is taken two characters past the one just found.
std::vector<std::string> Lignes(const std::string& texte) {
  std::vector<std::string> lignes;
  for (size_t debut = 0; debut < texte.size();) {
    const size_t fin = texte.find("\r\n", debut);
    lignes.push_back(texte.substr(debut, fin - debut));
    debut = fin + 2;
  }
  return lignes;
}

// A mail prepared for a client that is never connected: its text and its recipients.
struct TPrepare {
  std::string texte;
  std::vector<std::string> destinataires;
};
// Fills in the mail and the client with the fixed values that the tests compare against, then
// prepares the mail without any connection. Whatever a test adds to the mail, such as an
// attachment, must be there before this call. The text and the recipients are returned by value
// because the client ends with this function.
TPrepare Preparer(TCourrierHtml& c) {
  TBoucleEvenements boucle;
  TClientSmtp client(boucle);
  client.FromName = "\"Vie scolaire\" <vs@college.fr>";
  client.HdrReplyTo = "cpe@college.fr";
  // The subject is in code page 1252, one byte per accented letter: \xE9 here becomes the two
  // bytes C3 A9 in the encoded header.
  c.Objet = "Absence de J\xE9r\xF4me";
  c.Logiciel = "Korvale 10";
  c.IdentifiantMessage = "2026010512000.Korvale@hote";
  c.DateEnvoi = 46027.5;  // 5 January 2026, noon
  c.DonnerDestinataires(TCourrierHtml::dTO) = {"<parent1@famille.fr>", "<parent2@famille.fr>"};
  c.DonnerDestinataires(TCourrierHtml::dCC) = {"<cpe@college.fr>"};
  // PARENT1 repeats a TO address in another case, so that the recipient list has a duplicate to
  // remove.
  c.DonnerDestinataires(TCourrierHtml::dBCC) = {"<PARENT1@famille.fr>", "<archive@college.fr>"};
  c.AffecterHtml(TCourrierHtml::DonnerDebutHtml("Absence") + "<p>Bonjour</p>\r\n" + TCourrierHtml::DonnerFinHtml());
  // A null result means that the preparation succeeded; a failure comes back as an error object.
  EXPECT_EQ(c.PreparerEnvoi(client), nullptr);
  return {client.MailMessage, client.RcptName};
}

TEST(CourrierHtml, AMailWithoutAttachmentIsOneHtmlEntityWithItsHeadersInOrder) {
  TCourrierHtml c("NouvelleSection1");
  const TPrepare p = Preparer(c);
  const std::vector<std::string> lignes = Lignes(p.texte);
  // Thirteen lines of headers, counting the two that start with a tab, then the blank line that
  // ends them and the first three lines of the page.
  const std::vector<std::string> entetes(lignes.begin(), lignes.begin() + 17);
  // The time zone depends on the machine, so the end of the Date line is taken from DateRfc822
  // itself: "Mon, 5 Jan 2026 12:00:00 " is 25 characters long, and what follows is the zone.
  const std::vector<std::string> attendu = {
      "MIME-Version: 1.0",
      "Content-Type: text/html;",
      "\tcharset=\"us-ascii\"",
      "Content-Transfer-Encoding: 7bit",
      "From: \"Vie scolaire\" <vs@college.fr>",
      "Reply-To: cpe@college.fr",
      "TO: <parent1@famille.fr>,",
      "\t<parent2@famille.fr>",
      "CC: <cpe@college.fr>",
      "Subject: Absence de =?utf-8?Q?J=C3=A9r=C3=B4me?=",
      "Date: Mon, 5 Jan 2026 12:00:00 " + DateRfc822(46027.5).substr(25),
      "X-Mailer: Korvale 10",
      "Message-Id: <2026010512000.Korvale@hote>",
      "",
      "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">",
      "<html>",
      "  <head>"};
  EXPECT_EQ(entetes, attendu);
  EXPECT_EQ(lignes.back(), "</html>");
  // The split lines no longer show their line ends, so the closing CRLF is checked on the raw
  // text.
  EXPECT_EQ(p.texte.substr(p.texte.size() - 2), "\r\n");
  // Each address once, whatever its case; the BCC ones in no header.
  EXPECT_EQ(p.destinataires, (std::vector<std::string>{"<archive@college.fr>", "<cpe@college.fr>",
                                                       "<parent1@famille.fr>", "<parent2@famille.fr>"}));
  EXPECT_EQ(p.texte.find("archive"), std::string::npos);
}

TEST(CourrierHtml, AnAttachmentMakesAMultipartMailWithABase64Part) {
  TCourrierHtml c("B");
  // 54 is a multiple of 3, so the base64 text is 54 / 3 * 4 = 72 characters with no "=" padding.
  TFluxMemoire flux(std::string(54, 'z'));
  // The stream is a local of the test and the mail only receives its address, so it has to stay
  // alive until Preparer has run. The quotes and the question mark are there to be dropped: the
  // part is expected under the name "Bilan final.pdf".
  c.AjouterPieceJointe(&flux, "Bilan \"final\"?.pdf");
  const std::vector<std::string> lignes = Lignes(Preparer(c).texte);
  // Gives the index of the first line equal to l, or the number of lines when there is none.
  // Comparing a result with lignes.size() therefore tests presence (less than) or absence (equal).
  auto position = [&](const std::string& l) { return std::find(lignes.begin(), lignes.end(), l) - lignes.begin(); };
  EXPECT_EQ(lignes[1], "Content-Type: multipart/mixed;");
  EXPECT_EQ(lignes[2], "\tboundary=\"B\"");
  EXPECT_LT(position("This is a multi-part message in MIME format."), position("--B"));
  // One delimiter opens the HTML part and one the attachment. The closing "--B--" is not counted,
  // since whole lines are compared.
  EXPECT_EQ(std::count(lignes.begin(), lignes.end(), "--B"), 2);
  EXPECT_EQ(lignes.back(), "--B--");
  EXPECT_EQ(position("Content-Type: multipart/related;"), long(lignes.size()));  // the body level reduced
  EXPECT_LT(position("Content-Type: text/html;"), position("Content-Type: application/pdf;"));
  EXPECT_LT(position("\tname=\"Bilan final.pdf\""), long(lignes.size()));
  EXPECT_LT(position("Content-Disposition: attachment;"), position("\tfilename=\"Bilan final.pdf\""));
  // 54 bytes: one base64 line of 72 characters.
  std::string ligne72;
  // Three 'z' bytes (7A 7A 7A) encode to "enp6", and 54 bytes make 18 such groups.
  for (int i = 0; i < 18; ++i) ligne72 += "enp6";
  const long base64 = position(ligne72);
  EXPECT_LT(base64, long(lignes.size()));
  // A blank line straight after shows that the data fits on this one line, with nothing carried
  // over.
  EXPECT_EQ(lignes[size_t(base64) + 1], "");
}

TEST(CourrierHtml, HeaderWordsAreEncodedAsTheirRulesSay) {
  // Only the words with accents are encoded. Two such words side by side share one encoded word
  // with the blank written as =20, because a decoder drops the blanks between adjacent encoded
  // words. When plain words stand between them, each is encoded on its own. Quotes around an
  // accented name are encoded with it, as =22, while the address stays readable.
  struct Cas {
    const char* ligne;
    const char* encodee;
  } cas[] = {
      {"Subject: Absence de J\xE9r\xF4me", "Subject: Absence de =?utf-8?Q?J=C3=A9r=C3=B4me?="},
      {"Subject: \xE9t\xE9 \xE9t\xE9 fini", "Subject: =?utf-8?Q?=C3=A9t=C3=A9=20=C3=A9t=C3=A9?= fini"},
      {"From: \"Secr\xE9tariat\" <s@c.fr>", "From: =?utf-8?Q?=22Secr=C3=A9tariat=22?= <s@c.fr>"},
      {"Subject: plain text, (ok)", "Subject: plain text, (ok)"},
      {"Subject: \xE9t\xE9 et des mots assez longs ici \xE9t\xE9",
       "Subject: =?utf-8?Q?=C3=A9t=C3=A9?= et des mots assez longs ici =?utf-8?Q?=C3=A9t=C3=A9?="},
  };
  for (const Cas& c : cas) EXPECT_EQ(TObjetMime::EncoderEntete(c.ligne), c.encodee) << c.ligne;
  // A long accented word: several encoded words of at most 75 characters, no character split, the
  // first one ending within 78 characters on the name's line.
  const std::string mot = TObjetMime::EncoderEntete("Subject: " + std::string(60, '\xE9'));
  // Matches only encoded words made of whole =C3=A9 pairs, so one that cut a character in two
  // would not be counted.
  const std::regex encode("=\\?utf-8\\?Q\\?((=C3=A9)+)\\?=");
  size_t mots = 0;
  for (std::sregex_iterator i(mot.begin(), mot.end(), encode), fin; i != fin; ++i, ++mots)
    EXPECT_LE(i->length(), 75);
  // Each letter takes 6 characters and the wrapping of an encoded word 12, so 75 characters hold
  // at most 10 letters. After "Subject: " (9 characters) only 9 letters fit within 78. The other
  // 51 need six more words, which makes seven.
  EXPECT_EQ(mots, 7u);
  // The search starts at index 9 to pass the blank after "Subject:". An encoded word holds no
  // blank, so the next one found comes after the end of the first word.
  EXPECT_LE(mot.find(' ', 9), 78u);
}

TEST(CourrierHtml, MediaTypesGoByTheTextAfterTheFirstDot) {
  // "rapport.final.pdf" has the extension "final.pdf", which matches no known type, and "JPG" is
  // not recognised in capitals. Both get the general type, as does a name without a dot.
  for (const auto& [nom, type] : {std::pair{"a.pdf", "application/pdf"}, std::pair{"rapport.final.pdf", "application/octet-stream"},
                                  std::pair{"photo.JPG", "application/octet-stream"}, std::pair{"b.jpeg", "image/jpeg"},
                                  std::pair{"sans", "application/octet-stream"}})
    EXPECT_EQ(TCourrierHtml::DonnerTypeMime(TCourrierHtml::DonnerExtension(nom)), type) << nom;
}

TEST(CourrierHtml, AHeaderValueHoldingALineBreakFailsTheMail) {
  TBoucleEvenements boucle;
  TClientSmtp client(boucle);
  client.FromName = "x@college.fr";
  // A full CRLF and a lone LF are both tried, as either could start a new header line.
  for (const char* objet : {"Objet\r\nBcc: tous@ailleurs.fr", "Objet\nX: y"}) {
    TCourrierHtml c("B");
    c.Objet = objet;
    c.DonnerDestinataires(TCourrierHtml::dTO) = {"<a@b.fr>"};
    TErreur* e = c.PreparerEnvoi(client);
    ASSERT_NE(e, nullptr) << objet;
    // A failed preparation leaves no text in the client, so there is nothing that could be sent by
    // mistake.
    EXPECT_TRUE(client.MailMessage.empty());
  }
  TCourrierHtml c("B");
  // BCC addresses are written in no header, yet a line break in one must still fail the mail.
  c.DonnerDestinataires(TCourrierHtml::dBCC) = {"<a@b.fr>\r\nX: y"};
  EXPECT_NE(c.PreparerEnvoi(client), nullptr);
}

TEST(CourrierHtml, AHeaderThatCannotBeFoldedWithin998CharactersFailsTheMail) {
  // "Subject: " and a run without a blank: 998 characters in all is the longest line.
  for (const auto& [longueur, envoye] : {std::pair{989u, true}, std::pair{990u, false}, std::pair{5000u, false}}) {
    // A new client for each length, so that an empty MailMessage comes from this preparation and
    // not from an earlier one.
    TBoucleEvenements boucle;
    TClientSmtp client(boucle);
    client.FromName = "x@college.fr";
    TCourrierHtml c("B");
    c.Objet = std::string(longueur, 'A');
    c.DonnerDestinataires(TCourrierHtml::dTO) = {"<a@b.fr>"};
    TErreur* e = c.PreparerEnvoi(client);
    EXPECT_EQ(e == nullptr, envoye) << longueur;
    EXPECT_EQ(client.MailMessage.empty(), !envoye) << longueur;
    if (envoye) {
      for (const std::string& l : Lignes(client.MailMessage)) EXPECT_LE(l.size(), 998u);
      // The 989-character subject must stay on the line of its name, unfolded: 9 + 989 = 998.
      EXPECT_NE(client.MailMessage.find("\r\nSubject: " + c.Objet + "\r\n"), std::string::npos);
    }
  }
}

// Starts an SMTP peer that refuses one known recipient and writes what it receives to a journal,
// then saves settings pointing at it in a registry under the test folder. Envoyer is given that
// registry, so the tests go through the stored settings.
class EnvoiCourriers : public ::testing::Test {
 protected:
  void SetUp() override {
    pair = std::make_unique<essai::TPairDeTest>("smtp_peer.py",
                                                std::vector<std::string>{journal, "--reject", "inconnu@ailleurs.fr",
                                                                         "--headers"});
    // Port 0 means that the peer did not start. A fatal failure in SetUp keeps the test body from
    // running.
    ASSERT_NE(pair->Port(), 0);
    TypeParametresInternet p;
    p.ParametresRenseignes = true;
    p.NomRadirir = "127.0.0.1";
    p.PortIpRadirir = pair->Port();
    p.NomExpediteur = "Secr\xE9tariat";
    p.AdresseExpediteur = "secretariat@college.fr";
    ASSERT_TRUE(EnregistrerParametresInternet(p, registre));
  }
  void Ajouter(TEnvoiCourriersHtml& envoi, const std::string& destinataire) {
    TCourrierHtml& c = envoi.NouveauCourrier();
    c.Objet = "Objet";
    c.DonnerDestinataires(TCourrierHtml::dTO) = {"<" + destinataire + ">"};
    c.AffecterHtml("<p>x</p>");
  }
  // Declared first because the journal and the registry build their paths from it, and members are
  // initialised in order of declaration. It is also destroyed last, after the peer and the
  // registry that use it.
  essai::TDossierEssai dossier{"envoi-courriers"};
  std::string journal = dossier / "journal.txt";
  TBaseRegistre registre{dossier / "registre"};
  std::unique_ptr<essai::TPairDeTest> pair;
  TBoucleEvenements boucle;
};

TEST_F(EnvoiCourriers, ABatchWithOneRefusedMailSaysSoInThreeLinesAndRefusesReentrance) {
  TEnvoiCourriersHtml envoi(boucle, "Korvale", "Korvale 10");
  for (const char* d : {"a@famille.fr", "inconnu@ailleurs.fr", "b@famille.fr"}) Ajouter(envoi, d);
  EXPECT_EQ(envoi.DonnerCourrier(1).IdentifiantMessage, envoi.Horodatage() + "1" + envoi.SuffixeIdentifiant());
  TResultat* reentrance = nullptr;
  // Posted before the batch is sent, this runs while the outer Envoyer is turning the event loop,
  // so the second call arrives in the middle of the first.
  boucle.Poster([&] { reentrance = envoi.Envoyer(registre); });
  TResultat* r = envoi.Envoyer(registre);
  ASSERT_NE(r, nullptr);
  ASSERT_NE(reentrance, nullptr);
  EXPECT_TRUE(reentrance->EstAnnulation());
  // The literal is cut after \xE9 because the 'e' that follows is a hexadecimal digit and would be
  // read as part of the escape.
  EXPECT_EQ(reentrance->DonnerMessage(), "Erreur interne (r\xE9" "entrance)");
  EXPECT_TRUE(r->EstErreur());
  EXPECT_EQ(r->DonnerMessage(),
            "2 courriers \xE9lectroniques sur 3 ont \xE9t\xE9 envoy\xE9s avec succ\xE8s.\r\n"
            "Un courrier \xE9lectronique sur 3 n'a pas pu \xEAtre envoy\xE9.\r\n"
            "Le destinataire concern\xE9 est <inconnu@ailleurs.fr>.");
  // Only the refused mail leaves a sub-result; the two that were sent add none.
  EXPECT_EQ(dynamic_cast<TResultatEnvoiCourriersHtml*>(r)->NombreSousResultats(), 1);
  // Sending empties the batch, even when a mail was refused, so the next call finds nothing to
  // send.
  EXPECT_EQ(envoi.DonnerNombreCourriers(), 0u);
  // An empty batch, then settings never given: errors before any connection.
  TResultat* vide = envoi.Envoyer(registre);
  EXPECT_EQ(vide->DonnerMessage(), "Il n'y a aucun courrier \xE9lectronique \xE0 envoyer.");
  // The batch needs a mail again, otherwise the next call would stop at the empty batch instead of
  // reaching the missing settings.
  Ajouter(envoi, "a@famille.fr");
  TBaseRegistre autre{dossier / "autre"};
  TResultat* annule = envoi.Envoyer(autre);
  EXPECT_TRUE(annule->EstAnnulation());
  EXPECT_EQ(annule->DonnerMessage(), "Envoi annul\xE9.");
  // The peer writes the journal, so it is ended before the file is read.
  pair.reset();
  std::ifstream f(journal);
  size_t donnees = 0;
  for (std::string l; std::getline(f, l);) donnees += l == "DATA";
  // The refused recipient never gets as far as DATA, and the three calls that failed early add
  // none.
  EXPECT_EQ(donnees, 2u);
}

// Long subjects sent to the peer, which reads each mail back with Python's email package: the
// subject arrives whole (folds undone, encoded words decoded), no part of it becomes a header of
// its own or spills into the body, and every header line stays within 998 characters, within 78
// where a blank allows it.
TEST_F(EnvoiCourriers, LongSubjectsArriveWholeFoldedAndAddNoHeader) {
  std::string ete, mixte, mots;
  for (int i = 0; i < 200; ++i) ete += "\xE9t\xE9 ";
  for (int i = 0; i < 60; ++i) mixte += "Absence de J\xE9r\xF4me ";
  for (int i = 0; i < 500; ++i) mots += "mot ";
  struct Cas {
    std::string objet;
    size_t ligneMax;  // the longest header line allowed
  };
  // With "Subject: " the run of A makes 992 characters and cannot be cut, hence the limit of 998.
  // The fold then falls just before "Bcc:", which must stay a continuation of the subject and not
  // become a header. The other subjects have blanks enough to keep each line within 78.
  const std::vector<Cas> cas = {{std::string(983, 'A') + " Bcc: victime@ailleurs.fr", 998},
                                {ete, 78},
                                {mixte, 78},
                                {mots, 78}};
  TEnvoiCourriersHtml envoi(boucle, "Korvale", "Korvale 10");
  for (const Cas& k : cas) {
    TCourrierHtml& c = envoi.NouveauCourrier();
    c.Objet = k.objet;
    c.DonnerDestinataires(TCourrierHtml::dTO) = {"<parent@famille.fr>"};
    c.AffecterHtml("<p>x</p>");
  }
  TResultat* r = envoi.Envoyer(registre);
  ASSERT_NE(r, nullptr);
  EXPECT_FALSE(r->EstErreur()) << r->DonnerMessage();
  pair.reset();

  // Holds two views of one mail: the header lines as they travelled, for their lengths, and the
  // names and subject as the peer's parser understood them.
  struct TRecu {
    std::vector<std::string> lignesEntete;
    std::vector<std::string> noms;
    std::string objet;
    bool defaut = false;
  };
  std::vector<TRecu> recus;
  std::ifstream f(journal);
  bool entete = false;
  // DATA opens a new mail, and the lines before the first one are skipped. The LIGNE entries up to
  // the empty one are raw header lines; the ENTETE and DEFAUT entries give the result of the
  // parsing and go to the latest mail.
  for (std::string l; std::getline(f, l);) {
    if (l == "DATA") {
      recus.emplace_back();
      entete = true;
    } else if (recus.empty()) {
      continue;
    } else if (l == "LIGNE 0 ") {
      // The empty line ends the headers. It is tested before the general LIGNE case, which would
      // otherwise store it as a header, and from here on the body lines match no case.
      entete = false;
    } else if (entete && l.rfind("LIGNE ", 0) == 0) {
      recus.back().lignesEntete.push_back(l.substr(l.find(' ', 6) + 1));
    } else if (l.rfind("ENTETE ", 0) == 0) {
      const std::string entier = l.substr(7);
      // The first ": " ends the name, so the "Bcc: " inside the first subject stays part of the
      // value.
      const size_t deuxPoints = entier.find(": ");
      recus.back().noms.push_back(entier.substr(0, deuxPoints));
      if (entier.rfind("Subject: ", 0) == 0) recus.back().objet = entier.substr(9);
    } else if (l.rfind("DEFAUT", 0) == 0) {
      recus.back().defaut = true;
    }
  }
  // Fatal, because the loop below reads recus at each index of cas.
  ASSERT_EQ(recus.size(), cas.size());
  // The whole list is compared in order, so an additional or repeated header fails the test as
  // surely as a missing one.
  const std::vector<std::string> noms = {"MIME-Version", "Content-Type", "Content-Transfer-Encoding", "From", "TO",
                                         "Subject", "Date", "X-Mailer", "Message-Id"};
  // Removes the blanks at the end. Three of the subjects end with one, and the comparison must not
  // depend on whether it survives the journey. A text of blanks alone becomes empty, as npos + 1
  // is 0.
  const auto rogner = [](std::string t) { return t.erase(t.find_last_not_of(' ') + 1); };
  for (size_t i = 0; i < cas.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(recus[i].noms, noms);
    EXPECT_FALSE(recus[i].defaut);
    // The subject was given in code page 1252 and the journal holds UTF-8, so the original is
    // converted before comparing.
    EXPECT_EQ(rogner(recus[i].objet), rogner(PageDeCodeVersUTF8(cas[i].objet, kPageDeCode1252)));
    for (const std::string& l : recus[i].lignesEntete) EXPECT_LE(l.size(), cas[i].ligneMax) << l;
  }
}

}  // namespace
}  // namespace korvale
