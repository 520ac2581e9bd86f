/*
 * Keeps a stack of the work codes in progress and sends answers, orders and change notices to
 * clients through the sender set by the application. The stack and the send state are
 * function-local statics shared by the functions here. Stack depth decides when an unforced answer
 * may go: EnvoyerReponseRequete runs the end-of-request hook, flushes the queued notices, then
 * calls EnvoyerReponseRequeteAuClient, which checks the brackets and sends. Deferred notices wait
 * in the queue until a packet is due or an answer pushes them out.
 */
#include "network/orders/NetTraitement.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "foundation/system/Traces.h"
#include "platform/AffichageMessage.h"
#include "platform/BaseRegistre.h"

namespace korvale {

namespace {

constexpr uint32_t kPasPile = 50;

struct TPileTraitement {
  uint32_t profondeur = 0;
  uint32_t capacite = 0;
  std::vector<uint32_t> codes;  // size == capacite
};

TPileTraitement& Pile() {
  static TPileTraitement pile;
  return pile;
}

struct TEtatEnvoi {
  IEnvoiServeurDonnees* serveur = nullptr;
  INotificationsEnAttente* notifications = nullptr;
  // When empty, an answer is reported as given, but nothing is sent and repondu does not change.
  std::optional<uint32_t> client;
  uint32_t requete = 0;
  bool repondu = false;
  TCrochetUnique<void()> crochetFin{"CrochetFinRequete"};
};

TEtatEnvoi& Etat() {
  static TEtatEnvoi etat;
  return etat;
}

std::string Formater(const char* format, uint32_t a, int64_t b) {
  char tampon[256];
  std::snprintf(tampon, sizeof tampon, format, a, static_cast<long long>(b));
  return tampon;
}

std::string Formater(const char* format, uint32_t a) {
  char tampon[256];
  std::snprintf(tampon, sizeof tampon, format, a);
  return tampon;
}

bool Actif() {
  const TEtatEnvoi& e = Etat();
  return e.serveur && e.serveur->EstActif();
}

std::string Octets(uint32_t longueur, const void* donnees) {
  if (longueur == 0 || !donnees) return {};
  return std::string(static_cast<const char*>(donnees), longueur);
}

// Emptying the stack lets work restart from depth 0 after an imbalance. Guards still alive may
// then close brackets that are gone, which TerminerTraitementEnCours traces and ignores.
void Verifier(uint32_t code, uint32_t profondeurAttendue, const char* nom) {
  if (Pile().profondeur == profondeurAttendue) return;
  const std::string message =
      Formater("Pb de CommencerTraitement () - TerminerTraitement () en traitant l'ordre #%x", code);
  TracerTraitements(std::string(nom) + " () : " + message);
  ViderPileTraitement();
  AfficherMessage(true, message, "", kmInformationOuConfirmation, bmOk);
}

// Lowest byte first whatever the host's byte order: 0x90002 becomes 02 00 09 00.
void AjouterLE32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

}  // namespace

// ---- Pending notices ----

bool TNotificationsEnAttente::AjouterNotification(const std::string& notice) {
  attente_.push_back(notice);
  // The 21st notice is the first to make a packet due; sending 10 leaves 11, so the next falls due
  // after 10 more.
  return attente_.size() > SeuilPaquet;
}

std::string TNotificationsEnAttente::ExtrairePaquet() {
  std::string paquet;
  for (size_t i = 0; i < NotificationsParPaquet && !attente_.empty(); ++i) {
    // The length prefix lets the receiver split the packet: a notice with a 3-byte record takes 1
    // + 4 + 4 + 3 = 12 bytes and is preceded by 0C 00 00 00.
    AjouterLE32(paquet, static_cast<uint32_t>(attente_.front().size()));
    paquet += attente_.front();
    attente_.pop_front();
  }
  return paquet;
}

// ---- Trace ----

void TracerTraitements(const std::string& ligne, int32_t niveau) {
  Tracer(DonnerTraceTraitements(), ligne, niveau);
}

TTraceSimple* DonnerTraceTraitements() {
  static TTraceSimple* trace = CreerTraceProgramme("TraceTraintements", ".TraitementsReseau.traces", 1, true,
                                                   TRuche::Machine, "Software\\Belcroft\\Traces", "Traitements");
  return TraceVivante(trace);
}

// ---- Processing stack ----

uint32_t CommencerTraitementEnCours(uint32_t code) {
  TPileTraitement& p = Pile();
  if (p.profondeur == p.capacite) {
    p.capacite += kPasPile;
    p.codes.resize(p.capacite);
  }
  p.codes[p.profondeur++] = code;
  // Traced before the indent, as the closing line is traced after the unindent, so both stand at
  // the same margin.
  TracerTraitements(Formater("CommencerTraitementEnCours >>> \"%x\" (%lld)", code, p.profondeur));
  Indenter(DonnerTraceTraitements());
  return p.profondeur;
}

void TerminerTraitementEnCours() {
  TPileTraitement& p = Pile();
  if (p.profondeur == 0) {
    TracerTraitements("Plus d'appels \xE0 TerminerTraitementEnCours que CommencerTraitementEnCours !");
    return;
  }
  Desindenter(DonnerTraceTraitements());
  TracerTraitements(Formater("TerminerTraitementEnCours <<< \"%x\" (%lld)", p.codes[p.profondeur - 1],
                   p.profondeur - 1));
  --p.profondeur;
  // The margin avoids reallocating when the depth swings around a multiple of 50. With capacity
  // 150, a pop to depth 50 changes nothing, while a pop to 49 cuts it to 100, which never shrinks
  // further.
  if (p.profondeur + 100 < p.capacite) {
    p.capacite -= kPasPile;
    p.codes.resize(p.capacite);
    p.codes.shrink_to_fit();
  }
}

uint32_t DonnerTraitementCourant() {
  const TPileTraitement& p = Pile();
  return p.profondeur ? p.codes[p.profondeur - 1] : 0;
}

uint32_t DonnerProfondeurTraitement() { return Pile().profondeur; }
uint32_t DonnerCapaciteTraitement() { return Pile().capacite; }

void ViderPileTraitement() {
  TPileTraitement& p = Pile();
  if (p.profondeur == 0) return;
  TracerTraitements("ViderPileTraitement ()");
  // One unindent per open level restores the trace margin; the capacity is left as it is.
  while (p.profondeur > 0) {
    Desindenter(DonnerTraceTraitements());
    --p.profondeur;
  }
}

void VerifierAucunTraitementEnCours(uint32_t code) {
  Verifier(code, 0, "VerifierAucunTraitementEnCours");
}

void VerifierUnTraitementEnCours(uint32_t code) {
  Verifier(code, 1, "VerifierUnTraitementEnCours");
}

// ---- State ----

void DefinirServeurDonnees(IEnvoiServeurDonnees* serveur) { Etat().serveur = serveur; }
IEnvoiServeurDonnees* DonnerServeurDonnees() { return Etat().serveur; }
void DefinirNotificationsEnAttente(INotificationsEnAttente* n) { Etat().notifications = n; }
void DefinirClientCourant(std::optional<uint32_t> connexion) { Etat().client = connexion; }
std::optional<uint32_t> DonnerClientCourant() { return Etat().client; }
void DefinirRequeteCourante(uint32_t code) { Etat().requete = code; }
uint32_t DonnerRequeteCourante() { return Etat().requete; }
void DefinirReponseEnvoyee(bool envoyee) { Etat().repondu = envoyee; }
bool DonnerReponseEnvoyee() { return Etat().repondu; }
TCrochetUnique<void()>& CrochetFinRequete() { return Etat().crochetFin; }

void ExecuterCrochetFinRequete() {
  // A copy: the hook may replace itself while it runs.
  if (const TCrochetUnique<void()> crochet = Etat().crochetFin) crochet();
}

// ---- Send API ----

bool PeutRepondre(bool force) {
  // force lifts the depth rule only; an active sender is still required.
  return Actif() && (force || Pile().profondeur == 1);
}

void EnvoyerReponseRequete(uint32_t codeRequete, uint8_t succes, uint32_t longueur,
                           const void* donnees, bool force) {
  if (!Actif()) return;
  // The hook runs before the flush, so notices it queues also leave ahead of the answer. In a
  // nested bracket, without force, both are skipped and the call below sends nothing.
  if (PeutRepondre(force)) {
    if (Etat().crochetFin) Etat().crochetFin();
    EnvoyerPaquetsNotifications(true);
  }
  EnvoyerReponseRequeteAuClient(codeRequete, succes, longueur, donnees, force);
}

int32_t EnvoyerReponseRequeteAuClient(uint32_t codeRequete, uint8_t succes, uint32_t longueur,
                                      const void* donnees, bool force) {
  if (!PeutRepondre(force)) return 0;
  TEtatEnvoi& e = Etat();
  // A mismatch is only traced, and the answer still goes out under codeRequete; a current request
  // of 0 counts as none set.
  if (codeRequete != e.requete && e.requete != 0)
    TracerTraitements(Formater("EnvoyerReponseRequeteAuClient : V\xE9rifier les appels \xE0 "
                     "CommencerTraitementEnCours () et TerminerTraitementEnCours () pour la "
                     "requete %x",
                     codeRequete));
  // PeutRepondre has already required depth 1 of an unforced answer, so this check matters for a
  // forced one made with brackets still open; sending goes on after the message.
  if (force) VerifierAucunTraitementEnCours(codeRequete);
  else VerifierUnTraitementEnCours(codeRequete);
  if (!e.client) return 1;
  std::string reponse(1, static_cast<char>(succes));
  reponse += Octets(longueur, donnees);
  e.serveur->EnvoyerReponseAuClient(*e.client, codeRequete, reponse);
  // Set after the send returns, so a sender that raises leaves the request marked as unanswered.
  e.repondu = true;
  return 1;
}

// Goes to the logged clients and does not look at the current client. Without force, codeRequete
// must be the request in progress.
bool EnvoyerOrdreAuClientCourant(uint32_t codeRequete, uint32_t parametre, uint32_t longueur,
                                 const void* donnees, bool force) {
  if (!Actif() || !(force || codeRequete == Etat().requete)) return false;
  Etat().serveur->EnvoyerRequeteAuxClientsLogues(codeRequete, parametre, Octets(longueur, donnees));
  return true;
}

// Follows the same rule on the code but addresses the current client alone; without one it answers
// false, even when forced.
bool EnvoyerOrdreAuClientDemandeur(uint32_t codeRequete, uint32_t parametre, uint32_t longueur,
                                   const void* donnees, bool force) {
  TEtatEnvoi& e = Etat();
  if (!Actif() || !(force || codeRequete == e.requete) || !e.client) return false;
  e.serveur->EnvoyerRequeteAuClient(*e.client, codeRequete, parametre, Octets(longueur, donnees));
  return true;
}

// The record starts at offset 9. Signed numbers keep their 32-bit pattern, so an ident of -1 is
// written FF FF FF FF.
std::string ConstruireNotification(uint8_t commande, int32_t table, int32_t ident,
                                   const void* article, uint32_t longueur) {
  std::string notice(1, static_cast<char>(commande));
  AjouterLE32(notice, static_cast<uint32_t>(table));
  AjouterLE32(notice, static_cast<uint32_t>(ident));
  notice += Octets(longueur, article);
  return notice;
}

// Bypasses the queue, so this notice can reach the sender before ones deferred earlier.
bool EnvoyerNotificationModification(uint8_t commande, int32_t table, int32_t ident,
                                     const void* article, uint32_t longueur) {
  if (!Actif()) return false;
  Etat().serveur->EnvoyerNotification(ConstruireNotification(commande, table, ident, article, longueur));
  return true;
}

void EnvoyerNotificationModificationDifferee(uint8_t commande, int32_t table, int32_t ident,
                                             const void* article, uint32_t longueur) {
  // Without a queue the notice is dropped, not sent at once.
  if (!Actif() || !Etat().notifications) return;
  if (Etat().notifications->AjouterNotification(
          ConstruireNotification(commande, table, ident, article, longueur)))
    EnvoyerPaquetsNotifications(false);
}

void EnvoyerPaquetsNotifications(bool tous) {
  if (!Actif()) return;
  INotificationsEnAttente* n = Etat().notifications;
  if (!n) return;
  // With tous, 25 pending notices leave as packets of 10, 10 and 5, then the queue is released;
  // otherwise one pass sends at most one packet.
  do {
    const std::string paquet = n->ExtrairePaquet();
    if (!paquet.empty()) Etat().serveur->EnvoyerPaquetNotifications(paquet);
    if (tous && !n->ResteNotifications()) n->LibererNotifications();
  } while (tous && n->ResteNotifications());
}

KORVALE_ATTEINDRE_CROCHETS(NetTraitement_Etat, Etat())

}  // namespace korvale
