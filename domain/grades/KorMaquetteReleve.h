#pragma once
// The transcript templates (".MRQ", table code 7, counter word 5, no request family): a label
// and the 23 display options of a student's transcript of grades. Classes name the template
// they use (".CLA" `Maquette`).
//
// What is particular to the table:
// - Every change goes through the orders of domain/orders/KorOrdresMaquetteReleve (a client's or
//   the server's own): the table answers no request code. `CreerMaquetteReleve` and
//   `SupprimerMaquetteReleveCourante` run those orders.
// - The label is unique whatever its case (key 2, 17 bytes). The standard template (labelled by
//   the translation of "KorMaquetteReleveStandard") is created after every load when missing;
//   its orders of renaming and deletion change nothing, its options change.
// - The table's items carry version 9.0.0.0. A teacher's file passes its templates over.
// - The counter word 5 is the table's slot in the base's list (no other word is named for it).
// - The transcript-appreciation screen's rows (below) live in the summary object the screen owns
//   and links here; with no screen linked every row routine does nothing.
// Main thread only.
//
// ---- Notes: Transcript templates, their screen's rows and the mock-exam periods ----
// - The templates change only through their orders; `CreerMaquetteReleve` and `SupprimerMaquetteReleveCourante` run
//   them (the server's own default row too, so a new base's standard template is made by the creation order). The
//   standard template is found by its translated label; its orders of renaming and deletion succeed and change nothing.
//   A template deleted leaves no class naming it (its field's deletion rule). The classes' standard-template hook is
//   filled by the table's start-up; the class order that names a template is domain/orders/KorOrdresClasse.
// - The transcript-appreciation screen's rows are a `std::vector` in the summary object the screen owns
//   (`TResumeReleve`), linked with `DefinirResumeReleve` while the screen is open: every row routine does nothing
//   without it. The screen lends its hidden editor through `IEditeurAppreciationReleve` (without one an
//   appreciation is one line) and its sort column and maximum length as the summary's fields. Sort keys are 32-bit
//   and sorted larger first, so the name orders (negative keys) come out ascending and the codes of an average
//   (65529 to 65535) before every real average.
// - The mock-exam relations' defaults find their period by the label a new base gives it
//   (`DonnerLibellePeriodeParDefaut`, the translation or the built-in text); the coefficients ask the relations
//   whether a free period is a mock exam of a level (`CrochetsCoefficient().PeriodeExamenBlancDuNiveau`).
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include <vector>

#include "domain/grades/KorNote.h"
#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/values/TexteCourt.h"

