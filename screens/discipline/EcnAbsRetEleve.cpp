#include "screens/discipline/EcnAbsRetEleve.h"

#include "domain/reference/KorPlacesGrille.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/structure/KorClasse.h"
#include "domain/schoollife/KorAbsenceCalculs.h"
#include "domain/schoollife/KorRetard.h"

namespace korvale {

float CalculerAbsencesPeriode(bool seulementRecevables, double debut, double fin) {
  if (debut > fin) return 0;
  const int32_t de = DonnerPlaceDeDate(debut);
  const int32_t a = DonnerPlaceDeDate(fin + 1) - 1;
  if (de < 0 || a < de) return 0;
  TFiltreTotaux filtre;
  filtre.Recevable = seulementRecevables ? 1 : 3;
  filtre.Reglee = 3;
  return static_cast<float>(TotaliserDemiJourneesBulletin(static_cast<uint32_t>(de), static_cast<uint32_t>(a), filtre));
}

int32_t CompterPlacesManqueesPeriode(double debut, double fin) {
  if (debut > fin) return 0;
  const int32_t de = DonnerPlaceDeDate(debut);
  const int32_t apres = DonnerPlaceDeDate(fin + 1);  // the first place after the window
  if (de < 0 || apres <= de) return 0;
  return TotaliserCoursManques(static_cast<uint32_t>(de), static_cast<uint32_t>(apres));
}

int32_t CompterRetardsPeriode(double debut, double fin) {
  if (debut > fin) return 0;
  return CompterRetardsEleveEntreDates(debut, fin);
}

namespace {

// Adds `compter`'s value for each student of the current class over the dates, each student once.
template <typename T, typename Compter>
T SommerSurClasse(double debut, double fin, Compter compter) {
  T somme = 0;
  if (debut > fin) return somme;
  const uint32_t classe = TableClasse().NumeroCourant();
  if (classe == 0) return somme;
  ParcourirElevesDeClasseParOrdre(classe, debut, fin, [&] {
    somme += compter();
    return false;
  });
  return somme;
}

}  // namespace

float CalculerAbsencesClassePeriode(bool seulementRecevables, double debut, double fin) {
  return SommerSurClasse<float>(debut, fin, [&] { return CalculerAbsencesPeriode(seulementRecevables, debut, fin); });
}

int32_t CompterRetardsClassePeriode(double debut, double fin) {
  return SommerSurClasse<int32_t>(debut, fin, [&] { return CompterRetardsPeriode(debut, fin); });
}

int32_t CompterPlacesManqueesClassePeriode(double debut, double fin) {
  return SommerSurClasse<int32_t>(debut, fin, [&] { return CompterPlacesManqueesPeriode(debut, fin); });
}

}  // namespace korvale
