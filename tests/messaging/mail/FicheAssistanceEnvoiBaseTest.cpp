// The support window, headless: its designed look, the sender's label with the customer
// reference, the first missing entry keeping it open with its message and focus, a base file
// that does not exist refused, and the entries handed to the mail object on sending.
#include "messaging/mail/FicheAssistanceEnvoiBase.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "messaging/mail/CourrierAssistance.h"
#include "netbase/FormatterEssai.h"
#include "tests/platform/AfficheurMessagesDeTest.h"
#include "toolkit/ui/SessionHeadless.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/InitialisationUI.h"
#include "ui/ReferencesImages.h"

namespace korvale {
namespace {

class FicheAssistance : public ::testing::Test {
 protected:
  void SetUp() override {
    InitialiserComposantsUI();
    DefinirAfficheurMessages(&afficheur);
    courrier.Initialiser();
    courrier.ReferenceClient = "C-042";
    courrier.AdresseDestinataire = "assistance@belcroft.fr";
  }
  void TearDown() override { DefinirAfficheurMessages(nullptr); }
  static void Saisir(TSessionHeadless& x, const std::string& champ, const std::string& texte) {
    x.click(champ);
    x.find<TEdit>(champ).SelectAll();
    x.typeText(texte);
  }
  static std::string Focus(TSessionHeadless& x) {
    TWinControl* f = x.topModalForm() ? x.topModalForm()->FocusedControl() : nullptr;
    return f ? f->Name() : "";
  }
  essai::TAfficheurMessagesDeTest afficheur;
  TCourrierAssistanceKorvale courrier;
  TSessionHeadless s;
};

TEST_F(FicheAssistance, MissingEntriesKeepTheWindowOpenThenTheEntriesGoToTheMail) {
  essai::TDossierEssai dossier{"fiche-assistance"};
  const std::string base = dossier / "Lycee.KOR";
  std::ofstream(base) << "base";
  std::vector<std::string> focus;
  // Each attempt is answered by its own script: the window checks its entries as it closes.
  s.script("nothing entered", [&](TSessionHeadless& x) {
    EXPECT_EQ(x.find<TLabel>("LblEditNomExpediteur").Caption(),
              "Nom de l'exp\xC3\xA9" "diteur (R\xC3\xA9" "f. client : C-042) * :");
    EXPECT_FALSE(x.find("CBAvecBase").Enabled());  // no base chosen yet
    x.click("BtnValider");
  });
  s.script("a description", [&](TSessionHeadless& x) {
    focus.push_back(Focus(x));
    x.find<TMemo>("MemoDescription").SetLines({"Le bulletin ne s'imprime plus.", ""});
    x.click("BtnValider");
  });
  s.script("a base that does not exist", [&](TSessionHeadless& x) {
    focus.push_back(Focus(x));
    Saisir(x, "EditNomExpediteur", "M. Martin");
    Saisir(x, "EditTelephone", "01 23 45 67 89");
    x.find<TEdit>("EditNomFichier").SetText("/nulle/part/Base.KOR");
    x.click("BtnValider");
  });
  s.script("send", [&](TSessionHeadless& x) {
    focus.push_back(Focus(x));
    Saisir(x, "EditNomFichier", base);
    x.click("EditContact");  // leaving the name accepts it
    EXPECT_TRUE(x.find("CBAvecBase").Enabled());
    EXPECT_EQ(x.find<TEdit>("EditTelephone").Text(), "0123456789  ");
    x.click("RBStandard");
    x.click("BtnValider");
  });
  EXPECT_TRUE(AfficherFicheAssistance(courrier));
  EXPECT_EQ(s.pendingScripts(), 0u);
  for (const auto& e : s.failures()) ADD_FAILURE() << e;
  EXPECT_EQ(focus, (std::vector<std::string>{"MemoDescription", "EditNomExpediteur", "EditNomFichier"}));
  ASSERT_GE(afficheur.messages.size(), 3u);
  EXPECT_EQ(afficheur.messages[0], "Un des champs obligatoires n'est pas renseign\xE9.");
  EXPECT_EQ(courrier.Description, (std::vector<std::string>{"Le bulletin ne s'imprime plus."}));
  EXPECT_EQ(courrier.NomExpediteur, "M. Martin");
  EXPECT_EQ(courrier.DonnerTelephoneFormate(), "01 23 45 67 89 ");
  EXPECT_EQ(courrier.NomFichierBase, base);
  EXPECT_FALSE(courrier.LigneDirecte);
  EXPECT_EQ(courrier.VerifierSaisie(), 0);

  // Cancel sends nothing, whatever the entries.
  s.script("cancel", [](TSessionHeadless& x) { x.click("BtnAnnuler"); });
  EXPECT_FALSE(AfficherFicheAssistance(courrier));
}

TEST_F(FicheAssistance, TheWindowAsDesigned) {
  courrier.NomEtablissement = "Lyc\xE9" "e Jean Moulin";
  courrier.AffecterTelephone("0123456789");
  courrier.Description = {"Le bulletin ne s'imprime plus."};
  TFicheAssistanceEnvoiBase f(&Application(), courrier);
  f.Show();
  s.processMessages();
  VerifierImageReference(s, f, "fiche_assistance_envoi_base");
}

}  // namespace
}  // namespace korvale
