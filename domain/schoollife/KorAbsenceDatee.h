#pragma once
// The absences and lateness kept by date (".ABF", table code 66, request family 0x44, counter
// word 55): when the base keeps its attendance by date and time instead of by places of the
// grid, one record per absence (kind 0) or lateness (kind 1) of a student, from a start to an
// end date-time, with its reason (an absence reason or a lateness reason, by kind) and its
// value (an absence's report-card half-days as a 4-byte real, a lateness's minutes).
//
// Invariants and rules:
//   1. The file record names the reason by its ident in the reason table of its kind; the
//      engine's reference fields cannot say that, so the layout has its own converters.
//   2. A new span entered for a student cuts it out of the student's records of that kind
//      (shortened, split or deleted; a split's two pieces keep the former value); absences of
//      one reason that then meet are merged, their values summed.
//   3. Half-days follow the base's time ranges (the absence sequences): a morning and an
//      afternoon of known lengths; raw counts whole worked half-days, otherwise the covered time
//      over the half-day's length; a half-day of no length counts nothing.
//   4. After a load, a base that no longer keeps its attendance by date takes the records back
//      as absences and lateness on a grid rebuilt from the time ranges, its place length the
//      largest of 30, 15 and 10 minutes on which every start time falls.
//   5. Whether the base keeps its attendance by date is the base parameters' answer
//      (`CrochetsAbsenceDatee().BaseParDates`, their record's `AbsencesDatees`); absent, it does not.
// Main thread only.
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/objects/Crochets.h"
#include "foundation/system/DateHeure.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleAbsenceDatee {
  int32_t Position;
  uint32_t Ident;
  uint32_t Eleve;   // record number in ".ELE"
  uint32_t Motif;   // record number in ".MOS" (kind 0) or ".MOR" (kind 1), 0 = none
  double Debut;
  double Fin;
  uint8_t Genre;    // GENRE_ABSENCE_DATEE or GENRE_RETARD_DATE
  uint32_t Mesure;  // kind 0: the half-days as a 4-byte real; kind 1: the minutes
};
#pragma pack(pop)
static_assert(sizeof(TArticleAbsenceDatee) == 37 && offsetof(TArticleAbsenceDatee, Debut) == 16 &&
              offsetof(TArticleAbsenceDatee, Genre) == 32);

inline constexpr uint8_t GENRE_ABSENCE_DATEE = 0;
inline constexpr uint8_t GENRE_RETARD_DATE = 1;
inline constexpr uint32_t TAILLE_FICHIER_ABSENCE_DATEE = 40;

inline float DemiJourneesDe(const TArticleAbsenceDatee& a) {
  float valeur;
  std::memcpy(&valeur, &a.Mesure, sizeof valeur);
  return valeur;
}
inline void DefinirDemiJournees(TArticleAbsenceDatee& a, float valeur) { std::memcpy(&a.Mesure, &valeur, sizeof valeur); }

struct TCrochetsAbsenceDatee {
  TCrochetUnique<bool()> BaseParDates{"TCrochetsAbsenceDatee::BaseParDates"};
};
KORVALE_DECLARER_CROCHETS(TCrochetsAbsenceDatee, CrochetsAbsenceDatee)

void InitialiserAbsenceDatee();
#define ALIAS_ABSENCE_DATEE(X, t)                                                                   \
  X(t, Table, TableAbsenceDatee, InitialiserAbsenceDatee)                                           \
  X(t, Courant, AbsenceDateeCourante, TArticleAbsenceDatee)                                         \
  X(t, ModifierArticle, ModifierAbsenceDatee, TArticleAbsenceDatee)  /* 0x80440200 */               \
  X(t, Supprimer, SupprimerAbsenceDatee)                             /* 0x80440300; always false */  \
  X(t, Positionner, PositionnerAbsenceDatee)
KORVALE_DECLARER_ALIAS(ALIAS_ABSENCE_DATEE)

// 0x80440100: the student must exist, the reason be 0 or exist in the table of its kind.
bool CreerAbsenceDatee(uint8_t genre, uint32_t eleve, uint32_t motif, int32_t minutes, float demiJournees,
                       TDateTime debut, TDateTime fin);
// Rule 2 for the current student, then the creation and, for an absence, the merge.
bool CreerAbsenceDateeEleve(uint8_t genre, uint32_t motif, int32_t minutes, float demiJournees, TDateTime debut,
                            TDateTime fin);
void SupprimerAbsencesDateesEleve(uint32_t eleve);
// The records of a student and kind, by start.
std::vector<uint32_t> AbsencesDateesDe(uint32_t eleve, uint8_t genre);
#define ALIAS_ABSENCE_DATEE_COMPTES(X, t)                                                                        \
  X(t, Compter, CompterAbsencesDatees, uint32_t, TableAbsenceDatee().Parcourir, EstAbsenceDateeDeGenre, uint8_t)
KORVALE_DECLARER_ALIAS(ALIAS_ABSENCE_DATEE_COMPTES)
void SupprimerTableauAbsencesDatees(const std::vector<uint32_t>& numeros);
// The current student's records of a kind that meet [premier, dernier] (whole days), by start.
std::vector<uint32_t> DonnerAbsencesDateesEleveEntre(uint8_t genre, TDateTime premier, TDateTime dernier);
bool ParcourirAbsencesDateesEleveEntre(uint8_t genre, const std::function<bool()>& traitement, TDateTime dernier,
                                       TDateTime premier);
// The records whose reason is the current absence reason (kind 0) or lateness reason (kind 1).
bool ParcourirAbsencesDateesMotif(uint8_t genre, const std::function<bool()>& traitement);
// The half-days of the records of the source's student and kind that overlap it; deleted when
// asked.
float RegrouperAbsencesDatees(const TArticleAbsenceDatee& source, bool supprimer);
// After the raw or computed choice changed: an absence whose value is the former choice's takes
// the current choice's.
void RecalculerDemiJourneesAbsencesDatees();
// The import work table's records of the students whose import mark is not the current code.
void ReprendreAbsencesDateesImportees(const std::vector<TArticleAbsenceDatee>& importees, const std::string& codeImport,
                                      std::string (*marqueEleve)(uint32_t eleve));
// The number in a text ("." read as ","); -1 when it is none.
double LireReelTexte(const std::string& texte);
int32_t LireEntierTexte(const std::string& texte);

// Rule 3 for the current record (a 4-byte real).
float CalculerDemiJourneesAbsenceDatee(bool brutes);
// The current student's absences meeting the dates: each one's stored half-days times the share
// of them within the dates; counting raw, each absence the next follows in the same half-day
// counts one less, in the dates that hold that half-day.
float TotaliserDemiJourneesAbsencesDatees(TDateTime premier, TDateTime dernier);
int32_t TotaliserMinutesRetardsDates(TDateTime premier, TDateTime dernier);

// Rule 4: the place length in minutes the records' start times allow (30, 15 or 10).
int32_t DonnerPasGrilleAbsencesDatees();
void ConvertirAbsencesDateesEnPlaces();
// The absences, then the lateness, of a base that starts keeping them by date.
void ConvertirAbsencesEnDates();
void ConvertirRetardsEnDates();

}  // namespace korvale
