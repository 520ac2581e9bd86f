/*
 * Builds import plans over folders of .DBF files and checks which files are read, in which order,
 * and what is skipped or refused. Most tests follow one path: write an export, choose the import
 * with Importer, build with ConstruirePlanImportLum, check the files, then run ExecuterPlanImport
 * and look at the names gathered in lus. The others declare elements by hand or query the built
 * plan as the wizard does. The plan is reached through free functions, so a new build has to
 * replace the previous one, and lus must be cleared between cases that share a fixture.
 */
#include "exchange/bases/lum/PlanImportLum.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/exchange/bases/lum/EssaiExportLum.h"

namespace korvale {
namespace {

using PlanImportLum = essai::ExportLumEssai;
using essai::Fichiers;
using essai::kOrdreLectureLum13;
using essai::Sans;

TEST_F(PlanImportLum, ACompleteBuildExportIsReadInRelationOrderByVersionAndIgnoringCase) {
  struct Cas {
    const char* nom;
    int32_t version;
    bool minuscules;
    Fichiers attendus;
  };
  const Fichiers lum14 = essai::OrdreLectureLum14();
  // Version 12 expects the version 13 order with two files taken out; the others keep their
  // places.
  const Fichiers lum12 =
      Sans(kOrdreLectureLum13, {"LUM_ANNULATIONCOURS.DBF", "LUM_RELATIONCOURSSUBSTITUT.DBF"});
  for (const Cas& c : {Cas{"version 13", 13, false, kOrdreLectureLum13}, Cas{"version 14", 14, false, lum14},
                       Cas{"version 12", 12, false, lum12}, Cas{"lower-case names", 13, true, kOrdreLectureLum13}}) {
    SCOPED_TRACE(c.nom);
    // Files of the previous case must go: with upper-case names left on disk, the lower-case case
    // would prove nothing.
    std::filesystem::remove_all(dossier.chemin);
    std::filesystem::create_directories(dossier.chemin);
    EcrireExport({}, c.minuscules);
    Importer(2, 0, c.version);
    lus.clear();
    ASSERT_TRUE(ConstruirePlanImportLum());
    EXPECT_TRUE(VerifierFichiersPlanImport());
    ExecuterPlanImport();
    // Compares whole lists, so a wrong order, an extra read or a repeated read fails too. The
    // lower-case case expects the same upper-case names.
    EXPECT_EQ(lus, c.attendus);
  }
}

TEST_F(PlanImportLum, AMissingCompositionMemberSkipsItsGroupAndFailsTheCheck) {
  struct Cas {
    const char* nom;
    uint8_t genre, options;
    std::string absent;
    Fichiers lusSurLesAbsents;  // the files that must still be read
    Fichiers nonLus;
  };
  // Without LUM_CONSTANTE.DBF, for example, LUM_LIBELLEHEURE.DBF and LUM_PERIODE.DBF are on disk
  // but stay unread, while LUM_JOURFERIE.DBF is still read.
  for (const Cas& c : {
           Cas{"build without constants", 2, 0, "LUM_CONSTANTE.DBF", {"LUM_JOURFERIE.DBF"},
               {"LUM_LIBELLEHEURE.DBF", "LUM_PERIODE.DBF"}},
           Cas{"scheduled update without rooms", 11, OIL_EmploisDuTemps, "LUM_SALLE.DBF", {"LUM_CONSTANTE.DBF"},
               {"LUM_COURS.DBF", "LUM_RELATIONCOURS.DBF"}},
           Cas{"teachers update without teachers", 5, OIL_MajProfesseurs, "LUM_PROFESSEUR.DBF", {}, {"LUM_CIVILITE.DBF"}},
       }) {
    SCOPED_TRACE(c.nom);
    std::filesystem::remove_all(dossier.chemin);
    std::filesystem::create_directories(dossier.chemin);
    EcrireExport({c.absent});
    Importer(c.genre, c.options, 13);
    lus.clear();
    // A missing file does not stop the build; only the check below reports it, and the plan can
    // still be run for the remaining groups.
    ASSERT_TRUE(ConstruirePlanImportLum());
    EXPECT_FALSE(VerifierFichiersPlanImport());
    ExecuterPlanImport();
    for (const std::string& f : c.lusSurLesAbsents) EXPECT_NE(std::find(lus.begin(), lus.end(), f), lus.end()) << f;
    for (const std::string& f : c.nonLus) EXPECT_EQ(std::find(lus.begin(), lus.end(), f), lus.end()) << f;
  }
}

TEST_F(PlanImportLum, UpdateSectionsFollowTheOptionsAndTheProduct) {
  // One complete export serves all the cases, since they change only the import settings.
  EcrireExport();
  struct Cas {
    const char* nom;
    uint8_t genre, options;
    Fichiers attendus;
  };
  for (const Cas& c : {
           // The teachers file is declared in each section and read once in each.
           Cas{"courses and teacher absences", 5, OIL_EmploisDuTemps | OIL_AbsencesProfesseurs,
               {"LUM_MATIERE.DBF", "LUM_CIVILITE.DBF", "LUM_PROFESSEUR.DBF", "LUM_MOTIFDABSENCE.DBF",
                "LUM_ABSENCE.DBF", "LUM_CONSTANTE.DBF", "LUM_LIBELLEHEURE.DBF", "LUM_PERIODE.DBF", "LUM_MATIERE.DBF",
                "LUM_PROFESSEUR.DBF", "LUM_CLASSE.DBF", "LUM_GROUPE.DBF", "LUM_PARTITION.DBF", "LUM_PARTIE.DBF",
                "LUM_PRECISION.DBF", "LUM_RELATIONRESSOURCE.DBF", "LUM_COURS.DBF", "LUM_RELATIONCOURS.DBF",
                "LUM_SALLE.DBF", "LUM_ANNULATIONCOURS.DBF", "LUM_RELATIONCOURSSUBSTITUT.DBF"}},
           Cas{"teachers from the planning product", 6, OIL_NouveauxProfesseurs,
               {"LUM_CIVILITE.DBF", "LUM_PROFESSEUR.DBF"}},
           Cas{"teachers from the timetable product", 5, OIL_MajProfesseurs,
               {"LUM_CIVILITE.DBF", "LUM_DISCIPLINE.DBF", "LUM_VILLE.DBF", "LUM_PROFESSEUR.DBF"}},
           Cas{"new students from the planning product", 12, OIL_NouveauxEleves,
               {"LUM_CIVILITE.DBF", "LUM_CLASSE.DBF", "LUM_GROUPE.DBF", "LUM_PAYS.DBF", "LUM_LIEU.DBF",
                kLecteurAiguillageElevesLum, "LUM_MATIERE.DBF"}},
           Cas{"nothing chosen", 5, 0, {}},
       }) {
    SCOPED_TRACE(c.nom);
    // Genre 5 runs as version 13 with the last argument true; genres 6 and 12 run as version 6
    // with it false.
    Importer(c.genre, c.options, c.genre == 6 || c.genre == 12 ? 6 : 13, c.genre == 5 || c.genre == 11);
    lus.clear();
    ASSERT_TRUE(ConstruirePlanImportLum());
    EXPECT_TRUE(VerifierFichiersPlanImport());
    ExecuterPlanImport();
    // With nothing chosen the build and the check both succeed and nothing is read, which also
    // shows that the previous case's plan is gone.
    EXPECT_EQ(lus, c.attendus);
  }
}

TEST_F(PlanImportLum, ARelationAcrossCategoriesIsNotMadeAndADuplicateKeepsTheFirst) {
  CreerPlanImport();
  CreerRelationsPlanImport();
  ASSERT_TRUE(DeclarerElementPlanImport(false, "Cours", "", nullptr, kCategorieCoursLum));
  ASSERT_TRUE(DeclarerElementPlanImport(false, "Elèves", "", nullptr, kCategorieElevesLum));
  // Same name and category as the first element, but declared as a file: the call returns false
  // and the first declaration, a group, stays as it was.
  EXPECT_FALSE(DeclarerElementPlanImport(true, "Cours", "autre", nullptr, kCategorieCoursLum));
  ASSERT_EQ(ElementsPlanImport().size(), 2u);
  EXPECT_FALSE(ElementsPlanImport()[0].EstFichier);
  EXPECT_EQ(ElementsPlanImport()[1].Ordre, 2);
  // Tried in both directions, each time with the category of the first name, so the second name
  // always lies outside it.
  DeclarerRelationPlanImport(true, "Cours", "Elèves", kCategorieCoursLum);
  DeclarerRelationPlanImport(true, "Elèves", "Cours", kCategorieElevesLum);
  EXPECT_TRUE(RelationsPlanImport().empty());
}

TEST_F(PlanImportLum, TheWizardSeesGroupsTheirLinksAndTheirMarks) {
  EcrireExport({"LUM_CONSTANTE.DBF"});
  Importer(2, 0, 13);
  ASSERT_TRUE(ConstruirePlanImportLum());
  const auto element = [](const char* nom) { return size_t(ChercherElementPlanImport(kCategorieConstructionLum, nom)); };
  EXPECT_EQ(CompterGroupes(), 22u);
  // Declared but linked to nothing: listed, never a member.
  EXPECT_FALSE(EstElementObligatoire(element("LUM_PROFESSIONSITUATION.DBF")));
  EXPECT_TRUE(EstElementObligatoire(element("LUM_SALLE.DBF")));
  // The constants' first member is missing; the holidays have the constants only as prerequisite.
  EXPECT_FALSE(EstElementComplet(element("Constantes")));
  EXPECT_TRUE(EstElementComplet(element("Jours fériés")));
  std::vector<uint32_t> membres, prerequis;
  // Returns false for this group, which has children, and true for the file queried below.
  EXPECT_FALSE(ListerEnfantsElement(element("Jours fériés"), membres, prerequis));
  EXPECT_EQ(membres, std::vector<uint32_t>{uint32_t(element("LUM_JOURFERIE.DBF"))});
  EXPECT_EQ(prerequis, std::vector<uint32_t>{uint32_t(element("Constantes"))});
  EXPECT_TRUE(ListerEnfantsElement(element("LUM_CONSTANTE.DBF"), membres, prerequis));
  // Row heights in declaration order: "Cours" (14th group) has 12 members and 1 prerequisite,
  // "Elèves" (19th) 1 member and 13 prerequisites; a file shows no link.
  EXPECT_EQ(DonnerHauteurElement(14), 240);
  // Heights match 20 per line of the longer list, not of the sum: max(12, 1) * 20 = 240 and max(1,
  // 13) * 20 = 260.
  EXPECT_EQ(DonnerHauteurElement(19), 260);
  EXPECT_EQ(DonnerHauteurElement(22), 0);
  Importer(5, OIL_EmploisDuTemps, 13);
  ASSERT_TRUE(ConstruirePlanImportLum());
  EXPECT_EQ(DonnerHauteurElement(9), 20);  // an update's rows are not unfolded
}

TEST_F(PlanImportLum, AFolderWhosePathsPassTheLimitIsRefusedNotCut) {
  // The padding brings the folder to 301 characters: a 40-character base gets a separator and 260
  // letters. The base must be shorter than 300, or the unsigned subtraction wraps.
  const std::string longDossier = (dossier.chemin / std::string(300 - dossier.chemin.string().size(), 'd')).string();
  DefinirDossierPlanImport(longDossier);
  Importer(2, 0, 13);
  EXPECT_FALSE(ConstruirePlanImportLum());
  // The refusal must name the file concerned and the limit of 255.
  EXPECT_NE(DonnerRefusPlanImportLum().find("LUM_CONSTANTE.DBF"), std::string::npos);
  EXPECT_NE(DonnerRefusPlanImportLum().find("255"), std::string::npos);
  // A refused build leaves no partial plan, so running it afterwards reads nothing.
  EXPECT_TRUE(ElementsPlanImport().empty());
  ExecuterPlanImport();
  EXPECT_TRUE(lus.empty());
}

}  // namespace
}  // namespace korvale
