#pragma once
// The report-card appreciations (".APS", table code 52, counter word 48, family 0x39): for a
// student, a class, a period and a kind, the appreciation written in a teaching service, the
// student's general appreciation (no service), or the class's appreciation in a service (no
// student). Kind 8 holds the student's evolution indicator, not a text.
//
// What is particular to the table:
// - Kinds: 0 the transcript's; 1 to 3 with a service the report card's three sections; 1 to 7
//   without service its text blocks; 8 without service the evolution (the text's first byte: 1
//   "+", 2 "=", 3 "-", 0 none); 9 without student the class's appreciation in a service.
// - Key 2 (deleted mark, student, class, service, period, kind) is unique: one appreciation of a
//   kind per student, class, service and period. The deleted mark is 0 in the base; a teacher's
//   file marks the appreciations its teacher deleted.
// - A creation raises the counter to the highest ident present before it takes an ident.
// - The copy request (0x80390203) names its services and periods by record number: one that
//   designates no service, or a period number that is no period, copies nothing and answers 0.
//   Its answer byte is then the copy's own result, 1 when a write failed and stopped the copy
//   (and 0 when every write succeeded, and always for a class part of a group service copied):
//   clients read it as a failure flag, not as a success.
// - The copy's target: copying the grouped services, each appreciation goes to the target's
//   attached service (sub-service or mirror) of its class; a group service as target always
//   hands it to its attached service of that class, a class part included.
// - A teachers' file whose class held another division than the base's (the class unit's
//   list) has its appreciations' periods mapped to the base's division before anything else.
// Main thread only.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "domain/grades/KorNote.h"
#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/values/TexteCourt.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleAppreciation {
  int32_t Position;
  uint32_t Ident;
  uint8_t Supprime;  // set in a teacher's file for a deleted appreciation
  uint8_t Libre[3];
  uint32_t Eleve;    // ".ELE", 0: the whole class
  uint32_t Classe;   // ".CLA"
  uint32_t Service;  // ".SER", 0: a general appreciation
  uint32_t Periode;  // ".PER"
  int32_t Genre;     // 0 to 9
  TTexteCourt<255> Texte;
};
#pragma pack(pop)
static_assert(sizeof(TArticleAppreciation) == 288 && offsetof(TArticleAppreciation, Eleve) == 12 &&
              offsetof(TArticleAppreciation, Genre) == 28 && offsetof(TArticleAppreciation, Texte) == 32);

inline constexpr int32_t GENRE_APPRECIATION_EVOLUTION = 8;
inline constexpr int32_t GENRE_APPRECIATION_CLASSE = 9;

// Registers the table and its requests, and fills the hooks of the services, periods,
// memberships and students (start-up; after them).
void InitialiserAppreciation();
#define ALIAS_APPRECIATION(X, t)                                                                              \
  X(t, Table, TableAppreciation, InitialiserAppreciation)                                                     \
  X(t, Supprimer, SupprimerAppreciation)                                    /* 0x0300; false (a walk step) */ \
  X(t, SupprimerTous, SupprimerToutesAppreciations, SupprimerAppreciation)  /* 0x0302 */                      \
  X(t, Courant, AppreciationCourante, TArticleAppreciation)                                                    \
  X(t, Parcourir, ParcourirAppreciations)                                                                      \
  X(t, ModifierArticle, ModifierAppreciation, TArticleAppreciation)         /* 0x0200, the current record */
KORVALE_DECLARER_ALIAS(ALIAS_APPRECIATION)

// "+" 1, "=" 2, "-" 3, anything else 0; and back (anything else: the empty text).
uint8_t EvolutionVersValeur(std::string_view texte);
std::string ValeurVersEvolution(uint8_t valeur);

// 0x80390100 (record numbers): nothing when the student (when given) or the class does not
// exist; kind 8 stores `EvolutionVersValeur(texte)`, the others the text cut to 255.
bool CreerAppreciation(uint32_t eleve, uint32_t classe, uint32_t service, std::string_view texte, uint32_t periode,
                       int32_t genre);
