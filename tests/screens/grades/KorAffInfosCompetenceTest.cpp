// What the competence validation page shows, computed without a window over a small school.
#include "screens/grades/KorAffInfosCompetence.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "netbase/domain/KorCustomNetBase.h"
#include "tests/screens/grades/CompetencesEcranDeTest.h"

namespace korvale {
namespace {

// Dates are day counts in which 1 is one day, so JOUR_VALIDATION + 1 is the next day, and a whole
// number carries no time of day.
constexpr double JOUR_VALIDATION = 46000;  // 9 December 2025

// Adds the page manager to the school prepared by the base fixture. Tests write their relations
// first, fill the manager with Remplir, then read cells by column name and row number; a test that
// changes relations or the selection calls Remplir again before reading.
class InfosCompetence : public essai::CompetencesEcranDeTest {
 protected:
  // The manager on the pillar for the selection, filled.
  TGestionAffichageInfosCompetence& Remplir(uint32_t pilier, const std::vector<uint32_t>& classes,
                                            const std::vector<uint32_t>& selection) {
    using P = TParametragePilierDeCompetence;
    // The pillar goes first, then the classes and students, and Initialiser fills the rows last.
    // Only the two B2I answers are passed, not the pillar number, so any pillar that is neither
    // B2I college nor B2I lycee arrives as false, false.
    g.ChoisirPilierManager(P::EstPilierB2ICollege(pilier), P::EstPilierB2ILycee(pilier));
    g.DefinirClasseEtElevesCompetence(classes, selection);
    g.Initialiser();
    return g;
  }
  // The row (from 1) of a competence.
  uint32_t Ligne(uint32_t competence) {
    for (uint32_t p = 1; p <= uint32_t(g.NombreLignes); ++p)
      if (g.DonnerCompetenceLigne(p) == competence) return p;
    // ADD_FAILURE records the failure without stopping the test, so the caller goes on with row 0,
    // which is not a competence row: the tests use it to read the totals.
    ADD_FAILURE() << "no row for " << competence;
    return 0;
  }
  // The text comes back through the last argument. It starts empty, so a cell the manager leaves
  // untouched compares equal to an empty string.
  std::string Texte(const std::string& colonne, uint32_t ligne) {
    std::string t;
    g.DonnerTexteCelluleAPosition(colonne, ligne, t);
    return t;
  }
  std::string Titre(const std::string& colonne) {
    std::string t;
    g.DonnerTitreColonne(colonne, t);
    return t;
  }
  TGestionAffichageInfosCompetence g;
};

TEST_F(InfosCompetence, RowsAreEachElementFollowedByItsCompetencesInOrder) {
  Remplir(a2, {}, {eleves[0]});
  // An assertion that stops the test, because the loop below reads rows 1 to 6: two elements and
  // two competences under each.
  ASSERT_EQ(g.NombreLignes, 6);
  const std::vector<std::string> textes = {"Domaine 1", "Item 1.1", "Item 1.2", "Domaine 2", "Item 2.1", "Item 2.2"};
  for (uint32_t p = 1; p <= 6; ++p) {
    EXPECT_EQ(Texte("Competence", p), textes[p - 1]) << p;
    EXPECT_EQ(g.EstLigneElement(p), p == 1 || p == 4) << p;
  }
  EXPECT_EQ(g.NombreCompetences, 4);
  // Row 5 is Item 2.1, the first competence under the second element row, at 4.
  EXPECT_EQ(g.Ligne(5)->NumeroElement, 2);
  EXPECT_EQ(g.Classe, classeA);  // the student's class of the year
  EXPECT_EQ(g.Mode, MODE_COMPETENCE_TRIMESTRES);
}

TEST_F(InfosCompetence, AnAcquisitionInPeriodOneShowsInTheLaterColumnsAndLocksThem) {
  const uint32_t eleve = eleves[0];
  // The relation is created with service 0, that is without a language service, and the same
  // relation is looked up later to give it one.
  RelationPilier(eleve, a2, 0);
  const uint32_t c = C(a2, 0);
  ASSERT_TRUE(CreerRelationEleveCompetence(eleve, c, 1, TEC_Acquis, 0, 0));
  ASSERT_TRUE(CreerRelationEleveCompetence(eleve, C(a2, 1), 2, TEC_NonAcquis, 0, 0));
  // Without language service nothing may be entered on the A2 pillar.
  Remplir(a2, {}, {eleve});
  EXPECT_TRUE(g.EstSaisieA2Impossible());
  EXPECT_FALSE(g.EstCelluleCompetenceModifiable("Periode1", Ligne(c)));
  // With one, the acquired competence's later cells are locked, the other one's are not.
  ASSERT_TRUE(ModifierServiceRelationElevePilierDeCompetence(TRelationElevePilierDeCompetence::Rechercher(eleve, a2), serviceA));
  // The service was changed in the base after the first filling, so the manager is filled again
  // before its answers are read.
  Remplir(a2, {}, {eleve});
  ASSERT_FALSE(g.EstSaisieA2Impossible());
  struct Cas {
    const char* colonne;
    std::string texte;
    bool modifiable;
  };
  // Only period 1 was written, yet the acquisition also shows in periods 2 and 3 and in the final
  // column. The cell where it was entered stays editable and the ones that inherit it are locked.
  for (const Cas& cas : {Cas{"Periode1", "Acquis", true}, Cas{"Periode2", "Acquis", false},
                         Cas{"Periode3", "Acquis", false}, Cas{"Acquis", "Acquis", false}}) {
    EXPECT_EQ(Texte(cas.colonne, Ligne(c)), cas.texte) << cas.colonne;
    EXPECT_EQ(g.EstCelluleCompetenceModifiable(cas.colonne, Ligne(c)), cas.modifiable) << cas.colonne;
  }
  // A competence marked as not acquired in period 2 locks nothing, so all four of its cells stay
  // open.
  const uint32_t autre = Ligne(C(a2, 1));
  EXPECT_EQ(Texte("Periode2", autre), "Non acquis");
  for (const char* colonne : {"Periode1", "Periode2", "Periode3", "Acquis"})
    EXPECT_TRUE(g.EstCelluleCompetenceModifiable(colonne, autre)) << colonne;
  // Never the label, an element row or a class without students.
  EXPECT_FALSE(g.EstCelluleCompetenceModifiable("Competence", Ligne(c)));
  EXPECT_FALSE(g.EstCelluleCompetenceModifiable("Periode1", 1));
  // The counters: one acquisition in each column.
  for (const char* total : {"Total1", "Total2", "Total3", "Total4"}) EXPECT_EQ(Texte(total, 0), "1") << total;
  // Column names translate to the period numbers used when relations are created: Periode3 to 3,
  // and the final column to 0.
  EXPECT_EQ(g.DonnerPeriodeColonneCompetence("Periode3"), 3u);
  EXPECT_EQ(g.DonnerPeriodeColonneCompetence("Acquis"), 0u);
}

TEST_F(InfosCompetence, ASemesterClassLocksTheFinalColumnAfterAnAcquiredSecondSemester) {
  RelationPilier(eleveB, a2, serviceB);
  // Period 5 is the second semester. A semester class shows it under the column Periode2, which is
  // why that column maps to 5 here and Periode3 is hidden.
  ASSERT_TRUE(CreerRelationEleveCompetence(eleveB, C(a2, 0), 5, TEC_Acquis, 0, 0));
  Remplir(a2, {}, {eleveB});
  EXPECT_EQ(g.Mode, MODE_COMPETENCE_SEMESTRES);
  const uint32_t l = Ligne(C(a2, 0));
  EXPECT_EQ(Texte("Periode2", l), "Acquis");
  EXPECT_EQ(Texte("Acquis", l), "Acquis");
  // As with trimesters, the cell holding the acquisition stays editable while the final column,
  // which inherits it, is locked.
  EXPECT_TRUE(g.EstCelluleCompetenceModifiable("Periode2", l));
  EXPECT_FALSE(g.EstCelluleCompetenceModifiable("Acquis", l));
  EXPECT_EQ(Titre("Periode1"), "S1");
  EXPECT_EQ(g.DonnerPeriodeColonneCompetence("Periode2"), 5u);
  EXPECT_FALSE(g.EstColonneCompetenceVisible("Periode3"));
}

TEST_F(InfosCompetence, StudentsValidatedByDifferentTeachersOrOnDifferentDatesShowMultipleWithTheLongHint) {
  // The first competence gets two teachers on one date, and the second one teacher on two dates,
  // so each column is seen as Multiple while the other still shows a single value.
  const uint32_t c = C(b2iCollege, 0), d = C(b2iCollege, 1);
  ASSERT_TRUE(CreerRelationEleveCompetence(eleves[0], c, 0, TEC_Acquis, JOUR_VALIDATION, martin));
  ASSERT_TRUE(CreerRelationEleveCompetence(eleves[1], c, 0, TEC_Acquis, JOUR_VALIDATION, petit));
  ASSERT_TRUE(CreerRelationEleveCompetence(eleves[0], d, 0, TEC_Acquis, JOUR_VALIDATION, martin));
  ASSERT_TRUE(CreerRelationEleveCompetence(eleves[1], d, 0, TEC_Acquis, JOUR_VALIDATION + 1, martin));
  Remplir(b2iCollege, {}, {eleves[0], eleves[1]});
  ASSERT_EQ(g.Eleves.size(), 2u);
  EXPECT_EQ(g.Mode, MODE_COMPETENCE_B2I);
  EXPECT_EQ(Texte("ValiderPar", Ligne(c)), "Multiple");
  // The literal is cut after \xE9 because a hexadecimal escape takes in all the hex digits that
  // follow, and the next letter, e, is one. No cut is needed before the r of professeurs'
  // adjective, since r is not a hex digit.
  EXPECT_EQ(g.DonnerIndicationCellule("ValiderPar", Ligne(c)), "Valid\xE9" "e par diff\xE9rents professeurs");
  EXPECT_EQ(Texte("DateValidation", Ligne(c)), "09/12/25");
  // When the students agree, the hint is just the cell's own text; the long sentence replaces it
  // only for Multiple.
  EXPECT_EQ(g.DonnerIndicationCellule("DateValidation", Ligne(c)), "09/12/25");
  EXPECT_EQ(Texte("ValiderPar", Ligne(d)), "C. MARTIN");
  EXPECT_EQ(Texte("DateValidation", Ligne(d)), "Multiple");
  EXPECT_EQ(g.DonnerIndicationCellule("DateValidation", Ligne(d)), "Valid\xE9" "e \xE0 diff\xE9rentes dates");
  // Two competences validated for two students make 4: the total counts validations, not
  // competences.
  EXPECT_EQ(Texte("Total4", 0), "4");  // every validation with a teacher
  // A competence nobody validated shows nothing and has no date to change.
  EXPECT_EQ(Texte("ValiderPar", Ligne(C(b2iCollege, 2))), "");
  EXPECT_FALSE(g.EstCelluleCompetenceModifiable("DateValidation", Ligne(C(b2iCollege, 2))));
}

TEST_F(InfosCompetence, ATeacherMayChangeOnlyAValidationThatIsFreeOrHisForSomeSelectedStudent) {
  const uint32_t sienne = C(b2iCollege, 0), collegue = C(b2iCollege, 1), libre = C(b2iCollege, 2),
                 partagee = C(b2iCollege, 3);
  ASSERT_TRUE(CreerRelationEleveCompetence(eleves[0], sienne, 0, TEC_Acquis, JOUR_VALIDATION, martin));
  ASSERT_TRUE(CreerRelationEleveCompetence(eleves[0], collegue, 0, TEC_Acquis, JOUR_VALIDATION, petit));
  ASSERT_TRUE(CreerRelationEleveCompetence(eleves[0], partagee, 0, TEC_Acquis, JOUR_VALIDATION, petit));
  // The connected teacher is set before Remplir, and the rights below are judged for him.
  ModifierProfesseurConnecte(martin);
  struct Cas {
    std::vector<uint32_t> selection;
    uint32_t competence;
    bool validerPar, date;
  };
  // His own validation opens both columns and a colleague's opens neither. A free one opens the
  // teacher column only, as it has no date to change. In the last case the first student's
  // validation belongs to a colleague, but the second student has none, and that is enough to open
  // both columns.
  for (const Cas& cas : {Cas{{eleves[0]}, sienne, true, true}, Cas{{eleves[0]}, collegue, false, false},
                         Cas{{eleves[0]}, libre, true, false},
                         // the other selected student's validation of it is free
                         Cas{{eleves[0], eleves[1]}, partagee, true, true}}) {
    Remplir(b2iCollege, {}, cas.selection);
    EXPECT_EQ(g.EstCelluleCompetenceModifiable("ValiderPar", Ligne(cas.competence)), cas.validerPar) << cas.competence;
    EXPECT_EQ(g.EstCelluleCompetenceModifiable("DateValidation", Ligne(cas.competence)), cas.date) << cas.competence;
  }
  // The administration user changes any of them.
  ModifierProfesseurConnecte(0);
  Remplir(b2iCollege, {}, {eleves[0]});
  EXPECT_TRUE(g.EstCelluleCompetenceModifiable("ValiderPar", Ligne(collegue)));
  EXPECT_TRUE(g.EstCelluleCompetenceModifiable("DateValidation", Ligne(collegue)));
}

TEST_F(InfosCompetence, TheStudentsKeptDependOnThePillarAndTheirClass) {
  struct Cas {
    uint32_t pilier;
    std::vector<uint32_t> selection;
    std::vector<uint32_t> gardes;
    bool valide;
  };
  // The students kept and the validity of the selection are separate answers. Two students of one
  // class on the A2 pillar make a valid selection, yet none is kept, because that pillar works on
  // one student at a time. Students of two classes fail on both counts.
  for (const Cas& cas : {Cas{b2iCollege, {eleves[0], eleves[1]}, {eleves[0], eleves[1]}, true},
                         Cas{b2iCollege, {eleves[0], eleveB}, {}, false},  // two classes: nobody
                         // another pillar: one student selected, or nobody
                         Cas{a2, {eleves[1]}, {eleves[1]}, true},
                         Cas{a2, {eleves[0], eleves[1]}, {}, true},
                         Cas{a2, {eleves[0], eleveB}, {}, false}}) {
    Remplir(cas.pilier, {}, cas.selection);
    EXPECT_EQ(g.Eleves, cas.gardes);
    EXPECT_EQ(TGestionAffichageInfosCompetence::EstSelectionCompetenceValide({}, cas.selection), cas.valide);
  }
  // With no student selected, exactly one class is required: two classes or none make the
  // selection invalid.
  EXPECT_TRUE(TGestionAffichageInfosCompetence::EstSelectionCompetenceValide({classeA}, {}));
  EXPECT_FALSE(TGestionAffichageInfosCompetence::EstSelectionCompetenceValide({classeA, classeB}, {}));
  EXPECT_FALSE(TGestionAffichageInfosCompetence::EstSelectionCompetenceValide({}, {}));
}

TEST_F(InfosCompetence, AClassWithoutStudentCountsItsStudentsInTheFinalColumn) {
  const uint32_t c = C(a2, 0);
  // Both evaluations are written in period 0, the final one, which is what the class counts are
  // taken from.
  ASSERT_TRUE(CreerRelationEleveCompetence(eleves[0], c, 0, TEC_Acquis, 0, 0));
  ASSERT_TRUE(CreerRelationEleveCompetence(eleves[1], c, 0, TEC_NonAcquis, 0, 0));
  // The third student has no evaluation: "other" on the A2 pillar, "not acquired" on a B2I one.
  Remplir(a2, {classeA}, {});
  ASSERT_TRUE(g.EstModeClasse());
  // In class mode the period columns are reused as counters: Periode2 for acquired, Periode3 for
  // not acquired and Acquis for the rest. The three students fall one in each, so the counts add
  // up to the class.
  EXPECT_EQ(Texte("Periode2", Ligne(c)), "1");
  EXPECT_EQ(Texte("Periode3", Ligne(c)), "1");
  EXPECT_EQ(Texte("Acquis", Ligne(c)), "1");
  EXPECT_EQ(Texte("Periode2", 1), "");  // an element row
  EXPECT_FALSE(g.EstCelluleCompetenceModifiable("Acquis", Ligne(c)));
  EXPECT_EQ(Titre("Periode2"), "Acquis");
  EXPECT_EQ(Titre("Acquis"), "En cours");
  const uint32_t b = C(b2iCollege, 0);
  ASSERT_TRUE(CreerRelationEleveCompetence(eleves[0], b, 0, TEC_Acquis, JOUR_VALIDATION, martin));
  Remplir(b2iCollege, {classeA}, {});
  // A B2I pillar has only two outcomes: ValiderPar counts the one student validated, and
  // DateValidation the two others.
  EXPECT_EQ(Texte("ValiderPar", Ligne(b)), "1");
  EXPECT_EQ(Texte("DateValidation", Ligne(b)), "2");
  EXPECT_EQ(Titre("ValiderPar"), "Valid\xE9" "e");
}

TEST_F(InfosCompetence, TheColumnsShownFollowThePillarAndTheMode) {
  struct Cas {
    uint32_t pilier;
    std::vector<uint32_t> classes, selection;
    std::set<std::string> visibles;
  };
  const std::vector<std::string> toutes = {"Competence", "ValiderPar", "DateValidation", "Periode1", "Periode2",
                                           "Periode3", "Acquis", "Total1", "Total2", "Total3", "Total4"};
  // B2I pillars show the validation columns, and a class adds Total3 to them. On the A2 pillar a
  // semester student loses Periode3 and Total3, while a class loses Periode1, since its counts
  // need only the three columns after it.
  for (const Cas& cas :
       {Cas{b2iCollege, {}, {eleves[0]}, {"Competence", "ValiderPar", "DateValidation", "Total4"}},
        Cas{b2iCollege, {classeA}, {}, {"Competence", "ValiderPar", "DateValidation", "Total3", "Total4"}},
        Cas{a2, {}, {eleves[0]}, {"Competence", "Periode1", "Periode2", "Periode3", "Acquis", "Total1", "Total2",
                                  "Total3", "Total4"}},
        Cas{a2, {}, {eleveB}, {"Competence", "Periode1", "Periode2", "Acquis", "Total1", "Total2", "Total4"}},
        Cas{a2, {classeA}, {}, {"Competence", "Periode2", "Periode3", "Acquis", "Total1", "Total2", "Total3",
                                "Total4"}}}) {
    Remplir(cas.pilier, cas.classes, cas.selection);
    // A set makes the comparison ignore order, so only the presence of each column matters.
    std::set<std::string> visibles;
    for (const std::string& c : toutes)
      if (g.EstColonneCompetenceVisible(c)) visibles.insert(c);
    EXPECT_EQ(visibles, cas.visibles) << TPilierDeCompetence::DonnerNom(cas.pilier);
  }
}

TEST_F(InfosCompetence, TheThresholdCountsTheStudentsReachingItsShareOfAcquiredItems) {
  // 25 competences on the B2I college pillar: 4 made by the set-up, 21 more.
  const uint32_t element = Element(b2iCollege, 3, "Domaine 3");
  // The new competences are appended behind the first four, so the indexes used below run through
  // both groups.
  for (int32_t i = 1; i <= 21; ++i) competences[b2iCollege].push_back(Competence(element, i, "Plus"));
  // 20 items out of 25 are exactly 80 percent. The second student's 19 are 76 percent, and the
  // third student has none.
  for (size_t i = 0; i < 20; ++i)
    ASSERT_TRUE(CreerRelationEleveCompetence(eleves[0], C(b2iCollege, i), 0, TEC_Acquis, JOUR_VALIDATION, martin));
  for (size_t i = 0; i < 19; ++i)
    ASSERT_TRUE(CreerRelationEleveCompetence(eleves[1], C(b2iCollege, i), 0, TEC_Acquis, JOUR_VALIDATION, martin));
  Remplir(b2iCollege, {classeA}, {});
  EXPECT_EQ(g.NombreCompetences, 25);
  EXPECT_EQ(g.Seuil, 80);
  // Reaching the threshold includes equality: 80 percent of 25 is 20 items, which the first
  // student has exactly. The two others fall below.
  EXPECT_EQ(g.NombreAuSeuil, 1);
  EXPECT_EQ(g.NombreSousSeuil, 2);
  EXPECT_EQ(g.DonnerTexteTauxItems(), "20 items sur 25");
  // 76 percent of 25 is 19 items, so the second student now counts as well. The recount runs on
  // the data already loaded, without another Remplir.
  g.CompterElevesSeuilCompetence(76);  // 19 items
  EXPECT_EQ(g.NombreAuSeuil, 2);
  // A class gets this plain heading; with students selected on a B2I pillar the heading gives the
  // number of competences instead.
  EXPECT_EQ(g.DonnerTitreTotauxCompetence(), "Totaux :  ");
}

TEST_F(InfosCompetence, TheTitleNamesTheClassTheStudentOrHowManyAreSelected) {
  const std::string nomA2 = TPilierDeCompetence::DonnerNom(a2), nomB2I = TPilierDeCompetence::DonnerNom(b2iCollege);
  Remplir(a2, {classeA}, {});
  EXPECT_EQ(g.DonnerTitreInfosCompetence(0, true), "3A - " + nomA2);
  Remplir(a2, {}, {eleves[0]});
  // The student has no language service on this pillar, so the title says so after the pillar
  // name.
  EXPECT_EQ(g.DonnerTitreInfosCompetence(1, true), "Lea ALLAIN - " + nomA2 + " : aucun service de langue");
  Remplir(b2iCollege, {}, {eleves[0], eleves[1]});
  EXPECT_EQ(g.DonnerTitreInfosCompetence(2, true), "2 \xE9l\xE8ves s\xE9lectionn\xE9s - " + nomB2I);
  EXPECT_EQ(g.DonnerTitreTotauxCompetence(), "Comp\xE9tences valid\xE9" "es sur 4 :  ");
  // Two students on the A2 pillar: the printing title.
  Remplir(a2, {}, {eleves[0], eleves[1]});
  // find returning 0 means that the title starts with this text; whatever follows is left open.
  // The manager keeps no student for this selection, so the number 2 comes from the argument.
  EXPECT_EQ(g.DonnerTitreInfosCompetence(2, false).find("2 \xE9l\xE8ves s\xE9lectionn\xE9s pour l'impression"), 0u);
}

TEST_F(InfosCompetence, TheEvaluationMenuOffersThePillarsValuesInTheirDisplayOrder) {
  struct Cas {
    uint32_t pilier;
    std::vector<uint8_t> valeurs;
    std::vector<int32_t> images;
  };
  // Vectors are compared, so the order of the menu counts as well as its content. The image
  // depends on the pillar too: TEC_Acquis has image 1 on the A2 pillar and 0 on the B2I one.
  // TEC_NonRempli has -1 where the other entries have an image index.
  for (const Cas& cas : {Cas{a2, {TEC_Acquis, TEC_NonAcquis, TEC_NonRempli, TEC_Absent}, {1, 2, -1, 3}},
                         Cas{b2iCollege, {TEC_Acquis}, {0}}}) {
    Remplir(cas.pilier, {}, {eleves[0]});
    std::vector<uint8_t> valeurs;
    std::vector<int32_t> images;
    for (const TElementMenuEvaluation& e : g.DonnerMenuEvaluations()) {
      valeurs.push_back(e.Valeur);
      images.push_back(e.Image);
    }
    EXPECT_EQ(valeurs, cas.valeurs);
    EXPECT_EQ(images, cas.images);
  }
}

// The orders the page sends: a validation that changes nothing sends none.
TEST_F(InfosCompetence, ValidatingAgainWithTheSameTeacherEvaluationAndDateChangesNothing) {
  int32_t modifications = 0;
  // The callback captures a local variable by reference, so it has to be removed before the test
  // returns; a later change to the base would otherwise write to a dead variable.
  DonnerServicesDomaineBase().BaseModifiee.Enregistrer("essaiInfosCompetence", [&] { ++modifications; });
  ValiderCompetencesEleve(eleves[0], {C(b2iCollege, 0)}, martin, TEC_Acquis, JOUR_VALIDATION);
  const int32_t apres = modifications;
  // The first validation has to be seen by the counter, or the equality below would hold even with
  // a callback that is not called. The exact number of notifications is left open.
  EXPECT_GT(apres, 0);
  ValiderCompetencesEleve(eleves[0], {C(b2iCollege, 0)}, martin, TEC_Acquis, JOUR_VALIDATION);
  EXPECT_EQ(modifications, apres);
  // Only the teacher differs from the stored validation, and that alone counts as a change.
  ValiderCompetencesEleve(eleves[0], {C(b2iCollege, 0)}, petit, TEC_Acquis, JOUR_VALIDATION);
  EXPECT_GT(modifications, apres);
  DonnerServicesDomaineBase().BaseModifiee.Retirer("essaiInfosCompetence");
}

}  // namespace
}  // namespace korvale
