// The point-based series kinds: polylines clipped to the visible window (TXYLineSeries),
// closed filled figures (TXYPolygonSeries and its two stream aliases), markers of nine shapes
// (TXYMarkerSeries) and the arrows of a vector field (TXYArrowSeries).
//
// Coordinate spaces: samples are data coordinates; the graph's data window (FGraphXmin …
// FGraphYmax) is copied from the axes before each draw; drawing happens in surface pixels
// (integer values on pixel centres, see qvDrawSurface.h). Clipping is done in data
// coordinates, so far-off samples never reach the pixel conversion.
//
// Typical use by a builder:
//   auto* S = new TXYLineSeries(Graph);   // the graph owns the series from here
//   S->BeginUpdate();
//   S->LinePen().SetColor(clBlue);
//   Sampler.FillValues(S);                // AddXY / AddSeparator
//   S->EndUpdate();                       // one repaint
#pragma once

#include "QPXYGraphSeries.h"
#include "qvDrawSurface.h"

#include <QPointF>

#include <vector>

namespace qv {

// ---- line series ---------------------------------------------------------------------------

// Pixel polylines of a series: Points holds every run's points one after another, Runs the
// length of each run (at least two).
struct TLineRuns {
  std::vector<QPointF> Points;
  std::vector<int> Runs;
  bool Empty() const { return Runs.empty(); }
};

class TXYLineSeries : public TQPXYGraphSeries {
 public:
  // ---- construction
  TXYLineSeries();
  explicit TXYLineSeries(TQPXYGraph* AParentGraph) : TXYLineSeries() { SetParentGraph(AParentGraph); }
  const char* ClassName() const override { return "TXYLineSeries"; }
  void Assign(const TQPXYGraphSeries& Source) override;
  QString GetSeriesTitle() const override { return QStringLiteral("折れ線"); }

  // ---- published properties
  // Drop segments that enter the window from outside, so a jump across the window at a pole
  // leaves no stroke (the curve then starts at its first sample inside the window).
  bool DisContinue() const { return FDisContinue; }
  void SetDisContinue(bool Value);
  // Colour, style and (when above 1) width of the line.
  TQPPen& LinePen() { return FLinePen; }
  const TQPPen& LinePen() const { return FLinePen; }
  void SetLinePen(const TQPPen& Value) { FLinePen.Assign(Value); }
  // Line width in pixels, used while the pen's width is 1.
  float LineThickness() const { return FLineThickness; }
  void SetLineThickness(float Value);

  // ---- sample sink
  bool SeparatesAtDiscontinuity() const override { return FDisContinue; }
  // LineThickness is omitted from streams when 0.
  void StartReading() override { FLineThickness = 0; }

  // ---- drawing
  void DrawSeries(TGPSurface& Surface) override;
  // A short stroke of the line as the series draws it.
  void DrawLegendSwatch(TGPSurface& Surface, const QRectF& Rect) override;
  // Cohen–Sutherland clipping of P1→P2 against the data window: 1 when P2 lies inside, 0 when
  // it was clipped, -1 when the segment is rejected (outside, non-finite, or with DisContinue
  // entering from outside). The points are moved onto the window's border.
  int ClipSegment(double& X1, double& Y1, double& X2, double& Y2) const;
  // The clipped polylines of samples (separators break them), in pixels of the parent graph.
  TLineRuns BuildLineRuns(const TGraphValueList& X, const TGraphValueList& Y,
                          const TGraphBooleanList& Separators) const;
  TLineRuns BuildLineRuns() const { return BuildLineRuns(FXValues, FYValues, FSeparators); }

 protected:
  // Drawing pen of a toolkit pen: a pen wider than 1 first sets LineThickness to its width.
  TGPPen CreateDrawPen(const TQPPen& Pen);
  void DrawLines(TGPSurface& Surface, const TGPPen& Pen, const TLineRuns& Runs) const;
  // The runs of samples drawn as a line series draws them.
  void DrawSampleLines(TGPSurface& Surface, const TGraphValueList& X, const TGraphValueList& Y,
                       const TGraphBooleanList& Separators);
  QPointF PixelOf(double X, double Y) const;