bool ModifierTexteAppreciation(std::string_view texte);          // 0x0201
bool ModifierEvolutionAppreciation(uint8_t valeur);              // 0x0202
void SupprimerAppreciationsElevesHistoriques();

// The current appreciation is empty: kind 8 without value, any other a text of blanks.
bool EstAppreciationVide();
bool EstAppreciationValide(const TArticleAppreciation& article);
// The current appreciation's period after its student's division became `decoupage` (1
// trimesters, 2 semesters, 3 continuous); the record is rewritten. Always false (a walk step).
bool AdapterPeriodeAppreciation(uint8_t decoupage);

// ---- Searches on key 2 (the record found current) ----
bool RechercherAppreciationService(uint32_t service, uint32_t eleve, int32_t genre, uint32_t periode,
                                   uint32_t classe);
bool RechercherAppreciationGenerale(uint32_t eleve, int32_t genre, uint32_t classe, uint32_t periode);

// The student has, in the service (or, with `regroupes`, one of the services grouped under it)
// and the period, an appreciation of kind 1 or more for class `classe`.
bool AAppreciationDansService(uint32_t eleve, uint32_t service, uint32_t periode, uint32_t classe,
                              bool regroupes = false);
// With a service: the teacher teaches it; without: the connected user has no restriction.
bool PeutSaisirAppreciationService(uint32_t service, uint32_t professeur);
// The appreciations whose service `professeur` teaches.
uint32_t CompterAppreciationsProfesseur(uint32_t professeur);
// The evolution shown for the current student in `service` (`affichee` 0: none): mode 0 the
// stored kind-8 appreciation of the service, 1 and 2 `DonnerEvolutionDeService`.
uint8_t DonnerEvolution(uint32_t service, uint32_t classe, TNote courante, uint8_t affichee, uint8_t mode,
                        TNote moyenneClasse);

// ---- Walks (position kept) ----
bool ParcourirAppreciationsDeService(uint32_t service, const std::function<bool()>& traitement);
bool ParcourirAppreciationsDeEleve(uint32_t eleve, const std::function<bool()>& traitement);
bool ParcourirAppreciationsDePeriode(uint32_t periode, const std::function<bool()>& traitement);
bool ParcourirAppreciationsGeneralesDeEleve(uint32_t eleve, const std::function<bool()>& traitement);
// The class appreciations (no student, no service) of the class, in key 2 order.
bool ParcourirAppreciationsDeClasse(uint32_t classe, const std::function<bool()>& traitement);

// ---- The copy of a service's appreciations (request 0x80390203) ----
struct TDataCopieAppreciation {
  int32_t AvecServiceSource = 0, AvecServicesRegroupes = 0, ServiceSource = 0, PeriodeSource = 0, ServiceCible = 0,
          PeriodeCible = 0;
};
// Six integers each followed by "$$", from the second character on; a value without "$$" after
// it is not read. `PeriodeSource` starts at the selected period. Throws the conversion error of
// an invalid number.
TDataCopieAppreciation AnalyserParametresCopieAppreciation(std::string_view parametres);
// True when a write failed and stopped the copy; false for a copy refused (an unknown service or
// period) without anything written.
bool CopierAppreciations(const TDataCopieAppreciation& copie, bool* refusee = nullptr);

// ---- The evolution indicator (0 none, 1 "+", 2 "=", 3 "-") ----
// Only for the selected periods 2, 3 and 5; the tolerance is the class's report-card value D.
// Mode 0: the stored kind-8 appreciation; 1: the student's averages; 2: relative to the class.
uint8_t DonnerEvolutionDeClasse(uint32_t classe, TNote courante, TNote precedente, uint8_t mode,
                                TNote moyenneClasse);
uint8_t DonnerEvolutionDeService(uint32_t eleve, uint32_t classe, uint32_t service, uint8_t mode,
                                 TNote moyenneClasse, TNote courante);

}  // namespace korvale
