/*
 * Builds the server's main window from a table and turns its menu and button events into commands
 * on the server interface it was given. A click reaches a handler through the name table; the
 * handler gathers paths or a login, calls serveur_.Commandes(), and many answers pass through
 * Montrer, which shows the message and refreshes the window. One page at a time is hosted in
 * PanelGeneral, tracked by page_, the page pointers and securiteOuverte_, and FermerPages must run
 * before another opens. Hooks and an idle handler taken in the constructor point at the form and
 * are given back in the destructor.
 */
#include "screens/server/FormRadirirPrincipal.h"

#include <filesystem>

#include "exchange/bases/ExportARD.h"
#include "exchange/bases/ImportDonneesAutreBase.h"
#include "exchange/bases/ImportMoyennesAnneePrecedente.h"
#include "exchange/bases/windows/FicheImportASCII.h"
#include "exchange/bases/windows/FichesEntreeImport.h"
#include "exchange/bases/windows/ImportTexteLogique.h"
#include "exchange/national/ExportAbsence.h"
#include "foundation/system/OptionsWrapperLibrairies.h"
#include "foundation/system/Registre.h"
#include "foundation/text/ChaineUnicode.h"
#include "foundation/text/Traduction.h"
#include "messaging/letters/KorServiceCourrier.h"
#include "platform/AffichageMessage.h"
#include "printing/ImpressionCompteur.h"
#include "platform/BaseRegistre.h"
#include "platform/SocketsIp.h"
#include "screens/general/EcnAffInformationBase.h"
#include "screens/general/EcnAssistantConstructionBase.h"
#include "screens/general/EcnAttributionPhoto.h"
#include "screens/general/EcnMenus.h"
#include "screens/general/HoteEcrans.h"
#include "screens/general/UtilitairesEcrans.h"
#include "screens/server/EcnAPropos.h"
#include "screens/server/EcnAdmin.h"
#include "screens/server/EcnCompteur.h"
#include "screens/server/EcnPanneauControleSecuriteClientRadirir.h"
#include "screens/server/EcnRech.h"
#include "screens/server/EcnZip.h"
#include "screens/server/FicParametrageBelcroft.h"
#include "screens/server/FicheProtocole.h"
#include "screens/server/ImportsRadirir.h"
#include "screens/server/NetUserDlg.h"
#include "screens/server/PagesRadirir.h"
#include "screens/server/WinMajFtp.h"
#include "server/ApplicationRadirir.h"
#include "server/JournalEvenements.h"
#include "server/KorNetBaseRadirir.h"
#include "server/MiseAJourFtp.h"
#include "server/MoteurRadirir.h"
#include "server/OptionsKORVALE.h"
#include "toolkit/ui/DialogsFichiers.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/controls/ConstantesBC.h"
#include "ui/controls/LumSpeedButton.h"
#include "ui/dialogs/ReouvertureBases.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"

