/*
 * Keeps a marker and a label for each period and turns mouse work on their row into changes of the
 * week set. SetDomainePeriodes rebuilds both lists, which run in parallel and in week order;
 * DisposerPeriodes places the markers first, because the labels take their bounds from them.
 * Press, move and release share etatGlissement_: 0 is idle, a positive value is the position of
 * the marker under the press, and -1 is a release still being handled. Weeks and positions count
 * from 1, the vectors from 0.
 */
#include "ui/calendar/PeriodesDomaine.h"

#include <algorithm>

#include "toolkit/ui/Forms.h"
#include "ui/calendar/PanelDomaine.h"

namespace korvale {

// ---------------------------------------------------------------- TPeriodeDomaine
TPeriodeDomaine::TPeriodeDomaine(TComponent* AOwner, TCustomDomaine* proprietaire, int32_t largeur)
    : TGraphicPanel(AOwner), proprietaire_(proprietaire), largeur_(largeur) {
  SetEnabled(false);   // the row takes the mouse
  SetBevelOuter(bvNone);
  SetBevelInner(bvNone);
  SetParentColor(true);
}

// Moves the marker at once, so its width must be set beforehand. A refused week also leaves the
// old place.
void TPeriodeDomaine::SetSemaine(int32_t w) {
  if (w <= 0 || w > proprietaire_->NombreSemaines()) return;
  semaine_ = w;
  Positionner();
}

// Only stores the sizes: Positionner must follow for the bounds to change. A cell under 2 pixels
// would give a negative width, which becomes 0.
void TPeriodeDomaine::DefinirLargeur(int32_t largeur, int32_t cellule) {
  largeur_ = std::max(0, largeur);
  cellule_ = cellule;
}

void TPeriodeDomaine::Positionner() {
  if (semaine_ <= 0) return;
  const TControl* ligne = proprietaire_->LignePeriodes();
  // In the laid-out row the width is the cell less 2, so largeur_ + 2 is one cell and the centre
  // falls on the week's left edge. With 20-pixel cells the width is 18, and week 3 gives 2 * 20 -
  // 9 = 31, centre 40.
  int32_t gauche = (semaine_ - 1) * (largeur_ + 2) - largeur_ / 2;
  // A marker that would stick out is pulled back into the row: week 1 gives -9 in that example and
  // goes to 1.
  if (gauche < 0) gauche = 1;
  if (gauche > ligne->Width() - largeur_) gauche = ligne->Width() - largeur_ - 1;
  if (gauche != Left() || largeur_ != Width() || Height() != ligne->Height() || Top() != 0)
    SetBounds(gauche, 0, largeur_, ligne->Height());
}

void TPeriodeDomaine::Paint() {
  TCanvas& c = Canvas();
  c.Pen.Color = clBlack;
  c.Pen.Width = 1;
  c.Pen.Style = psSolid;
  c.Brush.Style = bsSolid;
  c.Brush.Color = clBlack;
  // The triangle points down, and its tip, at half the width, shows where the week starts.
  c.Polygon({{0, 0}, {largeur_, 0}, {largeur_ / 2, Height()}});
}

// ---------------------------------------------------------------- the owner's periods
void TCustomDomaine::ViderPeriodes() {
  // A pointer kept to a marker or label is dead after this call.
  for (auto it = libelles_.rbegin(); it != libelles_.rend(); ++it) delete *it;
  for (auto it = marqueurs_.rbegin(); it != marqueurs_.rend(); ++it) delete *it;
  libelles_.clear();
  marqueurs_.clear();
}

void TCustomDomaine::SetDomainePeriodes(const TypeDomaineHebdomadaire& d) {
  // An equal set ends here without a rebuild. Callers therefore change a copy and pass it: with
  // domainePeriodes_ altered in place, the two would be equal and the old markers would stay.
  if (d == domainePeriodes_) return;
  domainePeriodes_ = d;
  ViderPeriodes();
  // Week 1 goes in first and the others in ascending order, the sorting DonnerPeriodeDeSemaine
  // relies on. The set {10, 20} gives markers at 1, 10 and 20, and three labels.
  AjouterPeriode(1, 1);
  for (int32_t w = 1; w <= 52; ++w)
    if (d.Contient(w)) AjouterPeriode(NombrePeriodes() + 1, w);
  // Labels are counted from the markers made, not from the set, since AjouterPeriode drops weeks
  // past nombreSemaines_.
  for (size_t i = 0; i < marqueurs_.size(); ++i) {
    auto* libelle = new TGraphicPanel(this);
    libelle->SetParent(periodes_);
    libelle->SetBevelOuter(bvNone);
    libelle->SetBevelInner(bvNone);
    libelle->SetAlignment(taCenter);
    libelle->SetEnabled(false);
    libelle->SetParentColor(true);
    libelle->OnPaint = [this, libelle](TComponent*) { PeindreLibellePeriode(libelle); };
    libelles_.push_back(libelle);
  }
  DisposerElements();
  Invalidate();
}

void TCustomDomaine::AjouterPeriode(int32_t position, int32_t semaine) {
  // Also guards the division below: with nombreSemaines_ at 0, no week gets past this line.
  if (semaine <= 0 || semaine > nombreSemaines_) return;
  const int32_t cellule = std::max(0, (semaines_->Width() - 1) / nombreSemaines_);
  // The position only tells the first marker, hidden and of width 0, from the others. The marker
  // goes to the end of the list whatever its position, so calls must come in week order.
  auto* marqueur = new TPeriodeDomaine(this, this, position < 2 ? 0 : cellule - 2);
  marqueur->cellule_ = cellule;
  marqueur->SetParent(periodes_);
  marqueur->SetVisible(position >= 2);
  // Places the marker in the row, so it comes after the width and the parent.
  marqueur->SetSemaine(semaine);
  marqueurs_.push_back(marqueur);
}

TPeriodeDomaine* TCustomDomaine::Periode(int32_t position) const {
  return position >= 1 && position <= NombrePeriodes() ? marqueurs_[position - 1] : nullptr;
}

TGraphicPanel* TCustomDomaine::LibellePeriode(int32_t position) const {
  return position >= 1 && position <= static_cast<int32_t>(libelles_.size()) ? libelles_[position - 1] : nullptr;
}

TPeriodeDomaine* TCustomDomaine::DonnerPeriodeDeSemaine(int32_t semaine) const {
  // Finds the last marker whose week is not above the given one: with markers at 1, 10 and 20,
  // week 15 gives the one at 10. A week below 1 gives nullptr.
  for (size_t i = 0; i < marqueurs_.size(); ++i)
    if (marqueurs_[i]->Semaine() <= semaine && (i + 1 == marqueurs_.size() || marqueurs_[i + 1]->Semaine() > semaine))
      return marqueurs_[i];
  return nullptr;
}

int32_t TCustomDomaine::PositionPeriode(const TPeriodeDomaine* p) const {
  for (size_t i = 0; i < marqueurs_.size(); ++i)
    if (marqueurs_[i] == p) return static_cast<int32_t>(i) + 1;
  return 0;
}

int32_t TCustomDomaine::DonnerPeriodeEnX(int32_t x) const {
  // Both edges are excluded. The hidden first marker is tested too, so 1 is a possible answer.
  for (size_t i = 0; i < marqueurs_.size(); ++i)
    if (marqueurs_[i]->Left() < x && x < marqueurs_[i]->Left() + marqueurs_[i]->Largeur())
      return static_cast<int32_t>(i) + 1;
  return 0;
}

void TCustomDomaine::DisposerPeriodes(int32_t hauteur) {
  const int32_t cellule = LargeurCellule();
  for (TPeriodeDomaine* m : marqueurs_) {
    m->DefinirLargeur(cellule - 2, cellule);
    m->Positionner();
    m->Invalidate();
    m->BringToFront();
  }
  // A lone label is collapsed to an empty rectangle, and the period shows no name.
  if (libelles_.size() == 1) {
    libelles_[0]->SetBounds(0, 0, 0, 0);
    return;
  }
  for (size_t i = 0; i < libelles_.size(); ++i) {
    const TPeriodeDomaine* m = marqueurs_[i];
    // A label fills the gap between two markers. With 20-pixel cells the markers of weeks 10 and
    // 20 lie at 171 and 371 and are 18 wide, so the label runs from 189 to 371. The last label
    // ends with the last week.
    const int32_t gauche = m->Left() + m->Width();
    const int32_t droite = i + 1 < marqueurs_.size() ? marqueurs_[i + 1]->Left() : cellule * nombreSemaines_ + 1;
    libelles_[i]->SetBounds(gauche, 0, droite - gauche, hauteur);
    libelles_[i]->Show();
    libelles_[i]->Invalidate();
    libelles_[i]->SendToBack();
  }
}

void TCustomDomaine::PeindreLibellePeriode(TGraphicPanel* libelle) {
  size_t i = 0;
  while (i < libelles_.size() && libelles_[i] != libelle) ++i;
  if (i >= libelles_.size() || i >= marqueurs_.size()) return;
  TCanvas& c = libelle->Canvas();
  c.Font = FontInfosPeriodes;
  std::string texte = " ";
  const int32_t semaine = marqueurs_[i]->Semaine();
  // A label no wider than a cell stays blank and the owner is not asked. The abbreviation is
  // requested only when the name does not fit; if it is empty, the long name is drawn and clipped.
  if (SurAccederNomPeriode && libelle->Width() > LargeurCellule()) {
    texte = SurAccederNomPeriode(this, semaine);
    if (c.TextWidth(texte) >= libelle->Width() && SurAccederAbreviationPeriode) {
      const std::string abreviation = SurAccederAbreviationPeriode(this, semaine);
      if (!abreviation.empty()) texte = abreviation;
    }
  }
  TRect r = libelle->ClientRect();
  c.Brush.Style = bsClear;
  c.DrawText(texte, r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

bool TCustomDomaine::Demander(const TRequetePeriodeDomaineEvent& requete, int32_t semaine) {
  return !requete || requete(this, semaine);
}

void TCustomDomaine::CacherCurseur() {
  // Without this test a second call would save crNone as the cursor to restore.
  if (curseurCache_) return;
  curseurAvantGlissement_ = Screen().Cursor;
  Screen().Cursor = crNone;
  curseurCache_ = true;
}

void TCustomDomaine::MontrerCurseur() {
  if (!curseurCache_) return;
  Screen().Cursor = curseurAvantGlissement_;
  curseurCache_ = false;
}

void TCustomDomaine::Poster() {
  if (SurPostModificationDomaine) SurPostModificationDomaine(this);
}

// ---------------------------------------------------------------- dragging a marker
void TCustomDomaine::SourisEnfonceePeriodes(TMouseButton b, TShiftState s, int32_t x, int32_t) {
  if (etatGlissement_ == -1) return;
  etatGlissement_ = 0;
  if (b != mbLeft || (s & ssRight) || (s & ssDouble) || modeEdition_ != mePeriode) return;
  etatGlissement_ = DonnerPeriodeEnX(x);
  // 0 is the empty row and 1 the first marker, whose week is fixed: neither sets up a drag.
  if (etatGlissement_ < 2) return;
  TPeriodeDomaine* m = marqueurs_[etatGlissement_ - 1];
  const int32_t moitie = m->Largeur() / 2;
  // Distance from the cursor to the marker's centre, kept so that the marker does not jump when
  // the drag starts. Left 171, width 18 and a press at 175 give 9 + 171 - 175 = 5.
  m->decalage_ = moitie + m->Left() - x;
  // The week at the press names the period in the owner's events and is restored when a move is
  // refused.
  m->semaineAppui_ = m->Semaine();
  // The marker's centre (cursor x + offset) stays between its neighbours.
  const TPeriodeDomaine* precedent = marqueurs_[etatGlissement_ - 2];
  const int32_t bas = etatGlissement_ == 2 ? -moitie : precedent->Left() + precedent->Largeur() / 2;
  const bool dernier = etatGlissement_ == NombrePeriodes();
  const TPeriodeDomaine* suivant = dernier ? nullptr : marqueurs_[etatGlissement_];
  // The last marker may go past the last week, which lets it reach the deletion zone tested on
  // release.
  const int32_t haut = dernier ? LargeurCellule() * nombreSemaines_ + moitie + 2
                               : suivant->Left() + suivant->Largeur() / 2 + 1;
  // The clip holds the cursor, not the marker, so the offset is taken off the limits of the
  // centre. ClipCursor wants screen coordinates.
  const TPoint a = periodes_->ClientToScreen({bas - m->decalage_, 0});
  const TPoint z = periodes_->ClientToScreen({haut - m->decalage_, periodes_->Height() - 1});
  const TRect zone = Rect(a.X, a.Y, z.X + 1, z.Y + 1);
  Screen().ClipCursor(&zone);
  m->BringToFront();
  CacherCurseur();
}

void TCustomDomaine::SourisDeplaceePeriodes(TShiftState, int32_t x, int32_t) {
  if (etatGlissement_ <= 0) return;
  TPeriodeDomaine* m = marqueurs_[etatGlissement_ - 1];
  // Only the bounds follow the cursor; semaine_ keeps the old week until the release.
  const int32_t gauche = x + m->decalage_ - m->Largeur() / 2;
  if (gauche != m->Left()) m->SetBounds(gauche, m->Top(), m->Width(), m->Height());
}

void TCustomDomaine::SourisRelacheePeriodes(TMouseButton, TShiftState, int32_t, int32_t) {
  if (etatGlissement_ == -1) return;
  if (etatGlissement_ < 2) {
    Screen().SetCaptureControl(nullptr);
    etatGlissement_ = 0;
    return;
  }
  // Cursor and clip are given back before the owner's events, so a handler that opens a window has
  // a usable mouse.
  MontrerCurseur();
  Screen().ClipCursor(nullptr);
  const int32_t position = etatGlissement_;
  // Set before the events run: a press or release that arrives during a handler then returns at
  // once.
  etatGlissement_ = -1;
  TPeriodeDomaine* m = marqueurs_[position - 1];
  const int32_t moitie = m->Largeur() / 2, cellule = LargeurCellule();
  const int32_t centre = m->Left() + moitie;
  int32_t g = semaines_->DonnerSemaineEnX(centre);
  // Goes to the next week once the marker's left edge has passed the start of week g. With
  // 20-pixel cells and a width of 18, week 3 starts at 41: centre 54 has its left at 45 and gives
  // 4, centre 48 has it at 39 and stays at 3.
  if ((g - 1) * cellule + 1 < m->Left()) ++g;
  const int32_t appui = m->semaineAppui_;
  bool supprimer = false, agrandir = false;
  // agrandir is false for a drop on the previous marker's week and true for one on the next
  // marker's week or at the row's end. A later test overrides an earlier one.
  if (g == marqueurs_[position - 2]->Semaine()) supprimer = true, agrandir = false;
  if (position < NombrePeriodes() && g == marqueurs_[position]->Semaine()) supprimer = true, agrandir = true;
  // With 52 cells of 20 pixels and a half width of 9, a centre at 1031 or beyond deletes.
  if (centre >= cellule * nombreSemaines_ - moitie) supprimer = true, agrandir = true;
  if (supprimer) {
    if (Demander(SurRequeteSuppressionPeriode, appui)) {
      // The owner is told while the set and the marker are still the old ones. After
      // SetDomainePeriodes, m must not be used.
      if (SurSuppressionPeriode) SurSuppressionPeriode(this, appui, agrandir);
      TypeDomaineHebdomadaire d = domainePeriodes_;
      DefinirSemaine(d, appui, false);
      SetDomainePeriodes(d);   // frees the marker
    }
    etatGlissement_ = 0;
    Poster();
    DisposerElements();   // a refused deletion puts the marker back
    return;
  }
  if (g != appui) {
    // Moved before the request, so a handler finds the marker on its new week; a refusal moves it
    // back.
    m->SetSemaine(g);
    if (Demander(SurRequeteModificationPeriode, appui)) {
      if (SurModificationPeriode) SurModificationPeriode(this, appui, g);
      // Changed in place, without a rebuild: the number of periods is the same, and the drop tests
      // above have ruled out the neighbours' weeks.
      DefinirSemaine(domainePeriodes_, appui, false);
      DefinirSemaine(domainePeriodes_, g, true);
    } else {
      m->SetSemaine(appui);
    }
  } else if (SurSelectionPeriode) {
    SurSelectionPeriode(this, m->Semaine());
  }
  Poster();
  DisposerElements();
  Screen().SetCaptureControl(nullptr);
  etatGlissement_ = 0;
}

// ---------------------------------------------------------------- double-clicks
void TCustomDomaine::DoubleCliquerPeriodes() {
  if (modeEdition_ != mePeriode) return;
  MontrerCurseur();
  semaines_->MasquerFantome();
  const int32_t x = periodes_->ScreenToClient(Screen().CursorPos()).X;
  const int32_t position = DonnerPeriodeEnX(x);
  // 0 is free space, where a period can be created. 1 is the first period's marker, which neither
  // creates nor deletes.
  if (position == 0) {
    const int32_t cellule = LargeurCellule();
    int32_t e = semaines_->DonnerSemaineEnX(x);
    // Picks the nearest week start. With 20-pixel cells the middle of week 3 is 50, so x = 52
    // gives week 4 and x = 48 week 3.
    if ((e - 1) * cellule + cellule / 2 < x) ++e;
    // Week 1 always starts the first period; weeks above 52 hold no period.
    if (e >= 2 && e <= std::min<int32_t>(52, nombreSemaines_) && !SemaineDans(domainePeriodes_, e) &&
        Demander(SurRequeteCreationPeriode, e)) {
      TypeDomaineHebdomadaire d = domainePeriodes_;
      DefinirSemaine(d, e, true);
      SetDomainePeriodes(d);
      if (SurCreationPeriode) {
        SurCreationPeriode(this, e);
        Poster();
      }
    }
  } else if (AvecSuppressionPeriodeSurDblClick && position >= 2) {
    const int32_t semaine = marqueurs_[position - 1]->Semaine();
    if (Demander(SurRequeteSuppressionPeriode, semaine)) {
      if (SurSuppressionPeriode) SurSuppressionPeriode(this, semaine, true);
      TypeDomaineHebdomadaire d = domainePeriodes_;
      DefinirSemaine(d, semaine, false);
      SetDomainePeriodes(d);
    }
  }
  semaines_->Invalidate();
}

void TCustomDomaine::DoubleCliquerSemainePeriode(int32_t d) {
  // These weeks end the call before any event, the final post included.
  if (d <= 1 || d > 52) return;
  if (!SemaineDans(domainePeriodes_, d)) {
    if (Demander(SurRequeteCreationPeriode, d)) {
      TypeDomaineHebdomadaire p = domainePeriodes_;
      DefinirSemaine(p, d, true);
      SetDomainePeriodes(p);
      if (SurCreationPeriode) SurCreationPeriode(this, d);
    }
  } else if (AvecSuppressionPeriodeSurDblClick && Demander(SurRequeteSuppressionPeriode, d)) {
    if (SurSuppressionPeriode) SurSuppressionPeriode(this, d, true);
    TypeDomaineHebdomadaire p = domainePeriodes_;
    DefinirSemaine(p, d, false);
    SetDomainePeriodes(p);
  }
  // Reached whatever the owner answered: a refusal also repaints and posts.
  Invalidate();
  Poster();
}

}  // namespace korvale
