#include "QPXYGraphBuilders.h"

#include <cmath>

#include "QPGraphMgr.h"
#include "QPXYGraph.h"
#include "QPXYGraphStreaming.h"
#include "QPXYGridSeries.h"
#include "QPXYSeries.h"
#include "qvBuiltins.h"
#include "qvMessages.h"
#include "qvPlot.h"
#include "qvPlotMessages.h"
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

// Evaluations between two looks at the cancellation flag.
constexpr unsigned kCancelCheckInterval = 256;
}  // namespace

// --- base -------------------------------------------------------------------------------------------

TQPXYGraphBuilder::TQPXYGraphBuilder(TGraphManager& AManager, TQPXYGraph& AGraph, TNode* ATree,
                                     bool IsNewGraph)
    : FManager(AManager), FGraph(AGraph), FOldSeriesCount(AGraph.SeriesCount()), FExprTree(ATree),
      FPlotKind(AManager.CurrData() ? AManager.CurrData()->PlotKind : 0), FIsNewGraph(IsNewGraph) {}

void TQPXYGraphBuilder::Setup() { FSiblingCount = CountSeries(); }

std::vector<TNode*> TQPXYGraphBuilder::Items() {
  if (!IsList(FExprTree)) return {FExprTree};
  std::vector<TNode*> Result;
  for (TCell* C = ArgsOf(FExprTree); C; C = C->FNext) Result.push_back(C->FElem);
  return Result;
}

TQPXYGraph* TQPXYGraphBuilder::GetGraph() {
  for (TNode* Item : Items()) {
    SelectItem(Item);
    BuildSeries(FSeriesIndex++);
  }
  if (FIsNewGraph)
    while (FGraph.SeriesCount() > FSiblingCount) delete FGraph.Series(0);
  return &FGraph;
}

void TQPXYGraphBuilder::CheckCancel() {
  if (++FEvaluations % kCancelCheckInterval == 0 && CancelRequested.load(std::memory_order_relaxed))
    TNode::Error(msg::Cancelled);
}

void TQPXYGraphBuilder::FormatError(const char* Message, const char* PlotName) const {
  TNode::Error(Message, {PlotName});
}

// A new series of the kind, styled like the graph's old series at Index when that one is of
// the same class, else from the palette; appended after the old series. Only series that were
// there before this builder count: the new ones appended meanwhile would hand the first new
// style on to every later one.
TQPXYGraphSeries* TQPXYGraphBuilder::NewSeries(int Index) {
  TQPXYGraphSeries* S = CreateSeriesObject();
  S->BeginUpdate();
  TQPXYGraphSeries* Old = Index < FOldSeriesCount ? FGraph.Series(Index) : nullptr;
  if (Old && std::string(Old->ClassName()) == S->ClassName())
    S->Assign(*Old);
  else
    SetSeriesStyle(S, Index);
  S->EndUpdate();
  FGraph.AddSeries(S);
  return S;
}

void TQPXYGraphBuilder::SetSeriesStyle(TQPXYGraphSeries* Series, int Index) {
  Series->SetSeriesColor(FManager.SeriesPens()[static_cast<size_t>(Index % 8)].Color);
}

// A series that fails while it is filled is removed again: the graph never keeps a
// half-built one.
TQPXYGraphSeries* TQPXYGraphBuilder::BuildSeries(int Index) {
  TQPXYGraphSeries* S = NewSeries(Index);
  try {
    S->BeginUpdate();
    SetSeriesExtent(S);
    FillSeries(S);
    S->EndUpdate();
  } catch (...) {
    delete S;
    throw;
  }
  return S;
}

namespace {

const TPlotOptions& Options(TGraphManager& M) { return M.CurrData()->Options; }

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

// --- kind 0: explicit ---------------------------------------------------------------------------------

class TExplicitXYGraphBuilder : public TQPXYGraphBuilder {
 public:
  TExplicitXYGraphBuilder(TGraphManager& M, TQPXYGraph& G, TNode* T, bool New, int Vars = 1)
      : TQPXYGraphBuilder(M, G, T, New), FVarArray(static_cast<size_t>(Vars)) {
    FParams = Vars == 1 ? static_cast<TNode*>(M.Iter1()) : BuildChain({M.Iter1(), M.Iter2()});
  }

