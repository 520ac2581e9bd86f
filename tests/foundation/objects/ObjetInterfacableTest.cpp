/*
 * Exercises reference-counted objects, owners with extensions, an owning list, class finalisers
 * and a critical section that is created on demand. TEssai and its like increment an int owned by
 * the test from their destructor, so a test can still tell whether an object died after its memory
 * is gone. Most object tests create with Creer, take and drop IPtr references, then compare
 * CompteReferences with that counter. The finaliser tests share ordre and relances instead, and
 * reset what they use before registering.
 */
#include "foundation/objects/ObjetInterfacable.h"

#include <gtest/gtest.h>

#include "foundation/objects/ClasseFinalisable.h"
#include "foundation/objects/SectionCritiqueGlobale.h"

#include <thread>
#include <vector>

namespace korvale {
namespace {

class IEssai : public virtual IInterface {
 public:
  static constexpr TGUID IID = GuidDe("{11111111-2222-3333-4444-555555555555}");
  virtual int Valeur() = 0;
};

// Counts its destructions; its constructor may take and drop a reference on itself.
class TEssai : public TObjetInterfacable, public virtual IEssai {
  KORVALE_CLASSE(TEssai, TObjetInterfacable)
  TEssai(IInterface* conteneur, bool detruireAZero, int* detruits, bool seReferencer = false)
      : TObjetInterfacable(conteneur, detruireAZero), detruits_(detruits) {
    // Takes the count from 0 to 1 and back to 0 while the constructor is still running. Destroying
    // at that zero would make Creer return a dead object.
    if (seReferencer) {
      IPtr<IEssai> moi(this);
    }
  }
  ~TEssai() override { ++*detruits_; }
  int Valeur() override { return 42; }

 protected:
  bool DonnerInterface(const TGUID& iid, IInterface*& sortie) override {
    return OffrirInterface<IEssai>(this, iid, sortie) || TObjetInterfacable::DonnerInterface(iid, sortie);
  }