namespace korvale {

// The 23 options, in the order of their order classes (registration order), each with its
// index in the record: X(index, Name). `AfficherRegime` (record 6) comes before
// `AfficherRedoublant` (record 5) here, not in the record.
#define KORVALE_OPTIONS_MAQUETTE_RELEVE(X)                                                                          \
  X(0, AfficherEnteteEtablissement) X(1, AfficherAdresse) X(2, AfficherPrenomNom) X(3, AfficherPhotoEleve)          \
  X(4, AfficherNoNational) X(6, AfficherRegime) X(5, AfficherRedoublant) X(7, AfficherEtabPrecedent)                \
  X(8, AfficherAbsences) X(9, AfficherRetards) X(10, AfficherProfPrincipal) X(11, AfficherCommentaire)              \
  X(12, AfficherDate) X(13, AfficherCoefficients) X(14, AfficherMoyenneDevoirs) X(15, AfficheMoyennesAnneeEtPeriode) \
  X(16, AfficheMoyennesInfEtSup) X(17, CentrerLaMoyenne) X(18, AfficherAppreciations)                              \
  X(19, AfficherAppreciationParSousService) X(20, AfficherAppreciationPiedDeReleve)                                 \
  X(21, AppliquerOrdreMatiereBulletin) X(22, OrientationPortrait)

inline constexpr size_t NOMBRE_OPTIONS_MAQUETTE_RELEVE = 23;

// The options' indices in the record.
enum TOptionMaquetteReleve : uint8_t {
#define KORVALE_ENUMERER_OPTION(i, N) Option##N = i,
  KORVALE_OPTIONS_MAQUETTE_RELEVE(KORVALE_ENUMERER_OPTION)
#undef KORVALE_ENUMERER_OPTION
};

#pragma pack(push, 1)
struct TArticleMaquetteReleve {
  int32_t Position;
  uint32_t Ident;
  TTexteCourt<16> Libelle;
  uint8_t Options[NOMBRE_OPTIONS_MAQUETTE_RELEVE];  // 0 or 1, record order (TOptionMaquetteReleve)
};
#pragma pack(pop)
static_assert(sizeof(TArticleMaquetteReleve) == 48 && offsetof(TArticleMaquetteReleve, Options) == 25);

// Defaults of a new template, record order: the header, the address, the comment, the date, the
// coefficients and the portrait orientation shown.
inline constexpr std::array<uint8_t, NOMBRE_OPTIONS_MAQUETTE_RELEVE> OPTIONS_MAQUETTE_RELEVE_DEFAUT = {
    1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1};

// Registers the table and fills the classes' standard-template hook (start-up, after the classes).
void InitialiserMaquetteReleve();
#define ALIAS_MAQUETTE_RELEVE(X, t)                                                \
  X(t, Table, TableMaquetteReleve, InitialiserMaquetteReleve)                      \
  X(t, RechercherParIdent, RechercherMaquetteReleve)                               \
  X(t, Courant, MaquetteReleveCourante, TArticleMaquetteReleve)                    \
  X(t, Texte, DonnerLibelleMaquetteReleve, Libelle)  /* of the current template */  \
  X(t, Parcourir, ParcourirMaquettesReleve)
KORVALE_DECLARER_ALIAS(ALIAS_MAQUETTE_RELEVE)

void InitialiserArticleMaquetteReleve(TArticleMaquetteReleve& article);  // zeros and the defaults
std::string NomMaquetteReleveStandard();  // the translated label, cut to 16
bool EstMaquetteReleveStandard();         // the current template (exact comparison)
bool RechercherMaquetteReleveStandard();  // made current when found
// The standard template's record number; 0 when there is none.
uint32_t DonnerMaquetteReleveStandard();

// Through the orders: a new template (label cut to 16), made current on success.
bool CreerMaquetteReleve(std::string_view libelle);
// The current template deleted through its order; true when the order FAILED.
bool SupprimerMaquetteReleveCourante();
// The standard template when missing (after every load).
void CreerArticlesParDefautMaquetteReleve();

uint32_t DonnerNumeroMaquetteReleve(uint32_t numero);  // the ident of that record; position kept
std::string DonnerLibelleMaquetteReleveDe(uint32_t numero);  // empty when absent; position kept

// ---- A class's transcript template (the class's position kept) ----
// The class refers to a template that exists; that template becomes the current one.
bool ClasseAvecMaquetteReleve(uint32_t classe);
// The name of the class's template; empty when it has none.
void DonnerNomMaquetteReleveClasse(uint32_t classe, std::string& nom);
// The two settings of the class's template the transcripts read: its portrait orientation (1
// without template) and whether it applies the report card's subject order (0 without).
uint8_t DonnerReglageMaquetteReleveClasse(uint32_t classe);
uint8_t DonnerSecondReglageMaquetteReleveClasse(uint32_t classe);
// The first non-zero first setting among the classes; 0 when none.
uint8_t DonnerReglageMaquetteReleveClasses(const std::vector<uint32_t>& classes);

// What the orders write into the current template (slot and notice); false when refused.
bool EcrireLibelleMaquetteReleve(std::string_view libelle);
bool EcrireOptionMaquetteReleve(uint8_t option, bool valeur);

// ---- The transcript-appreciation screen's rows ----
// One row per student and service (and per sub-service when the class's template shows the
// appreciations per sub-service).
struct TLigneReleve {
  uint32_t Cle = 0;            // the sort key, compared as unsigned, larger first
  uint32_t PositionEleve = 0;  // in the students' name key (key 2)
  uint32_t Service = 0;
  uint32_t Classe = 0;               // the service's class
  uint32_t PositionSousMatiere = 0;  // 0 for a main service; else in the sub-subjects' key 2
  uint32_t Moyenne = 0;              // the 16-bit grade value zero-extended (codes 65529 to 65535)
  uint32_t DevoirsNotes = 0;         // assignments with a real grade
  uint32_t DevoirsAvecNote = 0;      // assignments with a grade while in the row's class
  uint32_t Lignes = 0;               // lines the appreciation needs
  uint8_t Principal = 0;             // a main service
  uint8_t OptionService = 0;         // the service's optional flag, for display
  uint8_t Modifiable = 0;            // the connected user may write this row's appreciation
  std::vector<std::string> Appreciation;  // its lines, owned by the row
  uint8_t ParSousService = 0;  // a main service whose class's template shows per sub-service
  uint8_t Droit = 0;           // a teacher other than a principal teacher of the class, with the right
};
// The screen's hidden editor: the lines an appreciation takes at the list's font and the width
// of its "ColAffichageAppreciation" column.
class IEditeurAppreciationReleve {
 public:
  virtual ~IEditeurAppreciationReleve() = default;
  virtual std::vector<std::string> Lignes(const std::string& texte) = 0;
};
// The screen's summary object (owned by the screen).
struct TResumeReleve {
  TNote ValeurE = NOTE_NON_DEFINIE, ValeurF = NOTE_NON_DEFINIE;  // the year's unweighted and weighted averages
  TNote MoyenneClasse = NOTE_NON_DEFINIE;
  uint32_t Professeur = 0, CoProfesseur = 0, Matiere = 0, SousMatiere = 0;
  std::vector<TLigneReleve> Lignes;  // key 1 order once built
  std::string ColonneTri;            // "ColNomEleve", "ColNomClasse", "ColNbDevoirs" ...
  IEditeurAppreciationReleve* Editeur = nullptr;  // null: one line per appreciation
  uint16_t LongueurMaxAppreciation = 255;        // the screen's setting: 210, 180 or 255
};
// The screen links its summary object when it opens and null when it closes.
void DefinirResumeReleve(TResumeReleve* resume);
TResumeReleve* DonnerResumeReleve();

void CreerTableLignesReleve();     // the summary's rows emptied (their lines freed)
void DetruireTableLignesReleve();
// The row of that student and service (key 2); null when none.
TLigneReleve* RechercherLigneReleve(uint32_t positionEleve, uint32_t service);
// The rows of `service`'s students (a group service: those of each class part) for period
// `periode`, the summary's values, the lines recomputed with `recalculerLignes`, the sort keys.
void ConstruireLignesReleve(uint32_t service, uint32_t periode, bool recalculerLignes);
// Every row's appreciation lines again: at least `minimum`.
void CalculerLignesAppreciation(uint32_t minimum, uint32_t periode);
// The summary's class average, value E and value F as texts.
void FormaterValeursReleve(std::string& moyenneClasse, std::string& valeurE, std::string& valeurF);
// The sort key of `ligne` by sort column `colonne` ("ColNomEleve" or an unknown name: the
// student's name order; "ColNomClasse"; "ColNbDevoirs"; "ColMoyenneEleve";
// "ColAffichageAppreciation"), the class's position in the classes' key 2 given. Keys are
// 32-bit: the name orders are negative so that the larger-first order lists them ascending.
uint32_t CalculerCleLigneReleve(const TLigneReleve& ligne, std::string_view colonne, uint32_t positionClasse);
// The rows' keys (a per-sub-service row takes its class, count and average from its student's
// row of the parent service) and the rows in key 1 order.
void TrierLignesReleve();

}  // namespace korvale
