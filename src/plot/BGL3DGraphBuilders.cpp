#include "BGL3DGraphBuilders.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "BGLGraph.h"
#include "BGLGridSurfaceSeries.h"
#include "qvBuiltins.h"
#include "qvGridSource.h"
#include "qvPlotMessages.h"
#include "qvPlotSampling.h"

namespace qv {

// --- base -------------------------------------------------------------------------------------------

T3DGraphBuilder::T3DGraphBuilder(const TBuildContext& Context, TBGLGraph& Graph, TNode* Tree, bool IsNewGraph)
    : FContext(Context), FGraph(Graph), FOldSeriesCount(Graph.SeriesCount()), FExprTree(Tree),
      FIsNewGraph(IsNewGraph) {}

void T3DGraphBuilder::Setup() { FSiblingCount = CountSeries(); }

std::vector<TNode*> T3DGraphBuilder::Items() { return ExpressionItems(FExprTree); }

TBGLGraph* T3DGraphBuilder::GetGraph() {
  int Index = 0;
  for (TNode* Item : Items()) {
    SelectItem(Item);
    BuildSeries(Index++);
  }
  if (FIsNewGraph) RetireOldSeries();
  return &FGraph;
}

void T3DGraphBuilder::FormatError(const char* Message, const char* PlotName) const {
  TNode::Error(Message, {PlotName});
}

int T3DGraphBuilder::CountTriples(const char* PlotName) const {
  if (IsVectorOf(FExprTree, 3)) return 1;
  if (IsMatrix(FExprTree) && IsVectorOf(ArgsOf(FExprTree)->FElem, 3)) return ChainLength(ArgsOf(FExprTree));
  FormatError(msg::NeedsTriples, PlotName);
}

std::vector<TNode*> T3DGraphBuilder::Triples() const {
  if (IsVectorOf(FExprTree, 3)) return {FExprTree};
  return ExpressionItems(FExprTree);
}

// The old series sit in front of the new ones.
void T3DGraphBuilder::RetireOldSeries() {
  while (FGraph.SeriesCount() > FSiblingCount) {
    std::unique_ptr<TBGLGraphSeries> Old = FGraph.RemoveSeries(FGraph.Series(0));
    if (FContext.Retired) FContext.Retired->push_back(std::move(Old));
  }
}

// The new series takes the look of the graph's old series at Index whatever its class (each
// class copies what the two share), else the preferences'. Only series that were there before
// this builder count, as in 2D. One update bracket spans styling and filling, so the series
// computes its values once, when the bracket closes.
void T3DGraphBuilder::BuildSeries(int Index) {
  std::unique_ptr<TBGLGraphSeries> Owned = CreateSeriesObject();
  TBGLGraphSeries* S = Owned.get();
  try {
    TUpdateBracket<TBGLGraphSeries> Bracket(*S);
    if (Index < FOldSeriesCount)
      S->Assign(FGraph.Series(Index));
    else
      SetSeriesStyle(*S, Index);
    FGraph.AddSeries(std::move(Owned));
    SetSeriesExtent(*S);
    FillSeries(*S);
    Bracket.Close();
  } catch (...) {
    if (S->Parent() == &FGraph) FGraph.RemoveSeries(*S);
    throw;
  }
}

namespace {

template <class TEnum, size_t N>
TEnum EnumOf(std::uint8_t Value, const std::array<std::string_view, N>&) {
  return static_cast<TEnum>(std::min<size_t>(Value, N - 1));
}

}  // namespace

// Entry Index mod 8 of the preferences' series looks.
void T3DGraphBuilder::SetSeriesStyle(TBGLGraphSeries& Series, int Index) {
  const TPlot3DSetting& S = FContext.Setting3D;
  Series.SetPaintMode(EnumOf<TBGLGraphPaintMode>(S.SurfacePaintModes(Index), BGLGraphPaintModeNames));
  Series.SetColor(ColorToVector(S.SurfaceColors(Index)));
  Series.SetColorMap(EnumOf<TBGLGraphColorMap>(S.SurfaceColorMaps(Index), BGLGraphColorMapNames));
}

namespace {

// --- grid surfaces: kinds 7, 8, 9, 10, 14 --------------------------------------------------------------

// A surface sampled on the series' (u, v) grid over the first and second plot ranges: the
// builder is the source of the values for the duration of one fill. Values are computed in
// 64-bit reals; the series keeps them as 32-bit floats.
class TGridSurfaceBuilder : public T3DGraphBuilder, public TSurfaceSource {
 public:
  TGridSurfaceBuilder(const TBuildContext& C, TBGLGraph& G, TNode* T, bool New)
      : T3DGraphBuilder(C, G, T, New), FSampling(C, 2) {}

