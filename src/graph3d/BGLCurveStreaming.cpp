// Published properties of the space curve and the 3D vector field, in stream order with their
// stream defaults. This table is part of the document format: the order of the calls is the
// order in which the properties are written, after the base's. Points and arrows are never
// stored: the builders fill the series again after a document is read.
#include "BGLCurveStreaming.h"

#include <algorithm>
#include <iterator>

#include "BGLGraph.h"
#include "BGLGraphStreaming.h"
#include "BGLLineSeries.h"
#include "BGLVector3DSeries.h"
#include "qvStreaming.h"

namespace qv {

// What only reading and writing may touch: the nested line colour, the counts' stream
// defaults, and the interval stored as it is read (put in order once the read ends, so that a
// stored TMin above the series' current TMax is not exchanged with it).
struct TBGLCurveStreamAccess {
  using L = TBGLLineSeries;
  static TColorVector* LineColor(L& X) { return &X.FLineColor; }
  // An omitted interval end was 0 when it was written.
  static void BeginReading(L& X) { X.FTMin = X.FTMax = 0; }
  static void EndReading(L& X) { X.SetMinMax(X.FTMin, X.FTMax); }
  static void SetTMin(L& X, float Value) { X.FTMin = Value; }
  static void SetTMax(L& X, float Value) { X.FTMax = Value; }
  // An omitted count was the stream default when it was written.
  static void BeginReading(TBGLVector3DSeries& X) { std::fill(std::begin(X.FCounts), std::end(X.FCounts), 5); }
};

namespace {

using A = TBGLCurveStreamAccess;

void RegisterLineSeries() {
  using L = TBGLLineSeries;
  SeriesReadHooks(RegisterStreamClass<L>("TBGLLineSeries").Inherits<TBGLGraphSeries>(), &A::BeginReading,
                  &A::EndReading)
      .Single("TMin", &L::TMin, &A::SetTMin)
      .Single("TMax", &L::TMax, &A::SetTMax)
      .Integer("LineWidth", &L::LineWidth, SetStored<L, &L::SetLineWidth>, StoreAlways)
      .Object("LineColor", [](L& X) { return A::LineColor(X); })
      .Integer("PlotPoints", &L::PlotPoints, SetStored<L, &L::SetPlotPoints>, StoreAlways)
      .Integer("MaxBend", &L::MaxBend, SetStored<L, &L::SetMaxBend>, StoreAlways)
      .Integer("PlotDivision", &L::PlotDivision, SetStored<L, &L::SetPlotDivision>, StoreAlways);
}

void RegisterVectorSeries() {
  using V = TBGLVector3DSeries;
  SeriesReadHooks(RegisterStreamClass<V>("TBGLVector3DSeries").Inherits<TBGLGraphSeries>(), &A::BeginReading)
      .Integer("NumXValues", &V::NumXValues, SetStored<V, &V::SetNumXValues>, 5)
      .Integer("NumYValues", &V::NumYValues, SetStored<V, &V::SetNumYValues>, 5)
      .Integer("NumZValues", &V::NumZValues, SetStored<V, &V::SetNumZValues>, 5);
}

}  // namespace

void RegisterBGLCurveClasses() {
  static const bool Done = [] {
    RegisterBGLGraphClasses();
    RegisterLineSeries();
    RegisterVectorSeries();
    return true;
  }();
  (void)Done;
}

}  // namespace qv
