#include "server/TransportFtpCurl.h"

#include <gtest/gtest.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "ServeurFtpDeTest.h"
#include "backup/FauxGestionnaire.h"

using namespace korvale;
using namespace korvale::test;
namespace fs = std::filesystem;

namespace {

// The slash is sent as it stands: the download test expects the single command "CWD KO/v10.0", not
// one CWD for each level.
const char* const KDossier = "KO/v10.0";

// Fills the string from a xorshift generator with a fixed seed, so each run gets the same bytes
// and a failure can be repeated. The seed must not be zero: shifts and XORs of zero give zero
// again, and the whole content would be zero bytes.
std::string Contenu(size_t taille) {
  std::string s(taille, '\0');
  uint32_t x = 2463534242u;
  for (char& c : s) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    c = static_cast<char>(x);
  }
  return s;
}

// Members are destroyed in reverse order, so the transport goes before the server it talks to, and
// the folder goes last. Googletest builds a new fixture for each test, so neither a cancel nor a
// server mode carries over to the next one.
struct TransportFtp : ::testing::Test {
  TDossierTemporaire Dossier;
  TServeurFtpDeTest Serveur;
  TTransportFtpCurl Transport;
  std::vector<std::string> Trace;
  // The size appears again in the listing text of SetUp and in the listing the first test expects;
  // change them together. It must also stay above the 1000-byte limit of the "too large" case and
  // take several steps to upload.
  const std::string Fichier = Contenu(300000);

  void SetUp() override {
    Serveur.Deposer(KDossier, "majftp.dll", Fichier);
    Serveur.DefinirListing(KDossier, "-rw-r--r-- 1 ftp ftp 300000 Mar 14  2026 majftp.dll\r\n");
    Transport.DefinirTrace([this](const std::string& l) { Trace.push_back(l); });
  }
  // Returns a fresh valid request by value, so a test can spoil one field without affecting the
  // next transfer. The port is asked of the server, not fixed here.
  TRequeteFtp Requete() const {
    TRequeteFtp r;
    r.Hote = "127.0.0.1";
    r.Port = Serveur.Port();
    r.Utilisateur = "compte";
    r.MotDePasse = "secret123";
    r.DossierHote = KDossier;
    r.DelaiSecondes = 5;
    return r;
  }
  // The target is the same "recu" whatever the remote name, which lets Recu tell after a failure
  // whether anything was left behind, even a partial file.
  bool Telecharger(const TRequeteFtp& r, const std::string& nom = "majftp.dll") {
    return Transport.Telecharger(r, nom, Dossier / "recu");
  }
  bool Recu() const { return fs::exists(Dossier / "recu"); }
  // Compares whole command lines, argument included, against what the server has logged since the
  // last Effacer.
  bool A(const std::string& commande) {
    for (const std::string& c : Serveur.Commandes())
      if (c == commande) return true;
    return false;
  }
};

// Milliseconds taken by `f`.
template <class F>
int64_t Duree(F f) {
  // The steady clock does not go backwards, so setting the system time during a test cannot upset
  // the time bounds.
  auto t = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t).count();
}

}  // namespace

TEST_F(TransportFtp, DownloadsAndListsOverExtendedAndPlainPassiveMode) {
  for (bool sansEpsv : {false, true}) {
    SCOPED_TRACE(sansEpsv ? "PASV" : "EPSV");
    Serveur.SansEpsv = sansEpsv;
    // Without this, the second round would find USER, CWD and RETR from the first one and its
    // checks would prove nothing.
    Serveur.Effacer();
    ASSERT_TRUE(Telecharger(Requete())) << Transport.DerniereErreur();
    EXPECT_EQ(Transport.DernierStatut(), TStatutFtp::Ok);
    EXPECT_EQ(LireFichier(Dossier / "recu"), Fichier);
    EXPECT_TRUE(A("USER compte"));
    EXPECT_TRUE(A("CWD KO/v10.0"));
    EXPECT_TRUE(A("RETR majftp.dll"));
    EXPECT_TRUE(A(sansEpsv ? "PASV" : "EPSV"));
    EXPECT_TRUE(A("QUIT"));
    std::string listing;
    ASSERT_TRUE(Transport.Lister(Requete(), listing)) << Transport.DerniereErreur();
    // A listing travels as text: its line ends come as bare line feeds.
    EXPECT_EQ(listing, "-rw-r--r-- 1 ftp ftp 300000 Mar 14  2026 majftp.dll\n");
  }
  // The password went to the server only: the trace masks it.
  EXPECT_TRUE(A("PASS secret123"));
  // The loop alone would also pass on an empty trace; this flag demands that the masked PASS line
  // was really seen.
  bool masque = false;
  for (const std::string& l : Trace) {
    EXPECT_EQ(l.find("secret123"), std::string::npos) << l;
    masque = masque || l == "> PASS ****";
  }
  EXPECT_TRUE(masque);
}