 protected:
  TBGLGridSurfaceSeries& GridOf(TBGLGraphSeries& Series) {
    auto* Grid = dynamic_cast<TBGLGridSurfaceSeries*>(&Series);
    if (!Grid) TNode::Error(msg::BadSurfaceSeries);
    return *Grid;
  }
  void SetSeriesStyle(TBGLGraphSeries& Series, int Index) override {
    if (auto* Grid = dynamic_cast<TBGLGridSurfaceSeries*>(&Series)) {
      const TPlot3DSetting& S = FContext.Setting3D;
      Grid->SetWireFrame(S.WireFrameVisible);
      Grid->SetWireColor(ColorToVector(S.WireFrameColor));
      Grid->SetWirePitchHrzn(S.WireFrameXReduction);
      Grid->SetWirePitchVirt(S.WireFrameYReduction);
    }
    T3DGraphBuilder::SetSeriesStyle(Series, Index);
  }
  void SetSeriesExtent(TBGLGraphSeries& Series) override {
    TBGLGridSurfaceSeries& Grid = GridOf(Series);
    const TPreparedPlot& P = FContext.Plot;
    Grid.SetUMinMax(static_cast<float>(P.Tmin), static_cast<float>(P.Tmax));
    Grid.SetVMinMax(static_cast<float>(P.Xmin), static_cast<float>(P.Xmax));
  }
  // The record's grid counts (validated when the plot was prepared), then the samples.
  void FillWithCounts(TBGLGraphSeries& Series) {
    TBGLGridSurfaceSeries& Grid = GridOf(Series);
    Grid.SetNumXValues(FContext.Options.PlotPoints());
    Grid.SetNumYValues(FContext.Options.PlotPoints2());
    Grid.Fill(*this);
  }

  TPlotSampling FSampling;
};

// Kinds 7, 8, 9: a height (Cartesian) or a radius (spherical, cylindrical) over (u, v); one
// series per item of a flat list. TSeries turns (u, v, value) into a point.
template <class TSeries>
class TSurface3DGraphBuilder : public TGridSurfaceBuilder {
 public:
  using TGridSurfaceBuilder::TGridSurfaceBuilder;

  double Value(double U, double V) override {
    FSampling.Set(U, V);
    return FSampling.Value(FProgZ);
  }

 protected:
  int CountSeries() override {
    if (!IsList(FExprTree)) return 1;
    if (!IsVector(FExprTree)) FormatError(msg::BadFormatStop, msg::SurfacePlot);
    return ChainLength(ArgsOf(FExprTree));
  }
  void SelectItem(TNode* Item) override { FProgZ = FSampling.Compile(Item); }
  std::unique_ptr<TBGLGraphSeries> CreateSeriesObject() override { return std::make_unique<TSeries>(); }
  void FillSeries(TBGLGraphSeries& Series) override { FillWithCounts(Series); }

 private:
  TRealProgram FProgZ;
};

// Kind 10: {x, y, z} of (u, v), or a list of such triples, one series each.
class TParamSurface3DGraphBuilder : public TGridSurfaceBuilder {
 public:
  using TGridSurfaceBuilder::TGridSurfaceBuilder;

  void Position(double U, double V, double& X, double& Y, double& Z) override {
    FSampling.Set(U, V);
    X = FSampling.Value(FProgX);
    Y = FSampling.Value(FProgY);
    Z = FSampling.Value(FProgZ);
  }

