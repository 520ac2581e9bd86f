/*
 * Runs NettoyerBase on a small test base and checks which steps run, in what order and under which
 * options. The fixture registers a step for each key of the table: the keys of ETAPES append their
 * name to trace_, the others do nothing. The services the cleaning calls are replaced by stubs
 * that write to the same trace or count wait windows. Individual tests then replace one step to
 * make it missing, failing or active. Steps, services and counter links live outside the fixture,
 * so they are cleared before and after each test.
 */
#include "netbase/domain/NettoyageBase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "netbase/domain/BaseDomaineEssai.h"

namespace korvale {
namespace {

const std::vector<std::string> ETAPES = {
    "KorNettoyageArchivageDesMoyennes", "KorNettoyageDeverrouiller", "KorNettoyageDevoirs",
    "KorNettoyageAbsences", "KorNettoyageClasse", "KorNettoyageOrientationsEleve", "KorNettoyageEleve",
    "KorNettoyageRelationsEleve", "KorNettoyageAppreciations", "KorNettoyageBonus", "KorNettoyageServices",
    "KorNettoyageSousServices"};

class Nettoyage : public essai::BaseDomaine {
 protected:
  Nettoyage() : BaseDomaine({{47, ".DEV"}, {38, ".ELE"}, {112, ".IID"}, {117, ".STU"}}) {}
  void SetUp() override {
    BaseDomaine::SetUp();
    OublierNettoyage();
    // cle is captured by value because the closure outlives the loop turn. This loop must come
    // before the next one, which asks what is still unregistered and would otherwise give these
    // keys a step that leaves no trace.
    for (const std::string& cle : ETAPES) EnregistrerEtapeNettoyage(cle, "essai", [this, cle] { trace_.push_back(cle); });
    // The other steps of the table do nothing here, but every step must be registered.
    for (const std::string& cle : EtapesNettoyageNonEnregistrees()) EnregistrerEtapeNettoyage(cle, "essai", [] {});
    TServicesNettoyage& s = DonnerServicesNettoyage();
    // The stub has to call routine itself: the steps run inside it, so a stub that merely counted
    // would leave them out of the trace.
    s.ExecuterAvecPatience.Installer("essai", [this](const std::string&, const std::function<void()>& routine) {
      ++fenetres_;
      routine();
    });
    s.TirerNumeroBase.Installer("essai", [] { return uint16_t{4242}; });
    s.ModifierNumeroBase.Installer("essai", [this](uint16_t n) { trace_.push_back("numero" + std::to_string(n)); });
    s.DonnerCompteurs.Installer("essai", [this]() -> TCompteursBase& { return compteurs_; });
    s.ModifierDebutAnneeScolaire.Installer("essai", [this](double d) { trace_.push_back("debut" + std::to_string(int(d))); });
    s.TerminerGrilleHoraire.Installer("essai", [this] { trace_.push_back("grille"); });
    // Links a counter index to a table's extension: counter 43 follows .DEV (code 47) and counter
    // 35 follows .ELE (code 38). The index is not the table code.
    AssocierCompteurTable(43, ".DEV");
    AssocierCompteurTable(35, ".ELE");
  }
  void TearDown() override {
    // The registered closures hold this, so they must be dropped before the fixture is destroyed.
    OublierNettoyage();
    BaseDomaine::TearDown();
  }
  std::vector<std::string> trace_;
  int fenetres_ = 0;
  TCompteursBase compteurs_{};
};

TEST_F(Nettoyage, StepsRunInOrderUnderTheirWaitWindowsWithTheOptionsTested) {
  // The date comes back in the trace as "debut46997", which shows that the option reaches
  // ModifierDebutAnneeScolaire.
  DonnerOptionsNettoyage().DebutAnneeScolaire = 46997;
  NettoyerBase();
  EXPECT_EQ(trace_, (std::vector<std::string>{"numero4242", "KorNettoyageDeverrouiller", "KorNettoyageDevoirs",
                                              "KorNettoyageAbsences", "KorNettoyageClasse",
                                              "KorNettoyageOrientationsEleve", "KorNettoyageRelationsEleve",
                                              "KorNettoyageAppreciations", "KorNettoyageBonus", "debut46997",
                                              "grille"}));
  // Every step of the table run without its option: the unlock, 17 before the students, the
  // students' relations, 6 after them.
  EXPECT_EQ(fenetres_, 25);

  trace_.clear();
  // The values are positional, so reordering the fields of the options changes what this test asks
  // for. The fourth one alone, used further down, selects KorNettoyageSousServices.
  DonnerOptionsNettoyage() = {1, 1, 1, 1, 0};
  NettoyerBase();
  ASSERT_GE(trace_.size(), 3u);
  // trace_[0] is the new base number, so the archiving comes right after it, in the place the
  // unlock step held in the first run.
  EXPECT_EQ(trace_[1], "KorNettoyageArchivageDesMoyennes");
  auto contient = [this](const char* cle) { return std::find(trace_.begin(), trace_.end(), cle) != trace_.end(); };
  EXPECT_TRUE(contient("KorNettoyageEleve"));
  EXPECT_FALSE(contient("KorNettoyageRelationsEleve"));
  EXPECT_TRUE(contient("KorNettoyageServices"));
  EXPECT_FALSE(contient("KorNettoyageSousServices"));  // services take precedence

  trace_.clear();
  DonnerOptionsNettoyage() = {0, 0, 0, 1, 0};
  NettoyerBase();
  EXPECT_TRUE(contient("KorNettoyageSousServices"));
}

// A step of the table that no module registered stops the cleaning with an error naming it,
// before the steps after it run, rather than leaving its records in the new year's base.
TEST_F(Nettoyage, AStepNoModuleRegisteredStopsTheCleaningWithAnError) {
  // A null routine takes the place of the empty step set up by the fixture and counts as
  // unregistered.
  EnregistrerEtapeNettoyage("KorNettoyageRetards", "essai", nullptr);
  try {
    NettoyerBase();
    ADD_FAILURE() << "the cleaning went through an unregistered step";
  } catch (const EEtapeNettoyageInconnue& e) {
    EXPECT_NE(std::string(e.what()).find("KorNettoyageRetards"), std::string::npos) << e.what();
  }
  // The missing step is noticed when its turn comes, not up front: the steps before it have
  // already run and are not undone.
  EXPECT_EQ(trace_, (std::vector<std::string>{"numero4242", "KorNettoyageDeverrouiller", "KorNettoyageDevoirs",
                                              "KorNettoyageAbsences"}));
}

TEST_F(Nettoyage, PublicationTablesAreEmptiedAndCountersOfEmptiedTablesReset) {
  // No step registered in this test touches tables 112 and 117, so their emptying comes from
  // NettoyerBase itself.
  Ajouter(112, 1), Ajouter(112, 2), Ajouter(117, 3);
  Ajouter(47, 10);
  Ajouter(38, 20);
  compteurs_[43] = 10;
  compteurs_[35] = 20;
  compteurs_[61] = 7;  // no table named for it: kept
  // The homework step empties its table; the students stay.
  EnregistrerEtapeNettoyage("KorNettoyageDevoirs", "essai", [this] { SupprimerArticleXi(Xi(47), 1); });
  NettoyerBase();
  EXPECT_EQ(Table(112)->DonnerNombreArticles(), 0u);
  EXPECT_EQ(Table(117)->DonnerNombreArticles(), 0u);
  EXPECT_NE(Xi(112), nullptr);  // emptied, still usable
  // Counter 43 falls from 10 to 0 because .DEV is now empty, while 35 stays at 20 because .ELE
  // still has its record.
  EXPECT_EQ(compteurs_[43], 0);
  EXPECT_EQ(compteurs_[35], 20);
  EXPECT_EQ(compteurs_[61], 7);
  Ajouter(112, 5);
  EXPECT_EQ(Table(112)->DonnerNombreArticles(), 1u);
}

TEST_F(Nettoyage, AFailingStepStopsTheCleaning) {
  // The throwing step replaces the tracing one, so the last key in the trace is the step before
  // it.
  EnregistrerEtapeNettoyage("KorNettoyageAbsences", "essai", [] { throw Exception("absences en erreur"); });
  Ajouter(112, 1);
  EXPECT_THROW(NettoyerBase(), Exception);
  EXPECT_EQ(trace_.back(), "KorNettoyageDevoirs");
  EXPECT_EQ(Table(112)->DonnerNombreArticles(), 1u);  // nothing after the failing step ran
}

TEST(NettoyageCompteurs, FortyCountersInTheirOrder) {
  EXPECT_EQ(COMPTEURS_TABLES_NETTOYEES.front(), 43);
  EXPECT_EQ(COMPTEURS_TABLES_NETTOYEES.back(), 32);
  // This test does not use the fixture and links no counter to a table, so a counter filled with 3
  // must still be 3.
  TCompteursBase c{};
  c.fill(3);
  RemettreAZeroCompteursTablesVides(c);  // no table named: nothing changes
  EXPECT_EQ(c[43], 3);
}

}  // namespace
}  // namespace korvale
