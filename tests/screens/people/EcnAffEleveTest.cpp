#include "screens/people/EcnAffEleve.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "domain/grades/KorNoteDEleve.h"
#include "domain/orders/KorOrdreReseau.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/reference/KorRelationGroupeEleve.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorCours.h"
#include "foundation/text/ChaineUnicode.h"
#include "network/orders/OrdreReseau.h"
#include "screens/general/EcnPeriode.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/RegistresFiches.h"
#include "screens/general/SelectionDeTest.h"
#include "screens/people/EcnChangementClasse.h"
#include "screens/people/KorEleveListe.h"
#include "tests/domain/grades/NotesDeTest.h"
#include "tests/domain/reference/ModeleServiceDeTest.h"
#include "tests/screens/general/HoteEcransDeTest.h"
#include "ui/ReferencesImages.h"
#include "ui/grids/GrilleZoom.h"

namespace korvale {
namespace {

using essai::JourScolaire;

// ---------------------------------------------------------------- the title

TEST(TitreListeElevesClasse, ByModeSelectionAndPeriod) {
  const auto faits = [](uint8_t mode, uint32_t n) {
    TFaitsTitreAffEleve f;
    f.Mode = mode;
    f.NombreSelectionnes = n;
    f.Nom = "6A";
    f.EffectifPeriode = 1;
    f.EffectifAnnee = 2;
    return f;
  };
  struct Cas {
    TFaitsTitreAffEleve faits;
    std::string texte;
    bool bouton;
  };
  TFaitsTitreAffEleve historique = faits(ModeAffEleveClasses, 1);
  historique.Historique = true;
  TFaitsTitreAffEleve trimestre = faits(ModeAffEleveClasses, 1);
  trimestre.TouteLAnnee = false;
  trimestre.GenrePeriode = 2;
  trimestre.NumeroPeriode = 2;
  TFaitsTitreAffEleve annee = trimestre;
  annee.NumeroPeriode = 6;
  TFaitsTitreAffEleve dates = trimestre;
  dates.GenrePeriode = 3;
  dates.Debut = JourScolaire(1, 6);
  dates.Fin = JourScolaire(3, 28);
  TFaitsTitreAffEleve coursGroupe = faits(ModeAffEleveCours, 1);
  coursGroupe.CoursAvecGroupe = true;
  coursGroupe.Nom = "G1";
  const Cas cas[] = {
      {faits(ModeAffEleveClasses, 0), "S\xE9lectionnez une classe dans la liste", false},
      {faits(ModeAffEleveClasses, 2), "El\xE8ves des classes s\xE9lectionn\xE9" "es", true},
      {faits(ModeAffEleveClasses, 1), "El\xE8ves de la classe 6A : 1 / 2", true},
      {historique, "6A (classe historique)", false},
      {trimestre, "El\xE8ves de la classe 6A au 2\xE8me trimestre : 1 / 2", true},
      {annee, "El\xE8ves de la classe 6A sur l'ann\xE9" "e : 1 / 2", true},
      {dates, "El\xE8ves de la classe 6A du " + DateCourteVersTexte(dates.Debut) + " au " + DateCourteVersTexte(dates.Fin) +
                  " : 1 / 2",
       true},
      {faits(ModeAffEleveGroupes, 0), "S\xE9lectionnez un groupe dans la liste", true},
      {faits(ModeAffEleveGroupes, 3), "El\xE8ves des groupes s\xE9lectionn\xE9s", true},
      {faits(ModeAffEleveCours, 0), "S\xE9lectionnez un cours dans la grille", false},
      {coursGroupe, "El\xE8ves du groupe G1 : 1 / 2", true},
  };
  for (const Cas& c : cas) {
    const TTitreAffEleve t = TitreListeElevesClasse(c.faits);
    EXPECT_EQ(t.Texte, c.texte);
    EXPECT_EQ(t.BoutonOption, c.bouton) << c.texte;
  }
}

// ---------------------------------------------------------------- the window

// January to March as the displayed period.
struct EcnAffEleveSourceHiver : TSourceListeEleves {
  void DonnerPeriode(uint8_t, double& debut, double& fin) override {
    debut = JourScolaire(1, 6);
    fin = JourScolaire(3, 28);
  }
};

// Class 6A: RESTE over the year, PARTI until November (then 6B).
class ListeElevesClasse : public essai::SelectionDeTest {
 protected:
  void AvantBase() override {
    SelectionDeTest::AvantBase();
    crochetsCours_ = CrochetsCours();
    InitialiserCours();
  }
  void SetUp() override {
    SelectionDeTest::SetUp();
    EnregistrerFicheChangementClasse();
    hoteEcrans = std::make_unique<THoteEcransEssai>();
    etatMembres = EtatListeEleves();
    EtatListeEleves().Source = &source;
    EtatListeEleves().AfficherTousLesEleves = 1;
    a = CreerC("6A");
    b = CreerC("6B");
    reste = CreerE("RESTE");
    parti = CreerE("PARTI");
    EXPECT_TRUE(CreerRelationClasseEleve(a, reste, S, FIN_DES_TEMPS));
    EXPECT_TRUE(CreerRelationClasseEleve(a, parti, S, JourScolaire(11, 30)));
    EXPECT_TRUE(CreerRelationClasseEleve(b, parti, JourScolaire(12, 1), FIN_DES_TEMPS));
    OngletCourant = 2;
    Selectionner(3, {a});
  }
  void TearDown() override {
    MasquerFicheAffichageEleve();
    LibererFichesALiberer();
    DetruireFichesEnAttente();
    EtatAffEleve() = {};
    ChoisirElevesAAjouter = choisir;
    CoursSelectionneGrilleZoom() = 0;
    EtatListeEleves() = etatMembres;
    SelectionPeriodeEcrans() = periode;
    for (uint8_t g : {3, 4, 5}) LibererListeNumeros(ListesAnnexes[g].Selection);
    hoteEcrans.reset();
    SelectionDeTest::TearDown();
    for (uint32_t famille : {0x460000u, 0x470000u}) EnregistrerFamilleRequetes(famille, 0, nullptr);
    CrochetsCours() = crochetsCours_;
  }
  static void Selectionner(uint8_t genre, const std::vector<uint32_t>& numeros) {
    GenreListeAnnexe = genre;
    ReinitialiserListeNumeros(ListesAnnexes[genre].Selection);
    for (uint32_t n : numeros) AjouterDansListeNumeros(n, ListesAnnexes[genre].Selection);
  }
  // The member rows in the list's order: surname and whether outside the period.
  static std::vector<std::pair<std::string, int>> Lignes() {
    std::vector<std::pair<std::string, int>> v;
    PXi t = EtatListeEleves().Table;
    for (bool ok = LirePremierXi(t, 2); ok; ok = LireSuivantXi(t, 2))
      v.emplace_back(EleveListeCourant().NomEleve.Lire(), EleveListeCourant().HorsPeriode);
    return v;
  }
  static std::string Titre() { return UTF8VersPageDeCode(FicheAffichageEleve->PanelTitreEleve->Caption(), kPageDeCode1252); }
  static std::string Cellule(const std::string& colonne, uint32_t ligne) {
    std::string t;
    FicheAffichageEleve->Gestion().DonnerTexteCelluleAPosition(colonne, ligne, t);
    return t;
  }

