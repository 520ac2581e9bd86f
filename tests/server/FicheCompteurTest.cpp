// The ident counters screen's rows on a real base, and the counters message that a client
// receives over loopback after a request that changed the base.
#include "server/FicheCompteur.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "foundation/objects/Fondation.h"
#include "foundation/objects/RamasseMiettes.h"
#include "foundation/system/IndiceBaseCourante.h"
#include "netbase/FormatterEssai.h"
#include "netbase/NotificationsModification.h"
#include "netbase/domain/BlocParametresBase.h"
#include "netbase/domain/DeclarationTablesKor.h"
#include "netbase/domain/GestionnaireFichier.h"
#include "netbase/domain/OperationsBase.h"
#include "netbase/domain/TableKorEssai.h"
#include "network/orders/KorTraitementsRadirir.h"
#include "network/orders/NetTraitement.h"
#include "network/orders/ParametreSecuriteClientRadirir.h"
#include "network/transport/VclCommUdp.h"
#include "network/orders/VclRadirir.h"
#include "server/KorNetBaseRadirir.h"
#include "server/MoteurRadirir.h"
#include "server/UtilisateursServeur.h"
#include "tests/network/orders/ClientRadirirDeTest.h"
#include "tests/network/transport/AttenteBornee.h"
#include "tests/server/MoteurDeTest.h"

