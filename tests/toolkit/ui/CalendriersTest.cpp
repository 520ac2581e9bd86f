#include <gtest/gtest.h>

#include <filesystem>

#include "ImagesDeTest.h"
#include "toolkit/ui/Calendriers.h"
#include "toolkit/ui/SessionHeadless.h"
#include "toolkit/ui/StdCtrls.h"

namespace korvale {
namespace {

TForm* NouvelleFiche() {
  TForm* f = new TForm(&Application());
  f->SetBounds(100, 100, 320, 260);
  return f;
}

TEST(MonthCalendar, KeysClicksArrowsAndBounds) {
  TSessionHeadless s;
  TForm* f = NouvelleFiche();
  auto* c = new TMonthCalendar(f);
  c->SetParent(f);
  c->SetBounds(10, 10, 230, 180);
  c->SetDate(EncoderDate(2026, 12, 13) + 0.75);   // the time of day is dropped
  EXPECT_EQ(c->Date(), EncoderDate(2026, 12, 13));
  int changes = 0;
  c->OnChange = [&](TComponent*) { ++changes; };
  f->Show();
  f->FocusControl(c);
  s.key(VK_RIGHT);
  s.key(VK_DOWN);
  EXPECT_EQ(c->Date(), EncoderDate(2026, 12, 21));
  s.key(VK_NEXT);   // a month later
  EXPECT_EQ(c->Date(), EncoderDate(2027, 1, 21));
  s.key(VK_END);
  EXPECT_EQ(c->Date(), EncoderDate(2027, 1, 31));
  s.key(VK_PRIOR, ssCtrl);   // a year earlier
  EXPECT_EQ(c->Date(), EncoderDate(2026, 1, 31));
  s.key(VK_NEXT);   // 31 January + a month: the last day of February
  EXPECT_EQ(c->Date(), EncoderDate(2026, 2, 28));
  EXPECT_EQ(changes, 6);

  // The grid starts on the Monday of the month's first week: 1 February 2026 is a Sunday.
  EXPECT_EQ(c->JourEn({c->CelluleJour(EncoderDate(2026, 1, 26)).Left + 1,
                       c->CelluleJour(EncoderDate(2026, 1, 26)).Top + 1}), EncoderDate(2026, 1, 26));
  TRect cel = c->CelluleJour(EncoderDate(2026, 2, 10));
  s.click(c, {cel.Left + 2, cel.Top + 2});
  EXPECT_EQ(c->Date(), EncoderDate(2026, 2, 10));
  TRect fl = c->FlecheSuivante();
  s.click(c, {fl.Left + 2, fl.Top + 2});
  EXPECT_EQ(c->MoisAffiche(), 3);
  EXPECT_EQ(c->Date(), EncoderDate(2026, 2, 10));   // the arrows only change the month shown

  // Bounds: days outside cannot be chosen, by key or click.
  c->SetMinDate(EncoderDate(2026, 2, 5));
  c->SetMaxDate(EncoderDate(2026, 2, 20));
  c->SetDate(EncoderDate(2026, 2, 6));
  s.key(VK_UP);
  EXPECT_EQ(c->Date(), EncoderDate(2026, 2, 5));
  cel = c->CelluleJour(EncoderDate(2026, 2, 25));
  s.click(c, {cel.Left + 2, cel.Top + 2});
  EXPECT_EQ(c->Date(), EncoderDate(2026, 2, 5));
  EXPECT_FALSE(c->JourPermis(EncoderDate(2026, 2, 25)));
  s.snapshot(*f, test::CheminPng("calendrier_mois"));
}

// An entry field clears a date that is not required by setting 0: a picker bounded
// below must give that 0 back (not its minimum), and a cleared date shows nothing.
TEST(DateTimePicker, ZeroClearsTheDateWhateverTheMinimum) {
  TSessionHeadless s;
  TForm* f = NouvelleFiche();
  auto* p = new TDateTimePicker(f);
  p->SetParent(f);
  p->SetBounds(10, 10, 120, 21);
  p->SetMinDate(EncoderDate(2026, 9, 1));
  p->SetMaxDate(EncoderDate(2027, 7, 4));
  struct Cas { TDateTime donnee, attendue; };
  for (Cas c : {Cas{EncoderDate(2026, 8, 31), EncoderDate(2026, 9, 1)},     // below: the minimum
                Cas{EncoderDate(2027, 7, 5), EncoderDate(2027, 7, 4)},      // above: the maximum
                Cas{EncoderDate(2026, 10, 2) + 0.25, EncoderDate(2026, 10, 2) + 0.25},
                Cas{-3, EncoderDate(2026, 9, 1)},                            // before 1899: bounded
                Cas{0, 0}}) {                                                // cleared
    p->SetDate(c.donnee);
    EXPECT_DOUBLE_EQ(p->Date(), c.attendue) << c.donnee;
  }
  EXPECT_EQ(p->Texte(), "");
  p->SetMinDate(EncoderDate(2026, 9, 2));   // new bounds keep a cleared date cleared
  EXPECT_EQ(p->Date(), 0);
  int changes = 0;
  p->OnChange = [&](TComponent*) { ++changes; };
  f->Show();
  f->FocusControl(p);
  s.snapshot(*f, test::CheminPng("datetimepicker_vide"));
  s.key(VK_UP);   // a user's step starts again inside the bounds
  EXPECT_EQ(p->Texte(), "02/09/2026");
  EXPECT_EQ(changes, 1);
}

TEST(DateTimePicker, PartsStepAndTypeTheDate) {
  TSessionHeadless s;
  TForm* f = NouvelleFiche();
  auto* p = new TDateTimePicker(f);
  p->SetParent(f);
  p->SetBounds(10, 10, 120, 21);
  p->SetDate(EncoderDate(2026, 1, 31) + 0.5);
  EXPECT_EQ(p->Texte(), "31/01/2026");
  int changes = 0;
  p->OnChange = [&](TComponent*) { ++changes; };
  f->Show();
  f->FocusControl(p);
  s.key(VK_UP);   // the day wraps within its month
  EXPECT_EQ(p->Texte(), "01/01/2026");
  s.key(VK_RIGHT);
  s.key(VK_UP);
  EXPECT_EQ(p->Texte(), "01/02/2026");
  s.key(VK_LEFT);
  s.typeText("30");   // past February's end: its last day, then on to the month
  EXPECT_EQ(p->Texte(), "28/02/2026");
  EXPECT_EQ(p->Partie(), 1);
  s.typeText("4");    // a month's first digit above 1 completes it
  EXPECT_EQ(p->Texte(), "28/04/2026");
  EXPECT_EQ(p->Partie(), 2);
  s.typeText("2031");
  EXPECT_EQ(p->Texte(), "28/04/2031");
  EXPECT_DOUBLE_EQ(p->Date() - EncoderDate(2031, 4, 28), 0.5);   // the time of day stays
  s.typeText("x");    // refused
  EXPECT_EQ(p->Texte(), "28/04/2031");
  EXPECT_EQ(changes, 6);   // "3" then "30" each change the day; the year changes once complete

  p->SetMaxDate(EncoderDate(2031, 5, 10));
  s.key(VK_LEFT);
  s.key(VK_UP);
  s.key(VK_UP);
  EXPECT_EQ(p->Texte(), "10/05/2031");   // held at the maximum
  s.snapshot(*f, test::CheminPng("datetimepicker"));

  p->SetDateMode(dmUpDown);
  p->SetMaxDate(0);
  TRect b = p->ZoneBouton();
  s.click(p, {b.Left + 3, b.Top + 2});   // the upper button steps the current part up
  EXPECT_EQ(p->Texte(), "10/06/2031");
  s.click(p, {8, 10});    // a click on a part makes it current
  EXPECT_EQ(p->Partie(), 0);
  s.click(p, {50, 10});
  EXPECT_EQ(p->Partie(), 2);
  s.snapshot(*f, test::CheminPng("datetimepicker_updown"));
}

TEST(DateTimePicker, DropDownCalendarChoosesADay) {
  TSessionHeadless s;
  TForm* f = NouvelleFiche();
  auto* p = new TDateTimePicker(f);
  p->SetParent(f);
  p->SetBounds(10, 10, 120, 21);
  auto* autre = new TEdit(f);
  autre->SetParent(f);
  autre->SetBounds(10, 200, 100, 21);
  p->SetDate(EncoderDate(2026, 12, 13));
  std::vector<std::string> ev;
  p->OnChange = [&](TComponent*) { ev.push_back("change " + p->Texte()); };
  p->OnCloseUp = [&](TComponent*) { ev.push_back("closeup"); };
  f->Show();
  f->FocusControl(p);

  s.key(VK_DOWN, ssAlt);
  TMonthCalendar* c = p->CalendrierOuvert();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(Screen().FocusedWindow(), p);
  s.key(VK_RIGHT);
  s.key(VK_RIGHT);
  s.key(VK_ESCAPE);   // closes without change
  EXPECT_EQ(p->Texte(), "13/12/2026");
  s.key(VK_F4);
  s.key(VK_DOWN);
  s.key(VK_RETURN);   // a week later
  EXPECT_EQ(p->Texte(), "20/12/2026");
  s.click(p, {p->ZoneBouton().Left + 3, 5});
  c = p->CalendrierOuvert();
  ASSERT_NE(c, nullptr);
  s.snapshot(*static_cast<TCustomForm*>(c->Parent()), test::CheminPng("datetimepicker_calendrier"));
  TRect cel = c->CelluleJour(EncoderDate(2026, 12, 24));
  s.click(c, {cel.Left + 2, cel.Top + 2});
  EXPECT_EQ(p->CalendrierOuvert(), nullptr);
  EXPECT_EQ(p->Texte(), "24/12/2026");
  s.click(p, {p->ZoneBouton().Left + 3, 5});
  ASSERT_NE(p->CalendrierOuvert(), nullptr);
  s.click(autre);   // a press outside closes it, nothing chosen
  EXPECT_EQ(p->CalendrierOuvert(), nullptr);
  EXPECT_EQ(ev, (std::vector<std::string>{"closeup", "closeup", "change 20/12/2026", "closeup",
                                          "change 24/12/2026", "closeup"}));
}

TEST(DateTimePicker, APostedEscapeClosesTheDroppedCalendar) {
  // An entry abandoned by code closes the calendar by posting Escape to the application.
  TSessionHeadless s;
  TForm* f = NouvelleFiche();
  auto* p = new TDateTimePicker(f);
  p->SetParent(f);
  p->SetBounds(10, 10, 120, 21);
  p->SetDate(EncoderDate(2026, 9, 1));
  int fermetures = 0;
  p->OnCloseUp = [&](TComponent*) { ++fermetures; };
  f->Show();
  f->FocusControl(p);
  p->SetDroppedDown(true);
  ASSERT_NE(p->CalendrierOuvert(), nullptr);
  Application().PostKeyMessage(WM_KEYDOWN, VK_ESCAPE);
  s.processMessages();
  EXPECT_EQ(p->CalendrierOuvert(), nullptr);
  EXPECT_EQ(fermetures, 1);
  EXPECT_EQ(p->Texte(), "01/09/2026");
}

}  // namespace
}  // namespace korvale
