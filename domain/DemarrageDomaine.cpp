#include "domain/DemarrageDomaine.h"

#include <array>

#include "domain/EtapesNettoyage.h"
#include "domain/competences/KorInfosBrevetEleve.h"
#include "domain/competences/KorPilierDeCompetence.h"
#include "domain/competences/KorRelationEleveCompetence.h"
#include "domain/competences/KorRelationElevePilierDeCompetence.h"
#include "domain/grades/DemarrageNotes.h"
#include "domain/grades/KorAppreciation.h"
#include "domain/grades/KorAppreciationBrevet.h"
#include "domain/grades/KorAppreciationGenerique.h"
#include "domain/grades/KorBulletin.h"
#include "domain/grades/KorMaquetteReleve.h"
#include "domain/grades/KorCategorieService.h"
#include "domain/grades/KorCoefficient.h"
#include "domain/grades/KorRelationNiveauPeriode.h"
#include "domain/grades/KorCommentaire.h"
#include "domain/grades/KorDevoir.h"
#include "domain/grades/KorExamenScolaire.h"
#include "domain/grades/KorHarmonisation.h"
#include "domain/grades/KorHistorique.h"
#include "domain/grades/KorImportHistorique.h"
#include "domain/grades/KorInfosBase.h"
#include "domain/grades/KorNoteDEleve.h"
#include "domain/grades/KorRelationPeriodeEleve.h"
#include "domain/grades/KorRelationProfMetaMatiere.h"
#include "domain/grades/KorSimulation.h"
#include "domain/grades/TraitementsNotes.h"
#include "domain/orders/KorOrdreReseau.h"
#include "domain/orders/KorOrdreReseauParametres.h"
#include "domain/orders/KorOrdresClasse.h"
#include "domain/orders/KorOrdresEleve.h"
#include "domain/orders/KorOrdresInfosProfesseur.h"
#include "domain/orders/KorOrdresProfesseur.h"
#include "domain/orders/KorOrdresResponsable.h"
#include "domain/orientation/KorLieu.h"
#include "domain/orientation/KorModeleOrientation.h"
#include "domain/orientation/KorOrientationEleve.h"
#include "domain/orientation/KorRelationEtablissementAccueilLV1.h"
#include "domain/orientation/KorRelationOptionEtablissementAccueil.h"
#include "domain/orientation/KorRelationOrientationEtablissementAccueil.h"
#include "domain/orientation/KorRelationOrientationNiveau.h"
#include "domain/orientation/KorRelationSpecialiteEtablissementAccueil.h"
#include "domain/orientation/KorRelationSpecialiteOption.h"
#include "domain/orientation/homework/KorCategorieCahierDeTexte.h"
#include "domain/orientation/homework/KorContenuDeCours.h"
#include "domain/orientation/homework/KorDocumentJoint.h"
#include "domain/orientation/homework/KorLienDocumentJoint.h"
#include "domain/orientation/homework/KorModeleTravailAFaire.h"
#include "domain/orientation/homework/KorTravailAFaire.h"
#include "domain/orientation/internships/KorEntreprise.h"
#include "domain/orientation/internships/KorMaitreDeStage.h"
#include "domain/orientation/internships/KorOffreDeStage.h"
#include "domain/orientation/internships/KorRelationSessionDeStageClasse.h"
#include "domain/orientation/internships/KorRelationStageMaitreDeStage.h"
#include "domain/orientation/internships/KorStage.h"
#include "domain/orientation/internships/KorSujetDeStage.h"
#include "domain/orientation/internships/KorSuiviStage.h"
#include "domain/reference/KorAgent.h"
#include "domain/reference/KorCivilite.h"
#include "domain/reference/KorCorrespondance.h"
#include "domain/reference/KorCorrespondanceENT.h"
#include "domain/reference/KorEtablissement.h"
#include "domain/reference/KorInformationBase.h"
#include "domain/reference/KorFiliere.h"
#include "domain/reference/KorJourFerie.h"
#include "domain/reference/KorLibellesHeures.h"
#include "domain/reference/KorLienParente.h"
#include "domain/reference/KorMEF.h"
#include "domain/reference/KorListesGrille.h"
#include "domain/reference/KorModificationParametresBase.h"
#include "domain/reference/KorMotifDeSortie.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPassageAnneeEleve.h"
#include "domain/reference/KorPays.h"
#include "domain/reference/KorPerimetreProfesseur.h"
#include "domain/reference/KorPeriode.h"
#include "domain/reference/KorPhoto.h"
#include "domain/reference/KorProfession.h"
#include "domain/reference/KorProvenance.h"
#include "domain/reference/KorRegimeEleve.h"
#include "domain/reference/KorRelationAgentDiscipline.h"
#include "domain/reference/KorRelationCoursEtiquette.h"
#include "domain/reference/KorRelationCoursSubstitut.h"
#include "domain/reference/KorRelationEleveService.h"
#include "domain/reference/KorRelationFamille.h"
#include "domain/reference/KorRelationGroupeEleve.h"
#include "domain/reference/KorRelationMatiereEleve.h"
#include "domain/reference/KorRelationPeriodeClasse.h"
#include "domain/reference/KorRelationPeriodeService.h"
#include "domain/reference/KorRelationProfessionSituation.h"
#include "domain/reference/KorSequence.h"
#include "domain/reference/KorSequenceAbsence.h"
#include "domain/reference/KorSequenceGrille.h"
#include "domain/reference/KorService.h"
#include "domain/reference/KorSituation.h"
#include "domain/reference/KorStatutEleve.h"
#include "domain/reference/KorSuiviFichierProfesseur.h"
#include "domain/reference/KorTablesTravailNotes.h"
#include "domain/reference/KorTelephoneEleve.h"
#include "domain/reference/KorTexteLong.h"
#include "domain/schoollife/KorAbsence.h"
#include "domain/schoollife/KorAbsenceDatee.h"
#include "domain/schoollife/KorActeurDossier.h"
#include "domain/schoollife/KorActionDeSuivi.h"
#include "domain/schoollife/KorCategorieSuivi.h"
#include "domain/schoollife/KorAbsenceInternat.h"
#include "domain/schoollife/KorAbsenceRepas.h"
#include "domain/schoollife/KorControleDemiPension.h"
#include "domain/schoollife/KorDispense.h"
#include "domain/schoollife/KorDossier.h"
#include "domain/schoollife/KorElementDossier.h"
#include "domain/schoollife/KorEvenementSuivi.h"
#include "domain/schoollife/KorExclusionCours.h"
#include "domain/schoollife/KorLieuDossier.h"
#include "domain/schoollife/KorNatureSanction.h"
#include "domain/schoollife/KorSanction.h"
#include "domain/schoollife/KorCourrierEnvoye.h"
#include "domain/schoollife/KorCommunication.h"
#include "domain/schoollife/KorObjetDossier.h"
#include "domain/schoollife/KorPassageInfirmerie.h"
#include "domain/schoollife/KorPunition.h"
#include "domain/schoollife/KorRelationDossierInfoMedical.h"
#include "domain/schoollife/KorRetard.h"
#include "domain/schoollife/KorStatsPageInternet.h"
#include "domain/schoollife/KorStatsUtilisateurInternet.h"
#include "domain/schoollife/KorSuivi.h"
#include "domain/structure/DonneesDroitsDomaine.h"
#include "domain/structure/KorAbsenceProfesseur.h"
#include "domain/structure/KorAnnulationCours.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorCours.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorEleveScolarite.h"
#include "domain/structure/KorEnumeration.h"
#include "domain/structure/KorProfesseur.h"
#include "domain/structure/KorResponsable.h"

