// Grid series: a function z(x, y) sampled on a regular grid over a rectangle and shown as a
// density plot (TXYColorGridSeries), a level curve or filled level region (TXYIsoLineSeries),
// nested filled contour bands (TXYContourSeries) or a region combined from several
// boundaries (TXYInequalSeries). Traced results are stored and drawn as ordinary samples with
// separators, so the drawing of the polygon and line series serves them.
//
// Coordinate spaces: node (i, j) is column i along x and row j along y, at data coordinates
// (XMin + i·XStep, YMin + j·YStep). Density cells span from node (i, j) to node (i+1, j+1).
//
// Typical use by a builder, whose source lives only as long as the build:
//   auto* S = new TXYContourSeries(Graph);
//   S->BeginUpdate();
//   S->SetNumXValues(N); S->SetNumYValues(N); S->SetNumLevels(L);
//   S->SetGridExtent(XMin, YMin, XMax, YMax);
//   S->Fill(Source);  // evaluates the nodes and traces now, while Source exists
//   S->EndUpdate();   // repaints once
//
// A filled series keeps its node values and traced samples, never the source. What a later
// change of a property does with them:
//   NumXValues, NumYValues (GridWidth, GridHeight), the grid extent: the nodes move, and
//     there is nothing to evaluate them from: the node values and every traced sample are
//     dropped (the series shows nothing until it is filled again; the graph manager rebuilds).
//   Polygon, Level, NumLevels, AutoLevels: re-traced from the stored nodes, without the
//     source's discontinuity test (lines then no longer break where the function jumps).
//     A region series keeps no nodes (see TXYInequalSeries): its items stay as traced.
//   PaintMode, ColorMap, StartColor, EndColor, Style, UseCenterValue, pens and brushes:
//     restyle and repaint from the stored values and samples.
//   DisContinue: read by the next Fill.
// A series read from a stream holds neither node values nor samples until it is filled.
#pragma once

#include "QPXYSeries.h"
#include "qvColorMaps.h"
#include "qvGridSource.h"
#include "qvGridTracer.h"

#include <functional>
#include <memory>
#include <vector>

namespace qv {

class TXYContourSeries;

// The line colour of contour level I (gcsAutoColor); C arrives as the level pen's colour.
using TGetContourColorEvent = std::function<void(TXYContourSeries* Sender, int I, TColor& C)>;

// Samples of one traced level or boundary, stored as a series stores them.
class TSampleLists {
 public:
  const TGraphValueList& XValues() const { return FXValues; }
  const TGraphValueList& YValues() const { return FYValues; }
  const TGraphBooleanList& Separators() const { return FSeparators; }
  int Count() const { return FXValues.Count(); }
  // Copies the samples and separators of a series.
  void AssignValues(const TQPXYGraphSeries& Source);
  void AssignValues(const TSampleLists& Source);
  void ClearValues();

 private:
  TGraphValueList FXValues, FYValues;
  TGraphBooleanList FSeparators;
};

// ---- grid base -----------------------------------------------------------------------------

class TXYGridSeries : public TXYPolygonSeries {
 public:
  // Nodes per side are bounded so that a document cannot ask for more memory than a screen
  // could ever show (the data form offers at most 1000).
  static constexpr int MaxGridValues = 4096;

  TXYGridSeries();
  ~TXYGridSeries() override;
  void Assign(const TQPXYGraphSeries& Source) override;

  // ---- published properties
  // Nodes along x (y): a value above 2 is accepted (bounded by MaxGridValues); a new count
  // drops the node values and traced samples. GridWidth and GridHeight are the same values
  // under second names.
  int NumXValues() const { return FNumXValues; }
  void SetNumXValues(int Value);
  int NumYValues() const { return FNumYValues; }
  void SetNumYValues(int Value);
  TGraphPaintMode PaintMode() const { return FPaintMode; }
  virtual void SetPaintMode(TGraphPaintMode Value);
  TGraphColorMap ColorMap() const { return FColorMap; }
  void SetColorMap(TGraphColorMap Value);
  TColor StartColor() const { return FStartColor; }
  void SetStartColor(TColor Value);
  TColor EndColor() const { return FEndColor; }
  void SetEndColor(TColor Value);
  // Traced curves form closed polygons around the high side (z ≥ level) instead of lines.
  // A change re-traces from the stored nodes.
  bool Polygon() const { return FPolygon; }
  void SetPolygon(bool Value);

