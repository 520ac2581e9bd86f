#pragma once
// EcnAffFicheBrevet: the brevet record sheet page. For the student picked in the students list it
// shows the sheet KorAffFicheBrevet computes (the counted disciplines, the total of points, the
// indicative disciplines, the B2I and A2 evaluations, the principal's opinion); for several
// students it shows the class's averages with the lists disabled, and its boxes set the B2I, the
// A2 level and the opinion of every selected student at once.
// - The title says what the selection allows: a red title asks for a class or a student; a
//   student or class without exam series, or a count of students, is black
//   (`DeciderTitreFicheBrevet`). No selection ever raises.
// - The boxes are bound to the students' records by the description (one box per value): a box is
//   checked when every selected student has its value and grey when its value stands beside
//   others; a click writes the box's value (0 when cleared) to every student concerned, and a grey
//   box nobody clicked leaves each student's value alone. While the page fills its boxes their
//   clicks are silenced.
// - The rounding of the brevet marks (administration only) is a base parameter: a change refreshes
//   every mark.
// - Activation creates the form through the memorised-forms register, docks its main panel in the
//   host and fills it; deactivation frees the sheet and queues the form.
// Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "toolkit/ui/Forms.h"
#include "ui/lists/LumStringList.h"

namespace korvale {

class TLumPanel;
class TPanel;
class TLabel;
class TMemo;
class TCheckBox;
class TRadioButton;
class TComboBox;
class TGroupBox;
class TLumStringList;
class TCorrecteurOrthographique;
struct TEtatFicheBrevet;
struct TLigneFicheBrevet;

// ---------------------------------------------------------------- rules without a window

struct TFaitsFicheBrevet {
  int32_t Classes = 0;          // classes selected
  int32_t Eleves = 0;           // students selected
  bool OngletEleves = false;    // beside the students list (the student file)
  bool ClasseAvecSerie = false; // the class concerned has an exam series
  bool EleveAvecSerie = false;  // the one student selected has an exam series
  std::string NomEleve, LibelleSerie;
};
struct TTitreFicheBrevet {
  std::string Texte;
  bool Rouge = false;
  int32_t Mode = 0;             // 0 sheet hidden, 1 one student, 2 several students
  bool CalculClasse = false;    // the class's averages are computed
};
TTitreFicheBrevet DeciderTitreFicheBrevet(const TFaitsFicheBrevet& f);

// The widths of the sheet's columns (discipline, class, student, appreciation, points) for a size
// class (1 to 9) and the width the sheet leaves: the appreciation takes what the others leave.
struct TLargeursFicheBrevet {
  int32_t Discipline, Classe, Eleve, Appreciation, Points;
};
TLargeursFicheBrevet CalculerLargeursFicheBrevet(int32_t classeTaille, int32_t largeurPanneau);

// ---------------------------------------------------------------- the page

class TFicheAffichageFicheBrevet : public TForm {
 public:
  explicit TFicheAffichageFicheBrevet(TComponent* AOwner);
  ~TFicheAffichageFicheBrevet() override;

  void CaseBrevetClick(TComponent* Sender);
  void CBLangueChoisieChange(TComponent* Sender);
  void RBArrondiClick(TComponent* Sender);
  void PanelFenetreFicheBrevetResize();
  void PanelFenetreFicheBrevetExit();

