// The SMS types panel's display logic: the types listed per recipient kind, the categories a
// kind or a chooser row gives, the insert menu, renaming and saving an edited text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "messaging/sms/KorAffSMSType.h"
#include "tests/domain/structure/EleveDeTest.h"

namespace korvale {
namespace {

// The tests look up "Absence" and "Retard" without creating them, so these two come from the test
// base itself; the other types are added by each test.
class AffichageSMSTypes : public essai::Eleve {
 protected:
  void AvantBase() override { InitialiserSMSType(); }
  // The number is read from the record that the creation leaves current, so nothing may move the
  // table in between. A refused creation gives 0, which then shows up as a mismatch in the
  // compared lists.
  static uint32_t Type(const std::string& libelle, uint8_t categorie, uint8_t genre) {
    return CreerSMSType(libelle, categorie, genre, "") ? TableSMSType().NumeroCourant() : 0;
  }
};

TEST_F(AffichageSMSTypes, TheListShowsTheTypesOfTheHostsRecipientsInCategoryAndLabelOrder) {
  // Réunion is created before Conseil so that the expected order, Conseil first, cannot come from
  // the order of creation.
  const uint32_t reunion = Type("R\xE9union", CST_Professeurs, 1), conseil = Type("Conseil", CST_Professeurs, 1);
  const uint32_t divers = Type("Divers", CST_Responsables, 1), agent = Type("Service", CST_Personnels, 1);
  ASSERT_TRUE(RechercherSMSTypeParLibelle("Absence", CST_Responsables));
  const uint32_t absence = TableSMSType().NumeroCourant();
  ASSERT_TRUE(RechercherSMSTypeParLibelle("Retard", CST_Responsables));
  const uint32_t retard = TableSMSType().NumeroCourant();
  struct {
    int32_t Genre;
    std::vector<uint32_t> Types;
  } const CAS[] = {{GLS_Professeurs, {conseil, reunion}},
                   {GLS_Eleves, {absence, retard}},
                   {GLS_Responsables, {divers}},
                   {GLS_Personnels, {agent}},
                   {0, {absence, divers, retard, conseil, reunion, agent}}};
  // Kind 0 lists every type: category first, then label. Divers therefore falls between Absence
  // and Retard although its recipients differ from theirs, because within a category the recipient
  // kind plays no part in the order.
  for (const auto& c : CAS) EXPECT_EQ(DonnerSMSTypesAffiches(c.Genre), c.Types) << c.Genre;
  EXPECT_EQ(DonnerTitreListeSMSTypes(2), " Edition des SMS types (2)");
}

TEST_F(AffichageSMSTypes, AKindOrAChooserRowGivesTheCategory) {
  // The same number means different things on the two paths: 3 is no list kind, but as a chooser
  // row it gives category 2, kind 1. Rows count from 1, so 0 and 5 lie just outside the four rows.
  struct {
    int32_t Valeur;
    bool ParGenre;  // a list kind, else a chooser row
    bool Donne;
    uint8_t Categorie, Genre;
  } const CAS[] = {{GLS_Eleves, true, true, 1, 0},  {GLS_Responsables, true, true, 1, 1}, {GLS_Professeurs, true, true, 2, 1},
                   {GLS_Personnels, true, true, 3, 1}, {3, true, false, 0, 0},             {1, false, true, 1, 0},
                   {2, false, true, 1, 1},           {3, false, true, 2, 1},              {4, false, true, 3, 1},
                   {0, false, false, 0, 0},          {5, false, false, 0, 0}};
  for (const auto& c : CAS) {
    uint8_t categorie = 0, genre = 0;
    const bool donne = c.ParGenre ? DonnerCategorieDeGenreListe(c.Valeur, categorie, genre)
                                  : DonnerCategorieDeLigneChoix(c.Valeur, categorie, genre);
    ASSERT_EQ(donne, c.Donne) << c.Valeur << c.ParGenre;
    // A refused value promises nothing about the two outputs, so they are compared only on
    // success.
    if (!donne) continue;
    EXPECT_EQ(categorie, c.Categorie) << c.Valeur << c.ParGenre;
    EXPECT_EQ(genre, c.Genre) << c.Valeur << c.ParGenre;
  }
  // The labels stand in chooser row order: the first belongs to row 1, which gave category 1, kind
  // 0 above.
  EXPECT_EQ(DonnerLignesChoixCategorieSMSType(),
            (std::vector<std::string>{"Responsables d'\xE9l\xE8ves", "Responsables divers", "Professeurs", "Personnels"}));
  // The insert menu: the recipients' name field, then the date and the establishment.
  const std::vector<TRubriqueMenuSMS> menu = DonnerMenuRubriquesSMSType(CST_Professeurs, 1);
  ASSERT_EQ(menu.size(), 3u);
  EXPECT_EQ(menu[0].Rubrique, RS_NomProfesseur);
  EXPECT_EQ(TexteRubriqueSMS(menu[0].Rubrique), "\xABNom du professeur\xBB");
  EXPECT_EQ(menu[1].Rubrique, RS_Date);
  // Within one category the recipient kind decides the first field: the student's first name for
  // 0, the guardian's name for 1.
  EXPECT_EQ(DonnerMenuRubriquesSMSType(CST_Responsables, 0)[0].Rubrique, RS_PrenomEleve);
  EXPECT_EQ(DonnerMenuRubriquesSMSType(CST_Responsables, 1)[0].Rubrique, RS_NomResponsable);
}

TEST_F(AffichageSMSTypes, ARenamingIntoATakenLabelFailsAndOnlyAChangedTextIsSavedCutTo160) {
  const uint32_t type = Type("Convocation", CST_Responsables, 0);
  // The type "Absence" of the same category blocks "absence", so labels are compared without
  // regard to case.
  EXPECT_FALSE(RenommerSMSType(type, "absence"));
  EXPECT_FALSE(DonnerMessageLibelleSMSTypeDejaPris().empty());
  EXPECT_TRUE(RenommerSMSType(type, "Convocation 2"));
  EXPECT_TRUE(SauverTexteSMSType(type, std::string(200, 'a')));
  EXPECT_EQ(CopieArticle<TArticleSMSType>(TableSMSType(), type).Texte.Lire(), std::string(160, 'a'));
  // The cut comes before the comparison: 170 letters become 160, equal to the stored text. False
  // thus means that nothing was written, as it does below for a number without a type.
  EXPECT_FALSE(SauverTexteSMSType(type, std::string(170, 'a')));  // the same once cut: nothing written
  EXPECT_FALSE(SauverTexteSMSType(900, "x"));
}

}  // namespace
}  // namespace korvale
