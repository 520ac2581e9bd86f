/*
 * Connects the cleaning's service register to the current base's parameters through three
 * callbacks. Each one looks up the current base when it is called, not at installation, so a later
 * change of base is followed.
 */
#include "programs/ServicesNettoyageServeur.h"

#include "domain/reference/KorParametresBase.h"
#include "foundation/system/IndiceBaseCourante.h"
#include "netbase/domain/NettoyageBase.h"

namespace korvale {

void InstallerServicesNettoyageServeur() {
  const std::string unite = "ServicesNettoyageServeur";
  TServicesNettoyage& s = DonnerServicesNettoyage();
  s.ModifierNumeroBase.Installer(
      unite, [](uint16_t numero) { AffecterNumeroInfosBase(DonnerInfosBase(IndiceBaseCourante()), numero); });
  // The return type is written out so that callers get the live counters; a deduced one would
  // return a copy.
  s.DonnerCompteurs.Installer(unite, []() -> TCompteursBase& { return DonnerInfosBase(IndiceBaseCourante()).Compteurs; });
  s.ModifierDebutAnneeScolaire.Installer(unite, [](double debut) {
    if (debut > 0) ModifierDebutAnneeScolaire(-1, true, true, debut);
  });
}

}  // namespace korvale
