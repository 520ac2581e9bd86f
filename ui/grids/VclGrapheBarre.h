// VclGrapheBarre: the grade bar graph of the results screens.
//
// For a row of columns (what a column stands for is the screen's choice) the graph shows grades
// as vertical bars on a scale of grade points, grade distributions as horizontal histograms,
// averages as thick horizontal marks and, per column, a background average drawn as a labelled
// band behind the rest. A title strip under the drawing area carries the column titles and the
// object labels; the scale strip on the left carries the row labels; scroll bars (13 pixels)
// appear when the columns or the rows do not fit.
//
// - The graph holds no data: counts, grades, colours and texts are asked from the owner through
//   the `SurAcceder...` callbacks, each time the graph lays itself out or an object paints.
//   Callback texts are UTF-8, as the toolkit shows them.
// - Grades are 16-bit grade words: up to $FFF2 a grade (integer part in the high byte,
//   hundredths in the low byte), from $FFF3 a special mark without a value.
// - Rows: one per grade point; row i of the scale stands at y = i x HauteurLigne of the drawing
//   surface, whose height is HauteurLigne x NombreLignes (+ 1). A layout never makes rows lower
//   than the smallest height computed so far (HauteurLigneMinimale) and never divides by a count
//   of 0.
// - Placement inside a column (the graph's own choice): the grade bars then the histograms side
//   by side in equal slots (4-pixel margins), each bar over the whole scale height; a histogram
//   from its highest slice down to its lowest, its label just above it; each histogram's average
//   mark over its slot and the column's background band across the column, both centred on the
//   value's height.
// - Labels stand on top of the drawn objects and clear of them: the histograms' labels, the
//   averages' values and the band's label and value each go up from their preferred place (just
//   above what they name) until they cover no bar, no histogram and no other label; when the top
//   comes first, they take the nearest free place below. The scale's labels are as high as their
//   text's line and stay whole inside their strip.
// - Every change of the numbers of columns, rows or visible rows, and every rebuilding of the
//   objects, ends with a full layout (`Disposer`), which also scrolls back to the first column.
// The graph owns its columns, labels and drawn objects. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/StdCtrls.h"

namespace korvale {

class TLumGrapheBarre;
using TNoteMot = uint16_t;

// A column's place (left = the widths of the columns before it) and its labels in the title strip.
class TObjetColonne {
 public:
  TObjetColonne(int32_t numero, TLabel* titre) : Titre(titre), Numero(numero) {}
  ~TObjetColonne();   // frees the object labels and the title
  TObjetColonne(const TObjetColonne&) = delete;
  TObjetColonne& operator=(const TObjetColonne&) = delete;
  TLabel* Titre;
  const int32_t Numero;
  std::vector<TLabel*> Libelles;
  int32_t Gauche = 0, Largeur = 0;
};

// A drawn object of the graph: a shape on the drawing surface that paints through the graph's
// callbacks, knowing its column and its rank among the objects of its kind.
class TObjetGraphe : public TShape {
 public:
  TObjetGraphe(TLumGrapheBarre* graphe, int32_t colonne, int32_t indice);
  TLumGrapheBarre* Graphe() const { return graphe_; }
  const int32_t Colonne, Indice;

 protected:
  TLumGrapheBarre* graphe_;
};

// A grade bar: a gradient from the grade's colour down to white, the grade at its top and its
// caption written upwards; a special mark shows "VclGrapheBarreP"'s text and no bar.
class TObjetNote : public TObjetGraphe {
 public:
  TObjetNote(TLumGrapheBarre* graphe, int32_t colonne, int32_t indice);
  void DblClick() override;   // OnDblClickObjet (left button)

 protected:
  void Paint() override;
};

// The label of a distribution histogram.
class TLabelMultiNote : public TLabel {
 public:
  TLabelMultiNote(TLumGrapheBarre* graphe, int32_t colonne, int32_t indice);
  const int32_t Colonne, Indice;

 protected:
  void Paint() override;

 private:
  TLumGrapheBarre* graphe_;
};

// A distribution histogram: one row per slice, from the highest slice down, a bar as long as the
// slice's count (the maximal count fills the width) with the count written on it.
class TObjetMultiNote : public TObjetGraphe {
 public:
  TObjetMultiNote(TLumGrapheBarre* graphe, int32_t colonne, int32_t indice);
  ~TObjetMultiNote() override;   // frees its label
  TLabelMultiNote* Libelle;