TEST_F(TransportFtp, FailuresAreReportedAndLeaveNoLocalFile) {
  struct TCas {
    const char* Nom;
    // Each case spoils one thing through these references: the server's mode, the request or the
    // file name.
    std::function<void(TServeurFtpDeTest&, TRequeteFtp&, std::string&)> Preparer;
    TStatutFtp Attendu;
  };
  const std::vector<TCas> cas = {
      {"missing file", [](auto&, auto&, std::string& nom) { nom = "absent.dll"; }, TStatutFtp::FichierAbsent},
      {"missing folder", [](auto&, TRequeteFtp& r, auto&) { r.DossierHote = "KO/v9.9"; }, TStatutFtp::FichierAbsent},
      {"refused login", [](auto&, TRequeteFtp& r, auto&) { r.MotDePasse = "mauvais"; }, TStatutFtp::Identification},
      {"cut connection", [](TServeurFtpDeTest& s, auto&, auto&) { s.ModeRetr = TServeurFtpDeTest::TModeRetr::Couper; },
       TStatutFtp::Interrompue},
      {"too large", [](auto&, TRequeteFtp& r, auto&) { r.TailleMaximale = 1000; }, TStatutFtp::TropGrand},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Nom);
    // The "cut connection" case leaves the server cutting transfers; without this reset the "too
    // large" case after it would fail for the wrong reason.
    Serveur.ModeRetr = TServeurFtpDeTest::TModeRetr::Normal;
    TRequeteFtp r = Requete();
    std::string nom = "majftp.dll";
    c.Preparer(Serveur, r, nom);
    EXPECT_FALSE(Telecharger(r, nom));
    EXPECT_EQ(Transport.DernierStatut(), c.Attendu) << Transport.DerniereErreur();
    EXPECT_FALSE(Transport.DerniereErreur().empty());
    EXPECT_FALSE(Recu());
  }
  // A listing of a missing folder, a refused login on a listing.
  std::string listing = "avant";
  TRequeteFtp r = Requete();
  r.DossierHote = "XX/v1.0";
  EXPECT_FALSE(Transport.Lister(r, listing));
  EXPECT_EQ(Transport.DernierStatut(), TStatutFtp::FichierAbsent);
  r = Requete();
  r.Utilisateur = "autre";
  EXPECT_FALSE(Transport.Lister(r, listing));
  EXPECT_EQ(Transport.DernierStatut(), TStatutFtp::Identification);
  // Both failed listings must leave the caller's string as it was, neither emptied nor half
  // filled.
  EXPECT_EQ(listing, "avant");

  // Nobody listening.
  int s = ::socket(AF_INET, SOCK_STREAM, 0);
  // The zeroed address leaves the port at 0, so bind picks a free one and getsockname reads it
  // back. The socket never listens and is closed before the download, so the connection is
  // refused.
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t n = sizeof a;
  ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &n);
  r = Requete();
  r.Port = ntohs(a.sin_port);
  ::close(s);
  EXPECT_FALSE(Telecharger(r));
  EXPECT_EQ(Transport.DernierStatut(), TStatutFtp::Connexion);
  EXPECT_FALSE(Recu());
}

