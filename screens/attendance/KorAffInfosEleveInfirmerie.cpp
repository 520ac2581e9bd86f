#include "screens/attendance/KorAffInfosEleveInfirmerie.h"

#include <string>

#include "domain/schoollife/KorPassageInfirmerie.h"
#include "ui/forms/LiaisonsFiches.h"

namespace korvale {

namespace {

void RemplirValeurs(TComboBox& ComboBox, std::string (*texte)(uint8_t)) {
  TItemsCombo& items = ComboBox.Items();
  items.Clear();
  for (uint8_t v = 0; v <= 3; ++v) items.Add(TexteBaseVersEcran(texte(v)), intptr_t(v));
}

}  // namespace

void TUtilitaireAffichageTypeIntervention::Remplir(TComboBox& ComboBox) {
  RemplirValeurs(ComboBox, DonnerLibelleTypeIntervention);
}
void TUtilitaireAffichageIssueIntervention::Remplir(TComboBox& ComboBox) {
  RemplirValeurs(ComboBox, DonnerLibelleIssueIntervention);
}

}  // namespace korvale
