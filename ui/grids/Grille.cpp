/*
 * Runs a scrolling grid of equal cells with one title frame above it and one on its left. A change
 * of counts, minimum sizes, margins or frame thickness goes through CalculerDisposition, which
 * derives the cell size, the scroll box, the surface and the frames. The surface and the scroll
 * box forward their paint, mouse and scroll messages to the grid, which turns pixels into cells
 * and calls the events. Cells count from 0, whereas the selected row and column count from 1, with
 * 0 for none. Layout is held back by construit_ until the parts exist and again once destruction
 * begins.
 */
#include "ui/grids/Grille.h"

#include <algorithm>
#include <cstdlib>

#include "toolkit/ui/Forms.h"
#include "ui/controls/RoutinesDessin.h"
#include "ui/grids/CadreLibelles.h"

namespace korvale {

// ---------------------------------------------------------------- TGrille (the surface)
TGrille::TGrille(TComponent* AOwner, TCustomGrille* grille) : TCustomPanel(AOwner), grille_(grille) {
  bevelOuter_ = bvNone;
}

void TGrille::SetBounds(int32_t l, int32_t t, int32_t w, int32_t h) {
  // Compared before the base call, which takes over the new position; afterwards the move could no
  // longer be seen.
  bool deplace = l != left_ || t != top_;
  TCustomPanel::SetBounds(l, t, w, h);
  // The scroll box scrolls by moving the surface: the titles follow.
  if (deplace && grille_) grille_->SurfaceDeplacee();
}

void TGrille::Dispatch(TMessage& m) {
  switch (m.Msg) {
    case CM_MOUSEENTER:
      TCustomPanel::Dispatch(m);
      if (grille_ && grille_->SurGrilleEnter) grille_->SurGrilleEnter(grille_);
      return;
    case CM_MOUSELEAVE:
      TCustomPanel::Dispatch(m);
      if (grille_ && grille_->SurGrilleLeave) grille_->SurGrilleLeave(grille_);
      return;
    case WM_CAPTURECHANGED:
      TCustomPanel::Dispatch(m);
      if (grille_) grille_->CaptureSurfacePerdue();
      return;
    default:
      TCustomPanel::Dispatch(m);
  }
}

void TGrille::Paint() {
  TCustomPanel::Paint();
  if (grille_) grille_->PeindreSurface(Canvas());
}

void TGrille::MouseDown(TMouseButton b, TShiftState s, int32_t x, int32_t y) {
  TCustomPanel::MouseDown(b, s, x, y);
  if (grille_) grille_->SourisEnfonceeSurface(b, s, x, y);
}

void TGrille::MouseMove(TShiftState s, int32_t x, int32_t y) {
  TCustomPanel::MouseMove(s, x, y);
  if (grille_) grille_->SourisDeplaceeSurface(s, x, y);
}

void TGrille::MouseUp(TMouseButton b, TShiftState s, int32_t x, int32_t y) {
  TCustomPanel::MouseUp(b, s, x, y);
  if (grille_) grille_->SourisRelacheeSurface(b, s, x, y);
}

// ---------------------------------------------------------------- TGrilleScrollBox
TGrilleScrollBox::TGrilleScrollBox(TComponent* AOwner, TCustomGrille* grille) : TScrollBox(AOwner), grille_(grille) {}

// Takes only the scroll messages. Outside so_Continu, the line and page codes (up to SB_PAGEDOWN)
// still go to the base, thumb tracking is snapped to cells here, and the other codes are dropped.
void TGrilleScrollBox::Dispatch(TMessage& m) {
  if ((m.Msg != WM_HSCROLL && m.Msg != WM_VSCROLL) || !grille_) {
    TScrollBox::Dispatch(m);
    return;
  }
  // The corner is read before the scroll, so that CoinHautGaucheDeplace can compare it with the
  // one reached.
  TCoordonneeGrille ancien;
  grille_->DonnerCoinHautGauche(ancien);
  const int code = static_cast<int>(m.WParam & 0xFFFF);
  if (grille_->ScrollingOption == so_Continu || code <= SB_PAGEDOWN) {
    TScrollBox::Dispatch(m);
  } else if (code == SB_THUMBTRACK) {
    // The thumb snaps to whole increments, and only once it is one increment away.
    TControlScrollBar& barre = m.Msg == WM_HSCROLL ? HorzScrollBar() : VertScrollBar();
    const int32_t pouce = static_cast<int16_t>((m.WParam >> 16) & 0xFFFF);
    const int32_t increment = std::max(1, barre.Increment);
    // With an increment of 40 and the bar at 80, a thumb at 119 moves nothing, while one at 125 is
    // 45 away and sets the bar to 125 / 40 * 40 = 120.
    if (std::abs(pouce - barre.Position()) >= increment) barre.SetPosition(pouce / increment * increment);
  } else {
    // The final thumb position ends here too, so letting go of the thumb does not replace the
    // snapped position with the raw one. No corner notification is sent either.
    return;
  }
  grille_->CoinHautGaucheDeplace(ancien);
}

// ---------------------------------------------------------------- TCustomGrille: life
TCustomGrille::TCustomGrille(TComponent* AOwner) : TLumCustomPanel(AOwner) {
  TabStop = true;
  disabledColor_ = clNone;
  ChargerCurseursLibrairie();

  client_ = new TLumPanel(this);
  client_->SetParent(this);
  client_->SetBevelOuter(bvNone);
  client_->SetParentColor(true);
  client_->SetDisabledColor(clNone);
  client_->SetAlign(alClient);

  scrollBox_ = CreerScrollBox();
  scrollBox_->SetParent(client_);
  surface_ = new TGrille(this, this);
  surface_->SetParent(DonnerScrollBox());

  const int32_t hauteurPanneau = Height();   // the panel base's default height
  cadreColonnes_ = new TCadreLibelles(this, this);
  cadreLignes_ = new TCadreLibelles(this, this);
  for (TCadreLibelles* cadre : {cadreColonnes_, cadreLignes_}) {
    cadre->SetParent(client_);
    cadre->SetWidth(30);
    cadre->SetDisabledColor(clNone);
    cadre->OnClick = [this](TComponent* c) { ClickPartie(c); };
  }
  cadreLignes_->DefinirOrientation(ssVertical);
  cadreColonnes_->SetHeight(hauteurPanneau);
  cadreColonnes_->ZoneLibelles()->OnMouseLeave = [this](TComponent*) {
    if (SurEnteteColonnesLeave) SurEnteteColonnesLeave(this);
  };
  cadreLignes_->ZoneLibelles()->OnMouseLeave = [this](TComponent*) {
    if (SurEnteteLignesLeave) SurEnteteLignesLeave(this);
  };

  client_->OnClick = [this](TComponent* c) { ClickPartie(c); };
  surface_->OnClick = [this](TComponent* c) { ClickPartie(c); };
  // The layout is computed first, so handlers of OnPreResize already read the new cell sizes.
  client_->OnPreResize = [this](TComponent*) {
    CalculerDisposition();
    AvantRedimensionnement();
  };
  client_->OnPostResize = [this](TComponent*) { ApresRedimensionnement(); };

  ConfigurerScrollBox();
  construit_ = true;
  CalculerDisposition();
}

TCustomGrille::~TCustomGrille() {
  creation_ = nullptr;
  // The parts go first, while the grid they call back is whole.
  construit_ = false;
  // Cutting these two links stops the surface and the scroll box from calling the grid back while
  // they are being deleted. The client panel, parent of the scroll box and the frames, is deleted
  // last.
  surface_->grille_ = nullptr;
  scrollBox_->grille_ = nullptr;
  delete surface_;
  delete scrollBox_;
  delete cadreColonnes_;
  delete cadreLignes_;
  delete client_;
  LibererCurseursLibrairie();
}

TGrilleScrollBox* TCustomGrille::CreerScrollBox() { return new TGrilleScrollBox(this, this); }

void TCustomGrille::ConfigurerScrollBox() {
  scrollBox_->SetBorderStyle(bsNone);
  scrollBox_->OnClick = [this](TComponent* c) { ClickPartie(c); };
}

void TCustomGrille::Dispatch(TMessage& m) {
  switch (m.Msg) {
    case WM_GETDLGCODE:
      // Escape must reach the grid rather than the form's cancel button.
      TLumCustomPanel::Dispatch(m);
      // Added after the base call, since the base sets the result and would otherwise overwrite
      // the flag.
      m.Result |= DLGC_WANTALLKEYS;
      return;
    case WM_SIZE:
      if (client_) client_->Show();
      TLumCustomPanel::Dispatch(m);
      return;
    default:
      TLumCustomPanel::Dispatch(m);
  }
}

void TCustomGrille::KeyDown(uint16_t& key, TShiftState s) {
  TLumCustomPanel::KeyDown(key, s);
  // The key is passed by reference and tested after the base call: if it was changed there, no
  // escape is reported.
  if (key == VK_ESCAPE && (EscapeOptions & es_Clavier)) SignalerEchappement(es_Clavier);
}

// ---------------------------------------------------------------- notifications
void TCustomGrille::AvantPeinture() { if (OnPrePaint) OnPrePaint(this); }
void TCustomGrille::ApresPeinture() { if (OnPostPaint) OnPostPaint(this); }
void TCustomGrille::AvantRedimensionnement() { if (OnPreResize) OnPreResize(this); }
void TCustomGrille::ApresRedimensionnement() { if (OnPostResize) OnPostResize(this); }
void TCustomGrille::CoinHautGaucheModifie() { if (OnTopLeftChanged) OnTopLeftChanged(this); }
void TCustomGrille::DessinerCellule(TComponent* surface, int32_t col, int32_t row, const TRect& r) {
  if (OnDrawCell) OnDrawCell(surface, col, row, r);
}
void TCustomGrille::SauverPointeursLigne() { if (SurSauverPointeursLigne) SurSauverPointeursLigne(surface_); }
void TCustomGrille::SauverPointeursColonne() { if (SurSauverPointeursColonne) SurSauverPointeursColonne(surface_); }
void TCustomGrille::RestaurerPointeursLigne() { if (SurRestaurerPointeursLigne) SurRestaurerPointeursLigne(surface_); }
void TCustomGrille::RestaurerPointeursColonne() {
  if (SurRestaurerPointeursColonne) SurRestaurerPointeursColonne(surface_);
}
void TCustomGrille::AccederAuPremierLigne(TCoordonneeGrille c) {
  if (SurAccederAuPremierLigne) SurAccederAuPremierLigne(surface_, c);
}
void TCustomGrille::AccederAuPremierColonne(TCoordonneeGrille c) {
  if (SurAccederAuPremierColonne) SurAccederAuPremierColonne(surface_, c);
}
void TCustomGrille::AvancerLigne(TCoordonneeGrille c) { if (SurAvancerLigne) SurAvancerLigne(surface_, c); }
void TCustomGrille::AvancerColonne(TCoordonneeGrille c) { if (SurAvancerColonne) SurAvancerColonne(surface_, c); }

// Called after a scroll with the corner held before it. OnTopLeftMoved fires even when the corner
// cell is the same, as after a scroll of a few pixels; CoinHautGaucheModifie runs only when the
// cell has changed.
void TCustomGrille::CoinHautGaucheDeplace(TCoordonneeGrille ancien) {
  TCoordonneeGrille nouveau;
  DonnerCoinHautGauche(nouveau);
  if (OnTopLeftMoved) OnTopLeftMoved(this, ancien, nouveau);
  if (!(nouveau == ancien)) CoinHautGaucheModifie();
}

// ---------------------------------------------------------------- properties
void TCustomGrille::Changer(int32_t& champ, int32_t valeur) {
  champ = valeur;
  CalculerDisposition();
}

// Counts: negative values and the value held are ignored.
bool TCustomGrille::ChangerNombre(int32_t& champ, int32_t n) {
  if (n < 0 || n == champ) return false;
  champ = n;
  if (colCount_ != 0 && rowCount_ != 0) {
    CalculerDisposition();
    RendreCelluleVisible({0, 0});
    scrollBox_->Show();
  } else {
    scrollBox_->Hide();
    CalculerDisposition();
  }
  return true;
}

void TCustomGrille::SetColCount(int32_t n) {
  if (ChangerNombre(colCount_, n)) NombreColonnesModifie();
}

void TCustomGrille::SetRowCount(int32_t n) {
  if (ChangerNombre(rowCount_, n)) NombreLignesModifie();
}

// Visible counts: below 1 or the count already asked for are ignored.
void TCustomGrille::ChangerVisibles(int32_t& demande, int32_t& effectif, int32_t n) {
  // The comparison is with the count asked for, not the effective one, which the layout may have
  // lowered. If 10 were asked for and 6 fit, asking for 10 again does nothing, but asking for 6 is
  // a new request. Refusing values below 1 matters because CalculerDisposition divides by this
  // count.
  if (n < 1 || n == demande) return;
  demande = effectif = n;
  CalculerDisposition();
  RendreCelluleVisible({0, 0});
}

void TCustomGrille::SetVisibleCol(int32_t n) { ChangerVisibles(visibleColDemande_, visibleCol_, n); }
void TCustomGrille::SetVisibleRow(int32_t n) { ChangerVisibles(visibleRowDemande_, visibleRow_, n); }

void TCustomGrille::SetMinColWidth(int32_t v) { Changer(minColWidth_, v); }
void TCustomGrille::SetMinRowHeight(int32_t v) { Changer(minRowHeight_, v); }
void TCustomGrille::SetMargeDroite(int32_t v) { Changer(margeDroite_, v); }
void TCustomGrille::SetMargeBasse(int32_t v) { Changer(margeBasse_, v); }

void TCustomGrille::SetCadrePrioritaire(TCadreStyle c) {
  cadrePrioritaire_ = c;
  CalculerDisposition();
}

void TCustomGrille::SetGrilleBevelWidth(int32_t v) {
  Changer(grilleBevelWidth_, v);
  RepeindreSurface();
}

void TCustomGrille::RepeindreSurface() {
  if (surface_) surface_->Invalidate();
}

// The default separator rule divides by the groups: a group below 1 is refused.
void TCustomGrille::SetCellulesParLigne(int32_t n) {
  if (n < 1) return;
  cellulesParLigne_ = n;
  MettreAJourSens();
  RepeindreSurface();
}

void TCustomGrille::SetCellulesParColonne(int32_t n) {
  if (n < 1) return;
  cellulesParColonne_ = n;
  MettreAJourSens();
  RepeindreSurface();
}

// The smaller group decides the direction: 2 cells per line against 4 per column gives
// ssHorizontal. When the two are equal the direction is left as it was, and only then does
// DefinirSens accept another.
void TCustomGrille::MettreAJourSens() {
  if (cellulesParLigne_ < cellulesParColonne_) sens_ = ssHorizontal;
  else if (cellulesParLigne_ > cellulesParColonne_) sens_ = ssVertical;
}

void TCustomGrille::DefinirSens(TDirectionStyle s) {
  if (cellulesParLigne_ == cellulesParColonne_) sens_ = s;
}

void TCustomGrille::SetCellulesAvantLignes(bool v) {
  cellulesAvantLignes_ = v;
  RepeindreSurface();
}

void TCustomGrille::SetCell3D(bool v) {
  cell3D_ = v;
  RepeindreSurface();
}

TColor TCustomGrille::GrilleColor() const { return surface_->Color(); }
void TCustomGrille::SetGrilleColor(TColor c) { surface_->SetColor(c); }

void TCustomGrille::SetLinesColor(TColor c) {
  linesColor_ = c;
  RepeindreSurface();
}

void TCustomGrille::SetLinesColorCadre(TColor c) {
  linesColorCadre_ = c;
  RepeindreSurface();
}

TCursor TCustomGrille::GrilleCursor() const { return surface_->Cursor; }
void TCustomGrille::SetGrilleCursor(TCursor c) { surface_->SetCursor(c); }

// Drops the selection that the new option no longer allows: go_RowSelection clears the column,
// go_ColSelection the row, go_NoSelection both. The frames are repainted to remove the underline,
// but the selection events are not called.
void TCustomGrille::SetGrilleOption(TGrilleOption o) {
  grilleOption_ = o;
  if (o == go_NoSelection || o == go_RowSelection) {
    colonneSelectionnee_ = 0;
    cadreColonnes_->ZoneLibelles()->Invalider();
  }
  if (o == go_NoSelection || o == go_ColSelection) {
    ligneSelectionnee_ = 0;
    cadreLignes_->ZoneLibelles()->Invalider();
  }
}

TCadreAdjust TCustomGrille::HorzCadreAdjust() const { return cadreColonnes_->Ajustement(); }
TCadreAdjust TCustomGrille::VertCadreAdjust() const { return cadreLignes_->Ajustement(); }
void TCustomGrille::SetHorzCadreAdjust(TCadreAdjust a) {
  cadreColonnes_->DefinirAjustement(a);
  cadreColonnes_->ZoneLibelles()->Invalider();
}
void TCustomGrille::SetVertCadreAdjust(TCadreAdjust a) {
  cadreLignes_->DefinirAjustement(a);
  cadreLignes_->ZoneLibelles()->Invalider();
}
int32_t TCustomGrille::VertCadreOrientation() const { return cadreLignes_->OrientationTexte(); }
void TCustomGrille::SetVertCadreOrientation(int32_t degres) { cadreLignes_->DefinirOrientationTexte(degres); }
const std::vector<std::string>& TCustomGrille::TitreColonnes() const { return cadreColonnes_->Titres(); }
const std::vector<std::string>& TCustomGrille::TitreLignes() const { return cadreLignes_->Titres(); }
void TCustomGrille::SetTitreColonnes(const std::vector<std::string>& t, const std::vector<std::string>& surTitres) {
  cadreColonnes_->DefinirTitres(t, surTitres);
}
const std::vector<std::string>& TCustomGrille::SurTitreColonnes() const { return cadreColonnes_->SurTitres(); }
void TCustomGrille::SetTitreLignes(const std::vector<std::string>& t) { cadreLignes_->DefinirTitres(t); }
int32_t TCustomGrille::EpaisseurTitreColonnes() const { return cadreColonnes_->Height(); }
int32_t TCustomGrille::EpaisseurTitreLignes() const { return cadreLignes_->Width(); }
// The frame's own height is the stored thickness. The scroll box is placed from it, so a change
// needs a new layout.
void TCustomGrille::SetEpaisseurTitreColonnes(int32_t v) {
  cadreColonnes_->SetHeight(v);
  CalculerDisposition();
}
void TCustomGrille::SetEpaisseurTitreLignes(int32_t v) {
  cadreLignes_->SetWidth(v);
  CalculerDisposition();
}
bool TCustomGrille::TitreColonnesTransparent() const { return cadreColonnes_->Transparent(); }
bool TCustomGrille::TitreLignesTransparent() const { return cadreLignes_->Transparent(); }
void TCustomGrille::SetTitreColonnesTransparent(bool v) { cadreColonnes_->DefinirTransparent(v); }
void TCustomGrille::SetTitreLignesTransparent(bool v) { cadreLignes_->DefinirTransparent(v); }
TypeSeparateur TCustomGrille::SeparateurTitreColonne() const { return cadreColonnes_->Separateur; }
TypeSeparateur TCustomGrille::SeparateurTitreLigne() const { return cadreLignes_->Separateur; }
void TCustomGrille::SetSeparateurTitreColonne(TypeSeparateur s) { cadreColonnes_->Separateur = s; }
void TCustomGrille::SetSeparateurTitreLigne(TypeSeparateur s) { cadreLignes_->Separateur = s; }

// ---------------------------------------------------------------- scroll bars
static TControlScrollBar& Barre(TGrilleScrollBox* b, bool horizontal) {
  return horizontal ? b->HorzScrollBar() : b->VertScrollBar();
}

int32_t TCustomGrille::DonnerPositionBarre(bool horizontal) const {
  return Barre(DonnerScrollBox(), horizontal).Position();
}

// Rounds to the nearest cell instead of cutting down: with columns 40 wide, position 59 gives
// column 1 and position 60 gives column 2. A cell size of 0 gives index 0, which also avoids
// dividing by zero.
void TCustomGrille::DonnerCoinHautGauche(TCoordonneeGrille& cellule) const {
  cellule.X = colWidth_ > 0 ? (DonnerPositionBarre(true) + colWidth_ / 2) / colWidth_ : 0;
  cellule.Y = rowHeight_ > 0 ? (DonnerPositionBarre(false) + rowHeight_ / 2) / rowHeight_ : 0;
}

bool TCustomGrille::EstBarreVisible(bool horizontal) const { return Barre(DonnerScrollBox(), horizontal).Visible; }

void TCustomGrille::DefinirBarreVisible(bool horizontal, bool visible) {
  Barre(DonnerScrollBox(), horizontal).Visible = visible;
}

int32_t TCustomGrille::DonnerIncrementBarre(bool horizontal) const {
  return Barre(DonnerScrollBox(), horizontal).Increment;
}

void TCustomGrille::DefinirIncrementBarre(bool horizontal, int32_t valeur) {
  Barre(DonnerScrollBox(), horizontal).Increment = valeur;
}

int32_t TCustomGrille::DonnerLargeurBarreVerticale(bool horizontal) const {
  return horizontal ? 0 : GetSystemMetrics(SM_CXVSCROLL);
}

int32_t TCustomGrille::DonnerHauteurBarreHorizontale(bool horizontal) const {
  return horizontal ? GetSystemMetrics(SM_CXHSCROLL) : 0;
}

void TCustomGrille::DefinirPositionBarre(bool horizontal, int32_t pixels) {
  Barre(DonnerScrollBox(), horizontal).SetPosition(pixels);
}

// An axis whose rounded corner is already the one asked for is not touched, so it may stay between
// two cells: with columns 40 wide and the bar at 50, asking for column 1 leaves it at 50.
// Otherwise the bar lands exactly on a cell edge.
void TCustomGrille::DefinirCoinHautGauche(int32_t colonne, int32_t ligne) {
  TCoordonneeGrille coin;
  DonnerCoinHautGauche(coin);
  if (colonne != coin.X) DefinirPositionBarre(true, colonne * colWidth_);
  if (ligne != coin.Y) DefinirPositionBarre(false, ligne * rowHeight_);
}

// ---------------------------------------------------------------- cells
void TCustomGrille::DonnerCellule(int32_t x, int32_t y, TCoordonneeGrille& cellule) const {
  // A hidden scroll box leaves cells of size 0: the first cell stands for every point.
  cellule = {0, 0};
  if (colWidth_ <= 0 || rowHeight_ <= 0) return;
  // Points outside the cells are brought back to the nearest edge cell, as happens when a drag
  // leaves the surface. With a count of 0 the upper bound is -1 and the outer max still gives 0.
  cellule.X = std::max(0, std::min(x / colWidth_, colCount_ - 1));
  cellule.Y = std::max(0, std::min(y / rowHeight_, rowCount_ - 1));
}

// The cell starts one pixel in, and the rectangle goes two pixels further down than the one
// ParcourirCellules gives for drawing. For cells of 40 by 20, cell (1, 2) gives left 41, top 41,
// right 81 and bottom 63, against a bottom of 61 when drawn.
void TCustomGrille::DonnerRectCellule(TCoordonneeGrille c, TRect& r) const {
  r.Left = c.X * colWidth_ + 1;
  r.Right = r.Left + colWidth_;
  r.Top = c.Y * rowHeight_ + 1;
  r.Bottom = r.Top + rowHeight_ + 2;
}

// The zone is in cell numbers, and its right and bottom cells are included. The corners may come
// in either order, as when a selection is dragged upwards, since the extremes of both cells are
// taken.
void TCustomGrille::DonnerRectZone(const TRect& zone, TRect& r) const {
  TRect premier, dernier;
  DonnerRectCellule({zone.Left, zone.Top}, premier);
  DonnerRectCellule({zone.Right, zone.Bottom}, dernier);
  r = Rect(std::min(premier.Left, dernier.Left), std::min(premier.Top, dernier.Top),
           std::max(premier.Right, dernier.Right), std::max(premier.Bottom, dernier.Bottom));
}

// The toolkit repaints whole windows: invalidating a zone repaints the surface.
void TCustomGrille::InvaliderCellule(const TRect&) { RepeindreSurface(); }

void TCustomGrille::Rafraichir() { surface_->Repaint(); }

void TCustomGrille::RendreCelluleVisible(TCoordonneeGrille c) {
  if (colWidth_ <= 0 || rowHeight_ <= 0) return;
  // Moves one axis by as few whole cells as needed. With cells of 40, 5 visible and the bar at 50,
  // cells 1 to 5 count as shown: cell 7 makes cell 3 the first and the bar 120. Cell 4 is already
  // in range, yet the bar goes to 40, because the position is always put back on a cell edge. A
  // negative index leaves the axis alone.
  auto axe = [this](bool horizontal, int32_t v, int32_t taille, int32_t visibles) {
    if (v < 0) return;
    int32_t premier = DonnerPositionBarre(horizontal) / taille;
    const int32_t dernier = premier + visibles - 1;
    if (v < premier) premier = v;
    else if (v > dernier) premier = v - visibles + 1;
    DefinirPositionBarre(horizontal, premier * taille);
  };
  axe(true, c.X, colWidth_, visibleCol_);
  axe(false, c.Y, rowHeight_, visibleRow_);
}

int32_t TCustomGrille::DonnerLigneHaut() const {
  TCoordonneeGrille coin;
  DonnerCoinHautGauche(coin);
  return coin.Y;
}

// ---------------------------------------------------------------- selection
void TCustomGrille::SelectionnerLigne(int32_t ligne) {
  if (grilleOption_ != go_RowSelection && grilleOption_ != go_Selection) return;
  if (ligne == ligneSelectionnee_) return;
  ligneSelectionnee_ = ligne;
  cadreLignes_->ZoneLibelles()->Invalider();
  if (SurRowSelectionChange) SurRowSelectionChange(this, {colonneSelectionnee_ - 1, ligneSelectionnee_ - 1});
}

void TCustomGrille::SelectionnerColonne(int32_t colonne) {
  if (grilleOption_ != go_ColSelection && grilleOption_ != go_Selection) return;
  if (colonne == colonneSelectionnee_) return;
  colonneSelectionnee_ = colonne;
  cadreColonnes_->ZoneLibelles()->Invalider();
  if (SurColSelectionChange) SurColSelectionChange(this, {colonneSelectionnee_ - 1, ligneSelectionnee_ - 1});
}

// ---------------------------------------------------------------- layout
int32_t TCustomGrille::LargeurBiseau() const {
  return (bevelOuter_ != bvNone ? bevelWidth_ : 0) + (bevelInner_ != bvNone ? bevelWidth_ : 0);
}

void TCustomGrille::PlacerScrollBox(int32_t b) {
  const int32_t l = cadreLignes_->Width(), h = cadreColonnes_->Height();
  scrollBox_->SetBounds(l + b, h + b, Width() - l - 2 * b - 4 - margeDroite_, Height() - h - 2 * b - 4 - margeBasse_);
}

// Shares the room among the visible cells, and starts again with fewer cells when a minimum size
// is not met. The order matters: the bars' visibility and the frames' thickness determine the room
// left, the room gives the cell size, and the surface, the increments and the titles depend on
// that size. It must be run again after a change to any of its inputs.
void TCustomGrille::CalculerDisposition() {
  if (!construit_) return;
  // (The toolkit paints on the next idle turn: nothing shows half laid out, no need to hide.)
  const int32_t b = LargeurBiseau();
  auto barres = [this] {
    DefinirBarreVisible(true, colCount_ > visibleCol_);
    DefinirBarreVisible(false, rowCount_ > visibleRow_);
  };
  int32_t largeur = 0, hauteur = 0;
  auto disponible = [&] {
    largeur = scrollBox_->Width() - (EstBarreVisible(false) ? DonnerLargeurBarreVerticale(false) : 0);
    hauteur = scrollBox_->Height() - (EstBarreVisible(true) ? DonnerHauteurBarreHorizontale(true) : 0);
  };
  // Starts again from the counts asked for, so that cells dropped in a narrow window come back
  // when it grows.
  visibleCol_ = visibleColDemande_;
  visibleRow_ = visibleRowDemande_;
  barres();
  PlacerScrollBox(b);
  disponible();
  colWidth_ = largeur / visibleCol_;
  rowHeight_ = hauteur / visibleRow_;
  // When an axis has neither a size nor a minimum, this pass is skipped and the box is hidden
  // further down. Otherwise, with 500 pixels, 10 columns asked for and a minimum of 80, the width
  // of 50 is too small: 500 / 80 leaves 6 visible columns, which then share the room at 83 pixels
  // each.
  if ((colWidth_ > 0 || minColWidth_ > 0) && (rowHeight_ > 0 || minRowHeight_ > 0) &&
      (minColWidth_ > colWidth_ || minRowHeight_ > rowHeight_)) {
    // The cells may not shrink under their minimum: fewer of them are visible.
    if (minColWidth_ > colWidth_) {
      colWidth_ = minColWidth_;
      visibleCol_ = largeur / minColWidth_;
    }
    if (minRowHeight_ > rowHeight_) {
      rowHeight_ = minRowHeight_;
      visibleRow_ = hauteur / minRowHeight_;
    }
    // Fewer visible cells can make a bar necessary, and that bar takes room from the other axis,
    // so the bars, the box and the room are computed a second time.
    barres();
    PlacerScrollBox(b);
    disponible();
    // Not even one cell of the minimum size fits. Leaving here also keeps the divisions below from
    // dividing by zero.
    if (visibleCol_ < 1 || visibleRow_ < 1) {
      scrollBox_->Hide();
      return;
    }
    scrollBox_->Show();
    colWidth_ = largeur / visibleCol_;
    rowHeight_ = hauteur / visibleRow_;
  }
  // The box is cut to whole cells plus two pixels, so the remainder of the divisions does not show
  // as a partial cell. A visible bar's thickness is added on top.
  scrollBox_->SetBounds(scrollBox_->Left(), scrollBox_->Top(),
                        colWidth_ * visibleCol_ + 2 + (EstBarreVisible(false) ? DonnerLargeurBarreVerticale(false) : 0),
                        rowHeight_ * visibleRow_ + 2 + (EstBarreVisible(true) ? DonnerHauteurBarreHorizontale(true) : 0));
  if (colWidth_ < 1 || rowHeight_ < 1) {
    scrollBox_->Hide();
    return;
  }
  scrollBox_->Show();
  // One step of a bar is one cell. The thumb snapping in TGrilleScrollBox::Dispatch relies on this
  // increment.
  DefinirIncrementBarre(true, colWidth_);
  DefinirIncrementBarre(false, rowHeight_);
  // The surface covers all the cells, shown or not, plus two pixels. Its current left and top are
  // kept, so the layout itself does not scroll the view.
  surface_->SetBounds(surface_->Left(), surface_->Top(), colCount_ * colWidth_ + 2, rowCount_ * rowHeight_ + 2);
  scrollBox_->UpdateScrollBars();

  const int32_t hc = cadreColonnes_->Height(), ll = cadreLignes_->Width();
  // The frame with priority takes the top left corner: with ssHorizontal the column titles span
  // the full width and the row titles start below them, otherwise the row titles take the full
  // height. The scroll box stands at the same place in both cases.
  if (cadrePrioritaire_ == ssHorizontal) {
    cadreColonnes_->SetBounds(b, b, Width() - 2 * b, hc);
    cadreLignes_->SetBounds(b, b + hc, ll, Height() - hc - 2 * b);
  } else {
    cadreLignes_->SetBounds(b, b, ll, Height() - 2 * b);
    cadreColonnes_->SetBounds(b + ll, b, Width() - ll - 2 * b, hc);
  }
  cadreColonnes_->PlacerLibelles();
  cadreLignes_->PlacerLibelles();
  ApresDisposition();
  client_->Show();
}

// Called by the surface whenever its position changes, which is how a scroll reaches the title
// frames. The guard covers construction, when the surface exists before the frames, and
// destruction.
void TCustomGrille::SurfaceDeplacee() {
  if (!construit_) return;
  cadreColonnes_->Perform(WM_SIZE);
  cadreLignes_->Perform(WM_SIZE);
}

// ---------------------------------------------------------------- painting
void TCustomGrille::PeindreSurface(TCanvas& c) {
  AvantPeinture();
  if (cellulesAvantLignes_) {
    ParcourirCellules(c);
    DessinerSeparateurs(c, true);
    DessinerSeparateurs(c, false);
  } else {
    DessinerSeparateurs(c, true);
    DessinerSeparateurs(c, false);
    ParcourirCellules(c);
  }
  DessinerCadre(c);
  ApresPeinture();
}

// Walks the cells row by row or column by column, telling handlers that keep record pointers when
// to save, go to the first, advance and restore. With 2 rows of 3 columns, by rows: save and first
// row, save and first column, two column advances, then a row advance and three more column
// advances.
void TCustomGrille::ParcourirCellules(TCanvas& c) {
  const TRect clip = c.ClipRect();
  const bool lignes = PrioriteAffichage == paLignes;
  const int32_t externes = lignes ? rowCount_ : colCount_, internes = lignes ? colCount_ : rowCount_;
  auto cellule = [lignes](int32_t externe, int32_t interne) {
    return lignes ? TCoordonneeGrille{interne, externe} : TCoordonneeGrille{externe, interne};
  };
  bool externeEntre = false, interneEntre = false;
  for (int32_t e = 0; e < externes; ++e) {
    const TCoordonneeGrille debut = cellule(e, 0);
    if (!externeEntre) {
      externeEntre = true;
      if (lignes) {
        SauverPointeursLigne();
        AccederAuPremierLigne(debut);
      } else {
        SauverPointeursColonne();
        AccederAuPremierColonne(debut);
      }
    } else if (lignes) {
      AvancerLigne(debut);
    } else {
      AvancerColonne(debut);
    }
    for (int32_t i = 0; i < internes; ++i) {
      const TCoordonneeGrille courante = cellule(e, i);
      // The inner axis is saved and started once per paint, not once per row. At the start of the
      // next row it receives an advance whose cell is back at index 0, so handlers must follow the
      // cell given rather than count the calls.
      if (!interneEntre) {
        interneEntre = true;
        if (lignes) {
          SauverPointeursColonne();
          AccederAuPremierColonne(courante);
        } else {
          SauverPointeursLigne();
          AccederAuPremierLigne(courante);
        }
      } else if (lignes) {
        AvancerColonne(courante);
      } else {
        AvancerLigne(courante);
      }
      const TRect r = Rect(courante.X * colWidth_ + 1, courante.Y * rowHeight_ + 1, (courante.X + 1) * colWidth_ + 1,
                           (courante.Y + 1) * rowHeight_ + 1);
      TRect commun;
      // Only the drawing is skipped outside the clip. The advances above are still sent, which
      // keeps the handlers' pointers in step with the cells.
      if (IntersectRect(commun, r, clip)) DessinerCellule(surface_, courante.X, courante.Y, r);
    }
  }
  // The outer axis is restored first.
  if (lignes) {
    // An axis is restored only if it was saved: a grid with rows but no columns never starts the
    // inner one.
    if (externeEntre) RestaurerPointeursLigne();
    if (interneEntre) RestaurerPointeursColonne();
  } else {
    if (externeEntre) RestaurerPointeursColonne();
    if (interneEntre) RestaurerPointeursLigne();
  }
}

void TCustomGrille::DessinerSeparateurs(TCanvas& c, bool horizontal) {
  // Besides having nothing to draw, a step of 0 would keep the loop below from ending.
  if (colWidth_ < 1 || rowHeight_ < 1) return;
  const int32_t pas = horizontal ? rowHeight_ : colWidth_;
  const int32_t etendue = horizontal ? surface_->ClientHeight() : surface_->ClientWidth();
  const int32_t groupe = horizontal ? cellulesParLigne_ : cellulesParColonne_;
  // Lines stand at the start of each cell. With rows of 20 and a client height of 62 the positions
  // are 0, 20 and 40, and none is drawn after the last row.
  for (int32_t position = 0; position <= etendue - pas; position += pas) {
    TCoordonneeGrille cellule;
    if (horizontal) DonnerCellule(0, position, cellule);
    else DonnerCellule(position, 0, cellule);
    TSeparateurGrille genre = ssDefaut;
    if (SurRequeteSeparateurGrille)
      genre = SurRequeteSeparateurGrille(this, horizontal ? ssHorizontal : ssVertical, cellule);
    if (genre == ssDefaut) {
      const int32_t k = (horizontal ? cellule.Y : cellule.X) % groupe;
      genre = k == 0 ? ssPlein : k == groupe / 2 ? ssDemi : ssTiers;
    }
    DessinerSeparateur(c, horizontal, position, genre);
  }
}

void TCustomGrille::DessinerSeparateur(TCanvas& c, bool horizontal, int32_t position, TSeparateurGrille genre) {
  // Lines are drawn along the axis a, at the position p across it.
  auto trait = [&](int32_t a1, int32_t a2, int32_t p, TColor couleur) {
    c.Pen.Color = couleur;
    if (horizontal) {
      c.MoveTo(a1, p);
      c.LineTo(a2, p);
    } else {
      c.MoveTo(p, a1);
      c.LineTo(p, a2);
    }
  };
  const int32_t longueur = horizontal ? surface_->ClientWidth() : surface_->ClientHeight();
  const int32_t cellule = horizontal ? colWidth_ : rowHeight_;
  const int32_t cellules = horizontal ? colCount_ : rowCount_;
  c.Pen.Style = psSolid;
  c.Pen.Width = 1;
  switch (genre) {
    case ssSeparateur:
      // The line at position 0 would fall on the border drawn by DessinerCadre, so full lines and
      // wide separators are skipped there.
      if (position <= 0) return;
      c.Pen.Width = 3;
      trait(0, longueur, position, color_);
      c.Pen.Width = 1;
      return;
    case ssPlein:
      if (position <= 0) return;
      trait(1, longueur - 1, position, linesColor_);
      if (cell3D_) trait(1, longueur - 1, position + 1, clBlack);
      return;
    case ssDemi:
    case ssTiers: {
      // The dash is centred in each cell. In a cell of 40, ssDemi gives 20 pixels from 11 to 31
      // and ssTiers gives 10 pixels from 16 to 26, both counted from the cell's start. The ssTiers
      // dash is black and one pixel further on, where ssDemi puts its shadow in 3D.
      const int32_t tiret = genre == ssDemi ? cellule / 2 : cellule / 4;
      for (int32_t k = 0; k < cellules; ++k) {
        const int32_t debut = k * cellule + 1 + cellule / 2 - tiret / 2;
        if (genre == ssDemi) trait(debut, debut + tiret, position, linesColor_);
        if (genre == ssTiers || cell3D_) trait(debut, debut + tiret, position + 1, clBlack);
      }
      return;
    }
    case ssDefaut:
      return;
  }
}

void TCustomGrille::DessinerCadre(TCanvas& c) {
  TRect r = surface_->ClientRect();
  c.Brush.Style = bsSolid;
  if (grilleBevelWidth_ >= 1) {
    c.Frame3D(r, clBlack, clBtnHighlight, grilleBevelWidth_);
    return;
  }
  // Etched: a light frame, and a black one a pixel further right and down.
  r.Right -= 1;
  r.Bottom -= 1;
  c.Brush.Color = clBtnHighlight;
  c.FrameRect(r);
  OffsetRect(r, 1, 1);
  c.Brush.Color = clBlack;
  c.FrameRect(r);
}

// ---------------------------------------------------------------- mouse and escape
void TCustomGrille::SourisEnfonceeSurface(TMouseButton b, TShiftState s, int32_t x, int32_t y) {
  TCoordonneeGrille cellule;
  if (s & ssLeft) {
    sourisEnfoncee_ = true;
    DonnerCellule(x, y, cellule);
    if (grilleOption_ != go_NoSelection) {
      // Row first, then column: when both change, the row event still carries the previous column.
      // Each call ignores the axis the option does not allow.
      SelectionnerLigne(cellule.Y + 1);
      SelectionnerColonne(cellule.X + 1);
    }
    if (creation_) creation_->SourisEnfoncee(s, b, x, y, cellule.Y, cellule.X);
    if (SurGrilleMouseDown) SurGrilleMouseDown(surface_, b, s, x, y, cellule);
  } else if (s & ssRight) {
    DonnerCellule(x, y, cellule);
    if (SurGrilleRightClick) SurGrilleRightClick(surface_, b, s, x, y, cellule);
  }
}

void TCustomGrille::SourisDeplaceeSurface(TShiftState s, int32_t x, int32_t y) {
  TCoordonneeGrille cellule;
  DonnerCellule(x, y, cellule);
  if (sourisEnfoncee_) {
    // While the left button is held, reaching a cell outside the view scrolls to it, so a drag can
    // extend past what is shown. The creation helper takes the row before the column.
    RendreCelluleVisible(cellule);
    if (creation_) creation_->SourisDeplacee(s, x, y, cellule.Y, cellule.X);
  }
  if (SurGrilleMouseMove) SurGrilleMouseMove(surface_, s, x, y, cellule);
}

void TCustomGrille::SourisRelacheeSurface(TMouseButton b, TShiftState s, int32_t x, int32_t y) {
  // Only a press noted by SourisEnfonceeSurface counts: an ordinary right click sends no mouse-up
  // event.
  if (!sourisEnfoncee_) return;
  TCoordonneeGrille cellule;
  DonnerCellule(x, y, cellule);
  if (b == mbLeft && creation_) creation_->SourisRelachee(s, b, x, y, cellule.Y, cellule.X);
  if (SurGrilleMouseUp) SurGrilleMouseUp(surface_, b, s, x, y, cellule);
  sourisEnfoncee_ = false;
}

void TCustomGrille::CaptureSurfacePerdue() {
  // An ordinary release also ends the capture, but by then the left button is up. A negative key
  // state means it is still held, so the capture was taken away in mid-drag and the block being
  // created has to be dropped.
  if (!(GetKeyState(VK_LBUTTON) < 0) || !creation_ || !creation_->EstActive()) return;
  if (creation_->CreationEnCours()) creation_->AnnulerCreation();
  else creation_->ReinitialiserCreation();
}

void TCustomGrille::ClickPartie(TComponent* sender) {
  // Read before anything is signalled, because SignalerEchappement would cancel the creation. A
  // click that belongs to a creation is not an escape.
  const bool creation = creation_ && creation_->CreationEnCours();
  // A click on a block standing on the surface is not a click elsewhere.
  auto* controle = dynamic_cast<TControl*>(sender);
  // Only controls whose direct parent is the surface count as blocks. The surface's own parent is
  // the scroll box, so a click on its empty part is still a click elsewhere.
  const bool surSurface = controle && dynamic_cast<TGrille*>(controle->Parent());
  if (!creation && !surSurface && (EscapeOptions & es_ClickAilleurs)) SignalerEchappement(es_ClickAilleurs);
  Click();
  if (CanFocus()) SetFocus();
}

void TCustomGrille::SignalerEchappement(TEscapeOption action) {
  // Without a handler nothing happens, and a creation in progress is kept as well. With one, the
  // creation is undone first, so the handler finds it already cancelled or reset.
  if (!SurEscape) return;
  if (creation_) {
    if (creation_->CreationEnCours()) creation_->AnnulerCreation();
    else creation_->ReinitialiserCreation();
  }
  SurEscape(this, action);
}

}  // namespace korvale
