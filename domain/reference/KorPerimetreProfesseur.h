#pragma once
// The perimeter of a teacher's file: which records of the domain tables go into the file that
// one teacher takes to the offline grade-entry application. The mono-file writer collects it
// (CollecterPerimetreProfesseur, netbase/files/MonoFichier.h: the seeds, the civilities, the
// teacher's profile and the teacher), then runs the rules registered here, in this order:
//  1. "KorServicesProfesseur": the teacher's services and the services of the classes it is a
//     principal teacher of, each climbed to the top of its parent chain and closed over its
//     grouped services, sub-services and linked services; each service once with its teacher,
//     class (principal teachers, level, exam, the year's memberships and their students,
//     period-class records), group (the year's memberships of students of its class), subject
//     or sub-subject, reference-subject record, subject-MEF relation, and period records (those
//     of the group's own service for a class part) with the points of the students held. A
//     student brings its option subjects, its schools, its MEFs, its exam and the exam's
//     subjects.
//  2. "KorSousMatieresPerimetre": the sub-subjects of every subject held.
//  3. "KorNiveauxMetaMatieresPerimetre": the level relations of every family held whose level
//     is held.
//  4. "KorSimulationsPerimetre": for every named class held of which the teacher is a
//     principal teacher, its simulations that name no teacher or the teacher.
//  5. "KorAppreciationsGeneriquesPerimetre": the generic appreciations of nobody or of the
//     teacher whose family exists, with the family and the family's teacher.
// A level held brings its orientation-level relations, each with its orientation, the
// orientation's specialities (sector, options and the options' receiving schools) and its
// receiving schools (their offer of the specialities held, first languages and zone).
// The unit also gives the four counts of a teacher's file generation (`TCrochetsSuiviFichierProfesseur::
// Comptes`): the distinct assignments of the teacher's services, their grades, the appreciations
// on the teacher's services and the base's orientation records (those of the school year).
// Lists hold identifiers, the services' included (their writer puts them in key 2 order), so
// a record is added once whatever the number of ways it is reached; a service or student rule
// runs only for a record that was not yet in its list, which ends the walk on cycles.
// Tables that have no unit yet contribute nothing. Main thread; current base.
#include <cstdint>

#include "netbase/files/MonoFichier.h"

namespace korvale {

// Registers the rules (once per start-up; a second call replaces them).
void InitialiserPerimetreProfesseur();

// The students a teacher's file being merged may touch: those of the merge's teacher's
// perimeter (every student for an administration merge).
class TElevesVisibles {
 public:
  TElevesVisibles();
  bool Voit(uint32_t eleve) const;  // a record number of ".ELE"

 private:
  int32_t professeur_;
  TBlocListes perimetre_;
};

}  // namespace korvale
