#include "exchange/bases/lum/PlanImportLum.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "domain/orientation/KorLieu.h"
#include "domain/reference/KorMEF.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPays.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/reference/KorRelationGroupeEleve.h"
#include "domain/reference/KorSequenceGrille.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorCours.h"
#include "domain/structure/KorEleveIdentification.h"
#include "domain/structure/KorGroupe.h"
#include "domain/structure/KorProfesseur.h"
#include "domain/structure/KorResponsableOperations.h"
#include "exchange/bases/EntitesARapprocher.h"
#include "exchange/bases/FicheBasesGEP1.h"
#include "exchange/bases/ImportCoursEmploiDuTemps.h"
#include "exchange/bases/ImportElevesEmploiDuTemps.h"
#include "exchange/bases/lum/ConstantesLum.h"
#include "exchange/bases/lum/ElevesLum.h"
#include "exchange/bases/lum/ImportAutomatiqueLum.h"
#include "exchange/bases/lum/ReferencesLum.h"
#include "exchange/bases/lum/StructureLum.h"
#include "exchange/bases/lum/VersionImportLum.h"
#include "foundation/system/BCFile.h"
#include "foundation/values/Octets.h"
#include "netbase/NotificationsModification.h"
#include "netbase/domain/OperationsBase.h"
#include "network/transport/HorlogeTransport.h"
#include "tests/domain/orientation/OrientationDeTest.h"
#include "tests/domain/structure/DomaineServiDeTest.h"
#include "tests/exchange/bases/BaseEmploiDuTempsDeTest.h"
#include "tests/exchange/bases/lum/EssaiExportLum.h"
#include "users/Codage.h"

