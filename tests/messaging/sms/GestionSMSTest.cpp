// The SMS gateway's requests against the gateway peer (tests/peers/sms_gateway.py): slices of
// 100, the request's form, each kind of answer, the proxy, and the SMS identifiers.
#include "messaging/sms/GestionSMS.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/system/DateHeure.h"
#include "foundation/text/ChaineUnicode.h"
#include "messaging/mail/ParametresInternet.h"
#include "platform/AffichageMessage.h"
#include "tests/messaging/sms/PasserelleDeTest.h"
#include "tests/platform/AfficheurMessagesDeTest.h"

namespace korvale {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

using essai::TRequeteRecue;

// Runs a gateway peer for a test and captures what the user would be shown. Demarrer starts the
// peer, Envoyer sends through the code under test, then Requetes tells what the peer received and
// Messages what was displayed. Demarrer has to come before Requetes, which uses the peer without
// checking that there is one.
class PasserelleSMS : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process number keeps apart the folders of test programs running at the same time.
    dossier = fs::temp_directory_path() / ("korvale-sms-" + std::to_string(::getpid()));
    // Clears what an interrupted run with the same process number may have left, so the store
    // starts empty.
    fs::remove_all(dossier);
    fs::create_directories(dossier);
    registre = std::make_unique<TBaseRegistre>((dossier / "registre").string());
    DefinirAfficheurMessages(&afficheur);
  }
  void TearDown() override {
    // The display hook holds the address of a member, so it is removed before the fixture goes
    // away.
    DefinirAfficheurMessages(nullptr);
    // The peer was given a reference to the store, so it goes first; the store goes before the
    // folder that holds its files.
    pair.reset();
    registre.reset();
    fs::remove_all(dossier);
  }
  // Starts the peer with these answers; the settings point at it.
  void Demarrer(const std::string& reponses, const std::vector<std::string>& autres = {}) {
    // The old peer is ended before the new one is built. The assignment alone would create the
    // second while the first still ran, both using the same log file.
    pair.reset();
    pair = std::make_unique<essai::TPasserelleDeTest>(dossier / "passerelle.log", *registre, reponses, autres);
    // A failed assertion leaves this method only; the calling test goes on and fails in its turn.
    ASSERT_TRUE(pair->Pret()) << "the gateway peer did not start";
  }
  std::vector<TRequeteRecue> Requetes() const { return pair->Requetes(); }
  static TypeListeSMSAEnvoyer Liste(uint32_t nombre, const std::string& message = "Bonjour") {
    TypeListeSMSAEnvoyer liste(nombre);
    for (uint32_t i = 0; i < nombre; ++i) {
      char id[16];
      // Twelve fixed digits, three for the number and the final zero fill the sixteen bytes
      // exactly. Entry 7 gives 261215040000007; identifiers repeat beyond a thousand entries.
      std::snprintf(id, sizeof id, "261215040000%.3u", i % 1000);
      liste[i].Identifiant = id;
      // Adding 1000 keeps the last part at four digits: entry 0 gives +33612341000.
      liste[i].Telephone = "+3361234" + std::to_string(1000 + i);
      liste[i].Message = message;
    }
    return liste;
  }
  bool Envoyer(TypeListeSMSAEnvoyer& liste) {
    uint32_t nombre = static_cast<uint32_t>(liste.size());
    TypeEnteteSMS entete;
    entete.Client = "C-0042";
    entete.Etablissement = "0751234A";
    return EnvoyerListeSMS(entete, nombre, liste, *registre);
  }
  // Joined into one text so that a test can search all messages at once and print them when it
  // fails.
  std::string Messages() const {
    std::string tout;
    for (const std::string& m : afficheur.messages) tout += m + "|";
    return tout;
  }

  fs::path dossier;
  std::unique_ptr<TBaseRegistre> registre;
  std::unique_ptr<essai::TPasserelleDeTest> pair;
  essai::TAfficheurMessagesDeTest afficheur;
};

