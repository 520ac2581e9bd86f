#include "exchange/national/BaseDbXMLStsWebKOR.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

#include "domain/orders/KorOrdreReseau.h"
#include "domain/orders/KorOrdresProfesseur.h"
#include "domain/reference/KorAgent.h"
#include "domain/reference/KorCivilite.h"
#include "domain/reference/KorCorrespondance.h"
#include "domain/reference/KorDiscipline.h"
#include "domain/reference/KorFonction.h"
#include "domain/reference/KorInformationBase.h"
#include "domain/reference/KorMEF.h"
#include "domain/reference/KorParametresBase.h"
#include "exchange/EchangesDeTest.h"
#include "exchange/bases/EntitesARapprocher.h"
#include "exchange/bases/FicheCorrespondanceLum.h"
#include "netbase/domain/GestionnaireFichier.h"
#include "netbase/domain/NettoyageBase.h"
#include "tests/domain/reference/ServiceDeTest.h"
#include "tests/SourcesEssai.h"

namespace korvale {
namespace {

namespace fs = std::filesystem;

std::string FichierStsWebKOREssai() {
  return essai::CheminSourcesEssai("tests/exchange/data/StsWeb.xml");
}

TEST(ConvertirHeuresStsWeb, HoursBecomeAnEvenNumberOfSlots) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    double Heures;
    int32_t Unites;
    std::optional<int32_t> Attendu;
  } cas[] = {
      {1.5, 4, 6},   {1.3, 4, 4},  {2, 4, 8},        {1.15, 4, 4},          {0.5, 2, 0},
      {1.5, 3, 4},   {3, 1, 2},    {18, 2, 36},      {1.5, 0, std::nullopt}, {1.5, 101, std::nullopt},
      {-1, 4, std::nullopt},       {nan, 4, std::nullopt}, {1e12, 4, std::nullopt},
  };
  for (const auto& c : cas) EXPECT_EQ(ConvertirHeuresStsWeb(c.Heures, c.Unites), c.Attendu) << c.Heures << " " << c.Unites;
}

class BaseDbXMLStsWebKORTest : public essai::ScolariteDeTest {
 protected:
  void AvantBase() override {
    ScolariteDeTest::AvantBase();
    crochetsAgent_ = CrochetsAgent();
    crochetsDiscipline_ = CrochetsDiscipline();
    InitialiserOrdresReseau();
    InitialiserOrdreReseauKorVale();
    InitialiserOrdresProfesseur();
    InitialiserFonction();
    InitialiserAgent();
    InitialiserDiscipline();
    InitialiserCivilite();
    InitialiserMEF();
    InitialiserCorrespondance();
    InitialiserInformationBase();
  }
  void SetUp() override {
    ScolariteDeTest::SetUp();
    ParametresBase().GrilleHoraire.PlacesParHeure = 4;
    ServicesImportStsWeb().ChoisirFichier.Installer("essai", [this](TChoixFichierStsWeb& choix) {
      Choix = choix;
      choix.NomFichier = Fichier.empty() ? FichierStsWebKOREssai() : Fichier;
      for (size_t i : Decoches) choix.Cases[i] = false;
      return true;
    });
    ServicesImportStsWeb().EnregistrerNouvelleBase.Installer("essai", [this] { return Enregistrer; });
  }
  void TearDown() override {
    ServicesImportStsWeb().ChoisirFichier.Vider();
    ServicesImportStsWeb().EnregistrerNouvelleBase.Vider();
    ServicesFicheCorrespondance().Executer.Vider();
    DetruireTablesImportation();
    LibererListeCorrespondancesEnAttente();
    EtatImportEntites() = {};
    for (TTableDomaine* t :
         {&TableDiscipline(), &TableCivilite(), &TableMEF(), &TableCorrespondance(), &TableAgent(), &TableFonction()})
      EnregistrerFamilleRequetes(uint32_t(t->Description().Famille) << 16, 0, nullptr);
    DonnerServicesGestionnaireFichier().AjouterInformationBase.Retirer("KorInformationBase");
    DonnerServicesNettoyage().NettoyerInformationsBase.Retirer("KorInformationBase");
    EnregistrerFamilleRequetes(uint32_t(TableInformationBase().Description().Famille) << 16, 0, nullptr);
    ScolariteDeTest::TearDown();
    CrochetsAgent() = crochetsAgent_;
    CrochetsDiscipline() = crochetsDiscipline_;
  }
  // One import; `recuperer` brings the data into the base, else builds it.
  bool Importer(bool recuperer, TBaseDbXMLStsWebKOR* conservee = nullptr) {
    TBaseDbXMLStsWebKOR propre;
    TBaseDbXMLStsWebKOR& b = conservee ? *conservee : propre;
    b.AvecCorrespondances = recuperer;
    bool annule = false;
    b.Importer(annule);
    EXPECT_FALSE(base->DonnerControle().EstEnModification());
    return !annule;
  }
  static uint32_t Classe(const std::string& nom) { return PositionnerClasseSurNom(nom) ? TableClasse().NumeroCourant() : 0; }
  static uint32_t Groupe(const std::string& nom) { return PositionnerGroupeSurNom(nom) ? TableGroupe().NumeroCourant() : 0; }
  static uint32_t Professeur(const std::string& nom, const std::string& prenom) {
    return RechercherProfesseurParNom(nom, prenom) ? TableProfesseur().NumeroCourant() : 0;
  }
  static uint32_t Matiere(const std::string& libelle, const std::string& code) {
    return RechercherMatiereParLibelleEtCode(libelle, code) ? TableMatiere().NumeroCourant() : 0;
  }
  // The volume of the main service of that subject, class, group and teacher; -1 when none.
  static int32_t Volume(uint32_t matiere, uint32_t classe, uint32_t groupe, uint32_t professeur) {
    TTableDomaine::TPosition position(TableService());
    return RechercherService(1, matiere, classe, professeur, groupe) ? ServiceCourant().VolumeHoraire : -1;
  }