 protected:
  int CountSeries() override {
    if (!IsList(FExprTree)) return 1;
    if (!IsVector(FExprTree)) FormatError(msg::BadFormat, msg::ExplicitPlot);
    return ChainLength(ArgsOf(FExprTree));
  }
  void SelectItem(TNode* Item) override { FExprY = Item; FProgY = Compile(FExprY); }
  TQPXYGraphSeries* CreateSeriesObject() override {
    if (Options(FManager).ShowMarker()) return new TXYMarkerSeries;
    return new TXYLineSeries;
  }
  TQPXYGraphSeries* BuildSeries(int Index) override {
    TBindingScope Binding(FParams, &FVarArray);
    return TQPXYGraphBuilder::BuildSeries(Index);
  }
  void SetSeriesStyle(TQPXYGraphSeries* Series, int Index) override {
    const TPlot2DSetting& S = FManager.Setting2D();
    const TSeriesPen& Pen = FManager.SeriesPens()[static_cast<size_t>(Index % 8)];
    if (auto* Marker = dynamic_cast<TXYMarkerSeries*>(Series)) {
      Marker->Marker().SetShape(static_cast<TMarkerShape>(std::min<int>(S.MarkerShapes(Index), msDiamond)));
      Marker->Marker().Brush().SetColor(S.MarkerColors(Index));
      Marker->Marker().SetSize(S.MarkerSize);
      Marker->SetJoined(Options(FManager).MarkerJoin());
    }
    TQPXYGraphBuilder::SetSeriesStyle(Series, Index);
    if (auto* Line = dynamic_cast<TXYLineSeries*>(Series)) {
      Line->LinePen().SetColor(Pen.Color);
      Line->LinePen().SetStyle(Pen.Style);
      Line->LinePen().SetWidth(Pen.Width);
    }
  }
  void FillSeries(TQPXYGraphSeries* Series) override {
    auto* Line = dynamic_cast<TXYLineSeries*>(Series);
    if (!Line) TNode::Error(msg::BadSeries, {"TExplicitXYGraphBuilder"});
    if (Line->DataCount() > 0) return;
    const TPlotOptions& O = Options(FManager);
    TSamplingPlotter Plotter;
    Plotter.SetMinMax(FManager.Tmin(), FManager.Tmax());
    Plotter.SetPlotPoints(O.PlotPoints());
    Plotter.SetPlotDivision(O.PlotDivisions());
    Plotter.SetMaxBend(O.MaxBend());
    Plotter.OnGetValue = [this](double T, double& X, double& Y) { GetPoint(T, X, Y); };
    Plotter.OnGetDiscont = [this](double L, double U, bool& Found) { Found = GetDiscont(L, U); };
    Plotter.FillValues(Line);
  }
  // An expression compiled for sampling with the plot variables bound to FVarArray.
  TRealProgram Compile(TNode* Expr) { return TRealProgram(Expr, FParams, &FVarArray); }
  // The value of a compiled expression at the current binding.
  double Value(TRealProgram& Program) {
    CheckCancel();
    return Program.Evaluate();
  }
  virtual void GetPoint(double T, double& X, double& Y) {
    FVarArray[0] = T;
    X = T;
    Y = Value(FProgY);
  }
  virtual bool GetDiscont(double L, double U) { return FExprY->HasDiscont(FManager.Iter1(), L, U); }

  TRealList FVarArray;
  TNode* FParams;
  TNode* FExprY = nullptr;
  TRealProgram FProgY;
};

// --- kind 2: polar ------------------------------------------------------------------------------------------

class TPolarXYGraphBuilder : public TExplicitXYGraphBuilder {
 public:
  using TExplicitXYGraphBuilder::TExplicitXYGraphBuilder;

 protected:
  void GetPoint(double T, double& X, double& Y) override {
    FVarArray[0] = T;
    X = std::cos(T) * Value(FProgY);
    Y = std::sin(T) * Value(FProgY);
  }
};

// --- kind 1: parametric ---------------------------------------------------------------------------------------

class TParametricXYGraphBuilder : public TExplicitXYGraphBuilder {
 public:
  TParametricXYGraphBuilder(TGraphManager& M, TQPXYGraph& G, TNode* T, bool New)
      : TExplicitXYGraphBuilder(M, G, T, New, 2) {}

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
    FProgX = Compile(FExprX);
    FProgY = Compile(FExprY);
  }
  void GetPoint(double T, double& X, double& Y) override {
    FVarArray[0] = T;
    X = Value(FProgX);
    Y = Value(FProgY);
  }
  bool GetDiscont(double L, double U) override {
    return FExprX->HasDiscont(FManager.Iter1(), L, U) || FExprY->HasDiscont(FManager.Iter1(), L, U);
  }