  // ---- filling
  // Evaluates every node from Source and traces per kind (nothing for density, the level,
  // the contour levels, or one more region item), then repaints unless an update block is
  // open. Source is used only during this call, also inside an update block: the series
  // keeps the node values and traced samples, never Source. Its discontinuity test breaks
  // traced lines (DisContinue on, Polygon off). An exception from Source propagates and
  // leaves the series without node values and traced samples.
  void Fill(TGridSource& Source);

  // ---- grid
  // Stores the extent (a reversed pair swapped, spans of at least 1e-8); a different extent
  // drops the node values and traced samples.
  void SetGridExtent(double AXMin, double AYMin, double AXMax, double AYMax);
  double GridXMin() const { return FXMin; }
  double GridXMax() const { return FXMax; }
  double GridYMin() const { return FYMin; }
  double GridYMax() const { return FYMax; }
  // Extremes of the finite node values of the last Fill (0 once they are dropped).
  double ZMin() const { return FZMin; }
  double ZMax() const { return FZMax; }
  // Node values as the drawing reads them: outside the grid ZMin − 10 with Polygon on and
  // ZMin − 20 otherwise; a NaN or infinite node (or no node array) ZMin − 20.
  double ZValue(int I, int J) const;
  // Stores any value (creating the node array when there is none); a finite value widens
  // the extremes; traced samples are left as they are. Raises EXYGraphSeriesError for an
  // index outside the grid.
  void SetZValue(int I, int J, double Z);
  bool HasNodeValues() const { return FZGrid != nullptr; }
  // Whether some node holds a finite value.
  bool HasFiniteValues() const;
  // The colour of a value under PaintMode, ColorMap and the colours (toolkit colour).
  TColor ValueToColor(double Z) const;

  // ---- series operations
  int DataCount() const override;  // nodes while the node array exists
  double MinXValue() const override { return FXMin; }
  double MaxXValue() const override { return FXMax; }
  double MinYValue() const override { return FYMin; }
  double MaxYValue() const override { return FYMax; }
  // Design-time sample data: fills from the built-in sample surface (Count is unused).
  void FillSamples(int Count) override;
  // After reading a stream; shows nothing until filled.
  void Loaded() { Recalculate(); }

 protected:
  // Nothing while loading or inside an update block; otherwise re-traces stale samples from
  // the stored nodes and repaints.
  void Recalculate() override;
  // Marks the traced samples stale and recalculates (the outermost EndUpdate does it when a
  // block is open).
  void Retrace();
  // Traces the stored nodes into the samples of the kind; Source, when given, tests
  // discontinuities. Called with the node array present.
  virtual void Trace(TGridSource*) {}
  // Drops the node values and every traced sample.
  virtual void DropValues();
  void ReleaseGrid() { FZGrid.reset(); }
  const TZGrid* Grid() const { return FZGrid.get(); }
  // Line tracing asks Source (when given) about discontinuities only with DisContinue on and
  // Polygon off: polygons must stay closed.
  TTraceOptions TraceOptions(TGridSource* Source) const;
  TGridColorScale ColorScale() const;

  int FNumXValues = 25, FNumYValues = 25;
  TGraphColorMap FColorMap = TGraphColorMap::gcpWarm;
  TGraphPaintMode FPaintMode = TGraphPaintMode::gpmGradationScale;
  TColor FStartColor = clRed, FEndColor = clYellow;
  bool FPolygon = false;
  double FXMin = -1, FXMax = 1, FYMin = -1, FYMax = 1;
  double FZMin = 0, FZMax = 0;

