/*
 * Test fixture layered on the punishments' one: it adds the sanction and dossier tables, saves the
 * global hooks and criteria it is about to disturb, and restores them at teardown. Static helpers
 * create sanctions and reasons and answer their record numbers, and a last one reads the recap
 * table back as plain pairs that a test can compare.
 */
#pragma once
// The set-up of the punishment and sanction recap's tests: the punishments' base with the
// sanctions, their natures and the dossier subjects (the reasons); every nature of both kinds
// chosen in the criteria, which are put back after each test. Process-wide state: one test at a
// time.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "domain/schoollife/KorDossier.h"
#include "domain/schoollife/KorElementDossier.h"
#include "domain/schoollife/KorFiltrePunitions.h"
#include "domain/schoollife/KorNatureSanction.h"
#include "domain/schoollife/KorObjetDossier.h"
#include "domain/schoollife/KorSanction.h"
#include "screens/discipline/KorAffRecapPunitionSanction.h"
#include "tests/domain/schoollife/PunitionsDeTest.h"

namespace korvale::essai {

class RecapPunitionsDeTest : public PunitionsDeTest {
 protected:
  void InitialiserTables() override {
    // Both hook sets are copied before any table is initialised, so TearDown can put back what
    // stood before this fixture.
    crochetsDossier_ = CrochetsDossier();
    crochetsNatures_ = CrochetsNatureSanction();
    PunitionsDeTest::InitialiserTables();
    InitialiserObjetDossier();
    InitialiserDossier();
    InitialiserElementDossier();
    InitialiserSanction();
    CreerArticlesParDefautNatureSanction();
  }
  void SetUp() override {
    PunitionsDeTest::SetUp();
    // Copied before the assignments below overwrite the natures; TearDown restores the whole
    // criteria, including whatever a test changed in them.
    criteresPunitions_ = FiltrePunitionsDateDemande();
    criteresSanctions_ = FiltreSanctions();
    CreerArticlesParDefautNaturePunition();
    std::vector<uint32_t> natures = TableNaturePunition().Numeros();
    std::sort(natures.begin(), natures.end());
    FiltrePunitionsDateDemande().Natures = natures;
    natures = TableNatureSanction().Numeros();
    // 0 is no record number from the table, so it is added by hand, then sorted to the front: {3,
    // 1} becomes {0, 1, 3}.
    natures.push_back(0);
    std::sort(natures.begin(), natures.end());
    FiltreSanctions().Natures = natures;
  }
  void TearDown() override {
    LibererTableRecap();
    // The sort columns go back to fixed values, not to saved ones, so a test's sort does not carry
    // over to the next.
    ColonneTriPunitions = "1_P";
    ColonneTriSanctions = "1_S";
    FiltrePunitionsDateDemande() = criteresPunitions_;
    FiltreSanctions() = criteresSanctions_;
    PunitionsDeTest::TearDown();
    for (uint32_t famille : {0x890000u, 0x8D0000u, 0x8E0000u}) EnregistrerFamilleRequetes(famille, 0, nullptr);
    CrochetsDossier() = crochetsDossier_;
    CrochetsNatureSanction() = crochetsNatures_;
  }
  // A fixed day of the autumn.
  static double Jour(int32_t jour) { return 46280 + jour; }
  // Answers 0 when no nature has this kind; the callback returns true once one is found.
  static uint32_t NatureSanction(uint8_t genre) {
    uint32_t trouvee = 0;
    ParcourirNaturesSanction([&] {
      if (NatureSanctionCourante().Genre == genre) trouvee = TableNatureSanction().NumeroCourant();
      return trouvee != 0;
    });
    return trouvee;
  }
  // The number is read from the table's current record straight after the creation; 0 means the
  // creation was refused.
  static uint32_t Sanction(uint32_t eleve, uint32_t nature, double date, const std::string& commentaire = "") {
    TArticleSanction s;
    InitialiserArticleSanction(s);
    s.NumeroEleve = eleve;
    s.NumeroNatureSanction = nature;
    s.DateSanction = date;
    s.Commentaire.Ecrire(commentaire);
    return CreerSanction(s) ? TableSanction().NumeroCourant() : 0;
  }
  static uint32_t Sanction(const TArticleSanction& s) { return CreerSanction(s) ? TableSanction().NumeroCourant() : 0; }
  static uint32_t Motif(const std::string& nom) {
    TArticleObjetDossier a{};
    a.Genre = 0;
    a.Nom.Ecrire(nom);
    a.Couleur = COULEUR_OBJET_DOSSIER_BLANC;
    return CreerObjetDossier(a) ? TableObjetDossier().NumeroCourant() : 0;
  }
  // The record numbers of the table's rows in key 1 order, each with its kind.
  static std::vector<std::pair<bool, uint32_t>> Lignes() {
    // The kind goes with the number because punishments and sanctions are numbered in separate
    // tables: punishment 4 and sanction 4 give {true, 4} and {false, 4}. Without a recap table the
    // list is empty.
    std::vector<std::pair<bool, uint32_t>> v;
    if (!TableRecap) return v;
    // The walk moves the table's current row, so a test must read its row again afterwards.
    for (bool ok = LirePremierXi(TableRecap, 1); ok; ok = LireSuivantXi(TableRecap, 1))
      v.push_back({LigneRecapCourante().EstPunition != 0, LigneRecapCourante().Numero});
    return v;
  }

 private:
  TCrochetsDossier crochetsDossier_;
  TCrochetsNatureSanction crochetsNatures_;
  TFiltrePunitions criteresPunitions_;
  TFiltreSanctions criteresSanctions_;
};

}  // namespace korvale::essai
