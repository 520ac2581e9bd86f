// The processing stack and the server's send API.
//
// Processing stack: every piece of server work that changes the base runs
// inside a processing bracket, `CommencerTraitement` (code) ...
// `TerminerTraitement`; `TTraitementEnCours` is the RAII form that domain
// code uses, so no early return or exception leaves a bracket open. Brackets
// nest; the stack grows by 50 slots when full and gives back 50 slots after a
// pop when depth + 100 is below the capacity. An extra `TerminerTraitement`
// is traced and ignored.
//
// Send API: the answer to the request in progress leaves only from the
// outermost bracket (depth 1), or forced (the default answer, depth 0), and
// after every pending packet of change notices. Every routine does nothing
// (answers false or 0) while no active server-data sender is set.
//
// What the API needs of its neighbours is two small interfaces:
// `IEnvoiServeurDonnees`, implemented by the server-data component (the
// sending of answers, requests and notices), and `INotificationsEnAttente`,
// the networked base's queue of grouped notices; `TNotificationsEnAttente`
// is the plain queue (a packet is due past 20 pending notices, a packet
// holds the 10 oldest).
//
// The processing trace "TraceTraintements" writes to the program's name with
// ".TraitementsReseau.traces"; its level is the registry value "Traitements"
// under HKEY_LOCAL_MACHINE "Software\Belcroft\Traces". Unbalanced brackets
// found by a forced answer are also shown through `AfficherMessage`.
//
// Thread-safety: main thread only; nothing is locked. The sender and the
// queue are not owned; whoever sets them clears them before freeing them.
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/objects/Crochets.h"

