// The attendance recap opened as the program opens it: the hooks its start-up installs, what the
// selection of students shows, the meal and boarding panels by the student's regime, the counting
// mode chosen in its combo, a list sorted by its sort cursor, the per-subject detail following the
// selected absence, and the recap's image.
#include "screens/attendance/EcnAffRecapAbsRet.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "domain/reference/KorRegimeEleve.h"
#include "foundation/system/ReglagesRegionaux.h"
#include "netbase/domain/OperationsBase.h"
#include "screens/InitialisationEcrans.h"
#include "screens/attendance/EcnEtatAbsRet.h"
#include "screens/attendance/KorRecapAbsRet.h"
#include "screens/general/HoteEcrans.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/RegistresFiches.h"
#include "tests/screens/attendance/LignesAbsRetDeTest.h"
#include "tests/ui/ReferencesImages.h"
#include "toolkit/ui/Combos.h"
#include "toolkit/ui/ObservateurTextes.h"
#include "toolkit/ui/ScrollBox.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/InitialisationUI.h"
#include "ui/controls/BCDecoration.h"
#include "ui/forms/LiaisonsFiches.h"
#include "ui/forms/AjustementFiches.h"

namespace korvale {
namespace {

class RecapAbsRetPage : public essai::LignesAbsRetDeTest {
 protected:
  void AvantBase() override {
    LignesAbsRetDeTest::AvantBase();
    InitialiserRegimeEleve();
  }
  void SetUp() override {
    LignesAbsRetDeTest::SetUp();
    TraiterApresChargementTables();  // the default regimes
    InitialiserComposantsUI();
    InitialiserEcrans();
    Periode(14, 30);
    ModeComptabilisation = 1;
    for (int32_t i = 0; i < TFicheAffichageRecapAbsRet::NombreListes; ++i) ColonnesTriRecapAbsRet[i] = defauts[i];
    EtatAbsRet().ChoixAbsRet = carAbsencesEtRetards;
  }
  void TearDown() override {
    MasquerRecapAbsRet();
    LibererFichesALiberer();
    ReinitialiserListeNumeros(ListesAnnexes[5].Selection);
    FinaliserComposantsUI();
    LignesAbsRetDeTest::TearDown();
  }
  static void Selectionner(const std::vector<uint32_t>& eleves) {
    ReinitialiserListeNumeros(ListesAnnexes[5].Selection);
    for (uint32_t e : eleves) AjouterDansListeNumeros(e, ListesAnnexes[5].Selection);
  }
  TFicheAffichageRecapAbsRet& Ouvrir(const std::vector<uint32_t>& eleves) {
    Selectionner(eleves);
    AfficherRecapAbsRet(nullptr);
    TFicheAffichageRecapAbsRet& f = *FicheAffichageRecapAbsRet;
    f.Show();
    s.processMessages();
    return f;
  }
  uint32_t EleveDeRegime(const std::string& nom, const std::string& regime) {
    TArticleEleve a = Modele(nom, "Paul");
    a.RegimeCourant = TableRegimeEleve().DonnerReference(DonnerIdentRegimeEleveDeLibelle(regime));
    return table->DonnerReference(Creer(a));
  }
  // The texts the form paints.
  std::multiset<std::string> Textes(TFicheAffichageRecapAbsRet& f) {
    std::multiset<std::string> textes;
    const TObservateurTextes avant = DefinirObservateurTextes([&](const TTexteDessine& t) { textes.insert(t.Texte); });
    s.render(f);
    DefinirObservateurTextes(avant);
    return textes;
  }
  static std::vector<uint32_t> Ordre(uint8_t genre) {
    std::vector<uint32_t> numeros;
    ParcourirLignesDuGenre([&] { return numeros.push_back(+LigneAbsRetCourante().NumeroArticle), false; }, genre);
    return numeros;
  }
  static std::string Titre(const char* cle, const char* defaut) { return TexteCleVersEcran(cle, defaut); }
  static inline const char* const defauts[5] = {"1_A", "1_R", "1_AR", "1_INT", "1_INF"};
  TSessionHeadless s;
};

TEST_F(RecapAbsRetPage, TheProgramsInstallersFillTheRecapsHooks) {
  TCrochetsEcrans& c = CrochetsEcrans();
  ASSERT_TRUE(c.ActualiserRecapAbsRetSurSelection && c.RecapAbsRetAffiche);
  EXPECT_FALSE(c.RecapAbsRetAffiche());
  c.ActualiserRecapAbsRetSurSelection();  // closed: nothing
  EXPECT_EQ(LignesAbsRet, nullptr);
  OngletCourant = 12;  // docked in the school-life absences window
  TFicheAffichageRecapAbsRet& f = Ouvrir({});
  EXPECT_TRUE(f.EnFenetreAbsencesVS);
  EXPECT_TRUE(c.RecapAbsRetAffiche());
  // The students list's selection changes: the hook refreshes the recap for it.
  NouvelleAbsence(durand, Y(15, 0), Y(15, 9));
  Selectionner({durand});
  c.ActualiserRecapAbsRetSurSelection();
  EXPECT_EQ(f.Eleve, durand);
  EXPECT_EQ(f.Liste[lraAbsences]->Liste()->RowCount() - f.Liste[lraAbsences]->Liste()->FixedRows(), 1);
  MasquerRecapAbsRet();
  EXPECT_FALSE(c.RecapAbsRetAffiche());
  EXPECT_EQ(LignesAbsRet, nullptr);
  c.ActualiserRecapAbsRetSurSelection();
  EXPECT_EQ(LignesAbsRet, nullptr);
  // Opened from the attendance tab: the students list keeps its own place.
  OngletCourant = 6;
  Ouvrir({});
  EXPECT_FALSE(c.RecapAbsRetAffiche());
}

TEST_F(RecapAbsRetPage, TheSelectionOfStudentsDecidesWhatShows) {
  NouvelleAbsence(durand, Y(15, 0), Y(15, 9));
  TFicheAffichageRecapAbsRet& f = Ouvrir({});
  // No student: no list, an empty title.
  EXPECT_FALSE(f.PanelAffichageDesListes->Visible());
  EXPECT_EQ(f.Puce[lraAbsences]->Caption(), "");
  EXPECT_FALSE(f.LabelTitrePanelAffichageRecapAbsRet->Visible());
  // One student: his lists.
  Selectionner({durand});
  ActualiserRecapAbsRet();
  EXPECT_TRUE(f.PanelAffichageDesListes->Visible());
  EXPECT_EQ(f.Puce[lraAbsences]->Caption(), Titre("EcnAffRecapAbsRetListeDesAbsences", "Liste des absences"));
  ASSERT_EQ(CompterLignesDuGenre(glaAbsence), 1);
  // Two: only the message; the rows stay those of the one student.
  NouvelleAbsence(martin, Y(16, 0), Y(16, 9));
  NouvelleAbsence(martin, Y(17, 0), Y(17, 9));
  Selectionner({durand, martin});
  ActualiserRecapAbsRet();
  EXPECT_FALSE(f.PanelAffichageDesListes->Visible());
  EXPECT_TRUE(f.LabelTitrePanelAffichageRecapAbsRet->Visible());
  EXPECT_EQ(f.LabelTitrePanelAffichageRecapAbsRet->Caption(),
            Titre("EcnAffRecapAbsRetMultiSelection", "Le r\xE9" "capitulatif ne s'affiche que pour un seul \xE9l\xE8ve."));
  EXPECT_FALSE(f.PanelTitreAbsence->Visible());
  EXPECT_EQ(CompterLignesDuGenre(glaAbsence), 1);
}

// Without rows, the meal and boarding panels answer the student's regime: shown with their "none"
// title for a student of the regime, hidden for another, and for the choice of that kind alone
// a title saying the student has not the regime.
TEST_F(RecapAbsRetPage, MealAndBoardingPanelsFollowTheRegime) {
  const uint32_t externe = EleveDeRegime("EXTERNE", "Externe");
  const uint32_t interne = EleveDeRegime("INTERNE", "Interne");
  const uint32_t demi = EleveDeRegime("DEMI", "Demi-pensionnaire");
  NouvelleAbsenceRepas(demi, 16, REPAS_VALIDE, 0);
  struct Cas {
    const char* nom;
    uint32_t eleve;
    uint8_t choix;
    bool repas;
    std::string titreRepas;
    bool listeRepas;
    bool internat;
    std::string titreInternat;
  };
  const std::string pasRepas = Titre("EcnAffRecapAbsRetPasDeAbsenceRepas", "Pas d'absence aux repas");
  const std::string sansDemiPension =
      Titre("EcnAffRecapAbsRetPasDeRegimeDemiPensionnaire", "L'\xE9l\xE8ve n'est pas demi-pensionnaire");
  const std::string listeRepas = Titre("EcnAffRecapAbsRetListeDesAbsenceRepas", "Liste des absences aux repas");
  const std::string pasInternat = Titre("EcnAffRecapAbsRetPasDeAbsenceInternat", "Pas d'absence \xE0 l'internat");
  const std::string sansInternat = Titre("EcnAffRecapAbsRetPasDeRegimeInternat", "L'\xE9l\xE8ve n'est pas interne");
  const std::vector<Cas> cas = {
      {"day pupil, all kinds", externe, carAbsencesEtRetards, false, "", false, false, ""},
      {"day pupil, meals alone", externe, carAbsencesRepas, true, sansDemiPension, false, false, ""},
      {"day pupil, boarding alone", externe, carAbsencesInternat, false, "", false, true, sansInternat},
      // The default boarder regime has the meals and the boarding.
      {"boarder, all kinds", interne, carAbsencesEtRetards, true, pasRepas, false, true, pasInternat},
      {"half-board with a meal absence", demi, carAbsencesEtRetards, true, listeRepas, true, false, ""},
  };
  TFicheAffichageRecapAbsRet& f = Ouvrir({});
  for (const Cas& c : cas) {
    EtatAbsRet().ChoixAbsRet = c.choix;
    Selectionner({c.eleve});
    ActualiserRecapAbsRet();
    EXPECT_EQ(f.PanelListe[lraAbsencesRepas]->Visible(), c.repas) << c.nom;
    if (c.repas) {
      EXPECT_EQ(f.Puce[lraAbsencesRepas]->Caption(), c.titreRepas) << c.nom;
    }
    EXPECT_EQ(f.Liste[lraAbsencesRepas]->Visible(), c.listeRepas) << c.nom;
    EXPECT_EQ(f.PanelTotalite[lraAbsencesRepas]->Visible(), c.listeRepas) << c.nom;
    EXPECT_EQ(f.PanelListe[lraAbsencesInternat]->Visible(), c.internat) << c.nom;
    if (c.internat) {
      EXPECT_EQ(f.Puce[lraAbsencesInternat]->Caption(), c.titreInternat) << c.nom;
    }
    EXPECT_FALSE(f.Liste[lraAbsencesInternat]->Visible()) << c.nom;
    EXPECT_EQ(f.PanelListe[lraAbsences]->Visible(), c.choix == carAbsencesEtRetards) << c.nom;
  }
  EXPECT_EQ(f.PanelTotalite[lraAbsencesRepas]->Caption(),
            "Nombre total d'absences aux repas : 1  (1 repas)");
}

// The counting mode chosen in the combo changes the half-day column and the total, and outlives
// the recap's closing.
TEST_F(RecapAbsRetPage, TheCountingModeChangesTheHalfDaysAndIsKept) {
  const uint32_t a = NouvelleAbsence(durand, Y(15, 0), Y(15, 9));
  TFicheAffichageRecapAbsRet& f = Ouvrir({durand});
  ASSERT_EQ(CompterLignesDuGenre(glaAbsence), 1);
  ASSERT_TRUE(PositionnerXi(LignesAbsRet, 3, 1));
  ASSERT_EQ(uint32_t{LigneAbsRetCourante().NumeroArticle}, a);
  const std::string brutes = DonnerTexteDemiJourneesBrutes(), calculees = DonnerTexteDemiJourneesCalculees();
  const auto total = [this](uint8_t mode) {
    return DonnerTexteTotalDemiJourneesRecap(mode, durand, EtatAbsRet().PeriodeAbsencesDebut, EtatAbsRet().PeriodeAbsencesFin);
  };
  // Two raw half-days; computed, "2,00" on the row and the sum of the rows in the total.
  ASSERT_EQ(brutes, "2");
  ASSERT_EQ(calculees, std::string("2") + ReglagesRegionaux().SeparateurDecimal + "00");
  ASSERT_EQ(total(1), "2");
  ASSERT_EQ(total(2), calculees) << "the total is written as the rows are";
  std::multiset<std::string> textes = Textes(f);
  EXPECT_EQ(textes.count("2"), 2u) << "the row and the total";
  EXPECT_EQ(textes.count(calculees), 0u);
  // A click drops the list, a click on the row chooses it.
  s.click(f.ComboChoixComptabilisation);
  TControl* liste = f.ComboChoixComptabilisation->ListeOuverte();
  ASSERT_NE(liste, nullptr);
  const int32_t h = f.ComboChoixComptabilisation->ItemHeight();
  s.click(liste, {20, 1 * h + h / 2});
  EXPECT_EQ(ModeComptabilisation, 2);
  textes = Textes(f);
  EXPECT_EQ(textes.count("2"), 0u);
  EXPECT_EQ(textes.count(calculees), 2u) << "the row and the total";
  MasquerRecapAbsRet();
  TFicheAffichageRecapAbsRet& g = Ouvrir({durand});
  EXPECT_EQ(g.ComboChoixComptabilisation->ItemIndex(), 1);
}

// Dropping the sort cursor on "3_A" puts the absence that misses the most lessons first, and the
// column is kept for the next refresh; without a course in the base the detail stays hidden.
TEST_F(RecapAbsRetPage, TheSortCursorOrdersTheAbsences) {
  const uint32_t courte = NouvelleAbsence(durand, Y(15, 0), Y(15, 1));
  const uint32_t longue = NouvelleAbsence(durand, Y(16, 0), Y(17, 9));
  TFicheAffichageRecapAbsRet& f = Ouvrir({durand});
  EXPECT_EQ(Ordre(glaAbsence), (std::vector<uint32_t>{courte, longue}));
  EXPECT_FALSE(f.ListeAbsenceDetailParMatiere->Visible());
  EXPECT_FALSE(f.LabelDetailParMatiere->Visible());
  // Lesson places: the longer absence the more.
  for (bool ok = LirePremierXi(LignesAbsRet, 0); ok; ok = LireSuivantXi(LignesAbsRet, 0)) {
    LigneAbsRetCourante().PlacesCours = LigneAbsRetCourante().NumeroArticle == longue ? 20 : 2;
    ModifierXi(LignesAbsRet);
  }
  TLumSortedStringList& l = *f.Liste[lraAbsences];
  TImage* image = l.Curseur(1)->Image;
  const TPoint depart = image->ClientToScreen({image->Width() / 2, image->Height() / 2});
  const TPoint arrivee = l.Liste()->ClientToScreen({l.Liste()->DonnerXColonne("3_A") + 10, 5});
  s.advance(600);
  s.mouseMove(depart);
  s.mouseDown(depart);
  s.mouseMove({arrivee.X, depart.Y}, ssLeft);
  s.mouseUp({arrivee.X, depart.Y});
  EXPECT_EQ(ColonnesTriRecapAbsRet[lraAbsences], "3_A");
  EXPECT_EQ(Ordre(glaAbsence), (std::vector<uint32_t>{longue, courte}));
  ActualiserRecapAbsRet();
  EXPECT_EQ(l.DonnerColonneTri(1), "3_A");
}

// Over the reason of an absence without reason the hint says it is not yet known; over the date,
// the absence's period; elsewhere nothing. The row table's current row is kept.
TEST_F(RecapAbsRetPage, TheAbsenceListsHints) {
  NouvelleAbsence(durand, Y(15, 0), Y(15, 9));
  TFicheAffichageRecapAbsRet& f = Ouvrir({durand});
  TLumStringList& l = *f.Liste[lraAbsences]->Liste();
  const auto position = [&l](const char* nom) { return l.DonnerPositionAffichageColonne(l.DonnerNumeroColonne(nom)) - 1; };
  ASSERT_TRUE(PositionnerXi(LignesAbsRet, 3, 1));
  const uint32_t courant = DonnerNumeroCourantXi(LignesAbsRet);
  EXPECT_EQ(f.ListeLumHint(f.Liste[lraAbsences], position("2_A"), 2),
            Titre("EcnAffGrilleAbsRetEleveMotifNonEncoreConne", "Motif non encore connu"));
  EXPECT_EQ(f.ListeLumHint(f.Liste[lraAbsences], position("2_A"), 1), "") << "a title row";
  EXPECT_EQ(f.ListeLumHint(f.Liste[lraAbsences], position("3_A"), 2), "");
  EXPECT_FALSE(f.ListeLumHint(f.Liste[lraAbsences], position("1_A"), 2).empty());
  EXPECT_EQ(DonnerNumeroCourantXi(LignesAbsRet), courant);
}

// Taller lists than the scroll box: the counting combo steps left of the scroll bar.
TEST_F(RecapAbsRetPage, TallListsMoveTheComboClearOfTheScrollBar) {
  TFicheAffichageRecapAbsRet& f = Ouvrir({durand});
  EXPECT_FALSE(f.PanelVide->Visible());
  for (int32_t jour = 14; jour <= 30; ++jour) NouvelleAbsence(durand, Y(jour, 0), Y(jour, 1));
  for (int32_t jour = 14; jour <= 30; ++jour) CreerRetard(durand, Y(jour, 3), 0, 0, "", 5);
  ActualiserRecapAbsRet();
  ASSERT_GT(f.PanelListe[lraAbsences]->Height() + f.PanelListe[lraRetards]->Height(),
            f.ScrollFondAffichage->ClientHeight());
  EXPECT_TRUE(f.PanelVide->Visible());
  const int32_t droite = f.PanelChoix->ClientToScreen({f.PanelChoix->Width(), 0}).X;
  EXPECT_LE(droite, f.ScrollFondAffichage->ClientToScreen({f.ScrollFondAffichage->ClientWidth(), 0}).X - 20);
}

TEST_F(RecapAbsRetPage, Snapshot) {
  const uint32_t demi = EleveDeRegime("BERNARD", "Demi-pensionnaire");
  NouvelleAbsence(demi, Y(15, 0), Y(15, 9), NouveauMotif("Maladie"));
  NouvelleAbsence(demi, Y(22, 2), Y(23, 4));
  CreerRetard(demi, Y(16, 1), 0, 0, "", 10);
  NouvelleAbsenceRepas(demi, 17, REPAS_VALIDE, REPAS_VALIDE);
  TFicheAffichageRecapAbsRet& f = Ouvrir({demi});
  VerifierImageReference(s, f, "recap_abs_ret");
}

// At every size class the texts of the lists fit their columns and no list scrolls sideways.
TEST_F(RecapAbsRetPage, EverySizeClassShowsTheTextsWhole) {
  CreerRetard(durand, Y(16, 1), 0, 0, "", 10);
  NouvelleAbsence(durand, Y(15, 0), Y(15, 9));
  NouvelleAbsence(durand, Y(22, 2), Y(23, 4));  // over two days: the longest date text
  NouvelleAbsenceRepas(durand, 17, REPAS_VALIDE, REPAS_VALIDE);
  for (int32_t c = 1; c <= 6; ++c) {
    ClasseLargeurFenetre = c;
    ClasseHauteurFenetre = c;
    TFicheAffichageRecapAbsRet& f = Ouvrir({durand});
    // The window as wide as the class's narrowest main window leaves the recap.
    static const int32_t largeurs[7] = {0, 600, 600, 700, 850, 1050, 1250};
    f.SetWidth(largeurs[c]);
    ActualiserRecapAbsRet();
    for (const std::string& e : ControlerAjustementFiche(f)) ADD_FAILURE() << c << " " << e;
    MasquerRecapAbsRet();
  }
  ReinitialiserTaillesFenetre();
}

}  // namespace
}  // namespace korvale
