// Line, polygon, marker and arrow series: pens and brushes, clipping, runs and drawing.
#include "QPXYSeries.h"

#include "QPXYGraph.h"

#include <QPolygon>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qv {

namespace {

// Outcode bits of a point against the data window.
constexpr int OutLeft = 1, OutRight = 2, OutBelow = 4, OutAbove = 8;
// Each clipping step puts one point on a border line; a point needs at most two, so more
// steps than this only come from rounding at the corners and end in rejection.
constexpr int MaxClipSteps = 8;

bool Finite(double X, double Y) { return std::isfinite(X) && std::isfinite(Y); }

// Sutherland–Hodgman clipping of a closed figure against one side of a rectangle; Inside
// tells whether a point lies on the kept side, Cut gives the crossing of an edge.
template <class InsideFn, class CutFn>
void ClipFigureSide(std::vector<QPointF>& Figure, InsideFn Inside, CutFn Cut) {
  std::vector<QPointF> Out;
  Out.reserve(Figure.size() + 4);
  for (std::size_t K = 0; K < Figure.size(); ++K) {
    const QPointF& A = Figure[K];
    const QPointF& B = Figure[(K + 1) % Figure.size()];
    const bool InA = Inside(A), InB = Inside(B);
    if (InA) Out.push_back(A);
    if (InA != InB) Out.push_back(Cut(A, B));
  }
  Figure.swap(Out);
}

// Cuts a closed figure down to R. Within R the even-odd fill is unchanged; the figure may gain
// edges along R's border, which lies outside the plot area and is never seen.
void ClipFigure(std::vector<QPointF>& Figure, const QRectF& R) {
  auto AtX = [](double X) {
    return [X](QPointF A, QPointF B) { return QPointF(X, A.y() + (B.y() - A.y()) * (X - A.x()) / (B.x() - A.x())); };
  };
  auto AtY = [](double Y) {
    return [Y](QPointF A, QPointF B) { return QPointF(A.x() + (B.x() - A.x()) * (Y - A.y()) / (B.y() - A.y()), Y); };
  };
  ClipFigureSide(Figure, [&](QPointF P) { return P.x() >= R.left(); }, AtX(R.left()));
  ClipFigureSide(Figure, [&](QPointF P) { return P.x() <= R.right(); }, AtX(R.right()));
  ClipFigureSide(Figure, [&](QPointF P) { return P.y() >= R.top(); }, AtY(R.top()));
  ClipFigureSide(Figure, [&](QPointF P) { return P.y() <= R.bottom(); }, AtY(R.bottom()));
}

}  // namespace

// ---- line series ---------------------------------------------------------------------------

TXYLineSeries::TXYLineSeries() { FLinePen.OnChange = [this] { Changed(); }; }

void TXYLineSeries::Assign(const TQPXYGraphSeries& Source) {
  TQPXYGraphSeries::Assign(Source);
  const auto* S = dynamic_cast<const TXYLineSeries*>(&Source);
  if (!S || S == this) return;
  FLinePen.Assign(S->FLinePen);
  SetDisContinue(S->FDisContinue);
  SetLineThickness(S->FLineThickness);
}

void TXYLineSeries::SetDisContinue(bool Value) {
  if (Value == FDisContinue) return;
  FDisContinue = Value;
  Changed();
}

void TXYLineSeries::SetLineThickness(float Value) {
  Value = BoundedThickness(Value, FLineThickness);
  if (Value == FLineThickness) return;
  FLineThickness = Value;
  Changed();
}

TGPPen TXYLineSeries::CreateDrawPen(const TQPPen& Pen) {
  if (Pen.Width() > 1) FLineThickness = static_cast<float>(Pen.Width());
  return ToDrawPen(Pen, FLineThickness);
}

QPointF TXYLineSeries::PixelOf(double X, double Y) const { return FParentGraph->GetXYPointF(X, Y); }

