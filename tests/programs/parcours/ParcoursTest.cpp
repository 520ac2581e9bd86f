// The journeys of each kind of user through the screens window, over the demonstration school
// made by one process and loaded again by another, at the window's default size and at the
// smallest size class; and the driver's own rules (its step language, how it reports a failure,
// a waiting step, an unanswered dialog).
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>

#include "DossierEssai.h"
#include "SourcesEssai.h"
#include "foundation/text/Traduction.h"
#include "programs/Scenario.h"
#include "tests/programs/LangueDuProgramme.h"

namespace korvale {
namespace {

namespace fs = std::filesystem;

// The day a journey runs as when its file names none: every process of every journey runs on a
// fixed day, so that a run shows the same thing whatever the day it is made on.
const TDateTime JourParDefaut = EncoderDate(2026, 12, 28);

// The base journeys of one day start from, made once per run and day by a child process.
const fs::path& BaseModele(TDateTime jour) {
  static std::map<TDateTime, fs::path> modeles;
  auto it = modeles.find(jour);
  if (it == modeles.end()) {
    const fs::path d = essai::DossierEssai() / ("base-demonstration-" + std::to_string(int64_t(jour)));
    fs::remove_all(d);
    std::string erreurs;
    if (!PreparerBaseDemonstration(d.string(), erreurs, jour)) throw std::runtime_error(erreurs);
    it = modeles.emplace(jour, d).first;
  }
  return it->second;
}

std::vector<fs::path> FichiersParcours() {
  std::vector<fs::path> fichiers;
  for (const auto& f : fs::directory_iterator(essai::CheminSourcesEssai("tests/programs/parcours")))
    if (f.path().extension() == ".parcours") fichiers.push_back(f.path());
  std::sort(fichiers.begin(), fichiers.end());
  return fichiers;
}

// The steps run over a copy of the made base, in the language the program shows its users;
// failure images in the run's folder. `autour` runs around each server run's steps.
TBilanScenario Jouer(const std::vector<TEtapeScenario>& etapes, const std::string& nom, int32_t largeur = 1024,
                     int32_t hauteur = 720, std::function<void(const std::function<void()>&)> autour = nullptr) {
  TBilanScenario bilan;
  if (!essai::ChargerLangueDuProgramme()) {
    bilan.Echecs.push_back("the shipped language module did not load");
    return bilan;
  }
  const fs::path dossier = essai::DossierEssai() / ("donnees-" + nom);
  fs::remove_all(dossier);
  const TDateTime jour = JourScenario(etapes) > 0 ? JourScenario(etapes) : JourParDefaut;
  fs::copy(BaseModele(jour), dossier, fs::copy_options::recursive);
  TOptionsScenario options;
  options.Jour = JourParDefaut;
  options.Largeur = largeur;
  options.Hauteur = hauteur;
  options.Dossier = dossier.string();
  options.DossierImages = (essai::DossierEssai() / "images").string();
  options.Sortie = [](const std::string& t) { std::cout << t << "\n"; };
  options.Autour = std::move(autour);
  bilan = ExecuterScenario(etapes, options);
  fs::remove_all(dossier);
  return bilan;
}

TBilanScenario JouerTexte(const std::string& texte, const std::string& nom) {
  return Jouer(LireScenario(texte, nom + ".parcours"), nom);
}

struct TTaille {
  const char* Nom;
  int32_t Largeur, Hauteur;
  int32_t ClasseLargeur, ClasseHauteur;
};
// The screens window's own size, and a window in the smallest width and height classes.
constexpr TTaille Tailles[] = {{"1024x720", 1024, 720, 4, 4}, {"576x440", 576, 440, 1, 1}};

TEST(Parcours, EveryJourneyPassesOverARestartedBaseAtBothSizesAndTheyOpenEveryScreen) {
  const auto fichiers = FichiersParcours();
  ASSERT_FALSE(fichiers.empty());
  for (const TTaille& taille : Tailles) {
    std::set<std::string> ouverts, enregistres;
    for (const fs::path& f : fichiers) {
      const auto debut = std::chrono::steady_clock::now();
      const auto etapes = LireFichierScenario(f.string());
      const TBilanScenario bilan = Jouer(etapes, f.stem().string() + "-" + taille.Nom, taille.Largeur, taille.Hauteur);
      const auto ms =
          std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - debut).count();
      std::cout << f.filename().string() << " at " << taille.Nom << ": " << bilan.Etapes << " steps in " << ms
                << " ms, " << bilan.Attentes.size() << " waiting\n";
      for (const std::string& a : bilan.Attentes) std::cout << "  waiting: " << a << "\n";
      for (const std::string& e : bilan.Echecs) ADD_FAILURE() << "at " << taille.Nom << ": " << e;
      EXPECT_EQ(bilan.ClasseLargeur, taille.ClasseLargeur) << taille.Nom;
      EXPECT_EQ(bilan.ClasseHauteur, taille.ClasseHauteur) << taille.Nom;
      ouverts.insert(bilan.EcransOuverts.begin(), bilan.EcransOuverts.end());
      enregistres.insert(bilan.EcransEnregistres.begin(), bilan.EcransEnregistres.end());
    }
    EXPECT_FALSE(enregistres.empty());
    for (const std::string& e : enregistres)
      EXPECT_TRUE(ouverts.count(e)) << "no journey opens the registered screen " << e << " at " << taille.Nom;
  }
}

// Each server run of a journey, the first and the one after a restart, reads the dictionary the
// program ships, as the program a user starts does: a key gives the module's text.
TEST(Parcours, EachServerRunReadsTheShippedDictionary) {
  const TBilanScenario b = Jouer(LireScenario("expect \"Ressources\"\nrestart\nexpect \"Ressources\"\n", "langue.parcours"),
                                 "langue", 1024, 720, [](const std::function<void()>& executer) {
                                   const std::string nom = Traduire("TraductionNomLangue");
                                   if (nom != "Fran\xE7" "ais")
                                     throw std::runtime_error("the language's name reads \"" + nom + "\"");
                                   executer();
                                 });
  EXPECT_EQ(b.Etapes, 3u);
  for (const std::string& e : b.Echecs) ADD_FAILURE() << e;
}

// Every mark names an issue of the batch that mends the journeys' faults; the list is printed so
// that the marks left are seen at a glance.
TEST(Parcours, TheWaitingMarksNameIssuesOfTheBatch) {
  const std::regex issue("#(26[2-9]|270)");
  for (const fs::path& f : FichiersParcours()) {
    const auto etapes = LireFichierScenario(f.string());
    std::string liste;
    for (const std::string& m : MarquesAttente(etapes)) {
      EXPECT_TRUE(std::regex_match(m, issue)) << f.filename().string() << " waits for " << m;
      liste += " " + m;
    }
    size_t n = 0;
    for (const TEtapeScenario& e : etapes) n += !e.Attend.empty();
    std::cout << f.filename().string() << ": " << etapes.size() << " steps, " << n << " waiting" << liste << "\n";
  }
}

TEST(Parcours, TheStepLanguageReadsItsWordsAndRefusesWhatItCannotRun) {
  const auto etapes = LireScenario(
      "# a comment\n"
      "\n"
      "  click \"Vie \\\"scolaire\\\"\" in Liste ctrl\r\n"
      "attend #266 expect-row ListeEleves 2 \"ANDRE\"\n"
      "drag Grille[2,3] to Grille[2,Nom]\n"
      "menu \"Fichier\" > \"Enregistrer\"\n",
      "essai.parcours");
  ASSERT_EQ(etapes.size(), 4u);
  EXPECT_EQ(etapes[0].Ligne, 3);
  EXPECT_EQ(etapes[0].Verbe, "click");
  ASSERT_EQ(etapes[0].Mots.size(), 4u);
  EXPECT_EQ(etapes[0].Mots[0].Texte, "Vie \"scolaire\"");
  EXPECT_TRUE(etapes[0].Mots[0].Cite);
  EXPECT_FALSE(etapes[0].Mots[1].Cite);
  EXPECT_EQ(etapes[1].Attend, "#266");
  EXPECT_EQ(etapes[1].Verbe, "expect-row");
  EXPECT_EQ(etapes[3].Mots.size(), 3u);
  EXPECT_EQ(MarquesAttente(etapes), std::vector<std::string>{"#266"});
  EXPECT_EQ(JourScenario(etapes), 0);

  // A journey's day, on its first line, is no step of its own.
  const auto datee = LireScenario("# the week of the drag\ndate 14/12/2026\nexpect \"Ressources\"\n", "datee.parcours");
  EXPECT_EQ(JourScenario(datee), EncoderDate(2026, 12, 14));
  for (const char* faux : {"date 31/02/2027", "date 14-12-2026", "date \"14/12/2026\"", "date 14/12/2026 10:00"}) {
    try {
      LireScenario(std::string(faux) + "\n", "datee.parcours");
      ADD_FAILURE() << faux << " is read";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find("datee.parcours:1: \"date\" takes a day DD/MM/YYYY"), std::string::npos) << e.what();
    }
  }