TEST_F(TransportFtp, RequestsThatCouldChangeTheAddressAreRefusedBeforeAnythingIsSent) {
  struct TCas {
    const char* Hote;
    int32_t Port;
    const char* DossierHote;
    const char* Fichier;
  };
  // Each row has one bad part. A slash or an "@" in the host would shift where the host ends in
  // the URL, ".." would climb out of the folder, and CR LF would end the FTP command and start a
  // second one, here DELE. 70000 is above 65535, the highest port.
  const std::vector<TCas> cas = {
      {"127.0.0.1/autre", 21, "KO", "f"}, {"moi@127.0.0.1", 21, "KO", "f"}, {"", 21, "KO", "f"},
      {"127.0.0.1", 0, "KO", "f"},        {"127.0.0.1", 70000, "KO", "f"},  {"127.0.0.1", 21, "KO/../..", "f"},
      {"127.0.0.1", 21, "KO", "../f"},    {"127.0.0.1", 21, "KO", "f\r\nDELE x"}, {"-x", 21, "KO", "f"},
  };
  for (const TCas& c : cas) {
    TRequeteFtp r = Requete();
    r.Hote = c.Hote;
    r.Port = c.Port;
    r.DossierHote = c.DossierHote;
    EXPECT_EQ(TTransportFtpCurl::ConstruireAdresse(r, c.Fichier), "") << c.Hote << " " << c.DossierHote << " " << c.Fichier;
    EXPECT_FALSE(Telecharger(r, c.Fichier));
    EXPECT_EQ(Transport.DernierStatut(), TStatutFtp::RequeteInvalide);
  }
  EXPECT_TRUE(Serveur.Commandes().empty());
  TRequeteFtp r = Requete();
  r.DossierHote = "tests/KO/v 10";
  // Spaces are escaped as %20 while the slashes between folders stay, so "tests/KO/v 10" gives
  // "tests/KO/v%2010".
  EXPECT_EQ(TTransportFtpCurl::ConstruireAdresse(r, "a b.zip"),
            "ftp://127.0.0.1:" + std::to_string(Serveur.Port()) + "/tests/KO/v%2010/a%20b.zip");
  // A bracketed IPv6 host is accepted, and so is an empty file name, which leaves the address of
  // the folder.
  r.Hote = "[::1]";
  EXPECT_NE(TTransportFtpCurl::ConstruireAdresse(r, ""), "");
}

TEST_F(TransportFtp, StalledTransferTimesOutAndCancelStopsIt) {
  Serveur.ModeRetr = TServeurFtpDeTest::TModeRetr::Bloquer;
  TRequeteFtp r = Requete();
  r.DelaiSecondes = 1;
  int64_t ms = Duree([&] { EXPECT_FALSE(Telecharger(r)); });
  EXPECT_EQ(Transport.DernierStatut(), TStatutFtp::DelaiDepasse) << Transport.DerniereErreur();
  // Wide enough for a slow machine with a 1 second delay, yet far below the 30 seconds set next,
  // so a cancel that took effect only at the timeout would fail the same bound.
  EXPECT_LT(ms, 8000);
  EXPECT_FALSE(Recu());

  // The waiting hook cancels.
  r.DelaiSecondes = 30;
  int appels = 0;
  // Returns true on calls 1 and 2 and false on call 3, which stops the transfer.
  Transport.DefinirSurAttente([&] { return ++appels < 3; });
  ms = Duree([&] { EXPECT_FALSE(Telecharger(r)); });
  EXPECT_EQ(Transport.DernierStatut(), TStatutFtp::Annulee);
  EXPECT_LT(ms, 8000);
  // The counter is already at 3, so a hook left in place would return false at once and hide
  // whether the other thread's cancel works.
  Transport.DefinirSurAttente(nullptr);

  // Another thread cancels; the cancel holds until taken back.
  std::thread annulation([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Transport.Annuler();
  });
  ms = Duree([&] { EXPECT_FALSE(Telecharger(r)); });
  // A std::thread still joinable when destroyed ends the program. The join also guarantees that
  // Annuler has returned before the next download is tried.
  annulation.join();
  EXPECT_EQ(Transport.DernierStatut(), TStatutFtp::Annulee);
  EXPECT_LT(ms, 8000);
  // With the server answering normally again and its log emptied, the next failure can come only
  // from the cancel still in force, and the empty log shows that no command was sent.
  Serveur.ModeRetr = TServeurFtpDeTest::TModeRetr::Normal;
  Serveur.Effacer();
  EXPECT_FALSE(Telecharger(r));
  EXPECT_EQ(Transport.DernierStatut(), TStatutFtp::Annulee);
  EXPECT_TRUE(Serveur.Commandes().empty());
  Transport.Reprendre();
  EXPECT_TRUE(Telecharger(r)) << Transport.DerniereErreur();
}

