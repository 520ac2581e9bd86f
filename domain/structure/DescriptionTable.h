#pragma once
// The description of a domain table: everything that differs from one table to the next, as
// data. One engine (TableDomaine.h) reads it and does the rest: declaration in every base,
// conversions between the memory record and the file record of every version, keys, searches,
// walks, creation with its ident, changes and deletions with their notices, the request
// family's common codes, the table's form in a mono-file and its counter update.
//
// A table's unit declares, in this order:
//   1. its memory record, a packed struct whose offsets and size are static_asserted
//      (`int32_t Position` at 0 and `uint32_t Ident` at 4 come first, in every table);
//   2. its fields, as an X-macro list handed to KORVALE_CHAMPS_TABLE: one line per field after
//      the position, in memory order, with its nature (value, text, reference to another
//      table, memory only); a reference states what its owner's deletion does to it
//      (`champ::Reference(".CLA").Effacer()`, TRegleSuppression), and a record named by a kind
//      and a number states its kinds' rules in the description (`ReferenceParGenre`). The macro
//      gives the field table and one enumerator per field;
//   3. its file layouts, oldest first, the last being the current one: each applies to the
//      files older than its version and gives its record size and its fields in file order
//      (an empty list: every field but the memory-only ones, at their memory widths);
//   4. its own keys (the engine supplies key 1, the ident, and the file-position key after the
//      table's own keys, unless the table writes them itself), its request rows
//      (LignesRequetes.h), then the description itself, checked at compile time with
//      `static_assert(EstDescriptionValide(...))`.
// An odd layout that is not a field map gives its own converters in its layout entry.
//
// Rules the engine applies to every field (and a table never writes by hand): a text is cut to
// its field's capacity on every write and read; a value field of another width on file is
// copied over the shorter width and zero-filled; a reference is a record number of the
// referenced table in memory and that record's ident on file and on the wire (0 = none); a
// memory-only field never reaches the file nor the wire and gets its blank value on every read;
// a reference to a table that no unit has registered keeps its ident both ways.
// Everything here is constexpr data; nothing is allocated.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <type_traits>

#include "network/orders/LignesRequetes.h"
#include "foundation/system/ComparateursCles.h"

namespace korvale {
class TResultat;
}

namespace korvale {

enum class TGenreChamp : uint8_t {
  Valeur,        // bytes copied as they stand (integers, reals, flags, sets, weekly domains)
  Texte,         // length-prefixed 8-bit text of capacity width - 1
  Reference,     // record number in memory, ident on file (4 bytes)
  MemoireSeule,  // never stored nor sent
  Code,          // a coded login or password: a short string in memory; on file and on the wire
                 // its characters without the length byte (width - 1 bytes, zero-filled), read
                 // back whole, every byte counting, as the coder reads a stored value
};

// What the deletion of a referenced record (the owner) does to the records whose reference
// field names it, as a foreign key's rule: every reference field states one, beside the field.
//   Effacer    the field is cleared (0) and the record rewritten: the common rule;
//   Cascade    the referring record is deleted with its own cascades and rules: a record that
//              means nothing without its owner, or whose 0 means something else ("whole year");
//   Refuser    the owner's deletion is refused while a record names it;
//   Conserver  the number is kept on purpose (history), with the reason beside the field.
// A record number is given again to later records, so a reference that survives its owner's
// deletion would name the next owner: a field without a rule is refused.
enum class TRegleSuppression : uint8_t { Aucune, Effacer, Cascade, Refuser, Conserver };

// What a field is, as written in a field list.
struct TNatureChamp {
  TGenreChamp Genre = TGenreChamp::Valeur;
  const char* TableReferencee = nullptr;  // extension of the referenced table (references)
  bool Rogner = false;                    // texts: surrounding spaces dropped on every change
  // References: the message of a reference lost while a file was read ("Pilier Inexistant");
  // null: the engine's ("<field> : <table> <ident> inexistant").
  const char* MessagePerte = nullptr;
  // Enumerated value fields: the values a change may set (bit v: value v, 0..63; the field read
  // as an unsigned integer of its width); 0: any value. A value read from a file is kept as it
  // stands; only creations and changes are refused.
  uint64_t Permises = 0;
  // References: a value that designates no record and is kept as it stands on file, on the wire
  // and in every existence check (a follow-up's free letter, -1); 0: none.
  uint32_t Gardee = 0;
  // References: what the owner's deletion does (above) and, for `Conserver`, why.
  TRegleSuppression Regle = TRegleSuppression::Aucune;
  const char* Raison = nullptr;
  // The rule written after the reference: `champ::Reference(".CLA").Cascade()`.
  constexpr TNatureChamp Effacer() const { return AvecRegle(TRegleSuppression::Effacer, nullptr); }
  constexpr TNatureChamp Cascade() const { return AvecRegle(TRegleSuppression::Cascade, nullptr); }
  constexpr TNatureChamp Refuser() const { return AvecRegle(TRegleSuppression::Refuser, nullptr); }
  constexpr TNatureChamp Conserver(const char* raison) const { return AvecRegle(TRegleSuppression::Conserver, raison); }

