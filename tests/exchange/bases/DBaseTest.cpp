/*
 * Writes dBase files, reads them back and compares the result with the raw bytes and with a
 * separate reader. A file is written through a context: fields are declared first, then a callback
 * fills one record per call until it returns true, and the context is released. Reading hands each
 * record that is not deleted to a callback, where true means stop. The fixture supplies a folder
 * and collects the messages shown, since many failures are told by a message rather than an
 * exception. The later tests damage headers, cut files and interrupt writes to check that nothing
 * partial is accepted or left in place.
 */
#include "exchange/bases/DBase.h"


#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <gtest/gtest.h>

#include "domain/structure/KorMatiereReference.h"
#include "exchange/EchangesDeTest.h"
#include "exchange/PairDBase.h"
#include "foundation/objects/ExceptionsExecution.h"
#include "foundation/system/DateHeure.h"


namespace korvale {
namespace {

using test::TDossierEchanges;
using test::TMessagesEchanges;

// One student to write. A Naissance of 0 stands for no date and ends up as blanks in the file.
struct TEleveDBaseEssai {
  double Ident;
  std::string Nom;
  TDateTime Naissance;
};

// The students' file of the tests: IDENT N(6), NOMEL C(25), DATENAIS D(8).
void EcrireElevesDBaseEssai(const std::string& chemin, const std::vector<TEleveDBaseEssai>& eleves) {
  // The order matters: the context is initialised, the fields are declared, the records are
  // written and the context is released. The fields declared here give a 40-byte record: 1 byte
  // for the deletion flag, then 6, 25 and 8.
  TFichierDBase contexte;
  InitialiserDBase(chemin, contexte);
  AjouterChampDBase("IDENT", tcNumerique, 6, 0, contexte);
  AjouterChampDBase("NOMEL", tcCaractere, 25, 0, contexte);
  AjouterChampDBase("DATENAIS", tcDate, 8, 0, contexte);
  size_t i = 0;
  EcrireFichierDBase(contexte, nullptr,
                     [&](TFichierDBase& c) {
                       // Returning true means there is no further record, so it comes before any
                       // field is filled. Three students therefore take four calls and give three
                       // records.
                       if (i == eleves.size()) return true;
                       EcrireChampDBaseEnNombre(c, "IDENT", eleves[i].Ident);
                       EcrireChampDBaseEnChaine(c, "NOMEL", eleves[i].Nom, true);
                       EcrireChampDBaseEnDate(c, "DATENAIS", eleves[i].Naissance);
                       ++i;
                       return false;
                     },
                     nullptr);
  LibererDBase(contexte);
}

std::string LireOctetsDBaseEssai(const std::string& chemin) {
  // Binary mode keeps every byte as it is. In text mode Windows would translate line ends and
  // could take the final 0x1A as the end of the text.
  std::ifstream f(chemin, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

// Runs the independent reader on the file: its JSON, the exit status checked.
std::string LirePairDBaseEssai(const std::string& chemin) { return test::LirePairDBase(chemin); }

// One record as read back. Numero is the record's position in the file, so it shows gaps where
// deleted records were skipped.
struct TLigneLueDBaseEssai {
  uint32_t Numero;
  double Ident;
  std::string Nom;
  TDateTime Naissance;
};

std::vector<TLigneLueDBaseEssai> LireElevesDBaseEssai(const std::string& chemin) {
  std::vector<TLigneLueDBaseEssai> lignes;
  LireFichierDBase(chemin, [&](TFichierDBase& c) {
    TLigneLueDBaseEssai l{c.NumeroArticle, 0, {}, 0};
    LireChampDBaseEnNombre(c, "IDENT", l.Ident);
    LireChampDBaseEnChaine(c, "NOMEL", l.Nom, true);
    LireChampDBaseEnDate(c, "DATENAIS", l.Naissance);
    lignes.push_back(l);
    // False asks for the next record; true would end the reading here.
    return false;
  });
  return lignes;
}

class DBaseTest : public ::testing::Test {
 protected:
  // The mode is set outside any context and so lasts beyond one test. TearDown sets it back to
  // ignoring, so that other tests in the same program do not show messages because of this one.
  void SetUp() override { DefinirModeSignalementDBase(TModeSignalementDBase::msAfficherUneFois); }
  void TearDown() override { DefinirModeSignalementDBase(TModeSignalementDBase::msIgnorer); }
  TDossierEchanges dossier_;
  TMessagesEchanges messages_;
};

TEST_F(DBaseTest, FileWrittenIsReadBackByAnIndependentReader) {
  const std::string chemin = dossier_ / "ELEVES.DBF";
  EcrireElevesDBaseEssai(chemin, {{1, "DUPONT", EncoderDate(2008, 9, 1)},
                                  {23, "Zo\xE9", 0},
                                  {456789, "  ABC  ", EncoderDate(1995, 4, 28)}});
  const std::string octets = LireOctetsDBaseEssai(chemin);
  // The header takes 32 bytes, three descriptors of 32 and 2 closing bytes, which makes 130. Three
  // records of 40 and the end byte bring the file to 251.
  ASSERT_EQ(octets.size(), 130u + 40u * 3 + 1);
  // The version byte 3 is followed by the date as year 95, month 4, day 28. The expected date is a
  // constant, so it must not follow the clock.
  EXPECT_EQ(octets.substr(0, 4), std::string("\x03\x5F\x04\x1C", 4));
  // The descriptors end at byte 128. The 0x0D that closes them is followed by a zero byte, which
  // is why the records start at 130 and not at 129.
  EXPECT_EQ(octets.substr(32 + 3 * 32, 2), std::string("\x0D\x00", 2));
  EXPECT_EQ(octets.back(), '\x1A');
  // The e acute is byte 0x82 of the OEM page in the file.
  EXPECT_EQ(octets.substr(130 + 40 + 7, 4), "Zo\x82 ");
  // The separate reader turns the OEM byte into UTF-8 and the blank date into null. It removes
  // only the trailing blanks of the third name, which proves that the leading ones were really
  // written.
  EXPECT_EQ(LirePairDBaseEssai(chemin),
            "{\"header\": {\"dbversion\": 3, \"year\": 95, \"month\": 4, \"day\": 28, \"numrecords\": 3, "
            "\"headerlen\": 130, \"recordlen\": 40}, \"fields\": ["
            "{\"name\": \"IDENT\", \"type\": \"N\", \"length\": 6, \"decimal_count\": 0}, "
            "{\"name\": \"NOMEL\", \"type\": \"C\", \"length\": 25, \"decimal_count\": 0}, "
            "{\"name\": \"DATENAIS\", \"type\": \"D\", \"length\": 8, \"decimal_count\": 0}], "
            "\"records\": [[1, \"DUPONT\", \"2008-09-01\"], [23, \"Zo\xC3\xA9\", null], "
            "[456789, \"  ABC\", \"1995-04-28\"]], \"deleted\": 0}");
  const auto lignes = LireElevesDBaseEssai(chemin);
  ASSERT_EQ(lignes.size(), 3u);
  // In memory the letter is byte 0xE9 and in the file 0x82, so this checks the conversion in both
  // directions.
  EXPECT_EQ(lignes[1].Nom, "Zo\xE9");
  // Unlike the separate reader, this reading also removes the leading blanks.
  EXPECT_EQ(lignes[2].Nom, "ABC");
  EXPECT_EQ(lignes[2].Ident, 456789);
  EXPECT_EQ(lignes[0].Naissance, EncoderDate(2008, 9, 1));
  EXPECT_EQ(lignes[1].Naissance, 0);
  EXPECT_TRUE(messages_.Messages.empty());
}

TEST_F(DBaseTest, DeletedRecordIsSkippedButCounted) {
  const std::string chemin = dossier_ / "ELEVES.DBF";
  EcrireElevesDBaseEssai(chemin, {{1, "A", 0}, {2, "B", 0}, {3, "C", 0}});
  {
    // Opening for both input and output keeps the content, whereas output alone would empty the
    // file. The inner block closes the stream, so the change is on disk before the file is read.
    std::fstream f(chemin, std::ios::binary | std::ios::in | std::ios::out);
    // The first record starts at 130 and is 40 bytes long, so 170 is the first byte of the second
    // record, its deletion flag. An asterisk there marks it as deleted.
    f.seekp(130 + 40);
    f.put('*');
  }
  const auto lignes = LireElevesDBaseEssai(chemin);
  ASSERT_EQ(lignes.size(), 2u);
  EXPECT_EQ(lignes[0].Numero, 1u);
  // The deleted record keeps its number, so the third one is still 3 and does not become 2.
  EXPECT_EQ(lignes[1].Numero, 3u);
  EXPECT_EQ(lignes[1].Nom, "C");
  const std::string pair = LirePairDBaseEssai(chemin);
  EXPECT_NE(pair.find("\"numrecords\": 3"), std::string::npos);
  EXPECT_NE(pair.find("\"deleted\": 1"), std::string::npos);
}

// One field written then read back in a file of its own.
struct TCasValeurDBase {
  const char* nom;
  TTypeChampDBase type;
  uint8_t longueur, decimales;
  // May do nothing, as for the empty logical field: the field then keeps the blanks the record
  // starts with.
  std::function<void(TFichierDBase&)> ecrire;
  std::string octetsAttendus;  // the field's bytes in the file
  std::function<void(TFichierDBase&)> lire;  // checks what is read
  const char* messageAttendu;  // part of the one message shown, or none
};

TEST_F(DBaseTest, ValuesAreWrittenAndReadByType) {
  const std::vector<TCasValeurDBase> cas = {
      {"N(8,0) 12", tcNumerique, 8, 0, [](TFichierDBase& c) { EcrireChampDBaseEnNombre(c, "V", 12); }, "      12",
       [](TFichierDBase& c) {
         // The starting value differs from the expected one, here and in the other cases, so a
         // read that leaves the variable untouched fails the test.
         double v = -1;
         LireChampDBaseEnNombre(c, "V", v);
         EXPECT_EQ(v, 12);
       },
       nullptr},
      {"N(6,2) 2.5", tcNumerique, 6, 2, [](TFichierDBase& c) { EcrireChampDBaseEnNombre(c, "V", 2.5); }, "  2.50",
       [](TFichierDBase& c) {
         double v = -1;
         LireChampDBaseEnNombre(c, "V", v);
         EXPECT_EQ(v, 2.5);
       },
       nullptr},
      {"D 0", tcDate, 8, 0, [](TFichierDBase& c) { EcrireChampDBaseEnDate(c, "V", 0); }, "        ",
       [](TFichierDBase& c) {
         TDateTime v = -1;
         LireChampDBaseEnDate(c, "V", v);
         EXPECT_EQ(v, 0);
       },
       nullptr},
      {"D(17) date and time", tcDate, 17, 0,
       [](TFichierDBase& c) { EcrireChampDBaseEnDateHeure(c, "V", EncoderDate(2009, 3, 2) + EncoderHeure(8, 5, 9, 120)); },
       "20090302080509120",
       [](TFichierDBase& c) {
         TDateTime v = 0;
         LireChampDBaseEnDateHeure(c, "V", v);
         // The tolerance is in days: 1e-9 is about 0.09 millisecond, so losing a single
         // millisecond would still be noticed.
         EXPECT_NEAR(v, EncoderDate(2009, 3, 2) + EncoderHeure(8, 5, 9, 120), 1e-9);
       },
       nullptr},
      {"C blanks both sides", tcCaractere, 9, 0, [](TFichierDBase& c) { EcrireChampDBaseEnChaine(c, "V", "  ABC  ", true); },
       "  ABC    ",
       [](TFichierDBase& c) {
         std::string v = "x";
         LireChampDBaseEnChaine(c, "V", v, true);
         EXPECT_EQ(v, "ABC");
       },
       nullptr},
      {"C read as a number", tcCaractere, 3, 0, [](TFichierDBase& c) { EcrireChampDBaseEnChaine(c, "V", "12", true); },
       "12 ",
       [](TFichierDBase& c) {
         // The text "12 " could be converted, but the declared type decides: reading a C field as
         // a number gives 0 and one message.
         double v = -1;
         LireChampDBaseEnNombre(c, "V", v);
         EXPECT_EQ(v, 0);
       },
       "num\xE9rique"},
      {"name asked in lower case", tcCaractere, 3, 0, [](TFichierDBase& c) { EcrireChampDBaseEnChaine(c, "V", "A", true); },
       "A  ",
       [](TFichierDBase& c) {
         // Field names are compared with their case. The missing field empties the variable rather
         // than leaving the "x" in it.
         std::string v = "x";
         LireChampDBaseEnChaine(c, "v", v, true);
         EXPECT_EQ(v, "");
         EXPECT_FALSE(ExisteChampDBase(c, "v"));
         EXPECT_TRUE(ExisteChampDBase(c, "V"));
       },
       "Le champ v est absent"},
      {"empty L", tcLogique, 1, 0, [](TFichierDBase&) {}, " ",
       [](TFichierDBase& c) {
         bool v = true;
         LireChampDBaseEnBooleen(c, "V", v);
         EXPECT_FALSE(v);
       },
       nullptr},
      {"N field read as logical", tcNumerique, 1, 0, [](TFichierDBase& c) { EcrireChampDBaseEnNombre(c, "V", 1); }, "1",
       [](TFichierDBase& c) {
         // The stored "1" is not taken for true: a numeric field asked for as logical gives false
         // and a message about the type.
         bool v = true;
         LireChampDBaseEnBooleen(c, "V", v);
         EXPECT_FALSE(v);
       },
       "logique"},
  };
  for (const TCasValeurDBase& k : cas) {
    SCOPED_TRACE(k.nom);
    // The message count checked at the end of the loop must belong to this case alone.
    messages_.Messages.clear();
    const std::string chemin = dossier_ / "VALEUR.DBF";
    TFichierDBase contexte;
    InitialiserDBase(chemin, contexte);
    AjouterChampDBase("V", k.type, k.longueur, k.decimales, contexte);
    bool ecrit = false;
    EcrireFichierDBase(contexte, nullptr,
                       [&](TFichierDBase& c) {
                         if (ecrit) return true;
                         k.ecrire(c);
                         // The comma expression records that the single record was filled and
                         // returns false, so that it is written. The next call returns true and
                         // ends the file.
                         return ecrit = true, false;
                       },
                       nullptr);
    LibererDBase(contexte);
    // With one field the header is 32 + 32 + 2 = 66 bytes. Byte 66 is the deletion flag, so the
    // value starts at 67.
    EXPECT_EQ(LireOctetsDBaseEssai(chemin).substr(66 + 1, k.longueur), k.octetsAttendus);
    int lus = 0;
    LireFichierDBase(chemin, [&](TFichierDBase& c) {
      k.lire(c);
      return ++lus, false;
    });
    EXPECT_EQ(lus, 1);
    if (k.messageAttendu) {
      ASSERT_EQ(messages_.Messages.size(), 1u);
      EXPECT_NE(messages_.Messages[0].find(k.messageAttendu), std::string::npos) << messages_.Messages[0];
    } else {
      EXPECT_TRUE(messages_.Messages.empty());
    }
  }
}

TEST_F(DBaseTest, ImpossibleDateIsReportedAndRaised) {
  const std::string chemin = dossier_ / "DATES.DBF";
  TFichierDBase contexte;
  InitialiserDBase(chemin, contexte);
  // A character field is used so that a text that is no date can be put in the file; the date
  // reader accepts this type and fails only on the content.
  AjouterChampDBase("JOUR", tcCaractere, 8, 0, contexte);
  bool ecrit = false;
  EcrireFichierDBase(contexte, nullptr,
                     [&](TFichierDBase& c) {
                       if (ecrit) return true;
                       // Eight digits as a date needs, but with month 13.
                       EcrireChampDBaseEnChaine(c, "JOUR", "20081301", true);
                       return ecrit = true, false;
                     },
                     nullptr);
  LibererDBase(contexte);
  // The conversion error leaves the reading and reaches the caller, after a message naming the
  // file. An EDBError thrown by a callback is instead absorbed by the reading.
  EXPECT_THROW(LireFichierDBase(chemin,
                                [](TFichierDBase& c) {
                                  TDateTime v = 0;
                                  LireChampDBaseEnDate(c, "JOUR", v);
                                  return false;
                                }),
               EConvertError);
  ASSERT_EQ(messages_.Messages.size(), 1u);
  EXPECT_NE(messages_.Messages[0].find("DATES.DBF"), std::string::npos);
}

TEST_F(DBaseTest, MissingFieldIsShownOncePerFile) {
  const std::string chemin = dossier_ / "ELEVES.DBF";
  EcrireElevesDBaseEssai(chemin, {{1, "A", 0}, {2, "B", 0}, {3, "C", 0}});
  for (int fois = 0; fois < 2; ++fois)
    LireFichierDBase(chemin, [](TFichierDBase& c) {
      std::string v;
      LireChampDBaseEnChaine(c, "PRENOM", v, true);
      return false;
    });
  // Three records lack the field in each of two readings. One message per reading gives 2, where
  // one per record would give 6.
  EXPECT_EQ(messages_.Compter("PRENOM"), 2);
  EXPECT_EQ(messages_.Messages.size(), 2u);
  // Ignored mode: nothing shown.
  DefinirModeSignalementDBase(TModeSignalementDBase::msIgnorer);
  LireFichierDBase(chemin, [](TFichierDBase& c) {
    std::string v;
    LireChampDBaseEnChaine(c, "PRENOM", v, true);
    return false;
  });
  EXPECT_EQ(messages_.Messages.size(), 2u);
}

TEST_F(DBaseTest, WritingRefusesWhatWouldCorruptTheFile) {
  const std::string chemin = dossier_ / "X.DBF";
  TFichierDBase contexte;
  InitialiserDBase(chemin, contexte);
  AjouterChampDBase("NOMBRE", tcNumerique, 6, 0, contexte);
  AjouterChampDBase("TEXTE", tcCaractere, 4, 0, contexte);
  // A number cut to its field would be read back as another number.
  try {
    // The value has seven digits and the field six places.
    EcrireFichierDBase(contexte, nullptr, [](TFichierDBase& c) { return EcrireChampDBaseEnNombre(c, "NOMBRE", 1234567), false; },
                       nullptr);
    ADD_FAILURE() << "1234567 written into N(6,0)";
  } catch (const EDBError& e) {
    // The message must name both the field and the value, so that the user can find the record at
    // fault.
    EXPECT_NE(e.Message().find("NOMBRE"), std::string::npos);
    EXPECT_NE(e.Message().find("1234567"), std::string::npos);
  }
  // A field of another type.
  EXPECT_THROW(EcrireFichierDBase(contexte, nullptr,
                                  [](TFichierDBase& c) { return EcrireChampDBaseEnChaine(c, "NOMBRE", "1", true), false; },
                                  nullptr),
               EDBError);
  EXPECT_FALSE(std::filesystem::exists(chemin));
  // The folder is empty: neither the target nor a temporary file is left by the two refused
  // writes.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dossier_.Chemin), {}), 0);
  LibererDBase(contexte);
  // Records beyond 65535 bytes cannot be described by the header.
  InitialiserDBase(chemin, contexte);
  // These fields take 256 × 255 = 65280 bytes, 65281 with the deletion flag. One more field of 255
  // would make 65536, just above what the 16-bit record length can hold.
  for (int i = 0; i < 256; ++i) AjouterChampDBase("C" + std::to_string(i), tcCaractere, 255, 0, contexte);
  EXPECT_THROW(AjouterChampDBase("DERNIER", tcCaractere, 255, 0, contexte), EDBError);
  // The refused field was not added, so the context keeps its previous length.
  EXPECT_EQ(contexte.LongueurArticle(), 1 + 256 * 255);
  LibererDBase(contexte);
  // A file that cannot be created.
  InitialiserDBase(dossier_ / "absent/X.DBF", contexte);
  AjouterChampDBase("NOMBRE", tcNumerique, 6, 0, contexte);
  try {
    // The path is accepted while the context is being set up; the missing folder is found only
    // when the file is written.
    EcrireFichierDBase(contexte, nullptr, nullptr, nullptr);
    ADD_FAILURE() << "created in a missing folder";
  } catch (const EDBError& e) {
    EXPECT_NE(e.Message().find("absent/X.DBF"), std::string::npos);
  }
  LibererDBase(contexte);
}

TEST_F(DBaseTest, ReplacingKeepsTheOldFileAsBakAndAFailureLeavesItWhole) {
  const std::string chemin = dossier_ / "X.DBF";
  // The temporary stream is closed at the end of the statement. This puts an earlier backup in the
  // way, which the later replacement must overwrite.
  std::ofstream(dossier_ / "X.BAK") << "older";
  EcrireElevesDBaseEssai(chemin, {{1, "PREMIER", 0}});
  const std::string premier = LireOctetsDBaseEssai(chemin);
  EcrireElevesDBaseEssai(chemin, {{2, "SECOND", 0}, {3, "TROISIEME", 0}});
  EXPECT_EQ(LireOctetsDBaseEssai(dossier_ / "X.BAK"), premier);
  const std::string second = LireOctetsDBaseEssai(chemin);
  // Two records: 130 + 2 × 40 + 1 = 211 bytes.
  EXPECT_EQ(second.size(), 130u + 2 * 40 + 1);
  // A callback that throws halfway: the file in place stays the whole previous one.
  TFichierDBase contexte;
  InitialiserDBase(chemin, contexte);
  AjouterChampDBase("IDENT", tcNumerique, 6, 0, contexte);
  int appels = 0;
  EXPECT_THROW(EcrireFichierDBase(contexte, nullptr,
                                  [&](TFichierDBase& c) {
                                    // The first call has already filled a record when the second
                                    // one throws, so the failure comes in the middle of the
                                    // writing.
                                    if (++appels == 2) throw EDBError("arr\xEAt");
                                    EcrireChampDBaseEnNombre(c, "IDENT", 9);
                                    return false;
                                  },
                                  nullptr),
               EDBError);
  LibererDBase(contexte);
  EXPECT_EQ(LireOctetsDBaseEssai(chemin), second);
  // The failed write must not touch the backup either: it still holds the first file, not a copy
  // of the second.
  EXPECT_EQ(LireOctetsDBaseEssai(dossier_ / "X.BAK"), premier);
  // Only X.DBF and X.BAK remain, so the interrupted write left no temporary file.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dossier_.Chemin), {}), 2);
}

TEST_F(DBaseTest, CallbackStopsTheReadingAndAnEDBErrorEndsItQuietly) {
  const std::string chemin = dossier_ / "ELEVES.DBF";
  EcrireElevesDBaseEssai(chemin, {{1, "A", 0}, {2, "B", 0}, {3, "C", 0}});
  int lus = 0;
  // The callback returns true on the second record, so the third is never handed over.
  LireFichierDBase(chemin, [&](TFichierDBase&) { return ++lus == 2; });
  EXPECT_EQ(lus, 2);
  lus = 0;
  EXPECT_NO_THROW(LireFichierDBase(chemin, [&](TFichierDBase&) -> bool {
    ++lus;
    // The literal is split because a hexadecimal escape takes every hex digit that follows:
    // without the break, the final "e" would become part of the escape.
    throw EDBError("lecture arr\xEAt\xE9" "e");
  }));
  EXPECT_EQ(lus, 1);
  ASSERT_EQ(messages_.Messages.size(), 1u);
  EXPECT_EQ(messages_.Messages[0], "lecture arr\xEAt\xE9" "e");
}

// A valid two-field file (C(4) "NOM", N(3) "AGE"), one record, for the damaged headers.
std::string FichierSainDBaseEssai() {
  // Laid out by hand, so the damage tests do not depend on the writer: 32 bytes of header, two
  // descriptors of 32 and 2 closing bytes, 98 in all. The zero fill also supplies the high bytes
  // of the little-endian counts and lengths.
  std::string f(32 + 2 * 32 + 2, '\0');
  f[0] = 0x03;
  f[4] = 1;                     // one record
  f[8] = static_cast<char>(98);  // header length
  f[10] = 8;                    // record length 1 + 4 + 3
  std::memcpy(&f[32], "NOM", 3);
  // In a descriptor the name starts at offset 0, the type is at 11 and the length at 16.
  f[32 + 11] = 'C';
  f[32 + 16] = 4;
  std::memcpy(&f[64], "AGE", 3);
  f[64 + 11] = 'N';
  f[64 + 16] = 3;
  f[96] = 0x0D;
  // The record is a blank flag, four characters and a right-aligned number of three, 8 bytes in
  // all. With the end byte the file is 107 bytes long.
  return f + " ABCD 42" + "\x1A";
}

TEST_F(DBaseTest, DamagedHeadersAreRefusedBeforeAnyRecord) {
  struct TCasEntete {
    const char* nom;
    std::function<void(std::string&)> abimer;
  };
  // Each case breaks one rule of the 107-byte file. A length of 9 for AGE makes 1 + 4 + 9 = 14 in
  // a record of 8; a header length of 0x1000 is 4096; two records would need 98 + 16 = 114 bytes;
  // a header of 64 bytes leaves no room for the second descriptor.
  const std::vector<TCasEntete> cas = {
      {"zero-length field", [](std::string& f) { f[64 + 16] = 0; }},
      {"field past the record length", [](std::string& f) { f[64 + 16] = 9; }},
      {"header length beyond the file", [](std::string& f) { f[8] = 0x00, f[9] = 0x10; }},
      {"header length below the header", [](std::string& f) { f[8] = 10; }},
      {"record count beyond the file", [](std::string& f) { f[4] = 2; }},
      {"huge record count", [](std::string& f) { f[4] = f[5] = f[6] = f[7] = '\xFF'; }},
      {"11-byte name without NUL", [](std::string& f) { std::memcpy(&f[32], "ABCDEFGHIJK", 11); }},
      {"descriptors beyond the header", [](std::string& f) { f[8] = 64; }},
      {"record length zero", [](std::string& f) { f[10] = 0; }},
      {"file shorter than its header", [](std::string& f) { f.resize(20); }},
  };
  // The sound file is read.
  int lus = 0;
  // Reading the undamaged file first shows that the refusals below come from the damage and not
  // from the way the file is built.
  EXPECT_TRUE(LireDonneesDBase(FichierSainDBaseEssai(), "SAIN.DBF", [&](TFichierDBase& c) {
    std::string nom;
    double age = 0;
    LireChampDBaseEnChaine(c, "NOM", nom, true);
    LireChampDBaseEnNombre(c, "AGE", age);
    EXPECT_EQ(nom, "ABCD");
    EXPECT_EQ(age, 42);
    return ++lus, false;
  }));
  EXPECT_EQ(lus, 1);
  ASSERT_TRUE(messages_.Messages.empty());
  for (const TCasEntete& k : cas) {
    SCOPED_TRACE(k.nom);
    messages_.Messages.clear();
    // Each case starts from a fresh copy, so the damage does not add up.
    std::string f = FichierSainDBaseEssai();
    k.abimer(f);
    bool appele = false;
    EXPECT_FALSE(LireDonneesDBase(f, "ABIME.DBF", [&](TFichierDBase&) { return appele = true, false; }));
    EXPECT_FALSE(appele);
    ASSERT_EQ(messages_.Messages.size(), 1u);
    EXPECT_NE(messages_.Messages[0].find("ABIME.DBF"), std::string::npos);
  }
  // A missing file is told the same way.
  messages_.Messages.clear();
  // The callback fails the test if it is called at all; the comma then supplies the false it has
  // to return.
  EXPECT_FALSE(LireFichierDBase(dossier_ / "ABSENT.DBF", [](TFichierDBase&) { return ADD_FAILURE(), false; }));
  EXPECT_EQ(messages_.Compter("ABSENT.DBF"), 1);
}

TEST_F(DBaseTest, NumbersThatAreNotFiniteAreRefusedOnReadingAndOnWriting) {
  // The AGE field N(3) of the sound file holding each text: a finite number is read, the rest
  // raise the conversion error as "12a" does.
  struct TCasNombre {
    const char* texte;
    bool lisible;
    double valeur;
  };
  for (const auto& [texte, lisible, valeur] :
       {TCasNombre{" 42", true, 42}, TCasNombre{"-7 ", true, -7}, TCasNombre{"12a", false, 0}, TCasNombre{"nan", false, 0},
        TCasNombre{"NaN", false, 0}, TCasNombre{"inf", false, 0}, TCasNombre{"INF", false, 0},
        TCasNombre{"-in", false, 0}, TCasNombre{"+in", false, 0}}) {
    SCOPED_TRACE(texte);
    std::string f = FichierSainDBaseEssai();
    // The last four bytes are the three of AGE and the end byte. Each text is exactly three
    // characters long, so the file keeps its size and only the value changes.
    f.replace(f.size() - 4, 3, texte);
    double lu = 0;
    const auto lire = [&] {
      return LireDonneesDBase(f, "AGE.DBF", [&](TFichierDBase& c) { return LireChampDBaseEnNombre(c, "AGE", lu), false; });
    };
    if (lisible) {
      EXPECT_TRUE(lire());
      EXPECT_EQ(lu, valeur);
    } else {
      EXPECT_THROW(lire(), EConvertError);
    }
  }
  // NaN and both infinities are never written; the previous file stays.
  const std::string chemin = dossier_ / "X.DBF";
  EcrireElevesDBaseEssai(chemin, {{1, "A", 0}});
  const std::string avant = LireOctetsDBaseEssai(chemin);
  // The value goes in as the student's IDENT. A plain check on the number of digits would not be
  // enough here, since "nan" and "inf" fit in six places.
  for (const double v : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
    SCOPED_TRACE(v);
    try {
      EcrireElevesDBaseEssai(chemin, {{v, "B", 0}});
      ADD_FAILURE() << "written";
    } catch (const EDBError& e) {
      EXPECT_NE(e.Message().find("IDENT"), std::string::npos) << e.Message();
    }
    // Checked after each refusal: the file written before the loop is still there, byte for byte.
    EXPECT_EQ(LireOctetsDBaseEssai(chemin), avant);
  }
}

TEST_F(DBaseTest, AFileCutShortIsNotReadWhole) {
  const std::string chemin = dossier_ / "ELEVES.DBF";
  EcrireElevesDBaseEssai(chemin, {{1, "A", 0}, {2, "B", 0}, {3, "C", 0}});
  const std::string entier = LireOctetsDBaseEssai(chemin);
  // Each cut (bytes kept) is told as a file that cannot be opened, no record handed over; only
  // the end byte may be missing.
  for (const size_t garder : {size_t{0}, size_t{20}, size_t{100}, entier.size() - 40, entier.size() - 2}) {
    SCOPED_TRACE(garder);
    messages_.Messages.clear();
    int lus = 0;
    EXPECT_FALSE(LireDonneesDBase(entier.substr(0, garder), "ELEVES.DBF", [&](TFichierDBase&) { return ++lus, false; }));
    EXPECT_EQ(lus, 0);
    EXPECT_EQ(messages_.Compter("ELEVES.DBF"), 1);
  }
  int lus = 0;
  // 250 bytes are the header and three whole records, so only the end byte is missing.
  EXPECT_TRUE(LireDonneesDBase(entier.substr(0, entier.size() - 1), "ELEVES.DBF", [&](TFichierDBase&) { return ++lus, false; }));
  EXPECT_EQ(lus, 3);
  // A callback that stops early still read a whole file; an EDBError out of it did not.
  EXPECT_TRUE(LireFichierDBase(chemin, [](TFichierDBase&) { return true; }));
  EXPECT_FALSE(LireFichierDBase(chemin, [](TFichierDBase&) -> bool { throw EDBError("arr\xEAt"); }));
}

TEST_F(DBaseTest, GepSubjectFileFeedsTheReferenceSubjects) {
  const std::string chemin = dossier_ / "Matieres.dbf";
  TFichierDBase contexte;
  InitialiserDBase(chemin, contexte);
  AjouterChampDBase("MAT", tcCaractere, 6, 0, contexte);
  AjouterChampDBase("COURT", tcCaractere, 12, 0, contexte);
  // The literal is split after the cedilla because "A" is a hex digit and would be read as part of
  // the escape.
  const std::vector<std::pair<std::string, std::string>> matieres = {{"0100", "FRAN\xC7" "AIS"}, {"0200", "MATHS"}};
  size_t i = 0;
  EcrireFichierDBase(contexte, nullptr,
                     [&](TFichierDBase& c) {
                       if (i == matieres.size()) return true;
                       EcrireChampDBaseEnChaine(c, "MAT", matieres[i].first, true);
                       EcrireChampDBaseEnChaine(c, "COURT", matieres[i].second, true);
                       return ++i, false;
                     },
                     nullptr);
  LibererDBase(contexte);
  InitialiserLecteurMatieresGEP();
  InitialiserLecteurMatieresGEP();  // a second start-up replaces its own reader
  std::vector<std::pair<std::string, std::string>> lues;
  // The reader is reached through the hook and not by a direct call, so the test also covers its
  // registration.
  const auto& lire = CrochetsMatiereReference().LireFichierGEP;
  ASSERT_TRUE(lire);
  lire(chemin, [&](const std::string& code, const std::string& court) { lues.emplace_back(code, court); });
  // The hook is shared with the rest of the program, so the reader is withdrawn by its name before
  // the test ends.
  CrochetsMatiereReference().LireFichierGEP.Retirer("DBase");
  // The codes come back as text, with their leading zeros and without the blanks that fill the
  // six-character field.
  EXPECT_EQ(lues, matieres);
}

}  // namespace
}  // namespace korvale
