/*
 * Holds one series of points and the link to the graph it belongs to. Colour and activity setters
 * call Changed, which repaints the parent graph unless an update batch is open or no graph is set;
 * SetXValue, SetYValue and SetSeparatorValue call it too, but Clear, Delete and the Add methods
 * never do. SetParentGraph moves a series between graphs through their AttachSeries and
 * DetachSeries. The graph sets the window through SetGraphWindow before each DrawSeries;
 * DrawSeries itself draws nothing here. FillSamples needs a parent graph and fills the series with
 * random points across that graph's current axis ranges.
 */
#include "QPXYGraphSeries.h"

#include "QPXYGraph.h"
#include "qvDrawSurface.h"

#include <QRandomGenerator>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qv {

TQPXYGraphSeries::TQPXYGraphSeries() = default;

TQPXYGraphSeries::~TQPXYGraphSeries() { SetParentGraph(nullptr); }

// Copies only the colour, the activity and the formula; points and name stay as they are.
// SetSeriesColor repaints even when the colour is unchanged.
void TQPXYGraphSeries::Assign(const TQPXYGraphSeries& Source) {
  if (&Source == this) return;
  SetSeriesColor(Source.FSeriesColor);
  SetActive(Source.FActive);
  FFormula = Source.FFormula;  // a rebuilt series (a slider moved) draws the same formula
}

// Leaving a graph repaints it; joining one appends the series to its list, gives it a free
// colour when none is chosen yet, and repaints the new graph.
void TQPXYGraphSeries::SetParentGraph(TQPXYGraph* Value) {
  if (Value == FParentGraph) return;
  if (FParentGraph) {
    // The link is cleared before DetachSeries runs, so code the old graph runs during the detach
    // already sees the series without a parent.
    TQPXYGraph* Old = FParentGraph;
    FParentGraph = nullptr;
    Old->DetachSeries(this);
  }
  if (!Value) return;
  FParentGraph = Value;
  Value->AttachSeries(this);
  // A colour of -1 means none is chosen yet; the free colour is asked for after AttachSeries, so
  // this series is already in the list.
  if (FSeriesColor == -1) SetSeriesColor(Value->GetFreeColor());
  Value->Invalidate();
}

void TQPXYGraphSeries::SetSeriesColor(TColor Value) {
  FSeriesColor = Value;
  Changed();
}

void TQPXYGraphSeries::SetActive(bool Value) {
  if (Value == FActive) return;
  FActive = Value;
  Changed();
}

void TQPXYGraphSeries::SetXValue(int Index, double Value) {
  FXValues.Put(Index, Value);
  Changed();
}

void TQPXYGraphSeries::SetYValue(int Index, double Value) {
  FYValues.Put(Index, Value);
  Changed();
}

void TQPXYGraphSeries::SetSeparatorValue(int Index, bool Value) {
  FSeparators.Put(Index, Value);
  Changed();
}

void TQPXYGraphSeries::Clear() {
  FXValues.Clear();
  FYValues.Clear();
  FSeparators.Clear();
}

void TQPXYGraphSeries::Delete(int Index) {
  FXValues.Delete(Index);
  FYValues.Delete(Index);
  FSeparators.Delete(Index);
}

// The three lists grow in step, and the separator list's index is the one returned and passed to
// OnAfterAdd.
int TQPXYGraphSeries::AppendEntry(double X, double Y, bool Separator) {
  FXValues.Add(X);
  FYValues.Add(Y);
  const int Index = FSeparators.Add(Separator);
  if (OnAfterAdd) OnAfterAdd(this, Index);
  return Index;
}

int TQPXYGraphSeries::AddXY(double X, double Y) { return AppendEntry(X, Y, false); }

// A separator is stored as the point (0, 0); two in a row are stored once.
int TQPXYGraphSeries::AddSeparator() {
  // Returns the index of the separator already at the end.
  if (EndsWithSeparator()) return FSeparators.Count() - 1;
  return AppendEntry(0, 0, true);
}

