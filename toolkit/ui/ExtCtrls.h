// ExtCtrls: panel, paint box and image controls.
//
// - TPanel: a windowed container with an outer and an inner bevel, a border band
//   and a one-line caption; children are aligned inside the bevels and border.
// - TPaintBox: a windowless drawing surface; OnPaint draws on its Canvas.
// - TImage: a windowless control showing a picture (stretched, centred,
//   proportional, transparent as asked).
// - TBevel: a windowless sunken or raised box, frame or line.
// - TShape: a windowless rectangle, square, rounded rectangle, ellipse or circle
//   drawn with its Pen and Brush.
// Main thread only.
#pragma once

#include "toolkit/ui/Controls.h"
#include "toolkit/ui/Images.h"

namespace korvale {

enum class TPanelBevel { bvNone, bvLowered, bvRaised, bvSpace };
using enum TPanelBevel;

class TCustomPanel : public TCustomControl {
 public:
  explicit TCustomPanel(TComponent* AOwner);
  void Dispatch(TMessage& m) override;
  void AlignControls(TControl* aControl, TRect& r) override;
  TPanelBevel BevelInner() const { return bevelInner_; }
  TPanelBevel BevelOuter() const { return bevelOuter_; }
  int32_t BevelWidth() const { return bevelWidth_; }
  void SetBevelInner(TPanelBevel b);
  void SetBevelOuter(TPanelBevel b);
  void SetBevelWidth(int32_t w);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment a);
  // The band between the bevels, painted in Color; children stand inside it.
  int32_t BorderWidth() const { return borderWidth_; }
  void SetBorderWidth(int32_t w);
  bool FullRepaint = true;
  bool Locked = false;
  // A caption wider than the panel ends in an ellipsis instead of running past its edges.
  bool EndEllipsis = false;

 protected:
  void Paint() override;
  TPanelBevel bevelInner_ = bvNone, bevelOuter_ = bvRaised;
  int32_t bevelWidth_ = 1, borderWidth_ = 0;
  TAlignment alignment_ = taCenter;
};

class TPanel : public TCustomPanel {
 public:
  explicit TPanel(TComponent* AOwner) : TCustomPanel(AOwner) {}
};

class TPaintBox : public TGraphicControl {
 public:
  explicit TPaintBox(TComponent* AOwner);
  TNotifyEvent OnPaint;
 protected:
  void Paint() override;
};

class TImage : public TGraphicControl {
 public:
  explicit TImage(TComponent* AOwner);
  TPicture& Picture() { return picture_; }
  void PictureChanged();       // call after changing the picture: resizes (AutoSize) and repaints
  bool Stretch = false, Center = false, Proportional = false, Transparent = false, AutoSize = false;
  TRect DestRect() const;

 protected:
  void Paint() override;

 private:
  TPicture picture_;
};

enum class TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };
enum class TBevelStyle { bsLowered, bsRaised };

class TBevel : public TGraphicControl {
 public:
  explicit TBevel(TComponent* AOwner);
  TBevelShape Shape = TBevelShape::bsBox;
  TBevelStyle Style = TBevelStyle::bsLowered;

 protected:
  void Paint() override;
};

enum class TShapeType { stRectangle, stSquare, stRoundRect, stRoundSquare, stEllipse, stCircle };
using enum TShapeType;

class TShape : public TGraphicControl {
 public:
  explicit TShape(TComponent* AOwner);
  TShapeType Shape = stRectangle;
  TPen Pen;
  TBrush Brush;

 protected:
  void Paint() override;
};

}  // namespace korvale
