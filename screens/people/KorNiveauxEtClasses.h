// KorNiveauxEtClasses: the rows of the levels-and-classes side list, in a temporary Xi table of
// `TNiveauOuClasse` records: each level (in name order, the first, blank, level left out) is
// followed by its classes in name order. A level's order is its name-key position x 10 000 000,
// a class's its level's order + its own name-key position.
// The levels and classes are read through `TSourceNiveauxEtClasses` (the domain's by default).
// Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "database/xi/Xi.h"

namespace korvale {

#pragma pack(push, 1)
struct TNiveauOuClasse {
  int32_t Ordre;
  uint32_t Numero;
  uint8_t EstNiveau;
  uint8_t Remplissage[3];
};
#pragma pack(pop)
static_assert(sizeof(TNiveauOuClasse) == 12 && offsetof(TNiveauOuClasse, EstNiveau) == 8);

class TSourceNiveauxEtClasses {
 public:
  virtual ~TSourceNiveauxEtClasses() = default;
  // The levels in name-key order (record numbers).
  virtual std::vector<uint32_t> Niveaux();
  // The classes of the level (record numbers).
  virtual std::vector<uint32_t> ClassesDuNiveau(uint32_t niveau);
  // The class's position in the classes' name key.
  virtual int32_t RangClasse(uint32_t classe);
};

// What the host screen sets for its side lists: several rows may be selected; the meta-subject
// list shows the disciplines of the selected classes.
struct TOptionsListesLaterales {
  uint8_t SelectionMultiple = 0;
  uint8_t ModeDisciplines = 0;
};
TOptionsListesLaterales& OptionsListesLaterales();

// Frees `table` when it exists and fills a new one (keys: 1 `Ordre` unique, 2 `Numero`).
void ConstruireTableNiveauxEtClasses(PXi& table, TSourceNiveauxEtClasses& source);
// The rows in display order.
std::vector<TNiveauOuClasse> LignesNiveauxEtClasses(PXi table);

}  // namespace korvale
