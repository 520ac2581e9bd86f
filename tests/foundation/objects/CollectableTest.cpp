/*
 * Checks how a collection request runs through a tree of collectable objects and through the idle
 * service. A request carries option bits, and an object reacts only if it is active and shares at
 * least one of them. Options, activity and errors are followed between a root and its items. The
 * trace text and the effect of making an object temporary are covered too.
 */
#include "foundation/objects/Collectable.h"

#include <gtest/gtest.h>

#include "foundation/objects/Fondation.h"
#include "foundation/objects/ObjetTemporaire.h"

namespace korvale {

// Counts its collections; answers `erreur` as its error.
class TCollectableEssai : public TCustomCollectable {
  KORVALE_CLASSE(TCollectableEssai, TCustomCollectable)
  using TCustomCollectable::TCustomCollectable;
  void Collecter(TOptionsCollectable options, TObject*& e) override {
    TCustomCollectable::Collecter(options, e);
    // The base class has run but reports nothing back, so activity and shared options are tested
    // again before counting.
    if (!EstCollecteActive() || !(DonnerOptions() & options)) return;
    ++collectes;
    recues = options;
    // Without an error set, the caller's variable is left as it was.
    if (erreur) e = erreur;
  }
  int collectes = 0;
  TOptionsCollectable recues = 0;
  TObject* erreur = nullptr;
};

// A temporary object that is also collectable.
class TTemporaireCollectable : public TObjetTemporaire, public virtual ICollectable {
  KORVALE_CLASSE(TTemporaireCollectable, TObjetTemporaire)
  TTemporaireCollectable() : TObjetTemporaire(false, nullptr, false) {}
  TOptionsCollectable DonnerOptions() override { return 0; }
  void DefinirOptions(TOptionsCollectable) override {}
  bool EstCollecteActive() override { return active; }
  // A plain setter, so that a test can see whether someone switched the collection off.
  void DefinirCollecteActive(bool b) override { active = b; }
  void AjouterOptions(TOptionsCollectable) override {}
  void RetirerOptions(TOptionsCollectable) override {}
  void Collecter(TOptionsCollectable, TObject*&) override {}
  bool active = true;
};

namespace {

TEST(Collectable, OptionTexts) {
  EXPECT_EQ(TChaineCollectable::TexteOptions(0), "[]");
  // 13 is binary 1101: bits 0, 2 and 3. Neighbouring bits are written as a range, and the missing
  // bit 1 is OC_AvecDestruction.
  EXPECT_EQ(TChaineCollectable::TexteOptions(13), "[OC_Globale,OC_AvecTrace..OC_AvecMessage]");
  EXPECT_EQ(TChaineCollectable::TexteOptions(0b1011), "[OC_Globale..OC_AvecDestruction,OC_AvecMessage]");
  EXPECT_EQ(TChaineCollectable::DonnerNomOption(7), "Inconnu");
}

TEST(Collectable, CollectsItemsForSharedOptionsOnly) {
  TCustomCollectable racine;
  EXPECT_EQ(racine.DonnerOptions(), 13);
  TCollectableEssai a, b;
  racine.Add(&a);
  racine.Add(&b);
  TObject* erreur = nullptr;
  // This option is 2, and 13 & 2 = 0.
  racine.Collecter(OptionCollectable(OC_AvecDestruction), erreur);  // nothing shared
  EXPECT_EQ(a.collectes, 0);
  // The request is 3, and 3 & 13 = 1, so the items receive OC_Globale alone.
  racine.Collecter(OptionCollectable(OC_Globale) | OptionCollectable(OC_AvecDestruction), erreur);
  EXPECT_EQ(a.collectes, 1);
  EXPECT_EQ(a.recues, OptionCollectable(OC_Globale));  // the options in common
  int changements = 0;
  racine.SurChangementCollecte = [&](TCustomCollectable*) { ++changements; };
  racine.DefinirCollecteActive(false);
  // The state is already off, so this second call must not notify.
  racine.DefinirCollecteActive(false);
  EXPECT_EQ(changements, 1);
  racine.Collecter(0xFF, erreur);
  // Still 1 from the earlier request: an inactive root passes nothing to its items.
  EXPECT_EQ(b.collectes, 1);
  EXPECT_EQ(erreur, nullptr);  // unchanged
  racine.DefinirCollecteActive(true);
  TObject marque;
  b.erreur = &marque;
  TObject* vu = nullptr;
  racine.SurErreurCollecte = [&](TCustomCollectable*, TObject* e) { vu = e; };
  racine.Collecter(0xFF, erreur);
  // The item's error reaches both the caller's variable and the root's handler.
  EXPECT_EQ(erreur, &marque);
  EXPECT_EQ(vu, &marque);

  racine.AjouterOptions(OptionCollectable(OC_AvecDestruction));
  // Option changes on the root reach its items: 13 | 2 = 15, then 15 without bit 0 is 14.
  EXPECT_EQ(a.DonnerOptions(), 15);
  racine.RetirerOptions(OptionCollectable(OC_Globale));
  EXPECT_EQ(b.DonnerOptions(), 14);
  // The items are locals destroyed before racine, so they are taken out of it first.
  racine.Clear();
}

TEST(Collectable, TraceThroughItsDelegate) {
  TCustomCollectable racine;
  TCollectableEssai enfant;
  racine.Add(&enfant);
  TTraceurTexte traceur;
  IPtr<ITracable> tracable = Supports<ITracable>(static_cast<ICollectable*>(&racine));
  ASSERT_TRUE(tracable);
  // An item is traced below its parent, indented by four more spaces.
  EXPECT_EQ(tracable->Tracer(0, &traceur),
            "TCustomCollectable\r\n"
            "    Options = [OC_Globale,OC_AvecTrace..OC_AvecMessage]\r\n"
            "    CollecteActive = True\r\n"
            "    TCollectableEssai\r\n"
            "        Options = [OC_Globale,OC_AvecTrace..OC_AvecMessage]\r\n"
            "        CollecteActive = True\r\n");
  tracable->DefinirTracable(false);
  EXPECT_EQ(racine.DonnerTexte(), "");
  racine.Clear();
}

TEST(Collectable, ServiceCollectsOnIdleTurnsAndCollectorSwitchesOffTemporaries) {
  InitialiserFondation();
  TCollectableEssai inscrit;
  EXPECT_TRUE(AjouterAuServiceInterfaces<TSingletonCollectables>(static_cast<ICollectable*>(&inscrit)));
  // A second registration of the same object is refused.
  EXPECT_FALSE(AjouterAuServiceInterfaces<TSingletonCollectables>(static_cast<ICollectable*>(&inscrit)));
  TServicesApplication::ExecuterServices(0);
  EXPECT_EQ(inscrit.collectes, 1);
  EXPECT_EQ(inscrit.recues, OptionCollectable(OC_Globale));
  // The object is a local, so it has to leave the service before the test ends.
  EXPECT_TRUE(RetirerDuServiceInterfaces<TSingletonCollectables>(static_cast<ICollectable*>(&inscrit)));

  auto* temporaire = new TTemporaireCollectable;
  temporaire->DefinirTemporaire(true);
  // No collector has run yet: becoming temporary is enough to switch the collection off.
  EXPECT_FALSE(temporaire->active);
  ExecuterRamasseMiettes();
}

}  // namespace
}  // namespace korvale
