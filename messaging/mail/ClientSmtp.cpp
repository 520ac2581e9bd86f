#include "messaging/mail/ClientSmtp.h"

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <sys/socket.h>

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "foundation/objects/Resultat.h"
#include "messaging/mail/Base64.h"
#include "messaging/mail/ParametresInternet.h"
#include "platform/AffichageMessage.h"
#include "platform/BoucleEvenements.h"
#include "platform/SocketsIp.h"

namespace korvale {

namespace {

constexpr size_t LONGUEUR_LIGNE_MAX = 998;
constexpr size_t TAILLE_REPONSE_MAX = 65536;
// The socket's send buffer, kept moderate so that the writes' own progress follows the server's
// reading closely (the waits also watch the send queue).
constexpr int TAILLE_TAMPON_ENVOI = 256 * 1024;
constexpr uint32_t BOUTONS_OK_ANNULER = 8 | 4;
// How often a wait looks at the send queue while the server still has bytes to read.
constexpr TInstantMs TRANCHE_ATTENTE_MS = 200;

std::string Formater(const char* format, const std::string& valeur) {
  std::string texte(format);
  if (const size_t p = texte.find("%s"); p != std::string::npos) texte.replace(p, 2, valeur);
  return texte;
}
std::string Majuscules(std::string texte) {
  for (char& c : texte) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return texte;
}

}  // namespace

// The socket, its TLS session and what was read and not used yet.
struct TClientSmtp::TConnexion {
  TBoucleEvenements& boucle;
  int fd = -1;
  uint32_t prets = 0;
  SSL_CTX* contexte = nullptr;
  SSL* ssl = nullptr;
  std::string tampon;
  bool tlsOfferte = false;
  std::vector<std::string> mecanismes;  // AUTH, upper case
  TInstantMs echeance = 0;
  int64_t delai = 0;  // ms without progress before a request fails

