// The homework book's categories and homework templates: the defaults of a new base, their
// labels and texts unique whatever the case, and the requests that create and change them.
#include "domain/orientation/homework/KorCategorieCahierDeTexte.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/orientation/homework/KorModeleTravailAFaire.h"
#include "tests/domain/orientation/homework/CahierDeTextesDeTest.h"

namespace korvale {
namespace {

class CategoriesEtModeles : public essai::CahierDeTextesDeTest {
 protected:
  static std::vector<std::string> Categories() {
    std::vector<std::string> libelles;
    TableCategorieCahierDeTexte().Parcourir([&] { return libelles.push_back(DonnerLibelleCategorieCourante()), false; }, 1);
    return libelles;
  }
  static std::vector<std::string> Modeles() {
    std::vector<std::string> textes;
    TableModeleTravailAFaire().Parcourir([&] {
      const TArticleModeleTravailAFaire& m = ModeleTravailAFaireCourant();
      return textes.push_back(std::to_string(m.Professeur) + ":" + m.Texte.Lire() + ":" + std::to_string(m.Genre)), false;
    }, 1);
    return textes;
  }
};

TEST_F(CategoriesEtModeles, ANewBaseHasTheDefaultsInOrderAndTheDefaultRequestsAddOnlyWhatIsMissing) {
  const std::vector<std::string> categories = {"Cours", "Correction", "Devoir", "Interro", "TD", "TP"};
  const std::vector<std::string> modeles = {"0:Le\xE7on du jour:1", "0:R\xE9vision g\xE9n\xE9rale pour contr\xF4le:1",
                                            "0:Chapitre:1", "0:Exercices:2", "0:R\xE9" "daction:2"};
  EXPECT_EQ(Categories(), categories);
  EXPECT_EQ(Modeles(), modeles);
  const int32_t compteur = DonnerInfosBase(0).Compteurs[142];
  for (int fois = 0; fois < 2; ++fois) {
    EXPECT_EQ(Requete(0x80920000, ""), 1);
    EXPECT_EQ(Requete(0x80940000, ""), 1);
  }
  EXPECT_EQ(Categories(), categories);
  EXPECT_EQ(Modeles(), modeles);
  EXPECT_EQ(DonnerInfosBase(0).Compteurs[142], compteur);

  // A default the users renamed comes back under its default label.
  ASSERT_TRUE(RechercherCategorieParLibelle("td"));
  const uint32_t td = TableCategorieCahierDeTexte().IdentCourant();
  EXPECT_EQ(Requete(0x80920201, Texte("Travaux dirig\xE9s", 150), td), 1);
  EXPECT_EQ(Requete(0x80920000, ""), 1);
  EXPECT_EQ(Categories().size(), 7u);
  EXPECT_TRUE(RechercherCategorieParLibelle("TD"));
}

TEST_F(CategoriesEtModeles, LabelsAndTextsAreCutAndUniqueWhateverTheirCase) {
  const int32_t compteur = DonnerInfosBase(0).Compteurs[142];
  EXPECT_EQ(Requete(0x80920100, Texte("Sortie scolaire", 150)), 1);
  EXPECT_EQ(DerniereReponse(), std::string("\x01", 1) + Entier(uint32_t(compteur + 1)));
  EXPECT_EQ(DonnerLibelleCategorieCourante(), "Sortie scolaire");
  // A label of 151 characters is stored as 150.
  EXPECT_TRUE(CreerCategorie(std::string(151, 'M')));
  EXPECT_EQ(DonnerLibelleCategorieCourante(), std::string(150, 'M'));
  // Another case of a label is refused and answered [0][ident tried], the counter given back.
  const int32_t avant = DonnerInfosBase(0).Compteurs[142];
  EXPECT_EQ(Requete(0x80920100, Texte("devoir", 150)), 0);
  EXPECT_EQ(DerniereReponse().substr(0, 1), std::string("\0", 1));
  EXPECT_EQ(DonnerInfosBase(0).Compteurs[142], avant);
  // A change to a label held by another category is refused.
  ASSERT_TRUE(RechercherCategorieParLibelle("TP"));
  EXPECT_EQ(Requete(0x80920201, Texte("COURS", 150), TableCategorieCahierDeTexte().IdentCourant()), 0);

  // A teacher may own a common template's text, but not twice; a text of 201 characters is cut to
  // 200; an unknown teacher makes the template common.
  const uint32_t prof = Creer("MARTIN");
  const uint32_t identProf = TableProfesseur().DonnerIdent(prof);
  auto bloc = [](uint32_t professeur, const std::string& texte, uint8_t genre) {
    return Entier(professeur) + Texte(texte, 200) + std::string(1, char(genre)) + "\xEE\xEE";
  };
  EXPECT_EQ(Requete(0x80940100, bloc(identProf, "Chapitre", 2)), 1);
  EXPECT_EQ(DerniereReponse().substr(0, 1), "\x01");
  EXPECT_EQ(ModeleTravailAFaireCourant().Professeur, prof);
  EXPECT_EQ(Requete(0x80940100, bloc(identProf, "CHAPITRE", 1)), 0);
  EXPECT_EQ(DerniereReponse().substr(0, 1), std::string("\0", 1));
  EXPECT_TRUE(CreerModeleTravailAFaire(prof, std::string(201, 'x'), 1));
  EXPECT_EQ(ModeleTravailAFaireCourant().Texte.Lire(), std::string(200, 'x'));
  EXPECT_EQ(Requete(0x80940100, bloc(4242, "Fiche", 1)), 1);
  EXPECT_EQ(ModeleTravailAFaireCourant().Professeur, 0u);
  EXPECT_TRUE(RechercherModeleTravailAFaireParTexte(0, "fiche"));
  EXPECT_FALSE(RechercherModeleTravailAFaireParTexte(prof, "fiche"));
}

TEST_F(CategoriesEtModeles, DeletingACategoryClearsItFromTheContentsBeforeItsNumberIsTakenAgain) {
  ASSERT_TRUE(RechercherCategorieParLibelle("Devoir"));
  const uint32_t devoir = TableCategorieCahierDeTexte().NumeroCourant();
  const uint32_t identDevoir = TableCategorieCahierDeTexte().IdentCourant();
  const uint32_t cours = NouveauCours();
  const uint32_t contenu = Contenu(cours, essai::Semaines({3}), "Fractions");
  ASSERT_TRUE(TableContenuDeCours().SurReference(contenu, [devoir] { return ModifierCategorieContenuDeCoursCourant(devoir); }));
  ASSERT_TRUE(TableContenuDeCours().SurReference(contenu, [] { return DonnerLibelleCategorieContenuDeCoursCourant() == "Devoir"; }));

  EXPECT_EQ(Requete(0x80920300, "", identDevoir), 1);
  EXPECT_EQ(LireContenu(contenu).Categorie, 0u);
  ASSERT_TRUE(CreerCategorie("Sortie"));
  EXPECT_EQ(TableCategorieCahierDeTexte().NumeroCourant(), devoir);  // the number is given again
  EXPECT_EQ(LireContenu(contenu).Categorie, 0u);
  // No list deletion in this family.
  EXPECT_EQ(Requete(0x80920301, ""), 0);
  EXPECT_EQ(Requete(0x80940301, ""), 0);
}

}  // namespace
}  // namespace korvale
