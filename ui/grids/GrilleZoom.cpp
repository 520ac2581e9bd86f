/*
 * Builds and paints a week timetable in which each day object owns the course blocks laid over its
 * part of the cells. The grid keeps its days in step with its columns and rows, hands them a
 * student, group or state to show, and derives titles, separators and cell painting from the time
 * grid read through SourceGrilleHoraire(). Places are numbered through the week, so a row and a
 * column give a place, and a place gives a date. A course click changes the shared selection, then
 * repaints the affected blocks of the timetable on screen. The free routines at the end size and
 * draw the marks.
 */
#include "ui/grids/GrilleZoom.h"

#include <algorithm>
#include <cstdio>

#include "foundation/system/DateHeure.h"
#include "foundation/system/ReglagesRegionaux.h"
#include "foundation/text/ChaineUnicode.h"
#include "foundation/text/Traduction.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/ImgList.h"
#include "toolkit/ui/Images.h"
#include "ui/controls/RoutinesDessin.h"
#include "ui/grids/Blocs.h"
#include "ui/grids/CadreLibelles.h"
#include "ui/grids/DonneesGrilleZoom.h"
#include "ui/grids/JourneeCours.h"

namespace korvale {

namespace {

// The system's short day names, from Monday.
const char* const NomsCourtsJours[7] = {"lun.", "mar.", "mer.", "jeu.", "ven.", "sam.", "dim."};

// The index stops at 6, so a grid with more than seven columns repeats the last name instead of
// reading past the table.
std::vector<std::string> TitresJoursSemaine(int32_t colonnes) {
  std::vector<std::string> titres;
  for (int32_t i = 0; i < colonnes; ++i) titres.emplace_back(NomsCourtsJours[std::min(i, 6)]);
  return titres;
}

// Small screens draw the marks' texts smaller.
int32_t ClasseEcran() {
  // The bounds belong to the upper class: a width of 1024 gives 3, and 1280 or more gives 4, the
  // only class for which AjusterPoliceTexte starts from the larger size.
  const int32_t largeur = Screen().Width;
  return largeur < 800 ? 1 : largeur < 1024 ? 2 : largeur < 1280 ? 3 : 4;
}

// Saves the canvas's pen, brush and font for the life of a drawing routine.
class TGardeCanvas {
 public:
  // Save and Restore are paired by scope, so an early return in a drawing routine still restores
  // the canvas. Copying is disabled because a second copy would restore twice for one save.
  explicit TGardeCanvas(TCanvas& c) : c_(c) { c_.Save(); }
  ~TGardeCanvas() { c_.Restore(); }
  TGardeCanvas(const TGardeCanvas&) = delete;
  TGardeCanvas& operator=(const TGardeCanvas&) = delete;

