#pragma once
// The students of a timetable or planning source: the working tables the source's student files
// fill (which student of the source is which base student, in which source class; the students'
// groups and subjects) and what the import does with them once the classes, groups and subjects
// are linked to the base's: the students put into their classes and groups, and the
// student-subject relations made. The levels and period calendars a built class takes are read
// from two more working tables. The tables are the importers' working tables
// (`CreerTablesImportation`, domain/reference/KorDiscipline.h): layouts below, sizes as they are
// created; the source's reading fills them. Main thread only.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/values/TexteCourt.h"

namespace korvale {

#pragma pack(push, 1)
struct TNiveauImporte {  // working table 2
  uint32_t Ident;
  uint32_t Lien;  // a base level
  TTexteCourt<10> Nom;
  uint8_t Libre;
};
struct TCalendrierImporte {  // working table 29: a calendar of periods
  uint32_t Numero;  // the classes' calendar number
  char Genre;       // 'T' trimesters, 'S' semesters
  uint8_t Libre[3];
};
struct TEleveImporte {  // working table 20
  uint32_t Eleve;   // the base student (ident), 0: none
  uint32_t Classe;  // source ident of its class (key 2 with `Ident`)
  double DateSortie;
  uint32_t Ident;   // the source's student (key 1)
  uint32_t EleveAMettreAJour;  // the record prepared for an existing student, 0: none
  uint32_t Correspondance;     // the student correspondence's entry, 0: matched exactly
  uint8_t Libre[4];
};
struct TGroupeEleveImporte {  // working table 21
  uint32_t Groupe;  // source ident of the group
  uint32_t Eleve;   // the base student (ident)
  uint32_t EleveAMettreAJour;
};
struct TMatiereEleveImportee {  // working table 23
  uint32_t Matiere;  // source ident of the subject
  uint32_t Eleve;    // source ident of the student (key 2 with `Ordre`)
  uint32_t Ordre;
};
#pragma pack(pop)
static_assert(sizeof(TNiveauImporte) == 20 && sizeof(TCalendrierImporte) == 8);
static_assert(sizeof(TEleveImporte) == 32 && offsetof(TEleveImporte, Classe) == 4 &&
              offsetof(TEleveImporte, Ident) == 16 && offsetof(TEleveImporte, EleveAMettreAJour) == 20);
static_assert(sizeof(TGroupeEleveImporte) == 12 && sizeof(TMatiereEleveImportee) == 12 &&
              offsetof(TMatiereEleveImportee, Ordre) == 8);

inline constexpr int32_t TABLE_NIVEAUX_IMPORTES = 2;
inline constexpr int32_t TABLE_ELEVES_IMPORTES = 20;
inline constexpr int32_t TABLE_GROUPES_ELEVES_IMPORTES = 21;
inline constexpr int32_t TABLE_MATIERES_ELEVES_IMPORTEES = 23;
inline constexpr int32_t TABLE_CALENDRIERS_IMPORTES = 29;

// The row of the source's student (none when the source did not give it).
std::optional<TEleveImporte> LireEleveImporte(uint32_t source);
// The base student (record number) the source's student stands for; 0 when none or gone.
uint32_t EleveImporteDansBase(uint32_t source);
// Whether an imported student is in the source class (`classe`) or a student-group relation
// names the source group (`classe` false).
bool EstNommeParElevesImportes(bool classe, uint32_t source);

// The imported student parked for the student correspondence as incoming record `entrant` (its
// `Correspondance`): its base student becomes `eleve` (ident, 0: none); the base class of its
// source class (record number, 0: none).
void LierEleveImporteEntrant(uint32_t entrant, uint32_t eleve);
uint32_t ClasseEleveImporteEntrant(uint32_t entrant);
// The base groups (record numbers) of the linked source groups of that incoming record's
// student-group relations (their `EleveAMettreAJour`).
std::vector<uint32_t> GroupesEleveImporteEntrant(uint32_t entrant);

// Each imported student of the source's subjects, by student and order, whose student is in the
// base and whose subject is linked, follows that subject this year at that rank.
void CreerRelationsMatiereEleveImportees();
// Each imported student of source class `source` that is in the base is put into base class
// `classe` (record number) from `debut` to the end of the school year (its first day + 364) and
// takes the class's national number (8 characters) in its record.
void AffecterElevesClasseImportee(uint32_t source, uint32_t classe, double debut, const std::string& codeRNE);
// The same for source group `source` and base group `groupe`.
void AffecterElevesGroupeImporte(uint32_t source, uint32_t groupe, double debut);
// A built class's level and kind of periods from the source: the level through its link; the
// calendar's letter gives the kind of periods ("T" 1, "S" 2; another leaves the class's own,
// since 0 is no kind of periods). The class current.
void CompleterClasseConstruite(uint32_t niveauSource, uint32_t calendrier);

// The students' part of an import into the open base, once the source is read and the courses
// imported: the student correspondence window when students wait for it, then the class and
// group correspondence windows when a class or group the students name has no link (a window
// not validated stops here); with the update of students, the class-change window when changes
// wait (the scheduled import refuses them, 0x400) and the students' subjects; with new students,
// each student of a linked class or group put into it from the school year's start, and the
// students' subjects.
void ImporterElevesEmploiDuTemps();
// Each imported student of the base without an entry date takes `debut` (the day its class
// membership starts from).
void AffecterDatesEntreeElevesImportes(double debut);

}  // namespace korvale
