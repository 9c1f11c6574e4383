// The axis model: automatic scaling, tick lists, label texts, mapping and its messages.
#include "GraphTestSupport.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace qv;
using namespace qv::test;

namespace {

// The count is asserted first, so the indexing below never goes past the end of L; 1e-9 absorbs
// the rounding of ticks built by repeated addition.
void ExpectValues(const TGraphValueList& L, const std::vector<double>& Expected, const char* What) {
  ASSERT_EQ(L.Count(), static_cast<int>(Expected.size())) << What;
  for (size_t I = 0; I < Expected.size(); ++I) EXPECT_NEAR(L[int(I)], Expected[I], 1e-9) << What << " #" << I;
}

std::string Label(const TQPGraphAxis& A, double V) { return A.GetValueText(V).toStdString(); }

template <typename Fn>
std::string MessageOf(Fn&& F) {
  try {
    F();
  } catch (const ED2DXYGraphAxisError& E) {
    return E.what();
  }
  return "(no error)";
}

}  // namespace

TEST(AxisScale, AutomaticRangesFromData) {
  struct Case {
    const char* Name;
    double Lo, Hi;
    double Min, Max, Step, Origin;
  };
  // Each row puts points at (Lo, Lo) and (Hi, Hi), so the X axis scales to Lo..Hi; the last row
  // shows 3..3 becoming 2..4 with step 0.5 and the origin at the new minimum.
  const Case Cases[] = {
      {"0..10", 0, 10, 0, 10, 2, 0},
      {"0.3..9.7 climbs from 8 in tenths of the step", 0.3, 9.7, 0, 9.8, 2, 0},
      {"all negative: the maximum is the origin", -7.5, -2.1, -7.5, -2, 1, -2},
      {"constant data widens by 1 on each side", 3, 3, 2, 4, 0.5, 2},
  };
  for (const Case& C : Cases) {
    TQPXYGraph G;
    AddPoints(G, {{C.Lo, C.Lo}, {C.Hi, C.Hi}});
    TQPGraphAxis& X = G.XAxis();
    X.CalcScale();
    EXPECT_DOUBLE_EQ(X.Min(), C.Min) << C.Name;
    // Max and step come out of arithmetic, so 9.8 is compared within a tolerance rather than
    // exactly.
    EXPECT_NEAR(X.Max(), C.Max, 1e-12) << C.Name;
    EXPECT_NEAR(X.TickStep(), C.Step, 1e-12) << C.Name;
    EXPECT_DOUBLE_EQ(X.Origin(), C.Origin) << C.Name;
  }
}

TEST(AxisScale, TicksAndSubTicksOfZeroToTen) {
  TQPXYGraph G;
  AddPoints(G, {{0, 0}, {10, 10}});
  G.XAxis().CalcScale();
  ExpectValues(G.XAxis().TickDataList(), {0, 2, 4, 6, 8, 10}, "ticks");
  std::vector<double> Subs;
  // Each of the five intervals of width 2 holds four sub-ticks, 0.4 apart: K = 0 gives 0.4, 0.8,
  // 1.2 and 1.6, so 20 values in all, and the major ticks are not repeated.
  for (int K = 0; K < 5; ++K)
    for (int J = 1; J < 5; ++J) Subs.push_back(2 * K + 0.4 * J);
  ExpectValues(G.XAxis().SubTickDataList(), Subs, "sub-ticks");
  ExpectValues(G.XAxis().LabelValueList(), {0, 2, 4, 6, 8, 10}, "labels");
  TQPXYGraph H;
  AddPoints(H, {{0.3, 0}, {9.7, 0}});
  H.XAxis().CalcScale();
  // With the maximum at 9.8 the tick at 10 falls outside the range, leaving five ticks.
  ExpectValues(H.XAxis().TickDataList(), {0, 2, 4, 6, 8}, "0.3..9.7");
}

