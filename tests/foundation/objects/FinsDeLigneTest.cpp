/*
 * Checks the text helpers that convert line breaks, wrap text to a width and replace substrings.
 * Break kinds are given by number, and the same numbers select the separator used for wrapping.
 */
#include "foundation/objects/FinsDeLigne.h"

#include <gtest/gtest.h>

using namespace korvale;

TEST(FinsDeLigne, ConversionOfMixedBreaksForEveryKind) {
  const std::string texte = "a\r\nb\rc\nd";
  // The text holds one break of each sort: CR LF, CR and LF. Kind 4 writes a backslash and an "n"
  // as two characters; the unknown kind 5 gives an empty text.
  const struct {
    uint8_t genre;
    const char* attendu;
  } cas[] = {{0, "a\r\nb\r\nc\r\nd"}, {1, "a\nb\nc\nd"},         {2, "a\rb\rc\rd"},
             {3, "a<BR/>b<BR/>c<BR/>d"}, {4, "a\\nb\\nc\\nd"}, {5, ""}};
  for (auto& c : cas) EXPECT_EQ(ConvertirFinsDeLigne(texte, c.genre), c.attendu) << int(c.genre);
  // LF CR is two breaks, not one.
  EXPECT_EQ(ConvertirFinsDeLigne("a\n\rb", 0), "a\r\n\r\nb");
}

TEST(FinsDeLigne, WrappingCases) {
  // Lines break after a space, which stays at the end of its line.
  const struct {
    const char* texte;
    const char* sep;
    int largeur;
    const char* attendu;
  } cas[] = {
      {"aaa bbb ccc", "\n", 5, "aaa \nbbb \nccc"},
      {"abcdefghij", "\n", 4, "abcd\nefgh\nij"},         // a word longer than the width
      {"ab\ncd\nef", "\n", 2, "ab\ncd\nef"},              // already short lines: unchanged
      {"abcdef\nab cd", "\n", 3, "abc\ndef\nab \ncd"},    // breaks kept, each part wrapped
      {"court", "\r\n", 10, "court"},
      {"aaa bbb", "\n", 0, "aaa bbb"},                  // no width: unchanged
      {"aaa bbb", "", 3, "aaa bbb"},                    // no separator: unchanged
  };
  for (auto& c : cas) EXPECT_EQ(CouperLignes(c.texte, c.sep, c.largeur), c.attendu) << c.texte;
  // Width 4, break kind 3: "aaa " fills the width exactly.
  EXPECT_EQ(CouperTexte("aaa bbb", 4, 3), "aaa <BR/>bbb");
  EXPECT_EQ(DonnerSeparateurLigne(4), "\\n");
}

TEST(FinsDeLigne, LongTextWrapsWithoutDeepRecursion) {
  std::string texte(2'000'000, 'x');
  std::string r = CouperLignes(texte, "\n", 1);
  // Two million one-character lines need 1,999,999 separators between them.
  EXPECT_EQ(r.size(), 4'000'000u - 1);
}

namespace korvale {
namespace {

TEST(RemplacerTout, ReplacesLeftToRightWithoutRescanning) {
  struct Cas {
    const char* texte;
    const char* ancien;
    const char* nouveau;
    const char* attendu;
  };
  // The "&" inside an inserted "&amp;" isn't replaced again. In "aaa" the first two letters match,
  // leaving "ba", and an empty search text changes nothing.
  const Cas cas[] = {
      {"a&b&c", "&", "&amp;", "a&amp;b&amp;c"},
      {"&amp;lt;", "&amp;", "&", "&lt;"},
      {"aaa", "aa", "b", "ba"},
      {"abc", "", "x", "abc"},
      {"", "a", "b", ""},
  };
  for (const Cas& c : cas) EXPECT_EQ(RemplacerTout(c.texte, c.ancien, c.nouveau), c.attendu) << c.texte;
}

}  // namespace
}  // namespace korvale