  static inline const double S = JourScolaire(9, 2);
  EcnAffEleveSourceHiver source;
  TEtatListeEleves etatMembres;
  TEtatSelectionPeriode periode = SelectionPeriodeEcrans();
  std::unique_ptr<THoteEcransEssai> hoteEcrans;
  std::function<bool(TControl*, std::vector<uint32_t>&)> choisir = ChoisirElevesAAjouter;
  TCrochetsCours crochetsCours_;
  uint32_t a = 0, b = 0, reste = 0, parti = 0;
};

TEST_F(ListeElevesClasse, TheWholeYearShowsTheLeaverInItalicAndCountsTheTwo) {
  AfficherFicheAffichageEleve();
  EXPECT_EQ(Lignes(), (std::vector<std::pair<std::string, int>>{{"PARTI", 1}, {"RESTE", 0}}));
  EXPECT_EQ(Titre(), "El\xE8ves de la classe 6A : 1 / 2");
  EXPECT_TRUE(FicheAffichageEleve->CmdOptionEleves->Visible());
  // The leaver is drawn in italic, the other plainly.
  TCanvas& c = FicheAffichageEleve->ListeEleve->Liste()->Canvas();
  for (const auto& [ligne, style] : {std::pair{1u, TFontStyles(fsItalic)}, std::pair{2u, TFontStyles(0)}}) {
    FicheAffichageEleve->OptionsColonnes().PreparerCellule(c, "ColNomEleve", ligne);
    EXPECT_EQ(c.Font.Style, style) << ligne;
  }
  // The leaver shows his dates in the class over the year, the other his dates in the period.
  EXPECT_EQ(Cellule("ColDateFin", 1), DateCourteVersTexte(JourScolaire(11, 30)));
  EXPECT_EQ(Cellule("ColDateFin", 2), DateCourteVersTexte(JourScolaire(3, 28)));
  // Only the period: the leaver goes.
  FicheAffichageEleve->CBOptionsAffichage->SetChecked(true);
  FicheAffichageEleve->CBOptionsAffichageClick(nullptr);
  EXPECT_EQ(Lignes(), (std::vector<std::pair<std::string, int>>{{"RESTE", 0}}));
}

// Through the window: the option button shows the check box, whose click keeps only the students
// of the period.
TEST_F(ListeElevesClasse, TheCheckBoxShowsOnlyThePeriodStudents) {
  SelectionPeriodeEcrans().Genre = 3;
  TFicheAffichageEleve& f = *AfficherFicheAffichageEleve();
  f.SetBounds(0, 0, 560, 200);
  session->processMessages();
  EXPECT_FALSE(f.CBOptionsAffichage->Visible());
  session->click(f.CmdOptionEleves);
  ASSERT_TRUE(f.CBOptionsAffichage->Visible());
  EXPECT_FALSE(f.CBOptionsAffichage->Checked());
  VerifierImageReference(*session, f, "liste_eleves_classe");
  session->click(f.CBOptionsAffichage);
  EXPECT_EQ(EtatListeEleves().AfficherTousLesEleves, 0);
  EXPECT_EQ(Lignes(), (std::vector<std::pair<std::string, int>>{{"RESTE", 0}}));
  EXPECT_EQ(Titre(), "El\xE8ves de la classe 6A du " + DateCourteVersTexte(JourScolaire(1, 6)) + " au " +
                         DateCourteVersTexte(JourScolaire(3, 28)) + " : 1 / 2");
}

TEST_F(ListeElevesClasse, AHistoricalClassHidesTheOptionButton) {
  {
    TTableDomaine::TPosition position(TableClasse());
    ASSERT_TRUE(LireArticleXi(TableClasse().Xi(), a));
    ASSERT_TRUE(ModifierHistoriqueClasse(1));
  }
  AfficherFicheAffichageEleve();
  EXPECT_EQ(Titre(), "6A (classe historique)");
  EXPECT_FALSE(FicheAffichageEleve->CmdOptionEleves->Visible());
}

// The same with the units a grade stands on; NOTE is in 6B over the year with a grade there in
// March, inside the displayed period.
class ListeElevesClasseNotes : public ListeElevesClasse, public essai::NotesDeTest {
 protected:
  void AvantBase() override {
    ListeElevesClasse::AvantBase();
    EnregistrerUnitesNotes();
  }
  void SetUp() override {
    ListeElevesClasse::SetUp();
    note = CreerE("NOTE");
    EXPECT_TRUE(CreerRelationClasseEleve(b, note, S, FIN_DES_TEMPS));
    const uint32_t maths = essai::NouveauServicePrincipal(CreerM("MATHS"), CreerP("MARTIN"), b, 0);
    ASSERT_NE(maths, 0u);
    ASSERT_TRUE(Noter(maths, note, JourScolaire(3, 10)));
  }
  void TearDown() override {
    ListeElevesClasse::TearDown();
    OublierUnitesNotes();
  }
  uint32_t note = 0;
};

// A student without class joins 6A from the year's first day without a window; one with a
// class and grades this year goes through the class change window.
TEST_F(ListeElevesClasseNotes, AddingStudentsDirectlyOrThroughTheClassChange) {
  const uint32_t nouveau = CreerE("NOUVEAU");
  AfficherFicheAffichageEleve();
  ChoisirElevesAAjouter = [=](TControl*, std::vector<uint32_t>& eleves) {
    eleves = {nouveau};
    return true;
  };
  AjouterElevesListeClasse();
  EXPECT_EQ(session->pendingScripts(), 0u);
  EXPECT_EQ(DonnerClasseDeEleveALaDate(nouveau, S), a);

  ChoisirElevesAAjouter = [=, this](TControl*, std::vector<uint32_t>& eleves) {
    eleves = {note};
    return true;
  };
  bool fenetre = false;
  session->script("changement", [&fenetre](TSessionHeadless& x) {
    fenetre = true;
    x.click(&x.find("BtnCreerValider"));
  });
  AjouterElevesListeClasse();
  EXPECT_TRUE(fenetre);
  EXPECT_EQ(session->pendingScripts(), 0u);
  // The window decides: it moves the student from the day after his last grade, which stays in
  // his former class; nothing is assigned directly from the year's first day.
  EXPECT_EQ(DonnerClasseDeEleveALaDate(note, S), b);
  EXPECT_EQ(DonnerClasseDeEleveALaDate(note, JourScolaire(3, 10)), b);
  EXPECT_EQ(DonnerClasseDeEleveALaDate(note, JourScolaire(3, 11)), a);
}

// A student with grades and a class this year is not moved by a plain assignment: the refusal
// is reported (alone and in a list), nothing changes, and a student without grades still moves.
TEST_F(ListeElevesClasseNotes, AnAssignmentOfAGradedStudentIsRefusedAndChangesNothing) {
  const size_t avant = TableRelationClasseEleve().Nombre();
  EXPECT_FALSE(AffecterEleveAClasse(note, a, S, S + 364));
  EXPECT_EQ(TableRelationClasseEleve().Nombre(), avant);
  EXPECT_EQ(DonnerClasseDeEleveALaDate(note, S), b);

  TListeNumeros liste;
  InitialiserListeNumeros(liste);
  for (uint32_t e : {reste, note}) AjouterEnFinDeListeNumeros(e, liste);
  EXPECT_EQ(AffecterElevesAClasse(liste, b, S, S + 364), std::vector<uint32_t>{note});
  LibererListeNumeros(liste);
  EXPECT_EQ(DonnerClasseDeEleveALaDate(reste, S), b);
  EXPECT_EQ(DonnerClasseDeEleveALaDate(note, S), b);
  EXPECT_EQ(DonnerClasseDeEleveALaDate(note, S + 100), b);
}

// A course of a group on the course display: the group's members and dates, and the group
// becomes the only selected group.
TEST_F(ListeElevesClasse, AGroupCourseShowsTheGroupDatesAndSelectsTheGroup) {
  const uint32_t g = CreerG("G1"), autre = CreerG("G2");
  AffecterEleveAGroupe(reste, g, JourScolaire(10, 1), JourScolaire(2, 28));
  TArticleCours c{};
  c.Groupe = g;
  c.Place = 1;
  c.Duree = 2;
  c.Alternance = 2;
  c.Domaine.Ajouter(1);
  ASSERT_TRUE(CreerCours(c));
  CoursSelectionneGrilleZoom() = TableCours().NumeroCourant();
  Selectionner(4, {autre});
  Selectionner(3, {a});
  OngletCourant = 6;
  AfficherFicheAffichageEleve();
  EXPECT_EQ(Lignes(), (std::vector<std::pair<std::string, int>>{{"RESTE", 0}}));
  EXPECT_EQ(Titre(), "El\xE8ves du groupe G1 : 1 / 1");
  EXPECT_EQ(Cellule("ColDateDebut", 1), DateCourteVersTexte(JourScolaire(1, 6)));
  EXPECT_EQ(Cellule("ColDateFin", 1), DateCourteVersTexte(JourScolaire(2, 28)));
  EXPECT_TRUE(EtatAffEleve().CoursAvecGroupe);
  ASSERT_EQ(ListesAnnexes[4].Selection.nombre, 1u);
  EXPECT_EQ(DonnerElementListeNumeros(ListesAnnexes[4].Selection, 1), g);
  // No class for the course: the class column shows, the first name does not.
  EXPECT_TRUE(FicheAffichageEleve->ListeEleve->Liste()->EstColonneVisibleParNom("ColClasseEleve"));
  EXPECT_FALSE(FicheAffichageEleve->ListeEleve->Liste()->EstColonneVisibleParNom("ColPrenomEleve"));
}

}  // namespace
}  // namespace korvale
