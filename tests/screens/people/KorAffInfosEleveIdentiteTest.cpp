#include "screens/people/KorAffInfosEleveIdentite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/system/DateHeure.h"

namespace korvale {
namespace {

TEST(TelephoneEleve, TenCharactersInPairsElevenAsStored) {
  const struct {
    std::string numero, attendu;
  } cas[] = {
      {"0612345678", "06 12 34 56 78"},
      {"06123456789", "06123456789"},
      {"061234567", "06 12 34 56 7"},
      {"", ""},
  };
  for (const auto& c : cas) EXPECT_EQ(TexteTelephoneEleve(c.numero), c.attendu) << c.numero;
}

TEST(AdresseEleve, LinesThenPostalCodeAndTownThenTheCountryInCapitals) {
  TAdresseEleve a;
  a.Lignes = {"12 rue des Lilas", "", "B\xE2timent C", ""};
  a.CodePostal = "69001";
  a.Ville = "Lyon";
  a.Pays = "Su\xE8" "de";
  EXPECT_EQ(TexteAdresseEleve(a), "12 rue des Lilas\r\nB\xE2timent C\r\n69001 Lyon\r\nSU\xC8" "DE");
  // A postal code without town stands alone on its line.
  TAdresseEleve code;
  code.CodePostal = "75011";
  EXPECT_EQ(TexteAdresseEleve(code), "75011\r\n");
  TAdresseEleve ville;
  ville.Ville = "Nantes";
  EXPECT_EQ(TexteAdresseEleve(ville), "Nantes\r\n");
  // Nothing at all: the page shows its "no address" text.
  EXPECT_EQ(TexteAdresseEleve({}), "");
}

TEST(DateReferenceAnnee, OutsideTheYearTheLastDayIsTaken) {
  const double S = EncoderDate(2024, 9, 2);
  EXPECT_EQ(DateReferenceAnnee(S + 10.75, S), S + 10);
  EXPECT_EQ(DateReferenceAnnee(S, S), S);
  EXPECT_EQ(DateReferenceAnnee(S + 364, S), S + 364);
  // Before the year has begun, and after it ended.
  EXPECT_EQ(DateReferenceAnnee(S - 1, S), S + 364);
  EXPECT_EQ(DateReferenceAnnee(S + 365, S), S + 364);
}

// Before the school year the classes are those of its last day: the one ending before the year is
// left out, the one starting at mid-year is the current one and the first becomes a former line
// with its dates clipped to the year.
TEST(ClassesAffichees, TheLastMembershipAtTheReferenceDateIsCurrent) {
  const double S = EncoderDate(2024, 9, 2);
  const std::vector<TAppartenanceAffichee> parFin = {
      {"ANCIENNE", S - 300, S - 1}, {"5A", S - 10, S + 99}, {"5B", S + 100, S + 1000}};
  const double reference = DateReferenceAnnee(S - 20, S);
  const TClassesAffichees c = ClassesAffichees(parFin, reference, S, true);
  EXPECT_EQ(c.Courante, "5B");
  ASSERT_EQ(c.Anciennes.size(), 1u);
  EXPECT_EQ(c.Anciennes[0], "5A du 02/09 au 10/12");
  // Without a class at the reference date, every membership is a former line.
  const TClassesAffichees sans = ClassesAffichees(parFin, reference, S, false);
  EXPECT_EQ(sans.Courante, "");
  EXPECT_EQ(sans.Anciennes.size(), 2u);
}

TEST(LignesRepas, FromTheFirstDayOfTheWeekThroughTheWorkedDays) {
  const std::array<bool, 7> ouvres = {true, true, true, true, true, false, false};
  const struct {
    std::array<uint8_t, 7> cantine;
    bool midi, soir;
    int32_t premier;
    std::string joursMidi, joursSoir;
  } cas[] = {
      {{1, 1, 0, 1, 1, 0, 0}, true, false, 0, "lun. mar. jeu. ven.", ""},
      // The week starts on a day without a meal: the line begins with a blank.
      {{0, 3, 0, 0, 0, 0, 0}, true, true, 0, " mar.", " mar."},
      // A meal on a day that is not worked is not listed; an empty visible line shows " - ".
      {{0, 0, 0, 0, 0, 1, 0}, true, true, 0, " - ", " - "},
      // The week starting on Wednesday wraps round.
      {{1, 0, 1, 0, 0, 0, 0}, true, false, 2, "mer. lun.", ""},
      // A regime without meals lists nothing.
      {{1, 1, 1, 1, 1, 0, 0}, false, false, 0, "", ""},
  };
  for (const auto& c : cas) {
    const TLignesRepas l = LignesRepasEleve(c.cantine, c.midi, c.soir, c.premier, ouvres);
    EXPECT_EQ(l.Midi, c.midi);
    EXPECT_EQ(l.Soir, c.soir);
    EXPECT_EQ(l.JoursMidi, c.joursMidi);
    EXPECT_EQ(l.JoursSoir, c.joursSoir);
  }
}

}  // namespace
}  // namespace korvale
