// EcnAffStatOrientationClasse: the orientation statistics of the selected classes, docked as the
// class recap of the student file's orientation page (the classes list without a student).
// - The step is chosen in a combo filled by the period selected in the display (none in the
//   first trimester, where a text says so); the rows are KorAffStatOrientation's for the students
//   counted in their last class of the year, their columns ordered, sized and shown by the
//   current orientation model for the window's size class, their texts and colours
//   KorAffStatOrientationClasse's.
// - A double click on a subtotal expands or collapses it; the level buttons open the rows down to
//   their level, computed again under the wait window.
// - While docked the panel answers the column window's `ListesStatistiques` with its list.
// Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "screens/orientation/KorAffStatOrientation.h"
#include "screens/orientation/KorAffStatOrientationClasse.h"
#include "toolkit/ui/Forms.h"

namespace korvale {

class TLumPanel;
class TPanel;
class TLabel;
class TButton;
class TComboBox;
class TLumStringList;
class TGestionAffichageListe;

extern bool StatOrientationAffichee;

class TFicheAffichageStatOrientationClasse : public TForm {
 public:
  explicit TFicheAffichageStatOrientationClasse(TComponent* AOwner);
  ~TFicheAffichageStatOrientationClasse() override;

  TLumPanel* PanelAffichageStatOrientationClasse = nullptr;
  TPanel* PanelDroite = nullptr;
  TPanel* PanelFenetreStatOrientationClasse = nullptr;
  TComboBox* CBChoixOrientation = nullptr;
  TLumStringList* ListeStatOrientationClasse = nullptr;
  TLumStringList* ListeStatistiquesClasse = nullptr;
  std::vector<TButton*> BoutonsNiveau;  // BtnStatNiv1, 2Bis, 2, 3Bis, 3, 4

  TContexteStatOrientation Contexte;
  TEtapesFicheEleve Etapes;

  void Actualiser();
  void CBChoixOrientationChange();
  void BtnStatNiv1Click(TComponent* Sender);
  void PanelAffichageStatOrientationClasseResize();

 private:
  std::unique_ptr<TGestionAffichageListe> gestionAttributs_, gestionPourcentages_;
  void DeclarerColonnes();
  void AppliquerModele();
  void ActualiserLignes();
};

extern TFicheAffichageStatOrientationClasse* FicheAffichageStatOrientationClasse;

void AfficherStatOrientationClasse(TWinControl* Panneau);
void MasquerStatOrientationClasse();
void ActualiserStatOrientationClasse();
void InitialiserAffichageStatOrientationClasse();

}  // namespace korvale
