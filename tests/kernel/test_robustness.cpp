// No input may crash the kernel or exhaust the stack: deep nesting, long lists, random bytes,
// self-applying functions, and long runs of inputs.
#include <chrono>
#include <random>
#include <thread>

#include "KernelTest.h"
#include "qvRealProgram.h"

namespace qv::test {
namespace {

class RobustnessTest : public KernelTest {
 protected:
  static std::string Repeat(const std::string& S, int N) {
    std::string Out;
    Out.reserve(S.size() * static_cast<size_t>(N));
    for (int i = 0; i < N; ++i) Out += S;
    return Out;
  }
  static bool StartsWith(const std::string& S, const std::string& Prefix) { return S.rfind(Prefix, 0) == 0; }
};

TEST_F(RobustnessTest, DeepNestingInTheParserEndsInAMessage) {
  const int N = 100000;
  const std::string Inputs[] = {
      Repeat("(", N) + "1" + Repeat(")", N), Repeat("{", N) + "1" + Repeat("}", N),
      Repeat("f[", N) + "1" + Repeat("]", N), Repeat("-", N) + "x", Repeat("!", N) + "x",
      Repeat("a = ", N) + "1", Repeat("x^", N) + "2", Repeat("+", N) + "1",
      Repeat("(", N),
  };
  for (const std::string& Input : Inputs) EXPECT_EQ(Out(Input), "!式の入れ子が深すぎます") << Input.substr(0, 20);
  // A statement sequence does not swallow the nesting error as an empty statement.
  EXPECT_EQ(Out("a; " + Repeat("(", N) + ")"), "!式の入れ子が深すぎます");
  // Moderate nesting is fine.
  EXPECT_EQ(Out(Repeat("(", 500) + "1 + 2" + Repeat(")", 500)), "3");
  EXPECT_EQ(Out(Repeat("{", 500) + "1" + Repeat("}", 500)), Repeat("{", 500) + "1" + Repeat("}", 500));
}

TEST_F(RobustnessTest, LongListsAndSumsAreIterative) {
  std::string List = "{";
  for (int i = 0; i < 200000; ++i) List += (i ? ",1" : "1");
  List += "}";
  std::string Printed = Out(List);
  EXPECT_EQ(Printed.size(), 200000 + 3 * 199999 + 2);
  std::string Sum = "0";
  for (int i = 0; i < 200000; ++i) Sum += "+1";
  EXPECT_EQ(Out(Sum), "200000");
  K.OutputForm("big = " + List + ";");
  EXPECT_EQ(Out("ByteCount[big]"), std::to_string(200001 * 20 + 28 + 200000 * 28));
  EXPECT_EQ(Out("big[[-1]] + Apply[Plus, big]"), "200001");
  K.GarbageCollect();
}

TEST_F(RobustnessTest, RandomBytesEndInAMessageOrAResult) {
  std::mt19937 Random(7);
  std::string Bytes(1 << 20, '\0');
  for (char& C : Bytes) C = static_cast<char>(Random());
  std::string R = Out(Bytes);
  EXPECT_FALSE(R.empty());
  // Printable noise too: many short inputs.
  const std::string Alphabet = "x1+-*/^()[]{},;=:!<>&|. \n";
  for (int i = 0; i < 2000; ++i) {
    std::string S;
    for (int k = 0; k < 40; ++k) S += Alphabet[Random() % Alphabet.size()];
    Out(S);
  }
  K.GarbageCollect();
}

TEST_F(RobustnessTest, RunawayEvaluationEndsInAMessage) {
  const TRow Rows[] = {
      {"Function[x, x[x]][Function[x, x[x]]]", "!Function[x , x[x]] が 4097回呼ばれました。"},
      {"g[n] := g[n + 1] + 1; g[1]", "!g が 257回呼ばれました。再帰が深すぎます。"},
      {"p[n] := q[n]; q[n] := p[n]; p[1]", "!p が 257回呼ばれました。再帰が深すぎます。"},
  };
  for (const TRow& R : Rows) {
    std::string Got = Out(R.Input);
    EXPECT_TRUE(StartsWith(Got, R.Expected)) << R.Input << " gave " << Got;
    EXPECT_NE(Got.find("再帰が深すぎます"), std::string::npos) << R.Input << " gave " << Got;
  }
  // Nothing of the failed evaluations is left counting.
  EXPECT_EQ(Out("g[x] := 1; g[1]"), "1");
}

TEST_F(RobustnessTest, DeepDataEndsInMessages) {
  // Data nested far deeper than anything typed: built directly.
  TNode* Deep = K.Iter1();
  for (int i = 0; i < 300000; ++i) Deep = BuildChain({Sys().Sin, Deep});
  K.SetReplacedTree(Deep);
  std::string Real = ErrorOfReal(Deep, 1.0);
  EXPECT_NE(Real.find("再帰が深すぎます"), std::string::npos) << Real;
  TNode* DeepSum = K.Iter1();
  for (int i = 0; i < 300000; ++i) DeepSum = BuildChain({Sys().Plus, DeepSum, Sys().One});
  K.SetReplacedTree(BuildChain({Sys().List, Deep, DeepSum}));
  EXPECT_THROW(DeepSum->HasDiscont(K.Iter1(), 0, 1), EQuvexError);
  EXPECT_THROW(Deep->InputForm(), EQuvexError);
  EXPECT_THROW(Deep->FullForm(), EQuvexError);
  EXPECT_THROW(Deep->Eval(), EQuvexError);
  EXPECT_THROW(SameExpr(Deep, BuildChain({Sys().Sin, Deep})), EQuvexError);
  EXPECT_THROW(OccursIn(K.XVar(), Deep), EQuvexError);
  EXPECT_THROW(K.ReplaceSymbol(Deep, K.Iter1(), K.XVar()), EQuvexError);
  EXPECT_THROW(Deep->Derive(static_cast<TSymbol*>(K.Iter1())), EQuvexError);
  K.OutputForm("deep = 0");
  static_cast<TSymbol*>(K.Parser()->GetSymbol("deep"))->SetValue(Deep);
  EXPECT_THROW(K.OutputForm("ByteCount[deep]"), EQuvexError);
  std::vector<std::string> Defs;
  EXPECT_THROW(K.GetUserDefinedStrings(&Defs), EQuvexError);
  K.SetReplacedTree(nullptr);
  K.OutputForm("deep =.");
  // A value that grows with every input stops growing with a message, never a crash.
  K.OutputForm("a = 1");
  std::string Last;
  for (int i = 0; i < 30000 && Last.empty(); ++i) {
    try {
      K.OutputForm("a = f[f[f[f[f[f[f[f[f[f[a]]]]]]]]]];");
    } catch (const EQuvexError& E) {
      Last = E.what();
    }
  }
  EXPECT_NE(Last.find("再帰が深すぎます"), std::string::npos) << Last;
  K.GarbageCollect();
}

TEST_F(RobustnessTest, LongLoopsStopWhenCancelled) {
  std::thread Stopper([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    TQuvexParser::CancelRequested = true;
  });
  EXPECT_EQ(Out("Table[i = 0; While[i < 10000, i = i + 1], {j, 256}, {k, 256}]"), "!キャンセルされました");
  Stopper.join();
  TQuvexParser::CancelRequested = false;
  EXPECT_EQ(Out("1 + 1"), "2");
}

// Points inside the sets run the full count of about two billion steps: seconds for one value.
// The request must end the loop itself: the application never completes (no progress report
// with its name), where a check after it would only have come once the count was done. Within
// the loop the front end gets its turns (reports without a name), so a window can see the stop.
TEST_F(RobustnessTest, EscapeTimeLoopsStopWhenCancelled) {
  for (const char* Input : {"Mandelbrot[0, 0, 2000000000]", "Julia[0, 0, 0, 0, 2000000000]"}) {
    std::vector<std::string> Completed;
    int Polls = 0;
    TSwitchScope Progress(K.Parser()->OnProgress, [&](const std::string& Name) {
      if (Name.empty())
        ++Polls;
      else
        Completed.push_back(Name);
    });
    std::thread Stopper([] {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      TQuvexParser::CancelRequested = true;
    });
    EXPECT_EQ(Out(Input), "!キャンセルされました") << Input;
    Stopper.join();
    TQuvexParser::CancelRequested = false;
    EXPECT_TRUE(Completed.empty()) << Input << " completed " << Completed.front();
    EXPECT_GT(Polls, 0) << Input;
  }
  EXPECT_EQ(Out("Mandelbrot[0, 0, 10]"), "0");
}

// Sampling has no check between applications as Eval has: each long numeric loop checks on its
// own. The request is made before the value is asked for, so only such a check can stop it.
TEST_F(RobustnessTest, LongNumericLoopsStopWhenCancelled) {
  K.OutputForm("f[n] := If[n > 0, f[n - 1] + f[n - 1], 0]");  // 2^n calls
  struct TCase {
    const char* Input;
    double X;
  } Cases[] = {
      {"Mandelbrot[x, 0, 2000000000]", 0}, {"Julia[x, 0, 0, 0, 2000000000]", 0},
      {"BesselJ[10^7, x]", 1.5e7},         {"BesselY[10^7, x]", 1.5e7},
      {"f[x]", 24},
  };
  for (const TCase& C : Cases) {
    TNode* Tree = Unevaluated(C.Input);
    TQuvexParser::CancelRequested = true;
    EXPECT_EQ(ErrorOfReal(Tree, C.X), "キャンセルされました") << C.Input;
    TQuvexParser::CancelRequested = false;
  }
  // The compiled program leaves the fractal to the tree, and so stops too.
  TNode* Tree = Prepared("Mandelbrot[x, 0, 2000000000] + 1");
  TRealList Values{0};
  TBindingScope Scope(K.Iter1(), &Values);
  TRealProgram Program(Tree, K.Iter1(), &Values);
  ASSERT_TRUE(Program.Compiled());
  TQuvexParser::CancelRequested = true;
  std::string Message = "no error";
  try {
    Program.Evaluate();
  } catch (const EQuvexError& E) {
    Message = E.what();
  }
  TQuvexParser::CancelRequested = false;
  EXPECT_EQ(Message, "キャンセルされました");
  EXPECT_EQ(At(Prepared("Mandelbrot[x, 0, 100]"), 0.5), 96);
}

TEST_F(RobustnessTest, NodeBudgetEndsHugeTablesWithAMessage) {
  K.Parser()->SetNodeBudget(K.NodesCount() + 300000);
  EXPECT_TRUE(StartsWith(Out("Table[1, {i, 256}, {j, 256}, {k, 256}, {l, 256}]"), "!メモリが不足しました"));
  K.GarbageCollect();
  EXPECT_LT(K.NodesCount(), 10000);
  EXPECT_EQ(Out("1 + 1"), "2");
}

TEST_F(RobustnessTest, ManyInputsKeepTheNodeCountBounded) {
  int Peak = 0;
  for (int i = 0; i < 100000; ++i) {
    K.OutputForm(i % 2 ? "x = Table[j^2, {j, 10}]" : "f[u] := u + " + std::to_string(i));
    K.CollectIfDue();
    Peak = std::max(Peak, K.NodesCount());
  }
  EXPECT_LT(Peak, K.Parser()->MarkedCellCount() + 1200);
}

}  // namespace
}  // namespace qv::test
