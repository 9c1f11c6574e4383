// Kernel benchmarks.
//
// Numeric sampling: GetRealNumber of a prepared plot tree with the plot variable bound, on the
// fixed set of plot expressions, against the same functions as native C++ lambdas (the floor)
// and against muparser on the same formulas, all in this run. After the runs a table gives
// each expression's time per evaluation and the two ratios, with their geometric means.
// Counters: allocs_per_eval counts heap allocations per evaluation (a counting operator new).
//
// Also: parse and print throughput, collector time per 100,000 live nodes, symbolic
// evaluation throughput, D of large expressions, Table and Sum iterations, and Mandelbrot
// over a 400 × 400 grid.
#include <benchmark/benchmark.h>
#include <muParser.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "qvBuiltins.h"
#include "qvKernel.h"
#include "qvRealProgram.h"

// --- allocation counting ----------------------------------------------------------------------

static std::atomic<long long> GAllocations{0};

// Replaces the global allocator so every heap allocation in the process, benchmark library
// included, adds one to GAllocations; a zero-byte request asks malloc for one byte so it still
// returns a distinct pointer, and relaxed ordering is enough because only the total is read.
void* operator new(std::size_t Size) {
  GAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* P = std::malloc(Size ? Size : 1)) return P;
  throw std::bad_alloc();
}
// Both deletes free with std::free because every block comes from the malloc in the operator new
// above.
void operator delete(void* P) noexcept { std::free(P); }
void operator delete(void* P, std::size_t) noexcept { std::free(P); }

