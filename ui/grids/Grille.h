// Grille: the cell grid on which the screens draw time grids and calendars.
//
// TCustomGrille shows ColCount x RowCount cells of equal size (ColWidth x RowHeight) on a
// drawing surface (TGrille) inside a scroll box (TGrilleScrollBox), with a frame of column
// titles above and a frame of row titles on the left (TCadreLibelles, CadreLibelles.h), all on
// a client panel that fills the grid.
// - The grid paints no cell content: it walks the cells touching the clip and asks the owner
//   (OnDrawCell) to paint each, draws the separator lines (a kind per line: the owner's answer
//   to SurRequeteSeparateurGrille, else the default rule from CellulesParLigne /
//   CellulesParColonne) and a frame.
// - Coordinates of cells (TCoordonneeGrille: X the column, Y the row) count from 0; the
//   selected row and column count from 1, 0 being none.
// - Every layout recomputes the cell sizes from the room and the visible counts; a layout that
//   cannot give a cell 1 pixel hides the scroll box. Nothing is raised and no message is shown:
//   out-of-range assignments are ignored (negative counts, visible counts below 1, groups of
//   cells below 1); points outside the cells are clamped to the nearest cell.
// - Scrolling by the user reports the old and new top-left cell (OnTopLeftMoved, then
//   OnTopLeftChanged when it changed); with so_Increments a dragged thumb snaps to whole
//   increments. The title frames follow every move of the surface.
// - Escape (SurEscape) comes from the Escape key (es_Clavier) or a click elsewhere than on a
//   child of the surface (es_ClickAilleurs); a block-creation hook (ICreationBlocManuelle)
//   follows the mouse and is cancelled or reset around escapes.
// The grid owns its parts; it holds a counted reference on the hook. Texts are UTF-8.
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/objects/ObjetInterfacable.h"
#include "toolkit/ui/ScrollBox.h"
#include "ui/controls/LumPanel.h"
#include "ui/lists/VclListe.h"

