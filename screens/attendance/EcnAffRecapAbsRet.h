#pragma once
// EcnAffRecapAbsRet: the attendance row table the attendance lists read. The lists do not walk
// the domain tables: they first copy what they show into `LignesAbsRet`, one row per absence,
// lateness, meal absence, exclusion from class, infirmary visit or boarding absence, with what a
// cell needs already computed; sorting a list rewrites only the rows' `ValeurTri`.
//
// - The table is rebuilt, never updated in place: each collector recreates it. Its current-record
//   buffer (`LigneAbsRetCourante`) is the current row of every routine here.
// - Keys: 1 (unique) `DansPeriode` descending, student position, start place, kind; 2 (unique)
//   student position, start place, kind; 3 kind, sort value; 4 the companion's name without case.
//   A second item of one kind for one student at one start place is refused by the unique keys
//   and simply not added (two lateness at a place give one row).
// - Every row is cleared before it is filled: fields a kind does not use are 0, texts empty.
//   Texts are cut to their field (255 characters, 50 for an exclusion's duration).
// - A "full" builder adds every item of the current student (in teacher mode only those that
//   meet the teacher's open weeks) and records whether it lies in the selected weeks; a "period"
//   builder adds only the items in the period (`surDates`: the absence period's dates, both ends
//   included; else the selected weeks, weeks 1 to 55, a place's week being place div places per
//   week + 1). An open absence reaches on for ever: it meets every period ending after its start.
// - A builder works on the current record of its table, as the student walks make it; each
//   answers false so that a walk goes on.
// Main thread only.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "database/xi/Xi.h"
#include "foundation/system/DateHeure.h"
#include "foundation/system/DomaineHebdomadaire.h"
#include "foundation/values/TexteCourt.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/lists/LumSortedStringList.h"

