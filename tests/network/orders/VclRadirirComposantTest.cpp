// The server component end to end on loopback: a client transport contacts the server-data
// component, goes through identification, authentication and access mode as a client program
// does, then sends requests and receives answers, notices and messages.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <malloc.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <thread>

#include "foundation/objects/RamasseMiettes.h"
#include "network/orders/KorTraitementsRadirir.h"
#include "network/orders/NetTraitement.h"
#include "network/orders/ParametreSecuriteClientRadirir.h"
#include "network/orders/SecretsNotifications.h"
#include "network/orders/TransfertStream.h"
#include "network/orders/VclRadirir.h"
#include "network/transport/Cryptageclientserveur.h"
#include "network/transport/VclCommUdp.h"
#include "platform/AffichageMessage.h"
#include "tests/network/orders/ClientRadirirDeTest.h"
#include "tests/network/orders/OrdresTestCommun.h"
#include "tests/network/transport/AttenteBornee.h"
#include "tests/network/transport/MemoireProcessus.h"

namespace korvale {
namespace {

class ServeurDonnees : public ::testing::Test {
 protected:
  TBoucleEvenements boucle;
  UtilisateursDeTest utilisateurs;
  TBcRadirirDonnees serveur{boucle};
  TNotificationsEnAttente attente;
  TClassParametreSecuriteClientRadirir securite;
  std::filesystem::path dossier;

  void SetUp() override {
    dossier = std::filesystem::temp_directory_path() /
              ("korvale-radirir-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dossier);
    PreparerServeurDonneesDeTest(serveur, securite, utilisateurs, attente, dossier.string());  // default level (3)
    InitialiserOrdresDeTest();
    ASSERT_TRUE(serveur.ActiverRadirir());
  }
  void TearDown() override {
    OublierSecretsNotifications();
    SessionSecretsNotifications().Vider();
    EnregistrerFamilleRequetes(0x7A0000, 0, nullptr);
    EnregistrerRequete(0x807A0005, 0, nullptr);
    DefinirServeurDonnees(nullptr);
    DefinirNotificationsEnAttente(nullptr);
    ExecuterRamasseMiettes();
    std::error_code ec;
    std::filesystem::remove_all(dossier, ec);
  }
  uint16_t Port() { return serveur.TcpServeur().DonnerPortEcoute(); }

  // The whole handshake; answers the access state (or a negative step number).
  int Connecter(ClientDeTest& c, const std::string& code, const std::string& motDePasse, uint8_t etat = 3,
                uint32_t profil = 0) {
    return c.SeConnecter(boucle, Port(), code, motDePasse, etat, profil);
  }
};

TEST_F(ServeurDonnees, ALoggedClientsRequestIsDispatchedAnsweredAndItsNoticeReachesEveryLoggedClient) {
  EnregistrerFamilleRequetes(0x7A0000, RequeteOrdinaire, [](TRequeteRecue& r) -> uint8_t {
    const char article[4] = {'a', 'b', 'c', 'd'};
    EnvoyerNotificationModification(NotificationModification, 12, static_cast<int32_t>(r.Parametre()), article, 4);
    r.Repondre(1, r.Octets());
    return 1;
  });
  ClientDeTest premier(boucle), second(boucle);
  ASSERT_EQ(Connecter(premier, "ABC", "secret-abc"), 0);
  EXPECT_TRUE(premier.serveurProuve);
  ASSERT_EQ(Connecter(second, "DEF", "secret-def"), 0);
  const std::string donnees = "question";
  premier.tcp.EnvoyerRequete({premier.cnx, DestConnexion}, 0x807A0003, static_cast<uint32_t>(donnees.size()),
                             reinterpret_cast<const uint8_t*>(donnees.data()), 77);
  ASSERT_TRUE(AttendreBorne(boucle, [&] {
    return premier.Nombre(CM_REPONDRE_REQUETE) == 1 && second.Nombre(MessageNotificationModification) == 1;
  }));
  const auto& reponse = premier.recus[CM_REPONDRE_REQUETE][0];
  EXPECT_EQ(std::string(reponse.begin(), reponse.end()), std::string("\x01") + donnees);
  const auto& notice = second.recus[MessageNotificationModification][0];
  ASSERT_EQ(notice.size(), 13u);
  EXPECT_EQ(notice[0], NotificationModification);
  EXPECT_EQ(LireU32(&notice[1]), 12u);
  EXPECT_EQ(LireU32(&notice[5]), 77u);
  EXPECT_EQ(std::string(notice.begin() + 9, notice.end()), "abcd");
  // The request ran under the client's user code, restored afterwards, between the two
  // long-processing messages.
  EXPECT_EQ(utilisateurs.codesVus, (std::vector<std::string>{"ABC", ""}));
  EXPECT_TRUE(AttendreBorne(boucle, [&] { return second.Nombre(CM_FIN_TRAITEMENT_LONG) == 1; }));
  EXPECT_EQ(second.Nombre(CM_DEBUT_TRAITEMENT_LONG), 1u);
  // A family without a handler gets the default answer [0].
  premier.tcp.EnvoyerRequete({premier.cnx, DestConnexion}, 0x807B0001, 0, nullptr, 0);
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return premier.Nombre(CM_REPONDRE_REQUETE) == 2; }));
  EXPECT_EQ(premier.recus[CM_REPONDRE_REQUETE][1], std::vector<uint8_t>{0});
  EXPECT_FALSE(serveur.ListeNoire().EstBlackliste("127.0.0.1"));
}

bool g_secretsLisiblesEssai = false;
bool DroitSecretsEssai() { return g_secretsLisiblesEssai; }

TEST_F(ServeurDonnees, CodedFieldsOfNoticesReachOnlyTheClientsWhoseSessionMayReadThem) {
  ClientDeTest premier(boucle), second(boucle);
  ASSERT_EQ(Connecter(premier, "ABC", "secret-abc"), 0);
  ASSERT_EQ(Connecter(second, "DEF", "secret-def"), 0);
  const std::vector<uint32_t> connexions = serveur.TcpServeur().ListerConnexions();
  ASSERT_EQ(connexions.size(), 2u);
  const uint32_t lecteur = std::min(connexions[0], connexions[1]);  // the first connected: premier
  // Table 12 keeps secrets at bytes 1-2 and from byte 6 (past the record's end: cut there).
  DefinirSecretsNotifications(12, {{1, 2}, {6, 10}}, DroitSecretsEssai);
  SessionSecretsNotifications().Installer("essai", [lecteur](uint32_t connexion, TDroitSecretsNotification droit) {
    g_secretsLisiblesEssai = connexion == lecteur;
    return droit();
  });
  const char article[8] = "abcdefg";
  ASSERT_TRUE(EnvoyerNotificationModification(NotificationModification, 12, 5, article, 8));
  // A packet: a notice of table 12, one of table 13 (no secrets), each after its length.
  std::string paquet;
  for (uint32_t table : {12u, 13u}) {
    std::string n = ConstruireNotification(NotificationModification, static_cast<int32_t>(table), 6, "wxyz", 4);
    std::string longueur(4, '\0');
    EcrireU32(reinterpret_cast<uint8_t*>(longueur.data()), static_cast<uint32_t>(n.size()));
    paquet += longueur + n;
  }
  serveur.EnvoyerPaquetNotifications(paquet);
  ASSERT_TRUE(AttendreBorne(boucle, [&] {
    return premier.Nombre(MessageNotificationModification) == 1 && second.Nombre(MessageNotificationModification) == 1 &&
           premier.Nombre(MessagePaquetNotifications) == 1 && second.Nombre(MessagePaquetNotifications) == 1;
  }));
  const auto texte = [](const std::vector<uint8_t>& v, size_t de, size_t n) {
    return std::string(v.begin() + static_cast<std::ptrdiff_t>(de), v.begin() + static_cast<std::ptrdiff_t>(de + n));
  };
  EXPECT_EQ(texte(premier.recus[MessageNotificationModification][0], 9, 8), std::string("abcdefg\0", 8));
  EXPECT_EQ(texte(second.recus[MessageNotificationModification][0], 9, 8), std::string("a\0\0def\0\0", 8));
  const auto& clair = premier.recus[MessagePaquetNotifications][0];
  const auto& masque = second.recus[MessagePaquetNotifications][0];
  ASSERT_EQ(masque.size(), paquet.size());
  EXPECT_EQ(std::string(clair.begin(), clair.end()), paquet);
  EXPECT_EQ(texte(masque, 13, 4), std::string("w\0\0z", 4));
  EXPECT_EQ(texte(masque, 17 + 13, 4), "wxyz");  // table 13 untouched
  // Nobody may read a table registered without a right; no ranges: whole again.
  DefinirSecretsNotifications(12, {{0, 1}}, nullptr);
  EXPECT_EQ(NotificationPourConnexion(ConstruireNotification(1, 12, 1, "ab", 2), false, lecteur).substr(9), std::string("\0b", 2));
  DefinirSecretsNotifications(12, {}, nullptr);
  EXPECT_FALSE(ContientSecretsNotification(ConstruireNotification(1, 12, 1, "ab", 2), false));
}

