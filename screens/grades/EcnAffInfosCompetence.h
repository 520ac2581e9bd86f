#pragma once
// EcnAffInfosCompetence: the competence validation page. It shows the competences of a special
// pillar (B2I college, B2I lycée or the modern-language A2) for the class or the students
// selected in the side lists, lets teachers validate B2I competences (who and when) or evaluate
// competences period by period, sets the students' pillar evaluation and observation and, for a
// class, counts the students who reach a percentage of acquired items (the track bar).
// - Its content, texts and rights come from the manager of KorAffInfosCompetence; its entries
//   go through the competence evaluation orders (KorRelationEleveCompetence) and the pillar
//   relations' orders, then the page is refreshed from the base.
// - Docked into a host panel: the competence sheet's (EcnAffInfosEleveCompetence), or a host's
//   own; activation creates the form, deactivation gives the panel back and queues the form for
//   the deferred release.
// Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "screens/grades/KorAffInfosCompetence.h"
#include "toolkit/ui/Forms.h"

namespace korvale {

class TLumPanel;
class TLumStringList;
class TPanel;
class TMemo;
class TCheckBox;
class TLabel;
class TTrackBar;
class TPopupMenu;
class TGroupBox;
class TCorrecteurOrthographique;

class TFicheAffichageInfosCompetence : public TForm {
 public:
  explicit TFicheAffichageInfosCompetence(TComponent* AOwner);
  ~TFicheAffichageInfosCompetence() override;

  // Handlers bound by name.
  void CliquerEvaluationPopUpMenu(TComponent* Sender);
  void ListeInfosCompetenceMouseDown(TComponent* Sender, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
  void ListeInfosCompetenceMouseMove(TComponent* Sender, TShiftState Shift, int32_t X, int32_t Y);
  void PanelListePostResize(TComponent* Sender);
  void CBEvaluationClick(TComponent* Sender);
  void MemoObservationMouseUp(TComponent* Sender, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
  void TauxItemsValidesChange(TComponent* Sender);

  // After docking: the A2 pillar, the threshold, the columns.
  void Initialiser();
  void Actualiser();
  // The special pillar of the same kind as `pilier` (none: the A2 one), its threshold, a refresh.
  void ChoisirPilier(uint32_t pilier);
  // The cell's entry: a teacher's validation toggle, a date, an evaluation chosen in a list.
  void EditerCellule(const std::string& colonne, uint32_t ligne);
  void EvaluerCompetencesSelectionnees(const std::string& colonne, uint8_t valeur);
  void ValiderCompetencesSelectionnees(uint32_t professeur);
  void ModifierDateValidationCompetences(double date);
  // The selected data rows (from 1).
  std::vector<uint32_t> LignesSelectionnees() const;
  // The name of the column under a client point of the list ("" outside the columns).
  std::string ColonneSous(int32_t x) const;

  TLumPanel *PanelInfosCompetence, *PanelTitre, *PanelTitreTotaux;
  TPanel *PanelListe, *PanelTotaux, *PanelRecapitulatif, *PanelRecapEleve, *PanelEvaluation, *PanelItems,
      *PanelResultats;
  TGroupBox* PanelRecapClasse;
  TLumStringList *ListeInfosCompetence, *ListeTotaux;
  TMemo* MemoObservation;
  TLabel *LabelObservation, *LabelEvaluation, *PanelMarqueHaut, *LabelTitreA2;
  TCheckBox *CBAcquis, *CBNonAcquis, *CBAbsent, *CBNonEvalue;
  TTrackBar* TauxItemsValides;
  TPopupMenu* EvaluationPopUpMenu;
  TCorrecteurOrthographique* Correcteur = nullptr;

  TGestionAffichageInfosCompetence Gestion;
  bool MiseAJour = false;
  bool Incluse = false;       // docked in another screen's page (its own title strip hidden)
  std::string ColonneClicDroit;

 private:
  void DeclarerColonnes();
  void ConstruireMenuEvaluations();
  void ActualiserTitre();
  void ActualiserTotaux();
  void ActualiserRecapEleve();
  void ActualiserRecapClasse();
  void PeindreCellule(const std::string& colonne, int32_t row, TRect r, bool selectionnee);
};

extern TFicheAffichageInfosCompetence* FicheAffichageInfosCompetence;
extern bool InfosCompetenceActive;

// Docks the page's panel into `Panneau` and shows the selection; nothing when already active.
void ActiverInfosCompetence(TWinControl* Panneau);
// Gives the panel back and queues the form; nothing when not active.
void DesactiverInfosCompetence();
// The current selection of the side lists; nothing while the page is not active.
void ActualiserInfosCompetence();
void ChoisirPilierInfosCompetence(uint32_t pilier);
// The side lists' selection (classes, students) as the page takes it.
std::vector<uint32_t> ClassesSelectionneesCompetence();
std::vector<uint32_t> ElevesSelectionnesCompetence();

// Registers the description and installs the screens' hooks the page answers (the sheet's
// start-up runs it).
void InitialiserAffichageInfosCompetence();

}  // namespace korvale
