/*
 * Loads, holds, draws and saves pictures in several formats. Decoders turn file bytes into plain
 * RGBA rows and hand them to TBitmap::SetRGBA, which stores them premultiplied in a cairo surface;
 * encoders go the other way through GetRGBA. ReconnaitreFormat picks the class from the first
 * bytes, and ChargerGraphique builds and fills it for TPicture and for the named resources.
 * Metafiles stand apart: they keep a cairo recording surface and can only be written out, as PNG.
 * Refused data and failed encodings are reported as EInvalidGraphic.
 */
#include "toolkit/ui/Images.h"

#include "platform/ImageJpeg.h"

#include <cairo.h>
#include <gif_lib.h>
#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

namespace korvale {

// ---------------------------------------------------------------- files
TOctets LireFichier(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  if (!f) throw EInvalidGraphic("Cannot open file \"" + path + "\"");
  return TOctets(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// Writes to a temporary file beside the target and renames it over the target only once all bytes
// are on disk, so a failure part way leaves the old file as it was. The temporary name carries the
// process id, which keeps two processes from writing to the same one.
void EcrireFichierSur(const std::string& path, const TOctets& data) {
  std::string tmp = path + ".tmp" + std::to_string(::getpid());
  FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) throw EInvalidGraphic("Cannot create file \"" + path + "\"");
  bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
  // `ok` stands last in each test so that the call is made even after an earlier failure;
  // otherwise the file could be left open.
  ok = std::fflush(f) == 0 && ok;
  ok = ::fsync(fileno(f)) == 0 && ok;
  ok = std::fclose(f) == 0 && ok;
  if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0) {
    std::remove(tmp.c_str());
    throw EInvalidGraphic("Cannot write file \"" + path + "\"");
  }
}

void TGraphic::LoadFromFile(const std::string& path) { LoadFromBytes(LireFichier(path)); }
// The image is encoded before the file is touched, so an encoding error leaves an existing file
// alone.
void TGraphic::SaveToFile(const std::string& path) const { EcrireFichierSur(path, SaveToBytes()); }

namespace {
// Little-endian readers without bounds checks: the caller must know that o + 2 or o + 4 bytes
// exist.
uint16_t Lit16(const TOctets& d, size_t o) { return d[o] | (d[o + 1] << 8); }
uint32_t Lit32(const TOctets& d, size_t o) {
  return d[o] | (d[o + 1] << 8) | (d[o + 2] << 16) | (uint32_t(d[o + 3]) << 24);
}
void Ecrit16(TOctets& d, uint16_t v) { d.push_back(v & 0xFF); d.push_back(v >> 8); }
void Ecrit32(TOctets& d, uint32_t v) { for (int i = 0; i < 4; ++i) d.push_back((v >> (8 * i)) & 0xFF); }

// The largest side cairo makes a surface of.
constexpr int32_t TailleMax = 32767;
// Called before pixel buffers are allocated from sizes found in a file. The product is limited
// too: 20000 x 5001 passes on each side but is refused for its 100,020,000 pixels.
void VerifierTaille(int64_t w, int64_t h) {
  if (w <= 0 || h <= 0 || w > TailleMax || h > TailleMax || w * h > 100'000'000)
    throw EInvalidGraphic("Invalid image size");
}
}  // namespace

// ---------------------------------------------------------------- TBitmap
TBitmap::~TBitmap() { Reset(); }

// The canvas was made on s_, so it is destroyed before the surface. References obtained earlier
// from Canvas() are dead after this.
void TBitmap::Reset() {
  canvas_.reset();
  if (s_) cairo_surface_destroy(s_);
  s_ = nullptr;
  w_ = h_ = 0;
}

TBitmap::TBitmap(const TBitmap& o) : TGraphic(o) { *this = o; }

TBitmap& TBitmap::operator=(const TBitmap& o) {
  if (this == &o) return *this;
  Transparent = o.Transparent;
  TransparentColor = o.TransparentColor;
  PixelFormat = o.PixelFormat;
  Reset();
  if (o.s_) {
    SetSize(o.w_, o.h_);
    cairo_t* c = cairo_create(s_);
    // SetSize paints the new surface white. The SOURCE operator replaces that ground, alpha
    // included; with the default operator, transparent pixels would come out white.
    cairo_set_operator(c, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(c, o.s_, 0, 0);
    cairo_paint(c);
    cairo_destroy(c);
  }
  return *this;
}

// Keeps the old pixels from the top left corner and paints new area white. An empty bitmap still
// gets a 1 x 1 surface so that there is something to draw on, while w_ and h_ keep the real size.
// A change of size replaces the canvas, so references from Canvas() must be fetched again.
void TBitmap::SetSize(int32_t w, int32_t h) {
  w = std::max(0, w);
  h = std::max(0, h);
  if (s_ && w == w_ && h == h_) return;
  cairo_surface_t* n = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(1, w), std::max(1, h));
  // A size cairo refuses (too large, no memory) gives a surface without pixels: the bitmap
  // stays as it was.
  if (cairo_surface_status(n) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(n);
    throw EInvalidGraphic("Invalid image size");
  }
  cairo_t* c = cairo_create(n);
  cairo_set_source_rgb(c, 1, 1, 1);
  cairo_paint(c);
  if (s_) {
    cairo_set_operator(c, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(c, s_, 0, 0);
    cairo_rectangle(c, 0, 0, std::min(w, w_), std::min(h, h_));
    cairo_fill(c);
  }
  cairo_destroy(c);
  canvas_.reset();
  if (s_) cairo_surface_destroy(s_);
  s_ = n;
  w_ = w;
  h_ = h;
}

TCanvas& TBitmap::Canvas() {
  if (!s_) SetSize(0, 0);
  if (!canvas_) canvas_ = std::make_unique<TCanvas>(s_);
  return *canvas_;
}

// Gives the colour without its premultiplied alpha. Outside the bitmap the result is clNone, and a
// fully transparent pixel reads as black.
TColor TBitmap::Pixel(int32_t x, int32_t y) const {
  if (!s_ || x < 0 || y < 0 || x >= w_ || y >= h_) return clNone;
  cairo_surface_flush(s_);
  const uint8_t* row = cairo_image_surface_get_data(s_) + y * cairo_image_surface_get_stride(s_);
  uint32_t v = reinterpret_cast<const uint32_t*>(row)[x];
  uint32_t a = v >> 24;
  if (a == 0) return clBlack;
  // Undoes the premultiplication with rounding: a stored 64 at alpha 128 gives (64 * 255 + 64) /
  // 128 = 128. The cap covers a stored channel larger than its alpha.
  auto u = [&](uint32_t c) { return a == 255 ? c : std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
  return static_cast<TColor>(RGB(u((v >> 16) & 0xFF), u((v >> 8) & 0xFF), u(v & 0xFF)));
}

uint8_t TBitmap::Alpha(int32_t x, int32_t y) const {
  if (!s_ || x < 0 || y < 0 || x >= w_ || y >= h_) return 0;
  cairo_surface_flush(s_);
  const uint8_t* row = cairo_image_surface_get_data(s_) + y * cairo_image_surface_get_stride(s_);
  return reinterpret_cast<const uint32_t*>(row)[x] >> 24;
}

// The pixel becomes fully opaque whatever its alpha was. Positions outside the bitmap are ignored.
void TBitmap::SetPixel(int32_t x, int32_t y, TColor c) {
  if (!s_ || x < 0 || y < 0 || x >= w_ || y >= h_) return;
  uint32_t rgb = ColorToRGB(c);
  ScanLine(y)[x] = 0xFF000000u | (GetRValue(rgb) << 16) | (GetGValue(rgb) << 8) | GetBValue(rgb);
  Modified();
}

// Direct access to a row of premultiplied 0xAARRGGBB words, null outside the bitmap. cairo needs
// the flush before the access and Modified() after the last write, or it may go on using stale
// contents.
uint32_t* TBitmap::ScanLine(int32_t y) {
  if (!s_ || y < 0 || y >= h_) return nullptr;
  cairo_surface_flush(s_);
  return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s_) + y * cairo_image_surface_get_stride(s_));
}

void TBitmap::Modified() { if (s_) cairo_surface_mark_dirty(s_); }

// clDefault means the colour of the bottom left pixel; a bitmap without rows gives clNone.
TColor TBitmap::EffectiveTransparentColor() const {
  if (TransparentColor != clDefault) return TransparentColor;
  return h_ > 0 ? Pixel(0, h_ - 1) : clNone;
}

void TBitmap::MakeTransparent(TColor key) {
  uint32_t k = ColorToRGB(key);
  // RGB values hold red in the low byte and the surface words hold it in the third, so the key is
  // reordered once before the comparison.
  uint32_t natif = (GetRValue(k) << 16) | (GetGValue(k) << 8) | GetBValue(k);
  for (int y = 0; y < h_; ++y) {
    uint32_t* l = ScanLine(y);
    for (int x = 0; x < w_; ++x)
      if ((l[x] >> 24) == 255 && (l[x] & 0xFFFFFF) == natif) l[x] = 0;
  }
  Modified();
}

void TBitmap::Draw(TCanvas& canvas, const TRect& r) {
  if (!s_ || w_ == 0 || h_ == 0) return;
  if (Transparent) {
    // The key colour is cleared in a copy, made anew at each draw, so the stored pixels keep it.
    TBitmap copie(*this);
    copie.Transparent = false;
    copie.MakeTransparent(EffectiveTransparentColor());
    canvas.PaintSurface(copie.s_, Rect(0, 0, w_, h_), r);
  } else {
    canvas.PaintSurface(s_, Rect(0, 0, w_, h_), r);
  }
}

// Expects w * h * 4 bytes, top row first, with alpha not premultiplied. Dropping the old surface
// first spares SetSize the copying of pixels that are about to be overwritten.
void TBitmap::SetRGBA(int32_t w, int32_t h, const uint8_t* rgba) {
  Reset();
  SetSize(w, h);
  for (int y = 0; y < h; ++y) {
    uint32_t* l = ScanLine(y);
    for (int x = 0; x < w; ++x) {
      const uint8_t* p = rgba + (size_t(y) * w + x) * 4;
      uint32_t a = p[3];
      // cairo wants premultiplied channels: 200 at alpha 128 is stored as (25600 + 127) / 255 =
      // 100.
      auto pm = [&](uint32_t c) { return (c * a + 127) / 255; };
      l[x] = (a << 24) | (pm(p[0]) << 16) | (pm(p[1]) << 8) | pm(p[2]);
    }
  }
  Modified();
}

// The reverse of SetRGBA, top row first. Opaque pixels come back exactly; faint ones lose
// precision, as 200 at alpha 10 is stored as 8 and read back as 204. Fully transparent pixels come
// back as four zeros.
std::vector<uint8_t> TBitmap::GetRGBA() const {
  std::vector<uint8_t> r(size_t(w_) * h_ * 4);
  if (!s_) return r;
  cairo_surface_flush(s_);
  for (int y = 0; y < h_; ++y) {
    const uint32_t* l = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s_) +
                                                          y * cairo_image_surface_get_stride(s_));
    for (int x = 0; x < w_; ++x) {
      uint32_t v = l[x], a = v >> 24;
      auto u = [&](uint32_t c) -> uint8_t { return a == 0 ? 0 : a == 255 ? c : std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
      uint8_t* p = &r[(size_t(y) * w_ + x) * 4];
      p[0] = u((v >> 16) & 0xFF); p[1] = u((v >> 8) & 0xFF); p[2] = u(v & 0xFF); p[3] = a;
    }
  }
  return r;
}

