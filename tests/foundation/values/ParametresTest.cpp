/*
 * Checks named, typed parameters: their stream form, copying, ownership of values, tracing and the
 * links between a type's meta-information and the class that boxes it. Parameters are created with
 * a name and a temporary flag; the tests free the permanent ones, while a temporary one is left to
 * the collection that also runs after every test. The last test passes parameters in and out of
 * typed arrays. A mismatch of type is expected to raise EInvalidCast rather than convert.
 */
#include "foundation/values/Parametres.h"

#include <gtest/gtest.h>

#include <memory>

#include "foundation/values/Arrays.h"

#include "foundation/objects/Fondation.h"
#include "foundation/text/BinaryFormatter.h"
#include "foundation/objects/ExceptionsExecution.h"

namespace korvale {
namespace {

class TEssaiVivant : public TObjetInterfacable {
  KORVALE_CLASSE(TEssaiVivant, TObjetInterfacable)
  explicit TEssaiVivant(int* morts) : morts_(morts) {}
  ~TEssaiVivant() override { ++*morts_; }

 private:
  int* morts_;
};

class Parametres : public ::testing::Test {
 protected:
  void SetUp() override { InitialiserFondation(); }
  void TearDown() override { ExecuterRamasseMiettes(); }
};

// The cast relies on the formatter's stream being a memory stream, as it is for the
// default-constructed formatters used here.
std::string Octets(TBinaryFormatter& f) { return static_cast<TFluxMemoire*>(f.DonnerFlux())->Texte(); }

TEST_F(Parametres, CardinalStreamForm) {
  auto* p = Creer<TParametreCardinal>("Code", false);
  p->AffecterValeur(5);
  TBinaryFormatter f;
  // The 17 bytes are 1 for the flag, 4 for the name's length, 4 for "Code", 4 for the reserve and
  // 4 for the value.
  p->Ecrire(f, Mode<TFSComplet>());
  // Temporary flag, name as a counted text, reserve 0, value.
  EXPECT_EQ(Octets(f), std::string("\x00\x04\0\0\0Code\0\0\0\0\x05\0\0\0", 17));
  p->Free();
}

TEST_F(Parametres, RoundTripThroughTheGeneralInstanciator) {
  auto* p = Creer<TParametreString>("Code", false);
  p->AffecterValeur("abc");
  TBinaryFormatter f;
  f.EcrireObjet(p, Mode<TFSComplet>());
  // Reading starts at the current position, so the stream must be rewound after writing.
  f.DonnerFlux()->DefinirPosition(0);
  TObject* lu = f.LireObjetInstance(Mode<TFSComplet>());
  // The reader is not told which class to expect; the cast proves that the stream carried enough
  // to choose it.
  auto* relu = dynamic_cast<TParametreString*>(lu);
  ASSERT_TRUE(relu);
  EXPECT_EQ(relu->Nom, "Code");
  EXPECT_EQ(relu->Reserve, 0);
  EXPECT_EQ(relu->DonnerValeur(), "abc");
  EXPECT_FALSE(relu->EstTemporaire());
  relu->Free();
  p->Free();
}

TEST_F(Parametres, AssignerCopiesNameAndValueButNotReserve) {
  auto* a = Creer<TParametreInteger>("A", false);
  auto* b = Creer<TParametreInteger>("B", false);
  a->AffecterValeur(12);
  // A reserve other than 0 is needed to show below that it was not copied.
  a->Reserve = 9;
  b->Assigner(a);
  EXPECT_EQ(b->Nom, "A");
  EXPECT_EQ(b->DonnerValeur(), 12);
  EXPECT_EQ(b->Reserve, 0);

  // Another type: the invalid-cast error, once the name is copied.
  auto* c = Creer<TParametreCardinal>("C", false);
  c->AffecterValeur(3);
  EXPECT_THROW(c->Assigner(a), EInvalidCast);
  // The failed assignment is not undone as a whole: the name has already changed while the value
  // is still 3.
  EXPECT_EQ(c->Nom, "A");
  EXPECT_EQ(c->DonnerValeur(), 3u);
  // Integer and colour are both 32-bit signed, yet not the same class family.
  auto* couleur = Creer<TParametreColor>("Couleur", false);
  EXPECT_THROW(couleur->Assigner(a), EInvalidCast);
  for (TObject* o : std::initializer_list<TObject*>{a, b, c, couleur}) o->Free();
}

TEST_F(Parametres, ObjectValuesAreNeverFreedInterfacesReleased) {
  int morts = 0;
  auto* objet = Creer<TEssaiVivant>(&morts);
  auto* po = Creer<TParametreObject>("O", false);
  // An object parameter only borrows its value, so freeing the parameter leaves the object alive.
  po->AffecterValeur(objet);
  po->Free();
  EXPECT_EQ(morts, 0);

  auto* pi = Creer<TParametreInterface>("I", false);
  pi->AffecterValeur(IPtr<IInterface>(static_cast<IAvecConteneur*>(objet)));
  // An interface parameter holds one reference, given back when it is freed; the object itself
  // stays until Detruire.
  EXPECT_EQ(objet->CompteReferences(), 1);
  pi->Free();
  EXPECT_EQ(objet->CompteReferences(), 0);
  EXPECT_EQ(morts, 0);
  objet->Detruire();
  EXPECT_EQ(morts, 1);
}

TEST_F(Parametres, TraceFollowsTheSwitch) {
  auto* p = Creer<TParametreCardinal>("Code", false);
  p->AffecterValeur(5);
  TTraceurTexte traceur;
  EXPECT_EQ(p->Tracer(0, &traceur), "TParametreCardinal\r\n    CARDINAL\r\n      Valeur = 5\r\n");
  // The tracer's indentation level must return to 0, or later traces would be shifted.
  EXPECT_EQ(traceur.Niveau(), 0);
  p->DefinirTracable(false);
  EXPECT_EQ(p->DonnerTexte(), "");
  EXPECT_EQ(p->Tracer(0, &traceur), "");
  p->Free();
}

TEST_F(Parametres, TypeAndClassAreLinkedOnce) {
  IPtr<IMetaInfo> classe = TObjetSerialisable::DonnerMetaInfo(TParametreCardinal::ClasseStatique());
  // The class's meta-information answers for the type link through an added interface, found with
  // Supports.
  IPtr<IAvecMetaInfoTypeDonnee> versType = Supports<IAvecMetaInfoTypeDonnee>(classe);
  ASSERT_TRUE(versType);
  EXPECT_EQ(static_cast<IInterface*>(versType->DonnerMetaInfoTypeDonnee()),
            static_cast<IInterface*>(TMethodesCardinal::DonnerMetaInfoType().get()));
  // Asking again attaches nothing new: the same link answers.
  TObjetSerialisable::DonnerMetaInfo(TParametreCardinal::ClasseStatique());
  EXPECT_EQ(Supports<IAvecMetaInfoTypeDonnee>(classe).get(), versType.get());

  // A type name (or alias) finds the class that boxes it.
  IPtr<IInstanciateurParametre> instanciateur = DonnerInstanciateurParametreDeType("LongInt");
  ASSERT_TRUE(instanciateur);
  TCustomParametre* p = instanciateur->InstancierParametre("Nombre", false);
  ASSERT_TRUE(dynamic_cast<TParametreInteger*>(p));
  EXPECT_EQ(p->Nom, "Nombre");
  p->Free();
  EXPECT_TRUE(DonnerInstanciateurParametreDeType("TDateTime"));
  EXPECT_FALSE(DonnerInstanciateurParametreDeType("INCONNU"));
}

TEST_F(Parametres, ALinkIsClearedWhenItsOtherSideGoes) {
  IPtr<IMetaInfo> classe(Creer<TMetaInfo>(GuidDe("{11111111-2222-3333-4444-555555555555}"), "TESSAI"));
  IPtr<IMetaInfo> type(Creer<TMetaInfo>(GuidDe("{11111111-2222-3333-4444-666666666666}"), "ESSAI"));
  // One call links both directions: classe gets the way to the type and type the way back to the
  // class.
  LierMetaInfos<TAvecMetaInfoTypeDonnee, TAvecClasseParametre>(classe.get(), type.get());
  IPtr<IAvecClasseParametre> versClasse = Supports<IAvecClasseParametre>(type);
  ASSERT_TRUE(versClasse);
  EXPECT_EQ(static_cast<IInterface*>(versClasse->DonnerClasseParametre()), static_cast<IInterface*>(classe.get()));
  // classe holds the reference that keeps it alive. The link kept on the type's side must not
  // prevent its end, and must then answer null instead of a dangling pointer.
  classe = nullptr;  // the class's meta-information goes, and with it its link
  EXPECT_EQ(versClasse->DonnerClasseParametre(), nullptr);
}

TEST_F(Parametres, IntegerValueConstructorMakesATemporaryParameter) {
  // With a value alone there is no name, and the parameter is temporary, so the test must not free
  // it.
  auto* p = Creer<TParametreInteger>(7);
  EXPECT_TRUE(p->EstTemporaire());
  EXPECT_EQ(p->Nom, "");
  EXPECT_EQ(p->DonnerValeur(), 7);
  ExecuterRamasseMiettes();  // the collection frees it
}

// Typed arrays exchange elements through parameters of their element type only.
TEST_F(Parametres, ParametersAndSourcesOfAnotherTypeAreRefused) {
  // The array is freed through the foundation's Free, hence the custom deleter; this also covers
  // an early exit from the test.
  std::unique_ptr<TArrayOfCardinal, void (*)(TObject*)> a(Creer<TArrayOfCardinal>(0, 100), Free);
  auto* cardinal = Creer<TParametreCardinal>("x", false);
  auto* texte = Creer<TParametreString>("y", false);
  cardinal->AffecterValeur(8);
  // Adding returns the index of the new element, 0 for the first.
  EXPECT_EQ(a->AjouterParametre(cardinal), 0);
  a->DonnerParametre(0, cardinal);
  EXPECT_EQ(cardinal->DonnerValeur(), 8u);
  EXPECT_THROW(a->AjouterParametre(texte), EInvalidCast);
  std::unique_ptr<TArrayOfString, void (*)(TObject*)> s(Creer<TArrayOfString>(0, 100), Free);
  EXPECT_THROW(a->AjouterTableau(s.get()), EInvalidCast);
  EXPECT_THROW(a->Assigner(s.get()), EInvalidCast);  // and loses nothing
  // The source grows while it is being read, so the count has to be fixed beforehand. One element
  // becomes exactly 2, which also shows that the refused calls above changed nothing.
  a->AjouterTableau(a.get());  // itself: doubles once
  EXPECT_EQ(a->DonnerNombreElements(), 2);
  EXPECT_EQ(a->DonnerElement(1), 8u);
  cardinal->Free();
  texte->Free();
}

}  // namespace
}  // namespace korvale
