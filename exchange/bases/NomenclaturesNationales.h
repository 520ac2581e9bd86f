#pragma once
// The national nomenclatures that the GEP and SCONET imports bring into the base: kinship links,
// professions, employment situations, origins, leaving reasons, student statuses and regimes.
// One table says, for each, how a label is found and created in its base table and how its
// national code and short label are set (on the current record, which a search or a creation
// leaves). Main thread only.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "domain/structure/TableDomaine.h"

namespace korvale {

enum class TNomenclatureNationale : uint8_t {
  LienParente,
  Profession,
  Situation,
  Provenance,
  MotifDeSortie,
  StatutEleve,
  RegimeEleve,
};

struct TNomenclatureNationaleDecrite {
  size_t Largeur;  // of the label
  bool (*Positionner)(std::string_view libelle);
  // The label, its short label and its code (each creation takes what its table keeps).
  bool (*Creer)(std::string_view libelle, std::string_view court, std::string_view code);
  bool (*ModifierCode)(std::string_view code);
  bool (*ModifierCourt)(std::string_view libelle);  // none for the regimes
  TTableDomaine& (*Table)();
};

const TNomenclatureNationaleDecrite& NomenclatureNationale(TNomenclatureNationale genre);

// The record of that label (cut to the nomenclature's width), created when absent; it is left
// current. 0 when neither found nor created.
uint32_t TrouverOuCreerNomenclature(TNomenclatureNationale genre, std::string_view libelle, std::string_view court = {},
                                    std::string_view code = {});

}  // namespace korvale
