/*
 * Routes a client request to a handler held in one process-wide table, filled beforehand by the
 * three registration functions. ExecuterRequeteServeur sets the current connection and request,
 * then calls TraiterRequeteRadirir, which looks the handler up, runs it and saves the parameters
 * when the code's rights ask for it. Failures become result 0, and a request left unanswered gets
 * a default answer. The same rights, from a code's registration or else from the fixed table,
 * decide what the server component lets through in exclusive mode.
 */
#include "network/orders/KorTraitementsRadirir.h"

#include <cstdio>
#include <exception>
#include <map>
#include <string>

#include "foundation/objects/Exception.h"
#include "foundation/system/Traces.h"
#include "network/orders/NetTraitement.h"
#include "network/orders/VclRadirir.h"

namespace korvale {

namespace {

// Only entries of `lignes` carry `sert`; the other two maps leave it empty, so it must not be
// called on their entries.
struct TEntreeRequete {
  uint8_t options = 0;
  TTraiteurRequete traiteur;
  std::function<bool(uint32_t code)> sert;  // a family's rows: the codes they name
};

struct TEtatDispatch {
  std::map<uint32_t, TEntreeRequete> codes;     // by request code
  std::map<uint32_t, TEntreeRequete> lignes;    // a family's rows, by family
  std::map<uint32_t, TEntreeRequete> familles;  // by family
  TCrochetUnique<void()> sauverParametres{
      "SauvegardeParametresBase",
      TRempliParRien{"absent, a parameter change is saved with the base, as every other change"}};
  TCrochetUnique<bool(const std::string& titre)> verifierSynchronisation{"VerificationSynchronisation"};
};

// Built on the first call, so registrations made during static initialisation find the maps ready.
TEtatDispatch& Dispatch() {
  static TEtatDispatch etat;
  return etat;
}

// The rights the wire gives these codes, whether or not their handler is built.
struct TDroitsFixesRequetes {
  // Both bounds are inclusive and compare the whole code, its top digit included.
  uint32_t premier, dernier;
  uint8_t droits;
};
// A code outside these ranges, such as 0x80730003, is not named here, so its registration may
// state any rights.
constexpr TDroitsFixesRequetes DroitsFixesRequetes[] = {
    {0x80830000, 0x80830002, RequeteModeExclusif},       // photos read
    {0x80830003, 0x80830304, RequeteDetenteurExclusif},  // photos written, exported, deleted
    {0x80090000, 0x80090000, RequeteDetenteurExclusif},  // letters
    {0x80090001, 0x80090001, RequeteModeExclusif},
    {0x80090002, 0x80090006, RequeteDetenteurExclusif},
    {0x80730001, 0x80730001, RequeteModeExclusif},
    {0x80730002, 0x80730002, RequeteDetenteurExclusif},
};
// The families of the base parameters: saved after each of their handled requests.
constexpr uint32_t PremiereFamilleParametres = 0x10000, DerniereFamilleParametres = 0x60000;

// The wire's rights of `code`; `nommee` tells whether the wire names the code at all.
uint8_t DroitsFixes(uint32_t code, bool& nommee) {
  // Rights add up over the matches: 0x80830003 falls in the second range and gets 0x01, while
  // 0x80010005 matches no range but its family 0x10000 gives it 0x04.
  uint8_t droits = 0;
  nommee = false;
  for (const TDroitsFixesRequetes& d : DroitsFixesRequetes)
    if (code >= d.premier && code <= d.dernier) {
      droits |= d.droits;
      nommee = true;
    }
  const uint32_t famille = FamilleRequete(code);
  if (famille >= PremiereFamilleParametres && famille <= DerniereFamilleParametres) {
    droits |= RequeteSauveParametres;
    nommee = true;
  }
  return droits;
}

std::string CodeHexaRequete(uint32_t code) {
  char tampon[16];
  // Lower-case digits without a prefix; a 32-bit value takes at most 8 of them, so the buffer is
  // large enough.
  std::snprintf(tampon, sizeof tampon, "%x", code);
  return tampon;
}


std::string TexteException(const std::string& message, uint32_t code) {
  return "Exception \"" + message + "\" en traitant la requ\xEAte " + CodeHexaRequete(code);
}

void VerifierSynchronisation(const char* titre) {
  // A copy: the check may replace itself while it runs.
  const auto verifier = Dispatch().verifierSynchronisation;
  if (verifier && !verifier(titre)) TracerTraitements(titre);
}

// The handler of `code`: its own, else its family rows' when one names it, else its family's;
// none: null.
const TEntreeRequete* TrouverEntree(uint32_t code) {
  const TEtatDispatch& d = Dispatch();
  if (auto it = d.codes.find(code); it != d.codes.end()) return &it->second;
  // When `sert` declines the code, the search goes on to the family's handler instead of ending
  // here.
  if (auto it = d.lignes.find(FamilleRequete(code)); it != d.lignes.end() && it->second.sert(code)) return &it->second;
  if (auto it = d.familles.find(FamilleRequete(code)); it != d.familles.end()) return &it->second;
  return nullptr;
}

}  // namespace

void TRequeteRecue::Repondre(uint8_t succes, std::string_view donnees) const {
  EnvoyerReponseRequete(code_, succes, static_cast<uint32_t>(donnees.size()), donnees.data(), false);
}

void EnregistrerRequete(uint32_t code, uint8_t options, TTraiteurRequete traiteur) {
  if (!traiteur) {
    // Removal comes before the rights check, so it needs no matching options.
    Dispatch().codes.erase(code);
    return;
  }
  bool nommee = false;
  const uint8_t fixes = DroitsFixes(code, nommee);
  // Only the rights bits are compared, leaving RequeteTraitementPropre free: for 0x80090001, whose
  // rights are 0x03, options 0x0B pass and 0x01 throws. A refused registration leaves the earlier
  // handler in place.
  if (nommee && (options & MasqueDroitsRequete) != fixes)
    throw Exception("Requ\xEAte " + CodeHexaRequete(code) + " : ses droits sont ceux du protocole (" + CodeHexaRequete(fixes) + "), pas " +
                    CodeHexaRequete(options & MasqueDroitsRequete));
  Dispatch().codes.insert_or_assign(code, TEntreeRequete{options, std::move(traiteur), {}});
}

void EnregistrerFamilleRequetes(uint32_t famille, uint8_t options, TTraiteurRequete traiteur) {
  // The lookup uses masked keys, so 0x80830000 and 0x00830000 must both be stored as 0x00830000.
  famille &= MasqueFamilleRequete;
  if (!traiteur) {
    Dispatch().familles.erase(famille);
    return;
  }
  if ((options & ~RequeteTraitementPropre) != 0)
    throw Exception("Famille de requ\xEAtes " + CodeHexaRequete(famille) + " : les droits se donnent par code");
  Dispatch().familles.insert_or_assign(famille, TEntreeRequete{options, std::move(traiteur), {}});
}

void EnregistrerCodesFamille(uint32_t famille, uint8_t options, std::function<bool(uint32_t code)> sert,
                             TTraiteurRequete traiteur) {
  famille &= MasqueFamilleRequete;
  // A missing `sert` removes the rows just as a missing handler does, so every stored entry can be
  // asked which codes it names.
  if (!traiteur || !sert) {
    Dispatch().lignes.erase(famille);
    return;
  }
  if ((options & ~RequeteTraitementPropre) != 0)
    throw Exception("Famille de requ\xEAtes " + CodeHexaRequete(famille) + " : les droits se donnent par code");
  Dispatch().lignes.insert_or_assign(famille, TEntreeRequete{options, std::move(traiteur), std::move(sert)});
}

bool EstRequeteEnregistree(uint32_t code) { return Dispatch().codes.count(code) != 0; }

bool EstFamilleTraitee(uint32_t famille) {
  famille &= MasqueFamilleRequete;
  if (Dispatch().familles.count(famille) != 0 || Dispatch().lignes.count(famille) != 0) return true;
  // Handlers of single codes are keyed by full code, so finding one of this family takes a scan.
  for (const auto& [code, entree] : Dispatch().codes)
    if (FamilleRequete(code) == famille) return true;
  return false;
}

uint8_t DonnerDroitsRequete(uint32_t code) {
  // The code's own registration comes first. Handlers of families or rows are not consulted, since
  // they carry no rights.
  if (auto it = Dispatch().codes.find(code); it != Dispatch().codes.end()) return it->second.options & MasqueDroitsRequete;
  bool nommee = false;
  // A code the wire does not name gets 0, which refuses it to everyone during the exclusive mode.
  return DroitsFixes(code, nommee);
}

TCrochetUnique<void()>& SauvegardeParametresBase() { return Dispatch().sauverParametres; }

TCrochetUnique<bool(const std::string& titre)>& VerificationSynchronisation() {
  return Dispatch().verifierSynchronisation;
}

uint8_t TraiterRequeteRadirir(uint32_t code, uint32_t parametre, uint32_t longueur,
                              const void* donnees) {
  const TEntreeRequete* trouvee = TrouverEntree(code);
  if (trouvee == nullptr) return 0;
  // A copy: a handler may register or remove handlers while it runs.
  const TEntreeRequete entree = *trouvee;
  TRequeteRecue requete(code, parametre, longueur, donnees);
  uint8_t resultat;
  if (entree.options & RequeteTraitementPropre) {
    resultat = entree.traiteur(requete);
  } else {
    // The bracket closes at the end of this block, before the parameters are saved.
    TTraitementEnCours traitement(code);
    resultat = entree.traiteur(requete);
  }
  IEnvoiServeurDonnees* serveur = DonnerServeurDonnees();
  // Read after the handler has run, so a request that changes the mode is judged by the mode it
  // leaves. Without a server component the mode counts as not exclusive.
  const bool exclusif = serveur && serveur->EstEnModeExclusif();
  // Only a result of exactly 1 saves; any other non-zero result is passed on without saving.
  if (resultat == 1 && !exclusif && (DonnerDroitsRequete(code) & RequeteSauveParametres) &&
      Dispatch().sauverParametres)
    Dispatch().sauverParametres();
  return resultat;
}

uint8_t ExecuterRequeteServeur(uint32_t connexion, uint32_t code, uint32_t parametre,
                               uint32_t longueur, const void* donnees) {
  DefinirClientCourant(connexion);
  // Cleared before the handler runs, otherwise an answer to the previous request would suppress
  // this one's default answer.
  DefinirReponseEnvoyee(false);
  DefinirRequeteCourante(code);
  uint8_t resultat = 0;
  try {
    // The literal is split because `\xE9` would otherwise take the following `e` as another
    // hexadecimal digit.
    VerifierSynchronisation("PB base non synchronis\xE9" "e AVANT Requete");
    resultat = TraiterRequeteRadirir(code, parametre, longueur, donnees);
    // Skipped when the handler throws. If this check itself throws, the handler's result is
    // replaced by 0.
    VerifierSynchronisation("PB base non synchronis\xE9" "e APRES Requete");
  } catch (const Exception& e) {
    // The system's own exceptions are expected refusals: traced at level 1 only.
    resultat = 0;
    TracerTraitements(TexteException(e.Message(), code), 1);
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
    // Sent after the try block, so a request that failed is answered too, with result 0 and no
    // data.
    EnvoyerReponseRequete(code, resultat, 0, nullptr, true);
  }
  // Cleared last, because the default answer names no connection and relies on the current client.
  DefinirClientCourant(std::nullopt);
  return resultat;
}

bool EstRequeteAutoriseePourDetenteurExclusif(uint32_t code) {
  return (DonnerDroitsRequete(code) & RequeteDetenteurExclusif) != 0;
}

bool EstRequeteAutoriseeEnModeExclusif(uint32_t code) {
  return (DonnerDroitsRequete(code) & RequeteAutresEnModeExclusif) != 0;
}

bool EstRequeteAutorisee(bool connexionConnue, bool modeExclusif, bool detenteurExclusif,
                         uint32_t code) {
  if (!connexionConnue) return false;
  if (!modeExclusif) return true;
  // For 0x80830003, with rights 0x01, the holder is allowed and the others are refused;
  // 0x80830001, with 0x03, is open to both.
  return detenteurExclusif ? EstRequeteAutoriseePourDetenteurExclusif(code)
                           : EstRequeteAutoriseeEnModeExclusif(code);
}

void FiltrerRequetesSelonDroits(TBcRadirirDonnees& composant) {
  TBcRadirirDonnees* c = &composant;
  // The filter keeps a pointer to this very component, which must stay at its address as long as
  // the filter can be called. Connection and mode are looked up at each request, so a change of
  // holder takes effect at once.
  composant.SurTraitementRequeteAutorise = [c](uint32_t connexion, uint32_t code) {
    TConnexionTcp* cx = c->TcpServeur().TrouverConnexion(connexion);
    return EstRequeteAutorisee(cx != nullptr, c->EstEnModeExclusif(), cx && cx->exclusif, code);
  };
}

KORVALE_ATTEINDRE_CROCHETS(KorTraitementsRadirir_Dispatch, Dispatch())

}  // namespace korvale
