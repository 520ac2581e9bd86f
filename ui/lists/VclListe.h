// VclListe: the owner-drawn list grid under every list of the screens.
//
// - A window of cells in rows and columns: fixed (title) rows at the top, fixed columns at the
//   left, columns pinned at the right (`RightFixedCols`, pinned only while they fit), a scrolled
//   area in between, per-column widths and per-row heights (tables made on first individual
//   size), and a set of selected data rows (1-based: data row n is grid row FixedRows - 1 + n).
// - It draws no content of its own: each cell is painted by `DessinerCellule`, and while a
//   region of cells is painted the owner's data cursor is moved in step through
//   `SurSauverPointeurs`, `SurAccederAuPremier` (first data row), `SurAvancer` (each later one)
//   and `SurRestaurerPointeurs`. Only cells visible on the canvas are processed.
// - Geometry (`CalculerInfosDessin`) is computed for every operation, never cached. The right
//   limit is where the pinned columns begin: the client width less the pinned columns that fit.
// - Scrolling: `LeftCol` / `TopRow` move by cells (a single-column list scrolls by pixels,
//   `DecalageHorizontal`); the standard scroll bars show positions on 0 .. 32767 (pixels for a
//   single column); the wheel moves `TopRow` only. Columns wider than the list bring the
//   horizontal bar under every style (`ScrollBars` decides the vertical bar alone). Column sizing by the title's right edge and
//   row or column moving by the mouse follow `Options`.
// - Errors raise `EInvalidListOperation` with the system's texts (Windows-1252).
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/objects/Exception.h"
#include "foundation/system/ListeNumeros.h"
#include "toolkit/ui/Controls.h"
#include "toolkit/ui/Forms.h"

