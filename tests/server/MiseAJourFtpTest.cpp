#include "server/MiseAJourFtp.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <filesystem>
#include <map>

#include "ServeurFtpDeTest.h"
#include "backup/FauxGestionnaire.h"
#include "foundation/system/Registre.h"
#include "platform/BaseRegistre.h"
#include "server/KorVersion.h"
#include "server/TransportFtpCurl.h"

using namespace korvale;
using namespace korvale::test;
namespace fs = std::filesystem;

namespace {

// An Ed25519 key pair made for the test.
struct TCle {
  // The object owns this key and frees it in its destructor.
  EVP_PKEY* Cle = EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519");
  ~TCle() { EVP_PKEY_free(Cle); }
  // Gives the public half as PEM text, the form in which the settings hold it.
  std::string Publique() const {
    BIO* b = BIO_new(BIO_s_mem());
    PEM_write_bio_PUBKEY(b, Cle);
    char* d = nullptr;
    // The pointer leads into the BIO's own buffer, so the text is copied into a string before the
    // BIO is freed.
    long n = BIO_get_mem_data(b, &d);
    std::string s(d, static_cast<size_t>(n));
    BIO_free(b);
    return s;
  }
  std::string Signer(const std::string& donnees) const {
    EVP_MD_CTX* c = EVP_MD_CTX_new();
    // No digest is named because Ed25519 does its own hashing; OpenSSL requires a null digest here
    // and signs in a single call.
    EVP_DigestSignInit(c, nullptr, nullptr, nullptr, Cle);
    // An Ed25519 signature is 64 bytes long.
    std::string sig(64, '\0');
    size_t n = sig.size();
    EVP_DigestSign(c, reinterpret_cast<unsigned char*>(sig.data()), &n,
                   reinterpret_cast<const unsigned char*>(donnees.data()), donnees.size());
    EVP_MD_CTX_free(c);
    return sig;
  }
};

// A server folder held in memory; requests are recorded.
struct TFauxFtp : ITransportFtp {
  std::map<std::string, std::string> Listings;  // host -> listing
  // The key is the file name alone; neither the server nor the folder takes part in the lookup.
  std::map<std::string, std::string> Fichiers;  // host file -> content
  std::vector<std::string> Requetes;
  std::string DernierMotDePasse, DernierDossier;
  bool Lister(const TRequeteFtp& r, std::string& listing) override {
    // Recorded before the lookup, so that a server that fails also shows up in the request list.
    Requetes.push_back("LIST " + r.Hote);
    DernierMotDePasse = r.MotDePasse;
    DernierDossier = r.DossierHote;
    auto i = Listings.find(r.Hote);
    // A host without a listing plays the unreachable server.
    if (i == Listings.end()) return false;
    listing = i->second;
    return true;
  }
  bool Telecharger(const TRequeteFtp&, const std::string& hote, const std::string& local) override {
    Requetes.push_back("RETR " + hote);
    auto i = Fichiers.find(hote);
    // An unknown file fails without touching the local path, as a missing signature does in the
    // tests below.
    if (i == Fichiers.end()) return false;
    EcrireFichier(local, i->second);
    return true;
  }
};

// Keeps the arguments of the last launch and counts all of them; it reports success without
// running the program.
struct TFauxLanceur : ILanceurProgramme {
  std::string Programme;
  std::vector<std::string> Arguments;
  int Appels = 0;
  bool Lancer(const std::string& p, const std::vector<std::string>& a) override {
    ++Appels;
    Programme = p;
    Arguments = a;
    return true;
  }
};

// Answers each offer with Reponse and counts what the user would have seen, so a test can tell a
// silent check from one that speaks.
struct TFauxDialogue : IDialogueMiseAJour {
  bool Reponse = true;
  int Propositions = 0, AJour = 0;
  std::vector<std::string> Messages, Journal;
  bool Proposer(TEtatMaj, const TAnalyseListing&) override {
    ++Propositions;
    return Reponse;
  }
  void InformerAJour() override { ++AJour; }
  void Message(const std::string& m, const std::string&) override { Messages.push_back(m); }
  // Goes through AjouterTrace, so this log has the same length limit as the one tested below.
  void Tracer(const std::string& l) override { AjouterTrace(Journal, l); }
};

// Unix-style line: size at 32 (10 wide), month at 43, day at 47, name at 56.
std::string LigneUnix(const std::string& nom, const std::string& taille, const std::string& mois = "Mar",
                      const std::string& jour = "14") {
  std::string l = "-rw-r--r--   1 ftp      ftp     ";  // 33 characters: position 34 is next
  // With 31 characters in front, the size field starts at column 32, counted from 1. Size, month,
  // day and year then put the name at column 56, where the listing parser looks for it.
  l.resize(31, ' ');
  std::string t = taille;
  // Aligns the size to the right in ten columns; taille must not be longer than ten characters, or
  // the subtraction wraps.
  t.insert(0, 10 - t.size(), ' ');
  l += t + " " + mois + " " + jour + "  2026 " + nom;
  return l;
}

// Returns the same bytes on each call, so separate calls can supply the content, its size and its
// signature.
std::string Updater() { return std::string("#!/bin/sh\nexit 0\n"); }

struct MiseAJour : ::testing::Test {
  // Declared before the settings store, which lives inside this folder, so the folder is destroyed
  // after the store.
  TDossierTemporaire Dossier;
  TBaseRegistre Registre{Dossier / "registre"};
  TCle Cle;
  TFauxFtp Ftp;
  TFauxLanceur Lanceur;
  TFauxDialogue Dialogue;
  TParametresMiseAJour Parametres;
  void SetUp() override {
    // Connects the product-wide settings functions to this test's store, so that switching
    // automatic updates on or off stays inside the temporary folder.
    InitialiserRegistreProduit(DonnerInfosProduit, 10, &Registre);
    Parametres.Serveur1 = "ftp1.test";
    Parametres.Serveur2 = "ftp2.test";
    Parametres.Utilisateur = "compte";
    Parametres.MotDePasse = "secret123";
    Parametres.ClePublique = Cle.Publique();
    fs::create_directories(Dossier.Chemin / "prog");
  }
  // Runs before the fixture's members are destroyed, so the product settings let go of the store
  // while it still exists.
  void TearDown() override { LibererRegistreProduit(); }
  // Tests that change Parametres build a new check afterwards, so that it starts from the changed
  // settings.
  TVerificationMiseAJour Verif() {
    return TVerificationMiseAJour(Parametres, false, Ftp, Lanceur, Dialogue, Dossier / "prog",
                                  "/opt/korvale/korvale-server");
  }
  void Serveur(const std::string& updater, const std::string& signature) {
    // Only the second server gets a listing, so each check has to get past a failing first one.
    // The two line ends differ on purpose of coverage: one is CR LF, the other a bare LF.
    Ftp.Listings["ftp2.test"] = LigneUnix("KORfr1000111.zip", "12345678") + "\r\n" +
                                LigneUnix("majftp.dll", std::to_string(updater.size())) + "\n";
    // The signature is a separate file, named after the updater with .sig added.
    Ftp.Fichiers["majftp.dll"] = updater;
    Ftp.Fichiers["majftp.dll.sig"] = signature;
  }
  TArgumentsMiseAJour Args(bool auDemarrage) {
    TArgumentsMiseAJour a;
    a.AuDemarrage = auDemarrage;
    a.CodeProduit = "KOR";
    return a;
  }
};

}  // namespace

