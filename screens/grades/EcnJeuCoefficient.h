// EcnJeuCoefficient: the coefficient sets window ("Détail des jeux de coefficient"): for the
// current row of the service list and the current class, one line with the service's standard
// coefficient and its coefficient in each set of the class, changed in place.
//
// - The sets are read and written under `PeriodeJeux` (KorAffEcranServices): the standard periods
//   as 1, an additional period as itself. Set n of column "n" is found by its place in the sets'
//   key (`DonnerJeuCoefficientColonne`).
// - The list is built once at creation; its layout (`MettreEnPageJeux`) depends on the number of
//   sets: the list and the close button are computed places of the description.
// - A set coefficient of 1.00 removes the set's record; none is made for 1.00.
// Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "screens/grades/KorAffEcranServices.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/lists/LumStringList.h"

namespace korvale {

class TFicheJeuCoefficient : public TForm {
 public:
  explicit TFicheJeuCoefficient(TComponent* AOwner);

  TLumStringList* ListeJeu;
  TButton* BoutonFermer;
  TMiseEnPageJeux MiseEnPage;
  uint32_t Classe = 0;  // the classes table's current record at creation

  void FormCreate(TComponent* Sender);
  void MettreEnPageJeuxCoefficients();
  // The title of column n (0: the standard coefficient).
  std::string DonnerLibelleJeuColonne(uint32_t n) const;
  // Set n's coefficient of the current row's service (256 without record).
  uint16_t DonnerCoefficientJeu(uint32_t n) const;
  std::string DonnerTexteCoefficientJeu(uint32_t n) const;
  void EditerCoefficientStandard(int32_t col, int32_t row);
  void EditerCoefficientJeu(int32_t col, int32_t row);
};

extern TFicheJeuCoefficient* FicheJeuCoefficient;
// `PeriodeJeux` from the selected period.
void DefinirPeriodeJeux();
// A fresh window shown modally, then queued for release; its modal result.
int32_t AfficherJeuxCoefficients();
void EnregistrerFicheJeuCoefficient();

}  // namespace korvale
