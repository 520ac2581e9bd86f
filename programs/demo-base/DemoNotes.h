#pragma once
// The demonstration school's services, assignments and grades, coefficients, report-card kinds and
// appreciations, the brevet and the competences.
//
// Each routine fills the current base as a user's entries would, through the domain's routines;
// it throws (`Echec`) when a record could not be made, and does nothing when the base lacks
// the tables it fills. Main thread only.
#include <cstdint>
#include <vector>

#include "programs/BaseDemonstration.h"

namespace korvale::demo {

// The school's subjects taught in every class (a service each, its teacher taken in turn), and
// the assignments of the services: of the 6th-grade classes only in the small school (two, at
// weeks 4 and 8), of every class in a larger one (spread over the year, five days apart), when
// the base holds the assignments.
void CreerServicesEtDevoirs(const std::vector<uint32_t>& professeurs, const TTailleDemonstration& taille);

// The standard report-card kind given to every class for each of its periods, so that a class's
// and a student's report cards show; then a first-term appreciation of each 6th-grade service for
// the first four students of the class (when the base holds the kinds and the appreciations).
void CreerBulletinsEtAppreciations();

// A grade for each student of the class of every assignment, between 6.00 and 20.00 in half
// points, one in eleven absent; each assignment's statistics computed once (when the base holds
// the grades).
void CreerNotes();

// Coefficients (when the base holds them): maths counts 2.00 in every class for the standard
// periods; 6A has a set "Latinistes" where French counts 3.00, given to its first two students.
void CreerCoefficients();

// A transcript template of the 3EME classes, which shows the appreciations, the absences and the
// board regime (the other classes keep the standard template).
void CreerMaquettesReleve();

// The first students of 3A: a general brevet appreciation each, and the previous year's result
// in the first subject family, when the base holds those tables.
void CreerAppreciationsBrevetEtHistorique(const std::vector<uint32_t>& professeurs, const TTailleDemonstration& taille);

// The brevet: the taught subjects in their standard families, the first 3rd-grade class and its
// students in the series "college, option LV2, option facultative Latin", an assignment of each
// of its services with a grade per student (when the 3rd grade has none), the B2I of its first
// three students acquired (when the base holds the exams and the students' brevet records).
void CreerFicheBrevet();

// The competences of the B2I college and A2 pillars (each made when the base lacks it: two
// domains of three items), attached to 3A and its students; there, the first students' items
// validated by two teachers and their A2 items evaluated over the trimesters.
void CreerCompetences(const std::vector<uint32_t>& professeurs);

// Every service of every class and group graded as a year under way: three assignments in the
// first trimester and one early in the second (beside those it has), a grade per student of its
// class or group; then a first-trimester appreciation of every student in every service and the
// council's, where the student has none yet.
void CompleterNotesEtAppreciations();

// The standard report-card kind's section and block titles where it has none, and the
// appreciation assistant's categories: three families of a service's appreciations and one of
// the council's, three texts each, the school's own.
void CreerTitresBulletinEtAssistant();

// The groups of each level from 5EME: its students split in two halves for the second language
// (ESPAGNOL, ALLEMAND) and one in four for LATIN, each group with its service and teacher.
void CreerGroupesEtServices(const std::vector<uint32_t>& professeurs);

}  // namespace korvale::demo