namespace korvale {

// The main window while one exists. The first form constructed takes the pointer and a later one
// leaves it alone; a destructor clears it only when it points at the form being destroyed. Readers
// must expect null.
TFormRadirirPrincipal* FormRadirirPrincipal = nullptr;
KORVALE_VARIABLE_SUIVIE(FormRadirirPrincipal);

namespace {

// Settings key, under the current user, that keeps the window's place. FormClose writes Gauche,
// Haut, Largeur and Hauteur below it and the constructor reads the same four names, so a change to
// the key or to a name on one side alone loses the stored place.
constexpr const char* FormRadirirCleFenetre = "Software\\Belcroft\\KORVALE\\FenetrePrincipale";

// The menus: a row per item, named as the server's menu table names them.
const TDescriptionFiche DescriptionRadirirPrincipal = {
    {"FormRadirirPrincipal", "TForm", "", Bornes(40, 40, 800, 600), {"", "Radirir KORVALE"}, {}, clNone, 0, {},
     {{"OnShow", "FormShow"}, {"OnClose", "FormClose"}}},
    // While no base is loaded.
    {"MenuDebut", "TMainMenu", ""},
    {"MenuFichierDebut", "TMenuItem", "MenuDebut", {}, {"", "&Fichier"}},
    {"CmdChargerBaseDebut", "TMenuItem", "MenuFichierDebut", {}, {"", "&Ouvrir une base ..."}, {},
     clNone, 0, {{"ShortCut", "Ctrl+O"}}, {{"OnClick", "ChargerUneBase"}}},
    {"RechargerBaseDebut", "TMenuItem", "MenuFichierDebut", {}, {"", "Rouvrir une base"}},
    {"CmdNouvelleBaseDebut", "TMenuItem", "MenuFichierDebut", {}, {"", "&Nouvelle base"}, {},
     clNone, 0, {}, {{"OnClick", "NouvelleBaseClick"}}},
    {"CmdAssistantDebut", "TMenuItem", "MenuFichierDebut", {},
     {"EcnMenusAssistantConstructionBase", "Assistant de construction de base"}, {}, clNone, 0, {},
     {{"OnClick", "ButtonCreerUneBaseClick"}}},
    {"CmdRecupererBaseCompacteeDebut", "TMenuItem", "MenuFichierDebut", {},
     {"", "R\xC3\xA9" "cup\xC3\xA9rer une base compact\xC3\xA9" "e"}, {}, clNone, 0, {},
     {{"OnClick", "CmdRecupererBaseCompacteeClick"}}},
    {"CmdArchiverEtCompacterDebut", "TMenuItem", "MenuFichierDebut", {}, {"", "Archiver et compacter une base"}, {},
     clNone, 0, {}, {{"OnClick", "CmdArchiverEtCompacterClick"}}},
    {"CmdDesenregistrerLesServicesKorvaleDebut", "TMenuItem", "MenuFichierDebut", {},
     {"", "Supprimer tous les services KORVALE"}, {}, clNone, 0, {},
     {{"OnClick", "CmdDesenregistrerLesServicesKorvaleClick"}}},
    {"Trait1Debut", "TMenuItem", "MenuFichierDebut", {}, {"", "-"}},
    {"CmdQuitterDebut", "TMenuItem", "MenuFichierDebut", {}, {"", "&Quitter"}, {}, clNone, 0,
     {{"ShortCut", "Ctrl+Q"}}, {{"OnClick", "RadirirMenuQuitter"}}},
    {"MenuImportDebut", "TMenuItem", "MenuDebut", {}, {"", "&Importer"}},
    {"CmdRadirirDebutConstruireDepuisGEP", "TMenuItem", "MenuImportDebut", {},
     {"", "Construire une base \xC3\xA0 partir de GEP..."}, {}, clNone, 1, {}, {{"OnClick", "CmdImporterClick"}}},
    {"CmdRadirirDebutCreerBaseDepuisLUM", "TMenuItem", "MenuImportDebut", {},
     {"", "Construire une base \xC3\xA0 partir de LUM..."}, {}, clNone, 2, {}, {{"OnClick", "CmdImporterClick"}}},
    {"CmdRadirirDebutCreerBaseDepuisQV", "TMenuItem", "MenuImportDebut", {},
     {"", "Construire une base \xC3\xA0 partir de Quorvantis..."}, {}, clNone, 3, {}, {{"OnClick", "CmdImporterClick"}}},
    {"CmdStsWeb2", "TMenuItem", "MenuImportDebut", {}, {"", "Construire la base depuis STSWEB"}, {}, clNone,
     GenreConstructionStsWeb, {}, {{"OnClick", "CmdImporterClick"}}},
    {"CmdConstruireDepuisAnneePrecedenteDebut", "TMenuItem", "MenuImportDebut", {},
     {"", "Construire une base \xC3\xA0 partir de celle de l'ann\xC3\xA9" "e pr\xC3\xA9" "c\xC3\xA9" "dente"}, {},
     clNone, 0, {}, {{"OnClick", "CmdConstruireDepuisAnneePrecedenteDebutClick"}}},
    {"MenuAssistanceBaseNonChargee", "TMenuItem", "MenuDebut", {}, {"", "Assistance"}},
    {"TelechargerUneMiseAJour1", "TMenuItem", "MenuAssistanceBaseNonChargee", {},
     {"EcnMenusMenuTelechargerUneMiseaJourRadirir", "&T\xC3\xA9l\xC3\xA9" "charger une mise \xC3\xA0 jour"}, {}, clNone,
     0, {}, {{"OnClick", "LancerFtp"}}},
    {"CmdEnvoyerUneBaseNonChargeeAssistance", "TMenuItem", "MenuAssistanceBaseNonChargee", {},
     {"EcnMenusCmdEnvoyerUneBaseAuSAV", "Envoyer une base au service d'assistance"}, {}, clNone, 0, {},
     {{"OnClick", "CmdEnvoyerUneBaseAuSAVClick"}}},
    {"CmdJournalEvenementDebut", "TMenuItem", "MenuAssistanceBaseNonChargee", {},
     {"EcnMenusCmdJournalEvenement", "Journal \xC3\xA9v\xC3\xA8nements"}, {}, clNone, 0, {},
     {{"OnClick", "CmdJournalEvenementClick"}}},
    {"MenuAideDebut", "TMenuItem", "MenuDebut", {}, {"", "?"}},
    {"AProposDebut", "TMenuItem", "MenuAideDebut", {}, {"", "A propos ..."}, {}, clNone, 0, {},
     {{"OnClick", "AProposClick"}}},
    // Once a base is loaded.
    {"MenuCharge", "TMainMenu", ""},
    {"MenuFichier", "TMenuItem", "MenuCharge", {}, {"", "&Fichier"}},
    {"CmdChargerBase", "TMenuItem", "MenuFichier", {}, {"", "&Ouvrir une base ..."}, {}, clNone, 0,
     {{"ShortCut", "Ctrl+O"}}, {{"OnClick", "ChargerUneBase"}}},
    {"RechargerBase", "TMenuItem", "MenuFichier", {}, {"", "Rouvrir une base"}},
    {"CmdNouvelleBase", "TMenuItem", "MenuFichier", {}, {"", "&Nouvelle base"}, {}, clNone, 0, {},
     {{"OnClick", "NouvelleBaseClick"}}},
    {"CmdAssistantDeConstructionDeBase", "TMenuItem", "MenuFichier", {},
     {"EcnMenusAssistantConstructionBase", "Assistant de construction de base"}, {}, clNone, 0, {},
     {{"OnClick", "ButtonCreerUneBaseClick"}}},
    {"Trait4Fichier", "TMenuItem", "MenuFichier", {}, {"", "-"}},
    {"CmdEnregistrer", "TMenuItem", "MenuFichier", {}, {"", "&Enregistrer"}, {}, clNone, 0,
     {{"ShortCut", "Ctrl+E"}}, {{"OnClick", "CmdEnregistrerClick"}}},
    {"CmdEnregistrerSous", "TMenuItem", "MenuFichier", {}, {"", "Enregistrer &sous ..."}, {},
     clNone, 0, {}, {{"OnClick", "CmdEnregistrerSousClick"}}},
    {"CmdCreerCopieBase", "TMenuItem", "MenuFichier", {}, {"", "Cr\xC3\xA9" "er une copie de la base"},
     {}, clNone, 0, {}, {{"OnClick", "CmdCreerCopieBaseClick"}}},
    {"CmdArchiverEtCompacter", "TMenuItem", "MenuFichier", {}, {"", "Archiver et compacter la base"}, {}, clNone, 0,
     {}, {{"OnClick", "CmdArchiverEtCompacterClick"}}},
    {"CmdRecupererBaseCompactee", "TMenuItem", "MenuFichier", {},
     {"", "R\xC3\xA9" "cup\xC3\xA9rer une base compact\xC3\xA9" "e"}, {}, clNone, 0, {},
     {{"OnClick", "CmdRecupererBaseCompacteeClick"}}},
    {"CmdRestaurerUneBase", "TMenuItem", "MenuFichier", {}, {"", "Ouvrir une sauvegarde"}, {}, clNone, 0, {},
     {{"OnClick", "CmdRestaurerUneBaseClick"}}},
    {"Trait5Fichier", "TMenuItem", "MenuFichier", {}, {"", "-"}},
    {"CmdQuitter", "TMenuItem", "MenuFichier", {}, {"", "&Quitter"}, {}, clNone, 0,
     {{"ShortCut", "Ctrl+Q"}}, {{"OnClick", "RadirirMenuQuitter"}}},
    {"MenuServeur", "TMenuItem", "MenuCharge", {}, {"", "&Serveur"}},
    {"CmdActiverRadirir", "TMenuItem", "MenuServeur", {}, {"", "Mettre en service"}, {}, clNone, 0, {},
     {{"OnClick", "CmdActiverRadirirClick"}}},
    {"MenuImport", "TMenuItem", "MenuCharge", {}, {"", "&Importer"}},
    {"CmdRadirirChargeGEP", "TMenuItem", "MenuImport", {}, {"", "GEP"}},
    {"CmdRadirirChargeConstruireDepuisGEP", "TMenuItem", "CmdRadirirChargeGEP", {},
     {"", "Construire une base \xC3\xA0 partir de GEP..."}, {}, clNone, 1, {}, {{"OnClick", "CmdImporterClick"}}},
    {"CBImporterDonneesGEP", "TMenuItem", "CmdRadirirChargeGEP", {},
     {"", "R\xC3\xA9" "cup\xC3\xA9rer des donn\xC3\xA9" "es depuis GEP"}, {}, clNone, 4, {},
     {{"OnClick", "CmdImporterClick"}}},
    {"CmdRadirirChargeLUM", "TMenuItem", "MenuImport", {}, {"", "LUM"}},
    {"CmdRadirirChargeCreerDepuisLUM", "TMenuItem", "CmdRadirirChargeLUM", {},
     {"", "Construire une base \xC3\xA0 partir de LUM..."}, {}, clNone, 2, {}, {{"OnClick", "CmdImporterClick"}}},
    {"CmdRadirirImporterDonneesLum", "TMenuItem", "CmdRadirirChargeLUM", {},
     {"", "R\xC3\xA9" "cup\xC3\xA9rer des donn\xC3\xA9" "es depuis LUM"}, {}, clNone, 5, {},
     {{"OnClick", "CmdImporterClick"}}},
    {"CmdImportAutoLum", "TMenuItem", "CmdRadirirChargeLUM", {},
     {"EcnMenusCmdImportAutoLum", "Import automatique de donn\xC3\xA9" "es depuis LUM"}, {}, clNone, 0, {},
     {{"OnClick", "CmdImportAutoLumClick"}}},
    {"CmdRadirirChargeQV", "TMenuItem", "MenuImport", {}, {"", "Quorvantis"}},
    {"CmdRadirirChargeCreerDepuisQV", "TMenuItem", "CmdRadirirChargeQV", {},
     {"", "Construire une base \xC3\xA0 partir de Quorvantis..."}, {}, clNone, 3, {}, {{"OnClick", "CmdImporterClick"}}},
    {"CmdRadirirImporterDonneesQV", "TMenuItem", "CmdRadirirChargeQV", {},
     {"", "R\xC3\xA9" "cup\xC3\xA9rer des donn\xC3\xA9" "es depuis Quorvantis"}, {}, clNone, 6, {},
     {{"OnClick", "CmdImporterClick"}}},
    {"CmdImportAutoQV", "TMenuItem", "CmdRadirirChargeQV", {}, {"EcnMenusCmdImportAutoLum", "Import automatique"},
     {}, clNone, 0, {}, {{"OnClick", "CmdImportAutoQVClick"}}},
    {"CmdStsWeb1", "TMenuItem", "MenuImport", {}, {"", "STSWEB"}},
    {"ConstruirelabasedepuisSTSWEB1", "TMenuItem", "CmdStsWeb1", {}, {"", "Construire la base depuis STSWEB"}, {},
     clNone, GenreConstructionStsWeb, {}, {{"OnClick", "CmdImporterClick"}}},
    {"CmdRecupererLesDonnees", "TMenuItem", "CmdStsWeb1", {},
     {"EcnRadirirPrincipalRecupererDonnees", "R\xC3\xA9" "cup\xC3\xA9rer les donn\xC3\xA9" "es"}, {}, clNone,
     GenreRecuperationStsWeb, {}, {{"OnClick", "CmdImporterClick"}}},
    {"CmdSconet", "TMenuItem", "MenuImport", {}, {"", "SCONET"}},
    {"CmdImporterElevesDepuisSconet", "TMenuItem", "CmdSconet", {},
     {"", "R\xC3\xA9" "cup\xC3\xA9rer les donn\xC3\xA9" "es des \xC3\xA9l\xC3\xA8ves"}, {}, clNone,
     GenreImportSconet, {}, {{"OnClick", "CmdImporterClick"}}},
    {"CmdRadirirChargeKORVALE", "TMenuItem", "MenuImport", {}, {"", "KORVALE"}},
    {"CmdImporterAbsencesDbf", "TMenuItem", "CmdRadirirChargeKORVALE", {},
     {"", "R\xC3\xA9" "cup\xC3\xA9rer les absences depuis des fichiers DBF"}, {}, clNone, 7, {},
     {{"OnClick", "CmdImporterClick"}}},
    {"CmdImporterCourrier", "TMenuItem", "CmdRadirirChargeKORVALE", {},
     {"EcnMenusCmdImporterCourrier", "Importer les courriers"}, {}, clNone, 0, {},
     {{"OnClick", "CmdImporterCourrierClick"}}},
    {"CmdImporterAbsencesAutreBase", "TMenuItem", "CmdRadirirChargeKORVALE", {},
     {"", "R\xC3\xA9" "cup\xC3\xA9rer les absences d'une autre base"}, {}, clNone, 1, {},
     {{"OnClick", "CmdImporterAbsencesAutreBaseClick"}}},
    {"CmdExporterAbsencesVersDbf", "TMenuItem", "CmdRadirirChargeKORVALE", {},
     {"", "Exporter les absences et retards dans des fichiers DBF"}, {}, clNone, 0, {},
     {{"OnClick", "CmdExporterAbsencesVersDbfClick"}}},
    {"CmdImportHistorique", "TMenuItem", "CmdRadirirChargeKORVALE", {},
     {"", "R\xC3\xA9" "cup\xC3\xA9rer les moyennes d'une ann\xC3\xA9" "e pr\xC3\xA9" "c\xC3\xA9" "dente"}, {}, clNone, 0,
     {}, {{"OnClick", "CmdImportHistoriqueClick"}}},
    {"CmdImporterDesDonnesAutresBase", "TMenuItem", "CmdRadirirChargeKORVALE", {},
     {"", "R\xC3\xA9" "cup\xC3\xA9rer les donn\xC3\xA9" "es d'une autre base"}, {}, clNone, 0, {},
     {{"OnClick", "CmdImporterDesDonnesAutresBaseClick"}}},
    {"CmdRadirirChargeCOBA", "TMenuItem", "MenuImport", {}, {"", "COBA"}},
    {"CmdExportDonneesBaseARD", "TMenuItem", "CmdRadirirChargeCOBA", {},
     {"", "Exporter les donn\xC3\xA9" "es de la base COBA"}, {}, clNone, 0, {},
     {{"OnClick", "CmdExportDonneesBaseARDClick"}}},
    {"CmdImporterAbsencesCoba", "TMenuItem", "CmdRadirirChargeCOBA", {},
     {"", "R\xC3\xA9" "cup\xC3\xA9rer les absences de COBA"}, {}, clNone, 8, {}, {{"OnClick", "CmdImporterClick"}}},
    // The text imports, the item's tag being the kind of data.
    {"CmdRadirirImporterASCII", "TMenuItem", "MenuImport", {}, {"", "Importer en ASCII"}},
    {"CmdRadirirImportASCIIMatieres", "TMenuItem", "CmdRadirirImporterASCII", {}, {"", "Mati\xC3\xA8res"}, {},
     clNone, 0, {}, {{"OnClick", "CmdRadirirImportASCIIElevesClick"}}},
    {"CmdRadirirImportASCIIProfesseurs", "TMenuItem", "CmdRadirirImporterASCII", {}, {"", "Professeurs"}, {}, clNone,
     1, {}, {{"OnClick", "CmdRadirirImportASCIIElevesClick"}}},
    {"CmdRadirirImportASCIIClasses", "TMenuItem", "CmdRadirirImporterASCII", {}, {"", "Classes"}, {}, clNone, 2, {},
     {{"OnClick", "CmdRadirirImportASCIIElevesClick"}}},
    {"CmdRadirirImportASCIIGroupes", "TMenuItem", "CmdRadirirImporterASCII", {}, {"", "Groupes"}, {}, clNone, 3, {},
     {{"OnClick", "CmdRadirirImportASCIIElevesClick"}}},
    {"CmdRadirirImportASCIIEleves", "TMenuItem", "CmdRadirirImporterASCII", {}, {"", "\xC3\x89l\xC3\xA8ves"}, {},
     clNone, 4, {}, {{"OnClick", "CmdRadirirImportASCIIElevesClick"}}},
    {"CmdRadirirImportASCIIServices", "TMenuItem", "CmdRadirirImporterASCII", {}, {"", "Services"}, {}, clNone, 5, {},
     {{"OnClick", "CmdRadirirImportASCIIElevesClick"}}},
    {"CmdRadirirImportASCIIGroupesEleves", "TMenuItem", "CmdRadirirImporterASCII", {},
     {"", "\xC3\x89l\xC3\xA8ves des groupes"}, {}, clNone, 6, {}, {{"OnClick", "CmdRadirirImportASCIIElevesClick"}}},
    {"CmdRadirirImportASCIIMaitreDeStage", "TMenuItem", "CmdRadirirImporterASCII", {},
     {"", "Ma\xC3\xAEtres de stage"}, {}, clNone, 7, {}, {{"OnClick", "CmdRadirirImportASCIIElevesClick"}}},
    {"CmdRadirirImportASCIIEntreprises", "TMenuItem", "CmdRadirirImporterASCII", {}, {"", "Entreprises"}, {}, clNone,
     8, {}, {{"OnClick", "CmdRadirirImportASCIIElevesClick"}}},
    {"CmdRadirirImportASCIIPersonnels", "TMenuItem", "CmdRadirirImporterASCII", {}, {"", "Personnels"}, {}, clNone, 9,
     {}, {{"OnClick", "CmdRadirirImportASCIIElevesClick"}}},
    {"CmdRadirirImportASCIIInspecteurs", "TMenuItem", "CmdRadirirImporterASCII", {}, {"", "Inspecteurs"}, {}, clNone,
     10, {}, {{"OnClick", "CmdRadirirImportASCIIElevesClick"}}},
    {"CmdRadirirChargeUtilitaires", "TMenuItem", "MenuCharge", {}, {"", "&Utilitaires"}},
    {"CmdSauvegardeAutomatique", "TMenuItem", "CmdRadirirChargeUtilitaires", {},
     {"EcnRadirirPrincipalParametrerLaSauvegarde", "Param\xC3\xA8tres de sauvegarde"}, {}, clNone, 0, {},
     {{"OnClick", "CmdSauvegardeAutomatiqueClick"}}},
    {"RechercherBase", "TMenuItem", "CmdRadirirChargeUtilitaires", {}, {"", "Re&chercher une base..."}, {}, clNone, 0, {},
     {{"OnClick", "RechercherBaseClick"}}},
    {"CmdAdminUtilisateurs", "TMenuItem", "CmdRadirirChargeUtilitaires", {},
     {"", "Administration des utilisateurs"}, {}, clNone, 0, {}, {{"OnClick", "BtnGestionUtilisateursClick"}}},
    {"CmdEnregistrerLeService", "TMenuItem", "CmdRadirirChargeUtilitaires", {},
     {"", "Cr\xC3\xA9" "er le service associ\xC3\xA9"}, {}, clNone, 0, {}, {{"OnClick", "CmdEnregistrerLeServiceClick"}}},
    {"CmdDesEnregistrerLeService", "TMenuItem", "CmdRadirirChargeUtilitaires", {},
     {"", "Supprimer le service associ\xC3\xA9"}, {}, clNone, 0, {}, {{"OnClick", "CmdDesEnregistrerLeServiceClick"}}},
    {"CmdDesenregistrerLesServicesKorvale", "TMenuItem", "CmdRadirirChargeUtilitaires", {},
     {"", "Supprimer tous les services KORVALE"}, {}, clNone, 0, {},
     {{"OnClick", "CmdDesenregistrerLesServicesKorvaleClick"}}},
    {"CmdRadirirAttribuerAutomatiquementPhoto", "TMenuItem", "CmdRadirirChargeUtilitaires", {},
     {"EcnMenusCmdImporterEtAttribuerAutomatiquePhoto", "Attribuer automatiquement les photos"}},
    {"CmdAttribuerPhotosEleves", "TMenuItem", "CmdRadirirAttribuerAutomatiquementPhoto", {},
     {"EcnMenusCmdImporterEtAttribuerAutomatiquePhotoEleve", "des \xC3\xA9l\xC3\xA8ves"}, {}, clNone, 0, {},
     {{"OnClick", "CmdRadirirAttribuerAutomatiquementPhotoClick"}}},
    {"CmdAttribuerPhotosProfesseurs", "TMenuItem", "CmdRadirirAttribuerAutomatiquementPhoto", {},
     {"EcnMenusCmdImporterEtAttribuerAutomatiquePhotoProf", "des professeurs"}, {}, clNone, 1, {},
     {{"OnClick", "CmdRadirirAttribuerAutomatiquementPhotoClick"}}},
    {"CmdRadirirExportDesPhotos", "TMenuItem", "CmdRadirirChargeUtilitaires", {},
     {"EcnMenusCmdExportPhotos", "Exporter les photos"}},
    {"CmdExporterPhotosEleves", "TMenuItem", "CmdRadirirExportDesPhotos", {}, {"", "des \xC3\xA9l\xC3\xA8ves"}, {},
     clNone, 0, {}, {{"OnClick", "CmdRadirirExportDesPhotosClick"}}},
    {"CmdExporterPhotosProfesseurs", "TMenuItem", "CmdRadirirExportDesPhotos", {}, {"", "des professeurs"}, {}, clNone,
     1, {}, {{"OnClick", "CmdRadirirExportDesPhotosClick"}}},
    {"CmdAfficherEcrans", "TMenuItem", "CmdRadirirChargeUtilitaires", {},
     {"", "\xC3\x89" "crans de l'\xC3\xA9tablissement"}, {}, clNone, 0, {}, {{"OnClick", "CmdAfficherEcransClick"}}},
    {"CmdConfigEmailProxy", "TMenuItem", "CmdRadirirChargeUtilitaires", {},
     {"EcnRadirirPrincipalConfigEmailProxy", "COnfiguration EMail et Proxy"}, {}, clNone, 0, {},
     {{"OnClick", "CmdConfigEmailProxyClick"}}},
    {"CmdModifierMotDePasse", "TMenuItem", "CmdRadirirChargeUtilitaires", {},
     {"EcnRadirirPrincipalModifierMDP", "Modifier le mot de passe..."}, {}, clNone, 0, {{"Visible", "False"}}},
    {"MenuSAV", "TMenuItem", "MenuCharge", {}, {"", "SAV"}},
    {"CmdEnregistrerAgrege", "TMenuItem", "MenuSAV", {}, {"", "Enregistrer Agrege"}, {}, clNone, 0, {},
     {{"OnClick", "CmdEnregistrerAgregeClick"}}},
    {"SauvegarderbasesPourComparaison", "TMenuItem", "MenuSAV", {}, {"", "Sauvegarder bases pour comparaison"}, {},
     clNone, 0, {}, {{"OnClick", "SauvegarderbasesPourComparaisonClick"}}},
    {"Lancerunevrificationdesynchronisationfichiermmoire", "TMenuItem", "MenuSAV", {},
     {"", "Lancer une v\xC3\xA9rification de synchronisation fichier"}, {}, clNone, 0, {},
     {{"OnClick", "LancerunevrificationdesynchronisationfichiermmoireClick"}}},
    {"Activerdsactiverlavrificationdesynchronisationfichier", "TMenuItem", "MenuSAV", {},
     {"", "Activer / d\xC3\xA9sactiver la v\xC3\xA9rification de synchronisation fichier"}, {}, clNone, 0, {},
     {{"OnClick", "ActiverdsactiverlavrificationdesynchronisationfichierClick"}}},
    {"MenuDebug", "TMenuItem", "MenuCharge", {}, {"", "Debug"}, {}, clNone, 0, {{"Visible", "False"}}},
    {"CmdOptionsDebug", "TMenuItem", "MenuDebug", {}, {"", "Options debug"}, {}, clNone, 0, {},
     {{"OnClick", "CmdOptionsDebugClick"}}},
    {"MenuAssistance", "TMenuItem", "MenuCharge", {}, {"", "Assistance"}},
    {"CmdTelechargerUneMiseAjour", "TMenuItem", "MenuAssistance", {},
     {"EcnMenusMenuTelechargerUneMiseaJourRadirir", "&T\xC3\xA9l\xC3\xA9" "charger une mise \xC3\xA0 jour"}, {}, clNone,
     0, {}, {{"OnClick", "LancerFtp"}}},
    {"CmdActivationMiseAJourAuto", "TMenuItem", "MenuAssistance", {}, {"", "Activer la mise \xC3\xA0 jour automatique"},
     {}, clNone, 0, {}, {{"OnClick", "ActivationeMiseAJourAutoClick"}}},
    {"EnvoyerUneBaseAuSAV", "TMenuItem", "MenuAssistance", {},
     {"EcnMenusCmdEnvoyerUneBaseAuSAV", "Envoyer une base au service d'assistance"}, {}, clNone, 0, {},
     {{"OnClick", "CmdEnvoyerUneBaseAuSAVClick"}}},
    {"CmdJournalEvenement", "TMenuItem", "MenuAssistance", {},
     {"EcnMenusCmdJournalEvenement", "Journal \xC3\xA9v\xC3\xA8nements"}, {}, clNone, 0, {},
     {{"OnClick", "CmdJournalEvenementClick"}}},
    {"MenuAide", "TMenuItem", "MenuCharge", {}, {"", "?"}},
    {"AProposCharge", "TMenuItem", "MenuAide", {}, {"", "A propos ..."}, {}, clNone, 0, {},
     {{"OnClick", "AProposClick"}}},
    {"CmdAfficherInformationBase", "TMenuItem", "MenuAide", {}, {"", "A propos de votre base de donn\xC3\xA9" "es ..."},
     {}, clNone, 0, {}, {{"OnClick", "CmdAfficherInformationBaseClick"}}},
    {"CmdAfficherSuiviConnections", "TMenuItem", "MenuAide", {}, {"", "Afficher le suivi des connections"}, {},
     clNone, 0, {}, {{"OnClick", "CmdAfficherSuiviConnectionsClick"}}},
    {"CmdAfficherCompteurs", "TMenuItem", "MenuAide", {}, {"", "Afficher les compteurs"}, {}, clNone, 0, {},
     {{"OnClick", "CmdDebugCompteurClick"}}},
    {"CmdDebugCompteur", "TMenuItem", "MenuAide", {}, {"", "Compteurs (debug)"}, {}, clNone, 0, {},
     {{"OnClick", "CmdDebugCompteurClick"}}},
    // The window.
    {"PanelStatus", "TLumPanel", "", Aligner(alBottom, 41)},
    {"BtnEtatRadirir", "TLabel", "PanelStatus", Aligner(alLeft, 260), {}, {0, fsBold}},
    {"PanelActivation", "TPanel", "PanelStatus", Aligner(alRight, 190), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"BtnActivation", "TButton", "PanelActivation", Repartir(170, 25), {"", "Mettre en service"}, {}, clNone, 0, {},
     {{"OnClick", "CmdActiverRadirirClick"}}},
    {"PanelFond", "TLumPanel", "", Aligner(alClient)},
    {"PanelBoutons", "TPanel", "PanelFond", Aligner(alTop, 36), {}, {}, TColor(0x804000), 0, {{"BevelOuter", "bvNone"}}},
    {"BtnAccueil", "TLumSpeedButton", "PanelBoutons", Repartir(124, 28), {"", "Accueil"}, {}, clNone, 0,
     {{"GroupIndex", "1"}}, {{"OnClick", "BtnAccueilClick"}}},
    {"BtnAccesClient", "TLumSpeedButton", "PanelBoutons", Repartir(124, 28), {"", "Connexions"}, {}, clNone, 0,
     {{"GroupIndex", "1"}}, {{"OnClick", "BtnAccesClientClick"}}},
    {"BtnParametresConnexion", "TLumSpeedButton", "PanelBoutons", Repartir(124, 28), {"", "Param\xC3\xA8tres"}, {},
     clNone, 0, {{"GroupIndex", "1"}}, {{"OnClick", "BtnParametresConnexionClick"}}},
    {"BtnParametresSecurite", "TLumSpeedButton", "PanelBoutons", Repartir(124, 28), {"", "S\xC3\xA9" "curit\xC3\xA9"}, {},
     clNone, 0, {{"GroupIndex", "1"}}, {{"OnClick", "BtnParametresSecuriteClick"}}},
    {"BtnParametresSauvegarde", "TLumSpeedButton", "PanelBoutons", Repartir(124, 28), {"", "Sauvegardes"}, {}, clNone,
     0, {{"GroupIndex", "1"}}, {{"OnClick", "BtnParametresSauvegardeClick"}}},
    {"BtnGestionUtilisateurs", "TLumSpeedButton", "PanelBoutons", Repartir(124, 28), {"", "Utilisateurs"}, {}, clNone,
     0, {}, {{"OnClick", "BtnGestionUtilisateursClick"}}},
    {"PanelEtatBase", "TPanel", "PanelFond", Aligner(alTop, 44), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"LabelTitreBase", "TLabel", "PanelEtatBase", Aligner(alLeft, 60), {"", " Base : "}, {0, fsBold}},
    {"LabelNomBase", "TLabel", "PanelEtatBase", Aligner(alClient)},
    {"LabelRadirirsEnService", "TLabel", "PanelFond", Aligner(alTop, 20)},
    {"PanelGeneral", "TPanel", "PanelFond", Aligner(alClient), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"PanelAccueil", "TPanel", "PanelGeneral", Aligner(alClient), {}, {}, clWhite, 0, {{"BevelOuter", "bvNone"}}},
    {"PanelBoutonsAccueil", "TPanel", "PanelAccueil", Aligner(alBottom, 44), {}, {}, clWhite, 0,
     {{"BevelOuter", "bvNone"}}},
    {"ButtonOuvrir", "TButton", "PanelBoutonsAccueil", Repartir(200, 25), {"", "Ouvrir une base ..."},
     {}, clNone, 0, {}, {{"OnClick", "ChargerUneBase"}}},
    {"ButtonRecherche", "TButton", "PanelBoutonsAccueil", Repartir(200, 25), {"", "Rechercher une base..."}, {}, clNone,
     0, {}, {{"OnClick", "RechercherBaseClick"}}},
    {"ButtonCreerUneBase", "TButton", "PanelBoutonsAccueil", Repartir(200, 25),
     {"EcnMenusAssistantConstructionBase", "Assistant de construction de base"}, {}, clNone, 0, {},
     {{"OnClick", "ButtonCreerUneBaseClick"}}},
    {"ImageFond", "TImage", "PanelAccueil", Aligner(alClient), {}, {}, clNone, 0,
     {{"Center", "True"}, {"Proportional", "True"}}},
};

// The import items of both bars (their Tag is the import's kind).
constexpr const char* FormRadirirItemsImport[] = {
    "CmdRadirirDebutConstruireDepuisGEP", "CmdRadirirDebutCreerBaseDepuisLUM", "CmdRadirirDebutCreerBaseDepuisQV",
    "CmdStsWeb2", "CmdRadirirChargeConstruireDepuisGEP", "CBImporterDonneesGEP", "CmdRadirirChargeCreerDepuisLUM",
    "CmdRadirirImporterDonneesLum", "CmdRadirirChargeCreerDepuisQV", "CmdRadirirImporterDonneesQV",
    "ConstruirelabasedepuisSTSWEB1", "CmdRecupererLesDonnees", "CmdImporterElevesDepuisSconet",
    "CmdImporterAbsencesDbf", "CmdImporterAbsencesCoba"};

}  // namespace

// The assistant's choices run the window's construction commands.
class TFormRadirirPrincipal::THoteConstruction : public IHoteEcrans {
 public:
  // The host keeps a plain reference. The form creates it in its initialiser list and holds it
  // through hote_, so the host does not outlive the window it calls. Nothing is called on the form
  // at this point, because its controls do not exist yet.
  explicit THoteConstruction(TFormRadirirPrincipal& f) : f_(f) {}
  TCustomForm* FenetrePrincipale() override { return &f_; }
  int32_t LargeurClient() override { return f_.ClientWidth(); }
  int32_t HauteurClient() override { return f_.ClientHeight(); }
  // This window has no toolbar and no separate main screen zone, so it answers the host's layout
  // questions with its own client size, false, 0 and an empty placement.
  bool BarreOutilsVisible() override { return false; }
  int32_t HauteurBarreOutils() override { return 0; }
  void PlacerZoneEcranPrincipal() override {}
  // The numbers are the import kinds that the menu items carry in their Tag: 1, 2 and 3 match
  // CmdRadirirDebutConstruireDepuisGEP, CmdRadirirDebutCreerBaseDepuisLUM and
  // CmdRadirirDebutCreerBaseDepuisQV. The assistant and the menus thus start the same command, and
  // a kind changed on one side must change on the other.
  void CmdRadirirDebutConstruireDepuisGEPClick() override { f_.Construire(1); }
  void CmdRadirirDebutCreerBaseDepuisLUMClick() override { f_.Construire(2); }
  void CmdRadirirDebutCreerBaseDepuisQVClick() override { f_.Construire(3); }
  void ConstruirelabasedepuisSTSWEB1Click() override { f_.Construire(GenreConstructionStsWeb); }
  // The handler does not read its sender, which is why the host can pass null. The same would not
  // do for CmdImporterClick, which needs the sender's Tag.
  void NouvelleBaseClick() override { f_.NouvelleBaseClick(nullptr); }
  void CmdConstruireDepuisAnneePrecedenteDebutClick() override { f_.ConstruireDepuisAnneePrecedente(); }

