#pragma once
// Domain tables: `TNetXiKor`, the networked table of every table of the school domain, its
// declaration, the table-number registry through which domain code reaches its tables by code,
// and the modification bracket through which every server-side change goes.
//
// A domain table's slice starts with its 4-byte identifier counter (uint32, little-endian), so a
// per-table file is: 316-byte file header, counter at 316, header block of S bytes of 0xFF at
// 320, slot p at 320 + p * S. Most domain tables are declared in ident-counter mode 0: they read
// the counter with their slice and write it back unchanged (their idents come from the base's
// ident counters record); a table that numbers its records itself (mode 1) keeps its counter
// there, raised to the highest ident read. A file whose formatter carries no counter (an older per-table file, slice
// from byte 0) leaves the counter as it was; its records take the slots of the current layout.
//
// The bracket: `TModificationBase` (or `CommencerModificationBase` / `TerminerModificationBase`)
// counts the modification on the current base's control object; the table changes in between
// call `NetModifierArticleCourant`, which writes the record to its slot and sends the notice
// (failures go to the event journal, never raised). The guard ends the bracket on every way out.
//
// Registry: for each base index (0 to 3) an array of 153 table numbers indexed by table code
// (0 to 152), all 0 at start-up; a base's declaration fills the row of its index, and the row
// keeps the numbers of the last base declared under that index. `DonnerNumerosTables` answers
// the row of the current base index.
//
// Thread-safety: main thread only; the registry and the base-to-be-saved flag are process-wide.
#include <array>
#include <cstdint>
#include <set>
#include <string>

#include "netbase/NetXi.h"

namespace korvale {

constexpr int32_t NOMBRE_CODES_TABLES = 153;
constexpr uint32_t TAILLE_COMPTEUR_TABLE_KOR = 4;

using TNumerosTables = std::array<int32_t, NOMBRE_CODES_TABLES>;

// The row of the current base index (IndiceBaseCourante).
TNumerosTables& DonnerNumerosTables();
// The row of base index `indice` (0 to 3; any other index gives the row of the current base).
TNumerosTables& DonnerNumerosTablesDeBase(int32_t indice);
// Records `numero` under `code` for base index `indice`; codes above 152 are refused (false).
bool EnregistrerNumeroTable(int32_t indice, uint8_t code, int32_t numero);

// The process-wide flag "the base is to be saved" (set by the global form, cleared before a read).
bool EstBaseAEnregistrer();
void DefinirBaseAEnregistrer(bool valeur);

// Start-up: empties the registry rows and clears the base-to-be-saved flag.
void InitialiserTablesKor();

class TKorCustomNetBase;

class TNetXiKor : public TNetXi {
  KORVALE_CLASSE(TNetXiKor, TNetXi)
  using TNetXi::TNetXi;

  uint32_t DonnerTailleEntete() const override { return TAILLE_COMPTEUR_TABLE_KOR; }
  bool EstTableDomaine() const override { return true; }
  // The counter (a short read raises EExceptionLectureStream "Erreur lecture entête de la
  // donnée %s"); with a formatter of an older file, nothing is read.
  TErreur* LireEntete(IFormatter& formatter) override;
  // The counter (a short write raises EExceptionEcritureFichier "Erreur écriture entête de la
  // donnée %s"); the header block follows with the slice.
  TErreur* EcrireEntete(IFormatter& formatter) override;
  // The counter moves with each creation (mode 1): the header is written again at the start
  // of the table's data.
  bool DoitEcrireEntete(int64_t& position) override {
    position = DonnerDebut();
    return true;
  }
  void LireDonnees(IFormatter& formatter, TResultat*& erreur) override;
  // Bytes of `nombre` records on file.
  uint64_t TailleDonnees(uint32_t nombre) const { return uint64_t(nombre) * uint64_t(DonnerTailleArticleFichier()); }

  // --- The table's records in a mono-file (a whole base or a teacher's share) ---
  // Reads `nombre` records of the file record size from `flux`. In teacher-file mode each record
  // is read and skipped (its table's unit merges what it wants); otherwise each is converted and
  // added to the Xi table (position 0 until the base is saved). After each record a short read, a
  // conversion error, a failed addition or the read-failed flag raise EReadLumError
  // ("KorFichierChargementImpossible") with the read-failed flag set: the load stops there.
  // `taille` and `conversion`: the record size and converter of the file's layout when it is not
  // the table's (0 and null: the table's own). `garder`: a converted record it answers false for
  // is dropped, without error (a record whose owner the base does not hold).
  void ChargerEnregistrements(TFlux& flux, int32_t nombre, int32_t taille = 0,
                              const TConversion* conversion = nullptr,
                              const std::function<bool(const uint8_t* article)>* garder = nullptr);
  // Writes the records of the idents of `liste` that the table holds (in the list's order), or,
  // without a list, every record in key-1 order, each as its file record. The current record is
  // kept. False when the stream took fewer bytes or a record could not be converted.
  // `taille` and `conversion`: another layout's record size and converter (0 and null: the
  // table's own).
  bool EcrireEnregistrements(TFlux& flux, const std::set<int32_t>* liste, int32_t taille = 0,
                             const TConversion* conversion = nullptr);

 private:
  bool sansCompteur_ = false;  // the file being read is an older one, slice from byte 0
};

// What a domain unit gives to declare one table (the original argument list, by name).
struct TDeclarationTableKor {
  int16_t Code = 0;                // 0 to 152; -1: no entry in DonnerNumerosTables
  PXi* Handle = nullptr;           // the per-base variable holding the table's Xi handle
  int32_t TailleArticleFichier = 0;
  std::string Extension;           // ".ELE": the table's file
  std::string Nom;                 // empty: the extension (only ".DEV" and ".RDS" differ)
  TNetXi::TConversion NetXiVersXi;  // file record to memory record
  TNetXi::TConversion XiVersNetXi;  // memory record to file record
  TNetXi::TRecherche ChercherParPosition, ChercherParIdent;
  TProceduresNetXi Procedures;     // creation, destruction and the event procedures
  // 0: idents from the base's counters; 1: the table numbers its records (its counter + 1) and
  // keeps its counter at the highest ident read.
  uint8_t ModeCompteur = 0;
};

// Creates the table in the domain base (in the declaration's ident mode), installs its procedures and records its
// number under its code for the current base index. Answers the table's number in the base.
int32_t DeclarerTableNetXiKor(TKorCustomNetBase& base, const TDeclarationTableKor& declaration);

// The bases of the domain by index (each registers itself while it lives); none when absent.
TKorCustomNetBase* DonnerNetBaseKor(int32_t indice);
void InscrireNetBaseKor(int32_t indice, TKorCustomNetBase* base);

// The bracket on the current base's control object (nothing without a current base).
void CommencerModificationBase(uint8_t genre, uint8_t niveau, uint8_t option);
void TerminerModificationBase(bool forcer);
// Writes the current record of table `numero` (DonnerNumerosTables()[code]) of the current base
// to its slot and notifies the clients; false when it failed (the journal says why).
bool NetModifierArticleCourant(uint8_t commande, int32_t numero);

// The bracket as a guard: genre 1, level 0, option 2 by default, as every domain change.
class TModificationBase {
 public:
  explicit TModificationBase(uint8_t genre = 1, uint8_t niveau = 0, uint8_t option = 2) {
    CommencerModificationBase(genre, niveau, option);
  }
  ~TModificationBase() { TerminerModificationBase(false); }
  TModificationBase(const TModificationBase&) = delete;
  TModificationBase& operator=(const TModificationBase&) = delete;
};

}  // namespace korvale
