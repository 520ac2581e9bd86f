// EcnAffInfosEleveIdentite: the identity page of the student file (`TFicheAffichageInfosEleveIdentite`),
// a read-only summary of one student's identity and schooling docked into a host panel.
// - It follows the students' selection (`ListesAnnexes[5]`): none asks for one, one shows that
//   student, two or more host the multi-selection editor.
// - Double clicks on the identity labels (or the identity pencil) open the identity entry form;
//   on the schooling labels the schooling entry form, on its previous-year tab for the labels of
//   the previous-year box. Both need the right to change the students' data.
// - The login is shown alone: a student's password is never shown.
// - The texts are computed without controls (KorAffInfosEleveIdentite.h); the lines are rows
//   stacked in their blocks, shown when they have something to show (`Disposer`).
// Texts are Windows-1252 in the base, UTF-8 in the controls. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "ui/controls/LumSpeedButton.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/ScrollBox.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/controls/BCDecoration.h"
#include "ui/controls/LumPanel.h"

namespace korvale {

class TFicheAffichageInfosEleveIdentite : public TForm {
 public:
  explicit TFicheAffichageInfosEleveIdentite(TComponent* AOwner);

  void OuvrirSaisieIdentiteDepuisFiche(TComponent* Sender);
  // The schooling labels: the previous-year tab for the controls whose name ends with "AP".
  void OuvrirSaisieScolariteDepuisFiche(TComponent* Sender);
  void PanelEleveIdentitePostResize(TComponent* Sender);
  void PanelMultiSelectionPostResize(TComponent* Sender);

  void Actualiser();
  // Shows the rows that have something to show and lays the page out again, its columns as wide
  // as the main window's width class says.
  void Disposer();

  TLumPanel *PanelEleveIdentite, *PanelMultiSelection, *PanelIdentite, *PanelScolarite, *PanelPhoto,
      *PanelDetailIdentite, *PanelDetailScolarite, *PanelEtablissement;
  TScrollBox* ScrollBox1;
  TBCPuceTitre *TitreIdentite, *TitreScolarite;
  TLumSpeedButton *BtnMiseAJourIdentite, *BtnMiseAJourScolarite;
  TImage *ImagePhoto, *ImageM, *ImageF;
  TBCGroupBox *GBAnneeEnCours, *GBAnneePrecedente;

  int32_t ColonneIdentite = 380, ColonneScolarite = 250;
  std::string NomComplet;              // the full name as last built (the tooltip of a shortened name)
  bool AvecInfosAnneePrecedente = false;

 private:
  uint32_t eleveAffiche_ = 0;  // the student whose identity the bound labels show
  TLabel& L(const char* nom);
  void AfficherIdentite(uint32_t eleve);
  void AfficherScolarite(uint32_t eleve);
  void AfficherAnneeEnCours(uint32_t eleve);
  void AfficherAnneePrecedente(uint32_t eleve);
  void AjusterNomPrenom();
  void MontrerLignes();
  // Whether `texte` is wider than the label shows.
  bool TexteCoupe(TLabel& l, const std::string& texte);
};

extern TFicheAffichageInfosEleveIdentite* FicheAffichageInfosEleveIdentite;
extern bool FicheIdentiteEleveAffichee;
void AfficherFicheIdentiteEleve(TWinControl* Hote);
void RetirerFicheIdentiteEleve();
void FermerSaisiesIdentiteEleve();
void ActualiserFicheIdentiteEleve();
void EnregistrerFicheAffichageInfosEleveIdentite();

}  // namespace korvale
