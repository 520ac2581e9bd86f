#pragma once
// The facts a computation over students asks again and again, kept for it. While a
// `TReponsesServiceAvecPeriode` lives on the thread (KorRelationDevoirService.h: a computation of
// averages over a class's or a group's students, which changes no record meanwhile), each answer
// below is read once from the records and then given from memory; outside one, each question
// reads the records as the routine it stands for does. Everything kept goes when the outermost
// scope ends, and when another base's tables become current. Main thread only.
#include <cstdint>

namespace korvale {

// The scope's count: `OuvrirReponsesGardees` on entry, `FermerReponsesGardees` on exit (true when
// the outermost scope ended: what the callers kept must go too).
void OuvrirReponsesGardees();
bool FermerReponsesGardees();
bool ReponsesGardeesOuvertes();

// `DonnerClasseDeEleveALaDate`: inside a scope, each student's memberships are read once and
// every date of that student is answered from them.
uint32_t DonnerClasseDeEleveALaDateGardee(uint32_t eleve, double date);
// Whether the student has a grade of the assignment (`RechercherNoteDEleve`), the grade word
// in `note`: inside a scope, each student's grades are read once, in the order of the key
// (student, assignment), and every assignment of his is answered from them. The table's
// position is kept.
bool DonnerNoteDEleveGardee(uint32_t devoir, uint32_t eleve, int16_t& note);

}  // namespace korvale
