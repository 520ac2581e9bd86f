#pragma once
// HTTP exchanges through libcurl: a GET for the small downloads of the program (the language
// module) and a POST for the requests to outside services (the SMS gateway).
//
// Only "http" and "https" addresses are fetched, redirections included (never a file, an FTP or
// another scheme the address or a redirection could name). The connection and the whole transfer
// have time limits, and the body a size cap: beyond it the transfer is abandoned. The answer
// holds the HTTP status, the length the server announced (-1 when none) and the body; `Erreur`
// says why nothing usable came (empty on a completed transfer, whatever its status).
//
// A proxy, when given, is used with Basic authentication when an account is given; its password
// never appears in an error text or a trace. An https address is fetched with the peer's
// certificate and host name checked.
//
// Blocking; any thread (libcurl's global set-up is made once, under a lock).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace korvale {

struct TOptionsHttp {
  std::string Agent;            // the User-Agent header; empty: libcurl's
  long DelaiConnexionS = 10;    // connection time limit
  long DelaiTotalS = 60;        // whole transfer time limit
  uint64_t TailleMaximale = 16u << 20;  // body size cap (bytes)
  bool SuivreRedirections = true;
  bool Http10 = false;                // the request in HTTP/1.0
  std::vector<std::string> EnTetes;   // "Name: value" lines added to the request
  bool ProxyDonne = false;            // the proxy below, not the environment's, is used
  std::string Proxy;                  // "host:port"; empty: no proxy
  std::string IdentifiantProxy;       // Basic authentication with the proxy when not empty
  std::string MotDePasseProxy;
  // Asked while the exchange runs: true abandons it (`Interrompu` in the answer).
  std::function<bool()> Interrompre;
};

struct TReponseHttp {
  long Statut = 0;               // 200 ...; 0 when no answer came
  int64_t LongueurAnnoncee = -1;  // Content-Length, -1 when absent
  std::string Corps;
  std::string Erreur;            // empty when the transfer completed
  bool SansReponse = false;      // the server closed the connection without answering
  bool Interrompu = false;       // abandoned through `Interrompre`
  bool RequeteEnvoyee = false;   // a POST's whole body was handed to the server
};

TReponseHttp TelechargerHttp(const std::string& adresse, const TOptionsHttp& options = {});
// A POST of `corps` (its content type among `options.EnTetes`), redirections never followed.
TReponseHttp EnvoyerHttp(const std::string& adresse, const std::string& corps, const TOptionsHttp& options = {});

}  // namespace korvale