// ---------------------------------------------------------------- BMP
namespace {
// Reads a device-independent bitmap (header at offset h, pixels at offset pix).
// masque: the 1-bit AND mask of icons follows the pixels, and the height is doubled.
std::vector<uint8_t> LireDib(const TOctets& d, size_t h, size_t pix, bool icone, int32_t* pw, int32_t* ph) {
  if (h + 40 > d.size()) throw EInvalidGraphic("Truncated bitmap header");
  uint32_t taille = Lit32(d, h);
  if (taille < 40 || h + taille > d.size()) throw EInvalidGraphic("Unsupported bitmap header");
  int32_t w = static_cast<int32_t>(Lit32(d, h + 4));
  int32_t hh = static_cast<int32_t>(Lit32(d, h + 8));
  uint16_t bits = Lit16(d, h + 14);
  uint32_t compression = Lit32(d, h + 16);
  uint32_t couleurs = Lit32(d, h + 32);
  // A positive height means that the rows are stored from the bottom up; a negative one means top
  // down.
  bool basEnHaut = hh > 0;
  int64_t haut = hh < 0 ? -int64_t(hh) : hh;
  // In an icon the stored height counts the image and its mask together.
  if (icone) haut /= 2;
  VerifierTaille(w, haut);
  if (compression != 0 && compression != 3) throw EInvalidGraphic("Compressed bitmaps are not supported");
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
    throw EInvalidGraphic("Unsupported bit count");
  uint32_t masques[3] = {0, 0, 0};
  size_t palette = h + taille;
  if (compression == 3) {
    if (taille >= 52) { for (int i = 0; i < 3; ++i) masques[i] = Lit32(d, h + 40 + 4 * i); }
    else {
      if (palette + 12 > d.size()) throw EInvalidGraphic("Truncated bitmap masks");
      for (int i = 0; i < 3; ++i) masques[i] = Lit32(d, palette + 4 * i);
      palette += 12;
    }
  } else if (bits == 16) {
    masques[0] = 0x7C00; masques[1] = 0x03E0; masques[2] = 0x001F;
  } else if (bits == 32) {
    masques[0] = 0xFF0000; masques[1] = 0xFF00; masques[2] = 0xFF;
  }
  std::vector<uint32_t> pal;
  if (bits <= 8) {
    // A count of 0 means the full palette for the depth: 16 entries, or 64 bytes, at 4 bits.
    uint32_t n = couleurs ? couleurs : (1u << bits);
    if (n > 256 || palette + size_t(n) * 4 > d.size()) throw EInvalidGraphic("Invalid bitmap palette");
    for (uint32_t i = 0; i < n; ++i) pal.push_back(Lit32(d, palette + 4 * i));
    if (icone && pix == 0) pix = palette + size_t(n) * 4;
  } else if (icone && pix == 0) {
    pix = palette;
  }
  // Rows are padded to four bytes: 5 pixels of 24 bits are 120 bits, which take 16 bytes.
  size_t ligne = ((size_t(w) * bits + 31) / 32) * 4;
  size_t ligneMasque = ((size_t(w) + 31) / 32) * 4;
  size_t besoin = ligne * haut + (icone ? ligneMasque * haut : 0);
  // pix is compared first so that the subtraction cannot wrap around.
  if (pix > d.size() || d.size() - pix < ligne * haut) throw EInvalidGraphic("Truncated bitmap pixels");
  // An icon whose mask is cut short is still read, just without its mask.
  bool avecMasque = icone && d.size() - pix >= besoin;
  // Brings a masked field to 0..255. For mask 0x7C00 the shift is 10 and the maximum 31, so 31
  // becomes 255 and 16 becomes 131. An empty mask gives 0, and without that test the shift loop
  // would not end.
  auto canal = [](uint32_t v, uint32_t m) -> uint8_t {
    if (!m) return 0;
    int dec = 0;
    while (!((m >> dec) & 1)) ++dec;
    uint32_t max = m >> dec;
    return static_cast<uint8_t>(((v & m) >> dec) * 255 / max);
  };
  std::vector<uint8_t> rgba(size_t(w) * haut * 4);
  bool alphaVu = false;
  for (int64_t y = 0; y < haut; ++y) {
    const uint8_t* src = d.data() + pix + ligne * y;
    int64_t dy = basEnHaut ? haut - 1 - y : y;
    uint8_t* dst = &rgba[size_t(dy) * w * 4];
    for (int32_t x = 0; x < w; ++x) {
      uint8_t r = 0, g = 0, b = 0, a = 255;
      if (bits <= 8) {
        uint32_t idx;
        // Within a byte the leftmost pixel sits in the high bits: the high nibble at 4 bits, bit 7
        // at 1 bit.
        if (bits == 8) idx = src[x];
        else if (bits == 4) idx = (src[x / 2] >> ((x % 2) ? 0 : 4)) & 0xF;
        else idx = (src[x / 8] >> (7 - x % 8)) & 1;
        // An index beyond a shortened palette gives black.
        uint32_t c = idx < pal.size() ? pal[idx] : 0;
        b = c & 0xFF; g = (c >> 8) & 0xFF; r = (c >> 16) & 0xFF;
      } else if (bits == 24) {
        b = src[x * 3]; g = src[x * 3 + 1]; r = src[x * 3 + 2];
      } else {
        uint32_t v = bits == 16 ? uint32_t(src[x * 2] | (src[x * 2 + 1] << 8))
                                : uint32_t(src[x * 4] | (src[x * 4 + 1] << 8) | (src[x * 4 + 2] << 16) |
                                           (uint32_t(src[x * 4 + 3]) << 24));
        r = canal(v, masques[0]); g = canal(v, masques[1]); b = canal(v, masques[2]);
        if (bits == 32) { a = v >> 24; if (a) alphaVu = true; }
      }
      dst[x * 4] = r; dst[x * 4 + 1] = g; dst[x * 4 + 2] = b; dst[x * 4 + 3] = a;
    }
  }
  // A 32-bit bitmap whose fourth byte is zero everywhere is opaque.
  if (bits == 32 && !alphaVu) for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  // The mask counts only when the pixels bring no alpha of their own; a set bit makes the pixel
  // transparent.
  if (avecMasque && !(bits == 32 && alphaVu)) {
    size_t m = pix + ligne * haut;
    for (int64_t y = 0; y < haut; ++y) {
      const uint8_t* src = d.data() + m + ligneMasque * y;
      int64_t dy = basEnHaut ? haut - 1 - y : y;
      for (int32_t x = 0; x < w; ++x)
        if ((src[x / 8] >> (7 - x % 8)) & 1) rgba[(size_t(dy) * w + x) * 4 + 3] = 0;
    }
  }
  *pw = w;
  *ph = static_cast<int32_t>(haut);
  return rgba;
}
}  // namespace

