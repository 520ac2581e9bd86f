/*
 * Draws a scrollable chart of grades in columns: bars, histograms with their average marks, and an
 * optional average band across the column. Values, texts and colours are asked of the host through
 * the SurAcceder handlers, at layout and again at paint. Column and row setters and
 * ReconstruireObjets adjust the structure, then call Disposer, which computes column widths and
 * row height before it places scroll bars, header labels, panels and objects. Scrolling runs
 * Placer alone, which moves panels and leaves their children where they are. Shapes and labels
 * have no owner, so the code deletes them itself, before the panels that carry them.
 */
#include "ui/grids/VclGrapheBarre.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <vector>

#include "foundation/system/CustomTime.h"
#include "foundation/text/ChaineUnicode.h"
#include "foundation/text/Traduction.h"
#include "toolkit/ui/Images.h"
#include "ui/controls/RoutinesDessin.h"
#include "ui/controls/RoutinesDessinTexte.h"

namespace korvale {

namespace {

constexpr int32_t EpaisseurBarre = 13;
// Left free on both sides of a column before the rest is cut into equal slots, one per bar or
// histogram.
constexpr int32_t MargeColonne = 4;
// Height of an average mark and of a background band; the value line runs at mid-height.
constexpr int32_t HauteurMoyenne = 30;

// a x b and a + b kept within the 32-bit range (counts and widths come from the screens).
int32_t Borne(int64_t v) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}
int32_t Produit(int32_t a, int32_t b) { return Borne(int64_t(a) * b); }
int32_t Somme(int32_t a, int32_t b) { return Borne(int64_t(a) + b); }

int32_t LargeurTexte(const TFont& police, const std::string& texte) {
  return TBCRetaillageObjet::DonnerLargeurTexte(police, texte);
}

// The size, from `taille` down to 6 points, at which a column's name fits its width: a name
// longer than the others takes a smaller size rather than lose its end.
int32_t TailleQuiTient(TFont police, const std::string& texte, int32_t taille, int32_t largeur) {
  // The font is a copy, so trying sizes leaves the caller's font alone. Size 6 is returned without
  // being measured, so a very long text may still be too wide; callers measure again to choose the
  // alignment. A starting size of 6 or less comes back unchanged.
  for (; taille > 6; --taille) {
    police.SetSize(taille);
    if (LargeurTexte(police, texte) <= largeur) break;
  }
  return taille;
}

// Starts from a fresh font so that nothing set by an earlier drawing step carries over. The clear
// brush keeps text from painting a box over the bar beneath; code that fills afterwards has to set
// a solid brush again.
void PreparerPolice(TCanvas& c, TFontStyles style, TColor couleur) {
  c.Font = TFont();
  c.Font.Name = "Arial";
  c.Font.Style = style;
  c.Font.Color = couleur;
  c.Brush.Style = bsClear;
  c.TransparentText = true;
}

// A label on the drawing surface, in front of the objects (freed by the object it belongs to).
TLabel* NouveauLibelleSurface(TLumGrapheBarre* graphe) {
  // No owner is given: the object that asked for the label must delete it, while the surface still
  // exists.
  auto* l = new TLabel(nullptr);
  l->SetParent(graphe->Surface());
  l->SetAutoSize(false);
  l->Transparent = true;
  l->ShowAccelChar = false;
  return l;
}

// Edges that merely touch do not count as covering: a rectangle ending at 50 and one starting at
// 50 are clear of each other.
bool Recouvre(const TRect& r, const TRect& o) {
  return r.Left < o.Right && o.Left < r.Right && r.Top < o.Bottom && o.Top < r.Bottom;
}
bool Recouvre(const TRect& r, const std::vector<TRect>& obstacles) {
  return std::any_of(obstacles.begin(), obstacles.end(), [&](const TRect& o) { return Recouvre(r, o); });
}

// Moves `r` up until it covers none of `obstacles`; when the top is reached first, to the free
// place nearest to where it stood, its top between 0 and `hautMaximal` (just under an obstacle,
// or just above one); without any free place it stays at the top.
void Degager(TRect& r, const std::vector<TRect>& obstacles, int32_t hautMaximal) {
  // Remembered because the search below measures distance from the original place, not from where
  // the climb ended.
  const int32_t depart = r.Top;
  // Another pass is needed after each move, since climbing over one obstacle may land on one
  // already checked. The loop ends because each move goes strictly up and stops at 0.
  for (bool deplace = true; deplace && r.Top > 0;) {
    deplace = false;
    for (const TRect& o : obstacles) {
      if (!Recouvre(r, o)) continue;
      // The new bottom lies 1 pixel above the obstacle. With a height of 15, a top of 40 and an
      // obstacle starting at 50, the top becomes 50 - 15 - 1 = 34 and the bottom 49.
      OffsetRect(r, 0, std::max(0, o.Top - r.Height() - 1) - r.Top);
      deplace = true;
      if (r.Top == 0) break;
    }
  }
  if (!Recouvre(r, obstacles)) return;
  // Only positions at the top or right against an obstacle need testing. With one obstacle from 10
  // to 200 and a height of 15, the candidates are 0 (covered), 201 (free) and -6 (out of range),
  // so 201 wins if `hautMaximal` allows it.
  std::vector<int32_t> hauts = {0};
  for (const TRect& o : obstacles) {
    hauts.push_back(o.Bottom + 1);
    hauts.push_back(o.Top - r.Height() - 1);
  }
  int32_t meilleur = -1;
  for (int32_t haut : hauts) {
    if (haut < 0 || haut > hautMaximal) continue;
    TRect essai = r;
    OffsetRect(essai, 0, haut - essai.Top);
    if (Recouvre(essai, obstacles)) continue;
    // -1 means nothing found yet. At equal distance the candidate tried first is kept.
    if (meilleur < 0 || std::abs(haut - depart) < std::abs(meilleur - depart)) meilleur = haut;
  }
  if (meilleur >= 0) OffsetRect(r, 0, meilleur - r.Top);
}

}  // namespace