  explicit TConnexion(TBoucleEvenements& b) : boucle(b) {}
  ~TConnexion() {
    if (ssl != nullptr) SSL_free(ssl);
    if (contexte != nullptr) SSL_CTX_free(contexte);
    if (fd >= 0) {
      boucle.RetirerDescripteur(fd);
      FermerSocket(fd);
    }
  }
  // Waits (the loop re-entered) for `evenements` on the socket, until the request's deadline.
  // While the server still reads what was handed over before (the socket's send queue
  // shrinks), the wait is not idle: each shrink moves the deadline, so the reply to a long
  // text is awaited from the moment the server took its last bytes, however large the buffers
  // between the two and however slowly the server reads.
  bool Attendre(uint32_t evenements) {
    prets = 0;
    boucle.ModifierDescripteur(fd, evenements);
    int64_t nonLus = OctetsNonAcquittes(fd);
    for (;;) {
      const TInstantMs reste = echeance - boucle.Maintenant();
      if (reste <= 0) return false;
      const TInstantMs tranche = nonLus > 0 ? std::min<TInstantMs>(reste, TRANCHE_ATTENTE_MS) : reste;
      if (boucle.AttendreQue([&] { return (prets & (evenements | evErreur)) != 0; }, tranche))
        return (prets & evenements) != 0;
      if (tranche == reste || boucle.EstTermine()) return false;
      const int64_t maintenant = OctetsNonAcquittes(fd);
      if (maintenant >= 0 && maintenant < nonLus) echeance = boucle.Maintenant() + delai;
      nonLus = maintenant;
    }
  }
  bool Ouvrir(uint32_t adresse, uint16_t port) {
    int erreur = 0;
    fd = ConnecterTcp({adresse, port}, erreur);
    if (fd < 0) return false;
    ::setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &TAILLE_TAMPON_ENVOI, sizeof TAILLE_TAMPON_ENVOI);
    if (!boucle.AjouterDescripteur(fd, evEcriture, [this](int, uint32_t e) { prets |= e; })) return false;
    return Attendre(evEcriture) && ErreurEnAttente(fd) == 0;
  }
  // Waits for what an OpenSSL call asked; false on any other failure.
  bool AttendreSsl(int resultat) {
    switch (SSL_get_error(ssl, resultat)) {
      case SSL_ERROR_WANT_READ: return Attendre(evLecture);
      case SSL_ERROR_WANT_WRITE: return Attendre(evEcriture);
      default: return false;
    }
  }
  bool Lire() {
    char bloc[16384];
    for (;;) {
      if (ssl != nullptr) {
        const int n = SSL_read(ssl, bloc, sizeof bloc);
        if (n > 0) return tampon.append(bloc, size_t(n)), true;
        if (!AttendreSsl(n)) return false;
        continue;
      }
      const int64_t n = RecevoirOctets(fd, reinterpret_cast<uint8_t*>(bloc), sizeof bloc);
      if (n > 0) return tampon.append(bloc, size_t(n)), true;
      if (n < 0 || PairAFerme(fd) || !Attendre(evLecture)) return false;
    }
  }
  // Every write that hands bytes over moves the deadline: a long text fails only when the
  // server stops reading it, never for its length alone.
  bool Ecrire(const std::string& octets) {
    size_t envoyes = 0;
    auto progres = [&](size_t n) {
      envoyes += n;
      echeance = boucle.Maintenant() + delai;
    };
    while (envoyes < octets.size()) {
      const auto* p = reinterpret_cast<const uint8_t*>(octets.data()) + envoyes;
      const uint32_t reste = uint32_t(std::min<size_t>(octets.size() - envoyes, 1u << 20));
      if (ssl != nullptr) {
        const int n = SSL_write(ssl, p, int(reste));
        if (n > 0) {
          progres(size_t(n));
        } else if (!AttendreSsl(n)) {
          return false;
        }
        continue;
      }
      const int64_t n = EnvoyerOctetsSocket(fd, p, reste);
      if (n < 0) return false;
      if (n == 0 && !Attendre(evEcriture)) return false;
      if (n > 0) progres(size_t(n));
    }
    return true;
  }
  bool LireLigne(std::string& ligne) {
    size_t fin;
    while ((fin = tampon.find("\r\n")) == std::string::npos)
      if (tampon.size() > 65536 || !Lire()) return false;
    ligne = tampon.substr(0, fin);
    tampon.erase(0, fin + 2);
    return true;
  }
  // A reply: its code, its lines in `texte`, its lines' texts after the code in `lignes`.
  int LireReponse(std::string& texte, std::vector<std::string>& lignes) {
    texte.clear();
    lignes.clear();
    for (std::string ligne;;) {
      if (!LireLigne(ligne) || ligne.size() < 3 || !std::isdigit(uint8_t(ligne[0])) || !std::isdigit(uint8_t(ligne[1])) ||
          !std::isdigit(uint8_t(ligne[2])))
        return -1;
      texte += (texte.empty() ? "" : "\r\n") + ligne;
      if (texte.size() > TAILLE_REPONSE_MAX) return -1;  // a reply never ends: the server is not heard further
      lignes.push_back(ligne.size() > 4 ? ligne.substr(4) : std::string());
      if (ligne.size() == 3 || ligne[3] == ' ') return std::stoi(ligne.substr(0, 3));
    }
  }
  // TLS over the socket, the certificate checked against the authorities and the host.
  bool DemarrerTls(const std::string& hote, const std::string& autorites) {
    contexte = SSL_CTX_new(TLS_client_method());
    if (contexte == nullptr) return false;
    // One record at a time, so that a long write shows its progress.
    SSL_CTX_set_mode(contexte, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
    SSL_CTX_set_min_proto_version(contexte, TLS1_2_VERSION);
    SSL_CTX_set_verify(contexte, SSL_VERIFY_PEER, nullptr);
    if (autorites.empty() ? SSL_CTX_set_default_verify_paths(contexte) != 1
                          : SSL_CTX_load_verify_locations(contexte, autorites.c_str(), nullptr) != 1)
      return false;
    ssl = SSL_new(contexte);
    if (ssl == nullptr || SSL_set_fd(ssl, fd) != 1) return false;
    if (!hote.empty() && hote.find_first_not_of("0123456789.") == std::string::npos) {
      if (X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(ssl), hote.c_str()) != 1) return false;
    } else {
      SSL_set_tlsext_host_name(ssl, hote.c_str());
      if (SSL_set1_host(ssl, hote.c_str()) != 1) return false;
    }
    for (int n; (n = SSL_connect(ssl)) != 1;)
      if (!AttendreSsl(n)) return false;
    return SSL_get_verify_result(ssl) == X509_V_OK;
  }
};

