#pragma once
// The facts a computation over students asks again and again, kept for it. While a
// `TReponsesServiceAvecPeriode` lives on the thread (KorRelationDevoirService.h: a computation of
// averages over a class's or a group's students, which changes no record meanwhile), each answer
// below is read once from the records and then given from memory; outside one, each question
// reads the records as the routine it stands for does. Everything kept goes when the outermost
// scope ends, and when another base's tables become current. Main thread only.
#include <cstddef>
#include <cstdint>
#include <vector>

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

// One membership of a student, as the key of its end dates orders them; one grade of a student.
struct TAppartenanceGardee {
  double Debut, Fin;
  uint32_t Classe;
};
struct TNoteGardee {
  uint32_t Devoir;
  int16_t Note;
};
// The two questions above for one student, asked many times in a row (a walk of a service's
// assignments for him): the student's kept memberships and grades are found once, not at each
// question. Answers as the two routines do, inside a scope or outside one.
class TEleveGarde {
 public:
  explicit TEleveGarde(uint32_t eleve) : eleve_(eleve) {}
  uint32_t ClasseALaDate(double date);
  bool Note(uint32_t devoir, int16_t& note);

 private:
  uint32_t eleve_;
  // What was found, and the state of the kept answers it was found in (none once they went).
  const std::vector<TAppartenanceGardee>* appartenances_ = nullptr;
  const std::vector<TNoteGardee>* notes_ = nullptr;
  uint64_t etatAppartenances_ = 0, etatNotes_ = 0;
  size_t suivante_ = 0;  // where the next grade is looked for first
};

}  // namespace korvale