namespace korvale {
namespace {

constexpr int32_t ENTITE_ELEVE = 31;  // "Eleve": word 35, table ".ELE"
constexpr int32_t MOT_ELEVE = 35;
PXi g_elevesFiche[NOMBRE_BASES];

class Compteurs : public ::testing::Test {
 protected:
  void SetUp() override {
    essai::PreparerMoteurDeTest(dossier.chemin.string(), g_elevesFiche);
    DonnerServicesDomaineBase().DonnerParametres.Installer("essai", [this](int32_t) { return &parametres; });
  }
  void TearDown() override {
    essai::OublierMoteurDeTest();
  }
  TNetXi* Eleves() { return essai::TableElevesDeTest(*moteur.DonnerBase()); }
  void Ajouter(uint32_t ident) {
    uint32_t numero = 0;
    ASSERT_EQ(essai::CreerEleveDeTest(Eleves(), ident, 0, numero), nullptr);
  }
  void Charger() {
    std::string erreur;
    ASSERT_TRUE(moteur.ChargerBase(dossier / "Lycee.KOR", erreur)) << erreur;
  }
  essai::TDossierEssai dossier{"compteurs-radirir"};
  TRestaurationServicesDomaineBase services;
  TParametresBaseFichier parametres;
  TCompteursBase& compteurs = parametres.Compteurs;
  TMoteurRadirir moteur;
};

TEST_F(Compteurs, ACounterBelowTheHighestIdentOfItsTableIsRed) {
  // No base: the window still has its 111 rows, nothing counted.
  std::vector<TLigneCompteur> lignes = DonnerLignesCompteurs();
  ASSERT_EQ(lignes.size(), 111u);
  EXPECT_EQ(lignes[ENTITE_ELEVE].Libelle, "Eleve");
  EXPECT_EQ(lignes[ENTITE_ELEVE].Ident, "NC");

  Charger();
  Ajouter(3);
  Ajouter(9);
  ASSERT_TRUE(Eleves()->ChercherParIdent(3));  // the table's current record, kept by the screen
  struct Cas {
    int32_t compteur;
    bool rouge;
  } cas[] = {{5, true}, {8, true}, {9, false}, {12, false}};
  for (const Cas& c : cas) {
    compteurs[MOT_ELEVE] = c.compteur;
    lignes = DonnerLignesCompteurs();
    const TLigneCompteur& l = lignes[ENTITE_ELEVE];
    EXPECT_EQ(l.Compteur, std::to_string(c.compteur));
    EXPECT_EQ(l.Ident, "9");
    EXPECT_EQ(l.Nombre, "2");
    EXPECT_EQ(l.Rouge, c.rouge) << c.compteur;
  }
  uint32_t courant = 0;
  std::memcpy(&courant, Eleves()->DonnerXi() + 4, 4);
  EXPECT_EQ(courant, 3u);
  // Rows without an entity, and an entity whose table is not in the base.
  compteurs.fill(-1);
  lignes = DonnerLignesCompteurs();
  for (int32_t e : {22, 101}) {
    EXPECT_EQ(lignes[e].Libelle, "NC");
    EXPECT_EQ(lignes[e].Compteur, "NC");
    EXPECT_FALSE(lignes[e].Rouge);
  }
  EXPECT_EQ(lignes[16].Libelle, "Classe");
  EXPECT_EQ(lignes[16].Ident, "NC");
  EXPECT_FALSE(lignes[16].Rouge);
  EXPECT_EQ(lignes[95].Libelle, " Sanction");
  EXPECT_EQ(DonnerLigneCompteur(111, nullptr, &compteurs).Libelle, "NC");
  EXPECT_TRUE(lignes[ENTITE_ELEVE].Rouge);  // -1 < 9
}

TEST_F(Compteurs, InExclusiveModeTheHookLeavesEverything) {
  Charger();
  TNetControleBase& controle = moteur.DonnerBase()->DonnerControle();
  controle.DefinirParametresModifies(true);
  EnvoyerCompteursApresRequete(true);
  EXPECT_TRUE(controle.SontParametresModifies());
  EnvoyerCompteursApresRequete(false);  // no server: nothing to send, the mark dealt with
  EXPECT_FALSE(controle.SontParametresModifies());
}

TEST(CompteursEtat, LabelsOfTheBottomPanels) {
  TEtatCompteurs e;
  e.IdentificateurBase = 65535;
  e.EnService = true;
  e.AutorisationUtilisateur = 2;
  const std::vector<std::string> l = DonnerLibellesEtatCompteurs(e);
  ASSERT_EQ(l.size(), 14u);
  EXPECT_EQ(l[1], "IdentificateurBase        : 65535");
  EXPECT_EQ(l[6], "G_Modifier                : OUI");
  EXPECT_EQ(l[9], "Aut Utilisateur connecte  : Autorisarion Consult");
  e.AutorisationUtilisateur = 7;
  EXPECT_EQ(DonnerLibellesEtatCompteurs(e)[9], "Aut Utilisateur connecte  : Non autoris\xE9" "e");
}

// ---------------------------------------------------------------- over loopback

// The engine's base served over loopback as the server program serves it; its clients log in
// as the supervisor. Requests of family 0x7A are the test's own.
class CompteursServis : public Compteurs {
 protected:
  void Servir() {
    Charger();
    std::string erreur;
    ASSERT_TRUE(utilisateurs.LireFichierUtilisateurs(erreur)) << erreur;
    ASSERT_TRUE(utilisateurs.ModifierMotDePasseSuperviseur("unsecretlong", erreur)) << erreur;
    securite.RepertoireBase = dossier.chemin.string();
    securite.NomFichier = "radirir.txt";
    securite.AttacherProtections(serveur.ListeNoire(), serveur.UdpServeur().DonnerLimiteur());
    securite.ChargerParametres();
    serveur.DefinirUtilisateurs(utilisateurs.DonnerServicesRadirir());
    serveur.AvecUdp = false;
    serveur.TcpServeur().AdresseLocale = "127.0.0.1";
    serveur.ExecuterRequete = [](TBcClientRadirir&, uint32_t connexion, uint32_t n, const uint8_t* p,
                                 uint32_t parametre, uint32_t code) {
      TMoteurRadirir::ExecuterRequete(connexion, code, parametre, n, p);
    };
    moteur.AttacherComposant(&serveur);
    ViderPileTraitement();
    DefinirServeurDonnees(&serveur);
    ASSERT_TRUE(serveur.ActiverRadirir());
    moteur.DefinirEnService(true);
  }
  // The client logged in, keeping the counters it is sent and counting every request message.
  void Connecter(ClientDeTest& client, std::vector<std::vector<uint8_t>>& compteursRecus, size_t* requetes = nullptr) {
    client.tcp.ExecuterRequete = [&compteursRecus, requetes](TCommunicationTcp&, uint32_t, uint32_t n,
                                                             const uint8_t* p, uint32_t, uint32_t code) {
      if (requetes) ++*requetes;
      if (code == CODE_ENVOI_COMPTEURS) compteursRecus.emplace_back(p, p + n);
    };
    ASSERT_EQ(client.SeConnecter(boucle, serveur.TcpServeur().DonnerPortEcoute(), "SPR", "unsecretlong"), 0);
  }
  void TearDown() override {
    EnregistrerFamilleRequetes(0x7A0000, 0, nullptr);
    serveur.DesactiverRadirir();
    moteur.AttacherComposant(nullptr);
    DefinirServeurDonnees(nullptr);
    ExecuterRamasseMiettes();
    Compteurs::TearDown();
  }
  TUtilisateursBase utilisateurs{dossier.chemin.string()};
  TBoucleEvenements boucle;
  TBcRadirirDonnees serveur{boucle};
  TClassParametreSecuriteClientRadirir securite;
};

TEST_F(CompteursServis, TheCountersReachTheClientAfterARequestThatChangedTheBase) {
  ASSERT_NO_FATAL_FAILURE(Servir());
  // The request creates a record with the next ident, as a table family's handler does.
  EnregistrerFamilleRequetes(0x7A0000, RequeteOrdinaire, [this](TRequeteRecue& r) -> uint8_t {
    compteurs[MOT_ELEVE] += 1;
    Ajouter(static_cast<uint32_t>(compteurs[MOT_ELEVE]));
    r.Repondre(1);
    return 1;
  });
  compteurs[MOT_ELEVE] = 40;
  moteur.DonnerBase()->DonnerControle().DefinirParametresModifies(true);

  ClientDeTest client(boucle);
  std::vector<std::vector<uint8_t>> recus;
  ASSERT_NO_FATAL_FAILURE(Connecter(client, recus));

  client.tcp.EnvoyerRequete({client.cnx, DestConnexion}, 0x807A0001, 0, nullptr, 0);
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return client.Nombre(CM_REPONDRE_REQUETE) == 1 && recus.size() == 1; }));
  ASSERT_EQ(recus[0].size(), static_cast<size_t>(TAILLE_COMPTEURS));
  int32_t mot = 0;
  std::memcpy(&mot, recus[0].data() + 4 * MOT_ELEVE, 4);
  EXPECT_EQ(mot, 41);
  EXPECT_EQ(Eleves()->DonnerNombreArticles(), 1u);
  // The parameters left modified were dealt with before the answer.
  EXPECT_FALSE(moteur.DonnerBase()->DonnerControle().SontParametresModifies());
}