namespace korvale {

class TCustomGrille;
class TCadreLibelles;
struct TInfosLibelle;

// ---------------------------------------------------------------- types
enum class TCadreAdjust : uint8_t { caBarre, caLeft, caCenter, caRight };
using enum TCadreAdjust;
enum class TypeSeparateur : uint8_t { sp_Aucun, sp_SimpleTrait, sp_Onglet, sp_OngletEspace, sp_Aplat };
using enum TypeSeparateur;
enum class TPrioriteAffichage : uint8_t { paLignes, paColonnes };
using enum TPrioriteAffichage;
enum class TSeparateurGrille : uint8_t { ssDefaut, ssSeparateur, ssPlein, ssDemi, ssTiers };
using enum TSeparateurGrille;
enum class TGrilleOption : uint8_t { go_NoSelection, go_RowSelection, go_ColSelection, go_Selection };
using enum TGrilleOption;
enum class TScrollingOption : uint8_t { so_Continu, so_Increments };
using enum TScrollingOption;
enum TEscapeOption : uint8_t { es_Clavier = 1, es_ClickAilleurs = 2 };
using TEscapeOptions = uint8_t;
// ssHorizontal or ssVertical.
using TDirectionStyle = TScrollStyle;
using TCadreStyle = TScrollStyle;

// A cell: X the column, Y the row, both from 0.
struct TCoordonneeGrille {
  int32_t X = 0, Y = 0;
  bool operator==(const TCoordonneeGrille&) const = default;
};
using TGrilleCoord = TCoordonneeGrille;

// ---------------------------------------------------------------- events
// Senders: the drawing surface for the cell drawing, the walk and the surface's mouse events;
// the label area of a frame for its mouse moves and label drawing; the grid for the others.
using TGrilleDrawCellEvent = std::function<void(TComponent* Sender, int32_t Col, int32_t Row, const TRect& Rect)>;
using TGrilleDrawLabelTitreEvent =
    std::function<void(TComponent* Sender, TRect& Rect, int32_t Indice, bool Selectionne, bool& ADraw)>;
using TSauveRestaureEvent = std::function<void(TComponent* Sender)>;
using TAccederEvent = std::function<void(TComponent* Sender, TCoordonneeGrille CellCourante)>;
using TGrilleMouseEvent = std::function<void(TComponent* Sender, TMouseButton Button, TShiftState Shift, int32_t X,
                                             int32_t Y, TCoordonneeGrille CoordonneesGrille)>;
using TGrilleMouseMoveEvent =
    std::function<void(TComponent* Sender, TShiftState Shift, int32_t X, int32_t Y, TCoordonneeGrille CoordonneesGrille)>;
using TShapeLibellesMouseMoveEvent =
    std::function<void(TComponent* Sender, TShiftState Shift, int32_t X, int32_t Y, int32_t CaseTitre)>;
// ARect is in the grid's client coordinates.
using TShapeLibellesDblClickOnLibelleEvent =
    std::function<void(TComponent* ASender, const TRect& ARect, TInfosLibelle* AInfosLibelle, bool& AInvalidate)>;
using TGrilleSelectionEvent = std::function<void(TComponent* Sender, TCoordonneeGrille CoordonneesGrille)>;
using TGrilleTopLeftMovedEvent =
    std::function<void(TComponent* Sender, TCoordonneeGrille OldTopLeft, TCoordonneeGrille NewTopLeft)>;
using TSeparateurGrilleEvent =
    std::function<TSeparateurGrille(TComponent* Sender, TDirectionStyle ADirection, TCoordonneeGrille ACoordonnees)>;
using TEscapeEvent = std::function<void(TComponent* ASender, TEscapeOption AUserAction)>;

// ---------------------------------------------------------------- block-creation hook
// A tool that creates blocks by dragging over the cells. The grid calls the first three,
// then the 11th to 14th; the others belong to the tool and do nothing here.
class ICreationBlocManuelle : public virtual IInterface {
 public:
  static constexpr TGUID IID = GuidDe("{6B0F3C2E-94A1-4C55-8E0B-3D7A21C5F912}");
  virtual void SourisEnfoncee(TShiftState Shift, TMouseButton Button, int32_t X, int32_t Y, int32_t Ligne,
                              int32_t Colonne) = 0;
  virtual void SourisDeplacee(TShiftState Shift, int32_t X, int32_t Y, int32_t Ligne, int32_t Colonne) = 0;
  virtual void SourisRelachee(TShiftState Shift, TMouseButton Button, int32_t X, int32_t Y, int32_t Ligne,
                              int32_t Colonne) = 0;
  virtual void DefinirGrille(TCustomGrille*) {}
  virtual void DefinirCouleur(TColor) {}
  virtual void DefinirCurseur(TCursor) {}
  virtual void Activer() {}
  virtual void Desactiver() {}
  virtual bool CreationValide() { return false; }
  virtual void ValiderCreation() {}
  virtual void AnnulerCreation() = 0;
  virtual bool CreationEnCours() = 0;
  virtual bool EstActive() = 0;
  virtual void ReinitialiserCreation() = 0;
  virtual void DessinerCreation(TCanvas&) {}

 protected:
  ~ICreationBlocManuelle() = default;
};

// ---------------------------------------------------------------- parts
// The drawing surface: every cell, separator and the frame are drawn on its canvas.
class TGrille : public TCustomPanel {
 public:
  TGrille(TComponent* AOwner, TCustomGrille* grille);
  void SetBounds(int32_t l, int32_t t, int32_t w, int32_t h) override;
  void Dispatch(TMessage& m) override;
  TCustomGrille* Grille() const { return grille_; }

 protected:
  void Paint() override;
  void MouseDown(TMouseButton b, TShiftState s, int32_t x, int32_t y) override;
  void MouseMove(TShiftState s, int32_t x, int32_t y) override;
  void MouseUp(TMouseButton b, TShiftState s, int32_t x, int32_t y) override;

 private:
  friend class TCustomGrille;
  TCustomGrille* grille_;
};

// The scroll box of the surface: without border, thumb snapping with so_Increments, and the
// top-left notices after each handled scroll message.
class TGrilleScrollBox : public TScrollBox {
 public:
  TGrilleScrollBox(TComponent* AOwner, TCustomGrille* grille);
  void Dispatch(TMessage& m) override;

 private:
  friend class TCustomGrille;
  TCustomGrille* grille_;
};

// ---------------------------------------------------------------- the grid
class TCustomGrille : public TLumCustomPanel {
 public:
  explicit TCustomGrille(TComponent* AOwner);
  ~TCustomGrille() override;
  void Dispatch(TMessage& m) override;

