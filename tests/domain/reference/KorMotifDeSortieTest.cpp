/*
 * Runs the leaving-reason table against a base created in a test folder, through helper functions
 * and through order objects. Records are addressed in two ways, by record number and by ident, and
 * several calls act on whichever record the last search or creation left current. A refusal comes
 * back as a result holding a module, a secondary code and a record number, while a null result
 * means success. The last test writes an order to bytes and executes the copy read back from them.
 */
#include "domain/reference/KorMotifDeSortie.h"

#include <gtest/gtest.h>

#include <string>

#include "domain/orders/OrdresKor_MotifDeSortie.h"
#include "domain/orders/OrdresKor_Provenance.h"
#include "domain/reference/KorProvenance.h"
#include "foundation/objects/Flux.h"
#include "foundation/text/BinaryFormatter.h"
#include "netbase/FormatterEssai.h"
#include "netbase/domain/OperationsBase.h"
#include "network/orders/FSModeRequete.h"
#include "tests/domain/structure/DomaineDeTest.h"

namespace korvale {
namespace {

class MotifDeSortie : public ::testing::Test {
 protected:
  // The orders and both tables are initialised before the base is created.
  void SetUp() override {
    essai::PreparerDomaineDeTest();
    InitialiserOrdresReseau();
    InitialiserOrdreReseauKorVale();
    InitialiserMotifDeSortie();
    InitialiserProvenance();
    base = essai::CreerBaseDomaineDeTest(dossier / "Base.KOR");
  }
  // The base is released here by hand because the fixture's members are destroyed only after
  // TearDown, when the domain would already be forgotten.
  void TearDown() override {
    base.reset();
    essai::OublierDomaineDeTest();
  }
  TTableDomaine& Table() { return TableMotifDeSortie(); }
  uint32_t Compteur() { return Table().Table()->DonnerCompteurIdent(); }
  // The record number of a new reason, 0 when refused.
  uint32_t Nouveau(const std::string& libelle) {
    // A successful creation leaves the new record current, so its number can be read straight
    // away.
    return CreerMotifDeSortie(libelle) ? Table().NumeroCourant() : 0;
  }
  // Copies the record out by its number, so the check does not depend on which record is current.
  TArticleMotifDeSortie Lire(uint32_t numero) {
    TArticleMotifDeSortie a{};
    CopierArticleXi(Table().Xi(), numero, reinterpret_cast<uint8_t*>(&a));
    return a;
  }
  static void VerifierCode(TResultat* r, uint32_t module, uint32_t code, uint32_t numero) {
    essai::VerifierResultatParCode(r, module, code, numero);
  }
  // Declared before the base so that it is destroyed after it.
  essai::TDossierEssai dossier{"motifdesortie"};
  essai::PBaseDomaineDeTest base;
};

TEST_F(MotifDeSortie, TheTableNumbersItsRecordsAndAnswersItsRoutines) {
  const uint32_t abandon = Nouveau("Abandon");
  ASSERT_NE(abandon, 0u);
  EXPECT_EQ(Table().IdentCourant(), 1u);
  EXPECT_EQ(Compteur(), 1u);
  const uint32_t demenagement = Nouveau("D\xE9m\xE9nagement");
  EXPECT_EQ(DonnerIdentMotifDeSortie(demenagement), 2u);
  EXPECT_EQ(DonnerReferenceMotifDeSortie(2), demenagement);
  // An ident that no record bears gives 0, the same value that stands for no record elsewhere in
  // these tests.
  EXPECT_EQ(DonnerReferenceMotifDeSortie(9), 0u);
  EXPECT_EQ(DonnerIdentMotifDeSortieDeLibelle("ABANDON"), 1u);
  EXPECT_EQ(DonnerLibelleMotifDeSortie(abandon), "Abandon");
  EXPECT_EQ(DonnerLibelleMotifDeSortie(0), "");
  // The search ignores case and makes the record it finds current, which is why the next line
  // reads the stored spelling, "Abandon".
  EXPECT_TRUE(RechercherMotifDeSortieParLibelle("abandon"));
  EXPECT_EQ(DonnerLibelleMotifDeSortieCourant(), "Abandon");
  EXPECT_EQ(Table().Table()->DonnerNom(), "MOTIFDESORTIE");
  EXPECT_EQ(Table().DonnerClassePourVersion({"", 10, 0, 1, 0}), "TNetMotifDeSortie");
  // The after-read action runs the default-rows order, which creates nothing.
  TraiterApresChargementTables();
  EXPECT_EQ(Table().Nombre(), 2u);
}

TEST_F(MotifDeSortie, ADuplicateLabelButForCaseAnswersCode37WithTheExistingRecordAndKeepsTheCounter) {
  const uint32_t abandon = Nouveau("Abandon");
  IPtr<IResultatParCode> resultat;
  EXPECT_FALSE(CreerMotifDeSortie("ABANDON", 0, &resultat));
  ASSERT_TRUE(resultat);
  EXPECT_EQ(resultat->DonnerCode(), MODULE_MOTIF_DE_SORTIE);
  EXPECT_EQ(resultat->DonnerCodeSecondaire(), 37u);
  EXPECT_EQ(resultat->DonnerNumero(), abandon);
  // The refused creation used up no ident: the counter still stands at 1.
  EXPECT_EQ(Compteur(), 1u);
  EXPECT_EQ(Table().Nombre(), 1u);
  // The provenances answer the same with their own module.
  ASSERT_TRUE(CreerProvenance("Coll\xE8ge"));
  // \xC8 is the capital of \xE8, so the comparison also ignores case on accented letters.
  EXPECT_FALSE(CreerProvenance("COLL\xC8GE", 0, &resultat));
  ASSERT_TRUE(resultat);
  EXPECT_EQ(resultat->DonnerCode(), MODULE_PROVENANCE);
  EXPECT_EQ(resultat->DonnerCodeSecondaire(), 37u);
}

TEST_F(MotifDeSortie, CodesAreCutToTheirCapacityAndARenameOntoAnotherLabelFails) {
  const uint32_t abandon = Nouveau("Abandon");
  const uint32_t exclusion = Nouveau("Exclusion");
  // The order itself cuts to the field: "ABC" is stored "AB" (a provenance's "AB" is "A").
  ASSERT_TRUE(RechercherMotifDeSortie(1));
  // The order is given no record number; the search just above makes ident 1 its target.
  auto* code = Creer<TOrdreModifierCodeSconetMotifDeSortie>(uint8_t{0});
  code->EcrireParametreString(2, "ABC");
  EXPECT_TRUE(ExecuterOrdreEntite(code));
  EXPECT_EQ(Lire(abandon).CodeSconet.Lire(), "AB");
  // The literal is split because "e" is a hexadecimal digit and would otherwise be taken into the
  // \xE9 escape.
  ASSERT_TRUE(CreerProvenance("Lyc\xE9" "e"));
  auto* codeProvenance = Creer<TOrdreModifierCodeSconetProvenance>(uint8_t{0});
  codeProvenance->EcrireParametreString(2, "AB");
  EXPECT_TRUE(ExecuterOrdreEntite(codeProvenance));
  EXPECT_EQ(ArticleDe<TArticleProvenance>(TableProvenance()).CodeSconet.Lire(), "A");

  ASSERT_TRUE(RechercherMotifDeSortie(2));
  IPtr<IResultatParCode> resultat;
  // A rename refused for a duplicate answers code 4 with the number of the record being renamed,
  // whereas a refused creation answers 37 with the number of the record already holding the label.
  EXPECT_FALSE(ModifierLibelleLongMotifDeSortie("abandon", 0, &resultat));
  ASSERT_TRUE(resultat);
  EXPECT_EQ(resultat->DonnerCodeSecondaire(), 4u);
  EXPECT_EQ(resultat->DonnerNumero(), exclusion);
  EXPECT_EQ(Lire(abandon).LibelleLong.Lire(), "Abandon");
  EXPECT_EQ(Lire(exclusion).LibelleLong.Lire(), "Exclusion");
  ASSERT_TRUE(RechercherMotifDeSortie(2));
  EXPECT_TRUE(ModifierLibelleLongMotifDeSortie("Exclusion d\xE9" "finitive"));
  EXPECT_EQ(Lire(exclusion).LibelleLong.Lire(), "Exclusion d\xE9" "finitive");
}

TEST_F(MotifDeSortie, Genre1OnEachVerbRunsTheChecksAnswersNilAndChangesNothing) {
  const uint32_t abandon = Nouveau("Abandon");
  const uint32_t compteur = Compteur();
  TArticleMotifDeSortie modele{};
  modele.LibelleLong.Ecrire("Nouveau");
  // Rewrites the shared model's label before building each order, here with genre 1, which checks
  // without changing anything.
  auto surModele = [&](const char* libelle) {
    modele.LibelleLong.Ecrire(libelle);
    return Creer<TOrdreCreerMotifDeSortieSurModele>(reinterpret_cast<const uint8_t*>(&modele), uint8_t{1});
  };
  auto creation = Creer<TOrdreCreerMotifDeSortie>(uint8_t{1});
  creation->EcrireParametreString(2, "Nouveau");
  // The label, short label, code and deletion orders below name no record, so they need this one
  // to be current.
  ASSERT_TRUE(RechercherMotifDeSortie(1));
  auto* libelle = Creer<TOrdreModifierLibelleLongMotifDeSortie>(uint8_t{1});
  libelle->EcrireParametreString(2, "Autre");
  auto* court = Creer<TOrdreModifierLibelleCourtMotifDeSortie>(uint8_t{1});
  court->EcrireParametreString(2, "Court");
  auto* code = Creer<TOrdreModifierCodeSconetMotifDeSortie>(uint8_t{1});
  code->EcrireParametreString(2, "ZZ");
  // Two of these orders use the label "Nouveau" and both succeed, since neither leaves a record
  // behind for the other to collide with.
  for (TOrdreReseau* ordre : std::initializer_list<TOrdreReseau*>{
           Creer<TOrdreCreerMotifsDeSortieParDefaut>(uint8_t{1}), surModele("Nouveau"), creation, libelle, court, code,
           Creer<TOrdreSupprimerMotifDeSortie>(false, uint8_t{1})}) {
    EXPECT_EQ(ordre->Executer(), nullptr) << ordre->ClassName();
    ordre->Free();
  }
  EXPECT_EQ(Table().Nombre(), 1u);
  EXPECT_EQ(Compteur(), compteur);
  const TArticleMotifDeSortie lu = Lire(abandon);
  EXPECT_EQ(lu.LibelleLong.Lire(), "Abandon");
  EXPECT_EQ(lu.LibelleCourt.Lire(), "");
  EXPECT_EQ(lu.CodeSconet.Lire(), "");
  // The checks do run: a duplicate model and an absent record still fail.
  auto* doublon = surModele("ABANDON");
  VerifierCode(doublon->Executer(), MODULE_MOTIF_DE_SORTIE, 37, abandon);
  doublon->Free();
  auto* absent = Creer<TOrdreSupprimerMotifDeSortie>(false, uint8_t{1});
  // Replaces the current record as the target with a number that does not exist; the answer is
  // code 3 and repeats that number.
  absent->DefinirArticle(999);
  VerifierCode(absent->Executer(), MODULE_MOTIF_DE_SORTIE, 3, 999);
  absent->Free();
}

TEST_F(MotifDeSortie, Genre2OnAnArrayDeletionLeavesExactlyTheRecordThatFailed) {
  const uint32_t a = Nouveau("A"), b = Nouveau("B"), c = Nouveau("C");
  // The array belongs to the test, not to the order: it is still read after the order is freed,
  // and is freed separately at the end.
  auto* articles = Creer<TArrayOfNumero>(true, false);
  // The absent number sits in the middle to show that the deletion carries on after a failure: a
  // and c both go, their numbers leave the array, and 999 stays in it.
  for (uint32_t n : {a, 999u, c}) articles->Ajouter(n);
  auto* ordre = Creer<TOrdreSupprimerTableauMotifsDeSortie>(articles, uint8_t{2});
  TResultat* r = ordre->Executer();
  ordre->Free();
  ASSERT_NE(r, nullptr);
  EXPECT_TRUE(r->EstErreur());
  ASSERT_EQ(articles->DonnerNombreElements(), 1);
  EXPECT_EQ(articles->DonnerElement(0), 999u);
  EXPECT_EQ(Table().Nombre(), 1u);
  EXPECT_TRUE(Table().Existe(b));
  articles->Free();
}

TEST_F(MotifDeSortie, TheModelTravelsAsItsSixtyByteFileRecord) {
  TArticleMotifDeSortie modele{};
  modele.LibelleLong.Ecrire("Mutation");
  modele.LibelleCourt.Ecrire("MUT");
  modele.CodeSconet.Ecrire("12");
  auto* ordre = Creer<TOrdreCreerMotifDeSortieSurModele>(reinterpret_cast<const uint8_t*>(&modele), uint8_t{0});
  TBinaryFormatter requete;
  requete.EcrireObjet(ordre, Mode<TFSModeRequete>());
  const std::string octets = static_cast<TFluxMemoire*>(requete.DonnerFlux())->Texte();
  ordre->Free();
  // The request carries the file record: the ident (0), then the three texts at their widths.
  std::string fichier(60, '\0');
  // Each text is a length byte followed by its characters in a fixed width: the long label fills
  // bytes 4 to 44, the short one 45 to 55 and the code 56 to 58. Byte 59 stays zero.
  fichier.replace(4, 9, "\x08Mutation");
  fichier.replace(45, 4, "\x03MUT");
  fichier.replace(56, 3, "\x02" "12");
  // The record is searched for rather than compared at a fixed place, because the request holds
  // other bytes besides it.
  EXPECT_NE(octets.find(fichier), std::string::npos);
  // Read back where the table lives, it creates the reason.
  TBinaryFormatter relu;
  relu.DonnerFlux()->Ecrire(octets.data(), int32_t(octets.size()));
  // Writing leaves the stream at its end, so it must be rewound before the object can be read.
  relu.DonnerFlux()->DefinirPosition(0);
  auto* recu = dynamic_cast<TOrdreCreerMotifDeSortieSurModele*>(relu.LireObjetInstance(Mode<TFSModeRequete>()));
  ASSERT_NE(recu, nullptr);
  // Executed locally, the order creates the reason in this base and then holds the new record's
  // number.
  EXPECT_EQ(recu->Executer(Comportement<TComportementLocal>()), nullptr);
  ASSERT_NE(recu->DonnerArticle(), 0u);
  EXPECT_EQ(Lire(recu->DonnerArticle()).CodeSconet.Lire(), "12");
  recu->Free();
}

}  // namespace
}  // namespace korvale
