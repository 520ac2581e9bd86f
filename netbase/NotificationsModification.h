#pragma once
// Change notices of the networked base: their layout, the process-wide notification level, the
// queue of pending notices and its batches, and the one interface through which they leave.
//
// Notice (little-endian): command (1 byte: 0 creation, 1 modification, 2 deletion), table number
// (int32), designation (uint32: file position, or ident in ident mode), then the S bytes of the
// record in file form (S bytes of 0xFF for a deletion). A batch is 1 to 10 items, each a uint32
// length L = S + 9 followed by the L bytes of one notice, oldest first.
//
// Level: 0 sends each notice at once; 1 queues, and once more than 20 notices wait after an
// addition one batch of the 10 oldest is due; 2 and above queue until a flush.
// The queue is an Xi table (records of 2064 bytes: command, table, designation, uint16 S, data),
// created by the first queued notice and freed by a full flush or `LibererFileNotifications`.
// A notice longer than `TAILLE_MAX_DONNEES_NOTIFICATION` is refused (never truncated).
//
// Thread-safety: main thread only; the level, the queue and the sender are process-wide and
// unlocked. Ownership: a batch block belongs to the caller of `ExtraireLotNotifications` until
// `LibererLotNotifications`. Notices leave through the server's send API (network/orders).
#include <cstdint>
#include <string>
#include <vector>

#include "network/orders/NetTraitement.h"

namespace korvale {

constexpr uint8_t CM_Creation = 0;
constexpr uint8_t CM_Modification = 1;
constexpr uint8_t CM_Suppression = 2;

constexpr uint32_t TAILLE_ENREGISTREMENT_FILE_NOTIFICATIONS = 2064;
constexpr uint32_t TAILLE_MAX_DONNEES_NOTIFICATION = 2050;
constexpr uint32_t SEUIL_LOT_NOTIFICATIONS = 20;     // more than this many queued: a batch is due
constexpr uint32_t TAILLE_LOT_NOTIFICATIONS = 10;    // items in one batch at most
constexpr uint32_t TAILLE_ENTETE_NOTIFICATION = 9;   // command, table number, designation

// "Création", "Modification", "Suppression" (Windows-1252); any other command leaves `texte`.
void DonnerLibelleCommandeModification(uint8_t commande, std::string& texte);

// The notice's bytes: 9 + longueur.
std::vector<uint8_t> ConstruireNotificationModification(uint8_t commande, int32_t table, uint32_t designation,
                                                        const uint8_t* donnees, uint32_t longueur);

// With `remplacer` the level takes the value, else the larger of both. Answers the new level.
uint8_t DefinirNiveauNotification(uint8_t niveau, bool remplacer);
uint8_t DonnerNiveauNotification();

// Sets the level for a scope (the value with `remplacer`, else the larger of both) and gives
// the level found back when the scope ends, exception or not. An inactive guard does nothing.
class TGardeNiveauNotification {
 public:
  explicit TGardeNiveauNotification(uint8_t niveau, bool remplacer = false, bool actif = true)
      : actif_(actif), avant_(DonnerNiveauNotification()) {
    if (actif_) DefinirNiveauNotification(niveau, remplacer);
  }
  ~TGardeNiveauNotification() {
    if (actif_) DefinirNiveauNotification(avant_, true);
  }
  TGardeNiveauNotification(const TGardeNiveauNotification&) = delete;
  TGardeNiveauNotification& operator=(const TGardeNiveauNotification&) = delete;

 private:
  bool actif_;
  uint8_t avant_;
};

// Queues a copy of the notice; answers true when the level is 1 and more than 20 notices wait.
// A notice whose data exceeds 2050 bytes is not queued (answers false).
bool MettreEnFileNotification(uint8_t commande, int32_t table, uint32_t designation, uint32_t longueur,
                              const uint8_t* donnees);
uint32_t DonnerNombreNotificationsEnFile();
// Takes the (at most 10) oldest notices into a new batch block (`bloc`, `taille`; size 0 and no
// block when nothing waits). Answers true when the queue is empty afterwards.
bool ExtraireLotNotifications(uint8_t*& bloc, uint32_t& taille);
// Frees the block when the size is not 0, and the queue when asked.
void LibererLotNotifications(uint8_t*& bloc, uint32_t& taille, bool libererFile);
// Drops every queued notice (an operation that failed announces none of its changes).
void LibererFileNotifications();

// The queue as the server's send API sees it (`DefinirNotificationsEnAttente`): notices arrive
// laid out, batches leave as message 0x90002's data. A notice shorter than its 9-byte head or
// with more than 2050 bytes of data is refused (not queued).
class TNotificationsEnAttenteBase : public INotificationsEnAttente {
 public:
  bool AjouterNotification(const std::string& notice) override;
  std::string ExtrairePaquet() override;
  bool ResteNotifications() const override { return DonnerNombreNotificationsEnFile() != 0; }
  void LibererNotifications() override { LibererFileNotifications(); }
};

// What a table calls for each change: at level 0 the server sends it at once
// (`EnvoyerNotificationModification`), above it is queued (`EnvoyerNotificationModificationDifferee`).
// Answers false when a notice sent at once could not leave (no active server).
bool NotifierModification(uint8_t commande, int32_t table, uint32_t designation, const uint8_t* donnees,
                          uint32_t longueur);

// Flush: takes batches and hands each non-empty one to `envoyer`; with `tout`, repeats until the
// queue is empty and frees it, else one batch only.
template <class F>
void ViderFileNotifications(bool tout, F&& envoyer) {
  bool vide = false;
  do {
    uint8_t* bloc = nullptr;
    uint32_t taille = 0;
    vide = ExtraireLotNotifications(bloc, taille);
    if (taille != 0) envoyer(static_cast<const uint8_t*>(bloc), taille);
    LibererLotNotifications(bloc, taille, tout && vide);
  } while (tout && !vide);
}

}  // namespace korvale