  TCrochetsAgent crochetsAgent_;
  TCrochetsDiscipline crochetsDiscipline_;
  TChoixFichierStsWeb Choix;
  std::string Fichier;  // none: the test data's file
  std::vector<size_t> Decoches;
  bool Enregistrer = true;
  test::TMessagesEchanges messages_;
};

TEST_F(BaseDbXMLStsWebKORTest, BuildingCreatesTheSchoolsEntitiesAndServices) {
  ASSERT_TRUE(Importer(false));
  EXPECT_EQ(Choix.Titre, "R\xE9" "cup\xE9rer les donn\xE9" "es depuis STSWEB");
  ASSERT_EQ(Choix.Cases.size(), 5u);
  const uint32_t anglais = Matiere("ANGLAIS LV1", "ANG1"), maths = Matiere("MATHEMATIQUES", "MATHS");
  const uint32_t martin = Professeur("MARTIN", "Paul"), durand = Professeur("DURAND", "Anne");
  const uint32_t sixieme = Classe("6A"), groupe = Groupe("ANG_G1");
  ASSERT_TRUE(anglais && maths && martin && durand && sixieme && groupe);
  // The individual of function EDU whose grade names a counsellor is a staff member with the
  // "CPE" function, not a teacher.
  EXPECT_EQ(Professeur("LEROY", "Luc"), 0u);
  ASSERT_TRUE(RechercherAgentParNom("LEROY", "Luc"));
  EXPECT_EQ(DonnerLibelleFonctionAgentCourant(), "CPE");
  // Two teachers of one service: two services of 1.5 hours, 6 slots of a grid of 4 per hour; a
  // group's service of 1.3 hours: 4 slots.
  EXPECT_EQ(Volume(anglais, sixieme, 0, martin), 6);
  EXPECT_EQ(Volume(anglais, sixieme, 0, durand), 6);
  EXPECT_EQ(Volume(maths, 0, groupe, durand), 4);
  // The principal teacher of the division, the teacher's discipline and civility.
  TArticleClasse classe{};
  CopierArticleXi(TableClasse().Xi(), sixieme, &classe);
  EXPECT_EQ(classe.Professeur1, martin);
  TArticleProfesseur paul{};
  CopierArticleXi(TableProfesseur().Xi(), martin, &paul);
  ASSERT_TRUE(RechercherDisciplineParCode("L0422"));
  EXPECT_EQ(paul.Discipline, TableDiscipline().NumeroCourant());
  EXPECT_EQ(paul.Civilite, DonnerCiviliteParDefaut(TCiviliteParDefaut::Monsieur));
  EXPECT_TRUE(RechercherMEF("6EME", "-"));
  // The school's identity, academy and year.
  const TParametresBase& p = ParametresBase();
  EXPECT_EQ(p.NumeroEtablissement.Lire(), "0750002B");
  EXPECT_EQ(p.IdentiteEtablissement1.Lire(), "COLLEGE JEAN MOULIN");
  EXPECT_EQ(p.NomEtablissement.Lire(), "CLG JEAN MOULIN");
  EXPECT_EQ(p.IdentiteEtablissement2.Lire(), "12 rue des Lilas");
  EXPECT_EQ(p.IdentiteEtablissement4.Lire(), "PARIS");
  EXPECT_EQ(p.IdentiteEtablissement5.Lire(), "PARIS");
  EXPECT_EQ(p.LibelleAnneeScolaire.Lire(), "2008");
}

