#include <gtest/gtest.h>

#include <filesystem>

#include "ImagesDeTest.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/SessionHeadless.h"
#include "toolkit/ui/StdCtrls.h"

namespace korvale {
namespace {

TEST(CheckBox, ClickSpaceAndGrayedCycle) {
  TSessionHeadless s;
  TForm* f = new TForm(&Application());
  f->SetBounds(10, 10, 300, 200);
  auto* c = new TCheckBox(f);
  c->SetName("Case");
  c->SetParent(f);
  c->SetBounds(10, 10, 120, 17);
  c->SetCaption("&Boursier");
  int clics = 0;
  c->OnClick = [&](TComponent*) { ++clics; };
  f->Show();
  s.click(c);
  EXPECT_TRUE(c->Checked());
  s.key(VK_SPACE);
  EXPECT_EQ(c->State(), cbUnchecked);
  c->AllowGrayed = true;
  s.click(c);
  s.click(c);
  EXPECT_EQ(c->State(), cbGrayed);
  EXPECT_EQ(clics, 4);
  c->SetEnabled(false);
  s.click(c);
  EXPECT_EQ(c->State(), cbGrayed);
  s.snapshot(*f, test::CheminTemporaire("korvale_ui_checkbox.png"));
}

TEST(RadioButton, CheckingOneUnchecksItsSiblingsInTheGroup) {
  TSessionHeadless s;
  TForm* f = new TForm(&Application());
  f->SetBounds(10, 10, 300, 200);
  auto* g = new TGroupBox(f);
  g->SetParent(f);
  g->SetBounds(10, 10, 200, 120);
  g->SetCaption("Sexe");
  TRadioButton* r[2];
  for (int i = 0; i < 2; ++i) {
    r[i] = new TRadioButton(f);
    r[i]->SetParent(g);
    r[i]->SetBounds(10, 20 + 25 * i, 120, 17);
    r[i]->SetCaption(i ? "Fille" : "Garçon");
  }
  auto* dehors = new TRadioButton(f);
  dehors->SetParent(f);
  dehors->SetBounds(10, 150, 120, 17);
  dehors->SetChecked(true);
  f->Show();
  s.click(r[0]);
  EXPECT_TRUE(r[0]->Checked());
  s.click(r[1]);
  EXPECT_TRUE(r[1]->Checked());
  EXPECT_FALSE(r[0]->Checked());
  s.click(r[1]);   // a click never unchecks
  EXPECT_TRUE(r[1]->Checked());
  EXPECT_TRUE(dehors->Checked());   // another parent, another group
  TBitmap img = s.render(*f);
  TPoint o = g->ClientToScreen({0, 30});
  // The group's frame is drawn on its left edge.
  EXPECT_NE(img.Canvas().GetPixel(o.X - f->Left(), o.Y - f->Top()), static_cast<TColor>(ColorToRGB(clBtnFace)));
  s.snapshot(*f, test::CheminTemporaire("korvale_ui_radio.png"));
}

TEST(ShapeAndBevel, DrawnWhereTheyStand) {
  TSessionHeadless s;
  TForm* f = new TForm(&Application());
  f->SetBounds(10, 10, 300, 200);
  auto* sh = new TShape(f);
  sh->SetParent(f);
  sh->SetBounds(20, 20, 80, 40);
  sh->Shape = stCircle;
  sh->Brush.Color = clRed;
  auto* b = new TBevel(f);
  b->SetParent(f);
  b->SetBounds(120, 20, 100, 2);
  b->Shape = TBevelShape::bsTopLine;
  f->Show();
  TBitmap img = s.render(*f);
  auto pixel = [&](TControl* c, int32_t x, int32_t y) {
    TPoint o = c->ClientToScreen({x, y});
    return img.Canvas().GetPixel(o.X - f->Left(), o.Y - f->Top());
  };
  EXPECT_EQ(pixel(sh, 40, 20), clRed);      // the circle's centre
  EXPECT_NE(pixel(sh, 2, 2), clRed);        // outside the circle
  EXPECT_NE(pixel(sh, 10, 20), clRed);      // left of the centred circle (40 wide)
  EXPECT_EQ(pixel(b, 50, 0), static_cast<TColor>(ColorToRGB(clBtnShadow)));
  EXPECT_EQ(pixel(b, 50, 1), static_cast<TColor>(ColorToRGB(clBtnHighlight)));
  s.snapshot(*f, test::CheminTemporaire("korvale_ui_shape.png"));
}

}  // namespace
}  // namespace korvale

