// The mail settings window, headless, through clicks and typing: the required fields asked in
// order and focused, the account panels following their boxes, the values read back on OK, and
// the test button against the test SMTP peer.
#include "messaging/mail/FicheParametresInternet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "netbase/FormatterEssai.h"
#include "tests/platform/AfficheurMessagesDeTest.h"
#include "toolkit/ui/SessionHeadless.h"
#include "tests/peers/PairDeTest.h"

namespace korvale {
namespace {

// Each test queues a script before it opens the window: the call that opens it returns only once
// the window has closed, and the script does the clicking in between. Messages go to the test
// display, which records them instead of waiting for an answer.
class FicheParametresInternet : public ::testing::Test {
 protected:
  void SetUp() override { DefinirAfficheurMessages(&afficheur); }
  // The display is a member of the fixture, so its address is withdrawn before the fixture is
  // destroyed.
  void TearDown() override { DefinirAfficheurMessages(nullptr); }
  // The click gives the field the focus that typing needs, and selecting everything makes the new
  // text replace the old instead of adding to it.
  void Saisir(TSessionHeadless& x, const std::string& champ, const std::string& texte) {
    x.click(champ);
    x.find<TEdit>(champ).SelectAll();
    x.typeText(texte);
  }
  essai::TAfficheurMessagesDeTest afficheur;
  TSessionHeadless s;
};

TEST_F(FicheParametresInternet, ValidatingAsksForEachRequiredFieldInTurnThenGivesTheValues) {
  TypeParametresInternet p;
  std::vector<std::string> focus;
  // Clicks OK on an incomplete window and notes which field then has the focus. An empty name
  // would mean that no window or no focused field is left.
  auto valider = [&](TSessionHeadless& x) {
    x.click("BtnValider");
    TWinControl* f = x.topModalForm() ? x.topModalForm()->FocusedControl() : nullptr;
    focus.push_back(f ? f->Name() : "");
  };
  s.script("fill in and validate", [&](TSessionHeadless& x) {
    EXPECT_FALSE(x.find("PanelAuthentificationSMTP").Enabled());
    EXPECT_FALSE(x.find("PanelProxy").Enabled());
    // An empty port is not among the fields asked for: the first refusal goes to the server name,
    // and the port is filled in on reading back.
    x.find<TEdit>("EditPortSmtp").SetText("");
    valider(x);
    Saisir(x, "EditSmtp", "smtp.college.fr");
    valider(x);
    Saisir(x, "EditName", "Vie scolaire");
    Saisir(x, "EditEmail", "vs@college.fr");
    x.click("CheckBoxRequiertAuthentification");
    EXPECT_TRUE(x.find("PanelAuthentificationSMTP").Enabled());
    x.click("CBProxy");
    EXPECT_TRUE(x.find("EditAdresseProxy").Enabled());
    // The proxy's account panel does not open with the proxy itself.
    EXPECT_FALSE(x.find("PanelAuthentificationProxy").Enabled());
    // The proxy address and the SMTP account name are both missing at this point, and the proxy
    // address is asked for first.
    valider(x);
    Saisir(x, "EditAdresseProxy", "proxy.college.fr");
    valider(x);
    Saisir(x, "EditNomCompteSMTP", "vs");
    Saisir(x, "EditMotDePasseSMTP", "secret");
    EXPECT_EQ(x.find<TEdit>("EditMotDePasseSMTP").PasswordChar, U'*');
    // Clicked directly and not through valider, because this click closes the window and would add
    // a fifth entry to focus.
    x.click("BtnValider");
  });
  ASSERT_TRUE(TDemandeParametresInternet::Demander(p));
  // Shows that the script really ran; otherwise its expectations would have been passed over in
  // silence.
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_EQ(focus, (std::vector<std::string>{"EditSmtp", "EditName", "EditAdresseProxy", "EditNomCompteSMTP"}));
  ASSERT_EQ(afficheur.messages.size(), 4u);
  // The literal is cut after \xE9 because 'c' is a hexadecimal digit and would be taken into the
  // escape.
  EXPECT_EQ(afficheur.messages[0], "Vous devez sp\xE9" "cifier le nom ou l'adresse IP du serveur de messagerie.");
  EXPECT_TRUE(p.ParametresRenseignes);
  EXPECT_EQ(p.NomRadirir, "smtp.college.fr");
  EXPECT_EQ(p.PortIpRadirir, 25);  // the empty port takes the default
  EXPECT_EQ(p.NomExpediteur, "Vie scolaire");
  EXPECT_TRUE(p.AvecAuthentification);
  EXPECT_EQ(p.MotDePasse, "secret");
  EXPECT_TRUE(p.UtiliserProxy);
  EXPECT_EQ(p.PortIpProxy, 8080);
  EXPECT_FALSE(ParametresInternetIncomplets(p));
}

TEST_F(FicheParametresInternet, TheTestButtonReachesTheServerAndCancelLeavesTheSettings) {
  essai::TDossierEssai dossier{"fiche-parametres-internet"};
  const std::string journal = dossier / "journal.txt";
  essai::TPairDeTest pair("smtp_peer.py", {journal});
  ASSERT_NE(pair.Port(), 0);
  TypeParametresInternet p;
  // The window opens on settings that already reach the peer, so the first click on the test
  // button needs no typing.
  p.NomRadirir = "127.0.0.1";
  p.PortIpRadirir = pair.Port();
  p.NomExpediteur = "Vie scolaire";
  p.AdresseExpediteur = "vs@college.fr";
  // A copy to compare with afterwards: the port typed in the window must not reach p when the
  // window is cancelled.
  const TypeParametresInternet avant = p;
  s.script("test, then cancel", [&](TSessionHeadless& x) {
    x.click("BtnTester");
    Saisir(x, "EditPortSmtp", "1");  // nothing listens there
    x.click("BtnTester");
    x.click("BtnAnnuler");
  });
  EXPECT_FALSE(TDemandeParametresInternet::Demander(p));
  EXPECT_EQ(p, avant);
  ASSERT_EQ(afficheur.messages.size(), 2u);
  EXPECT_EQ(afficheur.messages[0], "La connexion avec le serveur SMTP a pu \xEAtre \xE9tablie correctement.");
  // Only the beginning of the message is compared: rfind from position 0 returns 0 when the text
  // starts with it.
  EXPECT_EQ(afficheur.messages[1].rfind("La connexion avec le serveur SMTP a \xE9" "chou\xE9 (Connexion au serveur \"127.0.0.1\" impossible.", 0), 0u);
}

// The clear-account box shows the setting, follows the account box and gives back what the
// user leaves in it; off by default, so an account never goes in clear unless asked.
TEST_F(FicheParametresInternet, TheClearAccountBoxShowsTheSettingAndGivesBackTheChoice) {
  struct Cas {
    const char* nom;
    bool compte, enClair;   // the settings shown
    bool cliquer;           // the user clicks the box
    bool attendu;           // the setting read back
  };
  // With an account, the setting read back is the one shown, reversed if the box was clicked. In
  // the last case the box is disabled, so the click has no effect and the setting stays true
  // although no account is used.
  const std::vector<Cas> cas = {
      {"left off", true, false, false, false},
      {"switched on", true, false, true, true},
      {"left on", true, true, false, true},
      {"switched off", true, true, true, false},
      {"no account: greyed, kept", false, true, true, true},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    TypeParametresInternet p;
    p.NomRadirir = "smtp.college.fr";
    p.NomExpediteur = "Vie scolaire";
    p.AdresseExpediteur = "vs@college.fr";
    p.AvecAuthentification = c.compte;
    // With the account box ticked, an empty account name would keep the window open, as the first
    // test shows, so one is given in every case.
    p.Identifiant = "vs";
    p.AuthentificationEnClair = c.enClair;
    // The script holds c by reference. This is sound because Demander runs it within the same turn
    // of the loop.
    s.script(c.nom, [&](TSessionHeadless& x) {
      auto& boite = x.find<TCheckBox>("CheckBoxAuthentificationEnClair");
      EXPECT_EQ(boite.Checked(), c.enClair);
      EXPECT_EQ(boite.Enabled(), c.compte);
      if (c.cliquer) x.click("CheckBoxAuthentificationEnClair");
      x.click("BtnValider");
    });
    ASSERT_TRUE(TDemandeParametresInternet::Demander(p));
    EXPECT_EQ(s.pendingScripts(), 0u);
    EXPECT_EQ(p.AuthentificationEnClair, c.attendu);
  }
  // Settings as they are built, with no account: they give the defaults, and the box starts
  // disabled.
  TypeParametresInternet neuf;
  EXPECT_FALSE(neuf.AuthentificationEnClair);
  s.script("the box follows the account box", [&](TSessionHeadless& x) {
    EXPECT_FALSE(x.find("CheckBoxAuthentificationEnClair").Enabled());
    x.click("CheckBoxRequiertAuthentification");
    EXPECT_TRUE(x.find("CheckBoxAuthentificationEnClair").Enabled());
    EXPECT_FALSE(x.find<TCheckBox>("CheckBoxAuthentificationEnClair").Checked());
    x.click("BtnAnnuler");
  });
  EXPECT_FALSE(TDemandeParametresInternet::Demander(neuf));
}

// ConfigurerEmailProxy opens the same window but saves in the registry whatever it holds, even
// when it closes with a cancel result.
TEST_F(FicheParametresInternet, TheMainWindowsCommandSavesWhatTheWindowHoldsHoweverItCloses) {
  essai::TDossierEssai dossier{"config-email-proxy"};
  TBaseRegistre registre{dossier / "registre"};
  s.script("change the server, close the window", [&](TSessionHeadless& x) {
    EXPECT_FALSE(x.find("BtnAnnuler").Visible());
    // The registry is new and empty, so this is the default proxy port.
    EXPECT_EQ(x.find<TEdit>("EditPortProxy").Text(), "8080");
    Saisir(x, "EditSmtp", "smtp.ac.fr");
    // The Cancel button is hidden here, so the script closes the window by setting its result
    // directly.
    x.topModalForm()->ModalResult = mrCancel;
  });
  ConfigurerEmailProxy(registre);
  TypeParametresInternet lu;
  // Read back from the registry into a new object, which shows that the values were stored and not
  // merely held by the window.
  LireParametresInternet(lu, registre);
  EXPECT_EQ(lu.NomRadirir, "smtp.ac.fr");
  EXPECT_EQ(lu.PortIpRadirir, 25);
}

}  // namespace
}  // namespace korvale