  TNode* FExprX = nullptr;
  TRealProgram FProgX;
};

// --- kinds 3, 4, 5, 6, 12: the grid kinds ------------------------------------------------------------------

class TImplicitXYGraphBuilder : public TParametricXYGraphBuilder {
 public:
  using TParametricXYGraphBuilder::TParametricXYGraphBuilder;

 protected:
  int CountSeries() override {
    if (!IsList(FExprTree)) return 1;
    if (!IsVector(FExprTree)) FormatError(msg::BadFormat, msg::ImplicitPlot);
    return ChainLength(ArgsOf(FExprTree));
  }
  std::vector<TNode*> Items() override { return TQPXYGraphBuilder::Items(); }
  void SelectItem(TNode* Item) override { SetExprZ(RelationToExpression(Item)); }
  void SetExprZ(TNode* Expr) {
    FExprZ = Expr;
    FProgZ = Compile(Expr);
  }
  TQPXYGraphSeries* CreateSeriesObject() override { return new TXYIsoLineSeries; }

  // lhs op rhs as rhs − lhs (lhs − rhs for > and >=), so that the region is where it is
  // positive; an equation draws a curve, an inequality fills its region.
  TNode* RelationToExpression(TNode* Item) {
    if (!IsCell(Item)) return Item;
    TNode* Head = HeadOf(Item);
    const TSystemSymbols& S = Sys();
    TCell* Args = ArgsOf(Item);
    if (Head == S.NotEq) TNode::Error(msg::NotEqualNotAllowed);
    bool Ordering = Head == S.Less || Head == S.LessEq || Head == S.Greater || Head == S.GreaterEq;
    if ((Head != S.Eq && !Ordering) || ChainLength(Args) < 2) TNode::Error(msg::NoRelation);
    TNode* Lhs = Args->FElem;
    TNode* Rhs = Args->FNext->FElem;
    if (Head == S.Greater || Head == S.GreaterEq) std::swap(Lhs, Rhs);
    FPolygon = Ordering;
    return BuildChain({S.Plus, Rhs, Negate(Lhs)});
  }

  void SetSeriesStyle(TQPXYGraphSeries* Series, int Index) override {
    auto* Grid = dynamic_cast<TXYGridSeries*>(Series);
    if (Grid) {
      const TPlot2DSetting& S = FManager.Setting2D();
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
      Grid->SetNumXValues(Options(FManager).PlotPoints());
      Grid->SetNumYValues(Options(FManager).PlotPoints());
    }
    TParametricXYGraphBuilder::SetSeriesStyle(Series, Index);
  }
  void SetSeriesExtent(TQPXYGraphSeries* Series) override {
    if (auto* Grid = dynamic_cast<TXYGridSeries*>(Series))
      Grid->SetGridExtent(FManager.Tmin(), FManager.Ymin(), FManager.Tmax(), FManager.Ymax());
  }
  TXYGridSeries* GridOf(TQPXYGraphSeries* Series, const char* BuilderName) {
    auto* Grid = dynamic_cast<TXYGridSeries*>(Series);
    if (!Grid) TNode::Error(msg::BadSeries, {BuilderName});
    return Grid;
  }
  // The current expression as a grid source, lent to one Fill: the series keeps only the
  // values, never this builder.
  class TExprSource : public TGridSource {
   public:
    explicit TExprSource(TImplicitXYGraphBuilder& B) : FBuilder(B) {}
    double Value(double X, double Y) override {
      FBuilder.FVarArray[0] = X;
      FBuilder.FVarArray[1] = Y;
      return FBuilder.Value(FBuilder.FProgZ);
    }
    bool DiscontX(double L, double U, double Y) override {
      return DiscontAlong(FBuilder.FExprZ, FBuilder.FManager.Iter1(), FBuilder.FManager.Iter2(), Y, L, U);
    }
    bool DiscontY(double L, double U, double X) override {
      return DiscontAlong(FBuilder.FExprZ, FBuilder.FManager.Iter2(), FBuilder.FManager.Iter1(), X, L, U);
    }