// What a client hears of another's requests: nothing of those that change nothing; of a change,
// its notice once, between the start and the end of the long processing. The counters go to the
// requester alone, and only after the change.
TEST_F(CompteursServis, ARequestThatChangesNothingSendsNothingToTheOtherClients) {
  ASSERT_NO_FATAL_FAILURE(Servir());
  Ajouter(5);
  uint32_t numero = 0;
  ASSERT_TRUE(Eleves()->NumeroDeIdent(5, numero));
  EnregistrerFamilleRequetes(0x7A0000, RequeteOrdinaire, [this, numero](TRequeteRecue& r) -> uint8_t {
    if (r.Code() == 0x807A0002) {
      // One field of pupil 5 changes, inside the modification bracket as the domain's changes.
      TModificationBase modification;
      uint8_t article[essai::TAILLE_TABLE_KOR_ESSAI];
      if (!CopierArticleXi(Eleves()->DonnerXi(), numero, article)) return 0;
      octets_le::EcrireU32(article + 8, r.Parametre());
      if (TErreur* e = Eleves()->Modifier(numero, article)) return e->EstErreur() ? 0 : 1;
    }
    r.Repondre(1);
    return 1;
  });
  EnvoyerCompteursApresRequete(false);  // the set-up's own change dealt with, nobody logged in yet

  ClientDeTest premier(boucle), second(boucle);
  std::vector<std::vector<uint8_t>> compteursPremier, compteursSecond;
  ASSERT_NO_FATAL_FAILURE(Connecter(premier, compteursPremier));
  size_t requetesSecond = 0;
  ASSERT_NO_FATAL_FAILURE(Connecter(second, compteursSecond, &requetesSecond));
  const auto recuParSecond = [&] {
    size_t n = requetesSecond;
    for (const auto& [code, messages] : second.recus) n += messages.size();
    return n;
  };
  const size_t avant = recuParSecond();

  constexpr size_t NombreRequetes = 1000;
  for (size_t i = 0; i < NombreRequetes; ++i)
    premier.tcp.EnvoyerRequete({premier.cnx, DestConnexion}, 0x807A0001, 0, nullptr, 0);
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return premier.Nombre(CM_REPONDRE_REQUETE) == NombreRequetes; }, 60));
  EXPECT_EQ(premier.Nombre(CM_DEBUT_TRAITEMENT_LONG), NombreRequetes);
  EXPECT_EQ(premier.Nombre(CM_FIN_TRAITEMENT_LONG), NombreRequetes);
  EXPECT_TRUE(compteursPremier.empty());

  // The change reaches the second once; it follows the no-op requests on the same connection,
  // so anything they had sent the second would have arrived before it.
  premier.tcp.EnvoyerRequete({premier.cnx, DestConnexion}, 0x807A0002, 0, nullptr, 77);
  ASSERT_TRUE(AttendreBorne(boucle, [&] {
    return premier.Nombre(CM_REPONDRE_REQUETE) == NombreRequetes + 1 && compteursPremier.size() == 1 &&
           second.Nombre(CM_FIN_TRAITEMENT_LONG) == 1;
  }));
  ASSERT_EQ(second.Nombre(MessageNotificationModification), 1u);
  const std::vector<uint8_t>& notice = second.recus[MessageNotificationModification][0];
  EXPECT_EQ(notice[0], CM_Modification);
  EXPECT_EQ(LireU32(&notice[13]), 77u);  // after the header, the record as on file: ident, load
  EXPECT_EQ(second.Nombre(CM_DEBUT_TRAITEMENT_LONG), 1u);
  EXPECT_EQ(recuParSecond() - avant, 3u);  // the start, the notice, the end; no counters
  EXPECT_TRUE(compteursSecond.empty());
  EXPECT_EQ(compteursPremier[0].size(), static_cast<size_t>(TAILLE_COMPTEURS));
}

