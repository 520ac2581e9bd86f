/*
 * Checks how the constants and periods of a LUM export set up the base: time grid, import date and
 * the placing of the export's weeks in the school year. The first tests call the week calculations
 * directly on dates and arrays. The others write small DBF files, read them through
 * LireFichierDBase and look at the global state the reading leaves: base parameters, version,
 * import date and calendar. As that state is shared, the fixture sets it to known values before
 * each test and puts it back afterwards.
 */
#include "exchange/bases/lum/ConstantesLum.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "domain/reference/KorLibellesHeures.h"
#include "domain/reference/KorParametresBase.h"
#include "tests/exchange/bases/lum/EssaiExportLum.h"

namespace korvale {
namespace {

using TVersionLum = TGestionVersionImportDonneesExternes;

TEST(SemainesExportLum, TheOffsetPlacesTheExportWeeksInTheBaseYear) {
  const TDateTime base = EncoderDate(2026, 8, 31);
  struct Cas {
    const char* nom;
    TDateTime exportDebut;
    // In order: the offset in whole weeks, then the first and last base weeks the export covers, 0
    // and 0 when it covers none. An export starting 21 days earlier gives -3, so its week 52 falls
    // on base week 49; one starting 14 days later gives 2 and covers weeks 3 to 52.
    TSemainesExportLum attendu;
  };
  for (const Cas& c : {
           Cas{"same day", base, {0, 1, 52}},
           Cas{"3 weeks before", base - 21, {-3, 1, 49}},
           Cas{"2 weeks after", base + 14, {2, 3, 52}},
           Cas{"3 days after", base + 3, {0, 1, 52}},
           Cas{"51 weeks before", base - 51 * 7, {-51, 1, 1}},
           Cas{"52 weeks before", base - 52 * 7, {-52, 0, 0}},
           // Five years away: no week of the base is read (a byte would have wrapped to 4).
           Cas{"260 weeks after", base + 260 * 7, {260, 0, 0}},
           Cas{"260 weeks before", base - 260 * 7, {-260, 0, 0}},
       }) {
    SCOPED_TRACE(c.nom);
    const TSemainesExportLum s = CalculerSemainesExportLum(c.exportDebut, base);
    EXPECT_EQ(s.Decalage, c.attendu.Decalage);
    EXPECT_EQ(s.Premiere, c.attendu.Premiere);
    EXPECT_EQ(s.Derniere, c.attendu.Derniere);
  }
}

TEST(SemainesExportLum, WeekAFlagsFollowTheOffsetAndContinueBeyondTheExport) {
  // The export's weeks: A on odd weeks, but week 52 is A too (so the tail shows where it comes from).
  const auto exportA = [](int32_t w) { return w % 2 == 1 || w == 52; };
  struct Cas {
    int32_t decalage;
    std::vector<int32_t> baseA;  // the base weeks that end up A
  };
  std::vector<int32_t> moins3, plus2;
  for (int32_t i = 1; i <= 52; ++i) {
    // With offset -3, base week 1 is export week 4 and base week 49 is export week 52. Weeks 50 to
    // 52 lie past the export and repeat its week 52, so all three are A.
    if (i <= 49 ? exportA(i + 3) : exportA(52)) moins3.push_back(i);
    // Weeks 3 to 52 are export weeks 1 to 50; week 2 is the opposite of export week 1, week 1 its like.
    if (i >= 3 ? exportA(i - 2) : i == 1) plus2.push_back(i);
  }
  for (const Cas& c : {Cas{-3, moins3}, Cas{2, plus2}}) {
    SCOPED_TRACE(c.decalage);
    uint8_t semaines[52];
    // 7 is neither of the two values a week can get, so a week that no call sets is caught below.
    std::memset(semaines, 7, sizeof semaines);
    // One call can set more than one base week: those outside the export are filled from its first
    // or last week.
    for (int32_t w = 1; w <= 52; ++w) AppliquerPeriodeExportLum(c.decalage, w, exportA(w), semaines);
    std::vector<int32_t> a;
    for (int32_t i = 1; i <= 52; ++i) {
      EXPECT_LE(semaines[i - 1], 1) << "week " << i << " not set";
      if (semaines[i - 1] == 1) a.push_back(i);
    }
    EXPECT_EQ(a, c.baseA);
  }
}

TEST(SemainesExportLum, ImportWeeksRunFromTheImportDateToTheYearEnd) {
  const TDateTime f = EncoderDate(2026, 8, 31);
  struct Cas {
    const char* nom;
    TDateTime date, fin;
    // A date gives week days / 7 + 1, rounded down: 65 days after the start is week 10, and an end
    // at 300 days is week 43. Both ends stop at 52, but a date before the first week gives an
    // empty domain.
    int32_t premiere, derniere;  // 0: empty
  };
  for (const Cas& c : {
           Cas{"the first day", f, f + 300, 1, 43},
           Cas{"week 10", f + 65, f + 363, 10, 52},
           Cas{"an end past a year", f + 7, f + 500, 2, 52},
           Cas{"before the first week", f - 10, f + 300, 0, 0},
           Cas{"after the year", f + 400, f + 363, 52, 52},
       }) {
    SCOPED_TRACE(c.nom);
    const TypeDomaineHebdomadaire d = CalculerSemainesImportLum(f, c.date, c.fin);
    for (int32_t s = 1; s <= 52; ++s)
      EXPECT_EQ(d.Contient(s), c.premiere > 0 && s >= c.premiere && s <= c.derniere) << "week " << s;
  }
}

// The current base's parameters with a school year from Monday 31/08/2026 and the default grid,
// put back at the end; an export folder and the import kind of the test.
class ConstantesLum : public essai::ExportLumEssai {
 protected:
  TypeInfosBase sauve_;
  TCalendrierExportLum calendrierAvant_;
  const TDateTime debut = EncoderDate(2026, 8, 31);

