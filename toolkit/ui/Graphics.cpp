/*
 * Implements the drawing layer on top of cairo and Pango: integer rectangle arithmetic, colour
 * lookup, font choice and measurement, regions kept as lists of shapes, and a canvas that paints
 * shapes, text and pictures. Shape methods load the pen or brush into the cairo context through
 * ApplyPen or ApplyBrush, build a path, then stroke or fill it; a false answer from either means
 * there is nothing to paint. Text goes through one Pango layout per call, is placed line by line
 * using the metrics of TextMetrics, and is reported to an optional observer. The system colour
 * table, the font map, the family proportions and the observer are process-wide and
 * unsynchronised, so a change to one of them reaches every canvas.
 */
#include "toolkit/ui/Graphics.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <numbers>

#include "toolkit/ui/Images.h"
#include "toolkit/ui/ObservateurTextes.h"

namespace korvale {

// ---------------------------------------------------------------- geometry
void InflateRect(TRect& r, int32_t dx, int32_t dy) {
  // Each side moves, so the width changes by twice dx and the height by twice dy. Negative values
  // shrink the rectangle, which is how Frame3D steps inwards one ring at a time.
  r.Left -= dx; r.Top -= dy; r.Right += dx; r.Bottom += dy;
}
void OffsetRect(TRect& r, int32_t dx, int32_t dy) {
  r.Left += dx; r.Right += dx; r.Top += dy; r.Bottom += dy;
}
bool IntersectRect(TRect& out, const TRect& a, const TRect& b) {
  out = {std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
         std::min(a.Bottom, b.Bottom)};
  // Without an overlap the maxima and minima cross over; the result is reset so that callers get a
  // default rectangle and not an inverted one.
  if (out.Empty()) { out = {}; return false; }
  return true;
}
TRect UnionRect(const TRect& a, const TRect& b) {
  // An empty operand adds nothing, not even its position. BoundsRect depends on this to start from
  // a default rectangle without pulling the result towards the origin.
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
          std::max(a.Bottom, b.Bottom)};
}

// ---------------------------------------------------------------- colours
namespace {
// The system colours of a light desktop theme, as the screens were drawn against.
uint32_t couleursSysteme[NombreCouleursSysteme] = {
    RGB(200, 200, 200), RGB(0, 0, 0),       RGB(153, 180, 209), RGB(191, 205, 219),
    RGB(240, 240, 240), RGB(255, 255, 255), RGB(100, 100, 100), RGB(0, 0, 0),
    RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(180, 180, 180), RGB(244, 247, 252),
    RGB(171, 171, 171), RGB(0, 120, 215),   RGB(255, 255, 255), RGB(240, 240, 240),
    RGB(160, 160, 160), RGB(109, 109, 109), RGB(0, 0, 0),       RGB(0, 0, 0),
    RGB(255, 255, 255), RGB(105, 105, 105), RGB(227, 227, 227), RGB(0, 0, 0),
    RGB(255, 255, 225), RGB(0, 0, 0),       RGB(0, 102, 204),   RGB(185, 209, 234),
    RGB(215, 228, 242), RGB(51, 153, 255),  RGB(240, 240, 240)};
}  // namespace

// A value with its high bit set is an index into the system table, held in the low byte; others
// are plain colours whose top byte is dropped. For instance 0x80000005 gives entry 5, white in the
// initial table, and an index past the table gives black. The lookup happens at each drawing call,
// so a changed system colour shows at the next paint.
uint32_t ColorToRGB(TColor c) {
  uint32_t u = static_cast<uint32_t>(c);
  if (u & 0x80000000u) {
    uint32_t i = u & 0xFF;
    return i < NombreCouleursSysteme ? couleursSysteme[i] : 0;
  }
  return u & 0xFFFFFF;
}

void DefinirCouleurSysteme(int index, uint32_t rgb) {
  // An index outside the table is ignored. Nothing is repainted here: pixels already drawn keep
  // the former colour.
  if (index >= 0 && index < NombreCouleursSysteme) couleursSysteme[index] = rgb & 0xFFFFFF;
}

// ---------------------------------------------------------------- fonts
int32_t MulDiv(int32_t a, int32_t b, int32_t c) {
  // A zero divisor answers -1. Otherwise the product is taken in 64 bits and half the divisor is
  // added to the magnitude, which rounds halves away from zero: -7 * 1 / 2 computes (7 + 1) / 2 =
  // 4 and answers -4.
  if (c == 0) return -1;
  const int64_t p = int64_t(a) * b;
  const int64_t q = (std::llabs(p) + std::llabs(int64_t(c)) / 2) / std::llabs(int64_t(c));
  return static_cast<int32_t>((p < 0) != (c < 0) ? -q : q);
}

// The sign of Height only tells which height is meant, so it is dropped here. At 96 pixels per
// inch a Height of -13 is 9.75 points and reads back as 10.
int32_t TFont::Size() const {
  int32_t h = Height < 0 ? -Height : Height;
  return static_cast<int32_t>(std::lround(h * 72.0 / PixelsPerInch));
}
void TFont::SetSize(int32_t points) {
  // Stored negative because TailleEm reads a negative Height as an em size and a positive one as a
  // cell height. At 96 pixels per inch, 10 points become 13.33 and are stored as -13.
  Height = -static_cast<int32_t>(std::lround(points * double(PixelsPerInch) / 72.0));
}

// Maps a requested font name onto one of three families, so layouts depend on few metrics. The
// fixed-pitch test comes first, so a name holding both "serif" and "mono" is fixed-pitch. "serif"
// counts only at the start of the name, which keeps "MS Sans Serif" in the sans family; unknown
// names end there too.
std::string FamilleResolue(const std::string& nom) {
  std::string n;
  for (char c : nom) n += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (n.find("courier") != std::string::npos || n.find("mono") != std::string::npos ||
      n == "fixedsys" || n == "lucida console")
    return "Liberation Mono";
  if (n.find("times") != std::string::npos || n.find("serif") == 0 || n == "georgia" ||
      n == "liberation serif")
    return "Liberation Serif";
  return "Liberation Sans";
}

namespace {
// Built on the first call and kept for the life of the process. The map gets its own fontconfig
// configuration limited to one directory, so the fonts installed elsewhere on the machine do not
// alter text measures.
PangoFontMap* CarteDesPolices() {
  static PangoFontMap* carte = [] {
    const char* dossiers[] = {"/usr/share/fonts/truetype/liberation2",
                              "/usr/share/fonts/truetype/liberation"};
    FcConfig* cfg = FcConfigCreate();
    bool trouve = false;
    for (const char* d : dossiers) {
      struct stat st;
      if (stat(d, &st) != 0 || !S_ISDIR(st.st_mode)) continue;
      // One version of the family only, so that measures never depend on which is found;
      // the caches are the system's and the user's, as for every other program.
      std::string xml = std::string("<?xml version=\"1.0\"?><fontconfig><dir>") + d +
                        "</dir><cachedir>/var/cache/fontconfig</cachedir>"
                        "<cachedir prefix=\"xdg\">fontconfig</cachedir></fontconfig>";
      // Both steps are needed: parsing only records the directory, and building scans it for
      // fonts. The loop ends at the first directory that exists, whether or not this succeeds.
      trouve = FcConfigParseAndLoadFromMemory(cfg, reinterpret_cast<const FcChar8*>(xml.c_str()), FcFalse) &&
               FcConfigBuildFonts(cfg);
      break;
    }
    PangoFontMap* m = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
    // When no directory was loaded, the map keeps fontconfig's ordinary configuration, and text is
    // still drawn with whatever that offers.
    if (trouve && m && PANGO_IS_FC_FONT_MAP(m)) {
      pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(m), cfg);
    }
    // Cairo answers null when it was built without the FreeType backend; the default map then
    // takes over.
    if (!m) m = pango_cairo_font_map_get_default();
    return m;
  }();
  return carte;
}

