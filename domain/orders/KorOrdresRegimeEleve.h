#pragma once
// The orders of the student regimes: the boarding flag and the national code of one regime,
// found by its ident (absent: "Impossible de modifier un article inexistant ", nothing
// written). They open the base modification, no processing bracket; a refused write answers
// "Affectation Internat impossible" / "Affectation CodeSconet impossible". Main thread only.
#include <cstdint>
#include <string_view>

#include "domain/orders/KorOrdreReseau.h"

namespace korvale {

class TOrdreModifierInternatRegimeEleve : public TOrdreReseauKorVale {
  KORVALE_CLASSE(TOrdreModifierInternatRegimeEleve, TOrdreReseauKorVale)
  KORVALE_PROPRIETES(TOrdreModifierInternatRegimeEleve, TOrdreReseauKorVale,
                     {"IdentRegimeEleve", "Cardinal", tkInteger, nullptr, 2, true},
                     {"Internat", "Boolean", tkEnumeration, nullptr, 3, true})
 public:
  using TOrdreReseauKorVale::TOrdreReseauKorVale;
  TOrdreModifierInternatRegimeEleve(uint32_t ident, bool internat);
  TResultat* Traiter() override;
};

class TOrdreModifierCodeSconetRegimeEleve : public TOrdreReseauKorVale {
  KORVALE_CLASSE(TOrdreModifierCodeSconetRegimeEleve, TOrdreReseauKorVale)
  KORVALE_PROPRIETES(TOrdreModifierCodeSconetRegimeEleve, TOrdreReseauKorVale,
                     {"IdentRegimeEleve", "Cardinal", tkInteger, nullptr, 2, true},
                     {"CodeSconet", "String", tkLString, nullptr, 3, true})
 public:
  using TOrdreReseauKorVale::TOrdreReseauKorVale;
  TOrdreModifierCodeSconetRegimeEleve(uint32_t ident, std::string_view code);  // cut to 2
  TResultat* Traiter() override;
};

// Runs the order (a regime ident); true on success.
bool ExecuterOrdreInternatRegimeEleve(uint32_t ident, bool internat);
bool ExecuterOrdreCodeSconetRegimeEleve(uint32_t ident, std::string_view code);

// Registers the order classes (start-up).
void InitialiserOrdresRegimeEleve();

}  // namespace korvale
