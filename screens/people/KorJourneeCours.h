// KorJourneeCours: the day column of the week grid over the base's courses, and the week grid's
// sources read from the base (time grid, holidays, courses).
//
// - TPlacesJournee holds, per place of a day, the lessons placed there and, per week kind, the
//   last lesson met at each place; it merges consecutive places sharing lessons into runs (one
//   block each) that never cross a day. A run of several lessons of week A and week B and none
//   weekly, built while both kinds are shown, is split into one pass per week kind: each pass
//   keeps the lessons of its kind and the weekly ones. It reads nothing of the base.
// - TJourneeCoursBase is the grid's day: a student, else a teacher, else a class; it gathers the
//   lessons of the displayed week (the student's classes then groups over the week's dates; the
//   teacher's courses of the week; the class's courses then those of its students' groups) and
//   hands the runs to the grid. A lesson starting outside the day, on a half-day not worked or
//   outside the displayed week is left out. A student's or teacher's place already holding a
//   lesson refuses the next one and raises ChevauchementTrouve(); a class keeps both.
// - InstallerSourcesGrilleBase() puts the day's factory and the base's time grid, holiday and
//   course sources into DonneesGrilleZoom(), with the docked timetable panel as the student's
//   timetable screen; the displayed week is SemaineAfficheeGrille().
// The student and course tables' positions are kept by guards. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "foundation/objects/Crochets.h"
#include "ui/grids/DonneesGrilleZoom.h"
#include "ui/grids/JourneeCours.h"

namespace korvale {

// Raised when a lesson is refused because its place already holds one; cleared by the
// timetable panel, read by the attendance grids.
uint8_t& ChevauchementTrouve();

// A lesson as the day places it: its record, first weekly place, duration and week kind
// (0 week A, 1 week B, 2 every week).
struct TCoursJournee {
  uint32_t Numero = 0;
  int32_t Place = 0;
  int32_t Duree = 1;
  uint8_t Alternance = 2;
};

// A run of places of a day and the lessons it shows (ascending).
struct TSuiteJournee {
  std::vector<uint32_t> Cours;
  int32_t Premiere = 0;   // absolute place
  int32_t Longueur = 0;
  bool operator==(const TSuiteJournee&) const = default;
};

class TPlacesJournee {
 public:
  // The day's places [premiere, premiere + nombre), of `parJour` places a day.
  TPlacesJournee(int32_t premiere, int32_t nombre, int32_t parJour);

  // Adds the lesson to its places inside the day. With `controler`, a place already holding
  // exactly one lesson raises ChevauchementTrouve() and refuses the lesson unless `garder`
  // (a class keeps lessons in parallel). False when the lesson was refused.
  bool AjouterCours(const TCoursJournee& cours, bool controler, bool garder);
  // The runs of the day; `scinder`: split the runs mixing week A and week B.
  std::vector<TSuiteJournee> ConstruireBlocs(bool scinder) const;

  const std::vector<uint32_t>& Place(int32_t i) const { return places_[static_cast<size_t>(i)]; }
  // The last lesson of week kind `semaine` (0 or 1) met at place i of the day (0: none).
  uint32_t CoursSemaine(int32_t semaine, int32_t i) const;

 private:
  // The run from place i (relative) keeping the lessons of `filtre` (0, 1; -1 all).
  TSuiteJournee EtendreBloc(int32_t i, int32_t filtre) const;
  void Construire(int32_t debut, int32_t nombre, int32_t filtre, bool scinder, std::vector<TSuiteJournee>& suites) const;
  bool Garde(uint32_t cours, int32_t filtre) const;
  bool DebutDeJour(int32_t i) const;

  int32_t premiere_, nombre_, parJour_;
  std::vector<std::vector<uint32_t>> places_;
  std::vector<uint32_t> semaine_[2];
  std::vector<std::pair<uint32_t, uint8_t>> alternances_;
};

class TJourneeCoursBase : public TLumJourneeCours {
 public:
  // Stores a changed teacher and rebuilds the day.
  void DefinirProfesseur(uint32_t professeur);
  uint32_t Professeur() const { return professeur_; }
  // Several students are selected on the main display: a student's day keeps them all.
  static TCrochetUnique<int32_t()>& NombreElevesSelectionnes();

 protected:
  std::vector<std::vector<uint32_t>> ChercherCours() override;
  bool EtendueBloc(size_t indice, int32_t& premiere, int32_t& longueur) const override;
  TGenreProprietaireJour GenreProprietaire() const override;
  // The lessons of the owner held in week `semaine`, in the walks' order.
  virtual void RassemblerCours(int32_t semaine, std::vector<TCoursJournee>& cours);

 private:
  uint32_t professeur_ = 0;
  std::vector<TSuiteJournee> suites_;
};

// The week the grids show (from 1).
int32_t& SemaineAfficheeGrille();
// The current base's time grid as the week grids read it.
TGrilleHoraireAffichage DonnerGrilleHoraireBase();
// Installs the day factory and the base's sources into DonneesGrilleZoom().
void InstallerSourcesGrilleBase();

}  // namespace korvale
