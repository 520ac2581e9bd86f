#pragma once
// The mail-merge state of the attendance letters (absences, lateness, meal and boarding absences
// sent to families): the display mode of each base slot, one list of record numbers per slot,
// and whether the students are extracted by criteria. The mail-merge screen, its criteria window
// and the student-extraction window are the client's: the server keeps their state as it starts
// and their refresh ends at once.
//
// The display mode lives in each base's attendance settings, reached through
// `CrochetsPublipostage().DefinirModeAffichage` (absent: nothing to set).
// Main thread only.
#include <array>
#include <cstdint>

#include "foundation/objects/Crochets.h"
#include "foundation/system/ListeNumeros.h"

namespace korvale {

inline constexpr int32_t NOMBRE_BASES_PUBLIPOSTAGE = 4;
// Display modes: the day's absences, the absences the criteria select.
inline constexpr uint8_t PublipostageAbsencesDuJour = 1, PublipostageSelonCriteres = 2;
// Kinds of events merged, a bit set.
inline constexpr uint8_t PublipostageAbsences = 1, PublipostageRetards = 2, PublipostageAbsencesRepas = 4,
                         PublipostageAbsencesInternat = 8;
// The mail-merge list's columns, in their sort order.
inline constexpr std::array<const char*, 4> COLONNES_PUBLIPOSTAGE = {"ColNomPublipostage", "ColClassePublipostage",
                                                                    "ColDateDebutAbsence", "ColMotifAbsence"};

struct TCrochetsPublipostage {
  // The mail-merge display mode of base slot `base` written into its attendance settings.
  TCrochetUnique<void(int32_t base, uint8_t mode)> DefinirModeAffichage{
      "TCrochetsPublipostage::DefinirModeAffichage",
      TRempliParRien{"absent, the mail merge's display mode is kept by no attendance settings"}};
};
KORVALE_DECLARER_CROCHETS(TCrochetsPublipostage, CrochetsPublipostage)

// At start: mode 2 in the four slots, the four lists made, no extraction, the criteria window
// not fixed to the list. Again: the lists emptied.
void InitialiserPublipostage();
// At the end: the four lists released.
void FinaliserPublipostage();

bool EstExtractionSelonCriteres();
// The criteria window follows the list.
bool EstFenetreCriteresFixee();
// The record numbers of a base slot (0 to 3).
TListeNumeros& ListePublipostage(int32_t base);
// The mail-merge screen's refresh: none is open in the server.
void RafraichirPublipostage();

}  // namespace korvale