// A change refused once its modification bracket is open stores nothing: its requester gets the
// refusal and no counters. A change stored right behind it brings them, once.
TEST_F(CompteursServis, ARefusedChangeSendsItsRequesterTheRefusalOnly) {
  ASSERT_NO_FATAL_FAILURE(Servir());
  EnregistrerFamilleRequetes(0x7A0000, RequeteOrdinaire, [this](TRequeteRecue& r) -> uint8_t {
    TModificationBase modification;
    if (r.Code() == 0x807A0002) {
      compteurs[MOT_ELEVE] += 1;
      Ajouter(static_cast<uint32_t>(compteurs[MOT_ELEVE]));
    }
    const uint8_t resultat = r.Code() == 0x807A0002 ? 1 : 0;
    r.Repondre(resultat);
    return resultat;
  });
  EnvoyerCompteursApresRequete(false);  // the set-up's own change dealt with, nobody logged in yet
  ClientDeTest client(boucle);
  std::vector<std::vector<uint8_t>> recus;
  ASSERT_NO_FATAL_FAILURE(Connecter(client, recus));
  client.tcp.EnvoyerRequete({client.cnx, DestConnexion}, 0x807A0001, 0, nullptr, 0);
  client.tcp.EnvoyerRequete({client.cnx, DestConnexion}, 0x807A0002, 0, nullptr, 0);
  ASSERT_TRUE(AttendreBorne(boucle, [&] { return client.Nombre(CM_REPONDRE_REQUETE) == 2 && !recus.empty(); }));
  EXPECT_EQ(client.recus[CM_REPONDRE_REQUETE][0], std::vector<uint8_t>{0});
  EXPECT_EQ(recus.size(), 1u);
  EXPECT_EQ(Eleves()->DonnerNombreArticles(), 1u);
}

}  // namespace
}  // namespace korvale
