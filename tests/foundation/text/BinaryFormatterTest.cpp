/*
 * Checks the binary encoding of values, byte by byte and then by round trip. The plain formatter
 * writes values one after the other in little-endian order; the one with sizes puts a 4-byte width
 * before each fixed-width value and can group values into nested blocks. Since nothing in the
 * stream tells the type, reads must follow the order of the writes. A read that cannot be done
 * answers -1, or raises EReadError when LeverExceptions is set, and damaged streams of many shapes
 * are tried against that rule.
 */
#include "foundation/text/BinaryFormatter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

#include "foundation/objects/Exception.h"
#include "foundation/objects/ObjetSerialisable.h"

namespace korvale {
namespace {

// The cast is unchecked, so the stream must be a memory one. Four characters are enough for a
// space, two digits and the final NUL.
std::string Hex(const TFlux* flux) {
  const auto& d = static_cast<const TFluxMemoire*>(flux)->Donnees();
  std::string r;
  char t[4];
  for (uint8_t b : d) {
    std::snprintf(t, sizeof t, r.empty() ? "%02X" : " %02X", b);
    r += t;
  }
  return r;
}

// One row writes the same value through both formatters; the function takes the plain type by
// reference, and the formatter with sizes is passed as one.
struct CasEcriture {
  const char* nom;
  std::function<int32_t(TBinaryFormatter&)> ecrire;
  const char* simple;  // bytes of TBinaryFormatter
  const char* taille;  // bytes of TBinaryFormatterWithSize
};

TEST(BinaryFormatter, ByteTable) {
  // Texts carry a single byte count in both forms, as that count already serves as the width. For
  // wide texts it counts UTF-8 bytes, not characters: U+00E9 gives 2. Each half of a surrogate
  // pair is encoded alone on 3 bytes, so U+1F600 takes 6 and not the usual 4. In a GUID the first
  // three fields are little-endian and the last eight bytes keep their written order.
  const CasEcriture cas[] = {
      {"Integer -2", [](auto& f) { return f.EcrireInteger(-2); }, "FE FF FF FF", "04 00 00 00 FE FF FF FF"},
      {"Integer 5", [](auto& f) { return f.EcrireInteger(5); }, "05 00 00 00", "04 00 00 00 05 00 00 00"},
      {"Cardinal 4294967294", [](auto& f) { return f.EcrireCardinal(4294967294u); }, "FE FF FF FF",
       "04 00 00 00 FE FF FF FF"},
      {"Booleen True", [](auto& f) { return f.EcrireBooleen(true); }, "01", "01 00 00 00 01"},
      {"Char A", [](auto& f) { return f.EcrireChar('A'); }, "41", "01 00 00 00 41"},
      {"ShortInt -1", [](auto& f) { return f.EcrireShortInt(-1); }, "FF", "01 00 00 00 FF"},
      {"SmallInt -2", [](auto& f) { return f.EcrireSmallInt(-2); }, "FE FF", "02 00 00 00 FE FF"},
      {"Word 0x1234", [](auto& f) { return f.EcrireWord(0x1234); }, "34 12", "02 00 00 00 34 12"},
      {"Byte 200", [](auto& f) { return f.EcrireByte(200); }, "C8", "01 00 00 00 C8"},
      {"Int64", [](auto& f) { return f.EcrireInt64(0x0102030405060708); }, "08 07 06 05 04 03 02 01",
       "08 00 00 00 08 07 06 05 04 03 02 01"},
      {"Real 1.0", [](auto& f) { return f.EcrireReal(1.0); }, "00 00 00 00 00 00 F0 3F",
       "08 00 00 00 00 00 00 00 00 00 F0 3F"},
      {"Extended 1.0", [](auto& f) { return f.EcrireExtended(TExtended::DepuisDouble(1.0)); },
       "00 00 00 00 00 00 00 80 FF 3F", "0A 00 00 00 00 00 00 00 00 00 00 80 FF 3F"},
      {"String abc", [](auto& f) { return f.EcrireString("abc"); }, "03 00 00 00 61 62 63",
       "03 00 00 00 61 62 63"},
      {"String empty", [](auto& f) { return f.EcrireString(""); }, "00 00 00 00", "00 00 00 00"},
      {"WideString U+00E9", [](auto& f) { return f.EcrireWideString(u"\u00E9"); }, "02 00 00 00 C3 A9",
       "02 00 00 00 C3 A9"},
      {"WideString U+20AC", [](auto& f) { return f.EcrireWideString(u"\u20AC"); }, "03 00 00 00 E2 82 AC",
       "03 00 00 00 E2 82 AC"},
      {"WideString surrogate pair", [](auto& f) { return f.EcrireWideString(u"\U0001F600"); },
       "06 00 00 00 ED A0 BD ED B8 80", "06 00 00 00 ED A0 BD ED B8 80"},
      {"Guid", [](auto& f) { return f.EcrireGuid(GuidDe("{9F05F894-1D75-4419-9290-49726A62FAA8}")); },
       "94 F8 05 9F 75 1D 19 44 92 90 49 72 6A 62 FA A8",
       "10 00 00 00 94 F8 05 9F 75 1D 19 44 92 90 49 72 6A 62 FA A8"},
      {"no object",
       [](auto& f) {
         // The result of EcrireObjet isn't used; the lambda answers the expected size itself, 4
         // bytes of count plus 3 of text.
         f.EcrireObjet(IPtr<IInterface>(), Mode<TFSComplet>());
         return 7;
       },
       "03 00 00 00 4E 49 4C", "03 00 00 00 4E 49 4C"},
  };
  for (const auto& c : cas) {
    TBinaryFormatter simple;
    const int32_t n = c.ecrire(simple);
    EXPECT_EQ(Hex(simple.DonnerFlux()), c.simple) << c.nom;
    // The value returned by a write counts all the bytes added, width included: 4 for a plain
    // Integer and 8 with its size.
    EXPECT_EQ(n, static_cast<int32_t>(simple.DonnerFlux()->Taille())) << c.nom;
    TBinaryFormatterWithSize taille;
    const int32_t m = c.ecrire(taille);
    EXPECT_EQ(Hex(taille.DonnerFlux()), c.taille) << c.nom;
    EXPECT_EQ(m, static_cast<int32_t>(taille.DonnerFlux()->Taille())) << c.nom;
  }
}

// Writes every kind of value, reads them back, then reads every prefix of the stream: each
// truncated read answers -1 (and raises EReadError with LeverExceptions).
template <class F>
void AllerRetour() {
  // The low bits of this mantissa don't fit in a double, so a codec that passed through one would
  // fail the bit for bit comparison.
  const TExtended ext = [] {
    TExtended e;
    const uint8_t o[10] = {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0xF1, 0x23, 0xC4};
    std::memcpy(e.octets, o, 10);
    return e;
  }();
  const TGUID guid = GuidDe("{E9500582-8844-43F5-AF12-3923B0E5892D}");
  F ecrivain;
  ecrivain.EcrireBooleen(true);
  ecrivain.EcrireChar('z');
  ecrivain.EcrireShortInt(-100);
  ecrivain.EcrireSmallInt(-30000);
  ecrivain.EcrireInteger(-2000000000);
  ecrivain.EcrireInt64(INT64_MIN);
  ecrivain.EcrireByte(255);
  ecrivain.EcrireWord(65535);
  ecrivain.EcrireCardinal(4000000000u);
  ecrivain.EcrireReal(-0.1);
  ecrivain.EcrireExtended(ext);
  ecrivain.EcrireString("\xE9t\xE9");
  ecrivain.EcrireWideString(u"\u00E9t\u00E9 \u20AC");
  ecrivain.EcrireGuid(guid);
  // A reference into the writer's own stream, so the writer must stay alive and unchanged while
  // the prefixes are cut from it.
  const auto& octets = static_cast<TFluxMemoire*>(ecrivain.DonnerFlux())->Donnees();

  auto lireTout = [&](F& f) -> int32_t {
    bool b = false;
    char c = 0;
    int8_t s8 = 0;
    int16_t s16 = 0;
    int32_t s32 = 0;
    int64_t s64 = 0;
    uint8_t u8 = 0;
    uint16_t u16 = 0;
    uint32_t u32 = 0;
    double d = 0;
    TExtended e;
    std::string s;
    std::u16string w;
    TGUID g;
    // The elements of a braced list are evaluated from left to right, which keeps the reads in the
    // order of the writes. All of them run before the results are examined, so after a failed read
    // the following ones are tried too and must cope with what is left.
    const int32_t r[] = {f.LireBooleen(b), f.LireChar(c),   f.LireShortInt(s8), f.LireSmallInt(s16),
                         f.LireInteger(s32), f.LireInt64(s64), f.LireByte(u8),   f.LireWord(u16),
                         f.LireCardinal(u32), f.LireReal(d),  f.LireExtended(e), f.LireString(s),
                         f.LireWideString(w), f.LireGuid(g)};
    // Leaving at the first -1 comes before the value checks; a truncated stream would otherwise
    // report wrong values as failures.
    for (int32_t x : r)
      if (x == -1) return -1;
    EXPECT_TRUE(b);
    EXPECT_EQ(c, 'z');
    EXPECT_EQ(s8, -100);
    EXPECT_EQ(s16, -30000);
    EXPECT_EQ(s32, -2000000000);
    EXPECT_EQ(s64, INT64_MIN);
    EXPECT_EQ(u8, 255);
    EXPECT_EQ(u16, 65535);
    EXPECT_EQ(u32, 4000000000u);
    EXPECT_EQ(d, -0.1);
    EXPECT_EQ(e, ext);  // bit for bit
    EXPECT_EQ(s, "\xE9t\xE9");
    EXPECT_EQ(w, u"\u00E9t\u00E9 \u20AC");
    EXPECT_EQ(g, guid);
    return 0;
  };

  {
    F lecteur(new TFluxMemoire(std::string(octets.begin(), octets.end())), true);
    EXPECT_EQ(lireTout(lecteur), 0);
    // Nothing may be left over: the reads consume exactly the bytes written.
    EXPECT_EQ(lecteur.DonnerFlux()->Restant(), 0);
  }
  // Starts at 0, the empty stream, and stops one byte short of the full length, so even losing
  // only the last byte of the GUID must be noticed.
  for (size_t longueur = 0; longueur < octets.size(); ++longueur) {
    const std::string tronque(octets.begin(), octets.begin() + static_cast<long>(longueur));
    F lecteur(new TFluxMemoire(tronque), true);
    EXPECT_EQ(lireTout(lecteur), -1) << longueur;
    // A second stream is built because the first reader has already moved through its own.
    F leveur(new TFluxMemoire(tronque), true);
    leveur.LeverExceptions = true;
    EXPECT_THROW(lireTout(leveur), EReadError) << longueur;
  }
}

TEST(BinaryFormatter, RoundTripAndEveryTruncationFails) { AllerRetour<TBinaryFormatter>(); }
TEST(BinaryFormatterWithSize, RoundTripAndEveryTruncationFails) { AllerRetour<TBinaryFormatterWithSize>(); }

TEST(BinaryFormatter, MalformedCounts) {
  {  // a negative count reads as empty after consuming 4 bytes
    // The literal is split so that a, b and c aren't taken as hex digits. The four FF bytes are a
    // count of -1.
    TBinaryFormatter f(new TFluxMemoire(std::string("\xFF\xFF\xFF\xFF" "abc", 7)), true);
    std::string s = "avant";
    EXPECT_EQ(f.LireString(s), 4);
    EXPECT_EQ(s, "");
    EXPECT_EQ(f.DonnerFlux()->Position(), 4);
  }
  {  // a count past the end: -1, nothing allocated, raises with LeverExceptions
    // The bytes give 0x7FFFFFFF, the largest positive count, with only 3 bytes behind it.
    const std::string flux("\xFF\xFF\xFF\x7F" "abc", 7);
    TBinaryFormatter f(new TFluxMemoire(flux), true);
    std::string s;
    EXPECT_EQ(f.LireString(s), -1);
    EXPECT_EQ(s, "");
    TBinaryFormatter g(new TFluxMemoire(flux), true);
    g.LeverExceptions = true;
    try {
      g.LireString(s);
      // Reached only if the read didn't raise.
      ADD_FAILURE();
    } catch (const EReadError& e) {
      EXPECT_EQ(e.Message(), "Erreur de lecture du flux");
      EXPECT_STREQ(e.ClassName(), "EReadError");
    }
  }
  {  // LireInteger on 2 bytes
    TBinaryFormatter f(new TFluxMemoire(std::string("\x01\x02", 2)), true);
    int32_t v = 0;
    EXPECT_EQ(f.LireInteger(v), -1);
  }
  {  // malformed UTF-8 gives an empty text
    // A lead byte with nothing after it, one followed by a plain letter, a three-byte sequence cut
    // short, and a bad sequence in mid-text. In the last case the valid a is dropped as well: one
    // error empties the whole text.
    for (const char* mauvais : {"\xC3", "\xC3\x41", "\xE2\x82", "a\xE2\x41\x41"}) {
      TBinaryFormatter f;
      f.EcrireString(mauvais);
      f.DonnerFlux()->DefinirPosition(0);
      std::u16string w = u"x";
      // The bytes are consumed even though the text is refused, for example 4 + 1 = 5 for the
      // first case, so a following read would start at the right place.
      EXPECT_EQ(f.LireWideString(w), static_cast<int32_t>(4 + std::strlen(mauvais)));
      EXPECT_EQ(w, u"") << mauvais;
    }
  }
}

TEST(BinaryFormatterWithSize, OtherWidthIsSkippedAndVariableKept) {
  // Thirteen bytes: a value of width 4, then a Boolean of width 1. Reading a Boolean first meets
  // width 4 where it wants 1, so it skips 4 + 4 = 8 bytes and leaves the variable alone.
  TBinaryFormatterWithSize f(new TFluxMemoire(std::string("\x04\x00\x00\x00" "wxyz" "\x01\x00\x00\x00\x01", 13)), true);
  bool b = false;
  EXPECT_EQ(f.LireBooleen(b), -1);
  EXPECT_FALSE(b);
  EXPECT_EQ(f.DonnerFlux()->Position(), 8);
  EXPECT_EQ(f.LireBooleen(b), 5);  // the next read starts after the skipped value
  EXPECT_TRUE(b);

  // A stored width past the end, or negative, never moves outside the stream.
  TBinaryFormatterWithSize g(new TFluxMemoire(std::string("\x00\x01\x00\x00" "ab", 6)), true);
  int32_t v = 9;
  EXPECT_EQ(g.LireInteger(v), -1);
  EXPECT_EQ(v, 9);
  EXPECT_EQ(g.DonnerFlux()->Position(), 6);
  // The stored width is -4. Following it would bring the position back to 0 and the same width
  // would be read again; it stays at 4, just after the width.
  TBinaryFormatterWithSize h(new TFluxMemoire(std::string("\xFC\xFF\xFF\xFF" "abcd", 8)), true);
  EXPECT_EQ(h.LireInteger(v), -1);
  EXPECT_EQ(h.DonnerFlux()->Position(), 4);

  TBinaryFormatterWithSize leveur(new TFluxMemoire(std::string("\x04\x00\x00\x00" "wxyz", 8)), true);
  leveur.LeverExceptions = true;
  EXPECT_THROW(leveur.LireBooleen(b), EReadError);
}

TEST(BinaryFormatterWithSize, NestedBlocks) {
  TBinaryFormatterWithSize f;
  EXPECT_EQ(f.FermerBlocEcriture(), -1);
  EXPECT_EQ(f.OuvrirBlocEcriture(), 0);
  f.EcrireInteger(7);
  // The block size counts the content without itself, 4 + 4 = 8, while the value returned includes
  // its own 4 bytes, which makes 12.
  EXPECT_EQ(f.FermerBlocEcriture(), 12);
  EXPECT_EQ(Hex(f.DonnerFlux()), "08 00 00 00 04 00 00 00 07 00 00 00");

  // Nested: outer { inner { 1 } 2 } 3, the inner level's buffer reused across blocks.
  f.OuvrirBlocEcriture();
  // Each inner block takes 4 bytes of size and 5 of content, 9 in all. With the 5 bytes of the
  // value 2, the outer content is 9 + 9 + 5 = 23 bytes.
  f.OuvrirBlocEcriture();
  f.EcrireByte(1);
  f.FermerBlocEcriture();
  f.OuvrirBlocEcriture();
  f.EcrireString("x");
  f.FermerBlocEcriture();
  f.EcrireByte(2);
  f.FermerBlocEcriture();
  f.EcrireByte(3);

  f.DonnerFlux()->DefinirPosition(0);
  std::string nom = "nom";
  int32_t sept = 0;
  // Opening for reading answers the full 12 bytes, size included. The stream holds no block name,
  // so the variable passed in is emptied.
  EXPECT_EQ(f.OuvrirBlocLecture(nom), 12);
  EXPECT_EQ(nom, "");
  EXPECT_EQ(f.LireInteger(sept), 8);
  EXPECT_EQ(f.FermerBlocLecture(), 0);
  EXPECT_EQ(sept, 7);

  uint8_t octet = 0;
  f.OuvrirBlocLecture(nom);
  f.OuvrirBlocLecture(nom);
  EXPECT_EQ(f.Profondeur(), 2);
  f.FermerBlocLecture();  // the unread byte 1 is skipped
  f.OuvrirBlocLecture(nom);
  std::string x;
  f.LireString(x);
  EXPECT_EQ(x, "x");
  f.FermerBlocLecture();
  f.LireByte(octet);
  EXPECT_EQ(octet, 2);
  f.FermerBlocLecture();
  f.LireByte(octet);
  EXPECT_EQ(octet, 3);
  // With no block open, closing answers -1, as it does on the writing side.
  EXPECT_EQ(f.FermerBlocLecture(), -1);
}

TEST(Extended, CodecOfDoubles) {
  for (double d : {0.0, -0.0, 1.0, -2.5, 0.1, 1e300, -1e-300, 5e-324, std::numeric_limits<double>::max(),
                   std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()}) {
    const TExtended e = TExtended::DepuisDouble(d);
    const double retour = e.VersDouble();
    // Bytes are compared and not values, as -0.0 == 0.0 would hide a lost sign. 5e-324, the
    // smallest subnormal, must also come back intact.
    EXPECT_EQ(std::memcmp(&retour, &d, 8), 0) << d;
  }
  // NaN is checked apart because its exact bits aren't required to survive, only that it is still
  // a NaN.
  EXPECT_TRUE(std::isnan(TExtended::DepuisDouble(std::nan("")).VersDouble()));
  // 1/3 in extended precision rounds to the nearest double.
  const uint8_t tiers[10] = {0xAB, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xFD, 0x3F};
  TExtended e;
  std::memcpy(e.octets, tiers, 10);
  EXPECT_EQ(e.VersDouble(), 1.0 / 3.0);
}

}  // namespace
}  // namespace korvale
