// CadreLibelles: the title frames of a cell grid (Grille.h).
//
// A TCadreLibelles shows one label per column (orientation ssHorizontal, above the cells) or
// per row (ssVertical, on the left), from its list of titles. It holds a clipping panel, which
// holds the label area (TShapeLibelles) sized like the grid's drawing surface and moved with
// it, so the labels scroll with the cells; only what lies inside the clipping panel is seen.
// - Placement (TCadreAdjust): caLeft, caCenter, caRight put label i on cell i; caBarre puts it
//   on the line before cell i, one more label than cells. All labels are single-line.
// - Painting: separators between labels (TypeSeparateur), the selected column or row
//   underlined, owner-drawn labels (the grid's OnDrawLabelTitre...), row titles written at an
//   angle (degrees, 0 = horizontal). A column label may carry an over-title (a holiday's day and
//   date above its "Férié"): the two then share the frame's height, the over-title on top, cut to
//   its last word when the column is too narrow for it.
// - While the grid has a double-click event for the frame, each paint remembers the rectangle
//   of every label drawn (TInfosLibelle, owned by the frame; dropped when the titles change),
//   a double click on one reports it, and the pointer over one shows the double-click cursor.
//   Likewise for the grid's single-click event, a plain click reporting the label under it (after
//   the row or column is selected) and the hand shown over the labels.
// Texts are UTF-8. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/grids/Grille.h"

namespace korvale {

// A label's rectangle (label-area coordinates) and index (from 0).
struct TInfosLibelle {
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  int32_t Indice = 0;
  TRect Rect() const { return korvale::Rect(Left, Top, Right, Bottom); }
};

class TShapeLibelles : public TLumCustomPanel {
 public:
  TShapeLibelles(TComponent* AOwner, TCadreLibelles* cadre, TCustomGrille* grille);
  void Invalider() { Invalidate(); }
  TCadreLibelles* Cadre() const { return cadre_; }

 protected:
  void Paint() override;
  void MouseDown(TMouseButton b, TShiftState s, int32_t x, int32_t y) override;
  void MouseMove(TShiftState s, int32_t x, int32_t y) override;

 private:
  // Draws label text i (from 1) in the box; remembers its rectangle when asked.
  void DessinerTexte(TCanvas& c, TRect boite, const std::string& texte, int32_t i, bool memoriser);
  // A column label with its over-title above it.
  void DessinerDeuxLignes(TCanvas& c, const TRect& boite, const std::string& surTitre, const std::string& texte,
                          int32_t i, bool memoriser);
  // Reports the label at (x, y), if any, to `evenement` with its rectangle in the grid's coordinates.
  void SignalerLibelle(const TShapeLibellesDblClickOnLibelleEvent& evenement, int32_t x, int32_t y);
  TCadreLibelles* cadre_;
  TCustomGrille* grille_;
};

class TCadreLibelles : public TLumCustomPanel {
 public:
  TCadreLibelles(TComponent* AOwner, TCustomGrille* grille);
  void Dispatch(TMessage& m) override;

  void PlacerLibelles();
  TCadreStyle Orientation() const { return orientation_; }
  void DefinirOrientation(TCadreStyle o);
  TCadreAdjust Ajustement() const { return ajustement_; }
  void DefinirAjustement(TCadreAdjust a);
  bool Transparent() const { return transparent_; }
  void DefinirTransparent(bool t);
  int32_t OrientationTexte() const { return orientationTexte_; }
  void DefinirOrientationTexte(int32_t degres);
  TypeSeparateur Separateur = sp_Aucun;   // stored; seen at the next paint

  const std::vector<std::string>& Titres() const { return titres_; }
  // The over-titles, by the titles' index (empty: none).
  const std::vector<std::string>& SurTitres() const { return surTitres_; }
  // Drops the remembered rectangles, takes the titles (and their over-titles) and repaints.
  void DefinirTitres(const std::vector<std::string>& titres, const std::vector<std::string>& surTitres = {});

  TInfosLibelle* DonnerInfosLibelle(int32_t indice) const;
  TRect DonnerRectLibelle(int32_t indice) const;   // empty when none
  void MemoriserLibelle(int32_t indice, const TRect& r);
  int32_t TrouverLibelle(int32_t x, int32_t y) const;   // -1 when none
  void ViderLibelles();

  TPanel* PanneauDecoupe() const { return decoupe_; }
  TShapeLibelles* ZoneLibelles() const { return zone_; }
  TCustomGrille* Grille() const { return grille_; }
  bool Colonnes() const { return orientation_ == ssHorizontal; }
  // The grid's double-click event for this frame.
  const TShapeLibellesDblClickOnLibelleEvent& EvenementDoubleClic() const;
  // The grid's single-click event for this frame.
  const TShapeLibellesDblClickOnLibelleEvent& EvenementClic() const;

 private:
  TCustomGrille* grille_;
  TPanel* decoupe_ = nullptr;
  TShapeLibelles* zone_ = nullptr;
  std::vector<std::string> titres_;
  std::vector<std::string> surTitres_;
  std::vector<std::unique_ptr<TInfosLibelle>> infos_;   // beside the titles, same index
  TCadreStyle orientation_ = ssHorizontal;
  TCadreAdjust ajustement_ = caLeft;
  bool transparent_ = false;
  int32_t orientationTexte_ = 0;
};

}  // namespace korvale