 private:
  int* detruits_;
};

TEST(ObjetInterfacable, GuidFromTextAndBack) {
  constexpr TGUID g = GuidDe("{9F05F894-1D75-4419-9290-49726A62FAA8}");
  static_assert(g.D1 == 0x9F05F894 && g.D2 == 0x1D75 && g.D3 == 0x4419 && g.D4[7] == 0xA8);
  EXPECT_EQ(GuidVersTexte(g), "{9F05F894-1D75-4419-9290-49726A62FAA8}");
  uint8_t o[16];
  GuidVersOctets(g, o);
  // The first three fields are stored low byte first, so D1 = 0x9F05F894 starts with 0x94 and D2 =
  // 0x1D75 with 0x75; D4 keeps the order of the text, hence 0x92 at offset 8.
  EXPECT_EQ(o[0], 0x94);
  EXPECT_EQ(o[4], 0x75);
  EXPECT_EQ(o[8], 0x92);
  EXPECT_EQ(GuidDepuisOctets(o), g);
  EXPECT_EQ(ComparerGuids(g, g), 0);
  EXPECT_EQ(ComparerGuids(IInterface::IID, g), -1);
}

TEST(ObjetInterfacable, DestroyAtZeroHonouredOnlyAfterConstruction) {
  int detruits = 0;
  TEssai* objet = Creer<TEssai>(nullptr, true, &detruits, true);
  EXPECT_EQ(detruits, 0);  // the constructor's reference pair did not destroy it
  EXPECT_TRUE(objet->EstConstruit());
  {
    IPtr<IEssai> ref(objet);
    EXPECT_EQ(objet->CompteReferences(), 1);
    EXPECT_EQ(ref->Valeur(), 42);
  }
  EXPECT_EQ(detruits, 1);  // the same pair after construction destroys it
}

TEST(ObjetInterfacable, WithoutDestroyAtZeroTheCreatorOwns) {
  int detruits = 0;
  TEssai* objet = Creer<TEssai>(nullptr, false, &detruits);
  { IPtr<IInterface> ref(static_cast<IEssai*>(objet)); }
  EXPECT_EQ(detruits, 0);
  EXPECT_EQ(objet->CompteReferences(), 0);
  objet->Detruire();
  EXPECT_EQ(detruits, 1);
}

TEST(ObjetInterfacable, QueryAnswersOwnInterfacesOnly) {
  int detruits = 0;
  TEssai* objet = Creer<TEssai>(nullptr, true, &detruits);
  // Holds the count at 1 during the queries. Without it, the release of a temporary reference
  // taken by Supports would bring the count back to 0 and destroy the object.
  IPtr<IInterface> base(static_cast<IEssai*>(objet));
  EXPECT_TRUE(Supports<IEssai>(base));
  EXPECT_TRUE(Supports<IAvecConteneur>(base));
  EXPECT_TRUE(Supports(base.get(), IEssai::IID));
  // Starts non-null so that the check below proves a failed query clears the output instead of
  // leaving it alone.
  IInterface* sortie = base.get();
  EXPECT_EQ(base->QueryInterface(GuidDe("{00000000-0000-0000-0000-000000000001}"), &sortie), E_NOINTERFACE);
  EXPECT_EQ(sortie, nullptr);
  EXPECT_EQ(objet->CompteReferences(), 1);  // queries left no reference behind
  EXPECT_STREQ(objet->ClassName(), "TEssai");
  EXPECT_TRUE(objet->InheritsFrom(TObjetInterfacable::ClasseStatique()));
  base = nullptr;
  EXPECT_EQ(detruits, 1);
}

TEST(ObjetInterfacable, ContainerTakesOverTheCountedReferences) {
  int detruitsConteneur = 0, detruitsObjet = 0;
  TEssai* conteneur = Creer<TEssai>(nullptr, true, &detruitsConteneur);
  IPtr<IEssai> refConteneur(conteneur);
  TEssai* objet = Creer<TEssai>(nullptr, true, &detruitsObjet);
  std::vector<IPtr<IEssai>> refs(3, IPtr<IEssai>(objet));
  EXPECT_EQ(objet->CompteReferences(), 3);

  // The 3 references move to the container, whose own 1 becomes 4, while objet drops to 0.
  // Existing pointers stay valid, but from now on their releases are counted on the container.
  EXPECT_TRUE(objet->DefinirConteneur(static_cast<IEssai*>(conteneur)));
  EXPECT_EQ(objet->CompteReferences(), 0);
  EXPECT_EQ(conteneur->CompteReferences(), 4);
  int detruitsAutre = 0;
  TEssai* autre = Creer<TEssai>(nullptr, false, &detruitsAutre);
  EXPECT_FALSE(objet->DefinirConteneur(static_cast<IEssai*>(autre)));  // second hand-over
  EXPECT_EQ(objet->Conteneur(), static_cast<IInterface*>(static_cast<IEssai*>(conteneur)));
  autre->Detruire();

  refs.clear();  // releases go to the container
  EXPECT_EQ(conteneur->CompteReferences(), 1);
  EXPECT_EQ(detruitsObjet, 0);
  objet->Detruire();
  refConteneur = nullptr;
  EXPECT_EQ(detruitsConteneur, 1);
}

TEST(ObjetInterfacable, LibererFreesNowOrWithTheLastReference) {
  int detruits = 0;
  Creer<TEssai>(nullptr, false, &detruits)->Liberer();
  EXPECT_EQ(detruits, 1);

  TEssai* objet = Creer<TEssai>(nullptr, false, &detruits);
  IPtr<IEssai> a(objet), b(objet);
  // Two references are still held, so the destruction is deferred: releasing a leaves 1, releasing
  // b reaches 0 and destroys, although the object was created with detruireAZero false.
  objet->Liberer();
  a = nullptr;
  EXPECT_EQ(detruits, 1);
  b = nullptr;
  EXPECT_EQ(detruits, 2);
}

// References released by a destructor never destroy the object a second time.
class TAutoReference : public TObjetInterfacable {
  KORVALE_CLASSE(TAutoReference, TObjetInterfacable)
  explicit TAutoReference(int* detruits) : TObjetInterfacable(nullptr, true), detruits_(detruits) {}
  // Takes and drops a reference while the object is being destroyed, so the count touches 0 again
  // with destroy-at-zero on. The counter is incremented last; a second destructor run would show
  // up as a value above 1.
  ~TAutoReference() override {
    IPtr<IInterface> moi(static_cast<IAvecConteneur*>(this));
    moi = nullptr;
    ++*detruits_;
  }
  int* detruits_;
};

TEST(ObjetInterfacable, ReleaseDuringDestructionDoesNotDestroyAgain) {
  int detruits = 0;
  { IPtr<IInterface> ref(static_cast<IAvecConteneur*>(Creer<TAutoReference>(&detruits))); }
  EXPECT_EQ(detruits, 1);
}

// --- class finalisers ---
std::vector<char> ordre;
int relances = 0;
struct TFinA : TClasseFinalisable {
  static void Finaliser() { ordre.push_back('A'); }
};
struct TFinB : TClasseFinalisable {
  static void Finaliser() {
    ordre.push_back('B');
    // Registers again on the first run alone: relances is 0 then, and 1 on the second run.
    if (relances++ < 1) InscrireFinalisation<TFinB>();
  }
};
struct TFinC : TClasseFinalisable {
  static void Finaliser() { ordre.push_back('C'); }
};
struct TFinBoucle : TClasseFinalisable {
  static void Finaliser() {
    ++relances;
    InscrireFinalisation<TFinBoucle>();
  }
};

TEST(ClasseFinalisable, RunsInFirstUseOrderAndAgainWhenReRegistered) {
  ordre.clear();
  relances = 0;
  TClasseNonInstanciable::InscrireFinalisation<TFinB>();
  TClasseNonInstanciable::InscrireFinalisation<TFinA>();
  TClasseNonInstanciable::InscrireFinalisation<TFinB>();  // at most once in the list
  TClasseNonInstanciable::InscrireFinalisation<TFinC>();
  // B, A and C run in order of first registration; B registers itself again during its run and
  // lands behind C, which gives BACB.
  FinaliserClasses();
  EXPECT_EQ(std::string(ordre.begin(), ordre.end()), "BACB");
  EXPECT_FALSE(TClasseNonInstanciable::EstInscrite<TFinB>());
}

TEST(ClasseFinalisable, BoundEndsAFinaliserThatAlwaysReRegisters) {
  relances = 0;
  TClasseNonInstanciable::InscrireFinalisation<TFinBoucle>();
  // Returns only because the number of runs is capped; the entry still pending at the cap is
  // dropped, as the last check shows.
  FinaliserClasses();
  EXPECT_EQ(relances, 102);  // one entry at the start + 101
  EXPECT_FALSE(TClasseNonInstanciable::EstInscrite<TFinBoucle>());
}

// --- the lazily created critical section ---
TEST(SectionCritiqueGlobale, InitialisedOnEntryDeletedOnLastLeaveAndReusable) {
  TSectionCritiqueGlobale s{};
  EXPECT_EQ(s.etat.load(), 0u);
  EntrerSectionCritique(s);
  EntrerSectionCritique(s);  // re-entrant
  // The low part counts entries, 2 here, and 0x40000000 is set as long as the platform section
  // exists.
  EXPECT_EQ(s.etat.load(), 0x40000002u);
  DemanderDestructionSectionCritique(s);
  DemanderDestructionSectionCritique(s);
  QuitterSectionCritique(s);
  // The request adds 0x80000000 but the deletion waits, since one entry is still open: 0x80000000
  // + 0x40000000 + 1. Asking twice has no further effect.
  EXPECT_EQ(s.etat.load(), 0xC0000001u);
  QuitterSectionCritique(s);
  EXPECT_EQ(s.etat.load(), 0x80000000u);  // deleted
  EntrerSectionCritique(s);               // a new platform section
  // The request stays recorded, so leaving deletes this new section too without being asked again.
  EXPECT_EQ(s.etat.load(), 0xC0000001u);
  QuitterSectionCritique(s);
  EXPECT_EQ(s.etat.load(), 0x80000000u);
}

TEST(SectionCritiqueGlobale, SerialisesThreads) {
  TSectionCritiqueGlobale s{};
  int compteur = 0;
  std::vector<std::thread> fils;
  for (int t = 0; t < 4; ++t)
    fils.emplace_back([&] {
      for (int i = 0; i < 10000; ++i) {
        EntrerSectionCritique(s);
        // A plain int, so the critical section alone prevents lost updates; any lost one would
        // make the total fall short of 4 x 10000.
        ++compteur;
        QuitterSectionCritique(s);
      }
    });
  for (auto& f : fils) f.join();
  EXPECT_EQ(compteur, 40000);
  EXPECT_EQ(s.etat.load(), 0x40000000u);
  DemanderDestructionSectionCritique(s);
  EntrerSectionCritique(s);
  QuitterSectionCritique(s);
  EXPECT_EQ(s.etat.load(), 0x80000000u);
}

}  // namespace
}  // namespace korvale