void TBitmap::LoadFromBytes(const TOctets& d) {
  if (d.size() < 14 + 40 || d[0] != 'B' || d[1] != 'M') throw EInvalidGraphic("Not a bitmap file");
  uint32_t off = Lit32(d, 10);
  if (off >= d.size()) throw EInvalidGraphic("Invalid bitmap offset");
  int32_t w, h;
  // Decoding is finished before SetRGBA, so a file that LireDib refuses leaves the current image
  // untouched.
  auto rgba = LireDib(d, 14, off, false, &w, &h);
  SetRGBA(w, h, rgba.data());
}

TOctets TBitmap::SaveToBytes() const {
  auto rgba = GetRGBA();
  bool opaque = true;
  for (size_t i = 3; i < rgba.size(); i += 4) if (rgba[i] != 255) { opaque = false; break; }
  // Alpha is written only when some pixel needs it; otherwise the file has three bytes per pixel.
  int bits = opaque ? 24 : 32;
  size_t ligne = ((size_t(w_) * bits + 31) / 32) * 4;
  TOctets d;
  d.push_back('B'); d.push_back('M');
  // 54 is the 14-byte file header plus the 40-byte bitmap header. An opaque 3 x 2 image has rows
  // of 12 bytes and a file of 54 + 24 = 78.
  Ecrit32(d, static_cast<uint32_t>(54 + ligne * h_));
  Ecrit32(d, 0);
  Ecrit32(d, 54);
  Ecrit32(d, 40); Ecrit32(d, w_); Ecrit32(d, h_); Ecrit16(d, 1); Ecrit16(d, bits);
  Ecrit32(d, 0); Ecrit32(d, static_cast<uint32_t>(ligne * h_)); Ecrit32(d, 3780); Ecrit32(d, 3780);
  Ecrit32(d, 0); Ecrit32(d, 0);
  // The height was written positive, so rows go out from the bottom up, each in blue, green, red
  // order and padded to `ligne`.
  for (int y = h_ - 1; y >= 0; --y) {
    size_t debut = d.size();
    for (int x = 0; x < w_; ++x) {
      const uint8_t* p = &rgba[(size_t(y) * w_ + x) * 4];
      d.push_back(p[2]); d.push_back(p[1]); d.push_back(p[0]);
      if (bits == 32) d.push_back(p[3]);
    }
    while (d.size() - debut < ligne) d.push_back(0);
  }
  return d;
}

