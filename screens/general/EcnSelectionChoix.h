// EcnSelectionChoix: the entry routines through which screens choose subjects, teachers, classes,
// groups, levels, students and guardians in the shared selection window, and through which the
// import windows choose a base record for an imported one or a new course for a homework entry.
// - Every routine is one row of data (`TChoixSelection`: kind, caption, columns with their widths
//   and cell texts) run by one routine (`ExecuterChoix`) that takes the common steps: hide,
//   prepare the kind, caption, columns through the text-column helper, list options, show.
// - Cell texts read the item's record through its `Numero`, the table's position kept; only the
//   colours of a row (the subject's colour cell) are painted in code.
// - The caller reads the choice from the selected rows (`DonnerNumeroChoisi`) or the routine's
//   own out-arguments.
// Texts of the base are Windows-1252. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "domain/structure/TableDomaine.h"
#include "screens/general/EcnSelection.h"
#include "toolkit/ui/ImgList.h"
#include "ui/lists/ColonnesTexte.h"

namespace korvale {

// A text read from record `numero` of `table`, its position kept; empty when there is none.
template <class A, class F>
std::string DeArticle(TTableDomaine& table, uint32_t numero, F lire) {
  std::string texte;
  if (table.Xi()) table.SurReference(numero, [&] { return texte = lire(*reinterpret_cast<const A*>(table.Article())), true; });
  return texte;
}

class TControl;
class TFicheCorrespondanceLum;
class TFicheCorrespondanceCahierTexte;

// A column of a choice: the helper's name and width, and the text of an item's cell
// (Windows-1252).
struct TColonneChoix {
  std::string Nom;
  int32_t Largeur = 0;
  std::function<std::string(const TElementSelection&)> Texte;
  std::string CleTitre = {}, TitreDefaut = {};   // the title row's text, when the list has one
  // A cell that shows an image rather than a text is painted by its own routine.
  TPeintreColonne Peintre = {};
};

struct TChoixSelection {
  TypeGenreSelection Genre = 0;
  const char* CleTitre = "";
  const char* TitreDefaut = "";   // UTF-8
  std::vector<TColonneChoix> Colonnes;
  // The brush and font of an item's cell before its text (none: the list's).
  std::function<void(TCanvas&, const std::string& colonne, const TElementSelection&)> PreparerCellule;
  // The list's options and its fixed title row.
  TLumOptions OptionsListe = AvecModification;
  bool AvecTitres = false;
  bool TitresGras = false;
  // The edit routine of the columns (none: the choice ends, the edit refused) and whether the
  // window shows even with nothing to offer.
  TEditeurColonne Edition = {};
  bool SansVerification = false;
  // The creation panel's action (none: no panel) and whether the panel shows (none: always).
  std::function<void()> Creation = {};
  bool (*AvecNouveau)() = nullptr;
  // Kind 0: the number of fixed rows; the item of row R carries the value R - 1 as `Numero`.
  int32_t Valeurs = 0;
  // What the choice sets on the window after its columns (a caption, grid lines...).
  std::function<void()> PreparerListe = {};
};

// The creation action that opens the general parameters on `page`, `onglet` (the tables'
// positions kept), then fills the window again.
std::function<void()> OuvrirParametresSelection(int32_t page, int32_t onglet);
// The creation panels of the structure and orientation values show outside teacher mode.
bool HorsModeProfesseurSelection();

// The common steps of a choice; `titre` (UTF-8) replaces the row's caption when not empty;
// `preselection`, when it has an item, is selected and shown with the kept selection. Answers
// True when the user validated.
bool ExecuterChoix(const TChoixSelection& choix, bool avecAucun, const std::string& titre = {}, uint32_t preselection = 0);
// The `Numero` of the item of the first selected row; 0 when none.
uint32_t DonnerNumeroChoisi();
// The text of the last choice's column `colonne` on data row `ligne` (Windows-1252).
std::string DonnerTexteCelluleChoix(const std::string& colonne, int32_t ligne);

bool ChoisirMatiere(TControl* controle, bool avecAucun);
bool ChoisirProfesseurEquipePedagogique(TControl* controle, uint32_t& professeur, bool avecAucun);
// The teachers of the current service with their marks (kind 11): all checkable, or one or several
// checked; the caller reads the checked items.
bool ChoisirProfesseurs(TControl* controle, bool toutCochable, bool plusieurs);
bool ChoisirClasse(TControl* bouton);
bool ChoisirGroupeOuClasse(TControl* controle);
bool ChoisirNiveau();
// Students of `classe` (`groupe`), without a window when it is 0 or does not exist.
bool ChoisirElevesDeClasse(TControl* controle, uint32_t classe, const std::string& titre, bool avecAucun);
bool ChoisirElevesDeGroupe(TControl* controle, uint32_t groupe, const std::string& titre, bool avecAucun);
bool ChoisirResponsable(TControl* controle);
bool ChoisirPersonnel(TControl* controle);
// A period of the current service's class; the periods the service is not graded in show greyed.
bool ChoisirPeriode(TControl* controle, bool avecAucun);
// A language service of the shown student: `service` is 0 unless one was chosen.
bool ChoisirServiceDeLangue(TControl* contexte, uint32_t& service);
// The periods of the current service with their activation: Enter or a double click switches
// the chosen period's graded flag in place; the window closes through its button or a click
// outside.
bool ChoisirPeriodesActives(TControl* controle);
void BasculerPeriodeSelectionnee();

// The base record that stands for an imported subject (genre 0), teacher (1), class (2) or
// group (3): the correspondence flag is up for the choice, the none choice offered, and the record
// `proposer` gives (told whether option 1 asks for extracted records) chosen first. The caller
// reads the item's `Numero` (1: the blank record, no correspondent).
bool ChoisirCorrespondance(TControl* controle, uint8_t genre, const std::function<uint32_t(bool extraits)>& proposer);
// The same for the current line of the correspondence window: its kind and proposal, and the
// choice handed to it (`ChoisirCorrespondant`, or `SansCorrespondant` for the blank record).
bool ChoisirCorrespondant(TControl* controle, TFicheCorrespondanceLum& fiche);
// The course of the new timetable that line `rang` of the re-linking window takes: the courses
// of the entry's teachers over its content's weeks (kind 56, options 1 all classes, 3 all days,
// 4 all subjects), the proposed course chosen first. The caller reads the item's `Numero` (0:
// none).
bool ChoisirCoursCahierTexte(TControl* controle, const TFicheCorrespondanceCahierTexte& fiche, int32_t rang);
// A course's weekly place: the day's name, "-" and its start time ("lundi-8:00").
std::string DonnerTextePlaceCours(uint32_t place);

// The screens' two check marks: 0 may change, 1 fixed.
TImageList& ImagesCochesEcrans();

// Students by class, sorted on two columns the user picks with the sort cursors; the columns and
// the chosen students are kept from one call (and one sort) to the next. The caller reads the
// chosen students in `eleves`, in row order.
bool ChoisirEleves(TControl* controle, std::vector<uint32_t>* eleves = nullptr);
bool ChoisirElevesTries(TControl* controle, std::vector<uint32_t>* eleves = nullptr);
// Gives each student item the texts of the two sort columns and chooses the kept students again.
void TrierElevesSelection();
// The `Numero`s of the selected rows' student items, in row order.
std::vector<uint32_t> DonnerNumerosChoisis();
// The names of the columns under the two sort cursors, kept across calls.
extern std::string ColonnesTriEleves[2];

}  // namespace korvale