  // Counts and sizes.
  int32_t ColCount() const { return colCount_; }
  int32_t RowCount() const { return rowCount_; }
  void SetColCount(int32_t n);
  void SetRowCount(int32_t n);
  int32_t VisibleCol() const { return visibleCol_; }   // what the last layout could show
  int32_t VisibleRow() const { return visibleRow_; }
  void SetVisibleCol(int32_t n);
  void SetVisibleRow(int32_t n);
  int32_t ColWidth() const { return colWidth_; }
  int32_t RowHeight() const { return rowHeight_; }
  void SetColWidth(int32_t) { CalculerDisposition(); }   // recomputed by the layout
  void SetRowHeight(int32_t) { CalculerDisposition(); }
  int32_t MinColWidth() const { return minColWidth_; }
  int32_t MinRowHeight() const { return minRowHeight_; }
  void SetMinColWidth(int32_t v);
  void SetMinRowHeight(int32_t v);
  int32_t MargeDroite() const { return margeDroite_; }
  int32_t MargeBasse() const { return margeBasse_; }
  void SetMargeDroite(int32_t v);
  void SetMargeBasse(int32_t v);

  // Separators and look.
  int32_t CellulesParLigne() const { return cellulesParLigne_; }
  int32_t CellulesParColonne() const { return cellulesParColonne_; }
  void SetCellulesParLigne(int32_t n);     // below 1: refused
  void SetCellulesParColonne(int32_t n);   // below 1: refused
  bool CellulesAvantLignes() const { return cellulesAvantLignes_; }
  void SetCellulesAvantLignes(bool v);
  bool Cell3D() const { return cell3D_; }
  void SetCell3D(bool v);
  bool UneSeuleInfo = false;   // kept for the screens; the grid does not use it
  TPrioriteAffichage PrioriteAffichage = paLignes;
  int32_t GrilleBevelWidth() const { return grilleBevelWidth_; }
  void SetGrilleBevelWidth(int32_t v);
  TColor GrilleColor() const;
  void SetGrilleColor(TColor c);
  TColor LinesColor() const { return linesColor_; }
  void SetLinesColor(TColor c);
  TColor LinesColorCadre() const { return linesColorCadre_; }
  void SetLinesColorCadre(TColor c);
  TCursor GrilleCursor() const;
  void SetGrilleCursor(TCursor c);

  // Selection, escape, scrolling.
  TGrilleOption GrilleOption() const { return grilleOption_; }
  void SetGrilleOption(TGrilleOption o);
  TEscapeOptions EscapeOptions = 0;
  TScrollingOption ScrollingOption = so_Continu;
  int32_t LigneSelectionnee() const { return ligneSelectionnee_; }     // from 1, 0 = none
  int32_t ColonneSelectionnee() const { return colonneSelectionnee_; }

  // Title frames.
  TCadreStyle CadrePrioritaire() const { return cadrePrioritaire_; }
  void SetCadrePrioritaire(TCadreStyle c);
  TCadreAdjust HorzCadreAdjust() const;
  TCadreAdjust VertCadreAdjust() const;
  void SetHorzCadreAdjust(TCadreAdjust a);
  void SetVertCadreAdjust(TCadreAdjust a);
  int32_t VertCadreOrientation() const;
  void SetVertCadreOrientation(int32_t degres);
  const std::vector<std::string>& TitreColonnes() const;
  const std::vector<std::string>& TitreLignes() const;
  // The column titles; `surTitres` (by the same index, empty for none) stand above them.
  void SetTitreColonnes(const std::vector<std::string>& titres, const std::vector<std::string>& surTitres = {});
  const std::vector<std::string>& SurTitreColonnes() const;
  void SetTitreLignes(const std::vector<std::string>& titres);
  int32_t EpaisseurTitreColonnes() const;
  int32_t EpaisseurTitreLignes() const;
  void SetEpaisseurTitreColonnes(int32_t v);
  void SetEpaisseurTitreLignes(int32_t v);
  bool TitreColonnesTransparent() const;
  bool TitreLignesTransparent() const;
  void SetTitreColonnesTransparent(bool v);
  void SetTitreLignesTransparent(bool v);
  TypeSeparateur SeparateurTitreColonne() const;
  TypeSeparateur SeparateurTitreLigne() const;
  void SetSeparateurTitreColonne(TypeSeparateur s);
  void SetSeparateurTitreLigne(TypeSeparateur s);

