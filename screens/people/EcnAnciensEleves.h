// EcnAnciensEleves: the side list of the former students (`TFicheListeAnciensEleves`): the
// students the base keeps for their history only (history flag set), in the student table's name
// order, several of them selectable, and the button that makes the selected ones current students
// again. The chosen former students (`AnciensElevesSelectionnes`, record numbers) survive every
// refill; each new choice refreshes the grade history and the brevet displays when they are shown.
// The form lends its window and title panels to the host while the list is shown. Typing a name
// goes to the first former student at or after it. Texts of the base are Windows-1252.
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "database/xi/Xi.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/lists/GestionAffichageListe.h"
#include "ui/lists/LumStringList.h"

namespace korvale {

// One row of the work table: the student's place in the name key (key 1, unique), then its record
// number (key 2).
#pragma pack(push, 1)
struct TLigneAncienEleve {
  uint32_t Position;
  uint32_t Eleve;
};
#pragma pack(pop)
static_assert(sizeof(TLigneAncienEleve) == 8);

class TFicheListeAnciensEleves : public TForm {
 public:
  explicit TFicheListeAnciensEleves(TComponent* AOwner);
  ~TFicheListeAnciensEleves() override;

  void ListeAnciensElevesSurSelection(TLumCustomAbstractList* Sender);
  void ListeAnciensElevesSurAfficherInfos(TLumCustomAbstractList* Sender);
  int32_t ListeAnciensElevesSurParseur(TLumCustomAbstractList* Sender, const std::string& Texte);
  void BoutonReintegrationClick(TComponent* Sender);
  TRect PlacerTitreAnciensEleves();
  TRect PlacerFenetreAnciensEleves();

  // Null until the description is built (the list paints while the title is being made).
  TPanel* PanelFenetreAnciensEleves = nullptr;
  TPanel* PanelListeAnciensEleves = nullptr;
  TLumStringList* ListeAnciensEleves = nullptr;
  TPanel* PanelBoutonReintegration = nullptr;
  TButton* BoutonReintegration = nullptr;
  TPanel* PanelTitreAnciensEleves = nullptr;
  TPanel* TitreListeAnciensEleves = nullptr;
  TLabel* LabelAnciensEleves = nullptr;
  TPanel* TitreSelectionListeAnciensEleves = nullptr;
  TGestionAffichageListe& Gestion() const { return *gestion_; }

 private:
  std::unique_ptr<TGestionAffichageListe> gestion_;
};

extern TFicheListeAnciensEleves* FicheListeAnciensEleves;
extern PXi TableAnciensEleves;
// The record numbers of the chosen former students, ascending; kept for the whole run.
extern std::vector<uint32_t> AnciensElevesSelectionnes;

void AfficherListeAnciensEleves(TWinControl* Hote);
void MasquerListeAnciensEleves();
bool ListeAnciensElevesAffichee();
// Rebuilds the work table from the students and selects again the chosen ones still listed.
void ActualiserListeAnciensEleves();
// Font, column widths and row height for the window's size class, then the panels' places.
void DisposerListeAnciensEleves();
// Builds `table` (freed first): one row per student whose history flag is set, in name order.
void ConstruireTableAnciensEleves(PXi& table);
// The list row (from 1) of student record `eleve` in `table`, 0 when it has none.
int32_t LigneAncienEleve(PXi table, uint32_t eleve);
// Makes every listed student a current student again (one write each); the list goes back empty.
void ReintegrerEleves(std::vector<uint32_t>& eleves);
void EnregistrerFicheListeAnciensEleves();
void TerminerListeAnciensEleves();

}  // namespace korvale
