// Blocs: the course blocks of the week grid (GrilleZoom.h).
//
// - TBloc, the model: the courses of one day shown together (record numbers, ascending), the
//   places they cover (first place in the school year's numbering, length) and their kind
//   (0 normal, 1 cancelled, 2 substitution or mixed, 3 study period or new block).
// - TBlocShape, the windowless control that paints a block on the grid's drawing surface. Its
//   shape kind is fixed at creation: 0 a student's course while the student's timetable screen
//   is shown, 1 a course of a day without owner, 3 the grid's frame, 4 the grid's highlight,
//   5 a course of the third kind of owner, 6 a student's course cut into places with its
//   attendance marks, 7 a class's or group's course (with a strip of numbered buttons when
//   several courses share the places). Kinds 1, 3, 5 and 7 take the mouse, the others let it
//   through to the grid; a press on a kind-5 or kind-7 course selects it in the grid.
// - TBlocBoutons, the strip of buttons of a kind-7 block: items count from 1 (the block's
//   courses); the selection and the current items are sorted sets of items, and the current
//   items hold item 1 when the selection is empty. Arrows scroll a strip too short for its items.
// A block owns its shape; the shape owns its strip. Blocks are owned by their day or, for the
// frame and highlight, by the grid. Main thread only. No copying.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "toolkit/ui/ExtCtrls.h"

namespace korvale {

class TBlocShape;
class TCustomGrille;
class TCustomGrilleZoom;
class TLumJourneeCours;
class TLumList;

class TBloc {
 public:
  // With an owning grid, the shape is made on its drawing surface, hidden.
  TBloc(TCustomGrilleZoom* grille, TCustomGrille* grilleProprietaire, uint8_t genreShape, TLumJourneeCours* jour);
  ~TBloc();
  TBloc(const TBloc&) = delete;
  TBloc& operator=(const TBloc&) = delete;

  // Merges the courses into the block's, then recomputes it.
  void AjouterCours(const std::vector<uint32_t>& cours);
  void ViderCours() { cours_.clear(); }
  int32_t NombreCours() const { return static_cast<int32_t>(cours_.size()); }
  uint32_t DonnerCours(int32_t i) const;   // from 1; 0 outside
  int32_t RangCours(uint32_t cours) const; // from 1; -1 when absent
  const std::vector<uint32_t>& Cours() const { return cours_; }

  // Each stores a changed value, then places the block.
  void DefinirPremierePlace(uint32_t place);
  void DefinirLongueur(int32_t longueur);
  // Shows or hides the shape; a kind-7 shape shown adjusts its selection.
  void DefinirVisible(bool visible);
  bool Visible() const;
  uint32_t PremierePlace() const { return premierePlace_; }
  int32_t Longueur() const { return longueur_; }
  uint8_t Genre() const { return genre_; }

  // First place, length and kind from the courses; then places the block.
  void MettreAJour();
  // Lays the shape over the day's column; false (nothing moved) without shape or day, while
  // the grid is destroyed, past the place limit, for an empty block or a block of kind 3.
  bool Placer();
  bool EstPlace() const { return place_; }

  struct TAnalyse {
    bool MemeEtendue = true;   // every course spans exactly the block
    bool MemeGenre = true;     // every course has the block's kind
    uint8_t Genre = 3;         // the kind for one course, else 2 with a substitution, else 3
  };
  TAnalyse AnalyserCours() const;

  TBlocShape* Shape() const { return shape_; }
  TLumJourneeCours* Jour() const { return jour_; }
  TCustomGrilleZoom* Grille() const { return grille_; }

 private:
  TBlocShape* shape_ = nullptr;
  uint32_t premierePlace_ = 0;
  int32_t longueur_ = 0;
  std::vector<uint32_t> cours_;
  uint8_t genre_ = 3;
  TLumJourneeCours* jour_;
  TCustomGrilleZoom* grille_;
  bool place_ = false;
};

// Calls the callback on items 1, 2 ... of a list of blocks, skipping empty items, until it
// answers true; the last block visited (null when none).
TBloc* ParcourirBlocs(const TLumList& liste, const std::function<bool(TBloc*)>& rappel);

class TBlocBoutons {
 public:
  explicit TBlocBoutons(TBlocShape* shape) : shape_(shape) {}

  // Stores a changed count, puts item 1 in the current items when they are empty, recounts.
  void DefinirNombreElements(int32_t n);
  int32_t NombreElements() const { return nombreElements_; }
  int32_t DonnerElementCourant(int32_t i) const;   // from 1; 0 outside
  int32_t NombreElementsCourants() const { return static_cast<int32_t>(courants_.size()); }
  const std::set<int32_t>& Selection() const { return selection_; }
  const std::set<int32_t>& Courants() const { return courants_; }
  void DefinirSelection(const std::set<int32_t>& selection);   // the current items follow

  // The strip's rectangle, its button places, the scrolling and the font from the grid's cells.
  void CalculerTaille();
  const TRect& Rectangle() const { return rect_; }
  int32_t Places() const { return places_; }
  bool Defilement() const { return defilement_; }
  int32_t PremierAffiche() const { return premier_; }
  // A press at (x, y) of the shape: false when outside the strip.
  bool Cliquer(int32_t x, int32_t y, TShiftState shift);
  void Peindre(TCanvas& c);

 private:
  friend class TBlocShape;
  TRect RectPlace(int32_t i) const;   // button place i, from 1
  TBlocShape* shape_;
  int32_t taillePolice_ = 8;
  int32_t places_ = 0;
  int32_t nombreElements_ = 0;
  TRect rect_{};
  bool defilement_ = false;
  int32_t premier_ = 1;
  std::set<int32_t> selection_;
  std::set<int32_t> courants_{1};
};

class TBlocShape : public TShape {
 public:
  TBlocShape(TComponent* AOwner, TBloc* bloc, uint8_t genre);
  ~TBlocShape() override;
  void Dispatch(TMessage& m) override;

  uint8_t GenreShape() const { return genre_; }
  TBloc* Bloc() const { return bloc_; }
  TBlocBoutons& Boutons() { return *boutons_; }
  int32_t LargeurCadre() const { return largeurCadre_; }
  bool MasquerCadre = false;

  // Makes the course the strip's current item and repaints.
  void SelectionnerCours(uint32_t cours);
  // The selection from the week grid's selected course (kind 7; empty for the others).
  void ActualiserSelection();
  // A block of several courses showing one that is cancelled or replaced this week shows the
  // first other course that is not.
  void AjusterSelection();
  // The copies of the block's first place, length and kind.
  void CopierBloc();

 protected:
  void Paint() override;
  void MouseDown(TMouseButton b, TShiftState s, int32_t x, int32_t y) override;

 private:
  bool PrendLaSouris() const { return genre_ == 1 || genre_ == 3 || genre_ == 5 || genre_ == 7; }
  // The kinds whose courses are selected by a press and show the selection.
  bool SelectionneCours() const { return genre_ == 5 || genre_ == 7; }
  void PeindreCadre(TCanvas& c, TRect r);
  void PeindreSurbrillance(TCanvas& c, TRect r);
  void PeindreCours(TCanvas& c, const TRect& r, uint32_t cours);

  uint8_t genre_;
  TRect rectDernier_{};
  TBloc* bloc_;
  int32_t largeurCadre_ = 2;
  std::unique_ptr<TBlocBoutons> boutons_;
  uint32_t premierePlace_ = 0;
  int32_t longueur_ = 0;
  uint8_t genreBloc_ = 3;

  friend class TBlocBoutons;
};

}  // namespace korvale
