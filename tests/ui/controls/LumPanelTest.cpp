/*
 * Places panels on a small borderless form in a headless session and checks them through single
 * pixels, child bounds or recorded events. Each test opens its TSessionHeadless first, then builds
 * the form and adds panels through Ajouter; where pixels matter, the form is shown before it is
 * rendered. Expected colours are compared with what the rendered bitmap holds, so Rvb resolves the
 * symbolic ones first. The last test hands a whole form to a reference image check instead of
 * probing points.
 */
#include <gtest/gtest.h>

#include "toolkit/ui/SessionHeadless.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/ReferencesImages.h"
#include "ui/controls/LumPanel.h"

namespace korvale {
namespace {

// The form gets Application() as its owner and the struct has no destructor, so the form outlives
// the fixture object. With bsNone there is no window frame, so a child's Left and Top are also its
// position in the rendered bitmap, which the pixel loops below rely on.
struct FichePanneaux {
  TForm* f;
  explicit FichePanneaux(int32_t w = 300, int32_t h = 200) {
    f = new TForm(&Application());
    f->SetName("FichePanneaux");
    f->SetBorderStyle(bsNone);
    f->SetBounds(20, 20, w, h);
    f->SetColor(clWhite);
  }
  template <class P>
  P* Ajouter(TRect r) {
    auto* p = new P(f);
    p->SetParent(f);
    p->SetBoundsRect(r);
    return p;
  }
};

// Renders the form afresh on each call, so a property changed between two calls shows in the
// second. The point goes through screen coordinates: with the form at (20, 20) and a panel at (10,
// 10), panel point (190, 90) is screen (220, 120) and bitmap pixel (200, 100).
TColor Pixel(TSessionHeadless& s, TCustomForm& f, TControl* c, int32_t x, int32_t y) {
  TBitmap img = s.render(f);
  TPoint o = c->ClientToScreen({x, y});
  return img.Canvas().GetPixel(o.X - f.Left(), o.Y - f.Top());
}

// GetPixel gives real RGB values, while a constant such as clBtnFace names a system colour;
// comparing the two needs this conversion.
TColor Rvb(TColor c) { return static_cast<TColor>(ColorToRGB(c)); }

TEST(LumPanel, ACaptionShowsOnlyWhenTheFontFitsTheHeight) {
  TSessionHeadless s;
  FichePanneaux d;
  auto* bas = d.Ajouter<TLumPanel>(Rect(10, 10, 110, 20));    // 10 pixels high
  auto* haut = d.Ajouter<TLumPanel>(Rect(10, 40, 110, 70));   // 30 pixels high
  for (TLumPanel* p : {bas, haut}) {
    // Without a bevel and with a white face, whatever is not white in the panel must come from the
    // caption.
    p->SetBevelOuter(bvNone);
    p->SetColor(clWhite);
    p->ChangeFont([](TFont& f) {
      f.Height = -13;
      f.Color = clBlack;
    });
    p->SetCaption("WWWWWWW");
  }
  d.f->Show();
  TBitmap img = s.render(*d.f);
  // Counts every pixel that is not white, so softened glyph edges count as ink as well as pure
  // black.
  auto noirs = [&](TLumPanel* p) {
    int n = 0;
    for (int32_t y = 0; y < p->Height(); ++y)
      for (int32_t x = 0; x < p->Width(); ++x)
        if (img.Canvas().GetPixel(p->Left() + x, p->Top() + y) != clWhite) ++n;
    return n;
  };
  EXPECT_EQ(noirs(bas), 0);
  EXPECT_GT(noirs(haut), 20);
}

TEST(LumPanel, EnablingPassesToEveryDirectChildAndPicksTheFill) {
  TSessionHeadless s;
  FichePanneaux d;
  auto* p = d.Ajouter<TLumPanel>(Rect(10, 10, 210, 110));
  p->SetColor(clYellow);
  p->SetDisabledColor(clSilver);
  // The form owns the children, but their parent is the panel: it is the parent link that enabling
  // follows here.
  auto* bouton = new TButton(d.f);
  bouton->SetParent(p);
  auto* label = new TLabel(d.f);
  label->SetParent(p);
  auto* autre = new TPanel(d.f);
  autre->SetParent(p);
  auto* petitEnfant = new TButton(d.f);
  petitEnfant->SetParent(autre);
  petitEnfant->SetEnabled(false);
  label->SetEnabled(false);   // disabled on its own before
  d.f->Show();
  // The probe sits near the bottom right of the 200 x 100 panel because it must hit the bare fill,
  // not a child or the bevel.
  EXPECT_EQ(Pixel(s, *d.f, p, 190, 90), clYellow);
  p->SetEnabled(false);
  EXPECT_FALSE(bouton->Enabled());
  EXPECT_FALSE(autre->Enabled());
  EXPECT_EQ(Pixel(s, *d.f, p, 190, 90), Rvb(clSilver));
  p->SetEnabled(true);
  EXPECT_TRUE(bouton->Enabled());
  EXPECT_TRUE(label->Enabled());        // every direct child, also one disabled before
  EXPECT_TRUE(autre->Enabled());
  EXPECT_FALSE(petitEnfant->Enabled()); // a grandchild is left to its own parent
  // clNone stands for "no disabled colour": the panel then keeps its own yellow even while
  // disabled.
  p->SetDisabledColor(clNone);
  p->SetEnabled(false);
  EXPECT_EQ(Pixel(s, *d.f, p, 190, 90), clYellow);
}

TEST(LumPanel, ChildrenStandInsideTheFramesOfALumPanelOnly) {
  TSessionHeadless s;
  FichePanneaux d;
  // The inset is the border width plus one bevel width for each bevel other than bvNone. Third
  // case: 2 + 2 + 3 = 7. Fourth case: 0 + 3 + 1 = 4, so bvSpace takes room like any other bevel.
  struct Cas {
    TPanelBevel exterieur, interieur;
    int32_t largeurBiseau, bord, retrait;
  } cas[] = {
      {bvNone, bvNone, 1, 0, 0},
      {bvRaised, bvNone, 1, 0, 1},
      {bvRaised, bvLowered, 2, 3, 7},
      {bvNone, bvSpace, 3, 1, 4},
  };
  for (const Cas& c : cas) {
    auto* p = d.Ajouter<TLumPanel>(Rect(0, 0, 100, 80));
    p->SetBevelOuter(c.exterieur);
    p->SetBevelInner(c.interieur);
    p->SetBevelWidth(c.largeurBiseau);
    p->SetBorderWidth(c.bord);
    auto* enfant = new TPanel(d.f);
    enfant->SetParent(p);
    enfant->SetAlign(alClient);
    // For an inset of 7 the child must fill Rect(7, 7, 93, 73). The form is not shown at this
    // point: SetAlign alone has to place the child.
    EXPECT_EQ(enfant->BoundsRect(), Rect(c.retrait, c.retrait, 100 - c.retrait, 80 - c.retrait)) << c.retrait;
    // The base panel has no inset of its own: its descendants place their children themselves.
    auto* base = d.Ajouter<TLumCustomPanel>(Rect(0, 0, 100, 80));
    base->SetBorderWidth(c.bord);
    base->SetBevelInner(c.interieur);
    auto* enfantBase = new TPanel(d.f);
    enfantBase->SetParent(base);
    enfantBase->SetAlign(alClient);
    EXPECT_EQ(enfantBase->BoundsRect(), Rect(0, 0, 100, 80));
  }
}

TEST(LumPanel, ResizeEventsFrameTheSizeChangeExceptWhileLoading) {
  TSessionHeadless s;
  FichePanneaux d;
  // The handlers are attached after the panel has its first bounds, so that placement leaves no
  // entry in the list.
  auto* p = d.Ajouter<TLumPanel>(Rect(0, 0, 100, 50));
  std::vector<std::string> suite;
  // Recording the width shows when this event fires: it reads 120, so the new size is already in
  // place before OnResize runs.
  p->OnPreResize = [&](TComponent*) { suite.push_back("avant " + std::to_string(p->Width())); };
  p->OnResize = [&](TComponent*) { suite.push_back("resize"); };
  p->OnPostResize = [&](TComponent*) { suite.push_back("apres"); };
  p->SetWidth(120);
  EXPECT_EQ(suite, (std::vector<std::string>{"avant 120", "resize", "apres"}));
  suite.clear();
  // Setting the flag by hand imitates a form being read from its resource; only the two framing
  // events fall silent, OnResize still fires.
  p->ComponentState |= csLoading;
  p->SetWidth(140);
  EXPECT_EQ(suite, (std::vector<std::string>{"resize"}));
}

TEST(LumPanel, AmpersandsShowOnlyWhenAsked) {
  TSessionHeadless s;
  FichePanneaux d;
  auto* accelerateur = d.Ajouter<TLumPanel>(Rect(10, 10, 110, 40));
  auto* esperluette = d.Ajouter<TLumPanel>(Rect(10, 50, 110, 80));
  esperluette->AfficherEsperluettes = true;
  for (TLumPanel* p : {accelerateur, esperluette}) p->SetCaption("A&B");
  d.f->Show();
  // With the ampersand drawn the caption is wider.
  TBitmap img = s.render(*d.f);
  // Distance between the leftmost and rightmost columns that differ from the face colour. Three
  // pixels are skipped on each side so that the bevel is not taken for text, and the starting
  // values 1000 and -1 lie outside the panel so that the first ink pixel replaces both.
  auto etendue = [&](TLumPanel* p) {
    int32_t gauche = 1000, droite = -1;
    for (int32_t y = 3; y < p->Height() - 3; ++y)
      for (int32_t x = 3; x < p->Width() - 3; ++x)
        if (img.Canvas().GetPixel(p->Left() + x, p->Top() + y) != Rvb(clBtnFace)) {
          gauche = std::min(gauche, x);
          droite = std::max(droite, x);
        }
    return droite - gauche;
  };
  EXPECT_GT(etendue(esperluette), etendue(accelerateur) + 4);
}

TEST(LumPanelOmbre, ShadowGoesFromLightOutsideToDarkInside) {
  TSessionHeadless s;
  FichePanneaux d;
  auto* un = d.Ajouter<TLumPanelOmbre>(Rect(10, 10, 110, 60));
  un->SetShadowWidth(1);
  un->SetLightShadowColor(clRed);
  un->SetDarkShadowColor(clBlue);
  auto* trois = d.Ajouter<TLumPanelOmbre>(Rect(10, 80, 110, 130));
  trois->SetShadowWidth(3);
  // Black and (200, 100, 50) make the middle line exactly (100, 50, 25), so no rounding is
  // involved.
  trois->SetLightShadowColor(RGB(0, 0, 0));
  trois->SetDarkShadowColor(RGB(200, 100, 50));
  d.f->Show();
  // ShadowWidth 1: one line in the light colour, on the last column and row.
  EXPECT_EQ(Pixel(s, *d.f, un, 99, 30), clRed);
  EXPECT_EQ(Pixel(s, *d.f, un, 50, 49), clRed);
  // With a single line there is no room for a gradient: the column before it already belongs to
  // the panel and the dark colour is not used.
  EXPECT_NE(Pixel(s, *d.f, un, 98, 30), clRed);
  EXPECT_NE(Pixel(s, *d.f, un, 98, 30), clBlue);
  // ShadowWidth 3: outermost light, then halfway, then dark next to the body.
  EXPECT_EQ(Pixel(s, *d.f, trois, 99, 30), static_cast<TColor>(RGB(0, 0, 0)));
  EXPECT_EQ(Pixel(s, *d.f, trois, 98, 30), static_cast<TColor>(RGB(100, 50, 25)));
  EXPECT_EQ(Pixel(s, *d.f, trois, 97, 30), static_cast<TColor>(RGB(200, 100, 50)));
  // The corners the shadow leaves show the parent.
  EXPECT_EQ(Pixel(s, *d.f, trois, 0, 0), clWhite);
  EXPECT_EQ(Pixel(s, *d.f, trois, 99, 0), clWhite);
  // Children stand inside the border band and the shadow.
  auto* enfant = new TPanel(d.f);
  enfant->SetParent(trois);
  // The inset is the same on all four sides: 100 - 5 = 95 across and 50 - 5 = 45 down.
  enfant->SetAlign(alClient);
  EXPECT_EQ(enfant->BoundsRect(), Rect(5, 5, 95, 45));
}

TEST(GraphicPanel, OnPaintDrawsAfterThePanel) {
  TSessionHeadless s;
  FichePanneaux d;
  auto* p = d.Ajouter<TGraphicPanel>(Rect(10, 10, 110, 60));
  int peintures = 0;
  // The green patch lies inside the panel's own area, so it survives only if the handler runs
  // after the panel has filled its face.
  p->OnPaint = [&](TComponent* sender) {
    ++peintures;
    auto& c = static_cast<TGraphicPanel*>(sender)->Canvas();
    c.Brush.Color = clGreen;
    c.FillRect(Rect(40, 20, 60, 30));
  };
  d.f->Show();
  EXPECT_EQ(Pixel(s, *d.f, p, 50, 25), clGreen);
  // Showing and rendering may each paint, so only a minimum is required.
  EXPECT_GE(peintures, 1);
}

TEST(LumPanel, ReferenceImage) {
  TSessionHeadless s;
  FichePanneaux d(360, 150);
  auto* a = d.Ajouter<TLumPanel>(Rect(10, 10, 170, 60));
  a->SetCaption("Panneau & relief");
  a->AfficherEsperluettes = true;
  a->SetBevelInner(bvLowered);
  a->SetBevelWidth(2);
  a->SetBorderWidth(3);
  a->SetBevelOuterLightColor(clAqua);
  a->SetBevelOuterShadowColor(clNavy);
  auto* b = d.Ajouter<TLumPanel>(Rect(190, 10, 350, 60));
  // The accented letters are spelled as UTF-8 bytes. A hex escape swallows every hex digit after
  // it, so the next character must not be one; the "s" here ends it properly.
  b->SetCaption("D\xC3\xA9sactiv\xC3\xA9");
  b->SetAlignment(taLeftJustify);
  b->SetBorderStyle(bsSingle);
  b->SetEnabled(false);
  auto* c = d.Ajouter<TLumPanelOmbre>(Rect(10, 75, 170, 140));
  c->SetCaption("Ombre");
  c->SetShadowWidth(4);
  c->SetDarkShadowColor(clBlack);
  c->SetLightShadowColor(clSilver);
  c->SetColor(clCream);
  auto* g = d.Ajouter<TGraphicPanel>(Rect(190, 75, 350, 140));
  // g is captured by value, so the handler holds its own copy of the pointer.
  g->OnPaint = [g](TComponent*) {
    g->Canvas().Pen.Color = clRed;
    g->Canvas().MoveTo(5, 5);
    g->Canvas().LineTo(150, 60);
  };
  d.f->Show();
  VerifierImageReference(s, *d.f, "panneaux");
}

}  // namespace
}  // namespace korvale
