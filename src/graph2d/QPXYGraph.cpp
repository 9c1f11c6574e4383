// The graph control: construction, properties, series list, extremes, zoom and the mouse.
#include "QPXYGraph.h"

#include "QPXYGraphStreaming.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace qv {

// The default series colours in the order GetFreeColor offers them; ties go to the earlier entry.
const TColor GraphColors[16] = {clRed,    clGreen, clBlue, clFuchsia, clTeal,   clNavy,
                                clMaroon, clLime,  clOlive, clPurple, clSilver, clAqua,
                                clBlack,  clYellow, clWhite, clGray};

// ---- construction ------------------------------------------------------------------------

TQPXYGraph::TQPXYGraph(QWidget* Parent) : QWidget(Parent) {
  RegisterQPXYGraphClasses();
  resize(300, 200);
  // The widget tells Qt it paints every pixel itself, so Qt does not erase the background before
  // each paint.
  setAttribute(Qt::WA_OpaquePaintEvent);
  FGridPen.SetColor(clGray);
  FSubGridPen.SetColor(clGray);
  FTitleFont.SetSize(12);
  // The change hooks are set after the defaults above, so setting those defaults fires no
  // callback; from here on any change to these pens or the title font requests a repaint.
  FGridPen.OnChange = [this] { Invalidate(); };
  FSubGridPen.OnChange = [this] { Invalidate(); };
  FTitleFont.OnChange = [this] { Invalidate(); };
  FXAxis = new TQPGraphAxis(this);
  FXAxis->SetOrientation(aoHorizontal);
  FYAxis = new TQPGraphAxis(this);
  FYAxis->SetOrientation(aoVertical);
}

// Series are freed from the last to the first; each one's destructor would detach it, so the
// list is emptied first.
TQPXYGraph::~TQPXYGraph() {
  std::vector<TQPXYGraphSeries*> Owned;
  Owned.swap(FSeriesList);
  for (auto It = Owned.rbegin(); It != Owned.rend(); ++It) {
    (*It)->FParentGraph = nullptr;
    delete *It;
  }
  delete FXAxis;
  delete FYAxis;
}

// Init returns the graph's own properties and both axes to their defaults and ends with a single
// repaint.
void TQPXYGraph::Init() {
  FAutoAspectRatio = false;
  FFrame = false;
  FLegend = false;
  FTitleAlignment = taLeftJustify;
  // The hook is taken off while Assign runs, because Assign always calls Changed; it is put back
  // afterwards, so resetting the font triggers no repaint of its own.
  auto Event = std::exchange(FTitleFont.OnChange, nullptr);
  TQPFont Font;
  Font.SetSize(12);
  FTitleFont.Assign(Font);
  FTitleFont.OnChange = Event;
  FPiSymbol = QStringLiteral("Pi");
  // Each pen gets the same treatment: both Assign and SetColor would fire the hook, so it is held
  // aside until both are done.
  for (TQPPen* Pen : {&FGridPen, &FSubGridPen}) {
    auto PenEvent = std::exchange(Pen->OnChange, nullptr);
    Pen->Assign(TQPPen());
    Pen->SetColor(clGray);
    Pen->OnChange = PenEvent;
  }
  // The grid style and sub-grid flag are written directly, both off, which keeps the rule that a
  // sub grid needs a grid style.
  FGridStyle = gsNone;
  FGridThickness = FSubGridThickness = 1.0f;
  FSubGrid = false;
  FTitle.clear();
  FXAxis->Init();
  FYAxis->Init();
  Invalidate();
}

// Repaint requests are dropped while loading; Loaded and AbortLoading each call this once loading
// has ended.
void TQPXYGraph::Invalidate() {
  if (!FLoading) update();
}

// ---- properties --------------------------------------------------------------------------

// While loading, the ratio is only stored: the stream carries the two flags itself.
void TQPXYGraph::SetAspectRatio(double Value) {
  if (Value == FAspectRatio) return;
  FAspectRatio = Value;
  if (!FLoading) {
    FAutoAspectRatio = false;
    FAspectRatioFixed = true;
  }
  Invalidate();
}

