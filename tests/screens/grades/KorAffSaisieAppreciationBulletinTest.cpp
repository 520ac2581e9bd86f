#include "screens/grades/KorAffSaisieAppreciationBulletin.h"

#include <gtest/gtest.h>

#include <string>

namespace korvale {
namespace {

// The kind each grid column enters, on a student card and on the class card; the evolution sign
// only when the report-card kind leaves it to the teachers.
TEST(KorAffSaisieAppreciationBulletin, GenreSelonLaColonne) {
  struct Cas {
    const char* colonne;
    bool classe;
    int32_t genre;
  };
  const Cas cas[] = {{"ColAffichageAppreciation1", false, 1}, {"ColAffichageAppreciation1", true, 9},
                     {"ColAffichageAppreciation2", false, 2}, {"ColAffichageAppreciation3", true, 3},
                     {"ColAffichageEvolutionEleve", false, 8}, {"ColAffichageMoyenneEleve", false, 1}};
  for (const Cas& k : cas) EXPECT_EQ(DonnerGenreAppreciationColonne(k.colonne, k.classe), k.genre) << k.colonne << k.classe;
  EXPECT_TRUE(EstGenreAppreciationSaisissable(8, 0));
  EXPECT_FALSE(EstGenreAppreciationSaisissable(8, 1)) << "the kind computes the evolution";
  EXPECT_FALSE(EstGenreAppreciationSaisissable(8, 2));
  EXPECT_TRUE(EstGenreAppreciationSaisissable(1, 2));
}

// The silent refusals come first, then the closed period: a teacher who is no principal teacher
// enters his allowed grid lines but not the general lists.
TEST(KorAffSaisieAppreciationBulletin, RefusDansLOrdre) {
  struct Cas {
    const char* nom;
    TFaitsSaisieAppreciation faits;
    TRefusSaisie refus;
  };
  TFaitsSaisieAppreciation grille, grilleInterdite, grilleFermee, interditeEtFermee, generale, generaleProf,
      generalePrincipal, generaleProfFermee;
  grilleInterdite.LigneAutorisee = false;
  grilleFermee.PeriodeFermee = true;
  interditeEtFermee = grilleInterdite;
  interditeEtFermee.PeriodeFermee = true;
  generale.ListeGenerale = true;
  generaleProf = generale;
  generaleProf.ProfesseurConnecte = true;
  generalePrincipal = generaleProf;
  generalePrincipal.ProfesseurPrincipal = true;
  generaleProfFermee = generaleProf;
  generaleProfFermee.PeriodeFermee = true;
  const Cas cas[] = {
      {"grid line allowed", grille, TRefusSaisie::Aucun},
      {"grid line not allowed", grilleInterdite, TRefusSaisie::Silencieux},
      {"closed period", grilleFermee, TRefusSaisie::PeriodeFermee},
      {"not allowed and closed: silent first", interditeEtFermee, TRefusSaisie::Silencieux},
      {"general list in administration", generale, TRefusSaisie::Aucun},
      {"general list, a teacher", generaleProf, TRefusSaisie::Silencieux},
      {"general list, a principal teacher", generalePrincipal, TRefusSaisie::Aucun},
      {"general list, a teacher, closed", generaleProfFermee, TRefusSaisie::Silencieux},
  };
  for (const Cas& k : cas) EXPECT_EQ(DeciderRefusSaisieAppreciation(k.faits), k.refus) << k.nom;
}

// A service appreciation keeps 255, 210 or 180 characters by the active columns, on loading and on
// saving alike; general texts keep 255.
TEST(KorAffSaisieAppreciationBulletin, LongueursMaximales) {
  const std::string deuxCents(200, 'x'), troisCents(300, 'y');
  EXPECT_EQ(CouperAppreciationService(deuxCents, 3).size(), 180u);
  EXPECT_EQ(CouperAppreciationService(deuxCents, 2).size(), 200u);
  EXPECT_EQ(CouperAppreciationService(troisCents, 2).size(), 210u);
  EXPECT_EQ(CouperAppreciationService(troisCents, 1).size(), 255u);
  EXPECT_EQ(CouperAppreciationService(CouperAppreciationService(deuxCents, 3), 3).size(), 180u);
  EXPECT_EQ(CouperAppreciationGenerale(troisCents).size(), 255u);
  EXPECT_EQ(CouperAppreciationGenerale(std::string(250, 'z')).size(), 250u);
}

// Emptying an existing appreciation deletes it; emptying a missing one creates nothing.
TEST(KorAffSaisieAppreciationBulletin, EcritureDuTexteValide) {
  EXPECT_EQ(DeciderEcritureAppreciation(true, ""), TEcritureAppreciation::Supprimer);
  EXPECT_EQ(DeciderEcritureAppreciation(true, "Bien"), TEcritureAppreciation::Modifier);
  EXPECT_EQ(DeciderEcritureAppreciation(false, ""), TEcritureAppreciation::Rien);
  EXPECT_EQ(DeciderEcritureAppreciation(false, "Bien"), TEcritureAppreciation::Creer);
}

// The detail row a requested move reaches in a line of three rows, and none outside the line.
TEST(KorAffSaisieAppreciationBulletin, DetailSelonLaNavigation) {
  struct Cas {
    int32_t navigation, courant, nombre, detail;
  };
  const Cas cas[] = {{-2, 2, 3, 0}, {-1, 2, 3, 1}, {1, 1, 3, 2}, {2, 0, 3, 2}, {0, 1, 3, 1},
                     {-1, 0, 3, -1}, {1, 2, 3, -1}, {0, 0, 0, -1}, {2, 0, 1, 0}};
  for (const Cas& k : cas)
    EXPECT_EQ(ChoisirDetailSaisie(k.navigation, k.courant, k.nombre), k.detail)
        << k.navigation << " from " << k.courant << " of " << k.nombre;
}

// Down on a line's last sub-service row reaches the next line's service row; up on a service row
// reaches the previous line's last row; up on the first data row stays.
TEST(KorAffSaisieAppreciationBulletin, DeplacementsVerticaux) {
  struct Cas {
    bool bas;
    int32_t rangee, detail, nombre;
    int32_t attenduRangee, attenduNavigation;
  };
  const Cas cas[] = {{true, 3, 0, 3, 3, 1},  {true, 3, 2, 3, 4, -2}, {true, 3, 0, 1, 4, -2},
                     {false, 3, 2, 3, 3, -1}, {false, 3, 0, 3, 2, 2}, {false, 1, 0, 3, 1, 0}};
  for (const Cas& k : cas) {
    const TDeplacementSaisie d = DeplacerSaisieVerticale(k.bas, k.rangee, 1, k.detail, k.nombre);
    EXPECT_EQ(d.Rangee, k.attenduRangee) << k.bas << " " << k.rangee << " " << k.detail;
    EXPECT_EQ(d.Navigation, k.attenduNavigation) << k.bas << " " << k.rangee << " " << k.detail;
  }
}

}  // namespace
}  // namespace korvale
