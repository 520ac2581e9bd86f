// EcnAbsRetEleve: the attendance counts of the current student between two dates, which the
// screens that show a student's or a class's absences and lateness for a period rely on.
// The dates are whole days: the window runs from the first place of `debut` to the last place of
// `fin`. A `debut` after `fin` gives an empty window. The student table's position is kept.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/lists/LumStringList.h"

namespace korvale {

class TLumPanel;

// Half-days of absence of the current student inside the window (each absence's report-card
// half-days, or its part inside the window); only the admissible absences with
// `seulementRecevables`. Whether an absence is settled never changes the count.
float CalculerAbsencesPeriode(bool seulementRecevables, double debut, double fin);
// Lateness records of the current student dated from `debut` to `fin`, both days included.
int32_t CompterRetardsPeriode(double debut, double fin);
// Lesson places the current student missed inside the window: for each absence whose reason is
// no exemption (or that has no reason), the places of its part inside the window during which a
// course of one of his classes or groups takes place, each place once per absence.
int32_t CompterPlacesManqueesPeriode(double debut, double fin);

// The same three counts summed over the students of the current class whose membership overlaps
// [`debut`, `fin`], each student once however many memberships he has there; the class and student
// tables' positions are kept. The half-days are summed in single precision.
float CalculerAbsencesPeriodeClasse(bool seulementRecevables, double debut, double fin);
int32_t CompterRetardsPeriodeClasse(double debut, double fin);
int32_t CompterPlacesManqueesPeriodeClasse(double debut, double fin);

// ---------------------------------------------------------------- the per-subject recap window
// `TFicheAbsRetEleve` sums up one student's school-life events over the displayed period: a line of
// counts (absences with their half-days, lateness, exemptions, punishments, sanctions) over a table
// with a row per subject (time missed through absences, lateness, punishments, time lost through
// exemptions), a first row for the punishments that are no exclusion from class and a last row for
// the events outside any lesson.
// - Rows are kept by their order value (`Ordre`): the subject's position in the subjects' second key,
//   0 for the school-life row, INT32_MAX for the row without subject. Two subjects of one label keep
//   two rows.
// - A punishment counts in a subject row when it names the subject of the course the student was
//   excluded from; one naming none counts in no subject row.
// - A period whose end is before its start gives an empty table.
// - The list shows at most ten rows, with a vertical scroll bar past them, the window widening by
//   the bar; sanctions and exemptions only: the list is hidden; no event at all: the counts too, and
//   the detail line says so.
struct TLigneMatiereAbsRet {
  uint32_t Ordre = 0;
  int32_t MinutesAbsence = 0, NombreRetards = 0, NombrePunitions = 0, MinutesDispense = 0;
  std::string Libelle;  // Windows-1252, 30 characters at most
};
using TTableMatieres = std::map<uint32_t, TLigneMatiereAbsRet>;  // by `Ordre`
inline constexpr uint32_t kOrdreSansMatiere = 0x7FFFFFFF;

// The table of `eleve` over the days [debut, fin]; the student and subject tables' positions are kept.
TTableMatieres ConstruireTableMatieres(uint32_t eleve, double debut, double fin);

// The recap line's counts of `eleve` over [debut, fin] (all 0 for no student).
struct TCompteursAbsRet {
  int32_t Absences = 0, Retards = 0, Dispenses = 0, Punitions = 0, Sanctions = 0;
  float DemiJournees = 0;
  bool Aucun() const { return Absences == 0 && Retards == 0 && Dispenses == 0 && Punitions == 0 && Sanctions == 0; }
};
TCompteursAbsRet CompterEvenementsAbsRet(uint32_t eleve, double debut, double fin);

class TFicheAbsRetEleve : public TForm {
 public:
  explicit TFicheAbsRetEleve(TComponent* AOwner);
  void ImagePetiteCroixMouseDown(TComponent* Sender, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
  void FormClose(TComponent* Sender, TCloseAction& Action);
  // The window's bounds from what it shows.
  TRect PlaceFenetre();

  // Declares the list's columns over `TableMatieres` and sizes the list (ten rows at most).
  void DisposerListeMatieres();
  // Shows the student's counts and table over [debut, fin]; 0: no student.
  void Actualiser(uint32_t eleve, double debut, double fin);

  TTableMatieres TableMatieres;
  std::vector<uint32_t> OrdresLignes;  // the list's rows in key order
  TLabel* LabelTitre;
  TLabel* LabelDetail;
  TLabel* ImagePetiteCroix;
  TLumStringList* ListeAbsRet;
  TPanel* PanelRecapitulatif;
  TLumPanel* PanelRecapAbsence;
  TLumPanel* PanelRecapRetard;
  TLumPanel* PanelRecapDispense;
  TLumPanel* PanelRecapPunition;
  TLumPanel* PanelRecapSanction;
};

extern TFicheAbsRetEleve* FicheAbsRetEleve;
// Opens (or brings forward) the window on `eleve` over the displayed period.
void OuvrirAbsRetEleve(uint32_t eleve);
// Refreshes the window on `eleve` (0: none) over the displayed period; nothing while it is not shown.
void ActualiserRecapitulatifVieScolaireEleve(uint32_t eleve);
// Registers the description and answers the screens' recap hook. Run by `InitialiserEcrans`.
void InitialiserAbsRetEleve();

}  // namespace korvale
