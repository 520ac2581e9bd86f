/*
 * Tests the window that reads a site's ports over HTTP and then uploads a chosen file by FTP, with
 * a fake transport in place of the network. An upload starts in EnvoyerFichier, which gets the
 * site's answer and the file before DemarrerEnvoi is called. The window then calls AvancerEnvoi
 * from its timer, so uploads progress only when a test advances the headless session. The outcome
 * arrives through SurFinEnvoi and collects in issues, while the transport keeps what it was asked.
 * The port parser, the log's trimming and the stored upload settings are also tested.
 */
#include "screens/general/EcnPing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/BaseRegistre.h"
#include "screens/general/EcnParamGeneraux.h"
#include "tests/platform/AfficheurMessagesDeTest.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/InitialisationUI.h"

namespace korvale {
namespace {

// A transport that answers what the test says and records the upload asked; the upload takes
// `pas` steps of a 400-byte file, then ends as `accepte` says.
class TTransportPingEssai : public ITransportPing {
 public:
  // The four ports differ from one another, so a parser that mixed up two attributes would fail
  // the test.
  TReponseHttpPing reponse{true, 200, "OK",
                           "<SERVEUR PORT_FTP_SFTPN=\"2121\" PORT_UDP_SFTPN=\"5000\" FTP_SFTPS=\"990\" PORT_UDP_SFTPS=\"5001\"/>"};
  bool accepte = true;
  int pas = 3;
  std::vector<std::string> adresses;
  int envois = 0, avancees = 0, annulations = 0;
  TRequeteFtp requete;
  std::string fichierHote, fichierLocal;
  TReponseHttpPing Lire(const std::string& adresse) override {
    adresses.push_back(adresse);
    return reponse;
  }
  // Stores the trace callback because AvancerEnvoi calls it later, when the upload ends. It resets
  // restants and termine but not accepte, so a refusal set by a test or by AnnulerEnvoi holds for
  // later uploads until a test sets it back.
  bool DemarrerEnvoi(const TRequeteFtp& r, const std::string& hote, const std::string& local,
                     const std::function<void(const std::string&)>& t) override {
    ++envois;
    requete = r;
    fichierHote = hote;
    fichierLocal = local;
    trace = t;
    trace("> USER " + r.Utilisateur);
    trace("> PASS ****");
    restants = pas;
    termine = false;
    return true;
  }
  bool AvancerEnvoi(int64_t& envoye, int64_t& total) override {
    ++avancees;
    total = 400;
    if (termine) return false;
    if (restants > 0) {
      // With pas at 3 the successive calls give 100, 200 and 300. The call after them finds
      // restants at 0, ends the upload and leaves envoye untouched.
      envoye = 100 * (pas - --restants);
      return true;
    }
    termine = true;
    trace(accepte ? "< 226 Transfert termine" : "< 553 Envoi refuse");
    return false;
  }
  // Needs both flags: an upload still running is not yet a success, even with accepte true.
  bool EnvoiReussi() const override { return termine && accepte; }
  void AnnulerEnvoi() override {
    ++annulations;
    accepte = false;
    restants = 0;
  }

