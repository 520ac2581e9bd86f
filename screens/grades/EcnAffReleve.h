#pragma once
// EcnAffReleve: the transcript page. It shows the grade transcript of one student of a class for
// the selected period, docked into a host panel (the student file's page, the display tab's
// area). It owns no data: the content is KorAffReleve's `TContenuReleve`, built here into one
// static instance and reached through `ReleveCourant()` while the page is active.
// - The grid `ListeReleve` has a title row and one row per visible content row, in display order;
//   its columns are the subject, the sub-subject (when any row has one), the average columns, the
//   lowest and highest class averages, then one column per grade (`ColonnesReleve`). The
//   appreciation list beside it scrolls with it; the general appreciation and the absences and
//   lateness strip sit under them.
// - The average titles ("Moy.", T1..T3 or S1, S2, "M. Inf", "M. Sup") stand in the title row in
//   their period's colour, as do the whole year's average cells.
// - `BtnParam` opens the subject-order window; it is shown for one student whose class's template
//   does not apply the report card's order.
// - Activation creates the form through the memorised-forms register; deactivation frees the
//   content and queues the form.
// Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "screens/grades/KorAffReleve.h"
#include "toolkit/ui/Forms.h"
#include "ui/lists/LumStringList.h"

namespace korvale {

class TLumPanel;
class TPanel;
class TLabel;
class TLumSpeedButton;
class TLumStringList;
class TLumCustomAbstractList;
class TCorrecteurOrthographique;

// ---------------------------------------------------------------- rules without a window

// Widths by width size class (1 to 6; outside: the nearest).
struct TLargeursReleve {
  int32_t Matiere, SousMatiere, Note, Appreciation, AppreciationGenerale;
};
TLargeursReleve LargeursReleve(int32_t classeTaille);
// The line unit by height size class.
int32_t UniteLigneReleve(int32_t classeHauteur);

// The grid's columns for a content, in order, and how many of them stay fixed when scrolling (0
// without grades).
std::vector<std::string> ColonnesReleve(const TContenuReleve& c);
int32_t ColonnesFixesReleve(const TContenuReleve& c);
// The title of an average or extreme column ("Moy.", "T1" ..., "M. Inf", "M. Sup"), with the period
// rank whose colour it takes (0: white); empty for another column.
struct TTitreColonneReleve {
  std::string Titre;
  int32_t Rang = 0;
};
TTitreColonneReleve TitreColonneReleve(const TContenuReleve& c, const std::string& colonne);
// The cell of a row under an average column (ColMoyenne, ColMoyenneN, ColMoyenneInf/Sup) or a grade
// column ("1", "2" ...): nil when the row has none.
const TCaseReleve* CaseColonneReleve(const TContenuReleve& c, size_t ligne, const std::string& colonne);
// The colour rank of a cell: its period's (slots 1-3 and 4-5) while the periods are coloured.
int32_t RangCouleurCaseReleve(const TCaseReleve& cellule);

// What the selection shows.
struct TFaitsTitreReleve {
  uint8_t GenreListe = 3;  // the side list: 3 classes, 4 groups, 5 students
  int32_t Classes = 0, Groupes = 0, Eleves = 0;
  bool Partiel = false;             // a connected teacher who may not see the class's transcripts
  bool OrdreBulletin = false;       // the class's template applies the report card's order
  bool ProfesseurNonPrincipal = false;  // a connected teacher who is no principal teacher
  std::string NomEleve;
};
struct TTitreReleve {
  std::string Texte;
  bool Rouge = false;
  bool Grille = false;    // one student: the transcript is shown
  bool BtnParam = false;
};
TTitreReleve DeciderTitreReleve(const TFaitsTitreReleve& f);

// The merged cells and where an appreciation entry goes next. A grid's data rows (from 0) are
// given by their main service's display row (`LigneServicePere`): consecutive rows of one main
// service make one merged subject cell, and one merged appreciation cell unless the appreciations
// are kept per sub-service (`fusion` false: every row is its own cell).
struct TBlocLignesReleve {
  size_t Premiere = 0;  // the merged cell's first data row
  size_t Nombre = 1;    // its rows
};
TBlocLignesReleve BlocLignesReleve(const std::vector<uint32_t>& peres, size_t ligne, bool fusion);
// The row step after an entry on data row `ligne` ended by `touche`: Enter, Down and the next
// keys go to the first row after the merged cell, Up to the first row of the merged cell (from its
// first row, to the first row of the cell above); 0 past either end and for every other key.
int32_t PasSaisieAppreciationReleve(const std::vector<uint32_t>& peres, size_t ligne, TypeToucheDeValidation touche,
                                    bool fusion);

// Who may type or delete the general appreciation: silently nobody without the class
// appreciations' right; in a period closed for the class, refused with a beep and the message.
enum class TRefusAppreciationGeneraleReleve : uint8_t { Aucun, SansDroit, PeriodeCloturee };
TRefusAppreciationGeneraleReleve DeciderRefusAppreciationGeneraleReleve(bool droit, bool cloturee);

// The page opened from its own display tab (1 or 12) docks the period selector in its title bar,
// unless the side list shows classes (3) or groups (4); the selector's mode by the tab.
bool DockerSelecteurPeriodeReleve(uint8_t onglet, uint8_t genreListe);
uint8_t ModeSelecteurPeriodeReleve(uint8_t onglet);

// ---------------------------------------------------------------- the page

class TFicheAffichageReleve : public TForm {
 public:
  explicit TFicheAffichageReleve(TComponent* AOwner);
  ~TFicheAffichageReleve() override;