TEST(MiseAJourFtpListing, NumbersAndFolders) {
  // The parts are packed as decimal digits: 10 × 100000 + 0 × 10000 + 1 × 100 + 10 = 1000110. The
  // minor number has one digit, the last two parts have two each.
  EXPECT_EQ(NumeroVersion(10, 0, 1, 10), 1000110);
  EXPECT_EQ(NumeroVersion(10, 2, 12, 9), 1021209);
  int32_t a, b, c, d;
  DecoderNumeroVersion(1000110, a, b, c, d);
  EXPECT_EQ((std::vector<int32_t>{a, b, c, d}), (std::vector<int32_t>{10, 0, 1, 10}));
  // The folder takes the first two letters of the product code; the test variant puts tests/ in
  // front.
  EXPECT_EQ(DossierHoteMiseAJour("KOR", 10, 0, false), "KO/v10.0");
  EXPECT_EQ(DossierHoteMiseAJour("KOR", 10, 0, true), "tests/KO/v10.0");
}

TEST(MiseAJourFtpListing, OffersAndIgnoredLines) {
  const int32_t courant = 1000110;
  std::string l = LigneUnix("KORfr1000110.zip", "111") + "\n" +       // same build
                  LigneUnix("KORfr1000109.zip", "222") + "\n" +       // older
                  LigneUnix("KORen1000200.zip", "333") + "\n" +       // another language
                  LigneUnix("KORfr10002x0.zip", "444") + "\n" +       // not a plain number
                  "garbage\n\n";
  TAnalyseListing r = AnalyserListing(l, "KOR", "fr", courant, KOffreNouvelle, 0);
  EXPECT_FALSE(r.Offre);
  // With nothing newer in the listing, the best build stays at the current one and is not zero.
  EXPECT_EQ(r.Meilleure, courant);
  // The other mode also accepts the build that is already running, so the 1000110 line becomes an
  // offer.
  r = AnalyserListing(l, "KOR", "fr", courant, KOffreEgale, 0);
  EXPECT_TRUE(r.Offre);
  EXPECT_EQ(r.TailleTexte, "       111");

  l += LigneUnix("KORfr1000111.zip", "98765", "Nov", "07") + "\n";
  r = AnalyserListing(l, "KOR", "fr", courant, KOffreNouvelle, 0);
  EXPECT_TRUE(r.Offre);
  EXPECT_EQ(r.Meilleure, 1000111);
  // The month name is turned into a number and the day comes first: Nov 07 gives 07/11.
  EXPECT_EQ(r.DateTexte, "07/11");
  EXPECT_EQ(r.TailleTexte, "     98765");

  // DOS style: "mm-dd-yy  hh:mmAM   size name".
  std::string dos = "03-21-26  10:15AM              5432 KORfr1000120.zip\n"
                    "03-21-26  10:15AM               17 majftp.dll\n";
  // The last argument is the size of the local updater; it equals the 17 in the listing, so no
  // download is called for.
  r = AnalyserListing(dos, "KOR", "fr", courant, KOffreNouvelle, 17);
  EXPECT_TRUE(r.Offre);
  // DOS listings put the month first, so 03-21 becomes 21/03.
  EXPECT_EQ(r.DateTexte, "21/03");
  EXPECT_EQ(r.TailleTexte, "      5432");
  EXPECT_EQ(r.TailleUpdaterServeur, 17);
  EXPECT_FALSE(r.UpdaterATelecharger);  // same size as the local one
  EXPECT_TRUE(AnalyserListing(dos, "KOR", "fr", courant, KOffreNouvelle, 0).UpdaterATelecharger);
}