TEST_F(ServeurDonnees, RequestsOfConnectionsThatDidNotPassThePhasesAreAnsweredZero) {
  int appels = 0;
  EnregistrerFamilleRequetes(0x7A0000, RequeteOrdinaire, [&](TRequeteRecue& r) -> uint8_t {
    ++appels;
    r.Repondre(1);
    return 1;
  });
  // Connected only.
  ClientDeTest anonyme(boucle);
  ASSERT_TRUE(anonyme.Connecter(boucle, Port()));
  anonyme.tcp.EnvoyerRequete({anonyme.cnx, DestConnexion}, 0x807A0001, 0, nullptr, 0);
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return anonyme.Nombre(CM_REPONDRE_REQUETE) == 1; }));
  EXPECT_EQ(anonyme.recus[CM_REPONDRE_REQUETE][0], std::vector<uint8_t>{0});
  // A login without the two first phases is refused (state 6, reason 1).
  anonyme.DemanderLogin(3);
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return anonyme.Nombre(CM_REPONSE_LOGIN) == 1; }));
  EXPECT_EQ(anonyme.recus[CM_REPONSE_LOGIN][0], (std::vector<uint8_t>{6, 1}));
  // Authenticated but refused access (the user has no group for the profile asked).
  ClientDeTest refuse(boucle);
  ASSERT_TRUE(refuse.Connecter(boucle, Port()));
  refuse.EnvoyerIdentification("ABC");
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return refuse.Nombre(CM_REPONSE_IDENTIFICATION) == 1; }));
  refuse.EnvoyerAuthentification("ABC", "secret-abc");
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return refuse.Nombre(CM_REPONSE_AUTHENTIFICATION) == 1; }));
  refuse.DemanderLogin(3, 5);
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return refuse.Nombre(CM_REPONSE_LOGIN) == 1; }));
  EXPECT_EQ(refuse.recus[CM_REPONSE_LOGIN][0], (std::vector<uint8_t>{6, 5}));
  refuse.tcp.EnvoyerRequete({refuse.cnx, DestConnexion}, 0x807A0001, 0, nullptr, 0);
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return refuse.Nombre(CM_REPONDRE_REQUETE) == 1; }));
  EXPECT_EQ(refuse.recus[CM_REPONDRE_REQUETE][0], std::vector<uint8_t>{0});
  EXPECT_EQ(appels, 0);
  // A refusal clears the identity: asking again finds no user until the client identifies anew.
  utilisateurs.groupes[1] = 0;
  refuse.DemanderLogin(3, 5);
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return refuse.Nombre(CM_REPONSE_LOGIN) == 2; }));
  EXPECT_EQ(refuse.recus[CM_REPONSE_LOGIN][1], (std::vector<uint8_t>{6, 4}));
  ClientDeTest admis(boucle);
  EXPECT_EQ(Connecter(admis, "ABC", "secret-abc", 3, 5), 0);
}

TEST_F(ServeurDonnees, ANewIdentificationWithdrawsWhatTheConnectionHad) {
  ClientDeTest c(boucle);
  ASSERT_EQ(Connecter(c, "ABC", "secret-abc"), 0);
  // The logged client names another user: it must prove that one too before anything runs.
  c.EnvoyerIdentification("DEF");
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return c.Nombre(CM_REPONSE_IDENTIFICATION) == 2; }));
  c.tcp.EnvoyerRequete({c.cnx, DestConnexion}, 0x807A0001, 0, nullptr, 0);
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return c.Nombre(CM_REPONDRE_REQUETE) == 1; }));
  EXPECT_EQ(c.recus[CM_REPONDRE_REQUETE][0], std::vector<uint8_t>{0});
  c.DemanderLogin(3);
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return c.Nombre(CM_REPONSE_LOGIN) == 2; }));
  EXPECT_EQ(c.recus[CM_REPONSE_LOGIN][1], (std::vector<uint8_t>{6, 1}));
  EXPECT_TRUE(utilisateurs.codesVus.empty());
}

TEST_F(ServeurDonnees, TheExtendedIdentificationIsAskedFirstAndMustBeTheOnlyMatch) {
  serveur.SurIdentifierClientEtendu = [](const auto& dechiffrer, TIdentiteClient& identite) -> uint32_t {
    std::vector<uint8_t> clair;
    if (!dechiffrer(ConstruireCleIdentification("ENS", ""), clair) &&
        !dechiffrer(ConstruireCleIdentification("ABC", ""), clair))
      return 0;
    if (clair.size() != 16) return 0;
    identite.IdentUtilisateur = 50;
    identite.CodeUtilisateur = "ENS";
    std::copy(clair.begin(), clair.end(), identite.Bloc.begin());
    return 1;
  };
  // Known only to the extended identification: identified, and authenticated with its texts.
  ClientDeTest enseignant(boucle);
  EXPECT_EQ(Connecter(enseignant, "ENS", MotDePasseParDefautIdentification), 6);
  EXPECT_EQ(LireU32(&enseignant.recus[CM_REPONSE_IDENTIFICATION][0][32]), 50u);
  EXPECT_EQ(enseignant.recus[CM_REPONSE_AUTHENTIFICATION][0][0], 0);
  EXPECT_EQ(enseignant.recus[CM_REPONSE_LOGIN][0], (std::vector<uint8_t>{6, 4}));  // not in the users base
  // Matched by the event and by the users base: two identities, refused.
  ClientDeTest double_(boucle);
  EXPECT_EQ(Connecter(double_, "ABC", "secret-abc"), -2);
}

TEST_F(ServeurDonnees, ThreeWrongPasswordsPutTheAddressOnTheBlacklist) {
  for (int essai = 1; essai <= 3; ++essai) {
    SCOPED_TRACE(essai);
    ClientDeTest c(boucle);
    EXPECT_EQ(Connecter(c, "ABC", "mauvais"), -3);
    EXPECT_EQ(c.recus[CM_REPONSE_AUTHENTIFICATION][0][0], 3);
    EXPECT_EQ(serveur.ListeNoire().EstBlackliste("127.0.0.1"), essai == 3);
  }
  // A new connection from that address is refused by the transport.
  ClientDeTest suivant(boucle);
  ASSERT_TRUE(suivant.tcp.Activer());
  suivant.tcp.AjouterRelais("127.0.0.1", std::to_string(Port()), "serveur");
  suivant.tcp.ContacterRelais();
  AttendreBorne(boucle, [&] { return suivant.tcp.DonnerTableRelais()[0].numeroConnexion != 0; });
  EXPECT_TRUE(AttendreBorne(boucle, [&] { return serveur.TcpServeur().DonnerNombreConnexions() == 0; }));
}

