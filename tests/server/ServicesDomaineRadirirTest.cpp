// The running server serves the merge of a teacher's file sent by a client (request 0x80070000):
// the teacher is the one the requesting connection authenticated as; a merge that succeeds
// reaches the base and the other clients hear of it; one that fails leaves the base as it was and
// nobody hears anything. Also the domain-base hooks the server installs at start-up.
#include "server/ServicesDomaineRadirir.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>

#include "foundation/objects/Version.h"
#include "foundation/values/Octets.h"
#include "netbase/NotificationsModification.h"
#include "netbase/domain/BlocParametresBase.h"
#include "netbase/domain/KorCustomNetBase.h"
#include "netbase/files/FusionFichier.h"
#include "network/orders/KorTraitementsRadirir.h"
#include "netbase/files/MonoFichier.h"
#include "platform/BoucleEvenements.h"
#include "server/ApplicationRadirir.h"
#include "server/JournalEvenements.h"
#include "server/KorNetBaseRadirir.h"
#include "server/MoteurRadirir.h"
#include "server/ProfesseursRadirir.h"
#include "tests/netbase/files/TableMonoFichierEssai.h"
#include "tests/network/orders/ClientRadirirDeTest.h"
#include "users/DroitsSession.h"

using namespace korvale;
namespace fs = std::filesystem;

