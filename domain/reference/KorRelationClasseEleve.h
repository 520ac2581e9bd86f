#pragma once
// The class membership of students (".RCE", table code 43, family 0x2D, counter word 39): each
// record is one membership of one student in one class over the closed interval of days
// [Debut, Fin]; Fin 2^63 (`FIN_DES_TEMPS`) is an open end. A student who changes class during the
// year has one membership per class, following each other day after day.
//
// Invariants:
//   1. Two memberships of one student in one class never end on the same day (key 2, unique).
//   2. `AffecterEleveAClasse` leaves the student's memberships apart (none overlap) and joins
//      two memberships of one class that follow each other.
// A membership overlaps the window [debut, fin] when Debut <= fin and Fin >= debut. Immediate
// walks visit each overlapping membership in end-date order; deferred walks visit each class (or
// student) once, in record-number order. Every walk finds its next record before calling back,
// so the callback may change the relation; positions are restored. What the memberships change
// in tables built elsewhere (grades, competences, class parts of group services, appreciations)
// goes through `CrochetsRelationClasseEleve()`. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "domain/reference/KorRelationGroupeEleve.h"
#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/objects/Crochets.h"
#include "netbase/domain/CrochetsDomaine.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleRelationClasseEleve {
  int32_t Position;
  uint32_t Ident;
  uint32_t Classe;  // ".CLA"
  uint32_t Eleve;   // ".ELE"
  double Debut;
  double Fin;  // FIN_DES_TEMPS: open end
};
#pragma pack(pop)
static_assert(sizeof(TArticleRelationClasseEleve) == 32 && offsetof(TArticleRelationClasseEleve, Debut) == 16 &&
              offsetof(TArticleRelationClasseEleve, Fin) == 24);

struct TCrochetsRelationClasseEleve {
  // The number of the student's grades between two dates (absent: none).
  TCrochetUnique<uint32_t(uint32_t eleve, double debut, double fin)> CompterNotesEleveEntreDates{"TCrochetsRelationClasseEleve::CompterNotesEleveEntreDates"};
  // The student's grades between two dates deleted (repair of a student without information).
  TCrochetsDomaine<void(uint32_t eleve, double debut, double fin)> SupprimerNotesEleveEntreDates{"TCrochetsRelationClasseEleve::SupprimerNotesEleveEntreDates"};
  // The student's class of the school year changed (0: none): the competence relations follow.
  TCrochetsDomaine<void(uint32_t eleve, uint32_t nouvelle, uint32_t ancienne)> ClasseAnnuelleChangee{"TCrochetsRelationClasseEleve::ClasseAnnuelleChangee"};
  // The group's class parts of class `de` moved to class `vers` (absent: those of `de` deleted
  // and a class part created for `vers`, through the group relation's hooks).
  TCrochetUnique<void(uint32_t groupe, uint32_t de, uint32_t vers)> DeplacerPartiesClasseDuGroupe{"TCrochetsRelationClasseEleve::DeplacerPartiesClasseDuGroupe"};
  // The student's appreciation records brought in step with its services.
  TCrochetsDomaine<void(uint32_t eleve)> MettreAJourAppreciationsServicesEleve{
      "TCrochetsRelationClasseEleve::MettreAJourAppreciationsServicesEleve",
      TRempliParRien{"absent, a student's appreciation records are left as they are after a class change"}};
};
KORVALE_DECLARER_CROCHETS(TCrochetsRelationClasseEleve, CrochetsRelationClasseEleve)

// Registers the table, its requests and the hooks it fills (students, groups, pillars) at
// start-up; the students, classes and group relation first.
void InitialiserRelationClasseEleve();
#define ALIAS_RELATION_CLASSE_ELEVE(X, t)                               \
  X(t, Table, TableRelationClasseEleve, InitialiserRelationClasseEleve) \
  X(t, Courant, RelationClasseEleveCourante, TArticleRelationClasseEleve) \
  X(t, Parcourir, ParcourirToutesLesRelationsClasseEleve)
KORVALE_DECLARER_ALIAS(ALIAS_RELATION_CLASSE_ELEVE)
void InitialiserArticleRelationClasseEleve(TArticleRelationClasseEleve& article);

// The school year [S, S + 364] of the base parameters.
double DonnerDebutAnneeScolaireClasses();
double DonnerFinAnneeScolaireClasses();

// ---- Walks (positions kept; the callback runs with the other table on its record) ----
bool ParcourirClassesDeEleve(uint32_t eleve, bool immediat, double debut, double fin,
                             const std::function<bool()>& traitement);
bool ParcourirElevesDeClasse(uint32_t classe, bool immediat, double debut, double fin,
                             const std::function<bool()>& traitement);
// The distinct students in the order of the student table's key 2.
bool ParcourirElevesDeClasseParOrdre(uint32_t classe, double debut, double fin,
                                     const std::function<bool()>& traitement);

