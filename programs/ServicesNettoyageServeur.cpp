#include "programs/ServicesNettoyageServeur.h"

#include "domain/reference/KorParametresBase.h"
#include "foundation/system/IndiceBaseCourante.h"
#include "netbase/domain/NettoyageBase.h"

namespace korvale {

void InstallerServicesNettoyageServeur() {
  TServicesNettoyage s;
  s.ModifierNumeroBase = [](uint16_t numero) { AffecterNumeroInfosBase(DonnerInfosBase(IndiceBaseCourante()), numero); };
  s.DonnerCompteurs = []() -> TCompteursBase& { return DonnerInfosBase(IndiceBaseCourante()).Compteurs; };
  s.ModifierDebutAnneeScolaire = [](double debut) {
    if (debut > 0) ModifierDebutAnneeScolaire(-1, true, true, debut);
  };
  DefinirServicesNettoyage(std::move(s));
}

}  // namespace korvale