TEST(AxisScale, ManualRanges) {
  TQPXYGraph G;
  TQPGraphAxis& X = G.XAxis();
  // The span 1e-10 is below 1e-8, so the minimum 5 is kept and the maximum raised to 5 + 1e-8.
  X.SetMinMax(5 + 1e-10, 5);
  EXPECT_EQ(X.Min(), 5);
  EXPECT_DOUBLE_EQ(X.Max(), 5 + 1e-8) << "a span below 1e-8 keeps the minimum";
  EXPECT_FALSE(X.AutoMin());
  EXPECT_FALSE(X.AutoMax());
  // Min and Max store before validating; the error leaves the new value in place.
  EXPECT_EQ(MessageOf([&] { X.SetMin(20); }), "軸の範囲を超えています");
  EXPECT_EQ(X.Min(), 20);
}

TEST(AxisScale, PiPercentAndPlainLabels) {
  TQPXYGraph G;
  TQPGraphAxis& X = G.XAxis();
  X.SetAxisScale(asPi);
  // 0..2π on the pi scale takes step π/2, giving five labels from 0 to 2Pi.
  X.SetMinMax(2 * M_PI, 0);
  EXPECT_NEAR(X.TickStep(), M_PI / 2, 1e-12);
  std::vector<std::string> Texts;
  for (double V : X.LabelValueList().Items()) Texts.push_back(Label(X, V));
  EXPECT_EQ(Texts, (std::vector<std::string>{"0", "0.5Pi", "Pi", "1.5Pi", "2Pi"}));
  EXPECT_EQ(Label(X, -M_PI), "-Pi");
  // With an empty pi symbol the labels keep the multiple of π but drop the suffix.
  G.SetPiSymbol(QString());
  Texts.clear();
  for (double V : X.LabelValueList().Items()) Texts.push_back(Label(X, V));
  EXPECT_EQ(Texts, (std::vector<std::string>{"0", "0.5", "1", "1.5", "2"}));

  TQPGraphAxis& Y = G.YAxis();
  Y.SetAxisScale(asPercent);
  // The percent scale labels a value divided by 100: 50 shows as 0.5%.
  EXPECT_EQ(Label(Y, 50), "0.5%");
  Y.SetAxisScale(asNormal);
  struct Row {
    double Value;
    const char* Text;
  };
  // These rows pin where the label switches between plain and exponent form and the 14 significant
  // digits it keeps.
  for (const Row& R : {Row{1e-21, "0"}, Row{1e-17, "1E-17"}, Row{0.00001, "0.00001"}, Row{0.000001, "1E-6"},
                       Row{123456789012344.0, "1.2345678901234E14"}, Row{-2.5, "-2.5"},
                       Row{1.0 / 3, "0.33333333333333"}})
    EXPECT_EQ(Label(Y, R.Value), R.Text) << R.Value;
  Y.SetLabelDecimal(2);
  EXPECT_FALSE(Y.AutoDecimal());
  EXPECT_EQ(Label(Y, 3), "3.00");
  // -0.001 rounds to zero at two decimals and shows without a minus sign.
  EXPECT_EQ(Label(Y, -0.001), "0.00");
  Y.SetAutoDecimal(true);
  // Turning automatic decimals back on resets the stored count to 0.
  EXPECT_EQ(Y.LabelDecimal(), 0);
}

TEST(AxisScale, TickNearZeroIsStoredAsZero) {
  TQPXYGraph G;
  TQPGraphAxis& X = G.XAxis();
  // Stepping by 0.1 from -0.3 lands near zero only up to rounding error; the check below requires
  // that tick to be stored as exactly 0, so it labels as 0.
  X.SetMinMax(0.7, -0.3);
  X.SetTickStep(0.1);
  bool HasZero = false;
  for (double V : X.TickDataList().Items()) {
    EXPECT_FALSE(V != 0 && std::fabs(V) < 1e-12) << V;
    HasZero |= V == 0;
  }
  EXPECT_TRUE(HasZero);
  EXPECT_EQ(X.GetValueText(0), QStringLiteral("0"));
}

TEST(AxisScale, LabelsFollowTheLocaleDecimalSeparator) {
  // The default locale is process-wide, so it is saved and restored, keeping later tests on the
  // usual separator.
  const QLocale Saved;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  TQPXYGraph G;
  EXPECT_EQ(G.XAxis().GetValueText(2.5), QStringLiteral("2,5"));
  QLocale::setDefault(Saved);
}

