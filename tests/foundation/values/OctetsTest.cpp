/*
 * Checks the little-endian byte writer and reader, over memory and over a stream.
 * EcrireDisposition and LireDisposition describe one layout and must keep the same fields in the
 * same order, because nothing in the bytes names them. That layout is compared byte by byte, read
 * back from both sources, then cut at every length. The remaining tests cover refused blocks,
 * fixed texts, the error raised on request and a stream that fills up.
 */
#include "foundation/values/Octets.h"

#include <gtest/gtest.h>

#include <memory>

#include "foundation/objects/Exception.h"
#include "foundation/objects/Flux.h"

namespace korvale {
namespace {

// One layout with every kind of field, written then read back.
void EcrireDisposition(TEcrivainOctets& e) {
  e.U8(0xAB);
  e.U16(0x1234);
  e.U32(0x04030201);
  e.I32(-2);
  e.Double(45291.75);
  // A fixed text takes its length byte plus the full 6 characters, whatever the text's length.
  e.TexteCourt("Caf\xE9", 6);
  e.Bloc32(std::string("xyz"));
  e.Zeros(3);
}

struct TLu {
  uint8_t a = 0;
  uint16_t b = 0;
  uint32_t c = 0;
  int32_t d = 0;
  double e = 0;
  // The starting text "avant" lets the tests tell a block left untouched from one read as empty.
  std::string texte, bloc = "avant";
};

TLu LireDisposition(TLecteurOctets& l) {
  TLu r;
  r.a = l.U8();
  r.b = l.U16();
  r.c = l.U32();
  r.d = l.I32();
  r.e = l.Double();
  r.texte = l.TexteCourt(6);
  l.Bloc32(r.bloc);
  // Has to skip as many bytes as Zeros wrote, so that nothing remains at the end.
  l.Sauter(3);
  return r;
}

std::string Disposition() {
  std::string s;
  TEcrivainOctets e(s);
  EcrireDisposition(e);
  EXPECT_TRUE(e.Ok());
  EXPECT_EQ(e.Ecrits(), s.size());
  return s;
}

TEST(Octets, LittleEndianBytesOfEachField) {
  const std::string s = Disposition();
  // The two 7s are the fixed text (1 + 6) and the counted block (4 + 3); the total is 36 bytes.
  ASSERT_EQ(s.size(), 1u + 2 + 4 + 4 + 8 + 7 + 7 + 3);
  EXPECT_EQ(s.substr(0, 11), std::string("\xAB\x34\x12\x01\x02\x03\x04\xFE\xFF\xFF\xFF", 11));
  // Offset 19 is 1 + 2 + 4 + 4 + 8, the end of the double; the block follows at 19 + 7 = 26.
  EXPECT_EQ(s.substr(19, 7), std::string("\x04" "Caf\xE9\0\0", 7));  // length, text, zero-filled
  EXPECT_EQ(s.substr(26, 7), std::string("\x03\0\0\0xyz", 7));
}

TEST(Octets, MemoryAndStreamReadTheSameLayout) {
  const std::string s = Disposition();
  TLecteurOctets memoire(s);
  TFluxMemoire flux(s);
  TLecteurOctets depuisFlux(flux);
  for (TLecteurOctets* l : {&memoire, &depuisFlux}) {
    const TLu r = LireDisposition(*l);
    EXPECT_TRUE(l->Ok());
    EXPECT_EQ(l->Reste(), 0u);
    EXPECT_EQ(l->Lus(), s.size());
    EXPECT_EQ(r.a, 0xAB);
    EXPECT_EQ(r.b, 0x1234);
    EXPECT_EQ(r.c, 0x04030201u);
    EXPECT_EQ(r.d, -2);
    EXPECT_EQ(r.e, 45291.75);
    EXPECT_EQ(r.texte, "Caf\xE9");
    EXPECT_EQ(r.bloc, "xyz");
  }
}

// Every cut of the layout fails the reader without reading past the end; a stream keeps its
// position at the start of the read that did not fit, and the counted block is left as it was.
TEST(Octets, EveryShortReadFailsAndStaysFailed) {
  const std::string s = Disposition();
  // Stops one byte before the full size, so every cut lacks at least one byte.
  for (size_t coupe = 0; coupe < s.size(); ++coupe) {
    const std::unique_ptr<uint8_t[]> exact(new uint8_t[coupe + 1]);  // nothing readable after the cut
    std::memcpy(exact.get(), s.data(), coupe);
    TLecteurOctets memoire(exact.get(), coupe);
    TFluxMemoire flux(s.substr(0, coupe));
    TLecteurOctets depuisFlux(flux);
    for (TLecteurOctets* l : {&memoire, &depuisFlux}) {
      const TLu r = LireDisposition(*l);
      EXPECT_FALSE(l->Ok()) << coupe;
      EXPECT_GT(l->Manque(), 0u) << coupe;
      EXPECT_LE(l->Lus(), coupe);
      EXPECT_EQ(l->Reste(), 0u);
      // The block ends at byte 33. Cuts at 33, 34 or 35 only lose trailing zeros, and there the
      // block has been read in full.
      if (coupe < 33) {
        EXPECT_EQ(r.bloc, "avant") << coupe;
      }
      // Failure is sticky: later reads give 0 instead of resuming at a smaller field that would
      // fit.
      EXPECT_EQ(l->U8(), 0) << "a failed reader reads nothing more";
    }
    EXPECT_EQ(static_cast<size_t>(flux.Position()), depuisFlux.Lus()) << coupe;
  }
}

TEST(Octets, CountedBlockBeyondTheDataOrTheLimitIsRefusedBeforeAllocating) {
  struct TCas {
    std::string octets;
    size_t maximum;
  };
  const TCas cas[] = {
      {std::string("\xFF\xFF\xFF\xFF", 4), SIZE_MAX},  // four billion bytes announced
      {std::string("\x05\0\0\0abcd", 8), SIZE_MAX},   // one byte short
      {std::string("\x05\0\0\0abcde", 9), 4},         // over the caller's limit
  };
  for (const TCas& c : cas) {
    TLecteurOctets l(c.octets);
    // Non-empty contents show that a refused block neither clears nor resizes its destination; the
    // text version gets the same check.
    std::vector<uint8_t> bloc{1, 2};
    EXPECT_FALSE(l.Bloc32(bloc, c.maximum));
    EXPECT_EQ(bloc, (std::vector<uint8_t>{1, 2}));
    EXPECT_FALSE(l.Ok());
    TLecteurOctets l2(c.octets);
    std::string texte = "avant";
    EXPECT_FALSE(l2.Bloc32(texte, c.maximum));
    EXPECT_EQ(texte, "avant");
  }
}

TEST(Octets, FixedTextClampsItsLengthByte) {
  const std::string champ("\xC8" "abc", 4);  // announces 200 characters in a field of 3
  TLecteurOctets l(champ);
  EXPECT_EQ(l.TexteCourt(3), "abc");
  TTexteCourt<3> t;
  // Writing cuts the text to the field's capacity, just as reading limits a length byte that is
  // too large.
  t.Ecrire("abcdef");
  EXPECT_EQ(t.Lire(), "abc");
  std::string s;
  TEcrivainOctets e(s);
  e.Ecrire(t);
  TLecteurOctets relu(s);
  TTexteCourt<3> u;
  ASSERT_TRUE(relu.Lire(u));
  EXPECT_EQ(u.Lire(), "abc");
}

TEST(Octets, ReadErrorRaisesOnlyWhenAsked) {
  TLecteurOctets l(std::string_view("\x01", 1));
  // This read uses the only byte, so the first Exiger passes; the U32 after it finds nothing left
  // and only marks the reader as failed.
  l.U8();
  EXPECT_NO_THROW(l.Exiger("lecture"));
  l.U32();
  try {
    l.Exiger("Bloc tronqu\xE9");
    FAIL();
  } catch (const EReadError& e) {
    EXPECT_EQ(e.Message(), "Bloc tronqu\xE9");
  }
}

// A stream that takes at most `place` bytes.
class TFluxPlein : public TFluxMemoire {
 public:
  explicit TFluxPlein(int32_t place) : place_(place) {}
  int32_t Ecrire(const void* tampon, int32_t nombre) override {
    // Takes what still fits and returns the shortened count, which is how the writer learns that
    // the stream is full.
    const int32_t n = std::min(nombre, place_);
    place_ -= n;
    return TFluxMemoire::Ecrire(tampon, n);
  }

 private:
  int32_t place_;
};

TEST(Octets, WriterOnAFullStreamFailsAndStops) {
  TFluxPlein flux(6);
  TEcrivainOctets e(flux);
  EXPECT_TRUE(e.U32(1));
  // After the first four bytes only 2 places remain for another four.
  EXPECT_FALSE(e.U32(2));
  EXPECT_FALSE(e.Ok());
  // One byte might still be wanted after the failure, but a failed writer refuses it, and Ecrits
  // keeps counting only the 4 bytes of the field that went through.
  EXPECT_FALSE(e.U8(3));
  EXPECT_EQ(e.Ecrits(), 4u);
}

}  // namespace
}  // namespace korvale
