/*
 * Builds the week-set calendar control from six child panels, computes their geometry and paints
 * the title, value box and week-number row. Most property setters follow one path: store the
 * value, stop if it was unchanged, then repaint the children that show it or lay everything out
 * again through DisposerElements. That method does nothing until the constructor has made all the
 * children, and it ignores calls nested inside itself. First day, last day and number of weeks are
 * tied together, so the setters of each rewrite the others. Painting the title also records the
 * rectangle that its mouse handlers test.
 */
#include "ui/calendar/CustomDomaine.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>

#include "foundation/objects/ExceptionsExecution.h"
#include "foundation/system/MethodesCalendrier.h"
#include "foundation/system/ReglagesRegionaux.h"
#include "toolkit/ui/Forms.h"
#include "ui/calendar/PanelDomaine.h"
#include "ui/calendar/PeriodesDomaine.h"
#include "ui/controls/RoutinesDessin.h"
#include "ui/entry/ChampsSaisie.h"

namespace korvale {

// The range test comes first, so Contient is not asked about a week the set cannot hold.
bool SemaineDans(const TypeDomaineHebdomadaire& d, int32_t w) { return w >= 1 && w <= 52 && d.Contient(w); }

void DefinirSemaine(TypeDomaineHebdomadaire& d, int32_t w, bool present) {
  if (w < 1 || w > 52) return;
  if (present) d.Ajouter(w);
  else d.Retirer(w);
}

TypeDomaineHebdomadaire DomaineComplet() {
  TypeDomaineHebdomadaire d;
  for (int32_t w = 1; w <= 52; ++w) d.Ajouter(w);
  return d;
}

namespace {

// The local calendar day with no time part; tm_year counts from 1900 and tm_mon from 0, hence the
// two corrections.
TDateTime Aujourdhui() {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  return EncoderDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

// A date in the short format "dd/mm/yyyy" (the regional separator); EConvertError otherwise.
TDateTime LireDateCourte(const std::string& texte) {
  // The parts are read as day, month, year: with "/" as separator, "5/3/2024" fills parties with
  // 5, 3 and 2024, and the encoder receives 2024, 3, 5. Spaces, signs and empty parts are refused.
  const char sep = ReglagesRegionaux().SeparateurDate;
  int32_t parties[3] = {0, 0, 0};
  int32_t n = 0;
  size_t chiffres = 0;
  for (char c : texte) {
    if (c >= '0' && c <= '9') {
      // Four digits at most per part, which also keeps the accumulated number far from overflow.
      if (++chiffres > 4) throw EConvertError("'" + texte + "' is not a valid date");
      parties[n] = parties[n] * 10 + (c - '0');
    } else if (c == sep && n < 2 && chiffres > 0) {
      ++n;
      chiffres = 0;
    } else {
      throw EConvertError("'" + texte + "' is not a valid date");
    }
  }
  TDateTime date = 0;
  // Exactly two separators and a last part with digits are required before the encoder judges
  // whether the day exists.
  if (n != 2 || chiffres == 0 || !EssayerEncoderDate(parties[2], parties[1], parties[0], date))
    throw EConvertError("'" + texte + "' is not a valid date");
  return date;
}

// Stores a new value; false when it was already held.
template <class T>
bool Changer(T& champ, const T& valeur) {
  if (champ == valeur) return false;
  champ = valeur;
  return true;
}

// Moves a child just outside the client area, one pixel in size, so it disappears without its
// Visible property changing.
void MettreDeCote(TControl* c) { c->SetBounds(-2, -2, 1, 1); }

// A font height can be negative (the VCL convention for a character height), while the layout
// needs a plain pixel count.
int32_t HauteurPixels(const TFont& f) { return std::abs(f.Height); }

}  // namespace

// ---------------------------------------------------------------- life
TCustomDomaine::TCustomDomaine(TComponent* AOwner) : TLumCustomPanel(AOwner) {
  disabledColor_ = clNone;
  SetBevelOuter(bvRaised);
  SetBevelWidth(1);
  FontNombres.Name = "Arial";
  FontNombres.SetSize(7);
  FontInfosPeriodes.SetSize(7);
  FontInfosMois.SetSize(8);

  titre_ = new TGraphicPanel(this);
  titre_->SetParent(this);
  titre_->SetBevelOuter(bvNone);
  titre_->SetParentColor(true);
  titre_->OnPaint = [this](TComponent* s) { PeindreTitre(s); };
  titre_->OnMouseDown = [this](TComponent*, TMouseButton b, TShiftState s, int32_t x, int32_t y) {
    SourisTitre(b, s, x, y);
  };
  titre_->OnMouseMove = [this](TComponent*, TShiftState, int32_t x, int32_t y) {
    // rectEditable_ is filled by PeindreTitre, so the text cursor appears only once an editable
    // title has been painted.
    titre_->SetCursor(rectEditable_.Contains({x, y}) ? crIBeam : crDefault);
  };

  mois_ = new TMoisDomaine(this, this);
  mois_->SetParent(this);
  mois_->SetBevelOuter(bvNone);
  mois_->SetParentColor(true);

  numeros_ = new TGraphicPanel(this);
  numeros_->SetParent(this);
  numeros_->SetBevelOuter(bvNone);
  numeros_->SetParentColor(true);
  numeros_->ChangeFont([](TFont& f) {
    f.Name = "Arial";
    f.SetSize(7);
  });
  numeros_->OnPaint = [this](TComponent* s) { PeindreNumeros(s); };

  periodes_ = new TGraphicPanel(this);
  periodes_->SetParent(this);
  periodes_->SetBevelOuter(bvNone);
  periodes_->SetParentColor(true);
  periodes_->OnMouseDown = [this](TComponent*, TMouseButton b, TShiftState s, int32_t x, int32_t y) {
    SourisEnfonceePeriodes(b, s, x, y);
  };
  periodes_->OnMouseMove = [this](TComponent*, TShiftState s, int32_t x, int32_t y) { SourisDeplaceePeriodes(s, x, y); };
  periodes_->OnMouseUp = [this](TComponent*, TMouseButton b, TShiftState s, int32_t x, int32_t y) {
    SourisRelacheePeriodes(b, s, x, y);
  };
  periodes_->OnDblClick = [this](TComponent*) { DoubleCliquerPeriodes(); };

  valeurBoite_ = new TGraphicPanel(this);
  valeurBoite_->SetParent(this);
  valeurBoite_->SetBevelOuter(bvNone);
  valeurBoite_->SetBevelInner(bvNone);
  valeurBoite_->SetBevelWidth(1);
  valeurBoite_->SetColor(clWhite);
  valeurBoite_->SetVisible(false);
  valeurBoite_->OnPaint = [this](TComponent* s) { PeindreValeur(s); };
  valeurBoite_->OnMouseDown = [](TComponent*, TMouseButton, TShiftState, int32_t, int32_t) {
    TerminerSaisieEnCours(false);
  };
  valeurBoite_->OnClick = [this](TComponent*) { CliquerValeur(); };

  semaines_ = new TCustomPanelDomaine(this, this);
  semaines_->SetParent(this);
  semaines_->SetBevelOuter(bvNone);
  semaines_->SetParentColor(true);
  semaines_->SetFont(FontNombres);

  // From here on DisposerElements works. Size messages that arrive earlier in the constructor find
  // some children still null, and this flag makes them harmless.
  construit_ = true;
  premierJour_ = Aujourdhui();
  jourSemainePremier_ = JourDeSemaineIso(premierJour_);
  dernierJour_ = premierJour_ + 7 * nombreSemaines_ - 1;   // today + 363 days
  DisposerElements();
}

// The children are owned components and still exist while this body runs. A drag under way is
// undone first, so that the pointer is neither left hidden nor confined, and construit_ is cleared
// before the periods go so that no layout runs during the teardown.
TCustomDomaine::~TCustomDomaine() {
  semaines_->MasquerFantome();
  MontrerCurseur();
  if (etatGlissement_ >= 2) Screen().ClipCursor(nullptr);
  construit_ = false;
  ViderPeriodes();
}

void TCustomDomaine::Dispatch(TMessage& m) {
  // The base class handles the message first, so the size, colour and enabled state read below are
  // the new ones.
  TLumCustomPanel::Dispatch(m);
  switch (m.Msg) {
    case WM_SIZE:
      DisposerElements();
      break;
    case CM_COLORCHANGED: {
      // The selection colours follow the control's until each is set on its own.
      bool change = false;
      // The field is written directly: SetCouleurSelection would set selectionDefinie_ and the
      // colour would stop following the control.
      if (!selectionDefinie_ && couleurSelection_ != Color()) couleurSelection_ = Color(), change = true;
      if (!nonSelectionDefinie_ && couleurNonSelection_ != Color()) couleurNonSelection_ = Color(), change = true;
      if (change) RepeindreTitre();
      break;
    }
    case CM_ENABLEDCHANGED:
      // This message can come before the children exist, hence the null tests.
      if (semaines_ && !Enabled()) semaines_->MasquerFantome();
      if (titre_) titre_->SetEnabled(Enabled());
      Invalidate();
      break;
    default:
      break;
  }
}

void TCustomDomaine::Repeindre(TControl* c) {
  // Accepts null because Dispatch can ask for a repaint while the constructor is still creating
  // the children.
  if (c) c->Invalidate();
}
void TCustomDomaine::RepeindreBandeSemaines() {
  // The strip is hidden when EditionDomaine is off; SetEditionDomaine repaints it when it is shown
  // again.
  if (editionDomaine_) Repeindre(semaines_);
}
void TCustomDomaine::RepeindreTitre() { Repeindre(titre_); }

// ---------------------------------------------------------------- sets
void TCustomDomaine::RecalculerDomaineMois() {
  DomaineMois = TMethodesDomaine::DonnerMoisComplets(Domaine, false, premierJour_);
}

// An equal set returns before the months are recomputed. Code that writes Domaine directly must
// therefore call RecalculerDomaineMois itself, as a later SetDomaine with the same set will not do
// it.
void TCustomDomaine::SetDomaine(const TypeDomaineHebdomadaire& d) {
  if (d == Domaine) return;
  Domaine = d;
  RecalculerDomaineMois();
  RepeindreBandeSemaines();
  RepeindreTitre();
}

void TCustomDomaine::SetDomaineActif(const TypeDomaineHebdomadaire& d) {
  if (d == DomaineActif) return;
  DomaineActif = d;
  // The title depends on this set too: its text is dimmed when no week is active.
  RepeindreTitre();
  Repeindre(mois_);
  RepeindreBandeSemaines();
}

// ---------------------------------------------------------------- properties
void TCustomDomaine::SetAfficherTotal(bool v) {
  if (!Changer(afficherTotal_, v)) return;
  RepeindreTitre();
}

void TCustomDomaine::SetCouleurFondMois(TColor c) {
  if (!Changer(couleurFondMois_, c)) return;
  Repeindre(mois_);
}

void TCustomDomaine::SetCouleurMoisSelection(TColor c) {
  if (!Changer(couleurMoisSelection_, c)) return;
  Repeindre(mois_);
}

void TCustomDomaine::SetCouleurFond(TColor c) {
  if (!Changer(couleurFond_, c)) return;
  Repeindre(mois_);
  DisposerElements();
}

void TCustomDomaine::SetCouleurInerte(TColor c) {
  if (!Changer(couleurInerte_, c)) return;
  RepeindreBandeSemaines();
}

void TCustomDomaine::SetCouleurSelection(TColor c) {
  if (!Changer(couleurSelection_, c)) return;
  // From this change on, Dispatch no longer aligns the selection colour with the control's.
  selectionDefinie_ = true;
  RepeindreBandeSemaines();
}

void TCustomDomaine::SetCouleurNonSelection(TColor c) {
  if (!Changer(couleurNonSelection_, c)) return;
  nonSelectionDefinie_ = true;
  RepeindreBandeSemaines();
}

void TCustomDomaine::SetLibelle(const std::string& s) {
  if (!Changer(libelle_, s)) return;
  // An empty label selects a different layout, without a title box, so a new text can move the
  // other children.
  DisposerElements();
  RepeindreTitre();
}

void TCustomDomaine::SetLibelleEditable(bool v) {
  if (!Changer(libelleEditable_, v)) return;
  RepeindreTitre();
}

void TCustomDomaine::SetFontLibelle(const TFont& f) {
  FontLibelle = f;
  RepeindreTitre();
}
void TCustomDomaine::SetFontValeur(const TFont& f) {
  FontValeur = f;
  if (editionValeur_) Repeindre(valeurBoite_);
}
void TCustomDomaine::SetFontInfosMois(const TFont& f) {
  FontInfosMois = f;
  Repeindre(mois_);
  DisposerElements();
}
void TCustomDomaine::SetFontInfosPeriodes(const TFont& f) {
  FontInfosPeriodes = f;
  Repeindre(periodes_);
  DisposerElements();
}
void TCustomDomaine::SetFontNombres(const TFont& f) {
  FontNombres = f;
  semaines_->SetFont(f);
  RepeindreBandeSemaines();
}

void TCustomDomaine::SetNombreSemaines(int32_t n) {
  // Zero must never get in, since the cell widths are obtained by dividing by nombreSemaines_.
  if (n <= 0 || n == nombreSemaines_) return;
  nombreSemaines_ = n;
  // The last day is the final day of week n: 40 weeks end 279 days after the first day.
  dernierJour_ = premierJour_ + 7 * n - 1;
  if (editionDomaine_) {
    semaines_->CalculerCellule();
    Repeindre(semaines_);
    Repeindre(mois_);
  }
}

void TCustomDomaine::SetInfosMois(bool v) {
  if (!Changer(infosMois_, v)) return;
  DisposerElements();
}
void TCustomDomaine::SetInfosSemaines(bool v) {
  if (!Changer(infosSemaines_, v)) return;
  DisposerElements();
}
void TCustomDomaine::SetInfosPeriodes(bool v) {
  if (!Changer(infosPeriodes_, v)) return;
  DisposerElements();
}
void TCustomDomaine::SetSemainesCalendaires(bool v) {
  if (!Changer(semainesCalendaires_, v)) return;
  RepeindreBandeSemaines();
  if (editionDomaine_) Repeindre(numeros_);
}
void TCustomDomaine::SetSeparateursMois(bool v) {
  if (!Changer(separateursMois_, v)) return;
  DisposerElements();
}

void TCustomDomaine::SetModeEdition(TypeModeEditionCustomDomaine m) {
  if (!Changer(modeEdition_, m)) return;
  // Month mode needs the month strip. The field is set directly because the layout runs at the end
  // of this method anyway; leaving the mode does not switch the strip off again.
  if (m == meMois) infosMois_ = true;
  RepeindreBandeSemaines();
  if (afficherTotal_) RepeindreTitre();
  DisposerElements();
}

void TCustomDomaine::SetEditionDomaine(bool v) {
  if (!Changer(editionDomaine_, v)) return;
  semaines_->SetVisible(v);
  if (v) Repeindre(semaines_);
  // The total is drawn only while the domain is editable, so the title changes as well.
  if (afficherTotal_) RepeindreTitre();
}

void TCustomDomaine::SetEditionValeur(bool v) {
  if (!Changer(editionValeur_, v)) return;
  DisposerElements();
}

void TCustomDomaine::AfficherValeur() {
  // A negative value stands for "no value" and is shown as "xxx".
  texteValeur_ = valeur_ < 0 ? "xxx" : std::to_string(valeur_);
  if (editionValeur_) Repeindre(valeurBoite_);
}

// Does not check the bounds; the bound setters and CliquerValeur do so before calling it.
void TCustomDomaine::SetValeur(int32_t v) {
  if (!Changer(valeur_, v)) return;
  AfficherValeur();
}

// A bound that Valeur lies outside of pulls it in; the box is editable when there is a range to
// choose from.
void TCustomDomaine::MettreAJourEditionValeur() {
  // A negative bound is open. Bounds 1 and 52 give an editable box, -1 and 10 as well, but 10 and
  // 10 make it read-only.
  valeurLectureSeule_ = !(valeurMinimale_ < 0 || valeurMaximale_ < 0 || valeurMinimale_ < valeurMaximale_);
  valeurBoite_->SetEnabled(!valeurLectureSeule_);
  if (valeurLectureSeule_) {
    valeurBoite_->SetParentColor(true);
  } else {
    valeurBoite_->SetParentColor(false);
    valeurBoite_->SetColor(clWhite);
  }
}

void TCustomDomaine::SetValeurMinimale(int32_t v) {
  if (!Changer(valeurMinimale_, v)) return;
  // With a value of 4, a new minimum of 10 raises the value to 10. A negative bound or a negative
  // value changes nothing here.
  if (v >= 0 && valeur_ >= 0 && valeur_ < v) SetValeur(v);
  MettreAJourEditionValeur();
}

void TCustomDomaine::SetValeurMaximale(int32_t v) {
  if (!Changer(valeurMaximale_, v)) return;
  if (v >= 0 && valeur_ >= 0 && valeur_ > v) SetValeur(v);
  MettreAJourEditionValeur();
}

void TCustomDomaine::SetOptions(TypeOptionCustomDomaine o) {
  if (!Changer(options_, o)) return;
  RepeindreBandeSemaines();
  if (editionDomaine_) Repeindre(numeros_);
}

std::string TCustomDomaine::PremierJour() const { return DateCourteVersTexte(premierJour_); }
std::string TCustomDomaine::DernierJour() const { return DateCourteVersTexte(dernierJour_); }

void TCustomDomaine::ApresChangementDates() {
  DisposerElements();
  if (editionDomaine_) {
    semaines_->CalculerCellule();
    Repeindre(semaines_);
    Repeindre(mois_);
  }
}

void TCustomDomaine::SetPremierJour(const std::string& texte) {
  // The text is read before any field is written, so an invalid date raises its exception and
  // leaves the control as it was. An empty text means today.
  const TDateTime date = texte.empty() ? Aujourdhui() : LireDateCourte(texte);
  if (!Changer(premierJour_, date)) return;
  jourSemainePremier_ = JourDeSemaineIso(date);
  // The number of weeks is kept and the last day moves along with the first.
  dernierJour_ = premierJour_ + 7 * nombreSemaines_ - 1;
  ApresChangementDates();
}

void TCustomDomaine::SetDernierJour(const std::string& texte) {
  // An empty text restores the end implied by the current number of weeks.
  TDateTime date = texte.empty() ? premierJour_ + 7 * nombreSemaines_ - 1 : LireDateCourte(texte);
  if (date == dernierJour_) return;
  // To the end of its week, weeks beginning on PremierJour's weekday.
  date += (jourSemainePremier_ - JourDeSemaineIso(date) + 6 + 7) % 7;
  dernierJour_ = date;
  // A date 364 days after the first day has just been moved to day 370, giving 370 / 7 + 1 = 53
  // weeks. The minimum of 1 covers a date before PremierJour and keeps the divisions by this count
  // valid.
  nombreSemaines_ = std::max<int32_t>(1, (JourEntier(date) - JourEntier(premierJour_)) / 7 + 1);
  ApresChangementDates();
}

void TCustomDomaine::SetSur1Chiffre(bool v) {
  if (!Changer(sur1Chiffre_, v)) return;
  RepeindreBandeSemaines();
  if (editionDomaine_) Repeindre(numeros_);
}

void TCustomDomaine::SetTexteDomaine(const std::string& t) {
  if (!Changer(texteDomaine_, t)) return;
  // Without the Ocd_Textes option the text is kept but needs no repaint.
  if (options_ & Ocd_Textes) RepeindreBandeSemaines();
}

void TCustomDomaine::SetLeftDomaine(int32_t v) {
  if (!Changer(leftDomaine_, v)) return;
  DisposerElements();
}

void TCustomDomaine::SetFeriesSurCroixSouples(bool v) {
  if (!Changer(feriesSurCroixSouples_, v)) return;
  Repeindre(semaines_);
}

void TCustomDomaine::SetAvecCouleursParametrables(bool v) {
  if (!Changer(avecCouleursParametrables_, v)) return;
  Repeindre(semaines_);
}

int32_t TCustomDomaine::LargeurCellule() const { return semaines_ ? semaines_->Cellule() : 0; }

// ---------------------------------------------------------------- layout
void TCustomDomaine::DisposerElements() {
  if (!construit_) return;
  // One counter for the whole thread, not one per control. Any return added below must lower it
  // first, otherwise no control on the thread would be laid out again.
  static thread_local int profondeur = 0;
  if (profondeur > 0) return;   // the strips' own resizes come back here
  ++profondeur;
  const int32_t w = Width(), h = Height();
  const bool periodes = modeEdition_ == mePeriode || modeEdition_ == meFrequence;
  int32_t a;
  if (infosMois_) {
    int32_t hm = HauteurPixels(FontInfosMois);
    // Month mode makes the strip half as high again: 10 pixels become 15.
    if (modeEdition_ == meMois) hm = MulDiv(hm, 3, 2);
    mois_->SetBounds(1, h - hm - 5, w - 2, hm + 2);
    a = h - (hm + 2) - 2;
  } else if (separateursMois_) {
    // With h = 60 the separators start at 49 and a is 48, so a week strip starting at 1 ends
    // exactly where they begin.
    mois_->SetBounds(1, h - 11, w - 2, 10);
    a = h - 12;
  } else {
    MettreDeCote(mois_);
    a = h - 2;
  }
  int32_t e = 0, t = 1;
  if (infosPeriodes_ && periodes) {
    periodes_->Show();
    // The strip's width is still that of the previous layout here, because its new bounds are set
    // further down.
    const int32_t c = (semaines_->Width() - 1) / nombreSemaines_;
    // The row is nearly as high as a cell is wide, at most a third of the height, but never lower
    // than its text. With a = 58, c = 15 and a 9-pixel font, e is 13, a falls to 43 and t becomes
    // 14.
    e = std::max(std::min(a / 3, c - 2), HauteurPixels(FontInfosPeriodes));
    a -= e + 2;
    t = e + 1;
  } else {
    periodes_->Hide();
    MettreDeCote(periodes_);
  }
  const bool numeros = infosSemaines_ && modeEdition_ == meFrequence;
  if (numeros) {
    // The number row is 20 pixels high but the strip starts only 14 below its top, so the last 6
    // overlap.
    a -= 15;
    t += 14;
  }
  valeurBoite_->SetVisible(editionValeur_);
  if (!libelle_.empty()) {
    // o is the left edge of the week strip, and -1 means an eighth of the width. The floor of 32
    // leaves room for the value box and keeps the title's width from going negative: with o = 50
    // the title takes 18 pixels and the box runs from 19 to 49.
    int32_t o = leftDomaine_ == -1 ? w / 8 : leftDomaine_;
    if (editionValeur_) o = std::max(o, 32);
    titre_->SetBounds(1, t, editionValeur_ ? o - 32 : o - 1, a);
    valeurBoite_->SetBounds(o - 31, 1, 30, a);
    semaines_->SetBounds(o, t, w - o, a);
  } else {
    MettreDeCote(titre_);
    valeurBoite_->SetBounds(1, t, 30, a);
    if (editionValeur_) semaines_->SetBounds(31, t, w - 31, a);
    else semaines_->SetBounds(1, t, w - 2, a);
  }
  // The strip's width is final only now; the number and period rows below copy its left edge and
  // width so that they line up with the weeks.
  semaines_->CalculerCellule();
  numeros_->SetVisible(numeros);
  if (numeros) numeros_->SetBounds(semaines_->Left(), infosPeriodes_ ? e + 1 : 1, semaines_->Width(), 20);
  if (periodes) {
    periodes_->SetBounds(semaines_->Left(), 1, semaines_->Width(), e);
    DisposerPeriodes(e);
  }
  --profondeur;
}

// ---------------------------------------------------------------- title
void TCustomDomaine::PeindreTitre(TComponent*) {
  TCanvas& c = titre_->Canvas();
  const TRect client = titre_->ClientRect();
  c.Brush.Style = bsSolid;
  c.Brush.Color = titre_->Color();
  c.FillRect(client);
  c.Font = FontLibelle;
  if (!Enabled() || DomaineActif.EstVide()) c.Font.Color = EclaircirCouleur(false, c.Font.Color);
  TRect texte = client;
  // Leaves room on the left for the square drawn further down.
  texte.Left += client.Height() + 4;
  if (libelleEditable_) {
    // Kept for SourisTitre and for the cursor. When the label is not editable the rectangle is
    // emptied, so no click can open an entry.
    rectEditable_ = texte;
    InflateRect(rectEditable_, -2, -2);
    c.Brush.Color = clWhite;
    c.FillRect(rectEditable_);
    // Frame3D shrinks the rectangle it is given, so it gets a copy and texte stays usable for the
    // label.
    TRect cadre = texte;
    c.Frame3D(cadre, clBtnShadow, clBtnHighlight, 2);
  } else {
    rectEditable_ = {};
  }
  TRect zone = texte;
  zone.Left += 2;
  const uint32_t alignement = Alignment() == taLeftJustify ? DT_LEFT : Alignment() == taRightJustify ? DT_RIGHT : DT_CENTER;
  c.Brush.Style = bsClear;
  // DT_NOPREFIX shows an ampersand in the label as it is instead of underlining the next letter.
  c.DrawText(libelle_, zone, alignement | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  if (modeEdition_ == meMois) return;
  TRect carre = client;
  InflateRect(carre, -1, -1);
  carre.Left += 2;
  // The square's side is at least 15: a title 20 high gives 18, while one 12 high still gives 15
  // and the square passes its lower edge.
  const int32_t cote = carre.Height() > 14 ? carre.Height() : 15;
  carre.Right = carre.Left + cote;
  carre.Bottom = carre.Top + cote;
  c.Brush.Style = bsSolid;
  c.Brush.Color = couleurNonSelection_;
  c.Pen.Color = clBlack;
  c.Rectangle(carre);
  TRect bord = carre;
  c.Frame3D(bord, clBtnHighlight, clBtnShadow, 1);
  // The count appears only for an editable, non-empty domain; otherwise the square stays blank.
  if (afficherTotal_ && editionDomaine_ && !Domaine.EstVide()) {
    c.Font = semaines_->Font();
    c.Font.Color = DonnerCouleurTexteContrastee(couleurNonSelection_);
    c.Brush.Style = bsClear;
    c.DrawText(std::to_string(TMethodesDomaine::DonnerNombreSemaines(Domaine)), carre,
               DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
}

void TCustomDomaine::SourisTitre(TMouseButton, TShiftState, int32_t x, int32_t y) {
  // When this click has ended an entry in progress, it does nothing else.
  if (TerminerSaisieEnCours(false)) return;
  Click();
  if (!rectEditable_.Contains({x, y})) return;
  std::string texte = libelle_;
  const auto debut = texte.find_first_not_of(' ');
  // Only outer spaces are trimmed: "  Maths " starts at 2, ends at 6 and gives 5 characters. A
  // label made only of spaces becomes empty instead of calling substr with npos.
  texte = debut == std::string::npos ? std::string() : texte.substr(debut, texte.find_last_not_of(' ') - debut + 1);
  TypeToucheDeValidation touche{};
  if (SaisirTexteDansRect(titre_, TypeDonneeTexte, rectEditable_, LongueurMaxLibelle, false, false, false,
                          ValiderParRetour, touche, texte) &&
      texte != libelle_) {
    // SetLibelle fires no event, so SurModificationLibelle reports only labels changed by the
    // user.
    SetLibelle(texte.substr(0, LongueurMaxLibelle));
    if (SurModificationLibelle) SurModificationLibelle(this);
  }
}

// ---------------------------------------------------------------- value box
void TCustomDomaine::PeindreValeur(TComponent*) {
  TCanvas& c = valeurBoite_->Canvas();
  TRect r = valeurBoite_->ClientRect();
  c.Brush.Style = bsSolid;
  c.Brush.Color = valeurBoite_->Color();
  c.FillRect(r);
  c.Font = FontValeur;
  if (!valeurBoite_->Enabled()) c.Font.Color = EclaircirCouleur(false, c.Font.Color);
  // A single border.
  c.Brush.Color = clBlack;
  c.FrameRect(r);
  // Keeps the right-aligned digits clear of the border.
  InflateRect(r, -2, 0);
  OffsetRect(r, 0, 1);
  c.Brush.Style = bsClear;
  c.DrawText(texteValeur_, r, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
}

// The two modification events enclose the entry whatever its result: SurPostModificationDomaine
// fires even if the entry is abandoned, unchanged or out of range.
void TCustomDomaine::CliquerValeur() {
  Click();
  if (SurPreModificationDomaine) SurPreModificationDomaine(this);
  std::string texte = valeur_ < 0 ? "999" : std::to_string(valeur_);
  TypeToucheDeValidation touche{};
  if (SaisirNombreDansRect(valeurBoite_, nftWord, valeurBoite_->ClientRect(), "999", false, true, false,
                           ValiderParRetour, touche, texte, true)) {
    int32_t n = valeur_;
    // A missing value is offered as "999". Validating that text untouched keeps the value
    // negative, whereas typing 12 sets 12.
    if (!(valeur_ < 0 && texte == "999")) {
      char* fin = nullptr;
      const long lu = std::strtol(texte.c_str(), &fin, 10);
      // With no digit to read, strtol leaves fin at the start and the current value is kept.
      if (fin != texte.c_str()) n = static_cast<int32_t>(lu);
    }
    // Confirming the present value is not reported as out of range; only a different number is
    // tested against the bounds, and a negative bound is open.
    if (n != valeur_ && ((valeurMinimale_ >= 0 && n < valeurMinimale_) || (valeurMaximale_ >= 0 && n > valeurMaximale_))) {
      if (SurSaisieValeurHorsInterval) SurSaisieValeurHorsInterval(this);
    } else {
      SetValeur(n);
    }
  }
  if (SurPostModificationDomaine) SurPostModificationDomaine(this);
}

// ---------------------------------------------------------------- week numbers
void TCustomDomaine::PeindreNumeros(TComponent*) {
  // The layout reserves the row without looking at this option, so the row can be present but
  // empty.
  if (!(options_ & Ocd_Nombres)) return;
  TCanvas& c = numeros_->Canvas();
  c.Font = numeros_->Font();
  c.Brush.Style = bsClear;
  c.Pen.Color = clBlack;
  // A row 417 wide with 52 weeks gives cells of 416 / 52 = 8 pixels.
  const int32_t cellule = (numeros_->Width() - 1) / nombreSemaines_;
  if (cellule <= 0) return;   // narrower than its weeks: nothing to show
  for (int32_t n = 1; n <= nombreSemaines_; ++n) {
    TRect r = Rect(1 + (n - 1) * cellule, 0, 1 + n * cellule, 20);
    // The rectangle ends up 3 pixels wider than its cell, which gives the label more room;
    // neighbouring rectangles overlap.
    InflateRect(r, 1, 1);
    r.Left -= 1;
    r.Top -= 1;
    // The separator is drawn on the left of each week, so the first one has none.
    if (n >= 2) {
      c.MoveTo(r.Left, r.Top + 4);
      c.LineTo(r.Left, r.Bottom);
    }
    std::string libelle = TMethodesCalendrier::DonnerTexteSemaine(n, semainesCalendaires_, premierJour_);
    // An 8-pixel cell gives a rectangle of 11; a label 8 pixels wide would need 12, so week 27 is
    // shown as "7". The label must not be empty here.
    if (sur1Chiffre_ || r.Width() < c.TextWidth(libelle) + 4) libelle = libelle.substr(libelle.size() - 1);
    c.DrawText(libelle, r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
}

}  // namespace korvale
