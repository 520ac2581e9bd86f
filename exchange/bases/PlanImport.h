#pragma once
// The import plan: groups and files of an outside export, linked by composition (the group is
// whole only with that member) or prerequisite (read before the group's own files), and the run
// that reads each selected file once through the dBase reader, handing every live record to the
// file's record routine. The absence imports (movement files, another base's exports) declare
// their plans here; the timetable imports build theirs on the same engine.
//
// Files are looked up, ignoring case, in the folder the caller chose (`DefinirDossierPlanImport`); a missing
// file is not an error by itself: it stays deselected, and a group one of whose composition
// members is missing is skipped with everything it holds. Main thread only: the plan is a
// single instance, alive from its declaration to the end of the import.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "exchange/bases/DBase.h"

namespace korvale {

// A selected file of the plan that could not be read whole (a header that does not fit the file,
// a record area cut short, a field that does not convert): the run stops, and the text names the
// file. What the readers did before it is for the caller to put back.
KORVALE_EXCEPTION(EPlanImportRefuse, Exception);

// The import under way is `EtatImportEntites().TypeImportBase` (GenreImportExterne):
// 0 none, 7 another base's absences, 8 COBA, 9 AES, 10 GEDEP, the others those of the timetable,
// planning and GEP imports.

using TRoutineLecturePlan = std::function<void(TFichierDBase&)>;

struct TElementPlanImport {
  bool EstFichier = false;
  bool Selectionne = false;  // a file: it exists; a group: 1 (the wizard may change both)
  std::string Nom;
  std::string Libelle;
  TRappelArticleDBase RoutineLecture;  // True stops the reading of the file
  std::string Chemin;  // a file's full path
  uint8_t Categorie = 0;
  int32_t Ordre = 0;  // groups: the counter; files: the counter + 2000
  std::function<void()> ApresLecture;
  // A group run from the top: what is done before its members are read.
  std::function<void()> AvantLecture;
  std::string Lecteur;  // a file: the name its record routine is found by, when it has one
  bool Deplie = false;  // the window shows the element's links
};

struct TRelationPlanImport {
  bool Composition = false;
  size_t Parent = 0, Enfant = 0;  // indexes in the plan's elements
  uint8_t Categorie = 0;
};

// The folder the files are looked up in.
void DefinirDossierPlanImport(const std::string& dossier);
const std::string& DonnerDossierPlanImport();

// Empty the plan's elements (and the counter), respectively its relations.
void CreerPlanImport();
void CreerRelationsPlanImport();
// A group or a file; false when (category, name) was already declared.
bool DeclarerElementPlanImport(bool estFichier, const std::string& nom, const std::string& libelle,
                               TRoutineLecturePlan routineLecture, uint8_t categorie,
                               std::function<void()> apresLecture = nullptr);
// Nothing when either end is not declared in that category.
void DeclarerRelationPlanImport(bool composition, const std::string& parent, const std::string& enfant,
                                uint8_t categorie);

std::vector<TElementPlanImport>& ElementsPlanImport();
const std::vector<TRelationPlanImport>& RelationsPlanImport();
// The element of (category, name); -1 when none.
int32_t ChercherElementPlanImport(uint8_t categorie, const std::string& nom);

// A file or a deselected group: not selected; a selected group: one of its composition
// members, recursively, is incomplete.
bool EstElementIncomplet(size_t element);
// The wizard's view of the plan:
// - a file: whether it is not selected; a group: false, its composition members and its
//   prerequisites appended, in relation order, to the two lists;
bool ListerEnfantsElement(size_t element, std::vector<uint32_t>& composition, std::vector<uint32_t>& prerequis);
// - the check mark of a group: a file or a deselected group is its selection; a selected group
//   walks its links in relation order: a file member decides (with what the walk found so far),
//   any other link gives its own mark, the walk stopping at the first complete one;
bool EstElementComplet(size_t element);
// - the element is a member, or has members, by composition;
bool EstElementObligatoire(size_t element);
// - the number of groups;
uint32_t CompterGroupes();
// - the row height of the element at `position` in `Ordre` order: when its links are shown
//   (`Deplie`), 20 per line of the longer of its two lists (0 without links); else 20.
int32_t DonnerHauteurElement(size_t position);
// Every selected file can be opened, and no composition member is missing or deselected.
bool VerifierFichiersPlanImport();
// Reads the plan's files, depth first in relation order, each at most once; each complete group
// is run from the top once, its `AvantLecture` first. A file not read whole raises
// `EPlanImportRefuse` ("Le fichier X est illisible ou endommagé : l'importation est refusée.").
void ExecuterPlanImport();

// The absence imports (kinds 7 to 10) inside one base modification; kinds without an
// installed run do nothing.
void ExecuterImportAbsences();
// The run of kind `genre` (installed by the absence imports).
void InstallerImportAbsences(uint8_t genre, std::function<void()> executer);

}  // namespace korvale
