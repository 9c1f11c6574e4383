// The graph and the camera in the textual component form: what is written, round trips,
// and the reading rules (ranges set once from both bounds, LabelDecimal leaving the automatic
// format alone, series keeping their stored lighting).
#include "BGLGraph.h"
#include "BGLGraphSeries.h"
#include "SceneTestSupport.h"
#include "qvStreaming.h"

#include <gtest/gtest.h>

#include <string>

namespace qv {
namespace {

using test::RegisterTestSeries;
using test::TTestSeries;

// Property lines are indented by two spaces and end in CR LF. Matching the whole line stops a
// prefix of a longer line from counting.
bool HasLine(const std::string& Text, const std::string& Line) {
  return Text.find("  " + Line + "\r\n") != std::string::npos;
}

TEST(BGLGraphStreaming, DefaultsAreLeftOutAndAlwaysPropertiesWritten) {
  // RegisterTestSeries is called at the start of each streaming test. Its static guard makes
  // repeated calls register nothing new.
  RegisterTestSeries();
  TBGLGraph G;
  const std::string Text = ObjectToText(G);
  EXPECT_EQ(Text.rfind("object TBGLGraph\r\n", 0), 0u) << Text;
  // Most properties left at their default are not written, but AutoBoxRatio False and LightScheme
  // glsDefault appear even on a fresh graph.
  const struct {
    const char* Line;
    bool Present;
  } Cases[] = {
      {"AutoBoxRatio = False", true},
      {"LightScheme = glsDefault", true},
      {"Boxed = True", false},
      {"XAxis.AutoScale = True", false},
      {"XAxis.TicksCount = 5", false},
      {"ZWall.Visible = False", false},
      {"XAxis.Color.Alpha = 1s", true},
  };
  for (const auto& C : Cases) EXPECT_EQ(HasLine(Text, C.Line), C.Present) << C.Line << "\n" << Text;
  EXPECT_EQ(Text.find("XAxis.Title"), std::string::npos) << "an empty string is left out";
}

// A graph unlike the default in every stored property, with two series.
void MakeUnusual(TBGLGraph& G) {
  G.SetName("GraphFrame");
  G.SetBoxed(false);
  G.SetAutoBoxRatio(true);
  G.SetBackColor({1, 0.5f, 0.25f, 1});
  G.SetZRatio(0.75f);
  G.XAxis().SetMinMax(-10, -2);
  G.YAxis().SetMinMax(3, 8);
  G.YAxis().SetAutoStep(false);
  G.YAxis().SetTickStep(2.5);
  G.ZAxis().SetTicksCount(7);
  G.ZAxis().SetLabelDecimal(3);
  G.ZAxis().SetTitle("高さ");
  G.ZAxis().SetLabelColor({0, 0, 1, 1});
  G.XAxis().SetLabels(false);
  G.YAxis().SetTicks(false);
  G.ZAxis().SetVisible(false);
  G.XWall().SetVisible(true);
  G.XWall().SetWallColor({0.1f, 0.2f, 0.3f, 1});
  auto& A = G.AddNewSeries<TTestSeries>();
  A.SetName("S1");
  A.SetPaintMode(TBGLGraphPaintMode::gpmColorScale);
  A.SetColor({0, 1, 0, 1});
  A.SetColorMap(TBGLGraphColorMap::cmpMagma);
  A.SetShading(false);
  auto& B = G.AddNewSeries<TTestSeries>();
  B.SetTag(4);
  B.SetTagFloat(2.5f);
  B.SetPaintMode(TBGLGraphPaintMode::gpmIlluminate);
  B.SetLighting(false);  // the stored Lighting must survive the PaintMode read after it
}

// Writing the read graph again must give identical text, which covers every written property. The
// field checks add loading state and parent links.
TEST(BGLGraphStreaming, RoundTripGivesTheSameGraphAndText) {
  RegisterTestSeries();
  TBGLGraph G;
  MakeUnusual(G);
  const std::string Text = ObjectToText(G);
  TBGLGraph Read;
  TextToObject(Text, Read);
  EXPECT_EQ(ObjectToText(Read), Text);
  EXPECT_FALSE(Read.Loading());
  EXPECT_TRUE(Read.Initialized());
  EXPECT_FALSE(Read.Boxed());
  EXPECT_TRUE(Read.AutoBoxRatio());
  EXPECT_EQ(Read.ZRatio(), 0.75f);
  EXPECT_EQ(Read.BackColor(), (TColorVector{1, 0.5f, 0.25f, 1}));
  EXPECT_EQ(Read.XAxis().Min(), -10) << "a negative range comes back whole";
  EXPECT_EQ(Read.XAxis().Max(), -2);
  EXPECT_EQ(Read.YAxis().Min(), 3);
  EXPECT_EQ(Read.YAxis().Max(), 8);
  EXPECT_EQ(Read.YAxis().TickStep(), 2.5);
  EXPECT_EQ(Read.ZAxis().TicksCount(), 7);
  EXPECT_EQ(Read.ZAxis().LabelDecimal(), 3);
  EXPECT_FALSE(Read.ZAxis().AutoDecimal());
  EXPECT_EQ(Read.ZAxis().Title(), "高さ");
  EXPECT_EQ(Read.ZAxis().LabelColor(), (TColorVector{0, 0, 1, 1}));
  EXPECT_TRUE(Read.XWall().Visible());
  ASSERT_EQ(Read.SeriesCount(), 2);
  const TBGLGraphSeries& A = Read.Series(0);
  EXPECT_EQ(A.Name(), "S1");
  EXPECT_EQ(A.ParentGraph(), &Read);
  EXPECT_EQ(A.PaintMode(), TBGLGraphPaintMode::gpmColorScale);
  EXPECT_EQ(A.ColorMap(), TBGLGraphColorMap::cmpMagma);
  EXPECT_EQ(A.Color(), (TColorVector{0, 1, 0, 1}));
  EXPECT_FALSE(A.Shading());
  const TBGLGraphSeries& B = Read.Series(1);
  EXPECT_EQ(B.Tag(), 4);
  EXPECT_EQ(B.TagFloat(), 2.5f);
  EXPECT_EQ(B.PaintMode(), TBGLGraphPaintMode::gpmIlluminate);
  EXPECT_FALSE(B.Lighting());
  EXPECT_TRUE(B.Shading());
}

// Reading gathers both bounds and sets the range once at the end, so Max before Min is neither
// reordered against the old Min nor widened. An uninitialised graph reads an omitted bound as 0.
// An initialised one keeps its own bound, here the default −1.
TEST(BGLGraphStreaming, RangesAreSetOnceFromBothBounds) {
  RegisterTestSeries();
  const struct {
    const char* Name;
    const char* Lines;
    bool Initialized;
    double Min, Max;
  } Cases[] = {
      {"negative range", "  XAxis.Max = -2.0\r\n  XAxis.Min = -10.0\r\n", false, -10, -2},
      {"positive range", "  XAxis.Max = 12.0\r\n  XAxis.Min = 4.0\r\n", false, 4, 12},
      {"omitted bounds read as 0 the first time", "  XAxis.Max = 5.0\r\n", false, 0, 5},
      {"omitted bounds keep the range when initialised", "  XAxis.Max = 5.0\r\n", true, -1, 5},
      {"a reversed range is exchanged", "  XAxis.Max = -3.0\r\n  XAxis.Min = 6.0\r\n", false, -3,
       6},
  };
  for (const auto& C : Cases) {
    TBGLGraph G;
    G.SetInitialized(C.Initialized);
    TextToObject(std::string("object TBGLGraph\r\n") + C.Lines + "end\r\n", G);
    EXPECT_EQ(G.XAxis().Min(), C.Min) << C.Name;
    EXPECT_EQ(G.XAxis().Max(), C.Max) << C.Name;
    EXPECT_TRUE(G.XAxis().AutoScale()) << C.Name << ": reading does not turn AutoScale off";
  }
}

// SetLabelDecimal switches AutoDecimal off, but reading the same property leaves it on.
TEST(BGLGraphStreaming, ReadingLabelDecimalKeepsAutoDecimal) {
  RegisterTestSeries();
  TBGLGraph G;
  TextToObject("object TBGLGraph\r\n  YAxis.LabelDecimal = 4\r\nend\r\n", G);
  EXPECT_EQ(G.YAxis().LabelDecimal(), 4);
  EXPECT_TRUE(G.YAxis().AutoDecimal());
}

TEST(BGLGraphStreaming, BadTextIsAnErrorAndEndsTheRead) {
  RegisterTestSeries();
  // An unknown enum name, an out-of-range count, an unknown property path and a child of the base
  // series class. Each must throw and leave the graph out of its loading state.
  const char* Texts[] = {
      "object TBGLGraph\r\n  LightScheme = glsPurple\r\nend\r\n",
      "object TBGLGraph\r\n  ZAxis.TicksCount = 31\r\nend\r\n",
      "object TBGLGraph\r\n  XAxis.Colour.Red = 1.0\r\nend\r\n",
      "object TBGLGraph\r\n  object S: TBGLGraphSeries\r\n  end\r\nend\r\n",
  };
  for (const char* Text : Texts) {
    TBGLGraph G;
    EXPECT_ANY_THROW(TextToObject(Text, G)) << Text;
    EXPECT_FALSE(G.Loading()) << Text;
  }
}

// The camera is moved round its target, moved in distance, refocused and given a new up vector.
// The read camera must match its position, up vector and focal length, and write the same text.
TEST(CameraStreaming, RoundTrip) {
  RegisterTestSeries();
  TGLCamera Camera;
  Camera.MoveAroundTarget(12, -30);
  Camera.AdjustDistanceToTarget(1.5f);
  Camera.SetFocalLength(210);
  Camera.SetUp({0, 1, 1});
  const std::string Text = ObjectToText(Camera);
  EXPECT_EQ(Text.rfind("object TGLCamera\r\n", 0), 0u) << Text;
  TGLCamera Read;
  TextToObject(Text, Read);
  EXPECT_EQ(Read.FocalLength(), 210);
  EXPECT_EQ(Read.Position(), Camera.Position());
  EXPECT_EQ(Read.Up(), Camera.Up());
  EXPECT_EQ(ObjectToText(Read), Text);
}

}  // namespace
}  // namespace qv
