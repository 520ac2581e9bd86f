/*
 * Tests the selection window from the inside, with fillers written here. The first tests run
 * without a window: starting options, their layout, the window's measures and the item table. The
 * others go through Fenetre, which builds the shared window: Preparer runs the filler of a kind,
 * which adds items to the shared table; Afficher then shows the rows until a button, a double
 * click, Escape or a loss of focus ends the choice, while the scripts queued beforehand act on it.
 * The last group, with Reactions, checks folding, check marks and chosen rows.
 */
#include "screens/general/EcnSelection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/AffichageMessage.h"
#include "screens/general/HoteEcransDeTest.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/InitialisationUI.h"
#include "ui/ReferencesImages.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/lists/ColonnesTexte.h"

namespace korvale {
namespace {

// ---------------------------------------------------------------- without a window

TEST(Selection, EachKindStartsWithItsOptions) {
  InitialiserOptionsGenresSelection();
  struct TCas {
    int32_t genre;
    // Whether each option's control shows, then whether it starts checked: kind 8 shows option 1
    // checked, kind 15 shows options 1 and 2 unchecked.
    std::vector<int> affiches, coches;   // options 1..5
  } cas[] = {
      {5, {1, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},  {8, {1, 0, 0, 0, 0}, {1, 0, 0, 0, 0}},
      {12, {1, 0, 0, 0, 0}, {1, 0, 0, 0, 0}}, {13, {1, 0, 0, 0, 0}, {1, 0, 0, 0, 0}},
      {15, {1, 1, 0, 0, 0}, {0, 0, 0, 0, 0}}, {41, {1, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},
      {56, {1, 0, 1, 1, 0}, {0, 0, 0, 0, 0}}, {0, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},
      {72, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},
  };
  for (const TCas& c : cas)
    for (int o = 0; o < 5; ++o) {
      EXPECT_EQ(OptionsGenresSelection[c.genre].Options[o].Affiche, c.affiches[o]) << c.genre << " " << o;
      EXPECT_EQ(OptionsGenresSelection[c.genre].Options[o].Coche, c.coches[o]) << c.genre << " " << o;
    }
}

TEST(Selection, TheOptionsStackAtTheTopOfTheirPanel) {
  InitialiserOptionsGenresSelection();
  const TDispositionOptions d56 = DisposerOptions(180, OptionsGenresSelection[56], true);
  EXPECT_EQ(d56.Extrait.Top, 1);
  // Shown options are stacked 17 apart from the top, and a hidden one leaves no gap. Kind 56 shows
  // options 1, 3 and 4, hence the tops 1, 18 and 35, a panel of 3 x 17 = 51 and the creation panel
  // right below it.
  EXPECT_EQ(d56.ToutesMatieres.Top, 18);
  EXPECT_EQ(d56.TousProfs.Top, 35);
  EXPECT_EQ(d56.PanelCheckBox.Height, 51);
  EXPECT_EQ(d56.PanelNouveau.Top, 51);
  EXPECT_TRUE(d56.PanelNouveau.Visible);
  EXPECT_FALSE(d56.Classes.Visible);
  const TDispositionOptions d15 = DisposerOptions(180, OptionsGenresSelection[15], false);
  // Classes and Groupes are two buttons for option 2, side by side in the second slot of kind 15.
  EXPECT_EQ(d15.Classes.Top, 18);
  EXPECT_EQ(d15.Classes.Width, 85);
  EXPECT_EQ(d15.Groupes.Left, 87);
  EXPECT_FALSE(d15.PanelNouveau.Visible);
  const TDispositionOptions d0 = DisposerOptions(180, OptionsGenresSelection[0], false);
  EXPECT_EQ(d0.PanelCheckBox.Height, 0);
  EXPECT_FALSE(d0.PanelCheckBox.Visible);
}

TEST(Selection, TheWindowIsSizedFromItsRowsColumnsAndTheMainWindow) {
  TMesuresSelection base;
  base.CadreX = base.CadreY = 3;
  base.HauteurTitre = 20;
  base.Colonnes = {74};
  struct TCas {
    // A main window height of 0 stands for none, and the 8-row minimum then gives 6 + 32 + 148 +
    // 20 = 206. With 900 the window takes two thirds, 600, which leaves 542 to the list. With 300
    // it takes 200 and the list 142, too little for 40 rows, so 16 is added to the width for the
    // scroll bar.
    const char* nom;
    int32_t lignes, principale;
    std::vector<int32_t> colonnes;
    bool optionLarge;
    int32_t hauteur, hauteurListe, largeurListe;
    std::vector<int32_t> colonnesApres;
  } cas[] = {
      {"3 rows keep an 8-row list", 3, 0, {74}, false, 2 * 3 + 32 + 148 + 20, 148, 75, {74}},
      {"with a main window, two thirds of it", 3, 900, {74}, false, 600, 600 - 32 - 6 - 20, 75, {74}},
      {"narrow column widened when option 1 or 2 shows", 3, 0, {74}, true, 206, 148, 200, {200}},
      {"the last of two columns takes the rest", 3, 0, {50, 60}, true, 206, 148, 200, {50, 149}},
      {"many rows in two thirds: a scroll bar", 40, 300, {74}, false, 200, 200 - 58, 75 + 16, {74}},
  };
  for (const TCas& c : cas) {
    TMesuresSelection m = base;
    m.NombreLignes = c.lignes;
    m.HauteurFenetrePrincipale = c.principale;
    m.Colonnes = c.colonnes;
    m.OptionLarge = c.optionLarge;
    const TDimensionsSelection d = Dimensionner(m);
    EXPECT_EQ(d.Hauteur, c.hauteur) << c.nom;
    EXPECT_EQ(d.HauteurListe, c.hauteurListe) << c.nom;
    EXPECT_EQ(d.LargeurListe, c.largeurListe) << c.nom;
    EXPECT_EQ(d.Largeur, c.largeurListe + 10) << c.nom;
    // In a list widened to 200 the last of the columns 50 and 60 grows to 149, while a lone column
    // takes all 200.
    EXPECT_EQ(d.Colonnes, c.colonnesApres) << c.nom;
  }
}

TEST(Selection, RowsAreTheShownItemsInRankOrder) {
  CreerTableSelection();
  auto element = [](uint32_t numero, int32_t rang, uint8_t affiche, const char* texte) {
    TElementSelection e{};
    e.Numero = numero;
    e.Rang = rang;
    e.Affiche = affiche;
    e.Texte1.Ecrire(texte);
    return e;
  };
  EXPECT_EQ(DonnerNombreLignesAffichees(), 0);
  AjouterElementSelection(element(7, 10000, 1, "6A"));
  AjouterElementSelection(element(3, 10001, 0, "BERT"));
  AjouterElementSelection(element(4, 10001, 0, "ALAIN"));
  AjouterElementSelection(element(9, 20000, 1, "6B"));
  AjouterElementSelection(element(1, 0, 1, "SANS CLASSE"));
  EXPECT_EQ(DonnerNombreLignesAffichees(), 3);
  std::vector<uint32_t> lignes;
  for (int32_t l = 1; l <= 5; ++l) lignes.push_back(PositionnerLigneSelection(l) ? ElementSelection().Numero : 0);
  // Shown items come first by rank: 0, 10000, 20000. The hidden ones follow on rows 4 and 5; both
  // have rank 10001, so the text decides and ALAIN (4) precedes BERT (3). A position can therefore
  // succeed beyond the number of shown rows.
  EXPECT_EQ(lignes, (std::vector<uint32_t>{1, 7, 9, 4, 3}));
  DetruireTableSelection();
  CreerTableSelection();
  AjouterElementSelection(element(1, 0, 1, "X"));
  // One row and not four: destroying the table drops the former items.
  EXPECT_EQ(DonnerNombreLignesAffichees(), 1);
  DetruireTableSelection();
}

// ---------------------------------------------------------------- the window

struct Fenetre : IAfficheurMessages {
  // A member, so it is built before the constructor's body creates the window and destroyed after
  // the destructor's body has released it.
  THoteEcransEssai hote;
  std::vector<std::string> messages;
  int32_t remplissages = 0;
  Fenetre() {
    InitialiserComposantsUI();
    DefinirAfficheurMessages(this);
    InitialiserOptionsGenresSelection();
    CreerFicheSelection();
    f = FicheSelection;
    // Kind 5: two subjects, or none with only the blank record.
    RemplisseursSelection[5] = [this] {
      ++remplissages;
      for (uint32_t n : sujets) {
        TElementSelection e{};
        e.Selectionnable = e.EstElement = e.Affiche = 1;
        e.Numero = n;
        e.Rang = static_cast<int32_t>(n);
        AjouterElementSelection(e);
        // Records were walked through: Afficher relies on this flag to tell a base with nothing to
        // offer from a list that options have emptied.
        RienParcouru = false;
      }
    };
    // The blank record counts too, so no subjects at all gives 1, not 0.
    NombresArticlesSelection[5] = [this] { return static_cast<uint32_t>(sujets.size()) + 1; };
  }
  ~Fenetre() override {
    // The fillers and counters are global and some capture this object, so they are emptied before
    // it goes.
    RemplisseursSelection = {};
    NombresArticlesSelection = {};
    if (FicheSelection) LibererFicheMemorisee(FicheSelection);
    DetruireFichesEnAttente();
    DetruireTableSelection();
    DefinirAfficheurMessages(nullptr);
  }
  int32_t Afficher(const std::string& message, const std::string&, int32_t, uint32_t) override {
    messages.push_back(message);
    return reponseOk;
  }
  void AfficherDiffere(const std::string&, const std::string&, int32_t, uint8_t) override {}
  // A kind-0 choice of `n` values.
  void PreparerValeurs(int32_t n) {
    // The nested test calls this while the window is still open for the outer choice, so it is
    // hidden before being prepared anew.
    f->Hide();
    f->Preparer(0, nullptr, false, false);
    f->ListeSelection->Liste()->SetColCount(1);
    nombre = n;
  }
  void DoubleCliquer(TSessionHeadless& s, int32_t ligne) {
    TLumStringList* l = f->ListeSelection->Liste();
    s.advance(600);
    const TRect r = l->DonnerRectCellule(0, ligne - 1 + l->FixedRows());
    s.doubleClick(l, {r.Left + 5, r.Top + 5});
  }
  TFicheSelection* f;
  std::vector<uint32_t> sujets = {2, 3};
  int32_t nombre = 0;
};

TEST(Selection, AKindZeroChoiceAnswersTheDoubleClickedRow) {
  TSessionHeadless s;
  Fenetre d;
  d.PreparerValeurs(3);
  s.script("double click on row 2", [&](TSessionHeadless& s) { d.DoubleCliquer(s, 2); });
  EXPECT_EQ(d.f->Afficher(3, false, false), mrOk);
  EXPECT_FALSE(d.f->Visible());
  // Selected rows count from 1, so row 2 is value 1. With kind 0 this row is the whole answer, as
  // there is no item to read.
  EXPECT_EQ(d.f->ListeSelection->Liste()->DonnerLigneSelectionnee(1) - 1, 1);
}

TEST(Selection, EscapeOrAClickOutsideCancels) {
  struct TCas {
    const char* nom;
    bool dehors;
  } cas[] = {{"Escape", false}, {"a click on another window", true}};
  for (const TCas& c : cas) {
    TSessionHeadless s;
    Fenetre d;
    // A second window gives the click a place outside the choice; taking the focus there is what
    // cancels it.
    TForm autre(&Application());
    autre.SetBounds(0, 0, 100, 100);
    autre.Show();
    d.PreparerValeurs(3);
    s.script(c.nom, [&](TSessionHeadless& s) {
      if (c.dehors) s.click(&autre, {50, 50});
      else s.key(VK_ESCAPE);
    });
    EXPECT_EQ(d.f->Afficher(3, false, false), mrCancel) << c.nom;
    EXPECT_FALSE(d.f->Visible()) << c.nom;
  }
}

TEST(Selection, ADoubleClickWhileValiderIsDisabledDoesNothing) {
  TSessionHeadless s;
  Fenetre d;
  // Kind 18 in group mode leaves the list's selection to its mouse rules: "Valider" stays disabled.
  RemplisseursSelection[18] = [] {
    TElementSelection e{};
    e.Affiche = e.EstElement = 1;
    e.Numero = 4;
    AjouterElementSelection(e);
  };
  d.f->Preparer(18, nullptr, false, false);
  // The item's Selectionnable stays at 0, unlike in the group test further down, so the clicks do
  // not mark it and "Valider" is not enabled.
  d.f->ModeGroupe = true;
  s.script("double click, then Escape", [&](TSessionHeadless& s) {
    d.DoubleCliquer(s, 1);
    EXPECT_TRUE(d.f->Visible());
    EXPECT_FALSE(d.f->BoutonValider->Enabled());
    s.key(VK_ESCAPE);
  });
  EXPECT_EQ(d.f->Afficher(DonnerNombreLignesAffichees(), false, false), mrCancel);
  d.f->ModeGroupe = false;
}

TEST(Selection, NothingToOfferShowsAMessageAndNoWindow) {
  TSessionHeadless s;
  Fenetre d;
  d.sujets.clear();
  d.f->Preparer(5, nullptr, false, false);
  EXPECT_EQ(d.f->Afficher(DonnerNombreLignesAffichees(), false, false), 0);
  EXPECT_EQ(d.messages.size(), 1u);
  EXPECT_FALSE(d.f->Visible());
  // Subjects there, all filtered out: the empty window shows, so that the option can be cleared.
  d.sujets = {2};
  // No item is added, yet the flag says that records were seen, which is what lets an empty window
  // open.
  RemplisseursSelection[5] = [] { RienParcouru = false; };
  d.f->Preparer(5, nullptr, false, false);
  s.scriptKey(VK_ESCAPE);
  EXPECT_EQ(d.f->Afficher(0, false, false), mrCancel);
  EXPECT_EQ(d.messages.size(), 1u);
}

TEST(Selection, OptionsShowFirstAsTheKindStartsThenAsTheUserLeftThem) {
  TSessionHeadless s;
  Fenetre d;
  RemplisseursSelection[8] = [] {
    TElementSelection e{};
    e.Affiche = e.Selectionnable = 1;
    e.Numero = 2;
    AjouterElementSelection(e);
  };
  d.f->Preparer(8, nullptr, false, false);
  s.script("the first call: option 1 checked; the user clears it", [&](TSessionHeadless& s) {
    EXPECT_TRUE(d.f->CheckBoxExtrait->Visible());
    EXPECT_TRUE(d.f->CheckBoxExtrait->Checked());
    s.click(d.f->CheckBoxExtrait);
    s.key(VK_ESCAPE);
  });
  d.f->Afficher(DonnerNombreLignesAffichees(), false, false);
  // The cleared option stays in the shared table although the choice was cancelled, and Preparer
  // does not reset it afterwards.
  EXPECT_EQ(OptionsGenresSelection[8].Options[0].Coche, 0);
  d.f->Preparer(8, nullptr, false, false);
  s.script("a later call: as left", [&](TSessionHeadless& s) {
    EXPECT_FALSE(d.f->CheckBoxExtrait->Checked());
    s.key(VK_ESCAPE);
  });
  d.f->Afficher(DonnerNombreLignesAffichees(), false, false);
}

TEST(Selection, RestoringDoesNothingWhileHiddenOrForKindZero) {
  TSessionHeadless s;
  Fenetre d;
  d.f->Preparer(5, nullptr, false, false);
  // Read after Preparer, which has already run the filler; from here on a change in the count
  // means another preparation.
  const int32_t avant = d.remplissages;
  MemoriserEtatSelection();   // hidden: nothing kept
  RestaurerEtatSelection();
  EXPECT_EQ(d.remplissages, avant);
  d.PreparerValeurs(2);
  s.script("kind 0 shown", [&](TSessionHeadless& s) {
    MemoriserEtatSelection();
    RestaurerEtatSelection();
    EXPECT_EQ(d.f->Genre, 0);
    s.key(VK_ESCAPE);
  });
  d.f->Afficher(2, false, false);
  EXPECT_EQ(d.remplissages, avant);
  // Shown with a kind from the base: the kind is prepared again and stays open.
  d.f->Preparer(5, nullptr, false, false);
  s.script("kind 5 shown", [&](TSessionHeadless& s) {
    const int32_t avantRestauration = d.remplissages;
    MemoriserEtatSelection();
    RestaurerEtatSelection();
    // The counter shows that restoring fills the table again, here once, instead of reusing the
    // items at hand.
    EXPECT_EQ(d.remplissages, avantRestauration + 1);
    EXPECT_TRUE(d.f->Visible());
    s.key(VK_ESCAPE);
  });
  EXPECT_EQ(d.f->Afficher(DonnerNombreLignesAffichees(), false, false), mrCancel);
}

TEST(Selection, AChoiceMadeInsideAnotherGivesTheOuterOneItsItemsBack) {
  TSessionHeadless s;
  Fenetre d;
  int32_t interne = -1, valeur = -1;
  // The second argument runs when the creation panel is clicked. It prepares the same window for
  // kind 0 and so takes it over from the outer choice of kind 5, whose items must be there again
  // afterwards.
  d.f->Preparer(5, [&] {
    d.PreparerValeurs(3);
    interne = d.f->Afficher(3, false, false);
    valeur = d.f->ListeSelection->Liste()->DonnerLigneSelectionnee(1) - 1;
  }, false, true);
  // The three scripts run in the outer window, in the inner one and in the outer one again.
  s.script("the creation panel opens an inner choice", [&](TSessionHeadless& s) { s.click(d.f->PanelNouveau); });
  s.script("the inner choice: row 3", [&](TSessionHeadless& s) { d.DoubleCliquer(s, 3); });
  s.script("the outer choice is still open with its own items", [&](TSessionHeadless& s) {
    EXPECT_TRUE(d.f->Visible());
    EXPECT_EQ(d.f->Genre, 5);
    EXPECT_EQ(DonnerNombreLignesAffichees(), 2);
    ASSERT_TRUE(PositionnerLigneSelection(2));
    EXPECT_EQ(+ElementSelection().Numero, 3u);
    d.DoubleCliquer(s, 2);
  });
  EXPECT_EQ(d.f->Afficher(DonnerNombreLignesAffichees(), false, false), mrOk);
  EXPECT_EQ(interne, mrOk);
  EXPECT_EQ(valeur, 2);
  // For a kind with items the selected row is turned into an item, whose number is the answer: row
  // 2 gives subject 3.
  ASSERT_TRUE(PositionnerLigneSelection(d.f->ListeSelection->Liste()->DonnerLigneSelectionnee(1)));
  EXPECT_EQ(+ElementSelection().Numero, 3u);
}


// ---------------------------------------------------------------- list reactions

TElementSelection Element(uint32_t numero, int32_t rang, uint8_t estElement, uint8_t affiche, const char* texte) {
  // Zeroing leaves Selectionnable, Cochable and Coche at 0, so a filler that needs one of them
  // sets it itself.
  TElementSelection e{};
  e.Numero = numero;
  e.Rang = rang;
  e.EstElement = estElement;
  e.Affiche = affiche;
  e.Texte1.Ecrire(texte);
  return e;
}

// Two classes, each a header and its students (folded), as the students' choice by class lists
// them; with `deplies`, every student shows.
void RemplirClasses(bool deplies) {
  AjouterElementSelection(Element(100, 10000, 0, 1, "6A"));
  // The students of a class share one rank just above their header's, 10001 after 10000; the text
  // then puts them in order.
  AjouterElementSelection(Element(1, 10001, 1, deplies, "ALAIN Marc"));
  AjouterElementSelection(Element(2, 10001, 1, deplies, "BERT Lise"));
  AjouterElementSelection(Element(3, 10001, 1, deplies, "CAMUS Anne"));
  AjouterElementSelection(Element(200, 20000, 0, 1, "6B"));
  AjouterElementSelection(Element(4, 20001, 1, deplies, "DUVAL Paul"));
}

// The rows' texts, from the items (what the entry routines' columns show).
class TTextesSelection : public TGestionAffichageListe {
 public:
  TTextesSelection() : TGestionAffichageListe({"Nom", "Nom"}) { NombreLignes = 1000; }  // every row of the list
  void CreerTable() override {}
  void LibererTable() override {}
  void CompterLignes() override {}
  void RemplirTable() override {}
  void DonnerTexteCellule(const std::string&, uint32_t, std::string&, bool) override {}
  void Trier() override {}
  void DonnerTexteCelluleAPosition(const std::string&, uint32_t position, std::string& texte) override {
    texte = PositionnerLigneSelection(static_cast<int32_t>(position)) ? ElementSelection().Texte1.Lire() : "";
    if (ElementSelection().EstElement) texte = "   " + texte;
  }
  bool PositionnerSurLigne(uint32_t position) override { return PositionnerLigneSelection(static_cast<int32_t>(position)); }
  void EmpilerPosition() override {}
  bool DepilerPosition() override { return true; }
};

struct Reactions : Fenetre {
  void Cliquer(TSessionHeadless& s, int32_t ligne, TShiftState shift = 0) {
    TLumStringList* l = f->ListeSelection->Liste();
    s.advance(600);
    const TRect r = l->DonnerRectCellule(0, ligne - 1 + l->FixedRows());
    s.click(l, {r.Left + 5, r.Top + 5}, mbLeft, shift);
  }
  std::vector<uint32_t> Coches() {
    std::vector<uint32_t> v;
    // Goes through all the records and not just the shown rows, so a mark on a folded student
    // counts as well. The current item is moved on the way.
    for (int32_t r = 1; r <= static_cast<int32_t>(DonnerNombreArticlesXi(XiSelection)); ++r)
      if (PositionnerLigneSelection(r) && ElementSelection().Coche) v.push_back(+ElementSelection().Numero);
    return v;
  }
  TTextesSelection textes;
};

TEST(Selection, AClassHeaderFoldsUnlessCtrlIsHeld) {
  TSessionHeadless s;
  Reactions d;
  RemplisseursSelection[18] = [] { RemplirClasses(false); };
  d.f->Preparer(18, nullptr, false, false);
  s.script("headers", [&](TSessionHeadless& s) {
    TLumStringList& l = *d.f->ListeSelection->Liste();
    EXPECT_EQ(DonnerNombreLignesAffichees(), 2);
    d.Cliquer(s, 1);   // 6A unfolds; the header stays unchosen
    EXPECT_EQ(DonnerNombreLignesAffichees(), 5);
    EXPECT_EQ(l.DonnerNombreLignesSelectionnees(), 0);
    EXPECT_FALSE(d.f->BoutonValider->Enabled());
    // With 6A unfolded its three students fill rows 2 to 4, so 6B has moved from row 2 to row 5.
    d.Cliquer(s, 5, ssCtrl);   // 6B with Ctrl: chosen, not unfolded
    EXPECT_EQ(DonnerNombreLignesAffichees(), 5);
    EXPECT_EQ(l.DonnerLigneSelectionnee(1), 5);
    EXPECT_FALSE(d.f->BoutonValider->Enabled());
    d.Cliquer(s, 3);   // a student
    EXPECT_TRUE(d.f->BoutonValider->Enabled());
    // A header chosen with students: the first chosen row alone stays.
    l.ViderSelection();
    for (int32_t r : {2, 3, 5}) l.AjouterLigneSelectionnee(r);
    // Rows chosen by code stand in for the mouse, so the handler is called directly. Of rows 2, 3
    // and 5, where 5 is a header, it keeps 2.
    d.f->ListeSelectionSurSelection(d.f->ListeSelection);
    EXPECT_EQ(l.DonnerNombreLignesSelectionnees(), 1);
    EXPECT_EQ(l.DonnerLigneSelectionnee(1), 2);
    s.key(VK_ESCAPE);
  });
  d.f->Afficher(DonnerNombreLignesAffichees(), false, false);
}

TEST(Selection, TeachersCheckMarksFollowTheSingleOrMultipleChoice) {
  TSessionHeadless s;
  Reactions d;
  bool bloque = false;
  RemplisseursSelection[11] = [&bloque] {
    for (uint32_t n : {1u, 2u, 3u}) {
      TElementSelection e = Element(n, static_cast<int32_t>(n), 1, 1, "P");
      // In the blocked case teacher 3 comes checked and may not be unchecked; in a single choice
      // the other two then cannot take the mark.
      e.Cochable = n != 3 || !bloque;
      e.Coche = n == 3 && bloque;
      AjouterElementSelection(e);
    }
  };
  struct TCas {
    const char* nom;
    bool multiple, bloque;
    std::vector<int32_t> clics;
    std::vector<uint32_t> coches;
  } cas[] = {
      {"a second click moves the mark", false, false, {1, 2}, {2}},
      {"several may be checked", true, false, {1, 2}, {1, 2}},
      {"a click on the checked one clears it", true, false, {1, 1}, {}},
      {"a checked teacher that may not be unchecked keeps it and blocks", false, true, {1, 2}, {3}},
  };
  for (const TCas& c : cas) {
    bloque = c.bloque;
    d.f->Preparer(11, nullptr, false, false);
    d.f->CochageMultiple = c.multiple;
    s.script(c.nom, [&](TSessionHeadless& s) {
      for (int32_t r : c.clics) d.Cliquer(s, r);
      EXPECT_EQ(d.Coches(), c.coches) << c.nom;
      // The button follows the marks and not the clicks: once the mark on teacher 1 is cleared it
      // is disabled, though the row was clicked.
      EXPECT_EQ(d.f->BoutonValider->Enabled(), !c.coches.empty()) << c.nom;
      s.key(VK_ESCAPE);
    });
    d.f->Afficher(DonnerNombreLignesAffichees(), false, false);
  }
}

TEST(Selection, InAGroupShiftExtendsTheMarksOverTheStudents) {
  TSessionHeadless s;
  Reactions d;
  RemplisseursSelection[18] = [] {
    RemplirClasses(true);
    // Runs over the record numbers; the change is made in the record just read and reaches the
    // table through ModifierXi.
    for (uint32_t n = 1; n <= DonnerNombreArticlesXi(XiSelection); ++n)
      if (LireArticleXi(XiSelection, n) && ElementSelection().EstElement) {
        ElementSelection().Selectionnable = 1;
        ModifierXi(XiSelection);
      }
  };
  d.f->Preparer(18, nullptr, false, false);
  d.f->ModeGroupe = true;
  s.script("marks", [&](TSessionHeadless& s) {
    d.Cliquer(s, 4);   // CAMUS
    EXPECT_EQ(d.Coches(), std::vector<uint32_t>{3});
    // The range goes from the row clicked last, 4, up to row 2, and the marks follow along with
    // the chosen rows.
    d.Cliquer(s, 2, ssShift);   // above: ALAIN to CAMUS
    EXPECT_EQ(d.Coches(), (std::vector<uint32_t>{1, 2, 3}));
    EXPECT_EQ(d.f->ListeSelection->Liste()->DonnerNombreLignesSelectionnees(), 3);
    EXPECT_TRUE(d.f->BoutonValider->Enabled());
    d.Cliquer(s, 3, ssCtrl);   // BERT off
    EXPECT_EQ(d.Coches(), (std::vector<uint32_t>{1, 3}));
    d.Cliquer(s, 6);   // DUVAL alone
    EXPECT_EQ(d.Coches(), std::vector<uint32_t>{4});
    d.Cliquer(s, 1);   // 6A folds: its students hide
    // Of six rows the three students of 6A go, which leaves 6A, 6B and DUVAL.
    EXPECT_EQ(DonnerNombreLignesAffichees(), 3);
    s.key(VK_ESCAPE);
  });
  d.f->Afficher(DonnerNombreLignesAffichees(), false, false);
  d.f->ModeGroupe = false;
}

TEST(Selection, TypeAheadGoesToTheNextListedRecordOrTheLastRow) {
  CreerTableSelection();
  for (uint32_t n : {12u, 14u}) AjouterElementSelection(Element(n, static_cast<int32_t>(n), 1, 1, "x"));
  // The table's records from the typed text on, in key order.
  auto depuis = [](std::vector<uint32_t> enregistrements) {
    return [enregistrements](const std::function<bool(uint32_t)>& traiter) {
      for (uint32_t n : enregistrements)
        if (traiter(n)) return;
    };
  };
  // Items 12 and 14 are rows 1 and 2. The walk meets 14 first, so the answer is row 2: the order
  // of the walk decides, not that of the rows.
  EXPECT_EQ(LigneDuPremierListe(depuis({14, 12})), 2);
  EXPECT_EQ(LigneDuPremierListe(depuis({13, 15, 12})), 1);   // 13 and 15 are not listed
  EXPECT_EQ(LigneDuPremierListe(depuis({13, 15})), 2);       // the walk ends: the last row
  DetruireTableSelection();
}

// The window takes the size its rows and columns ask where it stands; a later layout keeps it,
// and the buttons' bar stays at its bottom.
TEST(Selection, TheWindowTakesItsMeasuredSizeWhereItStands) {
  TSessionHeadless s;
  Fenetre d;
  d.PreparerValeurs(0);
  TLumStringList& l = *d.f->ListeSelection->Liste();
  l.DefinirLargeurColonneGrille(0, 120);
  d.f->SetBounds(40, 30, d.f->Width(), d.f->Height());
  struct TCas {
    int32_t lignes;
    int32_t colonne;
  } cas[] = {{3, 120}, {30, 120}, {3, 260}};
  int32_t hauteurPrecedente = 0;
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.lignes);
    l.SetRowCount(l.FixedRows() + c.lignes);
    l.DefinirLargeurColonneGrille(0, c.colonne);
    d.f->Dimensionner(true);
    EXPECT_EQ(d.f->Left(), 40);
    EXPECT_EQ(d.f->Top(), 30);
    EXPECT_GE(d.f->Width(), c.colonne);
    // Checked for the case of 30 rows alone, as it follows one of 3 rows with the same column
    // width.
    if (c.lignes == 30) {
      EXPECT_GT(d.f->Height(), hauteurPrecedente);
    }
    hauteurPrecedente = d.f->Height();
    const TRect avant = d.f->BoundsRect();
    // Plays a later layout of the controls, which must neither move nor resize the window.
    ReplacerControles(*d.f);
    EXPECT_EQ(d.f->BoundsRect(), avant);
    EXPECT_EQ(d.f->PanelBoutons->Top() + d.f->PanelBoutons->Height(), d.f->ClientHeight());
  }
}

TEST(Selection, TheDeactivationHandlerComesBackWhenAFillerThrows) {
  TSessionHeadless s;
  Fenetre d;
  RemplisseursSelection[20] = [] { throw std::runtime_error("filler"); };
  EXPECT_THROW(d.f->Preparer(20, nullptr, false, false), std::runtime_error);
  // Preparer must put the handler back even when the filler throws, or a click outside would no
  // longer close later choices.
  EXPECT_TRUE(static_cast<bool>(d.f->OnDeactivate));
}

TEST(Selection, SnapshotOfStudentsByClassWithOneClassUnfolded) {
  TSessionHeadless s;
  Reactions d;
  RemplisseursSelection[18] = [] { RemplirClasses(false); };
  d.f->Preparer(18, nullptr, false, false);
  d.f->SetCaption("Élèves");
  // One column is declared and fed from the item texts, so that the image shows the headers and
  // the students.
  DeclarerColonnesTexte(*d.f->ListeSelection->Liste(), d.textes, {{"Nom", 180, "", "Nom"}});
  s.script("unfold 6A, then look", [&](TSessionHeadless& s) {
    d.Cliquer(s, 1);
    VerifierImageReference(s, *d.f, "selection_eleves_classe_depliee");
    s.key(VK_ESCAPE);
  });
  d.f->Afficher(DonnerNombreLignesAffichees(), false, false);
}

}  // namespace
}  // namespace korvale
