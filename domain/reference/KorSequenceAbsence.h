#pragma once
// The absence sequences of the day (".SAB", table code 58, family 0x3F, counter word 56):
// time slots with a code, a start and an end time and a kind (0 morning, 2 afternoon; 1 and 3
// exist too) against which absences are counted.
//
// Invariants: codes are unique whatever their case (key 2); times are day fractions read from
// the labels, and the labels are stored as "hh:nn". Key 3 orders the sequences by kind, then
// start time. A new base holds the ten default sequences M1 to M5 (08:00 to 13:00, kind 0) and
// S0 to S4 (13:00 to 18:00, kind 2); the default operation on a non-empty table creates
// nothing. Records read from a mono-file take new idents from the table's counter.
//
// Changes are the engine's (TableDomaine.h); a creation refused (a label that is no time, a
// code that exists) stores nothing, leaves the counter as it was and answers with failure. The
// queries keep the table's current record, except `DonnerHeureSequenceAbsence` and
// `DonnerGenreSequenceAbsenceDeHeure`, which move to the record they read. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/system/DateHeure.h"
#include "foundation/values/TexteCourt.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleSequenceAbsence {
  int32_t Position;
  uint32_t Ident;
  TTexteCourt<2> Code;
  uint8_t Remplissage1[5];
  double Debut;  // time of day
  double Fin;
  TTexteCourt<5> LibelleDebut;  // hh:nn
  TTexteCourt<5> LibelleFin;
  uint8_t Genre;  // 0 morning, 2 afternoon
  uint8_t Remplissage2[3];
};
#pragma pack(pop)
static_assert(sizeof(TArticleSequenceAbsence) == 48 && offsetof(TArticleSequenceAbsence, Debut) == 16 &&
              offsetof(TArticleSequenceAbsence, Genre) == 44);

inline constexpr uint8_t GENRE_SEQUENCE_MATIN = 0;
inline constexpr uint8_t GENRE_SEQUENCE_APRES_MIDI = 2;

// Registers the table and its requests (start-up).
void InitialiserSequenceAbsence();

// ---- Operations (0x803Fyyyy) ----
// Code cut to 2 characters, labels to 5 (normalised, then stored with ":" as their third
// character), times read from the labels. Answered with the success and the ident.
bool CreerSequenceAbsence(std::string_view code, std::string_view libelleDebut, std::string_view libelleFin,
                          uint8_t genre);  // 0x803F0100
#define ALIAS_SEQUENCE_ABSENCE(X, t)                                                                \
  X(t, Table, TableSequenceAbsence, InitialiserSequenceAbsence)                                     \
  X(t, ModifierArticle, ModifierSequenceAbsenceCourante, TArticleSequenceAbsence)  /* 0x803F0200 */ \
  X(t, Supprimer, SupprimerSequenceAbsenceCourante)                                /* 0x803F0300, always false */ \
  X(t, SupprimerDeIdent, SupprimerSequenceAbsence)                                                  \
  X(t, SurIdentArticle, ModifierSequenceAbsence, ModifierSequenceAbsenceCourante, TArticleSequenceAbsence) \
  X(t, CreerParDefaut, CreerSequencesAbsenceParDefaut)                             /* The ten default sequences, when the table is empty. 0x803F0000 */ \
  X(t, Courant, SequenceAbsenceCourante, TArticleSequenceAbsence)
KORVALE_DECLARER_ALIAS(ALIAS_SEQUENCE_ABSENCE)
// Deletes every sequence and creates one per place of the time grid: "1" to "N" of kind 0 for
// the morning places (N the first afternoon place), then kind 2 up to P, each with its place's
// start and end labels.
void ReconstruireSequencesAbsence();

// ---- Queries ----
// Every record in record-number order; the walk does not stop on true; the last answer.
bool ParcourirSequencesAbsence(const std::function<bool()>& traitement);
// The start (or end) time of the sequence of that code; 0 when none.
TDateTime DonnerHeureSequenceAbsence(std::string_view code, bool debut);
// Bounds of the morning (kind 0) and the afternoon (kind 2) in key 3 order: the first
// sequence's start and the last one's end; 0 when the kind has no sequence.
TDateTime DonnerDebutMatinee();
TDateTime DonnerFinMatinee();
TDateTime DonnerDebutApresMidi();
TDateTime DonnerFinApresMidi();
// The time the sequences of the kind cover, overlaps counted once.
TDateTime DonnerDureeMatinee();
TDateTime DonnerDureeApresMidi();
// The kind of the first sequence whose start (or end) label is at or after the time's "hh:nn";
// a caller that needs an exact match checks the label.
uint8_t DonnerGenreSequenceAbsenceDeHeure(bool debut, TDateTime heure);
// "M" 0, "S" 2, "I" 3, anything else 1.
uint8_t DonnerGenreSequenceDeLettre(char lettre);
// The label normalised, its third character ":" and ":00" appended: 8H00 gives 08:00:00.
std::string ConvertirLibelleHeure(std::string_view libelle);
// False before the school year's start, more than 364 days after it, or on a holiday;
// otherwise the base's working flag of that weekday's morning (or afternoon).
bool EstDemiJourneeOuvreeDeDate(bool apresMidi, TDateTime date);

}  // namespace korvale
