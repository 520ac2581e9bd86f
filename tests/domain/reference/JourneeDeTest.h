// The day of the sequence tests: 20 places of 30 minutes from 08h00 in base 0 (start labels
// 08h00 to 17h30, the last place ending at 18h00).
#pragma once

#include "domain/reference/KorLibellesHeures.h"
#include "domain/reference/KorParametresBase.h"

namespace korvale::essai {

inline void DefinirJourneeDeVingtPlaces() {
  ParametresBase(0).GrilleHoraire.PlacesParJour = 20;
  TypeInfosBase& infos = DonnerInfosBase(0);
  infos.Tableau1.assign(21 * sizeof(TEntreeHeurePlace), 0);
  infos.Tableau2.assign(21 * sizeof(TEntreeHeurePlace), 0);
  for (int32_t i = 0; i <= 20; ++i) {
    EntreeHeurePlace(i, false, 0)->Libelle.Ecrire(FormaterHeure((16 + i) / 48.0));
    EntreeHeurePlace(i, true, 0)->Libelle.Ecrire(FormaterHeure((17 + i) / 48.0));
  }
}

}  // namespace korvale::essai
