#pragma once
// The engine of the domain tables: one `TTableDomaine` per table, built from its description
// (DescriptionTable.h) and registered once at start-up (`EnregistrerTableDomaine`). From then
// on the engine declares the table in every domain base (in the fixed order of
// DeclarationTablesKor), converts its records in every file version, gives its mono-file form,
// associates its counter word with the year's cleaning, serves its request family, and brings
// its ident counter up after a load. A table's unit holds only what is its own (cascades, odd
// converters, special requests) and calls the engine for the rest.
//
// Every routine works on the table of the current base (IndiceBaseCourante). Its current record
// is the Xi table's buffer (`Article()`); routines that only look (searches by reference,
// conversions, counts) keep it through the Xi table's position stack. Changes:
//   - run inside the processing bracket of their request code (0x80FF0000 + operation, FF the
//     family) and the base-modification bracket (1, 0, 2), both as guards;
//   - write the record's slot and send the notice in the same call (TNetXi::Creer, Modifier,
//     Detruire: a deletion writes its hole before the record leaves the table);
//   - report through their Boolean; a refused write (duplicate unique key, absent record)
//     writes and sends nothing, and a refused creation gives its ident back.
// The request handler refuses (False, nothing changed) a block shorter than its code's layout
// and an ident buffer whose count runs past the block.
//
// Idents come from the base's ident counters record (word `Compteur` of the description).
// Thread-safety: main thread only. The engines live for the process; the tables they declare
// belong to their bases.
#include <algorithm>
#include <cstring>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "database/xi/Xi.h"
#include "domain/structure/DescriptionTable.h"
#include "foundation/objects/Crochets.h"
#include "foundation/objects/Version.h"
#include "foundation/system/IndiceBaseCourante.h"
#include "foundation/system/ListeNumeros.h"
#include "netbase/NetXiKor.h"
#include "netbase/files/MonoFichier.h"

namespace korvale {

class TKorCustomNetBase;

// Request operations every table family shares (the low 16 bits of a request code).
inline constexpr uint16_t OP_CREER_PAR_DEFAUT = 0x0000;
inline constexpr uint16_t OP_CREER = 0x0100;
inline constexpr uint16_t OP_MODIFIER_ARTICLE = 0x0200;
inline constexpr uint16_t OP_SUPPRIMER = 0x0300;
inline constexpr uint16_t OP_SUPPRIMER_LISTE = 0x0301;

// True while a table makes its default records (`TTableDomaine::CreerParDefaut`, or a unit's own
// creation of its blank record under `TGardeCreationParDefaut`): what follows every creation of a
// class, a group or a level waits for the end of that work.
bool EstCreationParDefautEnCours();
class TGardeCreationParDefaut {
 public:
  TGardeCreationParDefaut();
  ~TGardeCreationParDefaut();
  TGardeCreationParDefaut(const TGardeCreationParDefaut&) = delete;
  TGardeCreationParDefaut& operator=(const TGardeCreationParDefaut&) = delete;
};

// What other units do once a record of any table was created by the engine (`TTableDomaine::Creer`,
// the requests and the units' creation routines alike): each step gets the table and the new
// record's number, the record current; the table's position is kept around the steps. A refused
// creation runs nothing. The steps of the units above the domain (the screens) are registered
// under their unit's name.
class TTableDomaine;
struct TServicesTablesDomaine {
  TCrochetsDomaine<void(const TTableDomaine& table, uint32_t numero)> ArticleCree{"TServicesTablesDomaine::ArticleCree"};
};
TServicesTablesDomaine& ServicesTablesDomaine();

class TTableDomaine {
 public:
  explicit TTableDomaine(const TDescriptionTable& description);
  TTableDomaine(const TTableDomaine&) = delete;
  TTableDomaine& operator=(const TTableDomaine&) = delete;

  const TDescriptionTable& Description() const noexcept { return d_; }
  std::string Nom() const { return d_.Nom ? d_.Nom : d_.Extension; }
  uint32_t CodeRequete(uint16_t operation) const { return 0x80000000u | uint32_t(d_.Famille) << 16 | operation; }

  // ---- The table in the current base ----
  PXi Xi() const;                  // null when the current base does not hold the table
  TNetXi* Table() const;           // its networked table
  int32_t NumeroTable() const;     // its number in the base (-1: none)
  uint8_t* Article() const { return Xi(); }  // the current record's buffer
  uint32_t NumeroCourant() const { return DonnerNumeroCourantXi(Xi()); }
  uint32_t IdentCourant() const;
  uint32_t Nombre() const { return DonnerNombreArticlesXi(Xi()); }

  // The position stack of the table in the current base, as a guard (the Xi table's own).
  class TPosition : public TGardePositionXi {
   public:
    explicit TPosition(const TTableDomaine& table) : TGardePositionXi(table.Xi()) {}
  };