  void SetUp() override {
    essai::ExportLumEssai::SetUp();
    // Saved before anything is changed, so that TearDown puts back the parameters found and not
    // those of the test.
    sauve_ = DonnerInfosBase(-1);
    calendrierAvant_ = CalendrierExportLum();
    TParametresBase& p = ParametresBase();
    p.MinutesParHeure = 60;
    p.DebutAnneeScolaire = debut;
    p.FinAnneeScolaire = debut + 300;
    DebutPremiereSemaine() = debut;
    InitialiserGrilleHoraire(-1, true);
    CreerLibellesHeures(-1);
    // Clears any offset left by an earlier import, so that a test sees only what its own reading
    // sets.
    CalendrierExportLum() = {};
  }
  void TearDown() override {
    // The globals are put back before the parent fixture takes down its own part.
    DonnerInfosBase(-1) = sauve_;
    CalendrierExportLum() = calendrierAvant_;
    essai::ExportLumEssai::TearDown();
  }
  // LUM_CONSTANTE.DBF with those values over a working grid (Monday to Friday, 10 places of 30
  // minutes, version 13 of the timetable product).
  std::string Constantes(essai::TValeursExportLum valeurs, bool avecDuree = true) {
    // The given values replace these defaults field by field, so a test names only what it
    // changes. 2 places per hour of 60 minutes make the 30-minute step.
    essai::TValeursExportLum v = {{"VERPROD", "LUM"}, {"VERVERS", "13"}, {"LUNDI", "1"}, {"MARDI", "1"},
                                  {"MERCREDI", "1"}, {"JEUDI", "1"}, {"VENDREDI", "1"}, {"SAMEDI", "0"},
                                  {"DIMANCHE", "0"}, {"PLACEPARJ", "10"}, {"PLACEPARH", "2"}, {"FINPENSION", "5"},
                                  {"PREMDATE", std::to_string(debut)}, {"DERDATE", std::to_string(debut + 300)}};
    if (avecDuree) v["DUREESEQ"] = "60";
    for (auto& [k, x] : valeurs) v[k] = x;
    std::vector<essai::TChampExportLum> champs;
    for (auto& [k, x] : v) {
      // A dash leaves the field out of the file altogether, which is not the same case as a field
      // holding 0.
      if (x == "-") continue;
      // The type follows the name: any field with DATE in it is written as a date, its value being
      // given as a day number in text.
      champs.push_back({k, k == "VERPROD" ? tcCaractere : (k.find("DATE") != std::string::npos ? tcDate : tcNumerique),
                        uint8_t(k == "VERPROD" ? 20 : 10)});
    }
    // The fields marked with a dash also leave the record, so that it holds only declared fields.
    // Erasing gives the next position, which keeps the loop valid.
    for (auto it = v.begin(); it != v.end();) it = it->second == "-" ? v.erase(it) : std::next(it);
    const std::string chemin = dossier / "LUM_CONSTANTE.DBF";
    essai::EcrireFichierExportLum(chemin, champs, {v});
    return chemin;
  }
};

TEST_F(ConstantesLum, TheGridOfTheConstantsBecomesTheBases) {
  EtatImportEntites().TypeImportBase = 5;
  LireFichierDBase(Constantes({{"FINPENSION", "10"}}), [](TFichierDBase& f) { return LireConstantesLum(f), false; });
  const TGrilleHoraire& g = ParametresBase().GrilleHoraire;
  EXPECT_EQ(g.PlacesParJour, 10);
  EXPECT_EQ(g.PremierePlaceApresMidi, 9);  // the whole day is no half-board end
  EXPECT_EQ(g.PasHoraire, 30);
  // 10 places of 30 minutes make 300 minutes, so 5 hours.
  EXPECT_EQ(g.HeuresParJour, 5);
  EXPECT_EQ(g.NombreJoursOuvres, 5);
  // The worked week counts the 5 days set to 1, 5 x 10 = 50, while the full week counts all 7
  // days, 7 x 10 = 70.
  EXPECT_EQ(g.PlacesParSemaineOuvree, 50);
  EXPECT_EQ(g.PlacesParSemaine, 70);
  // The hour labels must follow the new grid of 10 places: there is an entry at 10 and none at 11.
  EXPECT_NE(EntreeHeurePlace(10, true), nullptr);
  EXPECT_EQ(EntreeHeurePlace(11, false), nullptr);
  EXPECT_EQ(TVersionLum::DonnerVersion().Version, 13);
}

TEST_F(ConstantesLum, TheImportDateComesFromTheExportOrTheYearStart) {
  // Day 40 differs from the export's day 20 and from the year start, so the result tells which of
  // the three sources was used.
  const TDateTime fichier = debut + 40;
  struct Cas {
    const char* nom;
    uint8_t genre;
    const char* version;
    const char* impdate;  // "-": no field
    TDateTime attendue;
  };
  for (const Cas& c : {
           Cas{"export date", 5, "13", "DATE+20", debut + 20},
           Cas{"version 12 reads no date", 5, "12", "DATE+20", debut},
           Cas{"no field: the file's date", 5, "13", "-", fichier},
           Cas{"zero: the file's date", 5, "13", "0", fichier},
           Cas{"outside the year", 5, "13", "DATE+400", debut},
           Cas{"a build", 2, "13", "DATE+20", debut},
       }) {
    SCOPED_TRACE(c.nom);
    EtatImportEntites().TypeImportBase = c.genre;
    std::string impdate = c.impdate;
    // The table holds plain text, so "DATE+20" is turned here into the day number of the 20th day
    // after the start.
    if (impdate.rfind("DATE+", 0) == 0) impdate = std::to_string(debut + std::stoi(impdate.substr(5)));
    const std::string chemin = Constantes({{"VERVERS", c.version}, {"IMPDATE", impdate}});
    // Turns a day number into seconds since 1 January 1970, which is day 25569. Half a day is
    // added to aim at noon, so that a time zone shift in either direction does not easily change
    // the date.
    const double secondes = (fichier + 0.5 - 25569) * 86400;
    // The stamp comes after the writing, which would reset it, and before the reading, which may
    // take its date from it.
    std::filesystem::last_write_time(
        chemin, std::chrono::file_clock::from_sys(std::chrono::sys_time<std::chrono::seconds>(
                    std::chrono::seconds(int64_t(secondes)))));
    LireFichierDBase(chemin, [](TFichierDBase& f) { return LireConstantesLum(f), false; });
    EXPECT_EQ(TVersionLum::DonnerDateImport(), c.attendue);
    const TypeDomaineHebdomadaire d = TVersionLum::DonnerDomaineImport();
    // Day 20 gives 20 / 7 + 1 = week 3 and day 40 gives week 6.
    const int32_t premiere = int32_t((c.attendue - debut) / 7) + 1;
    EXPECT_TRUE(d.Contient(premiere));
    // The domain must start exactly at that week; for week 1 there is no earlier week to test.
    EXPECT_FALSE(premiere > 1 && d.Contient(premiere - 1));
  }
}

TEST_F(ConstantesLum, AnUpdatePlacesTheExportWeeksByTheOffset) {
  EtatImportEntites().TypeImportBase = 5;
  ASSERT_TRUE(ConstruirePlanImportLum());
  // The export starts 21 days before the base year, so the offset is -3 and base weeks 1 to 49 are
  // covered. This is the calculation tested above, now reached through the file and the shared
  // calendar.
  LireFichierDBase(Constantes({{"PREMDATE", std::to_string(debut - 21)}}),
                   [](TFichierDBase& f) { return LireConstantesLum(f), false; });
  EXPECT_EQ(CalendrierExportLum().Decalage, -3);
  EXPECT_EQ(PremiereSemaineExport(), 1);
  EXPECT_EQ(DerniereSemaineExport(), 49);
}

TEST_F(ConstantesLum, AnImpossibleGridOrWeekIsRefusedBeforeAnyChange) {
  struct Cas {
    const char* nom;
    essai::TValeursExportLum valeurs;
    // The field that the error text must name, along with the file, so that the user can find the
    // wrong value.
    const char* champ;
  };
  EtatImportEntites().TypeImportBase = 5;
  // Each case breaks one value of a valid file. The bounds depend on each other: 11 is refused for
  // the half-board because the day has 10 places, and 120 places per hour would last 60 / 120 =
  // half a minute.
  for (const Cas& c : {
           Cas{"no place per hour", {{"PLACEPARH", "0"}}, "PLACEPARH"},
           Cas{"negative places per hour", {{"PLACEPARH", "-2"}}, "PLACEPARH"},
           Cas{"no place per day", {{"PLACEPARJ", "0"}}, "PLACEPARJ"},
           Cas{"ten thousand places", {{"PLACEPARJ", "10000"}}, "PLACEPARJ"},
           Cas{"half-board past the day", {{"FINPENSION", "11"}}, "FINPENSION"},
           Cas{"negative half-board", {{"FINPENSION", "-1"}}, "FINPENSION"},
           Cas{"places under a minute", {{"PLACEPARH", "120"}}, "PLACEPARH"},
       }) {
    SCOPED_TRACE(c.nom);
    // Taken just before the reading; a refusal must leave both the parameters and the table
    // compared below as they were.
    const TypeInfosBase avant = DonnerInfosBase(-1);
    const std::string chemin = Constantes(c.valeurs);
    try {
      LireFichierDBase(chemin, [](TFichierDBase& f) { return LireConstantesLum(f), false; });
      // Reached only if the reading accepts the bad value; without it a missing refusal would pass
      // unnoticed.
      ADD_FAILURE() << "not refused";
    } catch (const EImportLumRefuse& e) {
      EXPECT_NE(std::string(e.what()).find(c.champ), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("LUM_CONSTANTE.DBF"), std::string::npos) << e.what();
    }
    EXPECT_EQ(DonnerInfosBase(-1).P, avant.P);
    EXPECT_EQ(DonnerInfosBase(-1).Tableau1, avant.Tableau1);
  }
  // The period's IDENT is its week number, and these three fall outside 1 to 52. Such a number has
  // to be refused before it is used to place a week.
  for (const char* semaine : {"60", "0", "-1"}) {
    SCOPED_TRACE(semaine);
    const std::string chemin = dossier / "LUM_PERIODE.DBF";
    essai::EcrireFichierExportLum(chemin, {{"IDENT"}, {"PERIODE", tcCaractere, 1}}, {{{"IDENT", semaine}, {"PERIODE", "A"}}});
    const TypeInfosBase avant = DonnerInfosBase(-1);
    EXPECT_THROW(LireFichierDBase(chemin, [](TFichierDBase& f) { return LirePeriodeExport(f), false; }),
                 EImportLumRefuse);
    EXPECT_EQ(DonnerInfosBase(-1).P, avant.P);
  }
}

}  // namespace
}  // namespace korvale
