/*
 * Checks the static conversions of TConversionBaseDbXML, which turn XML text into typed values and
 * a bounded number into text. Refused text raises no error: it comes back as a fallback value, -1
 * for integers and 0 for dates and reals.
 */
#include "exchange/national/ConversionBaseDbXML.h"

#include <gtest/gtest.h>

#include "foundation/system/DateHeure.h"

namespace korvale {
namespace {

TEST(ConversionBaseDbXMLTest, TextsBecomeValues) {
  struct TCasEntier {
    const char* texte;
    int32_t attendu;
  };
  // Since -1 marks unusable text, "-3" also yields -1 and "1a" is not cut down to 1.
  for (const TCasEntier& k : std::vector<TCasEntier>{{"12", 12}, {"0", 0}, {"-3", -1}, {"", -1}, {"1a", -1}})
    EXPECT_EQ(TConversionBaseDbXML::ConvertirEntier(k.texte), k.attendu) << k.texte;

  struct TCasDate {
    const char* texte;
    TDateTime attendu;
  };
  // 31/02/2008 has the right form but is no calendar day, so it gives 0 like the empty text.
  for (const TCasDate& k : std::vector<TCasDate>{{"15/09/2008", EncoderDate(2008, 9, 15)},
                                                 {"15/09/2008 10:12:13", EncoderDate(2008, 9, 15) + EncoderHeure(10, 12, 13, 0)},
                                                 {"31/02/2008", 0},
                                                 {"", 0},
                                                 {"2008-09-15", 0},
                                                 {"15/09", 0}})
    EXPECT_EQ(TConversionBaseDbXML::ConvertirDate(k.texte), k.attendu) << k.texte;

  struct TCasBooleen {
    const char* texte;
    bool attendu;
  };
  for (const TCasBooleen& k : std::vector<TCasBooleen>{
           {"TRUE", true}, {"true", true}, {"2", true}, {"0", false}, {"false", false}, {"oui", false}, {"", false}})
    EXPECT_EQ(TConversionBaseDbXML::ConvertirBooleen(k.texte), k.attendu) << k.texte;

  EXPECT_EQ(TConversionBaseDbXML::ConvertirReel("4.5"), 4.5);
  EXPECT_EQ(TConversionBaseDbXML::ConvertirReel("4,5"), 0);

  // The second and third arguments are the lower and upper bounds, and -1 switches a bound off: 5
  // rises to 10, 50 falls to 20.
  EXPECT_EQ(TConversionBaseDbXML::BornerEnChaine(5, 10, -1), "10");
  EXPECT_EQ(TConversionBaseDbXML::BornerEnChaine(4294967295u, -1, -1), "4294967295");
  EXPECT_EQ(TConversionBaseDbXML::BornerEnChaine(50, 10, 20), "20");
  EXPECT_EQ(TConversionBaseDbXML::BornerEnChaine(15, 10, 20), "15");
}

}  // namespace
}  // namespace korvale