  // ---- Declaration ----
  // Creates the table in `base` for the base's version (record size and converters of its
  // layout), installs the engine's procedures and records its number. Answers the number.
  int32_t Declarer(TKorCustomNetBase& base);
  // Whether a living base still holds the table (it declared it and has not been freed or
  // declared again since).
  bool EstTenueParUneBase() const;
  // The layout of files of `version` (the first whose limit is above it; the current one last).
  const TDispositionFichier& DispositionDeVersion(const TypeVersion& version) const;
  const TDispositionFichier& DispositionCourante() const { return d_.Dispositions.back(); }
  // The layouts of the mono-file (the table file's when the description gives none), and the
  // one of a mono-file of `version`.
  std::span<const TDispositionFichier> DispositionsMonoFichier() const;
  const TDispositionFichier& DispositionMonoFichierDeVersion(const TypeVersion& version) const;
  // The class of a class table for files of `version`: its own class for the current layout,
  // the versioned subclass of the layout otherwise ("TNetAgent8_0_0"); a plain table: "TNetXiKor".
  std::string DonnerClassePourVersion(const TypeVersion& version) const;

  // ---- Records ----
  // The blank record: zeros, then the table's defaults.
  void InitialiserArticle(uint8_t* article) const;
  // File record of layout `f` to memory record (from the blank record; bytes 0..3 kept) and
  // back. Command 2 converts nothing. False when a converter refused. `perdues`: the reference
  // fields whose ident named no record (cleared, noted) are added to it (a field map only).
  bool VersMemoire(const TDispositionFichier& f, const uint8_t* fichier, uint8_t* memoire, uint8_t commande,
                   std::vector<int16_t>* perdues = nullptr) const;
  bool VersFichier(const TDispositionFichier& f, const uint8_t* memoire, uint8_t* fichier, uint8_t commande) const;
  // The current layout's file record of a memory record and back (from the blank record), as
  // the orders carry a model: false when a reference did not convert (it is then 0).
  bool ArticleVersFichier(const uint8_t* memoire, uint8_t* fichier) const;
  // The fields that layout `f` does not carry (memory-only flags, a mark kept in mono-files
  // only) take the current record's values in `memoire`: a whole-record change by request
  // replaces what the client sent and nothing else. Nothing for an odd layout.
  void GarderChampsHorsDisposition(const TDispositionFichier& f, uint8_t* memoire) const;
  bool FichierVersArticle(const uint8_t* fichier, uint8_t* memoire) const;
  // A field's value in file form (a reference becomes an ident) and back; `octets` holds the
  // field's width on the current layout. False when a reference that is not 0 did not convert.
  bool ChampVersFichier(int16_t champ, const uint8_t* memoire, uint8_t* fichier, uint16_t largeur) const;
  // False when a reference that is not 0 designates no record (the field is then cleared).
  bool ChampVersMemoire(int16_t champ, const uint8_t* fichier, uint16_t largeur, uint8_t* memoire) const;
  uint16_t LargeurFichier(int16_t champ) const;

  // ---- Searches (exact; the record then current) ----
  bool RechercherParIdent(uint32_t ident) const;
  bool RechercherParPosition(int32_t position) const;
  // Exact search on key `cle` with the key fields taken from `modele` (a memory record).
  bool Rechercher(int32_t cle, const uint8_t* modele) const;
  // The first record of key `cle` at or after the key fields of `modele` becomes current; false
  // when none is (the key's lower bound).
  bool RechercherDepuis(int32_t cle, const uint8_t* modele) const;

  // ---- References (the current record kept) ----
  uint32_t DonnerReference(uint32_t ident) const;  // record number, 0 when none
  uint32_t DonnerIdent(uint32_t numero) const;     // ident, 0 when none
  bool Existe(uint32_t numero) const;
  // Whether record `numero` of the table that field `champ` references exists (0: none, true).
  bool ExisteReference(int16_t champ, uint32_t numero) const;
  // The records of an ident buffer [count][ident x count] that starts `entete` bytes into a
  // block of `longueur` bytes, added to `liste` (idents that designate nothing are left out);
  // false when the block is shorter than `entete` or the count runs past it.
  bool LireTamponIdents(const uint8_t* donnees, uint32_t longueur, TListeNumeros& liste,
                        uint32_t entete = 0) const;

  // Runs `action` with the record of `ident` (or of record number `numero`) current, the
  // position kept; false when there is no such record, else the action's answer.
  template <class Action>
  bool SurIdent(uint32_t ident, Action&& action) const {
    if (Xi() == nullptr) return false;
    TPosition position(*this);
    return RechercherParIdent(ident) && action();
  }
  template <class Action>
  bool SurReference(uint32_t numero, Action&& action) const {
    if (!Existe(numero)) return false;
    TPosition position(*this);
    return LireArticleXi(Xi(), numero) && action();
  }

