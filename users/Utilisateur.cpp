/*
 * Gives the rest of the program shortcuts over the users base and answers the request for the list
 * of connected clients. The functions that change or delete a record act on the one that is
 * current in the base, so the caller positions it first. For the request, ListerClientsConnectes
 * gets the description blocks from a provider or from the server, and
 * ConstruireReponseClientsConnectes packs them into an answer of fixed size.
 * InitialiserFacadeUtilisateurs has to run first: it registers that request and gives the
 * connected user's code its first value.
 */
#include "users/Utilisateur.h"

#include "database/xi/Xi.h"
#include "foundation/text/Traduction.h"
#include "netbase/NetBase.h"
#include "network/orders/ContexteRequete.h"
#include "network/orders/KorTraitementsRadirir.h"
#include "network/orders/NetTraitement.h"
#include "foundation/values/Octets.h"
#include "users/MotDePasse.h"

namespace korvale {

std::string G_CodeUtilisateurConnecte;
uint8_t G_ModeModification = 0;
uint8_t G_ModifMotDePassePossible = 0;

namespace {

constexpr uint32_t LimiteFlux = 16834;

}  // namespace

bool SupprimerUtilisateurCourantSaufSuperviseur() {
  if (EstSuperviseur()) return false;
  return SupprimerUtilisateurCourant(true);
}

bool EstModeSuperviseur() { return true; }

bool RechercherUtilisateurParCode(const std::string& code) { return RechercherUtilisateurParCodeBase(code); }

bool VerifierUtilisateur(const std::string& code, const std::string& motDePasse, TypeResultatReponseLogin& resultat) {
  // Starts at 1, so the result is LoginInconnu if the check leaves the status alone; 0 gives
  // LoginOk and any other value MotDePasseIncorrect.
  uint8_t statut = 1;
  const bool ok = VerifierMotDePasse(code, motDePasse, statut, false);
  resultat = statut == 0 ? LoginOk : statut == 1 ? LoginInconnu : MotDePasseIncorrect;
  return ok;
}

bool ModifierGenreGroupeCourant(uint8_t genre) {
  if (EstGroupeAdministration() || DonnerGroupeCourant().Genre == genre) return false;
  TypeGroupeUtilisateurs g = DonnerGroupeCourant();
  g.Genre = genre;
  return ModifierGroupe(g);
}

bool ModifierDroitsGroupeCourant(const TypeDroitsGroupe& droits) {
  if (EstGroupeAdministration() || DonnerGroupeCourant().Droits == droits) return false;
  TypeGroupeUtilisateurs g = DonnerGroupeCourant();
  g.Droits = droits;
  return ModifierGroupe(g);
}

const char* DonnerNomCleAutorisation(uint8_t genre) {
  // The top bit is dropped before the choice: 0x83 becomes 3 and gives the same key as 3, while 6
  // falls to the default.
  switch (genre & 0x7F) {
    case 0:
    case 1: return "AutorisationC";
    case 2: return "AutorisationCo";
    case 3:
    case 4:
    case 5:
    case 9: return "AutorisationE";
    default: return "AutorisationCon";
  }
}

void DonnerCleAutorisation(uint8_t genre, std::string& texte) { texte = Traduire(DonnerNomCleAutorisation(genre)); }

void DonnerMotDePasseEtablissement(std::string& codee) {
  // The search below moves the current user, so the guard is taken first to hold the caller's
  // position.
  TGardePositionXi position(DonnerTablesUtilisateurs().Utilisateurs);
  if (RechercherUtilisateurParCodeBase(std::string(CodeSuperviseur)) &&
      DonnerUtilisateurCourant().Code.Lire() == CodeSuperviseur)
    codee = TCustomCodage::LireChaineCodee(DonnerUtilisateurCourant().MotDePasse, LongueurMotDePasseStocke - 1);
  else
    codee = TMotDePasse().DonnerValeurCodee();
}

bool ModifierMotDePasseSuperviseur(const std::string& codee) { return ModifierMotDePasseUtilisateurCourant(codee, true); }

TCrochetUnique<std::vector<std::string>()>& FournisseurClientsConnectes() {
  static TCrochetUnique<std::vector<std::string>()> fournisseur{
      "FournisseurClientsConnectes",
      TRempliParRien{"absent, the users base names no connected client: the server component alone knows them"}};
  return fournisseur;
}

std::string ConstruireReponseClientsConnectes(const std::vector<std::string>& blocs) {
  std::string flux(4, '\0');
  octets_le::EcrireU32(reinterpret_cast<uint8_t*>(flux.data()), static_cast<uint32_t>(blocs.size()));
  for (const std::string& b : blocs) {
    // With 4 bytes for the count and 101 for each block, 166 blocks make 16770 bytes and one more
    // would make 16871, over the limit. The count written above is not reduced: 200 clients give a
    // count of 200 followed by 166 blocks.
    if (flux.size() + TailleDescriptionClient > LimiteFlux) break;
    std::string bloc = b.substr(0, TailleDescriptionClient);
    bloc.resize(TailleDescriptionClient, '\0');
    flux += bloc;
  }
  std::string reponse(TailleReponseClientsConnectes, '\0');
  octets_le::EcrireU32(reinterpret_cast<uint8_t*>(reponse.data()), static_cast<uint32_t>(flux.size()));
  // The stream is at most 16834 bytes, so with its 4-byte size in front it fits in the 16840 and
  // the answer keeps its length; the end stays zero.
  reponse.replace(4, flux.size(), flux);
  return reponse;
}

namespace {
// The request's answer: the data part of the connected clients' blocks.
bool ListerClientsConnectes(TContexteRequete& requete) {
  // The installed provider, else the running server component's connections.
  IEnvoiServeurDonnees* serveur = DonnerServeurDonnees();
  // With neither a provider nor a running server the list is empty, and the stream is just a count
  // of 0.
  const std::string reponse = ConstruireReponseClientsConnectes(FournisseurClientsConnectes() ? FournisseurClientsConnectes()()
                                                                : serveur ? serveur->DonnerDescriptionsClients()
                                                                          : std::vector<std::string>{});
  requete.Reponse().Ecrire(reponse.data(), reponse.size());
  requete.Repondre(1);
  return true;
}

// The family's one code; what the request carries is not read.
inline constexpr TRequeteFamille REQUETES_CLIENTS_CONNECTES[] = {
    {.Ligne = {.Operation = uint16_t(RequeteListeClientsConnectes), .Routine = ListerClientsConnectes}}};
}  // namespace

void InitialiserFacadeUtilisateurs() {
  // The lambda given to TNetBase below reads this variable at each call, so a later change of
  // connected user is followed without installing it again.
  G_CodeUtilisateurConnecte = std::string(CodeSuperviseur);
  EnregistrerFamilleLignes(FamilleRequete(RequeteListeClientsConnectes), RequeteOrdinaire, REQUETES_CLIENTS_CONNECTES);
  // A base names its user-parameters file after the connected user's code.
  TNetBase::FournisseurCodeUtilisateur().Installer("Utilisateur", [] { return G_CodeUtilisateurConnecte; });
}

KORVALE_ATTEINDRE_CROCHETS(Utilisateur_FournisseurClientsConnectes, FournisseurClientsConnectes())

}  // namespace korvale