 private:
  void SetGridCount(int& Field, int Value);
  // Evaluates every node with F (the sample surface when empty) and traces with Source.
  void FillFrom(const TZGrid::TZFunction& F, TGridSource* Source);
  std::unique_ptr<TZGrid> FZGrid;
  bool FTraceStale = false;  // the traced samples lag behind the nodes or the settings
};

// ---- density -------------------------------------------------------------------------------

class TXYColorGridSeries : public TXYGridSeries {
 public:
  TXYColorGridSeries() = default;
  explicit TXYColorGridSeries(TQPXYGraph* AParentGraph) : TXYColorGridSeries() { SetParentGraph(AParentGraph); }
  const char* ClassName() const override { return "TXYColorGridSeries"; }
  void Assign(const TQPXYGraphSeries& Source) override;
  QString GetSeriesTitle() const override { return QStringLiteral("密度"); }

  // A cell takes the mean of its four corners; otherwise the value of its lower-left node.
  bool UseCenterValue() const { return FUseCenterValue; }
  void SetUseCenterValue(bool Value);

  int AddXY(double, double) override { return 0; }
  int AddSeparator() override { return 0; }
  void DrawSeries(TGPSurface& Surface) override;
  // The cells painted into an image of the graph's client size (transparent elsewhere),
  // clipped to the plot area.
  QImage PaintCells() const;

 private:
  bool FUseCenterValue = true;
};

// ---- isolines ------------------------------------------------------------------------------

class TXYIsoLineSeries : public TXYGridSeries {
 public:
  TXYIsoLineSeries() = default;
  explicit TXYIsoLineSeries(TQPXYGraph* AParentGraph) : TXYIsoLineSeries() { SetParentGraph(AParentGraph); }
  const char* ClassName() const override { return "TXYIsoLineSeries"; }
  QString GetSeriesTitle() const override { return QStringLiteral("等値線"); }

  // The traced level; a change re-traces from the stored nodes.
  double Level() const { return FLevel; }
  void SetLevel(double Value);

  int DataCount() const override { return TQPXYGraphSeries::DataCount(); }  // traced samples
  // Lines (clipped, DisContinue) or, with Polygon, closed filled figures.
  void DrawSeries(TGPSurface& Surface) override;

 protected:
  void Trace(TGridSource* Source) override;
  // Replaces the samples by the curves of Level through the stored nodes.
  void TraceInto(TGridTracer& Tracer, double Level, TGridSource* Source);

  double FLevel = 0;
};

// ---- contours ------------------------------------------------------------------------------

enum TGraphContourStyle { gcsNone, gcsMonoColor, gcsGray, gcsAutoColor, gcsEachColor };

// One contour level: its traced samples, the value it starts at, and its look. Changing the
// look does not repaint: the series restyles its levels before each repaint it requests.
class TGraphContour : public TSampleLists {
 public:
  double UpToValue() const { return FUpToValue; }
  void SetUpToValue(double Value) { FUpToValue = Value; }
  TQPPen& LinePen() { return FLinePen; }
  const TQPPen& LinePen() const { return FLinePen; }
  TQPBrush& Brush() { return FBrush; }
  const TQPBrush& Brush() const { return FBrush; }
  // "Contour(<brush colour>,<UpToValue>)".
  QString DisplayName() const;
  // Settings and samples.
  void AssignValues(const TGraphContour& Source);
  using TSampleLists::AssignValues;

 private:
  double FUpToValue = 0;
  TQPBrush FBrush;
  TQPPen FLinePen;
};

// The levels of a contour series, in order; owned by the series.
class TGraphContours {
 public:
  explicit TGraphContours(TXYContourSeries* AOwner = nullptr) : FOwner(AOwner) {}
  int Count() const { return static_cast<int>(FItems.size()); }
  TGraphContour* Items(int Index) const;  // raises std::out_of_range
  TGraphContour* Add();
  void Clear() { FItems.clear(); }
  TXYContourSeries* Owner() const { return FOwner; }

 private:
  TXYContourSeries* FOwner;
  std::vector<std::unique_ptr<TGraphContour>> FItems;
};

class TXYContourSeries : public TXYIsoLineSeries {
 public:
  TXYContourSeries();
  explicit TXYContourSeries(TQPXYGraph* AParentGraph) : TXYContourSeries() { SetParentGraph(AParentGraph); }
  const char* ClassName() const override { return "TXYContourSeries"; }
  void Assign(const TQPXYGraphSeries& Source) override;
  QString GetSeriesTitle() const override { return QStringLiteral("等高線"); }

