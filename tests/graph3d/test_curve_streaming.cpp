// Stored form of the space curve and the 3D vector field.
#include <gtest/gtest.h>

#include <string>

#include "BGLCurveStreaming.h"
#include "BGLGraph.h"
#include "BGLLineSeries.h"
#include "BGLVector3DSeries.h"
#include "qvStreaming.h"

namespace qv {
namespace {

// RegisterBGLCurveClasses runs in SetUp, so it is called again before every test of this fixture
// and every test starts with it done.
class CurveStreamingTest : public testing::Test {
 protected:
  void SetUp() override { RegisterBGLCurveClasses(); }
};

// FirstLine cuts at the first CR or LF; with neither, find_first_of gives npos and substr keeps
// the whole text, e.g. "object TBGLLineSeries\r\n..." gives "object TBGLLineSeries".
bool Has(const std::string& Text, const std::string& Part) { return Text.find(Part) != std::string::npos; }
std::string FirstLine(const std::string& Text) { return Text.substr(0, Text.find_first_of("\r\n")); }

// Exact equality throughout, the float interval ends included, so a round trip must give back the
// very values written.
void ExpectSameLine(const TBGLLineSeries& A, const TBGLLineSeries& B) {
  EXPECT_EQ(A.PaintMode(), B.PaintMode());
  EXPECT_EQ(A.TMin(), B.TMin());
  EXPECT_EQ(A.TMax(), B.TMax());
  EXPECT_EQ(A.LineWidth(), B.LineWidth());
  EXPECT_EQ(A.LineColor(), B.LineColor());
  EXPECT_EQ(A.PlotPoints(), B.PlotPoints());
  EXPECT_EQ(A.MaxBend(), B.MaxBend());
  EXPECT_EQ(A.PlotDivision(), B.PlotDivision());
}

TEST_F(CurveStreamingTest, LineSeriesRoundTrips) {
  struct TCase {
    const char* Name;
    float TMin, TMax;
    int Width, Points, Bend, Division;
  };
  // Each row leaves out a different interval end: Defaults has TMin 0, Negative has TMax 0, Other
  // has neither. Bend 179 and Division 0 or 40 are accepted here, unlike the values refused in
  // RefusedStoredValuesAreStreamErrors.
  const TCase Cases[] = {{"Defaults", 0, 25.132742f, 0, 25, 5, 5},
                         {"Negative", -3.5f, 0, 4, 200, 2, 0},
                         {"Other", 1.25f, 9, 1, 2, 179, 40}};
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    TBGLLineSeries Written;
    Written.SetPaintMode(TBGLGraphPaintMode::gpmColor);
    Written.SetMinMax(C.TMin, C.TMax);
    Written.SetLineWidth(C.Width);
    Written.SetLineColor({0.25f, 0.5f, 0.75f, 1});
    Written.SetPlotPoints(C.Points);
    Written.SetMaxBend(C.Bend);
    Written.SetPlotDivision(C.Division);
    const std::string Text = ObjectToText(Written);
    EXPECT_EQ(FirstLine(Text), "object TBGLLineSeries");
    // The integers are always written; an interval end of 0 is not.
    for (const char* Name : {"LineWidth = ", "PlotPoints = ", "MaxBend = ", "PlotDivision = ", "LineColor.Red"})
      EXPECT_TRUE(Has(Text, Name)) << Name << "\n" << Text;
    // An end left out of the text still reads back as 0, not as the -20 or -10 set on Read below,
    // so a missing interval end resets rather than keeps the old value.
    EXPECT_EQ(Has(Text, "TMin"), C.TMin != 0) << Text;
    EXPECT_EQ(Has(Text, "TMax"), C.TMax != 0) << Text;
    // Read into a series holding other values, with TMax below the stored TMin.
    TBGLLineSeries Read;
    Read.SetMinMax(-20, -10);
    // A value other than any case's 25, 200 or 2, so the comparison shows PlotPoints was really
    // read.
    Read.SetPlotPoints(3);
    TextToObject(Text, Read);
    ExpectSameLine(Written, Read);
  }
}

TEST_F(CurveStreamingTest, VectorSeriesRoundTrips) {
  TBGLVector3DSeries Written;
  Written.SetNumXValues(3);
  Written.SetNumZValues(20);
  const std::string Text = ObjectToText(Written);
  EXPECT_EQ(FirstLine(Text), "object TBGLVector3DSeries");
  EXPECT_TRUE(Has(Text, "NumXValues = 3")) << Text;
  EXPECT_FALSE(Has(Text, "NumYValues")) << Text;  // the stream default 5
  EXPECT_TRUE(Has(Text, "NumZValues = 20")) << Text;
  // The text leaves NumYValues out, yet Read's 8 becomes 5: a value missing from the text resets
  // to the stream default.
  TBGLVector3DSeries Read;
  Read.SetNumYValues(8);
  TextToObject(Text, Read);
  EXPECT_EQ(Read.NumXValues(), 3);
  EXPECT_EQ(Read.NumYValues(), 5);
  EXPECT_EQ(Read.NumZValues(), 20);
}

// A stored value the series refuses makes the document unreadable.
TEST_F(CurveStreamingTest, RefusedStoredValuesAreStreamErrors) {
  struct TCase {
    const char* From;
    const char* To;
  };
  TBGLLineSeries Line;
  const std::string LineText = ObjectToText(Line);
  TBGLVector3DSeries Field;
  Field.SetNumYValues(7);
  const std::string FieldText = ObjectToText(Field);
  // The object is chosen by where From occurs. NumYValues appears only because Field set it to 7,
  // away from the default, and LineWidth = 0 appears because integers are always written.
  for (const TCase C : {TCase{"PlotPoints = 25", "PlotPoints = 1"}, TCase{"MaxBend = 5", "MaxBend = 0"},
                        TCase{"PlotDivision = 5", "PlotDivision = 1000"},
                        TCase{"LineWidth = 0", "LineWidth = -1"}, TCase{"NumYValues = 7", "NumYValues = 2000000000"},
                        TCase{"NumYValues = 7", "NumYValues = 1"}}) {
    SCOPED_TRACE(C.To);
    const bool IsLine = Has(LineText, C.From);
    std::string Text = IsLine ? LineText : FieldText;
    ASSERT_TRUE(Has(Text, C.From)) << Text;
    // Only the first occurrence is replaced, which is enough since each From names one property
    // line.
    Text.replace(Text.find(C.From), std::string(C.From).size(), C.To);
    if (IsLine) {
      TBGLLineSeries Read;
      EXPECT_THROW(TextToObject(Text, Read), EStreamError);
    } else {
      TBGLVector3DSeries Read;
      EXPECT_THROW(TextToObject(Text, Read), EStreamError);
    }
  }
}

// The field is added first and the line second, so reading must keep both the order and the class
// of each series. The values 2 and 60 are not defaults, so they show each series read its own
// properties.
TEST_F(CurveStreamingTest, AGraphKeepsTheKindsOfItsSeries) {
  TBGLGraph Written;
  Written.AddNewSeries<TBGLVector3DSeries>().SetNumZValues(2);
  Written.AddNewSeries<TBGLLineSeries>().SetPlotPoints(60);
  TBGLGraph Read;
  TextToObject(ObjectToText(Written), Read);
  ASSERT_EQ(Read.SeriesCount(), 2);
  auto* Field = dynamic_cast<TBGLVector3DSeries*>(&Read.Series(0));
  auto* Line = dynamic_cast<TBGLLineSeries*>(&Read.Series(1));
  ASSERT_TRUE(Field && Line);
  EXPECT_EQ(Field->NumZValues(), 2);
  EXPECT_EQ(Line->PlotPoints(), 60);
}

}  // namespace
}  // namespace qv
