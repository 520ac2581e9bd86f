/*
 * Checks the typed arrays: growth, order and duplicate rules, searching, ownership of elements,
 * streaming, tracing, and the registry links between array classes and element types. The fixture
 * prepares the foundation before each test and runs the collection after it, once the test's local
 * arrays are gone. Order, duplicates and the comparison mode depend on one another, so changing
 * one setting may re-sort the array or alter another setting. Ownership matters throughout:
 * elements and comparison parameters may be shared or owned, which decides who frees them.
 */
#include "foundation/values/Arrays.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "foundation/objects/Comparable.h"
#include "foundation/objects/Exception.h"
#include "foundation/objects/Fondation.h"
#include "foundation/text/BinaryFormatter.h"

namespace korvale {
namespace {

// Adds one to the caller's counter when destroyed, so tests can tell freeing from moving. The
// counter is not owned and must outlive the object.
class TEssaiMortel : public TObjetInterfacable {
  KORVALE_CLASSE(TEssaiMortel, TObjetInterfacable)
  explicit TEssaiMortel(int* morts) : morts_(morts) {}
  ~TEssaiMortel() override { ++*morts_; }

 private:
  int* morts_;
};

// Compares by its key; under option 5 every two objects are equal.
class TEssaiCle : public TObjetInterfacable, public virtual IComparable {
  KORVALE_CLASSE(TEssaiCle, TObjetInterfacable)
  explicit TEssaiCle(int cle) : cle_(cle) {}
  // The option is the array's comparison mode: 1 reverses the order, 5 makes everything equal,
  // other values sort ascending by key. The cast is unchecked, so the other object must also be a
  // TEssaiCle.
  int8_t Comparer(TObject* autre, int32_t option) override {
    if (option == 5) return 0;
    const int b = static_cast<TEssaiCle*>(autre)->cle_;
    const int8_t r = cle_ < b ? -1 : (cle_ > b ? 1 : 0);
    return option == 1 ? static_cast<int8_t>(-r) : r;
  }
  int cle_;

