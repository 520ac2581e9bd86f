// ImgList: image lists, the shared strips of small pictures (glyphs, marks, ticks)
// that buttons, lists and menus draw from.
//
// All images of a list have the list's size. Adding a bitmap wider than the list
// adds one image per list width (a strip). A masked list keeps a transparency per
// image: from a mask bitmap (white = transparent), from a key colour (AddMasked),
// or from the bitmap's own alpha. Drawing a disabled image gives a flat grey
// silhouette. Indexes run from 0; an index out of range draws nothing and
// operations on it answer false. Main thread only.
#pragma once

#include <vector>

#include "toolkit/ui/Controls.h"
#include "toolkit/ui/Images.h"

namespace korvale {

class TImageList : public TComponent {
 public:
  explicit TImageList(TComponent* AOwner) : TComponent(AOwner) {}
  TImageList(TComponent* AOwner, int32_t w, int32_t h) : TComponent(AOwner), width_(w), height_(h) {}
  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  void SetSize(int32_t w, int32_t h);   // clears the list
  bool Masked = true;
  TColor BkColor = clNone;              // clNone: images drawn over what is there
  int Count() const { return static_cast<int>(images_.size()); }

  // Each returns the index of the first image added, -1 when nothing was added.
  int Add(const TBitmap& image, const TBitmap* mask = nullptr);
  int AddMasked(const TBitmap& image, TColor maskColor);
  bool Replace(int index, const TBitmap& image, const TBitmap* mask = nullptr);
  bool Delete(int index);
  void Clear() { images_.clear(); }
  bool GetBitmap(int index, TBitmap& out) const;   // the image with its transparency

  void Draw(TCanvas& canvas, int32_t x, int32_t y, int index, bool enabled = true) const;

 private:
  std::vector<TBitmap> Decouper(const TBitmap& image, const TBitmap* mask, TColor cle) const;
  int32_t width_ = 16, height_ = 16;
  std::vector<TBitmap> images_;
};

}  // namespace korvale
