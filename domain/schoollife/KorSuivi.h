#pragma once
// The follow-ups (".SUI", table code 102, counter word 103, family 0x66): how the school dealt
// with one absence, lateness, student event, meal absence or boarding absence: the sending (an
// action, the staff member, when, the family member reached), the answer (the same four), a
// comment, the letter or SMS type used, and whether the matter is settled.
//
// Invariants:
//   1. `Source` is a record number in the table of `GenreSource`, one mapping for every routine:
//      0 ".ABE", 1 ".RET", 2 ".EVE", 3 ".ABR", 4 ".ABI"; a kind above 4 names no table and its
//      source is carried as it stands. A source table no unit serves keeps its ident.
//   2. Key 2 (kind, source, the two actions, letter and SMS types, sending staff, date, contact,
//      comment, answer staff, date, contact) is unique: `Regle`, `Indicateur`, `Complement` and
//      `RepereCourrier` do not tell two follow-ups apart, and a source has one empty follow-up.
//   3. A creation naming actions needs one of them to exist. Base files older than 10.0.0.0 hold
//      200-byte records (short contacts, kinds 0 to 3), read only; files are written in 328 bytes.
//   4. Removing the letter type empties `RepereCourrier` too.
//   5. An import keeps a reference that is 0 as 0 (a follow-up without an answer is imported).
//   6. A deleted absence, lateness, student event, meal absence (whatever its meals' state) or
//      boarding absence takes its follow-ups: the description's reference by kind
//      (`ReferenceParGenre`), applied by the engine's deletion (an absence's routine runs it first,
//      through its hook; a meal absence's, before its canteen counts).
// The walks, counts and bulk operations below work on the current base, the position kept.
// What the follow-ups ask of tables built later (letter kinds, meal states, SMS recipients, the
// orphan clean-up request) comes through `CrochetsSuivi()`; absent, none. Main thread only.
//
// ---- Notes: Follow-ups, their actions, categories and event types ----
// - Four plain tables: the categories (".CAT") and their event types (".EVT", which the student
//   events name), the actions (".ADS") and the follow-ups (".SUI"). Their defaults (four categories
//   with colours, sixteen event types, six actions in each list) are made by `CreerParDefaut`, which
//   a plain table runs after every load too: a default whose label is missing comes back, the others
//   fail on the unique label key. The event types of a base that has some gain only the course
//   exclusion.
// - A follow-up's source is a record number in the table of its kind, one mapping for every routine
//   (`ExtensionSourceSuivi`: 0 ".ABE", 1 ".RET", 2 ".EVE", 3 ".ABR", 4 ".ABI"); the field is a value
//   and the layouts' converters translate it, a source table no unit serves keeping its ident.
// - The follow-ups fill the hooks the absences, lateness and student events left
//   (`CrochetsAbsence()`, `CrochetsRetard()`, `CrochetsEvenementEleve()`); what they need of later
//   tables (letter kinds, validated meals, SMS recipients, the orphan clean-up request) is
//   `CrochetsSuivi()`. Follow-ups set aside while a record is re-created are kept in memory by token.
// - An action's order is in memory and in mono-files only (`DispositionsMonoFichier`); a change of
//   order alone writes the table, without bracket nor notice. A deleted action is cleared from the
//   follow-ups (its field's deletion rule in its cascade). The list cell's image is
//   `DonnerIconeActionDeSuivi` (an exact label of a default action, else the code).
// - Choices where the description leaves room: an import keeps a reference that is 0 as 0 (only a
//   source must translate); the settled flag of a source without follow-ups is 0; a field change
//   naming a reference that does not exist is refused as everywhere (the engine's rule), the letter
//   type's change (0x80660208) turning an unknown ident into 0.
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
struct TArticleSuivi {
  int32_t Position;
  uint32_t Ident;
  uint32_t Source;  // in the table of `GenreSource`
  TTexteCourt<24> Complement;
  uint32_t LettreType;  // ".LTY"
  uint32_t SMSType;     // ".STY"
  TTexteCourt<50> Commentaire;
  uint8_t Regle;
  uint8_t GenreSource;  // TGenreSourceSuivi
  uint8_t Indicateur;
  uint32_t ActionEnvoi;  // ".ADS"
  uint32_t AgentEnvoi;   // ".AGE"
  double DateEnvoi;
  TTexteCourt<80> InterlocuteurEnvoi;
  uint32_t ActionReponse;  // ".ADS"
  uint32_t AgentReponse;   // ".AGE"
  double DateReponse;
  TTexteCourt<80> InterlocuteurReponse;
  TTexteCourt<12> RepereCourrier;
};
#pragma pack(pop)
static_assert(sizeof(TArticleSuivi) == 306 && offsetof(TArticleSuivi, DateEnvoi) == 107 &&
              offsetof(TArticleSuivi, RepereCourrier) == 293);

