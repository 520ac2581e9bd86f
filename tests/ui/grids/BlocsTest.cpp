/*
 * Checks how a week's courses become blocks on a zoomed grid, and how those blocks are placed,
 * drawn and clicked. A test prepares the course records in SemaineDeTest, then creates a
 * FicheSemaine; DefinirGroupeJours gives its days the courses of one class, and BlocDuCours finds
 * the block to examine. Some tests build a TBloc by hand instead, to check its computations
 * without the grid's own blocks. Selection and data sources are reached through
 * CoursSelectionneGrilleZoom() and DonneesGrilleZoom(), outside any one block. Button items are
 * ranks counted from 1 inside a block, while the selected course is a course number, with 0 for
 * none.
 */
#include "ui/grids/Blocs.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "SemaineDeTest.h"
#include "ui/ReferencesImages.h"
#include "ui/grids/LumList.h"

namespace korvale {
namespace {

using essai::Classe6A;
using essai::Classe6B;
using essai::FicheSemaine;
using essai::SemaineDeTest;

// The block of a day holding the course, or null.
TBloc* BlocDuCours(TCustomGrilleZoom& g, uint32_t cours) {
  for (int32_t i = 0; i < g.NombreJours(); ++i) {
    TBloc* trouve = nullptr;
    ParcourirBlocs(g.Jour(i)->Blocs(), [&](TBloc* b) {
      // Ranks start at 1 and an absent course gives -1, so a positive rank means the block holds
      // the course.
      if (b->RangCours(cours) > 0) trouve = b;
      return trouve != nullptr;
    });
    if (trouve) return trouve;
  }
  return nullptr;
}

TEST(Blocs, CoursesSharingPlacesMakeOneRun) {
  using Suites = std::vector<std::vector<uint32_t>>;
  EXPECT_EQ(GrouperCoursEnSuites({}), Suites{});
  // Out of order; 7 lies within 5; 9 only touches the end of 5 (a run of its own).
  EXPECT_EQ(GrouperCoursEnSuites({{9, 6, 1}, {5, 2, 4}, {7, 3, 1}, {3, 0, 1}}), (Suites{{3}, {5, 7}, {9}}));
  // Each triple is course, first place, length. Course 1 covers 0 to 2, course 2 covers 2 to 4 and
  // course 4 covers 4: courses 1 and 4 share nothing directly, but course 2 chains them into one
  // run.
  EXPECT_EQ(GrouperCoursEnSuites({{1, 0, 3}, {2, 2, 3}, {4, 4, 1}}), (Suites{{1, 2, 4}}));
}

TEST(Blocs, BlocksComeFromTheDaysAndCoverTheirPlaces) {
  TSessionHeadless s;
  SemaineDeTest semaine;
  // Set before DefinirGroupeJours, because the block reads its courses' kinds when it is built.
  semaine.cours.fiches[4].cours.Genre = 1;   // the block takes the kind of its single course
  FicheSemaine d;
  d.g->DefinirGroupeJours(Classe6A);
  ASSERT_EQ(d.g->ColWidth(), 50);
  ASSERT_EQ(d.g->RowHeight(), 20);
  EXPECT_EQ(d.g->Jour(0)->Blocs().Nombre(), 1);
  EXPECT_EQ(d.g->Jour(1)->Blocs().Nombre(), 1);   // courses 2 and 3 share their places
  EXPECT_EQ(d.g->Jour(4)->Blocs().Nombre(), 0);
  TBloc* mardi = BlocDuCours(*d.g, 2);
  ASSERT_NE(mardi, nullptr);
  EXPECT_EQ(mardi->NombreCours(), 2);
  // Places are numbered through the whole week, ten to a day here, so 12 is row 2 of day 1,
  // counting from 0.
  EXPECT_EQ(mardi->PremierePlace(), 12u);
  EXPECT_EQ(mardi->Longueur(), 2);
  EXPECT_EQ(mardi->Genre(), 0);
  EXPECT_EQ(mardi->Shape()->GenreShape(), 7);
  EXPECT_TRUE(mardi->Visible());
  EXPECT_EQ(BlocDuCours(*d.g, 4)->Genre(), 1);
  // Another class: its own courses only.
  d.g->DefinirGroupeJours(Classe6B);
  EXPECT_EQ(BlocDuCours(*d.g, 2), nullptr);
  EXPECT_NE(BlocDuCours(*d.g, 5), nullptr);
}

TEST(Blocs, PlacingGivesTheZoneOfTheCellsLessTheFrame) {
  TSessionHeadless s;
  SemaineDeTest semaine;
  FicheSemaine d;
  TLumJourneeCours* lundi = d.g->Jour(0);
  // Built by hand on a day that has been given no group, so its places can be changed freely
  // below.
  TBloc bloc(d.g, d.g, 7, lundi);
  semaine.cours.fiches[9] = {semaine.cours.fiches[1].cours, Classe6A};
  semaine.cours.fiches[9].cours.Place = 1;
  semaine.cours.fiches[9].cours.Duree = 3;
  bloc.AjouterCours({9});
  // Width is the 50-pixel column less 2, height is 3 rows x 20 less 2. The top is row 1 x 20 plus
  // the 2-pixel frame, which gives 22.
  EXPECT_EQ(bloc.Shape()->BoundsRect(), Bounds(2, 22, 48, 58));
  // A first place outside its day: the row after the day's last place.
  bloc.DefinirPremierePlace(25);
  EXPECT_EQ(bloc.Shape()->Top(), 10 * 20 + 2);
  // Refused: past the place limit, empty, kind 3; the shape stays where it was.
  bloc.DefinirPremierePlace(semaine.horaire.g.PlaceLimite);
  EXPECT_FALSE(bloc.EstPlace());
  // A refusal is not final: a valid place puts the block back, so the next refusal has a known
  // position to keep.
  bloc.DefinirPremierePlace(1);
  EXPECT_EQ(bloc.Shape()->Top(), 22);
  bloc.DefinirLongueur(0);
  EXPECT_FALSE(bloc.EstPlace());
  EXPECT_EQ(bloc.Shape()->Top(), 22);
}

TEST(Blocs, AnOverlongCourseStaysWithinItsDay) {
  TSessionHeadless s;
  SemaineDeTest semaine;
  semaine.cours.fiches[1].cours.Duree = 2000000000;
  // The limit is raised so that the length is not refused for passing it; what is left to test is
  // the cut at the end of the day. Uncut, 2000000000 rows of 20 pixels would not fit in 32 bits.
  semaine.horaire.g.PlaceLimite = 0x7FFFFFFF;
  struct Presence : ISourcePresenceEleve {
    bool ExisteDispenseSemaine(uint32_t, int32_t) override { return true; }
  } presence;
  DonneesGrilleZoom().Presence = &presence;
  // Both owner kinds are tried, since a student's day also has attendance data to show. The form
  // lives inside the loop, so it is gone before the value captured by the factory changes.
  for (bool eleve : {false, true}) {
    class JourneeEleve : public essai::JourneeDeTest {
     public:
      JourneeEleve(essai::CoursDeTest* c, bool eleve) : JourneeDeTest(c), eleve_(eleve) {}

     protected:
      TGenreProprietaireJour GenreProprietaire() const override { return eleve_ ? gpEleve : gpGroupe; }

     private:
      bool eleve_;
    };
    DonneesGrilleZoom().FabriqueJournee = [&] { return new JourneeEleve(&semaine.cours, eleve); };
    FicheSemaine d;
    d.f->Show();
    d.g->DefinirGroupeJours(Classe6A);
    TBloc* lundi = BlocDuCours(*d.g, 1);
    ASSERT_NE(lundi, nullptr);
    // Ten rows is the whole day: 10 x 20 less 2 gives 198 pixels, whatever the course's length.
    EXPECT_EQ(lundi->Shape()->Height(), 10 * 20 + 2 - 4);
    s.render(*d.f);   // the painting ends
  }
}

TEST(Blocs, RecomputingTakesTheExtentAndTheMixedKind) {
  TSessionHeadless s;
  SemaineDeTest semaine;
  FicheSemaine d;
  auto& f = semaine.cours.fiches;
  f[20] = {f[1].cours, Classe6A};
  f[20].cours.Place = 3;
  f[20].cours.Duree = 2;
  f[21] = {f[1].cours, Classe6A};
  f[21].cours.Place = 2;
  f[21].cours.Duree = 4;
  f[21].cours.Genre = 2;
  // The null second argument leaves the block without a shape, so only its computed values can be
  // checked.
  TBloc bloc(d.g, nullptr, 7, d.g->Jour(0));
  bloc.AjouterCours({21, 20});
  // The courses come back in ascending order, not in the order added, and ranks follow that order:
  // 21 is second.
  EXPECT_EQ(bloc.Cours(), (std::vector<uint32_t>{20, 21}));
  EXPECT_EQ(bloc.PremierePlace(), 2u);
  // Course 20 covers places 3 and 4, course 21 covers 2 to 5; together they run from 2 to 5, hence
  // 4 places.
  EXPECT_EQ(bloc.Longueur(), 4);
  EXPECT_EQ(bloc.Genre(), 2);
  EXPECT_EQ(bloc.RangCours(21), 2);
  EXPECT_EQ(bloc.RangCours(5), -1);
  // A rank past the last course gives 0, the number that stands for no course.
  EXPECT_EQ(bloc.DonnerCours(3), 0u);
  const TBloc::TAnalyse a = bloc.AnalyserCours();
  EXPECT_FALSE(a.MemeEtendue);
  EXPECT_FALSE(a.MemeGenre);
  EXPECT_EQ(a.Genre, 2);
  EXPECT_FALSE(bloc.Placer());   // no shape
}

TEST(Blocs, TheStripScrollsOneItemPerArrowClick) {
  TSessionHeadless s;
  SemaineDeTest semaine;
  // Five courses on the same two places of Monday: the strip has room for 4 buttons.
  for (uint32_t n = 30; n < 35; ++n) {
    semaine.cours.fiches[n] = {semaine.cours.fiches[1].cours, 9};
    semaine.cours.fiches[n].cours.Place = 6;
  }
  FicheSemaine d;
  d.f->Show();
  d.g->DefinirGroupeJours(9);
  TBloc* bloc = BlocDuCours(*d.g, 30);
  ASSERT_NE(bloc, nullptr);
  TBlocBoutons& boutons = bloc->Shape()->Boutons();
  boutons.CalculerTaille();
  ASSERT_EQ(boutons.Rectangle().Width(), 8);   // 50 x 15 div 100 = 7, raised to 8
  ASSERT_EQ(boutons.Places(), 4);              // 38 pixels high
  EXPECT_TRUE(boutons.Defilement());
  EXPECT_EQ(boutons.PremierAffiche(), 1);
  // The middle of the fourth button, from y = 24 to 31, which is the forward arrow while the strip
  // scrolls.
  const TPoint fleche{4, 3 * 8 + 4};
  // The two arrows take 2 of the 4 buttons, so 2 items show at a time. With 5 items the last
  // window starts at 4, and the fourth click changes nothing.
  for (int32_t attendu : {2, 3, 4, 4}) {
    s.click(bloc->Shape(), fleche);
    EXPECT_EQ(boutons.PremierAffiche(), attendu);
  }
  s.click(bloc->Shape(), {4, 4});   // the first arrow goes back
  EXPECT_EQ(boutons.PremierAffiche(), 3);
  // The second place shows the first item of the window.
  s.click(bloc->Shape(), {4, 8 + 4});
  EXPECT_EQ(boutons.Selection(), (std::set<int32_t>{3}));
  // Item 3 of courses 30 to 34 is course 32.
  EXPECT_EQ(CoursSelectionneGrilleZoom(), 32u);
}

TEST(Blocs, AVerticalStripIsAtLeastEightPixels) {
  TSessionHeadless s;
  SemaineDeTest semaine;
  for (int32_t cw : {30, 100}) {
    FicheSemaine d(cw, 40);
    d.g->DefinirGroupeJours(Classe6A);
    TBloc* bloc = BlocDuCours(*d.g, 2);
    ASSERT_EQ(d.g->ColWidth(), cw);
    bloc->Shape()->Boutons().CalculerTaille();
    // min(CW x 15 div 100, RH x (L x 25) div 100), at least 8.
    EXPECT_EQ(bloc->Shape()->Boutons().Rectangle().Width(), cw == 30 ? 8 : 15) << cw;
  }
}

// Shares a shown grid of class 6A and its blocks for courses 1 and 2 among the mouse tests. The
// members' order matters: the form is declared last of the three objects, so it is destroyed
// before the week's data and the session it uses.
class BlocsSouris : public ::testing::Test {
 protected:
  void SetUp() override {
    d.f->Show();
    d.g->DefinirGroupeJours(Classe6A);
    // Names this grid as the timetable screen, so that a click refreshes its blocks; a test that
    // wants no refresh clears it.
    DonneesGrilleZoom().GrilleEcranEmploiDuTemps = [this] { return d.g; };
    mardi = BlocDuCours(*d.g, 2);
    lundi = BlocDuCours(*d.g, 1);
  }
  TSessionHeadless s;
  SemaineDeTest semaine;
  FicheSemaine d;
  TBloc* mardi = nullptr;
  TBloc* lundi = nullptr;
};

TEST_F(BlocsSouris, AClickSelectsTheCourseAndRefreshesTheBlocksOfBoth) {
  // x = 25 is the middle of the block, right of the button strip, so the click is aimed at the
  // block itself.
  s.click(lundi->Shape(), {25, 10});
  EXPECT_EQ(CoursSelectionneGrilleZoom(), 1u);
  EXPECT_EQ(lundi->Shape()->Boutons().Selection(), (std::set<int32_t>{1}));
  EXPECT_EQ(d.g->ColonneSelectionnee(), 0);   // the grid has no selection option
  // A click on the second button of Tuesday's strip: course 3; Monday's block loses its mark.
  const int32_t cote = mardi->Shape()->Boutons().Rectangle().Width();
  // Buttons are squares as wide as the strip, so the second one's middle is one and a half sides
  // down: y = 12 for a side of 8.
  s.click(mardi->Shape(), {cote / 2, cote + cote / 2});
  EXPECT_EQ(CoursSelectionneGrilleZoom(), 3u);
  EXPECT_TRUE(lundi->Shape()->Boutons().Selection().empty());
  EXPECT_EQ(mardi->Shape()->Boutons().Selection(), (std::set<int32_t>{2}));
  // Ctrl and Alt together: ignored.
  s.click(lundi->Shape(), {25, 10}, mbLeft, ssCtrl | ssAlt);
  EXPECT_EQ(CoursSelectionneGrilleZoom(), 3u);
  // A right press does nothing.
  s.click(lundi->Shape(), {25, 10}, mbRight);
  EXPECT_EQ(CoursSelectionneGrilleZoom(), 3u);
  // Ctrl outside the strip: no course.
  s.click(lundi->Shape(), {25, 10}, mbLeft, ssCtrl);
  EXPECT_EQ(CoursSelectionneGrilleZoom(), 0u);
  // With its selection emptied, Tuesday's strip returns to its first item as the current one.
  EXPECT_EQ(mardi->Shape()->Boutons().Courants(), (std::set<int32_t>{1}));
}

TEST_F(BlocsSouris, CtrlClickOnASelectedButtonRemovesIt) {
  // A class's grid is not the student's timetable screen: the click does not refresh it.
  DonneesGrilleZoom().GrilleEcranEmploiDuTemps = nullptr;
  TBlocBoutons& boutons = mardi->Shape()->Boutons();
  const int32_t cote = boutons.Rectangle().Width();
  const TPoint premier{cote / 2, cote / 2}, second{cote / 2, cote + cote / 2};
  s.click(mardi->Shape(), premier);
  s.click(mardi->Shape(), second, mbLeft, ssCtrl);
  EXPECT_EQ(boutons.Selection(), (std::set<int32_t>{1, 2}));
  EXPECT_EQ(boutons.Courants(), (std::set<int32_t>{1, 2}));
  // The same Ctrl click that added the second item now takes it away; removing the first as well
  // leaves the selection empty, though one item stays current.
  s.click(mardi->Shape(), second, mbLeft, ssCtrl);
  s.click(mardi->Shape(), premier, mbLeft, ssCtrl);
  EXPECT_TRUE(boutons.Selection().empty());
  EXPECT_EQ(boutons.Courants(), (std::set<int32_t>{1}));
}

TEST_F(BlocsSouris, PressesEndTheEntryInProgressAndKindsWithoutMouseLetItThrough) {
  // A press with Alt on a block hides the frame block too.
  d.g->BlocCadre()->DefinirVisible(true);
  s.click(lundi->Shape(), {25, 10}, mbLeft, ssAlt);
  EXPECT_FALSE(d.g->BlocCadre()->Visible());
  // The highlight (kind 4) takes no mouse.
  EXPECT_EQ(d.g->BlocSurbrillance()->Shape()->Perform(WM_NCHITTEST, 0, 0), HTTRANSPARENT);
  // HTTRANSPARENT passes the mouse on to the window underneath; an ordinary course block must
  // answer something else or it could not be clicked.
  EXPECT_NE(lundi->Shape()->Perform(WM_NCHITTEST, 0, 0), HTTRANSPARENT);
}

TEST_F(BlocsSouris, ACancelledCourseGivesWayToTheNextOfItsBlock) {
  semaine.cours.fiches[2].annule = true;
  // The course was cancelled after the block was built, so the block is hidden and shown again
  // before its current item is read.
  mardi->DefinirVisible(false);
  mardi->DefinirVisible(true);
  EXPECT_EQ(mardi->Shape()->Boutons().Courants(), (std::set<int32_t>{2}));
}

TEST(Blocs, TheWeekAsDrawn) {
  TSessionHeadless s;
  SemaineDeTest semaine;
  semaine.cours.fiches[4].annule = true;
  semaine.cours.fiches[1].cours.SemainesMarquees[0] = 2;   // week 1 marked
  FicheSemaine d(90, 22);
  d.f->Show();
  d.g->DefinirGroupeJours(Classe6A);
  AfficherSemaineGrille(*d.g);
  // Writing the selection directly bypasses the click handling, so the course's block has to be
  // refreshed by hand before the image is taken.
  CoursSelectionneGrilleZoom() = 3;
  d.g->RafraichirCours({3});
  VerifierImageReference(s, *d.f, "semaine_grille_zoom");
}

TEST(Blocs, AStudentsDayShowsItsAttendanceMarks) {
  TSessionHeadless s;
  SemaineDeTest semaine;
  struct Presence : ISourcePresenceEleve {
    // Place 32 is row 2 of day 3, at ten places a day.
    bool EstPlaceMarqueeEleve(int32_t p) override { return p == 32; }
    TColor DonnerCouleurPlaceEleve(int32_t p) override {
      return p == 32 ? static_cast<TColor>(RGB(64, 32, 192)) : static_cast<TColor>(RGB(255, 204, 102));
    }
    bool DonnerDispensePlaceEleve(int32_t p, uint32_t& d) override {
      // The number is filled in for every place; the return value alone tells whether it applies,
      // here for the first two places of the week.
      d = 1;
      return p == 0 || p == 1;
    }
    bool ExisteDispenseSemaine(uint32_t cours, int32_t) override { return cours == 1; }
    bool DonnerPunitionPendantCours(uint32_t cours, int32_t, int32_t& premiere, int32_t& duree) override {
      // Covers places 31 and 32, so it includes the marked place 32; only course 4 reports it.
      premiere = 31;
      duree = 2;
      return cours == 4;
    }
    uint8_t CodeAbsenceDemiJournee(int32_t jour, bool apresMidi) override { return jour == 1 && !apresMidi ? 4 : 0; }
  } presence;
  DonneesGrilleZoom().Presence = &presence;
  // The student's days: those of class 6A, as a student's day (kind 6).
  class JourneeEleve : public essai::JourneeDeTest {
   public:
    using JourneeDeTest::JourneeDeTest;

   protected:
    TGenreProprietaireJour GenreProprietaire() const override { return gpEleve; }
  };
  DonneesGrilleZoom().FabriqueJournee = [&] { return new JourneeEleve(&semaine.cours); };
  FicheSemaine d(90, 22, 0);
  d.f->Show();
  d.g->DefinirGroupeJours(Classe6A);
  TBloc* histoire = BlocDuCours(*d.g, 4);
  ASSERT_NE(histoire, nullptr);
  // The shape kind follows the day's owner: the class's days gave 7, a student's day gives 6.
  EXPECT_EQ(histoire->Shape()->GenreShape(), 6);
  VerifierImageReference(s, *d.f, "semaine_eleve_grille_zoom");
}

}  // namespace
}  // namespace korvale
