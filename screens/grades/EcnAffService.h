// EcnAffService: the teaching-services list screen ("Services de notation"): the services of what
// the side list shows (all, or those of the selected subjects, teachers, classes, groups or
// students), created and changed in the list's cells. The rows are the default service list
// (KorAffService); what the screen decides without a window is KorAffEcranServices'.
//
// - The form is a description; the list's columns are declared in code at each rebuild, which
//   happens only when the period selection moves to or from no period selected or the
//   period-to-level associations change; every other refresh refills.
// - The creation row's subject, class or group and teacher wait in `LigneCouranteServices` (a
//   copy of the single selected row, so that creating after selecting a row starts from it); the
//   teacher's cell creates the services. The new rows are selected after the refill.
// - The service parameters sheet docks in the options panel unless it is detached.
// - `AfficherEcranServices` shows the screen in a panel of the host (the default service list
//   current), `FermerEcranServices` gives the panel back and queues the form for release.
// Main thread only.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "screens/grades/KorAffEcranServices.h"
#include "screens/grades/KorAffService.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/controls/LumPanel.h"
#include "ui/controls/LumSpeedButton.h"
#include "ui/lists/LumSortedStringList.h"

namespace korvale {

class TFicheAffichageService : public TForm {
 public:
  explicit TFicheAffichageService(TComponent* AOwner);
  ~TFicheAffichageService() override;

  TLumPanel *PanelService, *PanelFenetreService, *PanelTitreService, *PanelPeriode, *PanelTitre,
      *TitreSelectionListeSousServices, *PanelListeService, *PanelOptions, *PanelLigneOptions, *PanelMessage;
  TLumSpeedButton *BtnOutil, *BtnDetacher, *SBMessage;
  TPanel* PanelBoutonsService;
  TButton *BtnCreer, *BtnDetail, *BtnCoEnseignant;
  TLumSortedStringList* ListeService;
  TLabel *LabelTitrePeriode, *LabelInfoPeriode;

  // The period selection and the period-to-level associations of the last column build.
  TSelectionColonnesServices SelectionColonnes;
  int32_t AssociationsColonnes = -1;
  std::set<uint32_t> CoEnseignantsChoisis;
  std::vector<TColonneEcranServices> Colonnes;
  TModeCoEnseignant ModeCoEnseignant = CoEnseignantAjouter;

  // Rebuilds the columns when needed, refills, re-selects, refreshes the buttons and the sheet,
  // lays the screen out again.
  void Actualiser();
  void CreerColonnesListeServices();
  void ActualiserEtatBoutonsServices();
  void MettreEnPageListeServices();
  void Disposer();
  // Creates the services of the creation row's values (one per selected element of the side
  // list); false with the message "EcnAffServiceExisteDeja" when none was created.
  bool CreerServicesNouvelleLigne();

  // The screen's area in its host (the host's client area, less the side list's room).
  TRect PlacerPanelService();

  // Handlers.
  void BtnCreerClick(TComponent* Sender);
  void BtnDetailClick(TComponent* Sender);
  void BtnCoEnseignantClick(TComponent* Sender);
  void BtnOutilClick(TComponent* Sender);
  void BtnDetacherClick(TComponent* Sender);
  void ListeServiceSelection(TComponent* Sender);
  void ListeServiceTrier(TLumSortedStringList* Sender, TypeTrisChanges changes);
  void ListeServiceDblClick(TComponent* Sender);
  void PasserALigneEditableSuivante(TLumStringList* Sender, TListCoord cellule, TypeToucheDeValidation touche,
                                    TListCoord& offset);
  void TerminerEditionListe(TLumStringList* Sender);

  // Edit requests of the columns (the list's cell editors).
  void EditerCelluleMatiere(int32_t row, bool& continuer);
  void EditerCelluleClasseGroupe(int32_t row, bool& continuer);
  void EditerCelluleProfesseur(int32_t row, bool& continuer);
  void EditerCelluleFacultatif(int32_t row);
  void EditerVolumeHoraire(int32_t col, int32_t row);
  void EditerPeriodesActives(int32_t row);
  void EditerCoefficient(int32_t col, int32_t row, uint32_t periode);
  void EditerCoefficientSousService(int32_t col, int32_t row);
  void OuvrirDetailService();

 private:
  void RemplirSelonListeAnnexe();
  void ActualiserTitre();
  void AppliquerFicheService();
  // The row of a list row (nil for the title and creation rows).
  TLigneService* LigneDeRangee(int32_t row);
  bool EstRangeeCreation(int32_t row) const;
  int32_t RangeesFixes() const;
  bool EnModification() const;
  uint32_t NombreElementsSelectionnes() const;
  std::vector<uint32_t> ElementsSelectionnes() const;
  bool miseAJour_ = false;
};

extern TFicheAffichageService* FicheServices;
extern bool FicheServicesAffichee;
// A copy of the single selected row (zeros otherwise); its subject, class, group and teacher are
// the creation row's (record numbers, in `NouveauMatiere` ... below).
extern TLigneService LigneCouranteServices;
struct TNouveauService {
  uint32_t Matiere = 0, Classe = 0, Groupe = 0, Professeur = 0;
};
extern TNouveauService NouveauService;
extern uint32_t DernierNumeroService;
extern std::set<int32_t> DecoupagesAffiches;

void ActualiserListeServices();
void DisposerEcranServices();
void MettreEnPageListeAnnexeMatieres();
void DisposerListeAnnexeMatieres();
// Shows the screen in `parent` (nil: its own window), the default service list current.
void AfficherEcranServices(TWinControl* parent);
void FermerEcranServices();
void EnregistrerFicheAffichageService();

}  // namespace korvale
