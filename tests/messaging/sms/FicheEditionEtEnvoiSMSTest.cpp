// The SMS edition dialog, headless: the radio buttons of the source each list starts from, the
// text's 160-character limit, cancel leaving the type's text and save-and-send writing it, and
// its designed look.
#include "messaging/sms/FicheEditionEtEnvoiSMS.h"

#include <gtest/gtest.h>

#include <string>

#include "domain/reference/KorParametresBase.h"
#include "messaging/sms/FicheApercuSMS.h"
#include "messaging/sms/FicheLancementSMS.h"
#include "messaging/sms/FicheSMSType.h"
#include "messaging/sms/KorAffSMSType.h"
#include "messaging/sms/KorSMSType.h"
#include "platform/AffichageMessage.h"
#include "tests/domain/structure/EleveDeTest.h"
#include "tests/platform/AfficheurMessagesDeTest.h"
#include "toolkit/ui/SessionHeadless.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/InitialisationUI.h"
#include "ui/ReferencesImages.h"

namespace korvale {
namespace {

class FicheEditionSMS : public essai::Eleve {
 protected:
  void AvantBase() override { InitialiserSMSType(); }
  void SetUp() override {
    essai::Eleve::SetUp();
    InitialiserComposantsUI();
    EnregistrerFicheSMSType();
    DefinirAfficheurMessages(&afficheur);
    ASSERT_TRUE(RechercherSMSTypeParLibelle("Absence", CST_Responsables));
    absence = TableSMSType().NumeroCourant();
    texteAbsence = Texte(absence);
  }
  void TearDown() override {
    DefinirAfficheurMessages(nullptr);
    essai::Eleve::TearDown();
  }
  static std::string Texte(uint32_t type) { return CopieArticle<TArticleSMSType>(TableSMSType(), type).Texte.Lire(); }
  // The editor's text replaced by `texte` (the editor focused first).
  static void Ecrire(TSessionHeadless& x, const std::string& texte) {
    x.click("MemoTexte");
    x.find<TMemo>("MemoTexte").SetText(texte);
  }
  TEditionSMS Edition(TListeSMS liste, uint32_t lignes, uint32_t classes = 0) {
    TEditionSMS e;
    e.Etat.Liste = liste;
    e.Etat.LignesSelectionnees = lignes;
    e.Etat.ClassesSelectionnees = classes;
    e.Etat.NombreLignes = 12;
    e.Etat.NombreEleves = 250;
    e.Genre = GenreEditionDeListe(liste);
    e.Source = ChoisirSourceDestinatairesSMS(e.Etat);
    e.NombreDestinataires = 3;
    e.Comptes = {2, 1, 0};
    return e;
  }
  TSessionHeadless s;
  essai::TAfficheurMessagesDeTest afficheur;
  uint32_t absence = 0;
  std::string texteAbsence;
};

TEST_F(FicheEditionSMS, TheSourcesRadioButtonsFollowTheList) {
  TEditionSMS classes = Edition(TListeSMS::Classes, 0, 2);
  s.script("classes", [](TSessionHeadless& x) {
    EXPECT_TRUE(x.find<TRadioButton>("RdBtnSelection").Checked());
    EXPECT_EQ(x.find<TRadioButton>("RdBtnSelection").Caption(), "Classes s\xC3\xA9lectionn\xC3\xA9" "es (2)");
    EXPECT_FALSE(x.find("RdBtnExtrait").Visible());
    EXPECT_FALSE(x.find("RdnBtnElevesSelectionnes").Enabled());
    x.click("BtnAnnuler");
  });
  EXPECT_EQ(EditerSMS(classes), 2);
  for (const auto& echec : s.failures()) ADD_FAILURE() << echec;
  EXPECT_EQ(classes.Source, 3);

  TEditionSMS professeurs = Edition(TListeSMS::Professeurs, 0);
  s.script("teachers", [](TSessionHeadless& x) {
    EXPECT_TRUE(x.find<TRadioButton>("RdBtnExtrait").Checked());
    EXPECT_EQ(x.find<TRadioButton>("RdBtnExtrait").Caption(), "Extraits (12)");
    EXPECT_FALSE(x.find("RdBtnSelection").Enabled());
    EXPECT_FALSE(x.find("RdBtnTousLesEleves").Visible());
    x.click("BtnExtraire");
  });
  EXPECT_EQ(EditerSMS(professeurs), 3);
  EXPECT_EQ(professeurs.Source, 6);
  EXPECT_EQ(s.pendingScripts(), 0u);
}

TEST_F(FicheEditionSMS, OneHundredAndSixtyCharactersGoAndCancelKeepsTheTypesText) {
  TEditionSMS e = Edition(TListeSMS::Eleves, 3);
  s.script("161 then 160", [](TSessionHeadless& x) {
    // The editor stops typing at 160; a longer text (the editor's limit lifted) is still refused.
    x.find<TMemo>("MemoTexte").MaxLength = 0;
    Ecrire(x, std::string(161, 'a'));
    x.click("BtnEnvoyerSMS");
    Ecrire(x, std::string(160, 'a'));
    x.click("BtnEnvoyerSMS");
  });
  EXPECT_EQ(EditerSMS(e), 1);
  ASSERT_EQ(afficheur.messages.size(), 1u);
  EXPECT_EQ(afficheur.messages[0], "Un SMS est limit\xE9 \xE0 160 caract\xE8res.");
  EXPECT_EQ(e.Texte, std::string(160, 'a'));
  EXPECT_EQ(e.SMSType, absence);
  EXPECT_EQ(Texte(absence), texteAbsence);  // sending alone saves nothing

  s.script("edited then cancelled", [](TSessionHeadless& x) {
    Ecrire(x, "Autre texte");
    x.click("BtnAnnuler");
  });
  EXPECT_EQ(EditerSMS(e), 2);
  EXPECT_EQ(e.Texte, "");
  EXPECT_EQ(Texte(absence), texteAbsence);

  s.script("save and send", [](TSessionHeadless& x) {
    Ecrire(x, "Votre enfant est absent.");
    EXPECT_TRUE(x.find("BtnEnregistrerEtEnvoyer").Enabled());
    x.click("BtnEnregistrerEtEnvoyer");
  });
  EXPECT_EQ(EditerSMS(e), 1);
  EXPECT_EQ(Texte(absence), "Votre enfant est absent.");
  EXPECT_EQ(s.pendingScripts(), 0u);
}

TEST_F(FicheEditionSMS, TheDialogAsDesigned) {
  TEditionSMS e = Edition(TListeSMS::Eleves, 3);
  TFicheEditionEtEnvoiSMS f(&Application(), e);
  f.Show();
  s.processMessages();
  VerifierImageReference(s, f, "fiche_edition_et_envoi_sms");
}

}  // namespace
}  // namespace korvale

