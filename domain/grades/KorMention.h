#pragma once
// The report-card mentions (class table ".MET", "MENTION", class TNetMention, counter word 6,
// from base files 10.0.0.0): the labels a class council gives a student for a period
// (congratulations, warnings ...), given through the period-student relations
// (KorRelationPeriodeEleve).
//
// Invariants:
//   1. Two mentions never have the same label, whatever its case (key 3); labels hold at most
//      150 characters.
//   2. A new base holds the four default mentions; building them again creates only those missing.
//   3. Deleting a mention first deletes the relations that give it.
// Changes go through the generated orders of domain/orders/OrdresKor_Mention (coded results of
// module 160). Main thread only.
//
// ---- Report-card mentions, comments and generic appreciations ----
// - Mentions and period-student relations are class tables changed through their generated orders
//   (domain/orders/OrdresKor_Mention, OrdresKor_RelationPeriodeEleve); the relation's creation from
//   fields carries the period and the mention as record numbers, as its peers send them, and the
//   model's reference check refuses one that designates nothing (code 11).
// - The comments and the generic appreciations are plain tables with request families (0x51, 0x68,
//   0x69). Their readers of teachers' files and of appreciation files replace the mono-file reader
//   for those reads only (`DetournerLectureMonoFichier`); the appreciation-file read is told by
//   `EstLectureFichierAppreciations()` (netbase/files/FusionFichier).
// - Who may change a generic appreciation or family: an administration session, or the teacher
//   session that owns it (`EstGeneriqueModifiableParSession`); merges apply the same rule with the
//   merge's teacher. A teacher's comments merge only for the students of the teacher's perimeter
//   (`CollecterPerimetreProfesseur`).
#include <cstdint>
#include <string>
#include <string_view>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/objects/ResultatParCode.h"
#include "foundation/values/TexteCourt.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleMention {
  int32_t Position;
  uint32_t Ident;
  TTexteCourt<150> Libelle;
  uint8_t Libre;
};
#pragma pack(pop)
static_assert(sizeof(TArticleMention) == 160);

inline constexpr uint32_t MODULE_MENTION = 160;

// Registers the table and its orders (start-up).
void InitialiserMention();
#define ALIAS_MENTION(X, t)                                                 \
  X(t, Table, TableMention, InitialiserMention)                             \
  X(t, Courant, MentionCourante, TArticleMention)                           \
  X(t, RechercherParIdent, PositionnerMentionSurNumero)                     \
  X(t, DonnerReference, DonnerReferenceMention)                             \
  X(t, DonnerIdent, DonnerNumeroMention)                                    \
  X(t, Existe, ExisteMention)                                               \
  X(t, OrdreParGenre, CreerMentionsParDefaut, TOrdreCreerMentionsParDefaut) \
  X(t, OrdreForce, SupprimerMention, TOrdreSupprimerMention)  /* the current one and the relations that give it */ \
  X(t, RechercherParTexte, PositionnerMentionSurLibelle, CLE_LIBELLE_MENTION, Libelle)  /* cut to 150 */
KORVALE_DECLARER_ALIAS(ALIAS_MENTION)

bool EstMentionUtilisee();  // a relation gives the current mention

// ---- Through the orders (genre 0 execute, 1 check only; true on success) ----
// The mention table then positioned on the new mention.
bool CreerMention(std::string_view libelle, uint8_t genre, IPtr<IResultatParCode>* resultat = nullptr);
bool ModifierLibelleMention(std::string_view libelle, uint8_t genre, IPtr<IResultatParCode>* resultat = nullptr);

}  // namespace korvale
