// Images: bitmaps with pixel access, BMP, JPEG, PNG, GIF and icon files, metafiles,
// the picture holder and the compiled-in named resources.
//
// - Every raster image keeps a cairo ARGB32 surface (premultiplied alpha); a
//   metafile keeps a cairo recording surface, replayed at any scale.
// - Readers check every length, count and offset before use: malformed data
//   throws EInvalidGraphic and leaves the image as it was; nothing crashes.
// - Saving to a file writes a temporary file beside it, then renames it, so a
//   failed save never destroys the previous file (failures throw EInvalidGraphic).
// - Transparent bitmaps draw without their key colour (TransparentColor, by
//   default the colour of the bottom-left pixel, as the screens' glyphs expect).
// - Not thread-safe; images belong to the UI thread.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "toolkit/ui/Graphics.h"

namespace korvale {

class EInvalidGraphic : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

using TOctets = std::vector<uint8_t>;

class TGraphic {
 public:
  virtual ~TGraphic() = default;
  virtual int32_t Width() const = 0;
  virtual int32_t Height() const = 0;
  virtual bool Empty() const { return Width() == 0 || Height() == 0; }
  virtual void Draw(TCanvas& canvas, const TRect& r) = 0;
  virtual void LoadFromBytes(const TOctets& data) = 0;
  virtual TOctets SaveToBytes() const = 0;
  void LoadFromFile(const std::string& path);
  void SaveToFile(const std::string& path) const;
  bool Transparent = false;
};

enum class TPixelFormat { pf24bit, pf32bit };

// A raster image. Its own file format is BMP; the descendants read and write theirs.
class TBitmap : public TGraphic {
 public:
  TBitmap() = default;
  TBitmap(int32_t w, int32_t h) { SetSize(w, h); }
  ~TBitmap() override;
  TBitmap(const TBitmap& o);
  TBitmap& operator=(const TBitmap& o);

  int32_t Width() const override { return w_; }
  int32_t Height() const override { return h_; }
  void SetSize(int32_t w, int32_t h);    // new pixels are opaque white
  void Draw(TCanvas& canvas, const TRect& r) override;
  void LoadFromBytes(const TOctets& data) override;  // BMP
  TOctets SaveToBytes() const override;               // BMP (24-bit when opaque, else 32-bit)

  TCanvas& Canvas();                      // draws on this bitmap
  cairo_surface_t* Surface() const { return s_; }
  TColor Pixel(int32_t x, int32_t y) const;          // clNone outside
  void SetPixel(int32_t x, int32_t y, TColor c);     // opaque
  uint8_t Alpha(int32_t x, int32_t y) const;
  uint32_t* ScanLine(int32_t y);          // premultiplied ARGB, native order; call Modified() after
  void Modified();
  void MakeTransparent(TColor key);       // pixels of that colour become fully transparent
  TPixelFormat PixelFormat = TPixelFormat::pf24bit;
  TColor TransparentColor = clDefault;    // clDefault: the bottom-left pixel
  TColor EffectiveTransparentColor() const;
  void Assign(const TBitmap& o) { *this = o; }

  // Replaces the pixels with 8-bit straight RGBA rows (top-down, w*h*4 bytes).
  void SetRGBA(int32_t w, int32_t h, const uint8_t* rgba);
  std::vector<uint8_t> GetRGBA() const;   // straight RGBA, top-down

 protected:
  void Reset();
  cairo_surface_t* s_ = nullptr;
  int32_t w_ = 0, h_ = 0;
  std::unique_ptr<TCanvas> canvas_;
};

class TJPEGImage : public TBitmap {
 public:
  void LoadFromBytes(const TOctets& data) override;
  TOctets SaveToBytes() const override;
  int CompressionQuality = 90;
  bool Grayscale = false;
};

class TPngImage : public TBitmap {
 public:
  void LoadFromBytes(const TOctets& data) override;
  TOctets SaveToBytes() const override;  // with its alpha channel
};

class TGIFImage : public TBitmap {
 public:
  void LoadFromBytes(const TOctets& data) override;   // first frame, with its transparent colour
  TOctets SaveToBytes() const override;                // one frame, at most 256 colours
};

class TIcon : public TBitmap {
 public:
  void LoadFromBytes(const TOctets& data) override;   // the largest image of the file
  TOctets SaveToBytes() const override;                // one 32-bit image (PNG inside)
};

// A recorded drawing, replayed at any size (the pages of print previews, the
// screens' vector pictures).
class TMetafile : public TGraphic {
 public:
  TMetafile(int32_t w = 0, int32_t h = 0);
  ~TMetafile() override;
  TMetafile(const TMetafile&) = delete;
  TMetafile& operator=(const TMetafile&) = delete;
  int32_t Width() const override { return w_; }
  int32_t Height() const override { return h_; }
  void SetSize(int32_t w, int32_t h);      // clears the recording
  void Draw(TCanvas& canvas, const TRect& r) override;
  void LoadFromBytes(const TOctets&) override;        // not a file format: throws
  TOctets SaveToBytes() const override;                // PNG rendering at 1:1
  cairo_surface_t* Surface() const { return s_; }

 private:
  cairo_surface_t* s_ = nullptr;
  int32_t w_ = 0, h_ = 0;
};

// A canvas recording into a metafile; the drawing is complete when it is destroyed.
class TMetafileCanvas : public TCanvas {
 public:
  explicit TMetafileCanvas(TMetafile& m) : TCanvas(m.Surface()) {}
};

enum class TFormatImage { Inconnu, Bmp, Jpeg, Png, Gif, Ico };
TFormatImage ReconnaitreFormat(const TOctets& data);
// A graphic of the right class for the data, loaded (throws EInvalidGraphic).
std::unique_ptr<TGraphic> ChargerGraphique(const TOctets& data);

// Holds one graphic of any class; loads by content, whatever the file's extension.
class TPicture {
 public:
  TGraphic* Graphic() const { return g_.get(); }
  void SetGraphic(std::unique_ptr<TGraphic> g) { g_ = std::move(g); }
  TBitmap* Bitmap();                        // the graphic when raster; a new bitmap when empty
  void LoadFromFile(const std::string& path);
  void LoadFromBytes(const TOctets& data) { g_ = ChargerGraphique(data); }
  void SaveToFile(const std::string& path) const;
  int32_t Width() const { return g_ ? g_->Width() : 0; }
  int32_t Height() const { return g_ ? g_->Height() : 0; }

 private:
  std::unique_ptr<TGraphic> g_;
};

// Compiled-in named resources (cursors, bitmaps, icons, pictures). Names compare
// without regard to case, as resource names do. Registration runs at start-up.
void EnregistrerRessource(const std::string& nom, TOctets donnees);
const TOctets* TrouverRessource(const std::string& nom);
std::unique_ptr<TGraphic> ChargerImageRessource(const std::string& nom);  // throws when absent

// File helpers shared by the image classes.
TOctets LireFichier(const std::string& path);                        // throws EInvalidGraphic
void EcrireFichierSur(const std::string& path, const TOctets& data);  // temporary file + rename

}  // namespace korvale
