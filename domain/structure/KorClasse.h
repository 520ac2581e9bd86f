#pragma once
// The class table (".CLA", table code 14, family 0x13, counter word 11): the classes of the
// school year with their level, principal teachers, period division (notation 1 trimesters,
// 2 semesters, 3 continuous), council, period and period-end dates, exam, track, transcript
// template and history flag.
//
// Invariants:
//   1. Names are unique without case (key 2). Every base holds the blank class (empty name,
//      record 1 of a new base), first in keys 2 and 3; it is never made history nor deleted, and
//      the walks over keys 2 and 3 start after it.
//   2. `Active`, the spare byte and `Visible` live in memory (the first and last also in
//      mono-files): active and visible are 1 after a table-file load; the perimeter changes
//      `Visible` without notice.
// Changes that reach tables built elsewhere (services, relations, students ...) go through the
// hooks of `CrochetsClasse()`, in the fixed order of each operation.
//
// Routines work on the current record of the current base's table; by-ident and by-record forms
// keep the position. Main thread only.
//
// ---- Classes, levels, rights profiles ----
// - `TClasse` of the object model names a class reference, so the class methods of the school's
//   classes are `scolarite::TClasse` (the one sub-namespace of the domain tables).
// - What the classes read of the base parameters (school-year start, trimester and semester ends,
//   default notation, working days) comes through `CrochetsClasse().Parametres`, for the parameters
//   unit to install; without it the start is read from the parameters record (P+112), the notation
//   is 1 and the period dates 0.
// - Walks over a key where the blank record sorts first (classes' keys 2 and 3, teachers' 3 and 7)
//   skip the record with the empty name rather than "the first record", so they stay right when the
//   blank record is missing.
// - Rights readers take a teacher's record number and read both records as copies
//   (`CopierArticleXi`), so no table moves; a missing table, teacher or profile answers 0. The
//   profile family (0x6A) is served only to an administration session with the profile right.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/objects/Crochets.h"
#include "foundation/system/ListeNumeros.h"
#include "foundation/values/TexteCourt.h"
#include "netbase/domain/CrochetsDomaine.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleClasse {
  int32_t Position;
  uint32_t Ident;
  uint8_t Active;   // memory and mono-file
  uint8_t Reserve;  // memory only, always 0
  uint8_t Visible;  // memory and mono-file: within the user's perimeter
  TTexteCourt<30> Nom;
  uint8_t Notation;  // 1 trimesters, 2 semesters, 3 continuous
  uint8_t Libre1;
  uint32_t Niveau;       // ".NIV"
  uint32_t Professeur1;  // ".PRO"
  uint32_t Professeur2;  // ".PRO"
  uint8_t Option;
  uint8_t RelevePersonnalise;
  uint8_t Libre2[6];
  double DatesConseil[3];  // ranks 1 to 3
  uint8_t Historique;
  uint8_t Libre3[3];
  uint32_t Examen;   // ".EXA"
  uint32_t Filiere;  // ".FIL"
  uint8_t Libre4[4];
  double DatesPeriodes[6];  // slots 1 to 6
  uint8_t OctetsPeriodes[3];
  uint8_t Libre5[5];
  double DatesFinPeriodes[3];  // slots 1 to 3
  uint8_t IndicateursFinPeriodes[3];
  uint8_t Libre6;
  uint32_t Maquette;  // ".MRQ"
};
#pragma pack(pop)
static_assert(sizeof(TArticleClasse) == 192 && offsetof(TArticleClasse, Nom) == 11 &&
              offsetof(TArticleClasse, Niveau) == 44 && offsetof(TArticleClasse, DatesConseil) == 64 &&
              offsetof(TArticleClasse, Historique) == 88 && offsetof(TArticleClasse, DatesPeriodes) == 104 &&
              offsetof(TArticleClasse, DatesFinPeriodes) == 160 && offsetof(TArticleClasse, Maquette) == 188);

inline constexpr uint16_t TAILLE_FICHIER_CLASSE = 184;

