#pragma once
// The punishments (class table ".PUN", "PUNITION", class TNetPunition with its subclasses 8_0_0
// and 9_0_0, no table code, counter word 126, no request family): each punishment of a student,
// its nature (KorNaturePunition), the date and author of the request, the circumstances, the
// dossier subject it is filed under, the letter and SMS types and whether they were sent and, for
// an exclusion from class (a nature of kind 0), the annual place of the grid where it starts, its
// length in places and the subject of the course. How and when it is served lives in its
// schedules (KorProgrammationPunition).
//
// Invariants:
//   1. Clients change punishments only through the orders of domain/orders/OrdresKor_Punition.h
//      (module 171); the routines below that change a record run those orders.
//   2. A punishment's requester is a teacher or a staff member (a teacher first where both are set).
//   3. A depersonalised punishment (requested more than 364 days ago, the question answered yes
//      after the main base's load) has student 0 and stays: it is no lost reference, neither on
//      read nor for the verification.
//   4. A new punishment takes its nature's letter and SMS types and gets one schedule (undated,
//      no place, no supervisor, state 0); its deletion takes its schedules, dossier elements and
//      dossiers with it; its destruction its schedules only.
//   5. Files before 10.0.0.0 held the execution inside the punishment: reading one makes one
//      schedule per record (version 8: the requester supervises, as teacher for requester kind 1,
//      as staff member for any other kind but 0).
// Keys: 1 ident, 2 file position, 3 student and date, 4 student, nature and date, 5 student,
// nature and place, 6 nature, date and student. What the dossiers (subjects, dossiers, elements)
// and the list filters give comes through `CrochetsPunition()` until their units exist. Main
// thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/objects/Crochets.h"
#include "netbase/domain/CrochetsDomaine.h"
#include "foundation/objects/ResultatParCode.h"
#include "foundation/system/DateHeure.h"
#include "foundation/values/TexteCourt.h"