TEST_F(ServeurDonnees, TheEleventhIdentificationOfAConnectionIsRefusedEvenWithTheRightBlock) {
  serveur.ListeNoire().BlacklistageInactif = true;  // the attempts themselves are under test
  ClientDeTest c(boucle);
  ASSERT_TRUE(c.Connecter(boucle, Port()));
  for (int i = 0; i < 10; ++i) c.EnvoyerIdentification("XYZ");
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return c.Nombre(CM_REPONSE_IDENTIFICATION) == 10; }));
  for (const auto& r : c.recus[CM_REPONSE_IDENTIFICATION]) EXPECT_EQ(r[36], 4);
  c.EnvoyerIdentification("ABC");
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return c.Nombre(CM_REPONSE_IDENTIFICATION) == 11; }));
  EXPECT_EQ(c.recus[CM_REPONSE_IDENTIFICATION][10][36], 4);
  EXPECT_EQ(serveur.TcpServeur().TrouverConnexion(serveur.TcpServeur().ListerConnexions()[0])->echecs, 10u);
}

// Each address may identify only so often a minute: the clients of a school behind one address
// stay well within the limit; past it, identifications fail with no key tried, however right.
TEST_F(ServeurDonnees, IdentificationsPerAddressAreLimitedWellAboveWhatClientsNeed) {
  serveur.ListeNoire().BlacklistageInactif = true;  // the limiter alone is under test
  EXPECT_EQ(serveur.LimiteurIdentifications().DonnerLimite(), 60u);
  // Counted by whole minutes of the clock: a smaller limit keeps the test clear of a minute that
  // ends half-way (120 counts over two minutes put more than 50 in one).
  serveur.LimiteurIdentifications().AffecterLimite(50);
  for (int i = 0; i < 40; ++i) {
    ClientDeTest c(boucle);
    ASSERT_EQ(Connecter(c, "ABC", "secret-abc"), 0) << i;
  }
  EXPECT_FALSE(serveur.LimiteurIdentifications().EstSaturee("127.0.0.1"));
  // One connection asking again and again, as a harvester of answers would.
  ClientDeTest moissonneur(boucle);
  ASSERT_TRUE(moissonneur.Connecter(boucle, Port()));
  for (int i = 0; i < 80; ++i) moissonneur.EnvoyerIdentification("ABC");
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return moissonneur.Nombre(CM_REPONSE_IDENTIFICATION) == 80; }));
  EXPECT_TRUE(serveur.LimiteurIdentifications().EstSaturee("127.0.0.1"));
  ClientDeTest refuse(boucle);
  EXPECT_EQ(Connecter(refuse, "ABC", "secret-abc"), -2);
}

TEST_F(ServeurDonnees, MessagesGoToOneClientOrToTheClientsOfAUserCode) {
  ClientDeTest a(boucle), b(boucle);
  ASSERT_EQ(Connecter(a, "ABC", "secret-abc"), 0);
  ASSERT_EQ(Connecter(b, "DEF", "secret-def"), 0);
  const uint32_t chezServeurA = serveur.TcpServeur().ListerConnexions()[0];
  serveur.EnvoyerMessageAuClient(chezServeurA, 4, 99, "bonjour");
  EXPECT_EQ(serveur.EnvoyerMessageAuxUtilisateurs("DEF", "pour DEF"), 1u);
  ASSERT_TRUE(AttendreBorne(boucle, [&] {
    return a.Nombre(CM_ENVOYER_MESSAGE) == 1 && b.Nombre(CM_ENVOYER_MESSAGE) == 1;
  }));
  TMessageTexte m;
  ASSERT_TRUE(m.Lire(a.recus[CM_ENVOYER_MESSAGE][0].data(), TMessageTexte::Taille));
  EXPECT_EQ(m.Genre, 4);
  EXPECT_EQ(m.Valeur, 99u);
  EXPECT_EQ(m.Connexion, chezServeurA);
  EXPECT_EQ(m.Texte, "bonjour");
  ASSERT_TRUE(m.Lire(b.recus[CM_ENVOYER_MESSAGE][0].data(), TMessageTexte::Taille));
  EXPECT_EQ(m.Texte, "pour DEF");
  EXPECT_EQ(m.CodeUtilisateur, "DEF");
  // A client's message addressed by user code is carried to that user's clients.
  TMessageTexte envoi;
  envoi.CodeUtilisateur = "DEF";
  envoi.Texte = "de ABC";
  const auto bloc = envoi.Ecrire();
  a.tcp.EnvoyerMessage({a.cnx, DestConnexion}, bloc.data());
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return b.Nombre(CM_ENVOYER_MESSAGE) == 2; }));
  ASSERT_TRUE(m.Lire(b.recus[CM_ENVOYER_MESSAGE][1].data(), TMessageTexte::Taille));
  EXPECT_EQ(m.Texte, "de ABC");
  EXPECT_EQ(a.Nombre(CM_ENVOYER_MESSAGE), 1u);
  // A message addressed to the server goes to the message display, which is never waited for.
  struct TAfficheur : IAfficheurMessages {
    std::vector<std::pair<std::string, std::string>> differes;
    int32_t Afficher(const std::string&, const std::string&, int32_t, uint32_t) override {
      ADD_FAILURE() << "a modal box in the request path";
      return 0;
    }
    void AfficherDiffere(const std::string& message, const std::string& titre, int32_t, uint8_t) override {
      differes.emplace_back(message, titre);
    }
  } afficheur;
  DefinirAfficheurMessages(&afficheur);
  TMessageTexte auServeur;
  auServeur.Connexion = 1;
  auServeur.Texte = "au serveur";
  const auto blocServeur = auServeur.Ecrire();
  a.tcp.EnvoyerMessage({a.cnx, DestConnexion}, blocServeur.data());
  AttendreBorne(boucle, [&] { return !afficheur.differes.empty(); });
  DefinirAfficheurMessages(nullptr);
  ASSERT_EQ(afficheur.differes.size(), 1u);
  EXPECT_EQ(afficheur.differes[0].first, "au serveur");
  EXPECT_EQ(afficheur.differes[0].second, "Message du client #" + std::to_string(chezServeurA));
}

TEST_F(ServeurDonnees, ExclusiveModeIsGrantedToOneClientAtATime) {
  ClientDeTest a(boucle), b(boucle);
  ASSERT_EQ(Connecter(a, "ABC", "secret-abc"), 0);
  ASSERT_EQ(Connecter(b, "DEF", "secret-def"), 0);
  uint8_t demande[202] = {AE_CopieDeBase};
  EcrireTexteCourt(demande + 1, 200, "copie");
  a.tcp.EnvoyerOrdre({a.cnx, DestConnexion}, 0x60001, 0, sizeof demande, demande);
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return a.Nombre(0x60002) == 1; }));
  b.tcp.EnvoyerOrdre({b.cnx, DestConnexion}, 0x60001, 0, sizeof demande, demande);
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return b.Nombre(0x60002) == 1; }));
  EXPECT_EQ(a.recus[0x60002][0], std::vector<uint8_t>{1});
  EXPECT_EQ(b.recus[0x60002][0], std::vector<uint8_t>{0});
  EXPECT_TRUE(serveur.EstEnModeExclusif());
  EXPECT_EQ(serveur.TcpServeur().MessageExclusif, "copie");
  // The other client's requests are refused outside the exclusive lists.
  b.tcp.EnvoyerRequete({b.cnx, DestConnexion}, 0x807A0001, 0, nullptr, 0);
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return b.Nombre(CM_REPONDRE_REQUETE) == 1; }));
  EXPECT_EQ(b.recus[CM_REPONDRE_REQUETE][0], std::vector<uint8_t>{0});
  // Leaving with the base changed: the others are locked, the holder is not.
  const uint8_t sortie[2] = {1, 0};
  a.tcp.EnvoyerOrdre({a.cnx, DestConnexion}, 0x60003, 0, 2, sortie);
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return a.Nombre(0x60004) == 1; }));
  EXPECT_FALSE(serveur.EstEnModeExclusif());
  const auto numeros = serveur.TcpServeur().ListerConnexions();
  EXPECT_EQ(serveur.TcpServeur().TrouverConnexion(numeros[0])->verrou, 0);
  EXPECT_EQ(serveur.TcpServeur().TrouverConnexion(numeros[1])->verrou, 1);
}

