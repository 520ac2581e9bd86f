#pragma once
// The teacher, structure and timetable files of a timetable (LUM) or planning (Quorvantis)
// export: one record routine per file, each converting its record, matching the export's idents
// against the base and keeping the result in its file's working table (ImportCoursEmploiDuTemps.h,
// EntitesARapprocher.h), which the build or update execution then writes into the base. The
// courses, cancellations, substitutions and week labels carry the weeks of the base's school
// year they apply to, cut to the import weeks. Each file's text filters are tables below.
//
// Hostile records refuse the import (`EImportLumRefuse`, naming file and record): a course whose
// place or duration leaves the week's worked places, an absence whose start or end leaves the
// year or comes reversed, an ident kept twice from one file. Main thread only.
#include <cstdint>
#include <string>
#include <string_view>

#include "exchange/bases/DBase.h"

namespace korvale {

// A telephone number that is a mobile one: longer than 4 characters, beginning with "06".
bool EstNumeroPortable(std::string_view numero);

// The landline and mobile of two numbers given in either order: the first is the mobile when it
// is one (`EstNumeroPortable`), the second then the landline; otherwise the other way round.
struct TTelephonesLum {
  std::string Fixe;
  std::string Portable;
};
TTelephonesLum TrierTelephonesLum(std::string_view numero1, std::string_view numero2);

// Refuses the import (`EImportLumRefuse`) for the current record of `f`: "Le fichier <name> est
// refusé : l'enregistrement <n> <raison>.".
[[noreturn]] void RefuserEnregistrementLum(const TFichierDBase& f, const std::string& raison);

// Refuses the current record of `f` when a record read earlier from the same reading of that file
// was kept with the same ident; ident 0 is not checked. Reading the same record again (a
// dispatcher running two routines on it) is no repetition; a new reading of the file starts afresh.
void VerifierIdentUniqueLum(const TFichierDBase& f, uint32_t ident);

// The record routines.
void LireProfesseur(TFichierDBase& f);
void LireMotifAbsenceProfesseur(TFichierDBase& f);
void LireAbsenceProfesseur(TFichierDBase& f);
void LireClasse(TFichierDBase& f);
void LireGroupe(TFichierDBase& f);
void LirePartition(TFichierDBase& f);
void LirePartie(TFichierDBase& f);
void LireSalle(TFichierDBase& f);
void LireRelationRessource(TFichierDBase& f);
void LireCours(TFichierDBase& f);
// Once the course file is read: every child course is placed at its parent's place plus its own,
// loses its first week when that week is already over at the import date, and goes when it is left
// without weeks.
void SupprimerSemainesPasseesCoursFils();
void LireRelationCours(TFichierDBase& f);
void LireAnnulationCours(TFichierDBase& f);
void LireSubstitutionCours(TFichierDBase& f);
void LireEtiquetteCours(TFichierDBase& f);
void LireRelationCoursEtiquette(TFichierDBase& f);
void LirePrecision(TFichierDBase& f);

// The import kinds whose courses are filtered as planning exports (3, 6 and 12).
bool EstImportPlanificationLum(uint8_t genre);

// Installs the routines above as the plan's readers.
void InitialiserLecteursStructureLum();

}  // namespace korvale
