#include "screens/InitialisationEcrans.h"

#include "domain/structure/KorEleveScolarite.h"
#include "exchange/bases/windows/EcnBaseGEP1.h"
#include "exchange/bases/windows/EcnCorrespondanceSequence.h"
#include "exchange/bases/windows/EcnMAJClassePostImport.h"
#include "exchange/bases/windows/EcnMAJElevesPostImportGEP.h"
#include "exchange/bases/windows/EcnMessageTransfert.h"
#include "exchange/bases/windows/FicheImportASCII.h"
#include "exchange/bases/windows/FicheImportAutoLum.h"
#include "exchange/bases/windows/FichesEntreeImport.h"
#include "exchange/national/EcnImportSconetKOR.h"
#include "screens/attendance/EcnAffGrilleAbsRetEleve.h"
#include "screens/attendance/EcnAffAbsenceVS.h"
#include "screens/attendance/EcnAffRecapAbsRet.h"
#include "screens/attendance/EcnChoixAbsRet.h"
#include "screens/attendance/EcnDoubleSelection.h"
#include "screens/attendance/EcnEtatAbsRet.h"
#include "screens/attendance/EcnParametreGrille.h"
#include "screens/attendance/EcnAffInfosEleveInfirmerie.h"
#include "screens/attendance/EcnAffInfosEleveSaisieDossierMedical.h"
#include "screens/attendance/EcnSaisieActionDeSuivi.h"
#include "screens/attendance/EcnSaisiePassageInfirmerie.h"
#include "screens/attendance/KorGrilleAbsence.h"
#include "screens/exchange/EcnCorrespondanceCahierTexte.h"
#include "screens/exchange/EcnImportStsWeb.h"
#include "screens/general/EcnAffInformationBase.h"
#include "screens/general/EcnAssistantConstructionBase.h"
#include "screens/general/EcnAttributionPhoto.h"
#include "screens/general/EcnChoixDate.h"
#include "screens/general/EcnChoixDatesAcademie.h"
#include "screens/general/EcnDomaine.h"
#include "screens/general/EcnFenetreSaisie.h"
#include "screens/general/EcnListeClasses.h"
#include "screens/general/EcnLstSelection.h"
#include "screens/general/EcnMenus.h"
#include "screens/general/EcnNettoyage.h"
#include "screens/general/EcnParamGeneraux.h"
#include "screens/general/EcnParametre.h"
#include "screens/general/EcnParametreAnneeScolaire.h"
#include "screens/general/EcnParametreDossier.h"
#include "screens/general/EcnParametreEtablissement.h"
#include "screens/general/EcnParametreFamille.h"
#include "screens/general/EcnPeriode.h"
#include "screens/general/EcnPersonnalisationStatOrientation.h"
#include "screens/general/EcnPing.h"
#include "screens/general/EcnPreference.h"
#include "screens/general/EcnLstEdition.h"
#include "screens/general/EcnSecondeEdition.h"
#include "screens/general/EcnSecondeSelection.h"
#include "screens/general/EcnSelection.h"
#include "screens/general/EcnSelectionValeurs.h"
#include "screens/general/HoteEcrans.h"
#include "screens/general/KorColon.h"
#include "screens/general/KorRemplissageSelection.h"
#include "screens/general/RegistreEcrans.h"
#include "screens/general/RegistresFiches.h"
#include "screens/EcransEnregistres.h"
#include "screens/general/UtilitairesEcrans.h"
#include "screens/grades/EcnAffNote.h"
#include "screens/grades/EcnAffBulletin.h"
#include "screens/grades/EcnAffReleve.h"
#include "screens/grades/EcnAffFicheBrevet.h"
#include "screens/grades/EcnAffProfilClasse.h"
#include "screens/grades/ListesAppreciationsFermees.h"
#include "screens/attendance/EcnAffListeDispense.h"
#include "screens/grades/EcnAffInfosEleveCompetence.h"
#include "screens/grades/EcnAppreciationGenerique.h"
#include "screens/grades/EcnAffPhoto.h"
#include "screens/grades/EcnAffNoteHistorique.h"
#include "screens/grades/EcnAffPurgeHistorique.h"
#include "screens/grades/EcnAffResultatClasseGraphique.h"
#include "screens/grades/EcnAffResultatGroupeClasseMoyenne.h"
#include "screens/grades/EcnAffService.h"
#include "screens/grades/EcnDevoir.h"
#include "screens/grades/EcnFicheService.h"
#include "screens/grades/EcnImpressionBulletin.h"
#include "screens/grades/EcnInfosDevoirsFacultatifs.h"
#include "screens/grades/EcnListeServicesSelection.h"
#include "screens/grades/EcnMessageNoteImpossible.h"
#include "screens/grades/EcnParamHisto.h"
#include "screens/orientation/EcnAffSaisieCahier.h"
#include "ui/grids/DonneesGrilleZoom.h"
#include "screens/grades/EcnVerificationBulletin.h"
#include "screens/grades/KorAffNote.h"
#include "screens/grades/KorParametresBulletins.h"
#include "screens/discipline/EcnAbsRetEleve.h"
#include "screens/discipline/EcnAffInfosEleveDossier.h"
#include "screens/discipline/EcnAffListePunition.h"
#include "screens/discipline/EcnAffListeSanction.h"
#include "screens/discipline/EcnAffRecapPunitionSanction.h"
#include "screens/discipline/EcnCreationElementDossier.h"
#include "screens/discipline/EcnExtractionDossier.h"
#include "screens/discipline/NewEcnCreationDossier.h"
#include "screens/orientation/EcnAffIdentificationEnregistrement.h"
#include "screens/orientation/EcnAffOrientation.h"
#include "screens/orientation/EcnParametreOrientation.h"
#include "screens/orientation/EcnOptionsOrientation.h"
#include "screens/orientation/EcnSpecialiteOrientation.h"
#include "screens/orientation/EcnAffStatOrientationClasse.h"
#include "screens/orientation/EcnAffSaisieEntreprise.h"
#include "screens/orientation/EcnAffInfosEleveEntrep.h"
#include "screens/orientation/EcnAffSaisieMaitreDeStage.h"
#include "screens/orientation/EcnAffSaisieStage.h"
#include "screens/orientation/EcnAffSaisieSuiviStage.h"
#include "screens/orientation/SaisirMemoCorrecteur.h"
#include "screens/people/EcnAffEleve.h"
#include "screens/people/EcnAffEmploiDuTempsFicheEleve.h"
#include "screens/people/EcnAffInfosEleve.h"
#include "screens/people/EcnAffInfosEleveIdentite.h"
#include "screens/people/EcnAffInfosEleveIdentiteMultiSelection.h"
#include "screens/people/EcnAffInfosEleveSaisieIdentite.h"
#include "screens/people/EcnAffInfosEleveSaisieScolarite.h"
#include "screens/people/EcnAffInfosProfesseurIdentite.h"
#include "screens/people/EcnAffInfosResponsableIdentite.h"
#include "screens/people/EcnAffInfosResponsableSaisieIdentite.h"
#include "screens/people/EcnAnciensEleves.h"
#include "screens/people/EcnChangementClasse.h"
#include "screens/people/EcnChangementGroupe.h"
#include "screens/people/EcnEleve.h"
#include "screens/people/EcnInformationsEleve.h"
#include "screens/people/EcnListeGroupes.h"
#include "screens/people/EcnListeProfesseurs.h"
#include "screens/people/EcnLstEleve.h"
#include "screens/people/EcnMetaMatiere.h"
#include "screens/people/EcnNiveauxEtClasses.h"
#include "screens/people/EcnSelectionPhoto.h"
#include "screens/people/KorEleveListe.h"
#include "screens/people/KorJourneeCours.h"
#include "screens/server/EcnAPropos.h"
#include "screens/server/EcnAdmin.h"
#include "screens/server/EcnCompteur.h"
#include "screens/server/EcnMotDePasse.h"
#include "screens/server/EcnPanneauControleSecuriteClientRadirir.h"
#include "screens/server/EcnParametreSecuriteClientRadirir.h"
#include "screens/server/EcnRech.h"
#include "screens/server/EcnRestaurationBase.h"
#include "screens/server/FicParametrageBelcroft.h"
#include "screens/server/FicheProtocole.h"
#include "screens/server/FormRadirirPrincipal.h"
#include "screens/server/NetUserDlg.h"
#include "screens/server/PagesRadirir.h"
#include "screens/server/SrvSelec.h"
#include "screens/server/WinMajFtp.h"

