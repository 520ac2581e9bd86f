#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/reference/KorRelationEleveService.h"
#include "domain/reference/KorServiceOperations.h"
#include "screens/grades/KorAffNote.h"
#include "tests/domain/grades/MoyennesDeTest.h"

namespace korvale {
namespace {

using essai::JourScolaire;
using essai::N;

// The 6A maths service of MARTIN with the first trimester selected and the grade-entry model
// current; the display options back to their start values after each test.
class ModeleNotes : public essai::MoyennesDeTest {
 protected:
  void SetUp() override {
    MoyennesDeTest::SetUp();
    DonneesAffNote = &modele;
    options_ = OptionsAffichageNotes;
  }
  void TearDown() override {
    ViderDonneesNotes();
    DonneesAffNote = nullptr;
    OptionsAffichageNotes = options_;
    MoyennesDeTest::TearDown();
  }
  void Charger(uint32_t s, bool chronologique = true) { ChargerDonneesNotes(0, s, {}, chronologique, false); }
  // The display place of the row of (student, class); -1 when none.
  int Ligne(uint32_t eleve, uint32_t c) const {
    for (std::size_t i = 0; i < modele.Eleves.size(); ++i)
      if (modele.Eleves[i].Eleve == eleve && modele.Eleves[i].Classe == c) return static_cast<int>(i);
    return -1;
  }
  static uint32_t DevoirSur(uint32_t s, TNote bareme, bool facultatif, bool bonus,
                            const std::vector<std::pair<uint32_t, TNote>>& notes, double date = JourScolaire(10, 1)) {
    TDescriptionDevoir d;
    d.Service = s;
    d.Date = date;
    d.Bareme = bareme;
    d.Facultatif = facultatif;
    d.Bonus = bonus;
    if (!CreerDevoirAvecServices(d, {{s, 1, 0}})) return 0;
    const uint32_t devoir = TableDevoir().NumeroCourant();
    for (const auto& [eleve, note] : notes)
      if (!CreerNoteDEleve(note, eleve, devoir, false)) return 0;
    RecalculerStatistiquesDevoir(devoir);
    return devoir;
  }
  static std::string Parentheses(TNote n) { return "(" + NoteVersChaine(n, false, true) + ")"; }

  TypeDonneesAffNote modele;

