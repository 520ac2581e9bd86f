// The SMS types panel, headless: the hosting kind's types, the selected text and its insert
// menu, the label changed in place, the text saved only on demand, the deletion, a type created
// from the "new" row and a category chosen in the chooser.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "messaging/sms/FicheSMSType.h"
#include "platform/AffichageMessage.h"
#include "tests/platform/AfficheurMessagesDeTest.h"
#include "tests/domain/structure/EleveDeTest.h"
#include "toolkit/ui/BackendFenetres.h"
#include "toolkit/ui/Menus.h"
#include "toolkit/ui/SessionHeadless.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/InitialisationUI.h"
#include "ui/ReferencesImages.h"

namespace korvale {
namespace {

class PanneauSMSTypes : public essai::Eleve {
 protected:
  void AvantBase() override { InitialiserSMSType(); }
  void SetUp() override {
    essai::Eleve::SetUp();
    InitialiserComposantsUI();
    EnregistrerFicheSMSType();
    DefinirAfficheurMessages(&afficheur);
  }
  void TearDown() override {
    delete f;
    DefinirAfficheurMessages(nullptr);
    essai::Eleve::TearDown();
  }
  void Ouvrir(int32_t genreListe) {
    f = new TFicheSMSType(&Application(), genreListe);
    f->Show();
    s.processMessages();
  }
  int32_t Ligne(uint32_t type) const {
    return f->Liste()->FixedRows() - 1 + static_cast<int32_t>(f->Gestion().LigneDeType(type));
  }
  void Selectionner(uint32_t type) {
    f->Liste()->SelectionnerLigne({1, Ligne(type)});
    s.processMessages();
  }
  TPoint Cellule(const std::string& colonne, int32_t ligne) const {
    TLumStringList* l = f->Liste();
    const TRect r = l->DonnerRectCellule(l->DonnerPositionAffichageColonne(l->DonnerNumeroColonne(colonne)) - 1, ligne);
    return {r.Left + 5, r.Top + 4};
  }
  TPoint CelluleLibelle(uint32_t type) const { return Cellule("LibelleSMSType", Ligne(type)); }
  // A label typed in the "new" row's label cell (validated by Return).
  void CreerDepuisLigneNouvelle(const std::string& libelle) {
    s.script("nouveau", [libelle](TSessionHeadless& x) {
      x.typeText(libelle);
      x.key(VK_RETURN);
    });
    s.advance(1000);  // apart from any earlier click: no double click
    s.click(f->Liste(), Cellule("LibelleSMSType", f->Liste()->FixedRows() - 1));
    s.processMessages();
    EXPECT_EQ(s.pendingScripts(), 0u);
    for (const auto& e : s.failures()) ADD_FAILURE() << e;
  }
  // Row `ligne` (from 1) of the category chooser clicked.
  void ChoisirCategorie(int32_t ligne) {
    const TRect r = f->ChoixCategorie()->DonnerRectCellule(0, f->ChoixCategorie()->FixedRows() + ligne - 1);
    s.click(f->ChoixCategorie(), {r.Left + 5, r.Top + 4});
    s.processMessages();
  }
  static TArticleSMSType Article(uint32_t type) { return CopieArticle<TArticleSMSType>(TableSMSType(), type); }
  static uint32_t Type(const std::string& libelle, uint8_t categorie, const std::string& texte = "") {
    return CreerSMSType(libelle, categorie, 1, texte) ? TableSMSType().NumeroCourant() : 0;
  }
  static std::string Texte(uint32_t type) { return CopieArticle<TArticleSMSType>(TableSMSType(), type).Texte.Lire(); }
  TSessionHeadless s;
  TFicheSMSType* f = nullptr;
  essai::TAfficheurMessagesDeTest afficheur;
};

TEST_F(PanneauSMSTypes, TheTeachersPanelEditsTheSelectedTextAndSavesItOnlyWhenAsked) {
  const uint32_t reunion = Type("R\xE9union", CST_Professeurs, "Bonjour ");
  Type("Conseil", CST_Professeurs);
  Ouvrir(GLS_Professeurs);
  EXPECT_EQ(f->Gestion().NombreLignes, 2);
  EXPECT_EQ(s.find<TLabel>("LblTitreListe").Caption(), " Edition des SMS types (2)");
  EXPECT_FALSE(s.find("LumSBInsererRubriqueSMS").Visible());
  Selectionner(reunion);
  ASSERT_EQ(f->TypeSelectionne(), reunion);
  EXPECT_EQ(f->Memo()->Text(), "Bonjour ");
  EXPECT_EQ(s.find<TLabel>("LblTitreEdition").Caption(), "Edition du SMS R\xC3\xA9union");
  // The editor's focus drives the host's command; leaving it saves nothing.
  std::vector<bool> commande;
  f->SurCommandeEnvoi = [&](bool actif) { commande.push_back(actif); };
  s.click(f->Memo());
  f->Memo()->SetSelStart(8);
  s.click("LumSBInsererRubriqueSMS");
  s.chooseMenuItem("Nom du professeur");
  EXPECT_EQ(f->Memo()->Text(), "Bonjour \xC2\xABNom du professeur\xC2\xBB");
  s.click(f->Liste());
  EXPECT_EQ(Texte(reunion), "Bonjour ");
  EXPECT_FALSE(commande.empty());
  EXPECT_TRUE(commande.front());
  EXPECT_TRUE(f->SauverMemoSMS());
  EXPECT_EQ(Texte(reunion), "Bonjour \xABNom du professeur\xBB");
  EXPECT_FALSE(f->SauverMemoSMS());  // unchanged: nothing written
}

TEST_F(PanneauSMSTypes, ALabelTakenInTheCategoryIsRefusedWithTheMessage) {
  ASSERT_TRUE(RechercherSMSTypeParLibelle("Retard", CST_Responsables));
  const uint32_t retard = TableSMSType().NumeroCourant();
  Ouvrir(GLS_Eleves);
  Selectionner(retard);
  const uint32_t bips = NombreBips();
  s.script("pris", [](TSessionHeadless& x) {
    x.key('A', ssCtrl);
    x.typeText("absence");
    x.key(VK_RETURN);
  });
  s.doubleClick(f->Liste(), CelluleLibelle(retard));
  EXPECT_EQ(s.pendingScripts(), 0u);
  for (const auto& e : s.failures()) ADD_FAILURE() << e;
  EXPECT_EQ(DonnerLibelleSMSTypeDeReference(retard), "Retard");
  ASSERT_EQ(afficheur.messages.size(), 1u);
  EXPECT_EQ(NombreBips(), bips + 1);  // the refusal beeps
  s.script("libre", [](TSessionHeadless& x) {
    x.key('A', ssCtrl);
    x.typeText("Retard matin");
    x.key(VK_RETURN);
  });
  s.doubleClick(f->Liste(), CelluleLibelle(retard));
  EXPECT_EQ(DonnerLibelleSMSTypeDeReference(retard), "Retard matin");
  // Deleting, confirmed: the type goes and the list follows.
  Selectionner(retard);
  afficheur.Reponse = [](const std::string&) { return reponseOui; };
  s.click("BtnSupprimer");
  EXPECT_FALSE(TableSMSType().Existe(retard));
  EXPECT_EQ(f->Gestion().NombreLignes, 1);
}

TEST_F(PanneauSMSTypes, TheNewRowCreatesATypeInTheHostsCategoryAndRefusesATakenLabel) {
  Ouvrir(GLS_Professeurs);
  CreerDepuisLigneNouvelle("Sortie");
  ASSERT_TRUE(RechercherSMSTypeParLibelle("Sortie", CST_Professeurs));
  const uint32_t sortie = TableSMSType().NumeroCourant();
  const TArticleSMSType a = Article(sortie);
  EXPECT_EQ(a.GenreResponsables, 1);
  EXPECT_EQ(a.Texte.Lire(), "");
  EXPECT_FALSE(s.find("PanelChoixCategorie").Visible());  // a fixed kind asks nothing
  // The new type is listed and selected, its text ready to be written.
  EXPECT_EQ(f->Gestion().NombreLignes, 1);
  EXPECT_EQ(f->TypeSelectionne(), sortie);
  EXPECT_EQ(s.find<TLabel>("LblTitreEdition").Caption(), "Edition du SMS Sortie");
  EXPECT_TRUE(afficheur.messages.empty());
  // The same label again in the same category: the message, nothing created.
  CreerDepuisLigneNouvelle("sortie");
  EXPECT_EQ(afficheur.messages.size(), 1u);
  EXPECT_EQ(f->Gestion().NombreLignes, 1);
  EXPECT_EQ(DonnerNombreSMSTypes(), 3u);
}

TEST_F(PanneauSMSTypes, WithoutAFixedKindTheChooserGivesTheCategoryOfANewOrAnExistingType) {
  Ouvrir(0);
  ASSERT_EQ(f->Gestion().NombreLignes, 2);
  TControl& chooser = s.find("PanelChoixCategorie");
  EXPECT_FALSE(chooser.Visible());
  // Closing the chooser creates nothing.
  CreerDepuisLigneNouvelle("Convocation");
  ASSERT_TRUE(chooser.Visible());
  s.click("BtnFermerChoixCategorie");
  EXPECT_FALSE(chooser.Visible());
  EXPECT_EQ(DonnerNombreSMSTypes(), 2u);
  // Row 2: guardians of other kinds.
  CreerDepuisLigneNouvelle("Convocation");
  ChoisirCategorie(2);
  EXPECT_FALSE(chooser.Visible());
  ASSERT_TRUE(RechercherSMSTypeParLibelle("Convocation", CST_Responsables));
  const uint32_t convocation = TableSMSType().NumeroCourant();
  EXPECT_EQ(Article(convocation).GenreResponsables, 1);
  EXPECT_EQ(f->TypeSelectionne(), convocation);
  EXPECT_EQ(f->Gestion().NombreLignes, 3);
  // An existing type's category cell opens the chooser; row 3 makes it a teachers' type.
  s.doubleClick(f->Liste(), Cellule("CategorieSMSType", Ligne(convocation)));
  ASSERT_TRUE(chooser.Visible());
  ChoisirCategorie(3);
  const TArticleSMSType a = Article(convocation);
  EXPECT_EQ(a.Categorie, CST_Professeurs);
  EXPECT_EQ(a.GenreResponsables, 1);
  EXPECT_EQ(f->TypeSelectionne(), convocation);
  // Back to guardians of students, where "Absence" is taken: refused with the message.
  ASSERT_TRUE(RenommerSMSType(convocation, "Absence"));
  s.doubleClick(f->Liste(), Cellule("CategorieSMSType", Ligne(convocation)));
  ChoisirCategorie(1);
  EXPECT_EQ(Article(convocation).Categorie, CST_Professeurs);
  EXPECT_EQ(afficheur.messages.size(), 1u);
}

// The Delete key on the list deletes the selected type once confirmed; a consultation-only
// session reads the list: no "new" row, neither the key nor the button deletes.
TEST_F(PanneauSMSTypes, TheDeleteKeyDeletesUnlessTheSessionOnlyConsults) {
  ASSERT_TRUE(RechercherSMSTypeParLibelle("Retard", CST_Responsables));
  const uint32_t retard = TableSMSType().NumeroCourant();
  afficheur.Reponse = [](const std::string&) { return reponseOui; };
  TRestaurationCrochets<TCrochetUnique<bool()>> restauration(CrochetSessionEnConsultation());
  CrochetSessionEnConsultation().Installer("essai", [] { return true; });
  Ouvrir(GLS_Eleves);
  EXPECT_EQ(f->Liste()->FixedRows(), 1);
  Selectionner(retard);
  f->Liste()->SetFocus();
  s.key(VK_DELETE);
  s.click("BtnSupprimer");
  EXPECT_TRUE(TableSMSType().Existe(retard));
  EXPECT_TRUE(afficheur.messages.empty());
  delete f;
  f = nullptr;

  CrochetSessionEnConsultation().Vider();
  Ouvrir(GLS_Eleves);
  EXPECT_EQ(f->Liste()->FixedRows(), 2);
  Selectionner(retard);
  f->Liste()->SetFocus();
  s.key(VK_DELETE);
  s.processMessages();
  EXPECT_FALSE(TableSMSType().Existe(retard));
  EXPECT_EQ(afficheur.messages.size(), 1u);  // the question
  EXPECT_EQ(f->Gestion().NombreLignes, 1);
}

TEST_F(PanneauSMSTypes, TheGuardiansPanelAsDesigned) {
  ASSERT_TRUE(RechercherSMSTypeParLibelle("Absence", CST_Responsables));
  const uint32_t absence = TableSMSType().NumeroCourant();
  Ouvrir(GLS_Eleves);
  Selectionner(absence);
  VerifierImageReference(s, *f, "fiche_sms_type");
}

}  // namespace
}  // namespace korvale
