#pragma once
// The course step of the timetable and planning import: the courses of the import tables become
// base courses and, where asked, teaching services, one per teacher relation or one shared by
// co-teachers, aimed at groups or classes through the source's relations and precisions, and
// merged with equal courses of the base by adding weeks. The import tables are the importers'
// working tables (`CreerTablesImportation`, domain/reference/KorDiscipline.h); the subjects,
// teachers, classes and groups among them, with their links to the base, are those of
// EntitesARapprocher.h. Layouts below, sizes as the working tables are created. The same unit
// answers what the imported courses, absences and students name (`ServicesImportEntites().Usage`).
//
// A copy of the base's courses taken before the import is what the homework re-linking
// (ReassociationCahiersDeTextes.h) works on.
// Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "exchange/bases/ReassociationCahiersDeTextes.h"
#include "foundation/system/DomaineHebdomadaire.h"
#include "foundation/values/TexteCourt.h"

namespace korvale {

#pragma pack(push, 1)
struct TSalleImportee {  // working table 10
  uint32_t Ident;
  TTexteCourt<255> Nom;
};
struct TRelationRessourceImportee {  // working table 11
  uint32_t Ident;
  uint8_t Genre1;  // 1 group, 2 class
  uint8_t Libre1[3];
  uint32_t Ressource1;
  uint8_t Genre2;  // 2 class, 3 class part
  uint8_t Libre2[3];
  uint32_t Ressource2;
  uint32_t Partition;
};
struct TPartitionImportee {  // working table 26
  uint32_t Ident;
  uint32_t Classe;  // source ident of the class it divides
  TTexteCourt<12> Nom;
  uint8_t Libre[15];
};
struct TPartieImportee {  // working table 9: a class part
  uint32_t Ident;
  uint32_t Partition;  // source ident
  TTexteCourt<30> Nom;
  uint8_t Libre[5];
};
struct TCoursImporte {  // working table 12
  uint32_t Ident;
  int32_t Place;  // first place of the week; a child course's, from its parent's
  int32_t Duree;  // places
  uint32_t Pere;  // source ident of the parent course
  uint32_t Matiere;
  uint32_t NumeroCours;  // the source's own course number, 0: none
  uint8_t Alternance;    // 0 week A, 1 week B, 2 both
  uint8_t Parente;       // 0 none, 1 parent, 2 child
  TypeDomaineHebdomadaire Semaines;
  uint8_t CoEnseignement;
  uint8_t Statut;        // 0 teaching, 2 replacement, 3 supervision
  uint32_t Traitement;   // the source's treatment plus 1, 0: none
  uint32_t Lien;         // the base course (ident) made or merged
  uint8_t Libre[257];
};
struct TRelationCoursImportee {  // working table 13
  uint32_t Ident;
  uint8_t Genre;  // TGenreRelationCours
  uint8_t Libre[3];
  uint32_t Matiere;
  uint32_t Cours;
  uint32_t Ressource;
};
struct TPrecisionImportee {  // working table 18
  uint32_t Ident;
  uint32_t Relation;  // a course relation
  uint32_t Cours;
  uint32_t Professeur;
  uint32_t Ressource;
  uint8_t Genre;  // 2 class, 3 class part, 4 room
  uint8_t Libre[3];
};
struct TAnnulationImportee {  // working table 14
  uint32_t Ident;
  uint32_t Cours;
  int32_t Cause;  // above 0 an imported absence, else the source's code
  TypeDomaineHebdomadaire Semaines;
  uint8_t Libre;
};
struct TSubstitutionImportee {  // working table 15
  uint32_t Ident;
  uint32_t Normal, Substitut;  // courses
  TypeDomaineHebdomadaire Semaines;
  uint8_t Libre;
};
struct TEtiquetteImportee {  // working table 16
  uint32_t Ident;
  TTexteCourt<255> Code;
  TTexteCourt<255> Libelle;
  uint32_t Lien;  // a base course label
};
struct TRelationEtiquetteImportee {  // working table 17
  uint32_t Ident;
  uint32_t Cours;
  uint32_t Etiquette;
  uint32_t Semaine;
};
struct TMotifAbsenceImporte {  // working table 19
  uint32_t Ident;
  uint32_t Lien;  // a base reason of teacher absence
  uint8_t Genre;  // 1 personal, 0 administrative
  uint32_t Couleur;
  TTexteCourt<46> Libelle;
};
struct TAbsenceProfesseurImportee {  // working table 28
  uint32_t Ident;
  uint32_t Professeur, LienProfesseur;
  uint32_t Motif, LienMotif;
  int32_t Debut, Fin;  // places
  int32_t Remplacant, LienRemplacant;  // -1 and -2 are the source's special values
  uint32_t Matiere, LienMatiere;
};
#pragma pack(pop)
static_assert(sizeof(TSalleImportee) == 260 && sizeof(TRelationRessourceImportee) == 24);
static_assert(sizeof(TPartitionImportee) == 36 && sizeof(TPartieImportee) == 44);
static_assert(sizeof(TCoursImporte) == 300 && offsetof(TCoursImporte, Parente) == 25 &&
              offsetof(TCoursImporte, Matiere) == 16);
static_assert(sizeof(TRelationCoursImportee) == 20 && offsetof(TRelationCoursImportee, Cours) == 12);
static_assert(sizeof(TPrecisionImportee) == 24 && offsetof(TPrecisionImportee, Genre) == 20);
static_assert(sizeof(TAnnulationImportee) == 20 && sizeof(TSubstitutionImportee) == 20 &&
              sizeof(TEtiquetteImportee) == 520 && sizeof(TRelationEtiquetteImportee) == 16);
static_assert(sizeof(TMotifAbsenceImporte) == 60);
static_assert(sizeof(TAbsenceProfesseurImportee) == 44 && offsetof(TAbsenceProfesseurImportee, Remplacant) == 28 &&
              offsetof(TAbsenceProfesseurImportee, Matiere) == 36);

inline constexpr int32_t TABLE_PARTIES_IMPORTEES = 9;
inline constexpr int32_t TABLE_SALLES_IMPORTEES = 10;
inline constexpr int32_t TABLE_RELATIONS_RESSOURCES_IMPORTEES = 11;
inline constexpr int32_t TABLE_COURS_IMPORTES = 12;
inline constexpr int32_t TABLE_RELATIONS_COURS_IMPORTEES = 13;
inline constexpr int32_t TABLE_ANNULATIONS_IMPORTEES = 14;
inline constexpr int32_t TABLE_SUBSTITUTIONS_IMPORTEES = 15;
inline constexpr int32_t TABLE_ETIQUETTES_IMPORTEES = 16;
inline constexpr int32_t TABLE_RELATIONS_ETIQUETTES_IMPORTEES = 17;
inline constexpr int32_t TABLE_PRECISIONS_IMPORTEES = 18;
inline constexpr int32_t TABLE_MOTIFS_ABSENCE_IMPORTES = 19;
inline constexpr int32_t TABLE_PARTITIONS_IMPORTEES = 26;
inline constexpr int32_t TABLE_ABSENCES_IMPORTEES = 28;

enum TGenreRelationCours : uint8_t { GRC_Professeur = 0, GRC_Groupe = 1, GRC_Classe = 2, GRC_PartieClasse = 3, GRC_Salle = 4 };

// What the source is and how the course step asks (set by the import run, read here).
struct TEtatImportCours {
  bool SourceRecente = false;  // its statuses are kept
  bool EncoreADemander = true;   // the service question not asked yet
  bool CreerServices = true;     // its answer
};
TEtatImportCours& EtatImportCours();

// Answers `ServicesImportEntites().Usage` from the imported courses, their relations, the imported
// teacher absences and the imported students (ImportElevesEmploiDuTemps.h); installed by the
// exchanges' start-up.
bool EstNommeParEmploiDuTemps(uint8_t usage, uint32_t source);
void InitialiserImportCoursEmploiDuTemps();

// The courses of the import tables become base courses (and services), in source-ident order;
// a parent course and a course whose treatment is 3 give none; from a recent source, their
// substitutions, cancellations and week labels follow. Then the homework contents left
// without course (`ListerContenusOrphelins`) go through the re-linking window over `copie`, the
// base's courses before the import: `echec` is set when the user cancelled it.
void ImporterCoursImportes(bool& echec, const TCopieCoursImport& copie);
// Each imported group related to an imported class by the source's resource relations is linked
// to that class in the base (both linked to base entities); nothing while the base has fewer
// than two groups or two classes. A relation to a class part names the class of the part's
// partition.
void CreerRelationsGroupeClasseImportees();
// The scheduled import's check before anything changes: the base's courses (`copie`) with
// their homework contents, each course the source brings again (alike in subject, class, group,
// place, duration, status and rooms, with a teacher in common) keeping its contents of the
// source's weeks; true when contents are left without such a course.
bool EstCoursSansDevoirsOrphelins(const TCopieCoursImport& copie);
// A recent source's substitutions, cancellations and week labels between courses that became
// base courses: added to the base's (their weeks joined) or created.
void ImporterSubstitutionsCours();
void ImporterAnnulationsCours();
void ImporterEtiquettesCours();
// The source's teacher absences, each whose teacher is linked, with that teacher and its reason
// (a reason without link is created, unless a new base is built from the timetable product).
// A recent source: the base's absence of that teacher, reason and start takes the imported end,
// another is created, and the base's absences the source does not bring go. An older source:
// the absences, with their replacing teacher and subject, are created and turned into course
// cancellations by the course-cancellation unit (domain/structure/KorConversionAbsencesProfesseur.h).
void ImporterAbsencesProfesseurs();
// The homework contents whose course is gone or no longer takes place in any of their weeks
// (record numbers).
std::vector<uint32_t> ListerContenusOrphelins();

}  // namespace korvale
