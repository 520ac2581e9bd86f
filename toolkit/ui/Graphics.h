// Graphics: colours, pens, brushes, fonts, regions and the canvas of the UI toolkit.
//
// The canvas draws through cairo and pango with the integer-pixel conventions the
// screens were written for: rectangles exclude their right and bottom edges, a
// 1-pixel pen covers exactly the pixels of its line, colours are $00BBGGRR values
// (system colours have the high bit set), the resolution is fixed at 96 DPI.
//
// - A TCanvas is built over any cairo_t or cairo surface (window back-buffer,
//   image, PDF, recording surface): printing draws through the same canvas.
//   The canvas holds a cairo reference; the caller keeps its own. It turns shape
//   anti-aliasing off on that context (pixel-exact GDI shapes; vector output is
//   not affected).
// - Texts are UTF-8 (invalid sequences are repaired before drawing, never fatal).
// - Fonts come from a private font configuration holding only the Liberation
//   fonts; "Arial", "MS Sans Serif", "Tahoma" and unknown names resolve to
//   Liberation Sans, "Times New Roman" to Liberation Serif, "Courier New" to
//   Liberation Mono. Hinting is off so that a text measures the same everywhere.
// - Not thread-safe: one thread (the UI thread) draws.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;
typedef struct _PangoLayout PangoLayout;
typedef struct _PangoContext PangoContext;