TEST_F(PasserelleSMS, AListGoesInRequestsOfAHundredInTheGatewaysForm) {
  Demarrer("0");
  // Each message has 201 characters, its accented letter last, so the cut at 160 leaves only the
  // letter a.
  TypeListeSMSAEnvoyer liste = Liste(250, std::string(200, 'a') + "\xE9");
  // One short text with the characters XML has to escape, accented letters and byte 80.
  liste[7].Message = "Caf\xE9 & <th\xE9> \x80";
  ASSERT_TRUE(Envoyer(liste)) << Messages();
  EXPECT_TRUE(afficheur.messages.empty()) << Messages();

  const std::vector<TRequeteRecue> requetes = Requetes();
  ASSERT_EQ(requetes.size(), 3u);
  // 250 entries give slices of 100, 100 and 50.
  const size_t attendus[] = {100, 100, 50};
  for (size_t r = 0; r < 3; ++r) {
    const TRequeteRecue& q = requetes[r];
    EXPECT_EQ(q.Erreur, "");
    // Stops here on a wrong count, since entries are reached by index further down.
    ASSERT_EQ(q.SMS.size(), attendus[r]);
    // EnTete is read by position: path, protocol, then the headers, and the XML declaration at 7.
    // Position 6, the verdict on the proxy's password, is checked in the proxy test.
    EXPECT_EQ(q.EnTete[0], CHEMIN_REQUETE_SMS);
    EXPECT_EQ(q.EnTete[1], "HTTP/1.0");
    EXPECT_EQ(q.EnTete[2], "Mozilla/3.0 (compatible; Indy Library)");
    EXPECT_EQ(q.EnTete[3], "text/html, */*");
    EXPECT_EQ(q.EnTete[4], "application/xml");
    EXPECT_EQ(q.EnTete[5], "");
    EXPECT_EQ(q.EnTete[7], "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>");
    // Comparing the whole list fixes the order of the attributes as well as their values.
    const std::vector<std::pair<std::string, std::string>> attributs = {
        {"VERSION", "2.0"}, {"CLIENT", "C-0042"}, {"ETABLISSEMENT", "0751234A"}, {"PRODUIT", "KORVALE"},
        {"VERSIONPRODUIT", "10"}, {"SOUSVERSION", "0"}, {"RELEASE", "1"}, {"SOUSRELEASE", "10"}};
    EXPECT_EQ(q.Attributs, attributs);
  }
  // Entries in order, the message cut to 160 characters, texts escaped and in Latin-1.
  EXPECT_EQ(requetes[1].SMS[0][0], liste[100].Identifiant);
  // Entry 249 is the 50th of the third slice: 2*100 + 49.
  EXPECT_EQ(requetes[2].SMS[49][1], liste[249].Telephone);
  EXPECT_EQ(requetes[0].SMS[0][2], std::string(160, 'a'));
  // The peer's text is compared in UTF-8, so the expected one is converted from code page 1252,
  // where byte 80 is the euro sign.
  EXPECT_EQ(requetes[0].SMS[7][2], PageDeCodeVersUTF8(liste[7].Message, 1252));
  for (const TypeSMSAEnvoyer& e : liste) {
    // An entry that was sent shows -1, where one left out as incomplete shows 100 in the next
    // test.
    EXPECT_EQ(e.Etat, -1);
    EXPECT_EQ(e.Transmission, TS_Accepte);
  }
}

TEST_F(PasserelleSMS, IncompleteEntriesAreNotSentAndASliceWithoutAnyGoesOnToTheNext) {
  Demarrer("0");
  TypeListeSMSAEnvoyer liste = Liste(150);
  // Empties the whole first slice, which must not be taken for the end of the list.
  for (int i = 0; i < 100; ++i) liste[i].Telephone.clear();
  // Entry 0 now lacks both its identifier and its telephone; the identifier is the reason
  // reported.
  liste[0].Identifiant.clear();
  liste[120].Message.clear();
  ASSERT_TRUE(Envoyer(liste)) << Messages();
  const std::vector<TRequeteRecue> requetes = Requetes();
  // The first slice makes no request at all, and the second carries its 50 entries less number
  // 120.
  ASSERT_EQ(requetes.size(), 1u);
  EXPECT_EQ(requetes[0].SMS.size(), 49u);
  EXPECT_EQ(liste[0].LibelleEtat, "ID manquant");
  EXPECT_EQ(liste[1].LibelleEtat, "Num\xE9ro de t\xE9l\xE9phone manquant");
  EXPECT_EQ(liste[120].LibelleEtat, "Message vide");
  // Their slices are done: the reasons stay with the records.
  for (int i : {0, 1, 99, 120}) {
    EXPECT_EQ(liste[i].Etat, 100) << i;
    EXPECT_EQ(liste[i].Transmission, TS_Accepte) << i;
  }
  EXPECT_EQ(liste[100].Etat, -1);
  EXPECT_EQ(liste[100].Transmission, TS_Accepte);
}

