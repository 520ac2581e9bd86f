#pragma once
// One HTTP GET through libcurl, for the small downloads of the program (the language module).
//
// Only "http" and "https" addresses are fetched, redirections included (never a file, an FTP or
// another scheme the address or a redirection could name). The connection and the whole transfer
// have time limits, and the body a size cap: beyond it the transfer is abandoned. The answer
// holds the HTTP status, the length the server announced (-1 when none) and the body; `Erreur`
// says why nothing usable came (empty on a completed transfer, whatever its status).
//
// Blocking; any thread (libcurl's global set-up is made once, under a lock).
#include <cstdint>
#include <string>

namespace korvale {

struct TOptionsHttp {
  std::string Agent;            // the User-Agent header; empty: libcurl's
  long DelaiConnexionS = 10;    // connection time limit
  long DelaiTotalS = 60;        // whole transfer time limit
  uint64_t TailleMaximale = 16u << 20;  // body size cap (bytes)
};

struct TReponseHttp {
  long Statut = 0;               // 200 ...; 0 when no answer came
  int64_t LongueurAnnoncee = -1;  // Content-Length, -1 when absent
  std::string Corps;
  std::string Erreur;            // empty when the transfer completed
};

TReponseHttp TelechargerHttp(const std::string& adresse, const TOptionsHttp& options = {});

}  // namespace korvale