int TXYLineSeries::ClipSegment(double& X1, double& Y1, double& X2, double& Y2) const {
  if (!Finite(X1, Y1) || !Finite(X2, Y2)) return -1;
  auto OutCode = [this](double X, double Y) {
    int Code = 0;
    if (X < FGraphXmin) Code |= OutLeft;
    else if (X > FGraphXmax) Code |= OutRight;
    if (Y < FGraphYmin) Code |= OutBelow;
    else if (Y > FGraphYmax) Code |= OutAbove;
    return Code;
  };
  int Code1 = OutCode(X1, Y1), Code2 = OutCode(X2, Y2);
  const int Result = Code2 == 0 ? 1 : 0;
  bool MovedP1 = false;
  for (int Step = 0; Code1 | Code2; ++Step) {
    if ((Code1 & Code2) || Step == MaxClipSteps) return -1;
    const bool First = Code1 != 0;
    const int Code = First ? Code1 : Code2;
    double X, Y;
    if (Code & OutAbove) {
      X = X1 + (X2 - X1) * (FGraphYmax - Y1) / (Y2 - Y1);
      Y = FGraphYmax;
    } else if (Code & OutBelow) {
      X = X1 + (X2 - X1) * (FGraphYmin - Y1) / (Y2 - Y1);
      Y = FGraphYmin;
    } else if (Code & OutRight) {
      Y = Y1 + (Y2 - Y1) * (FGraphXmax - X1) / (X2 - X1);
      X = FGraphXmax;
    } else {
      Y = Y1 + (Y2 - Y1) * (FGraphXmin - X1) / (X2 - X1);
      X = FGraphXmin;
    }
    // Interpolation between far-apart values can overflow.
    if (!Finite(X, Y)) return -1;
    if (First) {
      X1 = X;
      Y1 = Y;
      Code1 = OutCode(X1, Y1);
      MovedP1 = true;
    } else {
      X2 = X;
      Y2 = Y;
      Code2 = OutCode(X2, Y2);
    }
  }
  if (MovedP1 && FDisContinue) return -1;
  return Result;
}

// A run is open while the last segment ended inside the window; its pending end point is
// appended when the run closes (at a separator, a rejected segment or the end of the data).
TLineRuns TXYLineSeries::BuildLineRuns(const TGraphValueList& X, const TGraphValueList& Y,
                                       const TGraphBooleanList& Separators) const {
  TLineRuns R;
  const int N = std::min({X.Count(), Y.Count(), Separators.Count()});
  const auto& XV = X.Items();
  const auto& YV = Y.Items();
  const auto& SV = Separators.Items();
  int RunLength = 0;
  auto Append = [&](double PX, double PY) {
    R.Points.push_back(PixelOf(PX, PY));
    ++RunLength;
  };
  auto EndRun = [&] {
    if (RunLength >= 2) R.Runs.push_back(RunLength);
    else R.Points.resize(R.Points.size() - static_cast<std::size_t>(RunLength));
    RunLength = 0;
  };
  int K = 0;
  while (K < N) {
    while (K < N && SV[K]) ++K;
    if (K >= N) break;
    double P1X = XV[K], P1Y = YV[K];
    for (++K; K < N; ++K) {
      if (SV[K]) break;
      const double P2X = XV[K], P2Y = YV[K];
      double X1 = P1X, Y1 = P1Y, X2 = P2X, Y2 = P2Y;
      switch (ClipSegment(X1, Y1, X2, Y2)) {
        case 0:
          Append(X1, Y1);
          Append(X2, Y2);
          EndRun();
          break;
        case 1:
          Append(X1, Y1);
          if (K == N - 1) {
            Append(X2, Y2);
            EndRun();
          }
          break;
        default:
          if (RunLength > 0) {
            Append(P1X, P1Y);
            EndRun();
          }
          break;
      }
      P1X = P2X;
      P1Y = P2Y;
    }
    if (RunLength > 0) {
      Append(P1X, P1Y);
      EndRun();
    }
  }
  return R;
}