// ---- Queries (positions kept) ----
// The memberships of the student (record numbers) overlapping the window, in end-date order.
std::vector<uint32_t> DonnerRelationsDeEleve(uint32_t eleve, double debut, double fin);
std::vector<uint32_t> DonnerRelationsDeClasse(uint32_t classe, double debut, double fin);
uint32_t CompterClassesDeEleve(uint32_t eleve, double debut, double fin);
uint32_t CompterElevesDeClasse(uint32_t classe, double debut, double fin);
uint32_t DonnerClasseDeEleveALaDate(uint32_t eleve, double date);
uint32_t DonnerRelationClasseEleveALaDate(uint32_t eleve, double date);
uint32_t DonnerPremiereClasseDeEleve(uint32_t eleve, double debut, double fin);
// The class of the latest end date (equal ends: the highest class record number); 0 when none.
uint32_t DonnerDerniereClasseDeEleve(uint32_t eleve, double debut, double fin);
double DonnerDebutDerniereClasseDeEleve(uint32_t eleve, double debut, double fin);
double DonnerFinDerniereClasseDeEleve(uint32_t eleve, double debut, double fin);
uint32_t DonnerClasseAnnuelleDeEleve(uint32_t eleve);
// The earliest start and latest end of the memberships overlapping the school year, clamped to
// it; [S + 364, S] when there is none.
void DonnerDatesScolariteEleve(uint32_t eleve, double& debut, double& fin);
bool EstEleveDansClasse(uint32_t eleve, uint32_t classe, double debut, double fin);
// True when every listed student has the same class of the school year (`classe` that class);
// false (and 0) at the first difference or for an empty list.
bool ElevesOntMemeClasseAnnuelle(uint32_t& classe, const std::vector<uint32_t>& eleves);
// The student's distinct classes over the window in membership (end-date) order.
std::vector<uint32_t> ListerClassesDeEleve(uint32_t eleve, double debut, double fin);
// The distinct students of the class over the window, in record-number order.
std::vector<uint32_t> ListerElevesDeClasse(uint32_t classe, double debut, double fin);
// Those of them whose last class over the window is the class.
std::vector<uint32_t> ListerElevesDontDerniereClasseEst(uint32_t classe, double debut, double fin);
// The last membership (greatest end) of the student in the class ending on or after S, or
// overlapping the window, made current; false when none.
bool PositionnerRelationClasseEleve(uint32_t eleve, uint32_t classe);
bool PositionnerRelationClasseEleveSurPeriode(uint32_t eleve, uint32_t classe, double debut, double fin);
// "du dd/mm au dd/mm" (with "/yy" when asked), the start raised to S and the end lowered to S + 364.
std::string DonnerTexteDatesRelationClasseEleve(uint32_t relation, bool avecAnnee);
std::string DonnerTexteClasseEtDatesRelationClasseEleve(uint32_t relation, bool avecAnnee);

// ---- Changes ----
// 0x802D0100: one membership as given; false when the class or student is missing or key 2
// refuses it (the counter given back).
bool CreerRelationClasseEleve(uint32_t classe, uint32_t eleve, double debut, double fin);
// 0x802D0101: the student in class `classe` (0: in no class) over [debut, fin]. False when a
// given class or the student is missing, and false, changing nothing, when the student has grades
// in the window and already a class in the year (such a student changes class through the class
// change, which moves the grades' period).
bool AffecterEleveAClasse(uint32_t eleve, uint32_t classe, double debut, double fin);
// Whether `AffecterEleveAClasse` with these arguments would refuse and change nothing (positions
// kept): a caller that changes other records of the student with the class checks it first.
bool AffectationEleveAClasseRefusee(uint32_t eleve, uint32_t classe, double debut, double fin);
// Joins the student's memberships of one class that follow each other day after day.
void FusionnerRelationsClasseEleve(uint32_t eleve);
bool ModifierRelationClasseEleve(const TArticleRelationClasseEleve& article);  // 0x802D0200
bool ModifierDebutRelationClasseEleve(double debut);                         // 0x802D0201
bool ModifierFinRelationClasseEleve(double fin);                             // 0x802D0203
bool SupprimerRelationClasseEleve();                                         // 0x802D0300; false
// The current student's last membership of the year ends at its leaving date (S + 364 when
// none), with its group memberships over those dates.
bool TerminerClasseEleve(uint32_t eleve);

void ReparerRelationsClasseEleve();

// ---- Lists of students, groups, coefficient sets ----
// `AffecterEleveAClasse` for each listed student that exists (record numbers), inside one
// processing bracket of 0x802D0202 whose answer carries the idents of the students written; the
// students refused (grades in the window), in list order.
std::vector<uint32_t> AffecterElevesAClasse(const TListeNumeros& eleves, uint32_t classe, double debut, double fin);
// The students of the class over [debut, fin] who belong to the current group during their
// class membership; 0 without a current group.
uint32_t CompterElevesDuGroupeDansClasse(uint32_t classe, double debut, double fin);
// Whether a student of the class over the school year has a coefficient set of his own for
// period 1 (asked of the student services; none while they do not answer).
bool ClasseAElevesAvecJeuCoefficient(uint32_t classe);
// The start (raised to S) or the end (lowered to S + 364) of the student's membership that
// holds the date; 0 when none.
double DonnerDebutClasseALaDate(uint32_t eleve, double date);
double DonnerFinClasseALaDate(uint32_t eleve, double date);
// The sum of the students of the classes of which `professeur` is a principal teacher, each
// class counted once.
uint32_t CompterElevesDesClassesDuProfesseurPrincipal(uint32_t professeur, double debut, double fin);
uint32_t CompterElevesDesClassesVisiblesDuProfesseurPrincipal(uint32_t professeur, double debut, double fin);
// The class table positioned on the student's class of the school year; false, the class table
// left where it was, when he has none.
bool PositionnerClasseAnnuelleDeEleve(uint32_t eleve);
// The student's class of the school year is `classe`.
bool EstEleveDansClasseSurAnnee(uint32_t eleve, uint32_t classe);
// The student's class of the school year exists and its level is the level named "6EME",
// "3EME" or "2NDE".
bool EstEleveEnSixieme(uint32_t eleve);
bool EstEleveEnTroisieme(uint32_t eleve);
bool EstEleveEnSeconde(uint32_t eleve);

}  // namespace korvale
