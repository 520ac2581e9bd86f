// The student attendance page opened as the program opens it: the hooks its start-up installs, a
// drag on the week grid entering and removing an absence that the list then shows, the gestures
// that write nothing, and the page's image after an entry.
#include "screens/attendance/EcnAffGrilleAbsRetEleve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include <string>
#include <vector>

#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorRegimeEleve.h"
#include "domain/reference/KorSequenceGrille.h"
#include "domain/schoollife/KorAbsenceRepas.h"
#include "domain/orders/KorOrdreReseau.h"
#include "domain/schoollife/KorControleDemiPension.h"
#include "domain/schoollife/KorNaturePunition.h"
#include "domain/schoollife/KorPassageInfirmerie.h"
#include "domain/schoollife/KorPunition.h"
#include "domain/schoollife/KorMotifAbsence.h"
#include "domain/schoollife/KorNatureSanction.h"
#include "network/orders/OrdreReseau.h"
#include "network/transport/HorlogeTransport.h"
#include "platform/AffichageMessage.h"
#include "screens/InitialisationEcrans.h"
#include "screens/attendance/EcnAffRecapAbsRet.h"
#include "screens/attendance/EcnEtatAbsRet.h"
#include "screens/attendance/KorGrilleAbsRetEleve.h"
#include "screens/attendance/KorGrilleAbsence.h"
#include "screens/attendance/KorListeMotifs.h"
#include "screens/general/EcnSelection.h"
#include "screens/general/EcnParametreEtablissement.h"
#include "screens/general/HoteEcrans.h"
#include "screens/general/KorListeClasses.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/RegistresFiches.h"
#include "screens/general/UtilitairesEcrans.h"
#include "tests/domain/reference/AppartenancesDeTest.h"
#include "tests/domain/schoollife/PunitionsDeTest.h"
#include "tests/domain/schoollife/RetardsDeTest.h"
#include "tests/screens/attendance/GrilleAbsenceDeTest.h"
#include "tests/screens/general/ChoixSelectionDeTest.h"
#include "tests/ui/ReferencesImages.h"
#include "toolkit/ui/Combos.h"
#include "toolkit/ui/Images.h"
#include "toolkit/ui/ObservateurTextes.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/InitialisationUI.h"
#include "ui/forms/AjustementFiches.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/grids/DonneesGrilleZoom.h"
#include "ui/grids/GrilleZoom.h"
#include "users/DroitsSession.h"

