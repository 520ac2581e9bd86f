#pragma once
// The mails the program writes itself, as MIME text (`TObjetMime`: headers, a body or parts),
// and the HTML mail built on it (`TCourrierHtml`: an HTML body, attachments, recipients), which
// it hands whole to the SMTP client (ClientSmtp.h).
//
// Writing (`Encoder`): a reducible object with one part is written as that part; header lines
// are folded after each "; " (a tab-indented continuation line) and their words holding
// characters beyond US-ASCII become UTF-8 encoded words ("=?utf-8?Q?...?=", at most 75
// characters each, never splitting a character, a quoted display name encoded with its quotes);
// then every line longer than 78 characters is folded before a blank (within 78 where a blank
// allows it, never past 998, never leaving the header's name alone on its line), so that a long
// value can neither be cut by the client nor start a header line of its own. A header that
// cannot be folded within 998 fails the mail. A body is written trimmed.
// A mail without attachments is one text/html entity; with attachments, multipart/mixed with
// the HTML part and base64 parts (lines of 72 characters).
//
// A header value (subject, sender, reply address, recipient) holding CR or LF, or too long to
// fold, fails the mail (`PreparerEnvoi` answers an error): no value ever adds a header line of
// its own.
// Texts are Windows-1252. Main thread only.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace korvale {

class TClientSmtp;
class TErreur;
class TFlux;

class TObjetMime {
 public:
  TObjetMime(const std::string& typeContenu, const std::string& encodage);
  virtual ~TObjetMime() = default;
  TObjetMime(const TObjetMime&) = delete;
  TObjetMime& operator=(const TObjetMime&) = delete;

  std::vector<std::string> Entetes;  // "Name: value" lines
  std::string Corps;
  std::string Frontiere;
  bool Reductible = false;

  TObjetMime& AjouterPartie(const std::string& typeContenu, const std::string& encodage);
  TObjetMime& DonnerPartie(size_t position) { return *parties_.at(position); }
  size_t NombreParties() const { return parties_.size(); }
  // The object as MIME text, with `entetes` added after its own header lines; `principal`: the
  // top level (MIME-Version, the preamble of a multipart). False when a header line cannot be
  // folded within 998 characters (a run of that many characters without a blank).
  virtual bool Encoder(const std::vector<std::string>* entetes, bool principal, std::string& texte) const;

  // One header line with its non-ASCII words encoded (see above).
  static std::string EncoderEntete(const std::string& ligne);
  // Q-encoding of bytes: letters, digits and "!*+-/" kept, every other byte "=XX".
  static std::string EncoderMotQ(std::string_view octets);
  // The whole stream in base64, lines of 72 characters, each ended by CRLF.
  static std::string LireFluxBase64(TFlux& flux);

 private:
  std::vector<std::unique_ptr<TObjetMime>> parties_;
};

class TCourrierHtml : public TObjetMime {
 public:
  explicit TCourrierHtml(const std::string& frontiere);

  enum TGenreDestinataire { dTO = 0, dCC = 1, dBCC = 2 };
  // Entries in the form "<address>".
  std::vector<std::string>& DonnerDestinataires(TGenreDestinataire genre) { return destinataires_[genre]; }
  std::string Objet;
  std::string Logiciel;            // X-Mailer
  std::string IdentifiantMessage;  // Message-Id without its angle brackets
  double DateEnvoi = 0;            // local date-time

  TObjetMime& DonnerCorps() { return DonnerPartie(0); }
  TObjetMime& DonnerPartieHtml() { return DonnerCorps().DonnerPartie(0); }
  // US-ASCII HTML (other characters as HTML entities).
  void AffecterHtml(const std::string& html) { DonnerPartieHtml().Corps = html; }
  // The text escaped for HTML, in US-ASCII with entities for the other characters.
  static std::string EchapperHtml(const std::string& texte);
  static std::string DonnerDebutHtml(const std::string& titre);
  static std::string DonnerFinHtml();
  // An attachment: its media type from its name, its name made US-ASCII and bare, the stream's
  // bytes in base64 (none: no body).
  TObjetMime& AjouterPieceJointe(TFlux* flux, const std::string& nomFichier);
  // The text after the name's first dot ("" without one).
  static std::string DonnerExtension(const std::string& nomFichier);
  static std::string DonnerTypeMime(const std::string& extension);
  // The headers of the mail from the client's sender, the whole text into the client's
  // `MailMessage`, the recipients (TO, CC and BCC, each once) into its `RcptName`. An error when a
  // header value holds CR or LF (nothing is given to the client then).
  virtual TErreur* PreparerEnvoi(TClientSmtp& client);

 private:
  std::array<std::vector<std::string>, 3> destinataires_;
};

// "Mon, 5 Jan 2026 14:03:09 +0100": a local date-time with the local offset.
std::string DateRfc822(double date);

}  // namespace korvale
