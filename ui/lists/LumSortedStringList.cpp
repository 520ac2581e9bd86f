/*
 * Puts a strip with up to two draggable sort cursors above an inner list and turns their moves
 * into sort requests. It does not sort: a drop goes through DefinirColonneParNom and
 * DefinirColonne to TriModifie, which settles both cursors and raises SurTrierColonnes or
 * SurInverserTri for the owner. changes_ gathers the numbers of the moved cursors until a request
 * goes out, and depotUtilisateur_ tells a user's drop from a move by code. Disposer lays
 * everything out and puts the cursors back over their columns when those shift.
 */
#include "ui/lists/LumSortedStringList.h"

#include <algorithm>

#include "toolkit/ui/Forms.h"
#include "toolkit/ui/Images.h"
#include "ui/entry/ChampsSaisie.h"

namespace korvale {

namespace {

// The two cursors' arrows, drawn once and kept as the named resources the cursors load.
TOctets DessinerFleche(TColor couleur) {
  TPngImage image;
  image.SetSize(11, 9);
  // Zero pixels leave the area around the triangle transparent; Modified follows because ScanLine
  // gives direct access to the image's memory.
  for (int32_t y = 0; y < 9; ++y) std::fill_n(static_cast<uint32_t*>(image.ScanLine(y)), 11, 0u);
  image.Modified();
  TCanvas& c = image.Canvas();
  c.Pen.Color = clBlack;
  c.Brush.Style = bsSolid;
  c.Brush.Color = couleur;
  c.Polygon({{0, 0}, {10, 0}, {5, 8}});
  return image.SaveToBytes();
}

void EnregistrerFleches() {
  if (!TrouverRessource("CURSEURTRI1")) EnregistrerRessource("CURSEURTRI1", DessinerFleche(clNavy));
  if (!TrouverRessource("CURSEURTRI2")) EnregistrerRessource("CURSEURTRI2", DessinerFleche(clTeal));
}

}  // namespace

// ---------------------------------------------------------------- TCurseurTri
TCurseurTri::TCurseurTri(TComponent* AOwner, const std::string& nomBitmap, TLumSortedStringList* liste,
                         int32_t numero)
    : TLumCustomPanel(AOwner), Numero(numero), liste_(liste) {
  SetBevelInner(bvNone);
  SetBevelOuter(bvNone);
  SetCaption("");
  EnregistrerFleches();
  Image = new TImage(this);
  Image->SetParent(this);
  Image->Picture().SetGraphic(ChargerImageRessource(nomBitmap));
  Image->Transparent = true;
  Image->AutoSize = true;
  Image->PictureChanged();
  LargeurImage = Image->Picture().Width();
  HauteurImage = Image->Picture().Height();
  Image->OnMouseDown = [this](TComponent*, TMouseButton b, TShiftState, int32_t x, int32_t) { ImageMouseDown(b, x); };
  Image->OnMouseMove = [this](TComponent*, TShiftState, int32_t x, int32_t) { ImageMouseMove(x); };
  Image->OnMouseUp = [this](TComponent*, TMouseButton, TShiftState, int32_t x, int32_t) { ImageMouseUp(x); };
  Image->OnDblClick = [this](TComponent*) {
    // Numero, 1 or 2, doubles as a bit of changes_. Assigning it drops whatever was pending, so a
    // double click names this cursor alone.
    liste_->changes_ = static_cast<TypeTrisChanges>(Numero);
    liste_->TriModifie(this, true, Colonne, Colonne);
  };
  Libelle = new TLabel(this);
  Libelle->SetParent(this);
  Libelle->SetAutoSize(true);
  Libelle->SetCaption("");
  SetTop(1);
}

void TCurseurTri::Resize() {
  TLumCustomPanel::Resize();
  Image->SetBounds(0, (Height() - HauteurImage) / 2, LargeurImage, HauteurImage);
  Libelle->SetLeft(LargeurImage);
  Libelle->SetTop((Height() - Libelle->Height()) / 2);
}

std::string TCurseurTri::DonnerNomColonne() const {
  std::string nom;
  if (Colonne > 0) liste_->Liste()->DonnerNomColonne(Colonne, nom);
  return nom;
}

void TCurseurTri::DefinirLibelle(const std::string& libelle) {
  Libelle->SetCaption(libelle);
  Placer();
}

void TCurseurTri::Placer() {
  if (Colonne == 0) return;
  TLumStringList* l = liste_->Liste();
  const int32_t x = l->DonnerXColonne(DonnerNomColonne());
  const int32_t w = l->DonnerLargeurColonne(Colonne);
  // Centres the arrow on the column, leaving the caption out of the sum: a column at visible x 100
  // and 51 wide puts an 11-pixel arrow at 120.
  const int32_t gauche = liste_->VersVisible(x) + (w - LargeurImage) / 2;
  const int32_t largeur = Libelle->Width() + LargeurImage;
  if (gauche != Left() || largeur != Width()) SetBounds(gauche, Top(), largeur, Height());
}

// Moves the cursor to column number a, or to a substitute when a is hidden or is the column to
// avoid; if none will do, the present column stays. A number outside the grid's columns changes
// nothing.
void TCurseurTri::DefinirColonne(int32_t a) {
  TLumStringList* l = liste_->Liste();
  if (a <= 0 || a > l->DonnerNombreColonnes()) return;
  const int32_t ancienne = Colonne;
  int32_t nouvelle = ancienne;
  auto acceptable = [&](int32_t numero) { return numero > 0 && numero != ColonneAEviter && l->EstColonneVisible(numero); };
  if (acceptable(a)) {
    nouvelle = a;
  } else {
    // The nearest acceptable column in declared order, before it first.
    const int32_t d = l->DonnerPositionDeclareeColonne(a);
    bool trouve = false;
    for (int32_t p = d; p >= 1 && !trouve; --p)
      if (acceptable(l->DonnerColonneAPositionDeclaree(p))) nouvelle = l->DonnerColonneAPositionDeclaree(p), trouve = true;
    for (int32_t p = d; p <= l->DonnerNombreColonnes() && !trouve; ++p)
      if (acceptable(l->DonnerColonneAPositionDeclaree(p))) nouvelle = l->DonnerColonneAPositionDeclaree(p), trouve = true;
  }
  Colonne = nouvelle;
  Placer();
  // Recentring a cursor on its own column after a layout must not ask for a sort, whereas a user's
  // drop there goes on, as it inverts the order.
  if (!liste_->depotUtilisateur_ && nouvelle == ancienne) return;
  liste_->changes_ = static_cast<TypeTrisChanges>(liste_->changes_ | Numero);
  liste_->TriModifie(this, false, ancienne, nouvelle);
}

void TCurseurTri::DefinirColonneParNom(const std::string& nom) {
  // A cursor not yet placed keeps the pending bits: with two cursors in use, placing cursor 1
  // leaves changes_ at 1 without a request, then placing cursor 2 makes it 3 and one request
  // covers both.
  if (Colonne > 0) liste_->changes_ = 0;
  DefinirColonne(liste_->Liste()->DonnerNumeroColonne(nom.substr(0, 30)));
}

void TCurseurTri::ImageMouseDown(TMouseButton b, int32_t x) {
  // A press while an in-place entry is open only ends that entry.
  if (TerminerSaisieEnCours(false) || b != mbLeft) return;
  // Distance from the point pressed to the arrow's middle, added on each move so the arrow does
  // not jump. Pressed at x 8 with a half width of 5, it is -3.
  decalage_ = LargeurImage / 2 - x;
  BringToFront();
  curseurAvant_ = Screen().Cursor;
  Screen().Cursor = crNone;
  glisse_ = true;
}

void TCurseurTri::ImageMouseMove(int32_t x) {
  if (!glisse_) return;
  const int32_t moitie = LargeurImage / 2;
  TLumPanel* panneau = liste_->PanneauTri();
  TLumStringList* l = liste_->Liste();
  const bool defile = l->BarresVisibles() == ssHorizontal || l->BarresVisibles() == ssBoth;
  // The wanted middle of the arrow, computed before any scrolling. A scroll can reach Disposer
  // through OnTopLeftChanged and put the cursor back over its column, so SetLeft has to come last.
  int32_t p = Left() + x + decalage_;
  if (p <= moitie) {
    // At either end the cursor is held inside the strip while the list scrolls one step per move
    // event.
    p = moitie + 1;
    if (defile) l->Perform(WM_HSCROLL, SB_LINELEFT);
  } else if (p - moitie > panneau->Width() - Width()) {
    p = panneau->Width() - Width() + moitie - 1;
    if (defile) l->Perform(WM_HSCROLL, SB_LINERIGHT);
  }
  if (p - moitie != Left()) SetLeft(p - moitie);
}

void TCurseurTri::ImageMouseUp(int32_t x) {
  if (!glisse_) return;
  glisse_ = false;
  Screen().Cursor = curseurAvant_;
  const int32_t moitie = LargeurImage / 2;
  const int32_t largeurPanneau = liste_->PanneauTri()->Width();
  // The pointer itself picks the column here, without decalage_. Once clamped to the strip, it
  // goes through VersNonDefile because the column lookup ignores scrolling.
  int32_t p = Left() + x;
  if (p <= moitie) p = moitie + 1;
  if (p - moitie > largeurPanneau - Width()) p = largeurPanneau - Width() + moitie;
  std::string nom;
  liste_->Liste()->DonnerNomColonneSousX(liste_->VersNonDefile(p), nom);
  liste_->depotUtilisateur_ = true;
  DefinirColonneParNom(nom);
  liste_->depotUtilisateur_ = false;
}

// ---------------------------------------------------------------- TLumSortedStringList
TLumSortedStringList::TLumSortedStringList(TComponent* AOwner) : TCustomControl(AOwner) {
  panneau_ = new TLumPanel(this);
  panneau_->SetParent(this);
  panneau_->SetBevelOuter(bvLowered);
  panneau_->SetCaption("");
  // Installed before the cursors exist, hence the null test. A hidden strip has height 0, and max
  // keeps the cursors' height from becoming -2.
  panneau_->OnResize = [this](TComponent*) {
    for (TCurseurTri* c : {curseur1_, curseur2_})
      if (c) c->SetBounds(c->Left(), 1, c->Width(), std::max(0, panneau_->Height() - 2));
  };
  curseur1_ = new TCurseurTri(this, "CURSEURTRI1", this, 1);
  curseur1_->SetParent(panneau_);
  curseur2_ = new TCurseurTri(this, "CURSEURTRI2", this, 2);
  curseur2_->SetParent(panneau_);
  liste_ = new TLumStringList(this);
  liste_->SetParent(this);
  liste_->SetDefaultMinColWidth(16);
  liste_->SetOptions(static_cast<TListOptions>(liste_->Options() & ~goThumbTracking));
  // Starts at 2 so that SetNombreTris(0) sees a change and really hides the cursors and the strip.
  nombreTris_ = 2;
  SetNombreTris(0);
  SetBounds(Left(), Top(), liste_->ColCount() * liste_->DefaultColWidth(),
            liste_->RowCount() * liste_->DefaultRowHeight());
  liste_->SetAlign(alNone);
  liste_->SetParentColor(true);
  liste_->SetParentFont(true);
  liste_->TabStop = false;
  Relayer();
  SetParentColor(false);
}

TLumSortedStringList::~TLumSortedStringList() {
  // The children go with the control; nothing may lay them out on the way.
  panneau_->OnResize = nullptr;
  // Disposer and Invalidate test liste_, so clearing it keeps them off the list during
  // destruction.
  liste_ = nullptr;
}

void TLumSortedStringList::SetNombreTris(int32_t n) {
  n = std::clamp(n, 0, 2);
  if (n == nombreTris_) return;
  nombreTris_ = n;
  curseur1_->SetVisible(n >= 1);
  curseur2_->SetVisible(n >= 2);
  panneau_->SetVisible(n > 0);
  Disposer();
}

void TLumSortedStringList::Resize() {
  TCustomControl::Resize();
  Disposer();
}

namespace {
constexpr int32_t HauteurPanneauTriListe = 20;
}  // namespace

TPoint TLumSortedStringList::TailleContenu(int32_t largeurMax, int32_t hauteurMax) const {
  const int32_t tri = panneau_->Visible() ? HauteurPanneauTriListe : 0;
  // The list is measured within what the strip leaves: a limit of 300 becomes 280, and an answer
  // of 150 comes back as 170.
  const TPoint t = liste_->TailleContenu(largeurMax, hauteurMax - tri);
  return {t.X, t.Y + tri};
}

TRect TLumSortedStringList::DonnerEtendueColonnes(const std::string& debut, const std::string& fin) const {
  TRect r = liste_->DonnerEtendueColonnes(debut, fin);
  if (r.Width() <= 0) return r;
  OffsetRect(r, liste_->Left(), liste_->Top());
  return r;
}

// A visible strip takes the top 20 pixels and the list the rest. The cursors are placed last,
// since their positions depend on the list's columns.
void TLumSortedStringList::Disposer() {
  if (!liste_) return;
  const int32_t h = panneau_->Visible() ? HauteurPanneauTriListe : 0;
  panneau_->SetBounds(0, 0, Width(), h);
  liste_->SetBounds(0, h, Width(), std::max(0, Height() - h));
  ReplacerCurseurs();
}

// Gives each placed cursor its own column again: if still visible it is only recentred, if hidden
// the cursor moves to another and goes through TriModifie. ColonneAEviter keeps it off the column
// the other held at the start, and is cleared afterwards because a user may drop there to swap the
// two.
void TLumSortedStringList::ReplacerCurseurs() {
  if (nombreTris_ == 2) {
    const int32_t c1 = curseur1_->Colonne, c2 = curseur2_->Colonne;
    curseur1_->ColonneAEviter = c2;
    curseur2_->ColonneAEviter = c1;
  }
  for (TCurseurTri* c : {curseur1_, curseur2_}) {
    if (c->Colonne > 0) c->DefinirColonne(c->Colonne);
  }
  curseur1_->ColonneAEviter = curseur2_->ColonneAEviter = 0;
}

// Pixels scrolled away: the x of the leftmost scrolling column now shown, less that of the first
// one. LeftCol counts from 0 and positions from 1, hence the + 1. With widths 50, 80, 80, one
// fixed column and LeftCol 2, it is 130 - 50 = 80.
int32_t TLumSortedStringList::Defilement() const {
  std::string gauche, fixe;
  liste_->DonnerNomColonneAPosition(liste_->LeftCol() + 1, gauche);
  liste_->DonnerNomColonneAPosition(liste_->FixedCols() + 1, fixe);
  return liste_->DonnerXColonne(gauche) - liste_->DonnerXColonne(fixe);
}

// Fixed columns do not scroll, so an x left of their limit is the same in both systems. With 80
// pixels scrolled and a limit of 50, 60 becomes 140, and VersVisible takes 140 back to 60.
int32_t TLumSortedStringList::VersNonDefile(int32_t x) const {
  return x < liste_->CalculerLignesEtFixes().LimiteFixeX ? x : x + Defilement();
}

int32_t TLumSortedStringList::VersVisible(int32_t x) const {
  return x < liste_->CalculerLignesEtFixes().LimiteFixeX ? x : x - Defilement();
}

void TLumSortedStringList::DefinirColonneTri(int32_t n, const std::string& nom) {
  if (TCurseurTri* c = Curseur(n)) c->DefinirColonneParNom(nom);
}

std::string TLumSortedStringList::DonnerColonneTri(int32_t n) const {
  const TCurseurTri* c = Curseur(n);
  return c ? c->DonnerNomColonne() : std::string();
}

void TLumSortedStringList::DefinirLibelleTri(int32_t n, const std::string& libelle) {
  if (TCurseurTri* c = Curseur(n)) c->DefinirLibelle(libelle);
}

void TLumSortedStringList::TriModifie(TCurseurTri* curseur, bool doubleClic, int32_t ancienne, int32_t nouvelle) {
  if (nombreTris_ == 0 || (curseur == curseur2_ && nombreTris_ == 1)) return;
  const bool meme = !doubleClic && nouvelle == ancienne;
  bool complet;
  if (nombreTris_ == 2) {
    complet = curseur1_->Colonne > 0 && curseur2_->Colonne > 0;
    TCurseurTri* autre = curseur == curseur2_ ? curseur1_ : curseur2_;
    // With cursor 1 on A and cursor 2 on B, dropping cursor 1 on B sends cursor 2 to A. The nested
    // call has changes_ at 3 and raises the request; the outer one then returns because complet is
    // false.
    if (complet && ancienne > 0 && nouvelle == autre->Colonne && nouvelle != ancienne) {
      // Put on the other's column: the other takes this one's former column, and that move
      // raises the one request for both.
      autre->ColonneAEviter = nouvelle;
      autre->DefinirColonne(ancienne);
      autre->ColonneAEviter = 0;
      complet = false;
    }
  } else {
    complet = curseur1_->Colonne > 0;
  }
  // Returns without clearing changes_, so the bits wait until the cursors in use all have a
  // column.
  if (!complet && !meme) return;
  if (meme && depotUtilisateur_) {
    if (SurInverserTri) SurInverserTri(this, changes_);
  } else if (!meme || doubleClic) {
    if (SurTrierColonnes) SurTrierColonnes(this, changes_);
  }
  // Cleared only after the handlers have received it. The selection is then brought into view,
  // since a sort can move its row.
  changes_ = 0;
  depotUtilisateur_ = false;
  Invalidate();
  liste_->RendreSelectionVisible();
}

void TLumSortedStringList::Invalidate() {
  TCustomControl::Invalidate();
  if (panneau_) panneau_->Invalidate();
  if (liste_) liste_->Invalidate();
}

// ---------------------------------------------------------------- relays
namespace {
// Installs on an inner event a handler calling the control's event with `sender`, or answering
// `defaut` when it is unassigned; `avant` runs first.
template <class R, class... A, class E>
void Relais(std::function<R(TLumCustomAbstractList*, A...)>& interne, E& externe, TComponent* sender, R defaut,
            std::function<void()> avant = {}) {
  // The control's event is captured by reference and read at each call, so a handler assigned
  // after construction is used too. avant runs even when no handler is assigned.
  interne = [&externe, sender, defaut, avant](TLumCustomAbstractList*, A... a) -> R {
    if (avant) avant();
    if (!externe) return defaut;
    return externe(sender, a...);
  };
}
template <class... A, class E>
void Relais(std::function<void(TLumCustomAbstractList*, A...)>& interne, E& externe, TComponent* sender,
            std::function<void()> avant = {}) {
  interne = [&externe, sender, avant](TLumCustomAbstractList*, A... a) {
    if (avant) avant();
    if (externe) externe(sender, a...);
  };
}
}  // namespace

void TLumSortedStringList::Relayer() {
  TLumStringList* l = liste_;
  const std::function<void()> disposer = [this] { Disposer(); };
  Relais(l->OnRowCountChanged, OnRowCountChanged, this);
  // The relays for changes in the columns' places or widths run Disposer first, so the owner's
  // handler finds the cursors already moved.
  Relais(l->OnTopLeftChanged, OnTopLeftChanged, this, disposer);
  Relais(l->OnColWidthsChanged, OnColWidthsChanged, this, disposer);
  Relais(l->SurTailleColonneChangee, SurTailleColonneChangee, this, disposer);
  Relais(l->OnColumnMoved, OnColumnMoved, this, disposer);
  Relais(l->OnRowMoved, OnRowMoved, this);
  Relais(l->SurAfficherInfos, SurAfficherInfos, this);
  Relais(l->SurModification, SurModification, this);
  Relais(l->SurSelection, SurSelection, this);
  Relais(l->SurSuppression, SurSuppression, this);
  Relais(l->SurSauverPointeurs, SurSauverPointeurs, this);
  Relais(l->SurRestaurerPointeurs, SurRestaurerPointeurs, this);
  Relais(l->OnDrawCell, OnDrawCell, this);
  Relais(l->SurAccederAuPremier, SurAccederAuPremier, this, false);
  Relais(l->SurAvancer, SurAvancer, this, false);
  // The five requests share one type, which lets a loop relay them; without a handler the answer
  // is true.
  for (auto [interne, externe] : {std::pair{&l->SurRequeteSelection, &SurRequeteSelection},
                                  std::pair{&l->SurRequeteSuppression, &SurRequeteSuppression},
                                  std::pair{&l->SurRequeteDeplacement, &SurRequeteDeplacement},
                                  std::pair{&l->SurRequeteModification, &SurRequeteModification},
                                  std::pair{&l->SurRequeteCreation, &SurRequeteCreation}})
    Relais(*interne, *externe, this, true);
  Relais(l->SurParseur, SurParseur, this, int32_t{-1});
  Relais(l->OnLumHint, OnLumHint, this, std::string());
  // The editing events work on the inner list: they receive it.
  l->SurContinuerEdition = [this](TLumStringList* s, TListCoord c, TypeToucheDeValidation t, TListCoord& o) {
    // Without a handler the inner list works out the next editing step itself from the validation
    // key.
    if (SurContinuerEdition) SurContinuerEdition(s, c, t, o);
    else o = s->EtapeEditionParDefaut(t);
  };
  l->SurTerminerEdition = [this](TLumStringList* s) {
    if (SurTerminerEdition) SurTerminerEdition(s);
  };
  l->SurTerminerCreation = [this](TLumStringList* s) { return !SurTerminerCreation || SurTerminerCreation(s); };
}

}  // namespace korvale
