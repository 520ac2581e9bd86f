// The hooks the lower libraries offer to the units above them are single answers: the unit that
// installed one may install it again, a second unit is refused at once with the hook's name and
// both units, and the first unit's answer stays in place.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "foundation/objects/Crochets.h"
#include "foundation/system/EcritureGroupee.h"
#include "netbase/domain/BaseDomaineEssai.h"
#include "netbase/domain/BlocParametresBase.h"
#include "netbase/domain/EnregistrementBaseClientEtRadirir.h"
#include "netbase/domain/GestionnaireFichier.h"
#include "netbase/domain/NettoyageBase.h"
#include "netbase/domain/OperationsBase.h"
#include "netbase/files/EnregistrementMonoFichier.h"
#include "netbase/files/FusionFichier.h"
#include "netbase/files/MonoFichier.h"
#include "network/orders/NetTraitement.h"

namespace korvale {
namespace {

class SecondInstallateur : public essai::BaseDomaine {
 protected:
  SecondInstallateur() : BaseDomaine({{140, ".CIV"}}) {}
  void TearDown() override {
    OublierNettoyage();
    OublierReglesPerimetre();
    BaseDomaine::TearDown();
  }
};

// One hook: how a unit installs its answer (the answer gives `valeur` back through `vu`), how the
// library reaches it, and how the test leaves it empty again.
struct TCas {
  const char* Nom;  // the hook's name, as the refusal gives it
  std::function<void(const std::string& unite, int valeur, int& vu)> Installer;
  std::function<void()> Appeler;
  std::function<void()> Vider;
};

TEST_F(SecondInstallateur, IsRefusedWithTheHooksNameAndTheFirstAnswerStays) {
  const TCas cas[] = {
      // The two installers of the connected teacher (the domain's services unit and the server).
      {"TServicesGestionnaireFichier::DonnerProfesseurConnecte",
       [](const std::string& u, int v, int& vu) {
         DonnerServicesGestionnaireFichier().DonnerProfesseurConnecte.Installer(u, [v, &vu] { return vu = v, 0u; });
       },
       [] { EXPECT_TRUE(EstModificationPermiseProfesseur(false)); },
       [] { DonnerServicesGestionnaireFichier() = {}; }},
      {"TServicesNettoyage::TerminerGrilleHoraire",
       [](const std::string& u, int v, int& vu) {
         DonnerServicesNettoyage().TerminerGrilleHoraire.Installer(u, [v, &vu] { vu = v; });
       },
       [] { DonnerServicesNettoyage().TerminerGrilleHoraire(); }, [] { DonnerServicesNettoyage() = {}; }},
      {"TServicesSauvegardeBase::AvantEcriture",
       [](const std::string& u, int v, int& vu) {
         DonnerServicesSauvegardeBase().AvantEcriture.Installer(u, [v, &vu](TParametresBaseFichier&) { vu = v; });
       },
       [] {
         TParametresBaseFichier p;
         DonnerServicesSauvegardeBase().AvantEcriture(p);
       },
       [] { DonnerServicesSauvegardeBase() = {}; }},
      {"TServicesEnregistrementMonoFichier::EspaceLibre",
       [](const std::string& u, int v, int& vu) {
         DonnerServicesEnregistrementMonoFichier().EspaceLibre.Installer(
             u, [v, &vu](const std::string&) { return vu = v, uint64_t{0}; });
       },
       [] { DonnerServicesEnregistrementMonoFichier().EspaceLibre("/"); },
       [] { DonnerServicesEnregistrementMonoFichier() = {}; }},
      {"TServicesFusion::ProfesseurSession",
       [](const std::string& u, int v, int& vu) {
         DonnerServicesFusion().ProfesseurSession.Installer(u, [v, &vu] { return vu = v; });
       },
       [] { DonnerServicesFusion().ProfesseurSession(); }, [] { DonnerServicesFusion() = {}; }},
      // A setter of old: who may ask for a dump.
      {"ControleDemandeVidage",
       [](const std::string& u, int v, int& vu) {
         ControleDemandeVidage().Installer(u, [v, &vu] { return vu = v, false; });
       },
       [] { ControleDemandeVidage()(); }, [] { ControleDemandeVidage().Vider(); }},
      {"CrochetFinRequete",
       [](const std::string& u, int v, int& vu) { CrochetFinRequete().Installer(u, [v, &vu] { vu = v; }); },
       [] { CrochetFinRequete()(); }, [] { CrochetFinRequete().Vider(); }},
      // A static hook of a class.
      {"TEcritureGroupee::CrochetEssai",
       [](const std::string& u, int v, int& vu) {
         TEcritureGroupee::CrochetEssai().Installer(
             u, [v, &vu](TEcritureGroupee::TEtape, const std::string&) { return vu = v, 0; });
       },
       [] { TEcritureGroupee::CrochetEssai()(TEcritureGroupee::TEtape::Ecriture, "f"); },
       [] { TEcritureGroupee::CrochetEssai().Vider(); }},
      // A cleaning step's key, run through the cleaning.
      {"EtapeNettoyage KorNettoyageEleve",
       [](const std::string& u, int v, int& vu) { EnregistrerEtapeNettoyage("KorNettoyageEleve", u, [v, &vu] { vu = v; }); },
       [] { NettoyerEleves(true); }, [] { OublierNettoyage(); }},
      // A perimeter rule, run through the perimeter's collection.
      {"ReglePerimetre KorServicesProfesseur",
       [](const std::string& u, int v, int& vu) {
         EnregistrerReglePerimetre("KorServicesProfesseur", u, [v, &vu](TBlocListes&, int32_t) { vu = v; });
       },
       [] {
         TBlocListes bloc;
         CollecterPerimetreProfesseur(bloc, 5);
       },
       [] { OublierReglesPerimetre(); }},
  };
  // The units are the test's own ("essai..."), so that none is taken for the program's filler of
  // these hooks by the other tests of the process.
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Nom);
    int vu = 0;
    c.Installer("essaiUniteA", 1, vu);
    try {
      c.Installer("essaiUniteB", 2, vu);
      ADD_FAILURE() << "second unit accepted";
    } catch (const ECrochetDejaInstalle& e) {
      EXPECT_NE(e.Message().find(std::string("Crochet ") + c.Nom + " "), std::string::npos) << e.Message();
      EXPECT_NE(e.Message().find("essaiUniteA"), std::string::npos) << e.Message();
      EXPECT_NE(e.Message().find("essaiUniteB"), std::string::npos) << e.Message();
    }
    c.Appeler();
    EXPECT_EQ(vu, 1);  // the first unit's answer is still the one in place
    // The unit that holds it may install again (its start-up run twice).
    c.Installer("essaiUniteA", 3, vu);
    c.Appeler();
    EXPECT_EQ(vu, 3);
    c.Vider();
  }
}

