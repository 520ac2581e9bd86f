/*
 * Checks a comparison of Windows-1252 texts that ignores case and orders names as a reader
 * expects, the short byte keys that agree with it, and TEnsembleCardinal, a sorted set of unsigned
 * numbers without duplicates. The comparison returns -1, 0 or 1. Letters, digits and symbols
 * decide first, and accents and ligatures only break a tie. The set is reached by position, also
 * counted from the end, and refuses unsorted input.
 */
#include "foundation/text/ComparaisonChaines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/text/EnsembleCardinal.h"

namespace korvale {
namespace {

// One pair of texts with the expected sign of a compared to b; the test also runs the pair
// swapped.
struct Cas {
  const char* a;
  const char* b;
  int attendu;
};

// Accents are weighed from the left: in "coté" against "côte" the letters tie, and the second
// letter decides, so "côte" comes later. A ligature is expanded first: "straße" reads as
// "strasse", which precedes "strast" because s comes before t at the sixth letter.
TEST(ComparaisonChaines, CaseAccentsAndSymbols) {
  const Cas cas[] = {
      {"dupont", "DUPONT", 0},
      {"", "", 0},
      {"", "a", -1},
      {"abc", "abd", -1},
      {"ab", "abc", -1},
      {"\xC9lodie", "elodie", 1},             // accent after the plain letter
      {"\xC9LODIE", "\xE9lodie", 0},          // case of an accented letter
      {"\xE9lodie", "emma", -1},              // the accent only counts when letters are equal
      {"cote", "cot\xE9", -1},                // cote < coté < côte < côté
      {"cot\xE9", "c\xF4te", -1},
      {"c\xF4te", "c\xF4t\xE9", -1},
      {"\xC6sop", "aesop", 1},                // Æ expands to AE, marked as a ligature
      {"\xC6sop", "AESOP\xA0", -1},
      {"\x9C" "uvre", "oeuvre", 1},
      {"stra\xDF" "e", "strasse", 1},
      {"stra\xDF" "e", "strast", -1},
      {"DU PONT", "DUPONT", -1},              // symbols (space) before letters
      {"D'ARC", "DARC", -1},
      {"JEAN-PAUL", "JEANPAUL", -1},
      {"1A", "A1", -1},                       // digits before letters
      {"#", "0", -1},                         // symbols before digits
      {"a\x01" "b", "ab", 0},                 // control characters are ignored
      {"co\xADop", "coop", 0},                // the soft hyphen is ignored
      {"\xB2", "2", 1},                       // superscript two after two
      {"z", "\xDE", -1},                      // thorn after z
      {"\xFF", "y", 1},
      {"Zo\xE9", "zoe", 1},
  };
  for (const Cas& c : cas) {
    EXPECT_EQ(ComparerTextesSansCasse(c.a, c.b), c.attendu) << c.a << " / " << c.b;
    // Swapping the texts must flip the sign; an ordering without this property would break the
    // sort below.
    EXPECT_EQ(ComparerTextesSansCasse(c.b, c.a), -c.attendu) << c.b << " / " << c.a;
  }
}

TEST(ComparaisonChaines, SortsAListOfNamesAsAUserExpects) {
  std::vector<std::string> noms = {"\xC9mile", "emma", "Durand", "du Bois", "DUBOIS", "dubois",
                                   "\xC9lise", "Elise", "Abel"};
  // "DUBOIS" and "dubois" compare equal, so the stable sort is what keeps them in their input
  // order. "Elise" passes before its accented form through the comparison itself, as it came later
  // in the input.
  std::stable_sort(noms.begin(), noms.end(), [](const std::string& a, const std::string& b) {
    return ComparerTextesSansCasse(a, b) < 0;
  });
  const std::vector<std::string> attendu = {"Abel",  "du Bois", "DUBOIS",  "dubois", "Durand",
                                            "Elise", "\xC9lise", "\xC9mile", "emma"};
  EXPECT_EQ(noms, attendu);
}

TEST(ComparaisonChaines, PrimaryWeightsOrderLikeTheComparison) {
  const char* textes[] = {"", "a", "A", "ab", "\xC6", "b", "DU PONT", "DUPONT", "1", "\xE9t\xE9"};
  for (const char* a : textes) {
    for (const char* b : textes) {
      // The buffers start at zero, so unused places at the end of a key have a fixed value when
      // all eight bytes are compared.
      uint8_t pa[8] = {}, pb[8] = {};
      DonnerPoidsPrimaires(a, pa, 8);
      DonnerPoidsPrimaires(b, pb, 8);
      const int abr = std::lexicographical_compare(pa, pa + 8, pb, pb + 8) ? -1
                      : std::equal(pa, pa + 8, pb) ? 0 : 1;
      // Equal keys prove nothing, since eight bytes may cut a text short and accents are left to
      // the full comparison. Keys that differ must give the same order as that comparison.
      if (abr != 0) {
        EXPECT_EQ(ComparerTextesSansCasse(a, b), abr) << a << " / " << b;
      }
    }
  }
}

TEST(EnsembleCardinal, AssignAddRemoveAndIndexes) {
  TEnsembleCardinal e;
  // Equal neighbours collapse into one member, so four values leave the three members 1, 2 and 5.
  e.AssignSorted({1, 2, 2, 5});
  ASSERT_EQ(e.Count(), 3);
  EXPECT_EQ(e.Items(0), 1u);
  // Negative positions count from the end: -1 is the last member. With three members the valid
  // range is -3 to 2, so both 3 and -4 raise.
  EXPECT_EQ(e.Items(-1), 5u);
  try {
    e.Items(3);
    FAIL();
  } catch (const ERangeError& erreur) {
    EXPECT_EQ(erreur.Message(), SysConst_SRangeError);
  }
  EXPECT_THROW(e.Items(-4), ERangeError);
  EXPECT_EQ(e.Count(), 3);
  EXPECT_TRUE(e.Add(4));
  EXPECT_FALSE(e.Add(4));
  EXPECT_EQ(e.Count(), 4);
  EXPECT_EQ(e.Items(2), 4u);
  EXPECT_EQ(e.IndexOf(5), 3);
  EXPECT_LT(e.IndexOf(3), 0);
  // Remove returns the position the member held, here 1 in {1, 2, 4, 5}, and a negative number
  // when it is absent. Extract returns the member itself.
  EXPECT_EQ(e.Remove(2), 1);
  EXPECT_LT(e.Remove(2), 0);
  EXPECT_EQ(e.Extract(-1), 5u);
  EXPECT_EQ(e.Count(), 2);
  EXPECT_TRUE(e.Contains(4));
  EXPECT_FALSE(e.Contains(5));
}

TEST(EnsembleCardinal, UnsortedInputLeavesTheSetEmpty) {
  TEnsembleCardinal e;
  e.AssignSorted({7, 8});
  try {
    // The refused input also discards the earlier members 7 and 8: the set ends up empty, not as
    // it was before the call.
    e.AssignSorted({3, 1});
    FAIL();
  } catch (const Exception& erreur) {  // one of the common exception family
    EXPECT_STREQ(erreur.ClassName(), "ERangeError");
    EXPECT_EQ(erreur.Message(), kMessageEnsembleNonTrie);
  }
  EXPECT_EQ(e.Count(), 0);
}

TEST(EnsembleCardinal, UnsignedOrderAndCopyOnWrite) {
  TEnsembleCardinal e;
  // This value is above the signed 32-bit maximum; compared as signed it would be negative and
  // sort before 1.
  e.Add(3000000000u);
  e.Add(1);
  EXPECT_EQ(e.Items(0), 1u);
  EXPECT_EQ(e.Items(1), 3000000000u);
  TEnsembleCardinal copie = e;
  // Changes to the copy must not reach the source: e keeps {1, 3000000000} while the copy becomes
  // {2, 3000000000}.
  copie.Add(2);
  copie.Remove(1);
  EXPECT_EQ(e.Count(), 2);
  EXPECT_TRUE(e.Contains(1));
  EXPECT_FALSE(e.Contains(2));
  EXPECT_EQ(copie.Count(), 2);
}

}  // namespace
}  // namespace korvale
