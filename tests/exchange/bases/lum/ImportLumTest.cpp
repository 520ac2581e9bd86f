#include "exchange/bases/lum/PlanImportLum.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "domain/orientation/KorLieu.h"
#include "domain/reference/KorMEF.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPays.h"
#include "domain/reference/KorSequenceGrille.h"
#include "exchange/bases/EntitesARapprocher.h"
#include "exchange/bases/FicheBasesGEP1.h"
#include "exchange/bases/ImportElevesEmploiDuTemps.h"
#include "exchange/bases/lum/ConstantesLum.h"
#include "exchange/bases/lum/ReferencesLum.h"
#include "exchange/bases/lum/VersionImportLum.h"
#include "tests/domain/orientation/OrientationDeTest.h"
#include "tests/exchange/bases/BaseEmploiDuTempsDeTest.h"
#include "tests/exchange/bases/lum/EssaiExportLum.h"

namespace korvale {
namespace {

using TVersionLum = TGestionVersionImportDonneesExternes;
using TArticlesLum = std::vector<essai::TValeursExportLum>;

// A field's value: "#" before a number, "@" before a date (days since 30/12/1899), else text.
void EcrireFichierImportLum(const std::string& chemin, const TArticlesLum& articles) {
  std::vector<essai::TChampExportLum> champs;
  TArticlesLum valeurs = articles;
  for (const auto& [nom, valeur] : articles.front()) {
    const char genre = valeur.empty() ? ' ' : valeur[0];
    champs.push_back({nom, genre == '#' ? tcNumerique : genre == '@' ? tcDate : tcCaractere,
                      uint8_t(genre == '#' || genre == '@' ? 10 : 60)});
  }
  for (auto& article : valeurs)
    for (auto& [nom, valeur] : article)
      if (!valeur.empty() && (valeur[0] == '#' || valeur[0] == '@')) valeur.erase(0, 1);
  essai::EcrireFichierExportLum(chemin, champs, valeurs);
}

// A complete export of the timetable product of `version`, whose school year starts on `debut`:
// the constants, hour labels, weeks and references as such an export writes them, the other
// files one record each; `changes` replaces the records of the files it names.
void EcrireExportCompletLum(const std::filesystem::path& dossier, int32_t version, double debut, bool minuscules = false,
                            const std::map<std::string, TArticlesLum>& changes = {}) {
  const auto n = [](double x) { return "#" + std::to_string(x); };
  const auto d = [](double x) { return "@" + std::to_string(x); };
  std::map<std::string, TArticlesLum> fichiers = {
      {"LUM_CONSTANTE.DBF",
       {{{"VERPROD", "LUM"}, {"VERVERS", n(version)}, {"VERSOUS", n(0)}, {"LUNDI", n(1)}, {"MARDI", n(1)},
         {"MERCREDI", n(1)}, {"JEUDI", n(1)}, {"VENDREDI", n(1)}, {"SAMEDI", n(0)}, {"DIMANCHE", n(0)},
         {"PLACEPARJ", n(10)}, {"PLACEPARH", n(2)}, {"FINPENSION", n(5)}, {"DUREESEQ", n(60)},
         {"PREMDATE", d(debut)}, {"DERDATE", d(debut + 300)}, {"IMPDATE", d(debut + 14)}}}},
      {"LUM_LIBELLEHEURE.DBF",
       {{{"STRHEURDEB", "08:00"}, {"STRHEURFIN", "08:30"}, {"ECRANDEB", n(1)}, {"IMPRDEB", n(1)}, {"ECRANFIN", n(1)},
         {"IMPRFIN", n(0)}, {"AFFICHSEQ", n(1)}, {"NOMSEQ", "M1"}, {"ECRANSEQ", n(1)}, {"IMPRSEQ", n(0)}},
        {{"STRHEURDEB", "08:30"}, {"STRHEURFIN", "09:00"}, {"ECRANDEB", n(1)}, {"IMPRDEB", n(1)}, {"ECRANFIN", n(1)},
         {"IMPRFIN", n(0)}, {"AFFICHSEQ", n(1)}, {"NOMSEQ", "M2"}, {"ECRANSEQ", n(1)}, {"IMPRSEQ", n(0)}}}},
      {"LUM_PERIODE.DBF", {{{"IDENT", n(1)}, {"PERIODE", "A"}}, {{"IDENT", n(2)}, {"PERIODE", "B"}}}},
      {"LUM_CIVILITE.DBF", {{{"IDENT", n(1)}, {"NOM", "Madame"}}}},
      {"LUM_NIVEAU.DBF", {{{"IDENT", n(1)}, {"NOM", "6EME"}}}},
      {"LUM_REGIME.DBF", {{{"NREG", n(3)}, {"CODEGEP", "2"}, {"LIBL", "Demi-pensionnaire"}}}},
      {"LUM_MATIERE.DBF", {{{"IDENT", n(1)}, {"CODE", "MATHS"}, {"LIBELLE", "Math\xE9matiques"}, {"COULEUR", n(255)}}}},
      {"LUM_DISCIPLINE.DBF", {{{"IDENT", n(1)}, {"CODE", "L1300"}, {"LIBELLE", "Maths"}}}},
      {"LUM_VILLE.DBF", {{{"IDENT", n(5)}, {"LIBELLE", "Lyon"}, {"CODEDPT", "069"}, {"CODECOMINS", "69123"}}}},
      {"LUM_PAYS.DBF", {{{"IDENT", n(2)}, {"CODE", "99134"}, {"NOM", "ESPAGNE"}, {"NAT", "ESPAGNOLE"}}}},
      {"LUM_LIEU.DBF", {{{"LIBELLE", "Madrid"}, {"NDEP", n(0)}, {"PAYS", "ESPAGNE"}}}},
      {"LUM_SITUATION.DBF", {{{"IDENT", n(4)}, {"LIBL", "Occupe un emploi"}, {"LIBC", "Emploi"}, {"CODEGEP", "1"}}}},
      {"LUM_PROFESSION.DBF", {{{"IDENT", n(7)}, {"LIBL", "Cadre"}, {"LIBC", "Cadre"}, {"CODEGEP", "23"}}}},
      {"LUM_PROVENANCE.DBF", {{{"IDENT", n(1)}, {"LIBL", "Autre coll\xE8ge"}, {"LIBC", "Coll"}, {"CODEGEP", "2"}}}},
      {"LUM_STATUTELEVE.DBF", {{{"IDENT", n(1)}, {"LIBL", "Scolaire"}, {"LIBC", "Sco"}, {"CODEGEP", "ST"}}}},
      {"LUM_LIENPARENTE.DBF", {{{"IDENT", n(1)}, {"LIBL", "M\xE8re"}, {"LIBC", "M\xE8re"}, {"CODEGEP", "2"}}}},
      {"LUM_MOTIFSORTIE.DBF", {{{"IDENT", n(1)}, {"LIBL", "D\xE9m\xE9nagement"}, {"LIBC", "Dem"}, {"CODEGEP", "DM"}}}},
      {"LUM_MEF.DBF", {{{"IDENT", n(9)}, {"CODE", "100100"}, {"CODE2", "11"}, {"LIBELLEL", "6EME BILANGUE"}}}},
      {"LUM_JOURFERIE.DBF", {{{"DEBUT", d(debut + 50)}, {"FIN", d(debut + 57)}}}},
      {"LUM_CALENDRIER.DBF", {{{"NCAL", n(1)}, {"NOM", "Trimestres"}, {"NP", n(3)}}}},
      {"LUM_ETAB.DBF", {{{"NOM", "Coll\xE8ge des Tilleuls"}, {"NUM", "0690001A"}, {"VILLE", "Lyon"}}}},
  };
  for (const auto& [fichier, articles] : changes) fichiers[fichier] = articles;
  for (std::string nom : essai::FichiersExportLum()) {
    const auto it = fichiers.find(nom);
    const TArticlesLum articles = it != fichiers.end() ? it->second : TArticlesLum{{{"IDENT", n(1)}}};
    if (minuscules) std::transform(nom.begin(), nom.end(), nom.begin(), [](unsigned char c) { return std::tolower(c); });
    EcrireFichierImportLum((dossier / nom).string(), articles);
  }
}

// The export's readers as the server installs them, each file of the plan recorded once as it
// is read; the readers and the import's state are put back after the test.
class TLecteursLumEnregistres {
 public:
  TLecteursLumEnregistres() : avant_(LecteursLum()), etat_(EtatImportEntites()), calendrier_(CalendrierExportLum()) {
    LecteursLum().clear();
    InitialiserLecteursConstantesLum();
    InitialiserLecteursReferencesLum();
    std::vector<std::string> lecteurs = essai::FichiersExportLum();
    lecteurs.push_back(kLecteurCreationElevesLum);
    lecteurs.push_back(kLecteurAiguillageElevesLum);
    for (const std::string& l : lecteurs) {
      const auto it = LecteursLum().find(l);
      const TLecteurLum reel = it == LecteursLum().end() ? TLecteurLum{} : it->second;
      InstallerLecteurLum(
          l,
          [this, l, reel](TFichierDBase& f) {
            if (f.NumeroArticle == 1) lus.push_back(l);
            if (reel.Routine) reel.Routine(f);
          },
          reel.ApresLecture);
    }
  }
  ~TLecteursLumEnregistres() {
    LecteursLum() = avant_;
    EtatImportEntites() = etat_;
    CalendrierExportLum() = calendrier_;
    ServicesConstantesLum() = TServicesConstantesLum{};
    CreerPlanImport();
    CreerRelationsPlanImport();
    DefinirDossierPlanImport("");
  }
  std::vector<std::string> lus;