// The engine the component serves for is reached only through the interface the component owns:
// told of the start and end of each client's work around it, and of each exclusive-mode change;
// detached, it is told nothing more.
struct MoteurEssai : IMoteurServeur {
  std::vector<std::string> appels;
  void DebutTraitementClient(uint32_t connexion) override { appels.push_back("debut " + std::to_string(connexion)); }
  void FinTraitementClient(uint32_t connexion) override { appels.push_back("fin " + std::to_string(connexion)); }
  void ChangementModeExclusif(bool modeExclusif) override {
    appels.push_back(modeExclusif ? "exclusif" : "partage");
  }
};
MoteurEssai* g_moteurEssai = nullptr;

TEST_F(ServeurDonnees, TheAttachedEngineIsToldOfEachClientsWorkAndOfTheExclusiveMode) {
  MoteurEssai moteur;
  g_moteurEssai = &moteur;
  serveur.AttacherMoteur(&moteur);
  EXPECT_EQ(serveur.DonnerMoteur(), &moteur);
  EnregistrerFamilleRequetes(0x7A0000, RequeteOrdinaire, [](TRequeteRecue& r) -> uint8_t {
    g_moteurEssai->appels.push_back("requete");
    r.Repondre(1, r.Octets());
    return 1;
  });
  ClientDeTest a(boucle);
  ASSERT_EQ(Connecter(a, "ABC", "secret-abc"), 0);
  const auto connexions = serveur.TcpServeur().ListerConnexions();
  ASSERT_EQ(connexions.size(), 1u);
  const std::string cnx = std::to_string(connexions[0]);
  moteur.appels.clear();
  a.tcp.EnvoyerRequete({a.cnx, DestConnexion}, 0x807A0003, 0, nullptr, 0);
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return a.Nombre(CM_REPONDRE_REQUETE) == 1; }));
  EXPECT_EQ(moteur.appels, (std::vector<std::string>{"debut " + cnx, "requete", "fin " + cnx}));

  moteur.appels.clear();
  uint8_t demande[202] = {AE_CopieDeBase};
  EcrireTexteCourt(demande + 1, 200, "copie");
  a.tcp.EnvoyerOrdre({a.cnx, DestConnexion}, 0x60001, 0, sizeof demande, demande);
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return a.Nombre(0x60002) == 1; }));
  const uint8_t sortie[2] = {0, 0};
  a.tcp.EnvoyerOrdre({a.cnx, DestConnexion}, 0x60003, 0, 2, sortie);
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return a.Nombre(0x60004) == 1; }));
  // Told at each scope that changes (the connection's, then the server's): taken, then left.
  std::vector<std::string> modes;
  for (const std::string& appel : moteur.appels)
    if ((appel == "exclusif" || appel == "partage") && (modes.empty() || modes.back() != appel)) modes.push_back(appel);
  EXPECT_EQ(modes, (std::vector<std::string>{"exclusif", "partage"}));

  serveur.AttacherMoteur(nullptr);
  EXPECT_EQ(serveur.DonnerMoteur(), nullptr);
  EXPECT_FALSE(serveur.TcpServeur().SurModeExclusif);
  moteur.appels.clear();
  a.tcp.EnvoyerRequete({a.cnx, DestConnexion}, 0x807A0003, 0, nullptr, 0);
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return a.Nombre(CM_REPONDRE_REQUETE) == 2; }));
  EXPECT_EQ(moteur.appels, std::vector<std::string>{"requete"});
  g_moteurEssai = nullptr;
}

// A request code is one registration with its rights: while a client holds the exclusive mode,
// the code runs for that client and the server's filter refuses it to the others.
TEST_F(ServeurDonnees, ARequestCodeCarriesItsRightsInExclusiveMode) {
  FiltrerRequetesSelonDroits(serveur);
  int executions = 0;
  EnregistrerRequete(0x807A0005, RequeteDetenteurExclusif, [&](TRequeteRecue& r) -> uint8_t {
    ++executions;
    r.Repondre(1, "vu " + std::string(r.Octets()));
    return 1;
  });
  ClientDeTest a(boucle), b(boucle);
  ASSERT_EQ(Connecter(a, "ABC", "secret-abc"), 0);
  ASSERT_EQ(Connecter(b, "DEF", "secret-def"), 0);
  uint8_t demande[202] = {AE_CopieDeBase};
  a.tcp.EnvoyerOrdre({a.cnx, DestConnexion}, 0x60001, 0, sizeof demande, demande);
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return a.Nombre(0x60002) == 1; }));
  ASSERT_TRUE(serveur.EstEnModeExclusif());
  for (ClientDeTest* c : {&a, &b})
    c->tcp.EnvoyerRequete({c->cnx, DestConnexion}, 0x807A0005, 2, reinterpret_cast<const uint8_t*>("xy"), 0);
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return a.Nombre(CM_REPONDRE_REQUETE) == 1 && b.Nombre(CM_REPONDRE_REQUETE) == 1; }));
  const auto& reponse = a.recus[CM_REPONDRE_REQUETE][0];
  EXPECT_EQ(std::string(reponse.begin(), reponse.end()), "\x01vu xy");
  EXPECT_EQ(b.recus[CM_REPONDRE_REQUETE][0], std::vector<uint8_t>{0});
  EXPECT_EQ(executions, 1);
}

TEST_F(ServeurDonnees, OrdersRunOnlyForConnectionsThatPassedThePhases) {
  ClientDeTest c(boucle);
  ASSERT_TRUE(c.Connecter(boucle, Port()));
  TBcClientRadirir client;
  client.AttacherTcp(&c.tcp);
  auto envoyer = [&](TOrdreReseau* ordre) {
    TResultat* r = nullptr;
    EXPECT_TRUE(ExecuterBorne(boucle, [&] { r = client.EnvoyerOrdreReseauSynchrone({c.cnx, DestConnexion}, ordre); }));
    return r;
  };

  auto* ordre = Creer<TOrdreTest>(nullptr);
  TResultat* r = envoyer(ordre);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->DonnerMessage(), "Exception : ModeExclusif");
  // After the phases the same order runs on the server, inside a processing bracket.
  c.EnvoyerIdentification("ABC");
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return c.Nombre(CM_REPONSE_IDENTIFICATION) == 1; }));
  c.EnvoyerAuthentification("ABC", "secret-abc");
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return c.Nombre(CM_REPONSE_AUTHENTIFICATION) == 1; }));
  c.DemanderLogin(3);
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return c.Nombre(CM_REPONSE_LOGIN) == 1; }));
  ordre->DefinirValeur(1);
  r = envoyer(ordre);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->DonnerMessage(), "refus");
  EXPECT_EQ(DonnerProfondeurTraitement(), 0u);
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return c.Nombre(CM_FIN_TRAITEMENT_LONG) == 1; }));
  EXPECT_EQ(c.Nombre(CM_DEBUT_TRAITEMENT_LONG), 1u);
  ordre->Free();
  client.AttacherTcp(nullptr);
}

TEST_F(ServeurDonnees, StreamsAreOfferedOnlyToConnectionsThatPassedThePhases) {
  std::vector<std::string> codes;
  serveur.Transfert().SurPreparerStream = [&](TFlux& flux, uint8_t, const std::string& code) {
    codes.push_back(code);
    flux.Ecrire("base", 4);
    return true;
  };
  ClientDeTest c(boucle);
  ASSERT_TRUE(c.Connecter(boucle, Port()));
  const uint8_t genre = StreamBase;
  c.tcp.EnvoyerOrdre({c.cnx, DestConnexion}, CM_DEMANDER_STREAM, 0, 1, &genre);
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return c.Nombre(CM_STREAM_REFUSE) == 1; }));
  c.EnvoyerIdentification("ABC");
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return c.Nombre(CM_REPONSE_IDENTIFICATION) == 1; }));
  c.EnvoyerAuthentification("ABC", "secret-abc");
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return c.Nombre(CM_REPONSE_AUTHENTIFICATION) == 1; }));
  c.DemanderLogin(3);
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return c.Nombre(CM_REPONSE_LOGIN) == 1; }));
  c.tcp.EnvoyerOrdre({c.cnx, DestConnexion}, CM_DEMANDER_STREAM, 0, 1, &genre);
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return c.Nombre(CM_STREAM_PRET) == 1; }));
  EXPECT_GT(LireU32(c.recus[CM_STREAM_PRET][0].data() + 4), 0u);
  EXPECT_EQ(codes, std::vector<std::string>{"ABC"});
}

