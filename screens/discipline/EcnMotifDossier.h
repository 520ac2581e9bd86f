#pragma once
// EcnMotifDossier: the dossier reasons window `TFicheMotifDossier`, the modal window that edits the
// reasons (dossier subjects) of the four dossier categories side by side: one list per category
// (behaviour, health, social, miscellaneous), the list's tag being its category.
// - With the right to change dossiers each list has a creation row and its labels are edited in
//   place; without it the lists only show their reasons.
// - A label entered follows the subjects' one rule (KorAffObjetDossier): trimmed and cut to 40
//   characters, an empty one ignored, a label the category already holds refused with
//   "KorConstNomDejaDansListe" and a beep; a new reason is white.
// - A reason something uses is never deleted ("EcnParametreDossierObjetDossierUtilise", as in the
//   dossier parameters); another is deleted at once, without a question.
// - Its only button, "Fermer", closes it with the cancel result: the opener answers false and the
//   caller refreshes whatever it shows in any case.
// Texts of the base are Windows-1252. Main thread only.
#include <cstdint>
#include <string>

#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/lists/LumStringList.h"

namespace korvale {

class TFicheMotifDossier : public TForm {
 public:
  explicit TFicheMotifDossier(TComponent* AOwner);

  bool ListeObjetSurAccederAuPremier(TLumCustomAbstractList* Sender, TListCoord Cellule);
  bool ListeObjetSurAvancer(TLumCustomAbstractList* Sender, TListCoord Cellule);
  void ListeObjetSurSelection(TLumCustomAbstractList* Sender);
  void ListeObjetSurSauverPointeurs(TLumCustomAbstractList* Sender);
  void ListeObjetSurRestaurerPointeurs(TLumCustomAbstractList* Sender);
  void ListeObjetSurSuppression(TLumCustomAbstractList* Sender);
  std::string ListeObjetSurAccederInfoFantome(TLumCustomAbstractList* Sender, int32_t ACol, int32_t ARow);

  // Every list's row count from its category's reasons, then redrawn.
  void ActualiserListes();

  // By category 0 to 3.
  TLumStringList* Listes[4];
  TPanel* Pastilles[4];
  TButton* BtnFermer;
  bool AvecModification = false;

 private:
  void PreparerListe(TLumStringList& liste);
  void EditerLibelle(TLumStringList* liste, int32_t col, int32_t row, TypeToucheDeValidation& touche, bool& continuer);
};

extern TFicheMotifDossier* FicheMotifDossier;
// Shows the window modally; true only when it closed with the validation result, which its one
// button never gives.
bool OuvrirMotifsDossier();
// Registers the form's description with the form builder. Run by `InitialiserEcrans`.
void EnregistrerFicheMotifDossier();

}  // namespace korvale
