#include "network/orders/KorTraitementsRadirir.h"

#include <cstdio>
#include <exception>
#include <map>
#include <string>

#include "foundation/objects/Exception.h"
#include "foundation/system/Traces.h"
#include "network/orders/NetTraitement.h"

namespace korvale {

namespace {

struct TEtatDispatch {
  std::map<uint32_t, TTraiteurRequete> traiteurs;
  std::function<void()> sauverParametres;
  std::function<bool(const std::string& titre)> verifierSynchronisation;
};

TEtatDispatch& Dispatch() {
  static TEtatDispatch etat;
  return etat;
}


std::string TexteException(const std::string& message, uint32_t code) {
  char tampon[64];
  std::snprintf(tampon, sizeof tampon, "%x", code);
  return "Exception \"" + message + "\" en traitant la requ\xEAte " + tampon;
}

void VerifierSynchronisation(const char* titre) {
  // A copy: the check may replace itself while it runs.
  const auto verifier = Dispatch().verifierSynchronisation;
  if (verifier && !verifier(titre)) TracerTraitements(titre);
}

}  // namespace

void EnregistrerTraiteurFamille(uint32_t famille, TTraiteurRequete traiteur) {
  famille &= MasqueFamilleRequete;
  if (!traiteur) {
    Dispatch().traiteurs.erase(famille);
    return;
  }
  auto it = Dispatch().traiteurs.find(famille);
  if (it == Dispatch().traiteurs.end()) {
    Dispatch().traiteurs.emplace(famille, std::move(traiteur));
    return;
  }
  // The newer handler is asked first; a request it leaves (answer 0) goes to the earlier ones.
  it->second = [nouveau = std::move(traiteur), ancien = std::move(it->second)](
                   uint32_t code, uint32_t parametre, uint32_t longueur, const void* donnees) -> uint8_t {
    const uint8_t resultat = nouveau(code, parametre, longueur, donnees);
    return resultat != 0 ? resultat : ancien(code, parametre, longueur, donnees);
  };
}

bool EstFamilleTraitee(uint32_t famille) {
  return Dispatch().traiteurs.count(famille & MasqueFamilleRequete) != 0;
}

void DefinirSauvegardeParametresBase(std::function<void()> sauverSiModifies) {
  Dispatch().sauverParametres = std::move(sauverSiModifies);
}

void DefinirVerificationSynchronisation(std::function<bool(const std::string& titre)> verifier) {
  Dispatch().verifierSynchronisation = std::move(verifier);
}

uint8_t TraiterRequeteRadirir(uint32_t code, uint32_t parametre, uint32_t longueur,
                              const void* donnees) {
  const uint32_t famille = FamilleRequete(code);
  auto it = Dispatch().traiteurs.find(famille);
  if (it == Dispatch().traiteurs.end()) return 0;
  // A copy: a handler may register or remove handlers while it runs.
  const TTraiteurRequete traiteur = it->second;
  const uint8_t resultat = traiteur(code, parametre, longueur, donnees);
  IEnvoiServeurDonnees* serveur = DonnerServeurDonnees();
  const bool exclusif = serveur && serveur->EstEnModeExclusif();
  if (resultat == 1 && !exclusif && famille >= 0x10000 && famille <= 0x60000 &&
      Dispatch().sauverParametres)
    Dispatch().sauverParametres();
  return resultat;
}

uint8_t ExecuterRequeteServeur(uint32_t connexion, uint32_t code, uint32_t parametre,
                               uint32_t longueur, const void* donnees) {
  DefinirClientCourant(connexion);
  DefinirReponseEnvoyee(false);
  DefinirRequeteCourante(code);
  uint8_t resultat = 0;
  try {
    VerifierSynchronisation("PB base non synchronis\xE9" "e AVANT Requete");
    resultat = TraiterRequeteRadirir(code, parametre, longueur, donnees);
    VerifierSynchronisation("PB base non synchronis\xE9" "e APRES Requete");
  } catch (const Exception& e) {
    resultat = 0;
    TracerTraitements(TexteException(e.Message(), code), 0);
  } catch (const std::exception& e) {
    resultat = 0;
    TracerTraitements(TexteException(e.what(), code), 0);
  } catch (...) {
    resultat = 0;
    TracerTraitements(TexteException("?", code), 0);
  }
  DefinirRequeteCourante(0);
  if (!DonnerReponseEnvoyee() && code != RequeteSansReponseParDefaut) {
    TracerTraitements("Envoi d'une r\xE9ponse par d\xE9" "faut");
    EnvoyerReponseRequete(code, resultat, 0, nullptr, true);
  }
  DefinirClientCourant(std::nullopt);
  return resultat;
}

bool EstRequeteAutoriseePourDetenteurExclusif(uint32_t code) {
  return (code >= 0x80830000 && code <= 0x80830304) || (code >= 0x80090000 && code <= 0x80090006) ||
         (code >= 0x80730001 && code <= 0x80730002);
}

bool EstRequeteAutoriseeEnModeExclusif(uint32_t code) {
  return (code >= 0x80830000 && code <= 0x80830002) || code == 0x80090001 || code == 0x80730001;
}

bool EstRequeteAutorisee(bool connexionConnue, bool modeExclusif, bool detenteurExclusif,
                         uint32_t code) {
  if (!connexionConnue) return false;
  if (!modeExclusif) return true;
  return detenteurExclusif ? EstRequeteAutoriseePourDetenteurExclusif(code)
                           : EstRequeteAutoriseeEnModeExclusif(code);
}

}  // namespace korvale
