/*
 * Checks the closing step of a Sconet import on records created directly in the test base.
 * TerminerTransfert merges equal guardian records, removes those no pupil refers to, and closes
 * the memberships of the leavers announced to it beforehand. The erasing of second guardians is
 * tested by calling its function directly. Pupils are tied to guardians through the Responsables
 * reference of their own record.
 */
#include <gtest/gtest.h>

#include "domain/structure/KorEleveCreation.h"
#include "domain/structure/KorResponsableOperations.h"
#include "exchange/national/BaseDbXMLSconetKOR.h"
#include "tests/domain/structure/ResponsableDeTest.h"

namespace korvale {
namespace {

class TerminerTransfertSconet : public essai::Responsable {};

TEST_F(TerminerTransfertSconet, EqualGuardianRecordsBecomeOneAndOrphansGo) {
  const uint32_t g = CreerResponsableEssai(ModeleResponsable("Durand", "Paul", "Durand", "Eve"));
  const uint32_t double_ = CreerResponsableEssai(ModeleResponsable("Durand", "Paul", "Durand", "Eve"));
  // Differs from the first two only by the second guardian's surname, which is enough to keep it
  // apart.
  const uint32_t autre = CreerResponsableEssai(ModeleResponsable("Durand", "Paul", "Martin", "Eve"));
  // No pupil is given this record, so it is the orphan.
  CreerResponsableEssai(ModeleResponsable("Orphelin", "Sans"));
  for (const uint32_t r : {g, double_, autre}) {
    const uint32_t eleve = Creer("Eleve" + std::to_string(r), "A");
    TArticleEleve e = Lire(eleve);
    e.Responsables = Reference(r);
    // The modification below receives no pupil reference, hence the search for the pupil first.
    ASSERT_TRUE(RechercherEleve(eleve));
    ASSERT_TRUE(ModifierArticleEleve(e, false));
  }
  TBaseDbXMLSconetKOR base;
  EXPECT_EQ(base.TerminerTransfert(), nullptr);
  // Of four records, the double is merged into g and the orphan removed, which leaves two.
  EXPECT_EQ(DonnerNombreResponsables(), 2u);
  // The double's pupil now refers to g: 1 + 1 = 2.
  EXPECT_EQ(CompterElevesDuResponsable(Reference(g)), 2u);
  EXPECT_EQ(CompterElevesDuResponsable(Reference(autre)), 1u);
}

TEST_F(TerminerTransfertSconet, CreatedLeaversLeaveTheirMembershipsAtTheirLeavingDate) {
  TArticleEleve m = Modele("Sorti", "A");
  m.DateSortie = 45600;
  const uint32_t sorti = table->DonnerReference(Creer(m));
  const uint32_t retire = table->DonnerReference(Creer(m));
  const uint32_t sansDate = table->DonnerReference(Creer("Reste", "B"));
  std::vector<std::pair<uint32_t, double>> clotures;
  // The hook captures a local list by reference, so it is emptied again before the test ends.
  ServicesEleve().CloturerAppartenancesEleve.Installer("essai", [&](uint32_t eleve, double date) {
    clotures.emplace_back(eleve, date);
  });
  TBaseDbXMLSconetKOR base;
  base.AjouterEleveSorti(sorti);
  base.AjouterEleveSorti(retire);
  base.AjouterEleveSorti(sansDate);
  base.RetirerEleveSorti(retire);  // a class change was recorded for it
  EXPECT_EQ(base.TerminerTransfert(), nullptr);
  ServicesEleve().CloturerAppartenancesEleve.Vider();
  // Only one closure is expected: retire was withdrawn from the list, and sansDate was given no
  // leaving date.
  EXPECT_EQ(clotures, (std::vector<std::pair<uint32_t, double>>{{sorti, 45600}}));
}

TEST_F(TerminerTransfertSconet, ARecordStillMarkedAfterTheLinksLosesItsSecondGuardian) {
  // Marked: legal guardian 1 written, legal guardian 2 absent from the file.
  TArticleResponsable marque = ModeleResponsable("Martin", "Paul", "Martin", "Eve");
  // The mark sits on the first guardian but concerns the second, Personnes[1].
  marque.Personnes[0].SansSecondResponsable = 1;
  const uint32_t r1 = CreerResponsableEssai(marque);
  const uint32_t r2 = CreerResponsableEssai(ModeleResponsable("Durand", "Luc", "Durand", "Ana"));
  for (const uint32_t r : {r1, r2}) {
    const uint32_t eleve = Creer("Eleve" + std::to_string(r), "A");
    TArticleEleve e = Lire(eleve);
    e.Responsables = Reference(r);
    ASSERT_TRUE(RechercherEleve(eleve));
    ASSERT_TRUE(ModifierArticleEleve(e, false));
  }
  EffacerSecondsResponsablesRetires();
  const TArticleResponsable apres = LireResponsable(r1);
  EXPECT_EQ(apres.Personnes[0].Nom.Lire(), "Martin");
  EXPECT_EQ(apres.Personnes[1].Nom.Lire(), "");
  EXPECT_EQ(apres.Personnes[1].Prenom.Lire(), "");
  // This record carries no mark, so its second guardian stays.
  EXPECT_EQ(LireResponsable(r2).Personnes[1].Prenom.Lire(), "Ana");
}

}  // namespace
}  // namespace korvale
