// Base class of every 2D series: samples with separators, running extremes, update blocks,
// activity, colour, and attachment to a TQPXYGraph. The drawing kinds derive from it
// (QPXYSeries.h, QPXYGridSeries.h).
//
// Life of a series: a builder creates it with its graph (which then owns it), sets its look,
// and fills it inside BeginUpdate … EndUpdate; closing the outermost block recalculates and
// repaints once. Samples live in data coordinates; a separator entry breaks the curve.
#pragma once

#include "QPGraphTypes.h"
#include "QPValueLists.h"
#include "qvSampleSink.h"

#include <QRectF>
#include <QString>

#include <functional>
#include <utility>

namespace qv {

class TGPSurface;
class TQPXYGraph;
class TQPXYGraphSeries;

// The messages of the series (raised as EXYGraphSeriesError), filled with QString::asprintf.
namespace seriesmsg {
// FillSamples of a series without a graph: the series' name.
inline constexpr const char* NoParentGraph = "%s は親グラフを持っていません";
// Writing a grid node value outside the grid: the offending index.
inline constexpr const char* IndexOutOfRange = "リストのインデックスが範囲を超えています (%d)";
}  // namespace seriesmsg

using TQPXYGraphSeriesAfterAdd = std::function<void(TQPXYGraphSeries* Sender, int Index)>;

class TQPXYGraphSeries : public TXYSampleSink {
 public:
  // ---- construction
  TQPXYGraphSeries();
  ~TQPXYGraphSeries() override;  // detaches from the graph
  TQPXYGraphSeries(const TQPXYGraphSeries&) = delete;
  TQPXYGraphSeries& operator=(const TQPXYGraphSeries&) = delete;
  // Class name under which the series is streamed and created.
  virtual const char* ClassName() const { return "TQPXYGraphSeries"; }
  virtual void Assign(const TQPXYGraphSeries& Source);

  // ---- published properties
  QString Name() const { return FName; }
  void SetName(const QString& Value) { FName = Value; }
  int Tag() const { return FTag; }
  void SetTag(int Value) { FTag = Value; }
  TQPXYGraph* ParentGraph() const { return FParentGraph; }
  void SetParentGraph(TQPXYGraph* Value);
  void MoveTo(TQPXYGraph* Dest) { SetParentGraph(Dest); }
  TColor SeriesColor() const { return FSeriesColor; }  // -1: not chosen yet
  virtual void SetSeriesColor(TColor Value);
  bool Active() const { return FActive; }
  void SetActive(bool Value);
  TQPXYGraphSeriesAfterAdd OnAfterAdd;

  // ---- data
  const TGraphValueList& XValues() const { return FXValues; }
  const TGraphValueList& YValues() const { return FYValues; }
  const TGraphBooleanList& Separators() const { return FSeparators; }
  double XValue(int Index) const { return FXValues[Index]; }
  double YValue(int Index) const { return FYValues[Index]; }
  bool SeparatorValue(int Index) const { return FSeparators[Index]; }
  void SetXValue(int Index, double Value);
  void SetYValue(int Index, double Value);
  void SetSeparatorValue(int Index, bool Value);

  virtual int DataCount() const { return FXValues.Count(); }
  virtual void Clear();
  virtual void Delete(int Index);
  int AddXY(double X, double Y) override;
  int AddSeparator() override;
  virtual double MinXValue() const { return FXValues.MinValue(); }
  virtual double MaxXValue() const { return FXValues.MaxValue(); }
  virtual double MinYValue() const { return FYValues.MinValue(); }
  virtual double MaxYValue() const { return FYValues.MaxValue(); }
  virtual QString GetSeriesTitle() const = 0;
  // Design-time sample data: Count points of a cosine across the graph's window (raises
  // EXYGraphSeriesError without a parent graph).
  virtual void FillSamples(int Count);

  // ---- update blocks: the outermost EndUpdate recalculates once
  void BeginUpdate() { ++FUpdateCount; }
  void EndUpdate();
  int UpdateCount() const { return FUpdateCount; }

  // ---- streaming
  // Start of reading a stream: properties whose initial value differs from their stream
  // default take the default, so that values the stream omits read as written.
  virtual void StartReading() {}

  // ---- legend (not streamed: a build gives each series the formula it drew)
  QString Formula() const { return FFormula; }
  void SetFormula(const QString& Value) { FFormula = Value; }
  // What the graph's legend calls the series: its name when it has one, else its formula,
  // else the title of its kind.
  QString LegendText() const;

  // ---- drawing (called by the graph)
  // The visible data window, copied from the axes before each draw.
  void SetGraphWindow(double XMin, double XMax, double YMin, double YMax);
  virtual void DrawSeries(TGPSurface& Surface);
  // The legend's sample of the series in Rect (pixels): a square of the series colour.
  virtual void DrawLegendSwatch(TGPSurface& Surface, const QRectF& Rect);

 protected:
  virtual void Changed();      // repaint the parent graph unless an update block is open
  virtual void Recalculate();  // run when the outermost update block closes
  bool Loading() const;
  int AppendEntry(double X, double Y, bool Separator);
  bool EndsWithSeparator() const { return !FSeparators.Empty() && FSeparators.Items().back(); }
  // The parent graph's axis ranges, as the graph sets them before a draw.
  void CopyGraphWindow();
  // Raises EXYGraphSeriesError ("<name> は親グラフを持っていません") without a parent graph.
  void RequireParentGraph() const;
  // FillSamples' sample a of Count with random offset R (in [0, 1)) for this series.
  std::pair<double, double> SamplePoint(int A, int Count, double R) const;
  static double RandomFraction();

  TQPXYGraph* FParentGraph = nullptr;
  TGraphValueList FXValues, FYValues;
  TGraphBooleanList FSeparators;
  bool FActive = true;
  double FGraphXmin = 0, FGraphXmax = 0, FGraphYmin = 0, FGraphYmax = 0;
  TColor FSeriesColor = -1;
  int FUpdateCount = 0;

 private:
  friend class TQPXYGraph;
  QString FName;
  QString FFormula;
  int FTag = 0;
};

}  // namespace qv
