#pragma once
// The class profile's school: a level CINQ with two classes of trimesters, 5B created before 5A,
// one subject family (SCIENCES, physics taught in both classes) and a second family of the level
// with no service (ARTS). In the first trimester: ALICE (girl, 2012, from the Collège Pasteur)
// has 9.00 and BASILE (boy, born 2011, repeating, no school) 20.00 in 5A; CLARA (girl, 2012, from
// the Collège Pasteur) has 12.50 and DAVID (boy, 2012) no grade in 5B. A third class 5C of
// semesters has EMMA with a grade; a fourth, 5D of trimesters, has FELIX without any grade.
#include <gtest/gtest.h>

#include <string>

#include "domain/reference/KorEtablissement.h"
#include "domain/reference/KorRelationNiveauMetaMatiere.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorMatiere.h"
#include "domain/structure/KorMetaMatiere.h"
#include "domain/structure/KorNiveau.h"
#include "foundation/system/DateHeure.h"
#include "tests/domain/grades/MoyennesDeTest.h"

namespace korvale::essai {

class ProfilClasseDeTest : public MoyennesDeTest {
 protected:
  void AvantBase() override {
    MoyennesDeTest::AvantBase();
    InitialiserEtablissement();
  }
  void SetUp() override {
    MoyennesDeTest::SetUp();
    niveau = CreerN("CINQ");
    ASSERT_NE(niveau, 0u);
    c5B = CreerC("5B", niveau);
    c5A = CreerC("5A", niveau);
    c5C = CreerC("5C", niveau);
    c5D = CreerC("5D", niveau);
    ASSERT_TRUE(c5A != 0 && c5B != 0 && c5C != 0 && c5D != 0);
    ASSERT_TRUE(TableClasse().SurReference(c5C, [] { return ModifierNotationClasse(2); }));
    sciences = Famille("SC", "SCIENCES");
    arts = Famille("AR", "ARTS");
    ASSERT_TRUE(sciences != 0 && arts != 0);
    ASSERT_TRUE(CreerRelationNiveauMetaMatiere(niveau, sciences));
    ASSERT_TRUE(CreerRelationNiveauMetaMatiere(niveau, arts));
    ASSERT_TRUE(CreerMatiere("PHYSIQUE", "PH", sciences, false, 0));
    physique = TableMatiere().NumeroCourant();
    ASSERT_TRUE(CreerEtablissement("0450001A", "CP", "COLLEGE PASTEUR", "ORLEANS"));
    pasteur = TableEtablissement().NumeroCourant();
    const uint32_t sA = Service(physique, prof, c5A, 0), sB = Service(physique, prof, c5B, 0);
    const uint32_t sC = Service(physique, prof, c5C, 0), sD = Service(physique, prof, c5D, 0);
    ASSERT_TRUE(sA != 0 && sB != 0 && sC != 0 && sD != 0);
    alice = EleveProfil("ALICE", c5A, 1, 2012, false, pasteur);
    basile = EleveProfil("BASILE", c5A, 0, 2011, true, 0);
    clara = EleveProfil("CLARA", c5B, 1, 2012, false, pasteur);
    david = EleveProfil("DAVID", c5B, 0, 2012, false, 0);
    emma = EleveProfil("EMMA", c5C, 1, 2012, false, 0);
    felix = EleveProfil("FELIX", c5D, 0, 2012, false, 0);
    ASSERT_TRUE(alice && basile && clara && david && emma && felix);
    ASSERT_NE(Devoir(sA, {{alice, N(9)}, {basile, N(20)}}), 0u);
    ASSERT_NE(Devoir(sB, {{clara, N(12, 50)}}), 0u);
    ASSERT_NE(Devoir(sC, {{emma, N(15)}}, 4), 0u);
    (void)sD;
  }

  static uint32_t Famille(const std::string& code, const std::string& libelle) {
    return CreerMetaMatiere(code, libelle, 1) ? TableMetaMatiere().NumeroCourant() : 0;
  }
  uint32_t EleveProfil(const std::string& nom, uint32_t classeEleve, uint8_t sexe, int32_t annee, bool redoublant,
                       uint32_t etablissement) {
    const uint32_t e = Eleve(nom, classeEleve);
    if (e == 0) return 0;
    const double naissance = EncoderDate(annee, 3, 14);
    const uint8_t redoublement = redoublant ? 1 : 0;
    const bool ok = TableEleve().SurReference(e, [&] {
      TTableDomaine& t = TableEleve();
      return t.ModifierChamp(ChampEleve::Sexe, &sexe, 0) && t.ModifierChamp(ChampEleve::DateNaissance, &naissance, 0) &&
             t.ModifierChamp(ChampEleve::RedoublementCourant, &redoublement, 0) &&
             t.ModifierChamp(ChampEleve::EtablissementPrecedent, &etablissement, 0);
    });
    return ok ? e : 0;
  }

  uint32_t niveau = 0, c5A = 0, c5B = 0, c5C = 0, c5D = 0, sciences = 0, arts = 0, physique = 0, pasteur = 0;
  uint32_t alice = 0, basile = 0, clara = 0, david = 0, emma = 0, felix = 0;
};

}  // namespace korvale::essai
