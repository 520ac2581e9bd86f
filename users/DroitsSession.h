// Functional rights of the session: who is at work (an administration user, a teacher with a
// teacher record, a teacher without one) and what the screens may show or change.
//
// Session values: `ProfesseurConnecte` 0 is administration mode, 1 teacher mode without a
// teacher record, above 1 the record reference of the connected teacher. The two principal
// flags and the session's administration rights record belong to the session too.
//
// Rights record and set: `TDroitsAdministration` holds 109 flags (0 or 1) and two week counts;
// each flag has its element (1 to 143) in the 256-element rights set kept for each group (bit
// n mod 8 of byte n div 8). The week counts take six elements each, as a binary number
// (1, 2, 4, 8, 16, 32), and are kept only while they fit in the school year's weeks.
//
// What the queries need of the teacher records, classes, services, base options and
// preferences (subsystems built later) is the small interface `IDonneesDroitsSession`; until
// one is installed, every such answer is False (a missing teacher record or profile answers
// False), and the school year has no dates.
//
// The session's administration rights are those of the connected user's group in the users
// base (read at each query), unless a record was given to the session.
// The queries never fail and keep no state: each call reads the session values now.
// Threads: main thread only; the values are process-wide and unlocked.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>

#include "foundation/objects/Crochets.h"
#include "users/EnsembleDroits.h"

