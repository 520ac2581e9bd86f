// VclGraphesResultatClasse: the profile, gaps and evolution charts of the class results charts
// window (the histogram is the library's bar graph, ui/grids/VclGrapheBarre.h).
//
// The three charts share one component, `TLumGrapheResultat`: a column count, a scale and a value
// range, three option flags, a refresh, and the data they read (the tables of
// KorAffResultatClasseGraphique and, per column, the row it shows). Each kind only says how it
// draws; the frame, the scale strip, the column titles and the labels are the component's.
//
// Look (drawn on the toolkit canvas with the library's drawing routines):
// - Common: a white area framed in grey; the scale strip on the left with a label at each step of
//   the scale (grey lines across the area); the column titles at the bottom, one strip per column
//   on its family's colour, the name shortened with "." to the strip. Every text is placed inside
//   the component whole: a label that would cross an edge is moved inside, and the scale's labels
//   keep the strip's width.
// - Profile (`TLumGrapheSecteur`): a radar of one axis per value (family), clockwise from the top,
//   rings at 5, 10, 15 and 20; the class's outline in navy; option 1 adds each selected student's
//   outline in his colour, option 2 the level's outline in grey, option 3 writes the class's
//   values at their points. The axis names stand outside the rings; a legend down the lower left
//   names each outline in its colour.
// - Gaps (`TLumGrapheBloc`): per column a zero line; without students one block per service from
//   zero to its gap to the level's average, with students one block per student from zero to his
//   gap to the service's average, in his colour; red above, green below without students; the
//   gap is written over (under) its block.
// - Evolution (`TLumGrapheEvolution`): per column the periods across, on the 0 to 20 scale, one
//   line with points per service, named by its first point, the period names under the points.
// Texts are UTF-8. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "screens/grades/KorAffResultatClasseGraphique.h"
#include "toolkit/ui/ExtCtrls.h"

namespace korvale {

class TLumGrapheResultat : public TCustomPanel {
 public:
  explicit TLumGrapheResultat(TComponent* AOwner);

  // The chart interface of the screens.
  void DefinirNombreColonnes(int32_t n);  // 0 or more
  int32_t NombreColonnes() const { return nombreColonnes_; }
  void DefinirEchelle(int32_t echelle);  // whole points between two scale labels x 2 (at least 1)
  int32_t Echelle() const { return echelle_; }
  void DefinirPlage(int32_t minimum, int32_t maximum);
  int32_t Minimum() const { return minimum_; }
  int32_t Maximum() const { return maximum_; }
  void DefinirOption(int32_t numero, bool valeur);  // 1 to 3
  bool Option(int32_t numero) const;
  void Actualiser();

  // The kind value of the chart (a caller's choice of drawing; the class charts leave it 0).
  uint8_t Genre = 0;
  // What the chart shows: the tables, and the row of each column.
  const TDonneesGraphesClasse* Donnees = nullptr;
  std::vector<std::size_t> Lignes;

  // A double click: the column under the mouse (-1 outside the columns).
  std::function<void(TComponent* Sender, int32_t colonne)> OnDblClickObjet;

  // The places of the texts of the last painting (client coordinates), for the tests.
  const std::vector<TRect>& PlacesTextes() const { return textes_; }
  // The area of the columns and the place of column k in it.
  TRect ZoneTrace() const;
  TRect RectColonne(int32_t k) const;

  static constexpr int32_t LargeurEchelle = 34, HauteurTitres = 20, Marge = 6;

 protected:
  void Paint() override;
  void MouseDown(TMouseButton b, TShiftState s, int32_t x, int32_t y) override;
  void DblClick() override;
  // The parts a kind draws: its columns, or the whole area.
  virtual bool AvecColonnes() const { return true; }
  virtual void PeindreColonne(TCanvas& canvas, const TRect& zone, int32_t k) = 0;
  virtual void PeindreZone(TCanvas&, const TRect&) {}
  virtual std::string TitreColonne(int32_t k) const;
  virtual TColor CouleurColonne(int32_t k) const;
  virtual std::string LibelleEchelle(int32_t valeur) const { return std::to_string(valeur); }
  // The height of `valeur` (points) in `zone` for the range.
  int32_t Y(const TRect& zone, double valeur) const;
  // Writes `texte` with its top-left at (x, y), moved inside the component (and inside the column
  // being painted); answers its place.
  TRect Ecrire(TCanvas& canvas, int32_t x, int32_t y, const std::string& texte, TColor couleur, bool gras = false,
               int32_t taille = 8);
  const TLigneFamilleGraphe* Famille(int32_t k) const;
  const TLigneEvolutionGraphe* Evolution(int32_t k) const;

 private:
  int32_t nombreColonnes_ = 0, echelle_ = 20, minimum_ = 0, maximum_ = 20;
  bool options_[3] = {false, false, false};
  int32_t x_ = -1;
  TRect limite_{};  // the column being painted (empty: the whole component)
  std::vector<TRect> textes_;
};

class TLumGrapheSecteur : public TLumGrapheResultat {
 public:
  using TLumGrapheResultat::TLumGrapheResultat;
  void DefinirNombreValeurs(int32_t n);
  int32_t NombreValeurs() const { return nombreValeurs_; }
  // The legend's texts: the class's outline, the level's, each selected student's.
  std::string Legende, LegendeNiveau;
  std::vector<std::string> NomsEleves;

 protected:
  bool AvecColonnes() const override { return false; }
  void PeindreColonne(TCanvas&, const TRect&, int32_t) override {}
  void PeindreZone(TCanvas& canvas, const TRect& zone) override;

 private:
  int32_t nombreValeurs_ = 0;
};

class TLumGrapheBloc : public TLumGrapheResultat {
 public:
  using TLumGrapheResultat::TLumGrapheResultat;

 protected:
  void PeindreColonne(TCanvas& canvas, const TRect& zone, int32_t k) override;
  std::string LibelleEchelle(int32_t valeur) const override;
};

class TLumGrapheEvolution : public TLumGrapheResultat {
 public:
  using TLumGrapheResultat::TLumGrapheResultat;

 protected:
  void PeindreColonne(TCanvas& canvas, const TRect& zone, int32_t k) override;
  std::string TitreColonne(int32_t k) const override;
  TColor CouleurColonne(int32_t k) const override;
};

// The value count of the sector chart, repainted when visible; the kind value of a chart.
void DefinirNombreValeursGraphe(TLumGrapheSecteur& graphe, int32_t n);
void DefinirGenreGraphe(TLumGrapheResultat& graphe, uint8_t valeur);

// Registers the three chart classes with the form builder ("TLumGrapheSecteur" ...).
void EnregistrerClassesGraphesResultat();

}  // namespace korvale
