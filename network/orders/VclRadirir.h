#pragma once
// The server's connection phases. This unit holds, for now, the access-mode decision of the
// third phase (CM_DEMANDER_LOGIN), a pure function of what the users base says of the client,
// so that every case is one table. The server component uses it on a known connection.
//
// Access states: 0 full rights, 1 and 2 granted (restricted modes), 3 by group (9 asks the
// same), 4 and 5 the restricted modes asked, 6 refused, 7 server-side application under the
// guest code, 8 no own rule. Refusal reasons: 1 invalid request, 3 guest or group not allowed,
// 4 unknown user, 5 no right on the server profile, 6 mode not available, 8 group not allowed
// for state 4; an access handler's reason is passed on.
//
// Safe forms: a client kind the client declares (6) only completes an access the group already
// allows, never a refusal; with no access handler, a guest application (state 7) is refused.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace korvale {

struct TDemandeAcces {
  uint8_t EtatDemande = 0;
  std::string CodeUtilisateur;       // the client's user code ("INV" for the guest)
  uint8_t GenreClient = 0;           // the application kind the client declared
  bool UtilisateurTrouve = false;    // the user looked up (acting code for state 7, kind != 3)
  bool AccesServeur = false;         // the user's server-access flag
  uint32_t IdentProfil = 0;          // the server profile asked, 0 none
  std::optional<uint8_t> GenreGroupe;  // the user's group kind for that profile, none without
  // State 7 under the guest code: the access handler of the client kind (answers and fills the
  // reason); none set: refused.
  std::function<bool(uint8_t& raison)> VerifierAcces;
};

struct TDecisionAcces {
  uint8_t Etat = 6;
  uint8_t Raison = 0;
  bool SignalerListeNoire = false;  // a failed "Identification" for a direct connection
};

TDecisionAcces DeciderModeAcces(const TDemandeAcces& demande);

}  // namespace korvale

#include <array>
#include <vector>

namespace korvale {

// The password that stands for an empty one when identity keys are built (the users base's
// default password); a setting, with the value clients expect.
extern std::string MotDePasseParDefautIdentification;

// Identification (first phase): a user of the users base as a candidate.
struct TCandidatIdentification {
  uint32_t Ident = 0;
  std::string Code;        // at most 3 characters
  std::string MotDePasse;  // decoded
  bool AccesServeur = false;
};

struct TIdentiteClient {
  uint32_t IdentUtilisateur = 0;
  std::string CodeUtilisateur, PremierTexte, CodeActeur, SecondTexte;
  std::array<uint8_t, 16> Bloc{};
};

// Decrypts the client's identification block with the key of each candidate of its kind (2:
// users with server access, under the guest code; 3 and 6: every user; 4: users with server
// access; 5: the supervisor "SPR" only, whose candidate is given). Success (0) when exactly one
// candidate decrypts it into exactly 16 bytes; else 4. Ten failed attempts or more: 4 at once,
// nothing decrypted. `dechiffrements` counts the decryptions tried.
uint8_t IdentifierClient(uint8_t genreClient, const uint8_t* bloc, uint32_t longueur, uint32_t tentativesEchouees,
                         const std::vector<TCandidatIdentification>& utilisateurs, const std::string& motDePasseInvite,
                         TIdentiteClient& identite, uint32_t* dechiffrements = nullptr);

// Authentication (second phase): the 48-byte plain block holds the server's random value
// scattered by the client's identification block in its first 32 bytes; on success `reponse`
// gets bytes 32..47 scattered the same way (the rest random).
bool VerifierAuthentification(const std::vector<uint8_t>& clair, const std::array<uint8_t, 16>& blocClient,
                              const std::array<uint8_t, 16>& defi, uint8_t reponse[32]);

}  // namespace korvale
