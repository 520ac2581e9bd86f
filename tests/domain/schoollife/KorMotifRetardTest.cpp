/*
 * Checks the table of lateness reasons: its defaults, the requests it answers, its use by lateness
 * records and its import from another base. Requests name a reason by ident, while hooks and
 * lateness records hold its record number. The rules are close to those of absence reasons, but
 * fewer request codes are served, and the tests pin down that difference.
 */
#include "domain/schoollife/KorMotifRetard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/structure/ImportAutreBase.h"
#include "foundation/text/TranslateurCle.h"
#include "tests/domain/schoollife/RetardsDeTest.h"

namespace korvale {
namespace {

using MotifsRetard = essai::RetardsDeTest;

TEST_F(MotifsRetard, ANewBaseHoldsTheThirteenDefaultReasonsTheLastWithTheFirstsColour) {
  std::vector<TArticleMotifRetard> motifs;
  ParcourirMotifsRetard([&] { return motifs.push_back(MotifRetardCourant()), false; });
  ASSERT_EQ(motifs.size(), NOMBRE_MOTIFS_RETARD_PAR_DEFAUT);
  int rf = 0;
  for (const TArticleMotifRetard& m : motifs) {
    rf += m.Code.Lire() == "RF" ? 1 : 0;
    EXPECT_EQ(m.LettreType, 0u);
    EXPECT_EQ(m.SMSType, 0u);
  }
  EXPECT_EQ(rf, 2);
  EXPECT_EQ(motifs[0].Libelle.Lire(), "CONVOCATION ADMINISTRATIVE");
  EXPECT_EQ(motifs[0].Couleur, 0x00FFFF00u);
  EXPECT_EQ(motifs[11].Couleur, 0x00000080u);
  EXPECT_EQ(motifs[12].Libelle.Lire(), "SANS EXCUSES");
  // Thirteen reasons share twelve colours, so index 12 starts again at the first.
  EXPECT_EQ(motifs[12].Couleur, motifs[0].Couleur);
  // A second run on a table that holds reasons creates none.
  EXPECT_EQ(Requete(0x80430000, 0, {}), 1);
  EXPECT_EQ(DonnerNombreMotifsRetard(), NOMBRE_MOTIFS_RETARD_PAR_DEFAUT);
}

TEST_F(MotifsRetard, ALabelIsUniqueWhateverItsCaseCutTo28AndOnlyTheServedCodesAnswer) {
  std::vector<uint32_t> ajoutes, retires;
  // Both hooks capture local vectors by reference and must not run after this test returns.
  CrochetsMotifRetard().AjouterAuxSelections.Enregistrer("essai", [&](uint32_t m) { ajoutes.push_back(m); });
  CrochetsMotifRetard().RetirerDesSelections.Enregistrer("essai", [&](uint32_t m) { retires.push_back(m); });
  // A label a default holds in another case: refused, as the defaults skip one.
  EXPECT_EQ(Requete(0x80430100, 0, Texte("divers")), 0);
  ASSERT_EQ(Requete(0x80430100, 0, Texte(std::string(35, 'L'))), 1);
  const uint32_t motif = TableMotifRetard().NumeroCourant();
  EXPECT_EQ(MotifRetardCourant().Libelle.Lire(), std::string(28, 'L'));
  EXPECT_EQ(ajoutes, std::vector<uint32_t>{motif});
  const uint32_t ident = TableMotifRetard().DonnerIdent(motif);
  // The ident is valid, so the 0 comes from the request itself: the lateness family does not serve
  // this code, nor the deletion by list below.
  EXPECT_EQ(Requete(0x80430202, ident, {1}), 0);
  EXPECT_EQ(Requete(0x80430301, 0, Liste({ident})), 0);
  EXPECT_EQ(Requete(0x80430300, ident, {}), 1);
  EXPECT_EQ(retires, std::vector<uint32_t>{motif});
  EXPECT_EQ(DonnerNombreMotifsRetard(), NOMBRE_MOTIFS_RETARD_PAR_DEFAUT);
}

TEST_F(MotifsRetard, UsedReasonsCountLatenessWithoutReasonAsOneAndADeletedReasonLeavesNone) {
  const uint32_t eleve = NouvelEleve("DURAND");
  const uint32_t greve = NouveauMotifRetard("GREVE"), neige = NouveauMotifRetard("NEIGE");
  EXPECT_FALSE(EstMotifRetardUtilise(0));
  const uint32_t retard = NouveauRetard(eleve, 10, greve);
  // No reason is given, so this lateness counts under reason 0.
  ASSERT_NE(NouveauRetard(eleve, 30), 0u);
  EXPECT_TRUE(EstMotifRetardUtilise(greve));
  EXPECT_TRUE(EstMotifRetardUtilise(0));
  EXPECT_FALSE(EstMotifRetardUtilise(neige));
  EXPECT_FALSE(EstMotifRetardUtilise(999));
  // GREVE and the absence of a reason make two; NEIGE exists but no lateness uses it.
  EXPECT_EQ(CompterMotifsRetardUtilises(), 2u);
  // The reason's number goes to the next reason made: its lateness lose it first.
  ASSERT_TRUE(SupprimerMotifRetardNumero(greve));
  EXPECT_EQ(Retard(retard).Motif, 0u);
}

TEST_F(MotifsRetard, AnAbsencesImportKeepsALocalReasonAndAValueListsImportTakesItsColour) {
  TTranslateurCle translateur;
  TArticleMotifRetard autre{};
  autre.Libelle.Ecrire("RDV COP");
  autre.Code.Ecrire("RC");
  autre.Couleur = 0x123456;
  TImportateurAutreBase absences{TFormeImportateur::AbsencesRetards, translateur};
  ImporterArticleAutreBase(".MOR", reinterpret_cast<const uint8_t*>(&autre), 40, absences);
  // Traduire works in place: the variable goes in holding the other base's ident, 40, and comes
  // out holding the local record number.
  uint32_t local = 40;
  ASSERT_TRUE(translateur.Traduire(".MOR", local));
  // The import of absences only links 40 to the local reason, whose colour stays. The import of
  // value lists below overwrites it with 0x123456, and neither adds a reason.
  EXPECT_EQ(CopieArticle<TArticleMotifRetard>(TableMotifRetard(), local).Couleur, 0x00808000u);
  TImportateurAutreBase listes{TFormeImportateur::ListesValeurs, translateur};
  ImporterArticleAutreBase(".MOR", reinterpret_cast<const uint8_t*>(&autre), 40, listes);
  EXPECT_EQ(CopieArticle<TArticleMotifRetard>(TableMotifRetard(), local).Couleur, 0x123456u);
  EXPECT_EQ(DonnerNombreMotifsRetard(), NOMBRE_MOTIFS_RETARD_PAR_DEFAUT);
}

}  // namespace
}  // namespace korvale
