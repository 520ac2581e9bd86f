#pragma once
// The conversion of old teacher absences. Before base version 8.0.1 an absence carried its own
// replacement (a substitute teacher, a study period or nothing) and a subject; since then an
// absence only says who is absent and when, and its effect on the timetable is held by course
// cancellations, substitute courses and study periods (courses of kinds 2 and 3) and
// course-substitution relations.
//
// Reading an old record (`ConvertirArticleFichierAncienEnAbsenceProfesseur`) keeps its absence
// and notes the old fields in a work table of the process (references as record numbers); the
// conversion then walks the normal courses: every week in which a teacher of a course is absent,
// the course is cancelled for that week (caused by the absence) and the slot is laid out as
// pieces: substitute courses taught by the substitutes or the teachers still present, study
// periods, and what is only cancelled. A substitute course or study period of the same class,
// group, place, subject, duration and teachers already made for the course is reused (it gains
// the week). The work table is freed after the conversion.
//
// Main thread only; the conversion works on the current base.
#include <cstdint>

#include "foundation/objects/Crochets.h"
#include "foundation/system/DomaineHebdomadaire.h"
#include "netbase/domain/CrochetsDomaine.h"

namespace korvale {

#pragma pack(push, 1)
// A record of the work table.
struct TArticleAbsenceProfesseurAncienne {
  int32_t Position;
  uint32_t Ident;
  int32_t Debut;         // place of the school year
  int32_t Fin;           // inclusive
  uint32_t Motif;        // record number, 0: none
  uint32_t Professeur;   // record number
  int32_t Remplacement;  // substitute teacher's record number, -1 study period, 0 none
  uint32_t Matiere;      // record number, 0: none
};
#pragma pack(pop)
static_assert(sizeof(TArticleAbsenceProfesseurAncienne) == 32);

// What the conversion asks of the homework book.
struct TCrochetsConversionAbsencesProfesseur {
  // The course-content records of course `normal` whose domain begins with `semaine` move to
  // course `nouveau`.
  TCrochetUnique<void(uint32_t normal, uint32_t nouveau, int32_t semaine)> DeplacerContenus{"TCrochetsConversionAbsencesProfesseur::DeplacerContenus"};
};
KORVALE_DECLARER_CROCHETS(TCrochetsConversionAbsencesProfesseur, CrochetsConversionAbsencesProfesseur)

// A 28-byte record of the old layout: `memoire` (an absence) takes ident, start, end, reason and
// teacher; the work table (made on the first call) notes the replacement and the subject.
// Command 2 does nothing; command 0 (a read) answers whether the work record was added (false:
// the same teacher, reason and start already read).
bool ConvertirArticleFichierAncienEnAbsenceProfesseur(const uint8_t* fichier, uint8_t* memoire, int32_t position,
                                                      uint8_t commande);
// Adds an absence an import brings to the work table (made on first need); false when one of the
// same teacher, reason and start is already there.
bool AjouterAbsenceProfesseurAncienne(const TArticleAbsenceProfesseurAncienne& absence);
// Frees the work table (a read that begins: what a failed read left is not converted).
void LibererAbsencesProfesseurAnciennes();
// The work table's records (0 when it does not exist).
uint32_t DonnerNombreAbsencesProfesseurAnciennes();
bool ExisteTableAbsencesProfesseurAnciennes();

// Runs the conversion when `forcer` (absences imported from another base: each work record is
// first created as an absence), or when the current base, read from a file older than 8.0.1, is
// being converted; only while the work table exists, which it frees. True when it stopped before
// every normal course was processed.
bool ConvertirAbsencesProfesseurAnciennes(bool forcer);
// After a base was read: the conversion without forcing.
bool ConvertirAbsencesProfesseurApresChargement();

}  // namespace korvale
