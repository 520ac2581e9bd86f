/*
 * Tests the calendar control through a headless session: its dates, its strip of weeks, months and
 * periods, its value and title entries, its hint and its look. FicheDomaine puts one control on a
 * form, counts the events before and after a modification, and turns week numbers into screen
 * points for real mouse input. A gesture goes through the session to the control, and the test
 * then reads the resulting set back through Liste. The session comes before the form in every test
 * and in the Periodes fixture, so that it is also the last to go. Time moves by explicit calls to
 * advance, which the hint delay and the separation of clicks depend on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/objects/ExceptionsExecution.h"
#include "foundation/system/DateHeure.h"
#include "foundation/system/MethodesCalendrier.h"
#include "toolkit/ui/SessionHeadless.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/ReferencesImages.h"
#include "ui/calendar/CustomDomaine.h"
#include "ui/calendar/PanelDomaine.h"
#include "ui/calendar/PeriodesDomaine.h"
#include "ui/controls/Fantome.h"
#include "ui/entry/ChampsSaisie.h"

namespace korvale {
namespace {

// Both ends of a range are included: {{10, 20}} sets eleven weeks and {3, 3} a single one. A range
// whose start is above its end adds nothing.
TypeDomaineHebdomadaire Semaines(std::initializer_list<std::pair<int32_t, int32_t>> plages) {
  TypeDomaineHebdomadaire d;
  for (auto [a, b] : plages)
    for (int32_t w = a; w <= b; ++w) DefinirSemaine(d, w, true);
  return d;
}

// A form holding one calendar control; the week strip's cells are 10 pixels wide.
struct FicheDomaine {
  TForm* f;
  TCustomDomaine* d;
  // Raised by the control's events before and after a modification. Tests compare them with exact
  // totals, so one extra or missing event fails.
  int pre = 0, post = 0;
  // At the default width, 52 cells of 10 pixels take 520 of the 523. The form is 20 pixels larger
  // than the control each way, which leaves a margin where the mouse can stand outside the strip.
  explicit FicheDomaine(int32_t largeur = 523, int32_t hauteur = 40) {
    f = new TForm(&Application());
    f->SetName("FicheDomaine");
    f->SetBorderStyle(bsNone);
    f->SetColor(clWhite);
    f->SetBounds(10, 10, largeur + 20, hauteur + 20);
    d = new TCustomDomaine(f);
    d->SetName("Domaine");
    d->SetParent(f);
    d->SetBounds(0, 0, largeur, hauteur);
    // A fixed first day, a Monday, keeps the weeks and month ranks the same whatever the day the
    // tests run.
    d->SetPremierJour("31/08/2026");
    d->SurPreModificationDomaine = [this](TComponent*) { ++pre; };
    d->SurPostModificationDomaine = [this](TComponent*) { ++post; };
    f->Show();
  }
  // The control is owned by the form and goes with it; deleting d as well would free it twice.
  ~FicheDomaine() { delete f; }
  // The event handlers hold this, and the destructor deletes the form. A copy would free the same
  // form a second time, and its counters would never move.
  FicheDomaine(const FicheDomaine&) = delete;
  FicheDomaine& operator=(const FicheDomaine&) = delete;
  TCustomPanelDomaine* Bande() const { return d->BandeSemaines(); }
  // The middle of week w's cell in the strip.
  TPoint Semaine(int32_t w) const {
    const TRect r = Bande()->DonnerRectSemaine(w);
    // The x is the middle of the cell, the y three quarters of its height: a height of 40 gives
    // 30.
    return {(r.Left + r.Right) / 2, r.Height() * 3 / 4};
  }
  // The session's mouseMove, mouseDown and mouseUp take screen points, whereas its click,
  // doubleClick and drag take points relative to the control.
  TPoint Ecran(int32_t w) const { return Bande()->ClientToScreen(Semaine(w)); }
  void Presser(TSessionHeadless& s, int32_t w, TShiftState shift = 0) { s.mouseDown(Ecran(w), mbLeft, shift); }
  void Relacher(TSessionHeadless& s, int32_t w, TShiftState shift = 0) { s.mouseUp(Ecran(w), mbLeft, shift); }
  // The mouse visits each week on the way, in either direction: from 3 to 6 it moves over 3, 4 and
  // 5 in the loop, then 6, and releases there. With equal ends the loop does not run and the
  // gesture amounts to a click on that week.
  void Glisser(TSessionHeadless& s, int32_t de, int32_t a, TShiftState shift = 0) {
    s.mouseMove(Ecran(de), shift);
    Presser(s, de, shift);
    for (int32_t w = de; w != a; w += a > de ? 1 : -1) s.mouseMove(Ecran(w), shift);
    s.mouseMove(Ecran(a), shift);
    Relacher(s, a, shift);
  }
};

// Lists the set in ascending order so that a failed comparison prints the weeks. It looks at weeks
// 1 to 52, so a week 53 would not show here.
std::vector<int32_t> Liste(const TypeDomaineHebdomadaire& d) {
  std::vector<int32_t> semaines;
  for (int32_t w = 1; w <= 52; ++w)
    if (d.Contient(w)) semaines.push_back(w);
  return semaines;
}

// Builds the expected list for a run of weeks, both ends included.
std::vector<int32_t> De(int32_t a, int32_t b) {
  std::vector<int32_t> v;
  for (int32_t w = a; w <= b; ++w) v.push_back(w);
  return v;
}

TEST(Domaine, ANewControlCoversFiftyTwoWeeksFromToday) {
  TSessionHeadless s;
  // Not deleted here: the application owns the form and frees it when the session ends.
  auto* f = new TForm(&Application());
  TCustomDomaine& d = *new TCustomDomaine(f);
  EXPECT_EQ(d.NombreSemaines(), 52);
  EXPECT_EQ(d.DomaineActif, DomaineComplet());
  EXPECT_TRUE(d.Domaine.EstVide());
  EXPECT_EQ(d.DomaineMois, 0);
  // 52 weeks are 364 days, and the last day is itself counted, hence a difference of 363.
  EXPECT_EQ(JourEntier(d.DateDernierJour()) - JourEntier(d.DatePremierJour()), 363);
  // A year later: rounded up to the end of that week, 53 weeks; week 53 is in no set.
  d.SetPremierJour("31/08/2026");
  // The first day plus 365 is the 366th day, two days into week 53. The end moves on to that
  // week's last day, the first day plus 370.
  d.SetDernierJour(DateCourteVersTexte(d.DatePremierJour() + 365));
  EXPECT_EQ(d.NombreSemaines(), 53);
  EXPECT_EQ(d.DernierJour(), DateCourteVersTexte(d.DatePremierJour() + 7 * 53 - 1));
  d.SetDomaine(DomaineComplet());
  EXPECT_FALSE(SemaineDans(d.Domaine, 53));
  // Bad dates change nothing.
  EXPECT_THROW(d.SetPremierJour("31/02/2026"), EConvertError);
  EXPECT_THROW(d.SetDernierJour("demain"), EConvertError);
  EXPECT_EQ(d.PremierJour(), "31/08/2026");
  // A count of zero is ignored without an exception, unlike the unreadable dates above.
  d.SetNombreSemaines(0);
  EXPECT_EQ(d.NombreSemaines(), 53);
}

TEST(Domaine, TheWeekStripStandsRightOfTheTitle) {
  TSessionHeadless s;
  {
    FicheDomaine f(400, 40);
    f.d->SetLibelle("Semaines");
    EXPECT_EQ(f.Bande()->Left(), 50);
    EXPECT_EQ(f.Bande()->Width(), 350);
    EXPECT_EQ(f.d->BoiteTitre()->Width(), 49);
    // A left position set by hand replaces the one worked out from the title.
    f.d->SetLeftDomaine(120);
    EXPECT_EQ(f.Bande()->Left(), 120);
  }
  FicheDomaine f(200, 40);
  f.d->SetLibelle("Semaines");
  f.d->SetEditionValeur(true);
  EXPECT_EQ(f.Bande()->Left(), 32);
  EXPECT_EQ(f.d->BoiteValeur()->Left(), 1);
  EXPECT_TRUE(f.d->BoiteValeur()->Visible());
  // Without a title the strip takes the whole width but the value box.
  f.d->SetLibelle("");
  EXPECT_EQ(f.Bande()->Left(), 31);
  EXPECT_EQ(f.d->BoiteTitre()->Left(), -2);
}

TEST(Domaine, NarrowStripsAndScalesDivideNothing) {
  TSessionHeadless s;
  FicheDomaine f(30, 40);
  // 30 pixels shared among 52 weeks leave a whole cell width of 0. Finding a week from an x must
  // then answer 1 rather than divide by that width; the month strip has the same rule for its
  // scale.
  EXPECT_EQ(f.Bande()->Cellule(), 0);
  EXPECT_EQ(f.Bande()->DonnerSemaineEnX(500), 1);
  f.d->SetModeEdition(meMois);
  EXPECT_EQ(f.d->BandeMois()->DonnerMoisEnX(500), 1);
  // Painting uses the same widths, so it has to get through a zero cell as well.
  s.render(*f.f);
}

TEST(Domaine, ValueBoxBoundsAndEntry) {
  TSessionHeadless s;
  FicheDomaine f(300, 40);
  f.d->SetEditionValeur(true);
  f.d->SetValeurMinimale(5);
  // Equal bounds leave nothing to choose, so the box is disabled.
  f.d->SetValeurMaximale(5);
  EXPECT_FALSE(f.d->ValeurEditable());
  EXPECT_FALSE(f.d->BoiteValeur()->Enabled());
  // A maximum of -1 sets no upper limit: the value can be 10 below, and entry is possible again.
  f.d->SetValeurMaximale(-1);
  f.d->SetValeur(3);
  // Raising the minimum above the current value pulls the value up with it, from 3 to 10.
  f.d->SetValeurMinimale(10);
  EXPECT_EQ(f.d->Valeur(), 10);
  EXPECT_TRUE(f.d->ValeurEditable());
  // A value of -1 is accepted although it is under the minimum of 10, and is displayed as "xxx".
  f.d->SetValeur(-1);
  EXPECT_EQ(f.d->TexteValeur(), "xxx");
  // Editing starts from "999"; an untouched "999" keeps the value.
  std::string vu;
  // The script is handed over before the click because it has to run while the edit opened by that
  // click has the focus; its effects are checked right after the click.
  s.script("valider 999", [&](TSessionHeadless& x) {
    if (auto* e = dynamic_cast<TEdit*>(Screen().FocusedWindow())) vu = e->Text();
    x.key(VK_RETURN);
  });
  s.click(f.d->BoiteValeur());
  EXPECT_EQ(vu, "999");
  EXPECT_EQ(f.d->Valeur(), -1);
  // The setters called above raised neither event. The entry raised each once, even though it left
  // the value as it was.
  EXPECT_EQ(f.pre, 1);
  EXPECT_EQ(f.post, 1);
  // 60 above a maximum of 52: refused, reported, and the edit still ends.
  f.d->SetValeurMaximale(52);
  f.d->SetValeurMinimale(1);
  f.d->SetValeur(12);
  int refus = 0;
  f.d->SurSaisieValeurHorsInterval = [&](TComponent*) { ++refus; };
  s.script("taper 60", [](TSessionHeadless& x) {
    x.typeText("60");
    x.key(VK_RETURN);
  });
  s.click(f.d->BoiteValeur());
  EXPECT_EQ(refus, 1);
  EXPECT_EQ(f.d->Valeur(), 12);
  EXPECT_EQ(f.d->TexteValeur(), "12");
  // The refused entry raises the event after modification too, which takes the count from 1 to 2.
  EXPECT_EQ(f.post, 2);
  s.script("taper 40", [](TSessionHeadless& x) {
    x.typeText("40");
    x.key(VK_RETURN);
  });
  s.click(f.d->BoiteValeur());
  EXPECT_EQ(f.d->Valeur(), 40);
}

TEST(Domaine, AnEditableTitleTakesFifteenCharactersAtMost) {
  TSessionHeadless s;
  FicheDomaine f(400, 40);
  f.d->SetLibelle("Cours");
  f.d->SetLeftDomaine(200);
  f.d->SetLibelleEditable(true);
  int modifie = 0;
  f.d->SurModificationLibelle = [&](TComponent*) { ++modifie; };
  s.render(*f.f);   // the editable rectangle is known once painted
  s.script("titre long", [](TSessionHeadless& x) {
    // Moves the caret behind "Cours", so that the typed text is added to the title. Its 5
    // characters leave room for 10 more, " du lundi ".
    x.key(VK_END);
    x.typeText(" du lundi matin en salle");
    x.key(VK_RETURN);
  });
  s.click(f.d->BoiteTitre(), {f.d->BoiteTitre()->Width() - 5, f.d->BoiteTitre()->Height() / 2});
  EXPECT_EQ(f.d->Libelle(), "Cours du lundi");   // 15 characters typed, the blank trimmed
  EXPECT_EQ(modifie, 1);
}

TEST(Domaine, ListSelectionFollowsTheKeys) {
  TSessionHeadless s;
  FicheDomaine f;
  f.d->SetModeEdition(meDomaineCommeListe);
  // The helpers aim at cells, and the expected weeks rest on this width, so the test stops here if
  // it differs.
  ASSERT_EQ(f.Bande()->Cellule(), 10);
  f.Glisser(s, 3, 6);
  EXPECT_EQ(Liste(f.d->Domaine), De(3, 6));
  EXPECT_EQ(f.pre, 1);
  EXPECT_EQ(f.post, 1);
  // Shift carries the selection on from week 3, where the plain drag began, up to the pressed
  // week.
  f.Glisser(s, 10, 10, ssShift);
  EXPECT_EQ(Liste(f.d->Domaine), De(3, 10));
  f.Glisser(s, 8, 8, ssShift);   // no new snapshot
  EXPECT_EQ(Liste(f.d->Domaine), De(3, 8));
  // Ctrl toggles the pressed week alone: 5 goes and its neighbours stay.
  f.Glisser(s, 5, 5, ssCtrl);
  EXPECT_EQ(Liste(f.d->Domaine), (std::vector<int32_t>{3, 4, 6, 7, 8}));
  // A press on an inert week starts nothing.
  TypeDomaineHebdomadaire actif = DomaineComplet();
  DefinirSemaine(actif, 20, false);
  f.d->SetDomaineActif(actif);
  f.Glisser(s, 20, 20);
  EXPECT_EQ(Liste(f.d->Domaine), (std::vector<int32_t>{3, 4, 6, 7, 8}));
  // One event for each of the four gestures that changed the set; the press on week 20 adds none.
  EXPECT_EQ(f.post, 4);
}

TEST(Domaine, ADragOverSelectedWeeksDeselectsTheActiveOnes) {
  TSessionHeadless s;
  FicheDomaine f;
  f.d->SetDomaine(Semaines({{10, 20}}));
  TypeDomaineHebdomadaire actif = DomaineComplet();
  DefinirSemaine(actif, 12, false);
  f.d->DomaineActif = actif;
  // Week 10 is selected, so the press decides that the whole drag deselects. Weeks 10, 11, 13 and
  // 14 go, while the inactive 12 stays.
  f.Glisser(s, 10, 14);
  EXPECT_EQ(Liste(f.d->Domaine), (std::vector<int32_t>{12, 15, 16, 17, 18, 19, 20}));
  EXPECT_EQ(f.pre, 1);
  EXPECT_EQ(f.post, 1);
  EXPECT_EQ(Screen().CursorClip(), nullptr);   // the cursor is free again
  // Without drag the cursor stays in the pressed cell: one week.
  f.d->WithDrag = false;
  // Week 30 was not selected, so this press selects; 31 to 34 stay out because the cursor cannot
  // reach them.
  f.Glisser(s, 30, 34);
  EXPECT_EQ(Liste(f.d->Domaine), (std::vector<int32_t>{12, 15, 16, 17, 18, 19, 20, 30}));
  // One week only, whatever the drag.
  f.d->SetModeEdition(meUneSeuleSemaine);
  f.Glisser(s, 40, 44);
  EXPECT_EQ(Liste(f.d->Domaine), (std::vector<int32_t>{12, 40}));   // 12 is inert: untouched
}

TEST(Domaine, MarksOfTheWeekCells) {
  TSessionHeadless s;
  FicheDomaine f;
  TCustomDomaine& d = *f.d;
  // Weeks 2 to 4 are all in DomaineFeries, then 3 and 4 each get a second mark and 5 a single
  // other one. This shows the precedence: DomaineCroix first, then DomaineFeries, then
  // DomaineCroixSouple, until SetFeriesSurCroixSouples(false) swaps the last two.
  for (int32_t w : {2, 3, 4}) DefinirSemaine(d.DomaineFeries, w, true);
  DefinirSemaine(d.DomaineCroixSouple, 3, true);
  DefinirSemaine(d.DomaineCroix, 4, true);
  DefinirSemaine(d.DomaineCroixSouple, 5, true);
  EXPECT_EQ(f.Bande()->DonnerMarqueSemaine(2), msFerie);
  EXPECT_EQ(f.Bande()->DonnerMarqueSemaine(3), msFerie);
  EXPECT_EQ(f.Bande()->DonnerMarqueSemaine(4), msCroix);
  EXPECT_EQ(f.Bande()->DonnerMarqueSemaine(5), msCroixSouple);
  d.SetFeriesSurCroixSouples(false);
  EXPECT_EQ(f.Bande()->DonnerMarqueSemaine(3), msCroixSouple);
  EXPECT_EQ(f.Bande()->DonnerMarqueSemaine(6), msAucune);
  d.SetOptions(Ocd_Rect3d | Ocd_Nombres);
  EXPECT_EQ(f.Bande()->DonnerMarqueSemaine(6), msNombre);
  // The "F" of narrow cells is one point smaller and not bold.
  TFont base;
  base.SetSize(7);
  EXPECT_EQ(PoliceFerie(base, 7).Size(), 6);
  EXPECT_EQ(PoliceFerie(base, 10).Size(), 7);
  EXPECT_TRUE(PoliceFerie(base, 10).Style & fsBold);
}

TEST(Domaine, SelectionColoursFollowTheControlUntilSet) {
  TSessionHeadless s;
  FicheDomaine f;
  f.d->SetColor(clYellow);
  EXPECT_EQ(f.d->CouleurSelection(), clYellow);
  EXPECT_EQ(f.d->CouleurNonSelection(), clYellow);
  // Each of the two colours stops following SetColor on its own: once this one is set, the other
  // still turns to clAqua.
  f.d->SetCouleurSelection(clRed);
  f.d->SetColor(clAqua);
  EXPECT_EQ(f.d->CouleurSelection(), clRed);
  EXPECT_EQ(f.d->CouleurNonSelection(), clAqua);
  // The month mode shows the months; they may be hidden again afterwards.
  f.d->SetModeEdition(meMois);
  EXPECT_TRUE(f.d->InfosMois());
  f.d->SetInfosMois(false);
  EXPECT_FALSE(f.d->InfosMois());
}

TEST(Domaine, MonthDragsToggleMonthsWithActiveWeeks) {
  TSessionHeadless s;
  FicheDomaine f(523, 50);
  f.d->SetModeEdition(meMois);
  TMoisDomaine* mois = f.d->BandeMois();
  // The scale has to be computed before centre can ask which month an x belongs to.
  mois->CalculerEchelle();
  ASSERT_GT(mois->Echelle(), 0);
  // The middle of each month's cell, by rank.
  auto centre = [&](int32_t rang) {
    for (int32_t x = 0; x < mois->Width(); ++x)
      if (mois->DonnerMoisEnX(x) == rang && mois->DonnerMoisEnX(x + 20) == rang) return TPoint{x + 10, mois->Height() / 2};
    return TPoint{-1, -1};
  };
  const TPoint octobre = centre(3), decembre = centre(5);
  ASSERT_GE(octobre.X, 0);
  s.drag(mois, octobre, decembre);
  // Bit n stands for the month of rank n, rank 1 being the month of the first day, August. October
  // to December are 3 to 5, so the value is 8 + 16 + 32 = 56.
  EXPECT_EQ(f.d->DomaineMois, (1 << 3) | (1 << 4) | (1 << 5));
  EXPECT_EQ(f.pre, 1);
  EXPECT_EQ(f.post, 1);
  EXPECT_TRUE(f.d->Domaine.EstVide());   // the weeks are not derived from the months
  // A month without an active week starts nothing.
  TypeDomaineHebdomadaire actif = DomaineComplet();
  int32_t premiere = 0, derniere = 0;
  // Fills premiere and derniere with the weeks of month 7, which are then all made inactive.
  TMethodesCalendrier::DonnerSemainesMois(7, premiere, f.d->DatePremierJour(), derniere, true);
  for (int32_t w = premiere; w <= derniere; ++w) DefinirSemaine(actif, w, false);
  f.d->SetDomaineActif(actif);
  // Lets enough time pass that the click is not joined to the drag's press as a double-click.
  s.advance(1000);
  s.click(mois, centre(7));
  EXPECT_EQ(f.d->DomaineMois, (1 << 3) | (1 << 4) | (1 << 5));
  EXPECT_EQ(f.post, 1);
}

TEST(Domaine, FrequencyModeShowsTheWeekNumbersAndReportsDoubleClicks) {
  TSessionHeadless s;
  FicheDomaine f(523, 70);
  f.d->SetOptions(Ocd_Rect3d | Ocd_Nombres);
  f.d->SetModeEdition(meFrequence);
  EXPECT_TRUE(f.d->LigneNumeros()->Visible());
  EXPECT_EQ(f.d->LigneNumeros()->Height(), 20);
  EXPECT_TRUE(f.d->LignePeriodes()->Visible());
  EXPECT_GE(f.Bande()->Top(), f.d->LigneNumeros()->Top() + 14);
  int32_t semaine = 0;
  f.d->OnDblClickCellule = [&](TComponent*, int32_t w) { semaine = w; };
  s.doubleClick(f.Bande(), f.Semaine(17));
  EXPECT_EQ(semaine, 17);
  // The strip selects nothing in this mode.
  EXPECT_TRUE(f.d->Domaine.EstVide());
  DefinirSemaine(f.d->DomaineFeries, 12, true);
  // In this mode a week in DomaineFeries gets a colour of its own from CouleurPeriode.
  EXPECT_EQ(f.Bande()->CouleurPeriode(12), static_cast<TColor>(0x0000FF));
  s.render(*f.f);
}

TEST(Domaine, ElevenPeriodsCycleThroughTheColourTable) {
  TSessionHeadless s;
  FicheDomaine f;
  f.d->SetModeEdition(mePeriode);
  // Ten starting weeks make eleven periods, because the first one begins at week 1 without being
  // in the set. Week 28 falls in the period begun at 27, the tenth, and week 31 in the one begun
  // at 30.
  f.d->SetDomainePeriodes(Semaines({{3, 3}, {6, 6}, {9, 9}, {12, 12}, {15, 15}, {18, 18}, {21, 21}, {24, 24},
                                    {27, 27}, {30, 30}}));
  ASSERT_EQ(f.d->NombrePeriodes(), 11);
  EXPECT_EQ(f.Bande()->CouleurPeriode(1), CouleurTablePeriode(1));    // purple
  EXPECT_EQ(f.Bande()->CouleurPeriode(1), static_cast<TColor>(0x800080));
  EXPECT_EQ(f.Bande()->CouleurPeriode(28), static_cast<TColor>(0x008000));   // the tenth: green
  EXPECT_EQ(f.Bande()->CouleurPeriode(31), static_cast<TColor>(0x800080));   // the eleventh: purple
  // A colour given by the handler comes before the table's.
  f.d->SurAccederCouleurPeriode = [](TComponent*, int32_t) { return clNavy; };
  EXPECT_EQ(f.Bande()->CouleurPeriode(31), clNavy);
}

TEST(Domaine, TheHintShowsAfterFourHundredMillisecondsAndNeverOverAnEntry) {
  TSessionHeadless s;
  FicheDomaine f;
  f.d->CellHint = true;
  f.d->SurAccederInfoFantome = [](TComponent*, int32_t w) { return "semaine " + std::to_string(w); };
  s.mouseMove(f.Ecran(7));
  // The hint object exists as soon as the mouse enters a cell, but stays invisible until the delay
  // has run.
  ASSERT_NE(FantomeCourant, nullptr);
  EXPECT_FALSE(FantomeCourant->Visible());
  EXPECT_EQ(FantomeCourant->Caption(), "semaine 7");
  // 399 and then 2 more milliseconds bracket the 400 of the delay.
  s.advance(399);
  EXPECT_FALSE(FantomeCourant->Visible());
  s.advance(2);
  EXPECT_TRUE(FantomeCourant->Visible());
  // Leaving the strip hides it.
  s.mouseMove(f.f->ClientToScreen({5, 55}));
  EXPECT_EQ(FantomeCourant, nullptr);
  // During an entry it waits.
  const TFonctionSaisieEnCours ancienne = DefinirFonctionSaisieEnCours([] { return true; });
  s.mouseMove(f.Ecran(9));
  s.advance(1000);
  ASSERT_NE(FantomeCourant, nullptr);
  EXPECT_FALSE(FantomeCourant->Visible());
  DefinirFonctionSaisieEnCours(ancienne);
  // The waiting hint appears by itself once the entry is over, with no further mouse move.
  s.advance(400);
  EXPECT_TRUE(FantomeCourant->Visible());
  f.Bande()->MasquerFantome();
}

// Starts each test in period mode with starts at weeks 10 and 20, that is three periods from weeks
// 1, 10 and 20. The handlers keep the last week reported, for the tests to read after a drag.
class Periodes : public ::testing::Test {
 protected:
  void SetUp() override {
    f.d->SetModeEdition(mePeriode);
    f.d->SetHeight(60);
    f.d->SetDomainePeriodes(Semaines({{10, 10}, {20, 20}}));
    f.d->SurSuppressionPeriode = [this](TComponent*, int32_t w, bool agrandir) {
      supprimee = w;
      agrandie = agrandir;
    };
    f.d->SurSelectionPeriode = [this](TComponent*, int32_t w) { selection = w; };
  }
  // Drags marker `position` so that its centre lands over week w's left edge plus dx.
  void Deplacer(int32_t position, int32_t w, int32_t dx = 3) {
    s.advance(1000);   // not the second press of a double-click
    TPeriodeDomaine* m = f.d->Periode(position);
    TControl* ligne = f.d->LignePeriodes();
    const int32_t centre = m->Left() + m->Largeur() / 2;
    // With cells of 10 pixels, week 25 and a dx of 3 give 24 * 10 + 1 + 3 = 244.
    const int32_t cible = (w - 1) * f.Bande()->Cellule() + 1 + dx;
    s.mouseMove(ligne->ClientToScreen({centre, 2}));
    s.mouseDown(ligne->ClientToScreen({centre, 2}));
    s.mouseMove(ligne->ClientToScreen({(centre + cible) / 2, 2}));
    // Marker 1 is invisible, so the hidden cursor is expected from marker 2 on.
    if (position >= 2) {
      EXPECT_EQ(Screen().Cursor, crNone);   // hidden during the drag
    }
    s.mouseMove(ligne->ClientToScreen({cible, 2}));
    s.mouseUp(ligne->ClientToScreen({cible, 2}));
    EXPECT_EQ(Screen().Cursor, crDefault);
    EXPECT_EQ(Screen().CursorClip(), nullptr);
  }
  // Declared before the form, since members are built in this order and destroyed in reverse.
  TSessionHeadless s;
  FicheDomaine f{523, 60};
  // Weeks count from 1, so 0 means that nothing was reported.
  int32_t supprimee = 0, selection = 0;
  bool agrandie = false;
};

TEST_F(Periodes, MarkersAndLabelsFollowTheSet) {
  ASSERT_EQ(f.d->NombrePeriodes(), 3);
  EXPECT_EQ(f.d->Periode(1)->Semaine(), 1);
  EXPECT_FALSE(f.d->Periode(1)->Visible());
  EXPECT_EQ(f.d->Periode(2)->Semaine(), 10);
  EXPECT_EQ(f.d->Periode(3)->Semaine(), 20);
  ASSERT_NE(f.d->LibellePeriode(3), nullptr);
  EXPECT_GT(f.d->LibellePeriode(2)->Width(), 0);
  EXPECT_EQ(f.Bande()->CouleurPeriode(5), CouleurTablePeriode(1));
  EXPECT_EQ(f.Bande()->CouleurPeriode(15), CouleurTablePeriode(2));
  EXPECT_EQ(f.Bande()->CouleurPeriode(25), CouleurTablePeriode(3));
  // The same set again rebuilds nothing.
  TPeriodeDomaine* avant = f.d->Periode(2);
  f.d->SetDomainePeriodes(Semaines({{10, 10}, {20, 20}}));
  // The same pointer shows that the marker object itself was kept.
  EXPECT_EQ(f.d->Periode(2), avant);
  // A single period shows no label.
  f.d->SetDomainePeriodes({});
  EXPECT_EQ(f.d->NombrePeriodes(), 1);
  EXPECT_EQ(f.d->LibellePeriode(1)->Width(), 0);
}

TEST_F(Periodes, DroppingAMarkerOnANeighbourOrPastTheEndDeletesItsPeriod) {
  // Week 10 is where marker 2 stands. The period of week 20 goes, the one of week 10 stays, and
  // the handler's flag is false.
  Deplacer(3, 10);
  EXPECT_EQ(supprimee, 20);
  EXPECT_FALSE(agrandie);
  EXPECT_EQ(Liste(f.d->DomainePeriodes()), (std::vector<int32_t>{10}));
  EXPECT_EQ(f.post, 1);
  // A dx of 8 aims at 51 * 10 + 1 + 8 = 519, almost the end of the last cell, which counts as past
  // the end. The flag is then true.
  Deplacer(2, 52, 8);
  EXPECT_EQ(supprimee, 10);
  EXPECT_TRUE(agrandie);
  EXPECT_TRUE(f.d->DomainePeriodes().EstVide());
}

TEST_F(Periodes, MovesAreAskedFirstAndDropsOnTheirOwnWeekSelect) {
  Deplacer(3, 20);
  EXPECT_EQ(selection, 20);
  EXPECT_EQ(Liste(f.d->DomainePeriodes()), (std::vector<int32_t>{10, 20}));
  int32_t avant = 0, apres = 0;
  f.d->SurModificationPeriode = [&](TComponent*, int32_t a, int32_t b) { avant = a, apres = b; };
  // A false answer refuses the move: the marker returns to week 20 and SurModificationPeriode is
  // not called.
  f.d->SurRequeteModificationPeriode = [](TComponent*, int32_t) { return false; };
  Deplacer(3, 25);
  EXPECT_EQ(f.d->Periode(3)->Semaine(), 20);
  EXPECT_EQ(avant, 0);
  // Two drops, two events, although neither changed the set.
  EXPECT_EQ(f.post, 2);
  // Without a handler there is nobody to ask and the move goes through.
  f.d->SurRequeteModificationPeriode = nullptr;
  Deplacer(3, 25);
  EXPECT_EQ(avant, 20);
  EXPECT_EQ(apres, 25);
  EXPECT_EQ(Liste(f.d->DomainePeriodes()), (std::vector<int32_t>{10, 25}));
}

TEST_F(Periodes, DoubleClicksCreatePeriods) {
  int32_t creee = 0;
  f.d->SurCreationPeriode = [&](TComponent*, int32_t w) { creee = w; };
  // On the row, in the right half of week 14: a period from week 15.
  TControl* ligne = f.d->LignePeriodes();
  const int32_t c = f.Bande()->Cellule();
  // Week 14's cell starts at 13 * 10 + 1 = 131, and 10 * 3 / 4 adds 7. That is past the middle, so
  // the start is rounded to the next week, 15.
  s.doubleClick(ligne, {13 * c + 1 + c * 3 / 4, 2});
  EXPECT_EQ(creee, 15);
  EXPECT_EQ(Liste(f.d->DomainePeriodes()), (std::vector<int32_t>{10, 15, 20}));
  // On week 1 of the strip: nothing.
  creee = 0;
  s.doubleClick(f.Bande(), f.Semaine(1));
  EXPECT_EQ(creee, 0);
  // On the strip the period starts at the week under the mouse.
  s.doubleClick(f.Bande(), f.Semaine(30));
  EXPECT_EQ(creee, 30);
  EXPECT_EQ(Liste(f.d->DomainePeriodes()), (std::vector<int32_t>{10, 15, 20, 30}));
}

TEST(Domaine, SnapshotsOfThePeriodsAndMonths) {
  TSessionHeadless s;
  {
    FicheDomaine f(523, 60);
    f.d->SetLibelle("");
    f.d->SetModeEdition(mePeriode);
    f.d->SetOptions(Ocd_Rect3d | Ocd_Nombres);
    f.d->SetDomainePeriodes(Semaines({{8, 8}, {20, 20}, {36, 36}}));
    f.d->SurAccederNomPeriode = [](TComponent*, int32_t w) { return "P" + std::to_string(w); };
    for (int32_t w : {9, 10, 27, 28}) DefinirSemaine(f.d->DomaineFeries, w, true);
    DefinirSemaine(f.d->DomaineCroix, 44, true);
    // No tolerance is passed, so every pixel has to equal the reference image.
    VerifierImageReference(s, *f.f, "domaine_periodes");
  }
  FicheDomaine f(523, 50);
  f.d->SetModeEdition(meMois);
  // Bits 2, 3 and 7 select the months of those ranks: 4 + 8 + 128 = 140.
  f.d->DomaineMois = (1 << 2) | (1 << 3) | (1 << 7);
  VerifierImageReference(s, *f.f, "domaine_mois");
}

}  // namespace
}  // namespace korvale