enum TGenreSourceSuivi : uint8_t {
  GSS_Absence = 0,
  GSS_Retard = 1,
  GSS_EvenementEleve = 2,
  GSS_AbsenceRepas = 3,
  GSS_AbsenceInternat = 4
};
// The table of a kind of source; null above 4.
const char* ExtensionSourceSuivi(uint8_t genre);

inline constexpr uint32_t TAILLE_FICHIER_SUIVI = 328;
inline constexpr uint32_t TAILLE_FICHIER_SUIVI_AVANT_10 = 200;

struct TCrochetsSuivi {
  // The kind byte of a letter type (record number); absent: 0.
  TCrochetUnique<uint8_t(uint32_t lettreType)> GenreLettreType{"TCrochetsSuivi::GenreLettreType"};
  // Whether one of the two meals of a meal absence (record number) has the validated mark.
  TCrochetUnique<bool(uint32_t absenceRepas)> RepasValide{"TCrochetsSuivi::RepasValide"};
  // The recipients of the current student's SMS (at most 20 texts).
  TCrochetUnique<std::vector<std::string>()> DestinatairesSMSEleveCourant{"TCrochetsSuivi::DestinatairesSMSEleveCourant"};
  // The networked base asks for the removal of orphan records after its load.
  TCrochetUnique<bool()> SuppressionOrphelinsDemandee{
      "TCrochetsSuivi::SuppressionOrphelinsDemandee",
      TRempliParRien{"absent, the networked base asks for no removal of orphan follow-ups after its load"}};
};
KORVALE_DECLARER_CROCHETS(TCrochetsSuivi, CrochetsSuivi)

void InitialiserSuivi();
#define ALIAS_SUIVI(X, t)                                                                                       \
  X(t, Table, TableSuivi, InitialiserSuivi)                                                                     \
  X(t, Nombre, DonnerNombreSuivis)                                                                              \
  X(t, Modifier, ModifierRegleSuivi, Regle, uint8_t)                   /* 0x80660201 */                         \
  X(t, Modifier, ModifierDateEnvoiSuivi, DateEnvoi, TDateTime)         /* 0x80660206 */                         \
  X(t, Modifier, ModifierActionReponseSuivi, ActionReponse, uint32_t)  /* 0x80660209 */                         \
  X(t, Supprimer, SupprimerSuivi)                                      /* 0x80660300, the current one; false */ \
  X(t, SurReference, SupprimerSuiviDeReference, SupprimerSuivi)        /* whether it existed */                 \
  X(t, Parcourir, ParcourirSuivis)                                     /* all, record order */                  \
  X(t, Courant, SuiviCourant, TArticleSuivi)                                                                    \
  X(t, ModifierArticle, ModifierSuivi, TArticleSuivi)  /* 0x80660200, the current one */
KORVALE_DECLARER_ALIAS(ALIAS_SUIVI)

// ---- Creation, changes, deletion ----
// 0x80660100: a copy of `article` with a new ident; refused when it names actions of which none
// exists, or on key 2. Answered with the success and the new ident.
bool CreerSuivi(const TArticleSuivi& article);
// The empty follow-up of record `source` of kind `genre` (a meal absence: only when one of its
// meals is validated).
bool CreerSuiviVide(uint8_t genre, uint32_t source);
void CreerSuiviAbsenceCourante();
void CreerSuiviRetardCourant();
void CreerSuiviEvenementEleveCourant();
void CreerSuiviAbsenceRepasCourante();
bool ModifierCommentaireSuivi(std::string_view texte);
bool ModifierLettreTypeSuivi(uint32_t lettreType);  // 0x80660208; 0 empties `RepereCourrier` too
bool ModifierSMSTypeSuivi(uint32_t smsType);        // 0x8066020D

