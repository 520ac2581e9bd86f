#pragma once
// TNetXi: a networked table, one Xi table plus its slice of the table's own file.
//
// Memory record: uint32 file position (byte offset of the record's slot), uint32 ident, then the
// table's own fields. File record: exactly S bytes (the record size on file); the table's two
// conversion procedures translate between the forms. A slot of S bytes of 0xFF is a hole.
//
// Slice, after the file's header of H bytes (`debutDonnees`): the data header (D bytes,
// `DonnerTailleEntete`, 0 here), the header block (S bytes of 0xFF, position 0), then slots
// 1..n. Offset of slot p = H + D + p * S; position of an offset = (offset - H - D) div S.
// The holes list holds the offsets of the free slots, sorted; the lowest is reused first.
//
// In service (the control object says so), every creation, modification and deletion is
// written straight into its slot through the control object's writer and announced as a change
// notice (NotificationsModification.h). Out of service, changes touch memory only; the next full
// save (`EcrireTranche` with `sauvegarde`) rewrites the slice compactly in key-1 order (or the
// order of the key a table writes in, `DefinirCleEcriture`),
// re-addresses every record and empties the holes list.
//
// Invariants: an in-service write lands only on a slot of the slice (position 1 up to the number
// of records plus holes, on a slot boundary); any other position is refused, reported to the
// journal and to the caller, and nothing is written or sent. A failed disk write is reported to
// the caller as an error (the memory change stays; the notice still leaves, as clients mirror
// memory).
//
// Errors are TErreur objects (temporary, freed by the collector) or null for success.
// Thread-safety: main thread only. Ownership: the handle variable and the control object are
// borrowed; the table owns its holes lists, file buffer and saved copy.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "database/xi/TableauIndices.h"
#include "database/xi/Xi.h"
#include "foundation/objects/Resultat.h"
#include "foundation/system/ListeNumeros.h"
#include "foundation/values/Arrays.h"
#include "foundation/values/Octets.h"
#include "netbase/NetTable.h"
#include "netbase/VerificationArticle.h"

namespace korvale {

// The head of every memory record of a networked table: the file position of the record's slot
// (0 until it has one), then its ident; the table's own fields follow. Read and written through
// the accessors, little-endian at the asserted offsets.
struct TEnteteArticleNetXi {
  uint32_t Position;
  uint32_t Ident;

  static constexpr size_t OFFSET_POSITION = 0;
  static constexpr size_t OFFSET_IDENT = 4;
  static uint32_t DonnerPosition(const uint8_t* article) { return octets_le::LireU32(article + OFFSET_POSITION); }
  static void DefinirPosition(uint8_t* article, uint32_t position) {
    octets_le::EcrireU32(article + OFFSET_POSITION, position);
  }
  static uint32_t DonnerIdent(const uint8_t* article) { return octets_le::LireU32(article + OFFSET_IDENT); }
  static void DefinirIdent(uint8_t* article, uint32_t ident) { octets_le::EcrireU32(article + OFFSET_IDENT, ident); }
};
static_assert(offsetof(TEnteteArticleNetXi, Position) == TEnteteArticleNetXi::OFFSET_POSITION);
static_assert(offsetof(TEnteteArticleNetXi, Ident) == TEnteteArticleNetXi::OFFSET_IDENT);
static_assert(sizeof(TEnteteArticleNetXi) == 8);

// Writes into the table's file at an absolute offset; false when not every byte was written.
class IEcrivainTranche {
 public:
  virtual bool EcrireA(int64_t offset, const uint8_t* donnees, uint32_t taille) = 0;

 protected:
  ~IEcrivainTranche() = default;
};

// What a table asks of its base while it changes records.
class IControleNetXi {
 public:
  virtual bool EstEnService() = 0;
  // The writer of the table's file, opening it when needed; null when there is none.
  virtual IEcrivainTranche* OuvrirEcriture() = 0;
  virtual void LibererEcriture() {}
  // Category "Base", priority "Anomalie".
  virtual void Journaliser(const std::string& message, const std::string& texte) = 0;
  virtual void SignalerParametresModifies() {}
  virtual void SignalerEcritureEnAttente() {}
  // A record was changed in service (created, modified or deleted, and its file write made).
  virtual void SignalerArticleEnregistre() {}
  virtual void OuvrirSession() {}