  // Levels cut [ZMin, ZMax] into NumLevels equal bands; otherwise the levels are the
  // Contours set by hand. AutoLevels and NumLevels re-trace from the stored nodes.
  bool AutoLevels() const { return FAutoLevels; }
  void SetAutoLevels(bool Value);
  // 0 … MaxContourLevels; only as many levels as Contours holds are traced and drawn.
  int NumLevels() const { return FNumLevels; }
  void SetNumLevels(int Value);
  TGraphContourStyle Style() const { return FStyle; }
  void SetStyle(TGraphContourStyle Value);
  TGetContourColorEvent OnGetContourColor;
  TGraphContours& Contours() { return FContours; }
  const TGraphContours& Contours() const { return FContours; }

  // The levels in use: NumLevels, but no more than Contours holds.
  int LevelCount() const;
  void DrawSeries(TGPSurface& Surface) override;
  // Colours each level's brush by its band and its pen by Style.
  void ApplyLevelStyles();

 protected:
  void Changed() override;  // restyles the levels first
  // Each level in turn, copied to its item.
  void Trace(TGridSource* Source) override;
  void DropValues() override;  // and the samples of every level

 private:
  void CreateAutoLevels();
  TGPBrush LevelBrush(const TGraphContour& Level) const;

  bool FAutoLevels = true;
  int FNumLevels = 8;
  TGraphContours FContours;
  TGraphContourStyle FStyle = gcsGray;
};

// ---- regions -------------------------------------------------------------------------------

// One boundary of a region series: its traced samples and the path last drawn from them.
class TSubSeriesItem : public TSampleLists {
 public:
  QString DisplayName() const { return QStringLiteral("SubSeriesItem"); }
  const TGPPath* Path() const { return FPath.get(); }
  void SetPath(TGPPath Path) { FPath = std::make_unique<TGPPath>(std::move(Path)); }

 private:
  std::unique_ptr<TGPPath> FPath;
};

class TSubSeriesItems {
 public:
  int Count() const { return static_cast<int>(FItems.size()); }
  TSubSeriesItem* Items(int Index) const;  // raises std::out_of_range
  TSubSeriesItem* Add();
  void Clear() { FItems.clear(); }

 private:
  std::vector<std::unique_ptr<TSubSeriesItem>> FItems;
};

// A region combined from boundaries: item 0, minus item 1, intersected with item 2, minus
// item 3, … Each item holds the traced polygon of one inequality (the region z ≥ Level).
//
// Each Fill adds one item, traced from its own source, so a builder fills once per
// inequality in order:
//   for (each inequality) { TSource Source(inequality); S->Fill(Source); }
// The series' own samples are those of the last item. Node values are not kept after an
// item is traced: re-tracing the region would need the nodes of every inequality. So Level
// and Polygon act on the items filled after their change; dropping the values (a grid
// change, an error of a source) removes every item.
class TXYInequalSeries : public TXYIsoLineSeries {
 public:
  TXYInequalSeries();
  explicit TXYInequalSeries(TQPXYGraph* AParentGraph) : TXYInequalSeries() { SetParentGraph(AParentGraph); }
  const char* ClassName() const override { return "TXYInequalSeries"; }
  QString GetSeriesTitle() const override { return QStringLiteral("領域"); }

  TSubSeriesItems& SubSeriesItems() { return FSubSeriesItems; }
  const TSubSeriesItems& SubSeriesItems() const { return FSubSeriesItems; }

  // Each item's boundary as lines, then the combined region filled with the polygon brush.
  void DrawSeries(TGPSurface& Surface) override;

 protected:
  // Traces the level into a new item and releases the node array.
  void Trace(TGridSource* Source) override;
  void DropValues() override;  // and every item

 private:
  TSubSeriesItems FSubSeriesItems;
};

}  // namespace qv
