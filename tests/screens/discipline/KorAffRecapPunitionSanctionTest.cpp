#include "screens/discipline/KorAffRecapPunitionSanction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "domain/reference/KorAgent.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorProfesseur.h"
#include "foundation/system/DateHeure.h"
#include "domain/schoollife/MotifsCommuns.h"
#include "screens/discipline/EcnSaisiePunition.h"
#include "tests/screens/discipline/RecapPunitionsDeTest.h"
#include "users/DroitsSession.h"

namespace korvale {
namespace {

class RecapPunitionsTable : public essai::RecapPunitionsDeTest {
 protected:
  void SetUp() override {
    RecapPunitionsDeTest::SetUp();
    eleve = Eleve("DURAND");
  }
  uint32_t Punir(uint8_t genre, double date) { return Punition(Modele(eleve, Nature(genre), date)); }
  uint32_t eleve = 0;
};

// Both bounds are whole days: a punishment late on the last day is kept, one the day after is
// not; a nature left out of the criteria leaves its punishments out whatever their date; the
// sanctions follow the punishments, each block by date.
TEST_F(RecapPunitionsTable, TheBoundsAreWholeDaysAndTheNaturesFilter) {
  const uint32_t premierJour = Punir(GNP_Retenue, Jour(10) + 0.25);
  const uint32_t dernierJour = Punir(GNP_TIG, Jour(20) + 0.75);
  const uint32_t lendemain = Punir(GNP_Retenue, Jour(21));
  const uint32_t veille = Punir(GNP_Retenue, Jour(9) + 0.9);
  const uint32_t devoir = Punir(GNP_Devoir, Jour(15));
  const uint32_t blame = Sanction(eleve, NatureSanction(GNS_Blame), Jour(12));
  const uint32_t avertissement = Sanction(eleve, NatureSanction(GNS_Avertissement), Jour(11));
  const uint32_t tardive = Sanction(eleve, NatureSanction(GNS_Blame), Jour(21));
  ASSERT_NE(premierJour * dernierJour * lendemain * veille * devoir * blame * avertissement * tardive, 0u);
  // Homework left out of the chosen natures.
  std::vector<uint32_t>& natures = FiltrePunitionsDateDemande().Natures;
  natures.erase(std::find(natures.begin(), natures.end(), Nature(GNP_Devoir)));
  RemplirTableRecap(true, true, Jour(10), Jour(20), {eleve});
  TrierPunitionsRecap(1);
  TrierSanctionsRecap(1);
  using L = std::pair<bool, uint32_t>;
  EXPECT_EQ(Lignes(), (std::vector<L>{{true, premierJour}, {true, dernierJour}, {false, avertissement}, {false, blame}}));
  EXPECT_EQ(NombrePunitionsRecap(), 2);
  EXPECT_EQ(NombreSanctionsRecap(), 2);
  // The sanction criteria took the punishment criteria's dates.
  EXPECT_EQ(FiltreSanctions().Debut, FiltrePunitionsDateDemande().DebutDemande);
  EXPECT_EQ(FiltreSanctions().Fin, FiltrePunitionsDateDemande().FinDemande);
  // A sanction nature left out.
  std::vector<uint32_t>& sanctions = FiltreSanctions().Natures;
  sanctions.erase(std::find(sanctions.begin(), sanctions.end(), NatureSanction(GNS_Blame)));
  RemplirTableRecap(true, true, Jour(10), Jour(20), {eleve});
  EXPECT_EQ(NombreSanctionsRecap(), 1);
}

// The classes criterion's total: the named classes out of the history; a teacher counts only
// those of his perimeter.
TEST_F(RecapPunitionsTable, TheClassesTotalFollowsTheTeachersPerimeter) {
  Classe("5A");
  const uint32_t horsPerimetre = Classe("5B");
  ASSERT_TRUE(AffecterVisibiliteClasseDeReference(horsPerimetre, 0));
  ASSERT_TRUE(CreerProfesseur("MARTIN", "Anne"));
  const uint32_t professeur = TableProfesseur().NumeroCourant();
  const struct {
    uint32_t professeur;
    uint32_t total;
  } cas[] = {{0, 2}, {professeur, 1}};
  for (const auto& c : cas) {
    ModifierProfesseurConnecte(c.professeur);
    EXPECT_EQ(NombreClassesCritereRecap(), c.total) << c.professeur;
  }
  ModifierProfesseurConnecte(0);
}

// Sanctions only: no punishment is loaded and the first sanction is rank 1 of the table.
TEST_F(RecapPunitionsTable, SanctionsOnlyStartAtRankOne) {
  Punir(GNP_Retenue, Jour(12));
  const uint32_t blame = Sanction(eleve, NatureSanction(GNS_Blame), Jour(12));
  RemplirTableRecap(false, true, Jour(10), Jour(20), {eleve});
  EXPECT_EQ(NombrePunitionsRecap(), 0);
  EXPECT_EQ(NombreSanctionsRecap(), 1);
  ASSERT_TRUE(PositionnerRecap(1));
  EXPECT_EQ(LigneRecapCourante().EstPunition, 0);
  EXPECT_EQ(LigneRecapCourante().Numero, blame);
  EXPECT_FALSE(PositionnerRecap(2));
  // And punishments only: no sanction.
  RemplirTableRecap(true, false, Jour(10), Jour(20), {eleve});
  EXPECT_EQ(Lignes().size(), 1u);
  EXPECT_EQ(NombreSanctionsRecap(), 0);
}

// By requester, teachers (their rank among the active teachers less one) and staff members (their
// rank by function and name) are one ascending sequence; a sort keeps the table's current row and
// a column without sort value leaves the order.
TEST_F(RecapPunitionsTable, SortingByRequesterMergesTeachersAndStaff) {
  ASSERT_TRUE(CreerProfesseur("ARNAUD", "Luc"));
  const uint32_t arnaud = TableProfesseur().NumeroCourant();
  ASSERT_TRUE(CreerProfesseur("ZOLA", "Emile"));
  const uint32_t zola = TableProfesseur().NumeroCourant();
  const uint32_t agent = Agent("BRUN");
  const auto punir = [&](uint32_t professeur, uint32_t personnel, double date) {
    TArticlePunition p = Modele(eleve, Nature(GNP_Retenue), date);
    p.NumeroProfesseurDemandeur = professeur;
    p.NumeroAgentDemandeur = personnel;
    return Punition(p);
  };
  const uint32_t parZola = punir(zola, 0, Jour(11));
  const uint32_t parBrun = punir(0, agent, Jour(12));
  const uint32_t parArnaud = punir(arnaud, 0, Jour(13));
  RemplirTableRecap(true, false, Jour(10), Jour(20), {eleve});
  TrierPunitionsRecap(1);
  using L = std::pair<bool, uint32_t>;
  ASSERT_EQ(Lignes(), (std::vector<L>{{true, parZola}, {true, parBrun}, {true, parArnaud}}));
  const uint32_t rangArnaud = DonnerPositionArticleXi(TableProfesseur().Xi(), arnaud, 7);
  const uint32_t rangZola = DonnerPositionArticleXi(TableProfesseur().Xi(), zola, 7);
  const uint32_t rangBrun = DonnerPositionArticleXi(TableAgent().Xi(), agent, 3);
  ASSERT_LT(rangArnaud, rangZola);
  ASSERT_TRUE(PositionnerRecap(2));
  const uint32_t courant = DonnerNumeroCourantXi(TableRecap);
  TrierPunitionsRecap(4);
  EXPECT_EQ(DonnerNumeroCourantXi(TableRecap), courant);
  std::vector<uint32_t> valeurs;
  std::vector<uint32_t> ordre;
  std::map<uint32_t, uint32_t> valeurDe;
  for (bool ok = LirePremierXi(TableRecap, 1); ok; ok = LireSuivantXi(TableRecap, 1)) {
    valeurs.push_back(LigneRecapCourante().ValeurTri);
    ordre.push_back(LigneRecapCourante().Numero);
    valeurDe[LigneRecapCourante().Numero] = LigneRecapCourante().ValeurTri;
  }
  EXPECT_TRUE(std::is_sorted(valeurs.begin(), valeurs.end()));
  EXPECT_EQ(valeurDe, (std::map<uint32_t, uint32_t>{{parArnaud, rangArnaud - 1}, {parZola, rangZola - 1}, {parBrun, rangBrun}}));
  // The work column has no sort value: the order stays.
  TrierPunitionsRecap(6);
  std::vector<uint32_t> apres;
  for (bool ok = LirePremierXi(TableRecap, 1); ok; ok = LireSuivantXi(TableRecap, 1)) apres.push_back(LigneRecapCourante().Numero);
  EXPECT_EQ(apres, ordre);
}

// The cells of each column, read on the row at the table's cursor without moving the records'
// own current positions.
TEST_F(RecapPunitionsTable, TheColumnTexts) {
  const uint32_t motif = Motif("Bavardage");
  TArticlePunition r = Modele(eleve, Nature(GNP_Retenue), Jour(12));
  r.DureePunition = 90;
  r.NumeroObjetDossier = motif;
  r.CommentaireDemande.Ecrire("Exercices 1\r\net 2");
  const uint32_t retenue = Punition(r);
  TArticlePunition sansDuree = Modele(eleve, Nature(GNP_Devoir), Jour(13));
  const uint32_t autre = Punition(sansDuree);
  TArticleSanction definitive;
  InitialiserArticleSanction(definitive);
  definitive.NumeroEleve = eleve;
  definitive.NumeroNatureSanction = NatureSanction(GNS_ExclusionDefinitive);
  definitive.DateSanction = Jour(14);
  definitive.DateDebut = Jour(16);
  const uint32_t aPartir = Sanction(definitive);
  definitive.DateDebut = 0;
  definitive.DateSanction = Jour(15);
  const uint32_t sansDebut = Sanction(definitive);
  TArticleSanction temporaire;
  InitialiserArticleSanction(temporaire);
  temporaire.NumeroEleve = eleve;
  temporaire.NumeroNatureSanction = NatureSanction(GNS_ExclusionTemporaire);
  temporaire.DateSanction = Jour(16);
  temporaire.DateDebut = Jour(17);
  temporaire.DateFin = Jour(19);
  temporaire.DureeSanction = 3;
  temporaire.GenreDureeSanction = GDS_Jours;
  temporaire.NumeroObjetDossier = motif;
  temporaire.Commentaire.Ecrire("Premi\xE8re ligne\nseconde");
  const uint32_t exclusion = Sanction(temporaire);
  const uint32_t blame = Sanction(eleve, NatureSanction(GNS_Blame), Jour(17));
  ASSERT_NE(retenue * autre * aPartir * sansDebut * exclusion * blame, 0u)
      << retenue << " " << autre << " " << aPartir << " " << sansDebut << " " << exclusion << " " << blame;
  RemplirTableRecap(true, true, Jour(10), Jour(20), {eleve});
  TrierPunitionsRecap(1);
  TrierSanctionsRecap(1);
  const auto texte = [](uint32_t rang, const char* colonne) {
    EXPECT_TRUE(PositionnerRecap(rang)) << rang;
    return DonnerTexteColonneRecap(colonne);
  };
  // The records' current positions are not the row's.
  ASSERT_TRUE(LireArticleXi(TablePunition().Xi(), autre));
  struct Cas {
    uint32_t rang;
    const char* colonne;
    std::string attendu;
  };
  const std::string apartir = "\xC0 partir du";
  const Cas cas[] = {
      {1, "1_P", DateCourteVersTexte(Jour(12))},
      {1, "2_P", DonnerLibelleNaturePunition(Nature(GNP_Retenue))},
      {1, "3_P", "Bavardage"},
      {1, "5_P", "1h30"},
      {1, "6_P", "Exercices 1 et 2"},
      {2, "5_P", ""},                    // no duration
      {2, "3_P", ""},                    // no reason
      {2, "1_S", ""},                    // a punishment's row has no sanction text
      {3, "1_S", DateCourteVersTexte(Jour(14))},
      {3, "5_S", apartir + " " + DonnerTexteJourDate(Jour(16), false)},
      {3, "6_S", ""},                    // a definitive exclusion has no duration
      {4, "5_S", DonnerTextePeriodeSanction(CopieArticle<TArticleSanction>(TableSanction(), sansDebut))},
      {5, "3_S", "Bavardage"},
      {5, "5_S", "du " + DateCourteVersTexte(Jour(17)) + " au " + DateCourteVersTexte(Jour(19)) + " inclus"},
      {5, "6_S", "3 jours"},
      {5, "7_S", "Premi\xE8re ligne seconde"},
      {6, "5_S", ""},                    // a blame has no period
      {6, "6_S", ""},
      {6, "1_P", ""},
  };
  for (const Cas& c : cas) EXPECT_EQ(texte(c.rang, c.colonne), c.attendu) << c.rang << " " << c.colonne;
  // The start-date text shows only with a start date.
  EXPECT_EQ(texte(4, "5_S").find(apartir), std::string::npos);
  EXPECT_EQ(TablePunition().NumeroCourant(), autre);
}

// The requester: a teacher by name, followed by his function; a staff member by name; none: empty.
// An exclusion from class shows the time of its place and its length in places.
TEST_F(RecapPunitionsTable, TheRequesterAndTheExclusionTime) {
  ASSERT_TRUE(CreerProfesseur("MARTIN", "Anne"));
  const uint32_t martin = TableProfesseur().NumeroCourant();
  const uint32_t agent = Agent("BRUN");
  TArticlePunition p = Modele(eleve, Nature(GNP_Retenue), Jour(12));
  p.NumeroProfesseurDemandeur = martin;
  const std::string professeur = DonnerTexteDemandeurRecap(Punition(p));
  EXPECT_EQ(professeur.rfind("MARTIN", 0), 0u) << professeur;
  EXPECT_EQ(professeur.find("Anne"), std::string::npos) << professeur;
  const std::string fonction = DonnerFonctionDemandeurPunition(TablePunition().NumeroCourant());
  if (!fonction.empty()) {
    EXPECT_EQ(professeur, "MARTIN (" + fonction + ")");
  }
  p.NumeroProfesseurDemandeur = 0;
  p.NumeroAgentDemandeur = agent;
  EXPECT_NE(DonnerTexteDemandeurRecap(Punition(p)).find("BRUN"), std::string::npos);
  p.NumeroAgentDemandeur = 0;
  EXPECT_EQ(DonnerTexteDemandeurRecap(Punition(p)), "");

  TArticlePunition e = Modele(eleve, Nature(GNP_ExclusionCours), Jour(12));
  e.PlaceExclusion = DonnerPlaceDeDate(Jour(12)) + 2;
  e.DureePunition = 2;
  const uint32_t exclusion = Punition(e);
  ASSERT_NE(exclusion, 0u);
  const TArticlePunition lue = CopiePunition(exclusion);
  const double heure = DonnerDateHeureDePlace(lue.PlaceExclusion, false);
  const int32_t minutes = int32_t(std::lround((heure - std::floor(heure)) * 1440));
  const std::string attendu = std::to_string(minutes / 60) + "h" + (minutes % 60 < 10 ? "0" : "") +
                              std::to_string(minutes % 60) + " - " +
                              TexteDureeMinutes(lue.DureePunition * ParametresBase().GrilleHoraire.PasHoraire);
  EXPECT_EQ(DonnerTexteDureeHeureRecap(exclusion), attendu);
}

}  // namespace
}  // namespace korvale