TEST_F(BaseDbXMLStsWebKORTest, TheSameFileBroughtInTwiceLeavesTheVolumesAsTheyWere) {
  ASSERT_TRUE(Importer(false));
  const uint32_t services = TableService().Nombre();
  ASSERT_TRUE(Importer(true));
  const uint32_t anglais = Matiere("ANGLAIS LV1", "ANG1"), maths = Matiere("MATHEMATIQUES", "MATHS");
  const uint32_t martin = Professeur("MARTIN", "Paul"), durand = Professeur("DURAND", "Anne");
  EXPECT_EQ(Volume(anglais, Classe("6A"), 0, martin), 6);
  EXPECT_EQ(Volume(anglais, Classe("6A"), 0, durand), 6);
  EXPECT_EQ(Volume(maths, 0, Groupe("ANG_G1"), durand), 4);
  EXPECT_EQ(TableService().Nombre(), services);
  // Within one run the hours of one service found twice add up.
  TBaseDbXMLStsWebKOR b;
  EXPECT_EQ(b.AjouterVolumeService(7, 6), 6);
  EXPECT_EQ(b.AjouterVolumeService(7, 4), 10);
  EXPECT_EQ(b.AjouterVolumeService(8, 2), 2);
}

TEST_F(BaseDbXMLStsWebKORTest, RetrievingLinksKnownSubjectsAndListsTheOthers) {
  ASSERT_TRUE(CreerMatiere("ANGLAIS LV1", "ANG1", 0, false, 0));
  const uint32_t matieres = TableMatiere().Nombre(), professeurs = TableProfesseur().Nombre();
  std::vector<uint8_t> genres;
  std::vector<std::string> listees;
  ServicesFicheCorrespondance().Executer.Installer("essai", [&](TFicheCorrespondanceLum& fiche) {
    genres.push_back(fiche.Genre());
    for (int32_t ligne = 1; ligne < fiche.NombreLignes(); ++ligne)
      for (size_t c = 0; c < fiche.Colonnes().size(); ++c) listees.push_back(fiche.Cellule(int32_t(c), ligne));
    return fiche.Annuler();
  });
  TBaseDbXMLStsWebKOR b;
  ASSERT_TRUE(Importer(true, &b));
  // Nothing created; the unknown subject was in the subject window, whose "cancel" stopped
  // the transfer after the subjects.
  EXPECT_EQ(TableMatiere().Nombre(), matieres);
  EXPECT_EQ(genres, std::vector<uint8_t>{GFC_Matieres});
  EXPECT_NE(std::find(listees.begin(), listees.end(), "MATHEMATIQUES"), listees.end());
  EXPECT_EQ(std::find(listees.begin(), listees.end(), "ANGLAIS LV1"), listees.end());
  EXPECT_EQ(TableProfesseur().Nombre(), professeurs);
  EXPECT_TRUE(b.Echec);
}

