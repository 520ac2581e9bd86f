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
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "domain/structure/TableDomaine.h"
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
  TCrochetUnique<bool(uint32_t cours, int32_t semaine, bool absence)> EstAnnuleSemaine;
  // A course-substitution relation of the course holds the week.
  TCrochetUnique<bool(uint32_t cours, int32_t semaine)> EstRemplaceSemaine;
  // The normal course a substitute course replaces (0: none).
  TCrochetUnique<uint32_t(uint32_t substitut)> CoursRemplace;
  // The course's label for the week (false: none).
  TCrochetUnique<bool(uint32_t cours, int32_t semaine, std::string& texte)> LibelleSemaine;
  // A course-content record of the course meets the domain (homework book).
  TCrochetUnique<bool(uint32_t cours, const TypeDomaineHebdomadaire& domaine)> AContenu;
  // The course is used by the homework book: its deletion order leaves it in place.
  TCrochetUnique<bool(uint32_t cours)> EstUtilise;
  // The deletion order's clean-up, in this order: contents, teacher relations, substitution
  // relations, cancellations, label relations.
  TCrochetsDomaine<void(uint32_t cours)> SupprimerContenus, SupprimerRelationsProfesseurs,
      SupprimerRelationsSubstituts, SupprimerAnnulations, SupprimerRelationsEtiquettes;
};
TCrochetsCours& CrochetsCours();

void InitialiserCours();
TTableDomaine& TableCours();
TArticleCours& CoursCourant();

// ---- Searches (record numbers unless said) ----
bool RechercherCours(uint32_t ident);
bool PositionnerCoursSurPositionFichier(int32_t position);
uint32_t DonnerReferenceCours(uint32_t ident);  // the course then current; 0 when none
uint32_t DonnerNumeroCours(uint32_t cours);     // its ident; position kept
bool ExisteCours(uint32_t cours);
uint32_t DonnerNombreCours();

// ---- Server changes ----
bool CreerCours(const TArticleCours& article);  // 0x80460100, answered with the new ident
bool ModifierCours(const TArticleCours& article);  // 0x80460200, the current course
bool ModifierCoursDeNumero(uint32_t ident, const TArticleCours& article);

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
uint32_t DonnerNombreCoursDeGenre(uint8_t genre);

// The weeks of `domaine` that course `cours` holds (`semaines`), less the first week of
// `domaine` when the course ends before `limite` (a place of the school year) that week; false
// when the course holds none of `domaine`'s weeks (or is no course).
bool DonnerSemainesCoursHorsLimite(uint32_t cours, int32_t limite, const TypeDomaineHebdomadaire& domaine,
                                   TypeDomaineHebdomadaire& semaines);
// The weeks of both domains; the weeks of `a` that are not in `b`.
TypeDomaineHebdomadaire IntersecterDomaines(const TypeDomaineHebdomadaire& a, const TypeDomaineHebdomadaire& b);
TypeDomaineHebdomadaire SoustraireDomaines(const TypeDomaineHebdomadaire& a, const TypeDomaineHebdomadaire& b);

// Reads past `nombre` records of `taille` bytes of a mono-file (a teachers' file brings none of
// the table's records), with the reader's check after each one when `verifier`.
void PasserArticlesMonoFichier(TFlux& flux, int32_t nombre, uint16_t taille, bool verifier);

// ---- Grid and calendar maintenance (through the order forms) ----
struct TGrilleHoraire;
// Every course rescaled from `ancienne` to the base's grid (place length and places per day);
// one that no longer fits its day is deleted, or, without deletion, left as it is (as is one
// whose duration would become 0).
void RecalculerPlacesCours(const TGrilleHoraire& ancienne);
void RecalculerPlacesCoursSansSuppression(const TGrilleHoraire& ancienne);
// The half-day's places [debut, fin): morning 0, afternoon 1 (another value: none).
bool ExisteCoursDemiJournee(int32_t jour, int32_t demiJournee);
void SupprimerCoursDemiJournee(int32_t jour, int32_t demiJournee);
// Every course's weeks (and call weeks) moved by the whole weeks from `premiere` to `autre`;
// weeks that leave 1..51 are dropped.
void DecalerSemainesCours(TDateTime premiere, TDateTime autre);

// ---- Walks (the course current in each call; position kept; stop at the first true) ----
using TTraitementCours = std::function<bool()>;
bool ParcourirCours(const TTraitementCours& traitement);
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
// The courses of a teaching service (subject, class or group) that its teacher teaches.
bool ParcourirCoursServiceClasse(uint32_t matiere, uint32_t classe, uint32_t professeur,
                                 const TTraitementCours& traitement);
bool ParcourirCoursServiceGroupe(uint32_t matiere, uint32_t groupe, uint32_t professeur,
                                 const TTraitementCours& traitement);

// A course's span in the weekly places, and whether a week is in a domain (weeks 0..55).
inline bool EstSemaineDansDomaine(const TypeDomaineHebdomadaire& domaine, int32_t semaine) {
  return semaine >= 0 && semaine <= 55 && domaine.Contient(semaine);
}

}  // namespace korvale