namespace korvale {

// ---------------------------------------------------------------- geometry
struct TPoint {
  int32_t X = 0, Y = 0;
  bool operator==(const TPoint&) const = default;
};

struct TSize {
  int32_t cx = 0, cy = 0;
  bool operator==(const TSize&) const = default;
};

struct TRect {
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  int32_t Width() const { return Right - Left; }
  int32_t Height() const { return Bottom - Top; }
  bool Empty() const { return Right <= Left || Bottom <= Top; }
  bool Contains(TPoint p) const { return p.X >= Left && p.X < Right && p.Y >= Top && p.Y < Bottom; }
  bool operator==(const TRect&) const = default;
};

inline TRect Rect(int32_t l, int32_t t, int32_t r, int32_t b) { return TRect{l, t, r, b}; }
inline TRect Bounds(int32_t l, int32_t t, int32_t w, int32_t h) { return TRect{l, t, l + w, t + h}; }
inline TPoint Point(int32_t x, int32_t y) { return TPoint{x, y}; }
// a x b / c with a 64-bit intermediate, rounded to the nearest (halves away from zero); -1 when
// c is 0.
int32_t MulDiv(int32_t a, int32_t b, int32_t c);
void InflateRect(TRect& r, int32_t dx, int32_t dy);
void OffsetRect(TRect& r, int32_t dx, int32_t dy);
bool IntersectRect(TRect& out, const TRect& a, const TRect& b);
TRect UnionRect(const TRect& a, const TRect& b);

// ---------------------------------------------------------------- colours
// $00BBGGRR; a value with the high bit set is a system colour (its low byte indexes
// the system colour table). clNone and clDefault are markers, never drawn.
using TColor = int32_t;

constexpr TColor clBlack = 0x000000, clMaroon = 0x000080, clGreen = 0x008000, clOlive = 0x008080,
                 clNavy = 0x800000, clPurple = 0x800080, clTeal = 0x808000, clGray = 0x808080,
                 clSilver = 0xC0C0C0, clRed = 0x0000FF, clLime = 0x00FF00, clYellow = 0x00FFFF,
                 clBlue = 0xFF0000, clFuchsia = 0xFF00FF, clAqua = 0xFFFF00, clWhite = 0xFFFFFF,
                 clMoneyGreen = 0xC0DCC0, clSkyBlue = 0xF0CAA6, clCream = 0xF0FBFF,
                 clMedGray = 0xA4A0A0;
constexpr TColor clNone = 0x1FFFFFFF, clDefault = 0x20000000;

constexpr TColor SystemColor(int index) { return static_cast<TColor>(0x80000000u | uint32_t(index)); }
constexpr TColor clScrollBar = SystemColor(0), clBackground = SystemColor(1),
                 clActiveCaption = SystemColor(2), clInactiveCaption = SystemColor(3),
                 clMenu = SystemColor(4), clWindow = SystemColor(5), clWindowFrame = SystemColor(6),
                 clMenuText = SystemColor(7), clWindowText = SystemColor(8),
                 clCaptionText = SystemColor(9), clActiveBorder = SystemColor(10),
                 clInactiveBorder = SystemColor(11), clAppWorkSpace = SystemColor(12),
                 clHighlight = SystemColor(13), clHighlightText = SystemColor(14),
                 clBtnFace = SystemColor(15), clBtnShadow = SystemColor(16),
                 clGrayText = SystemColor(17), clBtnText = SystemColor(18),
                 clInactiveCaptionText = SystemColor(19), clBtnHighlight = SystemColor(20),
                 cl3DDkShadow = SystemColor(21), cl3DLight = SystemColor(22),
                 clInfoText = SystemColor(23), clInfoBk = SystemColor(24),
                 clHotLight = SystemColor(26), clGradientActiveCaption = SystemColor(27),
                 clGradientInactiveCaption = SystemColor(28), clMenuHighlight = SystemColor(29),
                 clMenuBar = SystemColor(30);
constexpr int NombreCouleursSysteme = 31;

// The RGB value ($00BBGGRR) of a colour, system colours resolved.
uint32_t ColorToRGB(TColor c);
// Replaces one entry of the system colour table (the caller then broadcasts the
// system-colour-change notification to the open forms).
void DefinirCouleurSysteme(int index, uint32_t rgb);
constexpr uint32_t RGB(uint8_t r, uint8_t g, uint8_t b) { return r | (g << 8) | (uint32_t(b) << 16); }
inline uint8_t GetRValue(uint32_t c) { return c & 0xFF; }
inline uint8_t GetGValue(uint32_t c) { return (c >> 8) & 0xFF; }
inline uint8_t GetBValue(uint32_t c) { return (c >> 16) & 0xFF; }

// ---------------------------------------------------------------- pen, brush, font
enum class TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
enum class TPenMode { pmCopy, pmNot, pmXor, pmNotXor };
enum class TBrushStyle { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal,
                         bsCross, bsDiagCross };
using enum TPenStyle;
using enum TPenMode;
using enum TBrushStyle;

// Pen, brush and font fire OnChange after each change (controls repaint, font
// owners broadcast the font-change notification).
struct TPen {
  TColor Color = clBlack;
  int32_t Width = 1;
  TPenStyle Style = psSolid;
  TPenMode Mode = pmCopy;
};

struct TBrush {
  TColor Color = clWhite;
  TBrushStyle Style = bsSolid;
};

enum TFontStyle : uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = uint8_t;

constexpr int PixelsPerInch = 96;

class TFont {
 public:
  std::string Name = "Arial";
  // Height < 0: character (em) height in pixels; > 0: cell height (ascent + descent).
  int32_t Height = -11;
  TColor Color = clWindowText;
  TFontStyles Style = 0;
  int32_t Orientation = 0;  // tenths of a degree, counter-clockwise
  uint8_t Charset = 1;      // kept for callers; texts are UTF-8
  // Resolution the point size is taken at: the screen's, or a printer's for a
  // font that draws on a printer page (its Height is then in printer pixels).
  int32_t PixelsPerInch = ::korvale::PixelsPerInch;

