#pragma once
// The national system's (GEP) sequence codes (".SEQ", table code 73, family 0x4A, counter word
// 74): each two-character code maps to places of the base's time grid, the first place it
// covers and how many places (0: the code is not mapped).
//
// Invariants: codes are unique whatever their case (key 2); a creation of a code that exists
// stores nothing, restores the counter and answers with failure. The place queries answer -1
// rather than fail. The sequences the import cannot map go to the import's sequence
// correspondence through `DonnerServicesCorrespondanceSequences` (filled by the import unit;
// absent, nothing is handed over and nothing is purged).
//
// Changes are the engine's (TableDomaine.h); the queries move the table's current record.
// Main thread only.
#include <cstdint>
#include <string>
#include <string_view>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/values/TexteCourt.h"
#include "netbase/domain/CrochetsDomaine.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleSequence {
  int32_t Position;
  uint32_t Ident;
  TTexteCourt<2> Code;
  uint8_t Remplissage;
  int32_t PremierePlace;  // 0-based place of the day's grid
  int32_t NombrePlaces;   // 0: not mapped
};
#pragma pack(pop)
static_assert(sizeof(TArticleSequence) == 20 && offsetof(TArticleSequence, PremierePlace) == 12);

// What the sequences ask of the import's sequence correspondence (its table and screen).
struct TServicesCorrespondanceSequences {
  // Records a GEP row the codes could not map (start label, end label, code, long label of at
  // most 15 characters) for the correspondence screen.
  TCrochetUnique<void(const std::string& debut, const std::string& fin, const std::string& code,
                      const std::string& libelleLong)>
      EnregistrerCorrespondanceSequence{"TServicesCorrespondanceSequences::EnregistrerCorrespondanceSequence"};
  // Whether either code column of the import's sequence table holds the code.
  TCrochetUnique<bool(const std::string& code)> EstCodeCorrespondanceSequence{"TServicesCorrespondanceSequences::EstCodeCorrespondanceSequence"};
  // Deletes the correspondence record of the code.
  TCrochetUnique<void(const std::string& code)> SupprimerCorrespondanceSequence{"TServicesCorrespondanceSequences::SupprimerCorrespondanceSequence"};
};
TServicesCorrespondanceSequences& DonnerServicesCorrespondanceSequences();

// Registers the table and its requests (start-up).
void InitialiserSequence();
#define ALIAS_SEQUENCE(X, t)                                                                           \
  X(t, Table, TableSequence, InitialiserSequence)                                                      \
  X(t, Courant, SequenceCourante, TArticleSequence)                  /* the current record's buffer */ \
  X(t, ModifierArticle, ModifierSequenceCourante, TArticleSequence)  /* 0x804A0200 */                  \
  X(t, Supprimer, SupprimerSequenceCourante)                         /* 0x804A0300, always false */    \
  X(t, SupprimerDeIdent, SupprimerSequence)                                                            \
  X(t, SurIdentArticle, ModifierSequence, ModifierSequenceCourante, TArticleSequence)                   \
  X(t, RechercherParTexte, PositionnerSequenceSurCode, CLE_CODE_SEQUENCE, Code)  /* The sequence of that code (case ignored) made current. */
KORVALE_DECLARER_ALIAS(ALIAS_SEQUENCE)

// ---- Operations (0x804Ayyyy) ----
bool CreerSequence(std::string_view code, int32_t premierePlace, int32_t nombrePlaces);  // 0x804A0100
// One sequence row of a GEP file: the code mapped to the grid places of its two labels
// (normalised) when both are places and the end comes after the start; otherwise the code is
// kept unmapped and the row goes to the correspondence (unless the code is already mapped).
void ImporterSequenceGEP(std::string_view code, std::string_view libelleDebut, std::string_view libelleFin,
                         std::string_view libelleLong);
// After a GEP transfer: deletes the sequences whose code neither column of the correspondence
// holds, with their correspondence record.
void PurgerSequencesGEP();

// ---- Queries ----
// The first (last) place of the code's sequence; -1 when none or unmapped.
int32_t DonnerPremierePlaceSequence(std::string_view code);
int32_t DonnerDernierePlaceSequence(std::string_view code);

}  // namespace korvale
