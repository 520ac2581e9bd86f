#include "screens/general/EcnParametreAnneeScolaire.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "domain/grades/KorRelationNiveauPeriode.h"
#include "domain/reference/KorJourFerie.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPlacesGrille.h"
#include "domain/schoollife/KorAbsenceInternat.h"
#include "domain/schoollife/KorDispense.h"
#include "domain/structure/KorCours.h"
#include "domain/structure/KorNiveau.h"
#include "network/orders/OrdreReseau.h"
#include "network/transport/HorlogeTransport.h"
#include "screens/general/EcnChoixDate.h"
#include "screens/general/RegistresFiches.h"
#include "tests/domain/grades/CoefficientsDeTest.h"
#include "tests/screens/general/HoteEcransDeTest.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/InitialisationUI.h"
#include "ui/ReferencesImages.h"

namespace korvale {
namespace {

struct THorlogeAnneeScolaire : IHorlogeMurale {
  TDateTime maintenant = 0;
  TDateTime Maintenant() const override { return maintenant; }
};

// The window over the school year 2024-2025 (Monday 02/09/2024 to Friday 04/07/2025, weeks from
// Monday, Wednesday and Saturday afternoons off), with the All Saints' holidays and 11 November;
// today is 05/11/2024.
class ParametreAnneeScolaire : public essai::CoefficientsDeTest {
 protected:
  void AvantBase() override {
    CoefficientsDeTest::AvantBase();
    InitialiserJourFerie();
    InitialiserRelationNiveauPeriode();
    InitialiserCours();
    InitialiserDispense();
    InitialiserAbsenceInternat();
    InitialiserOrdresReseau();  // the data are entered through their orders, as in the program
  }
  void SetUp() override {
    CoefficientsDeTest::SetUp();
    InitialiserComposantsUI();
    OublierChoixParametresAnneeScolaire();
    horloge.maintenant = D(2024, 11, 5);
    DefinirHorlogeCalendrier(&horloge);
    TParametresBase& p = ParametresBase();
    p.DebutAnneeScolaire = D(2024, 9, 2);
    p.FinAnneeScolaire = D(2025, 7, 4);
    DebutPremiereSemaine() = p.DebutAnneeScolaire;
    p.PremierJourSemaine = 2;
    p.AvecCours = 0;
    const uint8_t jours[7] = {1, 1, 1, 1, 1, 1, 0};
    const uint8_t demi[14] = {1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 0, 0, 0};
    std::copy(std::begin(jours), std::end(jours), p.JoursOuvres);
    std::copy(std::begin(demi), std::end(demi), p.DemiJourneesOuvrees);
    const double bornes[6] = {D(2024, 11, 29), D(2025, 3, 7), D(2025, 7, 4), D(2025, 1, 24), D(2025, 7, 4), D(2025, 7, 4)};
    std::copy(std::begin(bornes), std::end(bornes), p.BornesDecoupage);
    p.LibelleAnneeScolaire.Ecrire("2024-2025");
    ASSERT_TRUE(CreerJourFerie(D(2024, 10, 19), D(2024, 11, 3)));
    ASSERT_TRUE(CreerJourFerie(D(2024, 11, 11), D(2024, 11, 11)));
  }
  void TearDown() override {
    if (FicheParametreAnneeScolaire) FermerParametresAnneeScolaire();
    LibererFichesALiberer();
    FicheParametreAnneeScolaire = nullptr;
    DefinirHorlogeCalendrier(nullptr);
    ModifierProfesseurConnecte(0);  // a test may connect a teacher
    FinaliserComposantsUI();
    CoefficientsDeTest::TearDown();
    for (uint32_t famille : {0x3E0000u, 0x2F0000u, 0x460000u, 0x710000u}) EnregistrerFamilleRequetes(famille, 0, nullptr);
  }
  static TDateTime D(int32_t a, int32_t m, int32_t j) { return EncoderDate(a, m, j); }
  TFicheParametreAnneeScolaire& Ouvrir(int32_t onglet) {
    AfficherParametresAnneeScolaire(nullptr, onglet);
    TFicheParametreAnneeScolaire& f = *FicheParametreAnneeScolaire;
    f.Show();
    s.processMessages();
    return f;
  }
  // The centre of a cell of a grid's surface.
  static TPoint Centre(TCustomGrille& g, int32_t col, int32_t row) {
    TRect r;
    g.DonnerRectCellule({col, row}, r);
    return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
  }
  static std::vector<std::pair<TDateTime, TDateTime>> Feries() {
    std::vector<std::pair<TDateTime, TDateTime>> f;
    ParcourirJoursFeries([&] {
      const auto& a = ArticleDe<TArticleJourFerie>(TableJourFerie());
      f.emplace_back(a.Debut, a.Fin);
      return false;
    });
    std::sort(f.begin(), f.end());
    return f;
  }
  static int32_t Lignes(TLumStringList& l) { return l.RowCount() - l.FixedRows(); }

