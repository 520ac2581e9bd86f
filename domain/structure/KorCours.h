#pragma once
// The course table (".COU", table code 68, family 0x46, counter word 69): one lesson slot of the
// timetable: a subject taught to a class or a group, at a weekly place (counted over the worked
// days of the week) for a number of places, on a weekly domain of the school year. The kind
// byte tells a normal course from a cancelled one, a substitute course and a study period. The
// teachers of a course are not in the record: they are the course-teacher relations
// (domain/reference/KorRelationCoursProfesseur).
//
// Invariants:
//   1. References (subject, class, group) are record numbers or 0; an ident that names no record
//      becomes 0 when read, without a message.
//   2. A course is changed through the course orders (domain/orders/KorOrdresCours): there is no
//      deletion request; the deletion order removes what depends on the course first.
//   3. The kind never changes here: a substitute course or study period is created with it.
// What courses ask of tables built elsewhere (cancellations, substitutions, labels, contents)
// goes through `CrochetsCours()`; a member nobody filled answers "none".
//
// Routines work on the current record of the current base's table. Main thread only.
//
// ---- Courses and their teachers ----
// - A course's teachers are relations (".RCP"), never fields of the course. An older base file's
//   two teacher idents are read past by the layout's places (filler) and turned into relations by
//   the layout's `ApresLecture` hook; a mono-file's are dropped (its layouts name no hook).
// - Keys may have up to thirteen segments (`SEGMENTS_PAR_CLE`): the course key that finds an identical
//   course compares class, group, place, subject, duration and kind.
// - Courses change through their orders (domain/orders/KorOrdresCours), also on the server: the
//   unit's order forms (`ModifierDomaineCours` ...) build the order on the current course and run
//   it. The course family (0x46) answers creation and rewrite only; its deletion codes are refused,
//   since only the deletion order removes a course's dependants first.
// - What courses ask of tables built elsewhere (cancellations, substitutions, labels, homework
//   contents, the deletion's clean-up steps in their fixed order) is `CrochetsCours()`; the
//   course-teacher relation fills the authorisation rules' course-teacher reader (a deleted
//   teacher's or course's relations go by their field's rule).
// - Walks of a teaching service's courses take the service's subject, class (or group) and teacher
//   as arguments, so the services' unit calls them without the course unit reading services.
// - The tables whose record holds one weekly domain changed by order (cancellations, substitutions)
//   share the order's body (`ModifierDomaineArticleOrdre`, and `DomainesOrdre` for the element a
//   domain order reads: too few elements answer the order's write message, nothing written).
//   A teachers' file brings no course-related record: the courses' description reads them past
//   (`FichierProfesseur`); cancellations and substitutions read theirs past without the reader's
//   check on each (`PasserArticlesMonoFichier`).
// - Occurrences of courses between two places of the school year share one window
//   (`DonnerFenetrePlaces`: the weeks of the two days, where the window opens in the first week
//   and closes in the last) and one test per week (`EstOccurrenceCoursDansFenetre`: in the domain,
//   first place worked, places meeting the window); the teacher's walks (by relation, by subject in
//   key 9 or 11 order) and the next/previous occurrence search are built on them.
// - The bulk timetable operations (rescaling, half-days, week shift, calendar cut, the timetable
//   update after an import, merge) change courses only through the order forms. What they need of
//   units built elsewhere is a `CrochetsCours()` member: the homework contents (`ListerContenus`,
//   `RendreContenus`, `AContenu`), the course labels' weeks on a calendar cut
//   (`RetirerSemainesEtiquettes`, filled by the course-label relation) and the deletion of every
//   teacher absence (`SupprimerToutesAbsencesProfesseur`, filled by the absence table); the
//   cancellations and substitutions are called directly.
// - A student's course at a place reads the student's classes and groups of that day only.
// - The current week's domain and dates are kept by the course-teacher unit
//   (`RecalculerDomaineSemaineCourante`, run on `RafraichirCalendrier`); the display mode and the
//   current period it feeds are `CrochetsSemaineCouranteCours()`. The base's calendar answers the
//   current week's domain and a domain's dates (`DonnerDomaineSemaineCourante`,
//   `DonnerDatesDuDomaine`: an empty domain gives the whole year).
// - A course's week labels are two class tables that number their records themselves: the labels
//   (".ECO", KorEtiquetteCours) and the relations of a course, a label and a week (".RCL",
//   KorRelationCoursEtiquette, one label per course and week), both changed by their generated
//   orders. The relation table fills the courses' `LibelleSemaine` and
//   `RetirerSemainesEtiquettes` hooks (a deleted course's relations go by their field's rule); its verifiers count a course or label of 0 as lost (`Verifier` of their own, not the
//   field check, which takes 0 for "none") and repair by the deletion order. Deleting a label
//   deletes its relations first (its `MettreAJourDependants`): record numbers are given again, so a
//   relation left behind would name the next label.
// - A field that is a reference for some values and a code for others (a cancellation's cause:
//   above 0 a teacher absence, else a code) is a `champ::Valeur` of an odd layout whose converters
//   run the engine's field map (`VersMemoire` / `VersFichier` over a places-only layout) and then
//   convert that field themselves.
// - Teacher absences (domain/structure/KorAbsenceProfesseur, ".ABP") and their reasons
//   (domain/reference/KorMotifAbsenceProfesseur, ".MAP"): an absence's deletion cascade deletes
//   the cancellations it causes (through the cancellation orders, inside the deletion's bracket),
//   since its record number goes to a later absence; a reason's deletion clears the absences'
//   reason (the field's `Effacer` rule), an absence that would then equal another of the same teacher
//   and start being merged into it (the later end; its cancelled weeks of each course move to the
//   other's cancellation) and deleted; a teacher's deletion deletes his absences (the teacher
//   field's `Cascade` rule). A teachers' file's absence is matched by ident,
//   then on teacher, reason and start (key 3), else created when its teacher is in the base.
//   The absences and the course labels fill the `CrochetsCours()` members above at their start-up.
// - Old absences (base files before 8.0.1) are read by an odd layout whose converter
//   (domain/structure/KorConversionAbsencesProfesseur) keeps the absence and notes its replacement
//   and subject in a work table of the process; the domain base's `ApresConversion` hook then lays
//   them out as cancellations, substitute courses, study periods and substitution relations, and
//   frees the table. Moving the homework contents to a substitute course is that unit's hook
//   (`CrochetsConversionAbsencesProfesseur().DeplacerContenus`), for the homework book to fill.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/objects/Crochets.h"
#include "foundation/system/DomaineHebdomadaire.h"
#include "foundation/values/TexteCourt.h"
#include "netbase/domain/CrochetsDomaine.h"