 private:
  constexpr TNatureChamp AvecRegle(TRegleSuppression regle, const char* raison) const {
    TNatureChamp n = *this;
    n.Regle = regle;
    n.Raison = raison;
    return n;
  }
};
// A reference field states its deletion rule (a kept number its reason); other fields none.
constexpr bool EstRegleSuppressionValide(const TNatureChamp& n) {
  if (n.Genre != TGenreChamp::Reference) return n.Regle == TRegleSuppression::Aucune;
  if (n.Regle == TRegleSuppression::Conserver) return n.Raison != nullptr && n.Raison[0] != 0;
  return n.Regle != TRegleSuppression::Aucune;
}
// `valeur` is the reference's kept value.
constexpr bool EstValeurGardee(const TNatureChamp& n, uint32_t valeur) { return n.Gardee != 0 && valeur == n.Gardee; }
namespace champ {
inline constexpr TNatureChamp Valeur{TGenreChamp::Valeur, nullptr};
inline constexpr TNatureChamp Texte{TGenreChamp::Texte, nullptr};
inline constexpr TNatureChamp TexteRogne{TGenreChamp::Texte, nullptr, true};
inline constexpr TNatureChamp MemoireSeule{TGenreChamp::MemoireSeule, nullptr};
inline constexpr TNatureChamp Code{TGenreChamp::Code, nullptr};
constexpr TNatureChamp Reference(const char* extension) { return {TGenreChamp::Reference, extension}; }
constexpr TNatureChamp Reference(const char* extension, const char* messagePerte) {
  return {TGenreChamp::Reference, extension, false, messagePerte};
}
// A reference that also takes the value `gardee` (kept as it stands, designating no record).
constexpr TNatureChamp ReferenceGardant(const char* extension, const char* messagePerte, uint32_t gardee) {
  return {TGenreChamp::Reference, extension, false, messagePerte, 0, gardee};
}
// A value field that takes one of the listed values (0..63): `champ::Parmi(0, 2)`.
template <class... V>
constexpr TNatureChamp Parmi(V... valeurs) {
  TNatureChamp n = Valeur;
  n.Permises = ((uint64_t{1} << valeurs) | ...);
  return n;
}
// A value field that takes the values from `premiere` to `derniere` (0..63): `champ::Plage(1, 3)`.
constexpr TNatureChamp Plage(unsigned premiere, unsigned derniere) {
  TNatureChamp n = Valeur;
  for (unsigned v = premiere; v <= derniere; ++v) n.Permises |= uint64_t{1} << v;
  return n;
}
}  // namespace champ

struct TChampTable {
  const char* Nom;
  uint16_t Offset;   // in the memory record
  uint16_t Largeur;  // in the memory record
  TNatureChamp Nature;
};

// One place of a file layout: a field at a width (0: its natural width), or `Largeur` bytes of
// filler (Champ = AUCUN_CHAMP: written as zeros, skipped on read). A raw place (`Brut`) copies
// the field's memory bytes as they stand both ways, at its memory width by default: a reference
// kept as a record number, a memory-only mark that this layout alone stores.
inline constexpr int16_t AUCUN_CHAMP = -1;
struct TPlaceFichier {
  int16_t Champ = AUCUN_CHAMP;
  uint16_t Largeur = 0;
  bool Brut = false;
};
// `largeur` bytes of filler in a layout's places.
constexpr TPlaceFichier Bourrage(uint16_t largeur) { return {AUCUN_CHAMP, largeur}; }
constexpr TPlaceFichier PlaceBrute(int16_t champ, uint16_t largeur = 0) { return {champ, largeur, true}; }

// A converter for a layout that is not a field map: file record to memory record (which holds
// the blank record), or memory record to file record (zero-filled). False: conversion error.
using TConversionArticle = bool (*)(const uint8_t* source, uint8_t* destination);
// Run after each record of a base file of this layout was read and inserted (the file record,
// the memory record): what a layout carries beyond the table's fields (an older link).
using TApresLectureArticle = void (*)(const uint8_t* fichier, const uint8_t* memoire);

struct TDispositionFichier {
  // The layout of the files older than this version (four numbers); all zero: every later file
  // (the current layout, which is the last one).
  uint32_t Avant[4] = {0, 0, 0, 0};
  uint16_t Taille = 0;                       // record size on file
  std::span<const TPlaceFichier> Places{};   // empty: the natural layout
  TConversionArticle Lire = nullptr;         // odd layouts only
  TConversionArticle Ecrire = nullptr;
  TApresLectureArticle ApresLecture = nullptr;  // base files of this layout only
  // A field map's odd bytes, read after the map (file record to memory record): values an older
  // layout holds in another form, defaults of the fields it lacks.
  TConversionArticle Completer = nullptr;
  // A class table's versioned subclass for this layout: the suffix its class name takes
  // ("8_0_0": TNetAgent8_0_0); null: the table's own class (always so for the current layout).
  const char* SuffixeClasse = nullptr;
  // A table whose file slice was renamed with a new layout: its extension and item version in
  // the base files of this layout (".INF" and 9.0.0.0 before ".IFI" and 10.0.0.0); null and
  // zeros: the description's.
  const char* Extension = nullptr;
  uint32_t Depuis[4] = {0, 0, 0, 0};
};

struct TSegmentCle {
  uint16_t Offset = 0;
  uint16_t Largeur = 0;
  TComparateurCle Comparer = nullptr;  // null: no segment
};
inline constexpr int32_t SEGMENTS_PAR_CLE = 13;
struct TCleTable {
  bool Unique = false;
  TSegmentCle Segments[SEGMENTS_PAR_CLE] = {};
};

// A field change served by the request handler: operation 0x02yy sets field `Champ` of the
// record whose ident is the request's parameter, the data holding the field in file form; the
// list form's data are the field then an ident buffer [count][ident x count], or, with
// `ValeurEnParametre`, the ident buffer alone, the value being the parameter (32 bits, of which
// a narrower field takes its low bytes). A reference that names no record is refused.
struct TRequeteChampTable {
  uint16_t Operation = 0;
  int16_t Champ = AUCUN_CHAMP;
  bool Liste = false;
  bool ValeurEnParametre = false;
};

// The table's default rows and, for tables that hold some, its blank record's defaults.
using TInitialisationArticle = void (*)(uint8_t* article);
using TCreationParDefaut = void (*)();

// A verifier of the table's records, run by the base's verification on each record in turn.
// `Texte` begins its message ("Vérification Agent : Perte référence fonction "), the record's
// trace text ("Ident = %d;") follows. With `Verifier` null, the check is that reference field
// `Champ` designates a record of its table (or none, unless `ZeroPerdu`: the record must name
// one); with `Reparer` null, the repair clears that field. `Reparer` gets the record (current, its buffer) and how many repairs it has had
// (counted before each repair, from 1); the record is rewritten after the repair. A record
// still failing after 3 repairs is left as it stands.
using TVerificationArticleTable = bool (*)(const uint8_t* article);  // true: the record is sound
using TReparationArticleTable = void (*)(uint8_t* article, int32_t reparations);
// A repair may instead delete the record through the table's own routine (`Supprimer`, on the
// current record, true when it went): no further check then runs on that record, and the
// deletion is reported by `TexteSupprime` or `TexteNonSupprime` (when given), each followed by
// the record's trace text.
using TSuppressionArticleTable = bool (*)();
struct TVerificateurTable {
  const char* Texte = nullptr;
  int16_t Champ = AUCUN_CHAMP;
  TVerificationArticleTable Verifier = nullptr;
  TReparationArticleTable Reparer = nullptr;
  TSuppressionArticleTable Supprimer = nullptr;
  const char* TexteSupprime = nullptr;
  const char* TexteNonSupprime = nullptr;
  // The repair deletes the record (a link that lost what it links) instead of rewriting it.
  bool SupprimerArticle = false;
  // The field form (`Champ`, no `Verifier`): a reference 0 is lost too, the record standing only
  // for what it names (a relation, a student's record).
  bool ZeroPerdu = false;
  // The field form: while the referenced table is not registered (its unit not started), the
  // reference stands, for nothing can judge it.
  bool TableAbsenteSaine = false;
  // The field form: the loss is reported and the reference kept as it stands (the repair
  // rewrites the record unchanged) instead of cleared; no `Reparer` or deletion beside it.
  bool GarderPerdue = false;
};
// ---- The table's deletion routine as a verifier's `Supprimer`
// A deletion routine whose first parameter says whether to force it (a default record deleted
// too), run on the current record with that flag and every other parameter at zero (run, not
// only checked; no answer kept): `.Supprimer = SupprimerVerifie<&SupprimerStage>`.
template <auto Routine, bool Forcer = false>
bool SupprimerVerifie() {
  return []<class... A>(bool (*routine)(bool, A...)) { return routine(Forcer, A{}...); }(Routine);
}

// The trace text of a record in the verifiers' messages ("Ident = 5;Nom = X;"); none: "Ident = n;".
using TTexteTraceArticle = std::string (*)(const uint8_t* article);
// A trace text made of the record's own fields only is declared instead (`ChampsTrace`): each
// field written "Libelle = value;" in turn, a text field as its text, a 4-byte value or reference
// field as its number ("Ident = 5;Cours = 12;"); the label carries any padding the text has.
struct TChampTrace {
  const char* Libelle = nullptr;
  int16_t Champ = AUCUN_CHAMP;
};

// What a mono-file read knows of one record beyond its memory form: the file record as read, and
// the reference fields whose ident named no record of the base (cleared to 0 in memory, where a
// reference to nothing and no reference then look alike). An odd layout's converter reports none.
struct TLectureArticleFichier {
  const uint8_t* Fichier = nullptr;
  std::span<const int16_t> ReferencesPerdues{};  // field indexes
  constexpr bool EstReferencePerdue(int16_t champ) const {
    for (int16_t c : ReferencesPerdues)
      if (c == champ) return true;
    return false;
  }
};
// The keep-or-drop rule of a mono-file read, on the memory record alone or with what the read
// knows (`TLectureArticleFichier`); either form is given as a plain function (or captureless
// lambda). Empty: every record is kept.
class TRegleGarderMonoFichier {
 public:
  using TSurArticle = bool (*)(const uint8_t* article);
  using TSurLecture = bool (*)(const uint8_t* article, const TLectureArticleFichier& lecture);
  constexpr TRegleGarderMonoFichier() = default;
  constexpr TRegleGarderMonoFichier(std::nullptr_t) {}
  template <class F>
    requires std::is_convertible_v<F, TSurArticle>
  constexpr TRegleGarderMonoFichier(F regle) : surArticle_(regle) {}
  template <class F>
    requires(std::is_convertible_v<F, TSurLecture> && !std::is_convertible_v<F, TSurArticle>)
  constexpr TRegleGarderMonoFichier(F regle) : surLecture_(regle) {}
  constexpr explicit operator bool() const { return surArticle_ != nullptr || surLecture_ != nullptr; }
  bool operator()(const uint8_t* article, const TLectureArticleFichier& lecture) const {
    if (surLecture_ != nullptr) return surLecture_(article, lecture);
    return surArticle_ == nullptr || surArticle_(article);
  }

