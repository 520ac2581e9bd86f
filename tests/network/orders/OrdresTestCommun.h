#pragma once
// Orders used by the tests of the orders layer: TOrdreTest adds Valeur (Integer, index 2) and
// answers by its value: 0 success, 1 a TErreur "refus", 2 raises Exception "boom".
#include <cstdint>
#include <string>

#include "foundation/values/Octets.h"
#include "network/orders/CommandeReseau.h"
#include "network/orders/RequeteReseau.h"

namespace korvale {

// The little-endian 32-bit word at byte `i` of a frame or message.
inline uint32_t LE32(const std::string& s, size_t i) {
  return octets_le::LireU32(reinterpret_cast<const uint8_t*>(s.data()) + i);
}

class TOrdreTest : public TRequeteReseau {
  KORVALE_CLASSE(TOrdreTest, TRequeteReseau)
  KORVALE_PROPRIETES(TOrdreTest, TRequeteReseau, {"Valeur", "Integer", tkInteger, nullptr, 2, true})
  using TRequeteReseau::TRequeteReseau;
  int32_t Valeur() { return LireParametreInteger(2); }
  void DefinirValeur(int32_t v) { EcrireParametreInteger(2, v); }
  TResultat* Traiter() override {
    ++Traitements;
    if (Valeur() == 2) throw Exception("boom");
    return Valeur() == 1 ? Creer<TErreur>("refus") : nullptr;
  }
  IPtr<IBaseDeDonnees> DonnerBase() override { return Base; }
  IPtr<IBaseDeDonnees> Base;
  int Traitements = 0;
};

class TCommandeTest : public TCommandeReseau {
  KORVALE_CLASSE(TCommandeTest, TCommandeReseau)
  using TCommandeReseau::TCommandeReseau;
  TResultat* Traiter() override { return nullptr; }
};

void InitialiserOrdresDeTest();

}  // namespace korvale