namespace korvale {

// --- Session values ---
uint32_t DonnerProfesseurConnecte();
void ModifierProfesseurConnecte(uint32_t valeur);
int32_t DonnerIdentProfesseurConnecte();
void ModifierIdentProfesseurConnecte(int32_t ident);
uint8_t DonnerEstProfesseurConnectePrincipal();
void ModifierEstProfesseurConnectePrincipal(uint8_t valeur);
uint8_t DonnerEstProfesseurConnectePrincipalTroisieme();
void ModifierEstProfesseurConnectePrincipalTroisieme(uint8_t valeur);
// With `duProfesseurConnecte` the session's teacher is taken. A teacher (not 0) gets both
// principal flags from the teacher data; 0 clears them.
void MettreAJourDroitsProfesseurConnecte(bool duProfesseurConnecte, uint32_t professeur);

bool EstModeProfesseur();           // value not 0
bool EstModeProfesseurSansFiche();  // value 1
bool EstSansFicheProfesseur();      // value 0 or 1
bool AvecFicheProfesseur();         // value above 1
bool EstModeAdministration();       // value 0

// --- The administration rights record ---
// One flag for each named right of the set (EnsembleDroits.h), in the lists' order.
// In memory only (never written as such): a flag is 0 or 1.
struct TDroitsAdministration {
#define KORVALE_CHAMP_DROIT(nom, element) uint8_t nom = 0;
  KORVALE_DROITS_AVANT_SEMAINES(KORVALE_CHAMP_DROIT)
  int32_t NombreSemainesAvant = 0;  // elements 123 to 128
  int32_t NombreSemainesApres = 0;  // elements 129 to 134
  KORVALE_DROITS_APRES_SEMAINES(KORVALE_CHAMP_DROIT)
#undef KORVALE_CHAMP_DROIT
  bool operator==(const TDroitsAdministration&) const = default;
};

// One flag of the record: its name, its field and its element in the rights set.
struct TDescriptionDroit {
  const char* Nom;
  uint8_t TDroitsAdministration::*Champ;
  uint8_t Element;
};
// The 109 flags in the record's order.
std::span<const TDescriptionDroit> DonnerDescriptionsDroits();
constexpr uint8_t PremierElementSemainesAvant = 123;
constexpr uint8_t PremierElementSemainesApres = 129;

// The weeks of the school year of the current base: (the whole days from the first day of
// week 1 to the last day of the year) div 7, plus 1.
int32_t DonnerNombreSemainesAnneeScolaire();

TypeEnsembleDroits ConvertirDroitsEnEnsemble(const TDroitsAdministration& droits);
// The record is cleared first. A week count whose elements add up beyond the school year's
// weeks, or any count when the year ends before week 1 starts, is 0.
TDroitsAdministration ConvertirEnsembleEnDroits(const TypeEnsembleDroits& ensemble);

// Keeps the elements of the group kind (0 and 1: 1-77, 90-114; 2: 24-27, 34, 77, 140-143;
// 3 and above: 90-114, 120-134).
void RestreindreDroitsAuGenre(TypeEnsembleDroits& ensemble, uint8_t genre);

// --- With the users base ---
// The current group's set restricted to the group's kind, as a record; when the groups table
// does not exist, every element 1 to 255 restricted as for kinds 0 and 1.
void DonnerDroitsGroupeCourant(TDroitsAdministration& droits);
// Stores the record as the current group's rights (refused for the administration group and
// for unchanged rights, as the users facade does).
bool EnregistrerDroitsGroupeCourant(const TDroitsAdministration& droits);
// The rights of the session's user (`G_CodeUtilisateurConnecte`): those of its group under the
// server profile, restricted to the group's kind; no right at all when the users base is not
// loaded or the user or its group is missing. The tables' positions are kept.
void RemplirDroitsSession(TDroitsAdministration& droits);

// The session's administration rights as the queries read them. By default they are filled
// from the users base at every reading, so a login or a change of a group's rights counts at
// once. `ModifierDroitsSession` gives the session a record of its own instead (kept until
// `SuivreDroitsUtilisateurConnecte`).
TDroitsAdministration DonnerDroitsSession();
void ModifierDroitsSession(const TDroitsAdministration& droits);
void SuivreDroitsUtilisateurConnecte();

// --- What the queries need of the teacher data, the classes, services and base options ---
// `professeur` is the session's value (a teacher record reference, or 1 without a record);
// classes and services are record references, 0 for none.
class IDonneesDroitsSession {
 public:
  virtual ~IDonneesDroitsSession() = default;
  // The right at place `octet` of the teacher's authorisation profile record is set: the header
  // from place 39, the first block from place 56 (a right a teacher's file keeps in the header
  // is asked by its header place).
  virtual bool AvecDroitProfil(uint32_t professeur, int32_t octet) const = 0;
  // The current base was read from a teacher's file.
  virtual bool EstBaseFichierProfesseur() const = 0;
  // First or second principal teacher of at least one class; the same with the level "3EME"
  // existing with at least one class.
  virtual bool EstProfesseurPrincipal(uint32_t professeur) const = 0;
  virtual bool EstProfesseurPrincipalTroisieme(uint32_t professeur) const = 0;
  virtual bool EstProfesseurPrincipalDeClasse(uint32_t professeur, uint32_t classe) const = 0;
  // Principal teacher of the current student's class over the school year of the current base.
  virtual bool EstProfesseurPrincipalClasseEleveCourant(uint32_t professeur) const = 0;
  virtual bool EvalueCompetences(uint32_t professeur) const = 0;
  virtual uint32_t DonnerClasseCourante() const = 0;
  virtual uint32_t DonnerServiceCourant() const = 0;
  virtual bool EstProfesseurDuService(uint32_t professeur, uint32_t service) const = 0;
  // The service's appreciation option, or that of its related main service when clear.
  virtual bool ServiceAccepteAppreciations(uint32_t service) const = 0;
  // The course table of base index `base` has a record.
  virtual bool BaseAvecCours(int32_t base) const = 0;
  // Options of the current base's parameters.
  virtual bool AvecFicheEntreprise() const = 0;
  virtual bool AvecIdentifiantsENT() const = 0;
  virtual bool AvecOptionAssistantSaisie() const = 0;
  virtual double DonnerPremierJourSemaine1() const = 0;
  virtual double DonnerDernierJourAnneeScolaire() const = 0;
  // The preference that hides the Zelmark tab.
  virtual bool MasquerOngletZelmark() const = 0;
  // The record reference (above 1) of the teacher of identifier `ident` in the teacher table of
  // the current base; 0 when the base has no such teacher.
  virtual uint32_t DonnerProfesseurDeIdent(int32_t) const { return 0; }
};
// Installs the data (not owned; nullptr restores the empty answers).
void DefinirDonneesDroitsSession(const IDonneesDroitsSession* donnees);
const IDonneesDroitsSession& DonnerDonneesDroitsSession();

// --- The session's teacher, from the authenticated session only ---
// A request is worked on as the session of the connection that sent it: the teacher the
// connection authenticated as (its identifier), or 0 for an administration user. The identity
// comes from the connection's authenticated record through the installed provider (the server's
// teacher identification); data inside a request or a file never names it.
//
// `AppliquerProfesseurSession`: 0 gives administration mode (value 0, identifier 0, both
// principal flags cleared); a teacher the teacher data know gives its record (value above 1); a
// teacher they do not know gives teacher mode without a record (value 1), never administration.
// The identifier is kept, so the teacher is found again after the base is read again.
void AppliquerProfesseurSession(int32_t identProfesseur);
// After the base was read again: a connected teacher is found again by its identifier (its record
// may have moved, or be gone: value 1) and its principal flags are computed anew; nothing in
// administration mode.
void RetrouverProfesseurConnecte();
// The identifier of the session's teacher, 0 in administration mode.
int32_t DonnerIdentProfesseurSession();

// Connection number -> identifier of the teacher that connection authenticated as (0: an
// administration user or none). Installed by the server's teacher identification; none: every
// connection is an administration session.
TCrochetUnique<int32_t(uint32_t connexion)>& FournisseurProfesseurConnexion();
int32_t DonnerProfesseurConnexion(uint32_t connexion);

// For the length of one request: the session of connection `connexion` (its teacher, through the
// provider) is applied; the previous session values (teacher, identifier, principal flags) come
// back on every way out. No copying.
class TSessionRequete {
 public:
  explicit TSessionRequete(uint32_t connexion);
  ~TSessionRequete();
  TSessionRequete(const TSessionRequete&) = delete;
  TSessionRequete& operator=(const TSessionRequete&) = delete;

