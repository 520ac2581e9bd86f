// Load bench of the server: N clients (1, 4, 16, 64, 256 by default), each with its own
// connection, its own loopback source address and its own login, against the server program
// started on a generated base (the demonstration school, `--demo`), over loopback.
//
// Each client runs one operation at a time, without pause: mostly requests that change nothing
// (0x80040000); one in a hundred a field change of a class (0x80130208, the option byte, which
// every other client hears of as a change notice); one in a thousand a read of the whole base as
// a stream (kind 0, block by block). `--champs-tous` and `--flux-tous` change the proportions: a
// change costs the server and the clients in proportion to the number of clients, so a heavier
// mix lowers the operations a second as N grows while the notices a second rise.
//
// For each N it prints operations a second, the p50 and p99 latency of an operation, the change
// notices delivered a second (to all clients together) and the processor used by the server and
// by the bench, beside a floor measured in the same run: the same clients, with the same
// transports and enciphered frames, against a bare echo of their frames (no codec, no base):
// every operation is then one request frame of the same code and size, sent back as it came.
//
//   bench_ChargeServeur [--serveur [NOM=]PROGRAMME]... [--serveur-sans-limite [NOM=]PROGRAMME]...
//                       [--clients 1,4,16,64,256] [--duree SECONDES] [--flux-tous 1000]
//                       [--champs-tous 100] [--dossier DOSSIER] [--flux-eleves 2500]
//                       [--flux-clients 16] [--flux-duree SECONDES]
//
// A last round starts each server program again on a large school ("--demo-eleves", 2,500
// students by default; `--flux-eleves 0` leaves the round out) and measures 16 clients
// (`--flux-clients`) working with the usual mix but no base read, alone and then beside one more
// client that reads the whole base as a stream, one read after the other: the 16's p50 and
// p99 side by side, with the reads a second and their median time. The bench's clients all run
// on one thread: the reader's inflation is the bench's processor time too.
//
// Every server program named is started once on its own data folder, measured for each N in
// turn, then stopped with SIGTERM; with none named, the korvale-server built with the bench. The
// data folders are temporary folders under /dev/shm when the system has it (`--dossier` names
// another place): on a disk every change waits for its flush to the disk, a few milliseconds. The
// supervisor's password is put in "motdepasse-superviseur" before the first start. The server is given
// "--limite-identifications 1000000" (its login limiter counts identifications per address and
// per minute; a bench logs in hundreds of clients a minute), except a program named with
// --serveur-sans-limite, for a server that lacks that option: the clients' own source addresses
// (127.1.x.y) keep each address under the limiter's default.
// Linux only (fork, exec, epoll). The figures are noisy on a loaded machine: compare servers
// measured in one run.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <signal.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "foundation/objects/Fondation.h"
#include "foundation/objects/RamasseMiettes.h"
#include "network/Reseau.h"
#include "tests/network/orders/ClientRadirirDeTest.h"

using namespace korvale;
namespace fs = std::filesystem;