 protected:
  ~IControleNetXi() = default;
};

// Writes every byte at `offset` of an open descriptor (retrying interrupted writes); false when
// not all could be written.
bool EcrireToutA(int descripteur, int64_t offset, const uint8_t* donnees, uint32_t taille);

// A file opened read-write; every write goes to its offset in full or fails.
class TEcrivainFichierTranche : public IEcrivainTranche {
 public:
  explicit TEcrivainFichierTranche(const std::string& chemin);
  ~TEcrivainFichierTranche();
  TEcrivainFichierTranche(const TEcrivainFichierTranche&) = delete;
  TEcrivainFichierTranche& operator=(const TEcrivainFichierTranche&) = delete;
  bool EstOuvert() const noexcept { return fd_ >= 0; }
  bool EcrireA(int64_t offset, const uint8_t* donnees, uint32_t taille) override;

 private:
  int fd_ = -1;
};

// Modification record (2080 bytes): origin label (ShortString[19]) at 0, command at 20,
// designation at 28, the record in file form at 32 (first S bytes used).
constexpr uint32_t TAILLE_ENREGISTREMENT_MODIFICATION = 2080;
struct TEnregistrementModification {
  std::string origine;
  uint8_t commande = 0;
  uint32_t designation = 0;
  std::vector<uint8_t> donnees;  // at most 2048 bytes
  std::vector<uint8_t> VersOctets() const;
  // False when the block is not 2080 bytes or its label overruns.
  bool DepuisOctets(const uint8_t* octets, size_t taille);
};

class TNetFichier;
class TNetXi;

// The optional hooks of a table (an absent one is skipped).
struct TProceduresNetXi {
  std::function<bool()> apresChargementFichier;  // true: failure
  std::function<void()> apresChargement;
  std::function<void(const uint8_t* fichier, const uint8_t* memoire)> apresLecture;
  std::function<void(const uint8_t* fichier, const uint8_t* memoire, uint8_t commande)> avantEcriture, apresEcriture;
  std::function<void(uint8_t commande, int32_t table)> avantModifier, apresModifier;
  // Creates the Xi table and its keys (in the handle variable); called before it is freed.
  std::function<void(TNetXi& table)> creation, destruction;
  // A stamp of what the memory-to-file conversion reads outside the table (the numbering of
  // the tables its references designate), which changes with it; none when that cannot be
  // told. Without this procedure a save always writes the table again.
  std::function<std::optional<uint64_t>()> dependances;
  // The differences between two records of the table, each with its base (ComparerArticles).
  std::function<TResultat*(const uint8_t*, TNetBase*, const uint8_t*, TNetBase*)> comparaison;
};

// What a table keeps across a copy of its base.
class TInfoNetXi : public TInfoCustomNetTable {
  KORVALE_CLASSE(TInfoNetXi, TInfoCustomNetTable)
  uint8_t modeCompteur = 0;
  uint32_t compteur = 0;
};

class TNetXi : public TCustomNetTable {
  KORVALE_CLASSE(TNetXi, TCustomNetTable)
  using TConversion = std::function<bool(const uint8_t* source, uint8_t* destination, uint8_t commande)>;
  using TRecherche = std::function<bool(uint32_t valeur)>;

  // A stand-alone table. `handle`: the variable holding the table's Xi handle (borrowed, created
  // by the caller). `debutDonnees`: H, the header size of the table's file.
  TNetXi(PXi* handle, int32_t tailleArticleFichier, const std::string& nom, uint32_t debutDonnees,
         uint8_t modeCompteur, IControleNetXi* controle);
  // A table of a base, stored in the base's file of code `codeFichier` (its extension); H is the
  // header size of that file's writing class. Slot writes go to that file.
  TNetXi(TNetBase* base, PXi* handle, int32_t tailleArticleFichier, const std::string& nom,
         const std::string& codeFichier, uint8_t modeCompteur, IControleNetXi* controle,
         IControleBase* controleBase = nullptr);
  ~TNetXi() override;

  // Procedures: memory to file and file to memory; locate by file position and by ident (they
  // make the record current).
  void DefinirProcedures(TConversion netXiVersXi, TConversion xiVersNetXi, TRecherche chercherParPosition,
                         TRecherche chercherParIdent);

  PXi DonnerXi() const noexcept { return handle_ ? *handle_ : nullptr; }
  PXi* DonnerReferenceXi() const noexcept { return handle_; }
  const TTableauIndices& DonnerTrous() const noexcept { return *trous_; }
  uint32_t DonnerCompteurIdent() const noexcept { return compteur_; }
  // A table that numbers its records itself (mode 1): its counter raised to `ident` when below.
  void ReleverCompteurIdent(uint32_t ident) noexcept {
    if (modeCompteur_ == 1 && ident > compteur_) compteur_ = ident;
  }
  // Called by a converter while a table file is read: the record it is converting was taken in
  // another form (an older layout folded into other records) and is not inserted; no error.
  void IgnorerArticleLu() noexcept { ignorerArticleLu_ = true; }
  uint32_t DonnerNombreArticles() const override { return DonnerNombreArticlesXi(DonnerXi()); }
  // H: the header size of the table's file (its writing class's, for a table of a base).
  uint32_t DonnerDebut() const;

