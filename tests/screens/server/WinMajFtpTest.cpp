/*
 * Runs the update window against an FTP server on the loopback address, with a registry in a
 * temporary folder and a launcher that only records. A test publishes an archive name in the
 * server's listing, queues a script, then starts the check; the script inspects the window and
 * dismisses it, which lets the call return its outcome. Scripts must therefore be queued before
 * the call. The remaining tests cover a server that stays silent and the building of the
 * improvements link.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <optional>

#include "server/backup/FauxGestionnaire.h"
#include "foundation/system/Registre.h"
#include "platform/BaseRegistre.h"
#include "screens/server/WinMajFtp.h"
#include "server/KorVersion.h"
#include "server/ServeurFtpDeTest.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/InitialisationUI.h"
#include "ui/forms/AjustementFiches.h"
#include "ui/ReferencesImages.h"

namespace korvale {
namespace {

// Unix-style listing line: size at 32 (10 wide), month at 43, day at 47, name at 56.
std::string MajLigneUnix(const std::string& nom, const std::string& taille) {
  std::string l = "-rw-r--r--   1 ftp      ftp     ";
  // Brought to exactly 31 characters, so the size field begins at position 32, counting from 1.
  l.resize(31, ' ');
  std::string t = taille;
  // Right-aligns the size: "12345678" gets two blanks in front. The text must not exceed 10
  // characters, as the subtraction is unsigned.
  t.insert(0, 10 - t.size(), ' ');
  return l + t + " Mar 14  2026 " + nom;
}

// Stands in for the program launcher: keeps the arguments of each call and reports success without
// starting anything.
struct TLanceurMaj : ILanceurProgramme {
  std::vector<std::vector<std::string>> appels;
  bool Lancer(const std::string&, const std::vector<std::string>& a) override {
    appels.push_back(a);
    return true;
  }
};

// Members are built in declaration order, so the folder exists before the registry placed inside
// it.
struct EcranMaj : ::testing::Test {
  test::TDossierTemporaire Dossier;
  TBaseRegistre Registre{Dossier / "registre"};
  test::TServeurFtpDeTest Serveur;
  TLanceurMaj Navigateur;
  void SetUp() override {
    InitialiserComposantsUI();
    InitialiserRegistreProduit(DonnerInfosProduit, 10, &Registre);
    Registre.EcrireChaine(TRuche::Machine, KCleMiseAJour, "Serveur1", "127.0.0.1");
    // The test server's port is known only at run time, so it goes through the registry like the
    // other settings.
    Registre.EcrireEntier(TRuche::Machine, KCleMiseAJour, "Port", static_cast<uint32_t>(Serveur.Port()));
    Registre.EcrireChaine(TRuche::Machine, KCleMiseAJour, "Utilisateur", "compte");
    Registre.EcrireChaine(TRuche::Machine, KCleMiseAJour, "MotDePasse", "secret123");
    Registre.EcrireChaine(TRuche::Machine, KCleMiseAJour, "SiteAmeliorations", "https://maj.exemple.fr");
    std::filesystem::create_directories(Dossier.Chemin / "prog");
    // Set for each test, because one of them switches the start-up check off.
    ModifierMiseAJourAutomatique(true);
  }
  // Runs before the members are destroyed, so the product registry is released while Registre,
  // whose address SetUp gave it, still exists.
  void TearDown() override { LibererRegistreProduit(); }
  void Publier(const std::string& archive) {
    Serveur.DefinirListing("KO/v10.0", MajLigneUnix(archive, "12345678") + "\r\n");
  }
  TArgumentsMiseAJour Args(bool auDemarrage) {
    TArgumentsMiseAJour a;
    a.AuDemarrage = auDemarrage;
    a.CodeProduit = "KOR";
    return a;
  }
};

TEST_F(EcranMaj, SearchesInStateZeroThenOffersANewerBuildOnRequest) {
  TSessionHeadless s;
  Publier("KORfr1000111.zip");
  TEcranMaj ecran(&Application(), Registre, Dossier / "prog", "korvale-server", &Navigateur);
  bool vuEnRecherche = false;
  ecran.MiseAJour().Transport().DefinirSurAttente([&] {
    // Latched with an or: one wait that finds the search state is enough, and later waits in
    // another state do not undo it.
    vuEnRecherche = vuEnRecherche || (ecran.Visible() && ecran.Etat == TEtatMaj::Recherche && ecran.Height() == 64 &&
                                      !ecran.BtnInstaller->Visible());
    return true;
  });
  s.script("proposition", [&](TSessionHeadless& x) {
    EXPECT_EQ(ecran.Etat, TEtatMaj::TrouveSurDemande);
    EXPECT_EQ(ecran.Height(), 187);
    EXPECT_TRUE(ecran.BtnInstaller->Visible() && ecran.BtnInstaller->Enabled());
    EXPECT_NE(ecran.LabelVersionDisponible->Caption().find("0.1.11"), std::string::npos);
    // The date comes from the listing line, where MajLigneUnix writes "Mar 14".
    EXPECT_NE(ecran.LabelDateMaj->Caption().find("14/03 sur le site."), std::string::npos) << ecran.LabelDateMaj->Caption();
    x.click(ecran.LienHypertexte);
    VerifierImageReference(x, ecran, "ecran_maj_proposition");
    x.click("BtnAnnuler");
  });
  EXPECT_EQ(ecran.MettreAJourSurDemande(false, "KOR"), TIssueMiseAJour::Refusee);
  EXPECT_TRUE(vuEnRecherche);
  // Zero proves that the script ran; otherwise its expectations would have been skipped without a
  // failure.
  EXPECT_EQ(s.pendingScripts(), 0u);
  ASSERT_EQ(Navigateur.appels.size(), 1u);
  EXPECT_EQ(Navigateur.appels[0],
            (std::vector<std::string>{"xdg-open", "https://maj.exemple.fr/ameliorations-ko.php?lg=fr&version=10.0.1.11"}));
  // The password written by SetUp must appear in no line of the window's journal.
  for (const std::string& l : ecran.Journal) EXPECT_EQ(l.find("secret123"), std::string::npos) << l;
}

TEST_F(EcranMaj, TheLatestBuildShowsStateThreeOnRequestAndNothingAtStartUp) {
  TSessionHeadless s;
  Publier("KORfr1000110.zip");
  TEcranMaj ecran(&Application(), Registre, Dossier / "prog", "korvale-server", &Navigateur);
  EXPECT_EQ(ecran.Verifier(Args(true)), TIssueMiseAJour::RienAProposer);   // no script: nothing shown
  s.script("a jour", [&](TSessionHeadless& x) {
    EXPECT_EQ(ecran.Etat, TEtatMaj::RienAProposer);
    EXPECT_FALSE(ecran.BtnInstaller->Enabled());
    EXPECT_EQ(ecran.BtnAnnuler->Left(), 408);
    x.click("BtnAnnuler");
  });
  EXPECT_EQ(ecran.Verifier(Args(false)), TIssueMiseAJour::RienAProposer);
  // The start-up check switched off reads nothing.
  ModifierMiseAJourAutomatique(false);
  // Comparing the command count before and after shows that the disabled check did not even talk
  // to the server.
  const size_t commandes = Serveur.Commandes().size();
  EXPECT_EQ(ecran.Verifier(Args(true)), TIssueMiseAJour::Desactivee);
  EXPECT_EQ(Serveur.Commandes().size(), commandes);
  ModifierMiseAJourAutomatique(true);
}

// One window through the states in turn: each shows its own lines whatever an earlier state
// hid (nothing offered hides the date's line and the hint; the equal build the alert box, the
// link and the hint), every line shown stands inside the window and clear of the buttons, and
// the buttons stand as far under the lowest line shown in every state: the window's height
// follows what the state shows (the equal build found on request once kept the height of the
// full offer, an empty band over its buttons).
TEST_F(EcranMaj, EachStateShowsItsLinesAgainAfterAnotherHidThem) {
  TSessionHeadless s;
  TEcranMaj ecran(&Application(), Registre, Dossier / "prog", "korvale-server", &Navigateur);
  // The order matters, as one window goes through all the rows. The third hides the alert box, the
  // link and the hint, and the fourth, identical to the second, must bring them back. Archive
  // 1000110 is offered only where KOffreEgale is set: the first row finds nothing to propose, the
  // last one proposes it.
  const struct {
    const char* archive;
    bool auDemarrage;
    uint8_t offre;
    TEtatMaj etat;
    bool date, alerte, lien, indication, installer;
  } cas[] = {
      {"KORfr1000110.zip", false, KOffreNouvelle, TEtatMaj::RienAProposer, false, true, false, false, false},
      {"KORfr1000111.zip", true, KOffreNouvelle, TEtatMaj::TrouveAuDemarrage, true, true, true, true, true},
      {"KORfr1000110.zip", true, KOffreNouvelle | KOffreEgale, TEtatMaj::TrouveAuDemarrage, true, false, false, false, true},
      {"KORfr1000111.zip", true, KOffreNouvelle, TEtatMaj::TrouveAuDemarrage, true, true, true, true, true},
      {"KORfr1000111.zip", false, KOffreNouvelle, TEtatMaj::TrouveSurDemande, true, true, true, false, true},
      {"KORfr1000110.zip", false, KOffreNouvelle | KOffreEgale, TEtatMaj::TrouveSurDemande, true, false, false, false, true},
  };
  int32_t rang = 0;
  // The first case sets the reference gap, so the test compares the states with each other and
  // fixes no pixel value.
  std::optional<int32_t> ecartPremier;
  for (const auto& c : cas) {
    const std::string nom = "cas " + std::to_string(++rang);
    Publier(c.archive);
    s.script(nom, [&](TSessionHeadless& x) {
      EXPECT_EQ(ecran.Etat, c.etat) << nom;
      const std::pair<TControl*, bool> lignes[] = {{ecran.LabelDateMaj, c.date},
                                                   {ecran.CBAlerteMaj, c.alerte},
                                                   {ecran.LienHypertexte, c.lien},
                                                   {ecran.LabelIndicationMenuAssistance, c.indication},
                                                   {ecran.BtnInstaller, c.installer}};
      // The version label is not in the table, so the search for the lowest line starts from its
      // bottom edge.
      int32_t bas = ecran.LabelVersionDisponible->Top() + ecran.LabelVersionDisponible->Height();
      for (const auto& [controle, visible] : lignes) {
        EXPECT_EQ(controle->Visible(), visible) << nom << " " << controle->Name();
        if (visible) {
          EXPECT_LE(controle->Top() + controle->Height(), ecran.ClientHeight()) << nom << " " << controle->Name();
          // The install button is left out, since the gap is measured from the text lines down to
          // the buttons.
          if (controle != ecran.BtnInstaller) bas = std::max(bas, controle->Top() + controle->Height());
        }
      }
      const int32_t ecart = ecran.BtnAnnuler->Top() - bas;
      if (!ecartPremier) ecartPremier = ecart;
      EXPECT_EQ(ecart, *ecartPremier) << nom << ": the buttons' gap under the lowest line";
      for (const std::string& faute : ControlerAjustementFiche(ecran)) ADD_FAILURE() << nom << ": " << faute;
      x.snapshot(ecran, essai::CheminEssai("ecran_maj_etats_" + std::to_string(rang) + ".png"));
      x.click("BtnAnnuler");
    });
    TArgumentsMiseAJour a = Args(c.auDemarrage);
    a.ModeOffre = c.offre;
    ecran.Verifier(a);
    // The expectations live in the script, so a window that never opened would otherwise pass
    // unnoticed.
    EXPECT_EQ(s.pendingScripts(), 0u) << nom;
  }
}

TEST_F(EcranMaj, CancelStopsAStalledListing) {
  TSessionHeadless s;
  // A server that takes the connection and never greets.
  const int muet = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(muet, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  // No accept is needed: the kernel completes connections into the backlog, and the client then
  // waits for a greeting.
  ASSERT_EQ(::listen(muet, 4), 0);
  // The bind left the port at 0, so the system picked a free one; getsockname reads it back into
  // the address.
  socklen_t n = sizeof a;
  ::getsockname(muet, reinterpret_cast<sockaddr*>(&a), &n);
  Registre.EcrireEntier(TRuche::Machine, KCleMiseAJour, "Port", ntohs(a.sin_port));
  TEcranMaj ecran(&Application(), Registre, Dossier / "prog", "korvale-server", &Navigateur);
  int attentes = 0;
  ecran.MiseAJour().Transport().DefinirSurAttente([&] {
    // Clicks once, at the third wait, when the exchange is already stalled; an equality test keeps
    // later waits from clicking again.
    if (++attentes == 3) s.click("BtnAnnuler");
    return true;
  });
  s.scriptResult(mrOk);   // the server could not be reached
  const auto debut = std::chrono::steady_clock::now();
  EXPECT_EQ(ecran.MettreAJourSurDemande(false, "KOR"), TIssueMiseAJour::ServeurInjoignable);
  // Bounds the elapsed time, so a cancel that took effect only after a long wait would fail.
  EXPECT_LT(std::chrono::steady_clock::now() - debut, std::chrono::seconds(8));
  // The caller gets the same outcome as for an unreachable server; the transport's status is what
  // tells the cancel apart.
  EXPECT_EQ(ecran.MiseAJour().Transport().DernierStatut(), TStatutFtp::Annulee);
  ::close(muet);
}

TEST(EcranMajAdresse, TheImprovementsLinkNeedsAPlainWebHost) {
  // The site's final slash is not doubled, and both codes end up in lower case: "KO" gives
  // ameliorations-ko.php and "FR" gives lg=fr.
  EXPECT_EQ(AdresseAmeliorations("http://maj.exemple.fr/", "KO", "FR", 1000111),
            "http://maj.exemple.fr/ameliorations-ko.php?lg=fr&version=10.0.1.11");
  // Each of these gives an empty address: no site, no scheme, a scheme other than web, a query
  // already present, a blank, or shell characters in the host.
  for (const char* site : {"", "maj.exemple.fr", "file:///etc/passwd", "https://a.fr/x?y", "https://a b.fr",
                           "javascript:alert(1)", "https://$(reboot)"})
    EXPECT_EQ(AdresseAmeliorations(site, "KO", "fr", 1000111), "") << site;
}

}  // namespace
}  // namespace korvale
