// The French dictionary shipped with the program has a text for every key the text importers
// declare (field captions and column titles, sets, data labels, type names, resolver labels)
// and for the report labels of the value-list import: a missing one shows the raw key in the
// column menu, the import reports and the titles.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>

#include "domain/reference/KorParametresBase.h"
#include "exchange/bases/EntitesARapprocher.h"
#include "exchange/bases/FicheCorrespondanceLum.h"
#include "exchange/bases/ImportDonneesAutreBase.h"
#include "foundation/text/Traduction.h"
#include "tests/exchange/FrancaisDeTest.h"
#include "tests/exchange/bases/ImportASCIIDeTest.h"
#include "tests/SourcesEssai.h"

namespace korvale {
namespace {

std::string LireDictionnaireFrancais() {
  std::ifstream fichier(essai::CheminSourcesEssai("resources/langues/Francais.lng"), std::ios::binary);
  std::ostringstream contenu;
  contenu << fichier.rdbuf();
  return contenu.str();
}

// Every key an importer declares. The tests run without a dictionary, so each caption, title
// and label is its key.
void AjouterClesImport(const TImportationASCII& import, std::set<std::string>& cles) {
  const auto ajouter = [&](const std::string& cle) {
    if (!cle.empty()) cles.insert(cle);
  };
  ajouter(import.LibelleDonnees);
  ajouter(import.DonnerLibelleType());
  const std::function<void(const TChampImportExport&)> parcourir = [&](const TChampImportExport& champ) {
    ajouter(champ.Libelle);
    ajouter(champ.TitreColonne);
    for (const std::string& etape : champ.Chemin) ajouter(etape);
    if (const auto* multi = dynamic_cast<const TChampStdStringMulti*>(&champ))
      for (const std::string& nom : multi->NomsSousChamps) ajouter(nom);
    if (const auto* ensemble = dynamic_cast<const TChampImportExportComposite*>(&champ))
      for (int32_t i = 0; i < ensemble->NombreSousChamps(); ++i) parcourir(*ensemble->SousChamp(i));
  };
  for (int32_t i = 0; i < import.NombreChamps(); ++i) parcourir(*import.Champ(i));
}

TEST_F(ImportationASCII, EveryDeclaredKeyHasAFrenchText) {
  std::set<std::string> cles;
  // With the ENT identifiers, so that their fields are declared as well.
  const uint8_t avecENT = ParametresBase().AvecENT;
  ParametresBase().AvecENT = 1;
  for (const TClasseImportASCII& classe : ClassesImportASCII()) AjouterClesImport(*classe.Creer(), cles);
  ParametresBase().AvecENT = avecENT;
  for (int32_t r = 0; r < NombreResolveurs; ++r) cles.insert(CleLibelleResolveur(static_cast<TResolveur>(r)));
  const TImportateurDonneesListesValeurs listes;
  for (const auto& [nom, declaration] : listes.Declarations())
    if (!declaration.Libelle.empty()) cles.insert(declaration.Libelle);

  // The keys built from a guardian's or a contact's digit are gathered with their digit.
  for (const char* cle : {"KorImportExportCivResp2Std", "KorImportExportResp1VilleEleveStd",
                          "KorImportExportResp2VilleStd", "KorImportASCIIDATAContact3",
                          "KorImportExportTelProfCONTACT3Std", "KorImportExportIdentifiantENTStd"})
    EXPECT_EQ(cles.count(cle), 1u) << cle;

  TTableTraductions francais;
  LireChaines(francais, LireDictionnaireFrancais());
  ASSERT_GT(francais.Nombre(), 0);
  for (const std::string& cle : cles) {
    int32_t ident = 0;
    const TypeTraduction* traduction = nullptr;
    EXPECT_TRUE(francais.ChercherParCle(cle, ident, traduction)) << cle;
  }
}

// The messages, titles and captions the base exchanges look up by key, with no built-in text
// to fall back on: a missing one shows the user an empty caption or message.
TEST(LibellesEchangesFrancais, EveryKeyShownWithoutBuiltInTextHasAFrenchText) {
  essai::TFrancaisCharge francais;
  ASSERT_TRUE(francais.Charge);
  const char* const cles[] = {
      "EcnCorrespondanceCahierTexteTitreFiche", "EcnCorrespondanceCahierTexteConfirmeNouveauCours",
      "EcnCorrespondanceCahierTexteConfirmeSuppression", "EcnCorrespondanceCahierTexteAnnulationImport",
      "EcnCtrlsEnvoiEmailImpossible", "EcnImportCoursLumCreationService", "EcnMAJClassePostImportTitre",
      "EcnMAJClassePostImportMessageTitre", "EcnMAJClassePostImportMessageTitreClasse",
      "EcnMAJClassePostImportMessageTitreGroupe", "EcnMAJClassePostImportLabel2",
      "EcnMAJClassePostImportLabel2Classe", "EcnMAJClassePostImportLabel2Groupe",
      "EcnMAJClassePostImportLabelFichier", "EcnMAJClassePostImportSelectionnerTout",
      "EcnMAJClassePostImportDeSelectionnerTout", "EcnMAJClassePostImportClasse",
      "EcnMAJClassePostImportGroupe", "EcnMAJClassePostImportClassePasDAncienneClasse",
      "EcnMAJClassePostImportPlusDeClasse", "EcnMAJClassePostImportPlusDeClasseDansSconet",
      "EcnMAJClassePostImportPlusDeClasseDansStsWeb", "EcnMAJClassePostImportPlusDeClasseDansFichier",
      "EcnMAJClassePostImportPlusDeClasseDansLUM", "EcnMAJClassePostImportElevesVontChangerDeClasse",
      "EcnMAJClassePostImportElevesVontChangerDeGroupe", "EcnMAJClassePostImportElevesVontChangerDeClasseGrpe",
      "EcnMAJClassePostImportAucunEleveNeVaChanger", "EcnMAJClassePostImportAucunEleveNeVaChangerDeGroupe",
      "EcnMAJClassePostImportAucunEleveNeVaChangerClasseGroupe", "EcnMAJClassePostImportVoulezVousContinuer",
      "EcnMAJElevesPostImportGEPSuppImpossible",
      "EcnCorrespondanceEleveTitreMAJ", "EcnCorrespondanceEleveTitreImport",
      "EcnCorrespondanceEleveTitreImportEtMAJ", "EcnCorrespondanceEleveTitreSconet",
      "EcnCorrespondanceEleveTitreASCII", "EcnCorrespondanceEleveTitreLUM", "EcnCorrespondanceEleveTitreGEP",
      "EcnCorrespondanceEleveIdentiteSCONET", "EcnCorrespondanceEleveIdentiteFichier",
      "EcnCorrespondanceEleveIdentiteLUM", "EcnCorrespondanceEleveIdentiteGEP",
      "EcnCorrespondanceEleveLabelEleves1Sco", "EcnCorrespondanceEleveLabelEleves2Sco",
      "EcnCorrespondanceEleveLabelEleves3Sco", "EcnCorrespondanceEleveLabelEleves4Sco",
      "EcnCorrespondanceEleveLabelEleves1ASCII", "EcnCorrespondanceEleveLabelEleves3ASCII",
      "EcnCorrespondanceEleveLabelEleves1LUM", "EcnCorrespondanceEleveLabelEleves2LUM",
      "EcnCorrespondanceEleveLabelEleves3LUM", "EcnCorrespondanceEleveLabelEleves4LUM",
      "EcnCorrespondanceEleveLabelEleves1", "EcnCorrespondanceEleveLabelEleves2",
      "EcnCorrespondanceEleveLabelEleves3", "EcnCorrespondanceEleveLabelEleves4",
      "EcnCorrespondanceEleveLabelImportEleve1", "EcnCorrespondanceEleveLabelImportEleve2",
      "EcnCorrespondanceEleveLabelImportEleve3", "EcnCorrespondanceEleveLabelImportEleve4",
      "EcnCorrespondanceEleveLabelImportEleve1LUM", "EcnCorrespondanceEleveLabelImportEleve2LUM",
      "EcnCorrespondanceEleveLabelImportEleve3LUM", "EcnCorrespondanceEleveLabelImportEleve4LUM",
      "EcnCorrespondanceEleveLabelImportEtMAJEleve3LUM", "EcnCorrespondanceEleveLabelImportEleveMAJEleve4LUM",
      "EcnCorrespondanceEleveLabelElevesImportEtMAJEleveGEP1",
      "EcnCorrespondanceEleveLabelImportEtMAJEleve3LUM3", "EcnCorrespondanceEleveLabelImportEtMAJEleve3LUM4",
      "EcnCorrespondanceLumMiseEnCorresProf", "EcnCorrespondanceLumMiseEnCorresClasse",
      "EcnCorrespondanceLumMiseEnCorresGroupe", "EcnCorrespondanceLumMiseEnCorrespondance",
      "EcnCorrespondanceLumAjouterProf", "EcnCorrespondanceLumAjouterClasse",
      "EcnCorrespondanceLumAjouterGroupe", "EcnCorrespondanceLumAjouterMatiere",
      "EcnCorrespondanceLumIgnorerProf", "EcnCorrespondanceLumNom", "EcnCorrespondanceLumPrenom",
      "EcnCorrespondanceLumCorrespondance", "EcnCorrespondanceLumClasses", "EcnCorrespondanceLumGroupes",
      "EcnCorrespondanceLumCode", "EcnCorrespondanceLumLibelle",
      "EcnEnregistrerSousCommenteNotanetExportervers", "EcnEnregistrerSousCommenteNotanetChoix",
      "EcnEnregistrerSousCommenteNotanetLocalisation", "EcnEnregistrerSousCommenteNotanetIDNB",
      "EcnEnregistrerSousCommenteNotanetChoisir", "EcnEnregistrerSousCommenteCandisupExportervers",
      "EcnEnregistrerSousCommenteCandisupChoix", "EcnEnregistrerSousCommenteCandisup",
      "EcnEnregistrerSousCommenteCandisupChoisir", "EcnEnregistrerSousCommenteNomDuFichier",
      "EcnEnregistrerSousCommenteRepertoire", "EcnEnregistrerSousCommenteBaseProfSurDisquetteEnregistrement",
      "EcnEnregistrerSousCommenteBaseProfSurDisquetteLocalisation",
      "EcnEnregistrerSousCommenteBaseProfSurDisquetteCommentaire", "EcnEnregistrerSousCommenteEnregistrer",
      "KorActionDeSuiviCourrier", "KorActionDeSuiviCourrier2",
      "KorEmailBaseTavisendFichierNotesDe", "KorEmailBaseTavisendMessageEmail",
      "KorFichierVousDevezEnregistrer", "KorFichierExportEnCoursDUtilisation",
      "KorFichierGenerationInterrompueExcl", "KorFichierCopieSucces", "KorFichierCopiesSucces",
      "KorFichierImportAppreciations", "KorFichierAucunImportAppreciations",
      "KorFichierExplicationAucunImport1", "KorFichierExplicationAucunImport2", "KorFichierFichierInconnu",
      "KorFichierInvalide", "KorFichierUnFichierDateDu", "KorFichierBaseExisteDeja",
      "KorFichierDisquetteProtegee", "KorFichierDesAbsencesOuvertesOntEteImportees",
      "KorGenerationFichierProfLeProfNEstPasAutorise", "KorGenerationFichierProfLesProfsNeSontPasAutorise",
      "KorGenerationFichierProfSouhaitezVousContinuez", "KorGenerationFichierProfOperationAnnulee",
      "KorGEPErreurFichierGEP", "KorGepJourneeDu", "KorGepConvertirJoursFeriesGEPErreur",
      "KorLumMessageImportAnneeDifferente", "KorLumGrilleHoraireInvalide",
      "KorLumAnnulPremierJourSemaineDifferent", "KorLumConfirmezVousLImportation", "KorLumLaPremiereDateLum",
      "KorLumLaPremiereDateKorvale", "KorLumLe", "KorLUMNouveauJourOuvre", "KorLUMNouveauJoursOuvres",
      "KorLumImportSurLaDJNonOuvrees", "KorLumImportSurDJNonOuvrees",
      "KorLumConsid\xE9" "r\xE9" "eOuvr\xE9" "e", "KorLumConsid\xE9" "r\xE9" "eOuvr\xE9" "es"};
  for (const char* cle : cles) EXPECT_FALSE(Traduire(cle).empty()) << cle;
  // The product's name goes where the text says.
  EXPECT_NE(Traduire("KorLumAnnulPremierJourSemaineDifferent").find("%s"), std::string::npos);
  // A text followed directly by a date keeps its final blank.
  EXPECT_EQ(Traduire("KorGepJourneeDu"), "Journ\xE9" "e du ");
  // The follow-up action of a letter is the one the base creates by default.
  EXPECT_EQ(Traduire("KorActionDeSuiviCourrier"), "Courrier");
}

// The correspondence window builds the keys of its title and labels from the kind, the source
// and the import's kind: every key it can build has a text, and a source the window does not
// name in its keys (SCONET teachers and subjects) takes the timetable's texts.
TEST(LibellesEchangesFrancais, EveryTitleAndLabelOfTheCorrespondenceWindowHasAFrenchText) {
  essai::TFrancaisCharge francais;
  ASSERT_TRUE(francais.Charge);
  const uint8_t typeImport = EtatImportEntites().TypeImportBase;
  std::set<std::string> cles;
  for (uint8_t type : {uint8_t{0}, uint8_t{6}}) {
    EtatImportEntites().TypeImportBase = type;
    for (uint8_t genre : {GFC_Professeurs, GFC_Classes, GFC_Groupes, GFC_Matieres})
      for (uint8_t source : {SC_Sconet, SC_StsWeb, SC_EmploiDuTemps}) {
        const TClesTextesCorrespondance c = ClesTextesCorrespondance(genre, source);
        cles.insert(c.Titre);
        cles.insert(c.Libelles.begin(), c.Libelles.end());
      }
  }
  EtatImportEntites().TypeImportBase = typeImport;
  // Four sources for classes and groups, three for teachers and subjects; a title and four labels.
  EXPECT_EQ(cles.size(), (4u + 4u + 3u + 3u) * 5u);
  for (const char* cle : {"EcnCorrespondanceLumQVProfSansCorres", "EcnCorrespondanceSconetClasse4",
                          "EcnCorrespondanceStsWebMatiere", "EcnCorrespondanceLumMatiere2",
                          "EcnCorrespondanceLumGroupe1"})
    EXPECT_EQ(cles.count(cle), 1u) << cle;
  for (const std::string& cle : cles) EXPECT_FALSE(Traduire(cle).empty()) << cle;
  // The texts name their source.
  EXPECT_NE(Traduire("EcnCorrespondanceSconetGroupeSansCorres").find("Sconet"), std::string::npos);
  EXPECT_NE(Traduire("EcnCorrespondanceLumQVClasse1").find("Quorvantis"), std::string::npos);
}

}  // namespace
}  // namespace korvale
