/*
 * Checks a new password and its confirmation, shows the message for what is wrong and hands an
 * accepted password to the caller's function. The entry check looks at the minimum length only;
 * the final check runs the comparison, then both length limits, then the storing, and stops at the
 * first failure.
 */
#include "users/FicheMotDePasse.h"

#include "foundation/text/Traduction.h"
#include "platform/AffichageMessage.h"

namespace korvale {

namespace {

void Signaler(const std::string& texte) { AfficherMessage(true, texte, "", kmConfirmation, bmOk); }

}  // namespace

bool EstValidationMotDePassePermise(const std::string& nouveau) {
  return nouveau.size() >= LongueurMinimaleMotDePasse;
}

std::string DonnerMessageLongueurMotDePasse() {
  return TraduireCleOuDefaut("EcnProfesseurMotDePasseDoitcontenir", "Le mot de passe doit contenir au moins") + " " +
         std::to_string(LongueurMinimaleMotDePasse) + " " + TraduireCleOuDefaut("EcnProfesseurMotDePasseCaracteres", "caract\xE8res.");
}

bool ValiderSaisieNouveauMotDePasse(const std::string& nouveau) {
  if (EstValidationMotDePassePermise(nouveau)) return true;
  Signaler(DonnerMessageLongueurMotDePasse());
  return false;
}

TIssueMotDePasse ValiderNouveauMotDePasse(const std::string& nouveau, const std::string& confirmation,
                                          const std::function<bool(const std::string& motDePasse)>& enregistrer) {
  // Compared before the length, so an empty confirmation asks for one even when the password is
  // too short. Two empty fields are equal and fall to the length check.
  if (nouveau != confirmation) {
    if (!confirmation.empty()) {
      Signaler(Traduire("EcnMotDePasseEtConfirmationDifferents"));
      return TIssueMotDePasse::Differents;
    }
    Signaler(Traduire("EcnMotDePasseConfirmerNouveauMotPasse"));
    return TIssueMotDePasse::AConfirmer;
  }
  if (nouveau.size() < LongueurMinimaleMotDePasse || nouveau.size() > LongueurMaximaleMotDePasse) {
    Signaler(DonnerMessageLongueurMotDePasse());
    return TIssueMotDePasse::Invalide;
  }
  // An empty function counts as a refused write.
  if (!enregistrer || !enregistrer(nouveau)) {
    Signaler(Traduire("EcnMotDePasseNonEnregistre"));
    return TIssueMotDePasse::Refuse;
  }
  return TIssueMotDePasse::Enregistre;
}

}  // namespace korvale