   private:
    TImplicitXYGraphBuilder& FBuilder;
  };
  void FillGrid(TXYGridSeries* Grid) {
    TExprSource Source(*this);
    Grid->Fill(Source);
  }
  void FillSeries(TQPXYGraphSeries* Series) override {
    TXYGridSeries* Grid = GridOf(Series, "TImplicitXYGraphBuilder");
    Grid->SetPolygon(FPolygon);
    FillGrid(Grid);
  }

  bool FPolygon = false;
  TNode* FExprZ = nullptr;
  TRealProgram FProgZ;
};

// Kind 4: nested filled bands of one expression.
class TContourXYGraphBuilder : public TImplicitXYGraphBuilder {
 public:
  using TImplicitXYGraphBuilder::TImplicitXYGraphBuilder;

 protected:
  int CountSeries() override {
    if (IsList(FExprTree)) FormatError(msg::NoListAllowed, msg::ContourPlot);
    return 1;
  }
  void SelectItem(TNode* Item) override { SetExprZ(Item); }
  TQPXYGraphSeries* CreateSeriesObject() override { return new TXYContourSeries; }
  void SetSeriesExtent(TQPXYGraphSeries* Series) override {
    if (auto* Contour = dynamic_cast<TXYContourSeries*>(Series))
      Contour->SetNumLevels(Options(FManager).PlotDivisions());
    TImplicitXYGraphBuilder::SetSeriesExtent(Series);
  }
  void SetSeriesStyle(TQPXYGraphSeries* Series, int Index) override {
    FPolygon = true;
    if (auto* Contour = dynamic_cast<TXYContourSeries*>(Series)) {
      const TPlot2DSetting& S = FManager.Setting2D();
      static constexpr TGraphContourStyle kStyles[4] = {gcsNone, gcsNone, gcsAutoColor, gcsNone};
      static constexpr TGraphPaintMode kModes[4] = {TGraphPaintMode::gpmGrayScale, TGraphPaintMode::gpmMonoColorScale,
                                                    TGraphPaintMode::gpmNone, TGraphPaintMode::gpmGradationScale};
      size_t Type = static_cast<size_t>(std::clamp(S.ContourDrawType, 0, 3));
      Contour->BeginUpdate();
      Contour->SetStyle(kStyles[Type]);
      Contour->SetPaintMode(kModes[Type]);
      Contour->SetStartColor(S.ContourStartColor);
      Contour->SetEndColor(S.ContourFinalColor);
      Contour->EndUpdate();
    }
    TImplicitXYGraphBuilder::SetSeriesStyle(Series, Index);
  }
  void FillSeries(TQPXYGraphSeries* Series) override { FillGrid(GridOf(Series, "TContourXYGraphBuilder")); }
};

// Kind 12: a density map of one expression.
class TDencityXYGraphBuilder : public TImplicitXYGraphBuilder {
 public:
  using TImplicitXYGraphBuilder::TImplicitXYGraphBuilder;

 protected:
  int CountSeries() override {
    if (IsList(FExprTree)) FormatError(msg::BadFormat, msg::ImplicitPlot);
    return 1;
  }
  void SelectItem(TNode* Item) override { SetExprZ(Item); }
  TQPXYGraphSeries* CreateSeriesObject() override { return new TXYColorGridSeries; }
  void FillSeries(TQPXYGraphSeries* Series) override { FillGrid(GridOf(Series, "TDencityXYGraphBuilder")); }
};

// Kind 6: a vector field {fx, fy}.
class TFieldXYGraphBuilder : public TImplicitXYGraphBuilder {
 public:
  using TImplicitXYGraphBuilder::TImplicitXYGraphBuilder;

 protected:
  int CountSeries() override {
    if (!IsVectorOf(FExprTree, 2)) FormatError(msg::NeedsPair, msg::FieldPlot);
    return 1;
  }
  std::vector<TNode*> Items() override { return {FExprTree}; }
  void SelectItem(TNode* Item) override { TParametricXYGraphBuilder::SelectItem(Item); }
  TQPXYGraphSeries* CreateSeriesObject() override { return new TXYArrowSeries; }
  void SetSeriesExtent(TQPXYGraphSeries*) override {}
  void FillSeries(TQPXYGraphSeries* Series) override {
    auto* Arrows = dynamic_cast<TXYArrowSeries*>(Series);
    if (!Arrows) TNode::Error(msg::BadSeries, {"TFieldXYGraphBuilder"});
    if (Arrows->DataCount() > 0) return;
    TFieldPlotter Plotter;
    Plotter.SetPlotPoints(Options(FManager).PlotPoints());
    Plotter.SetExtent(FManager.Tmin(), FManager.Tmax(), FManager.Ymin(), FManager.Ymax());
    Plotter.OnGetField = [this](double X, double Y, double& Vx, double& Vy) {
      FVarArray[0] = X;
      FVarArray[1] = Y;
      Vx = Value(FProgX);
      Vy = Value(FProgY);
    };
    Plotter.FillValues(Arrows);
  }
};

