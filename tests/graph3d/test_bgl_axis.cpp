// The axes of the 3D graph: setters and their messages, the scaling algorithm with its
// ticks and labels, and scaling that finishes at any magnitude.
#include "BGLGraph.h"
#include "SceneTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace qv {
namespace {

using test::TTestSeries;
using Labels = std::vector<std::string>;

// Runs Fn and returns the message of any axis error it throws, or "(no error)" when it returns
// normally. Exceptions of other types pass through to the test.
std::string ErrorOf(const std::function<void()>& Fn) {
  try {
    Fn();
  } catch (const EBGLGraphAxisError& E) {
    return E.what();
  }
  return "(no error)";
}

TEST(BGLGraphAxis, SetterMessages) {
  TBGLGraph G;
  TBGLGraphAxis& A = G.XAxis();
  // All cases run in order on one axis, so each accepted value replaces the earlier ones. Counts
  // 0..30 and decimals 0..10 are accepted here.
  const struct {
    const char* Name;
    std::function<void()> Set;
    const char* Message;
  } Cases[] = {
      {"ticks count 31", [&] { A.SetTicksCount(31); }, "設定値31が有効範囲を超えています"},
      {"ticks count -1", [&] { A.SetTicksCount(-1); }, "設定値-1が有効範囲を超えています"},
      {"ticks count 30", [&] { A.SetTicksCount(30); }, "(no error)"},
      {"ticks count 0", [&] { A.SetTicksCount(0); }, "(no error)"},
      {"label decimal 10", [&] { A.SetLabelDecimal(10); }, "(no error)"},
      {"label decimal 11", [&] { A.SetLabelDecimal(11); }, "値(11)が大きすぎます"},
      {"label decimal -1", [&] { A.SetLabelDecimal(-1); }, "負の値(-1)は無効です"},
  };
  for (const auto& C : Cases) EXPECT_EQ(ErrorOf(C.Set), C.Message) << C.Name;
  // The counts run 31, -1, 30, 0, so 0 was the last accepted. For the decimal, 10 was accepted and
  // 11 and -1 were refused.
  EXPECT_EQ(A.TicksCount(), 0) << "refused values leave the last accepted one";
  EXPECT_EQ(A.LabelDecimal(), 10);
  EXPECT_FALSE(A.AutoDecimal()) << "a new label decimal turns the automatic format off";
}

TEST(BGLGraphAxis, SetMinMaxOrdersWidensAndFixesTheRange) {
  const double NaN = std::numeric_limits<double>::quiet_NaN();
  // At 1e20, adding 1e-8 would vanish in double precision. The expected widening is therefore 1e6,
  // a span that the magnitude can still represent.
  const struct {
    const char* Name;
    double Min, Max;
    double ExpectedMin, ExpectedMax;
  } Cases[] = {
      {"a point is widened by 1e-8", 2, 2, 2, 2.00000001},
      {"reversed bounds are exchanged", 5, 1, 1, 5},
      {"negative range", -10, -2, -10, -2},
      {"a NaN bound counts as 0", NaN, 3, 0, 3},
      {"a point at 1e20 keeps a span the magnitude resolves", 1e20, 1e20, 1e20, 1e20 + 1e6},
  };
  for (const auto& C : Cases) {
    TBGLGraph G;
    G.YAxis().SetMinMax(C.Min, C.Max);
    EXPECT_DOUBLE_EQ(G.YAxis().Min(), C.ExpectedMin) << C.Name;
    EXPECT_DOUBLE_EQ(G.YAxis().Max(), C.ExpectedMax) << C.Name;
    EXPECT_LT(G.YAxis().Min(), G.YAxis().Max()) << C.Name;
    EXPECT_FALSE(G.YAxis().AutoScale()) << C.Name;
  }
  TBGLGraph G;
  // 0.4 is the step the new axis reports before it is given any range.
  G.XAxis().SetTickStep(1e-9);
  EXPECT_EQ(G.XAxis().TickStep(), 0.4) << "steps not above 1e-8 are ignored";
}

// One row of the automatic-scale table. The series spans Lo..Hi in x, and Min, Max, Step and
// TickLabels are what UpdateGraphScale should pick.
struct TScaleCase {
  const char* Name;
  float Lo, Hi;  // the series' extent on the axis
  double Min, Max, Step;
  Labels TickLabels;
};

TEST(BGLGraphAxis, AutomaticScaleFromTheSeries) {
  // Example 0.3..7.7: the step is 2 and each end moves outward to a tenth of the step (0.2),
  // giving 0 and 7.8. Labels stop at 6 because 8 lies past 7.8. Ticks start at 0 and go up, then
  // down from 0.
  const TScaleCase Cases[] = {
      {"0..10: step 2, ticks from the origin up", 0, 10, 0, 10, 2, {"0", "2", "4", "6", "8", "10"}},
      {"-1..1: step 0.5, up then down", -1, 1, -1, 1, 0.5, {"0", "0.5", "1", "-0.5", "-1"}},
      {"0.3..7.7: ends extended by tenths of a step", 0.3f, 7.7f, 0, 7.8, 2, {"0", "2", "4", "6"}},
      {"-7..-3: a negative range", -7, -3, -7, -3, 1, {"-3", "-4", "-5", "-6", "-7"}},
      {"a flat range is widened by 1", 2, 2, 1, 3, 0.5, {"1", "1.5", "2", "2.5", "3"}},
      {"a range holding 0 has a tick at 0", -0.3f, 1.7f, -0.35, 1.75, 0.5,
       {"0", "0.5", "1", "1.5"}},
  };
  for (const TScaleCase& C : Cases) {
    TBGLGraph G;
    auto& S = G.AddNewSeries<TTestSeries>();
    S.Points = {{C.Lo, 0, 0}, {C.Hi, 1, 1}};
    // The series' values are updated first so that it has extents for the graph to scale from.
    S.UpdateValues();
    G.UpdateGraphScale();
    const TBGLGraphAxis& X = G.XAxis();
    EXPECT_NEAR(X.Min(), C.Min, 1e-6) << C.Name;
    EXPECT_NEAR(X.Max(), C.Max, 1e-6) << C.Name;
    EXPECT_DOUBLE_EQ(X.TickStep(), C.Step) << C.Name;
    EXPECT_EQ(X.TickLabels(), C.TickLabels) << C.Name;
  }
}

TEST(BGLGraphAxis, TickPositionsRunAlongTheAxisFromTheCorner) {
  TBGLGraph G;
  G.XAxis().SetMinMax(0, 10);
  G.UpdateGraphScale();
  // 0..10 with step 2 gives six ticks. x maps onto −1..1 in the box, so each 2-unit step is 0.4
  // box units and tick K sits at −1 + 0.4·K, on the edge at the lowest y and z.
  const auto& P = G.XAxis().TickPositions();
  ASSERT_EQ(P.size(), 6u);
  const TGLVector Half = G.HalfExtents();
  for (std::size_t K = 0; K < P.size(); ++K) {
    EXPECT_NEAR(P[K].X, -1 + 0.4 * K, 1e-6) << K;
    EXPECT_EQ(P[K].Y, -Half.Y);
    EXPECT_EQ(P[K].Z, -Half.Z);
  }
}

// Rows with AutoDecimal false first set the decimals, which also switches the automatic format
// off. In both modes 1e-41 prints as 0, and 123456 switches to exponent form with four decimals.
TEST(BGLGraphAxis, LabelTexts) {
  const struct {
    bool AutoDecimal;
    int Decimals;
    double Value;
    const char* Text;
  } Cases[] = {
      {true, 0, 0.5, "0.5"},
      {true, 0, -2.5, "-2.5"},
      {true, 0, 0.1 + 0.2, "0.3"},
      {true, 0, 12345, "12345"},
      {true, 0, 123456, "1.2346E5"},
      {true, 0, 1e-7, "1E-7"},
      {true, 0, 1e-41, "0"},
      {false, 2, 0.5, "0.50"},
      {false, 3, -0.0001, "0.000"},
      {false, 4, 1.23456789, "1.2346"},
      {false, 8, 1.23456789, "1.23460000"},
      {false, 2, 123456, "1.2346E5"},
      {false, 1, -1e-41, "0"},
  };
  for (const auto& C : Cases) {
    TBGLGraph G;
    if (!C.AutoDecimal) G.XAxis().SetLabelDecimal(C.Decimals);
    EXPECT_EQ(G.XAxis().LabelText(C.Value), C.Text) << C.Value;
  }
}

// Each of these once looped for ever or without bound.
TEST(BGLGraphAxis, ScalingFinishesAtAnyMagnitude) {
  // A NaN Z selects the branch that sets the axis range, and optionally a stored step, directly.
  // Otherwise a flat two-point series at that height drives automatic scaling.
  const struct {
    const char* Name;
    float Z;                     // a flat series at this height (NaN: no series)
    double Min, Max, TickStep;   // else the axis' own range and stored step
    int TicksCount;
  } Cases[] = {
      {"a flat surface at 1e20", 1e20f, 0, 0, 0, 5},
      {"a flat surface at -3e38", -3e38f, 0, 0, 0, 5},
      {"a stored step of 1e-7 on 0..10", NAN, 0, 10, 1e-7, 5},
      {"no ticks count", NAN, 0, 10, 0, 0},
      {"a range of ±1e308", NAN, -1e308, 1e308, 0, 5},
      {"a narrow range at 1e15", NAN, 1e15, 1e15 + 0.5, 0, 5},
  };
  for (const auto& C : Cases) {
    TBGLGraph G;
    TBGLGraphAxis& Z = G.ZAxis();
    Z.SetTicksCount(C.TicksCount);
    if (std::isnan(C.Z)) {
      Z.SetMinMax(C.Min, C.Max);
      if (C.TickStep > 0) {
        Z.SetAutoStep(false);
        Z.SetTickStep(C.TickStep);
      }
    } else {
      auto& S = G.AddNewSeries<TTestSeries>();
      S.Points = {{0, 0, C.Z}, {1, 1, C.Z}};
      S.UpdateValues();
    }
    // Whatever the input, scaling must end with 1 to MaxTicks ticks, one label per tick, Min below
    // Max and finite tick positions.
    G.UpdateGraphScale();
    const auto N = Z.TickPositions().size();
    EXPECT_GE(N, 1u) << C.Name;
    EXPECT_LE(N, static_cast<std::size_t>(TBGLGraphAxis::MaxTicks)) << C.Name;
    EXPECT_EQ(Z.TickLabels().size(), N) << C.Name;
    EXPECT_LT(Z.Min(), Z.Max()) << C.Name;
    for (const TGLVector& P : Z.TickPositions()) EXPECT_TRUE(std::isfinite(P.Z)) << C.Name;
  }
}

// A stored step of 1e-7 over 0..10 would need 1e8 ticks, so the automatic step of 2 is used
// instead. A step of 2.5 gives four steps and is kept.
TEST(BGLGraphAxis, StoredStepAndCountOfZeroGiveDefinedSteps) {
  TBGLGraph G;
  TBGLGraphAxis& X = G.XAxis();
  X.SetMinMax(0, 10);
  X.SetAutoStep(false);
  X.SetTickStep(1e-7);
  G.UpdateGraphScale();
  EXPECT_EQ(X.TickLabels(), (Labels{"0", "2", "4", "6", "8", "10"}))
      << "too many ticks: the automatic step instead";
  X.SetTickStep(2.5);
  G.UpdateGraphScale();
  EXPECT_EQ(X.TickLabels(), (Labels{"0", "2.5", "5", "7.5", "10"})) << "a usable stored step";
  X.SetAutoStep(true);
  X.SetTicksCount(0);
  G.UpdateGraphScale();
  EXPECT_EQ(X.TickStep(), 10) << "a count of 0 takes the whole range as one step";
}

}  // namespace
}  // namespace qv
