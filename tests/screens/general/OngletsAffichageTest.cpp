/*
 * Checks how display tabs and side lists are switched, refreshed and hidden, and how a list is
 * prepared for the display in force. The tests fill the global tables OngletsAffichage and
 * ListesAnnexes with operations that note their calls in one journal, then drive the switching
 * functions and read back the journal, the results and the current numbers. Those tables and
 * numbers are global, so a test first brings them to a known state and clears the journal just
 * before the step it measures.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/general/HoteEcransDeTest.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/entry/ChampsSaisie.h"

namespace korvale {
namespace {

// Tabs and side lists whose operations write what they do into one journal.
struct TTablesNotees {
  // Built before the constructor body runs, so the tables are filled once the host exists. The
  // operations capture this object's address, so it must stay in place as long as a table can call
  // them.
  THoteEcransEssai hote;
  std::vector<std::string> journal;
  TTablesNotees() {
    for (uint8_t i = 1; i < NombreOngletsAffichage; ++i) {
      const std::string n = std::to_string(i);
      // The tab's own activation makes it current and stores its value, so a test can ask for the
      // same pair again and read OngletCourant.
      OngletsAffichage[i].Activer = [this, i, n](TCustomForm*, int32_t v) {
        journal.push_back("activer " + n + " " + std::to_string(v));
        OngletCourant = i;
        OngletsAffichage[i].Valeur = v;
      };
      OngletsAffichage[i].Desactiver = [this, n] { journal.push_back("desactiver " + n); };
      OngletsAffichage[i].Actualiser = [this, n](uint8_t p) { journal.push_back("actualiser " + n + " " + std::to_string(p)); };
    }
    for (uint8_t i = 1; i < NombreListesAnnexes; ++i) {
      const std::string n = std::to_string(i);
      ListesAnnexes[i].Activer = [this, n](TWinControl*, uint8_t) { journal.push_back("activer liste " + n); };
      ListesAnnexes[i].Desactiver = [this, n] { journal.push_back("desactiver liste " + n); };
      // The result names the list that answered: 103 comes from list 3 and cannot be taken for the
      // 0 of a refused call.
      ListesAnnexes[i].Actualiser = [this, i, n] {
        journal.push_back("actualiser liste " + n);
        return 100 + i;
      };
    }
  }
  size_t Compter(const std::string& debut) const {
    size_t n = 0;
    // Searching from position 0 backwards tests the start of the line only, so "activer " does not
    // count the "desactiver " lines.
    for (const auto& l : journal) n += l.rfind(debut, 0) == 0;
    return n;
  }
};

TEST(OngletsAffichage, ActivatingTheCurrentTabWithItsValueDoesNothingUnlessForced) {
  TTablesNotees t;
  ActiverOnglet(3, 7, false);
  EXPECT_EQ(OngletCourant, 3);
  t.journal.clear();
  ActiverOnglet(3, 7, false);
  EXPECT_TRUE(t.journal.empty());
  ActiverOnglet(3, 7, true);
  // Tabs run from 1 to 13: the 12 others are switched off, tab 3 is not, and its activation comes
  // last. The "desactiver liste" lines share this prefix, so the exact count also shows that no
  // side list was touched.
  EXPECT_EQ(t.Compter("desactiver "), 12u);
  EXPECT_EQ(t.journal.back(), "activer 3 7");
  t.journal.clear();
  ActiverOnglet(3, 8, false);   // another value
  EXPECT_EQ(t.Compter("desactiver "), 12u);
  EXPECT_EQ(t.journal.back(), "activer 3 8");
  t.journal.clear();
  ActiverOnglet(0, 0, false);   // every tab off, none on
  EXPECT_EQ(t.Compter("desactiver "), 13u);
  EXPECT_EQ(t.Compter("activer "), 0u);
}

TEST(OngletsAffichage, NumbersOutsideTheTablesAndEmptyEntriesAreNeverCalled) {
  TTablesNotees t;
  ActiverOnglet(2, 0, false);
  t.journal.clear();
  // 14 is the first number past the table and 255 the largest that 8 bits hold. Forcing the calls
  // rules out the shortcut for an unchanged tab; the empty journal shows that the current tab is
  // not switched off either.
  ActiverOnglet(14, 0, true);
  ActiverOnglet(255, 0, true);
  OngletsAffichage[6] = {};   // left empty by the host
  ActiverOnglet(6, 1, true);
  EXPECT_TRUE(t.journal.empty());
  EXPECT_EQ(OngletCourant, 2);
  // Side lists run from 1 to 9, so 10 is refused with 0, as is an entry without operations.
  EXPECT_EQ(AfficherListeAnnexe(10, nullptr, 0), 0);
  ListesAnnexes[4] = {};
  EXPECT_EQ(AfficherListeAnnexe(4, nullptr, 0), 0);
  EXPECT_TRUE(t.journal.empty());
  EXPECT_EQ(GenreListeAnnexe, 0);
  // A current tab without a refresh or re-layout operation is skipped.
  OngletsAffichage[2].Actualiser = nullptr;
  EXPECT_EQ(ActualiserOngletCourant(false, 1), 0);
  RetaillerOngletCourant();
  EXPECT_TRUE(t.journal.empty());
}

TEST(OngletsAffichage, SideListsSwitchOnceThenOnlyRefresh) {
  TTablesNotees t;
  EXPECT_EQ(AfficherListeAnnexe(3, nullptr, 0), 103);
  // Unlike a tab change, which spares the requested tab, this switches off all nine lists, list 3
  // included.
  EXPECT_EQ(t.Compter("desactiver liste "), 9u);
  EXPECT_EQ(t.Compter("activer liste 3"), 1u);
  t.journal.clear();
  EXPECT_EQ(AfficherListeAnnexe(3, nullptr, 0), 103);
  EXPECT_EQ(t.journal, (std::vector<std::string>{"actualiser liste 3"}));
  ActiverOnglet(5, 0, false);
  t.journal.clear();
  // The side list stayed open across the tab change, and while one is open the refresh goes to it
  // instead of the tab.
  EXPECT_EQ(ActualiserOngletCourant(true, 4), 103);
  EXPECT_EQ(t.journal, (std::vector<std::string>{"actualiser liste 3"}));
  t.journal.clear();
  EXPECT_EQ(MasquerListeAnnexe(), 0);
  EXPECT_EQ(t.Compter("desactiver liste "), 9u);
  EXPECT_EQ(GenreListeAnnexe, 0);
  t.journal.clear();
  ActualiserOngletCourant(true, 4);   // no side list: the tab, with the parameter
  EXPECT_EQ(t.journal, (std::vector<std::string>{"actualiser 5 4"}));
}

TEST(OngletsAffichage, AnOpenEntryIsValidatedFirst) {
  TSessionHeadless s;
  TTablesNotees t;
  ActiverOnglet(1, 0, false);
  auto* f = new TForm(&Application());
  f->SetBounds(0, 0, 200, 100);
  f->Show();
  std::string texte;
  TypeToucheDeValidation touche = tvAucune;
  bool etaitOuverte = false;
  // -1 is not a result expected from a refresh, so a script that did not run would show.
  int32_t resultat = -1;
  // Queued first, because SaisirTexteDansRect returns only once the entry is over. The script runs
  // inside that call, and its refresh ends the entry by validating it, which is why the call
  // returns true with "abc".
  s.script("actualiser pendant la saisie", [&](TSessionHeadless& x) {
    x.typeText("abc");
    etaitOuverte = EstSaisieEnCours();
    resultat = ActualiserOngletCourant(false, 0);
  });
  EXPECT_TRUE(SaisirTexteDansRect(f, 0, Rect(10, 10, 150, 30), 20, false, false, false, nullptr, touche, texte));
  EXPECT_TRUE(etaitOuverte);
  EXPECT_EQ(texte, "abc");
  EXPECT_EQ(resultat, 1);
  EXPECT_EQ(t.journal.back(), "actualiser 1 0");
  delete f;
}

TEST(OngletsAffichage, ListsArePreparedForTheCurrentDisplay) {
  TSessionHeadless s;
  TTablesNotees t;
  TForm f(nullptr);
  auto* liste = new TLumSortedStringList(&f);
  liste->SetParent(&f);
  TLumStringList& l = *liste->Liste();
  // One display with the options a list has before and after. With kind 1 on tab 1, AvecToggle
  // survives beside the three editing options; with kind 6 both starting options go.
  struct TCas {
    uint8_t onglet, genre;
    bool detailles;
    TLumOptions avant;
    int32_t fixes;
    TLumOptions apres;
  };
  const TLumOptions tout = AvecCreation | AvecSuppression | AvecModification;
  const TCas cas[] = {
      {1, 6, false, AvecCreation | AvecToggle, 1, AvecMultiSelec | AvecSuppression | AvecModification},
      {1, 1, false, AvecToggle, 3, static_cast<TLumOptions>(AvecToggle | tout)},
      {1, 2, true, 0, 3, tout},
      {1, 2, false, 0, 2, tout},
      {1, 8, false, 0, 2, tout},
      {12, 5, false, AvecToggle, 2, AvecToggle},
      {4, 3, false, static_cast<TLumOptions>(AvecMultiSelec | tout), 1, AvecMultiSelec | AvecModification},
      {3, 1, false, 0, 2, AvecModification},
  };
  for (const TCas& c : cas) {
    // Forced, because successive cases ask for the same tab and value, which would otherwise be
    // ignored.
    ActiverOnglet(c.onglet, 0, true);
    AfficherListeAnnexe(c.genre, nullptr, 0);
    t.hote.Detailles = c.detailles;
    l.SetLumOptions(c.avant);
    PreparerListeSelonAffichage(*liste);
    EXPECT_EQ(l.FixedRows(), c.fixes) << int(c.onglet) << "/" << int(c.genre);
    // As many rows as fixed rows means the prepared list holds its headings and no data yet.
    EXPECT_EQ(l.RowCount(), c.fixes) << int(c.onglet) << "/" << int(c.genre);
    EXPECT_EQ(l.LumOptions(), c.apres) << int(c.onglet) << "/" << int(c.genre);
  }
  ActiverOnglet(4, 0, true);
  AfficherListeAnnexe(1, nullptr, 0);
  l.SetLumOptions(static_cast<TLumOptions>(AvecMultiSelec | tout));
  PreparerListeSansEdition(*liste);
  EXPECT_EQ(l.FixedRows(), 2);
  EXPECT_EQ(l.LumOptions(), AvecMultiSelec);
}

}  // namespace
}  // namespace korvale
