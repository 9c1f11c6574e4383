// The kernel-wide switches of a context: set for a while by a scope that restores them on every
// exit, and back at their defaults in every new context. Random draws from the context's own
// generator.
#include <functional>

#include "KernelTest.h"

namespace qv::test {
namespace {

class SwitchesTest : public KernelTest {
 protected:
  struct TSwitch {
    const char* Name;
    bool TQuvexParser::*Field;
    std::function<std::string()> Probe;  // something the program does differently when set
  };
  std::vector<TSwitch> Switches() {
    return {
        {"UseWithParen", &TQuvexParser::UseWithParen, [this] { return Tree("f(x)"); }},
        {"SkipRealCheck", &TQuvexParser::SkipRealCheck, [this] { return ErrorOfReal(Prepared("Sqrt[x]"), -1); }},
        {"PrintParseableNumbers", &TQuvexParser::PrintParseableNumbers,
         [this] { return Tree("100000000000000000000.0"); }},
    };
  }
  // The switch of the current context (InitializeParser replaces the context).
  bool& Field(const TSwitch& S) { return K.Parser()->*S.Field; }
};

TEST_F(SwitchesTest, AScopeRestoresTheSwitchOnEveryExit) {
  for (const TSwitch& S : Switches()) {
    SCOPED_TRACE(S.Name);
    const bool Default = Field(S);
    const std::string Unset = S.Probe();
    {
      TSwitchScope Scope(Field(S), !Default);
      EXPECT_NE(S.Probe(), Unset);
    }
    EXPECT_EQ(S.Probe(), Unset);

    // An error raised while the switch is set leaves through the scope.
    try {
      TSwitchScope Scope(Field(S), !Default);
      K.OutputForm("1 +");
      ADD_FAILURE() << "no error";
    } catch (const EQuvexError&) {
    }
    EXPECT_EQ(Field(S), Default);
    EXPECT_EQ(S.Probe(), Unset);

    // Nested scopes restore in reverse order.
    {
      TSwitchScope Outer(Field(S), !Default);
      {
        TSwitchScope Inner(Field(S), Default);
        EXPECT_EQ(S.Probe(), Unset);
      }
      EXPECT_NE(S.Probe(), Unset);
    }
    EXPECT_EQ(S.Probe(), Unset);
  }
}

TEST_F(SwitchesTest, ANewContextStartsFromTheDefaults) {
  const std::vector<TSwitch> All = Switches();
  std::vector<std::string> Unset;
  for (const TSwitch& S : All) Unset.push_back(S.Probe());
  int Progress = 0;
  // Switches left set by hand, as a failed caller might leave them, stay with their context.
  for (const TSwitch& S : All) Field(S) = !Field(S);
  K.Parser()->OnProgress = [&](const std::string&) { ++Progress; };
  K.InitializeParser();
  for (size_t i = 0; i < All.size(); ++i) EXPECT_EQ(All[i].Probe(), Unset[i]) << All[i].Name;
  EXPECT_EQ(Out("Sin[0] + 1"), "1");
  EXPECT_EQ(Progress, 0);
}

TEST_F(SwitchesTest, ACancelRequestOutlivesTheContext) {
  // A Ctrl-C that arrives while the context is replaced still stops what follows.
  TQuvexParser::CancelRequested = true;
  K.InitializeParser();
  EXPECT_EQ(Out("Sin[1] + 1"), "!キャンセルされました");
  TQuvexParser::CancelRequested = false;
  EXPECT_EQ(Out("Sin[0] + 1"), "1");
}

TEST_F(SwitchesTest, RandomDrawsFromTheGeneratorOfTheContext) {
  auto Draws = [this] { return Out("Table[Random[], {4}]"); };
  K.Parser()->RandomEngine.seed(2024);
  const std::string Seeded = Draws();
  EXPECT_NE(Draws(), Seeded);  // the sequence goes on
  // Each new context seeds its generator from the clock, so it does not repeat the sequence.
  K.InitializeParser();
  EXPECT_NE(Draws(), Seeded);
  K.Parser()->RandomEngine.seed(2024);
  EXPECT_EQ(Draws(), Seeded);
}

}  // namespace
}  // namespace qv::test