TEST_F(PasserelleSMS, EachAnswerGivesItsResultAndItsReason) {
  struct TCas {
    const char* Reponse;
    const char* Message;  // the gateway's MESSAGE
    bool Resultat;
    std::string Montre;  // a part of what the user is shown, empty: nothing
    TTransmissionSMS Transmission;
  };
  // Refusals 1 to 4 and HTTP 400 leave the SMS untransmitted, while HTTP 500, a broken exchange or
  // an unreadable answer leaves them uncertain. In the row for answer 2, \x66 is the letter f:
  // written plainly after \xE9 it would be read as one more hexadecimal digit.
  const TCas cas[] = {
      {"0", "", true, "", TS_Accepte},
      {"0", "Nouveau tarif", true, "Nouveau tarif", TS_Accepte},
      {"1", "", false, "n'est pas autoris\xE9", TS_NonTransmis},
      {"2", "", false, "pas r\xE9\x66\xE9renc\xE9", TS_NonTransmis},
      {"3", "", false, "sili\xE9", TS_NonTransmis},
      {"4", "Quota atteint", false, "Quota atteint", TS_NonTransmis},
      {"4", "", false, "inconnue de la passerelle SMS : 4", TS_NonTransmis},
      {"http400", "", false, "HTTP 400", TS_NonTransmis},
      // The whole request reached the gateway and nothing says it refused it: it may have sent
      // them, so they are kept, never counted as accepted.
      {"abc", "", false, "inconnue de la passerelle SMS : abc", TS_Incertain},
      {"noxml", "", false, "n'a pas r\xE9pondu", TS_Incertain},
      {"notxml", "", false, "versions", TS_Incertain},
      {"close", "", false, "n'a pas r\xE9pondu", TS_Incertain},
      {"reset", "", false, "Les SMS n'ont pas pu", TS_Incertain},
      {"stall", "", false, "Les SMS n'ont pas pu", TS_Incertain},
      {"http500", "", false, "HTTP 500", TS_Incertain},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(std::string(c.Reponse) + " / " + c.Message);
    afficheur.messages.clear();
    std::vector<std::string> autres;
    // The option is passed only when there is a text, so the other rows test an answer without
    // MESSAGE.
    if (*c.Message) autres = {"--message", c.Message};
    Demarrer(c.Reponse, autres);
    // A stalled gateway is given up after the settings' delay (one second here).
    ASSERT_EQ(registre->EcrireEntier(TRuche::UtilisateurCourant, CLE_PASSERELLE_SMS, "Delai", 1),
              TStatutRegistre::srOk);
    TypeListeSMSAEnvoyer liste = Liste(3);
    EXPECT_EQ(Envoyer(liste), c.Resultat);
    // Exactly one request even when the outcome is uncertain: trying again by itself could send
    // the same SMS twice.
    EXPECT_EQ(Requetes().size(), 1u);
    if (c.Montre.empty())
      EXPECT_TRUE(afficheur.messages.empty()) << Messages();
    else
      EXPECT_NE(Messages().find(c.Montre), std::string::npos) << Messages();
    // A refusal explained by the gateway shows its explanation alone.
    if (std::string(c.Reponse) == "4" && *c.Message) {
      EXPECT_EQ(afficheur.messages.size(), 1u);
    }
    // The three entries travel in one slice and share its outcome, so the last one stands for
    // them.
    EXPECT_EQ(liste[2].Transmission, c.Transmission);
  }
}

