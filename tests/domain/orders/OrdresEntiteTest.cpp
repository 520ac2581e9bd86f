// The generated orders over the test table of the engine (".ELE": references to itself, a unique
// name key, idents from the base's counter), with the verbs the leaving reasons do not use.
#include "domain/orders/OrdresEntite.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/objects/Flux.h"
#include "foundation/text/BinaryFormatter.h"
#include "netbase/FormatterEssai.h"
#include "network/orders/FSModeRequete.h"
#include "network/orders/KorTraitementsRadirir.h"
#include "domain/structure/AliasTable.h"
#include "tests/domain/structure/DomaineDeTest.h"
#include "tests/domain/structure/TableEssaiDomaine.h"

namespace korvale {
namespace {

using essai::TArticleEssai;
namespace ChampEssai = essai::ChampEssai;

struct TEntiteEssaiOrdres {
  static constexpr const char* Extension = ".ELE";
  static constexpr uint32_t Module = 160;
  static constexpr int32_t CleUnique = 2;  // name and first name
  static constexpr TParametreEntite ParametresCreation[] = {
      {"Nom", TTypeParametreEntite::Texte, ChampEssai::Nom},
      {"NumeroParent", TTypeParametreEntite::Reference, ChampEssai::Parent}};
  static constexpr const char* NomCreerSurModele = "TOrdreCreerEssaiSurModele";
  static constexpr const char* NomCreer = "TOrdreCreerEssai";
  static constexpr const char* NomSupprimer = "TOrdreSupprimerEssai";
  static constexpr const char* NomSupprimerTableau = "TOrdreSupprimerTableauEssais";
  static constexpr const char* NomSupprimerTous = "TOrdreSupprimerTousLesEssais";
  // Rank 99 marks a protected record.
  static bool EstProtege(const uint8_t* article) { return reinterpret_cast<const TArticleEssai*>(article)->Rang == 99; }
};
struct TModifierParentEssai {
  using Entite = TEntiteEssaiOrdres;
  static constexpr const char* Nom = "TOrdreModifierNumeroParentEssai";
  static constexpr const char* NomTableau = "TOrdreModifierNumeroParentTableauEssais";
  static constexpr TParametreEntite Parametre = {"NumeroParent", TTypeParametreEntite::Reference, ChampEssai::Parent};
};
struct TModifierTransportEssai {
  using Entite = TEntiteEssaiOrdres;
  static constexpr const char* Nom = "TOrdreModifierTransportEssai";
  static constexpr const char* NomTableau = "TOrdreModifierTransportTableauEssais";
  static constexpr TParametreEntite Parametre = {"Transport", TTypeParametreEntite::Entier, ChampEssai::Transport};
};
using TOrdreCreerEssai = TOrdreCreerEntite<TEntiteEssaiOrdres>;
using TOrdreModifierTransportEssai = TOrdreModifierChampEntite<TModifierTransportEssai>;
using TOrdreModifierNumeroParentEssai = TOrdreModifierChampEntite<TModifierParentEssai>;
using TOrdreModifierNumeroParentTableauEssais = TOrdreModifierChampTableauEntite<TModifierParentEssai>;
using TOrdreSupprimerTousLesEssais = TOrdreSupprimerTousEntite<TEntiteEssaiOrdres>;

// The order-running routines of an alias list, over the orders above.
#define ALIAS_ORDRES_ESSAI(X, t)                                                           \
  X(t, OrdreForce, SupprimerEssaiParOrdre, TOrdreSupprimerEntite<TEntiteEssaiOrdres>)      \
  X(t, OrdreParGenre, SupprimerTousLesEssaisParOrdre, TOrdreSupprimerTousLesEssais)
KORVALE_DECLARER_ALIAS(ALIAS_ORDRES_ESSAI)
KORVALE_DEFINIR_ALIAS_TABLE(ALIAS_ORDRES_ESSAI, )

class OrdresEntite : public ::testing::Test {
 protected:
  void SetUp() override {
    essai::PreparerDomaineDeTest();
    InitialiserOrdresReseau();
    table = &EnregistrerTableDomaine(essai::DESCRIPTION_ESSAI);
    EnregistrerClassesOrdres<TOrdreCreerSurModeleEntite<TEntiteEssaiOrdres>, TOrdreCreerEssai,
                             TOrdreModifierNumeroParentEssai, TOrdreModifierNumeroParentTableauEssais,
                             TOrdreSupprimerEntite<TEntiteEssaiOrdres>, TOrdreSupprimerTableauEntite<TEntiteEssaiOrdres>,
                             TOrdreSupprimerTousLesEssais, TOrdreModifierTransportEssai>();
    base = essai::CreerBaseDomaineDeTest(dossier / "Base.KOR");
  }
  void TearDown() override {
    base.reset();
    essai::OublierDomaineDeTest();
    EnregistrerFamilleRequetes(0x2A0000, 0, nullptr);
  }
  uint32_t Nouveau(const std::string& nom, int32_t rang = 0) {
    TArticleEssai a{};
    table->InitialiserArticle(reinterpret_cast<uint8_t*>(&a));
    a.Nom.Ecrire(nom);
    a.Rang = rang;
    return table->Creer(reinterpret_cast<const uint8_t*>(&a)) ? table->NumeroCourant() : 0;
  }
  TArticleEssai Lire(uint32_t numero) {
    TArticleEssai a{};
    CopierArticleXi(table->Xi(), numero, reinterpret_cast<uint8_t*>(&a));
    return a;
  }
  int32_t& Compteur() { return DonnerInfosBase(0).Compteurs[35]; }
  static void VerifierCode(TResultat* r, uint32_t code, uint32_t numero) {
    auto* rc = dynamic_cast<TResultatParCode*>(r);
    ASSERT_NE(rc, nullptr);
    EXPECT_EQ(rc->DonnerCode(), TEntiteEssaiOrdres::Module);
    EXPECT_EQ(rc->DonnerCodeSecondaire(), code);
    EXPECT_EQ(rc->DonnerNumero(), numero);
  }
  essai::TDossierEssai dossier{"ordresentite"};
  essai::PBaseDomaineDeTest base;
  TTableDomaine* table = nullptr;
};

TEST_F(OrdresEntite, ACreationTakesItsReferenceAsAnIdentAndAnIdentUnknownWhereItRunsAnswersCode11) {
  const uint32_t parent = Nouveau("Parent");
  auto* locale = Creer<TOrdreCreerEssai>(uint8_t{0});
  locale->EcrireParametreString(2, "Enfant");
  locale->EcrireParametreCardinal(3, parent);
  ASSERT_TRUE(ExecuterCreationEntite(locale));
  EXPECT_EQ(table->IdentCourant(), 2u);  // the base's counter
  EXPECT_EQ(uint32_t{ArticleDe<TArticleEssai>(*table).Parent}, parent);  // a copy: the field is packed

  // Written here (the parent travels as its ident), read where the parent no longer exists.
  auto* ordre = Creer<TOrdreCreerEssai>(uint8_t{0});
  ordre->EcrireParametreString(2, "Orphelin");
  ordre->EcrireParametreCardinal(3, parent);
  TBinaryFormatter requete;
  requete.EcrireObjet(ordre, Mode<TFSModeRequete>());
  EXPECT_EQ(ordre->LireParametreCardinal(3), 1u);  // the order keeps the ident it sent
  ordre->Free();
  ASSERT_TRUE(table->SupprimerDeIdent(1));
  const int32_t compteur = Compteur();
  requete.DonnerFlux()->DefinirPosition(0);
  auto* recu = dynamic_cast<TOrdreCreerEssai*>(requete.LireObjetInstance(Mode<TFSModeRequete>()));
  ASSERT_NE(recu, nullptr);
  VerifierCode(recu->Executer(Comportement<TComportementLocal>()), 11, 0xFFFFFFFFu);
  recu->Free();
  EXPECT_EQ(table->Nombre(), 1u);
  EXPECT_EQ(Compteur(), compteur);
}

// An order built on its table without a model (none read, none given) has no record to check:
// code 11, nothing created, the counter untouched.
TEST_F(OrdresEntite, ACreationFromAModelWithoutItsModelAnswersCode11) {
  Nouveau("A");
  const int32_t compteur = Compteur();
  auto* ordre = Creer<TOrdreCreerSurModeleEntite<TEntiteEssaiOrdres>>(table->Table(), uint8_t{0});
  VerifierCode(ordre->Executer(), 11, 0xFFFFFFFFu);
  ordre->Free();
  EXPECT_EQ(table->Nombre(), 1u);
  EXPECT_EQ(Compteur(), compteur);
}

TEST_F(OrdresEntite, AnArrayFieldChangeInGenre2LeavesTheFailingRecordAndAReferenceOf0ClearsTheField) {
  const uint32_t a = Nouveau("A"), b = Nouveau("B"), c = Nouveau("C");
  auto* articles = Creer<TArrayOfNumero>(true, false);
  for (uint32_t n : {a, 999u, c}) articles->Ajouter(n);
  auto* ordre = Creer<TOrdreModifierNumeroParentTableauEssais>(articles, uint8_t{2});
  ordre->EcrireParametreCardinal(2, b);
  TResultat* r = ordre->Executer();
  ordre->Free();
  ASSERT_NE(r, nullptr);
  ASSERT_EQ(articles->DonnerNombreElements(), 1);
  EXPECT_EQ(articles->DonnerElement(0), 999u);
  EXPECT_EQ(uint32_t{Lire(a).Parent}, b);
  EXPECT_EQ(uint32_t{Lire(c).Parent}, b);
  articles->Free();
  // A reference to a record that does not exist: code 11; 0: the field is cleared.
  ASSERT_TRUE(LireArticleXi(table->Xi(), a));
  auto* absent = Creer<TOrdreModifierNumeroParentEssai>(uint8_t{0});
  absent->EcrireParametreCardinal(2, 777);
  VerifierCode(absent->Executer(), 11, 777);
  absent->Free();
  EXPECT_EQ(uint32_t{Lire(a).Parent}, b);
  ASSERT_TRUE(LireArticleXi(table->Xi(), a));
  auto* vide = Creer<TOrdreModifierNumeroParentEssai>(uint8_t{0});
  vide->EcrireParametreCardinal(2, 0);
  EXPECT_TRUE(ExecuterOrdreEntite(vide));
  EXPECT_EQ(uint32_t{Lire(a).Parent}, 0u);
}

// The transport takes 0, 1 or 2: an order setting another value answers code 4 and stores nothing.
TEST_F(OrdresEntite, AFieldChangeToAValueOutsideTheFieldsListAnswersCode4AndStoresNothing) {
  const uint32_t a = Nouveau("A");
  for (int32_t valeur : {3, 9, 255}) {
    ASSERT_TRUE(LireArticleXi(table->Xi(), a));
    auto* ordre = Creer<TOrdreModifierTransportEssai>(uint8_t{0});
    ordre->EcrireParametreInteger(2, valeur);
    VerifierCode(ordre->Executer(), 4, a);
    ordre->Free();
    EXPECT_EQ(Lire(a).Transport, 0) << valeur;
    EXPECT_EQ(ArticleDe<TArticleEssai>(*table).Transport, 0) << valeur;  // the buffer shows the record
  }
  ASSERT_TRUE(LireArticleXi(table->Xi(), a));
  auto* ordre = Creer<TOrdreModifierTransportEssai>(uint8_t{0});
  ordre->EcrireParametreInteger(2, 2);
  EXPECT_TRUE(ExecuterOrdreEntite(ordre));
  EXPECT_EQ(Lire(a).Transport, 2);
}

TEST_F(OrdresEntite, DeletingEveryRecordSparesTheProtectedOneUnlessForced) {
  auto* rien = Creer<TOrdreSupprimerTousLesEssais>(uint8_t{0});
  EXPECT_TRUE(ExecuterOrdreEntite(rien));  // an empty table: nil
  Nouveau("A");
  const uint32_t protege = Nouveau("P", 99);
  Nouveau("C");
  IPtr<IResultatParCode> resultat;
  EXPECT_FALSE(ExecuterOrdreEntite(Creer<TOrdreSupprimerTousLesEssais>(uint8_t{0}), &resultat));
  ASSERT_EQ(table->Nombre(), 1u);
  EXPECT_TRUE(table->Existe(protege));
  ASSERT_TRUE(LireArticleXi(table->Xi(), protege));
  EXPECT_TRUE(ExecuterOrdreEntite(Creer<TOrdreSupprimerEntite<TEntiteEssaiOrdres>>(true, uint8_t{0})));
  EXPECT_EQ(table->Nombre(), 0u);
}

// Each routine runs its order for the genre given: 1 checks and changes nothing, 0 runs; a
// refusal reaches the caller's result, and forcing reaches the order.
TEST_F(OrdresEntite, TheOrderRoutinesOfAnAliasListRunTheirOrderWithTheGenreAndForcingGiven) {
  Nouveau("A");
  const uint32_t protege = Nouveau("P", 99);
  Nouveau("C");
  EXPECT_FALSE(SupprimerTousLesEssaisParOrdre(1));  // the check sees the protected record
  EXPECT_EQ(table->Nombre(), 3u);                   // and deletes nothing
  IPtr<IResultatParCode> resultat;
  EXPECT_FALSE(SupprimerTousLesEssaisParOrdre(0, &resultat));
  EXPECT_TRUE(static_cast<bool>(resultat));  // the refusal answered to the caller
  ASSERT_EQ(table->Nombre(), 1u);
  const uint32_t ident = uint32_t{Lire(protege).Ident};
  struct TCas {
    bool forcer;
    uint8_t genre;
    bool reussi;
    uint32_t reste;
  };
  for (const TCas& c : {TCas{true, 1, true, 1}, TCas{false, 0, false, 1}, TCas{true, 0, true, 0}}) {
    SCOPED_TRACE(std::to_string(c.forcer) + "/" + std::to_string(c.genre));
    ASSERT_TRUE(table->RechercherParIdent(ident));
    EXPECT_EQ(SupprimerEssaiParOrdre(c.forcer, c.genre), c.reussi);
    EXPECT_EQ(table->Nombre(), c.reste);
  }
}

}  // namespace
}  // namespace korvale
