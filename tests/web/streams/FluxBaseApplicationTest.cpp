// The running server hands its base to a logged-in client as one stream, and the client finds
// the server's records in it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>

#include "foundation/objects/Flux.h"
#include "foundation/system/IndiceBaseCourante.h"
#include "netbase/NetXiKor.h"
#include "netbase/domain/DeclarationTablesKor.h"
#include "netbase/domain/KorCustomNetBase.h"
#include "network/orders/VclRadirir.h"
#include "platform/BoucleEvenements.h"
#include "server/ApplicationRadirir.h"
#include "server/FluxBaseRadirir.h"
#include "server/JournalEvenements.h"
#include "server/KorNetBaseRadirir.h"
#include "server/MoteurRadirir.h"
#include "tests/netbase/domain/TableKorEssai.h"
#include "tests/network/orders/ClientRadirirDeTest.h"
#include "web/streams/FluxBase.h"

namespace korvale {
namespace {

namespace fs = std::filesystem;

constexpr uint8_t TABLE_ELEVES = 38;
// One slot per base index, since the server's base (0) and the client's (1) live in the same
// process.
PXi g_eleves[NOMBRE_BASES];

// Answers no prompt and keeps the error text, which the tests print when the application returns a
// non-zero code.
class TConsoleMuette : public IConsoleApplication {
 public:
  bool EstInteractive() const override { return false; }
  bool LireSecret(const std::string&, std::string&) override { return false; }
  void Ecrire(const std::string&) override {}
  void Erreur(const std::string& t) override { erreurs += t + "\n"; }
  std::string erreurs;
};

// Reads the table as ident to charge, with the base's own index current during the read. A table
// that is absent or of another class gives an empty map, so callers also check for the records
// they expect.
std::map<int32_t, int32_t> Eleves(TNetBase& base) {
  TIndiceBaseTemporaire indice(base.DonnerIndex());
  auto* t = dynamic_cast<TNetXi*>(base.DonnerTableNetXi(DonnerNumerosTablesDeBase(base.DonnerIndex())[TABLE_ELEVES]));
  return t ? essai::ContenuTableKorEssai(t->DonnerXi()) : std::map<int32_t, int32_t>{};
}

class FluxBaseApplication : public ::testing::Test {
 protected:
  // The folder is emptied first in case an earlier run left one under the same process id, and old
  // table declarations are forgotten so that ".ELE" is declared afresh for each base created.
  void SetUp() override {
    fs::remove_all(dossier);
    fs::create_directories(dossier);
    fs::create_directories(dossierClient);
    OublierDeclarationsTablesDomaine();
    EnregistrerDeclarationTableDomaine(".ELE", [](TKorCustomNetBase& b) {
      essai::DeclarerTableKorEssai(b, TABLE_ELEVES, ".ELE", &g_eleves[b.DonnerIndex()]);
    });
    // As the server program installs them.
    DonnerServicesFluxBase().EcrireBaseDansFlux.Installer(
        "essai", [](TFlux& f, const std::string& code, int32_t professeur) { EcrireBaseDansFlux(f, code, professeur); });
    DonnerServicesFluxBase().LireBaseDepuisFlux.Installer("essai", [](TFlux& f) { LireBaseDepuisFlux(f); });
  }
  // The services outlive the test, and a test may have installed a function holding references to
  // its own locals, so they are cleared here.
  void TearDown() override {
    DonnerServicesFluxBase() = {};
    OublierDeclarationsTablesDomaine();
    LibererJournalEvenements();
    fs::remove_all(dossier);
  }
  fs::path dossier = fs::temp_directory_path() / ("fluxbase-app-" + std::to_string(::getpid()));
  fs::path dossierClient = dossier / "client";
  TBoucleEvenements boucle;
  TConsoleMuette console;
};

TEST_F(FluxBaseApplication, ALoggedInClientReadsTheServedBaseByAStream) {
  std::ofstream(dossier / "motdepasse-superviseur") << "unsecretlong\n";
  // Port 0 lets the system choose a free port; the client asks DonnerPortEcoute for the real one.
  TApplicationRadirir app({"/usr/bin/korvale-server", "--donnees", dossier.string(), "--port", "0", "--port-udp", "0",
                           "--adresse", "127.0.0.1", "-svc"},
                          &boucle, &console);
  std::string recu;
  std::map<int32_t, int32_t> serveur;
  TypeVersion version;
  // Starts at a value other than the expected 0, so a callback that stops early fails the test.
  int connexion = -9;
  // Runs inside Executer. Client and server share one event loop, so each bounded wait below also
  // lets the server work. Each way out calls Terminer, which lets Executer return; fatal
  // assertions are therefore kept for after it.
  app.SurEnService = [&](TApplicationRadirir& a) {
    TKorNetBaseRadirir* base = a.Moteur()->DonnerBase();
    auto* t = dynamic_cast<TNetXi*>(base->DonnerTableNetXi(DonnerNumerosTablesDeBase(0)[TABLE_ELEVES]));
    if (!t) return a.Terminer();
    for (int32_t ident : {11, 12, 13}) {
      uint8_t r[essai::TAILLE_TABLE_KOR_ESSAI] = {};
      const int32_t charge = ident * 10;
      // The ident sits at byte 4 and the charge at byte 8, so ident 11 is stored with charge 110.
      std::memcpy(r + 4, &ident, 4);
      std::memcpy(r + 8, &charge, 4);
      uint32_t numero = 0;
      EXPECT_EQ(t->Creer(r, numero), nullptr);
    }
    serveur = Eleves(*base);
    version = base->DonnerVersion();
    ClientDeTest c(boucle);
    connexion = c.SeConnecter(boucle, a.DonnerPortEcoute(), "SPR", "unsecretlong");
    FluxClientDeTest flux(c);
    flux.DemanderStream(StreamBase);
    // A refusal ends the wait as well; the check that something was received then tells the two
    // apart.
    AttendreBorne(boucle, [&] { return flux.lus == 1 || c.Nombre(CM_STREAM_REFUSE) != 0; });
    recu = flux.recu;
    a.Terminer();
  };
  EXPECT_EQ(app.Executer(), 0) << console.erreurs;
  ASSERT_EQ(connexion, 0);
  ASSERT_EQ(serveur.size(), 3u);
  ASSERT_FALSE(recu.empty());

  // The client reads what it received into a base of its own.
  TIndiceBaseTemporaire indice(1);
  struct TLiberer {
    void operator()(TObject* o) const { Free(o); }
  };
  // Declared after the index holder, so it is freed first, while index 1 is still current. It is
  // released through Free, not delete.
  std::unique_ptr<TKorCustomNetBase, TLiberer> client(new TKorCustomNetBase(1));
  client->DefinirVersion(version, true);
  client->CreerBase((dossierClient / "Client.KOR").string(), {}, nullptr);
  TFluxMemoire flux(recu);
  LireBaseDepuisFlux(*client, flux);
  EXPECT_EQ(Eleves(*client), serveur);
  // Literal values as well as the server's copy, so two equally wrong maps cannot pass.
  EXPECT_EQ(Eleves(*client), (std::map<int32_t, int32_t>{{11, 110}, {12, 120}, {13, 130}}));
}

TEST_F(FluxBaseApplication, ABaseHandedOverThatDoesNotReadWholeLeavesTheServedBaseAsItWas) {
  std::ofstream(dossier / "motdepasse-superviseur") << "unsecretlong\n";
  TApplicationRadirir app({"/usr/bin/korvale-server", "--donnees", dossier.string(), "--port", "0", "--port-udp", "0",
                           "--adresse", "127.0.0.1", "-svc"},
                          &boucle, &console);
  TNetBase* servie = nullptr;
  int echecs = 0, lues = 0;
  std::map<int32_t, int32_t> apresEchec, apresLecture;
  // Wraps the real read to copy the served table at the moment each read ends. The exception is
  // thrown again so that the server still sees the failure.
  DonnerServicesFluxBase().LireBaseDepuisFlux.Installer("essai", [&](TFlux& f) {
    try {
      LireBaseDepuisFlux(f);
    } catch (const EExceptionFluxBase&) {
      ++echecs;
      apresEchec = Eleves(*servie);
      throw;
    }
    ++lues;
    apresLecture = Eleves(*servie);
  });
  std::map<int32_t, int32_t> avant;
  int connexion = -9, exclusif = -9;
  app.SurEnService = [&](TApplicationRadirir& a) {
    TKorNetBaseRadirir* base = a.Moteur()->DonnerBase();
    servie = base;
    // The charge is left at zero, so a record added with ident 1 reads back as {1, 0}.
    auto ajouter = [](TNetBase& b, int32_t ident) {
      TIndiceBaseTemporaire indice(b.DonnerIndex());
      auto* t = dynamic_cast<TNetXi*>(b.DonnerTableNetXi(DonnerNumerosTablesDeBase(b.DonnerIndex())[TABLE_ELEVES]));
      uint8_t r[essai::TAILLE_TABLE_KOR_ESSAI] = {};
      std::memcpy(r + 4, &ident, 4);
      uint32_t numero = 0;
      EXPECT_EQ(t->Creer(r, numero), nullptr);
    };
    ajouter(*base, 1);
    ajouter(*base, 2);
    avant = Eleves(*base);
    // The administrator's base: other records.
    std::string entier;
    {
      struct TLiberer {
        void operator()(TObject* o) const { Free(o); }
      };
      std::unique_ptr<TKorCustomNetBase, TLiberer> autre;
      {
        // Index 1 is current only while this base is created; the inner block gives the index back
        // before the records are added and the stream is written.
        TIndiceBaseTemporaire indice(1);
        autre.reset(new TKorCustomNetBase(1));
        autre->DefinirVersion(base->DonnerVersion(), true);
        autre->CreerBase((dossierClient / "Admin.KOR").string(), {}, nullptr);
      }
      ajouter(*autre, 70);
      TFluxMemoire f;
      EcrireBaseDansFlux(*autre, f, "SPR", 0);
      entier = f.Texte();
      // The base is freed by hand under its own index. Left to the end of the block, it would be
      // destroyed after this holder, with the index already put back.
      TIndiceBaseTemporaire indice(1);
      autre.reset();
    }
    ClientDeTest c(boucle);
    connexion = c.SeConnecter(boucle, a.DonnerPortEcoute(), "SPR", "unsecretlong");
    uint8_t demande[202] = {};
    c.tcp.EnvoyerOrdre({c.cnx, DestConnexion}, 0x60001, 0, sizeof demande, demande);
    // The first byte of the reply must be 1. Without a reply the -9 stays and the test fails.
    if (AttendreBorne(boucle, [&] { return c.Nombre(0x60002) == 1; })) exclusif = c.recus[0x60002][0][0];
    FluxClientDeTest flux(c);
    // Ten bytes short, so the read starts on real content and fails before the end.
    flux.aEnvoyer = entier.substr(0, entier.size() - 10);
    flux.Sauver(StreamBase);
    // Counts either outcome, so an unexpected success ends the wait too. The whole stream is sent
    // only once the first read is over.
    AttendreBorne(boucle, [&] { return echecs + lues >= 1; });
    flux.aEnvoyer = entier;
    flux.Sauver(StreamBase);
    AttendreBorne(boucle, [&] { return echecs + lues >= 2; });
    a.Terminer();
  };
  EXPECT_EQ(app.Executer(), 0) << console.erreurs;
  ASSERT_EQ(connexion, 0);
  ASSERT_EQ(exclusif, 1);
  EXPECT_EQ(avant, (std::map<int32_t, int32_t>{{1, 0}, {2, 0}}));
  ASSERT_EQ(echecs, 1);
  EXPECT_EQ(apresEchec, avant);
  ASSERT_EQ(lues, 1);
  // A whole read replaces the records rather than adding to them: 1 and 2 are gone and only 70
  // remains.
  EXPECT_EQ(apresLecture, (std::map<int32_t, int32_t>{{70, 0}}));
}

}  // namespace
}  // namespace korvale
