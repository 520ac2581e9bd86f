// The attendance parameters page, opened as the general parameters window opens it: the time grid
// driven through real input, the options, and the records following the grid when the page closes.
#include "screens/attendance/EcnParametreGrille.h"

#include <gtest/gtest.h>

#include <string>

#include "domain/reference/KorLibellesHeures.h"
#include "domain/reference/KorParametresBase.h"
#include "platform/AffichageMessage.h"
#include "screens/InitialisationEcrans.h"
#include "screens/general/EcnParamGeneraux.h"
#include "screens/general/HoteEcrans.h"
#include "screens/general/RegistresFiches.h"
#include "tests/domain/schoollife/PunitionsDeTest.h"
#include "tests/domain/schoollife/RetardsDeTest.h"
#include "tests/screens/attendance/GrilleAbsenceDeTest.h"
#include "tests/screens/general/HoteEcransDeTest.h"
#include "tests/ui/ReferencesImages.h"
#include "toolkit/ui/ChampsNumeriques.h"
#include "toolkit/ui/Combos.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/InitialisationUI.h"
#include "users/DroitsSession.h"

namespace korvale {
namespace {

// A base with the grid of a new base: 10 one-hour sequences in places of 30 minutes from 08:00
// (20 places, the afternoon from place 10), Monday to Saturday worked but the afternoons of
// Wednesday and Saturday, weeks from Monday.
class ParametreGrille : public essai::RetardsDeTest {
 protected:
  void SetUp() override {
    RetardsDeTest::SetUp();
    InitialiserComposantsUI();
    InitialiserEcrans();
    CalendrierDeTest();
    TParametresBase& b = ParametresBase();
    for (int32_t jour = 0; jour < 7; ++jour) {
      b.JoursOuvres[jour] = jour < 6;
      b.DemiJourneesOuvrees[2 * jour] = jour < 6;
      b.DemiJourneesOuvrees[2 * jour + 1] = jour < 6 && jour != 2 && jour != 5;
    }
    essai::DefinirGrilleHoraireDeTest(30, 20, 10, 6);
    b.AvecCours = 0;
    b.AutoriserAbsenceOuverte = 1;
    b.DureeRetardParDefaut = 5;
    DefinirAfficheurMessages(&afficheur);
  }
  void TearDown() override {
    if (FicheParametreGrille) FermerParametresGrille();
    LibererFichesALiberer();
    FicheParametreGrille = nullptr;
    DefinirAfficheurMessages(nullptr);
    FinaliserComposantsUI();
    RetardsDeTest::TearDown();
  }
  // The page as the general parameters window shows it: through its hook, in a host panel.
  TFicheParametreGrille& Ouvrir() {
    EXPECT_TRUE(CrochetsParamGeneraux().AfficherParametresAbsences);
    CrochetsParamGeneraux().AfficherParametresAbsences(nullptr);
    TFicheParametreGrille& f = *FicheParametreGrille;
    f.ChoisirOnglet(0);
    f.Show();
    s.processMessages();
    return f;
  }
  static TPoint Centre(TCustomGrille& g, int32_t col, int32_t row) {
    TRect r;
    g.DonnerRectCellule({col, row}, r);
    return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
  }
  TSessionHeadless s;
  THoteEcransEssai hote;
  essai::TAfficheurEssai afficheur;
};

TEST_F(ParametreGrille, TheProgramsInstallersFillThePagesHooks) {
  ASSERT_TRUE(CrochetsParamGeneraux().AfficherParametresAbsences);
  ASSERT_TRUE(CrochetsParamGeneraux().AvecDroitParametresAbsences);
  ASSERT_TRUE(CrochetsEcrans().FermerParametresGrilleAbsences);
  ModifierProfesseurConnecte(7);
  EXPECT_FALSE(CrochetsParamGeneraux().AvecDroitParametresAbsences()) << "not in teacher mode";
  ModifierProfesseurConnecte(0);
  TFicheParametreGrille& f = Ouvrir();
  EXPECT_EQ(f.ComboDuree->ItemIndex(), 8);  // 10 sequences
  EXPECT_TRUE(f.RBtnPas[1]->Checked());     // 30 minutes
  EXPECT_EQ(f.ComboJour->ItemIndex(), 0);   // Monday
  EXPECT_EQ(f.ComboHeureMiJournee->ItemIndex(), 9);
  EXPECT_EQ(f.GrilleHoraire->ColCount(), 6);
  EXPECT_EQ(f.GrilleHoraire->RowCount(), 20);
  CrochetsEcrans().FermerParametresGrilleAbsences();
  LibererFichesALiberer();
  EXPECT_EQ(FicheParametreGrille, nullptr);
}

TEST_F(ParametreGrille, Snapshot) {
  TFicheParametreGrille& f = Ouvrir();
  VerifierImageReference(s, f, "parametre_grille_horaire");
}

TEST_F(ParametreGrille, AClickOnAWorkedAfternoonTurnsItOff) {
  TFicheParametreGrille& f = Ouvrir();
  TCustomGrille& g = *f.GrilleHoraire;
  // Tuesday (column 1), row 12 (14:00): a worked afternoon.
  s.click(g.Surface(), Centre(g, 1, 12));
  const uint8_t attendu[14] = {1, 1, 1, 0, 1, 0, 1, 1, 1, 1, 1, 0, 0, 0};
  for (int32_t i = 0; i < 14; ++i) EXPECT_EQ(ParametresBase().DemiJourneesOuvrees[i], attendu[i]) << i;
  // Its morning stays; a second click gives it back.
  s.click(g.Surface(), Centre(g, 1, 12));
  EXPECT_EQ(ParametresBase().DemiJourneesOuvrees[3], 1);
}

TEST_F(ParametreGrille, TheStepAndTheSequencesResizeTheGridAndKeepMidday) {
  TFicheParametreGrille& f = Ouvrir();
  s.click(f.RBtnPas[2]);  // 15 minutes
  const TGrilleHoraire& g = ParametresBase().GrilleHoraire;
  EXPECT_EQ(g.PlacesParJour, 40);
  EXPECT_EQ(g.PlacesParSemaine, 280);
  EXPECT_EQ(g.PremierePlaceApresMidi, 20);
  EXPECT_EQ(f.GrilleHoraire->RowCount(), 40);
  EXPECT_EQ(f.ComboHeureMiJournee->Items().Count(), 39);
  EXPECT_EQ(f.ComboHeureMiJournee->Items()[f.ComboHeureMiJournee->ItemIndex()], "13h00");
}

TEST_F(ParametreGrille, OptionsWriteAtOnceAndRefusalsChangeNothing) {
  TFicheParametreGrille& f = Ouvrir();
  f.ChoisirOnglet(3);
  s.processMessages();
  // Open absences switched off, answered no: the box and the base stay.
  afficheur.reponse = 7;
  s.click(f.CBAutoriseAbsenceOuverte);
  EXPECT_TRUE(f.CBAutoriseAbsenceOuverte->Checked());
  EXPECT_EQ(ParametresBase().AutoriserAbsenceOuverte, 1);
  EXPECT_EQ(afficheur.messages.size(), 1u);
  // Computed half-days in a base without absences ask nothing.
  afficheur.messages.clear();
  ParametresBase().DemiJourneesBrutes = 1;
  f.ChoisirOnglet(0);
  f.ChoisirOnglet(3);
  s.click(f.RBDemiJourneeCalculee);
  EXPECT_EQ(ParametresBase().DemiJourneesBrutes, 0);
  EXPECT_TRUE(afficheur.messages.empty());
  s.click(f.CBReglementAbsenceAuto);
  EXPECT_EQ(ParametresBase().ReglementAbsenceAuto, 1);
  // A default lateness past 16 bits is refused and the field shows the stored value again.
  f.OVCDureeRetardDefaut->SetAsInteger(70000);
  f.OVCDureeRetardDefautExit(f.OVCDureeRetardDefaut);
  EXPECT_EQ(ParametresBase().DureeRetardParDefaut, 5);
  EXPECT_EQ(f.OVCDureeRetardDefaut->AsInteger(), 5);
  f.OVCDureeRetardDefaut->SetAsInteger(12);
  f.OVCDureeRetardDefautExit(f.OVCDureeRetardDefaut);
  EXPECT_EQ(ParametresBase().DureeRetardParDefaut, 12);
}

// Each option box shows its own parameter and a click writes that one alone.
TEST_F(ParametreGrille, EachOptionBoxShowsAndWritesItsOwnParameter) {
  TParametresBase& b = ParametresBase();
  b.ReglementAbsenceAuto = b.AfficherAppelsNonFaits = b.OptionCalculDemiJournee = b.GestionFilieres = 0;
  TFicheParametreGrille& f = Ouvrir();
  f.ChoisirOnglet(3);
  s.processMessages();
  const struct {
    TCheckBox* boite;
    uint8_t* valeur;
  } cas[] = {{f.CBReglementAbsenceAuto, &b.ReglementAbsenceAuto},
             {f.CBAfficherAppelsNonFaits, &b.AfficherAppelsNonFaits},
             {f.CBOptionCalculDemiJournee, &b.OptionCalculDemiJournee},
             {f.CBFiliere, &b.GestionFilieres}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.boite->Name());
    EXPECT_FALSE(c.boite->Checked());
    s.click(c.boite);
    EXPECT_EQ(*c.valeur, 1);
    for (const auto& autre : cas)
      if (autre.boite != c.boite) EXPECT_EQ(*autre.valeur, autre.boite->Checked() ? 1 : 0) << autre.boite->Name();
  }
  // The base changed while the page was closed: opened again, it shows the stored values.
  FermerParametresGrille();
  b.GestionFilieres = 0;
  b.DureeRetardParDefaut = 9;
  TFicheParametreGrille& g = Ouvrir();
  EXPECT_TRUE(g.CBReglementAbsenceAuto->Checked());
  EXPECT_FALSE(g.CBFiliere->Checked());
  EXPECT_EQ(g.OVCDureeRetardDefaut->AsInteger(), 9);
  EXPECT_EQ(b.GestionFilieres, 0) << "showing writes nothing";
}

TEST_F(ParametreGrille, ClosingThePageBringsTheRecordsToTheNewGrid) {
  const uint32_t eleve = NouvelEleve("DURAND");
  ASSERT_NE(NouveauRetard(eleve, 20 * 1 + 6), 0u);  // day 1, 11:00
  TFicheParametreGrille& f = Ouvrir();
  s.click(f.RBtnPas[0]);  // 1 hour: 10 places a day
  ASSERT_EQ(ParametresBase().GrilleHoraire.PlacesParJour, 10);
  EXPECT_EQ(Retard(RetardsDeEleve(eleve)[0]).Place, 26u) << "the records wait for the close";
  CrochetsEcrans().FermerParametresGrilleAbsences();
  EXPECT_EQ(Retard(RetardsDeEleve(eleve)[0]).Place, 13u);
}

TEST_F(ParametreGrille, AnEarlierStartOfTheDayMovesTheRecordsWhenThePageCloses) {
  const uint32_t eleve = NouvelEleve("DURAND");
  ASSERT_NE(NouveauRetard(eleve, 20 * 1 + 2), 0u);  // day 1, 09:00
  TFicheParametreGrille& f = Ouvrir();
  s.script("debut", [](TSessionHeadless& x) {
    x.typeText("0700");
    x.key(VK_RETURN);
  });
  s.click(f.PanelHeureDebut);
  s.processMessages();
  EXPECT_EQ(f.PanelHeureDebut->Caption(), "07h00");
  EXPECT_EQ(DonnerLibelleHeurePlace(4), "09h00");
  EXPECT_EQ(Retard(RetardsDeEleve(eleve)[0]).Place, 22u);
  CrochetsEcrans().FermerParametresGrilleAbsences();
  EXPECT_EQ(Retard(RetardsDeEleve(eleve)[0]).Place, 24u) << "09:00 is now place 4";
}

TEST_F(ParametreGrille, DraggingTheMiddayBarTwoRowsDownMovesTheMidday) {
  TFicheParametreGrille& f = Ouvrir();
  TCustomGrille& g = *f.GrilleHoraire;
  TRect r10, r12;
  g.DonnerRectCellule({0, 10}, r10);
  g.DonnerRectCellule({0, 12}, r12);
  EXPECT_EQ(f.BarreMiJournee->Top(), r10.Top - 2);
  const int32_t x = f.BarreMiJournee->Width() / 2;
  s.drag(f.BarreMiJournee, {x, 2}, {x, 2 + r12.Top - r10.Top}, 6);
  EXPECT_EQ(ParametresBase().GrilleHoraire.PremierePlaceApresMidi, 12);
  EXPECT_EQ(f.ComboHeureMiJournee->ItemIndex(), 11);
  EXPECT_EQ(f.BarreMiJournee->Top(), r12.Top - 2);
  // Past the last row the bar stops at it.
  s.drag(f.BarreMiJournee, {x, 2}, {x, 2 + 40 * (r12.Top - r10.Top)}, 6);
  EXPECT_EQ(ParametresBase().GrilleHoraire.PremierePlaceApresMidi, 19);
}

}  // namespace
}  // namespace korvale