TEST(MiseAJourFtpListing, LogKeepsAtMost201Lines) {
  std::vector<std::string> j;
  for (int i = 0; i < 1000; ++i) {
    AjouterTrace(j, std::to_string(i));
    // Checked after each line, since the limit must hold at all times and not just at the end.
    ASSERT_LE(j.size(), 201u);
  }
  // Trimming must not cost the newest line.
  EXPECT_EQ(j.back(), "999");
}

TEST_F(MiseAJour, SignedUpdaterIsDownloadedVerifiedAndStartedWithItsArguments) {
  Serveur(Updater(), Cle.Signer(Updater()));
  auto v = Verif();
  // The whole path in one call: the first server fails, the second offers build 1000111, the
  // updater is fetched and verified, then launched.
  EXPECT_EQ(v.Verifier(Args(true)), TIssueMiseAJour::Lancee);
  // The first server failed, the second answered.
  EXPECT_EQ(Ftp.Requetes.front(), "LIST ftp1.test");
  EXPECT_EQ(Ftp.DernierDossier, "KO/v10.0");
  ASSERT_EQ(Lanceur.Appels, 1);
  EXPECT_EQ(Lanceur.Programme, Dossier / "prog/majftp.dll");
  // The updater receives its own name, the archive name without .zip, the size still padded to ten
  // columns, and the calling program's name without its folder.
  EXPECT_EQ(Lanceur.Arguments,
            (std::vector<std::string>{"majftp.dll", "KORfr1000111", "  12345678", "korvale-server"}));
  EXPECT_FALSE(fs::exists(Dossier / "prog/majftp.dll.part"));
  // The password travels to the transport only, never into the log.
  EXPECT_EQ(Ftp.DernierMotDePasse, "secret123");
  for (const auto& l : Dialogue.Journal) EXPECT_EQ(l.find("secret123"), std::string::npos) << l;

  // A local updater of the right size is not downloaded again, but is still verified.
  Ftp.Requetes.clear();
  EXPECT_EQ(v.Verifier(Args(true)), TIssueMiseAJour::Lancee);
  // The comparison is on the whole request, so fetching majftp.dll.sig again is allowed.
  for (const auto& r : Ftp.Requetes) EXPECT_NE(r, "RETR majftp.dll");
}

