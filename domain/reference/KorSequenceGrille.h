#pragma once
// The named sequences of the timetable (".SQG", table code 72, family 0x49, counter word 73):
// the timetable import fills them (it drops the table and builds it again before it reads its
// file); a sequence is a code of up to three characters and whether it is shown on screen and
// printed. Not to be confused with the national system's sequence codes of ".SEQ" (KorSequence).
//
// Invariants and rules:
//   1. Files before version 10 hold two-character codes (12-byte records in both layouts); they
//      are read into the three-character field unchanged.
//   2. The family serves the default rows (none: only the processing bracket), the creation
//      (0x0100) and the whole-record change (0x0200, everything but position and ident); every
//      other code answers 0.
//   3. A teachers' file brings no sequence: its records are read past.
// Main thread only.
#include <cstdint>
#include <string_view>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/values/TexteCourt.h"
#include "netbase/files/MonoFichier.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleSequenceGrille {
  int32_t Position;
  uint32_t Ident;
  TTexteCourt<3> Code;
  uint8_t AfficherEcran;
  uint8_t Imprimer;
  uint8_t Libre[2];
};
#pragma pack(pop)
static_assert(sizeof(TArticleSequenceGrille) == 16 && offsetof(TArticleSequenceGrille, AfficherEcran) == 12);

inline constexpr uint32_t TAILLE_FICHIER_SEQUENCE_GRILLE = 12;

void InitialiserSequenceGrille();
#define ALIAS_SEQUENCE_GRILLE(X, t)                                          \
  X(t, Table, TableSequenceGrille, InitialiserSequenceGrille)                \
  X(t, Courant, SequenceGrilleCourante, TArticleSequenceGrille)              \
  X(t, RechercherParPosition, PositionnerSequenceSurPosition)    /* key 2 */ \
  X(t, Nombre, DonnerNombreSequences)                                         \
  X(t, RechercherParIdent, PositionnerSequenceSurIdent)          /* key 1 */
KORVALE_DECLARER_ALIAS(ALIAS_SEQUENCE_GRILLE)

// The table's position is saved and restored by the guard `TTableDomaine::TPosition`.
int64_t DonnerTailleFluxSequences();  // records x 12
void ViderArticleSequence(TArticleSequenceGrille& article);

// The timetable import drops the current base's table and creates it again, empty.
void DetruireTableSequences();
void CreerTableSequences();

// 0x80490100: the code cut to 3; answered with the success and the new ident.
bool CreerSequenceGrille(std::string_view code, uint8_t afficherEcran, uint8_t imprimer);
// 0x80490200 on the sequence of that ident: every field but the position and the ident.
bool ModifierSequenceGrille(uint32_t ident, const TArticleSequenceGrille& article);

// The stream form: `nombre` 12-byte records of a file of `version` (rule 3), and the listed
// sequences (idents) or all of them in ident order.
void LireSequencesFlux(TFlux& flux, int32_t nombre, const TypeVersion& version);
bool EcrireSequencesFlux(TFlux& flux, const TListePerimetre* liste = nullptr);
// The counter raised to the highest ident held.
void RecalerCompteurSequences();

}  // namespace korvale