 protected:
  int CountSeries() override { return CountTriples(msg::ParamSurfacePlot); }
  std::vector<TNode*> Items() override { return Triples(); }
  void SelectItem(TNode* Item) override {
    TCell* Args = ArgsOf(Item);
    FProgX = FSampling.Compile(Args->FElem);
    FProgY = FSampling.Compile(Args->FNext->FElem);
    FProgZ = FSampling.Compile(Args->FNext->FNext->FElem);
  }
  std::unique_ptr<TBGLGraphSeries> CreateSeriesObject() override {
    return std::make_unique<TBGLParamSurfaceSeries>();
  }
  void FillSeries(TBGLGraphSeries& Series) override { FillWithCounts(Series); }

 private:
  TRealProgram FProgX, FProgY, FProgZ;
};

// Kind 14: the curve z = f(t) at radius t (an expression), or at radius g(t) and height h(t)
// ({g, h}), turned about the z axis by the angle s. u is t, v is s. The grid counts are the
// record's, as for every other grid surface: the record stores them and the form offers them.
class TRevolution3DGraphBuilder : public TGridSurfaceBuilder {
 public:
  using TGridSurfaceBuilder::TGridSurfaceBuilder;

  void Position(double T, double S, double& X, double& Y, double& Z) override {
    FSampling.Set(T, S);
    const double R = FRadiusGiven ? FSampling.Value(FProgR) : T;
    Z = FSampling.Value(FProgZ);
    X = R * std::cos(S);
    Y = R * std::sin(S);
  }

 protected:
  int CountSeries() override {
    if (!IsList(FExprTree)) return 1;
    if (!IsVectorOf(FExprTree, 2)) FormatError(msg::BadFormatStop, msg::RevolutionPlot);
    return 1;
  }
  std::vector<TNode*> Items() override { return {FExprTree}; }
  void SelectItem(TNode* Item) override {
    FRadiusGiven = IsList(Item);
    if (FRadiusGiven) {
      FProgR = FSampling.Compile(ArgsOf(Item)->FElem);
      FProgZ = FSampling.Compile(ArgsOf(Item)->FNext->FElem);
    } else {
      FProgZ = FSampling.Compile(Item);
    }
  }
  std::unique_ptr<TBGLGraphSeries> CreateSeriesObject() override {
    return std::make_unique<TBGLRevolutionGraphSeries>();
  }
  void FillSeries(TBGLGraphSeries& Series) override { FillWithCounts(Series); }

 private:
  bool FRadiusGiven = false;
  TRealProgram FProgR, FProgZ;
};

}  // namespace

std::unique_ptr<T3DGraphBuilder> CreateCartesianSurfaceBuilder(const TBuildContext& C, TBGLGraph& G, TNode* T,
                                                                bool New) {
  return Make3DBuilder<TSurface3DGraphBuilder<TBGLSurfaceSeries>>(C, G, T, New);
}
std::unique_ptr<T3DGraphBuilder> CreateSphericalSurfaceBuilder(const TBuildContext& C, TBGLGraph& G, TNode* T,
                                                                bool New) {
  return Make3DBuilder<TSurface3DGraphBuilder<TBGLSphericalSurfaceSeries>>(C, G, T, New);
}
std::unique_ptr<T3DGraphBuilder> CreateCylindricalSurfaceBuilder(const TBuildContext& C, TBGLGraph& G, TNode* T,
                                                                  bool New) {
  return Make3DBuilder<TSurface3DGraphBuilder<TBGLCylindricalGraphSeries>>(C, G, T, New);
}
std::unique_ptr<T3DGraphBuilder> CreateParamSurfaceBuilder(const TBuildContext& C, TBGLGraph& G, TNode* T, bool New) {
  return Make3DBuilder<TParamSurface3DGraphBuilder>(C, G, T, New);
}
std::unique_ptr<T3DGraphBuilder> CreateRevolutionBuilder(const TBuildContext& C, TBGLGraph& G, TNode* T, bool New) {
  return Make3DBuilder<TRevolution3DGraphBuilder>(C, G, T, New);
}

}  // namespace qv
