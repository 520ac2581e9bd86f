#include "screens/attendance/EcnSaisiePassageInfirmerie.h"

#include <cmath>

#include "domain/reference/KorParametresBase.h"
#include "screens/attendance/EcnEtatAbsRet.h"
#include "users/DroitsSession.h"

namespace korvale {

TypeDomaineHebdomadaire DonnerSemainesOuvertes(bool toutesDates, int32_t avant, int32_t apres) {
  TypeDomaineHebdomadaire semaines;
  if (toutesDates) {
    for (int32_t s = 1; s <= 52; ++s) semaines.Ajouter(s);
    return semaines;
  }
  const TParametresBase& p = ParametresBase();
  const TDateTime aujourdhui = std::trunc(MaintenantCalendrier());
  if (aujourdhui < std::trunc(p.DebutAnneeScolaire) || aujourdhui > std::trunc(p.FinAnneeScolaire)) return semaines;
  const int64_t jours = int64_t(aujourdhui) - int64_t(std::trunc(DebutPremiereSemaine()));
  const int64_t courante = jours / 7 + 1;
  if (courante <= 55) semaines.Ajouter(int32_t(courante));
  for (int64_t i = 1; i <= apres && courante + i <= 52; ++i) semaines.Ajouter(int32_t(courante + i));
  for (int64_t j = 1; j <= avant && j < courante; ++j) semaines.Ajouter(int32_t(courante - j));
  return semaines;
}

void DonnerSemainesSaisissables(TypeDomaineHebdomadaire& semaines) {
  semaines = DonnerSemainesOuvertes(AvecDroitAbsencesToutesDates(), DonnerNombreSemainesAvant(), DonnerNombreSemainesApres());
}

void AffecterPeriodeAbsences(TDateTime debut, TDateTime fin) {
  EtatAbsRet().PeriodeAbsencesDebut = debut;
  EtatAbsRet().PeriodeAbsencesFin = fin;
}

}  // namespace korvale
