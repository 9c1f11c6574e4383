// Grid series: a function z(x, y) sampled on a regular grid over a rectangle and shown as a
// density plot (TXYColorGridSeries), a level curve or filled level region (TXYIsoLineSeries),
// nested filled contour bands (TXYContourSeries) or a region combined from several
// boundaries (TXYInequalSeries). Traced results are stored and drawn as ordinary samples with
// separators, so the drawing of the polygon and line series serves them.
//
// Coordinate spaces: node (i, j) is column i along x and row j along y, at data coordinates
// (XMin + i·XStep, YMin + j·YStep). Density cells span from node (i, j) to node (i+1, j+1).
//
// Typical use by a builder:
//   auto* S = new TXYContourSeries(Graph);
//   S->BeginUpdate();
//   S->SetNumXValues(N); S->SetNumYValues(N); S->SetNumLevels(L);
//   S->SetGridExtent(XMin, YMin, XMax, YMax);
//   S->OnCalcZValue = [&](TXYGridSeries*, double X, double Y, double& Z) { Z = ...; };
//   S->EndUpdate();   // computes the grid, traces, repaints once
#pragma once

#include "QPXYSeries.h"
#include "qvColorMaps.h"
#include "qvGridTracer.h"

#include <functional>
#include <memory>
#include <vector>

namespace qv {

class TXYGridSeries;
class TXYContourSeries;

// Evaluates the function at a node; Z arrives as NaN (a node without value unless set).
using TGraphGetZValueEvent = std::function<void(TXYGridSeries* Sender, double X, double Y, double& Z)>;
// Whether the function is discontinuous between two x (or y) coordinates, in either order,
// along the grid line at Other (the y of an x edge, the x of a y edge).
using TGraphGetDiscontEvent = std::function<void(double L, double U, double Other, bool& Found)>;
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
  // Nodes along x (y): a value above 2 is accepted (bounded by MaxGridValues) and
  // recalculates. GridWidth and GridHeight are the same values under second names.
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
  bool Polygon() const { return FPolygon; }
  void SetPolygon(bool Value) { FPolygon = Value; }

  // ---- callbacks
  TGraphGetZValueEvent OnCalcZValue;
  TGraphGetDiscontEvent OnGetDiscontX, OnGetDiscontY;
  virtual bool GetDiscontX(double L, double U, double Y);
  virtual bool GetDiscontY(double L, double U, double X);

  // ---- grid
  // Stores the extent (a reversed pair swapped, spans of at least 1e-8), then recalculates.
  void SetGridExtent(double AXMin, double AYMin, double AXMax, double AYMax);
  double GridXMin() const { return FXMin; }
  double GridXMax() const { return FXMax; }
  double GridYMin() const { return FYMin; }
  double GridYMax() const { return FYMax; }
  // Extremes of the finite node values of the last computation.
  double ZMin() const { return FZMin; }
  double ZMax() const { return FZMax; }
  // Node values as the drawing reads them: outside the grid ZMin − 10 with Polygon on and
  // ZMin − 20 otherwise; a NaN or infinite node (or no node array) ZMin − 20.
  double ZValue(int I, int J) const;
  // Stores any value (creating the node array when there is none); a finite value widens
  // the extremes. Raises EXYGraphSeriesError for an index outside the grid.
  void SetZValue(int I, int J, double Z);
  bool HasNodeValues() const { return FZGrid != nullptr; }
  // Computes the grid and, per kind, the traced samples. An error of OnCalcZValue releases
  // the node array and propagates.
  virtual void CreateValues();
  // The colour of a value under PaintMode, ColorMap and the colours (toolkit colour).
  TColor ValueToColor(double Z) const;

  // ---- series operations
  int DataCount() const override;  // nodes while the node array exists
  double MinXValue() const override { return FXMin; }
  double MaxXValue() const override { return FXMax; }
  double MinYValue() const override { return FYMin; }
  double MaxYValue() const override { return FYMax; }
  void FillSamples(int Count) override;  // CreateValues
  // After reading a stream; shows nothing until a callback is installed.
  void Loaded() { Recalculate(); }

 protected:
  // Nothing while loading, inside an update block or without OnCalcZValue; otherwise
  // CreateValues and a repaint.
  void Recalculate() override;
  // Allocates the node array and evaluates every node (released again on an error).
  void FillGrid();
  void ReleaseGrid() { FZGrid.reset(); }
  const TZGrid* Grid() const { return FZGrid.get(); }
  TTraceOptions TraceOptions();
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
  std::unique_ptr<TZGrid> FZGrid;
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

  double Level() const { return FLevel; }
  void SetLevel(double Value);

  int DataCount() const override { return TQPXYGraphSeries::DataCount(); }  // traced samples
  // Traces the level into the samples; the node array lives only while tracing.
  void CreateValues() override;
  // Lines (clipped, DisContinue) or, with Polygon, closed filled figures.
  void DrawSeries(TGPSurface& Surface) override;

 protected:
  // Fills the grid, runs Trace over it and releases the node array, also on an error.
  void TraceGrid(const std::function<void(TGridTracer&)>& Trace);
  // Replaces the samples by the curves of Level through the filled grid.
  void TraceInto(TGridTracer& Tracer, double Level);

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
  // Contours set by hand.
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
  void CreateValues() override;
  void DrawSeries(TGPSurface& Surface) override;
  // Colours each level's brush by its band and its pen by Style.
  void ApplyLevelStyles();

 protected:
  void Changed() override;  // restyles the levels first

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
// item 3, … Each item holds the traced polygon of one inequality (the region z ≥ 0).
//
// A builder fills one item per inequality:
//   TSubSeriesItem* Item = S->SubSeriesItems().Add();
//   S->OnCalcZValue = ...;  S->CreateValues();  Item->AssignValues(*S);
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

 private:
  TSubSeriesItems FSubSeriesItems;
};

}  // namespace qv
