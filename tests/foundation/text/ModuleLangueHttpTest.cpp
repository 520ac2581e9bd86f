// Fetching a new copy of the language module over HTTP, against a small HTTP server the test
// runs on loopback: what replaces the module, what is refused with the old module kept.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <thread>

#include "foundation/text/ChangementDeLangue.h"
#include "platform/ClientHttp.h"

namespace korvale {
namespace {

namespace fs = std::filesystem;

// Answers each GET with the raw response kept for its path (404 for any other), one connection
// at a time, until destroyed.
class TServeurHttpEssai {
 public:
  explicit TServeurHttpEssai(std::map<std::string, std::string> reponses) : reponses_(std::move(reponses)) {
    ecoute_ = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed address leaves the port at 0, so the system picks a free one; getsockname then
    // reads back which, for Adresse() to publish.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(ecoute_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(ecoute_, 8);
    socklen_t l = sizeof a;
    ::getsockname(ecoute_, reinterpret_cast<sockaddr*>(&a), &l);
    port_ = ntohs(a.sin_port);
    // The thread starts last, once the socket listens and the port is known. It captures this, so
    // the object must stay in place until the destructor has joined it.
    fil_ = std::thread([this] { Servir(); });
  }
  ~TServeurHttpEssai() {
    // The flag is set before the socket is shut down, so that a thread woken from accept, or just
    // finishing a reply, leaves its loop. The join must finish before the members the thread uses
    // are destroyed.
    arret_ = true;
    ::shutdown(ecoute_, SHUT_RDWR);
    ::close(ecoute_);
    fil_.join();
  }
  std::string Adresse() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
  int Demandes() const { return demandes_; }

