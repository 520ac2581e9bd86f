// The base the server serves, opened as the server opens it at start-up (its engine, its file
// manager, every unit the program starts): the steps the units registered for a load act on the
// base before any client is given it, once per read.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <iostream>
#include <sstream>
#include <string>

#include "domain/DemarrageDomaine.h"
#include "domain/grades/KorAppreciation.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPlacesGrille.h"
#include "domain/schoollife/KorAbsence.h"
#include "domain/schoollife/KorAbsenceDatee.h"
#include "domain/schoollife/KorRetard.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorEleveCreation.h"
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
    {".RCR", "substitute courses: made by the timetable import and the teacher-absence conversion"},
    {".RGC", "group-class relations: only groups without students hold them"},
    {".RMM", "MEF programmes: filled with the MEFs by the national imports"},
    {".RPN", "profession-situation pairs: a SCONET nomenclature, filled by the national import"},
    {".SEQ", "GEP sequence codes: filled by the GEP import"},
    {".SIT", "family situations: a SCONET nomenclature, filled by the national import"},
    {".STE", "student statuses: a SCONET nomenclature, filled by the national import"},
};

class ChargementServeur : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    donnees_ = new essai::TDossierEssai("chargementserveur_donnees");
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
  std::string Nom() const { return dossier / "Lycee.KOR"; }

  // Made by each run of the suite (a repeated run starts it again after its end freed it).
  static inline essai::TDossierEssai* donnees_ = nullptr;
  essai::TDossierEssai dossier{"chargementserveur"};
};

// A base kept by date whose absence and lateness were entered on the grid (as a base of an
// earlier program, or one whose setting was just turned on, holds them): once the server has read
// it, both are dated records at the same times, and a second read moves nothing more.
TEST_F(ChargementServeur, TheServersReadOfABaseKeptByDateDatesItsAbsencesOnce) {
  std::string erreur;
  uint32_t eleve = 0;
  TDateTime heureAbsence = 0, heureRetard = 0;
  {
    TMoteurRadirir moteur;
    ASSERT_TRUE(moteur.ChargerBase(Nom(), erreur, true, [&] {
      ASSERT_TRUE(CreerClasse("4A"));
      ASSERT_TRUE(CreerEleve("ROUX", "Ines", TableClasse().NumeroCourant(), 40000));
      eleve = TableEleve().NumeroCourant();
      const uint32_t jour = uint32_t(DonnerPlacesParJour());
      const uint32_t debut = 15 * jour + 2, retard = 17 * jour + 1;
      ASSERT_TRUE(CreerAbsenceEleve(eleve, debut, debut + 3, 0, 0));
      ASSERT_TRUE(CreerRetard(eleve, retard, 0, 0, {}, 5));
      heureAbsence = DonnerDateHeureDePlace(int32_t(debut), false);
      heureRetard = DonnerDateHeureDePlace(int32_t(retard), false);
      ParametresBase().AbsencesDatees = 1;
    })) << erreur;
    // As filled and saved, before any read: still on the grid.
    EXPECT_EQ(TableAbsence().Nombre(), 1u);
    EXPECT_EQ(TableAbsenceDatee().Nombre(), 0u);
    ASSERT_TRUE(moteur.FermerBase(false));
  }
  ASSERT_NE(eleve, 0u);
  for (int lecture = 0; lecture < 2; ++lecture) {
    TMoteurRadirir moteur;
    ASSERT_TRUE(moteur.ChargerBase(Nom(), erreur)) << erreur;
    EXPECT_EQ(ParametresBase().AbsencesDatees, 1) << lecture;
    EXPECT_EQ(TableAbsence().Nombre(), 0u) << lecture;
    EXPECT_EQ(TableRetard().Nombre(), 0u) << lecture;
    ASSERT_EQ(CompterAbsencesDatees(GENRE_ABSENCE_DATEE), 1u) << lecture;
    ASSERT_EQ(CompterAbsencesDatees(GENRE_RETARD_DATE), 1u) << lecture;
    const std::vector<uint32_t> absences = AbsencesDateesDe(eleve, GENRE_ABSENCE_DATEE);
    const std::vector<uint32_t> retards = AbsencesDateesDe(eleve, GENRE_RETARD_DATE);
    ASSERT_EQ(absences.size(), 1u) << lecture;
    ASSERT_EQ(retards.size(), 1u) << lecture;
    EXPECT_EQ(CopieArticle<TArticleAbsenceDatee>(TableAbsenceDatee(), absences[0]).Debut, heureAbsence) << lecture;
    EXPECT_EQ(CopieArticle<TArticleAbsenceDatee>(TableAbsenceDatee(), retards[0]).Debut, heureRetard) << lecture;
    // Saved as read, so that the next read starts from the dated records.
    ASSERT_TRUE(moteur.EnregistrerBase());
    ASSERT_TRUE(moteur.FermerBase(false));
  }
}

// The demonstration school made under the program's own start-up (every domain table served):
// its report-card and transcript appreciations, a general one (no service) among them, are read
// back from the saved base and found again by their key, on each of two reads.
TEST_F(ChargementServeur, TheDemonstrationSchoolsAppreciationsAreReadBackAndFoundByTheirKey) {
  std::string erreur;
  std::vector<TArticleAppreciation> faites;
  {
    TMoteurRadirir moteur;
    ASSERT_TRUE(moteur.ChargerBase(Nom(), erreur, true, [&] {
      RemplirBaseDemonstration();
      ParcourirAppreciations([&] { return faites.push_back(AppreciationCourante()), false; });
    })) << erreur;
    ASSERT_TRUE(moteur.FermerBase(false));
  }
  const auto generaleDeReleve = [](const TArticleAppreciation& a) { return a.Genre == 0 && a.Service == 0; };
  const auto deReleve = [](const TArticleAppreciation& a) { return a.Genre == 0 && a.Service != 0; };
  ASSERT_GT(std::count_if(faites.begin(), faites.end(), generaleDeReleve), 0);
  ASSERT_GT(std::count_if(faites.begin(), faites.end(), deReleve), 0);
  for (int lecture = 0; lecture < 2; ++lecture) {
    TMoteurRadirir moteur;
    ASSERT_TRUE(moteur.ChargerBase(Nom(), erreur)) << erreur << " " << lecture;
    EXPECT_EQ(TableAppreciation().Nombre(), faites.size()) << lecture;
    for (const TArticleAppreciation& a : faites) {
      TTableDomaine::TPosition garde(TableAppreciation());
      ASSERT_TRUE(RechercherAppreciationService(a.Service, a.Eleve, a.Genre, a.Periode, a.Classe))
          << a.Texte.Lire() << " " << lecture;
      EXPECT_EQ(AppreciationCourante().Texte.Lire(), a.Texte.Lire()) << lecture;
    }
    ASSERT_TRUE(moteur.EnregistrerBase());
    ASSERT_TRUE(moteur.FermerBase(false));
  }
}

// The demonstration school under the program's own start-up (every table the server serves): each
// registered table holds records once it is made, but for the few a lower secondary school of its
// kind leaves empty, declared above with their reasons.
// Every registered table with its count, printed for the record; an empty one not declared, or a
// declared one that holds records (the list is then out of date), fails.
TEST_F(ChargementServeur, EveryTableHoldsRecordsButTheDeclaredOnes) {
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