  void BtnParamClick();
  // The floating photo of the selected student follows the button (the transcript's slot).
  void BtnPhotoClick();
  void ListeReleveTopLeftChanged(TLumCustomAbstractList* Sender);
  void ListeAppreciationTopLeftChanged(TLumCustomAbstractList* Sender);

  // The in-place entry of a row's appreciation (the row's service's, or its own per sub-service):
  // refused with a message in a closed period, nothing on a row the user may not enter.
  // A merged cell is always entered on its first row; after a validation the entry goes on below
  // the merged cell (`ListeAppreciationSurContinuerEdition`).
  void SaisirAppreciationLigne(int32_t Col, int32_t Row, TypeToucheDeValidation& Touche, bool& Continuer);
  void ListeAppreciationSurContinuerEdition(TLumStringList* Sender, TListCoord Cellule, TypeToucheDeValidation Touche,
                                            TListCoord& Decalage);
  // The general appreciation: typed in place (replace, delete when emptied, create) or deleted by
  // the frame's ghost gesture, both under the class appreciations' right in an open period.
  void SaisirAppreciationGenerale(int32_t Col, int32_t Row, TypeToucheDeValidation& Touche, bool& Continuer);
  void CadreAppreciationSurSuppression(TLumCustomAbstractList* Sender);
  std::string CadreAppreciationSurAccederInfoFantome(TLumCustomAbstractList* Sender, int32_t Col, int32_t Row);
  // The general appreciation's frame shows whether the user may enter it (the no-drop cursor).
  void CadreAppreciationMouseMove(TComponent* Sender, TShiftState Shift, int32_t X, int32_t Y);
  // The spelling walk over the transcript's appreciations (the report card's walk): each row's
  // appreciation with a misspelt word (and the last row's) in a field over its cell, then the
  // general appreciation always; a correction is stored only where the appreciation exists, on a
  // row the user may enter, the general one under the class appreciations' right. Refused in a
  // period closed to entry.
  void LancerLeCorrecteur();
  TCorrecteurOrthographique* Correcteur = nullptr;
  // The main service's display row of each grid data row.
  std::vector<uint32_t> PeresLignesGrille() const;
  // The lines of the rows showing `service`'s appreciation (every row's with `toutes`), or of the
  // general appreciation, read again at their column's width, and the list repainted.
  void RechargerAppreciationsLignes(uint32_t service, bool toutes);
  void RechargerAppreciationGenerale();

  void ActualiserDepuisSelection();
  void DefinirColonnesReleve();
  void DimensionnerListesReleve();
  // The average titles above their grid columns ("Moy.", the periods in their colours with their
  // coefficient when the periods weigh differently, the extremes), shown with the grid only; one
  // line high, two with the coefficients.
  void PlacerTitresMoyennes();

  TLumPanel *PanelReleveDeNotes, *PanelTitreReleve, *PanelTitre, *PanelPeriode, *PanelFenetreListeReleve, *PanelComplements,
      *PanelCadreAppreciation, *PanelTitresMoyennes;
  TLumSpeedButton *BtnParam, *BtnPhoto, *BtnOrthographe;
  TLumStringList *ListeReleve, *ListeAppreciation, *CadreAppreciation;
  TLabel *LabelAbsences, *LabelNombreDAbsences, *LabelRetards, *LabelNombreRetards, *LabelMessage, *LabelRedoublant;
  TTitreReleve Titre;
  // The content rows in the grid's order (visible rows only).
  std::vector<size_t> Ordre;

 private:
  void PeindreTitre(TLumStringList* liste, const std::string& colonne, TRect r);
  void PeindreCellule(const std::string& colonne, int32_t row, TRect r);
  void PeindreAppreciation(int32_t row, TRect r);
  void PeindreAppreciationGenerale(int32_t row, TRect r);
};

extern TFicheAffichageReleve* FicheAffichageReleve;
extern bool ReleveActif;
int32_t NombreFichesAffichageReleve();

// Docks the page into `Hote` and shows the selection's transcript; nothing when already active.
void ActiverReleve(TWinControl* Hote);
// Undocks the page, frees the content and queues the form; nothing when not active.
void DesactiverReleve();
// The transcript of the current selection; nothing while the page is not active.
void ActualiserReleve();

// Registers the descriptions (the page, the subject-order window and its editor) and installs
// the page's hooks (the student file's page, the selection's refresh, the docked panel, the
// printing tab's refresh of the transcript).
void InitialiserAffichageReleve();

}  // namespace korvale