  IPtr<ICreationBlocManuelle> CreationBlocManuelle() const { return creation_; }
  void SetCreationBlocManuelle(IPtr<ICreationBlocManuelle> c) { creation_ = std::move(c); }

  // Direction of time (ssVertical: down the rows). Set from the cell groups when they differ.
  TDirectionStyle Sens() const { return sens_; }
  void DefinirSens(TDirectionStyle s);   // only while CellulesParLigne = CellulesParColonne

  // Cells.
  void DonnerCellule(int32_t x, int32_t y, TCoordonneeGrille& cellule) const;
  void DonnerCelluleDePoint(TPoint p, TCoordonneeGrille& cellule) const { DonnerCellule(p.X, p.Y, cellule); }
  // The cell's rectangle with the separator line below it.
  void DonnerRectCellule(TCoordonneeGrille cellule, TRect& r) const;
  // A rectangle of cells: Left, Top the first column and row, Right, Bottom the last.
  void DonnerRectZone(const TRect& zone, TRect& r) const;
  void InvaliderCellule(const TRect& zone);
  void Rafraichir();
  void RendreCelluleVisible(TCoordonneeGrille cellule);
  int32_t DonnerLigneHaut() const;
  void SelectionnerLigne(int32_t ligne);       // from 1
  void SelectionnerColonne(int32_t colonne);   // from 1
  void CalculerDisposition();
  void SignalerEchappement(TEscapeOption action);
  // The grid's click handling, for its parts and the controls standing on the surface: an
  // escape (es_ClickAilleurs) unless the sender stands on the surface or a block is being
  // created, then OnClick and the focus.
  void ClickPartie(TComponent* sender);

  // The parts.
  TLumPanel* PanneauClient() const { return client_; }
  TGrille* Surface() const { return surface_; }
  TCadreLibelles* CadreColonnes() const { return cadreColonnes_; }
  TCadreLibelles* CadreLignes() const { return cadreLignes_; }
  // The grid's own bevel width (outer and inner bevels counted once each).
  int32_t LargeurBiseau() const;

  // Scroll bars and the top-left cell (the first argument: True for the horizontal bar).
  virtual TGrilleScrollBox* DonnerScrollBox() const { return scrollBox_; }
  virtual void ApresDisposition() {}
  virtual int32_t DonnerPositionBarre(bool horizontal) const;
  virtual void DonnerCoinHautGauche(TCoordonneeGrille& cellule) const;
  virtual bool EstBarreVisible(bool horizontal) const;
  virtual void DefinirBarreVisible(bool horizontal, bool visible);
  virtual int32_t DonnerIncrementBarre(bool horizontal) const;
  virtual void DefinirIncrementBarre(bool horizontal, int32_t valeur);
  virtual int32_t DonnerLargeurBarreVerticale(bool horizontal) const;
  virtual int32_t DonnerHauteurBarreHorizontale(bool horizontal) const;
  virtual void DefinirPositionBarre(bool horizontal, int32_t pixels);
  virtual void DefinirCoinHautGauche(int32_t colonne, int32_t ligne);
  virtual TColor DonnerCouleurTraitsTitres() const { return clBlack; }

  // Events.
  TGrilleDrawCellEvent OnDrawCell;
  TGrilleDrawLabelTitreEvent OnDrawLabelTitreLigne, OnDrawLabelTitreColonne;
  TNotifyEvent OnPrePaint, OnPostPaint;
  TSauveRestaureEvent SurSauverPointeursLigne, SurSauverPointeursColonne, SurRestaurerPointeursLigne,
      SurRestaurerPointeursColonne;
  TAccederEvent SurAccederAuPremierLigne, SurAccederAuPremierColonne, SurAvancerLigne, SurAvancerColonne;
  TGrilleMouseEvent SurGrilleMouseDown, SurGrilleMouseUp, SurGrilleRightClick;
  TGrilleMouseMoveEvent SurGrilleMouseMove;
  TNotifyEvent SurGrilleEnter, SurGrilleLeave, SurEnteteColonnesLeave, SurEnteteLignesLeave;
  TShapeLibellesMouseMoveEvent SurTitreColonneMouseMove, SurTitreLigneMouseMove;
  TShapeLibellesDblClickOnLibelleEvent SurTitreColonneDblClickOnLibelle, SurTitreLigneDblClickOnLibelle;
  // A single click on a label (its frame then shows the hand over its labels).
  TShapeLibellesDblClickOnLibelleEvent SurTitreColonneClickOnLibelle, SurTitreLigneClickOnLibelle;
  TGrilleSelectionEvent SurRowSelectionChange, SurColSelectionChange;
  TNotifyEvent OnTopLeftChanged;
  TGrilleTopLeftMovedEvent OnTopLeftMoved;
  TSeparateurGrilleEvent SurRequeteSeparateurGrille;
  TEscapeEvent SurEscape;