namespace {

using namespace qv;

// --- the plot expressions ----------------------------------------------------------------------

struct TPlotCase {
  // Name becomes the suffix of the registered benchmark names and the key TRatioReporter uses to
  // look up their times.
  const char* Name;
  const char* Kernel;  // the kernel's input
  const char* MuParser;
  // Takes (x, y); the one-variable cases ignore y.
  std::function<double(double, double)> Native;
  bool TwoParams = false;
  const char* Setup = nullptr;  // a definition the kernel input needs
  // Such cases also stay out of the geometric means in the summary.
  bool KeepCall = false;        // sample the call unevaluated (the user-function path)
};

// A function-local static built once and returned by reference, so the &C pointers handed to
// RegisterBenchmark stay valid for the whole run.
const std::vector<TPlotCase>& PlotCases() {
  static const std::vector<TPlotCase> Cases = {
      {"sin_x_x_plus_1", "Sin[x] x + 1", "sin(x)*x+1", [](double X, double) { return std::sin(X) * X + 1; }},
      {"cubic", "x^3 - 2 x + 1", "x^3-2*x+1", [](double X, double) { return X * X * X - 2 * X + 1; }},
      {"sqrt_1_minus_x2", "Sqrt[1 - x^2]", "sqrt(1-x^2)", [](double X, double) { return std::sqrt(1 - X * X); }},
      {"gauss_cos", "Exp[-x^2] Cos[5 x]", "exp(-x^2)*cos(5*x)",
       [](double X, double) { return std::exp(-X * X) * std::cos(5 * X); }},
      {"if_piecewise", "If[x < 0, -x, x^2]", "x<0 ? -x : x^2", [](double X, double) { return X < 0 ? -X : X * X; }},
      {"abs_sin_floor", "Abs[Sin[3 x]] + Floor[x]", "abs(sin(3*x))+floor(x)",
       [](double X, double) { return std::fabs(std::sin(3 * X)) + std::floor(X); }},
      {"user_function", "f[Sin[x]]", "(sin(x))^2+1",
       [](double X, double) { return std::sin(X) * std::sin(X) + 1; }, false, "f[x] := x^2 + 1"},
      {"user_function_call", "f[Sin[x]]", "(sin(x))^2+1",
       [](double X, double) { return std::sin(X) * std::sin(X) + 1; }, false, "f[x] := x^2 + 1", true},
      {"sin_x_cos_y", "Sin[x] Cos[y]", "sin(x)*cos(y)",
       [](double X, double Y) { return std::sin(X) * std::cos(Y); }, true},
  };
  return Cases;
}

// Sample points: a fixed sweep, so every evaluator sees the same arguments.
constexpr int kPoints = 1024;
double SampleX(int I) { return -0.99 + 1.98 * I / kPoints; }
// y goes from 0.5 down to about -0.9985 over the same sweep.
double SampleY(int I) { return 0.5 - 1.5 * I / kPoints; }

// The sampling path: the prepared tree compiled to a program (Compiled), or walked (tree).
void BM_KernelNumeric(benchmark::State& State, const TPlotCase* Case, bool Compiled) {
  TQuvexKernel K;
  // The Setup definition is evaluated first, so f is already defined when the input tree is built.
  if (Case->Setup) K.OutputForm(Case->Setup);
  TNode* Tree = K.Parser()->BuildExprTree(Case->Kernel);
  // Evaluating once before sampling means each sample reads the evaluated form; KeepCall skips
  // this so each sample goes through the user function call.
  if (!Case->KeepCall) Tree = Tree->Eval();
  // x and y are swapped for the iteration symbols, which PushBinding then ties to Values.
  Tree = K.ReplaceSymbol(Tree, K.XVar(), K.Iter1());
  Tree = K.ReplaceSymbol(Tree, K.YVar(), K.Iter2());
  K.SetReplacedTree(Tree);
  TRealList Values(2);
  TNode* Params = BuildChain({K.Iter1(), K.Iter2()});
  // After this binding, writing Values[0] and Values[1] changes what both the tree walk and the
  // program read.
  K.PushBinding(Params, &Values);
  TRealProgram Program(Tree, Params, &Values);
  // Read after all setup, so only allocations made during the timed loop count.
  long long Before = GAllocations.load();
  long long Evaluations = 0;
  int I = 0;
  for (auto _ : State) {
    Values[0] = SampleX(I);
    Values[1] = SampleY(I);
    I = (I + 1) % kPoints;
    benchmark::DoNotOptimize(Compiled ? Program.Evaluate() : Tree->GetRealNumber());
    ++Evaluations;
  }
  // max(1, ...) avoids a division by zero if the loop ran no iterations.
  State.counters["allocs_per_eval"] =
      static_cast<double>(GAllocations.load() - Before) / static_cast<double>(std::max(1LL, Evaluations));
  // Undoes the PushBinding above, once sampling is done.
  K.PopBinding();
}

void BM_Native(benchmark::State& State, const TPlotCase* Case) {
  int I = 0;
  for (auto _ : State) {
    // Samples before advancing I, so the native run sees the same argument sequence as the other
    // evaluators.
    benchmark::DoNotOptimize(Case->Native(SampleX(I), SampleY(I)));
    I = (I + 1) % kPoints;
  }
}

// Registered as floor so the muparser formula of abs_sin_floor resolves.
double MuFloor(double V) { return std::floor(V); }

void BM_MuParser(benchmark::State& State, const TPlotCase* Case) {
  mu::Parser P;
  double X = 0, Y = 0;
  // muparser reads x and y through these addresses, so assigning X and Y in the loop sets the next
  // evaluation's input.
  P.DefineVar("x", &X);
  P.DefineVar("y", &Y);
  P.DefineFun("floor", MuFloor);
  P.SetExpr(Case->MuParser);
  int I = 0;
  for (auto _ : State) {
    X = SampleX(I);
    Y = SampleY(I);
    I = (I + 1) % kPoints;
    benchmark::DoNotOptimize(P.Eval());
  }
}

// --- parse, print, collect, evaluate --------------------------------------------------------------

const std::vector<std::string>& Corpus() {
  static const std::vector<std::string> Inputs = {
      "Sin[x] x + 1", "f[x] := x^2 + 1", "Table[i^2, {i, 10}]", "{1, 2, 3} + {4, 5, 6}",
      "D[Sin[x]^2 Cos[x], x]", "If[x < 0, -x, x^2]", "a = b = c", "Sum[1/i^2, {i, 100}]",
      "Map[Function[u, u^2], {a, b, c}]", "x^3 - 2 x + 1 == 0 && y > 2", "{{1, 2}, {3, 4}}[[2, 1]]",
      "With[{y = 2}, y + 1]", "(* comment *) Exp[-x^2] Cos[5 x]", "Which[x < 0, -1, x < 1, 0, True, 1]",
  };
  return Inputs;
}

// Nodes of a tree, counting shared nodes each time they are reached.
long long CountNodes(TNode* N) {
  // An atom counts 1; a cell chain counts each cell plus its element, so a chain of three cells
  // holding atoms counts 3 × (1 + 1) = 6.
  if (!IsCell(N)) return 1;
  long long Count = 0;
  for (TCell* C = static_cast<TCell*>(N); C; C = C->FNext) Count += 1 + CountNodes(C->FElem);
  return Count;
}

// Nodes sums over all iterations; kIsRate divides it by the elapsed time to give nodes per second.
void BM_ParsePrint(benchmark::State& State) {
  TQuvexKernel K;
  long long Nodes = 0;
  for (auto _ : State) {
    for (const std::string& S : Corpus()) {
      TNode* Tree = K.Parser()->BuildExprTree(S);
      benchmark::DoNotOptimize(Tree->InputForm());
      Nodes += CountNodes(Tree);
    }
    // Collection runs with the clock paused, so only parsing and printing are timed.
    State.PauseTiming();
    K.CollectIfDue();
    State.ResumeTiming();
  }
  State.counters["nodes_per_s"] = benchmark::Counter(static_cast<double>(Nodes), benchmark::Counter::kIsRate);
}

void BM_Collect100k(benchmark::State& State) {
  TQuvexKernel K;
  // 100,000 live nodes reachable from a symbol: a list of 25,000 sums x + i.
  K.OutputForm("big = 0");
  TCellList L;
  L.AddNode(Sys().List);
  for (int I = 0; I < 25000; ++I)
    L.AddNode(BuildChain({Sys().Plus, K.XVar(), TConstant::CreateInt(I)}));
  // Making the list big's value keeps all 25,000 sums reachable, so each collection must keep
  // them.
  static_cast<TSymbol*>(K.Parser()->GetSymbol("big"))->SetValue(L.Head());
  // One untimed collection first clears the setup's garbage, so the timed collections find only
  // live nodes.
  K.Parser()->GarbageCollect();
  for (auto _ : State) benchmark::DoNotOptimize(K.Parser()->GarbageCollect());
  State.counters["live_nodes"] = K.NodesCount();
}

void BM_OutputForm(benchmark::State& State) {
  TQuvexKernel K;
  K.OutputForm("f[x] := x^2 + 1");
  const std::vector<std::string> Inputs = {
      "f[3] + f[a]", "Table[f[i], {i, 20}]", "D[x^3 Sin[x], x]", "{1, 2, 3} {4, 5, 6}",
      "If[2 > 1, Sqrt[2], 0]", "Sum[i^2, {i, 50}]", "Map[f, {a, b, c}]", "Max[3, 1, 4, 1, 5]",
  };
  long long Count = 0;
  for (auto _ : State) {
    for (const std::string& S : Inputs) benchmark::DoNotOptimize(K.OutputForm(S));
    Count += static_cast<long long>(Inputs.size());
    State.PauseTiming();
    K.CollectIfDue();
    State.ResumeTiming();
  }
  State.counters["inputs_per_s"] = benchmark::Counter(static_cast<double>(Count), benchmark::Counter::kIsRate);
}

// D of nested products and powers of depth 8.
std::string NestedExpression(int Depth) {
  // Depth 1 gives "(Sin[x] (x + 2))" and depth 2 "((Sin[x] (x + 2)))^3"; odd depths use Inner
  // twice, so depth 8 has x appearing 16 times.
  if (Depth == 0) return "x";
  std::string Inner = NestedExpression(Depth - 1);
  return Depth % 2 ? "(Sin[" + Inner + "] (" + Inner + " + 2))" : "(" + Inner + ")^3";
}

void BM_DeriveDepth8(benchmark::State& State) {
  TQuvexKernel K;
  std::string Input = "D[" + NestedExpression(8) + ", x]";
  for (auto _ : State) {
    // The input is parsed anew each iteration, so parsing is timed along with D.
    benchmark::DoNotOptimize(K.Parser()->BuildExprTree(Input)->Eval());
    State.PauseTiming();
    K.GarbageCollect();
    State.ResumeTiming();
  }
}

void BM_TableIterations(benchmark::State& State) {
  TQuvexKernel K;
  TNode* Tree = K.Parser()->BuildExprTree("Table[i j, {i, 256}, {j, 256}]");
  for (auto _ : State) {
    benchmark::DoNotOptimize(Tree->Eval());
    State.PauseTiming();
    K.SetReplacedTree(Tree);
    K.GarbageCollect();
    State.ResumeTiming();
  }
  // One Eval of the Table runs 256 × 256 = 65,536 body evaluations, so the rate counts those
  // rather than benchmark iterations.
  State.counters["iterations_per_s"] = benchmark::Counter(
      256.0 * 256.0 * static_cast<double>(State.iterations()), benchmark::Counter::kIsRate);
}

void BM_SumIterations(benchmark::State& State) {
  TQuvexKernel K;
  TNode* Tree = K.Parser()->BuildExprTree("Sum[i^2 + 1, {i, 256}]");
  K.SetReplacedTree(Tree);
  for (auto _ : State) {
    benchmark::DoNotOptimize(Tree->Eval());
    State.PauseTiming();
    K.GarbageCollect();
    State.ResumeTiming();
  }
  State.counters["iterations_per_s"] =
      benchmark::Counter(256.0 * static_cast<double>(State.iterations()), benchmark::Counter::kIsRate);
}

void BM_Mandelbrot400(benchmark::State& State) {
  TQuvexKernel K;
  TNode* Tree = K.Parser()->BuildExprTree("Mandelbrot[x, y, 50]");
  Tree = K.ReplaceSymbol(K.ReplaceSymbol(Tree, K.XVar(), K.Iter1()), K.YVar(), K.Iter2());
  K.SetReplacedTree(Tree);
  TRealList Values(2);
  K.PushBinding(BuildChain({K.Iter1(), K.Iter2()}), &Values);
  for (auto _ : State) {
    for (int J = 0; J < 400; ++J)
      for (int I = 0; I < 400; ++I) {
        // I = 0 gives -2 and I = 399 gives 1; y spans -1.5 to 1.5, so the grid covers [-2, 1] ×
        // [-1.5, 1.5].
        Values[0] = -2 + 3.0 * I / 399;
        Values[1] = -1.5 + 3.0 * J / 399;
        benchmark::DoNotOptimize(Tree->GetRealNumber());
      }
  }
  // 160,000 = 400 × 400 evaluations per benchmark iteration.
  State.counters["evals_per_s"] =
      benchmark::Counter(160000.0 * static_cast<double>(State.iterations()), benchmark::Counter::kIsRate);
  K.PopBinding();
}

// --- the summary of the numeric sampling benchmarks ---------------------------------------------

class TRatioReporter : public benchmark::ConsoleReporter {
 public:
  // Records each run's adjusted real time under its benchmark name before the console output; a
  // repeated name keeps the last time.
  void ReportRuns(const std::vector<Run>& Runs) override {
    for (const Run& R : Runs) FTimes[R.benchmark_name()] = R.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(Runs);
  }
  void PrintSummary() const {
    std::printf("\nNumeric sampling, ns per evaluation: the compiled program (kernel), the tree walk,\n"
                "muparser and native code; ratios of kernel to muparser and to native\n");
    std::printf("%-22s %10s %10s %10s %10s %12s %12s\n", "expression", "kernel", "tree", "muparser", "native",
                "vs muparser", "vs native");
    double LogMu = 0, LogNative = 0;
    int N = 0;
    for (const TPlotCase& C : PlotCases()) {
      // A missing benchmark, for instance one left out by a filter, yields NaN, which prints as
      // nan in its column.
      auto Get = [&](const char* Prefix) {
        auto It = FTimes.find(std::string(Prefix) + C.Name);
        return It == FTimes.end() ? NAN : It->second;
      };
      double Kernel = Get("kernel/"), Tree = Get("tree/"), Mu = Get("muparser/"), Native = Get("native/");
      // Rows without a kernel time are skipped entirely.
      if (std::isnan(Kernel)) continue;
      std::printf("%-22s %10.1f %10.1f %10.1f %10.1f %12.2f %12.2f\n", C.Name, Kernel, Tree, Mu, Native,
                  Kernel / Mu, Kernel / Native);
      if (C.KeepCall) continue;  // the geometric means cover the prepared (evaluated) trees
      // The geometric mean is exp of the mean log ratio: ratios 2 and 8 give exp((ln 2 + ln 8) /
      // 2) = 4.
      LogMu += std::log(Kernel / Mu);
      LogNative += std::log(Kernel / Native);
      ++N;
    }
    if (N > 0)
      std::printf("geometric mean of %d prepared trees: %.2f x muparser, %.2f x native\n", N,
                  std::exp(LogMu / N), std::exp(LogNative / N));
  }