 protected:
  // Offers IComparable first and leaves other interfaces to the base class.
  bool DonnerInterface(const TGUID& iid, IInterface*& sortie) override {
    return OffrirInterface<IComparable>(this, iid, sortie) || TObjetInterfacable::DonnerInterface(iid, sortie);
  }
};

// Arrays are owned: freed with Free at the end of each test.
template <class A>
struct Liberateur {
  // Goes through Free, the release the foundation's objects expect, instead of a plain delete.
  void operator()(A* a) const { a->Free(); }
};
template <class A>
using Tableau = std::unique_ptr<A, Liberateur<A>>;
// Arguments are taken by value, so objects have to be passed as pointers.
template <class A, class... Args>
Tableau<A> Nouveau(Args... args) {
  return Tableau<A>(Creer<A>(args...));
}

// Copies the elements out in index order, so a test can compare the whole content at once; later
// changes to the array do not show in the copy.
template <class A>
std::vector<typename A::Type> Elements(const A& a) {
  std::vector<typename A::Type> v;
  for (int32_t i = 0; i < a.DonnerNombreElements(); ++i) v.push_back(a.DonnerElement(i));
  return v;
}
using V = std::vector<uint32_t>;

class Arrays : public ::testing::Test {
 protected:
  void SetUp() override { InitialiserFondation(); }
  void TearDown() override { ExecuterRamasseMiettes(); }
};

TEST_F(Arrays, CapacityGrowsByTheStep) {
  // Starts with no capacity and a step of 100, so the first addition reserves 100 places and the
  // 101st element raises that to 200.
  auto a = Nouveau<TArrayOfCardinal>(0, 100);
  EXPECT_EQ(a->DonnerNombreElements(), 0);
  EXPECT_EQ(a->DonnerTaille(), 0);
  a->Ajouter(1);
  EXPECT_EQ(a->DonnerTaille(), 100);
  for (uint32_t i = 2; i <= 101; ++i) a->Ajouter(i);
  EXPECT_EQ(a->DonnerTaille(), 200);
  a->AffecterTaille(a->DonnerNombreElements() - 1);  // below the count: ignored
  EXPECT_EQ(a->DonnerTaille(), 200);
  a->Compacter();
  EXPECT_EQ(a->DonnerTaille(), 101);
}

TEST_F(Arrays, OutOfRangeReadsAnswerTheInitialValue) {
  auto c = Nouveau<TArrayOfCardinal>(0, 100);
  auto s = Nouveau<TArrayOfString>(0, 100);
  auto o = Nouveau<TArrayOfObject>(0, 100);
  c->Ajouter(4);
  s->Ajouter("x");
  o->Ajouter(c.get());
  // With one element at index 0, these are the nearest positions outside on either side.
  for (int32_t i : {-1, 1}) {
    EXPECT_EQ(c->DonnerElement(i), 0u);
    EXPECT_EQ(s->DonnerElement(i), "");
    EXPECT_EQ(o->DonnerElement(i), nullptr);
    EXPECT_TRUE(c->EstElementVide(i));
    EXPECT_TRUE(s->EstElementVide(i));
  }
  // Writing, inserting and removing outside the range are ignored without an error, so the single
  // element stays as it was.
  c->AffecterElement(5, 9);
  c->Inserer(9, 3);
  c->SupprimerIndice(-1);
  EXPECT_EQ(Elements(*c), V{4});
}

TEST_F(Arrays, PlainArrayAppendsAndWalks) {
  auto a = Nouveau<TArrayOfCardinal>(0, 100);
  EXPECT_EQ(a->Ajouter(3), 0);
  EXPECT_EQ(a->Ajouter(1), 1);
  EXPECT_EQ(a->Ajouter(2), 2);
  EXPECT_EQ(Elements(*a), (V{3, 1, 2}));
  EXPECT_FALSE(a->Trie());
  EXPECT_TRUE(a->Contient(2));
  EXPECT_FALSE(a->Contient(7));
}

TEST_F(Arrays, SortedWithoutDuplicates) {
  // The first flag allows duplicates, the second keeps the array sorted.
  auto a = Nouveau<TArrayOfNumero>(false, true);
  for (uint32_t v : {3u, 1u, 2u}) a->Ajouter(v);
  EXPECT_EQ(Elements(*a), (V{1, 2, 3}));
  // Adding a value already present answers the position of the existing one and leaves the count
  // alone.
  EXPECT_EQ(a->Ajouter(2), 1);
  EXPECT_EQ(a->DonnerNombreElements(), 3);
  EXPECT_TRUE(a->Trie());
  // Changes that would break the order are refused.
  a->Inserer(9, 0);
  a->AffecterElement(0, 9);
  EXPECT_EQ(Elements(*a), (V{1, 2, 3}));
}

TEST_F(Arrays, SortedWithDuplicatesInsertsBeforeEqualOnes) {
  auto a = Nouveau<TArrayOfNumero>(true, true);
  EXPECT_EQ(a->Ajouter(2), 0);
  // The new 2 goes in front of its equals, hence position 0 again and not 1.
  EXPECT_EQ(a->Ajouter(2), 0);
  EXPECT_EQ(a->Ajouter(2), 0);
  EXPECT_EQ(a->DonnerNombreElements(), 3);
  EXPECT_EQ(a->Ajouter(1), 0);
  // The array is 1, 2, 2, 2 by now, so 5 lands at index 4.
  EXPECT_EQ(a->Ajouter(5), 4);
}

TEST_F(Arrays, SettingsKeepTheirRule) {
  // Duplicates are refused just while the array is kept sorted, so asking for neither still ends
  // with duplicates allowed.
  auto libre = Nouveau<TArrayOfNumero>(false, false);
  EXPECT_FALSE(libre->ToujoursTrie());
  EXPECT_TRUE(libre->DoublonsAutorises());

  // Descending while kept sorted: re-sorted, and searches still halve.
  auto a = Nouveau<TArrayOfNumero>(false, true);
  for (uint32_t v : {4u, 8u, 1u, 6u}) a->Ajouter(v);
  a->AffecterModeComparaison(1);
  EXPECT_EQ(Elements(*a), (V{8, 6, 4, 1}));
  EXPECT_TRUE(a->Trie());
  // The search has to follow the descending order: in 8, 6, 4, 1 the value 5 belongs between 6 and
  // 4, at index 2.
  EXPECT_EQ(a->Ajouter(5), 2);
  EXPECT_EQ(Elements(*a), (V{8, 6, 5, 4, 1}));

  // Refusing duplicates on 5, 3, 5: sorted, kept sorted, and the flag stays while equal ones remain.
  auto b = Nouveau<TArrayOfCardinal>(0, 100);
  for (uint32_t v : {5u, 3u, 5u}) b->Ajouter(v);
  // Refusing duplicates also switches on sorting, but it does not delete the equal elements
  // already there.
  b->AffecterDoublonsAutorises(false);
  EXPECT_EQ(Elements(*b), (V{3, 5, 5}));
  EXPECT_TRUE(b->ToujoursTrie());
  EXPECT_TRUE(b->DoublonsAutorises());

  // No longer kept sorted: duplicates become allowed.
  auto c = Nouveau<TArrayOfNumero>(false, true);
  c->AffecterToujoursTrie(false);
  EXPECT_TRUE(c->DoublonsAutorises());

  // A plain array whose comparison changes is no longer known sorted.
  auto d = Nouveau<TArrayOfCardinal>(0, 100);
  // The order flag is dropped even for this empty array, until Retrier sets it again.
  d->AffecterModeComparaison(1);
  EXPECT_FALSE(d->Trie());
  d->Retrier();
  EXPECT_TRUE(d->Trie());
}

TEST_F(Arrays, ResortUnderAComparisonWithEqualElementsAllowsDuplicates) {
  // These objects live on the stack, which works because the array does not own its elements by
  // default.
  TEssaiCle a(1), b(2), c(3);
  auto t = Nouveau<TArrayOfObject>(0, 100);
  // On an empty array the refusal takes effect at once and sorts what follows: c, a, b arrive and
  // are kept as a, b, c.
  t->AffecterDoublonsAutorises(false);
  for (TEssaiCle* o : {&c, &a, &b}) t->Ajouter(o);
  EXPECT_EQ(Elements(*t), (std::vector<TObject*>{&a, &b, &c}));
  EXPECT_FALSE(t->DoublonsAutorises());
  t->AffecterModeComparaison(5);  // everything equal under this one
  EXPECT_TRUE(t->DoublonsAutorises());
  EXPECT_TRUE(t->Trie());
}

TEST_F(Arrays, RemovingValues) {
  auto a = Nouveau<TArrayOfCardinal>(0, 100);
  for (uint32_t v : {5u, 3u, 5u}) a->Ajouter(v);
  // Removes all equal elements, not just the first: 5, 3, 5 becomes 3.
  EXPECT_TRUE(a->SupprimerValeur(5));
  EXPECT_EQ(Elements(*a), V{3});
  EXPECT_FALSE(a->SupprimerValeur(5));
  auto b = Nouveau<TArrayOfCardinal>(0, 100);
  for (uint32_t v : {5u, 3u, 5u}) b->Ajouter(v);
  // The second argument limits how many are removed, counting from the front: with 1 the leading 5
  // goes and 3, 5 remain. A limit of 0 removes nothing.
  EXPECT_EQ(b->SupprimerOccurrences(5, 1), 1);
  EXPECT_EQ(Elements(*b), (V{3, 5}));
  EXPECT_EQ(b->SupprimerOccurrences(5, 0), 0);
}

TEST_F(Arrays, SearchPositions) {
  auto trie = Nouveau<TArrayOfNumero>(true, true);
  for (uint32_t v : {2u, 3u, 2u, 1u, 2u}) trie->Ajouter(v);
  ASSERT_EQ(Elements(*trie), (V{1, 2, 2, 2, 3}));
  auto libre = Nouveau<TArrayOfCardinal>(0, 100);
  // The same elements are added already in order, but this array does not know it is sorted and
  // has to walk.
  for (uint32_t v : {1u, 2u, 2u, 2u, 3u}) libre->Ajouter(v);
  ASSERT_FALSE(libre->Trie());
  // One search with its expected result for both methods. depart is the first index examined and
  // versLaFin the direction taken from there.
  struct Cas {
    uint32_t valeur;
    bool versLaFin;
    int32_t depart;
    bool trouve;
    int32_t position;     // halving (sorted)
    int32_t positionPas;  // walking (same elements, not known sorted)
  };
  // A failed search ends just outside the array: 5, the count, going forward and -1 going
  // backward. A start outside is answered unchanged. The methods differ in the last case: looking
  // for 1 from index 1, halving stops at 1, where the value would go, while walking runs on to 5.
  for (const Cas& c : {Cas{2, true, 0, true, 1, 1}, Cas{2, false, 4, true, 3, 3}, Cas{0, false, 4, false, -1, -1},
                       Cas{9, true, 0, false, 5, 5}, Cas{2, true, 5, false, 5, 5}, Cas{2, true, -1, false, -1, -1},
                       Cas{3, true, 2, true, 4, 4}, Cas{1, true, 1, false, 1, 5}}) {
    // A value no case expects, so a search that leaves the position unset is noticed.
    int32_t position = 77;
    EXPECT_EQ(trie->Rechercher(c.valeur, position, c.versLaFin, c.depart), c.trouve) << c.valeur << " " << c.depart;
    EXPECT_EQ(position, c.position) << c.valeur << " " << c.depart;
    position = 77;
    EXPECT_EQ(libre->Rechercher(c.valeur, position, c.versLaFin, c.depart), c.trouve) << c.valeur << " " << c.depart;
    EXPECT_EQ(position, c.positionPas) << c.valeur << " " << c.depart;
  }
}

TEST_F(Arrays, TextsFoldAsciiAndMove) {
  auto a = Nouveau<TArrayOfString>(0, 100);
  a->Ajouter("abc");
  EXPECT_TRUE(a->Contient("ABC"));
  auto b = Nouveau<TArrayOfString>(0, 100);
  for (const char* t : {"a", "b", "c"}) b->Ajouter(t);
  // The target is the index after the move: "a" leaves 0, the others close up, and it ends at 2.
  // Moving 2 to 0 undoes this.
  b->Deplacer(0, 2);
  EXPECT_EQ(Elements(*b), (std::vector<std::string>{"b", "c", "a"}));
  b->Deplacer(2, 0);
  EXPECT_EQ(Elements(*b), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(Arrays, OwningObjectArrays) {
  int morts = 0;
  auto a = Nouveau<TArrayOfObject>(0, 100);
  a->LibererElements = true;
  for (int i = 0; i < 3; ++i) a->Ajouter(Creer<TEssaiMortel>(&morts));
  a->Deplacer(0, 2);  // moved, not freed
  EXPECT_EQ(morts, 0);
  // Freeing the old element before storing the new one would leave a dangling pointer here, as
  // both are the same object.
  a->AffecterElement(0, a->DonnerElement(0));  // the same object stays alive
  EXPECT_EQ(morts, 0);
  a->SupprimerIndice(0);
  EXPECT_EQ(morts, 1);

  // Assigner into an owning array frees what it held; the copy shares the comparison parameter
  // and does not own the source's objects.
  auto parametre = Creer<TParametreInteger>("champ", false);
  auto source = Nouveau<TArrayOfObject>(0, 100);
  source->LibererElements = true;
  source->AffecterParamComparaison(parametre);
  source->Ajouter(Creer<TEssaiMortel>(&morts));
  // Frees the two objects still held, which brings the count from 1 to 3.
  a->Assigner(source.get());
  EXPECT_EQ(morts, 3);
  EXPECT_EQ(a->ParamComparaison(), parametre);
  EXPECT_EQ(a->DonnerNombreElements(), 1);
  EXPECT_EQ(a->DonnerElement(0), source->DonnerElement(0));
  // The array owned its elements before the assignment but not after it, so destroying it frees
  // nothing more.
  a.reset();
  EXPECT_EQ(morts, 3);

  const int32_t taille = source->DonnerTaille();
  // Emptying frees the owned object but keeps the reserved capacity.
  source->Vider();
  EXPECT_EQ(morts, 4);
  EXPECT_EQ(source->DonnerTaille(), taille);
  source.reset();
  // The arrays merely shared the parameter, so the test frees it, after both are gone.
  parametre->Free();
}

TEST_F(Arrays, StreamRoundTripKeepsSettingsAndElements) {
  auto parametre = Creer<TParametreInteger>("champ", false);
  parametre->AffecterValeur(4);
  auto a = Nouveau<TArrayOfNumero>(false, true);
  for (uint32_t v : {30u, 10u, 20u}) a->Ajouter(v);
  // Capacity and step are given unusual values, so that a reader falling back to defaults would be
  // caught.
  a->AffecterTaille(250);
  a->IncrementTaille = 7;
  a->AffecterParamComparaison(parametre);
  a->DefinirTracable(false);

  TBinaryFormatter f;
  f.EcrireObjet(a.get(), Mode<TFSComplet>());
  // Writing leaves the position at the end, so the stream must be rewound before reading.
  f.DonnerFlux()->DefinirPosition(0);
  // The object is rebuilt from the class named in the stream; the cast yields null if that is
  // another class.
  Tableau<TArrayOfNumero> b(dynamic_cast<TArrayOfNumero*>(f.LireObjetInstance(Mode<TFSComplet>())));
  ASSERT_TRUE(b);
  EXPECT_EQ(Elements(*b), (V{10, 20, 30}));
  EXPECT_EQ(b->DonnerTaille(), 250);
  EXPECT_EQ(b->IncrementTaille, 7);
  EXPECT_TRUE(b->ToujoursTrie());
  EXPECT_FALSE(b->DoublonsAutorises());
  EXPECT_TRUE(b->Trie());
  EXPECT_FALSE(b->EstTracable());
  auto* lu = dynamic_cast<TParametreInteger*>(b->ParamComparaison());
  ASSERT_TRUE(lu);
  // Reading creates a new parameter; it is not the one the written array shares.
  EXPECT_NE(lu, parametre);
  EXPECT_EQ(lu->Nom, "champ");
  EXPECT_EQ(lu->DonnerValeur(), 4);
  EXPECT_FALSE(lu->EstTemporaire());  // the array owns it; no collection takes it
  ExecuterRamasseMiettes();

  // A copy of an array that owns its parameter gets a parameter of its own.
  Tableau<TCustomArray> copie(b->Cloner());
  EXPECT_EQ(Elements(*static_cast<TArrayOfNumero*>(copie.get())), (V{10, 20, 30}));
  ASSERT_TRUE(copie->ParamComparaison());
  EXPECT_NE(copie->ParamComparaison(), b->ParamComparaison());
  // The source goes first, so the next read would fail if the copy still pointed to its parameter.
  b.reset();
  EXPECT_EQ(dynamic_cast<TParametreInteger*>(copie->ParamComparaison())->DonnerValeur(), 4);

  // This array shares the parameter without owning it, so it is destroyed before the test frees
  // the parameter.
  a.reset();
  parametre->Free();
}

TEST_F(Arrays, ObjectElementsTravelByClassName) {
  auto a = Nouveau<TArrayOfObject>(0, 100);
  a->LibererElements = true;
  a->Ajouter(Creer<TParametreInteger>(3));  // temporary when written
  // A null element must survive the trip and keep its place in the count.
  a->Ajouter(nullptr);
  TBinaryFormatter f;
  a->Ecrire(f, Mode<TFSComplet>());
  a->LibererElements = false;  // the original is left to the collection
  f.DonnerFlux()->DefinirPosition(0);
  auto b = Nouveau<TArrayOfObject>(0, 100);
  // Reads the content into an existing array, and the ownership flag comes with it: the new array
  // now owns the object it has read.
  b->Lire(f, Mode<TFSComplet>());
  ASSERT_EQ(b->DonnerNombreElements(), 2);
  ExecuterRamasseMiettes();  // an owning array keeps what it read
  auto* p = dynamic_cast<TParametreInteger*>(b->DonnerElement(0));
  ASSERT_TRUE(p);
  EXPECT_EQ(p->DonnerValeur(), 3);
  EXPECT_EQ(b->DonnerElement(1), nullptr);
}

TEST_F(Arrays, MalformedStreamsAreRefused) {
  auto a = Nouveau<TArrayOfString>(0, 100);
  for (const char* t : {"un", "deux", "trois"}) a->Ajouter(t);
  TBinaryFormatter f;
  a->Ecrire(f, Mode<TFSComplet>());
  const std::string complet = static_cast<TFluxMemoire*>(f.DonnerFlux())->Texte();

  // Feeds the bytes to a fresh array and answers whether they were accepted. The element added
  // beforehand shows that a refused read leaves the array empty, holding neither old nor partly
  // read content.
  auto relire = [](const std::string& octets) {
    TBinaryFormatter g;
    g.DonnerFlux()->Ecrire(octets.data(), static_cast<int32_t>(octets.size()));
    g.DonnerFlux()->DefinirPosition(0);
    auto b = Nouveau<TArrayOfString>(0, 100);
    b->Ajouter("avant");
    try {
      b->Lire(g, Mode<TFSComplet>());
    } catch (const Exception&) {  // EReadError, or the unknown class of a cut name
      EXPECT_EQ(b->DonnerNombreElements(), 0);
      return false;
    }
    return true;
  };
  EXPECT_TRUE(relire(complet));
  // Cut anywhere: refused.
  for (size_t n : {complet.size() - 1, complet.size() - 6, size_t{20}, size_t{5}})
    EXPECT_FALSE(relire(complet.substr(0, n))) << n;

  // Offsets: flag 0, capacity 1, step 5, owner 9, sorted 10, mode 11, "NIL" 15, kept sorted 22,
  // duplicates 23, tracing 24, count 25.
  std::string enorme = complet;
  // Numbers are stored lowest byte first, so FF FF FF 7F gives the largest signed 32-bit value.
  // Such a count must be refused by comparing it with the data, not by trying to read that many
  // elements.
  enorme[25] = '\xFF';
  enorme[26] = '\xFF';
  enorme[27] = '\xFF';
  enorme[28] = '\x7F';  // a count of 2^31 - 1 with a few bytes behind it
  EXPECT_FALSE(relire(enorme));
  std::string petit = complet;
  // The three bytes after it are cleared, so the capacity reads exactly 2 while three elements
  // follow.
  petit[1] = 2;  // capacity 2 below a count of 3
  petit[2] = petit[3] = petit[4] = 0;
  EXPECT_FALSE(relire(petit));
}

TEST_F(Arrays, EqualityTraceAndWalk) {
  auto a = Nouveau<TArrayOfCardinal>(0, 100);
  auto b = Nouveau<TArrayOfCardinal>(0, 100);
  EXPECT_TRUE(a->EstEgal(b.get()));
  a->Ajouter(1);
  a->Ajouter(2);
  b->Ajouter(2);
  b->Ajouter(1);
  // Same values in another order: equality compares position by position.
  EXPECT_FALSE(a->EstEgal(b.get()));

  TCustomTraceur traceur;
  EXPECT_EQ(a->DonnerTexteTrace(&traceur),
            "NombreElements = 2\r\nTaille = 100\r\nIncrementTaille = 100\r\nLibererElements = 0\r\nTrie = 0\r\n"
            "ModeComparaison = 0\r\nToujoursTrie = 0\r\nDoublonsAutorises = 1\r\n");
  // The full text lists the elements too, whereas the trace text above holds just the settings.
  EXPECT_NE(a->DonnerTexte().find("Valeur = 2"), std::string::npos);
  a->DefinirTracable(false);
  EXPECT_EQ(a->DonnerTexte(), "");

  auto s = Nouveau<TArrayOfString>(0, 100);
  for (const char* t : {"a", "b", "c"}) s->Ajouter(t);
  // The caller owns the iterator, so it is wrapped here to be deleted.
  std::unique_ptr<_ARRAY_Iterateur<TMethodesString>> it(s->DonnerIterateur());
  std::vector<std::string> vus;
  while (it->Suivant()) {
    vus.push_back(it->DonnerCourant());
    // Removing index 0 puts "b" there, and the next step goes on to index 1, now "c". "b" is
    // therefore skipped, which is the rule for removing during a walk.
    if (vus.back() == "a") s->SupprimerIndice(it->Position());  // "b" moves into its place
  }
  EXPECT_EQ(vus, (std::vector<std::string>{"a", "c"}));
}

TEST_F(Arrays, ClassesAreLinkedToTheirElementTypes) {
  IPtr<IMetaInfo> type = TMethodesString::DonnerMetaInfoType();
  IPtr<IAvecClasseArray> lien = Supports<IAvecClasseArray>(type);
  ASSERT_TRUE(lien);
  // Both sides are converted to IInterface so that the comparison is between pointers to the same
  // base.
  EXPECT_EQ(static_cast<IInterface*>(lien->DonnerClasseArray()),
            static_cast<IInterface*>(TSingletonMetaInfo::DonnerMetaInfoClasse(TArrayOfString::ClasseStatique()).get()));
  IPtr<IInstanciateurArray> instanciateur =
      Supports<IInstanciateurArray>(static_cast<IInterface*>(lien->DonnerClasseArray()));
  ASSERT_TRUE(instanciateur);
  // Builds an array from its element type alone, with capacity 4 and step 100; being empty, it
  // counts as sorted.
  Tableau<TCustomArray> t(instanciateur->InstancierArray(4, 100));
  EXPECT_TRUE(dynamic_cast<TArrayOfString*>(t.get()));
  EXPECT_EQ(t->DonnerTaille(), 4);
  EXPECT_TRUE(t->Trie());
  EXPECT_TRUE(t->DoublonsAutorises());
}

TEST_F(Arrays, TheRegistryGoesAndComesBackWithClassesSharingAType) {
  // TArrayOfNumero shares CARDINAL with TArrayOfCardinal: its one-way link must survive the
  // type going first.
  IPtr<IMetaInfo> numero = TSingletonMetaInfo::DonnerMetaInfoClasse(TArrayOfNumero::ClasseStatique());
  ASSERT_TRUE(Supports<IAvecMetaInfoTypeElements>(numero));
  TSingletonMetaInfo::Finaliser();
  // The reference is given up after the registry has gone, so this class information outlives the
  // registration of its element type.
  numero = nullptr;
  InitialiserFondation();
  IPtr<IAvecClasseArray> lien = Supports<IAvecClasseArray>(TMethodesCardinal::DonnerMetaInfoType());
  ASSERT_TRUE(lien);
  // Both classes hold CARDINAL elements, but after the rebuild the type must lead back to
  // TArrayOfCardinal and not to TArrayOfNumero.
  EXPECT_EQ(static_cast<IInterface*>(lien->DonnerClasseArray()),
            static_cast<IInterface*>(TSingletonMetaInfo::DonnerMetaInfoClasse(TArrayOfCardinal::ClasseStatique()).get()));
}

}  // namespace
}  // namespace korvale
