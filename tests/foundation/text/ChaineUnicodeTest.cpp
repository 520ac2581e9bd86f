/*
 * Checks conversions between code page bytes, UTF-8 and 16-bit text, first through free functions
 * and then through TChaineUnicode. That class keeps one text in two forms, code page and UTF-8,
 * and converts when a form is asked for. Etat() tells which form is current: 0 for the code page
 * form, 1 for the UTF-8 form, 2 when both agree, as in a new object. The steps on one object
 * depend on their order, since each call starts from the state the previous one left.
 */
#include "foundation/text/ChaineUnicode.h"

#include <gtest/gtest.h>

#include "foundation/objects/ExceptionsExecution.h"

using namespace korvale;

TEST(ChaineUnicode, Windows1252AndUtf8ConvertIntoEachOther) {
  EXPECT_EQ(PageDeCodeVersUTF8("\xE9", 1252), "\xC3\xA9");
  EXPECT_EQ(UTF8VersPageDeCode("\xC3\xA9", 1252), "\xE9");
  EXPECT_EQ(PageDeCodeVersUTF8("\xE9", 0), "\xC3\xA9");  // code page 0 is Windows-1252
  // Every byte of 0x80-0x9F: the marks of Windows-1252, the five unassigned ones as C1 controls.
  const char16_t attendu[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
  // The table is indexed from 0x80, so byte 0x80 is checked against entry 0, U+20AC, and byte 0x9F
  // against entry 31, U+0178.
  for (int b = 0x80; b < 0xA0; ++b) {
    std::string octet(1, static_cast<char>(b));
    std::u16string w = PageDeCodeVersWide(octet, 1252);
    ASSERT_EQ(w.size(), 1u);
    EXPECT_EQ(w[0], attendu[b - 0x80]) << b;
    EXPECT_EQ(WideVersPageDeCode(w, 1252), octet) << b;  // and back
    EXPECT_EQ(UTF8VersPageDeCode(PageDeCodeVersUTF8(octet, 1252), 1252), octet) << b;
  }
  // A character that Windows-1252 lacks becomes a question mark, without an exception.
  EXPECT_EQ(WideVersPageDeCode(u"\u2603", 1252), "?");
}

TEST(ChaineUnicode, UsAsciiWithItsBestFitTable) {
  EXPECT_EQ(UTF8VersPageDeCode("\xC3\xA9\xE2\x82\xAC", 20127), "e?");  // U+00E9, U+20AC
  // Best fit keeps a near character where one exists: the cedilla is dropped, the curly quote
  // becomes straight, the ellipsis gives one dot and the full-width A a plain one.
  EXPECT_EQ(WideVersPageDeCode(u"\u00C7\u201C\u2026\uFF21z", 20127), "C\".Az");
  std::u16string w = PageDeCodeVersWide("\x41\xE9", 20127);
  EXPECT_EQ(w, u"A?");
}

TEST(ChaineUnicode, Utf8OfSixteenBitUnitsAndMalformedInput) {
  // Each 16-bit unit is encoded on its own: D83D gives ED A0 BD and DE00 gives ED B8 80. Decoding
  // accepts this form as well as the standard four-byte one.
  EXPECT_EQ(EncoderUTF8(u"\U0001F600"), "\xED\xA0\xBD\xED\xB8\x80");  // a pair gives two 3-byte sequences
  EXPECT_EQ(DecoderUTF8("\xED\xA0\xBD\xED\xB8\x80"), u"\U0001F600");
  EXPECT_EQ(DecoderUTF8("\xF0\x9F\x98\x80"), u"\U0001F600");
  // One bad sequence empties the whole result, so even the valid "a" before it is lost. The inputs
  // are two truncated sequences, a lone continuation byte, a lead byte followed by "(", and a
  // five-byte form.
  for (const char* mauvais : {"a\xC3", "a\xE2\x82", "\x80", "a\xC3(", "\xF8\x80\x80\x80\x80"})
    EXPECT_TRUE(DecoderUTF8(mauvais).empty()) << mauvais;
}

TEST(ChaineUnicode, OtherCodePagesThroughTheSystemAndUtf16) {
  EXPECT_EQ(PageDeCodeVersUTF8("\xE9", 28591), "\xC3\xA9");       // ISO-8859-1
  EXPECT_EQ(PageDeCodeVersUTF8("\x82", 850), "\xC3\xA9");         // DOS Latin-1
  EXPECT_EQ(UTF8VersPageDeCode("\xC3\xA9\xE2\x98\x83", 850), "\x82?");
  // The length 4 is given because the text holds zero bytes, which would end a plain literal
  // early. 1200 puts the low byte first, 1201 the high byte.
  EXPECT_EQ(WideVersPageDeCode(u"A\u00E9", 1200), std::string("A\0\xE9\0", 4));
  EXPECT_EQ(PageDeCodeVersWide(std::string("\0A\0\xE9", 4), 1201), u"A\u00E9");
}

TEST(ChaineUnicode, UnknownCodePageRaisesAndLeavesTheObjectAlone) {
  try {
    PageDeCodeVersWide("abc", 12345);
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_EQ(std::string(e.what()), "La page de code 12345 n'est pas install\xE9" "e");
  }
  EXPECT_TRUE(PageDeCodeVersWide("", 12345).empty());  // an empty text never asks the system
  TChaineUnicode c;
  c.AffecterEnPageDeCode(1252, "\xE9t\xE9");
  std::string t;
  // The failed request must change neither the state nor the stored code page, so the original
  // text can still be read afterwards.
  EXPECT_THROW(c.DonnerEnPageDeCode(12345, t), EConvertError);
  EXPECT_EQ(c.Etat(), 0);
  EXPECT_EQ(c.PageDeCode(), 1252);
  c.DonnerEnPageDeCode(1252, t);
  EXPECT_EQ(t, "\xE9t\xE9");
}

TEST(ChaineUnicode, StateMachineOfTheTwoForms) {
  TChaineUnicode c;
  EXPECT_EQ(c.Etat(), 2);
  c.AffecterEnPageDeCode(1252, "\xE9");
  EXPECT_EQ(c.Etat(), 0);
  c.AffecterEnPageDeCode(1252, "\xE9");  // the same text twice: unchanged
  EXPECT_EQ(c.Etat(), 0);
  std::string t;
  c.DonnerEnPageDeCode(1252, t);  // same code page: no conversion
  EXPECT_EQ(t, "\xE9");
  EXPECT_EQ(c.Etat(), 0);
  // The UTF-8 form is computed from the code page form and kept, which moves the state from 0 to
  // 2.
  c.DonnerUTF8(t);
  EXPECT_EQ(t, "\xC3\xA9");
  EXPECT_EQ(c.Etat(), 2);
  c.DonnerEnPageDeCode(20127, t);  // other code page: recomputed from UTF-8
  EXPECT_EQ(t, "e");
  EXPECT_EQ(c.Etat(), 2);
  EXPECT_EQ(c.PageDeCode(), 20127);
  c.AffecterUTF8("\xC3\xA9");  // same as the UTF-8 form: unchanged
  EXPECT_EQ(c.Etat(), 2);
  // A different UTF-8 text makes the stored code page form stale, hence state 1 until a code page
  // is asked for again.
  c.AffecterUTF8("\xE2\x82\xAC");
  EXPECT_EQ(c.Etat(), 1);
  c.DonnerEnPageDeCode(1252, t);
  EXPECT_EQ(t, "\x80");
  c.AffecterUTF8("a\nb");
  c.ConvertirFinsDeLigne(0);
  c.DonnerUTF8(t);
  EXPECT_EQ(t, "a\r\nb");
}
