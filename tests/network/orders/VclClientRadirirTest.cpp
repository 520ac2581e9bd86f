#include "network/orders/VclClientRadirir.h"

#include <gtest/gtest.h>

#include "network/orders/OrdreDeclencherException.h"
#include "foundation/text/BinaryFormatter.h"
#include "network/orders/FSModeReponse.h"
#include "network/orders/FSModeRequete.h"
#include "foundation/values/TexteCourt.h"
#include "network/transport/VclCommUdp.h"
#include "platform/AffichageMessage.h"
#include "platform/SocketsIp.h"
#include "tests/network/orders/OrdresTestCommun.h"
#include "tests/network/transport/AttenteBornee.h"

namespace korvale {
namespace {

// Two components joined over loopback: the "client" transport contacts the "server" as a relay.
class ClientServeur : public ::testing::Test {
 protected:
  TBoucleEvenements boucle;
  TCommunicationTcpRadirir tcpServeur{boucle};
  TCommunicationTcpRadirir tcpClient{boucle};
  TBcClientRadirir serveur, client;
  uint32_t chezClient = 0;

  void SetUp() override {
    InitialiserOrdresDeTest();
    for (auto* t : {&tcpServeur, &tcpClient}) {
      t->AdresseLocale = "127.0.0.1";
      t->Port = "0";
      ASSERT_TRUE(t->Activer());
    }
    serveur.AttacherTcp(&tcpServeur);
    client.AttacherTcp(&tcpClient);
    tcpClient.AjouterRelais("127.0.0.1", std::to_string(tcpServeur.DonnerPortEcoute()), "serveur");
    tcpClient.ContacterRelais();
    ASSERT_TRUE(AttendreBorne(boucle, [&] {
      return tcpServeur.DonnerNombreConnexions() == 1 && tcpClient.DonnerTableRelais()[0].numeroConnexion != 0;
    }));
    chezClient = tcpClient.DonnerTableRelais()[0].numeroConnexion;
  }
  void TearDown() override {
    tcpClient.Desactiver(0, true);
    tcpServeur.Desactiver(0, true);
    ExecuterRamasseMiettes();
  }
  // A synchronous send, ended by a watchdog after 10 s instead of hanging.
  TResultat* EnvoyerBorne(TOrdreReseau* ordre) {
    TResultat* r = nullptr;
    EXPECT_TRUE(ExecuterBorne(boucle, [&] { r = client.EnvoyerOrdreReseauSynchrone({chezClient, DestConnexion}, ordre); }));
    return r;
  }
};

TEST_F(ClientServeur, SynchronousOrdersComeBackWithTheirResult) {
  struct Cas {
    int32_t valeur;
    const char* message;  // none: success
  } cas[] = {{0, nullptr}, {1, "refus"}, {2, "Exception : boom"}};
  for (const Cas& c : cas) {
    auto* ordre = Creer<TOrdreTest>(nullptr);
    ordre->DefinirValeur(c.valeur);
    TResultat* r = EnvoyerBorne(ordre);
    if (c.message) {
      ASSERT_TRUE(r) << c.valeur;
      EXPECT_EQ(r->DonnerMessage(), c.message);
    } else {
      EXPECT_EQ(r, nullptr);
    }
    EXPECT_EQ(ordre->Traitements, 0);  // it ran on the other side
    ordre->Free();
  }
  // A command sent synchronously is waited for like any order.
  auto* commande = Creer<TCommandeTest>(nullptr);
  EXPECT_EQ(EnvoyerBorne(commande), nullptr);
  EXPECT_TRUE(commande->ReponseAttendue());
  commande->Free();
}

TEST_F(ClientServeur, RefusedOrdersComeBackAsFailuresAndNetworkInterlocutorsSendThroughTheComponent) {
  serveur.SurTraitementOrdreReseauAutorise = [](uint32_t, const std::string&) { return false; };
  auto* ordre = Creer<TOrdreTest>(nullptr);
  TResultat* r = EnvoyerBorne(ordre);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->DonnerMessage(), "Exception : ModeExclusif");
  ordre->Free();

