/*
 * Checks the text formatter, whose directives carry an optional argument index, width and
 * precision. Numbers come out in French style, with a decimal comma and spaced thousands.
 */
#include "foundation/text/FormatTexte.h"

#include <gtest/gtest.h>

#include "foundation/objects/ExceptionsExecution.h"

using namespace korvale;

TEST(FormatTexte, DirectivesAndIndexes) {
  std::string r;
  EXPECT_TRUE(EssayerFormater("La page de code %d", {1252}, r));
  EXPECT_EQ(r, "La page de code 1252");
  // An index moves the next argument after it: "%0:s %s" uses 0 then 1.
  EXPECT_EQ(FormaterTexte("%1:s %0:s %s", {"a", "b"}), "b a b");
  EXPECT_EQ(FormaterTexte("Exception \"%s\" en traitant la requ\xEAte %x", {"boum", 0x80950402u}),
            "Exception \"boum\" en traitant la requ\xEAte 80950402");
  // A width pads on the left, a minus sign moves the padding to the right, and a precision on an
  // integer adds leading zeros: 7 becomes 007.
  EXPECT_EQ(FormaterTexte("[%5d|%-4s|%.3d|%%]", {42, "ab", 7}), "[   42|ab  |007|%]");
  EXPECT_EQ(FormaterTexte("%.2f %n", {3.14159, 1234567.5}), "3,14 1 234 567,50");
  EXPECT_EQ(FormaterTexte("%x", {-1}), "FFFFFFFF");
}

TEST(FormatTexte, ArgumentsThatDoNotFitAreRefused) {
  std::string r;
  // In order: wrong argument type, too few arguments, index out of range, missing letter, unknown
  // letter, precision without digits.
  for (const char* f : {"%d", "%s %s", "%2:s", "%", "%q", "%.f"})
    EXPECT_FALSE(EssayerFormater(f, {"texte"}, r)) << f;
  EXPECT_FALSE(EssayerFormater("%s", {12}, r));
  // Where EssayerFormater returns false, FormaterTexte raises.
  EXPECT_THROW(FormaterTexte("%d %d", {1}), EConvertError);
}