TEST_F(MiseAJour, UnsignedTamperedOrMissingUpdaterRunsNothing) {
  std::string falsifie = "#!/bin/sh\nrm -rf /\n";
  // Cuts the altered text from 19 to 17 bytes, the size of the genuine updater. The sizes then
  // agree, and only the signature can tell the two apart.
  falsifie.resize(Updater().size(), ' ');
  struct TCas { std::string Contenu, Signature; bool SignatureServeur; const char* Nom; };
  TCle autre;
  // Each case breaks one thing and keeps the rest valid: the content, the key, the presence of the
  // signature, or its length, with 63 bytes of 64.
  const std::vector<TCas> cas = {
      {falsifie, Cle.Signer(Updater()), true, "tampered"},
      {Updater(), autre.Signer(Updater()), true, "signed by another key"},
      {Updater(), "", false, "unsigned"},
      {Updater(), Cle.Signer(Updater()).substr(0, 63), true, "short signature"},
  };
  for (const TCas& c : cas) {
    // With no local copy, each case has to download the updater again.
    fs::remove(Dossier / "prog/majftp.dll");
    Serveur(c.Contenu, c.Signature);
    if (!c.SignatureServeur) Ftp.Fichiers.erase("majftp.dll.sig");
    auto v = Verif();
    EXPECT_EQ(v.Verifier(Args(false)), TIssueMiseAJour::VerificationEchouee) << c.Nom;
    EXPECT_EQ(Lanceur.Appels, 0) << c.Nom;
    // A refused download must leave nothing behind, neither under the final name nor as .part;
    // otherwise a later check could find it with the right size.
    EXPECT_FALSE(fs::exists(Dossier / "prog/majftp.dll")) << c.Nom;
    EXPECT_FALSE(fs::exists(Dossier / "prog/majftp.dll.part")) << c.Nom;
  }
  // A local updater that was altered after a good download is refused as well.
  Serveur(Updater(), Cle.Signer(Updater()));
  // This copy has the listed size, so it is not replaced by a download; the signature check alone
  // has to stop it.
  EcrireFichier(Dossier / "prog/majftp.dll", falsifie);
  auto v = Verif();
  EXPECT_EQ(v.Verifier(Args(false)), TIssueMiseAJour::VerificationEchouee);
  EXPECT_EQ(Lanceur.Appels, 0);
  // No public key in the settings: nothing can verify.
  Parametres.ClePublique.clear();
  fs::remove(Dossier / "prog/majftp.dll");
  // Without a key the check must fail, even though the server offers a correctly signed updater.
  auto w = Verif();
  EXPECT_EQ(w.Verifier(Args(false)), TIssueMiseAJour::VerificationEchouee);
  EXPECT_EQ(Lanceur.Appels, 0);
}