// Kind 5: regions. A flat list of relations is one series with a sub-series per relation;
// a list of such lists gives one series per inner list.
class TInequalXYGraphBuilder : public TImplicitXYGraphBuilder {
 public:
  using TImplicitXYGraphBuilder::TImplicitXYGraphBuilder;

 protected:
  int CountSeries() override {
    if (!IsList(FExprTree)) FormatError(msg::BadRegionFormat, msg::RegionPlot);
    if (IsVector(FExprTree)) return 1;
    int Count = 0;
    for (TCell* C = ArgsOf(FExprTree); C && !IsNestedList(C->FElem); C = C->FNext) ++Count;
    return Count;
  }
  std::vector<TNode*> Items() override {
    if (FSiblingCount < 2) return {FExprTree};
    return TQPXYGraphBuilder::Items();
  }
  void SelectItem(TNode* Item) override { FItem = Item; }
  TQPXYGraphSeries* CreateSeriesObject() override { return new TXYInequalSeries; }
  TQPXYGraphSeries* BuildSeries(int Index) override {
    FPolygon = true;
    TBindingScope Binding(FParams, &FVarArray);
    TQPXYGraphSeries* Series = NewSeries(Index);
    auto* Region = dynamic_cast<TXYInequalSeries*>(Series);
    try {
      if (!Region) TNode::Error(msg::BadSeries, {"TInequalXYGraphBuilder"});
      Region->BeginUpdate();
      SetSeriesExtent(Region);
      std::vector<TNode*> Relations;
      if (IsList(FItem)) {
        for (TCell* C = ArgsOf(FItem); C; C = C->FNext) Relations.push_back(C->FElem);
      } else {
        Relations.push_back(FItem);
      }
      for (TNode* Relation : Relations) {
        SetExprZ(RelationToExpression(Relation));
        FPolygon = true;
        FillGrid(Region);  // adds the relation's item
      }
      Region->EndUpdate();
    } catch (...) {
      delete Series;
      throw;
    }
    return Series;
  }
  void FillSeries(TQPXYGraphSeries*) override {}

 private:
  static bool IsNestedList(TNode* N) { return IsList(N) && !IsVector(N); }
  TNode* FItem = nullptr;
};

}  // namespace

std::unique_ptr<TQPXYGraphBuilder> CreateXYGraphBuilder(TGraphManager& Manager, TQPXYGraph& Graph,
                                                        TNode* Tree, bool IsNewGraph) {
  int Kind = Manager.CurrData() ? Manager.CurrData()->PlotKind : 0;
  std::unique_ptr<TQPXYGraphBuilder> B;
  switch (Kind) {
    case 0: B = std::make_unique<TExplicitXYGraphBuilder>(Manager, Graph, Tree, IsNewGraph); break;
    case 1: B = std::make_unique<TParametricXYGraphBuilder>(Manager, Graph, Tree, IsNewGraph); break;
    case 2: B = std::make_unique<TPolarXYGraphBuilder>(Manager, Graph, Tree, IsNewGraph); break;
    case 3: B = std::make_unique<TImplicitXYGraphBuilder>(Manager, Graph, Tree, IsNewGraph); break;
    case 4: B = std::make_unique<TContourXYGraphBuilder>(Manager, Graph, Tree, IsNewGraph); break;
    case 5: B = std::make_unique<TInequalXYGraphBuilder>(Manager, Graph, Tree, IsNewGraph); break;
    case 6: B = std::make_unique<TFieldXYGraphBuilder>(Manager, Graph, Tree, IsNewGraph); break;
    case 12: B = std::make_unique<TDencityXYGraphBuilder>(Manager, Graph, Tree, IsNewGraph); break;
    default: throw EQuvexError(FormatMessage(msg::InvalidPlotKind, {Kind}));
  }
  B->Setup();
  return B;
}

}  // namespace qv
