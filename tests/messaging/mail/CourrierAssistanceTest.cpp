// The mail to the support service: the entries' rules, then mails against the real SMTP peer
// (tests/peers/smtp_peer.py): the telephone in pairs, a long description line broken, the zipped
// base attached only over STARTTLS, no attachment without a base, the temporary folder removed.
#include "messaging/mail/CourrierAssistance.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "messaging/mail/ParametresInternet.h"
#include "netbase/FormatterEssai.h"
#include "platform/BaseRegistre.h"
#include "platform/BoucleEvenements.h"
#include "printing/ImpressionCompteur.h"
#include "tests/messaging/mail/CertificatDeTest.h"
#include "tests/peers/PairDeTest.h"
#include "tests/platform/AfficheurMessagesDeTest.h"

namespace korvale {
namespace {

namespace fs = std::filesystem;

// One object is filled step by step, so each check relies on the entries set before it:
// VerifierSaisie moves from 2 to 3, 4, 5 and then 0 as the missing entries are supplied.
TEST(CourrierAssistance, EntriesAndTheirChecks) {
  TCourrierAssistanceKorvale c;
  c.AffecterTelephone(" 01 23 45 67 89 ");
  EXPECT_EQ(c.DonnerTelephone(), "0123456789");
  // Each pair is followed by a blank, the last one included, so ten digits give fifteen
  // characters. The mail tests look for that same trailing blank in the body.
  EXPECT_EQ(c.DonnerTelephoneFormate(), "01 23 45 67 89 ");
  EXPECT_EQ(TCourrierAssistance::DonnerTelephoneAffiche("0123"), "0123        ");
  EXPECT_EQ(TCourrierAssistance::DonnerTelephoneAffiche("   "), "");

  // The first missing entry decides; the establishment and the contact are optional.
  EXPECT_EQ(c.VerifierSaisie(), 2);
  c.Description = {"Rien ne va."};
  EXPECT_EQ(c.VerifierSaisie(), 3);
  // The number entered at the top is still held, so it has to be emptied for code 4 to come up.
  c.NomExpediteur = "M. Martin";
  c.AffecterTelephone("");
  EXPECT_EQ(c.VerifierSaisie(), 4);
  c.AffecterTelephone("0123456789");
  EXPECT_EQ(c.VerifierSaisie(), 5);
  c.AdresseDestinataire = "sav@editeur.fr";
  EXPECT_EQ(c.VerifierSaisie(), 0);
  // An empty base name passed just above with 0; a name that is given must lead to an existing
  // file.
  c.NomFichierBase = "/nulle/part/Base.KOR";
  EXPECT_EQ(c.VerifierSaisie(), 1);

  // The software version: the year of major 10, then the other three numbers.
  c.VersionLogiciel = {"KORVALE Radirir", 10, 0, 1, 10};
  EXPECT_EQ(c.DonnerVersionLogiciel(), "2008 - 0.1.10");
  // Only the major number changes: 10 gives 2008 and 9 gives 2007, while the rest stays 0.1.10.
  c.VersionLogiciel.Majeur = 9;
  EXPECT_EQ(c.DonnerVersionLogiciel(), "2007 - 0.1.10");

  // The customer reference, or its label when it has one.
  c.VersionLogiciel.Nom = "KORVALE Radirir";
  c.ReferenceClient = "C-042";
  EXPECT_EQ(c.DonnerObjet(), "KORVALE Radirir - Client : C-042 - SAV");
  // The reference is still set here, so this shows the label taking its place, along with the
  // "Client :" wording.
  c.LibelleClient = "Coll\xE8ge Jean Moulin";
  EXPECT_EQ(c.DonnerObjet(), "KORVALE Radirir - Coll\xE8ge Jean Moulin - SAV");

  // Entries reach the body escaped: no markup of the user's own.
  c.NomExpediteur = "<script>x</script>";
  EXPECT_EQ(c.DonnerCorpsHtml().find("<script>"), std::string::npos);
}

// Runs the support mail against a peer process that records what it receives in a journal file.
// Each test calls Demarrer first, with or without TLS, which also stores the peer's port in the
// registry that the sending code is given; Lignes and Journal then read back what arrived.
class CourrierAssistanceSmtp : public ::testing::Test {
 protected:
  void SetUp() override {
    essai::CreerCertificat(certificat, cle);
    DefinirAfficheurMessages(&afficheur);
  }
  // The message display is a member of the fixture, so it is unregistered before it is destroyed.
  void TearDown() override {
    pair.reset();
    DefinirAfficheurMessages(nullptr);
  }
  void Demarrer(bool tls) {
    std::vector<std::string> args = {journal};
    // Without a certificate the peer offers no STARTTLS.
    if (tls) args.insert(args.end(), {"--cert", certificat, "--key", cle});
    pair = std::make_unique<essai::TPairDeTest>("smtp_peer.py", args);
    ASSERT_NE(pair->Port(), 0);
    TypeParametresInternet p;
    p.ParametresRenseignes = true;
    p.NomRadirir = "localhost";
    p.PortIpRadirir = pair->Port();
    p.NomExpediteur = "Secr\xE9tariat";
    p.AdresseExpediteur = "secretariat@college.fr";
    ASSERT_TRUE(EnregistrerParametresInternet(p, registre));
  }
  void Remplir(TCourrierAssistance& c) {
    c.Initialiser();
    // The peer's certificate is self-signed, so the client has to be given it as an authority for
    // the TLS handshake to succeed.
    c.FichierAutorites = certificat;
    c.NomExpediteur = "M. Martin";
    c.AffecterTelephone("01 23 45 67 89");
    c.AdresseDestinataire = "sav@editeur.fr";
    // 1500 characters exceed the 998 that a mail line may hold, which forces a break inside the
    // description.
    c.Description = {"Premi\xE8re ligne", std::string(1500, 'x')};
  }
  // The base file and one companion file.
  std::string Base() {
    const std::string base = dossier / "Coll\xE8ge.KOR";
    std::ofstream(base) << "base";
    std::ofstream(dossier / "Coll\xE8ge.DOC") << "compagnon";
    return base;
  }
  // Keeps only the text of the mail: "LIGNE 7 Bonjour" gives "Bonjour", the search from position 6
  // finding the blank after the length.
  std::vector<std::string> Lignes() {
    std::ifstream f(journal);
    std::vector<std::string> lignes;
    for (std::string l; std::getline(f, l);)
      if (l.rfind("LIGNE ", 0) == 0) lignes.push_back(l.substr(l.find(' ', 6) + 1));
    return lignes;
  }
  std::string Journal() {
    std::ifstream f(journal);
    return std::string(std::istreambuf_iterator<char>(f), {});
  }
  static bool Contient(const std::vector<std::string>& lignes, const std::string& texte) {
    for (const std::string& l : lignes)
      if (l.find(texte) != std::string::npos) return true;
    return false;
  }