TEST_F(MiseAJour, SwitchedOffUnreachableLatestAndRefused) {
  Serveur(Updater(), Cle.Signer(Updater()));
  int crochet = 0;
  // The hook refers to a local variable, so it is removed by its name before the test ends.
  CrochetEtatMiseAJour().Installer("essai", [&] { ++crochet; });
  EXPECT_TRUE(EstMiseAJourAutomatique());
  BasculerMiseAJourAutomatique();
  EXPECT_FALSE(EstMiseAJourAutomatique());
  // The switch is kept as text in the session settings, and one change calls the hook once.
  EXPECT_EQ(LireValeurSession("MAJ Automatique"), "0");
  EXPECT_EQ(crochet, 1);
  CrochetEtatMiseAJour().Retirer("essai");
  auto v = Verif();
  EXPECT_EQ(v.Verifier(Args(true)), TIssueMiseAJour::Desactivee);
  // The switch is looked at before the network: no server was contacted.
  EXPECT_TRUE(Ftp.Requetes.empty());
  // Switched on again, as the remaining steps need a check that really runs.
  ModifierMiseAJourAutomatique(true);

  // Latest build: silent at start-up, told on request.
  Ftp.Listings["ftp2.test"] = LigneUnix("KORfr1000110.zip", "1");
  // The listing holds only build 1000110, the one that is running. Both calls give the same
  // result; only the one on request informs the user.
  EXPECT_EQ(v.Verifier(Args(true)), TIssueMiseAJour::RienAProposer);
  EXPECT_EQ(Dialogue.AJour, 0);
  EXPECT_EQ(v.Verifier(Args(false)), TIssueMiseAJour::RienAProposer);
  EXPECT_EQ(Dialogue.AJour, 1);

  // No server answers: a message on request only.
  Ftp.Listings.clear();
  EXPECT_EQ(v.Verifier(Args(true)), TIssueMiseAJour::ServeurInjoignable);
  EXPECT_TRUE(Dialogue.Messages.empty());
  EXPECT_EQ(MettreAJourSurDemande(v, Dialogue, false, "KOR"), TIssueMiseAJour::ServeurInjoignable);
  // The single entry comes from the request, since the list was still empty after the start-up
  // check.
  EXPECT_EQ(Dialogue.Messages, (std::vector<std::string>{"WinMajFtpVerifiezLEtat"}));
  // The servers are still unreachable here, so this answer takes precedence over their failure.
  EXPECT_EQ(MettreAJourSurDemande(v, Dialogue, true, "KOR"), TIssueMiseAJour::EnregistrerAvant);

  Serveur(Updater(), Cle.Signer(Updater()));
  Dialogue.Reponse = false;
  // The updater on the server is valid, so the user's refusal alone prevents the launch.
  EXPECT_EQ(v.Verifier(Args(false)), TIssueMiseAJour::Refusee);
  EXPECT_EQ(Lanceur.Appels, 0);

  EXPECT_FALSE(EstConfigurationTest(Registre));
  // The test configuration is a value of the current user, while the update account below is read
  // from the machine part of the store.
  Registre.EcrireChaine(TRuche::UtilisateurCourant, KCleUsageInterne, "TestMAJAuto", "1");
  EXPECT_TRUE(EstConfigurationTest(Registre));
  Registre.EcrireChaine(TRuche::Machine, KCleMiseAJour, "MotDePasse", "abc");
  EXPECT_EQ(LireParametresMiseAJour(Registre).MotDePasse, "abc");
}

