/*
 * Flattens a PNG onto a solid colour and makes that colour the bitmap's transparency key, then
 * gives the canvas back its brush.
 */
#include "ui/controls/BCPNGImage.h"

namespace korvale {

void TBCPngObject::ConvertirEnBitmap(TBitmap& bitmap, TColor fond) {
  bitmap.SetSize(Width(), Height());
  TCanvas& c = bitmap.Canvas();
  const TBrush avant = c.Brush;
  c.Brush.Color = fond;
  c.Brush.Style = bsSolid;
  const TRect r = Rect(0, 0, Width(), Height());
  c.FillRect(r);
  Draw(c, r);
  bitmap.TransparentColor = fond;
  bitmap.Transparent = true;
  bitmap.MakeTransparent(fond);
  c.Brush = avant;
}

}  // namespace korvale
