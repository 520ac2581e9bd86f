// A teacher logged in with the guest code over loopback asks the running server for the base:
// the stream it receives has the slices of sent items empty, the rest whole, and the server's
// teacher table stands where it stood before.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "domain/structure/KorProfesseur.h"
#include "foundation/objects/Flux.h"
#include "foundation/system/IndiceBaseCourante.h"
#include "netbase/NetXiKor.h"
#include "netbase/domain/DeclarationTablesKor.h"
#include "netbase/domain/KorCustomNetBase.h"
#include "server/ApplicationRadirir.h"
#include "server/FluxBaseRadirir.h"
#include "server/JournalEvenements.h"
#include "server/MoteurRadirir.h"
#include "server/KorNetBaseRadirir.h"
#include "server/ProfesseursRadirir.h"
#include "tests/domain/structure/DomaineDeTest.h"
#include "tests/netbase/domain/TableKorEssai.h"
#include "tests/network/orders/ClientRadirirDeTest.h"
#include "tests/server/ConsoleDeTest.h"
#include "web/streams/FluxBase.h"

namespace korvale {
namespace {

namespace fs = std::filesystem;

constexpr uint8_t TABLE_ENVOIS = 97;
PXi g_envois[NOMBRE_BASES];

// Knows a single teacher, ident 41, whose name and password the client logs in with. The test must
// therefore create the teacher record under that same ident.
struct TProfesseursBoucle : IProfesseursRadirir {
  std::vector<TProfesseurIdentifiable> DonnerProfesseursIdentifiables() override { return {{41, "dupont", "pw-dupont"}}; }
  bool EstAccesProfesseurAutorise(int32_t ident) override { return ident == 41; }
};

// Reads the table as ident to charge under the base's own index. An absent table also gives an
// empty map, which is why the server's copy is checked to hold a record.
std::map<int32_t, int32_t> Envois(TNetBase& base) {
  TIndiceBaseTemporaire indice(base.DonnerIndex());
  auto* t = dynamic_cast<TNetXi*>(base.DonnerTableNetXi(DonnerNumerosTablesDeBase(base.DonnerIndex())[TABLE_ENVOIS]));
  return t ? essai::ContenuTableKorEssai(t->DonnerXi()) : std::map<int32_t, int32_t>{};
}

class FluxBaseProfesseurBoucle : public ::testing::Test {
 protected:
  // The domain is prepared before the teacher table and the extra ".ENV" table are declared, and
  // all of this comes before the application creates its base. The teachers object is lent by
  // pointer and must stay alive until TearDown withdraws it.
  void SetUp() override {
    fs::remove_all(dossier);
    fs::create_directories(dossier / "client");
    essai::PreparerDomaineDeTest();
    InitialiserProfesseur();
    EnregistrerDeclarationTableDomaine(".ENV", [](TKorCustomNetBase& b) {
      essai::DeclarerTableKorEssai(b, TABLE_ENVOIS, ".ENV", &g_envois[b.DonnerIndex()]);
    });
    DonnerServicesFluxBase().EcrireBaseDansFlux.Installer(
        "essai", [](TFlux& f, const std::string& code, int32_t professeur) { EcrireBaseDansFlux(f, code, professeur); });
    InitialiserFluxBase();
    DefinirProfesseursRadirir(&professeurs);
  }
  // The pointer to the fixture's teachers is withdrawn first, before that member is destroyed. The
  // positioner and the services are process-wide and would otherwise carry over into the next
  // test.
  void TearDown() override {
    DefinirProfesseursRadirir(nullptr);
    PositionneurProfesseurFluxBase().Retirer("FluxBase");
    DonnerServicesFluxBase() = {};
    essai::OublierDomaineDeTest();
    LibererJournalEvenements();
    fs::remove_all(dossier);
  }
  fs::path dossier = fs::temp_directory_path() / ("fluxbase-prof-boucle-" + std::to_string(::getpid()));
  TBoucleEvenements boucle;
  essai::TConsoleEssai console;
  TProfesseursBoucle professeurs;
};

TEST_F(FluxBaseProfesseurBoucle, AGuestTeacherGetsTheSentItemsEmptyAndTheTeacherTableStaysPut) {
  std::ofstream(dossier / "motdepasse-superviseur") << "unsecretlong\n";
  TApplicationRadirir app({"/usr/bin/korvale-server", "--donnees", dossier.string(), "--port", "0", "--port-udp", "0",
                           "--adresse", "127.0.0.1", "-svc"},
                          &boucle, &console);
  std::string recu;
  std::map<int32_t, int32_t> envoisServeur;
  TypeVersion version;
  int connexion = -9;
  // Three different values, so the comparisons at the end cannot hold by chance if the callback
  // stops early.
  uint32_t durand = 0, avant = 1, apres = 2;
  app.SurEnService = [&](TApplicationRadirir& a) {
    TKorNetBaseRadirir* base = a.Moteur()->DonnerBase();
    // The next ident is the counter plus one, so DUPONT gets 41, the ident the teachers object
    // knows. If that fails, the callback ends the server and the untouched connection result fails
    // the test.
    TableProfesseur().Compteur() = 40;
    if (!CreerProfesseur("DUPONT", "Jean") || TableProfesseur().IdentCourant() != 41) return a.Terminer();
    if (!CreerProfesseur("DURAND", "Paul")) return a.Terminer();
    // DURAND is created last, so the table stands on a teacher other than the one who logs in. A
    // position left on DUPONT after the write would show as a difference.
    durand = TableProfesseur().NumeroCourant();
    auto* envois = dynamic_cast<TNetXi*>(base->DonnerTableNetXi(DonnerNumerosTablesDeBase(0)[TABLE_ENVOIS]));
    uint8_t r[essai::TAILLE_TABLE_KOR_ESSAI] = {};
    const int32_t ident = 7;
    // One sent item, ident 7 with a zero charge. Without it, an empty table on the client would
    // prove nothing.
    std::memcpy(r + 4, &ident, 4);
    uint32_t numero = 0;
    EXPECT_EQ(envois->Creer(r, numero), nullptr);
    envoisServeur = Envois(*base);
    version = base->DonnerVersion();
    avant = TableProfesseur().NumeroCourant();
    ClientDeTest c(boucle);
    // The guest code comes with the teacher's own name and password, which tie the connection to
    // ident 41.
    connexion = c.SeConnecter(boucle, a.DonnerPortEcoute(), "INV", MotDePasseParDefautIdentification, 7, 0, "dupont",
                              "pw-dupont");
    FluxClientDeTest flux(c);
    flux.DemanderStream(StreamBase);
    AttendreBorne(boucle, [&] { return flux.lus == 1 || c.Nombre(CM_STREAM_REFUSE) != 0; });
    recu = flux.recu;
    // Taken once the stream has arrived or been refused, in the same process and on the same table
    // as the server, so it shows where the write left the current record.
    apres = TableProfesseur().NumeroCourant();
    a.Terminer();
  };
  EXPECT_EQ(app.Executer(), 0) << console.erreurs;
  ASSERT_EQ(connexion, 0);
  // The server still has the item, so its absence on the client comes from the stream.
  EXPECT_EQ(envoisServeur, (std::map<int32_t, int32_t>{{7, 0}}));
  EXPECT_EQ(avant, durand);
  EXPECT_EQ(apres, durand);
  ASSERT_FALSE(recu.empty());

  // The client reads what it received: the teachers whole, the sent items none.
  TIndiceBaseTemporaire indice(1);
  essai::PBaseDomaineDeTest client(new TKorCustomNetBase(1));
  // The client's base takes the server's version before it is created and before the stream is
  // read into it.
  client->DefinirVersion(version, true);
  client->CreerBase((dossier / "client" / "Client.KOR").string(), {}, nullptr);
  TFluxMemoire flux(recu);
  LireBaseDepuisFlux(*client, flux);
  EXPECT_TRUE(Envois(*client).empty());
  std::set<std::string> noms;
  // Index 1 is still current, so the walk goes over the client's teachers. The comma drops the
  // insert's result and returns false, which lets the walk go on to the next record.
  TableProfesseur().Parcourir([&] { return noms.insert(ProfesseurCourant().Nom.Lire()), false; });
  EXPECT_TRUE(noms.count("DUPONT") && noms.count("DURAND"));
}

}  // namespace
}  // namespace korvale