// The whole check against an FTP server on the loopback, through the real transport.
TEST_F(MiseAJour, LoopbackServerOffersTheNewerBuildAndOnlyASignedUpdaterIsStarted) {
  TServeurFtpDeTest serveur;
  TTransportFtpCurl transport;
  const std::string dossier = "KO/v10.0";
  Parametres.Serveur1 = "127.0.0.1";
  Parametres.Serveur2.clear();
  // The server picks its port at run time, so the settings must take it from there.
  Parametres.Port = serveur.Port();
  // Publishes one state of the server folder. A null signature also removes the file left by the
  // case before, so the unsigned case really has none.
  auto publier = [&](const std::string& updater, const std::string* signature) {
    serveur.DefinirListing(dossier, LigneUnix("KORfr1000109.zip", "1") + "\r\n" +
                                        LigneUnix("KORfr1000111.zip", "12345678") + "\r\n" +
                                        LigneUnix("majftp.dll", std::to_string(updater.size())) + "\r\n");
    serveur.Deposer(dossier, "majftp.dll", updater);
    if (signature)
      serveur.Deposer(dossier, "majftp.dll.sig", *signature);
    else
      serveur.Retirer(dossier, "majftp.dll.sig");
  };
  std::string falsifie = "#!/bin/sh\nrm -rf /\n";
  falsifie.resize(Updater().size(), ' ');
  // Held in named strings because the cases keep pointers to the signatures.
  const std::string bonne = Cle.Signer(Updater());
  TCle autre;
  const std::string etrangere = autre.Signer(Updater());
  struct TCas { const char* Nom; std::string Contenu; const std::string* Signature; };
  for (const TCas& c : {TCas{"tampered", falsifie, &bonne}, TCas{"unsigned", Updater(), nullptr},
                        TCas{"another key", Updater(), &etrangere}}) {
    publier(c.Contenu, c.Signature);
    fs::remove(Dossier / "prog/majftp.dll");
    TVerificationMiseAJour v(Parametres, false, transport, Lanceur, Dialogue, Dossier / "prog", "korvale-server");
    EXPECT_EQ(v.Verifier(Args(false)), TIssueMiseAJour::VerificationEchouee) << c.Nom;
    EXPECT_EQ(Dialogue.Propositions, 1) << c.Nom;  // the newer build was found and offered
    // Reset for the next case, which expects exactly one offer again.
    Dialogue.Propositions = 0;
    EXPECT_EQ(Lanceur.Appels, 0) << c.Nom;
    EXPECT_FALSE(fs::exists(Dossier / "prog/majftp.dll")) << c.Nom;
    EXPECT_FALSE(fs::exists(Dossier / "prog/majftp.dll.part")) << c.Nom;
  }

  publier(Updater(), &bonne);
  TVerificationMiseAJour v(Parametres, false, transport, Lanceur, Dialogue, Dossier / "prog", "korvale-server");
  EXPECT_EQ(v.Verifier(Args(true)), TIssueMiseAJour::Lancee);
  // The count covers the whole test, so it also shows that none of the refused cases launched
  // anything.
  ASSERT_EQ(Lanceur.Appels, 1);
  EXPECT_EQ(Lanceur.Arguments,
            (std::vector<std::string>{"majftp.dll", "KORfr1000111", "  12345678", "korvale-server"}));
  // Shows that the transfer kept the file byte for byte.
  EXPECT_EQ(LireFichier(Dossier / "prog/majftp.dll"), Updater());

  // A refused login: the server is unreachable for the check, nothing is offered.
  Parametres.MotDePasse = "mauvais";
  TVerificationMiseAJour refus(Parametres, false, transport, Lanceur, Dialogue, Dossier / "prog", "korvale-server");
  EXPECT_EQ(refus.Verifier(Args(false)), TIssueMiseAJour::ServeurInjoignable);
  EXPECT_EQ(Dialogue.Messages, (std::vector<std::string>{"WinMajFtpVerifiezLEtat"}));
  // Still the one launch from the valid update above.
  EXPECT_EQ(Lanceur.Appels, 1);
}