TEST_F(TransportFtp, SendsALocalFileUnderItsNameAndReportsARefusalOrAMissingFile) {
  const std::string local = Dossier / "envoi.zip";
  {
    std::FILE* f = std::fopen(local.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(Fichier.data(), 1, Fichier.size(), f);
    std::fclose(f);
  }
  ASSERT_TRUE(Transport.Envoyer(Requete(), "envoi.zip", local)) << Transport.DerniereErreur();
  EXPECT_EQ(Serveur.Contenu(KDossier, "envoi.zip"), Fichier);
  EXPECT_TRUE(A("STOR envoi.zip"));
  for (const std::string& l : Trace) EXPECT_EQ(l.find("secret123"), std::string::npos) << l;
  // Refused by the server.
  Serveur.RefuserStor = true;
  EXPECT_FALSE(Transport.Envoyer(Requete(), "autre.zip", local));
  EXPECT_EQ(Serveur.Contenu(KDossier, "autre.zip"), "");
  Serveur.RefuserStor = false;
  // A missing local file or a host name with a path: nothing is sent.
  const size_t avant = Serveur.Commandes().size();
  EXPECT_FALSE(Transport.Envoyer(Requete(), "absent.zip", Dossier / "absent.zip"));
  EXPECT_EQ(Transport.DernierStatut(), TStatutFtp::FichierLocal);
  EXPECT_FALSE(Transport.Envoyer(Requete(), "../x.zip", local));
  EXPECT_EQ(Transport.DernierStatut(), TStatutFtp::RequeteInvalide);
  EXPECT_EQ(Serveur.Commandes().size(), avant);
}

// The upload driven step by step, as a window's timer does: every step returns at once, the bytes
// sent only grow up to the file's size, and the outcome is the server's answer.
TEST_F(TransportFtp, AnUploadRunStepByStepReportsItsProgressAndItsRealOutcome) {
  const std::string local = Dossier / "pas.zip";
  {
    std::FILE* f = std::fopen(local.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(Fichier.data(), 1, Fichier.size(), f);
    std::fclose(f);
  }
  // Runs the steps to the end; the sizes seen on the way.
  auto derouler = [this](std::vector<int64_t>& envois) {
    // Bounds the loop: an upload that never ends then fails the checks below instead of hanging
    // the run.
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    int64_t envoye = 0, total = 0;
    while (Transport.AvancerEnvoi(envoye, total) && std::chrono::steady_clock::now() < limite) {
      EXPECT_EQ(total, int64_t(Fichier.size()));
      envois.push_back(envoye);
      std::this_thread::yield();
    }
    // Adds the values left by the last call, the one that returned false, so back() is the final
    // count.
    envois.push_back(envoye);
  };
  ASSERT_TRUE(Transport.DemarrerEnvoi(Requete(), "pas.zip", local)) << Transport.DerniereErreur();
  // The refused second start must not disturb the first upload, whose content is still compared
  // whole below.
  EXPECT_FALSE(Transport.DemarrerEnvoi(Requete(), "autre.zip", local));  // one at a time
  std::vector<int64_t> envois;
  derouler(envois);
  // The loop may also stop on its time limit; this tells a finished upload from an abandoned one.
  EXPECT_FALSE(Transport.EnvoiEnCours());
  ASSERT_TRUE(Transport.EnvoiReussi()) << Transport.DerniereErreur();
  // More than two sizes means that at least two steps returned with the upload still running, so
  // it did not go out in one blocking call.
  EXPECT_GT(envois.size(), 2u);
  EXPECT_TRUE(std::is_sorted(envois.begin(), envois.end()));
  EXPECT_EQ(envois.back(), int64_t(Fichier.size()));
  EXPECT_EQ(Serveur.Contenu(KDossier, "pas.zip"), Fichier);
  // Refused by the server: the steps end in failure.
  Serveur.RefuserStor = true;
  // Starting succeeds even though the server will refuse: the refusal is known only once the steps
  // have run.
  ASSERT_TRUE(Transport.DemarrerEnvoi(Requete(), "refuse.zip", local));
  envois.clear();
  derouler(envois);
  EXPECT_FALSE(Transport.EnvoiReussi());
  Serveur.RefuserStor = false;
  // Cancelled: the next step ends it.
  ASSERT_TRUE(Transport.DemarrerEnvoi(Requete(), "annule.zip", local));
  Transport.Annuler();
  int64_t envoye = 0, total = 0;
  EXPECT_FALSE(Transport.AvancerEnvoi(envoye, total));
  EXPECT_FALSE(Transport.EnvoiReussi());
  EXPECT_EQ(Transport.DernierStatut(), TStatutFtp::Annulee);
  Transport.Reprendre();
  for (const std::string& l : Trace) EXPECT_EQ(l.find("secret123"), std::string::npos) << l;
}