// Creates the context used both by canvases and for measuring families, so the two agree. Hinting
// is off and glyph positions stay fractional, which makes widths grow evenly with the size. The
// caller owns the returned reference; TCanvas drops its own in the destructor.
PangoContext* NouveauContexte() {
  PangoContext* ctx = pango_font_map_create_context(CarteDesPolices());
  cairo_font_options_t* fo = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(fo, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(fo, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_antialias(fo, CAIRO_ANTIALIAS_GRAY);
  pango_cairo_context_set_font_options(ctx, fo);
  cairo_font_options_destroy(fo);
  pango_cairo_context_set_resolution(ctx, PixelsPerInch);
  pango_context_set_round_glyph_positions(ctx, FALSE);
  pango_context_set_language(ctx, pango_language_from_string("fr-fr"));
  return ctx;
}

// Ascent and descent of a family per em, to turn a cell height into an em size.
std::pair<double, double> ProportionsFamille(const std::string& famille) {
  // Measured once per resolved family, at an em of 1000 pixels so that rounding inside the font
  // engine hardly shows in the ratios.
  static std::map<std::string, std::pair<double, double>> cache;
  auto it = cache.find(famille);
  if (it != cache.end()) return it->second;
  static PangoContext* ctx = NouveauContexte();
  PangoFontDescription* d = pango_font_description_new();
  pango_font_description_set_family(d, famille.c_str());
  pango_font_description_set_absolute_size(d, 1000.0 * PANGO_SCALE);
  PangoFontMetrics* m = pango_context_get_metrics(ctx, d, nullptr);
  std::pair<double, double> p{pango_font_metrics_get_ascent(m) / (1000.0 * PANGO_SCALE),
                              pango_font_metrics_get_descent(m) / (1000.0 * PANGO_SCALE)};
  // Typical sans proportions stand in when the metrics come back empty; TailleEm divides by this
  // sum, so it must not be zero.
  if (p.first + p.second <= 0) p = {0.905, 0.212};
  pango_font_metrics_unref(m);
  pango_font_description_free(d);
  cache[famille] = p;
  return p;
}

// Gives the em size in pixels. A negative Height is that size already, zero means 11, and a
// positive Height is a whole cell to be divided by ascent plus descent: with proportions 0.905 and
// 0.212, a cell of 17 gives 17 / 1.117, about 15.2.
double TailleEm(const TFont& f) {
  if (f.Height < 0) return -f.Height;
  if (f.Height == 0) return 11;
  auto p = ProportionsFamille(FamilleResolue(f.Name));
  return f.Height / (p.first + p.second);
}

PangoFontDescription* Description(const TFont& f) {
  PangoFontDescription* d = pango_font_description_new();
  pango_font_description_set_family(d, FamilleResolue(f.Name).c_str());
  // An absolute size is in device units, so the context's resolution does not scale it a second
  // time. The fraction from TailleEm is kept. The caller frees the description.
  pango_font_description_set_absolute_size(d, TailleEm(f) * PANGO_SCALE);
  pango_font_description_set_weight(d, (f.Style & fsBold) ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_style(d, (f.Style & fsItalic) ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  return d;
}

// Text with "&" prefixes removed; the byte offset of the underlined character, or -1.
std::string SansPrefixes(const std::string& s, int* souligne) {
  std::string r;
  *souligne = -1;
  for (size_t i = 0; i < s.size(); ++i) {
    // A doubled "&" yields one literal character, and a lone "&" at the very end stays as text.
    // Only the first prefix sets the underline: "&File && E&xit" becomes "File & Exit" with offset
    // 0.
    if (s[i] == '&' && i + 1 < s.size()) {
      ++i;
      if (s[i] != '&' && *souligne < 0) *souligne = static_cast<int>(r.size());
    }
    r += s[i];
  }
  return r;
}

int LongueurCaractereUtf8(const std::string& s, int at) {
  unsigned char c = static_cast<unsigned char>(s[at]);
  // The lead byte gives the length of the character; the result is cut at the end of the string so
  // that a truncated sequence never reaches past it. The offset must lie inside the string.
  int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
  return std::min<int>(n, static_cast<int>(s.size()) - at);
}
}  // namespace

// Pango expects valid UTF-8, so Layout passes its text through here. Valid text comes back
// unchanged; in other text GLib substitutes the replacement character for the bad bytes, which can
// change the length.
std::string Utf8Valide(const std::string& text) {
  if (g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) return text;
  gchar* v = g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
  std::string r(v);
  g_free(v);
  return r;
}

// ---------------------------------------------------------------- regions
TRegion TRegion::Rectangle(TRect r) { TRegion g; g.formes_.push_back({0, r}); return g; }
// w and h are the full width and height of the corner ellipse, as in TCanvas::RoundRect; AddPath
// halves them into radii.
TRegion TRegion::RoundRect(TRect r, int32_t w, int32_t h) {
  TRegion g; g.formes_.push_back({1, r, w, h}); return g;
}
TRegion TRegion::RoundRect(TRect r, int32_t w, int32_t h, uint8_t arrondis) {
  TRegion g;
  g.formes_.push_back({1, r, w, h});
  // One bit per rounded corner, as CheminRectArrondi reads them: 1 top left, 2 bottom left, 4 top
  // right, 8 bottom right. Masking with 15 drops other bits; 5 rounds the two top corners only.
  g.formes_.back().arrondis = arrondis & 15;
  return g;
}
TRegion TRegion::Ellipse(TRect r) { TRegion g; g.formes_.push_back({2, r}); return g; }
TRegion TRegion::Polygon(std::vector<TPoint> pts) {
  TRegion g;
  Forme f{3, {}};
  if (!pts.empty()) {
    // The bounds start from the first point and not from zero, otherwise a polygon far from the
    // origin would have bounds stretched back to it. They must be computed before the points are
    // moved into the shape.
    f.r = {pts[0].X, pts[0].Y, pts[0].X, pts[0].Y};
    for (auto p : pts) f.r = {std::min(f.r.Left, p.X), std::min(f.r.Top, p.Y),
                              std::max(f.r.Right, p.X), std::max(f.r.Bottom, p.Y)};
  }
  f.pts = std::move(pts);
  g.formes_.push_back(std::move(f));
  return g;
}
// Shapes are appended, not merged: overlaps stay as separate outlines, and framing the region
// strokes each of them.
void TRegion::Union(const TRegion& o) { formes_.insert(formes_.end(), o.formes_.begin(), o.formes_.end()); }
void TRegion::Offset(int32_t dx, int32_t dy) {
  for (auto& f : formes_) {
    // The bounds and the points are stored separately and must move together; only polygons have
    // points.
    OffsetRect(f.r, dx, dy);
    for (auto& p : f.pts) { p.X += dx; p.Y += dy; }
  }
}
TRect TRegion::BoundsRect() const {
  TRect r;
  for (auto& f : formes_) r = UnionRect(r, f.r);
  return r;
}

namespace {
// A square corner is a plain vertex of the same outline, so that framing the outline draws no
// edge inside it.
void CheminRectArrondi(cairo_t* cr, double l, double t, double r, double b, double rx, double ry,
                       uint8_t arrondis = 15) {
  // Radii are limited to half the box so that opposite arcs meet without crossing: a radius of 8
  // in a box 10 wide becomes 5. A radius of zero or no rounded corner falls back to a plain
  // rectangle.
  rx = std::min(rx, (r - l) / 2); ry = std::min(ry, (b - t) / 2);
  if (rx <= 0 || ry <= 0 || arrondis == 0) { cairo_rectangle(cr, l, t, r - l, b - t); return; }
  auto coin = [&](double cx, double cy, double a1, double a2) {
    const double pi = std::numbers::pi;
    // The corner is recognised by its start angle: -pi/2 is top right (4), 0 bottom right (8),
    // pi/2 bottom left (2) and pi top left (1). The thresholds lie midway between these angles, so
    // floating-point error cannot pick the wrong one.
    const uint8_t bit = a1 < -pi / 4 ? 4 : a1 < pi / 4 ? 8 : a1 < 3 * pi / 4 ? 2 : 1;
    if (!(arrondis & bit)) {
      // The corner point itself: the vertex the arc would round.
      const double x = a1 < -pi / 4 || a1 < pi / 4 ? r : l, y = a1 < -pi / 4 || a1 > 3 * pi / 4 ? t : b;
      cairo_line_to(cr, x, y);
      return;
    }
    // A unit arc under a scaled matrix becomes an elliptical corner. The matrix is restored before
    // any stroke, so the pen width is not stretched along with it.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, a1, a2);
    cairo_restore(cr);
  };
  const double pi = std::numbers::pi;
  // Starts a fresh outline, so that the first arc is not joined by a line to the current point of
  // a shape added earlier.
  cairo_new_sub_path(cr);
  // The corners go clockwise from the top right. Cairo links the end of each arc to the next one
  // with a straight line, and those links are the sides.
  coin(r - rx, t + ry, -pi / 2, 0);
  coin(r - rx, b - ry, 0, pi / 2);
  coin(l + rx, b - ry, pi / 2, pi);
  coin(l + rx, t + ry, pi, 3 * pi / 2);
  cairo_close_path(cr);
}
void CheminEllipse(cairo_t* cr, double l, double t, double r, double b) {
  // An empty box adds no path. Scaling by zero would make the matrix singular and leave the cairo
  // context in a lasting error state.
  if (r - l <= 0 || b - t <= 0) return;
  cairo_new_sub_path(cr);
  cairo_save(cr);
  cairo_translate(cr, (l + r) / 2, (t + b) / 2);
  cairo_scale(cr, (r - l) / 2, (b - t) / 2);
  cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
  cairo_restore(cr);
  cairo_close_path(cr);
}
}  // namespace

// Appends each shape to the current path without clearing it or painting; the caller then fills,
// strokes or clips. Clipping and filling consume the path, so FrameRegion has to call this twice.
void TRegion::AddPath(cairo_t* cr) const {
  for (auto& f : formes_) {
    switch (f.genre) {
      case 0: cairo_rectangle(cr, f.r.Left, f.r.Top, f.r.Width(), f.r.Height()); break;
      case 1: CheminRectArrondi(cr, f.r.Left, f.r.Top, f.r.Right, f.r.Bottom, f.w / 2.0, f.h / 2.0, f.arrondis); break;
      case 2: CheminEllipse(cr, f.r.Left, f.r.Top, f.r.Right, f.r.Bottom); break;
      case 3:
        if (f.pts.empty()) break;
        cairo_move_to(cr, f.pts[0].X, f.pts[0].Y);
        for (size_t i = 1; i < f.pts.size(); ++i) cairo_line_to(cr, f.pts[i].X, f.pts[i].Y);
        cairo_close_path(cr);
        break;
    }
  }
}

bool TRegion::Contains(TPoint p) const {
  // The one-pixel surface exists only because a cairo context needs a target. cairo_in_fill looks
  // at the path alone, regardless of the surface's size or clip, so it is created once and reused.
  static cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
  cairo_t* cr = cairo_create(s);
  bool in = false;
  for (auto& f : formes_) {
    if (!f.r.Contains(p) && f.genre == 0) continue;
    // Each shape is tested alone, so two overlapping polygons wound in opposite directions cannot
    // cancel each other under the winding rule.
    TRegion one;
    one.formes_.push_back(f);
    cairo_new_path(cr);
    one.AddPath(cr);
    // The half offset tests the centre of the pixel, so a point on a shared edge belongs to one
    // side only.
    if (cairo_in_fill(cr, p.X + 0.5, p.Y + 0.5)) { in = true; break; }
  }
  cairo_destroy(cr);
  return in;
}

// ---------------------------------------------------------------- canvas
TCanvas::TCanvas(cairo_t* cr) : cr_(cairo_reference(cr)) { Init(); }
// Here the context is created for the surface, whereas the other constructor adds a reference to
// the caller's. Either way the canvas holds exactly one reference, which the destructor releases.
TCanvas::TCanvas(cairo_surface_t* surface) : cr_(cairo_create(surface)) { Init(); }
TCanvas::~TCanvas() {
  if (ctx_) g_object_unref(ctx_);
  cairo_destroy(cr_);
}

void TCanvas::Init() {
  // Shapes get hard pixel edges. Text is still smoothed, since its antialiasing comes from the
  // font options of the Pango context.
  cairo_set_antialias(cr_, CAIRO_ANTIALIAS_NONE);
  ctx_ = NouveauContexte();
}

void TCanvas::SetSourceColor(TColor c) {
  uint32_t rgb = ColorToRGB(c);
  cairo_set_source_rgb(cr_, GetRValue(rgb) / 255.0, GetGValue(rgb) / 255.0, GetBValue(rgb) / 255.0);
}

// Loads width, dashes, operator and colour, and answers false for an invisible pen. After a true
// answer the operator may be DIFFERENCE, so callers set it back to OVER once they have painted.
bool TCanvas::ApplyPen() {
  if (Pen.Style == psClear) return false;
  int w = std::max(1, Pen.Width);
  cairo_set_line_width(cr_, w);
  cairo_set_line_cap(cr_, CAIRO_LINE_CAP_BUTT);
  cairo_set_line_join(cr_, CAIRO_LINE_JOIN_MITER);
  static const double dash[] = {18, 6}, dot[] = {3, 3}, dashdot[] = {9, 6, 3, 6},
                      dashdotdot[] = {9, 3, 3, 3, 3, 3};
  // Lengths are in pixels, alternately drawn and skipped, and do not grow with the pen width.
  // Cairo remembers the last dash, so a solid pen has to clear it.
  switch (Pen.Style) {
    case psDash: cairo_set_dash(cr_, dash, 2, 0); break;
    case psDot: cairo_set_dash(cr_, dot, 2, 0); break;
    case psDashDot: cairo_set_dash(cr_, dashdot, 4, 0); break;
    case psDashDotDot: cairo_set_dash(cr_, dashdotdot, 6, 0); break;
    default: cairo_set_dash(cr_, nullptr, 0, 0); break;
  }
  switch (Pen.Mode) {
    case pmCopy: cairo_set_operator(cr_, CAIRO_OPERATOR_OVER); SetSourceColor(Pen.Color); break;
    // DIFFERENCE with white gives 255 minus each channel: 200 becomes 55, and drawing again brings
    // back 200.
    case pmNot: cairo_set_operator(cr_, CAIRO_OPERATOR_DIFFERENCE); cairo_set_source_rgb(cr_, 1, 1, 1); break;
    case pmXor: cairo_set_operator(cr_, CAIRO_OPERATOR_DIFFERENCE); SetSourceColor(Pen.Color); break;
    case pmNotXor:
      cairo_set_operator(cr_, CAIRO_OPERATOR_DIFFERENCE);
      SetSourceColor(static_cast<TColor>(~ColorToRGB(Pen.Color) & 0xFFFFFF));
      break;
  }
  return true;
}

bool TCanvas::ApplyBrush() {
  // The operator is reset even when the brush turns out to be clear, so a failed ApplyBrush still
  // leaves normal painting behind.
  cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
  if (Brush.Style == bsClear) return false;
  if (Brush.Style == bsSolid) { SetSourceColor(Brush.Color); return true; }
  // Hatched brush: an 8x8 tile of lines in the brush colour over a transparent ground.
  cairo_surface_t* tuile = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
  cairo_t* t = cairo_create(tuile);
  cairo_set_antialias(t, CAIRO_ANTIALIAS_NONE);
  uint32_t rgb = ColorToRGB(Brush.Color);
  cairo_set_source_rgb(t, GetRValue(rgb) / 255.0, GetGValue(rgb) / 255.0, GetBValue(rgb) / 255.0);
  // Adds one pixel to the tile's path; the fill after the loop paints them together. Straight
  // hatches use the last row or column of the tile, diagonals one pixel per row.
  auto px = [&](int x, int y) { cairo_rectangle(t, x, y, 1, 1); };
  for (int i = 0; i < 8; ++i) {
    switch (Brush.Style) {
      case bsHorizontal: px(i, 7); break;
      case bsVertical: px(7, i); break;
      case bsFDiagonal: px(i, i); break;
      case bsBDiagonal: px(7 - i, i); break;
      case bsCross: px(i, 7); px(7, i); break;
      case bsDiagCross: px(i, i); px(7 - i, i); break;
      default: break;
    }
  }
  cairo_fill(t);
  cairo_destroy(t);
  cairo_pattern_t* p = cairo_pattern_create_for_surface(tuile);
  // The tile repeats from the origin of the coordinates and not from each shape's corner, so
  // hatching runs on unbroken between neighbouring shapes.
  cairo_pattern_set_extend(p, CAIRO_EXTEND_REPEAT);
  cairo_set_source(cr_, p);
  // The context holds its own reference to the pattern, and the pattern to the tile, so both local
  // references can go.
  cairo_pattern_destroy(p);
  cairo_surface_destroy(tuile);
  return true;
}

void TCanvas::StrokeCurrent() {
  // With an invisible pen the path is thrown away; left in place, it would be painted by the next
  // fill or stroke.
  if (ApplyPen()) cairo_stroke(cr_); else cairo_new_path(cr_);
  cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
}

void TCanvas::LineTo(int32_t x, int32_t y) {
  TPoint a = PenPos;
  // The position advances before the pen is checked, so an invisible pen still moves it.
  PenPos = {x, y};
  if (!ApplyPen()) return;
  int w = std::max(1, Pen.Width);
  // A stroke is centred on its path. For an odd width the half offset puts it over whole pixels:
  // width 1 at y = 4 is centred on 4.5 and fills row 4.
  double o = (w % 2) ? 0.5 : 0.0;
  if (a.Y == y) {  // horizontal: pixels from a.X up to (not including) x
    double x1 = a.X, x2 = x;
    // Going left, both ends shift by one so that the start pixel is drawn and the end pixel is
    // not, as in the other direction: from 5 to 2 strokes 6 to 3, pixels 5, 4 and 3.
    if (x2 < x1) { x1 += 1; x2 += 1; }
    cairo_move_to(cr_, x1, y + o);
    cairo_line_to(cr_, x2, y + o);
  } else if (a.X == x) {
    double y1 = a.Y, y2 = y;
    if (y2 < y1) { y1 += 1; y2 += 1; }
    cairo_move_to(cr_, x + o, y1);
    cairo_line_to(cr_, x + o, y2);
  } else {
    cairo_move_to(cr_, a.X + o, a.Y + o);
    cairo_line_to(cr_, x + o, y + o);
  }
  cairo_stroke(cr_);
  cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
}

void TCanvas::Polyline(const std::vector<TPoint>& pts) {
  if (pts.empty()) return;
  // LineTo moves PenPos at each segment; it is put back so that a polyline leaves the position as
  // it found it. Segments are stroked separately, so dashes restart at each point and the final
  // point itself is not drawn.
  TPoint sauve = PenPos;
  MoveTo(pts[0].X, pts[0].Y);
  for (size_t i = 1; i < pts.size(); ++i) LineTo(pts[i].X, pts[i].Y);
  PenPos = sauve;
}

void TCanvas::Polygon(const std::vector<TPoint>& pts) {
  if (pts.size() < 2) return;
  auto chemin = [&](double o) {
    cairo_move_to(cr_, pts[0].X + o, pts[0].Y + o);
    for (size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr_, pts[i].X + o, pts[i].Y + o);
    cairo_close_path(cr_);
  };
  // Filling consumes the path, so it is built again for the outline. The half offset runs both
  // through pixel centres.
  if (ApplyBrush()) { chemin(0.5); cairo_fill(cr_); }
  chemin(0.5);
  StrokeCurrent();
}

void TCanvas::Rectangle(int32_t l, int32_t t, int32_t r, int32_t b) {
  if (r < l) std::swap(l, r);
  if (b < t) std::swap(t, b);
  if (ApplyBrush()) {
    cairo_rectangle(cr_, l, t, r - l, b - t);
    cairo_fill(cr_);
  }
  int w = std::max(1, Pen.Width);
  double h = w / 2.0;
  // The outline is inset by half the pen so that it stays inside the box: with a pen of 1, a box
  // from 0 to 10 is stroked from 0.5 to 9.5 and fills pixels 0 to 9. The right and bottom edges
  // are excluded.
  if (r - l > w && b - t > w) {
    cairo_rectangle(cr_, l + h, t + h, r - l - w, b - t - w);
    StrokeCurrent();
  } else if (Pen.Style != psClear && r > l && b > t) {
    // The box is no wider or no taller than the pen, so an inset outline would have no size. The
    // whole box is filled with the pen's colour instead.
    ApplyPen();
    cairo_rectangle(cr_, l, t, r - l, b - t);
    cairo_fill(cr_);
    cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
  }
}

void TCanvas::RoundRect(int32_t l, int32_t t, int32_t r, int32_t b, int32_t w, int32_t h) {
  if (ApplyBrush()) {
    CheminRectArrondi(cr_, l, t, r, b, w / 2.0, h / 2.0);
    cairo_fill(cr_);
  }
  // The fill covers the whole box, while the outline moves in by half the pen so that its outer
  // edge meets the box.
  double o = std::max(1, Pen.Width) / 2.0;
  CheminRectArrondi(cr_, l + o, t + o, r - o, b - o, w / 2.0, h / 2.0);
  StrokeCurrent();
}

void TCanvas::Ellipse(int32_t l, int32_t t, int32_t r, int32_t b) {
  if (ApplyBrush()) {
    CheminEllipse(cr_, l, t, r, b);
    cairo_fill(cr_);
  }
  double o = std::max(1, Pen.Width) / 2.0;
  // If the pen is as thick as the box, the inset leaves nothing, CheminEllipse adds no path and
  // only the fill shows.
  CheminEllipse(cr_, l + o, t + o, r - o, b - o);
  StrokeCurrent();
}

namespace {
// Angle on the unit circle that CheminArc scales to the ellipse, not the angle seen on screen. For
// a 200 by 100 box and its bottom right corner, both ratios are 1 and the result is 45 degrees,
// although the line to the corner slopes at about 27. The minimum radius of 1 avoids dividing by
// zero and must match the scale in CheminArc.
double Angle(const TRect& r, TPoint p) {
  double cx = (r.Left + r.Right) / 2.0, cy = (r.Top + r.Bottom) / 2.0;
  double rx = std::max(1.0, r.Width() / 2.0), ry = std::max(1.0, r.Height() / 2.0);
  return std::atan2((p.Y - cy) / ry, (p.X - cx) / rx);
}
void CheminArc(cairo_t* cr, const TRect& r, TPoint start, TPoint end, bool pie) {
  double a1 = Angle(r, start), a2 = Angle(r, end);
  cairo_save(cr);
  cairo_translate(cr, (r.Left + r.Right) / 2.0, (r.Top + r.Bottom) / 2.0);
  cairo_scale(cr, std::max(1.0, r.Width() / 2.0), std::max(1.0, r.Height() / 2.0));
  // Starting at the centre makes cairo join it to the start of the arc; closing the path then
  // draws the second side of the slice.
  if (pie) cairo_move_to(cr, 0, 0);
  // Counter-clockwise on screen is negative in cairo's y-down space.
  cairo_arc_negative(cr, 0, 0, 1, a1, a2);
  if (pie) cairo_close_path(cr);
  cairo_restore(cr);
}
}  // namespace

void TCanvas::Arc(const TRect& r, TPoint start, TPoint end) {
  CheminArc(cr_, r, start, end, false);
  StrokeCurrent();
}
void TCanvas::Pie(const TRect& r, TPoint start, TPoint end) {
  // The slice is built twice because filling consumes the first path.
  if (ApplyBrush()) { CheminArc(cr_, r, start, end, true); cairo_fill(cr_); }
  CheminArc(cr_, r, start, end, true);
  StrokeCurrent();
}

void TCanvas::FillRect(const TRect& r) {
  if (r.Empty() || !ApplyBrush()) return;
  cairo_rectangle(cr_, r.Left, r.Top, r.Width(), r.Height());
  cairo_fill(cr_);
}

void TCanvas::FrameRect(const TRect& r) {
  if (r.Empty()) return;
  cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
  SetSourceColor(Brush.Color);
  cairo_rectangle(cr_, r.Left, r.Top, r.Width(), r.Height());
  // With the even-odd rule the inner rectangle is a hole, which leaves a border one pixel thick.
  // At a width or height of 2 or less there is no inside, so the rectangle is filled whole. The
  // brush style plays no part: only its colour is used.
  if (r.Width() > 2 && r.Height() > 2) cairo_rectangle(cr_, r.Left + 1, r.Top + 1, r.Width() - 2, r.Height() - 2);
  cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_fill(cr_);
  // Other fills here count on the winding rule, and the fill rule stays in the context until
  // changed.
  cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_WINDING);
}

void TCanvas::FillRegion(const TRegion& rgn) {
  if (!ApplyBrush()) return;
  rgn.AddPath(cr_);
  cairo_fill(cr_);
}

void TCanvas::FrameRegion(const TRegion& rgn, int32_t w, int32_t h) {
  cairo_save(cr_);
  rgn.AddPath(cr_);
  cairo_clip(cr_);
  SetSourceColor(Brush.Color);
  // Half of a stroke falls outside the outline and the clip hides it, so the line is drawn at
  // twice the wanted thickness: a frame of 2 strokes 4 and shows 2, all inside the region.
  cairo_set_line_width(cr_, 2.0 * std::max(w, h));
  rgn.AddPath(cr_);
  cairo_stroke(cr_);
  cairo_restore(cr_);
}

void TCanvas::InvertRect(const TRect& r) {
  if (r.Empty()) return;
  cairo_save(cr_);
  // Each channel becomes 255 minus itself, so inverting the same rectangle again restores the
  // picture.
  cairo_set_operator(cr_, CAIRO_OPERATOR_DIFFERENCE);
  cairo_set_source_rgb(cr_, 1, 1, 1);
  cairo_rectangle(cr_, r.Left, r.Top, r.Width(), r.Height());
  cairo_fill(cr_);
  cairo_restore(cr_);
}

void TCanvas::DrawFocusRect(const TRect& r) {
  if (r.Empty()) return;
  cairo_save(cr_);
  cairo_set_operator(cr_, CAIRO_OPERATOR_DIFFERENCE);
  cairo_set_source_rgb(cr_, 1, 1, 1);
  // Every second pixel of the border is inverted, so drawing the same rectangle again erases it.
  // The far edges are shifted by the parity of the size to keep the dots alternating around the
  // corners: with a height of 10, the bottom row starts one pixel further right.
  for (int x = r.Left; x < r.Right; x += 2) {
    cairo_rectangle(cr_, x, r.Top, 1, 1);
    if (r.Height() > 1) cairo_rectangle(cr_, x + ((r.Height() - 1) % 2), r.Bottom - 1, 1, 1);
  }
  for (int y = r.Top + 2; y < r.Bottom - 1; y += 2) {
    cairo_rectangle(cr_, r.Left, y, 1, 1);
    if (r.Width() > 1) cairo_rectangle(cr_, r.Right - 1, y + ((r.Width() - 1) % 2), 1, 1);
  }
  // One fill for all the dots: a pixel added twice, as in a very thin rectangle, is still inverted
  // once.
  cairo_fill(cr_);
  cairo_restore(cr_);
}

void TCanvas::Frame3D(TRect& r, TColor topLeft, TColor bottomRight, int32_t width) {
  cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
  auto fill = [&](TColor c, int l, int t, int rr, int b) {
    if (rr <= l || b <= t) return;
    SetSourceColor(c);
    cairo_rectangle(cr_, l, t, rr - l, b - t);
    cairo_fill(cr_);
  };
  while (width-- > 0 && !r.Empty()) {
    // The top and left lines stop one pixel short, so the top right and bottom left corners take
    // the bottomRight colour.
    fill(topLeft, r.Left, r.Top, r.Right - 1, r.Top + 1);
    fill(topLeft, r.Left, r.Top, r.Left + 1, r.Bottom - 1);
    fill(bottomRight, r.Right - 1, r.Top, r.Right, r.Bottom);
    fill(bottomRight, r.Left, r.Bottom - 1, r.Right, r.Bottom);
    // The caller's rectangle shrinks with each ring and ends as the area left inside the frame.
    // The loop stops early if nothing remains.
    InflateRect(r, -1, -1);
  }
}

void TCanvas::DrawEdge(TRect& r, uint32_t edge, uint32_t flags) {
  // Works on a copy: the caller's rectangle changes only with BF_ADJUST, at the end.
  TRect q = r;
  // Draws one ring on the requested sides, then shrinks q on those sides only, so the inner ring
  // sits against the outer one and the middle fill reaches any side without an edge. BF_FLAT is
  // applied after BF_MONO and wins when both are given.
  auto bord = [&](TColor tl, TColor br) {
    if (flags & BF_MONO) { tl = br = clWindowFrame; }
    if (flags & BF_FLAT) { tl = br = clBtnShadow; }
    auto fill = [&](TColor c, int l, int t, int rr, int b) {
      if (rr <= l || b <= t) return;
      SetSourceColor(c);
      cairo_rectangle(cr_, l, t, rr - l, b - t);
      cairo_fill(cr_);
    };
    if (flags & BF_TOP) fill(tl, q.Left, q.Top, q.Right, q.Top + 1);
    if (flags & BF_LEFT) fill(tl, q.Left, q.Top, q.Left + 1, q.Bottom);
    if (flags & BF_BOTTOM) fill(br, q.Left, q.Bottom - 1, q.Right, q.Bottom);
    if (flags & BF_RIGHT) fill(br, q.Right - 1, q.Top, q.Right, q.Bottom);
    if (flags & BF_LEFT) q.Left++;
    if (flags & BF_TOP) q.Top++;
    if (flags & BF_RIGHT) q.Right--;
    if (flags & BF_BOTTOM) q.Bottom--;
  };
  cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
  if (edge & BDR_RAISEDOUTER) bord(cl3DLight, cl3DDkShadow);
  else if (edge & BDR_SUNKENOUTER) bord(clBtnShadow, clBtnHighlight);
  if (edge & BDR_RAISEDINNER) bord(clBtnHighlight, clBtnShadow);
  else if (edge & BDR_SUNKENINNER) bord(cl3DDkShadow, cl3DLight);
  if ((flags & BF_MIDDLE) && !q.Empty()) {
    SetSourceColor(clBtnFace);
    cairo_rectangle(cr_, q.Left, q.Top, q.Width(), q.Height());
    cairo_fill(cr_);
  }
  if (flags & BF_ADJUST) r = q;
}

void TCanvas::GradientFill(const TRect& r, TColor from, TColor to, bool vertical) {
  if (r.Empty()) return;
  uint32_t a = ColorToRGB(from), b = ColorToRGB(to);
  int n = vertical ? r.Height() : r.Width();
  cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
  for (int i = 0; i < n; ++i) {
    // The divisor is the count of steps minus one, so the first line has exactly the start colour
    // and the last one the end colour; five lines from 0 to 255 give 0, 63, 127, 191 and 255. The
    // minimum of 1 covers a gradient of a single line.
    int d = std::max(1, n - 1);
    auto ch = [&](int ca, int cb) { return (ca + (cb - ca) * i / d) / 255.0; };
    cairo_set_source_rgb(cr_, ch(GetRValue(a), GetRValue(b)), ch(GetGValue(a), GetGValue(b)),
                         ch(GetBValue(a), GetBValue(b)));
    if (vertical) cairo_rectangle(cr_, r.Left, r.Top + i, r.Width(), 1);
    else cairo_rectangle(cr_, r.Left + i, r.Top, 1, r.Height());
    cairo_fill(cr_);
  }
}

TColor TCanvas::GetPixel(int32_t x, int32_t y) {
  double dx = x, dy = y;
  // The surface is addressed in device coordinates, while x and y follow the canvas origin, which
  // MoveOrigin may have shifted.
  cairo_user_to_device(cr_, &dx, &dy);
  cairo_surface_t* cible = cairo_get_target(cr_);
  // Finishes pending drawing so that the pixel read is up to date.
  cairo_surface_flush(cible);
  if (cairo_surface_get_type(cible) == CAIRO_SURFACE_TYPE_IMAGE) {
    int w = cairo_image_surface_get_width(cible), h = cairo_image_surface_get_height(cible);
    int ix = static_cast<int>(std::floor(dx)), iy = static_cast<int>(std::floor(dy));
    if (ix < 0 || iy < 0 || ix >= w || iy >= h) return clNone;
  }
  // Copying the pixel to a 1 by 1 ARGB32 surface gives the same memory layout whatever the
  // target's format.
  cairo_surface_t* un = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
  cairo_t* c = cairo_create(un);
  cairo_set_source_surface(c, cible, -std::floor(dx), -std::floor(dy));
  cairo_paint(c);
  cairo_destroy(c);
  cairo_surface_flush(un);
  uint32_t v = *reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(un));
  cairo_surface_destroy(un);
  uint32_t al = v >> 24;
  // A fully transparent pixel has no colour left to recover and reads as black; a point outside an
  // image surface answers clNone.
  if (al == 0) return clBlack;
  // Cairo stores channels multiplied by alpha; this divides it out with rounding. With alpha 128,
  // a stored 64 gives (64 * 255 + 64) / 128 = 128.
  auto un_pre = [&](uint32_t c) { return al == 255 ? c : std::min<uint32_t>(255, (c * 255 + al / 2) / al); };
  return static_cast<TColor>(RGB(un_pre((v >> 16) & 0xFF), un_pre((v >> 8) & 0xFF), un_pre(v & 0xFF)));
}

void TCanvas::SetPixel(int32_t x, int32_t y, TColor c) {
  cairo_save(cr_);
  cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
  SetSourceColor(c);
  cairo_rectangle(cr_, x, y, 1, 1);
  cairo_fill(cr_);
  cairo_restore(cr_);
}

// ---------------------------------------------------------------- text observer
namespace {
// A static inside the function exists from its first use, whatever the order in which other
// statics are initialised.
TObservateurTextes& Observateur() {
  static TObservateurTextes o;
  return o;
}

// Tells the observer of one line drawn with its baseline origin at (x, y) in user coordinates.
void SignalerLigne(cairo_t* cr, PangoLayoutLine* ligne, double x, double y, bool ellipse) {
  const TObservateurTextes& o = Observateur();
  // With no observer installed, drawing text costs only this test.
  if (!o) return;
  PangoRectangle encre;
  pango_layout_line_get_pixel_extents(ligne, &encre, nullptr);
  // A line without ink, such as one made of spaces, is not reported.
  if (encre.width <= 0 || encre.height <= 0) return;
  // Converts two opposite corners to surface pixels, rounding outwards so that partly covered
  // pixels count. Two corners do not describe a rotated box, and the callers report unrotated text
  // only.
  auto versSurface = [cr](double ux1, double uy1, double ux2, double uy2) {
    cairo_user_to_device(cr, &ux1, &uy1);
    cairo_user_to_device(cr, &ux2, &uy2);
    return TRect{static_cast<int32_t>(std::floor(ux1)), static_cast<int32_t>(std::floor(uy1)),
                 static_cast<int32_t>(std::ceil(ux2)), static_cast<int32_t>(std::ceil(uy2))};
  };
  double cx1, cy1, cx2, cy2;
  cairo_clip_extents(cr, &cx1, &cy1, &cx2, &cy2);
  TTexteDessine t;
  PangoLayout* l = ligne->layout;
  const char* texte = pango_layout_get_text(l);
  // The text is taken from the layout by byte range, so it is the source text of the line, not the
  // glyphs left after shortening; the Ellipse field tells that the layout was shortened.
  t.Texte.assign(texte + ligne->start_index, static_cast<size_t>(std::max(0, ligne->length)));
  t.Encre = versSurface(x + encre.x, y + encre.y, x + encre.x + encre.width, y + encre.y + encre.height);
  t.Clip = versSurface(cx1, cy1, cx2, cy2);
  t.Ellipse = ellipse;
  o(t);
}
}  // namespace

TObservateurTextes DefinirObservateurTextes(TObservateurTextes observateur) {
  // The previous observer is handed back so that the caller can reinstall it later. An empty
  // function turns observation off.
  TObservateurTextes avant = std::move(Observateur());
  Observateur() = std::move(observateur);
  return avant;
}

const TObservateurTextes* ObservateurTextes() { return Observateur() ? &Observateur() : nullptr; }

// ---------------------------------------------------------------- text
PangoLayout* TCanvas::Layout(const std::string& text) {
  // Brings the context in line with the canvas's current transformation before anything is
  // measured. The caller must unref the layout returned.
  pango_cairo_update_context(cr_, ctx_);
  PangoLayout* l = pango_layout_new(ctx_);
  PangoFontDescription* d = Description(Font);
  pango_layout_set_font_description(l, d);
  pango_font_description_free(d);
  std::string t = Utf8Valide(text);
  pango_layout_set_text(l, t.data(), static_cast<int>(t.size()));
  // An attribute without explicit bounds covers the whole text, as wanted for the font's own
  // styles. DrawTextLines copies this list before adding a prefix underline.
  if (Font.Style & (fsUnderline | fsStrikeOut)) {
    PangoAttrList* at = pango_attr_list_new();
    if (Font.Style & fsUnderline) pango_attr_list_insert(at, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    if (Font.Style & fsStrikeOut) pango_attr_list_insert(at, pango_attr_strikethrough_new(TRUE));
    pango_layout_set_attributes(l, at);
    pango_attr_list_unref(at);
  }
  return l;
}

TTextMetric TCanvas::TextMetrics() {
  pango_cairo_update_context(cr_, ctx_);
  PangoFontDescription* d = Description(Font);
  PangoFontMetrics* m = pango_context_get_metrics(ctx_, d, nullptr);
  TTextMetric tm;
  // Ascent and descent are rounded up separately, so the height is a whole number of pixels. For
  // an em of 13 with proportions 0.905 and 0.212, they are 12 and 3, the height 15 and the
  // internal leading 2.
  tm.tmAscent = PANGO_PIXELS_CEIL(pango_font_metrics_get_ascent(m));
  tm.tmDescent = PANGO_PIXELS_CEIL(pango_font_metrics_get_descent(m));
  tm.tmHeight = tm.tmAscent + tm.tmDescent;
  tm.tmInternalLeading = std::max(0, tm.tmHeight - static_cast<int>(std::lround(TailleEm(Font))));
  tm.tmAveCharWidth = PANGO_PIXELS(pango_font_metrics_get_approximate_char_width(m));
  pango_font_metrics_unref(m);
  pango_font_description_free(d);
  return tm;
}

int32_t TCanvas::TextWidth(const std::string& text) {
  PangoLayout* l = Layout(text);
  // Keeps line breaks from starting a new line, so the width is that of one line holding the whole
  // text.
  pango_layout_set_single_paragraph_mode(l, TRUE);
  PangoRectangle logique;
  pango_layout_get_extents(l, nullptr, &logique);
  g_object_unref(l);
  return PANGO_PIXELS(logique.width);
}

TSize TCanvas::TextExtent(const std::string& text) { return {TextWidth(text), TextMetrics().tmHeight}; }

void TCanvas::TextOut(int32_t x, int32_t y, const std::string& text) {
  TTextMetric tm = TextMetrics();
  PangoLayout* l = Layout(text);
  pango_layout_set_single_paragraph_mode(l, TRUE);
  PangoRectangle logique;
  pango_layout_get_extents(l, nullptr, &logique);
  int w = PANGO_PIXELS(logique.width);
  cairo_save(cr_);
  cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
  cairo_translate(cr_, x, y);
  // Orientation counts tenths of a degree counter-clockwise, while cairo's y axis points down,
  // hence the minus sign: 900 makes the text run upwards. The rotation turns around (x, y), the
  // top left of the text.
  if (Font.Orientation != 0) cairo_rotate(cr_, -Font.Orientation * std::numbers::pi / 1800.0);
  if (!TransparentText && Brush.Style == bsSolid) {
    SetSourceColor(Brush.Color);
    cairo_rectangle(cr_, 0, 0, w, tm.tmHeight);
    cairo_fill(cr_);
  }
  SetSourceColor(Font.Color);
  // y is the top of the cell, but Pango draws from the baseline, which lies one ascent lower.
  cairo_move_to(cr_, 0, tm.tmAscent);
  pango_cairo_show_layout_line(cr_, pango_layout_get_line_readonly(l, 0));
  if (Font.Orientation == 0) SignalerLigne(cr_, pango_layout_get_line_readonly(l, 0), 0, tm.tmAscent, false);
  cairo_restore(cr_);
  g_object_unref(l);
  // Ends just after the text so that more can follow on the same line.
  PenPos = {x + w, y};
}

void TCanvas::TextRect(const TRect& r, int32_t x, int32_t y, const std::string& text) {
  cairo_save(cr_);
  cairo_rectangle(cr_, r.Left, r.Top, r.Width(), r.Height());
  cairo_clip(cr_);
  // The background fills the whole rectangle here; TextOut is then forced to transparent so that
  // it does not paint its own box as well. PenPos and TransparentText are put back afterwards.
  if (!TransparentText && Brush.Style == bsSolid) FillRect(r);
  bool t = TransparentText;
  TransparentText = true;
  TPoint p = PenPos;
  TextOut(x, y, text);
  PenPos = p;
  TransparentText = t;
  cairo_restore(cr_);
}

// Common path for measuring and drawing: prefixes are removed, line breaks unified, Pango splits
// the lines, and each one is placed here with the row height of TextMetrics. The height goes out
// through hauteur, and r changes only with DT_CALCRECT.
void TCanvas::DrawTextLines(const std::string& brut, TRect& r, uint32_t flags, TColor color,
                            bool draw, int32_t* hauteur) {
  TTextMetric tm = TextMetrics();
  int souligne = -1;
  std::string text = (flags & DT_NOPREFIX) ? brut : SansPrefixes(brut, &souligne);
  if (flags & DT_HIDEPREFIX) souligne = -1;
  // Line breaks: CR LF, CR or LF; a single-line text shows them as nothing.
  std::string norm;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
        // Each byte dropped before the underlined character moves its offset back by one. In
        // "a\r\n&b" the offset is 3 once the prefix is gone, and 2 when CR LF has become a single
        // break; in single-line mode the break goes too and it ends at 1.
        if (souligne > static_cast<int>(norm.size())) --souligne;
        ++i;
      }
      if (!(flags & DT_SINGLELINE)) norm += '\n';
      else if (souligne > static_cast<int>(norm.size())) --souligne;
      continue;
    }
    norm += c;
  }
  PangoLayout* l = Layout(norm);
  if (souligne >= 0 && souligne < static_cast<int>(norm.size())) {
    PangoAttrList* at = pango_layout_get_attributes(l);
    // The layout owns the list it returns, so it is copied before being extended; this keeps the
    // underline or strike-out set by the font.
    at = at ? pango_attr_list_copy(at) : pango_attr_list_new();
    PangoAttribute* a = pango_attr_underline_new(PANGO_UNDERLINE_SINGLE);
    a->start_index = souligne;
    a->end_index = souligne + LongueurCaractereUtf8(norm, souligne);
    pango_attr_list_insert(at, a);
    pango_layout_set_attributes(l, at);
    pango_attr_list_unref(at);
  }
  if (!(flags & DT_EXPANDTABS)) {
    // Without expansion a tab is as wide as one average character.
    PangoTabArray* tabs = pango_tab_array_new(1, TRUE);
    pango_tab_array_set_tab(tabs, 0, PANGO_TAB_LEFT, std::max(1, tm.tmAveCharWidth));
    pango_layout_set_tabs(l, tabs);
    pango_tab_array_free(tabs);
  }
  // A negative width would tell Pango not to limit the line at all, so an inverted rectangle
  // counts as zero.
  int largeur = std::max(0, r.Width());
  if ((flags & DT_WORDBREAK) && !(flags & DT_SINGLELINE)) {
    pango_layout_set_width(l, largeur * PANGO_SCALE);
    // Breaks between words, and inside a word only when it does not fit on a line by itself.
    pango_layout_set_wrap(l, PANGO_WRAP_WORD_CHAR);
  }
  if (flags & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS)) {
    pango_layout_set_width(l, largeur * PANGO_SCALE);
    pango_layout_set_ellipsize(l, (flags & DT_PATH_ELLIPSIS) ? PANGO_ELLIPSIZE_MIDDLE : PANGO_ELLIPSIZE_END);
  }
  int n = pango_layout_get_line_count(l);
  // Pango reports one line even for an empty text. Measuring keeps it, so an empty text is one row
  // high; drawing counts none.
  if (norm.empty()) n = (flags & DT_CALCRECT) ? 1 : 0;
  int h = n * tm.tmHeight;
  int top = r.Top;
  if (flags & DT_SINGLELINE) {
    // Vertical alignment applies to single-line text only. A row of 15 in a rectangle from 0 to 20
    // starts at 2; a text taller than the rectangle sticks out above and below.
    if (flags & DT_VCENTER) top = (r.Top + r.Bottom - h) / 2;
    else if (flags & DT_BOTTOM) top = r.Bottom - h;
  }
  int widest = 0;
  std::vector<int> largeurs(n);
  for (int i = 0; i < n && !norm.empty(); ++i) {
    PangoRectangle lr;
    pango_layout_line_get_extents(pango_layout_get_line_readonly(l, i), nullptr, &lr);
    // Widths are collected before drawing, since centring and right alignment need them and
    // DT_CALCRECT uses the widest.
    largeurs[i] = PANGO_PIXELS(lr.width);
    widest = std::max(widest, largeurs[i]);
  }
  if (draw && !norm.empty()) {
    cairo_save(cr_);
    // The clip is set inside the save, so restoring lifts it again and the caller's own clip is
    // untouched.
    if (!(flags & DT_NOCLIP)) {
      cairo_rectangle(cr_, r.Left, r.Top, r.Width(), r.Height());
      cairo_clip(cr_);
    }
    cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
    for (int i = 0; i < n; ++i) {
      int x = r.Left;
      if (flags & DT_CENTER) x = r.Left + (r.Width() - largeurs[i]) / 2;
      else if (flags & DT_RIGHT) x = r.Right - largeurs[i];
      int y = top + i * tm.tmHeight;
      if (!TransparentText && Brush.Style == bsSolid) {
        SetSourceColor(Brush.Color);
        cairo_rectangle(cr_, x, y, largeurs[i], tm.tmHeight);
        cairo_fill(cr_);
      }
      SetSourceColor(color);
      cairo_move_to(cr_, x, y + tm.tmAscent);
      pango_cairo_show_layout_line(cr_, pango_layout_get_line_readonly(l, i));
      if (Font.Orientation == 0)
        SignalerLigne(cr_, pango_layout_get_line_readonly(l, i), x, y + tm.tmAscent, pango_layout_is_ellipsized(l));
    }
    cairo_restore(cr_);
  }
  g_object_unref(l);
  if (flags & DT_CALCRECT) {
    // Only the right and bottom edges move; the top left corner stays. The height given back is
    // that of the rows, except for single-line text centred or set at the bottom, where it runs
    // from the top of the rectangle to the bottom of the text: 17 for a row of 15 starting at 2.
    r.Right = r.Left + widest;
    if ((flags & DT_WORDBREAK) && widest == 0) r.Right = r.Left;
    r.Bottom = r.Top + h;
  }
  *hauteur = (flags & DT_SINGLELINE) && (flags & (DT_VCENTER | DT_BOTTOM)) ? top + h - r.Top : h;
}

