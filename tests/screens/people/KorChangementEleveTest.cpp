#include "screens/people/KorChangementEleve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "foundation/system/DateHeure.h"

namespace korvale {
namespace {

// A year starting on 1 September 2026 (day S); dates below are offsets from S.
const double S = EncoderDate(2026, 9, 1);
const TAnneeChangement Annee{S};
const double FIN = S + 364;

// A student's graded assignments (offsets from S) and class memberships [debut, fin] -> class.
struct TEleveFictif {
  std::set<double> devoirs;
  std::map<std::pair<double, double>, uint32_t> classes;

  TFaitsChangementClasse Faits() const {
    TFaitsChangementClasse f;
    f.DernierDevoir = [this](double d) {
      double r = 0;
      for (double x : devoirs) if (S + x <= d) r = S + x;
      return r;
    };
    f.ProchainDevoir = [this](double d) {
      for (double x : devoirs) if (S + x >= d) return S + x;
      return DATE_SANS_FIN;
    };
    f.ClasseALaDate = [this](double d) -> uint32_t {
      for (auto& [p, c] : classes) if (S + p.first <= d && d <= S + p.second) return c;
      return 0;
    };
    f.NomClasse = [](uint32_t c) { return c == 0 ? std::string() : "C" + std::to_string(c); };
    return f;
  }
};

// The bounds of a class change by the student's last graded assignment.
TEST(ChangementClasse, ClassChangeBoundsFollowTheLastGradedAssignment) {
  struct Cas {
    std::set<double> devoirs;
    uint32_t nouvelle;
    bool refuse;
    double min, dernier;
    uint32_t classeDernier, ancienne;
  };
  const std::vector<Cas> cas = {
      // No graded assignment: the first day, no line, no old class shown.
      {{}, 2, false, S, 0, 0, 0},
      // Taken out of his class without assignment: the class at the first day is shown.
      {{}, 0, false, S, 0, 0, 1},
      // Last assignment on day 40 in class 1: from day 41.
      {{10, 40}, 2, false, S + 41, S + 40, 1, 1},
      // Last assignment on the year end, or after it: refused.
      {{364}, 2, true, 0, 0, 0, 0},
      {{400}, 0, true, 0, 0, 0, 0},
      // Last assignment the day before the year end: only the year end is left.
      {{363}, 2, false, FIN, S + 363, 1, 1},
  };
  TEleveFictif eleve;
  eleve.classes = {{{0, 364}, 1}};
  for (const Cas& c : cas) {
    eleve.devoirs = c.devoirs;
    const TEtatChangementClasse e = EtatChangerEleveDeClasse(Annee, eleve.Faits(), c.nouvelle);
    SCOPED_TRACE(c.nouvelle);
    ASSERT_EQ(e.Refuse, c.refuse);
    if (c.refuse) continue;
    EXPECT_EQ(e.DateMin, c.min);
    EXPECT_EQ(e.DateMax, FIN);
    EXPECT_EQ(e.DateChoisie, c.min);
    EXPECT_EQ(e.DateDernierDevoir, c.dernier);
    EXPECT_EQ(e.ClasseDernierDevoir, c.classeDernier);
    EXPECT_EQ(e.AncienneClasse, c.ancienne);
    EXPECT_EQ(e.NouvelleClasse, c.nouvelle);
    EXPECT_EQ(e.ModeDate, 0);
  }
}

// Without graded assignment the two lines about assignments are empty and the message says
// which reassignment is made.
TEST(ChangementClasse, LabelsOfAClassChange) {
  TEleveFictif eleve;
  eleve.classes = {{{0, 364}, 1}};
  const TFaitsChangementClasse f = eleve.Faits();
  TEtatChangementClasse e = EtatChangerEleveDeClasse(Annee, f, 2);
  TLibellesChangementClasse l = LibellesChangementClasse(Annee, f, e, FIN);
  EXPECT_EQ(l.DernierDevoir, "");
  EXPECT_EQ(l.ProchainDevoir, "");
  EXPECT_TRUE(l.AvecNouvelleClasse);
  EXPECT_FALSE(l.AnnulerSortieVisible);
  EXPECT_EQ(l.MessageAFaire.substr(0, 2), " L");
  eleve.devoirs = {40};
  e = EtatChangerEleveDeClasse(Annee, f, 2);
  l = LibellesChangementClasse(Annee, f, e, FIN);
  EXPECT_EQ(l.DernierDevoir, " Dernier devoir not\xE9 en C1 le " + DateCourteVersTexte(S + 40));
  // Taken out: no groups, the old class under the plain "Classe" label.
  e = EtatChangerEleveDeClasse(Annee, f, 0);
  l = LibellesChangementClasse(Annee, f, e, FIN);
  EXPECT_FALSE(l.AvecNouvelleClasse);
  EXPECT_EQ(l.AncienneClasse, "Classe");
}

// The entry date of a membership: the bounds by the assignments around it and by the class of
// those assignments; a refusal when the assignments fill the year.
TEST(ChangementClasse, EntryDateBounds) {
  struct Cas {
    std::set<double> devoirs;
    double debut, fin;  // the membership of class 2 (offsets)
    bool refuse;
    double min, max, dernier, prochain;
  };
  const std::vector<Cas> cas = {
      // No assignment: the whole year up to the membership's end.
      {{}, 100, 364, false, S, FIN, 0, 0},
      // An assignment on the entry day in class 2: the bound comes from the one before (day 50, in
      // class 1: the day after it), and the next assignment (day 100, class 2) is itself allowed.
      {{50, 100}, 100, 364, false, S + 51, S + 100, S + 50, S + 100},
      // The next assignment lies after the membership's end: the end bounds.
      {{300}, 100, 200, false, S, S + 200, 0, 0},
      // An assignment on the first day is an entry the date cannot pass.
      {{0}, 0, 364, true, 0, 0, 0, 0},
  };
  TEleveFictif eleve;
  for (const Cas& c : cas) {
    eleve.devoirs = c.devoirs;
    eleve.classes = {{{0, c.debut - 1}, 1}, {{c.debut, c.fin}, 2}};
    const TEtatChangementClasse e = EtatChangerDateEntreeClasse(Annee, eleve.Faits(), 2, S + c.debut, S + c.fin);
    SCOPED_TRACE(c.debut);
    ASSERT_EQ(e.Refuse, c.refuse);
    if (c.refuse) continue;
    EXPECT_EQ(e.DateMin, c.min);
    EXPECT_EQ(e.DateMax, c.max);
    EXPECT_EQ(e.DateDernierDevoir, c.dernier);
    EXPECT_EQ(e.DateProchainDevoir, c.prochain);
    EXPECT_EQ(e.DateChoisie, S + c.debut);
    EXPECT_EQ(e.ModeDate, 1);
    EXPECT_EQ(e.ModeEntree, 1);
  }
}

// The exit date of a membership, with the button that removes it.
TEST(ChangementClasse, ExitDateBounds) {
  TEleveFictif eleve;
  eleve.classes = {{{0, 150}, 1}, {{151, 364}, 2}};
  eleve.devoirs = {60, 200};
  const TFaitsChangementClasse f = eleve.Faits();
  TEtatChangementClasse e = EtatChangerDateSortieClasse(Annee, f, 1, S + 150, S);
  ASSERT_FALSE(e.Refuse);
  EXPECT_EQ(e.DateMin, S + 60);  // the last assignment was in this class: its day is allowed
  EXPECT_EQ(e.DateMax, S + 199);  // the next one is in class 2: the day before it
  EXPECT_EQ(e.ModeSortie, 1);
  TLibellesChangementClasse l = LibellesChangementClasse(Annee, f, e, e.DateMax);
  EXPECT_FALSE(l.AnnulerSortieVisible);  // the picker cannot reach the year end
  EXPECT_EQ(l.MessageAFaire, " La date de sortie doit \xEAtre comprise entre ces deux dates.");
  // No later assignment: the year end, and the button shows.
  eleve.devoirs = {60};
  e = EtatChangerDateSortieClasse(Annee, f, 1, S + 150, S);
  EXPECT_EQ(e.DateMax, FIN);
  EXPECT_TRUE(LibellesChangementClasse(Annee, f, e, e.DateMax).AnnulerSortieVisible);
  // An assignment on the year end in this class: refused.
  eleve.devoirs = {364};
  eleve.classes = {{{0, 364}, 1}};
  EXPECT_TRUE(EtatChangerDateSortieClasse(Annee, f, 1, FIN, S).Refuse);
}

// What validation writes: a later entry leaves a gap, an earlier exit gives the days to the
// class that followed.
TEST(ChangementClasse, WritesOfTheDateChanges) {
  struct Cas {
    TAffectationClasse obtenu, attendu;
  };
  const std::vector<Cas> cas = {
      {AffectationDateEntreeClasse(2, S + 100, S + 80), {2, S + 80, S + 99}},
      {AffectationDateEntreeClasse(2, S + 100, S + 120), {0, S + 100, S + 119}},
      {AffectationDateEntreeClasse(2, S + 100, S + 100), {0, S + 100, S + 99}},
      {AffectationDateSortieClasse(1, S + 150, S + 170, 2), {1, S + 151, S + 170}},
      {AffectationDateSortieClasse(1, S + 150, S + 120, 2), {2, S + 121, S + 150}},
      {AffectationDateSortieClasse(1, S + 150, S + 120, 0), {0, S + 121, S + 150}},
  };
  for (size_t i = 0; i < cas.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(cas[i].obtenu.Classe, cas[i].attendu.Classe);
    EXPECT_EQ(cas[i].obtenu.Debut, cas[i].attendu.Debut);
    EXPECT_EQ(cas[i].obtenu.Fin, cas[i].attendu.Fin);
  }
}

// ---------------------------------------------------------------- group change

struct TEleveGroupeFictif {
  std::set<double> devoirsEleve, devoirsGroupe;
  std::vector<std::pair<std::pair<double, double>, uint32_t>> classes;  // offsets