namespace korvale {

class TTraceSimple;

// Message codes of the send API.
inline constexpr uint32_t MessageReponseRequete = 0x70002;
inline constexpr uint32_t MessageNotificationModification = 0x90001;
inline constexpr uint32_t MessagePaquetNotifications = 0x90002;
inline constexpr size_t NotificationsParPaquet = 10;

// Commands of a change notice.
enum TCommandeNotification : uint8_t { NotificationCreation = 0, NotificationModification = 1,
                                       NotificationSuppression = 2 };

// What the send API asks of the server-data component.
class IEnvoiServeurDonnees {
public:
  virtual ~IEnvoiServeurDonnees() = default;
  // Its TCP or UDP communication is active.
  virtual bool EstActif() const = 0;
  virtual bool EstEnModeExclusif() const = 0;
  // The answer (message 0x70002) to request `codeRequete` of that connection.
  virtual void EnvoyerReponseAuClient(uint32_t connexion, uint32_t codeRequete,
                                      const std::string& donnees) = 0;
  virtual void EnvoyerRequeteAuxClientsLogues(uint32_t code, uint32_t parametre,
                                              const std::string& donnees) = 0;
  virtual void EnvoyerRequeteAuClient(uint32_t connexion, uint32_t code, uint32_t parametre,
                                      const std::string& donnees) = 0;
  // Message 0x90001 (one notice) or 0x90002 (a packet) to every logged client.
  virtual void EnvoyerNotification(const std::string& donnees) = 0;
  virtual void EnvoyerPaquetNotifications(const std::string& donnees) = 0;
  // The 101-byte description blocks of the connected clients (each client's information as a
  // length byte and up to 100 characters, zero-filled), in connection-number order.
  virtual std::vector<std::string> DonnerDescriptionsClients() { return {}; }
  // Message 0x90003, a users-base change: [change][data kind][ident][data]. `donnees` goes to
  // every connected client (`avecTous`) or every logged one, except the client whose request
  // made the change (the current client), which gets `donneesAdministrateur`: only the
  // administering client may see the coded passwords a user's data can carry.
  virtual void DiffuserChangementUtilisateurs(uint32_t, uint8_t, uint32_t, bool, const std::string&,
                                              const std::string&) {}
};

// The networked base's pending notices.
class INotificationsEnAttente {
public:
  virtual ~INotificationsEnAttente() = default;
  // Queues one notice (already laid out); true when a packet is due.
  virtual bool AjouterNotification(const std::string& notice) = 0;
  // The next packet of at most 10 notices, laid out as message 0x90002's data;
  // empty when none is pending.
  virtual std::string ExtrairePaquet() = 0;
  virtual bool ResteNotifications() const = 0;
  virtual void LibererNotifications() = 0;
};

class TNotificationsEnAttente : public INotificationsEnAttente {
public:
  static constexpr size_t SeuilPaquet = 20;
  bool AjouterNotification(const std::string& notice) override;
  std::string ExtrairePaquet() override;
  bool ResteNotifications() const override { return !attente_.empty(); }
  void LibererNotifications() override { attente_.clear(); attente_.shrink_to_fit(); }
  size_t Nombre() const { return attente_.size(); }
private:
  std::deque<std::string> attente_;
};

// ---- Processing stack ----
uint32_t CommencerTraitementEnCours(uint32_t code);
void TerminerTraitementEnCours();
inline uint32_t CommencerTraitement(uint32_t code) { return CommencerTraitementEnCours(code); }
inline void TerminerTraitement() { TerminerTraitementEnCours(); }
uint32_t DonnerTraitementCourant();
uint32_t DonnerProfondeurTraitement();
uint32_t DonnerCapaciteTraitement();
void ViderPileTraitement();
void VerifierAucunTraitementEnCours(uint32_t code);
void VerifierUnTraitementEnCours(uint32_t code);

// The bracket as a guard.
class TTraitementEnCours {
public:
  explicit TTraitementEnCours(uint32_t code) { CommencerTraitement(code); }
  ~TTraitementEnCours() { TerminerTraitement(); }
  TTraitementEnCours(const TTraitementEnCours&) = delete;
  TTraitementEnCours& operator=(const TTraitementEnCours&) = delete;
};

TTraceSimple* DonnerTraceTraitements();
// Writes `ligne` to the orders' trace when its level is at least `niveau`.
void TracerTraitements(const std::string& ligne, int32_t niveau = 1);

// ---- Send-API state (set by the server application) ----
void DefinirServeurDonnees(IEnvoiServeurDonnees* serveur);
IEnvoiServeurDonnees* DonnerServeurDonnees();
void DefinirNotificationsEnAttente(INotificationsEnAttente* notifications);
void DefinirClientCourant(std::optional<uint32_t> connexion);
std::optional<uint32_t> DonnerClientCourant();
void DefinirRequeteCourante(uint32_t code);
uint32_t DonnerRequeteCourante();
void DefinirReponseEnvoyee(bool envoyee);
bool DonnerReponseEnvoyee();
TCrochetUnique<void()>& CrochetFinRequete();
// Runs the end-of-request hook when one is set (a served base calls it when the change notices
// of a received request end).
void ExecuterCrochetFinRequete();

// ---- Send API ----
bool PeutRepondre(bool force);
void EnvoyerReponseRequete(uint32_t codeRequete, uint8_t succes, uint32_t longueur,
                           const void* donnees, bool force);
int32_t EnvoyerReponseRequeteAuClient(uint32_t codeRequete, uint8_t succes, uint32_t longueur,
                                      const void* donnees, bool force);
bool EnvoyerOrdreAuClientCourant(uint32_t codeRequete, uint32_t parametre, uint32_t longueur,
                                 const void* donnees, bool force);
bool EnvoyerOrdreAuClientDemandeur(uint32_t codeRequete, uint32_t parametre, uint32_t longueur,
                                   const void* donnees, bool force);
// The notice's layout: [command][table][ident][record bytes].
std::string ConstruireNotification(uint8_t commande, int32_t table, int32_t ident,
                                   const void* article, uint32_t longueur);
bool EnvoyerNotificationModification(uint8_t commande, int32_t table, int32_t ident,
                                     const void* article, uint32_t longueur);
void EnvoyerNotificationModificationDifferee(uint8_t commande, int32_t table, int32_t ident,
                                             const void* article, uint32_t longueur);
void EnvoyerPaquetsNotifications(bool tous);

}  // namespace korvale