 protected:
  virtual TGrilleScrollBox* CreerScrollBox();
  virtual void ConfigurerScrollBox();
  virtual void AvantPeinture();
  virtual void ApresPeinture();
  virtual void AvantRedimensionnement();
  virtual void ApresRedimensionnement();
  virtual void NombreColonnesModifie() {}
  virtual void NombreLignesModifie() {}
  virtual void CoinHautGaucheModifie();
  virtual void CoinHautGaucheDeplace(TCoordonneeGrille ancien);
  virtual void DessinerCellule(TComponent* surface, int32_t col, int32_t row, const TRect& r);
  virtual void SauverPointeursLigne();
  virtual void SauverPointeursColonne();
  virtual void AccederAuPremierLigne(TCoordonneeGrille cellule);
  virtual void AccederAuPremierColonne(TCoordonneeGrille cellule);
  virtual void AvancerLigne(TCoordonneeGrille cellule);
  virtual void AvancerColonne(TCoordonneeGrille cellule);
  virtual void RestaurerPointeursLigne();
  virtual void RestaurerPointeursColonne();
  void KeyDown(uint16_t& key, TShiftState s) override;

  // The surface's painting after its background, and its mouse.
  virtual void PeindreSurface(TCanvas& c);
  virtual void SourisEnfonceeSurface(TMouseButton b, TShiftState s, int32_t x, int32_t y);
  virtual void SourisDeplaceeSurface(TShiftState s, int32_t x, int32_t y);
  virtual void SourisRelacheeSurface(TMouseButton b, TShiftState s, int32_t x, int32_t y);
  void CaptureSurfacePerdue();
  // The frames follow a move of the surface.
  void SurfaceDeplacee();

  friend class TGrille;
  friend class TGrilleScrollBox;
  friend class TCadreLibelles;
  friend class TShapeLibelles;

 private:
  void ParcourirCellules(TCanvas& c);
  void DessinerSeparateurs(TCanvas& c, bool horizontal);
  void DessinerSeparateur(TCanvas& c, bool horizontal, int32_t position, TSeparateurGrille genre);
  void DessinerCadre(TCanvas& c);
  void MettreAJourSens();
  void PlacerScrollBox(int32_t b);
  void RepeindreSurface();
  void Changer(int32_t& champ, int32_t valeur);   // stores, then lays out
  bool ChangerNombre(int32_t& champ, int32_t n);
  void ChangerVisibles(int32_t& demande, int32_t& effectif, int32_t n);

  TLumPanel* client_ = nullptr;
  TCadreLibelles* cadreColonnes_ = nullptr;
  TCadreLibelles* cadreLignes_ = nullptr;
  bool sourisEnfoncee_ = false;
  int32_t ligneSelectionnee_ = 0, colonneSelectionnee_ = 0;
  int32_t visibleColDemande_ = 6, visibleRowDemande_ = 6;
  int32_t visibleCol_ = 6, visibleRow_ = 6;
  TDirectionStyle sens_ = ssVertical;
  TGrille* surface_ = nullptr;
  TGrilleScrollBox* scrollBox_ = nullptr;

  int32_t colCount_ = 6, rowCount_ = 20;
  int32_t colWidth_ = 50, rowHeight_ = 10;
  int32_t minColWidth_ = 0, minRowHeight_ = 0;
  int32_t cellulesParLigne_ = 2, cellulesParColonne_ = 1;
  bool cellulesAvantLignes_ = true, cell3D_ = true;
  TGrilleOption grilleOption_ = go_NoSelection;
  int32_t margeDroite_ = 0, margeBasse_ = 0;
  int32_t grilleBevelWidth_ = 1;
  TColor linesColor_ = clWhite, linesColorCadre_ = clWhite;
  TCadreStyle cadrePrioritaire_ = ssHorizontal;
  IPtr<ICreationBlocManuelle> creation_;
  bool construit_ = false;
};

}  // namespace korvale
