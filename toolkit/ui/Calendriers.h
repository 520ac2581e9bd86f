// Calendriers: the month calendar and the date-time picker.
//
// - TMonthCalendar shows one month (Monday first, the days of the neighbouring
//   months greyed) under a title with arrows to the previous and next months.
//   Date is a whole day (TDateTime, time dropped); MinDate / MaxDate (0: none)
//   bound it, and days outside them are drawn greyed and cannot be chosen.
//   Keys: Left/Right a day, Up/Down a week, Page Up/Down a month (with Ctrl a
//   year), Home/End the month's first/last day. A user's change of Date fires
//   OnChange; a click on a day also fires SurJourClique (the picker closes on it).
// - TDateTimePicker shows its date as "dd/mm/yyyy" with one part (day, month,
//   year) current while focused. Left/Right move between the parts, Up/Down step
//   the current one (the day within its month, the month within its year), digits
//   type it ('/' or '.' go to the next part); a day past the month's end becomes
//   the month's last day. In dmComboBox mode the arrow button, Alt+Down or F4 drop
//   a month calendar down (OnDropDown): its keys move the day, Enter or a click on
//   a day chooses and closes, Escape closes without change; every close fires
//   OnCloseUp. In dmUpDown mode two small buttons step the current part. A user's
//   change of the date fires OnChange; SetDate by code fires nothing.
//   MinDate / MaxDate (0: none) bound every date but 0: SetDate(0) clears the date
//   (shown empty, Date() answers 0) whatever the bounds; a key or the calendar then
//   starts again from a bounded day.
// French month and day names are built in. Main thread only.
#pragma once

#include <functional>
#include <string>

#include "toolkit/ui/Controls.h"
#include "foundation/system/DateHeure.h"

namespace korvale {

class TFenetreDeroulante;

class TMonthCalendar : public TCustomControl {
 public:
  explicit TMonthCalendar(TComponent* AOwner);
  void Dispatch(TMessage& m) override;

  TDateTime Date() const { return date_; }
  void SetDate(TDateTime d);                 // by code: no event; shows the date's month
  TDateTime MinDate() const { return min_; }
  TDateTime MaxDate() const { return max_; }
  void SetMinDate(TDateTime d);
  void SetMaxDate(TDateTime d);
  // The month shown (it may differ from the date's after the arrows).
  int32_t AnneeAffichee() const { return annee_; }
  int32_t MoisAffiche() const { return mois_; }
  void AfficherMois(int32_t annee, int32_t mois);

  TNotifyEvent OnChange;
  std::function<void()> SurJourClique;

  // Layout (client coordinates): the arrows, and the cell of a day (empty when the
  // shown month's grid does not hold it); the day under a point (0 when none).
  TRect FlechePrecedente() const;
  TRect FlecheSuivante() const;
  TRect CelluleJour(TDateTime jour) const;
  TDateTime JourEn(TPoint p) const;
  bool JourPermis(TDateTime jour) const;

 protected:
  void Paint() override;
  void MouseDown(TMouseButton b, TShiftState s, int32_t x, int32_t y) override;
  void KeyDown(uint16_t& key, TShiftState s) override;

 private:
  friend class TDateTimePicker;
  TDateTime Borne(TDateTime d) const;
  void ChangerParUtilisateur(TDateTime d);
  TDateTime PremierJourGrille() const;
  int32_t HauteurTitre() const;
  int32_t HauteurLigne() const;
  TDateTime date_ = 0, min_ = 0, max_ = 0;
  int32_t annee_ = 1899, mois_ = 12;
};

enum class TDTDateMode { dmComboBox, dmUpDown };
using enum TDTDateMode;

class TDateTimePicker : public TWinControl {
 public:
  explicit TDateTimePicker(TComponent* AOwner);
  ~TDateTimePicker() override;
  void Dispatch(TMessage& m) override;

  TDateTime Date() const { return date_; }
  void SetDate(TDateTime d);   // by code: no event
  TDateTime MinDate() const { return min_; }
  TDateTime MaxDate() const { return max_; }
  void SetMinDate(TDateTime d);
  void SetMaxDate(TDateTime d);
  TDTDateMode DateMode() const { return mode_; }
  void SetDateMode(TDTDateMode m);
  bool DroppedDown() const;
  void SetDroppedDown(bool v);
  // The current part: 0 day, 1 month, 2 year.
  int Partie() const { return partie_; }
  // The calendar while dropped down (none when closed), for drivers and tests.
  TMonthCalendar* CalendrierOuvert() const;
  std::string Texte() const { return date_ == 0 ? std::string() : DateCourteVersTexte(date_); }

  TNotifyEvent OnChange, OnDropDown, OnCloseUp;

  TRect ZoneBouton() const;    // the arrow button, or the two stepping buttons

 protected:
  void PaintWindow(TCanvas& canvas) override;
  void KeyDown(uint16_t& key, TShiftState s) override;
  void KeyPress(char32_t& key) override;
  void MouseDown(TMouseButton b, TShiftState s, int32_t x, int32_t y) override;

 private:
  TDateTime Borne(TDateTime d) const;
  void ChangerParUtilisateur(TDateTime d);
  void Pas(int sens);
  void Fermer(bool choisir);
  TRect RectPartie(int partie, TCanvas& c) const;
  TDateTime date_ = 0, min_ = 0, max_ = 0;
  TDTDateMode mode_ = dmComboBox;
  int partie_ = 0;
  std::string saisie_;   // digits typed into the current part
  TFenetreDeroulante* fenetre_ = nullptr;
  TMonthCalendar* calendrier_ = nullptr;
  bool ferme_ = false;
};

}  // namespace korvale