// ---------------------------------------------------------------- PNG
void TPngImage::LoadFromBytes(const TOctets& d) {
  png_image img;
  std::memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&img, d.data(), d.size()))
    throw EInvalidGraphic(std::string("Invalid PNG image: ") + img.message);
  // libpng converts whatever the file holds to this layout, the one SetRGBA takes.
  img.format = PNG_FORMAT_RGBA;
  try {
    VerifierTaille(img.width, img.height);
  } catch (...) {
    // libpng holds its reading state from the begin call on, so it has to be released when the
    // size is refused.
    png_image_free(&img);
    throw;
  }
  std::vector<uint8_t> px(PNG_IMAGE_SIZE(img));
  if (!png_image_finish_read(&img, nullptr, px.data(), 0, nullptr)) {
    std::string m = img.message;
    png_image_free(&img);
    throw EInvalidGraphic("Invalid PNG image: " + m);
  }
  SetRGBA(img.width, img.height, px.data());
}

namespace {
TOctets EncoderPng(int32_t w, int32_t h, const std::vector<uint8_t>& rgba, bool alpha) {
  png_image img;
  std::memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  img.width = w;
  img.height = h;
  img.format = PNG_FORMAT_RGBA;
  std::vector<uint8_t> rgb;
  const void* src = rgba.data();
  if (!alpha) {
    img.format = PNG_FORMAT_RGB;
    rgb.reserve(size_t(w) * h * 3);
    for (size_t i = 0; i < rgba.size(); i += 4) { rgb.push_back(rgba[i]); rgb.push_back(rgba[i + 1]); rgb.push_back(rgba[i + 2]); }
    src = rgb.data();
  }
  // With no buffer, the first call only works out the size needed; the second one writes into a
  // buffer of that size.
  png_alloc_size_t taille = 0;
  if (!png_image_write_to_memory(&img, nullptr, &taille, 0, src, 0, nullptr))
    throw EInvalidGraphic(std::string("PNG encoding failed: ") + img.message);
  TOctets out(taille);
  if (!png_image_write_to_memory(&img, out.data(), &taille, 0, src, 0, nullptr))
    throw EInvalidGraphic(std::string("PNG encoding failed: ") + img.message);
  out.resize(taille);
  return out;
}
}  // namespace

