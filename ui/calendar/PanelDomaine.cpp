/*
 * Draws the week and month strips of a calendar control and turns mouse gestures on them into
 * changes of the owner's sets of weeks and months. In both strips a press takes a snapshot of the
 * owner's set and an anchor, a drag rebuilds the set from that snapshot over the range between
 * anchor and cursor, and the release does so one last time at its own position before the owner's
 * post-change handler runs. Painting and hit tests depend on geometry computed beforehand: a cell
 * width refreshed on resize for weeks, a day-to-pixel scale for months. The week strips share one
 * hint and its timer, so showing a hint first destroys the previous one.
 */
#include "ui/calendar/PanelDomaine.h"

#include <algorithm>

#include "foundation/system/MethodesCalendrier.h"
#include "foundation/text/Traduction.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/ImgList.h"
#include "ui/calendar/PeriodesDomaine.h"
#include "ui/controls/Fantome.h"
#include "ui/controls/RoutinesDessin.h"
#include "ui/entry/ChampsSaisie.h"

namespace korvale {

// The double modulo keeps the index in 0..9 even for a negative k, since % keeps the sign in C++:
// -1 gives -1 + 10 = 9, and 10 wraps to entry 0.
TColor CouleurTablePeriode(int32_t k) {
  static const TColor table[10] = {static_cast<TColor>(0x008000), static_cast<TColor>(0x800080),
                                   static_cast<TColor>(0x008080), static_cast<TColor>(0x808000),
                                   static_cast<TColor>(0x00FF00), static_cast<TColor>(0x00FFFF),
                                   static_cast<TColor>(0xFF00FF), static_cast<TColor>(0xFFFF00),
                                   static_cast<TColor>(0xC0C0C0), static_cast<TColor>(0x0000FF)};
  return table[((k % 10) + 10) % 10];
}

namespace {

constexpr TColor VertPeriode = static_cast<TColor>(0x008000);
constexpr TColor RougePeriode = static_cast<TColor>(0x0000FF);

// The week hint: one for the whole application.
struct TEtatFantome {
  // True from AfficherFantome to MasquerFantome, thus also while the hint exists but its delay has
  // not yet run out.
  bool actif = false;
  // Owned here: created by AfficherFantome with no component owner, so MasquerFantome must delete
  // it.
  TTimer* minuterie = nullptr;
  // The strip that raised the hint, not owned. Its destructor compares itself with this pointer so
  // that the hint does not outlive the strip.
  TCustomPanelDomaine* bande = nullptr;
} etatFantome;

// The padlock of locked weeks, drawn in code (black is the transparent colour).
std::unique_ptr<TImageList> CreerCadenas() {
  TBitmap image(9, 11);
  TCanvas& c = image.Canvas();
  // The whole bitmap starts black so that whatever the drawing leaves untouched becomes
  // transparent through the mask colour given to AddMasked.
  c.Brush.Color = clBlack;
  c.FillRect(Rect(0, 0, 9, 11));
  c.Pen.Color = static_cast<TColor>(RGB(90, 90, 90));
  c.Pen.Width = 2;
  c.Brush.Style = bsClear;
  // The shackle is an outline only, hence the clear brush. It reaches down to row 7, and the body
  // filled from row 5 afterwards hides its lower part, so the order of the two matters.
  c.RoundRect(2, 0, 8, 8, 4, 4);
  c.Brush.Style = bsSolid;
  c.Brush.Color = static_cast<TColor>(RGB(200, 160, 40));
  c.FillRect(Rect(0, 5, 9, 11));
  auto liste = std::make_unique<TImageList>(nullptr, image.Width(), image.Height());
  if (image.Width() == 0 || image.Height() == 0) return nullptr;
  liste->AddMasked(image, clBlack);
  return liste;
}

// The text cut to its last character when asked, or when it is wider than the cell less 4.
std::string CouperTexte(TCanvas& c, std::string texte, int32_t largeur, bool surUnChiffre) {
  // For example "12" measured at 11 pixels in a cell of 10 gives 10 < 15 and becomes "2". The cut
  // keeps one byte, which suits digits; an empty text is left alone, as size() - 1 would wrap.
  if (!texte.empty() && (surUnChiffre || largeur < c.TextWidth(texte) + 4)) texte = texte.substr(texte.size() - 1);
  return texte;
}

// The clear brush lets the cell's fill show behind the glyphs. DT_VCENTER works only together with
// DT_SINGLELINE, and DT_NOPREFIX keeps an ampersand from being taken as an underline mark. The
// brush is left solid, whatever its style was on entry.
void Centrer(TCanvas& c, TRect r, const std::string& texte) {
  c.Brush.Style = bsClear;
  c.DrawText(texte, r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  c.Brush.Style = bsSolid;
}

// A TRect holding its right and bottom edges.
bool ContientBornes(const TRect& r, int32_t x, int32_t y) {
  return x >= r.Left && x <= r.Right && y >= r.Top && y <= r.Bottom;
}

// Takes inclusive client coordinates and clips the cursor in screen coordinates. The + 1 is there
// because a clip rectangle excludes its right and bottom edges, and the max keeps it at least one
// pixel wide and high when the right bound falls before the left, as in a very narrow cell.
void ConfinerEcran(TControl* c, int32_t gauche, int32_t haut, int32_t droite, int32_t bas) {
  const TPoint a = c->ClientToScreen({gauche, haut}), z = c->ClientToScreen({droite, bas});
  const TRect zone = Rect(a.X, a.Y, std::max(a.X, z.X) + 1, std::max(a.Y, z.Y) + 1);
  Screen().ClipCursor(&zone);
}

// Indexed by month - 1, in UTF-8 bytes. The last name is split into two literals because a hex
// escape takes as many hex digits as it finds: the "c" that follows would otherwise be read as
// part of it.
const char* const NomsMois[12] = {"janvier", "f\xC3\xA9vrier", "mars",      "avril",   "mai",      "juin",
                                  "juillet", "ao\xC3\xBBt",    "septembre", "octobre", "novembre", "d\xC3\xA9" "cembre"};
const char* const NomsMoisCourts[12] = {"janv.", "f\xC3\xA9vr.", "mars", "avr.", "mai",  "juin",
                                        "juil.", "ao\xC3\xBBt",  "sept.", "oct.", "nov.", "d\xC3\xA9" "c."};

}  // namespace

// ---------------------------------------------------------------- the week strip
TCustomPanelDomaine::TCustomPanelDomaine(TComponent* AOwner, TCustomDomaine* proprietaire)
    : TLumPanel(AOwner), proprietaire_(proprietaire), cadenas_(CreerCadenas()) {
  disabledColor_ = clNone;
}

// The hint state is global and outlives the strip, so a hint raised by this strip is removed here.
// One raised by another strip stays.
TCustomPanelDomaine::~TCustomPanelDomaine() {
  if (etatFantome.bande == this) MasquerFantome();
}

void TCustomPanelDomaine::Dispatch(TMessage& m) {
  TLumPanel::Dispatch(m);
  switch (m.Msg) {
    case WM_SIZE:
      // The cell width is renewed before the owner lays out its elements, so that a layout reading
      // Cellule() gets the width for the new size.
      CalculerCellule();
      proprietaire_->DisposerElements();
      Invalidate();
      break;
    case CM_MOUSELEAVE:
      // During a drag the hint stays up although the mouse has left; MouseUp removes it.
      if (!glissement_) MasquerFantome();
      break;
    default:
      break;
  }
}

// One pixel is set aside because the cells start at x = 1: a strip 521 wide with 52 weeks gives
// 520 / 52 = 10. The division's remainder stays unused at the right, and zero weeks gives 0 rather
// than a division by zero.
void TCustomPanelDomaine::CalculerCellule() {
  const int32_t n = proprietaire_->NombreSemaines();
  cellule_ = n > 0 ? std::max(0, (Width() - 1) / n) : 0;
}

// With cells of 10 and 52 weeks, x = 25 gives 2 + 1 = week 3, and x = 700 gives 71, brought back
// to 52. A result is thus a usable week even when the mouse is outside the strip. The inner max
// keeps the upper bound of clamp from falling below the lower one when there are no weeks.
int32_t TCustomPanelDomaine::DonnerSemaineEnX(int32_t x) const {
  if (cellule_ <= 0) return 1;
  const int32_t quotient = x < 0 ? 0 : x / cellule_;
  return std::clamp(quotient + 1, 1, std::max(1, proprietaire_->NombreSemaines()));
}

// With cells of 10, week 3 spans x from 21 to 31, the right edge excluded. A week out of range
// yields the nearest valid cell, not an empty rectangle.
TRect TCustomPanelDomaine::DonnerRectSemaine(int32_t semaine) const {
  const int32_t w = std::clamp(semaine, 1, std::max(1, proprietaire_->NombreSemaines()));
  return Rect((w - 1) * cellule_ + 1, 0, w * cellule_ + 1, Height());
}

TRect TCustomPanelDomaine::ZoneBande() const {
  return Rect(1, 0, proprietaire_->NombreSemaines() * cellule_ + 1, Height());
}

// The toolkit repaints whole windows: the span is repainted with the strip.
void TCustomPanelDomaine::InvaliderDomaine(const TypeDomaineHebdomadaire& d) {
  if (!d.EstVide()) Invalidate();
}

// The owner's callback takes precedence over everything else. Otherwise green is the default,
// replaced in mePeriode by the table entry of the period holding the week, and in meFrequence by
// red on a holiday. A week with no period keeps the green.
TColor TCustomPanelDomaine::CouleurPeriode(int32_t semaine) const {
  const TCustomDomaine& o = *proprietaire_;
  if (o.SurAccederCouleurPeriode) return o.SurAccederCouleurPeriode(proprietaire_, semaine);
  TColor couleur = VertPeriode;
  if (o.ModeEdition() == mePeriode)
    if (const TPeriodeDomaine* p = o.DonnerPeriodeDeSemaine(semaine))
      couleur = CouleurTablePeriode(o.PositionPeriode(p));   // position - 1 + 1
  if (o.ModeEdition() == meFrequence && SemaineDans(o.DomaineFeries, semaine)) couleur = RougePeriode;
  return couleur;
}

// ---------------------------------------------------------------- painting
TMarqueSemaine TCustomPanelDomaine::DonnerMarqueSemaine(int32_t w) const {
  const TCustomDomaine& o = *proprietaire_;
  const bool croix = SemaineDans(o.DomaineCroix, w), souple = SemaineDans(o.DomaineCroixSouple, w);
  if (SemaineDans(o.DomaineFeries, w) && !croix && (o.FeriesSurCroixSouples() || !souple)) return msFerie;
  if (SemaineDans(o.DomaineLettre, w)) return msLettre;
  if (!croix && !souple) {
    if (SemaineDans(o.DomaineNumerote, w)) return msRang;
    if (cadenas_ && SemaineDans(o.DomaineCadenas, w)) return msCadenas;
    if (o.Options() & Ocd_Nombres) return msNombre;
    // The text holds one character per week, so a week beyond its end shows nothing. This size
    // test is also what makes the substr in PeindreSemaine valid.
    if ((o.Options() & Ocd_Textes) && static_cast<int32_t>(o.TexteDomaine().size()) >= w) return msTexte;
    return msAucune;
  }
  return croix ? msCroix : msCroixSouple;
}

TFont PoliceFerie(const TFont& base, int32_t largeurCellule) {
  TFont f = base;
  if (largeurCellule < 9) {
    f.Name = "Arial";
    f.Style = static_cast<TFontStyles>(f.Style & ~fsBold);
    f.SetSize(base.Size() - 1);
  } else {
    f.Name = "Arial";   // the toolkit's sans font in bold stands for Arial Black
    f.Style = static_cast<TFontStyles>(f.Style | fsBold);
  }
  return f;
}

void TCustomPanelDomaine::Paint() {
  TCanvas& c = Canvas();
  c.Brush.Style = bsSolid;
  c.Brush.Color = Color();
  c.FillRect(ClientRect());
  if (cellule_ <= 0) return;
  // Taken after the background fill, so the brush colour put back at the end is the strip's own
  // colour.
  const TColor stylo = c.Pen.Color, pinceau = c.Brush.Color;
  const TRect clip = c.ClipRect();
  c.Font = Font();
  for (int32_t w = 1; w <= proprietaire_->NombreSemaines(); ++w) {
    const TRect r = DonnerRectSemaine(w);
    TRect commun;
    // Weeks outside the clip rectangle are skipped, which also spares their calls to the owner's
    // colour and text callbacks.
    if (IntersectRect(commun, r, clip)) PeindreSemaine(c, w, CouleurPeriode(w));
  }
  c.Pen.Color = stylo;
  c.Brush.Color = pinceau;
}

// Works in two stages: the fill and frame, chosen by the owner's colour setting and enabled state,
// then the single mark given by DonnerMarqueSemaine. The fill colour is kept in fond because
// several marks derive their own colour from it.
void TCustomPanelDomaine::PeindreSemaine(TCanvas& c, int32_t w, TColor couleurPeriode) {
  const TCustomDomaine& o = *proprietaire_;
  const TypeModeEditionCustomDomaine mode = o.ModeEdition();
  // A week is greyed when it is inactive, when the owner is disabled, or in meMois, where weeks
  // cannot be picked; all of this only if the owner asks for greying.
  const bool gris = o.GriserSiInerte && (!SemaineDans(o.DomaineActif, w) || !o.Enabled() || mode == meMois);
  auto eclairci = [gris](TColor x) { return EclaircirCouleur(gris, x); };
  auto assombri = [gris](TColor x) { return AssombrirCouleur(gris, x); };
  const bool periodes = mode == mePeriode || mode == meFrequence;
  // In meMois no week is painted as selected, even if it is in Domaine.
  const bool selectionnee = SemaineDans(o.Domaine, w) && mode != meMois;
  const TRect r = DonnerRectSemaine(w);
  TColor fond = o.CouleurInerte(), clair = eclairci(clBtnHighlight), sombre = eclairci(clBlack);
  c.Pen.Width = 1;
  c.Pen.Style = psSolid;
  c.Brush.Style = bsSolid;
  auto cadre3D = [&] {
    TRect bord = r;
    InflateRect(bord, -1, -1);
    c.Frame3D(bord, clair, sombre, 1);
  };
  if (o.AvecCouleursParametrables()) {
    // In the period modes the period colour fills the cell whether selected or not, and selection
    // only passes it through assombri. In the other modes the owner's cell colour callback, when
    // set, comes before its fixed colour.
    if (selectionnee)
      fond = assombri(periodes ? couleurPeriode
                               : o.SurCouleurCelluleActive ? o.SurCouleurCelluleActive(this, w) : o.CouleurSelection());
    else
      fond = periodes ? couleurPeriode
                      : o.SurCouleurCelluleInerte ? o.SurCouleurCelluleInerte(this, w) : o.CouleurInerte();
    c.Pen.Color = eclairci(clBlack);
    c.Brush.Color = fond;
    c.Rectangle(r);
    if (selectionnee && (o.Options() & Ocd_Rect3d)) cadre3D();
  } else if (o.Enabled()) {
    if (!periodes && selectionnee) {
      fond = assombri(o.CouleurSelection());
    } else if (!periodes) {
      fond = eclairci(SemaineDans(o.DomaineFond, w) ? o.CouleurFond() : o.CouleurNonSelection());
      // Swapping the two edge colours makes cadre3D draw an unselected week sunken; selected weeks
      // and period cells keep the raised look.
      std::swap(clair, sombre);   // sunken
    } else {
      fond = couleurPeriode;
    }
    c.Pen.Color = eclairci(clBlack);
    c.Brush.Color = fond;
    c.Rectangle(r);
    if (SemaineDans(o.DomaineHachure, w)) HachurerRectangle(c, r, 4, c.Pen.Color, c.Pen.Color);
    // The highlight is meant for unselected weeks only. It is inset by one pixel to spare the
    // border, and being drawn after the hatching it covers the hatching inside the cell.
    if (SemaineDans(o.DomaineSurligne, w) && !SemaineDans(o.Domaine, w)) {
      TRect dedans = r;
      InflateRect(dedans, -1, -1);
      c.Pen.Color = static_cast<TColor>(0xBBFFBB);
      c.Brush.Color = static_cast<TColor>(0xBBFFBB);
      c.Rectangle(dedans);
      // The highlight changed the brush, so the cell's colour is put back for what is drawn next.
      c.Brush.Color = fond;
    }
    if (SemaineDans(o.DomaineActif, w) && mode != meMois && (o.Options() & Ocd_Rect3d)) cadre3D();
  } else {
    c.Pen.Color = eclairci(clBlack);
    c.Brush.Color = fond;
    c.Rectangle(r);
  }

  TRect etendu = r;
  ++etendu.Right;
  ++etendu.Bottom;
  // Some marks change the font's name, size, style or colour. The copy is put back at the end, as
  // Paint sets the font just once for the whole strip.
  const TFont police = c.Font;
  switch (DonnerMarqueSemaine(w)) {
    case msFerie: {
      c.Font = PoliceFerie(police, r.Width());
      TRect zone = r;
      if (r.Width() >= 9) InflateRect(zone, 1, 1);
      c.Font.Color = mode == mePeriode    ? clWhite
                     : mode == meFrequence ? DonnerCouleurMarqueur(clWhite, fond)
                                           : DonnerCouleurMarqueur(clRed, fond);
      Centrer(c, zone, "F");
      break;
    }
    case msLettre:
      c.Font.Style = static_cast<TFontStyles>(c.Font.Style | fsBold);
      c.Font.SetSize(police.Size() + 1);
      c.Font.Color = DonnerCouleurMarqueur(clRed, fond);
      Centrer(c, etendu, TraduireCleOuDefaut("vcleddomS", "S"));
      break;
    case msRang:
      c.Font.Color = clWhite;
      Centrer(c, etendu,
              CouperTexte(c, std::to_string(TMethodesDomaine::DonnerRangSemaine(w, o.DomaineNumerote)), r.Width(),
                          o.Sur1Chiffre()));
      break;
    case msCadenas: {
      // The max pins the padlock to the cell's left edge when the cell is narrower than the image:
      // a width of 7 against 9 gives -1, hence 0, while a width of 13 gives an offset of 2. The
      // vertical offset works alike.
      const int32_t x = r.Left + std::max(0, (r.Width() - cadenas_->Width()) / 2);
      const int32_t y = r.Top + std::max(0, (r.Height() - cadenas_->Height()) / 2);
      cadenas_->Draw(c, x, y, 0);
      break;
    }
    case msNombre: {
      // A text from the owner's callback is drawn as it comes; only the computed week text goes
      // through CouperTexte.
      const std::string texte =
          o.SurAccederValeurCellule
              ? o.SurAccederValeurCellule(proprietaire_, w)
              : CouperTexte(c, TMethodesCalendrier::DonnerTexteSemaine(w, o.SemainesCalendaires(), o.DatePremierJour()),
                            r.Width(), o.Sur1Chiffre());
      if (mode == mePeriode) c.Font.Color = DonnerCouleurTexteContrastee(fond);
      Centrer(c, etendu, texte);
      break;
    }
    case msTexte:
      Centrer(c, etendu, o.TexteDomaine().substr(static_cast<size_t>(w) - 1, 1));
      break;
    case msCroix:
    case msCroixSouple: {
      const bool rouge = DonnerMarqueSemaine(w) == msCroix;
      // The hard cross takes the middle third of the cell and the soft one about a fifth: in a
      // cell 15 wide the insets are 5 and 6, leaving 5 and 3 pixels before the left edge is moved
      // out by one.
      TRect x = r;
      if (rouge) InflateRect(x, -(r.Width() / 3), -(r.Height() / 3));
      else InflateRect(x, -(r.Width() * 2 / 5), -(r.Height() * 2 / 5));
      --x.Left;
      --x.Top;
      c.Pen.Width = 1;
      c.Pen.Color = DonnerCouleurMarqueur(rouge ? clRed : static_cast<TColor>(0xFF0000), fond);
      auto trait = [&](int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
        c.MoveTo(x1, y1);
        c.LineTo(x2, y2);
      };
      // Each diagonal is drawn twice, the second time one pixel lower, which thickens the stroke
      // while the pen stays one pixel wide.
      trait(x.Left, x.Top, x.Right, x.Bottom);
      trait(x.Left, x.Top + 1, x.Right, x.Bottom + 1);
      trait(x.Left, x.Bottom, x.Right, x.Top);
      trait(x.Left, x.Bottom + 1, x.Right, x.Top + 1);
      break;
    }
    case msAucune:
      break;
  }
  c.Font = police;
}

// ---------------------------------------------------------------- selection
void TCustomPanelDomaine::Confiner(int32_t gauche, int32_t droite) {
  // With CellHint on, the cursor is held to the lower half of the strip.
  const int32_t haut = proprietaire_->CellHint ? Height() / 2 : 1;
  ConfinerEcran(this, gauche, haut, droite, Height() - 1);
}

void TCustomPanelDomaine::MouseDown(TMouseButton b, TShiftState s, int32_t x, int32_t y) {
  // When this call returns true the click is spent and changes no selection.
  if (TerminerSaisieEnCours(false)) return;
  const TypeModeEditionCustomDomaine mode = proprietaire_->ModeEdition();
  if (mode == mePeriode || mode == meFrequence || mode == meMois) return;
  TLumPanel::MouseDown(b, s, x, y);
  if (b != mbLeft || (s & ssRight)) return;
  TCustomDomaine& o = *proprietaire_;
  const TShiftState touches = s & (ssShift | ssCtrl);
  const bool shiftSeul = touches == ssShift;
  // Shift alone keeps the earlier snapshot and anchor, so successive Shift clicks resize one
  // range: in meDomaine, from an empty set, click 5, Shift+9, then Shift+7 gives 5..9 and then
  // 5..7. In meDomaineCommeListe the first Shift click takes a new snapshot, because it must
  // contain the anchor just selected; the Shift clicks that follow keep it.
  if (!shiftSeul || (mode == meDomaineCommeListe && !dernierAvecShift_)) cliche_ = o.Domaine;
  const int32_t w = DonnerSemaineEnX(x);
  if (!shiftSeul) ancre_ = w;
  if (SemaineDans(o.DomaineActif, w)) {
    o.Click();
    // Called before Domaine is touched, so the handler still sees the old selection.
    if (o.SurPreModificationDomaine) o.SurPreModificationDomaine(&o);
    glissement_ = true;
    const TRect cellule = DonnerRectSemaine(w);
    // The - 2 keeps the cursor on pixels that map to the pressed week: with cells of 10, week 3
    // allows 21..29, as DonnerSemaineEnX(30) is already week 4.
    if (!o.WithDrag || (s & ssShift)) Confiner(cellule.Left, cellule.Right - 2);
    else Confiner(1, o.NombreSemaines() * cellule_ - 1);
    MettreAJourSelection(w, s);
  }
  dernierAvecShift_ = (s & ssShift) != 0;
}

// Builds the set from the snapshot, not from the current Domaine, so dragging back towards the
// anchor gives the weeks passed over their former state again. The range is ancre_ to semaine in
// either direction, less the inactive weeks.
void TCustomPanelDomaine::MettreAJourSelection(int32_t semaine, TShiftState s) {
  TCustomDomaine& o = *proprietaire_;
  const int32_t bas = std::min(ancre_, semaine), haut = std::max(ancre_, semaine);
  TypeDomaineHebdomadaire plage;
  for (int32_t w = bas; w <= haut; ++w)
    if (SemaineDans(o.DomaineActif, w)) DefinirSemaine(plage, w, true);
  const TShiftState touches = s & (ssShift | ssCtrl);
  // The anchor's state in the snapshot decides for the whole range. With 3..5 selected, in
  // meDomaine, dragging from 4 to 7 removes 4..7 and leaves 3, while dragging from 6 to 8 adds
  // 6..8.
  const bool ancreDans = SemaineDans(cliche_, ancre_);
  TypeDomaineHebdomadaire d = cliche_;
  auto appliquer = [&](bool ajouter) {
    for (int32_t w = 1; w <= 52; ++w)
      if (plage.Contient(w)) DefinirSemaine(d, w, ajouter);
  };
  // Weeks outside DomaineActif keep their state whatever the mode.
  auto seulement = [&](const TypeDomaineHebdomadaire& actifs) {
    for (int32_t w = 1; w <= 52; ++w)
      if (SemaineDans(o.DomaineActif, w)) DefinirSemaine(d, w, actifs.Contient(w));
  };
  switch (o.ModeEdition()) {
    case meUneSeuleSemaine: {
      TypeDomaineHebdomadaire une;
      // Dragging onto an inactive week leaves this set empty, so no active week remains selected
      // until the cursor reaches another active one.
      if (SemaineDans(o.DomaineActif, semaine)) DefinirSemaine(une, semaine, true);
      seulement(une);
      break;
    }
    case meDomaineCommeListe:
      // Ctrl alone toggles the range after the anchor's state, Shift alone gives the range that
      // state, and a plain click or Ctrl with Shift replaces the active selection by the range.
      if (touches == ssCtrl) appliquer(!ancreDans);
      else if (touches == ssShift) appliquer(ancreDans);
      else seulement(plage);
      break;
    default:
      appliquer(!ancreDans);
      break;
  }
  // Domaine must be assigned before the owner recomputes its months and redraws its title.
  o.Domaine = d;
  o.RecalculerDomaineMois();
  Invalidate();
  if (o.AfficherTotal()) o.RepeindreTitre();
  // Lets MouseMove skip moves that stay within the same week.
  courante_ = semaine;
}

// Has two separate uses: during a drag it extends the selection whenever the week changes;
// otherwise it follows the hovered week, with -1 for none, and reports changes to the owner.
void TCustomPanelDomaine::MouseMove(TShiftState s, int32_t x, int32_t y) {
  TLumPanel::MouseMove(s, x, y);
  if (s & ssRight) return;
  TCustomDomaine& o = *proprietaire_;
  if (glissement_) {
    if (!(s & ssLeft)) return;
    const int32_t w = DonnerSemaineEnX(x);
    if (w == courante_) return;
    MettreAJourSelection(w, s);
    if (o.SurCelluleMouseMove) o.SurCelluleMouseMove(&o, w);
    if (o.CellHint && o.SurAccederInfoFantome) AfficherFantome(w);
    return;
  }
  int32_t h;
  if (ContientBornes(ZoneBande(), x, y)) {
    // The mouse is captured on entry so that moves beyond the strip still arrive here. That is how
    // leaving is noticed, the capture released and -1 reported.
    if (survolee_ == -1) Screen().SetCaptureControl(this);
    h = DonnerSemaineEnX(x);
  } else {
    if (survolee_ != -1 && Screen().CaptureControl() == this) Screen().SetCaptureControl(nullptr);
    h = -1;
  }
  if (h == survolee_) return;
  survolee_ = h;
  if (o.SurCelluleMouseMove) o.SurCelluleMouseMove(&o, h);
  if (o.CellHint && o.SurAccederInfoFantome) {
    if (h == -1) MasquerFantome();
    else AfficherFantome(h);
  }
}

void TCustomPanelDomaine::MouseUp(TMouseButton b, TShiftState s, int32_t x, int32_t y) {
  TCustomDomaine& o = *proprietaire_;
  // MouseDown returns early in mePeriode, so a period's selection is reported on release, without
  // a drag.
  if (o.ModeEdition() == mePeriode && o.SurSelectionPeriode) o.SurSelectionPeriode(&o, DonnerSemaineEnX(x));
  // Forgetting the hovered week makes the next move count as a new entry, which takes the capture
  // and shows the hint again.
  survolee_ = -1;
  MasquerFantome();
  if (glissement_) {
    // The snapshot is put back first, then the selection is applied once more for the release
    // point, which may differ from the last move handled.
    o.Domaine = cliche_;
    o.RecalculerDomaineMois();
    Screen().ClipCursor(nullptr);
    MettreAJourSelection(DonnerSemaineEnX(x), s);
    // Cleared before the post-change handler, so EnGlissement() is already false there.
    glissement_ = false;
    // CellHint is saved around the handler, so a change the handler makes to it does not last.
    const bool indication = o.CellHint;
    if (o.SurPostModificationDomaine) o.SurPostModificationDomaine(&o);
    o.CellHint = indication;
  } else if (Screen().CaptureControl() == this) {
    Screen().SetCaptureControl(nullptr);
  }
  TLumPanel::MouseUp(b, s, x, y);
}

void TCustomPanelDomaine::DblClick() {
  TLumPanel::DblClick();
  TCustomDomaine& o = *proprietaire_;
  // A double click brings no coordinates, so the week is found from the cursor's current screen
  // position.
  const int32_t w = DonnerSemaineEnX(ScreenToClient(Screen().CursorPos()).X);
  if (o.ModeEdition() == mePeriode) {
    MasquerFantome();
    survolee_ = -1;
    o.DoubleCliquerSemainePeriode(w);
  } else if (o.ModeEdition() == meFrequence && o.OnDblClickCellule) {
    o.OnDblClickCellule(&o, w);
  }
}

// ---------------------------------------------------------------- the hint
void TCustomPanelDomaine::MasquerFantome() {
  if (!etatFantome.actif) return;
  DetruireFantome();
  delete etatFantome.minuterie;
  etatFantome = {};
}

// Removing the previous hint also deletes its timer, so the delay starts over at each new week and
// a mouse that keeps moving shows nothing.
void TCustomPanelDomaine::AfficherFantome(int32_t semaine) {
  MasquerFantome();
  TCustomDomaine& o = *proprietaire_;
  TFantome* fantome = CreerFantomeIndication(Height(), 0, o.FontLibelle, false);
  etatFantome.actif = true;
  etatFantome.bande = this;
  etatFantome.minuterie = new TTimer(nullptr);
  etatFantome.minuterie->SetInterval(400);
  etatFantome.minuterie->OnTimer = [](TComponent*) {
    // This return leaves the timer running, so the hint can still appear at a later tick, once the
    // entry is closed. The timer is stopped only when the hint is shown.
    if (SaisieEnCoursSelonTest()) return;   // never over an open entry
    if (!FantomeCourant) return;
    etatFantome.minuterie->SetEnabled(false);
    FantomeCourant->Show();
  };
  fantome->SetCaption(o.SurAccederInfoFantome ? o.SurAccederInfoFantome(&o, semaine) : std::string());
  const TRect r = DonnerRectSemaine(semaine);
  // In mePeriode the hint is anchored at the cell's bottom right corner, otherwise at its top
  // left, in screen coordinates.
  PlacerFantome(ClientToScreen(o.ModeEdition() == mePeriode ? TPoint{r.Right, r.Bottom} : TPoint{r.Left, r.Top}),
                false);
  fantome->Invalidate();
}

// ---------------------------------------------------------------- the month strip
TMoisDomaine::TMoisDomaine(TComponent* AOwner, TCustomDomaine* proprietaire)
    : TLumPanel(AOwner), proprietaire_(proprietaire) {
  disabledColor_ = clNone;
}

void TMoisDomaine::Dispatch(TMessage& m) {
  TLumPanel::Dispatch(m);
  if (m.Msg == WM_SIZE) {
    const int32_t n = proprietaire_->NombreSemaines();
    cellule_ = n > 0 ? std::max(0, (Width() - 1) / n) : 0;
    proprietaire_->DisposerElements();
    Invalidate();
  }
}

// Must run before XDeJour, which relies on the fields set here; Paint and DonnerMoisEnX both see
// to it. With 52 weeks and cells of 10, jours is 363 and the scale MulDiv(520, 1000, 363) = 1433,
// so a month of 31 days takes 44 pixels.
void TMoisDomaine::CalculerEchelle() {
  const TCustomDomaine& o = *proprietaire_;
  const TDateTime f = o.DatePremierJour();
  dernierJour_ = f + 7 * o.NombreSemaines() - 1;
  const TDateDecodee d = DecoderDate(f);
  premierMois_ = EncoderDate(d.Annee, d.Mois, 1);
  const int32_t jours = JourEntier(dernierJour_) - JourEntier(f);
  const int32_t largeur = o.LargeurCellule() * o.NombreSemaines();
  echelle_ = jours > 0 ? MulDiv(largeur, 1000, jours) : 0;
  largeurMois31_ = echelle_ * 31 / 1000;
  // The first month usually begins before the first day covered, so its x lies left of the week
  // strip: starting on the 15th at scale 1433, 14 days give -20 pixels. XDeJour of the first
  // covered day then falls back on the week strip's left edge.
  x0_ = echelle_ * (JourEntier(premierMois_) - JourEntier(f)) / 1000 + o.BandeSemaines()->Left();
}

int32_t TMoisDomaine::XDeJour(TDateTime d) const {
  return echelle_ * (JourEntier(d) - JourEntier(premierMois_)) / 1000 + x0_;
}

// Returns a rank counted from the first month, not a calendar month. Counting in months since year
// 0 handles the change of year: from November to the next January gives 2 + 1 = 3. An x outside
// the months can give a rank below 1 or above the last; MettreAJourSelection filters those.
int32_t TMoisDomaine::DonnerMoisEnX(int32_t x) {
  CalculerEchelle();
  if (echelle_ <= 0) return 1;
  // The product is computed in 64 bits, as pixels times 1000 could exceed 32 bits.
  const TDateDecodee d = DecoderDate(premierMois_ + static_cast<int64_t>(x - x0_) * 1000 / echelle_);
  const TDateDecodee m0 = DecoderDate(premierMois_);
  return (d.Mois + 12 * d.Annee) - (m0.Mois + 12 * m0.Annee) + 1;
}

void TMoisDomaine::Paint() {
  CalculerEchelle();
  TCanvas& c = Canvas();
  const TCustomDomaine& o = *proprietaire_;
  c.Brush.Style = bsSolid;
  c.Brush.Color = Color();
  c.FillRect(ClientRect());
  const TColor stylo = c.Pen.Color, pinceau = c.Brush.Color;
  TRect r = ClientRect();
  InflateRect(r, -1, -1);
  c.Pen.Color = EclaircirCouleur(!Enabled(), clBlack);
  c.Pen.Width = 1;
  c.Font = o.FontInfosMois;
  const bool meMoisActif = o.ModeEdition() == meMois;
  // One choice for the whole strip: the short names are used as soon as a month of 31 days is
  // narrower than "septembre" plus 8 pixels, so long and short forms are not mixed.
  const bool courts = largeurMois31_ < c.TextWidth(NomsMois[8]) + 8;
  const int32_t basSeparateur = r.Top + (r.Bottom - r.Top) * 3 / 4 + 1;
  c.MoveTo(x0_, r.Top + 1);
  c.LineTo(x0_, basSeparateur);
  TDateTime debut = premierMois_;
  // Runs month by month through the one holding the last covered day; the limit of 14 bounds the
  // loop whatever the dates.
  for (int32_t rang = 1; debut < dernierJour_ + 1 && rang <= 14; ++rang) {
    const TDateDecodee d = DecoderDate(debut);
    const TDateTime suivant = debut + TMethodesCalendrier::DonnerNombreJoursMois(d.Annee, d.Mois);
    const TRect cellule = Rect(XDeJour(debut) + 3, r.Top + (meMoisActif ? 3 : 1), XDeJour(suivant) - 2, r.Bottom);
    // Bit rang of DomaineMois stands for the month of that rank, starting at bit 1. The mask is
    // shown only in meMois.
    const bool choisi = meMoisActif && rang <= 15 && (o.DomaineMois >> rang) & 1;
    c.Brush.Color = !Enabled() ? o.CouleurInerte() : choisi ? o.CouleurMoisSelection() : o.CouleurFondMois();
    c.FillRect(cellule);
    const int32_t xs = XDeJour(suivant);
    if (o.InfosMois()) {
      // A month the strip shows in part (up to its last week's end) is named in its shown part, when
      // its name fits there.
      TRect montre = cellule;
      montre.Left = std::max(montre.Left, r.Left);
      montre.Right = std::min({montre.Right, r.Right, XDeJour(dernierJour_ + 1)});
      const std::string& nom = (courts ? NomsMoisCourts : NomsMois)[d.Mois - 1];
      if (c.TextWidth(nom) <= montre.Right - montre.Left) Centrer(c, montre, nom);
      c.MoveTo(xs, r.Top + 1);
      c.LineTo(xs, basSeparateur);
    } else {
      c.MoveTo(xs, r.Top);
      c.LineTo(xs, r.Bottom);
    }
    if (meMoisActif && (o.Options() & Ocd_Rect3d)) {
      const bool gris = o.GriserSiInerte && !Enabled();
      TRect bord = cellule;
      const TColor clair = EclaircirCouleur(gris, clBtnHighlight), sombre = EclaircirCouleur(gris, clBtnShadow);
      // As on the week strip, a chosen month looks raised and the others sunken, here by passing
      // the two edge colours in the opposite order.
      if (choisi) c.Frame3D(bord, clair, sombre, 1);
      else c.Frame3D(bord, sombre, clair, 1);
    }
    debut = suivant;
  }
  c.Pen.Color = stylo;
  c.Brush.Color = pinceau;
}

void TMoisDomaine::MouseDown(TMouseButton b, TShiftState s, int32_t x, int32_t y) {
  if (TerminerSaisieEnCours(false)) return;
  TCustomDomaine& o = *proprietaire_;
  if (o.ModeEdition() != meMois) return;
  TLumPanel::MouseDown(b, s, x, y);
  if (b != mbLeft || (s & ssRight)) return;
  const bool shiftSeul = (s & (ssShift | ssCtrl)) == ssShift;
  if (!shiftSeul || !dernierAvecShift_) cliche_ = o.DomaineMois;
  const int32_t mois = DonnerMoisEnX(x);
  if (!shiftSeul) ancre_ = mois;
  dernierAvecShift_ = (s & ssShift) != 0;
  int32_t premiere = 0, derniere = 0;
  TMethodesCalendrier::DonnerSemainesMois(mois, premiere, o.DatePremierJour(), derniere, true);
  bool actif = false;
  // A month can be pressed if at least one of its weeks is active; the loop stops at the first one
  // found.
  for (int32_t w = premiere; w <= derniere && !actif; ++w) actif = SemaineDans(o.DomaineActif, w);
  if (!actif) return;
  o.Click();
  if (o.SurPreModificationDomaine) o.SurPreModificationDomaine(&o);
  glissement_ = true;
  const int32_t haut = o.CellHint ? Height() / 2 : 1;
  if (o.WithDrag && !(s & ssShift)) {
    ConfinerEcran(this, 1, haut, Width() - 2, Height() - 1);
  } else {
    const TDateDecodee m0 = DecoderDate(premierMois_);
    // Turns the rank back into a year and month. From November, rank 3 gives 11 + 3 - 1 = 13, so
    // the year advances by one and the month becomes 1.
    int32_t a = m0.Annee, m = m0.Mois + mois - 1;
    a += (m - 1) / 12;
    m = (m - 1) % 12 + 1;
    const TDateTime debut = EncoderDate(a, m, 1);
    const TDateTime fin = debut + TMethodesCalendrier::DonnerNombreJoursMois(a, m);
    // The bounds stay inside the cell Paint fills, which runs from 3 pixels after the month's
    // start to 2 before its end. XDeJour is usable here because DonnerMoisEnX has just refreshed
    // the scale.
    ConfinerEcran(this, XDeJour(debut) + 3, haut, XDeJour(fin) - 4, Height() - 1);
  }
  MettreAJourSelection(mois);
}

// Starts again from the snapshot, so months the drag no longer covers regain their state. The
// anchor's state there decides whether the range is removed or added: with 2 and 3 set, dragging
// from 2 to 4 clears all three, and dragging from 4 to 2 adds 4.
void TMoisDomaine::MettreAJourSelection(int32_t mois) {
  TCustomDomaine& o = *proprietaire_;
  const bool ancreDans = (cliche_ >> ancre_) & 1;
  TypeEnsembleMois d = cliche_;
  for (int32_t m = std::min(ancre_, mois); m <= std::max(ancre_, mois); ++m) {
    // Ranks outside 1..13 can come from a position beyond the months and have no bit in the set,
    // so they are skipped.
    if (m < 1 || m > 13) continue;
    if (ancreDans) d = static_cast<TypeEnsembleMois>(d & ~(1u << m));
    else d = static_cast<TypeEnsembleMois>(d | (1u << m));
  }
  o.DomaineMois = d;
  Invalidate();
  if (o.AfficherTotal()) o.RepeindreTitre();
  courant_ = mois;
}

void TMoisDomaine::MouseMove(TShiftState s, int32_t x, int32_t y) {
  TLumPanel::MouseMove(s, x, y);
  if (!glissement_ || !(s & ssLeft)) return;
  const int32_t mois = DonnerMoisEnX(x);
  // Nothing is rebuilt or repainted while the cursor stays in the same month.
  if (mois != courant_) MettreAJourSelection(mois);
}

void TMoisDomaine::MouseUp(TMouseButton b, TShiftState s, int32_t x, int32_t y) {
  TCustomDomaine& o = *proprietaire_;
  if (glissement_) {
    // Ends the gesture as the week strip does: snapshot back, cursor freed, last update at the
    // release point, and glissement_ cleared before the owner's handler runs.
    o.DomaineMois = cliche_;
    Screen().ClipCursor(nullptr);
    MettreAJourSelection(DonnerMoisEnX(x));
    glissement_ = false;
    const bool indication = o.CellHint;
    if (o.SurPostModificationDomaine) o.SurPostModificationDomaine(&o);
    o.CellHint = indication;
  }
  TLumPanel::MouseUp(b, s, x, y);
}

}  // namespace korvale