namespace korvale {
namespace {

using TVersionLum = TGestionVersionImportDonneesExternes;
using TArticlesLum = std::vector<essai::TValeursExportLum>;

using essai::EcrireFichierImportLum;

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
    InitialiserLecteursStructureLum();
    InitialiserLecteursElevesLum();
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
    EXPECT_EQ(+LireImporte<TMatiereARapprocher>(TABLE_MATIERES_A_RAPPROCHER, 1)->Couleur, 255u);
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

// The named teachers, classes and groups and the courses (class or group, place, duration, weeks)
// of the base, one line each, in record order.
// A file of the export cut as an interrupted copy leaves it: `garder` bytes kept, or (negative)
// that many bytes taken from its end.
void CouperFichierLum(const std::filesystem::path& chemin, int64_t garder) {
  const auto taille = static_cast<int64_t>(std::filesystem::file_size(chemin));
  std::filesystem::resize_file(chemin, static_cast<uintmax_t>(garder >= 0 ? garder : taille + garder));
}

struct TCoupeLum {
  const char* fichier;
  int64_t garder;
};
// Cuts inside the header, inside the field descriptors, inside the records, and the whole file.
const std::vector<TCoupeLum> kCoupesLum = {{"LUM_COURS.DBF", -40}, {"LUM_COURS.DBF", 20}, {"LUM_COURS.DBF", 70},
                                           {"LUM_PROFESSEUR.DBF", -2}, {"LUM_RELATIONCOURS.DBF", 0}};

TEST_F(ImportLumComplet, ACutFileStopsTheBuildBeforeTheFilesAfterIt) {
  for (const TCoupeLum& c : {TCoupeLum{"LUM_ELEVE.DBF", -40}, TCoupeLum{"LUM_COURS.DBF", -40},
                             TCoupeLum{"LUM_CONSTANTE.DBF", 10}}) {
    SCOPED_TRACE(std::string(c.fichier) + " " + std::to_string(c.garder));
    std::filesystem::remove_all(export_);
    std::filesystem::create_directories(export_);
    EcrireExportCompletLum(export_, 13, debut);
    CouperFichierLum(export_ / c.fichier, c.garder);
    CreerTablesImportation();
    lecteurs.lus.clear();
    PreparerImportLum(export_.string(), 2, 0);
    try {
      ExecuterPlanImport();
      ADD_FAILURE() << "not refused";
    } catch (const EPlanImportRefuse& e) {
      EXPECT_EQ(std::string(e.what()),
                "Le fichier " + std::string(c.fichier) + " est illisible ou endommagé : l'importation est refusée.");
    }
    // Read up to the file before the cut one, nothing after.
    const std::string lecteur = std::string(c.fichier) == "LUM_ELEVE.DBF" ? kLecteurCreationElevesLum : c.fichier;
    const auto cut = std::find(essai::kOrdreLectureLum13.begin(), essai::kOrdreLectureLum13.end(), lecteur);
    ASSERT_NE(cut, essai::kOrdreLectureLum13.end());
    EXPECT_EQ(lecteurs.lus, essai::Fichiers(essai::kOrdreLectureLum13.begin(), cut));
  }
  // Only the end byte missing: every record is there, the file reads whole.
  std::filesystem::remove_all(export_);
  std::filesystem::create_directories(export_);
  EcrireExportCompletLum(export_, 13, debut);
  CouperFichierLum(export_ / "LUM_COURS.DBF", -1);
  CreerTablesImportation();
  lecteurs.lus.clear();
  PreparerImportLum(export_.string(), 2, 0);
  EXPECT_NO_THROW(ExecuterPlanImport());
  EXPECT_EQ(lecteurs.lus, essai::kOrdreLectureLum13);
}

std::vector<std::string> DumpStructureLum() {
  std::vector<std::string> lignes;
  const auto nomme = [&](const char* genre, const std::string& nom) {
    if (!nom.empty()) lignes.push_back(genre + (" " + nom));
    return false;
  };
  TableProfesseur().Parcourir([&] {
    const TArticleProfesseur& p = ProfesseurCourant();
    return p.Nom.Lire().empty() ? false : nomme("professeur", p.Nom.Lire() + " " + p.Prenom.Lire());
  });
  TableClasse().Parcourir([&] { return nomme("classe", ClasseCourante().Nom.Lire()); });
  TableGroupe().Parcourir([&] { return nomme("groupe", GroupeCourant().Nom.Lire()); });
  TableCours().Parcourir([&] {
    const TArticleCours& c = CoursCourant();
    const std::string pour = c.Groupe != 0 ? DonnerNomGroupeDeReference(c.Groupe) : DonnerNomClasseDeReference(c.Classe);
    return nomme("cours", pour + " place " + std::to_string(c.Place) + " duree " + std::to_string(c.Duree) +
                              " semaines " + TMethodesDomaine::DonnerTexteEnsemble(c.Domaine, 52));
  });
  return lignes;
}

// The students of the base with their class and groups at `date`, and their guardians.
std::vector<std::string> DumpElevesLum(double date) {
  std::vector<std::string> lignes;
  TableEleve().Parcourir([&] {
    const TArticleEleve e = EleveCourant();
    const uint32_t numero = TableEleve().NumeroCourant();
    std::string ligne = "eleve " + e.Nom.Lire() + " " + e.Prenom.Lire();
    if (const uint32_t classe = DonnerClasseDeEleveALaDate(numero, date)) ligne += " classe " + DonnerNomClasseDeReference(classe);
    ParcourirGroupesDeEleve(numero, true, date, date, [&] {
      ligne += " groupe " + DonnerNomGroupeDeReference(RelationGroupeEleveCourante().Groupe);
      return false;
    });
    if (e.Responsables != 0)
      TableResponsable().SurReference(e.Responsables, [&] {
        for (int32_t rang : {1, 2}) {
          const TPersonneResponsable& p = PersonneResponsable(ResponsableCourant(), rang);
          if (!p.Nom.Lire().empty()) ligne += " responsable " + p.Nom.Lire() + " " + p.Prenom.Lire();
        }
        return true;
      });
    lignes.push_back(ligne);
    return false;
  });
  return lignes;
}

// The whole domain in a base served on loopback, two clients connected once it is built.
class ImportLumServi : public essai::DomaineServi {
 protected:
  ImportLumServi() : DomaineServi("import_lum_servi") {}
  void SetUp() override {
    essai::InitialiserDomaineEntierDeTest();
    ASSERT_NO_FATAL_FAILURE(Servir());
    std::filesystem::create_directories(export_);
    CreerTablesImportation();
  }
  void TearDown() override {
    DetruireTablesImportation();
    essai::DomaineServi::TearDown();
    FinaliserDomaine();
  }
  // The creations of the second client's notices in table `table`.
  size_t Creations(int32_t table) {
    size_t n = 0;
    for (const std::vector<uint8_t>& notice : second.recus[MessageNotificationModification])
      n += notice.size() >= TAILLE_ENTETE_NOTIFICATION && notice[0] == CM_Creation &&
           static_cast<int32_t>(octets_le::LireU32(&notice[1])) == table;
    return n;
  }
  const std::filesystem::path export_ = dossier.chemin / "export";
  const double debut = EncoderDate(2026, 8, 31);
  TLecteursLumEnregistres lecteurs;
};

TEST_F(ImportLumServi, ATwoClassExportBuildsTheBaseThenUpdatesIt) {
  InitialiserImportCoursEmploiDuTemps();
  const auto cours = [](int ident, int place, int duree) {
    return essai::TValeursExportLum{{"IDENT", "#" + std::to_string(ident)}, {"PLACE", "#" + std::to_string(place)},
                                    {"DUREE", "#" + std::to_string(duree)}, {"MATIERE", "#1"}, {"PERIODE", "SemaineAB"},
                                    {"PARENTE", ""}, {"STATUT", "ENSEIGNEMENT"}, {"ETAT", "POSE"}, {"TRAITAF", "#1"}};
  };
  const auto relation = [](int ident, const char* genre, int cours, int ressource) {
    return essai::TValeursExportLum{{"IDENT", "#" + std::to_string(ident)}, {"GENRE", genre}, {"MATIERE", "#1"},
                                    {"COURS", "#" + std::to_string(cours)}, {"RESSOURCE", "#" + std::to_string(ressource)}};
  };
  const auto eleve = [](int ident, const char* nom, int classe, int groupe) {
    return essai::TValeursExportLum{{"IDENT", "#" + std::to_string(ident)}, {"NOM", nom}, {"PRENOM", "Lea"},
                                    {"DATEN", "@38000"}, {"ICLASSE", "#" + std::to_string(classe)},
                                    {"IG1", "#" + std::to_string(groupe)}};
  };
  const auto responsable = [](const char* nom) {
    return TArticlesLum{{{"IDENT", "#10"}, {"NOM", nom}, {"PRENOMS", "Anne"}, {"ADRESSE1", "1 rue Haute"}}};
  };
  std::map<std::string, TArticlesLum> structure = {
      {"LUM_PROFESSEUR.DBF",
       {{{"IDENT", "#1"}, {"CIVILITE", "#1"}, {"NOM", "DURAND"}, {"PRENOM", "Anne"}, {"NBOCCUR", "#1"}},
        {{"IDENT", "#2"}, {"CIVILITE", "#1"}, {"NOM", "MARTIN"}, {"PRENOM", "Paul"}, {"NBOCCUR", "#1"}}}},
      {"LUM_CLASSE.DBF",
       {{{"IDENT", "#1"}, {"NIVEAUCP", "#1"}, {"PPRINCIP1", "#1"}, {"NOM", "6A"}},
        {{"IDENT", "#2"}, {"NIVEAUCP", "#1"}, {"PPRINCIP1", "#2"}, {"NOM", "6B"}}}},
      {"LUM_GROUPE.DBF", {{{"IDENT", "#1"}, {"NOM", "LATIN"}}}},
      {"LUM_COURS.DBF", {cours(1, 22, 2), cours(2, 32, 1)}},
      {"LUM_RELATIONCOURS.DBF",
       {relation(1, "Professeur", 1, 1), relation(2, "Classe", 1, 1), relation(3, "Professeur", 2, 2),
        relation(4, "Groupe", 2, 1)}},
      {"LUM_ELEVE.DBF", {eleve(1, "ALBERT", 1, 1), eleve(2, "BRUNO", 2, 0)}},
      {"LUM_RESPONSABLE.DBF", responsable("ALBERT")},
      {"LUM_RESPONSABLESELEVE.DBF",
       {{{"IELEVE", "#1"}, {"IRESP1", "#10"}, {"IRESP2", "#0"}}, {{"IELEVE", "#2"}, {"IRESP1", "#10"}, {"IRESP2", "#0"}}}},
  };
  EcrireExportCompletLum(export_, 13, debut, false, structure);
  PreparerImportLum(export_.string(), 2, 0);
  CreerTablesImportation();
  bool echec = false;
  ExecuterImportLum(echec);
  ASSERT_FALSE(echec) << DonnerRefusPlanImportLum();
  // Week 1 is kept: a build imports from the school-year start. Brother and sister share their
  // guardian record.
  const double date = DonnerDebutAnneeScolaireClasses() + 1;
  std::vector<std::string> attendu = {"professeur DURAND Anne", "professeur MARTIN Paul", "classe 6A", "classe 6B",
                                      "groupe LATIN", "cours 6A place 22 duree 2 semaines [1..43]",
                                      "cours LATIN place 32 duree 1 semaines [1..43]"};
  std::vector<std::string> eleves = {"eleve ALBERT Lea classe 6A groupe LATIN responsable ALBERT Anne",
                                     "eleve BRUNO Lea classe 6B responsable ALBERT Anne"};
  EXPECT_EQ(DumpStructureLum(), attendu);
  EXPECT_EQ(DumpElevesLum(date), eleves);
  EXPECT_EQ(DonnerNombreResponsables(), 1u);

  // The update, heard by the clients: a third course, for 6B, whose weeks start at the export's
  // import date (week 3); a new student in 6B with a guardian of its own; the shared guardian
  // renamed.
  ASSERT_NO_FATAL_FAILURE(Connecter());
  structure["LUM_COURS.DBF"].push_back(cours(3, 12, 2));
  structure["LUM_RELATIONCOURS.DBF"].push_back(relation(5, "Professeur", 3, 2));
  structure["LUM_RELATIONCOURS.DBF"].push_back(relation(6, "Classe", 3, 2));
  structure["LUM_ELEVE.DBF"].push_back(eleve(3, "CHARLES", 2, 0));
  structure["LUM_RESPONSABLE.DBF"] = responsable("ALBERTI");
  structure["LUM_RESPONSABLE.DBF"].push_back({{"IDENT", "#11"}, {"NOM", "CHARLES"}, {"PRENOMS", "Marc"}});
  structure["LUM_RESPONSABLESELEVE.DBF"].push_back({{"IELEVE", "#3"}, {"IRESP1", "#11"}, {"IRESP2", "#0"}});
  EcrireExportCompletLum(export_, 13, debut, false, structure);
  PreparerImportLum(export_.string(), 5, OIL_EmploisDuTemps | OIL_NouveauxEleves | OIL_MajEleves);
  CreerTablesImportation();
  ExecuterImportLum(echec);
  ASSERT_FALSE(echec) << DonnerRefusPlanImportLum();
  attendu.push_back("cours 6B place 12 duree 2 semaines [3..43]");
  EXPECT_EQ(DumpStructureLum(), attendu);
  eleves = {"eleve ALBERT Lea classe 6A groupe LATIN responsable ALBERTI Anne",
            "eleve BRUNO Lea classe 6B responsable ALBERTI Anne", "eleve CHARLES Lea classe 6B responsable CHARLES Marc"};
  EXPECT_EQ(DumpElevesLum(date), eleves);
  // The second client hears of the new course, student and guardian record once each, and
  // nothing more comes after.
  const auto entendu = [&] {
    return Creations(TableCours().NumeroTable()) >= 1 && Creations(TableEleve().NumeroTable()) >= 1 &&
           Creations(TableResponsable().NumeroTable()) >= 1;
  };
  EXPECT_TRUE(AttendreBorne(boucle, entendu));
  const size_t notices = second.Nombre(MessageNotificationModification);
  EXPECT_GT(notices, 0u);
  AttendreBorne(boucle, [] { return false; }, 1);  // a second for any late notice
  for (TTableDomaine* t : {&TableCours(), &TableEleve(), &TableResponsable()}) EXPECT_EQ(Creations(t->NumeroTable()), 1u);
  EXPECT_EQ(second.Nombre(MessageNotificationModification), notices);
}

// The scheduled import over the served base: a check finds the export, the next one runs the
// update without a user; a broken export is marked and found again.
TEST_F(ImportLumServi, TheScheduledImportRunsTheUpdateAtTheCheckAfterItFoundTheExport) {
  InitialiserImportCoursEmploiDuTemps();
  struct THorlogeEssai : IHorlogeMurale {
    TDateTime maintenant = 0;
    TDateTime Maintenant() const override { return maintenant; }
  } horloge;
  std::map<std::string, TArticlesLum> structure = {
      {"LUM_PROFESSEUR.DBF", {{{"IDENT", "#1"}, {"CIVILITE", "#1"}, {"NOM", "DURAND"}, {"PRENOM", "Anne"}, {"NBOCCUR", "#1"}}}},
      {"LUM_CLASSE.DBF", {{{"IDENT", "#1"}, {"NIVEAUCP", "#1"}, {"PPRINCIP1", "#1"}, {"NOM", "6A"}}}},
      {"LUM_COURS.DBF",
       {{{"IDENT", "#1"}, {"PLACE", "#2"}, {"DUREE", "#1"}, {"MATIERE", "#1"}, {"PERIODE", "SemaineAB"},
         {"PARENTE", ""}, {"STATUT", "ENSEIGNEMENT"}, {"ETAT", "POSE"}, {"TRAITAF", "#1"}}}},
      {"LUM_RELATIONCOURS.DBF",
       {{{"IDENT", "#1"}, {"GENRE", "Professeur"}, {"MATIERE", "#1"}, {"COURS", "#1"}, {"RESSOURCE", "#1"}},
        {{"IDENT", "#2"}, {"GENRE", "Classe"}, {"MATIERE", "#1"}, {"COURS", "#1"}, {"RESSOURCE", "#1"}}}},
  };
  EcrireExportCompletLum(export_, 13, debut, false, structure);
  PreparerImportLum(export_.string(), 2, 0);
  CreerTablesImportation();
  bool echec = false;
  ExecuterImportLum(echec);
  ASSERT_FALSE(echec) << DonnerRefusPlanImportLum();
  EtatImportEntites().TypeImportBase = 0;
  EtatImportEntites().OptionsImportLum = 0;
  size_t compteurs = 0;
  second.tcp.ExecuterRequete = [&](TCommunicationTcp&, uint32_t, uint32_t, const uint8_t*, uint32_t, uint32_t code) {
    compteurs += code == CODE_ENVOI_COMPTEURS;
  };
  ASSERT_NO_FATAL_FAILURE(Connecter());

  // A new export with a second course, but without its rooms' file.
  auto& cours = structure["LUM_COURS.DBF"];
  cours.push_back(cours[0]);
  cours[1]["IDENT"] = "#2";
  cours[1]["PLACE"] = "#6";
  structure["LUM_RELATIONCOURS.DBF"].push_back(
      {{"IDENT", "#3"}, {"GENRE", "Professeur"}, {"MATIERE", "#1"}, {"COURS", "#2"}, {"RESSOURCE", "#1"}});
  structure["LUM_RELATIONCOURS.DBF"].push_back(
      {{"IDENT", "#4"}, {"GENRE", "Classe"}, {"MATIERE", "#1"}, {"COURS", "#2"}, {"RESSOURCE", "#1"}});
  EcrireExportCompletLum(export_, 13, debut, false, structure);
  const std::vector<std::string> avant = DumpStructureLum();
  std::filesystem::rename(export_ / "LUM_SALLE.DBF", dossier.chemin / "LUM_SALLE.DBF");
  const TDateTime dateCours = TFile::DonnerDate((export_ / "LUM_COURS.DBF").string());
  horloge.maintenant = dateCours + 5.0 / (24 * 60);
  DefinirHorlogeCalendrier(&horloge);
  struct TRetraitHorloge {
    ~TRetraitHorloge() { DefinirHorlogeCalendrier(nullptr); }
  } retrait;
  TParametresImportAutomatique p = LireParametresImportAutomatique();
  p.Mode = kModeImportAutoPermanent;
  p.Repertoire = export_.string();
  p.Source = kSourceImportAutoLum;
  p.Contenu = kContenuImportAutoLum;
  p.ProchaineVerification = 0;
  ModifierParametresImportAutomatique(p);

  VerifierImportAutomatique();  // found
  ASSERT_TRUE(EtatImportAutomatique().ExportTrouve);
  VerifierImportAutomatique();  // run: the rooms' file is missing
  p = LireParametresImportAutomatique();
  EXPECT_EQ(p.Statut & kStatutImportAutoFichiersAbsents, kStatutImportAutoFichiersAbsents);
  EXPECT_EQ(p.DatesFichiers[0], 0);
  EXPECT_FALSE(EtatImportAutomatique().EnCours);
  EXPECT_EQ(DumpStructureLum(), avant);
  AttendreBorne(boucle, [] { return false; }, 1);
  const size_t compteursApresEchec = compteurs;
  VerifierImportAutomatique();  // the same export is found again
  EXPECT_TRUE(EtatImportAutomatique().ExportTrouve);

  // The export complete: imported at the next check, dates stored, the clients told once.
  std::filesystem::rename(dossier.chemin / "LUM_SALLE.DBF", export_ / "LUM_SALLE.DBF");
  const size_t notices = second.Nombre(MessagePaquetNotifications) + second.Nombre(MessageNotificationModification);
  const size_t compteursAvant = compteurs;
  VerifierImportAutomatique();
  std::vector<std::string> attendu = avant;
  attendu.push_back("cours 6A place 6 duree 1 semaines [3..43]");
  EXPECT_EQ(DumpStructureLum(), attendu);
  p = LireParametresImportAutomatique();
  EXPECT_EQ(p.DatesFichiers[0], dateCours);
  EXPECT_EQ(p.DatesFichiers[5], TFile::DonnerDate((export_ / "LUM_ABSENCE.DBF").string()));
  EXPECT_EQ(EtatImportEntites().OptionsImportLum, 0);
  EXPECT_FALSE(EtatImportAutomatique().ExportTrouve);
  EXPECT_FALSE(EtatImportAutomatique().EnCours);
  EXPECT_TRUE(AttendreBorne(boucle, [&] { return compteurs > compteursAvant; }));
  EXPECT_TRUE(AttendreBorne(boucle, [&] {
    return second.Nombre(MessagePaquetNotifications) + second.Nombre(MessageNotificationModification) > notices;
  }));
  AttendreBorne(boucle, [] { return false; }, 1);  // a second for any late message
  EXPECT_EQ(compteurs, compteursAvant + 1) << compteursApresEchec;
  EXPECT_EQ(DonnerNombreNotificationsEnFile(), 0u);
  EXPECT_EQ(DonnerNiveauNotification(), 0);
}

TEST_F(ImportLumComplet, StudentsAndGuardiansOfAnExportBuildTheBaseThenUpdateIt) {
  const auto eleve = [](int ident, const char* nom, int classe, int groupe) {
    return essai::TValeursExportLum{{"IDENT", "#" + std::to_string(ident)}, {"NOM", nom}, {"PRENOM", "Lea"},
                                    {"DATEN", "@38000"}, {"ICLASSE", "#" + std::to_string(classe)},
                                    {"IG1", "#" + std::to_string(groupe)}};
  };
  const auto responsable = [](const char* nom) {
    return TArticlesLum{{{"IDENT", "#10"}, {"NOM", nom}, {"PRENOMS", "Anne"}, {"ADRESSE1", "1 rue Haute"},
                         {"MOTPASSE", "secret"}}};
  };
  std::map<std::string, TArticlesLum> fichiers = {
      {"LUM_CLASSE.DBF", {{{"IDENT", "#1"}, {"NOM", "6A"}}, {{"IDENT", "#2"}, {"NOM", "6B"}}}},
      {"LUM_GROUPE.DBF", {{{"IDENT", "#1"}, {"NOM", "LATIN"}}}},
      {"LUM_ELEVE.DBF", {eleve(1, "ALBERT", 1, 1), eleve(2, "BRUNO", 2, 0)}},
      {"LUM_RESPONSABLE.DBF", responsable("ALBERT")},
      {"LUM_RESPONSABLESELEVE.DBF", {{{"IELEVE", "#1"}, {"IRESP1", "#10"}, {"IRESP2", "#0"}}}},
  };
  EcrireExportCompletLum(export_, 13, debut, false, fichiers);
  PreparerImportLum(export_.string(), 2, 0);
  CreerTablesImportation();
  bool echec = false;
  ExecuterImportLum(echec);
  ASSERT_FALSE(echec) << DonnerRefusPlanImportLum();
  const double date = DonnerDebutAnneeScolaireClasses() + 1;
  std::vector<std::string> attendu = {"eleve ALBERT Lea classe 6A groupe LATIN responsable ALBERT Anne",
                                      "eleve BRUNO Lea classe 6B"};
  EXPECT_EQ(DumpElevesLum(date), attendu);
  ASSERT_TRUE(RechercherEleveParIdentite("ALBERT", "Lea", 38000));
  const uint32_t responsableAvant = EleveCourant().Responsables;
  ASSERT_TRUE(TableResponsable().SurReference(responsableAvant, [] { return ModifierIdentifiantClairResponsable("aalbert", 1); }));
  std::string motDePasseAvant;
  TableResponsable().SurReference(responsableAvant, [&] {
    motDePasseAvant = ResponsableCourant().Personnes[0].MotDePasse.Lire();
    return true;
  });

  // The update: a new student in 6B, and the guardian renamed.
  fichiers["LUM_ELEVE.DBF"].push_back(eleve(3, "CHARLES", 2, 0));
  fichiers["LUM_RESPONSABLE.DBF"] = responsable("ALBERTI");
  EcrireExportCompletLum(export_, 13, debut, false, fichiers);
  PreparerImportLum(export_.string(), 5, OIL_NouveauxEleves | OIL_MajEleves);
  CreerTablesImportation();
  ExecuterImportLum(echec);
  ASSERT_FALSE(echec) << DonnerRefusPlanImportLum();
  attendu[0] = "eleve ALBERT Lea classe 6A groupe LATIN responsable ALBERTI Anne";
  attendu.push_back("eleve CHARLES Lea classe 6B");
  EXPECT_EQ(DumpElevesLum(date), attendu);
  TableResponsable().SurReference(responsableAvant, [&] {
    const TPersonneResponsable& p = ResponsableCourant().Personnes[0];
    EXPECT_EQ(TCustomCodage::DecoderTexte(p.Identifiant.Lire()), "");
    EXPECT_NE(p.MotDePasse.Lire(), motDePasseAvant);
    EXPECT_EQ(TCustomCodage::DecoderTexte(p.MotDePasse.Lire()).size(), 12u);
    return true;
  });
  DetruireTablesImportation();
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
  // Runs the timetable update of the export folder, which must be refused and leave the base, in
  // memory and on disk, as it was; answers the refusal's text.
  std::string MiseAJourRefusee() {
    PreparerImportLum(export_.string(), 11, OIL_EmploisDuTemps);
    const std::string memoire = Memoire();
    const auto disque = Disque();
    bool echec = false;
    ExecuterImportLum(echec);
    EXPECT_TRUE(echec);
    EXPECT_EQ(Memoire(), memoire);
    EXPECT_EQ(Disque(), disque);
    return DonnerRefusPlanImportLum();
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
    const std::string refus = MiseAJourRefusee();
    EXPECT_NE(refus.find(c.fichier), std::string::npos) << refus;
    EXPECT_NE(refus.find(c.champ), std::string::npos) << refus;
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

TEST_F(ImportLumRefuse, AnUpdateRefusedAfterItsFilesWereReadSaysWhy) {
  // The scheduled update's own check, once every file was read whole: this base names no first
  // hour, the export does. Its reason went only to the event journal, the refusal's text was
  // empty. (The reason's bit is kept in the base's parameters, so the base is not compared.)
  EcrireExportCompletLum(export_, 13, debut);
  PreparerImportLum(export_.string(), 11, OIL_EmploisDuTemps);
  bool echec = false;
  ExecuterImportLum(echec);
  EXPECT_TRUE(echec);
  EXPECT_EQ(DonnerRefusPlanImportLum(),
            "L'importation est refus\xE9" "e : Le libell\xE9 de la premi\xE8re heure diff\xE8re de celui de la base.");
  EXPECT_NE(JournalEvenements().find("Le libell\xE9 de la premi\xE8re heure"), std::string::npos);
}

TEST_F(ImportLumRefuse, ACutExportRefusesTheUpdateWholeAndTheJournalSaysWhy) {
  // The update from the wizard (5) and the scheduled one (11).
  for (const uint8_t genre : {uint8_t{5}, uint8_t{11}})
    for (const TCoupeLum& c : kCoupesLum) {
      SCOPED_TRACE(std::to_string(genre) + " " + c.fichier + " " + std::to_string(c.garder));
      std::filesystem::remove_all(export_);
      std::filesystem::create_directories(export_);
      EcrireExportCompletLum(export_, 13, debut);
      CouperFichierLum(export_ / c.fichier, c.garder);
      PreparerImportLum(export_.string(), genre, OIL_EmploisDuTemps);
      const std::string memoire = Memoire();
      const auto disque = Disque();

      bool echec = false;
      ExecuterImportLum(echec);
      EXPECT_TRUE(echec);
      const std::string refus =
          "Le fichier " + std::string(c.fichier) + " est illisible ou endommagé : l'importation est refusée.";
      EXPECT_EQ(DonnerRefusPlanImportLum(), refus);
      EXPECT_EQ(Memoire(), memoire);
      EXPECT_EQ(Disque(), disque);
      const std::string journal = JournalEvenements();
      const size_t echecJournal = journal.rfind("Echec Import Lum");
      ASSERT_NE(echecJournal, std::string::npos);
      EXPECT_NE(journal.find(c.fichier, echecJournal), std::string::npos);
    }

  // A numeric field that does not convert ("2x") refuses the update the same way.
  std::filesystem::remove_all(export_);
  std::filesystem::create_directories(export_);
  EcrireExportCompletLum(export_, 13, debut);
  const std::filesystem::path periodes = export_ / "LUM_PERIODE.DBF";
  std::string octets;
  {
    std::ifstream f(periodes, std::ios::binary);
    octets.assign(std::istreambuf_iterator<char>(f), {});
  }
  const size_t deux = octets.find("         2B");
  ASSERT_NE(deux, std::string::npos);
  octets.replace(deux + 8, 2, "2x");
  std::ofstream(periodes, std::ios::binary | std::ios::trunc) << octets;
  const std::string refus = MiseAJourRefusee();
  EXPECT_EQ(refus.rfind("Le fichier LUM_PERIODE.DBF est illisible ou endommagé : l'importation est refusée. ('2x' ", 0),
            0u)
      << refus;
}

TEST_F(ImportLumRefuse, AHostileStructureRecordRefusesTheUpdateNamingFileAndRecord) {
  // The base's first week near the export's first date: its courses are read.
  CalculerDebutPremiereSemaine();
  const auto cours = [](const char* place, const char* duree) {
    return TArticlesLum{{{"IDENT", "#1"}, {"PLACE", place}, {"DUREE", duree}, {"MATIERE", "#1"}, {"PERIODE", "SemaineAB"},
                         {"PARENTE", ""}, {"STATUT", "ENSEIGNEMENT"}, {"ETAT", "POSE"}}};
  };
  const auto absence = [](const char* debut, const char* fin) {
    return TArticlesLum{{{"IDENT", "#1"}, {"PROFESSEUR", "#1"}, {"MOTIF", "#1"}, {"DEBUT", debut}, {"FIN", fin}}};
  };
  struct Cas {
    const char* nom;
    std::map<std::string, TArticlesLum> changes;
    const char* attendu;
    uint8_t options = OIL_EmploisDuTemps | OIL_AbsencesProfesseurs;
    uint8_t genre = 11;
  };
  const auto eleve = [](const char* nom) {
    return essai::TValeursExportLum{{"IDENT", "#4"}, {"NOM", nom}, {"PRENOM", "Lea"}, {"DATEN", "@38000"}};
  };
  for (const Cas& c : {
           Cas{"course past the week", {{"LUM_COURS.DBF", cours("#50", "#1")}},
               "LUM_COURS.DBF est refusé : l'enregistrement 1 a le champ PLACE"},
           Cas{"course lasting past the week", {{"LUM_COURS.DBF", cours("#48", "#3")}},
               "LUM_COURS.DBF est refusé : l'enregistrement 1 a le champ DUREE"},
           Cas{"absence before the year", {{"LUM_ABSENCE.DBF", absence("#-1", "#600")}},
               "LUM_ABSENCE.DBF est refusé : l'enregistrement 1 a le champ DEBUT"},
           Cas{"absence past the year", {{"LUM_ABSENCE.DBF", absence("#480", "#1000000")}},
               "LUM_ABSENCE.DBF est refusé : l'enregistrement 1 a le champ FIN"},
           Cas{"absence reversed", {{"LUM_ABSENCE.DBF", absence("#600", "#480")}},
               "LUM_ABSENCE.DBF est refusé : l'enregistrement 1 a le champ FIN avant le champ DEBUT"},
           Cas{"class ident repeated",
               {{"LUM_CLASSE.DBF", {{{"IDENT", "#3"}, {"NOM", "6A"}}, {{"IDENT", "#3"}, {"NOM", "6B"}}}}},
               "LUM_CLASSE.DBF est refusé : l'enregistrement 2 reprend l'IDENT 3"},
           // The first student is created in the base before the second is refused (a planning
           // export, whose update reads the students without the guardians' references).
           Cas{"student ident repeated", {{"LUM_ELEVE.DBF", {eleve("UN"), eleve("DEUX")}}},
               "LUM_ELEVE.DBF est refusé : l'enregistrement 2 reprend l'IDENT 4", OIL_NouveauxEleves | OIL_MajEleves, 12},
       }) {
    SCOPED_TRACE(c.nom);
    std::filesystem::remove_all(export_);
    std::filesystem::create_directories(export_);
    EcrireExportCompletLum(export_, 13, debut, false, c.changes);
    PreparerImportLum(export_.string(), c.genre, c.options);
    const std::string memoire = Memoire();
    const auto disque = Disque();

    bool echec = false;
    ExecuterImportLum(echec);
    EXPECT_TRUE(echec);
    EXPECT_NE(DonnerRefusPlanImportLum().find(c.attendu), std::string::npos) << DonnerRefusPlanImportLum();
    EXPECT_EQ(Memoire(), memoire);
    EXPECT_EQ(Disque(), disque);
  }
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