namespace korvale {

class TFlux;

#pragma pack(push, 1)
struct TArticleCours {
  int32_t Position;
  uint32_t Ident;
  uint32_t NumeroExterne;  // "ID_COURS" of the timetable import, else 0
  uint32_t Matiere;        // ".MAT", 0: none
  uint32_t Classe;         // ".CLA"
  uint32_t Groupe;         // ".GRO"
  uint32_t Place;          // first weekly place
  uint32_t Duree;          // consecutive places
  uint8_t Alternance;      // 0 week A, 1 week B, 2 both
  TypeDomaineHebdomadaire Domaine;       // the weeks it takes place
  TTexteCourt<30> Salle;
  TypeDomaineHebdomadaire DomaineAppel;  // the weeks whose call was taken
  uint8_t Genre;                         // TGenreCours
  TypeDomaineHebdomadaire DomaineAppelProfesseur;  // calls taken in teacher mode
  uint8_t Libre[2];
};
#pragma pack(pop)
static_assert(sizeof(TArticleCours) == 88 && offsetof(TArticleCours, Place) == 24 &&
              offsetof(TArticleCours, Domaine) == 33 && offsetof(TArticleCours, Salle) == 40 &&
              offsetof(TArticleCours, DomaineAppel) == 71 && offsetof(TArticleCours, Genre) == 78 &&
              offsetof(TArticleCours, DomaineAppelProfesseur) == 79);

enum TGenreCours : uint8_t { GC_Normal = 0, GC_Annule = 1, GC_Remplacement = 2, GC_Permanence = 3 };

// What the course routines ask of the tables built elsewhere (filled by their owners' start-up).
struct TCrochetsCours {
  // A cancellation of the course holds the week (any cause; `absence`: caused by a teacher absence).
  TCrochetUnique<bool(uint32_t cours, int32_t semaine, bool absence)> EstAnnuleSemaine{"TCrochetsCours::EstAnnuleSemaine"};
  // A course-substitution relation of the course holds the week.
  TCrochetUnique<bool(uint32_t cours, int32_t semaine)> EstRemplaceSemaine{"TCrochetsCours::EstRemplaceSemaine"};
  // The normal course a substitute course replaces (0: none).
  TCrochetUnique<uint32_t(uint32_t substitut)> CoursRemplace{"TCrochetsCours::CoursRemplace"};
  // The course's label for the week (false: none).
  TCrochetUnique<bool(uint32_t cours, int32_t semaine, std::string& texte)> LibelleSemaine{"TCrochetsCours::LibelleSemaine"};
  // A course-content record of the course meets the domain (homework book).
  TCrochetUnique<bool(uint32_t cours, const TypeDomaineHebdomadaire& domaine)> AContenu{"TCrochetsCours::AContenu"};
  // The course is used by the homework book: its deletion order leaves it in place.
  TCrochetUnique<bool(uint32_t cours)> EstUtilise{"TCrochetsCours::EstUtilise"};
  // The deletion order's first step: the course's contents (with their own dependants). Its
  // teacher relations, substitution relations, cancellations and label relations follow, in this
  // order, by their course field's rule.
  TCrochetsDomaine<void(uint32_t cours)> SupprimerContenus;
  // Homework book: adds to `contenus` the course's content records (record numbers) whose
  // domain meets `domaine`, or all of them with `tous`; gives every content record of course
  // `de` to course `vers`.
  TCrochetUnique<void(uint32_t cours, const TypeDomaineHebdomadaire& domaine, bool tous, std::vector<uint32_t>& contenus)>
      ListerContenus{"TCrochetsCours::ListerContenus"};
  TCrochetUnique<void(uint32_t de, uint32_t vers)> RendreContenus{"TCrochetsCours::RendreContenus"};
  // A calendar cut: the weeks of `domaine` past `limite` (a place of the school year) leave the
  // course-label relations, as they leave the cancellations and the substitutions.
  TCrochetsDomaine<void(int32_t limite, const TypeDomaineHebdomadaire& domaine)> RetirerSemainesEtiquettes{"TCrochetsCours::RetirerSemainesEtiquettes"};
  // A timetable import that replaces the timetable: every teacher absence deleted.
  TCrochetsDomaine<void()> SupprimerToutesAbsencesProfesseur{"TCrochetsCours::SupprimerToutesAbsencesProfesseur"};
};
KORVALE_DECLARER_CROCHETS(TCrochetsCours, CrochetsCours)

void InitialiserCours();
#define ALIAS_COURS(X, t)                                                                                        \
  X(t, Table, TableCours, InitialiserCours)                                                                      \
  X(t, Courant, CoursCourant, TArticleCours)                                                                     \
  X(t, RechercherParIdent, RechercherCours)                                                                      \
  X(t, RechercherParPosition, PositionnerCoursSurPositionFichier)                                                \
  X(t, DonnerIdent, DonnerNumeroCours)                             /* its ident; position kept */                \
  X(t, Nombre, DonnerNombreCours)                                                                                \
  X(t, Creer, CreerCours, TArticleCours)                           /* 0x80460100, answered with the new ident */ \
  X(t, SurIdentArticle, ModifierCoursDeNumero, ModifierCours, TArticleCours)                                     \
  X(t, Existe, ExisteCours)                                                                                       \
  X(t, Parcourir, ParcourirCours)
KORVALE_DECLARER_ALIAS(ALIAS_COURS)

// ---- Searches (record numbers unless said) ----
uint32_t DonnerReferenceCours(uint32_t ident);  // the course then current; 0 when none

// ---- Server changes ----
bool ModifierCours(const TArticleCours& article);  // 0x80460200, the current course

// ---- Order forms on the current course (the orders' success) ----
bool ModifierSemaineAppelCours(int32_t semaine);
bool ModifierDomaineCours(const TypeDomaineHebdomadaire& domaine);
bool ModifierDomaineAppelCours(const TypeDomaineHebdomadaire& domaine);
bool ModifierPlaceDureeCours(uint32_t place, uint32_t duree);
bool ModifierMatiereCours(uint32_t matiere);  // 0 clears the subject
bool ModifierDomaineCoursEtAppel(const TypeDomaineHebdomadaire& domaine, const TypeDomaineHebdomadaire& appel);
// Deletes the current course through its order; false when the order succeeded (a walk step).
bool SupprimerCours();
void SupprimerCoursDeReference(uint32_t cours);

bool EstCoursAvecContenu(uint32_t cours);
bool EstListeCoursAvecContenu(const std::vector<uint32_t>& cours);
// "KorCoursNormal", "KorCoursAnnule", "KorCoursRemplacement", "KorCoursPermanence" translated; any
// other kind leaves `texte` as it is.
void DonnerLibelleGenreCours(int32_t genre, std::string& texte);
// Courses alike in class, group, place, domain, alternation and kind: each compared with the
// first of its class, group and place (or the next one when it is that first); the earlier goes.
void SupprimerDoublonsCours();

// ---- Weeks and states (7.161) ----
bool EstSemaineAppelCours(int32_t semaine);
bool EstCoursAnnuleOuRemplaceSemaine(int32_t semaine);  // the current course; false unless normal
bool EstCoursAnnuleOuRemplaceSemaineDeReference(uint32_t cours, int32_t semaine);
uint8_t DonnerGenreCours(uint32_t cours);
TypeDomaineHebdomadaire DonnerDomaineCours(uint32_t cours);
TypeDomaineHebdomadaire DonnerDomaineAppelCours(uint32_t cours);
// A course of `genre` overlapping the current course in `semaine` (with the current teacher,
// else concerning the current student, else any): its record number, 0 when none.
uint32_t ExisteCoursDeGenreChevauchant(uint8_t genre, int32_t semaine, bool duProfesseur, bool deLEleve);
bool EstCoursRemplaceParRemplacement(int32_t semaine, bool duProfesseur, bool deLEleve);
bool EstCoursRemplaceParPermanence(int32_t semaine, bool duProfesseur, bool deLEleve);
bool EstCoursRemplace(int32_t semaine, bool duProfesseur, bool deLEleve);
// 0..7: how a substitute course matches the course it replaces (6: none, 7: unreadable).
int32_t DonnerEtatRemplacementCours(uint32_t cours);
void DonnerLibelleEtatCoursSemaine(uint32_t cours, int32_t semaine, bool avecProfesseur, std::string& texte);
#define ALIAS_COURS_COMPTES(X, t) X(t, CompterDe, DonnerNombreCoursDeGenre, uint32_t, ParcourirCoursDeGenre, uint8_t)
KORVALE_DECLARER_ALIAS(ALIAS_COURS_COMPTES)

// The weeks of `domaine` that course `cours` holds (`semaines`), less the first week of
// `domaine` when the course ends before `limite` (a place of the school year) that week; false
// when the course holds none of `domaine`'s weeks (or is no course).
bool DonnerSemainesCoursHorsLimite(uint32_t cours, int32_t limite, const TypeDomaineHebdomadaire& domaine,
                                   TypeDomaineHebdomadaire& semaines);
// The weeks of both domains; the weeks of `a` that are not in `b`; the weeks of either.
TypeDomaineHebdomadaire IntersecterDomaines(const TypeDomaineHebdomadaire& a, const TypeDomaineHebdomadaire& b);
TypeDomaineHebdomadaire SoustraireDomaines(const TypeDomaineHebdomadaire& a, const TypeDomaineHebdomadaire& b);
TypeDomaineHebdomadaire UnirDomaines(const TypeDomaineHebdomadaire& a, const TypeDomaineHebdomadaire& b);
// More than one teacher teaches the current course.
bool EstCoursAPlusieursProfesseurs();

// ---- Lookups at a place ----
// The current teacher's course (key 7 order) whose span holds weekly place `place` in week
// `semaine`, unless it is cancelled or replaced that week while a substitute course of the
// teacher overlaps it; 0 when none.
uint32_t DonnerCoursProfesseurALaPlace(int32_t place, int32_t semaine);
// The student's course at `place` (a place of the school year): over its classes on that day,
// then its groups, the first course whose span holds the weekly place, whose domain holds the
// week and that is not cancelled or replaced while a substitute course or study period of the
// student overlaps it. `decalage` receives the weekly place less the course's place.
uint32_t DonnerCoursEleveALaPlace(uint32_t eleve, int32_t place, int32_t& decalage);
// The same for the current student at a weekly place of a week.
uint32_t DonnerCoursEleveCourantALaPlaceSemaine(int32_t place, int32_t semaine);
// The current student's first course from `place` (a place of the school year) to the end of
// its day; 0 when none or when the day is not worked.
uint32_t DonnerProchainCoursEleveDuJour(int32_t place);

// ---- Next and previous occurrence (homework book) ----
// The date of the course of `cours`'s subject, class and group that the current teacher (else
// the course's first teacher) teaches in the first week F of `domaine`, searched within the
// dates of `domaine`, and, when none, in the weeks after F (`suivant`) or before it, each pass
// searching one week with its dates stretched to the date of `cours` in F. A course that is
// cancelled or replaced that week while a substitute course or study period of the teacher
// overlaps it is not taken; nor, unless `memeDate`, one dated on the date of `cours` in F.
// `sauter` matches are passed over; in the first pass, `limitePlace` (>= 0) takes only the
// courses from that weekly place on (`suivant`) or up to it. `trouve` receives the course (0:
// none, date 0) and `semaine` its week. The positions of the course and teacher tables are kept.
TDateTime DonnerDateOccurrenceCours(const TypeDomaineHebdomadaire& domaine, uint32_t cours, bool suivant,
                                    bool memeDate, int32_t sauter, int32_t limitePlace, uint32_t& trouve,
                                    int32_t& semaine);
TDateTime DonnerDateCoursSuivant(const TypeDomaineHebdomadaire& domaine, uint32_t cours, uint32_t& trouve,
                                 bool memeDate);
TDateTime DonnerDateCoursPrecedent(const TypeDomaineHebdomadaire& domaine, uint32_t cours, uint32_t& trouve,
                                   bool memeDate, int32_t& semaine);

// ---- Grid and calendar maintenance (through the order forms) ----
struct TGrilleHoraire;
// A grid with places of some minutes and some places per day: one a place can be rescaled from
// or to (a zero would divide by zero).
bool EstConversionGrillePossible(const TGrilleHoraire& ancienne, const TGrilleHoraire& nouvelle);
// A course's first place of the week and duration rescaled from grid `ancienne` to `nouvelle`
// (its day kept, its time within the day and its length in minutes rounded down); false when it
// no longer fits its day (the rescaled values given all the same) or when a grid is not
// convertible (the values left as they were).
bool ConvertirPlaceCours(const TGrilleHoraire& ancienne, const TGrilleHoraire& nouvelle, uint32_t& place,
                         uint32_t& duree);
// Every course rescaled from `ancienne` to the base's grid (place length and places per day);
// one that no longer fits its day is deleted, or, without deletion, left as it is (as is one
// whose duration would become 0).
void RecalculerPlacesCours(const TGrilleHoraire& ancienne);
void RecalculerPlacesCoursSansSuppression(const TGrilleHoraire& ancienne);
// The half-day's places [debut, fin): morning 0, afternoon 1 (another value: none).
bool ExisteCoursDemiJournee(int32_t jour, int32_t demiJournee);
void SupprimerCoursDemiJournee(int32_t jour, int32_t demiJournee);
// A course overlapping the half-day has course contents; `avecCours`: any course overlaps it.
bool ExisteCoursAvecContenuDemiJournee(int32_t jour, int32_t demiJournee, bool& avecCours);
// Every course's weeks (and call weeks) moved by the whole weeks from `premiere` to `autre`;
// weeks that leave 1..51 are dropped.
void DecalerSemainesCours(TDateTime premiere, TDateTime autre);
// Every course of the subject left without subject.
void RetirerMatiereDesCours(uint32_t matiere);
// A calendar cut at `dateHeure`: the weeks of `domaine` past that place leave the
// cancellations, the substitutions, the course labels and then the courses.
void RetirerSemainesDesCours(const TypeDomaineHebdomadaire& domaine, TDateTime dateHeure);
// Each normal course takes back the call weeks and the contents of its substitute courses.
void RecupererAppelsEtContenusDesRemplacements();
// Every substitute course and study period deleted.
void SupprimerRemplacementsEtPermanences();
// After a timetable import over the base: `remplacer` (the timetable replaced) and not
// `partielle` (the whole year) gives calls and contents back and deletes the substitute
// courses, the study periods and the teacher absences; a grid that changed rescales the
// courses (without deletion); the weeks of `domaine` past `dateHeure` are removed.
void AppliquerMiseAJourEmploiDuTemps(bool remplacer, bool partielle, const TypeDomaineHebdomadaire& domaine,
                                     const TGrilleHoraire& ancienne, TDateTime dateHeure);
// `liste` gets the content records of every course (those meeting its domain; all of them for a
// course without week), and each course without week is deleted (its order keeps a course
// that still has contents).
void ListerContenusEtSupprimerCoursVides(std::vector<uint32_t>& liste);
class TTranslateurCle;
// Another base's course merged: with its subject, group (else class) translated, the course of
// this base alike in class, group, place, subject, duration, kind and domain takes its call weeks.
void FusionnerCours(const TArticleCours& article, TTranslateurCle& translateur);
// Walk step: the current course's record number added to `liste`; false.
bool AjouterCoursDansListe(std::vector<uint32_t>& liste);

// ---- Walks (the course current in each call; position kept; stop at the first true) ----
using TTraitementCours = std::function<bool()>;
bool ParcourirCoursMatiere(uint32_t matiere, const TTraitementCours& traitement);
bool ParcourirCoursClasse(uint32_t classe, const TTraitementCours& traitement);
bool ParcourirCoursGroupe(uint32_t groupe, const TTraitementCours& traitement);
bool ParcourirCoursDeGenre(uint8_t genre, const TTraitementCours& traitement);
// The courses of a class (group) whose domain holds the week and that are shown that week.
bool ParcourirCoursClasseSemaine(uint32_t classe, int32_t semaine, const TTraitementCours& traitement);
bool ParcourirCoursGroupeSemaine(uint32_t groupe, int32_t semaine, const TTraitementCours& traitement);
// Between two dates (places of the weeks of the dates) and between two date-times (places).
bool ParcourirCoursClasseEntreDates(uint32_t classe, const TTraitementCours& traitement, bool avecAnnules,
                                    TDateTime debut, TDateTime fin);
bool ParcourirCoursGroupeEntreDates(uint32_t groupe, const TTraitementCours& traitement, bool avecAnnules,
                                    TDateTime debut, TDateTime fin);
bool ParcourirCoursClasseEntrePlaces(uint32_t classe, const TTraitementCours& traitement, bool avecAnnules,
                                     TDateTime debut, TDateTime fin);
bool ParcourirCoursGroupeEntrePlaces(uint32_t groupe, const TTraitementCours& traitement, bool avecAnnules,
                                     TDateTime debut, TDateTime fin);
// A student's courses: its classes' then its groups' over [debut, fin].
bool ParcourirCoursEleve(uint32_t eleve, const TTraitementCours& traitement, bool avecAnnules, TDateTime debut,
                         TDateTime fin);
bool ParcourirCoursEleveCourant(const TTraitementCours& traitement, bool avecAnnules, TDateTime debut, TDateTime fin);
// The class's courses between the dates, then those of each group of its students over them;
// true.
bool ParcourirCoursClasseEtGroupesEntreDates(uint32_t classe, const TTraitementCours& traitement, bool avecAnnules,
                                             TDateTime debut, TDateTime fin);
// The courses of a teaching service (subject, class or group) that its teacher teaches.
bool ParcourirCoursServiceClasse(uint32_t matiere, uint32_t classe, uint32_t professeur,
                                 const TTraitementCours& traitement);
bool ParcourirCoursServiceGroupe(uint32_t matiere, uint32_t groupe, uint32_t professeur,
                                 const TTraitementCours& traitement);

// Occurrences of courses between two places of the school year: the weeks of the two places'
// days, and the weekly places where the window opens in the first week (the first worked
// place from `debut` up to `fin`) and closes in the last (the last worked place from `fin`
// down to `debut`); 0 and the places of a week where none is worked.
struct TFenetrePlaces {
  int32_t PremiereSemaine = 0, DerniereSemaine = -1, Debut = 0, Fin = 0;
};
TFenetrePlaces DonnerFenetrePlaces(int32_t debut, int32_t fin);
// The current course takes place in week `semaine` of the window: its domain holds the week,
// its first place that week is worked and its places meet the window.
bool EstOccurrenceCoursDansFenetre(const TFenetrePlaces& fenetre, int32_t semaine);
using TTraitementOccurrence = std::function<bool(int32_t semaine)>;
// The courses of the subject that the current teacher teaches (key 9, place order), each
// occurrence between the two places: `traitement` gets the week when `avecSemaine`, else 0.
// Every occurrence is visited; the last answer is returned.
bool ParcourirOccurrencesCoursProfesseur(uint32_t matiere, const TTraitementOccurrence& traitement, int32_t debut,
                                         int32_t fin, bool avecSemaine);
// The same selection in key `cle` order (9: place ascending; 11: place descending), stopping
// at the first true.
bool ParcourirCoursProfesseurEntrePlaces(uint32_t matiere, const TTraitementCours& traitement, int32_t debut,
                                         int32_t fin, int32_t cle);
// The current teacher's courses between two places, without the week.
bool ParcourirCoursDuProfesseurSansSemaine(const TTraitementCours& traitement, int32_t debut, int32_t fin,
                                           bool avecAnnules);

// A course's span in the weekly places, and whether a week is in a domain (weeks 0..55).
inline bool EstSemaineDansDomaine(const TypeDomaineHebdomadaire& domaine, int32_t semaine) {
  return semaine >= 0 && semaine <= 55 && domaine.Contient(semaine);
}

}  // namespace korvale
