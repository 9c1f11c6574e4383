/*
 * Splits a plot expression into the items it draws and binds one to three plot variables to a real
 * array while a builder samples them; each evaluation is counted so the front end is polled every
 * 256 calls.
 */
#include "qvPlotSampling.h"

#include "qvNodes.h"
#include "qvParser.h"

namespace qv {

namespace {
// Evaluations between two looks at the cancellation flag.
constexpr unsigned kCancelCheckInterval = 256;
}  // namespace

std::vector<TNode*> ExpressionItems(TNode* Expr) {
  if (!IsList(Expr)) return {Expr};
  std::vector<TNode*> Result;
  for (TCell* C = ArgsOf(Expr); C; C = C->FNext) Result.push_back(C->FElem);
  return Result;
}

TPlotSampling::TPlotSampling(const TBuildContext& Context, int Variables)
    : FValues(static_cast<size_t>(Variables)),
      FParams(Variables == 1   ? static_cast<TNode*>(Context.Variables[0])
              : Variables == 2 ? BuildChain({Context.Variables[0], Context.Variables[1]})
                               : BuildChain({Context.Variables[0], Context.Variables[1], Context.Variables[2]})),
      FBinding(FParams, &FValues) {}

double TPlotSampling::Value(TRealProgram& Program) {
  // The pre-increment makes the first poll fall on the 256th evaluation, not the first.
  if (++FEvaluations % kCancelCheckInterval == 0) PollProgress();
  return Program.Evaluate();
}

}  // namespace qv
