// EcnChoixDate: the modal calendar window through which screens ask for one date, `ChoisirDate`.
//
// - Layouts (`Genre`): 0 the calendar with the no-date answer; 1 the calendar alone; 2 the
//   calendar with the immediately and no-date answers. The comment labels are in no layout.
// - The chosen date: the calendar's day on OK, 0 for no date, 1.0 (the day after the date
//   origin) for immediately; the caller's date changes only when the window was validated.
// - Placed at a point, the window stays inside the main window (never lower than its bottom less
//   the window's height, nor further right than its right edge less the window's width, nor
//   above its top or left of its left edge); the point (0, 0) centres it on the screen.
// - One window at a time: each call frees the previous call's window (kept in the
//   deferred-release list since it closed) before creating its own.
// Texts given are Windows-1252 (the translations'). Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/system/DateHeure.h"
#include "toolkit/ui/Calendriers.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/StdCtrls.h"

namespace korvale {

class TFicheChoixDate : public TForm {
 public:
  explicit TFicheChoixDate(TComponent* AOwner);

  TMonthCalendar* Calendrier;
  TPanel* Bouton1;
  TPanel* PanelAucune;
  TButton* BtnOk;
  TButton* BtnCancel;
  TPanel* PanelCoches;
  TPanel* PanelComment;
  TLabel* LabelCommentaire1;
  TLabel* LabelCommentaire2;
  TDateTime DateChoisie = 0;
  // Where the window was asked to open ({0, 0}: centred on the screen).
  TPoint PointDemande{0, 0};

  void Disposer(int32_t genre);
  // The window's bounds: at the point asked, kept inside the main window; as it stands when centred.
  TRect PlaceFenetre() const;

  void BtnOkClick();
  void PanelAucuneClick();
  void Bouton1Click();
};

extern TFicheChoixDate* FicheChoixDate;

// The top-left corner of a window of that size asked at `point`, kept inside `principale` on its
// four sides; where the window is larger than `principale`, its left and top edges win.
TPoint PositionDansFenetrePrincipale(TPoint point, int32_t largeur, int32_t hauteur, const TRect& principale);

// True when validated; `date` then receives the chosen date. Bounds are ignored when not above 0.
bool ChoisirDate(const std::string& titre, TPoint point, TDateTime& date, TDateTime dateMin, TDateTime dateMax,
                 int32_t genre, const std::string& commentaire1 = "", const std::string& commentaire2 = "");

void EnregistrerFicheChoixDate();

}  // namespace korvale
