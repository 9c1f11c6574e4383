// One axis of the 2D graph control: range, automatic scaling, ticks and labels, the mapping
// between data values and pixels, and drawing of line, ticks, labels and title.
//
// Coordinate spaces: "values" are data coordinates along the axis; "positions" are device
// pixels of the graph's surface (x for the horizontal axis, y growing downwards for the
// vertical one). MinPos is the pixel of Min, MaxPos the pixel of Max (for a vertical axis
// MinPos is the bottom, so MinPos > MaxPos).
#pragma once

#include "QPGraphTypes.h"
#include "QPValueLists.h"
#include "qvDrawSurface.h"

#include <QString>

namespace qv {

class TQPXYGraph;

enum TAxisOrientation { aoHorizontal, aoVertical };
enum TAxisScale { asNormal, asPi, asPercent, asLog };
enum TAxisTitleLoc { tlHead, tlFoot, tlSide, tlFixed };

class TQPGraphAxis {
 public:
  // ---- construction
  explicit TQPGraphAxis(TQPXYGraph* AParentGraph);
  TQPGraphAxis(const TQPGraphAxis&) = delete;
  TQPGraphAxis& operator=(const TQPGraphAxis&) = delete;
  void Init();
  void ResetScale();

  // ---- published properties (stream order)
  bool AutoDecimal() const { return FAutoDecimal; }
  void SetAutoDecimal(bool Value);
  bool AutoMax() const { return FAutoMax; }
  void SetAutoMax(bool Value);
  bool AutoMin() const { return FAutoMin; }
  void SetAutoMin(bool Value);
  bool AutoOrigin() const { return FAutoOrigin; }
  void SetAutoOrigin(bool Value);
  TQPPen& AxisPen() { return FAxisPen; }
  void SetAxisPen(const TQPPen& Value) { FAxisPen.Assign(Value); }
  TAxisScale AxisScale() const { return FAxisScale; }
  void SetAxisScale(TAxisScale Value);
  bool AutoStep() const { return FAutoStep; }
  void SetAutoStep(bool Value);
  TAxisTitleLoc AxisTitleLoc() const { return FAxisTitleLoc; }
  void SetAxisTitleLoc(TAxisTitleLoc Value);
  int ExtraLen() const { return FExtraLen; }
  void SetExtraLen(int Value);
  bool Inverted() const { return FInverted; }
  void SetInverted(bool Value);
  int LabelDecimal() const { return FLabelDecimal; }
  void SetLabelDecimal(int Value);
  TQPFont& LabelFont() { return FLabelFont; }
  void SetLabelFont(const TQPFont& Value) { FLabelFont.Assign(Value); }
  bool Labels() const { return FLabels; }
  void SetLabels(bool Value);
  bool LabelsOnAxis() const { return FLabelsOnAxis; }
  void SetLabelsOnAxis(bool Value);
  int LabelSpace() const { return FLabelSpace; }
  void SetLabelSpace(int Value);
  double Min() const { return FMin; }
  void SetMin(double Value);
  double Max() const { return FMax; }
  void SetMax(double Value);
  double Origin() const { return FOrigin; }
  void SetOrigin(double Value);
  int SubTickLen() const { return FSubTickLen; }
  void SetSubTickLen(int Value);
  int SubTicksCount() const { return FSubTicksCount; }
  void SetSubTicksCount(int Value);
  QString Title() const { return FTitle; }
  void SetTitle(const QString& Value);
  int TitleAngle() const { return FTitleAngle; }
  void SetTitleAngle(int Value);
  TQPFont& TitleFont() { return FTitleFont; }
  void SetTitleFont(const TQPFont& Value) { FTitleFont.Assign(Value); }
  int TickLen() const { return FTickLen; }
  void SetTickLen(int Value);
  bool Ticks() const { return FTicks; }
  void SetTicks(bool Value);
  int TicksCount() const { return FTicksCount; }
  void SetTicksCount(int Value);
  double TickStep() const { return FTickStep; }
  void SetTickStep(double Value);
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  float LineThickness() const { return FLineThickness; }
  void SetLineThickness(float Value);

