// EcnAffStatOrientationClasse: the orientation statistics of the students of the selected classes
// (or of the selected teachers' services), in two forms chosen when the screen is made:
// - the student file's form (made on display tab 1), docked as the class recap of the file's
//   orientation page: the step is chosen in a combo filled by the period selected in the display
//   (none in the first trimester, where a text says so), one list is shown;
// - the statistics form (the "Statistiques d'orientation" screen of the results tab): a title bar,
//   a left panel choosing classes or teachers above the steps list (EcnChoixOrientation), where
//   one or two steps are chosen; the second step has its own list under the first.
// In both the rows are KorAffStatOrientation's, their columns ordered, sized and shown by the
// current orientation model for the window's size class (the model combo chooses it, its button
// edits the models; a column widened by the user is written into the model for that size class
// only), their texts and colours KorAffStatOrientationClasse's. A double click on a subtotal
// expands or collapses it; the level buttons open the rows down to their level, computed again
// under the wait window; the column button opens the column window, which reaches both attribute
// lists through `ListesStatistiques`.
// Main thread only.
#pragma once

#include <array>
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
class TLumCustomAbstractList;
class TGestionAffichageListe;

extern bool StatOrientationAffichee;
// The model in use (a record of the models table; the first record at start) and the side list
// of the statistics form (0 classes, 1 teachers); both outlive the screen.
extern uint32_t ModeleStatCourant;
extern uint8_t ChoixListeStat;

class TFicheAffichageStatOrientationClasse : public TForm {
 public:
  explicit TFicheAffichageStatOrientationClasse(TComponent* AOwner);
  ~TFicheAffichageStatOrientationClasse() override;

  TLumPanel* PanelAffichageStatOrientationClasse = nullptr;
  TPanel* PanelTitreOrientationClasse = nullptr;
  TPanel* PanelGauche = nullptr;
  TPanel* PanelEtapes = nullptr;
  TPanel* PanelDroite = nullptr;
  TPanel* PanelFenetreStatOrientationClasse = nullptr;
  TPanel* PanelFenetreStatOrientationClasse2 = nullptr;
  TComboBox* CBChoixListe = nullptr;
  TComboBox* CBChoixOrientation = nullptr;
  TComboBox* CBModeleOrientation = nullptr;
  TButton* BtnLieuNaissance = nullptr;
  TButton* SButtonParamOrientation = nullptr;
  TLabel* LabelTitreListeHaut = nullptr;
  TLabel* LabelTitreListeBas = nullptr;
  TLumStringList* ListeStatOrientationClasse = nullptr;
  TLumStringList* ListeStatistiquesClasse = nullptr;
  TLumStringList* ListeStatOrientationClasse2 = nullptr;
  TLumStringList* ListeStatistiquesClasse2 = nullptr;
  std::vector<TButton*> BoutonsNiveau;  // BtnStatNiv1, 2Bis, 2, 3Bis, 3, 4

  bool ModeFicheEleve = true;
  bool ConstructionColonnes = false;
  TContexteStatOrientation Contexte;
  TEtapesFicheEleve Etapes;

  void Actualiser();
  void RemplirModeles();
  // The attribute list and the percentage list of a step (0 first, 1 second).
  TLumStringList& ListeAttributs(int32_t etape) const;
  TLumStringList& ListePourcentages(int32_t etape) const;

  // Handlers bound by the description.
  void CBChoixOrientationChange();
  void CBChoixListeChange();
  void CBModeleOrientationChange();
  void BtnLieuNaissanceClick();
  void SButtonParamOrientationClick();
  void BtnStatNiv1Click(TComponent* Sender);
  void PanelAffichageStatOrientationClasseResize();
  void ListeStatOrientationClasseColWidthsChanged(TLumCustomAbstractList* Sender, int32_t Numero);
  void ListeStatOrientationClasseTopLeftChanged(TLumCustomAbstractList* Sender);

 private:
  std::array<std::unique_ptr<TGestionAffichageListe>, 2> gestionAttributs_, gestionPourcentages_;
  void DeclarerColonnes(int32_t etape);
  void AppliquerModele(TLumStringList& liste);
  void ActualiserLignes();
  std::vector<uint32_t> ElevesChoisis() const;
};

extern TFicheAffichageStatOrientationClasse* FicheAffichageStatOrientationClasse;

// Docks the screen in `Panneau`, past `Apres` (the host's own strip) when one is given.
void AfficherStatOrientationClasse(TWinControl* Panneau, TControl* Apres = nullptr);
void MasquerStatOrientationClasse();
void ActualiserStatOrientationClasse();
// Computes again under the wait window.
void LancerCalculStat();
void InitialiserAffichageStatOrientationClasse();

}  // namespace korvale
