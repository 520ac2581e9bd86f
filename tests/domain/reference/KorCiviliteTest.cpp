/*
 * Tests the civilities: the defaults a new base holds, the uniqueness and length of labels,
 * deletion and what it clears, and the codes given on refusal. The fixture registers orders,
 * teachers and civilities before the guardian set-up makes its base. Renames and deletions act on
 * the table's current record, so the tests place it with LireArticleXi first or rely on the one a
 * creation has just left current.
 */
#include "domain/reference/KorCivilite.h"

#include <gtest/gtest.h>

#include <string>

#include "domain/orders/OrdresKor_Civilite.h"
#include "domain/structure/KorProfesseur.h"
#include "tests/domain/structure/ResponsableDeTest.h"

namespace korvale {
namespace {

// The guardian set-up with the civilities and the teachers registered before the base is made.
class Civilites : public essai::Responsable {
 protected:
  // The tables must be registered before the base that holds them is made. The teacher hooks are
  // copied ahead of InitialiserProfesseur so that TearDown can put back what they held before this
  // test.
  void AvantBase() override {
    essai::Responsable::AvantBase();
    crochetsProfesseur_ = CrochetsProfesseur();
    InitialiserOrdresReseau();
    InitialiserOrdreReseauKorVale();
    InitialiserProfesseur();
    InitialiserCivilite();
  }
  void TearDown() override {
    essai::Responsable::TearDown();
    CrochetsProfesseur() = crochetsProfesseur_;
    // Registered again with no handler, these families leave nothing of this fixture to answer
    // requests in a later test.
    for (uint32_t famille : {0x110000u, 0x120000u, 0x6A0000u}) EnregistrerFamilleRequetes(famille, 0, nullptr);
  }
  // Gives 0 when the creation is refused, otherwise the number of the record it has just made
  // current.
  uint32_t Civilite(const std::string& libelle) { return CreerCivilite(libelle) ? TableCivilite().NumeroCourant() : 0; }
  // The code of a failure (0 on success).
  static uint32_t Code(bool ok, const IPtr<IResultatParCode>& r) {
    // r comes in by reference, so it is read after the call passed as ok has filled it, whatever
    // order the arguments are evaluated in. A failure without a result also gives 0, so a test
    // awaiting another code fails instead of reading through null.
    return ok || !r ? 0 : dynamic_cast<TResultatParCode*>(r.get())->DonnerCodeSecondaire();
  }
  static uint32_t Element(const IPtr<IResultatParCode>& r) { return dynamic_cast<TResultatParCode*>(r.get())->DonnerNumero(); }

