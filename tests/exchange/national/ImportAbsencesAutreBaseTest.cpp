/*
 * Takes attendance data through dBase files and back: a test fills a base, exports it, deletes or
 * changes records, imports from the same folder and compares. Some tests replace one exported file
 * with a hand-written one to try older layouts or unusual records. Before an import the plan
 * folder must point to the output folder and the files must be declared. The import returns a
 * TBilanAutreBase with counts and problem flags and posts a message. Recreated records may get new
 * numbers, so they are found again by label, code or student.
 */
#include "exchange/national/ImportAbsencesAutreBase.h"

#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "domain/reference/KorJourFerie.h"
#include "domain/schoollife/KorDispense.h"
#include "domain/structure/KorMatiere.h"
#include "exchange/EchangesDeTest.h"
#include "exchange/bases/DBase.h"
#include "exchange/bases/PlanImport.h"
#include "exchange/national/Kor2DBase.h"
#include "foundation/text/Traduction.h"
#include "tests/exchange/FrancaisDeTest.h"
#include "tests/exchange/national/PresencesDBaseDeTest.h"

namespace korvale {
namespace {

// A base exports its attendance data, loses it, and takes it back from its own files (the same
// grid, dates and holidays as another base would need).
class ImportAutreBase : public essai::PresencesDBaseDeTest {
 protected:
  // The parent SetUp runs first so that the base is ready; the import plan is then pointed at the
  // folder the exports write to.
  void SetUp() override {
    PresencesDBaseDeTest::SetUp();
    DefinirDossierPlanImport(sortie.Chemin.string());
  }
  // Declares the files again before importing, so that a test can call it right after writing or
  // replacing them.
  TBilanAutreBase Importer() {
    DeclarerFichiersAutreBase();
    return ImporterAbsencesAutreBase();
  }
};

TEST_F(ImportAutreBase, ARoundTripGivesBackAbsencesAndExemptions) {
  const uint32_t eleve = NouvelEleve("Dupont");
  const uint32_t motif = NouveauMotif("Maladie");
  ASSERT_NE(NouvelleAbsence(eleve, Place(1, 2), Place(1, 5), motif, 200), 0u);
  // The holiday covers the start of the November exemption below (1 to 20 November against 1 to
  // 9), and that exemption must come back like the other two.
  ASSERT_TRUE(CreerJourFerie(EncoderDate(2008, 11, 1), EncoderDate(2008, 11, 9)));
  ASSERT_TRUE(CreerMatiere("EPS", "EPS", 0, false, 0));
  const uint32_t matiere = TableMatiere().NumeroCourant();
  for (int mois : {10, 11, 12})
    ASSERT_TRUE(CreerDispense(eleve, matiere, "Entorse", EncoderDate(2008, mois, 1), EncoderDate(2008, mois, 20)));
  // The export returns the names of files it could not write; an empty list means the import will
  // find a complete set.
  ASSERT_TRUE(ExporterAbsencesEtRetards(sortie.Chemin.string()).empty());
  for (uint32_t a : AbsencesDeEleve(eleve)) SupprimerAbsenceNumero(a);
  for (uint32_t d : TableDispense().Numeros()) SupprimerDispenseNumero(d);
  // With the table emptied, the three exemptions counted after the import can come only from the
  // files.
  ASSERT_EQ(TableDispense().Nombre(), 0u);

  const TBilanAutreBase bilan = Importer();
  EXPECT_EQ(bilan.Drapeaux, 0);
  EXPECT_EQ(bilan.Absences, 1);
  EXPECT_EQ(bilan.Retards, 0);
  EXPECT_EQ(bilan.Dispenses, 3);
  ASSERT_EQ(AbsencesDeEleve(eleve).size(), 1u);
  const TArticleAbsence a = Absence(AbsencesDeEleve(eleve).front());
  EXPECT_EQ(a.PlaceDebut, Place(1, 2));
  EXPECT_EQ(a.PlaceFin, Place(1, 5));
  // The reason was not deleted, so the absence has to find the existing one again rather than
  // receive a new one.
  EXPECT_EQ(a.Motif, motif);
  EXPECT_EQ(TableDispense().Nombre(), 3u);
  ASSERT_FALSE(messages.Messages.empty());
  // One, none and several take different forms: one is spelled out after three spaces, none has
  // its own sentence after two, and three gives "  3 " before the plural text.
  EXPECT_EQ(messages.Messages.back(), Traduire("KorImportAbsenceReussi") + "\r\n   " +
                                         Traduire("KorImportAbsenceUneAbsImportee") + "\r\n  " +
                                         Traduire("KorImportAbsenceAucunRetardImporte") + "\r\n  3 " +
                                         Traduire("KorImportAbsenceDispensesImportes"));
}

// With the French texts: each count reads in the singular for one and in the plural for five.
TEST(BilanAutreBase, CountsReadInFrench) {
  // The expected strings are French, so the texts must be loaded first; the assertion stops the
  // test if they are not.
  essai::TFrancaisCharge francais;
  ASSERT_TRUE(francais.Charge);
  // Literals are split after \xE9 where an e follows, since the e would otherwise be read as part
  // of the hexadecimal escape.
  const struct {
    int32_t n;
    const char* lignes;
  } cas[] = {{1, "   une absence import\xE9" "e\r\n   un retard import\xE9\r\n   une dispense import\xE9" "e"},
             {5, "  5 absences import\xE9" "es\r\n  5 retards import\xE9s\r\n  5 dispenses import\xE9" "es"}};
  for (const auto& c : cas) {
    TBilanAutreBase bilan;
    // The three counts share one value, so a single comparison covers the three lines in the same
    // grammatical number.
    bilan.Absences = bilan.Retards = bilan.Dispenses = c.n;
    const std::string reussi = "L'importation s'est termin\xE9" "e avec succ\xE8s :\r\n";
    EXPECT_EQ(DonnerBilanAutreBase(bilan), reussi + c.lignes) << c.n;
  }
}

TEST_F(ImportAutreBase, ADifferentGridImportsNothingAndSaysWhy) {
  const uint32_t eleve = NouvelEleve("Dupont");
  ASSERT_NE(NouvelleAbsence(eleve, Place(1, 2), Place(1, 5)), 0u);
  ASSERT_TRUE(ExporterAbsencesEtRetards(sortie.Chemin.string()).empty());
  for (uint32_t a : AbsencesDeEleve(eleve)) SupprimerAbsenceNumero(a);
  // The grid is changed between export and import: the files hold the former number of places per
  // hour and the base now has 4.
  ParametresBase().GrilleHoraire.PlacesParHeure = 4;
  const TBilanAutreBase bilan = Importer();
  // The flag for places per hour is the sole one raised, and it is enough to stop the import
  // before an absence is created.
  EXPECT_EQ(bilan.Drapeaux, 0x80);
  EXPECT_EQ(bilan.Absences, 0);
  EXPECT_TRUE(AbsencesDeEleve(eleve).empty());
  ASSERT_EQ(messages.Messages.size(), 1u);
  // With a single grid difference the parentheses hold one text and no comma; several are joined,
  // as the compatibility test at the end shows.
  EXPECT_NE(messages.Messages[0].find(" (" + Traduire("KorImportAbsenceGrilleDifPlacesParHeure") + ")."),
            std::string::npos);
}

// The letter and SMS types come back by label with the chain between letter types, and the
// absence names them again.
TEST_F(ImportAutreBase, LetterAndSMSTypesComeBackAndTheAbsenceNamesThem) {
  // The following letter is created first because the reminder must carry its Ident.
  TArticleLettreType suivante{};
  suivante.Libelle.Ecrire("Convocation");
  suivante.Categorie = 4;
  ASSERT_TRUE(CreerLettreType(suivante));
  TArticleLettreType lettre{};
  lettre.Libelle.Ecrire("Relance");
  lettre.Categorie = 3;
  // The chain between letters uses the Ident of the record, unlike the absence below, which stores
  // the record number in the table.
  lettre.LettreTypeSuivante = int32_t(LettreTypeCourante().Ident);
  lettre.Delai = 8;
  lettre.NomFichier.Ecrire("RELANCE.COU");
  lettre.NonModifiee = 1;
  ASSERT_TRUE(CreerLettreType(lettre));
  ASSERT_TRUE(CreerSMSType("Absence du jour", CST_Responsables, 0, "Votre enfant est absent."));
  const uint32_t eleve = NouvelEleve("Dupont");
  TArticleAbsence a;
  InitialiserArticleAbsence(a);
  a.Eleve = eleve;
  a.PlaceDebut = Place(1, 2);
  a.PlaceFin = Place(1, 4);
  // Creating a record makes it the current one, so this is "Relance", the last letter created, and
  // not "Convocation".
  a.LettreType = TableLettreType().NumeroCourant();
  a.SMSType = TableSMSType().NumeroCourant();
  ASSERT_TRUE(CreerAbsenceDepuisArticle(a));
  ASSERT_TRUE(ExporterAbsencesEtRetards(sortie.Chemin.string()).empty());

  for (uint32_t x : AbsencesDeEleve(eleve)) SupprimerAbsenceNumero(x);
  // The letter that names the other goes first, and the absence that names both types has already
  // gone.
  for (const char* libelle : {"Relance", "Convocation"}) {
    ASSERT_TRUE(RechercherLettreTypeParLibelle(libelle));
    ASSERT_TRUE(SupprimerLettreTypeCourante()) << libelle;
  }
  ASSERT_TRUE(RechercherSMSTypeParLibelle("Absence du jour", CST_Responsables));
  ASSERT_TRUE(SupprimerSMSTypeCourant());

  const TBilanAutreBase bilan = Importer();
  EXPECT_EQ(bilan.Absences, 1);
  ASSERT_TRUE(RechercherLettreTypeParLibelle("Convocation"));
  // The recreated letter may have another Ident, so it is read again here, and before the next
  // search moves the current record.
  const uint32_t identSuivante = LettreTypeCourante().Ident;
  EXPECT_EQ(LettreTypeCourante().Categorie, 4);
  ASSERT_TRUE(RechercherLettreTypeParLibelle("Relance"));
  const TArticleLettreType relance = LettreTypeCourante();
  const uint32_t numeroRelance = TableLettreType().NumeroCourant();
  EXPECT_EQ(relance.Categorie, 3);
  // The link must lead to the recreated "Convocation". The unary plus passes a plain value to the
  // macro instead of a reference to the field of the record.
  EXPECT_EQ(+relance.LettreTypeSuivante, int32_t(identSuivante));
  EXPECT_EQ(+relance.Delai, 8);
  EXPECT_EQ(relance.NomFichier.Lire(), "RELANCE.COU");
  EXPECT_EQ(relance.NonModifiee, 1);
  // The SMS text comes back as the file carries it (cut to its field).
  ASSERT_TRUE(RechercherSMSTypeParLibelle("Absence du jour", CST_Responsables));
  // The text created had 24 characters and the first 20 come back.
  EXPECT_EQ(SMSTypeCourant().Texte.Lire(), "Votre enfant est abs");
  ASSERT_EQ(AbsencesDeEleve(eleve).size(), 1u);
  const TArticleAbsence b = Absence(AbsencesDeEleve(eleve).front());
  // The absence must name the recreated letter by its new number; the number from before the
  // deletion proves nothing.
  EXPECT_EQ(b.LettreType, numeroRelance);
  EXPECT_EQ(+b.SMSType, TableSMSType().NumeroCourant());
  // The default types the file also carries exist already: nothing is doubled.
  EXPECT_EQ(DonnerNombreSMSTypes(), 3u);
}

// A letter type file from outside: a document name that is not a bare letter document is dropped;
// a letter type that exists without document takes the record's; one with a document is kept.
TEST_F(ImportAutreBase, ALetterTypeFileFromOutside) {
  // This type exists with no document and no following letter, so the second record below has
  // something to fill in.
  TArticleLettreType vide{};
  vide.Libelle.Ecrire("Sans document");
  ASSERT_TRUE(CreerLettreType(vide));
  struct {
    const char* Lib;
    const char* Nom;
    const char* Suivl;
  } lignes[] = {{"Piege", "../../etc/passwd", ""},
                {"Sans document", "SANSDOC.COU", "Suite neuve"},
                {"1er envoi-Absence", "AUTRE.COU", ""}};
  TFichierDBase c;
  InitialiserDBase(sortie / "KOR_LETTRE.DBF", c);
  // The fields are taken from the layout the exporter uses, so the file has the structure the
  // import expects and differs just in its content.
  for (const TChampExport& champ : DonnerDispositionExport("KOR_LETTRE.DBF")->Champs)
    AjouterChampDBase(champ.Nom, champ.Type, champ.Longueur, 0, c);
  size_t n = 0;
  // The function is called once per record: it fills the fields and returns false, or returns true
  // without writing when the lines are used up. Three lines thus mean four calls.
  EcrireFichierDBase(
      c, nullptr,
      [&](TFichierDBase& f) {
        if (n == std::size(lignes)) return true;
        EcrireChampDBaseEnChaine(f, "LIB", lignes[n].Lib, true);
        EcrireChampDBaseEnChaine(f, "NOM", lignes[n].Nom, true);
        EcrireChampDBaseEnChaine(f, "SUIVL", lignes[n].Suivl, true);
        // The three records carry the same category 7 and delay 15, so differences after the
        // import come from the names and from what the base already held.
        EcrireChampDBaseEnNombre(f, "SUIVC", 7);
        EcrireChampDBaseEnNombre(f, "DELAI", 15);
        ++n;
        return false;
      },
      nullptr);
  // The file is released before Importer opens the same path.
  LibererDBase(c);
  Importer();
  ASSERT_TRUE(RechercherLettreTypeParLibelle("Piege"));
  // The doubtful document name is dropped but the letter type itself is still created.
  EXPECT_EQ(LettreTypeCourante().NomFichier.Lire(), "");
  // No letter had this label: the import creates it from SUIVL, with the category of SUIVC, so
  // that the chain has a target.
  ASSERT_TRUE(RechercherLettreTypeParLibelle("Suite neuve"));
  EXPECT_EQ(LettreTypeCourante().Categorie, 7);
  const int32_t suite = int32_t(LettreTypeCourante().Ident);
  ASSERT_TRUE(RechercherLettreTypeParLibelle("Sans document"));
  EXPECT_EQ(LettreTypeCourante().NomFichier.Lire(), "SANSDOC.COU");
  EXPECT_EQ(+LettreTypeCourante().LettreTypeSuivante, suite);
  EXPECT_EQ(+LettreTypeCourante().Delai, 15);
  ASSERT_TRUE(RechercherLettreTypeParLibelle("1er envoi-Absence"));
  EXPECT_EQ(LettreTypeCourante().NomFichier.Lire(), "ABS_ENV.COU");
  // A type that has its document keeps its other values as well: the delay stays 0 and does not
  // become the 15 of the record.
  EXPECT_EQ(+LettreTypeCourante().Delai, 0);
}

TEST_F(ImportAutreBase, AnOlderAbsenceFileOfFourteenFieldsAndABadSpan) {
  const uint32_t eleve = NouvelEleve("Dupont");
  ASSERT_TRUE(ExporterAbsencesEtRetards(sortie.Chemin.string()).empty());
  // The older layout: up to NATIO, without templates, selections, due date nor teacher.
  TFichierDBase c;
  // The export just above wrote the complete set; this replaces the absence file alone, so the
  // grid and the other files still agree with the base.
  InitialiserDBase(sortie / "KOR_ABSENCE.DBF", c);
  const TDispositionExport& d = *DonnerDispositionExport("KOR_ABSENCE.DBF");
  // The older layout is the beginning of the present one, so its first 14 fields are enough to
  // reproduce it.
  for (size_t i = 0; i < 14; ++i) AjouterChampDBase(d.Champs[i].Nom, d.Champs[i].Type, d.Champs[i].Longueur, 0, c);
  int n = 0;
  EcrireFichierDBase(
      c, nullptr,
      [&](TFichierDBase& f) {
        if (n == 2) return true;
        // The counter moves on here, before the lines that test it: n is 1 for the valid span from
        // Place(2, 1) to Place(2, 3), and 2 for the reversed one. The third call finds 2 and ends
        // the file.
        EcrireChampDBaseEnNombre(f, "IDENT", ++n);
        EcrireChampDBaseEnNombre(f, "PLACEDEB", n == 1 ? Place(2, 1) : Place(3, 5));
        EcrireChampDBaseEnNombre(f, "PLACEFIN", n == 1 ? Place(2, 3) : Place(3, 1));  // the second ends before it starts
        EcrireChampDBaseEnChaine(f, "NOMEL", "Dupont", true);
        EcrireChampDBaseEnChaine(f, "PRENOMEL", "Paul", true);
        EcrireChampDBaseEnDate(f, "DATENAIS", 40000);
        EcrireChampDBaseEnNombre(f, "REGLEE", 1);
        return false;
      },
      nullptr);
  LibererDBase(c);
  const TBilanAutreBase bilan = Importer();
  EXPECT_EQ(bilan.Absences, 1);
  // A refused record is counted apart and does not stop the import; the valid one before it is
  // kept.
  EXPECT_EQ(bilan.Refuses, 1);
  ASSERT_EQ(AbsencesDeEleve(eleve).size(), 1u);
  const TArticleAbsence a = Absence(AbsencesDeEleve(eleve).front());
  EXPECT_EQ(a.PlaceDebut, Place(2, 1));
  EXPECT_EQ(a.Reglee, 1);
  // Fields missing from the file come out as zero in the new absence, while REGLEE, which lies
  // within the first 14, is read.
  EXPECT_EQ(a.Professeur, 0u);
  EXPECT_EQ(+a.SMSType, 0u);
  EXPECT_EQ(a.Echeance, 0);
}

// Works on a base with follow-ups. It has no Importer of its own, so its tests set the plan
// folder, declare the files and import, in that order.
class ImportSuivisAutreBase : public essai::SuivisDBaseDeTest {};

TEST_F(ImportSuivisAutreBase, FollowUpsComeBackOnTheirAbsenceWithTheirActions) {
  const uint32_t eleve = NouvelEleve("Dupont");
  ASSERT_NE(NouvelleAbsence(eleve, Place(1, 2), Place(1, 5)), 0u);
  const uint32_t absence = AbsencesDeEleve(eleve).front();
  ASSERT_TRUE(CreerActionDeSuivi("Visite", "VIS", 99));
  // The number is taken right after the creation, while the new action is the current record.
  const uint32_t action = TableActionDeSuivi().NumeroCourant();
  ASSERT_TRUE(NouveauSuivi(GSS_Absence, absence, action, 0, "Parents venus"));
  ASSERT_TRUE(ExporterAbsencesEtRetards(sortie.Chemin.string()).empty());
  // The absence and its follow-ups go, and the action too.
  SupprimerAbsenceNumero(absence);
  // SurReference makes the given record current while the function runs, which the deletion relies
  // on since it takes no number.
  for (uint32_t s : TableSuivi().Numeros()) TableSuivi().SurReference(s, [] { return SupprimerSuivi(); });
  ASSERT_TRUE(TableActionDeSuivi().SurReference(action, [] { return SupprimerActionDeSuivi() || true; }));

  DefinirDossierPlanImport(sortie.Chemin.string());
  DeclarerFichiersAutreBase();
  const TBilanAutreBase bilan = ImporterAbsencesAutreBase();
  EXPECT_EQ(bilan.Absences, 1);
  EXPECT_EQ(bilan.Suivis, 1);
  // The absence was recreated, so its number is read again; the follow-up has to point to this
  // one.
  const uint32_t nouvelle = AbsencesDeEleve(eleve).front();
  bool trouve = false;
  for (uint32_t s : TableSuivi().Numeros()) {
    const TArticleSuivi suivi = CopieArticle<TArticleSuivi>(TableSuivi(), s);
    // Other follow-ups may be in the table and are passed over. The trouve flag keeps the test
    // from passing when none carries the expected comment.
    if (suivi.Commentaire.Lire() != "Parents venus") continue;
    trouve = true;
    EXPECT_EQ(suivi.GenreSource, GSS_Absence);
    EXPECT_EQ(suivi.Source, nouvelle);
    // The action was deleted as well, so it is recognised by its code rather than by its former
    // number.
    EXPECT_EQ(CopieArticle<TArticleActionDeSuivi>(TableActionDeSuivi(), suivi.ActionEnvoi).Code.Lire(), "VIS");
  }
  EXPECT_TRUE(trouve);
}

TEST_F(ImportSuivisAutreBase, AFollowUpTakesBackItsLetterAndSMSTypesByLabel) {
  const uint32_t eleve = NouvelEleve("Dupont");
  const uint32_t absence = NouvelleAbsence(eleve, Place(1, 2), Place(1, 5));
  ASSERT_NE(absence, 0u);
  ASSERT_TRUE(RechercherLettreTypeParLibelle("1er rappel-Absence"));
  const uint32_t lettre = TableLettreType().NumeroCourant();
  ASSERT_TRUE(RechercherSMSTypeParLibelle("Retard", CST_Responsables));
  const uint32_t sms = TableSMSType().NumeroCourant();
  // The record is filled by hand because it must carry both a letter type and an SMS type, with no
  // action.
  TArticleSuivi s{};
  s.GenreSource = GSS_Absence;
  s.Source = absence;
  s.LettreType = lettre;
  s.SMSType = sms;
  s.Commentaire.Ecrire("Courrier");
  ASSERT_TRUE(CreerSuivi(s));
  ASSERT_TRUE(ExporterAbsencesEtRetards(sortie.Chemin.string()).empty());
  SupprimerAbsenceNumero(absence);
  for (uint32_t x : TableSuivi().Numeros()) TableSuivi().SurReference(x, [] { return SupprimerSuivi(); });
  // The follow-ups with a letter or an SMS type, as (letter, SMS) pairs.
  const auto courriers = [] {
    std::vector<std::pair<uint32_t, uint32_t>> r;
    for (uint32_t x : TableSuivi().Numeros()) {
      const TArticleSuivi suivi = CopieArticle<TArticleSuivi>(TableSuivi(), x);
      // The unary plus turns the fields into values, as emplace_back would otherwise take
      // references to them.
      if (suivi.LettreType != 0 || suivi.SMSType != 0) r.emplace_back(+suivi.LettreType, +suivi.SMSType);
    }
    return r;
  };
  // Nothing with a letter or an SMS may remain here, or the comparison after the import would
  // count an old record.
  ASSERT_TRUE(courriers().empty());

  DefinirDossierPlanImport(sortie.Chemin.string());
  DeclarerFichiersAutreBase();
  EXPECT_EQ(ImporterAbsencesAutreBase().Suivis, 1);
  // The two types stayed in the base, so finding them by label gives back the same numbers, and
  // the single pair shows that nothing was doubled.
  EXPECT_EQ(courriers(), (std::vector<std::pair<uint32_t, uint32_t>>{{lettre, sms}}));
}

TEST_F(ImportSuivisAutreBase, AReplacedAbsenceKeepsItsFollowUps) {
  const uint32_t eleve = NouvelEleve("Dupont");
  ASSERT_NE(NouvelleAbsence(eleve, Place(1, 2), Place(1, 5)), 0u);
  ASSERT_TRUE(CreerActionDeSuivi("Visite", "VIS", 99));
  const uint32_t visite = TableActionDeSuivi().NumeroCourant();
  ASSERT_TRUE(CreerActionDeSuivi("Appel", "APP", 98));
  const uint32_t appel = TableActionDeSuivi().NumeroCourant();
  ASSERT_TRUE(NouveauSuivi(GSS_Absence, AbsencesDeEleve(eleve).front(), visite, 0, "Dans le fichier"));
  ASSERT_TRUE(ExporterAbsencesEtRetards(sortie.Chemin.string()).empty());
  // Created after the export, so this follow-up is in the base and not in the file, whereas the
  // one before is in both.
  ASSERT_TRUE(NouveauSuivi(GSS_Absence, AbsencesDeEleve(eleve).front(), appel, 0, "Seulement dans la base"));
  // Imported over itself: the absence is replaced and the follow-up the file lacks, set aside,
  // comes back on the new absence beside the file's.
  DefinirDossierPlanImport(sortie.Chemin.string());
  DeclarerFichiersAutreBase();
  ASSERT_EQ(ImporterAbsencesAutreBase().Absences, 1);
  ASSERT_EQ(AbsencesDeEleve(eleve).size(), 1u);
  // The number is read after the import because the absence has been replaced; a follow-up still
  // tied to the old number is left out below.
  const uint32_t nouvelle = AbsencesDeEleve(eleve).front();
  std::set<std::string> commentaires;
  for (uint32_t x : TableSuivi().Numeros()) {
    const TArticleSuivi suivi = CopieArticle<TArticleSuivi>(TableSuivi(), x);
    // Follow-ups without a comment are left out, and a set makes the order of the table
    // irrelevant.
    if (suivi.Source == nouvelle && !suivi.Commentaire.Lire().empty()) commentaires.insert(suivi.Commentaire.Lire());
  }
  EXPECT_EQ(commentaires, (std::set<std::string>{"Dans le fichier", "Seulement dans la base"}));
}

TEST_F(ImportSuivisAutreBase, TheOlderFollowUpLayoutNamesItsLetterOrTurnsASilentPartIntoTheReply) {
  const uint32_t eleve = NouvelEleve("Dupont");
  ASSERT_NE(NouvelleAbsence(eleve, Place(1, 2), Place(1, 5)), 0u);
  ASSERT_TRUE(ExporterAbsencesEtRetards(sortie.Chemin.string()).empty());
  // Twelve fields: no LET, no reply part of its own.
  TFichierDBase c;
  // Replaces the exported follow-up file alone. The absence file stays, so the follow-ups find the
  // absence they belong to.
  InitialiserDBase(sortie / "KOR_SUIVIS.DBF", c);
  const struct {
    const char* Nom;
    TTypeChampDBase Type;
    uint8_t Longueur;
  } champs[] = {{"IDENT", tcNumerique, 6},   {"IDELE", tcNumerique, 6},    {"PLDEB", tcNumerique, 8},
                {"ABS", tcNumerique, 1},     {"LIBACT", tcCaractere, 25},  {"CODEACT", tcCaractere, 5},
                {"ENVOI", tcNumerique, 1},   {"NOMAGT", tcCaractere, 30},  {"PRENOMAGT", tcCaractere, 16},
                {"INTERL", tcCaractere, 80}, {"COMM", tcCaractere, 50},    {"NOMMOD", tcCaractere, 24}};
  for (const auto& ch : champs) AjouterChampDBase(ch.Nom, ch.Type, ch.Longueur, 0, c);
  // The first line sends nothing and names no template, which makes it a reply. The second is
  // marked as sent and names a template the base does not have.
  const struct {
    const char* Action;
    int Envoi;
    const char* Modele;
    const char* Commentaire;
  } lignes[] = {{"Appel", 0, "", "silencieux"}, {"Envoi", 1, "Modele inconnu", "lettre"}};
  size_t n = 0;
  EcrireFichierDBase(
      c, nullptr,
      [&](TFichierDBase& f) {
        if (n == std::size(lignes)) return true;
        EcrireChampDBaseEnNombre(f, "IDENT", int(n + 1));
        // The file carries the Ident of the student and not its number in the table, hence the
        // conversion.
        EcrireChampDBaseEnNombre(f, "IDELE", int(TableEleve().DonnerIdent(eleve)));
        // The start place has to be that of the absence created above, since together with the
        // student it tells which absence is meant.
        EcrireChampDBaseEnNombre(f, "PLDEB", int(Place(1, 2)));
        EcrireChampDBaseEnNombre(f, "ABS", 1);
        EcrireChampDBaseEnChaine(f, "LIBACT", lignes[n].Action, true);
        EcrireChampDBaseEnChaine(f, "CODEACT", "X", true);
        EcrireChampDBaseEnNombre(f, "ENVOI", lignes[n].Envoi);
        EcrireChampDBaseEnChaine(f, "INTERL", "M\xE8re", true);
        EcrireChampDBaseEnChaine(f, "COMM", lignes[n].Commentaire, true);
        EcrireChampDBaseEnChaine(f, "NOMMOD", lignes[n].Modele, true);
        ++n;
        return false;
      },
      nullptr);
  LibererDBase(c);
  DefinirDossierPlanImport(sortie.Chemin.string());
  DeclarerFichiersAutreBase();
  const TBilanAutreBase bilan = ImporterAbsencesAutreBase();
  // An unknown template raises a flag but does not refuse the record: both follow-ups are counted.
  EXPECT_EQ(bilan.Suivis, 2);
  EXPECT_TRUE(bilan.ProblemeLettreType);  // "Modele inconnu" is no letter template of the base
  for (uint32_t x : TableSuivi().Numeros()) {
    const TArticleSuivi suivi = CopieArticle<TArticleSuivi>(TableSuivi(), x);
    if (suivi.Commentaire.Lire() != "silencieux") continue;
    // With ENVOI at 0 the action goes to the reply side: nothing is left as sent, and "Appel"
    // becomes the reply action.
    EXPECT_EQ(+suivi.ActionEnvoi, 0u);
    ASSERT_NE(suivi.ActionReponse, 0u);
    EXPECT_EQ(CopieArticle<TArticleActionDeSuivi>(TableActionDeSuivi(), suivi.ActionReponse).Libelle.Lire(), "Appel");
    // The contact follows the action: INTERL fills the reply side and the sending side stays
    // empty.
    EXPECT_EQ(suivi.InterlocuteurReponse.Lire(), "M\xE8re");
    EXPECT_EQ(suivi.InterlocuteurEnvoi.Lire(), "");
  }
}

TEST(CompatibiliteAutreBase, TheMessageListsEachDifference) {
  // No flag gives no text at all, not even the closing line saying that the import is impossible.
  EXPECT_EQ(TexteCompatibilite(0), "");
  // The flags are combined out of numeric order on purpose of the check: the text has its own
  // order. The two grid differences share one pair of parentheses, separated by a comma, then come
  // the first date, the working days and the closing line.
  const std::string t = TexteCompatibilite(0x02 | 0x80 | 0x04 | 0x20);
  EXPECT_EQ(t, Traduire("KorImportAbsenceBaseDif") + "\r\n" + Traduire("KorImportAbsenceGrilleDif") + " (" +
                   Traduire("KorImportAbsenceGrilleDifPremiereHeure") + "," +
                   Traduire("KorImportAbsenceGrilleDifPlacesParHeure") + ").\r\n" +
                   Traduire("KorImportAbsencePremDateDif") + "\r\n" + Traduire("KorImportAbsenceouvresDif") + "\r\n" +
                   Traduire("KorImportAbsenceImportImp"));
}

}  // namespace
}  // namespace korvale