 private:
  TSurArticle surArticle_ = nullptr;
  TSurLecture surLecture_ = nullptr;
};

// How the domain base declares the table. Plain: the engine's declaration, its number stored at
// its code. Class table: the table has a class name of its own, a versioned subclass name per
// older layout (DonnerClassePourVersion), and usually no code. Class declared as plain: a class
// name, declared and numbered as a plain table.
enum class TFormeDeclaration : uint8_t { Simple, Classe, ClasseCommeSimple };

// ---- References by kind ----
// A record that names another by a kind and a record number rather than by a reference field (a
// sent letter's recipient: a student, a teacher, a guardian; a follow-up's source: an absence, a
// lateness, an event): the value field `Champ` holds a record number of the table that the kind
// in the one-byte value field `ChampGenre` (plain or enumerated: `champ::Plage(1, 5)`) gives. Each kind whose owner's deletion must reach the
// records naming it names that table and its rule, as a reference field does (TRegleSuppression):
// `Cascade` deletes them with their own cascades and rules, `Effacer` clears `Champ` and rewrites
// them. The engine applies these rules with the fields' (`LibererReferences`), before them; a
// kind not listed is left as it stands (its owner's deletion does not reach it).
struct TGenreReference {
  uint8_t Genre = 0;
  const char* Table = nullptr;  // extension of the kind's table
  TRegleSuppression Regle = TRegleSuppression::Aucune;
};
struct TReferenceParGenre {
  int16_t ChampGenre = AUCUN_CHAMP;  // the kind (1 byte)
  int16_t Champ = AUCUN_CHAMP;       // the record number (4 bytes) in the kind's table
  std::span<const TGenreReference> Genres{};
};
// The kind of `genres` whose kind byte is `genre`; null when none lists it.
constexpr const TGenreReference* GenreReference(std::span<const TGenreReference> genres, uint8_t genre) {
  for (const TGenreReference& g : genres)
    if (g.Genre == genre) return &g;
  return nullptr;
}
// The table whose records kind byte `genre` names; null for a kind `genres` does not list. A
// table's converters and requests read their kinds' tables here, so that no kind names a table
// without the rule its owner's deletion applies.
constexpr const char* TableDuGenre(std::span<const TGenreReference> genres, uint8_t genre) {
  const TGenreReference* g = GenreReference(genres, genre);
  return g == nullptr ? nullptr : g->Table;
}

// ---- What a teachers' file does with the table's records ----
// A teacher's file (EstModeFichierProfesseur) holds the table's slice as any mono-file does.
// `Lus`: its records are read as any mono-file's (or as the unit's own reading decides);
// `Passes`: they are read past, each record of the layout of the file's version, with the
// reader's check after each one (a table whose records a teacher never brings back);
// `Correspondances`: each record read stands for the base's record of its ident, else for the
// one equal on the unique key `CleFichierProfesseur`, else for the record the table's routine
// `CreerAbsentFichierProfesseur` makes of it (its ident; 0, or no routine: none), and is not
// inserted (a table the teacher's other records name: TTableDomaine::LireCorrespondancesMonoFichier).
enum class TFichierProfesseur : uint8_t { Lus, Passes, Correspondances };
using TCreationAbsentFichierProfesseur = uint32_t (*)(const uint8_t* article);

struct TDescriptionTable {
  const char* Extension = nullptr;  // ".TLG": its slice of the base file, its mono-file entry
  const char* Nom = nullptr;        // null: the extension (only a few tables differ)
  int16_t Code = -1;                // table code 0..152 (DonnerNumerosTables); -1: none
  int16_t Compteur = -1;            // word of the base's ident counters; -1: none
  uint16_t Famille = 0;             // request family (0x72 for 0x8072yyyy); 0: none
  std::span<const TRequeteChampTable> RequetesChamps{};  // the family's field changes
  uint16_t TailleMemoire = 0;
  std::span<const TChampTable> Champs{};
  std::span<const TDispositionFichier> Dispositions{};  // oldest first; the last is current
  // The table's keys. When the first is not a unique key on the ident alone, the engine supplies
  // key 1 (the ident, unique) before them, so they are keys 2..n; with `ClePosition` 0 it supplies
  // the file-position key (not unique) after them, as the last key. A table that writes its ident
  // key, or names its position key, keeps its own.
  std::span<const TCleTable> Cles{};
  uint8_t ClePosition = 0;                             // the file-position key; 0: supplied, last
  TInitialisationArticle Initialiser = nullptr;        // null: the blank record is all zeros
  // The memory-only fields of a record read with command `commande` (a base file's record and a
  // created record's notice: CM_Creation; a change notice: CM_Modification), `avant` the values
  // the target buffer held before the read; null: the blank record's, whatever the command.
  void (*LireMemoireSeule)(uint8_t commande, const uint8_t* avant, uint8_t* memoire) = nullptr;
  TCreationParDefaut CreerParDefaut = nullptr;         // request 0x0000 and a new base's rows
  uint32_t Depuis[4] = {0, 0, 0, 0};                   // the base-file version it exists from
  // The base-file version it no longer exists from: only bases of an older version declare it
  // (a table that older files alone hold); zeros: every version.
  uint32_t Jusqua[4] = {0, 0, 0, 0};
  // The records' layouts in a mono-file, oldest first like `Dispositions`; empty: the same.
  std::span<const TDispositionFichier> DispositionsMonoFichier{};
  // Run after the table was loaded, once its ident counter is up to date (repairs).
  void (*ApresChargement)() = nullptr;
  // Run after `ApresChargement` when the load raised the ident counter to a higher ident read
  // (a table whose records are sums rebuilds them).
  void (*ApresCompteurReleve)() = nullptr;
  // Records read from a mono-file take new idents from the counter (the file's are dropped).
  bool NouveauxIdentsMonoFichier = false;
  // A record read from a mono-file that this answers false for is dropped, with no error (a
  // record whose owner the base does not hold, or that names a record the base does not hold
  // where none would change its meaning); null: every record is kept.
  TRegleGarderMonoFichier GarderMonoFichier = nullptr;
  // ---- Class tables and the table object ----
  TFormeDeclaration Forme = TFormeDeclaration::Simple;
  const char* Classe = nullptr;          // "TNetMotifDeSortie"; null: the plain table's class
  // The table object numbers its new records itself (its counter + 1) and keeps its counter
  // at the highest ident read; the base's ident counters are then not used (Compteur -1).
  bool NumerotationAutomatique = false;
  // The after-read action, run once the table was read from a base file, unless the base is
  // being created; null: a plain table runs its default rows, a class table nothing.
  TCreationParDefaut ApresLecture = nullptr;
  std::span<const TVerificateurTable> Verificateurs{};
  TTexteTraceArticle TexteTrace = nullptr;             // the verifiers' trace text of a record
  std::span<const TChampTrace> ChampsTrace{};          // or its declared fields (not both)
  // The key whose order the base file's records are written in; 0: the ident key.
  uint8_t CleEcriture = 0;
  // Who may read the coded fields (logins, passwords) of the change notices the other clients
  // receive, asked under each receiver's session; null: administration sessions.
  bool (*LireChampsCodes)() = nullptr;
  // The modification-rights hook: run, with its flag clear, after each change of one of the
  // table's records was written and announced, the table's current record kept (the classes and
  // groups evaluate the connected teacher's data perimeter again); null: none.
  bool (*ModificationPermise)(bool drapeau) = nullptr;
  // The table's own request codes (LignesRequetes.h), asked before the engine's common codes.
  std::span<const TRequeteTable> Requetes{};
  // The comparison of one record of the table as two bases hold it (memory records, each with
  // the index of its base): none when they agree, else the differences as one error; null: the
  // records are never found different.
  TResultat* (*ComparerArticles)(const uint8_t* article1, int32_t base1, const uint8_t* article2, int32_t base2) = nullptr;
  // The records it names by a kind and a record number, with their deletion rules (above).
  const TReferenceParGenre* ReferenceParGenre = nullptr;
  // What a teachers' file does with its records (above), and the key its records are matched on.
  TFichierProfesseur FichierProfesseur = TFichierProfesseur::Lus;
  uint8_t CleFichierProfesseur = 0;
  TCreationAbsentFichierProfesseur CreerAbsentFichierProfesseur = nullptr;
};

// ---- The keys as the engine declares them ----
inline constexpr TCleTable CLE_IDENT_TABLE{true, {{4, 4, ComparerCardinaux}}};
inline constexpr TCleTable CLE_POSITION_TABLE{false, {{0, 4, ComparerEntiers}}};
// The table writes key 1 (a unique key on the ident alone) itself.
constexpr bool EstCleIdentEcrite(const TDescriptionTable& d) {
  if (d.Cles.empty()) return false;
  const TCleTable& k = d.Cles[0];
  return k.Unique && k.Segments[0].Offset == 4 && k.Segments[0].Largeur == 4 && k.Segments[1].Comparer == nullptr;
}
constexpr size_t NombreClesTable(const TDescriptionTable& d) {
  return d.Cles.size() + (EstCleIdentEcrite(d) ? 0 : 1) + (d.ClePosition == 0 ? 1 : 0);
}
// Key `cle` (1..NombreClesTable) of the table, supplied or its own.
constexpr const TCleTable& CleTable(const TDescriptionTable& d, size_t cle) {
  const size_t decalage = EstCleIdentEcrite(d) ? 1 : 2;
  if (decalage == 2 && cle == 1) return CLE_IDENT_TABLE;
  if (cle - decalage < d.Cles.size()) return d.Cles[cle - decalage];
  return CLE_POSITION_TABLE;
}
constexpr uint8_t ClePositionTable(const TDescriptionTable& d) {
  return d.ClePosition != 0 ? d.ClePosition : static_cast<uint8_t>(NombreClesTable(d));
}

// ---- Compile-time checks of a description ----
constexpr bool EstChampDansArticle(const TChampTable& c, uint16_t taille) {
  return c.Largeur > 0 && c.Offset >= 8 && uint32_t(c.Offset) + c.Largeur <= taille &&
         (c.Nature.Genre != TGenreChamp::Reference || (c.Largeur == 4 && c.Nature.TableReferencee != nullptr)) &&
         ((c.Nature.Genre != TGenreChamp::Texte && c.Nature.Genre != TGenreChamp::Code) || c.Largeur >= 2) &&
         (c.Nature.Permises == 0 || (c.Nature.Genre == TGenreChamp::Valeur && c.Largeur <= 4));
}
// An enumerated field's value in `article` (a memory record) is one it allows; any value of a
// field that lists none.
constexpr bool EstValeurPermise(const TChampTable& c, const uint8_t* article) {
  if (c.Nature.Permises == 0) return true;
  uint32_t v = 0;
  for (uint16_t i = 0; i < c.Largeur; ++i) v |= uint32_t(article[c.Offset + i]) << (8 * i);
  return v < 64 && ((c.Nature.Permises >> v) & 1) != 0;
}
// A field's width on file when its layout does not give another: a reference takes 4 bytes, a
// coded text its characters, a memory-only field none.
constexpr uint16_t LargeurNaturelle(const TChampTable& c) {
  switch (c.Nature.Genre) {
    case TGenreChamp::Reference: return 4;
    case TGenreChamp::Code: return static_cast<uint16_t>(c.Largeur - 1);
    case TGenreChamp::MemoireSeule: return 0;
    default: return c.Largeur;
  }
}
constexpr uint16_t LargeurPlace(const TDescriptionTable& d, const TPlaceFichier& p) {
  if (p.Largeur != 0 || p.Champ < 0) return p.Largeur;
  return p.Brut ? d.Champs[size_t(p.Champ)].Largeur : LargeurNaturelle(d.Champs[size_t(p.Champ)]);
}
// The size of a layout as its places give it (the natural layout: every stored field).
constexpr uint32_t TailleDisposition(const TDescriptionTable& d, const TDispositionFichier& f) {
  uint32_t n = 0;
  if (f.Places.empty()) {
    for (const TChampTable& c : d.Champs) n += LargeurNaturelle(c);
    return n;
  }
  for (const TPlaceFichier& p : f.Places) n += LargeurPlace(d, p);
  return n;
}
// Layouts oldest first, the last (only) one for every later file; each a field map of its size
// or an odd layout with both converters.
constexpr bool SontDispositionsValides(const TDescriptionTable& d, std::span<const TDispositionFichier> liste) {
  for (size_t i = 0; i < liste.size(); ++i) {
    const TDispositionFichier& f = liste[i];
    const bool derniere = i + 1 == liste.size();
    if (derniere != (f.Avant[0] == 0 && f.Avant[1] == 0 && f.Avant[2] == 0 && f.Avant[3] == 0)) return false;
    if (f.Taille == 0) return false;
    if (FonctionsDescriptionLisibles() && (f.Lire == nullptr) != (f.Ecrire == nullptr)) return false;
    for (const TPlaceFichier& p : f.Places)
      if (p.Champ >= int32_t(d.Champs.size()) || (p.Champ < 0 && p.Largeur == 0) ||
          (p.Champ >= 0 && !p.Brut && d.Champs[size_t(p.Champ)].Nature.Genre == TGenreChamp::MemoireSeule))
        return false;
    if (FonctionsDescriptionLisibles() && f.Lire == nullptr && TailleDisposition(d, f) != f.Taille) return false;
  }
  return true;
}
// A reference by kind: two value fields of the record, the kind's one byte and the number's four;
// each kind listed once, with its table and a rule that deletes or clears.
constexpr bool EstReferenceParGenreValide(const TDescriptionTable& d) {
  const TReferenceParGenre* r = d.ReferenceParGenre;
  if (r == nullptr) return true;
  const auto estValeur = [&d](int16_t champ, uint16_t largeur) {
    return champ >= 1 && size_t(champ) < d.Champs.size() && d.Champs[size_t(champ)].Nature.Genre == TGenreChamp::Valeur &&
           d.Champs[size_t(champ)].Largeur == largeur;
  };
  if (!estValeur(r->ChampGenre, 1) || !estValeur(r->Champ, 4) || r->Genres.empty()) return false;
  for (size_t i = 0; i < r->Genres.size(); ++i) {
    const TGenreReference& g = r->Genres[i];
    if (g.Table == nullptr || (g.Regle != TRegleSuppression::Cascade && g.Regle != TRegleSuppression::Effacer))
      return false;
    for (size_t j = 0; j < i; ++j)
      if (r->Genres[j].Genre == g.Genre) return false;
  }
  return true;
}
// Fields in memory order, in bounds and without overlap, each reference with its deletion rule; the header (position, ident) before
// them; every layout a field map of its size (or an odd layout with both converters); key
// segments in bounds; key 1 the ident; the file-position key on the position.
constexpr bool EstDescriptionValide(const TDescriptionTable& d) {
  if (d.Extension == nullptr || d.TailleMemoire < 8 || d.Dispositions.empty()) return false;
  if (d.Code < -1 || d.Code > 152 || d.Compteur < -1 || d.Compteur > 153 || d.Famille > 0xFFF) return false;
  if (d.CleEcriture > NombreClesTable(d)) return false;
  if (d.Champs.empty() || d.Champs[0].Offset != 4 || d.Champs[0].Largeur != 4) return false;  // the ident
  uint32_t fin = 8;
  for (size_t i = 1; i < d.Champs.size(); ++i) {
    if (!EstChampDansArticle(d.Champs[i], d.TailleMemoire) || d.Champs[i].Offset < fin) return false;
    if (!EstRegleSuppressionValide(d.Champs[i].Nature)) return false;
    fin = uint32_t(d.Champs[i].Offset) + d.Champs[i].Largeur;
  }
  if (!SontDispositionsValides(d, d.Dispositions) || !SontDispositionsValides(d, d.DispositionsMonoFichier)) return false;
  const size_t nombreCles = NombreClesTable(d);
  for (size_t i = 1; i <= nombreCles; ++i) {
    const TCleTable& k = CleTable(d, i);
    if (!FonctionsDescriptionLisibles()) continue;
    if (k.Segments[0].Comparer == nullptr) return false;
    for (const TSegmentCle& s : k.Segments)
      if (s.Comparer != nullptr && (s.Largeur == 0 || uint32_t(s.Offset) + s.Largeur > d.TailleMemoire)) return false;
  }
  for (const TRequeteChampTable& r : d.RequetesChamps)
    if (r.Champ < 1 || r.Champ >= int32_t(d.Champs.size()) || (r.Operation & 0xFF00) != 0x0200 || r.Operation == 0x0200)
      return false;
  if ((d.Forme != TFormeDeclaration::Simple) != (d.Classe != nullptr)) return false;
  if (d.NumerotationAutomatique && d.Compteur != -1) return false;
  for (const TDispositionFichier& f : d.Dispositions)
    if (f.SuffixeClasse != nullptr && (d.Classe == nullptr || &f == &d.Dispositions.back())) return false;
  for (const TVerificateurTable& v : d.Verificateurs)
    if (v.Texte == nullptr || (v.ZeroPerdu && v.Champ == AUCUN_CHAMP) ||
        (FonctionsDescriptionLisibles() && v.Verifier == nullptr &&
                               (v.Champ < 1 || v.Champ >= int32_t(d.Champs.size()) ||
                                d.Champs[size_t(v.Champ)].Nature.Genre != TGenreChamp::Reference)) ||
        (FonctionsDescriptionLisibles() && (v.ZeroPerdu || v.TableAbsenteSaine) && v.Verifier != nullptr) ||
        (v.GarderPerdue && (v.Champ == AUCUN_CHAMP || v.SupprimerArticle ||
                            (FonctionsDescriptionLisibles() &&
                             (v.Verifier != nullptr || v.Reparer != nullptr || v.Supprimer != nullptr)))))
      return false;
  if (!d.ChampsTrace.empty() && FonctionsDescriptionLisibles() && d.TexteTrace != nullptr) return false;
  for (const TChampTrace& t : d.ChampsTrace) {
    if (t.Libelle == nullptr || t.Champ < 0 || t.Champ >= int32_t(d.Champs.size())) return false;
    const TChampTable& c = d.Champs[size_t(t.Champ)];
    if (c.Nature.Genre != TGenreChamp::Texte &&
        (c.Largeur != 4 || (c.Nature.Genre != TGenreChamp::Valeur && c.Nature.Genre != TGenreChamp::Reference)))
      return false;
  }
  for (size_t i = 0; i < d.Requetes.size(); ++i) {
    if (!EstRequeteTableValide(d.Requetes[i])) return false;
    for (size_t j = 0; j < i; ++j)
      if (d.Requetes[j].Operation == d.Requetes[i].Operation) return false;
    for (const TChampRequete& c : d.Requetes[i].Disposition)
      if ((c.Genre == TGenreLu::Champ || c.Genre == TGenreLu::ChampEnParametre) &&
          (c.Champ < 1 || c.Champ >= int32_t(d.Champs.size())))
        return false;
  }
  if (d.ClePosition > nombreCles) return false;
  if (!EstReferenceParGenreValide(d)) return false;
  // Records matched in a teachers' file name a key of the table; no other way names one.
  if ((d.FichierProfesseur == TFichierProfesseur::Correspondances) !=
      (d.CleFichierProfesseur >= 1 && d.CleFichierProfesseur <= nombreCles))
    return false;
  if (FonctionsDescriptionLisibles() && d.CreerAbsentFichierProfesseur != nullptr &&
      d.FichierProfesseur != TFichierProfesseur::Correspondances)
    return false;
  const TSegmentCle& position = CleTable(d, ClePositionTable(d)).Segments[0];
  return position.Offset == 0 && position.Largeur == 4;
}

}  // namespace korvale