  // ---- public, not streamed
  TRect AxisBounds() const { return FAxisBounds; }
  void SetAxisBounds(const TRect& Value);  // runs CalcPositions
  int AxisHeight() const;
  int AxisWidth() const;
  const TGraphValueList& LabelValueList() const { return FLabelValueList; }
  const TGraphValueList& TickDataList() const { return FTickDataList; }
  const TGraphValueList& SubTickDataList() const { return FSubTickDataList; }
  int MinPos() const { return FMinPos; }
  int MaxPos() const { return FMaxPos; }
  int StartPos() const { return FStartPos; }
  int EndPos() const { return FEndPos; }
  int PlotSize() const { return FPlotSize; }
  int OriginPos() const { return GetValuePos(FOrigin); }
  int CurrTicksCount() const { return FCurrTicksCount; }
  double Range() const { return FRange; }
  TAxisOrientation Orientation() const { return FOrientation; }
  void SetOrientation(TAxisOrientation Value) { FOrientation = Value; }
  TQPXYGraph* ParentGraph() const { return FParentGraph; }

  // ---- operations
  void SetMinMax(double AMax, double AMin);
  void SetRange(double AMax, double AMin);  // validates; raises ED2DXYGraphAxisError
  void CalcScale();
  void CalcPositions();
  void Draw(int Pos, bool Reverse);
  void DrawAxisLine(int Pos);  // the line alone (the extra line of a framed plot)
  QString GetValueText(double Value) const;
  int GetLabelWidth(double Value) const;
  int GetLabelHeight(double Value) const;
  int GetMaxLabelsWidth() const;
  int GetMaxLabelsHeight() const;
  int GetValueSize(double Value) const;
  int GetValuePos(double Value) const;
  // The position without rounding, bounded to ±1e15 pixels (where doubles still resolve
  // fractions of a pixel); callers clip before such positions reach the drawing.
  double GetValuePosF(double Value) const;
  double GetPosValue(int Pos) const;
  int GetOriginMargin() const;
  double GetPixelsPerUnit() const { return FPlotSize / FRange; }
  double GetValuePerPixel() const { return FRange / FPlotSize; }
  double CalcTickStep(double Span) const;
  double CalcAutoOrigin(double AMin, double AMax, double Step) const;
  // Loaded from a stream: validate the range and normalise the title angle.
  void Loaded();
  // Saved automatic flags restored without recalculation (zoom undo).
  void SetAutoFlagsDirect(bool AMax, bool AMin);

  // Upper bound on the tick intervals one axis lays out; a manual step that would exceed it
  // is replaced by the automatic step.
  static constexpr int MaxTickIntervals = 100;

 private:
  void Changed();
  bool Loading() const;
  void AxisError(const char* Message) const;
  void CheckTickStep(double Value) const;
  void CalcLinearTicks();
  void CalcLogTicks();
  void AddTickValue(TGraphValueList& List, double Value, bool Ordered);
  QRectF MeasureText(const QString& Text, const TQPFont& Font) const;
  QSize TitleSize() const;
  int TitleHeightAt(TAxisTitleLoc Loc) const;
  int TitleWidthAt(TAxisTitleLoc Loc) const;
  void CalcHorizontalPositions();
  void CalcVerticalPositions();
  double ValueFraction(double Value) const;
  void FitTicksToLabels(const std::function<int()>& LabelExtent);
  TGPPen MakeDrawPen();
  void DrawLabels(int Pos);
  void DrawTitle(int Pos);
  QString FormatNumber(double Value) const;

  friend class TQPXYGraph;

  TQPXYGraph* FParentGraph;
  TAxisOrientation FOrientation = aoHorizontal;
  bool FAutoStep = true, FAutoOrigin = true, FAutoMin = true, FAutoMax = true, FAutoDecimal = true;
  bool FVisible = true, FTicks = true, FLabels = true;
  double FMax = 10, FMin = 0;
  double FRange = 10;
  double FLogRange = 1;
  double FTickStep = 2;
  int FTicksCount = 6;
  int FCurrTicksCount = 6;
  int FSubTicksCount = 5;
  TGraphValueList FTickDataList, FSubTickDataList;
  double FOrigin = 0;
  TQPPen FAxisPen;
  TQPFont FLabelFont;
  int FTickLen = 5, FSubTickLen = 3, FExtraLen = 8;
  bool FInverted = false;
  TAxisScale FAxisScale = asNormal;
  float FLineThickness = 1.0f;
  TRect FAxisBounds;
  int FMinPos = 0, FMaxPos = 0;
  int FStartPos = 0, FEndPos = 0;
  int FPlotSize = 0;
  int FLabelSpace = 4;
  int FLabelDecimal = 0;
  bool FLabelsOnAxis = false;
  TGraphValueList FLabelValueList;
  QString FTitle;
  int FTitleAngle = 0;
  TQPFont FTitleFont;
  TAxisTitleLoc FAxisTitleLoc = tlHead;
};

}  // namespace qv