// The base parameters the classes read: school-year start S, trimester ends T1..T3, semester
// ends S1, S2, the default notation, and whether a date is a working day (holidays included).
struct TParametresPeriodesClasse {
  double Debut = 0, T1 = 0, T2 = 0, T3 = 0, S1 = 0, S2 = 0;
  uint8_t NotationParDefaut = 1;
  std::function<bool(double date)> EstJourOuvre;  // none: Monday to Friday
};

struct TCrochetsClasse {
  // The base parameters (installed by the parameters' unit); none: the school-year start of the
  // parameters record, notation 1 and no period dates.
  TCrochetUnique<TParametresPeriodesClasse()> Parametres{"TCrochetsClasse::Parametres"};
  // Creation: the class's period-class relations; the time grid's class list.
  TCrochetsDomaine<void(uint32_t classe)> CreerRelationsPeriodes{"TCrochetsClasse::CreerRelationsPeriodes"};
  TCrochetsDomaine<void(uint32_t classe)> AjouterAGrille{"TCrochetsClasse::AjouterAGrille"};
  // A level change: families, brevet, teacher-subject relations, history, appreciations.
  TCrochetsDomaine<void(uint32_t classe, uint32_t ancien, uint32_t nouveau)> NiveauChange{"TCrochetsClasse::NiveauChange"};
  // A notation change: services, students' period data, groups, period-class relations.
  TCrochetsDomaine<void(uint32_t classe, uint8_t ancienne, uint8_t nouvelle)> NotationChangee{"TCrochetsClasse::NotationChangee"};
  // A council date change follows to the period-class relation of that rank.
  TCrochetsDomaine<void(uint32_t classe, int32_t rang, double ancienne, double nouvelle)> DateConseilChangee{"TCrochetsClasse::DateConseilChangee"};
  // Making history (in order): coefficients, results, services, group-class relations, students,
  // MEF relations, period-class relations.
  TCrochetsDomaine<void(uint32_t classe)> QuitterClasse{"TCrochetsClasse::QuitterClasse"};
  // Deletion, after what leaving deletes: courses, timetable correspondences, family relations,
  // competences, internships (registered in that order by their owners).
  TCrochetsDomaine<void(uint32_t classe)> SupprimerDependancesClasse{"TCrochetsClasse::SupprimerDependancesClasse"};
  // History records moved from a class to another.
  TCrochetsDomaine<void(uint32_t ancienne, uint32_t nouvelle)> DeplacerHistorique{"TCrochetsClasse::DeplacerHistorique"};
  TCrochetUnique<bool(uint32_t classe)> AHistorique{"TCrochetsClasse::AHistorique"};  // none: no history
  // The transcript orders (personalised flag, template); none: nothing changes.
  TCrochetUnique<bool(uint32_t classe, uint8_t valeur)> ModifierRelevePersonnalise{"TCrochetsClasse::ModifierRelevePersonnalise"};
  TCrochetUnique<bool(uint32_t classe, uint32_t maquette)> ModifierMaquetteReleve{"TCrochetsClasse::ModifierMaquetteReleve"};
  TCrochetUnique<uint32_t()> DonnerMaquetteReleveStandard{"TCrochetsClasse::DonnerMaquetteReleveStandard"};
};
KORVALE_DECLARER_CROCHETS(TCrochetsClasse, CrochetsClasse)
TParametresPeriodesClasse DonnerParametresPeriodesClasse();

void InitialiserClasse();  // registers the level table first
#define ALIAS_CLASSE(X, t)                                                            \
  X(t, Table, TableClasse, InitialiserClasse)                                         \
  X(t, SurReferenceAvec, AffecterVisibiliteClasseDeReference, AffecterVisibiliteClasse, uint8_t) \
  X(t, Courant, ClasseCourante, TArticleClasse)                                       \
  X(t, CreerParDefaut, CreerClassesParDefaut)               /* 0x80130000 */          \
  X(t, Modifier, ModifierOptionClasse, Option, uint8_t)     /* 0x80130208 */          \
  X(t, SurIdent, SupprimerClasseDeNumero, SupprimerClasse)                            \
  X(t, Parcourir, ParcourirClasses)                         /* every record, key 0 */ \
  X(t, RechercherParIdent, RechercherClasse)                                          \
  X(t, DonnerIdent, DonnerNumeroClasse)                                               \
  X(t, Existe, ExisteClasse)                                                          \
  X(t, TexteSiCourant, DonnerNomClasse, Nom)                                           \
  X(t, ReferenceRecherchee, DonnerReferenceClasse)          /* the class left current */ \
  X(t, RechercherParTexte, PositionnerClasseSurNom, 2, Nom)                            \
  X(t, CourantExiste, ClasseCouranteExiste)
