// The attendance parameters page, opened as the general parameters window opens it: the time grid
// driven through real input, the options, and the records following the grid when the page closes.
#include "screens/attendance/EcnParametreGrille.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/reference/KorLibellesHeures.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPlacesGrille.h"
#include "domain/reference/KorSequenceGrille.h"
#include "domain/reference/KorTexteLong.h"
#include "domain/orientation/homework/KorContenuDeCours.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorCours.h"
#include "domain/structure/KorMatiere.h"
#include "network/orders/OrdreReseau.h"
#include "domain/orders/KorOrdreReseau.h"
#include "foundation/objects/Crochets.h"
#include "platform/AffichageMessage.h"
#include "screens/InitialisationEcrans.h"
#include "messaging/letters/KorLettreType.h"
#include "messaging/sms/KorSMSType.h"
#include "screens/general/EcnParamGeneraux.h"
#include "screens/general/EcnSelection.h"
#include "screens/general/HoteEcrans.h"
#include "screens/general/RegistresFiches.h"
#include "screens/attendance/KorGrilleAbsence.h"
#include "messaging/letters/KorCourrier.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/grids/CadreLibelles.h"
#include "tests/domain/schoollife/PunitionsDeTest.h"
#include "tests/domain/schoollife/RetardsDeTest.h"
#include "tests/screens/attendance/GrilleAbsenceDeTest.h"
#include "tests/screens/general/ChoixSelectionDeTest.h"
#include "tests/screens/general/HoteEcransDeTest.h"
#include "tests/ui/ReferencesImages.h"
#include "toolkit/ui/BackendFenetres.h"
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
  void AvantBase() override {
    RetardsDeTest::AvantBase();
    InitialiserSequenceGrille();
  }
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
    for (const auto& autre : cas) {
      if (autre.boite != c.boite) {
        EXPECT_EQ(*autre.valeur, autre.boite->Checked() ? 1 : 0) << autre.boite->Name();
      }
    }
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

// While the bar is dragged it stays; a frame shows the row boundary it will take, and the
// release moves the bar there and takes the frame away.
TEST_F(ParametreGrille, AFrameShowsWhereTheDraggedMiddayBarWillGo) {
  TFicheParametreGrille& f = Ouvrir();
  TCustomGrille& g = *f.GrilleHoraire;
  TRect r10, r12;
  g.DonnerRectCellule({0, 10}, r10);
  g.DonnerRectCellule({0, 12}, r12);
  EXPECT_FALSE(f.CadreMiJournee->Visible());
  const int32_t x = f.BarreMiJournee->Width() / 2;
  s.mouseDown(f.BarreMiJournee->ClientToScreen({x, 2}));
  ASSERT_TRUE(f.CadreMiJournee->Visible());
  EXPECT_EQ(f.CadreMiJournee->Top(), r10.Top - 3);
  s.mouseMove(f.BarreMiJournee->ClientToScreen({x, 2 + (r12.Top - r10.Top) / 2 + 1}));
  s.mouseMove(f.BarreMiJournee->ClientToScreen({x, 2 + r12.Top - r10.Top}));
  EXPECT_EQ(f.CadreMiJournee->Top(), r12.Top - 3);
  EXPECT_EQ(f.CadreMiJournee->Width(), f.BarreMiJournee->Width());
  EXPECT_EQ(f.BarreMiJournee->Top(), r10.Top - 2) << "the bar waits for the release";
  EXPECT_EQ(ParametresBase().GrilleHoraire.PremierePlaceApresMidi, 10);
  s.mouseUp(f.BarreMiJournee->ClientToScreen({x, 2 + r12.Top - r10.Top}));
  EXPECT_FALSE(f.CadreMiJournee->Visible());
  EXPECT_EQ(f.BarreMiJournee->Top(), r12.Top - 2);
  EXPECT_EQ(ParametresBase().GrilleHoraire.PremierePlaceApresMidi, 12);
}

