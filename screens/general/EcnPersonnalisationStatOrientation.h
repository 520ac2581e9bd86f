// EcnPersonnalisationStatOrientation: the modal window "Personnalisation des listes" in which the
// user chooses and orders the fifteen columns of the orientation statistics' class lists. The
// hidden columns are on the left, the shown ones on the right in their order; each change is
// written at once into the current orientation model (ranks and shown flags), and closing the
// window shows or hides the columns of both statistics lists by their titles.
//
// - The lists are filled in rank order. A column whose rank is outside 1 to 15 or taken by a lower
//   column comes after the ranked ones, in the list its flag names, and the ranks are written back
//   as 1 to 15, so no column is ever lost.
// - The arrows: a moved column exchanges its rank with its neighbour when that keeps the order;
//   otherwise the lower of the two takes the upper's rank plus one and the shown columns after it
//   move down one rank.
// - The statistics screen gives its two class lists through `ServicesPersonnalisationStatOrientation`.
// Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "domain/orientation/KorModeleOrientation.h"
#include "foundation/objects/Crochets.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/dialogs/VCLSelec.h"
#include "ui/lists/LumStringList.h"

namespace korvale {

// The column titles, by column number (0 to 14), UTF-8.
extern const std::array<const char*, COLONNES_MODELE_ORIENTATION> TitresColonnesStatOrientation;

// The hidden and the shown columns of a model in list order; the ranks of `modele` are written
// back as 1 to 15 when a column had none of its own (answers whether they changed).
struct TColonnesStatOrientation {
  std::vector<int32_t> Cachees, Affichees;
};
bool RangerColonnesStatOrientation(TArticleModeleOrientation& modele, TColonnesStatOrientation& colonnes);
// The arrows' rank rules, `affichees` the shown columns in their new order.
void MonterColonneStatOrientation(TArticleModeleOrientation& modele, const std::vector<int32_t>& affichees,
                                  int32_t deplacee, int32_t dessous);
void DescendreColonneStatOrientation(TArticleModeleOrientation& modele, const std::vector<int32_t>& affichees,
                                     int32_t dessus, int32_t deplacee);

struct TServicesPersonnalisationStatOrientation {
  // The statistics screen's two class lists (none while it is not open).
  TCrochetUnique<std::vector<TLumStringList*>()> ListesStatistiques{
      "TServicesPersonnalisationStatOrientation::ListesStatistiques"};
};
TServicesPersonnalisationStatOrientation& ServicesPersonnalisationStatOrientation();

class TFicheParamOrientation : public TForm {
 public:
  explicit TFicheParamOrientation(TComponent* AOwner);

  void LumSelectionColonnesListeChange(TComponent* Sender);
  void LumSelectionColonnesClicUp(TComponent* Sender, uint32_t Dessus, uint32_t Dessous);
  void LumSelectionColonnesClicDown(TComponent* Sender, uint32_t Dessus, uint32_t Dessous);
  void BtnFermerClick(TComponent* Sender);
  // Shows or hides the columns of the statistics lists after the model.
  void ActualiserListeSurPeronnalisationStatOrientation();

  TLumSelection* LumSelectionColonnes;
  TButton* BtnFermer;

 private:
  void RemplirSelectionColonnes();
  std::vector<int32_t> Affichees() const;
};

extern TFicheParamOrientation* FicheParamOrientation;
// Opens the window modally (nothing while an in-place entry cannot be ended).
void OuvrirPersonnalisationStatOrientation();
void EnregistrerFicheParamOrientation();

}  // namespace korvale