  const auto defilements = LireScenario("scroll Liste down\nscroll Liste left 12\nscroll Liste right end\n", "defilement.parcours");
  ASSERT_EQ(defilements.size(), 3u);
  EXPECT_EQ(defilements[1].Mots.size(), 3u);

  const struct {
    const char* ligne;
    const char* erreur;
  } refus[] = {
      {"clack Bouton", "unknown step \"clack\""},
      {"click \"Vie scolaire", "not closed"},
      {"key Ctrl+Banane", "unknown key"},
      {"attend #266", "comes before a step"},
      {"attend 266 click Bouton", "comes before a step"},
      {"expect-row Liste 2", "lacks a word"},
      {"attend #266 restart", "cannot wait"},
      {"\"click\" Bouton", "unknown step"},
      {"date 14/12/2026", "first step"},
      {"scroll Liste", "lacks a word"},
      {"scroll Liste sideways", "left, right, up or down"},
      {"scroll Liste \"right\"", "left, right, up or down"},
      {"scroll Liste right 0", "from 1 to 99"},
      {"scroll Liste right 100", "from 1 to 99"},
      {"scroll Liste right deux", "from 1 to 99"},
      {"scroll Liste right 2 3", "from 1 to 99"},
      {"scroll Liste right \"end\"", "from 1 to 99"},
  };
  for (const auto& r : refus) {
    try {
      LireScenario(std::string("wait 10\n") + r.ligne + "\n", "refus.parcours");
      ADD_FAILURE() << r.ligne << " is read";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find("refus.parcours:2: "), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(r.erreur), std::string::npos) << r.ligne << ": " << e.what();
    }
  }
}

