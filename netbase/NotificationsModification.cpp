/*
 * Builds change notices, then sends them at once or holds them in a process-wide queue, depending
 * on the current level. NotifierModification picks the route; a queued notice enters through
 * MettreEnFileNotification, which numbers it so that batches leave in arrival order.
 * ExtraireLotNotifications moves notices from the queue into one heap block, which
 * LibererLotNotifications must then release. The sequence counter restarts when the queue is
 * created.
 */
#include "netbase/NotificationsModification.h"

#include "foundation/values/Octets.h"
#include <cstdlib>
#include <cstring>

#include "database/xi/Xi.h"

namespace korvale {
namespace {

using namespace octets_le;

// Queue record: offsets of its fields.
constexpr uint32_t QR_Commande = 0;
constexpr uint32_t QR_Table = 1;
constexpr uint32_t QR_Designation = 5;
constexpr uint32_t QR_Longueur = 9;
constexpr uint32_t QR_Donnees = 11;
// Worst case: 11 bytes of fields plus 2050 of data end at 2061, inside the 2064-byte record, so
// the data never reaches the sequence number stored after it.
static_assert(QR_Donnees + TAILLE_MAX_DONNEES_NOTIFICATION <= TAILLE_ENREGISTREMENT_FILE_NOTIFICATIONS);
// After the record, in memory only: the notice's arrival number, the queue's one key. Record
// numbers are reused once freed, so they cannot tell the oldest notice.
constexpr uint32_t QR_Sequence = TAILLE_ENREGISTREMENT_FILE_NOTIFICATIONS;
constexpr uint32_t TailleEnregistrementFile = QR_Sequence + 4;

uint8_t niveau_ = 0;
PXi file_ = nullptr;
uint32_t sequence_ = 0;


}  // namespace

void DonnerLibelleCommandeModification(uint8_t commande, std::string& texte) {
  switch (commande) {
    // The literal is split because a hex escape takes every hex digit that follows, and the a of
    // ation is one.
    case CM_Creation: texte = "Cr\xE9" "ation"; break;
    case CM_Modification: texte = "Modification"; break;
    case CM_Suppression: texte = "Suppression"; break;
    default: break;
  }
}

std::vector<uint8_t> ConstruireNotificationModification(uint8_t commande, int32_t table, uint32_t designation,
                                                        const uint8_t* donnees, uint32_t longueur) {
  std::vector<uint8_t> notice(TAILLE_ENTETE_NOTIFICATION + longueur);
  notice[0] = commande;
  EcrireU32(notice.data() + 1, static_cast<uint32_t>(table));
  EcrireU32(notice.data() + 5, designation);
  if (longueur != 0) std::memcpy(notice.data() + TAILLE_ENTETE_NOTIFICATION, donnees, longueur);
  return notice;
}

uint8_t DefinirNiveauNotification(uint8_t niveau, bool remplacer) {
  if (remplacer || niveau > niveau_) niveau_ = niveau;
  return niveau_;
}

uint8_t DonnerNiveauNotification() { return niveau_; }

bool MettreEnFileNotification(uint8_t commande, int32_t table, uint32_t designation, uint32_t longueur,
                              const uint8_t* donnees) {
  // Refused before the queue is created; the limit also lets the length fit its 16-bit field.
  if (longueur > TAILLE_MAX_DONNEES_NOTIFICATION || (longueur != 0 && donnees == nullptr)) return false;
  if (file_ == nullptr) {
    CreerXi(file_, 0, TailleEnregistrementFile, 1);
    DefinirCleXi(file_, 1, 1, false);
    // file_ is both the table's handle and its current record's buffer, so the key segment is
    // given as an address inside that buffer.
    DefinirSegmentCleXi(file_, 1, 1, file_ + QR_Sequence, 4, ComparerCardinaux);
    sequence_ = 0;
  }
  std::vector<uint8_t> enregistrement(TailleEnregistrementFile, 0);
  uint8_t* e = enregistrement.data();
  e[QR_Commande] = commande;
  EcrireU32(e + QR_Table, static_cast<uint32_t>(table));
  EcrireU32(e + QR_Designation, designation);
  e[QR_Longueur] = static_cast<uint8_t>(longueur);
  e[QR_Longueur + 1] = static_cast<uint8_t>(longueur >> 8);
  if (longueur != 0) std::memcpy(e + QR_Donnees, donnees, longueur);
  EcrireU32(e + QR_Sequence, ++sequence_);
  AjouterDepuisXi(file_, e);
  // At level 1, 20 waiting notices answer false and the 21st answers true.
  return niveau_ == 1 && DonnerNombreArticlesXi(file_) > SEUIL_LOT_NOTIFICATIONS;
}

uint32_t DonnerNombreNotificationsEnFile() { return DonnerNombreArticlesXi(file_); }

bool ExtraireLotNotifications(uint8_t*& bloc, uint32_t& taille) {
  bloc = nullptr;
  taille = 0;
  if (file_ == nullptr) return true;
  std::vector<uint32_t> numeros;
  uint32_t total = 0;
  for (bool ok = LirePremierXi(file_, 1); ok && numeros.size() < TAILLE_LOT_NOTIFICATIONS;
       ok = LireSuivantXi(file_, 1)) {
    // Numbers are gathered first and records deleted in the second loop, so the walk along the key
    // never runs over a table that is losing records.
    numeros.push_back(DonnerNumeroCourantXi(file_));
    // Three data bytes give 3 + 9 + 4 = 16 bytes in the block, and even a notice without data
    // counts 13, so a zero total means nothing was waiting.
    total += LireU16(file_ + QR_Longueur) + TAILLE_ENTETE_NOTIFICATION + 4;
  }
  if (total != 0) {
    bloc = static_cast<uint8_t*>(std::calloc(total, 1));
    uint8_t* p = bloc;
    for (uint32_t numero : numeros) {
      LireArticleXi(file_, numero);
      const uint16_t s = LireU16(file_ + QR_Longueur);
      EcrireU32(p, s + TAILLE_ENTETE_NOTIFICATION);
      p[4] = file_[QR_Commande];
      std::memcpy(p + 5, file_ + QR_Table, 4);
      std::memcpy(p + 9, file_ + QR_Designation, 4);
      std::memcpy(p + 13, file_ + QR_Donnees, s);
      p += s + TAILLE_ENTETE_NOTIFICATION + 4;
      SupprimerArticleXi(file_, numero);
    }
    taille = total;
  }
  return DonnerNombreArticlesXi(file_) == 0;
}

void LibererLotNotifications(uint8_t*& bloc, uint32_t& taille, bool libererFile) {
  if (taille != 0) std::free(bloc);
  bloc = nullptr;
  taille = 0;
  if (libererFile) DetruireXi(file_);
}

void LibererFileNotifications() { DetruireXi(file_); }

bool TNotificationsEnAttenteBase::AjouterNotification(const std::string& notice) {
  // This check must precede the subtraction below, which would otherwise wrap to a huge unsigned
  // length.
  if (notice.size() < TAILLE_ENTETE_NOTIFICATION) return false;
  const auto* o = reinterpret_cast<const uint8_t*>(notice.data());
  const uint32_t longueur = static_cast<uint32_t>(notice.size() - TAILLE_ENTETE_NOTIFICATION);
  return MettreEnFileNotification(o[0], static_cast<int32_t>(LireU32(o + 1)), LireU32(o + 5), longueur,
                                  o + TAILLE_ENTETE_NOTIFICATION);
}

std::string TNotificationsEnAttenteBase::ExtrairePaquet() {
  std::string paquet;
  // Takes one batch only; the copy is needed because the block is freed as soon as the callback
  // returns. With nothing waiting the callback is not run and the string stays empty.
  ViderFileNotifications(false, [&](const uint8_t* bloc, uint32_t taille) {
    paquet.assign(reinterpret_cast<const char*>(bloc), taille);
  });
  return paquet;
}

bool NotifierModification(uint8_t commande, int32_t table, uint32_t designation, const uint8_t* donnees,
                          uint32_t longueur) {
  if (niveau_ == 0)
    return EnvoyerNotificationModification(commande, table, static_cast<int32_t>(designation), donnees, longueur);
  EnvoyerNotificationModificationDifferee(commande, table, static_cast<int32_t>(designation), donnees, longueur);
  return true;
}

}  // namespace korvale
