#include "QPXYGraphBuilders.h"

#include <cmath>

#include "QPXYGraph.h"
#include "QPXYGraphStreaming.h"
#include "QPXYGridSeries.h"
#include "qvGridSource.h"
#include "QPXYSeries.h"
#include "qvBuiltins.h"
#include "qvMessages.h"
#include "qvPlot.h"
#include "qvPlotMessages.h"
#include "qvPlotSampling.h"
#include "qvRealProgram.h"

namespace qv {

namespace {
// GDI+ hatch styles that the region fill maps brush styles to.
constexpr int kHatchHorizontal = 0, kHatchVertical = 1, kHatchForwardDiagonal = 2,
              kHatchBackwardDiagonal = 3, kHatchCross = 4, kHatchDiagonalCross = 5,
              kHatch10Percent = 7;

int HatchOfBrushStyle(int Style) {
  switch (Style) {
    case bsHorizontal: return kHatchHorizontal;
    case bsVertical: return kHatchVertical;
    // The toolkit's diagonals lean the other way than the hatch styles of the same name.
    case bsFDiagonal: return kHatchBackwardDiagonal;
    case bsBDiagonal: return kHatchForwardDiagonal;
    case bsCross: return kHatchCross;
    case bsDiagCross: return kHatchDiagonalCross;
    default: return kHatch10Percent;
  }
}
}  // namespace

// --- base -------------------------------------------------------------------------------------------

TQPXYGraphBuilder::TQPXYGraphBuilder(const TBuildContext& Context, TQPXYGraph& Graph, TNode* Tree,
                                     bool IsNewGraph)
    : FContext(Context), FGraph(Graph), FOldSeriesCount(Graph.SeriesCount()), FExprTree(Tree),
      FIsNewGraph(IsNewGraph) {}

void TQPXYGraphBuilder::Setup() { FSiblingCount = CountSeries(); }

std::vector<TNode*> TQPXYGraphBuilder::Items() { return ExpressionItems(FExprTree); }

TQPXYGraph* TQPXYGraphBuilder::GetGraph() {
  int Index = 0;
  for (TNode* Item : Items()) {
    SelectItem(Item);
    BuildSeries(Index++);
  }
  if (FIsNewGraph)
    while (FGraph.SeriesCount() > FSiblingCount) delete FGraph.Series(0);
  return &FGraph;
}

void TQPXYGraphBuilder::FormatError(const char* Message, const char* PlotName) const {
  TNode::Error(Message, {PlotName});
}

// A new series of the kind, styled like the graph's old series at Index when that one is of
// the same class, else from the palette; appended after the old series. Only series that were
// there before this builder count: the new ones appended meanwhile would hand the first new
// style on to every later one. In a composite graph an old series that has the colour its own
// graph gives by default (every graph shown once stores its first curve in the first colour)
// has chosen none, and takes its place in the composite's palette instead.
TQPXYGraphSeries* TQPXYGraphBuilder::NewSeries(int Index) {
  TQPXYGraphSeries* S = CreateSeriesObject();
  S->BeginUpdate();
  TQPXYGraphSeries* Old = Index < FOldSeriesCount ? FGraph.Series(Index) : nullptr;
  const int Place = FContext.PaletteOffset + Index;
  if (Old && std::string(Old->ClassName()) == S->ClassName()) {
    S->Assign(*Old);
    if (Place != Index && DrawnColor(*Old) == PaletteColor(Index)) SetSeriesStyle(S, Place);
  } else {
    SetSeriesStyle(S, Place);
  }
  S->EndUpdate();
  FGraph.AddSeries(S);
  return S;
}

TColor DrawnColor(const TQPXYGraphSeries& Series) {
  if (const auto* Line = dynamic_cast<const TXYLineSeries*>(&Series)) return Line->LinePen().Color();
  return Series.SeriesColor();
}

TColor TQPXYGraphBuilder::PaletteColor(int Index) const {
  return FContext.Pens[static_cast<size_t>(Index % 8)].Color;
}

// The palette entry of the series: its colour, and the whole pen of a line-drawn series.
void TQPXYGraphBuilder::SetSeriesStyle(TQPXYGraphSeries* Series, int Index) {
  const TSeriesPen& Pen = FContext.Pens[static_cast<size_t>(Index % 8)];
  Series->SetSeriesColor(Pen.Color);
  if (auto* Line = dynamic_cast<TXYLineSeries*>(Series)) {
    Line->LinePen().SetColor(Pen.Color);
    Line->LinePen().SetStyle(Pen.Style);
    Line->LinePen().SetWidth(Pen.Width);
  }
}

void TQPXYGraphBuilder::BuildSeries(int Index) {
  TQPXYGraphSeries* S = NewSeries(Index);
  try {
    S->BeginUpdate();
    FillSeries(S);
    S->EndUpdate();
  } catch (...) {
    delete S;
    throw;
  }
}

namespace {

// Whether Expr jumps while Varying runs from L to U with Fixed held at Other. The discontinuity
// test binds only the varying variable, so the fixed one answers with its value meanwhile.
bool DiscontAlong(TNode* Expr, TSymbol* Varying, TSymbol* Fixed, double Other, double L, double U) {
  TNode* Old = Fixed->Value();
  Fixed->SetValue(TConstant::CreateReal(Other));
  try {
    bool Found = Expr->HasDiscont(Varying, L, U);
    Fixed->SetValue(Old);
    return Found;
  } catch (...) {
    Fixed->SetValue(Old);
    throw;
  }
}

// --- curves: kinds 0, 1, 2 ---------------------------------------------------------------------------

// Kind 0, y = f(x), and the base of the other curves: adaptive sampling of the parameter range
// into a line (or marker) series, broken where the curve is undefined or jumps.
class TExplicitXYGraphBuilder : public TQPXYGraphBuilder {
 public:
  TExplicitXYGraphBuilder(const TBuildContext& C, TQPXYGraph& G, TNode* T, bool New)
      : TQPXYGraphBuilder(C, G, T, New), FSampling(C, 1) {}

