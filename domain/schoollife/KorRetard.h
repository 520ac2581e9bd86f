#pragma once
// The lateness (".RET", table code 67, request family 0x45, counter word 66): each time a
// student arrived late, held by its place of the school year (its date and the start of its
// slot), with its minutes, its reason, whether it is settled, and what the family is to be told
// (letter types, due date, selections, SMS type).
//
// Invariants and rules:
//   1. A student has at most one lateness per place (key 2, student then place, unique).
//   2. Files before version 9.0 hold 56-byte records without teacher, second letter type and
//      flag (read as 0); every save writes the 72-byte layout.
//   3. A lateness is refused to a student absent at its place or with an absence still open
//      that starts before it (`DonnerConflitAbsenceRetard`).
//   4. A creation copies the reason's letter type (due at once) and, for a student with a
//      guardian, its SMS type; without a reason, the base's default lateness letter and SMS
//      types (the second and fourth of the base's letter and SMS models).
//   5. Requests 0x80450205 and 0x8045020D carry a reason and a letter type as record numbers
//      (as their clients send them); a number that designates no record refuses the request.
//   6. Deleting a student deletes its lateness; deleting a lateness runs what hangs on it
//      (`CrochetsRetard()`: dossier elements, follow-ups).
//   7. When the first week moves, every lateness moves by the days between the two first days;
//      those that fall outside the year go. Collisions are retried while a round moves one.
// Main thread only.
//
// ---- Notes: Lateness, their reasons and the attendance kept by date ----
// - The two reason tables (absences ".MOS", lateness ".MOR") share one unit, `MotifsCommuns`: the
//   default colours and the loop that makes the default rows, the import of a reason of another
//   base, the queries of the reasons in use (`TUsageMotifs`: which table names them, at which offset
//   of its record), and the letter and SMS proposed to a new absence or lateness
//   (`ProposerCourrier`) with the letter and SMS type references (`ReferenceTypeCourrier`,
//   `ExisteTypeCourrier`).
// - The lateness ask the attendance screen (its selected students, its current reason, the reason
//   its selection shares at a place) and the later tables (follow-ups, dossier elements) through
//   `TCrochetsRetard`; they fill the absences' `PlaceDernierRetardEleve` and follow the first week
//   through `CrochetsCalendrier().DecalerDonnees`.
// - The dated records name their reason in the table of their kind (".MOS" or ".MOR"): the layout
//   has its own converters over a places-only field map, and a deleted reason is cleared from them
//   through the reason tables' `MotifSupprime` hooks.
// - Whether a base keeps its attendance by date is asked of `CrochetsAbsenceDatee().BaseParDates`
//   (absent: by places); the dated unit fills the absences' after-load `ConvertirEnDates` and runs
//   the way back to places as an after-read step.
// - Choices where the description leaves room: the lateness moved into the dated table keep their
//   minutes as the record's value (the way back gives them again); the defaults of the lateness
//   reasons, like the absence reasons', are made only on an empty table, where no label can exist
//   yet; a raw half-day of a dated record counts only when the record covers some of its ranges.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/objects/Crochets.h"
#include "foundation/system/DateHeure.h"
#include "foundation/system/ListeNumeros.h"
#include "foundation/values/TexteCourt.h"

