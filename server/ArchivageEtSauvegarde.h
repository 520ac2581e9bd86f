#pragma once
// The values and checks of the backup and archive settings panel, as engine operations: the
// panel (drawn later) shows what these give and hands its entries to them. Each change either
// applies to the settings record given and answers True, or leaves it untouched and gives the
// message key (and text) to show.
// Pure functions; main thread (translation lookups).
#include <cstdint>
#include <string>

#include "foundation/system/DateHeure.h"
#include "server/backup/Archivage.h"

namespace korvale {

// The frequency list, in its order: translation key and backups a day.
struct TFrequenceSauvegarde {
  const char* Cle;
  int32_t ParJour;
};
constexpr int32_t KNombreFrequencesSauvegarde = 6;
const TFrequenceSauvegarde& FrequenceSauvegarde(int32_t indice);  // indice clamped to 0..5
// The list index of a task's interval in hours: 2 -> 1, 4 -> 2, 6 -> 3, 12 -> 4, 24 -> 5, else 0.
int32_t IndiceFrequenceSauvegarde(int32_t intervalleEnHeures);
// "EcnArchivageEtSauvegardeUneSauvegarde" below 2 a day, else "EcnArchivageEtSauvegardeNbSauvegardes"
// formatted with the number.
std::string TexteFrequenceSauvegarde(int32_t nombreSauvegardes);
// The archiving time as "hh:nn".
std::string TexteHeureArchivage(double heure);

// Number of archives kept: 1 to 30; otherwise the message naming the bounds and nothing changes.
bool ModifierNbArchivesConservees(TypeParametresArchivage& p, const std::string& saisie, std::string& message);
// Archiving time entered as "hh" + "h" + "nn" (5 characters, blanks allowed as the time entry
// allows). A blank entry changes nothing and answers True with no message; a malformed one gives
// "EcnArchivageEtSauvegardeHoraireNonValide". Accepted: `Heure` and `ProchainArchivage` = today at
// that time, one day later when `maintenant` is past it by more than a millisecond.
bool ModifierHeureArchivage(TypeParametresArchivage& p, const std::string& saisie, TDateTime maintenant,
                            std::string& message);

}  // namespace korvale
