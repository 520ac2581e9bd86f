/*
 * Lays printables out on pages recorded as metafiles, then closes each page with its header,
 * footer and watermark. Lancer prepares the target, installs the unit converter, opens the first
 * page and calls Executer, which computes the geometry and runs the printables in turn. Space is
 * handed out one block at a time: DemanderBloc moves a cursor through the content area and locks
 * it until RendreBloc. With several copies per sheet, drawing goes to a sub-page that is repeated
 * over the sheet when the page is closed. The pages and the converter stay alive after a
 * successful run until Terminer or the destructor.
 */
#include "printing/Rapport.h"

#include "foundation/system/Proprietes.h"
#include "toolkit/print/PagesParFeuille.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/Images.h"
#include "printing/CibleRapport.h"
#include "printing/Imprimable.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <numbers>

namespace korvale {

namespace {

// "dd/mm/yyyy hh:mm" of the present moment, local time.
std::string TexteDateHeureRapport() {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  char texte[32];
  std::strftime(texte, sizeof texte, "%d/%m/%Y %H:%M", &local);
  return texte;
}

// a, then " - " and b when both are given.
void JoindreTexteEntete(std::string& a, const std::string& b) {
  // Joining date, page and base in turn leaves no stray separator: without a date the result
  // starts at the page.
  if (a.empty())
    a = b;
  else if (!b.empty())
    a += " - " + b;
}

// Gives the block back, committed, when a scope is left early.
struct TRenduBlocRapport {
  // The caller's pointer is held by reference. RendreBloc sets it to null, so a block already
  // given back is not returned twice.
  TRapport& rapport;
  TBlocImpression*& bloc;
  ~TRenduBlocRapport() {
    if (bloc) rapport.RendreBloc(bloc, false);
  }
};

}  // namespace

// ---------------------------------------------------------------- block

void TBlocImpression::Initialiser(TCanvas* c, const TRect& r) {
  // Until DefinirHauteurLigne is called, one row fills the whole block. The column layout is
  // dropped too, so DefinirColonnes must come after this call.
  canevas = c;
  rect = r;
  largeur = r.Right - r.Left;
  hauteur = r.Bottom - r.Top;
  RAZ();
  hauteurLigne = hauteur;
  colonnes = nullptr;
}

void TBlocImpression::RAZ() {
  lignesComptees = 0;
  hauteurUtilisee = 0;
  hauteurReservee = 0;
}

void TBlocImpression::DefinirHauteurLigne(int32_t h) {
  // -1 gives the row what is left: 500 high, 20 reserved and 180 used make a row of 300.
  hauteurLigne = h == -1 ? hauteur - hauteurReservee - hauteurUtilisee : h;
}

// Rows advanced with compter false take up height but keep the numbering, so the rows after them
// move down under unchanged indexes.
void TBlocImpression::Avancer(int32_t n, bool compter) {
  hauteurUtilisee += n * hauteurLigne;
  if (compter) lignesComptees += n;
}

TRect TBlocImpression::DonnerRectCellules(int32_t ligne, int32_t colonne, int32_t nbLignes,
                                          int32_t nbColonnes) const {
  // Cells span columns colonne .. colonne + nbColonnes - 1 of the layout (to
  // the block's right edge for a negative count); without a layout a cell is
  // the block's width.
  TRect r{rect.Left, 0, rect.Right, 0};
  if (colonnes) {
    r.Left = rect.Left + colonnes->DonnerDecalage(colonne);
    if (nbColonnes >= 0) r.Right = rect.Left + colonnes->DonnerDecalage(colonne + nbColonnes);
  }
  // ligne is an index in the whole numbering, placed relative to the rows already counted. With
  // the block at 100, 40 used, 2 rows counted and rows of 20, row 3 starts at 100 + 40 + 20 = 160.
  r.Top = rect.Top + hauteurUtilisee + (ligne - lignesComptees) * hauteurLigne;
  r.Bottom = r.Top + nbLignes * hauteurLigne;
  return r;
}

void TBlocImpression::DefinirColonnes(TColonnesImprimable* c) {
  colonnes = c;
  // The layout needs the block's width before DonnerRectCellules asks it for offsets. Null returns
  // to cells as wide as the block.
  if (colonnes) colonnes->DefinirLargeurDisponible(largeur);
}

// ---------------------------------------------------------------- distributor

TGrilleCopies TRepartiteurBloc::DonnerGrille(int32_t nombre, bool inverser) const {
  // Up to each count, the smaller and the larger side of the grid.
  static constexpr struct {
    int32_t jusqua, petit, grand;
  } grilles[] = {{1, 1, 1},   {2, 1, 2},   {3, 1, 3},   {4, 2, 2},   {6, 2, 3},   {8, 2, 4},
                 {9, 3, 3},   {10, 2, 5},  {12, 3, 4},  {15, 3, 5},  {16, 4, 4},  {18, 3, 6},
                 {20, 4, 5},  {25, 5, 5},  {36, 6, 6},  {49, 7, 7},  {64, 8, 8}};
  // The first entry large enough wins: 7 copies take the 2 by 4 grid of 8. Counts outside 2 to 64
  // keep the default grid.
  TGrilleCopies g;
  if (nombre >= 2 && nombre <= 64)
    for (const auto& l : grilles)
      if (nombre <= l.jusqua) {
        g = {l.petit, l.grand};
        break;
      }
  // PreparerPage divides the width by premier and the height by second. Two copies are therefore
  // stacked in portrait (1, 2) and side by side in landscape (2, 1).
  if (inverser) std::swap(g.premier, g.second);
  return g;
}

// These are the counts that fill their grid exactly; they must follow the table in DonnerGrille.
std::vector<uint8_t> TRepartiteurBloc::DonnerNombresComplets() const {
  return {1, 2, 3, 4, 6, 8, 9, 10, 12, 15, 16, 18, 20, 25, 36, 49, 64};
}

// ---------------------------------------------------------------- report

TRapport::TRapport() = default;

// The report owns its registered printables, so they must be created with new. One deleted earlier
// has left the list and is not deleted again.
TRapport::~TRapport() {
  // Each printable unregisters itself when freed: walk a copy.
  const std::vector<TImprimable*> imprimables = imprimables_;
  for (TImprimable* i : imprimables) delete i;
  imprimables_.clear();
  LibererPages(false);
  LibererConvertisseurCourant();
  canevasSousPage_.reset();
  sousPage_.reset();
}

// A printable registered twice would be printed twice and deleted twice, so the second call is
// ignored.
void TRapport::AjouterImprimable(TImprimable* imprimable) {
  if (std::find(imprimables_.begin(), imprimables_.end(), imprimable) == imprimables_.end())
    imprimables_.push_back(imprimable);
}

void TRapport::RetirerImprimable(TImprimable* imprimable) {
  std::erase(imprimables_, imprimable);
  // The current printable must not stay pointed to once it has left the list.
  if (imprimableCourant_ == imprimable) imprimableCourant_ = nullptr;
}

TImprimable* TRapport::DonnerImprimable(int32_t i) const {
  return i >= 0 && i < static_cast<int32_t>(imprimables_.size()) ? imprimables_[i] : nullptr;
}

int32_t TRapport::DonnerNombrePages() const {
  return modePage_ == 0 ? static_cast<int32_t>(pages_.size()) : 0;
}

// Pages are numbered from 1, unlike printables, which are indexed from 0; a number out of range
// gives null.
TMetafile* TRapport::DonnerPage(int32_t n) const {
  return n >= 1 && n <= static_cast<int32_t>(pages_.size()) ? pages_[n - 1].get() : nullptr;
}

TCanvas* TRapport::DonnerCanevasPage(int32_t n) const {
  return n >= 1 && n <= static_cast<int32_t>(canevasPages_.size()) ? canevasPages_[n - 1].get() : nullptr;
}

TCanvas* TRapport::DonnerCanevas() const {
  // The sub-page comes first, so printables, header and footer all draw on the single copy without
  // knowing about it.
  if (canevasSousPage_) return canevasSousPage_.get();
  if (modePage_ == 0 && !canevasPages_.empty()) return canevasPages_.back().get();
  return nullptr;
}

void TRapport::ReinitialiserCurseur() {
  // The row starts empty, its bottom equal to its top. A saved bottom of -1 marks that no position
  // is kept for cancelling.
  curseur_ = {contenu_.gauche, contenu_.haut, contenu_.haut};
  curseurSauve_.bas = -1;
}

// Places a block to the right of the last one, or on a new row when asked to or when it does not
// fit. Null with the cursor unmoved means the page has no room left, and it is then up to the
// caller to open a new page. Asking while a block is still out throws.
TBlocImpression* TRapport::DemanderBloc(TSize taille, const TGouttieres* gouttieres, bool nouvelleLigne) {
  if (verrouille_) throw EExceptionImpression(kMsgBlocVerrouille);
  // A first page dropped because its printable printed nothing comes back for
  // the next printable.
  if (modePage_ == 0 && pages_.empty() && cible_) {
    // NouvellePage leaves a first page uninitialised, hence the second call. That one comes back
    // here to ask for a block, but pages_ is no longer empty, so it goes no deeper.
    NouvellePage(true);
    InitialiserPage();
  }
  curseurSauve_ = curseur_;
  const int32_t gh = gouttieres ? gouttieres->DonnerPixels(0) : 0;
  const int32_t gv = gouttieres ? gouttieres->DonnerPixels(1) : 0;
  const int32_t droiteMax = contenu_.gauche + contenu_.largeur;
  const int32_t basMax = contenu_.haut + contenu_.hauteur;
  // Gutters go between blocks, not along the edge. In a width of 200 with a gutter of 10, blocks
  // of 90 take 0 to 90 and 100 to 190; a third would end at 290 and goes to the next row.
  int32_t l = curseur_.x + (curseur_.x > contenu_.gauche ? gh : 0);
  int32_t t = curseur_.haut + (curseur_.haut > contenu_.haut ? gv : 0);
  int32_t r = l + taille.cx, b = t + taille.cy;
  if (!nouvelleLigne && r <= droiteMax && b <= basMax) {
    curseur_.x = r;
    curseur_.bas = std::max(curseur_.bas, b);
  } else {
    l = contenu_.gauche;
    // bas is the lowest bottom in the row, so the new row clears its tallest block.
    t = curseur_.bas + (curseur_.bas > contenu_.haut ? gv : 0);
    r = l + taille.cx;
    b = t + taille.cy;
    if (r > droiteMax || b > basMax) {
      curseurSauve_.bas = -1;
      return nullptr;
    }
    curseur_.x = r;
    // The row's top is kept without its gutter, because the next request adds it again and so
    // lines up with this block.
    curseur_.haut = curseur_.bas;
    curseur_.bas = b;
  }
  TCanvas* canevas = DonnerCanevas();
  if (!canevas) return nullptr;
  // Clipping left by the previous block would cut this one.
  cairo_reset_clip(canevas->Handle());
  bloc_.Initialiser(canevas, Rect(l, t, r, b));
  verrouille_ = true;
  return &bloc_;
}

// Cancelling puts the cursor back where it was before the last DemanderBloc, so the place can be
// used again. Otherwise the page no longer counts as blank.
void TRapport::RendreBloc(TBlocImpression*& bloc, bool annuler) {
  verrouille_ = false;
  if (annuler) {
    curseur_ = curseurSauve_;
  } else {
    curseurSauve_.bas = -1;
    pageVierge_ = false;
  }
  bloc = nullptr;
}

void TRapport::ValiderHauteurBloc(const TBlocImpression& bloc) {
  // A block asked for with a height of 500 at 100 that used only 180 brings the row's bottom back
  // to 280, and the next row follows from there. The bottom is replaced, whatever a neighbour in
  // the row reached.
  curseur_.bas = bloc.rect.Top + bloc.hauteurUtilisee;
}

TSize TRapport::DonnerTailleCellule(int32_t colonnes, int32_t lignes, const TGouttieres& gouttieres) const {
  colonnes = std::max(1, colonnes);
  lignes = std::max(1, lignes);
  // Gutters are taken off before dividing: a width of 1000 in 3 columns with gutters of 20 gives
  // 960 / 3 = 320. The division rounds down, so the cells do not overrun the area.
  return {(contenu_.largeur - gouttieres.DonnerPixels(0) * (colonnes - 1)) / colonnes,
          (contenu_.hauteur - gouttieres.DonnerPixels(1) * (lignes - 1)) / lignes};
}

// ---------------------------------------------------------------- geometry and pages

void TRapport::PreparerPage() {
  // Computes the area left to the printables. The target must be prepared and the converter
  // current, and the page canvas must already exist for the maker line to be measured; Lancer sees
  // to this order.
  TOptionsRapport& o = options_;
  TConvertisseurUnitesImp& conv = ConvertisseurCourant();
  TMargesHautEtBas& espaces = o.EspacesEnteteEtPied;
  // If either space is 0, both are taken from the font sizes. The new values are already pixels,
  // so the unit has to change with them.
  if (espaces.DonnerPixels(1) == 0 || espaces.DonnerPixels(3) == 0) {
    espaces.DefinirHaut(conv.PointsVersPixelsY(o.PoliceEntete.TailleSouhaitee));
    espaces.DefinirBas(conv.PointsVersPixelsY(o.PolicePied.TailleSouhaitee));
    espaces.Unite = impPixel;
  }
  if (!o.AvecEntete()) espaces.DefinirHaut(0);

  const TSize imprimable = cible_->DonnerTailleImprimable();
  contenu_.largeur = imprimable.cx;
  contenu_.hauteur = imprimable.cy;
  const TSize physique = cible_->DonnerTaillePage();
  taillePhysique_ = {static_cast<int32_t>(std::floor(conv.PixelsXVersDixiemesMm(physique.cx))),
                     static_cast<int32_t>(std::floor(conv.PixelsYVersDixiemesMm(physique.cy)))};

  const TGrilleCopies grille = repartiteur_.DonnerGrille(o.CopiesParFeuille, o.Orientation != 0);
  const int32_t largeurPage = physique.cx / grille.premier;
  const int32_t hauteurPage = physique.cy / grille.second;
  // Margins shrink with the copies: 100 pixels become 50 with two across.
  const int32_t mG = o.MargesPage.DonnerPixels(0) / grille.premier;
  const int32_t mD = o.MargesPage.DonnerPixels(2) / grille.premier;
  const int32_t mH = o.MargesPage.DonnerPixels(1) / grille.second;
  const int32_t mB = o.MargesPage.DonnerPixels(3) / grille.second;
  const TMarges& horsZone = cible_->DonnerOptions().MargesNonImprimables;
  const int32_t oG = horsZone.DonnerPixels(0), oH = horsZone.DonnerPixels(1);
  const int32_t oD = horsZone.DonnerPixels(2), oB = horsZone.DonnerPixels(3);
  int32_t w = mD > oD ? largeurPage - mD : largeurPage - oD;
  int32_t h = mB > oB ? hauteurPage - mB : hauteurPage - oB;
  // Drawing starts at the printable corner, not the paper's edge, so only the part of the margin
  // beyond the unprintable strip counts. For a width of 2000, margins of 100 and strips of 40, the
  // area starts at 60 and is 1900 - 40 - 60 = 1800 wide. A margin smaller than the strip gives 0.
  contenu_.gauche = std::max(0, mG - oG);
  contenu_.haut = std::max(0, mH - oH);
  w -= oG + contenu_.gauche;
  h -= oH + contenu_.haut;
  contenu_.largeur = std::min(contenu_.largeur, w);
  contenu_.hauteur = std::min(contenu_.hauteur, h);

  // A sub-page left from before would be chosen by DonnerCanevas below; InitialiserPage creates
  // the new one.
  canevasSousPage_.reset();
  sousPage_.reset();

  // The footer reserves its lines and the maker line's height. No maker text
  // is known to the engine, so that line stays blank.
  int32_t hauteurLigneEditeur = 0;
  if (TCanvas* canevas = DonnerCanevas()) {
    canevas->Font.Height = -conv.PointsVersPixelsY(o.PolicePied.TailleMin >= 1 ? o.PolicePied.TailleMin : 1);
    hauteurLigneEditeur = canevas->TextMetrics().tmHeight;
  }
  // Three lines of 40, a maker line of 15 and a gap of 10 reserve 145 pixels. The footer space
  // from the options is the minimum.
  hauteurPied_ = conv.PointsVersPixelsY(o.PolicePied.TailleSouhaitee) *
                     static_cast<int32_t>(o.LignesPied.size()) * (o.AvecPied ? 1 : 0) +
                 hauteurLigneEditeur * (o.AvecLigneEditeur ? 1 : 0) + o.EcartPied.DonnerPixels(1);
  hauteurPied_ = std::max(hauteurPied_, espaces.DonnerPixels(3));

  const int32_t entete = espaces.DonnerPixels(1);
  contenu_.haut += entete;
  contenu_.hauteur -= entete + hauteurPied_;
  // Kept as the reference for later pages, because page headers and DupliquerSousPage change
  // contenu_.
  zonePage_ = contenu_;
  ReinitialiserCurseur();
}

void TRapport::InitialiserPage() {
  if (options_.CopiesParFeuille > 1) cible_->CreerPage(sousPage_, canevasSousPage_);
  contenu_ = zonePage_;
  ReinitialiserCurseur();
  if (imprimableCourant_) {
    // The printable's page header gets a block over the whole area. What the call leaves in
    // position and taille becomes the content area, and the cursor then restarts inside it.
    TBlocImpression* bloc = DemanderBloc({contenu_.largeur, contenu_.hauteur}, nullptr, false);
    if (bloc) {
      TRenduBlocRapport rendu{*this, bloc};
      TPoint position{contenu_.gauche, contenu_.haut};
      TSize taille{contenu_.largeur, contenu_.hauteur};
      imprimableCourant_->ImprimerEnteteDePage(*bloc, position, taille);
      contenu_ = {position.X, position.Y, taille.cx, taille.cy};
    }
    ReinitialiserCurseur();
  }
  // Set last, since giving the header's block back has just cleared it: a page with only its
  // header still counts as blank.
  pageVierge_ = true;
}

void TRapport::NouvellePage(bool premiere) {
  if (modePage_ != 0) return;
  // The page being left is closed while its canvas is still the last in the list.
  if (!pages_.empty() && !premiere) DessinerEnteteEtPied();
  std::unique_ptr<TMetafile> image;
  std::unique_ptr<TMetafileCanvas> canevas;
  cible_->CreerPage(image, canevas);
  pages_.push_back(std::move(image));
  canevasPages_.push_back(std::move(canevas));
  pageVierge_ = true;
  // The first page is left to the caller, because Lancer opens it before PreparerPage has computed
  // the geometry.
  if (pages_.size() > 1) InitialiserPage();
}

void TRapport::SupprimerDernierePage() {
  // The canvas goes before its picture, which it completes on destruction.
  if (!canevasPages_.empty()) canevasPages_.pop_back();
  if (!pages_.empty()) pages_.pop_back();
}

void TRapport::LibererPages(bool canevasSeulement) {
  // A canvas completes its picture when it goes, so canvases go first.
  canevasPages_.clear();
  if (!canevasSeulement) pages_.clear();
}

void TRapport::DessinerEnteteEtPied() {
  cible_->DebutPage(DonnerNombrePages());
  TCanvas* canevas = DonnerCanevas();
  if (!canevas) return;
  TCanvas& c = *canevas;
  TOptionsRapport& o = options_;
  TConvertisseurUnitesImp& conv = ConvertisseurCourant();
  const int32_t espaceEntete = o.EspacesEnteteEtPied.DonnerPixels(1);
  {
    // The inner scope matters: the font is restored while the canvas still exists.
    // DupliquerSousPage, after the scope, destroys the sub-page canvas that c may refer to.
    struct TPoliceSauvee {
      TCanvas& c;
      TFont police;
      ~TPoliceSauvee() { c.Font = police; }
    } sauvee{c, c.Font};
    // The printable's page header may have reduced contenu_; header and footer are placed from the
    // full area.
    contenu_ = zonePage_;
    if (o.AvecEntete()) {
      if (!o.PoliceEntete.Nom.empty()) c.Font.Name = o.PoliceEntete.Nom;
      if (o.PoliceEntete.TailleSouhaitee > 0) c.Font.Height = -conv.PointsVersPixelsY(o.PoliceEntete.TailleSouhaitee);
      std::string page, date, base;
      if (o.AvecNumPage)
        page = TraduireImpression("ImpressionMecanismePage") + " " +
               std::to_string(cible_->DonnerDocuments().DonnerNombrePagesDocument());
      if (o.AvecDate) date = TexteDateHeureRapport();
      if (o.AvecNomBase) base = o.NomBase;
      std::string droite = date;
      JoindreTexteEntete(droite, page);
      JoindreTexteEntete(droite, base);
      const std::string gauche = o.AvecNomEtablissement ? o.NomEtablissement : std::string();
      // The band is the strip that PreparerPage set aside above the content.
      const TRect bande = Rect(contenu_.gauche, contenu_.haut - espaceEntete, contenu_.gauche + contenu_.largeur,
                               contenu_.haut);
      if (o.Debug) TTraceDebug::DessinerCadreLibelle(c, bande, clBlue, "debug entete");
      TDessinImp::DessinerDeuxTextes(c, bande, droite, gauche, conv.PointsVersPixelsY(o.PoliceEntete.TailleMin),
                                     alVHaut);
    }
    contenu_ = zonePage_;
    const int32_t y = contenu_.haut + contenu_.hauteur + hauteurPied_;
    TDessinImp::AppliquerPolice(c.Font, o.PolicePied.Nom, std::max(1, o.PolicePied.TailleMin));
    c.Font.Color = clBlack;
    if (o.Debug)
      TTraceDebug::DessinerCadre(c, contenu_.gauche, y - hauteurPied_, contenu_.gauche + contenu_.largeur, y,
                                 clLime);
    const int32_t n = static_cast<int32_t>(o.LignesPied.size());
    if (o.AvecPied && n > 0) {
      const int32_t lh = conv.PointsVersPixelsY(o.PolicePied.TailleSouhaitee);
      c.Font.Height = -lh;
      // Lines are stacked up from the bottom: with 3 lines of 40, the first spans y - 120 to y -
      // 80 and the last ends at y.
      for (int32_t i = 0; i < n; ++i)
        TDessinImp::DessinerTexte(c,
                                  Rect(contenu_.gauche, y - lh * (n - i), contenu_.gauche + contenu_.largeur,
                                       y - lh * (n - i - 1)),
                                  o.LignesPied[i], alHGauche, alVCentre, true, ".");
    }
    DessinerFiligrane(c);
  }
  DupliquerSousPage();
}

void TRapport::DessinerFiligrane(TCanvas& c) {
  const std::string& texte = options_.TexteFiligrane;
  if (texte.empty()) return;
  const TFont police = c.Font;
  const int32_t diagonale = static_cast<int32_t>(std::floor(std::hypot(contenu_.largeur, contenu_.hauteur)));
  const int32_t h0 = std::abs(c.Font.Height);
  int32_t hauteur = h0;
  int32_t largeur = TDessinImp::LargeurTexte(c, texte);
  // Enlarges the text until its width plus four times its height reaches the diagonal. The height
  // alone adds 40 per pass, so the loop ends even if the width does not grow.
  while (4 * hauteur + largeur < diagonale) {
    hauteur += 10;
    c.Font.Height = -hauteur;
    largeur = TDessinImp::LargeurTexte(c, texte);
  }
  c.Font.Style = 0;
  // The angle is in tenths of a degree and follows the diagonal: an area of 300 by 400 gives 53
  // degrees, so 530. A width of 0 would divide by zero and takes the vertical, 900.
  const int32_t angle =
      contenu_.largeur > 0
          ? ArrondirImp(std::atan(double(contenu_.hauteur) / contenu_.largeur) * 180 / std::numbers::pi) * 10
          : 900;
  const std::unique_ptr<TFont> inclinee = TDessinImp::CreerPoliceInclinee(c.Font, angle);
  struct TPoliceRemise {
    TCanvas& c;
    TFont police;
    ~TPoliceRemise() { c.Font = police; }
  } remise{c, police};
  remise.police.Height = -h0;
  c.Font = *inclinee;
  const TBrushStyle brosse = c.Brush.Style;
  c.Brush.Style = bsClear;
  c.Font.Color = clBlack;
  c.TextOut(contenu_.gauche, contenu_.haut + contenu_.hauteur - hauteur, TDessinImp::TexteCanevas(texte));
  c.Brush.Style = brosse;
}

void TRapport::DupliquerSousPage() {
  if (!canevasSousPage_) return;
  struct TSousPageLiberee {
    TRapport& r;
    ~TSousPageLiberee() {
      r.canevasSousPage_.reset();
      r.sousPage_.reset();
    }
  } liberee{*this};
  // Copies are cut from the whole printable area, since the sub-page already contains its own
  // margins.
  const TSize imprimable = cible_->DonnerTailleImprimable();
  contenu_.largeur = imprimable.cx;
  contenu_.hauteur = imprimable.cy;
  const TGrilleCopies grille = repartiteur_.DonnerGrille(options_.CopiesParFeuille, options_.Orientation != 0);
  const TSize cellule{contenu_.largeur / grille.premier, contenu_.hauteur / grille.second};
  contenu_.gauche = contenu_.haut = 0;
  ReinitialiserCurseur();
  // With this canvas gone, DonnerCanevas returns the page itself and the blocks below land on the
  // sheet.
  canevasSousPage_.reset();  // completes the sub-page picture
  // Runs until no cell is left, so the grid decides the number of copies: 5 per sheet fill the 6
  // cells of a 2 by 3 grid.
  for (TBlocImpression* bloc = DemanderBloc(cellule, nullptr, false); bloc;
       bloc = DemanderBloc(cellule, nullptr, false)) {
    // Gives the cell back at the end of each pass; the next request would otherwise find the
    // cursor locked and throw.
    TRenduBlocRapport rendu{*this, bloc};
    DessinerPage(bloc->canevas->Handle(), *sousPage_, bloc->rect.Left, bloc->rect.Top);
  }
}

// ---------------------------------------------------------------- running

void TRapport::Executer(bool preparationSeule) {
  PreparerPage();
  bool imprime = false;
  for (int32_t i = 0; i < static_cast<int32_t>(imprimables_.size()); ++i) {
    imprimableCourant_ = imprimables_[i];
    // Waits until the first printable is current, because that one draws the header of the first
    // page.
    if (i == 0) InitialiserPage();
    if (preparationSeule) {
      imprimableCourant_ = nullptr;
      return;
    }
    if (imprimableCourant_->Imprimer()) imprime = true;
  }
  // Reached when every printable reported nothing printed, and also when none is registered.
  if (!imprime) throw EExceptionImpressionAucuneDonnee();
  // NouvellePage closes only the page before it, so the last one is closed here.
  if (modePage_ != 1 || !pages_.empty()) DessinerEnteteEtPied();
}

// The order is fixed: the converter comes from the prepared target, and the geometry needs both
// the converter and a page. Any failure discards the pages, restores the target and passes the
// exception on.
void TRapport::Lancer() {
  try {
    cible_->Preparer();
    DefinirConvertisseurCourant(cible_->CreerConvertisseur());
    NouvellePage(true);
    Executer(false);
  } catch (...) {
    Terminer();
    LibererConvertisseurCourant();
    throw;
  }
}

// Returns the report to its state before a run, including after a failure halfway. Options and
// printables are kept, so Lancer can be called again.
void TRapport::Terminer() {
  verrouille_ = false;
  curseurSauve_.bas = -1;
  canevasSousPage_.reset();
  sousPage_.reset();
  LibererPages(false);
  LibererConvertisseurCourant();
  imprimableCourant_ = nullptr;
  if (cible_) {
    cible_->DonnerDocuments().Vider();
    cible_->Restaurer();
  }
}

bool TRapport::Imprimer() { return cible_->Imprimer(); }

bool TRapport::TraiterException(const Exception& e) { return TGestionnaireExceptionImpression::TraiterException(e); }

// ---------------------------------------------------------------- progress

void TRapport::InitialiserProgression(int32_t maximum) {
  if (progression_) progression_->Reinitialiser(maximum);
}

void TRapport::ProgresserEtVerifier(int32_t pas) {
  if (!progression_) return;
  // The exception unwinds the printable that is running and reaches Lancer, which cleans up.
  if (progression_->EstInterrompu()) throw EExceptionImpressionInterruption(kMsgInterruptionImpression);
  progression_->Avancer(pas);
  // Lets the interrupt button receive its click; the answer is seen at the next call.
  Application().ProcessMessages();
}

void TRapport::AfficherEtapeProgression(const std::string& texte) {
  if (progression_) progression_->AfficherTexte(texte);
}

// ---------------------------------------------------------------- named properties

bool TRapport::LireProprietes(TProprietes& p) {
  TypeValeurProp noeud;
  if (p.Chercher("OptionsRapport", noeud))
    if (auto arbre = DonnerProprietesValeurProp(noeud)) options_.LireProprietes(*arbre);
  // Printables are matched by registration order, from Imprimable1 on, so they must be registered
  // in the same order for reading as for writing. A missing node leaves its printable unchanged.
  for (size_t i = 0; i < imprimables_.size(); ++i)
    if (p.Chercher("Imprimable" + std::to_string(i + 1), noeud))
      if (auto arbre = DonnerProprietesValeurProp(noeud)) imprimables_[i]->LireProprietes(*arbre);
  return true;
}

bool TRapport::EcrireProprietes(TProprietes& p) {
  try {
    auto arbre = std::make_shared<TProprietes>();
    p.Ajouter("OptionsRapport", CreerValeurPropProprietes(arbre));
    options_.EcrireProprietes(*arbre);
    for (size_t i = 0; i < imprimables_.size(); ++i) {
      auto sous = std::make_shared<TProprietes>();
      p.Ajouter("Imprimable" + std::to_string(i + 1), CreerValeurPropProprietes(sous));
      imprimables_[i]->EcrireProprietes(*sous);
    }
  } catch (const Exception&) {
    // Nodes added before the failure are not removed from p here.
    return false;
  }
  return true;
}

}  // namespace korvale
