#pragma once
// The absence reasons (".MOS", table code 62, request family 0x40, counter word 62): the school's
// list of reasons an absence (".ABE") may carry, each with a short code, a colour for the grids,
// the flags that decide how its absences count (`SANTE`, `RECEVABLE`, `HE`, `DISP`) and the
// letter and SMS types proposed to the families.
//
// Invariants and rules:
//   1. Two reasons never share a name, whatever its case (key 2); codes are not a key (two
//      defaults share "RF").
//   2. A new base gets the 18 default reasons (idents 1 to 18, colour i mod 12 of the colour
//      list); the defaults run only on an empty table, so a second run creates none.
//   3. A letter or SMS type set by request that names no record clears the field (0x0201,
//      0x0203), where the engine's field change would refuse it.
//   4. Setting or clearing `DISP` (0x0202) recomputes the report-card half-days of the reason's
//      absences: 0 while set; otherwise what the absences' computation gives (a hook until it is
//      built; absent, their stored value stays).
//   5. Deleting a reason clears it from the absences that carry it, in the deletion's bracket:
//      its record number goes to the next reason created, which the absences must not take.
//   6. The display filters' reason lists follow creations and deletions through
//      `CrochetsMotifAbsence()` (the screens' state).
// A teachers' file brings no reason: its records are read past. An older mono-file layout
// (20 bytes: ident and a 15-character name) reads through `LireMotifsAbsenceAncienFormatDepuisFlux`.
// Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/objects/Crochets.h"
#include "foundation/values/TexteCourt.h"

namespace korvale {

struct TImportateurAutreBase;
class TFlux;

#pragma pack(push, 1)
struct TArticleMotifAbsence {
  int32_t Position;
  uint32_t Ident;
  TTexteCourt<2> Code;
  TTexteCourt<28> Libelle;
  uint32_t Couleur;  // 0x00BBGGRR
  uint8_t Sante;
  uint8_t Recevable;
  uint8_t HE;
  uint32_t LettreType;  // record number in ".LTY", 0 = none
  uint8_t Disp;
  uint32_t SMSType;  // record number in ".STY", 0 = none
};
#pragma pack(pop)
static_assert(sizeof(TArticleMotifAbsence) == 56 && offsetof(TArticleMotifAbsence, Couleur) == 40 &&
              offsetof(TArticleMotifAbsence, LettreType) == 47 && offsetof(TArticleMotifAbsence, SMSType) == 52);

inline constexpr uint32_t NOMBRE_MOTIFS_ABSENCE_PAR_DEFAUT = 18;

// What the screens keep of the reasons: the reason lists of the display filters.
struct TCrochetsMotifAbsence {
  TCrochetsDomaine<void(uint32_t motif)> AjouterAuxFiltres{"TCrochetsMotifAbsence::AjouterAuxFiltres"};
  TCrochetsDomaine<void(uint32_t motif)> RetirerDesFiltres{"TCrochetsMotifAbsence::RetirerDesFiltres"};
  // A reason going: the tables that name reasons other than by a reference field (the dated
  // records) clear it in the deletion's bracket.
  TCrochetsDomaine<void(uint32_t motif)> MotifSupprime{"TCrochetsMotifAbsence::MotifSupprime"};
};
KORVALE_DECLARER_CROCHETS(TCrochetsMotifAbsence, CrochetsMotifAbsence)

void InitialiserMotifAbsence();
#define ALIAS_MOTIF_ABSENCE(X, t)                                                                      \
  X(t, Table, TableMotifAbsence, InitialiserMotifAbsence)                                              \
  X(t, Courant, MotifAbsenceCourant, TArticleMotifAbsence)                                             \
  X(t, RechercherParIdent, RechercherMotifAbsence)                                                     \
  X(t, Nombre, DonnerNombreMotifsAbsence)                                                              \
  X(t, ModifierArticle, ModifierMotifAbsence, TArticleMotifAbsence)       /* 0x80400200, the current reason */ \
  X(t, SurReference, SupprimerMotifAbsenceNumero, SupprimerMotifAbsence)  /* true when it existed */   \
  X(t, DonnerIdent, DonnerNumeroMotifAbsence)                             /* the ident, 0 when none */  \
  X(t, Parcourir, ParcourirMotifsAbsence)                                 /* Every reason in record-number order, current in turn; stops at the first true. */ \
  X(t, Supprimer, SupprimerMotifAbsence)                                  /* 0x80400300, the current reason; always false (a walk step). */ \
  X(t, CreerParDefaut, CreerMotifsAbsenceParDefaut)                       /* The default reasons when the table is empty (request 0x80400000). */ \
  X(t, ChampDe, DonnerDispMotifAbsence, Disp, uint8_t)                    /* 0 for 0 */                   \
  X(t, ChampDe, DonnerLibelleMotifAbsence, Libelle, std::string)          /* empty when none */
KORVALE_DECLARER_ALIAS(ALIAS_MOTIF_ABSENCE)

// 0x80400100: a reason of that name (cut to 28 characters), everything else 0; false (nothing
// stored, the counter where it was) when a reason holds the name in any case. Current on success.
bool CreerMotifAbsence(std::string_view libelle);
bool ModifierLettreTypeMotifAbsence(uint32_t lettreType);        // 0x80400201
bool ModifierDispMotifAbsence(uint8_t disp);                     // 0x80400202
bool ModifierSMSTypeMotifAbsence(uint32_t smsType);              // 0x80400203

// ---- Queries (the reasons' position kept) ----
bool EstMotifAbsenceUtilise();  // some absence carries the current reason
// Some absence carries reason `numero`; 0: some absence has none; an unknown number: false.
bool EstMotifAbsenceEmploye(uint32_t numero);
// The first of `liste` that `EstMotifAbsenceEmploye` accepts; `trouve` false and 0 when none.
uint32_t DonnerPremierMotifAbsenceEmploye(const TListeNumeros& liste, bool& trouve);
// The reasons the absences carry, plus one when some absence has none.
uint32_t CompterMotifsAbsenceEmployes();
uint32_t CompterMotifsAbsenceEmployesDeListe(const TListeNumeros& liste);

// The older mono-file layout: `nombre` records of 20 bytes (ident, name of up to 15
// characters), each a reason with code the name's first two characters, colour 0x0000FFFF,
// `RECEVABLE` and `HE` 1; the counter then reaches the highest ident. A teachers' file: read past.
void LireMotifsAbsenceAncienFormatDepuisFlux(TFlux& flux, int32_t nombre);

// A reason of another base (`autre`, its identifier `identifiant`): found by name, or created;
// a value-lists import writes the other base's fields over it, an absences-and-lateness import
// only over one it created. Its letter and SMS types are translated (".LTY", ".STY"; none: 0),
// and ".MOS" records which reason stands for the other base's.
void ImporterMotifAbsence(const TArticleMotifAbsence& autre, uint32_t identifiant, TImportateurAutreBase& importateur);

}  // namespace korvale