// Withdrawing is the holder's: another unit's withdrawal leaves the hook, the holder's frees it
// for anyone; the cleaning steps and the perimeter rules are withdrawn the same way, key by key.
TEST_F(SecondInstallateur, OnlyTheHoldingUnitWithdrawsItsAnswer) {
  TCrochetUnique<int()> h("Essai");
  h.Installer("UniteA", [] { return 1; });
  h.Retirer("UniteB");
  ASSERT_TRUE(h);
  EXPECT_EQ(h.Unite(), "UniteA");
  h.Retirer("UniteA");
  EXPECT_FALSE(h);
  h.Installer("UniteB", [] { return 2; });
  EXPECT_EQ(h(), 2);

  int ordre = 0, premiere = 0, seconde = 0;
  EnregistrerReglePerimetre("premiere", "UniteA", [&](TBlocListes&, int32_t) { premiere = ++ordre; });
  EnregistrerReglePerimetre("seconde", "UniteB", [&](TBlocListes&, int32_t) { seconde = ++ordre; });
  EnregistrerReglePerimetre("premiere", "UniteA", [&](TBlocListes&, int32_t) { premiere = 10 + ++ordre; });
  TBlocListes bloc;
  CollecterPerimetreProfesseur(bloc, 5);
  EXPECT_EQ(premiere, 11);  // replaced in place: still before the second rule
  EXPECT_EQ(seconde, 2);
  EnregistrerReglePerimetre("premiere", "UniteA", nullptr);
  EnregistrerReglePerimetre("premiere", "UniteB", [&](TBlocListes&, int32_t) { premiere = -1; });
  CollecterPerimetreProfesseur(bloc, 5);
  EXPECT_EQ(premiere, -1);
}