  // Asynchronous send through an interlocutor: it runs on the server, nothing comes back.
  int recus = 0;
  serveur.SurTraitementOrdreReseauAutorise = [&](uint32_t, const std::string& nom) {
    ++recus;
    return nom == "TCommandeTest";
  };
  auto* un = Creer<TInterlocuteurUnClient>(Comportement<TComportementAsynchrone>(), static_cast<IInterface*>(&client),
                                           chezClient);
  auto* commande = Creer<TCommandeTest>(un);
  EXPECT_EQ(commande->Executer(), nullptr);
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return recus == 1; }));
  // A class that is no order is never created from the wire.
  tcpClient.EnvoyerOrdreReseau({chezClient, DestConnexion}, "TErreur", 0, nullptr);
  commande->Executer();
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return recus == 2; }));
  commande->Free();
  un->Free();
}

// The component's UDP side: attached, it is asked before it starts and stops, told after, and
// finds the server's UDP transport by presence; deactivating both keeps TCP when UDP refuses.
TEST_F(ClientServeur, TheUdpSideAsksToStartFindsTheServerByPresenceAndGuardsTheTcpSide) {
  TCommunicationUdpRadirir udpServeur{boucle}, udpClient{boucle};
  for (TCommunicationUdpRadirir* t : {&udpServeur, &udpClient}) {
    t->AdresseLocale = "127.0.0.1";
    t->Port = "0";
    t->AdresseDiffusion = "127.0.0.1";
    t->CodeApplication = "KORVALE";
  }
  std::vector<std::string> trace;
  bool udpPermis = false, arretPermis = true;
  client.SurRequeteActivationUdp = [&] { return trace.push_back("demande"), udpPermis; };
  client.SurActivationUdp = [&] { trace.push_back("active"); };
  client.SurRequeteDesactivationUdp = [&] { return arretPermis; };
  client.SurDesactivationUdp = [&] { trace.push_back("arret"); };
  client.AttacherUdp(&udpClient);
  EXPECT_FALSE(udpClient.Activer());  // refused by the component's handler
  EXPECT_FALSE(client.EstActifUdp());
  udpPermis = true;
  ASSERT_TRUE(udpClient.Activer());
  EXPECT_TRUE(client.EstActifUdp());
  EXPECT_EQ(trace, (std::vector<std::string>{"demande", "demande", "active"}));
  ASSERT_TRUE(udpServeur.Activer());
  int presences = 0;
  udpClient.SecondPort = std::to_string(udpServeur.DonnerPortLocal());
  udpClient.SurPresenceRepondue = [&](const TPointIp& pair, TCommunicationUdpRadirir&) {
    EXPECT_EQ(pair.port, udpServeur.DonnerPortLocal());
    ++presences;
  };
  udpClient.EnvoyerDemandePresence();
  EXPECT_TRUE(AttendreBorne(boucle, [&] { return presences == 1; }));
  // UDP refuses to stop: asked for both, TCP stays too.
  arretPermis = false;
  client.Desactiver(3);
  EXPECT_TRUE(client.EstActifUdp());
  EXPECT_TRUE(client.EstActifTcp());
  arretPermis = true;
  client.Desactiver(1);
  EXPECT_FALSE(client.EstActifUdp());
  EXPECT_TRUE(client.EstActifTcp());
  EXPECT_EQ(trace.back(), "arret");
  client.Desactiver(2);
  EXPECT_FALSE(client.EstActif());
  udpServeur.Desactiver(0, true);
  client.AttacherUdp(nullptr);
  EXPECT_FALSE(udpClient.SurAvantActiver);  // the transport's own events are put back
}

// Counts the hooks around its synchronous sends.
class TClientCompte : public TBcClientRadirir {
 public:
  std::vector<std::string> trace;
  std::vector<uint32_t> flux;  // the stream messages received
  void AvantEnvoiSynchrone() override { trace.push_back("avant"); }
  void ApresEnvoiSynchrone() override { trace.push_back("apres"); }
  void ApresAffectationProfilRadirir(uint32_t ident) override { trace.push_back("profil " + std::to_string(ident)); }
  bool TraiterMessageFlux(uint32_t connexion, uint32_t code, const uint8_t* p, uint32_t n) override {
    flux.push_back(code);
    return TBcClientRadirir::TraiterMessageFlux(connexion, code, p, n);
  }
};

