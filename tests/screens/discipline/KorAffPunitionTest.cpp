#include "screens/discipline/KorAffPunition.h"
#include "screens/discipline/EcnAffListePunition.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/text/Traduction.h"

#include "domain/orders/OrdresKor_ProgrammationPunition.h"
#include "tests/domain/schoollife/PunitionsDeTest.h"

namespace korvale {
namespace {

class LignesPunitions : public essai::PunitionsDeTest {
 protected:
  void TearDown() override {
    ViderTablePunitionsAffichees();
    PunitionsDeTest::TearDown();
  }
  // A punishment of `nature` for `eleve`; sessions dated on each of `jours` (after the year's
  // start) replace the undated one it gets on creation.
  uint32_t PunitionAvecSeances(uint32_t eleve, uint32_t nature, const std::vector<int32_t>& jours,
                               bool multiple = false, int32_t duree = 60) {
    TArticlePunition p = Modele(eleve, nature, Debut() + 3);
    p.RetenueMultiple = multiple ? 1 : 0;
    p.DureePunition = duree;
    p.NumeroProfesseurDemandeur = professeur;
    const uint32_t punition = Punition(p);
    EXPECT_NE(punition, 0u);
    // Each further session made by the program's order, then dated in place.
    for (size_t i = 1; i < jours.size(); ++i) EXPECT_TRUE(CreerProgrammationPunition(punition, nullptr, 0));
    const std::vector<uint32_t> seances = DonnerProgrammationsDePunition(punition);
    EXPECT_EQ(seances.size(), std::max<size_t>(1, jours.size()));
    for (size_t i = 0; i < jours.size() && i < seances.size(); ++i) {
      const double date = Debut() + jours[i];
      EXPECT_TRUE(TableProgrammationPunition().ModifierChampDeReference(
          seances[i], int16_t(ChampProgrammationPunition::DateExecution), &date, 0));
    }
    return punition;
  }
  // Dates of requests and sessions: from a fixed day (the test base's year lies before the
  // calendar's origin, where no session key would find a dated session).
  static double Debut() { return 46000; }
  // The students of the class over the school year.
  static void Construire(const TFiltrePunitions& criteres) {
    ConstruireLignesClasses(criteres, ParametresBase().DebutAnneeScolaire, ParametresBase().FinAnneeScolaire);
  }
  // Every punishment of every nature, requester and reason passes, by date of request.
  TFiltrePunitions Criteres(std::vector<uint32_t> classes) const {
    TFiltrePunitions f;
    f.ParDateDemande = 1;
    f.DebutDemande = Debut() - 1;
    f.FinDemande = Debut() + 400;
    f.Classes = std::move(classes);
    f.ObjetsDossier = {0};
    ParcourirNaturesPunition([&f] {
      f.Natures.push_back(TableNaturePunition().NumeroCourant());
      return false;
    });
    std::sort(f.Natures.begin(), f.Natures.end());
    f.Demandeurs[DEMANDEURS_AUCUN] = {0};
    f.Demandeurs[DEMANDEURS_PROFESSEUR] = {professeur};
    return f;
  }
  void SetUp() override {
    PunitionsDeTest::SetUp();
    professeur = Creer("MARTIN");
    classe = Classe("6A");
  }
  uint32_t professeur = 0, classe = 0;
};

// A multiple detention of three sessions: its own row and one per session in a class list, one
// row in a student's list; a single session is listed on its only row.
TEST_F(LignesPunitions, RowsPerSessionOrPerPunishment) {
  const uint32_t eleve = Eleve("DUPONT", classe);
  const uint32_t multiple = PunitionAvecSeances(eleve, Nature(GNP_Retenue), {10, 4, 7}, true);
  const uint32_t simple = PunitionAvecSeances(eleve, Nature(GNP_TIG), {5});
  const std::vector<uint32_t> seances = DonnerProgrammationsDePunition(multiple);
  ASSERT_EQ(seances.size(), 3u);

  Construire(Criteres({classe}));
  EXPECT_EQ(LignesDePunition(multiple).size(), 4u);
  const int32_t propre = LigneDeSeance(multiple, 0);
  ASSERT_GE(propre, 0);
  EXPECT_EQ(LignesPunitionsAffichees()[size_t(propre)].Seances, seances);
  for (uint32_t s : seances) {
    const int32_t l = LigneDeSeance(multiple, s);
    ASSERT_GE(l, 0);
    EXPECT_TRUE(LignesPunitionsAffichees()[size_t(l)].Seances.empty());
    EXPECT_EQ(LignesPunitionsAffichees()[size_t(l)].NomClasse, "6A");
  }
  ASSERT_EQ(LignesDePunition(simple).size(), 1u);
  const TLignePunitionAffichee& unique = LignesPunitionsAffichees()[LignesDePunition(simple).front()];
  EXPECT_EQ(unique.Seances, DonnerProgrammationsDePunition(simple));
  EXPECT_EQ(unique.Seance, unique.Seances.front());
  EXPECT_EQ(unique.DateExecution, Debut() + 5);
  EXPECT_EQ(unique.TexteDemandeur.rfind("MARTIN", 0), 0u) << unique.TexteDemandeur;

  ConstruireLignesEleves({{eleve, classe}});
  ASSERT_EQ(LignesDePunition(multiple).size(), 1u);
  const TLignePunitionAffichee& seule = LignesPunitionsAffichees()[LignesDePunition(multiple).front()];
  EXPECT_EQ(seule.Seance, 0u);
  EXPECT_EQ(seule.Seances, seances);
  EXPECT_EQ(LignesPunitionsAffichees().size(), 2u);
}

// Sorting on a session column keeps a multiple detention's rows together at its earliest session,
// even with another punishment's session between its dates.
TEST_F(LignesPunitions, SessionColumnsSortAMultipleDetentionAsOne) {
  const uint32_t eleve = Eleve("DUPONT", classe);
  const uint32_t multiple = PunitionAvecSeances(eleve, Nature(GNP_Retenue), {10, 4, 12}, true);
  const uint32_t autre = PunitionAvecSeances(eleve, Nature(GNP_Retenue), {6});
  Construire(Criteres({classe}));
  TrierLignesPunitions("ColDateExecution", "");
  const auto& l = LignesPunitionsAffichees();
  ASSERT_EQ(l.size(), 5u);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(l[i].Punition, multiple) << i;
    EXPECT_EQ(l[i].Tri1, uint32_t(Debut() + 4)) << i;
  }
  EXPECT_EQ(l[4].Punition, autre);
  // A row's own value otherwise: the request date, the same for all.
  TrierLignesPunitions("ColDureePunition", "ColDateExecution");
  EXPECT_EQ(l.front().Tri1, 60u);
}

// A selected session line of a multiple detention shows the detention's own row with that
// session; its own row, or a line of another punishment, shows itself.
TEST_F(LignesPunitions, ASessionLineShowsItsDetentionsOwnRow) {
  const uint32_t eleve = Eleve("DUPONT", classe);
  const uint32_t multiple = PunitionAvecSeances(eleve, Nature(GNP_Retenue), {10, 4, 7}, true);
  const uint32_t simple = PunitionAvecSeances(eleve, Nature(GNP_TIG), {5});
  Construire(Criteres({classe}));
  const std::vector<uint32_t> seances = DonnerProgrammationsDePunition(multiple);
  ASSERT_EQ(seances.size(), 3u);
  const size_t propre = size_t(LigneDeSeance(multiple, 0)), deuxieme = size_t(LigneDeSeance(multiple, seances[1]));
  const size_t autre = LignesDePunition(simple).front();
  uint32_t seance = 99;
  EXPECT_EQ(DonnerLigneSaisieDepuisSelection({deuxieme}, int32_t(deuxieme), seance), int32_t(propre));
  EXPECT_EQ(seance, seances[1]);
  EXPECT_EQ(DonnerLigneSaisieDepuisSelection({propre}, int32_t(propre), seance), int32_t(propre));
  EXPECT_EQ(seance, 0u);
  EXPECT_EQ(DonnerLigneSaisieDepuisSelection({autre}, int32_t(autre), seance), int32_t(autre));
  EXPECT_EQ(DonnerLigneSaisieDepuisSelection({}, int32_t(autre), seance), -1);
}

// The criteria's count labels and the lists' titles.
TEST(TextesListesPunitions, CriteriaLabelsAndTitles) {
  const TTexteCritere toutes = DonnerTexteCritere(4, 4, {"6A", "6B", "5A", "5B"}, "EcnAffRecapRepasAbsRetToutes", "Toutes");
  const std::string texteToutes = "(" + TraduireCleOuDefaut("EcnAffRecapRepasAbsRetToutes", "Toutes") + ")";
  EXPECT_EQ(toutes.Texte, texteToutes);
  EXPECT_EQ(toutes.Conseil, texteToutes);
  const TTexteCritere motifs = DonnerTexteCritere(3, 12, {"Bavardage", "Insolence", "Retard"}, "EcnAffListePunitionTous", "Tous");
  EXPECT_EQ(motifs.Texte, "(3/12 : Bavardage...)");
  EXPECT_EQ(motifs.Conseil, "Bavardage-Insolence-Retard");
  EXPECT_EQ(DonnerTexteCritere(2, 9, {}, "EcnAffListePunitionTous", "Tous").Texte, "(2/9)");

  EXPECT_EQ(DonnerTitreListePunitionsProg(false, false, 4),
            TraduireCleOuDefaut("EcnAffListePunitionProgSelectionnezUnGenre", "S\xE9lectionnez un genre de punition"));
  const std::string deux = DonnerTitreListePunitionsProg(true, true, 4);
  EXPECT_EQ(deux.rfind(" " + TraduireCleOuDefaut("EcnAffListePunitionProgTitreTIG", "TIG") + " et ", 0), 0u) << deux;
  EXPECT_NE(deux.find("(4"), std::string::npos) << deux;
  EXPECT_EQ(DonnerTitreListePunitions(3).rfind("  ", 0), 0u);
  EXPECT_NE(DonnerTitreListePunitions(3).find("(3 "), std::string::npos);
}

// The sort value of each column, on one row; names are compared on their first 30 characters.
TEST_F(LignesPunitions, ColumnValues) {
  TLignePunitionAffichee l;
  l.Genre = 2;
  l.DateDemande = 45000.75;
  l.RangMotif = 3;
  l.RangFonctionDemandeur = 2;
  l.RangPersonneDemandeur = 5;
  l.Duree = 90;
  l.DateExecution = 45010.5;
  l.PlaceExecution = 4;
  l.RangFonctionSurveillant = 1;
  l.RangPersonneSurveillant = 7;
  l.RangLieu = 6;
  l.Etat = 1;
  l.SMSEnvoye = 1;
  l.DateReport = 45020;
  const uint32_t professeurs = DonnerNombreProfesseurs();
  const struct {
    std::string colonne;
    uint32_t valeur;
  } cas[] = {{"ColDateDemandePunition", 45000},
             {"ColGenrePunition", 2},
             {"ColMotifPunition", 3},
             {"ColDemandeurPunition", 2 * (professeurs + 1) + 5},
             {"ColDureePunition", 90},
             {"ColDateExecution", 45010},
             {"ColHeureExecution", 4},
             {"ColSurveillant", 1007},
             {"ColLieu", 6},
             {"ColSMS", 1},
             {"ColLEttre", 0},
             {"ColEffectuee", 1},
             {"ColDateReport", 45020},
             {"ColInconnue", 0},
             {"ColDureePunition" + std::string(15, 'x'), 0}};
  for (const auto& c : cas) EXPECT_EQ(ValeurColonnePunition(c.colonne, l), c.valeur) << c.colonne;
  EXPECT_TRUE(EstColonneSeance("ColDateReport"));
  EXPECT_FALSE(EstColonneSeance("ColDureePunition"));
}

// The common-value mask: kinds that differ or a multiple detention among several leave only the
// editing bit clear; shared values keep their bits, each differing value clears its own.
TEST_F(LignesPunitions, CommonValueMask) {
  const uint32_t e1 = Eleve("DUPONT", classe), e2 = Eleve("DURAND", classe);
  const uint32_t retenue = PunitionAvecSeances(e1, Nature(GNP_Retenue), {4});
  const uint32_t tig = PunitionAvecSeances(e2, Nature(GNP_TIG), {4});
  EXPECT_EQ(CalculerMasqueCommunPunitions({retenue, tig}), 0x3FFFEu);
  EXPECT_EQ(CalculerMasqueCommunPunitions({retenue, tig}) & MPU_AvecDossier, 0u);
  const uint32_t multiple = PunitionAvecSeances(e2, Nature(GNP_Retenue), {4, 5}, true);
  EXPECT_EQ(CalculerMasqueCommunPunitions({multiple, retenue}), 0x3FFFEu);
  EXPECT_EQ(CalculerMasqueCommunPunitions({retenue, multiple}), 0x3FFFEu);
  EXPECT_EQ(CalculerMasqueCommunPunitions({multiple}), 0x3FFFFu);

  const uint32_t longue = PunitionAvecSeances(e2, Nature(GNP_Retenue), {4}, false, 90);
  EXPECT_EQ(CalculerMasqueCommunPunitions({retenue, longue}), 0x3FFFFu & ~MPU_Duree);
  const uint32_t autreDate = PunitionAvecSeances(e2, Nature(GNP_Retenue), {9});
  EXPECT_EQ(CalculerMasqueCommunPunitions({retenue, autreDate}), 0x3FFFFu & ~MPU_DateExecution);
  // Another teacher: same function, another person.
  const uint32_t autreProfesseur = Creer("BERNARD");
  TArticlePunition p = Modele(e2, Nature(GNP_Retenue), Debut() + 3);
  p.DureePunition = 60;
  p.NumeroProfesseurDemandeur = autreProfesseur;
  const uint32_t parAutre = Punition(p);
  const uint32_t masque = CalculerMasqueCommunPunitions({retenue, parAutre});
  EXPECT_NE(masque & MPU_FonctionDemandeur, 0u);
  EXPECT_EQ(masque & MPU_Demandeur, 0u);
}

// A change of the punishment fills its rows again in place; a punishment without rows says so.
TEST_F(LignesPunitions, RowsFilledAgainAfterAChange) {
  const uint32_t eleve = Eleve("DUPONT", classe);
  const uint32_t retenue = PunitionAvecSeances(eleve, Nature(GNP_Retenue), {4});
  const uint32_t absente = PunitionAvecSeances(Eleve("AUTRE"), Nature(GNP_Retenue), {4});
  ConstruireLignesEleves({{eleve, classe}});
  ASSERT_TRUE(ModifierDureePunitionDeNumero(retenue, 120, 0));
  EXPECT_EQ(LignesPunitionsAffichees().front().Duree, 60);
  EXPECT_TRUE(RemplirLignesPunition(retenue));
  EXPECT_EQ(LignesPunitionsAffichees().front().Duree, 120);
  EXPECT_FALSE(RemplirLignesPunition(absente));
}

}  // namespace
}  // namespace korvale
