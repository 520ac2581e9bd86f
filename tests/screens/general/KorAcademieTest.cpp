#include "screens/general/KorAcademie.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "domain/reference/KorJourFerie.h"
#include "domain/reference/KorParametresBase.h"
#include "foundation/objects/ExceptionsExecution.h"
#include "foundation/text/ModulesRessources.h"
#include "tests/domain/structure/DomaineDeTest.h"
#include "tests/netbase/FormatterEssai.h"
#include "toolkit/ui/Forms.h"

namespace korvale {
namespace {

TDateTime D(int32_t a, int32_t m, int32_t j) { return EncoderDate(a, m, j); }

// A "vacances.xml" written into a test folder.
class FichierVacances {
 public:
  explicit FichierVacances(const std::string& contenu) { std::ofstream(Chemin(), std::ios::binary) << contenu; }
  std::string Chemin() const { return dossier / "vacances.xml"; }
  essai::TDossierEssai dossier{"vacances"};
};

std::string Zone(const std::string& libelle, const std::vector<std::pair<const char*, const char*>>& vacances) {
  std::string s = "<zone libelle=\"" + libelle + "\">";
  for (auto [d, f] : vacances) s += std::string("<vacances debut=\"") + d + "\" fin=\"" + f + "\"/>";
  return s + "</zone>";
}
std::string Calendrier(const std::string& zones) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><calendrier>" + zones + "</calendrier>";
}

// Zone A over two school years, and a calendar-year zone (New Caledonia).
const std::string ZoneA = Zone("A", {{"2007-10-27", "2007-11-08"},
                                     {"2008-07-05", "2008-09-02"},
                                     {"2008-10-25", "2008-11-06"},
                                     {"2008-12-20", "2009-01-05"},
                                     {"2009-02-14", "2009-03-02"},
                                     {"2009-04-11", "2009-04-27"},
                                     {"2009-07-02", "2009-09-02"},
                                     {"2009-10-24", "2009-11-05"}});
const std::string ZoneCaledonie = Zone("Cal\xC3\xA9" "donie", {{"2008-12-12", "2009-02-16"},
                                                              {"2009-04-10", "2009-04-20"},
                                                              {"2009-06-05", "2009-06-22"},
                                                              {"2009-08-14", "2009-08-31"},
                                                              {"2009-10-16", "2009-10-26"},
                                                              {"2009-12-11", "2010-02-15"}});

TEST(Academie, TheTablesOfAcademiesAndZones) {
  EXPECT_EQ(Academies().front().Nom, std::string("Aix-Marseille"));
  EXPECT_EQ(Academies().back().Zone, 13);
  EXPECT_EQ(LibelleZone(Academies()[21].Zone), "Cal\xC3\xA9" "donie");  // Nouvelle Calédonie
  EXPECT_EQ(LibelleZone(0), "");
  EXPECT_EQ(LibelleZone(14), "");
  EXPECT_EQ(LibelleZone(-1), "");
}

// A school year keeps its holidays, clipped to the year: the summer before starts on 31 July and
// the summer after ends on 31 August; the later school years are not read.
TEST(Academie, TheHolidaysOfASchoolYearAreKeptAndClipped) {
  FichierVacances f(Calendrier(ZoneA + ZoneCaledonie));
  TypeTableauVacancesScolaires v;
  LireVacancesScolairesFichier(f.Chemin(), 2008, 1, v);
  const TypeTableauVacancesScolaires attendues = {
      {D(2008, 7, 31), D(2008, 9, 2)},   {D(2008, 10, 25), D(2008, 11, 6)}, {D(2008, 12, 20), D(2009, 1, 5)},
      {D(2009, 2, 14), D(2009, 3, 2)},   {D(2009, 4, 11), D(2009, 4, 27)},  {D(2009, 7, 2), D(2009, 8, 31)}};
  EXPECT_EQ(v, attendues);
  // The calendar-year kind: from 1 December before to 31 January after.
  LireVacancesScolairesFichier(f.Chemin(), 2009, 10, v);
  const TypeTableauVacancesScolaires caledonie = {
      {D(2008, 12, 12), D(2009, 2, 16)}, {D(2009, 4, 10), D(2009, 4, 20)},  {D(2009, 6, 5), D(2009, 6, 22)},
      {D(2009, 8, 14), D(2009, 8, 31)},  {D(2009, 10, 16), D(2009, 10, 26)}, {D(2009, 12, 11), D(2010, 1, 31)}};
  EXPECT_EQ(v, caledonie);
}

TEST(Academie, AZoneWithTwoHolidaysOrFewerOrAbsentHasNone) {
  FichierVacances f(Calendrier(Zone("B", {{"2008-10-25", "2008-11-06"}, {"2008-12-20", "2009-01-05"}}) + ZoneA));
  TypeTableauVacancesScolaires v = {{1, 2}};
  LireVacancesScolairesFichier(f.Chemin(), 2008, 2, v);
  EXPECT_TRUE(v.empty());
  LireVacancesScolairesFichier(f.Chemin(), 2008, 3, v);  // zone C absent
  EXPECT_TRUE(v.empty());
  LireVacancesScolairesFichier(f.Chemin() + ".absent", 2008, 1, v);
  EXPECT_TRUE(v.empty());
  LireVacancesScolairesFichier(f.Chemin(), 2012, 1, v);  // a year the file does not cover
  EXPECT_TRUE(v.empty());
}

// Dates that are not "yyyy-mm-dd" in digits, or no such day, or a file that is no XML: the reading
// throws and hands back nothing (never a read past the text).
TEST(Academie, AMalformedFileThrowsAndGivesNothing) {
  const struct {
    std::string contenu;
    const char* message;
  } cas[] = {
      {Calendrier(Zone("A", {{"2008-10-25", "2008-11-0x"}, {"2008-12-20", "2009-01-05"}})), "'0x'"},
      {Calendrier(Zone("A", {{"2008-10", "2008-11-06"}})), "''"},
      {Calendrier(Zone("A", {{"2008-10-25", "2008-11-06"}, {"08-12-20", "2009-01-05"}})), "'08-1'"},
      {Calendrier(Zone("A", {{"2008-10-25", "2008-11-06"}, {"", "2009-01-05"}})), "''"},
      {Calendrier(Zone("A", {{"2008-02-30", "2008-11-06"}})), "2008-02-30"},
      {Calendrier("<zone libelle=\"A\"><vacances fin=\"2008-11-06\"/></zone>"), "''"},
  };
  for (const auto& c : cas) {
    FichierVacances f(c.contenu);
    TypeTableauVacancesScolaires v = {{1, 2}};
    try {
      LireVacancesScolairesFichier(f.Chemin(), 2008, 1, v);
      ADD_FAILURE() << c.contenu;
    } catch (const EConvertError& e) {
      EXPECT_NE(e.Message().find(c.message), std::string::npos) << e.Message();
    }
    EXPECT_TRUE(v.empty());
  }
  FichierVacances f("<calendrier><zone libelle=\"A\">");
  TypeTableauVacancesScolaires v;
  EXPECT_THROW(LireVacancesScolairesFichier(f.Chemin(), 2008, 1, v), Exception);
}

TEST(Academie, TheCalendarYearOfASchoolYear) {
  const struct {
    int32_t zone;
    TDateTime debut, fin;
    int32_t annee;
  } cas[] = {
      {1, D(2008, 9, 1), D(2009, 7, 4), 2008},    {1, D(2009, 2, 2), D(2009, 7, 31), 2008},
      {1, D(2009, 2, 2), D(2009, 8, 2), 2009},    {10, D(2009, 2, 16), D(2009, 12, 18), 2009},
      {13, D(2008, 9, 1), D(2009, 7, 4), 2009},   {10, D(2008, 6, 30), D(2009, 6, 28), 2008},
  };
  for (const auto& c : cas) EXPECT_EQ(AnneeVacancesScolaires(c.zone, c.debut, c.fin), c.annee) << c.zone << " " << c.debut;
}

TEST(Academie, TheHolidaysCoverTheSchoolYearWhenTheyStraddleItsTestDate) {
  const TypeTableauVacancesScolaires v = {{D(2008, 10, 25), D(2008, 11, 6)}, {D(2009, 4, 11), D(2009, 4, 27)}};
  EXPECT_TRUE(VacancesCouvrentAnnee(1, v, D(2008, 9, 1), D(2009, 7, 4)));  // 1 January 2009
  EXPECT_FALSE(VacancesCouvrentAnnee(1, v, D(2009, 9, 1), D(2010, 7, 4)));
  EXPECT_TRUE(VacancesCouvrentAnnee(10, v, D(2009, 2, 16), D(2009, 12, 18)));  // 1 January 2009 too
  EXPECT_FALSE(VacancesCouvrentAnnee(10, v, D(2010, 2, 15), D(2010, 12, 17)));
  EXPECT_FALSE(VacancesCouvrentAnnee(1, {}, D(2008, 9, 1), D(2009, 7, 4)));
}

TEST(Academie, TheNationalHolidaysOfAYear) {
  const std::vector<TDateTime> j2016 = JoursFeriesNationaux(2016);
  for (TDateTime d : {D(2016, 3, 27), D(2016, 3, 28), D(2016, 5, 5), D(2016, 5, 15), D(2016, 5, 16)})
    EXPECT_NE(std::find(j2016.begin(), j2016.end(), d), j2016.end()) << DateCourteVersTexte(d);
  EXPECT_EQ(j2016.size(), 13u);
  EXPECT_TRUE(std::is_sorted(j2016.begin(), j2016.end()));
}

// The holiday table of a test base, with the current base's school year.
class JoursFeriesAcademie : public ::testing::Test {
 protected:
  void SetUp() override {
    essai::PreparerDomaineDeTest();
    InitialiserJourFerie();
    base = essai::CreerBaseDomaineDeTest(dossier / "Base.KOR");
    AnneeScolaire(D(2008, 9, 1), D(2009, 7, 4));
  }
  void TearDown() override {
    DefinirRepertoireProgramme("");
    base.reset();
    essai::OublierDomaineDeTest();
    EnregistrerFamilleRequetes(0x3E0000, 0, nullptr);
    EnregistrerRequete(0x803E0100, 0, nullptr);
  }
  static void AnneeScolaire(TDateTime debut, TDateTime fin) {
    ParametresBase().DebutAnneeScolaire = debut;
    ParametresBase().FinAnneeScolaire = fin;
  }
  // The periods in start order, as (start, end).
  static std::vector<std::pair<TDateTime, TDateTime>> Periodes() {
    std::vector<std::pair<TDateTime, TDateTime>> v;
    TableJourFerie().Parcourir(
        [&] {
          const TArticleJourFerie& a = ArticleDe<TArticleJourFerie>(TableJourFerie());
          v.emplace_back(a.Debut, a.Fin);
          return false;
        },
        2);
    return v;
  }
  // Every day of every period.
  static std::set<TDateTime> Jours() {
    std::set<TDateTime> s;
    for (auto [d, f] : Periodes())
      for (TDateTime j = d; j <= f; j += 1) s.insert(j);
    return s;
  }
  static TConfirmationCalculJoursFeries Repondre(int32_t reponse, bool supprimer, int32_t* questions = nullptr) {
    return [=](const std::string&, const std::string&, const std::string&, bool& s) {
      if (questions) ++*questions;
      if (reponse == mrYes) s = supprimer;
      return reponse;
    };
  }