namespace {

class TConsoleMuette : public IConsoleApplication {
 public:
  std::string erreurs;
  bool EstInteractive() const override { return false; }
  bool LireSecret(const std::string&, std::string&) override { return false; }
  void Ecrire(const std::string&) override {}
  void Erreur(const std::string& t) override { erreurs += t + "\n"; }
};

class ServicesDomaineRadirir : public ::testing::Test {
 protected:
  fs::path dossier = fs::temp_directory_path() / ("srvdom-" + std::to_string(::getpid()) + "-" +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
  TBoucleEvenements boucle;
  TConsoleMuette console;
  TParametresBaseFichier parametres;
  // A table of the served base as the mono-file sees it (a teacher's file adds its records).
  essai::TableMonoFichierEssai eleves{{}, {}, ".ELE"};
  std::optional<TRestaurationServicesDomaineBase> avant;

  void SetUp() override {
    fs::remove_all(dossier);
    fs::create_directories(dossier);
    std::ofstream(dossier / "motdepasse-superviseur") << "unsecretlong\n";
    for (size_t i = 0; i < parametres.P.size(); ++i) parametres.P[i] = static_cast<uint8_t>(i * 5 + 1);
    std::memset(parametres.P.data() + 1452, 0, 4);
    parametres.Tableau1.assign(TAILLE_ENTREE_TABLEAU_PARAMETRES, 0);
    parametres.Tableau2.assign(TAILLE_ENTREE_TABLEAU_PARAMETRES, 0);
    // The reference-data units keep the parameters record; here the test does.
    avant.emplace();
    DonnerServicesDomaineBase().DonnerParametres.Installer("essai", [this](int32_t) { return &parametres; });
    eleves.articles = {{1, 10}, {2, 20}};
    eleves.Enregistrer();
  }
  void TearDown() override {
    DefinirProfesseursRadirir(nullptr);
    FournisseurProfesseurConnexion().Vider();
    OublierTablesMonoFichier();
    avant.reset();
    DonnerServicesFusion() = {};
    LibererJournalEvenements();
    fs::remove_all(dossier);
  }
  std::vector<std::string> Args() {
    return {"/usr/bin/korvale-server", "--donnees", dossier.string(), "--port", "0", "--port-udp", "0", "--adresse", "127.0.0.1", "-svc"};
  }

  // A teacher's file written for `professeur` carrying `articles` in the served table.
  std::vector<uint8_t> FichierProfesseur(uint16_t professeur, std::map<int32_t, int32_t> articles) {
    const auto servis = eleves.articles;
    eleves.articles = std::move(articles);
    TBlocListes bloc;
    for (const auto& [i, v] : eleves.articles) AjouterAuPerimetre(bloc, EmplacementMonoFichier(".ELE"), i);
    TParametresBaseFichier p = parametres;
    TBaseMonoFichier source;
    source.Parametres = &p;
    source.Professeur = professeur;
    source.Perimetre = &bloc;
    TFluxMemoire flux;
    {
      TModeFichierProfesseur mode;
      EXPECT_TRUE(EcrireMonoFichier(flux, source));
    }
    eleves.articles = servis;
    return flux.Donnees();
  }

  // A client program through the whole handshake, logged in.
  std::unique_ptr<ClientDeTest> Client(uint16_t port) {
    auto c = std::make_unique<ClientDeTest>(boucle);
    if (!c->Connecter(boucle, port)) return nullptr;
    c->EnvoyerIdentification("SPR");
    if (!AttendreBorne(boucle, [&] { return c->Nombre(CM_REPONSE_IDENTIFICATION) == 1; })) return nullptr;
    c->EnvoyerAuthentification("SPR", "unsecretlong");
    if (!AttendreBorne(boucle, [&] { return c->Nombre(CM_REPONSE_AUTHENTIFICATION) == 1; })) return nullptr;
    c->DemanderLogin(3, 0);
    if (!AttendreBorne(boucle, [&] { return c->Nombre(CM_REPONSE_LOGIN) == 1; })) return nullptr;
    return c;
  }
  // A teacher's client program logged in with the guest code, then its own login and password
  // (the server's teacher identification), or none.
  std::unique_ptr<ClientDeTest> ClientProfesseur(uint16_t port, const std::string& login, const std::string& motDePasse) {
    auto c = std::make_unique<ClientDeTest>(boucle);
    if (c->SeConnecter(boucle, port, "INV", MotDePasseParDefautIdentification, 7, 0, login, motDePasse) != 0) return nullptr;
    return c;
  }
  // Sends a merge request and answers its 48 bytes (after the success byte), or none.
  std::vector<uint8_t> Fusionner(ClientDeTest& c, const std::vector<uint8_t>& fichier) {
    const size_t avant = c.Nombre(CM_REPONDRE_REQUETE);
    c.tcp.EnvoyerRequete({c.cnx, DestConnexion}, RequeteFusionFichierProfesseur, static_cast<uint32_t>(fichier.size()),
                         fichier.data(), 0);
    if (!AttendreBorne(boucle, [&] { return c.Nombre(CM_REPONDRE_REQUETE) == avant + 1; })) return {};
    const auto& r = c.recus[CM_REPONDRE_REQUETE].back();
    if (r.size() != 1 + TAILLE_REPONSE_FUSION) return {};
    return std::vector<uint8_t>(r.begin() + 1, r.end());
  }
  // The served base's files as they stand on disk.
  std::map<std::string, std::string> FichiersBase() {
    std::map<std::string, std::string> f;
    for (const auto& e : fs::directory_iterator(dossier))
      if (e.path().filename().string().rfind("Korvale.", 0) == 0) {
        std::ifstream in(e.path(), std::ios::binary);
        f[e.path().filename().string()].assign(std::istreambuf_iterator<char>(in), {});
      }
    return f;
  }
  static size_t Notices(ClientDeTest& c) {
    return c.Nombre(MessageNotificationModification) + c.Nombre(MessagePaquetNotifications);
  }
};

TEST_F(ServicesDomaineRadirir, AMergeThroughTheServerReachesTheBaseAndAFailedOneLeavesNoTrace) {
  const auto fichierDuProfesseur = FichierProfesseur(5, {{20, 200}, {21, 210}});
  const auto fichierDUnAutre = FichierProfesseur(6, {{30, 300}});
  auto fichierAbime = FichierProfesseur(5, {{40, 400}, {41, 410}, {42, 420}});
  std::memset(fichierAbime.data() + fichierAbime.size() - 8, 0, 4);  // its last record is bad
  std::vector<uint8_t> reussie, autre, abimee;
  std::map<int32_t, int32_t> apresReussite, apresEchecs;
  size_t noticesReussite = 0, noticesEchecs = 0;
  bool parametresIntacts = false, disqueIntact = false;
  // Teacher 5 of the served base, allowed in.
  struct : IProfesseursRadirir {
    std::vector<TProfesseurIdentifiable> DonnerProfesseursIdentifiables() override { return {{5, "martin", "pw-martin"}}; }
    bool EstAccesProfesseurAutorise(int32_t ident) override { return ident == 5; }
  } professeurs;
  DefinirProfesseursRadirir(&professeurs);
  TApplicationRadirir app(Args(), &boucle, &console);
  app.SurEnService = [&](TApplicationRadirir& a) {
    auto demandeur = ClientProfesseur(a.DonnerPortEcoute(), "martin", "pw-martin");
    auto temoin = Client(a.DonnerPortEcoute());
    if (!demandeur || !temoin) return a.Terminer();
    reussie = Fusionner(*demandeur, fichierDuProfesseur);
    AttendreBorne(boucle, [&] { return Notices(*temoin) > 0; }, 5);
    noticesReussite = Notices(*temoin);
    apresReussite = eleves.articles;
    const auto parametresAvant = parametres.P;
    const auto disqueAvant = FichiersBase();
    autre = Fusionner(*demandeur, fichierDUnAutre);
    abimee = Fusionner(*demandeur, fichierAbime);
    // A last request that answers at once: anything the failed merges sent would have arrived.
    Fusionner(*demandeur, {});
    noticesEchecs = Notices(*temoin) - noticesReussite;
    apresEchecs = eleves.articles;
    parametresIntacts = parametres.P == parametresAvant;
    disqueIntact = !disqueAvant.empty() && FichiersBase() == disqueAvant;
    a.Terminer();
  };
  EXPECT_EQ(app.Executer(), 0) << console.erreurs;
  ASSERT_EQ(reussie.size(), TAILLE_REPONSE_FUSION);
  EXPECT_EQ(reussie[1], 0);                        // not failed
  EXPECT_EQ(octets_le::LireU32(&reussie[4]), 5u);  // the session's teacher
  EXPECT_EQ(apresReussite, (std::map<int32_t, int32_t>{{1, 10}, {2, 20}, {20, 200}, {21, 210}}));
  EXPECT_GE(noticesReussite, 1u);
  ASSERT_EQ(autre.size(), TAILLE_REPONSE_FUSION);
  EXPECT_EQ(autre[1], 1);  // another teacher's file: refused
  ASSERT_EQ(abimee.size(), TAILLE_REPONSE_FUSION);
  EXPECT_EQ(abimee[1], 1);  // a bad record half-way: refused
  EXPECT_EQ(apresEchecs, apresReussite);
  EXPECT_TRUE(parametresIntacts);
  EXPECT_TRUE(disqueIntact);
  EXPECT_EQ(noticesEchecs, 0u);
  EXPECT_EQ(DonnerNombreNotificationsEnFile(), 0u);
  EXPECT_FALSE(EstModeFichierProfesseur());
}

TEST_F(ServicesDomaineRadirir, AnAdministrationSessionMergesAFileForItsTeacherAndNoServedBaseMergesNothing) {
  // An administration session merges a teacher's file for the teacher the file names; the answer
  // says whose file it was.
  FournisseurProfesseurConnexion().Vider();
  const auto fichier = FichierProfesseur(7, {{50, 500}});
  std::vector<uint8_t> reponse;
  TApplicationRadirir app(Args(), &boucle, &console);
  app.SurEnService = [&](TApplicationRadirir& a) {
    auto c = Client(a.DonnerPortEcoute());
    if (c) reponse = Fusionner(*c, fichier);
    a.Terminer();
  };
  EXPECT_EQ(app.Executer(), 0) << console.erreurs;
  ASSERT_EQ(reponse.size(), TAILLE_REPONSE_FUSION);
  EXPECT_EQ(reponse[1], 0);
  EXPECT_EQ(octets_le::LireU32(&reponse[4]), 7u);
  EXPECT_EQ(eleves.articles.count(50), 1u);
  // Once the server has stopped, no base is served: a merge changes nothing.
  const auto autre = FichierProfesseur(7, {{60, 600}});
  const auto servis = eleves.articles;
  TraiterRequeteRadirir(RequeteFusionFichierProfesseur, 0, static_cast<uint32_t>(autre.size()), autre.data());
  EXPECT_EQ(eleves.articles, servis);
}

// The start-up installs the domain base's hooks: the product's wording of versions and the
// positioning of the users table on the connected user before a read.
TEST_F(ServicesDomaineRadirir, TheStartUpHandsTheDomainBaseItsHooks) {
  DonnerServicesDomaineBase() = {};
  bool positionnement = false;
  std::string texte10, texte9, texte8, conversion;
  TApplicationRadirir app(Args(), &boucle, &console);
  app.SurEnService = [&](TApplicationRadirir& a) {
    const TServicesDomaineBase& s = DonnerServicesDomaineBase();
    positionnement = s.PositionnerUtilisateurConnecte.Nombre() == 1;
    if (s.TexteVersionProduit) {
      texte10 = s.TexteVersionProduit({"", 10, 0, 1, 7}, 0);
      texte9 = s.TexteVersionProduit({"", 9, 0, 0, 0}, 1);
      texte8 = s.TexteVersionProduit({"", 8, 5, 0, 0}, 1);
    }
    conversion = a.Moteur()->DonnerBase()->ConvertirBase({"", 9, 0, 0, 5}, {"", 10, 0, 1, 0});
    a.Terminer();
  };
  EXPECT_EQ(app.Executer(), 0) << console.erreurs;
  EXPECT_TRUE(positionnement);
  EXPECT_EQ(texte10, "KORVALE 2008 - 0.1.7");
  EXPECT_EQ(texte9, "KORVALE 2007");
  EXPECT_EQ(texte8, "KORVALE 8");
  EXPECT_EQ(conversion, "Conversion de la base de KORVALE 2007 - 0.0.5 en KORVALE 2008 - 0.1.0");
}

}  // namespace
