#pragma once
// The base-parameters record of each base (least form): one 2928-byte record per base index with
// its two per-base arrays of 24-byte entries, the base number at P+4, and the defaults a new base
// gets. The meaning of the other fields belongs to the reference-data units that will extend it;
// the base parameters block of the main file moves them byte for byte.
//
// `InstallerParametresBaseDomaine` hands the domain base its steps: when a base's data are
// initialised its record takes the defaults and a new random base number (0 to 65534); when they
// are released its arrays are freed; the main file's parameters block is read into and written
// from the record of the base's index (a file newer than 10.0.1 abandons the read with kind 3, a
// block cut short fails it with the stream error and changes nothing). Around the main base's
// block (index 0) it calls the installed `TServicesSauvegardeBase`: after a whole read, and
// before writing, so the server's backup and archiving settings travel with the base.
// Process-wide, one record per base index; main thread only.
//
// ---- Base parameters by name and the day's places ----
// `TParametresBase` (KorParametresBase.h) lays named fields over the record's bytes (`P`): the school
// year (S at 112, E at 120), the division boundaries, the worked half-days (192, entry 2 x day +
// half), the working days (1432) and the time grid (`TGrilleHoraire`, 88 bytes at 1440, whose
// `PlacesParJour` is also the label arrays' count). The two per-base arrays of 24-byte entries are
// the start and end labels of the day's places (`TEntreeHeurePlace`: label "08h30", time, two
// flags); `EntreeHeurePlace` answers null for an index they do not hold, so a grid that claims more
// places than its arrays reads nothing past them. The time texts and the place labels are
// `KorLibellesHeures`.
//
// Choices where the descriptions leave room:
// - The absence sequences rebuilt from the grid: sequence "i" is the grid's place i - 1 (places
//   count from 0), with its start and end labels.
// - A sequence label such as "8H00" is stored normalised ("08:00"), not with its third character
//   overwritten in place ("8H:0").
// - A GEP sequence row maps to places only when its end place comes after its start place; an end
//   before the start is handled as an unmapped row (it would give a negative number of places).
// - Without the import's sequence correspondence installed, `PurgerSequencesGEP` deletes nothing.
//
// The periods (KorPeriode) and the school-year calendar (KorParametresBase):
// - Period numbers are record numbers: the nine defaults are created first in every new base, so 1
//   to 6 are the trimesters, the semesters and the year. `ComparerDescriptionsPeriode` orders two
//   free periods (kind 4) by their period numbers.
// - The file-position key of the periods is not unique (records not yet written all stand at 0).
// - "Today" is `MaintenantCalendrier()`: the wall clock installed with `DefinirHorlogeCalendrier`
//   (the system's when none), so tests set it.
// - `DonnerDatesPeriodePourClasse` adapts numbers 1 to 6 only (0, the whole year, stays); the class's
//   division and own period ends come through `CrochetsPeriode()` (absent: the base's dates).
// - `ModifierDebutAnneeScolaire` is the direct form (the parameters only); `ModifierFinAnneeScolaire`
//   cuts the periods' own dates at the new end directly.
//
// The setters, places and parameter orders (KorModificationParametresBase, KorPlacesGrille,
// KorLibellesHeures, domain/orders/KorOrdreReseauParametres):
// - `TParametresBase` names every field at its place in the base file's blocks (the offsets are
//   checked by `static_assert`; the names ending in a hex number are their offsets). The setters are
//   one table of the .cpp (`CHAMPS_MODIFIABLES_PARAMETRES`: code, field, form of the data, marks
//   "always" / "forced", extra effect inside or after the modification bracket, a check, a
//   preparation), run by one routine; the four families are one handler each over it. A setter
//   answers `Modifie`, `Inchange` (equal value: no bracket, nothing sent) or `Refuse` (an index beyond
//   its array, a count of places of 0 or less, data shorter than the code's: nothing written; the
//   request answers 0).
// - Indexed codes carry their index in their data (0x80010007: [index byte, 7 bytes, date];
//   0x80010008: [int32 index, int32 value]) or, for the import-suspension ranges (0x8001000c), in
//   the order's parameter; the index sent back is the same.
// - What the setters change in tables other lanes build (courses of a closed half-day, class
//   boundaries, open absences, the track column, the dialling code of every record, the
//   competence parameters) goes through `CrochetsParametresBase()`.
// - The logo is the base's bitmap stream (`TParametresBaseFichier::Image`); a logo is taken only
//   when its bytes hold a whole bitmap ("BM", its size within them). The print header is the
//   record's 624-byte block.
// - Places: a grid whose P is 0 or less holds no place (divisions by P answer 0, a place looked
//   for -1). The grid library's lists and colours come through `ReglagesAffichageGrille()`.
// - A parameter order asks the current base through `DefinirEtatBaseParametres` (default: the
//   domain base, which saves no parameters of its own: the session is marked and the order
//   broadcast); a failed save of a base that does is the order's result and nothing is broadcast.
//   The broadcast goes to `TGestionnaireInterlocuteurs::DonnerInterlocuteurClientsLogues()` (none:
//   no client to tell).
// - The base-file verification reads the stored block over a copy of the live record, so what the
//   file does not keep (the dialling code, the initialised mark) keeps its live value.
//
// The calendar's order-based forms: `ModifierDebutAnneeScolaire(indice, TOptionsDebutAnnee, date)`
// with `ParOrdres` sends S, its label and the division dates through their setters (the current
// base only; another base's are written directly); `ModifierFinAnneeScolaire` stays direct on both
// sides, so the boundaries it moved are already equal when the setters run. The dated data other
// units own (absences, courses, their ranges) follow through `CrochetsCalendrier()`.
#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/objects/Crochets.h"
#include "foundation/system/DateHeure.h"
#include "foundation/system/DomaineHebdomadaire.h"
#include "foundation/values/TexteCourt.h"
#include "netbase/domain/BlocParametresBase.h"
#include "netbase/domain/CrochetsDomaine.h"

