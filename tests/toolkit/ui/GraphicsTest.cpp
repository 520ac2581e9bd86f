/*
 * Checks colours, fonts, canvas drawing, metafiles and regions. Most canvas tests draw on a small
 * TBitmap and read single pixels back; a new bitmap is white, so a white pixel means that nothing
 * was painted there. Rectangles leave out their right and bottom edges, which is why expectations
 * come in pairs on either side of a limit. Pen, brush and font settings stay on the canvas from
 * one call to the next, so the order of the statements matters.
 */
#include <gtest/gtest.h>

#include <cairo.h>

#include "toolkit/ui/Graphics.h"
#include "toolkit/ui/Images.h"

namespace korvale {
namespace {

TEST(Graphics, SystemColoursResolveAndPlainColoursPassThrough) {
  // Colours hold red in the lowest byte and blue in the third, the reverse of the usual web
  // notation.
  EXPECT_EQ(ColorToRGB(clRed), 0x0000FFu);
  EXPECT_EQ(ColorToRGB(0x00123456), 0x123456u);
  EXPECT_EQ(ColorToRGB(clWindow), 0xFFFFFFu);
  EXPECT_EQ(ColorToRGB(clBtnFace), RGB(240, 240, 240));
}

TEST(Graphics, FontNamesResolveToTheLiberationFamilies) {
  EXPECT_EQ(FamilleResolue("Arial"), "Liberation Sans");
  EXPECT_EQ(FamilleResolue("MS Sans Serif"), "Liberation Sans");
  EXPECT_EQ(FamilleResolue("Courier New"), "Liberation Mono");
  EXPECT_EQ(FamilleResolue("Times New Roman"), "Liberation Serif");
  TFont f;
  f.SetSize(9);
  // 9 points at 96 dots per inch is 9 * 96 / 72 = 12 pixels. The negative sign means the character
  // height, without the line's internal leading.
  EXPECT_EQ(f.Height, -12);
  EXPECT_EQ(f.Size(), 9);
}

TEST(Canvas, RectangleCoversItsPixelsExactly) {
  TBitmap b(20, 20);
  TCanvas& c = b.Canvas();
  c.Brush.Color = clYellow;
  c.Pen.Color = clRed;
  // Covers x 2 to 9 and y 3 to 11: the outline is drawn inside the limits, and the brush fills the
  // rest.
  c.Rectangle(2, 3, 10, 12);
  EXPECT_EQ(b.Pixel(2, 3), clRed);
  EXPECT_EQ(b.Pixel(9, 11), clRed);
  EXPECT_EQ(b.Pixel(10, 11), clWhite);
  EXPECT_EQ(b.Pixel(9, 12), clWhite);
  EXPECT_EQ(b.Pixel(5, 5), clYellow);
  EXPECT_EQ(b.Pixel(1, 3), clWhite);
}

TEST(Canvas, LineToLeavesTheLastPixel) {
  TBitmap b(20, 20);
  TCanvas& c = b.Canvas();
  c.Pen.Color = clBlue;
  c.MoveTo(2, 5);
  // Paints x 2 to 7. The pen still ends at 8, so a following segment starts there without painting
  // a pixel twice.
  c.LineTo(8, 5);
  EXPECT_EQ(b.Pixel(2, 5), clBlue);
  EXPECT_EQ(b.Pixel(7, 5), clBlue);
  EXPECT_EQ(b.Pixel(8, 5), clWhite);
  // The row above stays white: a one-pixel line must not be blurred over two rows.
  EXPECT_EQ(b.Pixel(4, 4), clWhite);
  EXPECT_EQ(c.PenPos, Point(8, 5));
}

TEST(Canvas, Frame3DAndFillRect) {
  TBitmap b(10, 10);
  TCanvas& c = b.Canvas();
  TRect r = Rect(0, 0, 10, 10);
  // Draws the frame and shrinks r by its width, so the same rectangle can then be filled without
  // covering the border.
  c.Frame3D(r, clWhite, clBlack, 1);
  EXPECT_EQ(r, Rect(1, 1, 9, 9));
  EXPECT_EQ(b.Pixel(0, 0), clWhite);
  // The two corners shared by both colours belong to the bottom and right one.
  EXPECT_EQ(b.Pixel(9, 0), clBlack);
  EXPECT_EQ(b.Pixel(0, 9), clBlack);
  c.Brush.Color = clGreen;
  c.FillRect(r);
  EXPECT_EQ(b.Pixel(1, 1), clGreen);
  EXPECT_EQ(b.Pixel(8, 8), clGreen);
  EXPECT_EQ(b.Pixel(9, 9), clBlack);
}

TEST(Canvas, TextExtentsAreStable) {
  TBitmap b(10, 10);
  TCanvas& c = b.Canvas();
  c.Font.Name = "Arial";
  c.Font.Height = -12;
  TSize s1 = c.TextExtent("Bulletin du 1er trimestre");
  TSize s2 = c.TextExtent("Bulletin du 1er trimestre");
  EXPECT_EQ(s1, s2);
  EXPECT_GT(s1.cx, 100);
  EXPECT_LT(s1.cx, 160);
  EXPECT_EQ(s1.cy, c.TextMetrics().tmHeight);
  // Liberation Sans: "W" advances 0.944 em, whatever fonts the machine has.
  c.Font.Height = -100;
  // Ten letters at 0.944 of a 100-pixel em give 944, which holds only if the expected font is
  // really used and widths are not rounded badly.
  EXPECT_EQ(c.TextWidth("WWWWWWWWWW"), 944);
  c.Font.Height = -12;
  EXPECT_GE(s1.cy, 13);
  EXPECT_LE(s1.cy, 15);
  // Another canvas over another kind of surface measures the same.
  cairo_rectangle_t e{0, 0, 100, 100};
  cairo_surface_t* rec = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &e);
  {
    // The canvas lives in its own scope, so it is gone before the surface it draws on is
    // destroyed.
    TCanvas c2(rec);
    c2.Font.Height = -12;
    EXPECT_EQ(c2.TextExtent("Bulletin du 1er trimestre"), s1);
    c2.Font.Style = fsBold;
    EXPECT_GT(c2.TextWidth("Bulletin du 1er trimestre"), s1.cx);
  }
  cairo_surface_destroy(rec);
}

TEST(Canvas, DrawTextFlags) {
  TBitmap b(200, 100);
  TCanvas& c = b.Canvas();
  c.Font.Height = -12;
  int lh = c.TextMetrics().tmHeight;
  // Calc-rect of two lines.
  TRect r = Rect(0, 0, 200, 0);
  // DT_CALCRECT draws nothing: it returns the height and sets r to the size needed, here the wider
  // of the two lines. "\r\n" counts as one break.
  int h = c.DrawText("Ligne un\r\nLigne deux", r, DT_CALCRECT);
  EXPECT_EQ(h, 2 * lh);
  EXPECT_EQ(r.Height(), 2 * lh);
  EXPECT_EQ(r.Width(), c.TextWidth("Ligne deux"));
  // Word break in a narrow rectangle gives more lines.
  r = Rect(0, 0, 60, 0);
  h = c.DrawText("un deux trois quatre cinq", r, DT_CALCRECT | DT_WORDBREAK);
  EXPECT_GE(h, 3 * lh);
  EXPECT_LE(r.Width(), 60);
  // Prefix: "&&" is one ampersand, "&x" shows x.
  r = Rect(0, 0, 200, 0);
  c.DrawText("A&&B", r, DT_CALCRECT);
  TRect r2 = Rect(0, 0, 200, 0);
  // With DT_NOPREFIX both ampersands are measured, so this width must be the larger one.
  c.DrawText("A&&B", r2, DT_CALCRECT | DT_NOPREFIX);
  EXPECT_LT(r.Width(), r2.Width());
  // Single line, vertically centred and right aligned: the ink lies in the right half.
  r = Rect(0, 0, 200, 100);
  // No background is painted behind the letter, so every pixel that is not white is ink.
  c.Brush.Style = bsClear;
  c.Font.Color = clBlack;
  c.DrawText("W", r, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
  bool encreDroite = false, encreGauche = false;
  // Stricter than halves: ink anywhere left of x = 180 counts as left, so the letter must fit in
  // the last 20 columns.
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x)
      if (b.Pixel(x, y) != clWhite) (x >= 180 ? encreDroite : encreGauche) = true;
  EXPECT_TRUE(encreDroite);
  EXPECT_FALSE(encreGauche);
}

TEST(Canvas, ClipAndOrigin) {
  TBitmap b(20, 20);
  TCanvas& c = b.Canvas();
  c.Save();
  // From here coordinates are relative to (5, 5). The clip 0 to 5 therefore covers pixels 5 to 9,
  // and the much larger fill is cut down to them.
  c.MoveOrigin(5, 5);
  c.IntersectClipRect(Rect(0, 0, 5, 5));
  c.Brush.Color = clRed;
  c.FillRect(Rect(-5, -5, 20, 20));
  // The clip is reported in the moved coordinates, not in those of the bitmap.
  EXPECT_EQ(c.ClipRect(), Rect(0, 0, 5, 5));
  // Undoes both the origin and the clip set since Save.
  c.Restore();
  EXPECT_EQ(b.Pixel(4, 4), clWhite);
  EXPECT_EQ(b.Pixel(5, 5), clRed);
  EXPECT_EQ(b.Pixel(9, 9), clRed);
  EXPECT_EQ(b.Pixel(10, 10), clWhite);
}

TEST(Canvas, CopyRectStretchAndKeyColour) {
  TBitmap src(4, 4);
  src.Canvas().Brush.Color = clFuchsia;
  src.Canvas().FillRect(Rect(0, 0, 4, 4));
  src.SetPixel(1, 1, clBlue);
  TBitmap dst(10, 10);
  dst.Canvas().CopyRect(Rect(0, 0, 4, 4), src.Canvas(), Rect(0, 0, 4, 4));
  EXPECT_EQ(dst.Pixel(1, 1), clBlue);
  EXPECT_EQ(dst.Pixel(0, 0), clFuchsia);
  TBitmap dst2(10, 10);
  // Pixels of the key colour are skipped, so the white destination shows through, whereas CopyRect
  // above copied them like any other.
  dst2.Canvas().BrushCopy(Rect(0, 0, 4, 4), src, Rect(0, 0, 4, 4), clFuchsia);
  EXPECT_EQ(dst2.Pixel(0, 0), clWhite);
  EXPECT_EQ(dst2.Pixel(1, 1), clBlue);
  src.Transparent = true;  // key: the bottom-left pixel
  TBitmap dst3(10, 10);
  // Drawn at twice its size: the key must still be recognised after stretching, leaving the corner
  // white.
  dst3.Canvas().StretchDraw(Rect(0, 0, 8, 8), src);
  EXPECT_EQ(dst3.Pixel(0, 0), clWhite);
}

TEST(Canvas, MetafileRecordsAndReplaysAtScale) {
  TMetafile m(10, 10);
  {
    // The recording canvas ends with this scope, before the metafile is replayed.
    TMetafileCanvas mc(m);
    mc.Brush.Color = clRed;
    mc.FillRect(Rect(0, 0, 5, 10));
  }
  TBitmap b(20, 20);
  // 10 units are played over 20 pixels, so the red half, 0 to 5, covers x 0 to 10: 2 is red and 17
  // is not.
  b.Canvas().StretchDraw(Rect(0, 0, 20, 20), m);
  EXPECT_EQ(b.Pixel(2, 10), clRed);
  EXPECT_EQ(b.Pixel(17, 10), clWhite);
}

TEST(Canvas, RegionsContainTheirShapes) {
  TRegion r = TRegion::Ellipse(Rect(0, 0, 20, 20));
  // The centre is inside, but the corner is not, although it belongs to the bounding rectangle.
  EXPECT_TRUE(r.Contains(Point(10, 10)));
  EXPECT_FALSE(r.Contains(Point(0, 0)));
  r.Union(TRegion::Rectangle(Rect(30, 30, 40, 40)));
  EXPECT_TRUE(r.Contains(Point(35, 35)));
  // The bounds enclose both shapes, including the gap between them.
  EXPECT_EQ(r.BoundsRect(), Rect(0, 0, 40, 40));
}

}  // namespace
}  // namespace korvale

