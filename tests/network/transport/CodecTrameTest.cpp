/*
 * Checks the codec that turns messages into frames and reads them back from a growing receive
 * buffer. A frame is a 6-byte header (version, mode, payload length with the low byte first)
 * followed by a zlib stream of the message, or by an enciphered frame in mode 2. Reading hands
 * messages to a transport in order, leaves an incomplete frame in the buffer, and answers
 * malformed input by emptying the buffer and reporting the peer. The fixture supplies fakes that
 * record what was dispatched and reported. Other tests cover compression choices, size limits,
 * encryption, HTTP tunnelling and random damage.
 */
#include "network/transport/CodecTrame.h"

#include <gtest/gtest.h>
#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "foundation/values/Octets.h"

namespace korvale {
namespace {

using PtrBuffer = IPtr<TBufferDynamique>;

struct Signalement {
  std::string raison, adresse;
  bool suspect;
};

// Records the reports and copies the text out of the views, which need not outlive the call.
class ListeNoireFactice : public ISignaleurListeNoire {
public:
  std::vector<Signalement> signalements;
  void SignalerEvenement(std::string_view raison, std::string_view adresse, bool suspect,
                         std::string_view) override {
    signalements.push_back({std::string(raison), std::string(adresse), suspect});
  }
};

struct Recu {
  uint32_t code;
  TypeDestination destination;
  std::vector<uint8_t> donnees;
  bool avecPointeur;
};

// Stands for the connection that receives the messages. Its public fields let a test switch it
// off, turn on the tunnel, lower the frame limit or make it stop the reading.
class TransportFactice : public IRecepteurTrames {
public:
  bool actif = true;
  bool tunnel = false;
  int arreterApres = -1;
  std::vector<Recu> recus;
  uint32_t tailleMaximale = TailleMaximaleTrame;
  bool EstActif() const override { return actif; }
  bool ModeTunnelHttp() const override { return tunnel; }
  uint32_t DonnerTailleMaximaleTrame() const override { return tailleMaximale; }
  bool TraiterOrdreReseau(std::string_view, const TypeDestination& d, uint32_t l,
                          const uint8_t* p, uint32_t code) override {
    // Empty data arrives as a null pointer with length 0. Adding 0 to null is valid in C++ and
    // gives an empty vector, so avecPointeur is what keeps the trace of the null.
    recus.push_back({code, d, std::vector<uint8_t>(p, p + l), p != nullptr});
    // Answers false once the total number of recorded messages reaches arreterApres; a negative
    // value sets no limit. Messages from earlier reads count too unless recus was cleared.
    return arreterApres < 0 || static_cast<int>(recus.size()) < arreterApres;
  }
};

class Codec : public ::testing::Test {
protected:
  TCodecTrame codec;
  PtrBuffer buffer = PtrBuffer::Adopter(TBufferDynamique::Creer());
  ListeNoireFactice listeNoire;
  TransportFactice transport;
  ReglageChiffrement reception;

