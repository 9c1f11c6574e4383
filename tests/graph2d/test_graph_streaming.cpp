// The graph in the textual component form: defaults, the first-read rule, validation after
// loading, and round trips that give the same text and the same pixels.
#include "GraphTestSupport.h"
#include "qvStreaming.h"

#include <gtest/gtest.h>

#include <string>

using namespace qv;
using namespace qv::test;

namespace {

// Short name for writing a graph in its textual component form.
std::string TextOf(const TQPXYGraph& G) { return ObjectToText(G); }

// Property lines are indented two spaces and end in CR LF. Matching the whole line keeps, for
// example, "Width = 61" from matching "Width = 613".
bool HasLine(const std::string& Text, const std::string& Line) {
  return Text.find("  " + Line + "\r\n") != std::string::npos;
}

}  // namespace

TEST(GraphStreaming, DefaultsAreLeftOut) {
  RegisterTestSeries();
  TQPXYGraph G;
  const std::string Text = TextOf(G);
  // rfind from position 0 can only match at the start, so the text must begin with the object
  // header.
  EXPECT_EQ(Text.rfind("object TQPXYGraph\r\n", 0), 0u) << Text;
  // Properties equal to their stream default are omitted, but Initialized is written every time.
  // Doubles carry 18 decimals; XAxis.Max of 10 is written, while a Min of 0 is not.
  EXPECT_TRUE(HasLine(Text, "BackColor = clWhite")) << "clWhite differs from the stream default";
  EXPECT_TRUE(HasLine(Text, "Initialized = False")) << "always written";
  EXPECT_TRUE(HasLine(Text, "XAxis.Max = 10.000000000000000000"));
  EXPECT_EQ(Text.find("XAxis.Min"), std::string::npos) << "0 is not written";
  EXPECT_EQ(Text.find("AllowZoom"), std::string::npos);
  EXPECT_TRUE(HasLine(Text, "PiSymbol = 'Pi'"));
  EXPECT_TRUE(HasLine(Text, "XAxis.LabelFont.Name = 'Arial'"));
}

// clBtnFace is BackColor's stream default, so it is left out of the text. Reading that text into a
// fresh graph still gives clBtnFace.
TEST(GraphStreaming, BackColorButtonFaceSurvivesAReload) {
  RegisterTestSeries();
  TQPXYGraph G;
  G.SetBackColor(clBtnFace);
  const std::string Text = TextOf(G);
  EXPECT_EQ(Text.find("BackColor"), std::string::npos);
  TQPXYGraph Fresh;
  TextToObject(Text, Fresh);
  EXPECT_EQ(Fresh.BackColor(), clBtnFace);
}

// A graph read for the first time takes omitted values as their stream defaults, not as what it
// held before: the Min of −3 set here becomes 0.
TEST(GraphStreaming, FirstReadTakesOmittedRangesAsZero) {
  RegisterTestSeries();
  TQPXYGraph Fresh;
  Fresh.XAxis().SetMinMax(9, -3);
  TextToObject(
      "object TQPXYGraph\r\n  XAxis.Max = 4.000000000000000000\r\n"
      "  YAxis.Max = 2.000000000000000000\r\nend\r\n",
      Fresh);
  EXPECT_EQ(Fresh.XAxis().Min(), 0) << "an omitted Min reads as 0";
  EXPECT_EQ(Fresh.XAxis().Max(), 4);
  EXPECT_EQ(Fresh.BackColor(), clBtnFace) << "an omitted BackColor reads as its stream default";
  // With no ranges at all, both axes read as 0..0, which the check after loading refuses with an
  // axis error.
  TQPXYGraph Empty;
  EXPECT_THROW(TextToObject("object TQPXYGraph\r\nend\r\n", Empty), ED2DXYGraphAxisError)
      << "both ranges read as 0..0";
}

// The control's size is written with it, so a graph resized by hand keeps its size in its
// record; a stored size a record cannot hold is refused.
TEST(GraphStreaming, TheSizeIsKeptAndChecked) {
  // The size lives in Width and Height lines. A width of 0, a negative height or a width above
  // 16384 must make reading throw.
  RegisterTestSeries();
  TQPXYGraph G;
  G.resize(613, 287);
  const std::string Text = TextOf(G);
  EXPECT_TRUE(HasLine(Text, "Width = 613")) << Text;
  EXPECT_TRUE(HasLine(Text, "Height = 287")) << Text;
  TQPXYGraph Fresh;
  TextToObject(Text, Fresh);
  EXPECT_EQ(Fresh.size(), QSize(613, 287));
  for (const char* Bad : {"Width = 0", "Height = -4", "Width = 16385"}) {
    TQPXYGraph Other;
    // Each bad record gives both axes a valid 0..1 range, so only the size entry can cause the
    // throw.
    EXPECT_THROW(TextToObject("object TQPXYGraph\r\n  " + std::string(Bad) +
                                  "\r\n  XAxis.Max = 1.0\r\n  YAxis.Max = 1.0\r\nend\r\n",
                              Other),
                 std::exception)
        << Bad;
  }
}