 private:
  void Servir() {
    while (!arret_) {
      const int c = ::accept(ecoute_, nullptr, nullptr);
      // A failed accept ends the thread; this is the usual way out when the destructor closes the
      // listening socket.
      if (c < 0) return;
      std::string requete;
      char b[1024];
      // A request may arrive in several reads, so bytes are gathered until the blank line that
      // ends the headers. A GET has no body to read after it.
      while (requete.find("\r\n\r\n") == std::string::npos) {
        const ssize_t n = ::read(c, b, sizeof b);
        if (n <= 0) break;
        requete.append(b, static_cast<size_t>(n));
      }
      // Counted before the reply is sent, so a client that has its answer is already included in
      // Demandes().
      ++demandes_;
      // The path lies between the first two spaces: in "GET /gros HTTP/1.1" it starts at index 4
      // and is 5 characters long. With no space at all, npos + 1 wraps to 0 and the whole text is
      // taken, which leads to the 404 reply unless it matches a key.
      const size_t debut = requete.find(' ') + 1;
      const std::string chemin = requete.substr(debut, requete.find(' ', debut) - debut);
      auto it = reponses_.find(chemin);
      const std::string reponse =
          it != reponses_.end() ? it->second : "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
      ::send(c, reponse.data(), reponse.size(), MSG_NOSIGNAL);
      ::close(c);
    }
  }
  std::map<std::string, std::string> reponses_;
  int ecoute_ = -1;
  uint16_t port_ = 0;
  // Atomic, like the counter below, because the test thread and the server thread both use it.
  std::atomic<bool> arret_{false};
  std::atomic<int> demandes_{0};
  std::thread fil_;
};

// The announced length is separate from the body so that a reply can promise more bytes than it
// sends, as a cut connection would.
std::string Reponse200(const std::string& corps, size_t longueurAnnoncee) {
  return "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(longueurAnnoncee) + "\r\nConnection: close\r\n\r\n" + corps;
}
std::string Reponse200(const std::string& corps) { return Reponse200(corps, corps.size()); }

// Reads the bytes unchanged; a file that cannot be opened gives an empty text, which then fails
// the comparison with the expected content.
std::string Lire(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

class ModuleLangueHttp : public ::testing::Test {
 protected:
  void SetUp() override {
    // Clears what an interrupted run with the same process number may have left.
    fs::remove_all(dossier);
    fs::create_directories(dossier);
    // The temporary stream closes at the end of the statement, so the old module is on disk before
    // the test body runs.
    std::ofstream(module, std::ios::binary) << "ANCIEN MODULE";
  }
  void TearDown() override { fs::remove_all(dossier); }
  // Nothing but the module in its folder: no temporary file left behind.
  void VerifierDossierPropre() {
    size_t n = 0;
    for (const auto& e : fs::directory_iterator(dossier)) n += e.path() == module ? 0 : 1;
    EXPECT_EQ(n, 0u);
  }
  // The process number keeps test programs running at the same time in separate folders. This
  // member must stay declared before the module path, which is built from it.
  fs::path dossier = fs::temp_directory_path() / ("module-langue-" + std::to_string(::getpid()));
  fs::path module = dossier / "Francais.lng";
};

TEST_F(ModuleLangueHttp, AWholeModuleReplacesTheFileAndEveryBadAnswerKeepsIt) {
  const std::string nouveau = "CHAINES nouveau module de langue";
  // The refused replies differ in one way each: a web page sent with status 200, a body that is
  // just the leading word, 13 bytes where 500 are announced, and an error status whose body starts
  // like a module.
  TServeurHttpEssai serveur({
      {"/bon/Francais.lng", Reponse200(nouveau)},
      {"/page/Francais.lng", Reponse200("<!DOCTYPE html><html>introuvable</html>")},
      {"/court/Francais.lng", Reponse200("CHAINES")},
      {"/coupe/Francais.lng", Reponse200("CHAINES debut", 500)},
      {"/erreur/Francais.lng", "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 20\r\nConnection: close\r\n\r\n"
                               "CHAINES erreur serve"},
  });
  // The accepted case comes last because it replaces the file; the earlier rows all expect the old
  // content. "absent/" has no entry in the server and gets its 404.
  const struct {
    const char* Prefixe;
    bool Installe;
  } cas[] = {{"page/", false}, {"court/", false}, {"coupe/", false}, {"erreur/", false}, {"absent/", false},
             {"bon/", true}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Prefixe);
    TModuleDeRessources m(module.string(), nullptr);
    // The module is asked for by its file name under the given base address: "page/" leads to a
    // request for /page/Francais.lng.
    EXPECT_EQ(m.MettreAJour(serveur.Adresse() + c.Prefixe), c.Installe);
    EXPECT_EQ(Lire(module), c.Installe ? nouveau : "ANCIEN MODULE");
    VerifierDossierPropre();
  }
  // Six cases, six requests: a refused answer is not asked for again.
  EXPECT_EQ(serveur.Demandes(), 6);
  // Nobody listening: refused, the module kept.
  TModuleDeRessources m(module.string(), nullptr);
  EXPECT_FALSE(m.MettreAJour("http://127.0.0.1:1/"));
  EXPECT_EQ(Lire(module), nouveau);
}

TEST(ClientHttp, OnlyHttpIsFetchedAndTheSizeCapStopsTheTransfer) {
  // Schemes other than HTTP, and an empty address, must give an error and no body.
  for (const char* adresse : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://127.0.0.1/", ""}) {
    const TReponseHttp r = TelechargerHttp(adresse);
    EXPECT_FALSE(r.Erreur.empty()) << adresse;
    EXPECT_TRUE(r.Corps.empty()) << adresse;
  }
  TServeurHttpEssai serveur({{"/gros", Reponse200(std::string(5000, 'x'))},
                             {"/redirige", "HTTP/1.1 302 Found\r\nLocation: file:///etc/passwd\r\nContent-Length: 0\r\n"
                                           "Connection: close\r\n\r\n"}});
  TOptionsHttp options;
  // The cap is below the 5000 bytes served. The transfer must then fail with an empty body, not
  // hand back the first 1000 bytes.
  options.TailleMaximale = 1000;
  TReponseHttp r = TelechargerHttp(serveur.Adresse() + "gros", options);
  EXPECT_FALSE(r.Erreur.empty());
  EXPECT_TRUE(r.Corps.empty());
  // With the cap above the size, the same address succeeds, which shows that the cap caused the
  // failure before.
  options.TailleMaximale = 10000;
  r = TelechargerHttp(serveur.Adresse() + "gros", options);
  EXPECT_TRUE(r.Erreur.empty()) << r.Erreur;
  EXPECT_EQ(r.Statut, 200);
  EXPECT_EQ(r.Corps.size(), 5000u);
  EXPECT_EQ(r.LongueurAnnoncee, 5000);
  // A redirection to another scheme is not followed.
  r = TelechargerHttp(serveur.Adresse() + "redirige");
  EXPECT_FALSE(r.Erreur.empty());
}

}  // namespace
}  // namespace korvale
