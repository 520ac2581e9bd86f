/*
 * Checks the import of a folder of GEP files, from finding the files to the records they leave in
 * the base. A run goes the same way each time: files are written, the chosen options build a graph
 * of data sets and files, data sets may be unchecked, and the import calls the reader named by
 * each file. Readers, state, work tables and services are global, so the fixtures save or clear
 * them around each test. Derived fixtures open more tables for the student update, calendar,
 * wishes and grades; some tests call one reader or helper directly.
 */
#include "exchange/bases/Gep.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>

#include "domain/orientation/KorLieu.h"
#include "domain/reference/KorEtablissement.h"
#include "domain/reference/KorMEF.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPays.h"
#include "domain/reference/KorRegimeEleve.h"
#include "domain/reference/KorRelationGroupeClasse.h"
#include "domain/structure/KorEleveCreation.h"
#include "domain/structure/KorEleveIdentification.h"
#include "domain/structure/KorProfesseur.h"
#include "domain/orders/KorOrdreReseau.h"
#include "network/orders/OrdreReseau.h"
#include "exchange/bases/ChangementsClasse.h"
#include "exchange/bases/CorrespondanceEleves.h"
#include "users/MotDePasse.h"
#include "foundation/system/ReglagesRegionaux.h"
#include "domain/grades/KorCoefficient.h"
#include "domain/grades/KorDevoir.h"
#include "domain/grades/KorSimulation.h"
#include "domain/grades/KorNoteDEleve.h"
#include "domain/grades/KorRelationDevoirService.h"
#include "domain/grades/KorSousMatiere.h"
#include "domain/reference/KorPeriode.h"
#include "domain/reference/KorRelationPeriodeService.h"
#include "exchange/bases/VoeuxGEP.h"
#include "foundation/text/ModulesRessources.h"
#include "domain/orientation/KorEtablissementAccueil.h"
#include "domain/orientation/KorLV1.h"
#include "domain/orientation/KorNature.h"
#include "domain/orientation/KorOption.h"
#include "domain/orientation/KorOrientation.h"
#include "domain/orientation/KorRelationEtablissementAccueilLV1.h"
#include "domain/orientation/KorRelationOptionEtablissementAccueil.h"
#include "domain/orientation/KorRelationOrientationEtablissementAccueil.h"
#include "domain/orientation/KorRelationOrientationNiveau.h"
#include "domain/orientation/KorRelationSpecialiteEtablissementAccueil.h"
#include "domain/orientation/KorRelationSpecialiteOption.h"
#include "domain/orientation/KorSpecialite.h"
#include "domain/structure/KorNiveau.h"
#include "domain/reference/KorJourFerie.h"
#include "domain/reference/KorSequence.h"
#include "domain/reference/KorSequenceAbsence.h"
#include "domain/schoollife/KorMotifAbsence.h"
#include "domain/schoollife/KorMotifRetard.h"
#include "domain/reference/KorTelephoneEleve.h"
#include "domain/structure/KorEleveCreation.h"
#include "exchange/bases/LecteursGEP.h"
#include "exchange/bases/StructuresGEP.h"
#include "tests/domain/reference/ServiceDeTest.h"
#include "tests/domain/structure/ResponsableDeTest.h"
#include "tests/exchange/EchangesDeTest.h"
#include "tests/exchange/bases/FichiersGEPDeTest.h"

namespace korvale {
namespace {

using Ligne = std::vector<std::string>;

using essai::EcrireFichierGEP;

// The graph of a folder, with every reader replaced by one that counts its records per file.
class GraphGEP : public ::testing::Test {
 protected:
  void SetUp() override {
    // The readers are a global map from name to function; the copy is put back in TearDown,
    // whatever a test replaces in it.
    sauves_ = LecteursGEP();
    std::filesystem::create_directories(dossier_.Chemin / "annee" / "export");
    EtatGEP() = {};
    // The import starts from the deepest of the nested folders, so a file placed higher can only
    // be found by climbing.
    EtatGEP().Dossier = (dossier_.Chemin / "annee" / "export").string();
  }
  void TearDown() override {
    LecteursGEP() = sauves_;
    EtatGEP() = {};
    DetruireTablesGEP();
  }
  // One dummy column is enough here, since these tests look at which files exist and not at what
  // they hold.
  void Fichier(const std::string& relatif, const std::vector<Ligne>& lignes = {{"x"}}) {
    EcrireFichierGEP((dossier_.Chemin / relatif).string(), {"X"}, lignes);
  }
  void Compter(const std::vector<std::string>& lecteurs) {
    for (const std::string& nom : lecteurs) LecteursGEP()[nom] = [this, nom](TFichierDBase&) {
        ++lus_[nom];
        return false;
      };
  }
  bool Manquant(uint8_t groupe, const std::string& nom) {
    const int32_t e = RechercherElementGEP(groupe, nom);
    EXPECT_GE(e, 0) << nom;
    // A name absent from the graph is reported as missing too, and the negative index is never
    // used to look up an element.
    return e < 0 || EstElementGEPManquant(static_cast<uint32_t>(e));
  }

