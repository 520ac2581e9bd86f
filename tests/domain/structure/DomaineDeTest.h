#pragma once
// The set-up the domain tests start from: the foundation and the domain base ready, notices sent
// at once, base 0 current, program version 10.0.1.0, the base parameters' hooks installed and no
// table declared. A test then registers its tables (`EnregistrerTableDomaine`) and creates its
// base. Process-wide state: one test at a time, from the test's thread.
#include <memory>
#include <string>

#include "domain/reference/KorParametresBase.h"
#include "foundation/objects/Fondation.h"
#include "foundation/system/IndiceBaseCourante.h"
#include "netbase/NotificationsModification.h"
#include "netbase/domain/DeclarationTablesKor.h"
#include "netbase/domain/KorCustomNetBase.h"
#include "netbase/domain/NettoyageBase.h"
#include "tests/netbase/domain/EtapesNettoyageAbsentes.h"
#include "netbase/files/MonoFichier.h"

#include "foundation/objects/ResultatParCode.h"

namespace korvale::essai {

inline void PreparerDomaineDeTest() {
  InitialiserFondation();
  InitialiserBaseDomaine();
  DefinirNiveauNotification(0, true);
  ModifierIndiceBaseCourante(0);
  TNetBase::DefinirVersionProgramme({"", 10, 0, 1, 0});
  InstallerParametresBaseDomaine();
  DonnerServicesDomaineBase().InitialiserDonnees.Retirer("AnneeScolaireDeTest");
  OublierDeclarationsTablesDomaine();
}

// A school year of the tests: its first day and the six period boundaries (ends of trimesters 1
// to 3, of semesters 1 and 2, of the year; 0: the parameters' default).
struct TAnneeScolaireDeTest {
  double Debut = 0;
  double Bornes[6] = {};
};

// Every new base of the test takes that year in its parameters, right after their defaults, with
// a five-day week (Saturday not worked); the classes read them through the parameters unit's
// production answer, installed here. `PreparerDomaineDeTest` takes the step away.
inline void DonnerAnneeScolaireDeTest(const TAnneeScolaireDeTest& annee) {
  InstallerParametresBaseClasses();
  DonnerServicesDomaineBase().InitialiserDonnees.Enregistrer("AnneeScolaireDeTest", [annee](int32_t indice) {
    ModifierDebutAnneeScolaire(indice, true, true, annee.Debut);
    TParametresBase& p = ParametresBase(indice);
    for (int32_t i = 0; i < 6; ++i)
      if (annee.Bornes[i] != 0) p.BornesDecoupage[i] = annee.Bornes[i];
    p.JoursOuvres[5] = 0;
    p.DemiJourneesOuvrees[10] = p.DemiJourneesOuvrees[11] = 0;
  });
}

// Forgets the declarations and the mono-file forms the test registered.
inline void OublierDomaineDeTest() {
  OublierDeclarationsTablesDomaine();
  OublierTablesMonoFichier();
}

struct TLibererBaseDomaine {
  void operator()(TObject* o) const { Free(o); }
};
using PBaseDomaineDeTest = std::unique_ptr<TKorCustomNetBase, TLibererBaseDomaine>;

// A new base of index 0 in the file `nom`, of `version`, its registered tables declared.
inline PBaseDomaineDeTest CreerBaseDomaineDeTest(const std::string& nom, const TypeVersion& version = {"", 10, 0, 1, 0}) {
  PBaseDomaineDeTest base(new TKorCustomNetBase(0));
  base->DefinirVersion(version, true);
  base->CreerBase(nom, {}, nullptr);
  return base;
}

// The new year's cleaning of base 0 with those options, as the server runs it: the steps the
// units registered (those of the units the test did not start do nothing), and the ident
// counters of base 0's parameters. The options and services are
// put back to none afterwards (the steps stay registered).
inline void NettoyerBaseDeTest(const TOptionsNettoyage& options = {}) {
  DonnerOptionsNettoyage() = options;
  TRestaurationCrochets<TServicesNettoyage> restauration(DonnerServicesNettoyage());
  DonnerServicesNettoyage().DonnerCompteurs.Installer("essai", []() -> TCompteursBase& { return DonnerInfosBase(0).Compteurs; });
  TEtapesNettoyageAbsentes absentes;
  NettoyerBase();
  DonnerOptionsNettoyage() = {};
}

// A coded result of `module`, `code` and, unless ~0, element `numero`.
inline void VerifierResultatParCode(TResultat* r, uint32_t module, uint32_t code, uint32_t numero = ~0u) {
  auto* rc = dynamic_cast<TResultatParCode*>(r);
  ASSERT_NE(rc, nullptr);
  EXPECT_EQ(rc->DonnerCode(), module);
  EXPECT_EQ(rc->DonnerCodeSecondaire(), code);
  if (numero != ~0u) {
    EXPECT_EQ(rc->DonnerNumero(), numero);
  }
}

}  // namespace korvale::essai
