/*
 * Exercises the menu of recently used bases and its settings window on a private settings store
 * and folder. Stocker writes the count and the paths, ConstruireMenuReouverture creates the items,
 * and MettreAJourMenuReouverture then fills them from the store and drops the bases that are gone.
 * The tests compare the visible captions with what the store holds afterwards. The store and the
 * two hooks are global, so the fixture sets up the first and clears them all at the end.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "foundation/system/Registre.h"
#include "platform/BaseRegistre.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/dialogs/ReouvertureBases.h"

namespace korvale {
namespace {

namespace fs = std::filesystem;

void Infos(TInfosProduit& i) {
  i.nom = "KORVALE Radirir";
  i.majeur = 10;
}

// A settings store and a folder of bases of its own per test.
class ReouvertureTest : public ::testing::Test {
 protected:
  ReouvertureTest() {
    // The process number and the test name keep tests that run at the same time out of each
    // other's folders.
    dossier = fs::temp_directory_path() / ("korvale_reouverture_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dossier);
    fs::create_directories(dossier / "bases");
    base = std::make_unique<TBaseRegistre>((dossier / "registre").string());
    // The registry gets a plain pointer while the fixture keeps ownership, so
    // LibererRegistreProduit has to run before base is destroyed.
    InitialiserRegistreProduit(Infos, 20, base.get());
    menu = new TPopupMenu(&Application());
  }
  ~ReouvertureTest() override {
    delete menu;
    // The hooks capture locals of a test by reference and would dangle if they stayed set after
    // it.
    CrochetClicBaseMemorisee = nullptr;
    CrochetReconstruireMenusReouverture = nullptr;
    LibererRegistreProduit();
    // With an error code the removal reports a failure instead of throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(dossier, ec);
  }
  std::string Base(const std::string& nom) {
    const std::string p = (dossier / "bases" / nom).string();
    std::ofstream(p) << "x";
    return p;
  }
  // The count is written as text and then read back with the bound 20, which refreshes the count
  // in use; writing alone would leave the former one. Paths are numbered from "Base 1".
  void Stocker(int32_t n, const std::vector<std::string>& bases) {
    EcrireValeurSession("NombreBasesMemorisees", std::to_string(n));
    LireNombreBasesMemorisees(20);
    for (size_t i = 0; i < bases.size(); ++i) EcrireValeurSession("Base " + std::to_string(i + 1), bases[i]);
  }
  std::vector<std::string> Visibles() const {
    std::vector<std::string> v;
    for (int i = 0; i < menu->Items()->Count(); ++i)
      if (menu->Items()->Items(i)->Visible) v.push_back(menu->Items()->Items(i)->Caption);
    return v;
  }
  fs::path dossier;
  std::unique_ptr<TBaseRegistre> base;
  TSessionHeadless s;
  TPopupMenu* menu;
  TElementsMenuReouverture elements;
};

TEST_F(ReouvertureTest, AMissingBaseIsDroppedAndTheOthersMoveUp) {
  const std::string b1 = Base("Lycee.KOR"), b3 = Base("College.KOR");
  // The second path names a missing file in a folder that exists, so the base counts as deleted
  // and not as out of reach.
  Stocker(3, {b1, (dossier / "bases" / "Disparue.KOR").string(), b3});
  ConstruireMenuReouverture(elements, menu);
  ASSERT_EQ(menu->Items()->Count(), 5);   // 3 entries, separator, settings
  EXPECT_TRUE(menu->Items()->Items(3)->IsLine());
  EXPECT_EQ(menu->Items()->Items(4)->Caption, "Paramétrage...");
  MettreAJourMenuReouverture(elements);
  const std::string date = DateCourteVersTexte(DonnerDateBase(b1));
  EXPECT_NE(DonnerDateBase(b1), 0);
  EXPECT_EQ(Visibles(), (std::vector<std::string>{date + " - " + b1, date + " - " + b3, "-", "Paramétrage..."}));
  EXPECT_EQ(LireValeurSession("Base 1"), b1);
  EXPECT_EQ(LireValeurSession("Base 2"), b3);
  // A single space marks an empty slot. After the drop, the third base has moved to slot 2 and
  // slot 3 is blanked.
  EXPECT_EQ(LireValeurSession("Base 3"), " ");
  int tag = 0;
  CrochetClicBaseMemorisee = [&](TComponent* item) { tag = static_cast<int>(item->Tag); };
  // Tags count from 1 and items from 0, so the item at index 1 reports slot 2.
  menu->Items()->Items(1)->Click();
  EXPECT_EQ(tag, 2);
}

TEST_F(ReouvertureTest, AnEntryStaysWhileItsFileSystemIsAbsent) {
  // Here the folder under /media is missing too, as with an unplugged drive. The entry is kept and
  // shown with date 0.
  const std::string absente = "/media/korvale-cle-absente-" + std::to_string(::getpid()) + "/Ecole.KOR";
  Stocker(2, {absente, " "});
  ConstruireMenuReouverture(elements, menu);
  MettreAJourMenuReouverture(elements);
  EXPECT_EQ(Visibles(), (std::vector<std::string>{DateCourteVersTexte(0) + " - " + absente, "-", "Paramétrage..."}));
  EXPECT_EQ(LireValeurSession("Base 1"), absente);   // nothing dropped: nothing rewritten
  EXPECT_EQ(LireValeurSession("Base 2"), " ");
}

TEST_F(ReouvertureTest, TheStoredCountIsBoundedAndZeroLeavesTheSettingsEntryAlone) {
  Stocker(0, {});
  ConstruireMenuReouverture(elements, menu);
  EXPECT_EQ(Visibles(), (std::vector<std::string>{"Paramétrage..."}));
  Stocker(99, {});
  // 99 is cut to the bound of 20, which gives 20 entries, a separator and the settings item: 22.
  EXPECT_EQ(NombreBasesAffichees(), 20);
  ConstruireMenuReouverture(elements, menu);   // the former items go
  EXPECT_EQ(menu->Items()->Count(), 22);
  EXPECT_EQ(elements.Nombre(), 22);
  Stocker(-4, {});
  EXPECT_EQ(NombreBasesAffichees(), 0);
}

TEST_F(ReouvertureTest, TheSettingsWindowStoresANewCountAndRebuildsTheMenus) {
  Stocker(3, {});
  int reconstructions = 0;
  CrochetReconstruireMenusReouverture = [&] {
    ++reconstructions;
    ConstruireMenuReouverture(elements, menu);
  };
  // AfficherFicheNombreBases returns when its window closes, so what happens inside is queued
  // beforehand.
  s.script("le meme nombre", [](TSessionHeadless& x) {
    EXPECT_EQ(x.topModalForm()->Caption(), "Paramétrage");
    // The list starts at one base, so index 2 stands for the stored count of 3.
    EXPECT_EQ(x.find<TComboBox>("ComboNombreBases").ItemIndex(), 2);
    EXPECT_FALSE(x.find("BtnValider").Enabled());
    EXPECT_TRUE(x.find<TButton>("BtnAnnuler").Focused());
    x.click("BtnAnnuler");
  });
  AfficherFicheNombreBases();
  EXPECT_EQ(reconstructions, 0);
  s.script("cinq", [](TSessionHeadless& x) {
    auto& combo = x.find<TComboBox>("ComboNombreBases");
    x.click(&combo);
    // Two steps go from index 2 to 4, a count of 5. Only a count that differs enables the validate
    // button.
    x.key(VK_DOWN);
    x.key(VK_DOWN);
    x.key(VK_RETURN);
    EXPECT_EQ(combo.ItemIndex(), 4);
    EXPECT_TRUE(x.find("BtnValider").Enabled());
    x.click("BtnValider");
  });
  AfficherFicheNombreBases();
  EXPECT_EQ(reconstructions, 1);
  EXPECT_EQ(NombreBasesMemorisees(), 5);
  EXPECT_EQ(LireValeurSession("NombreBasesMemorisees"), "5");
  // The hook rebuilt the menu with 5 entries, the separator and the settings item.
  EXPECT_EQ(menu->Items()->Count(), 7);
}

}  // namespace
}  // namespace korvale
