#pragma once
// The student grades (".NOE", table code 51, counter word 47, family 0x38): the grade one
// student obtained in one assignment (key 2: assignment, student, unique), a grade word with its
// codes (-2 none, -3 absent ...).
//
// What is particular to the table:
// - Files older than 9.0.0.0 hold 12-byte records without ident: each takes the next ident of
//   the counter when it is read (base file or stream).
// - A grade change or deletion may recompute its assignment's statistics (and so the teacher
//   statistics); the bulk entry (0x80380101), the clearing of every grade and the merge of a
//   teacher's file change the grades without it, then compute each assignment touched once.
// - The bulk entry takes at most 5,000 entries: a larger count, or one whose entries run past
//   the data, is refused and writes nothing. An entry of -2 deletes the student's grade, or
//   creates a grade -2 where none was.
// - 0x80380300 answers whether a grade was deleted (none: 0); 0x80380301 clears every grade and
//   recomputes every assignment (their averages -2, the teacher statistics' sums cleared).
// - A teacher's file brings only the grades of assignments of the connected teacher's services
//   that the merge marked, for students whose class at the assignment's date has a relation of
//   the assignment outside the periods closed to grade entry.
// - A base opened in repair mode keeps only the grades whose student's class at the assignment's
//   date has a relation of the assignment.
// Main thread only.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "domain/grades/KorNote.h"
#include "domain/grades/KorRelationDevoirService.h"
#include "domain/grades/KorReponsesGardees.h"
#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleNoteDEleve {
  int32_t Position;
  uint32_t Ident;
  int16_t Note;     // grade word
  uint32_t Eleve;   // ".ELE"
  uint32_t Devoir;  // ".DEV"
};
#pragma pack(pop)
static_assert(sizeof(TArticleNoteDEleve) == 18 && offsetof(TArticleNoteDEleve, Eleve) == 10);

// The most entries one bulk request may carry.
inline constexpr uint32_t NOTES_SAISIES_MAX = 5000;

// Registers the table and fills the grade hooks of the assignments, memberships and students
// (start-up; after the assignments).
void InitialiserNoteDEleve();
#define ALIAS_NOTE_D_ELEVE(X, t)                                              \
  X(t, Table, TableNoteDEleve, InitialiserNoteDEleve)                         \
  X(t, Parcourir, ParcourirNotesDEleve)                                       \
  X(t, Courant, NoteDEleveCourante, TArticleNoteDEleve)                       \
  X(t, ModifierArticle, ModifierNoteDEleve, TArticleNoteDEleve)  /* 0x0200 */  \
  X(t, ParcourirDe, ParcourirNotesDuDevoir, NotesDe, uint32_t)                 \
  X(t, ParcourirDe, ParcourirNotesDeEleve, NotesDeEleve, uint32_t)
KORVALE_DECLARER_ALIAS(ALIAS_NOTE_D_ELEVE)

// The grade of that student in that assignment becomes current.
bool RechercherNoteDEleve(uint32_t devoir, uint32_t eleve);

// ---- Changes (record numbers) ----
// 0x80380100: false when the student or the assignment is missing or the pair has a grade.
bool CreerNoteDEleve(TNote note, uint32_t eleve, uint32_t devoir, bool statistiques);
// One entry of a bulk request (record numbers, 0 for an ident the base does not hold).
struct TSaisieNote {
  TNote Note = NOTE_AUCUNE;
  uint32_t Eleve = 0, Devoir = 0;
};
// 0x80380101: true when an entry was applied; each assignment named is computed once.
bool SaisirNotesDEleves(const std::vector<TSaisieNote>& saisies);
// 0x0201: false, with no notice, when the grade equals the current one.
bool ModifierValeurNoteDEleve(TNote note, bool statistiques);
// 0x0300: the current grade; true when it was deleted.
bool SupprimerNoteDEleve(bool statistiques);
void SupprimerToutesNotesDEleve();                                // 0x0301
void SupprimerNotesDeEleve(uint32_t eleve, bool statistiques);   // every grade of the student
void SupprimerNotesSansDevoir();                                 // grades whose assignment is 0

