#include "exchange/bases/StructuresGEP.h"

namespace korvale {

std::optional<TTablesGEP>& TablesGEP() {
  static std::optional<TTablesGEP> tables;
  return tables;
}

bool TElevesGEP::Ajouter(const TEleveGEP& eleve) {
  const auto identite = std::make_tuple(eleve.Nom, eleve.Prenom, eleve.Classe);
  if (ParIdentite.count(identite) || ParNumero.count(eleve.ELENOET)) return false;
  ParIdentite[identite] = ParNumero[eleve.ELENOET] = Eleves.size();
  Eleves.push_back(eleve);
  return true;
}

const TEleveGEP* TElevesGEP::Rechercher(uint32_t elenoet) const {
  const auto trouve = ParNumero.find(elenoet);
  return trouve == ParNumero.end() ? nullptr : &Eleves[trouve->second];
}

void CreerTablesGEP() { TablesGEP().emplace(); }

void DetruireTablesGEP() { TablesGEP().reset(); }

}  // namespace korvale