namespace korvale {

struct TListCoord {
  int32_t X = 0;   // column
  int32_t Y = 0;   // row
  bool operator==(const TListCoord&) const = default;
};

enum : uint16_t {
  goFixedVertLine = 1 << 0, goFixedHorzLine = 1 << 1, goVertLine = 1 << 2, goHorzLine = 1 << 3,
  goRangeSelect = 1 << 4, goRowSizing = 1 << 5, goColSizing = 1 << 6, goRowMoving = 1 << 7,
  goColMoving = 1 << 8, goEditing = 1 << 9, goTabs = 1 << 10, goThumbTracking = 1 << 11,
};
using TListOptions = uint16_t;
enum : uint8_t {
  AvecMultiSelec = 1 << 0, AvecCreation = 1 << 1, AvecSuppression = 1 << 2, AvecModification = 1 << 3,
  SansSelection = 1 << 4, AvecToggle = 1 << 5, AvecDeplacement = 1 << 6,
};
using TLumOptions = uint8_t;
enum class TCreateBitmap : uint8_t { cbNone, cbIndicators, cbPlus, cbCustom };
using enum TCreateBitmap;
enum : uint8_t { gdSelected = 1, gdFixed = 2 };
using TListLumDrawState = uint8_t;
enum class TScrollStyle : uint8_t { ssNone, ssHorizontal, ssVertical, ssBoth };
using enum TScrollStyle;

KORVALE_EXCEPTION(EInvalidListOperation, Exception);

// The key that ended an in-place entry.
enum class TypeToucheDeValidation : uint8_t {
  tvAucune, tvRetour, tvTabulationAvant, tvTabulationArriere, tvFlecheHaut, tvFlecheBas, tvDebut, tvFin,
  tvPageHaut, tvPageBas, tvFlecheGauche, tvFlecheDroite,
};
using enum TypeToucheDeValidation;

class TLumCustomAbstractList;

using TListeEvent = std::function<void(TLumCustomAbstractList* Sender)>;
using TSizeEvent = std::function<void(TLumCustomAbstractList* Sender, int32_t Numero)>;
using TRequeteEvent = std::function<bool(TLumCustomAbstractList* Sender, TListCoord Cellule)>;
using TSelectCellEvent = std::function<void(TLumCustomAbstractList* Sender, int32_t Col, int32_t Row, bool& CanSelect)>;
using TLumDrawCellEvent =
    std::function<void(TLumCustomAbstractList* Sender, int32_t Col, int32_t Row, TRect& Rect, TListLumDrawState State)>;
using TMovedEvent = std::function<void(TLumCustomAbstractList* Sender, int32_t FromIndex, int32_t ToIndex)>;
using TTopLeftEvent =
    std::function<void(TLumCustomAbstractList* Sender, const TListCoord& OldTopLeft, const TListCoord& NewTopLeft)>;
using TDecalageEvent = std::function<void(TLumCustomAbstractList* Sender, int32_t Decalage)>;
using TDeplacementEvent =
    std::function<void(TLumCustomAbstractList* Sender, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y)>;
// The incremental search: the typed text gives a data row (from 1; 0 counts as 1), negative: none.
using TParseurEvent = std::function<int32_t(TLumCustomAbstractList* Sender, const std::string& Texte)>;
using TChaineEvent = std::function<std::string(TLumCustomAbstractList* Sender, int32_t ACol, int32_t ARow)>;
using TColorEvent = std::function<void(TLumCustomAbstractList* Sender, TColor& CouleurFond, TColor& CouleurForme)>;
using THintEvent = std::function<std::string(TLumCustomAbstractList* Sender, int32_t ACol, int32_t ARow)>;

// The geometry of the list for one client size.
struct TInfosDessinListe {
  int32_t LigneH = 0, LigneV = 0;           // line widths after each column / row
  int32_t LimiteFixeX = 0, LimiteFixeY = 0; // end of the fixed columns / rows
  int32_t LimiteGrilleX = 0, LimiteGrilleY = 0;
  int32_t LimiteDroite = 0;                 // where the pinned columns begin
  int32_t DebutLignes = 0;
  int32_t HauteurClient = 0, LargeurClient = 0;
  int32_t DerniereColonne = 0, DerniereLigne = 0;           // last wholly visible scrolled ones
  int32_t FinDerniereColonne = 0, FinDerniereLigne = 0;
};

// The list's action in progress (creating, deleting by a drag, modifying, moving by a drag).
enum : uint8_t { ModeAucun = 0, ModeCreation = 2, ModeSuppression = 4, ModeModification = 8, ModeDeplacement = 64 };

// Grid states of a mouse gesture.
enum : uint8_t { etatNormal = 0, etatTailleColonne = 3, etatDeplacementLigne = 4, etatDeplacementColonne = 5 };

// The last shift state of a key or mouse event received by any list.
extern TShiftState DernierEtatTouches;
// True while any list runs an in-place cell edit.
extern bool EditionListeEnCours;

class TLumCustomAbstractList : public TCustomControl {
 public:
  explicit TLumCustomAbstractList(TComponent* AOwner);
  ~TLumCustomAbstractList() override;
  void Dispatch(TMessage& m) override;

  // Counts and sizes.
  int32_t ColCount() const { return colCount_; }
  void SetColCount(int32_t n);
  int32_t RowCount() const { return rowCount_; }
  void SetRowCount(int32_t n);
  int32_t FixedCols() const { return fixedCols_; }
  void SetFixedCols(int32_t n);
  int32_t FixedRows() const { return fixedRows_; }
  void SetFixedRows(int32_t n);
  int32_t RightFixedCols() const { return rightFixedCols_; }
  void SetRightFixedCols(int32_t n);
  int32_t DefaultColWidth() const { return defaultColWidth_; }
  void SetDefaultColWidth(int32_t w);
  int32_t DefaultRowHeight() const { return defaultRowHeight_; }
  void SetDefaultRowHeight(int32_t h);
  int32_t DefaultMinColWidth() const { return defaultMinColWidth_; }
  void SetDefaultMinColWidth(int32_t w);
  int32_t DonnerLargeurColonneGrille(int32_t col) const;
  int32_t DonnerHauteurLigne(int32_t row) const;
  void DefinirLargeurColonneGrille(int32_t col, int32_t largeur);
  void DefinirHauteurLigne(int32_t row, int32_t hauteur);
  bool AvecTableLargeurs() const { return !largeurs_.empty(); }