  virtual uint32_t DonnerTailleEntete() const { return 0; }
  // After a creation in ident-counter mode 1: whether the data header (which holds the counter
  // the creation moved) is written again, and at which file offset it starts. Never for a plain
  // table; in mode 0 the counter lives in the base parameters and this is not asked.
  virtual bool DoitEcrireEntete(int64_t& position) {
    (void)position;
    return false;
  }
  int64_t DonnerOffsetFichier(int64_t position) const;
  int64_t DonnerPositionFichier(int64_t offset) const;

  // --- Hooks ---
  void DefinirProceduresEvenements(TProceduresNetXi procedures);
  int32_t AvantNetModifier(uint8_t commande) override;
  int32_t ApresNetModifier(uint8_t commande) override;
  int32_t AvantEcritureArticle(uint8_t* tampon, uint32_t numero, uint8_t commande) override;
  int32_t ApresEcritureArticle(uint8_t* tampon, uint32_t numero, uint8_t commande) override;
  int32_t ApresLectureArticle(const uint8_t* fichier, const uint8_t* memoire) override;
  TErreur* FaireApresChargementFichier() override;
  void ApresChargement() override;
  void EmpilerPosition() override;
  void DepilerPosition() override;
  // Frees any Xi table, then the creation hook makes the new one.
  void CreerTableXi() override;
  // The destruction hook, then the Xi table is freed; the ident counter becomes 0.
  void DetruireTableXi() override;
  TInfoCustomNetTable* CreerInfoTable() override;
  void EcrireInfoTable(TInfoCustomNetTable* info) override;
  void LireInfoTable(TInfoCustomNetTable* info) override;
  // Around Creer, Modifier, Detruire (record number 0 before a creation).
  virtual void AvantModification(uint8_t, uint32_t, const uint8_t*) {}
  virtual void ApresModification(uint8_t, uint32_t) {}
  virtual bool EstTableDomaine() const { return false; }
  // The differences between two records of this table (each with the base it comes from), or
  // none: the comparison procedure's answer (none without one).
  virtual TResultat* ComparerArticles(const uint8_t* article1, TNetBase* base1, const uint8_t* article2,
                                      TNetBase* base2) {
    return procedures_.comparaison ? procedures_.comparaison(article1, base1, article2, base2) : nullptr;
  }
  // The key whose order the slice's records are written in (1, the ident, unless a table groups
  // its records otherwise).
  void DefinirCleEcriture(int32_t cle) noexcept { cleEcriture_ = cle; }
  // The record numbers changed since the last partial verification (none: not kept).
  std::set<uint32_t>* DonnerArticlesAVerifier() const noexcept { return articlesAVerifier_.get(); }
  void DefinirSuiviArticles(bool suivre);

  // The merge walk: every record of this (source) table, in record-number order, is handed to
  // the target table's FusionnerArticle; errors gather in the options.
  TResultat* FusionnerTable(TOptionsFusion& options) override;

  // --- Article verification ---
  // Adds a verifier (owned) to the table's list, created on first use.
  void AjouterVerification(TVerificationArticle* verification);
  // The run over the records (all of them, or those changed since the last partial run); one
  // TErreur "Erreur Verification Articles : <name>" gathering every message, or none. Nothing
  // while the table's own verifiable list is disabled (AnnulerVerification); the bits run are
  // the options' bits that list accepts for the genre.
  TResultat* VerifierArticles(TOptionsVerification* options) override;
  // The verifier list on the current record; without a list the run's result flag is cleared.
  TResultat* VerifierArticle(TOptionsVerificationArticle* options);

  // --- The slice ---
  // Reads the slice from `octets` (the whole file; the slice starts at H). Records join the Xi
  // table; hole slots join the holes list. Returns the accumulated error or null.
  TErreur* LireTranche(const uint8_t* octets, size_t taille);
  // The slice's bytes (data header, header block, records in key-1 order; an active table writes
  // no record). With `sauvegarde`, records are re-addressed and the holes list emptied.
  TErreur* EcrireTranche(std::vector<uint8_t>& sortie, bool sauvegarde);
  // Saves the file: the given file header then the slice, through a temporary file in the same
  // folder, flushed and renamed over `chemin`.
  TErreur* EnregistrerFichier(const std::string& chemin, const std::vector<uint8_t>& enteteFichier);

