#pragma once
// The group table (".GRO", table code 15, family 0x14, counter word 12): the teaching groups,
// sets of students usually taken from several classes. Students join a group through the
// group-student relation (".RGE"), groups are linked to classes through the group-class
// relation (".RGC") while they have no student.
//
// Invariants:
//   1. Names are unique without case (key 2). Every base holds the blank group (empty name,
//      ident 1 of a new base), first in keys 2 and 3; it is never deleted nor hidden.
//   2. `Active` and `Visible` live in memory and mono-files: both are 1 after a table-file load;
//      the perimeter changes `Visible` without notice.
//   3. The notation (0 unknown, 1 trimesters, 2 semesters, 3 continuous, 4 mixed) is the common
//      notation of the classes of the group's students over the school year, recomputed after
//      each load and when the group's students change.
// Cascades into tables built elsewhere go through `CrochetsGroupe()`, in the order of the
// members. Routines work on the current record; by-ident and by-record forms keep the position.
// Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/objects/Crochets.h"
#include "foundation/system/ListeNumeros.h"
#include "foundation/values/TexteCourt.h"
#include "netbase/domain/CrochetsDomaine.h"

namespace korvale {

class TTranslateurCle;

#pragma pack(push, 1)
struct TArticleGroupe {
  int32_t Position;
  uint32_t Ident;
  TTexteCourt<16> Nom;
  uint8_t Active;   // memory and mono-file
  uint8_t Visible;  // memory and mono-file: within the user's perimeter
  uint8_t Notation;
};
#pragma pack(pop)
static_assert(sizeof(TArticleGroupe) == 28 && offsetof(TArticleGroupe, Active) == 25 &&
              offsetof(TArticleGroupe, Notation) == 27);

inline constexpr uint8_t NOTATION_GROUPE_MIXTE = 4;

struct TCrochetsGroupe {
  // Deletion steps, in this order between the rules' steps (`SupprimerGroupe`): services; then
  // courses, group-student relations, timetable correspondences.
  TCrochetsDomaine<void(uint32_t groupe)> SupprimerServices, SupprimerCours, SupprimerRelationsEleves,
      SupprimerCorrespondancesImport;
  // The students of the group over [debut, fin] (record numbers, each once).
  TCrochetUnique<std::vector<uint32_t>(uint32_t groupe, double debut, double fin)> ElevesDeGroupe{"TCrochetsGroupe::ElevesDeGroupe"};
};
KORVALE_DECLARER_CROCHETS(TCrochetsGroupe, CrochetsGroupe)

void InitialiserGroupe();
#define ALIAS_GROUPE(X, t)                                                          \
  X(t, Table, TableGroupe, InitialiserGroupe)                                       \
  X(t, SurReferenceAvec, AffecterVisibiliteGroupeDeReference, AffecterVisibiliteGroupe, uint8_t) \
  X(t, Courant, GroupeCourant, TArticleGroupe)                                      \
  X(t, ModifierArticle, ModifierArticleGroupe, TArticleGroupe)     /* 0x80140200 */ \
  X(t, Modifier, ModifierNomGroupe, Nom, std::string_view)         /* 0x80140201 */ \
  X(t, SurIdent, SupprimerGroupeDeNumero, SupprimerGroupe)                          \
  X(t, SurReference, SupprimerGroupeDeReference, SupprimerGroupe)                   \
  X(t, SupprimerTous, SupprimerTousGroupes, SupprimerGroupe)       /* 0x80140301 */ \
  X(t, RechercherParIdent, RechercherGroupe)                                        \
  X(t, DonnerIdent, DonnerNumeroGroupe)                                             \
  X(t, Nombre, DonnerNombreArticlesGroupe)                                          \
  X(t, TexteSiCourant, DonnerNomGroupe, Nom)                                         \
  X(t, SupprimerListe, SupprimerGroupes, SupprimerGroupe)          /* 0x80140302 */  \
  X(t, ReferenceRecherchee, DonnerReferenceGroupe)                 /* 0 when none; the group left current */ \
  X(t, SurReferenceRepond, EstGroupeViergeDeReference, EstGroupeVierge)              \
  X(t, RechercherParTexte, PositionnerGroupeSurNom, 2, Nom)                          \
  X(t, CourantExiste, GroupeCourantExiste)                                           \
  X(t, ChampDe, DonnerNomGroupeDeReference, Nom, std::string)
KORVALE_DECLARER_ALIAS(ALIAS_GROUPE)

// ---- Changes (current group) ----
// The users base has groups of users too: the two routines whose names they share live in the
// school's namespace.
namespace scolarite {
void CreerGroupesParDefaut();  // 0x80140000: the blank group
bool ParcourirGroupes(const std::function<bool()>& traitement);
}  // namespace scolarite
bool CreerGroupe(std::string_view nom);  // 0x80140100: name cut to 16; the new group current
bool ModifierNotationGroupe(uint8_t notation);             // 0x80140202; false when unchanged
bool SupprimerGroupe();                                    // 0x80140300; never the blank group; false
// The common notation of the students' classes over the school year.
void RecalculerNotationGroupe();
void RecalculerNotationGroupeDeReference(uint32_t groupe);
// After a load: each named group of notation 0 with students over the school year.
void RecalculerNotationsGroupes();

// ---- Accessors ----
uint32_t DonnerNumeroGroupeDeNom(std::string_view nom);  // ident, 0 when none
bool EstGroupeVierge();
#define ALIAS_GROUPE_COMPTES(X, t)                                                             \
  X(t, CompterDe, DonnerNombreGroupesActifsVisibles, uint32_t, ParcourirGroupesActifsVisibles)
KORVALE_DECLARER_ALIAS(ALIAS_GROUPE_COMPTES)
uint32_t DonnerNombreGroupesVisibles();
bool ParcourirGroupesActifsVisibles(const std::function<bool()>& traitement);
// The notation shared by the classes of the group's students over [debut, fin]: that notation,
// 4 for several, 0 for none; and the same gathering as a bit set (bit n for notation n).
uint8_t DonnerNotationCommuneGroupe(uint32_t groupe, double debut, double fin);
uint32_t DonnerNotationsGroupe(uint32_t groupe, double debut, double fin);
// The level shared by those classes, 0 when they differ.
uint32_t DonnerNiveauCommunGroupe(uint32_t groupe, double debut, double fin);

// Another base's group (import): when a group of its ident exists, its record number there
// (`numero`, what that base's records refer to it by) translates to that group.
void ApparierGroupeAutreBase(const TArticleGroupe& article, uint32_t numero, TTranslateurCle& translateur);

// ---- Perimeter (memory only, no notice) ----
void MasquerTousGroupes();
void AfficherGroupeCourant();
bool AffecterVisibiliteGroupe(uint8_t valeur);

}  // namespace korvale
