// BCHtmlLite: the library's view of short marked-up texts (advice panels of the screens).
// It never shows scroll bars, and follows its parent's colour and font while ParentColor and
// ParentFont are set (the toolkit's view takes its defaults from the control's own). Texts
// are UTF-8. Main thread only.
#pragma once

#include <string>

#include "toolkit/ui/HtmlLite.h"
#include "ui/lists/VclListe.h"

namespace korvale {

class TBChtmlLite : public ThtmlLite {
 public:
  explicit TBChtmlLite(TComponent* AOwner) : ThtmlLite(AOwner) {}
  // Writing any value leaves the view without scroll bars.
  TScrollStyle ScrollBars() const { return ssNone; }
  void SetScrollBars(TScrollStyle) {}
  // The text becomes the document, with no reference name.
  void ChargerTexte(const std::string& texte) { LoadFromString(texte); }
};

}  // namespace korvale