 protected:
  int CountSeries() override {
    if (!IsList(FExprTree)) return 1;
    if (!IsVector(FExprTree)) FormatError(msg::BadFormat, msg::ExplicitPlot);
    return ChainLength(ArgsOf(FExprTree));
  }
  void SelectItem(TNode* Item) override {
    FExprY = Item;
    FProgY = FSampling.Compile(FExprY);
  }
  TQPXYGraphSeries* CreateSeriesObject() override {
    if (FContext.Options.ShowMarker()) return new TXYMarkerSeries;
    return new TXYLineSeries;
  }
  void SetSeriesStyle(TQPXYGraphSeries* Series, int Index) override {
    const TPlot2DSetting& S = FContext.Setting2D;
    if (auto* Marker = dynamic_cast<TXYMarkerSeries*>(Series)) {
      Marker->Marker().SetShape(static_cast<TMarkerShape>(std::min<int>(S.MarkerShapes(Index), msDiamond)));
      Marker->Marker().Brush().SetColor(S.MarkerColors(Index));
      Marker->Marker().SetSize(S.MarkerSize);
      Marker->SetJoined(FContext.Options.MarkerJoin());
    }
    TQPXYGraphBuilder::SetSeriesStyle(Series, Index);
  }
  void FillSeries(TQPXYGraphSeries* Series) override {
    auto* Line = dynamic_cast<TXYLineSeries*>(Series);
    if (!Line) TNode::Error(msg::BadSeries, {"TExplicitXYGraphBuilder"});
    if (Line->DataCount() > 0) return;
    const TPlotOptions& O = FContext.Options;
    TSamplingPlotter Plotter;
    Plotter.SetMinMax(FContext.Plot.Tmin, FContext.Plot.Tmax);
    Plotter.SetPlotPoints(O.PlotPoints());
    Plotter.SetPlotDivision(O.PlotDivisions());
    Plotter.SetMaxBend(O.MaxBend());
    Plotter.SetView(CurveView());
    Plotter.OnGetValue = [this](double T, double& X, double& Y) { GetPoint(T, X, Y); };
    Plotter.OnGetDiscont = [this](double L, double U, bool& Found) { Found = GetDiscont(L, U); };
    Plotter.FillValues(Line);
  }
  // The view the curve is drawn into. The graph's plot area lies inside the control, so the
  // control's size over-counts its pixels: the sampler's steps come out finer than a pixel.
  TPlotView CurveView() const {
    const TAxisRanges Ranges = AxisRangesOf(FContext.Plot, FContext.Options.Automatic());
    TPlotView View;
    if (Ranges.X.Fixed) {
      View.Xmin = Ranges.X.Min;
      View.Xmax = Ranges.X.Max;
    }
    if (Ranges.Y.Fixed) {
      View.Ymin = Ranges.Y.Min;
      View.Ymax = Ranges.Y.Max;
    }
    View.Width = FGraph.width();
    View.Height = FGraph.height();
    return View;
  }
  virtual void GetPoint(double T, double& X, double& Y) {
    FSampling.Set(T);
    X = T;
    Y = FSampling.Value(FProgY);
  }
  virtual bool GetDiscont(double L, double U) { return FExprY->HasDiscont(FContext.Variables[0], L, U); }

