// BCPNGImage: the library's PNG picture, through which it loads its PNG resources and turns
// a PNG into a bitmap with a transparent background (the flat image button's pictures).
// Main thread only.
#pragma once

#include <cstdint>

#include "toolkit/ui/Images.h"

namespace korvale {

class TBCPngObject : public TPngImage {
 public:
  // The bitmap takes the picture's size, is filled with `fond`, receives the picture drawn
  // over it (its own transparency blends with the fill), then becomes transparent with `fond`
  // as its key: every pixel of that colour, the picture's own ones too, lets the destination
  // show through. The bitmap canvas's brush is left as it was.
  void ConvertirEnBitmap(TBitmap& bitmap, TColor fond);
  int32_t Reserve = 0;   // kept for callers; not used here
};

}  // namespace korvale
