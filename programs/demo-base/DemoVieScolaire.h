#pragma once
// The demonstration school's school life: medical records, absences, lateness and their
// follow-ups, meals and boarding, exemptions, infirmary, punishments, dossiers, sanctions and letters.
//
// Each routine fills the current base as a user's entries would, through the domain's routines;
// it throws (`Echec`) when a record could not be made, and does nothing when the base lacks
// the tables it fills. Main thread only.
#include <cstdint>
#include <vector>

#include "programs/BaseDemonstration.h"

namespace korvale::demo {

// Medical records for the first students of the base (the default medical infos come with it,
// and the school added a vaccine and a food allergen of its own): a doctor, a comment and a few
// infos each, linked through the student order.
void CreerDossiersMedicaux();

// A few absences of the first students, over the autumn, each with a default reason (by its
// ident): created as the attendance screens do, so they take the reason's flags and letter
// settings and compute their report-card half-days. The last one covers a whole day, entered as
// its morning then its afternoon, which the merge joins into one absence.
void CreerAbsences();

// A few lateness of the first students in the first weeks, each with a default lateness reason
// (by its ident), at the first place of the day, as the attendance screen enters them.
void CreerRetards();

// The follow-ups of the first three absences: a telephone call to the family on the day at
// 10:00; the first also a letter, which the family answered by telephone two days later.
void CreerSuivis();

// Two students who missed a canteen meal, confirmed: one the midday meal, the other both meals.
void CreerAbsencesRepas();

// Two students away from the boarding house: one from a Thursday to the next Monday with the
// first absence reason, the other for one night, settled.
void CreerAbsencesInternat();

// A subject of sport and a few exemptions from it (one for the whole year, two over a term).
void CreerDispenses();

// The nurse's acts, one symptom beside the default ones, and two visits to the infirmary in the
// second week of the year: one place each, with a symptom, an act and how it ended; the second
// student came with a classmate and the nurse left a comment.
void CreerPassagesInfirmerie();

// A few punishments of the autumn, each of a default nature, requested by a teacher (each gets
// its first schedule from its creation order); the first detention's session is dated, so that the
// programmed punishments list shows it.
void CreerPunitions(const std::vector<uint32_t>& professeurs);

// Two dossiers of school life over the default subjects, places and actors: a fight in the
// playground seen by a teacher, and a hospital stay.
void CreerDossiers();

// One sanction after the playground fight: two days of temporary exclusion under the first
// behaviour subject.
void CreerSanctions();

// What the two dossiers file: the fight's punishment and sanction of the student who fought, and
// the hospitalised student's absence.
void CreerElementsDossiers();

// The letter that told the excluded student's family of the sanction, and the communication it
// records in the family's exchanges, filed in the fight's dossier.
void CreerCourriersEtCommunications();

// The year's school life of every class, on its last students: three absences and two lateness
// from October to March, with default reasons; a punishment asked by a teacher; in every other
// class a warning or a day of temporary exclusion.
void CreerVieScolaireDesClasses(const std::vector<uint32_t>& professeurs);

}  // namespace korvale::demo
