/*
 * Builds the rows of a two-level list, where one integer key alone puts each level just before its
 * classes. ConstruireTableNiveauxEtClasses asks the source for levels, then for each level's
 * classes and their ranks, and stores the computed orders. LignesNiveauxEtClasses then walks that
 * key, so the order in which rows were inserted doesn't matter.
 */
#include "screens/people/KorNiveauxEtClasses.h"

#include "domain/structure/KorClasse.h"
#include "domain/structure/KorNiveau.h"

namespace korvale {

namespace {
// The gap between two levels must stay larger than any class rank, or classes would sort under the
// next level.
constexpr int32_t KorNiveauxEtClassesPas = 10000000;
}  // namespace

TOptionsListesLaterales& OptionsListesLaterales() {
  static TOptionsListesLaterales options;
  return options;
}

std::vector<uint32_t> TSourceNiveauxEtClasses::Niveaux() {
  std::vector<uint32_t> niveaux;
  PXi t = TableNiveau().Xi();
  if (!t) return niveaux;
  TGardePositionXi position(t);
  for (bool ok = LirePremierXi(t, 2); ok; ok = LireSuivantXi(t, 2)) niveaux.push_back(DonnerNumeroCourantXi(t));
  return niveaux;
}

std::vector<uint32_t> TSourceNiveauxEtClasses::ClassesDuNiveau(uint32_t niveau) {
  std::vector<uint32_t> classes;
  ParcourirClassesDuNiveau(niveau, [&] {
    classes.push_back(TableClasse().NumeroCourant());
    return false;
  });
  return classes;
}

int32_t TSourceNiveauxEtClasses::RangClasse(uint32_t classe) {
  PXi t = TableClasse().Xi();
  return t ? static_cast<int32_t>(DonnerPositionArticleXi(t, classe, 2)) : 0;
}

void ConstruireTableNiveauxEtClasses(PXi& table, TSourceNiveauxEtClasses& source) {
  if (table) DetruireXi(table);
  CreerXi(table, 0, sizeof(TNiveauOuClasse), 2);
  auto& l = *reinterpret_cast<TNiveauOuClasse*>(table);
  DefinirCleXi(table, 1, 1, true);
  DefinirSegmentCleXi(table, 1, 1, &l.Ordre, sizeof l.Ordre, ComparerEntiers);
  // Not unique, because a level and a class may carry the same record number; EstNiveau tells them
  // apart.
  DefinirCleXi(table, 2, 1, false);
  DefinirSegmentCleXi(table, 2, 1, &l.Numero, sizeof l.Numero, ComparerEntiers);
  const std::vector<uint32_t> niveaux = source.Niveaux();
  // The first level in name order is the blank level: not listed.
  for (size_t i = 1; i < niveaux.size(); ++i) {
    // The second level (i = 1) gets 20 000 000 and its class of rank 37 gets 20 000 037. The order
    // is a signed 32-bit value, so i + 1 can't go beyond 214.
    const int32_t ordre = static_cast<int32_t>(i + 1) * KorNiveauxEtClassesPas;
    const TNiveauOuClasse niveau{ordre, niveaux[i], 1, {}};
    AjouterDepuisXi(table, &niveau);
    for (uint32_t classe : source.ClassesDuNiveau(niveaux[i])) {
      const TNiveauOuClasse ligne{ordre + source.RangClasse(classe), classe, 0, {}};
      AjouterDepuisXi(table, &ligne);
    }
  }
}

std::vector<TNiveauOuClasse> LignesNiveauxEtClasses(PXi table) {
  std::vector<TNiveauOuClasse> lignes;
  // A table not yet built gives an empty list.
  if (!table) return lignes;
  TGardePositionXi position(table);
  for (bool ok = LirePremierXi(table, 1); ok; ok = LireSuivantXi(table, 1))
    lignes.push_back(*reinterpret_cast<const TNiveauOuClasse*>(table));
  return lignes;
}

}  // namespace korvale
