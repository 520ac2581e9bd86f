// The SMTP client against a real SMTP peer (tests/peers/smtp_peer.py, aiosmtpd): TLS before any
// authentication, the server's certificate checked, long lines cut at 998 characters, RSET
// before the second mail, a refused recipient failing its mail, and the maker's confirmation of
// recipients outside its domain.
#include "messaging/mail/ClientSmtp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/objects/Resultat.h"
#include "netbase/FormatterEssai.h"
#include "tests/platform/AfficheurMessagesDeTest.h"
#include "platform/BoucleEvenements.h"
#include "tests/messaging/mail/CertificatDeTest.h"
#include "tests/peers/PairDeTest.h"

namespace korvale {
namespace {

class ClientSmtp : public ::testing::Test {
 protected:
  void SetUp() override { essai::CreerCertificat(certificat, cle); }
  void TearDown() override { DefinirAfficheurMessages(nullptr); }
  // The peer, with TLS and an account, refusing "inconnu@ailleurs.fr".
  std::unique_ptr<essai::TPairDeTest> Pair(bool tls = true, const std::vector<std::string>& autres = {}) {
    std::vector<std::string> args = {journal, "--reject", "inconnu@ailleurs.fr", "--user", "secretariat", "--password",
                                     "s3cret!"};
    if (tls) args.insert(args.end(), {"--cert", certificat, "--key", cle});
    args.insert(args.end(), autres.begin(), autres.end());
    auto pair = std::make_unique<essai::TPairDeTest>("smtp_peer.py", args);
    EXPECT_NE(pair->Port(), 0);
    return pair;
  }
  void Configurer(TClientSmtp& c, uint16_t port) {
    c.Host = "localhost";
    c.Port = std::to_string(port);
    c.FromName = "\"Secr\xE9tariat\" <secretariat@college.fr>";
    c.AuthType = TTypeAuthentificationSmtp::smtpAuthAutoSelect;
    c.Username = "secretariat";
    c.Password = "s3cret!";
    c.FichierAutorites = certificat;
  }
  std::vector<std::string> Journal() {
    std::ifstream f(journal);
    std::vector<std::string> lignes;
    for (std::string l; std::getline(f, l);) lignes.push_back(l);
    return lignes;
  }
  static bool Contient(const std::vector<std::string>& lignes, const std::string& debut) {
    for (const std::string& l : lignes)
      if (l.rfind(debut, 0) == 0) return true;
    return false;
  }

