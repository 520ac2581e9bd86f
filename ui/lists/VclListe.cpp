/*
 * Paints a grid of fixed, scrolled and right-pinned cells, and turns mouse, keys and scroll bars
 * into scrolling, selection, sizing, drags and edits. Positions are not stored: painting and hit
 * testing recompute them from the sizes, the top-left cell and the client area. A change of sizes
 * or counts updates the bars, which may scroll the list back into range. A press sets a state or
 * arms a drag, the moves follow it and the release carries it out. The selection holds data lines
 * numbered from 1, while grid rows count from 0 and include the title rows.
 */
#include "ui/lists/VclListe.h"

#include <algorithm>

#include "foundation/objects/ClasseFinalisable.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/Menus.h"
#include "ui/controls/Fantome.h"
#include "ui/controls/RoutinesDessin.h"
#include "ui/entry/ChampsSaisie.h"

namespace korvale {

// Last shift state seen by the mouse and key handlers. ChoisirLigneCible reads it to keep the
// anchor under Shift, and DblClick to leave alone a double click made with Shift, Ctrl or Alt
// held.
TShiftState DernierEtatTouches = 0;
// True while a cell is being edited in some list. TGardeEdition sets it and puts the former value
// back, so an edit started inside another does not clear it for the outer one.
bool EditionListeEnCours = false;

namespace vcl_liste {

const char* const IndiceHorsLimites = "Indice de grille hors limites";
const char* const IndexHorsLimites = "Index de grille hors limites";
const char* const TropSupprimees = "Trop de lignes ou colonnes supprim\xE9" "es";
const char* const GrilleTropGrande = "Grille trop grande pour l'op\xE9ration";
const char* const ColonnesFixes = "Le nombre de colonnes fixes doit \xEAtre inf\xE9rieur au nombre de colonnes";
const char* const LignesFixes = "Le nombre de lignes fixes doit \xEAtre inf\xE9rieur au nombre de lignes";
constexpr int64_t TailleMaximaleTable = 134217725;
// Full range of a bar for a list of several columns: a position is a share of this range, not a
// row or column number. The horizontal bar of a one-column list counts pixels instead.
constexpr int32_t PositionsBarre = 32767;

// A size table follows its count: default sizes appended, last entries dropped. An absent
// table (every size the default) stays absent.
void RedimensionnerTable(std::vector<int32_t>& table, int64_t nombre, int32_t defaut) {
  if (table.empty()) return;
  if (nombre < 0) throw EInvalidListOperation(TropSupprimees);
  if (nombre > TailleMaximaleTable) throw EInvalidListOperation(GrilleTropGrande);
  // Shrinking to 0 leaves the table empty, which is also the mark of default sizes: after a count
  // of 0 the sizes set one by one are gone, and entries added later start at the default.
  table.resize(static_cast<size_t>(nombre), defaut);
}

}  // namespace vcl_liste

// ---------------------------------------------------------------- creation
TLumCustomAbstractList::TLumCustomAbstractList(TComponent* AOwner) : TCustomControl(AOwner) {
  ControlStyle = csCaptureMouse | csOpaque | csDoubleClicks | csClickEvents;
  width_ = 320;
  height_ = 120;
  color_ = clWindow;
  parentColor_ = false;
  TabStop = true;
  SetWindowBorder(bsSingle);
  ChargerCurseursLibrairie();
  InitialiserListeNumeros(selection_);
  // The owner chain is climbed, not the parents, because a control has no parent yet while it is
  // constructed. The nearest form wins.
  for (TComponent* o = AOwner; o; o = o->Owner())
    if (auto* f = dynamic_cast<TCustomForm*>(o)) {
      formeProprietaire_ = f;
      break;
    }
  ReinitialiserPositions();
}

TLumCustomAbstractList::~TLumCustomAbstractList() {
  // A ghost or bubble still up goes with the list; no later release or move of this list could
  // take it down.
  if (fantomeActif_ || bulleAffichee_) DetruireFantome();
  LibererCurseursLibrairie();
  LibererListeNumeros(selection_);
}

// Puts the top-left cell, the current cell and the anchor on the first scrolled cell. It neither
// repaints nor updates the bars: the setters of the fixed counts call it after storing the new
// count, then see to the display themselves.
void TLumCustomAbstractList::ReinitialiserPositions() {
  hautGauche_ = courant_ = ancre_ = {fixedCols_, fixedRows_};
}

// ---------------------------------------------------------------- sizes
int32_t TLumCustomAbstractList::DonnerLargeurColonneGrille(int32_t col) const {
  // An index outside the grid answers the default width instead of failing. The geometry relies on
  // it, for example when it asks for the last scrolled column of a list that has none.
  if (!largeurs_.empty() && col >= 0 && col < colCount_ && col < static_cast<int32_t>(largeurs_.size()))
    return largeurs_[col];
  return defaultColWidth_;
}

int32_t TLumCustomAbstractList::DonnerHauteurLigne(int32_t row) const {
  // Same rule as for columns. MessageDefilement may start its search one row past the last one,
  // and gets the default height for it.
  if (!hauteurs_.empty() && row >= 0 && row < rowCount_ && row < static_cast<int32_t>(hauteurs_.size()))
    return hauteurs_[row];
  return defaultRowHeight_;
}

void TLumCustomAbstractList::DefinirLargeurColonneGrille(int32_t col, int32_t largeur) {
  // The first width set by hand turns the absent table into one entry per column, all at the
  // default; from then on each column has its own width.
  if (largeurs_.empty()) largeurs_.assign(static_cast<size_t>(colCount_), defaultColWidth_);
  if (col < 0 || col >= colCount_) throw EInvalidListOperation(vcl_liste::IndiceHorsLimites);
  if (col >= static_cast<int32_t>(largeurs_.size())) throw EInvalidListOperation(vcl_liste::IndexHorsLimites);
  // A width below the minimum is raised, not refused: with a minimum of 20, asking for 5 stores
  // 20. Row heights have no such floor.
  largeur = std::max(largeur, defaultMinColWidth_);
  Invalidate();
  largeurs_[col] = largeur;
  LargeursColonnesChangees();
}

void TLumCustomAbstractList::DefinirHauteurLigne(int32_t row, int32_t hauteur) {
  if (hauteurs_.empty()) hauteurs_.assign(static_cast<size_t>(rowCount_), defaultRowHeight_);
  if (row < 0 || row >= rowCount_) throw EInvalidListOperation(vcl_liste::IndiceHorsLimites);
  if (row >= static_cast<int32_t>(hauteurs_.size())) throw EInvalidListOperation(vcl_liste::IndexHorsLimites);
  Invalidate();
  hauteurs_[row] = hauteur;
  HauteursLignesChangees();
}

void TLumCustomAbstractList::SetDefaultColWidth(int32_t w) {
  // Clearing the table is what applies the new default to every column; widths set one by one are
  // lost.
  largeurs_.clear();
  defaultColWidth_ = std::max(w, defaultMinColWidth_);
  LargeursColonnesChangees();
  Invalidate();
}

void TLumCustomAbstractList::SetDefaultRowHeight(int32_t h) {
  hauteurs_.clear();
  defaultRowHeight_ = h;
  HauteursLignesChangees();
  Invalidate();
}

void TLumCustomAbstractList::SetDefaultMinColWidth(int32_t w) {
  if (w == defaultMinColWidth_) return;
  // The table is filled before the minimum changes, so that columns still at the default can be
  // raised one by one too. With a default of 15 and a new minimum of 20, each entry goes from 15
  // to 20; lowering the minimum leaves the widths as they are.
  if (largeurs_.empty()) largeurs_.assign(static_cast<size_t>(colCount_), defaultColWidth_);
  defaultMinColWidth_ = w;
  for (int32_t& l : largeurs_) l = std::max(l, w);
  LargeursColonnesChangees();
  Invalidate();
}

void TLumCustomAbstractList::LargeursColonnesChangees() {
  // The bars come first, so a handler called next finds the bars and the top-left cell already
  // settled for the new widths.
  MettreAJourBarres();
  if (OnColWidthsChanged) OnColWidthsChanged(this);
}

void TLumCustomAbstractList::HauteursLignesChangees() {
  MettreAJourBarres();
  if (OnRowHeightsChanged) OnRowHeightsChanged(this);
}

// ---------------------------------------------------------------- counts
void TLumCustomAbstractList::SetColCount(int32_t n) {
  if (n <= 0) {
    n = 0;
    fixedCols_ = 0;
    rightFixedCols_ = 0;
  } else {
    // At least one column must stay scrollable. With 3 columns, 3 fixed ones become 2; if fixed
    // and pinned columns together still fill the grid, as 1 fixed and 2 pinned out of 3, all the
    // pinned ones are released.
    if (fixedCols_ >= n) fixedCols_ = n - 1;
    if (fixedCols_ + rightFixedCols_ >= n) rightFixedCols_ = 0;
  }
  AppliquerNombres(n, rowCount_);
}

void TLumCustomAbstractList::SetRowCount(int32_t n) {
  // The grid keeps at least one row. Unlike columns, the fixed rows may take every row: that is a
  // list with titles and no data.
  n = std::max(1, n);
  if (fixedRows_ > n) fixedRows_ = n;
  // Called before the count is applied, so rowCount_ still holds the old number here.
  // DefinirNombreLignes notifies after the change instead.
  NombreLignesChange();
  AppliquerNombres(colCount_, n);
}

void TLumCustomAbstractList::AppliquerNombres(int32_t colonnes, int32_t lignes) {
  const int32_t ancienColonnes = colCount_, ancienLignes = rowCount_;
  if (colonnes < fixedCols_ + rightFixedCols_) {
    fixedCols_ = colonnes;
    rightFixedCols_ = 0;
  }
  if (lignes < fixedRows_) fixedRows_ = lignes;
  // Both tables are kept aside because the second resize can fail once the first is done. Putting
  // both back leaves them in step with colCount_ and rowCount_, which have not changed yet.
  const std::vector<int32_t> largeursAvant = largeurs_, hauteursAvant = hauteurs_;
  try {
    vcl_liste::RedimensionnerTable(largeurs_, colonnes, defaultColWidth_);
    vcl_liste::RedimensionnerTable(hauteurs_, lignes, defaultRowHeight_);
  } catch (...) {
    largeurs_ = largeursAvant;
    hauteurs_ = hauteursAvant;
    throw;
  }
  colCount_ = colonnes;
  rowCount_ = lignes;
  // Positions stay inside the grid.
  auto borner = [&](TListCoord& c) {
    // The lower bound is itself limited to the last column, since clamp needs its bounds in order.
    // The same goes for rows: with 2 rows, both titles, the range is 1 to 1 and the current cell
    // stands on the last title row.
    c.X = std::clamp(c.X, std::min(fixedCols_, std::max(0, colCount_ - 1)), std::max(0, colCount_ - 1));
    c.Y = std::clamp(c.Y, std::min(fixedRows_, std::max(0, rowCount_ - 1)), std::max(0, rowCount_ - 1));
  };
  borner(courant_);
  borner(ancre_);
  // The first scrolled row may stand just past the last row: a list with no data row keeps it
  // after its title rows, so the titles are not drawn again where data would start.
  hautGauche_.X = std::clamp(hautGauche_.X, fixedCols_, std::max(fixedCols_, colCount_ - 1));
  // With 2 rows that are both titles, the top row is 2 while the last row is 1; the loops that
  // start at the top row then run over nothing.
  hautGauche_.Y = std::clamp(hautGauche_.Y, fixedRows_, std::max(fixedRows_, rowCount_ - 1));
  Invalidate();
  // Only once the counts and positions agree: the update of the bars reads the top-left cell and
  // may scroll the list. TailleChangee receives the old counts last, when everything is in place.
  MettreAJourBarres();
  TailleChangee(ancienColonnes, ancienLignes);
}

void TLumCustomAbstractList::SetFixedCols(int32_t n) {
  if (n < 0) throw EInvalidListOperation(vcl_liste::IndiceHorsLimites);
  // One column at least must remain to scroll, so the fixed and pinned columns have to stay below
  // the count, not equal it. A refusal throws before anything changes.
  if (n + rightFixedCols_ >= colCount_) throw EInvalidListOperation(vcl_liste::ColonnesFixes);
  fixedCols_ = n;
  ReinitialiserPositions();
  MettreAJourBarres();  // the fixed columns bound what scrolls
  Invalidate();
}

void TLumCustomAbstractList::SetRightFixedCols(int32_t n) {
  if (n < 0) throw EInvalidListOperation(vcl_liste::IndiceHorsLimites);
  if (n + fixedCols_ > colCount_) throw EInvalidListOperation(vcl_liste::ColonnesFixes);
  rightFixedCols_ = n;
  ReinitialiserPositions();
  Invalidate();
}

void TLumCustomAbstractList::SetFixedRows(int32_t n) {
  if (n < 0) throw EInvalidListOperation(vcl_liste::IndiceHorsLimites);
  // Equality is allowed here: every row may be a title when the list has no data.
  if (n > rowCount_) throw EInvalidListOperation(vcl_liste::LignesFixes);
  fixedRows_ = n;
  ReinitialiserPositions();
  MettreAJourBarres();
  Invalidate();
}

void TLumCustomAbstractList::SetLumOptions(TLumOptions o) {
  // A list without selection cannot have a multiple one, so the second option is dropped with no
  // error.
  if (o & SansSelection) o &= ~uint8_t(AvecMultiSelec);
  // The creation row is the last fixed row, so turning creation on needs at least one.
  // SetFixedRows also sends the top-left and current cells back to the start.
  if ((o & AvecCreation) && !(lumOptions_ & AvecCreation) && fixedRows_ == 0) SetFixedRows(1);
  lumOptions_ = o;
}

// Shared body of the plain display setters: an equal value causes no repaint, and a change touches
// neither the bars nor the positions.
template <class T>
void ChangerEtRepeindre(TLumCustomAbstractList* liste, T& champ, const T& v) {
  if (champ == v) return;
  champ = v;
  liste->Invalidate();
}

void TLumCustomAbstractList::SetOptions(TListOptions o) { ChangerEtRepeindre(this, options_, o); }
void TLumCustomAbstractList::SetFixedColor(TColor c) { ChangerEtRepeindre(this, fixedColor_, c); }
void TLumCustomAbstractList::SetCreateColor(TColor c) { ChangerEtRepeindre(this, createColor_, c); }
void TLumCustomAbstractList::SetListLineWidth(int32_t w) { ChangerEtRepeindre(this, lineWidth_, w); }
void TLumCustomAbstractList::SetCreateBitmap(TCreateBitmap b) { ChangerEtRepeindre(this, createBitmap_, b); }

void TLumCustomAbstractList::SetBorderStyle(TBorderStyle b) {
  if (b != bsSingle) b = bsNone;
  if (b == borderStyle_) return;
  borderStyle_ = b;
  SetWindowBorder(b);
  Invalidate();
}

void TLumCustomAbstractList::SetScrollBars(TScrollStyle s) {
  if (s == scrollBars_) return;
  scrollBars_ = s;
  // A style without the vertical bar hides it at once. The horizontal one is left to
  // MettreAJourBarres, which may show it under any style when a column would be out of reach.
  if (s == ssNone || s == ssHorizontal) ShowScrollBar(SB_VERT, false);
  MettreAJourBarres();
}

// ---------------------------------------------------------------- geometry
TPoint TLumCustomAbstractList::TailleContenu(int32_t largeurMax, int32_t hauteurMax) const {
  // Works out the outer size, border and bars included, that shows the contents without exceeding
  // the given limits. Title rows are summed apart from data rows, because only the latter can be
  // cut and scrolled.
  const int32_t bord = 2 * NonClientBorder(), ligneH = LargeurLigneH(), ligneV = LargeurLigneV();
  int32_t largeur = 1 + bord, titres = bord, donnees = 0;
  for (int32_t c = 0; c < colCount_; ++c) largeur += DonnerLargeurColonneGrille(c) + ligneH;
  for (int32_t r = 0; r < rowCount_; ++r) (r < fixedRows_ ? titres : donnees) += DonnerHauteurLigne(r) + ligneV;
  // Columns wider than the list bring the horizontal bar; under a style without it, only when the
  // last column would show less than half its width.
  const int32_t derniere = colCount_ > 0 ? DonnerLargeurColonneGrille(std::max(0, colCount_ - rightFixedCols_ - 1)) : 0;
  const bool barreH = scrollBars_ == ssHorizontal || scrollBars_ == ssBoth || largeur - largeurMax > derniere / 2;
  const bool barreV = scrollBars_ == ssVertical || scrollBars_ == ssBoth;
  // A bar taken by one direction may cut the other: two passes settle both.
  bool coupeH = false, coupeV = false;
  // Take limits of 200 by 100, bars of 16 in both directions and contents of 210 by 90. The first
  // pass finds the height enough and the width cut; the second finds 90 above 100 - 16 = 84, so
  // the height is cut too.
  for (int passe = 0; passe < 2; ++passe) {
    if (titres + donnees > hauteurMax - (coupeH && barreH ? LargeurBarreDefilement : 0) && rowCount_ > fixedRows_)
      coupeV = true;
    if (largeur > largeurMax - (coupeV && barreV ? LargeurBarreDefilement : 0)) coupeH = true;
  }
  int32_t hauteur = titres + donnees;
  if (coupeV) {
    const int32_t disponible = hauteurMax - (coupeH && barreH ? LargeurBarreDefilement : 0) - titres;
    const int32_t pas = std::max(1, DonnerHauteurLigne(fixedRows_) + ligneV);
    // The height is cut to whole rows, taking the first data row as the step: 50 pixels for rows
    // of 18 give 2 rows, 36 pixels. One row is kept even when none fits, and no more rows than the
    // list has.
    hauteur = titres + std::min(std::max(1, disponible / pas), rowCount_ - fixedRows_) * pas;
  }
  if (coupeH && barreH) hauteur += LargeurBarreDefilement;
  if (coupeH) largeur = largeurMax;
  else if (coupeV && barreV) largeur += LargeurBarreDefilement;
  return {std::max(0, largeur), std::max(0, hauteur)};
}

// Width of the gap after each column. Either vertical line option is enough to open it everywhere,
// so title and data columns stay aligned; where the option of a region is off, PeindreLignes fills
// the gap with the background colour.
int32_t TLumCustomAbstractList::LargeurLigneH() const {
  return (options_ & (goFixedVertLine | goVertLine)) ? lineWidth_ : 0;
}
int32_t TLumCustomAbstractList::LargeurLigneV() const {
  return (options_ & (goFixedHorzLine | goHorzLine)) ? lineWidth_ : 0;
}

TInfosDessinListe TLumCustomAbstractList::CalculerLignesEtFixes() const {
  return CalculerInfosDessinPour(ClientWidth(), ClientHeight());
}

TInfosDessinListe TLumCustomAbstractList::CalculerInfosDessin() const {
  return CalculerInfosDessinPour(ClientWidth(), ClientHeight());
}

// The size is a parameter so that MettreAJourBarres can try areas with and without bars; the other
// callers pass the real client area. The limits that come out are client pixels, and the last
// column and row are the last ones shown whole.
TInfosDessinListe TLumCustomAbstractList::CalculerInfosDessinPour(int32_t largeur, int32_t hauteur) const {
  TInfosDessinListe i;
  i.LigneH = LargeurLigneH();
  i.LigneV = LargeurLigneV();
  for (int32_t c = 0; c < fixedCols_; ++c) i.LimiteFixeX += DonnerLargeurColonneGrille(c) + i.LigneH;
  for (int32_t r = 0; r < fixedRows_; ++r) i.LimiteFixeY += DonnerHauteurLigne(r) + i.LigneV;
  i.DebutLignes = i.LimiteFixeY;
  i.LargeurClient = largeur;
  i.HauteurClient = hauteur;
  // The pinned columns take the right side while each fits in what is left.
  i.LimiteDroite = largeur;
  // Each pinned column moves the right limit inwards. One that would leave no room to its left
  // stops the loop, and the limit stays where the former ones put it.
  for (int32_t c = colCount_ - rightFixedCols_; c < colCount_; ++c) {
    int32_t l = DonnerLargeurColonneGrille(c) + i.LigneH;
    if (l >= i.LimiteDroite) break;
    i.LimiteDroite -= l;
  }
  int32_t x = i.LimiteFixeX;
  i.LimiteGrilleX = x;
  i.DerniereColonne = hautGauche_.X;
  i.FinDerniereColonne = x;
  // With no fixed column, a right limit of 100 and columns of 40 without lines, columns 0 and 1
  // end at 40 and 80 and column 2 would end at 120. The last whole column is then 1, and
  // LimiteGrilleX takes the full client width because a cut column fills the rest. When even the
  // first does not fit, it is still given as the last column.
  for (int32_t c = hautGauche_.X; c < colCount_; ++c) {
    x += DonnerLargeurColonneGrille(c) + i.LigneH;
    if (x > i.LimiteDroite) {
      i.LimiteGrilleX = largeur;
      break;
    }
    i.DerniereColonne = c;
    i.FinDerniereColonne = x;
    i.LimiteGrilleX = x;
  }
  int32_t y = i.LimiteFixeY;
  i.LimiteGrilleY = y;
  i.DerniereLigne = hautGauche_.Y;
  i.FinDerniereLigne = y;
  for (int32_t r = hautGauche_.Y; r < rowCount_; ++r) {
    y += DonnerHauteurLigne(r) + i.LigneV;
    // The line under a row may fall outside the client area: a row whose cells are whole counts as
    // visible even when its line is cut.
    if (y > hauteur + i.LigneV) {
      i.LimiteGrilleY = hauteur;
      break;
    }
    i.DerniereLigne = r;
    i.FinDerniereLigne = y;
    i.LimiteGrilleY = y;
  }
  return i;
}

TListCoord TLumCustomAbstractList::CalculerCelluleDePoint(int32_t x, int32_t y, const TInfosDessinListe& i) const {
  const TListCoord dehors{-1, -1};
  if (x < 0 || y < 0 || x > i.LargeurClient || y > i.HauteurClient) return dehors;
  auto chercher = [](int32_t depart, int32_t fin, int32_t origine, int32_t point, auto taille) {
    int32_t p = origine;
    // Adds sizes until the end passes the point, so the line after a cell belongs to that cell. An
    // empty range, or a point beyond the last cell, gives -1.
    for (int32_t k = depart; k < fin; ++k) {
      p += taille(k);
      if (p > point) return k;
    }
    return -1;
  };
  auto largeur = [&](int32_t c) { return DonnerLargeurColonneGrille(c) + i.LigneH; };
  auto hauteur = [&](int32_t r) { return DonnerHauteurLigne(r) + i.LigneV; };
  int32_t col;
  // The three bands have their own origins: fixed columns start at 0, pinned ones at the right
  // limit, and scrolled ones at the fixed edge less the pixel shift. A point in the blank after
  // the last column finds none.
  if (x < i.LimiteFixeX) col = chercher(0, fixedCols_, 0, x, largeur);
  else if (x > i.LimiteDroite) col = chercher(colCount_ - rightFixedCols_, colCount_, i.LimiteDroite, x, largeur);
  else col = chercher(hautGauche_.X, colCount_ - rightFixedCols_, i.LimiteFixeX - decalage_, x, largeur);
  int32_t row;
  if (y < i.LimiteFixeY) row = chercher(0, fixedRows_, 0, y, hauteur);
  else row = chercher(hautGauche_.Y, rowCount_, i.LimiteFixeY, y, hauteur);
  // A point over a column but under no row is nowhere: callers test X or Y alone and rely on both
  // being -1.
  if (col < 0 || row < 0) return dehors;
  return {col, row};
}

TListCoord TLumCustomAbstractList::CelluleSouris(int32_t x, int32_t y) const {
  return CalculerCelluleDePoint(x, y, CalculerInfosDessin());
}

void TLumCustomAbstractList::DonnerCelluleSouris(int32_t x, int32_t y, int32_t& col, int32_t& row) const {
  TListCoord c = CelluleSouris(x, y);
  col = c.X;
  row = c.Y;
}

TRect TLumCustomAbstractList::DonnerRectZone(const TRect& zone, bool avecLignes) const {
  const TInfosDessinListe i = CalculerInfosDessin();
  // The zone is given in cells, both ends included, with columns in Left and Right and rows in Top
  // and Bottom. The answer is in client pixels, and it is empty when nothing of the zone is in
  // view.
  if (zone.Left > zone.Right || zone.Top > zone.Bottom) return {};
  const int32_t premierEpingle = colCount_ - rightFixedCols_;
  // Pinned columns stand at the right limit whatever the scrolling: only the scrolled ones
  // are checked against the last visible column.
  const bool epinglees = zone.Left >= premierEpingle && i.LimiteDroite < i.LargeurClient;
  // One column or row past the last whole one is accepted, since it may be partly visible;
  // anything further is out of view.
  if ((!epinglees && zone.Left > i.DerniereColonne + 1) || zone.Top > i.DerniereLigne + 1) return {};
  int32_t gauche = zone.Left, droite = zone.Right, haut = zone.Top, bas = zone.Bottom;
  // A zone that starts before the first scrolled column begins at that column, and one that ends
  // before it is empty. Fixed columns are not concerned, as they stay in view.
  if (gauche >= fixedCols_ && gauche < premierEpingle && gauche < hautGauche_.X) {
    if (droite < hautGauche_.X) return {};
    gauche = hautGauche_.X;
  }
  if (!epinglees && droite > i.DerniereColonne)
    droite = i.FinDerniereColonne < i.LimiteDroite ? i.DerniereColonne + 1 : i.DerniereColonne;
  if (haut >= fixedRows_ && haut < hautGauche_.Y) {
    if (bas < hautGauche_.Y) return {};
    haut = hautGauche_.Y;
  }
  if (bas > i.DerniereLigne) bas = i.DerniereLigne + 1;
  bas = std::min(bas, rowCount_ - 1);
  droite = std::min(droite, colCount_ - 1);
  // Left edge of a column in its own band. Scrolled columns are counted from the first one in
  // view, which is why the start of the zone was brought to it above.
  auto xColonne = [&](int32_t c) {
    int32_t x = 0;
    if (c < fixedCols_) {
      for (int32_t k = 0; k < c; ++k) x += DonnerLargeurColonneGrille(k) + i.LigneH;
    } else if (c >= premierEpingle) {
      x = i.LimiteDroite;
      for (int32_t k = premierEpingle; k < c; ++k) x += DonnerLargeurColonneGrille(k) + i.LigneH;
    } else {
      x = i.LimiteFixeX - decalage_;
      for (int32_t k = hautGauche_.X; k < c; ++k) x += DonnerLargeurColonneGrille(k) + i.LigneH;
      if (x > i.LimiteDroite) x = 0;
    }
    return x;
  };
  auto yLigne = [&](int32_t r) { return HautLigne(r, i); };
  TRect r;
  r.Left = xColonne(gauche);
  // A cell that runs past the client area is cut at its edge, so the width given may be less than
  // the column's.
  r.Right = std::min(xColonne(droite) + DonnerLargeurColonneGrille(droite), i.LargeurClient);
  r.Top = yLigne(haut);
  r.Bottom = std::min(yLigne(bas) + DonnerHauteurLigne(bas), i.HauteurClient);
  if (avecLignes) {
    r.Right += i.LigneH;
    r.Bottom += i.LigneV;
  }
  return r;
}

int32_t TLumCustomAbstractList::HautLigne(int32_t r, const TInfosDessinListe& i) const {
  // Title rows are measured from the top, the others from the title edge and the first row in
  // view. A data row above that one adds nothing and gives the title edge itself.
  int32_t y = 0;
  if (r < fixedRows_) {
    for (int32_t k = 0; k < r; ++k) y += DonnerHauteurLigne(k) + i.LigneV;
  } else {
    y = i.LimiteFixeY;
    for (int32_t k = hautGauche_.Y; k < r; ++k) y += DonnerHauteurLigne(k) + i.LigneV;
  }
  return y;
}

TRect TLumCustomAbstractList::DonnerRectCellule(int32_t col, int32_t row) const {
  return DonnerRectZone(Rect(col, row, col, row), false);
}

TListCoord TLumCustomAbstractList::CalculerHautGaucheMaximal(TListCoord cible, const TInfosDessinListe& i) const {
  // Finds the top-left cell that puts the target last in view, by walking back from it while whole
  // cells fit. The target itself is the answer when it does not fit alone. The scroll range, a
  // page up and bringing a cell into view all rest on this.
  TListCoord r = cible;
  int32_t reste = i.LargeurClient - i.LigneH;
  for (int32_t c = colCount_ - rightFixedCols_; c < colCount_; ++c) {
    int32_t l = DonnerLargeurColonneGrille(c) + i.LigneH;
    if (l >= reste) break;
    reste -= l;
  }
  // Traced with a width of 100, no line, no fixed or pinned column, columns of 40 and target 4: 60
  // remain after column 4, 20 after column 3, and column 2 would go below 0, so the answer is 3.
  for (int32_t c = cible.X; c >= fixedCols_; --c) {
    reste -= DonnerLargeurColonneGrille(c) + i.LigneH;
    if (reste < i.LimiteFixeX) break;
    r.X = c;
  }
  // One extra line of height gives the same tolerance as CalculerInfosDessinPour; without it the
  // two would disagree on whether the last row fits.
  int32_t bas = i.HauteurClient + i.LigneV;
  for (int32_t l = cible.Y; l >= fixedRows_; --l) {
    bas -= DonnerHauteurLigne(l) + i.LigneV;
    if (bas < i.LimiteFixeY) break;
    r.Y = l;
  }
  return r;
}

TRect RectangleFusionne(const TLumCustomAbstractList& l, TRect r, int32_t row, int32_t premiere, int32_t nombre) {
  const int32_t ligne = (l.Options() & (goFixedHorzLine | goHorzLine)) ? l.ListLineWidth() : 0;
  int32_t haut = 0;
  for (int32_t i = 0; i < l.FixedRows(); ++i) haut += l.DonnerHauteurLigne(i) + ligne;
  int32_t dessus = 0;
  for (int32_t k = premiere; k < row; ++k) dessus += l.DonnerHauteurLigne(k) + ligne;
  TRect e = r;
  // The merged cell rises to the first row of its group but does not cover the titles. With titles
  // of 20, rows of 18 without lines and two rows of the group above a cell at 38, 38 - 36 = 2 is
  // raised to 20. For a cell inside the titles the top stays where it is.
  e.Top = std::max(r.Top - dessus, std::min(haut, r.Top));
  for (int32_t k = row + 1; k < premiere + nombre; ++k) e.Bottom += l.DonnerHauteurLigne(k) + ligne;
  return e;
}

TListCoord TLumCustomAbstractList::NombreVisibles() const {
  TInfosDessinListe i = CalculerInfosDessin();
  // At least 1 in each direction, even when no cell fits whole, so that a page key still moves.
  return {std::max(1, i.DerniereColonne - hautGauche_.X + 1), std::max(1, i.DerniereLigne - hautGauche_.Y + 1)};
}

int32_t TLumCustomAbstractList::VisibleColCount() const { return NombreVisibles().X; }
int32_t TLumCustomAbstractList::VisibleRowCount() const { return NombreVisibles().Y; }

bool TLumCustomAbstractList::EstLigneSelectionnee(int32_t row) const {
  if (row < fixedRows_) return false;
  uint32_t position = 0;
  return RechercherDansListeNumeros(static_cast<uint32_t>(row - fixedRows_ + 1), selection_, position);
}

// ---------------------------------------------------------------- invalidation
// The toolkit repaints a window whole: the ranges only decide whether anything shows.
void TLumCustomAbstractList::InvaliderCellule(int32_t col, int32_t row) { InvaliderZone(Rect(col, row, col, row)); }
void TLumCustomAbstractList::InvaliderLigne(int32_t row) { InvaliderZone(Rect(0, row, colCount_ - 1, row)); }
void TLumCustomAbstractList::InvaliderColonne(int32_t col) { InvaliderZone(Rect(col, 0, col, rowCount_ - 1)); }
void TLumCustomAbstractList::InvaliderZone(const TRect&) { Invalidate(); }
void TLumCustomAbstractList::InvaliderLignesDe(const TListeNumeros& lignes) {
  if (lignes.nombre > 0) Invalidate();
}
void TLumCustomAbstractList::InvaliderListe() { Invalidate(); }

// ---------------------------------------------------------------- current cell
void TLumCustomAbstractList::DeplacerCourant(int32_t col, int32_t row, bool deplacerAncre) {
  // A cell outside the grid throws, whereas one refused by AutoriserSelectionCellule leaves the
  // current cell as it was without a word. Neither the selection nor the scrolling changes here.
  if (col < 0 || row < 0 || col >= colCount_ || row >= rowCount_)
    throw EInvalidListOperation(vcl_liste::IndiceHorsLimites);
  if (!AutoriserSelectionCellule(col, row)) return;
  courant_ = {col, row};
  // The anchor stays behind only when the caller asks for it and range selection is on; otherwise
  // it follows the current cell.
  if (deplacerAncre || !(options_ & goRangeSelect)) ancre_ = courant_;
  Invalidate();
}

void TLumCustomAbstractList::DeplacerCourantEtCliquer(int32_t col, int32_t row, bool deplacerAncre) {
  DeplacerCourant(col, row, deplacerAncre);
  Click();
}

// ---------------------------------------------------------------- painting
void TLumCustomAbstractList::PeindreLignes(const TInfosDessinListe& i) {
  TCanvas& c = Canvas();
  if (i.LigneH == 0 && i.LigneV == 0) return;
  // Silver lines would vanish on a silver background, so grey takes their place there.
  const TColor ligneDonnees = color_ == clSilver ? clGray : clSilver;
  // Draws the lines of one band of the grid. The bands must match those of PeindreCellules, as the
  // cells are painted afterwards between these lines. A band without width or height is skipped.
  auto region = [&](int32_t col0, int32_t x0, int32_t x1, int32_t row0, int32_t y0, int32_t y1, bool fixe) {
    if (x1 <= x0 || y1 <= y0) return;
    const bool vert = options_ & (fixe ? goFixedVertLine : goVertLine);
    const bool horz = options_ & (fixe ? goFixedHorzLine : goHorzLine);
    const TColor fond = fixe ? fixedColor_ : color_, ligne = fixe ? clBlack : ligneDonnees;
    c.Pen.Width = std::max(1, i.LigneH);
    // The lines after each column (vertical) or each row (horizontal), across the region.
    auto lignes = [&](bool verticales) {
      const int32_t epaisseur = verticales ? i.LigneH : i.LigneV;
      if (epaisseur == 0) return;
      // A gap whose option is off in this band is still painted, in the background colour, because
      // nothing else fills it.
      c.Pen.Color = (verticales ? vert : horz) ? ligne : fond;
      const int32_t debut = verticales ? x0 : y0, fin = verticales ? x1 : y1;
      const int32_t premier = verticales ? col0 : row0, nombre = verticales ? colCount_ : rowCount_;
      int32_t p = debut;
      for (int32_t k = premier; k < nombre; ++k) {
        p += verticales ? DonnerLargeurColonneGrille(k) : DonnerHauteurLigne(k);
        if (p >= fin) break;
        const int32_t milieu = p + epaisseur / 2;
        if (verticales) {
          c.MoveTo(milieu, y0);
          c.LineTo(milieu, y1);
        } else {
          c.MoveTo(x0, milieu);
          c.LineTo(x1, milieu);
        }
        p += epaisseur;
      }
    };
    // The direction whose option is set is drawn last, over the other.
    lignes(!vert);
    lignes(vert);
  };
  // First pinned column, equal to the column count when there is none. Of the six bands below,
  // only the fourth follows the data options and the list's colour; titles, fixed and pinned
  // columns use those of the fixed cells.
  const int32_t epingle = colCount_ - rightFixedCols_;
  region(0, 0, i.LimiteFixeX, 0, 0, i.LimiteFixeY, true);
  region(hautGauche_.X, i.LimiteFixeX, i.LimiteDroite, 0, 0, i.LimiteFixeY, true);
  region(0, 0, i.LimiteFixeX, hautGauche_.Y, i.LimiteFixeY, i.LimiteGrilleY, true);
  region(hautGauche_.X, i.LimiteFixeX, i.LimiteDroite, hautGauche_.Y, i.LimiteFixeY, i.LimiteGrilleY, false);
  region(epingle, i.LimiteDroite, i.LimiteGrilleX, 0, 0, i.LimiteFixeY, true);
  region(epingle, i.LimiteDroite, i.LimiteGrilleX, hautGauche_.Y, i.LimiteFixeY, i.LimiteGrilleY, true);
}

void TLumCustomAbstractList::PeindreCellules(const TInfosDessinListe& i) {
  TCanvas& c = Canvas();
  const TRect visible = c.ClipRect();
  const int32_t epingle = colCount_ - rightFixedCols_;
  // Paints the cells of one band. Each band walks its data rows afresh from the first one in view,
  // so a handler that reads records in order is started again for the fixed, scrolled and pinned
  // columns.
  auto region = [&](int32_t col0, int32_t x0, int32_t x1, int32_t row0, int32_t y0, int32_t y1, bool fixe) {
    if (x1 <= x0 || y1 <= y0) return;
    const TColor couleurRegion = fixe ? fixedColor_ : color_;
    bool visite = false;
    int32_t y = y0;
    for (int32_t row = row0; row < rowCount_ && y < y1; ++row) {
      const int32_t h = DonnerHauteurLigne(row);
      const bool donnee = row >= fixedRows_ || fixedRows_ == 0;
      // The data walk is outside the clipping test: the first row is reached directly and each
      // later one by a single advance, so a row skipped for being out of the clip would shift the
      // data of all the rows under it.
      if (donnee) {
        if (!visite) {
          visite = true;
          if (SurSauverPointeurs) SurSauverPointeurs(this);
          if (SurAccederAuPremier) SurAccederAuPremier(this, {col0, row});
        } else if (SurAvancer) {
          SurAvancer(this, {col0, row});
        }
      }
      int32_t x = x0;
      for (int32_t col = col0; col < colCount_ && x < x1; ++col) {
        const int32_t w = DonnerLargeurColonneGrille(col);
        TRect r = Rect(x, y, x + w, y + h);
        TRect inter;
        if (IntersectRect(inter, r, visible)) {
          // The selected state is added in fixed and pinned columns as well, so their painter can
          // tell; only the scrolled cells take the highlight colours.
          TListLumDrawState etat = fixe ? gdFixed : 0;
          if (donnee && row >= fixedRows_ && EstLigneSelectionnee(row) && !(lumOptions_ & SansSelection))
            etat |= gdSelected;
          const bool ligneCreation = (lumOptions_ & AvecCreation) && row == fixedRows_ - 1;
          TColor fond = couleurRegion, texte = font_.Color;
          // Background and font are set before the cell's painter runs, so a painter that draws
          // just text comes out right. The last fixed row takes the creation colour when creation
          // is on.
          if (DefaulTLumDrawing) {
            c.Font = font_;
            const bool colonneFixe = col < fixedCols_ || col >= epingle;
            if ((etat & gdSelected) && !colonneFixe) {
              fond = clHighlight;
              texte = clHighlightText;
            } else if (ligneCreation) {
              fond = createColor_;
            }
            c.Brush.Style = bsSolid;
            c.Brush.Color = fond;
            c.Font.Color = texte;
            c.FillRect(r);
          }
          DessinerCellule(col, row, r, etat);
          // The relief of titles is a light edge at the top and left. The left edge is left out
          // where a title continues the one before it, or it would split a merged title; the
          // creation row has no relief.
          if (DefaulTLumDrawing && ctl3D_ && fixe && !ligneCreation) {
            c.Pen.Color = clBtnHighlight;
            c.Pen.Width = 1;
            c.MoveTo(r.Left - 1, r.Top);
            c.LineTo(r.Right, r.Top);
            if (((options_ & goFixedVertLine) || col == col0) && !TitreProlongeAGauche(col, row)) {
              c.MoveTo(r.Left, r.Top);
              c.LineTo(r.Left, r.Bottom);
            }
          }
          // The colours are put back because the cell's painter may have changed them.
          c.Brush.Color = fond;
          c.Font.Color = texte;
        }
        x = r.Right + i.LigneH;
      }
      y += h + i.LigneV;
    }
    // Restored at the end of the band, and only if a data row was reached, so each saving of the
    // pointers has its restoring.
    if (visite && SurRestaurerPointeurs) SurRestaurerPointeurs(this);
  };
  // Scrolled cells start to the left of the fixed edge by the pixel shift, which is how a single
  // column wider than the list slides. With no pinned column the last two bands have no column to
  // paint.
  const int32_t xDefile = i.LimiteFixeX - decalage_;
  region(0, 0, i.LimiteFixeX, 0, 0, i.LimiteFixeY, true);
  region(hautGauche_.X, xDefile, i.LimiteDroite, 0, 0, i.LimiteFixeY, true);
  region(0, 0, i.LimiteFixeX, hautGauche_.Y, i.LimiteFixeY, i.LimiteGrilleY, true);
  region(hautGauche_.X, xDefile, i.LimiteDroite, hautGauche_.Y, i.LimiteFixeY, i.LimiteGrilleY, false);
  region(epingle, i.LimiteDroite, i.LimiteGrilleX, 0, 0, i.LimiteFixeY, true);
  region(epingle, i.LimiteDroite, i.LimiteGrilleX, hautGauche_.Y, i.LimiteFixeY, i.LimiteGrilleY, true);
}

void TLumCustomAbstractList::Paint() {
  // The information handler runs before the geometry is computed, so what it changes in the list
  // is taken into account by the same paint.
  if (SurAfficherInfos) SurAfficherInfos(this);
  const TInfosDessinListe i = CalculerInfosDessin();
  PeindreLignes(i);
  PeindreCellules(i);
  TCanvas& c = Canvas();
  c.Brush.Style = bsSolid;
  c.Brush.Color = color_;
  // What the cells leave is filled: first the strip between the last column and the pinned ones,
  // down to the last row, then everything below across the full width. The sizing line comes last,
  // over the cells.
  if (i.LimiteGrilleX < i.LimiteDroite) c.FillRect(Rect(i.LimiteGrilleX, 0, i.LimiteDroite, i.LimiteGrilleY));
  if (i.LimiteGrilleY < i.HauteurClient) c.FillRect(Rect(0, i.LimiteGrilleY, i.LargeurClient, i.HauteurClient));
  if (etat_ == etatTailleColonne) DessinerLigneTaille();
}

// ---------------------------------------------------------------- scrolling
void TLumCustomAbstractList::DeplacerHautGauche(int32_t leftCol, int32_t topRow) {
  // The cell is taken as given, without bounds. The new place is stored before the first
  // notification, which receives both the old and new cells; the second comes after the bars have
  // followed. Asking for the present place notifies nobody.
  TListCoord avant = hautGauche_, apres{leftCol, topRow};
  if (avant == apres) return;
  hautGauche_ = apres;
  PreChangementHautGauche(avant, apres);
  MettreAJourPositionsBarres();
  Invalidate();
  HautGaucheChange();
}

void TLumCustomAbstractList::RendreCelluleVisible(TListCoord cellule) {
  // A title or fixed cell is in view anyway, so the first scrolled cell stands in for it.
  cellule.X = std::max(cellule.X, fixedCols_);
  cellule.Y = std::max(cellule.Y, fixedRows_);
  const TInfosDessinListe i = CalculerInfosDessin();
  if (cellule.X >= hautGauche_.X && cellule.X <= i.DerniereColonne && cellule.Y >= hautGauche_.Y &&
      cellule.Y <= i.DerniereLigne)
    return;
  TListCoord nouveau = hautGauche_;
  const TListCoord maximal = CalculerHautGaucheMaximal(cellule, i);
  // The least move: a column on the left becomes the first in view, and one on the right becomes
  // the last, through CalculerHautGaucheMaximal.
  if (cellule.X < hautGauche_.X) nouveau.X = cellule.X;
  else if (cellule.X > i.DerniereColonne) nouveau.X = maximal.X;
  const int32_t avantHaut = hautGauche_.Y - ((lumOptions_ & AvecCreation) ? 1 : 0);
  if (cellule.Y < avantHaut) nouveau.Y = cellule.Y;
  else if (cellule.Y > i.DerniereLigne) nouveau.Y = maximal.Y;
  DeplacerHautGauche(nouveau.X, nouveau.Y);
}

namespace vcl_liste {
// Whether the bars are being recomputed (showing a bar resizes the client, which asks again).
struct TGardeBarres {
  bool& drapeau;
  explicit TGardeBarres(bool& d) : drapeau(d) { drapeau = true; }
  // Cleared by the destructor, so a handler that throws while the bars are updated does not block
  // the later updates.
  ~TGardeBarres() { drapeau = false; }
};
bool BarresEnCours = false;
}  // namespace vcl_liste

bool TLumCustomAbstractList::ColonneHorsDeVue(const TInfosDessinListe& i) const {
  // Measures the last scrolled column as if the list were not scrolled, fixed columns included.
  // With no such column there is nothing to reach.
  const int32_t derniere = colCount_ - rightFixedCols_ - 1;
  if (derniere < 0) return false;
  int32_t x = 0;
  for (int32_t c = 0; c < derniere; ++c) x += DonnerLargeurColonneGrille(c) + i.LigneH;
  const int32_t largeur = DonnerLargeurColonneGrille(derniere);
  const int32_t limite = colCount_ == 1 ? i.LargeurClient : i.LimiteDroite;
  // Less than half, rounded up: a column of 100 with 40 in view counts as out of view and one with
  // 60 does not; for a column of 61, 30 is too little and 31 is enough.
  return std::min(largeur, limite - x) < largeur - largeur / 2;
}

void TLumCustomAbstractList::MettreAJourBarres() {
  if (vcl_liste::BarresEnCours) return;
  vcl_liste::TGardeBarres garde(vcl_liste::BarresEnCours);
  // Columns that need more room than the list has are reached by the horizontal bar whatever
  // the style: a column out of view with no way to it could be neither read nor entered. Under a
  // style without that bar, it comes when the last scrolled column shows less than half its width
  // (`ColonneHorsDeVue`); one cut by less shows most of its cells, as the list was drawn. The
  // style decides the vertical bar alone (none under `ssNone` or `ssHorizontal`).
  const bool declareeH = scrollBars_ == ssHorizontal || scrollBars_ == ssBoth;
  const bool avecV = scrollBars_ == ssVertical || scrollBars_ == ssBoth;
  // The whole area, as if no bar were shown.
  int32_t largeur = ClientWidth() + (ScrollInfo(SB_VERT).Visible ? LargeurBarreDefilement : 0);
  int32_t hauteur = ClientHeight() + (ScrollInfo(SB_HORZ).Visible ? LargeurBarreDefilement : 0);
  // The last scrolled cell: the top-left cell that brings it into view is the end of the scroll
  // range.
  const TListCoord cible{std::max(0, colCount_ - rightFixedCols_ - 1), std::max(0, rowCount_ - 1)};
  TScrollInfoUI h, v;
  TListCoord limite = hautGauche_;
  // The first pass supposes no bar. If it asks for one, the area shrinks by its thickness and the
  // second pass measures again, since a horizontal bar can hide the last row and so call for the
  // vertical one.
  for (int passe = 0; passe < 2; ++passe) {
    TInfosDessinListe i = CalculerInfosDessinPour(largeur, hauteur);
    TListCoord maximal = CalculerHautGaucheMaximal(cible, i);
    maximal.Y = std::max(maximal.Y, fixedRows_);
    h = TScrollInfoUI{};
    v = TScrollInfoUI{};
    h.Min = v.Min = 0;
    if (declareeH || ColonneHorsDeVue(i)) {
      // A single column scrolls by pixels: 500 wide in an area of 300 gives a range of 200. With
      // several, the range is full or nil, depending on whether there is a column to scroll to.
      if (colCount_ == 1) h.Max = std::max(0, DonnerLargeurColonneGrille(0) - largeur);
      else h.Max = maximal.X > fixedCols_ ? vcl_liste::PositionsBarre : 0;
      h.Visible = h.Max > 0;
      // After the list grows or columns narrow, the former top-left may lie beyond the new end; it
      // is brought back so that no blank is left at the right.
      if (colCount_ != 1) limite.X = std::min(hautGauche_.X, std::max(maximal.X, fixedCols_));
    }
    if (avecV) {
      v.Max = maximal.Y > fixedRows_ ? vcl_liste::PositionsBarre : 0;
      v.Visible = v.Max > 0;
      limite.Y = std::min(hautGauche_.Y, maximal.Y);
    }
    const int32_t l = largeur - (v.Visible ? LargeurBarreDefilement : 0);
    const int32_t ht = hauteur - (h.Visible ? LargeurBarreDefilement : 0);
    if (l == largeur && ht == hauteur) break;
    largeur = l;
    hauteur = ht;
  }
  // The present positions are carried over, or setting the new ranges would send the thumbs to 0
  // before they are recomputed.
  h.Pos = ScrollInfo(SB_HORZ).Pos;
  v.Pos = ScrollInfo(SB_VERT).Pos;
  SetScrollInfo(SB_HORZ, h);
  SetScrollInfo(SB_VERT, v);
  barresVisibles_ = h.Visible ? (v.Visible ? ssBoth : ssHorizontal) : (v.Visible ? ssVertical : ssNone);
  // The scrolling waits until the bars are stored, because it refreshes their positions. The guard
  // is still held, so this does not start another round.
  if (limite.X != hautGauche_.X || limite.Y != hautGauche_.Y) DeplacerHautGauche(limite.X, limite.Y);
  MettreAJourPositionsBarres();
}

void TLumCustomAbstractList::MettreAJourPositionsBarres() {
  const TInfosDessinListe i = CalculerInfosDessin();
  const TListCoord maximal = CalculerHautGaucheMaximal(
      {std::max(0, colCount_ - rightFixedCols_ - 1), std::max(0, rowCount_ - 1)}, i);
  auto position = [](int32_t valeur, int32_t minimum, int32_t maximum) {
    // Everything fits: no range, position 0 (never a division by zero).
    if (maximum <= minimum) return 0;
    // The share of the way from the first to the last top-left: with a range of 1 to 5, being at 3
    // gives 2 * 32767 / 4 = 16383. The product is done in 64 bits, as it would overflow 32 on a
    // long list.
    int64_t p = int64_t(valeur - minimum) * vcl_liste::PositionsBarre / (maximum - minimum);
    return static_cast<int32_t>(std::clamp<int64_t>(p, -vcl_liste::PositionsBarre, vcl_liste::PositionsBarre));
  };
  TScrollInfoUI h = ScrollInfo(SB_HORZ), v = ScrollInfo(SB_VERT);
  int32_t ph = colCount_ == 1 ? decalage_ : position(hautGauche_.X, fixedCols_, maximal.X);
  int32_t pv = position(hautGauche_.Y, fixedRows_, maximal.Y);
  // A bar is set again only when its position really changed.
  if (h.Pos != ph) {
    h.Pos = ph;
    SetScrollInfo(SB_HORZ, h);
  }
  if (v.Pos != pv) {
    v.Pos = pv;
    SetScrollInfo(SB_VERT, v);
  }
}

void TLumCustomAbstractList::DefilerPixels(int code, int32_t position) {
  const int32_t largeurClient = ClientWidth();
  // Largest shift: what the column has beyond the client width, 0 when it fits. The result is held
  // between 0 and this, so a column that fits again comes back to shift 0.
  const int32_t maximum = std::max(0, DonnerLargeurColonneGrille(0) - largeurClient);
  int32_t d = decalage_;
  switch (code) {
    case SB_LINELEFT: d -= Canvas().TextWidth("0"); break;
    case SB_LINERIGHT: d += Canvas().TextWidth("0"); break;
    case SB_PAGELEFT: d -= largeurClient; break;
    case SB_PAGERIGHT: d += largeurClient; break;
    case SB_THUMBTRACK:
      // While the thumb is dragged the list follows only with goThumbTracking; otherwise it waits
      // for the thumb to be dropped.
      if (options_ & goThumbTracking) d = position;
      break;
    case SB_THUMBPOSITION: d = position; break;
    case SB_TOP: d = 0; break;
    case SB_BOTTOM: d = maximum; break;
    default: break;
  }
  d = std::clamp(d, 0, maximum);
  if (d == decalage_) return;
  decalage_ = d;
  if (SurDecalageHorizontal) SurDecalageHorizontal(this, d);
  InvaliderColonne(0);
  MettreAJourPositionsBarres();
}

void TLumCustomAbstractList::MessageDefilement(int bar, int code, int32_t position) {
  // The editing field stands over its cell and would not follow a scrolled list, so the bars do
  // nothing during a cell edit.
  if (EditionListeCellule) return;
  if (CanFocus() && TabStop && !(lumOptions_ & AvecModification)) SetFocus();
  if (bar == SB_HORZ && colCount_ == 1) {
    DefilerPixels(code, position);
    InvaliderListe();
    return;
  }
  const TInfosDessinListe i = CalculerInfosDessin();
  // With no data row the top row stands just past the titles, at rowCount_, and the range must
  // reach that place for it to count as valid.
  const int32_t derniereLigne = fixedRows_ >= rowCount_ ? rowCount_ : rowCount_ - 1;
  const TListCoord maximal = CalculerHautGaucheMaximal({std::max(0, colCount_ - rightFixedCols_ - 1), derniereLigne}, i);
  const bool vertical = bar == SB_VERT;
  const int32_t courant = vertical ? hautGauche_.Y : hautGauche_.X;
  const int32_t minimum = vertical ? fixedRows_ : fixedCols_;
  const int32_t maximum = std::max(minimum, vertical ? maximal.Y : maximal.X);
  int32_t nouveau = courant;
  // One switch serves both bars, since Windows gives the same values to the up and left codes and
  // to the down and right ones.
  switch (code) {
    case SB_LINEUP: nouveau = courant - 1; break;
    case SB_LINEDOWN: nouveau = courant + 1; break;
    case SB_PAGEUP: {
      // The present first row becomes the last in view: with 10 rows shown and row 20 on top, the
      // new top is 11. A page moves by one at least, even when a single row fits.
      TListCoord haut = CalculerHautGaucheMaximal(hautGauche_, i);
      nouveau = courant - std::max(1, courant - (vertical ? haut.Y : haut.X));
      break;
    }
    case SB_PAGEDOWN:
      // The last whole row becomes the first, so one row stays in sight from page to page: top 10
      // and last 19 give a new top of 19.
      nouveau = courant + std::max(1, (vertical ? i.DerniereLigne : i.DerniereColonne) - courant);
      break;
    case SB_THUMBTRACK:
      if (!(options_ & goThumbTracking)) break;
      [[fallthrough]];
    case SB_THUMBPOSITION:
      // The reverse of the share computed by MettreAJourPositionsBarres: position 0 is the first
      // place and 32767 exactly the last.
      nouveau = minimum + static_cast<int32_t>(int64_t(position) * (maximum - minimum) / vcl_liste::PositionsBarre);
      break;
    case SB_TOP: nouveau = minimum; break;
    case SB_BOTTOM: nouveau = maximum; break;
    default: break;
  }
  nouveau = std::clamp(nouveau, minimum, maximum);
  if (nouveau != courant) {
    if (vertical) DeplacerHautGauche(hautGauche_.X, nouveau);
    else DeplacerHautGauche(nouveau, hautGauche_.Y);
  }
  InvaliderListe();
}

void TLumCustomAbstractList::CurseurSurTitre(bool surTitre) {
  if (surTitre) {
    // The cursor is saved on entering a title only; saving it on each move would store the bubble
    // cursor itself and lose the original.
    if (!curseurSauve_) {
      curseurAvant_ = Cursor;
      curseurSauve_ = true;
    }
    SetCursor(CurseurBulle());
  } else if (curseurSauve_) {
    curseurSauve_ = false;
    SetCursor(curseurAvant_);
  }
}

bool TLumCustomAbstractList::DoMouseWheel(TShiftState s, int32_t delta, TPoint mousePos) {
  if (TCustomControl::DoMouseWheel(s, delta, mousePos)) return true;
  // During a cell edit the list keeps still: its field stands over the cell.
  if (EditionListeCellule) return true;
  const TInfosDessinListe i = CalculerInfosDessin();
  const TListCoord maximal = CalculerHautGaucheMaximal({hautGauche_.X, std::max(0, rowCount_ - 1)}, i);
  // One row for each wheel message, whatever its size, between the titles and the place where the
  // last row comes into view. The message counts as handled even at either end.
  if (delta < 0 && hautGauche_.Y < std::max(maximal.Y, fixedRows_)) DeplacerHautGauche(hautGauche_.X, hautGauche_.Y + 1);
  else if (delta > 0 && hautGauche_.Y > fixedRows_) DeplacerHautGauche(hautGauche_.X, hautGauche_.Y - 1);
  return true;
}

// ---------------------------------------------------------------- sizing and moving by the mouse
TLumCustomAbstractList::TEtatRedimensionnement TLumCustomAbstractList::CalculerEtatRedimensionnement(
    int32_t x, int32_t y, const TInfosDessinListe& i) const {
  TEtatRedimensionnement e;
  if (!(options_ & goColSizing)) return e;
  // Columns are grabbed in the title rows, and only scrolled ones: fixed and pinned columns have
  // no grab zone.
  if (y >= i.LimiteFixeY || x < i.LimiteFixeX || x > i.LimiteDroite) return e;
  int32_t debutZone, largeurZone;
  // A thin line gets a zone of 7 pixels around it. With a line of 1, the zone begins 3 before the
  // column's edge and ends 3 after it.
  if (i.LigneH < 7) {
    largeurZone = 7;
    debutZone = (7 - i.LigneH) / 2;
  } else {
    largeurZone = i.LigneH;
    debutZone = 0;
  }
  int32_t bord = i.LimiteFixeX - decalage_;
  int32_t c = hautGauche_.X;
  for (; c < colCount_; ++c) {
    int32_t suivant = bord + DonnerLargeurColonneGrille(c);
    if (suivant > i.LimiteDroite) break;
    bord = suivant;
    int32_t gauche = bord - debutZone;
    if (x >= gauche && x < gauche + largeurZone) {
      e.etat = etatTailleColonne;
      e.index = c;
      e.position = bord;
      // Distance from the pointer to the real edge. MouseMove adds it back, so the edge does not
      // jump by a few pixels at the first move.
      e.decalage = bord - x;
      return e;
    }
    bord += i.LigneH;
  }
  // The column cut by the right limit can be grabbed just before the limit.
  int32_t gauche = i.LimiteDroite - debutZone;
  // When the loop stopped early, c is the column cut by the right limit. Its edge is taken to be
  // the end of the client area, as the real one is not in view.
  if (c < colCount_ && x >= gauche && x < gauche + largeurZone) {
    e.etat = etatTailleColonne;
    e.index = c;
    e.position = i.LargeurClient;
    e.decalage = e.position - x;
  }
  return e;
}

void TLumCustomAbstractList::DessinerLigneTaille() {
  const TInfosDessinListe i = CalculerInfosDessin();
  TCanvas& c = Canvas();
  c.Pen.Color = clGray;
  c.Pen.Width = 1;
  c.Pen.Style = psDot;
  c.MoveTo(taillePosition_, 0);
  c.LineTo(taillePosition_, i.LimiteGrilleY);
  c.Pen.Style = psSolid;
}

void TLumCustomAbstractList::DessinerMarqueur() { Invalidate(); }

void TLumCustomAbstractList::MouseDown(TMouseButton b, TShiftState s, int32_t x, int32_t y) {
  DernierEtatTouches = s;
  // Only the button decides here: the right press ends in this branch and cannot start a
  // selection, a sizing or a drag.
  if (b == mbRight && ShowLumHint && AvecColonnes()) {
    // A right press on a title shows its bubble; it never changes the selection.
    const TListCoord c = CelluleSouris(x, y);
    if (c.X >= 0 && EstLigneTitre(c.Y) && !DonnerTexteBulle(c.X, c.Y).empty()) MontrerBulle(c);
    TCustomControl::MouseDown(b, s, x, y);
    return;
  }
  // While the bubble holds the mouse, a left press is ignored.
  if (b == mbLeft && bulleAffichee_) return;
  if (b == mbLeft) {
    // An open in-place entry ends first (validated, as by a click outside it), and the press
    // does nothing more.
    if (TerminerSaisieEnCours(false)) return;
    recherche_.clear();
    if (CanFocus() && !Focused()) {
      SetFocus();
      // Giving the focus can fail, for instance when the control being left keeps it. The mouse is
      // then released and the press dropped, so nothing is selected in a list that is not active.
      if (TCustomForm* f = ParentForm(); f && f->ActiveControl() != this) {
        SetMouseCapture(false);
        return;
      }
    }
    const TInfosDessinListe i = CalculerInfosDessin();
    TEtatRedimensionnement e = CalculerEtatRedimensionnement(x, y, i);
    if (e.etat == etatTailleColonne) {
      // A press on a grab zone only starts sizing: no selection, no click.
      etat_ = etatTailleColonne;
      tailleIndex_ = e.index;
      taillePosition_ = e.position;
      tailleDecalage_ = e.decalage;
      ControlState &= ~uint32_t(csClicked);
      Invalidate();
      return;
    }
    TListCoord cellule = CalculerCelluleDePoint(x, y, i);
    if (cellule.X >= 0 && (lumOptions_ & AvecCreation) && cellule.Y == fixedRows_ - 1 && Editable &&
        !(s & ssDouble)) {
      // The pending click is dropped because CreerLigne calls Click itself. The second press of a
      // double click was kept out above, so it does not ask for another row.
      ControlState &= ~uint32_t(csClicked);
      CreerLigne(cellule);
      return;
    }
    if (cellule.X >= 0) {
      const bool ligneDonnee = cellule.Y >= fixedRows_, colonneFixe = cellule.X < fixedCols_;
      // A row is dragged by its fixed cells and a column by its title. The target starts at the
      // dragged index, so a release without a move changes nothing.
      if ((options_ & goRowMoving) && ligneDonnee && colonneFixe) etat_ = etatDeplacementLigne;
      else if ((options_ & goColMoving) && !ligneDonnee && cellule.X >= fixedCols_) etat_ = etatDeplacementColonne;
      if (etat_ != etatNormal) {
        deplacementIndex_ = deplacementPosition_ = etat_ == etatDeplacementLigne ? cellule.Y : cellule.X;
        DessinerMarqueur();
        return;
      }
      if (ligneDonnee && !colonneFixe && !(s & ssDouble)) {
        // A data cell: the selection follows the shift state, then a drag may be armed.
        modeAction_ = ModeAucun;
        // Leaves the editing options that a creation or modification had set, and allows the
        // anchor to stay behind for a range.
        options_ = static_cast<TListOptions>((options_ | goRangeSelect) & ~goEditing);
        const bool ctrl = s & ssCtrl;
        // The order of the tests decides. Ctrl with Alt arms a move and leaves the selection
        // alone; then Shift extends, and Ctrl or AvecToggle switches the line. Without multiple
        // selection, switching applies only to a line already selected, to take it off. Anything
        // else selects the line alone, unless GarderSelectionSurPression keeps the selection.
        if (ctrl && (s & ssAlt)) {
          if (lumOptions_ & AvecDeplacement) ArmerGeste(ModeDeplacement, ClientToScreen({x, y}), cellule);
        } else if ((s & ssShift) && (lumOptions_ & AvecMultiSelec)) {
          SelectionPlage(cellule);
        } else if ((ctrl || (lumOptions_ & AvecToggle)) &&
                   ((lumOptions_ & AvecMultiSelec) || EstLigneSelectionnee(cellule.Y))) {
          Basculer(cellule);
        } else if (!(GarderSelectionSurPression && EstLigneSelectionnee(cellule.Y) && GarderSelectionSurPression(cellule, x))) {
          SelectionnerLigne(cellule);
          // A plain press also arms the deletion drag. It comes to nothing if the button is
          // released before the delay or a real move.
          if (Editable && (lumOptions_ & AvecSuppression)) ArmerGeste(ModeSuppression, ClientToScreen({x, y}), cellule);
        }
        // The current cell follows the press even if the selection was refused; Shift leaves the
        // anchor in place.
        if (AutoriserSelectionCellule(cellule.X, cellule.Y)) {
          courant_ = cellule;
          if (!(s & ssShift)) ancre_ = cellule;
        }
      }
    }
  }
  TCustomControl::MouseDown(b, s, x, y);
}

void TLumCustomAbstractList::MouseMove(TShiftState s, int32_t x, int32_t y) {
  DernierEtatTouches = s;
  if (minuterie_) {
    // Moving away from the press starts the armed drag at once.
    const TPoint e = ClientToScreen({x, y});
    // Both tests amount to 6 pixels or more. They compare screen points, because the press was
    // stored in screen coordinates.
    if (std::abs(e.X - pointPression_.X) > 5 || std::abs(e.Y - pointPression_.Y) >= 6) DeclencherGeste();
  }
  const bool suivreCurseur = ShowLumHint && AvecColonnes() && !minuterie_ && !fantomeActif_ && etat_ == etatNormal;
  if (suivreCurseur || bulleAffichee_) {
    // The bubble text of the title cell under the pointer ("" elsewhere), asked once per move.
    const TListCoord c = CelluleSouris(x, y);
    const std::string bulle = c.X >= 0 && EstLigneTitre(c.Y) ? DonnerTexteBulle(c.X, c.Y) : std::string();
    // The cursor is left alone during a drag, a sizing or an armed gesture; the bubble, once
    // shown, is followed in any case.
    if (suivreCurseur) CurseurSurTitre(!bulle.empty());
    if (bulleAffichee_) {
      // Off the titles the bubble goes away; on another title it is rebuilt only when its text
      // differs, so moving inside one title does not make it flicker.
      if (bulle.empty()) CacherBulle();
      else if (FantomeCourant && FantomeCourant->Caption() != bulle) MontrerBulle(c);
      return;
    }
  }
  if (fantomeActif_ && FantomeCourant) {
    if (ShowLumLigne && SurAccederInfoFantome) {
      const TListCoord c = CelluleSouris(x, y);
      // The ghost's text is asked again only when the pointer changes row, which cellulePression_
      // remembers from here on.
      if (c.Y != cellulePression_.Y && c.Y >= fixedRows_) {
        cellulePression_ = c;
        FantomeCourant->SetCaption(SurAccederInfoFantome(this, c.X, c.Y));
      }
    }
    ColorerFantome({x, y});
    return;
  }
  if (etat_ == etatTailleColonne) {
    taillePosition_ = x + tailleDecalage_;
    Invalidate();
    return;
  }
  if (etat_ == etatDeplacementLigne || etat_ == etatDeplacementColonne) {
    const TInfosDessinListe i = CalculerInfosDessin();
    // The pointer is held inside the client area, so a drag carried past the edge keeps the cell
    // nearest to it instead of finding none.
    TListCoord c = CalculerCelluleDePoint(std::clamp(x, 0, i.LargeurClient - 1), std::clamp(y, 0, i.HauteurClient - 1), i);
    int32_t p = etat_ == etatDeplacementLigne ? c.Y : c.X;
    int32_t premier = etat_ == etatDeplacementLigne ? fixedRows_ : fixedCols_;
    // Titles and fixed columns are not valid targets, and -1, for no cell, fails the same test.
    if (p >= premier && p != deplacementPosition_) {
      deplacementPosition_ = p;
      DessinerMarqueur();
    }
    return;
  }
  TCustomControl::MouseMove(s, x, y);
}

namespace vcl_liste {
// Moves entry `de` to `vers`, those between shifting by one.
void DeplacerEntree(std::vector<int32_t>& table, int32_t de, int32_t vers) {
  // An index outside the table does nothing, which also covers an absent table: with every size at
  // the default there is nothing to move.
  if (de < 0 || vers < 0 || de >= static_cast<int32_t>(table.size()) || vers >= static_cast<int32_t>(table.size()))
    return;
  int32_t v = table[de];
  table.erase(table.begin() + de);
  table.insert(table.begin() + vers, v);
}
// A number equal to `de` becomes `vers`; one between them shifts by one toward `de`.
int32_t Renumeroter(int32_t n, int32_t de, int32_t vers) {
  // Moving 1 to 3 turns 1 into 3, 2 into 1 and 3 into 2, and leaves 4 as it is. The current cell
  // and the anchor thus stay on the row or column they were on.
  if (n == de) return vers;
  if (de < vers && n > de && n <= vers) return n - 1;
  if (de > vers && n < de && n >= vers) return n + 1;
  return n;
}
}  // namespace vcl_liste

void TLumCustomAbstractList::MouseUp(TMouseButton b, TShiftState s, int32_t x, int32_t y) {
  DernierEtatTouches = s;
  if (b == mbRight && bulleAffichee_) {
    CacherBulle();
    return;
  }
  // A release before the delay disarms the gesture, and the press remains a simple click.
  ArreterMinuterie();
  if (fantomeActif_) {
    // The drag is fully undone before its action runs: ghost gone, hints back, mode cleared. A
    // handler that opens a window or repaints then finds the list at rest.
    fantomeActif_ = false;
    DetruireFantome();
    RestaurerBulles();
    const uint8_t mode = modeAction_;
    modeAction_ = ModeAucun;
    // A move is handed over wherever the button is released. A deletion needs a release outside
    // the list, unless SuppressionDirecte accepts it anywhere.
    if (mode == ModeDeplacement) Deplacer(b, s, x, y);
    else if (mode == ModeSuppression && (SuppressionDirecte || !Rect(0, 0, width_, height_).Contains({x, y})))
      Supprimer();
    TCustomControl::MouseUp(b, s, x, y);
    return;
  }
  // Back to normal before anything else, so the repaint that follows no longer draws the sizing
  // line.
  const uint8_t etat = etat_;
  etat_ = etatNormal;
  if (etat == etatTailleColonne) {
    const TInfosDessinListe i = CalculerInfosDessin();
    TRect r = DonnerRectCellule(tailleIndex_, 0);
    int32_t gauche = r.Empty() ? i.LimiteFixeX : r.Left;
    // The width runs from the column's left edge to the dragged edge: from 100 to 180 gives 80. A
    // result of 1 or less, with the edge dragged back past the left side, changes nothing.
    int32_t largeur = taillePosition_ - gauche;
    if (largeur > 1) DefinirLargeurColonneGrille(tailleIndex_, largeur);
    Invalidate();
    return;
  }
  if (etat == etatDeplacementLigne || etat == etatDeplacementColonne) {
    Invalidate();
    const int32_t de = deplacementIndex_, vers = deplacementPosition_;
    if (de == vers) return;
    if (etat == etatDeplacementColonne) {
      // The widths move first, then the current cell, then ColonneDeplacee tells the derived list.
      // The change of widths is reported last, when widths and columns are again in the same
      // order.
      vcl_liste::DeplacerEntree(largeurs_, de, vers);
      courant_.X = vcl_liste::Renumeroter(courant_.X, de, vers);
      ancre_.X = vcl_liste::Renumeroter(ancre_.X, de, vers);
      ColonneDeplacee(de, vers);
      LargeursColonnesChangees();
    } else {
      if (!hauteurs_.empty()) {
        vcl_liste::DeplacerEntree(hauteurs_, de, vers);
        HauteursLignesChangees();
      }
      courant_.Y = vcl_liste::Renumeroter(courant_.Y, de, vers);
      ancre_.Y = vcl_liste::Renumeroter(ancre_.Y, de, vers);
      LigneDeplacee(de, vers);
    }
    return;
  }
  TCustomControl::MouseUp(b, s, x, y);
}

// ---------------------------------------------------------------- selection
bool TLumCustomAbstractList::AjouterLigneSelectionnee(int32_t ligne) {
  // Lines start at 1. The test comes before the conversion to unsigned, which would turn a
  // negative line into a huge one.
  return ligne > 0 && AjouterDansListeNumeros(static_cast<uint32_t>(ligne), selection_);
}

bool TLumCustomAbstractList::RetirerLigneSelectionnee(int32_t ligne) {
  return ligne > 0 && SupprimerDeListeNumeros(static_cast<uint32_t>(ligne), selection_);
}

bool TLumCustomAbstractList::EstLigneDonneeSelectionnee(int32_t ligne) const {
  return ligne > 0 && EstLigneSelectionnee(ligne + fixedRows_ - 1);
}

int32_t TLumCustomAbstractList::DonnerLigneSelectionnee(int32_t n) const {
  // The rank starts at 1, and 0 is the answer for a rank outside the selection; no data line has
  // that number.
  if (n < 1 || n > DonnerNombreLignesSelectionnees()) return 0;
  return static_cast<int32_t>(DonnerElementListeNumeros(selection_, static_cast<uint32_t>(n)));   // from 1
}

void TLumCustomAbstractList::ViderSelection() { ReinitialiserListeNumeros(selection_); }

void TLumCustomAbstractList::ViderSelectionEtNotifier() {
  // Before the selection is emptied: an empty one asks for no repaint, and the lines would stay
  // highlighted.
  InvaliderLignesDe(selection_);
  ViderSelection();
  NotifierSelection();
}

void TLumCustomAbstractList::NotifierSelection() {
  if (SurSelection) SurSelection(this);
  if (SurAfficherInfos) SurAfficherInfos(this);
}

void TLumCustomAbstractList::SelectionnerLigne(TListCoord cellule) {
  // A refused line leaves the former selection untouched, because the request comes before
  // anything is cleared.
  if (cellule.Y < fixedRows_ || !RequeteSelection(cellule)) return;
  InvaliderLignesDe(selection_);
  ViderSelection();
  AjouterLigneSelectionnee(cellule.Y - fixedRows_ + 1);
  InvaliderLigne(cellule.Y);
  NotifierSelection();
}

void TLumCustomAbstractList::SelectionPlage(TListCoord cellule) {
  const int32_t ligne = cellule.Y - fixedRows_ + 1;
  if (selection_.nombre == 0 || EstLigneDonneeSelectionnee(ligne)) return;
  const int32_t premiere = DonnerLigneSelectionnee(1), derniere = DonnerLigneSelectionnee(DonnerNombreLignesSelectionnees());
  // The range is rebuilt between the pressed line and one end of the selection. With 3 to 5
  // selected, pressing 8 gives 3 to 8 and pressing 1 gives 1 to 5. With only 3 and 7 selected,
  // pressing 5 gives 5 to 7.
  const int32_t de = ligne > derniere ? premiere : ligne, a = ligne > derniere ? ligne : derniere;
  InvaliderLignesDe(selection_);
  ViderSelection();
  // Each line is asked for separately, so the refused ones are left as holes in the range.
  for (int32_t l = de; l <= a; ++l)
    if (RequeteSelection({cellule.X, l + fixedRows_ - 1})) AjouterLigneSelectionnee(l);
  InvaliderLignesDe(selection_);
  NotifierSelection();
}

void TLumCustomAbstractList::Basculer(TListCoord cellule) {
  modeAction_ = ModeAucun;
  options_ = static_cast<TListOptions>((options_ | goRangeSelect) & ~goEditing);
  const int32_t ligne = cellule.Y - fixedRows_ + 1;
  // Removal is tried first and its failure means the line was not selected. Taking a line off asks
  // no permission; adding one does.
  if (!RetirerLigneSelectionnee(ligne)) {
    if (!(lumOptions_ & AvecMultiSelec)) {
      SelectionnerLigne(cellule);
      return;
    }
    if (RequeteSelection(cellule)) AjouterLigneSelectionnee(ligne);
  }
  InvaliderLigne(cellule.Y);
  NotifierSelection();
}

void TLumCustomAbstractList::RendreSelectionVisible() {
  if (selection_.nombre == 0) return;
  const TInfosDessinListe i = CalculerInfosDessin();
  // One selected row in view is enough, and then nothing moves. Otherwise the first selected row
  // is brought in, at the top if it was above and at the bottom if it was below.
  for (int32_t n = 1; n <= DonnerNombreLignesSelectionnees(); ++n) {
    const int32_t row = DonnerLigneSelectionnee(n) + fixedRows_ - 1;
    if (row >= hautGauche_.Y && row <= i.DerniereLigne) return;
  }
  const int32_t row = DonnerLigneSelectionnee(1) + fixedRows_ - 1;
  if (row < hautGauche_.Y) DeplacerHautGauche(hautGauche_.X, row);
  else DeplacerHautGauche(hautGauche_.X, CalculerHautGaucheMaximal({hautGauche_.X, row}, i).Y);
}

// ---------------------------------------------------------------- requests and actions
namespace vcl_liste {
// A request without a handler is granted; the options and the kind of cell have been checked by
// the caller.
bool Accorder(const TRequeteEvent& e, TLumCustomAbstractList* l, TListCoord c) { return !e || e(l, c); }
}  // namespace vcl_liste

bool TLumCustomAbstractList::RequeteCreation(TListCoord c) {
  // Only the last fixed row can ask for a creation.
  if (!(lumOptions_ & AvecCreation) || c.Y != fixedRows_ - 1) return false;
  return vcl_liste::Accorder(SurRequeteCreation, this, c);
}

bool TLumCustomAbstractList::RequeteModification(TListCoord c) {
  return (lumOptions_ & AvecModification) && vcl_liste::Accorder(SurRequeteModification, this, c);
}

bool TLumCustomAbstractList::RequeteSuppression(TListCoord c) {
  // The option and a scrolled data cell are needed before the handler is asked; a title or fixed
  // cell is refused without asking.
  if (!(lumOptions_ & AvecSuppression) || c.Y < fixedRows_ || c.X < fixedCols_) return false;
  return vcl_liste::Accorder(SurRequeteSuppression, this, c);
}

bool TLumCustomAbstractList::RequeteDeplacement(TListCoord c) {
  if (!(lumOptions_ & AvecDeplacement) || c.Y < fixedRows_ || c.X < fixedCols_) return false;
  return vcl_liste::Accorder(SurRequeteDeplacement, this, c);
}

bool TLumCustomAbstractList::RequeteSelection(TListCoord c) {
  if ((lumOptions_ & SansSelection) || c.Y < fixedRows_ || c.X < fixedCols_) return false;
  if (EditionListeCellule) {
    // A press during a cell edit ends that edit and selects nothing.
    TerminerSaisieEnCours(false);
    return false;
  }
  return vcl_liste::Accorder(SurRequeteSelection, this, c);
}

void TLumCustomAbstractList::Modifier() {
  if (SurModification) SurModification(this);
}
void TLumCustomAbstractList::Supprimer() {
  if (SurSuppression) SurSuppression(this);
}
void TLumCustomAbstractList::Deplacer(TMouseButton b, TShiftState s, int32_t x, int32_t y) {
  if (SurDeplacement) SurDeplacement(this, b, s, x, y);
}

void TLumCustomAbstractList::SuspendreBulles() {
  // A second call must not save again, or it would store the hints as already turned off and
  // RestaurerBulles could not bring them back.
  if (bullesSuspendues_) return;
  bullesSuspendues_ = true;
  showHintSauve_ = ShowHint;
  ShowHint = false;
  Hint.clear();
  Application().CancelHint();
}

void TLumCustomAbstractList::RestaurerBulles() {
  if (!bullesSuspendues_) return;
  bullesSuspendues_ = false;
  ShowHint = showHintSauve_;
}

// ---------------------------------------------------------------- title bubble
bool TLumCustomAbstractList::EstLigneTitre(int32_t row) const {
  // The creation row is not a title: with 3 fixed rows and creation on, rows 0 and 1 are. Row 0
  // counts as one whatever the number of fixed rows.
  return row == 0 || (row >= 0 && row < fixedRows_ - ((lumOptions_ & AvecCreation) ? 1 : 0));
}

std::string TLumCustomAbstractList::DonnerTexteBulle(int32_t col, int32_t row) {
  return OnLumHint ? OnLumHint(this, col, row) : std::string();
}

void TLumCustomAbstractList::MontrerBulle(TListCoord c) {
  SuspendreBulles();
  TFantome* f = CreerFantomeBulle(this, false);
  f->SetCaption(DonnerTexteBulle(c.X, c.Y));
  // Below the pointer's row, or on it when the list is too low to show a row under its titles.
  const int32_t ligne = height_ < (fixedRows_ + 1) * DefaultRowHeight() ? c.Y : std::min(c.Y + 1, rowCount_ - 1);
  const TRect r = DonnerRectCellule(c.X, ligne);
  PlacerFantome(ClientToScreen({r.Left, r.Top}), true);
  f->Show();
  f->BringToFront();
  // The mouse is captured so that the release reaches the list, and hides the bubble, even when
  // the pointer has left it.
  SetMouseCapture(true);
  bulleAffichee_ = true;
}

void TLumCustomAbstractList::CacherBulle() {
  // Cleared before the capture is released, so that a message sent meanwhile does not find a
  // bubble to hide a second time. This also ends a drag's ghost when the focus is lost.
  bulleAffichee_ = false;
  if (MouseCapture()) SetMouseCapture(false);
  DetruireFantome();
  RestaurerBulles();
}

// ---------------------------------------------------------------- drag gestures
void TLumCustomAbstractList::ArmerGeste(uint8_t mode, TPoint ecran, TListCoord cellule) {
  // Any earlier timer goes first: one gesture at most is armed.
  ArreterMinuterie();
  modeAction_ = mode;
  pointPression_ = ecran;
  cellulePression_ = cellule;
  minuterie_ = new TTimer(this);
  // A deletion needs the button held for 400 ms, since each plain press arms it; a move, asked for
  // by Ctrl and Alt, starts almost at once.
  minuterie_->SetInterval(mode == ModeSuppression ? 400 : 10);
  minuterie_->OnTimer = [this](TComponent*) { DeclencherGeste(); };
}

void TLumCustomAbstractList::ArreterMinuterie() {
  if (!minuterie_) return;
  TTimer* t = minuterie_;
  // The pointer is cleared at once, as it is what says that a gesture is armed; the timer itself
  // is destroyed later.
  minuterie_ = nullptr;
  t->SetEnabled(false);
  Application().PostToComponent(this, [t] { delete t; });   // never freed inside its own event
}

void TLumCustomAbstractList::DeclencherGeste() {
  // Both the timer and the first real move lead here. Whichever comes first clears the timer, so
  // the second finds nothing to do.
  if (!minuterie_) return;
  ArreterMinuterie();
  const bool accorde = (modeAction_ == ModeSuppression && RequeteSuppression(cellulePression_)) ||
                       (modeAction_ == ModeDeplacement && RequeteDeplacement(cellulePression_));
  // A refused gesture shows no ghost, and the release that follows is treated as a plain one.
  if (!accorde) return;
  SuspendreBulles();
  fantomeActif_ = true;
  TFantome* f = CreerFantomeGlisser(this);
  std::string texte = SurAccederInfoFantome ? SurAccederInfoFantome(this, cellulePression_.X, cellulePression_.Y) : "";
  // Twelve spaces give the ghost a width when there is no text to show.
  f->SetCaption(texte.empty() ? std::string(12, ' ') : texte);
  ColorerFantome(ScreenToClient(pointPression_));
  PlacerFantome(pointPression_, true);
  f->Show();
}

void TLumCustomAbstractList::ColorerFantome(TPoint client) {
  TFantome* f = FantomeCourant;
  if (!f) return;
  const TPoint ecran = ClientToScreen(client);
  // With ShowLumLigne and a text handler, the colours come from a shared routine that takes the
  // pointer's place and the list's size.
  if (ShowLumLigne && SurAccederInfoFantome) {
    ColorerFantomeSelonPosition(ecran, client, width_, height_);
    return;
  }
  TColor fond = ClientRect().Contains(client) ? TColor(0x800000)
                                              : modeAction_ == ModeSuppression ? clRed : clGreen,
         texte = clWhite;
  // The handler receives the default colours, which depend on whether the pointer is inside the
  // list and on the gesture, and may replace either.
  if (SurAccederCouleursFantome) SurAccederCouleursFantome(this, fond, texte);
  f->SetColor(fond);
  f->ChangeFont([texte](TFont& p) { p.Color = texte; });
  PlacerFantome(ecran, true);
}

// ---------------------------------------------------------------- keys
void TLumCustomAbstractList::ChoisirLigneCible(int32_t row) {
  recherche_.clear();
  // Page keys can aim beyond either end; the target is brought to the first or last data row.
  row = std::clamp(row, fixedRows_, std::max(fixedRows_, rowCount_ - 1));
  // The selection goes first and may be refused, but the row is still brought into view and may
  // still become current.
  SelectionnerLigne({courant_.X, row});
  const TInfosDessinListe i = CalculerInfosDessin();
  if (row < hautGauche_.Y) DeplacerHautGauche(hautGauche_.X, row);
  else if (row > i.DerniereLigne) DeplacerHautGauche(hautGauche_.X, CalculerHautGaucheMaximal({hautGauche_.X, row}, i).Y);
  // Click fires only when the current row really changes, so a key pressed at the end of the list
  // reports no click.
  if (row != courant_.Y && AutoriserSelectionCellule(courant_.X, row)) {
    courant_.Y = row;
    if (!(DernierEtatTouches & ssShift)) ancre_ = courant_;
    Click();
  }
}

void TLumCustomAbstractList::KeyDown(uint16_t& key, TShiftState s) {
  DernierEtatTouches = s;
  TCustomControl::KeyDown(key, s);
  // A key the base class or its handler has consumed comes back as 0. With titles alone there is
  // no row to choose.
  if (key == 0 || rowCount_ <= fixedRows_) return;
  const int32_t visibles = VisibleRowCount();
  if (s & ssCtrl) {
    switch (key) {
      // Ctrl with an arrow scrolls by one row and leaves the selection and the current cell where
      // they are.
      case VK_UP: DeplacerHautGauche(hautGauche_.X, std::max(fixedRows_, hautGauche_.Y - 1)); return;
      case VK_DOWN: {
        const TInfosDessinListe i = CalculerInfosDessin();
        const int32_t maximal = CalculerHautGaucheMaximal({hautGauche_.X, rowCount_ - 1}, i).Y;
        DeplacerHautGauche(hautGauche_.X, std::min(maximal, hautGauche_.Y + 1));
        return;
      }
      default: return;
    }
  }
  const int32_t cible = selection_.nombre > 0 ? DonnerLigneSelectionnee(1) + fixedRows_ - 1 : courant_.Y;
  switch (key) {
    case VK_PRIOR: ChoisirLigneCible(cible - visibles); break;
    case VK_NEXT: ChoisirLigneCible(cible + visibles); break;
    case VK_END: ChoisirLigneCible(rowCount_ - 1); break;
    case VK_HOME: ChoisirLigneCible(fixedRows_); break;
    case VK_UP:
      if (cible > fixedRows_) ChoisirLigneCible(cible - 1);
      break;
    case VK_DOWN:
      // With nothing selected, Down selects the current row without moving.
      if (selection_.nombre == 0) ChoisirLigneCible(cible);
      else if (cible < rowCount_ - 1) ChoisirLigneCible(cible + 1);
      break;
    case VK_DELETE:
      if (selection_.nombre == 0) break;
      suppressionEnCours_ = true;
      // The request refuses fixed columns, so the first scrolled one is given with the row. The
      // flag is up during both the request and the deletion.
      if (RequeteSuppression({fixedCols_, cible})) Supprimer();
      suppressionEnCours_ = false;
      key = 0;
      return;
    default: return;
  }
  key = 0;
}

void TLumCustomAbstractList::KeyPress(char32_t& key) {
  TCustomControl::KeyPress(key);
  if (key == 0) return;
  // Enter is swallowed while an entry is open, so it does not act on the list as well.
  if (key == '\r' && EstEnSaisie()) {
    key = 0;
    return;
  }
  // Digits, unaccented letters and the characters from 0xC0 up, less the multiplication and
  // division signs that lie among the accented letters.
  const bool lettre = (key >= '0' && key <= '9') || (key >= 'a' && key <= 'z') || (key >= 'A' && key <= 'Z') ||
                      (key >= 0xC0 && key != 0xD7 && key != 0xF7);
  if (!SurParseur || !(lettre || key == 8 || key == ' ')) return;
  // The search goes on while the keys follow within a second.
  const int64_t maintenant = BoucleUI() ? BoucleUI()->MaintenantMs() : 0;
  if (maintenant - derniereFrappe_ > 1000) recherche_.clear();
  derniereFrappe_ = maintenant;
  // The search text is kept in UTF-8 but edited by whole characters, so Backspace removes an
  // accented letter in one go. Beyond 20 characters further ones are ignored.
  std::u32string texte = VersCodePoints(recherche_);
  if (key == 8) {
    if (!texte.empty()) texte.pop_back();
  } else if (texte.size() < 20) {
    texte.push_back(key);
  }
  recherche_ = VersUtf8(texte);
  key = 0;
  int32_t ligne = SurParseur(this, recherche_);
  // A negative answer means no line matches: the selection stays, and the text is kept for the
  // next key.
  if (ligne < 0) return;
  // The shift state and the search text are set aside, because choosing a row clears the search
  // and may run handlers that change the state.
  const int32_t sauve = DernierEtatTouches;
  const std::string garde = recherche_;
  ChoisirLigneCible(std::max(1, ligne) + fixedRows_ - 1);
  recherche_ = garde;   // the search goes on with the next key
  DernierEtatTouches = static_cast<TShiftState>(sauve);
}

void TLumCustomAbstractList::DblClick() {
  // A double click on a data row of an editable list modifies the row; the click of the
  // release is not fired.
  const TPoint p = ScreenToClient(Screen().CursorPos());
  const TListCoord c = CelluleSouris(p.X, p.Y);
  if ((lumOptions_ & AvecModification) && Editable && c.X >= fixedCols_ && c.Y >= fixedRows_ &&
      !(DernierEtatTouches & (ssShift | ssCtrl | ssAlt)) && !TerminerSaisieEnCours(false)) {
    ControlState &= ~uint32_t(csClicked);
    // A row that is part of a wider selection keeps that selection at this point; any other is
    // selected first.
    if (!EstLigneSelectionnee(c.Y)) SelectionnerLigne(c);
    ModifierLigne(c);
  }
  TCustomControl::DblClick();
  if (OnListDblClick) OnListDblClick(this);
}

// ---------------------------------------------------------------- creation and modification
namespace vcl_liste {
// The list's edit flags for the time of one cell edit, and the hints suspended.
class TGardeEdition {
 public:
  // Lives for one cell edit. Its destructor runs even if the editor throws, so the list cannot be
  // left deaf to scrolling, which both the bars and the wheel refuse while the flag is up.
  explicit TGardeEdition(TLumCustomAbstractList* l) : liste_(l), avant_(EditionListeEnCours) {
    l->EditionListeCellule = true;
    EditionListeEnCours = true;
    l->SuspendreBulles();
  }
  ~TGardeEdition() {
    liste_->EditionListeCellule = false;
    EditionListeEnCours = avant_;
    liste_->RestaurerBulles();
  }
  TGardeEdition(const TGardeEdition&) = delete;
  TGardeEdition& operator=(const TGardeEdition&) = delete;

