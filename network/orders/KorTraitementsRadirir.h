// Request dispatch: a client request (32-bit code, 32-bit parameter, data) goes to the handler
// registered for its code, else to the handler of its family (code AND 0x0FFF0000); neither
// gives the result 0.
//
// Registration: units never register handlers themselves; they add rows (LignesRequetes.h: a
// row in or beside a table's description, or a family's rows with `EnregistrerFamilleLignes`),
// and the row engines register the handlers below for them. `EnregistrerRequete` registers one
// handler per code with its options (below): a row with rights of its own; registering a code
// again replaces its handler (a start-up run twice), an empty handler removes it. A family
// handler (`EnregistrerFamilleRequetes`) serves the codes of its family that have no handler of
// their own: a table's dispatcher; a family's rows serve the codes they name before it, as a
// code's own handler does. The families served, as the wire knows them, are those of the
// registrations (`EstFamilleTraitee`).
//
// A handler reads the request through `TRequeteRecue` and answers with `Repondre` (success byte,
// then its bytes). It returns 1 when it handled the request (other values pass on as they are);
// a request it leaves unanswered gets the default answer [result]. The dispatch runs it inside
// the processing bracket of its code, unless it was registered with `RequeteTraitementPropre`
// (its work opens brackets of its own: an answer leaves only from the outermost one).
//
// Rights: while a client holds the exclusive mode, a code is allowed to that client when it
// has `RequeteDetenteurExclusif`, to the others when it has `RequeteAutresEnModeExclusif`;
// outside the exclusive mode every request of a known connection is allowed. A code handled
// with `RequeteSauveParametres` (result 1, outside the exclusive mode) has the current base's
// parameters saved when changed. The wire fixes these for some codes whose handlers may not be
// built yet (photos 0x8083xxxx, letters 0x8009xxxx, 0x8073xxxx, the parameters families 0x01 to
// 0x06): those codes keep them with or without a handler, and a registration of one of them
// must state the same rights (an Exception otherwise).
//
// `ExecuterRequeteServeur` is the caller's side of the contract: it sets the send API's current
// client and request, runs the dispatch, and when nothing was answered sends the default answer
// [result byte] (never for request 0x80950402), so every request is answered exactly once. Any
// exception out of a handler (or of the synchronisation check), of whatever class, is traced
// with the request code in the processing trace, whatever the trace's level, and gives the
// result 0: a client never waits forever.
//
// Thread-safety: main thread only; requests are dispatched one at a time.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "foundation/objects/Crochets.h"

namespace korvale {

class TBcRadirirDonnees;

inline constexpr uint32_t MasqueFamilleRequete = 0x0FFF0000;
inline constexpr uint32_t RequeteSansReponseParDefaut = 0x80950402;

inline constexpr uint32_t FamilleRequete(uint32_t code) { return code & MasqueFamilleRequete; }

// Options of a request code (a combination).
enum TOptionsRequete : uint8_t {
  RequeteOrdinaire = 0,
  RequeteDetenteurExclusif = 0x01,     // allowed to the client holding the exclusive mode
  RequeteAutresEnModeExclusif = 0x02,  // allowed to the other clients during the exclusive mode
  RequeteModeExclusif = RequeteDetenteurExclusif | RequeteAutresEnModeExclusif,
  RequeteSauveParametres = 0x04,       // handled outside the exclusive mode: parameters saved when changed
  RequeteTraitementPropre = 0x08,      // the handler opens its own processing brackets
};
inline constexpr uint8_t MasqueDroitsRequete = RequeteModeExclusif | RequeteSauveParametres;

// A request as its handler sees it.
class TRequeteRecue {
 public:
  TRequeteRecue(uint32_t code, uint32_t parametre, uint32_t longueur, const void* donnees)
      : code_(code), parametre_(parametre), donnees_(static_cast<const uint8_t*>(donnees)),
        longueur_(donnees ? longueur : 0) {}
  uint32_t Code() const noexcept { return code_; }
  uint32_t Parametre() const noexcept { return parametre_; }
  // The data (null and 0 when none).
  const uint8_t* Donnees() const noexcept { return donnees_; }
  uint32_t Longueur() const noexcept { return longueur_; }
  std::string_view Octets() const noexcept {
    return {reinterpret_cast<const char*>(donnees_), longueur_};
  }
  // Answers this request: the success byte, then `donnees`. It leaves from the outermost
  // processing bracket only, once the pending change notices are sent.
  void Repondre(uint8_t succes, std::string_view donnees = {}) const;

 private:
  uint32_t code_, parametre_;
  const uint8_t* donnees_;
  uint32_t longueur_;
};

using TTraiteurRequete = std::function<uint8_t(TRequeteRecue& requete)>;

// The handler of one request code with its options (see above): the row engines' primitive.
void EnregistrerRequete(uint32_t code, uint8_t options, TTraiteurRequete traiteur);
// The handler of the codes of `famille` that have none of their own; `options` may only hold
// RequeteTraitementPropre (the codes keep the rights the wire gives them): the row engines'
// primitive.
void EnregistrerFamilleRequetes(uint32_t famille, uint8_t options, TTraiteurRequete traiteur);
// The handler of the codes of `famille` that `sert` names (a family's rows,
// `EnregistrerFamilleLignes`): asked after a code's own handler, before the family's; `options`
// as a family's. An empty handler removes it. The row engine's primitive.
void EnregistrerCodesFamille(uint32_t famille, uint8_t options, std::function<bool(uint32_t code)> sert,
                             TTraiteurRequete traiteur);
// True when the code has a handler of its own (not its family's).
bool EstRequeteEnregistree(uint32_t code);
// True when a code of the family has a handler, or the family has one.
bool EstFamilleTraitee(uint32_t famille);
// The rights of a code (the MasqueDroitsRequete bits of its options).
uint8_t DonnerDroitsRequete(uint32_t code);

// The current base's parameters: saved when changed, after a handled request with
// RequeteSauveParametres outside the exclusive mode (a test's own; none installed: the server
// saves the changed parameters after each request, with its counters).
TCrochetUnique<void()>& SauvegardeParametresBase();
// The base's check against its files, run before and after each request when
// set, given the title of the check ("PB base non synchronisée AVANT Requete",
// "... APRES Requete"); answers false on a difference (which is then traced).
// An exception it raises counts as the request's.
TCrochetUnique<bool(const std::string& titre)>& VerificationSynchronisation();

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
// Has the server component filter requests by that rule (as the server application runs it).
void FiltrerRequetesSelonDroits(TBcRadirirDonnees& composant);

}  // namespace korvale