  TPlotSampling FSampling;
  TNode* FExprY = nullptr;
  TRealProgram FProgY;
};

// Kind 2: r = f(t) drawn at angle t.
class TPolarXYGraphBuilder : public TExplicitXYGraphBuilder {
 public:
  using TExplicitXYGraphBuilder::TExplicitXYGraphBuilder;

 protected:
  void GetPoint(double T, double& X, double& Y) override {
    FSampling.Set(T);
    const double R = FSampling.Value(FProgY);
    X = std::cos(T) * R;
    Y = std::sin(T) * R;
  }
};

// Kind 1: {x(t), y(t)}, or a list of such pairs.
class TParametricXYGraphBuilder : public TExplicitXYGraphBuilder {
 public:
  using TExplicitXYGraphBuilder::TExplicitXYGraphBuilder;

 protected:
  int CountSeries() override {
    if (IsVectorOf(FExprTree, 2)) return 1;
    if (IsMatrix(FExprTree) && IsVectorOf(ArgsOf(FExprTree)->FElem, 2)) return ChainLength(ArgsOf(FExprTree));
    FormatError(msg::NeedsPairs, msg::ParametricPlot);
  }
  std::vector<TNode*> Items() override {
    if (IsVectorOf(FExprTree, 2)) return {FExprTree};
    return TQPXYGraphBuilder::Items();
  }
  void SelectItem(TNode* Item) override {
    FExprX = ArgsOf(Item)->FElem;
    FExprY = ArgsOf(Item)->FNext->FElem;
    FProgX = FSampling.Compile(FExprX);
    FProgY = FSampling.Compile(FExprY);
  }
  void GetPoint(double T, double& X, double& Y) override {
    FSampling.Set(T);
    X = FSampling.Value(FProgX);
    Y = FSampling.Value(FProgY);
  }
  bool GetDiscont(double L, double U) override {
    TSymbol* Var = FContext.Variables[0];
    return FExprX->HasDiscont(Var, L, U) || FExprY->HasDiscont(Var, L, U);
  }

 private:
  TNode* FExprX = nullptr;
  TRealProgram FProgX;
};

// --- grids: kinds 3, 4, 5, 12 --------------------------------------------------------------------------

// A function z(x, y) over the plot's x and y ranges, sampled into a grid series on the series'
// own grid: the builder is the source of the values (and of the jumps the tracing of level
// curves asks about) for the duration of one fill.
class TGridXYGraphBuilder : public TQPXYGraphBuilder, public TGridSource {
 public:
  TGridXYGraphBuilder(const TBuildContext& C, TQPXYGraph& G, TNode* T, bool New)
      : TQPXYGraphBuilder(C, G, T, New), FSampling(C, 2) {}

  double Value(double X, double Y) override {
    FSampling.Set(X, Y);
    return FSampling.Value(FProgZ);
  }
  bool DiscontX(double L, double U, double Y) override {
    return FDisconts && DiscontAlong(FExprZ, FContext.Variables[0], FContext.Variables[1], Y, L, U);
  }
  bool DiscontY(double L, double U, double X) override {
    return FDisconts && DiscontAlong(FExprZ, FContext.Variables[1], FContext.Variables[0], X, L, U);
  }

