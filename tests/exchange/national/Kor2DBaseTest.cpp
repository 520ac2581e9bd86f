/*
 * Exports attendance data to dBase files and checks them by reading them back as JSON-like text.
 * Each test fills the database through the fixture's helpers, calls ExporterAbsencesEtRetards or
 * ExporterAbsencesCOBA on the output folder, then searches the text for fragments of rows or field
 * descriptions. An export writes its files in a fixed order and returns the names of those it did
 * not write, while EchecExportDBase holds the outcome of the latest group. Places in the expected
 * rows are day * 20 + slot, both counted from 0.
 */
#include "exchange/national/Kor2DBase.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "domain/reference/KorJourFerie.h"
#include "domain/schoollife/KorActionDeSuivi.h"
#include "domain/schoollife/KorCategorieSuivi.h"
#include "domain/schoollife/KorDispense.h"
#include "domain/schoollife/KorEvenementEleve.h"
#include "domain/schoollife/KorEvenementSuivi.h"
#include "domain/schoollife/KorSuivi.h"
#include "domain/structure/KorMatiere.h"
#include "exchange/EchangesDeTest.h"
#include "exchange/PairDBase.h"
#include "tests/exchange/national/PresencesDBaseDeTest.h"

namespace korvale {
namespace {

using test::LirePairDBase;

class ExportsDBase : public essai::PresencesDBaseDeTest {
 protected:
  std::string Pair(const std::string& fichier) { return LirePairDBase(sortie / fichier); }
  bool Ecrit(const std::string& fichier) { return std::filesystem::exists(sortie / fichier); }

};

// Counts the occurrences of `motif` in `texte`.
int Compter(const std::string& texte, const std::string& motif) {
  int n = 0;
  // Moves on by one character after each match, so overlapping matches count too: "aa" is found
  // twice in "aaa".
  for (size_t i = texte.find(motif); i != std::string::npos; i = texte.find(motif, i + 1)) ++n;
  return n;
}

TEST_F(ExportsDBase, ABaseWithoutAbsenceGivesTheHeaderAndTheEndByteOnly) {
  const auto courant = std::filesystem::current_path();
  EXPECT_TRUE(ExporterAbsencesEtRetards(sortie.Chemin.string()).empty());
  EXPECT_FALSE(EchecExportDBase());
  // The export must leave the working directory as it found it; the last check of this test also
  // makes sure that no file landed there.
  EXPECT_EQ(std::filesystem::current_path(), courant);
  const std::string pair = Pair("KOR_ABSENCE.DBF");
  EXPECT_NE(pair.find("\"numrecords\": 0"), std::string::npos);
  EXPECT_NE(pair.find("\"records\": []"), std::string::npos);
  // Header, 21 descriptors, the terminator, the end byte.
  EXPECT_EQ(std::filesystem::file_size(sortie.Chemin / "KOR_ABSENCE.DBF"), 32u + 21 * 32 + 2 + 1);
  // Binary mode matters: in text mode Windows takes the byte 0x1A for the end of the file, and the
  // last byte could not be read.
  std::ifstream f(sortie.Chemin / "KOR_ABSENCE.DBF", std::ios::binary);
  f.seekg(-1, std::ios::end);
  EXPECT_EQ(f.get(), 0x1A);
  for (const char* fichier : {"KOR_RETARD.DBF", "KOR_MOTIFABS.DBF", "KOR_MOTIFRET.DBF", "KOR_CONSTANTE.DBF",
                              "KOR_JOURFERIE.DBF", "KOR_DISPENSE.DBF"})
    EXPECT_TRUE(Ecrit(fichier)) << fichier;
  EXPECT_FALSE(std::filesystem::exists(courant / "KOR_ABSENCE.DBF"));
}

TEST_F(ExportsDBase, AbsencesOpenAndSettledAndTheirReasonsAsTheIndependentReaderSeesThem) {
  const uint32_t eleve = NouvelEleve("Dupont");
  NouveauMotif("Maladie");
  const uint32_t employe = NouveauMotif("Rendez-vous");
  NouveauMotif("Sport");
  // Day 1 (Tuesday 02/09/2008) slots 2-5, settled; day 8 (Tuesday 09/09/2008) from slot 3, open.
  const uint32_t reglee = NouvelleAbsence(eleve, Place(1, 2), Place(1, 5), employe, 200);
  ASSERT_NE(reglee, 0u);
  // Changes the flag of the current absence, hence the call inside SurReference, which makes
  // `reglee` the current one.
  ASSERT_TRUE(TableAbsence().SurReference(reglee, [] { return ModifierRegleeAbsence(1); }));
  // An absence still open has this constant as its last place. The export must turn it into a
  // blank field rather than write the constant as a place.
  ASSERT_NE(NouvelleAbsence(eleve, Place(8, 3), PLACE_ABSENCE_OUVERTE), 0u);

  EXPECT_TRUE(ExporterAbsencesEtRetards(sortie.Chemin.string()).empty());
  // Goes to the same folder as the first export and adds COBA_NEX.DBF, which lists open absences
  // only.
  EXPECT_TRUE(ExporterAbsencesCOBA(sortie.Chemin.string()).empty());

  const std::string motifs = Pair("KOR_MOTIFABS.DBF");
  // Three reasons exist but one is used by an absence, and only that one is exported.
  EXPECT_NE(motifs.find("\"numrecords\": 1"), std::string::npos) << motifs;
  EXPECT_NE(motifs.find("\"Rendez-vous\""), std::string::npos);
  EXPECT_EQ(motifs.find("\"Maladie\""), std::string::npos);

  const std::string absences = Pair("KOR_ABSENCE.DBF");
  EXPECT_NE(absences.find("{\"name\": \"PLACEFIN\", \"type\": \"N\", \"length\": 6, \"decimal_count\": 0}"),
            std::string::npos);
  EXPECT_NE(absences.find("{\"name\": \"NOMPR\", \"type\": \"C\", \"length\": 30"), std::string::npos);
  // IDENT, PLACEDEB, PLACEFIN, NOMEL, PRENOMEL, DATENAIS, LIBMOTIF, DJBUL, SANTE, COURRIER,
  // RECEV, HE, REGLEE: the settled one, then the open one with a blank end.
  EXPECT_NE(absences.find("22, 25, \"Dupont\", \"Paul\", \"2009-07-06\", \"Rendez-vous\", 2, "), std::string::npos)
      << absences;
  // Day 8, slot 3 gives 8 * 20 + 3 = 163; the open end is read as null.
  EXPECT_NE(absences.find("163, null, \"Dupont\", \"Paul\""), std::string::npos) << absences;
  EXPECT_EQ(Compter(absences, "\"Dupont\""), 2);

  const std::string coba = Pair("COBA_NEX.DBF");
  EXPECT_NE(coba.find("\"numrecords\": 1"), std::string::npos) << coba;
  // The open absence only: DATE_DEB 09/09/2008, place 163 is 23 within its week, no end.
  EXPECT_NE(coba.find("\"2008-09-09\", null, 23, null]"), std::string::npos) << coba;
}

TEST_F(ExportsDBase, TheConstantsHoldOneRecordOnEveryRun) {
  // The second run finds the files of the first one in place. Still one record shows that the file
  // is replaced and not added to.
  for (int run = 0; run < 2; ++run) {
    ASSERT_TRUE(ExporterAbsencesEtRetards(sortie.Chemin.string()).empty());
    const std::string constantes = Pair("KOR_CONSTANTE.DBF");
    EXPECT_NE(constantes.find("\"numrecords\": 1"), std::string::npos) << constantes;
    // PREMDATE, HEUREPJ, PLACEPH, PREMHEURE, PLMIJOUR, the worked days Monday to Sunday.
    EXPECT_NE(constantes.find("[[\"2008-09-01\", 10, 2, "), std::string::npos) << constantes;
    // Five ones and two zeros: Monday to Friday are worked, Saturday and Sunday are not.
    EXPECT_NE(constantes.find(", 10, 1, 1, 1, 1, 1, 0, 0, "), std::string::npos) << constantes;
  }
}

TEST_F(ExportsDBase, LatenessHolidaysAndExemptions) {
  const uint32_t eleve = NouvelEleve("Martin");
  const uint32_t motif = NouveauMotifRetard("Bus");
  // Used by no lateness, so it must not appear in KOR_MOTIFRET.DBF, which holds one record.
  NouveauMotifRetard("Panne");
  ASSERT_NE(NouveauRetard(eleve, Place(2, 1), motif), 0u);
  ASSERT_TRUE(CreerJourFerie(EncoderDate(2008, 11, 1), EncoderDate(2008, 11, 9)));
  ASSERT_TRUE(CreerJourFerie(EncoderDate(2008, 12, 20), EncoderDate(2009, 1, 4)));
  ASSERT_TRUE(CreerMatiere("EPS", "EPS", 0, false, 0));
  const uint32_t matiere = TableMatiere().NumeroCourant();
  ASSERT_TRUE(CreerDispense(eleve, matiere, "Entorse", EncoderDate(2008, 10, 1), EncoderDate(2008, 10, 31)));

  ASSERT_TRUE(ExporterAbsencesEtRetards(sortie.Chemin.string()).empty());
  const std::string retards = Pair("KOR_RETARD.DBF");
  // Day 2, slot 1 gives 2 * 20 + 1 = 41.
  EXPECT_NE(retards.find("41, \"Martin\", \"Paul\""), std::string::npos) << retards;
  EXPECT_NE(retards.find("\"Bus\""), std::string::npos);
  // The double bracket closes the record and the list, which ties the match to the end of the last
  // row.
  EXPECT_NE(retards.find(", 5, \"\", \"\"]]"), std::string::npos) << retards;  // DUREE, NOMPR, PRENOMPR
  const std::string motifs = Pair("KOR_MOTIFRET.DBF");
  EXPECT_NE(motifs.find("\"numrecords\": 1"), std::string::npos) << motifs;
  const std::string feries = Pair("KOR_JOURFERIE.DBF");
  EXPECT_NE(feries.find("[[2, \"2008-11-01\", \"2008-11-09\"], [2, \"2008-12-20\", \"2009-01-04\"]]"), std::string::npos)
      << feries;
  const std::string dispenses = Pair("KOR_DISPENSE.DBF");
  EXPECT_NE(dispenses.find("\"Martin\", \"Paul\", \"2009-07-06\", \"2008-10-01\", \"2008-10-31\", \"Entorse\"]]"),
            std::string::npos)
      << dispenses;
}

TEST_F(ExportsDBase, LetterAndSMSTypesAndTheLabelsOfTheRecordsThatNameThem) {
  // A chain: "Relance" leads to "Convocation"; an SMS type whose text is longer than its field.
  TArticleLettreType suivante{};
  suivante.Libelle.Ecrire("Convocation");
  suivante.Categorie = 4;
  suivante.NonModifiee = 1;
  // Created first, because the next template refers to it by ident and reads that ident from the
  // current record.
  ASSERT_TRUE(CreerLettreType(suivante));
  TArticleLettreType lettre{};
  lettre.Libelle.Ecrire("Relance");
  lettre.Categorie = 3;
  // The link to the next template holds an ident, whereas the absence and the reason further down
  // take the record number kept in `numeroLettre`. The two are not interchangeable.
  lettre.LettreTypeSuivante = int32_t(LettreTypeCourante().Ident);
  lettre.Delai = 8;
  lettre.NomFichier.Ecrire("RELANCE.COU");
  // The half day added is noon, which comes out as 12 hours in the raw bytes checked below.
  lettre.DateFichier = EncoderDate(2008, 9, 3) + 0.5;
  ASSERT_TRUE(CreerLettreType(lettre));
  const uint32_t numeroLettre = TableLettreType().NumeroCourant();
  ASSERT_TRUE(CreerSMSType("Absence du jour", CST_Responsables, 0, "Votre enfant est absent aujourd'hui."));
  const uint32_t numeroSMS = TableSMSType().NumeroCourant();

  const uint32_t eleve = NouvelEleve("Leroy");
  const uint32_t motif = NouveauMotif("Malade");
  ASSERT_TRUE(TableMotifAbsence().SurReference(motif, [&] { return ModifierLettreTypeMotifAbsence(numeroLettre); }));
  const uint32_t absence = NouvelleAbsence(eleve, Place(1, 2), Place(1, 3), motif);
  ASSERT_NE(absence, 0u);
  // Letter and SMS are set on the absence itself, in two separate changes, each on the current
  // record.
  ASSERT_TRUE(TableAbsence().SurReference(absence, [&] { return ModifierLettreTypeAbsence(numeroLettre); }));
  ASSERT_TRUE(TableAbsence().SurReference(absence, [&] { return ModifierSMSTypeAbsence(numeroSMS); }));
  const uint32_t retard = NouveauRetard(eleve, Place(2, 1));
  ASSERT_TRUE(TableRetard().SurReference(retard, [&] { return ModifierSMSTypeRetard(numeroSMS); }));

  ASSERT_TRUE(ExporterAbsencesEtRetards(sortie.Chemin.string()).empty());
  const std::string lettres = Pair("KOR_LETTRE.DBF");
  for (const char* champ : {"{\"name\": \"SUIVMOD\", \"type\": \"N\", \"length\": 1",
                            "{\"name\": \"NOM\", \"type\": \"C\", \"length\": 30",
                            "{\"name\": \"DATE\", \"type\": \"D\", \"length\": 17"})
    EXPECT_NE(lettres.find(champ), std::string::npos) << champ;
  // LIB, CAT, SUIVL, SUIVC, SUIVMOD (the next one unmodified: 0), DELAI, NOM, DATE, MOD (1: modified).
  EXPECT_NE(lettres.find("\"Relance\", 3, \"Convocation\", 4, 0, 8, \"RELANCE.COU\", \"2008-09-03\", 1]"), std::string::npos)
      << lettres;
  // A template without next one: the follow-up fields stay blank; no date: blank.
  EXPECT_NE(lettres.find("\"Convocation\", 4, \"\", null, null, 0, \"\", null, 0]"), std::string::npos) << lettres;
  // The date and time as written: "yyyymmddhhnnsszzz".
  {
    // The reader shows only the day of the field, so the time has to be looked up in the raw
    // bytes: 8 characters of date and 9 of time fill the 17 of the field.
    std::ifstream f(sortie.Chemin / "KOR_LETTRE.DBF", std::ios::binary);
    const std::string octets(std::istreambuf_iterator<char>(f), {});
    EXPECT_NE(octets.find("20080903120000000"), std::string::npos);
  }

  const std::string sms = Pair("KOR_SMS.DBF");
  // The text is cut to the 20 characters of its field: "Votre enfant est abs".
  EXPECT_NE(sms.find("\"Absence du jour\", \"Votre enfant est abs\"]"), std::string::npos) << sms;
  // Unlike the reasons, SMS types are exported whether they are used or not, so the count is that
  // of the whole table.
  EXPECT_NE(sms.find("\"numrecords\": " + std::to_string(DonnerNombreSMSTypes())), std::string::npos) << sms;

  // NATIO, LETTRE, SMS, SMSSEL of the absence and the lateness; the reason's LETTRE, SMS.
  EXPECT_NE(Pair("KOR_ABSENCE.DBF").find("\"Relance\", \"Absence du jour\", 0"), std::string::npos);
  // No letter was set on the lateness, so its letter field is blank in front of the SMS label.
  EXPECT_NE(Pair("KOR_RETARD.DBF").find("\"\", \"Absence du jour\", 0"), std::string::npos);
  EXPECT_NE(Pair("KOR_MOTIFABS.DBF").find("\"Relance\", \"\", 0]"), std::string::npos) << Pair("KOR_MOTIFABS.DBF");
}

TEST_F(ExportsDBase, AFileThatCannotBeReplacedStopsTheGroupAndIsNamed) {
  const uint32_t eleve = NouvelEleve("Durand");
  ASSERT_NE(NouvelleAbsence(eleve, Place(1, 2), Place(1, 3)), 0u);
  // A folder under the lateness file's name: the writer cannot put the file in its place.
  std::filesystem::create_directory(sortie.Chemin / "KOR_RETARD.DBF");
  const std::vector<std::string> nonEcrits = ExporterAbsencesEtRetards(sortie.Chemin.string());
  EXPECT_TRUE(EchecExportDBase());
  // The list starts with the file that failed and goes on with those after it in the group, which
  // are not even tried. KOR_ABSENCE.DBF comes earlier, so it is written and stays.
  EXPECT_EQ(nonEcrits, (std::vector<std::string>{"KOR_RETARD.DBF", "KOR_MOTIFABS.DBF", "KOR_MOTIFRET.DBF",
                                                 "KOR_CONSTANTE.DBF", "KOR_JOURFERIE.DBF", "KOR_LETTRE.DBF", "KOR_SMS.DBF",
                                                 "KOR_SUIVIS.DBF", "KOR_DISPENSE.DBF"}));
  EXPECT_NE(Pair("KOR_ABSENCE.DBF").find("\"numrecords\": 1"), std::string::npos);
  for (const char* fichier : {"KOR_MOTIFABS.DBF", "KOR_CONSTANTE.DBF", "KOR_DISPENSE.DBF"}) EXPECT_FALSE(Ecrit(fichier));
  // A read-only lateness file stops the group the same way and stays as it was.
  std::filesystem::remove(sortie.Chemin / "KOR_RETARD.DBF");
  { std::ofstream(sortie.Chemin / "KOR_RETARD.DBF") << "protege"; }
  // The stream above is closed at the end of its block, so the text is on disk before the file
  // becomes read-only.
  std::filesystem::permissions(sortie.Chemin / "KOR_RETARD.DBF", std::filesystem::perms::owner_read);
  EXPECT_EQ(ExporterAbsencesEtRetards(sortie.Chemin.string()), nonEcrits);
  std::ifstream protege(sortie.Chemin / "KOR_RETARD.DBF");
  // The old content is intact: a failed replacement must not empty or shorten the file it could
  // not replace.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(protege), {}), "protege");
  // The next group starts with a clear flag.
  EXPECT_TRUE(ExporterAbsencesCOBA(sortie.Chemin.string()).empty());
  // The flag speaks for the latest group only, so callers have to read it before starting another
  // export.
  EXPECT_FALSE(EchecExportDBase());
}

class ExportSuivisDBase : public essai::SuivisDBaseDeTest {
 protected:
  std::string Pair(const std::string& fichier) { return LirePairDBase(sortie / fichier); }
};

TEST_F(ExportSuivisDBase, FollowUpsOfAbsencesAndLatenessWithAnActionOnly) {
  const uint32_t eleve = NouvelEleve("Petit");
  const uint32_t absence = NouvelleAbsence(eleve, Place(3, 4), Place(3, 6));
  const uint32_t retard = NouveauRetard(eleve, Place(4, 1));
  ASSERT_NE(absence, 0u);
  ASSERT_NE(retard, 0u);
  const TArticleActionDeSuivi action = CopieArticle<TArticleActionDeSuivi>(TableActionDeSuivi(), 1);
  // The third and fourth arguments are two separate actions, the third being the sending one.
  // Either is enough for the follow-up to be exported, as the next line shows with the fourth
  // alone.
  ASSERT_TRUE(NouveauSuivi(GSS_Absence, absence, 1, 0, "Appel"));
  ASSERT_TRUE(NouveauSuivi(GSS_Retard, retard, 0, 1, "Reponse"));
  ASSERT_TRUE(NouveauSuivi(GSS_Retard, retard, 0, 0, "Rien"));                   // no action, no letter
  // Has an action like the first one, but its source is neither an absence nor a lateness, so it
  // is left out.
  ASSERT_TRUE(NouveauSuivi(GSS_EvenementEleve, 1, 1, 0, "Evenement"));          // kind 2

  ASSERT_TRUE(ExporterAbsencesEtRetards(sortie.Chemin.string()).empty());
  const std::string pair = Pair("KOR_SUIVIS.DBF");
  EXPECT_NE(pair.find("\"numrecords\": 2"), std::string::npos) << pair;
  const std::string ident = std::to_string(TableEleve().DonnerIdent(eleve));
  // IDENT, IDELE, PLDEB, LIBACT, CODEACT: the absence's follow-up, then the lateness's without
  // a sending action.
  // (the label is Windows-1252 here and UTF-8 in the reader's JSON: its code says which action)
  EXPECT_NE(pair.find(", " + ident + ", 64, \""), std::string::npos) << pair;
  EXPECT_NE(pair.find("\", \"" + action.Code.Lire() + "\", 1, \"\""), std::string::npos) << pair;
  // The lateness on day 4, slot 1 gives 81. Without a sending action, its label and code are
  // empty.
  EXPECT_NE(pair.find(", " + ident + ", 81, \"\", \"\", null"), std::string::npos) << pair;
  EXPECT_NE(pair.find("\"Reponse\""), std::string::npos);
  EXPECT_EQ(pair.find("\"Rien\""), std::string::npos);
  EXPECT_EQ(pair.find("\"Evenement\""), std::string::npos);
  EXPECT_NE(pair.find("{\"name\": \"DATER\", \"type\": \"D\", \"length\": 17"), std::string::npos);
}

TEST_F(ExportSuivisDBase, AFollowUpWithALetterOnlyIsWrittenWithItsLetterSMSAndCategory) {
  const uint32_t eleve = NouvelEleve("Petit");
  const uint32_t absence = NouvelleAbsence(eleve, Place(3, 4), Place(3, 6));
  ASSERT_NE(absence, 0u);
  ASSERT_TRUE(RechercherLettreTypeParLibelle("1er envoi-Absence"));
  const TArticleLettreType lettre = LettreTypeCourante();
  ASSERT_TRUE(RechercherSMSTypeParLibelle("Absence", CST_Responsables));
  // Starts with every field at zero, so the follow-up has no action and owes its place in the
  // export to the letter alone.
  TArticleSuivi s{};
  s.GenreSource = GSS_Absence;
  s.Source = absence;
  // A follow-up refers to its letter by record number, so the ident is converted first.
  s.LettreType = TableLettreType().DonnerReference(lettre.Ident);
  s.SMSType = TableSMSType().NumeroCourant();
  ASSERT_TRUE(CreerSuivi(s));

  ASSERT_TRUE(ExporterAbsencesEtRetards(sortie.Chemin.string()).empty());
  const std::string pair = Pair("KOR_SUIVIS.DBF");
  EXPECT_NE(pair.find("\"numrecords\": 1"), std::string::npos) << pair;
  // LET, SMS, CATLET (the category's translated label), DATER.
  EXPECT_NE(pair.find("\"1er envoi-Absence\", \"Absence\", \"" +
                      DonnerLibelleCategorieLettreType(lettre.Categorie).substr(0, 30) + "\", null"),
            std::string::npos)
      << pair;
}

}  // namespace
}  // namespace korvale