  TQPPen FLinePen;
  bool FDisContinue = true;
  float FLineThickness = 1.5f;
};

// ---- polygon series ------------------------------------------------------------------------

// The GDI+ hatch styles by their stored value (HatchStyleTotal only as a value a file may hold).
constexpr int HatchStyleForwardDiagonal = 2;

class TXYPolygonSeries : public TXYLineSeries {
 public:
  TXYPolygonSeries();
  explicit TXYPolygonSeries(TQPXYGraph* AParentGraph) : TXYPolygonSeries() { SetParentGraph(AParentGraph); }
  const char* ClassName() const override { return "TXYPolygonSeries"; }
  void Assign(const TQPXYGraphSeries& Source) override;
  QString GetSeriesTitle() const override { return QStringLiteral("ポリゴン"); }

  // ---- published properties
  // Only the style matters: solid, clear (no fill) or any hatched style (hatch fill).
  TQPBrush& Brush() { return FBrush; }
  const TQPBrush& Brush() const { return FBrush; }
  void SetBrush(const TQPBrush& Value) { FBrush.Assign(Value); }
  int HatchStyle() const { return FHatchStyle; }
  void SetHatchStyle(int Value);
  TColor FillForeColor() const { return FFillForeColor; }  // fill colour; hatch foreground
  void SetFillForeColor(TColor Value);
  TColor FillBackColor() const { return FFillBackColor; }  // hatch background
  void SetFillBackColor(TColor Value);
  int FillAlpha() const { return FFillAlpha; }  // opacity of a solid fill, 0..255
  void SetFillAlpha(int Value);

  void DrawSeries(TGPSurface& Surface) override;
  // The closed figures of samples, unclipped: every sample between separators, runs of at
  // least two points, in pixels of the parent graph (bounded far outside the plot area).
  TLineRuns BuildPolygonRuns(const TGraphValueList& X, const TGraphValueList& Y,
                             const TGraphBooleanList& Separators) const;

 protected:
  // Solid or clear style: FillForeColor with FillAlpha; hatched: the hatch of HatchStyle with
  // the two fill colours, opaque.
  TGPBrush CreateDrawBrush(const TQPBrush& Brush) const;
  static TGPPath PolygonPath(const TLineRuns& Runs);
  void SetPlotClip(TGPSurface& Surface) const;

  TQPBrush FBrush;
  int FHatchStyle = HatchStyleForwardDiagonal;
  TColor FFillForeColor = clRed;
  TColor FFillBackColor = clWhite;
  int FFillAlpha = 255;
};

// Stream aliases of the polygon series (older documents name them).
class TXYPolyPolygonSeries : public TXYPolygonSeries {
 public:
  using TXYPolygonSeries::TXYPolygonSeries;
  const char* ClassName() const override { return "TXYPolyPolygonSeries"; }
};

class TXYPolyPolyLineSeries : public TXYPolyPolygonSeries {
 public:
  using TXYPolyPolygonSeries::TXYPolyPolygonSeries;
  const char* ClassName() const override { return "TXYPolyPolyLineSeries"; }
};

// ---- marker series -------------------------------------------------------------------------

enum TMarkerShape { msPlus, msTimes, msSquare, msCircle, msPoint, msStar, msTriangleUp,
                    msTriangleDown, msDiamond };

class TXYMarkerSeries;

// The look of the markers; any change repaints the owner's graph.
class TGraphMarker {
 public:
  explicit TGraphMarker(TXYMarkerSeries* AOwnerSeries = nullptr);
  TGraphMarker(const TGraphMarker&) = delete;
  TGraphMarker& operator=(const TGraphMarker&) = delete;
  void Assign(const TGraphMarker& Source);