  test::TDossierEchanges dossier_;
  test::TMessagesEchanges messages_;
  std::map<std::string, TRappelArticleDBase> sauves_;
  std::map<std::string, int> lus_;
};

TEST_F(GraphGEP, FilesAreFoundInAnyCaseAndInParentFoldersAndMissingOnesMakeTheirDataSetsMissing) {
  Fichier("annee/F_UAA.DBF");       // two levels up
  Fichier("annee/export/f_tmt.dbf");  // lower case
  Fichier("annee/export/F_IND.DBF");
  // Set before the graph is built: the options decide which data sets it contains.
  EtatGEP().OptionsImportGEP = OGEP_Construction;
  EXPECT_TRUE(ConstruireElementsGEP());
  EXPECT_EQ(EtatGEP().NombreFichiersTrouves, 3u);
  const int32_t tmt = RechercherElementGEP(0, "F_TMT.DBF");
  ASSERT_GE(tmt, 0);
  // The path keeps the spelling found on disk, although the element is searched under its
  // upper-case name.
  EXPECT_EQ(ElementsPlanImport()[tmt].Chemin, (dossier_.Chemin / "annee/export/f_tmt.dbf").string());
  EXPECT_EQ(ElementsPlanImport()[tmt].Libelle, "(Liste des mati\xE8res)");
  struct Cas {
    const char* nom;
    bool manquant;
  };
  const Cas cas[] = {
      {"Etablissement", false},
      {"Mati\xE8res", false},
      {"Professeurs", false},  // F_AGT and F_WIND are complementary
      {"Classes", true},       // F_DIV is missing
      {"Liens Mefs/classe", true},  // through Classes and Mefs
      {"El\xE8ves", true},
      {"F_ELE.DBF", true},
      {"F_UAA.DBF", false},
  };
  // A lack travels along the links: without F_DIV there are no classes, and therefore no links
  // between classes and Mefs, even if those links have a file of their own.
  for (const Cas& c : cas) EXPECT_EQ(Manquant(0, c.nom), c.manquant) << c.nom;
  // The prerequisites collected for the window, by kind of link.
  EXPECT_FALSE(CollecterPrerequisGEP(static_cast<uint32_t>(RechercherElementGEP(0, "Professeurs"))));
  // The lists hold positions in the graph, not names, so they must be compared with positions
  // looked up in the same graph.
  EXPECT_EQ(EtatGEP().PrerequisObligatoires, std::vector<uint32_t>{static_cast<uint32_t>(RechercherElementGEP(0, "F_IND.DBF"))});
  EXPECT_EQ(EtatGEP().PrerequisOptionnels.size(), 2u);
}

TEST_F(GraphGEP, GroupsFollowTheBuildOptionAndEachOptionHasItsOwnDataSets) {
  // The options are bits and can be combined. Each has its own group of data sets: 2 for new
  // students, 6 for the teachers' update, 3 for the students' update and 0 for a full build.
  EtatGEP().OptionsImportGEP = OGEP_NouveauxEleves | OGEP_MajProfesseurs;
  // False because the folder holds no file at all; the data sets are nevertheless in the graph and
  // can be searched.
  EXPECT_FALSE(ConstruireElementsGEP());
  EXPECT_GE(RechercherElementGEP(2, "Groupes"), 0);
  EXPECT_GE(RechercherElementGEP(6, "Professeurs"), 0);
  EXPECT_LT(RechercherElementGEP(0, "Professeurs"), 0);
  EXPECT_LT(RechercherElementGEP(2, "Absences"), 0);
  EXPECT_EQ(CompterDonneesGEP(), 9u);
  // With the build option on, the update's data sets go into group 0 and group 3 stays empty,
  // which the next two checks show from both sides.
  EtatGEP().OptionsImportGEP = OGEP_Construction | OGEP_MajEleves;
  ConstruireElementsGEP();
  EXPECT_GE(RechercherElementGEP(0, "Scolarit\xE9"), 0);  // the update's data set joins group 0
  EXPECT_LT(RechercherElementGEP(3, "Scolarit\xE9"), 0);
  // The update's F_EAG keeps group 0's reader and description, the first added.
  EXPECT_EQ(ElementsPlanImport()[RechercherElementGEP(0, "F_EAG.DBF")].Lecteur, "LireLiensGroupesElevesGEP");
  EtatGEP().OptionsImportGEP = OGEP_MajEleves;
  // Built again from scratch: the same file now gets the update's reader, because no group 0 came
  // before it.
  ConstruireElementsGEP();
  EXPECT_EQ(ElementsPlanImport()[RechercherElementGEP(3, "F_EAG.DBF")].Lecteur, "LireLiensGroupesElevesMAJGEP");
  EXPECT_EQ(ElementsPlanImport()[RechercherElementGEP(3, "F_UAA.DBF")].Libelle, "(provenance)");
}

TEST_F(GraphGEP, RowHeightsCountTheLargerListOfLinksWhenUnfolded) {
  EtatGEP().OptionsImportGEP = OGEP_Construction;
  EtatGEP().DeplierElements = true;
  ConstruireElementsGEP();
  // In the order key the data sets come first: 0 "Etablissement" (1 M), 2 "Professeurs" (1 M, 2 C),
  // 10 "Elèves" (2 M, 7 C); a file has no link of its own.
  EXPECT_EQ(DonnerHauteurElementGEP(0), 20);
  // The height is 20 for each line and follows the longer of the two lists, not their sum: one
  // compulsory and two optional links give 2 x 20 = 40.
  EXPECT_EQ(DonnerHauteurElementGEP(2), 40);
  // Two and seven links give 7 x 20 = 140.
  EXPECT_EQ(DonnerHauteurElementGEP(10), 140);
  // The first position after the data sets is a file, which has no links and so no height.
  EXPECT_EQ(DonnerHauteurElementGEP(CompterDonneesGEP()), 0);
  ElementsPlanImport()[RechercherElementGEP(0, "El\xE8ves")].Deplie = false;
  // Folded, the same data set is back to a single line of 20, whatever its links.
  EXPECT_EQ(DonnerHauteurElementGEP(10), 20);
}

TEST_F(GraphGEP, ADamagedFileFailsTheCheckBeforeAnyReading) {
  Fichier("annee/export/F_TMT.DBF");
  {
    std::ofstream abime(dossier_ / "annee/export/F_DIV.DBF", std::ios::binary);
    // The length 8 is given because the text holds zero bytes and would otherwise stop at the
    // first. The header announces 65535 records in a file of 48 bytes.
    abime << std::string("\x03\x5F\x04\x1C\xFF\xFF\x00\x00", 8) << std::string(40, '\0');  // records past the end
  }
  EtatGEP().OptionsImportGEP = OGEP_Construction;
  ConstruireElementsGEP();
  // True means that a file is at fault, and the user has been told which one.
  EXPECT_TRUE(VerifierFichiersGEPAccessibles());
  ASSERT_EQ(messages_.Messages.size(), 1u);
  EXPECT_NE(messages_.Messages[0].find("F_DIV.DBF"), std::string::npos);
  std::filesystem::remove(dossier_ / "annee/export/F_DIV.DBF");
  messages_.Messages.clear();
  // The graph still points at the deleted file, so it is built again before the second check.
  ConstruireElementsGEP();
  EXPECT_FALSE(VerifierFichiersGEPAccessibles());
  EXPECT_TRUE(messages_.Messages.empty());
}

TEST(DebutAnneeGEP, TheYearStartsOnTheMondayOfFirstSeptemberOrTheNextOneFromThursday) {
  struct Cas {
    TDateTime date, lundi;
  };
  const Cas cas[] = {
      {EncoderDate(2025, 10, 3), EncoderDate(2025, 9, 1)},  // 1 September a Monday
      {EncoderDate(2026, 9, 20), EncoderDate(2026, 8, 31)},  // a Tuesday: back to the Monday
      {EncoderDate(2023, 3, 15), EncoderDate(2022, 9, 5)},   // a Thursday of the year before: next Monday
      {EncoderDate(2024, 7, 31), EncoderDate(2023, 9, 4)},   // a Friday; July still belongs to the year before
      {EncoderDate(2024, 8, 1), EncoderDate(2024, 9, 2)},    // a Sunday
  };
  // A first of September from Monday to Wednesday goes back to the Monday of its week, and from
  // Thursday on forward to the next: Tuesday 1 September 2026 gives 31 August, Thursday 1
  // September 2022 gives 5 September. The school year changes in August: 31 July 2024 still counts
  // from 2023, 1 August from 2024.
  for (const Cas& c : cas) EXPECT_EQ(DonnerLundiRentreeGEP(c.date), c.lundi) << DateCourteVersTexte(c.date);
}

TEST(LecteursGEP, LinkCodesPhonesAndHalfBoardLabels) {
  // An empty or unknown code falls back on rank 1, the same as code 3.
  const std::pair<const char*, uint8_t> rangs[] = {{"0", 5}, {"1", 2}, {"2", 4}, {"3", 1}, {"", 1}, {"X", 1}};
  for (const auto& [code, rang] : rangs) EXPECT_EQ(DonnerRangLienGEP(code), rang) << code;
  EXPECT_EQ(NettoyerTelephoneGEP("06 12 34 56 78"), "0612345678");
  // Dots, dashes, slashes and blanks are dropped, so numbers typed in different ways compare
  // equal.
  EXPECT_EQ(NettoyerTelephoneGEP("01.23-45/67 89"), "0123456789");
  EXPECT_EQ(RaccourcirRegimeGEP("DEMI-PENSIONNAIRE DANS L'ETABLISSEM"), "DEMI-PENSIONNAIRE DANS L'ETAB.");
  EXPECT_EQ(RaccourcirRegimeGEP("DEMI-PENSIONNAIRE HORS L'ETABLISSEM"), "DEMI-PENSIONNAIRE HORS L'ETAB.");
  // A label without the long ending comes back as it was.
  EXPECT_EQ(RaccourcirRegimeGEP("EXTERNE LIBRE"), "EXTERNE LIBRE");
}

// The run against a test base.
class ImportGEP : public essai::ScolariteDeTest {
 protected:
  void AvantBase() override {
    // The parent's tables are opened first, and those of the import after them, before the test
    // base is made.
    ScolariteDeTest::AvantBase();
    essai::InitialiserTablesLibellesSconet();
    InitialiserMEF();
    InitialiserRegimeEleve();
    InitialiserPays();
    InitialiserLieu();
    InitialiserEtablissement();
    InitialiserRelationGroupeClasse();
    // Kept before the guardian tables are opened, so that TearDown can give back the services as
    // they stood.
    servicesResponsable_ = ServicesResponsable();
    InitialiserResponsable();
  }
  void SetUp() override {
    ScolariteDeTest::SetUp();
    sauves_ = LecteursGEP();
    // The real readers are installed after the copy was taken, so that they too disappear at the
    // end of the test.
    InstallerLecteursStructureGEP();
    InstallerLecteursElevesGEP();
    EtatGEP() = {};
    EtatGEP().Dossier = dossier_.Chemin.string();
    // The readers put what they gather into these work tables, so they must exist before any
    // reader runs.
    CreerTablesGEP();
  }
  void TearDown() override {
    LecteursGEP() = sauves_;
    EtatGEP() = {};
    DetruireTablesGEP();
    // The base is closed before the guardian services are given back, and the request handlers are
    // removed last.
    ScolariteDeTest::TearDown();
    ServicesResponsable() = servicesResponsable_;
    // A question installed by a test that stopped early would refer to variables that no longer
    // exist.
    ServicesGEP().ImporterClassesInconnues.Vider();
    for (uint32_t famille : {0x260000u, 0x1C0000u, 0x1D0000u, 0x1E0000u, 0x240000u, 0x200000u, 0x220000u, 0x1F0000u, 0x360000u})
      EnregistrerFamilleRequetes(famille, 0, nullptr);
  }
  void Fichier(const std::string& nom, const std::vector<std::string>& colonnes, const std::vector<Ligne>& lignes) {
    EcrireFichierGEP(dossier_ / nom, colonnes, lignes);
  }
  void Compter(const std::string& lecteur) {
    // Replaces a real reader by a counter. Returning false lets the reading go on to the next
    // record, so the count is the number of records read.
    LecteursGEP()[lecteur] = [this, lecteur](TFichierDBase&) {
      ++lus_[lecteur];
      return false;
    };
  }

