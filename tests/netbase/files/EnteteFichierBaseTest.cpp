/*
 * Exercises the byte layout of base file headers: a 316-byte header for table files, a 276-byte
 * one for aggregate files, and the readers that take the identifier and the version back out of
 * raw bytes. The remaining cases feed small in-memory streams to the predicates that recognise
 * older layouts. Those predicates look at 16-bit words stored low byte first, and they have to
 * leave the stream where they found it, because several are asked in turn about the same stream.
 */
#include "netbase/files/EnteteFichierBase.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace korvale {
namespace {

// Offsets that must hold: signature at 0, a word at 2, 256 name bytes from 4, four numbers from
// 260 in steps of 4, the identifier's length at 276, its 38 characters from 277 and a zero at 315.
// The name passed in is left out, so the version read back has an empty Nom.
TEST(EnteteFichierBase, MainAndTableHeadersAreLaidOutByOffset) {
  TypeVersion v{"Nom ignor\xE9", 10, 2, 3, 4};
  const std::string guid = "{01234567-89AB-CDEF-0123-456789ABCDEF}";
  const std::vector<uint8_t> e = ConstruireEnteteFichierBase(SIGNATURE_FICHIER_TABLE, 2, v, guid + "trop");
  ASSERT_EQ(e.size(), 316u);
  EXPECT_EQ(e[0], 0xBD);
  EXPECT_EQ(e[1], 0xED);
  EXPECT_EQ(e[2], 2);
  EXPECT_EQ(e[3], 0);
  EXPECT_EQ(std::vector<uint8_t>(e.begin() + 4, e.begin() + 260), std::vector<uint8_t>(256, 0));  // name part
  EXPECT_EQ(e[260], 10);
  EXPECT_EQ(e[264], 2);
  EXPECT_EQ(e[268], 3);
  EXPECT_EQ(e[272], 4);
  EXPECT_EQ(e[276], 38);  // the identifier, cut to 38 characters
  EXPECT_EQ(std::string(e.begin() + 277, e.begin() + 315), guid);
  EXPECT_EQ(e[315], 0);
  EXPECT_EQ(LireIdentifiantBase(e.data()), guid);
  const TypeVersion lue = LireEnregistrementVersion(e.data() + 4);
  EXPECT_EQ(lue.Nom, "");
  EXPECT_EQ(lue.Majeur, 10u);
  EXPECT_EQ(lue.Construction, 4u);

  const std::vector<uint8_t> a = ConstruireEnteteFichierAgrege(v);
  ASSERT_EQ(a.size(), 276u);
  EXPECT_EQ(a[0], 0xF0);
  EXPECT_EQ(a[1], 0xFF);
  EXPECT_EQ(a[2], 2);
  EXPECT_EQ(a[264], 2);
}

TEST(EnteteFichierBase, CorruptLengthsAreClamped) {
  std::vector<uint8_t> e(316, 0x41);
  e[276] = 200;  // more than the 38 characters the field holds
  EXPECT_EQ(LireIdentifiantBase(e.data()).size(), 38u);
  // 255 is the largest length one byte can state, and 1 + 255 bytes exactly fill the 256-byte name
  // part.
  e[4] = 255;
  EXPECT_EQ(LireEnregistrementVersion(e.data() + 4).Nom.size(), 255u);
}

// Lays out words low byte first after decalage filler bytes, the first two of which carry premier:
// Mots({9, 0}, 4, 0xFFFF) gives FF FF 00 00 09 00 00 00.
std::vector<uint8_t> Mots(std::initializer_list<uint16_t> mots, size_t decalage = 0, uint16_t premier = 0) {
  std::vector<uint8_t> o(decalage, 0);
  if (decalage >= 2) o[0] = static_cast<uint8_t>(premier), o[1] = static_cast<uint8_t>(premier >> 8);
  for (uint16_t m : mots) o.push_back(static_cast<uint8_t>(m)), o.push_back(static_cast<uint8_t>(m >> 8));
  return o;
}

TEST(EnteteFichierBase, OlderLayoutsAreToldApartByTheirWords) {
  struct Cas {
    const char* nom;
    std::vector<uint8_t> octets;
    bool ancien, professeur, monoFichier;
  };
  const std::vector<Cas> cas = {
      {"main file 9.5", Mots({9, 0, 5, 0, 0}), true, false, false},
      {"main file 10.0.99.99", Mots({10, 0, 99, 99, 0}), true, false, false},
      {"main file major 11", Mots({11, 0, 5, 0, 0}), false, false, false},
      {"main file second word set", Mots({9, 1, 5, 0, 0}), false, false, false},
      {"main file release 100", Mots({9, 0, 100, 0, 0}), false, false, false},
      {"main file w4 set", Mots({9, 0, 5, 0, 1}), false, false, false},
      {"main file of 9 bytes", std::vector<uint8_t>{9, 0, 0, 0, 5, 0, 0, 0, 0}, false, false, false},
      {"teacher file", Mots({9, 0, 5, 0, 17}, 4, 0xFFFF), false, true, false},
      {"whole mono-file", Mots({9, 0, 5, 0, 0}, 4, 0xFFFF), false, false, true},
      {"mono-file major 11", Mots({11, 0, 5, 0, 0}, 4, 0xFFFF), false, false, false},
  };
  for (const Cas& c : cas) {
    TFluxMemoire flux(std::string(c.octets.begin(), c.octets.end()));
    // Starts away from 0 because a predicate that merely rewound the stream would otherwise pass
    // the position check below.
    flux.DefinirPosition(3);
    const uint16_t signature = c.octets.size() >= 2 ? uint16_t(c.octets[0] | c.octets[1] << 8) : 0;
    EXPECT_EQ(EstFichierKorAncien(flux), c.ancien) << c.nom;
    EXPECT_EQ(EstFichierProfesseurAncien(signature, flux), c.professeur) << c.nom;
    EXPECT_EQ(EstMonoFichierAncien(signature, flux), c.monoFichier) << c.nom;
    EXPECT_EQ(flux.Position(), 3) << c.nom;  // every test puts the position back
  }
}

TEST(EnteteFichierBase, TableWithoutHeaderNeedsFourBytesOfFF) {
  TFluxMemoire quatre(std::string(4, '\xFF'));
  EXPECT_TRUE(EstFichierTableSansEntete(0xFFFF, quatre));
  TFluxMemoire trois(std::string(3, '\xFF'));
  EXPECT_FALSE(EstFichierTableSansEntete(0xFFFF, trois));
  TFluxMemoire mono(std::string("\xFF\xFF\x0A\x00", 4));  // a mono-file's third byte is its major version
  EXPECT_FALSE(EstFichierTableSansEntete(0xFFFF, mono));
}

}  // namespace
}  // namespace korvale
