/*
 * Checks how a student's identity is entered: first the rule functions alone, then the modal
 * window driven by a headless session. Each window test queues a script before it calls
 * OuvrirSaisieIdentite, because that call returns only after the window is closed; the script
 * types, clicks and then closes, and the test afterwards reads the stored record back. Scripts for
 * the entries are queued inside the window's script in the order the entries open, and a count of
 * zero pending scripts shows that the expected ones did open. The fixture fixes the clock, the
 * session's rights and the selected student, which the window tests share.
 */
#include "screens/people/EcnAffInfosEleveSaisieIdentite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/orientation/KorLieu.h"
#include "domain/reference/KorPays.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/structure/KorEleveLogins.h"
#include "domain/structure/KorEleveRequetes.h"
#include "foundation/system/DateHeure.h"
#include "network/transport/HorlogeTransport.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/RegistresFiches.h"
#include "tests/domain/structure/ResponsableDeTest.h"
#include "tests/platform/AfficheurMessagesDeTest.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/InitialisationUI.h"
#include "ui/ReferencesImages.h"
#include "ui/entry/ChampsSaisie.h"
#include "users/Codage.h"
#include "users/DroitsSession.h"
#include "users/Login.h"

namespace korvale {
namespace {

// ---------------------------------------------------------------- rules

TEST(SaisieIdentiteEleve, TextEntriesWriteOnlyRealChanges) {
  // Each row gives a field, the typed text, the stored text, whether a write is due and the text
  // handed back. The last is checked even when no write is due: "martin" against "MARTIN" returns
  // false yet still yields "martin".
  const struct {
    TChampTexteEleve champ;
    const char *saisi, *stocke;
    bool ecrit;
    const char* ecrire;
  } cas[] = {
      {TChampTexteEleve::Nom, "martin", "MARTIN", false, "martin"},         // case only
      {TChampTexteEleve::Nom, "H\xE9l\xE8ne", "HELENE", false, "H\xE9l\xE8ne"},  // accents only
      {TChampTexteEleve::Nom, "  Martine ", "MARTIN", true, "Martine"},    // another letter, trimmed
      {TChampTexteEleve::Nom, "   ", "MARTIN", false, ""},                 // a surname is never emptied
      {TChampTexteEleve::Prenom, "", "Paul", true, ""},                    // a first name is
      {TChampTexteEleve::NumeroNational, "", "1234567890A", true, ""},
      {TChampTexteEleve::NumeroNational, "1234567890a", "1234567890A", false, "1234567890a"},
  };
  for (const auto& c : cas) {
    // Declared inside the loop so that a text left by one row cannot satisfy the next.
    std::string ecrire;
    EXPECT_EQ(TexteIdentiteAEcrire(c.champ, c.saisi, c.stocke, ecrire), c.ecrit) << c.saisi;
    EXPECT_EQ(ecrire, c.ecrire) << c.saisi;
  }
}

// The third argument is the flag before the change. A first value sets it and an emptied one
// clears it, whatever it was; replacing one number by another hands back the flag as given, so a
// refusal survives a new number.
TEST(SaisieIdentiteEleve, RecipientFlagsFollowAFirstOrEmptiedValue) {
  EXPECT_TRUE(DestinataireApresChangement("", "0612345678", false));
  EXPECT_FALSE(DestinataireApresChangement("0612345678", "", true));
  EXPECT_FALSE(DestinataireApresChangement("0612345678", "0699999999", false));
  EXPECT_TRUE(DestinataireApresChangement("0612345678", "0699999999", true));
  EXPECT_FALSE(DestinataireApresChangement("", "", false));
}

TEST(SaisieIdentiteEleve, LoginsAreTrimmedUpperCasedAndFiveLong) {
  std::string login;
  // The length counts after trimming: " abcd " has six characters but only four remain, one short,
  // while " abcde " keeps five and passes.
  EXPECT_FALSE(LoginEleveSaisi(" abcd ", login));
  EXPECT_FALSE(LoginEleveSaisi("", login));
  EXPECT_TRUE(LoginEleveSaisi(" abcde ", login));
  EXPECT_EQ(login, "ABCDE");
}

// ---------------------------------------------------------------- the window

struct THorlogeIdentite : IHorlogeMurale {
  TDateTime maintenant = 0;
  TDateTime Maintenant() const override { return maintenant; }
};

// Holds one selected student, MARTIN Paul, and the helpers that type into the window. The session,
// clock and message recorder are members, so whatever is registered globally by address must be
// unregistered in TearDown, before they are destroyed.
class FenetreIdentiteEleve : public essai::Responsable {
 protected:
  void AvantBase() override {
    essai::Responsable::AvantBase();
    essai::InitialiserTablesLibellesSconet();
    InitialiserPays();
    InitialiserLieu();
  }
  // The base set-up comes first because creating the student needs its table.
  void SetUp() override {
    essai::Responsable::SetUp();
    InitialiserComposantsUI();
    // Value-initialised, so a right not named below stays zero.
    TDroitsAdministration droits{};
    droits.ModifFicheEleve = 1;
    droits.AccesPhotoEleve = 1;
    droits.ModifPhotoEleve = 1;
    ModifierDroitsSession(droits);
    // The age test depends on this date: its two birth dates fall on either side of the eighteenth
    // birthday reckoned from here.
    horloge.maintenant = EncoderDate(2026, 9, 1);
    DefinirHorlogeCalendrier(&horloge);
    eleve = Creer("MARTIN", "Paul", EncoderDate(2012, 3, 14));
    ASSERT_NE(eleve, 0u);
    Selectionner(eleve);
  }
  // Undoes the process-wide state in dependency order: forms are released before the UI components
  // are finalised, and the base tears down last. The message display and the clock are reset
  // because they may point to members of this fixture.
  void TearDown() override {
    DefinirAfficheurMessages(nullptr);
    LibererFichesALiberer();
    ReinitialiserOngletsAffichage();
    FinaliserComposantsUI();
    SuivreDroitsUtilisateurConnecte();
    // The teacher test ends with teacher 2 connected; without this the next test would inherit it.
    ModifierProfesseurConnecte(0);
    DefinirHorlogeCalendrier(nullptr);
    essai::Responsable::TearDown();
  }
  // Sets both the shared selection list and the table's current record to the same student. The
  // list is emptied first so that it holds this student alone.
  void Selectionner(uint32_t ident) {
    ReinitialiserListeNumeros(ListesAnnexes[5].Selection);
    AjouterDansListeNumeros(table->DonnerReference(ident), ListesAnnexes[5].Selection);
    ASSERT_TRUE(RechercherEleve(ident));
  }
  template <class T>
  static T& C(TSessionHeadless& x, const std::string& nom) {
    return x.find<T>("FicheAffInfosEleveSaisieIdentite." + nom);
  }
  // Clicks a panel (its entry opens) and answers the entry with `script`.
  static void Saisir(TSessionHeadless& x, const std::string& panneau, const TSessionHeadless::TScript& script) {
    // The script must be queued before the click, since the click runs the entry through: callers
    // check messages and captions straight after this returns.
    x.script(panneau, script);
    x.click(&C<TLumPanel>(x, panneau));
  }
  // The text and key are captured by value because the script runs after this function has
  // returned. Delete comes first to drop the old value, so Taper("") empties the field and
  // validates it.
  static TSessionHeadless::TScript Taper(const std::string& texte, uint16_t touche = VK_RETURN) {
    return [texte, touche](TSessionHeadless& y) {
      y.key(VK_DELETE);
      y.typeText(texte);
      y.key(touche);
    };
  }
  // Validates `texte` in a panel's entry by Enter, and leaves the entry the chain opens next.
  static void Valider(TSessionHeadless& x, const std::string& panneau, const std::string& texte) {
    // Two scripts are queued in advance: the first fills this panel's entry, the second escapes
    // from the entry that follows.
    x.script(panneau, Taper(texte));
    x.script("suivant", [](TSessionHeadless& y) { y.key(VK_ESCAPE); });
    x.click(&C<TLumPanel>(x, panneau));
    // Messages are pumped before the count so that the follow-on entry can open and take its
    // script.
    x.processMessages();
    EXPECT_EQ(x.pendingScripts(), 0u) << panneau;
  }
  // Must end each window script, or OuvrirSaisieIdentite would not return.
  static void Fermer(TSessionHeadless& x) { x.click("FicheAffInfosEleveSaisieIdentite.BtnFermer"); }