  int32_t Size() const;                 // points, rounded
  void SetSize(int32_t points);         // Height := -points*PixelsPerInch/72 (rounded)
  void Assign(const TFont& f) { *this = f; }
  bool operator==(const TFont& o) const {
    return Name == o.Name && Height == o.Height && Color == o.Color && Style == o.Style &&
           Orientation == o.Orientation;
  }
};

// The font family a name resolves to ("Liberation Sans", "Liberation Serif", "Liberation Mono").
std::string FamilleResolue(const std::string& nom);

// Font metrics in whole pixels, as the canvas uses them for line placement.
struct TTextMetric {
  int32_t tmHeight = 0, tmAscent = 0, tmDescent = 0, tmInternalLeading = 0,
          tmAveCharWidth = 0;
};

// ---------------------------------------------------------------- regions
// A clip or hit region: the union of rectangles, rounded rectangles, ellipses and polygons.
class TRegion {
 public:
  static TRegion Rectangle(TRect r);
  static TRegion RoundRect(TRect r, int32_t w, int32_t h);
  // A rectangle with only some corners rounded, one outline: `arrondis` holds 1 for the top left,
  // 2 the bottom left, 4 the top right, 8 the bottom right (the others are square).
  static TRegion RoundRect(TRect r, int32_t w, int32_t h, uint8_t arrondis);
  static TRegion Ellipse(TRect r);
  static TRegion Polygon(std::vector<TPoint> pts);
  void Union(const TRegion& other);
  void Offset(int32_t dx, int32_t dy);
  bool Contains(TPoint p) const;
  TRect BoundsRect() const;
  bool Empty() const { return formes_.empty(); }
  void AddPath(cairo_t* cr) const;  // appends the region's outline to the current path

 private:
  struct Forme {
    Forme(int g, TRect rr, int32_t ww = 0, int32_t hh = 0) : genre(g), r(rr), w(ww), h(hh) {}
    int genre;  // 0 rect, 1 round rect, 2 ellipse, 3 polygon
    TRect r;
    int32_t w = 0, h = 0;
    uint8_t arrondis = 15;  // the rounded corners of a round rect
    std::vector<TPoint> pts;
  };
  std::vector<Forme> formes_;
};

// ---------------------------------------------------------------- DrawText / DrawEdge flags
enum : uint32_t {
  DT_TOP = 0, DT_LEFT = 0, DT_CENTER = 1, DT_RIGHT = 2, DT_VCENTER = 4, DT_BOTTOM = 8,
  DT_WORDBREAK = 0x10, DT_SINGLELINE = 0x20, DT_EXPANDTABS = 0x40, DT_TABSTOP = 0x80,
  DT_NOCLIP = 0x100, DT_EXTERNALLEADING = 0x200, DT_CALCRECT = 0x400, DT_NOPREFIX = 0x800,
  DT_INTERNAL = 0x1000, DT_EDITCONTROL = 0x2000, DT_PATH_ELLIPSIS = 0x4000,
  DT_END_ELLIPSIS = 0x8000, DT_WORD_ELLIPSIS = 0x40000, DT_HIDEPREFIX = 0x100000,
};
enum : uint32_t {
  BDR_RAISEDOUTER = 1, BDR_SUNKENOUTER = 2, BDR_RAISEDINNER = 4, BDR_SUNKENINNER = 8,
  EDGE_RAISED = 5, EDGE_SUNKEN = 10, EDGE_ETCHED = 6, EDGE_BUMP = 9,
  BF_LEFT = 1, BF_TOP = 2, BF_RIGHT = 4, BF_BOTTOM = 8, BF_RECT = 15, BF_MIDDLE = 0x800,
  BF_FLAT = 0x4000, BF_MONO = 0x8000, BF_ADJUST = 0x2000,
};

class TGraphic;
class TBitmap;

// ---------------------------------------------------------------- canvas
class TCanvas {
 public:
  explicit TCanvas(cairo_t* cr);                 // takes a cairo reference of its own
  explicit TCanvas(cairo_surface_t* surface);    // draws on the surface
  ~TCanvas();
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  cairo_t* Handle() const { return cr_; }
  TPen Pen;
  TBrush Brush;
  TFont Font;
  TPoint PenPos;
  bool TransparentText = false;  // the background mode; bsClear brush also gives it

