// The login of a user of the users base: up to three attempts at a code and a password.
//
// The dialog itself is drawn by the window toolkit; what this unit needs of it is
// `IDialogueConnexion` (show modally, answer whether OK was pressed and what was typed). The
// check of a code and a password is given by the caller (the users facade at run time).
// Messages go through the application's message box (platform/AffichageMessage).
//
// Rules: a cancel ends at once with 0; an empty code shows the dialog again and uses no
// attempt; three refused attempts end with 0 after one message each. The password field is
// emptied before every showing. The last code entered is proposed next time ("SPR" at first).
// Passwords are never kept beyond the call nor shown.
// Threads: main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "foundation/objects/Version.h"

namespace korvale {

struct TSaisieConnexion {
  std::string Titre;
  std::string Code;        // at most 3 characters
  std::string MotDePasse;  // shown as "*"
  bool CodeVerrouille = false;  // the code cannot be edited, the focus goes to the password
};

class IDialogueConnexion {
 public:
  virtual ~IDialogueConnexion() = default;
  // Shows the dialog modally; True when closed with OK, `saisie` then holding what was typed.
  virtual bool Afficher(TSaisieConnexion& saisie) = 0;
};

// Answers whether the code and the password let the user in, and its identifier when so.
using TVerificationConnexion =
    std::function<bool(const std::string& code, const std::string& motDePasse, uint32_t& identifiant)>;

constexpr int32_t NombreEssaisConnexion = 3;

// Shows the login dialog; the identifier of the user who came in, or 0. `titre` empty: the
// translation of "NetUserFormatConnexion" with the product's version. `code` empty: the last
// code entered. On success the last code entered becomes the user's code and `surConnexion`
// (when given) is told it.
uint32_t ConnecterUtilisateur(const std::string& titre, const std::string& code, bool verrouillerCode,
                              IDialogueConnexion& dialogue, const TVerificationConnexion& verifier,
                              const std::function<void(const std::string& code)>& surConnexion = {});

// The same against the users base: `VerifierUtilisateur` (the code cut to 3 characters, case
// ignored), the user's identifier as the result; `G_CodeUtilisateurConnecte` becomes the code.
uint32_t ConnecterUtilisateur(const std::string& titre, const std::string& code, bool verrouillerCode,
                              IDialogueConnexion& dialogue);

// The last code entered ("SPR" when the program starts).
const std::string& DonnerDernierCodeSaisi();
void ModifierDernierCodeSaisi(const std::string& code);

// The application's version, which the default title shows (the server sets it at start-up).
void DefinirVersionConnexion(const TypeVersion& version);
// The default title: "NetUserFormatConnexion" formatted with the version's name, major, minor,
// release and build.
std::string DonnerTitreConnexion();

}  // namespace korvale