 private:
  TFormRadirirPrincipal& f_;
};

namespace {
// Maps the handler names written in the description's event columns to the form's methods;
// ConstruireFiche receives both tables. The text must match letter for letter on both sides, as
// the compiler checks the method but not the string. Several controls may share a row:
// BtnActivation and CmdActiverRadirir both name CmdActiverRadirirClick.
const TGestionnairesFiche GestionnairesRadirirPrincipal = {
    {"FormShow", &TFormRadirirPrincipal::FormShow},
    {"FormClose", &TFormRadirirPrincipal::FormClose},
    {"ChargerUneBase", &TFormRadirirPrincipal::ChargerUneBase},
    {"NouvelleBaseClick", &TFormRadirirPrincipal::NouvelleBaseClick},
    {"ButtonCreerUneBaseClick", &TFormRadirirPrincipal::ButtonCreerUneBaseClick},
    {"CmdEnregistrerClick", &TFormRadirirPrincipal::CmdEnregistrerClick},
    {"CmdEnregistrerSousClick", &TFormRadirirPrincipal::CmdEnregistrerSousClick},
    {"CmdCreerCopieBaseClick", &TFormRadirirPrincipal::CmdCreerCopieBaseClick},
    {"CmdEnregistrerAgregeClick", &TFormRadirirPrincipal::CmdEnregistrerAgregeClick},
    {"RadirirMenuQuitter", &TFormRadirirPrincipal::RadirirMenuQuitter},
    {"CmdActiverRadirirClick", &TFormRadirirPrincipal::CmdActiverRadirirClick},
    {"BtnAccueilClick", &TFormRadirirPrincipal::BtnAccueilClick},
    {"BtnAccesClientClick", &TFormRadirirPrincipal::BtnAccesClientClick},
    {"BtnParametresConnexionClick", &TFormRadirirPrincipal::BtnParametresConnexionClick},
    {"BtnParametresSecuriteClick", &TFormRadirirPrincipal::BtnParametresSecuriteClick},
    {"BtnParametresSauvegardeClick", &TFormRadirirPrincipal::BtnParametresSauvegardeClick},
    {"CmdSauvegardeAutomatiqueClick", &TFormRadirirPrincipal::CmdSauvegardeAutomatiqueClick},
    {"CmdDebugCompteurClick", &TFormRadirirPrincipal::CmdDebugCompteurClick},
    {"AProposClick", &TFormRadirirPrincipal::AProposClick},
    {"RechercherBaseClick", &TFormRadirirPrincipal::RechercherBaseClick},
    {"CmdArchiverEtCompacterClick", &TFormRadirirPrincipal::CmdArchiverEtCompacterClick},
    {"CmdRecupererBaseCompacteeClick", &TFormRadirirPrincipal::CmdRecupererBaseCompacteeClick},
    {"CmdRestaurerUneBaseClick", &TFormRadirirPrincipal::CmdRestaurerUneBaseClick},
    {"CmdEnregistrerLeServiceClick", &TFormRadirirPrincipal::CmdEnregistrerLeServiceClick},
    {"CmdDesEnregistrerLeServiceClick", &TFormRadirirPrincipal::CmdDesEnregistrerLeServiceClick},
    {"CmdDesenregistrerLesServicesKorvaleClick", &TFormRadirirPrincipal::CmdDesenregistrerLesServicesKorvaleClick},
    {"CmdAfficherInformationBaseClick", &TFormRadirirPrincipal::CmdAfficherInformationBaseClick},
    {"CmdExporterAbsencesVersDbfClick", &TFormRadirirPrincipal::CmdExporterAbsencesVersDbfClick},
    {"BtnGestionUtilisateursClick", &TFormRadirirPrincipal::BtnGestionUtilisateursClick},
    {"CmdImporterClick", &TFormRadirirPrincipal::CmdImporterClick},
    {"CmdConstruireDepuisAnneePrecedenteDebutClick", &TFormRadirirPrincipal::CmdConstruireDepuisAnneePrecedenteDebutClick},
    {"CmdRadirirAttribuerAutomatiquementPhotoClick", &TFormRadirirPrincipal::CmdRadirirAttribuerAutomatiquementPhotoClick},
    {"CmdRadirirExportDesPhotosClick", &TFormRadirirPrincipal::CmdRadirirExportDesPhotosClick},
    {"CmdConfigEmailProxyClick", &TFormRadirirPrincipal::CmdConfigEmailProxyClick},
    {"SauvegarderbasesPourComparaisonClick", &TFormRadirirPrincipal::SauvegarderbasesPourComparaisonClick},
    {"ActiverdsactiverlavrificationdesynchronisationfichierClick",
     &TFormRadirirPrincipal::ActiverdsactiverlavrificationdesynchronisationfichierClick},
    {"CmdOptionsDebugClick", &TFormRadirirPrincipal::CmdOptionsDebugClick},
    {"LancerFtp", &TFormRadirirPrincipal::LancerFtp},
    {"ActivationeMiseAJourAutoClick", &TFormRadirirPrincipal::ActivationeMiseAJourAutoClick},
    {"CmdJournalEvenementClick", &TFormRadirirPrincipal::CmdJournalEvenementClick},
    {"CmdAfficherEcransClick", &TFormRadirirPrincipal::CmdAfficherEcransClick},
    {"CmdImporterCourrierClick", &TFormRadirirPrincipal::CmdImporterCourrierClick},
    {"CmdImportHistoriqueClick", &TFormRadirirPrincipal::CmdImportHistoriqueClick},
    {"CmdImportAutoLumClick", &TFormRadirirPrincipal::CmdImportAutoLumClick},
    {"CmdImportAutoQVClick", &TFormRadirirPrincipal::CmdImportAutoQVClick},
    {"CmdImporterAbsencesAutreBaseClick", &TFormRadirirPrincipal::CmdImporterAbsencesAutreBaseClick},
    {"CmdImporterDesDonnesAutresBaseClick", &TFormRadirirPrincipal::CmdImporterDesDonnesAutresBaseClick},
    {"CmdRadirirImportASCIIElevesClick", &TFormRadirirPrincipal::CmdRadirirImportASCIIElevesClick},
    {"CmdAfficherSuiviConnectionsClick", &TFormRadirirPrincipal::CmdAfficherSuiviConnectionsClick},
    {"CmdEnvoyerUneBaseAuSAVClick", &TFormRadirirPrincipal::CmdEnvoyerUneBaseAuSAVClick},
    {"LancerunevrificationdesynchronisationfichiermmoireClick",
     &TFormRadirirPrincipal::LancerunevrificationdesynchronisationfichiermmoireClick},
    {"CmdExportDonneesBaseARDClick", &TFormRadirirPrincipal::CmdExportDonneesBaseARDClick},
};
}  // namespace

// Builds the client line from the counters as they are given, without checking that the parts add
// up to the total. With Connectes 12, Enseignants 5, Consultation 4, SaisieAbsences 2 and Web 1,
// the text begins "CLIENTS CONNECTES : 12 (dont 5 en mode enseignant - 4 en mode consultation".
std::string LibelleClientsConnectes(const TCompteursClientsFenetre& c) {
  return "CLIENTS CONNECTES : " + std::to_string(c.Connectes) + " (dont " + std::to_string(c.Enseignants) +
         " en mode enseignant - " + std::to_string(c.Consultation) + " en mode consultation - " +
         std::to_string(c.SaisieAbsences) + " en saisie des absences - " + std::to_string(c.Web) + " Korvale.net)";
}

// Order matters here: the controls are built, then looked up, then the hooks that touch them are
// installed, and the first refreshes come last. serveur is kept by reference and must outlive the
// form, since the destructor still calls it.
TFormRadirirPrincipal::TFormRadirirPrincipal(TComponent* AOwner, IServeurFenetrePrincipale& serveur)
    : TForm(AOwner), serveur_(serveur), hote_(std::make_unique<THoteConstruction>(*this)) {
  // Creates the controls from the description. The ControleFiche lookups below return references
  // found by name, so they can come only after this, and a control renamed in the description must
  // be renamed in them too.
  ConstruireFiche(*this, DescriptionRadirirPrincipal, GestionnairesRadirirPrincipal);
  MenuDebut = &ControleFiche<TMainMenu>(*this, "MenuDebut");
  MenuCharge = &ControleFiche<TMainMenu>(*this, "MenuCharge");
  PanelGeneral = &ControleFiche<TWinControl>(*this, "PanelGeneral");
  PanelAccueil = &ControleFiche<TWinControl>(*this, "PanelAccueil");
  BtnActivation = &ControleFiche<TButton>(*this, "BtnActivation");
  LabelRadirirsEnService = &ControleFiche<TLabel>(*this, "LabelRadirirsEnService");
  LabelNomBase = &ControleFiche<TLabel>(*this, "LabelNomBase");
  BtnEtatRadirir = &ControleFiche<TLabel>(*this, "BtnEtatRadirir");
  auto& image = ControleFiche<TImage>(*this, "ImageFond");
  // The picture comes from a program resource, by name. It is set through Picture() and not on the
  // control, so the control is then told of the change by PictureChanged.
  image.Picture().SetGraphic(ChargerImageRessource<TJPEGImage>("AccueilReseauRadirir"));
  image.PictureChanged();
  // White is the resting colour. MarquerPageCourante later recolours five of these six buttons;
  // BtnGestionUtilisateurs, which opens a separate window and not a page, keeps the white given
  // here.
  for (const char* nom : {"BtnAccueil", "BtnAccesClient", "BtnParametresConnexion", "BtnParametresSecurite",
                          "BtnParametresSauvegarde", "BtnGestionUtilisateurs"})
    ControleFiche<TControl>(*this, nom).ChangeFont([](TFont& f) { f.Color = clWhite; });
  dialogue_ = new TPasswordDlg(this);
  // The commands use this dialog for their logins, and it is made with the form as its owner. The
  // destructor therefore passes null to them before the dialog goes.
  serveur_.Commandes().DefinirDialogueConnexion(dialogue_, serveur_.VerificationConnexion());
  // A change of base reaches the backup page only while that page is open. ficheSauvegarde_ is
  // tested at the moment of the call, so opening or closing the page needs no change to this hook.
  serveur_.Commandes().SurBaseChangee = [this] {
    if (ficheSauvegarde_) ficheSauvegarde_->Actualiser();
  };
  // The choosers are replaceable members, and the commands test them for emptiness before use. For
  // the two path choosers the contract is the same: chemin goes in as the proposed name, true
  // means that it now holds the choice, and false means that the user cancelled and it is
  // unchanged.
  ChoisirFichierOuvert = [this](const std::string& titre, std::string& chemin) {
    TOpenDialog d(this);
    d.Title = titre;
    d.Filter = "Bases KORVALE (*.KOR)|*.KOR";
    d.FileName = chemin;
    if (!d.Execute()) return false;
    chemin = d.FileName;
    return true;
  };
  // Same contract as the chooser above, for a file to be written, with KOR as the default
  // extension. NouvelleBaseClick puts its own question when the chosen file exists.
  ChoisirFichierEnregistre = [this](const std::string& titre, std::string& chemin) {
    TSaveDialog d(this);
    d.Title = titre;
    d.Filter = "Bases KORVALE (*.KOR)|*.KOR";
    d.DefaultExt = "KOR";
    d.FileName = chemin;
    if (!d.Execute()) return false;
    chemin = d.FileName;
    return true;
  };
  // dossier is both the folder proposed and the folder chosen, so a caller must test the result
  // before relying on it.
  ChoisirDossier = [](std::string& dossier) { return SelectDirectory("Exporter les donn\xC3\xA9" "es", "", dossier); };
  // Replaces the caller's list only when the dialog was accepted; after a cancel, fichiers is as
  // it was.
  ChoisirFichiersCourrier = [this](std::vector<std::string>& fichiers) {
    TOpenDialog d(this);
    PreparerDialogueImportCourrier(d);
    if (!d.Execute()) return false;
    fichiers = d.Files;
    return true;
  };
  // The argument list repeats the program's name first, as argv expects. xdg-open picks the
  // desktop's application for the path, so the same function serves for the event log and for a
  // folder.
  OuvrirDocument = [](const std::string& document) {
    TLanceurProcessus lanceur;
    lanceur.Lancer("xdg-open", {"xdg-open", document});
  };
  // The imports the menus run, unless the program gave its own.
  importsPropres_ = !serveur_.Commandes().SurImport;
  // The flag was read before the hook is filled; read afterwards, it would say that the program
  // had supplied its own. It also decides whether ActualiserMenus checks which imports are
  // available and whether the destructor clears the hook.
  if (importsPropres_)
    serveur_.Commandes().SurImport = [this](int32_t genre) {
      // The service context is asked for at each import and not captured, so the import works on
      // the data current at that moment. The inner function lets the import save the base and
      // learn from Fait whether the save succeeded.
      return LancerImportRadirir(genre, serveur_.ContexteService().Donnees,
                                 [this] { return serveur_.Commandes().Enregistrer().Fait; });
    };
  // The support menu shows only where the session settings ask for it.
  ControleFiche<TMenuItem>(*this, "MenuSAV").Visible = !LireValeurSession("MenuSAV").empty();
  // Sets the caption once at the start; the hook installed below answers to later changes.
  ActualiserMenuMiseAJourAutomatique();
  // Whoever turns the automatic update on or off (the update window's box too), the menu follows.
  CrochetEtatMiseAJour().Installer("FormRadirirPrincipal", [this] { ActualiserMenuMiseAJourAutomatique(); });
  // The recent bases of both menus; an entry's click reopens its base.
  ConstruireMenuReouverture(MenusBasesRecentes[1], &ControleFiche<TMenuItem>(*this, "RechargerBaseDebut"));
  // Slot 1 belongs to the menu bar used without a base and slot 2 to the bar used with one. In the
  // description both parent items are bare, and their entries come from the recent list.
  ConstruireMenuReouverture(MenusBasesRecentes[2], &ControleFiche<TMenuItem>(*this, "RechargerBase"));
  ActualiserMenusBasesRecentes();
  // The clicked entry is passed on as the sender, because RechargerBaseNumeroClick reads the
  // base's number from its Tag.
  CrochetClicBaseMemorisee = [this](TComponent* Sender) { RechargerBaseNumeroClick(Sender); };
  // Menu state is brought up to date when the program is idle, so the commands need not refresh it
  // one by one. The returned handle is kept because the destructor must remove the handler, which
  // holds this form's address.
  idle_ = Application().AddIdleHandler([this] { ActualiserMenus(); });
  if (!FormRadirirPrincipal) FormRadirirPrincipal = this;
  // The place the window had when it last closed, when the settings hold a whole one.
  TBaseRegistre& r = DonnerBaseRegistre();
  // The values are read as unsigned, so l and t need no lower limit. The four reads and the limits
  // must hold together: 120, 80, 1000, 700 is applied, but a width of 399 leaves the whole
  // placement to the description's 40, 40, 800, 600. The && chain stops at the first failure, so a
  // place is never applied by halves.
  uint32_t l = 0, t = 0, w = 0, h = 0;
  if (r.LireEntier(TRuche::UtilisateurCourant, FormRadirirCleFenetre, "Gauche", l) == TStatutRegistre::srOk &&
      r.LireEntier(TRuche::UtilisateurCourant, FormRadirirCleFenetre, "Haut", t) == TStatutRegistre::srOk &&
      r.LireEntier(TRuche::UtilisateurCourant, FormRadirirCleFenetre, "Largeur", w) == TStatutRegistre::srOk &&
      r.LireEntier(TRuche::UtilisateurCourant, FormRadirirCleFenetre, "Hauteur", h) == TStatutRegistre::srOk &&
      w >= 400 && h >= 300 && w <= 10000 && h <= 10000 && l <= 10000 && t <= 10000)
    SetBounds(static_cast<int32_t>(l), static_cast<int32_t>(t), static_cast<int32_t>(w), static_cast<int32_t>(h));
  // These refreshes need the controls found above and the server's state. They run in the
  // constructor so that the captions, the client count and the page button are filled in before
  // the window is first shown.
  ActualiserEtatRadirir();
  ActualiserClients();
  MarquerPageCourante();
}

// Takes back what the constructor gave out. The update hook, the idle handler, the recent menus'
// hook and the command hooks hold this form's address, so a call through one of them after the
// destruction would reach an object that no longer exists.
TFormRadirirPrincipal::~TFormRadirirPrincipal() {
  CrochetEtatMiseAJour().Retirer("FormRadirirPrincipal");
  Application().RemoveIdleHandler(idle_);
  try {
    // FermerPages raises the first fault it met once its work is done. A destructor is noexcept by
    // default, so an exception that left it would end the program; it is swallowed here instead.
    FermerPages();
  } catch (const std::exception&) {
  }
  // Both recent menus were built on items of this form, so they are emptied while those items
  // still exist.
  MenusBasesRecentes[1].Vider();
  MenusBasesRecentes[2].Vider();
  CrochetClicBaseMemorisee = nullptr;
  // The dialog goes with the form, so the commands must forget it first.
  serveur_.Commandes().DefinirDialogueConnexion(nullptr);
  serveur_.Commandes().SurBaseChangee = nullptr;
  // A hook that the program supplied stays in place; the form clears the one it installed itself
  // and no other.
  if (importsPropres_) serveur_.Commandes().SurImport = nullptr;
  if (FormRadirirPrincipal == this) FormRadirirPrincipal = nullptr;
}

// ---------------------------------------------------------------- state

bool TFormRadirirPrincipal::Montrer(const TReponseCommande& reponse) {
  // The base a command left open heads the recent bases.
  if (reponse.Fait && serveur_.Moteur().EstBaseChargee() && serveur_.Moteur().DonnerBase()) {
    // Reached when the command succeeded and a base is really loaded. A success without a base,
    // such as the removal of the services from the start menu, leaves the recent list unchanged.
    // The pointer is tested in the condition because it is followed here.
    MemoriserBaseRecente(serveur_.Moteur().DonnerBase()->DonnerNomFichier());
    ActualiserMenusBasesRecentes();
  }
  // An empty message shows no box, so a command can end quietly. The icon follows Fait:
  // information after a success, a warning after a failure.
  if (!reponse.Message.empty())
    AfficherMessage(true, reponse.Message, reponse.Titre, reponse.Fait ? kmInformation : kmAlerte, bmOk);
  // Runs after a failure too, so that the window matches whatever state the command left behind.
  ActualiserEtatRadirir();
  // Callers use the result to decide what comes next: LancerFtp closes the window on true,
  // SauvegarderbasesPourComparaisonClick opens a folder, and the search window is told whether its
  // base was opened.
  return reponse.Fait;
}

// The Tag of a recent entry is the number the command expects. A call without a sender is ignored,
// as there is no number to read.
void TFormRadirirPrincipal::RechargerBaseNumeroClick(TComponent* Sender) {
  if (Sender) Montrer(serveur_.Commandes().RechargerBaseNumero(static_cast<int32_t>(Sender->Tag)));
}

// Redraws what depends on the base and on the service: the menu bar, the start button, the status
// and the base's name. It reads the server afresh and remembers nothing between calls, so a
// command can call it whatever its outcome. The client count is not part of it; ActualiserClients
// handles that.
void TFormRadirirPrincipal::ActualiserEtatRadirir() {
  const bool base = serveur_.Moteur().EstBaseChargee();
  const bool enService = serveur_.EnService();
  // One of two complete menu bars is installed. The items of the other bar still exist, so
  // ActualiserMenus goes on finding and updating them by name.
  SetMenu(base ? MenuCharge : MenuDebut);
  TMenuItem& activer = ControleFiche<TMenuItem>(*this, "CmdActiverRadirir");
  activer.Caption = enService ? "Arr\xC3\xAAter le serveur" : "Mettre en service";
  // The button repeats the menu item's caption, so both name the same action: stop while in
  // service, start otherwise. A new wording has to be given in one place only.
  BtnActivation->SetCaption(activer.Caption);
  // Two conditions are needed. activer.Enabled dates from the last idle pass, while the base may
  // have been opened or closed since then, so the base is tested directly.
  BtnActivation->SetEnabled(base && activer.Enabled);
  BtnEtatRadirir->SetCaption(enService ? " Serveur en service" : " Serveur arr\xC3\xAAt\xC3\xA9");
  BtnEtatRadirir->ChangeFont([enService](TFont& f) { f.Color = enService ? clGreen : clMaroon; });
  // The code allows for a null pointer even when the engine reports a base, hence the tests on b
  // further down.
  const TKorNetBaseRadirir* b = serveur_.Moteur().DonnerBase();
  // The file's name on the label, its whole path in the label's hint.
  const std::string chemin = base && b ? b->DonnerNomFichier() : std::string();
  // For /bases/college.KOR the label shows college.KOR and the hint holds the whole path. Without
  // a base chemin is empty, the file name taken from it is empty too, and the hint is switched
  // off.
  LabelNomBase->SetCaption(TexteBaseVersEcran(std::filesystem::path(chemin).filename().string()));
  LabelNomBase->Hint = TexteBaseVersEcran(chemin);
  LabelNomBase->ShowHint = !chemin.empty();
  // Without a base the caption is left alone, as its item belongs to the bar that is not installed
  // then. With a base but a null pointer, the label is made from an empty name.
  if (base) ControleFiche<TMenuItem>(*this, "CmdAfficherInformationBase").Caption =
      TexteBaseVersEcran(LibelleInformationBase(b ? std::filesystem::path(b->DonnerNomFichier()).filename().string() : ""));
  // Comes last, once the captions are set. Menu() may return null, and the condition then skips
  // the refresh.
  if (TMainMenu* m = Menu()) m->Actualiser();
}

// Runs from the idle handler. The call is qualified because, inside the class, the plain name
// finds this method and hides the namespace function of the same name. That function works out the
// menu states from the exclusive mode, the service and AvecStages.
void TFormRadirirPrincipal::ActualiserMenus() {
  for (const TEtatMenu& e : ::korvale::ActualiserMenus(serveur_.ModeExclusif(), serveur_.EnService(),
                                                        serveur_.AvecStages())) {
    // The table may name an item that this window does not have. FindComponent then gives null,
    // the cast keeps it null, and the row is skipped.
    auto* item = dynamic_cast<TMenuItem*>(FindComponent(e.Nom));
    if (!item) continue;
    // Visible and Actif are optional. An absent value leaves the property as it stands, which is
    // not the same as setting it to false.
    if (e.Visible) item->Visible = *e.Visible;
    if (e.Actif) item->Enabled = *e.Actif;
  }
  // An import whose window this program lacks is never offered.
  if (importsPropres_)
    for (const char* nom : FormRadirirItemsImport) {
      // Starts again from the table's rule and not from item.Enabled. Where the table gives no
      // Actif, the loop above does not touch the item, so a false left by an earlier pass would
      // otherwise stay for good. Example: an item with Tag 7 and no Actif gets true &&
      // EstImportDisponible(7).
      TMenuItem& item = ControleFiche<TMenuItem>(*this, nom);
      const TEtatMenu e = DonnerEtatMenu(nom, serveur_.ModeExclusif(), serveur_.EnService(), serveur_.AvecStages());
      item.Enabled = e.Actif.value_or(true) && EstImportDisponible(static_cast<int32_t>(item.Tag));
    }
  const TMenuItem& activer = ControleFiche<TMenuItem>(*this, "CmdActiverRadirir");
  // Must follow the loops above, since the item's Enabled may just have changed. The rule is the
  // one of ActualiserEtatRadirir, so the button does not flicker between two answers.
  BtnActivation->SetEnabled(serveur_.Moteur().EstBaseChargee() && activer.Enabled);
  if (TMainMenu* m = Menu()) m->Actualiser();
  // The scheduled import of the served base is checked at each refresh.
  serveur_.Commandes().ActualiserImportAutomatique(serveur_.EnService());
}

// Kept apart from ActualiserEtatRadirir, which does not read the client counters: when a client
// comes or goes, this label can be refreshed without touching the menus or the base's name.
void TFormRadirirPrincipal::ActualiserClients() {
  LabelRadirirsEnService->SetCaption(TexteBaseVersEcran(LibelleClientsConnectes(serveur_.CompteursClients())));
}

void TFormRadirirPrincipal::ActualiserListeConnexions() {
  // The list exists only while its page is open, but the total stands on the main panel whatever
  // the page, so it is refreshed in both cases.
  if (ficheUtilisateurs_) ficheUtilisateurs_->Actualiser();
  ActualiserClients();
}

// ---------------------------------------------------------------- form

void TFormRadirirPrincipal::FormShow(TComponent*) {
  // The server may have changed between the construction of the window and its showing, so the
  // state is read again.
  ActualiserEtatRadirir();
  // A server already in service opens on the connections. That page is not among the protected
  // ones, so no login is asked for here.
  if (serveur_.EnService()) OuvrirPage(TPageRadirir::UtilisateursConnectes);
}

void TFormRadirirPrincipal::FormClose(TComponent*, TCloseAction&) {
  // Each step runs even when one before it threw.
  auto etape = [](const std::function<void()>& f) {
    // Exceptions derived from std::exception stop here and are not reported, so a setting that
    // cannot be written does not keep the base from being closed.
    try {
      f();
    } catch (const std::exception&) {
    }
  };
  etape([this] {
    TBaseRegistre& r = DonnerBaseRegistre();
    // The values are written as unsigned. With Left at -8 the stored number is 4294967288, which
    // the constructor's limit of 10000 refuses at the next start, so the description's place is
    // used then.
    r.EcrireEntier(TRuche::UtilisateurCourant, FormRadirirCleFenetre, "Gauche", static_cast<uint32_t>(Left()));
    r.EcrireEntier(TRuche::UtilisateurCourant, FormRadirirCleFenetre, "Haut", static_cast<uint32_t>(Top()));
    r.EcrireEntier(TRuche::UtilisateurCourant, FormRadirirCleFenetre, "Largeur", static_cast<uint32_t>(Width()));
    r.EcrireEntier(TRuche::UtilisateurCourant, FormRadirirCleFenetre, "Hauteur", static_cast<uint32_t>(Height()));
    r.EcrireEntier(TRuche::UtilisateurCourant, FormRadirirCleFenetre, "Page", static_cast<uint32_t>(page_));
  });
  etape([this] { serveur_.EnregistrerConfiguration(); });
  // The pages work on objects obtained from the server, so they are closed before the base is.
  etape([this] { FermerPages(); });
  etape([this] { serveur_.FermerBase(); });
  // The trace window is created with the application as its owner and not this form, so closing
  // the form would leave it open.
  etape([] { FermerFicheProtocole(); });
}

// Goes through Close and not straight out of the program, so the steps of FormClose run for the
// menu command as well.
void TFormRadirirPrincipal::RadirirMenuQuitter(TComponent*) { Close(); }

// ---------------------------------------------------------------- base commands

void TFormRadirirPrincipal::ChargerUneBase(TComponent*) {
  std::string chemin;
  // Stops when there is no chooser or when the user cancelled. The order matters, since calling an
  // empty std::function throws; the other commands that need a path begin with the same test.
  if (!ChoisirFichierOuvert || !ChoisirFichierOuvert("Ouvrir une base", chemin)) return;
  Montrer(serveur_.Commandes().RadirirChargerLaBase(chemin));
}

void TFormRadirirPrincipal::NouvelleBaseClick(TComponent*) {
  std::string chemin;
  if (!ChoisirFichierEnregistre || !ChoisirFichierEnregistre("Nouvelle base", chemin)) return;
  bool remplacer = false;
  // The question is put only when the file exists. remplacer then carries the user's consent to
  // the command: with no such file it stays false, with Oui it is true, and another answer leaves
  // before the command is called.
  if (std::filesystem::exists(chemin)) {
    // An empty translation falls back on the French text in the code. The other messages that this
    // window takes from Traduire follow the same pattern.
    const std::string question = Traduire("KorFichierfichierExisteDeja");
    remplacer = AfficherMessage(true, question.empty() ? "Le fichier existe d\xE9j\xE0. Le remplacer ?" : question, "",
                                kmConfirmation, 1 | 2) == reponseOui;
    if (!remplacer) return;
  }
  Montrer(serveur_.Commandes().NouvelleBase(chemin, remplacer));
}

// The qualified name reaches the namespace function; unqualified, the call would find this method.
// The assistant then drives the window through hote_, whose overrides come back to Construire,
// NouvelleBaseClick and ConstruireDepuisAnneePrecedente.
void TFormRadirirPrincipal::ButtonCreerUneBaseClick(TComponent*) { ::korvale::ButtonCreerUneBaseClick(*hote_); }

// Meeting point of the import menu items, which give their Tag, and of the assistant, which gives
// fixed kinds. In spite of its name it also runs imports into the open base, since the kind alone
// tells them apart: 1 builds a base and 4 retrieves data.
void TFormRadirirPrincipal::Construire(int32_t genre) { Montrer(serveur_.Commandes().Importer(genre)); }

void TFormRadirirPrincipal::ConstruireDepuisAnneePrecedente() {
  // Two paths are needed, the old base to read and the new one to write. The command runs once
  // both are chosen, so a cancel in the second dialog drops the first choice and changes nothing.
  std::string ancien, nouveau;
  if (!ChoisirFichierOuvert || !ChoisirFichierOuvert("Base de l'ann\xC3\xA9" "e pr\xC3\xA9" "c\xC3\xA9" "dente", ancien))
    return;
  if (!ChoisirFichierEnregistre || !ChoisirFichierEnregistre("Nouvelle base", nouveau)) return;
  // The cleaning options are the defaults of their type; no dialog changes them on this path.
  Montrer(serveur_.Commandes().ConstruireDepuisAnneePrecedente(ancien, nouveau, TOptionsNettoyage{}));
}

void TFormRadirirPrincipal::CmdEnregistrerClick(TComponent*) { Montrer(serveur_.Commandes().Enregistrer()); }

void TFormRadirirPrincipal::CmdEnregistrerSousClick(TComponent*) {
  std::string chemin;
  if (!ChoisirFichierEnregistre || !ChoisirFichierEnregistre("Enregistrer sous", chemin)) return;
  // CmdCreerCopieBaseClick takes the same steps and hands its path to CreerCopieBase instead, so
  // the command called here is the whole difference between the two menu items.
  Montrer(serveur_.Commandes().EnregistrerSous(chemin));
}

void TFormRadirirPrincipal::CmdCreerCopieBaseClick(TComponent*) {
  std::string chemin;
  if (!ChoisirFichierEnregistre || !ChoisirFichierEnregistre("Cr\xC3\xA9" "er une copie de la base", chemin)) return;
  Montrer(serveur_.Commandes().CreerCopieBase(chemin));
}

void TFormRadirirPrincipal::CmdEnregistrerAgregeClick(TComponent*) {
  Montrer(serveur_.Commandes().EnregistrerAgrege());
}

// ---------------------------------------------------------------- service

void TFormRadirirPrincipal::CmdActiverRadirirClick(TComponent*) {
  // The checks come in order: a loaded base, a valid supervisor password, then the login. A
  // failure at one of them ends the command before the service is touched, and the user is not
  // asked to log in for a command that could not go on.
  if (!serveur_.Moteur().EstBaseChargee()) {
    const std::string texte = Traduire("EcnRadirirPrincipalChargementDemande");
    AfficherMessage(true, texte.empty() ? "Vous devez charger une base." : texte, "", kmInformation, bmOk);
    return;
  }
  if (!serveur_.MotDePasseSuperviseurValide()) {
    AfficherMessage(true,
                    "Vous devez attribuer un mot de passe au SPR pour mettre la base en service.\rDe m\xEAme, "
                    "d\xE9" "finissez, pour les utilisateurs administratifs, un code et un mot de passe indispensables "
                    "pour se connecter \xE0 la base.",
                    "Mot de passe obligatoire", kmAlerte, bmOk);
    return;
  }
  // The login is asked for in both directions, to stop the server as well as to start it. A
  // refused login leaves the window and the service as they were.
  if (!serveur_.Commandes().ConnecterSuperviseur()) return;
  if (serveur_.EnService()) {
    // The text is made from the connections open at this moment. An empty text means no question,
    // and the server stops at once; otherwise an answer other than Oui keeps it running, and the
    // command leaves without a refresh because nothing changed.
    std::string texte = TMoteurRadirir::TexteDesactivation(serveur_.CompteursConnexions());
    if (!texte.empty() && AfficherMessage(true, texte, "", kmConfirmation, 1 | 2) != reponseOui) return;
    serveur_.Desactiver();
  } else if (!serveur_.Activer()) {
    // The code goes on after this message, so the refreshes below also follow a start that failed.
    const std::string texte = Traduire("EcnRadirirPrincipalActivationImpossible");
    AfficherMessage(true, texte.empty() ? "Impossible de mettre le serveur en service." : texte, "", kmAlerte, bmOk);
  }
  // EnService is read again here. It is true after a successful start, and the connections page
  // then opens; after a stop or a failed start the current page stays.
  if (serveur_.EnService()) OuvrirPage(TPageRadirir::UtilisateursConnectes);
  ActualiserEtatRadirir();
  // The connection settings page shows the service too. After a start it has already been closed
  // by OuvrirPage, so this line matters after a stop or a failed start.
  if (ficheConnexion_) ficheConnexion_->Actualiser();
}

// ---------------------------------------------------------------- pages

void TFormRadirirPrincipal::FermerPages() {
  // Every page closes, even when one of them throws; the first fault is raised afterwards.
  std::exception_ptr faute;
  // Runs one closing step and keeps its exception for later, whatever its type. faute holds a
  // single exception, so a second fault is dropped and the first one, nearest to the cause, is the
  // one raised.
  auto fermer = [&faute](const std::function<void()>& f) {
    try {
      f();
    } catch (...) {
      if (!faute) faute = std::current_exception();
    }
  };
  fermer([this] {
    if (!ficheSauvegarde_) return;
    // The panel was moved into PanelGeneral when the page opened. It goes back to its own form
    // before the delete, so that it leaves this window while both parents still exist.
    ficheSauvegarde_->PanelSauvegardeEtArchivage->SetParent(ficheSauvegarde_);
    delete ficheSauvegarde_;
    // Cleared so that the SurBaseChangee hook and the next FermerPages find no page.
    ficheSauvegarde_ = nullptr;
  });
  fermer([this] {
    if (!ficheUtilisateurs_) return;
    // Same order as for the backup page: give the panel back, delete the form, then clear the
    // pointer, which ActualiserListeConnexions tests before it refreshes the list.
    ficheUtilisateurs_->PanelUtilisateursConnectes->SetParent(ficheUtilisateurs_);
    delete ficheUtilisateurs_;
    ficheUtilisateurs_ = nullptr;
  });
  fermer([this] {
    if (!ficheConnexion_) return;
    // Here the pointer is copied and cleared first, because Fermer may throw. The member must not
    // go on holding the address of a form that is deleted while the exception travels out.
    TFicheParametresConnexion* f = ficheConnexion_;
    ficheConnexion_ = nullptr;
    f->PanelParametresConnexion->SetParent(f);
    // garde deletes the form whether Fermer returns or throws; a plain delete placed after the
    // call would be skipped by an exception. It is created after the panel has been given back and
    // before the call that may fail.
    std::unique_ptr<TFicheParametresConnexion> garde(f);
    f->Fermer();
  });
  fermer([this] {
    // The security screens have no form pointer here, so a flag records that they are connected.
    // It is lowered first, so a fault during the disconnection does not lead to a second attempt
    // at the next closing.
    if (!securiteOuverte_) return;
    securiteOuverte_ = false;
    DeconnecterEcransSecurite();
  });
  // The home state is restored before the fault is raised, so a caller that swallows the exception
  // still finds page_ and the home panel in agreement.
  page_ = TPageRadirir::Accueil;
  PanelAccueil->SetVisible(true);
  if (faute) std::rethrow_exception(faute);
}

// Changes the hosted page in a fixed order: same page, login, closing of the old page, opening of
// the new one. After the closing, page_ is Accueil, and it takes the new value only once the page
// has been built.
void TFormRadirirPrincipal::OuvrirPage(TPageRadirir page) {
  // Three of the five pages hold settings and need the login; the home page and the list of
  // connections do not.
  const bool protegee = page == TPageRadirir::ParametresConnexion || page == TPageRadirir::ParametresSecurite ||
                        page == TPageRadirir::ParametresSauvegarde;
  // Reopening the current page would destroy and rebuild it, and could ask for the login again.
  // The button is still marked anew, because the click may have changed its pressed state.
  if (page == page_ && page != TPageRadirir::Accueil) {
    MarquerPageCourante();
    return;
  }
  // A failed login leaves the open page and its button as they were.
  if (protegee && !serveur_.Commandes().OuvrirPageProtegee(page)) {
    MarquerPageCourante();
    return;
  }
  // A fault in the old page does not block the new one. When the exception arrives here,
  // FermerPages has gone through its steps and reset page_, so the opening can go on.
  try {
    FermerPages();
  } catch (const std::exception&) {
  }
  switch (page) {
    case TPageRadirir::Accueil:
      break;
    case TPageRadirir::UtilisateursConnectes:
      // The server may return null for a page's object. The page is then not built, page_ stays on
      // Accueil and the home panel is shown; the three cases below follow the same rule.
      if (TUtilisateursConnectes* u = serveur_.UtilisateursConnectes()) {
        // The form itself is not shown here; its panel is moved under PanelGeneral. The pointer is
        // stored before the move, so FermerPages can still delete the form if the move throws, as
        // it tests the pointers and not page_.
        ficheUtilisateurs_ = new TFicheUtilisateursConnectes(this, *u, [this] { return serveur_.Maintenant(); });
        ficheUtilisateurs_->PanelUtilisateursConnectes->SetParent(PanelGeneral);
        page_ = page;
      }
      break;
    case TPageRadirir::ParametresConnexion:
      if (TParametresRadirir* p = serveur_.Parametres()) {
        // These functions read the server when the page calls them. The page therefore sees a
        // change of service, installation or ports without being rebuilt, and it can save the
        // configuration without knowing the server.
        ficheConnexion_ = new TFicheParametresConnexion(
            this, *p, [this] { return serveur_.EnService(); }, [this] { return serveur_.ServiceInstalle(); },
            [this] { serveur_.EnregistrerConfiguration(); }, [this] { return serveur_.PortsEnService(); });
        ficheConnexion_->PanelParametresConnexion->SetParent(PanelGeneral);
        page_ = page;
      }
      break;
    case TPageRadirir::ParametresSecurite:
      if (TClassParametreSecuriteClientRadirir* s = serveur_.Securite()) {
        // These screens are placed straight into PanelGeneral, with no form pointer to keep. The
        // flag is raised after the call, so it stands for screens that were really connected.
        ConnecterEcransSecurite(PanelGeneral, *s);
        securiteOuverte_ = true;
        page_ = page;
      }
      break;
    case TPageRadirir::ParametresSauvegarde:
      if (TReglagesArchivageEtSauvegarde* r = serveur_.ReglagesSauvegarde()) {
        ficheSauvegarde_ = new TFicheArchivageEtSauvegarde(this, *r);
        ficheSauvegarde_->PanelSauvegardeEtArchivage->SetParent(PanelGeneral);
        page_ = page;
      }
      break;
  }
  // Decided from page_ and not from the argument: the two differ when the server returned no
  // object for the page, and the home panel must then come back.
  PanelAccueil->SetVisible(page_ == TPageRadirir::Accueil);
  MarquerPageCourante();
}

void TFormRadirirPrincipal::MarquerPageCourante() {
  // The button is worked out from page_ alone and not from the one clicked. That is why this
  // method can be called after a refused change, to undo what the click did to the buttons.
  const char* nom = "BtnAccueil";
  switch (page_) {
    case TPageRadirir::Accueil: nom = "BtnAccueil"; break;
    case TPageRadirir::UtilisateursConnectes: nom = "BtnAccesClient"; break;
    case TPageRadirir::ParametresConnexion: nom = "BtnParametresConnexion"; break;
    case TPageRadirir::ParametresSecurite: nom = "BtnParametresSecurite"; break;
    case TPageRadirir::ParametresSauvegarde: nom = "BtnParametresSauvegarde"; break;
  }
  for (const char* bouton : {"BtnAccueil", "BtnAccesClient", "BtnParametresConnexion", "BtnParametresSecurite",
                             "BtnParametresSauvegarde"}) {
    auto& b = ControleFiche<TLumSpeedButton>(*this, bouton);
    // The std::string makes this a comparison of text; two const char pointers would compare
    // addresses.
    const bool courant = std::string(bouton) == nom;
    // Pressed state and colour are set together on the five page buttons, so a button left down by
    // a click is raised and turned white here.
    b.SetDown(courant);
    b.ChangeFont([courant](TFont& f) { f.Color = courant ? clYellow : clWhite; });
  }
  // In service, the home button gives way to the connections.
  ControleFiche<TLumSpeedButton>(*this, "BtnAccueil").SetVisible(!serveur_.EnService());
}

void TFormRadirirPrincipal::BtnAccueilClick(TComponent*) {
  // Does not go through OuvrirPage: home needs neither a login nor a new panel, and FermerPages
  // already brings PanelAccueil back. A fault from a closing page is dropped so that the button is
  // still marked.
  try {
    FermerPages();
  } catch (const std::exception&) {
  }
  MarquerPageCourante();
}
// The page handlers do no more than name their page; the login, the closing of the old page and
// the marking of the button are left to OuvrirPage.
void TFormRadirirPrincipal::BtnAccesClientClick(TComponent*) { OuvrirPage(TPageRadirir::UtilisateursConnectes); }
void TFormRadirirPrincipal::BtnParametresConnexionClick(TComponent*) { OuvrirPage(TPageRadirir::ParametresConnexion); }
void TFormRadirirPrincipal::BtnParametresSecuriteClick(TComponent*) { OuvrirPage(TPageRadirir::ParametresSecurite); }
void TFormRadirirPrincipal::BtnParametresSauvegardeClick(TComponent*) { OuvrirPage(TPageRadirir::ParametresSauvegarde); }
// The menu's way to the same page as BtnParametresSauvegarde, with the same login in front of it.
void TFormRadirirPrincipal::CmdSauvegardeAutomatiqueClick(TComponent*) {
  OuvrirPage(TPageRadirir::ParametresSauvegarde);
}

// ---------------------------------------------------------------- other windows

void TFormRadirirPrincipal::CmdDebugCompteurClick(TComponent*) { AfficherCompteurs(serveur_.EtatCompteurs()); }

void TFormRadirirPrincipal::AProposClick(TComponent*) { AfficherAPropos(1); }

// The search for bases opens what it found through the open command.
void TFormRadirirPrincipal::RechercherBaseClick(TComponent*) {
  TSourceRecherche source;
  // Returns what Montrer returns, so the search window learns whether the base was opened. The
  // function captures the form and not the local source, and the usual message and recent list
  // update come with Montrer.
  source.OuvrirBase = [this](const std::string& chemin) {
    return Montrer(serveur_.Commandes().RadirirChargerLaBase(chemin));
  };
  AfficherRechercheFichiers(source);
}

// Gives the archive window its link to the server as a set of functions. They are evaluated when
// the window calls them, so the base and its state are those of that moment and not those of the
// click that opened the window.
TSourceZip TFormRadirirPrincipal::SourceZip() {
  // Common ending of the commands below: refresh this window, then hand the outcome back. Montrer
  // is not used, so no message box appears here and the text travels in the result. The lambda is
  // captured by copy in the functions that use it, since the local one ends with SourceZip.
  auto resultat = [this](const TReponseCommande& r) {
    ActualiserEtatRadirir();
    return TResultatZip{r.Fait, TexteBaseVersEcran(r.Message)};
  };
  TSourceZip z;
  z.FichierBaseCourante = [this] {
    const TKorNetBaseRadirir* b = serveur_.Moteur().DonnerBase();
    // An empty path tells the archive window that no base is open.
    return serveur_.Moteur().EstBaseChargee() && b ? b->DonnerNomFichier() : std::string();
  };
  z.EstBaseOuverte = [this](const std::string& chemin) { return serveur_.Commandes().EstBaseOuverte(chemin); };
  z.BaseModifiee = [this] {
    TKorNetBaseRadirir* b = serveur_.Moteur().DonnerBase();
    // A base counts as modified while its session is open. Without a loaded base the answer is
    // false, and the order of the tests keeps a null b from being followed.
    return serveur_.Moteur().EstBaseChargee() && b && b->DonnerSession().EstOuverte();
  };
  z.CheminJournal = [] { return std::string(); };
  z.Compacter = [this, resultat](const std::string& base, const std::string& zip, const TOptionsZipBase& options,
                                 bool enregistrer) {
    return resultat(serveur_.Commandes().ArchiverEtCompacterBase(base, zip, serveur_.DossierProgramme(), options,
                                                                 enregistrer));
  };
  z.Decompacter = [this, resultat](const std::string& zip, const std::string& cible) {
    return resultat(serveur_.Commandes().RecupererBaseCompactee(zip, cible, serveur_.DossierProgramme(), false));
  };
  z.Charger = [this, resultat](const std::string& base) {
    return resultat(serveur_.Commandes().RadirirChargerLaBase(base));
  };
  return z;
}

// Both directions use the same function and the same source. The first argument separates them: 1
// from the archiving command, 0 from the recovery command.
void TFormRadirirPrincipal::CmdArchiverEtCompacterClick(TComponent*) { CompacterOuDecompacter(1, SourceZip()); }

void TFormRadirirPrincipal::CmdRecupererBaseCompacteeClick(TComponent*) { CompacterOuDecompacter(0, SourceZip()); }

// Default for a server that offers no archives: an empty source. CmdRestaurerUneBaseClick then
// puts in the functions that the archive window is given.
TSourceRestauration IServeurFenetrePrincipale::SourceRestauration() { return {}; }

namespace {
// A service command's answer with the text it produced (the unit, the command to run) under
// its message, when the message does not hold it already.
TReponseCommande FormRadirirAvecTexte(TReponseCommande r) {
  // The text is added when the message does not contain it already, so it is not shown twice.
  // Message "Fait" with Texte "unite" gives both with a blank line between them; an empty message
  // gives the text alone, without the leading line breaks. The answer is taken by value, so the
  // caller's copy does not change.
  if (!r.Texte.empty() && r.Message.find(r.Texte) == std::string::npos)
    r.Message += (r.Message.empty() ? "" : "\r\n\r\n") + r.Texte;
  return r;
}
}  // namespace

void TFormRadirirPrincipal::CmdEnregistrerLeServiceClick(TComponent*) {
  // Montrer displays Message and not Texte, so without this step the text produced by a service
  // command would not be seen. The two removal commands below need it for the same reason.
  Montrer(FormRadirirAvecTexte(serveur_.Commandes().EnregistrerLeService(serveur_.ContexteService(), nullptr, nullptr)));
}

void TFormRadirirPrincipal::CmdDesEnregistrerLeServiceClick(TComponent*) {
  Montrer(FormRadirirAvecTexte(serveur_.Commandes().DesEnregistrerLeService(serveur_.ContexteService())));
}

// Offered in both menu bars, so it is also called when no base is loaded; Montrer then leaves the
// recent list alone.
void TFormRadirirPrincipal::CmdDesenregistrerLesServicesKorvaleClick(TComponent*) {
  Montrer(FormRadirirAvecTexte(serveur_.Commandes().DesenregistrerLesServicesKorvale(serveur_.ContexteService())));
}

void TFormRadirirPrincipal::CmdAfficherInformationBaseClick(TComponent*) { AfficherInformationsBase(); }

// The absences, lateness and their reasons as dBase files in a folder the user chooses; the
// export's own message names the files it could not write.
void TFormRadirirPrincipal::CmdExporterAbsencesVersDbfClick(TComponent*) {
  std::string dossier;
  // An empty folder is refused even when the chooser returned true, so the export is not started
  // without a destination.
  if (!ChoisirDossier || !ChoisirDossier(dossier) || dossier.empty()) return;
  TExportAbsence(0).Generer(dossier);
}

void TFormRadirirPrincipal::CmdRestaurerUneBaseClick(TComponent*) {
  // The server supplies what it can. The form then sets EnService, FichierBaseCourante and
  // ChoisirCible over it, whatever the server gave for those three, and completes Lister only when
  // it is empty.
  TSourceRestauration source = serveur_.SourceRestauration();
  // Calling an empty std::function throws std::bad_function_call. This substitute returns an empty
  // list instead, so a server without archives gives a window with nothing in it.
  if (!source.Lister) source.Lister = [] { return std::vector<TypeInfosArchive>{}; };
  source.EnService = [this] { return serveur_.EnService(); };
  source.FichierBaseCourante = [this] {
    const TKorNetBaseRadirir* b = serveur_.Moteur().DonnerBase();
    return serveur_.Moteur().EstBaseChargee() && b ? b->DonnerNomFichier() : std::string();
  };
  // The chooser is tested when the target is asked for. Without one the answer is false, the same
  // as after a cancel.
  source.ChoisirCible = [this](std::string& chemin) {
    return ChoisirFichierEnregistre && ChoisirFichierEnregistre("Restaurer la base", chemin);
  };
  AfficherListeArchives(source);
  // A restoration may have changed the loaded base, so the window's state is read again
  // afterwards.
  ActualiserEtatRadirir();
}

// The users administration, after the supervisor's login through the window's dialog.
void TFormRadirirPrincipal::BtnGestionUtilisateursClick(TComponent*) {
  OuvrirAdministrationUtilisateurs(false, dialogue_);
  // The users button opens a window and not a page, so the mark is put back on the page that is
  // open.
  MarquerPageCourante();
}

// ---------------------------------------------------------------- imports, photos, support

void TFormRadirirPrincipal::CmdImporterClick(TComponent* Sender) {
  // The Tag is the import's kind: CBImporterDonneesGEP carries 4 and so ends in Construire(4). A
  // null sender has no kind and is ignored, whereas a kind of 0 made up for it would start a
  // command.
  if (Sender) Construire(static_cast<int32_t>(Sender->Tag));
}

void TFormRadirirPrincipal::CmdImporterCourrierClick(TComponent*) {
  std::vector<std::string> fichiers;
  // Three ways to stop before the command: no chooser, a cancel, or a choice without files.
  if (!ChoisirFichiersCourrier || !ChoisirFichiersCourrier(fichiers) || fichiers.empty()) return;
  serveur_.Commandes().ImporterCourrier(fichiers);
}

// One function opens both automatic imports; the flag tells them apart, true from CmdImportAutoLum
// and false from CmdImportAutoQV.
void TFormRadirirPrincipal::CmdImportAutoLumClick(TComponent*) { OuvrirImportAutomatique(true); }
void TFormRadirirPrincipal::CmdImportAutoQVClick(TComponent*) { OuvrirImportAutomatique(false); }

// The previous year's averages from its base; the import shows its own messages.
void TFormRadirirPrincipal::CmdImportHistoriqueClick(TComponent*) {
  std::string chemin;
  if (!ChoisirFichierOuvert ||
      !ChoisirFichierOuvert("Base de l'ann\xC3\xA9" "e pr\xC3\xA9" "c\xC3\xA9" "dente", chemin))
    return;
  ImporterMoyennesAnneePrecedente(chemin);
  // The result does not pass through Montrer here, so the refresh that Montrer would have made is
  // called directly. The other imports below that open their own window or show their own messages
  // do the same.
  ActualiserEtatRadirir();
}

// The absences and lateness of another base; the import shows its own messages.
void TFormRadirirPrincipal::CmdImporterAbsencesAutreBaseClick(TComponent*) {
  std::string chemin;
  if (!ChoisirFichierOuvert || !ChoisirFichierOuvert("Autre base", chemin)) return;
  ImporterAbsencesRetardsAutreBase(chemin);
  ActualiserEtatRadirir();
}

// The value lists of another base, chosen in the import window.
void TFormRadirirPrincipal::CmdImporterDesDonnesAutresBaseClick(TComponent*) {
  OuvrirImportDonneesAutreBase();
  ActualiserEtatRadirir();
}

// The text import window, on the kind of data of the item's tag.
void TFormRadirirPrincipal::CmdRadirirImportASCIIElevesClick(TComponent* Sender) {
  if (Sender == nullptr) return;
  // The Tag selects the importer, for instance 0 for subjects and 4 for pupils, so this one
  // handler serves the eleven text import items in spite of its name. A new kind needs a row in
  // the description and a matching number in DonnerClasseImporteur.
  OuvrirImportTexte(false, DonnerClasseImporteur(static_cast<int32_t>(Sender->Tag)));
  ActualiserEtatRadirir();
}

// The connections' trace, after the supervisor's login.
void TFormRadirirPrincipal::CmdAfficherSuiviConnectionsClick(TComponent*) {
  // Without a successful login no window is created or shown. The trace window is shared by the
  // program, so a second use of this command shows the same one again.
  if (serveur_.Commandes().ConnecterSuperviseur()) AfficherFicheProtocole();
}

// The COBA export into the chosen folder; the export shows its own messages.
void TFormRadirirPrincipal::CmdExportDonneesBaseARDClick(TComponent*) {
  std::string dossier;
  if (!ChoisirDossier || !ChoisirDossier(dossier)) return;
  ExporterARD(dossier);
}

void TFormRadirirPrincipal::CmdConstruireDepuisAnneePrecedenteDebutClick(TComponent*) {
  // The assistant's host calls the same method, so the menu and the assistant ask for the two
  // paths in the same way.
  ConstruireDepuisAnneePrecedente();
}

void TFormRadirirPrincipal::CmdRadirirAttribuerAutomatiquementPhotoClick(TComponent* Sender) {
  // Tag 0 stands for pupils and 1 for teachers, as the captions of the items say. The last
  // argument separates the two uses of this window: false here to assign photos, true in the next
  // handler to export them.
  if (Sender) AfficherAttributionPhotos(static_cast<uint8_t>(Sender->Tag), false);
}

void TFormRadirirPrincipal::CmdRadirirExportDesPhotosClick(TComponent* Sender) {
  if (Sender) AfficherAttributionPhotos(static_cast<uint8_t>(Sender->Tag), true);
}

void TFormRadirirPrincipal::CmdConfigEmailProxyClick(TComponent*) { serveur_.Commandes().ConfigEmailProxy(); }

void TFormRadirirPrincipal::SauvegarderbasesPourComparaisonClick(TComponent*) {
  TReponseCommande r = serveur_.Commandes().SauvegarderBasesPourComparaison(DonnerNomHote());
  // A success without a message would pass unseen, so the path in Texte becomes the message. A
  // failure is left as the command worded it.
  if (r.Fait && r.Message.empty()) r.Message = r.Texte;
  // Montrer comes first, so the folder opens once the result has been shown, and not after a
  // failure. The folder is the parent of the path: /comparaison/base.KOR opens /comparaison.
  if (Montrer(r) && OuvrirDocument) OuvrirDocument(std::filesystem::path(r.Texte).parent_path().string());
}

// The check of the base's files against the base in memory, run now; its differences go to the
// synchronisation trace.
void TFormRadirirPrincipal::LancerunevrificationdesynchronisationfichiermmoireClick(TComponent*) {
  TReponseCommande r;
  // The engine's yes or no is dressed as a command's answer so that Montrer can show it: true
  // gives an information box, and false, which means that differences were found, a warning.
  r.Fait = serveur_.Moteur().LancerVerificationSynchronisation();
  r.Message = r.Fait ? "Les fichiers de la base sont synchronis\xE9s avec la m\xE9moire."
                     : "Des diff\xE9rences entre les fichiers et la m\xE9moire sont \xE9" "crites dans la trace "
                       "\"TraceSynchroMemoireFichier.TRC\".";
  Montrer(r);
}

// The support mail (the print definition "MailAssistance" of the messaging).
void TFormRadirirPrincipal::CmdEnvoyerUneBaseAuSAVClick(TComponent*) {
  TDefinitionImpression().Executer("MailAssistance");
}

void TFormRadirirPrincipal::ActiverdsactiverlavrificationdesynchronisationfichierClick(TComponent*) {
  // The tick takes the value that the command returns after switching. It follows the server's
  // state and does not depend on what the item showed before.
  ControleFiche<TMenuItem>(*this, "Activerdsactiverlavrificationdesynchronisationfichier").Checked =
      serveur_.Commandes().BasculerVerificationSynchronisation();
}

void TFormRadirirPrincipal::CmdOptionsDebugClick(TComponent*) {
  // The option sets are built afresh for this one call. unique_ptr cannot be copied, so the list
  // is handed over with std::move, and jeux must not be used afterwards.
  std::vector<std::unique_ptr<TOptionsWrapper>> jeux;
  jeux.push_back(std::make_unique<TOptionsWrapperKORVALE>());
  jeux.push_back(std::make_unique<TOptionsWrapperImpressionKORVALE>());
  jeux.push_back(std::make_unique<TOptionsWrapperLibrairies>());
  OuvrirEditeurOptions(std::move(jeux), "Options dynamiques", false);
}

void TFormRadirirPrincipal::LancerFtp(TComponent*) {
  // The update window serves the command for the length of the call. The unique_ptr deletes it on
  // the ordinary path and also when the command throws.
  std::unique_ptr<TEcranMaj> ecran(new TEcranMaj(this, DonnerBaseRegistre(), serveur_.DossierProgramme(),
                                                 Application().ExeName));
  // The answer is stored by value, so it can still be read once the window that took part in the
  // command is gone.
  const TReponseCommande r =
      serveur_.Commandes().LancerFtp(ecran->MiseAJour().Verification(), *ecran, TApplicationRadirir::CodeProduit);
  // Destroyed before Montrer and Close, so the update window is gone when the message appears and
  // before its owner closes.
  ecran.reset();
  // The updater runs: the window closes as the user's own close would.
  if (Montrer(r)) Close();
}

// The caption is worked out from the setting itself and not from a click. The constructor, the
// hook and the menu command can therefore share this function, and it can be called again without
// effect when nothing changed.
void TFormRadirirPrincipal::ActualiserMenuMiseAJourAutomatique() {
  ControleFiche<TMenuItem>(*this, "CmdActivationMiseAJourAuto").Caption =
      TexteBaseVersEcran(LibelleMiseAJourAutomatique(EstMiseAJourAutomatique()));
}

void TFormRadirirPrincipal::ActivationeMiseAJourAutoClick(TComponent*) {
  serveur_.Commandes().ActivationMiseAJourAuto();
  // The caption is read again here, whether or not the command also went through the hook.
  ActualiserMenuMiseAJourAutomatique();
}

// The client application's screens in the same program: the menus window, made once (this
// window owns it) and shown again afterwards.
void TFormRadirirPrincipal::CmdAfficherEcransClick(TComponent*) {
  // The new object's address is not stored here, so FicheMenus has to be set while the window is
  // being constructed. The second test reads it again, and nothing is shown if it is still null.
  if (!FicheMenus) new TFicheMenus(this);
  if (FicheMenus) FicheMenus->Show();
}

void TFormRadirirPrincipal::CmdJournalEvenementClick(TComponent*) {
  // The log's path is asked for at the click, so it is the one in use at that moment. With no
  // OuvrirDocument function the command does nothing.
  if (OuvrirDocument) OuvrirDocument(DonnerJournalEvenements().DonnerNomFichier());
}

// Hands both tables to the form builder's list under the form's name, which is also the name in
// the description's first row. No form is constructed here; the constructor uses the same two
// tables, so a change to them reaches both.
void EnregistrerFormRadirirPrincipal() {
  EnregistrerDescriptionFiche("FormRadirirPrincipal", DescriptionRadirirPrincipal, GestionnairesRadirirPrincipal);
}

}  // namespace korvale