// ---- Declaring a table's fields ----
// KORVALE_CHAMPS_TABLE(Espace, TArticle, LISTE) with `#define LISTE(X) X(Ident, champ::Valeur) ...`
// defines namespace `Espace` holding one enumerator per field (its index) and `CHAMPS`, the field
// table, each field's offset and width taken from `TArticle`.
#define KORVALE_CHAMP_ENUMERE(nom, nature) nom,
#define KORVALE_CHAMPS_TABLE(Espace, TArticle, LISTE)                                                   \
  namespace Espace {                                                                                   \
  enum : int16_t { LISTE(KORVALE_CHAMP_ENUMERE) NombreChamps };                                        \
  using TArticleChamps = TArticle;                                                                     \
  inline constexpr ::korvale::TChampTable CHAMPS[] = {LISTE(KORVALE_CHAMP_DECRIT)};                    \
  }
#define KORVALE_CHAMP_DECRIT(nom, nature)                                                               \
  ::korvale::TChampTable{#nom, static_cast<uint16_t>(offsetof(TArticleChamps, nom)),                   \
                         static_cast<uint16_t>(sizeof(TArticleChamps::nom)), ::korvale::nature},
// A key segment on a field of the record.
#define KORVALE_SEGMENT(TArticle, nom, comparer)                                                        \
  ::korvale::TSegmentCle{static_cast<uint16_t>(offsetof(TArticle, nom)),                               \
                         static_cast<uint16_t>(sizeof(TArticle::nom)), comparer}