  essai::TDossierEssai dossier{"client-smtp"};
  std::string certificat = dossier / "cert.pem", cle = dossier / "cle.pem", journal = dossier / "journal.txt";
  TBoucleEvenements boucle;
};

TEST_F(ClientSmtp, MailsGoOverTlsAuthenticatedWithLinesCutAndRsetBetweenThem) {
  auto pair = Pair();
  TClientSmtp c(boucle);
  Configurer(c, pair->Port());
  ASSERT_EQ(c.Connecter(), nullptr) << c.ErrorMessage;
  EXPECT_TRUE(c.EstChiffre());
  const std::string longue(2000, 'x');
  c.RcptName = {"parent@famille.fr"};
  c.MailMessage = "Subject: Essai\r\n\r\n" + longue + "\r\n.point\r\nfin\r\n";
  EXPECT_EQ(c.EnvoyerCourrier(), nullptr) << c.ErrorMessage;
  EXPECT_TRUE(c.CourrierDejaEnvoye);
  c.RcptName = {"autre@famille.fr"};
  c.MailMessage = "Subject: Second\r\n\r\nBonjour\r\n";
  EXPECT_EQ(c.EnvoyerCourrier(), nullptr) << c.ErrorMessage;
  // A recipient the server refuses fails its mail, with the server's reply.
  c.RcptName = {"inconnu@ailleurs.fr"};
  TErreur* e = c.EnvoyerCourrier();
  ASSERT_NE(e, nullptr);
  EXPECT_NE(e->DonnerMessage().find("n'a pas pu \xEAtre d\xE9livr\xE9 \xE0 inconnu@ailleurs.fr."), std::string::npos);
  EXPECT_NE(e->DonnerMessage().find("Message du serveur :\r\n550"), std::string::npos) << e->DonnerMessage();
  EXPECT_EQ(c.Deconnecter(), nullptr);
  pair.reset();

  const std::vector<std::string> attendu = {
      "EHLO tls=0", "STARTTLS", "EHLO tls=1", "AUTH PLAIN tls=1 ok", "MAIL secretariat@college.fr",
      "RCPT parent@famille.fr", "DATA", "LIGNE 14 Subject: Essai", "LIGNE 0 ", "LIGNE 998 " + longue.substr(0, 998),
      "LIGNE 998 " + longue.substr(0, 998), "LIGNE 4 xxxx", "LIGNE 6 .point", "LIGNE 3 fin", "FIN", "RSET",
      "MAIL secretariat@college.fr", "RCPT autre@famille.fr", "DATA", "LIGNE 15 Subject: Second", "LIGNE 0 ",
      "LIGNE 7 Bonjour", "FIN", "RSET", "MAIL secretariat@college.fr", "RCPT-REFUSE inconnu@ailleurs.fr", "QUIT"};
  EXPECT_EQ(Journal(), attendu);
}

TEST_F(ClientSmtp, ATestChecksTheSenderAloneAndAnUntrustedCertificateStopsBeforeAnyAccount) {
  auto pair = Pair();
  {
    TClientSmtp c(boucle);
    Configurer(c, pair->Port());
    EXPECT_EQ(c.Tester(), nullptr) << c.ErrorMessage;
    EXPECT_FALSE(c.EstConnecte());
  }
  const std::vector<std::string> test = Journal();
  EXPECT_TRUE(Contient(test, "MAIL secretariat@college.fr"));
  EXPECT_FALSE(Contient(test, "RCPT"));
  EXPECT_FALSE(Contient(test, "DATA"));
  EXPECT_TRUE(Contient(test, "QUIT"));
  // The system's authorities do not know the peer's certificate: no account is ever sent.
  std::remove(journal.c_str());
  TClientSmtp c(boucle);
  Configurer(c, pair->Port());
  c.FichierAutorites.clear();
  TErreur* e = c.Connecter();
  ASSERT_NE(e, nullptr);
  EXPECT_NE(e->DonnerMessage().find("Connexion au serveur \"localhost\" impossible."), std::string::npos);
  EXPECT_FALSE(c.EstConnecte());
  pair.reset();
  EXPECT_FALSE(Contient(Journal(), "AUTH"));
  EXPECT_FALSE(Contient(Journal(), "EHLO tls=1"));
}

TEST_F(ClientSmtp, WithoutTlsTheAccountIsNotSentInClearWhenTheServerOffersNone) {
  // The peer without a certificate offers neither STARTTLS nor AUTH (it wants TLS for it).
  auto pair = Pair(false);
  TClientSmtp c(boucle);
  Configurer(c, pair->Port());
  EXPECT_EQ(c.Connecter(), nullptr) << c.ErrorMessage;
  EXPECT_FALSE(c.EstChiffre());
  EXPECT_EQ(c.Deconnecter(), nullptr);
  pair.reset();
  EXPECT_FALSE(Contient(Journal(), "AUTH"));
}

TEST_F(ClientSmtp, AnOldServerWithoutTlsGetsTheAccountInClearOnlyWhenTheSettingsAllowIt) {
  // The peer offers AUTH without offering STARTTLS.
  auto pair = Pair(false, {"--auth-clear"});
  {
    TClientSmtp c(boucle);
    Configurer(c, pair->Port());
    TErreur* e = c.Connecter();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->DonnerMessage(),
              "Le serveur \"localhost\" ne propose pas de connexion chiffr\xE9" "e : le compte n'est pas envoy\xE9 en clair.");
    EXPECT_FALSE(c.EstConnecte());
  }
  EXPECT_FALSE(Contient(Journal(), "AUTH"));
  TClientSmtp c(boucle);
  Configurer(c, pair->Port());
  c.AuthentificationEnClair = true;
  ASSERT_EQ(c.Connecter(), nullptr) << c.ErrorMessage;
  EXPECT_EQ(c.Deconnecter(), nullptr);
  pair.reset();
  EXPECT_TRUE(Contient(Journal(), "AUTH PLAIN tls=0 ok"));
}

TEST_F(ClientSmtp, ASixMegabyteMailReachesASlowServerAndBareLineEndsBecomeCrlf) {
  // The peer reads 500 KB a second: the text takes about four times the client's wait to leave,
  // and leaves because each wait counts from the last bytes the server took. (In clear: the
  // peer's TLS layer reads ahead of its rate.)
  auto pair = Pair(false, {"--rate", "500000"});
  TClientSmtp c(boucle);
  Configurer(c, pair->Port());
  ASSERT_EQ(c.Connecter(), nullptr) << c.ErrorMessage;
  c.Timeout = 3000;
  c.RcptName = {"parent@famille.fr"};
  const std::string ligne(76, 'z');
  std::string corps;
  while (corps.size() < 6'000'000) corps += ligne + "\r\n";
  c.MailMessage = "Subject: Base\r\n\r\nun\nd\r.eux\n..trois\n\r" + corps;
  const auto debut = std::chrono::steady_clock::now();
  EXPECT_EQ(c.EnvoyerCourrier(), nullptr) << c.ErrorMessage;
  const auto duree = std::chrono::steady_clock::now() - debut;
  EXPECT_GT(duree, std::chrono::milliseconds(3 * c.Timeout));
  EXPECT_EQ(c.Deconnecter(), nullptr);
  pair.reset();
  const std::vector<std::string> j = Journal();
  const auto data = std::find(j.begin(), j.end(), "DATA");
  ASSERT_NE(data, j.end());
  // The dots doubled on the way are taken off by the server; the empty line from the lone CR.
  const std::vector<std::string> debutTexte(data + 1, data + 8);
  EXPECT_EQ(debutTexte, (std::vector<std::string>{"LIGNE 13 Subject: Base", "LIGNE 0 ", "LIGNE 2 un", "LIGNE 1 d",
                                                  "LIGNE 4 .eux", "LIGNE 7 ..trois", "LIGNE 0 "}));
  const auto fin = std::find(data, j.end(), "FIN");
  ASSERT_NE(fin, j.end());
  EXPECT_EQ(size_t(fin - data - 8), corps.size() / (ligne.size() + 2));
}

TEST_F(ClientSmtp, TheReplyToTheTextIsAwaitedWhileTheServerStillReadsWhatTheSocketHolds) {
  // When the last write returns, the socket buffers still hold about five seconds of text for a
  // peer reading 100 KB a second: the wait for the final reply counts from the last bytes the
  // server took, not from the last write.
  auto pair = Pair(false, {"--rate", "100000"});
  TClientSmtp c(boucle);
  Configurer(c, pair->Port());
  ASSERT_EQ(c.Connecter(), nullptr) << c.ErrorMessage;
  c.Timeout = 1000;
  c.RcptName = {"parent@famille.fr"};
  const std::string ligne(76, 'z');
  std::string corps;
  while (corps.size() < 600'000) corps += ligne + "\r\n";
  c.MailMessage = "Subject: Tampon\r\n\r\n" + corps;
  EXPECT_EQ(c.EnvoyerCourrier(), nullptr) << c.ErrorMessage;
  EXPECT_EQ(c.Deconnecter(), nullptr);
  pair.reset();
  const std::vector<std::string> j = Journal();
  EXPECT_NE(std::find(j.begin(), j.end(), "FIN"), j.end());
}

TEST_F(ClientSmtp, RecipientsOutsideTheMakersDomainAreConfirmedOneByOne) {
  auto pair = Pair();
  // The confirmation boxes: OK for "ami@dehors.fr", cancel for the others.
  essai::TAfficheurMessagesDeTest afficheur;
  afficheur.Reponse = [](const std::string& question) {
    return question.find("ami@dehors.fr") != std::string::npos ? reponseOk : 2;
  };
  DefinirAfficheurMessages(&afficheur);
  TClientSmtp c(boucle);
  Configurer(c, pair->Port());
  c.FromName = "\"Support\" <support@belcroft.fr>";
  ASSERT_EQ(c.Connecter(), nullptr) << c.ErrorMessage;
  c.RcptName = {"collegue@belcroft.fr", "ami@dehors.fr", "refuse@dehors.fr"};
  c.MailMessage = "Subject: x\r\n\r\ny\r\n";
  EXPECT_EQ(c.EnvoyerCourrier(), nullptr) << c.ErrorMessage;
  EXPECT_EQ(c.RcptName, (std::vector<std::string>{"collegue@belcroft.fr", "ami@dehors.fr"}));
  ASSERT_EQ(afficheur.messages.size(), 2u);  // the last recipient asked first
  EXPECT_NE(afficheur.messages[0].find("refuse@dehors.fr (hors du domaine belcroft)"), std::string::npos);
  // Every recipient refused: nothing is sent for that mail.
  c.RcptName = {"refuse@dehors.fr"};
  TErreur* e = c.EnvoyerCourrier();
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->DonnerMessage(), "Impossible d'envoyer un courrier \xE9lectronique sans destinataire.");
  EXPECT_EQ(c.Deconnecter(), nullptr);
  pair.reset();
  const std::vector<std::string> j = Journal();
  EXPECT_TRUE(Contient(j, "RCPT collegue@belcroft.fr"));
  EXPECT_TRUE(Contient(j, "RCPT ami@dehors.fr"));
  EXPECT_FALSE(Contient(j, "RCPT refuse@dehors.fr"));
  EXPECT_FALSE(Contient(j, "RSET"));
}

TEST(ClientSmtpLignes, LinesAreCutAt998Characters) {
  struct Cas {
    size_t longueur;
    std::vector<size_t> lignes;
  };
  for (const Cas& c : {Cas{0, {0}}, Cas{998, {998}}, Cas{999, {998, 1}}, Cas{2000, {998, 998, 4}}}) {
    const std::string texte = std::string(c.longueur, 'a') + "\r\nb\r\n";
    std::vector<size_t> lues;
    std::string ligne;
    for (int64_t position = 1; position != 0;) {
      TClientSmtp::DonnerLigneSuivante(position, texte, ligne);
      lues.push_back(ligne.size());
    }
    std::vector<size_t> attendu = c.lignes;
    attendu.push_back(1);
    EXPECT_EQ(lues, attendu) << c.longueur;
  }
  EXPECT_TRUE(TClientSmtp::EstAdresseEditeur("\"X\" <x@Belcroft.fr>"));
  EXPECT_FALSE(TClientSmtp::EstAdresseEditeur("x@belcroft"));
  EXPECT_FALSE(TClientSmtp::EstAdresseEditeur("x@autre.fr"));
}

}  // namespace
}  // namespace korvale