 protected:
  void Paint() override;
};

// An average mark: a 3-pixel line across the shape at mid-height; its value is a label of its
// own, on top of the other objects.
class TObjetMoyenneObjet : public TObjetGraphe {
 public:
  TObjetMoyenneObjet(TLumGrapheBarre* graphe, int32_t colonne, int32_t indice);
  ~TObjetMoyenneObjet() override;   // frees its label
  TLabel* Libelle;

 protected:
  void Paint() override;
};

// The background average band of a column: its line behind the other objects; its label and its
// value are labels of their own, on top of them.
class TObjetMoyenneFond : public TObjetGraphe {
 public:
  TObjetMoyenneFond(TLumGrapheBarre* graphe, int32_t colonne);
  ~TObjetMoyenneFond() override;   // frees its labels
  TLabel* Libelle;
  TLabel* Valeur;

 protected:
  void Paint() override;
};

// The drawn objects of one column.
struct TColonneGraphe {
  std::vector<TObjetNote*> Notes;
  std::vector<TObjetMultiNote*> Repartitions;
  std::vector<TObjetMoyenneObjet*> Moyennes;   // one per histogram
  TObjetMoyenneFond* MoyenneFond = nullptr;
};

template <class R, class... A>
using TRappelGraphe = std::function<R(TLumGrapheBarre* Sender, A...)>;

class TLumGrapheBarre : public TCustomPanel {
 public:
  explicit TLumGrapheBarre(TComponent* AOwner);
  ~TLumGrapheBarre() override;

  // n columns: the event first (also for 0), then columns freed from the last or added with
  // LargeurColonne each; the drawn objects of the freed columns go with them.
  void DefinirNombreColonnes(int32_t n);
  // n rows (ignored when n <= 0): the row labels are made again (n + 1).
  void DefinirNombreLignes(int32_t n);
  // n rows meant to be visible (ignored when n <= 0): HauteurLigne follows the drawing area.
  void DefinirNombreLignesVisibles(int32_t n);
  // Trims or extends each column's bars, histograms and average marks to SurAccederNombreObjets
  // (nothing without it) and gives or takes its background band as AvecMoyenneFond says.
  void ReconstruireObjets();
  // The full layout: columns, scroll bars, strips, labels, drawing area, objects.
  void Disposer();

  // Layout settings (pixels) and state; set before the next Disposer.
  int32_t HauteurTitres = 40, LargeurEchelle = 30, LargeurColonne = 80;
  int32_t NombreLignes() const { return nombreLignes_; }
  int32_t NombreLignesVisibles() const { return nombreLignesVisibles_; }
  int32_t NombreLignesVisiblesMaximal() const { return nombreLignesVisiblesMaximal_; }
  int32_t PremiereLigne() const { return premiereLigne_; }
  int32_t PremiereColonne() const { return premiereColonne_; }
  int32_t HauteurLigne() const { return hauteurLigne_; }
  int32_t HauteurLigneMinimale() const { return hauteurLigneMinimale_; }
  int32_t NombreColonnes() const { return static_cast<int32_t>(colonnes_.size()); }
  bool AvecTitresColonnes = true, AvecMoyenneFond = false;
  TColor CouleurMoyenneFond = clNavy, CouleurValeurMoyenneFond = clNavy, CouleurMoyenneObjet = clRed,
         CouleurBarresRepartition = 0xE6B45A, CouleurFondRepartition = 0xF4F4F4;
  TCursor CurseurNote = crHandPoint;   // over every grade bar (from the next layout)
  // bsSingle frames the graph (2 pixels on each side); the layout then keeps 4 pixels off the bars.
  void SetBorderStyle(TBorderStyle b);

  // Parts, for the screens and the tests.
  TPanel* ZoneDessin() const { return zone_; }
  TPanel* Surface() const { return surface_; }
  TPanel* BandeTitres() const { return titres_; }
  TPanel* BandeEchelle() const { return echelle_; }
  TScrollBar* BarreHorizontale() const { return barreH_; }
  TScrollBar* BarreVerticale() const { return barreV_; }
  const TObjetColonne& Colonne(int32_t n) const { return *colonnes_.at(n); }
  const TColonneGraphe& ObjetsColonne(int32_t n) const { return objets_.at(n); }
  TLabel* LibelleLigne(int32_t i) const { return libellesLignes_.at(i); }
  // The height of the scale, HauteurLigne x NombreLignes.
  int32_t HauteurEchelle() const;

