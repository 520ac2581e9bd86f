// Users-base changes on a running server component, over loopback, with two client programs
// logged in as users of this base: who receives a changed user's coded password, and the
// component's change events.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/objects/RamasseMiettes.h"
#include "network/orders/KorTraitementsRadirir.h"
#include "network/orders/NetTraitement.h"
#include "network/orders/ParametreSecuriteClientRadirir.h"
#include "network/transport/VclCommUdp.h"
#include "network/orders/VclRadirir.h"
#include "tests/network/orders/ClientRadirirDeTest.h"
#include "users/AdministrationUtilisateurs.h"
#include "users/Codage.h"
#include "users/FichierUtilisateurs.h"
#include "users/ModuleUtilisateurs.h"
#include "users/MotDePasse.h"
#include "users/SerialisationUtilisateurs.h"
#include "users/ServicesUtilisateurs.h"
#include "users/Utilisateur.h"
#include "users/UtilisateursParDefaut.h"
#include "tests/users/BaseUtilisateursDeTest.h"

namespace korvale {
namespace {

constexpr uint32_t FamilleEssai = 0x7C0000;
constexpr uint32_t RequeteChangerLibelle = 0x807C0001;  // data: the code of the user to change

using Octets = std::vector<uint8_t>;

class DiffusionUtilisateurs : public ::testing::Test {
 protected:
  TBoucleEvenements boucle;
  TServicesUtilisateursRadirir services;
  TBcRadirirDonnees serveur{boucle};
  TNotificationsEnAttente attente;
  TClassParametreSecuriteClientRadirir securite;
  std::vector<std::pair<uint8_t, uint32_t>> evenements;

  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(essai::ChargerBaseUtilisateursParDefaut());
    for (const auto& [code, mdp] :
         {std::pair{"CE", "Bonjour1"}, std::pair{"SU", "Bonjour2"}, std::pair{"SPR", "Superviseur1"}})
      ASSERT_NO_FATAL_FAILURE(essai::DonnerMotDePasseDeTest(code, mdp));
    // The request changes the label of the user it names, as an administration request would.
    EnregistrerFamilleRequetes(FamilleEssai, RequeteOrdinaire, [](TRequeteRecue& r) -> uint8_t {
      const std::string cible(r.Octets());
      uint8_t resultat = 0;
      if (RechercherUtilisateurParCodeBase(cible)) {
        TypeUtilisateur u = DonnerUtilisateurCourant();
        static int changements = 0;
        u.Libelle.Ecrire("Vie scolaire " + std::to_string(++changements));
        resultat = ModifierUtilisateur(u) ? 1 : 0;
      }
      r.Repondre(resultat);
      return 1;
    });
    securite.AttacherProtections(serveur.ListeNoire(), serveur.UdpServeur().DonnerLimiteur());
    securite.AppliquerParametres(securite.TexteParDefaut());
    serveur.DefinirUtilisateurs(&services);
    serveur.AvecUdp = false;
    serveur.TcpServeur().AdresseLocale = "127.0.0.1";
    serveur.ExecuterRequete = [](TBcClientRadirir&, uint32_t connexion, uint32_t n, const uint8_t* p,
                                 uint32_t parametre, uint32_t code) {
      ExecuterRequeteServeur(connexion, code, parametre, n, p);
    };
    serveur.SurChangementUtilisateurs = [this](uint8_t changement, uint32_t ident) {
      evenements.emplace_back(changement, ident);
    };
    DefinirServeurDonnees(&serveur);
    DefinirNotificationsEnAttente(&attente);
    ASSERT_TRUE(serveur.ActiverRadirir());
  }
  void TearDown() override {
    EnregistrerFamilleRequetes(FamilleEssai, 0, nullptr);
    DefinirServeurDonnees(nullptr);
    DefinirNotificationsEnAttente(nullptr);
    ExecuterRamasseMiettes();
    essai::FermerBaseUtilisateursDeTest();
  }

  bool Connecter(ClientDeTest& c, const std::string& code, const std::string& motDePasse) {
    for (uint32_t m : {CM_NOTIFICATION_UTILISATEURS, CM_REPONSE_ADMINISTRATION, CM_GROUPE_UTILISATEURS, CM_UTILISATEUR,
                       CM_AFFECTATION_UTILISATEUR, 0x10005u})
      c.tcp.DeclarerOrdre(m, "test",
                          [&c, m](std::string_view, const TypeDestination&, uint32_t n, const uint8_t* p, uint32_t) {
                            c.recus[m].emplace_back(p, p + n);
                            return true;
                          }, LongueurMaximaleOrdre, 0);
    return c.SeConnecter(boucle, serveur.TcpServeur().DonnerPortEcoute(), code, motDePasse) == 0;
  }