TOctets TPngImage::SaveToBytes() const {
  if (w_ == 0 || h_ == 0) throw EInvalidGraphic("Empty image");
  return EncoderPng(w_, h_, GetRGBA(), true);
}

// ---------------------------------------------------------------- JPEG
// The codec is the platform's (ImageJpeg), shared with the photo store.
void TJPEGImage::LoadFromBytes(const TOctets& d) {
  TImageRGBA image;
  try {
    image = DecoderJpeg(d.data(), d.size());
  } catch (const EImageJpeg& e) {
    throw EInvalidGraphic(e.what());
  }
  SetRGBA(image.Largeur, image.Hauteur, image.Pixels.data());
}

TOctets TJPEGImage::SaveToBytes() const {
  if (w_ == 0 || h_ == 0) throw EInvalidGraphic("Empty image");
  const auto rgba = GetRGBA();
  try {
    return EncoderJpeg(w_, h_, rgba.data(), CompressionQuality, Grayscale);
  } catch (const EImageJpeg& e) {
    throw EInvalidGraphic(e.what());
  }
}

// ---------------------------------------------------------------- GIF
namespace {
struct LectureMemoire {
  const TOctets* d;
  size_t pos;
};
// Read callback for giflib: copies at most what is left and moves pos, which never passes the end.
// A short count tells giflib that the data has run out.
int LireGif(GifFileType* g, GifByteType* buf, int n) {
  auto* l = static_cast<LectureMemoire*>(g->UserData);
  size_t k = std::min<size_t>(n < 0 ? 0 : n, l->d->size() - l->pos);
  // Past the end (or no bytes at all, where the data has no address): nothing is copied.
  if (k == 0) return 0;
  std::memcpy(buf, l->d->data() + l->pos, k);
  l->pos += k;
  return static_cast<int>(k);
}
// giflib has no text for some codes (and none for "no image at all").
std::string MessageGif(int code) {
  const char* m = GifErrorString(code);
  return m ? m : "no image in the file";
}
int EcrireGif(GifFileType* g, const GifByteType* buf, int n) {
  static_cast<TOctets*>(g->UserData)->insert(static_cast<TOctets*>(g->UserData)->end(), buf, buf + n);
  return n;
}
}  // namespace