// The high byte holds whole points and the low byte hundredths; one point is one row high. For
// 0x0C32 (12 and 50 hundredths) and rows of 20 pixels: 50 * 20 / 100 + 12 * 20 = 250. The 64-bit
// sum avoids overflow, and the minimum of 2 keeps a zero grade visible.
int32_t HauteurBarreNote(TNoteMot note, int32_t hauteurLigne) {
  const int64_t a = int64_t(note & 0xFF) * hauteurLigne / 100 + int64_t(note >> 8) * hauteurLigne;
  return static_cast<int32_t>(std::clamp<int64_t>(a, 2, std::numeric_limits<int32_t>::max()));
}

// Two decimals are written in every case: 0x0C05 gives 12, the separator, then 05. The remainder
// on the tens keeps it a single digit even if the low byte exceeds 99.
std::string TexteNoteGraphe(TNoteMot note) {
  const int32_t centiemes = note & 0xFF;
  return std::to_string(note >> 8) + TCustomTime::DonnerSeparateurDecimal() + char('0' + centiemes / 10 % 10) +
         char('0' + centiemes % 10);
}

// ---------------------------------------------------------------- columns and objects
TObjetColonne::~TObjetColonne() {
  for (auto it = Libelles.rbegin(); it != Libelles.rend(); ++it) delete *it;
  delete Titre;
}

// Colonne and Indice are the keys handed back to the handlers, so they must stay equal to the
// object's place in the graph's lists.
TObjetGraphe::TObjetGraphe(TLumGrapheBarre* graphe, int32_t colonne, int32_t indice)
    : TShape(nullptr), Colonne(colonne), Indice(indice), graphe_(graphe) {
  SetParent(graphe->Surface());
}

TObjetNote::TObjetNote(TLumGrapheBarre* graphe, int32_t colonne, int32_t indice)
    : TObjetGraphe(graphe, colonne, indice) {
  Cursor = graphe->CurseurNote;
}

void TObjetNote::DblClick() {
  TObjetGraphe::DblClick();
  if (graphe_->OnDblClickObjet) graphe_->OnDblClickObjet(graphe_, Colonne, Indice);
}

// The shape is as tall as the whole scale, not just the filled part, so the bar's top is at T - a
// and the space above it stays unfilled. Without the three handlers it draws nothing.
void TObjetNote::Paint() {
  const TLumGrapheBarre& g = *graphe_;
  if (!g.SurAccederNote || !g.SurAccederLibelleNote || !g.SurAccederCouleurNote) return;
  const TNoteMot note = g.SurAccederNote(graphe_, Colonne, Indice);
  std::string legende = g.SurAccederLibelleNote(graphe_, Colonne, Indice);
  const TColor couleur = g.SurAccederCouleurNote(graphe_, Colonne, Indice);
  const int32_t T = g.HauteurEchelle();
  TCanvas& c = Canvas();
  PreparerPolice(c, 0, clWindowText);
  const int32_t hauteurTexte = c.TextHeight("0");
  if (EstNoteGraphe(note)) {
    const int32_t a = HauteurBarreNote(note, g.HauteurLigne());
    RemplirDegrade(c, Rect(0, T - a, Width(), Height()), couleur, clWhite);
    const std::string texte = TexteNoteGraphe(note);
    // The grade sits in the top 18 pixels of the bar when they fit. With T = 400, a bar of 250
    // puts it from 150 to 168; a bar of 10 is too low, so the text stands on the base line and
    // rises above the bar.
    TRect r = a > 17 ? Rect(0, T - a, Width(), T - a + 18) : Rect(0, T - c.TextHeight(texte), Width(), T);
    c.DrawText(texte, r, DT_RIGHT | DT_SINGLELINE | DT_NOPREFIX);
    // The caption runs up the bar below the grade; a bar too short for it shows none.
    if (a < c.TextWidth(legende) + 18) legende.clear();
  } else {
    // Without a grade there is no bar to limit the text, so the message replaces the caption and
    // skips the length test.
    legende = PageDeCodeVersUTF8(TraduireCleOuDefaut("VclGrapheBarreP", "Pas de note"), kPageDeCode1252);
  }
  if (legende.empty()) return;
  // Text turned by 90 degrees takes its line height as width, hence the centring with the text
  // height.
  const int32_t gauche = (Width() - hauteurTexte) / 2;
  DessinerTexteIncline(c, Rect(gauche, 1, gauche + c.TextHeight(legende), Height() - 1), 0, 0, 90, legende);
}

TLabelMultiNote::TLabelMultiNote(TLumGrapheBarre* graphe, int32_t colonne, int32_t indice)
    : TLabel(nullptr), Colonne(colonne), Indice(indice), graphe_(graphe) {
  SetParent(graphe->Surface());
  SetAutoSize(false);
  Transparent = true;
  ShowAccelChar = false;
}

