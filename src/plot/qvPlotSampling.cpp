#include "qvPlotSampling.h"

#include "qvBuiltins.h"
#include "qvNodes.h"
#include "qvParser.h"
#include "qvPlotMessages.h"

#include <utility>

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

TNode* RelationToExpression(TNode* Item, bool& Ordering) {
  Ordering = false;
  if (!IsCell(Item)) return Item;
  TNode* Head = HeadOf(Item);
  const TSystemSymbols& S = Sys();
  TCell* Args = ArgsOf(Item);
  if (Head == S.NotEq) TNode::Error(msg::NotEqualNotAllowed);
  Ordering = Head == S.Less || Head == S.LessEq || Head == S.Greater || Head == S.GreaterEq;
  if ((Head != S.Eq && !Ordering) || ChainLength(Args) < 2) TNode::Error(msg::NoRelation);
  TNode* Lhs = Args->FElem;
  TNode* Rhs = Args->FNext->FElem;
  if (Head == S.Greater || Head == S.GreaterEq) std::swap(Lhs, Rhs);
  return BuildChain({S.Plus, Rhs, Negate(Lhs)});
}

namespace {

TNode* PlotParams(const TBuildContext& Context, int Variables) {
  if (Variables == 1) return Context.Variables[0];
  if (Variables == 2) return BuildChain({Context.Variables[0], Context.Variables[1]});
  return BuildChain({Context.Variables[0], Context.Variables[1], Context.Variables[2]});
}

}  // namespace

TPlotSampling::TPlotSampling(const TBuildContext& Context, int Variables)
    : FValues(static_cast<size_t>(Variables)), FParams(PlotParams(Context, Variables)),
      FBinding(FParams, &FValues) {}

double TPlotSampling::Value(TRealProgram& Program) {
  if (++FEvaluations % kCancelCheckInterval == 0) PollProgress();
  return Program.Evaluate();
}

}  // namespace qv
