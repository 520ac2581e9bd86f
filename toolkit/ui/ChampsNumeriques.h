// ChampsNumeriques: numeric and time entry fields and their spinner.
//
// - TEditNumerique: a single-line number entry. Its picture mask gives the digits
//   it takes: '#' or '9' is one digit, the first ',' or '.' the decimal separator
//   (shown as ','): "######,####" takes six whole digits and four decimals, "999"
//   three whole digits. Any other typed character is refused (the key is consumed
//   and the text kept); a '-' toggles the sign when AllowNegative. The value is
//   read as AsFloat / AsInteger; a value outside [MinValue, MaxValue] (checked only
//   when MinValue < MaxValue) makes the field invalid: leaving it then paints it in
//   the error colours until it is valid again.
// - TEditHeure: a masked time field "!90:00;1;_" whose value is a time of day
//   (fraction of a day); hours above 23 or minutes above 59 are invalid.
// - TSpinner: two stacked arrows that step the associated numeric field by
//   Increment (upper half up, lower half down), kept inside its range.
// Texts are UTF-8. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "toolkit/ui/Mask.h"
#include "toolkit/ui/StdCtrls.h"

namespace korvale {

class TEditNumerique : public TEdit {
 public:
  explicit TEditNumerique(TComponent* AOwner);
  const std::string& PictureMask() const { return pictureMask_; }
  void SetPictureMask(const std::string& m);
  int32_t ChiffresEntiers() const { return entiers_; }
  int32_t Decimales() const { return decimales_; }
  bool AllowNegative = true;
  double MinValue = 0, MaxValue = 0;
  TColor ErrorColor = clRed, ErrorTextColor = clBlack;

  double AsFloat() const;
  int64_t AsInteger() const;
  void SetAsFloat(double v);
  void SetAsInteger(int64_t v);
  bool Valide() const;
  bool EnErreur() const { return erreur_; }
  int Refus() const { return refus_; }
  void PasteFromClipboard() override;   // typed character by character

 protected:
  void KeyPress(char32_t& key) override;
  void Dispatch(TMessage& m) override;
  void PaintWindow(TCanvas& canvas) override;

 private:
  bool Convient(const std::u32string& s) const;   // fits the mask
  void Taper(char32_t c);
  std::string pictureMask_;
  int32_t entiers_ = 10, decimales_ = 0;
  bool erreur_ = false;
  int refus_ = 0;
};

class TEditHeure : public TMaskEdit {
 public:
  explicit TEditHeure(TComponent* AOwner);
  // The time of day as a fraction of a day; -1 when the field is not a valid time.
  double AsTime() const;
  void SetAsTime(double t);
};

class TSpinner : public TCustomControl {
 public:
  explicit TSpinner(TComponent* AOwner);
  TEditNumerique* Associate() const { return associate_; }
  void SetAssociate(TEditNumerique* e);
  double Increment = 1;
  void Step(int sens);   // +1 up, -1 down
  TNotifyEvent OnChange;

 protected:
  void Paint() override;
  void MouseDown(TMouseButton b, TShiftState s, int32_t x, int32_t y) override;
  void Notification(TComponent* c, TOperation op) override;

 private:
  TEditNumerique* associate_ = nullptr;
};

}  // namespace korvale