  std::vector<uint8_t> Trame(uint32_t code, const std::string& donnees,
                             TypeDestination d = {7, 2}) {
    std::vector<uint8_t> t;
    EXPECT_TRUE(codec.EncoderMessage(code, d, reinterpret_cast<const uint8_t*>(donnees.data()),
                                     static_cast<uint32_t>(donnees.size()), t));
    return t;
  }
  // Appends bytes as one network read would, so a test decides where a frame is cut.
  void Arrivee(const std::vector<uint8_t>& o) {
    buffer->Ajouter(o.data(), static_cast<uint32_t>(o.size()));
  }
  // Returns the number of frames handled. This includes frames that were swallowed, which reach
  // the transport as code 0 without data.
  uint32_t Lire() { return codec.LireTrames(transport, *buffer, "10.0.0.9", reception, &listeNoire); }
  // Expects exactly one report, so a test that provokes several offences must clear signalements
  // between them.
  void AttendreMalformee() {
    ASSERT_EQ(listeNoire.signalements.size(), 1u);
    EXPECT_EQ(listeNoire.signalements[0].raison, "EchangeDonn\xE9" "es");
    EXPECT_EQ(listeNoire.signalements[0].adresse, "10.0.0.9");
    EXPECT_TRUE(listeNoire.signalements[0].suspect);
    EXPECT_EQ(buffer->DonnerTailleDisponible(), 0u);
  }
};

// Builds a header alone. The length n is written as given, which lets tests announce payloads that
// are too long, negative or not there yet.
std::vector<uint8_t> Entete(uint8_t version, uint8_t mode, uint32_t n) {
  std::vector<uint8_t> e(6);
  e[0] = version;
  e[1] = mode;
  octets_le::EcrireU32(&e[2], n);
  return e;
}

TEST_F(Codec, FrameLayoutIsOneZlibStreamOfTheMessage) {
  std::vector<uint8_t> t = Trame(0x70001, "abc", {0x01020304, 5});
  ASSERT_GE(t.size(), 6u);
  EXPECT_EQ(t[0], 1);
  EXPECT_EQ(t[1], 1);
  EXPECT_EQ(octets_le::LireU32(&t[2]), t.size() - 6);
  std::vector<uint8_t> message(64);
  uLongf n = message.size();
  ASSERT_EQ(uncompress(message.data(), &n, t.data() + 6, t.size() - 6), Z_OK);
  message.resize(n);
  // The message starts with two bytes, 1 and 0, then the code in four bytes, the destination in
  // four plus one, and the data length in four. All these numbers have their low byte first. That
  // makes 15 bytes ahead of the data, with the data length at offset 11.
  const std::vector<uint8_t> attendu = {1, 0, 0x01, 0, 7, 0, 4, 3, 2, 1, 5, 3, 0, 0, 0, 'a', 'b', 'c'};
  EXPECT_EQ(message, attendu);
}

// Messages of at most 512 bytes go as zlib's stored form, those up to 4 KiB deflated by the
// short-frame encoder, larger ones by libdeflate at its level 1: each the same bytes as a fresh
// compressor of its kind gives, a standard zlib stream that zlib itself inflates back to the
// message.
TEST_F(Codec, SmallMessagesAreStoredShortOnesDeflatedByTheShortEncoderLargerOnesAtLevelOne) {
  enum Forme { Stocke, Court, Libdeflate };
  // The sizes sit on the limits once the 15-byte message header is added: 497 makes 512 and 498
  // makes 513, 4081 makes 4096 and 4082 makes 4097. The last two rows return to smaller sizes
  // after large ones, to show that a codec already used gives the same bytes as a fresh
  // compressor.
  const struct {
    size_t donnees;
    Forme forme;
  } cas[] = {{0, Stocke},    {3, Stocke},        {497, Stocke},      {498, Court},      {4000, Court},
             {4081, Court},  {4082, Libdeflate}, {6000, Libdeflate}, {4000, Court},     {20, Stocke}};
  libdeflate_compressor* frais = libdeflate_alloc_compressor(1);
  ASSERT_NE(frais, nullptr);
  for (const auto& c : cas) {
    SCOPED_TRACE(std::to_string(c.donnees) + " bytes");
    std::string donnees;
    // The pattern repeats every 10 characters and shifts by one every 97, so the data compresses
    // well without being uniform.
    for (size_t i = 0; i < c.donnees; ++i) donnees += static_cast<char>("abcab,1234"[i % 10] + i / 97);
    const std::vector<uint8_t> t = Trame(9, donnees);
    std::vector<uint8_t> message;
    TCodecTrame::ConstruireMessage(9, {7, 2}, reinterpret_cast<const uint8_t*>(donnees.data()),
                                   static_cast<uint32_t>(donnees.size()), message);
    std::vector<uint8_t> attendu(compressBound(message.size()) + 64);
    size_t m = attendu.size();
    if (c.forme == Stocke) {
      uLongf n = attendu.size();
      ASSERT_EQ(compress2(attendu.data(), &n, message.data(), message.size(), Z_NO_COMPRESSION), Z_OK);
      m = n;
    } else if (c.forme == Court) {
      TDeflateCourt court;
      attendu.resize(std::max(attendu.size(), TDeflateCourt::Borne(static_cast<uint32_t>(message.size()))));
      m = court.Compresser(message.data(), static_cast<uint32_t>(message.size()), attendu.data());
      ASSERT_GT(m, 0u);
    } else {
      m = libdeflate_zlib_compress(frais, message.data(), message.size(), attendu.data(), attendu.size());
      ASSERT_GT(m, 0u);
    }
    EXPECT_EQ(std::vector<uint8_t>(t.begin() + 6, t.end()), std::vector<uint8_t>(attendu.begin(), attendu.begin() + m));
    EXPECT_EQ(octets_le::LireU32(&t[2]), t.size() - 6);
    // The spare byte lets an output that is one byte too long show up in the comparison.
    std::vector<uint8_t> inflate(message.size() + 1);
    uLongf n = inflate.size();
    ASSERT_EQ(uncompress(inflate.data(), &n, t.data() + 6, t.size() - 6), Z_OK);
    EXPECT_EQ(std::vector<uint8_t>(inflate.begin(), inflate.begin() + n), message);
    Arrivee(t);
    ASSERT_EQ(Lire(), 1u);
    ASSERT_EQ(transport.recus.back().donnees, std::vector<uint8_t>(donnees.begin(), donnees.end()));
  }
  libdeflate_free_compressor(frais);
}

// A message whose data is already compressed (a stream's block) is stored as it is up to what
// one stored block holds, and deflated as any other above; both read back.
TEST_F(Codec, AlreadyCompressedDataIsStoredNotDeflatedAgain) {
  std::mt19937 alea(11);
  // With the 15-byte header these make 4123, 65535 and 65536 bytes. One stored block holds at most
  // 65535, so the last size is the first to be deflated despite the flag.
  for (size_t donnees : {size_t(4108), size_t(65535 - 15), size_t(65535 - 14)}) {
    SCOPED_TRACE(std::to_string(donnees) + " bytes");
    std::vector<uint8_t> d(donnees);
    // Every third byte is the same letter, so the data can still shrink. The ordinary frame is
    // therefore smaller, and it is the flag, not the content, that causes the storing.
    for (size_t i = 0; i < donnees; ++i) d[i] = i % 3 ? static_cast<uint8_t>(alea()) : 'a';
    std::vector<uint8_t> message, stockee, ordinaire;
    TCodecTrame::ConstruireMessage(0x50005, {7, 2}, d.data(), static_cast<uint32_t>(d.size()), message);
    ASSERT_TRUE(codec.CompresserTrame(message.data(), static_cast<uint32_t>(message.size()), stockee, true));
    ASSERT_TRUE(codec.CompresserTrame(message.data(), static_cast<uint32_t>(message.size()), ordinaire));
    if (message.size() <= 65535) {
      std::vector<uint8_t> attendu(compressBound(message.size()));
      uLongf n = attendu.size();
      ASSERT_EQ(compress2(attendu.data(), &n, message.data(), message.size(), Z_NO_COMPRESSION), Z_OK);
      EXPECT_EQ(std::vector<uint8_t>(stockee.begin() + 6, stockee.end()),
                std::vector<uint8_t>(attendu.begin(), attendu.begin() + n));
      EXPECT_LT(ordinaire.size(), stockee.size());
    } else {
      EXPECT_EQ(stockee, ordinaire);
    }
    Arrivee(stockee);
    ASSERT_EQ(Lire(), 1u);
    EXPECT_EQ(transport.recus.back().donnees, d);
  }
}

// Deflated frames of every size class, from just above the stored size to 1 MiB, random and
// repetitive: each payload inflates with plain zlib to the message, and reads back through the
// codec, with libdeflate alone and with the short-frame encoder up to 4 KiB. Payloads deflated by
// other compressors (zlib's default level, libdeflate's level 1, as older peers send them) read
// back too.
TEST_F(Codec, DeflatedFramesInflateWithZlibAndReadBack) {
  const size_t tailles[] = {498, 700, 1009, 2033, 3000, 4081, 4082, 8192, 65536, 1u << 20};
  std::mt19937 alea(3);
  libdeflate_compressor* ld = libdeflate_alloc_compressor(1);
  ASSERT_NE(ld, nullptr);
  for (int forme = 0; forme < 6; ++forme) {
    // Shapes 0 to 2 run with the short encoder off, and 3 to 5 repeat the same three kinds of
    // content with it on. The content is random, strictly repetitive, or a mixture, chosen by
    // forme % 3.
    codec.AffecterTailleMaximaleDeflateCourt(forme < 3 ? 0 : 4096);
    for (size_t n : tailles) {
      SCOPED_TRACE(std::to_string(n) + " bytes, shape " + std::to_string(forme));
      std::string donnees(n, '\0');
      for (size_t i = 0; i < n; ++i)
        donnees[i] = forme % 3 == 0   ? static_cast<char>(alea())
                     : forme % 3 == 1 ? "Eleve;Note;Coef;"[i % 16]
                                  : static_cast<char>((i % 11 < 3) ? alea() % 8 : "MartinDupont"[alea() % 12]);
      std::vector<uint8_t> message;
      TCodecTrame::ConstruireMessage(5, {7, 2}, reinterpret_cast<const uint8_t*>(donnees.data()),
                                     static_cast<uint32_t>(n), message);
      const std::vector<uint8_t> t = Trame(5, donnees);
      ASSERT_EQ(octets_le::LireU32(&t[2]), t.size() - 6);
      std::vector<uint8_t> inflate(message.size() + 1);
      uLongf m = inflate.size();
      ASSERT_EQ(uncompress(inflate.data(), &m, t.data() + 6, t.size() - 6), Z_OK);
      inflate.resize(m);
      EXPECT_EQ(inflate, message);
      // The same message as zlib's default level and libdeflate's level 1 deflate it.
      std::vector<uint8_t> z(compressBound(message.size()));
      uLongf nz = z.size();
      ASSERT_EQ(compress2(z.data(), &nz, message.data(), message.size(), Z_DEFAULT_COMPRESSION), Z_OK);
      std::vector<uint8_t> l(libdeflate_zlib_compress_bound(ld, message.size()));
      l.resize(libdeflate_zlib_compress(ld, message.data(), message.size(), l.data(), l.size()));
      ASSERT_FALSE(l.empty());
      for (const auto& charge : {std::vector<uint8_t>(t.begin() + 6, t.end()),
                                 std::vector<uint8_t>(z.begin(), z.begin() + static_cast<long>(nz)), l}) {
        // The three payloads get a header built by hand, so the reader meets streams that its own
        // encoder would not have chosen.
        std::vector<uint8_t> trame = Entete(1, 1, static_cast<uint32_t>(charge.size()));
        trame.insert(trame.end(), charge.begin(), charge.end());
        Arrivee(trame);
        ASSERT_EQ(Lire(), 1u);
        EXPECT_TRUE(transport.recus.back().donnees == std::vector<uint8_t>(donnees.begin(), donnees.end()));
      }
    }
  }
  libdeflate_free_compressor(ld);
  EXPECT_TRUE(listeNoire.signalements.empty());
}

TEST_F(Codec, FrameFedOneByteAtATimeIsDispatchedOnceWhole) {
  std::vector<uint8_t> t = Trame(42, "donnees du message");
  for (size_t i = 0; i < t.size(); ++i) {
    Arrivee({t[i]});
    Lire();
    if (i + 1 < t.size()) {
      ASSERT_TRUE(transport.recus.empty()) << i;
      // The codec may not take the header out while the payload is missing, or the next read would
      // start in the middle of the frame.
      EXPECT_EQ(buffer->DonnerTailleDisponible(), i + 1);  // nothing consumed
    }
  }
  ASSERT_EQ(transport.recus.size(), 1u);
  EXPECT_EQ(transport.recus[0].code, 42u);
  EXPECT_EQ(transport.recus[0].destination, (TypeDestination{7, 2}));
  EXPECT_EQ(std::string(transport.recus[0].donnees.begin(), transport.recus[0].donnees.end()),
            "donnees du message");
  EXPECT_TRUE(buffer->EstVide());
  EXPECT_TRUE(listeNoire.signalements.empty());
}

TEST_F(Codec, TwoFramesInOneReadAreBothDispatchedInOrder) {
  std::vector<uint8_t> a = Trame(1, "premier"), b = Trame(2, ""), c = Trame(3, "troisieme");
  std::vector<uint8_t> tout = a;
  tout.insert(tout.end(), b.begin(), b.end());
  // Four bytes are less than a header, so not even the length of the third frame is known yet.
  tout.insert(tout.end(), c.begin(), c.begin() + 4);  // and the start of a third
  Arrivee(tout);
  EXPECT_EQ(Lire(), 2u);
  ASSERT_EQ(transport.recus.size(), 2u);
  EXPECT_EQ(transport.recus[0].code, 1u);
  EXPECT_EQ(transport.recus[1].code, 2u);
  EXPECT_FALSE(transport.recus[1].avecPointeur);  // empty data: no data given
  EXPECT_EQ(buffer->DonnerTailleDisponible(), 4u);
  Arrivee(std::vector<uint8_t>(c.begin() + 4, c.end()));
  EXPECT_EQ(Lire(), 1u);
  EXPECT_EQ(transport.recus[2].code, 3u);
}

TEST_F(Codec, HandlerAnsweringFalseOrInactiveTransportStopsReading) {
  std::vector<uint8_t> a = Trame(1, "x"), b = Trame(2, "y");
  a.insert(a.end(), b.begin(), b.end());
  Arrivee(a);
  transport.arreterApres = 1;
  EXPECT_EQ(Lire(), 1u);
  // The frame whose handler answered false is still consumed and counted; the second one stays
  // whole in the buffer.
  EXPECT_EQ(buffer->DonnerTailleDisponible(), b.size());
  transport.actif = false;
  // An inactive transport consumes nothing, which is why the second frame can be read once it is
  // active again.
  EXPECT_EQ(Lire(), 0u);
  transport.actif = true;
  transport.arreterApres = -1;
  EXPECT_EQ(Lire(), 1u);
}

TEST_F(Codec, PayloadLengthLimits) {
  // Exactly 10 MiB of payload is accepted (here a stored zlib stream that
  // inflates to a message with data).
  {
    std::vector<uint8_t> message;
    // The 2000 bytes held back leave room for the message header, the headers of the stored blocks
    // and the zlib framing, so the stream fits under the limit and can be padded up to it exactly.
    std::vector<uint8_t> donnees(TailleMaximaleTrame - 2000, 0x5A);
    TCodecTrame::ConstruireMessage(9, {1, 2}, donnees.data(), static_cast<uint32_t>(donnees.size()), message);
    std::vector<uint8_t> z(TailleMaximaleTrame);
    z_stream s{};
    deflateInit(&s, Z_NO_COMPRESSION);
    s.next_in = message.data();
    s.avail_in = static_cast<uInt>(message.size());
    s.next_out = z.data();
    s.avail_out = static_cast<uInt>(z.size());
    // The output buffer is large enough for one call to finish the stream; a result other than
    // Z_STREAM_END would mean that it was cut.
    ASSERT_EQ(deflate(&s, Z_FINISH), Z_STREAM_END);
    const size_t n = s.total_out;
    deflateEnd(&s);
    ASSERT_LT(n, TailleMaximaleTrame);
    z.resize(n);
    z.resize(TailleMaximaleTrame, 0xEE);  // bytes after the stream's end are ignored
    auto t = Entete(1, 1, TailleMaximaleTrame);
    t.insert(t.end(), z.begin(), z.end());
    Arrivee(t);
    EXPECT_EQ(Lire(), 1u);
    ASSERT_EQ(transport.recus.size(), 1u);
    EXPECT_EQ(transport.recus[0].donnees.size(), donnees.size());
    EXPECT_TRUE(listeNoire.signalements.empty());
  }
  // 10 MiB + 1 is malformed as soon as the header is there.
  Arrivee(Entete(1, 1, TailleMaximaleTrame + 1));
  EXPECT_EQ(Lire(), 0u);
  AttendreMalformee();
}

// The transport's own bound (a connection that has not logged in): a frame within it is read
// whole, the header of a longer one is malformed before any of its payload has come.
TEST_F(Codec, TheTransportsBoundRefusesALongerFrameAtItsHeader) {
  const std::vector<uint8_t> t = Trame(9, std::string(3000, 'x'));
  // The limit applies to the payload, so the 6 header bytes are taken off. This frame then sits
  // exactly on it and must pass.
  transport.tailleMaximale = static_cast<uint32_t>(t.size() - TailleEnteteTrame);
  Arrivee(t);
  EXPECT_EQ(Lire(), 1u);
  // The frame was read; this result comes from the next attempt, which found an empty buffer.
  EXPECT_EQ(codec.DonnerDernierResultat(), ResultatLecture::Incomplete);
  transport.tailleMaximale -= 1;
  Arrivee(Entete(1, 1, transport.tailleMaximale));
  EXPECT_EQ(Lire(), 0u);  // within the bound: waits for its payload
  EXPECT_EQ(codec.DonnerDernierResultat(), ResultatLecture::Incomplete);
  // Drops the header that is still waiting for its payload, since otherwise the next header would
  // be taken for payload bytes.
  buffer->Vider();
  Arrivee(Entete(1, 1, transport.tailleMaximale + 1));
  EXPECT_EQ(Lire(), 0u);
  EXPECT_EQ(codec.DonnerDernierResultat(), ResultatLecture::Malformee);
  AttendreMalformee();
}

TEST_F(Codec, MalformedHeadersEmptyTheBufferAndAreReported) {
  struct Cas {
    const char* nom;
    std::vector<uint8_t> octets;
  };
  const std::vector<Cas> cas = {
      {"version 2", {2}},
      {"version 0", {0, 1}},
      {"mode 3", {1, 3}},
      {"negative length", Entete(1, 1, 0xFFFFFFFF)},
      {"negative length, mode 2", Entete(1, 2, 0x80000000)},
      {"length above the cap, mode 0", Entete(1, 0, TailleMaximaleTrame + 1)},
      {"not zlib", [] { auto e = Entete(1, 1, 3); e.insert(e.end(), {1, 2, 3}); return e; }()},
      {"truncated zlib", [this] {
         // Cuts 3 of the 4 checksum bytes that end a zlib stream, then corrects the length in the
         // header. The frame itself is complete, so the fault lies in the stream and the codec
         // must not wait for more.
         auto t = Trame(1, "une phrase assez longue pour compter");
         t.resize(t.size() - 3);
         octets_le::EcrireU32(&t[2], static_cast<uint32_t>(t.size() - 6));
         return t;
       }()},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    listeNoire.signalements.clear();
    transport.recus.clear();
    buffer->Vider();
    std::vector<uint8_t> o = c.octets;
    // The added bytes show that the whole buffer is emptied and not just the faulty frame. There
    // is no trusted frame boundary left at which to resume.
    o.insert(o.end(), 50, 0x11);  // and bytes behind it
    Arrivee(o);
    EXPECT_EQ(Lire(), 0u);
    EXPECT_TRUE(transport.recus.empty());
    AttendreMalformee();
  }
}

// A payload that is a valid zlib stream of the given message bytes.
std::vector<uint8_t> TrameDeMessage(const std::vector<uint8_t>& message, uint8_t mode = 1) {
  // Header and compression are correct here whatever the message holds, so a refusal can come only
  // from the message itself.
  std::vector<uint8_t> z(compressBound(message.size()));
  uLongf n = z.size();
  compress2(z.data(), &n, message.data(), message.size(), Z_DEFAULT_COMPRESSION);
  auto t = Entete(1, mode, static_cast<uint32_t>(n));
  t.insert(t.end(), z.begin(), z.begin() + n);
  return t;
}

TEST_F(Codec, MessagesThatLieAboutTheirSizeAreMalformed) {
  // Shorter than the message header.
  Arrivee(TrameDeMessage({1, 0, 5, 0, 0, 0}));
  EXPECT_EQ(Lire(), 0u);
  AttendreMalformee();
  // Data length beyond the inflated message.
  listeNoire.signalements.clear();
  std::vector<uint8_t> m;
  TCodecTrame::ConstruireMessage(5, {}, reinterpret_cast<const uint8_t*>("abc"), 3, m);
  // Offset 11 holds the data length. It now announces 4 bytes where 3 follow, and reading it as
  // given would run past the end of the inflated message.
  octets_le::EcrireU32(&m[11], 4);
  Arrivee(TrameDeMessage(m));
  EXPECT_EQ(Lire(), 0u);
  AttendreMalformee();
}

TEST_F(Codec, SmallFrameThatInflatesBeyondTheCapIsMalformed) {
  std::vector<uint8_t> donnees(TailleMaximaleTrame + 1, 0), message;
  TCodecTrame::ConstruireMessage(5, {}, donnees.data(), TailleMaximaleTrame + 1, message);
  auto t = TrameDeMessage(message);
  // The zeros compress to under 64 KiB, so the length in the header raises no objection. The limit
  // has to hold for the inflated size as well.
  EXPECT_LT(t.size(), 64u * 1024);
  Arrivee(t);
  EXPECT_EQ(Lire(), 0u);
  EXPECT_TRUE(transport.recus.empty());
  AttendreMalformee();
}

TEST_F(Codec, ModeZeroIsReadAsModeOne) {
  std::vector<uint8_t> m;
  TCodecTrame::ConstruireMessage(77, {3, 1}, reinterpret_cast<const uint8_t*>("z"), 1, m);
  Arrivee(TrameDeMessage(m, 0));
  EXPECT_EQ(Lire(), 1u);
  ASSERT_EQ(transport.recus.size(), 1u);
  EXPECT_EQ(transport.recus[0].code, 77u);
}

TEST_F(Codec, EncipheredFrames) {
  ReglageChiffrement envoi;
  envoi.mode = 2;
  envoi.AffecterCle("#SPR|secret#");
  std::vector<uint8_t> copie;
  auto t = Trame(11, "chiffre");
  auto c = codec.ChiffrerTrame(t, envoi, copie);
  ASSERT_EQ(c.size(), 6 + TClassCryptageClientRadirir::DonnerTailleBloc(static_cast<uint32_t>(t.size())));
  EXPECT_EQ(c[1], 2);
  // The length is the plain frame's size rounded down to a multiple of 16, plus 40. A plain frame
  // of 38 bytes gives 32 + 40 = 72, and 78 bytes with the outer header.
  EXPECT_EQ(octets_le::LireU32(&c[2]), (t.size() & ~15u) + 40);
  // Mode 1 frames are sent as they are.
  ReglageChiffrement clair;
  // The same address comes back, so a plain frame is passed through without a copy.
  EXPECT_EQ(codec.ChiffrerTrame(t, clair, copie).data(), t.data());

  // An owned copy, because the same enciphered bytes are fed to the codec three times below, under
  // different reception settings.
  std::vector<uint8_t> chiffree(c.begin(), c.end());
  auto suivante = Trame(12, "suivante");

  // Receive mode still 1: the enciphered frame is swallowed, the next is read.
  Arrivee(chiffree);
  Arrivee(suivante);
  // The swallowed frame counts as one of the two. It is delivered as code 0 without data, and the
  // peer is not reported, in contrast to a malformed frame.
  EXPECT_EQ(Lire(), 2u);
  ASSERT_EQ(transport.recus.size(), 2u);
  EXPECT_EQ(transport.recus[0].code, 0u);
  EXPECT_TRUE(transport.recus[0].donnees.empty());
  EXPECT_EQ(transport.recus[1].code, 12u);
  EXPECT_TRUE(listeNoire.signalements.empty());

  // Keyed: read back; a wrong key is dropped silently too.
  transport.recus.clear();
  reception.mode = 2;
  reception.AffecterCle("#SPR|secret#");
  Arrivee(chiffree);
  EXPECT_EQ(Lire(), 1u);
  ASSERT_EQ(transport.recus.size(), 1u);
  EXPECT_EQ(transport.recus[0].code, 11u);
  EXPECT_EQ(std::string(transport.recus[0].donnees.begin(), transport.recus[0].donnees.end()), "chiffre");

  transport.recus.clear();
  reception.AffecterCle("#SPR|autre#");
  Arrivee(chiffree);
  Arrivee(suivante);  // plain frames are accepted on a keyed connection
  EXPECT_EQ(Lire(), 2u);
  EXPECT_EQ(transport.recus[0].code, 0u);
  EXPECT_EQ(transport.recus[1].code, 12u);
  EXPECT_TRUE(listeNoire.signalements.empty());
}

TEST_F(Codec, EncipheredFrameWithALyingInnerHeaderIsMalformed) {
  reception.mode = 2;
  reception.AffecterCle("k");
  auto t = Trame(11, "abc");
  // The inner length counts the 6 header bytes too, so it points 6 bytes too far. The key is
  // right, so this is treated as a malformed frame and reported, whereas a wrong key is passed
  // over in silence.
  octets_le::EcrireU32(&t[2], static_cast<uint32_t>(t.size()));  // longer than what follows
  std::vector<uint8_t> copie;
  auto c = codec.ChiffrerTrame(t, reception, copie);
  Arrivee(std::vector<uint8_t>(c.begin(), c.end()));
  EXPECT_EQ(Lire(), 0u);
  AttendreMalformee();
}

TEST_F(Codec, KeyTextIsCutTo66Bytes) {
  ReglageChiffrement r;
  r.AffecterCle(std::string(80, 'k'));
  EXPECT_EQ(r.texteCle.size(), 66u);
}

TEST(Hexa, EncodesAndDecodes) {
  const uint8_t o[] = {0x00, 0x1F, 0xA0, 0xFF};
  EXPECT_EQ(CoderHexa(o, 4), "001FA0FF");
  // Encoding gives capitals, but decoding takes both cases. An odd number of digits or a character
  // outside the hexadecimal set throws.
  EXPECT_EQ(DecoderHexa("001fA0Ff"), std::vector<uint8_t>(o, o + 4));
  EXPECT_THROW(DecoderHexa("0G"), std::invalid_argument);
  EXPECT_THROW(DecoderHexa("123"), std::invalid_argument);
}

TEST(Hexa, HttpAnswerOnlyWhenTheTunnelIsOn) {
  const uint8_t trame[6] = {1, 1, 0, 0, 0, 0};
  std::string texte = "inchange";
  EXPECT_FALSE(FormaterReponseHttp(false, trame, 6, texte));
  EXPECT_EQ(texte, "inchange");
  EXPECT_TRUE(FormaterReponseHttp(true, trame, 6, texte));
  // The body length of 20 is the 8 characters of "Reponse=" plus 12 digits for the 6 frame bytes.
  // With the tunnel off, the text passed in is left as it was.
  EXPECT_EQ(texte,
            "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nPragma: no-cache\r\n"
            "Cache-Control: no-cache\r\nContent-Length: 20\r\n\r\nReponse=010100000000");
}

TEST_F(Codec, TunnelledFramesWhenTheTunnelIsOn) {
  transport.tunnel = true;
  auto t = Trame(21, "par http");
  std::string hexa = CoderHexa(t.data(), static_cast<uint32_t>(t.size()));
  // The body starts with an 8-character prefix, "Trame=00", ahead of the hexadecimal frame, hence
  // the 8 added to the length.
  std::string requete = "POST /x HTTP/1.1\r\nHost: a\r\nContent-Length: " +
                        std::to_string(hexa.size() + 8) + "\r\n\r\nTrame=00" + hexa;
  std::vector<uint8_t> o(requete.begin(), requete.end());
  // Holding back the last 5 bytes leaves the HTTP header complete and the body short. The codec
  // must go by Content-Length and keep the request untouched until the rest arrives.
  Arrivee(std::vector<uint8_t>(o.begin(), o.end() - 5));
  EXPECT_EQ(Lire(), 0u);
  EXPECT_EQ(buffer->DonnerTailleDisponible(), o.size() - 5);  // waits for the body
  Arrivee(std::vector<uint8_t>(o.end() - 5, o.end()));
  EXPECT_EQ(Lire(), 1u);
  ASSERT_EQ(transport.recus.size(), 1u);
  EXPECT_EQ(transport.recus[0].code, 21u);

  // A non-hexadecimal body, an odd body and a body shorter than its prefix.
  for (std::string corps : {std::string("Trame=00ZZ"), std::string("Trame=00ABC"), std::string("Tr")}) {
    SCOPED_TRACE(corps);
    listeNoire.signalements.clear();
    std::string r = "POST / HTTP/1.1\r\nContent-Length: " + std::to_string(corps.size()) + "\r\n\r\n" + corps;
    Arrivee(std::vector<uint8_t>(r.begin(), r.end()));
    EXPECT_EQ(Lire(), 0u);
    AttendreMalformee();
  }
}

}  // namespace
}  // namespace korvale

