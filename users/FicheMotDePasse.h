// The rules of the window in which the supervisor, once logged in, defines a new password.
//
// The window is drawn by the toolkit; it calls these rules from its handlers and shows their
// messages through the application's message box. A new password has 8 to 12 characters and
// must be typed twice. Empty fields are refused like any password shorter than 8 characters:
// nothing ever gives the supervisor the default password back from this window.
// The password is handed to the caller's `enregistrer` (which codes it and gives it to the
// supervisor); it is never kept, logged or shown here.
// Threads: main thread only.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace korvale {

constexpr std::size_t LongueurMinimaleMotDePasse = 8;
constexpr std::size_t LongueurMaximaleMotDePasse = 12;  // the edits' limit

// The Validate button is enabled exactly when the new password has at least 8 characters.
bool EstValidationMotDePassePermise(const std::string& nouveau);
// "EcnProfesseurMotDePasseDoitcontenir" + " 8 " + "EcnProfesseurMotDePasseCaracteres".
std::string DonnerMessageLongueurMotDePasse();
// Enter in the new password: True when it may go on to the confirmation (Validate becomes the
// default button); otherwise the length message is shown and False.
bool ValiderSaisieNouveauMotDePasse(const std::string& nouveau);

enum class TIssueMotDePasse {
  Enregistre,   // given to the supervisor: the window closes with OK
  Differents,   // the confirmation differs: "EcnMotDePasseEtConfirmationDifferents"
  AConfirmer,   // no confirmation typed: "EcnMotDePasseConfirmerNouveauMotPasse", focus to it
  Invalide,     // empty, shorter than 8 or longer than 12: the length message
  Refuse,       // the users base refused the write: "EcnMotDePasseNonEnregistre"
};
// Validate: checks both fields, then hands the password to `enregistrer`. Every issue but
// `Enregistre` shows its message and leaves the window open.
TIssueMotDePasse ValiderNouveauMotDePasse(const std::string& nouveau, const std::string& confirmation,
                                          const std::function<bool(const std::string& motDePasse)>& enregistrer);

}  // namespace korvale