TEST(AxisScale, LogarithmicTicks) {
  TQPXYGraph G;
  AddPoints(G, {{3, 3}, {250, 250}});
  TQPGraphAxis& X = G.XAxis();
  // Switching to log rounds the data range 3..250 out to whole decades, 1..1000.
  X.SetAxisScale(asLog);
  EXPECT_EQ(X.Min(), 1);
  EXPECT_EQ(X.Max(), 1000);
  // Log ticks sit at 1 and 5 times each decade.
  ExpectValues(X.TickDataList(), {1, 5, 10, 50, 100, 500, 1000}, "log ticks");
  std::vector<double> Subs;
  for (double Decade : {1.0, 10.0, 100.0})
    for (double M : {1.5, 2.0, 3.0, 4.0, 6.0, 7.0}) Subs.push_back(M * Decade);
  std::sort(Subs.begin(), Subs.end());
  ExpectValues(X.SubTickDataList(), Subs, "log sub-ticks");
  X.SetSubTicksCount(3);
  // The sub-tick count stays 5 while the scale is logarithmic, whatever is set.
  EXPECT_EQ(X.SubTicksCount(), 5) << "fixed while the scale is logarithmic";
}

TEST(AxisScale, LogScaleNeedsPositiveData) {
  TQPXYGraph G;
  AddPoints(G, {{-1, 0}, {5, 0}});
  // The data minimum -1 makes the switch fail, and the scale stays normal.
  EXPECT_EQ(MessageOf([&] { G.XAxis().SetAxisScale(asLog); }), "最小値がゼロ以下のため、対数目盛にできません");
  EXPECT_EQ(G.XAxis().AxisScale(), asNormal);
  TQPXYGraph H;
  H.XAxis().SetMinMax(100, 1);
  H.XAxis().SetAxisScale(asLog);
  // Once the scale is log, both a value of zero and a minimum of zero are refused, each with its
  // own message.
  EXPECT_EQ(MessageOf([&] { (void)H.XAxis().GetValueSize(0); }), "対数目盛で値がゼロ以下です");
  EXPECT_EQ(MessageOf([&] { H.XAxis().SetMin(0); }), "対数目盛では軸の範囲はゼロより大きくないといけません");
}

TEST(AxisSettings, AcceptanceRulesAndMessages) {
  TQPXYGraph G;
  TQPGraphAxis& X = G.XAxis();
  // 30 and 20 leave the counts at 6 and 5.
  X.SetTicksCount(30);
  X.SetSubTicksCount(20);
  EXPECT_EQ(X.TicksCount(), 6);
  EXPECT_EQ(X.SubTicksCount(), 5);
  X.SetMinMax(30, 0);
  // Range 30 divided by 30 gives 1, the smallest step taken.
  EXPECT_NO_THROW(X.SetTickStep(1)) << "range / 30 is accepted";
  EXPECT_FALSE(X.AutoStep());
  struct Row {
    const char* Name;
    std::function<void()> Set;
    const char* Message;
  };
  const Row Rows[] = {
      {"step below range / 30", [&] { X.SetTickStep(0.99); }, "目盛間隔が小さすぎます"},
      {"step zero", [&] { X.SetTickStep(0); }, "目盛間隔はゼロ以下に設定できません"},
      {"step above range", [&] { X.SetTickStep(31); }, "目盛間隔が軸の範囲を超えています"},
      {"origin below", [&] { X.SetOrigin(-1); }, "軸の交点の値が最小値以下です"},
      {"origin above", [&] { X.SetOrigin(31); }, "軸の交点の値が最大値を超えています"},
      {"negative decimals", [&] { X.SetLabelDecimal(-1); }, "負の値は無効です"},
      {"pixel outside", [&] { (void)X.GetPosValue(X.MaxPos() + 5); }, "引数が軸の範囲を超えています。"},
  };
  // All rows run on the same axis in order; each is refused, so the step stays 1 throughout.
  for (const Row& R : Rows) EXPECT_EQ(MessageOf(R.Set), R.Message) << R.Name;
  EXPECT_EQ(X.TickStep(), 1) << "a refused step leaves the axis unchanged";
  X.SetLabelDecimal(12);
  EXPECT_EQ(X.LabelDecimal(), 0) << "above 9 is ignored";
  // Angles are reduced to 0..359 in quarter turns: -90 becomes 270, 100 goes down to 90, 360
  // becomes 0 and -450 becomes 270.
  for (auto [In, Out] : {std::pair{-90, 270}, {100, 90}, {360, 0}, {-450, 270}}) {
    X.SetTitleAngle(In);
    EXPECT_EQ(X.TitleAngle(), Out) << In;
  }
}