  // ---- Walks ----
  // Calls `traitement` with each record of key `cle` current until it answers true; the
  // position is restored. The next record is found before the call, so the call may delete or
  // change the current one. Answers the last answer (false when never called).
  bool Parcourir(const std::function<bool()>& traitement, int32_t cle = 0) const;
  // The record numbers in the order of key `cle`: those `garder` accepts (asked with each
  // record current; none: every record). Empty when the table is absent.
  std::vector<uint32_t> Numeros(int32_t cle = 0, const std::function<bool()>& garder = nullptr) const;
  // Calls `traitement` with each record of `numeros` current in turn (one that no longer exists
  // is skipped) until it answers true; the position is restored after each call. Answers true
  // when a call did.
  bool ParcourirNumeros(const std::vector<uint32_t>& numeros, const std::function<bool()>& traitement) const;
  // The records of the ascending list `numeros` in the order of key `cle` (a walk of the key,
  // as `Parcourir`); false when the list is empty.
  bool ParcourirParmi(const std::vector<uint32_t>& numeros, const std::function<bool()>& traitement,
                      int32_t cle) const;
  // The same over the records of key `cle` from the key fields of `modele` (a caller's memory
  // record; the walk starts at their lower bound) while `tantQue` accepts the record's bytes.
  bool ParcourirDepuis(int32_t cle, const uint8_t* modele, const std::function<bool(const uint8_t*)>& tantQue,
                       const std::function<bool()>& traitement) const;
  // The record numbers met on key `cle` from the first record at or after the key fields of
  // `modele` (a memory record), while `tantQue` holds for the record met (its bytes); no record
  // is made current.
  std::vector<uint32_t> NumerosDepuis(int32_t cle, const void* modele,
                                      const std::function<bool(const uint8_t* article)>& tantQue) const;
  // The same while the record's first `segments` segments of key `cle` equal the model's (the
  // children of a parent, the evaluations of a student and competence); none for a key the
  // description does not hold.
  std::vector<uint32_t> NumerosPrefixeCle(int32_t cle, const void* modele, int32_t segments) const;

