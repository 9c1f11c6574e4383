// The two-dimensional graph builders: one per plot kind, turning the prepared, evaluated plot
// expression into series of the graph control. A builder checks the shape of the expression
// when it is created (nothing changes on a malformed one), makes one series per item styled
// like the graph's old series at the same position (or from the palette), fills it, and finally
// removes the old series. A finished series holds its values and nothing of its builder.
#pragma once

#include <memory>
#include <vector>

#include "qvBuildContext.h"
#include "qvKernel.h"

namespace qv {

class TQPXYGraph;
class TQPXYGraphSeries;

class TQPXYGraphBuilder {
 public:
  TQPXYGraphBuilder(const TBuildContext& Context, TQPXYGraph& Graph, TNode* Tree, bool IsNewGraph);
  virtual ~TQPXYGraphBuilder() = default;
  TQPXYGraphBuilder(const TQPXYGraphBuilder&) = delete;
  TQPXYGraphBuilder& operator=(const TQPXYGraphBuilder&) = delete;

  // Checks the expression's shape (raises on a malformed one); called once after construction.
  void Setup();
  // Builds all series; with IsNewGraph the graph keeps exactly the new ones.
  TQPXYGraph* GetGraph();

 protected:
  // The number of series the expression makes; raises on a malformed expression.
  virtual int CountSeries() = 0;
  // The items of the expression, one series each; SelectItem makes one the current item.
  virtual std::vector<TNode*> Items();
  virtual void SelectItem(TNode* Item) = 0;
  // The series object of the plot kind, not yet attached.
  virtual TQPXYGraphSeries* CreateSeriesObject() = 0;
  // Styles Series from palette place Index (wrapping around the palette).
  virtual void SetSeriesStyle(TQPXYGraphSeries* Series, int Index);
  // The colour of palette place Index.
  TColor PaletteColor(int Index) const;
  // Fills the current item's series; the series is inside an update block.
  virtual void FillSeries(TQPXYGraphSeries* Series) = 0;
  TQPXYGraphSeries* NewSeries(int Index);
  [[noreturn]] void FormatError(const char* Message, const char* PlotName) const;

  const TBuildContext& FContext;
  TQPXYGraph& FGraph;
  int FOldSeriesCount;  // series of the graph before this builder added any
  int FSiblingCount = 0;
  TNode* FExprTree;
  bool FIsNewGraph;

 private:
  // A series that fails while it is filled is removed again: the graph never keeps a
  // half-built one.
  void BuildSeries(int Index);
};

// The colour Series is drawn in and a user chooses: its line pen's when it draws a line, else
// its series colour.
TColor DrawnColor(const TQPXYGraphSeries& Series);

// The factories of the plot-kind table: each makes its builder and checks the expression.
std::unique_ptr<TQPXYGraphBuilder> CreateExplicitBuilder(const TBuildContext& C, TQPXYGraph& G, TNode* T, bool New);
std::unique_ptr<TQPXYGraphBuilder> CreateParametricBuilder(const TBuildContext& C, TQPXYGraph& G, TNode* T, bool New);
std::unique_ptr<TQPXYGraphBuilder> CreatePolarBuilder(const TBuildContext& C, TQPXYGraph& G, TNode* T, bool New);
std::unique_ptr<TQPXYGraphBuilder> CreateImplicitBuilder(const TBuildContext& C, TQPXYGraph& G, TNode* T, bool New);
std::unique_ptr<TQPXYGraphBuilder> CreateContourBuilder(const TBuildContext& C, TQPXYGraph& G, TNode* T, bool New);
std::unique_ptr<TQPXYGraphBuilder> CreateRegionBuilder(const TBuildContext& C, TQPXYGraph& G, TNode* T, bool New);
std::unique_ptr<TQPXYGraphBuilder> CreateFieldBuilder(const TBuildContext& C, TQPXYGraph& G, TNode* T, bool New);
std::unique_ptr<TQPXYGraphBuilder> CreateDensityBuilder(const TBuildContext& C, TQPXYGraph& G, TNode* T, bool New);

}  // namespace qv