  TSessionHeadless s;
  THorlogeIdentite horloge;
  // Records messages only in the tests that install it with DefinirAfficheurMessages.
  essai::TAfficheurMessagesDeTest afficheur;
  uint32_t eleve = 0;
};

// Enter in the surname writes it and goes on to the first name's entry.
TEST_F(FenetreIdentiteEleve, EnterInTheSurnameWritesItAndOpensTheFirstName) {
  {
    TTableDomaine::TPosition position(*table);
    ASSERT_TRUE(RechercherEleve(eleve));
    // The created surname is MARTIN, from which "Martin" differs by case only and would not be
    // written. Storing DUPONT first makes the typed name a real change.
    ASSERT_TRUE(table->ModifierTexte(ChampEleve::Nom, "DUPONT", 0x0201));
  }
  s.script("fenetre", [](TSessionHeadless& x) {
    x.script("nom", Taper("Martin"));
    x.script("prenom", [](TSessionHeadless& y) {
      // "Paul" is the fixture student's first name, which identifies the entry that opened.
      EXPECT_EQ(ChampSaisieSimpleCourant()->Text(), "Paul");
      y.key(VK_ESCAPE);
    });
    x.click(&C<TLumPanel>(x, "LumPanelNom"));
    x.processMessages();
    EXPECT_EQ(x.pendingScripts(), 0u);
    Fermer(x);
  });
  EXPECT_EQ(OuvrirSaisieIdentite(), mrOk);
  EXPECT_EQ(Lire(eleve).Nom.Lire(), "Martin");
  EXPECT_EQ(s.pendingScripts(), 0u);
}

// A surname changed by a letter is written; an empty surname keeps it, an empty first name
// clears it; the third first name goes on to the birth date.
TEST_F(FenetreIdentiteEleve, SurnameAndFirstNamesFollowTheirRules) {
  s.script("fenetre", [](TSessionHeadless& x) {
    Saisir(x, "LumPanelNom", Taper("MARTINE", VK_ESCAPE));  // abandoned
    EXPECT_EQ(C<TLumPanel>(x, "LumPanelNom").Caption(), "MARTIN");
    // Tab validates and moves on just as Enter does: the surname is written, the first name's
    // entry is emptied, and the second first name's is escaped.
    x.script("nom", Taper("Martine", VK_TAB));
    x.script("prenom", Taper(""));
    x.script("prenom 2", [](TSessionHeadless& y) { y.key(VK_ESCAPE); });
    x.click(&C<TLumPanel>(x, "LumPanelNom"));
    x.processMessages();
    // The surname is "Martine" by now. The blank text is not written, yet the chain still goes on,
    // since Valider expects both of its scripts to be used.
    Valider(x, "LumPanelNom", "   ");
    Valider(x, "LumPanelPrenom3", "Marc");  // the birth date's entry comes next
    Fermer(x);
  });
  OuvrirSaisieIdentite();
  const TArticleEleve a = Lire(eleve);
  EXPECT_EQ(a.Nom.Lire(), "Martine");
  EXPECT_EQ(a.Prenom.Lire(), "");
  EXPECT_EQ(a.Prenom3.Lire(), "Marc");
}

// Another student's national number is refused and the old one kept; the student's own number
// in another case writes nothing.
TEST_F(FenetreIdentiteEleve, AnotherStudentsNationalNumberIsRefused) {
  const uint32_t autre = Creer("DURAND", "Anne");
  {
    TTableDomaine::TPosition position(*table);
    ASSERT_TRUE(RechercherEleve(autre));
    ASSERT_TRUE(table->ModifierTexte(ChampEleve::INE, "0987654321B", 0x0226));
    ASSERT_TRUE(RechercherEleve(eleve));
    ASSERT_TRUE(table->ModifierTexte(ChampEleve::INE, "1234567890A", 0x0226));
  }
  DefinirAfficheurMessages(&afficheur);
  s.script("fenetre", [](TSessionHeadless& x) {
    // The lower-case "b" still matches the other student's "0987654321B", so the duplicate check
    // ignores case.
    Valider(x, "LumPanelNumeroNational", "0987654321b");
    Valider(x, "LumPanelNumeroNational", "1234567890a");
    Fermer(x);
  });
  OuvrirSaisieIdentite();
  EXPECT_EQ(Lire(eleve).INE.Lire(), "1234567890A");
  // Two numbers were entered but only one message appears: retyping one's own number in another
  // case is neither refused nor written.
  ASSERT_EQ(afficheur.messages.size(), 1u);
  EXPECT_NE(afficheur.messages[0].find("national"), std::string::npos);
}

// A login of 4 characters is refused, " abcde " stored "ABCDE", another student's refused.
TEST_F(FenetreIdentiteEleve, LoginsAreCheckedAndStoredUpperCase) {
  const uint32_t autre = Creer("DURAND", "Anne");
  {
    TTableDomaine::TPosition position(*table);
    ASSERT_TRUE(RechercherEleve(autre));
    // Acts on the table's current record, hence the search just before.
    ASSERT_TRUE(ModifierLoginEleve(CoderLoginCourt("ADURA")));
  }
  DefinirAfficheurMessages(&afficheur);
  s.script("fenetre", [this](TSessionHeadless& x) {
    Saisir(x, "LumPanelIdentifiant", Taper("abcd"));
    // Counted while the window is still open, which ties the message to the four-character login.
    EXPECT_EQ(afficheur.messages.size(), 1u);
    Saisir(x, "LumPanelIdentifiant", Taper(" abcde "));
    EXPECT_EQ(C<TLumPanel>(x, "LumPanelIdentifiant").Caption(), "ABCDE");
    Saisir(x, "LumPanelIdentifiant", Taper("adura"));
    Fermer(x);
  });
  OuvrirSaisieIdentite();
  EXPECT_EQ(TCustomCodage::DecoderTexte(Lire(eleve).Login.Lire()), "ABCDE");
  // One message for "abcd" and one for "adura", which matches ADURA once upper-cased; " abcde "
  // raises none.
  EXPECT_EQ(afficheur.messages.size(), 2u);
}

// A first mobile number sets the SMS flag; clearing it clears the flag; the prefix is kept.
TEST_F(FenetreIdentiteEleve, TheMobileNumberDrivesTheSmsFlag) {
  {
    TTableDomaine::TPosition position(*table);
    ASSERT_TRUE(RechercherEleve(eleve));
    ASSERT_TRUE(ModifierPortableEleve("+33", ""));
  }
  // The order matters: the second pass starts from the number stored by the first, so the empty
  // text is a real clearing.
  for (const char* chiffres : {"0612345678", ""}) {
    s.script("fenetre", [chiffres](TSessionHeadless& x) {
      // This field is edited in place, without a panel's entry. Everything is selected first so
      // that Delete removes the whole number and not a single character.
      TMaskEdit& m = C<TMaskEdit>(x, "MaskPortable1");
      m.SetFocus();
      m.SelectAll();
      x.key(VK_DELETE);
      x.typeText(chiffres);
      x.key(VK_RETURN);
      Fermer(x);
    });
    OuvrirSaisieIdentite();
    const TArticleEleve a = Lire(eleve);
    EXPECT_EQ(a.Portable.Lire(), chiffres);
    EXPECT_EQ(a.AccepteSMS, *chiffres != '\0' ? 1 : 0);
    EXPECT_EQ(a.IndicatifPortable.Lire(), "+33");
  }
}

// The password panel always shows the mask; a click asks, then a drawn password is stored
// coded and shown once.
TEST_F(FenetreIdentiteEleve, APasswordIsDrawnOnRequestAndShownOnce) {
  DefinirAfficheurMessages(&afficheur);
  // Answers yes to each message, so the drawing goes ahead.
  afficheur.Reponse = [](const std::string&) { return reponseOui; };
  s.script("fenetre", [](TSessionHeadless& x) {
    EXPECT_EQ(C<TLumPanel>(x, "LumPanelMotDePasse").Caption(), kMotDePasseEleveMasque);
    x.click(&C<TLumPanel>(x, "LumPanelMotDePasse"));
    EXPECT_EQ(ChampSaisieSimpleCourant(), nullptr);  // nothing is typed
    EXPECT_EQ(C<TLumPanel>(x, "LumPanelMotDePasse").Caption(), kMotDePasseEleveMasque);
    Fermer(x);
  });
  OuvrirSaisieIdentite();
  const std::string motDePasse = TCustomCodage::DecoderTexte(Lire(eleve).MotDePasse.Lire());
  ASSERT_EQ(motDePasse.size(), size_t(kLongueurMotDePasseEleve));
  for (char c : motDePasse) EXPECT_TRUE((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) << motDePasse;
  ASSERT_EQ(afficheur.messages.size(), 2u);  // the question, then the password
  // The question must not reveal the password; only the message after it does.
  EXPECT_EQ(afficheur.messages[0].find(motDePasse), std::string::npos);
  EXPECT_NE(afficheur.messages[1].find(motDePasse), std::string::npos);
  // Refusing the question changes nothing.
  afficheur.Reponse = [](const std::string&) { return 7; };
  s.script("fenetre", [](TSessionHeadless& x) {
    x.click(&C<TLumPanel>(x, "LumPanelMotDePasse"));
    Fermer(x);
  });
  OuvrirSaisieIdentite();
  // Compared with the password drawn in the first window, which a refusal must leave stored.
  EXPECT_EQ(TCustomCodage::DecoderTexte(Lire(eleve).MotDePasse.Lire()), motDePasse);
}

// A teacher with a record sees neither the birthplace nor the nationality.
TEST_F(FenetreIdentiteEleve, ATeacherWithARecordSeesNoBirthplaceNorNationality) {
  // The pass with 0 is the control: the same controls must show when no teacher is connected, and
  // the surname shows in both.
  for (const uint32_t professeur : {0u, 2u}) {
    ModifierProfesseurConnecte(professeur);
    s.script("fenetre", [professeur](TSessionHeadless& x) {
      EXPECT_EQ(C<TComboBox>(x, "CBLieuNaissance").Visible(), professeur == 0);
      EXPECT_EQ(C<TComboBox>(x, "CBNationalite").Visible(), professeur == 0);
      EXPECT_TRUE(C<TLumPanel>(x, "LumPanelNom").Visible());
      Fermer(x);
    });
    OuvrirSaisieIdentite();
  }
}

// The adult box follows the calendar's birthday rule.
TEST_F(FenetreIdentiteEleve, TheAdultBoxFollowsTheEighteenthBirthday) {
  // With the clock at 1 September 2026, a birth on 1 September 2008 makes the student eighteen
  // that very day and counts as adult; one day later does not.
  for (const auto& [naissance, majeur] : {std::pair{EncoderDate(2008, 9, 1), true}, {EncoderDate(2008, 9, 2), false}}) {
    {
      TTableDomaine::TPosition position(*table);
      ASSERT_TRUE(RechercherEleve(eleve));
      TDateTime d = naissance;
      ASSERT_TRUE(table->ModifierChamp(ChampEleve::DateNaissance, &d, 0x0203));
    }
    // The init-capture copies the value under its own name because C++17 does not let a lambda
    // capture a structured binding directly.
    s.script("fenetre", [majeur = majeur](TSessionHeadless& x) {
      EXPECT_EQ(C<TCheckBox>(x, "CBEleveMajeur").Checked(), majeur);
      Fermer(x);
    });
    OuvrirSaisieIdentite();
  }
}

TEST_F(FenetreIdentiteEleve, OneWindowAtATime) {
  s.script("fenetre", [](TSessionHeadless& x) {
    // Called from the script while the first window is still open, it returns 2 at once; the first
    // window then closes normally with mrOk.
    EXPECT_EQ(OuvrirSaisieIdentite(), 2);
    Fermer(x);
  });
  EXPECT_EQ(OuvrirSaisieIdentite(), mrOk);
}

// The designed state of a student without photo.
TEST_F(FenetreIdentiteEleve, Snapshot) {
  s.script("fenetre", [](TSessionHeadless& x) {
    // Taken before Fermer, while the global pointer still designates the open window.
    VerifierImageReference(x, *FicheAffInfosEleveSaisieIdentite, "saisie_identite_eleve");
    Fermer(x);
  });
  OuvrirSaisieIdentite();
}

}  // namespace
}  // namespace korvale
