#pragma once
// The students' visits to the infirmary (class table "PASSAGEINFIRMERIE", class
// TNetPassageInfirmerie, ident counter word 149): who came, when he left his class and when he
// went back, who accompanied him, the symptom (KorSymptomeMedical) and act (KorActeMedical),
// the intervention's type and outcome, whether he was out of a course, and a comment kept as a
// long text (KorTexteLong).
//
// Files:
//   - from base files 10.0.0.0 the slice is ".IFI" (48-byte records: every field);
//   - before, it was ".INF" (112 bytes, versioned class TNetPassageInfirmerie9_0_0): no symptom,
//     act, type, outcome nor out-of-course flag, and the comment as a short string of up to 83
//     characters at offset 28, which becomes a long-text chain when read;
//   - the mono-file carries the visits under ".INF" (slot 149) in the same layouts.
//
// Invariants:
//   1. A student has at most one visit per departure time (key 3, student then departure).
//   2. A return of 0 means "not yet known": such a visit is a point in time for the overlap
//      checks, and the grid adjustment moves its departure into the day's grid rather than
//      deleting it (a return of 0 is no time of day).
//   3. A visit goes with its student (`DonneesEleveSupprimees`); a deleted accompanying student
//      is cleared from the visits he accompanied; a deleted visit takes its comment's chain.
//   4. The verification deletes a visit whose student is gone and clears an accompanying
//      student that is gone.
// Changes go through the generated orders of domain/orders/OrdresKor_PassageInfirmerie (coded
// results of module 167), sent by the routines below; each takes an optional result (a failure
// starts it or joins it, so a caller gathers several) and a genre (0 execute, 1 check only, 2 on
// arrays: check every record first). Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/objects/ResultatParCode.h"
#include "foundation/system/DateHeure.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticlePassageInfirmerie {
  int32_t Position;
  uint32_t Ident;
  uint32_t NumeroEleve;  // ".ELE", never 0 in a sound record
  uint8_t Libre12[4];
  double HeureDepart;
  double HeureRetour;             // 0: not yet known
  uint32_t NumeroAccompagnateur;  // ".ELE", 0: none
  uint32_t NumeroCommentaire;     // first piece of a long text (".TLG"), 0: none
  uint8_t HorsCours;              // 0/1: no course of the student at the departure
  uint8_t Libre41[3];
  uint32_t NumeroSymptomeMedical;  // ".SYM", 0: none
  uint32_t NumeroActeMedical;      // ".ACM", 0: none
  uint8_t TypeIntervention;        // 0 none, 1 brief, 2 prolonged, 3 temporary
  uint8_t IssueIntervention;       // 0 none, 1 hospitalisation, 2 back to class, 3 back home
  uint8_t Libre54[2];
};
#pragma pack(pop)
static_assert(sizeof(TArticlePassageInfirmerie) == 56);
static_assert(offsetof(TArticlePassageInfirmerie, HeureDepart) == 16 &&
              offsetof(TArticlePassageInfirmerie, NumeroCommentaire) == 36 &&
              offsetof(TArticlePassageInfirmerie, NumeroSymptomeMedical) == 44 &&
              offsetof(TArticlePassageInfirmerie, TypeIntervention) == 52);

inline constexpr uint32_t MODULE_PASSAGE_INFIRMERIE = 167;
inline constexpr int32_t COMPTEUR_PASSAGE_INFIRMERIE = 149;

// Registers the table, its orders, its steps of a student's deletion and its date range.
void InitialiserPassageInfirmerie();
#define ALIAS_PASSAGE_INFIRMERIE(X, t)                                                         \
  X(t, Table, TablePassageInfirmerie, InitialiserPassageInfirmerie)                            \
  X(t, Courant, PassageInfirmerieCourant, TArticlePassageInfirmerie)                           \
  X(t, RechercherParIdent, RechercherPassageInfirmerie)                                        \
  X(t, DonnerReference, DonnerReferencePassageInfirmerie)             /* 0 when none */        \
  X(t, DonnerIdent, DonnerNumeroPassageInfirmerie)                    /* ident, 0 when none */ \
  X(t, Existe, ExistePassageInfirmerie)                                                         \
  X(t, Parcourir, ParcourirPassagesInfirmerie)
KORVALE_DECLARER_ALIAS(ALIAS_PASSAGE_INFIRMERIE)

