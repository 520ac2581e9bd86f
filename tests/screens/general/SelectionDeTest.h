#pragma once
// The selection window's domain set-up: the structure tables, the memberships, the guardians and
// the periods' relations with the services in a base (ServiceDeTest.h), the shared selection window and its fillers over them, the
// period of the screens from 2 September to 30 June.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "domain/reference/KorRelationPeriodeService.h"
#include "domain/structure/KorResponsable.h"
#include "screens/general/EcnSelection.h"
#include "screens/general/KorRemplissageSelection.h"
#include "screens/general/RegistresFiches.h"
#include "tests/domain/reference/ServiceDeTest.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/InitialisationUI.h"

namespace korvale::essai {

// The structure tables and the guardians in a base, the shared selection window over them.
class SelectionDeTest : public ScolariteDeTest {
 protected:
  void AvantBase() override {
    ScolariteDeTest::AvantBase();
    servicesResponsable_ = ServicesResponsable();
    InitialiserResponsable();
    InitialiserRelationPeriodeService();
  }
  void SetUp() override {
    ScolariteDeTest::SetUp();
    session = std::make_unique<TSessionHeadless>();
    InitialiserComposantsUI();
    InitialiserOptionsGenresSelection();
    InitialiserRemplisseursSelection();
    CreerFicheSelection();
    ContexteSelection() = {};
    ContexteSelection().Debut = JourScolaire(9, 2);
    ContexteSelection().Fin = JourScolaire(6, 30);
  }
  void TearDown() override {
    RemplisseursSelection = {};
    ParseursSelection = {};
    NombresArticlesSelection = {};
    ContexteSelection() = {};
    if (FicheSelection) LibererFicheMemorisee(FicheSelection);
    DetruireFichesEnAttente();
    DetruireTableSelection();
    session.reset();
    ServicesResponsable() = servicesResponsable_;
    ScolariteDeTest::TearDown();
  }

  // Prepares the window for `genre` with option `option` (1 to 5) checked or not.
  static void Preparer(uint8_t genre, bool avecAucun, std::initializer_list<std::pair<int, bool>> options = {}) {
    for (auto [option, coche] : options) OptionsGenresSelection[genre].Options[option - 1].Coche = coche ? 1 : 0;
    FicheSelection->Preparer(genre, nullptr, avecAucun, false);
  }
  // Every item in row order (shown ones first).
  static std::vector<TElementSelection> Elements() {
    std::vector<TElementSelection> elements;
    const int32_t nombre = XiSelection ? static_cast<int32_t>(DonnerNombreArticlesXi(XiSelection)) : 0;
    for (int32_t l = 1; l <= nombre; ++l)
      if (PositionnerLigneSelection(l)) elements.push_back(ElementSelection());
    return elements;
  }
  static std::vector<uint32_t> Numeros(bool affichesSeuls = true) {
    std::vector<uint32_t> numeros;
    for (const TElementSelection& e : Elements())
      if (e.Affiche || !affichesSeuls) numeros.push_back(+e.Numero);
    return numeros;
  }
  // Changes a record in memory only, as the selection and perimeter screens do.
  template <class A, class F>
  static void EnMemoire(TTableDomaine& t, uint32_t numero, F changer) {
    TTableDomaine::TPosition position(t);
    ASSERT_TRUE(LireArticleXi(t.Xi(), numero));
    changer(*reinterpret_cast<A*>(t.Article()));
    ASSERT_TRUE(ModifierXi(t.Xi()));
  }
  static uint32_t Blanc(TTableDomaine& t, int32_t cle) {
    TTableDomaine::TPosition position(t);
    return LirePremierXi(t.Xi(), cle) ? t.NumeroCourant() : 0;
  }
  // A service of a semester class, graded in the second semester only, made current.
  static uint32_t CreerServiceSemestriel(uint32_t classe) {
    EXPECT_TRUE(TableClasse().SurReference(classe, [] { return ModifierNotationClasse(2); }));
    const uint32_t service = CreerS(1, CreerM("MATHS"), CreerP("ZOLA"), classe, 0);
    for (uint32_t periode : {4u, 5u}) {
      if (!RechercherRelationPeriodeService(periode, service)) {
        EXPECT_TRUE(CreerRelationPeriodeService(periode, service));
      }
      EXPECT_TRUE(ModifierNoteRelationPeriodeService(periode == 5 ? 1 : 0));
    }
    EXPECT_TRUE(LireArticleXi(TableService().Xi(), service));
    return service;
  }
  uint32_t CreerR(const std::string& nom, const std::string& prenom, const std::string& nom2 = "") {
    TArticleResponsable a{};
    TableResponsable().InitialiserArticle(reinterpret_cast<uint8_t*>(&a));
    a.Personnes[0].Nom.Ecrire(nom);
    a.Personnes[0].Prenom.Ecrire(prenom);
    a.Personnes[1].Nom.Ecrire(nom2);
    return TableResponsable().Creer(reinterpret_cast<const uint8_t*>(&a)) ? TableResponsable().NumeroCourant() : 0;
  }

  std::unique_ptr<TSessionHeadless> session;

 private:
  TServicesResponsable servicesResponsable_;
};

}  // namespace korvale::essai
