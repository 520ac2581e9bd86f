/*
 * Gathers HTML mails into a batch, sends them in order over a single SMTP session and words the
 * outcome as a French summary. `NouveauCourrier` gives a mail its boundary and identifier from a
 * stamp fixed at construction. `Envoyer` then reads the settings, connects, dates the batch, and
 * prepares and hands over the mails one by one. Its two local guards empty the batch and reset
 * `client_` on the return paths that follow them, and `client_` doubles as the mark of a running
 * send.
 */
#include "messaging/mail/EnvoiCourriersHtml.h"

#include <cstdio>
#include <ctime>

#include "messaging/mail/ClientSmtp.h"
#include "messaging/mail/ParametresInternet.h"
#include "network/transport/HorlogeTransport.h"
#include "platform/BoucleEvenements.h"
#include "platform/SocketsIp.h"

namespace korvale {

namespace {

// A format with a single %u ignores `b`. The result is cut at 255 characters, so the sentences
// passed here have to stay short.
std::string Nombre(const char* format, uint32_t a, uint32_t b = 0) {
  char texte[256];
  std::snprintf(texte, sizeof texte, format, a, b);
  return texte;
}

}  // namespace

// Picks one of three wordings from the counts. With 2 sent and 1 refused, the total is 3 and the
// mixed case gives two lines: "2 courriers ... sur 3 ont été envoyés", then "Un courrier ... sur 3
// n'a pas pu être envoyé".
std::string TResultatEnvoiCourriersHtml::DonnerMessage() {
  const uint32_t total = NombreEnvoyes + NombreRejetes;
  std::string texte;
  if (NombreRejetes == 0) {
    texte = total == 1 ? std::string("Le courrier \xE9lectronique a \xE9t\xE9 envoy\xE9 avec succ\xE8s.")
                       : Nombre("Les %u courriers \xE9lectroniques ont \xE9t\xE9 envoy\xE9s avec succ\xE8s.", total);
  } else if (NombreEnvoyes == 0) {
    texte = total == 1 ? std::string("Le courrier \xE9lectronique n'a pas pu \xEAtre envoy\xE9.")
                       : Nombre("Aucun courrier \xE9lectronique sur %u n'a pu \xEAtre envoy\xE9.", total);
  } else {
    texte = NombreEnvoyes == 1
                ? Nombre("Un courrier \xE9lectronique sur %u a \xE9t\xE9 envoy\xE9 avec succ\xE8s.", total)
                : Nombre("%u courriers \xE9lectroniques sur %u ont \xE9t\xE9 envoy\xE9s avec succ\xE8s.", NombreEnvoyes, total);
    texte += "\r\n";
    texte += NombreRejetes == 1
                 ? Nombre("Un courrier \xE9lectronique sur %u n'a pas pu \xEAtre envoy\xE9.", total)
                 : Nombre("%u courriers \xE9lectroniques sur %u n'ont pas pu \xEAtre envoy\xE9s.", NombreRejetes, total);
  }
  if (NombreRejetes > 0) {
    // Singular or plural follows the set of addresses, not the number of refused mails: two mails
    // refused for the same address, even in different case, name one recipient.
    if (DestinatairesRejetes.size() == 1) {
      texte += "\r\nLe destinataire concern\xE9 est " + *DestinatairesRejetes.begin() + ".";
    } else {
      texte += "\r\nLes destinataires concern\xE9s sont :";
      for (const std::string& d : DestinatairesRejetes) texte += "\r\n\t" + d;
    }
  }
  return texte;
}

TEnvoiCourriersHtml::TEnvoiCourriersHtml(TBoucleEvenements& boucle, const std::string& application,
                                         const std::string& logiciel)
    : boucle_(boucle), logiciel_(logiciel) {
  const std::time_t t = std::time(nullptr);
  std::tm l{};
  localtime_r(&t, &l);
  char horodatage[32];
  std::strftime(horodatage, sizeof horodatage, "%Y%m%d%H%M%S", &l);
  horodatage_ = horodatage;
  suffixe_ = "." + application + "@" + DonnerNomHote();
}

TEnvoiCourriersHtml::~TEnvoiCourriersHtml() = default;

std::unique_ptr<TCourrierHtml> TEnvoiCourriersHtml::CreerCourrier(const std::string& frontiere) {
  return std::make_unique<TCourrierHtml>(frontiere);
}

void TEnvoiCourriersHtml::DaterCourriers() {
  const double maintenant = HorlogeMuraleSysteme().Maintenant();
  for (auto& c : courriers_) c->DateEnvoi = maintenant;
}

TCourrierHtml& TEnvoiCourriersHtml::NouveauCourrier() {
  // The rank is the size before insertion, so the first mail gets 0, the second 1.
  const std::string rang = std::to_string(courriers_.size());
  std::unique_ptr<TCourrierHtml> c = CreerCourrier("NouvelleSection" + horodatage_ + rang);
  c->Logiciel = logiciel_;
  c->IdentifiantMessage = horodatage_ + rang + suffixe_;
  courriers_.push_back(std::move(c));
  return *courriers_.back();
}

TResultat* TEnvoiCourriersHtml::Envoyer() { return Envoyer(DonnerBaseRegistre()); }

TResultat* TEnvoiCourriersHtml::Envoyer(TBaseRegistre& registre) {
  // Has to stay above `vider`: a guard built before this test would clear `courriers_` while the
  // outer call is still looping over it.
  if (client_ != nullptr) return new TErreurAnnulation("Erreur interne (r\xE9" "entrance)");
  struct TVider {
    std::vector<std::unique_ptr<TCourrierHtml>>& c;
    ~TVider() { c.clear(); }
  } vider{courriers_};
  if (courriers_.empty()) return ErreurTemporaire("Il n'y a aucun courrier \xE9lectronique \xE0 envoyer.");
  TypeParametresInternet parametres;
  ObtenirParametresInternet(parametres, registre);
  if (ParametresInternetIncomplets(parametres)) return new TErreurAnnulation("Envoi annul\xE9.");
  TClientSmtp client(boucle_);
  client_ = &client;
  // Declared after `client`, so destroyed before it: `client_` is null again by the time the
  // object it pointed to goes away.
  struct TLiberer {
    TClientSmtp*& c;
    ~TLiberer() { c = nullptr; }
  } liberer{client_};
  client.AppliquerParametres(parametres);
  client.FichierAutorites = FichierAutorites;
  if (TErreur* e = client.Connecter()) return e;
  // Can only be tested once `Connecter` has succeeded, as encryption is settled during the
  // connection.
  if (ChiffrementExige && !client.EstChiffre()) {
    client.Deconnecter();
    return ErreurTemporaire(
        "Le serveur SMTP ne propose pas de connexion chiffr\xE9" "e (STARTTLS) : le courrier n'est pas envoy\xE9.");
  }
  DaterCourriers();
  auto* resultat = new TResultatEnvoiCourriersHtml();
  for (auto& courrier : courriers_) {
    // Collected before the preparation, so that a mail failing there can still name its
    // recipients.
    std::vector<std::string> destinataires;
    for (auto genre : {TCourrierHtml::dTO, TCourrierHtml::dCC, TCourrierHtml::dBCC})
      for (const std::string& d : courrier->DonnerDestinataires(genre)) destinataires.push_back(d);
    TErreur* e = courrier->PreparerEnvoi(client);
    if (e == nullptr) {
      e = client.EnvoyerCourrier();
      destinataires = client.RcptName;  // those it was sent to, after the confirmations
    }
    if (e == nullptr) {
      ++resultat->NombreEnvoyes;
      continue;
    }
    ++resultat->NombreRejetes;
    resultat->AjouterSousResultat(e);
    resultat->DestinatairesRejetes.insert(destinataires.begin(), destinataires.end());
  }
  // A failed disconnection is attached without touching the counts, so `EstErreur` stays false
  // when no mail was refused.
  if (TErreur* e = client.Deconnecter()) resultat->AjouterSousResultat(e);
  return resultat;
}

}  // namespace korvale