void TGIFImage::LoadFromBytes(const TOctets& d) {
  if (d.empty()) throw EInvalidGraphic("Invalid GIF image: no data");
  LectureMemoire lm{&d, 0};
  int erreur = 0;
  GifFileType* g = DGifOpen(&lm, LireGif, &erreur);
  if (!g) throw EInvalidGraphic("Invalid GIF image: " + MessageGif(erreur));
  // Closes the decoder on each way out of the function, the throws below included.
  struct Fermeture { GifFileType* g; ~Fermeture() { int e; DGifCloseFile(g, &e); } } fermeture{g};
  if (DGifSlurp(g) != GIF_OK || g->ImageCount < 1)
    throw EInvalidGraphic("Invalid GIF image: " + MessageGif(g->Error));
  // Only the first frame is used. It is drawn on the logical screen at its own offset, and a
  // screen without a size takes the frame's.
  int64_t W = g->SWidth, H = g->SHeight;
  const SavedImage& im = g->SavedImages[0];
  const GifImageDesc& id = im.ImageDesc;
  if (W <= 0 || H <= 0) { W = id.Width; H = id.Height; }
  VerifierTaille(W, H);
  // The frame's own colour map goes before the global one.
  const ColorMapObject* cm = id.ColorMap ? id.ColorMap : g->SColorMap;
  if (!cm) throw EInvalidGraphic("Invalid GIF image: no colour map");
  int transparent = -1;
  GraphicsControlBlock gcb;
  if (DGifSavedExtensionToGCB(g, 0, &gcb) == GIF_OK) transparent = gcb.TransparentColor;
  std::vector<uint8_t> rgba(size_t(W) * H * 4, 0);
  if (transparent < 0) {  // opaque: the ground is the background colour
    GifColorType bg = g->SBackGroundColor < cm->ColorCount ? cm->Colors[g->SBackGroundColor] : GifColorType{0, 0, 0};
    for (size_t i = 0; i < rgba.size(); i += 4) { rgba[i] = bg.Red; rgba[i + 1] = bg.Green; rgba[i + 2] = bg.Blue; rgba[i + 3] = 255; }
  }
  if (id.Width < 0 || id.Height < 0 || !im.RasterBits) throw EInvalidGraphic("Invalid GIF frame");
  for (int y = 0; y < id.Height; ++y) {
    for (int x = 0; x < id.Width; ++x) {
      int64_t X = id.Left + x, Y = id.Top + y;
      // Parts of the frame that stick out of the screen are cut off. Inside, with a screen 10 wide
      // and Left 3, Top 1, the frame's pixel (1, 0) lands at (4, 1), byte 56 of rgba.
      if (X < 0 || Y < 0 || X >= W || Y >= H) continue;
      int idx = im.RasterBits[size_t(y) * id.Width + x];
      // Transparent pixels and indexes outside the map leave the ground as it was filled.
      if (idx == transparent || idx >= cm->ColorCount) continue;
      uint8_t* p = &rgba[(size_t(Y) * W + X) * 4];
      p[0] = cm->Colors[idx].Red; p[1] = cm->Colors[idx].Green; p[2] = cm->Colors[idx].Blue; p[3] = 255;
    }
  }
  SetRGBA(static_cast<int32_t>(W), static_cast<int32_t>(H), rgba.data());
  Transparent = transparent >= 0;
}

TOctets TGIFImage::SaveToBytes() const {
  if (w_ == 0 || h_ == 0) throw EInvalidGraphic("Empty image");
  auto rgba = GetRGBA();
  // Exact palette when the image has at most 255 colours, else a 6x7x6 colour cube.
  std::map<uint32_t, int> exact;
  bool transparent = false;
  for (size_t i = 0; i < rgba.size(); i += 4) {
    // GIF has no partial transparency, so alpha below 128 becomes transparent and the rest opaque.
    if (rgba[i + 3] < 128) { transparent = true; continue; }
    uint32_t c = (rgba[i] << 16) | (rgba[i + 1] << 8) | rgba[i + 2];
    // Counting stops at 256 colours, which is enough to know that the exact palette will not do
    // and keeps the map small for photographs. The limit of 255 leaves room for the transparent
    // entry.
    if (exact.size() <= 255) exact.emplace(c, 0);
  }
  bool cube = exact.size() > 255;
  std::vector<GifColorType> couleurs;
  if (!cube) {
    for (auto& [c, idx] : exact) {
      idx = static_cast<int>(couleurs.size());
      couleurs.push_back({uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c)});
    }
  } else {
    for (int r = 0; r < 6; ++r) for (int g = 0; g < 7; ++g) for (int b = 0; b < 6; ++b)
      couleurs.push_back({uint8_t(r * 51), uint8_t(g * 255 / 6), uint8_t(b * 51)});
  }
  int indexTransparent = -1;
  if (transparent) { indexTransparent = static_cast<int>(couleurs.size()); couleurs.push_back({0, 0, 0}); }
  // A GIF colour table has a power of two entries, so it is padded with black: 5 colours take 8
  // entries, and the 252 of the cube take 256.
  int taille = 2;
  while (taille < static_cast<int>(couleurs.size())) taille *= 2;
  couleurs.resize(taille, GifColorType{0, 0, 0});
  std::vector<GifByteType> pixels(size_t(w_) * h_);
  for (size_t i = 0, p = 0; i < rgba.size(); i += 4, ++p) {
    if (rgba[i + 3] < 128) { pixels[p] = static_cast<GifByteType>(indexTransparent); continue; }
    // With the exact palette each opaque colour was recorded above, so this lookup adds nothing to
    // the map.
    if (!cube) pixels[p] = static_cast<GifByteType>(exact[(rgba[i] << 16) | (rgba[i + 1] << 8) | rgba[i + 2]]);
    else pixels[p] = static_cast<GifByteType>(((rgba[i] + 25) / 51) * 42 + ((rgba[i + 1] * 6 + 127) / 255) * 6 + (rgba[i + 2] + 25) / 51);
  }
  TOctets out;
  int erreur = 0;
  GifFileType* g = EGifOpen(&out, EcrireGif, &erreur);
  if (!g) throw EInvalidGraphic("GIF encoding failed");
  ColorMapObject* cm = GifMakeMapObject(taille, couleurs.data());
  bool ok = cm != nullptr;
  // The transparency block belongs to the 89a format, so the version is chosen before the header
  // is written.
  EGifSetGifVersion(g, true);
  ok = ok && EGifPutScreenDesc(g, w_, h_, 8, 0, cm) == GIF_OK;
  if (ok && transparent) {
    GraphicsControlBlock gcb{};
    gcb.DisposalMode = DISPOSAL_UNSPECIFIED;
    gcb.TransparentColor = indexTransparent;
    GifByteType ext[4];
    EGifGCBToExtension(&gcb, ext);
    // The block applies to the image that follows it, so it goes out before the image descriptor.
    ok = EGifPutExtension(g, GRAPHICS_EXT_FUNC_CODE, 4, ext) == GIF_OK;
  }
  ok = ok && EGifPutImageDesc(g, 0, 0, w_, h_, false, nullptr) == GIF_OK;
  for (int y = 0; ok && y < h_; ++y) ok = EGifPutLine(g, &pixels[size_t(y) * w_], w_) == GIF_OK;
  if (cm) GifFreeMapObject(cm);
  // Closing writes the end of the file into `out` and releases g, so it is done after a failure
  // too, and its own result counts.
  if (EGifCloseFile(g, &erreur) != GIF_OK) ok = false;
  if (!ok) throw EInvalidGraphic("GIF encoding failed");
  return out;
}

