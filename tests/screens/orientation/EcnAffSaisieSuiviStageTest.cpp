/*
 * Checks the entry of an internship follow-up at two levels: first the model TSaisieSuiviStage
 * alone, with its change detection and the orders it sends when saving, then the window that fills
 * it, driven by scripts queued before SaisirSuiviStage is called. The fixture supplies a student's
 * internship, one event and two places. The model test uses a subclass that notes each field order
 * and still carries it out, so both the orders and the stored record can be checked.
 */
#include "screens/orientation/EcnAffSaisieSuiviStage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "domain/orientation/internships/KorRelationStageMaitreDeStage.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorTexteLong.h"
#include "domain/schoollife/KorLieuDossier.h"
#include "domain/schoollife/KorObjetDossier.h"
#include "foundation/system/DateHeure.h"
#include "tests/screens/orientation/StagesEcransDeTest.h"
#include "tests/ui/ReferencesImages.h"

namespace korvale {
namespace {

// The save's orders as the test sees them.
class SuiviEnregistre : public TSaisieSuiviStage {
 public:
  // Fields in the order they were written. It is not emptied between saves, so it covers
  // everything since the object was built.
  std::vector<int> Ecrits;

 protected:
  // The field is noted before the real write, so a refused order would be listed too; the base
  // call keeps the save effective.
  bool EcrireChamp(TChampSaisieSuivi champ) override {
    Ecrits.push_back(champ);
    return TSaisieSuiviStage::EcrireChamp(champ);
  }
};

class SaisieSuivi : public essai::StagesEcrans {
 protected:
  // SetUp creates events and places and the tests write follow-ups, so these three domains must be
  // initialised beforehand.
  void AvantBase() override {
    essai::StagesEcrans::AvantBase();
    InitialiserObjetDossier();
    InitialiserLieuDossier();
    InitialiserSuiviStage();
  }
  void SetUp() override {
    essai::StagesEcrans::SetUp();
    eleve = DonnerReferenceEleve(Creer("MARTIN", "Lou"));
    ASSERT_TRUE(CreerSessionDeStage("Mai"));
    ASSERT_TRUE(CreerStage(TableSessionDeStage().NumeroCourant(), eleve));
    stage = TableStage().NumeroCourant();
    TArticleObjetDossier o{};
    // The event and the places are created with the internship kinds, so that the follow-up window
    // can offer them; the window test looks up this event in its list.
    o.Genre = GOD_SuiviStage;
    o.Nom.Ecrire("Visite");
    o.Couleur = 0x00FF00;
    ASSERT_TRUE(CreerObjetDossier(o));
    visite = TableObjetDossier().NumeroCourant();
    ASSERT_TRUE(CreerLieuDossier(GLD_Stage, "Atelier"));
    atelier = TableLieuDossier().NumeroCourant();
    ASSERT_TRUE(CreerLieuDossier(GLD_Stage, "Bureau"));
    bureau = TableLieuDossier().NumeroCourant();
  }
  static TArticleSuiviStage LireSuivi(uint32_t suivi) { return CopieArticle<TArticleSuiviStage>(TableSuiviStage(), suivi); }
  uint32_t eleve = 0, stage = 0, visite = 0, atelier = 0, bureau = 0;
};

// A new follow-up takes today without marking it: its creation writes the event and the date, then
// the place and the comment go by their own orders; without an event nothing is made and the event
// is listed; a comment retyped in another case is no change.
TEST_F(SaisieSuivi, TheModelByCases) {
  SuiviEnregistre s;
  s.Initialiser(eleve, stage, 0);
  EXPECT_EQ(double{s.Saisie.Date}, std::floor(MaintenantCalendrier()));
  EXPECT_FALSE(s.EstModifie());
  // Enregistrer answers a value when the save is refused, with the missing items in Details, and
  // an empty optional when it succeeds.
  const auto sansEvenement = s.Enregistrer();
  ASSERT_TRUE(sansEvenement.has_value());
  EXPECT_EQ(sansEvenement->Details, (std::vector<std::string>{" - \xE9v\xE9nement absent"}));
  EXPECT_EQ(TableSuiviStage().Nombre(), 0u);

  s.DefinirObjetDossier(visite);
  s.DefinirLieu(atelier);
  s.DefinirCommentaire("Bon accueil");
  EXPECT_FALSE(s.Enregistrer().has_value());
  // The event and the date go with the creation, leaving two separate orders, the place before the
  // comment. The earlier refused save added none, or it would show here.
  EXPECT_EQ(s.Ecrits, (std::vector<int>{CSV_Lieu, CSV_Commentaire})) << "no date order";
  ASSERT_NE(s.Suivi, 0u);
  const TArticleSuiviStage cree = LireSuivi(s.Suivi);
  EXPECT_EQ(cree.Date, std::floor(MaintenantCalendrier()));
  EXPECT_EQ(cree.NumeroLieuDossier, atelier);
  EXPECT_EQ(DonnerCommentaireSuiviStageDeReference(s.Suivi), "Bon accueil");

  s.Initialiser(eleve, stage, s.Suivi);
  // The leading space is ignored as well as the case: " BON ACCUEIL" still equals the stored "Bon
  // accueil".
  s.DefinirCommentaire(" BON ACCUEIL");
  EXPECT_FALSE(s.EstModifie());
  s.DefinirLieu(bureau);
  // Going back to the stored place clears the modified state, so it depends on comparing values
  // and not on having been edited.
  s.DefinirLieu(atelier);
  EXPECT_FALSE(s.EstModifie()) << "changed back";
}

// Through real input: a place changed and changed back closes without a question; the follow-up
// window saved with a comment validated by Tab.
TEST_F(SaisieSuivi, TheWindowSavesItsFollowUp) {
  session->script("aller-retour", [&](TSessionHeadless& x) {
    TFicheAffichageSaisieSuiviStage& f = *FicheAffichageSaisieSuiviStage;
    f.ComboLieu->SetItemIndex(1);
    f.ComboLieuChange(f.ComboLieu);
    f.ComboLieu->SetItemIndex(0);
    f.ComboLieuChange(f.ComboLieu);
    x.click("BtnAnnuler");
  });
  EXPECT_FALSE(SaisirSuiviStage(eleve, stage, 0));
  EXPECT_TRUE(messages.empty());

  session->script("suivi", [&](TSessionHeadless& x) {
    TFicheAffichageSaisieSuiviStage& f = *FicheAffichageSaisieSuiviStage;
    EXPECT_EQ(f.Caption(), "Nouveau suivi de stage");
    // Items carry their record number as object, so the event is found by number, whatever its
    // position in the list.
    f.ComboEvenement->SetItemIndex(f.ComboEvenement->Items().IndexOfObject(intptr_t(visite)));
    f.ComboEvenementChange(f.ComboEvenement);
    x.click("MemoCommentaire");
  });
  session->script("commentaire", [](TSessionHeadless& x) {
    x.typeText("Tuteur disponible");
    x.key(VK_TAB);
  });
  session->script("valider", [](TSessionHeadless& x) {
    TFicheAffichageSaisieSuiviStage& f = *FicheAffichageSaisieSuiviStage;
    // Tab alone must have brought the text into Saisie, before "Valider" is clicked.
    EXPECT_EQ(f.Saisie.CommentaireSaisi, "Tuteur disponible");
    // A fixed date, so that the picture does not follow the calendar.
    f.ChoixDate->SetDate(EncoderDate(2026, 3, 12));
    f.ChoixDateChange(f.ChoixDate);
    VerifierImageReference(x, f, "saisie_suivi_stage");
    x.click("BtnValider");
  });
  EXPECT_TRUE(SaisirSuiviStage(eleve, stage, 0));
  EXPECT_EQ(session->pendingScripts(), 0u);
  // Exactly one follow-up: the cancelled first opening left nothing behind.
  const std::vector<uint32_t> suivis = DonnerSuivisDuStage(stage);
  ASSERT_EQ(suivis.size(), 1u);
  EXPECT_EQ(LireSuivi(suivis[0]).NumeroObjetDossier, visite);
  EXPECT_EQ(LireSuivi(suivis[0]).Date, EncoderDate(2026, 3, 12));
  EXPECT_EQ(DonnerCommentaireSuiviStageDeReference(suivis[0]), "Tuteur disponible");
}

}  // namespace
}  // namespace korvale
