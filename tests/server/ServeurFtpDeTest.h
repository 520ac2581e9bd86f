/*
 * A background thread accepts a client, reads its commands line by line and answers from folders
 * held in memory, which the test fills from its own thread. The folders, listings and command log
 * are shared under one mutex, and the failure switches are atomics. A transfer needs EPSV or PASV
 * first: that opens a one-use listener, which the next RETR, LIST or STOR accepts from and closes.
 * Waits for commands and new clients poll the stop flag, so that the destructor can end the
 * thread.
 */
#pragma once
// A tiny FTP server on the loopback for the tests of the update's transport: one thread, one
// control connection at a time, passive data connections only. It speaks USER, PASS, PWD, CWD,
// TYPE, EPSV, PASV, SIZE, RETR, LIST, STOR and QUIT, answers 502 to anything else, and can refuse
// EPSV, refuse a STOR, cut the connection in the middle of a RETR, or stall a RETR until the client
// gives up. A file stored by STOR is kept in its folder (`Fichier` reads it).
// Folders and files are set with `Deposer`/`DefinirListing` (thread-safe); `Commandes` gives the
// commands received, in order.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace korvale::test {

class TServeurFtpDeTest {
 public:
  // Couper sends half the file, then drops both connections. Bloquer accepts the data connection
  // and sends nothing on it.
  enum class TModeRetr { Normal, Couper, Bloquer };
  // Read by the server thread without the lock when PASS arrives, so change them before a client
  // connects.
  std::string Utilisateur = "compte", MotDePasse = "secret123";
  std::atomic<bool> SansEpsv{false};
  std::atomic<bool> RefuserStor{false};
  std::atomic<TModeRetr> ModeRetr{TModeRetr::Normal};

  TServeurFtpDeTest() {
    // The socket is listening before the thread starts, so Port() is valid and clients can connect
    // as soon as the constructor returns.
    FEcoute = Ecouter(FPort);
    FFil = std::thread([this] { Boucle(); });
  }
  ~TServeurFtpDeTest() {
    // The flag comes first, then the join, then the close: the thread may still be polling FEcoute
    // until it has ended. The join can last up to 5 s if the thread is waiting for a data
    // connection.
    FArret = true;
    FFil.join();
    ::close(FEcoute);
  }
  TServeurFtpDeTest(const TServeurFtpDeTest&) = delete;
  TServeurFtpDeTest& operator=(const TServeurFtpDeTest&) = delete;

  int Port() const { return FPort; }
  // `dossier` without leading or trailing "/" ("" is the root).
  void Deposer(const std::string& dossier, const std::string& nom, const std::string& contenu) {
    std::lock_guard<std::mutex> v(FVerrou);
    // Creates the folder when it is new, which is what lets CWD enter it, and replaces a file of
    // the same name.
    FDossiers[dossier][nom] = contenu;
  }
  void Retirer(const std::string& dossier, const std::string& nom) {
    std::lock_guard<std::mutex> v(FVerrou);
    // The folder itself stays, even with no file left in it.
    FDossiers[dossier].erase(nom);
  }
  void DefinirListing(const std::string& dossier, const std::string& listing) {
    std::lock_guard<std::mutex> v(FVerrou);
    // The bare index creates the folder, so that CWD and LIST find it. The listing is sent as
    // given and is not built from the files put there.
    FDossiers[dossier];
    FListings[dossier] = listing;
  }
  // The file `nom` of `dossier` (stored by STOR or put there), "" when absent.
  std::string Contenu(const std::string& dossier, const std::string& nom) {
    std::lock_guard<std::mutex> v(FVerrou);
    const std::string* f = Fichier(dossier, nom);
    return f ? *f : std::string();
  }
  std::vector<std::string> Commandes() {
    std::lock_guard<std::mutex> v(FVerrou);
    return FCommandes;
  }
  void Effacer() {
    std::lock_guard<std::mutex> v(FVerrou);
    FCommandes.clear();
  }

