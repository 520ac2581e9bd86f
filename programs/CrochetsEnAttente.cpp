#include "programs/CrochetsEnAttente.h"

#include <algorithm>
#include <set>

#include "foundation/objects/Crochets.h"
#include "netbase/domain/NettoyageBase.h"
#include "netbase/files/MonoFichier.h"

namespace korvale {

namespace {

// The titles of the works the waiting hooks name.
constexpr const char* APPRECIATIONS_BULLETIN =
    "Report-card appreciation entry and the report card's spell-check pass";
constexpr const char* CAHIER_DE_TEXTE =
    "The homework-book entry screen and the history list sort table";
constexpr const char* CONTENU_BULLETIN =
    "Report-card content: lines, detail rows, blocks, loaders; the floating photo window";
constexpr const char* CONTENU_RELEVE =
    "Transcript content and the subject-order editor";
constexpr const char* COURRIERS_SMS =
    "Letters and SMS from the attendance list; follow-up list model; action entry and dual-list dialogs";
constexpr const char* DOMAINE_UN_PRODUIT =
    "The domain as one product: every reference's deletion rule and every hook's filler declared, checked at start-up";
constexpr const char* ECRANS_EN_SERVICE =
    "Faults and gaps of the landed screens: grade correction, server windows under signals and display loss, partial choices and lists";
constexpr const char* ECRANS_OUVRABLES =
    "Screens a user can open, that fit their text, bound to their fields by the form description";
constexpr const char* ECRAN_BULLETIN =
    "Report-card screen: cell texts, the page and its grid";
constexpr const char* ECRAN_RELEVE =
    "Transcript screen: the page, its painting and its appreciation entry";
constexpr const char* ETAT_ABSENCES =
    "Attendance state, time-grid places, the absence-grid cache and the week-grid set-up";
constexpr const char* FICHE_BREVET =
    "Brevet record sheet: its computation and its page";
constexpr const char* IMPORTS =
    "The unfinished Parts of the imports: the windows left as controllers, unmapped flags, empty steps, and a boarding absence dropped at save";
constexpr const char* ORIENTATION_ELEVE =
    "The student orientation screen, its row entry and the memo window";
constexpr const char* PROFIL_CLASSE =
    "Class profile of a level, dispensations list, closed appreciation-list hooks";
// No work: a seam left empty in the program, whose own answer stands when nothing is installed
// (the declaration says which); only tests put theirs there.
constexpr const char* SANS_REMPLISSEUR =
    "None: left empty, the program's own answer (given beside the declaration) stands";
constexpr const char* STATISTIQUES_ORIENTATION =
    "Orientation steps and period modes, the orientation statistics and their screen";

// A hook of the program that waits: its name and the work that fills it, sorted by name. A hook of
// a landed unit whose filler is still to write (or that only a test fills) waits for the domain's
// own work.
constexpr TCrochetEnAttente EN_ATTENTE[] = {
    {"ChercherMaquetteReleve", CONTENU_RELEVE},
    {"ChercherModeleBulletin", CONTENU_BULLETIN},
    {"CreerMaquetteReleve", CONTENU_RELEVE},
    {"CreerModeleBulletin", CONTENU_BULLETIN},
    {"CrochetAffichageGraphesClasse", PROFIL_CLASSE},
    {"CrochetChoisirSMSType", COURRIERS_SMS},
    {"CrochetChoixCoursCahierTexte", CAHIER_DE_TEXTE},
    {"CrochetEtatMiseAJour", ECRANS_EN_SERVICE},
    {"CrochetSessionEnConsultation", COURRIERS_SMS},
    {"DonnerBulletinPeriodeClasse", CONTENU_BULLETIN},
    {"EtatBaseParametres", SANS_REMPLISSEUR},
    // Waits: no unit makes a teacher-restricted read yet.
    {"FiltreIdentsRestreints", DOMAINE_UN_PRODUIT},
    {"FournisseurClientsConnectes", SANS_REMPLISSEUR},
    {"ModifierBulletinPeriodeClasse", CONTENU_BULLETIN},
    {"SauvegardeParametresBase", SANS_REMPLISSEUR},
    {"SortieDebogueur", SANS_REMPLISSEUR},
    {"TCrochetsAppreciationsEleve::BulletinPeriode", CONTENU_BULLETIN},
    {"TCrochetsAppreciationsEleve::Cloture", CONTENU_BULLETIN},
    {"TCrochetsDevoir::VerificationDemandee", SANS_REMPLISSEUR},
    {"TCrochetsEcrans::ActualiserColonnesListeEleves", ECRANS_OUVRABLES},
    {"TCrochetsEcrans::ActualiserColonnesListeProfesseurs", ECRANS_OUVRABLES},
    {"TCrochetsEcrans::ActualiserImpressionReleveSurSelection", ECRAN_RELEVE},
    {"TCrochetsEcrans::ActualiserInformationsEleveSurSelection", ECRANS_OUVRABLES},
    {"TCrochetsEcrans::ActualiserListeServices", ECRANS_OUVRABLES},
    {"TCrochetsEcrans::ActualiserPublipostageSurSelection", ECRANS_OUVRABLES},
    {"TCrochetsEcrans::ActualiserResultatClasseGraphique", ECRANS_OUVRABLES},
    {"TCrochetsEcrans::AfficherIdentiteProfesseur", ECRANS_OUVRABLES},
    {"TCrochetsEcrans::EnvoyerFichiersProfesseursSousFamille", ECRANS_OUVRABLES},
    {"TCrochetsEcrans::EnvoyerSMSFicheSMS", COURRIERS_SMS},
    {"TCrochetsEcrans::LibererTableResultats", ECRANS_OUVRABLES},
    {"TCrochetsEcrans::PreparerEditionListeElevesSelection", ECRANS_OUVRABLES},
    {"TCrochetsEcrans::PublipostageElevesRassembles", ECRANS_OUVRABLES},
    {"TCrochetsEditionSMS::AfficherMaitresDeStageExtraits", COURRIERS_SMS},
    {"TCrochetsEditionSMS::AfficherProfesseursExtraits", COURRIERS_SMS},
    {"TCrochetsEditionSMS::Destinataires", COURRIERS_SMS},
    {"TCrochetsEditionSMS::RecapDisciplineCourant", COURRIERS_SMS},
    {"TCrochetsPageEcran::Actualiser", ECRANS_OUVRABLES},
    {"TCrochetsPageEcran::Afficher", ECRANS_OUVRABLES},
    {"TCrochetsPageEcran::Masquer", ECRANS_OUVRABLES},
    {"TCrochetsParamGeneraux::ActualisationInterdite", ECRANS_OUVRABLES},
    {"TCrochetsParamGeneraux::AfficherParametresInternet", ECRANS_OUVRABLES},
    {"TCrochetsParamGeneraux::FermerParametresInternet", ECRANS_OUVRABLES},
    {"TCrochetsParamGeneraux::RecalerClassesEleves", ECRANS_OUVRABLES},
    {"TCrochetsParametresBase::GestionFilieresModifiee", ECRANS_OUVRABLES},
    {"TCrochetsPeriodesClasse::ReparationsDemandees", SANS_REMPLISSEUR},
    {"TCrochetsPiliers::MatiereA2ParDefaut", FICHE_BREVET},
    {"TCrochetsPreference::ActualiserColonnesListeResponsables", ECRANS_OUVRABLES},
    {"TCrochetsPreference::ListeConstruite", ECRANS_OUVRABLES},
    {"TCrochetsPublipostage::DefinirModeAffichage", ECRANS_OUVRABLES},
    {"TCrochetsRelationClasseEleve::MettreAJourAppreciationsServicesEleve", APPRECIATIONS_BULLETIN},
    {"TCrochetsSemaineCouranteCours::DefinirDatesPeriodeCourante", ETAT_ABSENCES},
    {"TCrochetsSemaineCouranteCours::ModeAffichage", ETAT_ABSENCES},
    // Waits: the networked base's request flag is not identified.
    {"TCrochetsSuivi::SuppressionOrphelinsDemandee", DOMAINE_UN_PRODUIT},
    // Waits: the users' fixed login it tests is not identified.
    {"TCrochetsSuiviFichierProfesseur::NomUtilisateur", DOMAINE_UN_PRODUIT},
    {"TEcritureGroupee::CrochetEssai", SANS_REMPLISSEUR},
    {"TReglagesAffichageGrille::CouleurFondEclaircie", ETAT_ABSENCES},
    {"TReglagesAffichageGrille::EstDansListe", ETAT_ABSENCES},
    {"TReglagesAffichageGrille::ValeurTroisiemeListe", ETAT_ABSENCES},
    // Waits: the absence side's tables set aside and replaced by empty ones have no routine.
    {"TServicesAssistantImport::Abandonner", IMPORTS},
    {"TServicesAssistantImport::AjouterFicheALiberer", SANS_REMPLISSEUR},
    // Waits: the GEP absences' and lateness' conversion, the follow-ups' re-linking and the
    // recomputation after an import have no routine.
    {"TServicesAssistantImport::ConvertirAbsencesGEP", IMPORTS},
    // Waits: the base parameters have no place for the grid-from-the-timetable flag.
    {"TServicesAssistantImport::DefinirGrilleHoraireAvecLum", IMPORTS},
    // Waits: the base files have no load-failure flag.
    {"TServicesAssistantImport::EffacerEchecChargement", IMPORTS},
    // Waits: the absence side's tables set aside and replaced by empty ones have no routine.
    {"TServicesAssistantImport::MettreDeCote", IMPORTS},
    // Waits: which derived data of students and guardians an update recomputes is not given.
    {"TServicesAssistantImport::RecalculerElevesEtResponsables", IMPORTS},
    // Waits: the absence side's tables set aside and replaced by empty ones have no routine.
    {"TServicesAssistantImport::Remettre", IMPORTS},
    {"TServicesChoixPlageDates::DomaineProfesseur", SANS_REMPLISSEUR},
    {"TServicesChoixPlageDates::RestrictionDatesProfesseur", SANS_REMPLISSEUR},
    {"TServicesCorrespondanceEleves::CodeEtablissementBase", SANS_REMPLISSEUR},
    {"TServicesCorrespondanceEleves::Executer", IMPORTS},
    // Waits: the domain's conversions of older bases are not built.
    {"TServicesDomaineBase::ConvertirAvant10", DOMAINE_UN_PRODUIT},
    // Waits: the domain's conversions of older bases are not built.
    {"TServicesDomaineBase::ConvertirClassesEtCompetences", DOMAINE_UN_PRODUIT},
    {"TServicesEleve::AppliquerMatieresSerie", FICHE_BREVET},
    // Waits: the history's class label of a student is not given.
    {"TServicesEleve::LibelleClasseHistorique", DOMAINE_UN_PRODUIT},
    // Waits: the per-student meal totals are not built.
    {"TServicesEleve::RegimeEleveModifie", DOMAINE_UN_PRODUIT},
    {"TServicesEnregistrementMonoFichier::DemanderDisque", SANS_REMPLISSEUR},
    {"TServicesEnregistrementMonoFichier::EspaceLibre", SANS_REMPLISSEUR},
    {"TServicesEnregistrementMonoFichier::EstAmovible", SANS_REMPLISSEUR},
    {"TServicesFicheCorrespondance::Executer", IMPORTS},
    {"TServicesImportEmploiDuTemps::DecalerPresences", IMPORTS},
    {"TServicesImportEmploiDuTemps::LireSource", IMPORTS},
    {"TServicesImportStsWeb::EnregistrerNouvelleBase", IMPORTS},
    {"TServicesNettoyage::ExecuterAvecPatience", STATISTIQUES_ORIENTATION},
    // Waits: the session's current period reset is not given.
    {"TServicesNettoyage::ReinitialiserPeriodeCourante", DOMAINE_UN_PRODUIT},
    // Waits: the time grid's final pass is not given.
    {"TServicesNettoyage::TerminerGrilleHoraire", DOMAINE_UN_PRODUIT},
    {"TServicesNettoyage::TirerNumeroBase", SANS_REMPLISSEUR},
};

}  // namespace

std::span<const TCrochetEnAttente> CrochetsEnAttente() { return EN_ATTENTE; }

const char* TravailAttenduParCrochet(const std::string& crochet) {
  const auto it = std::lower_bound(std::begin(EN_ATTENTE), std::end(EN_ATTENTE), crochet,
                                   [](const TCrochetEnAttente& e, const std::string& nom) { return e.Crochet < nom; });
  return it != std::end(EN_ATTENTE) && it->Crochet == crochet ? it->Travail : nullptr;
}

std::vector<std::string> VerifierEtapesEtRegles() {
  std::vector<std::string> fautes;
  for (const std::string& cle : EtapesNettoyageNonEnregistrees())
    fautes.push_back("\xC9tape de nettoyage " + cle + " : enregistr\xE9" "e par aucune unit\xE9");
  for (const std::string& nom : ReglesPerimetreNonEnregistrees())
    fautes.push_back("R\xE8gle du fichier professeur " + nom + " : enregistr\xE9" "e par aucune unit\xE9");
  return fautes;
}

std::vector<std::string> VerifierCrochets(const std::vector<std::string>& declares) {
  std::vector<std::string> fautes;
  std::set<std::string> vus;
  const auto sansRemplisseur = [&](const std::string& nom) {
    if (TravailAttenduParCrochet(nom) == nullptr) fautes.push_back("Crochet " + nom + " : rempli par aucune unit\xE9");
  };
  for (const TEtatCrochet& etat : ListerCrochets()) {
    vus.insert(etat.Nom);
    if (!etat.Rempli)
      sansRemplisseur(etat.Nom);
    else if (TravailAttenduParCrochet(etat.Nom) != nullptr)
      fautes.push_back("Crochet " + etat.Nom + " : en attente, mais rempli par " + etat.Unites.front());
  }
  // A declared hook the register does not hold was never asked for: nothing filled it.
  for (const std::string& nom : declares)
    if (vus.insert(nom).second) sansRemplisseur(nom);
  for (std::string& faute : VerifierEtapesEtRegles()) fautes.push_back(std::move(faute));
  return fautes;
}

}  // namespace korvale