int32_t TCanvas::DrawText(const std::string& text, TRect& r, uint32_t flags) {
  int32_t h = 0;
  // With DT_CALCRECT the text is only measured and r receives the size; otherwise it is drawn and
  // r is left alone.
  DrawTextLines(text, r, flags, Font.Color, !(flags & DT_CALCRECT), &h);
  return h;
}

void TCanvas::DrawTextEmbossed(const std::string& text, TRect& r, uint32_t flags) {
  int32_t h = 0;
  bool t = TransparentText;
  // A background painted by the second pass would cover the highlight of the first.
  TransparentText = true;
  TRect d = r;
  OffsetRect(d, 1, 1);
  // The highlight goes first, one pixel down and right, so that the shadow text lies over it.
  // DT_CALCRECT is masked out, which keeps r unchanged.
  DrawTextLines(text, d, flags & ~DT_CALCRECT, clBtnHighlight, true, &h);
  DrawTextLines(text, r, flags & ~DT_CALCRECT, clBtnShadow, true, &h);
  TransparentText = t;
}

// ---------------------------------------------------------------- pictures
void TCanvas::PaintSurface(cairo_surface_t* s, const TRect& src, const TRect& dest, double alpha) {
  if (src.Empty() || dest.Empty() || !s) return;
  cairo_save(cr_);
  cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
  // The paint below has no bounds of its own and the source is extended past its edges, so this
  // clip is what confines the picture to dest.
  cairo_rectangle(cr_, dest.Left, dest.Top, dest.Width(), dest.Height());
  cairo_clip(cr_);
  cairo_translate(cr_, dest.Left, dest.Top);
  bool echelle = dest.Width() != src.Width() || dest.Height() != src.Height();
  if (echelle) cairo_scale(cr_, double(dest.Width()) / src.Width(), double(dest.Height()) / src.Height());
  // Set after the translation and the scale, because cairo fixes the source's position with the
  // matrix in force now. The offset brings the corner of src onto the corner of dest.
  cairo_set_source_surface(cr_, s, -src.Left, -src.Top);
  // At equal size pixels are copied as they are; only a real change of size is smoothed.
  cairo_pattern_set_filter(cairo_get_source(cr_), echelle ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
  // When smoothing, samples past the edge repeat the border pixel; the default would blend it with
  // transparency and fade the rim.
  cairo_pattern_set_extend(cairo_get_source(cr_), CAIRO_EXTEND_PAD);
  if (alpha >= 1.0) cairo_paint(cr_); else cairo_paint_with_alpha(cr_, alpha);
  cairo_restore(cr_);
}

void TCanvas::Draw(int32_t x, int32_t y, TGraphic& g) {
  g.Draw(*this, Bounds(x, y, g.Width(), g.Height()));
}

void TCanvas::StretchDraw(const TRect& r, TGraphic& g) { g.Draw(*this, r); }

void TCanvas::CopyRect(const TRect& dest, TCanvas& src, const TRect& srcRect) {
  if (srcRect.Empty() || dest.Empty()) return;
  double x = srcRect.Left, y = srcRect.Top;
  // The target surface is read in device coordinates, so the source canvas's moved origin has to
  // be applied here.
  cairo_user_to_device(src.cr_, &x, &y);
  // Copy the source region first: source and destination may be the same surface.
  cairo_surface_t* copie = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, srcRect.Width(), srcRect.Height());
  cairo_t* c = cairo_create(copie);
  // Replaces the pixels including their alpha, so transparent parts of the source stay transparent
  // in the copy.
  cairo_set_operator(c, CAIRO_OPERATOR_SOURCE);
  cairo_surface_t* cible = cairo_get_target(src.cr_);
  cairo_surface_flush(cible);
  cairo_set_source_surface(c, cible, -x, -y);
  cairo_paint(c);
  cairo_destroy(c);
  PaintSurface(copie, Rect(0, 0, srcRect.Width(), srcRect.Height()), dest);
  cairo_surface_destroy(copie);
}