// A start time of the row titles, double-clicked, is typed in place: refused outside its
// neighbours' starts with a message, taken within them.
TEST_F(ParametreGrille, AClickOnARowTitleOpensTheEntryOfItsStartTime) {
  TFicheParametreGrille& f = Ouvrir();
  TCadreLibelles& cadre = *f.GrilleHoraire->CadreLignes();
  const auto saisir = [&](int32_t place, const std::string& chiffres) {
    s.render(f);
    const TRect r = cadre.DonnerRectLibelle(place);
    ASSERT_GT(r.Right, r.Left) << place;
    s.script("heure", [chiffres](TSessionHeadless& x) {
      x.typeText(chiffres);
      x.key(VK_RETURN);
    });
    s.advance(600);
    s.click(cadre.ZoneLibelles(), {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
    s.processMessages();
  };
  // Place 4 starts at 10h00, between 09h30 and 10h30.
  saisir(4, "0920");
  EXPECT_EQ(afficheur.messages.size(), 1u);
  EXPECT_EQ(DonnerLibelleHeurePlace(4), "10h00");
  saisir(4, "1010");
  EXPECT_EQ(afficheur.messages.size(), 1u);
  EXPECT_EQ(DonnerLibelleHeurePlace(4), "10h10");
  EXPECT_EQ(DonnerLibelleFinPlace(3), "10h10");
  EXPECT_EQ(f.GrilleHoraire->TitreLignes()[4], "10h10");
  // A start between the hours has its label too.
  EXPECT_EQ(f.GrilleHoraire->TitreLignes()[3], "09h30");
  saisir(3, "0940");
  EXPECT_EQ(DonnerLibelleHeurePlace(3), "09h40");
  EXPECT_EQ(afficheur.messages.size(), 1u);
  // The start of the day shifts the records as the start panel does.
  saisir(0, "0700");
  EXPECT_EQ(DonnerLibelleHeurePlace(0), "07h00");
  EXPECT_EQ(f.PanelHeureDebut->Caption(), "07h00");
}

// The timetable's sequences title the rows when its grid says so, each on its middle row.
TEST_F(ParametreGrille, TheTimetablesSequencesTitleTheRows) {
  ASSERT_TRUE(CreerSequenceGrille("M1", 1, 1));
  ASSERT_TRUE(CreerSequenceGrille("M2", 0, 1));
  ASSERT_TRUE(CreerSequenceGrille("M3", 1, 1));
  TFicheParametreGrille& f = Ouvrir();
  EXPECT_EQ(f.GrilleHoraire->TitreLignes()[2], "09h00") << "the hours by default";
  AffichageSequencesGrille() = true;
  f.ActualiserLaGrilleHoraire();
  AffichageSequencesGrille() = false;
  const std::vector<std::string>& titres = f.GrilleHoraire->TitreLignes();
  ASSERT_GE(titres.size(), 6u);
  EXPECT_EQ(std::vector<std::string>(titres.begin(), titres.begin() + 6),
            (std::vector<std::string>{"", "M1", "", "", "", "M3"}))
      << "two places a sequence; M2 is not shown on screen";
}

// The boxes of the program's settings, of the teachers' deletion and of the meals each write
// their own setting.
TEST_F(ParametreGrille, TheProgramSettingsTheTeachersDeletionAndTheMealsBoxes) {
  TParametresBase& b = ParametresBase();
  b.ParametreAffichageAbsence = 0;
  b.DemiPension[0] = 1;
  b.DemiPension[1] = 0;
  AfficherSalleGrilleAbsences() = false;
  ArchiverCourriersEnvoyes() = false;
  TFicheParametreGrille& f = Ouvrir();
  f.ChoisirOnglet(3);
  s.processMessages();
  const auto boite = [&](const char* nom) { return &ControleFiche<TCheckBox>(f, nom); };
  EXPECT_TRUE(boite("CBRepasMidi")->Checked());
  EXPECT_FALSE(boite("CBRepasSoir")->Checked());
  EXPECT_EQ(ControleFiche<TPanel>(f, "PanelRepertoireArchive").Caption(), " " + DonnerDossierArchives());
  s.click(boite("CBAutoriserProfSupprimerAbsSaisieParVS"));
  EXPECT_EQ(b.ParametreAffichageAbsence, 1);
  s.click(boite("CBAfficherSalleDsGrilleAbs"));
  EXPECT_TRUE(AfficherSalleGrilleAbsences());
  s.click(boite("CBArchivageCourrier"));
  EXPECT_TRUE(ArchiverCourriersEnvoyes());
  s.click(boite("CBRepasSoir"));
  EXPECT_EQ(b.DemiPension[0], 1);
  EXPECT_EQ(b.DemiPension[1], 1);
  s.click(boite("CBRepasMidi"));
  EXPECT_EQ(b.DemiPension[0], 0);
  EXPECT_EQ(b.DemiPension[1], 1);
  s.click(boite("CBAfficherSalleDsGrilleAbs"));
  EXPECT_FALSE(AfficherSalleGrilleAbsences());
  EXPECT_EQ(b.ParametreAffichageAbsence, 1) << "a program setting leaves the base";
  ArchiverCourriersEnvoyes() = false;
}

// A base holding a timetable's courses (the grid is the timetable's) and the homework book: a
// course on the Tuesday and one on the Thursday afternoon (places 12 and 13), the Thursday's with a
// content in the homework book.
class ParametreGrilleCours : public ParametreGrille {
 protected:
  void AvantBase() override {
    ParametreGrille::AvantBase();
    InitialiserOrdresReseau();
    InitialiserOrdreReseauKorVale();
    InitialiserClasse();
    InitialiserMatiere();
    InitialiserCours();
    InitialiserTexteLong();
    InitialiserContenuDeCours();
  }
  void SetUp() override {
    ParametreGrille::SetUp();
    ParametresBase().AvecCours = 1;
    ASSERT_TRUE(CreerClasse("6A"));
    classe = TableClasse().NumeroCourant();
    ASSERT_TRUE(CreerMatiere("MATHS", "MATHS", 0, false, 0));
    matiere = TableMatiere().NumeroCourant();
    mardi = CoursApresMidi(1);
    jeudi = CoursApresMidi(3);
    TypeDomaineHebdomadaire semaine5;
    semaine5.Ajouter(5);
    ASSERT_TRUE(CreerContenuDeCours("Le\xE7on 1", jeudi, semaine5));
  }
  uint32_t CoursApresMidi(int32_t jour) {
    TArticleCours cours{};
    cours.Classe = classe;
    cours.Matiere = matiere;
    cours.Place = uint32_t(CompterJoursOuvresAvant(jour) * 20 + 12);
    cours.Duree = 2;
    cours.Alternance = 2;
    EXPECT_TRUE(CreerCours(cours));
    return TableCours().NumeroCourant();
  }
  static bool Existe(uint32_t cours) {
    bool trouve = false;
    ParcourirCours([&] { return trouve = TableCours().NumeroCourant() == cours; });
    return trouve;
  }
  uint32_t classe = 0, matiere = 0, mardi = 0, jeudi = 0;
  TRestaurationCrochets<TCrochetsCours> crochetsCours{CrochetsCours()};
  TRestaurationCrochets<TCrochetsContenuDeCours> crochetsContenu{CrochetsContenuDeCours()};
};

// Closing a worked half-day: refused with a message while a course of it has homework-book content;
// with courses only, asked, and done (its courses deleted) only on yes.
TEST_F(ParametreGrilleCours, AHalfDayWithHomeworkIsRefusedOneWithCoursesAsks) {
  TFicheParametreGrille& f = Ouvrir();
  TCustomGrille& g = *f.GrilleHoraire;
  const uint8_t* demi = ParametresBase().DemiJourneesOuvrees;
  // Thursday (column 3) afternoon: the content refuses, no question.
  s.click(g.Surface(), Centre(g, 3, 12));
  ASSERT_EQ(afficheur.messages.size(), 1u);
  EXPECT_NE(afficheur.messages[0].find("cahier de textes"), std::string::npos) << afficheur.messages[0];
  EXPECT_EQ(demi[7], 1);
  EXPECT_TRUE(Existe(jeudi));
  // Tuesday afternoon: asked; no keeps it.
  afficheur.messages.clear();
  afficheur.reponse = 7;  // no
  s.click(g.Surface(), Centre(g, 1, 12));
  ASSERT_EQ(afficheur.messages.size(), 1u);
  EXPECT_NE(afficheur.messages[0].find("Voulez-vous continuer"), std::string::npos) << afficheur.messages[0];
  EXPECT_EQ(demi[3], 1);
  EXPECT_TRUE(Existe(mardi));
  // Yes closes it and takes its course.
  afficheur.reponse = reponseOui;
  s.click(g.Surface(), Centre(g, 1, 12));
  EXPECT_EQ(afficheur.messages.size(), 2u);
  EXPECT_EQ(demi[3], 0);
  EXPECT_FALSE(Existe(mardi));
  // A half-day without courses closes without a word; the morning stays.
  s.click(g.Surface(), Centre(g, 0, 12));
  EXPECT_EQ(afficheur.messages.size(), 2u);
  EXPECT_EQ(demi[1], 0);
  EXPECT_EQ(demi[0], 1);
}

// The timetable's grid is shown, not changed: the sequences, the step and the first day are
// disabled and neither a start time nor the start of the day opens an entry.
TEST_F(ParametreGrilleCours, TheTimetablesGridIsReadOnly) {
  TFicheParametreGrille& f = Ouvrir();
  EXPECT_FALSE(f.ComboDuree->Enabled());
  EXPECT_FALSE(f.ComboJour->Enabled());
  for (TRadioButton* b : f.RBtnPas) EXPECT_FALSE(b->Enabled());
  s.click(f.RBtnPas[2]);
  EXPECT_EQ(ParametresBase().GrilleHoraire.PlacesParHeure, 2);
  // A click on a start time and on the start of the day: no entry opens (a modal wait without a
  // script would throw).
  TCadreLibelles& cadre = *f.GrilleHoraire->CadreLignes();
  s.render(f);
  const TRect r = cadre.DonnerRectLibelle(4);
  ASSERT_GT(r.Right, r.Left);
  EXPECT_NO_THROW(s.click(cadre.ZoneLibelles(), {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}));
  EXPECT_NO_THROW(s.click(f.PanelHeureDebut));
  EXPECT_TRUE(s.failures().empty());
  EXPECT_EQ(DonnerLibelleHeurePlace(4), "10h00");
  EXPECT_EQ(DonnerLibelleHeurePlace(0), "08h00");
}

// The reason tabs: one list, moved into the tab shown, over the base's reasons.
class ParametreMotifs : public ParametreGrille {
 protected:
  void SetUp() override {
    ParametreGrille::SetUp();
    essai::ViderMotifsDeTest();
    Droits(true);
  }
  void TearDown() override {
    ParametreGrille::TearDown();
    SuivreDroitsUtilisateurConnecte();
  }
  static void Droits(bool motifs) {
    TDroitsAdministration d;
    d.CreationMotif = motifs ? 1 : 0;
    ModifierDroitsSession(d);
  }
  TFicheParametreGrille& OuvrirMotifs(int32_t onglet) {
    TFicheParametreGrille& f = Ouvrir();
    f.ChoisirOnglet(onglet);
    s.processMessages();
    return f;
  }
  uint32_t Motif(const std::string& libelle, const std::string& code, uint32_t couleur) {
    const uint32_t m = NouveauMotif(libelle);
    EXPECT_TRUE(ModifierCodeMotif(TGenreListeMotifs::Absences, m, code));
    EXPECT_TRUE(ModifierCouleurMotif(TGenreListeMotifs::Absences, m, couleur));
    return m;
  }
  TPoint CentreCellule(TFicheParametreGrille& f, const char* colonne, int32_t row) {
    TLumStringList& l = *f.ListeMotifs->Liste();
    const TRect r = l.DonnerRectCellule(l.DonnerPositionAffichageColonne(l.DonnerNumeroColonne(colonne)) - 1, row);
    return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
  }
  std::vector<uint32_t> Lignes(TFicheParametreGrille& f) {
    std::vector<uint32_t> lignes;
    TLumStringList& l = *f.ListeMotifs->Liste();
    for (int32_t row = l.FixedRows(); row < l.RowCount(); ++row) lignes.push_back(f.MotifDeLigne(row));
    return lignes;
  }
};

TEST_F(ParametreMotifs, AReasonTypedOnTheCreationRowIsMadeOnReachingTheAdmissibleColumn) {
  Motif("Maladie", "MA", 255);
  TFicheParametreGrille& f = OuvrirMotifs(1);
  TLumStringList& l = *f.ListeMotifs->Liste();
  EXPECT_EQ(f.ListeMotifs->Parent(), f.PanelMotifAbsence);
  EXPECT_EQ(l.FixedRows(), 2);
  EXPECT_EQ(l.RowCount() - l.FixedRows(), 1);
  s.script("code", [](TSessionHeadless& x) {
    x.typeText("rv");
    x.key(VK_RETURN);
  });
  s.script("libelle", [](TSessionHeadless& x) {
    x.typeText("Rendez-vous");
    x.key(VK_RETURN);
  });
  s.advance(600);
  s.click(&l, CentreCellule(f, COLONNE_MOTIF_CODE, 1));
  EXPECT_EQ(s.pendingScripts(), 0u);
  ASSERT_EQ(CompterMotifs(TGenreListeMotifs::Absences), 2u);
  const uint32_t nouveau = TableMotifAbsence().NumeroCourant();
  const TMotifListe m = LireMotif(TGenreListeMotifs::Absences, nouveau);
  EXPECT_EQ(m.Code, "rv");
  EXPECT_EQ(m.Libelle, "Rendez-vous");
  EXPECT_EQ(m.Couleur, 65535u);
  EXPECT_EQ(m.Recevable, 1);
  EXPECT_EQ(m.HE, 1);
  EXPECT_EQ(m.Sante, 0);
  EXPECT_EQ(l.RowCount() - l.FixedRows(), 2);
  EXPECT_TRUE(f.MotifsEnAttente[0].Libelle.empty());
  EXPECT_NE(f.LabelMotifAbsence->Caption().find(" 2"), std::string::npos);
}

TEST_F(ParametreMotifs, ACodeAlreadyGivenBeepsAndTheEntryStaysOpen) {
  Motif("Maladie", "MA", 255);
  const uint32_t famille = Motif("Famille", "FA", 255);
  TFicheParametreGrille& f = OuvrirMotifs(1);
  ASSERT_EQ(Lignes(f), (std::vector<uint32_t>{famille, famille - 1}));  // by label
  const uint32_t bips = NombreBips();
  s.script("pris", [](TSessionHeadless& x) {
    x.typeText("MA");
    x.key(VK_RETURN);
  });
  s.script("toujours ouverte", [](TSessionHeadless& x) {
    x.typeText("FX");
    x.key(VK_RETURN);
  });
  s.doubleClick(f.ListeMotifs->Liste(), CentreCellule(f, COLONNE_MOTIF_CODE, 2));
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_EQ(NombreBips(), bips + 1);
  ASSERT_EQ(afficheur.messages.size(), 1u);
  EXPECT_EQ(afficheur.messages[0].substr(0, 1), " ");
  EXPECT_EQ(LireMotif(TGenreListeMotifs::Absences, famille).Code, "FX");
}

TEST_F(ParametreMotifs, TheColourSortPutsTheHighestValueFirst) {
  const uint32_t ambre = Motif("Ambre", "AM", 255);
  const uint32_t blanc = Motif("Blanc", "BL", 0xFFFFFF);
  const uint32_t jaune = Motif("Jaune", "JA", 65535);
  TFicheParametreGrille& f = OuvrirMotifs(1);
  EXPECT_EQ(Lignes(f), (std::vector<uint32_t>{ambre, blanc, jaune}));  // by label
  f.ListeMotifs->DefinirColonneTri(1, COLONNE_MOTIF_COULEUR);
  f.ListeMotifsSurTrierColonnes(f.ListeMotifs, TriChange1);
  EXPECT_EQ(Lignes(f), (std::vector<uint32_t>{blanc, jaune, ambre}));
  // A value of more digits than the others still takes its place.
  const uint32_t vert = Motif("Vert", "VE", 200000);
  f.ListeMotifsSurTrierColonnes(f.ListeMotifs, TriChange1);
  EXPECT_EQ(Lignes(f), (std::vector<uint32_t>{blanc, vert, jaune, ambre}));
  // The sort survives a change of tab and back.
  f.ChoisirOnglet(2);
  f.ChoisirOnglet(1);
  EXPECT_EQ(Lignes(f).front(), blanc);
}

TEST_F(ParametreMotifs, WithoutTheRightTheListHasOneFixedRowAndNothingDeletes) {
  Droits(false);
  const uint32_t m = Motif("Maladie", "MA", 255);
  TFicheParametreGrille& f = OuvrirMotifs(2);
  NouveauMotifRetard("Bus");
  f.ChoisirOnglet(1);
  TLumStringList& l = *f.ListeMotifs->Liste();
  EXPECT_EQ(l.FixedRows(), 1);
  EXPECT_EQ(l.LumOptions() & (AvecCreation | AvecSuppression | AvecModification), 0);
  s.click(&l, CentreCellule(f, COLONNE_MOTIF_LIBELLE, 1));
  EXPECT_EQ(l.DonnerNombreLignesSelectionnees(), 1);
  EXPECT_FALSE(f.BtnSupprimerMotifAbsence->Enabled());
  f.ListeMotifsSurSuppression(f.ListeMotifs);
  EXPECT_EQ(LireMotif(TGenreListeMotifs::Absences, m).Libelle, "Maladie");
  // The lateness tab takes the list with its own columns.
  f.ChoisirOnglet(2);
  EXPECT_EQ(f.ListeMotifs->Parent(), f.PanelMotifRetard);
  EXPECT_EQ(l.DonnerNumeroColonne(COLONNE_MOTIF_RECEVABLE), -1);
  EXPECT_EQ(l.RowCount() - l.FixedRows(), 1);
  EXPECT_FALSE(f.ButtonSupprMotif->Enabled());
}

TEST_F(ParametreMotifs, TheDeleteButtonKeepsAReasonInUse) {
  const uint32_t eleve = NouvelEleve("DURAND");
  const uint32_t utilise = Motif("Maladie", "MA", 255);
  const uint32_t libre = Motif("Sport", "SP", 255);
  ASSERT_NE(NouvelleAbsence(eleve, 0, 2, utilise), 0u);
  TFicheParametreGrille& f = OuvrirMotifs(1);
  TLumStringList& l = *f.ListeMotifs->Liste();
  s.advance(600);
  s.click(&l, CentreCellule(f, COLONNE_MOTIF_LIBELLE, 2));  // "Maladie"
  ASSERT_TRUE(f.BtnSupprimerMotifAbsence->Enabled());
  EXPECT_EQ(f.PanelNbSelectionMotif->Caption(), "1");
  s.click(f.BtnSupprimerMotifAbsence);
  EXPECT_EQ(afficheur.messages.size(), 1u);
  EXPECT_EQ(CompterMotifs(TGenreListeMotifs::Absences), 2u);
  s.advance(600);
  s.click(&l, CentreCellule(f, COLONNE_MOTIF_LIBELLE, 3));  // "Sport"
  s.click(f.BtnSupprimerMotifAbsence);
  EXPECT_EQ(CompterMotifs(TGenreListeMotifs::Absences), 1u);
  EXPECT_EQ(LireMotif(TGenreListeMotifs::Absences, libre).Libelle, "");
  EXPECT_EQ(l.RowCount() - l.FixedRows(), 1);
  EXPECT_FALSE(f.BtnSupprimerMotifAbsence->Enabled());
}

// The letter and SMS columns over a base with one letter type of the absences' category and
// one SMS type.
class ParametreMotifsModeles : public ParametreMotifs {
 protected:
  void AvantBase() override {
    ParametreMotifs::AvantBase();
    InitialiserLettreType();
    InitialiserSMSType();
  }
  void SetUp() override {
    ParametreMotifs::SetUp();
    TDroitsAdministration d;
    d.CreationMotif = d.AutoriserSMS = 1;
    ModifierDroitsSession(d);
    TArticleLettreType modele{};
    modele.Libelle.Ecrire("Absence");
    modele.Categorie = 3;
    ASSERT_TRUE(CreerLettreType(modele));
    lettre = TableLettreType().NumeroCourant();
    ASSERT_TRUE(CreerSMSType("Absence du jour", 0, 0, "Votre enfant est absent"));
    sms = TableSMSType().NumeroCourant();
    CreerFicheSelection();
  }
  void TearDown() override {
    LibererFicheMemorisee(FicheSelection);
    DetruireFichesEnAttente();
    DetruireTableSelection();
    ParametreMotifs::TearDown();
    for (uint32_t famille : {0x6C0000u, 0x6E0000u}) EnregistrerFamilleRequetes(famille, 0, nullptr);
  }
  uint32_t lettre = 0, sms = 0;
};

TEST_F(ParametreMotifsModeles, TheTemplateColumnsGiveThePickedTemplateToTheEditedReason) {
  const uint32_t maladie = Motif("Maladie", "MA", 255);
  const uint32_t sport = Motif("Sport", "SP", 255);
  TFicheParametreGrille& f = OuvrirMotifs(1);
  TLumStringList& l = *f.ListeMotifs->Liste();
  ASSERT_EQ(Lignes(f), (std::vector<uint32_t>{maladie, sport}));
  struct Cas {
    const char* colonne;
    uint32_t TMotifListe::*champ;
    uint32_t modele;
  };
  for (const Cas& c : {Cas{COLONNE_MOTIF_LETTRE, &TMotifListe::LettreType, lettre},
                       Cas{COLONNE_MOTIF_SMS, &TMotifListe::SMSType, sms}}) {
    // The edited reason takes it, the other keeps none.
    essai::ChoisirDansSelection(s, c.modele);
    s.advance(600);
    s.doubleClick(&l, CentreCellule(f, c.colonne, 3));
    EXPECT_EQ(s.pendingScripts(), 0u) << c.colonne;
    EXPECT_EQ(LireMotif(TGenreListeMotifs::Absences, sport).*c.champ, c.modele) << c.colonne;
    EXPECT_EQ(LireMotif(TGenreListeMotifs::Absences, maladie).*c.champ, 0u) << c.colonne;
  }
}

TEST_F(ParametreMotifs, Snapshot) {
  Motif("Maladie", "MA", 255);
  Motif("Rendez-vous m\xE9" "dical", "RV", 65535);
  const uint32_t famille = Motif("Raison familiale", "RF", 0x80FF80);
  ASSERT_TRUE(BasculerDrapeauMotifAbsence(famille, TDrapeauMotif::Recevable, nullptr));
  TFicheParametreGrille& f = OuvrirMotifs(1);
  VerifierImageReference(s, f, "parametre_grille_motifs_absence");
}

}  // namespace
}  // namespace korvale
