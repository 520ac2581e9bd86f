#pragma once
// Coefficient sets (".JEU", table code 37, counter word 34, family 0x29): named alternative
// sets of subject coefficients for a class and a period. The coefficients that name a set
// (KorCoefficient.h) apply to the students given that set (KorRelationEleveJeuCoefficient.h);
// those that name none are the standard set, which has no record.
//
// Rules of the table:
// - Periods are stored normalised (the standard periods 1 to 6 as 1), so a set made for a
//   trimester serves every standard period.
// - Key 2 (kind, class, period, label without case) is unique: two labels of one class and
//   period that differ only by case collide, on creation and on renaming. The kind is 0 for
//   every set made here.
// - Deleting a set (either code, 0x80290300 or 0x80290301) deletes first every student's
//   relation to it, then its coefficients, each announced: no record keeps naming a set that is
//   gone. The history or deletion of a class takes its sets, the deletion of a free period its
//   sets.
// - A teachers' file's sets are matched with the base's by ident, then by key 2; one the base
//   lacks is created for its class and period; the file's ident stands for the base's.
// Main thread only.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/values/TexteCourt.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleJeuCoefficient {
  int32_t Position;
  uint32_t Ident;
  uint8_t Genre;    // 0 for every set made here
  uint32_t Classe;  // ".CLA"
  uint32_t Periode;  // ".PER", normalised
  TTexteCourt<12> Libelle;
};
#pragma pack(pop)
static_assert(sizeof(TArticleJeuCoefficient) == 30 && offsetof(TArticleJeuCoefficient, Classe) == 9 &&
              offsetof(TArticleJeuCoefficient, Libelle) == 17);

void InitialiserJeuCoefficient();  // start-up (through InitialiserCoefficient)
#define ALIAS_JEU_COEFFICIENT(X, t)                                                              \
  X(t, Table, TableJeuCoefficient, InitialiserCoefficient)                                       \
  X(t, RechercherParIdent, RechercherJeuCoefficient)                 /* key 1 */                 \
  X(t, Modifier, RenommerJeuCoefficient, Libelle, std::string_view)  /* 0x80290201, cut to 12 */ \
  X(t, Courant, JeuCoefficientCourant, TArticleJeuCoefficient)                                   \
  X(t, ModifierArticle, ModifierJeuCoefficient, TArticleJeuCoefficient)  /* 0x80290200 */         \
  X(t, Supprimer, SupprimerJeuCoefficient)                           /* 0x80290300 / 0x80290301: the current set with its students' relations and coefficients; always False (a walk step). */
KORVALE_DECLARER_ALIAS(ALIAS_JEU_COEFFICIENT)

void InitialiserArticleJeuCoefficient(TArticleJeuCoefficient& article);
// 0x80290100 (record numbers): the label cut to 12, the period normalised; the class and the
// period must exist. The new set current.
bool CreerJeuCoefficient(uint32_t classe, std::string_view libelle, uint32_t periode);
bool SupprimerJeuCoefficientEtDependances();
// The sets of the current class for the current period (the periods' table, normalised), in
// label order; their count.
bool ParcourirJeuxCoefficientsDeClasse(const std::function<bool()>& traitement);
#define ALIAS_JEU_COEFFICIENT_COMPTES(X, t) X(t, CompterDe, CompterJeuxCoefficientsDeClasse, uint32_t, ParcourirJeuxCoefficientsDeClasse)
KORVALE_DECLARER_ALIAS(ALIAS_JEU_COEFFICIENT_COMPTES)
// The position in key 2 of the first set of `classe` and `periode` (normalised).
uint32_t DonnerPositionJeuCoefficient(uint32_t classe, uint32_t periode);
// Position 0: the standard set's label ("KorJeuCoefficientStandard"), or under a free period
// (the periods' current record above 6) that period's label; another position: the label of
// the set at that position of key 2 (empty when none).
std::string DonnerLibelleJeuCoefficient(uint32_t position);
// The cascades (record numbers; 0 deletes nothing).
void SupprimerJeuxCoefficientsDeClasse(uint32_t classe);
void SupprimerJeuxCoefficientsDePeriode(uint32_t periode);

}  // namespace korvale