TEST_F(PasserelleSMS, AFailureStopsTheSendingAndLeavesTheLaterSlicesUntransmitted) {
  // The answers are used in order: the first slice is accepted, the second refused with 2, and the
  // third is never requested.
  Demarrer("0,2");
  TypeListeSMSAEnvoyer liste = Liste(250);
  EXPECT_FALSE(Envoyer(liste));
  EXPECT_EQ(Requetes().size(), 2u);
  EXPECT_EQ(liste[99].Transmission, TS_Accepte);
  EXPECT_EQ(liste[100].Transmission, TS_NonTransmis);
  EXPECT_EQ(liste[249].Transmission, TS_NonTransmis);
}

TEST_F(PasserelleSMS, AGatewayThatCannotBeReachedLeavesEverySmsUntransmitted) {
  Demarrer("0");
  // The port is noted while the peer still exists, so the settings can then point at an address
  // where nobody answers.
  const uint16_t port = pair->Port();
  pair.reset();  // nothing listens there any more
  // Reads the settings, changes the address and writes them back, so the others stay as Demarrer
  // left them.
  TParametresPasserelleSMS p = LireParametresPasserelleSMS(*registre);
  p.Adresse = "http://127.0.0.1:" + std::to_string(port);
  ASSERT_TRUE(EnregistrerParametresPasserelleSMS(p, *registre));
  TypeListeSMSAEnvoyer liste = Liste(3);
  EXPECT_FALSE(Envoyer(liste));
  // No connection was made, so nothing can have reached the gateway; a connection lost after the
  // request gives TS_Incertain instead.
  EXPECT_EQ(liste[0].Transmission, TS_NonTransmis);
  EXPECT_NE(Messages().find("Les SMS n'ont pas pu"), std::string::npos) << Messages();
}

TEST_F(PasserelleSMS, AnEmptyListShowsItsMessageAndSendsNothing) {
  // The peer runs although nothing should reach it, which lets the test see that no request was
  // made.
  Demarrer("0");
  TypeListeSMSAEnvoyer liste;
  EXPECT_FALSE(Envoyer(liste));
  EXPECT_TRUE(Requetes().empty());
  ASSERT_EQ(afficheur.messages.size(), 1u);
  EXPECT_NE(afficheur.messages[0].find("Aucun SMS"), std::string::npos);
}

TEST_F(PasserelleSMS, TheProxyOfTheSettingsIsUsedWithBasicAuthenticationAndItsPasswordIsNeverShown) {
  // The first turn uses the password the peer expects, the second a wrong one.
  for (const std::string motDePasse : {"s3cret-proxy", "faux"}) {
    afficheur.messages.clear();
    Demarrer("0", {"--proxy-auth", "korvale:s3cret-proxy"});
    TypeParametresInternet internet;
    internet.ParametresRenseignes = true;
    internet.UtiliserProxy = true;
    internet.NomProxy = "127.0.0.1";
    internet.PortIpProxy = pair->Port();
    internet.AvecAuthentificationProxy = true;
    internet.IdentifiantProxy = "korvale";
    internet.MotDePasseProxy = motDePasse;
    ASSERT_TRUE(EnregistrerParametresInternet(internet, *registre));
    // The gateway's own address is never reached: the peer stands for the proxy.
    TParametresPasserelleSMS p = LireParametresPasserelleSMS(*registre);
    // The .invalid domain is reserved and never resolves, so a request can only arrive by way of
    // the proxy.
    p.Adresse = "http://passerelle.invalid";
    ASSERT_TRUE(EnregistrerParametresPasserelleSMS(p, *registre));

    TypeListeSMSAEnvoyer liste = Liste(2);
    const bool bon = motDePasse != "faux";
    EXPECT_EQ(Envoyer(liste), bon) << Messages();
    const std::vector<TRequeteRecue> requetes = Requetes();
    ASSERT_FALSE(requetes.empty());
    // A proxy is given the full address in the request line, not just the path.
    EXPECT_EQ(requetes[0].EnTete[0], std::string("http://passerelle.invalid") + CHEMIN_REQUETE_SMS);
    EXPECT_EQ(requetes[0].EnTete[6], bon ? "ok" : "refused");
    // Checked in both turns: neither a success nor a refusal may show the password used.
    EXPECT_EQ(Messages().find(motDePasse), std::string::npos);
  }
}