  // --- Changes ---
  // Writes one change to its slot and sends its notice (in service); null, or the error.
  TErreur* NetModifier(uint8_t commande, uint32_t numero);
  TErreur* Creer(const uint8_t* tampon, uint32_t& numero);
  TErreur* Modifier(uint32_t numero, const uint8_t* tampon);
  TErreur* Detruire(uint32_t numero);
  TErreur* CreerArticleCourant();
  TErreur* ModifierArticleCourant();
  TErreur* DetruireArticleCourant();

  virtual TErreur* DeserialiserArticle(const uint8_t* fichier, uint8_t* memoire, uint8_t commande);
  virtual TErreur* SerialiserArticle(const uint8_t* memoire, uint8_t* fichier, uint8_t commande);

  // --- As a data item of its file ---
  // Reads the slice from the formatter's whole stream (the slice starts at H).
  void LireDonnees(IFormatter& formatter, TResultat*& erreur) override;
  // Writes the header block and the records (compact, key-1 order) at the formatter's position,
  // which must be H + the data header; the records keep their positions until
  // ApresEnregistrement, called once the file is whole on disk.
  void EcrireDonnees(IFormatter& formatter, TResultat*& erreur) override;
  void ApresEnregistrement() override;
  // Compares the slice in `flux` (from its position: the header block, then the slots) with
  // memory: the first difference gives "L'article n'existe plus en mémoire", "Articles
  // différents", "L'article n'existe plus dans le fichier" (or a header-block error), with
  // "Donnee = <name>; Position = <p>"; then missing records give "PB nombre articles".
  // `classe` names the caller in the messages. Formatters' VerifierDonnee use it.
  TErreur* VerifierTranche(TFlux& flux, const std::string& classe);

  // --- A save that keeps the table's slice on disk ---
  // True when the slice a save would write now is, byte for byte, the one the last save of the
  // table left on disk: the same records (the Xi stamp), ident counter and dependencies (see
  // TProceduresNetXi::dependances; never without that procedure), the table not active.
  bool EstInchangeDepuisEnregistrement() const;
  // Called by the file once a save is on disk that kept this table's slice as it was.
  void ConfirmerTrancheInchangee();

  // --- A save that writes only what changed in the slice on disk ---
  // What the slice a save would write now changes in the one the last save of the table left
  // on disk, when it holds the same records in their slots but for records modified since
  // (their slots' bytes given again) and records added since that all come after the others
  // in the writing order (their slots, added at the end of the slice): no record deleted, the
  // same dependencies, no hole, the table not active.
  struct TChangementsTranche {
    uint64_t debutArticles = 0;  // the file offset of the first record's slot
    uint32_t anciens = 0;        // the records of the slice on disk
    std::vector<std::pair<uint64_t, std::vector<uint8_t>>> slots;  // file offset, the slot's bytes (ascending)
    std::vector<uint8_t> ajout;  // the added records' slots, in the writing order
  };
  // False when the slice changed otherwise. On true, the slots the added records take are kept
  // for ApresEnregistrement, as a whole slice's are.
  bool PreparerChangementsTranche(TChangementsTranche& changements);
  // While set, EcrireDonnees writes the header block alone (no record): with the changes
  // above, a file's first bytes as a whole save would write them.
  void DefinirEnteteSeul(bool seul) noexcept { enteteSeul_ = seul; }

  // --- Saved copy ---
  TErreur* SauverTable();
  TErreur* RestaurerTable(bool conserver);
  TErreur* LibererTableSauvee();
  bool EstSauvee() const noexcept { return trousSauves_ != nullptr; }

  // --- Designations (each keeps the current record) ---
  bool ChercherParPosition(uint32_t position);
  bool ChercherParIdent(uint32_t ident);
  bool PositionDeIdent(uint32_t ident, uint32_t& position);
  bool IdentDePosition(uint32_t position, uint32_t& ident);
  bool PositionDeNumero(uint32_t numero, uint32_t& position);
  bool NumeroDePosition(uint32_t position, uint32_t& numero);
  bool IdentDeNumero(uint32_t numero, uint32_t& ident);
  bool NumeroDeIdent(uint32_t ident, uint32_t& numero);
  void NumerosDePositions(const TListeNumeros& positions, TListeNumeros& numeros);
  void PositionsDeNumeros(const TListeNumeros& numeros, TListeNumeros& positions);
  void NumerosDeIdents(const TListeNumeros& idents, TListeNumeros& numeros);
  void IdentsDeNumeros(const TListeNumeros& numeros, TListeNumeros& idents);
  void NumerosDeTableauIdents(const TTableauIndices& idents, TListeNumeros& numeros);
  // New arrays (step 16), owned by the caller.
  TTableauIndices* TableauNumerosDeIdents(const TTableauIndices& idents);
  TTableauIndices* TableauIdentsDeNumeros(const TTableauIndices& numeros);
  TTableauIndices* TableauIdentsDeListeNumeros(const TListeNumeros& numeros);
  // New arrays (step 100, input order), owned by the caller; true when every input was found.
  bool TableauNumerosDeIdentsArray(const TArrayOfCardinal& idents, TArrayOfNumero*& numeros);
  bool TableauIdentsDeNumerosArray(const TArrayOfCardinal& numeros, TArrayOfNumero*& idents);