void TQPXYGraph::SetAutoAspectRatio(bool Value) {
  if (Value == FAutoAspectRatio) return;
  FAutoAspectRatio = Value;
  // Auto and fixed ratios exclude each other: switching one on switches the other off, while
  // switching one off leaves the other alone.
  if (Value) FAspectRatioFixed = false;
  Invalidate();
}

void TQPXYGraph::SetAspectRatioFixed(bool Value) {
  if (Value == FAspectRatioFixed) return;
  FAspectRatioFixed = Value;
  if (Value) FAutoAspectRatio = false;
  Invalidate();
}

void TQPXYGraph::SetAxesFront(bool Value) {
  if (Value == FAxesFront) return;
  FAxesFront = Value;
  Invalidate();
}

void TQPXYGraph::SetBackColor(TColor Value) {
  if (Value == FBackColor) return;
  FBackColor = Value;
  Invalidate();
}

void TQPXYGraph::SetColor(TColor Value) {
  if (Value == FColor) return;
  FColor = Value;
  Invalidate();
}

void TQPXYGraph::SetFrame(bool Value) {
  if (Value == FFrame) return;
  FFrame = Value;
  Invalidate();
}

void TQPXYGraph::SetLegend(bool Value) {
  if (Value == FLegend) return;
  FLegend = Value;
  Invalidate();
}

void TQPXYGraph::SetGridStyle(TGraphGridStyle Value) {
  // The sub grid is cleared before the equality test, so choosing gsNone switches it off even when
  // the style is already gsNone.
  if (Value == gsNone) FSubGrid = false;
  if (Value == FGridStyle) return;
  FGridStyle = Value;
  Invalidate();
}

void TQPXYGraph::SetGridThickness(float Value) {
  // A bounded value, for example 250 becomes 100 and -3 becomes 0; a NaN or infinity keeps the
  // current thickness.
  Value = BoundedThickness(Value, FGridThickness);
  if (Value == FGridThickness) return;
  FGridThickness = Value;
  Invalidate();
}

void TQPXYGraph::SetSubGrid(bool Value) {
  // A sub grid cannot be switched on while the grid style is gsNone; the request is ignored
  // without error.
  if (Value && FGridStyle == gsNone) return;
  if (Value == FSubGrid) return;
  FSubGrid = Value;
  Invalidate();
}

void TQPXYGraph::SetSubGridThickness(float Value) {
  Value = BoundedThickness(Value, FSubGridThickness);
  if (Value == FSubGridThickness) return;
  FSubGridThickness = Value;
  Invalidate();
}

void TQPXYGraph::SetPiSymbol(const QString& Value) {
  if (Value == FPiSymbol) return;
  FPiSymbol = Value;
  Invalidate();
}

void TQPXYGraph::SetTitle(const QStringList& Value) {
  if (Value == FTitle) return;
  FTitle = Value;
  Invalidate();
}

void TQPXYGraph::SetTitleAlignment(TAlignment Value) {
  if (Value == FTitleAlignment) return;
  FTitleAlignment = Value;
  Invalidate();
}

// ---- series ------------------------------------------------------------------------------

TQPXYGraphSeries* TQPXYGraph::Series(int Index) const {
  if (Index < 0 || Index >= SeriesCount()) throw std::out_of_range("リストのインデックスが範囲を超えています");
  return FSeriesList[static_cast<size_t>(Index)];
}

// Replaces the series at Index: the old one is detached (not freed), the new one takes its
// place in the drawing order.
void TQPXYGraph::SetSeries(int Index, TQPXYGraphSeries* ASeries) {
  // Series throws for an Index out of range. When re-parenting goes through DetachSeries and
  // AttachSeries, [A,B,C] with SetSeries(2, A) becomes [B,C], then [B], then [B,A] after the
  // attach; pop_back removes that appended A and it is inserted at min(2,1)=1, giving [B,A].
  TQPXYGraphSeries* Old = Series(Index);
  if (Old == ASeries || !ASeries) return;
  ASeries->SetParentGraph(nullptr);
  Old->SetParentGraph(nullptr);
  ASeries->SetParentGraph(this);
  FSeriesList.pop_back();
  FSeriesList.insert(FSeriesList.begin() + std::min(Index, SeriesCount()), ASeries);
}