 private:
  TCrochetsProfesseur crochetsProfesseur_;
};

TEST_F(Civilites, ANewBaseHoldsTheFiveDefaultsTheFirstOneASpace) {
  ASSERT_EQ(TableCivilite().Nombre(), 5u);
  EXPECT_EQ(DonnerLibelleCivilite(1), " ");
  EXPECT_EQ(DonnerNumeroCiviliteDeLibelle(" "), DonnerNumeroCivilite(1));
  EXPECT_EQ(DonnerCiviliteParDefaut(TCiviliteParDefaut::Madame), 4u);
  EXPECT_EQ(DonnerLibelleCivilite(DonnerCiviliteParDefaut(TCiviliteParDefaut::Monsieur)), "M.");
  for (uint32_t n = 1; n <= 5; ++n) {
    ASSERT_TRUE(LireArticleXi(TableCivilite().Xi(), n));
    EXPECT_TRUE(EstCiviliteParDefaut());
  }
  // Building them again adds none; one deleted comes back alone.
  EXPECT_TRUE(CreerCivilitesParDefaut());
  EXPECT_EQ(TableCivilite().Nombre(), 5u);
  ASSERT_TRUE(LireArticleXi(TableCivilite().Xi(), 3));
  ASSERT_TRUE(SupprimerCivilite());
  EXPECT_EQ(TableCivilite().Nombre(), 4u);
  EXPECT_TRUE(CreerCivilitesParDefaut());
  EXPECT_EQ(TableCivilite().Nombre(), 5u);
}

TEST_F(Civilites, LabelsAreUniqueWhateverTheirCaseAndCutTo20) {
  const uint32_t docteur = Civilite("Docteur");
  ASSERT_NE(docteur, 0u);
  IPtr<IResultatParCode> r;
  // Read before the duplicate is tried: a refused creation must leave this counter where it was.
  const int32_t compteur = DonnerInfosBase(0).Compteurs[0];
  EXPECT_EQ(Code(CreerCivilite("DOCTEUR", 0, &r), r), 37u);
  EXPECT_EQ(Element(r), docteur);
  EXPECT_EQ(DonnerInfosBase(0).Compteurs[0], compteur);
  // A rename onto another's label is refused (4); a long label is cut on creation and rename.
  ASSERT_NE(Civilite(std::string(30, 'a')), 0u);
  EXPECT_EQ(CiviliteCourante().Libelle.Lire(), std::string(20, 'a'));
  // The current record is still the one of twenty a's, so this name collides with "Docteur"
  // although the case differs.
  EXPECT_EQ(Code(ModifierNomCivilite("docteur", 0, &r), r), 4u);
  EXPECT_TRUE(ModifierNomCivilite(std::string(25, 'b')));
  EXPECT_EQ(CiviliteCourante().Libelle.Lire(), std::string(20, 'b'));
}

TEST_F(Civilites, DeletingOneClearsItFromTeachersGuardiansAndTheHooks) {
  const uint32_t docteur = Civilite("Docteur");
  ASSERT_TRUE(CreerProfesseur("MARTIN", "Paul"));
  const uint32_t professeur = TableProfesseur().NumeroCourant();
  ASSERT_TRUE(ModifierCiviliteProfesseur(docteur));
  TArticleResponsable modele = ModeleResponsable("DURAND", "Jean", "DURAND", "Anne");
  modele.Personnes[1].Civilite = docteur;
  const uint32_t responsable = CreerResponsableEssai(modele);
  ASSERT_NE(responsable, 0u);
  EXPECT_EQ(DonnerCiviliteProfesseur(), "Docteur");
  std::vector<std::pair<uint32_t, uint8_t>> appels;
  // The lambda holds a reference to the local list, so it has to be withdrawn before the test
  // ends.
  CrochetsCivilite().Suppression.Enregistrer("essai", [&](uint32_t c, uint8_t g) { appels.emplace_back(c, g); });

  // Genre 1 checks and changes nothing.
  ASSERT_TRUE(LireArticleXi(TableCivilite().Xi(), docteur));
  EXPECT_TRUE(SupprimerCivilite(false, 1));
  EXPECT_TRUE(EstArticleCivilite(docteur));
  EXPECT_EQ(LireResponsable(responsable).Personnes[1].Civilite, docteur);

  ASSERT_TRUE(LireArticleXi(TableCivilite().Xi(), docteur));
  EXPECT_TRUE(SupprimerCivilite());
  CrochetsCivilite().Suppression.Retirer("essai");
  EXPECT_FALSE(EstArticleCivilite(docteur));
  ASSERT_TRUE(LireArticleXi(TableProfesseur().Xi(), professeur));
  EXPECT_EQ(DonnerCiviliteProfesseur(), "");
  TArticleProfesseur p{};
  CopierArticleXi(TableProfesseur().Xi(), professeur, &p);
  EXPECT_EQ(p.Civilite, 0u);
  EXPECT_EQ(LireResponsable(responsable).Personnes[1].Civilite, 0u);
  // The hook ran once for the check (genre 1) and once for the real deletion (genre 0), in that
  // order.
  EXPECT_EQ(appels, (std::vector<std::pair<uint32_t, uint8_t>>{{docteur, 1}, {docteur, 0}}));
}

TEST_F(Civilites, AnUnknownRecordAnswersCode3) {
  IPtr<IResultatParCode> r;
  ASSERT_TRUE(LireArticleXi(TableCivilite().Xi(), 2));
  ASSERT_TRUE(SupprimerCivilite());
  // The order still names record 2, which is gone.
  EXPECT_EQ(Code(SupprimerCivilite(false, 0, &r), r), 3u);
  EXPECT_EQ(Code(ModifierNomCivilite("x", 0, &r), r), 3u);
}

}  // namespace
}  // namespace korvale
