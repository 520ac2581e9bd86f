// A recorded session of every request family of the domain: each code a table serves (its rows, the
// engine's, and the codes its units register by hand) is sent twice over one base, once with its
// data blank and once with values, and what the server hands back (the answer, the notices sent
// at once and those queued, the requests to clients) is written down byte for byte, with the
// records of every table after each family; then the families no table owns, whose codes their
// units serve (the base settings, the letters service, the file merges...). The recording kept in
// tests/domain/enregistrements/session-requetes.txt is replayed, its requests sent again byte for
// byte over a new base, and what comes back compared with what it holds: a change of how tables
// are written (a row's layout spelt with other fields over the same bytes, say) must not change
// one byte a client sees.
//
// The recording is made again only on purpose, after a change of the wire that is meant:
//   KORVALE_ENREGISTRER_SESSION=1 build/test_domain --gtest_filter='SessionRequetes.*'
// then read the difference (git diff) before committing it.
#include <gtest/gtest.h>
#include <openssl/rand.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "domain/DemarrageDomaine.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/structure/ContexteRequete.h"
#include "foundation/values/Octets.h"
#include "messaging/letters/KorServiceCourrier.h"
#include "netbase/files/FusionFichier.h"
#include "netbase/FichierReseau.h"
#include "network/orders/KorTraitementsRadirir.h"
#include "network/transport/HorlogeTransport.h"
#include "network/orders/NetTraitement.h"
#include "tests/domain/LignesRequetesDeTest.h"
#include "tests/domain/structure/DomaineDeTest.h"
#include "tests/domain/structure/DomaineEntierDeTest.h"
#include "tests/network/orders/ServeurFactice.h"
#include "users/HorlogeCodage.h"
#include "web/DemarrageWeb.h"