namespace korvale {
namespace {

TEST(Canvas, RotatedTextGoesUpFromItsOrigin) {
  TBitmap b(100, 100);
  TCanvas& c = b.Canvas();
  c.Font.Height = -14;
  // Expressed in tenths of a degree.
  c.Font.Orientation = 900;  // a quarter turn counter-clockwise
  c.TransparentText = true;
  c.TextOut(40, 90, "Vertical");
  // The limits start reversed, so the first ink pixel sets all four. If nothing were drawn, bas -
  // haut would be -100 and the comparison of height and width would fail.
  int haut = 100, bas = 0, gauche = 100, droite = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x)
      if (b.Pixel(x, y) != clWhite) {
        haut = std::min(haut, y); bas = std::max(bas, y);
        gauche = std::min(gauche, x); droite = std::max(droite, x);
      }
  EXPECT_LE(bas, 90);
  EXPECT_GT(bas - haut, droite - gauche);  // taller than wide
  EXPECT_GE(gauche, 40);                    // the text's top faces left: ink right of the origin
  EXPECT_LE(droite, 40 + 17);
}

TEST(Canvas, GradientEdgesAndDashes) {
  TBitmap b(40, 40);
  TCanvas& c = b.Canvas();
  c.GradientFill(Rect(0, 0, 40, 10), clBlack, clWhite, false);
  EXPECT_EQ(b.Pixel(0, 5), clBlack);
  EXPECT_EQ(b.Pixel(39, 5), clWhite);
  // Column 20 of 40 should be close to half grey, about 131 of 255; the range leaves room for
  // rounding.
  uint32_t milieu = ColorToRGB(b.Pixel(20, 5));
  EXPECT_GT(GetRValue(milieu), 100);
  EXPECT_LT(GetRValue(milieu), 160);
  TRect r = Rect(0, 10, 20, 30);
  // The sunken edge is two pixels thick, and BF_ADJUST moves each side of r inwards by that
  // amount.
  c.DrawEdge(r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  EXPECT_EQ(r, Rect(2, 12, 18, 28));
  // Pixels hold plain colours, so the system colour is resolved before the comparison.
  EXPECT_EQ(b.Pixel(0, 15), static_cast<TColor>(ColorToRGB(clBtnShadow)));
  EXPECT_EQ(b.Pixel(19, 15), static_cast<TColor>(ColorToRGB(clBtnHighlight)));
  c.Pen.Style = psDot;
  c.Pen.Color = clBlack;
  c.MoveTo(20, 35);
  c.LineTo(40, 35);
  EXPECT_EQ(b.Pixel(20, 35), clBlack);
  // The first dot covers x 20 to 22, so 23 is the first pixel of a gap.
  EXPECT_EQ(b.Pixel(23, 35), clWhite);  // dots of three pixels, gaps of three
  c.Pen.Style = psClear;
  c.MoveTo(20, 38);
  c.LineTo(40, 38);
  EXPECT_EQ(b.Pixel(25, 38), clWhite);
}

}  // namespace
}  // namespace korvale