// All runs go into one path, stroked in one call.
void TXYLineSeries::DrawLines(TGPSurface& Surface, const TGPPen& Pen, const TLineRuns& Runs) const {
  if (Runs.Empty()) return;
  TGPPath Path;
  const QPointF* At = Runs.Points.data();
  for (int Length : Runs.Runs) {
    Path.AddPolyline(At, Length);
    At += Length;
  }
  Surface.DrawPath(Pen, Path);
}

void TXYLineSeries::DrawSampleLines(TGPSurface& Surface, const TGraphValueList& X,
                                    const TGraphValueList& Y, const TGraphBooleanList& Separators) {
  DrawLines(Surface, CreateDrawPen(FLinePen), BuildLineRuns(X, Y, Separators));
}

void TXYLineSeries::DrawSeries(TGPSurface& Surface) {
  if (!FParentGraph || DataCount() == 0) return;
  DrawSampleLines(Surface, FXValues, FYValues, FSeparators);
}

void TXYLineSeries::DrawLegendSwatch(TGPSurface& Surface, const QRectF& Rect) {
  const double Y = std::round(Rect.center().y());
  Surface.DrawLine(CreateDrawPen(FLinePen), QPointF(Rect.left(), Y), QPointF(Rect.right(), Y));
}

// ---- polygon series ------------------------------------------------------------------------

TXYPolygonSeries::TXYPolygonSeries() {
  FBrush.SetColor(clRed);
  FBrush.OnChange = [this] { Changed(); };
}

void TXYPolygonSeries::Assign(const TQPXYGraphSeries& Source) {
  TXYLineSeries::Assign(Source);
  const auto* S = dynamic_cast<const TXYPolygonSeries*>(&Source);
  if (!S || S == this) return;
  FBrush.Assign(S->FBrush);
  SetHatchStyle(S->FHatchStyle);
  SetFillAlpha(S->FFillAlpha);
  SetFillForeColor(S->FFillForeColor);
  SetFillBackColor(S->FFillBackColor);
}

// 0 … 52 are the hatch patterns; 53 (the enumeration's count) reads but draws as style 0.
void TXYPolygonSeries::SetHatchStyle(int Value) {
  if (Value < 0 || Value > HatchStyleCount || Value == FHatchStyle) return;
  FHatchStyle = Value;
  Changed();
}

void TXYPolygonSeries::SetFillForeColor(TColor Value) {
  if (Value == FFillForeColor) return;
  FFillForeColor = Value;
  Changed();
}

void TXYPolygonSeries::SetFillBackColor(TColor Value) {
  if (Value == FFillBackColor) return;
  FFillBackColor = Value;
  Changed();
}

void TXYPolygonSeries::SetFillAlpha(int Value) {
  Value = std::clamp(Value, 0, 255);
  if (Value == FFillAlpha) return;
  FFillAlpha = Value;
  Changed();
}

TGPBrush TXYPolygonSeries::CreateDrawBrush(const TQPBrush& Brush) const {
  if (Brush.Style() == bsSolid || Brush.Style() == bsClear)
    return TGPBrush::Solid(ColorToArgb(FFillForeColor, FFillAlpha));
  return TGPBrush::Hatch(FHatchStyle, ColorToArgb(FFillForeColor), ColorToArgb(FFillBackColor));
}