// ---------------------------------------------------------------- icons
void TIcon::LoadFromBytes(const TOctets& d) {
  if (d.size() < 6 || Lit16(d, 0) != 0 || (Lit16(d, 2) != 1 && Lit16(d, 2) != 2))
    throw EInvalidGraphic("Not an icon file");
  int n = Lit16(d, 4);
  if (n == 0 || 6 + size_t(n) * 16 > d.size()) throw EInvalidGraphic("Invalid icon directory");
  int meilleur = -1;
  int64_t score = -1;
  for (int i = 0; i < n; ++i) {
    size_t e = 6 + size_t(i) * 16;
    // A side of 256 does not fit in the directory's byte and is stored as 0.
    int w = d[e] ? d[e] : 256, h = d[e + 1] ? d[e + 1] : 256;
    // The area weighs 64 times the field at offset 6, the bit depth in an icon. So 48 x 48 at 4
    // bits (147460) beats 32 x 32 at 32 bits (65568), and depth settles equal sizes. A full tie
    // keeps the first entry.
    int64_t s = int64_t(w) * h * 64 + Lit16(d, e + 6);
    uint32_t taille = Lit32(d, e + 8), off = Lit32(d, e + 12);
    // Entries reaching past the end of the file are passed over; loading fails only when none is
    // left.
    if (off >= d.size() || taille > d.size() - off) continue;
    if (s > score) { score = s; meilleur = i; }
  }
  if (meilleur < 0) throw EInvalidGraphic("Invalid icon entries");
  size_t e = 6 + size_t(meilleur) * 16;
  uint32_t taille = Lit32(d, e + 8), off = Lit32(d, e + 12);
  TOctets img(d.begin() + off, d.begin() + off + taille);
  // An entry holds either a whole PNG file or a bitmap without its file header. For the latter,
  // the pixel offset 0 makes LireDib look for the pixels right after the palette.
  if (img.size() >= 8 && img[0] == 0x89 && img[1] == 'P') {
    TPngImage p;
    p.LoadFromBytes(img);
    TBitmap::operator=(p);
  } else {
    int32_t w, h;
    auto rgba = LireDib(img, 0, 0, true, &w, &h);
    SetRGBA(w, h, rgba.data());
  }
  Transparent = true;
}

TOctets TIcon::SaveToBytes() const {
  if (w_ == 0 || h_ == 0 || w_ > 256 || h_ > 256) throw EInvalidGraphic("Invalid icon size");
  // The file gets a single entry with a PNG inside, which starts at 22: the 6-byte header plus one
  // 16-byte directory entry.
  TOctets png = EncoderPng(w_, h_, GetRGBA(), true);
  TOctets d;
  Ecrit16(d, 0); Ecrit16(d, 1); Ecrit16(d, 1);
  d.push_back(static_cast<uint8_t>(w_ == 256 ? 0 : w_));
  d.push_back(static_cast<uint8_t>(h_ == 256 ? 0 : h_));
  d.push_back(0); d.push_back(0);
  Ecrit16(d, 1); Ecrit16(d, 32);
  Ecrit32(d, static_cast<uint32_t>(png.size())); Ecrit32(d, 22);
  d.insert(d.end(), png.begin(), png.end());
  return d;
}