  essai::TDossierEssai dossier{"academie"};
  essai::PBaseDomaineDeTest base;
};

TEST_F(JoursFeriesAcademie, TheNationalHolidaysOfTheSchoolYear) {
  int32_t questions = 0;
  EXPECT_TRUE(CalculerJoursFeriesNationaux(Repondre(mrYes, true, &questions)));
  EXPECT_EQ(questions, 0);  // an empty table asks nothing
  const std::set<TDateTime> attendus = {D(2008, 11, 1), D(2008, 11, 11), D(2008, 12, 25), D(2009, 1, 1),
                                        D(2009, 4, 12), D(2009, 4, 13),  D(2009, 5, 1),   D(2009, 5, 8),
                                        D(2009, 5, 21), D(2009, 5, 31),  D(2009, 6, 1),   D(2009, 7, 14),
                                        D(2009, 8, 15)};
  EXPECT_EQ(Jours(), attendus);
  // Easter Sunday and Monday, Whit Sunday and Monday each make one period.
  EXPECT_EQ(Periodes().size(), 11u);
}

// Easter is known for every year: a school year of 2015 gets Easter Monday and Ascension of 2016.
TEST_F(JoursFeriesAcademie, LaterSchoolYearsGetTheEasterHolidays) {
  AnneeScolaire(D(2015, 9, 1), D(2016, 7, 5));
  EXPECT_TRUE(CalculerJoursFeriesNationaux(Repondre(mrYes, true)));
  const std::set<TDateTime> jours = Jours();
  for (TDateTime d : {D(2016, 3, 27), D(2016, 3, 28), D(2016, 5, 5), D(2016, 5, 16)})
    EXPECT_EQ(jours.count(d), 1u) << DateCourteVersTexte(d);
}

// With holidays already there: no changes nothing; yes with the second choice keeps them and the
// national days join the periods they touch (the day before a period, the day after one, and a
// day between two periods merges them); yes with the first choice starts again.
TEST_F(JoursFeriesAcademie, ExistingHolidaysAreAskedAboutAndJoined) {
  ASSERT_TRUE(CreerJourFerie(D(2008, 11, 2), D(2008, 11, 4)));    // the day after 1 November
  ASSERT_TRUE(CreerJourFerie(D(2009, 7, 15), D(2009, 7, 20)));    // the day after 14 July
  ASSERT_TRUE(CreerJourFerie(D(2009, 4, 14), D(2009, 4, 20)));    // after Easter Monday
  ASSERT_TRUE(CreerJourFerie(D(2008, 12, 20), D(2008, 12, 24)));  // Christmas between two periods
  ASSERT_TRUE(CreerJourFerie(D(2008, 12, 26), D(2009, 1, 4)));
  const auto avant = Periodes();
  EXPECT_FALSE(CalculerJoursFeriesNationaux(Repondre(mrNo, true)));
  EXPECT_EQ(Periodes(), avant);

  EXPECT_TRUE(CalculerJoursFeriesNationaux(Repondre(mrYes, false)));
  const auto periodes = Periodes();
  const std::vector<std::pair<TDateTime, TDateTime>> attendues = {
      {D(2008, 11, 1), D(2008, 11, 4)}, {D(2008, 11, 11), D(2008, 11, 11)}, {D(2008, 12, 20), D(2009, 1, 4)},
      {D(2009, 4, 12), D(2009, 4, 20)}, {D(2009, 5, 1), D(2009, 5, 1)},     {D(2009, 5, 8), D(2009, 5, 8)},
      {D(2009, 5, 21), D(2009, 5, 21)}, {D(2009, 5, 31), D(2009, 6, 1)},    {D(2009, 7, 14), D(2009, 7, 20)},
      {D(2009, 8, 15), D(2009, 8, 15)}};
  EXPECT_EQ(periodes, attendues);

  EXPECT_TRUE(CalculerJoursFeriesNationaux(Repondre(mrYes, true)));
  EXPECT_EQ(Jours().size(), 13u);
}

// The academy fill: the days strictly between the last day of classes and the return, joined to
// the national holidays; a refused file changes nothing.
TEST_F(JoursFeriesAcademie, TheAcademyFillAddsTheHolidayDays) {
  FichierVacances f(Calendrier(ZoneA));
  DefinirRepertoireProgramme(f.dossier.chemin.string() + "/");
  ASSERT_TRUE(VacancesDisponibles(1));
  EXPECT_TRUE(VacancesDisponibles(0));
  EXPECT_FALSE(VacancesDisponibles(2));
  int32_t suppressions = 0;
  RemplirJoursFeriesAcademie({1, true, true}, [&] { return ++suppressions, mrYes; }, Repondre(mrYes, true));
  EXPECT_EQ(suppressions, 0);
  const auto periodes = Periodes();
  // The summer before leaves 1 September (classes resume on the 2nd); All Saints' from 26 October
  // to 5 November holds 1 November; Christmas holds 25 December and 1 January; the summer after
  // starts on 3 July.
  const std::vector<std::pair<TDateTime, TDateTime>> attendues = {
      {D(2008, 9, 1), D(2008, 9, 1)},   {D(2008, 10, 26), D(2008, 11, 5)}, {D(2008, 11, 11), D(2008, 11, 11)},
      {D(2008, 12, 21), D(2009, 1, 4)}, {D(2009, 2, 15), D(2009, 3, 1)},   {D(2009, 4, 12), D(2009, 4, 26)},
      {D(2009, 5, 1), D(2009, 5, 1)},   {D(2009, 5, 8), D(2009, 5, 8)},    {D(2009, 5, 21), D(2009, 5, 21)},
      {D(2009, 5, 31), D(2009, 6, 1)},  {D(2009, 7, 3), D(2009, 7, 4)},    {D(2009, 7, 14), D(2009, 7, 14)},
      {D(2009, 8, 15), D(2009, 8, 15)}};
  EXPECT_EQ(periodes, attendues);

  // A second fill asks before deleting; cancel ends there.
  RemplirJoursFeriesAcademie({1, true, true}, [&] { return ++suppressions, mrCancel; }, Repondre(mrYes, true));
  EXPECT_EQ(suppressions, 1);
  EXPECT_EQ(Periodes(), periodes);

  // A malformed file: the error reaches the caller and the table is as it was.
  { std::ofstream(f.Chemin(), std::ios::binary) << Calendrier(Zone("A", {{"2008-10-25", "2008-1I-06"}})); }
  EXPECT_THROW(RemplirJoursFeriesAcademie({1, true, true}, [] { return mrYes; }, Repondre(mrYes, true)), EConvertError);
  EXPECT_EQ(Periodes(), periodes);
}

}  // namespace
}  // namespace korvale