std::string& TClientSmtp::DomaineEditeur() {
  static std::string domaine = "belcroft";
  return domaine;
}

TClientSmtp::TClientSmtp(TBoucleEvenements& boucle) : boucle_(boucle) {}
TClientSmtp::~TClientSmtp() = default;

bool TClientSmtp::EstConnecte() const { return c_ != nullptr; }
bool TClientSmtp::EstChiffre() const { return c_ != nullptr && c_->ssl != nullptr; }

void TClientSmtp::AppliquerParametres(const TypeParametresInternet& p) {
  Host = p.NomRadirir;
  Port = std::to_string(p.PortIpRadirir);
  FromName = "\"" + p.NomExpediteur + "\" <" + p.AdresseExpediteur + ">";
  HdrReplyTo = p.AdresseReponse;
  AuthType = p.AvecAuthentification ? TTypeAuthentificationSmtp::smtpAuthAutoSelect
                                    : TTypeAuthentificationSmtp::smtpAuthNone;
  Username = p.Identifiant;
  Password = p.MotDePasse;
  AuthentificationEnClair = p.AuthentificationEnClair;
}

std::string TClientSmtp::NormaliserFinsDeLigne(const std::string& texte) {
  std::string r;
  r.reserve(texte.size() + texte.size() / 64);
  for (size_t i = 0; i < texte.size(); ++i) {
    if (texte[i] == '\r') {
      r += "\r\n";
      if (i + 1 < texte.size() && texte[i + 1] == '\n') ++i;
    } else if (texte[i] == '\n') {
      r += "\r\n";
    } else {
      r += texte[i];
    }
  }
  return r;
}

std::string TClientSmtp::DonnerMessageRadirir(const std::string& texte) const {
  return texte + "\r\nMessage du serveur :\r\n" + ErrorMessage;
}

TErreur* TClientSmtp::Echec(const std::string& texte) const { return ErreurTemporaire(DonnerMessageRadirir(texte)); }

bool TClientSmtp::EstAdresseEditeur(const std::string& texte) {
  return Majuscules(texte).find("@" + Majuscules(DomaineEditeur()) + ".") != std::string::npos;
}

std::string AdresseDe(const std::string& texte) {
  const size_t debut = texte.rfind('<'), fin = texte.rfind('>');
  if (debut != std::string::npos && fin != std::string::npos && fin > debut) return texte.substr(debut + 1, fin - debut - 1);
  return texte;
}

void TClientSmtp::DonnerLigneSuivante(int64_t& position, const std::string& texte, std::string& ligne) {
  const size_t debut = size_t(position - 1);
  size_t fin = texte.find("\r\n", debut);
  if (fin == std::string::npos) fin = texte.size();
  if (fin - debut > LONGUEUR_LIGNE_MAX) {
    ligne = texte.substr(debut, LONGUEUR_LIGNE_MAX);
    position += int64_t(LONGUEUR_LIGNE_MAX);
  } else {
    ligne = texte.substr(debut, fin - debut);
    position = int64_t(fin) + 3;
  }
  if (position > int64_t(texte.size())) position = 0;
}