 protected:
  void SetExprZ(TNode* Expr) {
    FExprZ = Expr;
    FProgZ = FSampling.Compile(Expr);
  }
  // An equation draws a curve, an inequality fills its region.
  TNode* RelationToExpression(TNode* Item) { return qv::RelationToExpression(Item, FPolygon); }
  TXYGridSeries* GridOf(TQPXYGraphSeries* Series, const char* BuilderName) {
    auto* Grid = dynamic_cast<TXYGridSeries*>(Series);
    if (!Grid) TNode::Error(msg::BadSeries, {BuilderName});
    return Grid;
  }
  void SetSeriesStyle(TQPXYGraphSeries* Series, int Index) override {
    if (auto* Grid = dynamic_cast<TXYGridSeries*>(Series)) {
      const TPlot2DSetting& S = FContext.Setting2D;
      Grid->SetPolygon(FPolygon);
      if (!FPolygon) {
        Grid->Brush().SetStyle(bsClear);
      } else if (S.InnerDrawType == 0) {
        Grid->Brush().SetColor(S.GraphBackColor);
        Grid->Brush().SetStyle(bsClear);
      } else if (S.InnerDrawType == 1) {
        Grid->Brush().SetColor(S.InnerBrushColors(Index));
        Grid->Brush().SetStyle(bsSolid);
        Grid->SetFillForeColor(S.InnerBrushColors(Index));
      } else {
        int Style = S.InnerBrushStyles(Index);
        Grid->SetFillForeColor(S.InnerBrushColors(Index));
        Grid->Brush().SetStyle(static_cast<TBrushStyle>(std::min<int>(Style, bsDiagCross)));
        Grid->SetHatchStyle(HatchOfBrushStyle(Style));
      }
      Grid->SetNumXValues(FContext.Options.PlotPoints());
      Grid->SetNumYValues(FContext.Options.PlotPoints());
    }
    TQPXYGraphBuilder::SetSeriesStyle(Series, Index);
  }
  // Samples the current expression into Grid over the plot's ranges; with WithDisconts the
  // traced curves break where the expression jumps.
  void FillGrid(TXYGridSeries* Grid, bool WithDisconts) {
    const TPreparedPlot& P = FContext.Plot;
    Grid->SetGridExtent(P.Tmin, P.Ymin, P.Tmax, P.Ymax);
    FDisconts = WithDisconts;
    Grid->Fill(*this);
  }

  TPlotSampling FSampling;
  bool FDisconts = false;
  bool FPolygon = false;
  TNode* FExprZ = nullptr;
  TRealProgram FProgZ;
};

// Kind 3: the curves of equations (and the regions of inequalities), one series each.
class TImplicitXYGraphBuilder : public TGridXYGraphBuilder {
 public:
  using TGridXYGraphBuilder::TGridXYGraphBuilder;

 protected:
  int CountSeries() override {
    if (!IsList(FExprTree)) return 1;
    if (!IsVector(FExprTree)) FormatError(msg::BadFormat, msg::ImplicitPlot);
    return ChainLength(ArgsOf(FExprTree));
  }
  void SelectItem(TNode* Item) override { SetExprZ(RelationToExpression(Item)); }
  TQPXYGraphSeries* CreateSeriesObject() override { return new TXYIsoLineSeries; }
  void FillSeries(TQPXYGraphSeries* Series) override {
    TXYGridSeries* Grid = GridOf(Series, "TImplicitXYGraphBuilder");
    Grid->SetPolygon(FPolygon);
    FillGrid(Grid, true);
  }
};

// Kind 4: nested filled bands of one expression.
class TContourXYGraphBuilder : public TGridXYGraphBuilder {
 public:
  using TGridXYGraphBuilder::TGridXYGraphBuilder;

