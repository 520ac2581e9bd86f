/*
 * Builds the records a brevet sheet needs around one class: level, class, series, subject
 * families, services, students, then assignments, an order that matters because later steps use
 * the record numbers of earlier ones. A service and a discipline of the series meet through the
 * subject family that both refer to. The static helpers turn a creation into a record number, with
 * 0 for failure, and SetUp asserts against that 0. The brevet rounding switch lives in the shared
 * base parameters, so SetUp sets it aside and TearDown gives it back.
 */
#pragma once
// The brevet sheet tests' school: a third-form class 3A in a series of four disciplines and two
// students of the series in the first trimester. French (coefficient 2) and maths are counted,
// latin is optional, history is indicative and a fifth discipline, both optional and indicative,
// is never shown. French has no teaching service in 3A. ALBERT has 12.30 in maths, 14.50 in latin
// and 11.00 in history; BRUNO has 8.00 in maths and 9.00 in latin.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/competences/KorInfosBrevetEleve.h"
#include "domain/grades/KorAppreciationBrevet.h"
#include "domain/grades/KorExamenScolaire.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorMatiere.h"
#include "domain/structure/KorMetaMatiere.h"
#include "domain/structure/KorNiveau.h"
#include "tests/domain/grades/MoyennesDeTest.h"

namespace korvale::essai {

class FicheBrevetDeTest : public MoyennesDeTest {
 protected:
  void AvantBase() override {
    MoyennesDeTest::AvantBase();
    InitialiserExamenScolaire();
    InitialiserAppreciationBrevet();
    InitialiserInfosBrevetEleve();
  }
  void SetUp() override {
    MoyennesDeTest::SetUp();
    // Saved before any assertion here can leave SetUp: googletest runs TearDown even after a fatal
    // failure in SetUp, and TearDown writes this value back.
    arrondiAvant = ParametresBase().ArrondiSuperieurBrevet;
    ParametresBase().ArrondiSuperieurBrevet = 0;
    niveau3 = DonnerReferenceNiveauQuatriemeOuTroisieme(1);
    if (niveau3 == 0) niveau3 = CreerN("3EME");
    ASSERT_NE(niveau3, 0u);
    troisieme = CreerC("3A", niveau3);
    ASSERT_NE(troisieme, 0u);
    examen = Examen("ESSAI", "coll\xE8ge, option LV2");
    ASSERT_NE(examen, 0u);
    // ModifierExamenClasse takes no class number, so it runs inside SurReference, which is given
    // 3A as the record to work on.
    ASSERT_TRUE(TableClasse().SurReference(troisieme, [&] { return ModifierExamenClasse(examen); }));
    francais = Famille("FR-B", "FRANCAIS BREVET");
    mathsB = Famille("MA-B", "MATHEMATIQUES BREVET");
    latinB = Famille("LA-B", "LATIN BREVET");
    histoire = Famille("HG-B", "HISTOIRE BREVET");
    cache = Famille("CA-B", "CACHEE BREVET");
    ASSERT_TRUE(francais != 0 && mathsB != 0 && latinB != 0 && histoire != 0 && cache != 0);
    // The two flags before the coefficient are optional, then indicative. A coefficient keeps its
    // whole part in the high byte and hundredths in the low one: 512 is 2.00, 256 is 1.00.
    ASSERT_TRUE(CreerExamenMatiere(francais, examen, 1, 0, 0, 512, "101"));
    ASSERT_TRUE(CreerExamenMatiere(mathsB, examen, 2, 0, 0, 256, "102"));
    ASSERT_TRUE(CreerExamenMatiere(latinB, examen, 3, 1, 0, 256, "103"));
    ASSERT_TRUE(CreerExamenMatiere(histoire, examen, 4, 0, 1, 256, "104"));
    ASSERT_TRUE(CreerExamenMatiere(cache, examen, 5, 1, 1, 256, "105"));
    sMaths = Service(Matiere("MATHS3", "MA3", mathsB), prof, troisieme, 0);
    sLatin = Service(Matiere("LATIN3", "LA3", latinB), prof, troisieme, 0);
    sHistoire = Service(Matiere("HISTOIRE3", "HI3", histoire), prof, troisieme, 0);
    ASSERT_NE(sMaths, 0u);
    ASSERT_NE(sLatin, 0u);
    ASSERT_NE(sHistoire, 0u);
    albert = EleveSerie("ALBERT");
    bruno = EleveSerie("BRUNO");
    // The product is 0 as soon as either number is 0, so one assertion covers both students.
    ASSERT_NE(albert * bruno, 0u);
    ASSERT_NE(Devoir(sMaths, {{albert, N(12, 30)}, {bruno, N(8)}}), 0u);
    ASSERT_NE(Devoir(sLatin, {{albert, N(14, 50)}, {bruno, N(9)}}), 0u);
    ASSERT_NE(Devoir(sHistoire, {{albert, N(11)}}), 0u);
  }
  void TearDown() override {
    ParametresBase().ArrondiSuperieurBrevet = arrondiAvant;
    MoyennesDeTest::TearDown();
    for (uint32_t famille : {0x0F0000u, 0x1A0000u, 0x3A0000u}) EnregistrerFamilleRequetes(famille, 0, nullptr);
  }

  // The number is read from the table's current record, so nothing may move the table between the
  // creation and this read.
  static uint32_t Examen(const std::string& nom, const std::string& description) {
    return CreerExamenScolaire(nom, "S\xE9rie " + nom, description, "") ? TableExamenScolaire().NumeroCourant() : 0;
  }
  static uint32_t Famille(const std::string& code, const std::string& libelle) {
    return CreerMetaMatiere(code, libelle, 1) ? TableMetaMatiere().NumeroCourant() : 0;
  }
  static uint32_t Matiere(const std::string& libelle, const std::string& code, uint32_t famille) {
    return CreerMatiere(libelle, code, famille, false, 0) ? TableMatiere().NumeroCourant() : 0;
  }
  // ~0u selects the fixture's own series, which leaves 0 free to be passed as a value of its own.
  // Needs troisieme, and examen for the default, to be set already.
  uint32_t EleveSerie(const std::string& nom, uint32_t serie = ~0u) {
    const uint32_t e = Eleve(nom, troisieme);
    const uint32_t s = serie == ~0u ? examen : serie;
    if (e == 0 || !TableEleve().SurReference(e, [&] { return TableEleve().ModifierChamp(ChampEleve::SerieExamen, &s, 0x020F); }))
      return 0;
    return e;
  }

  uint8_t arrondiAvant = 0;
  uint32_t niveau3 = 0, troisieme = 0, examen = 0;
  uint32_t francais = 0, mathsB = 0, latinB = 0, histoire = 0, cache = 0;
  uint32_t sMaths = 0, sLatin = 0, sHistoire = 0;
  uint32_t albert = 0, bruno = 0;
};

}  // namespace korvale::essai
