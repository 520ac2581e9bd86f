#pragma once
// The report-card tests' school: two classes and six students in the first trimester. 6A has maths
// (with an oral sub-service), french (no assignment) and an optional latin; 6B has its own maths.
// The standard kind shows the points and the rank.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "domain/grades/KorAppreciation.h"
#include "domain/grades/KorBulletin.h"
#include "domain/grades/KorSousMatiere.h"
#include "domain/structure/KorClasse.h"
#include "screens/grades/KorAffBulletin.h"
#include "tests/domain/grades/MoyennesDeTest.h"

namespace korvale::essai {

// Wraps every 20 characters, as the report-card page's memo would at some width.
struct MesureVingt : IMesureTexteBulletin {
  std::vector<std::string> Couper(const std::string& texte, int32_t) override {
    std::vector<std::string> lignes;
    for (size_t i = 0; i < texte.size(); i += 20) lignes.push_back(texte.substr(i, 20));
    return lignes;
  }
};

// Two classes and six students in the first trimester: 6A has maths (with an oral sub-service),
// french (no assignment) and an optional latin; 6B has its own maths. The standard kind shows
// the points.
class BulletinDeTest : public MoyennesDeTest {
 protected:
  void AvantBase() override {
    MoyennesDeTest::AvantBase();
    InitialiserBulletin();
    InitialiserAppreciation();
  }
  void SetUp() override {
    MoyennesDeTest::SetUp();
    CreerBulletinsParDefaut();
    ASSERT_GT(DonnerNombreArticlesXi(TableBulletin().Xi()), 0u);
    LirePremierXi(TableBulletin().Xi(), 1);
    TArticleBulletin b = BulletinCourant();
    b.Options7a35[22 - 7] = 1;  // points
    b.Options7a35[19 - 7] = 1;  // rank
    ASSERT_TRUE(ModifierBulletin(b));
    sixiemeB = CreerC("6B");
    for (const char* nom : {"ALBERT", "BRUNO", "CELINE"}) elevesA.push_back(Eleve(nom, classe));
    for (const char* nom : {"DAVID", "EMMA", "FANNY"}) elevesB.push_back(Eleve(nom, sixiemeB));
    oral = SousService(service, CreerSM(maths, "Oral"));
    francais = Service(CreerM("FRANCAIS"), prof, classe, 0);
    latin = Service(CreerM("LATIN"), prof, classe, 0);
    mathsB = Service(maths, prof, sixiemeB, 0);
    ASSERT_NE(oral * francais * latin * mathsB, 0u);
    Facultatif(latin);
    const uint32_t a = elevesA[0], b2 = elevesA[1], c = elevesA[2];
    ASSERT_NE(Devoir(service, {{a, N(12)}, {b2, N(8)}, {c, NOTE_ABSENT}}), 0u);
    ASSERT_NE(Devoir(service, {{a, N(14)}, {b2, N(10)}, {c, NOTE_ABSENT}}), 0u);
    ASSERT_NE(Devoir(latin, {{a, N(12)}, {b2, N(9, 50)}}), 0u);
    ASSERT_NE(Devoir(mathsB, {{elevesB[0], N(15)}}), 0u);
    sources.Parametres[17] = sources.Parametres[18] = 1;  // services without appreciation are printed
  }
  const TDetailLigneBulletin* Rang(const TContenuBulletin& c, uint32_t s) const {
    auto it = std::find_if(c.Details.begin(), c.Details.end(), [&](const TDetailLigneBulletin& d) { return d.Service == s; });
    return it == c.Details.end() ? nullptr : &*it;
  }

  uint32_t sixiemeB = 0, oral = 0, francais = 0, latin = 0, mathsB = 0;
  std::vector<uint32_t> elevesA, elevesB;
  TSourcesBulletin sources;
};

}  // namespace korvale::essai
