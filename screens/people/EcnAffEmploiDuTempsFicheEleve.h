// EcnAffEmploiDuTempsFicheEleve: the timetable panel that the student sheet and the class displays
// dock (`TFicheAffEmploiDuTpsFicheEleve`, caption "Emploi du Temps"): a week grid whose days show
// the lessons of the selected class, or of the selected student, for one week of the displayed
// period, under a title and beside the docked week strip.
//
// - `AfficherEmploiDuTempsFicheEleve` re-parents `PanelFond` into the host's panel;
//   `MasquerEmploiDuTempsFicheEleve` gives it back, frees the grid, releases the week strip and
//   registers the form for deferred release.
// - The class grid is built here (`CreerGrilleEmploiDuTemps`); the student grid is the attendance
//   screens' (hooks of `EtatHoteEmploiDuTemps()`, none while they are not installed).
// - Each worked day of the week gets the next column of the grid; a holiday or a day before the
//   school year shows no lesson. The week's kind (A, B, both) sets the days' week mode.
// - What the host knows (the main display's list kind, its selections, its period) comes through
//   `EtatHoteEmploiDuTemps()`.
// Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/system/DomaineHebdomadaire.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/StdCtrls.h"

namespace korvale {

class TCustomGrilleZoom;
class TGrilleZoom;
class TLumJourneeCours;

struct TEtatHoteEmploiDuTemps {
  uint8_t GenreListe = 0;             // the main display's list kind (4 groups, 5 the year's list)
  std::vector<uint32_t> Classes;      // the selected classes
  std::vector<uint32_t> Eleves;       // the selected students
  bool GroupeSelectionne = false;
  double DebutPeriode = 0, FinPeriode = 0;   // the current display's period (0: the screens' period)
  // The student's school entry and exit dates (0: not set).
  std::function<void(uint32_t eleve, double& entree, double& sortie)> DatesScolariteEleve;
  // The attendance screens' student grid: made in a parent for a student (0: none), given a
  // student and a week, freed.
  std::function<TCustomGrilleZoom*(TComponent* proprietaire, TWinControl* parent, uint32_t eleve)> CreerGrilleEleve;
  std::function<void(TCustomGrilleZoom* grille, uint32_t eleve, int32_t semaine)> DefinirEleveGrille;
  // The class's name (Windows-1252); the class table's when empty.
  std::function<std::string(uint32_t classe)> NomClasse;
  // The student's name as "first name name" (Windows-1252).
  std::function<std::string(uint32_t eleve)> NomEleve;
  // The kind of a domain's weeks (0 A, 1 B, 2 both, 3 none) and the current week's domain; the
  // base's when empty.
  std::function<uint8_t(const TypeDomaineHebdomadaire&)> TypeSemaines;
  std::function<TypeDomaineHebdomadaire()> DomaineSemaineCourante;
};
TEtatHoteEmploiDuTemps& EtatHoteEmploiDuTemps();

class TFicheAffEmploiDuTpsFicheEleve : public TForm {
 public:
  explicit TFicheAffEmploiDuTpsFicheEleve(TComponent* AOwner);
  ~TFicheAffEmploiDuTpsFicheEleve() override;

  TPanel* PanelFond;
  TPanel* PanelTitreGrille;
  TLabel* LabelTitreGrille;
  TPanel* PanelGrilleVaD;
  TPanel* PanelDomaine;
  TCustomGrilleZoom* Grille = nullptr;
};

extern TFicheAffEmploiDuTpsFicheEleve* FicheAffEmploiDuTpsFicheEleve;
extern uint8_t EmploiDuTempsAffiche;
extern uint8_t ModeEleve;
extern TypeDomaineHebdomadaire DomaineEmploiDuTemps;
// For each weekday (1 Sunday .. 7 Saturday) the grid column of that day when it is worked, else -1.
extern std::array<int32_t, 8> ColonneDuJour;

// The student file's selection handed to the page: the side list's kind, the selected classes,
// students and groups (`ListesAnnexes`), as they stand when the page is shown or refreshed.
void PrendreSelectionEmploiDuTemps();
void AfficherEmploiDuTempsFicheEleve(TWinControl* Parent);
void MasquerEmploiDuTempsFicheEleve();
void ActualiserEmploiDuTempsFicheEleve(bool Reinitialiser);
void CreerGrilleEmploiDuTemps(TCustomGrilleZoom*& Grille, TComponent* Proprietaire, TWinControl* Parent, int32_t NbJours,
                              int32_t Semaine, uint32_t Classe, double Date, uint8_t Option);
// A grid made elsewhere (a form's own) set up as the class grid is: fonts, title frames, the
// days of the time grid, the week `Semaine` (and date `Date` when above 0) shown.
void PreparerGrilleEmploiDuTemps(TCustomGrilleZoom& Grille, int32_t NbJours, int32_t Semaine, double Date);
void DefinirSemaineGrille(TCustomGrilleZoom& Grille, int32_t Semaine, double Date);
// Each day column of the shown week with `vide` set on a holiday or a day before the school year.
void ParcourirJoursSemaineGrille(TCustomGrilleZoom& Grille, const std::function<void(TLumJourneeCours&, bool vide)>& Traitement);
void DefinirClasseGrille(TCustomGrilleZoom& Grille, uint32_t Classe);
void AfficherClassesDesJours(TCustomGrilleZoom& Grille);
// The grid column of the weekday of the grid's current date; a day not worked gives the column of
// the next worked day (0 when none follows).
int32_t DonnerColonneDuJour();
TypeDomaineHebdomadaire DonnerDomaineAffichage();
// The class and current date the grid shows.
uint32_t ClasseGrilleEmploiDuTemps();
double DateGrilleEmploiDuTemps();
void EnregistrerFicheAffEmploiDuTpsFicheEleve();

}  // namespace korvale