 protected:
  int CountSeries() override {
    if (IsList(FExprTree)) FormatError(msg::NoListAllowed, msg::ContourPlot);
    return 1;
  }
  void SelectItem(TNode* Item) override { SetExprZ(Item); }
  TQPXYGraphSeries* CreateSeriesObject() override { return new TXYContourSeries; }
  void SetSeriesStyle(TQPXYGraphSeries* Series, int Index) override {
    FPolygon = true;
    if (auto* Contour = dynamic_cast<TXYContourSeries*>(Series)) {
      const TPlot2DSetting& S = FContext.Setting2D;
      constexpr int kTypes = TPlot2DSetting::kContourDrawTypes;
      static constexpr TGraphContourStyle kStyles[kTypes] = {gcsNone, gcsNone, gcsAutoColor, gcsNone};
      static constexpr TGraphPaintMode kModes[kTypes] = {TGraphPaintMode::gpmGrayScale, TGraphPaintMode::gpmMonoColorScale,
                                                         TGraphPaintMode::gpmNone, TGraphPaintMode::gpmGradationScale};
      size_t Type = static_cast<size_t>(std::clamp(S.ContourDrawType, 0, kTypes - 1));
      Contour->BeginUpdate();
      Contour->SetStyle(kStyles[Type]);
      Contour->SetPaintMode(kModes[Type]);
      Contour->SetStartColor(S.ContourStartColor);
      Contour->SetEndColor(S.ContourFinalColor);
      Contour->EndUpdate();
    }
    TGridXYGraphBuilder::SetSeriesStyle(Series, Index);
  }
  void FillSeries(TQPXYGraphSeries* Series) override {
    TXYGridSeries* Grid = GridOf(Series, "TContourXYGraphBuilder");
    if (auto* Contour = dynamic_cast<TXYContourSeries*>(Grid)) Contour->SetNumLevels(FContext.Options.PlotDivisions());
    FillGrid(Grid, false);
  }
};

// Kind 12: a density map of one expression.
class TDensityXYGraphBuilder : public TGridXYGraphBuilder {
 public:
  using TGridXYGraphBuilder::TGridXYGraphBuilder;

 protected:
  int CountSeries() override {
    if (IsList(FExprTree)) FormatError(msg::BadFormat, msg::ImplicitPlot);
    return 1;
  }
  void SelectItem(TNode* Item) override { SetExprZ(Item); }
  TQPXYGraphSeries* CreateSeriesObject() override { return new TXYColorGridSeries; }
  void FillSeries(TQPXYGraphSeries* Series) override { FillGrid(GridOf(Series, "TDensityXYGraphBuilder"), false); }
};

// Kind 5: regions. A flat list of relations is one series with a sub-series per relation;
// a list of such lists gives one series per inner list.
class TInequalXYGraphBuilder : public TGridXYGraphBuilder {
 public:
  using TGridXYGraphBuilder::TGridXYGraphBuilder;

 protected:
  int CountSeries() override {
    if (!IsList(FExprTree)) FormatError(msg::BadFormatStop, msg::RegionPlot);
    if (IsVector(FExprTree)) return 1;
    int Count = 0;
    for (TCell* C = ArgsOf(FExprTree); C && !IsNestedList(C->FElem); C = C->FNext) ++Count;
    return Count;
  }
  std::vector<TNode*> Items() override {
    if (FSiblingCount < 2) return {FExprTree};
    return TQPXYGraphBuilder::Items();
  }
  void SelectItem(TNode* Item) override {
    FItem = Item;
    FPolygon = true;
  }
  TQPXYGraphSeries* CreateSeriesObject() override { return new TXYInequalSeries; }
  void FillSeries(TQPXYGraphSeries* Series) override {
    auto* Region = dynamic_cast<TXYInequalSeries*>(Series);
    if (!Region) TNode::Error(msg::BadSeries, {"TInequalXYGraphBuilder"});
    std::vector<TNode*> Relations;
    if (IsList(FItem)) {
      for (TCell* C = ArgsOf(FItem); C; C = C->FNext) Relations.push_back(C->FElem);
    } else {
      Relations.push_back(FItem);
    }
    for (TNode* Relation : Relations) {
      SetExprZ(RelationToExpression(Relation));
      FPolygon = true;
      FillGrid(Region, false);  // adds the relation's item
    }
  }

