#include "screens/people/EcnAffInfosProfesseurIdentite.h"

#include <gtest/gtest.h>

#include <string>

#include "screens/general/OngletsAffichage.h"
#include "screens/general/RegistresFiches.h"
#include "tests/domain/structure/ProfesseurDeTest.h"
#include "tests/ui/ReferencesImages.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/InitialisationUI.h"
#include "ui/controls/LumSpeedButton.h"

namespace korvale {
namespace {

// Seven pixels a character, nine in bold.
int32_t MesureEssaiCarteProfesseur(const std::string& texte, bool gras) {
  return static_cast<int32_t>(texte.size()) * (gras ? 9 : 7);
}

TFaitsIdentiteProfesseur ProfesseurEssaiCarte() {
  TFaitsIdentiteProfesseur f;
  f.Nom = "DURAND";
  f.Prenom = "Paul";
  f.Adresse = {"12 avenue Foch", "", "", ""};
  f.CodePostal = "69001";
  f.Ville = "Lyon";
  f.Telephone = "0478000000";
  f.TelephoneInternational = "+33 4 78 00 00 00";
  f.EMail2 = "p.durand@exemple.fr";
  f.DrapeauxEMail2 = 2;
  f.SMSAutorise = true;
  f.Identifiant = "pdurand";
  f.AvecMotDePasse = true;
  f.Profil = "Standard";
  return f;
}

TEST(EcnAffInfosProfesseurIdentite, CarteComplete) {
  TFaitsIdentiteProfesseur f = ProfesseurEssaiCarte();
  f.VoirPhotos = true;
  const TCarteProfesseur c = CalculerCarteProfesseur(f, MesureEssaiCarteProfesseur);
  EXPECT_EQ(c.Identite[0].Texte, "DURAND Paul");
  EXPECT_TRUE(c.Identite[0].Gras);
  EXPECT_EQ(c.Identite[0].Gauche, 120);
  // Tops: name 30, line 1 50, empty lines 2 to 4 take no room, postal line 70.
  EXPECT_EQ(c.Identite[1].Haut, 50);
  EXPECT_EQ(c.Identite[5].Haut, 70);
  EXPECT_EQ(c.Identite[5].Texte, "69001 Lyon");
  EXPECT_EQ(c.Identite[6].Haut, 50);
  EXPECT_EQ(c.Identite[6].Gauche, 320);
  EXPECT_EQ(c.Identite[7].Texte, "04 78 00 00 00");
  EXPECT_EQ(c.Identite[7].Haut, 110) << "the second column still moves the top down";
  EXPECT_EQ(c.Identite[9].Haut, 150);
  EXPECT_EQ(c.HauteurIdentite, 180);
  // The account: the value 5 pixels right of its caption; the password never shown.
  EXPECT_FALSE(c.Legendes[0].Visible) << "principal of no class";
  EXPECT_EQ(c.Valeurs[1].Texte, "pdurand");
  EXPECT_EQ(c.Valeurs[1].Gauche, 15 + 14 * 7 + 5);
  EXPECT_EQ(c.Valeurs[2].Texte, "********");
  EXPECT_EQ(c.Valeurs[2].Haut, 70);
  EXPECT_FALSE(c.Legendes[4].Visible);
  // The toggles: 6 pixels right of the bold name, 30 apart, 3 above it.
  EXPECT_EQ(c.Boutons[0].Gauche, 120 + 11 * 9 + 6);
  EXPECT_EQ(c.Boutons[2].Gauche, c.Boutons[0].Gauche + 60);
  EXPECT_EQ(c.Boutons[1].Haut, 27);
  EXPECT_TRUE(c.Boutons[0].Enfonce);
  EXPECT_FALSE(c.Boutons[1].Enfonce);
  EXPECT_TRUE(c.Boutons[2].Enfonce);
  EXPECT_STREQ(c.Boutons[1].CleIndice, "EcnAffInfosProfesseurIdentiteHintPasEMail");
  for (const auto& b : c.Boutons) EXPECT_TRUE(b.Visible);
}

TEST(EcnAffInfosProfesseurIdentite, TextesDAbsenceEtVisibilite) {
  TFaitsIdentiteProfesseur f = ProfesseurEssaiCarte();
  f.Adresse = {};
  f.CodePostal.clear();
  f.Ville.clear();
  f.Telephone.clear();
  f.TelephoneInternational.clear();
  f.EMail2.clear();
  f.AvecMotDePasse = false;
  TCarteProfesseur c = CalculerCarteProfesseur(f, MesureEssaiCarteProfesseur);
  EXPECT_EQ(c.Identite[1].Texte, "  Pas d'adresse");
  EXPECT_EQ(c.Identite[0].Gauche, 15);
  EXPECT_EQ(c.Identite[8].Texte, "Pas de t\xE9l\xE9phone");
  EXPECT_FALSE(c.Boutons[0].Visible) << "no number to send SMS to";
  EXPECT_FALSE(c.Boutons[1].Visible) << "no second e-mail";
  EXPECT_FALSE(c.Boutons[2].Visible);
  EXPECT_EQ(c.Valeurs[2].Texte, "");
  f.Complement = "";
  f.Adresse = {};
  f.CodePostal = "1";
  c = CalculerCarteProfesseur(f, MesureEssaiCarteProfesseur);
  EXPECT_EQ(c.HauteurIdentite, 180) << "a short card keeps 180";

  // Several teachers: nothing of one teacher shows.
  f = ProfesseurEssaiCarte();
  f.Selectionnes = 2;
  c = CalculerCarteProfesseur(f, MesureEssaiCarteProfesseur);
  for (const auto& l : c.Identite) EXPECT_FALSE(l.Visible);
  for (const auto& l : c.Valeurs) EXPECT_FALSE(l.Visible);
  for (const auto& b : c.Boutons) EXPECT_FALSE(b.Visible);
}

TEST(EcnAffInfosProfesseurIdentite, HauteurDuGroupe) {
  TFaitsIdentiteProfesseur f = ProfesseurEssaiCarte();
  f.Adresse = {"a", "b", "c", "d"};
  f.ClassesPrincipal = "3A, 4B";
  f.AutorisationCDT = true;
  const TCarteProfesseur c = CalculerCarteProfesseur(f, MesureEssaiCarteProfesseur);
  // 30 + 20 x 10 rows = 230, + 10.
  EXPECT_EQ(c.HauteurIdentite, 240);
  EXPECT_TRUE(c.Legendes[0].Visible);
  EXPECT_EQ(c.Valeurs[0].Texte, "3A, 4B");
  EXPECT_TRUE(c.Legendes[4].Visible);
}

// ---------------------------------------------------------------- the card on the base

// DURAND Paul selected in the teachers side list, his card docked in a window of its own.
class CarteProfesseur : public essai::ProfesseurDeTest {
 protected:
  void SetUp() override {
    essai::ProfesseurDeTest::SetUp();
    InitialiserComposantsUI();
    professeur = Creer("DURAND", "Paul");
    ASSERT_NE(professeur, 0u);
    ReinitialiserListeNumeros(ListesAnnexes[2].Selection);
    AjouterDansListeNumeros(professeur, ListesAnnexes[2].Selection);
    hote = new TForm(&Application());
    hote->SetName("HoteCarteProfesseur");
    hote->SetBorderStyle(bsNone);
    hote->SetBounds(0, 0, 620, 360);
    hote->Show();
  }
  void TearDown() override {
    MasquerCarteProfesseur();
    delete hote;
    ReinitialiserListeNumeros(ListesAnnexes[2].Selection);
    LibererFichesALiberer();
    FinaliserComposantsUI();
    essai::ProfesseurDeTest::TearDown();
  }
  // Town, mobile and second e-mail of the teacher.
  void Renseigner() {
    ASSERT_TRUE(Table().SurReference(professeur, [] {
      return ModifierCodePostalProfesseur("69001") &&
             ModifierVilleProfesseur("Lyon") && ModifierTelephonePortableProfesseur("0611223344") &&
             ModifierEMailProfesseur("p.durand@exemple.fr", 2);
    }));
  }
  void Afficher() {
    AfficherCarteProfesseur(hote);
    s.processMessages();
  }
  static TFicheAffichageInfosProfesseurIdentite& F() { return *FicheAffichageInfosProfesseurIdentite; }
  uint8_t Usages() { return Infos(professeur).EMails[1].Usages; }