 private:
  uint32_t professeur_;
  int32_t ident_;
  uint8_t principal_, principalTroisieme_;
};

// Hands the domain base the session's steps: before a base is read, the users table is put on
// the connected user (`G_CodeUtilisateurConnecte`); after a base is loaded, the connected teacher
// is found again (`RetrouverProfesseurConnecte`).
void InstallerSessionBaseDomaine();

// The preference of the running program that hides the Zelmark tab (installed by the screen that
// holds it; absent: not hidden). The screens sit above this library, hence a hook.
TCrochetUnique<bool()>& PreferenceMasquerOngletZelmark();

// --- Rights queries ---
bool AvecDroitModifFicheEleve();
bool AvecDroitAccesSuiviAdministratif();
bool AvecDroitModifSuiviAdministratif();
bool AvecDroitAccesFicheStage();
bool AvecDroitModifFicheStage(uint32_t classe = 0);
bool AvecDroitFicheStageProfesseur();
bool AvecDroitAccesEmploiDuTempsEleve();
bool AvecDroitAccesReleveEleve();
bool AvecDroitAccesBulletinEleve();
bool AvecDroitAccesSuiviPluriannuelEleve();
bool AvecDroitAccesFicheBrevetEleve();
bool AvecDroitAccesOrientationEleve();
bool AvecDroitAccesInfirmerieEleve();
bool AvecDroitInfirmerie();
bool AvecDroitAccesAbsencesEleve();
bool AvecDroitAccesSanctionsEleve();
bool AvecDroitModifFicheProfesseur();
bool AvecDroitAccesPhotosEleves();
bool AvecDroitPhotosEleves();
bool AvecDroitModifPhotosEleves();
bool AvecDroitAccesStages();
bool AvecDroitSaisieStages(uint32_t classe = 0);
bool AvecDroitServicesProfesseur();
bool AvecDroitAccesCahierDeTextes();
bool AvecDroitAccesCahierDeTextesBase(int32_t base);
bool AvecDroitSaisieCahierDeTextes();
bool AvecDroitAccesNotesResultats();
bool AvecDroitSaisieNotes();
bool AvecDroitEvaluationCompetences();
bool AvecDroitResultatsEtBilans();
bool AvecDroitResultats();
bool AvecDroitToutResultat();
bool AvecDroitConsultationResultats();
bool AvecDroitResultatsTousModes();
bool AvecDroitResultatsOuPrincipal();
// The Zelmark tab is refused while the data say so or the preference that hides it is set.
bool AvecZelmark();
bool AvecDroitAccesBilanAnnuel();
bool AvecDroitAccesSuiviPluriannuel();
bool AvecDroitAccesFicheBrevet();
bool AvecDroitModifFichesBrevets();
bool AvecDroitModifFichesBrevetsProfesseur();
bool AvecDroitModifAvisBrevet();
// The same right for a given teacher (record number), whoever is connected: a principal teacher
// whose profile lets him change the brevet sheets of every discipline.
bool AvecDroitModifFichesBrevetsDuProfesseur(uint32_t professeur);
bool ProfesseurVoitResultatsClasse(uint32_t professeur, uint32_t classe);
bool AvecDroitConseilDeClasseOuPrincipal();
bool AvecDroitMenuBulletins();
bool AvecDroitModifParametrageBulletin();
bool AvecDroitAccesBulletins();
bool AvecDroitVerifBullOuPrincipal();
bool AvecDroitAssistantSaisie();
bool AvecAssistantSaisieBulletin();
bool AvecDroitSaisieAppBull();
bool AvecDroitSaisieAppBullEleve();
bool AvecDroitSaisieAppBullClasse(uint32_t classe);
bool AvecDroitSaisieAppProf();
bool AvecDroitSaisieAppProfService();
bool AvecDroitSaisieAppProfServiceNumero(uint32_t service);
bool AvecDroitSaisieAppAnnuelle();
bool AvecDroitSaisieReleve();
bool AvecDroitSaisieReleveService(uint32_t service);
bool AvecDroitSaisieAppService();
bool AvecDroitSaisieFicheBrevet();
// The principal's opinion on the brevet sheet: a teacher with a record by the appreciation-entry
// right of his profile; granted otherwise.
bool AvecDroitSaisieAvisDuChefBrevet();
bool AvecDroitSaisieAppBullEleve2();
bool AvecDroitSaisieAppBullEleve3();
bool AvecDroitSaisieAppBullEleve4();
bool AvecDroitAccesAbsences();
bool AvecDroitAbsencesToutesDates();
bool AvecDroitPublipostageAbsences();
bool AvecDroitAbsencesSemaine();
int32_t DonnerNombreSemainesAvant();
int32_t DonnerNombreSemainesApres();
bool AvecDroitToutesStatAbsences();
bool AvecDroitSaisieAbsences();
bool AvecDroitModifAbsencesRepas();
bool AvecDroitCreationMotifs();
bool AvecDroitStatAbsences();
bool AvecDroitSaisieAbsencesAdministration();
// The administration user may enter and change attendance events (absences, lateness,
// exclusions, infirmary visits): its rights record grants absence entry; false for a teacher,
// whose entry goes by his profile (`ProfesseurAutoriseSaisieAbsences`) and his date window.
bool AvecDroitGestionAbsences();
// The connected teacher's profile opens the student attendance grid to entry (and lets him close
// an open absence); false in administration mode.
bool ProfesseurAutoriseSaisieAbsences();
bool AvecDroitEditionLettresType();
bool AvecDroitCourriersResponsables();
bool AvecDroitCourriersProfesseurs();
bool AvecDroitCourriers();
// Letters or SMS: either right opens what serves both (the preferences' letters/SMS tab).
bool AvecDroitCourrierEtSMS();
bool AvecDroitAccesPunitions();
bool AvecDroitSaisiePunitions();
bool AvecDroitPublipostagePunitions();
bool AvecDroitSMSPunitions();
bool AvecDroitStatPunitions();
bool AvecDroitAccesSanctions();
bool AvecDroitSaisieSanctions();
bool AvecDroitPublipostageSanctions();
bool AvecDroitSMSSanctions();
bool AvecDroitStatSanctions();
bool AvecDroitEnvoyerSMS();
bool AvecDroitSMSAbsences();
bool AvecDroitAccesOrientation();
bool AvecDroitSaisieOrientation();
bool AvecDroitSaisieOrientationEleve();
bool AvecDroitStatOrientation();
bool AvecDroitModifOrientationAdministration();
// The orientation parameters (levels, orientations, natures, specialities, options, receiving
// establishments) may be changed: the orientation entry right, no teacher with a record connected.
bool AvecDroitParametrerOrientation();
bool AvecDroitStatistiques();
bool AvecDroitAdministration();
bool SansSaisieAbsencesRestreinte();
bool EstProfesseurConnectePrincipalSession();
bool AvecDroitIdentifiantsENT();
bool AvecDroitPublication();
bool AvecDroitAccesActualites();
bool AvecDroitSaisieActualites();
bool AvecDroitSaisieAgenda();
bool AvecDroitSaisieMenus();
bool AvecDroitSaisieAbsencesRestreinte();
bool AvecDroitCorrecteurOrthographique();
bool AvecDroitCDCSaisieAppGenBulletin();
bool AvecDroitCDCSaisieAppGenBulletinEleve();
bool AvecDroitCDCSaisieAppGenBulletinClasse(uint32_t classe);
bool AvecDroitCDCSaisieAppProfesseur();
bool AvecDroitCDCSaisieAppProfesseurService();
bool AvecDroitCDCSaisieOrientation();
bool AvecDroitCDCSaisieOrientationEleve();
bool AvecDroitCDCSaisieDossierVieScolaire();

}  // namespace korvale