TEST(ParametresPasserelleSMS, TheScramblerIsItsOwnInverseAndTheSettingsKeepTheirDefaultsWhenAbsent) {
  const fs::path dossier = fs::temp_directory_path() / ("korvale-sms-cles-" + std::to_string(::getpid()));
  fs::remove_all(dossier);
  {
    // The inner block closes the store before its folder is removed.
    TBaseRegistre registre((dossier / "registre").string());
    const TParametresPasserelleSMS defaut = LireParametresPasserelleSMS(registre);
    EXPECT_EQ(defaut.Adresse, TParametresPasserelleSMS{}.Adresse);
    EXPECT_EQ(defaut.Graine, TParametresPasserelleSMS{}.Graine);
    // The s suffix keeps the literal's length; built from a plain literal, the string would end at
    // the zero byte and the test would lose its hardest bytes.
    const std::string texte = "<?xml version=\"1.0\"?>\x00\xFF\xE9 tout octet"s;
    const std::string brouille = BrouillerSMS(texte, defaut);
    EXPECT_NE(brouille, texte);
    EXPECT_EQ(DebrouillerSMS(brouille, defaut), texte);
    TParametresPasserelleSMS autre = defaut;
    // Changing a single bit of the seed must be enough to make the text unreadable.
    autre.Graine ^= 1;
    EXPECT_NE(DebrouillerSMS(brouille, autre), texte);
  }
  fs::remove_all(dossier);
}

TEST(IdentifiantsSMS, IdentifiantsAreNeverGivenTwiceAndReadBackToTheirSecond) {
  // A year after whatever moment another test numbered in this process: the identifiers never go
  // back before the last one given.
  const TDateTime instant = EncoderDate(2090, 12, 15) + EncoderHeure(4, 5, 6, 0);
  const std::string premier = GenererIdentifiantSMS(1, instant);
  // Two digits each for year, month, day, hour, minute and second, then three for the number: 90
  // 12 15 04 05 06 001. The last identifier given is remembered across calls, so the checks below
  // depend on their order.
  EXPECT_EQ(premier, "901215040506001");
  // A second sending in the same second numbers from 1 again: the identifiers go on.
  EXPECT_EQ(GenererIdentifiantSMS(1, instant), "901215040506002");
  // Number 2 is already used, so the next one after the last given is taken.
  EXPECT_EQ(GenererIdentifiantSMS(2, instant), "901215040506003");
  // A number ahead of the last given is used as it is, leaving a gap.
  EXPECT_EQ(GenererIdentifiantSMS(40, instant), "901215040506040");
  // Past 999 the next second; a clock going back never reuses one.
  EXPECT_EQ(GenererIdentifiantSMS(999, instant), "901215040506999");
  // Number 1000 doesn't fit in three digits: it carries into the second, 06 becoming 07, and
  // leaves 000.
  EXPECT_EQ(GenererIdentifiantSMS(1000, instant), "901215040507000");
  // One day earlier, as a TDateTime counts in days; the identifier still follows the last one
  // given.
  EXPECT_EQ(GenererIdentifiantSMS(1, instant - 1.0), "901215040507001");

  // The date comes back without the number, 26 being read as 2026 and 90 as 2090. A month out of
  // range, a short text, a letter among the digits or an empty text gives 0.
  const struct {
    const char* Identifiant;
    TDateTime Date;
  } lectures[] = {
      {"901215040506001", instant},
      {"261215040506001", EncoderDate(2026, 12, 15) + EncoderHeure(4, 5, 6, 0)},
      {"261215235959999", EncoderDate(2026, 12, 15) + EncoderHeure(23, 59, 59, 0)},
      {"261315040506001", 0},  // month 13
      {"2612150405", 0},
      {"26121504x506001", 0},
      {"", 0},
  };
  // The tolerance is in days, a little under a millisecond: enough for rounding, far too small to
  // accept a wrong second.
  for (const auto& l : lectures) EXPECT_NEAR(DonnerDateIdentifiantSMS(l.Identifiant), l.Date, 1e-8) << l.Identifiant;
}

}  // namespace
}  // namespace korvale
