/*
 * Checks results identified by a module code, a secondary code and a number: their messages, their
 * detailed text, how several are accumulated, and their passage through exceptions and streams.
 * The results made here are temporary and belong to the collector, which TearDown runs, so the
 * tests do not free them; the exception read back from a stream is freed by hand.
 */
#include "foundation/objects/ResultatParCode.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/objects/Fondation.h"
#include "foundation/text/BinaryFormatter.h"

namespace korvale {
namespace {

class ResultatsParCode : public ::testing::Test {
 protected:
  void SetUp() override { InitialiserFondation(); }
  void TearDown() override {
    // Removes the handler a test installed, so that later tests do not write into lignesDebogueur.
    SortieDebogueur().Vider();
    ExecuterRamasseMiettes();
  }
};

TResultatParCode* RPC(uint32_t code, uint32_t secondaire, uint32_t numero) {
  return Creer<TResultatParCode>(
      TArgumentsResultatParCode{.Code = code, .CodeSecondaire = secondaire, .Numero = numero});
}

std::vector<std::string> lignesDebogueur;

TEST_F(ResultatsParCode, StandardMessageAndDetailedText) {
  TResultatParCode* r = RPC(160, 3, 42);
  EXPECT_TRUE(r->EstTemporaire());
  EXPECT_TRUE(r->EstErreur());
  EXPECT_TRUE(r->EstCodeStandard());
  EXPECT_FALSE(r->EstCodeSpecifique());
  EXPECT_EQ(r->DonnerMessage(), "Element inexistant");
  EXPECT_EQ(r->DonnerTexteDetaille(0, false), " Module = 160 Code = 3 Num(du traiter)= 42 Element inexistant");

  // Sub-results: an empty line, then each one two dashes deeper; the debugger gets each line.
  r->AjouterSousResultat(RPC(160, 37, 7));
  SortieDebogueur().Installer("essai", [](const std::string& ligne) { lignesDebogueur.push_back(ligne); });
  EXPECT_EQ(r->DonnerTexteDetaille(0, true),
            " Module = 160 Code = 3 Num(du traiter)= 42 Element inexistant\r\n\r\n"
            "-- Module = 160 Code = 37 Num(du traiter)= 7 Element existant");
  // The text has three lines but the debugger gets two: the empty separator is not sent, and the
  // first line of an error carries an extra prefix.
  EXPECT_EQ(lignesDebogueur, (std::vector<std::string>{
                                 "!!Erreur resultat par code  Module = 160 Code = 3 Num(du traiter)= 42 Element inexistant",
                                 "-- Module = 160 Code = 37 Num(du traiter)= 7 Element existant"}));
}

TEST_F(ResultatsParCode, MessagesByCode) {
  struct Cas {
    uint32_t code, secondaire;
    std::string message;
  };
  // The message depends on both codes: 137 has one under module 2 and none under 3. The literals
  // are split after \xE9 where a letter a or e follows, since a hex escape would swallow it as a
  // further digit.
  for (const Cas& c : {Cas{0, 3, ""}, Cas{160, 5, "Cr\xE9" "ation impossible"}, Cas{160, 42, "Ressource inexistante "},
                       Cas{160, 10, ""}, Cas{160, 120, ""}, Cas{160, 136, "Impossible de sauver les param\xE8tres"},
                       Cas{2, 137, "Erreur lors de la reconstruction de l'ordre (d\xE9serialisation nom de la table)"},
                       Cas{3, 137, ""}, Cas{151, 138, "Site de d\xE9part inexistant"},
                       Cas{151, 256 + 139, "Site d'arriv\xE9" "e inexistant"}, Cas{151, 141, ""}})
    EXPECT_EQ(RPC(c.code, c.secondaire, 1)->DonnerMessage(), c.message) << c.code << " " << c.secondaire;
  EXPECT_TRUE(RPC(160, 200, 1)->EstCodeSpecifique());
}

TEST_F(ResultatsParCode, SuccessCumulAndWrapping) {
  TResultatParCode* succes = RPC(0, 0, 0);
  EXPECT_FALSE(succes->EstErreur());
  EXPECT_EQ(succes->DonnerMessage(), "");
  succes->AjouterSousResultat(Creer<TErreur>("e"));
  // An error among the sub-results makes the whole an error, although its own code is still 0.
  EXPECT_TRUE(succes->EstErreur());
  EXPECT_FALSE(succes->EstCumul());

  TResultatParCode* enveloppe = TResultatParCode::CreerDepuisResultat(Creer<TErreur>("abc"));
  EXPECT_EQ(enveloppe->DonnerCode(), 1u);
  EXPECT_EQ(enveloppe->DonnerNumero(), 0xFFFFFFFFu);
  EXPECT_EQ(enveloppe->DonnerMessage(), "abc");

  TResultat* cumul = nullptr;
  // Success and null both answer true and leave cumul null; the accumulator is created by the
  // first failure, from the arguments given with it.
  EXPECT_TRUE(CumulerResultatParCode(RPC(0, 0, 0), cumul, {.Code = 160, .CodeSecondaire = 1, .Numero = 0}));
  EXPECT_EQ(cumul, nullptr);
  EXPECT_TRUE(CumulerResultatParCode(nullptr, cumul, {.Code = 160}));
  EXPECT_FALSE(CumulerResultatParCode(RPC(160, 3, 9), cumul, {.Code = 160, .CodeSecondaire = 1, .Numero = 0}));
  EXPECT_FALSE(CumulerResultatParCode(Creer<TErreur>("libre"), cumul, {.Code = 99}));
  ASSERT_TRUE(cumul);
  EXPECT_EQ(cumul->DonnerMessage(), "Erreur(s) sur traitement tableau");
  // Both failed results are stored below the accumulator, including the plain TErreur.
  ASSERT_EQ(cumul->NombreSousResultats(), 2);
  EXPECT_EQ(cumul->SousResultat(1)->DonnerMessage(), "libre");

  TResultat* autre = nullptr;
  EXPECT_TRUE(CumulerResultat(RPC(0, 0, 0), autre));
  EXPECT_FALSE(CumulerResultat(RPC(7, 4, 1), autre));
  EXPECT_FALSE(CumulerResultat(RPC(7, 9, 2), autre));
  ASSERT_TRUE(autre);
  // Two failures give one sub-result: here the first failure itself serves as the accumulator and
  // the second is added to it.
  EXPECT_EQ(autre->NombreSousResultats(), 1);
}

TEST_F(ResultatsParCode, LightExceptionBecomesAResultOfTheModule) {
  try {
    // The secondary code picks the exception class: 37 raises the derived one, 3 below the general
    // one.
    LeverExceptionResultatParCode(37, 5);
  } catch (const TExceptionInfosResultatParCode& e) {
    EXPECT_TRUE(e.InheritsFrom(TExceptionInfosRPCArticleExistant::ClasseStatique()));
    EXPECT_EQ(e.Message(), "TExceptionInfosRPCArticleExistant");
    // The exception carries just the secondary code and the number; the module is supplied by
    // whoever converts it, 160 here.
    TResultatParCode* r = CreerResultatParCodeDepuisException(e, 160);
    EXPECT_EQ(r->DonnerCode(), 160u);
    EXPECT_EQ(r->DonnerCodeSecondaire(), 37u);
    EXPECT_EQ(r->DonnerNumero(), 5u);
    EXPECT_EQ(r->DonnerMessage(), "Element existant");
  }
  try {
    LeverExceptionResultatParCode(3, 8);
  } catch (const TExceptionInfosResultatParCode& e) {
    EXPECT_FALSE(e.InheritsFrom(TExceptionInfosRPCArticleExistant::ClasseStatique()));
    EXPECT_EQ(e.Message(), "TExceptionInfosResultatParCode");
  }
}

TEST_F(ResultatsParCode, RaisedAndReadBackByClassName) {
  TResultatParCode* r = RPC(160, 4, 12);
  RPC(0, 0, 0)->Lever();  // a success raises nothing
  try {
    r->Lever();
    ADD_FAILURE() << "not raised";
  } catch (const TExceptionResultatParCode& e) {
    EXPECT_EQ(e.Message(), "Modification impossible");
    // The exception refers to the very result that was raised, not to a copy. The cast is needed
    // because the handler catches by const reference.
    EXPECT_EQ(const_cast<TExceptionResultatParCode&>(e).DonnerResultatParCode(), r);
    TBinaryFormatter f;
    f.EcrireObjet(const_cast<TExceptionResultatParCode*>(&e), Mode<TFSComplet>());
    f.DonnerFlux()->DefinirPosition(0);
    auto* lue = dynamic_cast<TExceptionResultatParCode*>(f.LireObjetInstance(Mode<TFSComplet>()));
    ASSERT_TRUE(lue);
    TResultatParCode* relu = lue->DonnerResultatParCode();
    ASSERT_TRUE(relu);
    EXPECT_EQ(relu->DonnerCode(), 160u);
    EXPECT_EQ(relu->DonnerCodeSecondaire(), 4u);
    EXPECT_EQ(relu->DonnerNumero(), 12u);
    lue->Free();
  }
  EXPECT_THROW(LeverSiErreur(RPC(160, 9, 1)), TExceptionResultatParCode);
  LeverSiErreur(RPC(0, 0, 0));
}

}  // namespace
}  // namespace korvale
