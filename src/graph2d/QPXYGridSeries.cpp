// Grid series: the node array, density cells, level tracing, contour levels and regions.
#include "QPXYGridSeries.h"

#include "QPXYGraph.h"
#include "qvStreaming.h"

#include <QImage>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

namespace qv {

namespace {

// The line colours of gcsAutoColor levels, repeating every eight levels.
constexpr TColor AutoContourColors[8] = {clRed, clGreen, clBlue, clFuchsia, clTeal, clNavy, clMaroon, clLime};

// Negative or too-large indexes raise std::out_of_range. The pointer returned does not own the
// item; the list's unique_ptr keeps it.
template <class List>
List* CheckedItem(const std::vector<std::unique_ptr<List>>& Items, int Index) {
  if (Index < 0 || Index >= static_cast<int>(Items.size()))
    throw std::out_of_range("リストのインデックスが範囲を超えています");
  return Items[static_cast<std::size_t>(Index)].get();
}

}  // namespace

// ---- sample lists --------------------------------------------------------------------------

void TSampleLists::AssignValues(const TQPXYGraphSeries& Source) {
  // The three lists are copied together so that each X, Y and separator entry stays aligned by
  // index.
  FXValues.Assign(Source.XValues());
  FYValues.Assign(Source.YValues());
  FSeparators.Assign(Source.Separators());
}

void TSampleLists::AssignValues(const TSampleLists& Source) {
  FXValues.Assign(Source.FXValues);
  FYValues.Assign(Source.FYValues);
  FSeparators.Assign(Source.FSeparators);
}

// All three lists are emptied together, so the counts stay equal.
void TSampleLists::ClearValues() {
  FXValues.Clear();
  FYValues.Clear();
  FSeparators.Clear();
}

// ---- grid base -----------------------------------------------------------------------------

TXYGridSeries::TXYGridSeries() = default;
TXYGridSeries::~TXYGridSeries() = default;

// Base settings are copied first. Grid settings are copied only from another grid series, never
// from itself. Each setter compares before acting, so only differing counts drop the node values
// and only a differing Polygon retraces.
void TXYGridSeries::Assign(const TQPXYGraphSeries& Source) {
  TXYPolygonSeries::Assign(Source);
  const auto* S = dynamic_cast<const TXYGridSeries*>(&Source);
  if (!S || S == this) return;
  SetNumXValues(S->FNumXValues);
  SetNumYValues(S->FNumYValues);
  SetPaintMode(S->FPaintMode);
  SetColorMap(S->FColorMap);
  SetStartColor(S->FStartColor);
  SetEndColor(S->FEndColor);
  SetPolygon(S->FPolygon);
}

// A new count moves the nodes, and the source they came from is gone: the values are dropped.
void TXYGridSeries::SetGridCount(int& Field, int Value) {
  // Counts of 2 or less are ignored, so 3 is the smallest grid. Larger values are capped at
  // MaxGridValues before being compared with the current count.
  if (Value <= 2) return;
  Value = std::min(Value, MaxGridValues);
  if (Value == Field) return;
  Field = Value;
  // The old nodes no longer match the new count. Dropping them empties the grid and samples, and
  // Recalculate then repaints without tracing.
  DropValues();
  Recalculate();
}

void TXYGridSeries::SetNumXValues(int Value) { SetGridCount(FNumXValues, Value); }
void TXYGridSeries::SetNumYValues(int Value) { SetGridCount(FNumYValues, Value); }

// Paint mode, colour map and end colours change only how values are coloured, not the traced
// paths, so a repaint is enough.
void TXYGridSeries::SetPaintMode(TGraphPaintMode Value) {
  if (Value == FPaintMode) return;
  FPaintMode = Value;
  Changed();
}

void TXYGridSeries::SetColorMap(TGraphColorMap Value) {
  if (Value == FColorMap) return;
  FColorMap = Value;
  Changed();
}

void TXYGridSeries::SetStartColor(TColor Value) {
  if (Value == FStartColor) return;
  FStartColor = Value;
  Changed();
}

void TXYGridSeries::SetEndColor(TColor Value) {
  if (Value == FEndColor) return;
  FEndColor = Value;
  Changed();
}

// Polygon changes how the grid answers ZValue and how paths are traced, so the samples must be
// traced again.
void TXYGridSeries::SetPolygon(bool Value) {
  if (Value == FPolygon) return;
  FPolygon = Value;
  Retrace();
}

// Both spans are normalized before the comparison, so an extent that normalizes to the current one
// keeps the node values.
void TXYGridSeries::SetGridExtent(double AXMin, double AYMin, double AXMax, double AYMax) {
  NormalizeGridSpan(AXMin, AXMax);
  NormalizeGridSpan(AYMin, AYMax);
  if (AXMin == FXMin && AXMax == FXMax && AYMin == FYMin && AYMax == FYMax) return;
  FXMin = AXMin;
  FXMax = AXMax;
  FYMin = AYMin;
  FYMax = AYMax;
  DropValues();
  Recalculate();
}

double TXYGridSeries::ZValue(int I, int J) const {
  // Without a grid the value is 20 below FZMin; after DropValues, when FZMin is 0, that gives -20.
  if (!FZGrid) return FZMin - 20;
  return FZGrid->ZValue(I, J, FPolygon);
}

void TXYGridSeries::SetZValue(int I, int J, double Z) {
  for (auto [Index, Count] : {std::pair{I, FNumXValues}, std::pair{J, FNumYValues}})
    if (Index < 0 || Index >= Count)
      throw EXYGraphSeriesError(QString::asprintf(seriesmsg::IndexOutOfRange, Index).toStdString());
  // The first write creates a grid sized and placed like the series and resets its extremes, so
  // later writes build the range from written values only.
  if (!FZGrid) {
    FZGrid = std::make_unique<TZGrid>();
    FZGrid->Resize(FNumXValues, FNumYValues);
    FZGrid->SetExtent(FXMin, FYMin, FXMax, FYMax);
    FZGrid->ResetExtremes();
  }
  FZGrid->SetValue(I, J, Z);
  // The series' extremes follow the grid after every write; ColorScale and ValueToColor read them.
  FZMin = FZGrid->ZMin();
  FZMax = FZGrid->ZMax();
}

void TXYGridSeries::Fill(TGridSource& Source) {
  // The lambda captures Source by reference. It is used only during FillFrom, which traces before
  // returning.
  FillFrom([&Source](double X, double Y) { return Source.Value(X, Y); }, &Source);
}

// The count is ignored. The number of nodes comes from NumXValues × NumYValues.
void TXYGridSeries::FillSamples(int) {
  DropValues();
  FillFrom({}, nullptr);
}

// Tracing happens here even inside an update block: the source is not there later.
void TXYGridSeries::FillFrom(const TZGrid::TZFunction& F, TGridSource* Source) {
  // Any failure while filling or tracing drops everything before rethrowing, so the series is
  // never left with a partly filled grid or partial samples.
  try {
    FZGrid = std::make_unique<TZGrid>();
    FZGrid->Resize(FNumXValues, FNumYValues);
    FZGrid->SetExtent(FXMin, FYMin, FXMax, FYMax);
    FZGrid->Fill(F);
    FZMin = FZGrid->ZMin();
    FZMax = FZGrid->ZMax();
    Trace(Source);
  } catch (...) {
    DropValues();
    throw;
  }
  // The trace just ran, so a later Recalculate must not trace again. Changed repaints, or waits
  // for an open update block.
  FTraceStale = false;
  Changed();
}

// FTraceStale is cleared so that the next Recalculate does not try to trace a grid that no longer
// exists.
void TXYGridSeries::DropValues() {
  ReleaseGrid();
  FZMin = FZMax = 0;
  Clear();
  FTraceStale = false;
}

TGridColorScale TXYGridSeries::ColorScale() const {
  // The scale spans the current FZMin to FZMax, so colours shift whenever node values change the
  // extremes.
  return {FPaintMode, FColorMap, ColorToRGB(FStartColor), ColorToRGB(FEndColor), FZMin, FZMax};
}

TColor TXYGridSeries::ValueToColor(double Z) const { return ColorScale().ValueToColor(Z); }

// The result is true if at least one node is finite; a grid of NaN or infinite nodes counts as
// empty.
bool TXYGridSeries::HasFiniteValues() const {
  if (!FZGrid) return false;
  const auto Values = FZGrid->Values();
  return std::any_of(Values.begin(), Values.end(), [](double Z) { return std::isfinite(Z); });
}

// Nodes are counted, not traced samples. For example, a 10×20 grid reports 200, and 0 without a
// grid.
int TXYGridSeries::DataCount() const { return FZGrid ? FNumXValues * FNumYValues : 0; }

void TXYGridSeries::Recalculate() {
  // Loading or an open update block leaves FTraceStale set, so the outermost EndUpdate's
  // Recalculate performs the deferred trace.
  if (Loading() || FUpdateCount > 0) return;
  // A retrace has no source, so no discontinuity callbacks are given.
  if (FTraceStale && FZGrid) Trace(nullptr);
  FTraceStale = false;
  Changed();
}

void TXYGridSeries::Retrace() {
  FTraceStale = true;
  Recalculate();
}

// The options live only as long as one trace, so they may point at the lent source.
TTraceOptions TXYGridSeries::TraceOptions(TGridSource* Source) const {
  // Discontinuity callbacks are set only when a source is lent, discontinuities are enabled and
  // the series is not in polygon mode.
  TTraceOptions Options;
  Options.Polygon = FPolygon;
  if (Source && FDisContinue && !FPolygon) {
    Options.DiscontX = [Source](double L, double U, double Y) { return Source->DiscontX(L, U, Y); };
    Options.DiscontY = [Source](double L, double U, double X) { return Source->DiscontY(L, U, X); };
  }
  return Options;
}

// ---- density -------------------------------------------------------------------------------

void TXYColorGridSeries::Assign(const TQPXYGraphSeries& Source) {
  TXYGridSeries::Assign(Source);
  if (const auto* S = dynamic_cast<const TXYColorGridSeries*>(&Source); S && S != this)
    FUseCenterValue = S->FUseCenterValue;
}

void TXYColorGridSeries::SetUseCenterValue(bool Value) {
  if (Value == FUseCenterValue) return;
  FUseCenterValue = Value;
  Changed();
}

// Cells are integer pixel rectangles written straight into the image: left and bottom from
// the pixel of the cell's lower-left node, right and top from the pixel of its upper-right
// corner, right and bottom exclusive, so neighbouring cells tile without gaps or overlap.
// Node coordinates are accumulated by repeated addition of the spacing, row by row.
QImage TXYColorGridSeries::PaintCells() const {
  // Both callers guarantee a parent graph: DrawSeries checks FParentGraph before calling.
  const TQPXYGraph& G = *FParentGraph;
  QImage Image(G.width(), G.height(), QImage::Format_ARGB32_Premultiplied);
  Image.fill(Qt::transparent);
  const TZGrid* Z = Grid();
  if (!Z) return Image;
  const TRect Plot = G.PlotArea();
  // The plot area is intersected with the image bounds, so the scanline fills below never write
  // outside the image.
  const int ClipLeft = std::max(Plot.Left, 0), ClipRight = std::min(Plot.Right, Image.width());
  const int ClipTop = std::max(Plot.Top, 0), ClipBottom = std::min(Plot.Bottom, Image.height());
  const int NX = FNumXValues, NY = FNumYValues;
  // Node spacing example: XMin 0, XMax 10 and NX 11 give DX 1. There are NX - 1 cells per row.
  const double DX = (FXMax - FXMin) / (NX - 1), DY = (FYMax - FYMin) / (NY - 1);
  // Pixel spans of the columns and rows, computed once.
  std::vector<int> Left(NX), Right(NX), Bottom(NY), Top(NY);
  TQPXYGraph& Graph = *FParentGraph;
  double X = FXMin;
  for (int I = 0; I < NX - 1; ++I, X += DX) {
    const int A = Graph.XAxis().GetValuePos(X), B = Graph.XAxis().GetValuePos(X + DX);
    // Taking min and max keeps Left at or before Right even on an inverted axis. The clip then
    // narrows the span, possibly to empty.
    Left[I] = std::max(std::min(A, B), ClipLeft);
    Right[I] = std::min(std::max(A, B), ClipRight);
  }
  double Y = FYMin;
  for (int J = 0; J < NY - 1; ++J, Y += DY) {
    const int A = Graph.YAxis().GetValuePos(Y), B = Graph.YAxis().GetValuePos(Y + DY);
    // Pixel rows grow downward, so the smaller pixel of the two Y edges becomes Top.
    Top[J] = std::max(std::min(A, B), ClipTop);
    Bottom[J] = std::min(std::max(A, B), ClipBottom);
  }
  const TGridColorScale Scale = ColorScale();
  for (int J = 0; J < NY - 1; ++J) {
    // Rows clipped to nothing are skipped entirely.
    if (Top[J] >= Bottom[J]) continue;
    for (int I = 0; I < NX - 1; ++I) {
      if (Left[I] >= Right[I]) continue;
      double V = ZValue(I, J);
      // The centre value is the mean of the cell's four corners; for example, 1, 2, 3 and 6 give
      // 3. A non-finite corner makes the mean non-finite, so the cell is skipped.
      if (FUseCenterValue) V = (V + ZValue(I + 1, J) + ZValue(I, J + 1) + ZValue(I + 1, J + 1)) / 4;
      // Non-finite and substitute values leave the cell transparent.
      if (!std::isfinite(V) || Z->IsSubstitute(V)) continue;
      const QRgb Color = ColorToArgb(Scale.ValueToColor(V));
      for (int Row = Top[J]; Row < Bottom[J]; ++Row) {
        // The image format stores one 32-bit QRgb per pixel, so a row span can be filled directly.
        auto* Line = reinterpret_cast<QRgb*>(Image.scanLine(Row));
        std::fill(Line + Left[I], Line + Right[I], Color);
      }
    }
  }
  return Image;
}

void TXYColorGridSeries::DrawSeries(TGPSurface& Surface) {
  // Nothing is drawn without a graph or node values. The cell image covers the whole control.
  if (!FParentGraph || !HasNodeValues()) return;
  Surface.DrawImage(PaintCells());
}

// ---- isolines ------------------------------------------------------------------------------

void TXYIsoLineSeries::SetLevel(double Value) {
  if (Value == FLevel) return;
  FLevel = Value;
  Retrace();
}

void TXYIsoLineSeries::TraceInto(TGridTracer& Tracer, double Level, TGridSource* Source) {
  // Clearing first leaves the series holding only this level's samples.
  Clear();
  TTraceResult Result;
  Tracer.TraceLevel(Level, TraceOptions(Source), Result);
  WritePaths(Result, *this);
}

void TXYIsoLineSeries::Trace(TGridSource* Source) {
  // Callers trace only when a grid exists: Recalculate checks FZGrid, and FillFrom has just
  // created it.
  TGridTracer Tracer(*Grid());
  TraceInto(Tracer, FLevel, Source);
}

void TXYIsoLineSeries::DrawSeries(TGPSurface& Surface) {
  // Polygon mode draws closed, fillable paths; otherwise the traced samples are drawn as lines.
  if (FPolygon)
    TXYPolygonSeries::DrawSeries(Surface);
  else
    TXYLineSeries::DrawSeries(Surface);
}

// ---- contours ------------------------------------------------------------------------------

// "Contour(clRed,0.5)": the brush colour by its name, or as $00BBGGRR, and the shortest text
// that reads back as the same value.
QString TGraphContour::DisplayName() const {
  // Without a colour name the brush colour is printed as eight hex digits.
  QString Color;
  if (auto Name = ColorToIdent(FBrush.Color()))
    Color = QString::fromStdString(*Name);
  else
    Color = QString::asprintf("$%08X", static_cast<unsigned>(FBrush.Color()));
  // std::to_chars without a format gives the shortest round-trip text of a double, which fits in
  // 32 characters.
  char Text[32];
  const auto End = std::to_chars(Text, Text + sizeof Text, FUpToValue).ptr;
  return QStringLiteral("Contour(%1,%2)").arg(Color, QString::fromLatin1(Text, static_cast<int>(End - Text)));
}

void TGraphContour::AssignValues(const TGraphContour& Source) {
  // A self-assignment guard. The samples are copied through the TSampleLists overload.
  if (&Source == this) return;
  FUpToValue = Source.FUpToValue;
  FBrush.Assign(Source.FBrush);
  FLinePen.Assign(Source.FLinePen);
  TSampleLists::AssignValues(static_cast<const TSampleLists&>(Source));
}

TGraphContour* TGraphContours::Items(int Index) const { return CheckedItem(FItems, Index); }

// Items are held by unique_ptr, so returned pointers remain valid when the vector grows.
TGraphContour* TGraphContours::Add() { return FItems.emplace_back(std::make_unique<TGraphContour>()).get(); }

// Contours default to polygon mode, so levels trace as closed regions that can be filled.
TXYContourSeries::TXYContourSeries() : FContours(this) { FPolygon = true; }

// The setters run in order and each retraces on change. AutoLevels is set before NumLevels, so
// automatic levels are rebuilt with the copied count.
void TXYContourSeries::Assign(const TQPXYGraphSeries& Source) {
  TXYIsoLineSeries::Assign(Source);
  const auto* S = dynamic_cast<const TXYContourSeries*>(&Source);
  if (!S || S == this) return;
  SetAutoLevels(S->FAutoLevels);
  SetNumLevels(S->FNumLevels);
  SetStyle(S->FStyle);
}

void TXYContourSeries::SetAutoLevels(bool Value) {
  if (Value == FAutoLevels) return;
  FAutoLevels = Value;
  Retrace();
}

// Counts beyond the bound (a corrupt document) are taken as the bound.
void TXYContourSeries::SetNumLevels(int Value) {
  // Negative counts become 0; for example, -3 gives no levels.
  Value = std::clamp(Value, 0, MaxContourLevels);
  if (Value == FNumLevels) return;
  FNumLevels = Value;
  Retrace();
}

void TXYContourSeries::SetStyle(TGraphContourStyle Value) {
  if (Value == FStyle) return;
  FStyle = Value;
  Changed();
}

// With manual levels, only as many items as exist are traced and drawn, even if NumLevels is
// larger.
int TXYContourSeries::LevelCount() const { return std::min(FNumLevels, FContours.Count()); }

void TXYContourSeries::Changed() {
  // Level styles are refreshed before each repaint, but not while loading or inside an update
  // block.
  if (!Loading() && FUpdateCount == 0) ApplyLevelStyles();
  TXYIsoLineSeries::Changed();
}

void TXYContourSeries::CreateAutoLevels() {
  // Manual items are discarded and one item is created per value AutoContourLevels returns.
  FContours.Clear();
  for (double Level : AutoContourLevels(FZMin, FZMax, FNumLevels)) FContours.Add()->SetUpToValue(Level);
}

// Each level is traced into the samples and copied to its item; the series keeps the last
// level's samples, and Level ends at the last level.
void TXYContourSeries::Trace(TGridSource* Source) {
  // Automatic levels depend on the current FZMin and FZMax, so they are rebuilt and styled before
  // tracing.
  if (FAutoLevels) {
    CreateAutoLevels();
    ApplyLevelStyles();
  }
  TGridTracer Tracer(*Grid());
  // One tracer over the grid serves every level.
  for (int K = 0; K < LevelCount(); ++K) {
    TGraphContour& Item = *FContours.Items(K);
    FLevel = Item.UpToValue();
    TraceInto(Tracer, FLevel, Source);
    // The static_cast selects the overload that copies from a series, so the item receives the
    // samples just traced.
    Item.AssignValues(static_cast<const TQPXYGraphSeries&>(*this));
  }
}

// The levels themselves are settings (or, automatic, rebuilt by the next trace).
void TXYContourSeries::DropValues() {
  TXYIsoLineSeries::DropValues();
  // The items stay as settings; only their traced samples are emptied.
  for (int K = 0; K < FContours.Count(); ++K) FContours.Items(K)->ClearValues();
}

// A level's band is coloured by the value half a band above its start.
void TXYContourSeries::ApplyLevelStyles() {
  const int Count = LevelCount();
  for (int K = 0; K < Count; ++K) {
    TGraphContour& Item = *FContours.Items(K);
    Item.Brush().Assign(FBrush);
    Item.LinePen().Assign(FLinePen);
    if (FPaintMode != TGraphPaintMode::gpmNone) {
      Item.Brush().SetStyle(bsSolid);
      // Example: ZMin 0, ZMax 10 and 5 levels give bands of 2, so a level starting at 4 takes the
      // colour of 5. With 0 levels the loop never runs, so the division is never reached.
      Item.Brush().SetColor(ValueToColor(Item.UpToValue() + (FZMax - FZMin) / FNumLevels * 0.5));
    } else {
      Item.Brush().SetStyle(bsClear);
    }
    TQPPen& Pen = Item.LinePen();
    switch (FStyle) {
      case gcsNone:
        // The outline is hidden by a clear pen in the graph's background colour, or white without
        // a graph.
        Pen.SetColor(FParentGraph ? FParentGraph->BackColor() : clWhite);
        Pen.SetStyle(psClear);
        break;
      case gcsMonoColor:
      // These styles keep the pen copied from the series' line pen above.
      case gcsEachColor:
        break;
      case gcsGray:
        Pen.SetStyle(psSolid);
        Pen.SetColor(clGray);
        break;
      case gcsAutoColor: {
        Pen.SetStyle(psSolid);
        // The palette cycles every eight levels; for example, level 9 uses index 1, clGreen.
        TColor C = AutoContourColors[K % 8];
        if (OnGetContourColor) {
          // With a handler, the palette colour is replaced by the pen's current colour before the
          // handler may change it.
          C = Pen.Color();
          OnGetContourColor(this, K, C);
        }
        Pen.SetColor(C);
        break;
      }
    }
  }
}

// Solid (or clear) level brushes fill opaque in their colour; a hatched one hatches the
// series' HatchStyle in its colour over white.
TGPBrush TXYContourSeries::LevelBrush(const TGraphContour& Level) const {
  const TBrushStyle Style = Level.Brush().Style();
  // Hatched brushes use FHatchStyle with the level colour as foreground over white.
  if (Style == bsSolid || Style == bsClear) return TGPBrush::Solid(ColorToArgb(Level.Brush().Color()));
  return TGPBrush::Hatch(FHatchStyle, ColorToArgb(Level.Brush().Color()), ColorToArgb(clWhite));
}

// Higher levels lie inside lower ones and are painted later, so each band shows the colour
// of its own level.
void TXYContourSeries::DrawSeries(TGPSurface& Surface) {
  if (!FParentGraph || FContours.Count() == 0) return;
  SetPlotClip(Surface);
  for (int K = 0; K < LevelCount(); ++K) {
    const TGraphContour& Level = *FContours.Items(K);
    // Each level is drawn from its own stored samples, not from the series' samples, which hold
    // only the last level.
    const TGPPath Path = PolygonPath(BuildPolygonRuns(Level.XValues(), Level.YValues(), Level.Separators()));
    Surface.DrawPath(CreateDrawPen(Level.LinePen()), Path);
    // Whether a level is filled depends on the series brush, not on the level's own brush style.
    if (FBrush.Style() != bsClear) Surface.FillPath(LevelBrush(Level), Path);
  }
  // The plot clip set above is removed so later drawing is not clipped.
  Surface.ResetClip();
}

// ---- regions -------------------------------------------------------------------------------

TSubSeriesItem* TSubSeriesItems::Items(int Index) const { return CheckedItem(FItems, Index); }

TSubSeriesItem* TSubSeriesItems::Add() { return FItems.emplace_back(std::make_unique<TSubSeriesItem>()).get(); }

// Regions are traced as closed polygons so they can be combined as areas.
TXYInequalSeries::TXYInequalSeries() { FPolygon = true; }

void TXYInequalSeries::Trace(TGridSource* Source) {
  TXYIsoLineSeries::Trace(Source);
  // Each trace appends one item, so successive fills accumulate regions until DropValues clears
  // them.
  FSubSeriesItems.Add()->AssignValues(*this);
  // The grid is freed after tracing, so DataCount drops to 0 and a later Recalculate has no grid
  // to retrace from.
  ReleaseGrid();
}

void TXYInequalSeries::DropValues() {
  TXYIsoLineSeries::DropValues();
  // Dropping values also removes every accumulated region.
  FSubSeriesItems.Clear();
}

// The fill is clipped to the plot area like every other fill of the graph.
void TXYInequalSeries::DrawSeries(TGPSurface& Surface) {
  if (!FParentGraph || FSubSeriesItems.Count() == 0) return;
  for (int K = 0; K < FSubSeriesItems.Count(); ++K) {
    TSubSeriesItem& Item = *FSubSeriesItems.Items(K);
    // Each item's outline is drawn, and its polygon path is kept on the item for the region step.
    DrawSampleLines(Surface, Item.XValues(), Item.YValues(), Item.Separators());
    Item.SetPath(PolygonPath(BuildPolygonRuns(Item.XValues(), Item.YValues(), Item.Separators())));
  }
  if (FBrush.Style() == bsClear) return;
  // The first item's path starts the region. Each later path is subtracted or intersected, as
  // InequalRegionOp gives for its position.
  TGPRegion Region(*FSubSeriesItems.Items(0)->Path());
  for (int K = 1; K < FSubSeriesItems.Count(); ++K) {
    const TGPPath& Path = *FSubSeriesItems.Items(K)->Path();
    if (InequalRegionOp(static_cast<std::size_t>(K)) == TRegionOp::Subtract)
      Region.Exclude(Path);
    else
      Region.Intersect(Path);
  }
  // The fill is clipped to the plot area and the clip is reset afterwards.
  SetPlotClip(Surface);
  Surface.FillRegion(CreateDrawBrush(FBrush), Region);
  Surface.ResetClip();
}

}  // namespace qv