// The register lists a named hook while it lives, with the program's filler; a copy is not
// listed. A test's unit ("essai") is refused where it would stand in for the program's answer,
// and may add its step beside the program's in a list.
TEST(RegistreCrochets, ListsNamedHooksWithTheirFillerAndRefusesATestsStandIn) {
  const auto etat = [](const std::string& nom) {
    for (const TEtatCrochet& e : ListerCrochets())
      if (e.Nom == nom) return e;
    return TEtatCrochet{};
  };
  {
    TCrochetUnique<int()> unique{"EssaiRegistre::Unique"};
    TCrochetsDomaine<void()> liste{"EssaiRegistre::Liste"};
    EXPECT_EQ(etat("EssaiRegistre::Unique").Nom, "EssaiRegistre::Unique");
    EXPECT_FALSE(etat("EssaiRegistre::Unique").Rempli);
    // A test's answer where the program has filled nothing is the test's own business.
    unique.Installer("essai", [] { return 0; });
    unique.Vider();
    EXPECT_EQ(RemplisseurCrochet("EssaiRegistre::Unique"), "");
    unique.Installer("KorUnite", [] { return 1; });
    liste.Enregistrer("KorUnite", [] {});
    const TEtatCrochet rempli = etat("EssaiRegistre::Unique");
    EXPECT_TRUE(rempli.Rempli);
    EXPECT_EQ(rempli.Unites, std::vector<std::string>{"KorUnite"});
    EXPECT_EQ(rempli.Remplisseur, "KorUnite");
    // A copy is not listed: emptying the holder shows it unfilled.
    {
      TRestaurationCrochets<TCrochetUnique<int()>> sauve(unique);
      EXPECT_FALSE(etat("EssaiRegistre::Unique").Rempli);
      EXPECT_THROW(unique.Installer("essai", [] { return 2; }), ECrochetDejaInstalle);
      EXPECT_THROW(unique.Installer("Essai", [] { return 2; }), ECrochetDejaInstalle);
      EXPECT_NO_THROW(unique.Installer("KorUnite", [] { return 3; }));
    }
    EXPECT_EQ(unique(), 1);
    // Beside the program's step, a test's step is allowed; in its place, refused.
    EXPECT_NO_THROW(liste.Enregistrer("essai", [] {}));
    EXPECT_EQ(etat("EssaiRegistre::Liste").Unites, (std::vector<std::string>{"KorUnite", "essai"}));
    liste.Retirer("essai");
    liste.Retirer("KorUnite");
    EXPECT_THROW(liste.Enregistrer("essai", [] {}), ECrochetDejaInstalle);
    EXPECT_TRUE(liste.EstVide());
  }
  // Gone with its holder; its filler is remembered by name.
  EXPECT_EQ(etat("EssaiRegistre::Unique").Nom, "");
  EXPECT_EQ(RemplisseurCrochet("EssaiRegistre::Unique"), "KorUnite");
  EXPECT_TRUE(EstUniteEssai("essai") && EstUniteEssai("EssaiModification") && !EstUniteEssai("KorEssai"));
}

}  // namespace
}  // namespace korvale