// ---- Walks (the grade current at each call; true when a call answered true) ----
// The same with the student of each grade current too.
bool ParcourirNotesDuDevoirAvecEleve(uint32_t devoir, const std::function<bool()>& traitement);
// The student's grades whose assignment's date lies in [debut, fin], the assignment current;
// nothing when `fin` is 0.
bool ParcourirNotesEleveEntreDates(uint32_t eleve, double debut, double fin, const std::function<bool()>& traitement);
uint32_t CompterNotesDuDevoir(uint32_t devoir);
// The grades of the distinct assignments of the teacher's services.
uint32_t CompterNotesDeProfesseur(uint32_t professeur);
uint32_t CompterNotesEleveEntreDates(uint32_t eleve, double debut, double fin);
// The assignments of the service walked with `options` in which student `eleve` has a grade;
// with `classe`, only those where the student is in that class at the assignment's date.
uint32_t NombreDevoirsNotesEleveService(uint32_t service, uint32_t eleve, const TOptionsDevoirsDuService& options = {},
                                        uint32_t classe = 0);
// The grade values of an assignment.
std::vector<TNote> NotesDuDevoir(uint32_t devoir);

// ---- The report cards' tests, on the current assignment ----
// The assignment counts in the selected period: the student has a grade in it.
bool EleveADesNotesDuDevoir(uint32_t eleve);
// The student's class at the assignment's date (equal to `*classe` unless it is 0; given back)
// has a relation of the assignment in the selected period: the student has a grade in it.
bool EleveADesNotesDuDevoirDansClasse(uint32_t eleve, uint32_t* classe);
// The same condition with class `classe` (0: the student's class at the assignment's date);
// `note` receives the grade.
bool DonnerNoteDuDevoirDansClasse(uint32_t eleve, uint32_t classe, TNote& note);
// The same question for one student and class over many assignments, none made current (a
// walk of a service's assignments with `ParcourirArticlesDevoirsDuService`): what the answers
// read of the student is found once for them all.
class TNotesDevoirsDansClasse {
 public:
  TNotesDevoirsDansClasse(uint32_t eleve, uint32_t classe);
  bool Donner(uint32_t devoir, const TArticleDevoir& article, TNote& note);

 private:
  TEleveGarde garde_;
  uint32_t classe_;
  bool tables_;
};
// The same condition (any class), and the grade is real, or is the code `code`.
bool EleveANoteReelleDuDevoir(uint32_t eleve);
bool EleveANoteCodeAuDevoir(uint32_t eleve, TNote code);
inline bool EleveAbsentAuDevoir(uint32_t eleve) { return EleveANoteCodeAuDevoir(eleve, NOTE_ABSENT); }
inline bool EleveDispenseDuDevoir(uint32_t eleve) { return EleveANoteCodeAuDevoir(eleve, NOTE_DISPENSE); }
inline bool EleveNonNoteAuDevoir(uint32_t eleve) { return EleveANoteCodeAuDevoir(eleve, NOTE_NON_NOTE); }
inline bool EleveInapteAuDevoir(uint32_t eleve) { return EleveANoteCodeAuDevoir(eleve, NOTE_INAPTE); }
inline bool EleveNonRenduAuDevoir(uint32_t eleve) { return EleveANoteCodeAuDevoir(eleve, NOTE_NON_RENDU); }
// The current grade's student belongs to `classe` at its assignment's date.
bool EstEleveDeLaClasseALaDateDuDevoir(uint32_t classe);

// ---- Dates of the student's graded assignments ----
double DonnerDateDernierDevoirEleve(uint32_t eleve, double limite);  // latest <= limite; 0: none
double DonnerDatePremierDevoirEleve(uint32_t eleve, double limite);  // earliest >= limite; 2^63: none
// The same over the grades given in a service of `groupe`.
double DonnerDateDernierDevoirEleveDuGroupe(uint32_t eleve, uint32_t groupe, double limite);
double DonnerDatePremierDevoirEleveDuGroupe(uint32_t eleve, uint32_t groupe, double limite);

}  // namespace korvale
