// GrilleZoom: the week grid. One column per day shown, one row per place of the day, the days'
// names over the columns, the hours or the sequences beside the rows, and the courses of a
// student, a class or a group laid over the cells as blocks (Blocs.h).
//
// - The grid reads the time grid through SourceGrilleHoraire() (DonneesGrilleZoom.h). Each
//   column is a day (TLumJourneeCours, JourneeCours.h) that finds its owner's courses and makes
//   the blocks; the grid creates and places the days and tells them what to show.
// - Places count over the worked days of the week: the days' first places are
//   (first day shown + i - 1) x P, i from 0; the first day shown counts from 1 and
//   first day + number of days never exceeds 8.
// - The selected course (CoursSelectionneGrilleZoom, 0 = none) is one for the whole program;
//   a click on a course selects it and repaints the blocks holding the old or the new one.
// - TCustomGrilleZoom leaves the cell painting and the course click to its descendants;
//   TGrilleZoom hatches non-worked half-days, holidays and dates before the school calendar,
//   marks the first afternoon place with a blue line, groups the separators by hours or
//   sequences, and keeps a highlight block.
// The drawing routines below draw the marks the blocks use: each restores the canvas's font,
// brush and pen. Texts shown are UTF-8. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/grids/Grille.h"

namespace korvale {

class TBloc;
class TLumJourneeCours;
struct TGrilleHoraireAffichage;

// Neutral colour: like the grey of no colour, a band of it keeps the font colour.
constexpr TColor CouleurNeutreGrilleZoom = static_cast<TColor>(RGB(128, 128, 128));
// The selected course of the week grids, 0 when none.
uint32_t& CoursSelectionneGrilleZoom();

class TCustomGrilleZoom : public TCustomGrille {
 public:
  TCustomGrilleZoom(TComponent* AOwner, TWinControl* parent, uint8_t modeAffichage);
  ~TCustomGrilleZoom() override;

  virtual void MasquerCadre();
  virtual void DessinerCelluleZoom(TComponent* Sender, int32_t col, int32_t row, const TRect& r) = 0;
  // A click on a course (0: none) with the shift state.
  virtual void CliquerCours(uint32_t cours, TShiftState shift) = 0;

  // Frees the days and creates n new ones.
  void DefinirNombreJours(int32_t n);
  int32_t NombreJours() const { return static_cast<int32_t>(jours_.size()); }
  // Refused when d is held, below 1, or d + number of days > 8.
  void DefinirPremierJour(int32_t d);
  int32_t PremierJour() const { return premierJour_; }
  void DefinirModeAffichage(uint8_t m) { modeAffichage_ = m; }
  uint8_t ModeAffichage() const { return modeAffichage_; }
  // Day i from 0. When the day already has the value it is rebuilt instead. Bad indexes do nothing.
  void DefinirEleveJour(int32_t i, uint32_t eleve);
  void DefinirEleveJours(uint32_t eleve);
  void DefinirGroupeJour(int32_t i, uint32_t groupe);
  void DefinirGroupeJours(uint32_t groupe);
  void DefinirEtatJour(int32_t i, uint8_t etat);
  void DefinirEtatJours(uint8_t etat);
  void ReconstruireJour(int32_t i);
  // The blocks holding any of the courses rebuild their selection and repaint.
  void RafraichirCours(const std::vector<uint32_t>& cours);

  TLumJourneeCours* Jour(int32_t i) const;   // from 0, null outside
  int32_t IndiceJour(const TLumJourneeCours* jour) const;   // -1 when not a day of the grid
  TBloc* BlocCadre() const { return cadre_.get(); }
  bool EnDestruction() const { return enDestruction_; }
  // Row titles from the time grid: sequences or hours.
  void DefinirTitresLignes();

 protected:
  void NombreColonnesModifie() override;
  void NombreLignesModifie() override;
  void AvantRedimensionnement() override;

 private:
  void PlacerJours(int32_t places, int32_t premierDecalage);
  uint8_t modeAffichage_;
  int32_t premierJour_ = 1;
  std::unique_ptr<TBloc> cadre_;
  std::vector<std::unique_ptr<TLumJourneeCours>> jours_;
  bool enDestruction_ = false;
};

class TGrilleZoom : public TCustomGrilleZoom {
 public:
  TGrilleZoom(TComponent* AOwner, TWinControl* parent, uint8_t modeAffichage);
  ~TGrilleZoom() override;
  void DessinerCelluleZoom(TComponent* Sender, int32_t col, int32_t row, const TRect& r) override;
  void CliquerCours(uint32_t cours, TShiftState shift) override;
  TBloc* BlocSurbrillance() const { return surbrillance_.get(); }
  // The separator of a line: by hours or sequences, from the afternoon when the grid says so.
  TSeparateurGrille SeparateurGrille(TDirectionStyle direction, TCoordonneeGrille cellule) const;

 protected:
  void SourisEnfonceeSurface(TMouseButton b, TShiftState s, int32_t x, int32_t y) override;
  void MouseDown(TMouseButton b, TShiftState s, int32_t x, int32_t y) override;

 private:
  std::unique_ptr<TBloc> surbrillance_;
};

// A day count of 0 means the time grid's: days, row groups, rows (48 visible at most), columns.
void DefinirNombreJoursGrille(TCustomGrilleZoom& grille, int32_t jours);
// Titles for the current week (dates, "Férié" on holidays), then repaints.
void AfficherSemaineGrille(TCustomGrilleZoom& grille);
// The title of a day column: "Férié" on a holiday, else the day and month ("dd/mm" with the
// regional date separator).
std::string TitreJourGrille(double date, bool ferie);
// What stands above a holiday's title so that its column keeps its day: "lun. 28/12"; empty for
// a day that is not a holiday.
std::string SurTitreJourGrille(double date, bool ferie);
// The row titles of a time grid, one per place and the day's end: by the sequences (each on the
// middle row of its places) when the grid says so, else the start times shown on screen and the
// end of the day's last place.
std::vector<std::string> TitresLignesGrilleHoraire(const TGrilleHoraireAffichage& g);
// RafraichirCours on the week grid of the student's timetable screen while it is shown.
void RafraichirCoursEcranCourant(const std::vector<uint32_t>& cours);

template <class T>
void LibererEtAnnuler(T*& objet) {
  delete objet;
  objet = nullptr;
}

// ---------------------------------------------------------------- marks drawn by the blocks
// Font size 7 on small screens, else 9; narrows the rectangle to the text and centres it
// vertically when the text fits, else lowers the size (down to 6) until it fits.
void AjusterPoliceTexte(const std::string& texte, TCanvas& canvas, TRect& r);
void DessinerRetard(TCanvas& canvas, const TRect& r, TColor couleur);
void DessinerMarquePunition(TCanvas& canvas, const TRect& r);
// Extends the rectangle over the places under the exemption covering the place; false when none.
bool EtendreSurDispense(int32_t place, int32_t hauteurLigne, TRect& r);
void DessinerMarqueDispense(TCanvas& canvas, const TRect& r);
// Extends the rectangle over the absent half-day(s) of the place's day; the code, 0 when none.
uint8_t EtendreSurDemiJournee(int32_t place, int32_t hauteurLigne, TRect& r);
void DessinerMarqueAbsence(TCanvas& canvas, const TRect& r, uint8_t code);
void DessinerIconeMultiple(TCanvas& canvas, const TRect& r, int32_t retrait);

}  // namespace korvale