TEST(AxisMapping, RoundTripsOnLinearAndLogScales) {
  for (bool Log : {false, true})
    for (bool Inverted : {false, true}) {
      TQPXYGraph G;
      G.resize(400, 300);
      TQPGraphAxis& Y = G.YAxis();
      Y.SetMinMax(1000, 1);
      if (Log) Y.SetAxisScale(asLog);
      Y.SetInverted(Inverted);
      Y.SetAxisBounds(TRect{0, 0, 400, 300});
      for (double V : {1.0, 3.7, 42.0, 999.0}) {
        const double Back = Y.GetPosValue(Y.GetValuePos(V));
        // One pixel's worth of value: on the log scale, 3 decades over PlotSize pixels give dV ≈
        // V·ln 10·3/PlotSize, so the tolerance grows with V.
        const double PerPixel = Log ? V * std::log(10.0) * 3 / Y.PlotSize() : 999.0 / Y.PlotSize();
        EXPECT_NEAR(Back, V, PerPixel) << "log " << Log << " inverted " << Inverted << " v " << V;
      }
      // When inverted, the largest value 1000 sits at the bottom instead of 1.
      const int Bottom = Y.GetValuePos(Inverted ? 1000 : 1);
      EXPECT_EQ(Bottom, Y.MinPos()) << "the bottom pixel shows the start of the range";
    }
}

// Regression rows for counted tick loops: steps below the values' rounding unit, manual steps
// left over from a wider range, and constant data at magnitudes where ±1 vanishes.
TEST(AxisScale, ExtremeMagnitudesStayBounded) {
  {
    TQPXYGraph G;
    // A span of 1000 at 1e18 is only a few units of the double's rounding step there, so a counted
    // tick loop could run unbounded; the count must stay within MaxTickIntervals + 1.
    AddPoints(G, {{1e18, 0}, {1e18 + 1000, 0}});
    G.XAxis().CalcScale();
    EXPECT_LE(G.XAxis().TickDataList().Count(), TQPGraphAxis::MaxTickIntervals + 1);
    EXPECT_GT(G.XAxis().Max(), G.XAxis().Min());
  }
  {
    TQPXYGraph G;
    TQPGraphAxis& X = G.XAxis();
    X.SetMinMax(1, 0);
    // This step suits the range 0..1 and is left in place when the range widens below.
    X.SetTickStep(0.05);
    X.SetMinMax(1e9, 0);  // the manual step would give 2e10 ticks
    EXPECT_LE(X.TickDataList().Count(), TQPGraphAxis::MaxTickIntervals + 1);
    EXPECT_GE(X.TickDataList().Count(), 2);
  }
  {
    TQPXYGraph G;
    // At 1e18, adding or subtracting 1 leaves the double unchanged, so the constant-data widening
    // cannot take effect as it does at 3; the axis must still end up finite with Max above Min.
    AddPoints(G, {{1e18, 5}, {1e18, 5}});
    G.XAxis().CalcScale();
    EXPECT_TRUE(std::isfinite(G.XAxis().Min()));
    EXPECT_GT(G.XAxis().Max(), G.XAxis().Min());
    EXPECT_GT(G.XAxis().TickStep(), 0);
    EXPECT_TRUE(std::isfinite(G.XAxis().Range()));
  }
}

TEST(AxisLayout, NarrowAxisLowersTheTickCount) {
  TQPXYGraph G;
  AddPoints(G, {{0, 0}, {1000000, 0}});
  TQPGraphAxis& X = G.XAxis();
  // At 60 pixels wide the seven-digit labels leave room for one tick; at 2000 pixels the count
  // returns to 6.
  X.SetAxisBounds(TRect{0, 0, 60, 20});
  EXPECT_EQ(X.CurrTicksCount(), 1);
  X.SetAxisBounds(TRect{0, 0, 2000, 20});
  EXPECT_EQ(X.CurrTicksCount(), 6) << "every layout starts again from TicksCount";
}
