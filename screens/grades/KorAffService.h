// KorAffService: the model behind the lists of teaching services, the part of it that needs no
// base and no window: the rows and their display order, the column names of the sort, the
// active-periods text and its score, the cell texts and the "Max minus" sort numbers.
//
// - A row (`TLigneService`) carries ranks (the place of a record in its table's name order, 0
//   for none) so that comparing ranks orders rows by names; the list shows rows in the order of
//   `ComparerLignesService`: the two sort columns, then grouped by reference service with the
//   principal row first.
// - Sort numbers are built so that larger values sort first in an ascending order: `Max` minus
//   the value. They are computed in 64 bits and brought back into 32 bits explicitly, so a large
//   value never wraps round to the other end of the order.
// - The active-periods score keeps "all periods" strictly first and "none" strictly last,
//   whatever the other texts and however many additional periods the base has.
// Texts are UTF-8. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/ui/Graphics.h"
#include "toolkit/ui/ImgList.h"
#include "ui/lists/LumStringList.h"

namespace korvale {

inline constexpr int32_t MAX_CLE_SERVICE = 2147483647;
inline constexpr int32_t MIN_CLE_SERVICE = -2147483647 - 1;

// One row of a list of teaching services.
struct TLigneService {
  bool Principale = false;
  int32_t CleTri1 = MIN_CLE_SERVICE;
  int32_t CleTri2 = MIN_CLE_SERVICE;
  std::string TexteTri1;  // at most 40 characters
  std::string TexteTri2;
  uint32_t Service = 0;
  uint32_t RangMatiere = 0;
  uint32_t RangMatiereLibelle = 0;
  uint32_t RangSousMatiere = 0;
  uint32_t RangClasse = 0;
  uint32_t RangGroupe = 0;
  uint32_t RangProfesseur = 0;
  uint32_t ServiceReference = 0;
  uint32_t RangReferenceSRM = 0;
  uint32_t RangMatiereReference = 0;
  uint32_t RangClasseReference = 0;
  uint32_t RangGroupeReference = 0;
  uint32_t RangProfesseurReference = 0;
  uint32_t NombreClasses = 0;
  uint32_t NombreDevoirsPeriode = 0;
  uint32_t NombreDevoirsAffiches = 0;
  uint32_t NombreSousServices = 0;
  uint32_t NombreServicesLies = 0;
  uint32_t NombreServicesClasseCouvrants = 0;
  uint32_t NombreServicesRegroupesLies = 0;
  uint32_t ServiceLie = 0;
  bool CoEnseignement = false;
  int32_t NombreDevoirsEleves = -2;
  int16_t CoefficientSousService = -2;  // fixed point (high byte units, low byte hundredths); -2 none, -1 differing
  int16_t CoefficientGeneral = 256;
  bool Facultatif = false;
  bool CoefficientSousServiceApplicable = false;
  bool CoefficientGeneralModifiable = false;
  bool CoefficientSousServiceDivers = false;
  bool CoefficientGeneralDivers = false;
  bool Inactif = false;
};

// The display order of the rows (negative, 0, positive): sort number 1, text 1 (case-insensitive),
// number 2, text 2, the reference service's subject, group, class and teacher ranks, principal
// rows first, the reference service, then the row's own subject, class, group, teacher and
// sub-subject ranks. Two rows comparing 0 are the same row: the second one is not added.
int ComparerLignesService(const TLigneService& a, const TLigneService& b);

// ---- Columns ----
// The column names of a service list; the number is the value provider's.
enum TColonneService : int32_t {
  ColServiceBidon,
  ColServiceMatiere,
  ColServiceSousMatiere,
  ColServiceEleve,
  ColServiceGroupe,
  ColServiceProfesseur,
  ColServiceFacultatif,
  ColServiceCoefficientMatiere,
  ColServiceNombreDevoirs,
  ColServiceVolumeHoraire,
  ColServiceCoefficientGeneral,
  ColServicePeriodesActives,
  ColServiceJeuCoefficient,
  NombreColonnesService
};
std::string_view NomColonneService(TColonneService colonne);

// A sort column named: a named column of the table, or the coefficient column of one period
// ("C" and the period number).
struct TColonneTriService {
  bool Periode = false;      // a period coefficient column
  int32_t Numero = -1;       // column number, or period number; -1 for a name that is neither
};
TColonneTriService AnalyserColonneTriService(std::string_view nom);
// The two names as the sort stores them: cut to 30 characters, and both replaced by the subject
// and class columns when either is empty.
void NormaliserColonnesTriService(std::string& colonne1, std::string& colonne2);

// `Max` minus `valeur`, computed in 64 bits and kept within the 32-bit range.
int32_t CleMaxMoins(int64_t valeur);
// The number of the assignments column: `Max` minus (assignments in the period x 1000 + all).
int32_t CleNombreDevoirs(uint32_t devoirsPeriode, uint32_t devoirsTotal);

// ---- Active periods ----
// One period setting of a service, as the active-periods text reads it.
struct TPeriodeService {
  enum TGenre : uint8_t { Trimestre, Semestre, Annee, Autre } Genre = Autre;
  int32_t Place = 1;        // 1-based place of the period in its division
  std::string Libelle;      // for any other period
  bool Active = false;
};
// The text of the active periods ("T1,2  S1  AC  Label"), `toutes` when every setting is active,
// `aucune` when the text is empty.
std::string TextePeriodesActives(const std::vector<TPeriodeService>& periodes, const std::string& toutes,
                                 const std::string& aucune);
// The sort number of that text: `MIN_CLE_SERVICE` for `toutes`, `MAX_CLE_SERVICE` for `aucune`,
// any other text strictly between them. `libellesAdditionnels` are the labels of the first E
// periods beyond the six standard ones, in the periods' display order (E their number).
int32_t ScorePeriodesActives(std::string_view texte, std::string_view toutes, std::string_view aucune,
                             const std::vector<std::string>& libellesAdditionnels);

// The active periods of service `service` read from its period settings (a class part, when
// `duPere`: its group service's), only the periods of its class's or group's division: the
// text of `TextePeriodesActives` with the texts of "EcnAffServiceToutes" and "EcnAffServiceAucune"
// (UTF-8).
std::string TextePeriodesActivesService(uint32_t service, bool duPere);
// Its sort number (`ScorePeriodesActives` over the base's additional periods).
int32_t ScorePeriodesActivesService(uint32_t service, bool duPere);

// ---- Cell texts ----
// Group first: "group < class"; otherwise "class > group". Either may be empty.
std::string TexteClasseGroupe(const std::string& classe, const std::string& groupe, bool groupeDAbord);
// A sub-subject row shows "sub-subject (subject)" when `avecMatiere` or when its label subject
// differs from its own; otherwise the sub-subject alone; a subject row shows `libelleMatiere`.
std::string TexteMatiereLigne(const TLigneService& ligne, const std::string& sousMatiere,
                              const std::string& libelleMatiere, bool avecMatiere);
// The general coefficient: empty when it may not be entered or the row concerns no class, "#"
// when it differs over the grouped services, else the coefficient.
std::string TexteCoefficientLigne(const TLigneService& ligne);

// ---- The rows of a list, filled from the base ----
// The coefficient of a row for one additional period: -2 when the period does not concern the
// row's class or group, -1 when the grouped services differ, else the fixed-point value. A row is
// told by its service (a list has one row per service).
struct TCoefficientPeriodeLigne {
  uint32_t Service = 0;
  uint32_t Periode = 0;
  int16_t Coefficient = -2;
};
// The model of one list: its rows in display order and what the fill was asked.
struct TContexteListeServices {
  std::vector<TLigneService> Lignes;
  bool SeulementActifs = false;
  // What the selected rows allow (the default context's): the general and the sub-service
  // coefficients may be entered.
  bool SelectionCoefficientsModifiables = false;
  bool SelectionCoefficientsSousServicesModifiables = false;
  std::set<int32_t> DecoupagesClasses;   // the division kinds of the classes met by the fill
  uint32_t ClasseFiltre = 0;             // only services of that class, or group services with its students
  std::vector<uint32_t> Professeurs;     // the teachers selected (teachers kind)
  bool ParClasse = false;                // classes and students kinds: rows organised per class
  uint8_t Genre = 0;
  std::string NomColonneTri1, NomColonneTri2;
  // The additional periods that concern some level, each with a coefficient column, and the
  // rows' coefficients for them (ordered by period, then service); filled when no period is
  // selected.
  std::vector<uint32_t> Periodes;
  std::vector<TCoefficientPeriodeLigne> Coefficients;
  std::size_t LigneCourante = 0;         // 1-based place in `Lignes`, 0: none
};
// The context the routines below work on (nil: they do nothing); a screen points it at
// `ListeServicesParDefaut` or at its own context, and sets it back when it leaves.
extern TContexteListeServices* ContexteListeServices;
extern TContexteListeServices ListeServicesParDefaut;
// Kinds of fill: 1 subjects, 2 teachers, 3 classes, 4 groups, 5 students, any other every
// teacher after the first teacher record (in teacher mode without a teacher record: the first
// record's alone).
enum : uint8_t { GenreListeServicesMatieres = 1, GenreListeServicesProfesseurs, GenreListeServicesClasses,
                 GenreListeServicesGroupes, GenreListeServicesEleves };
// Rebuilds the rows from the services of the selected records (record numbers). A service whose
// row is already there (same display key) is added once. Rows read the school year's dates.
// Services outside the user's perimeter are left out, and with `seulementActifs` those not
// graded in the selected period (`Inactif`). Each row carries its counts (linked services,
// grouped linked services, covering class services, assignments in the selected period; for
// the students kind the selected students' graded assignments, -1 when they differ), its
// sub-service and general coefficients (a group service without class: merged over its grouped
// services, -1 and the "differs" flag when they differ) and whether they may be entered.
void RemplirListeServices(uint8_t genre, const std::vector<uint32_t>& selection, bool seulementActifs,
                          uint32_t classeFiltre);
void LibererListeServices();
// The additional periods that concern some level (each with a coefficient column when no period
// is selected), in the periods' order.
std::vector<uint32_t> PeriodesAvecCoefficient();
// The two sort keys of every row from the named columns (see `NormaliserColonnesTriService`),
// the rows put back in display order. `groupeDAbord`: the class column reads "group < class".
// Columns read from the reference service: subject, class and group, teacher (texts), optional,
// sub-service coefficient, assignments and hourly volume (numbers, larger first); the general
// coefficient (none when the period does not concern the row or the class parts differ), the
// active periods, the current student's coefficient set, and the coefficient of one additional
// period ("C" columns); the other columns give no value.
void CalculerClesTriListeServices(std::string colonne1, std::string colonne2, bool groupeDAbord = false);

// The period test of a row for period `periode` (0: the selected one): 0 when the period
// concerns the row's class or group, 1 when it is an additional period of none of their levels,
// 0x7FFF when of only some of them.
int32_t EtatPeriodeLigne(const TLigneService& ligne, uint32_t periode = 0);
// The row's coefficient record for an additional period; nil when there is none.
const TCoefficientPeriodeLigne* RechercherCoefficientLigne(uint32_t service, uint32_t periode);

// ---- The current row and its position stack ----
// The current row of the current context (nil: none); places are 1-based display places.
TLigneService* LigneServiceCourante();
bool PositionnerLigneService(std::size_t place);
// Saves and restores the current row (by its service, so a re-sort keeps it); nothing without
// rows or with an empty stack.
void EmpilerPositionLigneService();
void DepilerPositionLigneService();

// ---- Selection of services ----
// The selected services (record numbers) and their rows (1-based display places in the default
// context). The services survive a refill; the rows are rebuilt from them.
extern std::vector<uint32_t> ServicesSelectionnes;
extern std::vector<std::size_t> LignesSelectionnees;
void ViderSelectionServices();
// The rows of the selected services still listed, then the services of those rows, then the flags.
void ResynchroniserSelectionServices();
// The list's selection becomes the selected rows (its data rows are the default context's rows).
void AppliquerSelectionALaListe(TLumStringList& liste);
// The two flags of the default context over the selected rows.
void CalculerEtatSelectionServices();
// `traitement` with the service table on each selected service until it answers true; the
// position kept; the last answer.
bool ParcourirServicesSelectionnes(const std::function<bool()>& traitement);
bool PremierServiceSelectionneEstDeGroupe();
// Every selected service may change in the selected period: not closed for it, graded in it (a
// sub-service's main service too), no assignment in it. True for an empty selection.
bool ServicesSelectionnesModifiables();
// The teachers, classes and groups of the selected services become the selections of those
// side lists (the one shown left alone).
void MettreAJourListesAnnexesDepuisSelection();

// ---- Cell texts of a row, read from the base (UTF-8) ----
// The subject cell (see `TexteMatiereLigne`; the subject taken at `RangMatiereLibelle`).
std::string DonnerLibelleMatiereLigne(const TLigneService& ligne, bool avecMatiere);
// A sub-subject row: its name, with " (subject)" only when the two subject ranks differ; a
// subject row: the subject's code.
std::string DonnerLibelleCourtMatiereLigne(const TLigneService& ligne);
std::string DonnerLibelleClasseGroupeLigne(const TLigneService& ligne, bool groupeDAbord);
// The teacher's name without civility (with the first name when asked); empty without teacher.
std::string DonnerLibelleProfesseurLigne(const TLigneService& ligne, bool avecPrenom);
// "<number of teachers> <KorAffServiceCoEnseignants>"; empty when the service cannot be read.
std::string DonnerLibelleCoEnseignants(const TLigneService& ligne);

// ---- Column titles ----
// The title of a column of a service list (UTF-8): subject, class and group ("group" when the
// side list shows groups), teacher, optional, and the current student's coefficient set for the
// selected period ("Stand." without one); empty for the others.
std::string TexteTitreColonneService(TColonneService colonne);
// A title cell: bold, black, centred, embossed when the list is disabled; nothing on the second
// title row (`row` 1).
void DessinerTitreColonneService(TCanvas& canvas, TRect r, int32_t row, const std::string& titre, bool actif);

// ---- Cell painters: each draws one cell of a row in `r` with `canvas`'s font ----
inline constexpr TColor COULEUR_LIGNE_INACTIVE = 0x80E1E1, COULEUR_LIGNE_LIEE = 0xBBFFFF,
                        COULEUR_LIGNE_PRINCIPALE = 0x80FFFF, COULEUR_CELLULE_SANS_OBJET = 0xE1E1E1;
// The background of a principal row: inactive, with grouped linked services, or plain.
TColor CouleurFondLigneService(const TLigneService& ligne);
// The pictures of the subject cell: a main service with sub-services or linked services, and a
// co-taught service (one picture each).
// A picture of `largeur` x 12 drawn by `dessiner` on white, white as the mask.
std::unique_ptr<TImageList> ImagesDessinees(int32_t largeur, const std::function<void(TCanvas&)>& dessiner);
TImageList& ImagesSousServicesEcrans();
TImageList& ImagesCoEnseignementEcrans();
// Subject: the sub-service picture, the text 10 pixels in, the co-teaching picture below it.
void DessinerCelluleMatiere(TCanvas& canvas, TRect r, const TLigneService& ligne, TListLumDrawState etat);
// Class and group: a group row blue when it concerns classes, red otherwise; a class row black
// when the class has students over the school year, red otherwise.
void DessinerCelluleClasseGroupe(TCanvas& canvas, TRect r, const TLigneService& ligne, TListLumDrawState etat,
                                 bool groupeDAbord);
// Teacher (the co-teachers' count for a co-taught service): in teacher mode red unless the
// connected teacher teaches the service.
void DessinerCelluleProfesseur(TCanvas& canvas, TRect r, const TLigneService& ligne, TListLumDrawState etat);
// Optional: the check mark on principal rows whose optional flag is set.
void DessinerCelluleFacultatif(TCanvas& canvas, TRect r, const TLigneService& ligne, TListLumDrawState etat);
// The coefficient of the current student's coefficient set (1.00 without one), in red.
void DessinerCelluleCoefficientJeu(TCanvas& canvas, TRect r, const TLigneService& ligne, TListLumDrawState etat);
// The row heights of a list showing the current context's rows below its fixed rows (and its
// creation row): a co-taught principal row of its own reference service takes two lines.
void AjusterHauteursLignesServices(TLumStringList& liste);

// ---- Teacher change of the current service (the service table's current record) ----
// Which warning keys a teacher change uses: a sub-subject service, a subject service with
// sub-services in the selected period, any other subject service.
enum class TCasAvertissementDevoirs : uint8_t { SousMatiere, AvecSousServices, Autre };
// "Attention : N assignment(s) already made ... \r\n Do you want ...": the singular key for one
// assignment, the plural for more. Windows-1252, as the translations.
std::string TexteAvertissementDevoirs(uint32_t nombre, TCasAvertissementDevoirs cas);
// False, with the message "KorAffServiceDoublon", when another service has the current service's
// kind, subject, class and group with teacher `professeur`; the services' position is kept.
bool VerifierDoublonService(uint32_t professeur);
// Warns (with `avertir`) about the assignments the change concerns and asks yes or no, then
// makes `professeur` the current service's teacher (undone whole when refused, with `option` it
// answers the client). False with no effect when no teacher is given, the service has both a
// class and a group, the user answers no, or the change is refused (with its message).
bool ConfirmerModificationProfesseurs(uint32_t professeur, bool avertir, bool option);

// Gives the current service the main teacher `professeur` and the co-teachers `coEnseignants`:
// an ordinary teacher change (with warnings) when it stays taught alone, co-teaching begun,
// changed or ended otherwise. False when nothing was to change or a step was refused.
bool ModifierCoEnseignantsService(uint32_t professeur, const std::set<uint32_t>& coEnseignants);

// ---- Sub-subject chooser ----
// Opens the selection window on the sub-subjects of the subject of the current service's parent
// (the service table's current record), in name order, with a creation row: a name typed there
// (20 characters) is created under that subject unless it exists already (then a message and
// nothing created); choosing a sub-subject makes it the current service's subject and closes
// the window. True when a sub-subject was chosen.
bool ChoisirSousMatiere();

}  // namespace korvale