namespace {

constexpr const char* kMotDePasse = "BancCharge24";
constexpr uint32_t kRequeteSansEffet = 0x80040000;   // a family that changes nothing
constexpr uint32_t kRequeteOptionClasse = 0x80130208;  // one byte of a class (its option)
constexpr uint8_t kGenreFluxBase = 0;                  // the whole base as a stream

using Horloge = std::chrono::steady_clock;

// Processor seconds (user and system) a process has used so far.
double SecondesProcesseur(pid_t pid) {
  std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
  std::string texte((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  const size_t fin = texte.rfind(')');
  if (fin == std::string::npos) return 0;
  std::istringstream champs(texte.substr(fin + 2));
  std::string x;
  double utilisateur = 0, systeme = 0;
  for (int i = 3; i <= 15 && champs >> x; ++i) {
    if (i == 14) utilisateur = std::stod(x);
    if (i == 15) systeme = std::stod(x);
  }
  return (utilisateur + systeme) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}
double Secondes(Horloge::duration d) { return std::chrono::duration<double>(d).count(); }

// ---------------------------------------------------------------- loopback ports and echo

uint16_t PortLibre(int genre) {
  int fd = ::socket(AF_INET, genre, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t n = sizeof a;
  uint16_t port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n) == 0)
    port = ntohs(a.sin_port);
  ::close(fd);
  return port;
}

// The floor: every byte received is written back on the same socket, in its own thread (as the
// server is its own process). Nothing is parsed.
class Echo {
 public:
  Echo() {
    ecoute_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    int un = 1;
    ::setsockopt(ecoute_, SOL_SOCKET, SO_REUSEADDR, &un, sizeof un);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof a;
    if (::bind(ecoute_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(ecoute_, 1024) != 0 ||
        ::getsockname(ecoute_, reinterpret_cast<sockaddr*>(&a), &n) != 0)
      throw std::runtime_error("echo : ecoute impossible");
    port_ = ntohs(a.sin_port);
    epoll_ = ::epoll_create1(0);
    Surveiller(ecoute_, EPOLLIN);
    fil_ = std::thread([this] { Tourner(); });
  }
  ~Echo() {
    fin_ = true;
    fil_.join();
    for (auto& [fd, reste] : sorties_) ::close(fd);
    ::close(ecoute_);
    ::close(epoll_);
  }
  uint16_t Port() const { return port_; }

 private:
  void Surveiller(int fd, uint32_t evenements, int operation = EPOLL_CTL_ADD) {
    epoll_event e{};
    e.events = evenements;
    e.data.fd = fd;
    ::epoll_ctl(epoll_, operation, fd, &e);
  }
  void Fermer(int fd) {
    ::epoll_ctl(epoll_, EPOLL_CTL_DEL, fd, nullptr);
    ::close(fd);
    sorties_.erase(fd);
  }
  // Writes what waits for `fd`; false when the socket failed.
  bool Ecrire(int fd) {
    std::string& reste = sorties_[fd];
    while (!reste.empty()) {
      const ssize_t n = ::send(fd, reste.data(), reste.size(), MSG_NOSIGNAL);
      if (n < 0) return errno == EAGAIN;
      reste.erase(0, static_cast<size_t>(n));
    }
    return true;
  }
  void Tourner() {
    std::vector<epoll_event> evenements(256);
    std::vector<char> tampon(1 << 16);
    while (!fin_) {
      const int n = ::epoll_wait(epoll_, evenements.data(), static_cast<int>(evenements.size()), 50);
      for (int i = 0; i < n; ++i) {
        const int fd = evenements[i].data.fd;
        if (fd == ecoute_) {
          for (int c; (c = ::accept4(ecoute_, nullptr, nullptr, SOCK_NONBLOCK)) >= 0;) {
            int un = 1;
            ::setsockopt(c, IPPROTO_TCP, TCP_NODELAY, &un, sizeof un);
            sorties_[c];
            Surveiller(c, EPOLLIN);
          }
          continue;
        }
        bool ferme = (evenements[i].events & (EPOLLERR | EPOLLHUP)) != 0;
        if (evenements[i].events & EPOLLIN) {
          for (;;) {
            const ssize_t lu = ::recv(fd, tampon.data(), tampon.size(), 0);
            if (lu > 0) {
              sorties_[fd].append(tampon.data(), static_cast<size_t>(lu));
              continue;
            }
            if (lu == 0 || errno != EAGAIN) ferme = true;
            break;
          }
        }
        if (!ferme && !Ecrire(fd)) ferme = true;
        if (ferme) {
          Fermer(fd);
          continue;
        }
        Surveiller(fd, sorties_[fd].empty() ? EPOLLIN : EPOLLIN | EPOLLOUT, EPOLL_CTL_MOD);
      }
    }
  }

  int ecoute_ = -1, epoll_ = -1;
  uint16_t port_ = 0;
  std::map<int, std::string> sorties_;
  std::atomic<bool> fin_{false};
  std::thread fil_;
};

// ---------------------------------------------------------------- the server program

struct ServeurNomme {
  std::string nom, programme;
  bool avecLimite = true;
};

// One server program started on its own data folder, stopped (SIGTERM) and its folder removed
// at the end.
class Serveur {
 public:
  Serveur(const ServeurNomme& s, const fs::path& racine, const std::vector<std::string>& plus = {},
          int limiteSecondes = 120)
      : nom_(s.nom) {
    std::string modele = (racine / "korvale-banc-XXXXXX").string();
    if (!::mkdtemp(modele.data())) throw std::runtime_error("dossier temporaire impossible dans " + racine.string());
    dossier_ = modele;
    std::ofstream(dossier_ / "motdepasse-superviseur") << kMotDePasse << "\n";
    port_ = PortLibre(SOCK_STREAM);
    const std::string journal = (dossier_ / "serveur.log").string();
    std::vector<std::string> a = {s.programme, "--donnees", dossier_.string() + "/", "--demo", "--adresse",
                                  "127.0.0.1", "--port", std::to_string(port_), "--port-udp",
                                  std::to_string(PortLibre(SOCK_DGRAM))};
    if (s.avecLimite) a.insert(a.end(), {"--limite-identifications", "1000000"});
    a.insert(a.end(), plus.begin(), plus.end());
    pid_ = ::fork();
    if (pid_ == 0) {
      std::FILE* f = std::fopen(journal.c_str(), "w");
      if (f) {
        ::dup2(::fileno(f), 1);
        ::dup2(::fileno(f), 2);
      }
      std::freopen("/dev/null", "r", stdin);
      ::setsid();  // no terminal: nothing is asked
      std::vector<char*> argv;
      for (std::string& x : a) argv.push_back(x.data());
      argv.push_back(nullptr);
      ::execv(argv[0], argv.data());
      std::_Exit(127);
    }
    // Ready when it says where it listens (the demonstration base is made first).
    const auto limite = Horloge::now() + std::chrono::seconds(limiteSecondes);
    for (;;) {
      std::ifstream f(journal);
      const std::string texte((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
      if (texte.find("listening on") != std::string::npos) break;
      int etat = 0;
      if (::waitpid(pid_, &etat, WNOHANG) == pid_ || Horloge::now() > limite) {
        pid_ = -1;
        throw std::runtime_error(nom_ + " : le serveur n'a pas d\xC3\xA9marr\xC3\xA9 :\n" + texte);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }
  ~Serveur() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      int etat = 0;
      for (int i = 0; i < 200 && ::waitpid(pid_, &etat, WNOHANG) == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      if (::waitpid(pid_, &etat, WNOHANG) == 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, &etat, 0);
      }
    }
    std::error_code e;
    fs::remove_all(dossier_, e);
  }
  uint16_t Port() const { return port_; }
  const std::string& Nom() const { return nom_; }
  pid_t Pid() const { return pid_; }

 private:
  std::string nom_;
  fs::path dossier_;
  uint16_t port_ = 0;
  pid_t pid_ = -1;
};

// ---------------------------------------------------------------- clients

enum class Operation { SansEffet, Champ, FluxBase };

// The mix: one operation in `fluxTous` reads the base (none with 0), one in `champsTous` changes
// a field, the rest change nothing.
uint32_t fluxTous = 1000, champsTous = 100;
Operation OperationDeRang(uint64_t r) {
  if (fluxTous != 0 && r % fluxTous == 0) return Operation::FluxBase;
  if (champsTous != 0 && r % champsTous == champsTous / 2) return Operation::Champ;
  return Operation::SansEffet;
}

struct Mesure {
  uint64_t operations = 0, notices = 0;
  std::vector<double> latences;  // seconds, operations ended inside the window
};

// One client machine: its transport, its connection, one operation at a time.
class Poste {
 public:
  Poste(TBoucleEvenements& boucle, uint32_t rang) : client_(boucle), flux_(client_), rang_(rang) {
    client_.tcp.AdresseSourceRelais = "127.1." + std::to_string(rang / 250) + "." + std::to_string(rang % 250 + 1);
    client_.tcp.OnReceptionReponseRequete = [this](uint32_t, const uint8_t* p, uint32_t n) {
      if (n >= 1) dernierSucces_ = p[0];
      Terminer();
    };
    // The echo sends the request back: its arrival ends the operation.
    client_.tcp.ExecuterRequete = [this](TCommunicationTcp&, uint32_t, uint32_t, const uint8_t*, uint32_t, uint32_t code) {
      if (echo_ && code == codeEnCours_) Terminer();
    };
    client_.SurReception = [this](uint32_t code, const uint8_t* p, uint32_t n) {
      CompterNotices(code, p, n);
      flux_.transfert.TraiterMessage(client_.cnx, code, p, n);
      // Only the counts matter: what the test client keeps is let go.
      if (client_.recus.size() > 16 || ++recusGardes_ > 1024) {
        client_.recus.clear();
        recusGardes_ = 0;
      }
    };
    flux_.transfert.SurLireStream = [this](TFlux&, uint8_t, const std::string&) {
      Terminer();
      return true;
    };
    flux_.transfert.SurStreamRefuse = [this](uint8_t) {
      refus_ = true;
      Terminer();
    };
  }

  // Connected and logged in as the supervisor; false when the server did not let it in. The
  // messages every client gets (notices, long processing) are then only counted, not kept.
  bool SeConnecter(TBoucleEvenements& boucle, uint16_t port) {
    if (client_.SeConnecter(boucle, port, "SPR", kMotDePasse) != 0) return false;
    for (uint32_t code : {MessageNotificationModification, MessagePaquetNotifications, CM_DEBUT_TRAITEMENT_LONG,
                          CM_FIN_TRAITEMENT_LONG}) {
      client_.tcp.RetirerOrdre(code);
      client_.tcp.DeclarerOrdre(code, "banc", [this, code](std::string_view, const TypeDestination&, uint32_t n,
                                                          const uint8_t* p, uint32_t) {
        CompterNotices(code, p, n);
        return true;
      }, LongueurMaximaleOrdre, 0);
    }
    return true;
  }
  // Connected to the echo, its frames enciphered as a logged client's are.
  bool SeConnecterEcho(TBoucleEvenements& boucle, uint16_t port) {
    echo_ = true;
    if (!client_.tcp.Activer()) return false;
    client_.tcp.AjouterRelais("127.0.0.1", std::to_string(port), "echo");
    client_.tcp.ContacterRelais();
    if (!boucle.AttendreQue([&] { return client_.tcp.DonnerTableRelais()[0].numeroConnexion != 0; }, 10000))
      return false;
    client_.cnx = client_.tcp.DonnerTableRelais()[0].numeroConnexion;
    ReglageChiffrement r;
    r.mode = 2;
    r.AffecterCle("cle-du-banc-0123");
    return client_.tcp.EcrireReglagesConnexion(client_.cnx, r, r);
  }

  // Every operation of a reader is a read of the whole base as a stream.
  void FaireLecteur() { lecteur_ = true; }

  void Commencer(Mesure* mesure, const std::atomic<bool>* arret, const bool* enFenetre, uint32_t identClasse) {
    mesure_ = mesure;
    arret_ = arret;
    enFenetre_ = enFenetre;
    identClasse_ = identClasse;
    Lancer();
  }
  bool EstOccupe() const { return occupe_; }
  uint64_t Notices() const { return notices_; }
  bool StreamRefuse() const { return refus_; }
  uint8_t DernierSucces() const { return dernierSucces_; }
  ClientDeTest& Client() { return client_; }

  // Sends a field change and waits for its answer (the set-up's probe).
  uint8_t ChangerChamp(TBoucleEvenements& boucle, uint32_t ident, uint8_t valeur) {
    dernierSucces_ = 0xFF;
    occupe_ = true;
    client_.tcp.EnvoyerRequete({client_.cnx, DestConnexion}, kRequeteOptionClasse, 1, &valeur, ident);
    boucle.AttendreQue([&] { return !occupe_; }, 5000);
    return dernierSucces_;
  }

 private:
  void Lancer() {
    if (arret_->load()) {
      occupe_ = false;
      return;
    }
    occupe_ = true;
    debut_ = Horloge::now();
    const Operation op = lecteur_ ? Operation::FluxBase : OperationDeRang(rang_++);
    if (lecteur_) ++rang_;
    const uint8_t valeur = static_cast<uint8_t>((rang_ / 10) & 1);
    if (op == Operation::FluxBase && !echo_) {
      flux_.DemanderStream(kGenreFluxBase);
    } else if (op == Operation::Champ && identClasse_ != 0) {
      codeEnCours_ = kRequeteOptionClasse;
      client_.tcp.EnvoyerRequete({client_.cnx, DestConnexion}, kRequeteOptionClasse, 1, &valeur, identClasse_);
    } else {
      codeEnCours_ = kRequeteSansEffet;
      client_.tcp.EnvoyerRequete({client_.cnx, DestConnexion}, kRequeteSansEffet, 0, nullptr, 0);
    }
  }
  void CompterNotices(uint32_t code, const uint8_t* p, uint32_t n) {
    if (code == MessageNotificationModification) ++notices_;
    if (code == MessagePaquetNotifications)
      for (uint32_t o = 0; o + 4 <= n && o + 4 + LireU32(p + o) <= n; o += 4 + LireU32(p + o)) ++notices_;
  }
  void Terminer() {
    if (!occupe_) return;
    occupe_ = false;
    if (mesure_ && enFenetre_ && *enFenetre_) {
      ++mesure_->operations;
      mesure_->latences.push_back(Secondes(Horloge::now() - debut_));
    }
    if (mesure_) Lancer();
  }

  ClientDeTest client_;
  FluxClientDeTest flux_;
  uint64_t rang_;
  bool echo_ = false, occupe_ = false, refus_ = false, lecteur_ = false;
  uint8_t dernierSucces_ = 0;
  uint32_t codeEnCours_ = 0, identClasse_ = 0;
  uint64_t notices_ = 0;
  size_t recusGardes_ = 0;
  Horloge::time_point debut_;
  Mesure* mesure_ = nullptr;
  const std::atomic<bool>* arret_ = nullptr;
  const bool* enFenetre_ = nullptr;
};

struct Resultat {
  double operationsParSeconde = 0, p50 = 0, p99 = 0, noticesParSeconde = 0;
  double processeurServeur = 0, processeurBanc = 0;  // share of one core during the window
  bool valide = false;
  std::string erreur;
};

double Quantile(std::vector<double>& v, double q) {
  if (v.empty()) return 0;
  const size_t i = std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size())));
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(i), v.end());
  return v[i];
}

// N clients against the server listening on `port` (or the echo): logged in, a short warm-up,
// the measured window, then every operation in progress finished and the clients gone.
// With `lecteur` (a server only), one more client reads the whole base as a stream, one read
// after the other, beside the N measured: its reads go into `lecteur`, not into the result.
Resultat Mesurer(TBoucleEvenements& boucle, uint16_t port, pid_t serveur, bool echo, uint32_t nombre, double duree,
                 uint32_t& identClasse, Resultat* lecteur = nullptr) {
  Resultat r;
  std::vector<std::unique_ptr<Poste>> postes;
  for (uint32_t i = 0; i < nombre + (lecteur != nullptr ? 1 : 0); ++i) {
    postes.push_back(std::make_unique<Poste>(boucle, i));
    const bool entre = echo ? postes.back()->SeConnecterEcho(boucle, port) : postes.back()->SeConnecter(boucle, port);
    if (!entre) {
      r.erreur = "client " + std::to_string(i) + " refus\xC3\xA9";
      return r;
    }
  }
  std::unique_ptr<Poste> posteLecteur;
  if (lecteur != nullptr) {
    posteLecteur = std::move(postes.back());
    postes.pop_back();
    posteLecteur->FaireLecteur();
  }
  if (!echo && identClasse == 0) {
    // The demonstration's classes: the first ident whose option can be set.
    for (uint32_t ident = 1; ident <= 64 && identClasse == 0; ++ident)
      if (postes[0]->ChangerChamp(boucle, ident, 1) == 1) identClasse = ident;
    if (identClasse == 0) std::cerr << "  (aucune classe modifiable : les changements de champ sont remplac\xC3\xA9s)\n";
  }
  Mesure mesure, mesureLecteur;
  std::atomic<bool> arret{false};
  bool enFenetre = false;
  uint64_t noticesAvant = 0;
  if (posteLecteur) posteLecteur->Commencer(&mesureLecteur, &arret, &enFenetre, identClasse);
  for (auto& p : postes) p->Commencer(&mesure, &arret, &enFenetre, echo ? 1 : identClasse);
  const auto chaud = Horloge::now() + std::chrono::milliseconds(300);
  boucle.AttendreQue([&] { return Horloge::now() >= chaud; }, 1000);
  for (auto& p : postes) noticesAvant += p->Notices();
  enFenetre = true;
  const double processeurServeur = serveur > 0 ? SecondesProcesseur(serveur) : 0;
  const double processeurBanc = SecondesProcesseur(::getpid());
  const auto debut = Horloge::now();
  const auto fin = debut + std::chrono::duration_cast<Horloge::duration>(std::chrono::duration<double>(duree));
  // The loop wakes at least every 10 ms to look at the clock.
  const TIdentTimer reveil = boucle.AjouterTimer(10, [] {}, true);
  boucle.AttendreQue([&] { return Horloge::now() >= fin; }, static_cast<TInstantMs>(duree * 1000) + 1000);
  enFenetre = false;
  const double ecoule = Secondes(Horloge::now() - debut);
  if (serveur > 0) r.processeurServeur = (SecondesProcesseur(serveur) - processeurServeur) / ecoule;
  r.processeurBanc = (SecondesProcesseur(::getpid()) - processeurBanc) / ecoule;
  uint64_t noticesApres = 0;
  for (auto& p : postes) noticesApres += p->Notices();
  arret = true;
  boucle.AttendreQue([&] {
    return std::none_of(postes.begin(), postes.end(), [](auto& p) { return p->EstOccupe(); }) &&
           !(posteLecteur && posteLecteur->EstOccupe());
  }, 60000);
  boucle.SupprimerTimer(reveil);
  r.operationsParSeconde = static_cast<double>(mesure.operations) / ecoule;
  r.p50 = Quantile(mesure.latences, 0.50) * 1000;
  r.p99 = Quantile(mesure.latences, 0.99) * 1000;
  r.noticesParSeconde = static_cast<double>(noticesApres - noticesAvant) / ecoule;
  r.valide = mesure.operations > 0;
  if (!echo && std::any_of(postes.begin(), postes.end(), [](auto& p) { return p->StreamRefuse(); }))
    r.erreur = "lecture de la base refus\xC3\xA9" "e";
  if (posteLecteur) {
    lecteur->operationsParSeconde = static_cast<double>(mesureLecteur.operations) / ecoule;
    lecteur->p50 = Quantile(mesureLecteur.latences, 0.50) * 1000;
    lecteur->p99 = Quantile(mesureLecteur.latences, 0.99) * 1000;
    lecteur->valide = mesureLecteur.operations > 0;
    if (posteLecteur->StreamRefuse()) lecteur->erreur = "lecture de la base refus\xC3\xA9" "e";
    posteLecteur.reset();
  }
  postes.clear();
  // Let the closes go out before the next round.
  const auto pause = Horloge::now() + std::chrono::milliseconds(200);
  boucle.AttendreQue([&] { return Horloge::now() >= pause; }, 1000);
  ExecuterRamasseMiettes();
  return r;
}

std::vector<uint32_t> LireListe(const std::string& texte) {
  std::vector<uint32_t> v;
  std::stringstream s(texte);
  for (std::string x; std::getline(s, x, ',');)
    if (!x.empty()) v.push_back(static_cast<uint32_t>(std::stoul(x)));
  return v;
}

ServeurNomme LireServeur(const std::string& texte, bool avecLimite) {
  const size_t egal = texte.find('=');
  ServeurNomme s;
  s.programme = egal == std::string::npos ? texte : texte.substr(egal + 1);
  s.nom = egal == std::string::npos ? fs::path(s.programme).parent_path().parent_path().parent_path().filename().string()
                                    : texte.substr(0, egal);
  s.avecLimite = avecLimite;
  if (s.nom.empty()) s.nom = "serveur";
  return s;
}

std::string Format(double v, int decimales) {
  char b[64];
  std::snprintf(b, sizeof b, "%.*f", decimales, v);
  return b;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<ServeurNomme> serveurs;
  std::vector<uint32_t> nombres = {1, 4, 16, 64, 256};
  double duree = 2.0;
  // The stream round: a server on a school of this many students (0: none), N clients working
  // beside one that reads the base as a stream, one read after the other.
  uint32_t elevesFlux = 2500, clientsFlux = 16;
  double dureeFlux = 10.0;
  // The servers' data folders: in memory when the system has a memory file system, so that the
  // figures are the request road's; on a disk every change waits for its flush to the disk.
  fs::path racine = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool valeur = i + 1 < argc;
    if (a == "--serveur" && valeur) {
      serveurs.push_back(LireServeur(argv[++i], true));
    } else if (a == "--serveur-sans-limite" && valeur) {
      serveurs.push_back(LireServeur(argv[++i], false));
    } else if (a == "--clients" && valeur) {
      nombres = LireListe(argv[++i]);
    } else if (a == "--flux-tous" && valeur) {
      fluxTous = static_cast<uint32_t>(std::stoul(argv[++i]));
    } else if (a == "--champs-tous" && valeur) {
      champsTous = static_cast<uint32_t>(std::stoul(argv[++i]));
    } else if (a == "--dossier" && valeur) {
      racine = argv[++i];
    } else if (a == "--duree" && valeur) {
      duree = std::stod(argv[++i]);
    } else if (a == "--flux-eleves" && valeur) {
      elevesFlux = static_cast<uint32_t>(std::stoul(argv[++i]));
    } else if (a == "--flux-clients" && valeur) {
      clientsFlux = static_cast<uint32_t>(std::stoul(argv[++i]));
    } else if (a == "--flux-duree" && valeur) {
      dureeFlux = std::stod(argv[++i]);
    } else if (a.rfind("--benchmark", 0) == 0) {
      // ./scripts/bench gives every benchmark program the same arguments.
    } else {
      std::cerr << "usage : " << argv[0]
                << " [--serveur [NOM=]PROGRAMME]... [--serveur-sans-limite [NOM=]PROGRAMME]... "
                   "[--clients 1,4,16,64,256] [--duree SECONDES] [--flux-tous 1000] [--champs-tous 100] [--dossier DOSSIER] "
                   "[--flux-eleves 2500] [--flux-clients 16] [--flux-duree SECONDES]\n";
      return 2;
    }
  }
  if (serveurs.empty()) serveurs.push_back({"korvale-server", KORVALE_SERVEUR_BANC, true});
  ::signal(SIGPIPE, SIG_IGN);
  InitialiserFondation();
  InitialiserReseau();
  TBoucleEvenements boucle;

