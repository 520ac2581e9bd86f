#include "screens/people/EcnEleve.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "domain/grades/KorExamenScolaire.h"
#include "domain/grades/KorNoteDEleve.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/reference/KorRelationGroupeEleve.h"
#include "domain/reference/KorRelationMatiereEleve.h"
#include "domain/structure/KorMatiere.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleveParcours.h"
#include "foundation/system/DateHeure.h"
#include "screens/general/EcnListeClasses.h"
#include "screens/general/EcnPeriode.h"
#include "screens/general/HoteEcransDeTest.h"
#include "screens/general/KorColon.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/SelectionDeTest.h"
#include "tests/domain/grades/NotesDeTest.h"
#include "tests/domain/reference/ModeleServiceDeTest.h"
#include "screens/people/EcnChangementClasse.h"
#include "screens/people/EcnListeGroupes.h"
#include "ui/ReferencesImages.h"
#include "ui/forms/AjustementFiches.h"
#include "ui/messages/VclDialogue.h"

namespace korvale {
namespace {

using essai::JourScolaire;

std::vector<uint32_t> EcnEleveTestListe(const TListeNumeros& liste) {
  return std::vector<uint32_t>(liste.valeurs, liste.valeurs + liste.nombre);
}

// The messages shown, answered by `ReponseListeEleves`.
std::vector<std::string> MessagesListeEleves;
int32_t ReponseListeEleves = mrYes;
int32_t MessageListeElevesDeTest(bool, const std::string& texte, const std::string& titre, uint8_t, uint8_t, TControl*,
                                 int32_t, int32_t, int32_t, bool) {
  MessagesListeEleves.push_back(titre.empty() ? texte : titre + ": " + texte);
  return ReponseListeEleves;
}

// Three classes and two groups; the students side list, the classes and the groups side lists
// over them; the messages caught.
class ListeElevesLaterale : public essai::SelectionDeTest {
 protected:
  void AvantBase() override {
    SelectionDeTest::AvantBase();
    InitialiserRelationMatiereEleve();
  }
  void SetUp() override {
    SelectionDeTest::SetUp();
    hote = std::make_unique<THoteEcransEssai>();
    ancien = CrochetAfficherMessage;
    CrochetAfficherMessage = &MessageListeElevesDeTest;
    MessagesListeEleves.clear();
    ReponseListeEleves = mrYes;
    OngletCourant = 2;
    GenreListeAnnexe = 5;
    ContextePeriodeEcrans().DebutAnnee = S;
    ContextePeriodeEcrans().FinAnnee = S + 364;
    c4A = CreerC("4A");
    c3B = CreerC("3B");
    g1 = CreerG("LATIN");
    g2 = CreerG("GREC");
    CreerFicheListeClasses();
    CreerFicheListeGroupes();
    CreerFicheListeEleves();
    FicheListeEleves->SetBounds(0, 0, 220, 400);   // the window at its designed size
    FicheListeEleves->Show();
    session->processMessages();
  }
  void TearDown() override {
    EvenementsEleveEntreDates().Vider();
    LibererFicheListeEleves();
    LibererFicheListeGroupes();
    LibererFicheListeClasses();
    LibererColonnesListes();
    for (uint8_t k : {3, 4, 5}) LibererListeNumeros(ListesAnnexes[k].Selection);
    CrochetAfficherMessage = ancien;
    ContextePeriodeEcrans() = {};
    hote.reset();
    SelectionDeTest::TearDown();
  }
  // A student (record number), in class `classe` over the year when given.
  uint32_t CreerEleve(const std::string& nom, const std::string& prenom, uint32_t classe = 0) {
    TArticleEleve a = Modele(nom, prenom);
    if (Creer(a) == 0) return 0;
    const uint32_t eleve = TableEleve().NumeroCourant();
    if (classe != 0) {
      EXPECT_TRUE(CreerRelationClasseEleve(classe, eleve, S, S + 364));
    }
    return eleve;
  }
  template <class F>
  void Changer(uint32_t eleve, F changer) {
    EnMemoire<TArticleEleve>(TableEleve(), eleve, changer);
  }
  // The students in row order.
  static std::vector<uint32_t> Lignes() {
    std::vector<uint32_t> v;
    for (uint32_t l = 1; TableTriEleves && PositionnerXi(TableTriEleves, 1, l); ++l)
      v.push_back(uint32_t(LigneDeTri(TableTriEleves).Numero));
    return v;
  }
  void Trier(const std::string& premiere, const std::string& seconde) {
    FicheListeEleves->ListeEleves->DefinirColonneTri(1, premiere);
    FicheListeEleves->ListeEleves->DefinirColonneTri(2, seconde);
    RemplirListeEleves();
  }
  void Cliquer(int32_t ligne, TShiftState etat = 0) {
    TLumStringList& l = FicheListeEleves->Liste();
    session->advance(600);
    const TRect r = l.DonnerRectCellule(0, ligne + l.FixedRows() - 1);
    session->click(&l, {r.Left + 5, r.Top + 5}, mbLeft, etat);
  }

