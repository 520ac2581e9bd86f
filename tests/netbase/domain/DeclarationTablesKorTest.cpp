/*
 * Checks that an extension gives its fixed rank in ORDRE_TABLES_DOMAINE, that the row there holds
 * the expected code, and that an unknown extension is refused.
 */
#include "netbase/domain/DeclarationTablesKor.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace korvale {
namespace {

TEST(DeclarationTablesKor, FixedOrderWithCodes) {
  struct Cas {
    const char* extension;
    int32_t rang;
    int16_t code;
  };
  for (const Cas& c : {Cas{".CIV", 0, -1}, Cas{".FAM", 1, 1}, Cas{".ELE", 47, 38}, Cas{".TLG", 19, 109},
                       Cas{".ABI", 73, 149}, Cas{".IFA", 106, 94}, Cas{".LDO", 130, 119}, Cas{".CDP", 165, 150},
                       Cas{".REC", 182, -1}}) {
    EXPECT_EQ(DonnerRangTableDomaine(c.extension), c.rang) << c.extension;
    // Indexed by the expected rank, so a lookup returning -1 fails above without reading outside
    // the array.
    EXPECT_EQ(ORDRE_TABLES_DOMAINE[static_cast<size_t>(c.rang)].Code, c.code) << c.extension;
  }
  EXPECT_EQ(DonnerRangTableDomaine(".XYZ"), -1);
  EXPECT_FALSE(EnregistrerDeclarationTableDomaine(".XYZ", [](TKorCustomNetBase&) {}));
  // Every file code and every table code appears once; codes fit the 153-entry rows.
  std::set<std::string> extensions;
  std::set<int16_t> codes;
  for (const TEntreeTableDomaine& e : ORDRE_TABLES_DOMAINE) {
    EXPECT_TRUE(extensions.insert(e.Extension).second) << e.Extension;
    // -1 is shared, by .CIV and .REC among others, so negative codes stay out of the uniqueness
    // check.
    if (e.Code >= 0) {
      EXPECT_TRUE(codes.insert(e.Code).second) << e.Code;
      EXPECT_LT(e.Code, 153);
    }
  }
}

}  // namespace
}  // namespace korvale