// Figures far outside the plot are cut to a rectangle around it with a margin of one plot
// size, so zoomed-in grids never hand the rasteriser coordinates of millions of pixels.
TLineRuns TXYPolygonSeries::BuildPolygonRuns(const TGraphValueList& X, const TGraphValueList& Y,
                                             const TGraphBooleanList& Separators) const {
  TLineRuns R;
  const TRect Plot = FParentGraph->PlotArea();
  const double Margin = std::max({Plot.Width(), Plot.Height(), 100});
  const QRectF Bounds(Plot.Left - Margin, Plot.Top - Margin, Plot.Width() + 2 * Margin,
                      Plot.Height() + 2 * Margin);
  const int N = std::min({X.Count(), Y.Count(), Separators.Count()});
  std::vector<QPointF> Figure;
  auto EndFigure = [&] {
    const bool Outside = std::any_of(Figure.begin(), Figure.end(),
                                     [&](const QPointF& P) { return !Bounds.contains(P); });
    if (Outside && Figure.size() >= 2) ClipFigure(Figure, Bounds);
    if (Figure.size() >= 2) {
      R.Points.insert(R.Points.end(), Figure.begin(), Figure.end());
      R.Runs.push_back(static_cast<int>(Figure.size()));
    }
    Figure.clear();
  };
  for (int K = 0; K < N; ++K) {
    if (Separators.Items()[K]) {
      EndFigure();
      continue;
    }
    const double PX = X.Items()[K], PY = Y.Items()[K];
    if (Finite(PX, PY)) Figure.push_back(PixelOf(PX, PY));
  }
  EndFigure();
  return R;
}

TGPPath TXYPolygonSeries::PolygonPath(const TLineRuns& Runs) {
  TGPPath Path;
  const QPointF* At = Runs.Points.data();
  for (int Length : Runs.Runs) {
    Path.AddPolygon(At, Length);
    At += Length;
  }
  return Path;
}

// The plot area in surface coordinates: pixel columns Left … Right − 1, rows Top … Bottom − 1.
void TXYPolygonSeries::SetPlotClip(TGPSurface& Surface) const {
  const TRect P = FParentGraph->PlotArea();
  Surface.SetClip(QRectF(P.Left - 0.5, P.Top - 0.5, P.Width(), P.Height()));
}

// The fill is painted over the outline.
void TXYPolygonSeries::DrawSeries(TGPSurface& Surface) {
  if (!FParentGraph || DataCount() == 0) return;
  SetPlotClip(Surface);
  const TGPPath Path = PolygonPath(BuildPolygonRuns(FXValues, FYValues, FSeparators));
  Surface.DrawPath(CreateDrawPen(FLinePen), Path);
  if (FBrush.Style() != bsClear) Surface.FillPath(CreateDrawBrush(FBrush), Path);
  Surface.ResetClip();
}

// ---- marker series -------------------------------------------------------------------------

TGraphMarker::TGraphMarker(TXYMarkerSeries* AOwnerSeries) : FOwnerSeries(AOwnerSeries) {
  FPen.OnChange = [this] { Changed(); };
  FBrush.OnChange = [this] { Changed(); };
}

void TGraphMarker::Changed() {
  if (FOwnerSeries) FOwnerSeries->Changed();
}

void TGraphMarker::Assign(const TGraphMarker& Source) {
  if (&Source == this) return;
  FPen.Assign(Source.FPen);
  FBrush.Assign(Source.FBrush);
  FSize = Source.FSize;
  FShape = Source.FShape;
  FVisible = Source.FVisible;
  Changed();
}

// Sizes are bounded: a document must not ask for markers larger than any screen.
void TGraphMarker::SetSize(int Value) {
  Value = std::clamp(Value, 0, 1000);
  if (Value == FSize) return;
  FSize = Value;
  Changed();
}

void TGraphMarker::SetShape(TMarkerShape Value) {
  if (Value == FShape) return;
  FShape = Value;
  Changed();
}

void TGraphMarker::SetVisible(bool Value) {
  if (Value == FVisible) return;
  FVisible = Value;
  Changed();
}

TXYMarkerSeries::TXYMarkerSeries() : FMarker(this) {}

void TXYMarkerSeries::Assign(const TQPXYGraphSeries& Source) {
  TXYLineSeries::Assign(Source);
  const auto* S = dynamic_cast<const TXYMarkerSeries*>(&Source);
  if (!S || S == this) return;
  SetJoined(S->FJoined);
  FMarker.Assign(S->FMarker);
}

void TXYMarkerSeries::SetJoined(bool Value) {
  if (Value == FJoined) return;
  FJoined = Value;
  Changed();
}

