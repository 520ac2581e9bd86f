#pragma once
// EcnAffInfosEleveInfirmerie: the infirmary page of the student file ("Santé"). For the one
// student selected it shows the summary of his medical record (doctor, authorisation of
// hospitalisation, vaccines with their reminders, allergies, the nurse's comment) and the list of
// his visits to the infirmary, oldest first, with the detail of the selected visit beside it.
// - No student or several: the page's red caption alone; a student without information: the blue
//   caption alone.
// - With the right to enter infirmary data: the record's edit button and a double click on the
//   summary open the medical record form (on its allergies tab from the allergy list); the visits
//   list has a creation row (the date cell, then the start-time cell: the visit is created with a
//   return ten minutes later, within the day), its cells change the date, the times, the
//   accompanying student and the out-of-lesson mark; the detail's combos, their editors' buttons
//   and the comment change the selected visit. Without it, the page only shows.
// - Every change goes out as an order; the page then redraws from the tables. A refused change
//   says why and leaves the visit as stored.
// - Activation creates the form through the memorised-forms register and docks its panel in the
//   student file's page; deactivation frees the rows and queues the form.
// Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/system/DateHeure.h"
#include "screens/attendance/KorAffInfosEleveInfirmerie.h"
#include "toolkit/ui/Forms.h"
#include "ui/lists/VclListe.h"

namespace korvale {

class TLumPanel;
class TPanel;
class TLabel;
class TMemo;
class TComboBox;
class TButton;
class TBCPuceTitre;
class TLumStringList;
class TLumSpeedButton;
class TCorrecteurOrthographique;

class TFicheAffichageInfosEleveInfirmerie : public TForm {
 public:
  explicit TFicheAffichageInfosEleveInfirmerie(TComponent* AOwner);
  ~TFicheAffichageInfosEleveInfirmerie() override;

  void PanelEleveInfirmerieResize();
  void BtnMiseAJourDossierMedicalClick(TComponent* Sender);
  void DosssierMedicalDblClick(TComponent* Sender);
  void AllergiesMouseMove(TComponent* Sender, TShiftState Shift, int32_t X, int32_t Y);
  void ListePassageInfirmerieSurSelection(TLumCustomAbstractList* Sender);
  void ListePassageInfirmerieSurSuppression(TLumCustomAbstractList* Sender);
  std::string ListePassageInfirmerieSurAccederInfoFantome(TLumCustomAbstractList* Sender, int32_t ACol, int32_t ARow);
  void CBSymptomesChange(TComponent* Sender);
  void CBActesChange(TComponent* Sender);
  void CBTypeInterventionChange(TComponent* Sender);
  void CBIssueInterventionChange(TComponent* Sender);
  void BtnSymptomesClick(TComponent* Sender);
  void BtnActesClick(TComponent* Sender);
  void EditCommentairePassageMouseUp(TComponent* Sender, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);

  // The whole page for the side list's selection.
  void Actualiser();
  // The visits of the student again (`reconstruire`), then the selected one's detail.
  void ActualiserListePassages(bool reconstruire);
  void SelectionnerPassage(uint32_t passage);
  void AfficherDetailPassage();
  // The visit of data row `ligne` (from 1; 0 when none) and the selected one.
  uint32_t PassageDeLigne(int32_t ligne) const;
  uint32_t PassageSelectionne() const;

  TLumPanel* PanelEleveInfirmerie;
  TPanel *PanelDossierMedical, *PanelPassageInfirmerie, *PanelCommentaire, *PanelPassageEleve;
  TBCPuceTitre *TitreDossierMedical, *TitrePassageInfirmerie;
  TLumSpeedButton* BtnMiseAJourDossierMedical;
  TLabel *MedecinTraitant, *Hospitalisation, *LabelTitrePassage;
  TLumStringList *Vaccins, *Allergies, *ListePassageInfirmerie;
  TMemo *EditCommentaire, *EditCommentairePassage;
  TComboBox *CBSymptomes, *CBActes, *CBTypeIntervention, *CBIssueIntervention;
  TButton *BtnSymptomes, *BtnActes;
  TCorrecteurOrthographique* Correcteur = nullptr;

  std::vector<uint32_t> Eleves;              // the side list's selected students
  uint32_t Eleve = 0;                        // the one shown (0: none)
  uint32_t FDossierMedical = 0;
  std::vector<uint32_t> Passages;            // the student's visits, by departure
  std::string FAutresAllergies;
  TDateTime FDebutJournee = 0, FFinJournee = 0;
  TDateTime DatePassageEnCreation = 0;
  bool Droit = false;

 private:
  void DeclarerColonnesPassages();
  void DeclarerListeResume(TLumStringList& liste, bool vaccins);
  void AfficherDossierMedical();
  bool LirePassage(uint32_t passage) const;
  void EditerCellule(TLumStringList* liste, int32_t col, int32_t row, TypeToucheDeValidation& touche, bool& continuer);
  void EditerDateCreation(TLumStringList* liste, int32_t col, int32_t row, bool& continuer);
  void EditerHeureCreation(TLumStringList* liste, int32_t col, int32_t row);
  void EditerDate(TLumStringList* liste, int32_t col, int32_t row, uint32_t passage);
  void EditerHeure(TLumStringList* liste, int32_t col, int32_t row, uint32_t passage, bool retour);
  void EditerAccompagnateur(uint32_t passage);
  void EnvoyerCombo(TComboBox& combo);
  void EditerListeInfirmerie(bool symptomes);
  bool dansDetail_ = false;
  std::vector<TLigneResumeMedical> lignesVaccins_, lignesAllergies_;
};

extern TFicheAffichageInfosEleveInfirmerie* FicheAffichageInfosEleveInfirmerie;
extern bool InfirmerieAffichee;

void AfficherInfirmerie(TWinControl* Parent);
void MasquerInfirmerie();
void ActualiserInfirmerie();

// Registers the description and installs the student file's page hooks.
void InitialiserAffichageInfosEleveInfirmerie();

}  // namespace korvale
