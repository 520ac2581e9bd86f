// EcnAffRecapPunitionSanction: the punishment and sanction recap, a page of the student file
// ("Sanctions" tab) docked into the page's panel.
//
// - Two modes, fixed when the form is made from the display tab then current: the student-record
//   mode (tabs 1 and 12) shows the one selected student's punishments and sanctions of the period
//   chosen in the period panel, or, with the classes list and no student selected, the class recap
//   of the selected classes (two class recap panels: punishments, sanctions); the list mode (any
//   other tab) shows those of the one selected student within the punishment criteria's dates,
//   with the criteria's classes and natures offered above the lists.
// - Rights: in the student-record mode the student file's sanctions right gives both kinds; in
//   the list mode the punishments right and the sanctions right each give theirs. A combo offers
//   punishments, sanctions or both only when both may be seen; the choice is kept for the run.
// - The list mode makes the side list's kind the classes and gives it the criteria's classes;
//   hiding puts back the kind and the classes the user had selected, on every way out.
// - The rows are KorAffRecapPunitionSanction's work table, rebuilt at each refresh.
// Texts are Windows-1252 in the base, UTF-8 on screen. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/system/ListeNumeros.h"
#include "toolkit/ui/Combos.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/lists/LumSortedStringList.h"

namespace korvale {

class TBCPuceTitre;
class TLumPanel;
class TGroupBox;
class TPanelRecapitulatifElevesClasse;

class TFicheAffichageRecapPunitionSanction : public TForm {
 public:
  explicit TFicheAffichageRecapPunitionSanction(TComponent* AOwner);
  ~TFicheAffichageRecapPunitionSanction() override;

  void ComboChoixPunitionSanctionChange(TComponent* Sender);
  void BtnSelectionClassesClick(TComponent* Sender);
  void BtnSelectionPunitionClick(TComponent* Sender);
  void BtnSelectionSanctionClick(TComponent* Sender);
  bool ListeSurAccederAuPremier(TComponent* Sender, TListCoord Cellule);
  bool ListeSurAvancer(TComponent* Sender, TListCoord Cellule);
  void ListeSurSauverPointeurs(TComponent* Sender);
  void ListeSurRestaurerPointeurs(TComponent* Sender);
  void ListeSurTrierColonnes(TLumSortedStringList* Sender, TypeTrisChanges Tris);
  void ListeRecapPunitionMouseMove(TComponent* Sender, TShiftState Shift, int32_t X, int32_t Y);
  void ListeRecapSanctionMouseMove(TComponent* Sender, TShiftState Shift, int32_t X, int32_t Y);

  // The punishments, sanctions or both as the choice says, items only of what may be seen.
  void RemplirChoixPunitionSanction();
  void Actualiser();
  // Docks (true) or gives back (false) the period panel.
  void AfficherPeriode(bool afficher);
  void Retailler();
  // The text of a list's cell (column's shown position and data row, both from 1), the table's
  // position kept.
  std::string TexteCellule(bool punitions, int32_t position, int32_t ligne);
  // Gives the side list back its kind and classes (list mode; once, hidden or destroyed).
  void RendreSelection();
  // List mode in the student file: the criteria's classes and, under them, the students of those
  // classes to pick from go into the file's side area, the choice of punishments or sanctions
  // into its top strip (`Panneau`: the page's panel). Nothing outside the student file.
  void DockerDansHote(TWinControl* Panneau);
  // Takes back what `DockerDansHote` moved and hides the file's areas (once, hidden or destroyed).
  void RendrePanneauxHote();
  // The student file's side area holding the criteria and the student list (nullptr: none).
  TPanel* CoteHote = nullptr;

  TPanel* PanelAffichageRecapPunitionSanction;
  TLabel* LabelTitrePanelAffichageRecapPunitionSanction;
  TPanel *PanelRecapitulatifClasse, *PanelPunition, *PanelSanction;
  TLumPanel* PanelAffichageDesListes;
  TPanel* PanelCBPunitionSanction;
  TComboBox* ComboChoixPunitionSanction;
  TPanel* PanelComboClasse;
  TGroupBox* GroupBox1;
  TLabel *LabelClasses, *LabelClassesChoisies;
  TButton* BtnSelectionClasses;
  TPanel *PanelListeSanction, *PanelTitreSanction, *PanelChoixSanction, *PanelTotaliteSanction;
  TBCPuceTitre* PuceListeSanction;
  TLabel *LabelSanction, *LabelSanctionChoisi;
  TButton* BtnSelectionSanction;
  TLumSortedStringList* ListeRecapSanction;
  TPanel *PanelListePunition, *PanelTotalitePunition;
  TLumSortedStringList* ListeRecapPunition;
  TPanel *PanelTitre, *PanelTitreListe1, *PanelChoixPunition;
  TBCPuceTitre* PuceListePunition;
  TLabel *LabelPunition, *LabelPunitionChoisi;
  TButton* BtnSelectionPunition;
  TPanel *PanelTitreFicheEleve, *PanelPeriode, *PanelDetailTitreFicheEleve;

  bool FCreation = false;
  bool FPeriodeAffichee = false;
  bool FAvecPunitions = false;
  bool FAvecSanctions = false;
  bool FModeFicheEleve = false;
  bool FRecapClasse = false;
  TPanelRecapitulatifElevesClasse* FRecapPunitions = nullptr;
  TPanelRecapitulatifElevesClasse* FRecapSanctions = nullptr;

 private:
  void DefinirColonnes();
  void AfficherPanneaux();
  void AfficherRecapClasse(const std::vector<uint32_t>& classes);
  void AfficherTitres(const std::vector<uint32_t>& eleves);
  void AfficherCriteres();
  bool selectionPrise_ = false;
  bool listeDockee_ = false;
  std::vector<uint32_t> classesSauvees_;
  uint32_t rang_[2] = {};
  std::vector<uint32_t> rangs_[2];
};

extern TFicheAffichageRecapPunitionSanction* FicheAffichageRecapPunitionSanction;
extern bool RecapAffichee;
// 0 both, 1 punishments only, 2 sanctions only.
extern uint8_t ChoixPunitionSanction;
// The side list's kind and selected classes when the form was made (list mode).
extern uint8_t GenreSelectionSauve;

void AfficherRecapPunitionSanction(TWinControl* Parent);
void MasquerRecapPunitionSanction();
void ActualiserRecapPunitionSanction();
// Registers the description and installs the screens' hooks the recap answers.
void EnregistrerFicheRecapPunitionSanction();

}  // namespace korvale
