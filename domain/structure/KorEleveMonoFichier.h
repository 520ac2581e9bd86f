#pragma once
// The students in mono-files, and the repairs and upgrades run after a base was loaded.
//
// A mono-file holds the full record (688 bytes; 624 and 344 in older files) or, in a teacher's
// restricted copy (`EstBaseRestreinteProfesseur`), the restricted one (544; 472 and 176), which
// carries no previous class, guardian record, kinship link, ELENOET, orphan flags, marks, logins
// or password: its students read back off the current roll. Neither form carries logins,
// password, canteen days, medical record, origin, leaving reason or registry ident: they take
// the blank record's values. The address country and the kinship links travel as record numbers.
//
// Reading a teacher's file (`EstModeFichierProfesseur`) creates no student: each is matched with
// the base's (ident, identity, national identifier, ELENOET with the school's code) and brings
// its appeal flag (when the connected user may enter orientation) and its ASSR and B2I levels
// (when the base student has none and the teacher has the input right); a student that matches
// nobody is dropped. Main thread only.
#include <cstdint>
#include <string>

#include "foundation/objects/Flux.h"
#include "foundation/objects/Version.h"
#include "netbase/files/MonoFichier.h"

namespace korvale {

// Registers the students' mono-file form (with the table's start-up).
void InstallerMonoFichierEleve();
// Bytes of `nombre` records in the form the next write takes.
int64_t DonnerTailleEleves(int32_t nombre);
// The listed students (idents; null: every student in ident order), position kept.
bool EcrireEleves(TFlux& flux, const TListePerimetre* liste);
// `nombre` records of a file of `version`, inserted, or matched in teacher-file mode.
void LireEleves(TFlux& flux, int32_t nombre, const TypeVersion& version);

// What sets off the after-load repairs (set by whoever opens the base): a load with forced
// checks; the base's request for the brevet records of third-year students.
struct TOptionsChargementEleves {
  bool VerificationForcee = false;
  bool CreerBrevets = false;
};
TOptionsChargementEleves& OptionsChargementEleves();

// The table's after-load step: the checks of every load, then, for a converted base, the
// upgrades from the file's version.
void VerifierElevesApresChargementBase();
// Forced checks (outside teacher-file mode): a current status cleared where the previous
// year's status exists; before 9.0.0.0 the first names split.
void VerifierElevesApresChargement(const TypeVersion& version);
// Before 8.0.0.0 logins and passwords; before 9.0.0.0 canteen days from the regimes, then the
// first names split; before 9.0.0.16 the selection marks cleared; before 9.0.1.0 (or asked) the
// brevet records of third-year students; before 10.0.1.0 no registry ident.
void VerifierElevesApresConversion(const TypeVersion& version);
// The stored first name split into three when that makes no duplicate identity; answers the
// students changed.
uint32_t SeparerPrenomsEleves();
// The internship company and master the older table files named become internships (through
// the internships' hooks); the associations are emptied.
void ConvertirMaitresDeStageEleves();
// With a first name: an empty second (third) first name takes its default; each is then cleared
// when it is the first name or starts one of its words.
void EpurerAutresPrenoms(const std::string& prenom, const std::string& defaut2, const std::string& defaut3,
                         std::string& prenom3, std::string& prenom2);

}  // namespace korvale
