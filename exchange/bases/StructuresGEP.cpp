#include "exchange/bases/StructuresGEP.h"

namespace korvale {

std::optional<TTablesGEP>& TablesGEP() {
  static std::optional<TTablesGEP> tables;
  return tables;
}

void CreerTablesGEP() { TablesGEP().emplace(); }

void DetruireTablesGEP() { TablesGEP().reset(); }

}  // namespace korvale