// The application's kind and name reach both transports, whether set before or after they are
// attached; the ports are the transports'; the profile is told to the component.
TEST_F(ClientServeur, SettingsReachBothTransports) {
  TClientCompte compte;
  EXPECT_EQ(compte.DonnerGenreApplication(), GP_Client);
  compte.AffecterNomApplication("KORVALE-POSTE");  // cut to 10 characters
  EXPECT_EQ(compte.DonnerNomApplication(), "KORVALE-PO");
  TCommunicationTcpRadirir tcp{boucle};
  TCommunicationUdpRadirir udp{boucle};
  compte.AttacherTcp(&tcp);
  compte.AffecterGenreApplication(GP_ServiceWeb);
  compte.AttacherUdp(&udp);
  for (TCommunicationIp* t : {static_cast<TCommunicationIp*>(&tcp), static_cast<TCommunicationIp*>(&udp)}) {
    EXPECT_EQ(t->GenreProcess, GP_ServiceWeb);
    EXPECT_EQ(t->CodeApplication, "KORVALE-PO");
  }
  compte.AffecterKeepSocketTcpAlive(true);
  EXPECT_TRUE(tcp.KeepSocketAlive);
  EXPECT_TRUE(compte.KeepSocketTcpAlive());
  compte.AffecterPortTcpRadirir("4321");
  compte.AffecterPortUdpRadirir("4322");
  EXPECT_EQ(tcp.Port, "4321");
  EXPECT_EQ(compte.DonnerPortUdpRadirir(), "4322");
  compte.RemettreParametresParDefaut();
  EXPECT_EQ(tcp.Port, "0");
  EXPECT_EQ(udp.Port, "0");
  compte.AffecterProfilRadirir(12);
  EXPECT_EQ(compte.DonnerIdentProfilRadirir(), 12u);
  EXPECT_EQ(compte.trace, std::vector<std::string>{"profil 12"});
  compte.AttacherTcp(nullptr);
  compte.AttacherUdp(nullptr);
  EXPECT_FALSE(compte.KeepSocketTcpAlive());
  EXPECT_EQ(compte.DonnerPortTcpRadirir(), "");
}

// A plain client serves no stream: a peer asking it for one is told at once that it is refused.
TEST_F(ClientServeur, APlainClientAnswersAStreamRequestWithARefusal) {
  client.AttacherTcp(nullptr);
  TClientCompte compte;
  compte.AttacherTcp(&tcpClient);
  tcpClient.DemanderFlux({chezClient, DestConnexion}, StreamInfosUtilisateur);
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return !compte.flux.empty(); }));
  EXPECT_EQ(compte.flux, std::vector<uint32_t>{CM_STREAM_REFUSE});
  compte.AttacherTcp(nullptr);
  client.AttacherTcp(&tcpClient);
}

// Keep-alive probes are set on the sockets of the connections made once it is asked.
TEST_F(ClientServeur, KeepAliveAppliesToTheConnectionsMadeAfterwards) {
  const uint32_t avant = tcpServeur.ListerConnexions().at(0);
  serveur.AffecterKeepSocketTcpAlive(true);
  TCommunicationTcpRadirir second{boucle};
  second.AdresseLocale = "127.0.0.1";
  ASSERT_TRUE(second.Activer());
  second.AjouterRelais("127.0.0.1", std::to_string(tcpServeur.DonnerPortEcoute()), "serveur");
  second.ContacterRelais();
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return tcpServeur.DonnerNombreConnexions() == 2; }));
  for (uint32_t n : tcpServeur.ListerConnexions())
    EXPECT_EQ(EstGardeEnVie(tcpServeur.TrouverConnexion(n)->socket), n != avant) << n;
  second.Desactiver(0, true);
}

// Any answer to a request ends a waiting send; one with nothing to read reports the missing answer.
TEST_F(ClientServeur, ARequestAnswerOfOneByteEndsTheWaitWithTheMissingAnswerError) {
  tcpServeur.ExecuterOrdreReseau = [&](TCommunicationTcp&, const TypeDestination& d, uint32_t, const uint8_t*,
                                       const std::string&) {
    const uint8_t statut = 1;
    tcpServeur.RepondreRequete({d.numeroConnexion, DestConnexion}, &statut, 1);
  };
  TClientCompte compte;
  compte.AttacherTcp(&tcpClient);
  auto* ordre = Creer<TOrdreTest>(nullptr);
  TResultat* r = nullptr;
  EXPECT_TRUE(ExecuterBorne(boucle, [&] { r = compte.EnvoyerOrdreReseauSynchrone({chezClient, DestConnexion}, ordre); }));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->DonnerMessage(), "TBcClientRadirir.EnvoyerOrdreReseauSynchrone : BufferReponse = NIL");
  EXPECT_EQ(compte.trace, (std::vector<std::string>{"avant", "apres"}));
  ordre->Free();
  compte.AttacherTcp(nullptr);
  client.AttacherTcp(&tcpClient);
}

