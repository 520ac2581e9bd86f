#pragma once
// The import of the attendance data another base of the product exported as dBase files (the
// absences group of Kor2DBase): reasons, absences, lateness and exemptions, brought in only
// when both bases share the grid, the first date, the holidays and the worked days
// ("KOR_CONSTANTE.DBF" and "KOR_JOURFERIE.DBF" are compared first; any difference imports
// nothing and says which).
//
// The files are outside input: a record whose student is not found is skipped, and an absence
// whose end comes before its start is refused and counted; nothing of a refused record is
// applied. Letter and SMS types are brought in by label (an existing one is kept); the records
// name theirs by label, none when this base has no such type. A follow-up names its student by ident (the files carry nothing else), so it finds its absence or
// lateness only where the two bases share their students' idents. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

namespace korvale {

// Compatibility flags: 0x200 another base (its identifier differs), 0x01 midday place, 0x02 first hour, 0x04 first date, 0x08 holidays,
// 0x10 worked half-days, 0x20 worked days, 0x40 hours per day, 0x80 places per hour.
struct TBilanAutreBase {
  int32_t Absences = 0, Retards = 0, Dispenses = 0, Suivis = 0;
  int32_t Refuses = 0;
  uint16_t Drapeaux = 0;
  bool ProblemeLettreType = false;  // a follow-up named a letter template the base lacks
};

// The plan of another base's files (groups, files and their links).
void DeclarerFichiersAutreBase();
// The run: the plan read, the compatibility checked, open absences closed when the user agrees,
// the report shown.
TBilanAutreBase ImporterAbsencesAutreBase();
// The message of the differences of `drapeaux`; empty when there is none.
std::string TexteCompatibilite(uint16_t drapeaux);
// True (the message shown) when the import must stop.
bool VerifierCompatibilite(uint16_t drapeaux);
std::string DonnerBilanAutreBase(const TBilanAutreBase& bilan);
// Asks `question` + " " + the day the file `chemin` was last written + " ?" when `absences`
// (record numbers of open absences) is not empty; on Yes each of them still open is closed at
// the last place of that day.
void ProposerFermetureAbsencesOuvertes(const std::vector<uint32_t>& absences, const std::string& chemin,
                                       const std::string& question);

// Installs the run of kind 7 into the absence imports.
void InitialiserImportAbsencesAutreBase();

}  // namespace korvale
