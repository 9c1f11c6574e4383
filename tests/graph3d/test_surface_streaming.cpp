// Stored form of the grid surfaces, and Assign between the kinds.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "BGLGridSurfaceStreaming.h"
#include "SurfaceTestSupport.h"
#include "qvStreaming.h"

namespace qv {
namespace {

class SurfaceStreamingTest : public testing::Test {
 protected:
  // Runs before every test of the fixtures derived from this one, the parameterised ones included.
  void SetUp() override { RegisterBGLGridSurfaceClasses(); }
};

// The grid's own stored properties.
void ExpectSameGridState(const TBGLGridSurfaceSeries& A, const TBGLGridSurfaceSeries& B) {
  EXPECT_EQ(A.NumXValues(), B.NumXValues());
  EXPECT_EQ(A.NumYValues(), B.NumYValues());
  EXPECT_EQ(A.WirePitchHrzn(), B.WirePitchHrzn());
  EXPECT_EQ(A.WirePitchVirt(), B.WirePitchVirt());
  EXPECT_EQ(A.WireFrame(), B.WireFrame());
  EXPECT_EQ(A.WireColor(), B.WireColor());
  EXPECT_EQ(A.UMin(), B.UMin());
  EXPECT_EQ(A.UMax(), B.UMax());
  EXPECT_EQ(A.VMin(), B.VMin());
  EXPECT_EQ(A.VMax(), B.VMax());
}

// With the base's look.
void ExpectSameStoredState(const TBGLGridSurfaceSeries& A, const TBGLGridSurfaceSeries& B) {
  // Adds the settings that come from the base to the grid's own.
  EXPECT_EQ(A.PaintMode(), B.PaintMode());
  EXPECT_EQ(A.ColorMap(), B.ColorMap());
  EXPECT_EQ(A.Lighting(), B.Lighting());
  EXPECT_EQ(A.Shading(), B.Shading());
  ExpectSameGridState(A, B);
}

struct TClassCase {
  const char* Name;
  std::function<std::unique_ptr<TBGLGridSurfaceSeries>()> Make;
};

class SurfaceClassStreamingTest : public SurfaceStreamingTest,
                                  public testing::WithParamInterface<TClassCase> {};

TEST_P(SurfaceClassStreamingTest, RoundTripsUnderItsClassName) {
  auto Written = GetParam().Make();
  Configure(*Written);
  const std::string Text = ObjectToText(*Written);
  // The first line, up to the first CR or LF, must be "object" followed by the series' class name.
  EXPECT_EQ(Text.substr(0, Text.find_first_of("\r\n")), std::string("object ") + GetParam().Name);
  // Both count pairs are stored; a range value of 0 is not.
  EXPECT_NE(Text.find("NumXValues = 7"), std::string::npos) << Text;
  EXPECT_NE(Text.find("GridHeight = 9"), std::string::npos) << Text;
  EXPECT_EQ(Text.find("UMin"), std::string::npos) << Text;
  auto Read = GetParam().Make();
  TextToObject(Text, *Read);
  ExpectSameStoredState(*Written, *Read);
  // A default series writes its defaults: only what is always stored.
  auto Plain = GetParam().Make();
  const std::string PlainText = ObjectToText(*Plain);
  // Defaults leave out NumXValues and the pitches. GridWidth is written even at its default.
  EXPECT_EQ(PlainText.find("NumXValues"), std::string::npos) << PlainText;
  EXPECT_EQ(PlainText.find("WirePitchHrzn"), std::string::npos) << PlainText;
  EXPECT_NE(PlainText.find("GridWidth = 25"), std::string::npos) << PlainText;
  // Reading it into the configured series gives back the grid's defaults.
  TextToObject(PlainText, *Read);
  // Properties absent from the text still end at the grid's defaults, not at the configured values
  // Read held.
  ExpectSameGridState(*Plain, *Read);
}

INSTANTIATE_TEST_SUITE_P(
    Classes, SurfaceClassStreamingTest,
    testing::Values(TClassCase{"TBGLSurfaceSeries", MakeSeries<TBGLSurfaceSeries>},
                    TClassCase{"TBGLParamSurfaceSeries", MakeSeries<TBGLParamSurfaceSeries>},
                    TClassCase{"TBGLSphericalSurfaceSeries", MakeSeries<TBGLSphericalSurfaceSeries>},
                    TClassCase{"TBGLCylindricalGraphSeries", MakeSeries<TBGLCylindricalGraphSeries>},
                    TClassCase{"TBGLRevolutionGraphSeries", MakeSeries<TBGLRevolutionGraphSeries>}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(SurfaceStreamingTest, StoredRangesAreReadInAnyOrder) {
  TBGLSurfaceSeries Written;
  // U lies wholly above the default -1 to 1 and V wholly below it. Whichever bound is read first
  // therefore meets the other bound's default on its wrong side.
  Written.SetUMinMax(5, 8);
  Written.SetVMinMax(-9, -7);
  TBGLSurfaceSeries Read;  // −1 .. 1: UMin 5 read first must not be exchanged with UMax 1
  TextToObject(ObjectToText(Written), Read);
  EXPECT_EQ(Read.UMin(), 5);
  EXPECT_EQ(Read.UMax(), 8);
  EXPECT_EQ(Read.VMin(), -9);
  EXPECT_EQ(Read.VMax(), -7);
}

struct TBadCountCase {
  const char* Name;
  const char* From;
  const char* To;
};

class SurfaceBadCountTest : public SurfaceStreamingTest,
                            public testing::WithParamInterface<TBadCountCase> {};

TEST_P(SurfaceBadCountTest, IsAStreamError) {
  TBGLSurfaceSeries Written;
  Written.SetNumXValues(7);
  std::string Text = ObjectToText(Written);
  // Written with NumXValues 7, the text holds NumXValues = 7, GridWidth = 7 and GridHeight = 25.
  // Each case replaces one of them with a count outside 2 to 1000.
  const auto At = Text.find(GetParam().From);
  ASSERT_NE(At, std::string::npos) << Text;
  Text.replace(At, std::string(GetParam().From).size(), GetParam().To);
  TBGLSurfaceSeries Read;
  // A bad count while reading must surface as a stream error.
  EXPECT_THROW(TextToObject(Text, Read), EStreamError) << Text;
}

INSTANTIATE_TEST_SUITE_P(
    Counts, SurfaceBadCountTest,
    testing::Values(TBadCountCase{"Zero", "NumXValues = 7", "NumXValues = 0"},
                    TBadCountCase{"One", "GridWidth = 7", "GridWidth = 1"},
                    TBadCountCase{"Negative", "GridHeight = 25", "GridHeight = -4"},
                    TBadCountCase{"Huge", "GridWidth = 7", "GridWidth = 2000000000"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(SurfaceStreamingTest, AGraphKeepsTheKindsOfItsSeries) {
  TBGLGraph Written;
  Configure(Written.AddNewSeries<TBGLCylindricalGraphSeries>());
  Written.AddNewSeries<TBGLRevolutionGraphSeries>().SetNumYValues(4);
  TBGLGraph Read;
  TextToObject(ObjectToText(Written), Read);
  ASSERT_EQ(Read.SeriesCount(), 2);
  // dynamic_cast shows that each series was read back as its own kind, not as a base.
  auto* First = dynamic_cast<TBGLCylindricalGraphSeries*>(&Read.Series(0));
  auto* Second = dynamic_cast<TBGLRevolutionGraphSeries*>(&Read.Series(1));
  ASSERT_TRUE(First && Second);
  // The first series was configured before writing, so its whole stored state must come back. The
  // second only changed its count along v.
  ExpectSameStoredState(static_cast<TBGLGridSurfaceSeries&>(Written.Series(0)), *First);
  EXPECT_EQ(Second->NumYValues(), 4);
}

}  // namespace
}  // namespace qv
