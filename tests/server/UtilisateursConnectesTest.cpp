/*
 * Checks the page that shows an administrator the clients of a server: which rows appear and in
 * what order, what each cell reads, and who may be disconnected. Most tests feed the page from
 * records held in memory, which they can alter behind its back; the cell test calls DecrireClient
 * directly with a chosen time. The last test puts the page over a running server and a client
 * logged in through TCP. Rows are numbered from 1, and the page must be told with Actualiser to
 * follow changes in its source.
 */
#include "server/UtilisateursConnectes.h"

#include <gtest/gtest.h>

#include <map>

#include "foundation/system/DateHeure.h"
#include "network/orders/ParametreSecuriteClientRadirir.h"
#include "network/orders/VclRadirir.h"
#include "network/transport/VclCommIp.h"
#include "network/transport/VclCommUdp.h"
#include "tests/network/orders/ClientRadirirDeTest.h"
#include "tests/users/BaseUtilisateursDeTest.h"
#include "users/FichierUtilisateurs.h"
#include "users/ModuleUtilisateurs.h"
#include "users/MotDePasse.h"
#include "users/ServicesUtilisateurs.h"
#include "users/UtilisateursParDefaut.h"

namespace korvale {
namespace {

// The records of both tables, kept here; changes are written back.
class TSourceEssai : public ISourceClients {
 public:
  // Public so that a test can change the records after the page was built. Both lists are handed
  // out as copies, so such a change does not reach records the page already took.
  std::vector<TClientConnecte> presents, connectes;
  bool exclusif = false;
  std::vector<uint32_t> deconnectes;
  std::vector<TClientConnecte> ListerPresents() override { return presents; }
  std::vector<TClientConnecte> ListerConnectes() override { return connectes; }
  bool EstModeExclusif() override { return exclusif; }
  // Searches the connected clients only and returns the record as it is now, or nothing once the
  // number is gone.
  std::optional<TClientConnecte> DonnerConnecte(uint32_t n) override {
    for (const auto& c : connectes)
      if (c.Numero == n) return c;
    return std::nullopt;
  }
  // Only notes the number; the record stays in the list, so row numbers hold after a
  // disconnection.
  void Deconnecter(uint32_t n) override { deconnectes.push_back(n); }
  // The comma joins both assignments under the one if. An unknown number changes nothing.
  void DefinirAffichage(uint32_t n, bool visible, bool deplie) override {
    for (auto& c : connectes)
      if (c.Numero == n) c.Visible = visible, c.Deplie = deplie;
  }
};

// Builds an identified client with code ABC. A parent of 0 makes the client its own parent:
// Client(2) has Parent 2, and Client(6, 2) also has Parent 2, which places it under relay 2.
TClientConnecte Client(uint32_t numero, uint32_t parent = 0, uint8_t genre = GP_Client, bool visible = true) {
  TClientConnecte c;
  c.Numero = numero;
  c.Parent = parent ? parent : numero;
  c.Genre = genre;
  c.Visible = visible;
  c.NomHote = "poste" + std::to_string(numero);
  c.Port = static_cast<uint16_t>(40000 + numero);
  c.Identifie = true;
  c.Etat = 0;
  c.Code = "ABC";
  return c;
}

// The \xE9 is a single byte, an accented e in Latin-1, not UTF-8. The 90-letter name is there to
// go past the 80 letters that the disconnection question keeps.
std::map<std::string, std::string> noms = {{"ABC", "Martin"}, {"INV", "Invit\xE9"}, {"LNG", std::string(90, 'n')}};
// Stands in for the users base; a code that is not in the map, such as ZZZ, gives no name.
std::optional<std::string> Nom(const std::string& code) {
  auto it = noms.find(code);
  return it == noms.end() ? std::nullopt : std::optional<std::string>(it->second);
}

// Walks rows 1 to the count, both included, and dereferences each one, so it relies on
// AccederClient giving a record for the whole range.
std::vector<uint32_t> Numeros(const TUtilisateursConnectes& page) {
  std::vector<uint32_t> v;
  for (int32_t l = 1; l <= page.DonnerNombreLignes(); ++l) v.push_back(page.AccederClient(l)->Numero);
  return v;
}

TEST(UtilisateursConnectes, PresentClientsComeFirstThenTheConnectedOnesInKeyOrder) {
  TSourceEssai source;
  TClientConnecte p1 = Client(7), p2 = Client(3), cache = Client(1, 0, GP_Client, false);
  for (auto* p : {&p1, &p2, &cache}) p->Present = true, p->Identifie = false;
  source.presents = {p1, cache, p2};
  source.connectes = {Client(9), Client(4), Client(6, 2), Client(2, 0, GP_Relais)};
  TUtilisateursConnectes page(source, Nom);
  // The hidden record, number 1, is not counted, so two of the three present clients remain.
  EXPECT_EQ(page.DonnerNombrePresents(), 2);
  EXPECT_EQ(page.DonnerNombreConnectes(), 4);
  // Present clients sort by number: 3, 7. Connected ones sort by parent, then by number: 2 and 6
  // share parent 2 and so come before 4 and 9.
  EXPECT_EQ(Numeros(page), (std::vector<uint32_t>{3, 7, 2, 6, 4, 9}));
  EXPECT_TRUE(page.AccederClient(1)->Present);
  EXPECT_FALSE(page.AccederClient(3)->Present);
  // Six rows exist, so 0 and 7 fall just outside on either side and give null; describing row 7
  // gives empty text.
  EXPECT_EQ(page.AccederClient(0), nullptr);
  EXPECT_EQ(page.AccederClient(7), nullptr);
  EXPECT_EQ(page.DecrireLigne(7, 0).Numero.Texte, "");
  // The page takes the records again when told.
  source.connectes.pop_back();
  source.connectes.pop_back();
  // The two records removed are the last ones, 2 and then 6. That leaves 3 and 7 present, 4 and 9
  // connected: four rows.
  EXPECT_EQ(page.Actualiser(), 4);
}

TEST(UtilisateursConnectes, AFoldedRelayIsOneRowAndUnfoldsRightBelowItself) {
  TSourceEssai source;
  TClientConnecte relais = Client(10, 0, GP_Relais);
  // A folded relay goes with hidden children: 11 and 12 are built with visible set to false, and
  // the list is shuffled so that the order must come from the page.
  relais.Deplie = false;
  source.connectes = {Client(12, 10, GP_Client, false), relais, Client(5), Client(11, 10, GP_Client, false),
                      Client(20)};
  TUtilisateursConnectes page(source, Nom);
  EXPECT_EQ(Numeros(page), (std::vector<uint32_t>{5, 10, 20}));
  EXPECT_FALSE(page.BasculerRelais(1));  // not a relay
  ASSERT_TRUE(page.BasculerRelais(2));
  EXPECT_EQ(Numeros(page), (std::vector<uint32_t>{5, 10, 11, 12, 20}));
  const TLigneClient haut = page.DecrireLigne(2, 0), sous = page.DecrireLigne(3, 0);
  EXPECT_TRUE(haut.PosteGras);
  EXPECT_EQ(haut.Poste.Texte, "poste10 : 40010");
  EXPECT_FALSE(sous.PosteGras);
  EXPECT_EQ(sous.Poste.Texte, "  poste11 ");  // indented, without its port
  EXPECT_EQ(haut.Utilisateur.Cle, "EcnUtilisateursConnectesFormatRelaisPlusieursConnexions");
  // The test sets no SousConnexions on the relay; the 2 comes from the records whose parent is 10,
  // namely 11 and 12.
  EXPECT_EQ(haut.Utilisateur.Texte, "2 connexions");
  ASSERT_TRUE(page.BasculerRelais(2));
  EXPECT_EQ(Numeros(page), (std::vector<uint32_t>{5, 10, 20}));
}

TEST(UtilisateursConnectes, WhatEachCellReads) {
  // A TDateTime counts days, so fractions give the time: 2.0 / 24 is two hours, 10.0 / 1440 ten
  // minutes and 5.0 / 86400 five seconds.
  const TDateTime debut = EncoderDate(2026, 3, 2) + EncoderHeure(8, 0, 0, 0);
  auto ligne = [&](const TClientConnecte& c, TDateTime maintenant, bool exclusif = false) {
    return DecrireClient(c, exclusif, maintenant, Nom);
  };
  TClientConnecte c = Client(4);
  c.Connexion = debut;
  // Durations: one day and two hours; three days; minutes; not identified; state 3.
  EXPECT_EQ(ligne(c, debut + 1 + 2.0 / 24).Duree.Texte, "1 jour 02:00:00");
  EXPECT_EQ(ligne(c, debut + 3 + 5.0 / 86400).Duree.Texte, "3 jours 00:00:05");
  EXPECT_EQ(ligne(c, debut + 10.0 / 1440).Duree.Texte, "00:10:00");
  TClientConnecte inconnu = c;
  inconnu.Identifie = false;
  EXPECT_EQ(ligne(inconnu, debut).Duree.Texte, "-");
  EXPECT_EQ(ligne(inconnu, debut).Code.Texte, "-");
  EXPECT_EQ(ligne(inconnu, debut).Utilisateur.Texte, "-");
  EXPECT_EQ(ligne(inconnu, debut).Etat.Texte, "Choix d'une base");
  TClientConnecte consultation = c;
  consultation.Etat = 3;
  // State 3 leaves the duration empty even after a full day, unlike the dash of a client that is
  // not identified.
  EXPECT_EQ(ligne(consultation, debut + 1).Duree.Texte, "");
  EXPECT_EQ(ligne(consultation, debut).Etat.Cle, "AutorisationE");

  // Code and user.
  EXPECT_EQ(ligne(c, debut).Code.Texte, "ABC");
  EXPECT_EQ(ligne(c, debut).Utilisateur.Texte, "Martin");
  EXPECT_EQ(ligne(c, debut).Numero.Texte, "4");
  TClientConnecte invite = c;
  invite.Code = "INV";
  invite.Nom = "Application";
  // Code INV is not shown although the map has a name for it: the code reads as a dash and the
  // user cell takes the record's own Nom. For the GP_RadirirHttp kind, a fixed text replaces even
  // that.
  EXPECT_EQ(ligne(invite, debut).Code.Texte, "-");
  EXPECT_EQ(ligne(invite, debut).Utilisateur.Texte, "Application");
  invite.Genre = GP_RadirirHttp;
  EXPECT_EQ(ligne(invite, debut).Utilisateur.Cle, "KorConstKorvaleNet");
  EXPECT_EQ(ligne(invite, debut).Etat.Cle, "KorConstConnecte");
  TClientConnecte etranger = c;
  etranger.Code = "ZZZ";
  EXPECT_EQ(ligne(etranger, debut).Utilisateur.Texte, "-");
  TClientConnecte sansHote = c;
  // With no host name the address takes its place, still followed by the port, 40000 + 4.
  sansHote.NomHote.clear();
  sansHote.Adresse = "10.0.0.4";
  EXPECT_EQ(ligne(sansHote, debut).Poste.Texte, "10.0.0.4 : 40004");

  // Relays by their number of connections.
  TClientConnecte relais = Client(2, 0, GP_Relais);
  for (auto [n, cle] : {std::pair<uint32_t, const char*>{0, "EcnUtilisateursConnectesRelaisSansConnexion"},
                        {1, "EcnUtilisateursConnectesRelaisUneConnexion"},
                        {4, "EcnUtilisateursConnectesFormatRelaisPlusieursConnexions"}}) {
    relais.SousConnexions = n;
    EXPECT_EQ(ligne(relais, debut).Utilisateur.Cle, cle);
  }
  // The relay still holds 4, the last value of the loop.
  EXPECT_EQ(ligne(relais, debut).Utilisateur.Texte, "4 connexions");

  // States: the base being sent, the exclusive holder, the others while someone holds it.
  TClientConnecte charge = c;
  charge.Total = 400;
  charge.Fait = 100;
  const TLigneClient l = ligne(charge, debut);
  EXPECT_EQ(l.Etat.Texte, "Chargement base en cours ...");
  EXPECT_TRUE(l.AvecProgression);
  // 100 done out of 400 gives 0.25. Once Fait reaches Total, the progress disappears.
  EXPECT_DOUBLE_EQ(l.Progression, 0.25);
  charge.Fait = 400;
  EXPECT_FALSE(ligne(charge, debut).AvecProgression);
  TClientConnecte detenteur = c;
  detenteur.Exclusif = true;
  EXPECT_EQ(ligne(detenteur, debut, true).Etat.Texte, "Connect\xE9 en mode exclusif");
  TClientConnecte autre = c;
  autre.Etat = 1;
  // State 1 is checked while another client holds the server exclusively; state 2 must give the
  // same key with or without exclusive mode.
  EXPECT_EQ(ligne(autre, debut, true).Etat.Texte, "En consultation temporaire");
  autre.Etat = 2;
  EXPECT_EQ(ligne(autre, debut, true).Etat.Cle, "AutorisationCo");
  EXPECT_EQ(ligne(autre, debut, false).Etat.Cle, "AutorisationCo");
}

TEST(UtilisateursConnectes, DisconnectionIsOfferedAskedAndDoneOnlyWhereItMay) {
  TSourceEssai source;
  TClientConnecte present = Client(1), consultation = Client(3), web = Client(4, 0, GP_RadirirHttp),
                  inconnu = Client(5), long_ = Client(6);
  present.Present = true;
  consultation.Etat = 3;
  web.Code = "INV";
  inconnu.Code = "ZZZ";
  long_.Code = "LNG";
  source.presents = {present};
  source.connectes = {Client(2), consultation, web, inconnu, long_};
  TUtilisateursConnectes page(source, Nom);
  ASSERT_EQ(Numeros(page), (std::vector<uint32_t>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(page.DonnerInfo(2), "Martin");
  EXPECT_EQ(page.DonnerInfo(5), "???");

  // Row 1 is merely present and row 3 is in state 3, so neither is offered. Row 5 is offered
  // although its code has no user, but then no question can be built and Deconnecter does nothing.
  const bool offerts[] = {false, true, false, true, true, true};
  for (int32_t l = 1; l <= 6; ++l) EXPECT_EQ(page.PeutDeconnecter(l), offerts[l - 1]) << l;
  // The literal is split because a hex escape takes every hex digit that follows: without the
  // break, the c of "connecter" would be read as part of \xE9.
  EXPECT_EQ(page.DonnerQuestionDeconnexion(2), "Voulez-vous vraiment d\xE9" "connecter l'utilisateur 'Martin' ?");
  EXPECT_EQ(page.DonnerQuestionDeconnexion(4), "Voulez-vous vraiment d\xE9" "connecter le Radirir HTTP ?");
  EXPECT_EQ(page.DonnerQuestionDeconnexion(6),
            "Voulez-vous vraiment d\xE9" "connecter l'utilisateur '" + std::string(80, 'n') + "' ?");
  EXPECT_EQ(page.DonnerQuestionDeconnexion(5), std::nullopt);  // no user of the base: nothing done
  EXPECT_EQ(page.DonnerQuestionDeconnexion(1), std::nullopt);

  std::vector<std::string> questions;
  auto repondre = [&](bool oui) {
    // The returned lambda outlives this call, so oui is copied into it, while questions belongs to
    // the test and can be held by reference.
    return [&questions, oui](const std::string& q) {
      questions.push_back(q);
      return oui;
    };
  };
  EXPECT_FALSE(page.Deconnecter(2, repondre(false)));
  EXPECT_FALSE(page.Deconnecter(3, repondre(true)));
  EXPECT_FALSE(page.Deconnecter(5, repondre(true)));
  // Only the refused call on row 2 asked anything; rows 3 and 5 were turned down before any
  // question was put.
  EXPECT_EQ(questions.size(), 1u);
  EXPECT_TRUE(source.deconnectes.empty());
  EXPECT_TRUE(page.Deconnecter(2, repondre(true)));
  EXPECT_EQ(source.deconnectes, std::vector<uint32_t>{2});
  // A client that reached state 3 while the question was shown is left alone.
  EXPECT_FALSE(page.Deconnecter(4, [&](const std::string&) {
    // Index 2 is client 4, shown on row 4. The change is made in the source while the question is
    // open, so the page must look at the record again after the answer instead of trusting its own
    // copy.
    source.connectes[2].Etat = 3;
    return true;
  }));
  EXPECT_EQ(source.deconnectes, std::vector<uint32_t>{2});
}

// The page over the running server component: a client logged in as a user of this base is
// listed, then disconnected by the administrator.
TEST(UtilisateursConnectes, TheRunningComponentListsAndDisconnectsALoggedClient) {
  // A fatal failure inside a helper only returns from that helper; this macro makes it stop the
  // test as well.
  ASSERT_NO_FATAL_FAILURE(essai::ChargerBaseUtilisateursParDefaut());
  ASSERT_NO_FATAL_FAILURE(essai::DonnerMotDePasseDeTest("CE", "Bonjour1"));

  // The loop and the services are declared outside the block, so they outlive the server that uses
  // them. The block also ends before the users base is closed.
  TBoucleEvenements boucle;
  TServicesUtilisateursRadirir services;
  {
    TBcRadirirDonnees serveur(boucle);
    TClassParametreSecuriteClientRadirir securite;  // the default security level
    securite.AttacherProtections(serveur.ListeNoire(), serveur.UdpServeur().DonnerLimiteur());
    securite.AppliquerParametres(securite.TexteParDefaut());
    serveur.DefinirUtilisateurs(&services);
    serveur.AvecUdp = false;
    serveur.TcpServeur().AdresseLocale = "127.0.0.1";
    ASSERT_TRUE(serveur.ActiverRadirir());
    TSourceClientsRadirir source(serveur);
    ClientDeTest client(boucle);
    ASSERT_EQ(client.SeConnecter(boucle, serveur.TcpServeur().DonnerPortEcoute(), "CE", "Bonjour1"), 0);

    TUtilisateursConnectes page(source);
    ASSERT_EQ(page.DonnerNombreLignes(), 1);
    const TClientConnecte& c = *page.AccederClient(1);
    EXPECT_FALSE(c.Present);
    EXPECT_TRUE(c.Identifie);
    EXPECT_EQ(c.Adresse, "127.0.0.1");
    // The time passed is the connection time plus one second, so the expected duration does not
    // depend on the real clock.
    const TLigneClient l = page.DecrireLigne(1, c.Connexion + 1.0 / 86400);
    EXPECT_EQ(l.Code.Texte, "CE");
    EXPECT_EQ(l.Utilisateur.Texte, "CPE");  // the name the users base gives
    EXPECT_EQ(l.Duree.Texte, "00:00:01");
    EXPECT_EQ(page.DonnerInfo(1), "CPE");
    ASSERT_TRUE(page.PeutDeconnecter(1));
    EXPECT_TRUE(page.Deconnecter(1, [](const std::string&) { return true; }));
    // Waits, within a bound, for the server to drop the connection before the page reads again;
    // otherwise the closing client could still be listed.
    EXPECT_TRUE(AttendreBorne(boucle, [&] { return serveur.TcpServeur().DonnerNombreConnexions() == 0; }));
    EXPECT_EQ(page.Actualiser(), 0);
    serveur.DesactiverRadirir();
  }
  essai::FermerBaseUtilisateursDeTest();
}

}  // namespace
}  // namespace korvale