void TCanvas::BrushCopy(const TRect& dest, TBitmap& src, const TRect& srcRect, TColor key) {
  // The key colour is removed from a copy, which leaves the caller's bitmap unchanged.
  TBitmap copie;
  copie.SetSize(std::max(0, srcRect.Width()), std::max(0, srcRect.Height()));
  if (copie.Width() == 0 || copie.Height() == 0) return;
  {
    // The inner block ends this canvas, and with it its context on the copy's surface, before
    // MakeTransparent works on the bitmap.
    TCanvas c(copie.Surface());
    cairo_set_operator(c.cr_, CAIRO_OPERATOR_SOURCE);
    c.PaintSurface(src.Surface(), srcRect, Rect(0, 0, srcRect.Width(), srcRect.Height()));
  }
  copie.MakeTransparent(key);
  PaintSurface(copie.Surface(), Rect(0, 0, copie.Width(), copie.Height()), dest);
}

// ---------------------------------------------------------------- state and clip
void TCanvas::Save() {
  cairo_save(cr_);
  // cairo_save keeps the clip, the matrix and the source, but knows nothing of these properties,
  // so they go on a parallel stack. PenPos is not saved.
  pile_.push_back({Pen, Brush, Font, TransparentText});
}
void TCanvas::Restore() {
  // An extra Restore is ignored; an unmatched cairo_restore would put the context in an error
  // state that stops all later drawing.
  if (pile_.empty()) return;
  cairo_restore(cr_);
  Pen = pile_.back().pen;
  Brush = pile_.back().brush;
  Font = pile_.back().font;
  TransparentText = pile_.back().transparent;
  pile_.pop_back();
}
void TCanvas::IntersectClipRect(const TRect& r) {
  // A clip can only get smaller; to widen it again, bracket the calls with Save and Restore. A
  // negative size counts as zero and clips everything away.
  cairo_rectangle(cr_, r.Left, r.Top, std::max(0, r.Width()), std::max(0, r.Height()));
  cairo_clip(cr_);
}
void TCanvas::ExcludeClipRect(const TRect& r) {
  double x1, y1, x2, y2;
  cairo_clip_extents(cr_, &x1, &y1, &x2, &y2);
  // The outer rectangle covers the whole current clip with a pixel to spare, and r inside it
  // becomes a hole under the even-odd rule. Any part of r beyond the outer rectangle is outside
  // the current clip anyway, so it lets nothing through.
  cairo_rectangle(cr_, x1 - 1, y1 - 1, x2 - x1 + 2, y2 - y1 + 2);
  cairo_rectangle(cr_, r.Left, r.Top, r.Width(), r.Height());
  cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_clip(cr_);
  cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_WINDING);
}
void TCanvas::SelectClipRegion(const TRegion& rgn) {
  // Intersects with the clip already in force and does not replace it; a region without shapes
  // leaves nothing visible.
  rgn.AddPath(cr_);
  cairo_clip(cr_);
}
TRect TCanvas::ClipRect() {
  double x1, y1, x2, y2;
  cairo_clip_extents(cr_, &x1, &y1, &x2, &y2);
  // Rounded outwards, so a pixel the clip covers only in part is included. The result is in the
  // canvas's own coordinates and follows MoveOrigin.
  return {static_cast<int32_t>(std::floor(x1)), static_cast<int32_t>(std::floor(y1)),
          static_cast<int32_t>(std::ceil(x2)), static_cast<int32_t>(std::ceil(y2))};
}
// Moves add up; Restore returns to the origin held at the matching Save.
void TCanvas::MoveOrigin(int32_t dx, int32_t dy) { cairo_translate(cr_, dx, dy); }

}  // namespace korvale
