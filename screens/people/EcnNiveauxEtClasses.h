// EcnNiveauxEtClasses: the side list of the levels with their classes (`TFicheListeNiveauxEtClasses`).
// The form only lends its window panel: `AfficherListeNiveauxEtClasses` re-parents it into the
// host's control, `MasquerListeNiveauxEtClasses` gives it back and registers the form for deferred
// release. The rows are the temporary table of KorNiveauxEtClasses, shown through the text-column
// helper; a level row is bold on yellow, a class row plain on white. Selecting a row positions the
// level or class table on its record and refreshes the current display tab; the order of the
// row last selected survives a refill, a hiding and a showing.
// Texts of the base are Windows-1252. Main thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "database/xi/Xi.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Forms.h"
#include "ui/lists/GestionAffichageListe.h"
#include "ui/lists/LumSortedStringList.h"

namespace korvale {

class TFicheListeNiveauxEtClasses : public TForm {
 public:
  explicit TFicheListeNiveauxEtClasses(TComponent* AOwner);
  ~TFicheListeNiveauxEtClasses() override;

  void ListeNiveauxEtClassesSurSelection(TComponent* Sender);
  void ListeNiveauxEtClassesSurSauverPointeurs(TComponent* Sender);
  void ListeNiveauxEtClassesSurRestaurerPointeurs(TComponent* Sender);

  TPanel* PanelFenetreNiveauxEtClasses;
  TPanel* PanelListeNiveauxEtClasses;
  TLumSortedStringList* ListeNiveauxEtClasses;
  TGestionAffichageListe& Gestion() const { return *gestion_; }

 private:
  std::unique_ptr<TGestionAffichageListe> gestion_;
};

extern TFicheListeNiveauxEtClasses* FicheListeNiveauxEtClasses;
extern PXi TableNiveauxEtClasses;
extern int32_t OrdreSelectionne;

void AfficherListeNiveauxEtClasses(TWinControl* Parent);
void MasquerListeNiveauxEtClasses();
bool ListeNiveauxEtClassesAffichee();
void RemplirListeNiveauxEtClasses();
void DimensionnerListeNiveauxEtClasses();
void EnregistrerFicheListeNiveauxEtClasses();

}  // namespace korvale