namespace korvale {

enum TGenreLigneAbsRet : uint8_t {
  glaAbsence = 0,
  glaRetard = 1,
  glaAbsenceRepas = 2,
  glaExclusion = 3,
  glaPassageInfirmerie = 4,
  glaAbsenceInternat = 5,
};

#pragma pack(push, 1)
struct TLigneAbsRet {
  uint8_t Genre;
  uint32_t NumeroArticle;          // the source record in its table
  uint32_t PositionEleve;          // the student's position in key 1 of the student table
  uint32_t PlaceDebut;
  uint32_t PlaceFin;               // absences (0xFFFFFFFF while open) and boarding absences
  uint32_t Motif;                  // absence reason (absences, boarding), lateness reason
  uint32_t ValeurTri;              // rewritten by the list sorts
  double DateDebut;
  double DateFin;
  uint8_t DansPeriode;             // full builders: in the selected weeks
  uint8_t Reglee;
  uint32_t Nombre;                 // missed meals, or nights
  uint32_t PlacesCours;            // absences: course places missed
  uint32_t DemiJourneesBrutes;
  uint32_t DemiJourneesCalculees;  // hundredths
  uint32_t DemiJourneesBulletin;   // hundredths, as stored
  uint8_t Recevable;
  uint8_t HorsEtablissement;
  uint8_t Sante;
  uint32_t Matiere;                // lateness and exclusions: the subject of the course
  TTexteCourt<50> TexteDureeExclusion;
  uint8_t Repas;                   // bit 0 lunch missed, bit 1 dinner missed
  TTexteCourt<255> TexteAccompagnateur;
  TTexteCourt<255> TexteDate;
  TTexteCourt<255> TexteDureePassage;
  TTexteCourt<255> TexteMatiere;
  TTexteCourt<255> TexteCommentaire;
  uint32_t Lettre;
  uint32_t SMS;
  double Echeance;
  uint8_t AvecResponsable;
};
#pragma pack(pop)
static_assert(offsetof(TLigneAbsRet, PlaceFin) == 13 && offsetof(TLigneAbsRet, DateDebut) == 25 &&
              offsetof(TLigneAbsRet, DansPeriode) == 41 && offsetof(TLigneAbsRet, Recevable) == 63 &&
              offsetof(TLigneAbsRet, TexteDureeExclusion) == 70 && offsetof(TLigneAbsRet, Repas) == 121 &&
              offsetof(TLigneAbsRet, TexteAccompagnateur) == 122 && offsetof(TLigneAbsRet, TexteCommentaire) == 1146 &&
              offsetof(TLigneAbsRet, Echeance) == 1410 && sizeof(TLigneAbsRet) == 1419);

inline constexpr uint32_t PLACE_LIGNE_OUVERTE = 0xFFFFFFFFu;

// ---- The table ----
extern PXi LignesAbsRet;
TLigneAbsRet& LigneAbsRetCourante();  // the table's buffer; the table must exist
// Destroys `table` when it exists, then creates it empty with its keys.
void CreerLignesAbsRet(PXi& table);
void DetruireLignesAbsRet(PXi& table);  // null afterwards

// ---- Queries on the rows ----
int32_t CompterLignesDuGenre(uint8_t genre);
int32_t SommerNombreDuGenre(uint8_t genre);  // missed meals (kind 2), nights (kind 5)
// Each row of the kind current in turn, by sort value, until `traitement` answers true (which is
// answered). The step may move the table: the walk goes on from the row that followed.
bool ParcourirLignesDuGenre(const std::function<bool()>& traitement, uint8_t genre);
int32_t CompterLignesDansPeriode();

// ---- Collectors ----
// Recreates the table and adds the rows of the kinds `choix` chooses for `eleves` (in that
// order) with the period builders.
void RemplirLignesAbsRet(uint8_t choix, bool surDates, const std::vector<uint32_t>& eleves);
// Adds the current student's rows for the kind choice (its low 7 bits): 0 absences, lateness,
// meal and boarding absences; 1 to 5 that kind alone (4 the infirmary visits); other: none.
void RemplirLignesEleveCourant(uint8_t choix, bool surDates);
// Recreates the table with the full builders' rows of `eleves` for the attendance grid's mode: 0
// absences, meal and boarding absences; 1 lateness; 2 exclusions; 3 infirmary visits.
void RemplirLignesElevesListe(uint8_t mode, const std::vector<uint32_t>& eleves);

// ---- Builders (on the current record of their table; each answers false) ----
bool AjouterLigneAbsence();
bool AjouterLigneAbsencePeriode(bool surDates);
bool AjouterLigneRetard();
bool AjouterLigneRetardPeriode(bool surDates);
bool AjouterLigneAbsenceRepas();
bool AjouterLigneAbsenceRepasPeriode(bool surDates);
bool AjouterLigneExclusion();
bool AjouterLignePassageInfirmerie();
bool AjouterLignePassageInfirmeriePeriode(bool surDates);
bool AjouterLigneAbsenceInternat();
bool AjouterLigneAbsenceInternatPeriode(bool surDates);

// ---- Period tests (current record of their table) ----
// The week of a place (place div places per week + 1) and of a date (that of its place).
int32_t SemaineDePlaceLigne(int64_t place);
int32_t SemaineDeDateLigne(TDateTime date);
bool EstAbsenceDansPeriode(bool surDates);
bool EstRetardDansPeriode(bool surDates);
bool EstAbsenceRepasDansPeriode(bool surDates);
bool EstPassageInfirmerieDansPeriode(bool surDates);
bool EstAbsenceInternatDansPeriode(bool surDates);
// On display tab 1 by the absence period's dates, else by the selected weeks, the week counted
// in whole days from the first day of week 1.
bool EstExclusionDansPeriode();
// Whether the item meets the weeks `semaines` (the teacher's open weeks).
bool EstAbsenceDansSemainesSaisissables(const TypeDomaineHebdomadaire& semaines);
bool EstRetardDansSemainesSaisissables(const TypeDomaineHebdomadaire& semaines);
bool EstAbsenceRepasDansSemainesSaisissables(const TypeDomaineHebdomadaire& semaines);
bool EstAbsenceInternatDansSemainesSaisissables(const TypeDomaineHebdomadaire& semaines);

// ---- Cell texts of the current row ----
std::string DonnerTexteDemiJourneesBrutes();     // "-" when 0
std::string DonnerTexteDemiJourneesCalculees();  // two decimals, the regional separator; "-" when 0
std::string DonnerTexteDemiJourneesBulletin();
std::string DonnerTexteHeuresCours();            // "1h30"; "-" when 0
std::string DonnerTexteDateLigne();              // "lun. 01/09"
std::string DonnerTexteHeureLigne();             // the start label of the start place's slot

// ---- The attendance recap ----
// `TFicheAffichageRecapAbsRet`: for the one student picked in the students list, every absence,
// lateness, meal absence and boarding absence (or, on the kind choice 4, infirmary visit) of the
// absence period, in up to five lists stacked in a scroll box: the absences with their totals row
// and, beside them, the lesson time missed per subject; the others with a total panel each.
// - The recap reads the row table, which it rebuilds at every refresh for the student.
// - No student: the lists hide and the absence title is empty. Several: only the multi-selection
//   message shows and nothing is rebuilt.
// - The counting mode of the absences' half-days (1 raw, 2 computed, 3 report-card) and the sort
//   column of each list are kept for the whole run, across closings.
// - The meal and boarding panels of the choice 0 show without rows only for a student of that
//   regime (with the "none" title); the choice of that one kind says the student has none.
// - Sizes (column widths, fonts, row heights) follow the window's width and height classes; each
//   list is as high as its rows and as wide as its columns, the panels stacked from the top.
class TComboBox;
class TScrollBox;
class TBCPuceTitre;

class TFicheAffichageRecapAbsRet : public TForm {
 public:
  explicit TFicheAffichageRecapAbsRet(TComponent* AOwner);
  ~TFicheAffichageRecapAbsRet() override;

