#pragma once
// EcnDoubleSelection: the dual-list selection dialog `TFicheDoubleSelection`, opened beside a list
// cell, in which the user picks one follow-up action (mode of communication): the outgoing actions
// in the upper list, the responses in the lower one.
// - Selecting in one list empties the other's selection; Valider is enabled once a row is
//   selected and takes the focus; a double click on a row validates (modal result 1).
// - A response-only choice offers "none" first in the lower list; the add-follow-up call (both
//   lists) does not.
// - Each list shows its rows within 8 to 12; the dialog takes its lists' size and opens to the
//   right of the given rectangle, else to its left, else centred.
// - The "Modifier" strips (no teacher connected) open the follow-up actions' editor, then the lists
//   are filled again and the selection emptied.
// - Cancel, closing or Escape answer false. One dialog at a time, queued for deferred release.
// The option controls of the generic dialog (extracts, classes or groups, all teachers) serve no
// kind here and stay hidden. Main thread only.
#include <cstdint>
#include <vector>

#include "screens/attendance/KorActionsSuivi.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/lists/LumStringList.h"

namespace korvale {

class TFicheDoubleSelection : public TForm {
 public:
  explicit TFicheDoubleSelection(TComponent* AOwner);

  // Fills both lists for the lists offered, `action` selected when listed.
  void Preparer(bool avecEnvoi, bool avecReception, uint32_t action);
  // The action of the selected row (upper list first); false when none.
  bool ActionChoisie(uint32_t& action) const;

  void ListeDoubleSelectionSurSelection(TLumCustomAbstractList* Sender);
  void ListeDoubleSelection2SurSelection(TLumCustomAbstractList* Sender);
  void PanelNouveauClick(TComponent* Sender);
  void PanelNouveau2Click(TComponent* Sender);
  TRect PlacerFiche();

  TPanel* PanelListe1;
  TPanel* PanelListe2;
  TLumStringList* ListeDoubleSelection;
  TLumStringList* ListeDoubleSelection2;
  TButton* BoutonValider;
  TButton* BoutonAnnuler;
  std::vector<TElementActionSuivi> Elements1, Elements2;
  TRect Rectangle{};  // beside which it opens (screen coordinates)

 private:
  void Remplir();
  void Selectionner(TLumStringList& liste, TLumStringList& autre);
  void Dimensionner();
  bool avecEnvoi_ = true, avecReception_ = true;
};

extern TFicheDoubleSelection* FicheDoubleSelection;

// Opens the dialog beside `controle` (its rectangle moved 225 pixels right) for the outgoing
// actions (`avecEnvoi`) and / or the responses; `action` is preselected and receives the choice.
// True when validated.
bool ChoisirActionSuivi(TControl* controle, bool avecEnvoi, bool avecReception, uint32_t& action);

// The cell picture of a follow-up action, centred in `r`: the picture of a default action
// (telephone, letter, fax, e-mail, meeting, SMS), else the action's code.
void DessinerIconeActionDeSuivi(TCanvas& canvas, const TRect& r, uint32_t action);
// The two columns of a list of follow-up actions (its icon, its label; "none" shown as the text
// of `cleAucune`), the predefined actions on grey, the responses (`reponses`) in blue; both
// columns edit with `valider`. The list keeps a reference to `elements`.
void DeclarerColonnesActionsSuivi(TLumStringList& liste, const std::vector<TElementActionSuivi>& elements, bool reponses,
                                  const char* cleAucune, const char* aucune, TEditeurColonne valider);

void EnregistrerFicheDoubleSelection();

}  // namespace korvale
