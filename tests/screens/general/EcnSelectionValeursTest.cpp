/*
 * Exercises the selection windows that let a user pick a value, along with the text helpers that
 * build their rows. A test that opens a window first queues a script on the session, then makes
 * the Choisir call. The script reads the rows and clicks or presses a key while the window is up,
 * and the call's result is checked once it returns. The answer comes back either through an output
 * argument or through DonnerNumeroChoisi, where 0 stands for the none row. Other tests skip the
 * window: they fill the list with Preparer, or call the parsers that turn typed text into a
 * position. Two fixtures share the table setup, the second adding the orientation data to the
 * first.
 */
#include "screens/general/EcnSelectionValeurs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "domain/competences/KorPilierDeCompetence.h"
#include "domain/grades/KorExamenScolaire.h"
#include "domain/grades/KorMention.h"
#include "domain/orientation/KorEtablissementAccueil.h"
#include "domain/orientation/KorLV1.h"
#include "domain/orientation/KorOption.h"
#include "domain/orientation/KorOrientation.h"
#include "domain/orientation/KorRelationEtablissementAccueilLV1.h"
#include "domain/orientation/KorRelationOptionEtablissementAccueil.h"
#include "domain/orientation/KorRelationOrientationEtablissementAccueil.h"
#include "domain/orientation/KorRelationSpecialiteEtablissementAccueil.h"
#include "domain/orientation/KorRelationSpecialiteOption.h"
#include "domain/orientation/KorSpecialite.h"
#include "domain/orientation/KorZone.h"
#include "domain/reference/KorRegimeEleve.h"
#include "domain/schoollife/KorMotifAbsence.h"
#include "domain/schoollife/KorObjetDossier.h"
#include "screens/general/EcnSelectionChoix.h"
#include "screens/general/SelectionDeTest.h"
#include "screens/InitialisationEcrans.h"
#include "screens/orientation/EcnAffOrientation.h"
#include "ui/ReferencesImages.h"
#include "users/DroitsSession.h"