// While one client's long stream is being compressed, another client's requests are answered,
// each in a few turns of the loop: the stream is announced only after them.
TEST_F(ServeurDonnees, AnotherClientsRequestsAreAnsweredWhileALongStreamIsCompressed) {
  EnregistrerFamilleRequetes(0x7A0000, RequeteOrdinaire, [](TRequeteRecue& r) -> uint8_t {
    r.Repondre(1, r.Octets());
    return 1;
  });
  std::string base;
  for (uint32_t i = 0; base.size() < (4u << 20); ++i) base += "eleve " + std::to_string(i * 7919u % 100003u) + ";";
  serveur.Transfert().TaillePortion = 32u << 10;  // 128 pieces
  serveur.Transfert().SurPreparerStream = [&](TFlux& flux, uint8_t, const std::string& code) {
    if (code == "ABC") flux.Ecrire(base.data(), static_cast<int32_t>(base.size()));
    return true;
  };
  ClientDeTest lecteur(boucle), autre(boucle);
  ASSERT_EQ(Connecter(lecteur, "ABC", "secret-abc"), 0);
  ASSERT_EQ(Connecter(autre, "DEF", "secret-def"), 0);
  const uint8_t genre = StreamBase;
  lecteur.tcp.EnvoyerOrdre({lecteur.cnx, DestConnexion}, CM_DEMANDER_STREAM, 0, 1, &genre);
  for (size_t i = 1; i <= 3; ++i) {
    autre.tcp.EnvoyerRequete({autre.cnx, DestConnexion}, 0x807A0003, 1, &genre, 0);
    ASSERT_TRUE(AttendreBorne(boucle, [&] { return autre.Nombre(CM_REPONDRE_REQUETE) == i; }));
    EXPECT_EQ(lecteur.Nombre(CM_STREAM_PRET), 0u) << i;
  }
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return lecteur.Nombre(CM_STREAM_PRET) == 1; }));
  EXPECT_GT(LireU32(lecteur.recus[CM_STREAM_PRET][0].data() + 4), 0u);
}

// The connected clients' descriptions: each client's information as a length byte and up to 100
// characters, in connection order (a client that sent none has an empty block).
TEST_F(ServeurDonnees, ClientDescriptionsFollowTheConnections) {
  ClientDeTest c(boucle);
  ASSERT_EQ(Connecter(c, "ABC", "secret-abc"), 0);
  EXPECT_EQ(serveur.DonnerDescriptionsClients(), std::vector<std::string>{std::string(101, '\0')});
  uint8_t info[101] = {};
  EcrireTexteCourt(info, 100, std::string(120, 'p'));
  c.tcp.EnvoyerOrdre({c.cnx, DestConnexion}, CM_ENVOYER_INFO_CLIENT_CONNECTE, 0, sizeof info, info);
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return !serveur.DonnerDescriptionsClients()[0].empty() &&
                                                  serveur.DonnerDescriptionsClients()[0][0] != 0; }));
  const std::string bloc = serveur.DonnerDescriptionsClients()[0];
  ASSERT_EQ(bloc.size(), 101u);
  EXPECT_EQ(static_cast<uint8_t>(bloc[0]), 100);
  EXPECT_EQ(bloc.substr(1), std::string(100, 'p'));
}

// A users-base change reaches the administering client (the current one) in its own form and
// every other logged client in the plain form.
TEST_F(ServeurDonnees, UsersBaseChangeGivesTheAdministeringClientItsOwnForm) {
  ClientDeTest c(boucle);
  ASSERT_EQ(Connecter(c, "ABC", "secret-abc"), 0);
  c.tcp.DeclarerOrdre(CM_NOTIFICATION_UTILISATEURS, "test",
                      [&](std::string_view, const TypeDestination&, uint32_t n, const uint8_t* p, uint32_t) {
                        c.recus[CM_NOTIFICATION_UTILISATEURS].emplace_back(p, p + n);
                        return true;
                      }, LongueurMaximaleOrdre, 0);
  const std::vector<uint32_t> connexions = serveur.TcpServeur().ListerConnexions();
  ASSERT_EQ(connexions.size(), 1u);
  DefinirClientCourant(connexions[0]);
  serveur.DiffuserChangementUtilisateurs(2, 1, 9, false, "tous", "admin");
  DefinirClientCourant(std::nullopt);
  serveur.DiffuserChangementUtilisateurs(2, 1, 9, false, "tous", "admin");
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return c.Nombre(CM_NOTIFICATION_UTILISATEURS) == 2; }));
  const std::vector<uint8_t> entete{1, 2, 0, 0, 0, 9, 0, 0, 0};
  auto attendu = [&](const std::string& donnees) {
    std::vector<uint8_t> v = entete;
    v.insert(v.end(), donnees.begin(), donnees.end());
    return v;
  };
  EXPECT_EQ(c.recus[CM_NOTIFICATION_UTILISATEURS][0], attendu("admin"));
  EXPECT_EQ(c.recus[CM_NOTIFICATION_UTILISATEURS][1], attendu("tous"));
}

TEST_F(ServeurDonnees, UsersBaseChangesReachTheLoggedClientsAndAClientMayLeave) {
  ClientDeTest c(boucle);
  ASSERT_EQ(Connecter(c, "ABC", "secret-abc"), 0);
  c.tcp.DeclarerOrdre(CM_NOTIFICATION_UTILISATEURS, "test",
                      [&](std::string_view, const TypeDestination&, uint32_t n, const uint8_t* p, uint32_t) {
                        c.recus[CM_NOTIFICATION_UTILISATEURS].emplace_back(p, p + n);
                        return true;
                      }, LongueurMaximaleOrdre, 0);
  // A user deleted: change 2, data kind 2, the ident, no data.
  serveur.EnvoyerNotificationUtilisateurs(2, 2, 7, false, 0, nullptr);
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return c.Nombre(CM_NOTIFICATION_UTILISATEURS) == 1; }));
  EXPECT_EQ(c.recus[CM_NOTIFICATION_UTILISATEURS][0], (std::vector<uint8_t>{2, 2, 0, 0, 0, 7, 0, 0, 0}));
  uint32_t quitte = 0;
  serveur.DeconnexionApplicatif = [&](uint32_t n) { quitte = n; };
  c.tcp.EnvoyerDeconnexion({c.cnx, DestConnexion}, MDA_Silencieux, 0, 0);
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return serveur.TcpServeur().DonnerNombreConnexions() == 0; }));
  EXPECT_NE(quitte, 0u);
}

TEST(ComposantServeur, ActivationStartsBothTransportsAndLosingTheBaseStopsPresence) {
  TBoucleEvenements boucle;
  TBcRadirirDonnees serveur(boucle);
  serveur.TcpServeur().AdresseLocale = "127.0.0.1";
  serveur.UdpServeur().AdresseLocale = "127.0.0.1";
  serveur.UdpServeur().AdresseDiffusion = "127.0.0.1";
  ASSERT_TRUE(serveur.ActiverRadirir());
  EXPECT_TRUE(serveur.TcpServeur().EstActif());
  EXPECT_TRUE(serveur.UdpServeur().EstActif());
  EXPECT_TRUE(serveur.EstActif());
  int changements = 0;
  serveur.OnBaseChargeeChange = [&] { ++changements; };
  serveur.AffecterBaseChargee(true);
  serveur.AffecterBaseChargee(true);
  serveur.AffecterBaseChargee(false);
  EXPECT_EQ(changements, 2);
  EXPECT_FALSE(serveur.UdpServeur().EstActif());
  EXPECT_TRUE(serveur.TcpServeur().EstActif());
  serveur.DesactiverRadirir();
  EXPECT_FALSE(serveur.EstActif());
}

}  // namespace
}  // namespace korvale