 private:
  // Serves both the control listener and the passive ones. The zeroed address asks for port 0, so
  // the system picks a free port and getsockname reads it back into `port`.
  static int Ecouter(int& port) {
    int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int un = 1;
    ::setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &un, sizeof un);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(s, 4);
    socklen_t n = sizeof a;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &n);
    port = ntohs(a.sin_port);
    return s;
  }
  // Waits for `fd` to be readable, checking the stop flag every 50 ms.
  bool Attendre(int fd) {
    while (!FArret) {
      pollfd p{fd, POLLIN, 0};
      // A closed or broken connection also ends the wait; the recv or accept that follows is what
      // tells the difference.
      if (::poll(&p, 1, 50) > 0) return true;
    }
    return false;
  }
  static void Envoyer(int fd, const std::string& texte) {
    size_t fait = 0;
    while (fait < texte.size()) {
      // MSG_NOSIGNAL turns a write to a client that has gone into an error; the default SIGPIPE
      // would end the test program. The loop covers partial sends.
      ssize_t n = ::send(fd, texte.data() + fait, texte.size() - fait, MSG_NOSIGNAL);
      if (n <= 0) return;
      fait += static_cast<size_t>(n);
    }
  }
  void Boucle() {
    while (!FArret) {
      if (!Attendre(FEcoute)) break;
      int c = ::accept4(FEcoute, nullptr, nullptr, SOCK_CLOEXEC);
      if (c < 0) continue;
      // Serves this client to the end; a second one waits in the listen queue meanwhile. Servir
      // leaves closing `c` to this loop on every way out.
      Servir(c);
      ::close(c);
    }
  }
  bool LireLigne(int c, std::string& tampon, std::string& ligne) {
    for (;;) {
      // Bytes past the line end stay in `tampon` for the next call: "PWD\r\nQU" gives "PWD" and
      // keeps "QU". False means the client closed, the read failed or the server is stopping.
      size_t fin = tampon.find("\r\n");
      if (fin != std::string::npos) {
        ligne = tampon.substr(0, fin);
        tampon.erase(0, fin + 2);
        return true;
      }
      if (!Attendre(c)) return false;
      char b[512];
      ssize_t n = ::recv(c, b, sizeof b, 0);
      if (n <= 0) return false;
      tampon.append(b, static_cast<size_t>(n));
    }
  }
  // Accepts the client's data connection on the passive listener (at most 5 s).
  int AccepterDonnees(int& passif) {
    // No EPSV or PASV came before the transfer; the caller then answers 425.
    if (passif < 0) return -1;
    pollfd p{passif, POLLIN, 0};
    int d = ::poll(&p, 1, 5000) > 0 ? ::accept4(passif, nullptr, nullptr, SOCK_CLOEXEC) : -1;
    ::close(passif);
    // Cleared through the reference, so the next transfer needs a new EPSV or PASV and Servir does
    // not close the same descriptor twice.
    passif = -1;
    return d;
  }
  // The caller must hold FVerrou for as long as it uses the pointer, which points into the map.
  // Taking the lock here would deadlock, as the callers already own it.
  const std::string* Fichier(const std::string& dossier, const std::string& nom) {
    auto d = FDossiers.find(dossier);
    if (d == FDossiers.end()) return nullptr;
    auto f = d->second.find(nom);
    return f == d->second.end() ? nullptr : &f->second;
  }

  void Servir(int c) {
    Envoyer(c, "220 Serveur de test\r\n");
    std::string tampon, ligne, courant;
    bool identifie = false;
    int passif = -1;
    std::string utilisateur;
    while (LireLigne(c, tampon, ligne)) {
      {
        // The block frees the lock before the command is handled, since several handlers take it
        // again. The line is logged before it is judged, so refused commands appear too.
        std::lock_guard<std::mutex> v(FVerrou);
        FCommandes.push_back(ligne);
      }
      const size_t espace = ligne.find(' ');
      // Without a space, `espace` is npos and the whole line is the verb. With one, the rest is
      // kept as it is, so a file name may contain spaces.
      const std::string verbe = ligne.substr(0, espace);
      const std::string arg = espace == std::string::npos ? std::string() : ligne.substr(espace + 1);
      if (verbe == "USER") {
        utilisateur = arg;
        Envoyer(c, "331 Mot de passe ?\r\n");
      } else if (verbe == "PASS") {
        // A failed PASS also withdraws an earlier identification.
        identifie = utilisateur == Utilisateur && arg == MotDePasse;
        Envoyer(c, identifie ? "230 Bienvenue\r\n" : "530 Identification refusee\r\n");
      } else if (verbe == "QUIT") {
        Envoyer(c, "221 Au revoir\r\n");
        break;
      } else if (!identifie) {
        Envoyer(c, "530 Non identifie\r\n");
      } else if (verbe == "PWD") {
        Envoyer(c, "257 \"/" + courant + "\"\r\n");
      } else if (verbe == "CWD") {
        // Brings the argument to the form of the map keys. From "a", "b/" gives "a/b", "/b" gives
        // "b" and "/" gives "", the root. ".." has no special meaning and is looked up as a name.
        std::string cible = arg;
        while (!cible.empty() && cible.back() == '/') cible.pop_back();
        if (!cible.empty() && cible.front() == '/') cible.erase(0, 1);
        else if (!courant.empty() && !cible.empty()) cible = courant + "/" + cible;
        std::lock_guard<std::mutex> v(FVerrou);
        if (cible.empty() || FDossiers.count(cible)) {
          courant = cible;
          Envoyer(c, "250 OK\r\n");
        } else {
          Envoyer(c, "550 Dossier absent\r\n");
        }
      } else if (verbe == "TYPE") {
        Envoyer(c, "200 OK\r\n");
      } else if (verbe == "EPSV" || verbe == "PASV") {
        if (verbe == "EPSV" && SansEpsv) {
          Envoyer(c, "500 EPSV inconnu\r\n");
          continue;
        }
        // A repeated EPSV or PASV replaces a listener that was never used.
        if (passif >= 0) ::close(passif);
        int port = 0;
        // PASV sends the port as two numbers: 50000 becomes 195,80, since 195 * 256 + 80 = 50000.
        passif = Ecouter(port);
        if (verbe == "EPSV")
          Envoyer(c, "229 Entering Extended Passive Mode (|||" + std::to_string(port) + "|)\r\n");
        else
          Envoyer(c, "227 Entering Passive Mode (127,0,0,1," + std::to_string(port / 256) + "," +
                         std::to_string(port % 256) + ")\r\n");
      } else if (verbe == "SIZE") {
        std::lock_guard<std::mutex> v(FVerrou);
        const std::string* f = Fichier(courant, arg);
        Envoyer(c, f ? "213 " + std::to_string(f->size()) + "\r\n" : std::string("550 Fichier absent\r\n"));
      } else if (verbe == "STOR") {
        if (RefuserStor) {
          Envoyer(c, "553 Envoi refuse\r\n");
          continue;
        }
        // The passive listener is already open, so the client may connect before or after it reads
        // this reply.
        Envoyer(c, "150 Ouverture de la connexion de donnees\r\n");
        int d = AccepterDonnees(passif);
        if (d < 0) {
          Envoyer(c, "425 Pas de connexion de donnees\r\n");
          continue;
        }
        std::string recu;
        char b[4096];
        // In stream mode the client marks the end of the file by closing the data connection,
        // hence the read until recv gives 0.
        for (ssize_t n; (n = ::recv(d, b, sizeof b, 0)) > 0;) recu.append(b, size_t(n));
        ::close(d);
        {
          // Stored before the 226 goes out, so a test that has seen the upload succeed can read it
          // with Contenu.
          std::lock_guard<std::mutex> v(FVerrou);
          FDossiers[courant][arg] = recu;
        }
        Envoyer(c, "226 Transfert termine\r\n");
      } else if (verbe == "RETR" || verbe == "LIST") {
        std::string contenu;
        bool present = false;
        {
          // The content is copied under the lock and sent without it, so a slow or stalled client
          // does not block the test's own calls.
          std::lock_guard<std::mutex> v(FVerrou);
          if (verbe == "LIST") {
            auto l = FListings.find(courant);
            // An existing folder is enough for LIST; without a defined listing it sends an empty
            // one.
            present = FDossiers.count(courant) != 0;
            if (l != FListings.end()) contenu = l->second;
          } else if (const std::string* f = Fichier(courant, arg)) {
            present = true;
            contenu = *f;
          }
        }
        if (!present) {
          Envoyer(c, "550 Fichier absent\r\n");
          continue;
        }
        Envoyer(c, "150 Ouverture de la connexion de donnees\r\n");
        int d = AccepterDonnees(passif);
        if (d < 0) {
          Envoyer(c, "425 Pas de connexion de donnees\r\n");
          continue;
        }
        // Listings go out whole in every mode, so a client can still find the file whose RETR is
        // to fail.
        const TModeRetr mode = verbe == "RETR" ? ModeRetr.load() : TModeRetr::Normal;
        if (mode == TModeRetr::Couper) {
          // For 7 bytes, 3 are sent. SIZE still gives 7, and no 226 follows.
          Envoyer(d, contenu.substr(0, contenu.size() / 2));
          ::close(d);
          return;  // the control connection is closed by the caller
        }
        if (mode == TModeRetr::Bloquer) {
          // Nothing is sent; the client goes away on its own.
          while (Attendre(c)) {
            // Whatever the client still sends is thrown away; the reads are there to notice that
            // it has closed the control connection.
            char b[64];
            if (::recv(c, b, sizeof b, 0) <= 0) break;
          }
          ::close(d);
          return;
        }
        Envoyer(d, contenu);
        ::close(d);
        Envoyer(c, "226 Transfert termine\r\n");
      } else {
        Envoyer(c, "502 Commande non prise en charge\r\n");
      }
    }
    // Closes a listener opened by EPSV or PASV that no transfer used.
    if (passif >= 0) ::close(passif);
  }

  int FPort = 0;
  int FEcoute = -1;
  std::atomic<bool> FArret{false};
  std::thread FFil;
  // Guards the three containers below.
  std::mutex FVerrou;
  // Folder, then file name, then content. Folder keys have no slash at either end, the form
  // `courant` also has.
  std::map<std::string, std::map<std::string, std::string>> FDossiers;
  std::map<std::string, std::string> FListings;
  std::vector<std::string> FCommandes;
};

}  // namespace korvale::test
