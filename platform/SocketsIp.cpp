/*
 * Wraps the Linux socket calls for IPv4 so that an event loop can drive them without blocking on a
 * transfer. Descriptors are made non-blocking at creation, and points are converted to and from
 * the system's address form at the edge of each call. The transfer calls turn "try again later"
 * into 0 and keep -1 for real errors, so a caller need not look at errno. No state is kept between
 * calls: what is known of a socket is asked of the system each time.
 */
#include "platform/SocketsIp.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <ifaddrs.h>
#include <linux/sockios.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace korvale {

namespace {

sockaddr_in VersSockaddr(const TPointIp& point) {
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_port = htons(point.port);
  sa.sin_addr.s_addr = point.adresse;  // already in wire order
  return sa;
}

TPointIp DepuisSockaddr(const sockaddr_in& sa) {
  return TPointIp{sa.sin_addr.s_addr, ntohs(sa.sin_port)};
}

// Both flags are given at creation, which leaves no moment when a child process could inherit the
// descriptor. `erreur` is written on failure only, so callers clear it first.
int NouveauSocket(int type, int& erreur) {
  int fd = ::socket(AF_INET, type | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) erreur = errno;
  return fd;
}

}  // namespace

int OuvrirEcouteTcp(const TPointIp& local, int& erreur) {
  erreur = 0;
  int fd = NouveauSocket(SOCK_STREAM, erreur);
  if (fd < 0) return -1;
  // Lets the port be bound again while old connections on it are still in TIME_WAIT; it must be
  // set before bind.
  int un = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &un, sizeof un);
  sockaddr_in sa = VersSockaddr(local);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0 || ::listen(fd, SOMAXCONN) != 0) {
    // Saved before close, which may change errno.
    erreur = errno;
    ::close(fd);
    return -1;
  }
  return fd;
}

// `pair` is written on success only. The flags are passed again because on Linux an accepted
// socket does not inherit them from the listening one.
int AccepterTcp(int ecoute, TPointIp& pair) {
  sockaddr_in sa{};
  socklen_t taille = sizeof sa;
  int fd = ::accept4(ecoute, reinterpret_cast<sockaddr*>(&sa), &taille, SOCK_NONBLOCK | SOCK_CLOEXEC);
  if (fd < 0) return -1;
  int un = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &un, sizeof un);
  pair = DepuisSockaddr(sa);
  return fd;
}

int ConnecterTcp(const TPointIp& distant, int& erreur, std::optional<uint32_t> source) {
  erreur = 0;
  int fd = NouveauSocket(SOCK_STREAM, erreur);
  if (fd < 0) return -1;
  // Turns off Nagle's algorithm, so small messages leave without waiting for earlier ones to be
  // acknowledged.
  int un = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &un, sizeof un);
  if (source) {
    // Port 0 leaves the choice of local port to the system; the bind must come before connect to
    // fix the source address.
    sockaddr_in locale = VersSockaddr(TPointIp{*source, 0});
    if (::bind(fd, reinterpret_cast<sockaddr*>(&locale), sizeof locale) != 0) {
      erreur = errno;
      ::close(fd);
      return -1;
    }
  }
  sockaddr_in sa = VersSockaddr(distant);
  // EINPROGRESS is the normal answer of a non-blocking connect, not a failure: the outcome is
  // known later.
  if (::connect(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0 && errno != EINPROGRESS) {
    erreur = errno;
    ::close(fd);
    return -1;
  }
  return fd;
}

bool DefinirGardeEnVie(int fd, bool actif) {
  const int valeur = actif ? 1 : 0;
  return ::setsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &valeur, sizeof valeur) == 0;
}

bool EstGardeEnVie(int fd) {
  int valeur = 0;
  socklen_t taille = sizeof valeur;
  return ::getsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &valeur, &taille) == 0 && valeur != 0;
}

// Reading SO_ERROR also clears it, so a second call can answer 0: keep the first value. If the
// query itself fails, its own errno is returned.
int ErreurEnAttente(int fd) {
  int valeur = 0;
  socklen_t taille = sizeof valeur;
  if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &valeur, &taille) != 0) return errno;
  return valeur;
}

int64_t OctetsEnAttente(int fd) {
  int n = 0;
  if (::ioctl(fd, FIONREAD, &n) != 0) return -1;
  return n;
}

// For TCP this counts both bytes not yet sent and bytes sent but not acknowledged.
int64_t OctetsNonAcquittes(int fd) {
  int n = 0;
  if (::ioctl(fd, SIOCOUTQ, &n) != 0) return -1;
  return n;
}

// Peeks at one byte without removing it, so unread data gives false even if the peer has already
// closed. A connection error such as a reset counts as closed.
bool PairAFerme(int fd) {
  uint8_t octet;
  ssize_t n = ::recv(fd, &octet, 1, MSG_PEEK | MSG_DONTWAIT);
  if (n == 0) return true;
  if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return true;
  return false;
}

int64_t RecevoirOctets(int fd, uint8_t* destination, uint32_t count) {
  ssize_t n = ::recv(fd, destination, count, MSG_DONTWAIT);
  // The end of the stream also gives 0, just as an empty queue does; `PairAFerme` tells them
  // apart.
  if (n < 0) return (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) ? 0 : -1;
  return n;
}

// The count may be less than asked: if 3000 of 5000 bytes are taken, the caller must send the
// other 2000 later, from `source` + 3000.
int64_t EnvoyerOctetsSocket(int fd, const uint8_t* source, uint32_t count) {
  if (fd < 0) return -1;
  ssize_t n = ::send(fd, source, count, MSG_DONTWAIT | MSG_NOSIGNAL);
  if (n < 0) return (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) ? 0 : -1;
  return n;
}

