// Printers through CUPS: the queues of a CUPS server, their papers (names,
// sizes, margins), sending a PDF as a job and cancelling it.
//
// Every operation opens its own connection to the server (with a timeout),
// so a server that stops or restarts between two calls costs one failed call,
// never a crash or a hang. No CUPS server at all gives an empty list and a
// clear message (ListerImprimantesCups).
// Only the CUPS server is spoken to: no network browsing for printers.
// Not thread-safe: use from one thread (the main thread).
#pragma once

#include "toolkit/print/Imprimante.h"

#include <memory>
#include <string>
#include <vector>

namespace korvale {

// Where the CUPS server is. An empty host means CUPS's own choice (the
// CUPS_SERVER variable, the client configuration, else the local server), and
// then the port is CUPS's too; with a host, port 0 means the IPP port. A host
// that is given becomes libcups's server (of the calling thread) while each
// operation runs, as libcups wants for the queues of a server.
struct TServeurCups {
  std::string hote;
  int port = 0;
  int delaiMs = 5000;  // connection timeout
};

class TImprimanteCups : public TImprimante {
 public:
  TImprimanteCups(TServeurCups serveur, std::string nom, std::string uri, std::string info);

  std::string DonnerNom() const override { return nom_; }
  std::string DonnerPilote() const override { return "CUPS"; }
  std::string DonnerPort() const override { return uri_; }
  const std::string& DonnerInfo() const { return info_; }

  bool LireDescription(TDescriptionImprimante& description, std::string& erreur) override;
  bool Envoyer(const std::string& pdf, const std::string& titre, const TModeImprimante& mode,
               const TPapier* papier, int32_t& idTravail, std::string& erreur) override;
  bool Annuler(int32_t idTravail, std::string& erreur) override;

 private:
  TServeurCups serveur_;
  std::string nom_, uri_, info_;
};

struct TListeImprimantesCups {
  std::vector<std::unique_ptr<TImprimanteCups>> imprimantes;  // in the server's order
  std::string parDefaut;  // name of the default printer, empty when none
  std::string message;    // empty when the server answered; else why the list is empty
};

// The printers of the server; never fails: with no server the list is empty
// and the message says so.
TListeImprimantesCups ListerImprimantesCups(const TServeurCups& serveur = {});

// The host and port the server is looked for at ("localhost:631",
// "/run/cups/cups.sock").
std::string DonnerAdresseCups(const TServeurCups& serveur);

}  // namespace korvale