// The X range with Min 5 above Max 1 is caught after the values are read. Even when that throws,
// the graph must leave its loading state.
TEST(GraphStreaming, LoadedValidatesTheRanges) {
  RegisterTestSeries();
  TQPXYGraph Fresh;
  const char* Text =
      "object TQPXYGraph\r\n"
      "  XAxis.Min = 5.000000000000000000\r\n"
      "  XAxis.Max = 1.000000000000000000\r\n"
      "  YAxis.Max = 1.000000000000000000\r\n"
      "  YAxis.TitleAngle = -90\r\n"
      "end\r\n";
  EXPECT_THROW(TextToObject(Text, Fresh), ED2DXYGraphAxisError);
  EXPECT_FALSE(Fresh.IsLoading());
  TQPXYGraph Other;
  TextToObject(
      "object TQPXYGraph\r\n  XAxis.Max = 1.000000000000000000\r\n"
      "  YAxis.Max = 1.000000000000000000\r\n  YAxis.TitleAngle = 100\r\nend\r\n",
      Other);
  // A title angle of 100 is brought into range, to 90, once loading ends.
  EXPECT_EQ(Other.YAxis().TitleAngle(), 90) << "normalised after loading";
}

// Sets many non-default properties and adds one inactive series. It writes the graph, reads the
// text into a fresh graph, and expects identical text and an identical bitmap.
TEST(GraphStreaming, RoundTripGivesTheSameTextAndPixels) {
  RegisterTestSeries();
  TQPXYGraph G;
  G.setObjectName(QStringLiteral("Graph1"));
  G.resize(400, 300);
  G.SetTitle({QStringLiteral("正弦波"), QStringLiteral("y = Sin[x]")});
  G.SetTitleAlignment(taCenter);
  G.SetFrame(true);
  G.SetGridStyle(gsBoth);
  G.SetSubGrid(true);
  G.SetBackColor(0xE0F0FF);
  G.GridPen().SetStyle(psDot);
  G.XAxis().SetAxisScale(asPi);
  G.XAxis().SetMinMax(2 * M_PI, -M_PI);
  G.XAxis().SetTitle(QStringLiteral("角度"));
  G.XAxis().SetAxisTitleLoc(tlFixed);
  G.YAxis().SetMinMax(1.5, -1.5);
  G.YAxis().SetLabelDecimal(1);
  G.YAxis().LabelFont().SetColor(clNavy);
  G.YAxis().SetTitleAngle(90);
  G.YAxis().SetTitle(QStringLiteral("y"));
  G.YAxis().SetAxisTitleLoc(tlSide);
  TPointSeries* S = AddPoints(G, {{0, 0}, {1, 1}});
  S->SetName(QStringLiteral("Series1"));
  S->SetActive(false);
  const std::string Text = TextOf(G);
  // The series is written as a nested object with its name and class and its colour. It refers to
  // its graph by object name.
  EXPECT_NE(Text.find("  object Series1: TTestPointSeries\r\n"), std::string::npos) << Text;
  EXPECT_NE(Text.find("SeriesColor = clRed"), std::string::npos);
  EXPECT_NE(Text.find("ParentGraph = Graph1"), std::string::npos);

  TQPXYGraph Fresh;
  Fresh.resize(400, 300);
  TextToObject(Text, Fresh);
  EXPECT_EQ(TextOf(Fresh), Text);
  ASSERT_EQ(Fresh.SeriesCount(), 1);
  EXPECT_FALSE(Fresh.Series(0)->Active());
  // Only settings are written, so the series comes back with no points. Being inactive, it draws
  // nothing in either graph.
  EXPECT_EQ(Fresh.Series(0)->DataCount(), 0) << "samples are never stored";
  // QImage's == compares every pixel, so the two renderings must match exactly.
  EXPECT_TRUE(Fresh.CreateGraphBitmap() == G.CreateGraphBitmap());
}