// Ignores negative values, so the -1 of a failed opening can be passed.
void FermerSocket(int fd) {
  if (fd >= 0) ::close(fd);
}

void FermerSocketEnOrdre(int fd) {
  if (fd < 0) return;
  uint8_t poubelle[65536];
  // 16 rounds of 65536 bytes make the 1 MiB limit, so a peer that keeps sending cannot hold the
  // thread here. The loop ends sooner when nothing is waiting.
  for (int i = 0; i < 16 && RecevoirOctets(fd, poubelle, sizeof poubelle) > 0; ++i) {
  }
  ::close(fd);
}

int OuvrirUdp(const TPointIp& local, int& erreur) {
  erreur = 0;
  int fd = NouveauSocket(SOCK_DGRAM, erreur);
  if (fd < 0) return -1;
  // Without this option the system refuses to send to a broadcast address.
  int un = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &un, sizeof un);
  sockaddr_in sa = VersSockaddr(local);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0) {
    erreur = errno;
    ::close(fd);
    return -1;
  }
  return fd;
}

// A datagram longer than `taille` is cut and its remainder lost. An empty datagram also answers 0,
// but fills `expediteur`.
int64_t RecevoirDatagramme(int fd, uint8_t* destination, uint32_t taille, TPointIp& expediteur) {
  sockaddr_in sa{};
  socklen_t longueur = sizeof sa;
  ssize_t n = ::recvfrom(fd, destination, taille, MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&sa), &longueur);
  if (n < 0) return (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) ? 0 : -1;
  expediteur = DepuisSockaddr(sa);
  return n;
}

bool EnvoyerDatagramme(int fd, const uint8_t* source, uint32_t count, const TPointIp& destinataire) {
  sockaddr_in sa = VersSockaddr(destinataire);
  ssize_t n = ::sendto(fd, source, count, MSG_DONTWAIT | MSG_NOSIGNAL,
                       reinterpret_cast<const sockaddr*>(&sa), sizeof sa);
  // A full send queue gives false too; nothing is kept for a later try.
  return n == static_cast<ssize_t>(count);
}

// After binding to port 0, this gives the port the system chose. A failure answers address 0 and
// port 0.
TPointIp DonnerPointLocal(int fd) {
  sockaddr_in sa{};
  socklen_t taille = sizeof sa;
  if (::getsockname(fd, reinterpret_cast<sockaddr*>(&sa), &taille) != 0) return {};
  return DepuisSockaddr(sa);
}

TPointIp DonnerPointDistant(int fd) {
  sockaddr_in sa{};
  socklen_t taille = sizeof sa;
  if (::getpeername(fd, reinterpret_cast<sockaddr*>(&sa), &taille) != 0) return {};
  return DepuisSockaddr(sa);
}

std::optional<uint16_t> ResoudrePort(std::string_view texte, const char* protocole) {
  if (texte.empty()) return std::nullopt;
  bool chiffres = true;
  uint32_t valeur = 0;
  for (char c : texte) {
    if (c < '0' || c > '9') {
      chiffres = false;
      break;
    }
    valeur = valeur * 10 + static_cast<uint32_t>(c - '0');
    // Checked at each digit, so `valeur` stays below 655360 and cannot overflow. "65536" is
    // refused here, while "80a" leaves the loop at the letter and is looked up as a service name.
    if (valeur > 65535) return std::nullopt;
  }
  if (chiffres) return static_cast<uint16_t>(valeur);
  std::string nom(texte);
  servent resultat{};
  servent* trouve = nullptr;
  char tampon[1024];
  // The call can return 0 and still find nothing, hence the test of `trouve`. The entry's strings
  // live in `tampon`, and its port is in network order.
  if (::getservbyname_r(nom.c_str(), protocole, &resultat, tampon, sizeof tampon, &trouve) != 0 || !trouve)
    return std::nullopt;
  return ntohs(static_cast<uint16_t>(trouve->s_port));
}

// A dotted address is answered without a lookup. Anything else goes to the system's resolver,
// which can block the calling thread.
std::optional<uint32_t> ResoudreHote(std::string_view texte) {
  std::string nom(texte);
  in_addr a{};
  if (::inet_pton(AF_INET, nom.c_str(), &a) == 1) return a.s_addr;
  addrinfo indice{};
  // Limits the results to IPv4, which the cast to sockaddr_in below relies on.
  indice.ai_family = AF_INET;
  addrinfo* resultat = nullptr;
  if (::getaddrinfo(nom.c_str(), nullptr, &indice, &resultat) != 0 || !resultat) return std::nullopt;
  uint32_t adresse = reinterpret_cast<sockaddr_in*>(resultat->ai_addr)->sin_addr.s_addr;
  ::freeaddrinfo(resultat);
  return adresse;
}

std::vector<uint32_t> AdressesLocales() {
  std::vector<uint32_t> adresses;
  ifaddrs* liste = nullptr;
  if (::getifaddrs(&liste) != 0) return adresses;
  // An interface may have no address at all, so the pointer is tested before its family. An
  // address carried by two interfaces appears twice.
  for (ifaddrs* i = liste; i; i = i->ifa_next)
    if (i->ifa_addr && i->ifa_addr->sa_family == AF_INET)
      adresses.push_back(reinterpret_cast<sockaddr_in*>(i->ifa_addr)->sin_addr.s_addr);
  ::freeifaddrs(liste);
  return adresses;
}

std::string DonnerNomHote() {
  char nom[256] = {};
  // The last byte is held back and stays zero, so the text is terminated even if the name was cut.
  if (::gethostname(nom, sizeof nom - 1) != 0) return {};
  return nom;
}

}  // namespace korvale