  // ---- Changes ----
  // Creates `article` (a memory record: its position and ident are set here) with the next
  // ident; answers the request `CodeRequete(operation)` with the ident. The new record is
  // current on success, and the steps of `ServicesTablesDomaine().ArticleCree` have run.
  bool Creer(const uint8_t* article, uint16_t operation = OP_CREER);
  // Every enumerated field of `article` (a memory record) holds a value it allows, or the value
  // record `numero` holds now (a stored value is kept as it stands); for a new record (`numero`
  // 0), the blank record's value. Every creation and rewrite asks it, the orders' too.
  bool SontValeursPermises(const uint8_t* article, uint32_t numero) const;
  // Answers the creation request of `operation` with failure and the current record's ident:
  // a creation that the table's own checks refused before anything was written.
  void RefuserCreation(uint16_t operation = OP_CREER);
  // Answers the creation request of `operation` with `succes` and the current record's ident,
  // inside the code's bracket that the caller opened (so that its nested changes answer nothing).
  void RepondreCreation(bool succes, uint16_t operation = OP_CREER);
  // Rewrites field `champ` of the current record with `valeur` (its memory bytes; a text is a
  // ShortString of the field's layout, cut to capacity), under the request code of `operation`.
  bool ModifierChamp(int16_t champ, const void* valeur, uint16_t operation);
  bool ModifierTexte(int16_t champ, std::string_view texte, uint16_t operation);
  bool ModifierChampDeIdent(uint32_t ident, int16_t champ, const void* valeur, uint16_t operation);
  bool ModifierTexteDeIdent(uint32_t ident, int16_t champ, std::string_view texte, uint16_t operation);
  bool ModifierChampDeReference(uint32_t numero, int16_t champ, const void* valeur, uint16_t operation);
  // The list form: each record of `liste` that exists and is rewritten stays in the list (the
  // others leave it); answers the request with the idents changed. An empty list does nothing.
  void ModifierChampListe(TListeNumeros& liste, int16_t champ, const void* valeur, uint16_t operation);
  // The list forms: `traiter` runs on each record of the list, read current, inside one
  // processing and modification bracket of `operation` with the position kept; the list keeps
  // the records it answers True for and goes back to the client as idents. An empty list does
  // nothing (no bracket, no answer).
  void TraiterListe(TListeNumeros& liste, uint16_t operation, const std::function<bool()>& traiter);
  // The same under request `code` of another family: a relation's code over the records it
  // links (the students a coefficient-set code names), its answer the idents of this table.
  void TraiterListeSousCode(TListeNumeros& liste, uint32_t code, const std::function<bool()>& traiter);
  // The same by record number, the record not read first (a routine that finds its own record,
  // such as a deletion by number); the list keeps the numbers `garder` answers true for, sorted,
  // or in their order with `dansLOrdre`.
  void TraiterNumerosSousCode(TListeNumeros& liste, uint32_t code, const std::function<bool(uint32_t)>& garder,
                              bool dansLOrdre = false);
  // Answers request `code` with success and the idents of the records of `liste`.
  void RepondreIdents(uint32_t code, const TListeNumeros& liste) const;
  // Replaces the whole current record, its position and ident kept.
  // A rewrite that meets a unique key goes to the duplicate handler unless `remplacerDoublon`
  // is false.
  bool ModifierArticle(const uint8_t* article, uint16_t operation = OP_MODIFIER_ARTICLE,
                       bool remplacerDoublon = true);
  // The current record's buffer written as it stands, for the fields that live in this server's
  // memory alone (marks, working flags): no bracket, no notice; false when refused.
  bool EcrireEnMemoire() const;
  // Deletes the current record; always false so it can serve as a walk step. In the deletion's
  // bracket, before the record goes: nothing when a `Refuser` reference names it; else the
  // table's own cascade (the installed hook), then the deletion rules of every reference field
  // that names it (`LibererReferences`), so no record keeps its number.
  bool Supprimer();
  bool SupprimerDeIdent(uint32_t ident);
  // Deletes each listed record; the list is emptied and the answer carries a count of 0.
  void SupprimerListe(TListeNumeros& liste, uint16_t operation = OP_SUPPRIMER_LISTE);
  // The deletions of a family whose 0x0301 deletes every record and 0x0302 a list, `supprimer`
  // deleting the current record by the table's own rules (a protected record stays):
  // `SupprimerTous` walks every record under 0x0301's brackets; `SupprimerListeAvec` keeps in the
  // list (and in its answer) the records still there afterwards.
  void SupprimerTous(bool (*supprimer)());
  void SupprimerListeAvec(TListeNumeros& liste, bool (*supprimer)());
  // The list deletion by record number (operation 0x0301): each listed record deleted by
  // `supprimer` (false: it named none), in one bracket; the list keeps, and the answer names, the
  // records that named none. An empty list does nothing.
  void SupprimerListeParNumeros(TListeNumeros& liste, bool (*supprimer)(uint32_t numero));
  // The records whose reference field `champ` holds record number `numero` (0: none), ascending:
  // found on a key that begins with the field when the table has one, else by a walk. No record
  // is made current.
  std::vector<uint32_t> NumerosReferant(int16_t champ, uint32_t numero) const;
  // The records that name record `numero` of the table of `extension` by a kind of the
  // description's `ReferenceParGenre` listed for that table (DescriptionTable.h), in the order of
  // a key that begins with the kind and the number (else in ident order); none for 0, for a table
  // no listed kind names, or when the table is absent. No record is made current.
  std::vector<uint32_t> NumerosReferantParGenre(std::string_view extension, uint32_t numero) const;
  // The records a deletion must clear or delete in other tables, run on the current record.
  void DefinirCascadeSuppression(std::function<void()> cascade) { cascade_ = std::move(cascade); }
  // What a rewrite does when it meets another record's unique key (Xi status -5): `remplacer`
  // gets the record that was to be written, the record being changed still current, and answers
  // whether it wrote it itself (after removing the other record, say). It is not asked again
  // for the rewrites it makes. None: the change is refused.
  void DefinirRemplacementDoublon(std::function<bool(const uint8_t* article)> remplacer) {
    remplacement_ = std::move(remplacer);
  }
  // What becomes of a record that an `Effacer` rule cannot rewrite with a reference cleared
  // because it would then equal record `autre` on a unique key: `fusionner` runs with the record
  // current and moves onto `autre` what must outlive it (a span, what names the record); the
  // record is then deleted with its cascades. None: the record is deleted.
  void DefinirFusionDoublon(std::function<void(uint32_t autre)> fusionner) { fusion_ = std::move(fusionner); }
  // Record `numero` rewritten as `article` (that record with references cleared), without the
  // duplicate handler. When the rewrite fails (another record holds a unique key it would take),
  // the merge rule runs onto that other record and `numero` is deleted with its cascades, so it
  // never keeps what was to be cleared. True: rewritten; false: deleted (or absent). The
  // position is kept.
  bool ReecrireOuFusionner(uint32_t numero, const uint8_t* article);
  // The record other than `article`'s own (same ident) that holds one of the unique keys of
  // `article` (a memory record); 0 when none. The position is kept.
  uint32_t DonnerDoublon(const uint8_t* article) const;
  // The default rows (under request 0x0000's bracket). A new base gets every registered
  // table's rows, in the domain order, under the processing code 0x80000000.
  void CreerParDefaut();

  // ---- Requests ----
  // The dispatcher of the family (LignesRequetes.h): the row of the code's operation (the
  // table's rows first, then its operation ranges, then the engine's own rows: default rows
  // 0x0000, creation 0x0100, whole record 0x0200, deletion 0x0300 and list deletion 0x0301, the
  // description's field changes), run over the checked reader. Answers 1 when done (0 for a
  // code no row names, data it refuses, or a change that failed).
  uint8_t TraiterRequete(uint32_t code, uint32_t parametre, uint32_t longueur, const void* donnees);
  // Runs row `ligne` for that request (its rights, layout, form and routine).
  uint8_t ExecuterRequete(const TRequeteTable& ligne, uint32_t code, uint32_t parametre, uint32_t longueur,
                          const void* donnees);
  // Withdraws the rows added beside the description (`EnregistrerFamilleLignes`, below; tests
  // that reuse a family for a table of their own).
  void OublierRequetes();
  // Registers the rows with rights of their own under their codes (registration does it).
  void EnregistrerDroitsRequetes(std::span<const TRequeteTable> lignes);
  // The row that serves `operation`, null when none (a range of `Operations` is no row).
  const TRequeteTable* LigneRequete(uint16_t operation) const;
  // The engine's own row of `operation` (a common code or a field change), null when none.
  const TRequeteTable* LigneMoteur(uint16_t operation) const;
  // Every row the family serves: the table's own, then the engine's that no own row replaces;
  // a code that a handler registered on its own serves (a unit not on rows yet) is left out.
  std::vector<const TRequeteTable*> RequetesServies() const;
  // A field's value in file form (`largeur` bytes, checked by the caller) converted to memory
  // form in `memoire`, as a field change by request takes it: false when a reference that is not
  // 0 names no record (or a table no unit serves).
  bool LireValeurChamp(int16_t champ, const uint8_t* fichier, uint16_t largeur, uint8_t* memoire) const;