  test::TDossierEchanges dossier_;
  test::TMessagesEchanges messages_;
  std::map<std::string, TRappelArticleDBase> sauves_;
  std::map<std::string, int> lus_;
  TServicesResponsable servicesResponsable_;
};

TEST_F(ImportGEP, AFileNeededTwiceIsReadOnceAndUncheckedGroupsLeaveTheirFilesUnread) {
  // Two records in each file, which makes one reading count 2 and a second reading of the same
  // file count 4.
  for (const char* nom : {"F_DIV.DBF", "F_GRO.DBF", "F_EAG.DBF", "F_ELE.DBF", "F_TMT.DBF"})
    Fichier(nom, {"X"}, {{"a"}, {"b"}});
  for (const char* lecteur : {"LireDivisionsGEP", "LireGroupesGEP", "LireLiensGroupesElevesGEP", "LireElevesGEP",
                              "LireMatieresGEP"})
    Compter(lecteur);
  EtatGEP().OptionsImportGEP = OGEP_NouveauxEleves;
  ConstruireElementsGEP();
  // Classes is needed by itself and by the class-MEF links (missing here: no F_MEF).
  for (const char* decoche : {"Groupes", "Liens groupe/\xE9l\xE8ves"}) ElementsPlanImport()[RechercherElementGEP(2, decoche)].Selectionne = false;
  // The choices must be made between the building of the graph and this call, since a new build
  // makes the elements afresh.
  ImporterDonneesGEP();
  // Two calls for two records: the file went through its reader once.
  EXPECT_EQ(lus_["LireDivisionsGEP"], 2);
  EXPECT_EQ(lus_["LireElevesGEP"], 2);
  EXPECT_EQ(lus_["LireMatieresGEP"], 2);
  // The counter has no entry at all, which shows that the reader was never called, not merely that
  // it read no record.
  EXPECT_EQ(lus_.count("LireGroupesGEP"), 0u);
  EXPECT_EQ(lus_.count("LireLiensGroupesElevesGEP"), 0u);
}

TEST_F(ImportGEP, AnyEnsFunctionMakesATeacherAndPersonsWithoutNumberWaitForTheNewTeachersOption) {
  // Person 1 has the ENS function first and person 2 has it last, so neither the first nor the
  // last record may decide alone. Person 3 never has it, and the last record has no person number.
  Fichier("F_AGT.DBF", {"NUMIND", "FONCCO"},
          {{"1", "ENS"}, {"1", "DOC"}, {"2", "DOC"}, {"2", "ENS"}, {"3", "DOC"}, {"", "DOC"}});
  Fichier("F_IND.DBF", {"NUMIND", "AINOMU", "AIPREN", "AICIVI"},
          {{"1", "MARTIN", "Anne", "MM"}, {"2", "DURAND", "Paul", "M."}, {"3", "PETIT", "Luc", "M."},
           {"", "SANSNUM", "Eve", "ML"}});
  EtatGEP().OptionsImportGEP = OGEP_Construction;
  ConstruireElementsGEP();
  ImporterDonneesGEP();
  struct Cas {
    const char* nom;
    const char* prenom;
    bool existe;
  };
  for (const Cas& c : {Cas{"MARTIN", "Anne", true}, Cas{"DURAND", "Paul", true}, Cas{"PETIT", "Luc", false},
                       Cas{"SANSNUM", "Eve", false}})
    EXPECT_EQ(RechercherProfesseurParNom(c.nom, c.prenom), c.existe) << c.nom;

  // The work tables still hold the persons of the first run; they are emptied so that the second
  // one starts from its files.
  DetruireTablesGEP();
  CreerTablesGEP();
  EtatGEP().OptionsImportGEP = OGEP_NouveauxProfesseurs;
  ConstruireElementsGEP();
  ImporterDonneesGEP();
  // The option for new teachers lets the person without a number in, while PETIT, who has a number
  // but no ENS function, stays out.
  EXPECT_TRUE(RechercherProfesseurParNom("SANSNUM", "Eve"));
  EXPECT_FALSE(RechercherProfesseurParNom("PETIT", "Luc"));
}

TEST_F(ImportGEP, ABuildReadsTheSchoolItsStructureAndItsLinksIntoTheCurrentBase) {
  Fichier("F_UAA.DBF", {"UAADNC", "UAARNE", "UAALDS", "UAACPL"},
          {{"COLLEGE DES TILLEULS", "0750001A", "PARIS", "75001"}, {"AUTRE", "0000000Z", "LYON", "69000"}});
  // The same code twice: the first label is kept and the second record adds no subject.
  Fichier("F_TMT.DBF", {"MATIMN", "MATILC"}, {{"MATHS", "MATHEMATIQUES"}, {"MATHS", "DOUBLON"}});
  Fichier("F_DIV.DBF", {"DIVCOD", "NUMIND"}, {{"6A", ""}, {"6B", ""}});
  // The empty second record creates nothing, which the count of one MEF below confirms.
  Fichier("F_MEF.DBF", {"MEFLCF", "MEFLCM", "MEFLLF"}, {{"100", "10010", "6EME"}, {"", "", ""}});
  // The two codes must both match: 6B has the first code right and the second wrong, so it gets no
  // MEF.
  Fichier("F_DAF.DBF", {"DIVCOD", "MEFLCF", "MEFLCM"}, {{"6A", "100", "10010"}, {"6B", "100", "999"}});
  Fichier("F_GRO.DBF", {"GROCOD"}, {{"LATIN"}});
  // GREC is not in F_GRO, so its link is dropped and a single link remains.
  Fichier("F_GPD.DBF", {"GROCOD", "DIVCOD"}, {{"LATIN", "6B"}, {"GREC", "6A"}});
  // The kind in TABNAT decides the table each record goes to. ZZ is none of those handled, so five
  // of the six records are kept.
  Fichier("F_TABN.DBF", {"TABNAT", "TABCOD", "TABLIL", "TABLIC"},
          {{"RG", "2", "DEMI-PENSIONNAIRE DANS L'ETABLISSEM", "DP DAN"},
           {"RG", "3", "DEMI-PENSIONNAIRE HORS L'ETABLISSEM", "DP HOR"},
           {"PC", "1", "PERE", "P"},
           {"CS", "23", "CHEF D'ENTREPRISE", "CHEF"},
           {"SE", "5", "SCOLAIRE", "SCO"},
           {"ZZ", "1", "AUTRE", ""}});
  Fichier("F_SIT.DBF", {"SIT_COD", "SIT_LIB40", "SIT_LIB4"}, {{"1", "OCCUPE UN EMPLOI", "EMPL"}});
  Fichier("F_ERE.DBF", {"ERENO"}, {});
  Fichier("F_ETO.DBF", {"ETOCOD", "ETOSIG", "ETONOM", "ETOBDS", "ETOCPL"},
          {{"0690002B", "CLG", "COLLEGE VOISIN", "LYON", "69003"}});
  EtatGEP().OptionsImportGEP = OGEP_Construction;
  ConstruireElementsGEP();
  EXPECT_FALSE(VerifierFichiersGEPAccessibles());
  ImporterDonneesGEP();
  // Only the first record of F_UAA counts.
  EXPECT_EQ(EtatGEP().CodeEtablissementGEP, "0750001A");
  EXPECT_EQ(ParametresBase().IdentiteEtablissement1.Lire(), "COLLEGE DES TILLEULS");
  EXPECT_EQ(ParametresBase().NumeroEtablissement.Lire(), "0750001A");
  EXPECT_EQ(ParametresBase().IdentiteEtablissement4.Lire(), "PARIS");
  EXPECT_TRUE(RechercherMatiereParLibelleEtCode("MATHEMATIQUES", "MATHS"));
  EXPECT_FALSE(RechercherMatiereParLibelleEtCode("DOUBLON", "MATHS"));
  // Success makes the class the current record, and its number is read on the next line before the
  // following search moves it.
  ASSERT_TRUE(PositionnerClasseSurNom("6A"));
  const uint32_t a = TableClasse().NumeroCourant();
  ASSERT_TRUE(PositionnerClasseSurNom("6B"));
  const uint32_t b = TableClasse().NumeroCourant();
  // The search also positions the table, and the comparison below uses that position.
  ASSERT_TRUE(RechercherMEF("100", "10010"));
  EXPECT_EQ(DonnerMEFDeClasse(a), TableMEF().NumeroCourant());
  EXPECT_EQ(DonnerMEFDeClasse(b), 0u);  // no MEF of those exact codes
  EXPECT_EQ(TableMEF().Nombre(), 1u);
  ASSERT_TRUE(PositionnerGroupeSurNom("LATIN"));
  EXPECT_EQ(TableRelationGroupeClasse().Nombre(), 1u);
  // The label is stored in its shortened form, so a search with the long text of the file would
  // not find it.
  EXPECT_TRUE(RechercherRegimeEleveParLibelle("DEMI-PENSIONNAIRE DANS L'ETAB."));
  EXPECT_TRUE(RechercherRegimeEleveParLibelle("DEMI-PENSIONNAIRE HORS L'ETAB."));
  EXPECT_EQ(TablesGEP()->Nomenclatures.size(), 5u);
  ASSERT_TRUE(PositionnerProfessionSurLibelle("CHEF D'ENTREPRISE"));
  // The entry is keyed by kind and code together and keeps the number of the record made for it,
  // which later readers can use without searching by label.
  EXPECT_EQ(TablesGEP()->Nomenclatures.at({"CS", "23"}).Article, TableProfession().NumeroCourant());
  // A view of the table's current record, good only while the profession found above stays
  // current.
  const auto& profession = *reinterpret_cast<const TArticleProfession*>(TableProfession().Article());
  EXPECT_EQ(profession.CodeSconet.Lire(), "23");
  EXPECT_EQ(profession.LibelleCourt.Lire(), "CHEF");
  EXPECT_TRUE(PositionnerLienParenteSurLibelle("PERE"));
  EXPECT_TRUE(PositionnerStatutEleveSurLibelle("SCOLAIRE"));
  ASSERT_TRUE(PositionnerSituationSurLibelle("OCCUPE UN EMPLOI"));
  EXPECT_EQ(TablesGEP()->Situations.at("1"), TableSituation().NumeroCourant());
  // F_ETO serves only the students, missing here (no F_CAL, no F_ELE): it is not read.
  EXPECT_FALSE(PositionnerEtablissementSurCode("0690002B"));
}

TEST_F(ImportGEP, ANewStudentsImportKeepsTheSchoolParametersAndOnlyTakesItsCode) {
  // A value other than the file's, so that an overwrite would be seen.
  ParametresBase().IdentiteEtablissement1.Ecrire("MON COLLEGE");
  Fichier("F_UAA.DBF", {"UAADNC", "UAARNE"}, {{"COLLEGE DES TILLEULS", "0750001A"}});
  Fichier("F_ELE.DBF", {"X"}, {});
  EtatGEP().OptionsImportGEP = OGEP_NouveauxEleves;
  ConstruireElementsGEP();
  ImporterDonneesGEP();
  // The school's code is still needed in the run's state, since it is written on the students
  // together with their GEP number.
  EXPECT_EQ(EtatGEP().CodeEtablissementGEP, "0750001A");
  EXPECT_EQ(ParametresBase().IdentiteEtablissement1.Lire(), "MON COLLEGE");
}

TEST_F(ImportGEP, BirthPlacesAreNamedByTheirDepartmentAndAbroadCreatesTheCountry) {
  struct Cas {
    const char* ville;
    const char* departement;
    const char* nom;
  };
  // The department has three characters in the file: a leading zero is dropped (075 gives 75), an
  // overseas code stays whole (974), and 999 means abroad and adds nothing to the town.
  const Cas cas[] = {{"PARIS", "075", "PARIS (75)"},
                     {"ST DENIS", "974", "ST DENIS (974)"},
                     {"LONDRES", "999", "LONDRES"}};
  for (const Cas& c : cas) {
    EXPECT_EQ(NomLieuGEP(c.ville, c.departement), c.nom);
    EXPECT_TRUE(RechercherLieuGEP(c.ville, c.departement, "132")) << c.nom;
    EXPECT_TRUE(RechercherLieuParNom(c.nom)) << c.nom;
  }
  EXPECT_TRUE(RechercherPaysGEP("132"));
  // No record names country 132 here, so it takes the name of the town it was met with.
  EXPECT_EQ(DonnerLibellePaysCourant(), "LONDRES");
  EXPECT_FALSE(RechercherLieuGEP("NULLEPART", "500", "100"));
  // A country that neither the base nor the work table knows is not made up from its code alone.
  EXPECT_FALSE(RechercherPaysGEP("777"));
  // A country F_TCDP names is created from it.
  TablesGEP()->Pays["216"] = {"216", "JAPON", "JAPONAISE"};
  // The lookup finds no such country in the base and makes it from the entry put in the work table
  // just above.
  EXPECT_TRUE(RechercherPaysGEP("216"));
  EXPECT_EQ(DonnerNationalitePaysCourant(), "JAPONAISE");
}

TEST_F(ImportGEP, TeachersOutsideTheSchoolWithoutServiceAreDeletedAfterTheBuild) {
  // GARDE has an address and a record in F_WIND, PART has neither, and SERVI has neither but
  // already teaches in the base.
  Fichier("F_IND.DBF", {"NUMIND", "AINOMU", "AIPREN", "AIADNO", "AIADNV", "AIADDV", "AIADBD"},
          {{"1", "GARDE", "Ana", "0000", "12", "RUE HAUTE", "LYON"},
           {"2", "PART", "Ben", "", "", "", ""},
           {"3", "SERVI", "Cal", "", "", "", ""}});
  Fichier("F_WIND.DBF", {"NUMIND"}, {{"1"}});
  Fichier("F_AGT.DBF", {"NUMIND", "FONCCO"}, {});
  const uint32_t servi = CreerP("SERVI");
  // The given name is changed on the current record, so the teacher is positioned first. Name and
  // given name must both match the file for the import to recognise SERVI.
  ASSERT_TRUE(RechercherProfesseur(TableProfesseur().IdentCourant()));
  ASSERT_TRUE(ModifierPrenomProfesseur("Cal"));
  // This service is what saves SERVI from the deletion at the end of the build, so the test stops
  // if it cannot be made.
  ASSERT_NE(CreerS(1, CreerM("FRANCAIS"), servi, CreerC("5A"), 0), 0u);
  EtatGEP().OptionsImportGEP = OGEP_Construction;
  ConstruireElementsGEP();
  ImporterDonneesGEP();
  EXPECT_TRUE(RechercherProfesseurParNom("GARDE", "Ana"));
  EXPECT_FALSE(RechercherProfesseurParNom("PART", "Ben"));
  EXPECT_TRUE(RechercherProfesseurParNom("SERVI", "Cal"));
}

TEST_F(ImportGEP, FamiliesKeepTheirGuardiansPhonesAndSecondAddressInMemory) {
  Fichier("F_ERE.DBF",
          {"ERENO", "ERENOM", "EREPRE", "EREADR", "ERECLD", "ERELCOM", "EREANOM", "EREAPRE", "EREAADR", "EREACLD",
           "EREALCOM", "ERETE:N", "ERENP1", "EREPP1", "EREEP1", "ERENP2", "EREPP2", "EREEP2", "ERENP3", "EREPP3"},
          {{"00012", "MARTIN", "Jos\xE9", "1 RUE HAUTE", "75001", "PARIS", "MARTIN", "Anne", "", "", "", "3", "MARTIN JOSE",
            "06 12 34 56 78", "01.23.45.67.89", "MARTIN ANNE", "01 40 00 00 00", "06-98-76-54-32", "VOISIN", "0611111111"},
           {"00013", "DURAND", "Paul", "2 RUE BASSE", "69000", "LYON", "DURAND", "Lea", "9 QUAI", "69000", "LYON", "0", "",
            "", "", "", "", "", "", ""},
           {"ABC", "X", "Y", "", "", "", "", "", "", "", "", "0", "", "", "", "", "", "", "", ""}});
  EtatGEP().OptionsImportGEP = OGEP_Construction;
  ConstruireElementsGEP();
  ImporterDonneesGEP();
  const auto& familles = TablesGEP()->Familles;
  // The family whose number is not numeric is kept too, under its text; only its number becomes 0.
  ASSERT_EQ(familles.size(), 3u);
  const TFamilleGEP& martin = familles.at("00012");
  // The key keeps its leading zeros while the stored number is 12, so searches must use the text
  // form.
  EXPECT_EQ(martin.Responsable.NumeroResponsableGEP, 12u);
  const TPersonneResponsable &jose = martin.Responsable.Personnes[0], &anne = martin.Responsable.Personnes[1];
  // The line named after José: the personal number starting with 06 is the mobile, stored
  // without its blanks; the work number goes to the office.
  EXPECT_EQ(jose.TelephonePortable.Lire(), "0612345678");
  EXPECT_EQ(jose.TelephoneBureau.Lire(), "0123456789");
  // A personal number that does not start with 06 goes to the home telephone.
  EXPECT_EQ(anne.TelephoneFixe.Lire(), "0140000000");
  EXPECT_EQ(anne.TelephonePortable.Lire(), "0698765432");  // a work 06 while the mobile is empty
  // The work number was taken as the mobile, so it must not be stored a second time here.
  EXPECT_TRUE(anne.TelephoneBureau.EstVide());
  EXPECT_EQ(martin.Telephones[2].Personnel, "0611111111");  // a line of nobody: kept for the student only
  EXPECT_EQ(jose.NombreEnfantsACharge, 3);
  // The second person at the first one's address (nothing of hers given) has her first flag clear;
  // at another address, set.
  EXPECT_TRUE(martin.Options[0][0] && martin.Options[0][1]);
  // Anne's address columns are empty, which counts as living at the first person's address.
  EXPECT_FALSE(martin.Options[1][0]);
  EXPECT_TRUE(familles.at("00013").Options[1][0]);
  EXPECT_FALSE(familles.at("00013").Options[1][1]);
  EXPECT_EQ(familles.at("ABC").Responsable.NumeroResponsableGEP, 0u);
}

TEST_F(ImportGEP, TheAbsenceImportGivesGEPNumbersToStudentsOfOneOrSeveralGivenNames) {
  Creer("MARTIN", "Jean", EncoderDate(2012, 3, 15));
  Creer("DURAND", "Marie Claire", EncoderDate(2012, 5, 1));
  EtatGEP().CodeEtablissementGEP = "0750001A";
  Fichier("F_UAA.DBF", {"UAARNE"}, {{"0750001A"}});
  // These files hold no record but must exist, since a data set lacking a file it needs is treated
  // as missing.
  Fichier("F_NOMA.DBF", {"X"}, {});
  Fichier("F_CALEND.DBF", {"X"}, {});
  Fichier("F_EABS.DBF", {"X"}, {});
  // The first record matches by its first given name, the second by the whole of it. The third has
  // no class and the fourth a number that is not numeric; if they were accepted, they would change
  // the numbers given by the first two.
  Fichier("F_ELE.DBF", {"DIVCOD", "ELENOET", "ELENOM", "ELEPRE", "ELEDATNAIS:D"},
          {{"6A", "101", "MARTIN", "Jean Pierre", "20120315"},
           {"6A", "102", "DURAND", "Marie Claire", "20120501"},
           {"", "103", "MARTIN", "Jean", "20120315"},
           {"6A", "1X4", "DURAND", "Marie Claire", "20120501"}});
  EtatGEP().OptionsImportGEP = OGEP_Absences;
  ConstruireElementsGEP();
  ImporterDonneesGEP();
  ASSERT_TRUE(RechercherEleveParIdentite("MARTIN", "Jean", EncoderDate(2012, 3, 15)));
  // Still 101: the record without a class, which names the same student with number 103, has been
  // ignored.
  EXPECT_EQ(EleveCourant().ELENOET, 101u);
  EXPECT_EQ(EleveCourant().CodeRNE.Lire(), "0750001A");
  ASSERT_TRUE(RechercherEleveParIdentite("DURAND", "Marie Claire", EncoderDate(2012, 5, 1)));
  EXPECT_EQ(EleveCourant().ELENOET, 102u);
}

// Shared by the tests that write F_ELE. Each row must give ten values in this order, because the
// writer takes a value for each column without checking the row's length, and the two dates need
// eight digits.
const std::vector<std::string> kColonnesEleves = {"DIVCOD", "ELENOET", "ELENOM", "ELEPRE", "ELEDATNAIS:D", "ELEDSE:D",
                                                 "ELESEXE", "ERENO", "ELELI", "ELEALI"};

TEST_F(ImportGEP, ABuildCreatesStudentsOnceWithTheirFamilyAndLeavesKnownOnesAlone) {
  const uint32_t a = CreerC("6A");
  // Exists before the run, to tell a student that is recognised from one that is created.
  ASSERT_TRUE(CreerEleve("ANCIEN", "Paul", a, EncoderDate(2011, 1, 1)));
  ParametresBase().DebutAnneeScolaire = EncoderDate(2024, 9, 2);
  Fichier("F_CAL.DBF", {"X"}, {});
  Fichier("F_DIV.DBF", {"DIVCOD"}, {{"6A"}});
  Fichier("F_TABN.DBF", {"TABNAT", "TABCOD", "TABLIL", "TABLIC"}, {{"PC", "1", "PERE", "P"}});
  Fichier("F_ERE.DBF", {"ERENO", "ERENOM", "EREPRE", "EREANOM", "EREAPRE", "EREAADR"},
          {{"00012", "MARTIN", "Jo", "MARTIN", "Ana", "AILLEURS"}});
  // The first two records share the name and the first given name but not the birth date. ANCIEN
  // is already in the base, SANSCLASSE has no class, and the last one has a number that is not
  // numeric.
  Fichier("F_ELE.DBF", kColonnesEleves,
          {{"6A", "101", "MARTIN", "Jean Pierre", "20120315", "20000101", "M", "00012", "1", "X"},
           {"6A", "102", "MARTIN", "Jean", "20120920", "20000101", "M", "00012", "1", "1"},  // a namesake
           {"6A", "103", "ANCIEN", "Paul", "20110101", "20250110", "F", "", "", ""},
           {"", "104", "SANSCLASSE", "Eve", "20120101", "20000101", "F", "", "", ""},
           {"6A", "1X5", "MAUVAIS", "Num", "20120101", "20000101", "F", "", "", ""}});
  Fichier("F_GRO.DBF", {"GROCOD"}, {{"LATIN"}});
  // One membership for each of the two namesakes, and one in a group that F_GRO does not give.
  Fichier("F_EAG.DBF", {"GROCOD", "ELENOET"}, {{"LATIN", "101"}, {"LATIN", "102"}, {"GREC", "101"}});
  EtatGEP().OptionsImportGEP = OGEP_Construction;
  ConstruireElementsGEP();
  EtatGEP().CodeEtablissementGEP = "0750001A";  // as F_UAA gives it
  ImporterDonneesGEP();
  const TElevesGEP& eleves = TablesGEP()->Eleves;
  // The namesake is created but has no entry: its memberships and grades cannot find it.
  ASSERT_TRUE(RechercherEleveParIdentite("MARTIN", "Jean", EncoderDate(2012, 9, 20)));
  const uint32_t homonyme = TableEleve().NumeroCourant();
  // The entries are searched by GEP number, and null means that the number has none.
  EXPECT_EQ(eleves.Rechercher(102), nullptr);
  ASSERT_TRUE(RechercherEleveParIdentite("MARTIN", "Jean", EncoderDate(2012, 3, 15)));
  // Copied, because the searches that follow move the current student while these fields are still
  // being checked.
  const TArticleEleve jean = EleveCourant();
  ASSERT_NE(eleves.Rechercher(101), nullptr);
  EXPECT_EQ(eleves.Rechercher(101)->Eleve, TableEleve().NumeroCourant());
  EXPECT_EQ(jean.ELENOET, 101u);
  EXPECT_EQ(jean.CodeRNE.Lire(), "0750001A");
  // One guardian record for the family, the kinship of the first person through F_TABN.
  EXPECT_EQ(TableResponsable().Nombre(), 1u);
  EXPECT_NE(jean.Responsables, 0u);
  ASSERT_TRUE(PositionnerLienParenteSurLibelle("PERE"));
  EXPECT_EQ(jean.LienParente1, TableLienParente().NumeroCourant());
  ASSERT_TRUE(TableEleve().SurReference(homonyme, [] { return true; }));
  // The second person's address flag falls with a link code that is not 0, 1 or 2.
  EXPECT_FALSE(TablesGEP()->Familles.at("00012").Options[1][0]);
  // The known student keeps its sex but takes its leaving date and its GEP identity.
  ASSERT_TRUE(RechercherEleveParIdentite("ANCIEN", "Paul", EncoderDate(2011, 1, 1)));
  // The file says F, yet the sex already in the base is not touched.
  EXPECT_EQ(EleveCourant().Sexe, 0u);
  // The leaving date of the file, 10 January 2025, is written even on a student who was already
  // known.
  EXPECT_EQ(EleveCourant().DateSortie, EncoderDate(2025, 1, 10));
  EXPECT_EQ(EleveCourant().ELENOET, 103u);
  // Group memberships follow the GEP numbers of the entries: the namesake's is lost.
  ASSERT_TRUE(PositionnerGroupeSurNom("LATIN"));
  std::vector<uint32_t> latinistes;
  // (the year has moved to the default Monday since: no F_CAL record)
  const double debut = ParametresBase().DebutAnneeScolaire;
  EXPECT_EQ(JourDeSemaineIso(debut), 1);
  EXPECT_NE(debut, EncoderDate(2024, 9, 2));
  // A start plus 364 days covers the 52 weeks of the school year, so a membership made at its
  // beginning is found.
  TRelationGroupeEleve::DonnerElevesDeGroupe(TableGroupe().NumeroCourant(), latinistes, debut, debut + 364);
  // Both records named LATIN, but only number 101 leads to an entry and so to a student.
  EXPECT_EQ(latinistes, std::vector<uint32_t>{eleves.Rechercher(101)->Eleve});
  EXPECT_FALSE(RechercherEleveParIdentite("SANSCLASSE", "Eve", EncoderDate(2012, 1, 1)));
  EXPECT_FALSE(RechercherEleveParIdentite("MAUVAIS", "Num", EncoderDate(2012, 1, 1)));
}

TEST_F(ImportGEP, AnUnknownClassIsAskedOnceAndItsAnswerHoldsForTheRun) {
  CreerC("6A");
  // First a refusal, then an agreement, each with its own names so that the students and classes
  // of one turn cannot serve the other.
  for (const bool reponse : {false, true}) {
    int questions = 0;
    // Stands in for the question to the user and counts how often it is put.
    ServicesGEP().ImporterClassesInconnues.Installer("essai", [&] {
      ++questions;
      return reponse;
    });
    const std::string suffixe = reponse ? "OUI" : "NON";
    // Other GEP numbers each run: the same number would match the student of the run before.
    const std::string n = reponse ? "2" : "1";
    // Two classes are unknown, so a question put for each class would count 2. The third student,
    // in a known class, does not depend on the answer.
    Fichier("F_ELE.DBF", kColonnesEleves,
            {{"6Z" + suffixe, n + "1", "A" + suffixe, "Un", "20120101", "20000101", "F", "", "", ""},
             {"6Y" + suffixe, n + "2", "B" + suffixe, "Deux", "20120101", "20000101", "F", "", "", ""},
             {"6A", n + "3", "C" + suffixe, "Trois", "20120101", "20000101", "F", "", "", ""}});
    EtatGEP().OptionsImportGEP = OGEP_NouveauxEleves;
    ConstruireElementsGEP();
    // Emptied between the turns, because the work tables hold the entries of the run before.
    DetruireTablesGEP();
    CreerTablesGEP();
    ImporterDonneesGEP();
    EXPECT_EQ(questions, 1) << suffixe;
    EXPECT_EQ(RechercherEleveParIdentite("A" + suffixe, "Un", EncoderDate(2012, 1, 1)), reponse);
    // An agreement also creates the class itself, and a refusal leaves it out along with its
    // student.
    EXPECT_EQ(PositionnerClasseSurNom("6Y" + suffixe), reponse);
    // Refusing the unknown classes does not stop the import of the others.
    EXPECT_TRUE(RechercherEleveParIdentite("C" + suffixe, "Trois", EncoderDate(2012, 1, 1)));
    // The function refers to variables of this turn of the loop, so it is removed before they go.
    ServicesGEP().ImporterClassesInconnues.Vider();
  }
}

TEST_F(ImportGEP, ANewStudentMatchedByItsGEPNumberIsHandedToTheCorrespondenceWindow) {
  const uint32_t a = CreerC("6A");
  ASSERT_TRUE(CreerEleve("DUPONT", "Marc", a, EncoderDate(2012, 2, 2)));
  TArticleEleve dupont = EleveCourant();
  // The number is set on a copy of the current record, which is then written back whole.
  dupont.ELENOET = 77;
  ASSERT_TRUE(ModifierArticleEleve(dupont, false));
  // Counted before the import, to show that the record spelled DUPOND adds no student.
  const uint32_t avant = TableEleve().Nombre();
  // Spelled otherwise in GEP: not found by identity, found by its GEP number.
  Fichier("F_ELE.DBF", kColonnesEleves, {{"6A", "77", "DUPOND", "Marc", "20120202", "20000101", "M", "", "", ""}});
  EtatGEP().OptionsImportGEP = OGEP_NouveauxEleves;
  ConstruireElementsGEP();
  ImporterDonneesGEP();
  EXPECT_EQ(TableEleve().Nombre(), avant);
  ASSERT_NE(TableNouveauxEleves(), nullptr);
  EXPECT_EQ(DonnerNombreArticlesXi(TableNouveauxEleves()), 1u);
  ASSERT_NE(TablesGEP()->Eleves.Rechercher(77), nullptr);
  // The entry is marked as an entrant: the decision is left to the window instead of being taken
  // by the run.
  EXPECT_TRUE(TablesGEP()->Eleves.Rechercher(77)->Entrant);
  // The import has made these tables, and the fixture's TearDown does not release them.
  DetruireTablesElevesEntrants();
  DetruireTableElevesARapprocher();
}

// The student update with its guardians: what the window does around the run (the students
// present, the guardians set aside and restored) is done here by hand.
class MiseAJourGEP : public ImportGEP {
 protected:
  void AvantBase() override {
    ImportGEP::AvantBase();
    InitialiserTelephoneEleve();
  }
  void SetUp() override {
    ImportGEP::SetUp();
    // Made after the parent's setup and destroyed before its teardown, so the base is there as
    // long as they are.
    CreerTablesChangementsClasse();
  }
  void TearDown() override {
    DetruireTablesChangementsClasse();
    // A global list filled by Importer; the next test would otherwise find students of this one in
    // it.
    ElevesPresentsAvantImport().clear();
    ImportGEP::TearDown();
  }
  // A guardian record of one person, its GEP number and its clear password; its record number.
  static uint32_t Famille(const std::string& nom, uint32_t numeroGEP, const std::string& motDePasse,
                          const std::string& email) {
    TArticleResponsable r;
    InitialiserArticleResponsable(r);
    r.NumeroResponsableGEP = numeroGEP;
    r.Personnes[0].Nom.Ecrire(nom);
    r.Personnes[0].Prenom.Ecrire("Jo");
    r.Personnes[0].EMail.Ecrire(email);
    // The imported family 00012 gives no home number, so this one shows whether the former value
    // is kept.
    r.Personnes[0].TelephoneFixe.Ecrire("0140000000");
    // The field takes the coded form, cut at 16 characters. The passwords used here have 12
    // characters and decode whole from it; a longer one might not.
    r.Personnes[0].MotDePasse.Ecrire(TMotDePasse::CoderTexte(motDePasse).substr(0, 16));
    return CreerResponsable(r) ? TableResponsable().NumeroCourant() : 0;
  }
  static uint32_t EleveAvecFamille(const std::string& nom, uint32_t classe, uint32_t famille) {
    if (!CreerEleve(nom, "Marc", classe, EncoderDate(2012, 2, 2))) return 0;
    // Acts on the current student, so it must follow the creation directly.
    ModifierResponsableEleve(famille, false);
    // Gives the identifier and not the record number, as the list of students present holds
    // identifiers. A failed creation gives 0.
    return TableEleve().IdentCourant();
  }
  static TPersonneResponsable PremiereDeEleve(uint32_t ident) {
    TPersonneResponsable p{};
    // Leaves this student current after the call, which a caller may rely on to read the student's
    // other fields.
    EXPECT_TRUE(TableEleve().RechercherParIdent(ident));
    TableResponsable().SurReference(EleveCourant().Responsables, [&] {
      // Copied out while the guardian's record is current; the caller gets an empty person if the
      // student has no guardian.
      p = ResponsableCourant().Personnes[0];
      return true;
    });
    return p;
  }
  void Importer(bool scolarite) {
    Fichier("F_TABN.DBF", {"TABNAT", "TABCOD", "TABLIL", "TABLIC"}, {{"PC", "1", "PERE", "P"}});
    Fichier("F_DIV.DBF", {"DIVCOD"}, {{"6A"}, {"6B"}});
    Fichier("F_GRO.DBF", {"GROCOD"}, {{"LATIN"}});
    // Number 00012 is the family the base already knows as 12. Number 00013 matches none of the
    // records that Famille makes.
    Fichier("F_ERE.DBF", {"ERENO", "ERENOM", "EREPRE", "ERENP1", "EREPP1"},
            {{"00012", "MARTIN", "Jo", "", ""}, {"00013", "DURAND", "Jo", "DURAND JO", "0612345678"}});
    // DUPONT comes back in another class, SEUL in the same one with another family, and INCONNU is
    // not in the base.
    Fichier("F_ELE.DBF", kColonnesEleves,
            {{"6B", "201", "DUPONT", "Marc", "20120202", "20000101", "M", "00012", "1", ""},
             {"6A", "202", "SEUL", "Marc", "20120202", "20000101", "M", "00013", "1", ""},
             {"6A", "203", "INCONNU", "Marc", "20120202", "20000101", "M", "00013", "1", ""}});
    Fichier("F_EAG.DBF", {"GROCOD", "ELENOET"}, {{"LATIN", "201"}, {"GREC", "202"}, {"LATIN", "203"}});
    EtatGEP().OptionsImportGEP = OGEP_MajEleves;
    ConstruireElementsGEP();
    // Unchecking the schooling leaves the guardians of the same file to be imported. It is done
    // after the build, which makes the elements anew.
    ElementsPlanImport()[RechercherElementGEP(3, "Scolarit\xE9")].Selectionne = scolarite;
    // The students already there, as the import lists them before it starts.
    ElevesPresentsAvantImport().clear();
    // Returning false goes on to the next student, so the whole table is listed.
    TableEleve().Parcourir([] {
      ElevesPresentsAvantImport().push_back(TableEleve().IdentCourant());
      return false;
    });
    // The order matters: the former guardians are set aside before the reading brings the new
    // ones, and given back afterwards to the students whom the files did not name.
    MettreDeCoteResponsablesGEP();
    ImporterDonneesGEP();
    RetablirResponsablesElevesGEP();
  }
};

TEST_F(MiseAJourGEP, TheSameFamilyKeepsItsSecretsAnotherOneDoesNotAndStudentsNotMetKeepTheirGuardian) {
  const uint32_t a = CreerC("6A");
  CreerC("6B");
  CreerG("LATIN");
  // Three cases: number 12 is in the file, 77 belongs to a student who gets another family, and 99
  // belongs to two students whom the file does not name.
  const uint32_t martin = Famille("MARTIN", 12, "SECRETMARTIN", "martin@exemple.fr");
  const uint32_t autre = Famille("AUTRE", 77, "SECRETAUTRES", "autre@exemple.fr");
  const uint32_t absent = Famille("ABSENT", 99, "SECRETABSENT", "absent@exemple.fr");
  std::string loginMartin;
  // Read before the import, which replaces the guardian's record and would leave nothing to
  // compare with.
  TableResponsable().SurReference(martin, [&] { return loginMartin = ResponsableCourant().Personnes[0].Identifiant.Lire(), true; });
  // The four start in 6A, and FRERE and SOEUR share one guardian record from the beginning.
  const uint32_t dupont = EleveAvecFamille("DUPONT", a, martin), seul = EleveAvecFamille("SEUL", a, autre),
                 frere = EleveAvecFamille("FRERE", a, absent), soeur = EleveAvecFamille("SOEUR", a, absent);
  Importer(true);

  // The same family (the former record's identifier is ERENO): password, login, e-mail and the
  // home number GEP does not give are kept; the name is GEP's.
  const TPersonneResponsable jo = PremiereDeEleve(dupont);
  EXPECT_EQ(jo.Nom.Lire(), "MARTIN");
  EXPECT_EQ(TCustomCodage::DecoderTexte(jo.MotDePasse.Lire()), "SECRETMARTIN");
  // Compared once decoded, since what must be kept is the login itself.
  EXPECT_EQ(TCustomCodage::DecoderTexte(jo.Identifiant.Lire()), TCustomCodage::DecoderTexte(loginMartin));
  EXPECT_EQ(jo.EMail.Lire(), "martin@exemple.fr");
  EXPECT_EQ(jo.TelephoneFixe.Lire(), "0140000000");
  ASSERT_TRUE(PositionnerLienParenteSurLibelle("PERE"));
  ASSERT_TRUE(TableEleve().RechercherParIdent(dupont));
  EXPECT_EQ(EleveCourant().LienParente1, TableLienParente().NumeroCourant());
  // The file gives link code 1, which stands for rank 2.
  EXPECT_EQ(TablesGEP()->Familles.at("00012").Liens[0], 2u);
  // Another family: nothing of the former person, a password of its own, GEP's mobile.
  const TPersonneResponsable durand = PremiereDeEleve(seul);
  EXPECT_EQ(durand.Nom.Lire(), "DURAND");
  // The former password must not pass to another person, and the check after it makes sure that
  // the new one is not simply empty.
  EXPECT_NE(TCustomCodage::DecoderTexte(durand.MotDePasse.Lire()), "SECRETAUTRES");
  EXPECT_FALSE(TCustomCodage::DecoderTexte(durand.MotDePasse.Lire()).empty());
  EXPECT_TRUE(durand.EMail.EstVide());
  EXPECT_EQ(durand.TelephonePortable.Lire(), "0612345678");
  ASSERT_TRUE(TableEleve().RechercherParIdent(seul));
  EXPECT_EQ(CompterTelephonesEleveCourant(), 1u);
  // Brother and sister GEP does not name get one copy of their former record back.
  const TPersonneResponsable copie = PremiereDeEleve(frere);
  EXPECT_EQ(copie.Nom.Lire(), "ABSENT");
  EXPECT_EQ(TCustomCodage::DecoderTexte(copie.MotDePasse.Lire()), "SECRETABSENT");
  // Still about the brother: PremiereDeEleve has left him as the current student.
  const uint32_t responsableFrere = EleveCourant().Responsables;
  ASSERT_TRUE(TableEleve().RechercherParIdent(soeur));
  // The same record number for both, so a change made for one child holds for the other.
  EXPECT_EQ(EleveCourant().Responsables, responsableFrere);
  // MARTIN, DURAND and the one record shared by brother and sister; the records set aside are not
  // left behind as extras.
  EXPECT_EQ(TableResponsable().Nombre(), 3u);

  // The class change goes to the class-change window; the memberships of the students met.
  EXPECT_EQ(DonnerNombreArticlesXi(TableChangementsClasseEleves()), 2u);
  // GREC does not exist, so it is not listed even though a student is recorded in it.
  EXPECT_EQ(TablesGEP()->GroupesGEP, std::vector<std::string>{"LATIN"});
  // Of the three records of F_EAG, one names an unknown group and another a student who is not in
  // the base.
  ASSERT_EQ(TablesGEP()->GroupesElevesGEP.size(), 1u);
  EXPECT_EQ(TablesGEP()->GroupesElevesGEP[0].Eleve, dupont);
  // The updated students are keyed by GEP number and lead to the student's identifier.
  EXPECT_EQ(TablesGEP()->ElevesMAJ.at(201).Eleve, dupont);
  // Only the students not met are left for the former students' window.
  EXPECT_EQ(ElevesPresentsAvantImport(), (std::vector<uint32_t>{frere, soeur}));
}

TEST_F(MiseAJourGEP, WithoutTheSchoolingOnlyTheGuardiansChange) {
  const uint32_t a = CreerC("6A");
  CreerC("6B");
  // Already in 6A while the file says 6B, so a class change would be noted if the schooling were
  // read.
  const uint32_t dupont = EleveAvecFamille("DUPONT", a, Famille("MARTIN", 12, "SECRETMARTIN", ""));
  Importer(false);
  EXPECT_EQ(DonnerNombreArticlesXi(TableChangementsClasseEleves()), 0u);
  EXPECT_TRUE(TablesGEP()->ElevesMAJ.empty());
  ASSERT_TRUE(TableEleve().RechercherParIdent(dupont));
  // Even the GEP number is left out: it belongs to the schooling part of the update.
  EXPECT_EQ(EleveCourant().ELENOET, 0u);
  // The guardian goes through the update all the same and keeps the password, as in the full case.
  EXPECT_EQ(TCustomCodage::DecoderTexte(PremiereDeEleve(dupont).MotDePasse.Lire()), "SECRETMARTIN");
}

// The calendar and absence readers against a base with sequences, holidays and reasons.
class CalendrierGEP : public ImportGEP {
 protected:
  void AvantBase() override {
    ImportGEP::AvantBase();
    InitialiserSequenceAbsence();
    InitialiserSequence();
    InitialiserJourFerie();
    InitialiserMotifAbsence();
    InitialiserMotifRetard();
  }
  void SetUp() override {
    ImportGEP::SetUp();
    InstallerLecteursCalendrierGEP();
  }
  // One reader over one file written, as a run reads it.
  void Lire(const std::string& fichier, const std::string& lecteur) {
    // No graph is involved, so the state the reader needs must be set by the test. An unknown
    // reader name throws here instead of reading nothing.
    LireFichierDBase(dossier_ / fichier, LecteursGEP().at(lecteur));
  }
};

TEST_F(CalendrierGEP, TheOpenWeekOfTheSmallestCodeStartsTheYearWhateverTheOrder) {
  // Code 3 wins among the open weeks although it comes second, and codes are compared as numbers,
  // since 12 would come before 3 as text. The closed week 1 and the record without a code are
  // passed over, even with earlier dates.
  Fichier("F_CAL.DBF", {"SEMOUV", "SEMCOD", "SEMDEB:D"},
          {{"T", "12", "20240909"}, {"T", "3", "20240902"}, {"F", "1", "20240826"}, {"T", "7", "20240916"},
           {"T", "", "20240819"}});
  // The highest value possible, so that the first open week read is always smaller; it is set by
  // hand because the reader is called alone.
  EtatGEP().SemainePremierJour = UINT32_MAX;
  Lire("F_CAL.DBF", "LirePremierJourGEP");
  EXPECT_EQ(ParametresBase().DebutAnneeScolaire, EncoderDate(2024, 9, 2));
  EXPECT_EQ(EtatGEP().SemainePremierJour, 3u);
}

TEST_F(CalendrierGEP, HolidaysFallInTheRightYearAndADamagedWorkedFlagIsToldOncePerFile) {
  // The file gives a day and a month without a year, so these two dates decide the year: November
  // falls in 2024, May in 2025.
  ParametresBase().DebutAnneeScolaire = EncoderDate(2024, 9, 2);
  ParametresBase().FinAnneeScolaire = EncoderDate(2025, 7, 5);
  // Cleared so that the days found worked afterwards come from the file.
  for (uint8_t& jour : ParametresBase().JoursOuvres) jour = 0;
  Fichier("F_CALEND.DBF", {"MOIS", "JOUR", "OUVRABLE"},
          {{"11", "1", "F"},    // a holiday this year
           {"5", "8", "F"},     // before September: next year
           {"2", "29", "F"},    // 2025 has no 29 February
           {"9", "4", "T"},     // a worked Wednesday
           {"9", "5", "?"},     // damaged: worked (Thursday), told
           {"9", "6", "X"},     // damaged again: not told twice
           {"8", "20", "F"}});  // 20 August 2025, after the year's end: its Wednesday worked
  Lire("F_CALEND.DBF", "LireJoursFeriesGEP");
  EXPECT_TRUE(EstJourFerie(EncoderDate(2024, 11, 1)));
  EXPECT_TRUE(EstJourFerie(EncoderDate(2025, 5, 8)));
  // The same day a year earlier lies before the school year and must not be marked.
  EXPECT_FALSE(EstJourFerie(EncoderDate(2024, 5, 8)));
  EXPECT_FALSE(EstJourFerie(EncoderDate(2025, 8, 20)));
  EXPECT_FALSE(EstJourFerie(EncoderDate(2024, 9, 5)));
  uint32_t feries = 0;
  // The comma counts the day and returns false, which goes on to the next one.
  ParcourirJoursFeries([&] { return ++feries, false; });
  EXPECT_EQ(feries, 2u);
  // Monday is at 0. 4, 5 and 6 September 2024 are a Wednesday, a Thursday and a Friday, the last
  // two taken as worked despite their damaged flag.
  const uint8_t attendus[7] = {0, 0, 1, 1, 1, 0, 0};
  for (int j = 0; j < 7; ++j) EXPECT_EQ(ParametresBase().JoursOuvres[j], attendus[j]) << j;
  // Two flags are damaged in the file and a single message is shown.
  EXPECT_EQ(messages_.Messages.size(), 1u);
}

TEST_F(CalendrierGEP, LatenessIsCountedFromItsSequenceAndAbsencesWaitWithTheirReason) {
  const uint32_t a = CreerC("6A");
  ASSERT_TRUE(CreerEleve("MARTIN", "Jean", a, EncoderDate(2012, 3, 15)));
  TArticleEleve jean = EleveCourant();
  jean.ELENOET = 101;
  // The absences name a student by GEP number, so number and school code are put on the student,
  // and the same school code in the run's state.
  jean.CodeRNE.Ecrire("0750001A");
  ASSERT_TRUE(ModifierArticleEleve(jean, false));
  const uint32_t numero = TableEleve().NumeroCourant();
  EtatGEP().CodeEtablissementGEP = "0750001A";
  // Type S describes a sequence with its hours and type M a reason, both in the same file.
  Fichier("F_NOMA.DBF", {"TYPE", "CODE", "LIB_COURT", "LIB_LONG", "HEURE_DEB", "HEURE_FIN", "CHOIX"},
          {{"S", "M1", "", "Matin 1", "08:00", "09:00", "M"}, {"M", "MA", "MALADIE", "Maladie", "", "", "X"}});
  // Read before the absences, which need the start of the sequence to count the minutes and the
  // reason to refer to.
  Lire("F_NOMA.DBF", "LireSequencesGEP");
  ASSERT_NE(DonnerHeureSequenceAbsence("M1", true), 0);
  Fichier("F_EABS.DBF", {"ABSTYPE", "ELENOET", "ABSSEQD", "ABSDATD:D", "ABSSEQF", "ABSDATF:D", "ABSHEUR", "ABSMOTI"},
          {{"R", "101", "M1", "20241003", "", "20241003", "8H15", ""},
           {"R", "101", "M1", "20241004", "", "20241004", "21h30", ""},   // 13:30 after: 0
           {"R", "101", "M1", "20241007", "", "20241007", "815", ""},     // no separator: dropped
           {"A", "101", "M1", "20241008", "M1", "20241009", "", "MA"},
           {"A", "101", "", "20241010", "M1", "20241010", "", ""},        // no start sequence
           {"A", "999", "M1", "20241010", "M1", "20241010", "", ""}});    // unknown student
  Lire("F_EABS.DBF", "LireAbsencesGEP");
  const std::vector<TAbsenceGEP>& absences = TablesGEP()->Absences;
  // Three of the six records wait: two latenesses and one absence.
  ASSERT_EQ(absences.size(), 3u);
  EXPECT_FALSE(absences[0].Absence);
  // From 8:00, the start of M1, to 8H15 is 15 minutes; the separator may be a capital or a small
  // h.
  EXPECT_EQ(absences[0].MinutesRetard, 15);
  EXPECT_EQ(absences[0].Eleve, numero);
  EXPECT_EQ(absences[1].MinutesRetard, 0);
  EXPECT_TRUE(absences[2].Absence);
  EXPECT_EQ(absences[2].DateFin, EncoderDate(2024, 10, 9));
  EXPECT_EQ(absences[2].SequenceFin, "M1");
  ASSERT_NE(absences[2].Motif, 0u);
  // The label of the reason is the short one of the file, MALADIE, not the long one.
  EXPECT_EQ(DonnerLibelleMotifAbsence(absences[2].Motif), "MALADIE");
}

// The wishes' reference against a base with the orientation tables.
class VoeuxGEP : public ImportGEP {
 protected:
  void AvantBase() override {
    ImportGEP::AvantBase();
    InitialiserEtablissementAccueil();
    InitialiserOrientation();
    InitialiserNature();
    InitialiserLV1();
    InitialiserSpecialite();
    InitialiserOptionOrientation();
    InitialiserRelationOrientationNiveau();
    InitialiserRelationOrientationEtablissementAccueil();
    InitialiserRelationEtablissementAccueilLV1();
    InitialiserRelationSpecialiteEtablissementAccueil();
    InitialiserRelationSpecialiteOption();
    InitialiserRelationOptionEtablissementAccueil();
  }
  void SetUp() override {
    ImportGEP::SetUp();
    // The structure and student readers come from the parent; the one for the wishes has to be
    // added by name.
    LecteursGEP()["LireVoeuxGEP"] = LireVoeuxGEP;
  }
  void TearDown() override {
    // The program folder is global, and one test points it at its own files.
    DefinirRepertoireProgramme(repertoire_);
    ImportGEP::TearDown();
  }
  // LIBVOEU: school code (8), orientation (6), four options (5), town, school name (20 each),
  // speciality (40).
  static std::string Libelle(const std::string& code, const std::string& orientation, const std::string& option1,
                             const std::string& nom, const std::string& specialite = "") {
    // Pads or cuts a text to its exact width. One character too many would shift every field
    // behind it.
    const auto cadrer = [](const std::string& t, size_t n) { return (t + std::string(n, ' ')).substr(0, n); };
    // The widths add up to 8 + 6 + 5 + 15 + 20 + 20 + 40 = 114, the width given to LIBVOEU. The 15
    // blanks are the second, third and fourth options.
    return cadrer(code, 8) + cadrer(orientation, 6) + cadrer(option1, 5) + cadrer("", 15) + cadrer("LYON", 20) +
           cadrer(nom, 20) + cadrer(specialite, 40);
  }
  static uint32_t NatureDe(const std::string& orientation) {
    uint32_t nature = 0;
    // Goes through the links between orientations and levels until one leads to this label, and
    // returns its nature. Returning true stops the walk, and 0 means that no link was found.
    TableRelationOrientationNiveau().Parcourir([&] {
      const auto& r = ArticleDe<TArticleRelationOrientationNiveau>(TableRelationOrientationNiveau());
      if (TableOrientation().SurReference(r.Orientation, [&] { return OrientationCourante().Libelle.Lire() == orientation; }))
        nature = r.Nature;
      return nature != 0;
    });
    return nature;
  }
  // Read when the fixture is built, so before a test can change it.
  std::string repertoire_ = DonnerRepertoireProgramme();
};

TEST_F(VoeuxGEP, WishesFileTheirOrientationsUnderTheirLevelWithTheirNatureAndLinkThemOnce) {
  Fichier("F_3NVOEU.DBF", {"LIBVOEU:C114", "LV1VOEU:C25"},
          {{Libelle("0690002B", "3G", "", "LYCEE DU PARC"), "ANGLAALLEM"},
           {Libelle("0690002B", "2GT", "LATIN", "LYCEE DU PARC", "SCIENCES"), ""},
           {Libelle("0690002B", "2GT", "LATIN", "LYCEE DU PARC", "SCIENCES"), ""},  // again: nothing new
           {Libelle("", "2GT", "", "SANS CODE"), ""},
           {Libelle("0690003C", "", "", "SANS ORIENTATION"), ""}});
  // The name is in lower case, which the search for files accepts.
  Fichier("f_pnvoeu.dbf", {"LIBVOEU:C114", "LV1VOEU:C25"}, {{Libelle("0690004D", "1STMG", "", "LYCEE VOISIN"), ""}});
  EtatGEP().OptionsImportGEP = OGEP_Orientations;
  ConstruireElementsGEP();
  ImporterDonneesGEP();
  ASSERT_EQ(TablesGEP()->Voeux.size(), 4u);
  // Reading the files only gathers the wishes in memory; the orientation tables are filled by this
  // call, which must therefore come after the import.
  AppliquerVoeuxGEP();
  // Schools 0690002B and 0690004D. The record without an orientation does not bring 0690003C in.
  EXPECT_EQ(TableEtablissementDAccueil().Nombre(), 2u);
  // 3G, 2GT and 1STMG: the wish written twice gives one orientation, and one link to its school.
  EXPECT_EQ(TableOrientation().Nombre(), 3u);
  EXPECT_EQ(TableRelationOrientationEtablissementAccueil().Nombre(), 3u);
  EXPECT_EQ(TableSpecialite().Nombre(), 1u);
  EXPECT_EQ(TableRelationSpecialiteOption().Nombre(), 1u);
  EXPECT_EQ(TableRelationOptionEtablissementAccueil().Nombre(), 1u);
  // Ten characters of languages are two languages.
  EXPECT_EQ(TableLV1().Nombre(), 2u);
  // The languages ANGLA and ALLEM are both linked to the school of their record.
  EXPECT_EQ(TableRelationEtablissementAccueilLV1().Nombre(), 2u);
  // "3G" repeats; the first-year file's rows are filed under "4EME".
  ASSERT_NE(NatureDe("3G"), 0u);
  EXPECT_EQ(TableNature().SurReference(NatureDe("3G"), [] { return NatureCourante().Libelle.Lire() == "Redoublement"; }), true);
  EXPECT_EQ(TableNature().SurReference(NatureDe("2GT"), [] { return NatureCourante().Libelle.Lire() == "Passage"; }), true);
  ASSERT_TRUE(PositionnerNiveauSurNom("4EME"));
  const uint32_t quatrieme = TableNiveau().NumeroCourant();
  bool sousQuatrieme = false;
  // Returning false visits the whole table, since the link sought may come after others of the
  // same kind.
  TableRelationOrientationNiveau().Parcourir([&] {
    const auto& r = ArticleDe<TArticleRelationOrientationNiveau>(TableRelationOrientationNiveau());
    if (r.Niveau == quatrieme)
      sousQuatrieme = TableOrientation().SurReference(r.Orientation, [] { return OrientationCourante().Libelle.Lire() == "1STMG"; });
    return false;
  });
  EXPECT_TRUE(sousQuatrieme);
}

TEST_F(VoeuxGEP, TheReferenceFileOfTheProgramFolderFilesItsRowsUnderTheirLevelAndADamagedOneChangesNothing) {
  // The program folder is given with a separator at its end and now leads to the test's own
  // reference file.
  DefinirRepertoireProgramme(dossier_.Chemin.string() + "/");
  Fichier("Orientations.dbf", {"NIV", "ORT", "OP1", "OP2", "SPE", "CYC", "NAT"},
          {{"3", "2GT", "", "", "", "2", "Passage"}, {"3", "2GT", "", "", "", "2", "Passage"}});
  ChargerOrientationsReference();
  // The file says 3 and the level is named 3EME.
  ASSERT_TRUE(PositionnerNiveauSurNom("3EME"));
  const uint32_t troisieme = TableNiveau().NumeroCourant();
  EXPECT_EQ(TableOrientation().Nombre(), 1u);
  // Two identical records give one orientation and one link.
  ASSERT_EQ(TableRelationOrientationNiveau().Nombre(), 1u);
  TableRelationOrientationNiveau().Parcourir([&] {
    EXPECT_EQ(ArticleDe<TArticleRelationOrientationNiveau>(TableRelationOrientationNiveau()).Niveau, troisieme);
    return false;
  });
  // Run again (at the next opening): found, not duplicated.
  ChargerOrientationsReference();
  EXPECT_EQ(TableOrientation().Nombre(), 1u);
  {
    std::ofstream abime(dossier_ / "Orientations.dbf", std::ios::binary);
    // Replaces the good file by a header that announces far more records than the file holds.
    abime << std::string("\x03\x5F\x04\x1C\xFF\xFF\x00\x00", 8) << std::string(40, '\0');
  }
  // A damaged reference must neither stop the program at its opening nor remove what an earlier
  // reading brought.
  EXPECT_NO_THROW(ChargerOrientationsReference());
  EXPECT_EQ(TableOrientation().Nombre(), 1u);
}

TEST_F(ImportGEP, ServicesNeedTheirSubjectTeacherAndClassOrGroupAndAClassServiceIsItsOwnParent) {
  // The parent installs the structure and student readers only; the services have theirs added
  // here.
  InstallerLecteursServicesGEP();
  Fichier("F_TMT.DBF", {"MATIMN", "MATILC"}, {{"MATHS", "MATHEMATIQUES"}, {"LATIN", "LANGUE LATINE"}});
  Fichier("F_AGT.DBF", {"NUMIND", "FONCCO"}, {{"1", "ENS"}});
  Fichier("F_IND.DBF", {"NUMIND", "AINOMU", "AIPREN", "AICIVI"}, {{"1", "MARTIN", "Anne", "MME"}});
  Fichier("F_DIV.DBF", {"DIVCOD", "NUMIND"}, {{"6A", ""}});
  Fichier("F_GRO.DBF", {"GROCOD"}, {{"LATIN"}});
  // ELSTTY tells how to read ELSTCO: D names a class and G a group. Only the first two records
  // find their subject, their teacher and their class or group.
  Fichier("F_MEN.DBF", {"MATIMN", "NUMIND", "ELSTTY", "ELSTCO"},
          {{"MATHS", "1", "D", "6A"},
           {"LATIN O", "1", "G", "LATIN"},  // the option's "O" dropped
           {"MATHS", "9", "D", "6A"},       // a person F_IND does not hold
           {"ZOO", "1", "D", "6A"},         // no such subject, with or without its "O"
           {"MATHS", "1", "D", "6Z"}});     // no such class
  EtatGEP().OptionsImportGEP = OGEP_Construction;
  ConstruireElementsGEP();
  ImporterDonneesGEP();
  ASSERT_EQ(TableService().Nombre(), 2u);
  ASSERT_TRUE(PositionnerClasseSurNom("6A"));
  const uint32_t a = TableClasse().NumeroCourant();
  bool classe = false, groupe = false;
  TableService().Parcourir([&] {
    const TArticleService& s = ServiceCourant();
    // A class service names itself as its parent, so Pere holds its own identifier and not 0.
    if (s.Classe == a) classe = s.Pere == s.Ident;
    if (s.Groupe != 0) groupe = true;
    return false;
  });
  EXPECT_TRUE(classe);
  EXPECT_TRUE(groupe);
  // Holding a service marks the person as one to keep.
  EXPECT_TRUE(TablesGEP()->Individus.at("1").Conserve);
}

// Assignments and grades against a base with the grade tables.
class NotesGEP : public ImportGEP {
 protected:
  void AvantBase() override {
    ImportGEP::AvantBase();
    // The hooks are kept before the tables that go with them are opened, as TearDown gives them
    // back; those of the coefficients are kept further down in the same way.
    crochetsDevoir_ = CrochetsDevoir();
    InitialiserPeriode();
    InitialiserSousMatiere();
    InitialiserRelationPeriodeService();
    InitialiserDevoir();
    InitialiserRelationDevoirService();
    InitialiserNoteDEleve();
    crochetsCoefficient_ = CrochetsCoefficient();
    InitialiserSimulation();
    InitialiserCoefficient();
  }
  void SetUp() override {
    ImportGEP::SetUp();
    InstallerLecteursServicesGEP();
  }
  void TearDown() override {
    // The separator belongs to the whole process, and a comma left behind would change how later
    // tests read numbers.
    ReglagesRegionaux().SeparateurDecimal = separateur_;
    ImportGEP::TearDown();
    for (uint32_t famille : {0x1B0000u, 0x2E0000u, 0x340000u, 0x350000u, 0x380000u, 0x180000u, 0x290000u, 0x300000u,
                             0x3B0000u, 0x3C0000u, 0x3D0000u})
      EnregistrerFamilleRequetes(famille, 0, nullptr);
    CrochetsDevoir() = crochetsDevoir_;
    CrochetsCoefficient() = crochetsCoefficient_;
  }
  TCrochetsDevoir crochetsDevoir_;
  TCrochetsCoefficient crochetsCoefficient_;
  // Taken when the fixture is built, before the test below changes it.
  char separateur_ = ReglagesRegionaux().SeparateurDecimal;
};

TEST_F(NotesGEP, OneAssignmentPerClassForOneNumberAndGradesWithAPointWhateverTheLocale) {
  // The files write their grades with a point; with a comma as the local separator, a reading that
  // followed the locale would fail on 12.5.
  ReglagesRegionaux().SeparateurDecimal = ',';
  Fichier("F_CAL.DBF", {"X"}, {});
  Fichier("F_TMT.DBF", {"MATIMN", "MATILC"}, {{"MATHS", "MATHEMATIQUES"}});
  Fichier("F_AGT.DBF", {"NUMIND", "FONCCO"}, {{"1", "ENS"}});
  Fichier("F_IND.DBF", {"NUMIND", "AINOMU", "AIPREN", "AICIVI"}, {{"1", "MARTIN", "Anne", "MME"}});
  Fichier("F_DIV.DBF", {"DIVCOD", "NUMIND"}, {{"6A", ""}, {"6B", ""}});
  Fichier("F_GRO.DBF", {"GROCOD"}, {{"LATIN"}});
  Fichier("F_MEN.DBF", {"MATIMN", "NUMIND", "ELSTTY", "ELSTCO"}, {{"MATHS", "1", "D", "6A"}, {"MATHS", "1", "D", "6B"}});
  Fichier("F_ENMEN.DBF", {"X"}, {});
  // One number in two classes makes two assignments, the repeated class adds none, and class 6C
  // does not exist.
  Fichier("F_ENCT.DBF", {"MATIDP", "DIVCOD", "ELSTTY", "ENCTNO", "ENPPNO", "ENCTCOEF:N", "ENCTDAT:D"},
          {{"MATHS", "6A", "D", "1", "T1", "2", "20241010"},
           {"MATHS", "6B", "D", "1", "T1", "2", "20241010"},
           {"MATHS", "6A", "D", "1", "T1", "2", "20241010"},   // the same class again: the first one
           {"MATHS", "6C", "D", "2", "T1", "1", "20241010"}});  // no such class
  Fichier("F_ELE.DBF", kColonnesEleves,
          {{"6A", "101", "AUBRY", "Lea", "20120101", "20000101", "F", "", "", ""},
           {"6B", "102", "BENOIT", "Max", "20120101", "20000101", "M", "", "", ""}});
  // A grade names its student, number and period but no class, so number 1 is not enough to tell
  // the two assignments apart. The third record has no assignment and the fourth no known student.
  Fichier("F_ENCN.DBF", {"ELENOET", "ENCTNO", "ENPPNO", "ENCNOTE"},
          {{"101", "1", "T1", "12.5"}, {"102", "1", "T1", "8"}, {"101", "2", "T1", "10"}, {"999", "1", "T1", "10"}});
  EtatGEP().OptionsImportGEP = OGEP_Construction;
  ConstruireElementsGEP();
  ImporterDonneesGEP();
  EXPECT_EQ(TableDevoir().Nombre(), 2u);
  ASSERT_EQ(TableNoteDEleve().Nombre(), 2u);
  ASSERT_TRUE(RechercherEleveParIdentite("AUBRY", "Lea", EncoderDate(2012, 1, 1)));
  const uint32_t lea = TableEleve().NumeroCourant();
  uint32_t devoirLea = 0;
  TableNoteDEleve().Parcourir([&] {
    const TArticleNoteDEleve& n = NoteDEleveCourante();
    if (n.Eleve == lea) {
      // 12.5 is stored as 12 and 50 hundredths.
      EXPECT_EQ(n.Note, ComposerNote(12, 50));
      devoirLea = n.Devoir;
    }
    return false;
  });
  ASSERT_NE(devoirLea, 0u);
  // The coefficient 2 is stored as 512, that is 2 x 256.
  EXPECT_TRUE(TableDevoir().SurReference(devoirLea, [] { return DevoirCourant().Coefficient == 512; }));
}

TEST_F(NotesGEP, GradingServicesGiveTheirCoefficientOrMakeTheMissingServiceButNeverWriteOne) {
  Fichier("F_TMT.DBF", {"MATIMN", "MATILC"}, {{"MATHS", "MATHEMATIQUES"}});
  Fichier("F_AGT.DBF", {"NUMIND", "FONCCO"}, {{"1", "ENS"}});
  Fichier("F_IND.DBF", {"NUMIND", "AINOMU", "AIPREN", "AICIVI"}, {{"1", "MARTIN", "Anne", "MME"}});
  Fichier("F_DIV.DBF", {"DIVCOD", "NUMIND"}, {{"6A", ""}, {"6B", ""}});
  Fichier("F_GRO.DBF", {"GROCOD"}, {{"LATIN"}});
  Fichier("F_MEN.DBF", {"MATIMN", "NUMIND", "ELSTTY", "ELSTCO"}, {{"MATHS", "1", "D", "6A"}});
  // MATICOEF is a text column here, which is how it can hold a sign instead of a number.
  Fichier("F_ENMEN.DBF", {"MATIDP", "MATISOU", "DIVCOD", "GROCOD", "NUMIND", "MATICOEF"},
          {{"MATHS", "", "6A", "", "1", "2.5"},     // the service of 6A: its coefficient
           {"MATHS", "", "6B", "", "1", ">"},       // none in 6B: made, 1.00 not written
           {"MATHS", "ORAL", "6A", "", "", "2"},    // a sub-service under 6A's, its teacher's
           {"MATHS", "", "6C", "", "1", "3"}});     // no such class
  Fichier("F_ENCT.DBF", {"X"}, {});
  EtatGEP().OptionsImportGEP = OGEP_Construction;
  ConstruireElementsGEP();
  ImporterDonneesGEP();
  // One coefficient for three services: only the service that already existed received the value
  // of its record.
  ASSERT_EQ(TableCoefficient().Nombre(), 1u);
  TableCoefficient().Parcourir([] {
    // 2.5 is stored as 2 and 50 hundredths, in the same form as a grade.
    EXPECT_EQ(CoefficientCourant().Coefficient, ComposerNote(2, 50));
    return false;
  });
  // The service of 6A from F_MEN, the one made for 6B and the sub-service for ORAL; class 6C gives
  // none.
  EXPECT_EQ(TableService().Nombre(), 3u);
  bool sousService = false;
  TableService().Parcourir([&] {
    // The sub-service is the one whose ServiceMatiere is 0. Its record names no teacher, so a
    // teacher found here comes from the service above it.
    if (ServiceCourant().ServiceMatiere == 0) sousService = ServiceCourant().Professeur != 0;
    return false;
  });
  EXPECT_TRUE(sousService);
}

TEST(LecteursGEP, TheFirstGivenNameStopsAtTheFirstBlank) {
  const std::pair<const char*, const char*> cas[] = {
      {"Jean Pierre", "Jean"}, {"Anne", "Anne"}, {"", ""}, {"Marie-Claire Eve", "Marie-Claire"}};
  // Only a blank ends the first given name, so a hyphenated one stays whole.
  for (const auto& [prenoms, premier] : cas) EXPECT_EQ(PremierPrenomGEP(prenoms), premier) << prenoms;
}

// Around a build's reading the worked days are the files' when they give some; files that give
// none leave the base's days as they were, the week's counts recomputed from them.
TEST_F(CalendrierGEP, ABuildKeepsTheFilesWorkedDaysOrTheBasesWhenTheFilesGiveNone) {
  struct Cas {
    const char* nom;
    std::array<uint8_t, 7> lus;  // what the reading sets
    std::array<uint8_t, 7> attendus;
  };
  const std::array<uint8_t, 7> base = {1, 1, 1, 1, 1, 0, 0};
  for (const Cas& c : {Cas{"none read", {}, base}, Cas{"six days read", {1, 1, 1, 1, 1, 1, 0}, {1, 1, 1, 1, 1, 1, 0}},
                       Cas{"one day read", {0, 0, 1, 0, 0, 0, 0}, {0, 0, 1, 0, 0, 0, 0}}}) {
    std::copy(base.begin(), base.end(), ParametresBase().JoursOuvres);
    ParametresBase().GrilleHoraire.PlacesParJour = 10;
    // Cleared so that the count found at the end can only come from a new calculation.
    ParametresBase().GrilleHoraire.NombreJoursOuvres = 0;
    MettreDeCoteJoursOuvresGEP();
    // Setting aside also empties the days, so that those set later are known to come from the
    // files.
    EXPECT_EQ(std::count(ParametresBase().JoursOuvres, ParametresBase().JoursOuvres + 7, 0), 7) << c.nom;
    // Takes the place of the calendar reader, between the two calls that surround it in a build.
    std::copy(c.lus.begin(), c.lus.end(), ParametresBase().JoursOuvres);
    RetablirJoursOuvresGEP();
    // A single worked day in the files is enough to replace the five of the base; only an empty
    // week brings them back.
    EXPECT_TRUE(std::equal(c.attendus.begin(), c.attendus.end(), ParametresBase().JoursOuvres)) << c.nom;
    if (std::string(c.nom) == "none read") {
      EXPECT_EQ(int32_t{ParametresBase().GrilleHoraire.NombreJoursOuvres}, 5);  // by value: packed
      // Five worked days of 10 places each make 50 places a week.
      EXPECT_EQ(int32_t{ParametresBase().GrilleHoraire.PlacesParSemaineOuvree}, 50);
    }
  }
}

}  // namespace
}  // namespace korvale