namespace korvale {
namespace {

// The absence tests' calendar (Monday 01/09/2008 starts week 1, Monday to Friday worked,
// Wednesday afternoon not) on 10 one-hour places a day from 08:00, the afternoon from place 5;
// week 2 (from Monday 08/09) shown, today 01/12/2008, the administration user entering absences;
// a window of width and height class 5.
class GrilleAbsRetElevePage : public essai::RetardsDeTest {
 protected:
  void AvantBase() override {
    RetardsDeTest::AvantBase();
    essai::InitialiserTablesSaisieGrilleDeTest();
    InitialiserSequenceGrille();
    InitialiserPassageInfirmerie();
    InitialiserPunition();
  }
  void SetUp() override {
    RetardsDeTest::SetUp();
    InitialiserComposantsUI();
    InitialiserEcrans();
    CalendrierDeTest();
    essai::DefinirGrilleHoraireDeTest(60, 10, 5, 5);
    essai::ViderGrilleAbsenceDeTest();
    CreerArticlesParDefautNatureSanction();
    essai::AfficherSemaines({2});
    horloge.maintenant = EncoderDate(2008, 12, 1);
    DefinirHorlogeCalendrier(&horloge);
    DefinirAfficheurMessages(&afficheur);
    ClasseLargeurFenetre = ClasseHauteurFenetre = 5;
    TDroitsAdministration d;
    d.AccesAbsences = d.SaisieAbsence = 1;
    ModifierDroitsSession(d);
    eleve = NouvelEleve("DURAND");
    motif = NouveauMotif("Maladie courte");
    EtatAbsRet().MotifAbsenceCourant = motif;
  }
  void TearDown() override {
    if (FicheGrilleAbsRetEleve) FermerGrilleAbsRetEleve();
    LibererFichesALiberer();
    FicheGrilleAbsRetEleve = nullptr;
    DetruireLignesAbsRet(LignesAbsRet);
    SuivreDroitsUtilisateurConnecte();
    DefinirAfficheurMessages(nullptr);
    DefinirHorlogeCalendrier(nullptr);
    essai::ViderGrilleAbsenceDeTest();
    ReinitialiserTaillesFenetre();
    GrandePoliceEcrans = false;
    FinaliserComposantsUI();
    RetardsDeTest::TearDown();
  }
  TFicheGrilleAbsRetEleve& Ouvrir(const std::vector<uint32_t>& eleves) {
    OuvrirGrilleAbsRetEleve(nullptr, eleves);
    TFicheGrilleAbsRetEleve& f = *FicheGrilleAbsRetEleve;
    f.Show();
    s.processMessages();
    return f;
  }
  TPoint Centre(TFicheGrilleAbsRetEleve& f, int32_t col, int32_t row) {
    TRect r;
    f.Grille->DonnerRectCellule({col, row}, r);
    return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
  }
  void Glisser(TFicheGrilleAbsRetEleve& f, int32_t col, int32_t de, int32_t a) {
    s.advance(600);
    s.drag(f.Grille->Surface(), Centre(f, col, de), Centre(f, col, a), 4);
  }
  int32_t Lignes(TFicheGrilleAbsRetEleve& f) { return f.ListeAbsRet->Liste()->RowCount() - f.ListeAbsRet->Liste()->FixedRows(); }
  struct TPlage {
    uint32_t Debut, Fin, Motif;
    bool operator==(const TPlage&) const = default;
  };
  std::vector<TPlage> Plages() {
    std::vector<TPlage> plages;
    for (uint32_t a : AbsencesDeEleve(eleve)) {
      const TArticleAbsence x = Absence(a);
      plages.push_back({x.PlaceDebut, x.PlaceFin, x.Motif});
    }
    return plages;
  }
  TSessionHeadless s;
  essai::TAfficheurEssai afficheur;
  essai::THorlogeEssai horloge;
  uint32_t eleve = 0, motif = 0;
};

TEST_F(GrilleAbsRetElevePage, TheProgramsInstallersFillThePagesHooks) {
  TCrochetsEcrans& c = CrochetsEcrans();
  ASSERT_TRUE(c.ActualiserGrilleAbsRetEleveSurSelection && c.ActualiserAbsencesEleve && c.GrilleAvecSelectionSMS &&
              c.RassemblerElevesSelectionnesGrille);
  EXPECT_FALSE(c.GrilleAvecSelectionSMS()) << "the page is not shown";
  TFicheGrilleAbsRetEleve& f = Ouvrir({eleve});
  EXPECT_EQ(DonneesGrilleZoom().Presence, &SourcePresenceGrilleAbsences());
  EXPECT_TRUE(c.GrilleAvecSelectionSMS());
  TListeNumeros rassembles{};
  c.RassemblerElevesSelectionnesGrille(rassembles);
  ASSERT_EQ(rassembles.nombre, 1u);
  EXPECT_EQ(DonnerElementListeNumeros(rassembles, 1), eleve);
  LibererListeNumeros(rassembles);
  // The docked selection's students follow; the infirmary mode sends no SMS.
  const uint32_t autre = NouvelEleve("MARTIN");
  AjouterDansListeNumeros(eleve, ListesAnnexes[5].Selection);
  AjouterDansListeNumeros(autre, ListesAnnexes[5].Selection);
  c.ActualiserGrilleAbsRetEleveSurSelection();
  EXPECT_EQ(f.Eleves.size(), 2u);
  f.ChoisirMode(3);
  EXPECT_FALSE(c.GrilleAvecSelectionSMS());
  ReinitialiserListeNumeros(ListesAnnexes[5].Selection);
  // Closed: the week grids' presence source goes with it.
  FermerGrilleAbsRetEleve();
  EXPECT_EQ(DonneesGrilleZoom().Presence, nullptr);
  EXPECT_FALSE(c.GrilleAvecSelectionSMS());
}

TEST_F(GrilleAbsRetElevePage, ADragEntersAnAbsenceTheListShowsAndTheSameDragRemovesIt) {
  TFicheGrilleAbsRetEleve& f = Ouvrir({eleve});
  EXPECT_EQ(Lignes(f), 0);
  Glisser(f, 0, 0, 1);  // Monday 08h00 to 10h00
  EXPECT_EQ(Plages(), (std::vector<TPlage>{{70, 71, motif}}));
  ASSERT_EQ(Lignes(f), 1);
  ASSERT_TRUE(PositionnerXi(LignesAbsRet, 1, 1));
  EXPECT_EQ(DonnerTextePeriodeAbsence(true), "le 08/09 de 08h00 \xE0 10h00");
  // Backwards over the same places: the same range, which the shared reason removes.
  Glisser(f, 0, 1, 0);
  EXPECT_TRUE(Plages().empty());
  EXPECT_EQ(Lignes(f), 0);
}

TEST_F(GrilleAbsRetElevePage, TheAdministrationsDragWritesEveryDisplayedWeek) {
  essai::AfficherSemaines({2, 3});
  TFicheGrilleAbsRetEleve& f = Ouvrir({eleve});
  Glisser(f, 0, 0, 1);
  EXPECT_EQ(Plages(), (std::vector<TPlage>{{70, 71, motif}, {140, 141, motif}}));
  EXPECT_EQ(EtatAbsRet().SemainesAffichees.Contient(3), true) << "the displayed weeks are kept";
}

TEST_F(GrilleAbsRetElevePage, GesturesThatWriteNothing) {
  struct Cas {
    const char* nom;
    std::vector<uint32_t> eleves;
    bool semaines;
    int32_t col, de, a;
  } const cas[] = {
      {"no student", {}, true, 0, 0, 1},
      {"from a half-day not worked", {1}, true, 2, 6, 7},  // Wednesday afternoon
      {"no week shown", {1}, false, 0, 0, 1},
  };
  for (const Cas& c : cas) {
    essai::AfficherSemaines({2});
    TFicheGrilleAbsRetEleve& f = Ouvrir(c.eleves.empty() ? std::vector<uint32_t>{} : std::vector<uint32_t>{eleve});
    // The page opens on a week; a week set emptied afterwards refuses the entry.
    if (!c.semaines) EtatAbsRet().SemainesAffichees = {};
    if (c.eleves.empty()) {
      EXPECT_NE(f.LabelTitre->Caption().find("lectionnez"), std::string::npos);
    }
    Glisser(f, c.col, c.de, c.a);
    EXPECT_TRUE(Plages().empty()) << c.nom;
    FermerGrilleAbsRetEleve();
    LibererFichesALiberer();
  }
}

TEST_F(GrilleAbsRetElevePage, ALatenessClickTogglesTheDefaultReasonAndReplacesAnother) {
  const uint32_t bus = NouveauMotifRetard("Bus"), reveil = NouveauMotifRetard("R\xE9veil");
  EtatAbsRet().MotifRetardCourant = bus;
  ASSERT_NE(NouveauRetard(eleve, 70, bus), 0u);     // Monday 08h00
  ASSERT_NE(NouveauRetard(eleve, 71, reveil), 0u);  // Monday 09h00
  TFicheGrilleAbsRetEleve& f = Ouvrir({eleve});
  f.ChoisirMode(1);
  EXPECT_EQ(Lignes(f), 2);
  s.advance(600);
  s.click(f.Grille->Surface(), Centre(f, 0, 0));
  EXPECT_EQ(DonnerRetardEleveALaPlace(eleve, 70), 0u) << "the default reason's lateness goes";
  s.advance(600);
  s.click(f.Grille->Surface(), Centre(f, 0, 1));
  const uint32_t remplace = DonnerRetardEleveALaPlace(eleve, 71);
  ASSERT_NE(remplace, 0u);
  EXPECT_EQ(+Retard(remplace).Motif, bus) << "another reason's is replaced by the default one";
  EXPECT_EQ(Lignes(f), 1);
  // A click on a place without lateness makes one of the default reason.
  s.advance(600);
  s.click(f.Grille->Surface(), Centre(f, 1, 2));
  ASSERT_NE(DonnerRetardEleveALaPlace(eleve, 82), 0u);
  EXPECT_EQ(Lignes(f), 2);
}

// Over the places' colours, the grid marks a lateness (a corner), an exclusion (a bar down the
// left edge) and an infirmary visit (one frame over its places), each entered on the page.
TEST_F(GrilleAbsRetElevePage, TheGridMarksLatenessExclusionsAndInfirmaryVisits) {
  ASSERT_NE(NouveauRetard(eleve, 73), 0u);  // Monday 11h00
  // An exclusion from class over Tuesday 10h00 and 11h00.
  CreerArticlesParDefautNaturePunition();
  TArticlePunition exclusion{};
  exclusion.NumeroEleve = eleve;
  exclusion.NumeroNaturePunition = DonnerNaturePunitionExclusionCours();
  exclusion.PlaceExclusion = 82;
  exclusion.DureePunition = 2;
  exclusion.DateDemande = EncoderDate(2008, 9, 9);
  ASSERT_TRUE(CreerPunition(exclusion, false, 0));
  TFicheGrilleAbsRetEleve& f = Ouvrir({eleve});
  f.ChoisirMode(3);
  s.advance(600);
  s.click(f.Grille->Surface(), Centre(f, 2, 1));  // Wednesday 09h00
  f.ChoisirMode(0);
  const struct {
    const char* cas;
    int32_t col, row;
    bool retard, exclusion, passage;
  } cas[] = {
      {"lateness", 0, 3, true, false, false},  {"beside the lateness", 0, 4, false, false, false},
      {"exclusion", 1, 2, false, true, false}, {"its second place", 1, 3, false, true, false},
      {"after the exclusion", 1, 4, false, false, false},
      {"visit", 2, 1, false, false, true},     {"before the visit", 2, 0, false, false, false},
  };
  TBitmap image = s.render(f);
  const auto pixel = [&](int32_t x, int32_t y) {
    const TPoint o = f.Grille->Surface()->ClientToScreen({x, y});
    return image.Canvas().GetPixel(o.X - f.Left(), o.Y - f.Top());
  };
  const TColor marque = TColor(COULEUR_MARQUES_GRILLE_ABS_RET);
  for (const auto& c : cas) {
    SCOPED_TRACE(c.cas);
    const TMarquesPlaceAbsRet m = DonnerMarquesPlaceAbsRet(f.Eleves, c.col * 10 + c.row, 2);
    EXPECT_EQ(m.Retard, c.retard);
    EXPECT_EQ(m.Exclusion, c.exclusion);
    EXPECT_EQ(m.Passage != 0, c.passage);
    TRect r;
    f.Grille->DonnerRectCellule({c.col, c.row}, r);
    EXPECT_EQ(pixel(r.Right - 5, r.Top + 5) == marque, c.retard);
    EXPECT_EQ(pixel(r.Left + 1, (r.Top + r.Bottom) / 2) == marque, c.exclusion);
    EXPECT_EQ(pixel(r.Left + 7, (r.Top + r.Bottom) / 2) == marque, c.passage);
  }
  VerifierImageReference(s, f, "grille_abs_ret_eleve_marques");
}

TEST_F(GrilleAbsRetElevePage, TwoStudentsAreAskedBeforeAnyWrite) {
  const uint32_t autre = NouvelEleve("MARTIN");
  TFicheGrilleAbsRetEleve& f = Ouvrir({eleve, autre});
  afficheur.reponse = 7;  // No
  Glisser(f, 0, 0, 1);
  ASSERT_EQ(afficheur.messages.size(), 1u);
  EXPECT_TRUE(Plages().empty());
  EXPECT_TRUE(AbsencesDeEleve(autre).empty());
  afficheur.reponse = reponseOui;
  Glisser(f, 0, 0, 1);
  EXPECT_EQ(afficheur.messages.size(), 2u);
  EXPECT_EQ(Plages(), (std::vector<TPlage>{{70, 71, motif}}));
  EXPECT_EQ(AbsencesDeEleve(autre).size(), 1u);
  // The same question before a lateness click.
  f.ChoisirMode(1);
  afficheur.reponse = 7;  // No
  s.advance(600);
  s.click(f.Grille->Surface(), Centre(f, 0, 3));
  EXPECT_EQ(afficheur.messages.size(), 3u);
  EXPECT_EQ(DonnerRetardEleveALaPlace(eleve, 73), 0u);
}

TEST_F(GrilleAbsRetElevePage, ARightClickTakesThePlacesReasonUnlessItIsEmptyOrMixed) {
  const uint32_t sport = NouveauMotif("Sport");
  NouvelleAbsence(eleve, 70, 70, sport);  // Monday 08h00, week 2
  NouvelleAbsence(eleve, 71, 71, sport);  // Monday 09h00, week 2 only
  NouvelleAbsence(eleve, 140, 140, sport);  // Monday 08h00, week 3
  essai::AfficherSemaines({2, 3});
  TFicheGrilleAbsRetEleve& f = Ouvrir({eleve});
  struct Cas {
    const char* nom;
    int32_t row;
    uint32_t attendu;
  } const cas[] = {
      {"an empty place", 5, motif},
      {"weeks that differ", 1, motif},
      {"the reason both weeks share", 0, sport},
  };
  for (const Cas& c : cas) {
    EtatAbsRet().MotifAbsenceCourant = motif;
    s.advance(600);
    s.click(f.Grille->Surface(), Centre(f, 0, c.row), mbRight, ssRight);
    EXPECT_EQ(EtatAbsRet().MotifAbsenceCourant, c.attendu) << c.nom;
  }
  EXPECT_EQ(AbsencesDeEleve(eleve).size(), 3u) << "a right click writes nothing";
}

TEST_F(GrilleAbsRetElevePage, WithoutTheManagementRightThePageOnlyShows) {
  struct Cas {
    const char* nom;
    uint32_t professeur;
    bool saisie;
  } const cas[] = {
      {"administration without the absence entry", 0, false},
      {"teacher whose profile does not open the grid", 2, true},
  };
  for (const Cas& c : cas) {
    TDroitsAdministration d;
    d.AccesAbsences = 1;
    d.SaisieAbsence = c.saisie;
    ModifierDroitsSession(d);
    ModifierProfesseurConnecte(c.professeur);
    TFicheGrilleAbsRetEleve& f = Ouvrir({eleve});
    EXPECT_FALSE(f.ComboMotifs->Visible()) << c.nom;
    Glisser(f, 0, 0, 1);
    EXPECT_TRUE(Plages().empty()) << c.nom;
    EXPECT_EQ(f.ListeAbsRet->Liste()->LumOptions() & (AvecSuppression | AvecModification), 0) << c.nom;
    FermerGrilleAbsRetEleve();
    LibererFichesALiberer();
    ModifierProfesseurConnecte(0);
  }
}

TEST_F(GrilleAbsRetElevePage, TheListsEditsChangeTheRowsAbsence) {
  const uint32_t a = NouvelleAbsence(eleve, 70, 71, motif);
  TFicheGrilleAbsRetEleve& f = Ouvrir({eleve});
  TLumStringList& l = *f.ListeAbsRet->Liste();
  EXPECT_EQ(l.FixedRows(), 2);
  ASSERT_EQ(Lignes(f), 1);
  const auto cellule = [&](const char* nom) {
    const TRect r = l.DonnerRectCellule(l.DonnerPositionAffichageColonne(l.DonnerNumeroColonne(nom)) - 1, 2);
    return TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
  };
  const TArticleAbsence avant = Absence(a);
  for (const char* nom : {"6", "10", "11", "12"}) {
    s.advance(600);
    s.doubleClick(&l, cellule(nom));
  }
  const TArticleAbsence apres = Absence(a);
  EXPECT_EQ(+apres.Reglee, avant.Reglee ? 0 : 1);
  EXPECT_EQ(+apres.Recevable, avant.Recevable ? 0 : 1);
  EXPECT_EQ(+apres.HE, avant.HE ? 0 : 1);
  EXPECT_EQ(+apres.Sante, avant.Sante ? 0 : 1);
  // The report-card half-days: "-" opens on "0,00"; 1,5 is stored as 150 hundredths.
  s.script("demi-journees", [](TSessionHeadless& x) {
    x.key(VK_END);
    for (int i = 0; i < 6; ++i) x.key(VK_BACK);
    x.typeText("1,5");
    x.key(VK_RETURN);
  });
  s.advance(600);
  s.doubleClick(&l, cellule("9"));
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_EQ(+Absence(a).DemiJournees, 150);
  ASSERT_TRUE(PositionnerXi(LignesAbsRet, 1, 1));
  EXPECT_EQ(+LigneAbsRetCourante().DemiJourneesBulletin, 150u);
}

TEST_F(GrilleAbsRetElevePage, TheHeaderFollowsTheSelectedStudents) {
  // No student: no day button is full.
  TFicheGrilleAbsRetEleve& f = Ouvrir({});
  for (TLumSpeedButton* b : f.BtnJour) EXPECT_EQ(b->Tag, 0);
  FermerGrilleAbsRetEleve();
  LibererFichesALiberer();
  // Several students in the separate layout: no summary, the students combo starts on the whole
  // selection.
  const uint32_t autre = NouvelEleve("MARTIN");
  TFicheGrilleAbsRetEleve& g = Ouvrir({eleve});
  s.click(g.BtnResume);
  EXPECT_TRUE(g.PanelResume->Visible());
  s.click(g.BtnDisposition);
  EXPECT_TRUE(g.ListeSeparee);
  g.DefinirEleves({eleve, autre});
  g.Actualiser(false);
  EXPECT_FALSE(g.PanelResume->Visible());
  EXPECT_FALSE(g.BtnResume->Down());
  ASSERT_EQ(g.ComboEleves->Items().Count(), 3);
  EXPECT_EQ(g.ComboEleves->Items()[0], "La s\xC3\xA9lection");
  EXPECT_EQ(g.ComboEleves->ItemIndex(), 0);
  EXPECT_TRUE(g.ComboEleves->Visible());
}

TEST_F(GrilleAbsRetElevePage, ADragShowsTheRangeItWillWriteBeforeTheRelease) {
  ASSERT_TRUE(ModifierCouleurMotif(TGenreListeMotifs::Absences, motif, 0x80C0FF));
  TFicheGrilleAbsRetEleve& f = Ouvrir({eleve});
  const TColor vide = f.CouleurCellule(0, 2);
  ASSERT_NE(vide, TColor(0x80C0FF));
  TGrille& surface = *f.Grille->Surface();
  const auto ecran = [&](int32_t row) { return surface.ClientToScreen(Centre(f, 0, row)); };
  s.advance(600);
  s.mouseDown(ecran(1));
  s.mouseMove(ecran(3));
  // Rows 1 to 3 show the default reason, the others are as they were.
  for (int32_t row : {1, 2, 3}) EXPECT_EQ(f.CouleurCellule(0, row), TColor(0x80C0FF)) << row;
  for (int32_t row : {0, 4}) EXPECT_EQ(f.CouleurCellule(0, row), vide) << row;
  // Back up to row 2: row 3 is left out again.
  s.mouseMove(ecran(2));
  EXPECT_EQ(f.CouleurCellule(0, 3), vide);
  s.mouseUp(ecran(2));
  EXPECT_EQ(Plages(), (std::vector<TPlage>{{71, 72, motif}}));
  // A drag over the default reason already there shows the plain place: the release takes it away.
  s.advance(600);
  s.mouseDown(ecran(1));
  s.mouseMove(ecran(2));
  EXPECT_EQ(f.CouleurCellule(0, 1), vide);
  s.mouseUp(ecran(2));
  EXPECT_TRUE(Plages().empty());
  EXPECT_EQ(f.CouleurCellule(0, 1), vide);
}

TEST_F(GrilleAbsRetElevePage, TheReasonCellsOpenTheReasonsWindows) {
  const uint32_t famille = NouveauMotif("Famille");
  const uint32_t a = NouvelleAbsence(eleve, 70, 71, motif);
  CreerFicheSelection();
  TFicheGrilleAbsRetEleve& f = Ouvrir({eleve});
  TLumStringList& l = *f.ListeAbsRet->Liste();
  ASSERT_EQ(Lignes(f), 1);
  const TRect r = l.DonnerRectCellule(l.DonnerPositionAffichageColonne(l.DonnerNumeroColonne("3")) - 1, 2);
  const TPoint cellule{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
  // The reason picked in the window goes to the absence and its row.
  essai::ChoisirDansSelection(s, famille);
  s.advance(600);
  s.doubleClick(&l, cellule);
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_EQ(+Absence(a).Motif, famille);
  ASSERT_TRUE(PositionnerXi(LignesAbsRet, 1, 1));
  EXPECT_EQ(+LigneAbsRetCourante().Motif, famille);
  // Escape leaves it as it is.
  s.script("escape", [](TSessionHeadless& x) { x.key(VK_ESCAPE); });
  s.advance(600);
  s.doubleClick(&l, cellule);
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_EQ(+Absence(a).Motif, famille);
  // The lateness mode: its reason column opens the lateness reasons' window.
  const uint32_t bus = NouveauMotifRetard("Bus en retard");
  const uint32_t retard = NouveauRetard(eleve, 72);
  ASSERT_NE(retard, 0u);
  s.click(f.RBMode[1]);
  ASSERT_EQ(Lignes(f), 1);
  const TRect m = l.DonnerRectCellule(l.DonnerPositionAffichageColonne(l.DonnerNumeroColonne("5")) - 1, 2);
  essai::ChoisirDansSelection(s, bus);
  s.advance(600);
  s.doubleClick(&l, {(m.Left + m.Right) / 2, (m.Top + m.Bottom) / 2});
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_EQ(Retard(retard).Motif, bus);
  FermerGrilleAbsRetEleve();
  LibererFichesALiberer();
  LibererFicheMemorisee(FicheSelection);
  DetruireFichesEnAttente();
  DetruireTableSelection();
}

TEST_F(GrilleAbsRetElevePage, TheOpenColumnClosesAndReopensOnlyTheLatestAbsence) {
  ParametresBase().AutoriserAbsenceOuverte = 1;
  const uint32_t premiere = NouvelleAbsence(eleve, 70, 71, motif);
  const uint32_t ouverte = NouvelleAbsence(eleve, 80, PLACE_ABSENCE_OUVERTE, motif);
  TFicheGrilleAbsRetEleve& f = Ouvrir({eleve});
  TLumStringList& l = *f.ListeAbsRet->Liste();
  ASSERT_EQ(Lignes(f), 2);
  const auto cliquer = [&](int32_t rang) {
    const TRect r = l.DonnerRectCellule(l.DonnerPositionAffichageColonne(l.DonnerNumeroColonne("5")) - 1, 1 + rang);
    s.advance(600);
    s.doubleClick(&l, {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
  };
  // Rows by start: the first absence, then the open one.
  afficheur.messages.clear();
  cliquer(1);
  EXPECT_EQ(afficheur.messages.size(), 1u) << "an earlier absence is refused with a message";
  EXPECT_EQ(Absence(premiere).PlaceFin, 71u);
  cliquer(2);
  EXPECT_NE(Absence(ouverte).PlaceFin, PLACE_ABSENCE_OUVERTE) << "closed after the question";
  EXPECT_EQ(afficheur.messages.size(), 2u);
  cliquer(2);
  EXPECT_EQ(Absence(ouverte).PlaceFin, PLACE_ABSENCE_OUVERTE) << "opened again";
  // A base that does not allow open absences: the column does nothing.
  ParametresBase().AutoriserAbsenceOuverte = 0;
  const size_t messages = afficheur.messages.size();
  cliquer(2);
  EXPECT_EQ(Absence(ouverte).PlaceFin, PLACE_ABSENCE_OUVERTE);
  EXPECT_EQ(afficheur.messages.size(), messages);
}

// The title over the class, membership and regime units.
class GrilleAbsRetEleveTitre : public GrilleAbsRetElevePage {
 protected:
  void AvantBase() override {
    GrilleAbsRetElevePage::AvantBase();
    essai::AppartenancesDeTest::Demarrer();
    InitialiserRegimeEleve();
    InitialiserControleDemiPension();
    InitialiserAbsenceRepas();
    // The meal absences are made through the domain's orders.
    InitialiserOrdresReseau();
    InitialiserOrdreReseauKorVale();
  }
  void TearDown() override {
    GrilleAbsRetElevePage::TearDown();
    EnregistrerFamilleRequetes(0x240000, 0, nullptr);
  }
  essai::AppartenancesDeTest appartenances;
};

TEST_F(GrilleAbsRetEleveTitre, TheTitleNamesTheStudentsClassesAndRegime) {
  const uint32_t a = essai::AppartenancesDeTest::Classe("6A"), b = essai::AppartenancesDeTest::Classe("6B");
  ASSERT_TRUE(CreerRegimeEleve(" DEMI-PENSIONNAIRE  ", 0, false));
  const uint32_t demiPension = TableRegimeEleve().NumeroCourant();
  const double S = DonnerDebutAnneeScolaireClasses();
  // The student's classes of the school year: none, one for the year, or one for each half.
  const auto titre = [&](uint32_t regime, std::vector<uint32_t> classes) {
    EXPECT_TRUE(AffecterEleveAClasse(eleve, 0, S, S + 364));
    for (size_t i = 0; i < classes.size(); ++i) {
      const double debut = S + 182.0 * double(i), fin = i + 1 == classes.size() ? S + 364 : debut + 181;
      EXPECT_TRUE(AffecterEleveAClasse(eleve, classes[i], debut, fin));
    }
    EXPECT_TRUE(LireArticleXi(TableEleve().Xi(), eleve));
    EleveCourant().RegimeCourant = regime;
    EXPECT_TRUE(ModifierXi(TableEleve().Xi()));
    TFicheGrilleAbsRetEleve& f = Ouvrir({eleve});
    const std::string texte = f.LabelTitre->Caption();
    FermerGrilleAbsRetEleve();
    LibererFichesALiberer();
    return texte;
  };
  EXPECT_EQ(titre(0, {}), "  Absences de Paul DURAND") << "neither class nor regime";
  EXPECT_EQ(titre(0, {a, b}), "  Absences de Paul DURAND - 6A, 6B");
  EXPECT_EQ(titre(demiPension, {a}), "  Absences de Paul DURAND - 6A - DEMI-PENSIONNAIRE") << "the regime trimmed";
}

// The meal buttons of a half-board student: one per meal his week takes on a school day, each
// putting or taking away his absence from that meal, which the list then shows.
TEST_F(GrilleAbsRetEleveTitre, TheMealButtonsFollowTheStudentsMealsAndToggleHisMealAbsence) {
  const auto regime = [](const char* libelle, uint8_t prestations) {
    EXPECT_TRUE(CreerRegimeEleve(libelle, prestations, false));
    return TableRegimeEleve().NumeroCourant();
  };
  const uint32_t demiPension = regime("DEMI-PENSION 5 JOURS", PRESTATION_DEMI_PENSION);
  const uint32_t externe = regime("EXTERNE LIBRE", 0);
  const uint32_t interne = regime("INTERNE HEBERGE", PRESTATION_DEMI_PENSION | PRESTATION_HEBERGEMENT);
  // Lunch from Monday to Friday, dinner on Tuesday too.
  const auto inscrire = [&](uint32_t numero) {
    ASSERT_TRUE(LireArticleXi(TableEleve().Xi(), eleve));
    EleveCourant().RegimeCourant = numero;
    for (int32_t jour = 0; jour < 7; ++jour) EleveCourant().Cantine[jour] = jour < 5 ? (jour == 1 ? 3 : 1) : 0;
    ASSERT_TRUE(ModifierXi(TableEleve().Xi()));
  };
  TDroitsAdministration d;
  d.AccesAbsences = d.SaisieAbsence = d.ModifAbsenceRepas = 1;
  ModifierDroitsSession(d);
  inscrire(demiPension);
  TFicheGrilleAbsRetEleve& f = Ouvrir({eleve});
  ASSERT_TRUE(f.PanelRepas->Visible());
  EXPECT_FALSE(f.LabelRegime->Visible()) << "not lodged";
  std::string boutons;
  for (int32_t jour = 0; jour < 7; ++jour)
    for (int32_t repas = 0; repas < 2; ++repas) boutons += f.BtnRepas[jour][repas]->Visible() ? "X" : ".";
  EXPECT_EQ(boutons, "X.XXX.X.X.....") << "Monday to Friday lunch, Tuesday dinner; Saturday is not worked";
  // Tuesday's two buttons meet at the middle of Tuesday's column of the grid.
  TRect mardi;
  f.Grille->DonnerRectCellule({1, 0}, mardi);
  const int32_t milieu = f.Grille->Surface()->ClientToScreen({(mardi.Left + mardi.Right) / 2, 0}).X;
  EXPECT_LE(std::abs(f.BtnRepas[1][0]->ClientToScreen({f.BtnRepas[1][0]->Width(), 0}).X - milieu), 1);
  EXPECT_LE(std::abs(f.BtnRepas[1][1]->ClientToScreen({0, 0}).X - milieu), 1);
  // A click on Monday's lunch: the student misses it; a second click gives it back.
  const uint32_t lundi = uint32_t(EncoderDate(2008, 9, 8));
  const auto repasDuLundi = [&]() -> int32_t {
    int32_t etat = -1;
    TableEleve().SurReference(eleve, [&] {
      if (RechercherAbsenceRepasEleveALaDate(lundi)) etat = AbsenceRepasCourante().Etat[0];
      return true;
    });
    return etat;
  };
  s.click(f.BtnRepas[0][0]);
  EXPECT_EQ(repasDuLundi(), REPAS_EFFECTIF | REPAS_VALIDE);
  EXPECT_TRUE(f.BtnRepas[0][0]->Down());
  EXPECT_EQ(f.RepasSemaine[0], 1);
  ASSERT_EQ(Lignes(f), 1);
  ASSERT_TRUE(PositionnerXi(LignesAbsRet, 1, 1));
  EXPECT_EQ(LigneAbsRetCourante().Genre, glaAbsenceRepas);
  VerifierImageReference(s, f, "grille_abs_ret_eleve_repas");
  {
    // The meal row, not selected: light grey in the absence-only columns, white in its date's.
    TLumStringList& l = *f.ListeAbsRet->Liste();
    l.ViderSelection();
    TBitmap image = s.render(f);
    const auto fond = [&](const char* colonne) {
      const TRect r = l.DonnerRectCellule(l.DonnerPositionAffichageColonne(l.DonnerNumeroColonne(colonne)) - 1, 2);
      const TPoint o = l.ClientToScreen({r.Left + 2, r.Bottom - 2});
      return image.Canvas().GetPixel(o.X - f.Left(), o.Y - f.Top());
    };
    for (const char* colonne : {"3", "4", "5", "7", "8", "9", "10", "11", "12"})
      EXPECT_EQ(fond(colonne), TColor(0x00E1E1E1)) << colonne;
    EXPECT_EQ(fond("2"), clWhite);
  }
  s.click(f.BtnRepas[0][0]);
  EXPECT_EQ(repasDuLundi(), -1) << "the record goes with its last meal";
  EXPECT_FALSE(f.BtnRepas[0][0]->Down());
  EXPECT_EQ(Lignes(f), 0);
  // Without the meal-absence right the buttons only show.
  d.ModifAbsenceRepas = 0;
  ModifierDroitsSession(d);
  f.Actualiser(false);
  EXPECT_FALSE(f.BtnRepas[0][0]->Enabled());
  f.BtnRepasClick(f.BtnRepas[0][0]);
  EXPECT_EQ(repasDuLundi(), -1);
  // The panel shows for one student of a regime with meals, in the absence mode, one week shown;
  // the lodging marker with a lodging regime.
  const uint32_t autre = NouvelEleve("MARTIN");
  const struct {
    const char* cas;
    uint32_t regime;
    uint8_t mode;
    bool deuxSemaines;
    std::vector<uint32_t> eleves;
    bool panneau, marque;
  } cas[] = {
      {"half-board", demiPension, 0, false, {eleve}, true, false},
      {"lodged", interne, 0, false, {eleve}, true, true},
      {"day pupil", externe, 0, false, {eleve}, false, false},
      {"lateness mode", demiPension, 1, false, {eleve}, false, false},
      {"two weeks", demiPension, 0, true, {eleve}, false, false},
      {"two students", demiPension, 0, false, {eleve, autre}, false, false},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.cas);
    inscrire(c.regime);
    if (c.deuxSemaines)
      essai::AfficherSemaines({2, 3});
    else
      essai::AfficherSemaines({2});
    f.DefinirEleves(c.eleves);
    f.ChoisirMode(c.mode);
    EXPECT_EQ(f.PanelRepas->Visible(), c.panneau);
    EXPECT_EQ(f.LabelRegime->Visible(), c.marque);
  }
}

TEST_F(GrilleAbsRetElevePage, TheDayButtonsStandOverTheirColumnsAndTheSeparateListIsCentred) {
  TFicheGrilleAbsRetEleve& f = Ouvrir({eleve});
  const TPanel& zone = ControleFiche<TPanel>(f, "PanelZoneGrilleAbsRet");
  const auto verifier = [&](const char* disposition) {
    // Each visible day button centred, on the screen, over its day's column of the grid.
    for (int32_t jour = 0; jour < 5; ++jour) {
      TRect r;
      f.Grille->DonnerRectCellule({jour, 0}, r);
      const int32_t milieu = f.Grille->Surface()->ClientToScreen({(r.Left + r.Right) / 2, 0}).X;
      const TLumSpeedButton& b = *f.BtnJour[jour];
      EXPECT_LE(std::abs(b.ClientToScreen({b.Width() / 2, 0}).X - milieu), 1) << disposition << ", day " << jour;
    }
    // The list as wide as its columns, within its area.
    const TLumSortedStringList& l = *f.ListeAbsRet;
    EXPECT_EQ(l.Width(), std::min(f.PanelListeAbsRet->ClientWidth() - 6, l.Liste()->CalculerLargeurTotale() + 20))
        << disposition;
    EXPECT_EQ(l.Height(), f.PanelListeAbsRet->ClientHeight() - 6) << disposition;
  };
  verifier("list under the grid");
  EXPECT_EQ(f.PanelListeAbsRet->Height(), 170);
  EXPECT_EQ(f.ListeAbsRet->Left(), 3);
  const int32_t hauteurGrille = zone.Height();
  // Its own panel: the list's area and the grid's share the page, the list centred in its area.
  s.click(f.BtnDisposition);
  ASSERT_TRUE(f.ListeSeparee);
  verifier("list in its own panel");
  EXPECT_LE(std::abs(f.PanelListeAbsRet->Height() - zone.Height()), 1);
  EXPECT_LT(zone.Height(), hauteurGrille);
  const int32_t gauche = f.ListeAbsRet->Left(), droite = f.PanelListeAbsRet->ClientWidth() - gauche - f.ListeAbsRet->Width();
  EXPECT_LE(std::abs(gauche - droite), 1);
  EXPECT_GT(gauche, 3);
  // Back under the grid.
  s.click(f.BtnDisposition);
  EXPECT_EQ(f.PanelListeAbsRet->Height(), 170);
  EXPECT_EQ(zone.Height(), hauteurGrille);
  EXPECT_EQ(f.ListeAbsRet->Left(), 3);
}

TEST_F(GrilleAbsRetElevePage, ADayButtonFillsTheDayAndEmptiesItAgain) {
  TFicheGrilleAbsRetEleve& f = Ouvrir({eleve});
  ASSERT_TRUE(f.BtnJour[0]->Visible());
  EXPECT_EQ(f.BtnJour[0]->Tag, 0);
  s.click(f.BtnJour[0]);
  EXPECT_EQ(Plages(), (std::vector<TPlage>{{70, 79, motif}}));
  EXPECT_EQ(f.BtnJour[0]->Tag, 1);
  s.advance(600);
  s.click(f.BtnJour[0]);
  EXPECT_TRUE(Plages().empty());
  EXPECT_EQ(f.BtnJour[0]->Tag, 0);
  // Wednesday's afternoon is not worked: its day is full from its morning alone.
  s.click(f.BtnJour[2]);
  EXPECT_EQ(Plages(), (std::vector<TPlage>{{90, 94, motif}}));
}

TEST_F(GrilleAbsRetElevePage, TheWeekButtonsMoveTheShownWeeksWithinTheYear) {
  TFicheGrilleAbsRetEleve& f = Ouvrir({eleve});
  NouvelleAbsence(eleve, 140, 141, motif);  // week 3
  EXPECT_EQ(Lignes(f), 0);
  s.click(f.BtnSemaineSuivante);
  EXPECT_TRUE(EtatAbsRet().SemainesAffichees.Contient(3));
  EXPECT_FALSE(EtatAbsRet().SemainesAffichees.Contient(2));
  EXPECT_EQ(Lignes(f), 1);
  s.click(f.BtnSemainePrecedente);
  s.click(f.BtnSemainePrecedente);
  EXPECT_TRUE(EtatAbsRet().SemainesAffichees.Contient(1));
  EXPECT_FALSE(f.BtnSemainePrecedente->Enabled()) << "no week before the first";
}

TEST_F(GrilleAbsRetElevePage, TheLatenessColumnsAndTheirEdits) {
  const uint32_t bus = NouveauMotifRetard("Bus");
  const uint32_t r = NouveauRetard(eleve, 70, bus);  // 5 minutes
  TFicheGrilleAbsRetEleve& f = Ouvrir({eleve});
  f.ChoisirMode(1);
  TLumStringList& l = *f.ListeAbsRet->Liste();
  EXPECT_NE(l.DonnerNumeroColonne("1"), -1) << "the name column with one student";
  ASSERT_EQ(Lignes(f), 1);
  const auto cellule = [&](TLumStringList& liste, const char* nom, int32_t row) {
    const TRect c = liste.DonnerRectCellule(liste.DonnerPositionAffichageColonne(liste.DonnerNumeroColonne(nom)) - 1, row);
    return TPoint{(c.Left + c.Right) / 2, (c.Top + c.Bottom) / 2};
  };
  // A negative duration is stored as 0, which then shows "-".
  s.script("duree", [](TSessionHeadless& x) {
    x.key(VK_END);
    for (int i = 0; i < 5; ++i) x.key(VK_BACK);
    x.typeText("-3");
    x.key(VK_RETURN);
  });
  s.advance(600);
  s.doubleClick(&l, cellule(l, "3", 2));
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_EQ(+Retard(r).Duree, 0u);
  ASSERT_TRUE(PositionnerXi(LignesAbsRet, 1, 1));
  {
    TTableDomaine::TPosition p(TableRetard());
    ASSERT_TRUE(PositionnerRetard(r));
    EXPECT_EQ(DonnerTexteDureeRetard(), "-");
  }
  // The summary's settled column inverts the lateness's settled mark.
  s.click(f.BtnResume);
  ASSERT_TRUE(f.PanelResume->Visible());
  const uint8_t avant = Retard(r).Reglee;
  s.advance(600);
  s.doubleClick(f.ListeResume, cellule(*f.ListeResume, "03", 1));
  EXPECT_EQ(+Retard(r).Reglee, avant ? 0 : 1);
}

TEST_F(GrilleAbsRetElevePage, TheSettledMarkAndTheDurationNeedTheManagementRight) {
  // The SMS right alone leaves the list's edits open, but none of these may change anything.
  const uint32_t r = NouveauRetard(eleve, 70, NouveauMotifRetard("Bus"));
  const uint32_t a = NouvelleAbsence(eleve, 71, 72, motif);
  TDroitsAdministration d;
  d.AccesAbsences = d.AutoriserSMS = 1;
  ModifierDroitsSession(d);
  TFicheGrilleAbsRetEleve& f = Ouvrir({eleve});
  TLumStringList& l = *f.ListeAbsRet->Liste();
  EXPECT_NE(l.LumOptions() & AvecModification, 0);
  const auto cellule = [&](const char* nom) {
    const TRect c = l.DonnerRectCellule(l.DonnerPositionAffichageColonne(l.DonnerNumeroColonne(nom)) - 1, 2);
    return TPoint{(c.Left + c.Right) / 2, (c.Top + c.Bottom) / 2};
  };
  const uint8_t regleeAbsence = Absence(a).Reglee;
  s.advance(600);
  s.doubleClick(&l, cellule("6"));
  EXPECT_EQ(+Absence(a).Reglee, regleeAbsence);
  f.ChoisirMode(1);
  const TArticleRetard avant = Retard(r);
  s.advance(600);
  s.doubleClick(&l, cellule("6"));
  s.advance(600);
  s.doubleClick(&l, cellule("3"));
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_EQ(+Retard(r).Reglee, +avant.Reglee);
  EXPECT_EQ(+Retard(r).Duree, +avant.Duree);
}

TEST_F(GrilleAbsRetElevePage, TheSmsCommandGoesToTheGridsStudents) {
  // No list and no punishment or sanction entry shown: the grid's selection, one student, kind 0.
  std::vector<std::string> envois;
  CrochetsEcrans().PublipostageElevesRassembles.Installer("essai", [&envois](TListeNumeros& l, int32_t genre) {
    envois.push_back("grille " + std::to_string(l.nombre) + " " + std::to_string(genre));
  });
  TDroitsAdministration d;
  d.AccesAbsences = d.SaisieAbsence = d.EnvoiSMSEleveDivers = 1;
  ModifierDroitsSession(d);
  ParametresBase().NumeroEtablissement.Ecrire("0123456A");
  Ouvrir({eleve});
  LancerEnvoiDeSMS();
  EXPECT_EQ(envois, std::vector<std::string>{"grille 1 0"});
  CrochetsEcrans().PublipostageElevesRassembles.Retirer("essai");
  ParametresBase().NumeroEtablissement.Ecrire("");
}

// The reasons' combo draws each item itself: a swatch of the reason's colour over the left tenth,
// then its code and label; item 0, white, a reason not yet known.
TEST_F(GrilleAbsRetElevePage, TheReasonsComboDrawsEachReasonWithItsColour) {
  ASSERT_TRUE(ModifierCouleurMotif(TGenreListeMotifs::Absences, motif, 0x80C0FF));
  TFicheGrilleAbsRetEleve& f = Ouvrir({eleve});
  const int rang = int(DonnerPositionArticleXi(TableMotifAbsence().Xi(), motif, 2));
  ASSERT_GT(rang, 0);
  ASSERT_GT(f.ComboMotifs->Items().Count(), rang);
  const std::string code = CopieArticle<TArticleMotifAbsence>(TableMotifAbsence(), motif).Code.Lire();
  struct Cas {
    int index;
    TColor carre;
    std::string texte;
  };
  for (const Cas& c : {Cas{0, clWhite, "Motif non encore connu"}, Cas{rang, TColor(0x80C0FF), code + " Maladie courte"}}) {
    TBitmap image(180, 18);
    std::vector<std::string> textes;
    const TObservateurTextes avant = DefinirObservateurTextes([&](const TTexteDessine& t) { textes.push_back(t.Texte); });
    f.ComboMotifs->DessinerLigne(image.Canvas(), c.index, {0, 0, 180, 18}, 0);
    DefinirObservateurTextes(avant);
    EXPECT_EQ(textes, std::vector<std::string>{c.texte}) << c.index;
    EXPECT_EQ(image.Pixel(8, 9), c.carre) << c.index;
    EXPECT_EQ(image.Pixel(100, 1), clWhite) << c.index;
  }
}

// At every window width class, with the screens' normal and large fonts, in each mode with one
// student and with two, the list shows its titles and rows whole; its font, rows and columns follow
// the size classes' tables.
TEST_F(GrilleAbsRetElevePage, TheListFollowsTheSizeClassesAndShowsItsTextsWhole) {
  const uint32_t autre = NouvelEleve("MARTIN-DELACROIX");
  ASSERT_NE(NouvelleAbsence(eleve, 70, 88, motif), 0u);  // Monday 08h00 to Tuesday 17h00
  ASSERT_NE(NouvelleAbsence(autre, 72, 73, motif), 0u);
  ASSERT_NE(NouveauRetard(eleve, 71, NouveauMotifRetard("Bus en retard")), 0u);
  TFicheGrilleAbsRetEleve& f = Ouvrir({eleve});
  TLumStringList& l = *f.ListeAbsRet->Liste();
  const std::vector<std::vector<uint32_t>> selections = {{eleve}, {eleve, autre}};
  for (const bool grande : {false, true}) {
    GrandePoliceEcrans = grande;
    for (int32_t classe = 1; classe <= 6; ++classe) {
      ClasseLargeurFenetre = ClasseHauteurFenetre = classe;
      for (uint8_t mode = 0; mode <= 3; ++mode) {
        for (const auto& eleves : selections) {
          const std::string cas = "class " + std::to_string(classe) + (grande ? " large" : "") + ", mode " +
                                  std::to_string(mode) + ", " + std::to_string(eleves.size()) + " student(s)";
          f.DefinirEleves(eleves);
          f.ChoisirMode(mode);
          s.processMessages();
          EXPECT_EQ(l.Font().Size(), TailleFonteListeClasses(uint8_t(classe), grande)) << cas;
          EXPECT_EQ(l.DefaultRowHeight(), HauteurLigneListeClasses(uint8_t(classe))) << cas;
          EXPECT_EQ(ControlerAjustementFiche(f), std::vector<std::string>()) << cas;
        }
      }
    }
  }
  GrandePoliceEcrans = false;
  // The reason column of one student's absences, from the table, wider with wider windows.
  const auto largeurMotif = [&](int32_t classe) {
    ClasseLargeurFenetre = classe;
    f.DefinirEleves({eleve});
    f.ChoisirMode(0);
    return l.DonnerLargeurColonne(l.DonnerNumeroColonne("3"));
  };
  EXPECT_EQ(largeurMotif(6), LargeurColonneListeAbsRet(0, false, "3", 6));
  EXPECT_LT(largeurMotif(1), largeurMotif(6));
}

// In every mode the list's first title row carries only the groups' titles: over a column in no
// group it stays empty, the column's own title standing once, on the second row.
TEST_F(GrilleAbsRetElevePage, TheFirstTitleRowIsEmptyOverTheColumnsInNoGroup) {
  ASSERT_NE(NouvelleAbsence(eleve, 70, 88, motif), 0u);
  ASSERT_NE(NouveauRetard(eleve, 71, NouveauMotifRetard("Bus en retard")), 0u);
  ClasseLargeurFenetre = ClasseHauteurFenetre = 6;
  TFicheGrilleAbsRetEleve& f = Ouvrir({eleve});
  TLumStringList& l = *f.ListeAbsRet->Liste();
  const struct {
    uint8_t mode;
    std::vector<std::string> sansGroupe;  // the columns in no group, in their shown order
  } cas[] = {
      {0, {"4", "5", "6"}},
      {1, {"3", "4", "5", "6"}},
      {2, {"3", "4"}},
      {3, {"ColInfDuree", "ColInfAccomp", "ColInfComm"}},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE("mode " + std::to_string(c.mode));
    f.ChoisirMode(c.mode);
    s.processMessages();
    l.Perform(WM_HSCROLL, SB_TOP);
    TBitmap image = s.render(f);
    // The colours met inside a cell of title row `row`, clipped to the list's client area.
    const auto couleurs = [&](int32_t position, int32_t row) {
      std::vector<TColor> vues;
      TRect r = l.DonnerRectCellule(position - 1, row);
      r.Right = std::min(r.Right, l.ClientWidth());
      for (int32_t y = r.Top + 1; y < r.Bottom - 1; ++y)
        for (int32_t x = r.Left + 1; x < r.Right - 1; ++x) {
          const TPoint o = l.ClientToScreen({x, y});
          const TColor p = image.Canvas().GetPixel(o.X - f.Left(), o.Y - f.Top());
          if (std::find(vues.begin(), vues.end(), p) == vues.end()) vues.push_back(p);
        }
      return vues;
    };
    std::vector<std::string> sansGroupe;
    for (int32_t position = 1; l.DonnerColonneAPosition(position) >= 0; ++position) {
      std::string nom;
      l.DonnerNomColonneAPosition(position, nom);
      TRect etendue = l.DonnerRectCellule(position - 1, 0);
      if (l.CalculerRectGroupeTitre(nom, position, etendue, 0) != 0) continue;
      sansGroupe.push_back(nom);
      if (l.DonnerRectCellule(position - 1, 0).Left + 8 > l.ClientWidth()) continue;  // scrolled out
      SCOPED_TRACE(nom);
      EXPECT_EQ(couleurs(position, 0).size(), 1u) << "the first title row holds only its background";
      EXPECT_GT(couleurs(position, 1).size(), 1u) << "the second title row shows the column's title";
    }
    EXPECT_EQ(sansGroupe, c.sansGroupe);
  }
}

// A list whose columns do not all fit shows the horizontal bar, which brings its last column
// whole into view; a list whose columns fit shows none.
TEST_F(GrilleAbsRetElevePage, ColumnsPastTheEdgeScrollIntoView) {
  ASSERT_TRUE(ModifierCouleurMotif(TGenreListeMotifs::Absences, motif, 0x80C0FF));  // orange
  ASSERT_NE(NouvelleAbsence(eleve, 70, 88, motif), 0u);
  ASSERT_NE(NouveauRetard(eleve, 71, NouveauMotifRetard("Bus en retard")), 0u);
  TFicheGrilleAbsRetEleve& f = Ouvrir({eleve});
  TLumStringList& l = *f.ListeAbsRet->Liste();
  int32_t coupees = 0, entieres = 0, classeCoupee = 0;
  uint8_t modeCoupe = 0;
  for (int32_t classe = 1; classe <= 6; ++classe) {
    ClasseLargeurFenetre = ClasseHauteurFenetre = classe;
    for (uint8_t mode = 0; mode <= 3; ++mode) {
      const std::string cas = "class " + std::to_string(classe) + ", mode " + std::to_string(mode);
      f.DefinirEleves({eleve});
      f.ChoisirMode(mode);
      s.processMessages();
      ASSERT_GT(l.ColCount(), 0) << cas;
      const int32_t derniere = l.ColCount() - 1;
      // The last column shown whole: right of the first, at its own width.
      const auto entiere = [&] {
        const TRect r = l.DonnerRectCellule(derniere, l.FixedRows());
        return r.Left > 0 && r.Width() == l.DonnerLargeurColonneGrille(derniere);
      };
      l.Perform(WM_HSCROLL, SB_TOP);
      const bool coupe = !entiere();
      EXPECT_EQ(l.ScrollInfo(SB_HORZ).Visible, coupe) << cas;
      (coupe ? coupees : entieres) += 1;
      if (coupe && classeCoupee == 0) classeCoupee = classe, modeCoupe = mode;
      l.Perform(WM_HSCROLL, SB_BOTTOM);
      EXPECT_TRUE(entiere()) << cas;
      l.Perform(WM_HSCROLL, SB_TOP);
      EXPECT_EQ(l.LeftCol(), l.FixedCols()) << cas;
    }
  }
  // Both kinds are met over the size classes.
  EXPECT_GT(coupees, 0);
  EXPECT_GT(entieres, 0);
  // The first cut list, scrolled to its last column.
  ASSERT_GT(classeCoupee, 0);
  ClasseLargeurFenetre = ClasseHauteurFenetre = classeCoupee;
  f.DefinirEleves({eleve});
  f.ChoisirMode(modeCoupe);
  s.processMessages();
  l.Perform(WM_HSCROLL, SB_BOTTOM);
  s.processMessages();
  VerifierImageReference(s, f, "grille_abs_ret_eleve_defilee");
}

TEST_F(GrilleAbsRetElevePage, Snapshot) {
  ASSERT_TRUE(ModifierCouleurMotif(TGenreListeMotifs::Absences, motif, 0x80C0FF));  // orange
  TFicheGrilleAbsRetEleve& f = Ouvrir({eleve});
  Glisser(f, 0, 0, 1);
  Glisser(f, 3, 2, 6);
  ASSERT_EQ(Lignes(f), 2);
  VerifierImageReference(s, f, "grille_abs_ret_eleve");
}

}  // namespace
}  // namespace korvale
