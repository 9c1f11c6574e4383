#include "BGLCurve3DBuilders.h"

#include <algorithm>

#include "BGLGraph.h"
#include "BGLLineSeries.h"
#include "BGLVector3DSeries.h"
#include "qvGridSource.h"
#include "qvLimits.h"
#include "qvPlotMessages.h"
#include "qvPlotSampling.h"

namespace qv {

namespace {

template <class TSeries>
TSeries& SeriesOf(TBGLGraphSeries& Series, const char* PlotName) {
  auto* S = dynamic_cast<TSeries*>(&Series);
  if (!S) TNode::Error(msg::BadSeries, {PlotName});
  return *S;
}

// The three compiled coordinates (or components) of a triple {fx, fy, fz}.
struct TTripleProgram {
  TRealProgram X, Y, Z;

  void Compile(TPlotSampling& Sampling, TNode* Triple) {
    TCell* Args = ArgsOf(Triple);
    X = Sampling.Compile(Args->FElem);
    Y = Sampling.Compile(Args->FNext->FElem);
    Z = Sampling.Compile(Args->FNext->FNext->FElem);
  }
  void Evaluate(TPlotSampling& Sampling, double& A, double& B, double& C) {
    A = Sampling.Value(X);
    B = Sampling.Value(Y);
    C = Sampling.Value(Z);
  }
};

// --- kind 11: space curves -------------------------------------------------------------------

// One curve per triple of t; the builder is the curve's source for the duration of one fill.
// The series keeps its own MaxBend (the kind's form offers no bend).
class TSpaceCurveGraphBuilder : public T3DGraphBuilder, public TCurveSource {
 public:
  TSpaceCurveGraphBuilder(const TBuildContext& C, TBGLGraph& G, TNode* T, bool New)
      : T3DGraphBuilder(C, G, T, New), FSampling(C, 1) {}

  void Position(double T, double& X, double& Y, double& Z) override {
    FSampling.Set(T);
    FCurve.Evaluate(FSampling, X, Y, Z);
  }

 protected:
  // As the parametric surfaces: a triple or a list of triples.
  int CountSeries() override { return CountTriples(msg::SpaceCurvePlot); }
  std::vector<TNode*> Items() override { return Triples(); }
  void SelectItem(TNode* Item) override { FCurve.Compile(FSampling, Item); }
  std::unique_ptr<TBGLGraphSeries> CreateSeriesObject() override { return std::make_unique<TBGLLineSeries>(); }
  void SetSeriesStyle(TBGLGraphSeries& Series, int Index) override {
    if (auto* Line = dynamic_cast<TBGLLineSeries*>(&Series))
      Line->SetLineColor(ColorToVector(FContext.Setting3D.SurfaceColors(Index)));
    T3DGraphBuilder::SetSeriesStyle(Series, Index);
  }
  // The interval and the record's counts (PlotPoints validated when the plot was prepared; the
  // depth is taken within its bounds, as the plane curves take it).
  void SetSeriesExtent(TBGLGraphSeries& Series) override {
    TBGLLineSeries& Line = SeriesOf<TBGLLineSeries>(Series, msg::SpaceCurvePlot);
    const TPreparedPlot& P = FContext.Plot;
    Line.SetMinMax(static_cast<float>(P.Tmin), static_cast<float>(P.Tmax));
    Line.SetPlotPoints(FContext.Options.PlotPoints());
    Line.SetPlotDivision(std::clamp(FContext.Options.PlotDivisions(), 0, limits::kMaxPlotDivisions));
  }
  void FillSeries(TBGLGraphSeries& Series) override {
    SeriesOf<TBGLLineSeries>(Series, msg::SpaceCurvePlot).Fill(*this);
  }

 private:
  TPlotSampling FSampling;
  TTripleProgram FCurve;
};

// --- kind 17: vector fields in space -----------------------------------------------------------

// One field over the box of the three ranges; the builder is its source for one fill.
class TVector3DGraphBuilder : public T3DGraphBuilder, public TVectorSource {
 public:
  TVector3DGraphBuilder(const TBuildContext& C, TBGLGraph& G, TNode* T, bool New)
      : T3DGraphBuilder(C, G, T, New), FSampling(C, 3) {}

  void Value(double X, double Y, double Z, double& Vx, double& Vy, double& Vz) override {
    FSampling.Set(X, Y, Z);
    FField.Evaluate(FSampling, Vx, Vy, Vz);
  }

 protected:
  int CountSeries() override {
    if (!IsVectorOf(FExprTree, 3)) FormatError(msg::NeedsTriple, msg::VectorField3DPlot);
    return 1;
  }
  std::vector<TNode*> Items() override { return {FExprTree}; }
  void SelectItem(TNode* Item) override { FField.Compile(FSampling, Item); }
  std::unique_ptr<TBGLGraphSeries> CreateSeriesObject() override { return std::make_unique<TBGLVector3DSeries>(); }
  void SetSeriesExtent(TBGLGraphSeries& Series) override {
    TBGLVector3DSeries& Field = SeriesOf<TBGLVector3DSeries>(Series, msg::VectorField3DPlot);
    const TPreparedPlot& P = FContext.Plot;
    Field.SetXMin(static_cast<float>(P.Tmin));
    Field.SetXMax(static_cast<float>(P.Tmax));
    Field.SetYMin(static_cast<float>(P.Xmin));
    Field.SetYMax(static_cast<float>(P.Xmax));
    Field.SetZMin(static_cast<float>(P.Ymin));
    Field.SetZMax(static_cast<float>(P.Ymax));
  }
  // The record's counts (validated when the plot was prepared, in all as well).
  void FillSeries(TBGLGraphSeries& Series) override {
    TBGLVector3DSeries& Field = SeriesOf<TBGLVector3DSeries>(Series, msg::VectorField3DPlot);
    const TPlotOptions& O = FContext.Options;
    Field.SetNumXValues(O.PlotPoints());
    Field.SetNumYValues(O.PlotPoints2());
    Field.SetNumZValues(O.PlotPoints3());
    Field.Fill(*this);
  }

 private:
  TPlotSampling FSampling;
  TTripleProgram FField;
};

}  // namespace

std::unique_ptr<T3DGraphBuilder> CreateSpaceCurveBuilder(const TBuildContext& C, TBGLGraph& G, TNode* T, bool New) {
  return Make3DBuilder<TSpaceCurveGraphBuilder>(C, G, T, New);
}

std::unique_ptr<T3DGraphBuilder> CreateVector3DBuilder(const TBuildContext& C, TBGLGraph& G, TNode* T, bool New) {
  return Make3DBuilder<TVector3DGraphBuilder>(C, G, T, New);
}

}  // namespace qv