  // What the graph asks of its owner.
  TRappelGraphe<std::string, int32_t> SurAccederLibelleLigne;
  TRappelGraphe<std::string, int32_t, int32_t> SurAccederTitreColonne;
  TRappelGraphe<TColor, int32_t, int32_t> SurAccederCouleurTitreColonne;   // silver without it
  TRappelGraphe<int32_t, int32_t> SurAccederGroupeColonne;   // consecutive columns of a group share a title
  TRappelGraphe<int32_t, int32_t> SurAccederNombreLibellesObjets;   // 1 without it
  TRappelGraphe<std::string, int32_t, int32_t> SurAccederLibelleObjet;
  TRappelGraphe<TColor, int32_t, int32_t> SurAccederCouleurLibelleObjet, SurAccederCouleurTexteObjet;
  TRappelGraphe<int32_t, int32_t, int32_t> SurAccederLargeurLibelleObjet;
  // (column, label, height, width): the label's left.
  TRappelGraphe<int32_t, int32_t, int32_t, int32_t, int32_t> SurAccederPositionLibelleObjet;
  TRappelGraphe<int32_t, int32_t> SurAccederLargeurColonne;
  TRappelGraphe<std::string> SurAccederTexteVide;
  TRappelGraphe<void, int32_t> SurChangementNombreColonnes;
  TRappelGraphe<void> SurPostDisposition;
  TRappelGraphe<void, int32_t, int32_t&, int32_t&> SurAccederNombreObjets;   // (column, bars, histograms)
  TRappelGraphe<TNoteMot, int32_t, int32_t> SurAccederNote;
  TRappelGraphe<std::string, int32_t, int32_t> SurAccederLibelleNote;
  TRappelGraphe<TColor, int32_t, int32_t> SurAccederCouleurNote;
  // A histogram shows the slices from the minimum up to the maximum - 1.
  TRappelGraphe<int32_t, int32_t, int32_t> SurAccederTrancheMinimale, SurAccederTrancheMaximale;
  TRappelGraphe<int32_t, int32_t, int32_t, int32_t> SurAccederEffectifTranche;   // (column, slice, histogram)
  TRappelGraphe<int32_t, int32_t, int32_t> SurAccederEffectifMaximal;
  TRappelGraphe<std::string, int32_t, int32_t> SurAccederLibelleRepartition;
  TRappelGraphe<TColor, int32_t, int32_t> SurAccederCouleurLibelleRepartition;
  TRappelGraphe<TNoteMot, int32_t, int32_t> SurAccederMoyenneObjet;
  TRappelGraphe<TNoteMot, int32_t> SurAccederMoyenneFond;
  TRappelGraphe<std::string, int32_t> SurAccederLibelleMoyenneFond;
  TRappelGraphe<void, int32_t, int32_t> OnDblClickObjet;   // (column, bar)

 protected:
  void Resize() override;

 private:
  void RecreerLibellesLignes();
  TLabel* NouveauLibelle(TWinControl* parent);
  void DisposerLibelles();
  void PlacerObjets();
  // The strips and the surface for the scroll positions (a scroll moves only them).
  void Placer();
  void LibererObjets(TColonneGraphe& objets);

  int32_t nombreLignes_ = 20, nombreLignesVisibles_ = 20, nombreLignesVisiblesMaximal_ = 20;
  int32_t premiereLigne_ = 0, premiereColonne_ = 0;
  int32_t hauteurLigne_ = 10, hauteurLigneMinimale_ = 10;
  int32_t largeurTotale_ = 0;
  bool enDisposition_ = false;
  TPanel* titres_ = nullptr;
  TPanel* echelle_ = nullptr;
  TPanel* zone_ = nullptr;
  TPanel* surface_ = nullptr;
  TScrollBar* barreH_ = nullptr;
  TScrollBar* barreV_ = nullptr;
  std::vector<TLabel*> libellesLignes_;
  std::vector<std::unique_ptr<TObjetColonne>> colonnes_;
  std::vector<TColonneGraphe> objets_;
};

// The bar height of a grade on rows of `hauteurLigne` pixels: (hundredths x row) div 100 +
// integer part x row, at least 2.
int32_t HauteurBarreNote(TNoteMot note, int32_t hauteurLigne);
// A grade word as "0.00" writes it (the regional decimal separator).
std::string TexteNoteGraphe(TNoteMot note);
constexpr bool EstNoteGraphe(TNoteMot note) { return note <= 0xFFF2; }

}  // namespace korvale