  // Looks.
  TListOptions Options() const { return options_; }
  void SetOptions(TListOptions o);
  TLumOptions LumOptions() const { return lumOptions_; }
  void SetLumOptions(TLumOptions o);
  TColor FixedColor() const { return fixedColor_; }
  void SetFixedColor(TColor c);
  TColor CreateColor() const { return createColor_; }
  void SetCreateColor(TColor c);
  int32_t ListLineWidth() const { return lineWidth_; }
  void SetListLineWidth(int32_t w);
  TCreateBitmap CreateBitmap() const { return createBitmap_; }
  void SetCreateBitmap(TCreateBitmap b);
  TBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TBorderStyle b);
  TScrollStyle ScrollBars() const { return scrollBars_; }
  void SetScrollBars(TScrollStyle s);
  // `ScrollBars` decides the vertical bar only: the horizontal one shows under `ssHorizontal` and
  // `ssBoth` while the columns need more room than the list has, and under the other styles while
  // the last scrolled column would show less than half its width (`ColonneHorsDeVue`), so no
  // column is out of reach (`BarresVisibles` tells which bars show).
  bool ColonneHorsDeVue(const TInfosDessinListe& i) const;
  bool DefaulTLumDrawing = true;
  bool Editable = true;
  bool ShowLumHint = false, ShowLumLigne = false;
  bool SuppressionDirecte = false, EffacerCelluleAvantEdition = true, EditionListeCellule = false,
       SauterColonnesNonEditables = false;
  // The drag ghost and the title bubble are rounded bubbles.
  bool FantomeArrondi = false;
  uint8_t ModeAction() const { return modeAction_; }

  // Positions.
  TListCoord Courant() const { return courant_; }
  TListCoord Ancre() const { return ancre_; }
  int32_t LeftCol() const { return hautGauche_.X; }
  int32_t TopRow() const { return hautGauche_.Y; }
  int32_t DecalageHorizontal() const { return decalage_; }
  int32_t VisibleColCount() const;
  int32_t VisibleRowCount() const;
  uint8_t EtatGrille() const { return etat_; }
  TScrollStyle BarresVisibles() const { return barresVisibles_; }

  // Geometry and hit tests.
  TInfosDessinListe CalculerInfosDessin() const;
  TInfosDessinListe CalculerInfosDessinPour(int32_t largeur, int32_t hauteur) const;
  TInfosDessinListe CalculerLignesEtFixes() const;
  TListCoord CalculerCelluleDePoint(int32_t x, int32_t y, const TInfosDessinListe& infos) const;
  TListCoord CelluleSouris(int32_t x, int32_t y) const;
  void DonnerCelluleSouris(int32_t x, int32_t y, int32_t& col, int32_t& row) const;
  TRect DonnerRectCellule(int32_t col, int32_t row) const;
  // The top of row `row` in the client area as the list draws it, grid lines counted, whether
  // the row is in view or not (a row below the view: past the client height).
  int32_t DonnerHautLigne(int32_t row) const { return HautLigne(row, CalculerInfosDessin()); }
  // The rectangle of a range of cells (Left, Top, Right, Bottom as columns and rows).
  TRect DonnerRectZone(const TRect& zone, bool avecLignes = true) const;
  TListCoord CalculerHautGaucheMaximal(TListCoord cible, const TInfosDessinListe& infos) const;
  TListCoord NombreVisibles() const;
  // The size the list asks for to show all its rows and columns within at most largeurMax x
  // hauteurMax: its shown columns' width and its rows' height (titles included) with its frame.
  // Where the bound cuts it, whole rows only and room for the scroll bar that `ScrollBars`
  // allows and the list then shows.
  TPoint TailleContenu(int32_t largeurMax, int32_t hauteurMax) const;

  void InvaliderCellule(int32_t col, int32_t row);
  void InvaliderLigne(int32_t row);
  void InvaliderColonne(int32_t col);
  void InvaliderZone(const TRect& zone);
  void InvaliderLignesDe(const TListeNumeros& lignes);
  void InvaliderListe();

