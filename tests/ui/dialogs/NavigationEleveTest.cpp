/*
 * Drives the class and student navigation panel against a fake data source. The fixture registers
 * the source globally, and the panel's events are wired to TUtilitaireModePleinEcran, which reads
 * and changes that source. A test therefore acts on the panel with clicks and keys, then looks at
 * both the source's fields and the lists shown. The source must be registered before a panel is
 * refreshed and unregistered before it is destroyed.
 */
#include <gtest/gtest.h>

#include "toolkit/ui/SessionHeadless.h"
#include "ui/dialogs/UtilitaireNavigationEtModePleinEcran.h"
#include "ui/entry/ChampsSaisie.h"

namespace korvale {
namespace {

// Three classes, the students of the current class, selections as the screens keep them.
class TSourceDeTest : public ISourceNavigationEleve {
 public:
  std::vector<TClasse> Classes() override { return {{7, "3A"}, {8, "3B"}, {9, "4A"}}; }
  std::vector<uint32_t> ClassesSelectionnees() override { return classes; }
  void SelectionnerClasse(uint32_t ident) override {
    classes = {ident};
    // Class 8 has two students and the others three, so a list that was not refilled after a
    // change of class shows up.
    eleves = ident == 8 ? std::vector<std::string>{"Blanc Léa", "Roux Hugo"}
                        : std::vector<std::string>{"Arnaud Lou", "Bodin Max", "Caron Eva"};
  }
  std::vector<std::string> Eleves() override { return eleves; }
  // eleveChoisi is 0 when no single student is chosen, otherwise the student's rank from 1.
  int32_t NombreElevesSelectionnes() override { return eleveChoisi > 0 ? 1 : 0; }
  // Reads back from 0 while SelectionnerEleve stores a rank from 1: after SelectionnerEleve(3)
  // this gives 2, and with no student it gives -1.
  int32_t RangEleveCourant() override { return eleveChoisi - 1; }
  void SelectionnerEleve(int32_t rang) override { eleveChoisi = rang; }
  // Insertions and removals cancel out, so 0 means that the period selector has been given back.
  void InsererSelecteurPeriode(TPanel*) override { ++insertions; }
  void RetirerSelecteurPeriode() override { --insertions; }
  void DisposerSelecteurPeriodeCompact() override {}
  std::vector<uint32_t> classes;
  std::vector<std::string> eleves = {"Arnaud Lou", "Bodin Max", "Caron Eva"};
  int32_t eleveChoisi = 0;
  int insertions = 0;
};

class NavigationTest : public ::testing::Test {
 protected:
  NavigationTest() {
    DefinirSourceNavigationEleve(&source);
    f = new TForm(&Application());
    f->SetBounds(0, 0, 900, 80);
  }
  // The destructor body runs before the members are destroyed, so the global pointer is cleared
  // while source still exists.
  ~NavigationTest() override { DefinirSourceNavigationEleve(nullptr); }
  TPanelNavigationEleve* Panneau(bool classe, bool eleve, bool periode) {
    auto* p = new TPanelNavigationEleve(f, classe, eleve, periode);
    p->SetParent(f);
    p->SetHeight(24);
    // The events are wired before Actualiser, so that the first refresh can already fill the lists
    // and choose a class through them.
    p->SurRemplirClasses = TUtilitaireModePleinEcran::RemplirClasses;
    p->SurClasseChoisie = [](TComponent* c) { TUtilitaireModePleinEcran::ChoisirClasse(static_cast<TComboBox*>(c)); };
    p->SurRemplirEleves = TUtilitaireModePleinEcran::RemplirEleves;
    p->SurEleveChoisi = [](TComponent* c) { TUtilitaireModePleinEcran::ChoisirEleve(static_cast<TComboBox*>(c)); };
    p->Actualiser();
    p->Show();
    f->Show();
    return p;
  }
  static std::vector<std::string> Entrees(TComboBox* c) {
    std::vector<std::string> e;
    for (int i = 0; i < c->Items().Count(); ++i) e.push_back(c->Items()[i]);
    return e;
  }
  // Members are built in this order: the session is up before the constructor body creates the
  // form, and it is the last of the three to be destroyed.
  TSessionHeadless s;
  TSourceDeTest source;
  TForm* f;
};

TEST_F(NavigationTest, PartsAndTheirPlaces) {
  TPanelNavigationEleve* sansEleve = Panneau(true, false, false);
  EXPECT_EQ(sansEleve->BoutonPrecedent, nullptr);
  EXPECT_EQ(sansEleve->BoutonSuivant, nullptr);
  EXPECT_EQ(sansEleve->LabelClasse->Left(), 10);
  EXPECT_EQ(sansEleve->Width(), sansEleve->ComboClasses->Left() + 120);
  TPanelNavigationEleve* sansClasse = Panneau(false, true, false);
  EXPECT_EQ(sansClasse->LabelEleve->Left(), 10);
  EXPECT_EQ(sansClasse->ComboEleves->Left(), sansClasse->BoutonPrecedent->Left() + 25);
  EXPECT_EQ(sansClasse->BoutonSuivant->Left(), sansClasse->BoutonPrecedent->Left() + 230);
  TPanelNavigationEleve* complet = Panneau(true, true, true);
  // Of the three panels only this one asks for the period part, so the count is 1 and not 3.
  EXPECT_EQ(source.insertions, 1);
  delete complet;   // gives the period selector back
  EXPECT_EQ(source.insertions, 0);
}

TEST_F(NavigationTest, NoSelectedClassChoosesTheFirstAndSeveralStartOnTheMultipleEntry) {
  TPanelNavigationEleve* p = Panneau(true, true, false);
  EXPECT_EQ(source.classes, (std::vector<uint32_t>{7}));
  EXPECT_EQ(p->ComboClasses->ItemIndex(), 0);
  // The selection is changed directly in the source, so the panel learns of it only through
  // Actualiser.
  source.classes = {7, 9};
  p->Actualiser();
  EXPECT_EQ(Entrees(p->ComboClasses), (std::vector<std::string>{TexteEntreeMultiple(), "3A", "3B", "4A"}));
  EXPECT_EQ(p->ComboClasses->ItemIndex(), 0);
  EXPECT_TRUE(p->AvecEntreeMultiple);
  // The list opens on index 0, the multiple entry; two steps down pass "3A" and reach "3B" at
  // index 2.
  s.click(p->ComboClasses);
  s.key(VK_DOWN);
  s.key(VK_DOWN);
  s.key(VK_RETURN);   // "3B"
  EXPECT_EQ(source.classes, (std::vector<uint32_t>{8}));
  // With a single class selected the multiple entry disappears, so "3B" moves from index 2 to 1.
  EXPECT_EQ(Entrees(p->ComboClasses), (std::vector<std::string>{"3A", "3B", "4A"}));
  EXPECT_EQ(p->ComboClasses->Items()[p->ComboClasses->ItemIndex()], "3B");
  EXPECT_EQ(Entrees(p->ComboEleves), (std::vector<std::string>{TexteEntreeTous(), "Blanc Léa", "Roux Hugo"}));
}

TEST_F(NavigationTest, TheArrowsWalkTheStudentsAndWaitForAnOpenEntry) {
  TPanelNavigationEleve* p = Panneau(true, true, false);
  // Index 0 is the entry for all students, which is why there is nothing before it. Three clicks
  // on the next button walk 1, 2, 3 and stop at the last student.
  EXPECT_EQ(p->ComboEleves->ItemIndex(), 0);
  EXPECT_FALSE(p->BoutonPrecedent->Enabled());
  EXPECT_TRUE(p->BoutonSuivant->Enabled());
  s.click(p->BoutonSuivant);
  EXPECT_EQ(source.eleveChoisi, 1);
  s.click(p->BoutonSuivant);
  s.click(p->BoutonSuivant);
  EXPECT_EQ(source.eleveChoisi, 3);
  EXPECT_FALSE(p->BoutonSuivant->Enabled());
  EXPECT_TRUE(p->BoutonPrecedent->Enabled());
  // An entry is open: the click ends it and moves nothing.
  TEdit* champ = new TEdit(f);
  champ->SetParent(f);
  champ->SetBounds(0, 40, 100, 20);
  // The script is queued before the call that opens the entry, because SaisirTexteDansRect returns
  // only once the entry has ended; the script types and clicks in the meantime.
  s.script("saisie ouverte", [&](TSessionHeadless& x) {
    x.typeText("12");
    x.click(p->BoutonPrecedent);
    EXPECT_EQ(source.eleveChoisi, 3);
  });
  TypeToucheDeValidation touche{};
  std::string texte;
  // The click on the arrow validates the entry: the call returns true with the text typed so far.
  EXPECT_TRUE(SaisirTexteDansRect(f, TypeDonneeTexte, Rect(0, 40, 100, 60), 10, true, false, false, ValiderParRetour,
                                  touche, texte));
  EXPECT_EQ(texte, "12");
  // With the entry closed, the same click moves from student 3 to 2.
  s.click(p->BoutonPrecedent);
  EXPECT_EQ(source.eleveChoisi, 2);
}

TEST_F(NavigationTest, EscapeInAListFiresTheScreensEvent) {
  TPanelNavigationEleve* p = Panneau(true, true, false);
  std::vector<std::string> echaps;
  p->SurEchapClasse = [&](TComponent*, uint16_t&) { echaps.push_back("classe"); };
  p->SurEchapEleve = [&](TComponent*, uint16_t&) { echaps.push_back("eleve"); };
  // The key goes to the focused control, so each list takes the focus before its Escape.
  p->ComboClasses->SetFocus();
  s.key(VK_ESCAPE);
  p->ComboEleves->SetFocus();
  s.key(VK_ESCAPE);
  EXPECT_EQ(echaps, (std::vector<std::string>{"classe", "eleve"}));
}

}  // namespace
}  // namespace korvale
