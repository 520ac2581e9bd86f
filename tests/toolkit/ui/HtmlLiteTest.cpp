/*
 * Tests the small HTML view by loading markup and comparing the text, height, link rectangles and
 * pixels that come out. The Vue fixture holds a headless session and a shown form with one view on
 * it; each test builds its own and may load several documents in turn, each replacing the last.
 * DocumentText gives the text as laid out, with a line feed at each break, so wrapping and entity
 * decoding can be checked without looking at pixels.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "ImagesDeTest.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/HtmlLite.h"
#include "toolkit/ui/SessionHeadless.h"

namespace korvale {
namespace {

// The session is a member and so exists before the constructor body creates the form that needs
// it.
struct Vue {
  TSessionHeadless s;
  TForm* f;
  ThtmlLite* v;
  explicit Vue(int32_t w = 319, int32_t h = 246) {
    f = new TForm(&Application());
    f->SetName("Fiche");
    f->SetBounds(10, 10, w + 40, h + 60);
    v = new ThtmlLite(f);
    v->SetName("Conseils");
    v->SetParent(f);
    v->SetBounds(10, 10, w, h);
    // Text is laid out in the width less 5 on each side, which the wrapping test counts on.
    v->SetMargins(5, 5);
    f->Show();
  }
  // The number of pixels close to a colour inside a rectangle of the view (text is
  // anti-aliased: its pixels come near the colour, shapes hit it exactly).
  int Pixels(TRect r, TColor c) {
    // Adds up the differences of the three channels. Against pure red, FF4040 differs by 128 and
    // counts, while FF8080 differs by 256 and does not.
    auto proche = [c](TColor p) {
      uint32_t a = ColorToRGB(p), b = ColorToRGB(c);
      return std::abs(GetRValue(a) - GetRValue(b)) + std::abs(GetGValue(a) - GetGValue(b)) +
                 std::abs(GetBValue(a) - GetBValue(b)) < 150;
    };
    TBitmap img = s.render(*f);
    // The picture is of the whole form, so the view's screen origin less the form's position turns
    // view coordinates into picture ones.
    TPoint o = v->ClientToScreen({0, 0});
    int n = 0;
    for (int32_t y = r.Top; y < r.Bottom; ++y)
      for (int32_t x = r.Left; x < r.Right; ++x)
        n += proche(img.Canvas().GetPixel(o.X - f->Left() + x, o.Y - f->Top() + y));
    return n;
  }
};

TEST(HtmlLite, TheScreensMarkupLaysOutAsText) {
  Vue t(436, 217);
  // The details panel's text: items after "&#8226; ", each ended by <br>.
  t.v->LoadFromString(
      "Vous conservez :<br>&#8226; Les matières<br>&#8226; Les professeurs<br><br>Vous pouvez conserver :<br>"
      "&#8226; Les élèves &amp; leurs options<br>");
  // Two <br> in a row leave an empty line, but the <br> at the very end adds none.
  EXPECT_EQ(t.v->DocumentText(),
            "Vous conservez :\n• Les matières\n• Les professeurs\n\nVous pouvez conserver :\n• Les élèves & leurs options");
  int32_t ligne = 0;
  {
    TCanvas& c = t.v->Canvas();
    // Measured with the view's own font, so that the line height matches the one used for the
    // layout.
    c.Font = t.v->Font();
    ligne = c.TextMetrics().tmHeight;
  }
  // Five breaks make six lines, the empty one included; the margins are not part of this height.
  EXPECT_EQ(t.v->DocumentHeight(), 6 * ligne);
  // Paragraphs, spaces collapsed, "&nbsp " without its semicolon, bold and big.
  t.v->LoadFromString(
      "<b><big>Construction d'une base</big></b><p><small>Quel   que soit\r\n le mode</small></p>"
      "<b>- Si vous avez LUM :</b><br>&nbsp Fichier &gt; LUM &gt; <b>Récupérer</b>");
  EXPECT_EQ(t.v->DocumentText(),
            "Construction d'une base\nQuel que soit le mode\n- Si vous avez LUM :\n\u00a0 Fichier > LUM > Récupérer");
  // Leaves a picture to look at; nothing is compared with it.
  t.s.snapshot(*t.f, test::CheminTemporaire("korvale_ui_htmllite.png"));
}

TEST(HtmlLite, LongTextsWrapAtTheWidthAndMalformedMarkupStillShows) {
  Vue t(200, 200);
  std::string mots;
  for (int i = 0; i < 40; ++i) mots += "mot" + std::to_string(i) + " ";
  t.v->LoadFromString(mots);
  std::string texte = t.v->DocumentText();
  EXPECT_GT(std::count(texte.begin(), texte.end(), '\n'), 3);
  // Every line fits inside the margins.
  size_t debut = 0;
  TCanvas& c = t.v->Canvas();
  c.Font = t.v->Font();
  while (debut < texte.size()) {
    size_t fin = texte.find('\n', debut);
    std::string l = texte.substr(debut, fin == std::string::npos ? std::string::npos : fin - debut);
    // 200 less the two margins of 5.
    EXPECT_LE(c.TextWidth(l), 200 - 10) << l;
    if (fin == std::string::npos) break;
    debut = fin + 1;
  }
  // Markup errors never lose text nor throw.
  const std::pair<const char*, const char*> Cas[] = {
      {"a < b et c", "a < b et c"},
      {"</b>fin</i> <b>gras", "fin gras"},
      {"x &zzz; &#99999999; &#0; &", "x &zzz; &#99999999; &#0; &"},
      {"<!-- note -->visible<unknown attr=1>!", "visible!"},
      {"<font color=\"#zz\" size=\"abc\">t</font>", "t"},
      {"<a href='x'>lien", "lien"},
      {"\xff\xfe", "\ufffd\ufffd"},
  };
  // Unknown or out-of-range character references stay as written, unknown tags and comments
  // disappear, unclosed tags are accepted, and each invalid byte becomes U+FFFD.
  for (const auto& [html, attendu] : Cas) {
    t.v->LoadFromString(html);
    EXPECT_EQ(t.v->DocumentText(), attendu) << html;
  }
}

TEST(HtmlLite, RandomMarkupNeverBreaksTheView) {
  Vue t(120, 80);
  const std::string Briques[] = {"<", ">", "</", "<b>", "</b>", "<i>", "<big>", "</small>", "<p>", "<br>", "&",
                                 "&#", "&#x", "&#8226;", "&nbsp", ";", "\"", "'", "=", " ", "a", "é", "\xc3",
                                 "<font color=", "<a href=", "</a>", "<!--", "-->", "\n", "mot"};
  // A fixed seed gives the same 300 documents on each run, so a failure can be repeated.
  uint32_t graine = 12345;
  for (int essai = 0; essai < 300; ++essai) {
    std::string html;
    // From 1 to 40 pieces: the length starts again at 1 when essai reaches 40.
    int n = 1 + essai % 40;
    for (int k = 0; k < n; ++k) {
      graine = graine * 1103515245u + 12345u;
      // Takes the upper bits, because the low bits of such a generator repeat after a short cycle.
      html += Briques[(graine >> 16) % std::size(Briques)];
    }
    t.v->LoadFromString(html);
    std::string texte = t.v->DocumentText();
    EXPECT_GE(t.v->DocumentHeight(), 0);
    // Some pieces hold a lone first byte of a two-byte character; the view must have repaired it,
    // so validating its text changes nothing.
    EXPECT_EQ(Utf8Valide(texte), texte) << html;
  }
  t.s.render(*t.f);
}

TEST(HtmlLite, ColoursFontsAndLinksAreDrawnAndLinksAreOnlyReported) {
  Vue t(300, 120);
  t.v->SetColor(clWhite);
  t.v->LoadFromString("<font color=\"#FF0000\">Rouge</font> puis <i>italique</i> et "
                      "<a href=\"aide:construction\">l'aide en ligne</a>.");
  TRect r = t.v->LinkRect("aide:construction");
  // An empty rectangle would mean that the link was not found, and the pixel counts and clicks
  // below depend on it.
  ASSERT_FALSE(r.Empty());
  EXPECT_GT(t.Pixels(Rect(0, 0, 100, 30), static_cast<TColor>(clRed)), 10);
  EXPECT_GT(t.Pixels(r, static_cast<TColor>(clBlue)), 10);
  std::vector<std::string> clics, survols;
  t.v->OnHotSpotClick = [&](TComponent*, const std::string& url, bool& traite) {
    clics.push_back(url);
    traite = true;
  };
  t.v->OnHotSpotCovered = [&](TComponent*, const std::string& url) { survols.push_back(url); };
  // mouseMove takes screen coordinates, while click takes a control and a point inside it.
  t.s.mouseMove(t.v->ClientToScreen({r.Left + 2, r.Top + 2}));
  EXPECT_EQ(t.v->Cursor, crHandPoint);
  t.s.click(t.v, {r.Left + 2, r.Top + 2});
  t.s.click(t.v, {2, 2});   // plain text: nothing
  EXPECT_EQ(clics, std::vector<std::string>{"aide:construction"});
  // The number of hover reports is left open; only the first is compared.
  ASSERT_FALSE(survols.empty());
  EXPECT_EQ(survols.front(), "aide:construction");
  t.s.mouseMove(t.v->ClientToScreen({2, 100}));
  EXPECT_EQ(t.v->Cursor, crDefault);
}

TEST(HtmlLite, FollowsTheParentsFontAndColour) {
  Vue t(300, 100);
  TPanel* p = new TPanel(t.f);
  p->SetParent(t.f);
  p->SetBounds(0, 0, 340, 150);
  // Changes the parent only; the form remains the owner.
  t.v->SetParent(p);
  t.v->SetParentColor(true);
  t.v->SetParentFont(true);
  t.v->LoadFromString("Texte <b>gras</b>");
  int32_t avant = t.v->DocumentHeight();
  p->SetColor(clYellow);
  EXPECT_EQ(t.v->Color(), clYellow);
  p->ChangeFont([](TFont& f) { f.SetSize(16); });
  // The larger inherited font must cause a new layout without the text being loaded again.
  EXPECT_GT(t.v->DocumentHeight(), avant);
  // The area holds 30,000 pixels, so this can be met only by the background, not by the edges of
  // letters.
  EXPECT_GT(t.Pixels(Rect(0, 0, 300, 100), static_cast<TColor>(clYellow)), 1000);
}

}  // namespace
}  // namespace korvale