  // ---- Ident counter ----
  // The base's counter word of the table (a table that numbers its records itself keeps its
  // counter in its table object: `DonnerCompteurIdent()` of `Table()`).
  int32_t& Compteur() const;
  // The ident the next creation takes.
  uint32_t ProchainIdent() const;
  // Raises the counter to the highest ident held (the last record of key 1); true when raised.
  bool MettreAJourCompteur() const;

  // ---- After a read ----
  // The after-read action (the description's, or a plain table's default rows), unless the
  // current base is being created.
  void TraiterApresLecture();
  // The conversion errors met since the last call, as one TErreur "Erreur conversion
  // déserialisation <table> (<class>)" with one item per lost reference (none: none). A
  // reference read from a file or merged that designates no record is cleared and the record
  // kept; the reader collects these after the read. Temporary result.
  TResultat* PrendreErreursConversion();
  // Notes a conversion error of an odd converter (a reference it could not convert, the record
  // kept), collected with the others by `PrendreErreursConversion`.
  void NoterErreurConversion(std::string message) const;

  // ---- Mono-file ----
  // The table's mono-file form over `dispositions` (oldest first, the last written; empty: the
  // description's mono-file layouts, else the table file's). A unit whose records take another
  // form in some files (a teacher's restricted copy) builds one form per set and picks one.
  // Its reader reads a teachers' file's records past, or matches them, when the description says
  // so (`FichierProfesseur`).
  TTableMonoFichier FormeMonoFichier(std::span<const TDispositionFichier> dispositions = {});
  // Registers the mono-file form again with `lire` in place of its reader for the reads `quand`
  // accepts (a teachers' file merged, an older layout folded): the unit's own readings.
  void DetournerLectureMonoFichier(std::function<bool(const TypeVersion& version)> quand,
                                   std::function<void(TFlux& flux, int32_t nombre, const TypeVersion& version)> lire);
  // A teachers' file's records (layout of `version`) matched with the base's instead of being
  // inserted: each record's file ident stands for the base record of that ident, else for the
  // one equal on unique key `cle`, else for the ident `absent` answers for the record read (a
  // record it made; 0: none). The reader's check runs after each record.
  void LireCorrespondancesMonoFichier(TFlux& flux, int32_t nombre, const TypeVersion& version, int32_t cle,
                                      const std::function<uint32_t(const uint8_t* article)>& absent);
  // Each of `nombre` records of a mono-file of `version` (a teachers' file a unit merges its own
  // way) read, converted to its memory form and handed to `traiter` with the file's ident; the
  // reader's check runs after each record.
  void LireArticlesMonoFichier(TFlux& flux, int32_t nombre, const TypeVersion& version,
                               const std::function<void(const uint8_t* article, uint32_t identFichier)>& traiter);
  // The trace text the description declares for a record of the table (`ChampsTrace`): each
  // field "Libelle = value;" in turn.
  std::string TexteTraceDeclare(const uint8_t* article) const;

