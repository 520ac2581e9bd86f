// Request dispatch: a client request (32-bit code, 32-bit parameter, data)
// goes to the handler of its family, code AND 0x0FFF0000.
//
// Handlers: the table families of the domain register theirs with
// `EnregistrerTraiteurFamille` as they are built. A handler answers 1 when it
// handled the request (other values pass on as they are) and answers the
// client itself with `EnvoyerReponseRequete`; it answers 0, without answering
// the client, for a request that is not its own. Several handlers of a family
// form a chain: the latest registered is asked first, and a request it leaves
// (answer 0) goes to the one registered before it. A family without a handler
// gives the result 0.
//
// `ExecuterRequeteServeur` is the caller's side of the contract: it sets the
// send API's current client and request, runs the dispatch, and when nothing
// was answered sends the default answer [result byte] (never for request
// 0x80950402), so every request is answered exactly once. Any exception out
// of a handler (or of the synchronisation check), of whatever class, is traced
// with the request code in the processing trace, whatever the trace's level,
// and gives the result 0: a client never waits forever.
//
// Thread-safety: main thread only; requests are dispatched one at a time.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace korvale {

inline constexpr uint32_t MasqueFamilleRequete = 0x0FFF0000;
inline constexpr uint32_t RequeteSansReponseParDefaut = 0x80950402;

inline constexpr uint32_t FamilleRequete(uint32_t code) { return code & MasqueFamilleRequete; }

using TTraiteurRequete =
    std::function<uint8_t(uint32_t code, uint32_t parametre, uint32_t longueur, const void* donnees)>;

// Adds a handler to the chain of its family (see above); an empty handler removes the whole chain.
void EnregistrerTraiteurFamille(uint32_t famille, TTraiteurRequete traiteur);
bool EstFamilleTraitee(uint32_t famille);

// The current base's parameters: saved when changed, after a handled request
// of families 0x10000 to 0x60000 outside the exclusive mode.
void DefinirSauvegardeParametresBase(std::function<void()> sauverSiModifies);
// The base's check against its files, run before and after each request when
// set, given the title of the check ("PB base non synchronisée AVANT Requete",
// "... APRES Requete"); answers false on a difference (which is then traced).
// An exception it raises counts as the request's.
void DefinirVerificationSynchronisation(std::function<bool(const std::string& titre)> verifier);

uint8_t TraiterRequeteRadirir(uint32_t code, uint32_t parametre, uint32_t longueur,
                              const void* donnees);

// Runs one request of connection `connexion` as the server application does.
uint8_t ExecuterRequeteServeur(uint32_t connexion, uint32_t code, uint32_t parametre,
                               uint32_t longueur, const void* donnees);

bool EstRequeteAutoriseePourDetenteurExclusif(uint32_t code);
bool EstRequeteAutoriseeEnModeExclusif(uint32_t code);
// The rule of the server application: unknown connections are refused; in
// exclusive mode the holder and the others each get their own list.
bool EstRequeteAutorisee(bool connexionConnue, bool modeExclusif, bool detenteurExclusif,
                         uint32_t code);

}  // namespace korvale
