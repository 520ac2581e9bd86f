#pragma once
// The window "Importer les données de la base d'une année précédente": what a previous year's
// base holds (TContenuTransfertHistorique, read while that base is current) in a list of 7 rows,
// the label in bold on the button face, the value beside it; "Valider" closes with OK and has the
// focus. Its controls are one form description; `InstallerFicheTransfertHistorique` makes it the
// confirmation of the previous year's import. Main thread only.
#include "exchange/bases/ImportMoyennesAnneePrecedente.h"
#include "toolkit/ui/Forms.h"

namespace korvale {

class TFicheTransfertHistorique : public TForm {
 public:
  TFicheTransfertHistorique(TComponent* owner, const TContenuTransfertHistorique& contenu);
};

// Shows the window modally for the confirmation of the previous year's import.
void InstallerFicheTransfertHistorique();

}  // namespace korvale
