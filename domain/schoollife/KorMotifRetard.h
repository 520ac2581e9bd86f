#pragma once
// The lateness reasons (".MOR", table code 65, request family 0x43, counter word 67): the
// school's list of reasons a lateness (".RET") may carry, each with a two-letter code, a label,
// a colour for the grids, and the letter and SMS types proposed to the families.
//
// Invariants and rules:
//   1. Two reasons never share a label, whatever its case (key 2); codes are not a key (two
//      defaults share "RF").
//   2. A new base gets the 13 default reasons (colour i mod 12 of the colour list, so the
//      thirteenth takes the first's); the defaults run only on an empty table, and a default
//      whose label exists in any case is skipped.
//   3. A label is kept to 28 characters.
//   4. Deleting a reason clears it from the lateness that carry it, in the deletion's bracket:
//      its record number goes to the next reason created, which the lateness must not take.
//   5. The screens' three reason selections follow creations and deletions through
//      `CrochetsMotifRetard()`.
//   6. The family serves the default rows, creation, whole record, the letter and SMS types
//      (0x0201 / 0x0203: an ident that names nothing clears the field) and the deletion; every
//      other code answers 0.
// A teachers' file brings no reason: its records are read past. Main thread only.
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

#pragma pack(push, 1)
struct TArticleMotifRetard {
  int32_t Position;
  uint32_t Ident;
  TTexteCourt<2> Code;
  TTexteCourt<28> Libelle;
  uint32_t Couleur;     // 0x00BBGGRR
  uint32_t LettreType;  // record number in ".LTY", 0 = none
  uint32_t SMSType;     // record number in ".STY", 0 = none
};
#pragma pack(pop)
static_assert(sizeof(TArticleMotifRetard) == 52 && offsetof(TArticleMotifRetard, Couleur) == 40 &&
              offsetof(TArticleMotifRetard, SMSType) == 48);

inline constexpr uint32_t NOMBRE_MOTIFS_RETARD_PAR_DEFAUT = 13;
inline constexpr uint32_t TAILLE_FICHIER_MOTIF_RETARD = 48;

// What the screens keep of the reasons: their three reason selections.
struct TCrochetsMotifRetard {
  TCrochetsDomaine<void(uint32_t motif)> AjouterAuxSelections{"TCrochetsMotifRetard::AjouterAuxSelections"};
  TCrochetsDomaine<void(uint32_t motif)> RetirerDesSelections{"TCrochetsMotifRetard::RetirerDesSelections"};
  // A reason going: the tables that name reasons other than by a reference field (the dated
  // records) clear it in the deletion's bracket.
  TCrochetsDomaine<void(uint32_t motif)> MotifSupprime{"TCrochetsMotifRetard::MotifSupprime"};
};
KORVALE_DECLARER_CROCHETS(TCrochetsMotifRetard, CrochetsMotifRetard)

void InitialiserMotifRetard();
#define ALIAS_MOTIF_RETARD(X, t)                                                                             \
  X(t, Table, TableMotifRetard, InitialiserMotifRetard)                                                      \
  X(t, Courant, MotifRetardCourant, TArticleMotifRetard)                                                     \
  X(t, RechercherParIdent, RechercherMotifRetard)                                                            \
  X(t, Nombre, DonnerNombreMotifsRetard)                                                                     \
  X(t, CreerParDefaut, CreerMotifsRetardParDefaut)                      /* request 0x80430000 */             \
  X(t, ModifierArticle, ModifierMotifRetard, TArticleMotifRetard)       /* 0x80430200, the current reason */ \
  X(t, Supprimer, SupprimerMotifRetard)                                 /* 0x80430300; always false */       \
  X(t, SurReference, SupprimerMotifRetardNumero, SupprimerMotifRetard)  /* true when it existed */           \
  X(t, Parcourir, ParcourirMotifsRetard)                                                              \
  X(t, ChampDe, DonnerLibelleMotifRetard, Libelle, std::string)         /* empty when none */
KORVALE_DECLARER_ALIAS(ALIAS_MOTIF_RETARD)

// 0x80430100: a reason of that label (rule 3), everything else 0; false when a reason holds the
// label in any case. Current on success.
bool CreerMotifRetard(std::string_view libelle);
bool ModifierLettreTypeMotifRetard(uint32_t lettreType);       // 0x80430201
bool ModifierSMSTypeMotifRetard(uint32_t smsType);             // 0x80430203

// ---- Queries (the reasons' position kept) ----
bool EstMotifRetardCourantUtilise();
// Some lateness carries reason `numero`; 0: some lateness has none; an unknown number: false.
bool EstMotifRetardUtilise(uint32_t numero);
uint32_t CompterMotifsRetardUtilises();  // plus one when some lateness has none
uint32_t CompterMotifsRetardUtilisesDansListe(const TListeNumeros& liste);
uint32_t DonnerPremierMotifRetardUtilise(const TListeNumeros& liste, bool& trouve);

// A reason of another base: see the shared rule of the reason tables (MotifsCommuns.h).
void ImporterMotifRetard(const TArticleMotifRetard& autre, uint32_t identifiant, TImportateurAutreBase& importateur);

}  // namespace korvale