namespace korvale {

class TResultat;
class TArrayOfNumero;

#pragma pack(push, 1)
struct TArticlePunition {
  int32_t Position;
  uint32_t Ident;
  uint32_t NumeroEleve;                // ".ELE"; 0 after depersonalisation
  uint32_t NumeroNaturePunition;       // ".NAP"
  double DateDemande;
  uint32_t NumeroAgentDemandeur;       // ".AGE", 0: none
  uint32_t NumeroProfesseurDemandeur;  // ".PRO", 0: none
  uint32_t NumeroObjetDossier;         // ".ODO", 0: none
  TTexteCourt<255> Circonstance;
  TTexteCourt<255> CommentaireDemande;  // may hold line breaks
  uint32_t NumeroLettreType;            // ".LTY", 0: none
  uint32_t NumeroSMSType;               // ".STY", 0: none
  uint8_t CourrierEnvoye;
  uint8_t SMSEnvoye;
  uint8_t Libre558[2];
  int32_t PlaceExclusion;  // annual place of the grid (day x places per day + slot), 0: none
  uint32_t NumeroMatiere;  // ".MAT": the subject of the course excluded from
  int32_t DureePunition;   // exclusion: places (at least 1); detention: minutes
  uint8_t RetenueMultiple;
  uint8_t Libre573[3];
};
#pragma pack(pop)
static_assert(sizeof(TArticlePunition) == 576 && offsetof(TArticlePunition, Circonstance) == 36 &&
              offsetof(TArticlePunition, CommentaireDemande) == 292 && offsetof(TArticlePunition, NumeroLettreType) == 548 &&
              offsetof(TArticlePunition, PlaceExclusion) == 560 && offsetof(TArticlePunition, RetenueMultiple) == 572);

inline constexpr uint32_t MODULE_PUNITION = 171;

// What the punishments need of units built later (absent: nothing, none or false).
struct TCrochetsPunition {
  // The two punishment-list filters are rebuilt (natures changed, a base loaded), or only their
  // requester lists (teachers or staff changed).
  TCrochetsDomaine<void()> RafraichirFiltres, RafraichirDemandeurs;
  // Whether dossier subject `objet` has its automatic-dossier flag.
  TCrochetUnique<bool(uint32_t objet)> EstObjetDossierAutomatique{"TCrochetsPunition::EstObjetDossierAutomatique"};
  TCrochetUnique<std::string(uint32_t objet)> LibelleObjetDossier{"TCrochetsPunition::LibelleObjetDossier"};
  // Whether a dossier holds the punishment (an element of kind 3 filing it).
  TCrochetUnique<bool(uint32_t punition)> ADossier{"TCrochetsPunition::ADossier"};
  // The dossier order for a punishment (its error result, none on success).
  TCrochetUnique<TResultat*(uint32_t punition, uint8_t genre)> CreerDossierPourPunition{"TCrochetsPunition::CreerDossierPourPunition"};
  // The dossier elements filing the punishment, then the dossiers holding only it, deleted by
  // their orders run locally with `genre` (the error result, none on success).
  TCrochetUnique<TResultat*(uint32_t punition, uint8_t genre)> SupprimerDossiersPunition{"TCrochetsPunition::SupprimerDossiersPunition"};
  // The punishment's dossier subject changed from `ancien`: its dossiers follow (automatic
  // subject) or go, by their orders run locally with `genre` (the error result, none on success).
  TCrochetUnique<TResultat*(uint32_t punition, uint32_t ancien, uint8_t genre)> ObjetDossierModifie{"TCrochetsPunition::ObjetDossierModifie"};
  // The dossier subjects of a kind (the filters take those of kind 0).
  TCrochetUnique<std::vector<uint32_t>(uint8_t genre)> ObjetsDossierDuGenre{"TCrochetsPunition::ObjetsDossierDuGenre"};
  // The rank of a dossier place in the places' key 3 (the schedules' sort key); none: 0.
  TCrochetUnique<int32_t(uint32_t lieu)> RangLieuDossier{"TCrochetsPunition::RangLieuDossier"};
};
KORVALE_DECLARER_CROCHETS(TCrochetsPunition, CrochetsPunition)

// What the verifiers of the punishments and their schedules take as a sound reference: none, a
// record of its table, or a reference to a table no unit serves yet (it keeps its ident).
bool EstReferenceSaineDiscipline(const char* extension, uint32_t numero);

void InitialiserPunition();
#define ALIAS_PUNITION(X, t)                                                          \
  X(t, Table, TablePunition, InitialiserPunition)                                     \
  X(t, RechercherParIdent, RechercherPunition)                                        \
  X(t, RechercherParPosition, RechercherPunitionParPosition)                          \
  X(t, DonnerReference, DonnerReferencePunition)                                      \
  X(t, DonnerIdent, DonnerNumeroPunition)                                             \
  X(t, Courant, PunitionCourante, TArticlePunition)                                   \
  X(t, Texte, DonnerCommentaireDemandePunition, CommentaireDemande)                   \
  X(t, OrdreForce, SupprimerPunition, TOrdreSupprimerPunition)                        \
  X(t, OrdreParGenre, SupprimerToutesLesPunitions, TOrdreSupprimerToutesLesPunitions)  \
  X(t, Parcourir, ParcourirPunitions)                                                  \
  X(t, Valeur, DonnerDureePunition, DureePunition, int32_t)                            \
  X(t, ParcourirDe, ParcourirPunitionsEleve, DonnerPunitionsEleve, uint32_t)           \
  X(t, ParcourirDe, ParcourirPunitionsDeProfesseur, DonnerPunitionsDeProfesseur, uint32_t) \
  X(t, Existe, EstPunitionValide)
KORVALE_DECLARER_ALIAS(ALIAS_PUNITION)

TArticlePunition CopiePunition(uint32_t punition);  // the blank record when absent

// ---- Accessors ----
#define ALIAS_PUNITION_NATURE(X, t)                                                                  \
  X(t, DuChamp, DonnerGenrePunitionCourante, uint8_t, NumeroNaturePunition, DonnerGenreNaturePunition)  /* 4 without nature */ \
  X(t, DuChamp, DonnerLibelleNaturePunitionDePunition, std::string, NumeroNaturePunition, DonnerLibelleNaturePunition)
KORVALE_DECLARER_ALIAS(ALIAS_PUNITION_NATURE)
std::string DonnerDateDemandePunition();  // short date, or ten blanks when not positive
std::string DonnerCommentaireDemandePunitionSurUneLigne();
std::string DonnerLibelleObjetDossierPunition();
std::string DonnerTexteDureeExclusion();  // places x minutes per place, empty when 0
std::string DonnerLibelleDemandeurPunitionCourante();
std::string DonnerCiviliteDemandeurPunition(uint32_t punition);
std::string DonnerNomDemandeurPunition(uint32_t punition);
std::string DonnerFonctionDemandeurPunition(uint32_t punition);
// The translation key's text of a kind (modulo 128), long or short form; other kinds: empty.
std::string DonnerLibelleGenrePunition(uint8_t genre, bool formeLongue);
std::string DonnerTexteIdentificationPunition(const TArticlePunition& punition);
bool EstPunitionNonModifiable();  // always false
// The differences of the same punishment in two bases (by base index), for the base verification:
// "Différence repérée sur l'article d'Ident = n" with one error per differing field, references
// compared by the ident they name in their own base; none when they agree.
TResultat* ComparerPunitionAvecAutreBase(const TArticlePunition& premiere, int32_t basePremiere,
                                         const TArticlePunition& seconde, int32_t baseSeconde);

// ---- Walks (the callback stops them by answering true; position restored) ----
using TTraitementPunition = std::function<bool()>;
bool ParcourirPunitionsEleveCourant(const TTraitementPunition& traitement);
bool ParcourirPunitionsDeNature(uint32_t nature, const TTraitementPunition& traitement);
bool ParcourirPunitionsDeNatureCourante(const TTraitementPunition& traitement);
bool ParcourirPunitionsDObjetDossier(uint32_t objet, const TTraitementPunition& traitement);
// The student's exclusions of the default exclusion nature, in place order (key 5).
std::vector<uint32_t> DonnerExclusionsEleve(uint32_t eleve);
bool ParcourirExclusionsEleveCourant(const TTraitementPunition& traitement);
bool ParcourirExclusionsEleveCourantEntrePlaces(int32_t premiere, int32_t derniere,
                                                const TTraitementPunition& traitement);
bool ParcourirExclusionsEleveCourantALaDate(TDateTime date, const TTraitementPunition& traitement);

// ---- Counts and lists ----
uint32_t CompterPunitionsEleveCourant();
uint32_t CompterPunitionsEleveEntreDates(TDateTime debut, TDateTime fin);
uint32_t CompterPunitionsHorsExclusionEleveEntreDates(TDateTime debut, TDateTime fin);
uint32_t CompterExclusionsEleveCourantEntreDates(TDateTime debut, TDateTime fin);
// The sum of `CompterPunitionsEleveEntreDates` over the current class's students of [debut, fin].
uint32_t CompterPunitionsClasseEntreDates(TDateTime debut, TDateTime fin);
// The student's exclusions from class (kind 0) whose place lies in [debut, fin] on a worked
// half-day and where the student has no course (the line of events without subject).
uint32_t CompterExclusionsSansCoursEleveEntreDates(uint32_t eleve, TDateTime debut, TDateTime fin);
std::vector<uint32_t> DonnerPunitionsEleve(uint32_t eleve);
std::vector<uint32_t> DonnerPunitionsDeProfesseur(uint32_t professeur);
// Keeps the punishments of `punitions` that have no SMS type.
std::vector<uint32_t> DonnerPunitionsSansSMSType(const std::vector<uint32_t>& punitions);
// Earliest and latest request date (2^63 and 0 on an empty table).
void DonnerDatesExtremesPunitions(TDateTime& premiere, TDateTime& derniere);
bool EstObjetDossierPunitionAvecDossier();
bool DoitCreerDossierPunition();

// ---- Course-derived fields of an exclusion from class ----
// For the default exclusion nature only: the subject, first teacher and length from the student's
// course at `PlaceExclusion` (the staff requester cleared).
void AffecterDureeSelonCours(TArticlePunition& punition);
// The current punishment's course at its place (0 when none), with its subject and first teacher.
uint32_t DonnerCoursExclusionCourante(uint32_t& matiere, uint32_t& professeur);
uint32_t DonnerMatiereSelonDemandeur(const TArticlePunition& punition);

// ---- Maintenance ----
void MettreAJourPunitionsApresChargement();
bool EstPunitionADepersonnaliser();  // on the current punishment
// The question asked, then the depersonalisation; answers how many went.
uint32_t DepersonnaliserPunitionsAnciennes();
// Asks whether the records older than a year (`anciens`, record numbers) are made anonymous; on
// yes `depersonnaliser` handles them (leaving in the list those it did) and their number is
// shown; that number, 0 when none or refused. The discipline tables' shared step.
struct TTextesDepersonnalisation {
  const char* CleQuestion;
  const char* Question;
  const char* CleNombre;
  const char* Nombre;
};
uint32_t DepersonnaliserAvecConfirmation(std::vector<uint32_t>& anciens, const TTextesDepersonnalisation& textes,
                                         const std::function<void(std::vector<uint32_t>&)>& depersonnaliser);

// ---- Through the orders (genre 0 execute, 1 check only; true on success; the failure's result
// when asked). The forms ...DeNumero first read the punishment (absent: code 3). ----
// On success the new punishment is current.
bool CreerPunition(const TArticlePunition& punition, bool affecterDureeSelonCours, uint8_t genre,
                   IPtr<IResultatParCode>* resultat = nullptr);
bool ModifierNaturePunitionPunition(uint32_t nature, uint8_t genre, IPtr<IResultatParCode>* resultat = nullptr);
bool ModifierObjetDossierPunition(uint32_t objet, uint8_t genre, IPtr<IResultatParCode>* resultat = nullptr);
bool ModifierLettreTypePunition(uint32_t lettreType, uint8_t genre, IPtr<IResultatParCode>* resultat = nullptr);
bool ModifierSMSTypePunition(uint32_t smsType, uint8_t genre, IPtr<IResultatParCode>* resultat = nullptr);
bool ModifierSMSTypeTableauPunitions(std::vector<uint32_t>& punitions, uint32_t smsType, uint8_t genre,
                                     IPtr<IResultatParCode>* resultat = nullptr);
bool ModifierPlaceExclusionPunition(int32_t place, uint8_t genre, IPtr<IResultatParCode>* resultat = nullptr);
bool ModifierPlaceExclusionPunitionDeNumero(uint32_t punition, int32_t place, uint8_t genre,
                                            IPtr<IResultatParCode>* resultat = nullptr);
bool ModifierDureePunition(int32_t duree, uint8_t genre, IPtr<IResultatParCode>* resultat = nullptr);
bool ModifierDureePunitionDeNumero(uint32_t punition, int32_t duree, uint8_t genre,
                                   IPtr<IResultatParCode>* resultat = nullptr);
bool ModifierPlaceEtDureeExclusion(int32_t place, int32_t duree, uint8_t genre,
                                   IPtr<IResultatParCode>* resultat = nullptr);
bool ModifierDateDemandePunition(TDateTime date, uint8_t genre, IPtr<IResultatParCode>* resultat = nullptr);
bool ModifierNumerosDemandeursPunition(uint32_t agent, uint32_t professeur, uint8_t genre,
                                       IPtr<IResultatParCode>* resultat = nullptr);
bool ModifierNumerosDemandeursTableauPunitions(std::vector<uint32_t>& punitions, uint32_t agent, uint32_t professeur,
                                               uint8_t genre, IPtr<IResultatParCode>* resultat = nullptr);
bool ModifierEtatSMSEnvoyeDePunition(bool envoye, uint8_t genre, IPtr<IResultatParCode>* resultat = nullptr);
bool ModifierEtatSMSEnvoyeDuTableauPunitions(std::vector<uint32_t>& punitions, bool envoye, uint8_t genre,
                                             IPtr<IResultatParCode>* resultat = nullptr);
bool DepersonnaliserTableauPunitions(std::vector<uint32_t>& punitions, uint8_t genre,
                                     IPtr<IResultatParCode>* resultat = nullptr);
bool SupprimerPunitionDeNumero(uint32_t punition, bool forcerSiParDefaut, uint8_t genre,
                               IPtr<IResultatParCode>* resultat = nullptr);
bool SupprimerTableauPunitions(std::vector<uint32_t>& punitions, uint8_t genre,
                               IPtr<IResultatParCode>* resultat = nullptr);
// The current student's punishments, when there are some (genre 0).
bool SupprimerPunitionsEleveCourant(IPtr<IResultatParCode>* resultat = nullptr);

}  // namespace korvale
