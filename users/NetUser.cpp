#include "users/NetUser.h"

#include "foundation/text/Traduction.h"
#include "database/xi/Xi.h"
#include "platform/AffichageMessage.h"
#include "users/Utilisateur.h"

namespace korvale {

namespace {

std::string DernierCode = "SPR";

TypeVersion VersionConnexion;

}  // namespace

const std::string& DonnerDernierCodeSaisi() { return DernierCode; }
void ModifierDernierCodeSaisi(const std::string& code) { DernierCode = code.substr(0, 3); }

void DefinirVersionConnexion(const TypeVersion& version) { VersionConnexion = version; }

std::string DonnerTitreConnexion() {
  const TypeVersion& v = VersionConnexion;
  return TraduireFormat("NetUserFormatConnexion", "Connexion - %s %d.%d.%d.%d",
                        {v.Nom, v.Majeur, v.Mineur, v.Revision, v.Construction});
}

uint32_t ConnecterUtilisateur(const std::string& titre, const std::string& code, bool verrouillerCode,
                              IDialogueConnexion& dialogue, const TVerificationConnexion& verifier,
                              const std::function<void(const std::string& code)>& surConnexion) {
  TSaisieConnexion saisie;
  saisie.Titre = titre.empty() ? DonnerTitreConnexion() : titre;
  saisie.Code = (code.empty() ? DernierCode : code).substr(0, 3);
  saisie.CodeVerrouille = verrouillerCode;
  const std::string codeVerrouille = saisie.Code;
  for (int32_t essais = 0; essais < NombreEssaisConnexion;) {
    saisie.MotDePasse.clear();
    if (!dialogue.Afficher(saisie)) return 0;
    if (verrouillerCode) saisie.Code = codeVerrouille;
    if (saisie.Code.empty()) continue;
    const std::string codeSaisi = saisie.Code.substr(0, 3);
    uint32_t identifiant = 0;
    const bool ok = verifier && verifier(codeSaisi, saisie.MotDePasse, identifiant);
    saisie.MotDePasse.assign(saisie.MotDePasse.size(), '\0');
    if (ok) {
      DernierCode = codeSaisi;
      if (surConnexion) surConnexion(codeSaisi);
      return identifiant;
    }
    AfficherMessage(true, Traduire("NetUserLoginIncorrect"), saisie.Titre, kmInformationOuConfirmation, bmOk);
    ++essais;
  }
  return 0;
}

uint32_t ConnecterUtilisateur(const std::string& titre, const std::string& code, bool verrouillerCode,
                              IDialogueConnexion& dialogue) {
  const TVerificationConnexion verifier = [](const std::string& c, const std::string& motDePasse, uint32_t& ident) {
    // The users table's position is the caller's: kept.
    const PXi utilisateurs = DonnerTablesUtilisateurs().Utilisateurs;
    if (utilisateurs == nullptr) return false;  // no users base loaded
    TGardePositionXi position(utilisateurs);
    TypeResultatReponseLogin resultat = LoginInconnu;
    const bool ok = VerifierUtilisateur(c, motDePasse, resultat) && resultat == LoginOk &&
                    RechercherUtilisateurParCode(c);
    ident = ok ? DonnerUtilisateurCourant().Ident : 0;
    return ok && ident != 0;
  };
  return ConnecterUtilisateur(titre, code, verrouillerCode, dialogue, verifier,
                              [](const std::string& c) { G_CodeUtilisateurConnecte = c; });
}

}  // namespace korvale
