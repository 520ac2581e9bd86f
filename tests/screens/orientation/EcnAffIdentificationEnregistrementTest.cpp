#include "screens/orientation/EcnAffIdentificationEnregistrement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/screens/orientation/StagesEcransDeTest.h"
#include "tests/ui/ReferencesImages.h"

namespace korvale {
namespace {

using Identification = essai::StagesEcrans;

std::vector<std::string> Lignes1(const std::vector<TLigneIdentification>& v) {
  std::vector<std::string> l;
  for (const auto& c : v) l.push_back(c.Ligne1);
  return l;
}

// A name begins with the typed text when their first characters compare equal as labels: case,
// accents and the blanks around the typed text aside.
TEST(CommenceParLibelle, CaseAndAccentsAside) {
  struct Cas {
    const char *nom, *saisi;
    bool oui;
  };
  const Cas cas[] = {
      {"Atelier Nord", "atel", true}, {"ATELIERS SUD", "atel", true}, {"\xC9tablissement", "etab", true},
      {"Batelier", "atel", false},    {"At", "atel", false},          {"Atelier", "", false},
  };
  for (const Cas& c : cas) EXPECT_EQ(CommenceParLibelle(c.nom, c.saisi), c.oui) << c.nom << " / " << c.saisi;
}

// "atel" lists the companies whose name begins with it, in name order, with their address and
// town; a master "mart" lists Martin and MARTINEZ of the company only.
TEST_F(Identification, CandidatesOfACompanyNameAndOfAMasterName) {
  const uint32_t nord = Entreprise("Atelier Nord", "1 rue Haute", "59000", "Lille");
  const uint32_t sud = Entreprise("ATELIERS SUD", "", "13000", "Marseille");
  ASSERT_NE(Entreprise("Batelier"), 0u);
  const auto societes = DonnerCandidatsEntreprise("atel");
  ASSERT_EQ(societes.size(), 2u);
  EXPECT_EQ(societes[0], (TLigneIdentification{1, nord, "Atelier Nord", "1 rue Haute ", "59000 Lille"}));
  EXPECT_EQ(societes[1], (TLigneIdentification{2, sud, "ATELIERS SUD", " ", "13000 Marseille"}));
  EXPECT_TRUE(DonnerCandidatsEntreprise("zzz").empty());
  EXPECT_TRUE(DonnerCandidatsEntreprise("").empty());

  const uint32_t martinez = Maitre(entreprise, "MARTINEZ", "Paco");
  const uint32_t martin = Maitre(entreprise, "Martin", "Jean");
  ASSERT_NE(Maitre(entreprise, "MARCEL", "Paul"), 0u);
  ASSERT_NE(Maitre(nord, "Martin", "Luc"), 0u);
  const auto maitres = DonnerCandidatsMaitreDeStage(entreprise, "mart");
  ASSERT_EQ(maitres.size(), 2u);
  EXPECT_EQ(maitres[0], (TLigneIdentification{1, martin, "Martin  Jean", "", ""}));
  EXPECT_EQ(maitres[1], (TLigneIdentification{2, martinez, "MARTINEZ  Paco", "", ""}));

  // The window's rows: the new-record row first.
  const auto lignes = DonnerLignesIdentification(GenreIdentificationMaitreDeStage, entreprise, "mart");
  EXPECT_EQ(Lignes1(lignes), (std::vector<std::string>{"Nouveau ma\xEEtre de stage", "Martin  Jean", "MARTINEZ  Paco"}));
  EXPECT_EQ(lignes[0].Article, 0u);
  EXPECT_EQ(Lignes1(DonnerLignesIdentification(GenreIdentificationEntreprise, 0, "nothing")),
            (std::vector<std::string>{"Nouvelle entreprise"}));
}

// The window is as high as its rows (20 for the first, 52 for the others), never past the screen.
TEST(HauteurIdentification, EveryRowUpToTheScreen) {
  struct Cas {
    int32_t lignes, ecran, hauteur;
  };
  const Cas cas[] = {{1, 1024, 20 + 33 + 34 + 6}, {3, 1024, 20 + 33 + 104 + 34 + 6}, {40, 1024, 1024}, {40, 768, 768}};
  for (const Cas& c : cas) EXPECT_EQ(HauteurClientIdentification(c.lignes, 33, 34, c.ecran), c.hauteur) << c.lignes;
  EXPECT_EQ(HauteurLigneIdentificationDeRang(0), 20);
  EXPECT_EQ(HauteurLigneIdentificationDeRang(2), 52);
  EXPECT_EQ(HauteurLigneIdentificationDeRang(3), 51);
}

// Annuler, the close box and the new-record row answer none; a candidate selected and validated,
// or double-clicked, answers that record. An empty name opens nothing.
TEST_F(Identification, OnlyACandidateTakenIsAnswered) {
  ASSERT_NE(Entreprise("Atelier Nord", "1 rue Haute", "59000", "Lille"), 0u);
  const uint32_t sud = Entreprise("ATELIERS SUD", "2 avenue du Port", "13000", "Marseille");
  const auto cliquer = [](TSessionHeadless& x, int32_t rang, bool double_) {
    TLumStringList* l = FicheIdentificationEnregistrement->ListeEnregistrements;
    const TRect r = l->DonnerRectCellule(0, rang);
    x.advance(600);
    if (double_) x.doubleClick(l, {r.Left + 5, r.Top + 5});
    else x.click(l, {r.Left + 5, r.Top + 5});
  };
  session->script("annuler", [](TSessionHeadless& x) { x.click("BtnAnnuler"); });
  EXPECT_EQ(IdentifierEntreprise("atel"), 0u);
  session->script("fermer", [](TSessionHeadless&) { FicheIdentificationEnregistrement->Close(); });
  EXPECT_EQ(IdentifierEntreprise("atel"), 0u);
  session->script("nouvelle", [&](TSessionHeadless& x) { cliquer(x, 0, false); });
  EXPECT_EQ(IdentifierEntreprise("atel"), 0u);
  session->script("choisie", [&](TSessionHeadless& x) {
    EXPECT_FALSE(FicheIdentificationEnregistrement->BtnValider->Enabled());
    cliquer(x, 2, false);
    EXPECT_TRUE(FicheIdentificationEnregistrement->BtnValider->Enabled());
    VerifierImageReference(x, *FicheIdentificationEnregistrement, "identification_deux_entreprises");
    x.click("BtnValider");
  });
  EXPECT_EQ(IdentifierEntreprise("atel"), sud);
  session->script("double", [&](TSessionHeadless& x) { cliquer(x, 2, true); });
  EXPECT_EQ(IdentifierEntreprise("atel"), sud);
  EXPECT_EQ(IdentifierEntreprise(""), 0u);
  EXPECT_EQ(session->pendingScripts(), 0u);
}

// Many candidates: the window stops at the screen's height and its list scrolls.
TEST_F(Identification, ManyCandidatesScrollWithinTheScreen) {
  for (int i = 0; i < 30; ++i) ASSERT_NE(Entreprise("Atelier " + std::to_string(10 + i)), 0u);
  session->script("trente", [](TSessionHeadless& x) {
    TFicheIdentificationEnregistrement& f = *FicheIdentificationEnregistrement;
    EXPECT_EQ(f.ListeEnregistrements->RowCount(), 31);
    EXPECT_LE(f.Height(), Screen().Height);
    EXPECT_LT(f.ListeEnregistrements->VisibleRowCount(), 31);
    x.click("BtnAnnuler");
  });
  EXPECT_EQ(IdentifierEntreprise("atel"), 0u);
}

}  // namespace
}  // namespace korvale
