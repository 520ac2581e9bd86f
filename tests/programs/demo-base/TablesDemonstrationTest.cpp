// The demonstration school under the program's own start-up (every table the server serves): each
// registered table holds records once it is made, but for the few a lower secondary school of its
// kind leaves empty, each declared below with its reason.
#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <sstream>
#include <string>

#include "domain/DemarrageDomaine.h"
#include "domain/structure/TableDomaine.h"
#include "netbase/FormatterEssai.h"
#include "programs/BaseDemonstration.h"
#include "programs/DemarrageServeur.h"
#include "server/MoteurRadirir.h"
#include "tests/domain/structure/DomaineDeTest.h"

namespace korvale {
namespace {

// The tables the demonstration leaves empty, by extension, and why.
const std::map<std::string, std::string> kTablesVides = {
    {".ABF", "dated absences: only a base that keeps its attendance by date and time holds them"},
    {".BAP", "teachers' file follow-ups: written when teachers' files are made and read back"},
    {".COR", "import correspondences: written by the timetable, SCONET and STS imports"},
    {".ENT", "digital-workspace correspondences: brought by the workspace's import"},
    {".IBA", "base information journal: the imports' and conversions' entries"},
    {".LPA", "family links: a SCONET nomenclature, filled by the national import"},
    {".MEF", "MEFs: the national nomenclature, filled by the SCONET and STS imports"},
    {".MSE", "reasons for leaving: a SCONET nomenclature, filled by the national import"},
    {".PON", "professions: a SCONET nomenclature, filled by the national import"},
    {".PRV", "provenances: a SCONET nomenclature, filled by the national import"},
    {".RCM", "class MEFs: filled with the MEFs by the national imports"},
    {".RCR", "substitute courses: made by the timetable import's weekly changes"},
    {".RGC", "group-class relations: only groups without students hold them"},
    {".RMM", "MEF programmes: filled with the MEFs by the national imports"},
    {".RPN", "profession-situation pairs: a SCONET nomenclature, filled by the national import"},
    {".SEQ", "GEP sequence codes: filled by the GEP import"},
    {".SIT", "family situations: a SCONET nomenclature, filled by the national import"},
    {".STE", "student statuses: a SCONET nomenclature, filled by the national import"},
};

class TablesDemonstration : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    essai::PreparerDomaineDeTest();
    FinaliserDomaine();
    std::ostringstream erreurs;
    ASSERT_TRUE(DemarrerUnitesServeur({"korvale-server", "--donnees", donnees_->chemin.string()}, erreurs))
        << erreurs.str();
    InitialiserMoteurRadirir();
  }
  static void TearDownTestSuite() {
    FinaliserDomaine();
    delete donnees_;
    donnees_ = nullptr;
  }
  std::string Nom() const { return dossier / "Demo.KOR"; }

  static inline essai::TDossierEssai* donnees_ = new essai::TDossierEssai("tablesdemonstration_donnees");
  essai::TDossierEssai dossier{"tablesdemonstration"};
};

// Every registered table with its count, printed for the record; an empty one not declared, or a
// declared one that holds records (the list is then out of date), fails.
TEST_F(TablesDemonstration, EveryTableHoldsRecordsButTheDeclaredOnes) {
  std::string erreur;
  std::map<std::string, std::pair<std::string, uint32_t>> comptes;  // extension: name, count
  TMoteurRadirir moteur;
  ASSERT_TRUE(moteur.ChargerBase(Nom(), erreur, true, [&] {
    RemplirBaseDemonstration();
    for (TTableDomaine* t : TablesDomaineEnregistrees())
      if (t->Xi() != nullptr) comptes[t->Description().Extension] = {t->Nom(), t->Nombre()};
  })) << erreur;
  ASSERT_TRUE(moteur.FermerBase(false));
  ASSERT_GT(comptes.size(), 100u);
  std::ostringstream liste;
  for (const auto& [extension, c] : comptes) {
    liste << extension << " " << c.first << " " << c.second << "\n";
    const auto vide = kTablesVides.find(extension);
    if (vide == kTablesVides.end()) {
      EXPECT_GT(c.second, 0u) << extension << " " << c.first << " is empty";
    } else {
      EXPECT_EQ(c.second, 0u) << extension << " " << c.first << " is declared empty (" << vide->second << ")";
    }
  }
  for (const auto& [extension, raison] : kTablesVides)
    EXPECT_TRUE(comptes.count(extension)) << extension << " is declared empty but not served (" << raison << ")";
  std::cout << liste.str();
}

}  // namespace
}  // namespace korvale
