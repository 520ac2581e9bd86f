/*
 * Drives speed buttons with simulated mouse and key input, then checks the images and positions
 * computed for their glyphs. The interaction tests build a FicheBoutons, whose buttons sit on a
 * panel filling the form; the glyph tests use buttons without owner or parent and talk to their
 * TButtonGlyph directly. Bande supplies the test strips, and the pixel checks depend on where it
 * puts its squares. Glyph images live in lists shared through GlyphCache, which one test follows
 * from first use to release.
 */
#include <gtest/gtest.h>

#include "toolkit/ui/SessionHeadless.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/ReferencesImages.h"
#include "ui/controls/LumPanel.h"
#include "ui/controls/LumSpeedButton.h"

namespace korvale {
namespace {

// A strip of `n` images w x h on the olive transparent colour: image i holds a black square
// (a grey one and a white one in the second image, to see the recolouring).
TBitmap Bande(int n, int32_t w = 16, int32_t h = 16) {
  TBitmap b(w * n, h);
  b.Canvas().Brush.Color = clOlive;
  b.Canvas().FillRect(Rect(0, 0, w * n, h));
  for (int i = 0; i < n; ++i) {
    b.Canvas().Brush.Color = clBlack;
    // FillRect leaves out the right and bottom edges, so the square covers columns and rows 4 to 7
    // of its image. For i = 1 and w = 16 that is columns 20 to 23 of the strip.
    b.Canvas().FillRect(Rect(i * w + 4, 4, i * w + 8, 8));
    // Within the second image, grey starts at (10, 4) and white at (10, 10); the recolouring test
    // reads exactly these points.
    if (i == 1) {
      b.Canvas().Brush.Color = static_cast<TColor>(RGB(128, 128, 128));
      b.Canvas().FillRect(Rect(i * w + 10, 4, i * w + 12, 6));
      b.Canvas().Brush.Color = clWhite;
      b.Canvas().FillRect(Rect(i * w + 10, 10, i * w + 12, 12));
    }
  }
  return b;
}

struct FicheBoutons {
  TForm* f;
  TLumPanel* panneau;
  FicheBoutons() {
    f = new TForm(&Application());
    f->SetName("FicheBoutons");
    f->SetBounds(50, 50, 400, 160);
    panneau = new TLumPanel(f);
    panneau->SetParent(f);
    panneau->SetAlign(alClient);
  }
  // The form owns the button while the panel is its parent. One string serves as name and caption,
  // and the default group 0 means the button belongs to no group.
  TLumSpeedButton* Bouton(const std::string& nom, TRect r, int groupe = 0) {
    auto* b = new TLumSpeedButton(f);
    b->SetName(nom);
    b->SetParent(panneau);
    b->SetBoundsRect(r);
    b->SetCaption(nom);
    b->SetGroupIndex(groupe);
    return b;
  }
};

TEST(LumSpeedButton, GroupsKeepOneButtonDown) {
  TSessionHeadless s;
  FicheBoutons d;
  auto* a = d.Bouton("A", Rect(10, 10, 60, 35), 1);
  auto* b = d.Bouton("B", Rect(70, 10, 120, 35), 1);
  auto* seul = d.Bouton("Seul", Rect(130, 10, 180, 35));
  int clicsA = 0, clicsSeul = 0;
  a->OnClick = [&](TComponent*) { ++clicsA; };
  seul->OnClick = [&](TComponent*) { ++clicsSeul; };
  d.f->Show();
  s.click(a);
  EXPECT_TRUE(a->Down());
  EXPECT_EQ(a->State(), TLumButtonState::bsExclusive);
  s.click(a);   // without AllowAllUp a down button stays down; the click still fires
  EXPECT_TRUE(a->Down());
  EXPECT_EQ(clicsA, 2);
  // Pressing another button of group 1 is what releases the first.
  s.click(b);
  EXPECT_TRUE(b->Down());
  EXPECT_FALSE(a->Down());
  EXPECT_EQ(a->State(), TLumButtonState::bsUp);
  // AllowAllUp set on one button reaches the others by the notification.
  a->SetAllowAllUp(true);
  EXPECT_TRUE(b->AllowAllUp());
  // b is down at this point; now that the setting has reached it, a click on it may leave the
  // whole group up.
  s.click(b);
  EXPECT_FALSE(b->Down());
  // Without a group a button never stays down, by click or by code.
  s.click(seul);
  EXPECT_FALSE(seul->Down());
  EXPECT_EQ(seul->State(), TLumButtonState::bsUp);
  EXPECT_EQ(clicsSeul, 1);
  seul->SetDown(true);
  EXPECT_FALSE(seul->Down());
}

TEST(LumSpeedButton, AReleaseOutsideIsNoClick) {
  TSessionHeadless s;
  FicheBoutons d;
  auto* a = d.Bouton("A", Rect(10, 10, 60, 35));
  int clics = 0;
  a->OnClick = [&](TComponent*) { ++clics; };
  d.f->Show();
  // The button is 50 pixels wide, so x = 80 lies outside it and the release there must not count.
  s.drag(a, {10, 10}, {80, 10});
  EXPECT_EQ(clics, 0);
  EXPECT_EQ(a->State(), TLumButtonState::bsUp);
  // The same gesture step by step: the button rises when the pointer leaves, goes down again when
  // it returns with the mouse still pressed, and the release inside gives the single click.
  s.mouseDown(a->ClientToScreen({10, 10}));
  EXPECT_EQ(a->State(), TLumButtonState::bsDown);
  s.mouseMove(a->ClientToScreen({80, 10}));
  EXPECT_EQ(a->State(), TLumButtonState::bsUp);
  s.mouseMove(a->ClientToScreen({10, 10}));
  EXPECT_EQ(a->State(), TLumButtonState::bsDown);
  s.mouseUp(a->ClientToScreen({10, 10}));
  EXPECT_EQ(clics, 1);
  a->SetEnabled(false);
  s.click(a);
  EXPECT_EQ(clics, 1);
}

TEST(LumSpeedButton, DialogKeysReachDefaultAndCancelButtons) {
  TSessionHeadless s;
  FicheBoutons d;
  // The edit holds the focus, so the keys have to travel from an ordinary control to the buttons.
  auto* saisie = new TEdit(d.f);
  saisie->SetParent(d.panneau);
  saisie->SetBounds(10, 60, 100, 22);
  auto* ok = d.Bouton("Ok", Rect(200, 10, 275, 35));
  ok->SetDefault(true);
  ok->ModalResult = mrOk;
  auto* annuler = d.Bouton("Annuler", Rect(280, 10, 355, 35));
  annuler->Cancel = true;
  annuler->ModalResult = mrCancel;
  int clicsOk = 0;
  ok->OnClick = [&](TComponent*) { ++clicsOk; };
  // Return and Escape work only without modifiers: Ctrl+Return and Shift+Escape must leave the
  // form's result at mrNone.
  struct Cas {
    uint16_t touche;
    TShiftState etat;
    TModalResult attendu;
  } cas[] = {
      {VK_RETURN, 0, mrOk}, {VK_ESCAPE, 0, mrCancel}, {VK_RETURN, ssCtrl, mrNone}, {VK_ESCAPE, ssShift, mrNone},
  };
  d.f->Show();
  saisie->SetFocus();
  for (const Cas& c : cas) {
    // Reset before each key; otherwise the result of the previous case could pass for that of the
    // current one.
    d.f->ModalResult = mrNone;
    s.key(c.touche, c.etat);
    EXPECT_EQ(d.f->ModalResult, c.attendu) << c.touche << " " << c.etat;
  }
  // Of the four keys only the plain Return may click the default button.
  EXPECT_EQ(clicsOk, 1);
  ok->SetEnabled(false);
  d.f->ModalResult = mrNone;
  s.key(VK_RETURN);
  EXPECT_EQ(d.f->ModalResult, mrNone);
  // The caption's accelerator clicks too.
  annuler->SetCaption("&Annuler");
  d.f->ActiveControl();
  // The focus leaves the edit first, since there the letter would be typed as text. The lower case
  // "a" must match the capital in the caption.
  d.f->SetFocusedControl(d.f);
  s.typeText("a");
  EXPECT_EQ(d.f->ModalResult, mrCancel);
}

TEST(LumSpeedButton, GlyphImagesByShapeAndState) {
  TSessionHeadless s;
  TLumSpeedButton b(nullptr);
  // The count comes from width / height when it divides exactly and is at most 4: 64 x 16 gives 4,
  // while 80 x 16 would give 5 and falls back to 1. A width of 20 is no multiple of 16 and leaves
  // the count alone.
  struct Cas {
    int32_t largeur, hauteur;
    int images;
  } cas[] = {{16, 16, 1}, {32, 16, 2}, {64, 16, 4}, {80, 16, 1}, {20, 16, 1}};
  for (const Cas& c : cas) {
    // Starting from 2 tells a count that was kept (20 x 16) from one that was set to 1 (80 x 16).
    b.SetNumGlyphs(2);
    TBitmap g(c.largeur, c.hauteur);
    b.SetGlyph(g);
    EXPECT_EQ(b.NumGlyphs(), c.images == 1 && c.largeur % c.hauteur != 0 ? 2 : c.images) << c.largeur;
  }
  // Values above 4 are brought down to 4.
  b.SetNumGlyphs(7);
  EXPECT_EQ(b.NumGlyphs(), 4);

  // Fewer than 3 images: the down state shows the up image.
  TButtonGlyph& g = b.GlyphObject();
  b.SetGlyph(Bande(2));
  EXPECT_EQ(g.CreateButtonGlyph(TLumButtonState::bsDown), g.CreateButtonGlyph(TLumButtonState::bsUp));
  b.SetGlyph(Bande(3));
  EXPECT_NE(g.CreateButtonGlyph(TLumButtonState::bsDown), g.CreateButtonGlyph(TLumButtonState::bsUp));
  // An empty glyph has no image to build, and -1 reports that.
  b.SetGlyph(TBitmap());
  EXPECT_EQ(g.CreateButtonGlyph(TLumButtonState::bsUp), -1);

  // One image: the disabled image is embossed (shadow in place, highlight one pixel down-right).
  const TColor ombre = static_cast<TColor>(ColorToRGB(clBtnShadow));
  const TColor lumiere = static_cast<TColor>(ColorToRGB(clBtnHighlight));
  b.SetGlyph(Bande(1));
  TBitmap image;
  int inactif = g.CreateButtonGlyph(TLumButtonState::bsDisabled);
  // The index is only meaningful in this glyph's list. ASSERT stops the test here, because the
  // pixel checks below need the extracted image.
  ASSERT_TRUE(g.List()->GetBitmap(inactif, image));
  // The black square covers 4 to 7 and its highlight copy 5 to 8. So (4, 4) can only be shadow and
  // (8, 8) only highlight.
  EXPECT_EQ(image.Pixel(4, 4), ombre);
  EXPECT_EQ(image.Pixel(8, 8), lumiere);
  EXPECT_EQ(image.Alpha(0, 0), 0);   // the face around is transparent
  // Two images: the second, recoloured.
  b.SetGlyph(Bande(2));
  inactif = g.CreateButtonGlyph(TLumButtonState::bsDisabled);
  ASSERT_TRUE(g.List()->GetBitmap(inactif, image));
  // Recolouring touches grey and white; black stays as drawn.
  EXPECT_EQ(image.Pixel(4, 4), clBlack);
  EXPECT_EQ(image.Pixel(10, 4), ombre);     // grey
  EXPECT_EQ(image.Pixel(10, 10), lumiere);  // white
  EXPECT_EQ(image.Alpha(0, 0), 0);
}

TEST(LumSpeedButton, GlyphListsAreSharedBySizeAndFreedWhenUnused) {
  TSessionHeadless s;
  {
    // Ownerless buttons in unique_ptr let the test decide when each one dies, and with it its
    // claim on a list.
    auto a = std::make_unique<TLumSpeedButton>(nullptr);
    auto b = std::make_unique<TLumSpeedButton>(nullptr);
    auto c = std::make_unique<TLumSpeedButton>(nullptr);
    a->SetGlyph(Bande(1));
    b->SetGlyph(Bande(2));
    c->SetGlyph(Bande(1, 20, 20));
    int ia = a->GlyphObject().CreateButtonGlyph(TLumButtonState::bsUp);
    int ib = b->GlyphObject().CreateButtonGlyph(TLumButtonState::bsUp);
    c->GlyphObject().CreateButtonGlyph(TLumButtonState::bsUp);
    // Both glyphs are 16 x 16 and share a list, each with its own index; the 20 x 20 one needs a
    // second list.
    EXPECT_EQ(a->GlyphObject().List(), b->GlyphObject().List());
    EXPECT_NE(ia, ib);
    EXPECT_NE(a->GlyphObject().List(), c->GlyphObject().List());
    ASSERT_NE(GlyphCache(), nullptr);
    EXPECT_EQ(GlyphCache()->ListCount(), 2);
    // A slot given back is taken again first.
    a->GlyphObject().Invalidate();
    EXPECT_EQ(b->GlyphObject().CreateButtonGlyph(TLumButtonState::bsDisabled), ia);
    // c was the only user of the 20 x 20 list, so that list goes with it. Once a and b are gone
    // too, the cache itself must be null.
    c.reset();
    EXPECT_EQ(GlyphCache()->ListCount(), 1);
  }
  EXPECT_EQ(GlyphCache(), nullptr);
}

TEST(LumSpeedButton, GlyphAndCaptionLayout) {
  TSessionHeadless s;
  TLumSpeedButton b(nullptr);
  TButtonGlyph& g = b.GlyphObject();
  g.SetGlyph(Bande(1));
  // The canvas only serves to measure text, so its size does not matter; the layout works on the
  // rectangle passed in.
  TBitmap toile(10, 10);
  TCanvas& c = toile.Canvas();
  // Measured on the same canvas as the layout, so the expected positions hold whatever the font.
  const int32_t tw = c.TextWidth("Valider");
  const TRect r = Rect(0, 0, 120, 30);
  TParametresGlyphe p;
  p.caption = "Valider";
  // Default margins, both centred: one block, 4 pixels between glyph and caption.
  TDispositionGlyphe d = g.Disposer(c, r, p);
  EXPECT_EQ(d.texte.Left - (d.glyphe.X + 16), 4);
  // The block is glyph 16 + gap 4 + text. With a text of 40 the glyph would start at (120 - 60 +
  // 1) / 2 = 30; the + 1 rounds an odd remainder up. Vertically, (30 - 16) / 2 = 7.
  EXPECT_EQ(d.glyphe.X, (120 - (4 + 16 + tw) + 1) / 2);
  EXPECT_EQ(d.glyphe.Y, 7);
  // Glyph on the right, pressed offset.
  p.layout = blGlyphRight;
  // The pressed offset moves the glyph down from 7 to 9.
  p.offset = 2;
  d = g.Disposer(c, r, p);
  EXPECT_EQ(d.glyphe.X - d.texte.Right, 4);
  EXPECT_EQ(d.glyphe.Y, 9);
  // The block pushed to the left: the leftmost item on its margin.
  p = TParametresGlyphe();
  p.caption = "Valider";
  p.captionAlign = p.glyphAlign = baLeft;
  p.glyphHorizMargin = 5;
  d = g.Disposer(c, r, p);
  EXPECT_EQ(d.glyphe.X, 5);
  EXPECT_EQ(d.texte.Left, 5 + 16 + 4);
  // Glyph above the caption, block at the bottom.
  p = TParametresGlyphe();
  p.caption = "Valider";
  p.layout = blGlyphTop;
  p.captionAlign = p.glyphAlign = baBottom;
  // The caption is the lowest item, so its margin decides: 60 - 2 = 58 for its bottom edge, with
  // the glyph 4 pixels above its top.
  p.captionVertMargin = 2;
  d = g.Disposer(c, Rect(0, 0, 120, 60), p);
  EXPECT_EQ(d.texte.Bottom, 58);
  EXPECT_EQ(d.glyphe.Y + 16 + 4, d.texte.Top);
  // Independent placement: caption left in the area left of the glyph, wrapping there.
  p = TParametresGlyphe();
  p.caption = "Valider les notes du trimestre";
  // Different alignments break up the block. The glyph goes to 100 - 2 - 16 = 82, and the caption
  // gets columns 3 to 78, 4 pixels short of the glyph.
  p.captionAlign = baLeft;
  p.glyphAlign = baRight;
  p.wordWrap = true;
  p.captionHorizMargin = 3;
  p.glyphHorizMargin = 2;
  d = g.Disposer(c, Rect(0, 0, 100, 60), p);
  EXPECT_EQ(d.glyphe.X, 100 - 2 - 16);
  EXPECT_EQ(d.texte.Left, 3);
  EXPECT_EQ(d.texte.Right, 100 - 2 - 4 - 16);
  EXPECT_GT(d.texte.Height(), c.TextHeight("V"));   // wrapped
  // Glyph alone: centred.
  p = TParametresGlyphe();
  d = g.Disposer(c, r, p);
  // Without a caption the gap is dropped too: (120 - 16) / 2 = 52 and (30 - 16) / 2 = 7.
  EXPECT_EQ(d.glyphe, (TPoint{52, 7}));
}

TEST(LumSpeedButton, ReferenceImage) {
  TSessionHeadless s;
  FicheBoutons d;
  d.f->SetBorderStyle(bsNone);
  d.panneau->SetColor(clWhite);
  auto* haut = d.Bouton("Ouvrir", Rect(10, 10, 100, 40));
  haut->SetGlyph(Bande(1));
  auto* groupe = d.Bouton("Group\xC3\xA9", Rect(110, 10, 200, 40), 1);
  // Works only because the button is in group 1; without a group SetDown(true) has no effect. The
  // yellow below is set for bsExclusive, the state of a button held down.
  groupe->SetDown(true);
  groupe->SetTransparent(false);
  groupe->SetColorBtn(TLumButtonState::bsExclusive, clYellow);
  auto* inactif = d.Bouton("Inactif", Rect(210, 10, 300, 40));
  inactif->SetGlyph(Bande(1));
  inactif->SetEnabled(false);
  auto* defaut = d.Bouton("Valider", Rect(10, 60, 100, 90));
  defaut->SetDefault(true);
  defaut->BevelInnerWidth = 1;
  defaut->BevelInnerShadowColor = clNavy;
  auto* plat = d.Bouton("Plat", Rect(110, 60, 200, 90));
  plat->SetFlat(true);
  auto* texte = d.Bouton("Un long libell\xC3\xA9 sur deux lignes", Rect(210, 60, 300, 120));
  // The caption is meant to wrap within 90 pixels, and the extra height of 60 leaves room for the
  // glyph above it.
  texte->SetWordWrap(true);
  texte->SetCaptionAlignment(taCenter);
  texte->SetGlyph(Bande(1));
  texte->SetLayout(blGlyphTop);
  d.f->Show();
  VerifierImageReference(s, *d.f, "boutons");
}

}  // namespace
}  // namespace korvale