  TQPPen& Pen() { return FPen; }
  const TQPPen& Pen() const { return FPen; }
  TQPBrush& Brush() { return FBrush; }
  const TQPBrush& Brush() const { return FBrush; }
  int Size() const { return FSize; }  // pixels
  void SetSize(int Value);
  TMarkerShape Shape() const { return FShape; }
  void SetShape(TMarkerShape Value);
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);

 private:
  void Changed();

  TXYMarkerSeries* FOwnerSeries;
  TMarkerShape FShape = msDiamond;
  int FSize = 10;
  TQPPen FPen;
  TQPBrush FBrush;
  bool FVisible = true;
};

class TXYMarkerSeries : public TXYLineSeries {
 public:
  TXYMarkerSeries();
  explicit TXYMarkerSeries(TQPXYGraph* AParentGraph) : TXYMarkerSeries() { SetParentGraph(AParentGraph); }
  const char* ClassName() const override { return "TXYMarkerSeries"; }
  void Assign(const TQPXYGraphSeries& Source) override;
  QString GetSeriesTitle() const override { return QStringLiteral("マーカー"); }

  bool Joined() const { return FJoined; }  // also draw the polyline
  void SetJoined(bool Value);
  TGraphMarker& Marker() { return FMarker; }
  const TGraphMarker& Marker() const { return FMarker; }
  // Also colours the line pen and the marker brush.
  void SetSeriesColor(TColor Value) override;

  void DrawSeries(TGPSurface& Surface) override;

 private:
  friend class TGraphMarker;
  void DrawMarker(TGPSurface& Surface, const TGPPen& Pen, const TGPBrush& Brush, QPoint Centre) const;

  TGraphMarker FMarker;
  bool FJoined = false;
};

// ---- arrow series --------------------------------------------------------------------------

// Arrows from (StartX, StartY) to (EndX, EndY). The base lists hold the starts; the end lists
// always have the same length.
class TXYArrowSeries : public TXYLineSeries, public TXYArrowSink {
 public:
  TXYArrowSeries();
  explicit TXYArrowSeries(TQPXYGraph* AParentGraph) : TXYArrowSeries() { SetParentGraph(AParentGraph); }
  const char* ClassName() const override { return "TXYArrowSeries"; }
  void Assign(const TQPXYGraphSeries& Source) override;
  QString GetSeriesTitle() const override { return QStringLiteral("矢印"); }

  // Head width and length in pen widths; negative values are ignored.
  int ArrowSize() const { return FArrowSize; }
  void SetArrowSize(int Value);
  // A stream without ArrowSize reads as 6, its stream default.
  void StartReading() override {
    TXYLineSeries::StartReading();
    FArrowSize = 6;
  }

  const TGraphValueList& StartXValues() const { return FXValues; }
  const TGraphValueList& StartYValues() const { return FYValues; }
  const TGraphValueList& EndXValues() const { return FEndXValues; }
  const TGraphValueList& EndYValues() const { return FEndYValues; }

  void AddArrow(double X1, double Y1, double X2, double Y2) override;
  // The arrow of length Length in direction Theta (radians) from (X, Y).
  void AddArrow2(double X, double Y, double Length, double Theta);
  int AddXY(double X, double Y) override;  // an arrow to (0, 0)
  int AddSeparator() override;            // a separator's end is (1, 1)
  void Clear() override;
  void Delete(int Index) override;
  double MinXValue() const override;
  double MaxXValue() const override;
  double MinYValue() const override;
  double MaxYValue() const override;
  void FillSamples(int Count) override;

  void DrawSeries(TGPSurface& Surface) override;

 private:
  TGraphValueList FEndXValues, FEndYValues;
  int FArrowSize = 3;
};

// A small design-time editor that only holds a series reference; registered so that
// documents naming it read.
class TQPXYGraphSeriesEditor {
 public:
  QString Name() const { return FName; }
  void SetName(const QString& Value) { FName = Value; }
  TQPXYGraphSeries* Series() const { return FSeries; }
  void SetSeries(TQPXYGraphSeries* Value) { FSeries = Value; }

 private:
  QString FName;
  TQPXYGraphSeries* FSeries = nullptr;
};

}  // namespace qv