TEST_F(BaseDbXMLStsWebKORTest, AnEntityMatchedInTheWindowServesTheRestOfTheImport) {
  ASSERT_TRUE(Importer(false));
  // The subject's code changed in the base: the file's subject is no longer found, and the user
  // matches it to the base's in the window.
  ASSERT_TRUE(RechercherMatiereParLibelleEtCode("MATHEMATIQUES", "MATHS"));
  const uint32_t maths = TableMatiere().NumeroCourant(), identMaths = TableMatiere().IdentCourant();
  ASSERT_TRUE(ModifierCodeMatiere("MATHS2"));
  const uint32_t matieres = TableMatiere().Nombre(), services = TableService().Nombre();
  const uint32_t groupe = Groupe("ANG_G1"), durand = Professeur("DURAND", "Anne");
  // The service's volume changed since: the import gives it the file's again only when the
  // subject's record learns its match.
  ASSERT_TRUE(RechercherService(1, maths, 0, durand, groupe));
  TArticleService service = ServiceCourant();
  service.VolumeHoraire = 10;
  ASSERT_TRUE(ModifierArticleService(service));
  ASSERT_EQ(Volume(maths, 0, groupe, durand), 10);
  int fenetres = 0;
  ServicesFicheCorrespondance().Executer.Installer("essai", [&](TFicheCorrespondanceLum& fiche) {
    ++fenetres;
    EXPECT_TRUE(fiche.SelectionnerLigne(1));
    fiche.ChoisirCorrespondant(identMaths);
    return fiche.Valider();
  });
  TBaseDbXMLStsWebKOR b;
  ASSERT_TRUE(Importer(true, &b));
  EXPECT_FALSE(b.Echec);
  EXPECT_EQ(fenetres, 1);
  EXPECT_EQ(TableMatiere().Nombre(), matieres);
  EXPECT_EQ(TableService().Nombre(), services);
  EXPECT_EQ(Volume(maths, 0, groupe, durand), 4);
}

TEST_F(BaseDbXMLStsWebKORTest, ATeacherOutsideTheIndividualsIsTracedAndTheOthersKeepTheirService) {
  // The first teacher of the English service names no individual of the file.
  std::ifstream source(FichierStsWebKOREssai(), std::ios::binary);
  std::string texte((std::istreambuf_iterator<char>(source)), std::istreambuf_iterator<char>());
  const std::string martin = "<ENSEIGNANT ID=\"1201\" TYPE=\"epp\"><HEURES_AGENT>1.5</HEURES_AGENT>";
  ASSERT_NE(texte.find(martin), std::string::npos);
  texte.replace(texte.find(martin), martin.size(), "<ENSEIGNANT ID=\"9999\" TYPE=\"epp\"><HEURES_AGENT>1.5</HEURES_AGENT>");
  test::TDossierEchanges dossierFichier;
  Fichier = dossierFichier / "sts.xml";
  std::ofstream(Fichier, std::ios::binary) << texte;
  TBaseDbXMLStsWebKOR b;
  b.AvecTraces = true;
  ASSERT_TRUE(Importer(false, &b));
  EXPECT_NE(std::find(b.LignesTrace.begin(), b.LignesTrace.end(),
                      "WARNING : L'individu r\xE9" "alisant le service n'est pas dans la liste des individus "
                      "(DUREE=1.500000)"),
            b.LignesTrace.end());
  const uint32_t anglais = Matiere("ANGLAIS LV1", "ANG1"), sixieme = Classe("6A");
  EXPECT_EQ(Volume(anglais, sixieme, 0, Professeur("MARTIN", "Paul")), -1);
  EXPECT_EQ(Volume(anglais, sixieme, 0, Professeur("DURAND", "Anne")), 6);
}

TEST_F(BaseDbXMLStsWebKORTest, AnUncheckedBoxLeavesItsTablesOut) {
  Decoches = {3};  // "Services"
  ASSERT_TRUE(Importer(false));
  EXPECT_NE(Classe("6A"), 0u);
  EXPECT_NE(Professeur("DURAND", "Anne"), 0u);
  EXPECT_EQ(TableService().Nombre(), 0u);
}

TEST_F(BaseDbXMLStsWebKORTest, ACancelledSaveReadsNothing) {
  Enregistrer = false;
  const uint32_t matieres = TableMatiere().Nombre();
  EXPECT_FALSE(Importer(false));
  EXPECT_EQ(TableMatiere().Nombre(), matieres);
  // Without the dialog the import is cancelled too.
  ServicesImportStsWeb().ChoisirFichier.Vider();
  EXPECT_FALSE(Importer(true));
}

