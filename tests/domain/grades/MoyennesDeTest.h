#pragma once
// The set-up of the averages tests: the coefficients' set-up (a class 6A with a maths service)
// with the assignments and grades registered, the base's school year divided in trimesters and
// the first trimester selected (the selection given back after each test). Helpers make
// students, assignments with their grades, and compute for a student.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "domain/grades/KorDevoir.h"
#include "domain/grades/KorHarmonisation.h"
#include "domain/grades/KorMoyennes.h"
#include "domain/grades/KorNoteDEleve.h"
#include "domain/grades/KorRelationDevoirService.h"
#include "domain/grades/KorRelationProfMetaMatiere.h"
#include "domain/reference/KorService.h"
#include "tests/domain/grades/CoefficientsDeTest.h"

namespace korvale::essai {

constexpr TNote N(uint32_t entier, uint32_t centiemes = 0) { return ComposerNote(entier, centiemes); }

class MoyennesDeTest : public CoefficientsDeTest {
 protected:
  void AvantBase() override {
    CoefficientsDeTest::AvantBase();
    crochetsDevoir_ = CrochetsDevoir();
    InitialiserRelationProfMetaMatiere();
    InitialiserDevoir();
    InitialiserNoteDEleve();
  }
  void SetUp() override {
    CoefficientsDeTest::SetUp();
    TParametresBase& b = ParametresBase();
    b.DebutAnneeScolaire = JourScolaire(9, 2);
    b.FinAnneeScolaire = JourScolaire(7, 4);
    const double bornes[6] = {JourScolaire(12, 1), JourScolaire(3, 8), JourScolaire(7, 4), JourScolaire(1, 25),
                              JourScolaire(7, 5), 0};
    std::copy(std::begin(bornes), std::end(bornes), b.BornesDecoupage);
    b.DecoupageParDefaut = 1;
    selection_.emplace();
    SelectionnerPeriode(2, 1);
  }
  void TearDown() override {
    selection_.reset();
    CoefficientsDeTest::TearDown();
    for (uint32_t famille : {0x1B0000u, 0x340000u, 0x350000u, 0x380000u}) EnregistrerFamilleRequetes(famille, 0, nullptr);
    CrochetsDevoir() = crochetsDevoir_;
    ModeHarmonisation() = 0;
  }

  // A student of `classeEleve` from the start of the year to `fin`.
  uint32_t Eleve(const std::string& nom, uint32_t classeEleve, double fin = FIN_DES_TEMPS) {
    const uint32_t e = CreerE(nom);
    return e != 0 && AffecterEleveAClasse(e, classeEleve, JourScolaire(9, 2), fin) ? e : 0;
  }
  // An assignment of `s` counting in `periode` (and `seconde`), with the grades of `notes` (student, grade)
  // and its statistics.
  static uint32_t Devoir(uint32_t s, const std::vector<std::pair<uint32_t, TNote>>& notes, uint32_t periode = 1,
                         double date = JourScolaire(10, 1), uint16_t coefficient = 256, uint32_t seconde = 0) {
    return DevoirDeLignes(s, {{s, periode, seconde}}, notes, date, coefficient);
  }
  // An assignment of a group service as the assignment form gives it: one line per class part
  // of the group (the parts' relations are the ones the computations walk).
  static uint32_t DevoirDeGroupe(uint32_t s, const std::vector<std::pair<uint32_t, TNote>>& notes, uint32_t periode = 1) {
    std::vector<TElementServiceDevoir> lignes;
    for (uint32_t partie : ListerServicesRegroupes(s)) lignes.push_back({partie, periode, 0});
    return DevoirDeLignes(s, lignes, notes, JourScolaire(10, 1), 256);
  }
  static uint32_t DevoirDeLignes(uint32_t s, const std::vector<TElementServiceDevoir>& lignes,
                                 const std::vector<std::pair<uint32_t, TNote>>& notes, double date, uint16_t coefficient) {
    TDescriptionDevoir d;
    d.Service = s;
    d.Date = date;
    d.Coefficient = coefficient;
    if (!CreerDevoirAvecServices(d, lignes)) return 0;
    const uint32_t devoir = TableDevoir().NumeroCourant();
    for (const auto& [eleve, note] : notes)
      if (!CreerNoteDEleve(note, eleve, devoir, false)) return 0;
    RecalculerStatistiquesDevoir(devoir);
    return devoir;
  }
  static void Facultatif(uint32_t s) {
    TableService().SurReference(s, [] {
      TArticleService a = ServiceCourant();
      a.Facultatif = 1;
      return ModifierArticleService(a);
    });
  }
  static TMoyennes DeEleve(uint32_t eleve, const std::function<TMoyennes()>& calcul) {
    TMoyennes m;
    TableEleve().SurReference(eleve, [&] { return m = calcul(), true; });
    return m;
  }
  static TMoyennes DansService(uint32_t eleve, uint32_t s) {
    return DeEleve(eleve, [s] { return CalculerMoyennesEleveService(s, 0, 0, true, true); });
  }

  std::optional<TSelectionPeriodeSauvee> selection_;

 private:
  TCrochetsDevoir crochetsDevoir_;
};

}  // namespace korvale::essai
