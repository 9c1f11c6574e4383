// Collections during an evaluation: the evaluator's safe points collect when the nodes created
// since the last collection outnumber those it left alive, with the nodes the evaluation holds
// on the machine stack as roots.
#include <cstdlib>

#include "KernelTest.h"

namespace qv::test {
namespace {

// Collecting at every safe point makes the long rows far too slow: they shrink under it.
bool StressCollecting() { return std::getenv("QUVEX_STRESS_GC") != nullptr; }

constexpr const char* kFib = "fib[n] := If[n < 2, n, fib[n - 1] + fib[n - 2]]";

class CollectTest : public KernelTest {
 protected:
  // A node store far smaller than what the rows create in all (fib[27] alone makes about
  // twenty million nodes), though ample for what each keeps alive.
  void SetSmallBudget(size_t Nodes) { K.Parser()->SetNodeBudget(static_cast<size_t>(K.NodesCount()) + Nodes); }
};

// Found by using the sheet: fib[27] ended with "メモリが不足しました (20000000個のセルを使用中)".
TEST_F(CollectTest, LongEvaluationsWithLittleLiveDataRunInASmallNodeStore) {
  K.OutputForm(kFib);
  SetSmallBudget(4 * kMinCollectGap);
  const bool Stress = StressCollecting();
  const TRow Rows[] = {
      {Stress ? "fib[15]" : "fib[27]", Stress ? "610" : "196418"},
      {"i = 0; s = 0; While[i < 5000, i = i + 1; s = s + i^2]; s", "41679167500"},
      {Stress ? "Sum[Sum[j k, {j, 20}], {k, 20}]" : "Sum[Sum[j k, {j, 250}], {k, 250}]",
       Stress ? "44100" : "984390625"},
      {"Last[Table[Sum[j, {j, k}], {k, 250}]]", "31375"},
      {"Apply[Plus, Map[Function[u, fib[u]], Table[k, {k, 12}]]]", "376"},
  };
  for (const TRow& R : Rows) EXPECT_EQ(Out(R.Input), R.Expected) << "input: " << R.Input;
  // Between evaluations everything but the definitions goes.
  K.GarbageCollect();
  EXPECT_LT(K.NodesCount(), 2000);
}

// Every built-in that holds nodes in its locals while it evaluates more (a list being built,
// an accumulator, the function being mapped, the iterator's old value) keeps them through a
// collection at every safe point; AddressSanitizer reports any node freed too early.
TEST_F(CollectTest, CollectionsAtEverySafePointKeepEveryNodeInUse) {
  K.OutputForm(kFib);
  K.OutputForm("g[x] := {x, x + 1}");
  K.Parser()->SetStressCollect(true);
  SetSmallBudget(30000);  // fib[15] alone creates more: the collections run
  Check({
      {"Table[{i, i^2}, {i, 3}]", "{{1 , 1} , {2 , 4} , {3 , 9}}"},
      {"Table[i + j, {i, 2}, {j, 3}]", "{{2 , 3 , 4} , {3 , 4 , 5}}"},
      {"Sum[i^2, {i, 10}] + Product[i, {i, 6}]", "1105"},
      {"Map[Function[x, {x, x^2}], {1, 2, 3}]", "{{1 , 1} , {2 , 4} , {3 , 9}}"},
      {"Apply[Plus, Table[fib[i], {i, 10}]]", "143"},
      {"a = {0}; i = 0; While[i < 20, i = i + 1; a = Append[a, i^2]]; {a[[2]], a[[21]]}", "{1 , 400}"},
      {"With[{u = 1 + 1, w = {1, 2}}, w u]", "{2 , 4}"},
      {"Which[1 > 2, 0, 2 > 1, {1, 2} + {3, 4}]", "{4 , 6}"},
      {"Join[g[1], g[2], g[3]]", "{1 , 2 , 2 , 3 , 3 , 4}"},
      {"Flatten[Table[{i, {i}}, {i, 3}]]", "{1 , 1 , 2 , 2 , 3 , 3}"},
      {"Reverse[Rest[Table[i, {i, 5}]]]", "{5 , 4 , 3 , 2}"},
      {"Thread[h[{1, 2}, {3, 4}]]", "{h[1 , 3] , h[2 , 4]}"},
      {"D[x^3 + Sin[x], x]", "3 x^2 + 1 Cos[x]"},
      {"Last[Timing[fib[15]]]", "610"},
      {"{1, 2} + Table[k, {k, 2}]", "{2 , 4}"},
      {"N[{Sin[Pi/6], Pi}]", "{0.5 , 3.14159265358979}"},
      {"i = 7; Table[i, {i, 2}]; i", "7"},
  });
}

// What only a C++ local holds is on the stack, and so survives a collection during an
// evaluation; an explicit collection between evaluations is exact and frees it.
TEST_F(CollectTest, NodesHeldOnTheStackSurviveCollectionsDuringEvaluation) {
  if (StressCollecting()) GTEST_SKIP() << "the collection after each input frees what only the test holds";
  K.Parser()->SetStressCollect(true);
  TNode* Held = K.Parser()->BuildExprTree("{p, q + 1}");
  EXPECT_EQ(Out("Sum[i, {i, 100}]"), "5050");
  EXPECT_EQ(Held->FullForm(), "List[p, Plus[q, 1]]");
  K.Parser()->SetStressCollect(false);
  const int Before = K.NodesCount();
  EXPECT_GT(K.GarbageCollect(), 0);
  EXPECT_LT(K.NodesCount(), Before);
}

// A graph build evaluates its trees itself and keeps nodes in its own objects: there, as in
// every evaluation outside the facade's OutputForm, nothing is collected until it ends.
TEST_F(CollectTest, EvaluationsOutsideTheSheetNeverCollect) {
  K.Parser()->SetStressCollect(true);
  TQuvexKernel::TBusyScope Busy(K);
  TNode* Tree = K.Parser()->BuildExprTree("Last[Last[Table[k^2 + l, {k, 30}, {l, 40}]]]");
  const int Before = K.NodesCount();
  EXPECT_EQ(Tree->Eval()->Name(), "940");
  EXPECT_GT(K.NodesCount(), Before + 1000);
  EXPECT_EQ(K.GetValue("Sum[k, {k, 100}]"), 5050);
  EXPECT_GT(K.NodesCount(), Before + 1000);
}

// Live data that really is large still ends with the message, and a stop still stops.
TEST_F(CollectTest, LargeLiveDataStillRunsOutOfCells) {
  // Under stress every safe point visits the whole table so far: a small one serves.
  const bool Stress = StressCollecting();
  SetSmallBudget(Stress ? 5000 : 300000);
  EXPECT_TRUE(Out(Stress ? "Table[{k, l}, {k, 40}, {l, 40}];" : "Table[{k, l}, {k, 256}, {l, 256}];")
                  .rfind("!メモリが不足しました", 0) == 0);
  K.GarbageCollect();
  EXPECT_EQ(Out("Last[Last[Table[{k, l}, {k, 25}, {l, 25}]]]"), "{25 , 25}");
}

}  // namespace
}  // namespace qv::test