  // Applies a modification record to memory and the holes list (no file write, no notice).
  TErreur* AppliquerModif(const TEnregistrementModification& modification);

 protected:
  // The identifier counter as a file holds it (tables whose counter is part of their data header).
  void DefinirCompteurIdent(uint32_t compteur) noexcept { compteur_ = compteur; }
  // `signaler`: whether the record read is told (ApresLectureArticle), false when nobody listens.
  TErreur* LireArticle(const uint8_t* slot, uint32_t position, TErreur*& erreur, bool signaler);
  TErreur* NetModifierCorps(uint8_t commande, uint32_t numero);
  // Converts with `trouver`, reading field `champ` (0 position, 1 ident, 2 number) of the found record.
  template <class Trouver>
  bool Convertir(Trouver trouver, int champ, uint32_t& sortie);
  void Journal(const std::string& message, const std::string& texte);
  bool EstPositionDeTranche(uint32_t offset) const;

 private:
  // EcrireTranche appending the slice to what `sortie` holds (the file's first H bytes).
  TErreur* AjouterTranche(std::vector<uint8_t>& sortie, bool sauvegarde);
  // The slice as it stands on disk: every record in its slot, holes as holes.
  TErreur* EcrireTrancheEnPlace(std::vector<uint8_t>& sortie);
  IEcrivainTranche* OuvrirEcrivain();
  void FermerEcrivain();
  // LireTranche over a source of `taille` bytes that hands each slot's bytes in file order
  // (`Octets(position, n)`: the n bytes from `position`, null when they cannot be read).
  template <class Source>
  TErreur* LireTrancheDepuis(Source& source, size_t taille);
  // The data header (EcrireEntete) and the header block written in place at `position`.
  bool EcrireEnteteEnPlace(IEcrivainTranche& ecrivain, int64_t position);
  // The slots a save's slice gives the records it moved (record number, file offset), kept
  // from the writing of the slice until the file is whole on disk: the records then take them
  // without being serialised a second time. The record count tells a list made for other
  // records (none can change between the two while the base is being saved).
  struct TReadressagesEnAttente {
    std::vector<std::pair<uint32_t, uint32_t>> slots;
    uint32_t nombre = 0;
    bool sansErreur = false;
  };
  // The slots kept by the last slice, taken; false when none are kept or they were kept for
  // another record count.
  bool PrendreReadressages(uint32_t nombre, TReadressagesEnAttente& pris);
  std::optional<TReadressagesEnAttente> readressagesEnAttente_;
  // What the table was when its slice last reached the disk whole (ApresEnregistrement).
  struct TEtatEnregistre {
    uint64_t generation = 0;
    std::optional<uint64_t> dependances;
    uint32_t compteur = 0;
  };
  std::optional<TEtatEnregistre> etatEnregistre_;
  bool enteteSeul_ = false;
  std::optional<TEtatEnregistre> EtatCourant() const;
  PXi* handle_;
  mutable uint32_t debut_;  // kDebutDuFichier: asked of the file when first needed
  uint8_t modeCompteur_;
  bool ignorerArticleLu_ = false;
  IControleNetXi* controle_;
  uint32_t compteur_ = 0;
  std::vector<uint8_t> tampon_;
  TPossede<TTableauIndices> trous_;
  TPossede<TTableauIndices> trousSauves_;
  PXi copieSauvee_ = nullptr;
  TConversion netXiVersXi_, xiVersNetXi_;
  TProceduresNetXi procedures_;
  int32_t cleEcriture_ = 1;
  std::unique_ptr<std::set<uint32_t>> articlesAVerifier_;
  TVerificationArticle* verifications_ = nullptr;
  TRecherche chercherParPosition_, chercherParIdent_;
};

}  // namespace korvale