  void DeplacerCourant(int32_t col, int32_t row, bool deplacerAncre);
  void DeplacerCourantEtCliquer(int32_t col, int32_t row, bool deplacerAncre);

  // Selection set of 1-based data rows. The changes below neither repaint nor notify, except
  // ViderSelectionEtNotifier, SelectionnerLigne and NotifierSelection.
  TListeNumeros& Selection() { return selection_; }
  bool EstLigneSelectionnee(int32_t row) const;   // a grid row
  bool AjouterLigneSelectionnee(int32_t ligne);    // True when added
  bool RetirerLigneSelectionnee(int32_t ligne);    // True when it was there
  bool EstLigneDonneeSelectionnee(int32_t ligne) const;
  int32_t DonnerLigneSelectionnee(int32_t n) const;   // the n-th smallest (from 1), 0 when none
  int32_t DonnerNombreLignesSelectionnees() const { return static_cast<int32_t>(selection_.nombre); }
  void ViderSelection();
  void ViderSelectionEtNotifier();
  // The set becomes the cell's data row when the selection request grants it (notified even when
  // the row was already the only one).
  void SelectionnerLigne(TListCoord cellule);
  void RendreSelectionVisible();
  void NotifierSelection();

  // Requests: the owner's answer, True without a handler; refused without asking when the
  // options forbid. The actions only fire the owner's events: the list changes no data.
  virtual bool RequeteCreation(TListCoord cellule);
  virtual bool RequeteModification(TListCoord cellule);
  virtual bool RequeteSuppression(TListCoord cellule);
  virtual bool RequeteDeplacement(TListCoord cellule);
  virtual bool RequeteSelection(TListCoord cellule);
  void Modifier();
  void Supprimer();
  void Deplacer(TMouseButton b, TShiftState s, int32_t x, int32_t y);
  void SuspendreBulles();
  void RestaurerBulles();
  // The step to the next cell after an edit that continues, by the ending key: one column right
  // after Enter while creating; while modifying, Enter and Down a row down, Tab right, and so on.
  TListCoord EtapeEditionParDefaut(TypeToucheDeValidation touche) const;
  bool FantomeActif() const { return fantomeActif_; }
  bool BulleAffichee() const { return bulleAffichee_; }
  // The title bubble's text: OnLumHint's when not empty, else the column's title (named columns).
  virtual std::string DonnerTexteBulle(int32_t col, int32_t row);
  const std::string& TexteRecherche() const { return recherche_; }

  // Scrolling.
  void DeplacerHautGauche(int32_t leftCol, int32_t topRow);
  void RendreCelluleVisible(TListCoord cellule);
  void MettreAJourBarres();
  void MettreAJourPositionsBarres();
  struct TEtatRedimensionnement {
    uint8_t etat = etatNormal;
    int32_t index = 0, position = 0, decalage = 0;
  };
  TEtatRedimensionnement CalculerEtatRedimensionnement(int32_t x, int32_t y, const TInfosDessinListe& infos) const;

  // The nearest owner that is a form (found at creation).
  TCustomForm* DonnerFormeProprietaire() const { return formeProprietaire_; }

  // Events.
  TListeEvent OnColWidthsChanged, OnRowHeightsChanged, SurAfficherInfos, SurModification, SurSuppression;
  TSizeEvent SurTailleColonneChangee;
  TListeEvent SurSauverPointeurs, SurRestaurerPointeurs;
  TRequeteEvent SurAccederAuPremier, SurAvancer;
  TRequeteEvent SurRequeteCreation, SurRequeteModification, SurRequeteSuppression, SurRequeteDeplacement,
      SurRequeteSelection;
  TDecalageEvent SurDecalageHorizontal;
  TListeEvent SurSelection;
  // A plain press on a cell of a selected row keeps the selection whole when this answers true
  // for that cell and client x: a command drawn in the row that acts on every selected row.
  std::function<bool(TListCoord Cellule, int32_t X)> GarderSelectionSurPression;
  TNotifyEvent OnListDblClick;
  TDeplacementEvent SurDeplacement;
  TParseurEvent SurParseur;
  TChaineEvent SurAccederInfoFantome;
  TColorEvent SurAccederCouleursFantome;
  THintEvent OnLumHint;

