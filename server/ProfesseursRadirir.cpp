/*
 * Matches a client's encrypted identification block against the teachers of an installed table,
 * then decides whether the matched teacher may enter. The component's two hooks lead into these
 * steps: identification fills the identity, and access is then checked against the connection's
 * record. The session provider later reads its teacher from that same record. The borrowed table
 * pointer is the one piece of state kept here, and while it is null no teacher matches and access
 * is refused.
 */
#include "server/ProfesseursRadirir.h"

#include "network/orders/SecretsNotifications.h"
#include "network/orders/VclRadirir.h"
#include "network/transport/Cryptageclientserveur.h"
#include "users/DroitsSession.h"

namespace korvale {

namespace {

IProfesseursRadirir* professeurs_ = nullptr;

}  // namespace

void DefinirProfesseursRadirir(IProfesseursRadirir* professeurs) { professeurs_ = professeurs; }
IProfesseursRadirir* DonnerProfesseursRadirir() { return professeurs_; }

uint32_t IdentifierProfesseur(const TDechiffrementIdentification& dechiffrer, TIdentiteClient& identite) {
  if (!professeurs_ || !dechiffrer) return 0;
  const std::string profil = identite.CodeUtilisateur;
  uint32_t trouves = 0;
  for (const TProfesseurIdentifiable& p : professeurs_->DonnerProfesseursIdentifiables()) {
    // The cut comes before the key is built and before the acting code is stored, so both use the
    // same text.
    const std::string login = p.Login.substr(0, 30);
    if (login.empty() || p.MotDePasse.empty() || p.MotDePasse == MotDePasseParDefautIdentification) continue;
    std::vector<uint8_t> clair;
    // Exactly 16 bytes are required because they are copied whole into Bloc, and std::copy checks
    // no bounds.
    if (!dechiffrer(ConstruireCleIdentification(profil, login), clair) || clair.size() != 16) continue;
    // If teachers A and B both open the block, trouves goes to 1 and then 2, and the walk ends at
    // B before any of B's values are written.
    if (++trouves >= 2) return 2;
    std::copy(clair.begin(), clair.end(), identite.Bloc.begin());
    identite.CodeActeur = login;
    identite.SecondTexte = p.MotDePasse;
    identite.IdentUtilisateur = static_cast<uint32_t>(p.Ident);
  }
  return trouves;
}

bool VerifierAccesProfesseur(int32_t ident, uint8_t& raison) {
  // The tests run left to right, so the table is asked only when it is installed and the ident is
  // not 0.
  const bool accorde = professeurs_ && ident != 0 && professeurs_->EstAccesProfesseurAutorise(ident);
  raison = accorde ? 0 : 8;
  return accorde;
}

int32_t DonnerProfesseurAuthentifie(TBcRadirir& composant, uint32_t connexion) {
  TConnexionTcp* c = composant.TcpServeur().TrouverConnexion(connexion);
  if (!c || !c->identiteEtendue || c->codeUtilisateur != "INV") return 0;
  if (!composant.EstConnexionAuthentifiee(connexion)) return 0;
  return static_cast<int32_t>(c->identUtilisateur);
}

void BrancherProfesseursRadirir(TBcRadirir& composant) {
  composant.SurIdentifierClientEtendu = [](const TDechiffrementIdentification& dechiffrer, TIdentiteClient& identite) {
    return IdentifierProfesseur(dechiffrer, identite);
  };
  // The lambdas that capture this pointer hold the component's address and not a copy, so the
  // address must stay valid until the hooks and providers are removed.
  TBcRadirir* c = &composant;
  composant.SurVerifierAccesEtendu = [c](uint32_t connexion, uint32_t identUtilisateur, uint8_t& raison) {
    // Only an identity that the teacher walk gave on this very connection.
    TConnexionTcp* r = c->TcpServeur().TrouverConnexion(connexion);
    if (!r || !r->identiteEtendue || r->identUtilisateur != identUtilisateur) {
      raison = 8;
      return false;
    }
    return VerifierAccesProfesseur(static_cast<int32_t>(identUtilisateur), raison);
  };
  FournisseurProfesseurConnexion().Installer("ProfesseursRadirir",
                                            [c](uint32_t connexion) { return DonnerProfesseurAuthentifie(*c, connexion); });
  // The coded fields of a change notice are judged under each receiving connection's session.
  SessionSecretsNotifications().Installer("ProfesseursRadirir", [](uint32_t connexion, TDroitSecretsNotification droit) {
    // This must be a named local: it then lives until droit() has returned, whereas an unnamed
    // temporary would be destroyed before the call.
    TSessionRequete session(connexion);
    return droit();
  });
}

void DebrancherProfesseursRadirir(TBcRadirir& composant) {
  composant.SurIdentifierClientEtendu = nullptr;
  composant.SurVerifierAccesEtendu = nullptr;
  FournisseurProfesseurConnexion().Retirer("ProfesseursRadirir");
  SessionSecretsNotifications().Retirer("ProfesseursRadirir");
}

}  // namespace korvale