  // `demandeur` asks for the change of `cible`; both clients then hold one more notice.
  void Changer(ClientDeTest& demandeur, ClientDeTest& autre, const std::string& cible) {
    const size_t avantD = demandeur.Nombre(CM_NOTIFICATION_UTILISATEURS);
    const size_t avantA = autre.Nombre(CM_NOTIFICATION_UTILISATEURS);
    const size_t reponses = demandeur.Nombre(CM_REPONDRE_REQUETE);
    demandeur.tcp.EnvoyerRequete({demandeur.cnx, DestConnexion}, RequeteChangerLibelle,
                                 static_cast<uint32_t>(cible.size()),
                                 reinterpret_cast<const uint8_t*>(cible.data()), 0);
    ASSERT_TRUE(AttendreBorne(boucle, [&] {
      return demandeur.Nombre(CM_REPONDRE_REQUETE) == reponses + 1 &&
             demandeur.Nombre(CM_NOTIFICATION_UTILISATEURS) == avantD + 1 &&
             autre.Nombre(CM_NOTIFICATION_UTILISATEURS) == avantA + 1;
    }));
    EXPECT_EQ(demandeur.recus[CM_REPONDRE_REQUETE].back(), Octets{1});
  }

  // The notice of a modified user: [1][kind 2][ident][its plain form].
  static Octets Notice(const TypeUtilisateur& u, bool avecMotDePasse) {
    TSerializationTypeUtilisateur s;
    s.Ecrire(u, avecMotDePasse);
    const std::string forme = s.DonnerOctets();
    Octets n{GM_Modification, 2, 0, 0, 0};
    for (int i = 0; i < 4; ++i) n.push_back(static_cast<uint8_t>(u.Ident >> (8 * i)));
    n.insert(n.end(), forme.begin(), forme.end());
    return n;
  }
  static TypeUtilisateur Stocke(const std::string& code) {
    EXPECT_TRUE(RechercherUtilisateurParCodeBase(code));
    return DonnerUtilisateurCourant();
  }
  static bool Contient(const Octets& message, const TypeUtilisateur& u) {
    return std::search(message.begin(), message.end(), u.MotDePasse, u.MotDePasse + 16) != message.end();
  }
};

TEST_F(DiffusionUtilisateurs, OnlyTheRequestingClientReceivesTheCodedPassword) {
  ClientDeTest spr(boucle), su(boucle);
  ASSERT_TRUE(Connecter(spr, "SPR", "Superviseur1"));
  ASSERT_TRUE(Connecter(su, "SU", "Bonjour2"));

  // The supervisor changes "SU": its client alone gets the coded password.
  Changer(spr, su, "SU");
  TypeUtilisateur cible = Stocke("SU");
  EXPECT_EQ(cible.Libelle.Lire().rfind("Vie scolaire ", 0), 0u);
  EXPECT_EQ(spr.recus[CM_NOTIFICATION_UTILISATEURS].back(), Notice(cible, true));
  EXPECT_TRUE(Contient(spr.recus[CM_NOTIFICATION_UTILISATEURS].back(), cible));
  EXPECT_EQ(su.recus[CM_NOTIFICATION_UTILISATEURS].back(), Notice(cible, false));
  EXPECT_FALSE(Contient(su.recus[CM_NOTIFICATION_UTILISATEURS].back(), cible));
  // The event of the component follows the broadcast.
  ASSERT_FALSE(evenements.empty());
  EXPECT_EQ(evenements.back(), std::make_pair(uint8_t{GM_Modification}, cible.Ident));

  // "SU" may not administer: a change it makes to another user gives it no password, a change of
  // its own record gives it its own.
  Changer(su, spr, "CE");
  const TypeUtilisateur autre = Stocke("CE");
  EXPECT_EQ(su.recus[CM_NOTIFICATION_UTILISATEURS].back(), Notice(autre, false));
  EXPECT_EQ(spr.recus[CM_NOTIFICATION_UTILISATEURS].back(), Notice(autre, false));
  Changer(su, spr, "SU");
  const TypeUtilisateur soi = Stocke("SU");
  EXPECT_EQ(su.recus[CM_NOTIFICATION_UTILISATEURS].back(), Notice(soi, true));
  EXPECT_EQ(spr.recus[CM_NOTIFICATION_UTILISATEURS].back(), Notice(soi, false));

  // A change made by the server itself (no client's request) gives nobody a password.
  TypeUtilisateur local = Stocke("SU");
  local.Libelle.Ecrire("Local");
  ASSERT_TRUE(ModifierUtilisateur(local));
  ASSERT_TRUE(AttendreBorne(boucle, [&] {
    return spr.Nombre(CM_NOTIFICATION_UTILISATEURS) == 4 && su.Nombre(CM_NOTIFICATION_UTILISATEURS) == 4;
  }));
  local = Stocke("SU");
  EXPECT_EQ(spr.recus[CM_NOTIFICATION_UTILISATEURS].back(), Notice(local, false));
  EXPECT_EQ(su.recus[CM_NOTIFICATION_UTILISATEURS].back(), Notice(local, false));
}

TEST_F(DiffusionUtilisateurs, TheChangeEventsFireForEveryKindEvenWithNoClientToReceive) {
  std::vector<std::pair<int, uint32_t>> vus;
  serveur.SurChangementProfilsRadirirs = [&](uint8_t c, uint32_t id) { vus.emplace_back(10 + c, id); };
  serveur.SurChangementUtilisateurs = [&](uint8_t c, uint32_t id) { vus.emplace_back(20 + c, id); };
  serveur.SurChangementGroupesUtilisateurs = [&](uint8_t c, uint32_t id) { vus.emplace_back(30 + c, id); };
  serveur.SurChangementAffectationsUtilisateurs = [&](uint8_t c, uint32_t id) { vus.emplace_back(40 + c, id); };
  serveur.DesactiverRadirir();
  ASSERT_FALSE(serveur.EstActif());

  ASSERT_TRUE(CreerGroupe("Documentalistes"));
  const uint32_t groupe = DonnerGroupeCourant().Ident;
  ASSERT_TRUE(CreerUtilisateur("DOC"));
  const uint32_t utilisateur = DonnerUtilisateurCourant().Ident;
  TypeAffectationUtilisateur a{};
  a.IdentProfil = DonnerIdentProfilRadirir("Bidon");
  a.IdentGroupe = groupe;
  a.IdentUtilisateur = utilisateur;
  ASSERT_TRUE(CreerAffectation(a));
  const uint32_t affectation = DonnerAffectationCourante().Ident;
  ASSERT_TRUE(RechercherProfilRadirirParIdent(a.IdentProfil));
  ASSERT_TRUE(ModifierProfilRadirir(DonnerProfilCourant()));
  // The group goes, its assignment with it, then the user left without one.
  ASSERT_TRUE(SupprimerGroupe(groupe));
  const std::vector<std::pair<int, uint32_t>> attendus = {
      {30, groupe}, {20, utilisateur}, {40, affectation}, {11, a.IdentProfil},
      {32, groupe}, {42, affectation}, {22, utilisateur}};
  EXPECT_EQ(vus, attendus);
}

// Administration messages over loopback: refused for a client whose user may not administer,
// done for the supervisor, whose change reaches the other client without the password; a
// listing shows a plain user only its own password.
TEST_F(DiffusionUtilisateurs, ClientsAdministerTheUsersBaseOnlyWhenTheirUserMay) {
  ClientDeTest ce(boucle), spr(boucle);
  ASSERT_TRUE(Connecter(ce, "CE", "Bonjour1"));
  ASSERT_TRUE(Connecter(spr, "SPR", "Superviseur1"));
  const uint8_t doc[4] = {3, 'D', 'O', 'C'};
  ce.tcp.EnvoyerOrdre({ce.cnx, DestConnexion}, CM_CREER_UTILISATEUR, 0, 4, doc);
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return ce.Nombre(CM_REPONSE_ADMINISTRATION) == 1; }));
  EXPECT_EQ(ce.recus[CM_REPONSE_ADMINISTRATION][0], Octets(5, 0));
  EXPECT_FALSE(RechercherUtilisateurParCodeBase("DOC"));

  spr.tcp.EnvoyerOrdre({spr.cnx, DestConnexion}, CM_CREER_UTILISATEUR, 0, 4, doc);
  ASSERT_TRUE(AttendreBorne(boucle, [&] {
    return spr.Nombre(CM_REPONSE_ADMINISTRATION) == 1 && ce.Nombre(CM_NOTIFICATION_UTILISATEURS) >= 1 &&
           spr.Nombre(CM_NOTIFICATION_UTILISATEURS) >= 1;
  }));
  const TypeUtilisateur cree = Stocke("DOC");
  Octets reponse{1};
  for (int i = 0; i < 4; ++i) reponse.push_back(static_cast<uint8_t>(cree.Ident >> (8 * i)));
  EXPECT_EQ(spr.recus[CM_REPONSE_ADMINISTRATION][0], reponse);
  Octets creation = Notice(cree, false), creationAvec = Notice(cree, true);
  creation[0] = creationAvec[0] = GM_Creation;
  EXPECT_EQ(ce.recus[CM_NOTIFICATION_UTILISATEURS].front(), creation);
  EXPECT_EQ(spr.recus[CM_NOTIFICATION_UTILISATEURS].front(), creationAvec);

  // The listing: groups, users, assignments, then the end; "CE" sees no other password.
  ce.tcp.EnvoyerOrdre({ce.cnx, DestConnexion}, 0x10002, 0, 0, nullptr);
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return ce.Nombre(0x10005) == 1; }));
  EXPECT_EQ(ce.Nombre(CM_GROUPE_UTILISATEURS), 8u);
  EXPECT_EQ(ce.Nombre(CM_UTILISATEUR), 9u);  // the eight built-in accounts and "DOC"
  std::string avecMotDePasse;
  for (const Octets& m : ce.recus[CM_UTILISATEUR]) {
    TSerializationTypeUtilisateurCrypte s;
    s.Lire(std::string(m.begin(), m.end()));
    TypeUtilisateurCrypte c;
    s.Copier(c);
    if (!c.MotDePasse.DonnerValeurCodee().empty()) avecMotDePasse += c.Code.DonnerTexte();
  }
  EXPECT_EQ(avecMotDePasse, "CE");
}

}  // namespace
}  // namespace korvale