 protected:
  void Paint() override;
  void MouseDown(TMouseButton b, TShiftState s, int32_t x, int32_t y) override;
  void MouseMove(TShiftState s, int32_t x, int32_t y) override;
  void MouseUp(TMouseButton b, TShiftState s, int32_t x, int32_t y) override;
  bool DoMouseWheel(TShiftState s, int32_t delta, TPoint mousePos) override;
  void DblClick() override;
  void KeyDown(uint16_t& key, TShiftState s) override;
  void KeyPress(char32_t& key) override;

  // Overridable steps.
  virtual void DessinerCellule(int32_t col, int32_t row, TRect r, TListLumDrawState etat) = 0;
  virtual bool AutoriserSelectionCellule(int32_t, int32_t) { return true; }
  // A title cell that goes on from the cell on its left (one merged title): no edge between them.
  virtual bool TitreProlongeAGauche(int32_t, int32_t) const { return false; }
  virtual bool EstEnSaisie() const { return lumOptions_ & (AvecCreation | AvecModification); }
  virtual void NombreLignesChange() {}
  virtual void PreChangementHautGauche(const TListCoord&, const TListCoord&) {}
  virtual void ColonneDeplacee(int32_t, int32_t) {}
  virtual void LigneDeplacee(int32_t, int32_t) {}
  virtual void TailleChangee(int32_t, int32_t) {}
  virtual void HautGaucheChange() {}
  virtual void LargeursColonnesChangees();
  virtual void HauteursLignesChangees();
  // The creation row was pressed / a data row double-clicked: the list without columns only
  // enters its mode; the named-column list edits the cells (below, EditerLigne).
  virtual void CreerLigne(TListCoord cellule);
  virtual void ModifierLigne(TListCoord cellule);
  // Whether a grid column can be edited, and the cell edit itself (the named-column list's).
  virtual bool ColonneEditable(int32_t) const { return false; }
  virtual void EditerColonne(int32_t, int32_t, TypeToucheDeValidation&, bool&) {}
  virtual bool AvecColonnes() const { return false; }
  // The cursor shown over a title cell that has a bubble text (the named-column list's HintCursor).
  virtual TCursor CurseurBulle() const { return Cursor; }
  // After an edit that continues: the step to the next cell (by default from the ending key).
  virtual void ContinuerEdition(TListCoord cellule, TypeToucheDeValidation touche, TListCoord& offset);
  virtual void TerminerEdition() {}
  virtual bool TerminerCreation() { return true; }
  // Runs one cell edit with the list's edit flags set, restored on every path.
  void EditerUneCellule(int32_t col, int32_t row, TypeToucheDeValidation& touche, bool& continuer);
  void DefinirModeAction(uint8_t mode) { modeAction_ = mode; }

  // Unpins the right columns without check nor repaint (a column was declared).
  void SetRightFixedColsSansControle(int32_t n) { rightFixedCols_ = n; }
  // Applies new counts (the tables follow; restored on failure).
  void AppliquerNombres(int32_t colonnes, int32_t lignes);
  void ReinitialiserPositions();

 private:
  int32_t HautLigne(int32_t row, const TInfosDessinListe& infos) const;
  void MessageDefilement(int bar, int code, int32_t position);
  void DefilerPixels(int code, int32_t position);
  int32_t LargeurLigneH() const;
  int32_t LargeurLigneV() const;
  int32_t LimiteDroite() const;
  void DessinerMarqueur();
  void DessinerLigneTaille();
  void PeindreLignes(const TInfosDessinListe& infos);
  void PeindreCellules(const TInfosDessinListe& infos);

