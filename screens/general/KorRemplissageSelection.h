// KorRemplissageSelection: the fillers of the selection window's kinds that walk the structure
// tables (levels, subjects, teachers, groups, classes, students by class, students of a class or
// a group, guardians, a class's teaching team), the orientation tables (host establishments, with
// their type-ahead) and the courses a homework-book entry may be re-linked to. Each fills
// `XiSelection` with one item per row.
// - The plain table walks are rows of one table (`ParcoursSelection`): table, walk key, rank key
//   and factor, item flags and the record test; one routine runs every row.
// - The "extracted" filter (option 1) reads each table's memory-only selection byte: `Marque` of
//   subjects and teachers, `Active` of classes and groups (1 after every load, cleared by the
//   perimeter and extraction screens).
// - What the calling screens show (the class or group displayed, the selected period, the
//   student of the medical entry) comes through `ContexteSelection()`, which those screens set.
// - Every filler keeps the positions of the tables it walks.
// Main thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "domain/structure/KorCours.h"
#include "foundation/objects/Crochets.h"

namespace korvale {

// The homework-book entry being re-linked to a course of a new timetable (kind 56): its
// teachers, subject and content, and the course it was tied to before the import, as it was then.
struct TEntreeCahierTexteReliee {
  std::vector<uint32_t> Professeurs;
  uint32_t Matiere = 0, Contenu = 0;
  bool AvecCoursInitial = false;
  TArticleCours CoursInitial{};
  // The course of the new timetable that stands for the former one (0: none), chosen first.
  uint32_t CoursPropose = 0;
};

struct TContexteSelection {
  // What the main screens show: 0 nothing, 1 a class (`ClasseAffichee`), 2 a group
  // (`GroupeAffiche`; also when the student list shows a course given to that group).
  uint8_t Affichage = 0;
  uint32_t ClasseAffichee = 0, GroupeAffiche = 0;
  // The student shown by the student display (0: none).
  uint32_t EleveAffiche = 0;
  // The date interval of the period selected in the screens.
  double Debut = 0, Fin = 0;
  // The student of the medical entry being edited, left out of the students of a class or group,
  // and the student linked to that entry, chosen first (0: none).
  uint32_t EleveSaisieMedicale = 0, EleveLieSaisieMedicale = 0;
  // The letter-type categories a choice offers (bit N: category N).
  uint32_t CategoriesLettresTypes = 0;
  // The competence pillar whose evaluation values are offered.
  uint32_t Pilier = 0;
  // Kind 56: the entry being re-linked.
  TEntreeCahierTexteReliee EntreeReliee;
};
TContexteSelection& ContexteSelection();
// The first modern language (".LV1") of the student of the orientation entry being edited (0:
// none), answered by the orientation entry screen; option 1 of the host establishments keeps
// those that teach it. Unfilled, no student is being edited and option 1 keeps none.
TCrochetUnique<uint32_t()>& DonnerLV1EleveOrientation();

// The date of course `cours` (its weekly place) in the first week of the domain (the first
// week of the year when the domain holds none): the day, without its time.
double DonnerDateCoursDansDomaine(const TArticleCours& cours, const TypeDomaineHebdomadaire& domaine);

// Fills the filler and count tables of the selection window for the kinds of this unit.
void InitialiserRemplisseursSelection();

}  // namespace korvale