  // Fills the page from the selection of the side lists.
  void ActualiserDepuisSelection();
  // Redraws the lists, the total and the boxes from the sheet.
  void ActualiserFicheBrevet();
  void AfficherParametresFicheBrevet();
  void DefinirModeSelectionMultiple(bool multiple);
  // The students the boxes write to: the sheet's student, or every selected one.
  std::vector<uint32_t> ElevesConcernes() const;
  // Checks the spelling of every text of the student's sheet the user may enter: the counted
  // rows, the indicative rows, then the principal's opinion. A misspelt text is shown over its
  // cell in the checker's dialog, and so is the last third-form cell of each list and the
  // third-form opinion; a corrected text is stored by the entry's rules. Cancelling stops the
  // walk (what was corrected stays); an entry in progress is ended instead.
  void LancerLeCorrecteur();
  TCorrecteurOrthographique* Correcteur = nullptr;
  // The in-place entries of the lists (level 0 the fourth form, 1 the third form). A discipline's
  // appreciation: chosen in the appreciations assistant when the user has it (or typed plainly
  // after "Passer en saisie"), else typed with the spelling checker; at most 150 characters; an
  // emptied text deletes it; a new third-form text needs a teaching service of the discipline.
  // The principal's opinion: typed with the spelling checker, at most 90 characters. A refused
  // entry stores nothing and leaves the cell as it was.
  void SaisirAppreciationDisciplineBrevet(TLumStringList* Liste, int32_t Col, int32_t Row, int32_t Niveau,
                                          TypeToucheDeValidation& Touche);
  void SaisirAvisDuChefBrevet(TLumStringList* Liste, int32_t Col, int32_t Row, int32_t Niveau,
                              TypeToucheDeValidation& Touche);
  // The cell being entered through the assistant, painted yellow while it is open.
  TRect RectangleSaisie{};
  TLumStringList* ListeSaisie = nullptr;

  TLumPanel *PanelAffichageFicheBrevet, *PanelTitreFicheBrevet, *PanelNoteGlobale, *PanelBlocCompetences,
      *PanelAvisDuChef, *LumPanelB2I, *LumPanelNiveauA2, *LumPanelLangueEtrangere, *PanelCBAvis;
  TPanel* PanelFenetreFicheBrevet;
  TLabel *LabelTitreFicheBrevet, *LabelTotalPoints, *LabelATitreIndicatif, *LabelTitreCompetences,
      *LabelAvisDuChefDEtablissement, *LabelTitreB2I, *LabelNiveauA2, *LabelMessageBrevet;
  TLumStringList *ListeBrevet1, *ListeBrevet2, *ListeBrevet3;
  TCheckBox *CBB2IAcquis, *CBB2iNonAcquis, *CBB2IAbsent, *CBB2INonEvalue, *CBNA2Acquis, *CBNA2NonAcquis,
      *CBNA2Absent, *CBAvisFavorable, *CBAvisPreuves;
  TComboBox* CBLangueChoisie;
  TGroupBox* GroupBoxParametresBrevet;
  TRadioButton *RBDemiPointSuperieur, *RBPointSuperieur;

  bool MiseAJour = false;      // the page fills its controls: clicks are silenced
  bool Multiple = false;
  TTitreFicheBrevet Titre;
  std::vector<uint32_t> ServicesLangue;  // the services offered in the language combo

 private:
  void DeclarerColonnes();
  void DefinirLargeurs();
  TLargeursFicheBrevet LargeursPage() const;
  int32_t LargeurAvisPage() const;
  void PeindreTitre(int32_t colonne, TRect r);
  void PeindreCellule(TLumStringList* liste, int32_t colonne, int32_t row, TRect r);
  void PeindreAvis(int32_t row, TRect r);
  TEditeurColonne EditeurColonne(int32_t colonne);
  // The sheet's row shown on a list's row, null when none.
  const TLigneFicheBrevet* LigneDeListe(TLumStringList* liste, int32_t row) const;
  void AfficherCompetences();
  void AfficherAvis();
  void RemplirLangues();
};

extern TFicheAffichageFicheBrevet* FicheAffichageFicheBrevet;
extern bool FicheBrevetActive;
// The sheet the page shows while it is active (nullptr otherwise).
const TEtatFicheBrevet* FicheBrevetAffichee();

// Docks the page's panel into `Panneau`, stacked past `Apres` (a strip of the host's own; null:
// from the top), and shows the selection's sheet; nothing when already active.
void ActiverFicheBrevet(TWinControl* Panneau, TControl* Apres = nullptr);
void DesactiverFicheBrevet();
void ActualiserAffichageFicheBrevet();
// Builds the shown sheet again from the base (after its subjects' families or the marks'
// rounding changed).
void ReconstruireFicheBrevet();

// Registers the description and installs the page's hooks (the student file's page, the
// selection's refresh, "the brevet sheet is shown").
void InitialiserAffichageFicheBrevet();

}  // namespace korvale
