// The whole program started as korvale-server starts it with its window (every unit, the
// screens, then the application until it serves a base): every named hook is filled by a unit or
// declared filled by nothing, and the guard refuses a test's stand-in for a step the program fills.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "domain/grades/KorBulletin.h"
#include "domain/structure/KorEleve.h"
#include "foundation/objects/Crochets.h"
#include "platform/BoucleEvenements.h"
#include "programs/VerificationCrochets.h"
#include "programs/DemarrageServeur.h"
#include "programs/EcransServeur.h"
#include "server/ApplicationRadirir.h"
#include "server/JournalEvenements.h"
#include "tests/server/ConsoleDeTest.h"
#include "tests/SourcesEssai.h"

namespace korvale {
namespace {

namespace fs = std::filesystem;

// Every hook declared with a name in the program's sources (not the tests'), such as
//   TCrochetUnique<bool()> Nom{"TCrochetsX::Nom"};   or a function's   static TCrochetUnique<...> c{
//       "Nom"};
// read from their text only to show that every holder of hooks is declared to the register.
std::vector<std::string> CrochetsDeclares() {
  std::vector<std::string> noms;
  const std::regex nom(R"re(\{\s*"([A-Za-z_][A-Za-z0-9_:]*)"\s*[,}])re");
  const fs::path racine = essai::DossierSourcesEssai();
  for (const auto& entree : fs::recursive_directory_iterator(racine)) {
    const fs::path relatif = fs::relative(entree.path(), racine);
    const std::string premier = relatif.begin()->string();
    if (premier == "tests" || premier == "build" || premier == "fuzz" || premier == "bench" || premier[0] == '.') continue;
    const std::string ext = entree.path().extension().string();
    if (!entree.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    std::ifstream f(entree.path(), std::ios::binary);
    const std::string texte((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    for (std::sregex_iterator it(texte.begin(), texte.end(), nom), fin; it != fin; ++it) {
      // The declaration: from the end of the previous statement or block to the name.
      const size_t debut = texte.find_last_of(";{}", static_cast<size_t>(it->position(0)) - 1);
      const std::string declaration = texte.substr(debut + 1, static_cast<size_t>(it->position(0)) - debut - 1);
      if (declaration.find("TCrochetUnique<") != std::string::npos ||
          declaration.find("TCrochetsDomaine<") != std::string::npos)
        noms.push_back((*it)[1]);
    }
  }
  std::sort(noms.begin(), noms.end());
  noms.erase(std::unique(noms.begin(), noms.end()), noms.end());
  return noms;
}

// A holder of this test, its hooks' names wrapped onto the next line as a long declaration has
// them; nothing asks for it before the check.
struct TCrochetsEssaiRenvoi {
  TCrochetUnique<void(const std::vector<uint32_t>& eleves, const std::string& motif)> Vide{
      "TCrochetsEssaiRenvoi::Vide"};
  TCrochetsDomaine<void(uint32_t eleve)> Declare{
      "TCrochetsEssaiRenvoi::Declare", TRempliParRien{"nothing follows"}};
};
KORVALE_DECLARER_CROCHETS(TCrochetsEssaiRenvoi, CrochetsEssaiRenvoi)

bool EstCrochetDeCetEssai(const std::string& texte) { return texte.find("TCrochetsEssaiRenvoi") != std::string::npos; }

class ProgrammeEntier : public ::testing::Test {
 protected:
  void SetUp() override { fs::remove_all(dossier); }
  void TearDown() override {
    LibererJournalEvenements();
    fs::remove_all(dossier);
  }
  std::vector<std::string> Args() const {
    return {"/usr/bin/korvale-server", "--donnees", dossier.string(), "--port", "0", "--port-udp", "0", "--adresse",
            "127.0.0.1", "--demo", "--demo-eleves", "40"};
  }
  fs::path dossier = fs::temp_directory_path() / ("crochets-" + std::to_string(::getpid()));
};

TEST_F(ProgrammeEntier, EveryHookIsFilledOrDeclaredFilledByNothing) {
  std::ostringstream erreurs;
  ASSERT_TRUE(DemarrerUnitesServeur(Args(), erreurs)) << erreurs.str();
  DemarrerEcransServeur();
  std::vector<std::string> fautes;
  std::vector<TEtatCrochet> etats;
  essai::TConsoleEssai console;
  TBoucleEvenements boucle;
  TApplicationRadirir application(Args(), &boucle, &console);
  application.SurEnService = [&](TApplicationRadirir& a) {
    fautes = VerifierCrochets();
    etats = ListerCrochets();
    a.Terminer();
  };
  ASSERT_EQ(application.Executer(), 0) << console.erreurs;
  std::erase_if(fautes, EstCrochetDeCetEssai);
  std::erase_if(etats, [](const TEtatCrochet& etat) { return EstCrochetDeCetEssai(etat.Nom); });
  std::string texte;
  for (const std::string& faute : fautes) texte += faute + "\n";
  EXPECT_TRUE(fautes.empty()) << fautes.size() << " fautes :\n" << texte;
  // The counts, for the record of the run, and the hooks filled by nothing with what their
  // absence does.
  size_t remplis = 0, parRien = 0;
  for (const TEtatCrochet& etat : etats) {
    remplis += etat.Rempli ? 1 : 0;
    parRien += etat.RempliParRien.empty() ? 0 : 1;
  }
  std::cout << etats.size() << " crochets nomm\xC3\xA9s en service, " << remplis << " remplis, " << parRien
            << " remplis par rien\n";
  for (const TEtatCrochet& etat : etats)
    if (!etat.RempliParRien.empty()) std::cout << "  " << etat.Nom << " : " << etat.RempliParRien << "\n";
  // Every hook the sources declare is held by a holder the register reaches.
  std::set<std::string> listes;
  for (const TEtatCrochet& etat : etats) listes.insert(etat.Nom);
  const std::vector<std::string> declares = CrochetsDeclares();
  ASSERT_GT(declares.size(), 400u) << "the sources' hook declarations were not found";
  for (const std::string& nom : declares) EXPECT_TRUE(listes.count(nom)) << nom << " : son d\xC3\xA9tenteur n'est pas d\xC3\xA9" "clar\xC3\xA9";
  // A filled hook names the unit that fills it.
  for (const TEtatCrochet& etat : etats) {
    if (etat.Rempli) {
      EXPECT_FALSE(etat.Remplisseur.empty()) << etat.Nom;
    }
  }
  // The guard: a test's stand-in for a step the program fills is refused, even with the holder
  // emptied first; the program's own unit may put its answer back.
  auto& phase = CrochetsBulletin().EstPeriodeDeLaPhaseOrientation;
  ASSERT_TRUE(phase);
  const std::string unite = phase.Unite();
  {
    TRestaurationCrochets<TCrochetsBulletin> sauve(CrochetsBulletin());
    EXPECT_THROW(phase.Installer("essai", [](int32_t) { return true; }), ECrochetDejaInstalle);
    EXPECT_NO_THROW(phase.Installer(unite, [](int32_t) { return true; }));
  }
  EXPECT_EQ(phase.Unite(), unite);
  // No hook is exempt: the class memberships, a single answer and a list of steps alike.
  {
    TRestaurationCrochets<TServicesEleve> sauve(ServicesEleve());
    EXPECT_THROW(ServicesEleve().ClassesDeEleve.Installer("essai", [](uint32_t, double, double) {
      return std::vector<uint32_t>{1};
    }), ECrochetDejaInstalle);
    EXPECT_THROW(ServicesEleve().DonneesEleveSupprimees.Enregistrer("essai", [](uint32_t, bool) {}),
                 ECrochetDejaInstalle);
  }
  EXPECT_TRUE(ServicesEleve().ClassesDeEleve);
}

// The register sees a hook from its declaration, whatever the layout of its text, before
// anything asks for its holder: unfilled, it is a fault; declared filled by nothing, it is listed
// with what its absence does and is no fault until a unit of the program fills it.
TEST(RegistreCrochets, AHookWhoseNameIsWrappedOntoTheNextLineIsSeen) {
  const std::vector<std::string> fautes = VerifierCrochets();
  EXPECT_NE(std::find(fautes.begin(), fautes.end(), "Crochet TCrochetsEssaiRenvoi::Vide : rempli par aucune unit\xE9"),
            fautes.end());
  const std::vector<TEtatCrochet> etats = ListerCrochets();
  const auto declare = std::find_if(etats.begin(), etats.end(),
                                    [](const TEtatCrochet& e) { return e.Nom == "TCrochetsEssaiRenvoi::Declare"; });
  ASSERT_NE(declare, etats.end());
  EXPECT_EQ(declare->RempliParRien, "nothing follows");
  EXPECT_EQ(std::count_if(fautes.begin(), fautes.end(), EstCrochetDeCetEssai), 1);
  {
    TRestaurationCrochets<TCrochetsEssaiRenvoi> sauve(CrochetsEssaiRenvoi());
    CrochetsEssaiRenvoi().Declare.Enregistrer("KorUniteDuProgramme", [](uint32_t) {});
    const std::vector<std::string> apres = VerifierCrochets();
    EXPECT_NE(std::find(apres.begin(), apres.end(),
                        "Crochet TCrochetsEssaiRenvoi::Declare : d\xE9" "clar\xE9 rempli par rien, mais rempli par "
                        "KorUniteDuProgramme"),
              apres.end());
  }
}

}  // namespace
}  // namespace korvale
