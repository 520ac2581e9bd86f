#pragma once
// Xi: the in-memory store of fixed-size records under every domain table.
//
// A table is designated by a handle (PXi): the address of its current-record buffer, a block of
// the table's record size. Callers read and write the fields of the current record in place
// through the handle, then call a routine and read the per-thread status `StatutXi`. The table's
// context sits just before the buffer, in the same allocation. A null handle means "no table".
//
// Records are numbered from 1; numbers in use are 1..H, and freed numbers below H are reused
// smallest first (0 = no record). Key 0 orders the live records by number; keys 1..n order them
// by their segments (compare, offset, width), the first non-zero comparison deciding, and
// records whose segments all compare equal by ascending record number. Positions run 1..count.
// A unique key never holds two records whose segments all compare equal.
//
// StatutXi, after each call that sets it:
//    1  record found and read, or inserted
//    2  positioned on a record whose key (in the current key) differs from the buffer's content
//    0  no record (the buffer was cleared), or write done
//   -1  table full                      -2  duplicate unique key on insertion
//   -3  record to delete absent         -4  record to modify absent
//   -5  duplicate unique key on modification
// A failed write leaves the table exactly as it was. Routines given a null handle, a key number
// outside 0..n or a segment number outside 1..its count do nothing (answer false / 0) and leave
// StatutXi unchanged.
//
// Thread-safety: no locks; a table is used by one thread at a time. StatutXi is per thread.
// Ownership: CreerXi / DupliquerXi create a table, DetruireXi frees it; addresses of stored
// records (ParcoursSuivantAdresseXi) stay valid until the next insertion into that table.
//
// Cost: searches are binary searches over the keys' sorted entries; insertion, modification
// and deletion cost O(log n) comparisons and the move of at most one block of 256 entries per
// key, so a large table loads in O(n log n) whatever the order of its records; stepping on the
// current key costs no search.

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <unordered_map>
#include <vector>

#include "foundation/system/ComparateursCles.h"