// ---- Walks, searches, counts ----
// Which follow-ups of a source a walk keeps, by the kind of their letter type (none reads 0).
enum class TFiltreLettres : uint8_t { Toutes, Lettres14A16, AutresLettres, Lettres0A2 };
bool ParcourirSuivisEvenementsEleves(const std::function<bool()>& traitement);
// The follow-ups of record `source` of kind `genre` in key 2 order, each current in turn.
bool ParcourirSuivisDeSource(uint8_t genre, uint32_t source, TFiltreLettres filtre,
                             const std::function<bool()>& traitement);
// The same for the current record of the kind's table.
bool ParcourirSuivisSourceCourante(uint8_t genre, TFiltreLettres filtre, const std::function<bool()>& traitement);
bool ParcourirSuivisAbsenceCourante(const std::function<bool()>& traitement);
bool ParcourirSuivisRetardCourant(const std::function<bool()>& traitement);
bool ParcourirSuivisEvenementEleveCourant(const std::function<bool()>& traitement);
uint32_t DonnerPremierSuiviDeSource(uint32_t source, uint8_t genre);  // 0: none
// The `Regle` of the first follow-up of the source; 0 when it has none.
uint8_t EstSuiviDeSourceRegle(uint8_t genre, uint32_t source);
// Some follow-up of the source has a letter or SMS type and an answer.
bool SourceASuiviAvecReponse(uint8_t genre, uint32_t source);
uint32_t CompterSuivisDeSource(uint8_t genre, uint32_t source, TFiltreLettres filtre = TFiltreLettres::Toutes,
                               bool avecActionSeulement = false);
uint32_t CompterSuivisAbsenceCourante();
uint32_t CompterSuivisRetardCourant();
// The follow-ups of the source with a letter type, without those of letter kinds 13 to 16 and 21
// when `sansCertaines`; 0 for a kind above 4.
uint32_t CompterLettresSuivisEvenement(uint8_t genre, uint32_t source, bool sansCertaines);
uint32_t CompterSuivisSMSDeSource(uint8_t genre, uint32_t source);
// The latest follow-up (greatest `DateEnvoi` above 0, the first in key 2 order on a tie) among
// those of the walk that have a letter or SMS type (`courrier`) or a sending action; 0: none.
uint32_t DonnerDernierSuiviDeSource(uint8_t genre, uint32_t source, TFiltreLettres filtre, bool courrier);
uint32_t DonnerDernierSuiviActionRetardCourant();

// ---- Bulk changes ----
void SupprimerListeSuivis(const std::vector<uint32_t>& numeros);
void SupprimerSuivisDeSource(uint8_t genre, uint32_t source);  // collected first, then deleted
void SupprimerSuivisAbsenceCourante();
void SupprimerSuivisRetardCourant();
void SupprimerSuivisSansSource();  // the after-load clean-up
// The current follow-up: deleted when it has no sending action, else its answer cleared.
void AnnulerReponseSuivi();
// The non-empty follow-ups of absence `de` created again on absence `vers` (new idents).
void CopierSuivisAbsence(uint32_t de, uint32_t vers);
// Copies of the follow-ups of a source worth keeping (`envois`: with a sending action, a letter
// or an SMS type; else every one), and their re-creation on a source of the same kind.
std::vector<TArticleSuivi> CopierSuivisDeSource(uint8_t genre, uint32_t source, bool envois);
void RecreerSuivisSurSource(const std::vector<TArticleSuivi>& suivis, uint32_t source);
// Re-creates each record whose source exists in the table of its kind.
void RecreerSuivisDepuisTable(const std::vector<TArticleSuivi>& suivis);
// The follow-up of one SMS sent (the SMS action, the connected user's staff member, now).
bool EnregistrerSMSEnvoye(uint8_t genre, uint32_t source, uint32_t smsType, std::string_view destinataire);
void EnregistrerSMSEnvoyesEleve(uint8_t genre, uint32_t source, uint32_t smsType);
// The import of a follow-up of another base (absences and lateness only).
bool ImporterSuivi(const TArticleSuivi& autre, TImportateurAutreBase& importateur);

}  // namespace korvale
