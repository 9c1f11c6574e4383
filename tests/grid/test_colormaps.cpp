/*
 * Tests the colour rules for grid series: the 2D scale that turns a grid value into a toolkit
 * colour by paint mode and colour map, the hue, blend and table helpers beneath it, and the 3D
 * value colouring that works on float colour vectors. Most tests are tables of cases whose name or
 * argument is streamed into the failure message, so a failing row identifies itself. The 2D tests
 * share one fixed scale from Scale, and the 3D tests share fixed settings from Settings3D, so
 * every expected colour is computed from those constants. The end of the file checks clamping of
 * NaN, infinite and huge arguments, and the round trip between colour vectors and toolkit colours.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "qvColorMaps.h"

namespace qv {
namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Formats the channels as "r,g,b" so a failed comparison prints readable numbers instead of a
// packed colour value.
std::string Rgb(TColor C) {
  return std::to_string(RedOf(C)) + "," + std::to_string(GreenOf(C)) + "," +
         std::to_string(BlueOf(C));
}

// The range 2 .. 4 puts Z = 3 at the middle of the scale. The start and end colours differ in
// every channel, so each blend shows on all three channels. For example, mono colour at Z = 3
// moves each channel half way to 255: 10 + 245 · 50 div 100 = 132.
TGridColorScale Scale(TGraphPaintMode Mode, TGraphColorMap Map = TGraphColorMap::gcpWarm) {
  TGridColorScale S;
  S.PaintMode = Mode;
  S.ColorMap = Map;
  S.StartColor = RgbColor(10, 20, 30);
  S.EndColor = RgbColor(110, 220, 130);
  S.ZMin = 2;
  S.ZMax = 4;
  return S;
}

// ---- 2D ---------------------------------------------------------------------------------

struct TValueColorCase {
  const char* Name;
  TGraphPaintMode Mode;
  TGraphColorMap Map;
  double Z;  // on the scale 2 .. 4
  const char* Expected;
};

TEST(GridColorScale, ValueToColorByModeAndMap) {
  using enum TGraphPaintMode;
  using enum TGraphColorMap;
  const TValueColorCase Cases[] = {
      {"gray at the minimum is black", gpmGrayScale, gcpWarm, 2, "0,0,0"},
      {"gray at the maximum is white", gpmGrayScale, gcpWarm, 4, "255,255,255"},
      {"gray in the middle truncates 127.5", gpmGrayScale, gcpWarm, 3, "127,127,127"},
      {"none gives the start colour", gpmNone, gcpWarm, 3.7, "10,20,30"},
      {"mono colour blends to white", gpmMonoColorScale, gcpWarm, 3, "132,137,142"},
      {"gradation at its end", gpmGradationScale, gcpWarm, 4, "110,220,130"},
      {"gradation in one-percent steps", gpmGradationScale, gcpWarm, 2.0102, "11,22,31"},
      {"warm in the middle", gpmColorMap, gcpWarm, 3, "255,127,0"},
      {"cool in the middle", gpmColorMap, gcpCool, 3, "127,127,255"},
      {"jet half way through the first segment", gpmColorMap, gcpJet, 2.125, "0,7,199"},
      {"jet at an entry is the entry", gpmColorMap, gcpJet, 3, "144,255,112"},
      {"temperature is white in the middle", gpmColorMap, gcpTemperature, 3, "255,255,255"},
      {"parula at its top", gpmColorMap, gcpParula, 4, "249,251,14"},
      {"rainbow 2 starts red", gpmColorMap, gcpRainbow2, 2, "255,0,0"},
      {"rainbow 2 ends violet", gpmColorMap, gcpRainbow2, 4, "128,0,255"},
      {"rainbow 1 starts violet", gpmColorMap, gcpRainbow1, 2, "128,0,255"},
      {"rainbow 1 in the middle: hue 135", gpmColorMap, gcpRainbow1, 3, "0,255,64"},
      {"custom gives the start colour", gpmColorMap, gcpCustom, 3, "10,20,30"},
  };
  // A fresh scale is built for each row, so one case's mode or map cannot carry over to the next.
  for (const auto& C : Cases)
    EXPECT_EQ(Rgb(Scale(C.Mode, C.Map).ValueToColor(C.Z)), C.Expected) << C.Name;
}

// The argument is a fraction of a 270-degree hue sweep, so each T times 270 is the hue in its
// comment. In the last row the green channel is 255 · 1 / 60 = 4.25, which gives 4.
TEST(GridColorScale, HueColorFollowsTheSectors) {
  const struct {
    double T;
    const char* Expected;
  } Cases[] = {
      {0, "255,0,0"},              // hue 0
      {60 / 270.0, "255,255,0"},   // 60 yellow
      {120 / 270.0, "0,255,0"},    // 120 green
      {180 / 270.0, "0,255,255"},  // 180 cyan
      {240 / 270.0, "0,0,255"},    // 240 blue
      {1.4 / 270, "255,4,0"},      // 1.4 degrees round to 1
  };
  for (const auto& C : Cases) EXPECT_EQ(Rgb(HueColor(C.T)), C.Expected) << C.T;
}

// The percentage rounds half to even: 12.5 gives 12 and 62.5 gives 62.
TEST(GridColorScale, BlendRoundsThePercentageHalfToEven) {
  const TColor Black = RgbColor(0, 0, 0);
  const TColor Gray = RgbColor(200, 200, 200);
  EXPECT_EQ(Rgb(BlendColor(Black, Gray, 0.125)), "24,24,24");
  // 37.5 percent rounds to the even 38, so 200 · 38 / 100 = 76. 62.5 rounds to 62, so 200 · 62 /
  // 100 = 124.
  EXPECT_EQ(Rgb(BlendColor(Black, Gray, 0.375)), "76,76,76");
  EXPECT_EQ(Rgb(BlendColor(Black, Gray, 0.625)), "124,124,124");
  // Falling channels truncate towards zero: 200 + (−200 · 33) div 100 = 134.
  EXPECT_EQ(Rgb(BlendColor(Gray, Black, 0.33)), "134,134,134");
}

// Undefined and huge values reach the scales from grids whose values are all undefined or
// span ±1e308: they must give the colours of the ends, never loop or convert a NaN.
TEST(GridColorScale, NonFiniteAndOutOfRangeArgumentsClamp) {
  // Low and High are the first and last entries of the jet table; the 3D tests below expect the
  // same two colours as jet's ends.
  const TColor Low = RgbColor(0, 0, 144);
  const TColor High = RgbColor(127, 0, 0);
  EXPECT_EQ(TableColor(JetColors, NaN), Low);
  EXPECT_EQ(TableColor(JetColors, -Inf), Low);
  EXPECT_EQ(TableColor(JetColors, Inf), High);
  EXPECT_EQ(TableColor(JetColors, 1e308), High);
  // Table arguments are fractions from 0 to 1, so a value just past 1 already gets the last entry.
  EXPECT_EQ(TableColor(JetColors, 1.0000001), High);
  EXPECT_EQ(TableColor(JetColors, -3), Low);
  EXPECT_EQ(Rgb(BlendColor(RgbColor(0, 0, 0), RgbColor(200, 100, 50), NaN)), "0,0,0");
  EXPECT_EQ(Rgb(BlendColor(RgbColor(0, 0, 0), RgbColor(200, 100, 50), Inf)), "200,100,50");
  EXPECT_EQ(Rgb(BlendColor(RgbColor(0, 0, 0), RgbColor(200, 100, 50), -7)), "0,0,0");
  // For hues, NaN gives the hue-0 end and infinity gives the 270-degree end, the same violet that
  // rainbow 1 starts with.
  EXPECT_EQ(Rgb(HueColor(NaN)), "255,0,0");
  EXPECT_EQ(Rgb(HueColor(Inf)), "128,0,255");

  // A grid whose values are all undefined keeps ZMin above ZMax: every colour is defined.
  TGridColorScale S = Scale(TGraphPaintMode::gpmColorMap, TGraphColorMap::gcpJet);
  S.ZMin = std::numeric_limits<double>::max();
  S.ZMax = S.ZMin;
  EXPECT_EQ(S.ValueToColor(NaN), Low);
  // The span 1e308 − (−1e308) overflows a double to infinity, yet the top value must still map to
  // the last entry.
  S.ZMin = -1e308;
  S.ZMax = 1e308;
  EXPECT_EQ(S.ValueToColor(1e308), High);
  S.ColorMap = TGraphColorMap::gcpRainbow1;
  EXPECT_EQ(Rgb(S.ValueToColor(NaN)), "128,0,255");  // NaN counts as the lowest value
  // Below the range (a cell mean that includes the substitute of a node without value):
  // the lowest colour.
  S = Scale(TGraphPaintMode::gpmGrayScale);
  EXPECT_EQ(Rgb(S.ValueToColor(2 - 20)), "0,0,0");
}

// The name tables are indexed by enumeration value, so adding or reordering an enumerator without
// updating its table makes these lookups or sizes fail.
TEST(GridColorScale, EnumerationNamesFollowTheValues) {
  EXPECT_EQ(GraphPaintModeNames.size(), 5u);
  EXPECT_EQ(GraphPaintModeNames[static_cast<int>(TGraphPaintMode::gpmColorMap)], "gpmColorMap");
  EXPECT_EQ(GraphColorMapNames[static_cast<int>(TGraphColorMap::gcpCustom)], "gcpCustom");
  EXPECT_EQ(BGLGraphPaintModeNames[static_cast<int>(TBGLGraphPaintMode::gpmColor)], "gpmColor");
  EXPECT_EQ(BGLGraphColorMapNames[static_cast<int>(TBGLGraphColorMap::cmpMagma)], "cmpMagma");
  EXPECT_EQ(BGLGraphColorMapNames.size(), 9u);
}

// ---- 3D ---------------------------------------------------------------------------------

TValueColorSettings Settings3D(TBGLGraphPaintMode Mode,
                               TBGLGraphColorMap Map = TBGLGraphColorMap::cmpJet) {
  // Lighting is off so that only the paint mode decides the colour. The map table is loaded so
  // that table maps have entries to read. The colour has an alpha of 0.75, which lets the
  // plain-colour case show that alpha passes through while the other modes give 1.
  TValueColorSettings S;
  S.PaintMode = Mode;
  S.Lighting = false;
  S.ColorMap = Map;
  LoadColorMapTable(Map, S.MapColors);
  S.Color = {0.5f, 1.0f, 0.25f, 0.75f};
  return S;
}

// A tolerance of 1e-6 absorbs float rounding in expected values such as 0.2f or the magma mix.
void ExpectVector(const TColorVector& Actual, const TColorVector& Expected, const char* Name) {
  EXPECT_NEAR(Actual.Red, Expected.Red, 1e-6) << Name;
  EXPECT_NEAR(Actual.Green, Expected.Green, 1e-6) << Name;
  EXPECT_NEAR(Actual.Blue, Expected.Blue, 1e-6) << Name;
  EXPECT_NEAR(Actual.Alpha, Expected.Alpha, 1e-6) << Name;
}

TEST(ValueColor3D, ModesAndMaps) {
  using enum TBGLGraphPaintMode;
  using enum TBGLGraphColorMap;
  const float NaNf = std::numeric_limits<float>::quiet_NaN();
  // The gray cases bound the brightness at 0.2 and 1. The colour-scale row expects 0.6 at x = 0.5,
  // so (0.5, 1, 0.25) becomes (0.3, 0.6, 0.15). The pastel rows give hue 210 − 180x, so x = 1.5
  // extrapolates to −60, which is magenta.
  const struct {
    const char* Name;
    TBGLGraphPaintMode Mode;
    TBGLGraphColorMap Map;
    float X;
    TColorVector Expected;
  } Cases[] = {
      {"gray below 0 has brightness 0.2", gpmGrayScale, cmpJet, -0.5f, {0.2f, 0.2f, 0.2f, 1}},
      {"gray above 1 has brightness 1", gpmGrayScale, cmpJet, 2, {1, 1, 1, 1}},
      {"gray of a NaN has brightness 0.2", gpmGrayScale, cmpJet, NaNf, {0.2f, 0.2f, 0.2f, 1}},
      {"colour scale multiplies rgb", gpmColorScale, cmpJet, 0.5f, {0.3f, 0.6f, 0.15f, 1}},
      {"colour is unchanged", gpmColor, cmpJet, 0.5f, {0.5f, 1.0f, 0.25f, 0.75f}},
      {"pastel at 0: hue 210", gpmColorMap, cmpPastel, 0, {0.4f, 0.7f, 1.0f, 1}},
      {"pastel at 1: hue 30", gpmColorMap, cmpPastel, 1, {1.0f, 0.7f, 0.4f, 1}},
      {"pastel at 0.5: hue 120", gpmColorMap, cmpPastel, 0.5f, {0.4f, 1.0f, 0.4f, 1}},
      {"pastel extrapolates: hue -60", gpmColorMap, cmpPastel, 1.5f, {1.0f, 0.4f, 1.0f, 1}},
      {"rainbow 1 at 0: hue 216", gpmColorMap, cmpRainbow1, 0, {0, 0.4f, 1, 1}},
      {"rainbow 1 at 1: red", gpmColorMap, cmpRainbow1, 1, {1, 0, 0, 1}},
      {"rainbow 2 at 0: red", gpmColorMap, cmpRainbow2, 0, {1, 0, 0, 1}},
      {"rainbow 2 of a NaN: red", gpmColorMap, cmpRainbow2, NaNf, {1, 0, 0, 1}},
      {"warm at 0.5", gpmColorMap, cmpWarm, 0.5f, {1, 0.6f, 0, 1}},
      {"cool at 1", gpmColorMap, cmpCool, 1, {1, 1, 1, 1}},
      {"jet at 1 is the last entry", gpmColorMap, cmpJet, 1, {127 / 255.f, 0, 0, 1}},
      {"magma at 0.5 (b 0.6, between entries 4 and 5)", gpmColorMap, cmpMagma, 0.5f,
       {(181 + 0.8f * 48) / 255, (54 + 0.8f * 35) / 255, (122 - 0.8f * 22) / 255, 1}},
  };
  for (const auto& C : Cases) ExpectVector(ValueColor3D(Settings3D(C.Mode, C.Map), C.X),
                                           C.Expected, C.Name);
}

TEST(ValueColor3D, ShadingAndLightingComeFirst) {
  TValueColorSettings S = Settings3D(TBGLGraphPaintMode::gpmGrayScale);
  // With lighting on, the gray brightness is not applied: the same argument gives plain blue, and
  // turning shading off as well gives white.
  S.Lighting = true;
  ExpectVector(ValueColor3D(S, 0.5f), {0, 0, 1, 1}, "lighting gives blue");
  S.Shading = false;
  ExpectVector(ValueColor3D(S, 0.5f), {1, 1, 1, 1}, "no shading gives white");
}

TEST(ValueColor3D, ColorMapTablesLoadOnlyForTableMaps) {
  // A new settings object already holds the jet table, with no load call. Pastel is computed from
  // hues rather than a table, so loading it returns false, and the comparison with the copy shows
  // that the table was left untouched.
  TValueColorSettings S;  // a new series starts with jet
  ExpectVector(S.MapColors[0], {0, 0, 144 / 255.f, 1}, "jet entry 0");
  EXPECT_TRUE(LoadColorMapTable(TBGLGraphColorMap::cmpParula, S.MapColors));
  ExpectVector(S.MapColors[8], {249 / 255.f, 251 / 255.f, 14 / 255.f, 1}, "parula entry 8");
  const TColorVectorTable Before = S.MapColors;
  EXPECT_FALSE(LoadColorMapTable(TBGLGraphColorMap::cmpPastel, S.MapColors));
  EXPECT_EQ(S.MapColors, Before);
}

// Hues of any size: a NaN or an infinity counts as 0 degrees, and no hue reaches an integer
// conversion outside its range (sanitizer builds would report it).
TEST(HsvColor, HueOfAnySizeIsADefinedColour) {
  const struct {
    const char* Name;
    // In the tiny negative case, −1e-17 + 360 rounds to exactly 360 in double arithmetic, so the
    // wrap at 360 must still give red. The 1e300 row is checked against the colour of its own
    // remainder modulo 360.
    double Hue;
    TColorVector Expected;
  } Cases[] = {
      {"NaN is red", NaN, {1, 0, 0, 1}},
      {"infinity is red", Inf, {1, 0, 0, 1}},
      {"minus infinity is red", -Inf, {1, 0, 0, 1}},
      {"a tiny negative hue wraps to 360: red", -1e-17, {1, 0, 0, 1}},
      {"720 + 120 is green", 840, {0, 1, 0, 1}},
      {"-120 is 240: blue", -120, {0, 0, 1, 1}},
      {"1e300 degrees is a colour", 1e300, HsvColor(std::fmod(1e300, 360.0), 1, 1)},
  };
  for (const auto& C : Cases) ExpectVector(HsvColor(C.Hue, 1, 1), C.Expected, C.Name);
}

TEST(ValueColor3D, ExtrapolatingMapsTakeHugeAndUndefinedValues) {
  using enum TBGLGraphColorMap;
  const float Huge = 3e38f, Inff = std::numeric_limits<float>::infinity();
  const float NaNf = std::numeric_limits<float>::quiet_NaN();
  // Pastel and the rainbows extrapolate beyond 0 .. 1, so these maps are fed the float limits,
  // infinities and NaN. Every channel must stay within 0 .. 1.
  for (TBGLGraphColorMap Map : {cmpRainbow1, cmpRainbow2, cmpPastel, cmpJet, cmpWarm}) {
    for (float X : {Huge, -Huge, Inff, -Inff, NaNf}) {
      const TColorVector C = ValueColor3D(Settings3D(TBGLGraphPaintMode::gpmColorMap, Map), X);
      for (float Channel : {C.Red, C.Green, C.Blue, C.Alpha}) {
        EXPECT_TRUE(Channel >= 0 && Channel <= 1)
            << BGLGraphColorMapNames[static_cast<int>(Map)] << " of " << X;
      }
    }
  }
  // Rainbow 2 starts at red (hue 0), so infinity must land on its other end at hue 270.
  ExpectVector(ValueColor3D(Settings3D(TBGLGraphPaintMode::gpmColorMap, cmpRainbow2), Inff),
               HsvColor(270, 1, 1), "rainbow 2 of infinity: the top end");
}

// The colour buttons of the 3D edit dialog show a colour vector as a toolkit colour and store
// the chosen toolkit colour back: every toolkit colour survives the round trip, and a vector
// between two steps takes the nearer one.
TEST(ColorVectorConversion, RoundsToTheNearestStep) {
  // Red runs through every value 0 .. 255, green through the reverse and blue through half, so
  // every channel value is tried in more than one position.
  for (int Channel = 0; Channel <= 255; ++Channel) {
    const TColor Color = RgbColor(Channel, 255 - Channel, Channel / 2);
    EXPECT_EQ(VectorToColor(ColorToVector(Color)), Color) << Channel;
  }
  // 0.9 · 255 = 229.5 rounds up to 230, and 0.752941 · 255 is just below 192 but rounds to it.
  // Channels below 0, above 1 or NaN come out as 0, 255 and 0. Alpha never appears in the toolkit
  // colour.
  const struct {
    TColorVector Vector;
    TColor Expected;
  } Cases[] = {
      {{0.9f, 0.9f, 0.9f, 1}, RgbColor(230, 230, 230)},  // 229.5: the wall's default grey
      {{0.752941f, 0.752941f, 0.752941f, 0.5f}, RgbColor(192, 192, 192)},
      {{-1, 2, std::nanf(""), 1}, RgbColor(0, 255, 0)},
  };
  for (const auto& Case : Cases) EXPECT_EQ(VectorToColor(Case.Vector), Case.Expected);
}

}  // namespace
}  // namespace qv
