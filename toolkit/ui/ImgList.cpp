/*
 * Cuts bitmaps into tiles of the list's size and paints them by index, normal or greyed. Add,
 * AddMasked and Replace all go through Decouper, which settles transparency once, in each tile's
 * alpha, so Draw needs no mask or key. Set the size before adding images, since SetSize empties
 * the list.
 */
#include "toolkit/ui/ImgList.h"

#include <cairo.h>

#include <algorithm>

namespace korvale {

void TImageList::SetSize(int32_t w, int32_t h) {
  // At least 1, because Decouper divides by the width.
  width_ = std::max(1, w);
  height_ = std::max(1, h);
  images_.clear();
}

std::vector<TBitmap> TImageList::Decouper(const TBitmap& image, const TBitmap* mask, TColor cle) const {
  std::vector<TBitmap> r;
  if (image.Width() <= 0 || image.Height() <= 0) return r;
  // Whole tiles only: at width 16, a 40-pixel image gives 2 and loses its last 8 columns; a
  // 10-pixel one still gives 1, its right side left transparent.
  int n = std::max(1, image.Width() / width_);
  for (int i = 0; i < n; ++i) {
    TBitmap b(width_, height_);
    std::vector<uint8_t> rgba(size_t(width_) * height_ * 4, 0);
    std::vector<uint8_t> src = image.GetRGBA();
    uint32_t k = cle == clNone ? 0 : ColorToRGB(cle);
    for (int y = 0; y < height_ && y < image.Height(); ++y)
      for (int x = 0; x < width_ && i * width_ + x < image.Width(); ++x) {
        const uint8_t* s = &src[(size_t(y) * image.Width() + i * width_ + x) * 4];
        uint8_t* d = &rgba[(size_t(y) * width_ + x) * 4];
        std::copy(s, s + 4, d);
        // Without a key k is 0, which would match black, hence the separate clNone test.
        if (Masked && cle != clNone && s[0] == GetRValue(k) && s[1] == GetGValue(k) && s[2] == GetBValue(k)) d[3] = 0;
        // Pixel gives clNone outside the mask, so image pixels beyond a smaller mask keep their
        // alpha.
        if (Masked && mask && mask->Pixel(i * width_ + x, y) == clWhite) d[3] = 0;
      }
    b.SetRGBA(width_, height_, rgba.data());
    r.push_back(std::move(b));
  }
  return r;
}

int TImageList::Add(const TBitmap& image, const TBitmap* mask) {
  auto l = Decouper(image, mask, clNone);
  if (l.empty()) return -1;
  // Taken before appending: a strip of 2 added to 3 images returns 3.
  int premier = Count();
  for (auto& b : l) images_.push_back(std::move(b));
  return premier;
}

int TImageList::AddMasked(const TBitmap& image, TColor maskColor) {
  auto l = Decouper(image, nullptr, maskColor);
  if (l.empty()) return -1;
  int premier = Count();
  for (auto& b : l) images_.push_back(std::move(b));
  return premier;
}

bool TImageList::Replace(int index, const TBitmap& image, const TBitmap* mask) {
  if (index < 0 || index >= Count()) return false;
  auto l = Decouper(image, mask, clNone);
  if (l.empty()) return false;
  // Only the first tile is used, even from a strip.
  images_[index] = std::move(l[0]);
  return true;
}

bool TImageList::Delete(int index) {
  if (index < 0 || index >= Count()) return false;
  // Later images move down one index.
  images_.erase(images_.begin() + index);
  return true;
}

bool TImageList::GetBitmap(int index, TBitmap& out) const {
  if (index < 0 || index >= Count()) return false;
  out = images_[index];
  return true;
}

void TImageList::Draw(TCanvas& canvas, int32_t x, int32_t y, int index, bool enabled) const {
  if (index < 0 || index >= Count()) return;
  const TBitmap& b = images_[index];
  TRect dest = Bounds(x, y, width_, height_);
  if (BkColor != clNone) {
    TBrush avant = canvas.Brush;
    canvas.Brush.Style = bsSolid;
    canvas.Brush.Color = BkColor;
    canvas.FillRect(dest);
    canvas.Brush = avant;
  }
  if (enabled) {
    canvas.PaintSurface(b.Surface(), Rect(0, 0, width_, height_), dest);
    return;
  }
  // Disabled: the shape in the shadow colour, as grey as the theme's disabled glyphs.
  std::vector<uint8_t> rgba = b.GetRGBA();
  uint32_t ombre = ColorToRGB(clBtnShadow);
  // Alpha is left alone, so the silhouette keeps its shape and soft edges.
  for (size_t i = 0; i < rgba.size(); i += 4) {
    rgba[i] = GetRValue(ombre);
    rgba[i + 1] = GetGValue(ombre);
    rgba[i + 2] = GetBValue(ombre);
  }
  TBitmap gris;
  gris.SetRGBA(width_, height_, rgba.data());
  canvas.PaintSurface(gris.Surface(), Rect(0, 0, width_, height_), dest);
}

}  // namespace korvale