namespace korvale {
namespace {

// The preview: the type's text composed for the student, a 161-character message refused.
TEST_F(FicheEditionSMS, ThePreviewComposesTheTypeForTheStudentAndRefuses161Characters) {
  const uint32_t lou = DonnerReferenceEleve(Creer("MARTIN", "Lou"));
  std::string texte;
  s.script("161 then sent", [](TSessionHeadless& x) {
    EXPECT_NE(x.find<TMemo>("MemoMessage").Text().find("Lou est absent(e)"), std::string::npos);
    x.find<TMemo>("MemoMessage").SetText(std::string(161, 'b'));
    x.click("BtnEnvoyerSMS");
    x.find<TMemo>("MemoMessage").SetText("Lou est absente.");
    x.click("BtnEnvoyerSMS");
  });
  EXPECT_TRUE(ApercevoirSMS(lou, absence, texte));
  EXPECT_EQ(texte, "Lou est absente.");
  ASSERT_EQ(afficheur.messages.size(), 1u);
  EXPECT_EQ(afficheur.messages[0], "Un SMS est limit\xE9 \xE0 160 caract\xE8res.");
  s.script("cancel", [](TSessionHeadless& x) { x.click("BtnAnnuler"); });
  EXPECT_FALSE(ApercevoirSMS(lou, 0, texte));
  EXPECT_EQ(texte, "");

  // Without a type the message starts empty (a composed one would hold today's date).
  TFicheApercuSMS f(&Application(), lou, 0);
  EXPECT_EQ(f.Message(), "");
  ControleFiche<TMemo>(f, "MemoMessage").SetText("BELCROFT : Lou est absente ce matin.");
  f.Show();
  s.processMessages();
  VerifierImageReference(s, f, "fiche_apercu_sms");
}

}  // namespace
}  // namespace korvale