 private:
  std::function<void(const std::string&)> trace;
  int restants = 0;
  bool termine = false;
};

class Ping : public ::testing::Test {
 protected:
  void SetUp() override {
    InitialiserComposantsUI();
    DefinirAfficheurMessages(&afficheur);
    // The window comes after the UI initialisation, and TearDown deletes it before the UI is
    // finalised.
    fiche = new TFormPing(&Application());
    auto t = std::make_unique<TTransportPingEssai>();
    // The window takes ownership of the transport just below. This raw pointer lets the tests
    // reach it and is valid only until TearDown deletes the window.
    transport = t.get();
    fiche->Transport = std::move(t);
    // An empty choix plays the cancelled file dialog. It is read at each call, so a test can
    // change it between two uploads.
    fiche->ChoisirFichier = [this](std::string& f) { return choix.empty() ? false : (f = choix, true); };
    fiche->SurFinEnvoi = [this](bool envoye) { issues.push_back(envoye); };
    fiche->AdresseSite = "http://korvale.example/etab";
    fiche->Show();
  }
  void TearDown() override {
    delete fiche;
    DefinirAfficheurMessages(nullptr);
    FinaliserComposantsUI();
  }
  std::string Journal() const {
    std::string j;
    for (const std::string& l : fiche->DisplayMemo->Lines()) j += l + "\n";
    return j;
  }
  TSessionHeadless s;
  essai::TAfficheurMessagesDeTest afficheur;
  TFormPing* fiche = nullptr;
  TTransportPingEssai* transport = nullptr;
  std::string choix = "/tmp/envois/notes 3e B.zip";
  std::vector<bool> issues;  // the outcomes of the uploads, as they ended
};

TEST_F(Ping, TheSiteAnswerGivesTheFourPortsAndABadAnswerIsRefused) {
  const std::optional<TPortsSite> p = LirePortsSite(transport->reponse.Corps);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->PortFtpSftpn, 2121);
  EXPECT_EQ(p->PortUdpSftpn, 5000);
  EXPECT_EQ(p->FtpSftps, 990);
  EXPECT_EQ(p->PortUdpSftps, 5001);
  // Each entry breaks one rule, and a single bad port is enough to refuse the whole answer. 65536
  // is one past the highest port number, and the last entry gets its port from an entity declared
  // in a DOCTYPE.
  const char* mauvaises[] = {
      "",
      "pas du XML",
      "<S PORT_FTP_SFTPN=\"1\" PORT_UDP_SFTPN=\"2\" FTP_SFTPS=\"3\"/>",                              // one missing
      "<S PORT_FTP_SFTPN=\"x\" PORT_UDP_SFTPN=\"2\" FTP_SFTPS=\"3\" PORT_UDP_SFTPS=\"4\"/>",        // not an integer
      "<S PORT_FTP_SFTPN=\"99999999999\" PORT_UDP_SFTPN=\"2\" FTP_SFTPS=\"3\" PORT_UDP_SFTPS=\"4\"/>",  // too large
      "<S PORT_FTP_SFTPN=\"1\" PORT_UDP_SFTPN=\"65536\" FTP_SFTPS=\"3\" PORT_UDP_SFTPS=\"4\"/>",        // no port
      "<S PORT_FTP_SFTPN=\"1\" PORT_UDP_SFTPN=\"2\" FTP_SFTPS=\"-3\" PORT_UDP_SFTPS=\"4\"/>",
      "<S PORT_FTP_SFTPN=\"1",                                                                       // cut
      "<!DOCTYPE S [<!ENTITY e \"1\">]><S PORT_FTP_SFTPN=\"&e;\" PORT_UDP_SFTPN=\"2\" FTP_SFTPS=\"3\" PORT_UDP_SFTPS=\"4\"/>",
  };
  for (const char* x : mauvaises) EXPECT_FALSE(LirePortsSite(x)) << x;
}

TEST_F(Ping, AnHttpErrorShowsFailedWithCodeAndReasonAndSendsNothing) {
  transport->reponse = {true, 404, "Not Found", ""};
  EXPECT_FALSE(fiche->EnvoyerFichier());
  ASSERT_EQ(afficheur.messages.size(), 1u);
  EXPECT_EQ(afficheur.messages[0], "Failed : 404 Not Found");
  EXPECT_TRUE(fiche->PanelErreurPing->Visible());
  EXPECT_EQ(fiche->Height(), 382);
  // The HTTP error stops the sequence before DemarrerEnvoi is reached.
  EXPECT_EQ(transport->envois, 0);
  // A bad answer of a site that answers 200 is the same failure, without the message.
  transport->reponse = {true, 200, "OK", "<S/>"};
  EXPECT_FALSE(fiche->EnvoyerFichier());
  EXPECT_EQ(transport->envois, 0);
}

// The upload runs from the window's timer: the progress bar moves at each step while the window
// stays free, and the outcome comes when the upload ends.
TEST_F(Ping, TheUploadRunsFromTheTimerAndAnswersItsRealOutcomeUnderTheBareNameWithoutThePassword) {
  EXPECT_TRUE(fiche->EnvoyerFichier());
  EXPECT_TRUE(fiche->EnvoiEnCours());
  EXPECT_EQ(transport->adresses, std::vector<std::string>{"http://korvale.example/etab"});
  EXPECT_EQ(transport->fichierHote, "notes 3e B.zip");
  EXPECT_EQ(transport->fichierLocal, choix);
  EXPECT_EQ(transport->requete.Hote, "127.0.0.1");
  EXPECT_EQ(transport->requete.Port, 21);
  EXPECT_EQ(transport->requete.Utilisateur, "admin");
  EXPECT_EQ(transport->requete.MotDePasse, "vemu2718");
  EXPECT_EQ(transport->requete.DossierHote, "c:/caca/");
  EXPECT_EQ(fiche->Ports.FtpSftps, 990);
  EXPECT_EQ(transport->avancees, 0);  // nothing done before the loop turns
  // The range matches the 400-byte total the transport reports, so the bar's positions can be
  // compared directly with byte counts.
  fiche->Progression->SetRange(0, 400);
  std::vector<int32_t> positions;
  // The limit of 10 turns an upload that never ends into a failed comparison instead of an endless
  // loop.
  while (fiche->EnvoiEnCours() && positions.size() < 10) {
    s.advance(20);
    positions.push_back(fiche->Progression->Position());
  }
  // Three steps give 100, 200 and 300. The fourth advance meets the end of the upload, where the
  // transport reports no new count, and the bar stands full at 400.
  EXPECT_EQ(positions, (std::vector<int32_t>{100, 200, 300, 400}));
  EXPECT_EQ(issues, std::vector<bool>{true});
  // Refused by the server: the outcome is False; a second upload never starts while one runs.
  transport->accepte = false;
  // True here means only that the upload started; the refusal is known later, through issues.
  EXPECT_TRUE(fiche->EnvoyerFichier());
  EXPECT_FALSE(fiche->EnvoyerFichier());
  s.advance(200);
  EXPECT_FALSE(fiche->EnvoiEnCours());
  EXPECT_EQ(issues, (std::vector<bool>{true, false}));
  // A cancelled choice sends nothing.
  choix.clear();
  EXPECT_FALSE(fiche->EnvoyerFichier());
  // Two starts for four calls: the one made during an upload and the one with a cancelled choice
  // never reached the transport.
  EXPECT_EQ(transport->envois, 2);
  const std::string j = Journal();
  EXPECT_NE(j.find("Executing Requested Command"), std::string::npos);
  EXPECT_NE(j.find("PORT_FTP_SFTPN=2121 PORT_UDP_SFTPN=5000 FTP_SFTPS=990 PORT_UDP_SFTPS=5001"), std::string::npos);
  EXPECT_NE(j.find("< 553 Envoi refuse"), std::string::npos);
  // The transport's own trace masks the password, so this checks that the window adds it nowhere
  // in the log.
  EXPECT_EQ(j.find("vemu2718"), std::string::npos);
}

TEST_F(Ping, ClosingTheWindowCancelsTheUploadAsFailed) {
  // Fifty steps keep the upload running well past the advance below, so closing really interrupts
  // it.
  transport->pas = 50;
  ASSERT_TRUE(fiche->EnvoyerFichier());
  s.advance(40);
  fiche->Close();  // the window's close box: the 63-pixel window shows no button
  EXPECT_FALSE(fiche->Visible());
  EXPECT_EQ(transport->annulations, 1);
  EXPECT_FALSE(fiche->EnvoiEnCours());
  EXPECT_EQ(issues, std::vector<bool>{false});
  const int avancees = transport->avancees;
  s.advance(200);  // the timer is off
  EXPECT_EQ(transport->avancees, avancees);
}

TEST_F(Ping, TheLogDropsItsFiftyOldestLinesPastTwoHundred) {
  for (int i = 1; i <= 201; ++i) fiche->AjouterLigneJournal("ligne " + std::to_string(i));
  // The limit is tested before the line is added: the 201st call finds 200 lines, not more than
  // 200, and drops nothing.
  EXPECT_EQ(fiche->DisplayMemo->Lines().size(), 201u);  // 200 held: no drop yet
  fiche->AjouterLigneJournal("ligne 202");
  const std::vector<std::string> l = fiche->DisplayMemo->Lines();
  ASSERT_EQ(l.size(), 152u);
  EXPECT_EQ(l.front(), "ligne 51");
  EXPECT_EQ(l.back(), "ligne 202");
}

TEST_F(Ping, TheSettingsReplaceTheDefaultAccountAndFolder) {
  TBaseRegistre registre(std::string(::testing::TempDir()) + "/ping_registre");
  const char* cle = "Software\\Belcroft\\EnvoiTavisend";
  registre.EcrireChaine(TRuche::Machine, cle, "Hote", "ftp.etab.example");
  registre.EcrireEntier(TRuche::Machine, cle, "Port", 2121);
  registre.EcrireChaine(TRuche::Machine, cle, "Utilisateur", "envoi");
  registre.EcrireChaine(TRuche::Machine, cle, "MotDePasse", "autre");
  registre.EcrireChaine(TRuche::Machine, cle, "Dossier", "notes\\recues");
  const TRequeteFtp r = RequeteEnvoiTavisend(LireParametresEnvoiTavisend(registre));
  EXPECT_EQ(r.Hote, "ftp.etab.example");
  EXPECT_EQ(r.Port, 2121);
  EXPECT_EQ(r.Utilisateur, "envoi");
  EXPECT_EQ(r.MotDePasse, "autre");
  // Backslashes in the stored folder become forward slashes in the request.
  EXPECT_EQ(r.DossierHote, "notes/recues");
  registre.EcrireEntier(TRuche::Machine, cle, "Port", 70000);  // out of range: the default
  EXPECT_EQ(LireParametresEnvoiTavisend(registre).Port, 21);
}

}  // namespace
}  // namespace korvale
