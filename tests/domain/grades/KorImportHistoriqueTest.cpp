/*
 * Exercises two linked stages: ImporterHistorique turns the averages of a year into history rows,
 * and CalculerHistorique builds year-by-year tables from such rows plus the current year's
 * averages. The first fixture prepares classes, maths services and a meta-subject, and can write
 * or read history rows directly. The second derives from it and adds the global working object
 * where a calculation leaves its years, lines and overall averages. Both stages work on global
 * tables, hooks and parameters, so set-up order matters and tear-down has to put the hooks back.
 */
#include "domain/grades/KorImportHistorique.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "domain/grades/KorAppreciationBrevet.h"
#include "domain/grades/KorExamenScolaire.h"
#include "domain/grades/KorHistorique.h"
#include "domain/grades/KorInfosBase.h"
#include "domain/grades/KorSuiviHistorique.h"
#include "domain/reference/KorEtablissement.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/structure/KorMetaMatiere.h"
#include "domain/structure/KorNiveau.h"
#include "domain/structure/KorProfesseur.h"
#include "foundation/system/IndiceBaseCourante.h"
#include "tests/domain/grades/MoyennesDeTest.h"

namespace korvale {
namespace {

using essai::N;

// A year archived from the averages of the main base: class 6A (level SIXIEME) with its maths
// service under meta-subject ZMATHS, and class 6B with another maths service.
class ImportHistorique : public essai::MoyennesDeTest {
 protected:
  // The three sets of hooks are copied before the Initialiser calls, so TearDown restores the
  // state that preceded them. Copying them afterwards would carry this fixture's hooks into later
  // tests.
  void AvantBase() override {
    MoyennesDeTest::AvantBase();
    crochetsNiveau_ = CrochetsNiveau();
    crochetsMetaMatiere_ = CrochetsMetaMatiere();
    crochetsProfesseur_ = CrochetsProfesseur();
    InitialiserExamenScolaire();
    InitialiserAppreciationBrevet();
    InitialiserHistorique();
  }
  void SetUp() override {
    MoyennesDeTest::SetUp();
    niveau = CreerN("SIXIEME");
    // The comma expression discards whatever the setter gives and makes the callback return true.
    TableClasse().SurReference(classe, [&] { return ModifierNiveauClasse(niveau), true; });
    ASSERT_TRUE(CreerMetaMatiere("ZMATHS", "ZMATHS", 1));
    // Read straight after the creation, because the number comes from the table's current record,
    // which later work on the table may move.
    meta = TableMetaMatiere().NumeroCourant();
    ASSERT_TRUE(TableMatiere().SurReference(maths, [&] { return ModifierMetaMatiereDeMatiere(meta); }));
    autre = CreerC("6B", niveau);
    serviceB = Service(maths, prof, autre, 0);
    // History rows are keyed by the year in which the school year starts, so the tests write
    // earlier years as annee - 1, annee - 2 and so on.
    annee = AnneeDeDate(ParametresBase().DebutAnneeScolaire);
  }
  void TearDown() override {
    MoyennesDeTest::TearDown();
    CrochetsNiveau() = crochetsNiveau_;
    CrochetsMetaMatiere() = crochetsMetaMatiere_;
    CrochetsProfesseur() = crochetsProfesseur_;
    EtablissementDansHistorique().Vider();
    for (uint32_t famille : {0x3A0000u, 0x5E0000u}) EnregistrerFamilleRequetes(famille, 0, nullptr);
  }
  // The callback returns false on each row, matching or not, so that the walk reaches the end of
  // the table. Rows are copied into the result, since HistoriqueCourant refers to whichever row
  // the walk is on.
  std::vector<TArticleHistorique> DeEleve(uint32_t eleve, int32_t an) {
    std::vector<TArticleHistorique> r;
    TableHistorique().Parcourir([&] {
      const TArticleHistorique& h = HistoriqueCourant();
      if (h.NumeroEleve == eleve && h.Annee == an) r.push_back(h);
      return false;
    });
    return r;
  }
  // A plain result of `an` for the student (in 6A, maths, level SIXIEME unless given).
  bool Ancien(uint32_t eleve, int32_t an, TNote moyenne, uint32_t niveauAncien = 0, uint32_t metaAncienne = 0,
              uint32_t classeAncienne = 0) {
    // Zero stands for "use the fixture's value" in the three optional numbers, so a caller can't
    // store a real 0 there. The student and class averages get the same note, and fields not set
    // below stay zero.
    TArticleHistorique h{};
    h.Annee = an;
    h.NumeroEleve = eleve;
    h.NumeroMetaMatiere = metaAncienne != 0 ? metaAncienne : meta;
    h.NumeroNiveau = niveauAncien != 0 ? niveauAncien : niveau;
    h.NumeroMatiere = maths;
    h.NumeroProfesseur = prof;
    h.NumeroClasse = classeAncienne != 0 ? classeAncienne : classe;
    h.MoyenneEleve = h.MoyenneClasse = moyenne;
    return AjouterHistorique(h, true);
  }

