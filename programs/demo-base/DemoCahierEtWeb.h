#pragma once
// The demonstration school's timetable and homework book, and its web spaces (agenda, meals, news,
// visits).
//
// Each routine fills the current base as a user's entries would, through the domain's routines;
// it throws (`Echec`) when a record could not be made, and does nothing when the base lacks
// the tables it fills. Main thread only.
#include <cstdint>
#include <vector>

#include "programs/BaseDemonstration.h"

namespace korvale::demo {

// Two web pages the first teachers attach to the homework book (addresses: no file to store).
void CreerDocumentsJoints(const std::vector<uint32_t>& professeurs);

// The homework book's six categories and five common templates come with every new base; the
// first teacher adds two templates of his own.
void CreerModelesTravailAFaire(const std::vector<uint32_t>& professeurs);

// A small timetable of the first 6th-grade class: its mathematics and French courses, each twice
// a week over the weeks of the school year, taught by the teacher of the class's service of the
// subject. The first mathematics course of the current week (of the second week of the year when
// today is outside it; of the next week of classes when that is a holiday) holds a content with a
// description and two homework: one due at the next mathematics course, one a week after. The
// homework book then shows them.
void CreerEmploiDuTempsEtCahier();

// The web agenda's parents' evening of the 6th grade, a month after the start of the year, given
// to its classes and their principal teachers; the canteen's first full week of meals, Monday to
// Friday, each a starter, a main course and a dessert.
void CreerAgendaEtMenus();

// The web space's news: a "Voyages scolaires" category; the museum outing of the 6th grade,
// published to its classes; a survey of the 3rd grade on the end-of-year trip, a choice in a
// list of three destinations, published to its classes.
void CreerActualites();

// The timetable's named sequences: four of the morning and four of the afternoon, shown and
// printed.
void CreerSequencesGrille();

// The web spaces' use over the first week of the year: visits of three tabs in the teachers'
// and students' spaces on its weekdays, and the days two teachers and three students connected.
void CreerStatistiquesInternet(const std::vector<uint32_t>& professeurs);

}  // namespace korvale::demo