// The two commands save and journal what they imported; a failed import is journaled as one.
TEST_F(BaseDbXMLStsWebKORTest, TheCommandsSaveAndJournalTheImport) {
  const auto journal = [] {
    std::vector<std::pair<int, std::string>> entrees;
    ParcourirInformationsBase([&] {
      entrees.emplace_back(InformationBaseCourante().Genre, InformationBaseCourante().Code.Lire());
      return false;
    });
    return entrees;
  };
  using TJournal = std::vector<std::pair<int, std::string>>;
  int sauvegardes = 0;
  const auto enregistrer = [&] { return ++sauvegardes > 0; };
  // The save-as refused: nothing saved nor journaled.
  Enregistrer = false;
  EXPECT_FALSE(ExecuterImportStsWeb(false, enregistrer));
  EXPECT_EQ(sauvegardes, 0);
  EXPECT_EQ(journal(), TJournal{});
  Enregistrer = true;
  EXPECT_TRUE(ExecuterImportStsWeb(false, enregistrer));
  EXPECT_EQ(journal(), (TJournal{{GIB_StsWeb, "0"}}));
  // Retrieving into the built base: everything is found, no window.
  ViderInformationsBase();
  EXPECT_TRUE(ExecuterImportStsWeb(true, enregistrer));
  EXPECT_EQ(journal(), (TJournal{{GIB_StsWeb, "1"}}));
  // An unknown subject's window cancelled (no screen): saved, journaled as failed.
  ASSERT_TRUE(RechercherMatiereParLibelleEtCode("MATHEMATIQUES", "MATHS"));
  ASSERT_TRUE(ModifierCodeMatiere("MATHS2"));
  ViderInformationsBase();
  EXPECT_TRUE(ExecuterImportStsWeb(true, enregistrer));
  EXPECT_EQ(sauvegardes, 3);
  EXPECT_EQ(journal(), (TJournal{{GIB_StsWeb, "-1:1"}}));
}

// Retrieving, the file's civilities wait in the imported civilities under the number the file's
// individuals name them by, each with the base civility of its label (none: 0), so teachers made
// after the correspondence windows take theirs; a MEF the base has takes the file's label.
TEST_F(BaseDbXMLStsWebKORTest, RetrievingKeepsTheFilesCivilitiesAndAKnownMEFTakesTheFilesLabel) {
  ASSERT_TRUE(CreerMEF("6EME", "-", "Sixieme d'avant"));
  ASSERT_TRUE(Importer(false));
  ASSERT_TRUE(RechercherMEF("6EME", "-"));
  EXPECT_EQ(MEFCourant().Libelle.Lire(), "6eme");
  EXPECT_EQ(TableMEF().Nombre(), 2u);  // 5EME created, 6EME written back

  struct Importee {
    uint32_t ident, lien;
    std::string nom;
    bool operator==(const Importee&) const = default;
  };
  std::vector<Importee> importees;
  ServicesFicheCorrespondance().Executer.Installer("essai", [&](TFicheCorrespondanceLum& fiche) {
    if (importees.empty())
      if (PXi t = TableImportation(TABLE_CIVILITES_IMPORTEES)) {
        TGardePositionXi position(t);
        for (bool ok = LirePremierXi(t, 1); ok; ok = LireSuivantXi(t, 1)) {
          const auto& c = *reinterpret_cast<const TCiviliteImportee*>(t);
          importees.push_back({c.Ident, c.Lien, c.Nom.Lire()});
        }
      }
    return fiche.Annuler();
  });
  // A subject's code changed in the base since: its window opens, the civilities already read.
  ASSERT_TRUE(RechercherMatiereParLibelleEtCode("MATHEMATIQUES", "MATHS"));
  ASSERT_TRUE(ModifierCodeMatiere("MATHS2"));
  const auto lien = [](const char* libelle) { return RechercherCivilite(libelle) ? TableCivilite().IdentCourant() : 0u; };
  const std::vector<Importee> attendues = {{1, lien("M."), "M."}, {2, lien("MME"), "MME"}};
  ASSERT_TRUE(Importer(true));
  EXPECT_EQ(importees, attendues);
}

}  // namespace
}  // namespace korvale