 private:
  std::map<std::string, TLecteurLum> avant_;
  TEtatImportEntites etat_;
  TCalendrierExportLum calendrier_;
};

// The wizard's steps: the export's version read from its folder, the plan built and checked.
void PreparerImportLum(const std::string& dossier, uint8_t genre, uint8_t options) {
  EtatImportEntites().TypeImportBase = genre;
  EtatImportEntites().OptionsImportLum = options;
  DefinirDossierPlanImport(dossier);
  LireVersionExportLum(genre == 2 || genre == 5 || genre == 11);
  ASSERT_TRUE(ConstruirePlanImportLum());
  ASSERT_TRUE(VerifierFichiersPlanImport());
}

class ImportLumComplet : public essai::OrientationDeTest {
 protected:
  void SetUp() override {
    essai::OrientationDeTest::SetUp();
    std::filesystem::create_directories(export_);
    CreerTablesImportation();
  }
  void TearDown() override {
    DetruireTablesImportation();
    essai::OrientationDeTest::TearDown();
  }
  static int64_t Lien(int32_t table, uint32_t ident) {
    const auto paire = LireImporte<TCorrespondanceLum>(table, ident);
    return paire ? int64_t(paire->Lien) : -1;
  }
  const std::filesystem::path export_ = dossier.chemin / "export";
  const double debut = EncoderDate(2026, 8, 31);
  TLecteursLumEnregistres lecteurs;
};

TEST_F(ImportLumComplet, AWholeExportIsReadInRelationOrderByItsReaders) {
  struct Cas {
    const char* nom;
    int32_t version;
    bool minuscules;
    essai::Fichiers ordre;
  };
  for (const Cas& c : {Cas{"version 13", 13, false, essai::kOrdreLectureLum13},
                       Cas{"lower-case names", 13, true, essai::kOrdreLectureLum13},
                       Cas{"version 14", 14, false, essai::OrdreLectureLum14()}}) {
    SCOPED_TRACE(c.nom);
    std::filesystem::remove_all(export_);
    std::filesystem::create_directories(export_);
    EcrireExportCompletLum(export_, c.version, debut, c.minuscules);
    CreerTablesImportation();
    lecteurs.lus.clear();
    PreparerImportLum(export_.string(), 2, 0);
    ExecuterPlanImport();
    EXPECT_EQ(lecteurs.lus, c.ordre);

    EXPECT_EQ(TVersionLum::DonnerVersion().Version, c.version);
    const TParametresBase& p = ParametresBase();
    EXPECT_EQ(p.GrilleHoraire.PlacesParJour, 10);
    EXPECT_EQ(p.GrilleHoraire.PasHoraire, 30);
    EXPECT_EQ(std::floor(p.DebutAnneeScolaire), debut);
    ASSERT_NE(EntreeHeurePlace(1, true), nullptr);
    EXPECT_EQ(EntreeHeurePlace(1, true)->Libelle.Lire(), "09:00");
    EXPECT_EQ(DonnerNombreSequences(), 2u);  // the grid's sequences are the file's, made again each time
    EXPECT_EQ(p.GrilleHoraire.SemainesAlternees[0], 1);
    EXPECT_EQ(p.GrilleHoraire.SemainesAlternees[1], 0);
    EXPECT_EQ(p.IdentiteEtablissement1.Lire(), "Coll\xE8ge des Tilleuls");

    // The references' pairs, by export ident.
    EXPECT_GT(Lien(TABLE_REGIMES_IMPORTES, 3), 0);
    EXPECT_EQ(Lien(TABLE_PAYS_IMPORTES, 2), TablePays().DonnerIdent(TPays::RechercherParLibelle("ESPAGNE")));
    for (const auto& [table, ident] : {std::pair{TABLE_SITUATIONS_IMPORTEES, 4u}, std::pair{TABLE_PROFESSIONS_IMPORTEES, 7u},
                                      std::pair{TABLE_PROVENANCES_IMPORTEES, 1u}, std::pair{TABLE_STATUTS_ELEVE_IMPORTES, 1u},
                                      std::pair{TABLE_LIENS_PARENTE_IMPORTES, 1u}, std::pair{TABLE_MOTIFS_SORTIE_IMPORTES, 1u},
                                      std::pair{TABLE_MEFS_IMPORTES, 9u}, std::pair{TABLE_DISCIPLINES_IMPORTEES, 1u}})
      EXPECT_GT(Lien(table, ident), 0) << table;
    ASSERT_TRUE(LireImporte<TMatiereARapprocher>(TABLE_MATIERES_A_RAPPROCHER, 1));
    EXPECT_EQ(LireImporte<TMatiereARapprocher>(TABLE_MATIERES_A_RAPPROCHER, 1)->Couleur, 255u);
    EXPECT_EQ(NomVilleExportLum(5), "Lyon");
    EXPECT_EQ(DonnerNombreArticlesXi(TableImportation(TABLE_JOURS_FERIES_IMPORTES)), 1u);
    EXPECT_EQ(DonnerNombreArticlesXi(TableImportation(TABLE_CALENDRIERS_IMPORTES)), 1u);
    // Places: the older exports list them, the recent ones keep the towns' places up to date.
    EXPECT_TRUE(RechercherLieuParNom("Madrid"));
    EXPECT_EQ(RechercherLieuParNom("Lyon"), c.version >= 14);
  }
}

TEST_F(ImportLumComplet, AnUpdateOfTheCoursesFreesAndRebuildsTheAttendanceGridCache) {
  std::vector<std::string> appels;
  ServicesConstantesLum().LibererCacheGrilleAbsences.Installer(
      "essai", [&](int32_t mode) { appels.push_back("liberer " + std::to_string(mode)); });
  ServicesConstantesLum().ReconstruireCacheGrilleAbsences.Installer(
      "essai", [&](int32_t semaines) { appels.push_back("reconstruire " + std::to_string(semaines)); });
  ServicesConstantesLum().DefinirAffichageSequences.Installer(
      "essai", [&](bool parSequences) { appels.push_back(parSequences ? "sequences" : "heures"); });
  EcrireExportCompletLum(export_, 13, debut);
  struct Cas {
    uint8_t genre, options;
    std::vector<std::string> attendus;
  };
  for (const Cas& c : {Cas{11, OIL_EmploisDuTemps, {"liberer 0", "reconstruire 52", "sequences", "sequences"}},
                       Cas{2, 0, {"sequences", "sequences"}}}) {
    SCOPED_TRACE(int(c.genre));
    appels.clear();
    PreparerImportLum(export_.string(), c.genre, c.options);
    ExecuterPlanImport();
    EXPECT_EQ(appels, c.attendus);
  }
}

// The served base that an update from an export must leave as it was when the export is refused.
class ImportLumRefuse : public essai::BaseEmploiDuTempsDeTest {
 protected:
  ImportLumRefuse() { avecJournalBase = false; }
  void AvantBase() override {
    essai::BaseEmploiDuTempsDeTest::AvantBase();
    InitialiserSequenceGrille();
  }
  void SetUp() override {
    essai::BaseEmploiDuTempsDeTest::SetUp();
    std::filesystem::create_directories(export_);
    TParametresBase& p = ParametresBase();
    p.DebutAnneeScolaire = debut;
    p.FinAnneeScolaire = debut + 300;
    p.GrilleHoraire.PlacesParJour = 10;
    p.GrilleHoraire.PlacesParHeure = 2;
    p.GrilleHoraire.PasHoraire = 30;
    ASSERT_TRUE(CreerSequenceGrille("S1", 1, 1));
    MettreEnService();
  }
  void TearDown() override {
    EnregistrerFamilleRequetes(0x490000, 0, nullptr);
    essai::BaseEmploiDuTempsDeTest::TearDown();
  }
  const std::filesystem::path export_ = dossier.chemin / "export";
  const double debut = essai::JourScolaire(9, 1);
  TLecteursLumEnregistres lecteurs;
};

TEST_F(ImportLumRefuse, AHostileExportIsRefusedWithItsReasonAndTheBaseStaysAsItWas) {
  struct Cas {
    const char* nom;
    std::map<std::string, TArticlesLum> changes;
    const char* fichier;
    const char* champ;
  };
  const auto avec = [&](std::string champ, std::string valeur) {
    essai::TValeursExportLum c = {{"VERPROD", "LUM"}, {"VERVERS", "#13"}, {"LUNDI", "#1"}, {"MARDI", "#1"},
                                  {"MERCREDI", "#1"}, {"JEUDI", "#1"}, {"VENDREDI", "#1"}, {"PLACEPARJ", "#10"},
                                  {"PLACEPARH", "#2"}, {"FINPENSION", "#5"}, {"PREMDATE", "@" + std::to_string(debut)},
                                  {"DERDATE", "@" + std::to_string(debut + 300)}};
    c[champ] = valeur;
    return std::map<std::string, TArticlesLum>{{"LUM_CONSTANTE.DBF", {c}}};
  };
  for (const Cas& c : {
           Cas{"no place per hour", avec("PLACEPARH", "#0"), "LUM_CONSTANTE.DBF", "PLACEPARH"},
           Cas{"ten thousand places a day", avec("PLACEPARJ", "#10000"), "LUM_CONSTANTE.DBF", "PLACEPARJ"},
           // Read after the constants and the hour labels have changed the grid and its sequences.
           Cas{"week 60", {{"LUM_PERIODE.DBF", {{{"IDENT", "#1"}, {"PERIODE", "A"}}, {{"IDENT", "#60"}, {"PERIODE", "B"}}}}},
               "LUM_PERIODE.DBF", "IDENT"},
       }) {
    SCOPED_TRACE(c.nom);
    std::filesystem::remove_all(export_);
    std::filesystem::create_directories(export_);
    EcrireExportCompletLum(export_, 13, debut, false, c.changes);
    PreparerImportLum(export_.string(), 11, OIL_EmploisDuTemps);
    const std::string memoire = Memoire();
    const auto disque = Disque();

    bool echec = false;
    ExecuterImportLum(echec);
    EXPECT_TRUE(echec);
    EXPECT_NE(DonnerRefusPlanImportLum().find(c.fichier), std::string::npos) << DonnerRefusPlanImportLum();
    EXPECT_NE(DonnerRefusPlanImportLum().find(c.champ), std::string::npos) << DonnerRefusPlanImportLum();
    EXPECT_EQ(Memoire(), memoire);
    EXPECT_EQ(Disque(), disque);
    EXPECT_EQ(DonnerNombreSequences(), 1u);
  }

  // A folder whose paths pass 255 characters: refused before anything is read.
  const std::string longDossier = (export_ / std::string(300 - export_.string().size(), 'd')).string();
  const std::string memoire = Memoire();
  const auto disque = Disque();
  EtatImportEntites().TypeImportBase = 11;
  DefinirDossierPlanImport(longDossier);
  EXPECT_FALSE(ConstruirePlanImportLum());
  EXPECT_NE(DonnerRefusPlanImportLum().find("255"), std::string::npos);
  EXPECT_TRUE(ElementsPlanImport().empty());
  EXPECT_EQ(Memoire(), memoire);
  EXPECT_EQ(Disque(), disque);
}

TEST_F(ImportLumRefuse, TheAssistantCountsTheFilesFoundAndReportsARefusal) {
  TRestaurationCrochets<TServicesAssistantImport> restauration(ServicesAssistantImport());
  InstallerAssistantImportLum();
  TServicesAssistantImport& s = ServicesAssistantImport();
  EcrireExportCompletLum(export_, 13, debut, false,
                         {{"LUM_PERIODE.DBF", {{{"IDENT", "#60"}, {"PERIODE", "A"}}}}});
  EtatImportEntites().TypeImportBase = 11;
  EtatImportEntites().OptionsImportLum = OIL_EmploisDuTemps;
  s.LireVersionSourceLum(export_.string(), true);
  EXPECT_EQ(TVersionLum::DonnerVersion().Version, 13);
  EXPECT_TRUE(s.EstVersionRecente());
  // The courses' section of an update: 16 files of a version-13 export.
  EXPECT_EQ(s.ConstruireElementsLum(export_.string()), 16u);
  const std::string memoire = Memoire();
  s.CreerTablesTransfertLum();
  try {
    s.ExecuterImportLum();
    ADD_FAILURE() << "not refused";
  } catch (const EImportLumRefuse& e) {
    EXPECT_NE(std::string(e.what()).find("LUM_PERIODE.DBF"), std::string::npos) << e.what();
  }
  s.DetruireTablesTransfertLum();
  EXPECT_EQ(Memoire(), memoire);

  // A folder whose paths pass 255 characters finds no file, and says why.
  afficheur.messages.clear();
  EXPECT_EQ(s.ConstruireElementsLum((export_ / std::string(300 - export_.string().size(), 'd')).string()), 0u);
  ASSERT_EQ(afficheur.messages.size(), 1u);
  EXPECT_NE(afficheur.messages[0].find("255"), std::string::npos);
}

}  // namespace
}  // namespace korvale
