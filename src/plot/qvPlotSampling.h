// The plot variables of a prepared expression bound to an array of reals while a builder
// samples it: the 2D and the 3D builders evaluate their items through one of these.
#pragma once

#include <vector>

#include "qvBuildContext.h"
#include "qvRealProgram.h"
#include "qvTables.h"

namespace qv {

// The items a plot expression draws, one series each: the elements of a list, or the
// expression itself.
std::vector<TNode*> ExpressionItems(TNode* Expr);

// Compiled expressions read the array directly; the binding also serves the parts of an
// expression that are walked as trees. Values are 64-bit reals.
class TPlotSampling {
 public:
  // Binds the first Variables (1 to 3) plot variables of Context for the sampling's lifetime.
  TPlotSampling(const TBuildContext& Context, int Variables);
  TPlotSampling(const TPlotSampling&) = delete;
  TPlotSampling& operator=(const TPlotSampling&) = delete;

  TRealProgram Compile(TNode* Expr) { return TRealProgram(Expr, FParams, &FValues); }
  void Set(double A) { FValues[0] = A; }
  void Set(double A, double B) {
    FValues[0] = A;
    FValues[1] = B;
  }
  void Set(double A, double B, double C) {
    FValues[0] = A;
    FValues[1] = B;
    FValues[2] = C;
  }
  // The value of a compiled expression at the current values; every few evaluations the front
  // end gets its turn and a stop asked for ends the build.
  double Value(TRealProgram& Program);

 private:
  TRealList FValues;
  TNode* FParams;
  TBindingScope FBinding;
  unsigned FEvaluations = 0;
};

}  // namespace qv