  static inline const double S = JourScolaire(9, 2);
  std::unique_ptr<THoteEcransEssai> hote;
  TRoutineAfficherMessage ancien = nullptr;
  uint32_t c4A = 0, c3B = 0, g1 = 0, g2 = 0;
};

// An empty base: no row, 0 out of 0, and the current student copy is a blank record.
TEST_F(ListeElevesLaterale, AnEmptyBaseCountsNothing) {
  RemplirListeEleves();
  EXPECT_TRUE(Lignes().empty());
  EXPECT_NE(FicheListeEleves->LabelEleves->Caption().find("0/0"), std::string::npos)
      << FicheListeEleves->LabelEleves->Caption();
  EXPECT_EQ(FicheListeEleves->TitreSelectionListeEleves->Caption(), "0");
  // A blank record: its coded credentials are drawn at random, the rest is the blank's.
  TArticleEleve blanc;
  InitialiserArticleEleve(blanc);
  EXPECT_EQ(std::memcmp(&blanc, &EleveCourantListe, offsetof(TArticleEleve, Login)), 0);
}

// A student whose current mark is clear is never listed; a no-information student only on tab 1,
// and never in the total.
TEST_F(ListeElevesLaterale, HiddenAndNoInformationStudents) {
  const uint32_t martin = CreerEleve("MARTIN", "Paul");
  const uint32_t cache = CreerEleve("CACHE", "Luc");
  const uint32_t sansInfo = CreerEleve("ANCIEN", "Marc");
  Changer(cache, [](TArticleEleve& a) { a.MarqueCourant = 0; });
  Changer(sansInfo, [](TArticleEleve& a) { a.Historique = 1; });
  const struct {
    uint8_t onglet;
    std::vector<uint32_t> lignes;
    const char* titre;
  } cas[] = {{2, {martin}, "1/1"}, {1, {sansInfo, martin}, "2/1"}};
  for (const auto& c : cas) {
    OngletCourant = c.onglet;
    RemplirListeEleves();
    EXPECT_EQ(Lignes(), c.lignes) << int(c.onglet);
    EXPECT_NE(FicheListeEleves->LabelEleves->Caption().find(c.titre), std::string::npos)
        << FicheListeEleves->LabelEleves->Caption();
  }
}

// First names: a student without one comes last; postcodes: a student without one first. Off
// tabs 1, 10 and 12 the second cursor gives way to the surname.
TEST_F(ListeElevesLaterale, KeysOfTheSortColumns) {
  const uint32_t a = CreerEleve("ALBERT", "");
  const uint32_t b = CreerEleve("BERNARD", "Zoe");
  const uint32_t c = CreerEleve("CHARLES", "Anne");
  Changer(a, [](TArticleEleve& e) { e.CodePostal.Ecrire("75001"); e.Sexe = 1; });
  Changer(c, [](TArticleEleve& e) { e.CodePostal.Ecrire("13001"); e.Sexe = 1; });
  CreerColonnesListes();
  InitialiserColonnesAffichees();
  DefinirDrapeauxColonne(8, "ColEleveCodePostal", true, ColonneAffichee);
  AppliquerColonnesListeEleves();
  // Sex: "F" for ALBERT and CHARLES before "M".
  const struct {
    uint8_t onglet;
    const char *premiere, *seconde;
    std::vector<uint32_t> ordre;
  } cas[] = {
      {1, "ColEleveSexe", "ColElevePrenom", {c, a, b}},
      {2, "ColEleveSexe", "ColElevePrenom", {a, c, b}},
      {12, "ColEleveSexe", "ColElevePrenom", {c, a, b}},
      {2, "ColElevePrenom", "ColEleveNom", {c, b, a}},
      {2, "ColEleveCodePostal", "ColEleveNom", {b, c, a}},
  };
  for (const auto& k : cas) {
    OngletCourant = k.onglet;
    Trier(k.premiere, k.seconde);
    EXPECT_EQ(Lignes(), k.ordre) << int(k.onglet) << " " << k.premiere << " " << k.seconde;
  }
  EXPECT_TRUE(MessagesListeEleves.empty());
}

// Namesakes entered out of order read by first name on every tab, whether the second cursor
// applies there or gives way to the surname.
TEST_F(ListeElevesLaterale, NamesakesReadInOneOrderOnEveryTab) {
  const uint32_t nathan = CreerEleve("ANDRE", "Nathan");
  const uint32_t axel = CreerEleve("ANDRE", "Axel");
  const uint32_t mathis = CreerEleve("ANDRE", "Mathis");
  const uint32_t bruno = CreerEleve("BERTRAND", "Bruno");
  for (uint8_t onglet : {1, 2, 4, 7, 10, 12}) {
    OngletCourant = onglet;
    Trier("ColEleveNom", "ColElevePrenom");
    EXPECT_EQ(Lignes(), (std::vector<uint32_t>{axel, mathis, nathan, bruno})) << int(onglet);
  }
}

// Options: the subjects of ranks 1 to 5 in rank order, up to the first free rank; an option
// column its rank's subject; a student without options last.
TEST_F(ListeElevesLaterale, OptionsColumns) {
  const uint32_t eleve = CreerEleve("MARTIN", "Paul");
  const uint32_t latin = CreerM("LATIN"), grec = CreerM("GREC"), espagnol = CreerM("ESPAGNOL");
  ASSERT_TRUE(CreerRelationMatiereEleve(latin, eleve, 1, false, 1));
  ASSERT_TRUE(CreerRelationMatiereEleve(grec, eleve, 2, false, 1));
  ASSERT_TRUE(CreerRelationMatiereEleve(espagnol, eleve, 4, false, 1));   // after a free rank
  const uint32_t sans = CreerEleve("DURAND", "Anne");
  TLigneDeTri ligne{};
  auto texte = [&](uint32_t e, const char* colonne) {
    TTableDomaine::TPosition position(TableEleve());
    EXPECT_TRUE(LireArticleXi(TableEleve().Xi(), e));
    TTexteCourt<40> cle;
    DonnerCleColonneEleve(GenreColonneEleve(colonne), ligne, cle);
    return DonnerTexteColonneEleve(GenreColonneEleve(colonne), ligne) + "|" + cle.Lire();
  };
  const std::string l = DonnerLibelleMatiereDeReference(latin, false), g = DonnerLibelleMatiereDeReference(grec, false),
                    e = DonnerLibelleMatiereDeReference(espagnol, false);
  EXPECT_EQ(texte(eleve, "ColEleveOptions"), l + ", " + g + "|" + l + ", " + g);
  EXPECT_EQ(texte(eleve, "ColEleveOption2"), g + "|" + g);
  EXPECT_EQ(texte(eleve, "ColEleveOption3"), "|zzzz");
  EXPECT_EQ(texte(eleve, "ColEleveOption4"), e + "|" + e);
  EXPECT_EQ(texte(sans, "ColEleveOptions"), "|zzzz");
}

// A guardian column on a cursor has no key: the message, then both cursors back on surname and
// first name; the list is still filled.
TEST_F(ListeElevesLaterale, AColumnWithoutKeyPutsTheCursorsBack) {
  const uint32_t martin = CreerEleve("MARTIN", "Anne");
  const uint32_t albert = CreerEleve("ALBERT", "Zoe");
  OngletCourant = 1;
  CreerColonnesListes();
  InitialiserColonnesAffichees();
  DefinirDrapeauxColonne(8, "ColEleveResp1Nom", true, ColonneAffichee);
  AppliquerColonnesListeEleves();
  Trier("ColEleveResp1Nom", "ColElevePrenom");
  ASSERT_EQ(MessagesListeEleves.size(), 1u);
  EXPECT_NE(MessagesListeEleves[0].find("tri"), std::string::npos) << MessagesListeEleves[0];
  EXPECT_EQ(FicheListeEleves->ListeEleves->DonnerColonneTri(1), "ColEleveNom");
  EXPECT_EQ(FicheListeEleves->ListeEleves->DonnerColonneTri(2), "ColElevePrenom");
  EXPECT_EQ(PremiereColonneTriEleves, "ColEleveNom");
  // The rows follow the cursors put back: surname first.
  EXPECT_EQ(Lignes(), (std::vector<uint32_t>{albert, martin}));
  // Through the real message box: one modal, answered OK.
  CrochetAfficherMessage = ancien;
  session->scriptResult(mrOk);
  Trier("ColEleveResp1Nom", "ColElevePrenom");
  EXPECT_EQ(session->pendingScripts(), 0u);
  EXPECT_EQ(FicheListeEleves->ListeEleves->DonnerColonneTri(1), "ColEleveNom");
}

// Which columns have a key; passwords never give one, nor a cell text.
TEST_F(ListeElevesLaterale, ColumnsWithAndWithoutKeys) {
  const uint32_t e = CreerEleve("MARTIN", "Paul");
  Changer(e, [](TArticleEleve& a) { a.MotDePasse.Ecrire("SECRET"); });
  ASSERT_TRUE(LireArticleXi(TableEleve().Xi(), e));
  TLigneDeTri ligne{};
  const struct {
    const char* colonne;
    bool avecCle;
  } cas[] = {{"ColEleveNom", true},          {"ColEleveClasse", true},       {"ColEleveFamille", true},
             {"ColEleveMotDePasse", false},  {"ColEleveResp1MDP", false},    {"ColEleveResp2Nom", false},
             {"ColElevePupille", false},     {"ColEleveProvenance", false},  {"ColEleveContact3TelPro", false},
             {"ColEleveJeuCoeff", true},     {"ColEleveInconnue", true}};   // an unknown name is place 0: the surname
  for (const auto& c : cas) {
    TTexteCourt<40> cle;
    cle.Ecrire("avant");
    EXPECT_EQ(DonnerCleColonneEleve(GenreColonneEleve(c.colonne), ligne, cle), c.avecCle) << c.colonne;
    if (!c.avecCle) {
      EXPECT_EQ(cle.Lire(), "avant") << c.colonne;
      EXPECT_EQ(DonnerTexteColonneEleve(GenreColonneEleve(c.colonne), ligne), "") << c.colonne;
    }
  }
  // No coefficient set: the standard one.
  EXPECT_EQ(DonnerTexteColonneEleve(GenreColonneEleve("ColEleveJeuCoeff"), ligne), "Standard");
  EXPECT_EQ(GenreColonneEleve("ColELeveTelPort"), 17);
  EXPECT_EQ(GenreColonneEleve("ColEleveProvenance"), 100);
}

// A click then a Shift-click on two rows: both students in entry 5, their classes and groups
// selected in the other side lists; positions 1 and 2 of the selection make each current, a
// position outside it moves nothing.
TEST_F(ListeElevesLaterale, ClickAndShiftClickSelectTheStudentsAndTheirClassesAndGroups) {
  const uint32_t a = CreerEleve("ALBERT", "Jean", c4A);
  const uint32_t b = CreerEleve("BERNARD", "Zoe", c3B);
  CreerEleve("CHARLES", "Anne", c3B);
  AffecterEleveAGroupe(a, g1, S, S + 364);
  AffecterEleveAGroupe(b, g2, S, S + 364);
  RemplirListeEleves();
  Cliquer(1);
  Cliquer(2, ssShift);
  EXPECT_EQ(EcnEleveTestListe(ListesAnnexes[5].Selection), (std::vector<uint32_t>{a, b}));
  EXPECT_EQ(EcnEleveTestListe(ListesAnnexes[3].Selection), (std::vector<uint32_t>{std::min(c4A, c3B), std::max(c4A, c3B)}));
  EXPECT_EQ(EcnEleveTestListe(ListesAnnexes[4].Selection), (std::vector<uint32_t>{std::min(g1, g2), std::max(g1, g2)}));
  EXPECT_EQ(FicheListeEleves->TitreSelectionListeEleves->Caption(), "2");
  EXPECT_EQ(std::string(EleveCourantListe.Nom.Lire()), "ALBERT");
  PositionnerEleveLigne(2);
  EXPECT_EQ(TableEleve().NumeroCourant(), b);
  PositionnerEleveLigne(1);
  EXPECT_EQ(TableEleve().NumeroCourant(), a);
  PositionnerEleveLigne(3);
  EXPECT_EQ(TableEleve().NumeroCourant(), a);
  PositionnerEleveLigne(0);
  EXPECT_EQ(TableEleve().NumeroCourant(), a);
  // A docked list that is shown answers instead.
  int32_t demandee = 0;
  ListeSelectionEleves() = {[] { return true; }, [&demandee](int32_t l) { demandee = l; }};
  PositionnerEleveLigne(2);
  EXPECT_EQ(demandee, 2);
  EXPECT_EQ(TableEleve().NumeroCourant(), a);
  ListeSelectionEleves() = {};
  // A refill keeps the selection.
  RemplirListeEleves();
  EXPECT_EQ(EcnEleveTestListe(ListesAnnexes[5].Selection), (std::vector<uint32_t>{a, b}));
}

// While a per-student display is shown, the selected rows' positions go to the docked list's
// positions; otherwise those are left alone.
TEST_F(ListeElevesLaterale, PerStudentDisplaysGetThePositionsOfTheSelectedRows) {
  for (const char* nom : {"ALBERT", "BERNARD", "CHARLES"}) CreerEleve(nom, "P");
  RemplirListeEleves();
  bool affiche = true;
  AffichageParEleveAffiche = [&affiche] { return affiche; };
  Cliquer(3);
  Cliquer(1, ssCtrl);
  EXPECT_EQ(EcnEleveTestListe(PositionsListeSelectionEleves), (std::vector<uint32_t>{1, 3}));
  affiche = false;
  Cliquer(2);
  EXPECT_EQ(EcnEleveTestListe(PositionsListeSelectionEleves), (std::vector<uint32_t>{1, 3}));
  AffichageParEleveAffiche = nullptr;
  LibererListeNumeros(PositionsListeSelectionEleves);
}

// The fixture list sorted on class, then surname.
TEST_F(ListeElevesLaterale, SnapshotSortedOnClass) {
  CreerEleve("ALBERT", "Jean", c4A);
  CreerEleve("BERNARD", "Zo\xE9", c3B);
  CreerEleve("CHARLES", "Anne", c3B);
  CreerEleve("DUPONT", "", c4A);
  CreerColonnesListes();
  TraduireTitresColonnes();
  InitialiserColonnesAffichees();
  for (const char* nom : {"ColEleveNaissance", "ColEleveSexe", "ColEleveMajeur", "ColEleveNoNation", "ColEleveFormation",
                          "ColEleveGroupes", "ColEleveOptions"})
    DefinirDrapeauxColonne(8, nom, false, ColonneAffichee);
  AppliquerColonnesListeEleves();
  Trier("ColEleveClasse", "ColElevePrenom");
  ASSERT_EQ(Lignes().size(), 4u);
  Cliquer(2);
  session->processMessages();
  // Every title and cell whole: each column as wide as its texts, the list inside its window.
  EXPECT_EQ(ControlerAjustementFiche(*FicheListeEleves), std::vector<std::string>{});
  VerifierImageReference(*session, *FicheListeEleves, "liste_eleves_laterale");
}

// The layout only while the students are the side list: the list as wide as its columns up to
// the allowed width, under the title bar, the saved widths of the width class.
TEST_F(ListeElevesLaterale, LayoutInTheSideArea) {
  CreerColonnesListes();
  InitialiserColonnesAffichees();
  AppliquerColonnesListeEleves();
  hote->Largeur = 800;
  hote->Hauteur = 600;
  AdapterTaillesALaFenetre(true);
  TFicheListeEleves& f = *FicheListeEleves;
  GenreListeAnnexe = 3;
  RetaillerListeEleves();
  EXPECT_EQ(f.PanelFenetreEleves->Top(), 30);   // the designed place, untouched
  EXPECT_EQ(f.PanelFenetreEleves->Width(), 210);
  GenreListeAnnexe = 5;
  const int32_t largeurs[] = {150, 2000};
  for (int32_t autorisee : largeurs) {
    EtatHoteListeClasses().LargeurAutorisee = autorisee;
    RetaillerListeEleves();
    EXPECT_EQ(f.PanelFenetreEleves->Left(), 5);
    EXPECT_EQ(f.PanelFenetreEleves->Top(), 30);
    EXPECT_EQ(f.PanelFenetreEleves->Width(), std::min(autorisee, f.Liste().CalculerLargeurTotale())) << autorisee;
    EXPECT_EQ(f.PanelFenetreEleves->Height(), HauteurDisponibleFenetre - 20);
    EXPECT_EQ(f.PanelTitreEleves->Width(), LargeurClientFenetre - 10);
  }
  ASSERT_TRUE(RechercherColonneListe(8, "ColEleveNom"));
  EXPECT_EQ(f.Liste().DonnerLargeurColonneParNom("ColEleveNom"),
            int32_t{ColonneListeCourante().Largeurs[std::clamp<int32_t>(ClasseLargeurFenetre, 1, 10) - 1]});
  EtatHoteListeClasses() = {};
}

// DefinirElevesSelectionnes replaces entry 5 and empties the visual selection; the date of entry
// of the current copy in the short format, empty when not set.
TEST_F(ListeElevesLaterale, SelectionGivenByAnotherListAndDateOfEntry) {
  const uint32_t a = CreerEleve("ALBERT", "Jean");
  const uint32_t b = CreerEleve("BERNARD", "Zoe");
  Changer(a, [](TArticleEleve& e) { e.DateEntree = EncoderDate(2024, 9, 2); });
  RemplirListeEleves();
  Cliquer(1);
  std::string texte = "x";
  DonnerDateEntreeEleve(texte);
  EXPECT_EQ(texte, DateCourteVersTexte(EncoderDate(2024, 9, 2)));
  TListeNumeros liste;
  InitialiserListeNumeros(liste);
  AjouterDansListeNumeros(b, liste);
  DefinirElevesSelectionnes(liste);
  LibererListeNumeros(liste);
  EXPECT_EQ(EcnEleveTestListe(ListesAnnexes[5].Selection), std::vector<uint32_t>{b});
  EXPECT_EQ(FicheListeEleves->Liste().DonnerNombreLignesSelectionnees(), 0);
  Cliquer(2);
  DonnerDateEntreeEleve(texte);
  EXPECT_EQ(texte, "");
}

// ---------------------------------------------------------------- actions

// ALBERT selected in entry 5, with the units a grade stands on and a maths service of 4A: his
// grades are given as the program gives them.
class ActionsListeEleves : public ListeElevesLaterale, public essai::NotesDeTest {
 protected:
  void AvantBase() override {
    ListeElevesLaterale::AvantBase();
    InitialiserExamenScolaire();
    EnregistrerUnitesNotes();
  }
  void SetUp() override {
    ListeElevesLaterale::SetUp();
    maths = essai::NouveauServicePrincipal(CreerM("MATHS"), CreerP("MARTIN"), c4A, 0);
    ASSERT_NE(maths, 0u);
    eleve = CreerEleve("ALBERT", "Jean");
    AjouterDansListeNumeros(eleve, ListesAnnexes[5].Selection);
  }
  void TearDown() override {
    ListeElevesLaterale::TearDown();
    OublierUnitesNotes();
  }
  uint32_t ClasseSurAnnee() const { return DonnerDerniereClasseDeEleve(eleve, S, S + 364); }
  // A grade of ALBERT in maths on `date`, his record left current.
  void NoterEleve(double date) {
    ASSERT_TRUE(Noter(maths, eleve, date));
    ASSERT_TRUE(LireArticleXi(TableEleve().Xi(), eleve));
  }
  uint32_t eleve = 0, maths = 0;
};

// A range reaching out of the school year is brought into it; answered Yes, the student leaves
// its last class; answered No, nothing changes.
// The grades are read over the range asked: one after the school year is not in it, one before
// the range's start is not either.
TEST_F(ActionsListeEleves, RemovalFromTheLastClassIsAskedOverTheSchoolYear) {
  ASSERT_TRUE(CreerRelationClasseEleve(c4A, eleve, S, S + 364));
  NoterEleve(S + 380);
  ReponseListeEleves = mrNo;
  EXPECT_FALSE(RetirerEleveDeClasse(c4A, S - 30, S + 400));
  ASSERT_EQ(MessagesListeEleves.size(), 1u);
  EXPECT_NE(MessagesListeEleves[0].find("ALBERT Jean"), std::string::npos) << MessagesListeEleves[0];
  EXPECT_NE(MessagesListeEleves[0].find("4A ?"), std::string::npos) << MessagesListeEleves[0];
  EXPECT_EQ(ClasseSurAnnee(), c4A);
  NoterEleve(S + 5);
  ReponseListeEleves = mrYes;
  MessagesListeEleves.clear();
  EXPECT_TRUE(RetirerEleveDeClasse(c4A, S + 10, S + 200));
  EXPECT_EQ(MessagesListeEleves.size(), 1u);
  EXPECT_EQ(CompterClassesDeEleve(eleve, S + 10, S + 200), 0u);
  // Without any class over the range: nothing asked.
  MessagesListeEleves.clear();
  EXPECT_FALSE(RetirerEleveDeClasse(c4A, S + 20, S + 100));
  EXPECT_TRUE(MessagesListeEleves.empty());
}

// Grades in the last class: the class change window opens instead of a question.
TEST_F(ActionsListeEleves, GradesInTheLastClassOpenTheClassChange) {
  ASSERT_TRUE(CreerRelationClasseEleve(c4A, eleve, S, S + 364));
  EnregistrerFicheChangementClasse();
  NoterEleve(S + 40);
  bool ouverte = false;
  session->script("class change", [&](TSessionHeadless& s) {
    ouverte = s.topModalForm() != nullptr && s.topModalForm()->Name() == "FicheChangementClasse";
    s.key(VK_ESCAPE);
  });
  EXPECT_FALSE(RetirerEleveDeClasse(c4A, S, S + 364));
  EXPECT_TRUE(ouverte);
  EXPECT_EQ(session->pendingScripts(), 0u);
  EXPECT_EQ(ClasseSurAnnee(), c4A);
  LibererFichesALiberer();
}

// A former class: with grades the removal is refused; with absences or exclusions the question
// starts with their warnings.
TEST_F(ActionsListeEleves, AFormerClassIsRefusedWithGradesAndWarnedWithAbsences) {
  ASSERT_TRUE(CreerRelationClasseEleve(c4A, eleve, S, S + 100));
  ASSERT_TRUE(CreerRelationClasseEleve(c3B, eleve, S + 101, S + 364));
  const struct {
    uint32_t notes, evenements;
    const char* debut;
  } cas[] = {{0, 1, "Suppression d'un \xE9l\xE8ve de sa classe: L'\xE9l\xE8ve a des absences"},
             {0, 16, "Suppression d'un \xE9l\xE8ve de sa classe: L'\xE9l\xE8ve a des exclusions"},
             {0, 17, "Suppression d'un \xE9l\xE8ve de sa classe: L'\xE9l\xE8ve a des absences dans son ancienne "
                     "classe.\r\nL'\xE9l\xE8ve a des exclusions"},
             {0, 0, "Suppression d'un \xE9l\xE8ve de sa classe: Voulez-vous retirer"},
             {1, 0, "Suppression impossible: "}};  // a grade in the former class, given last
  ReponseListeEleves = mrNo;
  for (const auto& c : cas) {
    if (c.notes != 0) NoterEleve(S + 40);
    EvenementsEleveEntreDates().Installer("essai", [&c](uint32_t, double, double) { return c.evenements; });
    MessagesListeEleves.clear();
    EXPECT_FALSE(RetirerEleveDeClasse(c4A, S, S + 364));
    ASSERT_EQ(MessagesListeEleves.size(), 1u);
    EXPECT_EQ(MessagesListeEleves[0].rfind(c.debut, 0), 0u) << MessagesListeEleves[0];
    EXPECT_EQ(CompterClassesDeEleve(eleve, S, S + 100), 1u);
  }
}

// Groups: none selected, or only groups the student is not in: False and nothing opened.
TEST_F(ActionsListeEleves, NoGroupToLeaveGivesFalse) {
  EXPECT_FALSE(RetirerEleveDesGroupesSelectionnes());
  AjouterDansListeNumeros(g2, ListesAnnexes[4].Selection);
  AffecterEleveAGroupe(eleve, g1, S, S + 364);
  EXPECT_FALSE(RetirerEleveDesGroupesSelectionnes());
  EXPECT_TRUE(MessagesListeEleves.empty());
  EXPECT_TRUE(EstEleveDansGroupe(eleve, g1, S, S + 364));
}

// The guardian choice's first row takes the guardian away from every selected student; another
// row gives them its guardian; Escape changes nothing.
TEST_F(ActionsListeEleves, TheGuardianChoiceGoesToEverySelectedStudent) {
  const uint32_t autre = CreerEleve("BERNARD", "Zoe");
  AjouterDansListeNumeros(autre, ListesAnnexes[5].Selection);
  const uint32_t responsable = CreerR("DURAND", "Pierre");
  ASSERT_NE(responsable, 0u);
  auto choisir = [&](int32_t ligne) {
    session->script("row", [ligne](TSessionHeadless& s) {
      if (ligne == 0) return s.key(VK_ESCAPE);
      TLumStringList& l = *FicheSelection->ListeSelection->Liste();
      s.advance(600);
      const TRect r = l.DonnerRectCellule(0, ligne - 1 + l.FixedRows());
      s.doubleClick(&l, {r.Left + 5, r.Top + 5});
    });
    return DupliquerResponsableSurEleves(nullptr);
  };
  auto responsables = [&] { return std::vector<uint32_t>{Lire(eleve).Responsables, Lire(autre).Responsables}; };
  EXPECT_TRUE(choisir(2));
  EXPECT_EQ(responsables(), (std::vector<uint32_t>{responsable, responsable}));
  EXPECT_FALSE(choisir(0));
  EXPECT_EQ(responsables(), (std::vector<uint32_t>{responsable, responsable}));
  EXPECT_TRUE(choisir(1));
  EXPECT_EQ(responsables(), (std::vector<uint32_t>{0u, 0u}));
  EXPECT_EQ(session->pendingScripts(), 0u);
}

// The brevet series chosen goes to every selected student; Escape changes nothing.
TEST_F(ActionsListeEleves, TheBrevetSeriesGoesToEverySelectedStudent) {
  const uint32_t autre = CreerEleve("BERNARD", "Zoe");
  AjouterDansListeNumeros(autre, ListesAnnexes[5].Selection);
  ASSERT_TRUE(CreerExamenScolaire("COL", "Coll\xE8ge", "S\xE9rie coll\xE8ge", ""));
  const uint32_t serie = TableExamenScolaire().NumeroCourant();
  auto series = [&] { return std::vector<uint32_t>{Lire(eleve).SerieExamen, Lire(autre).SerieExamen}; };
  session->script("Escape", [](TSessionHeadless& s) { s.key(VK_ESCAPE); });
  AffecterSerieBrevetEleves();
  EXPECT_EQ(series(), (std::vector<uint32_t>{0u, 0u}));
  session->script("the series", [serie](TSessionHeadless& s) {
    TLumStringList& l = *FicheSelection->ListeSelection->Liste();
    s.advance(600);
    // The series' own row (its title row above it carries the same number).
    int32_t ligne = 0;
    const std::vector<TElementSelection> elements = Elements();
    for (size_t i = 0; i < elements.size() && ligne == 0; ++i)
      if (elements[i].EstElement && elements[i].Numero == serie) ligne = int32_t(i) + 1;
    ASSERT_GT(ligne, 0);
    const TRect r = l.DonnerRectCellule(0, ligne - 1 + l.FixedRows());
    s.click(&l, {r.Left + 5, r.Top + 5});
    s.key(VK_RETURN);
  });
  AffecterSerieBrevetEleves();
  EXPECT_EQ(series(), (std::vector<uint32_t>{serie, serie}));
  EXPECT_EQ(session->pendingScripts(), 0u);
}

// The brevet view's refresh runs only in brevet mode: the current view with 0, then the docked
// list with the reload flag.
TEST_F(ListeElevesLaterale, BrevetViewRefreshOnlyInBrevetMode) {
  std::vector<std::string> appels;
  ActualiserVuesBrevet = [&](uint8_t vue, int32_t p) { appels.push_back("vue " + std::to_string(vue) + " " + std::to_string(p)); };
  ActualiserListeElevesSelection = [&](bool r) { appels.push_back(r ? "liste recharger" : "liste"); };
  VueBrevetCourante = 3;
  ActualiserVueBrevet(true);
  EXPECT_TRUE(appels.empty());
  ModeBrevet = true;
  ActualiserVueBrevet(true);
  ActualiserVueBrevet(false);
  EXPECT_EQ(appels, (std::vector<std::string>{"vue 3 0", "liste recharger", "vue 3 0", "liste"}));
  ModeBrevet = false;
  VueBrevetCourante = 0;
  ActualiserVuesBrevet = nullptr;
  ActualiserListeElevesSelection = nullptr;
}

}  // namespace
}  // namespace korvale
