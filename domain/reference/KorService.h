#pragma once
// The teaching services (".SER", table code 44, family 0x31, counter word 40): what one teacher
// teaches in one subject to one class, one group, or the students of one class within a group.
// The record's ident is the service number; parent and link numbers are service numbers.
//
// Kinds of service, as the fields encode them:
//   - main service (`ServiceMatiere` 1) of a class (class, no group) or of a group (group, no
//     class): its parent number is its own number;
//   - class part of a group service: main, class and group both set, parent = the group service;
//   - sub-service (`ServiceMatiere` 0): `Matiere` is a sub-subject (".SSM"), parent = its main
//     service, class and group repeated from it; a mirror is a copy of a group service's
//     sub-service for one class part (class and group set, parent = that sub-service);
//   - co-taught: a main service with `CoEnseigne` 1, one sub-service per co-teacher.
// Invariants:
//   1. Two live services never share kind, subject, class, group and teacher (key 3).
//   2. `Supprime` is 0 on every live record; walks read only mark 0.
//   3. `Perimetre` lives in memory only (1 after every read and creation).
// Walks take the record they start from as an argument, restore every position they move, find
// their next record before calling back (the callback may change or delete the current service),
// and visit collected records in record-number order. The callback runs with the service table
// on the record concerned; true stops the walk, whose answer is the last callback's (false when
// none ran). What services ask of tables built elsewhere goes through `CrochetsService()`.
// Main thread only.
//
// ---- Teaching services and class memberships ----
// - A service's subject field names a subject (".MAT") for a main service and a sub-subject (".SSM")
//   for a sub-service, so it is a value field and every layout of the table is an odd layout: the
//   engine's field map without it (`VersMemoire` / `VersFichier` with a places-only layout), then
//   the subject converted through the table its kind names (kept as read while that table has no
//   unit). The 68-byte layouts of older bases give rank -1, report-card flag 1 and a co-teaching
//   flag from their 32-bit value; the table file is 72 bytes, the mono-file section 76.
// - Keys take up to thirteen segments (`SEGMENTS_PAR_CLE`): the services' key 3 (mark, kind, subject,
//   class, group, teacher) is the uniqueness rule of the kinds.
// - Walks take the record they start from (class, group, teacher, student, service) as an
//   argument, collect the live record numbers first and call back with the service current, the
//   position restored; a callback may delete the service it visits.
// - A student's class assignment (`AffecterEleveAClasse`) runs one pass over the student's
//   memberships in end-date order and then joins the memberships of one class that follow each
//   other; a membership that runs past the window keeps its days after it in its own class, and
//   the window's days before a membership inside it take the class too. An open end is 2^63
//   (`FIN_DES_TEMPS`): the pass stops once it reached one (2^63 + 1 is 2^63).
// - What the memberships and services change in tables built later (grades, competences, class
//   parts of group services, appreciations, period-service relations, assignments) goes through
//   `CrochetsRelationClasseEleve()` and `CrochetsService()`; the two units fill the students',
//   groups', teachers', subjects', classes' and pillars' hooks that ask for memberships or services.
// - The operations that keep the kinds in step (KorServiceOperations: creation with class parts and
//   mirrors, sub-services, co-teaching, teacher change with its undo lists) nest: each opens its
//   request's processing bracket, and since only a bracket at depth 1 answers, a class part made by
//   a group service's creation never answers the client in its place.
// - The sub-subjects (domain/grades/KorSousMatiere) delete the services that name them through the
//   engine's deletion cascade; the level and subject-family relation (KorRelationNiveauMetaMatiere)
//   follows the services through `CrochetsService().ServiceCree` and the service's deletion. Its
//   order and display flag are in the mono-file section only (the table file holds 12 bytes), so
//   they are written by the unit's own handlers (`ModifierChamp`: brackets, notice, signal).
// - The bonus and malus points (KorRelationEleveService) name period-service records: the service's
//   record for a period and whether it counts the points come through `CrochetsRelationEleveService()`,
//   which the period-service relation (KorRelationPeriodeService) fills; its record deletion takes the
//   points hanging on it (the engine's deletion cascade).
// - Graded periods (KorPeriodesNotees) and class periods (KorPeriodesClasse) are rule units over two
//   tables, not tables: the period-service records of a service follow `CrochetsService().ServiceCree`
//   and go by their service field's rule at the service's deletion, those of a period
//   `CrochetsPeriode()`; the services' refresh
//   (`ActualiserRelationsPeriodesService`: the records a service lacks made, those of periods gone
//   dropped), a teacher's file's removal of the students' points of the periods not closed to grade
//   entry, and the class services' same-periods test are the period-service unit's fills of
//   `CrochetsService()`; a class part or mirror has
//   no record and reads its group counterpart's (`RechercherRelationPeriodeServicePourService`), its
//   graded flag is its parent's. The graded-flag toggle (0x8032020B) writes every propagated flag
//   inside its own brackets and answers the first write only. The operations take the service and
//   period as record numbers where the screens' callers pass the current ones. The period-class
//   records' load-time repairs (report-card kinds, the record without period's closures, the
//   year's council date) run while the base is being converted (`OP_Conversion`), like the other
//   after-load repairs; `CrochetsPeriodesClasse().ReparationsDemandees` overrides that when filled.
// - The report-card kinds (".BUL") are their own unit (domain/grades/KorBulletin); while that
//   table is not registered (a set-up without it), a period-class record's kind is stored as the
//   number it is given (`ModifierBulletinRelationPeriodeClasse`); requests convert kinds through
//   the engine, so an unknown kind from a client is none.
//
// ---- Notes: Teaching services and class memberships ----
// - A student joining a group gives its classes the class copies of the group's services
//   (`CreerServicesClasseDeGroupe`, filled into `CrochetsRelationGroupeEleve()` by the service unit;
//   a copy the class has already is skipped by key 3), and a student changing class moves the class
//   parts and mirrors of a class the group no longer needs to the new one
//   (`DeplacerServicesClasseDeGroupe` over `ReporterServiceSurClasse`, installed as
//   `CrochetsRelationClasseEleve().DeplacerPartiesClasseDuGroupe`). The assignments follow through
//   `CrochetsService().LierDevoirsAuServiceDeClasse` and `RecalculerPeriodesDevoirsService` until
//   their table exists.
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "domain/reference/KorPeriode.h"
#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/objects/Crochets.h"
#include "foundation/objects/Version.h"
#include "netbase/domain/CrochetsDomaine.h"

