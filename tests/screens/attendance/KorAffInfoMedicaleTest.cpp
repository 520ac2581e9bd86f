// The choice of a medical record's vaccines, allergens and diet restrictions: what validation
// answers, what the shared list accepts, and the window driven through real input.
#include "screens/attendance/KorAffInfoMedicale.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "database/xi/Xi.h"
#include "foundation/text/Traduction.h"
#include "tests/screens/attendance/InfirmerieEcransDeTest.h"
#include "tests/ui/ReferencesImages.h"

namespace korvale {
namespace {

using Numeros = std::vector<uint32_t>;

class InfosMedicales : public essai::InfirmerieEcransDeTest {};

// Validation answers the informations to link and the links to delete, from the ticks the user
// left: the links kept and the informations already linked give nothing.
TEST_F(InfosMedicales, ValidationAnswersWhatToLinkAndWhichLinksToDelete) {
  const uint32_t tetanos = Info(INFO_MEDICALE_VACCINATION, "Tetanos essai");
  const uint32_t bcg = Info(INFO_MEDICALE_VACCINATION, "BCG essai");
  const uint32_t rougeole = Info(INFO_MEDICALE_VACCINATION, "Rougeole essai");
  const uint32_t dossier = Dossier({tetanos, bcg});
  const uint32_t relationTetanos = [&] {
    EXPECT_TRUE(RechercherRelationDossierInfoMedicalParCouple(dossier, tetanos));
    return TableRelationDossierInfoMedical().NumeroCourant();
  }();
  struct Cas {
    const char* Nom;
    uint32_t Dossier;
    Numeros Inverser;  // ticks turned over, in order
    Numeros ACreer, ASupprimer;
  };
  const Cas cas[] = {
      {"no change", dossier, {}, {}, {}},
      {"a linked vaccine unticked, another ticked", dossier, {tetanos, rougeole}, {rougeole}, {relationTetanos}},
      {"a linked vaccine unticked then ticked again", dossier, {tetanos, tetanos}, {}, {}},
      {"no record: the ticked ones to create", 0, {rougeole, bcg}, {rougeole, bcg}, {}},
  };
  for (const Cas& c : cas) {
    TGestionAffichageInfoMedicale g(c.Dossier, INFO_MEDICALE_VACCINATION);
    EXPECT_EQ(g.EstCochee(tetanos), c.Dossier != 0) << c.Nom;
    for (uint32_t info : c.Inverser) g.InverserCoche(info);
    g.CalculerModifications();
    EXPECT_EQ(g.InfosCochees, c.ACreer) << c.Nom;
    EXPECT_EQ(g.RelationsASupprimer, c.ASupprimer) << c.Nom;
  }
  // A link deleted meanwhile is skipped.
  TGestionAffichageInfoMedicale g(dossier, INFO_MEDICALE_VACCINATION);
  g.InverserCoche(tetanos);
  ASSERT_TRUE(SupprimerRelationDossierInfoMedicalDeReference(relationTetanos, false, 0));
  g.CalculerModifications();
  EXPECT_TRUE(g.RelationsASupprimer.empty());
}

// What the shared list accepts: a label the kind holds is refused (on creation with a beep), the
// same label stands in another kind; a predefined information keeps its label and stays; a user's
// one is relabelled and deleted.
TEST_F(InfosMedicales, ThePredefinedInformationsStayAndALabelIsUniqueInItsKind) {
  const std::string bcg = TraduireCleOuDefaut("KorInfoMedicaleBCG", "BCG");
  ASSERT_TRUE(RechercherInfoMedicaleParLibelle(bcg, INFO_MEDICALE_VACCINATION)) << "the base's predefined vaccine";
  const uint32_t predefini = TableInfoMedicale().NumeroCourant();
  TGestionAffichageInfoMedicale vaccins(0, INFO_MEDICALE_VACCINATION);
  TGestionAffichageInfoMedicale allergenes(0, INFO_MEDICALE_ALLERGIE);

  TReponseInfirmerie r = allergenes.EnregistrerLibelle(true, 0, "  Kiwi  ");
  ASSERT_EQ(r.Issue, TIssueEdition::Fait);
  const uint32_t kiwi = allergenes.InfoCourante;
  EXPECT_EQ(DonnerLibelleInfoMedicaleDeReference(kiwi), "Kiwi");
  EXPECT_FALSE(allergenes.EstCochee(kiwi)) << "a created information is not ticked";
  struct Cas {
    const char* Nom;
    TGestionAffichageInfoMedicale* Gestion;
    bool Creation;
    uint32_t Info;
    std::string Texte;
    TIssueEdition Issue;
    std::string Cle;
    bool Bip;
  };
  const Cas cas[] = {
      {"a duplicate allergen created", &allergenes, true, 0, "KIWI", TIssueEdition::Refuse,
       "KorAffInfoMedicaleDejaDansListe", true},
      {"the same label as a vaccine", &vaccins, true, 0, "Kiwi", TIssueEdition::Fait, "", false},
      {"an empty label", &allergenes, true, 0, "   ", TIssueEdition::Rien, "", false},
      {"a predefined vaccine relabelled", &vaccins, false, predefini, "Autre", TIssueEdition::Refuse,
       "KorAffInfoMedicaleInfoMedicaleModificationImpossible", false},
      {"a user's allergen relabelled", &allergenes, false, kiwi, "Kiwi jaune", TIssueEdition::Fait, "", false},
  };
  for (const Cas& c : cas) {
    r = c.Gestion->EnregistrerLibelle(c.Creation, c.Info, c.Texte);
    EXPECT_EQ(r.Issue, c.Issue) << c.Nom;
    EXPECT_EQ(r.Cle, c.Cle) << c.Nom;
    EXPECT_EQ(r.Bip, c.Bip) << c.Nom;
  }
  EXPECT_EQ(DonnerLibelleInfoMedicaleDeReference(predefini), bcg);
  EXPECT_EQ(DonnerLibelleInfoMedicaleDeReference(kiwi), "Kiwi jaune");

  r = vaccins.DemanderSuppression(predefini);
  EXPECT_EQ(r.Issue, TIssueEdition::Refuse);
  EXPECT_EQ(r.Cle, "KorAffInfoMedicaleInfoMedicaleSuppressionImpossible");
  r = allergenes.DemanderSuppression(kiwi);
  EXPECT_EQ(r.Issue, TIssueEdition::Question);
  EXPECT_EQ(r.Cle, "KorConstSupprimerSelection");
  allergenes.InverserCoche(kiwi);
  ASSERT_TRUE(allergenes.SupprimerConfirme(kiwi));
  EXPECT_FALSE(ExisteInfoMedicale(kiwi));
  EXPECT_FALSE(allergenes.EstCochee(kiwi));
  EXPECT_EQ(allergenes.InfoCourante, 0u);
}

// An information some record carries is deleted after a warning that names a vaccine as such and
// the other kinds with the allergen's wording; the record's link goes with it.
TEST_F(InfosMedicales, AnInformationInUseWarnsThenGoesWithItsLinks) {
  const uint32_t vaccin = Info(INFO_MEDICALE_VACCINATION, "Vaccin essai");
  const uint32_t restriction = Info(INFO_MEDICALE_RESTRICTION, "Sans sel");
  const uint32_t dossier = Dossier({vaccin, restriction});
  const std::string motVaccin = TraduireCleOuDefaut("KorAffInfoMedicaleVaccin", "ce vaccin");
  const std::string motAllergene = TraduireCleOuDefaut("KorAffInfoMedicaleAllergene", "cet allerg\xE8ne");
  for (auto [genre, info, mot, autre] : {std::tuple{INFO_MEDICALE_VACCINATION, vaccin, motVaccin, motAllergene},
                                         std::tuple{INFO_MEDICALE_RESTRICTION, restriction, motAllergene, motVaccin}}) {
    TGestionAffichageInfoMedicale g(dossier, genre);
    const TReponseInfirmerie r = g.DemanderSuppression(info);
    EXPECT_EQ(r.Issue, TIssueEdition::Question);
    EXPECT_EQ(r.Cle, "KorAffInfoMedicaleUtiliseDansDossierMedicaleDUnEleve");
    EXPECT_NE(r.Message.find(mot), std::string::npos) << r.Message;
    EXPECT_EQ(r.Message.find(autre), std::string::npos) << r.Message;
    ASSERT_TRUE(g.SupprimerConfirme(info));
  }
  EXPECT_TRUE(DonnerRelationsDeDossierMedical(dossier).empty()) << "no link left pointing at a deleted information";
}

// The window over real input: the food column only for allergens; a double click in its cell
// turns the flag over, one in the tick column and "Valider" answer that allergen to link.
TEST_F(InfosMedicales, TheAllergenWindowTogglesTheFoodFlagAndAnswersTheTickedAllergen) {
  for (uint8_t genre : {INFO_MEDICALE_VACCINATION, INFO_MEDICALE_RESTRICTION}) {
    session->script("colonnes", [](TSessionHeadless& x) {
      EXPECT_EQ(Fiche(x).Liste().DonnerNumeroColonne("3"), -1);
      EXPECT_EQ(Fiche(x).Liste().DonnerNombreColonnes(), 2);
      x.click("BtnAnnuler");
    });
    Numeros creer, supprimer;
    EXPECT_FALSE(ChoisirInfosMedicales({100, 100}, 0, genre, creer, supprimer));
    EXPECT_EQ(session->pendingScripts(), 0u);
  }
  const uint32_t aaa = Info(INFO_MEDICALE_ALLERGIE, "Aaa essai");  // the first row
  const uint32_t dossier = Dossier({});
  ASSERT_FALSE(InfoMedicaleCourante().Alimentaire);
  session->script("coche", [](TSessionHeadless& x) { DoubleCliquer(x, 0, Fiche(x).Liste().FixedRows()); });
  session->script("alimentaire", [](TSessionHeadless& x) {
    TFicheListeSelection& f = Fiche(x);
    const int32_t col = f.Liste().DonnerPositionAffichageColonne(f.Liste().DonnerNumeroColonne("3")) - 1;
    DoubleCliquer(x, col, f.Liste().FixedRows());
  });
  session->script("image", [](TSessionHeadless& x) {
    Fiche(x).Liste().ViderSelection();
    VerifierImageReference(x, Fiche(x), "selection_allergenes_alimentaire");
    EXPECT_TRUE(Fiche(x).BtnValider->Enabled());
    x.click("BtnValider");
  });
  Numeros creer, supprimer;
  ASSERT_TRUE(ChoisirAllergenes({100, 100}, dossier, creer, supprimer));
  EXPECT_EQ(session->pendingScripts(), 0u);
  EXPECT_EQ(creer, Numeros{aaa});
  EXPECT_TRUE(supprimer.empty());
  ASSERT_TRUE(LireArticleXi(TableInfoMedicale().Xi(), aaa));
  EXPECT_TRUE(InfoMedicaleCourante().Alimentaire);
}

}  // namespace
}  // namespace korvale