  THorlogeAnneeScolaire horloge;
  TSessionHeadless s;
  THoteEcransEssai hote;
};

TEST_F(ParametreAnneeScolaire, Snapshot) {
  TFicheParametreAnneeScolaire& f = Ouvrir(0);
  // Today's month is shown: November 2024, from Monday 28/10.
  EXPECT_EQ(f.TabSetCalendrier->ActivePageIndex(), 2);
  EXPECT_EQ(f.PremierJourGrille(), D(2024, 10, 28));
  EXPECT_EQ(f.TabSetCalendrier->PageCount(), 11);
  EXPECT_EQ(Lignes(*f.ListeJoursFeries), 2);
  // Without entered data the first day has no limits.
  EXPECT_EQ(f.DT1erJour->MinDate(), 0);
  EXPECT_EQ(f.DT1erJour->MaxDate(), 0);
  EXPECT_EQ(f.DTDernierJour->MaxDate(), D(2024, 9, 2) + 363);
  VerifierImageReference(s, f, "parametre_annee_scolaire");
}

TEST_F(ParametreAnneeScolaire, DraggingOverFiveDaysOfTheMonthGridMakesOneListedHoliday) {
  TFicheParametreAnneeScolaire& f = Ouvrir(0);
  TCustomGrille& g = *f.GrilleSaisieQuinzaine;
  // Row 3 of November's view: Monday 18 to Friday 22; dragged from the Friday back to the Monday.
  s.drag(g.Surface(), Centre(g, 4, 3), Centre(g, 0, 3), 6);
  EXPECT_EQ(Feries(), (std::vector<std::pair<TDateTime, TDateTime>>{
                          {D(2024, 10, 19), D(2024, 11, 3)}, {D(2024, 11, 11), D(2024, 11, 11)}, {D(2024, 11, 18), D(2024, 11, 22)}}));
  EXPECT_EQ(Lignes(*f.ListeJoursFeries), 3);
  EXPECT_TRUE(f.CalendrierModifie);
  // A drag from Sunday 03/11 (a holiday, in the view's first row) clears the days up to Tuesday
  // 29/10; the All Saints' holiday crossing the view's first day keeps its part before it.
  s.drag(g.Surface(), Centre(g, 6, 0), Centre(g, 1, 0), 6);
  EXPECT_EQ(Feries(), (std::vector<std::pair<TDateTime, TDateTime>>{
                          {D(2024, 10, 19), D(2024, 10, 28)}, {D(2024, 11, 11), D(2024, 11, 11)}, {D(2024, 11, 18), D(2024, 11, 22)}}));
}

TEST_F(ParametreAnneeScolaire, HalfDaysDecideTheWorkedDaysButTheFirstWeekdayStays) {
  TFicheParametreAnneeScolaire& f = Ouvrir(0);
  TCustomGrille& g = *f.GrilleSaisieOuvres;
  EXPECT_FALSE(f.CBJour[0]->Enabled());
  EXPECT_TRUE(f.CBJour[2]->Enabled());
  // Wednesday's morning off: both halves off, Wednesday is no longer worked.
  s.click(g.Surface(), Centre(g, 2, 0));
  EXPECT_EQ(ParametresBase().JoursOuvres[2], 0);
  EXPECT_FALSE(f.CBJour[2]->Checked());
  EXPECT_EQ(ParametresBase().GrilleHoraire.NombreJoursOuvres, 5);
  // Monday's two halves off: Monday stays a worked day.
  s.click(g.Surface(), Centre(g, 0, 0));
  s.click(g.Surface(), Centre(g, 0, 1));
  EXPECT_EQ(ParametresBase().DemiJourneesOuvrees[0] + ParametresBase().DemiJourneesOuvrees[1], 0);
  EXPECT_EQ(ParametresBase().JoursOuvres[0], 1);
  EXPECT_TRUE(f.CBJour[0]->Checked());
  // Ticking Sunday makes both its halves worked.
  s.click(f.CBJour[6]);
  EXPECT_EQ(ParametresBase().JoursOuvres[6], 1);
  EXPECT_EQ(ParametresBase().DemiJourneesOuvrees[12] + ParametresBase().DemiJourneesOuvrees[13], 2);
}

TEST_F(ParametreAnneeScolaire, WithAnImportedTimetableTheBoxesAreLockedAndIdleDaysKeepTheirHalves) {
  ParametresBase().AvecCours = 1;
  TFicheParametreAnneeScolaire& f = Ouvrir(0);
  for (TCheckBox* c : f.CBJour) EXPECT_FALSE(c->Enabled());
  TCustomGrille& g = *f.GrilleSaisieOuvres;
  s.click(g.Surface(), Centre(g, 6, 0));  // Sunday, not worked
  EXPECT_EQ(ParametresBase().DemiJourneesOuvrees[12], 0);
  EXPECT_EQ(ParametresBase().JoursOuvres[6], 0);
  // A worked day keeps being worked with its halves off.
  s.click(g.Surface(), Centre(g, 2, 0));
  EXPECT_EQ(ParametresBase().DemiJourneesOuvrees[4], 0);
  EXPECT_EQ(ParametresBase().JoursOuvres[2], 1);
}

TEST_F(ParametreAnneeScolaire, BoundaryPickersPushTheirNeighbours) {
  TParametresBase& p = ParametresBase();
  p.BornesDecoupage[0] = D(2025, 3, 6);
  p.BornesDecoupage[2] = D(2025, 3, 8);
  TFicheParametreAnneeScolaire& f = Ouvrir(1);
  EXPECT_EQ(f.EditBorne[0]->MinDate(), D(2024, 9, 3));
  EXPECT_EQ(f.EditBorne[0]->MaxDate(), D(2025, 7, 1));
  // The end of trimester 1 one day on, onto the end of trimester 2: trimesters 2 and 3 follow.
  f.EditBorne[0]->SetFocus();
  s.key(VK_UP);
  EXPECT_EQ(p.BornesDecoupage[0], D(2025, 3, 7));
  EXPECT_EQ(p.BornesDecoupage[1], D(2025, 3, 8));
  EXPECT_EQ(p.BornesDecoupage[2], D(2025, 3, 9));
  EXPECT_EQ(f.EditBorne[2]->Date(), D(2025, 3, 9));
  // The end of semester 2 moved onto that of semester 1 pulls it back a day.
  p.BornesDecoupage[4] = D(2025, 1, 25);
  f.AfficherPeriodesOfficielles();
  f.EditBorne[4]->SetFocus();
  s.key(VK_DOWN);
  EXPECT_EQ(p.BornesDecoupage[4], D(2025, 1, 24));
  EXPECT_EQ(p.BornesDecoupage[3], D(2025, 1, 23));
  // The continuous period leaves the semesters alone.
  f.EditBorne[5]->SetFocus();
  s.key(VK_DOWN);
  EXPECT_EQ(p.BornesDecoupage[5], D(2025, 7, 3));
  EXPECT_EQ(p.BornesDecoupage[3], D(2025, 1, 23));
  EXPECT_EQ(p.BornesDecoupage[4], D(2025, 1, 24));
  // The default notation type.
  s.click(f.BtnNotation[1]);
  EXPECT_EQ(p.DecoupageParDefaut, 2);
}

TEST_F(ParametreAnneeScolaire, ACustomPeriodExistsOnlyOnceItsLevelsAreValidated) {
  TFicheParametreAnneeScolaire& f = Ouvrir(2);
  TLumStringList& l = *f.ListePeriodes;
  const uint32_t avant = DonnerNombrePeriodes();
  const int32_t lignes = Lignes(l);
  const TRect r = l.DonnerRectCellule(0, 1);
  // Leaving the creation row at the date choice creates nothing.
  s.script("libelle", [](TSessionHeadless& x) {
    x.typeText("  Stage  ");
    x.key(VK_RETURN);
  });
  s.script("date", [](TSessionHeadless& x) { x.key(VK_ESCAPE); });
  s.advance(600);
  s.click(&l, {r.Left + 5, r.Top + 5});
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_EQ(DonnerNombrePeriodes(), avant);
  EXPECT_TRUE(f.LibelleEnAttente.empty());
  // Label, both dates and a level: the period is made with them.
  s.script("libelle", [](TSessionHeadless& x) {
    x.typeText("  Stage  ");
    x.key(VK_RETURN);
  });
  s.script("debut", [](TSessionHeadless& x) { x.click("BtnOk"); });
  s.script("fin", [](TSessionHeadless& x) { x.click("BtnOk"); });
  s.script("niveaux", [&](TSessionHeadless& x) {
    EXPECT_EQ(DonnerNombrePeriodes(), avant);  // not yet
    x.click("BtnCocher");
    x.click("BtnValider");
  });
  s.advance(600);
  s.click(&l, {r.Left + 5, r.Top + 5});
  EXPECT_EQ(s.pendingScripts(), 0u);
  const uint32_t stage = RechercherPeriodeParLibelle("Stage");
  ASSERT_NE(stage, 0u);
  EXPECT_FALSE(DonnerNiveauxDePeriode(stage).empty());
  EXPECT_EQ(Lignes(l), lignes + 1);
  // The label was trimmed; both dates chosen on the year's first day.
  TArticlePeriode a{};
  ASSERT_TRUE(TablePeriode().SurReference(stage, [&] { return a = PeriodeCourante(), true; }));
  EXPECT_EQ(a.Libre, 1);
  EXPECT_EQ(a.DateDebut, D(2024, 9, 2));
  EXPECT_EQ(a.DateFin, D(2024, 9, 2));
}

TEST_F(ParametreAnneeScolaire, AProtectedMockExamRelationSurvivesUntickingItsLevel) {
  const uint32_t brevet = RechercherPeriodeParLibelle(DonnerLibellePeriodeParDefaut("KorPeriodeBrevetBlanc"));
  const uint32_t troisieme = DonnerReferenceNiveauDeNom("3EME");
  ASSERT_NE(brevet * troisieme, 0u);
  TableRelationNiveauPeriode().Table()->ApresChargement();
  ASSERT_EQ(DonnerNiveauxDePeriode(brevet), std::vector<uint32_t>{troisieme});
  // Make the brevet period a custom one of the list, and untick every level.
  ASSERT_TRUE(TablePeriode().SurReference(brevet, [] {
    TArticlePeriode a = PeriodeCourante();
    a.Libre = 1;
    return ModifierPeriodeCourante(a);
  }));
  TFicheParametreAnneeScolaire& f = Ouvrir(2);
  TLumStringList& l = *f.ListePeriodes;
  int32_t ligne = 0;
  for (int32_t i = 1; i <= Lignes(l) && ligne == 0; ++i) {
    l.DefinirNombreLignes(Lignes(l), 1, 0);
    if (f.ListePeriodesSurAccederInfoFantome(&l, 0, l.FixedRows() + i - 1) ==
        DonnerLibellePeriodeParDefaut("KorPeriodeBrevetBlanc"))
      ligne = l.FixedRows() + i - 1;
  }
  ASSERT_NE(ligne, 0);
  const TRect r = l.DonnerRectCellule(3, ligne);
  s.script("niveaux", [](TSessionHeadless& x) {
    x.click("BtnDecocher");
    x.click("BtnValider");
  });
  s.advance(600);
  s.doubleClick(&l, {r.Left + 5, r.Top + 5});
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_EQ(DonnerNiveauxDePeriode(brevet), std::vector<uint32_t>{troisieme});
}

TEST_F(ParametreAnneeScolaire, TheYearsNameKeepsTwelveCharacters) {
  TFicheParametreAnneeScolaire& f = Ouvrir(0);
  s.script("nom", [](TSessionHeadless& x) {
    x.key(VK_END);
    x.typeText(" bis");
    x.key(VK_RETURN);
  });
  s.doubleClick(f.AnneeScolaire);
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_EQ(ParametresBase().LibelleAnneeScolaire.Lire(), "2024-2025 bi");
  EXPECT_EQ(f.AnneeScolaire->Caption(), "2024-2025 bi");
}

// A new first day: the boundaries take the default cut at once; at closing the dated data move
// from the first week they were entered on to the new one.
TEST_F(ParametreAnneeScolaire, ClosingAfterANewFirstDayMovesTheDataFromTheOldFirstWeek) {
  std::vector<std::pair<TDateTime, TDateTime>> decalages;
  TRestaurationCrochets<TCrochetsCalendrier> restauration(CrochetsCalendrier());
  CrochetsCalendrier().DecalerDonnees.Enregistrer("essai", [&](TDateTime a, TDateTime n) { decalages.emplace_back(a, n); });
  TFicheParametreAnneeScolaire& f = Ouvrir(0);
  const TRect bouton = f.DT1erJour->ZoneBouton();
  s.click(f.DT1erJour, {(bouton.Left + bouton.Right) / 2, (bouton.Top + bouton.Bottom) / 2});
  ASSERT_TRUE(f.DT1erJour->DroppedDown());
  s.key(VK_DOWN);  // a week later
  s.key(VK_RETURN);
  EXPECT_EQ(ParametresBase().DebutAnneeScolaire, D(2024, 9, 9));
  EXPECT_EQ(DebutPremiereSemaine(), D(2024, 9, 9));
  EXPECT_EQ(ParametresBase().BornesDecoupage[3], D(2024, 9, 9) + std::trunc((ParametresBase().FinAnneeScolaire - D(2024, 9, 9)) / 2));
  EXPECT_TRUE(decalages.empty());
  FermerParametresAnneeScolaire();
  EXPECT_EQ(decalages, (std::vector<std::pair<TDateTime, TDateTime>>{{D(2024, 9, 2), D(2024, 9, 9)}}));
  EXPECT_EQ(DebutPremiereSemaine(), D(2024, 9, 9));
}

// The last day a week earlier: the ends of trimester 3, semester 2 and the year follow it, and a
// holiday left outside the year goes, one crossing the new end is cut.
TEST_F(ParametreAnneeScolaire, AnEarlierLastDayMovesTheEndsAndClipsTheHolidaysAndExemptions) {
  ASSERT_TRUE(CreerJourFerie(D(2025, 6, 30), D(2025, 7, 4)));
  ASSERT_TRUE(CreerJourFerie(D(2025, 6, 25), D(2025, 6, 28)));
  // Exemptions across the new last day, after it, and well before it.
  const uint32_t eleve = Creer("DUPONT", "Jean") != 0 ? table->NumeroCourant() : 0;
  ASSERT_NE(eleve, 0u);
  for (auto [debut, fin] : {std::pair{D(2025, 6, 2), D(2025, 7, 4)}, std::pair{D(2025, 6, 30), D(2025, 7, 4)},
                            std::pair{D(2025, 1, 6), D(2025, 2, 7)}})
    ASSERT_TRUE(CreerDispense(eleve, maths, "", debut, fin));
  TFicheParametreAnneeScolaire& f = Ouvrir(0);
  const TRect bouton = f.DTDernierJour->ZoneBouton();
  s.click(f.DTDernierJour, {(bouton.Left + bouton.Right) / 2, (bouton.Top + bouton.Bottom) / 2});
  ASSERT_TRUE(f.DTDernierJour->DroppedDown());
  s.key(VK_UP);
  s.key(VK_RETURN);
  const TParametresBase& p = ParametresBase();
  EXPECT_EQ(p.FinAnneeScolaire, D(2025, 6, 27));
  for (int32_t i : {2, 4, 5}) EXPECT_EQ(p.BornesDecoupage[i], D(2025, 6, 27)) << i;
  EXPECT_EQ(p.BornesDecoupage[0], D(2024, 11, 29));
  EXPECT_EQ(Feries(), (std::vector<std::pair<TDateTime, TDateTime>>{
                          {D(2024, 10, 19), D(2024, 11, 3)}, {D(2024, 11, 11), D(2024, 11, 11)}, {D(2025, 6, 25), D(2025, 6, 27)}}));
  EXPECT_EQ(Lignes(*f.ListeJoursFeries), 3);
  std::vector<std::pair<TDateTime, TDateTime>> dispenses;
  ParcourirDispenses([&] {
    dispenses.emplace_back(DispenseCourante().Debut, DispenseCourante().Fin);
    return false;
  });
  std::sort(dispenses.begin(), dispenses.end());
  EXPECT_EQ(dispenses, (std::vector<std::pair<TDateTime, TDateTime>>{{D(2025, 1, 6), D(2025, 2, 7)},
                                                                     {D(2025, 6, 2), D(2025, 6, 27)}}));
}

// A worked half-day holding courses is closed only on confirmation.
TEST_F(ParametreAnneeScolaire, AHalfDayWithCoursesClosesOnlyOnConfirmation) {
  TGrilleHoraire& g = ParametresBase().GrilleHoraire;
  g.PlacesParJour = 20;
  g.PremierePlaceApresMidi = 10;
  TArticleCours cours{};
  cours.Classe = classe;
  cours.Matiere = maths;
  cours.Place = uint32_t(CompterJoursOuvresAvant(2) * 20 + 2);  // Wednesday morning
  cours.Duree = 2;
  cours.Alternance = 2;
  ASSERT_TRUE(CreerCours(cours));
  bool avecCours = false;
  ASSERT_FALSE(ExisteCoursAvecContenuDemiJournee(CompterJoursOuvresAvant(2), 0, avecCours));
  ASSERT_TRUE(avecCours);
  TFicheParametreAnneeScolaire& f = Ouvrir(0);
  TCustomGrille& grille = *f.GrilleSaisieOuvres;
  s.scriptResult(mrNo);
  s.click(grille.Surface(), Centre(grille, 2, 0));
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_EQ(ParametresBase().DemiJourneesOuvrees[4], 1);
  s.scriptResult(mrYes);
  s.click(grille.Surface(), Centre(grille, 2, 0));
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_EQ(ParametresBase().DemiJourneesOuvrees[4], 0);
  EXPECT_EQ(ParametresBase().JoursOuvres[2], 0);  // both halves off now
}

// A teacher without a record sees no custom periods: asking for their tab keeps the current one.
TEST_F(ParametreAnneeScolaire, ATeacherWithoutRecordHasNoCustomPeriodsTab) {
  ModifierProfesseurConnecte(1);
  TFicheParametreAnneeScolaire& f = Ouvrir(2);
  EXPECT_FALSE(f.TabHorsPeriodes->TabVisible());
  EXPECT_NE(f.OngletParametreAnneeScolaire->ActivePage(), f.TabHorsPeriodes);
  EXPECT_TRUE(f.TabPeriodesNotation->TabVisible());
}

// With entered data from 10/09/2024 to 20/06/2025 the first day may move from the first Monday
// after 20/06/2024 to the earliest datum, and the last day not before the latest.
TEST_F(ParametreAnneeScolaire, TheYearsDatesAreLimitedByTheEnteredData) {
  const uint32_t eleve = CreerE("DURAND");
  ASSERT_NE(eleve, 0u);
  for (const auto& [debut, fin] : {std::pair{D(2024, 9, 10), D(2024, 9, 11)}, std::pair{D(2025, 6, 19), D(2025, 6, 20)}})
    ASSERT_TRUE(CreerAbsenceInternat(eleve, debut, fin, 0));
  TFicheParametreAnneeScolaire& f = Ouvrir(0);
  EXPECT_EQ(f.DT1erJour->MinDate(), D(2024, 6, 24));
  EXPECT_EQ(f.DT1erJour->MaxDate(), D(2024, 9, 10));
  EXPECT_EQ(f.DTDernierJour->MinDate(), D(2025, 6, 20));
  EXPECT_EQ(f.DTDernierJour->MaxDate(), D(2024, 9, 2) + 363);
}

TEST_F(ParametreAnneeScolaire, TheHolidayListShowsTheMonthOfItsRowAndDeletesIt) {
  horloge.maintenant = D(2025, 2, 1);
  TFicheParametreAnneeScolaire& f = Ouvrir(0);
  TLumStringList& l = *f.ListeJoursFeries;
  EXPECT_EQ(f.TabSetCalendrier->ActivePageIndex(), 5);
  s.advance(600);
  const TRect r = l.DonnerRectCellule(0, 2);  // 11/11/2024
  s.click(&l, {r.Left + 5, r.Top + 5});
  EXPECT_EQ(f.TabSetCalendrier->ActivePageIndex(), 2);
  EXPECT_EQ(f.PremierJourGrille(), D(2024, 10, 28));
  s.key(VK_DELETE);
  EXPECT_EQ(Feries(), (std::vector<std::pair<TDateTime, TDateTime>>{{D(2024, 10, 19), D(2024, 11, 3)}}));
  EXPECT_EQ(Lignes(l), 1);
  EXPECT_TRUE(f.CalendrierModifie);
}

TEST_F(ParametreAnneeScolaire, OnlyAnUnusedCustomPeriodIsDeletedAndOnlyOnConfirmation) {
  const uint32_t stage = PeriodeLibre("Stage");
  ASSERT_NE(stage, 0u);
  TRestaurationCrochets<TCrochetsPeriode> restauration(CrochetsPeriode());
  bool utilisee = true;
  CrochetsPeriode().EstPeriodeUtilisee.Installer("essai", [&](uint32_t p) { return p == stage && utilisee; });
  TFicheParametreAnneeScolaire& f = Ouvrir(2);
  EXPECT_FALSE(f.BtnSupprimerSelection->Enabled());  // nothing selected
  f.PeriodeSelectionnee = stage;
  f.BtnSupprimerSelection->SetEnabled(true);
  s.script("utilisee", [](TSessionHeadless& x) { x.key(VK_RETURN); });
  s.click(f.BtnSupprimerSelection);
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_TRUE(ExistePeriode(stage));
  utilisee = false;
  f.PeriodeSelectionnee = stage;
  f.BtnSupprimerSelection->SetEnabled(true);
  s.scriptResult(mrNo);
  s.click(f.BtnSupprimerSelection);
  EXPECT_TRUE(ExistePeriode(stage));
  f.PeriodeSelectionnee = stage;
  f.BtnSupprimerSelection->SetEnabled(true);
  s.scriptResult(mrYes);
  s.click(f.BtnSupprimerSelection);
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_EQ(RechercherPeriodeParLibelle("Stage"), 0u);
  EXPECT_EQ(f.PeriodeSelectionnee, 0u);
}

// An existing custom period: its label is stored trimmed and a blank one refused; a start chosen
// after its end moves both dates.
TEST_F(ParametreAnneeScolaire, EditingACustomPeriodsLabelAndStart) {
  const uint32_t stage = PeriodeLibre("Stage");
  ASSERT_TRUE(TablePeriode().SurReference(stage, [] {
    TArticlePeriode a = PeriodeCourante();
    a.DateDebut = EncoderDate(2024, 10, 1);
    a.DateFin = EncoderDate(2024, 10, 31);
    return ModifierPeriodeCourante(a);
  }));
  TFicheParametreAnneeScolaire& f = Ouvrir(2);
  TLumStringList& l = *f.ListePeriodes;
  int32_t ligne = 0;
  for (int32_t row = l.FixedRows(); row < l.RowCount() && ligne == 0; ++row)
    if (f.ListePeriodesSurAccederInfoFantome(&l, 0, row) == "Stage") ligne = row;
  ASSERT_NE(ligne, 0);
  // Typed search among the custom periods in label order: Bac blanc, Brevet blanc, Hors
  // période, Stage.
  EXPECT_EQ(f.ListePeriodesSurParseur(&l, "br"), 2);
  EXPECT_EQ(f.ListePeriodesSurParseur(&l, "Ss"), 4);
  EXPECT_EQ(f.ListePeriodesSurParseur(&l, "Z"), 0);
  const auto cellule = [&](int32_t col) {
    const TRect r = l.DonnerRectCellule(col, ligne);
    return TPoint{r.Left + 5, r.Top + 5};
  };
  const auto lire = [&] {
    TArticlePeriode a{};
    TablePeriode().SurReference(stage, [&] { return a = PeriodeCourante(), true; });
    return a;
  };
  s.script("renommer", [](TSessionHeadless& x) {
    x.key(VK_END);
    x.typeText(" d'hiver  ");
    x.key(VK_RETURN);
  });
  s.advance(600);
  s.doubleClick(&l, cellule(0));
  EXPECT_EQ(lire().Libelle.Lire(), "Stage d'hiver");
  s.script("vider", [](TSessionHeadless& x) {
    x.key(VK_END);
    for (int i = 0; i < 13; ++i) x.key(VK_BACK);
    x.typeText("   ");
    x.key(VK_RETURN);
  });
  s.script("refus", [](TSessionHeadless& x) { x.key(VK_RETURN); });
  s.advance(600);
  s.doubleClick(&l, cellule(0));
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_EQ(lire().Libelle.Lire(), "Stage d'hiver");
  s.script("debut", [](TSessionHeadless& x) {
    x.find<TFicheChoixDate>("FicheChoixDate").Calendrier->SetDate(EncoderDate(2024, 11, 15));
    x.click("BtnOk");
  });
  s.advance(600);
  s.doubleClick(&l, cellule(1));
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_EQ(lire().DateDebut, D(2024, 11, 15));
  EXPECT_EQ(lire().DateFin, D(2024, 11, 15));
}

}  // namespace
}  // namespace korvale
