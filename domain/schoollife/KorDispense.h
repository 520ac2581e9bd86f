#pragma once
// The exemptions (".DIS", table code 108, request family 0x71, counter word 109): a student
// excused from the courses of one subject from a first to a last date (both whole days; the
// time of day is not used), with a comment of up to 40 characters.
//
// Invariants and rules:
//   1. Key 2 is the file position; key 3 (student, subject, start, end) is unique: a student
//      never holds two exemptions from one subject with the same dates (overlapping dates are
//      allowed). A creation that repeats one, or names no student or no subject, creates
//      nothing and answers 0 (0x80710100).
//   2. No default records; the base control has nothing to check.
//   3. Deleting a student deletes its exemptions; deleting an exemption first runs
//      `CrochetsDispense().SupprimerElementsDossier` (the dossier elements filing it).
//   4. `LimiterDispensesAnnee` ends at the year's last day every exemption ending after it; one
//      that would then end before it starts is deleted.
//   5. An import skips an exemption whose student or subject has no translation, or that exists
//      already, and records the ".DIS" translation of the one it creates.
// The requests of family 0x71 are the engine's (creation's check above is the table's row).
// Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/objects/Crochets.h"
#include "foundation/system/DateHeure.h"
#include "foundation/values/TexteCourt.h"

namespace korvale {

struct TImportateurAutreBase;

#pragma pack(push, 1)
struct TArticleDispense {
  int32_t Position;
  uint32_t Ident;
  uint32_t Eleve;    // record number in ".ELE"
  uint32_t Matiere;  // record number in ".MAT"
  double Debut;      // first day
  double Fin;        // last day
  TTexteCourt<40> Commentaire;
};
#pragma pack(pop)
static_assert(sizeof(TArticleDispense) == 73 && offsetof(TArticleDispense, Debut) == 16 &&
              offsetof(TArticleDispense, Commentaire) == 32);

inline constexpr uint32_t TAILLE_FICHIER_DISPENSE = 80;

struct TCrochetsDispense {
  // The dossier elements that file exemption `numero` go with it; absent: none to delete.
  TCrochetUnique<void(uint32_t numero)> SupprimerElementsDossier{"TCrochetsDispense::SupprimerElementsDossier"};
};
KORVALE_DECLARER_CROCHETS(TCrochetsDispense, CrochetsDispense)

void InitialiserDispense();
#define ALIAS_DISPENSE(X, t)                                                                           \
  X(t, Table, TableDispense, InitialiserDispense)                                                      \
  X(t, Courant, DispenseCourante, TArticleDispense)                                                    \
  X(t, RechercherParIdent, RechercherDispense)                                                         \
  X(t, Nombre, DonnerNombreDispenses)                                                                  \
  X(t, DonnerIdent, DonnerNumeroDispense)                         /* the ident, 0 when none */         \
  X(t, DonnerReference, DonnerReferenceDispense)                  /* the record number, 0 when none */ \
  X(t, ModifierArticle, ModifierDispense, TArticleDispense)                                            \
  X(t, SurReference, SupprimerDispenseNumero, SupprimerDispense)                                       \
  X(t, Parcourir, ParcourirDispenses)                                                                  \
  X(t, NumerosPar, DonnerDispensesEleve, CLE_ELEVE_MATIERE_DATES, Eleve, uint32_t)                     \
  X(t, NumerosPar, DispensesDeMatiere, CLE_MATIERE, Matiere, uint32_t)  /* The exemptions of a student (by subject, then dates) and of a subject. */ \
  X(t, Supprimer, SupprimerDispense)                              /* Deletes the current exemption; always false. */ \
  X(t, Existe, LireDispense)                                      /* true when that exemption exists */ \
  X(t, SupprimerDe, SupprimerDispensesEleve, DonnerDispensesEleve, SupprimerDispense)
KORVALE_DECLARER_ALIAS(ALIAS_DISPENSE)

// Student and subject as record numbers; false (nothing created) when either does not exist or
// the exemption repeats one. Current on success.
bool CreerDispense(uint32_t eleve, uint32_t matiere, std::string_view commentaire, TDateTime debut, TDateTime fin);

// True when `date` lies within the school year and one of the student's exemptions from
// `matiere` holds it.
bool EstEleveDispenseMatiereLe(uint32_t eleve, uint32_t matiere, TDateTime date);
// The same for the current student and the current course's subject.
bool EstEleveDispenseCoursLe(TDateTime date);
// The same on the current course's date in week `semaine` (false outside the school year).
bool EstEleveDispenseSemaine(int32_t semaine);

// Exempted course places: all of them and those of mornings.
struct TPlacesDispense {
  int32_t Total = 0;
  int32_t Matin = 0;
};
// The places of the courses of the current exemption's subject that the student attends (its
// classes and groups) from `premier` to `dernier` (instants; each end day included), within the
// exemption's dates: each week the course runs, its place worked and it neither cancelled nor
// replaced. Added to `resultat`.
void CompterPlacesDispense(TPlacesDispense& resultat, TDateTime dernier, TDateTime premier);
// Those of the whole current exemption, and as a duration text ("1h30").
int32_t DonnerNombrePlacesDispense();
std::string DonnerTexteDureeDispense();
// The same over every exemption of `eleve` (the computed half-days of the absences).
void CompterPlacesDispensesEleve(uint32_t eleve, TPlacesDispense& resultat, TDateTime dernier, TDateTime premier);
// One of the current student's courses between the two places falls on a date, within the
// school year, that an exemption from its subject holds.
bool EstEleveDispenseCoursEntre(int32_t dePlace, int32_t aPlace);

// The exemptions of `matiere` that meet [debut, fin].
int32_t CompterDispensesMatiere(uint32_t matiere, TDateTime debut, TDateTime fin);
// The smallest start and largest end of all exemptions (unchanged when there are none).
void DonnerPlageDispenses(TDateTime& premier, TDateTime& dernier);
void LimiterDispensesAnnee();
// "<KorDispenseDu> dd/mm/yyyy <KorDispenseAu> dd/mm/yyyy" of the current exemption.
std::string DonnerTextePeriodeDispense();

void ImporterDispense(const TArticleDispense& autre, uint32_t identifiant, TImportateurAutreBase& importateur);

}  // namespace korvale
