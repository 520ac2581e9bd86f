#pragma once
// A batch of HTML mails sent over one SMTP connection (`TEnvoiCourriersHtml`), and its outcome
// (`TResultatEnvoiCourriersHtml`: counts, refused recipients, a summary text).
//
// Sending: refused while a send of the batch runs (the client re-enters the event loop, where a
// second call can arrive); an empty batch and settings the user did not complete give an error
// before any connection. Each mail is prepared and sent in turn; a refused one is counted, its
// error attached, and the batch goes on. Afterwards the batch is empty (but after a refused
// re-entrance). Main thread only.
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "foundation/objects/Resultat.h"
#include "foundation/text/ComparaisonChaines.h"
#include "messaging/mail/CourrierHtml.h"

namespace korvale {

class TBoucleEvenements;
class TBaseRegistre;
class TClientSmtp;

class TResultatEnvoiCourriersHtml : public TResultat {
  KORVALE_CLASSE(TResultatEnvoiCourriersHtml, TResultat)
  TResultatEnvoiCourriersHtml() : TResultat(true, nullptr, false) {}
  using TResultat::TResultat;

  uint32_t NombreEnvoyes = 0;
  uint32_t NombreRejetes = 0;
  struct TSansCasse {
    bool operator()(const std::string& a, const std::string& b) const { return ComparerTextesSansCasse(a, b) < 0; }
  };
  std::set<std::string, TSansCasse> DestinatairesRejetes;
  // The summary: what went, what did not, and to whom.
  std::string DonnerMessage() override;
  bool EstErreur() override { return NombreRejetes > 0; }
};

class TEnvoiCourriersHtml {
 public:
  TEnvoiCourriersHtml(TBoucleEvenements& boucle, const std::string& application, const std::string& logiciel);
  virtual ~TEnvoiCourriersHtml();
  TEnvoiCourriersHtml(const TEnvoiCourriersHtml&) = delete;
  TEnvoiCourriersHtml& operator=(const TEnvoiCourriersHtml&) = delete;

  // A new mail of the batch (boundary and Message-Id from the batch's stamp and its rank).
  TCourrierHtml& NouveauCourrier();
  size_t DonnerNombreCourriers() const { return courriers_.size(); }
  TCourrierHtml& DonnerCourrier(size_t position) { return *courriers_.at(position); }
  // Sends the batch with the settings of `registre`; the caller owns the result (temporary).
  TResultat* Envoyer(TBaseRegistre& registre);
  TResultat* Envoyer();

  // A batch that must not travel in clear (a whole base attached): sent only once the connection
  // took STARTTLS, else refused before any mail is given to the server.
  bool ChiffrementExige = false;
  // A PEM file of the authorities that sign the server's certificate (empty: the system's).
  std::string FichierAutorites;

  const std::string& Horodatage() const { return horodatage_; }
  const std::string& SuffixeIdentifiant() const { return suffixe_; }

 protected:
  virtual std::unique_ptr<TCourrierHtml> CreerCourrier(const std::string& frontiere);
  virtual void DaterCourriers();

 private:
  TBoucleEvenements& boucle_;
  std::vector<std::unique_ptr<TCourrierHtml>> courriers_;
  std::string horodatage_, logiciel_, suffixe_;
  TClientSmtp* client_ = nullptr;  // during a send
};

}  // namespace korvale