  uint32_t niveau = 0, meta = 0, autre = 0, serviceB = 0;
  int32_t annee = 0;

 private:
  TCrochetsNiveau crochetsNiveau_;
  TCrochetsMetaMatiere crochetsMetaMatiere_;
  TCrochetsProfesseur crochetsProfesseur_;
};

TEST_F(ImportHistorique, ArchivingTheMainBaseYearRebuildsItFromTheAveragesAndKeepsEarlierYears) {
  const uint32_t a1 = Eleve("A1", classe), a2 = Eleve("A2", classe);
  // PARTI leaves 6A for 6B in November: his class of the year is 6B, whose service has no grade.
  const uint32_t parti = Eleve("PARTI", classe, essai::JourScolaire(11, 1));
  ASSERT_TRUE(AffecterEleveAClasse(parti, autre, essai::JourScolaire(11, 2), FIN_DES_TEMPS));
  ASSERT_NE(Devoir(service, {{a1, N(10)}, {a2, N(14)}, {parti, N(18)}}), 0u);
  ASSERT_TRUE(Ancien(a1, annee, N(2)));      // an earlier archiving of this year: replaced
  ASSERT_TRUE(Ancien(a1, annee - 1, N(7)));  // an earlier year: kept, nothing copied over it

  // The second pass starts from the rows the first one wrote. Finding one row per student again
  // shows that a rerun replaces the year instead of adding to it.
  for (int fois = 1; fois <= 2; ++fois) {
    ASSERT_TRUE(ImporterHistorique(0)) << fois;
    // An import that left a base index pushed would make later calls work on another base.
    EXPECT_EQ(ProfondeurPileIndicesBase(), 0);
    const auto r1 = DeEleve(a1, annee), r2 = DeEleve(a2, annee);
    ASSERT_EQ(r1.size(), 1u) << fois;
    ASSERT_EQ(r2.size(), 1u) << fois;
    EXPECT_EQ(r1[0].MoyenneEleve, N(10));
    EXPECT_EQ(r2[0].MoyenneEleve, N(14));
    EXPECT_EQ(r1[0].Occurrence, 1);
    EXPECT_EQ(std::tie(r1[0].NumeroMatiere, r1[0].NumeroProfesseur, r1[0].NumeroClasse, r1[0].NumeroNiveau,
                       r1[0].NumeroMetaMatiere),
              std::tie(maths, prof, classe, niveau, meta));
    // Only a real average shared by both rows is required; its value is left open.
    EXPECT_TRUE(EstNoteReelle(r1[0].MoyenneClasse));
    EXPECT_EQ(r1[0].MoyenneClasse, r2[0].MoyenneClasse);
    // The 6A service of a student whose class of the year is 6B adds nothing.
    for (const auto& h : DeEleve(parti, annee)) EXPECT_NE(h.NumeroClasse, classe) << fois;
    const auto avant = DeEleve(a1, annee - 1);
    ASSERT_EQ(avant.size(), 1u);
    EXPECT_EQ(avant[0].MoyenneEleve, N(7));
  }
  EXPECT_EQ(ParametresBase().DecoupageParDefaut, 1) << "the division comes back after each class";
}

// ---- The follow-up table ----

class SuiviHistorique : public ImportHistorique {
 protected:
  void SetUp() override {
    ImportHistorique::SetUp();
    CalculerDebutPremiereSemaine();  // the calendar follows the school year the fixture set
    // Depuis ends at annee, so the expected columns are right only if the history code takes the
    // same year as current.
    ASSERT_EQ(AnneeCouranteHistorique(), annee);
    // T() dereferences this pointer without a check, so the object must exist before a test reads
    // a result.
    TravailHistorique() = std::make_unique<TTravailHistorique>();
    ParametresSuiviHistorique() = {};
  }
  void TearDown() override {
    LibererTravailHistorique();
    ParametresSuiviHistorique() = {};
    ImportHistorique::TearDown();
  }
  const TTravailHistorique& T() const { return *TravailHistorique(); }
  // Both ends are included: annee - 2 gives three years, and a first year after annee gives an
  // empty list.
  std::vector<int32_t> Depuis(int32_t premiere) const {
    std::vector<int32_t> r;
    for (int32_t a = premiere; a <= annee; ++a) r.push_back(a);
    return r;
  }
  // A failed creation gives 0, which Ancien would take as a request for the default meta-subject.
  uint32_t MetaSupplementaire(const char* code) {
    return CreerMetaMatiere(code, code, 1) ? TableMetaMatiere().NumeroCourant() : 0;
  }
};

TEST_F(SuiviHistorique, AStudentWithoutARealAverageGetsNoLineAndNoColumn) {
  // With neither a grade nor an archived row, no source supplies a year for this student.
  const uint32_t e = Eleve("VIDE", classe);
  CalculerHistorique(MH_Eleve, {.Eleve = e});
  EXPECT_TRUE(T().Annees.empty());
  EXPECT_TRUE(T().Lignes.empty());
  EXPECT_TRUE(T().MoyennesGenerales.empty());
}

TEST_F(SuiviHistorique, TheStudentTableShowsTheYearsItsParameterAsksFor) {
  const uint32_t e = Eleve("A1", classe);
  ASSERT_NE(Devoir(service, {{e, N(10)}}), 0u);
  // The notes rise with the years: annee - 5 gets -5 + 18 = 13 and annee - 1 gets 17, the value
  // expected just before the current year's 10.
  for (int32_t a = annee - 5; a < annee; ++a) ASSERT_TRUE(Ancien(e, a, N(static_cast<uint32_t>(a - annee + 18))));
  // The current year counts in the parameter: 3 gives annee - 2 to annee. With 0 the whole history
  // is shown, here five archived years plus the current one, so six columns.
  struct Cas {
    int32_t parametre;
    std::vector<int32_t> annees;
  } const cas[] = {{3, Depuis(annee - 2)}, {0, Depuis(annee - 5)}};
  for (const Cas& c : cas) {
    ParametresSuiviHistorique().NombreAnneesEleve = c.parametre;
    CalculerHistorique(MH_Eleve, {.Eleve = e});
    EXPECT_EQ(T().Annees, c.annees) << c.parametre;
    ASSERT_EQ(T().Lignes.size(), 1u);
    const TLigneHistorique& l = T().Lignes.begin()->second;
    EXPECT_EQ(l.Numero, meta);
    ASSERT_EQ(l.Valeurs.size(), c.annees.size());
    EXPECT_EQ(l.Valeurs.back(), N(10)) << "the current year from the averages";
    EXPECT_EQ(l.Valeurs[l.Valeurs.size() - 2], N(17));
    // With a single line, the overall average of each year is that line's own value.
    EXPECT_EQ(T().MoyennesGenerales, l.Valeurs);
  }
  // The calculation writes the resolved count back into the parameter. This check therefore relies
  // on the 0 case being the last one run.
  EXPECT_EQ(ParametresSuiviHistorique().NombreAnneesEleve, 6) << "0 becomes the history's years plus one";
}

TEST_F(SuiviHistorique, OnlyTheLastYearOfALevelWhenAskedFor) {
  const uint32_t e = Eleve("REDOUBLANT", classe);
  ASSERT_NE(Devoir(service, {{e, N(10)}}), 0u);
  const uint32_t cm2 = CreerN("CM2");
  ASSERT_TRUE(Ancien(e, annee - 2, N(12), cm2));
  ASSERT_TRUE(Ancien(e, annee - 1, N(8)));  // SIXIEME, as this year
  CalculerHistorique(MH_Eleve, {.Eleve = e});
  EXPECT_EQ(T().Annees, Depuis(annee - 2));
  // Now annee - 1 drops out, because annee has the same level and is later. The CM2 year stays,
  // being the last one of its own level.
  ParametresSuiviHistorique().DerniereAnneeSeulementSiRedoublement = 1;
  CalculerHistorique(MH_Eleve, {.Eleve = e});
  EXPECT_EQ(T().Annees, (std::vector<int32_t>{annee - 2, annee}));
}

TEST_F(SuiviHistorique, AClassOfTheHistoryAloneNeverGetsTheCurrentYear) {
  const uint32_t ancienne = CreerC("ANCIENNE", niveau);
  const uint32_t s = Service(maths, prof, ancienne, 0);
  const uint32_t e = Eleve("A1", ancienne);
  ASSERT_NE(Devoir(s, {{e, N(15)}}), 0u);
  ASSERT_TRUE(Ancien(e, annee - 1, N(9), 0, 0, ancienne));
  CalculerHistorique(MH_ClasseOuNiveau, {.Classe = ancienne});
  EXPECT_EQ(T().Annees, Depuis(annee - 1)) << "a class of this year shows it";
  // The grade of 15 is still there; only the class's history flag changes between the two
  // calculations, and it alone removes the current column.
  ASSERT_TRUE(TableClasse().SurReference(ancienne, [] { return ModifierHistoriqueClasse(1); }));
  CalculerHistorique(MH_ClasseOuNiveau, {.Classe = ancienne});
  EXPECT_EQ(T().Annees, (std::vector<int32_t>{annee - 1}));
  ASSERT_EQ(T().Lignes.size(), 1u);
  EXPECT_EQ(T().Lignes.begin()->second.Valeurs, (std::vector<TNote>{N(9)}));
  // Numeros runs parallel to Valeurs, here with the teacher's number for the single column.
  EXPECT_EQ(T().Lignes.begin()->second.Numeros, (std::vector<uint32_t>{prof}));
}

// Teacher mode: a group line per meta-subject averages its level lines; the year's overall
// average is the mean of the group lines, (13 + 7) / 2, not of the level lines (11).
TEST_F(SuiviHistorique, TheTeachersOverallAverageIsTheMeanOfTheGroupLines) {
  const uint32_t cinquieme = CreerN("CINQUIEME"), francais = MetaSupplementaire("ZFRANCAIS");
  const uint32_t a = Eleve("A", classe), b = Eleve("B", classe), c = Eleve("C", classe);
  // Three different pairs of meta-subject and level give three level lines. The maths group is (10
  // + 16) / 2 = 13, while the other group holds just the 7.
  ASSERT_TRUE(Ancien(a, annee - 1, N(10)));
  ASSERT_TRUE(Ancien(b, annee - 1, N(16), cinquieme));
  ASSERT_TRUE(Ancien(c, annee - 1, N(7), 0, francais));
  CalculerHistorique(MH_Professeur, {.Professeur = prof});
  EXPECT_EQ(T().Annees, (std::vector<int32_t>{annee - 1})) << "no grade this year: no column";
  std::vector<TNote> groupes, niveaux;
  for (const auto& [cle, l] : T().Lignes) (l.EstLigneRegroupement ? groupes : niveaux).push_back(l.Valeurs.at(0));
  // The lines come out in key order, which says nothing about their averages, so the values are
  // sorted before the comparison.
  std::sort(groupes.begin(), groupes.end());
  EXPECT_EQ(groupes, (std::vector<TNote>{N(7), N(13)}));
  EXPECT_EQ(niveaux.size(), 3u);
  EXPECT_EQ(T().MoyennesGenerales, (std::vector<TNote>{N(10)}));
}

// Meta-subject mode: a group line per level rolls up its class lines, year by year.
TEST_F(SuiviHistorique, TheMetaSubjectTableRollsClassesUpIntoTheirLevel) {
  const uint32_t a = Eleve("A", classe), b = Eleve("B", autre);
  ASSERT_TRUE(Ancien(a, annee - 1, N(10)));
  ASSERT_TRUE(Ancien(b, annee - 1, N(14), 0, 0, autre));
  ASSERT_NE(Devoir(service, {{a, N(16)}}), 0u);
  CalculerHistorique(MH_MetaMatiere, {.MetaMatiere = meta});
  EXPECT_EQ(T().Annees, Depuis(annee - 1));
  std::map<uint32_t, std::vector<TNote>> classes;
  std::vector<TNote> niveauLigne;
  for (const auto& [cle, l] : T().Lignes) {
    if (l.EstLigneRegroupement != 0) {
      EXPECT_EQ(l.Numero, niveau);
      niveauLigne = l.Valeurs;
    } else {
      // Keyed by class number, so the checks below don't depend on line order. A class without a
      // line would yield an empty vector and fail them.
      classes[l.Numero] = l.Valeurs;
      EXPECT_EQ(l.Numeros.front(), prof);
    }
  }
  EXPECT_EQ(classes[classe], (std::vector<TNote>{N(10), N(16)}));
  // A year without an average still takes a slot, which keeps Valeurs aligned with Annees.
  EXPECT_EQ(classes[autre], (std::vector<TNote>{N(14), NOTE_AUCUNE}));
  // The earlier year gives (10 + 14) / 2 = 12. This year gives 16 and not 8, as the class without
  // an average is left out of the mean.
  EXPECT_EQ(niveauLigne, (std::vector<TNote>{N(12), N(16)}));
  EXPECT_EQ(T().MoyennesGenerales, (std::vector<TNote>{N(12), N(16)}));
}

}  // namespace
}  // namespace korvale