namespace korvale {
namespace {

const char* const ENREGISTREMENT = KORVALE_ENREGISTREMENTS "/session-requetes.txt";

// A fixed "today": nothing recorded depends on the day the test runs.
struct THorlogeFixe : IHorlogeMurale {
  TDateTime Maintenant() const override { return 46100.375; }
};

// The random bytes of the process (the passwords drawn for a new record) from a fixed sequence,
// and the coding's clock (the salt of each coded login or password) a fixed one that moves one
// second a coding, while a session runs, so that it can be compared byte for byte; the system's
// source and clock are put back after.
uint64_t g_hasard = 0;
int OctetsFixes(unsigned char* octets, int nombre) {
  for (int i = 0; i < nombre; ++i) {
    g_hasard = g_hasard * 6364136223846793005ull + 1442695040888963407ull;
    octets[i] = static_cast<unsigned char>(g_hasard >> 56);
  }
  return 1;
}
int EtatFixe() { return 1; }
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
const RAND_METHOD HASARD_FIXE = {nullptr, OctetsFixes, nullptr, nullptr, OctetsFixes, EtatFixe};
struct THorlogeCodageFixe : IHorlogeMurale {
  mutable TDateTime maintenant = 46100.5;
  TDateTime Maintenant() const override { return maintenant += 1.0 / 86400; }
};
struct THasardFixe {
  const RAND_METHOD* systeme = RAND_get_rand_method();
  THorlogeCodageFixe horloge;
  THasardFixe() {
    g_hasard = 0;
    RAND_set_rand_method(&HASARD_FIXE);
    DefinirHorlogeCodage(&horloge);
  }
  ~THasardFixe() {
    RAND_set_rand_method(systeme);
    DefinirHorlogeCodage(nullptr);
  }
};
#pragma GCC diagnostic pop

std::string Hex(const std::string& octets) {
  static const char chiffres[] = "0123456789abcdef";
  std::string h;
  h.reserve(octets.size() * 2);
  for (unsigned char c : octets) h += chiffres[c >> 4], h += chiffres[c & 15];
  return h;
}

// What the server handed out since the last call, one line each, then emptied.
void NoterEnvois(std::ostream& s, EtatEnvoiDeTest& envoi) {
  for (const auto& m : envoi.serveur.reponses) s << "  answer " << std::hex << m.code << " " << Hex(m.donnees) << "\n";
  for (const auto& m : envoi.serveur.requetes) s << "  request " << std::hex << m.code << " " << Hex(m.donnees) << "\n";
  for (const auto& m : envoi.serveur.notifications) s << "  notice " << Hex(m.donnees) << "\n";
  for (const auto& m : envoi.serveur.paquets) s << "  batch " << Hex(m.donnees) << "\n";
  while (envoi.attente.ResteNotifications()) s << "  queued " << Hex(envoi.attente.ExtrairePaquet()) << "\n";
  envoi.serveur.reponses.clear();
  envoi.serveur.requetes.clear();
  envoi.serveur.notifications.clear();
  envoi.serveur.paquets.clear();
}

// Every record of every table, as a count and a digest of their bytes (FNV-1a), one line a table.
void NoterTables(std::ostream& s) {
  for (TTableDomaine* t : TablesDomaineEnregistrees()) {
    if (t->Xi() == nullptr) continue;
    uint64_t empreinte = 1469598103934665603ull;
    size_t nombre = 0;
    const size_t taille = t->Description().TailleMemoire;
    t->Parcourir([&] {
      ++nombre;
      for (size_t i = 0; i < taille; ++i) empreinte = (empreinte ^ t->Article()[i]) * 1099511628211ull;
      return false;
    });
    s << "  table " << t->Description().Extension << " " << std::dec << nombre << " " << std::hex << empreinte << "\n";
  }
}

void Envoyer(std::ostream& s, EtatEnvoiDeTest& envoi, uint32_t code, uint32_t parametre, const std::string& donnees) {
  DefinirRequeteCourante(code);
  const uint8_t resultat = TraiterRequeteRadirir(code, parametre, uint32_t(donnees.size()), donnees.data());
  ViderPileTraitement();
  s << std::hex << code << " " << parametre << " " << Hex(donnees) << " -> " << int(resultat) << "\n";
  NoterEnvois(s, envoi);
}

// A new base saved, in service and its files open, as the server holds it (each change is
// written to its slot and announced), a record in each table, the random bytes and the coding's
// clock fixed; what it sends is noted in `s`.
struct TSessionOuverte {
  explicit TSessionOuverte(const essai::TDossierEssai& dossier)
      : base(essai::CreerBaseDomaineDeTest(dossier / "Base.KOR")) {
    CreerRepertoiresCourrier(dossier / "Courriers");
    EXPECT_EQ(base->Enregistrer(nullptr, nullptr), nullptr);
    base->DonnerControle().DefinirEnService(true);
    EXPECT_TRUE(base->OuvrirFichiers({GOF_LectureEcriture}));
    essai::UnArticleParTable();
    envoi = std::make_unique<EtatEnvoiDeTest>();
    NoterEnvois(s, *envoi);
    s.str("");
  }
  THasardFixe hasard;
  essai::PBaseDomaineDeTest base;
  std::unique_ptr<EtatEnvoiDeTest> envoi;  // made once the base holds its records
  std::ostringstream s;
};

// The families whose units serve their codes by hand, no table's: the base settings, the
// establishment header and logo, the grades' processing, the file merges, the connected
// clients, the letters service, the web publication and input. Each code of each range gets an
// empty block, 16 bytes of 0 and 16 bytes of 1 (a 4-byte 1 first); the letters' codes also a
// letter file block (its name "ESSAI.COU", 4 bytes of content), and a second time once the
// file is stored.
void FamillesServiesALaMain(std::ostream& s, EtatEnvoiDeTest& envoi) {
  s << "families served by hand\n";
  std::string bloc(664, '\0');
  const std::string nom = "ESSAI.COU";
  bloc[0] = char(nom.size());
  bloc.replace(1, nom.size(), nom);
  bloc[656] = 4;
  bloc.replace(660, 4, "abcd");
  const std::vector<std::string> donnees = {std::string(), std::string(16, '\0'),
                                            std::string("\1\0\0\0", 4) + std::string(12, '\1')};
  std::vector<std::string> lettres = donnees;
  lettres.push_back(bloc);
  const std::pair<uint32_t, uint32_t> plages[] = {
      {0x80010000, 0x80010020}, {0x80020000, 0x80020020}, {0x80030000, 0x80030008}, {0x80040000, 0x80040003},
      {0x80050000, 0x80050010}, {0x80060000, 0x80060030}, {0x80070000, 0x80070003}, {0x80080000, 0x80080002},
      {0x80090000, 0x80090007}, {0x809A0000, 0x809A0002}, {0x809A0100, 0x809A0102}, {0x809A0400, 0x809A0402},
      {0x809B0000, 0x809B0003}, {0x80090000, 0x80090007}};
  for (const auto& [premier, dernier] : plages)
    for (uint32_t code = premier; code < dernier; ++code)
      for (const std::string& d : FamilleRequete(code) == 0x00090000 ? lettres : donnees) Envoyer(s, envoi, code, 1, d);
}

// The session, from a new base: the rows of each family in registration order, blank then with
// values, then the codes its units serve by hand, then the families no table owns.
std::string Session(const essai::TDossierEssai& dossier) {
  TSessionOuverte session(dossier);
  std::ostringstream& s = session.s;
  EtatEnvoiDeTest& envoi = *session.envoi;
  for (TTableDomaine* t : TablesDomaineEnregistrees()) {
    if (t->Xi() == nullptr || t->Description().Famille == 0) continue;
    s << "family " << t->Nom() << " " << std::hex << int(t->Description().Famille) << "\n";
    std::set<uint32_t> servis;
    for (bool valeurs : {false, true})
      for (const TRequeteTable* ligne : t->RequetesServies()) {
        const uint32_t ident = essai::DernierIdent(*t);
        const uint32_t code = t->CodeRequete(ligne->Operation);
        servis.insert(code);
        Envoyer(s, envoi, code, ident, essai::DonneesLigne(*t, *ligne, ident, valeurs));
      }
    // Codes a unit registered on its own: their layout is the unit's, so 16 bytes of each kind.
    const uint32_t famille = t->CodeRequete(0) & 0xFFFF0000u;
    for (uint32_t operation = 0; operation < 0x10000; ++operation) {
      const uint32_t code = famille | operation;
      if (servis.count(code) || !EstRequeteEnregistree(code)) continue;
      const uint32_t ident = essai::DernierIdent(*t);
      Envoyer(s, envoi, code, ident, std::string(16, '\0'));
      Envoyer(s, envoi, code, ident, std::string("\1\0\0\0", 4) + std::string(12, '\1'));
    }
    NoterTables(s);
  }
  s << "families without a table\n";
  for (const auto& [code, ligne] : LignesFamillesEnregistrees()) {
    // The rows with no table are those of the families served by hand, below.
    TTableDomaine* t = ligne->Table != nullptr ? DonnerTableDomaine(ligne->Table) : nullptr;
    if (t == nullptr) continue;
    for (bool valeurs : {false, true}) {
      const uint32_t ident = essai::DernierIdent(*t);
      Envoyer(s, envoi, code, ident, essai::DonneesLigne(*t, ligne->Ligne, ident, valeurs));
    }
  }
  NoterTables(s);
  FamillesServiesALaMain(s, envoi);
  NoterTables(s);
  return s.str();
}

std::string Octets(std::string_view hex) {
  std::string octets;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) octets += char(std::stoul(std::string(hex.substr(i, 2)), nullptr, 16));
  return octets;
}

// A recorded session sent again from a new base: each request line's code, parameter and data
// as they were recorded (not built again from the rows' layouts, which may be written another
// way for the same bytes), and what the server hands out noted in the same form.
std::string Rejouer(const essai::TDossierEssai& dossier, const std::string& enregistrement) {
  TSessionOuverte session(dossier);
  std::istringstream lignes(enregistrement);
  bool tables = false;
  for (std::string ligne; std::getline(lignes, ligne);) {
    if (ligne.rfind("  table ", 0) == 0) {
      if (!tables) NoterTables(session.s);
      tables = true;
      continue;
    }
    tables = false;
    if (ligne.rfind("  ", 0) == 0) continue;  // what the server handed out: sent again below
    const size_t fleche = ligne.find(" -> ");
    if (fleche == std::string::npos) {
      session.s << ligne << "\n";
      continue;
    }
    std::istringstream requete(ligne.substr(0, fleche));
    std::string code, parametre, donnees;
    requete >> code >> parametre >> donnees;
    Envoyer(session.s, *session.envoi, uint32_t(std::stoul(code, nullptr, 16)), uint32_t(std::stoul(parametre, nullptr, 16)),
            Octets(donnees));
  }
  return session.s.str();
}

// The first line where two sessions differ, with the family it belongs to; empty when none.
std::string PremiereDifference(const std::string& attendue, const std::string& obtenue) {
  if (attendue == obtenue) return {};
  std::istringstream a(attendue), b(obtenue);
  std::string la, lb, famille;
  for (size_t n = 1;; ++n) {
    const bool fa = bool(std::getline(a, la)), fb = bool(std::getline(b, lb));
    if (lb.rfind("family ", 0) == 0) famille = lb;
    if (la != lb || fa != fb)
      return "line " + std::to_string(n) + " (" + famille + ")\nexpected: " + la.substr(0, 400) +
             "\nobtained: " + lb.substr(0, 400);
  }
}

class SessionRequetes : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    essai::InitialiserDomaineEntierDeTest();
    InitialiserTablesWeb();
    InitialiserServiceCourrier();
    InitialiserFusionFichier();
  }
  static void TearDownTestSuite() { FinaliserDomaine(); }
  void SetUp() override { DefinirHorlogeCalendrier(&horloge); }
  void TearDown() override { DefinirHorlogeCalendrier(nullptr); }
  THorlogeFixe horloge;
  essai::TDossierEssai dossier{"sessionrequetes"};
};