  TListCoord ancre_, courant_, hautGauche_;
  int32_t colCount_ = 5, rowCount_ = 5;
  std::vector<int32_t> largeurs_, hauteurs_;   // empty: every size is the default
  int32_t defaultColWidth_ = 64, defaultRowHeight_ = 24, fixedCols_ = 1, fixedRows_ = 1;
  TColor fixedColor_ = clBtnFace;
  int32_t lineWidth_ = 1;
  TListOptions options_ = goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect | goThumbTracking;
  TScrollStyle scrollBars_ = ssBoth, barresVisibles_ = ssNone;
  TBorderStyle borderStyle_ = bsSingle;
  int32_t decalage_ = 0;
  int32_t defaultMinColWidth_ = 5, rightFixedCols_ = 0;
  TColor createColor_ = 0xFFFF80;
  TLumOptions lumOptions_ = AvecMultiSelec;
  TCreateBitmap createBitmap_ = cbIndicators;
  uint8_t etat_ = etatNormal;
  uint8_t modeAction_ = ModeAucun;
  // The drag gestures: the armed timer, the press point (screen) and cell, the ghost shown.
  void ArmerGeste(uint8_t mode, TPoint ecran, TListCoord cellule);
  void DeclencherGeste();
  void ArreterMinuterie();
  void ColorerFantome(TPoint client);
  void SelectionPlage(TListCoord cellule);
  void Basculer(TListCoord cellule);
  void ChoisirLigneCible(int32_t row);
  TTimer* minuterie_ = nullptr;
  TPoint pointPression_;
  TListCoord cellulePression_;
  bool fantomeActif_ = false, bulleAffichee_ = false;
  void MontrerBulle(TListCoord cellule);
  void CacherBulle();
  bool EstLigneTitre(int32_t row) const;
  // Over a title with a bubble text the cursor becomes CurseurBulle (the one before is saved
  // once); elsewhere the saved cursor comes back.
  void CurseurSurTitre(bool surTitre);
  bool curseurSauve_ = false;
  TCursor curseurAvant_ = crDefault;
  bool bullesSuspendues_ = false, showHintSauve_ = false;
  bool suppressionEnCours_ = false;
  std::string recherche_;
  int64_t derniereFrappe_ = -100000;
  int32_t tailleIndex_ = 0, taillePosition_ = 0, tailleDecalage_ = 0, deplacementIndex_ = 0, deplacementPosition_ = 0;
  TListeNumeros selection_{};
  TCustomForm* formeProprietaire_ = nullptr;
};

// The rectangle of a cell merged over the grid rows premiere .. premiere + nombre - 1, from the
// rectangle `r` of its cell on grid row `row` (one of them) while that row is painted: r's
// columns; each row at its own height with the horizontal lines between them; never above the
// first scrolled row shown, so a merged cell whose first rows are scrolled out starts there.
TRect RectangleFusionne(const TLumCustomAbstractList& l, TRect r, int32_t row, int32_t premiere, int32_t nombre);

// The published form: the layout properties and the drawing and layout events.
class TLumDrawAbstractList : public TLumCustomAbstractList {
 public:
  explicit TLumDrawAbstractList(TComponent* AOwner) : TLumCustomAbstractList(AOwner) {}
  // Applies the counts (data rows + fixed rows) without the RowCount setter; PremiereLigne (a
  // data row, 0: none) becomes the first scrolled row shown.
  void DefinirNombreLignes(int32_t nombreLignes, int32_t mode, int32_t premiereLigne);
  void DefinirColonneGauche(int32_t col);
  void DefinirLigneHaut(int32_t row);

  TMovedEvent OnColumnMoved, OnRowMoved;
  TLumDrawCellEvent OnDrawCell;
  TSelectCellEvent OnSelectCell;
  TListeEvent OnTopLeftChanged, OnRowCountChanged;
  TTopLeftEvent OnPreTopLeftChanged;

 protected:
  void DessinerCellule(int32_t col, int32_t row, TRect r, TListLumDrawState etat) override;
  bool AutoriserSelectionCellule(int32_t col, int32_t row) override;
  void NombreLignesChange() override;
  void PreChangementHautGauche(const TListCoord& avant, const TListCoord& apres) override;
  void ColonneDeplacee(int32_t de, int32_t vers) override;
  void LigneDeplacee(int32_t de, int32_t vers) override;
  void HautGaucheChange() override;
};

}  // namespace korvale