TEST_F(MiseAJour, PortAndAccountComeFromTheSettings) {
  // 21, the standard FTP port, is the default while no port is stored.
  EXPECT_EQ(LireParametresMiseAJour(Registre).Port, 21);
  Registre.EcrireEntier(TRuche::Machine, KCleMiseAJour, "Port", 2121);
  EXPECT_EQ(LireParametresMiseAJour(Registre).Port, 2121);
  Registre.EcrireEntier(TRuche::Machine, KCleMiseAJour, "Port", 70000);
  // 70000 is above 65535, so the default is used in place of a truncated number.
  EXPECT_EQ(LireParametresMiseAJour(Registre).Port, 21);
}

// The update as the application runs it: settings from the store, the exchange in the window's log.
TEST_F(MiseAJour, WiredUpdateReadsItsSettingsAndLogsTheExchangeWithoutThePassword) {
  TServeurFtpDeTest serveur;
  serveur.DefinirListing("KO/v10.0", LigneUnix("KORfr1000111.zip", "12345678") + "\r\n" +
                                         LigneUnix("majftp.dll", std::to_string(Updater().size())) + "\r\n");
  // The settings go into the store and not into Parametres, because this class reads them from
  // there itself.
  Registre.EcrireChaine(TRuche::Machine, KCleMiseAJour, "Serveur1", "127.0.0.1");
  Registre.EcrireEntier(TRuche::Machine, KCleMiseAJour, "Port", static_cast<uint32_t>(serveur.Port()));
  Registre.EcrireChaine(TRuche::Machine, KCleMiseAJour, "Utilisateur", "compte");
  Registre.EcrireChaine(TRuche::Machine, KCleMiseAJour, "MotDePasse", "secret123");
  Registre.EcrireChaine(TRuche::Machine, KCleMiseAJour, "ClePublique", Cle.Publique());
  Dialogue.Reponse = false;  // nothing is started by this test
  TMiseAJourFtp maj(Registre, Dialogue, Dossier / "prog", "korvale-server");
  EXPECT_EQ(maj.MettreAJourSurDemande(false, "KOR"), TIssueMiseAJour::Refusee);
  EXPECT_EQ(Dialogue.Propositions, 1);
  bool pass = false;
  for (const std::string& l : Dialogue.Journal) {
    EXPECT_EQ(l.find("secret123"), std::string::npos) << l;
    // The masked line must be present: without it, a log that recorded nothing would pass the
    // password search as well.
    pass = pass || l == "> PASS ****";
  }
  EXPECT_TRUE(pass);
  // A cancel of an earlier check does not stop the next one.
  maj.Transport().Annuler();
  EXPECT_EQ(maj.Verifier(Args(false)), TIssueMiseAJour::Refusee);
  // The free function must give the same answer when it is handed the inner check directly.
  EXPECT_EQ(MettreAJourSurDemande(maj.Verification(), Dialogue, false, "KOR"), TIssueMiseAJour::Refusee);

  // The start-up check without a window: the offer is written, nothing is installed.
  std::vector<std::string> lignes;
  auto ecrire = [&](const std::string& l) { lignes.push_back(l); };
  // There is no one to ask in this mode, so an available update ends as refused.
  EXPECT_EQ(VerifierMiseAJourAuDemarrage(Registre, "KOR", Dossier / "prog", ecrire), TIssueMiseAJour::Refusee);
  EXPECT_EQ(lignes, (std::vector<std::string>{"Mise \xE0 jour disponible : version 10.0.1.11 du 14/03"}));
  EXPECT_FALSE(fs::exists(Dossier / "prog/majftp.dll"));
  ModifierMiseAJourAutomatique(false);
  EXPECT_EQ(VerifierMiseAJourAuDemarrage(Registre, "KOR", Dossier / "prog", ecrire), TIssueMiseAJour::Desactivee);
  ModifierMiseAJourAutomatique(true);
  Registre.EcrireChaine(TRuche::Machine, KCleMiseAJour, "Serveur1", "");
  EXPECT_EQ(VerifierMiseAJourAuDemarrage(Registre, "KOR", Dossier / "prog", ecrire),
            TIssueMiseAJour::ServeurInjoignable);
  // The one line is the offer; the checks that were switched off or found no server added nothing.
  EXPECT_EQ(lignes.size(), 1u);  // silent at start-up
}
