/*
 * Checks the decisions behind the grade entry screen as plain functions, with no base, session or
 * form: facts go in through small structures, and column lists, titles, message keys or entry
 * decisions come out. Many tests walk a table of cases whose rows pin which rule wins when several
 * apply. Others reuse one facts structure and change it step by step, so a later expectation
 * depends on every assignment above it and the steps can't be reordered freely.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "screens/grades/KorAffAffichageNote.h"

namespace korvale {
namespace {

// Keeps the order of the list, which is what the column tests compare. By default hidden columns
// are named too.
std::vector<std::string> Noms(const std::vector<TColonneAffNote>& colonnes, bool visiblesSeulement = false) {
  std::vector<std::string> n;
  for (const TColonneAffNote& c : colonnes)
    if (c.Visible || !visiblesSeulement) n.push_back(c.Nom);
  return n;
}

// A yearly view in mode 1, so all three period columns are on, with two assignments, one
// sub-service and the bonus. What isn't set here keeps the structure's defaults, the raw average
// among them, which the expected lists show as visible.
TFaitsColonnesAffNote Annee(bool chronologique) {
  TFaitsColonnesAffNote f;
  f.Chronologique = chronologique;
  CalculerColonnesPeriodes(true, 1, f.Periodes);
  f.Devoirs = 2;
  f.SousServices = 1;
  f.Bonus = true;
  return f;
}

TEST(ColonnesAffNote, OrderOfThePeriodColumns) {
  using V = std::vector<std::string>;
  // Only the three period columns turn round with the chronological flag; their block stays
  // between the sub-service and the bonus. Assignment columns carry a number as their name and
  // come last.
  EXPECT_EQ(Noms(ColonnesListeEleves(Annee(true)), true),
            (V{"NomEleveAffNote", "MoyNetteEleve", "MoyBruteEleve", "1SousService", "MoyT1AffNote", "MoyT2AffNote",
               "MoyT3AffNote", "BONUSAffNote", "5", "6"}));
  EXPECT_EQ(Noms(ColonnesListeEleves(Annee(false)), true),
            (V{"NomEleveAffNote", "MoyNetteEleve", "MoyBruteEleve", "1SousService", "MoyT3AffNote", "MoyT2AffNote",
               "MoyT1AffNote", "BONUSAffNote", "5", "6"}));
  EXPECT_EQ(Noms(ColonnesListeMoyennes(Annee(false)), true),
            (V{"MoyenneNette", "MoyenneBrute", "1SousService", "MoyenneT3", "MoyenneT2", "MoyenneT1", "BONUS", "4", "5"}));
  // The fixed columns are those before the assignments: of the ten names expected above, 2 + 1 + 1
  // + 1 + 3 = 8 are fixed and "5" and "6" are the assignments. The averages list has no name
  // column, hence 7.
  EXPECT_EQ(NombreColonnesFixesListeEleves(Annee(true)), 2 + 1 + 1 + 1 + 3);
  EXPECT_EQ(NombreColonnesFixesListeMoyennes(Annee(true)), 1 + 1 + 1 + 1 + 3);
}

TEST(ColonnesAffNote, PeriodFlags) {
  struct TCas {
    bool annee;
    uint8_t mode;
    bool t1, t3;
  };
  // Mode 1 shows three periods, mode 2 two and mode 3 none; outside the yearly view even mode 1
  // shows none.
  const TCas cas[] = {{true, 1, true, true}, {true, 2, true, false}, {true, 3, false, false}, {false, 1, false, false}};
  for (const TCas& c : cas) {
    // Left uninitialised on purpose of the check: the function has to write all three flags,
    // including the false ones.
    bool p[3];
    CalculerColonnesPeriodes(c.annee, c.mode, p);
    EXPECT_EQ(p[0], c.t1);
    EXPECT_EQ(p[1], c.t1);
    EXPECT_EQ(p[2], c.t3);
  }
}

// Without assignments only the student columns exist; the fixed count follows the options.
TEST(ColonnesAffNote, OptionalColumnsAndFixedCount) {
  TFaitsColonnesAffNote f;
  f.MoyenneBrute = false;
  f.SousServices = 2;
  f.Bonus = true;
  // Two sub-services and the bonus are asked for, yet neither shows while there is no assignment.
  EXPECT_EQ(Noms(ColonnesListeEleves(f), true), (std::vector<std::string>{"NomEleveAffNote", "MoyNetteEleve"}));
  EXPECT_EQ(NombreColonnesFixesListeEleves(f), 2);
  f.ColonneClasse = f.Classement = f.NombreNotes = true;
  f.Devoirs = 1;
  // Name and net average, then class, ranking and number of grades, then the two sub-services,
  // then the bonus: 8. The raw average is off and adds nothing.
  EXPECT_EQ(NombreColonnesFixesListeEleves(f), 2 + 3 + 2 + 1);
  const std::vector<TColonneAffNote> c = ColonnesListeEleves(f);
  EXPECT_EQ(c.back().Nom, "4");  // position 0 + no raw average + 4
  EXPECT_EQ(c.back().Largeur, 40);
  EXPECT_EQ(NumeroColonneDevoir(2, true, true), 6);
  // The saved sort column falls back to the name column when hidden.
  EXPECT_EQ(ColonneTriAffNote(c, "ClassementAffNote"), "ClassementAffNote");
  // The raw average is hidden by the flag set at the top; a name that matches no column, as below,
  // falls back in the same way.
  EXPECT_EQ(ColonneTriAffNote(c, "MoyBruteEleve"), "NomEleveAffNote");
  EXPECT_EQ(ColonneTriAffNote(c, "Autre"), "NomEleveAffNote");
}

TEST(TitresAffNote, ColumnTitlesAndAssignmentRow) {
  EXPECT_EQ(TitreColonneNomEleve(1), "L'élève");
  EXPECT_EQ(TitreColonneNomEleve(12), "12 élèves");
  EXPECT_EQ(TitreColonneNomClasse(1), "Classe");
  EXPECT_EQ(TitreColonneNomClasse(2), "Classes");
  // The first argument is the period, the second the mode. Period 3 in mode 2 keeps the trimester
  // key, as there is no third semester.
  EXPECT_STREQ(ClePeriodeAffNote(1, 1), "EcnAffNoteMoyT1");
  EXPECT_STREQ(ClePeriodeAffNote(2, 2), "EcnAffNoteMoyS2");
  EXPECT_STREQ(ClePeriodeAffNote(3, 2), "EcnAffNoteMoyT3");
  struct TCas {
    TNote coefficient, bareme;
    const char* texte;
  };
  // Values hold whole units in the high byte and hundredths in the low one: 306 is 256 + 50, so
  // 1.50, written "1,5"; 25 is 0.25. The scale is added only when it isn't 20.
  const TCas cas[] = {{512, NOTE_VINGT, "2"}, {306, NOTE_VINGT, "1,5"}, {25, 10 * 256, "0,25 - /10"}, {256, 100 * 256, "1 - /100"}};
  for (const TCas& c : cas) EXPECT_EQ(TexteCoefficientBaremeDevoir(c.coefficient, c.bareme), c.texte);
}

TEST(TitresAffNote, ScreenTitle) {
  TFaitsTitreAffNote f;
  f.GenreListeAnnexe = 2;
  // A title the user reads, never the key it is looked up by.
  EXPECT_EQ(CalculerTitreAffNote(f).Titre, "S\u00e9lectionnez un professeur");
  f.GenreListeAnnexe = 3;
  EXPECT_EQ(CalculerTitreAffNote(f).Titre, "S\u00e9lectionnez une classe");
  f.SelectionAnnexe = true;
  EXPECT_EQ(CalculerTitreAffNote(f).Titre, "S\u00e9lectionnez un service");

  f.AvecService = true;
  f.Classe = "3A";
  f.Groupe = "Latin";
  f.ClasseTaille = 3;
  EXPECT_EQ(CalculerTitreAffNote(f).Titre, "3A > Latin");
  // Overlong names are cut separately, class to 33 characters and group to 16, giving 49 with no "
  // > " between them.
  f.Classe = std::string(40, 'C');
  f.Groupe = std::string(40, 'G');
  const std::string t = CalculerTitreAffNote(f).Titre;
  EXPECT_EQ(t.size(), 49u);
  EXPECT_EQ(t.substr(0, 33), std::string(33, 'C'));
  EXPECT_EQ(t.substr(33), std::string(16, 'G'));

  f.Classe.clear();
  f.Groupe = "Latin";
  f.ListeClasses = true;
  f.TexteService = "Latin";
  const TTitreAffNote g = CalculerTitreAffNote(f);
  EXPECT_EQ(g.Titre, "Groupe Latin (Latin)");
  EXPECT_EQ(g.LibelleMoyenne, "Moyenne du groupe ");

  // The group facts are still set, so this also shows that an inactive service takes precedence
  // over the group title.
  f.ServiceInactif = true;
  f.LibellePeriode = "Trimestre 1";
  EXPECT_EQ(CalculerTitreAffNote(f).Titre, "Notation inactive pour Trimestre 1");
}

TEST(MessageAffNote, FirstRuleThatApplies) {
  struct TCas {
    bool autre, fiche, periode, annee, closes;
    const char* cle;
    bool actif;
  };
  // Another teacher's service outranks closed periods (second row), and a missing period matters
  // only with the sheet visible and outside the yearly view (third and fourth). Actif follows the
  // closed periods alone, even when no message shows (last row).
  const TCas cas[] = {
      {true, true, true, false, false, "EcnAffNoteMauvaisProf1", true},
      {true, false, true, false, true, "EcnAffNoteMauvaisProf2", false},
      {false, true, false, false, false, "EcnAffNoteMauvaisePeriode", true},
      {false, false, false, false, false, "", true},
      {false, true, false, true, true, "EcnAffNoteServiceVerrouille", false},
      {false, false, true, false, true, "", false},
  };
  for (const TCas& c : cas) {
    TFaitsMessageAffNote f;
    f.AvecService = true;
    f.ProfesseurAutre = c.autre;
    f.FicheVisible = c.fiche;
    f.PeriodeSelectionnee = c.periode;
    f.VueAnnuelle = c.annee;
    f.ToutesPeriodesCloturees = c.closes;
    const TMessageAffNote m = CalculerMessageAffNote(f);
    // The loop variable refers into the array, so the subtraction prints the index of the failing
    // row.
    EXPECT_EQ(m.Cle, c.cle) << &c - cas;
    EXPECT_EQ(m.Visible, *c.cle != 0) << &c - cas;
    EXPECT_EQ(m.Actif, c.actif) << &c - cas;
  }
  EXPECT_FALSE(CalculerMessageAffNote({}).Visible);
  EXPECT_EQ(CleMessageCreerDevoir(true, 0, true), "EcnAffNoteMessageCreerDevoir");
  EXPECT_EQ(CleMessageCreerDevoir(true, 0, false), "");
  EXPECT_EQ(CleMessageCreerDevoir(true, 1, true), "");
}

TEST(SaisieAffNote, EntryDecisions) {
  struct TCas {
    bool verrouille, close;
    TNote note;
    const char* message;
    bool saisir;
  };
  // A locked assignment is reported before a closed period. An undefined grade refuses entry
  // without a message, whereas an empty one accepts it.
  const TCas cas[] = {{true, true, 0, "EcnAffNoteDevoirVerrouille", false},
                      {false, true, 0, "EcnAffNotePeriodeCloturee", false},
                      {false, false, NOTE_NON_DEFINIE, "", false},
                      {false, false, NOTE_AUCUNE, "", true},
                      {false, false, 12 * 256, "", true}};
  for (const TCas& c : cas) {
    const TDecisionSaisieAffNote d = DecisionSaisieNote(c.verrouille, c.close, c.note);
    EXPECT_STREQ(d.Message, c.message) << &c - cas;
    EXPECT_EQ(d.Saisir, c.saisir) << &c - cas;
  }
  EXPECT_STREQ(DecisionSaisieBonus(false, false).Message, "EcnAffNoteBonusNonModifiable");
  EXPECT_STREQ(DecisionSaisieBonus(true, true).Message, "EcnAffNoteBonusPeriodeCloturee");
  EXPECT_TRUE(DecisionSaisieBonus(true, false).Saisir);

  // The first argument tells whether a grade is already stored. Emptying deletes it or does
  // nothing; marks such as absent or not handed in are written like ordinary grades.
  EXPECT_EQ(EcritureNote(true, NOTE_AUCUNE), TEcritureNote::Supprimer);
  EXPECT_EQ(EcritureNote(false, NOTE_AUCUNE), TEcritureNote::Rien);
  EXPECT_EQ(EcritureNote(true, NOTE_ABSENT), TEcritureNote::Modifier);
  EXPECT_EQ(EcritureNote(false, NOTE_NON_RENDU), TEcritureNote::Creer);

  EXPECT_TRUE(ClicOuvreMessageNoteImpossible(false, NOTE_NON_DEFINIE, 2));
  EXPECT_TRUE(ClicOuvreMessageNoteImpossible(false, NOTE_NON_DEFINIE, 3));
  EXPECT_FALSE(ClicOuvreMessageNoteImpossible(false, NOTE_NON_DEFINIE, 1));
  EXPECT_FALSE(ClicOuvreMessageNoteImpossible(true, NOTE_NON_DEFINIE, 2));
  EXPECT_FALSE(ClicOuvreMessageNoteImpossible(false, NOTE_AUCUNE, 0));  // a dark grey cell takes a grade
}

// Every period of the view closed: each period of the year of the service, else the selected
// one; none selected holds.
TEST(MessageAffNote, AllPeriodsClosed) {
  const std::vector<uint32_t> trimestres = {1, 2, 3};
  struct Cas {
    bool annee;
    uint32_t periode;
    std::vector<uint32_t> closes, annuelles;
    bool toutes;
  };
  const Cas cas[] = {
      {true, 0, {1, 2, 3}, trimestres, true},
      {true, 0, {1, 2}, trimestres, false},
      {true, 0, {1, 2, 3}, {1, 2, 3, 4, 5}, false},  // a group whose classes mix divisions
      {false, 2, {2}, {}, true},
      {false, 2, {1, 3}, {}, false},
      {false, 0, {}, {}, true},
  };
  for (const Cas& c : cas) {
    // Stands in for the closed-period lookup, so each row decides which periods count as closed.
    auto close = [&c](uint32_t p) { return std::find(c.closes.begin(), c.closes.end(), p) != c.closes.end(); };
    EXPECT_EQ(ToutesPeriodesClotureesAffNote(c.annee, c.periode, c.annuelles, close), c.toutes)
        << c.annee << " " << c.periode << " " << c.closes.size();
  }
}

TEST(TitresAffNote, PeriodsOfAnAssignment) {
  // Flags are indexed from 0 but periods numbered from 1: {false, true, true} gives 2 and 3.
  const bool toutes[3] = {true, true, true}, deux[3] = {false, true, true}, une[3] = {true, false, false},
             aucune[3] = {false, false, false};
  EXPECT_EQ(PeriodesDevoir(toutes), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(PeriodesDevoir(deux), (std::vector<int32_t>{2, 3}));
  EXPECT_EQ(PeriodesDevoir(une), (std::vector<int32_t>{1}));
  EXPECT_TRUE(PeriodesDevoir(aucune).empty());
}

TEST(TitresAffNote, BoldHighestAndLowestGrades) {
  struct Cas {
    int32_t indice, haute;
    bool hautePonderee;
    int32_t basse;
    bool bassePonderee, gras;
  };
  // Each extreme looks at its own weighting flag: in the third row the highest is unweighted, yet
  // the lowest is still bold. Index 0 means no grade, so the last row isn't bold although 0 equals
  // both extremes.
  const Cas cas[] = {
      {2, 2, true, 3, true, true},     // the highest, weighted
      {2, 2, false, 3, true, false},   // the highest, weight 1.00
      {3, 2, false, 3, true, true},    // the lowest, weighted
      {3, 2, true, 3, false, false},   // the lowest, weight 1.00
      {1, 2, true, 3, true, false},    // neither
      {0, 0, true, 0, true, false},    // no grade at all
  };
  for (const Cas& c : cas)
    EXPECT_EQ(NoteEnGras(c.indice, c.haute, c.hautePonderee, c.basse, c.bassePonderee), c.gras) << c.indice;
}

}  // namespace
}  // namespace korvale