// Appends without a duplicate check and without a repaint, so the new series is drawn last.
void TQPXYGraph::AttachSeries(TQPXYGraphSeries* ASeries) { FSeriesList.push_back(ASeries); }

void TQPXYGraph::DetachSeries(TQPXYGraphSeries* ASeries) {
  auto It = std::find(FSeriesList.begin(), FSeriesList.end(), ASeries);
  if (It == FSeriesList.end()) return;
  FSeriesList.erase(It);
  Invalidate();
}

void TQPXYGraph::RemoveSeries(TQPXYGraphSeries* ASeries) {
  // Only a series whose parent is this graph is detached; it is not freed.
  if (ASeries && ASeries->ParentGraph() == this) ASeries->SetParentGraph(nullptr);
}

void TQPXYGraph::RemoveAllSeries() {
  while (!FSeriesList.empty()) FSeriesList.back()->SetParentGraph(nullptr);
}

void TQPXYGraph::DeleteAllSeries() {
  while (!FSeriesList.empty()) delete FSeriesList.back();
  FHeldExtent.reset();
}

void TQPXYGraph::SeriesUp(TQPXYGraphSeries* ASeries) {
  const int I = SeriesIndexOf(ASeries);
  // An index of 0 (already first) or -1 (not in the list) leaves the order unchanged.
  if (I <= 0) return;
  std::swap(FSeriesList[static_cast<size_t>(I)], FSeriesList[static_cast<size_t>(I - 1)]);
  Invalidate();
}

void TQPXYGraph::SeriesDown(TQPXYGraphSeries* ASeries) {
  const int I = SeriesIndexOf(ASeries);
  if (I < 0 || I >= SeriesCount() - 1) return;
  std::swap(FSeriesList[static_cast<size_t>(I)], FSeriesList[static_cast<size_t>(I + 1)]);
  Invalidate();
}

int TQPXYGraph::SeriesIndexOf(const TQPXYGraphSeries* ASeries) const {
  auto It = std::find(FSeriesList.begin(), FSeriesList.end(), ASeries);
  return It == FSeriesList.end() ? -1 : static_cast<int>(It - FSeriesList.begin());
}

// The first default colour no series uses; when all are used, the first one used least often.
TColor TQPXYGraph::GetFreeColor() const {
  // Only series colours equal to a table entry are counted. With red and green each used once, the
  // first zero count is blue; with every colour used once and red twice, green is returned.
  int Uses[16] = {};
  for (const TQPXYGraphSeries* S : FSeriesList)
    for (int C = 0; C < 16; ++C)
      if (S->SeriesColor() == GraphColors[C]) ++Uses[C];
  return GraphColors[std::min_element(std::begin(Uses), std::end(Uses)) - std::begin(Uses)];
}

// Extreme over the series Counts accepts: the first gives the start value, a later one
// replaces it when more extreme or when the two do not compare (NaN).
template <typename Op>
double TQPXYGraph::SeriesExtreme(Op Extreme, bool Maximum, double Fallback,
                                 const std::function<bool(int)>& Counts) const {
  // Fallback is returned when Counts accepts no series. Minimum over 3, NaN, 1: Result becomes 3,
  // then NaN because V == V fails, then 1 because Result == Result fails, so a NaN lasts only
  // until the next series.
  bool Found = false;
  double Result = Fallback;
  for (int I = 0; I < SeriesCount(); ++I) {
    if (!Counts(I)) continue;
    const double V = Extreme(FSeriesList[static_cast<size_t>(I)]);
    if (!Found || (Maximum ? V > Result : V < Result) || !(V == V && Result == Result)) Result = V;
    Found = true;
  }
  return Result;
}