namespace korvale {

struct TImportateurAutreBase;

#pragma pack(push, 1)
struct TArticleRetard {
  int32_t Position;
  uint32_t Ident;
  uint32_t Place;
  uint32_t Eleve;        // record number in ".ELE"
  uint32_t Motif;        // record number in ".MOR", 0 = none
  uint8_t Reglee;
  uint32_t LettreType;   // record number in ".LTY", 0 = none
  uint32_t LettreType2;
  double Echeance;       // 0 no letter due, 1.0 at once
  uint8_t Selection;
  uint32_t SMSType;      // record number in ".STY", 0 = none
  uint8_t SelectionSMS;
  TTexteCourt<8> CodeEtablissement;
  uint32_t Duree;        // minutes late
  uint32_t Professeur;   // record number in ".PRO", 0 = none
  uint8_t Indicateur;
};
#pragma pack(pop)
static_assert(sizeof(TArticleRetard) == 61 && offsetof(TArticleRetard, Motif) == 16 &&
              offsetof(TArticleRetard, Echeance) == 29 && offsetof(TArticleRetard, CodeEtablissement) == 43 &&
              offsetof(TArticleRetard, Indicateur) == 60);

inline constexpr uint32_t TAILLE_FICHIER_RETARD = 72;
inline constexpr uint32_t TAILLE_FICHIER_RETARD_AVANT_9 = 56;

// What the lateness ask of the tables built later and of the attendance screen.
struct TCrochetsRetard {
  TCrochetUnique<void(uint32_t retard)> CreerSuivi{"TCrochetsRetard::CreerSuivi"};
  TCrochetUnique<void(uint32_t retard)> SupprimerElementsDossier{"TCrochetsRetard::SupprimerElementsDossier"};
  TCrochetUnique<int32_t(uint32_t retard)> CompterLettresSuivis{"TCrochetsRetard::CompterLettresSuivis"};
  TCrochetUnique<bool(uint32_t retard)> ASuiviAvecReponse{"TCrochetsRetard::ASuiviAvecReponse"};
  // The follow-ups of a lateness set aside before it goes (an opaque token; `envois`: only those
  // recording a sending, a letter type or an SMS type), and re-created on the lateness that
  // takes its place.
  TCrochetUnique<uint32_t(uint32_t retard, bool envois)> MettreSuivisDeCote{"TCrochetsRetard::MettreSuivisDeCote"};
  TCrochetUnique<void(uint32_t jeton, uint32_t retard)> RecreerSuivis{"TCrochetsRetard::RecreerSuivis"};
  // The attendance screen: its selected students (record numbers), its current lateness reason,
  // and the reason its selected students' lateness at a place share (0 when none or several).
  TCrochetUnique<std::vector<uint32_t>()> ElevesSelection{"TCrochetsRetard::ElevesSelection"};
  TCrochetUnique<uint32_t()> MotifCourant{"TCrochetsRetard::MotifCourant"};
  TCrochetUnique<uint32_t(uint32_t place)> MotifCommunSelection{"TCrochetsRetard::MotifCommunSelection"};
};
KORVALE_DECLARER_CROCHETS(TCrochetsRetard, CrochetsRetard)

void InitialiserRetard();
#define ALIAS_RETARD(X, t)                                                                                    \
  X(t, Table, TableRetard, InitialiserRetard)                                                                 \
  X(t, Courant, RetardCourant, TArticleRetard)                                                                \
  X(t, RechercherParIdent, RechercherRetard)                                                                  \
  X(t, Nombre, DonnerNombreRetards)                                                                           \
  X(t, DonnerIdent, DonnerNumeroRetard)                              /* the ident, 0 when none */             \
  X(t, Existe, LireRetard)                                           /* true when it exists; position kept */ \
  X(t, ModifierArticle, ModifierRetard, TArticleRetard)              /* 0x80450200 */                         \
  X(t, Modifier, ModifierPlaceRetard, Place, uint32_t)               /* 0x80450201 */                         \
  X(t, Modifier, ModifierRegleRetard, Reglee, uint8_t)               /* 0x80450202 */                         \
  X(t, Modifier, ModifierEcheanceRetard, Echeance, TDateTime)        /* 0x80450209 */                         \
  X(t, Modifier, ModifierSelectionRetard, Selection, uint8_t)        /* 0x8045020B */                         \
  X(t, Modifier, ModifierSMSSelectionRetard, SelectionSMS, uint8_t)  /* 0x80450210 */                         \
  X(t, Modifier, ModifierDureeRetard, Duree, uint32_t)               /* 0x80450212 */                         \
  X(t, Modifier, ModifierIndicateurRetard, Indicateur, uint8_t)      /* 0x80450215 */                         \
  X(t, SurReference, SupprimerRetardDeNumero, SupprimerRetard)       /* true when it existed */               \
  X(t, NumerosPar, RetardsDeEleve, CLE_RETARD_ELEVE_PLACE, Eleve, uint32_t)                                    \
  X(t, Positionner, PositionnerRetard)                               /* current; false when none */            \
  X(t, SupprimerListe, SupprimerTableauRetards, SupprimerRetardDeNumero)  /* 0x80450301: the list keeps those not found */ \
  X(t, Parcourir, ParcourirRetards)                                                                            \
  X(t, ParcourirDuCourant, ParcourirRetardsEleve, RetardsDeEleve, TableEleve)  /* the current student's, by place */ \
  X(t, SupprimerDe, SupprimerRetardsEleve, RetardsDeEleve, SupprimerRetard)
KORVALE_DECLARER_ALIAS(ALIAS_RETARD)

// 0x80450100 (rule 4): the establishment code kept to 8 characters. Current on success.
bool CreerRetard(uint32_t eleve, uint32_t place, uint32_t motif, uint32_t professeur, std::string_view codeEtablissement,
                 uint32_t duree);
// 0x80450204: the reason (0 or existing) with its letter type, due at once when set; the SMS
// type stays.
bool ModifierMotifRetardDuRetard(uint32_t motif);
bool ModifierLettreTypeRetard(uint32_t lettreType);          // 0x80450207
bool ModifierCourrierRetard(uint32_t lettreType, uint8_t selection, TDateTime echeance);  // 0x8045020D
bool ModifierSMSTypeRetard(uint32_t smsType);                // 0x8045020E
bool ModifierSecondeLettreTypeRetard(uint32_t lettreType);   // 0x80450213
// 0x80450205: the listed lateness take the reason; the list keeps those changed.
void ModifierMotifTableauRetards(TListeNumeros& liste, uint32_t motif);
bool SupprimerRetard();                          // 0x80450300; always false
bool SupprimerRetardsJoursNonOuvres();           // 0x80450206

// ---- Walks (positions kept; a step answering true stops) ----
bool ParcourirRetardsEleveAuJour(const std::function<bool()>& traitement, TDateTime date);

// ---- Queries of the current student ----
#define ALIAS_RETARD_COMPTES(X, t)                                                                             \
  X(t, Compter, CompterRetardsEleveEntreDates, int32_t, ParcourirRetardsEleve, EstRetardEntreDates, TDateTime, \
    TDateTime)  /* both days included */
KORVALE_DECLARER_ALIAS(ALIAS_RETARD_COMPTES)
int32_t CompterRetardsEleveSansCoursEntreDates(uint32_t eleve, TDateTime debut, TDateTime fin);
bool EleveARetardALaPlace(uint32_t place);  // the lateness found becomes current
bool EleveARetardEntrePlaces(uint32_t debut, uint32_t fin);
uint32_t DonnerRetardEleveALaPlace(uint32_t eleve, uint32_t place);  // 0 when none; position kept
uint32_t DonnerDernierRetardEleve();  // the latest place's; current; 0 when none
int64_t DonnerPlaceDernierRetardEleve(uint32_t eleve);  // -1 when none
// The earliest and latest dates of every lateness (2^63 and 0 when none).
void DonnerBornesDatesRetards(TDateTime& premier, TDateTime& dernier);
// 0 free, 1 the student is absent at the place, 2 an open absence starts before it.
int32_t DonnerConflitAbsenceRetard(uint32_t place);

// ---- The mailing screens' criteria ----
struct TCriteresRetards {
  TDateTime Premier = 0, Dernier = 0;
  bool DatesEtReglementSeulement = false;
  uint8_t Reglement = 3;  // bit 0 accepts settled lateness, bit 1 the others
  uint32_t NombreMinimum = 0;
  std::vector<uint32_t> Motifs;
  bool CourrierDu = false, CompterLettres = false, SansSuiviRepondu = false;
  uint32_t LettresMinimum = 0;
};
bool EstRetardSelonCriteres(const TCriteresRetards& criteres);
bool ParcourirRetardsEleveSelonCriteres(const TCriteresRetards& criteres, const std::function<bool()>& traitement);
#define ALIAS_RETARD_COMPTES_CRITERES(X, t)                                                      \
  X(t, CompterDe, CompterRetardsEleveSelonCriteres, int32_t, ParcourirRetardsEleveSelonCriteres, \
    const TCriteresRetards&)
KORVALE_DECLARER_ALIAS(ALIAS_RETARD_COMPTES_CRITERES)

// The lateness of every student of the current class over the dates (all of theirs), the
// student current too.
bool ParcourirRetardsClasseEntreDates(const std::function<bool()>& traitement, TDateTime debut, TDateTime fin);
// The subject of the course the student had at the current lateness's place; 0 when none.
uint32_t DonnerMatiereDuRetard();

// ---- Texts of the current lateness ----
std::string DonnerTexteDateRetard(bool avecJour);  // "lun. 01/09" or "01/09"
std::string DonnerTexteHeureRetard();
std::string DonnerTexteDureeRetard();  // "-" for none
// "de 10 <KorRetardMn> lun. 01/09-08h30" (the duration part with `avecDuree` only).
std::string DonnerTexteRetard(bool avecDuree);

// ---- The attendance screen's selection, at weekly place `placeSemaine` of `semaine` ----
// For the current student, with the screen's current reason and the connected teacher.
bool CreerRetardEleveCourant(uint32_t place, uint32_t duree);
bool SelectionARetardALaPlace(uint32_t place);
void SupprimerRetardsSelectionALaPlace(uint32_t place);
// Creates the lateness of the selection the absences allow; one message tells who was refused.
void CreerRetardsSelectionALaPlace(uint32_t place, uint32_t duree);
// A click: the selection's lateness of the current reason go, else the current reason's come.
void BasculerRetardsSelectionALaPlace(uint32_t place, uint32_t duree);

// ---- The calendar and the grid ----
void DecalerRetards(TDateTime ancienne, TDateTime nouvelle);
// `pas` the former place length in minutes, `placesParJour` the former places per day.
void ConvertirPlacesRetards(int32_t pas, int32_t placesParJour);

// After a transfer of GEP data: the GEP rows become lateness (taking what the base's former
// lateness of the same student and place had been told), then the former lateness of other
// establishments come back. The former lateness are the table as it was before the transfer.
struct TRetardGEP {
  uint32_t Eleve = 0, Motif = 0;  // record numbers
  std::string Heure;              // the time text of the row
  TDateTime Date = 0;
  uint32_t Duree = 0;
  bool Ignore = false;
};
struct TTransfertRetardsGEP {
  std::vector<TRetardGEP> Lignes;
  std::vector<TArticleRetard> Anciens;
  std::vector<uint32_t> JetonsSuivisAnciens;  // per former lateness: its follow-ups set aside (0 none)
  std::string CodeEtablissement;              // the school's, read from the GEP files
  int32_t (*CreneauDeHeure)(const std::string& heure) = nullptr;  // -1: no slot
  std::string (*CodeEtablissementEleve)(uint32_t eleve) = nullptr;
};
void RecreerRetardsApresTransfertGEP(const TTransfertRetardsGEP& transfert);

void ImporterRetard(const TArticleRetard& autre, uint32_t identifiant, TImportateurAutreBase& importateur);

}  // namespace korvale
