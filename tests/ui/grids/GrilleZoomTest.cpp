#include "ui/grids/GrilleZoom.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GrilleDeTest.h"
#include "SemaineDeTest.h"
#include "toolkit/ui/Images.h"
#include "ui/grids/CadreLibelles.h"

namespace korvale {
namespace {

using essai::FicheSemaine;
using essai::ImageFiche;
using essai::SemaineDeTest;

std::vector<int32_t> PremieresPlaces(const TCustomGrilleZoom& g) {
  std::vector<int32_t> places;
  for (int32_t i = 0; i < g.NombreJours(); ++i) places.push_back(g.Jour(i)->PremierePlace());
  return places;
}

TEST(GrilleZoom, DaysTakeTheirFirstPlacesFromTheFirstDayShown) {
  TSessionHeadless s;
  SemaineDeTest semaine;
  semaine.horaire.g.PlacesParJour = 20;
  FicheSemaine d;
  EXPECT_EQ(d.g->NombreJours(), 5);
  EXPECT_EQ(d.g->RowCount(), 20);
  d.g->DefinirPremierJour(3);   // 3 + 5 days = 8: accepted
  EXPECT_EQ(PremieresPlaces(*d.g), (std::vector<int32_t>{40, 60, 80, 100, 120}));
  d.g->DefinirNombreJours(3);
  EXPECT_EQ(PremieresPlaces(*d.g), (std::vector<int32_t>{40, 60, 80}));
  for (int32_t refuse : {6, 0, -1}) {
    d.g->DefinirPremierJour(refuse);
    EXPECT_EQ(d.g->PremierJour(), 3) << refuse;
  }
  d.g->DefinirPremierJour(5);
  EXPECT_EQ(PremieresPlaces(*d.g), (std::vector<int32_t>{80, 100, 120}));
  EXPECT_EQ(d.g->Jour(3), nullptr);
  d.g->DefinirEleveJour(7, 12);   // no such day: nothing
}

TEST(GrilleZoom, ColumnTitlesAreTheShortDayNamesFromMonday) {
  TSessionHeadless s;
  SemaineDeTest semaine;
  {
    FicheSemaine d;
    EXPECT_EQ(d.g->TitreColonnes(), (std::vector<std::string>{"lun.", "mar.", "mer.", "jeu.", "ven."}));
  }
  semaine.horaire.g.NombreJours = 8;   // past Sunday, still Sunday
  FicheSemaine d;
  ASSERT_EQ(d.g->TitreColonnes().size(), 8u);
  EXPECT_EQ(d.g->TitreColonnes()[6], "dim.");
  EXPECT_EQ(d.g->TitreColonnes()[7], "dim.");
}

TEST(GrilleZoom, RowTitlesAreSequencesOrHours) {
  TSessionHeadless s;
  SemaineDeTest semaine;
  {
    FicheSemaine d;
    // Hours: the start of each place marked as shown, the end of the last place on line P.
    EXPECT_EQ(d.g->TitreLignes(), (std::vector<std::string>{"08h00", "", "09h00", "", "10h00", "", "13h30", "",
                                                            "14h30", "", "15h30"}));
  }
  semaine.horaire.g.TitresParSequences = true;
  semaine.horaire.g.Sequences[1].AfficherEcran = false;
  FicheSemaine d;
  // n = 2, P = 10: lines 1, 3, 5, 7, 9; a sequence not shown on screen leaves its line empty.
  EXPECT_EQ(d.g->TitreLignes(),
            (std::vector<std::string>{"", "M1", "", "", "", "M3", "", "S1", "", "S2", ""}));
}

TEST(GrilleZoom, TheRowLabelFrameFitsTheWidestLabel) {
  TSessionHeadless s;
  SemaineDeTest semaine;
  TBitmap mesure(1, 1);
  {
    FicheSemaine d;
    mesure.Canvas().Font = d.g->Font();
    // "08h00" with its 4 pixels of play in a box 7 pixels narrower than the frame.
    EXPECT_GE(d.g->EpaisseurTitreLignes(), mesure.Canvas().TextWidth("08h00") + 11);
  }
  semaine.horaire.g.TitresParSequences = true;
  semaine.horaire.g.Sequences[0].Nom = "Matin premier";
  FicheSemaine d;
  EXPECT_GE(d.g->EpaisseurTitreLignes(), mesure.Canvas().TextWidth("Matin premier") + 11);
}

TEST(GrilleZoom, WeekTitlesShowDatesAndHolidays) {
  TSessionHeadless s;
  SemaineDeTest semaine;
  FicheSemaine d;
  AfficherSemaineGrille(*d.g);
  EXPECT_EQ(d.g->TitreColonnes(),
            (std::vector<std::string>{"31/08", "01/09", "02/09", "03/09", "F\xC3\xA9ri\xC3\xA9"}));
  // The holiday keeps its day and date above its title.
  EXPECT_EQ(d.g->SurTitreColonnes(), (std::vector<std::string>{"", "", "", "", "ven. 04/09"}));
  // From the third day shown, in week 2 (no holiday there).
  semaine.horaire.g.SemaineCourante = 2;
  d.g->DefinirNombreJours(3);
  d.g->DefinirPremierJour(3);
  AfficherSemaineGrille(*d.g);
  EXPECT_EQ(d.g->TitreColonnes(), (std::vector<std::string>{"09/09", "10/09", "11/09"}));
  EXPECT_EQ(d.g->SurTitreColonnes(), (std::vector<std::string>{"", "", ""}));
  // Titles set without over-titles drop the former ones.
  semaine.horaire.g.SemaineCourante = 1;
  d.g->DefinirPremierJour(1);
  d.g->DefinirNombreJours(5);
  AfficherSemaineGrille(*d.g);
  d.g->SetTitreColonnes({"lun.", "mar.", "mer.", "jeu.", "ven."});
  EXPECT_TRUE(d.g->SurTitreColonnes().empty());
}

TEST(GrilleZoom, DayCountOfTheGridFollowsTheTimeGrid) {
  TSessionHeadless s;
  SemaineDeTest semaine;
  FicheSemaine d;
  semaine.horaire.g.PlacesParJour = 60;
  semaine.horaire.g.PlacesParGroupe = 4;
  DefinirNombreJoursGrille(*d.g, 0);
  EXPECT_EQ(d.g->RowCount(), 60);
  EXPECT_EQ(d.g->VisibleRow(), 48);
  EXPECT_EQ(d.g->ColCount(), 5);
  EXPECT_EQ(d.g->NombreJours(), 5);
  EXPECT_EQ(d.g->CellulesParLigne(), 4);
  DefinirNombreJoursGrille(*d.g, 2);
  EXPECT_EQ(d.g->ColCount(), 2);
  EXPECT_EQ(d.g->VisibleCol(), 2);
  EXPECT_EQ(d.g->NombreJours(), 2);
}

TEST(GrilleZoom, SeparatorsGroupByHoursFromTheAfternoonWhenAsked) {
  TSessionHeadless s;
  SemaineDeTest semaine;
  semaine.horaire.g.PlacesParGroupe = 4;
  FicheSemaine d;
  auto genre = [&](int32_t ligne) { return d.g->SeparateurGrille(ssHorizontal, {0, ligne}); };
  EXPECT_EQ(genre(0), ssPlein);
  EXPECT_EQ(genre(2), ssDemi);
  EXPECT_EQ(genre(3), ssTiers);
  EXPECT_EQ(genre(5), ssTiers);
  semaine.horaire.g.GroupesDepuisApresMidi = true;   // A = 5
  EXPECT_EQ(genre(5), ssPlein);
  EXPECT_EQ(genre(7), ssDemi);
  EXPECT_EQ(genre(4), ssPlein);   // before A: counted as it is
}

TEST(GrilleZoom, PaintsHatchingAndTheAfternoonLine) {
  TSessionHeadless s;
  SemaineDeTest semaine;
  FicheSemaine d;
  d.f->Show();
  ImageFiche image(s, *d.f);
  TGrille* surface = d.g->Surface();
  const int32_t cw = d.g->ColWidth(), rh = d.g->RowHeight();
  ASSERT_EQ(cw, 50);
  ASSERT_EQ(rh, 20);
  // The blue line 2 pixels above the first afternoon place, in every column.
  for (int32_t col = 0; col < 5; ++col) {
    int bleus = 0;
    for (int32_t y = 5 * rh - 6; y <= 5 * rh + 2; ++y)
      if (image(surface, col * cw + 25, y) == clBlue) ++bleus;
    EXPECT_EQ(bleus, 2) << col;
  }
  // Worked cells keep the surface's colour; Wednesday afternoon and the holiday are hatched.
  auto hachuree = [&](int32_t col, int32_t row) {
    int noirs = 0;
    for (int32_t x = 4; x < cw - 4; ++x)
      if (image(surface, col * cw + 1 + x, row * rh + 8) == clBlack) ++noirs;
    return noirs > 0;
  };
  EXPECT_FALSE(hachuree(2, 2));   // Wednesday morning
  EXPECT_TRUE(hachuree(2, 6));    // Wednesday afternoon
  EXPECT_TRUE(hachuree(4, 1));    // the holiday
  EXPECT_FALSE(hachuree(0, 7));
  // Dates before the school calendar are hatched too.
  semaine.horaire.g.DebutCalendrier = semaine.horaire.g.PremiereDateAnnee + 1;
  surface->Invalidate();
  ImageFiche avant(s, *d.f);
  int noirs = 0;
  for (int32_t x = 5; x < cw - 4; ++x)
    if (avant(surface, x, 3 * rh + 8) == clBlack) ++noirs;
  EXPECT_GT(noirs, 0);
}

TEST(GrilleZoom, AltPressHidesTheFrameBlock) {
  TSessionHeadless s;
  SemaineDeTest semaine;
  FicheSemaine d;
  d.f->Show();
  d.g->BlocCadre()->DefinirVisible(true);
  s.click(d.g->Surface(), {30, 30});
  EXPECT_TRUE(d.g->BlocCadre()->Visible());
  s.click(d.g->Surface(), {30, 30}, mbLeft, ssAlt);
  EXPECT_FALSE(d.g->BlocCadre()->Visible());
}

TEST(GrilleZoom, UnfilledHooksGiveEmptyDays) {
  TSessionHeadless s;
  const TDonneesGrilleZoom ancien = DonneesGrilleZoom();
  DonneesGrilleZoom() = {};
  {
    FicheSemaine d;
    d.f->Show();
    d.g->DefinirGroupeJours(essai::Classe6A);
    for (int32_t i = 0; i < d.g->NombreJours(); ++i) EXPECT_EQ(d.g->Jour(i)->Blocs().Nombre(), 0);
    AfficherSemaineGrille(*d.g);
    RafraichirCoursEcranCourant({1, 2});
    s.render(*d.f);
  }
  DonneesGrilleZoom() = ancien;
}

TEST(GrilleZoom, MarksExtendOverHalfDaysAndExemptions) {
  TSessionHeadless s;
  SemaineDeTest semaine;
  struct Presence : ISourcePresenceEleve {
    bool DonnerDispensePlaceEleve(int32_t p, uint32_t& d) override {
      if (p < 12 || p > 15) return false;
      d = p < 14 ? 7 : 8;   // two exemptions side by side
      return true;
    }
    uint8_t CodeAbsenceDemiJournee(int32_t jour, bool apresMidi) override {
      if (jour == 0) return apresMidi ? 3 : 1;   // Monday: both half-days
      if (jour == 1) return apresMidi ? 0 : 4;   // Tuesday: the morning
      return 0;
    }
  } presence;
  DonneesGrilleZoom().Presence = &presence;
  struct Cas {
    int32_t place;
    uint8_t code;
    TRect attendu;
  };
  // A place's rectangle (0, 100, 10, 120) with rows of 20; A = 5, P = 10.
  for (const Cas& c : {Cas{2, 1, Rect(0, 60, 10, 260)},    // Monday morning, afternoon too: whole day
                       Cas{7, 3, Rect(0, -40, 10, 160)},   // Monday afternoon, morning too
                       Cas{11, 4, Rect(0, 80, 10, 180)},   // Tuesday morning only
                       Cas{16, 0, Rect(0, 100, 10, 120)},  // Tuesday afternoon: nothing
                       Cas{25, 0, Rect(0, 100, 10, 120)}}) {
    TRect r = Rect(0, 100, 10, 120);
    EXPECT_EQ(EtendreSurDemiJournee(c.place, 20, r), c.code) << c.place;
    EXPECT_EQ(r, c.attendu) << c.place;
  }
  TRect r = Rect(0, 100, 10, 120);
  EXPECT_TRUE(EtendreSurDispense(13, 20, r));
  EXPECT_EQ(r, Rect(0, 80, 10, 120));   // 12 is under the same exemption, 14 under another
  r = Rect(0, 100, 10, 120);
  EXPECT_FALSE(EtendreSurDispense(16, 20, r));
  EXPECT_EQ(r, Rect(0, 100, 10, 120));
}

}  // namespace
}  // namespace korvale