KORVALE_DECLARER_ALIAS(ALIAS_CLASSE)

void InitialiserArticleClasse(TArticleClasse& article);
double DonnerDateFinPeriodeParDefaut(uint8_t notation, int32_t rang);           // rank 1 to 3
double DonnerDatePeriodeParDefaut(const TArticleClasse& classe, int32_t rang);  // slot 1 to 6

// ---- Changes (current class) ----
bool CreerClasse(std::string_view nom);  // 0x80130100: a history namesake is revived
void AffecterNiveauSelonNomClasse();
bool ModifierArticleClasse(const TArticleClasse& article, bool remplacerDoublon);  // 0x80130200
bool ModifierNomClasse(std::string_view nom);                                      // 0x80130201
bool ModifierNiveauClasse(uint32_t niveau);                                        // 0x80130202
bool ModifierPremierProfesseurPrincipalClasse(uint32_t professeur);                // 0x80130203
bool ModifierSecondProfesseurPrincipalClasse(uint32_t professeur);                 // 0x8013020F
bool ModifierProfesseursPrincipauxClasse(uint32_t premier, uint32_t second);
bool ModifierNotationClasse(uint8_t notation);  // 0x80130204
// Rank 1 to 3 (any other: false, nothing written); with `periode` the period-class relation
// of that rank follows.
bool ModifierDateConseilClasse(int32_t rang, bool periode, double date);  // 0x80130206
bool ModifierHistoriqueClasse(uint8_t valeur);                            // 0x80130207
bool PasserClasseEnHistorique();                                          // 0x8013020A
bool ModifierExamenClasse(uint32_t examen);                               // 0x80130209
bool ModifierFiliereClasse(uint32_t filiere);                             // 0x8013020D
// Slot sets: bit i selects slot i (1 to 6; 1 to 3 for the end dates, bytes and flags). Date 1.0
// gives the default, 2.0 the default only to an empty slot.
bool ModifierDatesPeriodesClasse(uint8_t ensemble, double date);              // 0x80130210
bool ModifierOctetsPeriodesClasse(uint8_t ensemble, uint8_t valeur);          // 0x80130212
bool ModifierDatesFinPeriodesClasse(uint8_t ensemble, double date);           // 0x80130214
bool ModifierIndicateursFinPeriodesClasse(uint8_t ensemble, uint8_t valeur);  // 0x80130216
bool SupprimerClasse();                                                       // 0x80130300; always false
// The new school year's cleaning step ("KorNettoyageClasse", registered with the table): every
// class, in record order, loses the year's links (its two principal teachers and its three
// council dates) and is rewritten as a whole-record change.
void NettoyerClasses();
void SupprimerToutesClasses();                          // 0x80130301
void SupprimerClasses(TListeNumeros& liste);            // 0x80130302: classes with history are made history
bool ModifierRelevePersonnaliseClasse(uint8_t valeur);  // the orders (hooks)
bool ModifierMaquetteReleveClasse(uint32_t maquette);
void AffecterMaquetteReleveStandardClasses(bool toutes);

