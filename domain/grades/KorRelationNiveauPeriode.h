#pragma once
// The mock-exam periods' levels (".RNP", table code 147, counter word 148, family 0x2F): one
// record per period and level it concerns (a mock brevet for "3EME", a mock baccalaureate for
// "TERMINALE").
//
// What is particular to the table:
// - Keys: 2 the file position, 3 (period, level) and 4 (level, period), both unique: a level is
//   related to a period once.
// - Default relations, restored after every load and on 0x802F0000 whatever the table holds:
//   the period labelled by the translation of "KorPeriodeBrevetBlanc" with the level "3EME",
//   that of "KorPeriodeBacBlanc" with "TERMINALE", when both exist. A period renamed away from
//   its label no longer gets its default back.
// - States of a resource for a period (`EtatRelationPeriodePour...`): 0 (not a free period, or
//   related), 1 (not related), 32767 (a group whose classes' levels are partly related, or whose
//   students have no class).
// - The counter word 148 is the table's slot in the base's list (no other word is named for it).
// - A period or a level gone takes its relations; the coefficients ask here whether a free
//   period is a mock exam of a level. A teacher's file passes the relations over.
// Main thread only.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleRelationNiveauPeriode {
  int32_t Position;
  uint32_t Ident;
  uint32_t Niveau;   // ".NIV"
  uint32_t Periode;  // ".PER"
};
#pragma pack(pop)
static_assert(sizeof(TArticleRelationNiveauPeriode) == 16 && offsetof(TArticleRelationNiveauPeriode, Periode) == 12);

inline constexpr int32_t ETAT_RELATION_PARTIELLE = 32767;

// Registers the table and fills the periods', levels' and coefficients' hooks (start-up, after them).
void InitialiserRelationNiveauPeriode();
#define ALIAS_RELATION_NIVEAU_PERIODE(X, t)                                 \
  X(t, Table, TableRelationNiveauPeriode, InitialiserRelationNiveauPeriode) \
  X(t, Supprimer, SupprimerRelationNiveauPeriode)                            /* 0x802F0300, the current relation; false (a walk step) */ \
  X(t, Courant, RelationNiveauPeriodeCourante, TArticleRelationNiveauPeriode) \
  X(t, ModifierArticle, ModifierRelationNiveauPeriode, TArticleRelationNiveauPeriode)  /* 0x802F0200 */ \
  X(t, SurReferenceRepond, EstRelationParDefautDeNumero, EstRelationParDefaut)  /* position kept */
KORVALE_DECLARER_ALIAS(ALIAS_RELATION_NIVEAU_PERIODE)

// 0x802F0100: nothing when the period or the level is 0 or absent, or the pair already related.
bool CreerRelationNiveauPeriode(uint32_t periode, uint32_t niveau);
void CreerArticlesParDefautRelationNiveauPeriode();  // 0x802F0000

bool RechercherRelationDePeriodeEtNiveau(uint32_t periode, uint32_t niveau);  // made current
// Deletes the pair's relation; true when there was none.
bool SupprimerRelationDePeriodeEtNiveau(uint32_t periode, uint32_t niveau);
// The current relation is one of the two defaults (their period and level as they exist now).
bool EstRelationParDefaut();
bool EstRelationParDefautDePeriodeEtNiveau(uint32_t periode, uint32_t niveau);

// For the class or group at `position` of the classes' or groups' key 2: the class's level; for
// a group the level its students' classes share over the selection's dates, or each of their
// levels (the first failure stops; an existing pair fails too).
bool CreerRelationPeriodePourClasse(uint32_t position, uint32_t periode);
bool CreerRelationPeriodePourGroupe(uint32_t position, uint32_t periode);
bool CreerRelationPeriodePourRessource(uint32_t positionClasse, uint32_t positionGroupe, uint32_t periode);
int32_t EtatRelationPeriodePourClasse(uint32_t periode, uint32_t position);
int32_t EtatRelationPeriodePourGroupe(uint32_t periode, uint32_t position);
int32_t EtatRelationPeriodePourRessource(uint32_t periode, uint32_t positionClasse, uint32_t positionGroupe);

// ---- Walks and lists (position kept) ----
bool ParcourirRelationsDePeriode(uint32_t periode, const std::function<bool()>& traitement);  // key 3
bool ParcourirRelationsDeNiveau(uint32_t niveau, const std::function<bool()>& traitement);    // key 4
std::vector<uint32_t> DonnerNiveauxDePeriode(uint32_t periode);
std::string DonnerNomsNiveauxDePeriode(uint32_t periode);  // joined with ","
bool ExisteRelationDePeriode(uint32_t periode);
// A period going: its relations, then its coefficients.
void SupprimerRelationsEtCoefficientsDePeriode(uint32_t periode);

}  // namespace korvale