bool TClientSmtp::Commande(const std::string& commande, int attendu, bool /*secret: never traced*/) {
  if (c_ == nullptr) return false;
  c_->delai = Timeout;
  c_->echeance = boucle_.Maintenant() + Timeout;
  if (!commande.empty() && !c_->Ecrire(commande + "\r\n")) {
    ErrorMessage.clear();
    return false;
  }
  std::vector<std::string> lignes;
  const int code = c_->LireReponse(ErrorMessage, lignes);
  if (commande.rfind("EHLO", 0) == 0 && code == 250) {
    c_->tlsOfferte = false;
    c_->mecanismes.clear();
    for (size_t i = 1; i < lignes.size(); ++i) {
      const std::string extension = Majuscules(lignes[i]);
      if (extension == "STARTTLS") c_->tlsOfferte = true;
      if (extension.rfind("AUTH ", 0) == 0 || extension.rfind("AUTH=", 0) == 0) {
        for (size_t p = 5; p < extension.size();) {
          const size_t q = std::min(extension.find(' ', p), extension.size());
          if (q > p) c_->mecanismes.push_back(extension.substr(p, q - p));
          p = q + 1;
        }
      }
    }
  }
  return attendu < 10 ? code / 100 == attendu : code == attendu;
}

bool TClientSmtp::Authentifier() {
  // Never in clear once the server offered TLS.
  if (c_->tlsOfferte && c_->ssl == nullptr) return false;
  auto offert = [&](const char* m) { return std::find(c_->mecanismes.begin(), c_->mecanismes.end(), m) != c_->mecanismes.end(); };
  if (offert("PLAIN"))
    return Commande("AUTH PLAIN " + EncoderBase64(std::string(1, '\0') + Username + '\0' + Password), 235, true);
  if (offert("LOGIN"))
    return Commande("AUTH LOGIN", 334) && Commande(EncoderBase64(Username), 334) &&
           Commande(EncoderBase64(Password), 235, true);
  return c_->mecanismes.empty();  // a server that asks for nothing
}

TErreur* TClientSmtp::Connecter() {
  if (c_ != nullptr) return nullptr;
  CourrierDejaEnvoye = false;
  ErrorMessage.clear();
  const auto adresse = ResoudreHote(Host);
  const auto port = ResoudrePort(Port, "tcp");
  c_ = std::make_unique<TConnexion>(boucle_);
  c_->delai = Timeout;
  c_->echeance = boucle_.Maintenant() + Timeout;
  std::string nom = DonnerNomHote();
  if (nom.empty()) nom = "localhost";
  bool ok = adresse && port && c_->Ouvrir(*adresse, *port) && Commande("", 220) && Commande("EHLO " + nom, 250);
  if (ok && c_->tlsOfferte) {
    ok = Commande("STARTTLS", 220);
    // Nothing the server sent before the handshake may count as sent under it.
    c_->echeance = boucle_.Maintenant() + Timeout;
    ok = ok && c_->tampon.empty() && c_->DemarrerTls(Host, FichierAutorites);
    if (!ok && ErrorMessage.empty()) ErrorMessage = "TLS";
    ok = ok && Commande("EHLO " + nom, 250);
  }
  // An account is never sent in clear unless the settings allow it (an old server without TLS).
  const bool enClairRefuse = ok && AuthType == TTypeAuthentificationSmtp::smtpAuthAutoSelect && c_->ssl == nullptr &&
                             !c_->mecanismes.empty() && !AuthentificationEnClair;
  if (enClairRefuse) {
    Commande("QUIT", 221);
    c_.reset();
    return ErreurTemporaire(Formater("Le serveur \"%s\" ne propose pas de connexion chiffr\xE9" "e : le compte n'est "
                                     "pas envoy\xE9 en clair.",
                                     Host));
  }
  if (ok && AuthType == TTypeAuthentificationSmtp::smtpAuthAutoSelect) ok = Authentifier();
  if (ok) return nullptr;
  c_.reset();
  return Echec(Formater("Connexion au serveur \"%s\" impossible.", Host));
}