namespace korvale {
namespace {

// The launch form: rows without type hide the second choice and keep sending disabled until a
// type is chosen on their entry; switching to one type for all forgets it and asks for that type.
TEST_F(FicheEditionSMS, TheLaunchFormWaitsForATypeForTheRowsWithout) {
  uint32_t choisi = absence;
  TRestaurationCrochets<TCrochetUnique<uint32_t()>> restauration(CrochetChoisirSMSType());
  CrochetChoisirSMSType().Installer("essai", [&choisi] { return choisi; });
  TFicheLancementSMS f(&Application(), {{1, 0, 10}, {2, 0, 11}}, false);
  f.Show();
  s.processMessages();
  EXPECT_FALSE(ControleFiche<TControl>(f, "RBSMSTypeADefinir").Visible());
  EXPECT_FALSE(ControleFiche<TControl>(f, "BtnEnvoyer").Enabled());
  VerifierImageReference(s, f, "fiche_lancement_sms");
  TLumStringList& liste = ControleFiche<TLumStringList>(f, "ListeSMSType");
  const TRect r = liste.DonnerRectCellule(1, liste.FixedRows());
  s.click(&liste, {r.Left + 5, r.Top + 4});
  s.processMessages();
  EXPECT_TRUE(ControleFiche<TControl>(f, "BtnEnvoyer").Enabled());
  EXPECT_EQ(f.Choix().TypePourSansType, absence);
  ASSERT_EQ(f.Gestion().Entrees.size(), 1u);
  EXPECT_EQ(f.Gestion().Entrees[0].Libelle, "Absence");

  // Rows with a type: sending is allowed at once; one type for all waits for it.
  TFicheLancementSMS g(&Application(), {{1, absence, 10}, {2, 0, 11}}, false);
  g.Show();
  s.processMessages();
  EXPECT_TRUE(ControleFiche<TControl>(g, "RBSMSTypeADefinir").Visible());
  EXPECT_TRUE(ControleFiche<TControl>(g, "BtnEnvoyer").Enabled());
  s.click(&ControleFiche<TControl>(g, "RBSMSTypeADefinir"), {5, 5});
  s.processMessages();
  EXPECT_FALSE(g.Choix().TypeDefini);
  EXPECT_FALSE(ControleFiche<TControl>(g, "BtnEnvoyer").Enabled());
  EXPECT_FALSE(ControleFiche<TControl>(g, "ListeSMSType").Visible());
  s.doubleClick(&ControleFiche<TControl>(g, "EditChoixSMSType"), {5, 5});
  s.processMessages();
  EXPECT_EQ(g.Choix().TypePourTous, absence);
  EXPECT_TRUE(ControleFiche<TControl>(g, "BtnEnvoyer").Enabled());

  // Without the establishment's number the launch stops before any form opens (a modal form
  // here would find no script to answer it).
  ParametresBase().NumeroEtablissement.Ecrire("");
  bool marque = false;
  EXPECT_FALSE(LancerEnvoiSMS({{1, absence, 10}}, false, [&](const auto&) { marque = true; }));
  EXPECT_FALSE(marque);
  ASSERT_FALSE(afficheur.messages.empty());
  EXPECT_EQ(afficheur.messages.back(), "Le num\xE9ro de l'\xE9tablissement n'est pas renseign\xE9.");
}

}  // namespace
}  // namespace korvale