TEST_F(SessionRequetes, EveryFamilyAnswersAndNotifiesByteForByteAsRecorded) {
  if (std::getenv("KORVALE_ENREGISTRER_SESSION") != nullptr) {
    const std::string session = Session(dossier);
    ASSERT_GT(session.size(), 10000u);
    std::ofstream(ENREGISTREMENT, std::ios::binary) << session;
    GTEST_SKIP() << "recorded in " << ENREGISTREMENT;
  }
  std::ifstream f(ENREGISTREMENT, std::ios::binary);
  ASSERT_TRUE(f) << ENREGISTREMENT;
  std::stringstream attendu;
  attendu << f.rdbuf();
  ASSERT_GT(attendu.str().size(), 10000u);
  EXPECT_EQ(PremiereDifference(attendu.str(), Rejouer(dossier, attendu.str())), "");
}

// The session does not depend on what ran before it in the process: a second run over a new base
// gives the same bytes (nothing drawn at random, no clock of the day, no state left behind).
TEST_F(SessionRequetes, ASecondSessionOverANewBaseGivesTheSameBytes) {
  const std::string premiere = Session(dossier);
  essai::TDossierEssai autre{"sessionrequetes2"};
  const std::string seconde = Session(autre);
  EXPECT_EQ(PremiereDifference(premiere, seconde), "");
}

}  // namespace
}  // namespace korvale
