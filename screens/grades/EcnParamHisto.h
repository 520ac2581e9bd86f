// EcnParamHisto: the history display settings (`TFicheParamHisto`, modal). It writes the history
// block of the current base's parameters as soon as a control changes (the base is marked
// modified, so the block is saved with it): the years shown per mode, no charts, only the last
// year of a repeated level, teacher names or class counts under the averages; in the student
// modes it also chooses which subject families the history shows and in which order (their
// history flag and display rank, in memory). Mode 4 (former student) edits the student count,
// which the computation reads in that mode. Closing refreshes the history page.
// Main thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "toolkit/ui/Combos.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/dialogs/VCLSelec.h"

namespace korvale {

class TFicheParamHisto : public TForm {
 public:
  explicit TFicheParamHisto(TComponent* AOwner);
  ~TFicheParamHisto() override;

  void BtnFermerClick(TComponent* Sender);
  void ComboAnneesChange(TComponent* Sender);
  void CBAffichageGrapheClick(TComponent* Sender);
  void CBUniquementDerniereAnneeClick(TComponent* Sender);
  void CBAfficherNomProfClick(TComponent* Sender);
  void CBAfficherNbrClassesClick(TComponent* Sender);
  bool SelectionMatieresSurRequetePassage(TComponent* Sender, uint32_t Element);
  void SelectionMatieresSurPassageVersDestination(TComponent* Sender, const TypeTableauIndices& Elements);
  void SelectionMatieresSurPassageVersOrigine(TComponent* Sender, const TypeTableauIndices& Elements);
  void SelectionMatieresClicUp(TComponent* Sender, uint32_t NouvelElementInf, uint32_t NouvelElementSup);
  void SelectionMatieresClicDown(TComponent* Sender, uint32_t NouvelElementInf, uint32_t NouvelElementSup);

  void RemplirComboAnnees();
  void InitialiserSelectionMatiere();
  void ActualiserSelectionMatiere();

  TGroupBox* GBSelectionMatieres;
  TLumSelection* SelectionMatieres;
  TPanel *PanelAfficherDernieresAnnees, *PanelAfficherGraphes, *PanelDerniereAnneeRedoubl, *PanelAfficherNomsProfs,
      *PanelAfficherNbrClasses;
  TComboBox* ComboAnnees;
  TCheckBox *CBAffichageGraphe, *CBUniquementDerniereAnnee, *CBAfficherNomProf, *CBAfficherNbrClasses;
  TButton* BtnFermer;

  // The years of the current student taken into account (student mode), ascending.
  std::vector<int32_t> AnneesParametres;
  // The subject families of those years and of the student's services: shown ones first, each
  // group by display rank.
  std::vector<uint32_t> FamillesAffichees, FamillesDisponibles;
  bool CreationEnCours = false;

 private:
  void ConstruireFamilles();
  void Modifie();
};

extern TFicheParamHisto* FicheParamHisto;

// Ends an in-place entry instead when one is in progress; otherwise shows the dialog modally.
void AfficherParametresHistorique();
void EnregistrerFicheParamHisto();

}  // namespace korvale