#include "foundation/objects/ObjetInterfacableExtensible.h"

namespace korvale {
namespace {

class TProprietaire : public TObjetInterfacableExtensible {
  KORVALE_CLASSE(TProprietaire, TObjetInterfacableExtensible)
  explicit TProprietaire(int* detruits) : TObjetInterfacableExtensible(nullptr, true), detruits_(detruits) {}
  ~TProprietaire() override { ++*detruits_; }
  int* detruits_;
};

TEST(ObjetInterfacableExtensible, ExtensionsAnswerForTheirGuidAndGoWithTheOwner) {
  int detruitsProprietaire = 0, detruitsPremiere = 0, detruitsSeconde = 0;
  auto* proprietaire = Creer<TProprietaire>(&detruitsProprietaire);
  IPtr<IInterfaceExtensible> refProprietaire(proprietaire);

  IPtr<IEssai> premiere(Creer<TEssai>(nullptr, true, &detruitsPremiere));
  EXPECT_TRUE(refProprietaire->AjouterExtension(IEssai::IID, premiere.get()));
  EXPECT_EQ(proprietaire->CompteReferences(), 2);  // ours + the caller's reference on the extension
  IPtr<IEssai> seconde(Creer<TEssai>(nullptr, true, &detruitsSeconde));
  EXPECT_FALSE(refProprietaire->AjouterExtension(IEssai::IID, seconde.get()));  // GUID taken
  // The refusal must leave the extension unattached; otherwise the release that follows would be
  // counted on the owner and would not destroy seconde.
  EXPECT_EQ(dynamic_cast<TObjetInterfacable*>(seconde.get())->Conteneur(), nullptr);
  seconde = nullptr;
  EXPECT_EQ(detruitsSeconde, 1);

  // Does not answer the GUID: refused.
  IPtr<IEssai> troisieme(Creer<TEssai>(nullptr, true, &detruitsSeconde));
  EXPECT_FALSE(refProprietaire->AjouterExtension(IInterfaceExtensible::IID, troisieme.get()));
  troisieme = nullptr;

  IPtr<IEssai> trouvee = Supports<IEssai>(refProprietaire);
  ASSERT_TRUE(trouvee);
  EXPECT_EQ(trouvee, premiere);
  trouvee = nullptr;
  premiere = nullptr;  // counted on the owner
  EXPECT_EQ(detruitsPremiere, 0);
  EXPECT_EQ(proprietaire->CompteReferences(), 1);
  refProprietaire = nullptr;  // the extension does not keep its owner alive, and goes with it
  EXPECT_EQ(detruitsProprietaire, 1);
  EXPECT_EQ(detruitsPremiere, 1);
}

TEST(ObjetInterfacableExtensible, LastReferenceHeldOnTheExtension) {
  int detruitsProprietaire = 0, detruitsExtension = 0;
  auto* proprietaire = Creer<TProprietaire>(&detruitsProprietaire);
  IPtr<IEssai> extension(Creer<TEssai>(nullptr, true, &detruitsExtension));
  {
    IPtr<IInterfaceExtensible> ref(proprietaire);
    // Moves the extension's one reference to the owner, which then has 2. Leaving the block takes
    // it to 1, so the extension pointer alone keeps the owner alive.
    EXPECT_TRUE(ref->AjouterExtension(IEssai::IID, extension.get()));
  }
  EXPECT_EQ(detruitsProprietaire, 0);
  extension = nullptr;  // the owner goes, taking the extension; the release never touches it again
  EXPECT_EQ(detruitsProprietaire, 1);
  EXPECT_EQ(detruitsExtension, 1);
}

TEST(ListeObjetsInterfacable, NeverFreedByCounting) {
  int detruits = 0;
  // Built to own its elements: Delete(0) destroys one and Free the other, while references to the
  // list itself come and go without freeing it.
  auto* liste = new TListeObjetsInterfacable(true);
  for (int i = 0; i < 3; ++i) {
    IPtr<IInterface> ref(static_cast<IInterface*>(liste));
    EXPECT_TRUE(Supports<IInterface>(ref));
  }
  liste->Add(Creer<TEssai>(nullptr, false, &detruits));
  liste->Add(Creer<TEssai>(nullptr, false, &detruits));
  liste->Delete(0);
  EXPECT_EQ(detruits, 1);
  liste->Free();
  EXPECT_EQ(detruits, 2);
}

}  // namespace
}  // namespace korvale