// One server run each: a failed expectation names its step, what it expected and what the window
// showed, and stops the journey; a waiting step that fails is listed and the journey goes on
// after its paragraph, one that passes is an error; a dialog left open fails the step that
// opened it.
TEST(Parcours, TheDriverReportsFailuresWaitingStepsAndUnansweredDialogs) {
  {
    const TBilanScenario b = JouerTexte(
        "expect \"Ressources\"\n"
        "expect \"Texte que nul ecran ne montre\"\n"
        "expect \"Ressources\"\n",
        "echec");
    ASSERT_EQ(b.Echecs.size(), 1u);
    EXPECT_EQ(b.Etapes, 2u);
    EXPECT_NE(b.Echecs[0].find("echec.parcours:2: expect \"Texte que nul ecran ne montre\": expected"), std::string::npos)
        << b.Echecs[0];
    EXPECT_NE(b.Echecs[0].find("shown: \""), std::string::npos) << b.Echecs[0];
    EXPECT_NE(b.Echecs[0].find("Ressources"), std::string::npos) << b.Echecs[0];
    EXPECT_NE(b.Echecs[0].find("image: "), std::string::npos) << b.Echecs[0];
  }
  {
    // The step after the failed waiting one builds on it: skipped up to the blank line.
    const TBilanScenario b = JouerTexte(
        "attend #266 expect \"Texte que nul ecran ne montre\"\n"
        "expect \"Texte que nul ecran ne montre\"\n"
        "\n"
        "attend #267 expect \"Ressources\"\n"
        "expect \"Ressources\"\n",
        "attente");
    EXPECT_EQ(b.Etapes, 3u);
    ASSERT_EQ(b.Attentes.size(), 1u);
    EXPECT_NE(b.Attentes[0].find("attente.parcours:1: #266: expected"), std::string::npos) << b.Attentes[0];
    ASSERT_EQ(b.Echecs.size(), 1u);
    EXPECT_NE(b.Echecs[0].find("attente.parcours:4: "), std::string::npos) << b.Echecs[0];
    EXPECT_NE(b.Echecs[0].find("waits for #267 but passes"), std::string::npos) << b.Echecs[0];
  }
  {
    // A control without scroll bar cannot be scrolled: the step says so.
    const TBilanScenario b = JouerTexte("scroll BoutonsGeneraux right\n", "defilement");
    ASSERT_EQ(b.Echecs.size(), 1u);
    EXPECT_NE(b.Echecs[0].find("defilement.parcours:1: scroll BoutonsGeneraux right: BoutonsGeneraux shows no horizontal scroll bar"),
              std::string::npos)
        << b.Echecs[0];
  }
  {
    const TBilanScenario b = JouerTexte("menu \"Param\xC3\xA8tres\" > \"Param\xC3\xA8tres g\xC3\xA9n\xC3\xA9raux\"\n", "dialogue");
    ASSERT_EQ(b.Echecs.size(), 1u);
    EXPECT_NE(b.Echecs[0].find("dialogue.parcours:1: "), std::string::npos) << b.Echecs[0];
    EXPECT_NE(b.Echecs[0].find("is left unanswered"), std::string::npos) << b.Echecs[0];
  }
}

}  // namespace
}  // namespace korvale