 private:
  TCanvas& c_;
};

}  // namespace

uint32_t& CoursSelectionneGrilleZoom() {
  // Handed out by reference: callers such as CliquerCours both read and write the selection
  // through this one variable.
  static uint32_t cours = 0;
  return cours;
}

// ---------------------------------------------------------------- TCustomGrilleZoom
TCustomGrilleZoom::TCustomGrilleZoom(TComponent* AOwner, TWinControl* parent, uint8_t modeAffichage)
    : TCustomGrille(AOwner), modeAffichage_(modeAffichage) {
  // Two days are only a starting value; once the counts are set below, the days are made again if
  // their number differs from the column count.
  DefinirNombreJours(2);
  SetParent(parent);
  SetBounds(0, 0, 200, 200);
  SetMargeDroite(10);
  SetMargeBasse(10);
  SetEpaisseurTitreColonnes(30);
  SetEpaisseurTitreLignes(40);
  SetHorzCadreAdjust(caCenter);
  SetVertCadreAdjust(caBarre);
  SetCadrePrioritaire(ssVertical);
  SetGrilleBevelWidth(2);
  SetBevelWidth(1);
  SetGrilleColor(clMedGray);
  cadre_ = std::make_unique<TBloc>(this, this, 3, nullptr);

  const TGrilleHoraireAffichage g = SourceGrilleHoraire().Grille();
  SetRowCount(g.PlacesParJour);
  SetColCount(g.NombreJours);
  SetVisibleRow(g.PlacesParJour);
  SetVisibleCol(g.NombreJours);
  SetCellulesParLigne(g.PlacesParGroupe);
  DefinirSens(ssVertical);
  // The counts may have been those of the bare grid: the days follow the columns.
  if (NombreJours() != ColCount()) DefinirNombreJours(ColCount());
  SetTitreColonnes(TitresJoursSemaine(ColCount()));
  DefinirTitresLignes();
  SetTitreLignesTransparent(true);
  SetTitreColonnesTransparent(false);
  ChargerCurseursLibrairie();
}

TCustomGrilleZoom::~TCustomGrilleZoom() {
  // Raised before anything is freed, so code that runs while the frame block and the days are
  // being destroyed can test EnDestruction().
  enDestruction_ = true;
  cadre_.reset();
  LibererCurseursLibrairie();
  jours_.clear();
  premierJour_ = 1;
}

void TCustomGrilleZoom::MasquerCadre() {
  // The frame is null until the constructor makes it and again once the destructor has reset it,
  // hence the test.
  if (cadre_) cadre_->DefinirVisible(false);
}

// Destroys every day first, so pointers obtained from Jour() are dead after this call and the
// student, group or state given to the old days must be given again. A negative n leaves the grid
// without days.
void TCustomGrilleZoom::DefinirNombreJours(int32_t n) {
  jours_.clear();
  if (n < 0) return;
  const TGrilleHoraireAffichage g = SourceGrilleHoraire().Grille();
  for (int32_t i = 0; i < n; ++i) {
    jours_.emplace_back(CreerJourneeCours());
    TLumJourneeCours* jour = jours_.back().get();
    jour->DefinirGrille(this);
    jour->DefinirPlacesParJour(g.PlacesParJour);
    jour->DefinirNombrePlaces(Sens() == ssVertical ? g.PlacesParJour : g.NombreJours);
    // With 20 places a day and day 2 shown first, the second column (i = 1) starts at (2 + 1 - 1)
    // x 20 = 40, the third day's first place.
    jour->DefinirPremierePlace((premierJour_ + i - 1) * g.PlacesParJour);
  }
}

void TCustomGrilleZoom::DefinirPremierJour(int32_t d) {
  // With 5 days shown, d = 3 is accepted (3 + 5 = 8) and d = 4 is refused. The days are kept and
  // only their first places move, so what they show stays assigned.
  if (d == premierJour_ || d <= 0 || d + NombreJours() > 8) return;
  premierJour_ = d;
  const int32_t p = SourceGrilleHoraire().Grille().PlacesParJour;
  for (int32_t i = 0; i < NombreJours(); ++i) jours_[i]->DefinirPremierePlace((i + d - 1) * p);
}

TLumJourneeCours* TCustomGrilleZoom::Jour(int32_t i) const {
  return i >= 0 && i < NombreJours() ? jours_[i].get() : nullptr;
}

int32_t TCustomGrilleZoom::IndiceJour(const TLumJourneeCours* jour) const {
  for (int32_t i = 0; i < NombreJours(); ++i)
    if (jours_[i].get() == jour) return i;
  return -1;
}

namespace {
// Gives a day a value of its own; a day that already has it is rebuilt instead.
template <class T>
void DefinirDuJour(TLumJourneeCours* jour, T valeur, T (TLumJourneeCours::*lire)() const,
                   void (TLumJourneeCours::*definir)(T)) {
  // Jour() gives null for a bad index, and this test is what turns such a call into a no-op for
  // all the setters below.
  if (!jour) return;
  // Giving a day the value it already has therefore acts as a refresh, useful when the data behind
  // an unchanged student or group has moved.
  if ((jour->*lire)() == valeur) jour->Reconstruire();
  else (jour->*definir)(valeur);
}
}  // namespace

void TCustomGrilleZoom::DefinirEleveJour(int32_t i, uint32_t eleve) {
  DefinirDuJour(Jour(i), eleve, &TLumJourneeCours::Eleve, &TLumJourneeCours::DefinirEleve);
}

void TCustomGrilleZoom::DefinirEleveJours(uint32_t eleve) {
  for (int32_t i = 0; i < NombreJours(); ++i) DefinirEleveJour(i, eleve);
}

void TCustomGrilleZoom::DefinirGroupeJour(int32_t i, uint32_t groupe) {
  DefinirDuJour(Jour(i), groupe, &TLumJourneeCours::Groupe, &TLumJourneeCours::DefinirGroupe);
}

void TCustomGrilleZoom::DefinirGroupeJours(uint32_t groupe) {
  for (int32_t i = 0; i < NombreJours(); ++i) DefinirGroupeJour(i, groupe);
}

void TCustomGrilleZoom::DefinirEtatJour(int32_t i, uint8_t etat) {
  DefinirDuJour(Jour(i), etat, &TLumJourneeCours::Etat, &TLumJourneeCours::DefinirEtat);
}

void TCustomGrilleZoom::DefinirEtatJours(uint8_t etat) {
  for (int32_t i = 0; i < NombreJours(); ++i) DefinirEtatJour(i, etat);
}

void TCustomGrilleZoom::ReconstruireJour(int32_t i) {
  if (TLumJourneeCours* jour = Jour(i)) jour->Reconstruire();
}

void TCustomGrilleZoom::RafraichirCours(const std::vector<uint32_t>& cours) {
  for (const auto& jour : jours_) {
    std::vector<int32_t> numeros;
    for (uint32_t c : cours) jour->CollecterBlocsDesCours(c, numeros);
    // A block can hold several of the courses; sorting brings equal numbers together so that
    // unique can drop them, and each block is rebuilt and repainted once.
    std::sort(numeros.begin(), numeros.end());
    numeros.erase(std::unique(numeros.begin(), numeros.end()), numeros.end());
    for (int32_t n : numeros)
      if (TBloc* bloc = jour->Bloc(n); bloc && bloc->Shape()) {
        // The selection is brought up to date before the repaint is asked for, so the shape is
        // drawn from its new state.
        bloc->Shape()->ActualiserSelection();
        bloc->Shape()->Invalidate();
      }
  }
}

std::vector<std::string> TitresLignesGrilleHoraire(const TGrilleHoraireAffichage& g) {
  const int32_t p = std::max<int32_t>(0, g.PlacesParJour);
  const int32_t n = std::max<int32_t>(1, g.PlacesParGroupe);
  // One entry more than there are places: the extra one, at index p, labels the end of the day.
  // Entries that nothing fills stay empty.
  std::vector<std::string> titres(static_cast<size_t>(p) + 1);
  if (g.TitresParSequences) {
    size_t sequence = 0;
    for (int32_t i = 0; i <= p && sequence < g.Sequences.size(); ++i) {
      // Picks one row per group of n places. With n = 4 the test holds for i = 2, 6, 10, so the
      // first sequence is written on row 2, the middle of rows 0 to 3. With n = 1 every row
      // qualifies.
      if ((i + n / 2) % n != 0) continue;
      // The sequence is consumed even when it is not shown on screen; otherwise the following
      // names would slide up into its group.
      const TSequenceGrille& s = g.Sequences[sequence++];
      if (s.AfficherEcran) titres[i] = VersEcranGrille(s.Nom);
    }
  } else {
    for (int32_t i = 0; i < p && i < static_cast<int32_t>(g.Places.size()); ++i)
      if (g.Places[i].Affichee) titres[i] = VersEcranGrille(g.Places[i].Debut);
    // The end title needs the day's last place, so it is left empty when the list holds fewer than
    // p places. Unlike the start times, it does not depend on Affichee.
    if (p > 0 && static_cast<int32_t>(g.Places.size()) >= p) titres[p] = VersEcranGrille(g.Places[p - 1].Fin);
  }
  return titres;
}

void TCustomGrilleZoom::DefinirTitresLignes() {
  const std::vector<std::string> titres = TitresLignesGrilleHoraire(SourceGrilleHoraire().Grille());
  SetTitreLignes(titres);
  // The label frame fits the widest label in the grid's font (40 pixels at least): a label's box
  // is 7 pixels narrower than the frame (bevel, then the box's own inset), and a centred text keeps
  // 4 pixels of play in its box or is drawn clipped from the left.
  TBitmap mesure(1, 1);
  // The one-pixel bitmap only supplies a canvas to measure on; it must carry the grid's font for
  // the widths to match what is drawn.
  mesure.Canvas().Font = Font();
  int32_t largeur = 0;
  for (const std::string& t : titres) largeur = std::max(largeur, mesure.Canvas().TextWidth(t));
  // A widest label of 28 pixels or less keeps the 40 minimum; one of 35 gives a frame of 47.
  SetEpaisseurTitreLignes(std::max(40, largeur + 12));
}

// Re-places the days after a count changed: along the time axis they keep their days, across
// it they are made again.
void TCustomGrilleZoom::PlacerJours(int32_t places, int32_t p) {
  for (int32_t i = 0; i < NombreJours(); ++i) {
    jours_[i]->DefinirPlacesParJour(p);
    jours_[i]->DefinirNombrePlaces(places);
    jours_[i]->DefinirPremierePlace(i * p);
  }
}

void TCustomGrilleZoom::NombreColonnesModifie() {
  // In the horizontal direction the columns are places, so the existing days are adjusted. In the
  // vertical one each column is a day, and the days are replaced, losing what they had been told
  // to show. NombreLignesModifie mirrors this.
  if (Sens() == ssHorizontal) PlacerJours(ColCount(), SourceGrilleHoraire().Grille().PlacesParJour);
  else DefinirNombreJours(ColCount());
}

void TCustomGrilleZoom::NombreLignesModifie() {
  const int32_t p = SourceGrilleHoraire().Grille().PlacesParJour;
  if (Sens() == ssVertical) PlacerJours(p, p);
  else DefinirNombreJours(RowCount());
}

void TCustomGrilleZoom::AvantRedimensionnement() {
  TCustomGrille::AvantRedimensionnement();
  for (const auto& jour : jours_) jour->ReplacerBlocs();
}

// ---------------------------------------------------------------- TGrilleZoom
TGrilleZoom::TGrilleZoom(TComponent* AOwner, TWinControl* parent, uint8_t modeAffichage)
    : TCustomGrilleZoom(AOwner, parent, modeAffichage) {
  // Both handlers capture this and are stored in the grid itself. The drawing one calls a virtual
  // method, so a descendant's override is used without installing it again.
  SurRequeteSeparateurGrille = [this](TComponent*, TDirectionStyle d, TCoordonneeGrille c) {
    return SeparateurGrille(d, c);
  };
  OnDrawCell = [this](TComponent* s, int32_t col, int32_t row, const TRect& r) { DessinerCelluleZoom(s, col, row, r); };
  surbrillance_ = std::make_unique<TBloc>(this, this, 4, nullptr);
}

TGrilleZoom::~TGrilleZoom() { surbrillance_.reset(); }

TSeparateurGrille TGrilleZoom::SeparateurGrille(TDirectionStyle, TCoordonneeGrille cellule) const {
  const TGrilleHoraireAffichage g = SourceGrilleHoraire().Grille();
  int32_t indice = Sens() == ssVertical ? cellule.Y : cellule.X;
  const int32_t groupe = Sens() == ssVertical ? CellulesParLigne() : CellulesParColonne();
  // Restarts the count at the first afternoon place. With groups of 4 and the afternoon at 10, row
  // 10 becomes 0 and gets a full line; without this, 10 % 4 = 2 would give it a half line.
  if (g.GroupesDepuisApresMidi && indice >= g.PremierePlaceApresMidi) indice -= g.PremierePlaceApresMidi;
  const int32_t k = indice % groupe;
  // The start of a group is tested first, so groups of one place get full lines throughout,
  // although groupe / 2 is 0 there too.
  return k == 0 ? ssPlein : k == groupe / 2 ? ssDemi : ssTiers;
}

void TGrilleZoom::DessinerCelluleZoom(TComponent* Sender, int32_t col, int32_t row, const TRect& r) {
  auto* surface = dynamic_cast<TGrille*>(Sender);
  if (!surface) return;
  TCanvas& c = surface->Canvas();
  ISourceGrilleHoraire& source = SourceGrilleHoraire();
  const TGrilleHoraireAffichage g = source.Grille();
  // Turns the cell into a place of the week, reading columns as days. With 20 places a day and day
  // 2 shown first, column 1, row 3 is 3 + (1 + 2 - 1) x 20 = 43.
  const int32_t place = row + (col + PremierJour() - 1) * g.PlacesParJour;
  const double date = g.DateDePlace(place, g.SemaineCourante);
  if (g.EstDemiJourneeNonOuvree(place) || source.EstJourFerie(date) || date < g.DebutCalendrier) {
    c.Pen.Color = clBlack;
    c.Pen.Width = 1;
    c.Pen.Style = psSolid;
    HachurerRectangle(c, r, 4, clBlack, clWhite);
  }
  c.Brush.Color = surface->Color();
  // Drawn after the hatching so that the line stays visible on a hatched cell. It sits 2 pixels
  // above the cell's top, and the pen width is put back to 1 afterwards.
  if (row == g.PremierePlaceApresMidi) {
    c.Pen.Color = clBlue;
    c.Pen.Width = 2;
    c.Pen.Style = psSolid;
    c.MoveTo(r.Left, r.Top - 2);
    c.LineTo(r.Right, r.Top - 2);
    c.Pen.Width = 1;
  }
}

void TGrilleZoom::CliquerCours(uint32_t cours, TShiftState shift) {
  // Ctrl and Alt held together leave the selection as it is.
  if ((shift & ssCtrl) && (shift & ssAlt)) return;
  std::vector<uint32_t> liste;
  uint32_t& selectionne = CoursSelectionneGrilleZoom();
  // Both the old and the new course need repainting. With 12 selected, a click on 15 lists 12 and
  // 15; a click on 12 again lists it once; a click on no course (0) lists 12 alone and clears the
  // selection.
  if (selectionne != 0) liste.push_back(selectionne);
  if (cours != 0 && cours != selectionne) liste.push_back(cours);
  // Stored before the refresh, so blocks rebuilding their selection can read the new course. The
  // callback comes last, and also runs when the same course is clicked again.
  selectionne = cours;
  RafraichirCoursEcranCourant(liste);
  if (DonneesGrilleZoom().CoursSelectionneChange) DonneesGrilleZoom().CoursSelectionneChange();
}

void TGrilleZoom::SourisEnfonceeSurface(TMouseButton b, TShiftState s, int32_t x, int32_t y) {
  // The frame is hidden before the inherited handling sees the click. MouseDown does the same for
  // clicks that reach the control itself instead of its surface.
  if (s & ssAlt) MasquerCadre();
  TCustomGrilleZoom::SourisEnfonceeSurface(b, s, x, y);
}

void TGrilleZoom::MouseDown(TMouseButton b, TShiftState s, int32_t x, int32_t y) {
  if (s & ssAlt) MasquerCadre();
  TCustomGrilleZoom::MouseDown(b, s, x, y);
}

// ---------------------------------------------------------------- grid routines
void DefinirNombreJoursGrille(TCustomGrilleZoom& grille, int32_t jours) {
  const TGrilleHoraireAffichage g = SourceGrilleHoraire().Grille();
  if (jours == 0) jours = g.NombreJours;
  // New days are made here, so callers must set students, groups or states after this routine, not
  // before.
  grille.DefinirNombreJours(jours);
  grille.SetCellulesParLigne(g.PlacesParGroupe);
  grille.SetRowCount(g.PlacesParJour);
  grille.SetVisibleRow(std::min<int32_t>(g.PlacesParJour, 48));
  grille.SetColCount(jours);
  grille.SetVisibleCol(jours);
}

std::string TitreJourGrille(double date, bool ferie) {
  // The accented letters are written as their UTF-8 bytes, which keeps the text independent of the
  // source file's encoding.
  if (ferie) return "F\xC3\xA9ri\xC3\xA9";
  const TDateDecodee d = DecoderDate(date);
  char texte[16];
  std::snprintf(texte, sizeof texte, "%02d%c%02d", d.Jour, ReglagesRegionaux().SeparateurDate, d.Mois);
  return texte;
}

std::string SurTitreJourGrille(double date, bool ferie) {
  if (!ferie) return {};
  const TDateDecodee d = DecoderDate(date);
  char texte[32];
  // The ISO weekday runs from 1 for Monday to 7 for Sunday, so subtracting 1 gives the index in
  // the name table; the clamp keeps any other value inside it.
  std::snprintf(texte, sizeof texte, "%s %02d%c%02d", NomsCourtsJours[std::clamp(JourDeSemaineIso(date) - 1, 0, 6)],
                d.Jour, ReglagesRegionaux().SeparateurDate, d.Mois);
  return texte;
}

void AfficherSemaineGrille(TCustomGrilleZoom& grille) {
  ISourceGrilleHoraire& source = SourceGrilleHoraire();
  const TGrilleHoraireAffichage g = source.Grille();
  std::vector<std::string> titres, surTitres;
  // Goes through the worked days from the first one shown, whatever the column count.
  // JourCalendaire turns a worked day into a calendar day from 0, and a result above 6 ends the
  // list.
  for (int32_t k = grille.PremierJour() - 1; k < 7; ++k) {
    const int32_t jour = g.JourCalendaire(k);
    if (jour > 6) break;
    // Weeks count from 1: in week 3, calendar day 2 falls (3 - 1) x 7 + 2 = 16 days after the
    // first date of the year.
    const double date = g.PremiereDateAnnee + (g.SemaineCourante - 1) * 7 + jour;
    const bool ferie = source.EstJourFerie(date);
    titres.push_back(TitreJourGrille(date, ferie));
    surTitres.push_back(SurTitreJourGrille(date, ferie));
  }
  grille.SetTitreColonnes(titres, surTitres);
  grille.DefinirTitresLignes();
  grille.Invalidate();
}

void RafraichirCoursEcranCourant(const std::vector<uint32_t>& cours) {
  // The hook may be unset, and may return null when no such grid is on screen; either way there is
  // nothing to repaint.
  if (!DonneesGrilleZoom().GrilleEcranEmploiDuTemps) return;
  if (TCustomGrilleZoom* grille = DonneesGrilleZoom().GrilleEcranEmploiDuTemps()) grille->RafraichirCours(cours);
}

// ---------------------------------------------------------------- marks
void AjusterPoliceTexte(const std::string& texte, TCanvas& canvas, TRect& r) {
  const int32_t largeur = r.Right - r.Left, hauteur = r.Bottom - r.Top;
  int32_t taille = ClasseEcran() < 4 ? 7 : 9;
  int32_t l = 0, h = 0;
  for (;; --taille) {
    canvas.Font.SetSize(taille);
    // The margin grows with the text: one pixel per byte plus 3. An accented letter is two bytes
    // in UTF-8 and so adds two.
    l = canvas.TextWidth(texte) + static_cast<int32_t>(texte.size()) + 3;
    h = canvas.TextHeight(texte);
    // Size 6 ends the loop even when the text still does not fit; the rectangle is then left alone
    // in the direction that is too small.
    if ((l <= largeur && h <= hauteur) || taille <= 6) break;
  }
  if (l < largeur) {
    // A text needing 39 pixels in a width of 60 moves the left edge by 21 / 2 = 10 and sets the
    // right edge 39 further on.
    r.Left += (largeur - l) / 2;
    r.Right = r.Left + l;
  }
  if (h <= hauteur) {
    r.Top += (hauteur - h) / 2;
    r.Bottom = r.Top + h;
  }
}

void DessinerRetard(TCanvas& canvas, const TRect& rect, TColor couleur) {
  TGardeCanvas garde(canvas);
  TRect r = rect;
  InflateRect(r, -1, -1);
  canvas.Brush.Color = couleur;
  canvas.Brush.Style = bsSolid;
  canvas.FillRect(r);
  // The frame is given its own copy, so the text area below still starts from r whatever Frame3D
  // does to its argument.
  TRect cadre = r;
  canvas.Frame3D(cadre, clBlack, clBlack, 2);
  const std::string texte = TraduireCleOuDefaut("KorConstUnRetard", "Retard");
  // Bold must be set before AjusterPoliceTexte measures the text, since bold letters are wider and
  // a later change would spoil the fit.
  canvas.Font.Style = fsBold;
  canvas.Font.Color = DonnerCouleurTexteContrastee(couleur);
  TRect zone = r;
  AjusterPoliceTexte(texte, canvas, zone);
  DessinerTexteDansRect(canvas, zone, texte, DT_CENTER);
}

void DessinerMarquePunition(TCanvas& canvas, const TRect& r) {
  TGardeCanvas garde(canvas);
  const TColor couleur = static_cast<TColor>(RGB(255, 51, 0));
  canvas.Pen.Color = couleur;
  canvas.Pen.Width = 2;
  canvas.Brush.Color = couleur;
  canvas.Brush.Style = bsSolid;
  canvas.Font.Style = fsBold;
  canvas.Font.SetSize(8);
  canvas.Font.Color = clBlack;
  // The icon: a disc with an exclamation mark.
  canvas.Ellipse(r.Left + 4, r.Top + 1, r.Left + 15, r.Top + 12);
  // With a clear brush the exclamation mark is written over the disc without a filled box behind
  // it.
  canvas.Brush.Style = bsClear;
  canvas.Font.Color = clWhite;
  TRect icone = Rect(r.Left + 4, r.Top + 1, r.Left + 15, r.Top + 12);
  DessinerTexteDansRect(canvas, icone, "!", DT_CENTER);
  // The stem and its foot need room under the icon: they appear from a height of 28, where the
  // stem runs from 13 pixels below the top to 18.
  if (r.Bottom - r.Top - 2 > 25) {
    canvas.MoveTo(r.Left + 9, r.Top + 13);
    canvas.LineTo(r.Left + 9, r.Bottom - 10);
    canvas.MoveTo(r.Left + 4, r.Bottom - 10);
    canvas.LineTo(r.Left + 13, r.Bottom - 10);
  }
}

bool EtendreSurDispense(int32_t place, int32_t hauteurLigne, TRect& r) {
  ISourcePresenceEleve& presence = SourcePresenceEleve();
  uint32_t dispense = 0, autre = 0;
  // Without an exemption on the place itself, the rectangle is returned untouched.
  if (!presence.DonnerDispensePlaceEleve(place, dispense)) return false;
  const TGrilleHoraireAffichage g = SourceGrilleHoraire().Grille();
  // The marks are drawn in a day's column: the extension stays within the place's day.
  const int32_t p = std::max<int32_t>(1, g.PlacesParJour);
  // With 20 places a day, place 47 belongs to the day running from 40 up to, but not including,
  // 60. The end is computed in 64 bits so that the sum cannot overflow before PlaceLimite caps it.
  const int32_t debutJour = place / p * p;
  const int32_t finJour = std::min<int64_t>(static_cast<int64_t>(debutJour) + p, g.PlaceLimite);
  // Stops at the first place with no exemption or a different one. The query must come before the
  // comparison because it fills autre. If 45 to 49 share the exemption of 47, the rectangle gains
  // two rows on each side.
  for (int32_t q = place - 1; q >= debutJour && presence.DonnerDispensePlaceEleve(q, autre) && autre == dispense; --q)
    r.Top -= hauteurLigne;
  for (int32_t q = place + 1; q < finJour && presence.DonnerDispensePlaceEleve(q, autre) && autre == dispense; ++q)
    r.Bottom += hauteurLigne;
  return true;
}

void DessinerMarqueDispense(TCanvas& canvas, const TRect& r) {
  TGardeCanvas garde(canvas);
  const TColor couleur = static_cast<TColor>(RGB(0, 153, 51));
  canvas.Pen.Color = couleur;
  canvas.Pen.Width = 2;
  canvas.Brush.Color = couleur;
  canvas.Brush.Style = bsSolid;
  // The icon: a cross.
  const int32_t x = r.Right - 15, y = r.Top + 5;
  // Two bars 4 pixels thick cross in a 10-pixel square. The stem below hangs from its centre, 10
  // pixels in from the right edge, and is drawn only when the height exceeds 30.
  canvas.FillRect(Rect(x + 3, y, x + 7, y + 10));
  canvas.FillRect(Rect(x, y + 3, x + 10, y + 7));
  if (r.Bottom - r.Top > 30) {
    canvas.MoveTo(r.Right - 10, r.Top + 20);
    canvas.LineTo(r.Right - 10, r.Bottom - 5);
    canvas.MoveTo(r.Right - 15, r.Bottom - 5);
    canvas.LineTo(r.Right - 6, r.Bottom - 5);
  }
}

uint8_t EtendreSurDemiJournee(int32_t place, int32_t hauteurLigne, TRect& r) {
  const TGrilleHoraireAffichage g = SourceGrilleHoraire().Grille();
  if (g.PlacesParJour < 1 || place < 0) return 0;
  // Keeps the noon limit within the day: 0 makes every slot an afternoon one, p makes every slot a
  // morning one.
  const int32_t p = g.PlacesParJour, a = std::clamp<int32_t>(g.PremierePlaceApresMidi, 0, p);
  // The place is reduced to a worked day of the week, then to a calendar day, which is what the
  // absence codes are asked for.
  const int32_t jour = g.JourCalendaire(place / p % std::max<int32_t>(1, g.NombreJours));
  if (jour > 6) return 0;
  ISourcePresenceEleve& presence = SourcePresenceEleve();
  const uint8_t matin = presence.CodeAbsenceDemiJournee(jour, false);
  const uint8_t apresMidi = presence.CodeAbsenceDemiJournee(jour, true);
  const int32_t creneau = place % p;
  const bool estMatin = creneau < a;
  const uint8_t code = estMatin ? matin : apresMidi;
  if (code == 0) return 0;
  // First and last slots covered by the absent half-day(s).
  const int32_t premier = estMatin || matin != 0 ? 0 : a;
  const int32_t dernier = !estMatin || apresMidi != 0 ? p - 1 : a - 1;
  r.Top -= (creneau - premier) * hauteurLigne;
  r.Bottom += (dernier - creneau) * hauteurLigne;
  // When both halves are absent with different codes, the one returned belongs to the half holding
  // the place.
  return code;
}

void DessinerMarqueAbsence(TCanvas& canvas, const TRect& r, uint8_t code) {
  TGardeCanvas garde(canvas);
  canvas.Pen.Color = clRed;
  canvas.Pen.Width = 2;
  canvas.Brush.Color = clRed;
  canvas.Brush.Style = bsSolid;
  const int32_t milieu = (r.Left + r.Right) / 2;
  canvas.MoveTo(milieu, r.Top);
  canvas.LineTo(milieu, r.Bottom);
  canvas.Pen.Width = 1;
  // The code only chooses the arrowheads: 1 draws the top one, 3 the bottom one, 4 both, and other
  // codes leave the bare line. Each has its base on the rectangle's edge and points inwards.
  if (code == 1 || code == 4)
    canvas.Polygon({{milieu - 15, r.Top}, {milieu + 15, r.Top}, {milieu, r.Top + 15}});
  if (code == 3 || code == 4)
    canvas.Polygon({{milieu - 15, r.Bottom}, {milieu + 15, r.Bottom}, {milieu, r.Bottom - 15}});
}

void DessinerIconeMultiple(TCanvas& canvas, const TRect& r, int32_t retrait) {
  TImageList* images = DonneesGrilleZoom().ImagesPrincipales;
  // The icon is the list's first image; with no list, or an empty one, nothing is drawn.
  if (!images || images->Count() == 0) return;
  images->Draw(canvas, r.Left + retrait + 4, r.Top + retrait + 3, 0);
}

}  // namespace korvale
