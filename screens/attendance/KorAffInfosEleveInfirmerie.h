// KorAffInfosEleveInfirmerie: the texts of the student infirmary screen: the combo fillers of an
// infirmary visit's intervention type and issue (values 0 to 3, 0 an empty text; each item
// carries its value). Main thread only.
#pragma once

#include "screens/general/AffichageTableEnComboBox.h"

namespace korvale {

class TUtilitaireAffichageTypeIntervention : public TUtilitaireAffichageTableEnComboBox {
 public:
  static void Remplir(TComboBox& ComboBox);
};
class TUtilitaireAffichageIssueIntervention : public TUtilitaireAffichageTableEnComboBox {
 public:
  static void Remplir(TComboBox& ComboBox);
};

}  // namespace korvale
