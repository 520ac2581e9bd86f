#pragma once
// Base-wide operations of the domain: what acts on every domain table of the current base at
// once, the conversions between record numbers (local to a process) and idents (stable across
// processes), the sending of the ident counters, and the passes the domain runs around a load
// (before the load, after the tables are read, after the load, the control of a base).
//
// The domain modules' own steps are registered here by kind (`EnregistrerEtapeBase`) from their
// start-up functions and run in registration order; netbase does not link the domain
// libraries. The record of ident counters itself and its layouts by version are the base
// parameters' (netbase/domain/CompteursBase).
//
// Records of a domain table begin with two 32-bit integers: the slot's byte offset, the ident
// (offset 4). Key 1 of every domain table orders its records by ident.
//
// Flags: "a base is being loaded" is process-wide, set by `AvantChargementBase` and cleared at
// the end of `ApresLectureBase` / `ApresLectureFichiersBase` (or by `AbandonnerChargementBase`).
// Thread-safety: main thread only, like the base.
#include <cstdint>
#include <functional>
#include <string>

#include "database/xi/Xi.h"
#include "foundation/objects/Crochets.h"
#include "foundation/objects/Version.h"
#include "netbase/domain/CompteursBase.h"

namespace korvale {

class TNetBase;
class IFenetreAttente;

// --- Every table of the current base ---
// Push, respectively pop, the current record of every table of the current base on that
// table's own position stack (the order of the tables does not matter).
void EmpilerPositionsBase();
void DepilerPositionsBase();

// --- Record numbers and idents (the table's current record is left as it was) ---
// The record number becomes its ident, 0 when there is no such record. True when found or 0.
bool ConvertirNumeroEnIdent(int32_t& valeur, PXi handle);
// The ident becomes the number of its record (key 1), 0 when unknown. True when found or 0.
// While the restriction filter is set (a teacher-restricted read or write), an ident it
// refuses counts as unknown.
bool ConvertirIdentEnNumero(int32_t& valeur, PXi handle);
TCrochetUnique<bool(PXi handle, int32_t ident)>& FiltreIdentsRestreints();
// With a non-zero ident: searches key 1 and makes the record current; true only when the record
// of exactly that ident was found.
bool PositionnerSurIdent(PXi handle, int32_t ident);
// `ConvertirNumeroEnIdent` on the table of that (exact) name in `base`; 0 when none.
int32_t ConvertirNumeroEnIdentDeTable(int32_t numero, TNetBase* base, const std::string& nomTable);

void ViderEnregistrement48(uint8_t (&enregistrement)[48]);

// Sends the counters (616 bytes as written with the base) to the client whose request is being
// processed (to every logged client when no client's request is), inside a processing bracket,
// as table command 0x800B0000; the send's result.
constexpr uint32_t CODE_ENVOI_COMPTEURS = 0x800B0000u;
bool EnvoyerCompteurs(const TCompteursBase& compteurs);

// --- Passes around a load ---
enum class TGenreEtapeBase : uint8_t {
  AvantChargement,      // before a base is read
  ApresLecture,         // after the mono-file reader read the tables (given the version)
  ApresLectureProfesseur,  // teacher-restricted read: the connected teacher's data brought in
  ApresChargement,      // after the load, per module
  Controle,             // the control steps (given the version and the base)
  RemiseAZeroCorrespondance,  // the base's identifier correspondence table is reset
  ReinitialiserCaches,  // the shared display caches
  ApresControleSousPatience,  // attendance caches, the supervisor's password to teacher 1
  NombreGenres
};
using TEtapeBase = std::function<void(const TypeVersion& version, TNetBase* base)>;
void EnregistrerEtapeBase(TGenreEtapeBase genre, TEtapeBase etape);
// Forgets every registered step (tests, shutdown).
void OublierEtapesBase();

bool EstChargementBaseEnCours();
// Sets the flag, then the before-load steps.
void AvantChargementBase();
// Inside the processing bracket 0x80000000 and the modification bracket (1, 0, 2): the after-
// read step of every table of the current base, in declaration order (each brings its
// entity's counter up to the highest ident it holds).
constexpr uint32_t CODE_TRAITEMENT_APRES_CHARGEMENT = 0x80000000u;
void TraiterApresChargementTables();
// Called by the mono-file reader: unless `restreint`, the tables' pass; the after-read steps;
// with `restreint` the teacher's steps, otherwise the after-load steps when `avecApresChargement`;
// then the loading flag is cleared and the caches reset (a step that raises clears the flag).
void ApresLectureBase(const TypeVersion& version, bool restreint, bool avecApresChargement);
// Called by a base read from its per-table files, where each table already ran its own after-
// read step as it was read: the after-read steps, then the loading flag is cleared (also when a
// step raises). The after-load and control steps and the caches' reset follow in `ControlerBase`.
void ApresLectureFichiersBase(const TypeVersion& version);
// A read that failed between `AvantChargementBase` and its after-read pass: the loading flag
// is cleared, nothing runs.
void AbandonnerChargementBase();
void ApresChargementBase();
// Resets the correspondence table, runs the after-load steps, the control steps, the caches.
void ControlerBase(const TypeVersion& version, TNetBase* base);
// The same under a wait window showing "KorFichierControle" (none: without a window), then the
// after-control steps.
void ControlerBaseSousPatience(const TypeVersion& version, TNetBase* base, IFenetreAttente* attente);

}  // namespace korvale
