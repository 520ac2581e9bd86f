// Non-blocking IPv4 sockets for the transports: a thin layer over the system's
// socket calls, whose descriptors the event loop (BoucleEvenements.h) watches.
//
// Addresses: a `TPointIp` holds the address as the transports do (first octet
// of the dotted text in the lowest byte of the 32-bit value) and the port in
// host order. Every socket made here is non-blocking and close-on-exec; sends
// never raise SIGPIPE.
//
// Statuses: the calls answer a descriptor (or a count) and -1 on failure, with
// the system's error number in `erreur` where the caller needs it; nothing
// throws. Ownership: the caller owns every descriptor answered and closes it
// with `FermerSocket` (after removing it from the event loop).
// Thread-safety: plain system calls; a descriptor belongs to one thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvale {

struct TPointIp {
  uint32_t adresse = 0;  // first octet in the lowest byte
  uint16_t port = 0;     // host order
  friend bool operator==(const TPointIp&, const TPointIp&) = default;
};

// Listening TCP socket bound to the address and port (0: a free port).
int OuvrirEcouteTcp(const TPointIp& local, int& erreur);
// Accepts one waiting client: its descriptor, or -1 when none is waiting.
int AccepterTcp(int ecoute, TPointIp& pair);
// Starts a connection; the socket becomes writable when it is made (check
// `ErreurEnAttente`). -1 when the connection cannot even start. With a `source` address the
// connection leaves from it (any free port).
int ConnecterTcp(const TPointIp& distant, int& erreur, std::optional<uint32_t> source = std::nullopt);
// Turns the keep-alive probes of a TCP socket on or off; false on failure.
bool DefinirGardeEnVie(int fd, bool actif);
bool EstGardeEnVie(int fd);
// The pending error of a socket (SO_ERROR), 0 when none.
int ErreurEnAttente(int fd);
// Bytes waiting to be read; negative on error.
int64_t OctetsEnAttente(int fd);
// Bytes handed to the socket that the peer has not acknowledged yet (the send queue);
// negative on error.
int64_t OctetsNonAcquittes(int fd);
// True when the peer closed its side and nothing is left to read.
bool PairAFerme(int fd);
// Receives at most `count` bytes: the count, 0 when nothing was waiting, -1 on error.
int64_t RecevoirOctets(int fd, uint8_t* destination, uint32_t count);
// Sends at most `count` bytes: the count taken, 0 when the socket is full, -1 on error.
int64_t EnvoyerOctetsSocket(int fd, const uint8_t* source, uint32_t count);
void FermerSocket(int fd);
// Closes a connected TCP socket in order: what the peer sent and nobody read is read and dropped
// first (at most 1 MiB), since closing over unread bytes resets the connection and the peer then
// loses what was sent to it and is still on its way; it gets the end of the stream instead.
void FermerSocketEnOrdre(int fd);

// UDP socket bound to the address and port (0: a free port), broadcasts allowed.
int OuvrirUdp(const TPointIp& local, int& erreur);
// One datagram: its length (0 when none waiting), -1 on error.
int64_t RecevoirDatagramme(int fd, uint8_t* destination, uint32_t taille, TPointIp& expediteur);
// Sends one datagram; false on failure.
bool EnvoyerDatagramme(int fd, const uint8_t* source, uint32_t count, const TPointIp& destinataire);

// The local end of a bound socket.
TPointIp DonnerPointLocal(int fd);
// The remote end of a connected socket.
TPointIp DonnerPointDistant(int fd);
// A port text: decimal digits (0 to 65535), else a service name of the
// system's service database for the protocol ("tcp" or "udp").
std::optional<uint16_t> ResoudrePort(std::string_view texte, const char* protocole);
// A host text: a dotted IPv4 address, else a name resolved to its first IPv4 address.
std::optional<uint32_t> ResoudreHote(std::string_view texte);
// The IPv4 addresses of the machine's interfaces (loopback included).
std::vector<uint32_t> AdressesLocales();
// The machine's host name.
std::string DonnerNomHote();

}  // namespace korvale