double TQPXYGraph::ExtentEnd(int End, const std::function<bool(int)>& Counts) const {
  using S = const TQPXYGraphSeries*;
  // End picks min X, max X, min Y or max Y for 0 to 3, and any other value counts as max Y; each
  // falls back to the axis's current end.
  switch (End) {
    case 0: return SeriesExtreme([](S A) { return A->MinXValue(); }, false, FXAxis->Min(), Counts);
    case 1: return SeriesExtreme([](S A) { return A->MaxXValue(); }, true, FXAxis->Max(), Counts);
    case 2: return SeriesExtreme([](S A) { return A->MinYValue(); }, false, FYAxis->Min(), Counts);
    default: return SeriesExtreme([](S A) { return A->MaxYValue(); }, true, FYAxis->Max(), Counts);
  }
}

double TQPXYGraph::HeldOrActiveEnd(int End) const {
  // A held extent overrides the live data; otherwise only active series count. End must be 0 to 3.
  if (FHeldExtent) return (*FHeldExtent)[static_cast<size_t>(End)];
  return ExtentEnd(End, [this](int I) { return FSeriesList[static_cast<size_t>(I)]->Active(); });
}

double TQPXYGraph::MinXValue() const { return HeldOrActiveEnd(0); }
double TQPXYGraph::MaxXValue() const { return HeldOrActiveEnd(1); }
double TQPXYGraph::MinYValue() const { return HeldOrActiveEnd(2); }
double TQPXYGraph::MaxYValue() const { return HeldOrActiveEnd(3); }

void TQPXYGraph::HoldExtent(const std::function<bool(int)>& Counts) {
  // The snapshot stays in force until ReleaseExtent or DeleteAllSeries.
  TDataExtent Extent;
  for (int End = 0; End < 4; ++End) Extent[static_cast<size_t>(End)] = ExtentEnd(End, Counts);
  FHeldExtent = Extent;
  Invalidate();
}

void TQPXYGraph::ReleaseExtent() {
  if (!FHeldExtent) return;
  FHeldExtent.reset();
  Invalidate();
}

QPoint TQPXYGraph::GetXYPoint(double X, double Y) const {
  return QPoint(FXAxis->GetValuePos(X), FYAxis->GetValuePos(Y));
}

QPointF TQPXYGraph::GetXYPointF(double X, double Y) const {
  return QPointF(FXAxis->GetValuePosF(X), FYAxis->GetValuePosF(Y));
}

// ---- zoom --------------------------------------------------------------------------------

void TQPXYGraph::ZoomRect(const TRect& R) {
  // The plot area is built from the axes' pixel ends, with the Y axis's MaxPos as the top. The
  // requested rectangle is clipped to it, and an empty result does nothing.
  const TRect Plot{FXAxis->MinPos(), FYAxis->MaxPos(), FXAxis->MaxPos(), FYAxis->MinPos()};
  const TRect Z{std::max(R.Left, Plot.Left), std::max(R.Top, Plot.Top),
                std::min(R.Right, Plot.Right), std::min(R.Bottom, Plot.Bottom)};
  if (Z.Left >= Z.Right || Z.Top >= Z.Bottom) return;
  // Only the first of several nested zooms saves the range and auto flags, so UndoZoom returns to
  // the state before any zoom.
  if (!FZoomed) {
    FZoomingData = {FXAxis->Max(),     FXAxis->Min(),     FYAxis->Max(),     FYAxis->Min(),
                    FXAxis->AutoMax(), FXAxis->AutoMin(), FYAxis->AutoMax(), FYAxis->AutoMin()};
    FZoomed = true;
  }
  const double X1 = FXAxis->GetPosValue(Z.Left), X2 = FXAxis->GetPosValue(Z.Right);
  const double Y1 = FYAxis->GetPosValue(Z.Bottom), Y2 = FYAxis->GetPosValue(Z.Top);
  // SetMinMax takes the maximum first, so the two values are ordered whichever way the pixel axis
  // runs.
  FXAxis->SetMinMax(std::max(X1, X2), std::min(X1, X2));
  FYAxis->SetMinMax(std::max(Y1, Y2), std::min(Y1, Y2));
  emit ZoomChanged();
  Invalidate();
}

