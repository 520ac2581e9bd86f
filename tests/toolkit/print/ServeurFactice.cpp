/*
 * Serves canned HTTP answers on a loopback port from a thread of its own. The constructor opens
 * the listening socket before starting the thread, which then takes one connection at a time: read
 * the request whole, call the handler, send its answer, close. The handler therefore runs on the
 * server's thread, not on the test's. The destructor raises a flag that the accepting loop polls,
 * and waits for the thread.
 */
#include "ServeurFactice.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace korvale::test {

namespace {

// Reads more bytes into tampon; false on timeout, end or error.
bool LirePlus(int s, std::string& tampon) {
  pollfd p{s, POLLIN, 0};
  if (poll(&p, 1, 3000) <= 0) return false;
  char octets[16384];
  ssize_t n = recv(s, octets, sizeof octets, 0);
  if (n <= 0) return false;
  tampon.append(octets, static_cast<size_t>(n));
  return true;
}

std::string Minuscules(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a client that has
// already closed into an error instead of a SIGPIPE that would end the process.
void Envoyer(int s, const std::string& octets) {
  size_t fait = 0;
  while (fait < octets.size()) {
    ssize_t n = send(s, octets.data() + fait, octets.size() - fait, MSG_NOSIGNAL);
    if (n <= 0) return;
    fait += static_cast<size_t>(n);
  }
}

}  // namespace

TServeurFactice::TServeurFactice(TGestionnaire gestionnaire) : gestionnaire_(std::move(gestionnaire)) {
  ecoute_ = socket(AF_INET, SOCK_STREAM, 0);
  int oui = 1;
  setsockopt(ecoute_, SOL_SOCKET, SO_REUSEADDR, &oui, sizeof oui);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(ecoute_, reinterpret_cast<sockaddr*>(&a), sizeof a);
  // The address was bound with port 0, so the system chose a free one; getsockname reads it back
  // for Port().
  socklen_t l = sizeof a;
  getsockname(ecoute_, reinterpret_cast<sockaddr*>(&a), &l);
  port_ = ntohs(a.sin_port);
  listen(ecoute_, 8);
  fil_ = std::thread([this] { Servir(); });
}

TServeurFactice::~TServeurFactice() {
  // The socket is closed only after the join, because the thread still polls it until it sees the
  // flag, at most 100 ms later when idle.
  arret_ = true;
  fil_.join();
  close(ecoute_);
}

void TServeurFactice::Servir() {
  while (!arret_ && connexions_ < kMaxConnexions) {
    pollfd p{ecoute_, POLLIN, 0};
    if (poll(&p, 1, 100) <= 0) continue;
    int client = accept(ecoute_, nullptr, nullptr);
    if (client < 0) continue;
    ++connexions_;
    Traiter(client);
    close(client);
  }
}

void TServeurFactice::Traiter(int client) {
  std::string tampon;
  size_t fin;
  while ((fin = tampon.find("\r\n\r\n")) == std::string::npos)
    if (!LirePlus(client, tampon) || tampon.size() > 65536) return;
  std::string entetes = tampon.substr(0, fin + 4);
  std::string reste = tampon.substr(fin + 4);
  // Lowercasing keeps the length, so headers are matched whatever their case while the handler
  // still gets them as sent.
  std::string bas = Minuscules(entetes);
  if (bas.find("expect: 100-continue") != std::string::npos) Envoyer(client, "HTTP/1.1 100 Continue\r\n\r\n");
  std::string corps;
  if (bas.find("transfer-encoding: chunked") != std::string::npos) {
    for (;;) {
      size_t ligne;
      while ((ligne = reste.find("\r\n")) == std::string::npos)
        if (!LirePlus(client, reste)) return;
      // The size is hexadecimal. For "5\r\nhello\r\n", ligne is 1 and taille 5: ten bytes are
      // awaited, five are kept from offset 3, and all ten are erased.
      size_t taille = std::strtoul(reste.substr(0, ligne).c_str(), nullptr, 16);
      while (reste.size() < ligne + 2 + taille + 2)
        if (!LirePlus(client, reste)) return;
      corps += reste.substr(ligne + 2, taille);
      reste.erase(0, ligne + 2 + taille + 2);
      if (taille == 0) break;
    }
  } else {
    size_t p = bas.find("content-length:");
    size_t longueur = p == std::string::npos ? 0 : std::strtoul(bas.c_str() + p + 15, nullptr, 10);
    while (reste.size() < longueur)
      if (!LirePlus(client, reste)) return;
    corps = reste.substr(0, longueur);
  }
  std::string reponse = gestionnaire_(entetes, corps);
  Envoyer(client, reponse);
}

}  // namespace korvale::test
