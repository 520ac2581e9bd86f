// HtmlLite: a read-only view of short marked-up texts (advice and help panels).
//
// ThtmlLite lays out and draws a small subset of HTML with the toolkit's canvas:
// - blocks: <p> ... </p> (a blank line between paragraphs), <br>, <div>;
// - inline: <b>/<strong>, <i>/<em>, <u>, <big>, <small> (nested, each a step of
//   1.2x in size), <font color=... face=... size=1..7>, <a href=...>;
// - character references: named ones of HTML 4 ("&eacute;"), numeric ("&#8226;",
//   "&#x2022;"); a named reference without its ";" ("&nbsp ") is still read;
//   anything else stays as typed;
// - white space collapses to one space; &nbsp; neither collapses nor breaks.
// Unknown tags and comments are skipped; a "<" that never closes is text; closing
// tags that do not match anything open are ignored: any text shows, never throws.
// The default font and background are the control's Font and Color (so ParentFont
// and ParentColor follow the parent). There are no scroll bars: a longer text is
// cut at the bottom.
// Links are drawn in HotSpotColor, underlined; the cursor over them is the hand;
// a click fires OnHotSpotClick with the link's href and nothing else happens: the
// view never opens, runs or fetches what a link names.
// Texts are UTF-8. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "toolkit/ui/Controls.h"

namespace korvale {

class ThtmlLite : public TCustomControl {
 public:
  using THotSpotClickEvent = std::function<void(TComponent* Sender, const std::string& URL, bool& Handled)>;
  using THotSpotCoveredEvent = std::function<void(TComponent* Sender, const std::string& URL)>;

  explicit ThtmlLite(TComponent* AOwner);
  void Dispatch(TMessage& m) override;

  // Replaces the document.
  void LoadFromString(const std::string& html);
  const std::string& DocumentSource() const { return source_; }
  // The document's text without markup, lines joined by "\n" (for tests and hints).
  std::string DocumentText();
  int32_t MarginWidth = 10, MarginHeight = 5;
  void SetMargins(int32_t w, int32_t h);
  TColor HotSpotColor = clBlue;

  // Layout results, in client coordinates (laid out for the current width).
  int32_t DocumentHeight();                 // from the top margin to the last line's bottom
  std::string LinkAt(TPoint p);             // the href under a point, "" when none
  TRect LinkRect(const std::string& url);   // the first piece of a link, empty when absent

  THotSpotClickEvent OnHotSpotClick;
  THotSpotCoveredEvent OnHotSpotCovered;

  // One laid-out piece of text (public for the drawing and hit-testing helpers).
  struct Morceau {
    std::string texte;
    TFont police;
    int32_t lien = -1;   // index into the links, -1 for plain text
    TRect r;             // client coordinates
    int32_t ascent = 0;
    bool espaceApres = false;   // a space follows on the same line
  };

 protected:
  void Paint() override;
  void MouseMove(TShiftState s, int32_t x, int32_t y) override;
  void MouseUp(TMouseButton b, TShiftState s, int32_t x, int32_t y) override;
  void Resize() override;

 private:
  void Disposer();
  std::string source_;
  std::vector<Morceau> morceaux_;
  std::vector<std::string> liens_;
  std::vector<std::pair<int32_t, int32_t>> lignes_;   // the pieces [first, end) of each line
  int32_t hauteur_ = 0, largeurDisposee_ = -1;
  TFont policeDisposee_;
  bool dispose_ = false;
  std::string survole_;
};

}  // namespace korvale
