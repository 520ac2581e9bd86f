// EcnAbsRetEleve: the attendance counts of the current student between two dates, which the
// screens that show a student's or a class's absences and lateness for a period rely on.
// The dates are whole days: the window runs from the first place of `debut` to the last place of
// `fin`. A `debut` after `fin` gives an empty window. The student table's position is kept.
#pragma once

#include <cstdint>

namespace korvale {

// Half-days of absence of the current student inside the window (each absence's report-card
// half-days, or its part inside the window); only the admissible absences with
// `seulementRecevables`. Whether an absence is settled never changes the count.
float CalculerAbsencesPeriode(bool seulementRecevables, double debut, double fin);
// Lateness records of the current student dated from `debut` to `fin`, both days included.
int32_t CompterRetardsPeriode(double debut, double fin);
// Lesson places the current student missed inside the window: for each absence whose reason is
// no exemption (or that has no reason), the places of its part inside the window during which a
// course of one of his classes or groups takes place, each place once per absence.
int32_t CompterPlacesManqueesPeriode(double debut, double fin);

// The same three counts summed over the students of the current class whose membership overlaps
// [`debut`, `fin`], each student once however many memberships he has there; the class and student
// tables' positions are kept. The half-days are summed in single precision.
float CalculerAbsencesClassePeriode(bool seulementRecevables, double debut, double fin);
int32_t CompterRetardsClassePeriode(double debut, double fin);
int32_t CompterPlacesManqueesClassePeriode(double debut, double fin);

}  // namespace korvale