  TSessionHeadless s;
  TForm* hote = nullptr;
  uint32_t professeur = 0;
};

// The e-mail toggle goes down at once; going up asks, "Non" keeps the permission, "Oui" withdraws it.
TEST_F(CarteProfesseur, WithdrawingAPermissionIsAsked) {
  Renseigner();
  Afficher();
  TLumSpeedButton& email = *F().Boutons[1];
  ASSERT_TRUE(email.Visible());
  const uint8_t avant = Usages();
  if ((avant & 1) == 0) {
    s.click(&email);
    EXPECT_EQ(Usages() & 1, 1);
  }
  ASSERT_TRUE(email.Down());
  std::string question;
  s.script("non", [&](TSessionHeadless& x) {
    question = x.find("LabelTexte").Caption();
    x.click("BoutonMDBNo");
  });
  s.click(&email);
  EXPECT_EQ(question, "Ne plus envoyer d'e-mails \xC3\xA0 DURAND Paul ?");
  EXPECT_TRUE(email.Down()) << "the card shows the stored state again";
  EXPECT_EQ(Usages() & 1, 1);
  s.script("oui", [](TSessionHeadless& x) { x.click("BoutonMDBYes"); });
  s.click(&email);
  EXPECT_FALSE(email.Down());
  EXPECT_EQ(Usages() & 1, 0);
  // The e-mail with parents is bit 1 of the same address.
  s.click(F().Boutons[2]);
  EXPECT_EQ(Usages() & 3, 2);
  EXPECT_EQ(s.pendingScripts(), 0u);
}

// A teacher without address, telephone nor second e-mail: the absence texts, no toggle.
TEST_F(CarteProfesseur, AbsenceTextsAndHiddenToggles) {
  Afficher();
  EXPECT_EQ(F().Identite[1]->Caption(), "  Pas d'adresse");
  EXPECT_EQ(F().Identite[8]->Caption(), "Pas de t\xC3\xA9l\xC3\xA9phone");
  for (const TLumSpeedButton* b : F().Boutons) EXPECT_FALSE(b->Visible());
}

// Without the right to change teachers the toggle springs back and nothing is written.
TEST_F(CarteProfesseur, WithoutTheRightTheToggleSpringsBack) {
  Renseigner();
  DonnerGestion(false);
  Afficher();
  TLumSpeedButton& sms = *F().Boutons[0];
  ASSERT_TRUE(sms.Visible());
  const bool avant = sms.Down();
  s.click(&sms);
  EXPECT_EQ(sms.Down(), avant);
  EXPECT_EQ(Infos(professeur).EMailParentAutorise != 0, avant);
}

// The card of a teacher with his address, mobile and second e-mail; the password masked.
TEST_F(CarteProfesseur, Snapshot) {
  Renseigner();
  Afficher();
  EXPECT_EQ(F().Valeurs[2]->Caption(), Infos(professeur).MotDePasse.EstVide() ? "" : "********");
  VerifierImageReference(s, *hote, "carte_professeur");
}

}  // namespace
}  // namespace korvale
