// Clipbrd: the clipboard of the toolkit (text only).
//
// One clipboard serves the process; it holds UTF-8 text. A screen backend may
// install hooks (Lire / Ecrire) to share it with the desktop; without them the
// text stays inside the process (the headless session). Main thread only.
#pragma once

#include <functional>
#include <string>

namespace korvale {

class TClipboard {
 public:
  std::string AsText() const;
  void SetAsText(const std::string& t);
  bool HasText() const { return !AsText().empty(); }
  void Clear() { SetAsText(""); }
  // Hooks of a screen backend (both or neither).
  std::function<std::string()> Lire;
  std::function<void(const std::string&)> Ecrire;

 private:
  std::string texte_;
};

TClipboard& Clipboard();

}  // namespace korvale