void TQPXYGraphSeries::EndUpdate() {
  // Unmatched calls are ignored; only the call that brings the count back to zero recalculates, so
  // two nested batches repaint once.
  if (FUpdateCount <= 0) return;
  if (--FUpdateCount == 0) Recalculate();
}

void TQPXYGraphSeries::SetGraphWindow(double XMin, double XMax, double YMin, double YMax) {
  FGraphXmin = XMin;
  FGraphXmax = XMax;
  FGraphYmin = YMin;
  FGraphYmax = YMax;
}

void TQPXYGraphSeries::DrawSeries(TGPSurface&) {}

// The name comes first, then the formula, and GetSeriesTitle only when both are empty.
QString TQPXYGraphSeries::LegendText() const {
  if (!FName.isEmpty()) return FName;
  return FFormula.isEmpty() ? GetSeriesTitle() : FFormula;
}

void TQPXYGraphSeries::DrawLegendSwatch(TGPSurface& Surface, const QRectF& Rect) {
  if (FSeriesColor == -1) return;
  // The swatch is a centred square, 0.6 of the row's smaller side: a 24 by 16 row gets a 9.6 pixel
  // square.
  const double Side = std::min(Rect.width(), Rect.height()) * 0.6;
  const QRectF Square(Rect.center() - QPointF(Side / 2, Side / 2), QSizeF(Side, Side));
  Surface.FillRectangle(TGPBrush::Solid(ColorToArgb(FSeriesColor)), Square);
}

void TQPXYGraphSeries::CopyGraphWindow() {
  TQPXYGraph& G = *FParentGraph;
  SetGraphWindow(G.XAxis().Min(), G.XAxis().Max(), G.YAxis().Min(), G.YAxis().Max());
}

double TQPXYGraphSeries::RandomFraction() { return QRandomGenerator::global()->generateDouble(); }

// A cosine arch across the window, shifted by a third of a period per series index, with a
// random lift of up to a tenth of the window's height.
std::pair<double, double> TQPXYGraphSeries::SamplePoint(int A, int Count, double R) const {
  // With x from 0 to 10, y from -2 to 2, Count 4, index 0 and R 0.5: point 2 has X 5 and Y
  // cos(pi/2) times 1, plus 0, plus 0.2, which is 0.2.
  const double K = FParentGraph->SeriesIndexOf(this);
  const double Pi = std::numbers::pi;
  const double H = FGraphYmax - FGraphYmin;
  const double X = FGraphXmin + A * (FGraphXmax - FGraphXmin) / Count;
  const double Y = std::cos(A * Pi / Count - K * Pi / 3) * H / 4 + (FGraphYmin + FGraphYmax) / 2 + R * H / 10;
  return {X, Y};
}

void TQPXYGraphSeries::RequireParentGraph() const {
  if (!FParentGraph)
    throw EXYGraphSeriesError(QString::asprintf(seriesmsg::NoParentGraph, FName.toUtf8().constData()).toStdString());
}

void TQPXYGraphSeries::FillSamples(int Count) {
  // Checked first because CopyGraphWindow and SamplePoint dereference the parent graph.
  RequireParentGraph();
  CopyGraphWindow();
  Clear();
  // A Count of zero or less leaves the series empty. Each point fires OnAfterAdd but does not
  // repaint.
  for (int A = 0; A < Count; ++A) {
    const auto [X, Y] = SamplePoint(A, Count, RandomFraction());
    AddXY(X, Y);
  }
}

bool TQPXYGraphSeries::Loading() const { return FParentGraph && FParentGraph->IsLoading(); }

void TQPXYGraphSeries::Changed() {
  // Skipped inside an update batch; EndUpdate makes up for it when the batch closes.
  if (FUpdateCount == 0 && FParentGraph) FParentGraph->Invalidate();
}

void TQPXYGraphSeries::Recalculate() {
  // While the parent graph reads a stream, no repaint is requested.
  if (!Loading()) Changed();
}

}  // namespace qv
