#include "netbase/NetXiKor.h"

#include <cstddef>

#include "foundation/system/IndiceBaseCourante.h"

namespace korvale {
namespace {

std::array<TNumerosTables, NOMBRE_BASES> g_numerosTables{};
bool g_baseAEnregistrer = false;

}  // namespace

TNumerosTables& DonnerNumerosTablesDeBase(int32_t indice) {
  if (indice < 0 || indice >= NOMBRE_BASES) indice = IndiceBaseCourante();
  return g_numerosTables[static_cast<size_t>(indice)];
}

TNumerosTables& DonnerNumerosTables() { return DonnerNumerosTablesDeBase(IndiceBaseCourante()); }

bool EnregistrerNumeroTable(int32_t indice, uint8_t code, int32_t numero) {
  if (code >= NOMBRE_CODES_TABLES) return false;
  DonnerNumerosTablesDeBase(indice)[code] = numero;
  return true;
}

bool EstBaseAEnregistrer() { return g_baseAEnregistrer; }
void DefinirBaseAEnregistrer(bool valeur) { g_baseAEnregistrer = valeur; }

void InitialiserTablesKor() {
  for (TNumerosTables& ligne : g_numerosTables) ligne.fill(0);
  g_baseAEnregistrer = false;
}

}  // namespace korvale
