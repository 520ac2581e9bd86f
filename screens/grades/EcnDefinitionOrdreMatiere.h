#pragma once
// EcnDefinitionOrdreMatiere: the editor of the order and visibility of the subjects on the
// transcripts of the classes selected in the side list. It is docked into a container (the
// subject-order window) without a class list; its rows are KorOrdreMatieresReleve's.
// - One selected class: the rows, the arrows (one selected row, not at its end), the visibility
//   toggle (column "1") and the default order. Several: only the model choice, which copies a
//   model class's order onto each of them. None: a prompt.
// - Every refresh rebuilds the rows from the services and renumbers them 1..n.
// Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "screens/grades/KorOrdreMatieresReleve.h"
#include "toolkit/ui/Forms.h"

namespace korvale {

class TLumPanel;
class TPanel;
class TButton;
class TLumSpeedButton;
class TLumStringList;
class TLumCustomAbstractList;

// What the editor offers for a count of selected classes: the title key and French text, the
// list shown, the arrows and default order usable.
struct TEtatEditeurOrdreMatieres {
  std::string Titre;
  bool Liste = false, Fleches = false, OrdreParDefaut = false, Modele = false;
};
TEtatEditeurOrdreMatieres DeciderEtatEditeurOrdreMatieres(int32_t classes, const std::string& nomClasse);
// The line unit of the rows by height size class (1 to 6; outside: the nearest).
int32_t UniteLigneOrdreMatieres(int32_t classeHauteur);

class TFicheDefinitionOrdreMatiere : public TForm {
 public:
  explicit TFicheDefinitionOrdreMatiere(TComponent* AOwner);
  ~TFicheDefinitionOrdreMatiere() override;

  void BtnFlecheHautClick();
  void BtnFlecheBasClick();
  void BtnOrdreParDefautClick();
  void BtnChoixModeleClick();
  void ListePersoSurSelection(TLumCustomAbstractList* Sender);

  // Rebuilds (and renumbers) the rows of the class; `renumeroter` false keeps the orders.
  void ActualiserOrdreMatieres(bool renumeroter);
  void ActualiserFleches();
  // The selected row's index; -1 when none or several.
  int32_t LigneSelectionnee() const;

  TPanel* PanelPrincipal;
  TLumPanel* PanelTitrePerso;
  TPanel *PanelPerso, *PanelBoutons;
  TLumStringList* ListePerso;
  TLumSpeedButton *BtnFlecheHaut, *BtnFlecheBas;
  TButton *BtnChoixModele, *BtnOrdreParDefaut;

  std::vector<TLigneOrdreMatiere> Lignes;
  uint32_t Classe = 0;  // the one class edited; 0 with none or several

 private:
  void PeindreMatiere(int32_t row, TRect r);
  void PeindreVisibilite(int32_t row, TRect r);
  void Selectionner(size_t indice);
};

extern TFicheDefinitionOrdreMatiere* FicheDefinitionOrdreMatiere;

// Docks the editor into `Conteneur` and fills it; nothing when already open.
void AfficherEditeurOrdreMatieres(TWinControl* Conteneur);
// Gives the panel back to its form and queues the form for release; nothing when closed.
void FermerEditeurOrdreMatieres();
// Title, state and rows from the side list's selection of classes; nothing when closed.
void ActualiserEditeurOrdreMatieres();
// Registers the editor's description.
void InitialiserDefinitionOrdreMatiere();

}  // namespace korvale