  // Lines and shapes (pen outline, brush fill).
  void MoveTo(int32_t x, int32_t y) { PenPos = {x, y}; }
  void LineTo(int32_t x, int32_t y);
  void Polyline(const std::vector<TPoint>& pts);
  void Polygon(const std::vector<TPoint>& pts);
  void Rectangle(int32_t l, int32_t t, int32_t r, int32_t b);
  void Rectangle(const TRect& r) { Rectangle(r.Left, r.Top, r.Right, r.Bottom); }
  void RoundRect(int32_t l, int32_t t, int32_t r, int32_t b, int32_t w, int32_t h);
  void Ellipse(int32_t l, int32_t t, int32_t r, int32_t b);
  void Ellipse(const TRect& r) { Ellipse(r.Left, r.Top, r.Right, r.Bottom); }
  void Arc(const TRect& r, TPoint start, TPoint end);
  void Pie(const TRect& r, TPoint start, TPoint end);
  void FillRect(const TRect& r);                 // brush, no outline
  void FrameRect(const TRect& r);                // 1-pixel frame in the brush colour
  void FillRegion(const TRegion& rgn);
  void FrameRegion(const TRegion& rgn, int32_t w, int32_t h);
  void DrawFocusRect(const TRect& r);            // dotted, inverting
  void InvertRect(const TRect& r);
  void Frame3D(TRect& r, TColor topLeft, TColor bottomRight, int32_t width);  // r shrinks
  void DrawEdge(TRect& r, uint32_t edge, uint32_t flags);
  void GradientFill(const TRect& r, TColor from, TColor to, bool vertical);

  // Pixels (any surface; reads return clNone outside the surface).
  TColor GetPixel(int32_t x, int32_t y);
  void SetPixel(int32_t x, int32_t y, TColor c);

  // Text.
  void TextOut(int32_t x, int32_t y, const std::string& text);
  void TextRect(const TRect& r, int32_t x, int32_t y, const std::string& text);
  TSize TextExtent(const std::string& text);
  // The width alone: no font metrics are asked.
  int32_t TextWidth(const std::string& text);
  int32_t TextHeight(const std::string& text) { return TextExtent(text).cy; }
  TTextMetric TextMetrics();
  // Windows DrawText: returns the height of the text; DT_CALCRECT widens/lowers r instead of drawing.
  int32_t DrawText(const std::string& text, TRect& r, uint32_t flags);
  // Disabled (embossed) text: highlight one pixel down-right, then shadow.
  void DrawTextEmbossed(const std::string& text, TRect& r, uint32_t flags);

  // Pictures.
  void Draw(int32_t x, int32_t y, TGraphic& g);
  void StretchDraw(const TRect& r, TGraphic& g);
  void CopyRect(const TRect& dest, TCanvas& src, const TRect& srcRect);
  // Copies with every pixel of colour key left out (the destination shows through).
  void BrushCopy(const TRect& dest, TBitmap& src, const TRect& srcRect, TColor key);
  // Paints a surface region: the drawing primitive under Draw, StretchDraw and CopyRect.
  void PaintSurface(cairo_surface_t* s, const TRect& srcRect, const TRect& dest, double alpha = 1.0);

  // Clipping and state. Save/Restore nest (they also keep pen, brush and font).
  void Save();
  void Restore();
  void IntersectClipRect(const TRect& r);
  void ExcludeClipRect(const TRect& r);
  void SelectClipRegion(const TRegion& rgn);     // intersects with the current clip
  TRect ClipRect();                              // current clip bounds, in canvas coordinates
  void MoveOrigin(int32_t dx, int32_t dy);       // later coordinates shift by (dx, dy)

 private:
  void Init();
  void SetSourceColor(TColor c);
  bool ApplyPen();
  bool ApplyBrush();
  void StrokeCurrent();
  PangoLayout* Layout(const std::string& text);
  void DrawTextLines(const std::string& text, TRect& r, uint32_t flags, TColor color, bool draw,
                     int32_t* height);

  cairo_t* cr_ = nullptr;
  PangoContext* ctx_ = nullptr;
  struct Etat {
    TPen pen;
    TBrush brush;
    TFont font;
    bool transparent;
  };
  std::vector<Etat> pile_;
};

// Makes a UTF-8 text valid (invalid bytes become U+FFFD).
std::string Utf8Valide(const std::string& text);

}  // namespace korvale