void TQPXYGraph::UndoZoom() {
  // FZoomed is cleared first, so a failed restore is not retried.
  if (!FZoomed) return;
  FZoomed = false;
  const TZoomingData& D = FZoomingData;
  try {
    FXAxis->SetMinMax(D.XMax, D.XMin);
    FYAxis->SetMinMax(D.YMax, D.YMin);
  } catch (...) {
    // If restoring a range throws, the saved auto flags are still written back before the
    // exception goes on.
    FXAxis->SetAutoFlagsDirect(D.XAutoMax, D.XAutoMin);
    FYAxis->SetAutoFlagsDirect(D.YAutoMax, D.YAutoMin);
    throw;
  }
  FXAxis->SetAutoFlagsDirect(D.XAutoMax, D.XAutoMin);
  FYAxis->SetAutoFlagsDirect(D.YAutoMax, D.YAutoMin);
  emit ZoomUndone();
  Invalidate();
}

// ---- mouse -------------------------------------------------------------------------------

// A left press starts a drag; the graph as drawn at that moment is kept as the backdrop over
// which the rubber band is painted, so the band leaves no trace.
void TQPXYGraph::mousePressEvent(QMouseEvent* Event) {
  // Only a left press inside the widget, with zooming allowed, starts a drag.
  if (Event->button() != Qt::LeftButton || !FAllowZoom || !rect().contains(Event->position().toPoint()))
    return;
  FZoomBackdrop = CreateGraphBitmap();
  FZooming = true;
  FAnchorPt = FDragPt = Event->position().toPoint();
}

void TQPXYGraph::mouseDoubleClickEvent(QMouseEvent*) {}

void TQPXYGraph::mouseMoveEvent(QMouseEvent* Event) {
  if (!FZooming) return;
  FDragPt = Event->position().toPoint();
  update();
}

// Dragged down and right by more than 5 pixels zooms; up and left undoes; anything else does
// nothing.
void TQPXYGraph::mouseReleaseEvent(QMouseEvent* Event) {
  // The backdrop is released and a repaint requested before the zoom or undo is chosen. A release
  // 10 and 20 pixels down-right of the press zooms to that rectangle; a drag of exactly 5 pixels
  // does nothing.
  if (!FZooming) return;
  FZooming = false;
  FDragPt = Event->position().toPoint();
  FZoomBackdrop = QImage();
  update();
  const int Dx = FDragPt.x() - FAnchorPt.x(), Dy = FDragPt.y() - FAnchorPt.y();
  if (Dx > 5 && Dy > 5)
    ZoomRect(TRect{FAnchorPt.x(), FAnchorPt.y(), FDragPt.x(), FDragPt.y()});
  else if (Dx < -5 && Dy < -5)
    UndoZoom();
}

// ---- streaming lifecycle -----------------------------------------------------------------

void TQPXYGraph::BeginLoading() {
  // The loading flag is set on every call, but only the first load zeroes both axis ends,
  // bypassing their setters, and sets the back colour to clBtnFace.
  FLoading = true;
  if (FInitialized) return;
  FInitialized = true;
  for (TQPGraphAxis* Axis : {FXAxis, FYAxis}) Axis->FMin = Axis->FMax = 0;
  FBackColor = clBtnFace;
}

void TQPXYGraph::AbortLoading() {
  // Loading ends without the axes' Loaded step; the one repaint that was held back is requested.
  FLoading = false;
  Invalidate();
}

void TQPXYGraph::Loaded() {
  FLoading = false;
  // Both axes finish loading before the single repaint.
  FXAxis->Loaded();
  FYAxis->Loaded();
  Invalidate();
}

}  // namespace qv