namespace korvale {

class TFlux;
struct TParametresBase;

#pragma pack(push, 1)
struct TArticleService {
  int32_t Position;
  uint32_t Ident;          // service number
  uint8_t ServiceMatiere;  // 1 main service (subject), 0 sub-service (sub-subject)
  uint8_t Supprime;        // set just before the record is deleted
  uint8_t Reglage10, Reglage11, Reglage12, Reglage13, Reglage14, Reglage15, Reglage16, Reglage17, Reglage18,
      Reglage19, Reglage20;  // averaging settings
  uint8_t Facultatif;
  uint8_t Perimetre;        // memory only
  uint8_t ReglagesPropres;  // the reset to the base defaults leaves the service alone
  uint32_t Pere;            // service number
  uint32_t Lien;            // service number, 0: none
  uint32_t SRM;             // ".SRM"
  uint32_t Matiere;         // ".MAT" for a main service, ".SSM" for a sub-service
  uint32_t Professeur;      // ".PRO"
  uint32_t Classe;          // ".CLA"
  uint32_t Groupe;          // ".GRO"
  uint32_t Programme;       // ".RMM"
  uint32_t Valeur1, Valeur2;
  int32_t RangBulletin;   // -1: the place of its subject
  int32_t VolumeHoraire;  // time slots of the grid; 0 for a sub-service
  uint8_t CoEnseigne;
  uint8_t IndicateurBulletin;
  uint8_t Libre[2];
};
#pragma pack(pop)
static_assert(sizeof(TArticleService) == 76 && offsetof(TArticleService, Reglage20) == 20 &&
              offsetof(TArticleService, ReglagesPropres) == 23 && offsetof(TArticleService, Pere) == 24 &&
              offsetof(TArticleService, Matiere) == 36 && offsetof(TArticleService, Programme) == 52 &&
              offsetof(TArticleService, RangBulletin) == 64 && offsetof(TArticleService, CoEnseigne) == 72);

struct TCrochetsService {
  // Whether a sub-service is active in a period (the period-service relation; absent: true).
  TCrochetUnique<bool(uint32_t sousService, const TDescriptionPeriode& periode)> SousServiceActifDansPeriode{"TCrochetsService::SousServiceActifDansPeriode"};
  // The service's period-service relations refreshed (repair pass).
  TCrochetsDomaine<void(uint32_t service)> ActualiserRelationsPeriodesService{"TCrochetsService::ActualiserRelationsPeriodesService"};
  // A service's deletion, before the record goes, in two steps around its appreciations and
  // period-service relations (which go by their fields' rules between them): its assignments
  // first (a class part's only lose their relation to it; one that stays counts in its next
  // service's statistics), then, after those records, its teacher's statistics record of its
  // family and level, gone when no other service of the teacher keeps them.
  TCrochetsDomaine<void(uint32_t service)> SupprimerDevoirsService{"TCrochetsService::SupprimerDevoirsService"};
  TCrochetsDomaine<void(uint32_t service)> SupprimerStatistiquesService{"TCrochetsService::SupprimerStatistiquesService"};
  // The assignments of a service (absent: none); their move to one of its sub-services.
  TCrochetUnique<uint32_t(uint32_t service)> CompterDevoirsDuService{"TCrochetsService::CompterDevoirsDuService"};
  TCrochetUnique<void(uint32_t service, uint32_t sousService)> DeplacerDevoirsVersSousService{"TCrochetsService::DeplacerDevoirsVersSousService"};
  // A new service's companions: teacher statistics, level-family relation, period-service
  // relations (in that order); a new sub-service's averaging setting of its main service's
  // period relations; a sub-service's coefficient on its period relations not locked.
  TCrochetsDomaine<void(uint32_t service)> ServiceCree{"TCrochetsService::ServiceCree"};
  TCrochetsDomaine<void(uint32_t sousService)> SousServiceCree{"TCrochetsService::SousServiceCree"};
  TCrochetsDomaine<void(uint32_t sousService, uint16_t coefficient)> FixerCoefficientSousService{"TCrochetsService::FixerCoefficientSousService"};
  // A teacher's file merged over a main service: its students' service relations of the periods
  // not locked for its class go (they come again with the file's).
  TCrochetsDomaine<void(uint32_t service)> SupprimerRelationsElevesNonVerrouillees{"TCrochetsService::SupprimerRelationsElevesNonVerrouillees"};
  // The base asks for the services' repair pass after a load (absent: no).
  TCrochetUnique<bool()> ReparationDemandee{"TCrochetsService::ReparationDemandee"};
  // The period test of two services of a class: active in the same periods (absent: true).
  TCrochetUnique<bool(uint32_t service, uint32_t autre)> ServicesActifsMemesPeriodes{"TCrochetsService::ServicesActifsMemesPeriodes"};
  // The assignments of group service `service` linked to its new class copy `copie` too, each
  // keeping its explicit period sets, else taking those of the copy's class's division (two equal
  // sets: the second left empty).
  TCrochetsDomaine<void(uint32_t service, uint32_t copie)> LierDevoirsAuServiceDeClasse{"TCrochetsService::LierDevoirsAuServiceDeClasse"};
  // A service moved to class `classe`: each of its assignment links takes the first period set
  // of the class's division and an empty second one.
  TCrochetsDomaine<void(uint32_t service, uint32_t classe)> RecalculerPeriodesDevoirsService{"TCrochetsService::RecalculerPeriodesDevoirsService"};
};
KORVALE_DECLARER_CROCHETS(TCrochetsService, CrochetsService)

// Registers the table, its requests and the hooks it fills (subjects, teachers, groups,
// pillars) at start-up; the subjects, teachers, classes and groups first.
void InitialiserService();
#define ALIAS_SERVICE(X, t)                                               \
  X(t, Table, TableService, InitialiserService)                           \
  X(t, RechercherParIdent, PositionnerServiceSurNumero)       /* key 1 */ \
  X(t, SurIdent, SupprimerServiceDeNumero, SupprimerService)              \
  X(t, Courant, ServiceCourant, TArticleService)                           \
  X(t, ChampDe, DonnerNumeroDeService, Ident, uint32_t)       /* service number or 0 */ \
  X(t, ChampDe, DonnerIndicateurBulletinService, IndicateurBulletin, uint8_t) \
  X(t, ChampDe, DonnerReglage11Service, Reglage11, uint8_t)                \
  X(t, Existe, EstService)
KORVALE_DECLARER_ALIAS(ALIAS_SERVICE)
// The blank record with the base's default settings.
void InitialiserArticleService(TArticleService& article);
// Byte 0 = 1, 1 = 1, 2 = 1, 3 = 0, 4 = 1, 7 = 0, 8 = 1, 9 = 1, 10 = 0 (5 and 6 kept).
void InitialiserReglagesServicesParDefaut(TParametresBase& parametres);
// A copy of record `service` (false when it does not exist).
bool LireService(uint32_t service, TArticleService& article);

// ---- Kinds ----
bool EstServicePrincipal(const TArticleService& a);  // main service
bool EstPartieClasse(const TArticleService& a);      // class part of a group service
bool EstSousService(const TArticleService& a);
bool EstMiroir(const TArticleService& a);  // a group sub-service's copy for a class part

// ---- Positioning and record queries ----
uint32_t DonnerServiceDeNumero(uint32_t numero);         // record or 0; position kept
#define ALIAS_SERVICE_PERE(X, t) X(t, DuChamp, PositionnerServicePere, bool, Pere, PositionnerServiceSurNumero)
KORVALE_DECLARER_ALIAS(ALIAS_SERVICE_PERE)
uint32_t DonnerServicePere(uint32_t service);
// True when there is no link; false (the current record read again) when its target is absent.
bool PositionnerServiceLie();
// For a class part or mirror: the record with the same fields and no class (group service or
// group sub-service), made current.
bool PositionnerServiceDeGroupeCorrespondant();
// For a mirror: the class part of its class becomes current.
bool PositionnerSousServiceDeClasse();
// Key 3 search (live records): true when found exactly, the record current.
bool RechercherService(uint8_t serviceMatiere, uint32_t matiere, uint32_t classe, uint32_t professeur,
                       uint32_t groupe);
// The subject (".MAT") of a record: its own, or its sub-subject's for a sub-service.
uint32_t DonnerMatiereService(uint32_t service);
uint32_t DonnerMatiereDeReferenceService(uint32_t service);  // the subject's family
// The level of the class; for a group service the level common to the classes of the group's
// students over the school year, 0 when they differ.
uint32_t DonnerNiveauDeService(uint32_t service);
// Both services exist and have the same teacher, subject family and level: a teacher's
// statistics record stands for that triple.
bool MemesProfesseurFamilleEtNiveau(uint32_t service, uint32_t autre);
// The classes of the group's students over the school year, each once, in the order the
// students and their memberships give them.
std::vector<uint32_t> ListerClassesDeGroupe(uint32_t groupe);
// A main service: its subject's short name, or its long label (the short name when empty);
// a sub-service: its sub-subject's name.
std::string DonnerNomMatiereService(uint32_t service);
std::string DonnerLibelleMatiereService(uint32_t service);
uint32_t DonnerCouleurMatiereService(uint32_t service);
uint8_t DonnerOptionServicePrincipal(uint32_t service);  // the optional flag of an unlinked main service
int32_t DonnerVolumeHoraireService(uint32_t service);  // from the parent for a class part or mirror
// The hourly volume as hours and minutes of the base's grid ("1h30"); empty for none.
std::string DonnerTexteVolumeHoraireService(uint32_t service);
int32_t DonnerRangBulletinService(uint32_t service);   // -1: the place of its subject in key 2
// The timetable's courses of the service: those of its group (else its class) in its subject
// that its teacher teaches; record numbers, sorted. None while the base holds no courses.
std::vector<uint32_t> ListerCoursDuService(uint32_t service);
// The weekly places of the service's courses: a course of both weeks counts whole, a course of
// week A or B half. A main service's class parts count for it apart, so the volume of a
// class sums its main services, class parts included (not the sub-services: they repeat them).
double CalculerVolumeCoursService(uint32_t service);
double CalculerVolumeCoursClasse(uint32_t classe);
bool EstServiceCoEnseigne(uint32_t service);
bool EstProfesseurDuService(uint32_t professeur, uint32_t service);
// Sub-service: its teacher; main service: its teacher (with `avecPrincipal`) and, when co-taught,
// the other teachers of its sub-services. Sorted, no duplicates.
std::vector<uint32_t> DonnerProfesseursService(uint32_t service, bool avecPrincipal);
uint32_t CompterProfesseursSousServices(uint32_t service);
bool ServiceAPlusieursProfesseurs(uint32_t service);
// The names of `DonnerProfesseursService` (format of `DonnerNomProfesseurDeReference`) joined.
std::string DonnerTexteProfesseursService(uint32_t service, bool avecPrincipal, const std::string& separateur,
                                          int32_t format, bool avecCivilite);
// A co-taught service: the first teacher (lowest record) of its sub-services other than its own.
uint32_t DonnerAutreCoEnseignant(uint32_t service);
// The sub-services of the service's main service that `professeur` teaches.
uint32_t CompterSousServicesDuProfesseur(uint32_t service, uint32_t professeur, bool filtrePeriode,
                                         const TDescriptionPeriode& periode);
// Neither the service nor its sub-services have an assignment.
bool ServiceSansDevoir(uint32_t service);
// The service's teacher has fewer than two services of its level and subject family.
bool ProfesseurAUnSeulServiceNiveauMatiere(uint32_t service);
// The service (a sub-service: its main service; a mirror: its class part) or one of its grouped
// services has a link; the first link number found in `lien`.
bool EstServiceLie(uint32_t service, uint32_t* lien = nullptr);
uint32_t CompterPartiesLiees(uint32_t service);  // a group service's linked class parts
bool EstServicePrincipalSansLien(uint32_t service);  // a main service, no class part of it linked
// One of the class's main services of subject family `famille` is taught by `professeur`; the
// same over the student's services while in class `classe`.
bool ProfesseurEnseigneMatiereDansClasse(uint32_t famille, uint32_t professeur, uint32_t classe);
bool ProfesseurEnseigneMatiereAEleve(uint32_t famille, uint32_t professeur, uint32_t eleve, uint32_t classe);
// The division types (trimesters, semesters ...) of the classes the service follows: its class,
// a group service's class parts' classes, an unlinked class service's linked services' classes.
void DonnerDecoupagesService(uint32_t service, std::set<int32_t>& decoupages);
// A selection that is not a standard period concerns every service; a standard period, the
// services one of whose classes follows its division.
bool ServiceConcerneParPeriodeSelectionnee(uint32_t service);
// The walks' common selection of main services without link: of a class (0: any), of one of
// the subject families (empty: any), taught by one of the teachers (empty: any): its teacher,
// the teacher of one of its sub-services or, without group, of one of the services linked to it.
struct TFiltreServicesPrincipaux {
  uint32_t Classe = 0;
  std::vector<uint32_t> Familles;
  std::vector<uint32_t> Professeurs;
};
bool EstServicePrincipalSansLienRetenu(uint32_t service, const TFiltreServicesPrincipaux& filtre);
// The first main service of subject family `famille` of the student of class membership
// `relation` (a record of the class-membership table) in that class over its dates; 0 when none.
uint32_t DonnerServiceDeEleveParMatiereDeReference(uint32_t relation, uint32_t famille);
// The records of `ParcourirServicesDeProfesseur`, in its order.
std::vector<uint32_t> ListerServicesDeProfesseur(uint32_t professeur);
// The student's main services of the school year in the families "LV1", "LV2", "LV3".
void RepartirServicesDeEleve(uint32_t eleve, std::vector<uint32_t>& lv1, std::vector<uint32_t>& lv2,
                             std::vector<uint32_t>& lv3);

// ---- Walks ----
// The class's services without group (with `avecGroupes` also its class parts and mirrors).
bool ParcourirServicesDeClasse(uint32_t classe, bool avecGroupes, const std::function<bool()>& traitement);
// The group's services without class: group service and sub-services (with `avecClasses`
// also its class parts and mirrors).
bool ParcourirServicesDeGroupe(uint32_t groupe, bool avecClasses, const std::function<bool()>& traitement);
// The teacher's services and, for each co-taught main service, its grouped services and all
// its sub-services; record-number order.
bool ParcourirServicesDeProfesseur(uint32_t professeur, const std::function<bool()>& traitement);
bool ParcourirServicesDeMatiere(uint32_t matiere, const std::function<bool()>& traitement);
bool ParcourirServicesDeSousMatiere(uint32_t sousMatiere, const std::function<bool()>& traitement);
bool ParcourirServicesDeSRM(uint32_t srm, const std::function<bool()>& traitement);
bool ParcourirServicesDeMEF(uint32_t programme, const std::function<bool()>& traitement);
bool ParcourirTousLesServices(const std::function<bool()>& traitement);
// The services of the student over [debut, fin]: those of its classes without group, and those
// of its groups in the class it belonged to meanwhile; each once, record-number order.
bool ParcourirServicesDeEleve(uint32_t eleve, double debut, double fin, const std::function<bool()>& traitement);
std::vector<uint32_t> ListerServicesDeEleve(uint32_t eleve, double debut, double fin);
// The sub-services of main service `service` (a class part: the mirrors of its class); with
// `filtrePeriode` only those active in `periode`. False at once for a sub-service.
bool ParcourirSousServices(uint32_t service, bool filtrePeriode, const TDescriptionPeriode& periode,
                           const std::function<bool()>& traitement);
uint32_t CompterSousServices(uint32_t service, bool filtrePeriode, const TDescriptionPeriode& periode);
std::vector<uint32_t> ListerSousServices(uint32_t service);  // every sub-service, no filter
// The other services of the service's grouping (a group service: its class parts; a group
// sub-service: its mirrors).
bool ParcourirServicesRegroupes(uint32_t service, const std::function<bool()>& traitement);
std::vector<uint32_t> ListerServicesRegroupes(uint32_t service);
// With `avecSousServices`, each grouped service (class part) then, unless it stopped the walk,
// the mirrors of its class.
bool ParcourirServicesRegroupesEtSousServices(uint32_t service, bool avecSousServices,
                                              const std::function<bool()>& traitement);
// The main services without group of the current main service's class that the period test
// accepts together with it.
bool ParcourirServicesDeClasseDuService(uint32_t service, const std::function<bool()>& traitement);
uint32_t CompterServicesDeClasseDuService(uint32_t service);
// The main services linked to the service, collected first.
bool ParcourirServicesLies(uint32_t service, const std::function<bool()>& traitement);
uint32_t CompterServicesLies(uint32_t service);

// ---- Changes ----
bool ModifierArticleService(const TArticleService& article);  // 0x80310200, the current record
// Deletes the current service with its sub-services, class parts and mirrors (those first),
// the courses of a class or group service (through their order, the first failure ends them)
// and the link of the services linked to a class service; always false, so it serves as a walk
// step. `SupprimerServiceSansCours` leaves the courses.
bool SupprimerService();
bool SupprimerServiceSansCours();
// 0x80310302: each listed service; a co-taught main service that lost a teacher's last
// sub-service is brought in step (`ModifierCoEnseignementService`). The list keeps the services
// that could not be found.
void SupprimerServices(TListeNumeros& liste);
// 0x80310208: every main service without its own settings takes the base defaults.
bool RemettreReglagesParDefautServices();

// After a base of `version` was loaded: the repair pass when the base asks for it
// (`ReparerServices`), then the upgrades of older bases (setting byte 13 before 8.0.0.12;
// report-card ranks by class and settings 13, 14, 17 before 9.0.0.0).
void TerminerChargementServicesBase(const TypeVersion& version);
// After a teacher's file of `version` was merged: the repair pass when asked (no upgrade: the
// base in service is current); when the merge deleted a service, every main service left
// without sub-service in the selected period gets setting byte 18 = 1.
void TerminerChargementServices(const TypeVersion& version);
// A teacher's file's services merged into the base (the mono-file reader in teacher-file mode):
// a record of the same number and fields is the base's service (deleted, or for a sub-service
// replaced, when the merging teacher is concerned: its teacher, or the co-teacher the file was
// written for); another record of a concerned teacher is created (a class part is only looked
// up). The file's numbers map to the base's; creations and deletions are counted.
void LireServicesFichierProfesseur(TFlux& flux, int32_t nombre, const TypeVersion& version);

}  // namespace korvale
