#include <gtest/gtest.h>

#include "screens/server/EcnMotDePasse.h"
#include "screens/server/NetUserDlg.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/InitialisationUI.h"
#include "ui/ReferencesImages.h"

namespace korvale {
namespace {

// Types a password and presses OK in the open login dialog.
TSessionHeadless::TScript Taper(const std::string& code, const std::string& motDePasse) {
  return [code, motDePasse](TSessionHeadless& x) {
    auto& login = x.find<TEdit>("EditLogin");
    EXPECT_TRUE(x.find<TEdit>("EditMotDePasse").Text().empty());   // emptied at each showing
    if (login.Enabled()) {
      login.SetText("");
      x.click(&login);
      x.typeText(code);
      x.key(VK_RETURN);   // Enter moves on to the password
    }
    EXPECT_EQ(&x.find<TEdit>("EditMotDePasse"), x.topModalForm()->ActiveControl());
    x.typeText(motDePasse);
    x.click("OKBtn");
  };
}

struct Verification {
  std::vector<std::pair<std::string, std::string>> essais;
  TVerificationConnexion Fonction() {
    return [this](const std::string& code, const std::string& mdp, uint32_t& id) {
      essais.emplace_back(code, mdp);
      id = 42;
      return code == "ABC" && mdp == "SECRET";
    };
  }
};

TEST(DialogueConnexion, TwoWrongPasswordsThenTheRightOneGiveTheUser) {
  TSessionHeadless s;
  InitialiserComposantsUI();
  TPasswordDlg dlg(&Application());
  Verification v;
  s.script("faux 1", Taper("abc", "non"));
  s.scriptResult(mrOk);   // "NetUserLoginIncorrect"
  s.script("faux 2", Taper("abc", "pas"));
  s.scriptResult(mrOk);
  s.script("bon", Taper("abc", "secret"));   // lower case: upper-cased on OK
  EXPECT_EQ(ConnecterUtilisateur("Connexion", "", false, dlg, v.Fonction()), 42u);
  ASSERT_EQ(v.essais.size(), 3u);
  EXPECT_EQ(v.essais[0].second, "NON");
  EXPECT_EQ(v.essais[2], (std::pair<std::string, std::string>{"ABC", "SECRET"}));
  EXPECT_TRUE(dlg.EditMotDePasse->Text().empty());   // no password left in the control
  EXPECT_EQ(s.pendingScripts(), 0u);
}

TEST(DialogueConnexion, CancelGivesNoUserAndALockedCodeIsKept) {
  TSessionHeadless s;
  InitialiserComposantsUI();
  TPasswordDlg dlg(&Application());
  Verification v;
  s.script("annuler", [](TSessionHeadless& x) {
    x.typeText("SECRET");
    x.key(VK_ESCAPE);
  });
  EXPECT_EQ(ConnecterUtilisateur("Connexion", "ABC", false, dlg, v.Fonction()), 0u);
  EXPECT_TRUE(v.essais.empty());
  EXPECT_TRUE(dlg.EditMotDePasse->Text().empty());
  // Locked: greyed, the focus on the password, the given code used.
  s.script("verrouille", [](TSessionHeadless& x) {
    EXPECT_FALSE(x.find<TEdit>("EditLogin").Enabled());
    Taper("", "secret")(x);
  });
  EXPECT_EQ(ConnecterUtilisateur("Connexion", "ABC", true, dlg, v.Fonction()), 42u);
}

TEST(DialogueConnexion, Snapshot) {
  TSessionHeadless s;
  InitialiserComposantsUI();
  TPasswordDlg dlg(&Application());
  s.script("image", [&](TSessionHeadless& x) {
    x.typeText("motdepasse");
    x.processMessages();
    VerifierImageReference(x, dlg, "dialogue_connexion");
    x.key(VK_ESCAPE);
  });
  TSaisieConnexion saisie{"Connexion - Korvale 1.0.0.0", "SPR", "", true};
  EXPECT_FALSE(dlg.Afficher(saisie));
}

TEST(FicheMotDePasse, ValidateNeedsEightCharactersAndTheSameConfirmation) {
  TSessionHeadless s;
  InitialiserComposantsUI();
  std::vector<std::string> enregistres;
  s.script("saisies", [](TSessionHeadless& x) {
    auto& ok = x.find<TButton>("BtnOk");
    x.typeText("abcdefg");
    EXPECT_FALSE(ok.Enabled());          // 7 characters
    EXPECT_EQ(x.find<TEdit>("NewPassword").Text(), "ABCDEFG");   // capitals
    x.typeText("h");
    EXPECT_TRUE(ok.Enabled());
    x.key(VK_RETURN);                    // on to the confirmation
    x.typeText("abcdefgx");
    x.click(&ok);                        // differs: a message, the window stays
  });
  s.scriptResult(mrOk);
  s.script("corrige", [](TSessionHeadless& x) {
    auto& c = x.find<TEdit>("ConfirmPassword");
    c.SetText("");
    x.click(&c);
    x.typeText("abcdefgh");
    x.click("BtnOk");
  });
  EXPECT_TRUE(AfficherFicheMotDePasse([&](const std::string& m) {
    enregistres.push_back(m);
    return true;
  }));
  EXPECT_EQ(enregistres, std::vector<std::string>{"ABCDEFGH"});
  ASSERT_NE(FicheMotDePasse, nullptr);
  EXPECT_TRUE(FicheMotDePasse->NewPassword->Text().empty());
  EXPECT_TRUE(FicheMotDePasse->ConfirmPassword->Text().empty());
  delete FicheMotDePasse;
}

}  // namespace
}  // namespace korvale