 private:
  TLumCustomAbstractList* liste_;
  bool avant_;
};
}  // namespace vcl_liste

void TLumCustomAbstractList::EditerUneCellule(int32_t col, int32_t row, TypeToucheDeValidation& touche,
                                              bool& continuer) {
  // The order matters: the cell is made current and brought into view, then Update paints at once,
  // so the field opens over the cell's final place. Only then is scrolling blocked by the guard.
  DeplacerCourant(col, row, true);
  RendreCelluleVisible({col, row});
  Update();
  vcl_liste::TGardeEdition garde(this);
  EditerColonne(col, row, touche, continuer);
}

TListCoord TLumCustomAbstractList::EtapeEditionParDefaut(TypeToucheDeValidation touche) const {
  // In a creation only Enter moves on, one column to the right; the other keys give no step.
  if (modeAction_ == ModeCreation) return {touche == tvRetour ? 1 : 0, 0};
  switch (touche) {
    // In a modification the step follows the key: from column 2, row 5, Enter leads to row 6 of
    // the same column and Tab to column 3 of the same row. The step is only an offset, not checked
    // against the grid here.
    case tvRetour: case tvFlecheBas: case tvPageBas: return {0, 1};
    case tvTabulationArriere: case tvDebut: case tvFlecheGauche: return {-1, 0};
    case tvFlecheHaut: case tvPageHaut: return {0, -1};
    case tvTabulationAvant: case tvFin: case tvFlecheDroite: return {1, 0};
    default: return {0, 0};
  }
}

void TLumCustomAbstractList::ContinuerEdition(TListCoord, TypeToucheDeValidation touche, TListCoord& offset) {
  offset = EtapeEditionParDefaut(touche);
}

void TLumCustomAbstractList::CreerLigne(TListCoord cellule) {
  if (!RequeteCreation(cellule)) {
    // A refused creation still counts as a click on the row.
    Click();
    return;
  }
  // The selection is emptied once the request is granted, since the row being created is not a
  // data line.
  ViderSelectionEtNotifier();
  modeAction_ = ModeCreation;
  options_ = static_cast<TListOptions>(options_ | goEditing);
  DeplacerCourant(cellule.X, cellule.Y, true);
  Click();
}

void TLumCustomAbstractList::ModifierLigne(TListCoord cellule) {
  if (!RequeteModification(cellule)) return;
  Modifier();
  modeAction_ = ModeModification;
  options_ = static_cast<TListOptions>(options_ | goEditing);
  // The selection is replaced without a request or a notification, as the modification has already
  // been granted; handlers are told once, at the end, when the row is selected, current and in
  // view.
  ViderSelection();
  AjouterLigneSelectionnee(cellule.Y - fixedRows_ + 1);
  DeplacerCourant(cellule.X, cellule.Y, true);
  RendreSelectionVisible();
  NotifierSelection();
}

void TLumCustomAbstractList::Dispatch(TMessage& m) {
  switch (m.Msg) {
    case WM_HSCROLL: case WM_VSCROLL:
      // Windows packs the scroll code in the low 16 bits and the thumb position in the high 16,
      // which is enough for the bar's full range.
      MessageDefilement(m.Msg == WM_HSCROLL ? SB_HORZ : SB_VERT, static_cast<int>(m.WParam & 0xFFFF),
                        static_cast<int32_t>((m.WParam >> 16) & 0xFFFF));
      return;
    case WM_GETDLGCODE:
      // The arrows are claimed at all times, or the form would use them to change control. Tab is
      // claimed with goTabs, and characters with goEditing, which a creation or modification sets.
      m.Result = DLGC_WANTARROWS | ((options_ & goTabs) ? intptr_t(DLGC_WANTTAB) : 0) |
                 ((options_ & goEditing) ? intptr_t(DLGC_WANTCHARS) : 0);
      return;
    case WM_SIZE:
      // The base class goes first, so the bars are computed from the new size.
      TCustomControl::Dispatch(m);
      MettreAJourBarres();
      return;
    case WM_SETFOCUS: case WM_KILLFOCUS:
      TCustomControl::Dispatch(m);
      if (m.Msg == WM_KILLFOCUS && (fantomeActif_ || bulleAffichee_)) {
        // A drag that loses the focus is abandoned: with this flag down, the release performs
        // neither the move nor the deletion.
        fantomeActif_ = false;
        CacherBulle();
      }
      Invalidate();
      return;
    case CM_MOUSELEAVE:
      // A drag goes on outside the list (its ghost turns red there) until the release, which
      // decides; only a drag that lost the mouse ends here.
      if (bulleAffichee_ || (fantomeActif_ && !MouseCapture())) {
        fantomeActif_ = false;
        CacherBulle();
      }
      break;
    case WM_CONTEXTMENU: {
      // The context menu belongs to the selected rows: elsewhere, or asked from the keyboard,
      // nothing opens.
      if (m.Result != 0) return;
      // The coordinates are signed: on a screen left of the main one, 0xFFF6 means -10, and an
      // unsigned reading would put the point far away.
      const TPoint p = ScreenToClient({static_cast<int16_t>(m.LParam & 0xFFFF),
                                       static_cast<int16_t>((m.LParam >> 16) & 0xFFFF)});
      if (m.LParam == -1 || !ClientRect().Contains(p)) break;
      const TListCoord c = CelluleSouris(p.X, p.Y);
      if (c.Y < fixedRows_ || !EstLigneSelectionnee(c.Y) || !PopupMenu() || !PopupMenu()->AutoPopup) {
        m.Result = 1;
        return;
      }
      Perform(CM_CANCELMODE);
      break;
    }
    case WM_SETCURSOR:
      // While a column is being sized the cursor is imposed here, wherever the pointer goes;
      // otherwise the base class chooses it.
      if (etat_ == etatTailleColonne) {
        m.Result = crHSplit;
        return;
      }
      break;
    default: break;
  }
  TCustomControl::Dispatch(m);
}

// ---------------------------------------------------------------- TLumDrawAbstractList
void TLumDrawAbstractList::DessinerCellule(int32_t col, int32_t row, TRect r, TListLumDrawState etat) {
  if (OnDrawCell) OnDrawCell(this, col, row, r, etat);
}

bool TLumDrawAbstractList::AutoriserSelectionCellule(int32_t col, int32_t row) {
  // The answer starts at true, so a handler acts only to refuse.
  bool peut = true;
  if (OnSelectCell) OnSelectCell(this, col, row, peut);
  return peut;
}

void TLumDrawAbstractList::NombreLignesChange() {
  if (OnRowCountChanged) OnRowCountChanged(this);
}
void TLumDrawAbstractList::PreChangementHautGauche(const TListCoord& avant, const TListCoord& apres) {
  if (OnPreTopLeftChanged) OnPreTopLeftChanged(this, avant, apres);
}
void TLumDrawAbstractList::ColonneDeplacee(int32_t de, int32_t vers) {
  if (OnColumnMoved) OnColumnMoved(this, de, vers);
}
void TLumDrawAbstractList::LigneDeplacee(int32_t de, int32_t vers) {
  if (OnRowMoved) OnRowMoved(this, de, vers);
}
void TLumDrawAbstractList::HautGaucheChange() {
  if (OnTopLeftChanged) OnTopLeftChanged(this);
}

void TLumDrawAbstractList::DefinirNombreLignes(int32_t nombreLignes, int32_t, int32_t premiereLigne) {
  // The count is of data rows: 10 lines under 2 fixed rows make a grid of 12, and a list without
  // lines or titles still keeps one row. The handler is told after the change and can read the new
  // count.
  AppliquerNombres(ColCount(), std::max(1, nombreLignes + FixedRows()));
  NombreLignesChange();
  if (premiereLigne != 0) DeplacerHautGauche(LeftCol(), premiereLigne + FixedRows() - 1);
}

void TLumDrawAbstractList::DefinirColonneGauche(int32_t col) {
  if (col != LeftCol()) DeplacerHautGauche(col, TopRow());
}

void TLumDrawAbstractList::DefinirLigneHaut(int32_t row) {
  if (row != TopRow()) DeplacerHautGauche(LeftCol(), row);
}

}  // namespace korvale
