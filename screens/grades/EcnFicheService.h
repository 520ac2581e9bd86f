// EcnFicheService: the service parameters sheet, a window over the selected teaching services of
// the default service list for the selected period. What it shows is KorAffFicheService's; this
// unit applies it to the controls and writes what the user changes.
//
// - The sheet exists while a host screen (the services list or the grade-entry grid) shows; the
//   hosts call `ActualiserFicheService` at the end of their refresh. It is a window of its own
//   when "ModeFicheDetache" is true, else the host docks it (`PanelFicheServiceAAccueillir`).
// - A change is written for every selected service and every period concerned (the selected one,
//   or for the year each period of the service's divisions) through the period-service relation,
//   then the host refreshes (`CrochetActualiserHoteFicheService`).
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>

#include "ui/controls/LumSpeedButton.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/StdCtrls.h"
#include "toolkit/ui/Combos.h"
#include "ui/controls/LumPanel.h"

namespace korvale {

class TFicheService : public TForm {
 public:
  explicit TFicheService(TComponent* AOwner);
  // The sheet's variable forgets a sheet freed by its owner (the application at the end of a run).
  ~TFicheService() override;

  // The merged general coefficient of the last refresh (fixed point, -2 none, -1 differing).
  int16_t CoefficientGeneralAffiche = -2;

  TLabel *LabelInfoEleves, *LabelInfoMatiere, *LabelInfoProf, *LabelTitreEleve, *LabelTitrePeriode, *LabelInfoPeriode;
  TLumPanel *PanelFicheParametres, *PanelParametres, *PanelService, *PanelLigne1, *PanelLigne3, *PanelModeCalcul,
      *PanelReferenceBulletin, *PanelNotes, *PanelCoefficient, *PanelCoefSousService, *PanelCoefficientSousService,
      *PanelPonderer, *PanelCoeffHaute, *PanelCoeffBasse, *PanelArrondir, *PanelLimiteEleve, *PanelLimiteClasse,
      *PanelPeriodeClasse, *PanelArrondiMoyenneAnnuelle;
  TLabel *LabelCoefficient, *LabelCalculMoyenne;
  TCheckBox *CheckBoxFacultatif, *CheckBoxMoyenneSousService, *CheckBoxMoyenneDevoir, *CheckBoxTousLesEleves,
      *CheckBoxElevesMemeClasse, *CheckBoxOptionnel, *CheckBoxBonus, *CBNoteHaute, *CBNoteBasse;
  TComboBox *CBEleve, *CBClasse;
  TRadioButton *RBEleveSup, *RBEleveProche, *RBClasseSup, *RBClasseProche;
  TLabel *LabelCoeffT[3];
  TLumPanel* CoeffT[3];
  TCheckBox* CasesArrondiAnnuel[6];  // codes 1 to 6
  TLumSpeedButton* BtnFixerFiche;

  void FormClose(TComponent* Sender, TCloseAction& Action);
  void BtnFixerFicheClick(TComponent* Sender);
  void CheckBoxOptionnelMouseUp(TComponent* Sender, TMouseButton b, TShiftState s, int32_t x, int32_t y);
  void CheckBoxBonusMouseUp(TComponent* Sender, TMouseButton b, TShiftState s, int32_t x, int32_t y);
  void CheckBoxModeCalculMouseUp(TComponent* Sender, TMouseButton b, TShiftState s, int32_t x, int32_t y);
  void CheckBoxRefBulletinMouseUp(TComponent* Sender, TMouseButton b, TShiftState s, int32_t x, int32_t y);
  void CBNoteHauteMouseUp(TComponent* Sender, TMouseButton b, TShiftState s, int32_t x, int32_t y);
  void CBNoteBasseMouseUp(TComponent* Sender, TMouseButton b, TShiftState s, int32_t x, int32_t y);
  void RBArrondiMoyenneMouseUp(TComponent* Sender, TMouseButton b, TShiftState s, int32_t x, int32_t y);
  void CBArrondiMoyenneChange(TComponent* Sender);
  void CBMoyenneAnneeArrondiMouseUp(TComponent* Sender, TMouseButton b, TShiftState s, int32_t x, int32_t y);
  void CheckBoxFacultatifMouseUp(TComponent* Sender, TMouseButton b, TShiftState s, int32_t x, int32_t y);
  void PanelCoefficientClick(TComponent* Sender);
  void PanelCoefficient2Click(TComponent* Sender);
  // A period coefficient of the selected class (`CoeffT1` to `CoeffT3`, their Tag the period slot).
  void CoeffT1Click(TComponent* Sender);

  // The whole sheet from the selection and the selected period (the user values read first).
  void Actualiser();

 private:
  bool miseAJour_ = false;
  uint32_t classeCoefficients_ = 0;  // the class whose period coefficients are shown
  void ActualiserPanneauxAnnee(bool avecArrondiAnnuel, uint32_t service);
};

extern TFicheService* FicheParametresService;
// Refreshes the sheet (made when missing) when "ParametresServiceVisibles" is true.
void ActualiserFicheService();
// The host's refresh after a change written by the sheet (unset: the sheet refreshes itself).
extern std::function<void()> CrochetActualiserHoteFicheService;
// A host that goes unsets the refresh when it is still its own (another host may hold it).
void RetirerHoteFicheService(void (*hote)());
// The panel of the sheet that a host docks in its options panel (nil without sheet).
TLumPanel* PanelFicheServiceAAccueillir();
void EnregistrerFicheService();

}  // namespace korvale
