/*
 * Reads and writes a student's fields through the source a form uses, each field named by its
 * number and a value kind, then runs the converters that stand between stored values and screen
 * text. The fixture creates one student and wraps the table in a source whose callback positions
 * it on `numero`, so a test can take the record away by setting that member to 0. Reads and writes
 * answer a bool, and the refusals matter as much as the values. The converter test needs no table:
 * it registers the converters, looks them up and sends values to text and back.
 */
#include "screens/general/ChampsLiesDomaine.h"

#include <gtest/gtest.h>

#include <string>

#include "domain/reference/KorTelephoneEleve.h"
#include "foundation/system/DateHeure.h"
#include "domain/grades/KorNote.h"
#include "tests/domain/structure/EleveDeTest.h"

namespace korvale {
namespace {

// The student table as the source of a form: the record is the student `numero` once positioned.
class ChampsLiesEleve : public essai::Eleve {
 protected:
  void SetUp() override {
    essai::Eleve::SetUp();
    ASSERT_NE(Creer("MARTIN", "Paul", EncoderDate(2012, 3, 14)), 0u);
    numero = table->DonnerReference(1);
    // The lambda holds `this`, not a copy of `numero`, so a later change of the member counts at
    // once. A zero stops the && before the table is touched.
    source = SourceTableDomaine(*table, [this] { return numero != 0 && LireArticleXi(table->Xi(), numero); });
  }
  // This name hides the base fixture's Lire, which takes a student's number and returns the whole
  // record; that is why the write test spells out essai::Eleve::Lire(1).
  bool Lire(int32_t champ, TGenreValeurChamp genre, TValeurChamp& v) { return source.Lire(champ, genre, v); }
  uint32_t numero = 0;
  TSourceChamps source;
};

TEST_F(ChampsLiesEleve, FieldsAreReadInTheKindTheConverterAsks) {
  TValeurChamp v;
  ASSERT_TRUE(Lire(ChampEleve::Nom, TGenreValeurChamp::Texte, v));
  EXPECT_EQ(v, TValeurChamp(std::string("MARTIN")));
  ASSERT_TRUE(Lire(ChampEleve::DateNaissance, TGenreValeurChamp::Reel, v));
  EXPECT_EQ(v, TValeurChamp(EncoderDate(2012, 3, 14)));
  ASSERT_TRUE(Lire(ChampEleve::AccepteEMail, TGenreValeurChamp::Entier, v));
  EXPECT_EQ(v, TValeurChamp(int64_t(0)));
  // A kind the field's width cannot carry, a field the table does not hold, no record.
  const struct {
    int32_t champ;
    TGenreValeurChamp genre;
  } refuses[] = {{ChampEleve::Nom, TGenreValeurChamp::Entier},       {ChampEleve::AccepteEMail, TGenreValeurChamp::Texte},
                 {ChampEleve::AccepteEMail, TGenreValeurChamp::Reel}, {0, TGenreValeurChamp::Entier},
                 {10000, TGenreValeurChamp::Texte},                  {-1, TGenreValeurChamp::Texte}};
  for (const auto& r : refuses) EXPECT_FALSE(Lire(r.champ, r.genre, v)) << r.champ;
  // Nom was read as text above, so only the missing record can explain these two refusals.
  numero = 0;
  EXPECT_FALSE(Lire(ChampEleve::Nom, TGenreValeurChamp::Texte, v));
  EXPECT_FALSE(source.Ecrire(ChampEleve::Nom, 0x0201, std::string("DURAND")));
}

TEST_F(ChampsLiesEleve, WritesGoThroughTheTableAndRefuseWhatTheFieldCannotHold) {
  // The accent is the single byte E9 and is read back as that same byte: the source does no
  // conversion to UTF-8.
  EXPECT_TRUE(source.Ecrire(ChampEleve::Prenom, 0x0202, std::string("Ren\xE9")));
  EXPECT_TRUE(source.Ecrire(ChampEleve::AccepteEMail, 0x024A, int64_t(1)));
  EXPECT_TRUE(source.Ecrire(ChampEleve::DateNaissance, 0x0203, EncoderDate(2011, 1, 2)));
  TArticleEleve a = essai::Eleve::Lire(1);
  EXPECT_EQ(a.Prenom.Lire(), "Ren\xE9");
  EXPECT_EQ(a.AccepteEMail, 1);
  EXPECT_EQ(a.DateNaissance, EncoderDate(2011, 1, 2));
  // A number wider than its one-byte field, a text into a number, a number into a text.
  EXPECT_FALSE(source.Ecrire(ChampEleve::AccepteEMail, 0x024A, int64_t(256)));
  EXPECT_FALSE(source.Ecrire(ChampEleve::AccepteEMail, 0x024A, std::string("1")));
  EXPECT_FALSE(source.Ecrire(ChampEleve::Nom, 0x0201, int64_t(3)));
  // The value 1.0 is whole and would fit, yet it is refused: the kind decides, not the value.
  EXPECT_FALSE(source.Ecrire(ChampEleve::AccepteEMail, 0x024A, 1.0));
  // Read afresh, the record still holds the 1 and the name from before the refused writes, so a
  // refusal leaves no partial change.
  a = essai::Eleve::Lire(1);
  EXPECT_EQ(a.AccepteEMail, 1);
  EXPECT_EQ(a.Nom.Lire(), "MARTIN");
}

TEST(ConvertisseursDomaine, TelephoneCoefficientAndScaleTextsRoundTrip) {
  EnregistrerConvertisseursDomaine();
  const TConvertisseurChamp* telephone = ChercherConvertisseurChamp(kConvertisseurTelephone);
  const TConvertisseurChamp* coefficient = ChercherConvertisseurChamp(kConvertisseurCoefficient);
  const TConvertisseurChamp* bareme = ChercherConvertisseurChamp(kConvertisseurBareme);
  ASSERT_TRUE(telephone && coefficient && bareme);
  for (const char* numero : {"", "0612345678", "0102030405"}) {
    const std::string ecran = telephone->VersEcran(std::string(numero));
    EXPECT_EQ(ecran, PreparerNumeroPourMasque(numero));
    TValeurChamp v;
    ASSERT_TRUE(telephone->VersBase(ecran, v));
    EXPECT_EQ(v, TValeurChamp(std::string(numero))) << numero;
  }
  TValeurChamp v;
  // The high byte carries the units and the low byte the hundredths, both in plain binary: 0x0132
  // is 1 and 0x32 = 50 hundredths, so 1.50, and 0x63 is 99.
  for (int64_t c : {int64_t(NOTE_UN), int64_t(0x0132), int64_t(0x0005), int64_t(0x6300)}) {  // 1, 1.50, 0.05, 99
    ASSERT_TRUE(coefficient->VersBase(coefficient->VersEcran(c), v)) << c;
    EXPECT_EQ(v, TValeurChamp(c));
  }
  EXPECT_FALSE(coefficient->VersBase("deux", v));
  ASSERT_TRUE(bareme->VersBase(bareme->VersEcran(int64_t(NOTE_VINGT)), v));
  EXPECT_EQ(v, TValeurChamp(int64_t(NOTE_VINGT)));
}

}  // namespace
}  // namespace korvale
