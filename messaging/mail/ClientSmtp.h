#pragma once
// The one SMTP client every mail of the program leaves through (`TClientSmtp`), on the event
// loop's sockets: while it waits for the server, it re-enters the loop (so a window stays alive),
// at most `Timeout` ms for each request.
//
// The dialogue: the greeting, EHLO; STARTTLS whenever the server offers it, the server's
// certificate checked against the system's authorities (or the file `FichierAutorites` names)
// and the host name, then EHLO again; AUTH only when asked (`AuthType`), with a mechanism the
// server offers (PLAIN, else LOGIN), never in clear once the server offered TLS, and in clear
// to a server without TLS only when `AuthentificationEnClair` allows it (else the connection
// fails before AUTH); MAIL FROM, RCPT TO, DATA (every lone CR or LF made CRLF, lines of at most
// 998 characters, dot-stuffed), RSET before the second mail of a connection, QUIT.
//
// `Timeout` bounds each wait: a reply, or a write that hands no byte to the server; a long
// text (DATA) takes as long as the server keeps reading it.
//
// Sending a mail from the maker's own domain (`DomaineEditeur`) to an address outside it asks the
// user to confirm each such recipient; a refused recipient is taken off the mail.
//
// Every operation answers null on success or a temporary `TErreur` whose message is the
// failure's, followed by the server's last reply (`DonnerMessageRadirir`). The password is never
// traced nor part of a message. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace korvale {

class TBoucleEvenements;
class TErreur;
struct TypeParametresInternet;

enum class TTypeAuthentificationSmtp : uint8_t { smtpAuthNone, smtpAuthAutoSelect };

class TClientSmtp {
 public:
  explicit TClientSmtp(TBoucleEvenements& boucle);
  ~TClientSmtp();
  TClientSmtp(const TClientSmtp&) = delete;
  TClientSmtp& operator=(const TClientSmtp&) = delete;

  // The maker's own mail domain name ("belcroft": "x@belcroft.fr" is the maker's), a setting.
  static std::string& DomaineEditeur();

  // ---- What the program sets ----
  std::string Host;
  std::string Port = "25";
  std::string FromName;    // "\"Name\" <address>"
  std::string HdrReplyTo;
  TTypeAuthentificationSmtp AuthType = TTypeAuthentificationSmtp::smtpAuthNone;
  std::string Username;
  std::string Password;
  std::vector<std::string> RcptName;  // the recipients' addresses
  std::string MailMessage;            // the whole message text, ending with CRLF
  int64_t Timeout = 15000;            // ms, for each request, or without progress of a write
  bool AuthentificationEnClair = false;  // the account may go in clear to a server without TLS
  std::string FichierAutorites;       // a PEM file of authorities; empty: the system's
  // ---- What it reads ----
  std::string ErrorMessage;  // the server's last reply
  bool CourrierDejaEnvoye = false;
  bool EstConnecte() const;
  bool EstChiffre() const;  // TLS is on

  void AppliquerParametres(const TypeParametresInternet& parametres);
  TErreur* Connecter();
  TErreur* VerifierExpediteur();
  TErreur* EnvoyerCourrier();
  TErreur* Reinitialiser();
  TErreur* Deconnecter();
  // Connects, checks the sender (MAIL FROM), disconnects: no recipient, no text.
  TErreur* Tester();
  // `texte`, CRLF, "Message du serveur :", CRLF, the server's last reply.
  std::string DonnerMessageRadirir(const std::string& texte) const;
  // The text holds an at sign followed by the maker's domain name and a dot ("x@belcroft.fr").
  static bool EstAdresseEditeur(const std::string& texte);
  // The next line of `texte` from `position` (1-based; 0 once the text is over): up to its CRLF,
  // or its next 998 characters when the CRLF lies further.
  static void DonnerLigneSuivante(int64_t& position, const std::string& texte, std::string& ligne);
  // Every CR LF, lone CR and lone LF of `texte` as CR LF.
  static std::string NormaliserFinsDeLigne(const std::string& texte);

 private:
  struct TConnexion;
  // Sends a command (none: only reads) and reads the reply; true when its code is `attendu`
  // (its first digit when `attendu` < 10). The reply goes to `ErrorMessage`.
  bool Commande(const std::string& commande, int attendu, bool secret = false);
  bool Authentifier();
  TErreur* Echec(const std::string& texte) const;
  std::unique_ptr<TConnexion> c_;
  TBoucleEvenements& boucle_;
};

// The address between angle brackets of a "\"Name\" <address>" text, else the text itself.
std::string AdresseDe(const std::string& texte);

}  // namespace korvale