// ---- Lookups ----
// Of the current visit: the course its student had at the departure's place (0: none), and
// that course with its class and group.
uint32_t DonnerCoursPassageInfirmerie();
void DonnerInfosCoursPassageInfirmerie(uint32_t& cours, uint32_t& classe, uint32_t& groupe);
// The subject of the first course of the student's classes (whatever the membership dates),
// else of his groups, that holds the departure's place that week, cancelled or not; 0: none.
uint32_t DonnerMatierePassageInfirmerie();
std::string DonnerLibelleMatierePassageInfirmerie();  // empty when none
// "Le dd/mm de hhhnn à hhhnn", or "Le dd/mm à hhhnn" without return (translated pieces).
std::string DonnerTexteDatePassageInfirmerie();
// "?" without return; else the duration as hours and minutes ("1h15").
std::string DonnerTexteDureePassageInfirmerie();
// The comment; with `uneLigne` every "\r\n" becomes " ".
std::string DonnerCommentairePassageInfirmerie(bool uneLigne);
std::string DonnerLibelleTypeIntervention(uint8_t type);    // empty for 0 or an unknown value
std::string DonnerLibelleIssueIntervention(uint8_t issue);  // the same
// "Ident = n;Elève = Nom Prénom;Heure début = dd/mm hh:nn;" (the verifiers' text).
std::string DecrirePassageInfirmerie(const TArticlePassageInfirmerie& passage);

// ---- Walks (the next record fixed before each call, so a call may change or delete the visit
// it is given; `traitement` answering true stops; the position is kept) ----
// The student's visits by departure (key 3).
bool ParcourirPassagesInfirmerieDeEleve(uint32_t eleve, const std::function<bool()>& traitement);
bool ParcourirPassagesInfirmerieEleve(const std::function<bool()>& traitement);  // the current student
// The visits whose field `champ` (a reference: symptom, act, accompanying student) is `numero`.
std::vector<uint32_t> DonnerPassagesInfirmerieParReference(uint32_t TArticlePassageInfirmerie::*champ,
                                                           uint32_t numero);
std::vector<uint32_t> DonnerPassagesInfirmerieDeSymptome(uint32_t symptome);
std::vector<uint32_t> DonnerPassagesInfirmerieDeActe(uint32_t acte);
std::vector<uint32_t> DonnerPassagesInfirmerieDAccompagnateur(uint32_t eleve);
// The current student's visits with departure >= debut and return <= fin (a visit without
// return counts when its departure is not before debut).
#define ALIAS_PASSAGE_INFIRMERIE_COMPTES(X, t)                                                        \
  X(t, Compter, CompterPassagesInfirmerieEleveEntreDates, uint32_t, ParcourirPassagesInfirmerieEleve, \
    EstPassageInfirmerieEntreDates, TDateTime, TDateTime)
KORVALE_DECLARER_ALIAS(ALIAS_PASSAGE_INFIRMERIE_COMPTES)
// premier = 2^63 and dernier = 0, then lowered to the earliest departure and raised to the
// latest return.
void DonnerBornesPassagesInfirmerie(TDateTime& premier, TDateTime& dernier);
// A visit as two bases hold it (bases by index): none when they agree, else one TErreur
// "Différence repérée sur l'article d'Ident = n" with one item per differing field.
TResultat* ComparerPassagesInfirmerie(const uint8_t* article1, int32_t base1, const uint8_t* article2, int32_t base2);

// ---- Through the orders (true on success) ----
// The table then positioned on the new visit.
bool CreerPassageInfirmerie(uint32_t eleve, TDateTime depart, uint8_t genre = 0,
                            IPtr<IResultatParCode>* resultat = nullptr);
// A visit of student `eleve` from the start of `place` to the end of `dernierePlace` (0: the end
// of the student's course at that place, else of the place itself).
bool CreerPassageInfirmerieAUnePlace(uint32_t eleve, int32_t place, int32_t dernierePlace, uint8_t genre = 0,
                                     IPtr<IResultatParCode>* resultat = nullptr);
// On the current visit; the time changes are checked first (refused: false, no order sent).
bool ModifierHeureDepartPassageInfirmerie(bool sansVerification, TDateTime depart, uint8_t genre = 0,
                                          IPtr<IResultatParCode>* resultat = nullptr);
bool ModifierHeureRetourPassageInfirmerie(TDateTime retour, uint8_t genre = 0,
                                          IPtr<IResultatParCode>* resultat = nullptr);
bool ModifierAccompagnateurPassageInfirmerie(uint32_t eleve, uint8_t genre = 0,
                                             IPtr<IResultatParCode>* resultat = nullptr);