 private:
  friend void EnregistrerFamilleLignes(TTableDomaine& table, std::span<const TRequeteTable> lignes);
  void AjouterRequetes(std::span<const TRequeteTable> lignes);
  // The buffer over the current record, in the brackets.
  bool Reecrire(uint16_t operation, bool remplacerDoublon = true);
  const TTableDomaine* TableReferencee(int16_t champ) const;
  // Notes a reference of field `champ` (ident `ident`) lost while a record of layout `f` was read.
  void NoterReferencePerdue(const TDispositionFichier& f, int16_t champ, uint32_t ident) const;
  // One place of a layout converted (a raw place copied as it stands).
  bool PlaceVersMemoire(int16_t champ, const uint8_t* fichier, uint16_t largeur, bool brut, uint8_t* memoire) const;
  // The same with the answer of whether a filter restricts the idents (FiltreIdentsRestreints)
  // given: a record's conversion asks it once for all of its references.
  bool ChampVersMemoire(int16_t champ, const uint8_t* fichier, uint16_t largeur, uint8_t* memoire,
                        bool identsFiltres) const;
  uint32_t DonnerReference(uint32_t ident, bool identsFiltres) const;
  // The same in `xi`, this table's records in the current base (null: none).
  uint32_t DonnerReferenceDans(PXi xi, uint32_t ident, bool identsFiltres) const;
  // A reference field read from the file (its 4 bytes at `fichier`) into its memory field `m`:
  // the ident becomes the record number. False when it designates no record (0 written).
  bool ReferenceVersMemoire(int16_t champ, const uint8_t* fichier, uint8_t* m, bool identsFiltres) const;
  // Looks the referenced tables up again (see TableReferencee).
  void RetrouverReferencees() const;
  bool PlaceVersFichier(int16_t champ, const uint8_t* memoire, uint8_t* fichier, uint16_t largeur, bool brut) const;
  // The field map of a layout, each field converted by `champ(index, offset in the file
  // record, width on file)`.
  template <class F>
  void PourChaquePlace(const TDispositionFichier& f, F&& champ) const;
  void AjouterVerificateurs(TNetXi& table);
  const TDescriptionTable& d_;
  std::vector<TRequeteTable> ajoutees_;       // rows added beside the description
  std::vector<uint32_t> codesDroits_;         // the codes it registered for their rights
  std::vector<TChampRequete> champsLus_;      // the layouts of the field-change rows
  std::vector<TRequeteTable> lignesChamps_;   // the description's field changes, as rows
  mutable std::string classeErreurs_;
  mutable std::vector<std::string> erreursConversion_;
  // The referenced table of each field (null: not a reference, or no unit serves it), as the
  // registry was at `generationReferencees_` (see TableReferencee).
  mutable std::vector<const TTableDomaine*> referencees_;
  mutable uint64_t generationReferencees_ = 0;
  PXi handles_[NOMBRE_BASES] = {};
  std::function<void()> cascade_;
  std::function<bool(const uint8_t*)> remplacement_;
  std::function<void(uint32_t)> fusion_;
  bool enRemplacement_ = false;
};

// Reads past `nombre` records of `taille` bytes of a mono-file (a teachers' file brings none of
// the table's records), with the reader's check after each one when `verifier`; a stream that
// ends first raises EReadError.
void PasserArticlesMonoFichier(TFlux& flux, int32_t nombre, uint16_t taille, bool verifier);

// The layout of `liste` (oldest first, not empty) for files of `version`.
const TDispositionFichier& DispositionDeVersionTableDomaine(std::span<const TDispositionFichier> liste,
                                                            const TypeVersion& version);

// Registers the table's engine (one per extension; a second call gives the same engine and
// registers its hooks again): its declaration routine in the domain order, its mono-file
// form, its counter word for the year's cleaning, its request family and its counter update
// after a load. Raises std::logic_error when the description disagrees with the fixed orders
// (its code is not its extension's in the domain order), or when a reference field states no
// deletion rule (a description built at run time; a static one is checked at compile time).
TTableDomaine& EnregistrerTableDomaine(const TDescriptionTable& description);
// The engine registered for an extension, none when absent.
TTableDomaine* DonnerTableDomaine(std::string_view extension);
// Every registered engine, in the order of their extensions.
std::vector<TTableDomaine*> TablesDomaineEnregistrees();
// The rows of `table`'s own family written in the units beside its description (a table whose
// requests several units serve: the students', a service's coefficient row, the web tables'
// publication rows): the form of `EnregistrerFamilleLignes` (LignesRequetes.h) for a family a
// table owns. The table's dispatcher serves them before its description's rows; a row of an
// operation already added replaces it; rows with rights of their own are registered under their
// code. A row that is not valid (a layout out of bounds) throws std::logic_error.
void EnregistrerFamilleLignes(TTableDomaine& table, std::span<const TRequeteTable> lignes);
// The engine of `description`, after `initialiser` (the unit's start-up) when no engine or
// another description's holds its extension. Looked up on each call, so a unit never keeps an
// engine that was replaced (tests register their own tables under the same extensions).
TTableDomaine& TableDomaineEnregistree(const TDescriptionTable& description, void (*initialiser)());
// Record `numero` of the table of `extension` exists, or `numero` is 0 (no reference); false
// for another number when the table is absent.
bool ExisteDansTableDomaine(std::string_view extension, uint32_t numero);
// The trace text description `d` declares for a record (`ChampsTrace`): each field
// "Libelle = value;" in turn (the table's own `TexteTraceDeclare`, for a record held anywhere).
std::string TexteTraceDeclare(const TDescriptionTable& d, const uint8_t* article);
// A reference to a table that may not be served yet (no unit registered it, or the current base
// does not hold it): the record number an ident designates once the table is served (0 when it
// designates none), the ident kept as it stands until then; and whether a record number
// designates a record (0 and any number of a table not served: true).
uint32_t DonnerReferenceTableServie(std::string_view extension, uint32_t ident);
bool ExisteDansTableServie(std::string_view extension, uint32_t numero);
// The other way: the ident of record `numero` once the table is served (0 when it designates
// none), the number kept as it stands (an ident) until then.
uint32_t DonnerIdentTableServie(std::string_view extension, uint32_t numero);
// A file's reference whose table follows a kind (a dossier element's record, a sent letter's
// recipient): the extension null (a kind naming no table) gives 0; a table not served (no unit
// registered it, or the current base does not hold it) keeps the ident as it stands; otherwise
// the engine's reading of a file's ident (`DonnerReferenceIdentFichier`). Written back with
// `DonnerIdentTableServie`.
uint32_t DonnerReferenceIdentFichierServie(const char* extension, uint32_t ident);
// The current record of the table of `extension` in the current base; 0 when no unit serves
// that table or the base does not hold it.
uint32_t DonnerNumeroCourantTableDomaine(std::string_view extension);
// The record number of the table of `extension` that a file's ident designates (translated
// first while a file is merged: an ident without a correspondence designates nothing); 0 for
// none, for ident 0 and when no unit serves that table.
uint32_t DonnerReferenceIdentFichier(std::string_view extension, int32_t ident);

// The comparison of one record as two bases hold it (a description's `ComparerArticles`): each
// field that differs adds "Article1.<nom> = v1 et Article2.<nom> = v2" (or a text of its own)
// under one error naming the record's ident; none when they agree. A reference field compares
// the idents its record numbers have in each base (a base index out of range: the current base).
class TComparaisonDeuxBases {
 public:
  TComparaisonDeuxBases(uint32_t ident, int32_t base1, int32_t base2) : ident_(ident), base1_(base1), base2_(base2) {}
  void Champ(std::string_view nom, const std::string& v1, const std::string& v2);
  void Reference(std::string_view nom, std::string_view extension, uint32_t numero1, uint32_t numero2);
  void Difference(const std::string& texte);
  // Each field of `champs` in turn, of two memory records: a reference as its idents
  // ("<nom>(Ident)"), a text, an 8-byte value as a short date, a byte as "True" / "False", any
  // other value as a signed integer.
  void Champs(std::span<const TChampTable> champs, const uint8_t* article1, const uint8_t* article2);
  TResultat* Resultat() const noexcept { return cumul_; }

