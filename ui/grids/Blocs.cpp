/*
 * Keeps a group of courses together as one block on a zoomable timetable grid, draws it and
 * handles mouse presses on it. The block holds course numbers only: a change to them makes it read
 * the courses from the shared source, derive a start, a length and a kind, hand a copy to its
 * shape and then turn the result into pixel bounds. Painting reads each course again by number.
 * When a block holds several courses, a strip of numbered buttons picks the ones drawn; block and
 * strip talk in ranks that start at 1 and follow the sorted course numbers. The shape's copy must
 * be refreshed before placing, because the strip is measured from it.
 */
#include "ui/grids/Blocs.h"

#include <algorithm>
#include <iterator>

#include "foundation/text/ChaineUnicode.h"
#include "foundation/text/Traduction.h"
#include "ui/controls/RoutinesDessin.h"
#include "ui/entry/ChampsSaisie.h"
#include "ui/grids/DonneesGrilleZoom.h"
#include "ui/grids/GrilleZoom.h"
#include "ui/grids/JourneeCours.h"
#include "ui/grids/LumList.h"

namespace korvale {

namespace {

// The separator is skipped while the result is still empty, so leading empty texts leave no trace
// ("", "A" gives "A"), but an empty text further on keeps its separators.
std::string Joindre(const std::vector<std::string>& textes, const std::string& separateur) {
  std::string resultat;
  for (const std::string& t : textes) resultat += (resultat.empty() ? "" : separateur) + t;
  return resultat;
}


}  // namespace

// ---------------------------------------------------------------- TBloc
TBloc::TBloc(TCustomGrilleZoom* grille, TCustomGrille* grilleProprietaire, uint8_t genreShape, TLumJourneeCours* jour)
    : jour_(jour), grille_(grille) {
  // Without an owner grid the block has no shape: it still computes its extent, but it is never
  // visible and Placer answers false.
  if (grilleProprietaire) {
    shape_ = new TBlocShape(grilleProprietaire->Surface(), this, genreShape);
    shape_->SetParent(grilleProprietaire->Surface());
    // The handler keeps a bare pointer to the owner grid, so that grid must still exist whenever
    // the shape can be clicked.
    shape_->OnClick = [grilleProprietaire](TComponent* c) { grilleProprietaire->ClickPartie(c); };
  }
}

TBloc::~TBloc() {
  if (shape_) {
    shape_->Hide();
    delete shape_;
  }
}

// Keeps cours_ sorted and without duplicates, which the binary search in RangCours relies on.
// Adding a course can shift ranks: with {10, 30}, adding 20 moves 30 from rank 2 to rank 3, so a
// rank must not be kept across this call.
void TBloc::AjouterCours(const std::vector<uint32_t>& cours) {
  std::vector<uint32_t> nouveaux(cours);
  std::sort(nouveaux.begin(), nouveaux.end());
  std::vector<uint32_t> fusion;
  std::set_union(cours_.begin(), cours_.end(), nouveaux.begin(), nouveaux.end(), std::back_inserter(fusion));
  // set_union keeps repeats found inside one input: {5, 5} merged into an empty list would give 5
  // twice without this step.
  fusion.erase(std::unique(fusion.begin(), fusion.end()), fusion.end());
  cours_ = std::move(fusion);
  MettreAJour();
}

// Ranks start at 1. Any other rank gives 0, which callers treat as no course.
uint32_t TBloc::DonnerCours(int32_t i) const { return i >= 1 && i <= NombreCours() ? cours_[i - 1] : 0; }

// Gives the inverse of DonnerCours: in {10, 20, 30}, course 20 has rank 2 and course 25 gives -1.
int32_t TBloc::RangCours(uint32_t cours) const {
  auto it = std::lower_bound(cours_.begin(), cours_.end(), cours);
  return it != cours_.end() && *it == cours ? static_cast<int32_t>(it - cours_.begin()) + 1 : -1;
}

void TBloc::DefinirPremierePlace(uint32_t place) {
  if (place == premierePlace_) return;
  premierePlace_ = place;
  Placer();
}

void TBloc::DefinirLongueur(int32_t longueur) {
  if (longueur == longueur_) return;
  longueur_ = longueur;
  Placer();
}

bool TBloc::Visible() const { return shape_ && shape_->Visible(); }

void TBloc::DefinirVisible(bool visible) {
  // Stopping when nothing changes means the selection is adjusted only when a hidden block becomes
  // visible, not at each repeated request.
  if (!shape_ || shape_->Visible() == visible) return;
  shape_->SetVisible(visible);
  if (visible && shape_->GenreShape() == 7) shape_->AjusterSelection();
}

// Derives start, length and kind from the courses the source knows; unknown numbers are skipped.
// Courses at 4 for 2 places and at 5 for 3 places give start 4, end 8 and length 4.
void TBloc::MettreAJour() {
  ISourceCours& source = SourceCours();
  const int32_t limite = SourceGrilleHoraire().Grille().PlaceLimite;
  int64_t fin = 0;
  bool premier = true;
  for (uint32_t numero : cours_) {
    TCoursGrille c;
    if (!source.DonnerCours(numero, c)) continue;
    // Summed in 64 bits so that a large place plus a large duration cannot overflow.
    const int64_t finCours = static_cast<int64_t>(c.Place) + c.Duree;
    if (premier) {
      premier = false;
      genre_ = c.Genre;
      // A negative place on the first course counts as 0; on the later ones it is ignored when
      // looking for the start.
      premierePlace_ = static_cast<uint32_t>(std::max(0, c.Place));
      fin = finCours;
      continue;
    }
    if (c.Place >= 0 && static_cast<uint32_t>(c.Place) < premierePlace_) premierePlace_ = static_cast<uint32_t>(c.Place);
    // An end that has reached the limit gives way to the next course's end, even a smaller one:
    // with a limit of 100, ends of 104 then 50 leave 50.
    if (finCours > fin || fin >= limite) fin = finCours;
    // Kind 2 stands for a mix: once two courses differ, the block keeps it for the rest of the
    // loop.
    if (c.Genre != genre_) genre_ = 2;
  }
  // With no course found the length is 0, which makes Placer refuse the block; start and kind keep
  // their former values.
  longueur_ = premier ? 0 : static_cast<int32_t>(std::max<int64_t>(0, fin - premierePlace_));
  if (shape_) {
    // Must come before Placer, which has the strip measured from the shape's own copy of the
    // length.
    shape_->CopierBloc();
    shape_->SetCursor(crDefault);
  }
  Placer();
}

// Converts start and length into pixel bounds on the day's column. place_ turns true only at the
// very end, so each early return leaves the block marked as not placed, with its shape's bounds
// and visibility untouched.
bool TBloc::Placer() {
  place_ = false;
  if (!shape_ || !jour_ || !grille_ || grille_->EnDestruction()) return false;
  if (static_cast<int64_t>(premierePlace_) >= SourceGrilleHoraire().Grille().PlaceLimite) return false;
  if (longueur_ == 0 || genre_ == 3) return false;
  const bool visible = shape_->Visible();
  // Hidden while it moves, then given back its former state directly on the shape, so that a move
  // does not run the selection adjustment of DefinirVisible.
  shape_->Hide();
  const int32_t colonne = grille_->IndiceJour(jour_);
  const int64_t debut = jour_->PremierePlace(), nombre = jour_->NombrePlaces();
  const int64_t place = premierePlace_;
  // A place within the day gives its offset as the row; one outside gives the row just after the
  // last. With a day starting at 20 and 10 rows, place 23 gives row 3 and place 35 gives row 10.
  const int32_t ligne =
      place >= debut && place < debut + nombre && nombre > 0 ? static_cast<int32_t>((place - debut) % nombre)
                                                              : static_cast<int32_t>(nombre);
  // A block never runs past a day's rows, whatever length its courses give.
  const int32_t lignes = static_cast<int32_t>(std::min<int64_t>(longueur_, std::max<int64_t>(1, nombre)));
  TRect r;
  // The zone includes its last row, hence the - 1: 3 rows from row 2 cover rows 2 to 4.
  grille_->DonnerRectZone(Rect(colonne, ligne, colonne, ligne + lignes - 1), r);
  shape_->SetBounds(r.Left + 1, r.Top + 1, r.Width() - 2, r.Height() - 4);
  // Done after SetBounds because the strip computes its size from the shape's new client area.
  shape_->Boutons().DefinirNombreElements(NombreCours());
  shape_->SetVisible(visible);
  place_ = true;
  return true;
}

// Compares each known course with the block as a whole. Genre is the block's own for a single
// course, else 3, replaced by 2 as soon as one of several courses is of kind 2. Two courses of
// kinds 0 and 1 thus give 3, with MemeGenre false because the block's own kind is then 2.
TBloc::TAnalyse TBloc::AnalyserCours() const {
  TAnalyse a;
  a.Genre = NombreCours() == 1 ? genre_ : 3;
  ISourceCours& source = SourceCours();
  for (uint32_t numero : cours_) {
    TCoursGrille c;
    if (!source.DonnerCours(numero, c)) continue;
    if (c.Place != static_cast<int64_t>(premierePlace_) || c.Duree != longueur_) a.MemeEtendue = false;
    if (c.Genre != genre_) a.MemeGenre = false;
    if (NombreCours() > 1 && c.Genre == 2) a.Genre = 2;
  }
  return a;
}

// Returns the last block handed to the callback, whether the callback stopped there or the list
// simply ended, so the result alone does not tell which. It is null when the list holds no block;
// null entries are skipped.
TBloc* ParcourirBlocs(const TLumList& liste, const std::function<bool(TBloc*)>& rappel) {
  TBloc* dernier = nullptr;
  for (int32_t i = 1; i <= liste.Nombre(); ++i) {
    auto* bloc = static_cast<TBloc*>(liste.Donner(i));
    if (!bloc) continue;
    dernier = bloc;
    if (rappel(bloc)) break;
  }
  return dernier;
}

// ---------------------------------------------------------------- TBlocBoutons
void TBlocBoutons::DefinirNombreElements(int32_t n) {
  if (n != nombreElements_) nombreElements_ = n;
  // Rank 1 is the default, so that a block always has a course to draw.
  if (courants_.empty()) courants_ = {1};
  // Run even when the count is unchanged, since Placer may just have resized the shape.
  CalculerTaille();
}

// Follows the set's increasing order, not the order of the clicks; 0 when out of range.
int32_t TBlocBoutons::DonnerElementCourant(int32_t i) const {
  if (i < 1 || i > NombreElementsCourants()) return 0;
  return *std::next(courants_.begin(), i - 1);
}

// selection_ holds the ranks really chosen and may be empty; courants_ holds the ranks drawn and
// falls back to rank 1.
void TBlocBoutons::DefinirSelection(const std::set<int32_t>& selection) {
  selection_ = selection;
  courants_ = selection_.empty() ? std::set<int32_t>{1} : selection_;
}

// Sets the strip's thickness: 15 % of the cell across the block or 25 % of the block's length,
// whichever is smaller, and at least 8 pixels. In a vertical grid with cells of 100 by 20 and a
// length of 4, that is min(15, 20) = 15.
void TBlocBoutons::CalculerTaille() {
  TBloc* bloc = shape_->Bloc();
  TCustomGrilleZoom* grille = bloc ? bloc->Grille() : nullptr;
  if (!grille) return;
  const int32_t cw = grille->ColWidth(), rh = grille->RowHeight(), l = shape_->longueur_;
  const bool vertical = grille->Sens() == ssVertical;
  // In 64 bits: a long button bar on very large cells passes the 32-bit range before the
  // division; the smaller side (15 %) always fits.
  const int64_t voulue = vertical ? std::min<int64_t>(int64_t{cw} * 15 / 100, int64_t{rh} * l * 25 / 100)
                                  : std::min<int64_t>(int64_t{cw} * l * 25 / 100, int64_t{rh} * 15 / 100);
  const int32_t taille = static_cast<int32_t>(std::max<int64_t>(8, voulue));
  const TRect client = shape_->ClientRect();
  rect_ = vertical ? Rect(client.Left, client.Top, client.Left + taille, client.Bottom)
                   : Rect(client.Left, client.Top, client.Right, client.Top + taille);
  const int32_t longueur = vertical ? rect_.Height() : rect_.Width();
  // Buttons are squares as wide as the strip is thick: 76 pixels at a thickness of 15 give 5
  // places.
  places_ = std::max(0, longueur / taille);
  taillePolice_ = taille - taille / 3;
  defilement_ = nombreElements_ > places_;
  if (!defilement_) {
    premier_ = 1;
  } else {
    // When scrolling, the first and last places are arrows, so two fewer numbers fit. With 8
    // courses and 5 places premier_ stops at 6, where the three middle places show 6, 7 and 8.
    if (nombreElements_ < places_ + premier_ - 3) premier_ = nombreElements_ - places_ + 3;
    premier_ = std::max(1, premier_);
  }
}

// Gives the square of place i, counted from 1. The strip's far edge serves as the side because the
// client area starts at 0: with a thickness of 15, place 3 of a vertical strip runs from 30 to 45.
TRect TBlocBoutons::RectPlace(int32_t i) const {
  const bool vertical = shape_->bloc_ && shape_->bloc_->Grille() && shape_->bloc_->Grille()->Sens() == ssVertical;
  if (vertical) {
    const int32_t cote = rect_.Right;
    return Rect(rect_.Left, rect_.Top + (i - 1) * cote, rect_.Left + cote, rect_.Top + i * cote);
  }
  const int32_t cote = rect_.Bottom;
  return Rect(rect_.Left + (i - 1) * cote, rect_.Top, rect_.Left + i * cote, rect_.Top + cote);
}

// Answers true for any point on the strip, even where nothing happens, so that MouseDown does not
// also take the press as one on the course below.
bool TBlocBoutons::Cliquer(int32_t x, int32_t y, TShiftState shift) {
  if (!rect_.Contains({x, y})) return false;
  const int32_t montres = std::min(places_, nombreElements_);
  int32_t place = 0;
  for (int32_t i = 1; i <= montres; ++i)
    if (RectPlace(i).Contains({x, y})) place = i;
  if (place == 0) return true;
  if (defilement_ && (place == 1 || place == places_)) {
    // Scrolls forward only while numbers remain hidden: with 8 courses and 5 places, premier_ may
    // go from 5 to 6 but no further, the same bound as in CalculerTaille.
    if (place == places_ && nombreElements_ >= places_ + premier_ - 2) ++premier_;
    else if (place == 1 && premier_ >= 2) --premier_;
    else return true;
    shape_->Invalidate();
    return true;
  }
  // With arrows, place 2 shows premier_ itself, hence the 2; without them premier_ is 1 and place
  // i shows course i.
  const int32_t element = premier_ + place - (defilement_ ? 2 : 1);
  // A plain click replaces the selection; with Ctrl it toggles the rank, and removing the last one
  // makes rank 1 current again.
  if (!(shift & ssCtrl)) selection_ = {element};
  else if (!selection_.erase(element)) selection_.insert(element);
  courants_ = selection_.empty() ? std::set<int32_t>{1} : selection_;
  TBloc* bloc = shape_->Bloc();
  // The grid is told once both sets are up to date. It receives the clicked course even when Ctrl
  // has just removed it from the selection.
  if (bloc && bloc->Grille()) bloc->Grille()->CliquerCours(bloc->DonnerCours(element), shift);
  shape_->Invalidate();
  return true;
}

void TBlocBoutons::Peindre(TCanvas& c) {
  c.Brush.Style = bsSolid;
  c.Brush.Color = clBlack;
  c.FillRect(rect_);
  c.Pen.Color = clBtnFace;
  c.Pen.Width = 1;
  HachurerRectangle(c, rect_, 4, clBtnFace, clBtnFace);
  TRect cadre = rect_;
  c.Frame3D(cadre, clBtnHighlight, clBtnShadow, 1);
  // Block and grid are used unchecked here: Paint calls this only after testing both.
  const bool vertical = shape_->bloc_->Grille()->Sens() == ssVertical;
  c.Font.Height = -std::max(1, taillePolice_);
  const int32_t montres = std::min(places_, nombreElements_);
  for (int32_t i = 1; i <= montres; ++i) {
    TRect r = RectPlace(i);
    if (defilement_ && (i == 1 || i == places_)) {
      c.Brush.Color = clBtnFace;
      c.FillRect(r);
      TRect f = r;
      InflateRect(f, -2, -2);
      const int32_t mx = (f.Left + f.Right) / 2, my = (f.Top + f.Bottom) / 2;
      std::vector<TPoint> triangle;
      if (vertical)
        triangle = i == 1 ? std::vector<TPoint>{{f.Left, f.Bottom}, {f.Right, f.Bottom}, {mx, f.Top}}
                          : std::vector<TPoint>{{f.Left, f.Top}, {f.Right, f.Top}, {mx, f.Bottom}};
      else
        triangle = i == 1 ? std::vector<TPoint>{{f.Right, f.Top}, {f.Right, f.Bottom}, {f.Left, my}}
                          : std::vector<TPoint>{{f.Left, f.Top}, {f.Left, f.Bottom}, {f.Right, my}};
      c.Brush.Color = clBlack;
      c.Pen.Color = clBlack;
      c.Polygon(triangle);
      continue;
    }
    const int32_t element = premier_ + i - (defilement_ ? 2 : 1);
    const bool selectionne = selection_.count(element) > 0, courant = courants_.count(element) > 0;
    // Yellow marks a chosen course, white one that is drawn without being chosen (such as the
    // default rank 1), and grey the others.
    c.Brush.Color = selectionne ? clYellow : courant ? clWhite : clBtnFace;
    c.FillRect(r);
    TRect bord = r;
    if (selectionne || courant) c.Frame3D(bord, clBtnShadow, clBtnHighlight, 1);
    else c.Frame3D(bord, clBtnHighlight, clBtnShadow, 1);
    c.Font.Color = selectionne ? clRed : clBlack;
    DessinerTexteDansRect(c, r, std::to_string(element), DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
}

// ---------------------------------------------------------------- TBlocShape
TBlocShape::TBlocShape(TComponent* AOwner, TBloc* bloc, uint8_t genre)
    : TShape(AOwner), genre_(genre), bloc_(bloc), boutons_(std::make_unique<TBlocBoutons>(this)) {
  // Starts hidden; Placer restores the state it finds, so showing the block takes an explicit
  // call.
  visible_ = false;
  Brush.Color = clBtnFace;
}

TBlocShape::~TBlocShape() = default;

void TBlocShape::Dispatch(TMessage& m) {
  // HTTRANSPARENT passes the mouse on to the window underneath, so a shape that does not take the
  // mouse leaves the grid usable through it.
  if (m.Msg == WM_NCHITTEST && !PrendLaSouris()) {
    m.Result = HTTRANSPARENT;
    return;
  }
  TShape::Dispatch(m);
}

void TBlocShape::CopierBloc() {
  if (!bloc_) return;
  premierePlace_ = bloc_->PremierePlace();
  longueur_ = bloc_->Longueur();
  genreBloc_ = bloc_->Genre();
}

void TBlocShape::SelectionnerCours(uint32_t cours) {
  if (!bloc_) return;
  const int32_t rang = bloc_->RangCours(cours);
  if (rang < 1) return;
  // Changes only what is drawn: selection_ stays as it was, so the strip shows this rank as
  // current and not as chosen.
  boutons_->courants_ = {rang};
  Invalidate();
}

// Rebuilds the strip's selection from the grid-wide selected course. If that course is not in this
// block, the selection empties and rank 1 becomes current.
void TBlocShape::ActualiserSelection() {
  if (!bloc_) return;
  std::set<int32_t> selection;
  const uint32_t selectionne = CoursSelectionneGrilleZoom();
  if (SelectionneCours() && selectionne != 0)
    for (int32_t i = 1; i <= bloc_->NombreCours(); ++i)
      if (bloc_->DonnerCours(i) == selectionne) selection.insert(i);
  const std::set<int32_t> ancienneSelection = boutons_->selection_, anciensCourants = boutons_->courants_;
  boutons_->DefinirSelection(selection);
  // Compared with the former sets to avoid a repaint when nothing moved.
  if (boutons_->selection_ != ancienneSelection || boutons_->courants_ != anciensCourants) Invalidate();
}

// When the single current course is cancelled or replaced in the current week, moves to the first
// one that is not. If all are, the current one stays.
void TBlocShape::AjusterSelection() {
  if (!bloc_ || bloc_->NombreCours() < 2 || boutons_->NombreElementsCourants() != 1) return;
  ISourceCours& source = SourceCours();
  const int32_t semaine = SourceGrilleHoraire().Grille().SemaineCourante;
  const int32_t courant = boutons_->DonnerElementCourant(1);
  if (!source.EstCoursAnnuleOuRemplaceSemaine(bloc_->DonnerCours(courant), semaine)) return;
  for (int32_t i = 1; i <= bloc_->NombreCours(); ++i)
    if (i != courant && !source.EstCoursAnnuleOuRemplaceSemaine(bloc_->DonnerCours(i), semaine)) {
      boutons_->DefinirSelection({i});
      Invalidate();
      return;
    }
}

void TBlocShape::MouseDown(TMouseButton b, TShiftState s, int32_t x, int32_t y) {
  TShape::MouseDown(b, s, x, y);
  // Input in progress is ended first; a true answer stops the press here.
  if (TerminerSaisieEnCours(false)) return;
  if (b == mbRight || !(s & ssLeft) || !bloc_ || !bloc_->Grille()) return;
  TCustomGrilleZoom* grille = bloc_->Grille();
  // A press with Alt anywhere on the grid hides its frame, on a block too.
  if (s & ssAlt) grille->MasquerCadre();
  if (!SelectionneCours()) return;
  // The strip comes first: the other cases apply only outside it. There, Ctrl sends course 0 to
  // the grid, while a plain press sends the one current course.
  if (genre_ == 7 && bloc_->NombreCours() > 1 && boutons_->Cliquer(x, y, s)) {
    // The strip's click.
  } else if (s & ssCtrl) {
    grille->CliquerCours(0, s);
  } else if (dynamic_cast<TGrilleZoom*>(grille) && boutons_->NombreElementsCourants() == 1) {
    grille->CliquerCours(bloc_->DonnerCours(boutons_->DonnerElementCourant(1)), s);
    // Read again after the call because the grid's handling may have changed the selected course.
    ActualiserSelection();
  }
  TCoordonneeGrille cellule;
  // The press is relative to the shape, so its position is added to find the cell on the grid.
  // This runs for presses on the strip too, arrows included.
  grille->DonnerCellule(x + Left(), y + Top() - 2, cellule);
  grille->SelectionnerColonne(cellule.X + 1);
  grille->SelectionnerLigne(cellule.Y + 1);
}

// ---------------------------------------------------------------- painting
void TBlocShape::Paint() {
  TCanvas& c = Canvas();
  const TRect r = ClientRect();
  rectDernier_ = r;
  TCustomGrilleZoom* grille = bloc_ ? bloc_->Grille() : nullptr;
  if (!grille) return;
  const int32_t cw = grille->ColWidth(), rh = grille->RowHeight();
  // A seventh of the smaller cell side, kept from 2 to 4 pixels: a side of 20 gives 2, one of 35
  // gives 5, cut to 4.
  largeurCadre_ = std::clamp(std::min(cw, rh) / 7, 2, 4);
  c.Font.Name = "Arial";
  c.Font.Style = fsBold;
  const bool bandeau = bloc_->NombreCours() > 1 && genre_ == 7;
  TRect zone = r;
  if (bandeau) {
    // Measured again at each paint, as the cell size may have changed since the block was placed.
    boutons_->CalculerTaille();
    c.Brush.Style = bsSolid;
    c.Brush.Color = clBlack;
    c.FillRect(r);
    c.Pen.Color = clBtnFace;
    HachurerRectangle(c, r, 4, clBtnFace, clBtnFace);
    boutons_->Peindre(c);
    if (grille->Sens() == ssVertical) zone.Left = boutons_->Rectangle().Right;
    else zone.Top = boutons_->Rectangle().Bottom;
  }
  const int32_t n = SourceGrilleHoraire().Grille().PlacesParGroupe;
  const int32_t hauteur = n < 2 ? (5 - n * rh * 2) / 3 : (5 - n * rh) / 3;
  // The division drops the fraction, so very small rows give 0 (with n = 2 and rh = 3, (5 - 6) /
  // 3) and the rest of the painting is skipped.
  if (hauteur == 0) return;
  c.Font.Height = hauteur;
  c.Font.SetSize(std::clamp(c.Font.Size(), 7, 8));
  switch (genre_) {
    case 3:
      if (!MasquerCadre) PeindreCadre(c, r);
      return;
    case 4:
      PeindreSurbrillance(c, r);
      return;
    case 0:
    case 5:
    case 6:
    case 7:
      if (bandeau) {
        // Current courses are painted in rank order, so where two overlap the higher rank ends up
        // on top.
        for (int32_t element : boutons_->Courants()) PeindreCours(c, zone, bloc_->DonnerCours(element));
      } else if (bloc_->NombreCours() > 0) {
        PeindreCours(c, zone, bloc_->DonnerCours(1));
      }
      return;
    default:
      return;
  }
}

void TBlocShape::PeindreCadre(TCanvas& c, TRect r) {
  const int32_t w = largeurCadre_;
  InflateRect(r, -(w / 2 + 1), -(w / 2 + 1));
  c.Frame3D(r, static_cast<TColor>(RGB(0, 191, 0)), static_cast<TColor>(RGB(0, 191, 0)), w);
  c.Frame3D(r, clWhite, clWhite, 1);
}

void TBlocShape::PeindreSurbrillance(TCanvas& c, TRect r) {
  const int32_t w = largeurCadre_;
  InflateRect(r, -(2 * (w / 2) + 1), -(2 * (w / 2) + 1));
  c.Brush.Style = bsSolid;
  c.Brush.Color = clAqua;
  // The four bars stop 2 * w short of the corners, which leaves the corners open; the hatching is
  // then clipped to the slightly reduced rectangle.
  c.FillRect(Rect(r.Left + 2 * w, r.Top, r.Right - 2 * w, r.Top + w));
  c.FillRect(Rect(r.Left + 2 * w, r.Bottom - w, r.Right - 2 * w, r.Bottom));
  c.FillRect(Rect(r.Left, r.Top + 2 * w, r.Left + w, r.Bottom - 2 * w));
  c.FillRect(Rect(r.Right - w, r.Top + 2 * w, r.Right, r.Bottom - 2 * w));
  InflateRect(r, -(w / 2), -(w / 2));
  c.Save();
  c.IntersectClipRect(r);
  c.Pen.Color = clBlue;
  c.Pen.Width = 1;
  HachurerRectangle(c, r, 4, clBlue, clBlue);
  c.Restore();
}

void TBlocShape::PeindreCours(TCanvas& c, const TRect& bloc, uint32_t numero) {
  TCoursGrille cours;
  // Leaves before Save, so the canvas state stays balanced for a course the source does not know.
  if (!SourceCours().DonnerCours(numero, cours)) return;
  TCustomGrilleZoom* grille = bloc_->Grille();
  const TGrilleHoraireAffichage g = SourceGrilleHoraire().Grille();
  ISourceCours& source = SourceCours();
  ISourcePresenceEleve& presence = SourcePresenceEleve();
  const int32_t semaine = g.SemaineCourante;
  const int32_t cw = grille->ColWidth(), rh = grille->RowHeight(), w = largeurCadre_;
  const bool vertical = grille->Sens() == ssVertical;
  const uint8_t mode = grille->ModeAffichage();
  // A course never runs past its day's column: a duration read from the base is kept within it.
  const int32_t duree = std::clamp(cours.Duree, 1, std::max(1, g.PlacesParJour));
  c.Save();

  // 1. Where the course stands in the block.
  const bool selectionne = SelectionneCours() && numero == CoursSelectionneGrilleZoom();
  // Room kept for the frame: with w = 4, 2 pixels normally and 6 when the thicker selection frame
  // is drawn.
  const int32_t d = w / 2 + (selectionne ? w : 0);
  int32_t etendue = duree * rh - (genre_ == 6 ? 0 : 2);
  if (vertical && genre_ != 6) etendue -= 2 * d;
  TRect zone = bloc;
  if (bloc_->NombreCours() > 1) {
    // In a block of several courses each stands at its own offset: starting at 12 in a block that
    // starts at 10 puts it two cells along.
    const int32_t decalage = cours.Place - static_cast<int32_t>(bloc_->PremierePlace());
    if (vertical) {
      zone.Top = bloc.Top + decalage * rh;
      zone.Bottom = zone.Top + etendue;
    } else {
      zone.Left = bloc.Left + decalage * cw;
      zone.Right = zone.Left + etendue;
    }
  }

  // 2. The text area, its status line and its lines.
  TRect texte = zone;
  InflateRect(texte, -d, -d);
  const bool annuleOuRemplace = source.EstCoursAnnuleOuRemplaceSemaine(numero, semaine);
  const bool ligneStatut = annuleOuRemplace || cours.Statut != 0;
  const std::string etat = ligneStatut ? VersEcranGrille(source.TexteEtatCoursSemaine(numero, semaine)) : std::string();
  const int32_t hauteurLigne = c.TextHeight("Ag") + 1;
  TRect statut = Rect(texte.Left, texte.Top, texte.Right, texte.Top + hauteurLigne);
  // The status line was cut from the top of the area; what is left is shared by the text lines.
  if (ligneStatut) texte.Top += hauteurLigne;
  const int32_t maxLignes = mode == 1 || mode == 2 ? 1 : mode == 3 || mode == 4 ? 2 : 3;
  const int32_t lignes = std::min(maxLignes, std::max(0, texte.Height() / hauteurLigne));
  const std::string matiere = VersEcranGrille(cours.Matiere);
  const std::string classe = VersEcranGrille(cours.Classe.empty() ? cours.Groupe : cours.Classe);
  std::vector<std::string> profs;
  for (const std::string& p : cours.Professeurs) profs.push_back(VersEcranGrille(p));
  const std::string professeurs = Joindre(profs, " - ");
  const std::string court = VersEcranGrille(cours.TexteCourt);
  auto dessinerStatut = [&](TRect r) {
    if (!ligneStatut) return;
    c.Brush.Style = bsSolid;
    c.Brush.Color = clWhite;
    c.FillRect(r);
    c.Font.Color = cours.Statut == 2 || cours.Statut == 3 ? clBlue : clRed;
    DessinerTexteDansRect(c, r, etat, DT_CENTER);
  };

  if (genre_ != 6) {
    // 3. A course in one piece.
    c.Brush.Style = bsSolid;
    c.Brush.Color = cours.CouleurMatiere;
    c.FillRect(zone);
    dessinerStatut(statut);
    std::vector<std::string> textes;
    switch (mode) {
      case 1: textes = {matiere}; break;
      case 2: textes = {classe}; break;
      case 3: textes = {matiere, classe}; break;
      case 4: textes = {matiere, professeurs}; break;
      default: textes = {matiere, genre_ == 5 ? classe : professeurs, court}; break;
    }
    const TColor fond = genre_ == 5 ? CouleurSansMatiere : cours.CouleurMatiere;
    c.Font.Color = DonnerCouleurTexteContrastee(fond);
    const int32_t utilisees = std::min<int32_t>(lignes, static_cast<int32_t>(textes.size()));
    // Centres the lines: 3 lines of 14 in a height of 50 start 4 pixels down.
    int32_t y = texte.Top + std::max(0, (texte.Height() - utilisees * hauteurLigne) / 2);
    for (int32_t i = 0; i < utilisees; ++i) {
      std::string t = textes[i];
      // A skipped line does not advance y, so the next text takes its place.
      if (t.empty() || texte.Width() <= 24) continue;
      TBCEcrireTexte::TronquerTexte(t, &c, texte.Width(), ".");
      DessinerTexteDansRect(c, Rect(texte.Left, y, texte.Right, y + hauteurLigne), t, DT_CENTER);
      y += hauteurLigne;
    }
    if (cours.Multiple) DessinerIconeMultiple(c, zone, w);
  } else {
    // 4. A student's course, place by place.
    const int32_t bande = etendue / duree;
    // At least 2 bands for one place and 3 for more, so that the second and third texts get a
    // band; the loop can therefore ask for the place just after the course.
    const int32_t bandes = std::max(duree, duree == 1 ? 2 : 3);
    int32_t punitionPlace = 0, punitionDuree = 0;
    const bool punition = presence.DonnerPunitionPendantCours(numero, semaine, punitionPlace, punitionDuree);
    int32_t haut = (punitionPlace - cours.Place) * rh;
    // A punishment that starts with the course is moved down 5 pixels instead of touching the top
    // edge.
    if (haut == 0) haut = 5;
    const TRect rectPunition = Rect(zone.Left, zone.Top + haut, zone.Right, zone.Top + haut + punitionDuree * rh);
    TRect bordsStatut = statut;
    for (int32_t i = 1; i <= bandes; ++i) {
      const int32_t p = cours.Place + i - 1;
      const TRect r = Rect(zone.Left, zone.Top + (i - 1) * bande, zone.Right, zone.Top + i * bande);
      const TColor couleur = presence.DonnerCouleurPlaceEleve(p);
      c.Brush.Style = bsSolid;
      c.Brush.Color = couleur;
      c.FillRect(r);
      // Copies, because the calls below may stretch them over neighbouring places while r must
      // remain this band for the text.
      TRect rectDispense = r, rectDemiJournee = r;
      const bool dispense = EtendreSurDispense(p, rh, rectDispense);
      const bool dansPunition = punition && p >= punitionPlace && p < punitionPlace + punitionDuree;
      const uint8_t absence = EtendreSurDemiJournee(p, rh, rectDemiJournee);
      if (presence.EstPlaceMarqueeEleve(p)) {
        c.Brush.Color = CouleurSansMatiere;
        c.FillRect(r);
        DessinerRetard(c, r, couleur);
        if (dansPunition) {
          if (couleur == CouleurSansMatiere) c.FillRect(r);
          DessinerMarquePunition(c, rectPunition);
        }
        if (dispense) DessinerMarqueDispense(c, rectDispense);
        // A marked place shows its own marks only: no text and no absence mark.
        continue;
      }
      std::string t;
      if (i == 1) t = matiere;
      else if (i == 2) {
        t = professeurs;
        // A two-place course joins the short text to the teachers' line.
        if (mode == 0 && duree == 2) t = t.empty() ? court : t + "-" + court;
      } else if (i == 3 && mode == 0) {
        t = court;
      }
      if (!t.empty()) {
        TRect rt = r;
        if (i == 1) rt.Top += ligneStatut ? 8 : 1;
        AjusterPoliceTexte(t, c, rt);
        if (i == 1 && ligneStatut) OffsetRect(rt, 0, 4);
        const bool garderCouleur = couleur == CouleurSansMatiere || couleur == CouleurNeutreGrilleZoom ||
                                   ((i == 1 || i == 3) && couleur == clHighlight);
        if (!garderCouleur) c.Font.Color = DonnerCouleurTexteContrastee(couleur);
        DessinerTexteDansRect(c, rt, t, DT_CENTER);
      }
      if (dansPunition) {
        DessinerMarquePunition(c, rectPunition);
        // Makes room for the mark beside the status text. Computed from statut each time, so
        // several marked bands do not narrow it further.
        bordsStatut.Left = statut.Left + 10;
      }
      if (dispense) {
        DessinerMarqueDispense(c, rectDispense);
        bordsStatut.Right = statut.Right - 10;
      }
      if (absence != 0) DessinerMarqueAbsence(c, rectDemiJournee, absence);
    }
    // Drawn after the bands, whose fills would otherwise cover it.
    dessinerStatut(bordsStatut);
    if (presence.ExisteDispenseSemaine(numero, semaine)) {
      const TColor premiere = presence.DonnerCouleurPlaceEleve(cours.Place);
      TColor couleur = clWhite;
      if (premiere != CouleurSansMatiere && premiere != CouleurNeutreGrilleZoom) {
        TTSL tsl;
        ConvertirRVBEnTSL(ColorToRGB(premiere), tsl);
        // Moves the text's tint away from the background: lighter on a dark colour (luminance
        // under 101), darker on the others.
        couleur = static_cast<TColor>(tsl.Luminance < 101 ? EclaircirCouleurDe(ColorToRGB(premiere), 100)
                                                          : AssombrirCouleurDe(ColorToRGB(premiere), 90));
      }
      const std::string dispenseTexte = TraduireCleOuDefaut("EcnBlocsDispense", "Dispens\xC3\xA9");
      c.Font.Style = fsBold;
      c.Font.SetSize(10);
      c.Font.Color = couleur;
      const int32_t x = zone.Left + zone.Width() / 2 - c.TextWidth(dispenseTexte) / 2;
      EcrireTexteIncline(c, dispenseTexte, x, zone.Top + etendue / 2, 30);
    }
  }

  // 5. The frame.
  TRect cadre = zone;
  if (selectionne) {
    // Each Frame3D shrinks cadre, so the three calls nest: a relief, the highlight colour, then
    // the reversed relief inside.
    c.Frame3D(cadre, clWhite, clBlack, std::max(1, w / 2));
    c.Frame3D(cadre, clHighlight, clHighlight, w);
    c.Frame3D(cadre, clBlack, clWhite, std::max(1, w / 2));
  } else {
    c.Frame3D(cadre, clWhite, clBlack, 1);
  }

  // 6. A marked week: a small triangle in the bottom-right corner.
  if (cours.EstSemaineMarquee(semaine)) {
    // Drawn after the frame, so the triangle stays visible over its corner.
    c.Brush.Style = bsSolid;
    c.Brush.Color = static_cast<TColor>(RGB(153, 102, 255));
    c.Pen.Color = clBlack;
    c.Pen.Width = 1;
    c.Polygon({{zone.Right - 1, zone.Bottom - 11}, {zone.Right - 1, zone.Bottom - 1}, {zone.Right - 16, zone.Bottom - 1}});
  }
  c.Restore();
}

}  // namespace korvale
