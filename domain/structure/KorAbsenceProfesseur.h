#pragma once
// The teacher absences (".ABP", table code 145, family 0x97, counter word 140): a span of places
// of the school year (start and end inclusive) during which a teacher is absent, with its reason
// (".MAP", 0 for none). The course cancellations (domain/structure/KorAnnulationCours) name an
// absence as their cause; a course cancelled by one shows as a teacher absence.
//
// Invariants:
//   1. One absence per teacher, reason and start (key 3).
//   2. Deleting an absence deletes the cancellations it causes, in the same bracket: its record
//      number is given again to a later absence, which they must not come to name.
//   3. Base files before 8.0.1 held 28-byte records that also carried a replacement and a
//      subject; their records go through the conversion of old absences
//      (KorConversionAbsencesProfesseur) and the mono-file's are read without those two.
//   4. A reason's deletion clears it from its absences; an absence that would then equal another
//      of the same teacher and start is merged into it (the later end, the cancelled weeks of
//      each course) and deleted.
// A teachers' file's absence stands for the base's absence of its ident, else for the one of
// the same teacher, reason and start; failing both, it is created.
// The family answers the default rows (0x0000), the creation (0x0100: accepted, no effect), the
// rewrite (0x0200) and the deletion (0x0300) only. Main thread only.
#include <cstdint>
#include <functional>
#include <vector>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleAbsenceProfesseur {
  int32_t Position;
  uint32_t Ident;
  int32_t Debut;        // first place, in places of the school year
  int32_t Fin;          // last place, inclusive
  uint32_t Motif;       // ".MAP", 0: none
  uint32_t Professeur;  // ".PRO"
};
#pragma pack(pop)
static_assert(sizeof(TArticleAbsenceProfesseur) == 24 && offsetof(TArticleAbsenceProfesseur, Professeur) == 20);

void InitialiserAbsenceProfesseur();
// The field map of the 28-byte records of files before 8.0.1 (replacement and subject read past).
const TDispositionFichier& DispositionAbsenceProfesseurAncienne();
#define ALIAS_ABSENCE_PROFESSEUR(X, t)                                                  \
  X(t, Table, TableAbsenceProfesseur, InitialiserAbsenceProfesseur)                     \
  X(t, RechercherParIdent, RechercherAbsenceProfesseur)                                 \
  X(t, RechercherParPosition, PositionnerAbsenceProfesseurSurPositionFichier)           \
  X(t, DonnerIdent, DonnerNumeroAbsenceProfesseur)                                       /* its ident; position kept */ \
  X(t, Nombre, DonnerNombreAbsencesProfesseur)                                          \
  X(t, SurReference, SupprimerAbsenceProfesseurDeReference, SupprimerAbsenceProfesseur) \
  X(t, Courant, AbsenceProfesseurCourante, TArticleAbsenceProfesseur)                   \
  X(t, SurIdentArticle, ModifierAbsenceProfesseurDeNumero, ModifierAbsenceProfesseur, TArticleAbsenceProfesseur) \
  X(t, Parcourir, ParcourirAbsencesProfesseur)                                           /* Every absence, the absence current in each call; position kept; stops at the first true. */ \
  X(t, Supprimer, SupprimerAbsenceProfesseur)                                            /* The current absence and its cancellations; always false (a walk step). */ \
  X(t, SupprimerDeIdent, SupprimerAbsenceProfesseurDeNumero)                             /* Whether the absence was found (and deleted). */
KORVALE_DECLARER_ALIAS(ALIAS_ABSENCE_PROFESSEUR)

// ---- Searches (the absence found current) ----
bool RechercherAbsenceProfesseurDeProfesseur(uint32_t professeur, uint32_t motif, int32_t debut);  // key 3

// ---- Server changes ----
// 0x80970100 answered with the new ident; false (counter given back) on a duplicate.
bool CreerAbsenceProfesseur(const TArticleAbsenceProfesseur& article);
// The current absence (or the one of `ident`) takes the record's fields, position and ident kept.
bool ModifierAbsenceProfesseur(const TArticleAbsenceProfesseur& article);
// Each listed absence (record numbers), inside one base-modification bracket.
void SupprimerAbsencesProfesseur(const std::vector<uint32_t>& absences);
void SupprimerToutesAbsencesProfesseur();

}  // namespace korvale
