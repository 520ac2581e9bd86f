#pragma once
// EcnOptionReleve: the subject-order window of the transcript, a modal window of 326 x 452 client
// pixels that hosts the subject-order editor (EcnDefinitionOrdreMatiere) over the side list's
// classes, with one "Fermer" button. Main thread only.
#include "toolkit/ui/Forms.h"

namespace korvale {

class TPanel;
class TButton;

class TFicheOptionReleve : public TForm {
 public:
  explicit TFicheOptionReleve(TComponent* AOwner);
  ~TFicheOptionReleve() override;
  TPanel* PanelOptionReleve;
  TButton* BtnFermer;
};

extern TFicheOptionReleve* FicheOptionReleve;

// Opens the window modally with the editor docked in it; the editor is closed and the window
// queued for release when it closes.
void OuvrirOptionsReleve();

void InitialiserOptionReleve();

}  // namespace korvale
