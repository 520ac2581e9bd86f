// The one text the screens show numbers with: the regional decimal separator, the digits asked,
// no grouping, no "-0".

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "foundation/system/ReglagesRegionaux.h"

namespace korvale {
namespace {

TEST(ReglagesRegionaux, NumbersAreWrittenWithTheRegionalSeparatorAndTheDigitsAsked) {
  const struct {
    double valeur;
    int32_t decimales;
    const char* texte;
  } cas[] = {
      {1, 2, "1,00"},           {2.5, 2, "2,50"},       {100, 1, "100,0"},         {100.0 / 3, 1, "33,3"},
      {-2.26, 1, "-2,3"},       {12345.678, 0, "12346"}, {1234567.5, 2, "1234567,50"}, {-0.001, 2, "0,00"},
      {0, 0, "0"},              {1, -3, "1"},            {1, 12, "1,000000"},       {std::nan(""), 2, "0,00"},
      {std::numeric_limits<double>::infinity(), 1, "0,0"},
  };
  for (const auto& c : cas) EXPECT_EQ(TexteNombreRegional(c.valeur, c.decimales), c.texte) << c.valeur << " " << c.decimales;
  EXPECT_EQ(TexteCentiemesRegional(150), "1,50");
  EXPECT_EQ(TexteCentiemesRegional(-5), "-0,05");
  // The separator is the settings' own.
  const char avant = ReglagesRegionaux().SeparateurDecimal;
  ReglagesRegionaux().SeparateurDecimal = '.';
  EXPECT_EQ(TexteNombreRegional(1, 2), "1.00");
  ReglagesRegionaux().SeparateurDecimal = avant;
  // The largest double is written whole.
  EXPECT_EQ(TexteNombreRegional(std::numeric_limits<double>::max(), 2).size(), 309u + 3u);
}

}  // namespace
}  // namespace korvale
