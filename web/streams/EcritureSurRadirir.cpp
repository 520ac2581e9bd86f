/*
 * Receives the inputs that web servers send as XML documents and passes each to the routine for
 * its kind. A request goes through the code and sender checks, then the parsing, then the table
 * SAISIES, whose index is the number read from the root element. The order of that table is
 * therefore part of the exchange format: a routine inserted in the middle would shift the meaning
 * of all the later kinds. A second family of codes is accepted without any work.
 */
#include "web/streams/EcritureSurRadirir.h"

#include <array>

#include "domain/structure/ContexteRequete.h"
#include "domain/structure/TableDomaine.h"

#include "network/orders/KorTraitementsRadirir.h"
#include "network/orders/NetTraitement.h"
#include "network/orders/VclRadirir.h"
#include "network/transport/VclCommIp.h"
#include "web/inputs/SaisiesComptes.h"
#include "web/inputs/SaisiesProfesseurs.h"

namespace korvale {

namespace {

using web::TContexteSaisie;
using web::TElementXml;
using TSaisie = void (*)(TContexteSaisie&, TElementXml);

// The input of each kind; none: the kind applies nothing.
constexpr std::array<TSaisie, 20> SAISIES = {
    web::EnregistrerDerniereConnexion,     // 0
    web::EnregistrerNavigations,           // 1
    web::EnregistrerNotesService,          // 2
    web::EnregistrerAppreciationsEleves,   // 3
    web::EnregistrerAppreciationsProfesseur,  // 4
    web::EnregistrerAppreciationsClasse,   // 5
    web::EnregistrerCahierDeTextes,        // 6
    web::EnregistrerAppel,                 // 7
    web::EnregistrerReponseActualite,      // 8
    web::EnregistrerOrientationsEleve,     // 9
    web::ModifierMotDePasseEspace,         // 10
    web::ModifierIdentifiantEspace,        // 11
    web::ModifierCoordonneesEspace,        // 12
    web::ModifierMotDePasseEleve,          // 13
    web::EnregistrerInfosMedicales,        // 14
    web::EnregistrerAppreciationStage,     // 15
    web::EnregistrerEvaluationsPilier,     // 16
    web::ValiderPilierLangueVivante,       // 17
    web::EnregistrerNavigations,           // 18
    web::EnregistrerNavigations,           // 19
};

}  // namespace

// Judges the sender by its connection: the current client must still be found on the data server,
// be authenticated, and have declared itself as one of the two web process kinds. Without a
// current client, or when the data server is not a TBcRadirirDonnees, the answer is false.
bool EstEmetteurServeurWeb() {
  const std::optional<uint32_t> client = DonnerClientCourant();
  auto* composant = dynamic_cast<TBcRadirirDonnees*>(DonnerServeurDonnees());
  if (!client || !composant) return false;
  const TConnexionTcp* c = composant->TcpServeur().TrouverConnexion(*client);
  return c && c->authentifie && (c->genreProcess == GP_RadirirHttp || c->genreProcess == GP_ServiceWeb);
}

bool TraiterRequeteEcritureSurRadirir(uint32_t code, std::string_view donnees) {
  // The sender is checked before the text is parsed, so a refused request costs no XML work and
  // changes nothing.
  if (code != CodeEcritureSurRadirir || !EstEmetteurServeurWeb()) return false;
  AppliquerEcritureSurRadirir(donnees);
  // True means that the request was accepted, not that something was stored: a text without a root
  // element or with a kind outside the table also ends here.
  return true;
}

void AppliquerEcritureSurRadirir(std::string_view texte) {
  const web::TDocumentXml document(texte);
  TContexteSaisie contexte;
  contexte.racine = const_cast<xmlNode*>(document.Racine());
  // No root element means there is nothing to apply, and the routines are not called with a null
  // node.
  if (!contexte.racine) return;
  const uint8_t genre = static_cast<uint8_t>(web::LireEntier(contexte.racine, "EcritureSurRadirir").value_or(0));
  // The table has 20 entries: kind 7 runs EnregistrerAppel, while kind 20 falls outside and is
  // ignored. The root is passed twice, as the context's root and as the element to read.
  if (genre < SAISIES.size()) SAISIES[genre](contexte, contexte.racine);
}

namespace {

// The web server's input (an XML document, whole) and the publication's codes, accepted with
// nothing done.
constexpr TRequeteFamille REQUETES_ECRITURE[] = {
    {.Ligne = {.Operation = uint16_t(CodeEcritureSurRadirir),
               .Routine = [](TContexteRequete& r) {
                 // A refused request returns before Repondre, so the answer 1 goes out only once
                 // the input has been handled.
                 if (!TraiterRequeteEcritureSurRadirir(r.Code(), r.Suite())) return false;
                 r.Repondre(1);
                 return true;
               }}}};
constexpr bool Accepter(TContexteRequete&) { return true; }
constexpr TRequeteFamille REQUETES_PUBLICATION[] = {{.Ligne = {.Operation = 0x0000, .Routine = Accepter}},
                                                    {.Ligne = {.Operation = 0x0100, .Routine = Accepter}},
                                                    {.Ligne = {.Operation = 0x0200, .Routine = Accepter}},
                                                    {.Ligne = {.Operation = 0x0300, .Routine = Accepter}},
                                                    {.Ligne = {.Operation = 0x0400, .Routine = Accepter}}};

}  // namespace

// Registers both families; each line's Operation holds just the low 16 bits of a code, the family
// number being given here.
void InitialiserEcritureSurRadirir() {
  EnregistrerFamilleLignes(0x009B0000, RequeteOrdinaire, REQUETES_ECRITURE);
  EnregistrerFamilleLignes(0x009A0000, RequeteOrdinaire, REQUETES_PUBLICATION);
}

}  // namespace korvale