namespace korvale {
namespace {

// Damaged frames, cut at random places: never a crash, never a read past the
// data; every frame is either dispatched, swallowed, or reported with the
// buffer emptied.
TEST_F(Codec, RandomlyDamagedFramesNeverCrash) {
  // The fixed seed makes a failing run repeat with the same frames and the same damage.
  std::mt19937 alea(2024);
  ReglageChiffrement chiffre;
  chiffre.mode = 2;
  chiffre.AffecterCle("k");
  for (int essai = 0; essai < 1500; ++essai) {
    std::string donnees(alea() % 300, 'x');
    for (char& c : donnees) c = static_cast<char>(alea());
    std::vector<uint8_t> t = Trame(alea(), donnees);
    std::vector<uint8_t> copie;
    const bool chiffree = alea() % 2;
    if (chiffree) {
      auto c = codec.ChiffrerTrame(t, chiffre, copie);
      t.assign(c.begin(), c.end());
    }
    const int degats = alea() % 4;
    // The value mixed in lies between 1 and 255, so each hit changes its byte, although two hits
    // on one position may cancel out. With no damage drawn, the frame goes through intact.
    for (int d = 0; d < degats; ++d) t[alea() % t.size()] ^= static_cast<uint8_t>(1 + alea() % 255);
    if (alea() % 4 == 0) t.resize(alea() % t.size());
    reception = chiffree ? chiffre : ReglageChiffrement{};
    // A truncated frame from the previous round can leave bytes waiting, and they would be taken
    // as the start of this one.
    buffer->Vider();
    size_t i = 0;
    while (i < t.size()) {
      // Pieces of 1 to 64 bytes make the damage appear at different stages of reading: inside the
      // header, inside the payload, or after the frame is complete.
      const size_t n = std::min<size_t>(t.size() - i, 1 + alea() % 64);
      Arrivee(std::vector<uint8_t>(t.begin() + i, t.begin() + i + n));
      i += n;
      listeNoire.signalements.clear();
      Lire();
      if (!listeNoire.signalements.empty()) {
        EXPECT_EQ(buffer->DonnerTailleDisponible(), 0u);
        // The rest of the frame is not fed after a report: the buffer has been emptied, so what
        // follows would be read as a new header.
        break;
      }
    }
  }
}

}  // namespace
}  // namespace korvale
