// The mail settings: what is missing, how they are kept (passwords coded, never in clear), and
// where they are found the first time, each source filled in a settings store of the test's own.
#include "messaging/mail/ParametresInternet.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "foundation/objects/Flux.h"
#include "netbase/FormatterEssai.h"
#include "users/Codage.h"

namespace korvale {
namespace {

namespace fs = std::filesystem;
// The tests write to and check the current user's hive; the reading calls name no hive themselves.
constexpr TRuche UTILISATEUR = TRuche::UtilisateurCourant;

// A full set of settings that counts as complete, so a test that spoils one field sees the effect
// of that field alone. AdresseReponse and AuthentificationEnClair are left as the type initialises
// them.
TypeParametresInternet Complets() {
  TypeParametresInternet p;
  p.ParametresRenseignes = true;
  p.NomRadirir = "smtp.college.fr";
  p.PortIpRadirir = 587;
  p.NomExpediteur = "Secr\xE9tariat";
  p.AdresseExpediteur = "secretariat@college.fr";
  p.AvecAuthentification = true;
  p.Identifiant = "secretariat";
  // Ends in "douze" so that a later test can look for that word in the stored bytes, and is long
  // enough to show a password cut short by the coding.
  p.MotDePasse = "un mot de passe bien plus long que douze";
  p.UtiliserProxy = true;
  p.NomProxy = "proxy.college.fr";
  p.PortIpProxy = 3128;
  p.AvecAuthentificationProxy = true;
  p.IdentifiantProxy = "px";
  p.MotDePasseProxy = "px-secret";
  return p;
}

// A UTF-16 binary value, as the messaging profiles hold their texts.
TValeurRegistre Utf16(const std::string& texte) {
  TValeurRegistre v{tvrBinaire, {}};
  // Each byte becomes a little-endian UTF-16 unit by adding a zero high byte: E9 gives E9 00,
  // which is U+00E9. This holds only for characters whose byte equals their Unicode number, so
  // test texts must stay within Latin-1.
  for (char c : texte) v.donnees += std::string{c, '\0'};
  // The two zero bytes are the UTF-16 terminator, part of the stored value.
  v.donnees += std::string(2, '\0');
  return v;
}

// A fresh fixture is built for each test, so a test has to write whatever source it wants found.
// The folder is declared before the store because the store's path is built from it, and it is
// destroyed after the store for the same reason.
class ParametresInternet : public ::testing::Test {
 protected:
  essai::TDossierEssai dossier{"parametres-internet"};
  TBaseRegistre registre{dossier / "registre"};
};

// Each case changes the complete set in one respect. The paired cases show that a password or a
// proxy name counts only while the option that needs it is on.
TEST_F(ParametresInternet, CompletenessFollowsWhatTheServerAndTheProxyNeed) {
  EXPECT_FALSE(ParametresInternetIncomplets(Complets()));
  struct Cas {
    const char* nom;
    // A plain function pointer is enough because the lambdas capture nothing.
    void (*changer)(TypeParametresInternet&);
    bool incomplets;
  } cas[] = {
      {"not validated", [](TypeParametresInternet& p) { p.ParametresRenseignes = false; }, true},
      {"no server", [](TypeParametresInternet& p) { p.NomRadirir.clear(); }, true},
      {"port 0", [](TypeParametresInternet& p) { p.PortIpRadirir = 0; }, true},
      {"no sender name", [](TypeParametresInternet& p) { p.NomExpediteur.clear(); }, true},
      {"no password", [](TypeParametresInternet& p) { p.MotDePasse.clear(); }, true},
      {"no password, no authentication",
       [](TypeParametresInternet& p) { p.MotDePasse.clear(), p.AvecAuthentification = false; }, false},
      {"no proxy name", [](TypeParametresInternet& p) { p.NomProxy.clear(); }, true},
      {"no proxy name, no proxy", [](TypeParametresInternet& p) { p.NomProxy.clear(), p.UtiliserProxy = false; }, false},
      {"no proxy password", [](TypeParametresInternet& p) { p.MotDePasseProxy.clear(); }, true},
      {"no reply address", [](TypeParametresInternet& p) { p.AdresseReponse.clear(); }, false},
  };
  for (const Cas& c : cas) {
    // Rebuilt for each case, otherwise the fields cleared by earlier cases would add up and hide a
    // wrong answer.
    TypeParametresInternet p = Complets();
    c.changer(p);
    EXPECT_EQ(ParametresInternetIncomplets(p), c.incomplets) << c.nom;
  }
}

TEST_F(ParametresInternet, NothingStoredGivesTheDefaultsIncomplete) {
  // Starts from filled settings, not empty ones: the comparison below then proves that reading
  // replaces what the caller's structure held.
  TypeParametresInternet p = Complets();
  LireParametresInternet(p, registre);
  EXPECT_EQ(p, PARAMETRES_INTERNET_PAR_DEFAUT);
  // The two ports are also checked as plain numbers, since comparing with the constant alone would
  // not notice a change in the constant.
  EXPECT_EQ(p.PortIpRadirir, 25);
  EXPECT_EQ(p.PortIpProxy, 8080);
  EXPECT_TRUE(ParametresInternetIncomplets(p));
}

TEST_F(ParametresInternet, SavedSettingsReadBackWithTheirPasswordsCodedDifferentlyEachTime) {
  const TypeParametresInternet p = Complets();
  ASSERT_TRUE(EnregistrerParametresInternet(p, registre));
  TValeurRegistre premier;
  ASSERT_EQ(registre.LireValeur(UTILISATEUR, CLE_PARAMETRES_SMTP, "MotDePasse", premier), TStatutRegistre::srOk);
  EXPECT_EQ(premier.type, uint32_t(tvrBinaire));
  EXPECT_EQ(premier.donnees.find("douze"), std::string::npos);
  // The same settings are saved a second time over the first, so any difference in the stored
  // bytes comes from the coding and not from the password.
  ASSERT_TRUE(EnregistrerParametresInternet(p, registre));
  TValeurRegistre second;
  registre.LireValeur(UTILISATEUR, CLE_PARAMETRES_SMTP, "MotDePasse", second);
  // Stored passwords can't be compared byte for byte to know whether they changed; they have to be
  // decoded first.
  EXPECT_NE(premier.donnees, second.donnees);
  // Nothing in clear in the store's file.
  std::ifstream f(registre.NomFichier(UTILISATEUR), std::ios::binary);
  // The empty braces make the end-of-stream iterator, so the whole file is taken as raw bytes.
  const std::string fichier{std::istreambuf_iterator<char>(f), {}};
  EXPECT_EQ(fichier.find("douze"), std::string::npos);
  EXPECT_EQ(fichier.find("px-secret"), std::string::npos);
  TypeParametresInternet lu;
  LireParametresInternet(lu, registre);
  EXPECT_EQ(lu, p);  // the long password whole
  // The account in clear allowed is read back; a key written before that setting existed still
  // reads whole, the setting off.
  TypeParametresInternet enClair = p;
  // Differs from p in this one field, which lets the two reads below tell the setting kept from
  // the setting absent.
  enClair.AuthentificationEnClair = true;
  ASSERT_TRUE(EnregistrerParametresInternet(enClair, registre));
  LireParametresInternet(lu, registre);
  EXPECT_EQ(lu, enClair);
  ASSERT_EQ(registre.SupprimerValeur(UTILISATEUR, CLE_PARAMETRES_SMTP, "AuthentificationEnClair"),
            TStatutRegistre::srOk);
  // lu still holds the setting as true from the read before, so equality with p shows that an
  // absent value turns it off instead of leaving the old one.
  LireParametresInternet(lu, registre);
  EXPECT_EQ(lu, p);

  // A key without its last value was never written whole: the older key is read instead.
  ASSERT_EQ(registre.SupprimerValeur(UTILISATEUR, CLE_PARAMETRES_SMTP, "MotDePasseProxy"), TStatutRegistre::srOk);
  const std::string ancienne = CLE_ANCIENS_PARAMETRES_INTERNET;
  // The older key has its own forms: the port is a decimal text, the options are integers and the
  // coded password is a hexadecimal text.
  registre.EcrireChaine(UTILISATEUR, ancienne, "SMTP", "ancien.college.fr");
  registre.EcrireChaine(UTILISATEUR, ancienne, "PortSMTP", "2525");
  registre.EcrireEntier(UTILISATEUR, ancienne, "UtiliserAuthentificationSMTP", 1);
  registre.EcrireEntier(UTILISATEUR, ancienne, "UtiliserProxy", 0);
  std::string hexa;
  // The cast gives the byte's value from 0 to 255 even where char is signed. Two digits per byte
  // keep the text of even length, which the hexadecimal check requires.
  for (char c : TCustomCodage::CoderTexte("ancien")) hexa += ConvertirOctetEnHexa(uint8_t(c));
  registre.EcrireChaine(UTILISATEUR, ancienne, "MotDePasseSMTP", hexa);
  LireParametresInternet(lu, registre);
  // Settings taken from the older key count as already validated, unlike those of a mail program's
  // account.
  EXPECT_TRUE(lu.ParametresRenseignes);
  EXPECT_EQ(lu.NomRadirir, "ancien.college.fr");
  EXPECT_EQ(lu.PortIpRadirir, 2525);
  EXPECT_TRUE(lu.AvecAuthentification);
  EXPECT_EQ(lu.MotDePasse, "ancien");
  // Its password not hexadecimal: absent too, and the mail programs come next (none here).
  registre.EcrireChaine(UTILISATEUR, ancienne, "MotDePasseSMTP", "zz");
  LireParametresInternet(lu, registre);
  // lu held the older key's server and port just before, so nothing of a rejected source may
  // remain.
  EXPECT_EQ(lu, PARAMETRES_INTERNET_PAR_DEFAUT);
}

// The manager's default account names the subkey to read. Only the authentication kind changes
// between turns, the rest of the account staying as written here.
TEST_F(ParametresInternet, TheAccountManagersAccountGivesItsAccountByItsAuthenticationKind) {
  const std::string gestionnaire = "Software\\Microsoft\\Internet Account Manager";
  const std::string compte = gestionnaire + "\\Accounts\\00000001";
  registre.EcrireChaine(UTILISATEUR, gestionnaire, "Default Mail Account", "00000001");
  registre.EcrireChaine(UTILISATEUR, compte, "SMTP Server", "smtp.fai.fr");
  registre.EcrireEntier(UTILISATEUR, compte, "SMTP Port", 465);
  registre.EcrireChaine(UTILISATEUR, compte, "SMTP Display Name", "Anne");
  registre.EcrireChaine(UTILISATEUR, compte, "SMTP Email Address", "anne@fai.fr");
  registre.EcrireChaine(UTILISATEUR, compte, "POP3 User Name", "pop");
  registre.EcrireChaine(UTILISATEUR, compte, "SMTP User Name", "smtp");
  struct Cas {
    uint32_t sicily;
    bool authentification;
    const char* identifiant;
  };
  // Kind 2 takes the POP3 user name, kind 3 the SMTP user name, and kind 1 means no authentication
  // and leaves the identifier empty. The two names differ so that a mix-up shows.
  for (const Cas& c : {Cas{2, true, "pop"}, Cas{3, true, "smtp"}, Cas{1, false, ""}}) {
    registre.EcrireEntier(UTILISATEUR, compte, "SMTP Use Sicily", c.sicily);
    TypeParametresInternet p;
    LireParametresInternet(p, registre);
    EXPECT_EQ(p.AvecAuthentification, c.authentification) << c.sicily;
    EXPECT_EQ(p.Identifiant, c.identifiant) << c.sicily;
    EXPECT_EQ(p.NomRadirir, "smtp.fai.fr");
    EXPECT_EQ(p.PortIpRadirir, 465);
    EXPECT_EQ(p.AdresseExpediteur, "anne@fai.fr");
    EXPECT_TRUE(p.MotDePasse.empty());
    // A mail program's settings are always confirmed by the user first.
    EXPECT_FALSE(p.ParametresRenseignes);
    // The missing validation is enough for this, as the "not validated" case of the first test
    // shows.
    EXPECT_TRUE(ParametresInternetIncomplets(p));
  }
}

TEST_F(ParametresInternet, TheMessagingProfilesAreWalkedDownToTheFirstAccount) {
  const std::string profils = "Software\\Microsoft\\Windows Messaging Subsystem\\Profiles";
  // A server held by the profile itself, which must not be taken for an account: the name expected
  // below is the one from the subkey.
  registre.EcrireChaine(UTILISATEUR, profils + "\\Outlook", "001e6602", "serveur.du.profil");
  // An empty subkey whose name sorts before the account's: the walk has to go past it and not stop
  // at the first key it meets.
  registre.CreerCle(UTILISATEUR, profils + "\\Outlook\\A vide");
  const std::string compte = profils + "\\Outlook\\B compte";
  registre.EcrireValeur(UTILISATEUR, compte, "SMTP Server", Utf16("smtp.profil.fr"));
  registre.EcrireValeur(UTILISATEUR, compte, "Display Name", Utf16("J\xE9r\xF4me"));
  registre.EcrireValeur(UTILISATEUR, compte, "Email", Utf16("jerome@profil.fr"));
  registre.EcrireEntier(UTILISATEUR, compte, "SMTP Use Auth", 1);
  registre.EcrireValeur(UTILISATEUR, compte, "POP3 User", Utf16("jerome"));
  TypeParametresInternet p;
  LireParametresInternet(p, registre);
  EXPECT_EQ(p.NomRadirir, "smtp.profil.fr");
  EXPECT_EQ(p.NomExpediteur, "J\xE9r\xF4me");
  EXPECT_EQ(p.AdresseExpediteur, "jerome@profil.fr");
  EXPECT_TRUE(p.AvecAuthentification);
  // No "SMTP Auth Method" has been written yet, and its absence still lets the POP3 user be used.
  EXPECT_EQ(p.Identifiant, "jerome");
  // An authentication method other than 1 gives no account.
  registre.EcrireEntier(UTILISATEUR, compte, "SMTP Auth Method", 2);
  // p keeps "jerome" from the first read, so the empty identifier below also shows that it was
  // cleared. Authentication itself stays on.
  LireParametresInternet(p, registre);
  EXPECT_TRUE(p.AvecAuthentification);
  EXPECT_EQ(p.Identifiant, "");
}

TEST_F(ParametresInternet, AWindowsMailAccountFileIsReadThenTheBrowsersProxy) {
  // The account file lies one folder below the store root given to the registry, so the search has
  // to go down into subfolders.
  const fs::path magasin = dossier.chemin / "magasin" / "Local Folders";
  fs::create_directories(magasin);
  // The temporary stream is closed at the end of the statement, so the file is complete before it
  // is read. The DWORD texts are hexadecimal: 0000024b is 2*256 + 4*16 + 11 = 587. The name is in
  // UTF-8 and is expected back in one byte per character, C3 A9 becoming E9.
  std::ofstream(magasin / "{1}.oeaccount") << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<MessageAccount>"
                                              "<SMTP_Server type=\"SZ\">smtp.wm.fr</SMTP_Server>"
                                              "<SMTP_Port type=\"DWORD\">0000024b</SMTP_Port>"
                                              "<SMTP_Display_Name type=\"SZ\">H\xC3\xA9l\xC3\xA8ne</SMTP_Display_Name>"
                                              "<SMTP_Use_Sicily type=\"DWORD\">00000003</SMTP_Use_Sicily>"
                                              "<SMTP_User_Name type=\"SZ\">helene</SMTP_User_Name>"
                                              "</MessageAccount>";
  registre.EcrireChaine(UTILISATEUR, "Software\\Microsoft\\Windows Mail", "Store Root",
                        (dossier.chemin / "magasin").string() + "\\");
  const std::string navigateur = "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings";
  registre.EcrireEntier(UTILISATEUR, navigateur, "ProxyEnable", 1);
  struct Cas {
    const char* serveur;
    const char* nom;
    uint16_t port;
  };
  // With a number after the colon that is the port; with no colon the port is 80; with a word
  // after it, the port is 8080, the same as the default.
  for (const Cas& c : {Cas{"proxy.fr:3128", "proxy.fr", 3128}, Cas{"proxy.fr", "proxy.fr", 80},
                       Cas{"proxy.fr:http", "proxy.fr", 8080}}) {
    registre.EcrireChaine(UTILISATEUR, navigateur, "ProxyServer", c.serveur);
    TypeParametresInternet p;
    LireParametresInternet(p, registre);
    EXPECT_EQ(p.NomRadirir, "smtp.wm.fr");
    EXPECT_EQ(p.PortIpRadirir, 587);
    EXPECT_EQ(p.NomExpediteur, "H\xE9l\xE8ne");
    EXPECT_TRUE(p.AvecAuthentification);
    EXPECT_EQ(p.Identifiant, "helene");
    EXPECT_TRUE(p.UtiliserProxy);
    EXPECT_EQ(p.NomProxy, c.nom) << c.serveur;
    EXPECT_EQ(p.PortIpProxy, c.port) << c.serveur;
  }
}

// The small helpers behind the coded passwords and file digests: digits are written in upper case,
// and the check accepts nothing else.
TEST_F(ParametresInternet, HexadecimalTextsAndDigests) {
  EXPECT_EQ(ConvertirOctetEnHexa(0x0A), "0A");
  EXPECT_EQ(ConvertirOctetEnHexa(0xFF), "FF");
  // Seven digits make three bytes, 41 42 43, and the last digit without a partner is dropped.
  EXPECT_EQ(DecoderHexadecimal("414243F"), "ABC");
  // An empty text passes, while lower case, an odd length and a letter beyond F are each refused.
  for (const auto& [texte, hexa] : {std::pair{"", true}, std::pair{"0A1B", true}, std::pair{"0a1b", false},
                                    std::pair{"ABC", false}, std::pair{"G0", false}})
    EXPECT_EQ(EstChaineHexadecimale(texte), hexa) << texte;
  TFluxMemoire flux(std::string("abc"));
  EXPECT_EQ(CalculerMD5Flux(flux), "900150983CD24FB0D6963F7D28E17F72");
  // No line end is written, so the file holds the same three bytes as the stream above and must
  // give the same digest.
  std::ofstream(dossier.chemin / "f.txt") << "abc";
  EXPECT_EQ(CalculerMD5Fichier((dossier.chemin / "f.txt").string()), "900150983CD24FB0D6963F7D28E17F72");
  // A file that can't be opened gives an empty text, distinct from the digest of an empty file.
  EXPECT_EQ(CalculerMD5Fichier((dossier.chemin / "absent").string()), "");
}

}  // namespace
}  // namespace korvale
