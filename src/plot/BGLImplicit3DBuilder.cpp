// Kind 13: implicit surfaces. Each item (a relation or an expression) becomes the field
// rhs − lhs through the relation rule of the implicit plots, so an equation and either
// inequality of the same two sides draw the same surface: the boundary of the region. The
// builder is the field's volume source for the duration of one fill.
#include "BGL3DGraphBuilders.h"

#include "BGLGraph.h"
#include "BGLIsoSurfaceSeries.h"
#include "qvBuiltins.h"
#include "qvGridSource.h"
#include "qvPlotMessages.h"
#include "qvPlotSampling.h"

namespace qv {

namespace {

class TImplicit3DGraphBuilder : public T3DGraphBuilder, public TVolumeSource {
 public:
  TImplicit3DGraphBuilder(const TBuildContext& C, TBGLGraph& G, TNode* T, bool New)
      : T3DGraphBuilder(C, G, T, New), FSampling(C, 3) {}

  double Value(double X, double Y, double Z) override {
    FSampling.Set(X, Y, Z);
    return FSampling.Value(FProgF);
  }

 protected:
  // A relation or expression, or a flat list of them.
  int CountSeries() override {
    if (!IsList(FExprTree)) return 1;
    for (TCell* C = ArgsOf(FExprTree); C; C = C->FNext)
      if (IsList(C->FElem)) FormatError(msg::NoNestedList, msg::IsoSurfacePlot);
    return ChainLength(ArgsOf(FExprTree));
  }
  void SelectItem(TNode* Item) override {
    bool Ordering = false;
    FProgF = FSampling.Compile(RelationToExpression(Item, Ordering));
  }
  std::unique_ptr<TBGLGraphSeries> CreateSeriesObject() override {
    return std::make_unique<TBGLIsoSurfaceSeries>();
  }
  void SetSeriesStyle(TBGLGraphSeries& Series, int Index) override {
    if (auto* Iso = dynamic_cast<TBGLIsoSurfaceSeries*>(&Series)) {
      const TPlot3DSetting& S = FContext.Setting3D;
      Iso->SetWireXEvery(S.WireFrameXReduction);
      Iso->SetWireYEvery(S.WireFrameYReduction);
      Iso->SetWireZEvery(S.WireFrameZReduction);
      Iso->SetWireFrame(S.WireFrameVisible);
      Iso->SetWireColor(ColorToVector(S.WireFrameColor));
    }
    T3DGraphBuilder::SetSeriesStyle(Series, Index);
  }
  // The sampling box: x over the first range, y over the second, z over the third.
  void SetSeriesExtent(TBGLGraphSeries& Series) override {
    const TPreparedPlot& P = FContext.Plot;
    Series.SetXMin(float(P.Tmin)), Series.SetXMax(float(P.Tmax));
    Series.SetYMin(float(P.Xmin)), Series.SetYMax(float(P.Xmax));
    Series.SetZMin(float(P.Ymin)), Series.SetZMax(float(P.Ymax));
  }
  // The record's grid counts (validated when the plot was prepared), then the samples.
  void FillSeries(TBGLGraphSeries& Series) override {
    auto* Iso = dynamic_cast<TBGLIsoSurfaceSeries*>(&Series);
    if (!Iso) TNode::Error(msg::BadSeries, {msg::IsoSurfacePlot});
    Iso->SetNumXValues(FContext.Options.PlotPoints());
    Iso->SetNumYValues(FContext.Options.PlotPoints2());
    Iso->SetNumZValues(FContext.Options.PlotPoints3());
    Iso->Fill(*this);
  }

 private:
  TPlotSampling FSampling;
  TRealProgram FProgF;
};

}  // namespace

std::unique_ptr<T3DGraphBuilder> CreateImplicitSurfaceBuilder(const TBuildContext& C, TBGLGraph& G, TNode* T,
                                                               bool New) {
  auto B = std::make_unique<TImplicit3DGraphBuilder>(C, G, T, New);
  B->Setup();
  return B;
}

}  // namespace qv
