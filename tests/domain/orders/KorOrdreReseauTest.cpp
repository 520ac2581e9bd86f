#include "domain/orders/KorOrdreReseau.h"

#include <gtest/gtest.h>

#include <string>

#include "database/xi/TableauIndices.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/text/BinaryFormatter.h"
#include "foundation/system/DomaineHebdomadaire.h"
#include "foundation/values/Arrays.h"
#include "netbase/FormatterEssai.h"
#include "network/orders/ComportementCS.h"
#include "network/orders/FSModeRequete.h"
#include "network/orders/Interlocuteur.h"
#include "network/orders/OrdreReseau.h"
#include "tests/domain/structure/DomaineDeTest.h"
#include "tests/domain/structure/TableEssaiDomaine.h"

namespace korvale {
namespace {

namespace ChampEssai = essai::ChampEssai;

// A hand-written array order: renames each listed record of the test table.
class TOrdreRenommerTableauEssai : public TOrdreReseauKorVale {
  KORVALE_CLASSE(TOrdreRenommerTableauEssai, TOrdreReseauKorVale)
  KORVALE_PROPRIETES(TOrdreRenommerTableauEssai, TOrdreReseauKorVale,
                     {"TableauIdentEssais", "TTableauIndices", tkClass, TTableauIndices::ClasseStatique(), 2, true},
                     {"Nom", "String", tkLString, nullptr, 3, true},
                     {"TabDomaine", "TArrayOfDomaine", tkClass, TArrayOfDomaine::ClasseStatique(), 4, true})
 public:
  using TOrdreReseauKorVale::TOrdreReseauKorVale;
  TOrdreRenommerTableauEssai(TTableauIndices* idents, const std::string& nom) {
    SetTableauIdent(2, idents);
    EcrireParametreString(3, nom);
  }
  TResultat* Traiter() override {
    TModificationBase modification;
    TTableDomaine& table = *DonnerTableDomaine(".ELE");
    const std::string nom = LireParametreString(3);
    return TraiterTableauIdentsOrdre(GetTableauIdent(2), table.Xi(), "TOrdreRenommerTableauEssai",
                                     "Renommage impossible de %s", [&](uint32_t) {
                                       return table.ModifierTexte(ChampEssai::Nom, nom, 0x0201);
                                     });
  }
};

// Answers a result that is no error.
class TOrdreInformationEssai : public TOrdreReseauKorVale {
  KORVALE_CLASSE(TOrdreInformationEssai, TOrdreReseauKorVale)
 public:
  using TOrdreReseauKorVale::TOrdreReseauKorVale;
  TOrdreInformationEssai() = default;
  TResultat* Traiter() override { return Creer<TResultat>(true, nullptr, false); }
};

class OrdreReseauKorVale : public ::testing::Test {
 protected:
  void SetUp() override {
    essai::PreparerDomaineDeTest();
    InitialiserOrdresReseau();
    InitialiserOrdreReseauKorVale();
    EnregistrerClassesOrdres<TOrdreRenommerTableauEssai, TOrdreInformationEssai>();
    table = &EnregistrerTableDomaine(essai::DESCRIPTION_ESSAI);
    base = essai::CreerBaseDomaineDeTest(dossier / "Base.KOR");
  }
  void TearDown() override {
    base.reset();
    essai::OublierDomaineDeTest();
  }
  uint32_t CreerEssai(const std::string& nom, const std::string& prenom) {
    essai::TArticleEssai a{};
    table->InitialiserArticle(reinterpret_cast<uint8_t*>(&a));
    a.Nom.Ecrire(nom);
    a.Prenom.Ecrire(prenom);
    return table->Creer(reinterpret_cast<const uint8_t*>(&a)) ? table->IdentCourant() : 0;
  }
  std::string NomDe(uint32_t ident) {
    TTableDomaine::TPosition position(*table);
    return table->RechercherParIdent(ident) ? ArticleDe<essai::TArticleEssai>(*table).Nom.Lire() : "?";
  }
  essai::TDossierEssai dossier{"ordrereseaukorvale"};
  essai::PBaseDomaineDeTest base;
  TTableDomaine* table = nullptr;
};

TEST_F(OrdreReseauKorVale, AnArrayOrderAnswersOneItemPerFailingRecordAndTreatsTheOthers) {
  const uint32_t dupont = CreerEssai("Dupont", "Jean"), martin = CreerEssai("Martin", "Jean");
  const uint32_t durand = CreerEssai("Durand", "Paul");
  TTableauIndices idents;
  // Dupont Jean would duplicate Martin Jean (the unique name key): its write fails. 999 is no
  // record: it is skipped without error.
  for (uint32_t i : {dupont, 999u, durand}) idents.Ajouter(i);
  auto* ordre = Creer<TOrdreRenommerTableauEssai>(&idents, "Martin");
  EXPECT_FALSE(ordre->ExecuterAvecSucces());
  TResultat* resultat = ordre->ResultatTraiter();
  ASSERT_NE(resultat, nullptr);
  EXPECT_EQ(resultat->DonnerMessage(), "TOrdreRenommerTableauEssai");
  ASSERT_EQ(resultat->NombreSousResultats(), 1);
  EXPECT_EQ(resultat->SousResultat(0)->DonnerMessage(),
            "Renommage impossible de " + std::to_string(table->DonnerReference(dupont)));
  EXPECT_EQ(NomDe(dupont), "Dupont");
  EXPECT_EQ(NomDe(durand), "Martin");
  EXPECT_EQ(NomDe(martin), "Martin");
  ordre->Free();
  EXPECT_EQ(idents.DonnerNombre(), 3);  // the caller's array is left as it was

  // Only unknown idents: nothing treated, success.
  TTableauIndices inconnus;
  inconnus.Ajouter(998);
  auto* rien = Creer<TOrdreRenommerTableauEssai>(&inconnus, "X");
  EXPECT_TRUE(rien->ExecuterAvecSucces());
  EXPECT_EQ(rien->ResultatTraiter(), nullptr);
  rien->Free();
}

TEST_F(OrdreReseauKorVale, ParametersTravelByIndexAndAResultThatIsNoErrorIsASuccess) {
  TTableauIndices idents;
  idents.Ajouter(4);
  idents.Ajouter(2);
  auto* domaines = Creer<TArrayOfDomaine>(0, 10);
  TypeDomaineHebdomadaire semaines;
  semaines.Ajouter(15);
  domaines->Ajouter(semaines);
  auto* ordre = Creer<TOrdreRenommerTableauEssai>(&idents, "Nouveau");
  ordre->SetTabDomaine(4, domaines);
  EXPECT_EQ(ordre->GetTableauIdent(2), &idents);
  TBinaryFormatter requete;
  requete.EcrireObjet(ordre, Mode<TFSModeRequete>());
  requete.DonnerFlux()->DefinirPosition(0);
  TObject* lu = requete.LireObjetInstance(Mode<TFSModeRequete>());
  auto* recu = dynamic_cast<TOrdreRenommerTableauEssai*>(lu);
  ASSERT_NE(recu, nullptr);
  ASSERT_NE(recu->GetTableauIdent(2), nullptr);
  EXPECT_EQ(recu->GetTableauIdent(2)->DonnerNombre(), 2);
  EXPECT_EQ(recu->GetTableauIdent(2)->DonnerIndice(1), 4u);
  EXPECT_EQ(recu->LireParametreString(3), "Nouveau");
  ASSERT_NE(recu->GetTabDomaine(4), nullptr);
  EXPECT_TRUE(recu->GetTabDomaine(4)->DonnerElement(0).Contient(15));
  // The arrays read go to the collection; the test frees them at once.
  TObject* tableau = recu->GetTableauIdent(2);
  TObject* tabDomaine = recu->GetTabDomaine(4);
  recu->Free();
  tableau->Free();
  tabDomaine->Free();
  ordre->Free();
  domaines->Free();

  auto* information = Creer<TOrdreInformationEssai>();
  EXPECT_TRUE(information->ExecuterAvecSucces());
  information->Free();
}

// With no interlocutor the order does not run: its empty result must not pass for a success.
TEST_F(OrdreReseauKorVale, AnOrderNothingCanRunIsNoSuccess) {
  const uint32_t dupont = CreerEssai("Dupont", "Jean");
  TTableauIndices idents;
  idents.Ajouter(dupont);
  TGestionnaireInterlocuteurs::LibererInterlocuteurs();
  auto* orphelin = Creer<TOrdreRenommerTableauEssai>(&idents, "Durand");
  auto* information = Creer<TOrdreInformationEssai>();
  TGestionnaireInterlocuteurs::CreerInterlocuteurLocal();
  EXPECT_FALSE(orphelin->ExecuterAvecSucces());
  EXPECT_FALSE(information->ExecuterAvecSucces());
  EXPECT_EQ(NomDe(dupont), "Dupont");
  orphelin->Free();
  information->Free();
  // Built with the local interlocutor, the same order runs.
  auto* ordre = Creer<TOrdreRenommerTableauEssai>(&idents, "Durand");
  EXPECT_TRUE(ordre->ExecuterAvecSucces());
  EXPECT_EQ(NomDe(dupont), "Durand");
  ordre->Free();
}

}  // namespace
}  // namespace korvale
