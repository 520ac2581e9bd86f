#include "screens/orientation/KorAffStatOrientation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <tuple>
#include <set>
#include <string>
#include <vector>

#include "tests/screens/orientation/StatOrientationDeTest.h"

namespace korvale {
namespace {

// Column numbers of the model.
constexpr int32_t NIVEAU = 0, CLASSE = 1, ORIENTATION = 3, ELEVE = 5, SEXE = 6, ZONE = 8, CYCLE = 12, ACCUEIL = 13;

class StatOrientation : public essai::StatOrientationDeTest {
 protected:
  // Eight students over two classes; `noms` finds them back.
  void HuitEleves() {
    const struct {
      const char* nom;
      size_t classe;
      uint8_t sexe;
      std::vector<TRang> rangs;
      bool cap, zone;
    } fiches[] = {
        {"ALBERT", 0, 1, {{6, 1}}, false, true},
        {"BRUN", 0, 0, {{5, 1}}, false, true},
        {"CARON", 0, 1, {{4, 1}}, true, true},
        {"DUPONT", 0, 0, {{1, 1}, {1, 2}, {1, 3}}, false, true},
        {"EVRARD", 1, 1, {{1, 1}, {6, 1}}, true, false},
        {"FAURE", 1, 0, {{4, 1}, {6, 1}}, false, true},
        {"GIRARD", 1, 1, {{3, 1}}, false, true},
        {"HUET", 1, 0, {{1, 2}}, false, true},
    };
    for (const auto& f : fiches) {
      const uint32_t e = Eleve(f.nom, f.classe, f.sexe, f.rangs, f.cap ? cap : seconde, f.zone);
      ASSERT_NE(e, 0u) << f.nom;
      noms[f.nom] = e;
    }
  }
  int32_t PositionEleve(const std::string& nom) {
    return int32_t(DonnerPositionArticleXi(TableEleve().Xi(), noms.at(nom), 2));
  }
  // The students of a step's detail rows, by their position in name order.
  std::set<int32_t> ElevesComptes(uint8_t etape) {
    std::set<int32_t> vus;
    ParcourirLignesStat(
        *contexte, [&] { return vus.insert(int32_t{LigneStatCourante(*contexte).Valeurs[ELEVE]}), false; }, false, 4, etape);
    return vus;
  }
  std::map<std::string, uint32_t> noms;
};

// The effective orientation falls back on the definitive decision, then on the council
// decision; the definitive decision on the council decision. Only rank 1 of a kind counts.
TEST_F(StatOrientation, EachStudentCountsOnceWithTheFallbacksOfTheLastSteps) {
  HuitEleves();
  Modele({CLASSE, SEXE, ORIENTATION, ELEVE});
  const struct {
    uint8_t etape;
    std::vector<const char*> comptes;
  } cas[] = {
      {6, {"ALBERT", "BRUN", "CARON", "EVRARD", "FAURE"}},
      {5, {"BRUN", "CARON", "FAURE"}},
      {4, {"CARON", "FAURE"}},
      {3, {"GIRARD"}},
      // DUPONT's requests of ranks 2 and 3 and HUET's only request, of rank 2, are not counted.
      {1, {"DUPONT", "EVRARD"}},
      {2, {}},
  };
  for (const auto& c : cas) {
    PremiereEtapeChoisie = c.etape;
    Calculer();
    std::set<int32_t> attendus;
    for (const char* nom : c.comptes) attendus.insert(PositionEleve(nom));
    EXPECT_EQ(ElevesComptes(0), attendus) << int(c.etape);
    EXPECT_EQ(CompterLignesDetail(*contexte, 0), c.comptes.size()) << int(c.etape);
  }
}

// A row without a zone is keyed 50000 and comes after every zone, subtotals included. With
// two shown columns, the third key is the column of display order 14 and the fourth is 50000.
TEST_F(StatOrientation, MissingValuesGroupLastAndTwoColumnsKeyTheRestByOrder14) {
  HuitEleves();
  Modele({ZONE, SEXE});
  TArticleModeleOrientation m = ModeleOrientationCourant();
  // The cycle takes display order 14 (swapped by copy: the record is packed).
  const uint32_t rangCycle = m.Rangs[CYCLE];
  m.Rangs[CYCLE] = m.Rangs[ACCUEIL];
  m.Rangs[ACCUEIL] = rangCycle;
  ASSERT_EQ(uint32_t{m.Rangs[CYCLE]}, 14u);
  ASSERT_TRUE(ModifierModeleOrientationCourant(m));
  PremiereEtapeChoisie = 6;
  ProfondeurStat = 4;
  Calculer();
  EXPECT_EQ(contexte->Critere3, 14);
  EXPECT_EQ(contexte->Critere4, 14);
  const auto lignes = Lignes(0);
  ASSERT_FALSE(lignes.empty());
  EXPECT_EQ(lignes.back().cle1, CLE_STAT_ABSENTE);
  EXPECT_EQ(lignes.back().niveau, 4);
  int32_t sansZone = 0;
  for (const auto& l : lignes) {
    if (l.niveau == 4) {
      EXPECT_EQ(l.cle4, CLE_STAT_ABSENTE);
      EXPECT_TRUE(l.cle3 == 2 || l.cle3 == 3) << l.cle3;  // short or long cycle
    }
    if (l.cle1 == CLE_STAT_ABSENTE && l.niveau == 1) {
      EXPECT_EQ(l.effectif, 1);
    }
    sansZone += l.cle1 == CLE_STAT_ABSENTE;
  }
  EXPECT_EQ(sansZone, 4);  // EVRARD's detail row and its three subtotals
  // The zone's group holds the four others and its values show the zone's position.
  EXPECT_EQ(lignes.front().niveau, 1);
  EXPECT_EQ(lignes.front().effectif, 4);
}

// The depth decides which levels a computation shows; the student as first criterion shows the
// detail rows alone and opens every level for the next computations.
TEST_F(StatOrientation, DepthAndTheStudentColumnDecideTheShownRows) {
  HuitEleves();
  PremiereEtapeChoisie = 6;
  const struct {
    std::vector<int32_t> colonnes;
    int32_t profondeur, profondeurApres;
    std::vector<int32_t> niveaux;  // the levels shown, each once
  } cas[] = {
      {{CLASSE, SEXE, ORIENTATION, ELEVE}, 1, 1, {1}},
      {{CLASSE, SEXE, ORIENTATION, ELEVE}, 2, 2, {1, 2}},
      {{CLASSE, SEXE, ORIENTATION, ELEVE}, 4, 4, {1, 2, 3, 4}},
      {{ELEVE, CLASSE}, 1, 4, {4}},
      // The student second: the subtotals of levels 2 and 3 stay hidden.
      {{CLASSE, ELEVE, SEXE}, 4, 4, {1, 4}},
  };
  for (const auto& c : cas) {
    Modele(c.colonnes);
    ProfondeurStat = c.profondeur;
    Calculer();
    EXPECT_EQ(ProfondeurStat, c.profondeurApres);
    auto niveaux = NiveauxVisibles(0);
    std::set<int32_t> distincts(niveaux.begin(), niveaux.end());
    EXPECT_EQ(std::vector<int32_t>(distincts.begin(), distincts.end()), c.niveaux) << c.colonnes.size();
    EXPECT_EQ(CompterLignesVisibles(*contexte, 0), niveaux.size());
    // The student first: one shown row per counted row.
    if (c.niveaux == std::vector<int32_t>{4}) {
      EXPECT_EQ(niveaux.size(), CompterLignesDetail(*contexte, 0));
    }
  }
}

// Subtotals count their detail rows and take their share of the step's detail rows.
TEST_F(StatOrientation, SubtotalsCountTheirRowsAndTheirShareOfTheStep) {
  for (int i = 0; i < 12; ++i)
    ASSERT_NE(Eleve("E" + std::to_string(10 + i), i < 3 ? 0 : 1, uint8_t(i % 2), {{6, 1}}, seconde), 0u);
  Modele({CLASSE, SEXE});
  PremiereEtapeChoisie = 6;
  ProfondeurStat = 4;
  Calculer();
  EXPECT_EQ(CompterLignesDetail(*contexte, 0), 12u);
  std::vector<std::pair<int32_t, double>> premiers;
  ParcourirLignesStat(
      *contexte,
      [&] {
        premiers.emplace_back(int32_t{LigneStatCourante(*contexte).Effectif}, double{LigneStatCourante(*contexte).Pourcentage});
        return false;
      },
      false, 1, 0);
  EXPECT_EQ(premiers, (std::vector<std::pair<int32_t, double>>{{3, 25.0}, {9, 75.0}}));
  // Levels 2 and 3 add up to their level-1 subtotal; detail rows keep no count.
  int32_t deuxieme = 0, troisieme = 0;
  for (const auto& l : Lignes(0)) {
    deuxieme += l.niveau == 2 ? l.effectif : 0;
    troisieme += l.niveau == 3 ? l.effectif : 0;
    if (l.niveau == 4) {
      EXPECT_EQ(l.effectif, 0);
    }
  }
  EXPECT_EQ(deuxieme, 12);
  EXPECT_EQ(troisieme, 12);
  // A subtotal shows its group's values in the criteria's columns only.
  ASSERT_TRUE(PositionnerLigneEtape(*contexte, 1, 0));
  const TLigneStatOrientation& l = LigneStatCourante(*contexte);
  EXPECT_EQ(int32_t{l.Valeurs[CLASSE]}, int32_t(l.Cle1));
  EXPECT_EQ(int32_t{l.Valeurs[SEXE]}, 0);
  EXPECT_EQ(int32_t{l.Valeurs[NIVEAU]}, 0);
}

// Expanding a level-1 subtotal opens the next level only; collapsing it hides every level under
// it; the second step's rows, whose first group has the keys of the first step's last, never move.
TEST_F(StatOrientation, ExpandAndCollapseStayWithinTheGroupAndTheStep) {
  HuitEleves();
  Modele({CLASSE, SEXE, ORIENTATION, ELEVE});
  PremiereEtapeChoisie = 6;
  SecondeEtapeChoisie = 3;  // GIRARD alone, of 3B
  ProfondeurStat = 1;
  Calculer(true);
  auto cles = [](const std::vector<TVue>& v) {
    std::vector<std::tuple<uint32_t, bool>> r;
    for (const auto& l : v) r.emplace_back(l.numero, l.visible);
    return r;
  };
  const auto seconde = cles(Lignes(1));
  ASSERT_EQ(NiveauxVisibles(0), (std::vector<int32_t>{1, 1}));
  ASSERT_TRUE(PositionnerLigneEtape(*contexte, 1, 0));
  const uint32_t classeA = DonnerNumeroCourantXi(contexte->Table);
  BasculerDetailLigne(*contexte);
  EXPECT_EQ(DonnerNumeroCourantXi(contexte->Table), classeA);  // the row itself stays current
  EXPECT_EQ(NiveauxVisibles(0), (std::vector<int32_t>{1, 2, 2, 1}));  // 3A's girls and boys
  ASSERT_TRUE(PositionnerLigneEtape(*contexte, 2, 0));
  BasculerDetailLigne(*contexte);
  EXPECT_EQ(NiveauxVisibles(0), (std::vector<int32_t>{1, 2, 3, 2, 1}));
  ASSERT_TRUE(PositionnerLigneEtape(*contexte, 3, 0));
  BasculerDetailLigne(*contexte);  // a level-3 subtotal shows its detail rows
  EXPECT_EQ(NiveauxVisibles(0), (std::vector<int32_t>{1, 2, 3, 4, 2, 1}));
  ASSERT_TRUE(PositionnerLigneEtape(*contexte, 4, 0));
  BasculerDetailLigne(*contexte);  // a detail row changes nothing
  EXPECT_EQ(NiveauxVisibles(0), (std::vector<int32_t>{1, 2, 3, 4, 2, 1}));
  ASSERT_TRUE(LireArticleXi(contexte->Table, classeA));
  BasculerDetailLigne(*contexte);
  EXPECT_EQ(NiveauxVisibles(0), (std::vector<int32_t>{1, 1}));
  ASSERT_TRUE(PositionnerLigneEtape(*contexte, 2, 0));
  BasculerDetailLigne(*contexte);  // 3B, the last group of the first step
  EXPECT_EQ(NiveauxVisibles(0), (std::vector<int32_t>{1, 1, 2, 2}));
  EXPECT_EQ(cles(Lignes(1)), seconde);
  EXPECT_EQ(NiveauxVisibles(1), (std::vector<int32_t>{1}));
}

}  // namespace
}  // namespace korvale