namespace korvale {

using PXi = uint8_t*;

// Copies a whole record, releasing what the destination held (records holding counted values).
using TCopieArticleXi = void (*)(const void* source, void* destination);
// Releases what a record holds; the engine zero-fills the record afterwards.
using TEffacementArticleXi = void (*)(void* article);
// Filter and action of ParcourirXi: they look at the table's current record through its buffer.
using TFonctionXi = bool (*)(void* argument);

extern thread_local int32_t StatutXi;

// --- Tables, records and keys ---
// maximum 0 or -1: unlimited. nombreCles: keys after key 0. Sets StatutXi to 0.
void CreerXi(PXi& handle, int32_t maximum, int32_t tailleArticle, int32_t nombreCles,
             TCopieArticleXi copie = nullptr, TEffacementArticleXi effacement = nullptr);
// Defines key `cle` (1..n); its segments follow. Keys are defined before the first insertion (a
// key defined later is rebuilt from the records present).
void DefinirCleXi(PXi handle, int32_t cle, int32_t nombreSegments, bool unique);
// `champ` is the address of the field inside the table's buffer.
void DefinirSegmentCleXi(PXi handle, int32_t cle, int32_t segment, const void* champ,
                         int32_t largeur, TComparateurCle comparer);
void DetruireXi(PXi& handle);
void DupliquerXi(PXi source, PXi& copie);

bool AjouterXi(PXi handle);                                   // the buffer becomes a record
uint32_t AjouterDepuisXi(PXi handle, const void* source);     // its number, 0 on failure
bool ModifierXi(PXi handle);                                  // buffer over the current record
bool ModifierArticleXi(PXi handle, uint32_t numero, const void* source);
// Writes `largeur` bytes at `decalage` of each of the `nombre` stored records `numeros`, the
// i-th taking the bytes at `valeurs + i * largeur`: one field changed on many records in one
// pass, leaving the keys as that many modifications would (a key that holds the field and many
// of the records is sorted again at its next use, as a load builds it). As those modifications
// would, it changes the table's stamp and puts each record in the list of modified records;
// the current record's buffer takes its new bytes when it is one of them. False, writing
// nothing, when a unique key holds one of the bytes (its check is a modification's), they run
// outside the declared record, or a record is absent.
bool EcrireChampArticlesXi(PXi handle, int32_t decalage, int32_t largeur, const uint32_t* numeros, size_t nombre,
                           const uint8_t* valeurs);
bool SupprimerXi(PXi handle);                                 // the current record
bool SupprimerArticleXi(PXi handle, uint32_t numero);
bool LireArticleXi(PXi handle, uint32_t numero);              // forgets the current key
bool CopierArticleXi(PXi handle, uint32_t numero, void* destination);
bool EstArticleXi(PXi handle, uint32_t numero);
// Copies `largeur` bytes at `decalage` of stored record `numero` (one field) without touching the
// current record, the buffer or StatutXi; false, copying nothing, when the record is absent or the
// bytes run outside the declared record.
bool CopierChampArticleXi(PXi handle, uint32_t numero, int32_t decalage, int32_t largeur, void* destination);
// Stored record `numero` (its declared size), null when absent: read in place, without a copy,
// and valid until the next insertion into the table. Touches nothing of the table.
const uint8_t* DonnerAdresseArticleXi(PXi handle, uint32_t numero);
uint32_t DonnerNumeroCourantXi(PXi handle);
uint32_t DonnerNombreArticlesXi(PXi handle);
int32_t DonnerTailleArticleXi(PXi handle);          // rounded up to an even number of bytes
int32_t DonnerTailleDeclareeArticleXi(PXi handle);  // as created: what a caller's record holds

// --- Positioning, search and walks ---
bool PositionnerXi(PXi handle, int32_t cle, uint32_t position);
bool LirePremierXi(PXi handle, int32_t cle);
bool LireDernierXi(PXi handle, int32_t cle);
bool LireSuivantXi(PXi handle, int32_t cle);
bool LirePrecedentXi(PXi handle, int32_t cle);
// Lower bound of the buffer's key fields in the key, then positions there; returns the position
// (1..count + 1; 0 on key 0, where a search finds nothing).
uint32_t RechercherXi(PXi handle, int32_t cle);
bool RelireArticleCourantXi(PXi handle);
uint32_t DonnerPositionXi(PXi handle, int32_t cle);
uint32_t DonnerPositionArticleXi(PXi handle, uint32_t numero, int32_t cle);
uint32_t DonnerArticleALaPositionXi(PXi handle, uint32_t position, int32_t cle);
uint32_t CopierArticleALaPositionXi(PXi handle, int32_t cle, uint32_t position, void* destination);
// The position stack of a table: Empiler saves the current record, Depiler reads it back
// (false when the stack is empty or the handle null). Use TGardePositionXi rather than a pair.
void EmpilerPositionXi(PXi handle);
bool DepilerPositionXi(PXi handle);

// Saves the positions of up to four tables for a scope and gives them back, last table first,
// when it ends: no early return or exception leaves a position on a stack. Null handles are
// accepted (nothing saved for them). Not copyable.
class TGardePositionXi {
 public:
  explicit TGardePositionXi(PXi handle) : TGardePositionXi({handle}) {}
  TGardePositionXi(std::initializer_list<PXi> handles) {
    for (PXi h : handles) {
      if (nombre_ == handles_.size()) break;
      EmpilerPositionXi(h);
      handles_[nombre_++] = h;
    }
  }
  ~TGardePositionXi() {
    while (nombre_ > 0) DepilerPositionXi(handles_[--nombre_]);
  }
  TGardePositionXi(const TGardePositionXi&) = delete;
  TGardePositionXi& operator=(const TGardePositionXi&) = delete;