namespace korvale {
namespace {

// The component subscribes to its event source's change event: it receives the events it asked
// for (and lets them go on), and none once it has unsubscribed; without a source nothing happens.
TEST_F(ServeurDonnees, ASubscriptionReceivesItsEventUntilUnsubscribed) {
  TObjetAbonnant source(false, nullptr, false);
  const TypeEventId changement = TObjetAbonnant::DonnerNouvelEventId();
  const TypeEventId autre = TObjetAbonnant::DonnerNouvelEventId();
  std::vector<TypeEventId> recus;
  serveur.SurEvenement = [&](TObject*, TypeEventId id) { recus.push_back(id); };
  serveur.SAbonner();  // no source yet
  serveur.DefinirSourceEvenements(&source, changement);
  serveur.SAbonner();
  EXPECT_EQ(source.Abonnements(&serveur), CreerListeEventId(changement));
  source.PublierEvenement(changement, nullptr);
  source.PublierEvenement(autre, nullptr);
  EXPECT_EQ(recus, std::vector<TypeEventId>{changement});
  serveur.SeDesabonner();
  source.PublierEvenement(changement, nullptr);
  EXPECT_EQ(recus.size(), 1u);
  // Any source, any events, through the subscriber interface.
  IPtr<IObjetAbonne> abonne = Supports<IObjetAbonne>(static_cast<IInterface*>(&serveur));
  ASSERT_TRUE(abonne);
  abonne->SAbonnerA(&source, {autre});
  source.PublierEvenement(autre, nullptr);
  EXPECT_EQ(recus, (std::vector<TypeEventId>{changement, autre}));
  abonne->SeDesabonnerDe(&source);
  EXPECT_TRUE(source.Abonnements(&serveur).empty());
  serveur.SurEvenement = nullptr;
}

// The server component's settings: its kind in both transports, the base name's event, the
// exclusive flag kept only in exclusive mode, the ports a reset comes back to, the protocol trace.
TEST_F(ServeurDonnees, TheServerComponentsSettings) {
  EXPECT_EQ(serveur.DonnerGenreApplication(), GP_Radirir);
  EXPECT_EQ(serveur.TcpServeur().GenreProcess, GP_Radirir);
  EXPECT_EQ(serveur.UdpServeur().GenreProcess, GP_Radirir);
  int changements = 0;
  serveur.OnNomBaseChange = [&] { ++changements; };
  serveur.AffecterNomBase("Ecole");
  serveur.AffecterNomBase("Ecole");
  EXPECT_EQ(changements, 1);
  serveur.AffecterNomBase("");
  EXPECT_EQ(changements, 2);
  serveur.AffecterIndicateurExclusif(true);
  EXPECT_FALSE(serveur.DonnerIndicateurExclusif());  // not in exclusive mode
  serveur.TcpServeur().EtatExclusif = 1;
  serveur.AffecterIndicateurExclusif(true);
  EXPECT_TRUE(serveur.DonnerIndicateurExclusif());
  serveur.TcpServeur().EtatExclusif = 0;
  serveur.AffecterPortTcpRadirir("6200");
  serveur.AffecterPortUdpRadirir("6201");
  serveur.Loaded();
  serveur.AffecterPortTcpRadirir("1");
  serveur.AffecterPortUdpRadirir("2");
  serveur.Options = 2;
  serveur.RemettreParametresParDefaut();
  EXPECT_EQ(serveur.TcpServeur().Port, "6200");
  EXPECT_EQ(serveur.UdpServeur().Port, "6201");
  EXPECT_EQ(serveur.Options, 0);
  int traces = 0;
  serveur.AfficherTraceProtocole();  // no screens: nothing
  TBcRadirir::CrochetAfficherTraceProtocole().Installer("essai", [&](TBcRadirir& c) { traces += &c == &serveur; });
  serveur.AfficherTraceProtocole();
  TBcRadirir::CrochetAfficherTraceProtocole().Retirer("essai");
  EXPECT_EQ(traces, 1);
  // A component that goes closes its trace window.
  int fermetures = 0;
  TBcRadirir::CrochetFermerTraceProtocole().Installer("essai", [&](TBcRadirir&) { ++fermetures; });
  {
    TBcRadirirDonnees autre{boucle};
  }
  TBcRadirir::CrochetFermerTraceProtocole().Retirer("essai");
  EXPECT_EQ(fermetures, 1);
}

// A direct connection gets the profile the component serves under; a server peer holding it
// does not free it when it leaves.
TEST_F(ServeurDonnees, ADirectConnectionGetsTheServedProfileAndAServerPeerDoesNotFreeIt) {
  serveur.AffecterProfilRadirir(7);
  EXPECT_EQ(serveur.TcpServeur().IdentProfilServi, 7u);
  {
    ClientDeTest c(boucle);
    ASSERT_TRUE(c.Connecter(boucle, Port()));
    std::array<uint8_t, TailleHostClient> hote{};
    hote[0] = GP_Radirir;
    c.tcp.EnvoyerHostClient({c.cnx, DestConnexion}, hote.data());
    ASSERT_TRUE(AttendreBorne(boucle, [&] {
      const auto connexions = serveur.TcpServeur().ListerConnexions();
      return connexions.size() == 1 && serveur.TcpServeur().TrouverConnexion(connexions[0])->genreProcess == GP_Radirir;
    }));
    EXPECT_EQ(serveur.TcpServeur().TrouverConnexion(serveur.TcpServeur().ListerConnexions()[0])->identProfil, 7u);
  }
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return serveur.TcpServeur().ListerConnexions().empty(); }));
  EXPECT_TRUE(utilisateurs.profilsLiberes.empty());
  serveur.AffecterProfilRadirir(0);
}

// The component passes on the clients present on UDP and the host records of its TCP clients.
TEST_F(ServeurDonnees, PresentClientsAndHostRecordsReachTheComponentsEvents) {
  int presents = 0;
  std::vector<uint32_t> hotes;
  serveur.SurChangementClientsPresents = [&] { ++presents; };
  serveur.SurReceptionHostClient = [&](uint32_t connexion, const std::array<uint8_t, TailleHostClient>&) {
    hotes.push_back(connexion);
  };
  TCommunicationUdpRadirir& udpServeur = serveur.UdpServeur();
  udpServeur.AdresseLocale = "127.0.0.1";
  udpServeur.Port = "0";
  udpServeur.AdresseDiffusion = "127.0.0.1";
  udpServeur.CodeApplication = "KORVALE";
  ASSERT_TRUE(udpServeur.EstActif() || udpServeur.Activer());
  TCommunicationUdpRadirir udp{boucle};
  udp.AdresseLocale = "127.0.0.1";
  udp.Port = "0";
  udp.AdresseDiffusion = "127.0.0.1";
  udp.CodeApplication = serveur.UdpServeur().CodeApplication;
  udp.SecondPort = std::to_string(serveur.UdpServeur().DonnerPortLocal());
  ASSERT_TRUE(udp.Activer());
  udp.EnvoyerDemandePresence();
  EXPECT_TRUE(AttendreBorne(boucle, [&] { return presents >= 1; }));
  udp.Desactiver(0, true);
  udpServeur.Desactiver(0, true);
  ClientDeTest client(boucle);
  ASSERT_EQ(Connecter(client, "ABC", "secret-abc"), 0);
  std::array<uint8_t, TailleHostClient> hote{};
  hote[0] = GP_Client;  // the kind of client the host record announces
  client.tcp.EnvoyerHostClient({client.cnx, DestConnexion}, hote.data());
  EXPECT_TRUE(AttendreBorne(boucle, [&] { return !hotes.empty(); }));
}

// ---------------------------------------------------------------------------------------------
// What connections that have not logged in may hold.