namespace korvale {

void InitialiserEcrans() {
  InitialiserRegistresFiches();
  EnregistrerEcransHote();
  InitialiserCriteresExtraction();
  // The lists' column table, reset to the user's and the base's defaults at each opening.
  InstallerColonnesListes();
  EnregistrerFicheProtocole();
  EnregistrerFicheFenetreSaisie();
  EnregistrerFicheListeSelection();
  InitialiserSelectionValeurs();
  EnregistrerFicheAffichagePeriode();
  EnregistrerFicheListeClasses();
  DefinirSourceNavigationEleve(&SourceNavigationEcrans());
  EnregistrerFicheInformationBase();
  EnregistrerFicheParametreEtablissement();
  EnregistrerFicheParamOrientation();
  // The orientation parameters page of the general parameters and its editors.
  EnregistrerFicheParametreOrientation();
  EnregistrerFicheSaisirMemoCorrecteur();
  InitialiserAffichageSaisieOrientation();
  InitialiserAffichageStatOrientationClasse();
  InitialiserOptionsOrientation();
  InitialiserSpecialitesOrientation();
  EnregistrerFicheNettoyage();
  InstallerDemandeOptionsNettoyage();
  EnregistrerFicheChoixDatesAcademie();
  EnregistrerFicheChoixDate();
  EnregistrerFicheDomaine();
  EnregistrerFicheParametreSecurite();
  EnregistrerFichePanneauControleSecurite();
  EnregistrerFicheParametrageBelcroft();
  EnregistrerFicheSelectionServeur();
  EnregistrerDialogueConnexion();
  EnregistrerFicheMotDePasse();
  EnregistrerFicheAPropos();
  EnregistrerEcranMaj();
  EnregistrerFicheRestaurationBase();
  EnregistrerFicheRechercheFichiers();
  EnregistrerFicheAdministrationUtilisateurs();
  EnregistrerFicheAssistantConstructionBase();
  EnregistrerFicheChangementClasse();
  EnregistrerFicheChangementGroupe();
  EnregistrerFicheAttributionPhoto();
  EnregistrerFicheSelectionPhoto();
  EnregistrerFicheInfosDevoirsFacultatifs();
  EnregistrerFicheMessageNoteImpossible();
  EnregistrerFicheParametreFamille();
  EnregistrerFicheParametreDossier();
  // The dossier form and the reasons window; the general parameters' page-change hook.
  EnregistrerFicheCreationDossier();
  EnregistrerFicheCreationElementDossier();
  EnregistrerFicheAffSaisiePunition();
  EnregistrerFicheAffSaisieSanction();
  EnregistrerFicheRecapPunitionSanction();
  EnregistrerFicheExtractionDossier();
  InitialiserAbsRetEleve();
  InitialiserOptionsGenresSelection();
  InitialiserParseursSelection();
  InitialiserRemplisseursSelection();
  EnregistrerFicheSelection();
  // The second-level selection window (a reference list's item chosen beside a control).
  EnregistrerFicheSecondeSelection();
  // The list editors: the generic one (establishments, follow-up actions) and the selection
  // window's own.
  EnregistrerFicheListeEdition();
  EnregistrerFicheSecondeEdition();
  InitialiserEcranImportStsWeb();
  // Days of lessons, timetable panel, side lists of levels and meta-subjects, student list.
  InstallerSourcesGrilleBase();
  // Attendance state shared by the student screens, and the absence grid's cache.
  InitialiserEtatAbsRet();
  InitialiserGrilleAbsence();
  EnregistrerFicheChoixAbsRet();
  EnregistrerFicheSaisiePassageInfirmerie();
  // The student file's infirmary page and the medical record form.
  InitialiserAffichageInfosEleveInfirmerie();
  EnregistrerFicheSaisieDossierMedical();
  EnregistrerFicheParametreGrille();
  EnregistrerFicheGrilleAbsRetEleve();
  EnregistrerFicheRecapAbsRet();
  EnregistrerFicheDoubleSelection();
  EnregistrerFicheSaisieActionDeSuivi();
  // The student file's school-life absences page (recap, follow-ups, totals).
  InitialiserAbsencesElevesVS();
  EnregistrerFicheListeNiveauxEtClasses();
  EnregistrerFicheAffEmploiDuTpsFicheEleve();
  EnregistrerFicheListeMetaMatiere();
  // The grade-entry screens' forms.
  EnregistrerFicheDevoir();
  InitialiserOptionsAffichageNotes();
  InstallerConversionsNotesEcrans();
  // The server's main window, its pages and the counters window.
  EnregistrerFormRadirirPrincipal();
  EnregistrerPagesRadirir();
  EnregistrerFicheCompteur();
  EnregistrerFicheMenus();
  // The value lists of the base.
  EnregistrerFicheParametre();
  // The school-year parameters.
  EnregistrerFicheParametreAnneeScolaire();
  // Students, teachers and groups side lists.
  EnregistrerFicheListeEleves();
  // A student's school-life events over a range, read from the students' data.
  EvenementsEleveEntreDates().Installer("EcnEleve", DonnerEvenementsEleveEntreDates);
  EnregistrerFicheListeProfesseurs();
  EnregistrerFicheListeGroupes();
  // The guardians' and emergency contacts' entry window.
  EnregistrerFicheSaisieResponsables();
  // The timetable import's windows and hooks.
  EnregistrerFicheCorrespondanceCahierTexte();
  InitialiserEcranCorrespondanceCahierTexte();
  InitialiserExtractionElevesImport();
  // Results of a class or group.
  EnregistrerFicheAffichageResultatGroupeClasseMoyenne();
  // The service parameters sheet and the grade-entry grid (whose refresh the assignment form calls).
  EnregistrerFicheService();
  EnregistrerFicheAffichageNote();
  // The preferences and the general parameters window.
  EnregistrerFichePreference();
  EnregistrerFicheParamGeneraux();
  EnregistrerFormPing();
  // The SCONET import's file window, run by the server window's import menu.
  InstallerFicheImportSconet();
  // The responsible persons page of the student file, the student sheet's floating windows and
  // the teacher identity card.
  EnregistrerFicheAffichageInfosResponsableIdentite();
  EnregistrerFicheAffichageInfosProfesseurIdentite();
  EnregistrerFenetresFicheEleve();
  // The class results charts and their chart components.
  EnregistrerFicheAffichageResultatClasseGraphique();
  // The teaching-services list screen and the coefficient sets window.
  EnregistrerFicheAffichageService();
  // The student identity entry window and the several-students identity editor.
  EnregistrerFicheSaisieIdentiteEleve();
  EnregistrerFicheMultiSelectionEleves();
  // Former students, the grade history page and its settings, the archived averages purge list.
  EnregistrerFicheListeAnciensEleves();
  EnregistrerFicheAffPurgeHistorique();
  EnregistrerFicheAffichageNoteHistorique();
  EnregistrerFicheParamHisto();
  // The report-card parameters, set to their defaults whenever the main base's data are made anew;
  // the report-card verification screen and the docked services list of the printing tab.
  InstallerParametresBulletins();
  EnregistrerFicheVerificationBulletin();
  EnregistrerFicheListeServicesSelection();
  // The students' schooling entry window.
  EnregistrerFicheSaisieScolariteEleve();
  // The import windows: data of another base and the notice before a build or update; the
  // import assistant, run by the main window's import commands.
  InitialiserFichesEntreeImport();
  InstallerFicheBasesGEP1();
  InstallerFicheCorrespondanceSequence();
  // After an import: the class-change window; after a GEP import of new students, the former
  // students' window and its printout.
  InstallerFicheMAJClassePostImport();
  InstallerFicheMAJElevesPostImportGEP();
  // The GEP import's question about new students of a class the base does not know.
  InstallerFicheMessageTransfert();
  // The student file: its page control window and the identity page, which other screens
  // refresh after a change of what it shows.
  EnregistrerFicheAffichageInfosEleve();
  EnregistrerFicheAffichageInfosEleveIdentite();
  CrochetsEcrans().ActualiserFicheInfosEleveIdentite.Installer("EcnAffInfosEleveIdentite", ActualiserFicheIdentiteEleve);
  // The scheduled import's settings window (the periodic check waits while it shows).
  InitialiserFicheImportAutoLum();
  // The report-card printing page with its title.
  EnregistrerFicheImpressionBulletin();
  // The text import window.
  InitialiserFicheImportASCII();
  // The students of a class, group or course, and the docked student selection list.
  EnregistrerFicheAffichageEleve();
  EnregistrerFicheListeElevesSelection();
  // The floating photo window of the student sheet and the report-card screens.
  InitialiserFichePhoto();
  InitialiserAffichageBulletin();
  // The transcript page, its subject-order window and editor.
  InitialiserAffichageReleve();
  // The brevet record sheet page.
  InitialiserAffichageFicheBrevet();
  // The class profile page and the dispensations list.
  InitialiserAffichageProfilClasse();
  InitialiserAffichageListeDispense();
  InitialiserListesAppreciationsFermees();
  // The student file's school-life dossier page.
  InitialiserAffichageInfosEleveDossier();
  // The student file's competence page and the validation page it docks.
  InitialiserAffichageCompetences();
  InitialiserAppreciationGeneriqueEcran();
  // The internships' windows: record identification, company and master entry, internship and
  // follow-up entry.
  EnregistrerFicheIdentificationEnregistrement();
  EnregistrerFicheSaisieEntreprise();
  EnregistrerFicheSaisieMaitreDeStage();
  EnregistrerFicheAffichageSaisieSuiviStage();
  EnregistrerFicheAffichageSaisieStage();
  // The student file's internships page and the internship panel it docks.
  InitialiserAffichageInfosEleveEntreprise();
  // The homework-book entry screen, which the week grids' course selection refreshes.
  EnregistrerFicheAffSaisieCahier();
}

void TerminerEcrans() {
  MasquerSaisieCahier();
  DonneesGrilleZoom().CoursSelectionneChange = nullptr;
  // An active report-card page gives its panel back and frees its content before the forms go.
  DesactiverBulletin();
  DesactiverFicheBrevet();
  DesactiverProfilClasse();
  MasquerListeDispenses();
  TerminerListesAppreciationsFermees();
  MasquerFicheDossierEleve();
  MasquerInfosEleveEntreprise();
  TerminerAffichageCompetences();
  ViderEcransEnregistres();
  if (FicheSelection) LibererFicheMemorisee(FicheSelection);
  TerminerRegistresFiches();
  DetruireTableSelection();
  DetruireTableCoches();
  LibererFicheListeClasses();
  DefinirSourceNavigationEleve(nullptr);
  LibererCriteresExtraction();
  TerminerColonnesListes();
  LibererPreferences();
  TerminerListeEleves();
  LibererTablesListeElevesSelection();
  TerminerListeMetaMatieres();
  LibererFicheListeEleves();
  LibererFicheListeProfesseurs();
  LibererFicheListeGroupes();
  TerminerListeAnciensEleves();
  TerminerPurgeHistorique();
  TerminerHistoriqueNotes();
  LibererParametresBulletins();
}

}  // namespace korvale