// Asks for text and colour at each paint instead of using the label's caption, so a repaint is
// enough to show changed data.
void TLabelMultiNote::Paint() {
  const TLumGrapheBarre& g = *graphe_;
  if (!g.SurAccederLibelleRepartition) return;
  TCanvas& c = Canvas();
  const TColor couleur = g.SurAccederCouleurLibelleRepartition
                             ? g.SurAccederCouleurLibelleRepartition(graphe_, Colonne, Indice)
                             : clWindowText;
  PreparerPolice(c, 0, couleur);
  TRect r = ClientRect();
  c.DrawText(g.SurAccederLibelleRepartition(graphe_, Colonne, Indice), r, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
}

TObjetMultiNote::TObjetMultiNote(TLumGrapheBarre* graphe, int32_t colonne, int32_t indice)
    : TObjetGraphe(graphe, colonne, indice), Libelle(new TLabelMultiNote(graphe, colonne, indice)) {}

TObjetMultiNote::~TObjetMultiNote() { delete Libelle; }

void TObjetMultiNote::Paint() {
  const TLumGrapheBarre& g = *graphe_;
  if (!g.SurAccederTrancheMaximale || !g.SurAccederTrancheMinimale || !g.SurAccederEffectifMaximal ||
      !g.SurAccederEffectifTranche || !g.SurAccederMoyenneObjet)
    return;
  TCanvas& c = Canvas();
  c.Brush.Style = bsSolid;
  c.Brush.Color = g.CouleurFondRepartition;
  c.FillRect(ClientRect());
  const int32_t haut = g.SurAccederTrancheMaximale(graphe_, Colonne, Indice);
  const int32_t bas = g.SurAccederTrancheMinimale(graphe_, Colonne, Indice);
  const int32_t maximal = g.SurAccederEffectifMaximal(graphe_, Colonne, Indice);
  // Pixels per counted item, in whole pixels: a width of 40 and a largest count of 8 give 5, so a
  // slice of 3 is 15 long. A largest count below 1 would divide by zero, so the full width is
  // used.
  const int32_t unite = maximal >= 1 ? Width() / maximal : Width();
  const int32_t h = g.HauteurLigne();
  PreparerPolice(c, 0, clWindowText);
  // Rows below the shape are not drawn (and a count of slices from the screen cannot run long).
  for (int32_t i = 0; i < haut - bas && (h <= 0 ? i == 0 : Produit(i, h) < Height()); ++i) {
    const int32_t y = i * h;
    if (i > 0) TracerTrait(c, {0, y}, {Width(), y}, clSilver, 1);
    // Rows go down the screen while slices are numbered upwards: with `haut` at 20, row 0 shows
    // slice 19.
    const int32_t n = g.SurAccederEffectifTranche(graphe_, Colonne, haut - i - 1, Indice);
    // A negative count gives an empty bar, and one above the announced maximum stops at the
    // shape's edge.
    const int32_t longueur = std::clamp(Produit(std::max(n, 0), unite), 0, Width());
    c.Brush.Style = bsSolid;
    c.Brush.Color = g.CouleurBarresRepartition;
    c.FillRect(Rect(0, y + 1, longueur, y + h - 1));
    // An empty slice keeps its row but shows no figure.
    if (n == 0) continue;
    c.Brush.Style = bsClear;
    // The number starts inside the bar and may run past its end, which DT_NOCLIP permits; a short
    // bar still shows its whole count.
    TRect r = Rect(2, y + 1, longueur + 10, y + h - 1);
    const std::string texte = std::to_string(n);
    const int32_t d = (r.Height() - c.TextHeight(texte)) / 2;
    // In a row too low for the text, the overhang is shared between top and bottom: 10 pixels for
    // a text of 14 gives d = -2, so the text moves up by 2.
    if (d < 1) OffsetRect(r, 0, d);
    c.DrawText(texte, r, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
  }
}

TObjetMoyenneObjet::TObjetMoyenneObjet(TLumGrapheBarre* graphe, int32_t colonne, int32_t indice)
    : TObjetGraphe(graphe, colonne, indice), Libelle(NouveauLibelleSurface(graphe)) {}

TObjetMoyenneObjet::~TObjetMoyenneObjet() { delete Libelle; }

void TObjetMoyenneObjet::Paint() {
  const TLumGrapheBarre& g = *graphe_;
  // A mark without a grade still has bounds on the surface, so the test is repeated here to leave
  // it blank.
  if (!g.SurAccederMoyenneObjet || !EstNoteGraphe(g.SurAccederMoyenneObjet(graphe_, Colonne, Indice))) return;
  const int32_t milieu = Height() / 2;
  TracerTrait(Canvas(), {0, milieu}, {Width(), milieu}, g.CouleurMoyenneObjet, 3);
}

TObjetMoyenneFond::TObjetMoyenneFond(TLumGrapheBarre* graphe, int32_t colonne) : TObjetGraphe(graphe, colonne, 0) {
  // The band spans the whole column and must lie behind the bars and histograms. Its two labels
  // are created after this and stay out of the move.
  SendToBack();
  Libelle = NouveauLibelleSurface(graphe);
  Valeur = NouveauLibelleSurface(graphe);
}

TObjetMoyenneFond::~TObjetMoyenneFond() {
  delete Valeur;
  delete Libelle;
}

void TObjetMoyenneFond::Paint() {
  const TLumGrapheBarre& g = *graphe_;
  if (!g.SurAccederMoyenneFond || !EstNoteGraphe(g.SurAccederMoyenneFond(graphe_, Colonne))) return;
  const int32_t milieu = Height() / 2;
  TracerTrait(Canvas(), {0, milieu}, {Width(), milieu}, g.CouleurMoyenneFond, 3);
}

// ---------------------------------------------------------------- the graph
TLumGrapheBarre::TLumGrapheBarre(TComponent* AOwner) : TCustomPanel(AOwner) {
  SetBevelOuter(bvNone);
  // These panels are owned by the graph, unlike the labels and shapes placed on them.
  auto panneau = [this](TWinControl* parent, TColor couleur) {
    auto* p = new TPanel(this);
    p->SetParent(parent);
    p->SetBevelOuter(bvNone);
    p->SetColor(couleur);
    return p;
  };
  titres_ = panneau(this, clBtnFace);
  echelle_ = panneau(this, clBtnFace);
  zone_ = panneau(this, clWindow);
  // Child of zone_, which clips it: scrolling gives the surface a negative position inside the
  // zone.
  surface_ = panneau(zone_, clWhite);
  barreH_ = new TScrollBar(this);
  barreH_->SetParent(this);
  barreH_->SetKind(sbHorizontal);
  barreV_ = new TScrollBar(this);
  barreV_->SetParent(this);
  barreV_->SetKind(sbVertical);
  // Disposer sets the bar's range and position itself; the flag keeps such a change from placing
  // the panels while the layout is half computed.
  barreH_->OnChange = [this](TComponent*) {
    if (!enDisposition_) Placer();
  };
  barreV_->OnChange = [this](TComponent*) {
    if (enDisposition_) return;
    // The first row is stored because Disposer restores the vertical position from it. The
    // horizontal position is read from its bar by Placer.
    premiereLigne_ = barreV_->Position();
    Placer();
  };
  RecreerLibellesLignes();
  SetBounds(0, 0, 400, 300);
  Disposer();
}

TLumGrapheBarre::~TLumGrapheBarre() {
  // The objects and labels stand on the graph's panels: they go while the panels still live.
  for (auto it = objets_.rbegin(); it != objets_.rend(); ++it) LibererObjets(*it);
  objets_.clear();
  while (!colonnes_.empty()) colonnes_.pop_back();
  for (auto it = libellesLignes_.rbegin(); it != libellesLignes_.rend(); ++it) delete *it;
  libellesLignes_.clear();
}

// Any style other than bsSingle is taken as no border. A new layout follows because the scroll
// bars are shifted by the border's width.
void TLumGrapheBarre::SetBorderStyle(TBorderStyle b) {
  SetWindowBorder(b == bsSingle ? bsSingle : bsNone);
  Disposer();
}

// Full height of the scale, hidden rows included. Objects are placed from it: a value lies at this
// height minus its bar height, since y grows downwards.
int32_t TLumGrapheBarre::HauteurEchelle() const { return Produit(hauteurLigne_, nombreLignes_); }

void TLumGrapheBarre::Resize() {
  TCustomPanel::Resize();
  Disposer();
}

TLabel* TLumGrapheBarre::NouveauLibelle(TWinControl* parent) {
  auto* l = new TLabel(nullptr);
  l->SetParent(parent);
  l->SetAutoSize(false);
  l->Alignment = taRightJustify;
  l->Layout = tlCenter;
  l->ShowAccelChar = false;
  l->Transparent = true;
  l->ChangeFont([](TFont& f) { f.Name = "Arial"; });
  return l;
}

// One label more than there are rows, because both ends of the scale are marked: 20 rows have 21
// labels.
void TLumGrapheBarre::RecreerLibellesLignes() {
  for (auto it = libellesLignes_.rbegin(); it != libellesLignes_.rend(); ++it) delete *it;
  libellesLignes_.clear();
  for (int32_t i = 0; i <= nombreLignes_; ++i) libellesLignes_.push_back(NouveauLibelle(echelle_));
}

// Leaves the entry empty but usable: with the pointer reset and the lists cleared,
// ReconstruireObjets can fill it again.
void TLumGrapheBarre::LibererObjets(TColonneGraphe& o) {
  delete o.MoyenneFond;
  o.MoyenneFond = nullptr;
  for (auto* m : o.Moyennes) delete m;
  for (auto* r : o.Repartitions) delete r;
  for (auto* n : o.Notes) delete n;
  o.Moyennes.clear();
  o.Repartitions.clear();
  o.Notes.clear();
}

// Negative counts become 0 and an unchanged count does nothing. Added columns get labels but no
// bars: ReconstruireObjets has to be called to create those.
void TLumGrapheBarre::DefinirNombreColonnes(int32_t n) {
  n = std::max(n, 0);
  const int32_t avant = NombreColonnes();
  if (n == avant) return;
  // Called before any change with the new count, so the host can adjust its data before the layout
  // below starts asking for it.
  if (SurChangementNombreColonnes) SurChangementNombreColonnes(this, n);
  // Objects of a column that no longer exists would paint asking about it.
  while (static_cast<int32_t>(objets_.size()) > n) {
    LibererObjets(objets_.back());
    objets_.pop_back();
  }
  while (NombreColonnes() > n) colonnes_.pop_back();
  while (NombreColonnes() < n) {
    const int32_t numero = NombreColonnes();
    auto colonne = std::make_unique<TObjetColonne>(numero, NouveauLibelle(titres_));
    colonne->Largeur = LargeurColonne;
    colonne->Gauche = numero == 0 ? 0 : colonnes_.back()->Gauche + colonnes_.back()->Largeur;
    colonnes_.push_back(std::move(colonne));
  }
  Disposer();
}

// Zero or a negative count is ignored. The control also goes back to 400 by 300 at the origin, so
// a caller that wants another size must set it afterwards.
void TLumGrapheBarre::DefinirNombreLignes(int32_t n) {
  if (n <= 0) return;
  nombreLignes_ = n;
  if (n < nombreLignesVisibles_) hauteurLigne_ = zone_->Height() / n;
  RecreerLibellesLignes();
  SetBounds(0, 0, 400, 300);
  Disposer();
}

void TLumGrapheBarre::DefinirNombreLignesVisibles(int32_t n) {
  if (n <= 0) return;
  nombreLignesVisibles_ = n;
  nombreLignesVisiblesMaximal_ = std::max(nombreLignesVisiblesMaximal_, n);
  hauteurLigne_ = zone_->Height() / n;
  // This floor only goes down. If it was higher, a zone of 300 with 20 visible rows sets it to 15,
  // and going back to 10 rows leaves it at 15. Disposer never makes rows lower than it.
  hauteurLigneMinimale_ = std::min(hauteurLigneMinimale_, hauteurLigne_);
  Disposer();
}

// Brings each column's objects to the counts given by the host. Existing objects are kept and only
// the end of each list grows or shrinks, so indices remain equal to positions.
void TLumGrapheBarre::ReconstruireObjets() {
  if (!SurAccederNombreObjets) return;
  // This can only add entries: DefinirNombreColonnes has already freed and removed those beyond
  // the last column. Shrinking here would lose the objects they point to.
  objets_.resize(colonnes_.size());
  for (int32_t k = 0; k < NombreColonnes(); ++k) {
    TColonneGraphe& o = objets_[k];
    int32_t notes = 0, repartitions = 0;
    SurAccederNombreObjets(this, k, notes, repartitions);
    notes = std::max(notes, 0);
    repartitions = std::max(repartitions, 0);
    auto ajuster = [&](auto& liste, int32_t nombre, auto creer) {
      while (static_cast<int32_t>(liste.size()) > nombre) {
        delete liste.back();
        liste.pop_back();
      }
      while (static_cast<int32_t>(liste.size()) < nombre) liste.push_back(creer(static_cast<int32_t>(liste.size())));
    };
    ajuster(o.Notes, notes, [&](int32_t i) { return new TObjetNote(this, k, i); });
    ajuster(o.Repartitions, repartitions, [&](int32_t i) { return new TObjetMultiNote(this, k, i); });
    // Same count as the histograms, which lets PlacerObjets use one index for both lists.
    ajuster(o.Moyennes, repartitions, [&](int32_t i) { return new TObjetMoyenneObjet(this, k, i); });
    if (AvecMoyenneFond && !o.MoyenneFond) o.MoyenneFond = new TObjetMoyenneFond(this, k);
    if (!AvecMoyenneFond && o.MoyenneFond) {
      delete o.MoyenneFond;
      o.MoyenneFond = nullptr;
    }
  }
  Disposer();
}

// The order matters: widths and row height first, since labels, panels and objects are all placed
// from them. A nested call, such as one from a handler or a resize during layout, returns at once.
void TLumGrapheBarre::Disposer() {
  if (enDisposition_ || !zone_) return;   // (!zone_: a size given while the parts are made)
  enDisposition_ = true;
  // Lowers the flag on every way out, exceptions included; left raised, it would block later
  // layouts and scrolling.
  struct TFin {
    bool& drapeau;
    ~TFin() { drapeau = false; }
  } fin{enDisposition_};
  const int32_t W = Width(), H = Height();
  const int32_t b = WindowBorder() == bsSingle ? 4 : 0;

  // Columns, the need of each bar and the row height.
  int32_t total = 0;
  for (auto& c : colonnes_) {
    c->Largeur = std::max(0, SurAccederLargeurColonne ? SurAccederLargeurColonne(this, c->Numero) : LargeurColonne);
    c->Gauche = total;
    total = Somme(total, c->Largeur);
  }
  largeurTotale_ = total;
  // Each layout returns to the first column, here and in the bar's position below, whereas the
  // vertical position is kept.
  premiereColonne_ = 0;
  const bool avecH = total > W - LargeurEchelle;
  // Number of columns to skip at the end of the scroll. With five columns of 100 and 250 pixels
  // available, the rest goes 500, 400, 300, 200, which gives 3.
  int32_t maximumH = 0;
  // The fewest leading columns whose removal lets the others fit.
  for (int32_t reste = total; avecH && reste > W - LargeurEchelle && maximumH < NombreColonnes();)
    reste -= colonnes_[maximumH++]->Largeur;
  const int32_t s = avecH ? EpaisseurBarre : 0;
  const bool avecV = nombreLignesVisibles_ < nombreLignes_;
  const int32_t v = avecV ? EpaisseurBarre : 0;
  // Rows that share the height. With 300 pixels, titles of 40 and a scroll bar of 13, 12 rows get
  // 247 / 12 = 20 pixels each, unless the floor is higher.
  const int32_t m = std::min(nombreLignes_, nombreLignesVisibles_);
  if (m > 0) {
    // Rows fill the height, never lower than the smallest height computed so far (a graph
    // made smaller again gets smaller rows, down to that height).
    hauteurLigne_ = std::max((H - HauteurTitres - s) / m, hauteurLigneMinimale_);
  }

  // Scroll bars.
  barreH_->SetVisible(avecH);
  barreH_->SetParams(0, 0, maximumH);
  barreH_->SetBounds(0, H - b - EpaisseurBarre, W - b - v, EpaisseurBarre);
  const int32_t maximumV = std::max(nombreLignes_ - nombreLignesVisibles_, 0);
  // Fewer rows or more visible ones may leave the old position past the end.
  premiereLigne_ = std::clamp(premiereLigne_, 0, maximumV);
  barreV_->SetVisible(avecV);
  barreV_->SetParams(premiereLigne_, 0, maximumV);
  barreV_->SetBounds(W - b - EpaisseurBarre, 0, EpaisseurBarre, H - b - EpaisseurBarre);

  DisposerLibelles();
  zone_->SetBounds(LargeurEchelle, 0, W - LargeurEchelle - v, H - HauteurTitres - s);
  Placer();
  // With no column the surface is 1 pixel wide, so the zone's own caption can be seen.
  zone_->SetCaption(colonnes_.empty() && SurAccederTexteVide ? SurAccederTexteVide(this) : "");
  PlacerObjets();
  surface_->Invalidate();
  // Runs last, when all bounds are set, but with the flag still raised: a call to Disposer from
  // this handler has no effect.
  if (SurPostDisposition) SurPostDisposition(this);
}

// Titles follow only the horizontal scroll, the scale only the vertical one, and the surface both,
// which keeps the three aligned. It relies on the totals and row height left by Disposer.
void TLumGrapheBarre::Placer() {
  const int32_t W = Width(), H = Height();
  const int32_t s = barreH_->Visible() ? EpaisseurBarre : 0;
  int32_t c = 0;
  if (!colonnes_.empty()) {
    const int32_t p = barreH_->Visible() ? barreH_->Position() : 0;
    if (p == barreH_->Max() && p > 0) {
      // At the end, the last column ends at the right edge.
      premiereColonne_ = p - 1;
      // With a total of 500, a scale of 30 and a width of 280, the shift is 501 + 30 - 280 = 251:
      // the 501-pixel surface then shows its last 250 pixels when there is no vertical bar.
      c = largeurTotale_ + 1 + LargeurEchelle - W;
    } else {
      premiereColonne_ = std::clamp(p, 0, NombreColonnes() - 1);
      c = colonnes_[premiereColonne_]->Gauche;
    }
  }
  const int32_t haut = -Produit(hauteurLigne_, premiereLigne_);
  titres_->SetBounds(LargeurEchelle - c, H - HauteurTitres - s, largeurTotale_ + 1, HauteurTitres);
  // At least as tall as the control, so a short scale still fills the strip.
  echelle_->SetBounds(0, haut, LargeurEchelle, std::max(HauteurEchelle(), H));
  surface_->SetBounds(-c, haut, largeurTotale_ + 1, Somme(HauteurEchelle(), 1));
}

void TLumGrapheBarre::DisposerLibelles() {
  const int32_t t = AvecTitresColonnes ? 1 : 0;
  const int32_t taille = DonnerTaillePoliceAjustee(*this, "Arial", 0, "FRANCAIS", 7, 9);
  // With titles shown, names keep the upper half: a height of 40 gives 19, against 39 without
  // titles.
  const int32_t hauteurLibelle = HauteurTitres / (1 + t) - 1;
  for (auto& colonne : colonnes_) {
    const int32_t k = colonne->Numero;
    const int32_t nombre =
        std::max(0, SurAccederNombreLibellesObjets ? SurAccederNombreLibellesObjets(this, k) : 1);
    auto& libelles = colonne->Libelles;
    while (static_cast<int32_t>(libelles.size()) > nombre) {
      delete libelles.back();
      libelles.pop_back();
    }
    while (static_cast<int32_t>(libelles.size()) < nombre) libelles.push_back(NouveauLibelle(titres_));
    for (int32_t i = 0; i < nombre; ++i) {
      TLabel* l = libelles[i];
      const std::string texte = SurAccederLibelleObjet ? SurAccederLibelleObjet(this, k, i) : "";
      // One pixel less than the width leaves a gap between neighbouring labels.
      const int32_t a = (SurAccederLargeurLibelleObjet ? SurAccederLargeurLibelleObjet(this, k, i) : colonne->Largeur) - 1;
      // The search restarts from the common size at each layout, so a name that was reduced grows
      // again when its column widens.
      const int32_t tailleLibelle = TailleQuiTient(l->Font(), texte, taille, a);
      l->ChangeFont([&](TFont& f) {
        f.SetSize(tailleLibelle);
        if (SurAccederCouleurTexteObjet) f.Color = SurAccederCouleurTexteObjet(this, k, i);
      });
      if (SurAccederCouleurLibelleObjet) {
        l->Transparent = false;
        l->SetColor(SurAccederCouleurLibelleObjet(this, k, i));
      }
      l->SetCaption(texte);
      // A name still too wide at the smallest size is aligned left, so that its beginning stays
      // readable.
      l->Alignment = LargeurTexte(l->Font(), l->Caption()) > a ? taLeftJustify : taCenter;
      const int32_t gauche = SurAccederPositionLibelleObjet
                                 ? SurAccederPositionLibelleObjet(this, k, i, hauteurLibelle, a)
                                 : colonne->Gauche;
      l->SetBounds(gauche, 0, a, hauteurLibelle);
    }
    TLabel* titre = colonne->Titre;
    titre->SetVisible(AvecTitresColonnes);
    if (!AvecTitresColonnes) continue;
    int32_t largeur = colonne->Largeur - 1;
    if (SurAccederGroupeColonne) {
      // The first column of a group carries the title over the whole group.
      const int32_t groupe = SurAccederGroupeColonne(this, k);
      // A group is named by the number of its first column, and its columns must be adjacent. If
      // columns 2, 3 and 4, each 50 wide, all answer 2, column 2 gets 49 + 50 + 50 = 149.
      if (groupe == k) {
        for (int32_t j = k + 1; j < NombreColonnes() && SurAccederGroupeColonne(this, j) == groupe; ++j)
          largeur += colonnes_[j]->Largeur;
      } else {
        // The other columns of the group get an empty title, leaving the room to the first one.
        largeur = 0;
      }
    }
    const TColor fond = SurAccederCouleurTitreColonne ? SurAccederCouleurTitreColonne(this, k, 0) : clSilver;
    titre->Transparent = false;
    titre->SetColor(fond);
    const std::string texteTitre = SurAccederTitreColonne ? SurAccederTitreColonne(this, k, 0) : "";
    const int32_t tailleTitre = TailleQuiTient(titre->Font(), texteTitre, taille, largeur);
    titre->ChangeFont([&](TFont& f) {
      f.SetSize(tailleTitre);
      f.Color = DonnerCouleurTexteContrastee(fond);
    });
    titre->SetCaption(texteTitre);
    titre->Alignment = LargeurTexte(titre->Font(), titre->Caption()) > colonne->Largeur ? taLeftJustify : taCenter;
    titre->SetBounds(colonne->Gauche + 1, HauteurTitres / 2 - 1, largeur, HauteurTitres / 2);
  }

  // Row labels: one height for all, the largest at which "+10" fits the strip and the row.
  const int32_t h = DonnerHauteurPoliceAjustee("Arial", fsBold, "+10", 13, 30, hauteurLigne_, LargeurEchelle);
  TBitmap mesure(1, 1);
  mesure.Canvas().Font.Name = "Arial";
  // A negative height sets the size of the characters themselves, without the leading; the line
  // height is therefore measured separately.
  mesure.Canvas().Font.Height = -h;
  // A label is as high as its text's line, so no glyph is cut, and 2 pixels narrower than the
  // strip, so its last figure stays clear of the drawing area.
  const int32_t hauteurTexte = std::max(hauteurLigne_, mesure.Canvas().TextHeight("0"));
  // Lowest top a label may take without leaving the strip; never negative, even when the text is
  // taller than the strip.
  const int32_t basEchelle = std::max(0, std::max(Somme(HauteurEchelle(), 1), Height()) - hauteurTexte);
  for (int32_t i = 0; i < static_cast<int32_t>(libellesLignes_.size()); ++i) {
    TLabel* l = libellesLignes_[i];
    l->ChangeFont([h](TFont& f) { f.Height = -h; });
    // Centred on its row's line, the first and the last kept inside the strip.
    l->SetBounds(0, std::clamp(Produit(i, hauteurLigne_) - hauteurTexte / 2, 0, basEchelle), LargeurEchelle - 2,
                 hauteurTexte);
    l->SetCaption(SurAccederLibelleLigne && !colonnes_.empty() ? SurAccederLibelleLigne(this, i) : "");
  }
}

// Places the bars and histograms of each column first, then the labels around them. A label once
// placed becomes an obstacle for the next, so earlier ones have the better places: histogram
// captions and averages, then the band's texts.
void TLumGrapheBarre::PlacerObjets() {
  const int32_t T = HauteurEchelle();
  const int32_t h = hauteurLigne_;
  // Distance from the top of the surface to the value's line; 0 without a grade, where callers
  // hide the label or the paint draws nothing.
  auto hauteurValeur = [&](const TNoteMot note) { return EstNoteGraphe(note) ? T - HauteurBarreNote(note, h) : 0; };
  // Used only to measure text with each label's font.
  TBitmap mesure(1, 1);
  // A label's font and text; answers its size.
  auto preparer = [&](TLabel* l, const std::string& texte, TFontStyles style, TColor couleur, int32_t hauteur) {
    l->ChangeFont([&](TFont& f) {
      f = TFont();
      f.Name = "Arial";
      f.Style = style;
      f.Color = couleur;
      if (hauteur) f.Height = hauteur;
    });
    l->SetCaption(texte);
    mesure.Canvas().Font = l->Font();
    return TPoint{mesure.Canvas().TextWidth(texte) + 2, mesure.Canvas().TextHeight(texte.empty() ? "0" : texte)};
  };
  // Both limits are needed: columns may have been added since the objects were last rebuilt.
  for (int32_t k = 0; k < static_cast<int32_t>(objets_.size()) && k < NombreColonnes(); ++k) {
    const TObjetColonne& colonne = *colonnes_[k];
    TColonneGraphe& o = objets_[k];
    const int32_t nb = static_cast<int32_t>(o.Notes.size()), nh = static_cast<int32_t>(o.Repartitions.size());
    // A column of 100 with two bars and one histogram gives (100 - 8) / 3 = 30 per slot: lefts at
    // 5, 35 and 65 from the column, each 28 wide. The lower bound of 1 avoids dividing by zero in
    // an empty column.
    const int32_t place = std::max(0, colonne.Largeur - 2 * MargeColonne) / std::max(1, nb + nh);
    auto gauche = [&](int32_t i) { return colonne.Gauche + MargeColonne + i * place + 1; };
    const int32_t largeur = std::max(0, place - 2);
    // What the labels must leave visible: the bars' filled parts and the histograms.
    std::vector<TRect> obstacles;
    for (int32_t i = 0; i < nb; ++i) {
      o.Notes[i]->SetBounds(gauche(i), 0, largeur, T);
      o.Notes[i]->Cursor = CurseurNote;
      const TNoteMot note = SurAccederNote ? SurAccederNote(this, k, i) : 0xFFFF;
      if (EstNoteGraphe(note)) obstacles.push_back(Rect(gauche(i), T - HauteurBarreNote(note, h), gauche(i) + largeur, T));
    }
    // The list covers one column, so labels are not compared with those of its neighbours.
    auto placer = [&](TLabel* l, TRect r) {
      Degager(r, obstacles, T - r.Height());
      l->SetBoundsRect(r);
      l->BringToFront();
      obstacles.push_back(r);
    };
    for (int32_t j = 0; j < nh; ++j) {
      int32_t bas = SurAccederTrancheMinimale ? SurAccederTrancheMinimale(this, k, j) : 0;
      int32_t haut = SurAccederTrancheMaximale ? SurAccederTrancheMaximale(this, k, j) : nombreLignes_;
      // `haut` is limited first because it then bounds `bas`; the height is thus never negative.
      haut = std::clamp(haut, 0, nombreLignes_);
      bas = std::clamp(bas, 0, haut);
      // With T = 400, rows of 20 and slices from 5 to 15, the histogram starts at 400 - 300 = 100
      // and is 200 high.
      const int32_t dessus = T - Produit(haut, h);
      o.Repartitions[j]->SetBounds(gauche(nb + j), dessus, largeur, Produit(haut - bas, h));
      obstacles.push_back(o.Repartitions[j]->BoundsRect());
      const int32_t y = SurAccederMoyenneObjet ? hauteurValeur(SurAccederMoyenneObjet(this, k, j)) : 0;
      // Centred on the value, since Paint draws the line at mid-height.
      o.Moyennes[j]->SetBounds(gauche(nb + j), y - HauteurMoyenne / 2, largeur, HauteurMoyenne);
      o.Moyennes[j]->BringToFront();
    }
    // A second pass, so that every histogram of the column is already an obstacle when the first
    // label looks for its place.
    for (int32_t j = 0; j < nh; ++j) {
      const TRect r = o.Repartitions[j]->BoundsRect();
      // The caption is 15 high and ends 1 pixel above the histogram. Against the top it would
      // cover the histogram, and Degager then finds it another place.
      placer(o.Repartitions[j]->Libelle, Rect(r.Left, std::max(0, r.Top - 16), r.Right, std::max(0, r.Top - 16) + 15));
      const TNoteMot moyenne = SurAccederMoyenneObjet ? SurAccederMoyenneObjet(this, k, j) : 0xFFFF;
      TLabel* l = o.Moyennes[j]->Libelle;
      l->SetVisible(EstNoteGraphe(moyenne));
      if (!EstNoteGraphe(moyenne)) continue;
      const TPoint t = preparer(l, TexteNoteGraphe(moyenne), fsBold, CouleurMoyenneObjet, 0);
      const int32_t y = hauteurValeur(moyenne) - t.Y - 2;
      // At least as wide as the slot, wider if the figure needs it.
      placer(l, Rect(r.Left, std::max(0, y), r.Left + std::max(t.X, largeur), std::max(0, y) + t.Y));
    }
    if (o.MoyenneFond) {
      const TNoteMot moyenne = SurAccederMoyenneFond ? SurAccederMoyenneFond(this, k) : 0xFFFF;
      const int32_t y = hauteurValeur(moyenne);
      o.MoyenneFond->SetBounds(colonne.Gauche + 1, y - HauteurMoyenne / 2, std::max(0, colonne.Largeur - 1),
                               HauteurMoyenne);
      const bool visible = EstNoteGraphe(moyenne) && SurAccederLibelleMoyenneFond;
      o.MoyenneFond->Libelle->SetVisible(visible);
      o.MoyenneFond->Valeur->SetVisible(visible);
      if (visible) {
        // The label over the value, just above the band's line.
        const TPoint a = preparer(o.MoyenneFond->Libelle, SurAccederLibelleMoyenneFond(this, k), fsBold,
                                  CouleurMoyenneFond, 11);
        const TPoint b = preparer(o.MoyenneFond->Valeur, TexteNoteGraphe(moyenne), fsBold, CouleurValeurMoyenneFond, 0);
        const int32_t hauteur = a.Y + b.Y, large = std::max(a.X, b.X);
        // From the column's left, else from a slot's left, the first place clear of everything.
        std::vector<int32_t> departs = {colonne.Gauche + 2};
        for (int32_t i = 0; i < nb + nh; ++i) departs.push_back(gauche(i));
        TRect r;
        for (int32_t x : departs) {
          // Moves a start to the left when the texts would pass the column's right edge, but never
          // before the column's own left.
          x = std::min(x, std::max(colonne.Gauche + 2, colonne.Gauche + colonne.Largeur - large));
          TRect essai = Rect(x, std::max(0, y - hauteur - 2), x + large, std::max(0, y - hauteur - 2) + hauteur);
          Degager(essai, obstacles, T - hauteur);
          // The first start is not altered by the limit above, so `r` is set on the first pass and
          // serves as the fallback. A later start replaces it only if it is free of obstacles.
          if (x == departs.front() || !Recouvre(essai, obstacles)) r = essai;
          if (!Recouvre(r, obstacles)) break;
        }
        o.MoyenneFond->Libelle->SetBounds(r.Left, r.Top, a.X, a.Y);
        o.MoyenneFond->Valeur->SetBounds(r.Left, r.Top + a.Y, b.X, b.Y);
        o.MoyenneFond->Libelle->BringToFront();
        o.MoyenneFond->Valeur->BringToFront();
        obstacles.push_back(r);
      }
    }
  }
}

}  // namespace korvale
