#pragma once
// The demonstration school's remaining records, each a few that a school of its kind enters
// over a year: class exclusions with their events, the canteen's control of its first week,
// comments on orientation wishes, internship offers, the primary schools of the 6EME students,
// families of teachers, a teacher absence with the cancellation of a course, a coefficient
// simulation, bonus points, a document linked to a course content, the receiving
// establishments' specialities and options, the teachers' disciplines, course labels, the web
// agenda's and news' groups, answers to the news survey and the parts of FRANCAIS.
//
// Each routine fills the current base as a user's entries would, through the domain's routines;
// it throws (`Echec`) when a record could not be made, and skips a table the base lacks. Main
// thread only; run after every other part of the demonstration.
#include <cstdint>
#include <vector>

namespace korvale::demo {

void CreerTablesComplementaires(const std::vector<uint32_t>& professeurs);

}  // namespace korvale::demo