// ---- Walks (position kept; the callback may change or delete the current class) ----
bool ParcourirClassesActivesVisibles(const std::function<bool()>& traitement);
bool ParcourirClassesVisibles(const std::function<bool()>& traitement);
bool ParcourirClassesVisiblesNonHistoriques(const std::function<bool()>& traitement);
bool ParcourirClassesDuNiveau(uint32_t niveau, const std::function<bool()>& traitement);
bool ParcourirClassesDeTroisieme(const std::function<bool()>& traitement);
// First principal teacher's classes, then second's.
bool ParcourirClassesDuProfesseurPrincipal(uint32_t professeur, const std::function<bool()>& traitement);
// The same, visible classes only.
bool ParcourirClassesVisiblesDuProfesseurPrincipal(uint32_t professeur, const std::function<bool()>& traitement);

// ---- Counts ----
#define ALIAS_CLASSE_COMPTES(X, t)                                                                                \
  X(t, Compter, DonnerNombreClasses, uint32_t, ParcourirClasses, EstClasseNommeeActive)  /* named, not history */ \
  X(t, Compter, DonnerNombreClassesVisibles, uint32_t, ParcourirClasses, EstClasseNommeeActiveVisible)            \
  X(t, CompterDe, DonnerNombreClassesActivesVisibles, uint32_t, ParcourirClassesActivesVisibles)                  \
  X(t, Compter, DonnerNombreClassesDeNotation, uint32_t, ParcourirClasses, EstClasseDeNotation, uint8_t)          \
  X(t, CompterDe, DonnerNombreClassesDuNiveau, uint32_t, ParcourirClassesDuNiveau, uint32_t)                      \
  X(t, CompterDe, DonnerNombreClassesDuProfesseurPrincipal, uint32_t, ParcourirClassesDuProfesseurPrincipal,      \
    uint32_t)
KORVALE_DECLARER_ALIAS(ALIAS_CLASSE_COMPTES)

// ---- Searches and accessors ----
bool EstClasseVierge();
std::string DonnerNomClasseDeReference(uint32_t classe);
bool EstClasseHistorique();
uint8_t DonnerNotationClasseDeReference(uint32_t classe);
// The classes whose notation in the last teachers' file read differed from the base's (not
// history in the file): their records' periods are mapped to the base's division.
bool EstClasseANotationChangeeFichierProfesseur(uint32_t classe);
std::vector<uint32_t>& ClassesANotationChangeeFichierProfesseur();
bool EstClasseAvecNotationPeriodique(uint32_t classe);
std::string DonnerTexteNotationClasse(uint32_t classe);
bool EstClasseDeQuatrieme(uint32_t classe);
bool EstClasseDeTroisieme(uint32_t classe);
bool ExisteClasseDeTroisieme();
uint32_t DonnerMaquetteReleveClasse(uint32_t classe);
std::string DonnerNomNiveauDeClasse(bool avecRang);
std::string DonnerClassesDuNiveau(uint32_t niveau);  // names, ", " between

// ---- Perimeter (memory only, no notice) ----
void MasquerToutesClasses();
void AfficherClasseCourante();
bool AffecterVisibiliteClasse(uint8_t valeur);

// `TClasse` of the object model names a class reference: the class methods of the school
// classes live in their own namespace.
namespace scolarite {
class TClasse {
 public:
  TClasse() = delete;
  static bool CopierArticle(uint32_t classe, TArticleClasse& article);
  static uint8_t DonnerNotation(uint32_t classe);
  static bool EstEnTrimestres(uint32_t classe) { return DonnerNotation(classe) == 1; }
  static bool EstEnSemestres(uint32_t classe) { return DonnerNotation(classe) == 2; }
  static bool EstEnTrimestresOuSemestres(uint32_t classe) { return EstEnTrimestres(classe) || EstEnSemestres(classe); }
  // Appends, in name order, the named classes not in history of the standard level `numero`.
  static void DonnerClassesDeNiveauStandard(int32_t numero, TListeNumeros& liste);
  static void DonnerClassesDeTroisieme(TListeNumeros& liste);
  static void DonnerClassesDeSeconde(TListeNumeros& liste);
  static void DonnerClassesDePremiere(TListeNumeros& liste);
  static void DonnerClassesDeTerminale(TListeNumeros& liste);
};
}  // namespace scolarite

void VerifierClassesApresChargement();

}  // namespace korvale
