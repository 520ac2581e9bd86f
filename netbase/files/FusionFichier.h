#pragma once
// Merging a file sent by a client into the base in service (request family 0x80070000), and the
// identifier correspondence table used while records of a file receive new identifiers.
//
// 0x80070000: the data is a teacher's file (a mono-file read in teacher-file mode). The merge is
// all or nothing: the base parameters and counters and every registered table (with its holes,
// through its snapshot) are put back as they were when anything fails (bad prefix, version
// refused, bad record, an exception), and the change notices it queued are dropped, so no client
// hears of a change that did not stay. The answer is 48 bytes: [merge notice][1 failed / 0]
// [2 bytes 0][teacher ident, int32][ten merge counters, int32 each]; the orders 0x80070002 and
// 0x80070003 go to the client before and after.
// 0x80070001: a grade-and-appreciation file (signature, a 64-byte header whose words 0 to 3 are
// the writer's version, 4 the .FGN count and 5 the .AGN count, then those records) followed by
// 4 bytes; data of 3 bytes or fewer is ignored (result 0). The answer is one byte, 1 when the
// read failed (a refused version included); a failed read puts .FGN and .AGN back.
//
// The teacher of a merge is the session's (`TServicesFusion::ProfesseurSession`), never the file's
// header nor the request's last bytes: a teacher's session may only merge a file written for that
// teacher; the answer carries the session's teacher.
//
// Main thread only (requests run one at a time); the correspondence table, the counters and the
// notice are process-wide.
#include <array>
#include <cstdint>
#include <functional>

#include "foundation/objects/Crochets.h"
#include "foundation/objects/Flux.h"
#include "netbase/files/MonoFichier.h"

namespace korvale {

constexpr uint32_t RequeteFusionFichierProfesseur = 0x80070000;
constexpr uint32_t RequeteFusionFichierAppreciations = 0x80070001;
constexpr uint32_t OrdreDebutFusion = 0x80070002;
constexpr uint32_t OrdreFinFusion = 0x80070003;
constexpr uint32_t TAILLE_REPONSE_FUSION = 48;

// ---- Identifier correspondence table (absent outside a merge or a conversion) ----
void CreerCorrespondances();
void DetruireCorrespondances();
bool ExistentCorrespondances();
// False when the pair (table, file ident) is already recorded (the first one stays) or no table.
bool AjouterCorrespondanceIdent(int32_t table, int32_t identFichier, int32_t identBase);
// True and `ident` replaced when recorded; else false and `ident` unchanged.
bool TraduireIdentFichier(int32_t& ident, int32_t table);
// The users base's table in the correspondences (it is no domain table and has no domain code).
inline constexpr int32_t TABLE_CORRESPONDANCE_UTILISATEURS = -1;

// ---- Merge state the table readers fill ----
std::array<int32_t, 10>& DonnerStatistiquesFusion();
// The counters of `DonnerStatistiquesFusion` given out so far (the others stay 0): the services
// a teacher's file created and deleted; the students' orientation records it merged, and those
// it brought for students outside the teacher's perimeter (skipped); the report-card
// appreciations it changed (created ones included), created and deleted.
enum : size_t {
  StatistiqueFusionServicesCrees = 0,
  StatistiqueFusionServicesSupprimes = 1,
  StatistiqueFusionOrientationsEleves = 2,
  StatistiqueFusionOrientationsHorsPerimetre = 3,
  StatistiqueFusionAppreciationsModifiees = 4,
  StatistiqueFusionAppreciationsCreees = 5,
  StatistiqueFusionAppreciationsSupprimees = 6
};
uint8_t& DonnerNoticeFusion();
// The teacher the records are merged for (0: none), set for the duration of a merge.
int32_t DonnerProfesseurFusion();
// True while a grade-and-appreciation file is read (its .FGN and .AGN readers then merge the
// file's records for `DonnerProfesseurFusion()`, with correspondences when they exist).
bool EstLectureFichierAppreciations();

// What the merge needs of the server: the base in service and the authenticated session.
struct TServicesFusion {
  TCrochetUnique<TBaseMonoFichier*()> Base{"TServicesFusion::Base"};
  // 0: an administration session
  TCrochetUnique<int32_t()> ProfesseurSession{"TServicesFusion::ProfesseurSession"};
  // the teacher table knows this ident
  TCrochetUnique<bool(int32_t ident)> ProfesseurExiste{"TServicesFusion::ProfesseurExiste"};
};
// Each unit installs its members under its own name (a second unit is refused).
TServicesFusion& DonnerServicesFusion();

// Reads a grade-and-appreciation file for `professeur`; false when it could not be read whole
// (the .FGN and .AGN tables then as they were). `versionRefusee` is set for a writer older than 8.
bool LireFichierAppreciations(TFlux& flux, int32_t professeur, bool correspondances, bool& versionRefusee);

// Registers the handlers of requests 0x80070000 and 0x80070001 in the request dispatch.
void InitialiserFusionFichier();

}  // namespace korvale
