#pragma once
// KorAffReleve: the content of a student's grade transcript for the selected period, kept without
// a control.
// - One `TContenuReleve`, reached through `ReleveCourant()` (nil while no transcript screen shows
//   one): rows, one per service or sub-service the transcript shows, each holding its cells (the
//   averages first, then the grades in date order). Tables are vectors kept in their key order;
//   what a row owns (its cells, its appreciation lines) is a value of the row.
// - The rows come from the services display of the student in his class (KorAffichageServices)
//   and keep its record order (key 1); `OrdreAffichageReleve` gives the display order (key 2:
//   visible rows first, then order, report-card group and rank, then the display's order).
// - Rules are plain functions (column counts, cell texts, group numbering, counts of rows), tested
//   without a base; `ConstruireContenuReleve` applies them to the open base.
// - Appreciations are wrapped through `IMesureTexteBulletin` (the screen's hidden memo); without it
//   a text is one line.
// Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "domain/grades/KorMaquetteReleve.h"
#include "domain/grades/KorNote.h"
#include "screens/grades/KorAffBulletin.h"

namespace korvale {

// The two period codes of the extreme-average cells: they sort after every other cell of date 0.
inline constexpr uint32_t PERIODE_MOYENNE_INF_RELEVE = 0xFFFFFFFE, PERIODE_MOYENNE_SUP_RELEVE = 0xFFFFFFFF;

// A cell: a grade (EstNote) or an average (of the period slot `Periode`, 0 the year, or one of
// the two extremes).
struct TCaseReleve {
  uint32_t Periode = 0;
  double Date = 0;            // the assignment's date; 0 for an average
  TNote Bareme = NOTE_VINGT;  // 5120 = 20.00
  TNote Valeur = NOTE_AUCUNE;
  bool EstNote = false;
  bool Facultatif = false;    // the assignment's optional flag
  TNote Coefficient = NOTE_UN;
};
// Cell order within a row: date, then period compared unsigned.
bool AvantCaseReleve(const TCaseReleve& a, const TCaseReleve& b);

struct TLigneContenuReleve {
  int32_t Ordre = 0;           // the service's transcript order, 0 with the report card's order
  int32_t Groupe = 0;          // report-card group; after numbering, the group's number
  int32_t RangDansGroupe = 0;  // rank in that group; after numbering, the rank of the row's service
  uint32_t PositionGroupe = 0;
  bool Visible = true;
  bool ProfesseurDifferent = false;  // the row's teacher is not its main service's
  bool ParametrePeriode = false;     // grades in parentheses as for an optional assignment
  uint32_t LigneServicePere = 0;     // number (from 1) of its main service's display row
  uint32_t LigneService = 0;         // number (from 1) of its own display row
  uint32_t Service = 0, ServiceReference = 0;
  bool SousService = false;
  std::vector<TCaseReleve> Cases;  // in `AvantCaseReleve` order
  std::vector<std::string> LignesAppreciation;
  bool Saisissable = false;
};

struct TContenuReleve {
  int32_t NombreNotes = 0, NombreDevoirs = 0, NombreColonnesMoyennes = 0;
  bool AvecMoyennesExtremes = false, AvecSousServices = false, AvecBaremesDivers = false,
       AvecCoefficientsDivers = false;
  std::string LettrePeriode = "T";
  float NombreDemiJourneesAbsence = 0;
  uint32_t NombreRetards = 0;
  TArticleMaquetteReleve Maquette{};
  std::vector<std::string> LignesAppreciationGenerale;
  std::vector<TLigneContenuReleve> Lignes;  // key 1: the services display's order
  uint32_t Classe = 0, Eleve = 0;
  TNote CoefficientsPeriodes[3] = {NOTE_UN, NOTE_UN, NOTE_UN};
  bool CoefficientsDivers = false;
  bool MasquerAppreciationsAutres = false;
  bool Option(TOptionMaquetteReleve option) const { return Maquette.Options[option] != 0; }
};

// The content the transcript screen shows; nil while none.
TContenuReleve*& ReleveCourant();
// Empties the content: tables, appreciation lines, counts, flags, "T".
void LibererContenuReleve(TContenuReleve& contenu);

// ---------------------------------------------------------------- rules

// The average columns: with the whole year, year-and-period averages and a class that is not
// continuous, the year and each period (4 for trimesters, 3 for semesters); out of the whole year,
// one for the service average when the template shows it; none otherwise (no average cell is
// built for the whole year without year-and-period averages, so no column is counted for it).
int32_t CompterColonnesMoyennesReleve(bool anneeEntiere, bool moyennesAnneeEtPeriode, bool moyenneDevoirs,
                                      uint8_t decoupage);
// The period slots of the period averages of a division: 1-3 trimesters, 4-5 semesters, none else.
std::vector<uint32_t> PeriodesMoyennesReleve(uint8_t decoupage);
// The grade of a cell; a grade between parentheses when the assignment is optional (or the row
// asks it) and its value is at most half the scale.
std::string TexteNoteCaseReleve(const TCaseReleve& c, bool parametrePeriode);
// A grade's coefficient line: the coefficient when asked and not 1.00, then, on a scale other than
// 20, " - " (after a coefficient) and "/" with the scale. Empty for an average.
std::string TexteCoefficientCaseReleve(const TCaseReleve& c, bool avecCoefficient);
// "dd/mm/yy" of a grade; empty for an average.
std::string TexteDateCaseReleve(const TCaseReleve& c);
// The rows in display order (key 2), as indices into `Lignes`.
std::vector<size_t> OrdreAffichageReleve(const TContenuReleve& c);
// The rows shown: the visible ones.
int32_t DonnerNombreLignesReleve(const TContenuReleve& c);
// With the report card's order: the rows in display order are cut into runs of one group; the
// k-th run is group k, and inside it the rank grows at each row of another main service.
void NumeroterGroupesReleve(TContenuReleve& c);
// Visible rows of row `ligne`'s order and main service.
int32_t CompterLignesDuServiceReleve(const TContenuReleve& c, size_t ligne);
// Visible rows of group `groupe` whose rank is at least (`suivantes`) or at most `rang`.
int32_t CompterLignesDuGroupeReleve(const TContenuReleve& c, int32_t groupe, int32_t rang, bool suivantes);
// Line `n` (from 1) of a row's appreciation, or of the general appreciation; empty past the end.
// A masked row's line reads "*" for each character.
std::string DonnerLigneAppreciationLigneReleve(const TContenuReleve& c, size_t ligne, int32_t n, bool masquee);
std::string DonnerLigneAppreciationGeneraleReleve(const TContenuReleve& c, int32_t n);
// The rounded half-days of absence and the lateness count.
std::string DonnerTexteAbsencesReleve(const TContenuReleve& c);
std::string DonnerTexteRetardsReleve(const TContenuReleve& c);

// ---------------------------------------------------------------- builds over the open base

struct TSourcesReleve {
  IMesureTexteBulletin* Mesure = nullptr;
  int32_t LargeurAppreciation = 150;         // the appreciation column
  int32_t LargeurAppreciationGenerale = 770;  // the general appreciation's column plus its margin
  bool AvecAppreciationGenerale = false;      // the transcript screen is active
};
// The class's transcript template: its own, else the standard one, else the defaults.
TArticleMaquetteReleve MaquetteReleveDeClasse(uint32_t classe);
// The class's division: 1 trimesters, 2 semesters, 3 continuous.
uint8_t DecoupageReleve(uint32_t classe);
// Builds the transcript of student `Eleve` in class `Classe` for the selected period into
// `contenu` (emptied first). Every table's position is given back.
void ConstruireContenuReleve(TContenuReleve& contenu, uint32_t Classe, uint32_t Eleve, const TSourcesReleve& sources = {});
// The sort fields of every row from the services (order and visibility kept by the subject-order
// editor, or the report card's groups), then the group numbering.
void ClasserLignesReleve(TContenuReleve& contenu);
// The row's appreciation lines again, from the student's appreciation of `service`.
void ChargerAppreciationLigneReleve(TContenuReleve& contenu, size_t ligne, uint32_t service,
                                    const TSourcesReleve& sources = {});
void ChargerAppreciationGeneraleReleve(TContenuReleve& contenu, const TSourcesReleve& sources = {});
// What validating an appreciation text does: a text changes the existing appreciation or creates
// one; an empty text deletes an existing one and creates nothing where there is none.
enum class TActionAppreciationReleve : uint8_t { Rien, Creer, Modifier, Supprimer };
TActionAppreciationReleve DeciderActionAppreciationReleve(bool existe, const std::string& texte);
// Writes the student's appreciation of `service` (0: the general one) for the class and the
// selected period as that rule says; false when a write was refused.
bool EnregistrerAppreciationReleve(uint32_t eleve, uint32_t classe, uint32_t service, const std::string& texte);
// The general appreciation and the per-service ones are closed to entry in a period closed for
// the class's (the service's) appreciations.
bool EstAppreciationReleveCloturee(uint32_t classe, uint32_t service);

// What the transcript panel shows when there is no grade: "" when there are grades.
std::string MessageReleveSansNote(const TContenuReleve& c);

// Texts of a row (screen text).
std::string DonnerLibelleMatiereLigneReleve(const TContenuReleve& c, size_t ligne, bool AvecLibelleLong);
std::string DonnerProfesseurLigneReleve(const TContenuReleve& c, size_t ligne);
// The other teachers of a co-taught row's service (its sub-services' teachers), in record order;
// none for a service that is not co-taught.
std::vector<uint32_t> DonnerCoEnseignantsLigneReleve(const TContenuReleve& c, size_t ligne);
std::string DonnerLibelleSousServiceLigneReleve(const TContenuReleve& c, size_t ligne);
std::string DonnerProfesseurSousServiceLigneReleve(const TContenuReleve& c, size_t ligne);
// The label of the report-card subject group of the row's service (screen text); empty for none.
std::string DonnerLibelleGroupeReleve(const TContenuReleve& c, size_t ligne);
// The row's appreciation is masked for the connected teacher (he does not teach its service).
bool EstAppreciationMasqueeReleve(const TContenuReleve& c, size_t ligne);

}  // namespace korvale