 private:
  static bool IsNestedList(TNode* N) { return IsList(N) && !IsVector(N); }
  TNode* FItem = nullptr;
};

// --- kind 6: vector field {fx, fy} ------------------------------------------------------------------------

class TFieldXYGraphBuilder : public TQPXYGraphBuilder {
 public:
  TFieldXYGraphBuilder(const TBuildContext& C, TQPXYGraph& G, TNode* T, bool New)
      : TQPXYGraphBuilder(C, G, T, New), FSampling(C, 2) {}

 protected:
  int CountSeries() override {
    if (!IsVectorOf(FExprTree, 2)) FormatError(msg::NeedsPair, msg::FieldPlot);
    return 1;
  }
  std::vector<TNode*> Items() override { return {FExprTree}; }
  void SelectItem(TNode* Item) override {
    FProgX = FSampling.Compile(ArgsOf(Item)->FElem);
    FProgY = FSampling.Compile(ArgsOf(Item)->FNext->FElem);
  }
  TQPXYGraphSeries* CreateSeriesObject() override { return new TXYArrowSeries; }
  void FillSeries(TQPXYGraphSeries* Series) override {
    auto* Arrows = dynamic_cast<TXYArrowSeries*>(Series);
    if (!Arrows) TNode::Error(msg::BadSeries, {"TFieldXYGraphBuilder"});
    if (Arrows->DataCount() > 0) return;
    const TPreparedPlot& P = FContext.Plot;
    TFieldPlotter Plotter;
    Plotter.SetPlotPoints(FContext.Options.PlotPoints());
    Plotter.SetExtent(P.Tmin, P.Tmax, P.Ymin, P.Ymax);
    Plotter.OnGetField = [this](double X, double Y, double& Vx, double& Vy) {
      FSampling.Set(X, Y);
      Vx = FSampling.Value(FProgX);
      Vy = FSampling.Value(FProgY);
    };
    Plotter.FillValues(Arrows);
  }

 private:
  TPlotSampling FSampling;
  TRealProgram FProgX, FProgY;
};

template <class TBuilder>
std::unique_ptr<TQPXYGraphBuilder> Make(const TBuildContext& C, TQPXYGraph& G, TNode* T, bool New) {
  auto B = std::make_unique<TBuilder>(C, G, T, New);
  B->Setup();
  return B;
}

}  // namespace

std::unique_ptr<TQPXYGraphBuilder> CreateExplicitBuilder(const TBuildContext& C, TQPXYGraph& G, TNode* T, bool New) {
  return Make<TExplicitXYGraphBuilder>(C, G, T, New);
}
std::unique_ptr<TQPXYGraphBuilder> CreateParametricBuilder(const TBuildContext& C, TQPXYGraph& G, TNode* T, bool New) {
  return Make<TParametricXYGraphBuilder>(C, G, T, New);
}
std::unique_ptr<TQPXYGraphBuilder> CreatePolarBuilder(const TBuildContext& C, TQPXYGraph& G, TNode* T, bool New) {
  return Make<TPolarXYGraphBuilder>(C, G, T, New);
}
std::unique_ptr<TQPXYGraphBuilder> CreateImplicitBuilder(const TBuildContext& C, TQPXYGraph& G, TNode* T, bool New) {
  return Make<TImplicitXYGraphBuilder>(C, G, T, New);
}
std::unique_ptr<TQPXYGraphBuilder> CreateContourBuilder(const TBuildContext& C, TQPXYGraph& G, TNode* T, bool New) {
  return Make<TContourXYGraphBuilder>(C, G, T, New);
}
std::unique_ptr<TQPXYGraphBuilder> CreateRegionBuilder(const TBuildContext& C, TQPXYGraph& G, TNode* T, bool New) {
  return Make<TInequalXYGraphBuilder>(C, G, T, New);
}
std::unique_ptr<TQPXYGraphBuilder> CreateFieldBuilder(const TBuildContext& C, TQPXYGraph& G, TNode* T, bool New) {
  return Make<TFieldXYGraphBuilder>(C, G, T, New);
}
std::unique_ptr<TQPXYGraphBuilder> CreateDensityBuilder(const TBuildContext& C, TQPXYGraph& G, TNode* T, bool New) {
  return Make<TDensityXYGraphBuilder>(C, G, T, New);
}

}  // namespace qv