// A peer on a loopback address of its own ("127.0.x.y"), writing raw bytes; closed with it.
class PairBrut {
 public:
  PairBrut(const std::string& source, uint16_t port) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    ::inet_pton(AF_INET, source.c_str(), &a.sin_addr);
    sockaddr_in s{};
    s.sin_family = AF_INET;
    s.sin_port = htons(port);
    ::inet_pton(AF_INET, "127.0.0.1", &s.sin_addr);
    connecte_ = ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
                ::connect(fd_, reinterpret_cast<sockaddr*>(&s), sizeof s) == 0;
  }
  ~PairBrut() { ::close(fd_); }
  PairBrut(const PairBrut&) = delete;
  PairBrut& operator=(const PairBrut&) = delete;
  bool Connecte() const { return connecte_; }
  // Writes what the socket takes now, never waiting; the server may have closed it.
  void Ecrire(const std::vector<uint8_t>& octets) {
    size_t fait = 0;
    while (fait < octets.size()) {
      const ssize_t n = ::send(fd_, octets.data() + fait, octets.size() - fait, MSG_NOSIGNAL | MSG_DONTWAIT);
      if (n <= 0) return;
      fait += static_cast<size_t>(n);
    }
  }
  // Whether the server closed the connection (end of stream, or reset), after what it sent.
  bool FermeParLeServeur() {
    uint8_t o[4096];
    for (;;) {
      const ssize_t n = ::recv(fd_, o, sizeof o, MSG_DONTWAIT);
      if (n > 0) continue;
      return n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
    }
  }

 private:
  int fd_ = -1;
  bool connecte_ = false;
};

// The header of a frame announcing `longueur` bytes of payload, then `envoyes` of them.
std::vector<uint8_t> DebutTrame(uint32_t longueur, size_t envoyes) {
  std::vector<uint8_t> t(TailleEnteteTrame + envoyes);
  t[0] = VersionTrame;
  t[1] = 1;
  EcrireU32(t.data() + 2, longueur);
  std::mt19937 hasard(7);
  for (size_t i = TailleEnteteTrame; i < t.size(); ++i) t[i] = static_cast<uint8_t>(hasard());
  return t;
}

// Runs the loop for about that many milliseconds.
void Patienter(TBoucleEvenements& boucle, TInstantMs ms) {
  bool fini = false;
  boucle.AjouterTimer(ms, [&] { fini = true; });
  AttendreBorne(boucle, [&] { return fini; });
}

// 200 connections that never log in, each from an address of its own, hold the start of a frame
// within the bound before login; 50 more announce 10 MiB frames and pour in what they can. The
// server holds about 4 KiB for each of the first, closes the others at their header, and once
// all are gone the memory is back near where it was, with no trim of the test's own.
TEST_F(ServeurDonnees, TwoHundredConnectionsThatHaveNotLoggedInHoldLittleAndGiveItBack) {
  TCommunicationTcpRadirir& tcp = serveur.TcpServeur();
  const long avant = MemoireProcessusKio(true);
  const std::vector<uint8_t> dansLaBorne = DebutTrame(TailleMaximaleTrameAvantLogin, 4000);
  const std::vector<uint8_t> tropLongue = DebutTrame(TailleMaximaleTrame, 256 * 1024);
  std::vector<std::unique_ptr<PairBrut>> pairs;
  for (int i = 0; i < 250; ++i) {
    pairs.push_back(std::make_unique<PairBrut>("127.0." + std::to_string(1 + i / 200) + "." + std::to_string(1 + i % 200),
                                               Port()));
    ASSERT_TRUE(pairs.back()->Connecte()) << i;
  }
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return tcp.DonnerNombreConnexions() == 250; }));
  for (int i = 0; i < 250; ++i) pairs[i]->Ecrire(i < 200 ? dansLaBorne : tropLongue);
  // Each holder's frame start is buffered whole; the others are gone.
  ASSERT_TRUE(AttendreBorne(boucle, [&] {
    if (tcp.DonnerNombreConnexions() != 200) return false;
    for (uint32_t n : tcp.ListerConnexions())
      if (tcp.TrouverConnexion(n)->lecture->DonnerTailleDisponible() != dansLaBorne.size()) return false;
    return true;
  }));
  for (int i = 200; i < 250; ++i) EXPECT_TRUE(pairs[i]->FermeParLeServeur()) << i;
  const long pendant = MemoireProcessusKio(false);
  EXPECT_EQ(tcp.DonnerNombreNonAuthentifiees(), 200u);
  pairs.clear();
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return tcp.DonnerNombreConnexions() == 0; }));
  EXPECT_EQ(tcp.DonnerNombreNonAuthentifiees(), 0u);
  // The server gives freed memory back a second after the connections went.
  Patienter(boucle, 1500);
  const long apres = MemoireProcessusKio(false);
  std::printf("m\xC3\xA9moire r\xC3\xA9sidente (Kio) : avant %ld, 200 connexions %ld, apr\xC3\xA8s %ld\n", avant,
              pendant, apres);
  // Stated bounds: 200 connections not logged in hold less than 8 MiB together (40 KiB each);
  // once they are gone, less than 1 MiB stays above the start (the blacklist's records of 250
  // addresses, the tables' buckets).
  EXPECT_LT(pendant - avant, 8 * 1024) << "apr\xC3\xA8s " << apres;
  EXPECT_LE(apres, avant + 1024) << "pendant " << pendant;
}

// How many connections that have not logged in one address and the server may hold; a logged-in
// client is not counted, may then send frames of any size, and a place freed is taken again.
// Beyond its address's cap a newcomer is closed; beyond the total cap it takes the place of the
// oldest of the address holding the most.
TEST_F(ServeurDonnees, ConnectionsNotLoggedInAreCappedPerAddressAndInAll) {
  TCommunicationTcpRadirir& tcp = serveur.TcpServeur();
  ClientDeTest client(boucle);
  ASSERT_EQ(Connecter(client, "ABC", "secret-abc"), 0);
  EXPECT_EQ(tcp.DonnerNombreNonAuthentifiees(), 0u);
  tcp.MaximumNonAuthentifieesParAdresse = 3;
  tcp.MaximumNonAuthentifiees = 5;
  struct Cas {
    const char* source;
    bool gardee;
    int remplacee;  // the earlier connection whose place it takes, or -1
  } cas[] = {
      {"127.0.2.1", true, -1}, {"127.0.2.1", true, -1}, {"127.0.2.1", true, -1},
      {"127.0.2.1", false, -1},  // a fourth from one address
      {"127.0.2.2", true, -1}, {"127.0.2.2", true, -1},
      {"127.0.2.3", true, 0},  // a sixth in all: the oldest of 127.0.2.1 goes
      {"127.0.2.3", true, 1},  // 2 and 2 then: the oldest of those four goes
  };
  std::vector<std::unique_ptr<PairBrut>> pairs;
  for (const Cas& c : cas) {
    SCOPED_TRACE(pairs.size());
    const size_t avant = tcp.DonnerNombreConnexions();
    pairs.push_back(std::make_unique<PairBrut>(c.source, Port()));
    ASSERT_TRUE(pairs.back()->Connecte());
    if (c.remplacee >= 0) {
      ASSERT_TRUE(AttendreBorne(boucle, [&] { return pairs[size_t(c.remplacee)]->FermeParLeServeur(); }));
      EXPECT_EQ(tcp.DonnerNombreConnexions(), avant);
    } else if (c.gardee) {
      ASSERT_TRUE(AttendreBorne(boucle, [&] { return tcp.DonnerNombreConnexions() == avant + 1; }));
    } else {
      ASSERT_TRUE(AttendreBorne(boucle, [&] { return pairs.back()->FermeParLeServeur(); }));
      EXPECT_EQ(tcp.DonnerNombreConnexions(), avant);
    }
    EXPECT_LE(tcp.DonnerNombreNonAuthentifiees(), 5u);
  }
  for (size_t i : {2, 4, 5, 6, 7}) EXPECT_FALSE(pairs[i]->FermeParLeServeur()) << i;
  EXPECT_EQ(tcp.DonnerNombreNonAuthentifiees(), 5u);
  EXPECT_EQ(tcp.DonnerNombreNonAuthentifiees("127.0.2.1"), 1u);
  EXPECT_EQ(tcp.DonnerNombreNonAuthentifiees("127.0.2.3"), 2u);
  // The last of the first address goes: its place is taken again, by that address too.
  pairs[2].reset();
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return tcp.DonnerNombreNonAuthentifiees() == 4; }));
  PairBrut encore("127.0.2.1", Port());
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return tcp.DonnerNombreNonAuthentifiees("127.0.2.1") == 1; }));
  EXPECT_FALSE(encore.FermeParLeServeur());
  // The logged-in client is held to no bound of its own: a request of 256 KiB is answered.
  EnregistrerFamilleRequetes(0x7A0000, RequeteOrdinaire, [](TRequeteRecue& r) -> uint8_t {
    r.Repondre(1, std::to_string(r.Longueur()));
    return 1;
  });
  std::vector<uint8_t> grande = DebutTrame(0, 256 * 1024);
  client.tcp.EnvoyerRequete({client.cnx, DestConnexion}, 0x807A0001, static_cast<uint32_t>(grande.size()),
                            grande.data(), 0);
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return client.Nombre(CM_REPONDRE_REQUETE) == 1; }));
  EXPECT_EQ(std::string(client.recus[CM_REPONDRE_REQUETE][0].begin() + 1, client.recus[CM_REPONDRE_REQUETE][0].end()),
            std::to_string(grande.size()));
}

