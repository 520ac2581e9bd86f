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
  const TCarteProfesseur c = CalculerCarteProfesseur(f);
  EXPECT_EQ(c.Identite[0].Texte, "DURAND Paul");
  EXPECT_TRUE(c.Identite[0].Gras);
  // Empty address lines 2 to 4 hide (they take no room); the name, the free text and the
  // telephone rows always show.
  EXPECT_TRUE(c.Identite[1].Visible);
  for (int32_t i : {2, 3, 4}) EXPECT_FALSE(c.Identite[size_t(i)].Visible) << i;
  EXPECT_EQ(c.Identite[5].Texte, "69001 Lyon");
  for (int32_t i : {0, 5, 6, 7, 8, 9}) EXPECT_TRUE(c.Identite[size_t(i)].Visible) << i;
  EXPECT_EQ(c.Identite[7].Texte, "04 78 00 00 00");
  // The account: the password never shown.
  EXPECT_FALSE(c.Legendes[0].Visible) << "principal of no class";
  EXPECT_EQ(c.Valeurs[1].Texte, "pdurand");
  EXPECT_EQ(c.Valeurs[2].Texte, "********");
  EXPECT_FALSE(c.Legendes[4].Visible);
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
  TCarteProfesseur c = CalculerCarteProfesseur(f);
  EXPECT_EQ(c.Identite[1].Texte, "  Pas d'adresse");
  EXPECT_EQ(c.Identite[8].Texte, "Pas de t\xE9l\xE9phone");
  EXPECT_FALSE(c.Boutons[0].Visible) << "no number to send SMS to";
  EXPECT_FALSE(c.Boutons[1].Visible) << "no second e-mail";
  EXPECT_FALSE(c.Boutons[2].Visible);
  EXPECT_EQ(c.Valeurs[2].Texte, "");

  // Several teachers: nothing of one teacher shows.
  f = ProfesseurEssaiCarte();
  f.Selectionnes = 2;
  c = CalculerCarteProfesseur(f);
  for (const auto& l : c.Identite) EXPECT_FALSE(l.Visible);
  for (const auto& l : c.Valeurs) EXPECT_FALSE(l.Visible);
  for (const auto& b : c.Boutons) EXPECT_FALSE(b.Visible);
}

TEST(EcnAffInfosProfesseurIdentite, LignesDuCompte) {
  TFaitsIdentiteProfesseur f = ProfesseurEssaiCarte();
  f.ClassesPrincipal = "3A, 4B";
  f.AutorisationCDT = true;
  const TCarteProfesseur c = CalculerCarteProfesseur(f);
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

// On screen: the toggles on the name's row right of the name, the rows under each other (the
// empty address rows take no room), the free text beside the column, each account value right
// of its caption, the account under the identity group, which is at least 180 high.
TEST_F(CarteProfesseur, TheRowsStandUnderTheNameAndTheTogglesBesideIt) {
  Renseigner();
  Afficher();
  const auto ecran = [](const TControl* c) { return c->Parent()->ClientToScreen({c->Left(), c->Top()}); };
  const auto& id = F().Identite;
  const TPoint nom = ecran(id[0]);
  int32_t droite = nom.X + id[0]->Width();
  for (const TLumSpeedButton* b : F().Boutons) {
    ASSERT_TRUE(b->Visible());
    EXPECT_GT(ecran(b).X, droite);
    EXPECT_EQ(ecran(b).Y, nom.Y - 3);
    droite = ecran(b).X + b->Width();
  }
  for (int32_t i : {1, 2, 3, 4}) EXPECT_FALSE(id[size_t(i)]->Visible()) << i;
  int32_t bas = nom.Y;
  for (int32_t i : {5, 7, 8, 9}) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(id[size_t(i)]->Visible());
    EXPECT_EQ(ecran(id[size_t(i)]).X, nom.X);
    EXPECT_EQ(ecran(id[size_t(i)]).Y, bas + 20);
    bas = ecran(id[size_t(i)]).Y;
  }
  EXPECT_GT(ecran(id[6]).X, nom.X + id[5]->Width());
  // The principal's row is hidden: the login's row comes first.
  EXPECT_FALSE(F().Legendes[0]->Visible());
  EXPECT_EQ(ecran(F().Legendes[1]).Y, F().GBCompte->ClientToScreen({0, 0}).Y + 30);
  for (size_t i = 1; i < 4; ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(F().Valeurs[i]->Visible());
    EXPECT_EQ(ecran(F().Valeurs[i]).X, ecran(F().Legendes[i]).X + F().Legendes[i]->Width() + 5);
    EXPECT_EQ(ecran(F().Valeurs[i]).Y, ecran(F().Legendes[i]).Y);
    if (i > 1) {
      EXPECT_EQ(ecran(F().Legendes[i]).Y, ecran(F().Legendes[i - 1]).Y + 20);
    }
  }
  EXPECT_EQ(F().GBCompte->Top(), F().GBIdentite->Top() + F().GBIdentite->Height());
  EXPECT_GE(F().GBIdentite->Height(), 180);
  EXPECT_GT(F().GBIdentite->Height(), bas + id[9]->Height() - ecran(F().GBIdentite).Y);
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
