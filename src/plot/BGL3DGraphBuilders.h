// The three-dimensional graph builders: one per plot kind, turning the prepared, evaluated plot
// expression into series of the 3D graph. As the 2D builders do, a builder checks the shape of
// the expression when it is created (nothing changes on a malformed one), makes one series per
// item styled like the graph's old series at the same position (or from the 3D preferences),
// fills it from a surface source lent for that one call, and finally takes the old series out.
// A finished series holds its values and nothing of its builder.
#pragma once

#include <memory>
#include <vector>

#include "qvBuildContext.h"
#include "qvKernel.h"

namespace qv {

class TBGLGraph;
class TBGLGraphSeries;

class T3DGraphBuilder {
 public:
  T3DGraphBuilder(const TBuildContext& Context, TBGLGraph& Graph, TNode* Tree, bool IsNewGraph);
  virtual ~T3DGraphBuilder() = default;
  T3DGraphBuilder(const T3DGraphBuilder&) = delete;
  T3DGraphBuilder& operator=(const T3DGraphBuilder&) = delete;

  // Checks the expression's shape (raises on a malformed one); called once after construction.
  void Setup();
  // Builds all series; with IsNewGraph the graph keeps exactly the new ones, the old ones go to
  // the context's Retired list (or are destroyed without one).
  TBGLGraph* GetGraph();

 protected:
  // The number of series the expression makes; raises on a malformed expression.
  virtual int CountSeries() = 0;
  // The items of the expression, one series each; SelectItem makes one the current item.
  virtual std::vector<TNode*> Items();
  virtual void SelectItem(TNode* Item) = 0;
  // The series object of the plot kind, not yet attached.
  virtual std::unique_ptr<TBGLGraphSeries> CreateSeriesObject() = 0;
  // The look of a series without an old series at its position, from the 3D preferences: each
  // class sets its own part, then the base's.
  virtual void SetSeriesStyle(TBGLGraphSeries& Series, int Index);
  // The parameter ranges of the current item's series.
  virtual void SetSeriesExtent(TBGLGraphSeries& Series) = 0;
  // Samples the current item into its series; the series is inside its update bracket.
  virtual void FillSeries(TBGLGraphSeries& Series) = 0;
  [[noreturn]] void FormatError(const char* Message, const char* PlotName) const;
  // The shape of parametric surfaces and space curves: a triple {fx, fy, fz} or a list of
  // triples. The number of triples, raising NeedsTriples with PlotName on another shape.
  int CountTriples(const char* PlotName) const;
  // The triples of that shape.
  std::vector<TNode*> Triples() const;

  const TBuildContext& FContext;
  TBGLGraph& FGraph;
  int FOldSeriesCount;  // series of the graph before this builder added any
  int FSiblingCount = 0;
  TNode* FExprTree;
  bool FIsNewGraph;

 private:
  TBGLGraphSeries& NewSeries(int Index);
  // A series that fails while it is filled is removed again: the graph never keeps a
  // half-built one.
  void BuildSeries(int Index);
  void RetireOldSeries();
};

// A builder of class TBuilder for one plot expression, its shape checked.
template <class TBuilder>
std::unique_ptr<T3DGraphBuilder> Make3DBuilder(const TBuildContext& C, TBGLGraph& G, TNode* T, bool New) {
  auto B = std::make_unique<TBuilder>(C, G, T, New);
  B->Setup();
  return B;
}

// The factories of the plot-kind table: each makes its builder and checks the expression.
// Kinds 7, 8 and 9: a height over (x, y), a radius over the angles (s, t), a radius over the
// angle and height (t, z).
std::unique_ptr<T3DGraphBuilder> CreateCartesianSurfaceBuilder(const TBuildContext& C, TBGLGraph& G, TNode* T,
                                                                bool New);
std::unique_ptr<T3DGraphBuilder> CreateSphericalSurfaceBuilder(const TBuildContext& C, TBGLGraph& G, TNode* T,
                                                                bool New);
std::unique_ptr<T3DGraphBuilder> CreateCylindricalSurfaceBuilder(const TBuildContext& C, TBGLGraph& G, TNode* T,
                                                                  bool New);
// Kind 10: {x, y, z} over u and v.
std::unique_ptr<T3DGraphBuilder> CreateParamSurfaceBuilder(const TBuildContext& C, TBGLGraph& G, TNode* T, bool New);
// Kind 14: a curve turned about the z axis.
std::unique_ptr<T3DGraphBuilder> CreateRevolutionBuilder(const TBuildContext& C, TBGLGraph& G, TNode* T, bool New);
// Kind 13: the surface f(x, y, z) = 0 of a relation or expression (BGLImplicit3DBuilder.cpp).
std::unique_ptr<T3DGraphBuilder> CreateImplicitSurfaceBuilder(const TBuildContext& C, TBGLGraph& G, TNode* T,
                                                               bool New);

}  // namespace qv
