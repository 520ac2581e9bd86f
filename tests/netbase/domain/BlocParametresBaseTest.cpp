/*
 * Checks how the record TParametresBaseFichier travels to and from a stream: the 64-byte header,
 * the parameter section, the whole block of an older file and the half-board block. Tests of the
 * current format write a record and read the bytes back into another one, while tests of older
 * formats assemble or alter the bytes by hand and pass the old version to the reader. The record
 * is the byte area P, addressed by offset, plus two tables whose length follows the count at byte
 * 1452. A refused read must leave the record it was given unchanged.
 */
#include "netbase/domain/BlocParametresBase.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "netbase/domain/CompteursBase.h"

namespace korvale {
namespace {

using Octets = std::vector<uint8_t>;

// Copying through memcpy lets the tests read a value at any byte offset, aligned or not, in the
// machine's own byte order.
uint32_t Lire32(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}
double LireDouble(const uint8_t* p) {
  double d;
  std::memcpy(&d, p, 8);
  return d;
}

TParametresBaseFichier Remplis(int32_t compte) {
  TParametresBaseFichier p;
  // Neighbouring bytes differ, and because 7 is odd a value comes back only after 256 bytes: byte
  // 0 is 3, byte 37 is 262 - 256 = 6. A range read back at a slightly wrong offset therefore
  // shows.
  for (size_t i = 0; i < p.P.size(); ++i) p.P[i] = static_cast<uint8_t>(i * 7 + 3);
  std::memcpy(p.P.data() + 1452, &compte, 4);
  // The count is the last index, not the number of entries: 2 gives 3 entries of 24 bytes, 72
  // bytes in each table. The two fill values differ so that swapped tables are noticed.
  p.Tableau1.assign(size_t(compte + 1) * 24, 0xA1);
  p.Tableau2.assign(size_t(compte + 1) * 24, 0xB2);
  const double premier = 46000.0;
  std::memcpy(p.P.data() + 112, &premier, 8);
  return p;
}

TEST(BlocParametresBase, CurrentVersionRoundTripsEveryStoredRange) {
  TParametresBaseFichier source = Remplis(2);
  TFluxMemoire flux;
  ASSERT_TRUE(EcrireSectionParametres(flux, source, 183, 46100.5));
  // Writing also changes the source record. Byte 2368 lies inside the range 2304 to 2406 compared
  // below, so that comparison is with the stamped record.
  EXPECT_EQ(LireDouble(source.P.data() + 2368), 46100.5);  // the save's date and time
  flux.DefinirPosition(0);
  TParametresBaseFichier lu;
  std::string erreur;
  ASSERT_TRUE(LireSectionParametres(flux, {"", 10, 0, 1, 0}, lu, erreur)) << erreur;
  EXPECT_EQ(flux.Position(), flux.Taille());
  struct Plage {
    size_t debut, taille;
  };
  // Ranges are offset and length within P. The gaps between them matter: bytes 2160 and 2204, for
  // instance, are left out because they are checked on their own below.
  for (Plage r : {Plage{48, 41}, Plage{112, 94}, Plage{206, 950}, Plage{1156, 256}, Plage{1412, 20}, Plage{1432, 7},
                  Plage{1440, 88}, Plage{1536, 624}, Plage{2161, 16}, Plage{2180, 24}, Plage{2205, 16},
                  Plage{2224, 24}, Plage{2248, 13}, Plage{2264, 40}, Plage{2304, 103}, Plage{2429, 2},
                  Plage{2431, 47}, Plage{2480, 4}, Plage{2488, 368}})
    EXPECT_EQ(Octets(lu.P.begin() + long(r.debut), lu.P.begin() + long(r.debut + r.taille)),
              Octets(source.P.begin() + long(r.debut), source.P.begin() + long(r.debut + r.taille)))
        << r.debut;
  // The fill pattern puts 19 and 71 in these two bytes, so a 16 cannot be a leftover of the
  // pattern.
  EXPECT_EQ(lu.P[2160], 16);  // the coded passwords keep their 16 characters
  EXPECT_EQ(lu.P[2204], 16);
  EXPECT_EQ(Octets(lu.P.begin() + 96, lu.P.begin() + 112), Octets(16, 0));  // reserved block
  EXPECT_EQ(lu.Tableau1, source.Tableau1);
  EXPECT_EQ(lu.Tableau2, source.Tableau2);
}

TEST(BlocParametresBase, AZeroThirdOptionBlockOfAnEarlierFileGetsItsDefaults) {
  // Earlier files wrote the block as zeros; a block of the record's own travels as it is.
  TParametresBaseFichier source = Remplis(0);
  std::memset(source.P.data() + P_OPTIONS_ABSENCES, 0, 24);
  TFluxMemoire flux;
  ASSERT_TRUE(EcrireSectionParametres(flux, source, 1, 46100.5));
  flux.DefinirPosition(0);
  TParametresBaseFichier lu;
  std::string erreur;
  ASSERT_TRUE(LireSectionParametres(flux, {"", 10, 0, 1, 0}, lu, erreur)) << erreur;
  uint8_t defauts[24];
  // The array starts uninitialised, so this call has to fill all 24 bytes for the comparison to
  // mean anything. The literal checks after it pin some defaults independently of the reader.
  InitialiserBlocOptions24(defauts);
  EXPECT_EQ(Octets(lu.P.begin() + P_OPTIONS_ABSENCES, lu.P.begin() + P_OPTIONS_ABSENCES + 24),
            Octets(defauts, defauts + 24));
  EXPECT_EQ(defauts[3], 1);
  EXPECT_EQ(Lire32(defauts + 4), uint32_t(-1));
  EXPECT_EQ(Lire32(defauts + 12), 10u);
}

// A section as an 8.5.0.0 file holds it: no blocks 1 and 5, block 8 of 40 bytes, block 14 of 84,
// block 26 of 9, no 17-byte block, block 34 present, the 360-byte block in its 344-byte form, no
// block 36.
Octets SectionAncienne(double premier, uint8_t marque344) {
  // Each block gets its own fill value, so a test can tell which block a converted byte came from.
  // The blocks must be appended in file order, since nothing in the bytes marks where one ends.
  Octets o;
  auto bloc = [&o](size_t taille, uint8_t valeur) { o.insert(o.end(), taille, valeur); };
  bloc(41, 1);                                                       // 2
  bloc(16, 2);                                                       // 3
  o.insert(o.end(), reinterpret_cast<uint8_t*>(&premier), reinterpret_cast<uint8_t*>(&premier) + 8);  // 4
  bloc(8, 3);                                                        // 6
  bloc(8, 4);                                                        // 7
  bloc(40, 5);                                                       // 8
  bloc(14 + 256 + 950 + 20 + 7, 6);                                  // 9 to 13
  Octets b14(84, 7);
  const int32_t c = 0;
  std::memcpy(b14.data() + 8, &c, 4);  // file bytes 8-83 go to block bytes 8-83: C at 12 is file 12
  // A count of 0 means one entry per table, which is why blocks 15 and 16 below are 24 bytes each.
  // Changing it means resizing them too.
  std::memcpy(b14.data() + 12, &c, 4);
  o.insert(o.end(), b14.begin(), b14.end());
  bloc(24, 8);                                                       // 15
  bloc(24, 9);                                                       // 16
  bloc(624 + 16 + 24 + 16 + 24 + 13 + 24 + 2 + 16, 10);              // 17 to 25
  bloc(9, 11);                                                       // 26
  bloc(19 + 56 + 8 + 8 + 8 + 16 + 7, 12);                            // 27 to 33
  bloc(6, 13);                                                       // 34
  bloc(4, 14);                                                       // 35
  Octets b(344, 0);
  b[0] = 1;
  // These marks sit where the conversion moves fields up by 16 bytes: 304 goes to 320, 320 to 336,
  // 322 to 338 and 336 to 352. Only the low two bytes of the second value are stored.
  const uint32_t v304 = 304304, v320 = 0x1234;
  std::memcpy(b.data() + 304, &v304, 4);
  std::memcpy(b.data() + 320, &v320, 2);
  b[322] = marque344;
  b[336] = 9;
  o.insert(o.end(), b.begin(), b.end());
  return o;
}

TEST(BlocParametresBase, AnOlderFileIsConvertedBlockByBlock) {
  const double premier = 45500.0;
  const Octets s = SectionAncienne(premier, 0x21);
  TFluxMemoire flux(std::string(s.begin(), s.end()));
  TParametresBaseFichier p;
  std::string erreur;
  ASSERT_TRUE(LireSectionParametres(flux, {"", 8, 5, 0, 0}, p, erreur)) << erreur;
  EXPECT_EQ(flux.Position(), flux.Taille());  // block 34 was read
  EXPECT_EQ(LireDouble(p.P.data() + 112), premier);
  // The section stores only the first day here, so the reader derives the rest: 45500 gives 45863
  // at byte 120 and 45864 at byte 184.
  EXPECT_EQ(LireDouble(p.P.data() + 120), premier + 363);  // last day: first + 363
  EXPECT_EQ(LireDouble(p.P.data() + 184), premier + 364);
  // Block 14 starts at byte 1440 of P, so its byte 84, the first one the 84-byte form lacks, is
  // 1440 + 84 = 1524.
  EXPECT_EQ(p.P[1524], 0);                                 // block 14 widened: byte 84 cleared
  EXPECT_EQ(p.Tableau1, Octets(24, 8));
  EXPECT_EQ(p.P[2436], 1);                                 // block 26 widened
  EXPECT_EQ(p.P[2438], 11);
  const uint8_t* b = p.P.data() + 2488;                    // the 344-byte block converted
  EXPECT_EQ(b[0], 1);
  EXPECT_EQ(Lire32(b + 16), 0u);  // copied from the file (0 there)
  EXPECT_EQ(Lire32(b + 320), 304304u);
  EXPECT_EQ(b[336] | b[337] << 8, 0x1234);
  EXPECT_EQ(b[338], 0x21);
  EXPECT_EQ(b[352], 9);
  EXPECT_EQ(Lire32(p.P.data() + 2848), 2560u);  // block 36
  EXPECT_EQ(Lire32(p.P.data() + 2852), 28160u);
}

TEST(BlocParametresBase, AnOlderFileKeepsTheNextBackupDateItStored) {
  // An 8.5.0.0 block: header, section, the backup settings with the next backup's date in place
  // of number and date, the archiving settings, the counters twice in their layout of then.
  const TypeVersion v85{"", 8, 5, 0, 0};
  // A default record is enough, as only its header is used; the rest of the block is appended by
  // hand in the order the reader consumes it.
  TParametresBaseFichier source;
  uint8_t h[64];
  EcrireEnteteParametres(source, v85, h);
  Octets o(h, h + 64);
  const Octets s = SectionAncienne(45500.0, 0);
  o.insert(o.end(), s.begin(), s.end());
  auto ajouter = [&o](const void* p, size_t n) { o.insert(o.end(), static_cast<const uint8_t*>(p), static_cast<const uint8_t*>(p) + n); };
  const uint8_t actif = 1;
  // The length must match the four characters of the folder appended after it, otherwise the date
  // and everything behind it would be read from the wrong place.
  const int32_t nombre = 4, longueur = 4;
  const double prochaine = 45600.5;
  ajouter(&actif, 1);
  ajouter(&nombre, 4);
  ajouter(&longueur, 4);
  ajouter("/sau", 4);
  ajouter(&prochaine, 8);
  o.insert(o.end(), 1 + 8 + 4 + 4 + 8 + 3, 0);  // archiving settings, empty folder
  o.insert(o.end(), size_t(2 * TailleCompteursVersion(v85, false)), 0);
  TFluxMemoire flux(std::string(o.begin(), o.end()));
  TParametresBaseFichier lu;
  TypeVersion version;
  uint16_t professeur = 0;
  std::string erreur;
  ASSERT_EQ(LireBlocParametres(flux, lu, version, professeur, false, erreur), 1) << erreur;
  EXPECT_EQ(lu.Sauvegarde.Dossier, "/sau");
  EXPECT_EQ(lu.Sauvegarde.Numero, 1);
  EXPECT_EQ(lu.Sauvegarde.ProchaineSauvegardeAncienne, prochaine);
  // The old layout holds no last date, so it is derived as one day before the next one: 45600.5
  // gives 45599.5.
  EXPECT_EQ(lu.Sauvegarde.DateDerniereSauvegarde, prochaine - 1.0);
}

TEST(BlocParametresBase, ACutOrOverclaimingSectionChangesNothing) {
  TParametresBaseFichier source = Remplis(1);
  TFluxMemoire flux;
  ASSERT_TRUE(EcrireSectionParametres(flux, source, 3, 0));
  std::string complet = flux.Texte();
  // The cuts fall near the start, just after the table count at byte 1400, and one byte before the
  // end.
  for (size_t coupe : {size_t(10), size_t(1500), complet.size() - 1}) {
    TFluxMemoire court(complet.substr(0, coupe));
    // The target has count 0 and 24-byte tables, against count 1 and 48 bytes in the stream, so a
    // table replaced before the failure would show.
    TParametresBaseFichier p = Remplis(0);
    const auto avant = p.P;
    std::string erreur;
    EXPECT_FALSE(LireSectionParametres(court, {"", 10, 0, 1, 0}, p, erreur)) << coupe;
    EXPECT_FALSE(erreur.empty());
    EXPECT_EQ(p.P, avant) << coupe;
    EXPECT_EQ(p.Tableau1, Octets(24, 0xA1));
  }
  // An array count far beyond the file.
  const size_t c = 4 + 41 + 16 + 32 + 48 + 14 + 256 + 950 + 20 + 7 + 12;
  const int32_t enorme = 0x10000000;
  std::memcpy(complet.data() + c, &enorme, 4);
  TFluxMemoire faux(complet);
  TParametresBaseFichier p;
  std::string erreur;
  EXPECT_FALSE(LireSectionParametres(faux, {"", 10, 0, 1, 0}, p, erreur));
  // 0x10000000 in decimal: the message has to name the refused count.
  EXPECT_NE(erreur.find("268435456"), std::string::npos) << erreur;
}

TEST(BlocParametresBase, HeaderWordsAndVersionLimit) {
  TParametresBaseFichier p = Remplis(0);
  p.P[18] = 0;
  uint8_t h[64];
  EcrireEnteteParametres(p, {"", 10, 0, 1, 50}, h);
  EXPECT_EQ(h[62], 1);
  const TypeVersion v = VersionEnteteParametres(h);
  EXPECT_EQ(v.Construction, 50u);
  EXPECT_TRUE(EstVersionParametresLisible(v));
  EXPECT_FALSE(EstVersionParametresLisible({"", 10, 0, 2, 0}));
  TParametresBaseFichier lu;
  uint16_t professeur = 7;
  // Values set beforehand, so that finding 0 afterwards proves the reader clears these bytes
  // instead of skipping them.
  lu.P[20] = lu.P[40] = 0x55;
  LireEnteteParametres(h, v, lu, professeur);
  EXPECT_EQ(professeur, 0);
  EXPECT_EQ(lu.P[18], 2);  // w11 = 0
  EXPECT_EQ(lu.P[20], 0);  // w13 and w21 are not read
  EXPECT_EQ(lu.P[40], 0);
  EXPECT_EQ(lu.P[4] | lu.P[5] << 8, p.P[4] | p.P[5] << 8);  // the base number
  // The header carries only the low 16 bits of this field. The pattern gives 59 and 66, so 59 + 66
  // * 256 = 16955, and the upper half comes back as 0.
  EXPECT_EQ(Lire32(lu.P.data() + 8), uint32_t(p.P[8] | p.P[9] << 8));
  // The version is a separate argument, so the same header bytes can be read under an older file's
  // rules.
  LireEnteteParametres(h, {"", 8, 0, 0, 14}, lu, professeur);
  EXPECT_EQ(lu.P[43], 1);
}

TEST(BlocParametresBase, HalfBoardBlockWithDefaultsOfOlderFiles) {
  TParametresBaseFichier p = Remplis(0);
  uint8_t h[64];
  EcrireBlocDemiPension(p, h);
  TFluxMemoire flux(std::string(reinterpret_cast<char*>(h), 64));
  TParametresBaseFichier lu;
  ASSERT_TRUE(LireBlocDemiPension(flux, {"", 9, 0, 0, 4}, lu));
  // The written record held pattern bytes here, 247 at 2412 for instance, so these values come
  // from the version's rules.
  EXPECT_EQ(lu.P[2412], 1);  // before 10
  EXPECT_EQ(Lire32(lu.P.data() + 2416), 100u);
  EXPECT_EQ(Lire32(lu.P.data() + 2420), 60u);
  EXPECT_EQ(lu.P[2426], 1);
  TFluxMemoire court(std::string(reinterpret_cast<char*>(h), 63));
  TParametresBaseFichier inchange = lu;
  EXPECT_FALSE(LireBlocDemiPension(court, {"", 10, 0, 1, 0}, inchange));
  EXPECT_EQ(inchange.P, lu.P);
}

TEST(BlocParametresBase, TheRecordsTailTravelsInTheHalfBoardBlock) {
  // The dialling code and the initialised mark come back; the text's length is clamped and the
  // characters after it are not carried.
  TParametresBaseFichier p;
  // A length byte of 4, then the text. The escape ends at the plus sign because that is no
  // hexadecimal digit; a text starting with a digit would be absorbed into it.
  const std::string indicatif = "\x04+262";
  std::memcpy(p.P.data() + P_INDICATIF, indicatif.data(), indicatif.size());
  p.P[P_INDICATIF + 10] = 0x55;  // after the text
  p.P[P_PARAMETRES_INITIALISES] = 1;
  uint8_t h[64];
  EcrireBlocDemiPension(p, h);
  TFluxMemoire flux(std::string(reinterpret_cast<char*>(h), 64));
  TParametresBaseFichier lu;
  lu.P[P_INDICATIF + 12] = 0x66;
  ASSERT_TRUE(LireBlocDemiPension(flux, {"", 10, 0, 1, 0}, lu));
  // One length byte and 20 characters. Zeros after the text mean that neither the writer's 0x55
  // nor the reader's earlier 0x66 survives.
  Octets attendu(21, 0);
  std::memcpy(attendu.data(), indicatif.data(), indicatif.size());
  EXPECT_EQ(Octets(lu.P.begin() + P_INDICATIF, lu.P.begin() + P_INDICATIF + 21), attendu);
  EXPECT_EQ(lu.P[P_PARAMETRES_INITIALISES], 1);

  // A block of an earlier file (zeros after w12) leaves both as the record had them.
  uint8_t ancien[64] = {};
  TFluxMemoire fluxAncien(std::string(reinterpret_cast<char*>(ancien), 64));
  TParametresBaseFichier garde = lu;
  ASSERT_TRUE(LireBlocDemiPension(fluxAncien, {"", 10, 0, 1, 0}, garde));
  EXPECT_EQ(Octets(garde.P.begin() + P_INDICATIF, garde.P.begin() + P_PARAMETRES_INITIALISES + 1),
            Octets(lu.P.begin() + P_INDICATIF, lu.P.begin() + P_PARAMETRES_INITIALISES + 1));

  // An overlong length in a damaged block is clamped to the field's 20 characters.
  h[28] = 200;
  TFluxMemoire abime(std::string(reinterpret_cast<char*>(h), 64));
  ASSERT_TRUE(LireBlocDemiPension(abime, {"", 10, 0, 1, 0}, lu));
  EXPECT_EQ(lu.P[P_INDICATIF], 20);
}

TEST(BlocParametresBase, TheAbsencesByDateFlagTravelsInTheTailAndAnEarlierFileReadsItUnset) {
  struct Cas {
    uint8_t enregistre;  // the record's flag when the block is written
    bool ancien;         // the block of a file written before the tail (zeros after w12)
    uint8_t attendu;
  };
  // The 7 shows that any nonzero flag is stored as 1. In the last case the zeroed tail must clear
  // the flag, whereas the dialling code of such a block is kept.
  for (const Cas& cas : {Cas{1, false, 1}, Cas{0, false, 0}, Cas{7, false, 1}, Cas{1, true, 0}}) {
    TParametresBaseFichier p;
    p.P[P_ABSENCES_DATEES] = cas.enregistre;
    uint8_t h[64];
    EcrireBlocDemiPension(p, h);
    EXPECT_EQ(h[51], cas.enregistre != 0 ? 1 : 0);
    for (size_t i = 52; i < 64; ++i) EXPECT_EQ(h[i], 0) << i;
    // Words are two bytes, so w12 ends at byte 25 and the tail starts at 26.
    if (cas.ancien) std::memset(h + 26, 0, 64 - 26);
    TFluxMemoire flux(std::string(reinterpret_cast<char*>(h), 64));
    TParametresBaseFichier lu;
    lu.P[P_ABSENCES_DATEES] = 1;  // whatever the record held before the read
    ASSERT_TRUE(LireBlocDemiPension(flux, {"", 10, 0, 1, 0}, lu));
    EXPECT_EQ(lu.P[P_ABSENCES_DATEES], cas.attendu) << int(cas.enregistre) << " " << cas.ancien;
  }
}

}  // namespace
}  // namespace korvale
