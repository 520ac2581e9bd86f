#pragma once
// The entities an import could not place, and what the import does with them: the four work
// tables of the subjects, teachers, classes and groups to match (`MatieresARapprocher`,
// `IndividusARapprocher`, `DivisionsARapprocher`, `GroupesARapprocher`), which are tables 4 to 7
// of the importers' working tables (`CreerTablesImportation`, domain/reference/KorDiscipline.h:
// they are created there and nowhere else). The timetable, SCONET and STS-Web imports fill them;
// the correspondence window (FicheCorrespondanceLum.h) links them to base entities; what stays
// unlinked is created here.
//
// Each record starts with its source ident (key 1) and holds its link to a base entity (an
// ident, 0: none; key 2, so unlinked entities come first). Layouts below, sizes as the working
// tables are created.
//
// Whether an entity matters to what is imported (`EstEntiteConcernee`) depends on the import's
// options and on what the imported data name it in: one query, `ServicesImportEntites().Usage`,
// that the timetable import (course relations, absences) and the student imports (students to
// place, imported students) answer; absent, nothing names anything. Main thread only.
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "database/xi/Xi.h"
#include "domain/reference/KorDiscipline.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/objects/Crochets.h"
#include "foundation/values/TexteCourt.h"

namespace korvale {

#pragma pack(push, 1)
struct TMatiereARapprocher {  // working table 4
  uint32_t Ident;
  uint32_t Lien;  // a base subject
  TTexteCourt<16> Code;
  TTexteCourt<30> Libelle;
  uint16_t Valeur;
  uint32_t Couleur;
  TTexteCourt<65> LibelleLong;
};
struct TIndividuARapprocher {  // working table 5
  uint32_t Ident;
  uint32_t Lien;  // a base teacher
  uint32_t Civilite;  // source ident of the civility
  TTexteCourt<30> Nom;
  TTexteCourt<16> Prenom;
  TTexteCourt<50> EMail;
  TTexteCourt<32> Adresse[4];
  TTexteCourt<10> CodePostal;
  TTexteCourt<30> Ville;
  TTexteCourt<20> Telephone;
  TTexteCourt<20> Portable;
  uint8_t AccordSMS;
  uint32_t Occurrences;
  uint32_t Discipline;  // source ident of the discipline
  TTexteCourt<16> Insee;
  uint8_t Drapeau;
  uint8_t Libre[18];
};
struct TDivisionARapprocher {  // working table 6
  uint32_t Ident;
  uint32_t Niveau;  // source idents
  uint32_t Professeur1;
  uint32_t Professeur2;
  uint32_t Lien;  // a base class
  TTexteCourt<30> Nom;
  TTexteCourt<20> CodeRNE;
  uint32_t Calendrier;
};
struct TGroupeARapprocher {  // working table 7
  uint32_t Ident;
  uint32_t Source;
  uint32_t Lien;  // a base group
  TTexteCourt<16> Nom;
  uint8_t Libre[3];
};
struct TCiviliteImportee {  // working table 8
  uint32_t Ident;
  uint32_t Lien;  // a base civility
  TTexteCourt<15> Nom;
};
struct TJourFerieImporte {  // working table 3: a holiday of the source
  double Debut, Fin;
};
struct TDisciplineImportee {  // working table 31
  uint32_t Ident;
  uint32_t Lien;  // a base discipline
};
#pragma pack(pop)
static_assert(sizeof(TMatiereARapprocher) == 128 && offsetof(TMatiereARapprocher, Lien) == 4);
static_assert(sizeof(TIndividuARapprocher) == 372 && offsetof(TIndividuARapprocher, Lien) == 4);
static_assert(sizeof(TDivisionARapprocher) == 76 && offsetof(TDivisionARapprocher, Lien) == 16);
static_assert(sizeof(TGroupeARapprocher) == 32 && offsetof(TGroupeARapprocher, Lien) == 8);
static_assert(sizeof(TCiviliteImportee) == 24 && sizeof(TDisciplineImportee) == 8 && sizeof(TJourFerieImporte) == 16);

inline constexpr int32_t TABLE_JOURS_FERIES_IMPORTES = 3;
inline constexpr int32_t TABLE_MATIERES_A_RAPPROCHER = 4;
inline constexpr int32_t TABLE_INDIVIDUS_A_RAPPROCHER = 5;
inline constexpr int32_t TABLE_DIVISIONS_A_RAPPROCHER = 6;
inline constexpr int32_t TABLE_GROUPES_A_RAPPROCHER = 7;
inline constexpr int32_t TABLE_CIVILITES_IMPORTEES = 8;
inline constexpr int32_t TABLE_DISCIPLINES_IMPORTEES = 31;
inline constexpr int32_t CLE_SOURCE_A_RAPPROCHER = 1;
inline constexpr int32_t CLE_LIEN_A_RAPPROCHER = 2;

// The import's options (`OptionsImportLum`) and kind (`TypeImportBase`).
enum TOptionImport : uint8_t {
  OIL_EmploisDuTemps = 0x01,
  OIL_NouveauxEleves = 0x02,
  OIL_MajEleves = 0x04,
  OIL_NouveauxProfesseurs = 0x08,
  OIL_MajProfesseurs = 0x10,
  OIL_AbsencesProfesseurs = 0x20,
  OIL_Construction = 0x40,
};
struct TEtatImportEntites {
  uint8_t OptionsImportLum = 0;
  uint8_t TypeImportBase = 0;
  bool ProfesseursTraites = false;  // `CreerProfesseursImportes` ran in this import
};
TEtatImportEntites& EtatImportEntites();
// The import's option set holds that option.
bool EstOptionImportLum(uint8_t option);
// A new base is being built from the source (kinds 2 and 3, or the build option).
bool EstConstructionBase();

// What the imported data may name an entity in (by its source ident).
enum class TUsageImport : uint8_t {
  MatiereParCours,
  MatiereParAbsence,
  ProfesseurParCours,  // a course relation of kind teacher
  ProfesseurRemplacant,  // the replacing teacher of an absence
  ClasseParCours,
  GroupeParCours,
  ClasseAPlacer,  // the list of students to place holds it
  GroupeAPlacer,
  ClasseElevesImportes,  // an imported student is in it
  GroupeElevesImportes,  // a student-group relation names it
};
struct TServicesImportEntites {
  TCrochetUnique<bool(TUsageImport usage, uint32_t source)> Usage{"TServicesImportEntites::Usage"};
};
TServicesImportEntites& ServicesImportEntites();

// The kinds of the correspondence table (GC_Matiere ...) name the four tables here.
// The entity of that kind and source ident matters to the import: for matching, or, for a
// teacher, for creation (`tous`: every teacher is).
bool EstEntiteConcernee(uint8_t genre, uint32_t source, bool pourCreation = false, bool tous = false);

// The record of that source ident (0: none) of a work table becomes current.
bool RechercherImporte(PXi table, uint32_t source);
// A copy of the record of that source ident of working table `numero` (none: not in the
// import); the table's position kept.
template <class A>
std::optional<A> LireImporte(int32_t numero, uint32_t source) {
  PXi table = TableImportation(numero);
  TGardePositionXi position(table);
  if (!RechercherImporte(table, source)) return std::nullopt;
  return *reinterpret_cast<const A*>(table);
}
// The record number in the base table of extension `base` (".MAT") of the entity the imported
// record of that source ident is linked to (0: not in the import, not linked, the linked record
// gone, or the table not in the base).
template <class A>
uint32_t ReferenceImportee(int32_t numero, uint32_t source, std::string_view base) {
  const std::optional<A> a = LireImporte<A>(numero, source);
  const TTableDomaine* table = DonnerTableDomaine(base);
  return a && a->Lien != 0 && table != nullptr && table->Xi() != nullptr ? table->DonnerReference(a->Lien) : 0;
}

// The base holds no main service of that subject, teacher, class and group (record numbers).
bool EstSansServiceExistant(uint32_t matiere, uint32_t professeur, uint32_t classe, uint32_t groupe);

// The teachers of the source (the linked, and those it creates) take its e-mail, address,
// telephones, SMS consent, civility and discipline (through the imported civility's and
// discipline's links), each only when the source gives it.
// Each unlinked imported teacher takes the base teacher of the same surname when exactly one
// has it (and that teacher's first name).
void LierProfesseursParNomUnique();
// The creations after the correspondence window, each writing the link back. Building a base,
// a created class also takes the principal teachers the source names.
void CreerMatieresImportees();
// The source's reference data without link, each created in the base (civilities: the name;
// levels: the name, as user levels; reasons of teacher absence: label, colour and kind) and
// linked when the creation succeeds; every holiday of the source becomes a holiday period.
void CreerCivilitesImportees();
void CreerNiveauxImportes();
void CreerMotifsAbsenceProfesseurImportes();
void CreerJoursFeriesImportes();
// The students import's subjects: every subject without code takes its label as code; one
// without link takes the correspondence table's, else the base subject of exactly that label and
// code; then the students' subject relations (ImportElevesEmploiDuTemps.h).
void CreerMatieresImporteesPourEleves();
void CreerProfesseursImportes(bool tous);
void CreerClassesImportees();
void CreerGroupesImportes();

}  // namespace korvale
