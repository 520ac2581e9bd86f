#pragma once
// EcnSaisieActionDeSuivi: the action entry dialog `TFicheSaisieActionDeSuivi`, opened beside a
// list, in which the school-life office enters one follow-up action for several events at once:
// the mode of communication (an outgoing action or a response), the staff member, the student's
// family member (a guardian person, or "Autre" whose text is typed in place) and a comment.
// - Selecting in one action list empties the other's selection; a click on the action already
//   selected lets it go. With a mandatory action, Valider is enabled only while a real action
//   (not "none") is selected. A double click on an action validates when Valider is enabled.
// - The staff member preselected is the one given, else the connected user's.
// - The dialog is as wide as its visible lists; it opens to the right of the given rectangle,
//   else to its left, else centred. Cancel, closing or Escape answer false.
// - The "Modifier" strips open the follow-up actions' editor, the lists filled again after it.
// One dialog at a time, queued for deferred release. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "screens/attendance/KorActionsSuivi.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/lists/LumStringList.h"

namespace korvale {

// What the dialog was opened with and what the user chose.
struct TSaisieActionSuivi {
  uint32_t Action = 0;        // the action (sending or reception), 0 none
  uint32_t Agent = 0;         // the staff member, 0 none
  std::string Interlocuteur;  // the family member's text
  std::string Commentaire;
};

class TFicheSaisieActionDeSuivi : public TForm {
 public:
  explicit TFicheSaisieActionDeSuivi(TComponent* AOwner);

  void Preparer(bool avecEnvoi, bool avecReception, bool avecResponsableEleve, bool actionObligatoire, uint32_t eleve,
                const TSaisieActionSuivi& initiale);
  TSaisieActionSuivi Saisie() const;

  void ListeEnvoiSurSelection(TLumCustomAbstractList* Sender);
  void ListeReceptionSurSelection(TLumCustomAbstractList* Sender);
  void PanelModifierEnvoiClick(TComponent* Sender);
  void PanelModifierReceptionClick(TComponent* Sender);
  TRect PlacerFiche();

  TPanel* PanelListeEnvoi;
  TPanel* PanelListeReception;
  TPanel* PanelListeResponsableEleve;
  TLumStringList* ListeEnvoi;
  TLumStringList* ListeReception;
  TLumStringList* ListeResponsableAdministratif;
  TLumStringList* ListeResponsableEleve;
  TEdit* Commentaire;
  TButton* BoutonValider;
  TButton* BoutonAnnuler;
  std::vector<TElementActionSuivi> Envois, Reponses, Agents, Responsables;
  TChoixActionSuivi Choix;
  TRect Rectangle{};  // beside which it opens (screen coordinates)

 private:
  void Remplir();
  void Selectionner(TLumStringList& liste, TLumStringList& autre, const std::vector<TElementActionSuivi>& elements);
  void CalculTailleFenetre();
  void EditerResponsableEleve(int32_t col, int32_t row);
  uint32_t eleve_ = 0;
  bool avecEnvoi_ = true, avecReception_ = true;
};

extern TFicheSaisieActionDeSuivi* FicheSaisieActionDeSuivi;

// Opens the dialog beside `controle` (its rectangle moved 225 pixels right) for the student
// `eleve`'s family; `saisie` gives what is preselected and receives the choices. True when
// validated.
bool SaisirActionDeSuivi(TControl* controle, bool avecEnvoi, bool avecReception, bool avecResponsableEleve,
                         bool actionObligatoire, uint32_t eleve, TSaisieActionSuivi& saisie);

void EnregistrerFicheSaisieActionDeSuivi();

}  // namespace korvale
