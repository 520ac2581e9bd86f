#pragma once
// Request codes as rows. A row names one operation of a family (0x80FFyyyy: FF the family,
// yyyy the operation), the layout of its data, read by the checked reader before anything
// runs, the routine that does the work, the form the request takes (the whole family, the
// record of the parameter's ident, or a list of records named by an ident buffer after the
// layout), and who may run it. A domain table's dispatcher (TTableDomaine::TraiterRequete)
// serves every row of every table the same way:
//   1. the rights: a row whose `Autorise` answers false is refused (result 0);
//   2. the layout, field by field, through the checked reader: a block shorter than the layout,
//      one longer than a layout of one value (a number, or a field change of a field that is no
//      text) on a row run once, an ident buffer whose count runs past the block, a field change
//      naming no record: refused (result 0), nothing read past the block, nothing changed;
//   3. the form: `Table` runs the routine once; `Parametre` runs it with the record of the
//      parameter's ident current (none: result 0), the position kept; `Liste` reads the ident
//      buffer into the context's list and runs it once; `ChaqueDeListe` reads the buffer and runs
//      it on each listed record, current in turn, inside one processing and modification bracket
//      of the row's operation, then answers the idents of the records it answered true for (an
//      empty list does nothing);
//   4. the result: the routine's (true 1, false 0); an answer the routine did not send itself is
//      the dispatch's default answer [result].
// A table's rows are data beside its description (`TDescriptionTable::Requetes`), or added from
// the units beside it (`EnregistrerFamilleLignes(table, rows)`); a family no table owns is served by
// rows of its own (`TRequeteFamille`, `EnregistrerFamilleLignes`, below), whatever library its
// unit lives in (the file merges and the connected clients' list under the domain too). The
// engine's own rows (default rows, creation, whole record, deletions, the description's field
// changes) serve the codes no row of a table names. A row's routine is a plain function or a
// captureless lambda: what a code truly needs that the layout does not say.
#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