namespace korvale {

using TypeInfosBase = TParametresBaseFichier;

// ---- Named fields of the record ----
// The time grid of the day and the weeks (88 bytes, stored whole).
#pragma pack(push, 1)
struct TGrilleHoraire {
  int32_t PasHoraire;              // minutes of one place
  int32_t PlacesParHeure;
  int32_t HeuresParJour;
  int32_t PlacesParJour;           // P; also the count of the two label arrays (P + 1 entries)
  int32_t NombreJoursOuvres;
  int32_t PlacesParSemaineOuvree;
  int32_t PlacesParSemaine;        // 7 x P
  int32_t PremierePlaceApresMidi;  // also the number of morning places
  uint8_t SemainesAlternees[52];   // weeks 1 to 52
  uint8_t OptionVersion10;
  uint8_t Reserve[3];
};
// One entry of the two label arrays of the day's places (start of slot i, end of slot i).
struct TEntreeHeurePlace {
  TTexteCourt<5> Libelle;  // such as 08h30
  uint8_t Remplissage[2];
  double Heure;            // fraction of a day; 0 = not set
  uint8_t AfficherEcran;
  uint8_t Imprimer;
  uint8_t Reserve[6];
};
// The history display block: the last years shown in the student, class and teacher modes
// (0: not set yet, the history computation sets it to every archived year plus the current one),
// then four switches: only the last year of a repeated level, no charts, teacher names under the
// class and subject-family averages, class counts under the teacher's.
struct TParametresHistorique {
  int32_t NombreAnneesEleve;
  int32_t NombreAnneesClasse;
  int32_t NombreAnneesProfesseur;
  uint8_t DerniereAnneeSeulementSiRedoublement;
  uint8_t SansGraphes;
  uint8_t AvecNomProfesseurs;
  uint8_t AvecNombreClasses;
};
// One import-suspension range (times of day).
struct TPlageSuspension {
  uint8_t Actif;
  uint8_t Reserve[7];
  double De;
  double A;
};
// The parameters record over its bytes (`P`), every field at its place in the base file's
// blocks; the fields other units own keep a neutral name.
struct TParametresBase {
  uint8_t Reserve00[4];
  uint16_t NumeroBase;  // LireNumeroInfosBase
  uint8_t OptionParametre06;
  uint8_t Reserve07;
  int32_t ParametreEntier08;
  int32_t ParametreEntier0C;
  uint8_t NomFichierDOS;
  uint8_t CompresserFichierDeNotes;
  uint8_t AfficherMoyenneGenerale;
  uint8_t ImprimerMoyenneGenerale;
  uint8_t Options14[4];  // byte 20 is cleared at every read
  uint8_t DemiJourneesBrutes;
  uint8_t Reserve19[3];
  int32_t Entier1C;  // cleared by the defaults
  uint8_t AvecCours;
  uint8_t Reserve21[3];
  int32_t PremierJourSemaine;  // first day of the week, run-time numbering (1 Sunday, 2 Monday)
  uint8_t BaseRestreinteProfesseur;  // a teacher's share of the base (not kept in the base file)
  uint8_t ReglementAbsenceAuto;
  uint8_t OptionParametre2A;
  uint8_t ArrondiSuperieurBrevet;
  uint8_t DecoupageParDefaut;
  uint8_t GestionFilieres;
  uint8_t Octets2E[2];  // cleared by the defaults
  TTexteCourt<40> NomBase;
  uint8_t Reserve59[23];
  double DebutAnneeScolaire;   // S, the first day of the school year
  double FinAnneeScolaire;     // E, its last day
  double DebutSelectionDates;
  double FinSelectionDates;
  double BornesDecoupage[6];
  uint8_t DemiJourneesOuvrees[14];  // entry 2 x day + half (day 0 Monday; half 1 afternoon)
  TTexteCourt<255> IdentiteEtablissement1;
  TTexteCourt<255> IdentiteEtablissement2;
  TTexteCourt<10> IdentiteEtablissement3;
  TTexteCourt<30> IdentiteEtablissement4;
  TTexteCourt<30> IdentiteEtablissement5;
  TTexteCourt<40> IdentiteEtablissement6;
  TTexteCourt<20> IdentiteEtablissement7;
  TTexteCourt<20> IdentiteEtablissement8;
  TTexteCourt<20> IdentiteEtablissement9;
  TTexteCourt<8> NumeroEtablissement;
  TTexteCourt<50> EMailEtablissement;
  TTexteCourt<200> AdresseInternet;
  TTexteCourt<255> NomEtablissement;
  int32_t PeriodeCouranteParDecoupage[5];  // last period selected per division (1 to 3)
  uint8_t JoursOuvres[7];           // index 0 Monday
  uint8_t Remplissage;
  TGrilleHoraire GrilleHoraire;
  uint8_t ReferencesLibellesHeures[8];  // the two label arrays live beside the record
  uint8_t EnteteEtablissement[624];
  uint8_t MotDePasseCode1[20];
  uint8_t BlocOptions1[24];
  uint8_t MotDePasseCode2[20];
  uint8_t BlocOptions2[24];
  TTexteCourt<12> LibelleAnneeScolaire;
  uint8_t Reserve8CD[3];
  TParametresHistorique Historique;  // saved with the base (its 16-byte block)
  uint8_t BlocOptionsAbsences[24];  // the third option block (absence-count options)
  double ParametreDate900;
  TPlageSuspension PlagesSuspensionImport[2];
  double DateInformation;
  double DateSauvegarde;
  double DateConservee;
  uint32_t ModelesCourriersEtSMS[4];  // idents: two letter templates, two SMS templates (0 none)
  uint8_t Octets960[8];
  int32_t ParametreEntier968;
  uint8_t GestionEntreprise;
  uint8_t AvecENT;
  uint8_t AfficherAppelsNonFaits;
  uint8_t AlarmeNbPagesImpression;
  int32_t SeuilAlarmeNbPagesEleve;
  int32_t MinutesParHeure;  // the time grid's default step is half of it
  uint8_t ParametreAffichageAbsence;  // a teacher may delete an absence entered by the office or another teacher
  uint8_t OptionCalculDemiJournee;
  uint8_t DemiPension[2];  // the half-board word: midday meal, evening meal
  uint8_t AutoriserAbsenceOuverte;
  uint8_t OptionsBrevet[2];
  uint8_t ReglagesServicesParDefaut[11];
  uint8_t ParametresAffichageAbsence[17];  // the absence display flags: 8 pairs, then one; 1 by default
  uint8_t OptionsContenuBulletin[19];
  uint8_t Reserve9BE[2];
  int32_t DureeRetardParDefaut;
  uint8_t Reserve9B4[4];
  uint8_t ImportAutomatique[360];
  int32_t Entiers2848[2];
  uint8_t ReferenceLogo[4];  // the logo lives beside the record
  uint8_t Archivage[44];     // the archiving settings live beside the record
  uint8_t AfficherMS;
  TTexteCourt<20> IndicatifTelephonique;
  uint8_t ParametresInitialises;
  // 1: the base keeps its absences and lateness by date and time (the dated table) instead of by
  // places of the grid. The record's last byte (P_ABSENCES_DATEES, 2927), free before; it travels
  // in byte 51 of the half-board block, which was written as zero, so a file written before it was
  // kept reads "not set", the default.
  uint8_t AbsencesDatees;
};
#pragma pack(pop)
static_assert(sizeof(TGrilleHoraire) == 88 && sizeof(TEntreeHeurePlace) == TAILLE_ENTREE_TABLEAU_PARAMETRES);
static_assert(sizeof(TParametresHistorique) == 16 && offsetof(TParametresBase, Historique) == 0x8D8);
static_assert(sizeof(TParametresBase) == TAILLE_PARAMETRES_BASE);
static_assert(offsetof(TParametresBase, PremierJourSemaine) == 36 &&
              offsetof(TParametresBase, PeriodeCouranteParDecoupage) == 1412);
static_assert(offsetof(TParametresBase, DebutAnneeScolaire) == P_PREMIER_JOUR &&
              offsetof(TParametresBase, FinAnneeScolaire) == P_DERNIER_JOUR &&
              offsetof(TParametresBase, DemiJourneesOuvrees) == 192 && offsetof(TParametresBase, JoursOuvres) == 1432 &&
              offsetof(TParametresBase, GrilleHoraire) + offsetof(TGrilleHoraire, PlacesParJour) == P_COMPTE_TABLEAUX &&
              offsetof(TParametresBase, AbsencesDatees) == P_ABSENCES_DATEES);

// The named record of base index `indice` (another index: the current base's).
TParametresBase& ParametresBase(int32_t indice = -1);
// The places of a day of the time grid (current base).
inline int32_t DonnerPlacesParJour() { return ParametresBase().GrilleHoraire.PlacesParJour; }
// The gap thresholds of the simulated averages, in quarter points: a downward gap counts from
// `EcartZelmarkBas`, an upward one from `EcartZelmarkHaut`. They are the record's two averages
// integers at 0x08 and 0x0C (requests 0x80060001 and 0x80060002), 2 at start-up.
inline int32_t& EcartZelmarkBas(int32_t indice = -1) { return ParametresBase(indice).ParametreEntier08; }
inline int32_t& EcartZelmarkHaut(int32_t indice = -1) { return ParametresBase(indice).ParametreEntier0C; }
static_assert(offsetof(TParametresBase, MotDePasseCode1) == 2160 && offsetof(TParametresBase, BlocOptions1) == 2180 &&
                  offsetof(TParametresBase, MotDePasseCode2) == 2204 && offsetof(TParametresBase, BlocOptions2) == 2224,
              "the access blocks' places");
static_assert(offsetof(TParametresBase, LibelleAnneeScolaire) == 2248 && offsetof(TParametresBase, NomEtablissement) == 1156 &&
              offsetof(TParametresBase, MinutesParHeure) == 2420 && offsetof(TParametresBase, NomBase) == 48 &&
              offsetof(TParametresBase, IdentiteEtablissement1) == 206 && offsetof(TParametresBase, EnteteEtablissement) == 1536 &&
              offsetof(TParametresBase, ParametreDate900) == 0x900 && offsetof(TParametresBase, ParametreEntier968) == 0x968 &&
              offsetof(TParametresBase, OptionParametre2A) == 0x2A && offsetof(TParametresBase, DateSauvegarde) == P_DATE_SAUVEGARDE &&
              offsetof(TParametresBase, DemiPension) == 2426 && offsetof(TParametresBase, ReglagesServicesParDefaut) == 2431 &&
              offsetof(TParametresBase, OptionsContenuBulletin) == 2459 && offsetof(TParametresBase, DureeRetardParDefaut) == 2480 &&
              offsetof(TParametresBase, ImportAutomatique) == P_BLOC_360 && offsetof(TParametresBase, AfficherMS) == P_DEMI_PENSION_OPTION &&
              offsetof(TParametresBase, BlocOptionsAbsences) == P_OPTIONS_ABSENCES &&
              offsetof(TParametresBase, IndicatifTelephonique) == P_INDICATIF &&
              offsetof(TParametresBase, ParametresInitialises) == P_PARAMETRES_INITIALISES && offsetof(TParametresBase, ModelesCourriersEtSMS) == 2384);

// "Today" of the calendar: the wall clock installed (the system's when none; tests set theirs).
class IHorlogeMurale;
void DefinirHorlogeCalendrier(const IHorlogeMurale* horloge);
TDateTime MaintenantCalendrier();

// The first day of the first week of the school year (F), per base, outside the record.
TDateTime& DebutPremiereSemaine(int32_t indice = -1);

// ---- The school-year calendar (current base) ----
// S <= date <= E (whole days) and the weekday worked; with `feries`, not a holiday either.
bool EstJourOuvre(bool feries, TDateTime date);
// The same with the weekday's half-day flag (0 morning, 1 afternoon).
bool EstDemiJourneeOuvreeDate(int32_t demiJournee, bool feries, TDateTime date);
int32_t CompterJoursOuvresSemaine(int32_t indice = -1);
// Whole days from the first to the last (both counted) that are worked and no holiday.
int32_t CompterJoursOuvresEntre(TDateTime premier, TDateTime dernier);
// S with `debutAnnee`; otherwise today (whole day) when S <= today < S + 364, else S.
TDateTime DonnerDateReference(bool debutAnnee);
// F = S moved back to the first day of the week; E capped at F + 363.
void CalculerDebutPremiereSemaine(int32_t indice = -1);
// Accepted only when S < date <= F + 363; then E = date and the division dates follow it.
bool ModifierFinAnneeScolaire(int32_t indice, TDateTime date);
// The free range S to E and the boundaries: B0 = S + L div 4, B1 = S + 2 (L div 4),
// B3 = S + L div 2, B2 = B4 = B5 = E (L = E - S in whole days). With `parOrdres` (the current
// base only) each value goes through its setter (0x80010005, 0x80010006, 0x80010007 index 0
// to 5), so the clients follow; otherwise the fields are written directly.
void InitialiserDatesDecoupage(int32_t indice = -1, bool parOrdres = false);
// After E moved: B0, B1 and B3 back to their defaults when past E, B2, B4, B5 and the free
// range's end = E (through the setters with `parOrdres`), and the periods' own dates cut at E.
void AjusterDatesDecoupageAFinAnnee(int32_t indice = -1, bool parOrdres = false);

struct TOptionsDebutAnnee {
  bool RecalculerFin = false;
  bool ForcerLibelle = false;
  bool ParOrdres = false;       // S, its label and the division dates through their setters
  bool DecalerDonnees = false;  // absences, lateness, punishments follow the first week
  bool DecalerEleves = false;   // the students' memberships follow the year's start
};
// The nine steps: S = `date` (its year's label when forced or when the year changed), F
// recomputed, E moved to F + 363 when asked or when it no longer fits, the division dates
// rebuilt, the calendar-dependent data refreshed, then the shifts asked for.
void ModifierDebutAnneeScolaire(int32_t indice, const TOptionsDebutAnnee& options, TDateTime date);
// The direct form (the parameters of the base only).
inline void ModifierDebutAnneeScolaire(int32_t indice, bool recalculerFin, bool forcerLibelle, TDateTime date) {
  ModifierDebutAnneeScolaire(indice, TOptionsDebutAnnee{recalculerFin, forcerLibelle}, date);
}

// What the calendar's changes ask of the dated data other units own (absent: nothing; no data).
struct TCrochetsCalendrier {
  // The absences, lateness and punishments, then the courses, for a first week moved from
  // `ancienne` to `nouvelle`.
  TCrochetsDomaine<void(TDateTime ancienne, TDateTime nouvelle)> DecalerDonnees, DecalerCours;
  // The absences, lateness and boarding absences recomputed against the calendar; the calendar
  // applied to absences, lateness, punishments, their schedules and infirmary visits.
  TCrochetsDomaine<void()> AjusterDonnees, AppliquerCalendrier;
  // The screens' calendar-dependent data.
  TCrochetsDomaine<void()> RafraichirCalendrier{"TCrochetsCalendrier::RafraichirCalendrier"};
  // The earliest start and latest end of the dated data (`devoirs`: the assessments only);
  // each unit widens the range it is given.
  TCrochetsDomaine<void(bool devoirs, TDateTime& premier, TDateTime& dernier)> PlageDates{"TCrochetsCalendrier::PlageDates"};
};
KORVALE_DECLARER_CROCHETS(TCrochetsCalendrier, CrochetsCalendrier)
// Inside one base modification: the dated data, then the courses, from the old F to `nouvelle`.
void DecalerDonneesSurPremiereSemaine(TDateTime nouvelle);
int32_t AjusterDonneesAuCalendrier(int32_t indice);
void AppliquerCalendrierAuxDonnees(int32_t indice);
// The data's range: start 2^63 and end 0 when there are none.
void DonnerPlageDatesDonnees(TDateTime& premier, TDateTime& dernier);
void DonnerPlageDatesDonneesEtDevoirs(TDateTime& premier, TDateTime& dernier);
// The same; with no data 0 and F + 363.
void DonnerPlageDatesDonneesOuAnnee(TDateTime& premier, TDateTime& dernier);
// The process-wide current week: k = 0 unless S <= now <= E, then trunc((now - F) / 7); its days
// F + 7k to F + 7k + 6.
struct TSemaineCourante {
  int32_t Numero = 0;
  TDateTime Premier = 0, Dernier = 0;
};
void CalculerSemaineCourante(int32_t indice = -1);
const TSemaineCourante& SemaineCourante();
// The domain holding the week of today, counted from F: week 1 before F, the week of E after E
// (at most 52).
TypeDomaineHebdomadaire DonnerDomaineSemaineCourante(int32_t indice = -1);
// The first day of the domain's first week (not before S) and the last day of its last week
// (not after E); a domain holding no week gives the whole year [S, E].
void DonnerDatesDuDomaine(int32_t indice, const TypeDomaineHebdomadaire& domaine, TDateTime& debut, TDateTime& fin);

// Entry `i` (0 to P) of the start labels (`fin` false) or end labels of the day's places; null
// when the base's arrays hold no such entry.
TEntreeHeurePlace* EntreeHeurePlace(int32_t i, bool fin, int32_t indice = -1);

// The record of base index `indice` (0 to 3; another index gives the current base's).
TypeInfosBase& DonnerInfosBase(int32_t indice);

uint16_t LireNumeroInfosBase(const TypeInfosBase& infos);
void AffecterNumeroInfosBase(TypeInfosBase& infos, uint16_t numero);

// A new base's record: `DonnerDefauts`, then the school's name "BELCROFT", weeks from Monday,
// 60-minute hours, the school year of today (its 1 September moved to a Monday) with its end,
// label and division dates, Monday to Saturday worked (no Wednesday and Saturday afternoons),
// the time grid (20 places of 30 minutes, the afternoon from place 10, weeks alternating) and
// the places' labels from 08h00.
void InitialiserParametresParDefaut(int32_t indice);
// The option bytes, integers and blocks of a new base (part of the above): the display and
// printing options, the periods memorised per division {0, 2, 2, 1, 0}, the third option block
// (the absence-count options, `InitialiserBlocOptions24`), the import-suspension ranges, half-board at midday, the
// absence display flags, the report-card contents, a
// 5-minute lateness, the automatic import's defaults, the dialling code "+33".
void InitialiserOptionsParDefaut(int32_t indice);
// Pieces of the defaults: the import-suspension ranges (08:00-12:00 and 14:00-18:00, both
// inactive, and the date before them 0); the automatic import's block; the report-card contents
// (all 1). The 24-byte option block's defaults are the parameters block's
// `InitialiserBlocOptions24`.
void InitialiserPlagesSuspension(int32_t indice);
void InitialiserImportAutomatique(int32_t indice);
// The two access blocks of a new base (`MotDePasseCode1`/`BlocOptions1`, `MotDePasseCode2`/
// `BlocOptions2`): each a coded empty password, then seven day flags and two integers at +12 and
// +16 and a flag at +20 of its option block; the first every day, 0 and 1, flag 1; the second no
// day, 0 and 1, flag 0.
void InitialiserBlocsAccesBase(int32_t indice);
void InitialiserOptionsContenuBulletin(uint8_t (&bloc)[19]);
// The 17 absence display flags of base index `indice` (`ParametresAffichageAbsence`), all 1.
void InitialiserParametresAffichageAbsence(int32_t indice);
// At start-up: period 1 selected, the current week computed.
void InitialiserParametresAuDemarrage();
// The process-wide absence-count options: bytes 0 and 3 set (byte 0 is the default of the
// half-day and track options), -1 at 4 and 8, 10 at 12, 0 at 16.
const uint8_t (&OptionsAbsencesParDefaut())[24];
// The record's bytes: all zero but the 360-byte block's own defaults and the two integers at
// P+2848 (2560 and 28160); the arrays hold one empty entry each (count 0); both counters
// records, the backup and archiving settings and the picture empty.
void DonnerDefauts(TypeInfosBase& infos);
// Monday to Saturday worked, Sunday not; both half-days of each worked day, except (with the
// flag) the Wednesday and Saturday afternoons.
void InitialiserJoursOuvres(int32_t indice);
void DeduireDemiJourneesOuvrees(int32_t indice, bool mercrediSamediMatin);
// The grid's defaults (the alternating weeks only with the flag).
void InitialiserGrilleHoraire(int32_t indice, bool semainesAlternees);
// Both label arrays with P + 1 entries, filled from `premiere` in steps of MinutesParHeure div
// PlacesParHeure minutes; the labels on whole hours shown and printed.
void InitialiserLibellesHeures(int32_t indice, TDateTime premiere);
// Frees the two arrays of the base index.
void LibererTableauxParametres(int32_t indice);

// Installs the steps above as the domain base's services (keeps the block readers installed).
void InstallerParametresBaseDomaine();
// What the students and guardians ask of the base parameters: the default dialling prefix of a
// new record (`IndicatifTelephonique`) and whether the school is open on a weekday (`JoursOuvres`).
void InstallerParametresBaseEleves();
// What the classes and groups read of the base parameters: the school-year start, the official
// period dates (`BornesDecoupage`), the default notation and the working days, holidays included.
void InstallerParametresBaseClasses();

}  // namespace korvale