 private:
  std::map<std::string, double> FTimes;
};

}  // namespace

int main(int argc, char** argv) {
  for (const TPlotCase& C : PlotCases()) {
    // Each case gets four benchmarks: kernel/ runs the compiled program, tree/ the tree walk, then
    // muparser/ and native/; TRatioReporter looks up these prefixes.
    benchmark::RegisterBenchmark((std::string("kernel/") + C.Name).c_str(), BM_KernelNumeric, &C, true);
    benchmark::RegisterBenchmark((std::string("tree/") + C.Name).c_str(), BM_KernelNumeric, &C, false);
    benchmark::RegisterBenchmark((std::string("muparser/") + C.Name).c_str(), BM_MuParser, &C);
    benchmark::RegisterBenchmark((std::string("native/") + C.Name).c_str(), BM_Native, &C);
  }
  benchmark::RegisterBenchmark("parse_print", BM_ParsePrint);
  benchmark::RegisterBenchmark("collect_100k_live", BM_Collect100k);
  benchmark::RegisterBenchmark("output_form", BM_OutputForm);
  benchmark::RegisterBenchmark("derive_depth8", BM_DeriveDepth8);
  benchmark::RegisterBenchmark("table_256x256", BM_TableIterations);
  benchmark::RegisterBenchmark("sum_256", BM_SumIterations);
  benchmark::RegisterBenchmark("mandelbrot_400x400", BM_Mandelbrot400)->Unit(benchmark::kMillisecond);
  // Initialize runs after registration, so its filter flags apply to all the benchmarks registered
  // above.
  benchmark::Initialize(&argc, argv);
  TRatioReporter Reporter;
  benchmark::RunSpecifiedBenchmarks(&Reporter);
  // Runs last because FTimes is filled only as ReportRuns receives each result.
  Reporter.PrintSummary();
  benchmark::Shutdown();
  return 0;
}
