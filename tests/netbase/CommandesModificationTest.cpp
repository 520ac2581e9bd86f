/*
 * Carries table-change commands through a binary stream, a composed batch and a batching notifier,
 * then checks what comes out. The fixture publishes its base as the one commands look in, so a
 * command rebuilt from bytes can find its item by name and run on it. The counting item at the end
 * of that path tells how many commands really ran, and the recording interlocutor takes the place
 * of the connected clients to tell how many sends went out and how large each was. Both the
 * published base and the clients' interlocutor are process-wide, so they are put back before the
 * objects behind them are freed.
 */
#include "netbase/CommandesModification.h"

#include <gtest/gtest.h>

#include <memory>

#include "FormatterEssai.h"
#include "foundation/objects/Fondation.h"
#include "netbase/NetBase.h"
#include "network/orders/ComportementCS.h"
#include "network/orders/FSModeRequete.h"
#include "network/orders/Interlocuteur.h"
#include "network/orders/OrdreReseau.h"

namespace korvale {
namespace {


// An item that counts the commands it receives.
struct TDonneeCommandes : essai::TDonneeTexte {
  using essai::TDonneeTexte::TDonneeTexte;
  int recues = 0;
  // Null means success here, and it is what lets Traiter return null in the tests below.
  TErreur* TraiterCommandeModification(TOrdreReseau*) override {
    ++recues;
    return nullptr;
  }
};

// Keeps what is sent to it.
struct TInterlocuteurEssai : TInterlocuteur, virtual IInterlocuteurAsynchrone {
  TInterlocuteurEssai() : TInterlocuteur(korvale::Comportement<TComportementAsynchrone>()) {}
  std::vector<int32_t> tailles;  // commands per send (1 for a single order)
  int32_t ExecuterAsynchrone(TOrdreReseau* ordre) override {
    // Batches and single orders arrive through this same method. The cast gives null for an order
    // that is not composed, which is then counted as one command.
    auto* lot = dynamic_cast<TCommandeReseauComposee*>(ordre);
    tailles.push_back(lot ? lot->NombreCommandes() : 1);
    return 0;
  }
  // The asynchronous interface is added by this struct, so it is offered first; other requests go
  // on to the parent class.
  bool DonnerInterface(const TGUID& iid, IInterface*& sortie) override {
    return OffrirInterface<IInterlocuteurAsynchrone>(this, iid, sortie) || TInterlocuteur::DonnerInterface(iid, sortie);
  }
};

class Commandes : public ::testing::Test {
 protected:
  void SetUp() override {
    InitialiserFondation();
    InitialiserOrdresReseau();
    InitialiserBaseReseau();
    base.reset(new TNetBase());
    // The name "Eleves" is what a command read from a stream uses to find this item again.
    donnee = std::make_unique<TDonneeCommandes>(base.get(), "Eleves", "ELV", nullptr);
    TCommandeModification::DefinirBaseCommandes(base.get());
  }
  void TearDown() override {
    // The static pointer is cleared first so that it never designates a freed base, and the item
    // goes before the base it was built on.
    TCommandeModification::DefinirBaseCommandes(nullptr);
    donnee.reset();
    base.reset();
  }
  std::unique_ptr<TNetBase, TLibererObjet> base;
  std::unique_ptr<TDonneeCommandes> donnee;
};

TEST_F(Commandes, ArticleCommandTravelsAndFindsItsItemByName) {
  std::unique_ptr<TCommandeModificationArticle, TLibererObjet> envoi(
      Creer<TCommandeModificationArticle>(donnee.get(), std::vector<uint8_t>{1, 2, 3}, 7, -9));
  TBinaryFormatter f;
  envoi->EcrireRequete(f, Mode<TFSModeRequete>());
  // Writing left the position at the end of the stream that is also read from, so it must be
  // rewound.
  f.DonnerFlux()->DefinirPosition(0);
  std::unique_ptr<TCommandeModificationArticle, TLibererObjet> recu(Creer<TCommandeModificationArticle>(false, nullptr, false));
  recu->LireRequete(f, Mode<TFSModeRequete>());
  // The received command was built without an item, so this pointer can only come from the lookup
  // by name in the published base.
  EXPECT_EQ(recu->DonnerNetDonnee(), donnee.get());
  EXPECT_EQ(recu->DonnerArticle(), (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_EQ(recu->DonnerValeur1(), 7);
  EXPECT_EQ(recu->DonnerValeur2(), -9);
  EXPECT_EQ(recu->Traiter(), nullptr);
  EXPECT_EQ(donnee->recues, 1);
  // A record length past the end of the data is refused.
  auto& octets = const_cast<std::vector<uint8_t>&>(static_cast<TFluxMemoire*>(f.DonnerFlux())->Donnees());
  // The stream ends with a four-byte length and the three record bytes, seven in all. This changes
  // the length's first byte from 3 to 64 while only three bytes follow it.
  octets[octets.size() - 7] = 0x40;
  f.DonnerFlux()->DefinirPosition(0);
  std::unique_ptr<TCommandeModificationArticle, TLibererObjet> tronque(
      Creer<TCommandeModificationArticle>(false, nullptr, false));
  EXPECT_THROW(tronque->LireRequete(f, Mode<TFSModeRequete>()), EReadError);
  // Without its item: the command reports it.
  std::unique_ptr<TCommandeModificationArticle, TLibererObjet> orphelin(Creer<TCommandeModificationArticle>(false, nullptr, false));
  // This command was never read from a stream and has no item; the failure comes back as a result,
  // not as an exception.
  TResultat* r = orphelin->Traiter();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->DonnerMessage(), "TCommandeModificationArticle.Traiter : FNetDonnee non trouv\xE9" "e");
}

TEST_F(Commandes, ComposedCommandRunsEachCommandInOrder) {
  std::unique_ptr<TNotificationsReseau, TLibererObjet> lot(Creer<TNotificationsReseau>(nullptr));
  // Each command carries its index as first value, so the order can be checked after the trip: the
  // command at index 2 must answer 2.
  for (int i = 0; i < 3; ++i)
    lot->Ajouter(Creer<TCommandeModificationArticle>(donnee.get(), std::vector<uint8_t>(4, uint8_t(i)), i, 0));
  TBinaryFormatter f;
  lot->EcrireRequete(f, Mode<TFSModeRequete>());
  f.DonnerFlux()->DefinirPosition(0);
  std::unique_ptr<TNotificationsReseau, TLibererObjet> recu(Creer<TNotificationsReseau>(false, nullptr, false));
  recu->LireRequete(f, Mode<TFSModeRequete>());
  // Fatal on purpose, since the next check takes the command at index 2.
  ASSERT_EQ(recu->NombreCommandes(), 3);
  EXPECT_EQ(static_cast<TCommandeModificationArticle*>(recu->DonnerCommande(2))->DonnerValeur1(), 2);
  EXPECT_EQ(recu->Traiter(), nullptr);
  EXPECT_EQ(donnee->recues, 3);
}

TEST_F(Commandes, NotifierSendsBatchesAtItsThreshold) {
  TInterlocuteurEssai* clients = new TInterlocuteurEssai();
  TInterlocuteur* avant = TGestionnaireInterlocuteurs::DonnerInterlocuteurClientsConnectes();
  TGestionnaireInterlocuteurs::AffecterInterlocuteurClientsConnectes(clients);
  // Threshold 3 and batch size 2: a batch size of 5 is refused below because it exceeds the
  // threshold, and 2 is kept.
  TNetNotifiantReseau notifiant(3, 2);
  notifiant.DefinirTailleLot(5);  // above the threshold: ignored
  EXPECT_EQ(notifiant.DonnerTailleLot(), 2);
  std::unique_ptr<TCommandeModificationArticle, TLibererObjet> modele(
      Creer<TCommandeModificationArticle>(donnee.get(), std::vector<uint8_t>{9}, 0, 0));
  // The same command is queued three times and again later, while the test keeps ownership of it.
  // The third call brings the queue to 3, and a batch may hold 2 + 1 orders, so one send of 3
  // empties it.
  for (int i = 0; i < 3; ++i) notifiant.Ajouter(modele.get());
  // The third reached the threshold: one batch of at most batch size + 1 orders left.
  EXPECT_EQ(clients->tailles, std::vector<int32_t>{3});
  EXPECT_EQ(notifiant.NombreEnFile(), 0);
  notifiant.Ajouter(modele.get());
  // One order is below the threshold and would stay queued; emptying by hand sends it as a second
  // entry of size 1.
  notifiant.Vider();
  EXPECT_EQ(clients->tailles, (std::vector<int32_t>{3, 1}));
  // The base hands the commands its items publish to its notifier.
  base->CreerNotifiant(10, 10);
  // With a threshold of 10 a single published command stays in the queue, so its arrival can be
  // seen before the grouping is ended.
  donnee->PublierEvenement(EvtNetDonnee::CommandeModification, modele.get());
  EXPECT_EQ(base->DonnerNotifiant()->NombreEnFile(), 1);
  base->TerminerGroupementNotifications();
  EXPECT_EQ(base->DonnerNotifiant()->NombreEnFile(), 0);
  // The former interlocutor is put back before this one is freed, so later sends cannot reach a
  // dead object.
  TGestionnaireInterlocuteurs::AffecterInterlocuteurClientsConnectes(avant);
  clients->Free();
}

}  // namespace
}  // namespace korvale