// The pen and brush repaint through their change events.
void TXYMarkerSeries::SetSeriesColor(TColor Value) {
  FSeriesColor = Value;
  if (Value == -1) return;
  FLinePen.SetColor(Value);
  FMarker.Brush().SetColor(Value);
}

// The marker pen is made first: a marker pen wider than 1 sets LineThickness, so the joined
// line has that width in this very drawing.
void TXYMarkerSeries::DrawSeries(TGPSurface& Surface) {
  if (!FParentGraph || DataCount() == 0) return;
  const TGPPen MarkerPen = CreateDrawPen(FMarker.Pen());
  if (FJoined) DrawSampleLines(Surface, FXValues, FYValues, FSeparators);
  if (!FMarker.Visible()) return;
  const TGPBrush Brush = TGPBrush::Solid(ColorToArgb(FMarker.Brush().Color()));
  for (int K = 0; K < DataCount(); ++K) {
    if (FSeparators.Items()[K]) continue;
    const double X = FXValues.Items()[K], Y = FYValues.Items()[K];
    if (X >= FGraphXmin && X <= FGraphXmax && Y >= FGraphYmin && Y <= FGraphYmax)
      DrawMarker(Surface, MarkerPen, Brush, FParentGraph->GetXYPoint(X, Y));
  }
}

// Centre (A, B), size S, H = S div 2; filled shapes are filled, then outlined.
void TXYMarkerSeries::DrawMarker(TGPSurface& Surface, const TGPPen& Pen, const TGPBrush& Brush,
                                 QPoint Centre) const {
  const int A = Centre.x(), B = Centre.y(), S = FMarker.Size(), H = S / 2;
  auto Line = [&](int X1, int Y1, int X2, int Y2) { Surface.DrawLine(Pen, QPointF(X1, Y1), QPointF(X2, Y2)); };
  auto Polygon = [&](std::initializer_list<QPoint> Points) {
    const QPolygon P(Points);
    Surface.FillPolygon(Brush, P);
    Surface.DrawPolygon(Pen, P);
  };
  const QRectF Box(A - H, B - H, S, S);
  switch (FMarker.Shape()) {
    case msStar:
    case msPlus:
      Line(A, B - H, A, B - H + S);
      Line(A - H, B, A - H + S, B);
      if (FMarker.Shape() == msPlus) break;
      [[fallthrough]];
    case msTimes:
      Line(A - H, B - H, A - H + S, B - H + S);
      Line(A - H, B - H + S, A - H + S, B - H);
      break;
    case msSquare:
      Surface.FillRectangle(Brush, Box);
      Surface.DrawRectangle(Pen, Box);
      break;
    case msCircle:
      Surface.FillEllipse(Brush, Box);
      Surface.DrawEllipse(Pen, Box);
      break;
    case msPoint:
      Surface.FillEllipse(Brush, QRectF(A - 1, B - 1, 2, 2));
      Surface.DrawEllipse(Pen, QRectF(A - 1, B - 1, 2, 2));
      break;
    case msTriangleUp:
      Polygon({{A, B - H}, {A - H, B + H}, {A - H + S, B + H}});
      break;
    case msTriangleDown:
      Polygon({{A, B + H}, {A - H, B - H}, {A - H + S, B - H}});
      break;
    case msDiamond:
      Polygon({{A, B - H}, {A - H, B}, {A - 2 * H + S, B - H + S}, {A - H + S, B - 2 * H + S}});
      break;
  }
}

// ---- arrow series --------------------------------------------------------------------------

TXYArrowSeries::TXYArrowSeries() = default;

void TXYArrowSeries::Assign(const TQPXYGraphSeries& Source) {
  TXYLineSeries::Assign(Source);
  const auto* S = dynamic_cast<const TXYArrowSeries*>(&Source);
  if (!S || S == this) return;
  SetArrowSize(S->FArrowSize);
}

