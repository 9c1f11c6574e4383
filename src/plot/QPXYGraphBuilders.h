// The two-dimensional graph builders: one per plot kind, turning the prepared, evaluated plot
// expression into series of the graph control. A builder checks the shape of the expression
// when it is created (nothing changes on a malformed one), makes one series per item styled
// like the graph's old series at the same position (or from the palette), fills it from a
// sampler or, for the grid kinds, from a grid source lent for that call only, and finally
// removes the old series.
#pragma once

#include <memory>
#include <string>

#include "qvKernel.h"

namespace qv {

class TGraphManager;
class TQPXYGraph;
class TQPXYGraphSeries;
class TXYGridSeries;

class TQPXYGraphBuilder {
 public:
  TQPXYGraphBuilder(TGraphManager& AManager, TQPXYGraph& AGraph, TNode* ATree, bool IsNewGraph);
  virtual ~TQPXYGraphBuilder() = default;
  TQPXYGraphBuilder(const TQPXYGraphBuilder&) = delete;
  TQPXYGraphBuilder& operator=(const TQPXYGraphBuilder&) = delete;

  // Checks the expression's shape (raises on a malformed one); called once after construction.
  void Setup();
  // Builds all series; with IsNewGraph the graph keeps exactly the new ones.
  virtual TQPXYGraph* GetGraph();

 protected:
  virtual void FillSeries(TQPXYGraphSeries* Series) = 0;
  virtual TQPXYGraphSeries* BuildSeries(int Index);
  virtual int CountSeries() = 0;
  virtual void SetSeriesStyle(TQPXYGraphSeries* Series, int Index);
  TQPXYGraphSeries* NewSeries(int Index);
  // The series object of the plot kind, not yet attached.
  virtual TQPXYGraphSeries* CreateSeriesObject() = 0;
  virtual void SetSeriesExtent(TQPXYGraphSeries*) {}
  // The items of the expression, one series each; SelectItem sets the expression fields.
  virtual std::vector<TNode*> Items();
  virtual void SelectItem(TNode* Item) = 0;
  // Counts evaluations and raises the cancellation message when the user asked to stop.
  void CheckCancel();
  [[noreturn]] void FormatError(const char* Message, const char* PlotName) const;

  TGraphManager& FManager;
  TQPXYGraph& FGraph;
  int FOldSeriesCount;  // series of the graph before this builder added any
  int FSiblingCount = 0;
  int FSeriesIndex = 0;
  TNode* FExprTree;
  int FPlotKind;
  bool FIsNewGraph;
  unsigned FEvaluations = 0;
};

// Creates the builder of the current record's plot kind and checks the expression's shape.
// A kind without a 2D builder raises "Invalid plot kind: %d".
std::unique_ptr<TQPXYGraphBuilder> CreateXYGraphBuilder(TGraphManager& Manager, TQPXYGraph& Graph,
                                                        TNode* Tree, bool IsNewGraph);

}  // namespace qv
