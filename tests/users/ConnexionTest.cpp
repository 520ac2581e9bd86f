#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "platform/AffichageMessage.h"
#include "users/FicheMotDePasse.h"
#include "users/NetUser.h"
#include "tests/platform/AfficheurMessagesDeTest.h"

using namespace korvale;

namespace {

using TAfficheurEssai = essai::TAfficheurMessagesDeTest;

// A scripted dialog: each showing takes the next answer (nothing left: cancel).
struct TReponse {
  bool ok;
  std::string code, motDePasse;
};
class TDialogueEssai : public IDialogueConnexion {
 public:
  std::deque<TReponse> reponses;
  std::vector<TSaisieConnexion> vus;
  bool Afficher(TSaisieConnexion& s) override {
    vus.push_back(s);
    if (reponses.empty()) return false;
    TReponse r = reponses.front();
    reponses.pop_front();
    if (!s.CodeVerrouille) s.Code = r.code;
    s.MotDePasse = r.motDePasse;
    return r.ok;
  }
};

class Connexion : public ::testing::Test {
 protected:
  TAfficheurEssai afficheur;
  TDialogueEssai dialogue;
  std::vector<std::string> verifies;
  // "SPR" / "ABC" with the password "SECRET12" (any case: the check compares upper cases).
  TVerificationConnexion verifier = [this](const std::string& code, const std::string& mdp, uint32_t& id) {
    verifies.push_back(code);
    std::string c = code, m = mdp;
    for (char& x : c) x = static_cast<char>(toupper(static_cast<unsigned char>(x)));
    for (char& x : m) x = static_cast<char>(toupper(static_cast<unsigned char>(x)));
    if (m != "SECRET12") return false;
    if (c == "SPR") id = 1;
    else if (c == "ABC") id = 7;
    else return false;
    return true;
  };
  void SetUp() override {
    DefinirAfficheurMessages(&afficheur);
    ModifierDernierCodeSaisi("SPR");
  }
  void TearDown() override { DefinirAfficheurMessages(nullptr); }
};

TEST_F(Connexion, ThreeRefusedAttemptsGiveZeroAndEmptyCodesDoNotCount) {
  dialogue.reponses = {{true, "", ""},      {true, "ABC", "faux"}, {true, "", "x"}, {true, "ABC", "faux"},
                       {true, "", ""},      {true, "ZZZ", "SECRET12"}, {true, "ABC", "SECRET12"}};
  EXPECT_EQ(ConnecterUtilisateur("Titre", "", false, dialogue, verifier), 0u);
  EXPECT_EQ(verifies, (std::vector<std::string>{"ABC", "ABC", "ZZZ"}));
  EXPECT_EQ(afficheur.messages.size(), 3u);
  EXPECT_EQ(dialogue.reponses.size(), 1u);  // the fourth real attempt is never offered
  for (const TSaisieConnexion& s : dialogue.vus) EXPECT_TRUE(s.MotDePasse.empty());
}

TEST_F(Connexion, SuccessCancelAndLastCode) {
  dialogue.reponses = {{true, "abcd", "faux"}, {true, "abc", "secret12"}};
  std::string connecte;
  EXPECT_EQ(ConnecterUtilisateur("", "", false, dialogue, verifier, [&](const std::string& c) { connecte = c; }),
            7u);
  EXPECT_EQ(verifies, (std::vector<std::string>{"abc", "abc"}));  // cut to 3 characters
  EXPECT_EQ(connecte, "abc");
  EXPECT_EQ(DonnerDernierCodeSaisi(), "abc");
  EXPECT_EQ(dialogue.vus.front().Code, "SPR");  // the last code entered was proposed
  EXPECT_FALSE(dialogue.vus.front().Titre.empty());
  EXPECT_EQ(afficheur.messages.size(), 1u);

  // Cancel ends at once, whatever attempts remain; the last code is proposed again.
  dialogue.vus.clear();
  dialogue.reponses = {{true, "ABC", "faux"}, {false, "ABC", "SECRET12"}};
  EXPECT_EQ(ConnecterUtilisateur("T", "", false, dialogue, verifier), 0u);
  EXPECT_EQ(dialogue.vus.front().Code, "abc");
  EXPECT_EQ(DonnerDernierCodeSaisi(), "abc");
}

TEST_F(Connexion, LockedCodeIsTheGivenOne) {
  // The dialog cannot change a locked code, and a changed one is not used.
  class TDialogueTricheur : public IDialogueConnexion {
   public:
    bool Afficher(TSaisieConnexion& s) override {
      verrouille = s.CodeVerrouille;
      s.Code = "ABC";
      s.MotDePasse = "SECRET12";
      return true;
    }
    bool verrouille = false;
  } tricheur;
  EXPECT_EQ(ConnecterUtilisateur("T", "SPR", true, tricheur, verifier), 1u);
  EXPECT_TRUE(tricheur.verrouille);
  EXPECT_EQ(verifies, (std::vector<std::string>{"SPR"}));
}

TEST_F(Connexion, NewSupervisorPasswordRules) {
  std::vector<std::string> enregistres;
  auto enregistrer = [&](const std::string& m) {
    enregistres.push_back(m);
    return true;
  };
  EXPECT_FALSE(EstValidationMotDePassePermise("ABCDEFG"));
  EXPECT_TRUE(EstValidationMotDePassePermise("ABCDEFGH"));
  EXPECT_FALSE(ValiderSaisieNouveauMotDePasse("ABCDEFG"));
  ASSERT_EQ(afficheur.messages.size(), 1u);
  EXPECT_EQ(afficheur.messages[0], "Le mot de passe doit contenir au moins 8 caract\xE8res.");
  EXPECT_TRUE(ValiderSaisieNouveauMotDePasse("ABCDEFGH"));
  EXPECT_EQ(afficheur.messages.size(), 1u);

  struct Cas {
    std::string nouveau, confirmation;
    TIssueMotDePasse issue;
  };
  const Cas cas[] = {
      {"", "", TIssueMotDePasse::Invalide},  // never back to the default password
      {"ABCDEFGH", "ABCDEFGX", TIssueMotDePasse::Differents},
      {"ABCDEFGH", "", TIssueMotDePasse::AConfirmer},
      {"ABCDEFG", "ABCDEFG", TIssueMotDePasse::Invalide},
      {"ABCDEFGHIJKLM", "ABCDEFGHIJKLM", TIssueMotDePasse::Invalide},
      {"ABCDEFGH", "ABCDEFGH", TIssueMotDePasse::Enregistre},
      {"ABCDEFGHIJKL", "ABCDEFGHIJKL", TIssueMotDePasse::Enregistre},
  };
  for (const Cas& c : cas) {
    afficheur.messages.clear();
    EXPECT_EQ(ValiderNouveauMotDePasse(c.nouveau, c.confirmation, enregistrer), c.issue) << c.nouveau;
    EXPECT_EQ(afficheur.messages.size(), c.issue == TIssueMotDePasse::Enregistre ? 0u : 1u) << c.nouveau;
  }
  EXPECT_EQ(enregistres, (std::vector<std::string>{"ABCDEFGH", "ABCDEFGHIJKL"}));
  EXPECT_EQ(ValiderNouveauMotDePasse("ABCDEFGH", "ABCDEFGH", [](const std::string&) { return false; }),
            TIssueMotDePasse::Refuse);
}

}  // namespace