// ---------------------------------------------------------------- metafile
TMetafile::TMetafile(int32_t w, int32_t h) { SetSize(w, h); }
TMetafile::~TMetafile() { if (s_) cairo_surface_destroy(s_); }
// Starts a new, empty recording: what was drawn before is lost even when the size stays the same.
void TMetafile::SetSize(int32_t w, int32_t h) {
  if (s_) cairo_surface_destroy(s_);
  w_ = std::max(0, w);
  h_ = std::max(0, h);
  cairo_rectangle_t r{0, 0, double(std::max(1, w_)), double(std::max(1, h_))};
  s_ = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &r);
}
void TMetafile::Draw(TCanvas& canvas, const TRect& r) {
  canvas.PaintSurface(s_, Rect(0, 0, std::max(1, w_), std::max(1, h_)), r);
}
void TMetafile::LoadFromBytes(const TOctets&) { throw EInvalidGraphic("Metafiles cannot be read from files"); }
// Replays the recording into a bitmap of the metafile's size. The inner block ends the temporary
// canvas before the pixels are read back.
TOctets TMetafile::SaveToBytes() const {
  TBitmap b(w_, h_);
  {
    TCanvas c(b.Surface());
    c.PaintSurface(s_, Rect(0, 0, std::max(1, w_), std::max(1, h_)), Rect(0, 0, w_, h_));
  }
  return EncoderPng(b.Width(), b.Height(), b.GetRGBA(), true);
}

// ---------------------------------------------------------------- formats and picture
TFormatImage ReconnaitreFormat(const TOctets& d) {
  if (d.size() >= 2 && d[0] == 'B' && d[1] == 'M') return TFormatImage::Bmp;
  if (d.size() >= 3 && d[0] == 0xFF && d[1] == 0xD8 && d[2] == 0xFF) return TFormatImage::Jpeg;
  if (d.size() >= 8 && d[0] == 0x89 && d[1] == 'P' && d[2] == 'N' && d[3] == 'G') return TFormatImage::Png;
  if (d.size() >= 6 && d[0] == 'G' && d[1] == 'I' && d[2] == 'F' && d[3] == '8') return TFormatImage::Gif;
  if (d.size() >= 6 && d[0] == 0 && d[1] == 0 && (d[2] == 1 || d[2] == 2) && d[3] == 0) return TFormatImage::Ico;
  return TFormatImage::Inconnu;
}

std::unique_ptr<TGraphic> ChargerGraphique(const TOctets& data) {
  std::unique_ptr<TGraphic> g;
  switch (ReconnaitreFormat(data)) {
    case TFormatImage::Bmp: g = std::make_unique<TBitmap>(); break;
    case TFormatImage::Jpeg: g = std::make_unique<TJPEGImage>(); break;
    case TFormatImage::Png: g = std::make_unique<TPngImage>(); break;
    case TFormatImage::Gif: g = std::make_unique<TGIFImage>(); break;
    case TFormatImage::Ico: g = std::make_unique<TIcon>(); break;
    default: throw EInvalidGraphic("Unknown picture format");
  }
  g->LoadFromBytes(data);
  return g;
}

// Creates an empty bitmap when the picture has none, and returns null when it holds a graphic that
// is not a TBitmap. The picture keeps ownership.
TBitmap* TPicture::Bitmap() {
  if (!g_) g_ = std::make_unique<TBitmap>();
  return dynamic_cast<TBitmap*>(g_.get());
}
// The old graphic is replaced only after the new one has loaded, so a bad file changes nothing.
// After a success, pointers from Bitmap() are no longer valid.
void TPicture::LoadFromFile(const std::string& path) { g_ = ChargerGraphique(LireFichier(path)); }
void TPicture::SaveToFile(const std::string& path) const {
  if (!g_) throw EInvalidGraphic("Empty picture");
  // The graphic's own class decides the format written; the extension of the path plays no part.
  g_->SaveToFile(path);
}

// ---------------------------------------------------------------- resources
namespace {
std::map<std::string, TOctets>& Ressources() {
  // Built at the first call, so resources can be registered from static initialisers of other
  // files whatever their order.
  static std::map<std::string, TOctets> r;
  return r;
}
// Names are stored and looked up in upper case, which makes them independent of letter case.
std::string Cle(const std::string& n) {
  std::string k;
  for (char c : n) k += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return k;
}
}  // namespace

// Registering a name again replaces its bytes.
void EnregistrerRessource(const std::string& nom, TOctets donnees) { Ressources()[Cle(nom)] = std::move(donnees); }
// Returns null for an unknown name, where ChargerImageRessource throws. The bytes still belong to
// the table.
const TOctets* TrouverRessource(const std::string& nom) {
  auto it = Ressources().find(Cle(nom));
  return it == Ressources().end() ? nullptr : &it->second;
}
std::unique_ptr<TGraphic> ChargerImageRessource(const std::string& nom) {
  const TOctets* d = TrouverRessource(nom);
  if (!d) throw EInvalidGraphic("Resource " + nom + " not found");
  return ChargerGraphique(*d);
}

}  // namespace korvale