 private:
  uint32_t ident_;
  int32_t base1_, base2_;
  TResultat* cumul_ = nullptr;
};
// Every after-load counter update of the registered engines (the after-load step runs it).
void MettreAJourCompteursTablesDomaine();

// The deletion rules of the reference fields that name record `numero` of the table of
// `extension` (DescriptionTable.h, TRegleSuppression), applied in the current base before that
// record is deleted (the engine's deletion and the generated orders' run it; its number is given
// again to a later record): each record that names it by a `Cascade` field is deleted with its own
// cascades and rules; each that names it by an `Effacer` field gets 0 there and is rewritten (no
// duplicate handler; notices sent). A record that cannot be rewritten so, because it would then
// equal another record on a unique key, is merged into that record by its table's rule
// (`DefinirFusionDoublon`) and deleted with its cascades. The answer counts both kinds.
// The records that name it by a kind and a number (a table's `ReferenceParGenre`) go first, by
// their kind's rule, each table's in one modification bracket.
struct TBilanEffacementReferences {
  uint32_t Reecrits = 0;   // rewritten without the reference
  uint32_t Supprimes = 0;  // deleted: by a cascade, or merged into the record they would have equalled
};
TBilanEffacementReferences LibererReferences(std::string_view extension, uint32_t numero);
// The same rules, over the records of the table of `dans` only: the step of an owner's deletion
// that must come before its other steps (the owner's deletion then finds nothing left there), or
// an owner's change that takes those records as its deletion would (a teacher archived).
TBilanEffacementReferences LibererReferencesDans(std::string_view extension, uint32_t numero, std::string_view dans);
// Whether a `Refuser` reference field of a record of the current base names record `numero` of the
// table of `extension`: its deletion is refused.
bool EstSuppressionRefusee(std::string_view extension, uint32_t numero);
// The reference fields of every registered table that name the table of `extension`, with
// their tables (tables in the order of their extensions, fields in memory order).
struct TChampReferant {
  TTableDomaine* Table = nullptr;
  int16_t Champ = AUCUN_CHAMP;
  const TChampTable& Description() const { return Table->Description().Champs[size_t(Champ)]; }
};
std::vector<TChampReferant> ChampsReferant(std::string_view extension);
// Whether a record of the table of `dans` (registered, held by the current base) holds record
// `numero` of the table of `extension` in one of its reference fields: the in-use test that
// refuses a deletion.
bool EstReferenceVers(std::string_view extension, uint32_t numero, std::string_view dans);

// Runs the domain base's "base modified" hooks (the server's signal) after a change.
void SignalerBaseModifiee();

// Typed access to the current record of a table whose memory record is `TArticle`.
template <class TArticle>
TArticle& ArticleDe(const TTableDomaine& table) {
  return *reinterpret_cast<TArticle*>(table.Article());
}

// The bytes of a memory record (a model, a record to create or rewrite), as the engine's
// routines take them.
template <class TArticle>
const uint8_t* OctetsArticle(const TArticle& article) {
  return reinterpret_cast<const uint8_t*>(&article);
}

// The other way: a copy of the memory record that `octets` hold (a callback's record: an import's,
// a mono-file read's, a merge's). By copy, for those bytes may sit at any address and the record
// is then read as a typed value, its fields never through a pointer to them.
template <class TArticle>
TArticle ArticleDeOctets(const uint8_t* octets) {
  static_assert(std::is_trivially_copyable_v<TArticle>);
  TArticle a;
  std::memcpy(static_cast<void*>(&a), octets, sizeof a);
  return a;
}

// A copy of record `numero` of a table whose memory record is `TArticle` (the blank struct when
// there is no such record); the current record is not touched.
template <class TArticle>
TArticle CopieArticle(const TTableDomaine& table, uint32_t numero) {
  TArticle a{};
  CopierArticleXi(table.Xi(), numero, &a);
  return a;
}

// ---- Relation tables ----
// A relation table links two tables: each record holds a reference to one record of each
// (a class and a student, a course and a teacher ...), and keys that begin with either
// reference. These walks serve every such table: the records of one element, then the linked
// records of the other table.
//
// The records met on key `cle` from the key fields of `modele` with its field `champ` set to
// `valeur` (the other fields of the model give the walk's lower bound), in key order, while a
// record's `champ` is `valeur` and, with `second`, its `second` is the model's: the relations of
// one element, the records of one parent. None when the table is absent from the current base.
// The field `champ` of the packed record `a`, by copy: a field reached through a member pointer
// may be unaligned, so it is never read through a typed reference.
template <class TArticle, class TValeur>
TValeur ChampPacke(const TArticle& a, TValeur TArticle::*champ) {
  TValeur v;
  std::memcpy(&v, &(a.*champ), sizeof v);
  return v;
}

template <class TArticle, class TValeur, class TSecond = uint32_t>
std::vector<uint32_t> NumerosParChamp(const TTableDomaine& table, int32_t cle, TValeur TArticle::*champ,
                                      std::type_identity_t<TValeur> valeur, TArticle modele = {},
                                      TSecond TArticle::*second = nullptr) {
  // The records are packed: a field reached through a member pointer may be unaligned, so it is
  // read and written by copy.
  std::memcpy(&(modele.*champ), &valeur, sizeof valeur);
  return table.NumerosDepuis(cle, &modele, [&](const uint8_t* octets) {
    const auto& a = *reinterpret_cast<const TArticle*>(octets);
    return ChampPacke(a, champ) == valeur &&
           (second == nullptr || ChampPacke(a, second) == ChampPacke(modele, second));
  });
}
// The same for a dated relation (fields `Debut` and `Fin`, `Fin` the key's segment after
// `champ`): the records that overlap [debut, fin], in end-date order.
template <class TArticle>
std::vector<uint32_t> RelationsSurPeriode(const TTableDomaine& relations, int32_t cle, uint32_t TArticle::*champ,
                                          uint32_t valeur, double debut, double fin, TArticle modele = {},
                                          uint32_t TArticle::*second = nullptr) {
  modele.Fin = debut;
  std::vector<uint32_t> numeros = NumerosParChamp(relations, cle, champ, valeur, modele, second);
  std::erase_if(numeros, [&](uint32_t r) { return CopieArticle<TArticle>(relations, r).Debut > fin; });
  return numeros;
}
// The distinct values of field `champ` over relation records `numeros`, ascending.
template <class TArticle>
std::vector<uint32_t> ValeursDistinctes(const TTableDomaine& relations, const std::vector<uint32_t>& numeros,
                                        uint32_t TArticle::*champ) {
  std::vector<uint32_t> valeurs;
  valeurs.reserve(numeros.size());
  for (uint32_t r : numeros) valeurs.push_back(CopieArticle<TArticle>(relations, r).*champ);
  std::sort(valeurs.begin(), valeurs.end());
  valeurs.erase(std::unique(valeurs.begin(), valeurs.end()), valeurs.end());
  return valeurs;
}
// Calls `traitement` with each relation record of `numeros` current and the record of `autre`
// that its field `champ` names current, until it answers true (then true); a relation whose
// linked record does not exist is skipped. `chacunUneFois`: each distinct linked record once
// instead, in record-number order, the relation table untouched. Both positions are kept;
// false when `autre` is absent from the current base.
template <class TArticle>
bool ParcourirLies(const TTableDomaine& relations, const std::vector<uint32_t>& numeros, const TTableDomaine& autre,
                   uint32_t TArticle::*champ, const std::function<bool()>& traitement, bool chacunUneFois = false) {
  if (autre.Xi() == nullptr) return false;
  if (chacunUneFois) return autre.ParcourirNumeros(ValeursDistinctes(relations, numeros, champ), traitement);
  TTableDomaine::TPosition position(autre);
  return relations.ParcourirNumeros(
      numeros, [&] { return LireArticleXi(autre.Xi(), ArticleDe<TArticle>(relations).*champ) && traitement(); });
}

}  // namespace korvale
