// The infirmary's symptom and act lists: their combo items, what the editor accepts and deletes,
// and the editor window driven through real input.
#include "screens/attendance/KorAffSymptomeMedical.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "database/xi/Xi.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "foundation/text/Traduction.h"
#include "screens/attendance/KorAffActeMedical.h"
#include "screens/attendance/KorAffInfosEleveInfirmerie.h"
#include "tests/screens/attendance/InfirmerieEcransDeTest.h"
#include "tests/ui/ReferencesImages.h"
#include "toolkit/ui/Combos.h"
#include "ui/forms/LiaisonsFiches.h"

namespace korvale {
namespace {

using Items = std::vector<std::pair<std::string, intptr_t>>;

Items ItemsDe(TComboBox& c) {
  Items v;
  for (int i = 0; i < c.Items().Count(); ++i) v.push_back({c.Items()[i], c.Items().Objects(i)});
  return v;
}

class ListesInfirmerie : public essai::InfirmerieEcransDeTest {
 protected:
  void SetUp() override {
    InfirmerieEcransDeTest::SetUp();
    SymptomeCourant = ActeCourant = 0;
  }
  // A visit at 10:00 on Tuesday 08/10/2024 of a student of 6A, naming the act.
  uint32_t Passage(uint32_t acte) {
    const uint32_t eleve = CreerE("DURAND");
    EXPECT_TRUE(CreerRelationClasseEleve(CreerC("6A"), eleve, JourScolaire(9, 2), JourScolaire(7, 4)));
    EXPECT_TRUE(CreerPassageInfirmerie(eleve, JourScolaire(10, 8) + 10.0 / 24));
    const uint32_t passage = TablePassageInfirmerie().NumeroCourant();
    EXPECT_TRUE(ModifierActeMedicalPassageInfirmerie(acte));
    return passage;
  }
};

// The combos: an empty item first, then the labelled records in label order (an empty label is
// not offered); the intervention's type and issue: values 0 to 3, 0 without text.
TEST_F(ListesInfirmerie, TheCombosOfferTheLabelledRecordsAndTheFourValues) {
  ASSERT_TRUE(CreerActeMedical("Pansement"));
  const uint32_t pansement = TableActeMedical().NumeroCourant();
  ASSERT_TRUE(CreerActeMedical(""));
  ASSERT_TRUE(CreerActeMedical("Appel des parents"));
  const uint32_t appel = TableActeMedical().NumeroCourant();
  TComboBox combo(nullptr);
  TUtilitaireAffichageActeMedical::Remplir(combo);
  EXPECT_EQ(ItemsDe(combo), (Items{{"", 0}, {"Appel des parents", appel}, {"Pansement", pansement}}));
  ASSERT_TRUE(CreerSymptomeMedical(""));
  TUtilitaireAffichageSymptomeMedical::Remplir(combo);
  const int libelles = int(DonnerNombreArticlesXi(TableSymptomeMedical().Xi())) - 1;  // all but the empty one
  EXPECT_EQ(combo.Items().Count(), 1 + libelles);
  for (int i = 1; i < combo.Items().Count(); ++i) EXPECT_FALSE(combo.Items()[i].empty());
  TUtilitaireAffichageTypeIntervention::Remplir(combo);
  ASSERT_EQ(combo.Items().Count(), 4);
  EXPECT_EQ(ItemsDe(combo)[0], (std::pair<std::string, intptr_t>{"", 0}));
  for (int v = 1; v <= 3; ++v) {
    EXPECT_EQ(combo.Items()[v], TexteBaseVersEcran(DonnerLibelleTypeIntervention(uint8_t(v))));
    EXPECT_EQ(combo.Items().Objects(v), v);
  }
  TUtilitaireAffichageIssueIntervention::Remplir(combo);
  ASSERT_EQ(combo.Items().Count(), 4);
  EXPECT_EQ(combo.Items()[2], TexteBaseVersEcran(DonnerLibelleIssueIntervention(2)));
}

// What the editor accepts, per list: a duplicate label (whatever its case) refused with the
// list's message, on creation with a beep; a predefined symptom keeps its label and stays; an
// act a visit names is asked about, then deleted and cleared from the visit.
TEST_F(ListesInfirmerie, TheEditorRefusesDuplicatesKeepsThePredefinedSymptomsAndClearsTheVisits) {
  const TEditeurInfirmerie& symptomes = EditeurSymptomes();
  const TEditeurInfirmerie& actes = EditeurActes();
  const std::string fievre = TraduireCleOuDefaut("KorSymptomeMedicalFievre", "Fi\xE8vre");
  ASSERT_TRUE(RechercherSymptomeMedicalParLibelle(fievre));
  const uint32_t predefini = TableSymptomeMedical().NumeroCourant();
  ASSERT_EQ(EnregistrerLibelleInfirmerie(symptomes, true, 0, " Toux ").Issue, TIssueEdition::Fait);
  const uint32_t toux = SymptomeCourant;
  ASSERT_EQ(EnregistrerLibelleInfirmerie(actes, true, 0, "Repos").Issue, TIssueEdition::Fait);
  const uint32_t repos = ActeCourant;
  struct Cas {
    const char* Nom;
    const TEditeurInfirmerie* Editeur;
    bool Creation;
    uint32_t Article;
    std::string Texte;
    TIssueEdition Issue;
    std::string Cle;
    bool Bip;
  };
  const Cas cas[] = {
      {"a duplicate symptom, other case", &symptomes, true, 0, "TOUX", TIssueEdition::Refuse,
       "KorAffSymptomeMedicalDejaDansListe", true},
      {"a symptom renamed as another", &symptomes, false, toux, fievre, TIssueEdition::Refuse,
       "KorAffSymptomeMedicalDejaDansListe", false},
      {"a predefined symptom renamed", &symptomes, false, predefini, "Chaud", TIssueEdition::Rien, "", false},
      {"a duplicate act", &actes, true, 0, "repos", TIssueEdition::Refuse, "KorAffActeMedicalDejaDansListe", true},
      {"an act renamed", &actes, false, repos, "Repos allong\xE9", TIssueEdition::Fait, "", false},
  };
  for (const Cas& c : cas) {
    const TReponseInfirmerie r = EnregistrerLibelleInfirmerie(*c.Editeur, c.Creation, c.Article, c.Texte);
    EXPECT_EQ(r.Issue, c.Issue) << c.Nom;
    EXPECT_EQ(r.Cle, c.Cle) << c.Nom;
    EXPECT_EQ(r.Bip, c.Bip) << c.Nom;
  }
  EXPECT_EQ(DonnerLibelleSymptomeMedicalDeReference(predefini), fievre);
  EXPECT_EQ(DonnerLibelleActeMedicalDeReference(repos), "Repos allong\xE9");

  TReponseInfirmerie r = DemanderSuppressionInfirmerie(symptomes, predefini);
  EXPECT_EQ(r.Issue, TIssueEdition::Refuse);
  EXPECT_EQ(r.Cle, "KorAffSymptomeMedicalSymptomeSuppressionImpossible");
  r = DemanderSuppressionInfirmerie(symptomes, toux);
  EXPECT_EQ(r.Issue, TIssueEdition::Question);
  EXPECT_EQ(r.Cle, "KorConstSupprimerSelection");

  const uint32_t passage = Passage(repos);
  r = DemanderSuppressionInfirmerie(actes, repos);
  EXPECT_EQ(r.Issue, TIssueEdition::Question);
  EXPECT_EQ(r.Cle, "KorAffActeMedicalActeUtiliseDansPassageInfirmerieDUnEleve");
  ASSERT_TRUE(SupprimerInfirmerieConfirme(actes, repos));
  EXPECT_FALSE(ExisteActeMedical(repos));
  EXPECT_EQ(ActeCourant, 0u) << "the deleted act is forgotten";
  EXPECT_EQ(CopieArticle<TArticlePassageInfirmerie>(TablePassageInfirmerie(), passage).NumeroActeMedical, 0u)
      << "no visit left pointing at a deleted act";
}

// The symptom editor over real input: "Valider" off until a row is selected, the predefined rows
// on grey; a clicked row validated is the answer.
TEST_F(ListesInfirmerie, TheSymptomEditorValidatesOnlyASelectedRow) {
  ASSERT_TRUE(CreerSymptomeMedical("Allergie cutan\xE9" "e"));
  const uint32_t premier = TableSymptomeMedical().NumeroCourant();  // first in label order
  session->script("image", [](TSessionHeadless& x) {
    TFicheListeSelection& f = Fiche(x);
    EXPECT_FALSE(f.BtnValider->Enabled());
    VerifierImageReference(x, f, "editeur_symptomes");
    Cliquer(x, 0, f.Liste().FixedRows());
  });
  session->script("valider", [](TSessionHeadless& x) {
    EXPECT_TRUE(Fiche(x).BtnValider->Enabled());
    x.click("BtnValider");
  });
  uint32_t choisi = 0;
  ASSERT_TRUE(ChoisirOuEditerSymptome(choisi));
  EXPECT_EQ(session->pendingScripts(), 0u);
  EXPECT_EQ(choisi, premier);
  // Cancelled: false, the answer left as it was.
  session->script("annuler", [](TSessionHeadless& x) { x.click("BtnAnnuler"); });
  uint32_t acte = 7;
  EXPECT_FALSE(ChoisirOuEditerActeMedical(acte));
  EXPECT_EQ(acte, 7u);
}

}  // namespace
}  // namespace korvale