// Answers a message box and keeps what it was given.
struct TAfficheurEssai : IAfficheurMessages {
  std::vector<std::string> messages;
  int32_t Afficher(const std::string& m, const std::string&, int32_t, uint32_t) override {
    messages.push_back(m);
    return 1;
  }
  void AfficherDiffere(const std::string&, const std::string&, int32_t, uint8_t) override {}
};

TEST_F(ClientServeur, ATextMessageGoesToTheHandlerElseToTheMessageBox) {
  TAfficheurEssai afficheur;
  DefinirAfficheurMessages(&afficheur);
  uint8_t bloc[296] = {};
  EcrireTexteCourt(bloc + 32, 255, "Fermeture du serveur dans 5 minutes");
  const uint32_t chezServeur = tcpServeur.ListerConnexions().at(0);
  std::vector<std::string> recus;
  bool traite = true;
  client.SurReceptionMessageClient = [&](uint32_t, const std::string& texte) {
    recus.push_back(texte);
    return traite;
  };
  tcpServeur.EnvoyerMessage({chezServeur, DestConnexion}, bloc);
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return recus.size() == 1; }));
  EXPECT_EQ(recus[0], "Fermeture du serveur dans 5 minutes");
  EXPECT_TRUE(afficheur.messages.empty());
  traite = false;
  tcpServeur.EnvoyerMessage({chezServeur, DestConnexion}, bloc);
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return afficheur.messages.size() == 1; }));
  EXPECT_EQ(afficheur.messages[0], "Fermeture du serveur dans 5 minutes");
  DefinirAfficheurMessages(nullptr);
}

// An order whose request carries one value of each kind that travels in one, the object first:
// a stream cut in an object fails on the object's class name or its own reads, whatever follows.
class TOrdreValeursEssai : public TRequeteReseau {
  KORVALE_CLASSE(TOrdreValeursEssai, TRequeteReseau)
  KORVALE_PROPRIETES(TOrdreValeursEssai, TRequeteReseau,
                     {"Objet", "TErreur", tkClass, TErreur::ClasseStatique(), 2, true},
                     {"Entier", "Integer", tkInteger, nullptr, 3, true}, {"Code", "Cardinal", tkInteger, nullptr, 4, true},
                     {"Drapeau", "Boolean", tkEnumeration, nullptr, 5, true},
                     {"Nom", "String", tkLString, nullptr, 6, true}, {"Taux", "Real", tkFloat, nullptr, 7, true},
                     {"Quand", "TDateTime", tkFloat, nullptr, 8, true})
  using TRequeteReseau::TRequeteReseau;
  TResultat* Traiter() override { return nullptr; }
};

// Keeps, for each order it is about to run, its values as text.
class TServeurTrace : public TBcClientRadirir {
 public:
  std::vector<std::string> executes;
  void AvantExecutionOrdre(TOrdreReseau* o) override {
    auto* objet = dynamic_cast<TErreur*>(o->LireParametreObjet(2));
    executes.push_back((objet ? objet->DonnerMessage() : std::string("-")) + " " +
                       std::to_string(o->LireParametreInteger(3)) + " " + std::to_string(o->LireParametreCardinal(4)) +
                       " " + std::to_string(o->LireParametreBooleen(5)) + " " + o->LireParametreString(6) + " " +
                       std::to_string(o->LireParametreReal(7)) + " " + std::to_string(o->LireParametreDateTime(8)));
  }
};