 private:
  TOptionsAffichageNotes options_;
};

// Without assignment every student keeps a row with no average; no service or no model changes
// nothing; a cell beyond the tables is empty.
TEST_F(ModeleNotes, ServiceWithoutAssignment) {
  const uint32_t a = Eleve("ALAIN", classe), b = Eleve("BRUNO", classe);
  Charger(service);
  ASSERT_EQ(modele.Eleves.size(), 2u);
  EXPECT_TRUE(modele.Devoirs.empty());
  EXPECT_EQ(modele.Eleves[0].Eleve, a);
  EXPECT_EQ(modele.Eleves[1].Eleve, b);
  for (const TypeEleveAffNote& e : modele.Eleves) {
    EXPECT_FALSE(EstNoteReelle(e.MoyenneNette));
    EXPECT_FALSE(EstNoteReelle(e.MoyenneBrute));
  }
  EXPECT_EQ(DonnerTexteNoteEleve(0, 0), "");
  EXPECT_EQ(DonnerTexteMoyenneNette(5), "");
  EXPECT_EQ(DonnerTexteDateDevoir(0), "");
  EXPECT_EQ(DonnerNoteEleve(3, 9), NOTE_NON_DEFINIE);
  Charger(0);
  EXPECT_EQ(modele.Service, 0u);
  EXPECT_TRUE(modele.Eleves.empty());
  DonneesAffNote = nullptr;
  Charger(service);
  CalculerStatistiquesClasse();
  EXPECT_EQ(DonnerNomEleveAffNote(0), "");
  DonneesAffNote = &modele;
  EXPECT_TRUE(modele.Eleves.empty());
}

// A student who changed class appears once per class in a group service without class; each row
// counts only the assignments dated while in that class, the others not concerned (reason 2).
TEST_F(ModeleNotes, StudentWhoChangedClassInAGroupService) {
  const uint32_t b = CreerC("6B"), latin = CreerM("LATIN"), groupe = CreerG("Latin");
  const uint32_t chloe = Eleve("CHLOE", classe, JourScolaire(10, 31));
  ASSERT_TRUE(AffecterEleveAClasse(chloe, b, JourScolaire(11, 1), FIN_DES_TEMPS));
  AffecterEleveAGroupe(chloe, groupe, JourScolaire(9, 2), FIN_DES_TEMPS);
  const uint32_t s = Service(latin, prof, 0, groupe);
  ASSERT_NE(s, 0u);
  // A group's assignment counts for its class parts.
  const auto devoirGroupe = [&](TNote note, double date) -> uint32_t {
    TDescriptionDevoir d;
    d.Service = s;
    d.Date = date;
    std::vector<TElementServiceDevoir> items;
    for (uint32_t partie : ListerServicesRegroupes(s)) items.push_back({partie, 1, 0});
    if (items.size() != 2 || !CreerDevoirAvecServices(d, items)) return 0;
    const uint32_t devoir = TableDevoir().NumeroCourant();
    return CreerNoteDEleve(note, chloe, devoir, false) ? devoir : 0;
  };
  const uint32_t octobre = devoirGroupe(N(12), JourScolaire(10, 10));
  const uint32_t novembre = devoirGroupe(N(15), JourScolaire(11, 15));
  ASSERT_NE(octobre * novembre, 0u);
  Charger(s);
  ASSERT_EQ(modele.Eleves.size(), 2u);
  EXPECT_TRUE(modele.ColonneClasse);
  ASSERT_EQ(modele.Devoirs.size(), 2u);
  EXPECT_EQ(modele.Devoirs[0].Devoir, octobre);  // chronological
  const int enA = Ligne(chloe, classe), enB = Ligne(chloe, b);
  ASSERT_GE(enA, 0);
  ASSERT_GE(enB, 0);
  EXPECT_EQ(DonnerNoteEleve(0, enA), N(12));
  EXPECT_EQ(DonnerMotifNoteEleve(0, enA), 0);
  EXPECT_EQ(DonnerNoteEleve(1, enA), NOTE_NON_DEFINIE);
  EXPECT_EQ(DonnerMotifNoteEleve(1, enA), 2);
  EXPECT_EQ(DonnerTexteNoteEleve(1, enA), "");
  EXPECT_EQ(DonnerNoteEleve(1, enB), N(15));
  EXPECT_EQ(DonnerMotifNoteEleve(0, enB), 2);
  EXPECT_EQ(DonnerNomClasseAffNote(static_cast<std::size_t>(enB)), "6B");
}

// Assignments of the sub-services: grouped by sub-subject with the sub-service columns, by date
// alone without them (and then no sub-service row).
TEST_F(ModeleNotes, SubServiceColumnsOption) {
  const uint32_t e = Eleve("ALAIN", classe);
  const uint32_t oral = SousService(service, CreerSM(maths, "Oral"));
  const uint32_t ecrit = SousService(service, CreerSM(maths, "Ecrit"));
  ASSERT_NE(oral * ecrit, 0u);
  {
    TTableDomaine::TPosition position(TableRelationPeriodeService());
    ASSERT_TRUE(RechercherRelationPeriodeService(1, service));
    ASSERT_TRUE(ModifierMoyenneDesSousServicesRelationPeriodeService(1));
  }
  const uint32_t d1 = Devoir(oral, {{e, N(10)}}, 1, JourScolaire(10, 1));
  const uint32_t d2 = Devoir(ecrit, {{e, N(14)}}, 1, JourScolaire(10, 8));
  const uint32_t d3 = Devoir(oral, {{e, N(16)}}, 1, JourScolaire(10, 15));
  ASSERT_NE(d1 * d2 * d3, 0u);
  OptionsAffichageNotes.ColonnesSousServices = false;
  Charger(service, true);
  EXPECT_TRUE(modele.SousServices.empty());
  std::vector<uint32_t> ordre;
  for (const TypeDevoirAffNote& d : modele.Devoirs) ordre.push_back(d.Devoir);
  EXPECT_EQ(ordre, (std::vector<uint32_t>{d1, d2, d3}));
  Charger(service, false);
  ordre.clear();
  for (const TypeDevoirAffNote& d : modele.Devoirs) ordre.push_back(d.Devoir);
  EXPECT_EQ(ordre, (std::vector<uint32_t>{d3, d2, d1}));
  OptionsAffichageNotes.ColonnesSousServices = true;
  Charger(service, true);
  ASSERT_EQ(modele.SousServices.size(), 2u);
  EXPECT_EQ(DonnerLibelleSousService(0), "Ecrit");
  EXPECT_EQ(DonnerLibelleSousService(1), "Oral");
  ordre.clear();
  for (const TypeDevoirAffNote& d : modele.Devoirs) ordre.push_back(d.Devoir);
  EXPECT_EQ(ordre, (std::vector<uint32_t>{d2, d1, d3}));
  EXPECT_EQ(DonnerTexteMoyenneSousServiceEleve(0, 0), NoteVersChaine(N(14), false, true));
  EXPECT_EQ(DonnerTexteMoyenneSousServiceEleve(1, 0), NoteVersChaine(N(13), false, true));
}

// The teachers selected in the side list: the assignments of the service's family show (each
// sub-service's teacher is one of the family), the averages count the selected teachers' own
// sub-services only: two teachers their two, not the third one's; one teacher his own.
TEST_F(ModeleNotes, SelectedTeachersFilterTheAverages) {
  const uint32_t e = Eleve("ALAIN", classe);
  const uint32_t dupont = CreerP("DUPONT"), durand = CreerP("DURAND");
  auto sous = [&](const char* nom, uint32_t professeur) {
    const uint32_t s = SousService(service, CreerSM(maths, nom));
    if (s != 0 && !TableService().SurReference(s, [professeur] {
          TArticleService a = ServiceCourant();
          a.Professeur = professeur;
          return ModifierArticleService(a);
        }))
      return 0u;
    return s;
  };
  const uint32_t oral = sous("Oral", prof), ecrit = sous("Ecrit", dupont), dessin = sous("Dessin", durand);
  ASSERT_NE(oral * ecrit * dessin, 0u);
  ASSERT_NE(Devoir(oral, {{e, N(10)}}, 1, JourScolaire(10, 1)), 0u);
  ASSERT_NE(Devoir(ecrit, {{e, N(14)}}, 1, JourScolaire(10, 8)), 0u);
  ASSERT_NE(Devoir(dessin, {{e, N(4)}}, 1, JourScolaire(10, 15)), 0u);
  const struct {
    std::vector<uint32_t> professeurs;
    std::size_t devoirs;
    TNote moyenne;
  } cas[] = {{{prof, dupont}, 3, N(12)}, {{dupont, durand}, 3, N(9)}, {{prof}, 3, N(10)}};
  for (const auto& c : cas) {
    ChargerDonneesNotes(2, service, c.professeurs, true, false);
    ASSERT_EQ(modele.Eleves.size(), 1u);
    EXPECT_EQ(modele.Devoirs.size(), c.devoirs) << c.professeurs.size();
    EXPECT_EQ(modele.Eleves[0].MoyenneNette, c.moyenne) << c.professeurs.front();
    EXPECT_EQ(modele.Eleves[0].MoyenneBrute, c.moyenne) << c.professeurs.front();
  }
  // Without a teacher filter, every teacher's grades count.
  Charger(service);
  EXPECT_EQ(modele.Devoirs.size(), 3u);
  EXPECT_NE(modele.Eleves[0].MoyenneNette, N(12));
}

// Grades at most half the scale of an optional-as-bonus assignment show in parentheses.
TEST_F(ModeleNotes, OptionalAsBonusGradesInParentheses) {
  const uint32_t e = Eleve("ALAIN", classe);
  struct TCas {
    TNote note;
    bool bonus;
    bool parentheses;
  };
  const TCas cas[] = {
      {N(9, 50), true, true}, {N(10), true, true}, {N(10, 1), true, false}, {N(9, 50), false, false},
  };
  for (const TCas& c : cas) {
    ASSERT_NE(DevoirSur(service, NOTE_VINGT, true, c.bonus, {{e, c.note}}), 0u);
    Charger(service);
    ASSERT_EQ(modele.Devoirs.size(), static_cast<std::size_t>(&c - cas + 1));
    std::size_t colonne = 0;
    for (std::size_t j = 0; j < modele.Devoirs.size(); ++j)
      if (modele.Devoirs[j].Devoir == TableDevoir().NumeroCourant()) colonne = j;
    const std::string texte = NoteVersChaine(c.note, false, true);
    EXPECT_EQ(DonnerTexteNoteEleve(colonne, 0), c.parentheses ? "(" + texte + ")" : texte) << &c - cas;
  }
}

// With the highest-grade weight 0.00 the student's highest grade shows in parentheses.
TEST_F(ModeleNotes, HighestGradeWithoutWeight) {
  const uint32_t e = Eleve("ALAIN", classe);
  ASSERT_NE(Devoir(service, {{e, N(8)}}, 1, JourScolaire(10, 1)), 0u);
  ASSERT_NE(Devoir(service, {{e, N(17)}}, 1, JourScolaire(10, 8)), 0u);
  {
    TTableDomaine::TPosition position(TableRelationPeriodeService());
    ASSERT_TRUE(RechercherRelationPeriodeService(1, service));
    ASSERT_TRUE(ModifierCoefficientMeilleureNoteRelationPeriodeService(0));
  }
  Charger(service);
  EXPECT_TRUE(modele.NoteHautePonderee);
  EXPECT_EQ(DonnerTexteNoteEleve(1, 0), Parentheses(N(17)));
  EXPECT_EQ(DonnerTexteNoteEleve(0, 0), NoteVersChaine(N(8), false, true));
  EXPECT_EQ(modele.Eleves[0].MoyenneNette, N(8));
}

// An assignment on 10 without bring-back is averaged on 10.
TEST_F(ModeleNotes, AssignmentOnTenAveragedOnTen) {
  const uint32_t a = Eleve("ALAIN", classe), b = Eleve("BRUNO", classe);
  ASSERT_NE(DevoirSur(service, N(10), false, false, {{a, N(8)}, {b, N(6)}}), 0u);
  Charger(service);
  EXPECT_EQ(modele.Devoirs[0].Moyenne, N(7));
  EXPECT_EQ(DonnerTexteMoyenneDevoir(0), NoteVersChaine(N(7), false, true));
}

// Ranks, counts and sort keys: sorting on the net average puts the best first; on a period
// column the rows stay in name order.
TEST_F(ModeleNotes, RanksCountsAndSorting) {
  OptionsAffichageNotes.Classement = true;
  const uint32_t a = Eleve("ALAIN", classe), b = Eleve("BRUNO", classe), c = Eleve("CHLOE", classe);
  ASSERT_NE(Devoir(service, {{a, N(8)}, {b, N(15)}, {c, N(12)}}, 1, JourScolaire(10, 1)), 0u);
  ASSERT_NE(Devoir(service, {{a, N(11)}, {b, N(13)}}, 1, JourScolaire(10, 8)), 0u);
  Charger(service);
  ASSERT_EQ(modele.Eleves.size(), 3u);
  EXPECT_EQ(modele.Eleves[Ligne(b, classe)].Rang, 1u);
  EXPECT_EQ(modele.Eleves[Ligne(c, classe)].Rang, 2u);
  EXPECT_EQ(modele.Eleves[Ligne(a, classe)].Rang, 3u);
  EXPECT_EQ(modele.Eleves[Ligne(a, classe)].NombreNotes, 1u);  // 11 >= 10, 8 not
  EXPECT_EQ(modele.Eleves[Ligne(b, classe)].NombreNotes, 2u);
  modele.ColonneTri = 4;
  CalculerClesTriEleves();
  EXPECT_EQ(modele.Eleves[0].Eleve, b);
  EXPECT_EQ(modele.Eleves[2].Eleve, a);
  modele.ColonneTri = 6 + static_cast<int32_t>(modele.SousServices.size());
  CalculerClesTriEleves();
  EXPECT_EQ(modele.Eleves[0].Eleve, a);
  EXPECT_EQ(modele.Eleves[1].Eleve, b);
  EXPECT_EQ(modele.Eleves[2].Eleve, c);
  // A grade changed: the row and the class values computed again.
  {
    TTableDomaine::TPosition position(TableNoteDEleve());
    ASSERT_TRUE(RechercherNoteDEleve(modele.Devoirs[0].Devoir, a));
    ASSERT_TRUE(ModifierValeurNoteDEleve(N(20), true));
  }
  CalculerNotesEleve(0);
  CalculerStatistiquesClasse();
  EXPECT_EQ(modele.Eleves[0].Rang, 1u);
}

// A bonus of the selected period, when the service counts bonuses: stored, shown and in the net
// average; the raw average keeps the grades alone.
TEST_F(ModeleNotes, BonusOfTheSelectedPeriod) {
  const uint32_t e = Eleve("ALAIN", classe);
  ASSERT_NE(Devoir(service, {{e, N(12)}}, 1), 0u);
  {
    TTableDomaine::TPosition position(TableRelationPeriodeService());
    ASSERT_TRUE(RechercherRelationPeriodeService(1, service));
    ASSERT_TRUE(ModifierPrendreEnCompteBonusRelationPeriodeService(1));
  }
  ASSERT_TRUE(DefinirBonusEleveServicePeriode(e, service, N(2), 1));
  Charger(service);
  ASSERT_EQ(modele.Eleves.size(), 1u);
  EXPECT_TRUE(modele.BonusApplicable);
  EXPECT_EQ(modele.Eleves[0].Bonus, N(2));
  EXPECT_EQ(DonnerTexteBonus(0), NoteVersChaine(N(2), false, true));
  EXPECT_EQ(modele.Eleves[0].MoyenneNette, N(14));
  EXPECT_EQ(modele.Eleves[0].MoyenneBrute, N(12));
  EXPECT_EQ(DonnerTexteMoyenneBruteClasse(), NoteVersChaine(N(12), false, true));
}

// The year shown: each student's period averages and the class's.
TEST_F(ModeleNotes, AnnualViewPeriodAverages) {
  const uint32_t a = Eleve("ALAIN", classe), b = Eleve("BRUNO", classe);
  ASSERT_NE(Devoir(service, {{a, N(10)}, {b, N(14)}}, 1, JourScolaire(10, 1)), 0u);
  ASSERT_NE(Devoir(service, {{a, N(16)}, {b, N(8)}}, 2, JourScolaire(12, 9)), 0u);
  SelectionnerPeriode(1, 0);
  Charger(service);
  EXPECT_TRUE(modele.VueAnnuelle);
  ASSERT_EQ(modele.Devoirs.size(), 2u);
  EXPECT_TRUE(modele.Devoirs[0].DansPeriode[0] && !modele.Devoirs[0].DansPeriode[1]);
  EXPECT_TRUE(modele.Devoirs[1].DansPeriode[1] && !modele.Devoirs[1].DansPeriode[0]);
  ASSERT_EQ(modele.Eleves.size(), 2u);
  const int ligneA = Ligne(a, classe);
  EXPECT_EQ(modele.Eleves[ligneA].MoyennesPeriodes[0], N(10));
  EXPECT_EQ(modele.Eleves[ligneA].MoyennesPeriodes[1], N(16));
  EXPECT_EQ(DonnerTexteMoyennePeriodeClasse(1), NoteVersChaine(N(12), false, true));
  EXPECT_EQ(DonnerTexteMoyennePeriodeClasse(2), NoteVersChaine(N(12), false, true));
  EXPECT_EQ(DonnerTexteMoyennePeriode(4, 0), "");
}

}  // namespace
}  // namespace korvale