TErreur* TClientSmtp::VerifierExpediteur() {
  if (Commande("MAIL FROM:<" + AdresseDe(FromName) + ">", 250)) return nullptr;
  return Echec(Formater("Le serveur a rejet\xE9 le nom d'utilisateur \"%s\".", FromName));
}

TErreur* TClientSmtp::Reinitialiser() {
  if (!Commande("RSET", 250)) return Echec(Formater("Le serveur %s a rejet\xE9 la demande de r\xE9initialisation.", Host));
  CourrierDejaEnvoye = false;
  return nullptr;
}

TErreur* TClientSmtp::Deconnecter() {
  if (c_ == nullptr) return nullptr;
  const bool ok = Commande("QUIT", 221);
  c_.reset();
  if (ok) return nullptr;
  return Echec(Formater("La d\xE9" "connexion du serveur \"%s\" ne s'est pas pass\xE9" "e correctement.", Host));
}

TErreur* TClientSmtp::Tester() {
  if (TErreur* e = Connecter()) return e;
  TErreur* expediteur = VerifierExpediteur();
  TErreur* deconnexion = Deconnecter();
  return expediteur != nullptr ? expediteur : deconnexion;
}

TErreur* TClientSmtp::EnvoyerCourrier() {
  if (EstAdresseEditeur(FromName))
    for (size_t i = RcptName.size(); i-- > 0;) {
      if (EstAdresseEditeur(RcptName[i])) continue;
      const std::string question =
          Formater("Veuillez confirmer ou annuler l'envoi d'un courrier \xE9lectronique \xE0 %s (hors du domaine ",
                   RcptName[i]) +
          DomaineEditeur() + ")";
      if (AfficherMessage(true, question, "Message interne : confirmation d'envoi d'un courrier \xE9lectronique",
                          kmConfirmation, BOUTONS_OK_ANNULER) != reponseOk)
        RcptName.erase(RcptName.begin() + long(i));
    }
  if (RcptName.empty()) return ErreurTemporaire("Impossible d'envoyer un courrier \xE9lectronique sans destinataire.");
  if (CourrierDejaEnvoye)
    if (TErreur* e = Reinitialiser()) return e;
  bool ok = Commande("MAIL FROM:<" + AdresseDe(FromName) + ">", 250);
  for (const std::string& destinataire : RcptName) ok = ok && Commande("RCPT TO:<" + AdresseDe(destinataire) + ">", 2);
  ok = ok && Commande("DATA", 354);
  if (ok) {
    // The text's lines (every lone CR or LF made a CRLF first, so no line escapes the rules
    // below), at most 998 characters each, a line beginning with a dot doubled.
    const std::string message = NormaliserFinsDeLigne(MailMessage);
    std::string texte;
    std::string ligne;
    for (int64_t position = message.empty() ? 0 : 1; position != 0;) {
      DonnerLigneSuivante(position, message, ligne);
      if (!ligne.empty() && ligne[0] == '.') texte += '.';
      texte += ligne + "\r\n";
    }
    c_->echeance = boucle_.Maintenant() + Timeout;
    ok = c_->Ecrire(texte) && Commande(".", 250);
  }
  CourrierDejaEnvoye = true;
  if (ok) return nullptr;
  std::string texte;
  if (RcptName.size() == 1) {
    texte = Formater("Le courrier \xE9lectronique n'a pas pu \xEAtre d\xE9livr\xE9 \xE0 %s.", RcptName[0]);
  } else {
    texte = "Le courrier \xE9lectronique n'a pas pu \xEAtre d\xE9livr\xE9 \xE0 :";
    for (const std::string& d : RcptName) texte += "\r\n\t" + d;
  }
  return Echec(texte);
}

}  // namespace korvale