// A received order whose data end inside one of its values is refused as one whose class name
// is cut: it never runs on the zeros or the short text the missing bytes would leave.
TEST(OrdreRecu, AnOrderCutInsideAnyOfItsValuesNeverRuns) {
  InitialiserOrdresDeTest();
  TObjetSerialisable::DonnerMetaInfo(TOrdreValeursEssai::ClasseStatique());
  auto* envoye = Creer<TOrdreValeursEssai>(nullptr);
  envoye->DefinirReponseAttendue(false);  // no transport here to answer on
  envoye->EcrireParametreObjet(2, Creer<TErreur>("dedans"));
  envoye->EcrireParametreInteger(3, -123456);
  envoye->EcrireParametreCardinal(4, 4000000000u);
  envoye->EcrireParametreBooleen(5, true);
  envoye->EcrireParametreString(6, "Dupont");
  envoye->EcrireParametreReal(7, 12.5);
  envoye->EcrireParametreDateTime(8, 46000.25);
  // Where each value starts and ends in the request form: the class name, then the values in
  // their order.
  TBinaryFormatter f;
  f.EcrireObjet(envoye, Mode<TFSModeRequete>());
  const std::string octets = static_cast<TFluxMemoire*>(f.DonnerFlux())->Texte();
  TBinaryFormatter parties;
  parties.EcrireString("TORDREVALEURSESSAI");
  std::vector<size_t> bornes = {size_t(parties.DonnerFlux()->Taille())};
  for (int32_t i : {0, 2, 3, 4, 5, 6, 7, 8}) {
    TCustomFormatSerialisation::Ecrire(Mode<TFSModeRequete>(), envoye->DonnerParametre(i), parties);
    bornes.push_back(size_t(parties.DonnerFlux()->Taille()));
  }
  ASSERT_EQ(bornes.back(), octets.size());
  envoye->Free();

  TServeurTrace serveur;
  const auto recevoir = [&](size_t taille) {
    serveur.ExecuterOrdreReseauRecu(1, uint32_t(taille), reinterpret_cast<const uint8_t*>(octets.data()),
                                    "TOrdreValeursEssai");
  };
  recevoir(octets.size());
  ASSERT_EQ(serveur.executes, std::vector<std::string>{"dedans -123456 4000000000 1 Dupont 12.500000 46000.250000"});
  const char* valeurs[] = {"the answer flag (Boolean)", "the object", "Integer", "Cardinal",
                           "Boolean",                   "String",     "Real",    "TDateTime"};
  for (size_t v = 0; v + 1 < bornes.size(); ++v)
    for (size_t taille = bornes[v]; taille < bornes[v + 1]; ++taille) {
      serveur.executes.clear();
      recevoir(taille);
      EXPECT_TRUE(serveur.executes.empty()) << "cut in " << valeurs[v] << " after " << taille << " bytes: ran "
                                            << serveur.executes.at(0);
    }
  ExecuterRamasseMiettes();
}

// An order whose answer carries a count after its result.
class TOrdreCompteEssai : public TRequeteReseau {
  KORVALE_CLASSE(TOrdreCompteEssai, TRequeteReseau)
  KORVALE_PROPRIETES(TOrdreCompteEssai, TRequeteReseau, {"Compte", "Cardinal", tkInteger, nullptr, 2, true})
  using TRequeteReseau::TRequeteReseau;
  bool EstProprieteDeRequete(int32_t index) override { return index == 0; }
  bool EstProprieteDeReponse(int32_t index) override { return index == 1 || index == 2; }
  TResultat* Traiter() override { return nullptr; }
};

// An answer whose data end inside one of its values is refused as one whose class name is cut:
// the send raises instead of handing back what arrived with zeros for the rest.
TEST_F(ClientServeur, AnAnswerCutInsideOneOfItsValuesIsRefused) {
  TObjetSerialisable::DonnerMetaInfo(TOrdreCompteEssai::ClasseStatique());
  auto* repondu = Creer<TOrdreCompteEssai>(nullptr);
  repondu->EcrireParametreCardinal(2, 0x01020304u);
  TBinaryFormatter f;
  f.EcrireObjet(repondu, Mode<TFSModeReponse>());
  repondu->Free();
  const std::string reponse = static_cast<TFluxMemoire*>(f.DonnerFlux())->Texte();
  size_t taille = reponse.size();
  tcpServeur.ExecuterOrdreReseau = [&](TCommunicationTcp&, const TypeDestination& d, uint32_t, const uint8_t*,
                                       const std::string& nom) {
    tcpServeur.RepondreOrdreReseau({d.numeroConnexion, DestConnexion}, nom, uint32_t(taille),
                                   reinterpret_cast<const uint8_t*>(reponse.data()));
  };
  for (taille = reponse.size(); taille > 0; --taille) {
    auto* ordre = Creer<TOrdreCompteEssai>(nullptr);
    bool refuse = false;
    EXPECT_TRUE(ExecuterBorne(boucle, [&] {
      try {
        client.EnvoyerOrdreReseauSynchrone({chezClient, DestConnexion}, ordre);
      } catch (const Exception&) {
        refuse = true;
      }
    }));
    if (taille == reponse.size())
      EXPECT_EQ(ordre->LireParametreCardinal(2), 0x01020304u);
    else
      EXPECT_TRUE(refuse) << "cut after " << taille << " of " << reponse.size() << " bytes: answered the count "
                          << ordre->LireParametreCardinal(2);
    ordre->Free();
  }
}

}  // namespace
}  // namespace korvale