namespace korvale {

// Whether the description checks may read their function pointers. Under g++'s
// UndefinedBehaviorSanitizer a function's address may be null, so comparing one with null is no
// constant expression: in that build the compile-time evaluation of a check leaves the function
// pointers out, and the same check run at start-up (EnregistrerTableDomaine) reads them. Every
// other check stays a compile-time one in both builds.
constexpr bool FonctionsDescriptionLisibles() {
#ifdef KORVALE_SANITIZE
  return !std::is_constant_evaluated();
#else
  return true;
#endif
}

class TContexteRequete;

// What one field of a request's layout is.
enum class TGenreLu : uint8_t {
  Octet,        // 1 byte
  Mot,          // 2 bytes, little-endian
  Entier,       // 4 bytes, little-endian (an ident, a count, a signed value)
  Reel,         // 8 bytes: a TDateTime or a real
  Simple,       // 4 bytes: a single-precision real (read as a real)
  Long,         // 8 bytes, little-endian: a signed 64-bit count (a file's size, an offset)
  Texte,        // a ShortString of capacity `Taille`: its length byte and `Taille` bytes
  TexteCompte,  // a length byte n, then n bytes (at most `Taille` taken)
  TexteTermine,  // `Taille` bytes: a text ended by a 0 byte (at most `Taille` - 1 characters)
  Codee,        // `Taille` bytes: a coded login or password as a record holds it, given whole as
                // its coded string
  Octets,       // `Taille` bytes as they stand: a block the routine copies whole (a record's
                // array of flags or rights), never one it decodes by offsets
  Bourrage,     // `Taille` bytes skipped
  Reference,    // 4 bytes: an ident of table `Table`; its record number comes with it (0: none)
  Suite,        // no bytes: what follows the layout may be there and is not read (a layout of
                // one value that a longer block does not refuse)
  Article,      // a file record of the table's current layout
  Champ,        // field `Champ` of the table in file form (a field change): converted to its
                // memory form; a reference that names no record refuses the request
  ChampEnParametre,  // field `Champ` given by the request's parameter (32 bits; a narrower field
                     // takes its low bytes): no bytes read
};

struct TChampRequete {
  TGenreLu Genre = TGenreLu::Octet;
  uint16_t Taille = 0;
  const char* Table = nullptr;
  int16_t Champ = -1;
  // Champ: a text may come as its length byte and its characters only (a single field change).
  bool TexteCourt = false;
};

// The layout fields, as a row writes them: `{lu::Texte(30), lu::Octet}`.
namespace lu {
inline constexpr TChampRequete Octet{TGenreLu::Octet};
inline constexpr TChampRequete Mot{TGenreLu::Mot};
inline constexpr TChampRequete Entier{TGenreLu::Entier};
inline constexpr TChampRequete Reel{TGenreLu::Reel};
inline constexpr TChampRequete Simple{TGenreLu::Simple};
inline constexpr TChampRequete Long{TGenreLu::Long};
inline constexpr TChampRequete Suite{TGenreLu::Suite};
inline constexpr TChampRequete Article{TGenreLu::Article};
constexpr TChampRequete Texte(uint16_t capacite) { return {TGenreLu::Texte, capacite}; }
constexpr TChampRequete TexteCompte(uint16_t maximum = 255) { return {TGenreLu::TexteCompte, maximum}; }
constexpr TChampRequete TexteTermine(uint16_t taille) { return {TGenreLu::TexteTermine, taille}; }
constexpr TChampRequete Codee(uint16_t taille) { return {TGenreLu::Codee, taille}; }
constexpr TChampRequete Octets(uint16_t taille) { return {TGenreLu::Octets, taille}; }
constexpr TChampRequete Bourrage(uint16_t taille) { return {TGenreLu::Bourrage, taille}; }
constexpr TChampRequete Reference(const char* extension) { return {TGenreLu::Reference, 4, extension}; }
// The layouts of one field that many rows read.
inline constexpr TChampRequete UN_OCTET[] = {Octet};
inline constexpr TChampRequete UN_ENTIER[] = {Entier};
inline constexpr TChampRequete UN_REEL[] = {Reel};
inline constexpr TChampRequete UN_ARTICLE[] = {Article};
inline constexpr TChampRequete UN_TEXTE_COMPTE[] = {TexteCompte()};
}  // namespace lu

// The most fields a layout holds (a creation record laid out field by field).
inline constexpr size_t CHAMPS_LUS_MAX = 24;

enum class TFormeRequete : uint8_t {
  Table,          // once, no record made current
  Parametre,      // on the record of the parameter's ident
  Liste,          // once, the ident buffer after the layout in the context's list
  ChaqueDeListe,  // on each record of the ident buffer after the layout
};

// A routine that refuses: a code the family does not serve though the engine would.
inline bool Refuser(TContexteRequete&) { return false; }

// The routine of a row: true when done (result 1), false when refused or failed (result 0).
using TRoutineRequete = bool (*)(TContexteRequete& requete);

struct TRequeteTable {
  uint16_t Operation = 0;
  std::span<const TChampRequete> Disposition{};
  // Null: the engine's own row of the operation (a common code, a field change of the
  // description), under this row's rights; the layout and form are then the engine's.
  TRoutineRequete Routine = nullptr;
  TFormeRequete Forme = TFormeRequete::Table;
  // Who may run it, asked under the request's session; null: whoever may send the family's
  // requests.
  bool (*Autorise)() = nullptr;
  // Rights of the code in exclusive mode (RequeteDetenteurExclusif, RequeteAutresEnModeExclusif,
  // RequeteSauveParametres of the dispatch); 0: the family's. A row with rights is registered
  // under its own code.
  uint8_t Droits = 0;
};

// Routines that call a routine of the table's unit on the current record or the whole table:
// `Routine<F>` answers F's answer, `RoutineFaite<F>` runs F and answers true (F's answer, if any,
// is no result: a deletion that answers false to serve as a walk step).
template <auto F>
bool Routine(TContexteRequete&) {
  return F();
}
template <auto F>
bool RoutineFaite(TContexteRequete&) {
  F();
  return true;
}

// A row of a family that no table owns: the one way to serve a code outside a table's
// description (EnregistrerFamilleLignes, below).
// - `Table` names the table whose records the code works on (the photos: of a student, a class,
//   a group, a teacher): that table's dispatcher runs the row as one of its own (the
//   parameter's record, the ident buffer of its records, its base); the form `ChaqueDeListe`
//   (which answers under the table's own family) is not for such rows.
// - No table (null): the row runs on its layout alone (the base settings, the establishment's
//   header and logo, the letters service, the web inputs): form `Table` only, and no layout
//   field that needs a table (`Article`, `Champ`, `ChampEnParametre`).
// `Jusqua`: the row serves the operations from `Ligne.Operation` to `Jusqua` (0: its operation
// alone), for a family whose codes are data of their own (the settings families: each code a
// setting whose width and form its list holds). Rights are the family's (the wire's); a row
// gives none of its own.
struct TRequeteFamille {
  const char* Table = nullptr;
  TRequeteTable Ligne{};
  uint16_t Jusqua = 0;
};

// A row's layout is in bounds of what the context holds.
constexpr bool EstRequeteTableValide(const TRequeteTable& r) {
  if (r.Disposition.size() > CHAMPS_LUS_MAX) return false;
  if (FonctionsDescriptionLisibles() && r.Routine == nullptr && !r.Disposition.empty()) return false;
  for (const TChampRequete& c : r.Disposition) {
    if ((c.Genre == TGenreLu::Texte || c.Genre == TGenreLu::Octets || c.Genre == TGenreLu::Bourrage ||
         c.Genre == TGenreLu::TexteTermine || c.Genre == TGenreLu::Codee) &&
        c.Taille == 0)
      return false;
    if (c.Genre == TGenreLu::Reference && c.Table == nullptr) return false;
  }
  return true;
}

// A family row is valid: a routine, a layout in bounds, and what its table (or having none)
// allows.
constexpr bool EstRequeteFamilleValide(const TRequeteFamille& l) {
  if ((FonctionsDescriptionLisibles() && l.Ligne.Routine == nullptr) || !EstRequeteTableValide(l.Ligne) ||
      l.Ligne.Forme == TFormeRequete::ChaqueDeListe || l.Ligne.Droits != 0 ||
      (l.Jusqua != 0 && l.Jusqua < l.Ligne.Operation))
    return false;
  if (l.Table != nullptr) return true;
  if (l.Ligne.Forme != TFormeRequete::Table) return false;
  for (const TChampRequete& c : l.Ligne.Disposition)
    if (c.Genre == TGenreLu::Article || c.Genre == TGenreLu::Champ || c.Genre == TGenreLu::ChampEnParametre)
      return false;
  return true;
}

// Serves family `famille` (its number << 16) with rows (`TRequeteFamille`): the one way to serve
// a code that no table's description names. The code's row (its operation, or the range up to
// its `Jusqua`; the first that matches) runs under its table's dispatcher (a domain table's
// `ExecuterRequete`), or, a row with no table, on its own: its `Autorise`, its layout read by the
// checked reader (refused: 0), its routine (true 1, false 0). A code no row names, or whose table
// is not served, is refused (0); a row with no table serves only the wire's form of its code
// (0x8FFFyyyy), as a table's rows do. `options` are the dispatch's (RequeteTraitementPropre when
// the routines open their own brackets); the codes' rights are the wire's. `lignes` stay alive
// (constant data); none removes the family. A row that is not valid for such a family throws
// std::logic_error.
void EnregistrerFamilleLignes(uint32_t famille, uint8_t options, std::span<const TRequeteFamille> lignes);
// The rows registered so, with their codes, in the order of their families.
std::vector<std::pair<uint32_t, const TRequeteFamille*>> LignesFamillesEnregistrees();

// What rows need of the tables above this library: the engine of the domain tables installs it
// when it registers a table (no table registered: a row naming one is refused, a reference
// names no record).
struct TTablesDesLignes {
  // Runs row `ligne` under the dispatcher of table `extension` (0: no such table).
  uint8_t (*Executer)(const char* extension, const TRequeteTable& ligne, uint32_t code, uint32_t parametre,
                      uint32_t longueur, const void* donnees) = nullptr;
  // The record of table `extension` that `ident` names (0: ident 0, none, or no such table).
  uint32_t (*Reference)(const char* extension, uint32_t ident) = nullptr;
};
void DefinirTablesDesLignes(const TTablesDesLignes& tables);
const TTablesDesLignes& TablesDesLignes();

}  // namespace korvale
