// EcnAffInfosEleveStage: the student internship panel `TFicheAffichageInfosEleveStage`, docked by
// the internships tab view (EcnAffInfosEleveEntrep) to show one internship of the selected
// student: a title with the dates and the state picture, the company and its activity, the
// subject and detailed subject, the masters with their appreciations, and the follow-up events,
// each row filled with its event's colour, its comment boxed below its first line.
// - With the right, a double click on the company, activity, subject, detailed subject or masters,
//   or the pencil button, opens the internship window; "Créer un stage" (no internship) and
//   "Créer un autre stage" open it on a new internship. A saved internship refreshes the display.
// - With the follow-up right (a teacher: the internship's referent teacher with the teachers'
//   internship right), the follow-up list has its creation row, a double click opens a follow-up
//   (one that records a sent letter is never opened) and the delete key deletes one after a
//   question; a refused deletion is told, and the list is refreshed either way.
// - Several students selected: their number in the title and no details.
// Texts of the base are Windows-1252, the toolkit's UTF-8. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "screens/general/RegistresFiches.h"
#include "screens/orientation/KorInfosEleveStage.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/controls/LumPanel.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/lists/VclListe.h"

namespace korvale {

class TLumSpeedButton;
class TLumStringList;
class TLumCustomAbstractList;

class TFicheAffichageInfosEleveStage : public TForm {
 public:
  explicit TFicheAffichageInfosEleveStage(TComponent* AOwner);
  ~TFicheAffichageInfosEleveStage() override;

  // Shows one internship (`Stage` 0: none) of `Eleve` among `NombreEleves` selected students.
  void Afficher(int32_t NombreEleves, uint32_t Stage, uint32_t Eleve, uint32_t Classe, uint32_t Session);
  void Vider() { Afficher(0, 0, 0, 0, 0); }
  // The title, the details and the follow-ups again from the base.
  void Actualiser();
  void ActualiserSuivis();
  void Disposer();

  void PanelInfosEleveStageResize(TComponent* Sender);
  void DetailDblClick(TComponent* Sender);
  void MaitreDeStageDblClick(TComponent* Sender);
  void MaitreDeStageMouseMove(TComponent* Sender, TShiftState Shift, int32_t X, int32_t Y);
  void BtnMiseAJourStageClick(TComponent* Sender);
  void BtnAutreStageClick(TComponent* Sender);
  bool ListeSuiviStageSurRequeteModification(TLumCustomAbstractList* Sender, TListCoord Cellule);
  bool ListeSuiviStageSurRequeteSuppression(TLumCustomAbstractList* Sender, TListCoord Cellule);
  void ListeSuiviStageSurSuppression(TLumCustomAbstractList* Sender);
  void ListeSuiviStageMouseMove(TComponent* Sender, TShiftState Shift, int32_t X, int32_t Y);
  std::string ListeSuiviStageSurAccederInfoFantome(TLumCustomAbstractList* Sender, int32_t ACol, int32_t ARow);

  // Opens the internship window on `stage` (0: a new one); the display is refreshed on a save.
  void OuvrirSaisieStage(uint32_t stage);
  // Opens the follow-up window on `suivi` (0: a new one); the follow-ups are refreshed on a save.
  void OuvrirSaisieSuivi(uint32_t suivi);
  // The follow-up of a row of the list, 0 for a title or creation row.
  uint32_t SuiviDeLigne(int32_t row) const;

  TLumPanel *PanelInfosEleveStage, *PanelTitreInfosEleveStage, *PanelAucuneInfos, *PanelFicheInfosEleveStage;
  TPanel *PanelDetailStage, *PanelMaitreDeStage, *PanelSuiviStage, *PanelBtn;
  TLumPanel *PanelMDSTitre, *PanelSSTitre;
  TImage* ImageEtat;
  TLabel *LabelTitre, *LabelEntreprise, *LabelActivite, *LabelSujetDeStage;
  TMemo* SujetDetaille;
  TLumSpeedButton *BtnMiseAJourStage, *BtnCreerStage;
  TLumStringList *MaitreDeStage, *ListeSuiviStage;
  TButton* BtnAutreStage;

  TInfosEleveStage Infos;
  int32_t NombreEleves = 0;
  bool SelectionMultiple = false, HorsOngletStages = true, ModificationAutorisee = false, SaisieSuivisAutorisee = false;
  uint32_t Session = 0;
  std::string TitreComplet;   // UTF-8, the title before any cut

 private:
  void DeclarerColonnesMaitres();
  void DeclarerColonnesSuivis();
  void DisposerTitre();
  void DisposerMaitres();
  void DisposerSuivis();
  void CalculerSaisieSuivisAutorisee();
  void PeindreLigneSuivi(TCanvas& c, const std::string& colonne, uint32_t position, const TRect& r);
};

// The docking of the internships page and of its panel: a new form into `variable` (one queued by
// its previous docking freed first), its `panneau` moved into `hote` and laid out there; then
// back into its form, which is queued for the deferred release.
template <class F>
F& DockerFicheStage(F*& variable, TLumPanel* F::*panneau, TWinControl& hote, TControl* apres = nullptr) {
  if (variable != nullptr && RetirerFicheALiberer(variable)) {
    delete variable;
    variable = nullptr;
  }
  variable = new F(&Application());
  F& f = *variable;
  TLumPanel& p = *(f.*panneau);
  p.Hide();
  DockerEmpile(f, p, hote, Empiler().Taille(TPlacement::Reste, TPlacement::Reste), apres);
  p.Show();
  ReplacerControles(f);
  return f;
}
template <class F>
void RendreFicheStage(F*& variable, TLumPanel* F::*panneau) {
  F* f = variable;
  if (f == nullptr) return;
  TLumPanel& p = *(f->*panneau);
  p.Hide();
  DockerEmpile(*f, p, *f, Empiler().Taille(TPlacement::Reste, TPlacement::Reste));
  p.Show();
  AjouterFicheALiberer(f, variable);
}

extern TFicheAffichageInfosEleveStage* FicheAffichageInfosEleveStage;
extern bool FicheInfosEleveStageAffichee;

// Docks the panel into `Parent` (once); takes it back and queues the form for release.
void AfficherInfosEleveStage(TWinControl* Parent);
void MasquerInfosEleveStage();
void ActualiserInfosEleveStage();

// A 16 x 16 picture of an internship state (0 to come ... 3 finished), fuchsia around it.
TBitmap DessinerImageEtatStage(uint8_t etat);

void EnregistrerFicheAffichageInfosEleveStage();

}  // namespace korvale