  // The five lists by `TListeRecapAbsRet` order: absences, lateness, meal absences, boarding
  // absences, infirmary visits.
  static constexpr int32_t NombreListes = 5;

  void ComboChoixComptabilisationChange(TComponent* Sender);
  bool ListeSurAccederAuPremier(TComponent* Sender, TListCoord Cellule);
  bool ListeSurAvancer(TComponent* Sender, TListCoord Cellule);
  void ListeSurSauverPointeurs(TComponent* Sender);
  void ListeSurRestaurerPointeurs(TComponent* Sender);
  void ListeSurSelection(TComponent* Sender);
  void ListeSurTrierColonnes(TLumSortedStringList* Sender, TypeTrisChanges Tris);
  std::string ListeLumHint(TComponent* Sender, int32_t Col, int32_t Row);
  bool DetailSurAccederAuPremier(TLumCustomAbstractList* Sender, TListCoord Cellule);
  bool DetailSurAvancer(TLumCustomAbstractList* Sender, TListCoord Cellule);
  void DetailSurSauverPointeurs(TLumCustomAbstractList* Sender);
  void DetailSurRestaurerPointeurs(TLumCustomAbstractList* Sender);
  void ListeRecapAbsenceTopLeftChanged(TComponent* Sender);

  // The refresh for the students `eleves` (the students list's selection).
  void Actualiser(const std::vector<uint32_t>& eleves);
  // Widths, fonts and row heights by size class, then the stacks again.
  void Retailler();

  TPanel* PanelAffichageRecapAbsRet;
  TLabel* LabelTitrePanelAffichageRecapAbsRet;
  TPanel* PanelAffichageDesListes;
  TScrollBox* ScrollFondAffichage;
  TPanel* PanelTitreAbsence;
  TPanel* PanelChoix;
  TPanel* PanelVide;
  TComboBox* ComboChoixComptabilisation;
  TLumStringList* ListeRecapTotAbsence;
  TLabel* LabelDetailParMatiere;
  TLumStringList* ListeAbsenceDetailParMatiere;
  TPanel* PanelListe[NombreListes];
  TBCPuceTitre* Puce[NombreListes];
  TLumSortedStringList* Liste[NombreListes];
  TPanel* PanelTotalite[NombreListes];  // none for the absences (their totals row)

  uint32_t Eleve = 0;          // the student shown, 0 when none or several
  bool EnFenetreAbsencesVS = false;

 private:
  int32_t NumeroListe(const TComponent* Sender) const;
  void DefinirColonnes();
  void ActualiserTitres(int32_t nombreEleves);
  void RemplirDetail();
  int32_t rang_[NombreListes] = {};
  std::vector<int32_t> rangs_[NombreListes];
  int32_t rangDetail_ = 0;
  std::vector<int32_t> rangsDetail_;
  bool creation_ = false;
};

extern TFicheAffichageRecapAbsRet* FicheAffichageRecapAbsRet;
extern bool RecapAbsRetOuvert;
// How the absence lists count half-days: 1 raw, 2 computed, 3 report-card (1 at start).
extern uint8_t ModeComptabilisation;
// The sort column of each list, kept for the run ("1_A", "1_R", "1_AR", "1_INT", "1_INF" at start).
extern std::string ColonnesTriRecapAbsRet[TFicheAffichageRecapAbsRet::NombreListes];

// Opens the recap docked in `parent` (nothing when it is open) and refreshes it.
void AfficherRecapAbsRet(TWinControl* parent);
// Closes it: the panel back in its form, the tables freed, the form queued for release.
void MasquerRecapAbsRet();
// Rebuilds and redraws it for the students list's selection (nothing when it is not open).
void ActualiserRecapAbsRet();
// Lays it out again (nothing when it is not open or has no row table).
void RetaillerRecapAbsRet();
// Hides the form and frees the row table and the per-subject detail.
void DesactiverRecapAbsRet();
void ReinitialiserChoixAbsRet();
// A text of the current row's lateness (empty on another row), the lateness table's position kept.
std::string TexteRetardLigneAbsRet(const std::function<std::string()>& texte);
// The students picked in the students list.
std::vector<uint32_t> ElevesSelectionnesAbsRet();
// The reason cell of the current row: a square of the reason's colour (white without reason), then
// its label; a lateness reason on a lateness row, else an absence reason.
void DessinerMotifLigneAbsRet(TLumStringList* liste, TRect& r);
// Registers the recap's description and installs the screens' hooks it answers.
void EnregistrerFicheRecapAbsRet();

}  // namespace korvale
