// The setup of a graph's slider from its item: positions, large change, the replaced step, and
// the items no slider can be made of.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "qvSliderSetup.h"

namespace qv {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The name "a" appears in every error message below as 「a」. The step-text default "step" lets
// tests check whether the text was kept.
TSliderItem Item(double Start, double End, double Step, const char* StepText = "step") {
  TSliderItem I;
  I.NameText = "a";
  I.StartValue = Start;
  I.EndValue = End;
  I.StepValue = Step;
  I.StepValueText = StepText;
  return I;
}

struct TCountCase {
  const char* Name;
  double Start, End, Step;
  int Positions, LargeChange;
};

// Steps coarser than a hundredth of the range: the item keeps its step.
TEST(SliderSetup, CoarseStepsCountTheirPositions) {
  // Positions is the range divided by the step, rounded half to even (2.5→2, 3.5→4, 10.5→10), and
  // the step's sign and the direction of the ends do not matter. Large change is 1 below 10
  // positions, 2 from 10 to 19, and 4 from 20.
  const TCountCase Cases[] = {
      {"ten", 0, 10, 1, 10, 2},
      {"downwards", 10, 0, 1, 10, 2},
      {"quarters", 0, 1, 0.25, 4, 1},
      {"two and a half halves to 2", 0, 2.5, 1, 2, 1},
      {"three and a half halves to 4", 0, 3.5, 1, 4, 1},
      {"ten and a half halves to 10", 0, 10.5, 1, 10, 2},
      {"just over half a position", 0, 1, 1.9, 1, 1},
      {"nine: still single steps", 0, 9, 1, 9, 1},
      {"nineteen: pages of two", 0, 19, 1, 19, 2},
      {"twenty: pages of four", 0, 20, 1, 20, 4},
      {"ninety-nine", 0, 99, 1, 99, 4},
      {"negative ends", -7, -3, 0.5, 8, 1},
  };
  for (const TCountCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    const TSliderSetup S = SliderSetup(Item(C.Start, C.End, C.Step));
    EXPECT_EQ(S.Error, "");
    EXPECT_EQ(S.Positions, C.Positions);
    EXPECT_EQ(S.LargeChange, C.LargeChange);
    EXPECT_FALSE(S.StepReplaced);
    // Compared exactly, because a kept step must be the item's own value unchanged.
    EXPECT_EQ(S.StepValue, C.Step);
    EXPECT_EQ(S.StepValueText, "step");
  }
}

struct TFineCase {
  const char* Name;
  double Start, End, Step;
  double NewStep;
  const char* NewStepText;
};

// A step of at most a hundredth of the range (or none) gives 100 positions of a hundredth.
TEST(SliderSetup, FineStepsBecomeAHundredthOfTheRange) {
  // The new step is |End − Start| / 100, always positive, e.g. 2 down to −1 gives 3 / 100 = 0.03.
  // Its text is the shortest form, with an uppercase E for exponents (5e20 / 100 → "5E18").
  const TFineCase Cases[] = {
      {"exactly a hundredth", 0, 10, 0.1, 0.1, "0.1"},
      {"finer", -5, 5, 0.01, 0.1, "0.1"},
      {"zero", 0, 1, 0, 0.01, "0.01"},
      {"negative", 0, 1, -1, 0.01, "0.01"},
      {"downwards", 2, -1, 0.001, 0.03, "0.03"},
      {"shortest form", 0, 0.3, 0.001, 0.003, "0.003"},
      {"large", 0, 5e20, 1, 5e18, "5E18"},
  };
  for (const TFineCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    const TSliderSetup S = SliderSetup(Item(C.Start, C.End, C.Step));
    EXPECT_EQ(S.Error, "");
    EXPECT_EQ(S.Positions, 100);
    EXPECT_EQ(S.LargeChange, 4);
    EXPECT_TRUE(S.StepReplaced);
    // Compared with a tolerance, because the new step is computed by division.
    EXPECT_DOUBLE_EQ(S.StepValue, C.NewStep);
    EXPECT_EQ(S.StepValueText, C.NewStepText);
  }
}

struct TErrorCase {
  const char* Name;
  double Start, End, Step;
  const char* Message;
};

TEST(SliderSetup, ItemsWithoutPositionsAreErrors) {
  const char* NotFinite = "スライダー「a」の始値・終値・増分値には有限の数を指定してください";
  const char* TooLarge = "スライダー「a」の増分値が大きすぎます。始値から終値までの幅以下にしてください";
  const char* NoWidth = "スライダー「a」の始値と終値が同じです";
  // Non-finite inputs come first. −1e308 to 1e308 overflows the width to infinity. Equal ends are
  // refused even with a zero step, before the step is replaced. A width-to-step ratio that rounds
  // to 0 (0.5 halves to 0), or underflows as 1e-300 / 1e300 does, makes the step too large.
  const TErrorCase Cases[] = {
      {"step NaN", 0, 1, kNaN, NotFinite},
      {"start NaN", kNaN, 1, 0.1, NotFinite},
      {"end infinite", 0, kInf, 0.1, NotFinite},
      {"start minus infinite", -kInf, 1, 0.1, NotFinite},
      {"step infinite", 0, 1, kInf, NotFinite},
      {"range overflows", -1e308, 1e308, 1, "スライダー「a」の始値から終値までの幅が大きすぎます"},
      {"equal ends", 1, 1, 0.1, NoWidth},
      {"equal ends, no step", 1, 1, 0, NoWidth},
      {"half a position halves to none", 0, 1, 2, TooLarge},
      {"less than half a position", 0, 1, 2.5, TooLarge},
      {"tiny range, huge step", 0, 1e-300, 1e300, TooLarge},
  };
  for (const TErrorCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    const TSliderSetup S = SliderSetup(Item(C.Start, C.End, C.Step));
    EXPECT_EQ(S.Error, C.Message);
    // Every refused item reports zero positions.
    EXPECT_EQ(S.Positions, 0);
  }
}

}  // namespace
}  // namespace qv
