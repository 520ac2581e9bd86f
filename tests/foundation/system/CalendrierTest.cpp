#include <gtest/gtest.h>

#include "foundation/system/CustomTime.h"
#include "foundation/system/DomaineHebdomadaire.h"
#include "foundation/system/MethodesCalendrier.h"
#include "foundation/objects/ExceptionsExecution.h"

namespace korvale {
namespace {

TDateTime D(int a, int m, int j) { return EncoderDate(a, m, j); }

TEST(DateHeure, EncodageEtJours) {
    EXPECT_EQ(D(1899, 12, 30), 0.0);
    EXPECT_EQ(D(2008, 9, 1), 39692.0);
    EXPECT_EQ(JourDeSemaineIso(D(2008, 9, 1)), 1);
    EXPECT_EQ(JourDeSemaineIso(D(2011, 9, 1)), 4);
    TDateDecodee d = DecoderDate(39692.75);
    EXPECT_EQ(d.Annee, 2008);
    EXPECT_EQ(d.Mois, 9);
    EXPECT_EQ(d.Jour, 1);
    EXPECT_EQ(DecoderHeure(39692.75).Heure, 18);
    EXPECT_EQ(SemaineIso(D(2008, 12, 29)), 1);
    EXPECT_EQ(SemaineIso(D(2010, 1, 3)), 53);
    EXPECT_THROW(EncoderDate(2009, 2, 29), EConvertError);
    EXPECT_EQ(TMethodesCalendrier::DonnerNombreJoursMois(2008, 2), 29);
}

// Easter across the Julian-Gregorian corrections of the computus: dates that fall in March and in
// April, the latest possible date (25 April) and years of the 1900s and 2100s.
TEST(DateHeure, Paques) {
  const struct {
    int32_t annee, mois, jour;
  } cas[] = {{1998, 4, 12}, {2008, 3, 23}, {2009, 4, 12}, {2011, 4, 24}, {2014, 4, 20}, {2016, 3, 27},
             {2019, 4, 21}, {2038, 4, 25}, {1943, 4, 25}, {2285, 3, 22}, {2100, 3, 28}};
  for (const auto& c : cas) EXPECT_EQ(Paques(c.annee), EncoderDate(c.annee, c.mois, c.jour)) << c.annee;
}

TEST(Calendrier, DebutAnneeScolaire) {
    struct Cas {
        TDateTime date, debut;
    } cas[] = {
        {D(2008, 9, 1), D(2008, 9, 1)},  {D(2009, 6, 30), D(2008, 9, 1)},
        {D(2008, 8, 1), D(2008, 9, 1)},  {D(2009, 9, 15), D(2009, 8, 31)},
        {D(2010, 2, 1), D(2009, 8, 31)}, {D(2011, 10, 1), D(2011, 9, 5)},
        {D(2012, 7, 31), D(2011, 9, 5)},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(TMethodesCalendrier::DonnerDebutAnneeScolaire(c.date), c.debut)
            << DateCourteVersTexte(c.date);
    EXPECT_EQ(TMethodesCalendrier::DonnerTexteAnneeScolaire(D(2008, 11, 3)), "2008-2009");
}

TEST(Calendrier, SemainesEtMois) {
    const TDateTime debut = D(2008, 9, 1);
    EXPECT_EQ(TMethodesCalendrier::DonnerNumeroSemaine(false, debut + 6, debut), 1);
    EXPECT_EQ(TMethodesCalendrier::DonnerNumeroSemaine(false, debut + 7, debut), 2);
    EXPECT_EQ(TMethodesCalendrier::DonnerNumeroSemaine(false, debut - 1, debut), 0);
    EXPECT_EQ(TMethodesCalendrier::DonnerNumeroSemaine(false, debut - 7, debut), 0);
    EXPECT_EQ(TMethodesCalendrier::DonnerNumeroSemaine(false, debut - 8, debut), -1);
    EXPECT_EQ(TMethodesCalendrier::DonnerNumeroSemaine(true, debut, debut), 36);
    EXPECT_EQ(TMethodesCalendrier::DonnerTexteSemaine(2, true, debut), "37");
    EXPECT_EQ(TMethodesCalendrier::DonnerTexteSemaine(2, false, debut), "2");
    EXPECT_EQ(TMethodesCalendrier::DonnerTexteDateSemaine(1, debut), "08/09/2008");

    int32_t premiere = 0, derniere = 0;
    TMethodesCalendrier::DonnerSemainesMois(4, premiere, debut, derniere, true);  // December
    EXPECT_EQ(premiere, 14);
    EXPECT_EQ(derniere, 18);
    TMethodesCalendrier::DonnerSemainesMois(13, premiere, debut, derniere, false);  // Sep 2009
    EXPECT_EQ(premiere, 53);
    TMethodesCalendrier::DonnerSemainesMois(13, premiere, debut, derniere, true);
    EXPECT_EQ(derniere, 52);

    // Around the turn of the calendar year: the week of 29/12/2008 to 04/01/2009 holds
    // 4 days of January, so it belongs to January (rank 5).
    struct Cas {
        int32_t semaine, premiere, derniere, mois, rang;
    } cas[] = {
        {1, 1, 4, 9, 1},       {17, 14, 17, 12, 4}, {18, 18, 22, 1, 5},
        {22, 18, 22, 1, 5},    {23, 23, 26, 2, 6},  {52, 49, 52, 8, 12},
        {14, 14, 17, 12, 4},
    };
    for (const Cas& c : cas) {
        int32_t p = 0, d = 0, m = 0, r = 0;
        TMethodesCalendrier::DonnerMoisSemaine(c.semaine, p, debut, d, m, r);
        EXPECT_EQ(p, c.premiere) << c.semaine;
        EXPECT_EQ(d, c.derniere) << c.semaine;
        EXPECT_EQ(m, c.mois) << c.semaine;
        EXPECT_EQ(r, c.rang) << c.semaine;
    }
}

TEST(Calendrier, AnneeQuiCommenceEnAout) {
    // 2009-2010 opens on Monday 31 August 2009: week 1 belongs to September (rank 2) and
    // week 52 to August 2010, rank 13.
    const TDateTime debut = D(2009, 8, 31);
    struct Cas {
        int32_t semaine, premiere, derniere, mois, rang;
    } cas[] = {{1, 1, 4, 9, 2}, {18, 14, 18, 12, 5}, {19, 19, 22, 1, 6}, {52, 49, 52, 8, 13}};
    for (const Cas& c : cas) {
        int32_t p = 0, d = 0, m = 0, r = 0;
        TMethodesCalendrier::DonnerMoisSemaine(c.semaine, p, debut, d, m, r);
        EXPECT_EQ(p, c.premiere) << c.semaine;
        EXPECT_EQ(d, c.derniere) << c.semaine;
        EXPECT_EQ(m, c.mois) << c.semaine;
        EXPECT_EQ(r, c.rang) << c.semaine;
    }
    TypeDomaineHebdomadaire annee;
    for (int s = 1; s <= 52; ++s) annee.Ajouter(s);
    TypeEnsembleMois mois = TMethodesDomaine::DonnerMoisComplets(annee, true, debut);
    EXPECT_EQ(TMethodesDomaine::DonnerPremierMois(mois), 2);
    EXPECT_EQ(TMethodesDomaine::DonnerDernierMois(mois), 13);
}

TEST(DomaineHebdomadaire, OperationsDeSemaines) {
    TypeDomaineHebdomadaire d;
    EXPECT_EQ(TMethodesDomaine::DonnerDerniereSemaine(d), 0);
    EXPECT_EQ(TMethodesDomaine::DonnerPremiereSemaine(d), 0);
    EXPECT_EQ(TMethodesDomaine::DonnerTexteEnsemble(d, 52), "[]");
    for (int s : {1, 2, 3, 5}) d.Ajouter(s);
    EXPECT_EQ(TMethodesDomaine::DonnerTexteEnsemble(d, 52), "[1..3,5]");
    EXPECT_EQ(TMethodesDomaine::DonnerNombreSemaines(d), 4);
    EXPECT_EQ(TMethodesDomaine::DonnerPremiereSemaine(d), 1);
    EXPECT_EQ(TMethodesDomaine::DonnerDerniereSemaine(d), 5);
    EXPECT_EQ(TMethodesDomaine::DonnerRangSemaine(5, d), 4);
    EXPECT_EQ(TMethodesDomaine::DonnerRangSemaine(4, d), 1);
    TypeDomaineHebdomadaire deux;
    deux.Ajouter(1);
    deux.Ajouter(2);
    EXPECT_EQ(TMethodesDomaine::DonnerTexteEnsemble(deux, 52), "[1..2]");
    TypeDomaineHebdomadaire un;
    un.Ajouter(4);
    EXPECT_EQ(TMethodesDomaine::DonnerTexteEnsemble(un, 52), "[4]");
    TypeDomaineHebdomadaire fin;
    fin.Ajouter(52);
    EXPECT_EQ(TMethodesDomaine::DonnerTexteEnsemble(fin, 52), "[52]");
    un.Ajouter(60);  // out of range: ignored
    EXPECT_EQ(TMethodesDomaine::DonnerNombreSemaines(un), 1);

    // The greater 64-bit value comes first; mode 1 reverses.
    EXPECT_EQ(TMethodesDomaine::Comparer(fin, un, 0), -1);
    EXPECT_EQ(TMethodesDomaine::Comparer(fin, un, 1), 1);
    EXPECT_EQ(TMethodesDomaine::Comparer(un, un, 0), 0);
    EXPECT_TRUE(TMethodesDomaine::EstVide(TypeDomaineHebdomadaire{}));
}

TEST(DomaineHebdomadaire, DatesEtMois) {
    const TDateTime debut = D(2008, 9, 1);
    TypeDomaineHebdomadaire d;
    TMethodesDomaine::DonnerDomaineEntreDates(d, D(2008, 9, 20), D(2008, 9, 8), debut);
    EXPECT_EQ(TMethodesDomaine::DonnerTexteEnsemble(d, 52), "[2..3]");
    TMethodesDomaine::DonnerDomaineEntreDates(d, D(2008, 8, 20), D(2008, 9, 8), debut);
    EXPECT_TRUE(d.EstVide());

    TMethodesDomaine::DonnerDomaineDesMois(static_cast<TypeEnsembleMois>((1 << 4) | (1 << 5)),
                                           d, debut);
    EXPECT_EQ(TMethodesDomaine::DonnerTexteEnsemble(d, 52), "[14..22]");
    EXPECT_EQ(TMethodesDomaine::DonnerMoisComplets(d, false, debut), (1 << 4) | (1 << 5));
    // By weeks, December is 14..17 and January 18..22.
    TypeDomaineHebdomadaire jan;
    for (int s = 18; s <= 22; ++s) jan.Ajouter(s);
    EXPECT_EQ(TMethodesDomaine::DonnerMoisComplets(jan, true, debut), 1 << 5);
    EXPECT_EQ(TMethodesDomaine::DonnerMoisComplets(jan, false, debut), 1 << 5);
    jan.Retirer(18);  // week 18 also holds days of December
    EXPECT_EQ(TMethodesDomaine::DonnerMoisComplets(jan, false, debut), 0);
    EXPECT_EQ(TMethodesDomaine::DonnerMoisComplets(TypeDomaineHebdomadaire{}, true, debut), 0);
    EXPECT_EQ(TMethodesDomaine::DonnerPremierMois((1 << 4) | (1 << 13)), 4);
    EXPECT_EQ(TMethodesDomaine::DonnerDernierMois((1 << 4) | (1 << 13)), 13);
    EXPECT_EQ(TMethodesDomaine::DonnerDernierMois(0), 0);
}

TEST(CustomTime, TextesEtConversions) {
    EXPECT_EQ(TCustomTime::CentiemesVersTexte(-50, false, true, ""), "-0h30");
    EXPECT_EQ(TCustomTime::CentiemesVersTexte(150, true, true, ""), "1,50");
    EXPECT_EQ(TCustomTime::CentiemesVersTexte(150, false, false, ""), "130");
    EXPECT_EQ(TCustomTime::CentiemesVersTexte(150, false, true, ":"), "1:30");
    EXPECT_EQ(TCustomTime::CentiemesVersTexteDecimal(150, true), "1,5");
    EXPECT_EQ(TCustomTime::CentiemesVersTexteDecimal(100, true), "1");
    EXPECT_EQ(TCustomTime::CentiemesVersTexteDecimal(105, true), "1,05");
    EXPECT_EQ(TCustomTime::CentiemesVersTexteDecimal(150, false), "1,50");
    EXPECT_EQ(TCustomTime::CentiemesVersTexteDecimal(-100, false), "-1,00");
    EXPECT_EQ(TCustomTime::MinutesVersTexte(90), "1h30");
    EXPECT_EQ(TCustomTime::MinutesVersTexte(-5), "-0h05");
    EXPECT_EQ(TCustomTime::CentiemesVersMinutes(150), 90);
    EXPECT_EQ(TCustomTime::CentiemesVersMinutes(-125), -75);
    EXPECT_EQ(TCustomTime::MinutesVersCentiemes(90), 150);
    EXPECT_EQ(TCustomTime::MinutesVersCentiemes(-20), -33);
    EXPECT_EQ(TCustomTime::DonnerCaractereHeureAlternatif(), '.');

    EXPECT_EQ(TCustomTime::TexteVersMinutes("1h30"), 90);
    EXPECT_EQ(TCustomTime::TexteVersMinutes("1.30"), 90);
    EXPECT_EQ(TCustomTime::TexteVersMinutes("-0h15"), -15);
    EXPECT_EQ(TCustomTime::TexteVersMinutes("45"), 45);
    EXPECT_EQ(TCustomTime::TexteVersMinutes("h45"), 45);
    EXPECT_EQ(TCustomTime::TexteVersMinutes("1h75"), 135);
    EXPECT_EQ(TCustomTime::TexteVersCentiemes("1,50"), 150);
    EXPECT_THROW(TCustomTime::TexteVersMinutes("ahb"), EConvertError);
    EXPECT_THROW(TCustomTime::TexteVersMinutes("1h"), EConvertError);

    EXPECT_EQ(TCustomTime::DonnerHeure(24, 0), 1.0);
    EXPECT_EQ(TCustomTime::DonnerHeure(12, 0), 0.5);
}

TEST(CustomTime, SaisieHeure) {
    struct Cas {
        const char* saisie;
        bool acceptee;
        const char* apres;
    } cas[] = {
        {"9 h 5", true, " 9h05"}, {"23h59", true, "23h59"}, {"24h00", false, "24h00"},
        {"30h00", false, "30h00"}, {"12h60", false, "12h60"}, {"  h  ", false, "  h  "},
        {"12:00", false, "12:00"}, {"12H00", true, "12H00"}, {"1h", false, "1h"},
        {" 8h3 ", true, " 8h30"},
    };
    for (const Cas& c : cas) {
        std::string s = c.saisie;
        EXPECT_EQ(TCustomTime::VerifierSaisieHeure(s, 'h'), c.acceptee) << c.saisie;
        EXPECT_EQ(s, c.apres);
    }
    std::string vide = "  h  ";
    EXPECT_TRUE(TCustomTime::EstSaisieHeureVide(vide));
    EXPECT_EQ(vide, "");
    std::string pleine = "12h00";
    EXPECT_FALSE(TCustomTime::EstSaisieHeureVide(pleine));
}

}  // namespace
}  // namespace korvale
