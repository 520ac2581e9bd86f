/*
 * Covers results that form a tree: an error or cancellation with a message and ordered
 * sub-results. It follows them through accumulation, a binary round trip and an exception that
 * carries the result. Results created here are temporary and left to the collector in TearDown,
 * whereas the exceptions read back are freed by the test.
 */
#include "foundation/objects/Resultat.h"

#include <gtest/gtest.h>

#include "foundation/objects/Fondation.h"
#include "foundation/text/BinaryFormatter.h"
#include "foundation/objects/ExceptionsExecution.h"

namespace korvale {
namespace {

class Resultats : public ::testing::Test {
 protected:
  void SetUp() override { InitialiserFondation(); }
  void TearDown() override { ExecuterRamasseMiettes(); }
};

// Lets a missing result show up as a readable mismatch instead of a null dereference.
std::string Message(const IPtr<IResultat>& r) { return r ? r->DonnerMessage() : "<aucun>"; }

TEST_F(Resultats, KindsOfResults) {
  auto* erreur = Creer<TErreur>("x");
  EXPECT_TRUE(erreur->EstErreur());
  EXPECT_FALSE(erreur->EstAnnulation());
  EXPECT_EQ(erreur->DonnerMessage(), "x");
  EXPECT_TRUE(erreur->EstTemporaire());
  auto* annulation = Creer<TErreurAnnulation>("y");
  EXPECT_TRUE(annulation->EstErreur());
  EXPECT_TRUE(annulation->EstAnnulation());
  auto* resultat = Creer<TResultat>(true, nullptr, false);
  EXPECT_FALSE(resultat->EstErreur());
  EXPECT_EQ(resultat->DonnerMessage(), "");
  EXPECT_EQ(resultat->NombreSousResultats(), 0);
  EXPECT_EQ(resultat->NombreParametres(), 0);
}

TEST_F(Resultats, AccumulationKeepsTheFirstMessageAndCallOrder) {
  TResultat* cumul = nullptr;
  // A null error counts as success and must not create the accumulator.
  CumulerErreur(nullptr, cumul, "rien");
  EXPECT_EQ(cumul, nullptr);
  const char* messages[] = {"un", "deux", "trois"};
  // The first call creates cumul with "Op un"; the later texts do not replace it, and each error
  // is appended as a sub-result, so three calls give three.
  for (const char* m : messages) CumulerErreur(Creer<TErreur>(m), cumul, std::string("Op ") + m);
  ASSERT_TRUE(cumul);
  EXPECT_EQ(cumul->DonnerMessage(), "Op un");
  ASSERT_EQ(cumul->NombreSousResultats(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Message(cumul->SousResultat(i)), messages[i]);

  IPtr<IResultat> interfaceCumul;
  CumulerErreurFormatResultat(Creer<TErreur>("a"), interfaceCumul, "%s : %d", {TArgFormat("Etape"), TArgFormat(3)});
  CumulerErreurFormatResultat(Creer<TErreur>("b"), interfaceCumul, "%s : %d", {TArgFormat("Autre"), TArgFormat(4)});
  ASSERT_TRUE(interfaceCumul);
  EXPECT_EQ(interfaceCumul->DonnerMessage(), "Etape : 3");
}

TEST_F(Resultats, ANestedTreeRoundTrips) {
  auto* racine = Creer<TErreur>("racine");
  auto* un = Creer<TErreur>("un");
  auto* deux = Creer<TErreurAnnulation>("deux");
  auto* trois = Creer<TErreur>("trois");
  racine->AjouterSousResultat(un);
  racine->AjouterSousResultat(deux);
  // Attaches from the child's side; the checks after reading expect the same link as
  // AjouterSousResultat makes.
  trois->DefinirResultatParent(deux);

  TBinaryFormatter f;
  f.EcrireObjet(racine, Mode<TFSComplet>());
  f.DonnerFlux()->DefinirPosition(0);
  auto* lu = dynamic_cast<TErreur*>(f.LireObjetInstance(Mode<TFSComplet>()));
  ASSERT_TRUE(lu);
  EXPECT_EQ(lu->DonnerMessage(), "racine");
  ASSERT_EQ(lu->NombreSousResultats(), 2);
  EXPECT_EQ(Message(lu->SousResultat(0)), "un");
  IPtr<IResultat> deuxLu = lu->SousResultat(1);
  EXPECT_EQ(Message(deuxLu), "deux");
  EXPECT_TRUE(deuxLu->EstAnnulation());
  IPtr<INoeud> noeudDeux = Supports<INoeud>(IPtr<IInterface>(deuxLu));
  ASSERT_EQ(noeudDeux->DonnerNombreFils(), 1);
  EXPECT_EQ(Message(Supports<IResultat>(IPtr<IInterface>(noeudDeux->DonnerFils(0)))), "trois");

  // The wrong typed accessor: the run time's invalid-cast error.
  try {
    lu->LireParametreCardinal(0);
    ADD_FAILURE() << "no error";
  } catch (const EInvalidCast& e) {
    EXPECT_EQ(e.Message(), "Transtypage incorrect");
  }
}

TEST_F(Resultats, ASubResultCountPastTheEndIsRefused) {
  auto* erreur = Creer<TErreur>("x");
  TBinaryFormatter f;
  erreur->Ecrire(f, Mode<TFSComplet>());
  std::string octets = static_cast<TFluxMemoire*>(f.DonnerFlux())->Texte();
  // With no sub-results the count is the last 4 bytes. Low byte first, the new value is
  // 0x0FFFFFFF, far more entries than the empty remainder of the stream can hold.
  octets.replace(octets.size() - 4, 4, std::string("\xFF\xFF\xFF\x0F", 4));  // the sub-result count
  TBinaryFormatter g;
  g.DonnerFlux()->Ecrire(octets.data(), static_cast<int32_t>(octets.size()));
  g.DonnerFlux()->DefinirPosition(0);
  auto* cible = Creer<TErreur>("");
  EXPECT_THROW(cible->Lire(g, Mode<TFSComplet>()), EReadError);
  // The failed read must leave no partly read sub-results behind.
  EXPECT_EQ(cible->NombreSousResultats(), 0);
}

TEST_F(Resultats, RaisedAndCarriedByTheException) {
  auto* erreur = Creer<TErreur>("panne");
  try {
    erreur->Lever();
  } catch (const EResultat& e) {
    EXPECT_EQ(e.Message(), "panne");
    // Both sides are brought to IInterface so that the comparison is of one object's identity,
    // whatever interface each pointer came from.
    EXPECT_EQ(static_cast<IInterface*>(e.Resultat().get()), static_cast<IInterface*>(static_cast<IResultat*>(erreur)));

    // It travels by class name with its result.
    EResultat copie(e);
    TBinaryFormatter f;
    // Writing needs a non-const object and e is const, so the copy is written.
    f.EcrireObjet(&copie, Mode<TFSComplet>());
    f.DonnerFlux()->DefinirPosition(0);
    auto* lue = dynamic_cast<EResultat*>(f.LireObjetInstance(Mode<TFSComplet>()));
    ASSERT_TRUE(lue);
    EXPECT_EQ(lue->Message(), "panne");
    ASSERT_TRUE(lue->Resultat());
    EXPECT_TRUE(lue->Resultat()->EstErreur());
    lue->Free();
  }

  EResultat vide;
  TBinaryFormatter g;
  g.EcrireObjet(&vide, Mode<TFSComplet>());
  // 4 + 9 bytes of class name and 4 + 3 for NIL make 20: neither a message nor a temporary flag is
  // written, so the text read back above comes from the carried result.
  EXPECT_EQ(static_cast<TFluxMemoire*>(g.DonnerFlux())->Texte(), std::string("\x09\0\0\0ERESULTAT\x03\0\0\0NIL", 20));
  g.DonnerFlux()->DefinirPosition(0);
  auto* relue = dynamic_cast<EResultat*>(g.LireObjetInstance(Mode<TFSComplet>()));
  ASSERT_TRUE(relue);
  EXPECT_FALSE(relue->Resultat());
  relue->Free();
}

}  // namespace
}  // namespace korvale