namespace korvale {
namespace {

TEST(Memo, LinesEndWithCrLfAndEditAcrossThem) {
  TSessionHeadless s;
  TForm* f = new TForm(&Application());
  f->SetBounds(10, 10, 300, 200);
  auto* ok = new TButton(f);
  ok->SetParent(f);
  ok->SetBounds(200, 150, 75, 25);
  ok->SetDefault(true);
  int valide = 0;
  ok->OnClick = [&](TComponent*) { ++valide; };
  auto* m = new TMemo(f);
  m->SetParent(f);
  m->SetBounds(10, 10, 180, 100);
  f->Show();
  s.click(m);
  s.typeText("Bonjour");
  s.key(VK_RETURN);   // a line end, not the default button
  s.typeText("élève");
  EXPECT_EQ(valide, 0);
  EXPECT_EQ(m->Text(), "Bonjour\r\nélève");
  EXPECT_EQ(m->Lines(), (std::vector<std::string>{"Bonjour", "élève"}));
  s.key(VK_UP);
  EXPECT_EQ(m->CaretPosDe(m->SelStart()), (TPoint{5, 0}));
  s.key(VK_END);
  s.key(VK_DELETE);   // takes the whole line end
  EXPECT_EQ(m->Text(), "Bonjourélève");
  s.key(VK_RETURN);
  s.typeText("\b");
  EXPECT_EQ(m->Text(), "Bonjourélève");
  m->SetLines({"a", "", "c"});
  EXPECT_EQ(m->Text(), "a\r\n\r\nc");
  EXPECT_EQ(m->Lines().size(), 3u);
  s.snapshot(*f, test::CheminTemporaire("korvale_ui_memo.png"));
}

// A line wider than the memo shows on several rows, broken after a space; the text
// keeps its logical lines and the keys move along the rows shown.
TEST(Memo, WordWrapBreaksLongLinesIntoRows) {
  TSessionHeadless s;
  TForm* f = new TForm(&Application());
  f->SetBounds(10, 10, 300, 200);
  auto* m = new TMemo(f);
  m->SetParent(f);
  m->SetBounds(10, 10, 120, 120);
  EXPECT_TRUE(m->WordWrap());
  const std::string texte = "Bon trimestre dans l'ensemble, continuez ainsi\r\nTrès bien";
  m->SetText(texte);
  f->Show();
  std::vector<TMemo::TLigneAffichee> lignes = m->LignesAffichees();
  ASSERT_GE(lignes.size(), 3u);
  std::u32string t = VersCodePoints(texte);
  int32_t finPremiere = static_cast<int32_t>(t.find(U'\r'));
  int32_t attendu = 0;
  for (size_t i = 0; i + 1 < lignes.size(); ++i) {
    // The rows follow each other without a gap and each wrapped one ends after a space.
    EXPECT_EQ(lignes[i].Debut, attendu);
    attendu = lignes[i].Debut + lignes[i].Longueur;
    if (attendu < finPremiere) {
      EXPECT_EQ(t[static_cast<size_t>(attendu - 1)], U' ') << i;
    }
  }
  EXPECT_EQ(lignes.back(), (TMemo::TLigneAffichee{finPremiere + 2, 9}));
  EXPECT_EQ(m->Text(), texte);
  EXPECT_EQ(m->Lines().size(), 2u);

  // A word wider than the memo is broken inside; without WordWrap each line is one row.
  m->SetText(std::string(40, 'm'));
  EXPECT_GE(m->LignesAffichees().size(), 2u);
  m->SetWordWrap(false);
  EXPECT_EQ(m->LignesAffichees().size(), 1u);
  m->SetText(texte);
  EXPECT_EQ(m->LignesAffichees().size(), 2u);
  m->SetWordWrap(true);

  // Keys: Down goes to the next row of the same line, End to the row's end (before
  // its break), Home to its start.
  s.click(m);
  m->SetSelStart(1);
  s.key(VK_DOWN);
  EXPECT_EQ(m->PositionAffichee(m->SelStart()), (TPoint{1, 1}));
  EXPECT_EQ(m->SelStart(), lignes[1].Debut + 1);
  s.key(VK_END);
  EXPECT_EQ(m->SelStart(), lignes[1].Debut + lignes[1].Longueur - 1);
  EXPECT_EQ(m->PositionAffichee(m->SelStart()).Y, 1);
  s.key(VK_HOME);
  EXPECT_EQ(m->SelStart(), lignes[1].Debut);
  s.key(VK_UP);
  s.key(VK_UP);   // stays on the first row
  EXPECT_EQ(m->SelStart(), 0);
  s.snapshot(*f, test::CheminTemporaire("korvale_ui_memo_wordwrap.png"));

  // A short memo scrolls its rows to keep the caret in view.
  m->SetBounds(10, 10, 120, 40);
  m->SetSelStart(static_cast<int32_t>(t.size()));
  s.processMessages();
  EXPECT_GT(m->PremiereLigneAffichee(), 0);
}

}  // namespace
}  // namespace korvale

namespace korvale {
namespace {

TEST(ScrollBar, ArrowsTrackAndKeysStayInRange) {
  TSessionHeadless s;
  TForm* f = new TForm(&Application());
  f->SetBounds(10, 10, 300, 200);
  auto* b = new TScrollBar(f);
  b->SetParent(f);
  b->SetBounds(10, 10, 200, 17);
  b->SetParams(0, 0, 20);
  b->LargeChange = 5;
  int changes = 0;
  b->OnChange = [&](TComponent*) { ++changes; };
  f->Show();
  s.click(b, {195, 8});   // right arrow
  EXPECT_EQ(b->Position(), 1);
  s.click(b, {150, 8});   // the track after the thumb
  EXPECT_EQ(b->Position(), 6);
  s.click(b, {5, 8});
  EXPECT_EQ(b->Position(), 5);
  s.key(VK_END);
  s.key(VK_NEXT);          // already at Max: no change
  EXPECT_EQ(b->Position(), 20);
  EXPECT_EQ(changes, 4);
  b->SetKind(sbVertical);
  EXPECT_EQ(b->Width(), 17);
  EXPECT_EQ(b->Height(), 200);
  EXPECT_EQ(b->CodeEn({8, 5}), SB_LINEUP);
  b->SetParams(0, 7, 7);   // an empty range: the position is its only value
  EXPECT_EQ(b->Position(), 7);
  s.snapshot(*f, test::CheminTemporaire("korvale_ui_scrollbar.png"));
}

}  // namespace
}  // namespace korvale
