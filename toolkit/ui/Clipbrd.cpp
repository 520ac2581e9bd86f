/*
 * Both accessors use the installed hook, or else a text kept in the process.
 */
#include "toolkit/ui/Clipbrd.h"

namespace korvale {

std::string TClipboard::AsText() const { return Lire ? Lire() : texte_; }

void TClipboard::SetAsText(const std::string& t) {
  if (Ecrire) Ecrire(t);
  else texte_ = t;
}

TClipboard& Clipboard() {
  static TClipboard c;
  return c;
}

}  // namespace korvale