  std::vector<std::unique_ptr<Serveur>> demarres;
  try {
    for (const ServeurNomme& s : serveurs) demarres.push_back(std::make_unique<Serveur>(s, racine));
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
  std::cout << "Charge du serveur : " << Format(duree, 1)
            << " s mesur\xC3\xA9" "es par point ; op\xC3\xA9rations/s, latence p50/p99 en ms, notices re\xC3\xA7ues/s ; "
               "plancher = \xC3\xA9" "cho nu des m\xC3\xAAmes trames ; bases dans "
            << racine.string() << ".\n\n";
  std::string entete = "| Clients | Plancher (\xC3\xA9" "cho) op/s |";
  std::string regle = "|---:|---:|";
  for (const auto& s : demarres) {
    entete += " " + s->Nom() + " op/s | p50 ms | p99 ms | notices/s | plancher / serveur | processeur serveur / banc |";
    regle += "---:|---:|---:|---:|---:|---:|";
  }
  std::cout << entete << "\n" << regle << "\n" << std::flush;
  Echo echo;
  std::map<std::string, std::map<uint32_t, Resultat>> resultats;
  std::map<uint32_t, Resultat> planchers;
  std::vector<uint32_t> identsClasses(demarres.size(), 0);
  for (uint32_t n : nombres) {
    uint32_t sansObjet = 1;
    planchers[n] = Mesurer(boucle, echo.Port(), 0, true, n, duree, sansObjet);
    std::string ligne = "| " + std::to_string(n) + " | " + Format(planchers[n].operationsParSeconde, 0) + " |";
    for (size_t k = 0; k < demarres.size(); ++k) {
      Resultat r = Mesurer(boucle, demarres[k]->Port(), demarres[k]->Pid(), false, n, duree, identsClasses[k]);
      resultats[demarres[k]->Nom()][n] = r;
      if (!r.valide) {
        ligne += " " + (r.erreur.empty() ? std::string("aucune op\xC3\xA9ration") : r.erreur) + " | | | | | |";
        continue;
      }
      ligne += " " + Format(r.operationsParSeconde, 0) + " | " + Format(r.p50, 2) + " | " + Format(r.p99, 2) + " | " +
               Format(r.noticesParSeconde, 0) + " | " +
               Format(planchers[n].operationsParSeconde / r.operationsParSeconde, 1) + " | " +
               Format(100 * r.processeurServeur, 0) + " % / " + Format(100 * r.processeurBanc, 0) + " % |";
      if (!r.erreur.empty()) ligne += " (" + r.erreur + ")";
    }
    std::cout << ligne << "\n" << std::flush;
  }
  // What the server is held to: 64 clients do at least as much as 4, 256 at least half of it,
  // and every point within 4 times the floor.
  std::cout << "\n";
  for (const auto& s : demarres) {
    auto& m = resultats[s->Nom()];
    auto ops = [&](uint32_t n) { return m.count(n) ? m[n].operationsParSeconde : -1.0; };
    std::string bilan = s->Nom() + " :";
    if (ops(4) > 0 && ops(64) >= 0) bilan += std::string(" 64 >= 4 ") + (ops(64) >= ops(4) ? "oui" : "NON") + ";";
    if (ops(4) > 0 && ops(256) >= 0) bilan += std::string(" 256 >= 4/2 ") + (ops(256) >= ops(4) / 2 ? "oui" : "NON") + ";";
    bool plancher = true;
    for (uint32_t n : nombres) plancher = plancher && ops(n) > 0 && planchers[n].operationsParSeconde <= 4 * ops(n);
    bilan += std::string(" partout dans 4x du plancher ") + (plancher ? "oui" : "NON");
    std::cout << bilan << "\n";
  }
  demarres.clear();
  if (elevesFlux != 0 && !serveurs.empty()) {
    // The large school's base read as a stream by one client while the others work: their
    // latencies beside the same clients' without the reader, in the same run. Neither round
    // reads the base from the others' mix (the reader alone does).
    std::cout << "\nFlux de la base de " << elevesFlux << " \xC3\xA9l\xC3\xA8ves lu par un client pendant que " << clientsFlux
              << " autres travaillent (" << Format(dureeFlux, 1) << " s par mesure) :\n\n"
              << "| Serveur | Lecteur | op/s | p50 ms | p99 ms | lectures/s | lecture p50 ms | processeur serveur / banc |\n"
              << "|---|---|---:|---:|---:|---:|---:|---:|\n"
              << std::flush;
    const uint32_t fluxTousAvant = fluxTous;
    fluxTous = 0;
    for (const ServeurNomme& s : serveurs) {
      std::unique_ptr<Serveur> grand;
      try {
        grand = std::make_unique<Serveur>(s, racine, std::vector<std::string>{"--demo-eleves", std::to_string(elevesFlux)},
                                          900);
      } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
      }
      uint32_t identClasse = 0;
      for (bool avecLecteur : {false, true}) {
        Resultat lecture;
        const Resultat r = Mesurer(boucle, grand->Port(), grand->Pid(), false, clientsFlux, dureeFlux, identClasse,
                                   avecLecteur ? &lecture : nullptr);
        std::string ligne = "| " + grand->Nom() + " | " + (avecLecteur ? "oui" : "non") + " | ";
        if (!r.valide) {
          std::cout << ligne << (r.erreur.empty() ? std::string("aucune op\xC3\xA9ration") : r.erreur) << " | | | | | |\n";
          continue;
        }
        ligne += Format(r.operationsParSeconde, 0) + " | " + Format(r.p50, 2) + " | " + Format(r.p99, 2) + " | ";
        ligne += avecLecteur ? Format(lecture.operationsParSeconde, 2) + " | " + Format(lecture.p50, 0) : std::string(" | ");
        ligne += " | " + Format(100 * r.processeurServeur, 0) + " % / " + Format(100 * r.processeurBanc, 0) + " % |";
        if (!r.erreur.empty()) ligne += " (" + r.erreur + ")";
        if (avecLecteur && !lecture.erreur.empty()) ligne += " (" + lecture.erreur + ")";
        std::cout << ligne << "\n" << std::flush;
      }
    }
    fluxTous = fluxTousAvant;
  }
  return 0;
}
