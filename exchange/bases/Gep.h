#pragma once
// The GEP import: a folder of dBase files exported by the school-management system GEP, read
// into the open base or into a new one.
//
// The import window chooses options (`OptionsImportGEP`), then `ConstruireElementsGEP` lays out
// the graph of the folder: data sets (what the user selects) and GEP files, each in the group of
// its option, with links from a data set to the files and data sets it needs, mandatory (M) or
// complementary (C). The graph tells what is missing; `ImporterDonneesGEP` imports every
// selected data set, its prerequisites first in link order, each file read at most once.
//
// The graph is described by two tables in Gep.cpp (the files with their readers per group, the
// options with their data sets, files and links) and laid out in the import plan (PlanImport.h):
// data sets are its groups, GEP files its files, each option group its category, mandatory links
// its compositions and complementary ones its prerequisites; the plan's engine runs it. Element
// numbers are indexes in `ElementsPlanImport()`. The readers are looked up by name in
// `LecteursGEP`, where each reader unit installs its own. A file whose reader is not installed is
// found and checked but not read.
//
// Outside files are untrusted: `VerifierFichiersGEPAccessibles` checks every found file's header
// before the run writes anything. Main thread only.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "exchange/bases/DBase.h"
#include "exchange/bases/PlanImport.h"
#include "foundation/system/DateHeure.h"

namespace korvale {

// The option bits; each is one kind of import and one group of the graph.
enum TOptionGEP : uint8_t {
  OGEP_Construction = 0x01,
  OGEP_Absences = 0x02,
  OGEP_NouveauxEleves = 0x04,
  OGEP_MajEleves = 0x08,
  OGEP_Orientations = 0x10,
  OGEP_NouveauxProfesseurs = 0x20,
  OGEP_MajProfesseurs = 0x40,
};

// The state of the import unit: options, graph, counters and the answers of one run.
struct TEtatGEP {
  uint8_t OptionsImportGEP = OGEP_Construction;
  std::string Dossier;  // the folder chosen in the window
  bool DeplierElements = false;  // the window's import kind is the build
  uint32_t NombreFichiersTrouves = 0;
  std::string CodeEtablissementGEP;  // UAARNE (8)
  // The new-students run asks once whether students of unknown classes are imported.
  bool ReponseClassesInconnues = false;
  bool QuestionClassesPosee = false;
  // The first-week code of F_CAL; the largest value while no F_CAL record set the year start.
  uint32_t SemainePremierJour = UINT32_MAX;
  std::vector<uint32_t> PrerequisObligatoires, PrerequisOptionnels;
};
TEtatGEP& EtatGEP();

// The readers by name ("LireElevesGEP" ...). A reader answers True to stop reading its file.
std::map<std::string, TRappelArticleDBase>& LecteursGEP();

// The group of the graph for one option bit (0 to 6) under the options `options`.
uint8_t DonnerGroupeOptionGEP(int bit, uint8_t options);

// Recreates the graph for `EtatGEP().Dossier` and the options; True when the build option is set.
bool ConstruireElementsGEP();
// The element of that name in that group (case ignored), or -1.
int32_t RechercherElementGEP(uint8_t groupe, const std::string& nom);
// A file named `nom` (case ignored) in `dossier` or, failing that, in its parents: the path found.
bool RechercherFichierGEP(const std::string& dossier, const std::string& nom, std::string& chemin);

// The data set of that name in that group exists and is selected.
bool EstDonneeGEPSelectionnee(uint8_t groupe, const std::string& nom);
bool EstElementGEPManquant(uint32_t element);
bool EstElementGEPDisponible(uint32_t element);
bool ElementGEPAvecLienObligatoire(uint32_t element);
// A file: True when it was not found. A data set: its prerequisites appended to the two lists of
// the state by their links' mandatory flag; False.
bool CollecterPrerequisGEP(uint32_t element);
uint32_t CompterDonneesGEP();
// The row height of the element at that position in the order key: 20 per line of its larger
// list of links (mandatory or complementary) when unfolded, 20 when folded.
int32_t DonnerHauteurElementGEP(uint32_t position);

// True when a found file of the graph cannot be opened or its header is damaged: the message
// "KorGEPImpossibleDOuvrir" is shown for the first one and nothing else is checked.
bool VerifierFichiersGEPAccessibles();

// The Monday the year starts on when no F_CAL record gave it, from a date of the year: 1
// September of the school year of `date`, back to its Monday, or the next Monday when 1 September
// falls on a Thursday to Sunday.
TDateTime DonnerLundiRentreeGEP(TDateTime date);

// The run: every selected data set with its prerequisites; then the year start when a build read
// no F_CAL record, the assignments' statistics, the teachers outside the school and the week.
void ImporterDonneesGEP();

// Every teacher of F_IND that the school does not keep (not in F_WIND, no principal class) and
// that has no service is deleted.
void SupprimerProfesseursHorsEtablissement();

// The number of working days per week and the weekly total of places into the parameters.
void MettreAJourSemaineBase();

// Around a build's GEP reading: the base's seven worked-day flags saved aside and cleared, so
// the files say which days are worked; after the reading, when it left no day worked, the saved
// flags put back and the week's counts recomputed (a reading that set some keeps its own).
void MettreDeCoteJoursOuvresGEP();
void RetablirJoursOuvresGEP();

}  // namespace korvale