  // The paths and the registry below are built from this folder, so it must stay declared before
  // them.
  essai::TDossierEssai dossier{"courrier-assistance"};
  std::string certificat = dossier / "cert.pem", cle = dossier / "cle.pem", journal = dossier / "journal.txt";
  TBaseRegistre registre{dossier / "registre"};
  TBoucleEvenements boucle;
  essai::TAfficheurMessagesDeTest afficheur;
  std::unique_ptr<essai::TPairDeTest> pair;
};

TEST_F(CourrierAssistanceSmtp, TheZippedBaseGoesOverStartTlsWithTheTelephoneInPairsAndLongLinesBroken) {
  Demarrer(true);
  // Kept outside the block because the folder is checked once the mail object is gone.
  std::string sav;
  {
    TCourrierAssistanceKorvale c;
    Remplir(c);
    sav = c.RepertoireTemporaire();
    c.NomFichierBase = Base();
    std::string erreur;
    ASSERT_TRUE(c.CompresserBase(erreur)) << erreur;
    EXPECT_EQ(fs::path(c.NomFichierJoint).parent_path(), fs::path(sav));
    // The accent of the base's name is dropped and its extension replaced.
    EXPECT_EQ(fs::path(c.NomFichierJoint).filename(), "College.zip");
    EXPECT_TRUE(c.Envoyer(boucle, registre)) << (afficheur.messages.empty() ? "" : afficheur.messages.back());
  }
  EXPECT_FALSE(fs::exists(sav));  // the zip and its folder went with the mail object
  pair.reset();
  EXPECT_NE(Journal().find("EHLO tls=1"), std::string::npos);
  const std::vector<std::string> lignes = Lignes();
  EXPECT_TRUE(Contient(lignes, "<TD><B>01 23 45 67 89 </B></TD>"));
  EXPECT_TRUE(Contient(lignes, "Content-Disposition: attachment;"));
  EXPECT_TRUE(Contient(lignes, "filename=\"College.zip\""));
  std::string description;
  for (const std::string& l : lignes) {
    EXPECT_LE(l.size(), 998u);
    // Gathers the pieces of the broken description: lines of x alone, the piece that starts with x
    // and ends with markup, and the one holding the <br>. Empty lines also match but add nothing.
    if (l.find_first_not_of('x') == std::string::npos || l.rfind("xxx", 0) == 0 || l.find("<br>") != std::string::npos)
      description += l;
  }
  // Joined again, the pieces must give the 1500 characters in one stretch, so breaking the line
  // neither loses nor inserts anything.
  EXPECT_NE(description.find("<br>" + std::string(1500, 'x') + "</B>"), std::string::npos);
}

TEST_F(CourrierAssistanceSmtp, WithoutStartTlsTheBaseIsRefusedAndWithoutABaseNothingIsAttached) {
  Demarrer(false);
  TCourrierAssistanceKorvale c;
  Remplir(c);
  c.NomFichierBase = Base();
  std::string erreur;
  // Compressing succeeds without TLS; the refusal comes only when sending.
  ASSERT_TRUE(c.CompresserBase(erreur)) << erreur;
  EXPECT_FALSE(c.Envoyer(boucle, registre));
  ASSERT_FALSE(afficheur.messages.empty());
  EXPECT_NE(afficheur.messages.back().find("STARTTLS"), std::string::npos);
  // The refusal comes before any mail text is transmitted.
  EXPECT_EQ(Journal().find("DATA"), std::string::npos);

  // The whole sequence: the settings tested, the window's entries, no base file named, though
  // "with base" stays checked: the mail goes without attachment.
  CrochetFicheAssistance().Installer("essai", [&](TCourrierAssistance& courrier) {
    Remplir(courrier);
    EXPECT_TRUE(courrier.AvecBase);
    return true;
  });
  EXPECT_TRUE(EnvoyerBaseAssistance(boucle, registre));
  // The hook captures the test's context by reference, so it must not outlast the test.
  CrochetFicheAssistance().Retirer("essai");
  pair.reset();
  const std::vector<std::string> lignes = Lignes();
  // With neither reference nor label, nothing stands between the two blanks.
  EXPECT_TRUE(Contient(lignes, "Subject: KORVALE Radirir - Client :  - SAV"));
  EXPECT_FALSE(Contient(lignes, "attachment"));
  EXPECT_TRUE(Contient(lignes, "<TD><B>01 23 45 67 89 </B></TD>"));
}

TEST_F(CourrierAssistanceSmtp, SettingsThatCannotConnectAreAskedAgainUntilCancelled) {
  Demarrer(false);
  TypeParametresInternet p;
  // Starts from the settings Demarrer stored, so the port is the only difference.
  LireParametresInternet(p, registre);
  p.PortIpRadirir = 1;  // nobody listens there
  ASSERT_TRUE(EnregistrerParametresInternet(p, registre));
  int demandes = 0;
  TRestaurationCrochets<TCrochetUnique<bool(TypeParametresInternet&)>> restauration(DemandeParametresInternet());
  // Accepts the first request and cancels the second: the unchanged settings fail again, are asked
  // for again, and the count ends at 2.
  DemandeParametresInternet().Installer("essai", [&](TypeParametresInternet&) { return ++demandes < 2; });
  bool fiche = false;
  // The assignment is also the returned value: opening the window would be recorded and accepted.
  CrochetFicheAssistance().Installer("essai", [&](TCourrierAssistance&) { return fiche = true; });
  EXPECT_FALSE(EnvoyerBaseAssistance(boucle, registre));
  CrochetFicheAssistance().Retirer("essai");
  EXPECT_EQ(demandes, 2);
  EXPECT_FALSE(fiche);
  ASSERT_FALSE(afficheur.messages.empty());
  // Checks the beginning only, as what follows the parenthesis varies. The literal is split so
  // that the "c" is not read as part of the hexadecimal escape.
  EXPECT_EQ(afficheur.messages.back().rfind("La connexion avec le serveur SMTP a \xE9" "chou\xE9 (", 0), 0u);
}

}  // namespace
}  // namespace korvale
