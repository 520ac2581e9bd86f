/*
 * A month grid and a date field that can drop that grid down, both keeping the date as a day
 * number whose fraction is the time of day. In each class, code goes through SetDate, which fires
 * no event, while mouse and keys go through ChangerParUtilisateur, which bounds the date, stores
 * it and fires OnChange last. The picker creates its calendar at the first opening, copies its own
 * bounds and date into it at each opening, and reads the chosen day back in Fermer. Handlers may
 * destroy the control, so code that goes on after one first checks its Ident.
 */
#include "toolkit/ui/Calendriers.h"

#include <algorithm>
#include <cmath>

#include "toolkit/ui/Deroulant.h"
#include "toolkit/ui/Forms.h"

namespace korvale {

namespace {

const char* const NomsMois[] = {"janvier", "février", "mars", "avril", "mai", "juin", "juillet",
                                "août", "septembre", "octobre", "novembre", "décembre"};
const char* const InitialesJours[] = {"L", "M", "M", "J", "V", "S", "D"};

TDateTime JourSeul(TDateTime d) { return std::floor(d); }

// The same day in another month (a day past the month's end becomes its last day).
TDateTime DecalerMois(TDateTime d, int32_t mois) {
  TDateDecodee x = DecoderDate(d);
  // Months are counted from 0 in one running number, so a step across a year needs no special
  // case. 31 January 2024 plus 1 gives 24289, that is year 2024 and month 2, and the day is cut to
  // 29.
  int32_t total = x.Annee * 12 + (x.Mois - 1) + mois;
  int32_t annee = std::clamp(total / 12, 1, 9999), m = total % 12 + 1;
  TDateTime r = d;
  EssayerEncoderDate(annee, m, std::min(x.Jour, NombreJoursDuMois(annee, m)), r);
  return r;
}

}  // namespace

// ---------------------------------------------------------------- TMonthCalendar
TMonthCalendar::TMonthCalendar(TComponent* AOwner) : TCustomControl(AOwner) {
  width_ = 191;
  height_ = 154;
  TabStop = true;
  color_ = clWindow;
  windowBorder_ = bsSingle;
  ControlStyle = csCaptureMouse | csClickEvents | csDoubleClicks | csOpaque;
}

TDateTime TMonthCalendar::Borne(TDateTime d) const {
  d = JourSeul(d);
  if (min_ > 0 && d < JourSeul(min_)) d = JourSeul(min_);
  if (max_ > 0 && d > JourSeul(max_)) d = JourSeul(max_);
  return d;
}

// A day is allowed exactly when bounding it leaves it unchanged, so this test cannot drift from
// what SetDate accepts.
bool TMonthCalendar::JourPermis(TDateTime jour) const { return Borne(jour) == JourSeul(jour); }

void TMonthCalendar::SetDate(TDateTime d) {
  date_ = Borne(d);
  TDateDecodee x = DecoderDate(date_);
  annee_ = x.Annee;
  mois_ = x.Mois;
  Invalidate();
}

void TMonthCalendar::SetMinDate(TDateTime d) {
  min_ = d;
  // Setting the same date again pulls it inside the new bound; it also brings the view back to the
  // date's month.
  SetDate(date_);
}

void TMonthCalendar::SetMaxDate(TDateTime d) {
  max_ = d;
  SetDate(date_);
}

void TMonthCalendar::AfficherMois(int32_t annee, int32_t mois) {
  // The month may lie outside 1 to 12, which is how the arrows cross a year: (2024, 0) gives
  // 24287, shown as December 2023. The limits are January of year 1 and December of year 9999.
  int32_t total = std::clamp(annee * 12 + mois - 1, 12, 9999 * 12 + 11);
  annee_ = total / 12;
  mois_ = total % 12 + 1;
  Invalidate();
}

void TMonthCalendar::ChangerParUtilisateur(TDateTime d) {
  d = Borne(d);
  TDateDecodee x = DecoderDate(d);
  // The view moves before the equality test below, so choosing the current date again after
  // browsing with the arrows still returns to its month, without firing OnChange.
  annee_ = x.Annee;
  mois_ = x.Mois;
  Invalidate();
  if (d == date_) return;
  date_ = d;
  if (OnChange) OnChange(this);
}

// A seventh of the height, but at least 20. A client height of 154 gives a title of 22 and, in
// HauteurLigne, seven rows of 18.
int32_t TMonthCalendar::HauteurTitre() const { return std::max<int32_t>(20, ClientHeight() / 7); }

int32_t TMonthCalendar::HauteurLigne() const {
  // The day names, then six weeks.
  return std::max<int32_t>(1, (ClientHeight() - HauteurTitre()) / 7);
}

TRect TMonthCalendar::FlechePrecedente() const {
  int32_t h = HauteurTitre();
  // A square of side h - 4, set 2 pixels in from the edges of the title; FlecheSuivante mirrors it
  // on the right.
  return Rect(2, 2, 2 + h - 4, h - 2);
}

TRect TMonthCalendar::FlecheSuivante() const {
  int32_t h = HauteurTitre(), w = ClientWidth();
  return Rect(w - 2 - (h - 4), 2, w - 2, h - 2);
}

TDateTime TMonthCalendar::PremierJourGrille() const {
  TDateTime premier = EncoderDate(annee_, mois_, 1);
  // Goes back to the Monday on or before the 1st. When the 1st is a Thursday (4) the grid starts 3
  // days earlier. At most 6 days come before the 1st, so 42 cells hold even a month of 31 days.
  return premier - (JourDeSemaineIso(premier) - 1);
}

TRect TMonthCalendar::CelluleJour(TDateTime jour) const {
  int32_t n = JourEntier(jour) - JourEntier(PremierJourGrille());
  if (n < 0 || n >= 42) return TRect{};
  int32_t w = ClientWidth() / 7, h = HauteurLigne();
  // The pixels left over by the division by 7 are shared between the two sides: a width of 191
  // gives cells of 27 and a margin of 1. Day 10 of the grid falls in row 1, column 3, both counted
  // from 0. JourEn and Paint repeat this geometry, so the three must change together.
  int32_t x0 = (ClientWidth() - 7 * w) / 2, y0 = HauteurTitre() + h;
  return Bounds(x0 + (n % 7) * w, y0 + (n / 7) * h, w, h);
}

TDateTime TMonthCalendar::JourEn(TPoint p) const {
  int32_t w = ClientWidth() / 7, h = HauteurLigne();
  int32_t x0 = (ClientWidth() - 7 * w) / 2, y0 = HauteurTitre() + h;
  // A control narrower than 7 pixels has cells of width 0; leaving here avoids dividing by it
  // below. The row height is at least 1 by HauteurLigne.
  if (w <= 0 || p.X < x0 || p.X >= x0 + 7 * w || p.Y < y0 || p.Y >= y0 + 6 * h) return 0;
  // The integer divisions come first, giving a whole row and column, before they are added to the
  // day number.
  return PremierJourGrille() + (p.Y - y0) / h * 7 + (p.X - x0) / w;
}

void TMonthCalendar::Dispatch(TMessage& m) {
  if (m.Msg == WM_GETDLGCODE) {
    // Asks for the arrow keys, which a dialog would otherwise use to move the focus.
    m.Result = DLGC_WANTARROWS;
    return;
  }
  if (m.Msg == WM_SETFOCUS || m.Msg == WM_KILLFOCUS) Invalidate();
  TCustomControl::Dispatch(m);
}

void TMonthCalendar::MouseDown(TMouseButton b, TShiftState s, int32_t x, int32_t y) {
  TCustomControl::MouseDown(b, s, x, y);
  if (b != mbLeft) return;
  if (FlechePrecedente().Contains({x, y})) {
    AfficherMois(annee_, mois_ - 1);
    return;
  }
  if (FlecheSuivante().Contains({x, y})) {
    AfficherMois(annee_, mois_ + 1);
    return;
  }
  TDateTime j = JourEn({x, y});
  if (j == 0 || !JourPermis(j)) return;
  // OnChange may destroy this calendar, so its identity is taken beforehand and checked before
  // SurJourClique is read. SurJourClique runs even when the clicked day was already the date, so
  // the picker closes on that click too.
  uint64_t id = Ident();
  ChangerParUtilisateur(j);
  if (TComponent::FromIdent(id) == this && SurJourClique) SurJourClique();
}

void TMonthCalendar::KeyDown(uint16_t& key, TShiftState s) {
  TCustomControl::KeyDown(key, s);
  // Steps start from the date, not from the month shown, which the arrows may have moved
  // elsewhere.
  TDateDecodee x = DecoderDate(date_);
  switch (key) {
    case VK_LEFT: ChangerParUtilisateur(date_ - 1); break;
    case VK_RIGHT: ChangerParUtilisateur(date_ + 1); break;
    case VK_UP: ChangerParUtilisateur(date_ - 7); break;
    case VK_DOWN: ChangerParUtilisateur(date_ + 7); break;
    case VK_PRIOR: ChangerParUtilisateur(DecalerMois(date_, (s & ssCtrl) ? -12 : -1)); break;
    case VK_NEXT: ChangerParUtilisateur(DecalerMois(date_, (s & ssCtrl) ? 12 : 1)); break;
    case VK_HOME: ChangerParUtilisateur(EncoderDate(x.Annee, x.Mois, 1)); break;
    case VK_END: ChangerParUtilisateur(EncoderDate(x.Annee, x.Mois, NombreJoursDuMois(x.Annee, x.Mois))); break;
    default: return;
  }
  // Zero tells the caller that the key was used; the picker relies on this when it forwards keys
  // to its open calendar.
  key = 0;
}

void TMonthCalendar::Paint() {
  TCanvas& c = Canvas();
  TRect r = ClientRect();
  c.Brush.Style = bsSolid;
  c.Brush.Color = color_;
  c.FillRect(r);
  // Title: the month and the year between the arrows.
  int32_t ht = HauteurTitre();
  c.Brush.Color = clActiveCaption;
  c.FillRect(Rect(0, 0, r.Right, ht));
  c.Font = font_;
  c.Font.Color = clCaptionText;
  c.Font.Style = fsBold;
  std::string titre = NomsMois[mois_ - 1];
  // Makes the first letter a capital by ASCII arithmetic ('j' to 'J'). This holds because each
  // name in NomsMois begins with an unaccented lower-case letter.
  titre[0] = static_cast<char>(titre[0] - 32);
  titre += " " + std::to_string(annee_);
  TRect t = Rect(0, 0, r.Right, ht);
  c.TransparentText = true;
  c.DrawText(titre, t, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
  for (int i = 0; i < 2; ++i) {
    TRect f = i == 0 ? FlechePrecedente() : FlecheSuivante();
    c.Brush.Color = clBtnFace;
    c.FillRect(f);
    TRect b = f;
    c.DrawEdge(b, EDGE_RAISED, BF_RECT);
    int32_t cx = (f.Left + f.Right) / 2, cy = (f.Top + f.Bottom) / 2;
    c.Brush.Color = clBtnText;
    c.Pen.Color = clBtnText;
    if (i == 0) c.Polygon({{cx + 2, cy - 4}, {cx - 2, cy}, {cx + 2, cy + 4}});
    else c.Polygon({{cx - 2, cy - 4}, {cx + 2, cy}, {cx - 2, cy + 4}});
  }
  // Day names, then the six weeks of the grid.
  c.Font = font_;
  int32_t w = r.Width() / 7, h = HauteurLigne();
  int32_t x0 = (r.Width() - 7 * w) / 2;
  c.Font.Color = clHighlight;
  for (int j = 0; j < 7; ++j) {
    TRect d = Bounds(x0 + j * w, ht, w, h);
    c.DrawText(InitialesJours[j], d, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
  }
  c.Pen.Color = clBtnShadow;
  c.MoveTo(x0, ht + h - 1);
  c.LineTo(x0 + 7 * w, ht + h - 1);
  TDateTime premier = PremierJourGrille();
  for (int n = 0; n < 42; ++n) {
    TDateTime jour = premier + n;
    TDateDecodee x = DecoderDate(jour);
    TRect cel = CelluleJour(jour);
    bool choisi = JourSeul(jour) == JourSeul(date_);
    if (choisi) {
      c.Brush.Color = Focused() ? clHighlight : clBtnFace;
      c.FillRect(cel);
    }
    // The chosen day's highlight wins over grey while focused; without focus, a chosen day outside
    // the month shown is grey like its neighbours.
    c.Font.Color = choisi && Focused() ? clHighlightText
                 : (x.Mois != mois_ || !JourPermis(jour)) ? clGrayText : clWindowText;
    TRect d = cel;
    c.DrawText(std::to_string(x.Jour), d, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    if (choisi && Focused()) c.DrawFocusRect(cel);
  }
  c.TransparentText = false;
}

// ---------------------------------------------------------------- TDateTimePicker
TDateTimePicker::TDateTimePicker(TComponent* AOwner) : TWinControl(AOwner) {
  width_ = 186;
  height_ = 21;
  TabStop = true;
  color_ = clWindow;
  windowBorder_ = bsSingle;
  ControlStyle = csCaptureMouse | csClickEvents | csDoubleClicks;
}

TDateTimePicker::~TDateTimePicker() {
  // As for combo boxes: the drop-down goes while this control is whole.
  if (fenetre_ && TComponent::FromIdent(fenetre_->Ident()) == fenetre_) calendrier_->SurJourClique = nullptr;
  LibererDeroulant(fenetre_);
  calendrier_ = nullptr;
}

TDateTime TDateTimePicker::Borne(TDateTime d) const {
  if (min_ > 0 && d < JourSeul(min_)) d = JourSeul(min_);
  // The upper bound takes in the whole of its last day, and a later date keeps its time: with a
  // maximum of 100, 100.9 stays and 102.25 becomes 100.25. Raising to the minimum gives midnight
  // instead.
  if (max_ > 0 && d >= JourSeul(max_) + 1) d = JourSeul(max_) + (d - JourSeul(d));
  return d;
}

void TDateTimePicker::SetDate(TDateTime d) {
  // 0 is a cleared date (an entry field's Delete sets it): it stays 0 whatever
  // MinDate says, so the caller reads back the 0 it set, not MinDate.
  date_ = d == 0 ? 0 : Borne(d);
  // Forgets half-typed digits, so the next one starts a new number rather than extending one typed
  // for the old date.
  saisie_.clear();
  Invalidate();
}

void TDateTimePicker::SetMinDate(TDateTime d) {
  min_ = d;
  SetDate(date_);
}

void TDateTimePicker::SetMaxDate(TDateTime d) {
  max_ = d;
  SetDate(date_);
}

void TDateTimePicker::SetDateMode(TDTDateMode m) {
  // Closed first, because the drop-down belongs to the dmComboBox mode alone and SetDroppedDown
  // will not open it in the other.
  if (m != dmComboBox) Fermer(false);
  mode_ = m;
  Invalidate();
}

void TDateTimePicker::ChangerParUtilisateur(TDateTime d) {
  // Leaves saisie_ alone, unlike SetDate: KeyPress comes through here between two digits of the
  // same number.
  d = Borne(d);
  Invalidate();
  if (d == date_) return;
  date_ = d;
  if (OnChange) OnChange(this);
}

bool TDateTimePicker::DroppedDown() const {
  return DeroulantOuvert(fenetre_);
}

TMonthCalendar* TDateTimePicker::CalendrierOuvert() const { return DroppedDown() ? calendrier_ : nullptr; }

TRect TDateTimePicker::ZoneBouton() const {
  TRect r = ClientRect();
  return Rect(std::max(r.Left, r.Right - LargeurBarreDefilement), r.Top, r.Right, r.Bottom);
}

void TDateTimePicker::SetDroppedDown(bool v) {
  if (v == DroppedDown()) return;
  if (!v) {
    Fermer(false);
    return;
  }
  if (mode_ != dmComboBox || !Showing() || !EffectivelyEnabled()) return;
  if (OnDropDown) {
    // The handler runs before the bounds and date are copied below, so it can still change them
    // for this opening. It may also destroy the picker, hence the check after it.
    uint64_t id = Ident();
    OnDropDown(this);
    if (TComponent::FromIdent(id) != this) return;
  }
  // Built once and kept for later openings. The calendar is owned by the drop-down window, not by
  // the picker.
  if (!fenetre_) {
    fenetre_ = CreerDeroulantDeControle(this, &ferme_, [this] { Fermer(false); }, &OnCloseUp);
    calendrier_ = new TMonthCalendar(fenetre_);
    calendrier_->SetParent(fenetre_);
    calendrier_->SetAlign(alClient);
    calendrier_->TabStop = false;
    calendrier_->SurJourClique = [this] { Fermer(true); };
  }
  calendrier_->SetFont(font_);
  // Bounds go in before the date, because the calendar's SetDate clamps to the bounds it holds at
  // that moment; those of the last opening could alter the date. A cleared date (0) thus starts on
  // the minimum day when there is one.
  calendrier_->SetMinDate(min_);
  calendrier_->SetMaxDate(max_);
  calendrier_->SetDate(date_);
  fenetre_->Ouvrir(this, 191, 154);
  Invalidate();
}

void TDateTimePicker::Fermer(bool choisir) {
  // Closing twice does nothing, which lets the focus, cancel and mode changes call this without
  // testing.
  if (!DroppedDown()) return;
  TDateTime choix = calendrier_->Date();
  fenetre_->Fermer();
  // The time of day is kept; only the day changes.
  if (choisir) ChangerParUtilisateur(choix + (date_ - JourSeul(date_)));
}

void TDateTimePicker::Dispatch(TMessage& m) {
  switch (m.Msg) {
    case WM_GETDLGCODE:
      // While dropped down, Enter and Escape must also reach KeyDown instead of the dialog's
      // default and cancel buttons.
      m.Result = DroppedDown() ? intptr_t{DLGC_WANTARROWS | DLGC_WANTALLKEYS} : intptr_t{DLGC_WANTARROWS};
      return;
    case WM_KILLFOCUS:
      TWinControl::Dispatch(m);
      saisie_.clear();
      Fermer(false);
      Invalidate();
      return;
    case WM_SETFOCUS:
      TWinControl::Dispatch(m);
      Invalidate();
      return;
    case CM_CANCELMODE:
      Fermer(false);
      TWinControl::Dispatch(m);
      return;
    case CM_ENABLEDCHANGED:
      if (!enabled_) Fermer(false);
      TWinControl::Dispatch(m);
      return;
    default: TWinControl::Dispatch(m); return;
  }
}

void TDateTimePicker::Pas(int sens) {
  saisie_.clear();
  TDateDecodee x = DecoderDate(date_);
  TDateTime heure = date_ - JourSeul(date_);
  TDateTime d = date_;
  if (partie_ == 0) {
    int32_t n = NombreJoursDuMois(x.Annee, x.Mois);
    // Adding n keeps the dividend from going negative: from day 1 down in a month of 30, (0 - 1 +
    // 30) % 30 + 1 = 30. From day 31 up in a month of 31 it gives 1.
    int32_t jour = (x.Jour - 1 + sens + n) % n + 1;   // within the month, wrapping
    d = EncoderDate(x.Annee, x.Mois, jour) + heure;
  } else if (partie_ == 1) {
    int32_t mois = (x.Mois - 1 + sens + 12) % 12 + 1;   // within the year, wrapping
    // The day is cut to the new month's length, since EncoderDate needs a real date: 31 March
    // stepped up gives 30 April.
    d = EncoderDate(x.Annee, mois, std::min(x.Jour, NombreJoursDuMois(x.Annee, mois))) + heure;
  } else {
    // The year stops at its limits instead of wrapping.
    int32_t annee = std::clamp(x.Annee + sens, 1, 9999);
    d = EncoderDate(annee, x.Mois, std::min(x.Jour, NombreJoursDuMois(annee, x.Mois))) + heure;
  }
  ChangerParUtilisateur(d);
}

void TDateTimePicker::KeyDown(uint16_t& key, TShiftState s) {
  TWinControl::KeyDown(key, s);
  // A key already set to 0 was used by the base handling and must not act twice.
  if (key == 0) return;
  if (DroppedDown()) {
    switch (key) {
      case VK_RETURN: Fermer(true); break;
      case VK_ESCAPE: case VK_F4: Fermer(false); break;
      case VK_UP:
        if (s & ssAlt) { Fermer(false); break; }
        [[fallthrough]];
      default: {
        // The calendar gets a copy: if it leaves the copy non-zero, the key was not its own and is
        // passed on untouched. Its moves change only the calendar's date; the picker's own changes
        // on Fermer(true).
        uint16_t k = key;
        calendrier_->KeyDown(k, s);   // the calendar's own keys move its day
        if (k != 0) return;
        break;
      }
    }
    key = 0;
    return;
  }
  switch (key) {
    case VK_DOWN:
      if ((s & ssAlt) && mode_ == dmComboBox) SetDroppedDown(true);
      else Pas(-1);
      break;
    case VK_F4: if (mode_ == dmComboBox) SetDroppedDown(true); break;
    case VK_UP: Pas(1); break;
    // Adding 2 modulo 3 is a step back that wraps from day to year. Whenever the part changes,
    // typed digits are dropped, as they belonged to the old one.
    case VK_LEFT: partie_ = (partie_ + 2) % 3; saisie_.clear(); Invalidate(); break;
    case VK_RIGHT: partie_ = (partie_ + 1) % 3; saisie_.clear(); Invalidate(); break;
    // Home and End keep x.Jour for the month part, as January and December both have 31 days. On
    // the year part they do nothing, yet the key still counts as used.
    case VK_HOME: case VK_END: {
      TDateDecodee x = DecoderDate(date_);
      TDateTime heure = date_ - JourSeul(date_);
      if (partie_ == 0)
        ChangerParUtilisateur(EncoderDate(x.Annee, x.Mois, key == VK_HOME ? 1 : NombreJoursDuMois(x.Annee, x.Mois)) + heure);
      else if (partie_ == 1)
        ChangerParUtilisateur(EncoderDate(x.Annee, key == VK_HOME ? 1 : 12, x.Jour) + heure);
      break;
    }
    default: return;
  }
  key = 0;
}

void TDateTimePicker::KeyPress(char32_t& key) {
  TWinControl::KeyPress(key);
  if (key == 0 || DroppedDown()) return;
  if (key == U'/' || key == U'.' || key == U'-') {
    // Stops at the year, unlike the arrow keys, which wrap.
    partie_ = std::min(partie_ + 1, 2);
    saisie_.clear();
    Invalidate();
    key = 0;
    return;
  }
  if (key < U'0' || key > U'9') {
    key = 0;
    return;
  }
  saisie_ += static_cast<char>(key);
  key = 0;
  TDateDecodee x = DecoderDate(date_);
  TDateTime heure = date_ - JourSeul(date_);
  // saisie_ holds digits only, at least the one just added and at most four, so the conversion can
  // neither fail nor overflow.
  int32_t v = std::stoi(saisie_);
  bool fini = false;
  TDateTime d = date_;
  if (partie_ == 0) {
    // A day's first digit above 3 cannot start two digits: the day is complete.
    fini = saisie_.size() == 2 || v > 3;
    int32_t jour = std::clamp(v, 1, NombreJoursDuMois(x.Annee, x.Mois));
    // Applied at each digit: "3" then "1" sets day 3, then 31, or 30 in a month of 30. A first "0"
    // changes nothing and waits for the second digit.
    if (v > 0) d = EncoderDate(x.Annee, x.Mois, jour) + heure;
  } else if (partie_ == 1) {
    // "1" may still become 10, 11 or 12, so it waits; "2" is complete at once.
    fini = saisie_.size() == 2 || v > 1;
    if (v >= 1 && v <= 12) d = EncoderDate(x.Annee, v, std::min(x.Jour, NombreJoursDuMois(x.Annee, v))) + heure;
  } else {
    fini = saisie_.size() == 4;
    // Applied only at the fourth digit, so that an unfinished year such as 20 is not pushed
    // through the bounds.
    if (fini && v >= 1) d = EncoderDate(v, x.Mois, std::min(x.Jour, NombreJoursDuMois(v, x.Mois))) + heure;
  }
  uint64_t id = Ident();
  ChangerParUtilisateur(d);
  if (TComponent::FromIdent(id) != this) return;
  if (fini) {
    saisie_.clear();
    if (partie_ < 2) ++partie_;
  }
  Invalidate();
}

void TDateTimePicker::MouseDown(TMouseButton b, TShiftState s, int32_t x, int32_t y) {
  TWinControl::MouseDown(b, s, x, y);
  if (b != mbLeft) return;
  // The drop-down was given the address of this flag. A press that finds it set clears it and goes
  // no further, so it does not also work the button or pick a part.
  if (ferme_) {
    ferme_ = false;
    return;
  }
  TRect bouton = ZoneBouton();
  if (bouton.Contains({x, y})) {
    if (mode_ == dmComboBox) SetDroppedDown(!DroppedDown());
    else Pas(y < (bouton.Top + bouton.Bottom) / 2 ? 1 : -1);
    return;
  }
  // A click on a part makes it current.
  TCanvas* canvas = WindowCanvas();
  if (!canvas) return;
  TCanvas& c = *canvas;
  // RectPartie measures with the canvas's current font, so the font must be set first.
  c.Font = font_;
  for (int p = 0; p < 3; ++p) {
    TRect r = RectPartie(p, c);
    // Only x counts, and a click on a slash falls in no part and leaves the current one.
    if (x >= r.Left && x < r.Right) {
      partie_ = p;
      saisie_.clear();
      Invalidate();
      break;
    }
  }
}

TRect TDateTimePicker::RectPartie(int partie, TCanvas& c) const {
  std::string t = DateCourteVersTexte(date_);   // "dd/mm/yyyy"
  int32_t debut = partie == 0 ? 0 : partie == 1 ? 3 : 6;
  int32_t longueur = partie == 2 ? 4 : 2;
  // Each part's place comes from the width of the text before it, which stays right with
  // proportional fonts. The 3 is the left margin PaintWindow draws the text at.
  int32_t x0 = 3 + c.TextWidth(t.substr(0, debut));
  int32_t x1 = 3 + c.TextWidth(t.substr(0, debut + longueur));
  int32_t h = c.TextMetrics().tmHeight;
  int32_t y = std::max(0, (ClientHeight() - h) / 2);
  return Rect(x0, y, x1, y + h);
}

void TDateTimePicker::PaintWindow(TCanvas& c) {
  TRect r = ClientRect();
  bool actif = EffectivelyEnabled();
  c.Brush.Style = bsSolid;
  c.Brush.Color = actif ? color_ : clBtnFace;
  c.FillRect(r);
  c.Font = font_;
  if (!actif) c.Font.Color = clGrayText;
  // A cleared date shows nothing until a day is chosen or typed.
  std::string t = date_ == 0 ? std::string() : DateCourteVersTexte(date_);
  TRect pr = RectPartie(0, c);
  c.TransparentText = true;
  c.TextOut(3, pr.Top, t);
  // The test for 0 also protects the substr below: the text is then empty, and a start of 3 or 6
  // would throw.
  if (Focused() && !DroppedDown() && date_ != 0) {
    TRect sel = RectPartie(partie_, c);
    c.Brush.Color = clHighlight;
    c.FillRect(sel);
    c.Font.Color = clHighlightText;
    int32_t debut = partie_ == 0 ? 0 : partie_ == 1 ? 3 : 6;
    c.TextOut(sel.Left, sel.Top, t.substr(debut, partie_ == 2 ? 4 : 2));
  }
  c.TransparentText = false;
  TRect bouton = ZoneBouton();
  if (mode_ == dmComboBox) {
    DessinerBoutonDeroulant(c, bouton, DroppedDown(), actif);
  } else {
    // The two buttons meet on the same middle line that MouseDown uses to choose between up and
    // down.
    int32_t mi = (bouton.Top + bouton.Bottom) / 2;
    for (int i = 0; i < 2; ++i) {
      TRect b = i == 0 ? Rect(bouton.Left, bouton.Top, bouton.Right, mi) : Rect(bouton.Left, mi, bouton.Right, bouton.Bottom);
      c.Brush.Color = clBtnFace;
      c.FillRect(b);
      TRect e = b;
      c.DrawEdge(e, EDGE_RAISED, BF_RECT);
      int32_t cx = (b.Left + b.Right) / 2, cy = (b.Top + b.Bottom) / 2;
      c.Brush.Color = actif ? clBtnText : clGrayText;
      c.Pen.Color = c.Brush.Color;
      if (i == 0) c.Polygon({{cx - 3, cy + 1}, {cx + 3, cy + 1}, {cx, cy - 2}});
      else c.Polygon({{cx - 3, cy - 1}, {cx + 3, cy - 1}, {cx, cy + 2}});
    }
  }
}

}  // namespace korvale
