#include "screens/people/EcnChangementClasse.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "screens/general/RegistresFiches.h"
#include "tests/domain/grades/NotesDeTest.h"
#include "tests/domain/reference/ModeleServiceDeTest.h"
#include "tests/domain/reference/ServiceDeTest.h"
#include "tests/platform/AfficheurMessagesDeTest.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/InitialisationUI.h"
#include "ui/ReferencesImages.h"
#include "ui/forms/AjustementFiches.h"

namespace korvale {
namespace {

using essai::JourScolaire;

// Student E in class A with group G1 over the year; student F in class B with groups G1 and G2.
class ChangementClasseFenetre : public essai::ScolariteDeTest {
 protected:
  void SetUp() override {
    ScolariteDeTest::SetUp();
    InitialiserComposantsUI();
    EnregistrerFicheChangementClasse();
    a = CreerC("A");
    b = CreerC("B");
    g1 = CreerG("G1");
    g2 = CreerG("G2");
    f = CreerE("F");
    ASSERT_TRUE(CreerRelationClasseEleve(b, f, S, FIN_DES_TEMPS));
    AffecterEleveAGroupe(f, g1, S, S + 364);
    AffecterEleveAGroupe(f, g2, S, S + 364);
    e = CreerE("E");
    ASSERT_TRUE(CreerRelationClasseEleve(a, e, S, FIN_DES_TEMPS));
    AffecterEleveAGroupe(e, g1, S, S + 364);
    ASSERT_TRUE(LireArticleXi(TableEleve().Xi(), e));
  }
  void TearDown() override {
    LibererFichesALiberer();
    FinaliserComposantsUI();
    ScolariteDeTest::TearDown();
  }
  static TLumStringList& Liste(TSessionHeadless& x) {
    return x.find<TLumStringList>("ListeGroupesAffectes");
  }
  static void Cliquer(TSessionHeadless& x, int32_t row) {
    TLumStringList& l = Liste(x);
    x.advance(600);
    const TRect r = l.DonnerRectCellule(0, row);
    x.click(&l, {r.Left + 30, r.Top + 5});
  }
  // The ticks of the listed groups, in the list's order.
  static std::vector<std::pair<uint32_t, int>> Coches() {
    std::vector<std::pair<uint32_t, int>> v;
    TFicheChangementClasse& f = *FicheChangementClasse;
    for (bool ok = LirePremierXi(f.XiGroupes, 1); ok; ok = LireSuivantXi(f.XiGroupes, 1))
      v.emplace_back(f.GroupeAffecte().Groupe, f.GroupeAffecte().Coche);
    return v;
  }
  static inline const double S = JourScolaire(9, 2);
  TSessionHeadless s;
  uint32_t a = 0, b = 0, g1 = 0, g2 = 0, e = 0, f = 0;
};

// Without a graded assignment no current group is listed (none covers day 0): the groups of
// the new class's students come unticked. A click on a row toggles it; "Valider" moves the
// student, joins the ticked groups and leaves the others.
TEST_F(ChangementClasseFenetre, AClickTogglesAGroupAndValidationAppliesIt) {
  s.script("G2", [&](TSessionHeadless& x) {
    TFicheChangementClasse& fiche = x.find<TFicheChangementClasse>("FicheChangementClasse");
    EXPECT_EQ(Coches(), (std::vector<std::pair<uint32_t, int>>{{g1, 0}, {g2, 0}}));
    EXPECT_EQ(fiche.Caption(), "Changer un \xC3\xA9l\xC3\xA8ve de classe");
    EXPECT_EQ(fiche.PanelAncienneClasse->Caption(), "");
    EXPECT_EQ(fiche.PanelNouvelleClasse->Caption(), "B");
    EXPECT_EQ(fiche.SaisieDateChangement->Date(), S);
    Cliquer(x, 2);
  });
  s.script("vue", [&](TSessionHeadless& x) {
    EXPECT_EQ(Coches(), (std::vector<std::pair<uint32_t, int>>{{g1, 0}, {g2, 1}}));
    VerifierImageReference(x, x.find<TFicheChangementClasse>("FicheChangementClasse"), "changement_classe");
    x.click(&x.find("BtnCreerValider"));
  });
  EXPECT_TRUE(ChangerEleveDeClasse(b));
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_EQ(DonnerClasseDeEleveALaDate(e, S), b);
  EXPECT_FALSE(EstEleveDansGroupe(e, g1, S, S + 364));
  EXPECT_TRUE(EstEleveDansGroupe(e, g2, S, S + 364));
}

// The same with the units a grade stands on, and a maths service of class A.
class ChangementClasseFenetreNotes : public ChangementClasseFenetre, public essai::NotesDeTest {
 protected:
  void AvantBase() override {
    ChangementClasseFenetre::AvantBase();
    EnregistrerUnitesNotes();
  }
  void SetUp() override {
    ChangementClasseFenetre::SetUp();
    maths = essai::NouveauServicePrincipal(CreerM("MATHS"), CreerP("MARTIN"), a, 0);
    ASSERT_NE(maths, 0u);
    ASSERT_TRUE(LireArticleXi(TableEleve().Xi(), e));
  }
  void TearDown() override {
    ChangementClasseFenetre::TearDown();
    OublierUnitesNotes();
  }
  uint32_t maths = 0;
};

// A grade given on the chosen period while the window is open: the domain refuses the class,
// the student keeps his class and groups, and the user is told; the answer is as after a cancel.
TEST_F(ChangementClasseFenetreNotes, AClassChangeTheDomainRefusesChangesNothingAndIsTold) {
  s.script("noter puis valider", [&](TSessionHeadless& x) {
    Cliquer(x, 2);
    {
      TTableDomaine::TPosition eleves(TableEleve());
      EXPECT_TRUE(Noter(maths, e, S + 40));
    }
    x.click(&x.find("BtnCreerValider"));
  });
  essai::TAfficheurMessagesDeTest afficheur;
  DefinirAfficheurMessages(&afficheur);
  const bool change = ChangerEleveDeClasse(b);
  DefinirAfficheurMessages(nullptr);
  EXPECT_FALSE(change);
  EXPECT_EQ(s.pendingScripts(), 0u);
  ASSERT_EQ(afficheur.messages.size(), 1u);
  EXPECT_EQ(afficheur.messages[0].find("L'\xE9l\xE8ve E garde ses classes"), 0u) << afficheur.messages[0];
  EXPECT_EQ(DonnerClasseDeEleveALaDate(e, S), a);
  EXPECT_EQ(DonnerClasseDeEleveALaDate(e, S + 364), a);
  EXPECT_TRUE(EstEleveDansGroupe(e, g1, S, S + 364));
  EXPECT_FALSE(EstEleveDansGroupe(e, g2, S, S + 364));
}

// A group listed for the old and the new class starts ticked and belongs to both; cancelling
// changes nothing.
TEST_F(ChangementClasseFenetre, AGroupOfBothListsStartsTickedAndCancelChangesNothing) {
  {
    TFicheChangementClasse fiche(&Application());
    fiche.CreerTableGroupesAffectes();
    fiche.AjouterGroupeAffecte(g1, 1);
    fiche.AjouterGroupeAffecte(g2, 2);
    fiche.AjouterGroupeAffecte(g1, 2);
    fiche.AjouterGroupeAffecte(g2, 2);
    std::vector<std::tuple<uint32_t, int32_t, int>> v;
    for (bool ok = LirePremierXi(fiche.XiGroupes, 1); ok; ok = LireSuivantXi(fiche.XiGroupes, 1))
      v.emplace_back(fiche.GroupeAffecte().Groupe, fiche.GroupeAffecte().RangClasse, fiche.GroupeAffecte().Coche);
    EXPECT_EQ(v, (std::vector<std::tuple<uint32_t, int32_t, int>>{{g1, -1, 1}, {g2, 2, 1}}));
  }
  s.script("annuler", [](TSessionHeadless& x) {
    Cliquer(x, 1);
    x.click(&x.find("BtnAnnulerFermer"));
  });
  EXPECT_FALSE(ChangerEleveDeClasse(b));
  EXPECT_EQ(DonnerClasseDeEleveALaDate(e, S), a);
  EXPECT_TRUE(EstEleveDansGroupe(e, g1, S, S + 364));
  EXPECT_FALSE(EstEleveDansGroupe(e, g2, S, S + 364));
}

// Taken out of his class: no groups, the window loses their panel, the lines under the new
// class's row take its place, and the student has no class from the chosen date.
TEST_F(ChangementClasseFenetre, TakingTheStudentOutOfHisClass) {
  s.script("valider", [&](TSessionHeadless& x) {
    TFicheChangementClasse& fiche = x.find<TFicheChangementClasse>("FicheChangementClasse");
    EXPECT_EQ(fiche.XiGroupes, nullptr);
    EXPECT_FALSE(fiche.PanelGroupesAffectes->Visible());
    const TControl& ancienne = *fiche.PanelAncienneClasse->Parent();
    EXPECT_FALSE(fiche.PanelNouvelleClasse->Parent()->Visible());
    EXPECT_LT(fiche.LabelDateDernierDevoirNote->Top(), ancienne.Top() + ancienne.Height() + fiche.PanelNouvelleClasse->Height());
    EXPECT_GE(fiche.LabelDateDernierDevoirNote->Top(), ancienne.Top() + ancienne.Height());
    EXPECT_EQ(ControlerAjustementFiche(fiche), std::vector<std::string>{});
    EXPECT_EQ(fiche.PanelAncienneClasse->Caption(), "A");
    EXPECT_EQ(fiche.Caption(), "Enlever un \xC3\xA9l\xC3\xA8ve d'une classe");
    x.click(&x.find("BtnCreerValider"));
  });
  EXPECT_TRUE(ChangerEleveDeClasse(0));
  EXPECT_EQ(DonnerClasseDeEleveALaDate(e, S + 10), 0u);
}

// Moving the entry date later leaves the student without a class in between; the exit date
// removed runs to the year end.
TEST_F(ChangementClasseFenetre, EntryDateLaterAndExitDateRemoved) {
  s.script("date", [&](TSessionHeadless& x) {
    TFicheChangementClasse& fiche = x.find<TFicheChangementClasse>("FicheChangementClasse");
    EXPECT_EQ(fiche.SaisieDateChangement->MinDate(), S);
    fiche.Etat.DateChoisie = S + 30;
    x.click(&x.find("BtnCreerValider"));
  });
  EXPECT_TRUE(ChangerDateEntreeClasse(a, S, FIN_DES_TEMPS));
  EXPECT_EQ(DonnerClasseDeEleveALaDate(e, S + 29), 0u);
  EXPECT_EQ(DonnerClasseDeEleveALaDate(e, S + 30), a);

  // An exit on 31 January, removed by its button.
  ASSERT_TRUE(AffecterEleveAClasse(e, 0, JourScolaire(2, 1), FIN_DES_TEMPS));
  s.script("supprimer", [&](TSessionHeadless& x) {
    EXPECT_TRUE(x.find("BtnAnnulerSortie").Visible());
    x.click(&x.find("BtnAnnulerSortie"));
  });
  EXPECT_TRUE(ChangerDateSortieClasse(a, JourScolaire(1, 31), S + 30));
  EXPECT_EQ(DonnerClasseDeEleveALaDate(e, S + 364), a);
  EXPECT_EQ(DonnerClasseDeEleveALaDate(e, JourScolaire(2, 1)), a);
}

// An earlier exit gives the days given up to the class that follows.
TEST_F(ChangementClasseFenetre, AnEarlierExitGivesTheDaysToTheNextClass) {
  ASSERT_TRUE(AffecterEleveAClasse(e, b, S + 100, FIN_DES_TEMPS));
  s.script("sortie", [&](TSessionHeadless& x) {
    TFicheChangementClasse& fiche = x.find<TFicheChangementClasse>("FicheChangementClasse");
    EXPECT_EQ(fiche.Caption(), "Changer la date de sortie de l'\xC3\xA9l\xC3\xA8ve");
    fiche.SaisieDateChangement->SetDate(S + 80);
    fiche.SaisieDateChangementChange();
    x.click(fiche.BtnCreerValider);
  });
  EXPECT_TRUE(ChangerDateSortieClasse(a, S + 99, S));
  EXPECT_EQ(DonnerClasseDeEleveALaDate(e, S + 80), a);
  EXPECT_EQ(DonnerClasseDeEleveALaDate(e, S + 81), b);
  // The exit date cannot be removed while a class follows: the memberships stay.
  s.script("supprimer", [](TSessionHeadless& x) { x.click(&x.find("BtnAnnulerSortie")); });
  s.scriptResult(mrOk);  // the message
  EXPECT_TRUE(ChangerDateSortieClasse(a, S + 80, S));
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_EQ(DonnerClasseDeEleveALaDate(e, S + 80), a);
  EXPECT_EQ(DonnerClasseDeEleveALaDate(e, S + 81), b);
  EXPECT_EQ(DonnerClasseDeEleveALaDate(e, S + 364), b);
}

}  // namespace
}  // namespace korvale