 private:
  std::array<PXi, 4> handles_{};
  size_t nombre_ = 0;
};

// Iterator: walks one key without touching the table's current record, buffer or StatutXi.
// When the table changes under it, it finds its record again and goes on after it (a record
// that moved before its old place ends the walk); when its own record was deleted, it goes on
// with the first record that followed that record's last content, so it neither repeats nor
// skips a live record.
struct TParcoursXi {
  uint32_t position = 0;
  uint32_t numero = 0;
  int32_t cle = 0;
  PXi handle = nullptr;
  uint8_t etat = 2;  // 0 new, 1 running, 2 ended
};
void CommencerParcoursXi(TParcoursXi& parcours, PXi handle, int32_t cle);
// `recherche` is a caller's record laid out like the table's records (never the table's buffer).
void CommencerParcoursDepuisXi(TParcoursXi& parcours, PXi handle, int32_t cle,
                               const void* recherche);
bool ParcoursSuivantXi(TParcoursXi& parcours, void* destination);
bool ParcoursSuivantAdresseXi(TParcoursXi& parcours, const uint8_t*& adresse);

// Applies the action to every record of the key that passes the filter (null: all), until an
// action answers true; returns that answer. Numbers are collected first, so the action may
// insert, modify or delete: deleted records are skipped, inserted ones are not visited.
bool ParcourirXi(PXi handle, int32_t cle, TFonctionXi action, void* argumentAction,
                 TFonctionXi filtre, void* argumentFiltre, bool sauverPosition);

// --- Loading a whole table ---
// CommencerChargementXi, on an empty table (elsewhere it does nothing), starts a load: records
// added then are not checked against the unique keys, and keys 1..n are built once, sorted,
// when TerminerChargementXi ends the load, or before anything else reads or changes the table
// (only AjouterXi, AjouterDepuisXi and LireArticleXi(0) let the load go on). A record whose key
// in a unique key equals that of a record added before it, and kept, is then removed, as adding
// them one by one would have refused it; TerminerChargementXi gives how many were removed
// since the load began, and the count starts again.
// `articlesPrevus`, the records the load expects (a file's slot count), sizes the record store
// at once, so that it does not move while they come (0: it grows as they come); more or fewer
// records may come.
void CommencerChargementXi(PXi handle, uint32_t articlesPrevus = 0);
uint32_t TerminerChargementXi(PXi handle);

// --- Change stamps ---
// What a caller that keeps a copy of a table elsewhere (a file) asks to know whether it is still
// the table's. Stamps are drawn from one process-wide counter, so a table made, copied or loaded
// again never shows a stamp another table or an earlier state had.
// Changes at every insertion, modification (even to the same bytes) and deletion.
uint64_t DonnerGenerationXi(PXi handle);
// Changes when a record number may come to designate another record: a deletion, an insertion at
// a freed number. A table made, copied or loaded starts with a fresh one. 0 for a null handle.
uint64_t DonnerGenerationNumerosXi(PXi handle);

// --- Records modified since a mark ---
// For a caller that keeps a copy of the table elsewhere (a file) and writes some modified
// records to it at once: with the list, it tells whether every change since the mark reached
// its copy.
// A modified record: the table's stamp (DonnerGenerationXi) its last modification gave, and
// whether the caller confirmed that modification (ConfirmerModificationXi with that stamp).
struct TModificationXi {
  uint64_t generation = 0;
  bool confirmee = false;
};
// Starts an empty list; every later modification puts its record there.
void MarquerModificationsXi(PXi handle);
// The records modified since the mark; nullptr when there is none: never marked, given up at a
// deletion (a load's end dropping duplicates included) or past 65,536 records, or a record
// inserted since. A table made or copied has none.
const std::unordered_map<uint32_t, TModificationXi>* DonnerModificationsXi(PXi handle);
// Both lists since the mark: the records modified and those inserted (in the order they came,
// at most 65,536); false (both null) when there are none, as above but for the insertions,
// which do not end them. A record inserted then modified is in both.
bool DonnerChangementsXi(PXi handle, const std::unordered_map<uint32_t, TModificationXi>*& modifies,
                         const std::vector<uint32_t>*& ajoutes);
// The caller's copy holds the record as its modification stamped `generation` left it; nothing
// when a later modification came (another stamp) or the record is not in the list.
void ConfirmerModificationXi(PXi handle, uint32_t numero, uint64_t generation);

// --- Start-up and the debug check ---
// Start-up of the unit (called by the database subsystem's start-up, in order): traces
// "Initialisation du module Xi." and sets the calling thread's StatutXi to 0.
void InitialiserXi();
// The debug check follows the library option "xi.verifximodifie" (OptionXiVerifXiModifie, off by
// default): when it is on and a debugger is attached, reads and the position stack signal a
// breakpoint when the buffer holds changes to the current record that were never written.

// For tests and checks: the freed numbers below the highest number in use, ascending.
std::vector<uint32_t> DonnerNumerosLibresXi(PXi handle);

}  // namespace korvale
