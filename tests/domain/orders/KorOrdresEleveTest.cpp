#include "domain/orders/KorOrdresEleve.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/xi/TableauIndices.h"
#include "domain/reference/KorLienParente.h"
#include "domain/reference/KorProvenance.h"
#include "foundation/text/BinaryFormatter.h"
#include "network/orders/FSModeRequete.h"
#include "tests/domain/structure/EleveDeTest.h"

namespace korvale {
namespace {

class OrdresEleve : public essai::Eleve {
 protected:
  void AvantBase() override {
    InitialiserOrdresReseau();
    InitialiserOrdreReseauKorVale();
    InitialiserProvenance();
    InitialiserOrdresEleve();
  }
  uint32_t CreerProvenanceEssai(const std::string& libelle) {
    TArticleProvenance a{};
    InitialiserArticleProvenance(reinterpret_cast<uint8_t*>(&a));
    a.LibelleLong.Ecrire(libelle);
    return TableProvenance().Creer(reinterpret_cast<const uint8_t*>(&a)) ? TableProvenance().IdentCourant() : 0;
  }
  template <class TOrdre>
  std::string Executer(const TValeursOrdreEleve& v) {
    auto* ordre = korvale::Creer<TOrdre>(v);
    ordre->Executer();
    std::string message = ordre->ResultatTraiter() ? ordre->ResultatTraiter()->DonnerMessage() : "";
    if (ordre->ResultatTraiter())
      for (int32_t i = 0; i < ordre->ResultatTraiter()->NombreSousResultats(); ++i)
        message += "|" + ordre->ResultatTraiter()->SousResultat(i)->DonnerMessage();
    ordre->Free();
    return message;
  }
};

TEST_F(OrdresEleve, YearBlocksAndGuardianPersonsOutsideTheRecordAreRefused) {
  const uint32_t paul = Creer("Durand", "Paul");
  TValeursOrdreEleve v;
  v.Eleve = paul;
  v.Date = 45000;
  v.Genre = 129;  // AND 0x7F: the current year
  EXPECT_EQ(Executer<TOrdreModifierDateDebutScolariteEleve>(v), "");
  EXPECT_EQ(Lire(paul).DebutScolariteCourante, 45000);
  EXPECT_EQ(Lire(paul).DebutScolaritePrecedente, 0);
  v.Genre = 0;
  v.Date = 44000;
  EXPECT_EQ(Executer<TOrdreModifierDateFinScolariteEleve>(v), "");
  EXPECT_EQ(Lire(paul).FinScolaritePrecedente, 44000);
  v.Genre = 2;
  EXPECT_NE(Executer<TOrdreModifierDateFinScolariteEleve>(v), "");
  EXPECT_EQ(Lire(paul).FinScolaritePrecedente, 44000);
  for (uint32_t personne : {0u, 3u}) {
    v.Genre = personne;
    v.Valeur = 0;
    EXPECT_NE(Executer<TOrdreModifierLienParenteEleve>(v), "") << personne;
  }
  v.Genre = 2;
  v.Valeur = 77;  // no kinship table here: nothing the ident could name
  EXPECT_EQ(Executer<TOrdreModifierLienParenteEleve>(v), "Affectation Lien de parent\xE9 impossible");
  EXPECT_EQ(Lire(paul).LienParente2, 0u);
  v.Valeur = 0;
  EXPECT_EQ(Executer<TOrdreModifierLienParenteEleve>(v), "");
  // Registered by another unit after the base was made: still no table of this base.
  InitialiserLienParente();
  v.Valeur = 77;
  EXPECT_EQ(Executer<TOrdreModifierLienParenteEleve>(v), "Affectation Lien de parent\xE9 impossible");
  EXPECT_EQ(Lire(paul).LienParente2, 0u);
  v.Valeur = 0;
  v.Eleve = paul + 100;
  EXPECT_EQ(Executer<TOrdreModifierLienParenteEleve>(v), "Impossible de modifier un article inexistant ");
}

TEST_F(OrdresEleve, ReferencesAreCheckedFirstAndZeroClears) {
  const uint32_t paul = Creer("Durand", "Paul");
  const uint32_t college = CreerProvenanceEssai("College Jean Moulin");
  TValeursOrdreEleve v;
  v.Eleve = paul;
  v.Valeur = college;
  EXPECT_EQ(Executer<TOrdreModifierNumeroProvenanceEleve>(v), "");
  EXPECT_EQ(Lire(paul).Provenance, TableProvenance().DonnerReference(college));
  v.Valeur = college + 50;
  EXPECT_EQ(Executer<TOrdreModifierNumeroProvenanceEleve>(v), "la provenance n'existe pas !");
  v.Eleve = paul + 100;  // the reference is checked before the student is looked for
  EXPECT_EQ(Executer<TOrdreModifierNumeroProvenanceEleve>(v), "la provenance n'existe pas !");
  v.Eleve = paul;
  v.Valeur = 0;
  EXPECT_EQ(Executer<TOrdreModifierNumeroProvenanceEleve>(v), "");
  EXPECT_EQ(Lire(paul).Provenance, 0u);
  v.Texte = "0751234ABCD";
  EXPECT_EQ(Executer<TOrdreModifierNumeroRNEEleve>(v), "");
  EXPECT_EQ(Lire(paul).CodeRNE.Lire(), "0751234A");
}

TEST_F(OrdresEleve, ArrayOrdersSkipDeletedStudentsAndReportFailingOnes) {
  const uint32_t paul = Creer("Durand", "Paul"), anne = Creer("Durand", "Anne"), jean = Creer("Martin", "Jean");
  ASSERT_TRUE(table->SupprimerDeIdent(jean));
  TTableauIndices idents;
  for (uint32_t e : {paul, jean, anne}) idents.Ajouter(e);
  TValeursOrdreEleve v;
  v.Eleves = &idents;
  v.Valeur = 1;
  EXPECT_EQ(Executer<TOrdreModifierTitulaireAFPSTableauEleves>(v), "");
  EXPECT_EQ(Lire(paul).TitulaireAFPS, 1);
  EXPECT_EQ(Lire(anne).TitulaireAFPS, 1);
  // The meals: the bit set where it is missing; students that have it already report nothing.
  EXPECT_EQ(Executer<TOrdreModifierRepasMidiTableauEleves>(v), "");
  EXPECT_EQ(Cantine(paul), std::vector<uint8_t>(7, 1));
  EXPECT_EQ(Executer<TOrdreModifierRepasMidiTableauEleves>(v), "");
  v.Valeur = 0;
  EXPECT_EQ(Executer<TOrdreModifierRepasSoirTableauEleves>(v), "");
  EXPECT_EQ(Cantine(anne), std::vector<uint8_t>(7, 1));
  // A year kind out of range fails each student, under the order's root.
  v.Genre = 5;
  const std::string racine = "TOrdreModifierStatutEleveTableauEleve";
  const std::string item = "L'\xE9l\xE8ve " + std::to_string(table->DonnerReference(paul)) + " n'a pas \xE9t\xE9 modifi\xE9!";
  EXPECT_EQ(Executer<TOrdreModifierStatutEleveTableauEleve>(v).substr(0, racine.size() + 1 + item.size()),
            racine + "|" + item);
  // An unknown provenance gives none to every student.
  const uint32_t college = CreerProvenanceEssai("College");
  TValeursOrdreEleve un;
  un.Eleve = paul;
  un.Valeur = college;
  ASSERT_EQ(Executer<TOrdreModifierNumeroProvenanceEleve>(un), "");
  v.Valeur = college + 9;
  EXPECT_EQ(Executer<TOrdreModifierNumeroProvenanceTableauEleve>(v), "");
  EXPECT_EQ(Lire(paul).Provenance, 0u);
}

TEST_F(OrdresEleve, TheParametersTravelAndTheStudentsServiceGoesThroughTheOrders) {
  TValeursOrdreEleve v;
  v.Eleve = 12;
  v.Genre = 1;
  v.Valeur = 34;
  auto* ordre = korvale::Creer<TOrdreModifierNumeroStatutEleveEleve>(v);
  TBinaryFormatter requete;
  requete.EcrireObjet(ordre, Mode<TFSModeRequete>());
  ordre->Free();
  requete.DonnerFlux()->DefinirPosition(0);
  TObject* lu = requete.LireObjetInstance(Mode<TFSModeRequete>());
  auto* recu = dynamic_cast<TOrdreModifierNumeroStatutEleveEleve*>(lu);
  ASSERT_NE(recu, nullptr);
  EXPECT_EQ(recu->LireParametreCardinal(2), 12u);
  EXPECT_EQ(recu->LireParametreCardinal(3), 1u);
  EXPECT_EQ(recu->LireParametreCardinal(4), 34u);
  Free(lu);

  const uint32_t paul = Creer("Durand", "Paul");
  ASSERT_TRUE(ServicesEleve().ExecuterOrdre);
  EXPECT_TRUE(ServicesEleve().ExecuterOrdre(TChampOrdreEleve::Sexe, {table->DonnerReference(paul)}, 1, 0, 0));
  EXPECT_EQ(Lire(paul).Sexe, 1);
  EXPECT_TRUE(ServicesEleve().ExecuterOrdre(TChampOrdreEleve::IdentSconetT, {table->DonnerReference(paul)}, 99, 0, 0));
  EXPECT_EQ(Lire(paul).IdentSconetT, 99u);
}

}  // namespace
}  // namespace korvale
