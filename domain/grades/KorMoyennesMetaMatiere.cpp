/*
 * Averages over subject families come from turning the families into a list of subjects and
 * handing that list to the general average routines, keeping their weighted result. Each average
 * answers an empty list with NOTE_NON_DEFINIE before any calculation starts. The class's yearly
 * average also depends on the selected period, which it changes for the length of the call.
 */
#include "domain/grades/KorMoyennesMetaMatiere.h"

#include <algorithm>

#include "domain/grades/KorMoyennes.h"
#include "domain/reference/KorPeriode.h"
#include "domain/structure/KorMatiere.h"

namespace korvale {

std::vector<uint32_t> DonnerMatieresDeMetaMatiere(uint32_t metaMatiere) {
  std::vector<uint32_t> matieres;
  if (metaMatiere == 0) return matieres;
  TTableDomaine::TPosition position(TableMatiere());
  ParcourirMatieresDeMetaMatiere(metaMatiere, [&] {
    matieres.push_back(TableMatiere().NumeroCourant());
    // False keeps the walk going, so the whole family is collected.
    return false;
  });
  return matieres;
}

TNote CalculerMoyenneEleveMetaMatiereAnnee(uint32_t metaMatiere, uint32_t classe) {
  const std::vector<uint32_t> matieres = DonnerMatieresDeMetaMatiere(metaMatiere);
  if (matieres.empty()) return NOTE_NON_DEFINIE;
  return CalculerMoyennesAnnuellesEleveMatieres(matieres, 0, classe).Ponderee;
}

TNote CalculerMoyenneClasseMetaMatiereAnnee(uint32_t metaMatiere) {
  const std::vector<uint32_t> matieres = DonnerMatieresDeMetaMatiere(metaMatiere);
  if (matieres.empty()) return NOTE_NON_DEFINIE;
  // The guard must exist before the selection changes, since it restores the caller's period on
  // return.
  TSelectionPeriodeSauvee garde;
  SelectionnerPeriode(1, PeriodeSelectionnee());
  return CalculerMoyennesClasseMatieres(matieres, 0).Ponderee;
}

std::vector<uint32_t> DonnerMatieresDeMetaMatieres(const std::vector<uint32_t>& familles) {
  std::vector<uint32_t> matieres;
  // Families may share a subject: lists {3, 7} and {7, 9} give {3, 7, 9}. A repeat would enter the
  // average twice.
  for (uint32_t famille : familles)
    for (uint32_t m : DonnerMatieresDeMetaMatiere(famille))
      if (std::find(matieres.begin(), matieres.end(), m) == matieres.end()) matieres.push_back(m);
  return matieres;
}

TNote DonnerMoyenneGeneraleEleveSelection(const std::vector<uint32_t>& familles, uint32_t classe) {
  const std::vector<uint32_t> matieres = DonnerMatieresDeMetaMatieres(familles);
  if (matieres.empty()) return NOTE_NON_DEFINIE;
  return CalculerMoyennesEleveMatieres(matieres, 0, classe).Ponderee;
}

TNote DonnerMoyenneGeneraleEleveSelectionAnnee(const std::vector<uint32_t>& familles, uint32_t classe) {
  const std::vector<uint32_t> matieres = DonnerMatieresDeMetaMatieres(familles);
  if (matieres.empty()) return NOTE_NON_DEFINIE;
  return CalculerMoyennesAnnuellesEleveMatieres(matieres, 0, classe).Ponderee;
}

TNote DonnerMoyenneGeneraleClasseSelection(const std::vector<uint32_t>& familles) {
  const std::vector<uint32_t> matieres = DonnerMatieresDeMetaMatieres(familles);
  if (matieres.empty()) return NOTE_NON_DEFINIE;
  return CalculerMoyennesClasseMatieres(matieres, 0).Ponderee;
}

}  // namespace korvale