// Negative sizes are ignored; sizes are bounded so that a document cannot ask for heads
// larger than any screen.
void TXYArrowSeries::SetArrowSize(int Value) {
  if (Value < 0) return;
  Value = std::min(Value, 1000);
  if (Value == FArrowSize) return;
  FArrowSize = Value;
  Changed();
}

// The end goes in first, so that OnAfterAdd sees a complete arrow.
void TXYArrowSeries::AddArrow(double X1, double Y1, double X2, double Y2) {
  FEndXValues.Add(X2);
  FEndYValues.Add(Y2);
  TQPXYGraphSeries::AddXY(X1, Y1);
}

void TXYArrowSeries::AddArrow2(double X, double Y, double Length, double Theta) {
  AddArrow(X, Y, X + Length * std::cos(Theta), Y + Length * std::sin(Theta));
}

int TXYArrowSeries::AddXY(double X, double Y) {
  AddArrow(X, Y, 0, 0);
  return DataCount() - 1;
}

int TXYArrowSeries::AddSeparator() {
  if (!EndsWithSeparator()) {
    FEndXValues.Add(1);
    FEndYValues.Add(1);
  }
  return TQPXYGraphSeries::AddSeparator();
}

void TXYArrowSeries::Clear() {
  TQPXYGraphSeries::Clear();
  FEndXValues.Clear();
  FEndYValues.Clear();
}

void TXYArrowSeries::Delete(int Index) {
  TQPXYGraphSeries::Delete(Index);
  FEndXValues.Delete(Index);
  FEndYValues.Delete(Index);
}

double TXYArrowSeries::MinXValue() const { return std::min(FXValues.MinValue(), FEndXValues.MinValue()); }
double TXYArrowSeries::MaxXValue() const { return std::max(FXValues.MaxValue(), FEndXValues.MaxValue()); }
double TXYArrowSeries::MinYValue() const { return std::min(FYValues.MinValue(), FEndYValues.MinValue()); }
double TXYArrowSeries::MaxYValue() const { return std::max(FYValues.MaxValue(), FEndYValues.MaxValue()); }

// Arrows of a quarter of the window's height from the cosine samples, turned by (r + k)·π/4.
void TXYArrowSeries::FillSamples(int Count) {
  RequireParentGraph();
  CopyGraphWindow();
  Clear();
  const double K = FParentGraph->SeriesIndexOf(this);
  for (int A = 0; A < Count; ++A) {
    const double R = RandomFraction();
    const auto [X, Y] = SamplePoint(A, Count, R);
    AddArrow2(X, Y, (FGraphYmax - FGraphYmin) / 4, (R + K) * std::numbers::pi / 4);
  }
}

// Each arrow is clipped like a line segment (with the DisContinue rule); one whose ends meet
// within a pixel is drawn as a dot.
void TXYArrowSeries::DrawSeries(TGPSurface& Surface) {
  if (!FParentGraph || DataCount() == 0) return;
  TGPPen Pen = CreateDrawPen(FLinePen);
  Pen.SetArrowEndCap(static_cast<float>(FArrowSize), static_cast<float>(FArrowSize));
  for (int K = 0; K < DataCount(); ++K) {
    if (FSeparators.Items()[K]) continue;
    double X1 = FXValues.Items()[K], Y1 = FYValues.Items()[K];
    double X2 = FEndXValues.Items()[K], Y2 = FEndYValues.Items()[K];
    if (ClipSegment(X1, Y1, X2, Y2) < 0) continue;
    const QPoint P1 = FParentGraph->GetXYPoint(X1, Y1), P2 = FParentGraph->GetXYPoint(X2, Y2);
    if (std::abs(P1.x() - P2.x()) > 1 || std::abs(P1.y() - P2.y()) > 1)
      Surface.DrawLine(Pen, PixelOf(X1, Y1), PixelOf(X2, Y2));
    else
      Surface.DrawEllipse(Pen, QRectF(P1.x(), P1.y(), 1, 1));
  }
}

}  // namespace qv