// A connection that does not log in within its delay is closed; one that logged in stays.
TEST_F(ServeurDonnees, AConnectionThatDoesNotLogInInTimeIsClosed) {
  TCommunicationTcpRadirir& tcp = serveur.TcpServeur();
  EXPECT_EQ(tcp.DelaiMaximumAvantLogin, 60000);
  tcp.DelaiMaximumAvantLogin = 1500;
  PairBrut muet("127.0.3.1", Port());
  ASSERT_TRUE(muet.Connecte());
  ClientDeTest client(boucle);
  ASSERT_EQ(Connecter(client, "ABC", "secret-abc"), 0);
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return tcp.DonnerNombreConnexions() == 1; }));
  EXPECT_TRUE(muet.FermeParLeServeur());
  EXPECT_EQ(tcp.DonnerNombreNonAuthentifiees(), 0u);
  Patienter(boucle, 500);
  EXPECT_EQ(tcp.DonnerNombreConnexions(), 1u);
  client.tcp.EnvoyerRequete({client.cnx, DestConnexion}, 0x807A0001, 0, nullptr, 0);
  EXPECT_TRUE(AttendreBorne(boucle, [&] { return client.Nombre(CM_REPONDRE_REQUETE) == 1; }));
}

// A crowd of idle connections from many addresses holds every place before login (a small cap
// here, as an attacker would hold the real one, coming back as it is closed); a client that
// comes to log in still does, within a second, every time: each newcomer takes the place of an
// idle one. A connection that talks outlives the idle ones, and the number held before login
// never passes the cap.
TEST_F(ServeurDonnees, AnIdleCrowdHoldingEveryPlaceBeforeLoginDoesNotShutOutALogin) {
  TCommunicationTcpRadirir& tcp = serveur.TcpServeur();
  tcp.MaximumNonAuthentifieesParAdresse = 4;
  tcp.MaximumNonAuthentifiees = 24;
  tcp.DelaiInactifAvantLogin = 200;
  PairBrut bavard("127.0.5.1", Port());
  ASSERT_TRUE(bavard.Connecte());
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return tcp.DonnerNombreNonAuthentifiees() == 1; }));
  bavard.Ecrire(DebutTrame(100, 10));
  std::vector<std::unique_ptr<PairBrut>> foule;
  for (int tour = 0; tour < 5; ++tour) {
    SCOPED_TRACE(tour);
    // The crowd comes back to the cap from twelve addresses, then idles.
    while (tcp.DonnerNombreNonAuthentifiees() < tcp.MaximumNonAuthentifiees) {
      const uint32_t avant = tcp.DonnerNombreNonAuthentifiees();
      foule.push_back(std::make_unique<PairBrut>("127.0.4." + std::to_string(1 + foule.size() % 12), Port()));
      ASSERT_TRUE(foule.back()->Connecte());
      ASSERT_TRUE(AttendreBorne(boucle, [&] { return tcp.DonnerNombreNonAuthentifiees() == avant + 1; }));
    }
    Patienter(boucle, 300);
    ClientDeTest client(boucle);
    const auto debut = std::chrono::steady_clock::now();
    ASSERT_EQ(Connecter(client, "ABC", "secret-abc"), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - debut, std::chrono::seconds(1));
    EXPECT_LE(tcp.DonnerNombreNonAuthentifiees(), 24u);
    EXPECT_EQ(tcp.DonnerNombreNonAuthentifiees("127.0.5.1"), 1u);
  }
  EXPECT_FALSE(bavard.FermeParLeServeur());
  size_t fermees = 0;
  for (auto& p : foule) fermees += p->FermeParLeServeur() ? 1 : 0;
  EXPECT_EQ(fermees, 5u);
}

// A request whose inner length points past its data (5 bytes announced, 1 present), from a
// client that identified: that connection is closed and nothing more it sent is run; the other
// client logged in from the same address goes on being served. The offences count on the
// address's blacklist points: once they reach the threshold a new connection from it is refused,
// and the client already working there is still served.
TEST_F(ServeurDonnees, AMalformedRequestEndsOnlyTheConnectionThatSentIt) {
  EnregistrerFamilleRequetes(0x7A0000, RequeteOrdinaire, [](TRequeteRecue& r) -> uint8_t {
    r.Repondre(1);
    return 1;
  });
  TCommunicationTcpRadirir& tcp = serveur.TcpServeur();
  serveur.ListeNoire().SeuilAdresse = 1000;  // two data-exchange offences of 500 points
  ClientDeTest sage(boucle);
  ASSERT_EQ(Connecter(sage, "DEF", "secret-def"), 0);
  const auto servi = [&](size_t n) {
    sage.tcp.EnvoyerRequete({sage.cnx, DestConnexion}, 0x807A0001, 0, nullptr, 0);
    return AttendreBorne(boucle, [&] { return sage.Nombre(CM_REPONDRE_REQUETE) == n; });
  };
  for (size_t fautif = 1; fautif <= 2; ++fautif) {
    SCOPED_TRACE(fautif);
    ClientDeTest client(boucle);
    ASSERT_EQ(Connecter(client, "ABC", "secret-abc"), 0);
    ASSERT_EQ(tcp.DonnerNombreConnexions(), 2u);
    std::vector<uint8_t> requete(20, 0);
    EcrireU32(&requete[2], 0x807A0001);
    EcrireU32(&requete[6], client.cnx);
    requete[10] = DestConnexion;
    EcrireU32(&requete[15], 5);
    client.tcp.EnvoyerOrdre({client.cnx, DestConnexion}, CM_ENVOYER_REQUETE, 0, static_cast<uint32_t>(requete.size()),
                            requete.data());
    client.tcp.EnvoyerRequete({client.cnx, DestConnexion}, 0x807A0001, 0, nullptr, 0);
    ASSERT_TRUE(AttendreBorne(boucle, [&] { return tcp.DonnerNombreConnexions() == 1; }));
    EXPECT_EQ(client.Nombre(CM_REPONDRE_REQUETE), 0u);
    EXPECT_EQ(serveur.ListeNoire().EstBlackliste("127.0.0.1"), fautif == 2);
    EXPECT_TRUE(servi(fautif));
  }
  // A new connection from the address is refused for the blacklist's duration.
  ClientDeTest refuse(boucle);
  ASSERT_TRUE(refuse.tcp.Activer());
  refuse.tcp.AjouterRelais("127.0.0.1", std::to_string(Port()), "serveur");
  refuse.tcp.ContacterRelais();
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return tcp.DonnerNombreConnexions() == 2; }));
  EXPECT_TRUE(AttendreBorne(boucle, [&] { return tcp.DonnerNombreConnexions() == 1; }));
  EXPECT_TRUE(servi(3));
}

}  // namespace
}  // namespace korvale
