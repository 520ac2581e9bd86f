#pragma once
// The students' coefficient sets (".REJ", table code 39, counter word 36, family 0x30): which
// set (KorJeuCoefficient.h) applies to which student in which period.
//
// Rules of the table:
// - One set serves the six standard periods: assignments store it under period 1 and the
//   lookup reads period 1 for any period from 1 to 6; a free period (above 6) may carry a set
//   of its own, and period 0 reads its own relation (none is ever made for it).
// - Key 2 (student, period) is unique; key 4 is the file position and key 5 (set, student)
//   comes after it (`ClePosition` 4).
// - A creation needs an existing student, a set, and an existing period (period 1 is taken as
//   it stands); otherwise nothing is written and the answer carries failure.
// - Giving set 0 takes the student's set away (True when there was one, False otherwise).
// - 0x80300201 (the set in the parameter, 0 or unknown: taken away; the period's ident, then the
//   students) answers the students whose relation changed, a student who already had the set
//   included; an empty list does nothing and sends nothing.
// - The deletion of a student, of a set or of a free period takes its relations, each
//   announced. The student's requests 0x802A020D and 0x802A0218 give or take a set through
//   `ServicesEleve().ModifierJeuCoefficients` for period 1.
// - A teachers' file's relations are matched by ident, then by student and period: the base
//   keeps its own set; one the base lacks is created.
// Main thread only.
#include <cstddef>
#include <cstdint>
#include <functional>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/system/ListeNumeros.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleRelationEleveJeuCoefficient {
  int32_t Position;
  uint32_t Ident;
  uint32_t Eleve;    // ".ELE"
  uint32_t Jeu;      // ".JEU"
  uint32_t Periode;  // ".PER"
};
#pragma pack(pop)
static_assert(sizeof(TArticleRelationEleveJeuCoefficient) == 20);

void InitialiserRelationEleveJeuCoefficient();  // start-up (through InitialiserCoefficient)
#define ALIAS_RELATION_ELEVE_JEU_COEFFICIENT(X, t)                                                                  \
  X(t, Table, TableRelationEleveJeuCoefficient, InitialiserCoefficient)                                             \
  X(t, RechercherParIdent, PositionnerRelationEleveJeuCoefficientSurNumero)  /* key 1 */                            \
  X(t, Supprimer, SupprimerRelationEleveJeuCoefficient)                      /* 0x80300300; always False (a walk step) */ \
  X(t, SupprimerDeIdent, SupprimerRelationEleveJeuCoefficientDeNumero)       /* True when found */                  \
  X(t, Courant, RelationEleveJeuCoefficientCourante, TArticleRelationEleveJeuCoefficient)                           \
  X(t, SurIdentArticle, ModifierRelationEleveJeuCoefficientDeNumero, ModifierRelationEleveJeuCoefficient, TArticleRelationEleveJeuCoefficient) \
  X(t, ModifierArticle, ModifierRelationEleveJeuCoefficient, TArticleRelationEleveJeuCoefficient)  /* 0x80300200 */
KORVALE_DECLARER_ALIAS(ALIAS_RELATION_ELEVE_JEU_COEFFICIENT)

void InitialiserArticleRelationEleveJeuCoefficient(TArticleRelationEleveJeuCoefficient& article);
// 0x80300100 (record numbers); the new relation current.
bool CreerRelationEleveJeuCoefficient(uint32_t eleve, uint32_t jeu, uint32_t periode);

// The current student (the students' table) is given set `jeu` (record number; 0 takes it
// away) for `periode` (normalised).
bool AffecterJeuCoefficientEleve(uint32_t jeu, uint32_t periode);
// The same for the student of ident `eleve`, period 1; False for an unknown student.
bool AffecterJeuCoefficientEleveDeNumero(uint32_t eleve, uint32_t jeu);
// 0x80300201: each listed student (record numbers); the list keeps those whose relation
// changed and is answered. Nothing when `jeu` is neither 0 nor a set.
void AffecterJeuCoefficientEleves(TListeNumeros& liste, uint32_t jeu, uint32_t periode);
// The relation of the current student for `periode` as it stands (key 2), made current.
bool PositionnerRelationJeuCoefficientEleve(uint32_t periode);
// The set of the current student for `periode` (1 to 6: period 1's relation), 0 when none; the
// relation found stays current.
uint32_t DonnerJeuCoefficientEleve(uint32_t periode);

// ---- Walks (the relations of the current record of the other table; the callback may delete) ----
bool ParcourirRelationsJeuCoefficientDeEleve(const std::function<bool()>& traitement);   // key 2
bool ParcourirRelationsJeuCoefficientDePeriode(const std::function<bool()>& traitement);  // key 3
bool ParcourirRelationsJeuCoefficientDeJeu(const std::function<bool()>& traitement);      // key 5
// The cascades (record numbers; 0 deletes nothing).
void SupprimerRelationsJeuCoefficientDeEleve(uint32_t eleve);
void SupprimerRelationsJeuCoefficientDePeriode(uint32_t periode);
void SupprimerRelationsJeuCoefficientDeJeu(uint32_t jeu);

}  // namespace korvale