// `reference`: the comment's current first piece (0: none); an empty text deletes it.
bool ModifierCommentairePassageInfirmerie(uint32_t reference, const std::string& texte, uint8_t genre = 0,
                                          IPtr<IResultatParCode>* resultat = nullptr);
bool ModifierHorsCoursPassageInfirmerie(bool horsCours, uint8_t genre = 0, IPtr<IResultatParCode>* resultat = nullptr);
bool ModifierSymptomeMedicalPassageInfirmerie(uint32_t symptome, uint8_t genre = 0,
                                              IPtr<IResultatParCode>* resultat = nullptr);
bool ModifierActeMedicalPassageInfirmerie(uint32_t acte, uint8_t genre = 0, IPtr<IResultatParCode>* resultat = nullptr);
bool ModifierTypeInterventionPassageInfirmerie(uint8_t type, uint8_t genre = 0,
                                               IPtr<IResultatParCode>* resultat = nullptr);
bool ModifierIssueInterventionPassageInfirmerie(uint8_t issue, uint8_t genre = 0,
                                                IPtr<IResultatParCode>* resultat = nullptr);
bool SupprimerPassageInfirmerie(bool forcer = false, uint8_t genre = 0, IPtr<IResultatParCode>* resultat = nullptr);
// The forms on a visit given by record number (absent: code 3 with that number).
bool ModifierHeureDepartPassageInfirmerieDeReference(uint32_t passage, TDateTime depart, uint8_t genre = 0,
                                                     IPtr<IResultatParCode>* resultat = nullptr);
bool ModifierHeureRetourPassageInfirmerieDeReference(uint32_t passage, TDateTime retour, uint8_t genre = 0,
                                                     IPtr<IResultatParCode>* resultat = nullptr);
bool ModifierAccompagnateurPassageInfirmerieDeReference(uint32_t passage, uint32_t eleve, uint8_t genre = 0,
                                                        IPtr<IResultatParCode>* resultat = nullptr);
bool SupprimerPassageInfirmerieDeReference(uint32_t passage, bool forcer = false, uint8_t genre = 0,
                                           IPtr<IResultatParCode>* resultat = nullptr);
// Array forms: `passages` then holds the visits changed (the failures leave it).
bool ModifierAccompagnateurPassagesInfirmerie(std::vector<uint32_t>& passages, uint32_t eleve, uint8_t genre = 0,
                                              IPtr<IResultatParCode>* resultat = nullptr);
bool SupprimerPassagesInfirmerie(const std::vector<uint32_t>& passages, uint8_t genre = 0,
                                 IPtr<IResultatParCode>* resultat = nullptr);
bool SupprimerTousLesPassagesInfirmerie(uint8_t genre = 0, IPtr<IResultatParCode>* resultat = nullptr);

// ---- Checks of the current visit's times ----
// A departure moved to `nouveau` sweeps over no other visit of the student and, when the visit
// has a return, does not pass it.
bool EstHeureDepartPassageInfirmerieValide(TDateTime actuel, TDateTime nouveau);
// A return cleared (0) or unchanged is valid; any other is at or after the departure (also when
// the visit had none: a return before the departure is no visit); moved later it sweeps over no
// other visit of the student.
bool EstHeureRetourPassageInfirmerieValide(TDateTime actuel, TDateTime nouveau);
// Another visit of the current visit's student overlaps (avant, apres), strictly; the
// `AvecLecture` form makes that visit current.
bool ExisteAutrePassageInfirmerieEleveEntre(TDateTime avant, TDateTime apres);
bool ExisteAutrePassageInfirmerieEleveEntreSansLecture(TDateTime avant, TDateTime apres);
// Any visit of the current student overlaps (avant, apres).
bool ExistePassageInfirmerieEleveEntre(TDateTime avant, TDateTime apres);

// ---- At a place of the grid ----
// The current student's first visit (by departure) that overlaps `place`, made current.
bool RechercherPassageInfirmerieEleveALaPlace(int32_t place);
bool ExistePassageInfirmerieElevesALaPlace(const std::vector<uint32_t>& eleves, int32_t place);
// When one of the students has a visit at the place, each loses his first one there; otherwise
// each gets one at the place.
void BasculerPassagesInfirmerieALaPlace(const std::vector<uint32_t>& eleves, int32_t place);
// Every visit brought inside its day's grid: a departure before the first place moves to it
// (the visit goes when its return is before it too), a return after the last place moves to
// it (the visit goes when it departs after it).
void RecalerPassagesInfirmerieSurGrille();

}  // namespace korvale