  TFaitsChangementGroupe Faits() const {
    TFaitsChangementGroupe f;
    auto dernier = [](const std::set<double>& s, double d) {
      double r = 0;
      for (double x : s) if (S + x <= d) r = S + x;
      return r;
    };
    f.DernierDevoirEleve = [this, dernier](double d) { return dernier(devoirsEleve, d); };
    f.DernierDevoirGroupe = [this, dernier](double d) { return dernier(devoirsGroupe, d); };
    f.ProchainDevoirEleve = [this](double d) {
      for (double x : devoirsEleve) if (S + x >= d) return S + x;
      return DATE_SANS_FIN;
    };
    auto membre = [this](double d) -> const std::pair<std::pair<double, double>, uint32_t>* {
      for (auto& c : classes) if (S + c.first.first <= d && d <= S + c.first.second) return &c;
      return nullptr;
    };
    f.DebutClasse = [membre](double d) { auto c = membre(d); return c ? S + std::max(0.0, c->first.first) : 0.0; };
    f.FinClasse = [membre](double d) { auto c = membre(d); return c ? S + std::min(364.0, c->first.second) : 0.0; };
    f.ClasseALaDate = [membre](double d) { auto c = membre(d); return c ? c->second : 0u; };
    f.DebutDerniereClasse = [this]() { return classes.empty() ? 0.0 : S + classes.back().first.first; };
    f.FinClasseApres = [this](double d) {
      double r = 0;
      for (auto& c : classes) if (S + c.first.second >= d && S + c.first.first <= FIN) r = std::max(r, S + c.first.second);
      return r;
    };
    f.NomClasse = [](uint32_t c) { return "C" + std::to_string(c); };
    return f;
  }
};

// Adding never shows the window and starts at the later of the group's last assignment and the
// start of the last class; removing shows it only after a graded assignment of the student.
TEST(ChangementGroupe, AddingAndRemovingBounds) {
  struct Cas {
    bool ajouter;
    std::set<double> eleve, groupe;
    double debutDerniereClasse;
    bool fenetre;
    double choisie, dernierNote;
  };
  const std::vector<Cas> cas = {
      {true, {}, {}, 0, false, S, 0},
      {true, {}, {30}, 90, false, S + 90, 0},
      {true, {}, {120}, 90, false, S + 120, 0},
      {true, {50}, {}, 0, false, S, 0},  // the student's own assignments do not bound an addition
      {false, {}, {30}, 0, false, S, 0},
      {false, {50}, {60}, 0, true, S + 51, S + 50},
  };
  TEleveGroupeFictif eleve;
  for (size_t i = 0; i < cas.size(); ++i) {
    const Cas& c = cas[i];
    SCOPED_TRACE(i);
    eleve.devoirsEleve = c.eleve;
    eleve.devoirsGroupe = c.groupe;
    eleve.classes = {{{0, c.debutDerniereClasse - 1}, 1}, {{c.debutDerniereClasse, 364}, 2}};
    const TEtatChangementGroupe e = EtatChangerEleveDeGroupe(Annee, eleve.Faits(), c.ajouter);
    EXPECT_EQ(e.FenetreAMontrer(Annee), c.fenetre);
    EXPECT_EQ(e.DateChoisie, c.choisie);
    EXPECT_EQ(e.DateDernierDevoirNote, c.dernierNote);
    EXPECT_EQ(e.DateMax, FIN);
  }
  // The removal's line names the assignment and the group.
  eleve.devoirsEleve = {50};
  eleve.devoirsGroupe = {60};
  const TEtatChangementGroupe e = EtatChangerEleveDeGroupe(Annee, eleve.Faits(), false);
  const TLibellesChangementGroupe l = LibellesChangementGroupe(Annee, eleve.Faits(), e, "G1", FIN);
  EXPECT_EQ(l.DevoirNote, "Dernier devoir not\xE9 de l'\xE9l\xE8ve en G1 le " + DateCourteVersTexte(S + 50));
  EXPECT_EQ(l.DernierDevoirGroupe, "Dernier devoir r\xE9" "alis\xE9 en G1 le " + DateCourteVersTexte(S + 60));
  EXPECT_EQ(l.Groupe, "Ancien groupe");
}

// The date changes of a group membership: bounded by the student's assignments in the group and
// by the class membership holding the date; an exit reaches the end of a later class.
TEST(ChangementGroupe, DateChangeBounds) {
  TEleveGroupeFictif eleve;
  eleve.classes = {{{0, 150}, 1}, {{151, 300}, 2}};
  eleve.devoirsEleve = {40, 120};
  const TFaitsChangementGroupe f = eleve.Faits();
  // Entry on day 80: from the assignment of day 40 to that of day 120.
  TEtatChangementGroupe e = EtatChangerDateEntreeGroupe(Annee, f, S + 80, S + 150);
  EXPECT_EQ(e.DateMin, S + 40);
  EXPECT_EQ(e.DateMax, S + 120);
  EXPECT_EQ(e.DateProchainDevoirNote, S + 120);
  EXPECT_EQ(e.ClasseALaDate, 1u);
  // The membership ends before the next assignment: its end bounds.
  e = EtatChangerDateEntreeGroupe(Annee, f, S + 80, S + 100);
  EXPECT_EQ(e.DateMax, S + 100);
  EXPECT_EQ(e.DateProchainDevoirNote, 0);
  // Entry on day 160 in class 2: the assignments of class 1 do not count.
  e = EtatChangerDateEntreeGroupe(Annee, f, S + 160, S + 300);
  EXPECT_EQ(e.DateMin, S + 151);
  EXPECT_EQ(e.DateMax, S + 300);
  const TLibellesChangementGroupe l = LibellesChangementGroupe(Annee, f, e, "G1", e.DateMax);
  EXPECT_EQ(l.DevoirNote, "L'\xE9l\xE8ve est entr\xE9 en C2 le " + DateCourteVersTexte(S + 151));
  // Exit on day 130: not before the assignment of day 120, up to the end of the later class.
  e = EtatChangerDateSortieGroupe(Annee, f, S + 130, S);
  ASSERT_FALSE(e.Refuse);
  EXPECT_EQ(e.DateMin, S + 120);
  EXPECT_EQ(e.DateMax, S + 300);
  EXPECT_EQ(e.DateDernierDevoirNote, S + 120);
  EXPECT_EQ(e.ModeSortie, 1);
  // An assignment on the year end refuses the exit change.
  eleve.classes = {{{0, 364}, 1}};
  eleve.devoirsEleve = {364};
  EXPECT_TRUE(EtatChangerDateSortieGroupe(Annee, f, FIN, S).Refuse);
  // No later class: the class's end, and the removal button shows when that is the year end.
  eleve.devoirsEleve = {};
  e = EtatChangerDateSortieGroupe(Annee, f, S + 200, S);
  EXPECT_EQ(e.DateMax, FIN);
  EXPECT_TRUE(LibellesChangementGroupe(Annee, f, e, "G1", FIN).AnnulerSortieVisible);
}

TEST(ChangementGroupe, WritesOfTheDateChanges) {
  struct Cas {
    TModificationGroupe obtenu, attendu;
  };
  const std::vector<Cas> cas = {
      {ModificationDateEntreeGroupe(S + 100, S + 80), {true, S + 80, S + 99}},
      {ModificationDateEntreeGroupe(S + 100, S + 120), {false, S + 100, S + 119}},
      {ModificationDateSortieGroupe(S + 150, S + 170), {true, S + 151, S + 170}},
      {ModificationDateSortieGroupe(S + 150, S + 120), {false, S + 121, S + 150}},
  };
  for (size_t i = 0; i < cas.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(cas[i].obtenu.Ajouter, cas[i].attendu.Ajouter);
    EXPECT_EQ(cas[i].obtenu.Debut, cas[i].attendu.Debut);
    EXPECT_EQ(cas[i].obtenu.Fin, cas[i].attendu.Fin);
  }
}

}  // namespace
}  // namespace korvale