namespace korvale {

namespace {

// A unit that brings others with it says so; the entries' order is the order of their start-ups.
constexpr TUniteDemarrageDomaine UNITES[] = {
    {"KorParametresBase", InstallerParametresBaseDomaine},  // the parameters record of each base
    {"KorOrdreReseau", InitialiserOrdreReseauKorVale},      // the domain orders' base classes
    {"KorTexteLong", InitialiserTexteLong},
    {"KorEleve", InitialiserEleve},
    {"KorParametresBaseEleves", InstallerParametresBaseEleves},  // the students' answers of the parameters
    {"KorResponsable", InitialiserResponsable},
    {"KorTelephoneEleve", InitialiserTelephoneEleve},
    {"KorPeriode", InitialiserPeriode},
    {"KorJourFerie", InitialiserJourFerie},
    {"KorSequenceAbsence", InitialiserSequenceAbsence},
    {"KorSequence", InitialiserSequence},
    {"KorSequenceGrille", InitialiserSequenceGrille},  // the timetable's named sequences
    {"KorProfesseur", InitialiserProfesseur},  // and the rights-profile and teacher information tables
    {"KorClasse", InitialiserClasse},          // and the level table
    {"KorParametresBaseClasses", InstallerParametresBaseClasses},  // the classes' answers of the parameters
    {"KorListesGrille", InstallerListesGrille},  // the time grid's class and teacher lists
    {"KorSuiviFichierProfesseur", InitialiserSuiviFichierProfesseur},
    {"DonneesDroitsDomaine", InstallerDonneesDroitsDomaine},  // the session's rights read teachers, profiles, classes
    {"KorPays", InitialiserPays},
    {"KorCivilite", InitialiserCivilite},  // and the teachers' and guardians' civility labels
    {"KorAgent", InitialiserAgent},        // and the functions and the staff information records
    {"KorRelationAgentDiscipline", InitialiserRelationAgentDiscipline},  // and the disciplines
    {"KorOrdresProfesseur", InitialiserOrdresProfesseur},  // the teachers' discipline goes through its orders
    {"KorOrdresResponsable", InitialiserOrdresResponsable},  // the guardians' order-based fields go through orders
    {"KorOrdresClasse", InitialiserOrdresClasse},  // the classes' transcript fields go through their orders
    {"KorMaquetteReleve", InitialiserMaquetteReleve},  // transcript templates and their orders, named by the classes
    {"KorFiliere", InitialiserFiliere},
    {"KorMEF", InitialiserMEF},  // and the class-MEF relation and the programmes
    {"KorEtablissement", InitialiserEtablissement},
    {"KorStatutEleve", InitialiserStatutEleve},
    {"KorLienParente", InitialiserLienParente},
    {"KorProfession", InitialiserProfession},
    {"KorSituation", InitialiserSituation},
    {"KorRelationProfessionSituation", InitialiserRelationProfessionSituation},
    {"KorEnumeration", InitialiserEnumeration},
    {"KorProvenance", InitialiserProvenance},
    {"KorMotifDeSortie", InitialiserMotifDeSortie},
    {"KorRelationFamille", InitialiserRelationFamille},        // and the family and sub-family tables
    {"KorRelationPeriodeEleve", InitialiserRelationPeriodeEleve},  // and the mentions
    {"KorCommentaire", InitialiserCommentaire},
    {"KorAppreciationGenerique", InitialiserAppreciationGenerique},  // and their families
    {"KorRegimeEleve", InitialiserRegimeEleve},                      // and its orders
    {"KorOrdresEleve", InitialiserOrdresEleve},  // the students' order-based fields go through their orders
    {"KorModificationParametresBase", InitialiserModificationParametresBase},  // the base parameters' setters
    {"KorLibellesHeures", InitialiserLibellesHeuresEtLogo},                    // the print header and the logo
    {"KorOrdreReseauParametres", InitialiserOrdresParametres},                 // the broadcast parameter orders
    {"KorRelationMatiereEleve", InitialiserRelationMatiereEleve},  // and the families, subjects, reference subjects
    {"KorRelationGroupeEleve", InitialiserRelationGroupeEleve},    // and the groups and the group-class relation
    {"KorPassageAnneeEleve", InitialiserPassageAnneeEleve},        // the students' passage to the next year
    {"KorOrdresInfosProfesseur", InitialiserOrdresInfosProfesseur},  // teacher addresses, subject labels and codes
    {"KorCours", InitialiserCours},        // and the course-teacher relation and the course orders
    {"KorAnnulationCours", InitialiserAnnulationCours},  // and its orders
    {"KorAbsenceProfesseur", InitialiserAbsenceProfesseur},  // and the absence reasons
    {"KorAbsence", InitialiserOperationsAbsence},  // the students' absences, their operations and reasons
    {"KorRetard", InitialiserRetard},              // the students' lateness and their reasons
    {"KorAbsenceDatee", InitialiserAbsenceDatee},  // absences and lateness kept by date
    {"KorDispense", InitialiserDispense},  // the students' exemptions from subjects
    {"KorRelationCoursSubstitut", InitialiserRelationCoursSubstitut},  // and its orders
    {"KorRelationCoursEtiquette", InitialiserRelationCoursEtiquette},  // and the course labels, their orders
    {"KorService", InitialiserService},                            // and the class memberships of students
    {"KorRelationEleveService", InitialiserRelationEleveService},  // the bonus and malus points
    {"KorRelationPeriodeClasse", InitialiserRelationPeriodeClasse},  // kept by the class and period hooks
    {"KorBulletin", InitialiserBulletin},  // report-card kinds, named by the period-class records
    {"KorRelationPeriodeService", InitialiserRelationPeriodeService},  // fills the bonus points' hooks
    {"KorPilierDeCompetence", InitialiserReferentielCompetences},  // pillars, their elements and competences
    {"KorRelationEleveCompetence", InitialiserRelationEleveCompetence},
    {"KorRelationElevePilierDeCompetence", InitialiserRelationsPiliers},  // class and student pillars, their rules
    {"KorInfosBrevetEleve", InitialiserInfosBrevetEleve},
    {"KorCorrespondanceENT", InitialiserCorrespondanceENT},
    {"KorCorrespondance", InitialiserCorrespondance},  // the import correspondences (after courses, subjects, groups)
    {"KorInformationBase", InitialiserInformationBase},  // the base information journal, the cleaning's service
    {"KorCategorieService", InitialiserCategorieService},
    {"KorExamenScolaire", InitialiserExamenScolaire},  // exams and their subjects (after the subject families)
    {"KorSimulation", InitialiserSimulation},          // coefficient simulations and their classes
    {"KorInfosBase", InitialiserInfosBase},            // the absence display flags' request
    {"KorAppreciationBrevet", InitialiserAppreciationBrevet},  // after students, levels, services, exams
    {"KorHistorique", InitialiserHistorique},                  // after the brevet appreciations
    {"KorImportHistorique", InitialiserImportHistorique},      // the averages-archiving step of the cleaning
    {"KorRelationProfMetaMatiere", InitialiserRelationProfMetaMatiere},  // teacher statistics (before assignments)
    {"KorDevoir", InitialiserDevoir},  // assignments and the assignment-service relation (after services, periods)
    {"KorNoteDEleve", InitialiserNoteDEleve},  // student grades (after assignments)
    {"KorAppreciation", InitialiserAppreciation},  // report-card appreciations (after services and periods)
    {"KorUnitesNotes", InitialiserUnitesNotes},  // harmonisation off, averages parameters at 2, base-index stack
    {"KorTablesTravailNotes", InitialiserTablesTravailNotes},  // the grade graph and appreciation grid, none
    {"KorCoefficient", InitialiserCoefficient},  // and the coefficient sets, the students' sets (after simulations)
    {"KorRelationNiveauPeriode", InitialiserRelationNiveauPeriode},  // mock-exam periods' levels (after coefficients)
    {"KorPhoto", InitialiserPhoto},                    // the photo store and the persons' photo hooks
    {"KorPerimetreProfesseur", InitialiserPerimetreProfesseur},  // what a teacher's file carries
    {"TraitementsNotes", EnregistrerTraitementsNotes},  // the grades' request handlers
    {"KorRelationDossierInfoMedical", InitialiserRelationDossierInfoMedical},  // and the medical records and infos
    {"KorPunition", InitialiserPunition},  // and the punishment natures and schedules, their orders
    {"KorExclusionCours", InitialiserExclusionCours},  // and the student events
    {"KorNatureSanction", InitialiserNatureSanction},
    {"KorObjetDossier", InitialiserObjetDossier},  // the dossier subjects (fill the punishments' hooks)
    {"KorLieuDossier", InitialiserLieuDossier},
    {"KorActeurDossier", InitialiserActeurDossier},
    {"KorDossier", InitialiserDossier},  // after students, staff, subjects, places and actors
    {"KorElementDossier", InitialiserElementDossier},  // after the dossiers and the records they file
    {"KorSanction", InitialiserSanction},  // after the sanction natures, subjects and dossier elements
    {"KorCategorieSuivi", InitialiserCategorieSuivi},  // the follow-up categories
    {"KorEvenementSuivi", InitialiserEvenementSuivi},  // their event types (the student events' types)
    {"KorActionDeSuivi", InitialiserActionDeSuivi},    // the follow-up actions
    {"KorSuivi", InitialiserSuivi},  // the follow-ups of absences, lateness and student events
    {"KorCourrierEnvoye", InitialiserCourrierEnvoye},  // after students, teachers and guardians
    {"KorCommunication", InitialiserCommunication},  // after the sent letters, actions and dossier elements
    {"KorControleDemiPension", InitialiserControleDemiPension},  // the canteen counts and their orders
    {"KorAbsenceRepas", InitialiserAbsenceRepas},  // the meal absences (after the follow-ups and canteen counts)
    {"KorAbsenceInternat", InitialiserAbsenceInternat},  // the boarding absences (after the follow-ups)
    {"KorPassageInfirmerie", InitialiserPassageInfirmerie},  // and the medical symptoms and acts
    {"KorStatsPageInternet", InitialiserStatsPageInternet},
    {"KorStatsUtilisateurInternet", InitialiserStatsUtilisateurInternet},  // after the persons of the web spaces
    {"KorDocumentJoint", InitialiserDocumentJoint},  // the homework book's attached documents and their files
    {"KorCategorieCahierDeTexte", InitialiserCategorieCahierDeTexte},  // the homework book's categories
    {"KorModeleTravailAFaire", InitialiserModeleTravailAFaire},        // and homework templates (after teachers)
    {"KorContenuDeCours", InitialiserContenuDeCours},  // course contents (after courses, long texts, absences)
    {"KorTravailAFaire", InitialiserTravailAFaire},    // their homework
    {"KorLienDocumentJoint", InitialiserLienDocumentJoint},  // and their document links (after documents, homework)
    {"KorLieu", InitialiserLieu},  // and the departements (after the countries and the students)
    {"KorRelationOrientationNiveau", InitialiserRelationOrientationNiveau},  // and the orientations, natures
    {"KorRelationSpecialiteOption", InitialiserRelationSpecialiteOption},  // and specialities, sectors, options
    {"KorRelationEtablissementAccueilLV1", InitialiserRelationEtablissementAccueilLV1},  // and host establishments,
                                                                                          // zones, first languages
    {"KorRelationOrientationEtablissementAccueil", InitialiserRelationOrientationEtablissementAccueil},
    {"KorRelationSpecialiteEtablissementAccueil", InitialiserRelationSpecialiteEtablissementAccueil},
    {"KorRelationOptionEtablissementAccueil", InitialiserRelationOptionEtablissementAccueil},
    {"KorOrientationEleve", InitialiserOrientationEleve},  // the students' records (after comments, establishments)
    {"KorModeleOrientation", InitialiserModeleOrientation},
    {"KorSujetDeStage", InitialiserSujetDeStage},  // internship subjects
    {"KorRelationSessionDeStageClasse", InitialiserRelationSessionDeStageClasse},  // and the types, the sessions
    {"KorEntreprise", InitialiserEntreprise},  // and the professional domains (after civilities, countries)
    {"KorMaitreDeStage", InitialiserMaitreDeStage},  // internship masters (after companies, civilities)
    {"KorOffreDeStage", InitialiserOffreDeStage},  // internship offers (after companies, types, subjects)
    {"KorStage", InitialiserStage},                // internships (after offers, sessions, students)
    {"KorRelationStageMaitreDeStage", InitialiserRelationStageMaitreDeStage},  // internship masters' relations
    {"KorSuiviStage", InitialiserSuiviStage},  // internship follow-ups (after the relations, dossier subjects)
    {"KorEleveScolarite", InstallerDonneesEleveEntreDates},  // a student's records by kind (after their units)
    {"EtapesNettoyage", InstallerEtapesNettoyage},  // the year-change steps that empty whole tables
};

std::array<int32_t, std::size(UNITES)>& Compteurs() {
  static std::array<int32_t, std::size(UNITES)> compteurs{};
  return compteurs;
}

}  // namespace

std::span<const TUniteDemarrageDomaine> UnitesDemarrageDomaine() { return UNITES; }

int32_t InitialiserDomaine() {
  int32_t lancees = 0;
  for (size_t i = 0; i < std::size(UNITES); ++i) {
    if (Compteurs()[i] != 0) continue;
    Compteurs()[i] = -1;
    UNITES[i].Initialiser();
    ++lancees;
  }
  return lancees;
}

void FinaliserDomaine() {
  FinaliserUnitesNotes();
  for (int32_t& c : Compteurs())
    if (c < 0) ++c;
}

}  // namespace korvale
