#include "domain/DemarrageDomaine.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <stdexcept>
#include <string_view>
#include <vector>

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
#include "domain/structure/TableDomaine.h"
#include "domain/structure/UnitesTables.h"

namespace korvale {

namespace {

// A unit that brings others with it says so; the entries' order is the order of their start-ups,
// and the third item of an entry names the units it needs started before it (checked).
constexpr TUniteDemarrageDomaine UNITES[] = {
    {"KorParametresBase", InstallerParametresBaseDomaine},  // the parameters record of each base
    {"KorOrdreReseau", InitialiserOrdreReseauKorVale},  // the domain orders' base classes
    {"KorTexteLong", InitialiserTexteLong},
    {"KorEleve", InitialiserEleve},
    {"KorParametresBaseEleves", InstallerParametresBaseEleves, "KorEleve"},  // the students' answers of the parameters
    {"KorResponsable", InitialiserResponsable, "KorEleve"},
    {"KorTelephoneEleve", InitialiserTelephoneEleve, "KorEleve"},
    {"KorPeriode", InitialiserPeriode},
    {"KorJourFerie", InitialiserJourFerie},
    {"KorSequenceAbsence", InitialiserSequenceAbsence},
    {"KorSequence", InitialiserSequence},
    {"KorSequenceGrille", InitialiserSequenceGrille, "KorSequence"},  // the timetable's named sequences
    {"KorProfesseur", InitialiserProfesseur},  // and the rights-profile and teacher information tables
    {"KorClasse", InitialiserClasse, "KorProfesseur"},  // and the level table
    // the classes' answers of the parameters
    {"KorParametresBaseClasses", InstallerParametresBaseClasses, "KorClasse"},
    {"KorListesGrille", InstallerListesGrille, "KorClasse"},  // the time grid's class and teacher lists
    {"KorSuiviFichierProfesseur", InitialiserSuiviFichierProfesseur, "KorProfesseur"},
    // the session's rights read teachers, profiles, classes
    {"DonneesDroitsDomaine", InstallerDonneesDroitsDomaine, "KorClasse"},
    {"KorPays", InitialiserPays},
    // and the teachers' and guardians' civility labels
    {"KorCivilite", InitialiserCivilite, "KorResponsable KorProfesseur"},
    {"KorAgent", InitialiserAgent, "KorPays KorCivilite"},  // and the functions and the staff information records
    {"KorRelationAgentDiscipline", InitialiserRelationAgentDiscipline, "KorAgent"},  // and the disciplines
    // the teachers' discipline goes through its orders
    {"KorOrdresProfesseur", InitialiserOrdresProfesseur, "KorProfesseur"},
    // the guardians' order-based fields go through orders
    {"KorOrdresResponsable", InitialiserOrdresResponsable, "KorResponsable"},
    // the classes' transcript fields go through their orders
    {"KorOrdresClasse", InitialiserOrdresClasse, "KorClasse"},
    // transcript templates and their orders, named by the classes
    {"KorMaquetteReleve", InitialiserMaquetteReleve, "KorOrdresClasse"},
    {"KorFiliere", InitialiserFiliere},
    {"KorMEF", InitialiserMEF, "KorClasse KorFiliere"},  // and the class-MEF relation and the programmes
    {"KorEtablissement", InitialiserEtablissement},
    {"KorStatutEleve", InitialiserStatutEleve},
    {"KorLienParente", InitialiserLienParente},
    {"KorProfession", InitialiserProfession},
    {"KorSituation", InitialiserSituation},
    {"KorRelationProfessionSituation", InitialiserRelationProfessionSituation, "KorProfession KorSituation"},
    {"KorEnumeration", InitialiserEnumeration},
    {"KorProvenance", InitialiserProvenance},
    {"KorMotifDeSortie", InitialiserMotifDeSortie},
    {"KorRelationFamille", InitialiserRelationFamille},  // and the family and sub-family tables
    {"KorRelationPeriodeEleve", InitialiserRelationPeriodeEleve, "KorEleve KorPeriode"},  // and the mentions
    {"KorCommentaire", InitialiserCommentaire, "KorEleve"},
    {"KorAppreciationGenerique", InitialiserAppreciationGenerique, "KorProfesseur"},  // and their families
    {"KorRegimeEleve", InitialiserRegimeEleve, "KorEleve"},  // and its orders
    {"KorOrdresEleve", InitialiserOrdresEleve, "KorEleve"},  // the students' order-based fields go through their orders
    {"KorModificationParametresBase", InitialiserModificationParametresBase},  // the base parameters' setters
    {"KorLibellesHeures", InitialiserLibellesHeuresEtLogo},  // the print header and the logo
    {"KorOrdreReseauParametres", InitialiserOrdresParametres},  // the broadcast parameter orders
    // and the families, subjects, reference subjects
    {"KorRelationMatiereEleve", InitialiserRelationMatiereEleve, "KorEleve"},
    // and the groups and the group-class relation
    {"KorRelationGroupeEleve", InitialiserRelationGroupeEleve, "KorEleve KorClasse"},
    // the students' passage to the next year
    {"KorPassageAnneeEleve", InitialiserPassageAnneeEleve, "KorEleve KorClasse"},
    // teacher addresses, subject labels and codes
    {"KorOrdresInfosProfesseur", InitialiserOrdresInfosProfesseur, "KorProfesseur KorRelationMatiereEleve"},
    // and the course-teacher relation and the course orders
    {"KorCours", InitialiserCours, "KorRelationMatiereEleve KorRelationGroupeEleve"},
    {"KorAnnulationCours", InitialiserAnnulationCours, "KorCours"},  // and its orders
    {"KorAbsenceProfesseur", InitialiserAbsenceProfesseur, "KorProfesseur"},  // and the absence reasons
    // the students' absences, their operations and reasons
    {"KorAbsence", InitialiserOperationsAbsence, "KorEleve KorProfesseur"},
    {"KorRetard", InitialiserRetard, "KorEleve KorProfesseur"},  // the students' lateness and their reasons
    {"KorAbsenceDatee", InitialiserAbsenceDatee, "KorAbsence KorRetard"},  // absences and lateness kept by date
    {"KorDispense", InitialiserDispense, "KorRelationMatiereEleve"},  // the students' exemptions from subjects
    {"KorRelationCoursSubstitut", InitialiserRelationCoursSubstitut, "KorCours"},  // and its orders
    // and the course labels, their orders
    {"KorRelationCoursEtiquette", InitialiserRelationCoursEtiquette, "KorCours"},
    // and the class memberships of students
    {"KorService", InitialiserService, "KorMEF KorRelationMatiereEleve KorRelationGroupeEleve"},
    {"KorRelationEleveService", InitialiserRelationEleveService, "KorService"},  // the bonus and malus points
    // kept by the class and period hooks
    {"KorRelationPeriodeClasse", InitialiserRelationPeriodeClasse, "KorPeriode KorClasse"},
    {"KorBulletin", InitialiserBulletin},  // report-card kinds, named by the period-class records
    // fills the bonus points' hooks
    {"KorRelationPeriodeService", InitialiserRelationPeriodeService, "KorPeriode KorRelationEleveService"},
    // pillars, their elements and competences
    {"KorPilierDeCompetence", InitialiserReferentielCompetences, "KorTexteLong"},
    {"KorRelationEleveCompetence", InitialiserRelationEleveCompetence,
         "KorEleve KorPeriode KorProfesseur KorPilierDeCompetence"},
    // class and student pillars, their rules
    {"KorRelationElevePilierDeCompetence", InitialiserRelationsPiliers, "KorService KorPilierDeCompetence"},
    {"KorInfosBrevetEleve", InitialiserInfosBrevetEleve, "KorRelationMatiereEleve"},
    {"KorCorrespondanceENT", InitialiserCorrespondanceENT},
    {"KorCorrespondance", InitialiserCorrespondance, "KorCours"},  // the import correspondences
    {"KorInformationBase", InitialiserInformationBase},  // the base information journal, the cleaning's service
    {"KorCategorieService", InitialiserCategorieService},
    {"KorExamenScolaire", InitialiserExamenScolaire, "KorRelationMatiereEleve"},  // exams and their subjects
    {"KorSimulation", InitialiserSimulation, "KorClasse"},  // coefficient simulations and their classes
    {"KorInfosBase", InitialiserInfosBase},  // the absence display flags' request
    {"KorAppreciationBrevet", InitialiserAppreciationBrevet, "KorService KorExamenScolaire"},
    {"KorHistorique", InitialiserHistorique, "KorEtablissement KorAppreciationBrevet"},
    // the averages-archiving step of the cleaning
    {"KorImportHistorique", InitialiserImportHistorique, "KorHistorique"},
    // teacher statistics
    {"KorRelationProfMetaMatiere", InitialiserRelationProfMetaMatiere, "KorClasse KorRelationMatiereEleve"},
    // assignments and the assignment-service relation
    {"KorDevoir", InitialiserDevoir, "KorPeriode KorService KorRelationProfMetaMatiere"},
    {"KorNoteDEleve", InitialiserNoteDEleve, "KorDevoir"},  // student grades
    {"KorAppreciation", InitialiserAppreciation, "KorPeriode KorService"},  // report-card appreciations
    {"KorUnitesNotes", InitialiserUnitesNotes},  // harmonisation off, averages parameters at 2, base-index stack
    {"KorTablesTravailNotes", InitialiserTablesTravailNotes},  // the grade graph and appreciation grid, none
    // and the coefficient sets, the students' sets
    {"KorCoefficient", InitialiserCoefficient, "KorPeriode KorRelationMatiereEleve KorSimulation"},
    {"KorRelationNiveauPeriode", InitialiserRelationNiveauPeriode, "KorCoefficient"},  // mock-exam periods' levels
    {"KorPhoto", InitialiserPhoto, "KorRelationGroupeEleve"},  // the photo store and the persons' photo hooks
    {"KorPerimetreProfesseur", InitialiserPerimetreProfesseur, "KorService"},  // what a teacher's file carries
    {"TraitementsNotes", EnregistrerTraitementsNotes, "KorNoteDEleve KorAppreciation"},  // the grades' request handlers
    // and the medical records and infos
    {"KorRelationDossierInfoMedical", InitialiserRelationDossierInfoMedical, "KorTexteLong"},
    // and the punishment natures and schedules, their orders
    {"KorPunition", InitialiserPunition, "KorAgent KorRelationMatiereEleve"},
    {"KorExclusionCours", InitialiserExclusionCours, "KorPunition"},  // and the student events
    {"KorNatureSanction", InitialiserNatureSanction},
    {"KorObjetDossier", InitialiserObjetDossier, "KorPunition"},  // the dossier subjects (fill the punishments' hooks)
    {"KorLieuDossier", InitialiserLieuDossier},
    {"KorActeurDossier", InitialiserActeurDossier},
    {"KorDossier", InitialiserDossier, "KorObjetDossier KorLieuDossier KorActeurDossier"},
    {"KorElementDossier", InitialiserElementDossier, "KorDossier"},
    {"KorSanction", InitialiserSanction, "KorNatureSanction KorElementDossier"},
    {"KorCategorieSuivi", InitialiserCategorieSuivi},  // the follow-up categories
    // their event types (the student events' types)
    {"KorEvenementSuivi", InitialiserEvenementSuivi, "KorCategorieSuivi"},
    {"KorActionDeSuivi", InitialiserActionDeSuivi},  // the follow-up actions
    // the follow-ups of absences, lateness and student events
    {"KorSuivi", InitialiserSuivi, "KorAbsence KorRetard KorExclusionCours KorEvenementSuivi KorActionDeSuivi"},
    {"KorCourrierEnvoye", InitialiserCourrierEnvoye, "KorResponsable KorProfesseur"},
    {"KorCommunication", InitialiserCommunication, "KorElementDossier KorActionDeSuivi KorCourrierEnvoye"},
    {"KorControleDemiPension", InitialiserControleDemiPension},  // the canteen counts and their orders
    {"KorAbsenceRepas", InitialiserAbsenceRepas, "KorSuivi KorControleDemiPension"},  // the meal absences
    {"KorAbsenceInternat", InitialiserAbsenceInternat, "KorSuivi"},  // the boarding absences
    // and the medical symptoms and acts
    {"KorPassageInfirmerie", InitialiserPassageInfirmerie, "KorTexteLong KorEleve"},
    {"KorStatsPageInternet", InitialiserStatsPageInternet},
    {"KorStatsUtilisateurInternet", InitialiserStatsUtilisateurInternet, "KorResponsable KorProfesseur"},
    // the homework book's attached documents and their files
    {"KorDocumentJoint", InitialiserDocumentJoint, "KorProfesseur"},
    {"KorCategorieCahierDeTexte", InitialiserCategorieCahierDeTexte},  // the homework book's categories
    {"KorModeleTravailAFaire", InitialiserModeleTravailAFaire, "KorProfesseur"},  // and homework templates
    // course contents
    {"KorContenuDeCours", InitialiserContenuDeCours, "KorTexteLong KorCours KorAbsence KorCategorieCahierDeTexte"},
    {"KorTravailAFaire", InitialiserTravailAFaire, "KorContenuDeCours"},  // their homework
    // and their document links
    {"KorLienDocumentJoint", InitialiserLienDocumentJoint, "KorDocumentJoint KorTravailAFaire"},
    {"KorLieu", InitialiserLieu, "KorEleve KorPays"},  // and the departements
    // and the orientations, natures
    {"KorRelationOrientationNiveau", InitialiserRelationOrientationNiveau, "KorClasse"},
    // and specialities, sectors, options
    {"KorRelationSpecialiteOption", InitialiserRelationSpecialiteOption, "KorRelationOrientationNiveau"},
    // and host establishments, zones, first languages
    {"KorRelationEtablissementAccueilLV1", InitialiserRelationEtablissementAccueilLV1},
    {"KorRelationOrientationEtablissementAccueil", InitialiserRelationOrientationEtablissementAccueil,
         "KorRelationOrientationNiveau KorRelationEtablissementAccueilLV1"},
    {"KorRelationSpecialiteEtablissementAccueil", InitialiserRelationSpecialiteEtablissementAccueil,
         "KorRelationSpecialiteOption KorRelationEtablissementAccueilLV1"},
    {"KorRelationOptionEtablissementAccueil", InitialiserRelationOptionEtablissementAccueil,
         "KorRelationSpecialiteOption KorRelationEtablissementAccueilLV1"},
    // the students' records
    {"KorOrientationEleve", InitialiserOrientationEleve,
         "KorCommentaire KorRelationSpecialiteOption KorRelationEtablissementAccueilLV1"},
    {"KorModeleOrientation", InitialiserModeleOrientation},
    {"KorSujetDeStage", InitialiserSujetDeStage},  // internship subjects
    // and the types, the sessions
    {"KorRelationSessionDeStageClasse", InitialiserRelationSessionDeStageClasse, "KorClasse"},
    {"KorEntreprise", InitialiserEntreprise, "KorAgent"},  // and the professional domains
    {"KorMaitreDeStage", InitialiserMaitreDeStage, "KorEntreprise"},  // internship masters
    // internship offers
    {"KorOffreDeStage", InitialiserOffreDeStage,
         "KorTexteLong KorSujetDeStage KorRelationSessionDeStageClasse KorEntreprise"},
    {"KorStage", InitialiserStage, "KorOffreDeStage"},  // internships
    // internship masters' relations
    {"KorRelationStageMaitreDeStage", InitialiserRelationStageMaitreDeStage, "KorMaitreDeStage KorStage"},
    // internship follow-ups
    {"KorSuiviStage", InitialiserSuiviStage, "KorObjetDossier KorLieuDossier KorRelationStageMaitreDeStage"},
    // a student's records by kind
    {"KorEleveScolarite", InstallerDonneesEleveEntreDates, "KorAbsence KorNoteDEleve KorExclusionCours KorSanction"},
    // the year-change steps that empty whole tables
    {"EtapesNettoyage", InstallerEtapesNettoyage,
         "KorDispense KorAppreciationBrevet KorDevoir KorAppreciation KorSanction KorSuivi KorCommunication "
         "KorPassageInfirmerie KorContenuDeCours KorOrientationEleve KorStage"},
};

// The first entries register no table: every later unit needs them.
constexpr size_t SOCLE = 2;

std::array<int32_t, std::size(UNITES)>& Compteurs() {
  static std::array<int32_t, std::size(UNITES)> compteurs{};
  return compteurs;
}

}  // namespace

std::span<const TUniteDemarrageDomaine> UnitesDemarrageDomaine() { return UNITES; }

namespace {

// The names of an entry's `Apres`.
std::vector<std::string_view> Noms(std::string_view apres) {
  std::vector<std::string_view> noms;
  for (size_t debut = 0; debut < apres.size();) {
    const size_t fin = std::min(apres.find(' ', debut), apres.size());
    if (fin > debut) noms.push_back(apres.substr(debut, fin - debut));
    debut = fin + 1;
  }
  return noms;
}

// Each unit's rank in the list.
std::map<std::string_view, size_t> Rangs(std::span<const TUniteDemarrageDomaine> unites) {
  std::map<std::string_view, size_t> rangs;
  for (size_t i = 0; i < unites.size(); ++i) rangs.emplace(unites[i].Nom, i);
  return rangs;
}

}  // namespace

std::string VerifierOrdreDemarrage(std::span<const TUniteDemarrageDomaine> unites, size_t socle) {
  std::map<std::string_view, size_t> rangs;
  for (size_t i = 0; i < unites.size(); ++i)
    if (!rangs.emplace(unites[i].Nom, i).second) return std::string(unites[i].Nom) + " is in the start-up list twice";
  for (size_t i = 0; i < unites.size(); ++i)
    for (std::string_view nom : Noms(unites[i].Apres)) {
      const auto r = rangs.find(nom);
      if (r == rangs.end())
        return std::string(unites[i].Nom) + " needs " + std::string(nom) + ", which is not in the start-up list";
      if (r->second >= i)
        return std::string(unites[i].Nom) + " starts before " + std::string(nom) + ", which it needs started first";
      if (r->second < socle)
        return std::string(unites[i].Nom) + " names " + std::string(nom) + ", which every unit needs";
    }
  return {};
}

std::string VerifierReferencesDemarrage(std::span<const TUniteDemarrageDomaine> unites) {
  const auto rangs = Rangs(unites);
  // What each unit needs, through the units it needs (the list is in order: those come first).
  std::vector<std::set<size_t>> besoins(unites.size());
  for (size_t i = 0; i < unites.size(); ++i)
    for (std::string_view nom : Noms(unites[i].Apres)) {
      const auto r = rangs.find(nom);
      if (r == rangs.end() || r->second >= i) continue;
      besoins[i].insert(r->second);
      besoins[i].insert(besoins[r->second].begin(), besoins[r->second].end());
    }
  for (TTableDomaine* t : TablesDomaineEnregistrees()) {
    const char* unite = UniteDeTable(t->Description().Extension);
    if (unite == nullptr || !rangs.count(unite)) continue;
    const size_t rang = rangs.at(unite);
    for (const TChampTable& c : t->Description().Champs) {
      if (c.Nature.Genre != TGenreChamp::Reference || c.Nature.TableReferencee == nullptr) continue;
      const char* autre = UniteDeTable(c.Nature.TableReferencee);
      if (autre == nullptr || !rangs.count(autre)) continue;
      // A table of a unit started later is found by its extension when a base is read.
      const size_t rangAutre = rangs.at(autre);
      if (rangAutre >= rang || besoins[rang].count(rangAutre)) continue;
      return std::string(unite) + ": " + t->Description().Extension + "." + c.Nom + " refers to " +
             c.Nature.TableReferencee + ", a table of " + autre + ", which " + unite + " does not say it needs";
    }
  }
  return {};
}

int32_t InitialiserDomaine() {
  if (const std::string faute = VerifierOrdreDemarrage(UNITES, SOCLE); !faute.empty())
    throw std::logic_error("Domain start-up: " + faute);
  int32_t lancees = 0;
  for (size_t i = 0; i < std::size(UNITES); ++i) {
    if (Compteurs()[i] != 0) continue;
    Compteurs()[i] = -1;
    DefinirUniteEnDemarrage(UNITES[i].Nom);
    try {
      UNITES[i].Initialiser();
    } catch (...) {
      DefinirUniteEnDemarrage(nullptr);
      throw;
    }
    DefinirUniteEnDemarrage(nullptr);
    ++lancees;
  }
  if (const std::string faute = VerifierReferencesDemarrage(UNITES); !faute.empty())
    throw std::logic_error("Domain start-up: " + faute);
  return lancees;
}

void FinaliserDomaine() {
  FinaliserUnitesNotes();
  for (int32_t& c : Compteurs())
    if (c < 0) ++c;
}

}  // namespace korvale
