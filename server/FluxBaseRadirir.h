#pragma once
// Stream transfers of the served base: a client is sent the whole base (stream kind 0) or its
// user's side file, and may hand the server a whole base or its side file back (kind 1).
//
// The stream events name the connection's user code, taken from the connection's record (the
// authenticated identity), never from the message: the side file of a session is the file
// next to the base file with the extension "." + that code ("Lycee.SPR"), sent as its 32-bit
// size and its bytes (a 32-bit zero when it does not exist), and replaced whole (temporary file,
// then rename) when the client hands it back.
//
// Rules (on top of the connection phases; a refused send, and a refused hand-over, are answered
// CM_STREAM_REFUSE; a refused hand-over is never pulled):
//  - only kinds 0 and 1, and only while a base is loaded;
//  - sending the base (kind 0): every session; a teacher's session (guest code and a teacher)
//    gets the base as that teacher sees it. Needs the base writer installed.
//  - replacing the base (kind 0 handed over): only the session holding the exclusive mode, with
//    full access (state 0), of a users-base user with server access (not the guest code, not a
//    teacher). The base read is then saved in place. Needs the base reader installed.
//  - the side file (kind 1, both ways): the code must be 1 to 3 ASCII letters or digits and
//    must not be the extension of one of the base's own files (case ignored), so no session
//    reaches a path, a folder, or a file of the base; the file may not exceed
//    `TailleMaximaleFichierAnnexe` (a hand-over announced longer than that compresses to is
//    refused at the announcement), and one that is there but not a regular file is not sent.
// The rule is checked when the stream is asked for or announced, and again when it is read.
//
// The base's stream form belongs to the web-publication library, which installs it with
// `DonnerServicesFluxBase`; until then, whole-base transfers are refused.
//
// Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/objects/Crochets.h"

namespace korvale {

class TFlux;
class TBcRadirir;
class TMoteurRadirir;

inline constexpr uint32_t TailleMaximaleFichierAnnexe = 64u << 20;

struct TServicesFluxBase {
  // Writes the current base into the stream; `professeur` not 0: as that teacher sees it.
  TCrochetUnique<void(TFlux& flux, const std::string& code, int32_t professeur)>
      EcrireBaseDansFlux{"TServicesFluxBase::EcrireBaseDansFlux"};
  // Reads a whole base from the stream into the current base.
  TCrochetUnique<void(TFlux& flux)> LireBaseDepuisFlux{"TServicesFluxBase::LireBaseDepuisFlux"};
  // Recomputes the start of the school year's first week of the current base (after a read).
  TCrochetUnique<void()> CalculerDebutPremiereSemaine{"TServicesFluxBase::CalculerDebutPremiereSemaine"};
};
// Each unit installs its members under its own name (a second unit is refused).
TServicesFluxBase& DonnerServicesFluxBase();

// What the rule knows of the session asking.
struct TSessionFlux {
  bool Authentifiee = false;  // passed the phases
  uint8_t EtatAcces = 6;
  std::string CodeUtilisateur;
  bool Professeur = false;         // its identity is a teacher's
  bool DetenteurExclusif = false;  // it holds the exclusive mode
  bool AccesServeur = false;       // a users-base user with the server-access flag
};
struct TContexteFlux {
  std::string NomBase;                      // the base file; empty: no base loaded
  std::vector<std::string> ExtensionsBase;  // of the base's own files, with or without the dot
  bool AvecEcritureBase = false;            // the base writer is installed
  bool AvecLectureBase = false;             // the base reader is installed
};

bool EstExtensionAnnexeAutorisee(const std::string& code, const std::vector<std::string>& extensionsBase);
bool EstFluxAutorise(const TSessionFlux& session, uint8_t genre, bool reception, const TContexteFlux& contexte);

// The side file of that code next to the base file.
std::string DonnerNomFichierAnnexe(const std::string& nomBase, const std::string& code);
// [32-bit size][bytes], or a 32-bit zero when the file does not exist; false when it exists but
// cannot be read or is too large.
bool EcrireFichierAnnexeDansFlux(TFlux& flux, const std::string& nomBase, const std::string& code);
// The rest of the stream replaces the file whole; false (file untouched) when too large or not
// written.
bool LireFichierAnnexeDepuisFlux(TFlux& flux, const std::string& nomBase, const std::string& code);

// Binds the component's stream events and stream rule to the engine's base (both borrowed;
// `DebrancherFluxBaseRadirir` before either goes).
void BrancherFluxBaseRadirir(TBcRadirir& composant, TMoteurRadirir& moteur);
void DebrancherFluxBaseRadirir(TBcRadirir& composant);

}  // namespace korvale