namespace korvale {
namespace {

// Pure text helpers, called without a window or any table.
TEST(TextesSelectionValeurs, ReasonsRegimesAndEvolutions) {
  EXPECT_EQ(TexteMotif("AB", "Maladie"), "AB  Maladie");
  EXPECT_EQ(TexteMotif("M", "Maladie"), "M  Maladie");
  // The four characters of "AB  " leave room for 28 of the label, which makes the 32 checked on
  // the next line.
  EXPECT_EQ(TexteMotif("AB", "Rendez-vous medical tres long ici"), "AB  Rendez-vous medical tres lon");
  EXPECT_EQ(TexteMotif("AB", "Rendez-vous medical tres long ici").size(), 32u);
  // The service number is a set of bits: 1 is the midday meal, 2 the evening meal, so 3 gives
  // both. Boarding is added last, and only the first item of the joined text takes a capital: {2,
  // true} gives "Repas du soir, internat", while {0, true} gives "Internat".
  struct Cas {
    uint8_t prestations;
    bool internat;
    const char* texte;
  };
  for (const Cas& c : {Cas{0, false, ""}, Cas{1, false, "Repas de midi"}, Cas{2, true, "Repas du soir, internat"},
                       Cas{3, true, "Repas de midi, repas du soir, internat"}, Cas{0, true, "Internat"}})
    EXPECT_EQ(TextePrestationsRegime(c.prestations, c.internat), c.texte) << int(c.prestations) << c.internat;
  // Without a code the label stands alone and gets a capital; behind a code it keeps its lower
  // case.
  EXPECT_EQ(TexteRegime("", "externe"), "Externe");
  EXPECT_EQ(TexteRegime("2", "demi-pensionnaire"), "2 - demi-pensionnaire");
  // The index is the evolution value. Both ends of the range, 0 and 4, have no mark.
  const std::vector<std::string> marques = {"", "+", "=", "-", ""};
  for (uint8_t v = 0; v <= 4; ++v) EXPECT_EQ(DonnerLibelleEvolution(v), marques[v]) << int(v);
}

class ChoixValeurs : public essai::SelectionDeTest {
 protected:
  // Extends the parent's step instead of replacing it. ChoixEtablissements chains onto this one in
  // turn, so its tests have these tables as well.
  void AvantBase() override {
    SelectionDeTest::AvantBase();
    InitialiserRegimeEleve();
    InitialiserMotifAbsence();
    InitialiserMention();
    InitialiserObjetDossier();
    InitialiserExamenScolaire();
  }
  // The connected teacher and the first-language callback live outside the fixture, so they are
  // put back before the parent's teardown. Otherwise the teacher 7 set by the last test would stay
  // connected after it.
  void TearDown() override {
    ModifierProfesseurConnecte(0);
    DonnerLV1EleveOrientation().Vider();
    SelectionDeTest::TearDown();
  }
  // Dereferences the selection window, so it can be used only while that window exists, which here
  // means from inside a script.
  static TLumStringList& Liste() { return *FicheSelection->ListeSelection->Liste(); }
  // Takes a row number counted from 1 without the headers and converts it to a grid row. With one
  // fixed row, row 3 becomes 3 - 1 + 1 = 3; with none it becomes 2. The click lands five pixels
  // inside the first column's cell.
  static void Cliquer(TSessionHeadless& s, int32_t ligne, bool double_) {
    TLumStringList& l = Liste();
    s.advance(600);
    const TRect r = l.DonnerRectCellule(0, ligne - 1 + l.FixedRows());
    if (double_) s.doubleClick(&l, {r.Left + 5, r.Top + 5});
    else s.click(&l, {r.Left + 5, r.Top + 5});
  }
  // Reads a column by its name over the displayed rows, from 1 to the count inclusive. With no row
  // displayed the result is an empty vector.
  static std::vector<std::string> Colonne(const std::string& nom) {
    std::vector<std::string> textes;
    for (int32_t ligne = 1; ligne <= DonnerNombreLignesAffichees(); ++ligne)
      textes.push_back(DonnerTexteCelluleChoix(nom, ligne));
    return textes;
  }
};

// The first evolution row is the empty mark, and validating it answers True.
TEST_F(ChoixValeurs, EvolutionFirstRowGivesAnEmptyMark) {
  session->script("rows", [](TSessionHeadless& s) {
    EXPECT_EQ(Colonne("1"), (std::vector<std::string>{"Vide", "En hausse", "Stable", "En baisse"}));
    EXPECT_EQ(FicheSelection->BoutonAnnuler->Caption(), "Fermer");
    Cliquer(s, 1, true);
  });
  // Starts from a non-empty text, so the empty result checked below must have been written by the
  // call.
  std::string texte = "x";
  EXPECT_TRUE(ChoisirEvolution(nullptr, texte));
  EXPECT_EQ(texte, "");
  // The third row is "Stable", whose mark is "=".
  session->script("third", [](TSessionHeadless& s) { Cliquer(s, 3, true); });
  EXPECT_TRUE(ChoisirEvolution(nullptr, texte));
  EXPECT_EQ(texte, "=");
  // Escape answers False and must leave the caller's text alone, hence the "=" still expected from
  // the previous choice.
  session->script("escape", [](TSessionHeadless& s) { s.key(VK_ESCAPE); });
  EXPECT_FALSE(ChoisirEvolution(nullptr, texte));
  EXPECT_EQ(texte, "=");
  // Proves that the queued scripts have run. Without this check, the expectations inside a script
  // that never started would pass unnoticed.
  EXPECT_EQ(session->pendingScripts(), 0u);
}

// Row 1 is none, then the behaviour subjects by rank; with no behaviour subject the dossier
// choice still offers its single none row.
TEST_F(ChoixValeurs, DossierSubjectsAndNone) {
  // The expected rows are built from the table itself, so the test doesn't depend on which
  // subjects it holds at the start.
  std::vector<std::string> attendus = {"Aucun"};
  std::vector<uint32_t> sujets;
  TableObjetDossier().Parcourir([&] {
    if (ObjetDossierCourant().Genre == GOD_Comportement) sujets.push_back(TableObjetDossier().NumeroCourant());
    return false;
  });
  // Ranks start at 1. Positioning makes the subject current, and the name is then read from that
  // current record.
  for (int32_t rang = 1; rang <= static_cast<int32_t>(sujets.size()); ++rang) {
    ASSERT_TRUE(PositionnerSurObjetDossierDeRang(rang, GOD_Comportement));
    attendus.push_back(DonnerNomObjetDossierCourant());
  }
  // At least one subject is needed, because the script double-clicks row 2.
  ASSERT_GT(attendus.size(), 1u);
  // The first subject files each punishment in a dossier of its own: it shows the folder mark.
  ASSERT_TRUE(PositionnerSurObjetDossierDeRang(1, GOD_Comportement));
  EnMemoire<TArticleObjetDossier>(TableObjetDossier(), TableObjetDossier().NumeroCourant(),
                                  [](TArticleObjetDossier& a) { a.DossierAutomatique = 1; });
  session->script("rows", [&](TSessionHeadless& s) {
    EXPECT_EQ(Colonne("1"), attendus);
    VerifierImageReference(s, *FicheSelection, "selection_objets_dossier");
    Cliquer(s, 2, true);
  });
  EXPECT_TRUE(ChoisirObjetDossier(nullptr));
  EXPECT_EQ(DonnerNumeroChoisi(), 1u);   // the caller reads row 2 as the subject of rank 1
  // The numbers were collected beforehand, so the deletion doesn't rely on ranks, which shift as
  // subjects go.
  for (uint32_t sujet : sujets) SupprimerObjetDossierParReference(sujet);
  EXPECT_EQ(CompterObjetsDossierDuGenre(GOD_Comportement), 0u);
  session->script("none only", [](TSessionHeadless& s) {
    EXPECT_EQ(Colonne("1"), (std::vector<std::string>{"Aucun"}));
    Cliquer(s, 1, true);
  });
  EXPECT_TRUE(ChoisirObjetDossier(nullptr));
  EXPECT_EQ(DonnerNumeroChoisi(), 0u);
  EXPECT_EQ(session->pendingScripts(), 0u);
}

// Categories that match no letter type leave the "Aucune" row alone, which gives 0.
TEST_F(ChoixValeurs, LetterTypesOfNoCategoryGiveNone) {
  session->script("rows", [](TSessionHeadless& s) {
    EXPECT_EQ(Colonne("1"), (std::vector<std::string>{"Aucune"}));
    Cliquer(s, 1, true);
  });
  EXPECT_TRUE(ChoisirLettreType(nullptr, 512));
  EXPECT_EQ(DonnerNumeroChoisi(), 0u);
  EXPECT_EQ(session->pendingScripts(), 0u);
}

// A reason shows its code, two spaces and its label; the none row is the unknown reason.
TEST_F(ChoixValeurs, AbsenceReasonsShowCodeAndLabel) {
  // Creation leaves the new record current, which is how its number is obtained on the next line.
  // The number has to be read before anything else moves the cursor.
  ASSERT_TRUE(CreerMotifAbsence("Zebre egare"));
  const uint32_t maladie = TableMotifAbsence().NumeroCourant();
  // Creation took only the label, so the code is written into the record afterwards. The row then
  // reads "ZE  Zebre egare".
  EnMemoire<TArticleMotifAbsence>(TableMotifAbsence(), maladie, [](TArticleMotifAbsence& a) { a.Code.Ecrire("ZE"); });
  session->script("rows", [&](TSessionHeadless& s) {
    const std::vector<std::string> textes = Colonne("2");
    ASSERT_FALSE(textes.empty());
    EXPECT_EQ(textes.front(), "Motif non connu");
    EXPECT_NE(std::find(textes.begin(), textes.end(), "ZE  Zebre egare"), textes.end());
    // The row is looked up from the record number, since its place depends on the other reasons in
    // the table. It must be past row 1, which is the unknown reason.
    const int32_t ligne = LigneDeNumeroSelection(maladie);
    ASSERT_GT(ligne, 1);
    Cliquer(s, ligne, true);
  });
  EXPECT_TRUE(ChoisirMotifAbsence(nullptr));
  EXPECT_EQ(DonnerNumeroChoisi(), maladie);
  EXPECT_EQ(session->pendingScripts(), 0u);
}

// A double click does not validate a mention: "Valider" does.
TEST_F(ChoixValeurs, MentionsValidateOnlyThroughTheButton) {
  ASSERT_TRUE(CreerMention("Zebre tres bien", 0));
  const uint32_t mention = TableMention().NumeroCourant();
  session->script("double click", [&](TSessionHeadless& s) {
    EXPECT_EQ(Colonne("2").front(), "Aucune");
    EXPECT_TRUE(FicheSelection->PanelNouveau->Visible());
    Cliquer(s, LigneDeNumeroSelection(mention), true);
  });
  // Second script for the same call: the double click of the first one selected the mention but
  // left the window open, and this one presses the button. The call returns only after both.
  session->script("still open: the button", [](TSessionHeadless& s) {
    ASSERT_TRUE(FicheSelection->Visible());
    s.click(FicheSelection->BoutonValider);
  });
  EXPECT_TRUE(ChoisirMention(nullptr));
  EXPECT_EQ(DonnerNumeroChoisi(), mention);
  EXPECT_EQ(session->pendingScripts(), 0u);
}

// The evaluation values are the pillar's allowed ones, in their display order.
TEST_F(ChoixValeurs, EvaluationValuesAreTheAllowedOnesInOrder) {
  const uint32_t pilier = 12345;   // no pillar: the general rules
  const uint8_t masque = TParametragePilierDeCompetence::DonnerMasqueEvaluationsPermises(pilier);
  // Pairs of display rank and value: sorting them orders the values by rank, and by value when
  // ranks are equal.
  std::vector<std::pair<int32_t, uint32_t>> attendus;
  // Tests the eight bits of the mask, one per value. A mask of 8, for example, keeps only value 3,
  // since 8 >> 3 & 1 is 1.
  for (uint8_t v = 0; v <= 7; ++v)
    if (masque >> v & 1u) attendus.push_back({TParametragePilierDeCompetence::DonnerOrdreEvaluation(v), v});
  std::sort(attendus.begin(), attendus.end());
  std::vector<uint32_t> ordre;
  for (auto [rang, v] : attendus) ordre.push_back(v);
  ASSERT_FALSE(ordre.empty());
  session->script("rows", [&](TSessionHeadless& s) {
    EXPECT_EQ(Numeros(), ordre);
    Cliquer(s, 1, true);
  });
  // Outside the 0 to 7 range of the values, so a call that wrote nothing would be noticed.
  uint8_t valeur = 99;
  EXPECT_TRUE(ChoisirEvaluationCompetence(pilier, valeur));
  EXPECT_EQ(valeur, ordre.front());
  EXPECT_EQ(session->pendingScripts(), 0u);
}

// Each new series name opens with a title row, even a series of one exam; the exams follow in
// key 2 order under their title.
TEST_F(ChoixValeurs, ExamSeriesHaveATitleEachEvenForOneExam) {
  // Empties the table so that the rows expected below come from the three exams created here and
  // no others.
  TableExamenScolaire().Parcourir([] { return SupprimerExamenScolaire(); });
  ASSERT_TRUE(CreerExamenScolaire("COL", "Collège", "Série collège", ""));
  ASSERT_TRUE(CreerExamenScolaire("COL", "Collège", "Série collège LV2", ""));
  ASSERT_TRUE(CreerExamenScolaire("PRO", "Professionnelle", "Série professionnelle", ""));
  session->script("rows", [](TSessionHeadless& s) {
    std::vector<std::pair<bool, bool>> lignes;   // title, element
    for (const TElementSelection& e : Elements()) lignes.push_back({e.EstTitre != 0, e.EstElement != 0});
    // Six rows: the one before any title, then the "Collège" title with its two exams, then the
    // "Professionnelle" title with its single exam.
    EXPECT_EQ(lignes, (std::vector<std::pair<bool, bool>>{
                          {false, true}, {true, false}, {false, true}, {false, true}, {true, false}, {false, true}}));
    s.key(VK_ESCAPE);
  });
  EXPECT_FALSE(ChoisirSerieBrevet());
  EXPECT_EQ(session->pendingScripts(), 0u);
}

// The parser answers a place counted from 0 among the exams. "CO" stops at the first name, "P"
// passes it and stops at the second, and "Z" passes both, giving 2.
TEST_F(ChoixValeurs, ATypedExamNameGoesToItsPlaceInNameOrder) {
  TableExamenScolaire().Parcourir([] { return SupprimerExamenScolaire(); });
  // The accented letters are given as single bytes, whatever the encoding of the source. Each
  // escape ends where it should because the next letter, g or r, is not a hexadecimal digit.
  ASSERT_TRUE(CreerExamenScolaire("COL", "Coll\xE8ge", "S\xE9rie coll\xE8ge", ""));
  ASSERT_TRUE(CreerExamenScolaire("PRO", "Professionnelle", "S\xE9rie professionnelle", ""));
  InitialiserParseursSelection();
  const struct {
    const char* tape;
    int32_t place;
  } cas[] = {{"A", 0}, {"CO", 0}, {"P", 1}, {"Z", 2}};  // none at or after the text: the count
  for (const auto& c : cas) EXPECT_EQ(ParseursSelection[2](c.tape), c.place) << c.tape;
  // The parsers are global; emptying them keeps this test's set from reaching the next one.
  ParseursSelection = {};
}

// The host establishments of an orientation, filtered by the current speciality and option.
class ChoixEtablissements : public ChoixValeurs {
 protected:
  void AvantBase() override {
    ChoixValeurs::AvantBase();
    InitialiserZone();
    InitialiserLV1();
    InitialiserOrientation();
    InitialiserSpecialite();
    InitialiserOptionOrientation();
    InitialiserRelationSpecialiteOption();
    InitialiserEtablissementAccueil();
    InitialiserRelationOrientationEtablissementAccueil();
    InitialiserRelationSpecialiteEtablissementAccueil();
    InitialiserRelationOptionEtablissementAccueil();
    InitialiserRelationEtablissementAccueilLV1();
  }
  void SetUp() override {
    ChoixValeurs::SetUp();
    // The program's installers: the orientation page answers the student's first language.
    InitialiserEcrans();
    ASSERT_TRUE(CreerMatiere("ANGLAIS LV1", "ANGLAIS", 0, false, 0));
    matiereLV1 = TableMatiere().NumeroCourant();
    ASSERT_TRUE(CreerOrientation("2GT", 2));
    seconde = TableOrientation().NumeroCourant();
    ASSERT_TRUE(CreerOrientation("1STI", 2));
    premiere = TableOrientation().NumeroCourant();
    ASSERT_TRUE(CreerSpecialite("Sciences", seconde));
    sciences = TableSpecialite().NumeroCourant();
    ASSERT_TRUE(CreerOptionOrientation("LATIN", "", ""));
    latin = TableOptionOrientation().NumeroCourant();
    ASSERT_TRUE(CreerOptionOrientation("GREC", "", ""));
    grec = TableOptionOrientation().NumeroCourant();
    ASSERT_TRUE(CreerRelationSpecialiteOption(latin, sciences));
    // The option's link to an establishment is made with the number of this speciality and option
    // pair, not with the option's own number.
    const uint32_t paire = TableRelationSpecialiteOption().NumeroCourant();
    ASSERT_TRUE(CreerLV1("ANGLAIS"));
    anglais = TableLV1().NumeroCourant();
    // A offers the pair and English, B the speciality, C the orientation only, D another orientation.
    a = Etablissement("A1", "LYCEE ARAGO");
    b = Etablissement("B2", "LYCEE BALZAC");
    c = Etablissement("C3", "LYCEE CAMUS");
    d = Etablissement("D4", "LYCEE DIDEROT");
    for (uint32_t e : {a, b, c}) ASSERT_TRUE(CreerRelationOrientationEtablissementAccueil(seconde, e));
    ASSERT_TRUE(CreerRelationOrientationEtablissementAccueil(premiere, d));
    // D teaches the speciality too but belongs to the other orientation, so only the orientation
    // filter can keep it out of the lists.
    for (uint32_t e : {a, b, d}) ASSERT_TRUE(CreerRelationSpecialiteEtablissementAccueil(sciences, e));
    ASSERT_TRUE(CreerRelationOptionEtablissementAccueil(paire, a));
    ASSERT_TRUE(CreerRelationEtablissementAccueilLV1(a, anglais));
  }
  void TearDown() override {
    // The context points at a member of this fixture, so it is cleared before that member goes
    // away.
    ContexteSaisieOrientation = nullptr;
    TerminerEcrans();
    ChoixValeurs::TearDown();
  }
  // The student the orientation page shows studies English as first language, or no language
  // the base knows as one.
  void EleveDeLaPage(bool anglaisLV1) {
    // Starts from a blank student each time, so the language of a previous case is not carried
    // over.
    eleveAffiche = {};
    if (anglaisLV1) eleveAffiche.MatieresEleve[1] = {matiereLV1};
    ContexteSaisieOrientation = &eleveAffiche;
  }
  // Gives the number of the establishment just created, or 0 if the creation failed.
  static uint32_t Etablissement(const std::string& code, const std::string& nom) {
    return CreerEtablissementDAccueil(code, nom, "45", "ORLEANS") ? TableEtablissementDAccueil().NumeroCourant() : 0;
  }
  // The orientation, speciality and option made current (0: none).
  static void Courants(uint32_t orientation, uint32_t specialite, uint32_t option) {
    LireArticleXi(TableOrientation().Xi(), orientation);
    LireArticleXi(TableSpecialite().Xi(), specialite);
    LireArticleXi(TableOptionOrientation().Xi(), option);
  }
  // Record numbers filled in by SetUp, 0 until then.
  uint32_t seconde = 0, premiere = 0, sciences = 0, latin = 0, grec = 0, anglais = 0, a = 0, b = 0, c = 0, d = 0;
  uint32_t matiereLV1 = 0;
  TContexteSaisieOrientation eleveAffiche;
};

TEST_F(ChoixEtablissements, TheEstablishmentsOfTheOrientationFollowTheCurrentSpecialityOptionAndLanguage) {
  // lv1 plays two parts: it decides whether the displayed student has English, and it is the
  // number the language callback must answer.
  struct Cas {
    const char* quoi;
    uint32_t specialite, option, lv1;
    bool parLangue;
    std::vector<uint32_t> affiches;  // after the none row, in name order
  };
  // Speciality and option count as a pair. LATIN with Sciences leads to A alone; GREC, or LATIN
  // without a speciality, matches no pair and leaves only the none row.
  const Cas cas[] = {
      {"orientation only", 0, 0, 0, false, {a, b, c}},
      {"speciality", sciences, 0, 0, false, {a, b}},
      {"speciality and its option", sciences, latin, 0, false, {a}},
      {"an option outside the speciality", sciences, grec, 0, false, {}},
      {"an option without speciality", 0, latin, 0, false, {}},
      {"the student's language", 0, 0, anglais, true, {a}},
      {"the language filter without a language", 0, 0, 0, true, {}},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.quoi);
    Courants(seconde, k.specialite, k.option);
    EleveDeLaPage(k.lv1 == anglais);
    // Checks that the callback is installed before the next line calls it; the second pair of
    // parentheses there is that call.
    ASSERT_TRUE(DonnerLV1EleveOrientation());
    EXPECT_EQ(DonnerLV1EleveOrientation()(), k.lv1);
    // Fills choice 41 without opening its window. Option 1 is the language filter.
    Preparer(41, false, {{1, k.parLangue}});
    std::vector<uint32_t> attendus = {0};
    attendus.insert(attendus.end(), k.affiches.begin(), k.affiches.end());
    EXPECT_EQ(Numeros(), attendus);
    // Hidden by the language filter, the others stay in the table.
    if (k.parLangue) {
      // The none row plus A, B and C. D is not even loaded, as it belongs to another orientation.
      EXPECT_EQ(Numeros(false).size(), 4u);
    }
    // The filler keeps the cursors of the tables it reads.
    EXPECT_EQ(TableSpecialite().NumeroCourant(), k.specialite);
    EXPECT_EQ(TableOptionOrientation().NumeroCourant(), k.option);
  }
}

TEST_F(ChoixEtablissements, ATypedNameGoesToItsEstablishmentOrToTheFirstTeachingTheLanguage) {
  Courants(seconde, 0, 0);
  Preparer(41, false, {{1, false}});
  const auto ligne = [](uint32_t e) { return LigneDeNumeroSelection(e); };
  // Case is ignored: the lower-case text finds "LYCEE BALZAC".
  EXPECT_EQ(ParseursSelection[41]("lycee b"), ligne(b));
  EXPECT_EQ(ParseursSelection[41]("ZZZ"), 4);  // none at or after the text: the establishments' count
  // With option 1 and an English-speaking student, the walk goes on to the first that teaches it.
  EleveDeLaPage(true);
  Preparer(41, false, {{1, true}});
  EXPECT_EQ(ParseursSelection[41]("LYCEE"), ligne(a));
  // B is the first name reached, but neither it nor any later one teaches English, so the answer
  // is the count of the four establishments, D included.
  EXPECT_EQ(ParseursSelection[41]("LYCEE B"), 4);
  EXPECT_EQ(TableEtablissementDAccueil().NumeroCourant(), d);  // the last one created, kept
}

TEST_F(ChoixEtablissements, TheChoiceShowsCodeAndLabelThenTheLanguagesAndGivesTheEstablishment) {
  // Only the first two characters of the code are shown between the parentheses.
  EXPECT_EQ(TexteEtablissementAccueil("0451234A", "LYCEE ARAGO"), "(04) LYCEE ARAGO");
  // "(A1) " takes 5 characters, and the 40 of the label are cut to 30.
  EXPECT_EQ(TexteEtablissementAccueil("A1", std::string(40, 'X')).size(), 35u);
  Courants(seconde, sciences, 0);
  session->script("etablissements", [&](TSessionHeadless& s) {
    EXPECT_EQ(Colonne("1"), (std::vector<std::string>{"Aucun", "(A1) LYCEE ARAGO", "(B2) LYCEE BALZAC"}));
    // Row 2 is A, the one establishment given a language in SetUp.
    EXPECT_EQ(DonnerTexteCelluleChoix("2", 2), "ANGLAIS");
    EXPECT_EQ(FicheSelection->PanelNouveau->Visible(), true);
    Cliquer(s, 3, true);
  });
  ASSERT_TRUE(ChoisirEtablissement(nullptr));
  EXPECT_EQ(DonnerNumeroChoisi(), b);
  EXPECT_EQ(session->pendingScripts(), 0u);
}

// In teacher mode the orientation choices show no creation panel.
TEST_F(ChoixValeurs, TeacherModeHidesTheCreationPanel) {
  // 0 means no teacher is connected; 7 is simply a non-zero number. The teacher is set before the
  // call, so the window opens with the right mode.
  for (uint32_t professeur : {0u, 7u}) {
    ModifierProfesseurConnecte(professeur);
    session->script("panel", [professeur](TSessionHeadless& s) {
      EXPECT_EQ(FicheSelection->PanelNouveau->Visible(), professeur == 0) << professeur;
      s.key(VK_ESCAPE);
    });
    EXPECT_FALSE(ChoisirSpecialite());
  }
  EXPECT_EQ(session->pendingScripts(), 0u);
  // The levels' choice alike.
  for (uint32_t professeur : {0u, 7u}) {
    ModifierProfesseurConnecte(professeur);
    session->script("niveaux", [professeur](TSessionHeadless& s) {
      EXPECT_EQ(FicheSelection->PanelNouveau->Visible(), professeur == 0) << professeur;
      s.key(VK_ESCAPE);
    });
    EXPECT_FALSE(ChoisirNiveau());
  }
  EXPECT_EQ(session->pendingScripts(), 0u);
}

}  // namespace
}  // namespace korvale
