// Series in the textual component form: every kind round-trips to the same text and, once
// refilled as a rebuild would, the same pixels; defaults, old class names and bad values.
#include "SeriesTestSupport.h"
#include "QPXYGraphStreaming.h"
#include "qvStreaming.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

using namespace qv;
using namespace qv::test;

namespace {

// A series kind: how a builder makes it look (Make) and fills it (Fill).
struct TKindCase {
  // Names the case in failure messages and in the saved picture's file name.
  const char* Name;
  // Builds the series on the graph and sets its properties; Fill then adds the samples, which the
  // text never carries.
  std::function<TQPXYGraphSeries*(TQPXYGraph&)> Make;
  std::function<void(TQPXYGraphSeries&)> Fill;
};

// 41 samples from x = −2 to 2 in steps of 0.1, with a separator before the sample at x = 0, so the
// curve comes in two pieces.
void FillCurve(TQPXYGraphSeries& S) {
  for (int K = 0; K <= 40; ++K) {
    if (K == 20) S.AddSeparator();
    S.AddXY(-2 + K * 0.1, std::sin(K * 0.3));
  }
}

// Fills a grid series over the same −2 .. 2 × −1.5 .. 1.5 as the graph's axes. The dynamic_cast on
// a reference throws std::bad_cast if a case pairs the wrong kind.
template <class S>
void FillGrid(TQPXYGraphSeries& Series, double (*F)(double, double)) {
  auto& G = dynamic_cast<S&>(Series);
  G.BeginUpdate();
  G.SetGridExtent(-2, -1.5, 2, 1.5);
  FillFrom(G, F);
  G.EndUpdate();
}

double Peaks(double X, double Y) { return std::sin(2 * X) * std::cos(3 * Y) + X / 4; }

// Nine kinds, with many properties set away from the defaults listed in the next test, so that the
// text has to carry them.
const TKindCase Kinds[] = {
    {"line",
     [](TQPXYGraph& G) {
       auto* S = new TXYLineSeries(&G);
       S->LinePen().SetColor(clNavy);
       S->LinePen().SetStyle(psDash);
       S->SetDisContinue(false);
       S->SetLineThickness(2.5f);
       return S;
     },
     FillCurve},
    {"polygon",
     [](TQPXYGraph& G) {
       auto* S = new TXYPolygonSeries(&G);
       S->Brush().SetStyle(bsDiagCross);
       S->SetHatchStyle(40);
       S->SetFillForeColor(clTeal);
       S->SetFillBackColor(0x00E0FFE0);
       S->SetFillAlpha(200);
       return S;
     },
     FillCurve},
    {"old_polygon_name",
     [](TQPXYGraph& G) {
       // An older class name: the round trip expects the text and the read-back series to carry
       // whatever ClassName() reports.
       auto* S = new TXYPolyPolyLineSeries(&G);
       S->SetFillAlpha(90);
       return S;
     },
     FillCurve},
    {"marker",
     [](TQPXYGraph& G) {
       auto* S = new TXYMarkerSeries(&G);
       S->SetSeriesColor(clPurple);
       S->SetJoined(true);
       S->Marker().SetShape(msTriangleDown);
       S->Marker().SetSize(12);
       S->Marker().Pen().SetColor(clMaroon);
       return S;
     },
     FillCurve},
    {"arrow",
     [](TQPXYGraph& G) {
       auto* S = new TXYArrowSeries(&G);
       S->SetArrowSize(4);
       S->LinePen().SetWidth(2);
       return S;
     },
     [](TQPXYGraphSeries& S) {
       // Twelve arrows starting at x = −1.5, spaced 0.25 apart.
       for (int K = 0; K < 12; ++K)
         dynamic_cast<TXYArrowSeries&>(S).AddArrow2(-1.5 + K * 0.25, std::cos(K), 0.4, K * 0.5);
     }},
    {"density",
     [](TQPXYGraph& G) {
       auto* S = new TXYColorGridSeries(&G);
       S->SetPaintMode(TGraphPaintMode::gpmColorMap);
       S->SetColorMap(TGraphColorMap::gcpParula);
       S->SetUseCenterValue(false);
       S->SetNumXValues(40);
       S->SetNumYValues(30);
       return S;
     },
     [](TQPXYGraphSeries& S) { FillGrid<TXYColorGridSeries>(S, Peaks); }},
    {"isoline",
     [](TQPXYGraph& G) {
       auto* S = new TXYIsoLineSeries(&G);
       S->SetLevel(0.25);
       S->SetPolygon(true);
       S->SetFillForeColor(clOlive);
       return S;
     },
     [](TQPXYGraphSeries& S) { FillGrid<TXYIsoLineSeries>(S, Peaks); }},
    {"contour",
     [](TQPXYGraph& G) {
       auto* S = new TXYContourSeries(&G);
       S->SetNumLevels(5);
       S->SetStyle(gcsAutoColor);
       S->SetPaintMode(TGraphPaintMode::gpmMonoColorScale);
       S->SetStartColor(clBlue);
       return S;
     },
     [](TQPXYGraphSeries& S) { FillGrid<TXYContourSeries>(S, Peaks); }},
    {"region",
     [](TQPXYGraph& G) {
       auto* S = new TXYInequalSeries(&G);
       S->Brush().SetStyle(bsBDiagonal);
       S->SetHatchStyle(3);
       return S;
     },
     [](TQPXYGraphSeries& Series) {
       auto& S = dynamic_cast<TXYInequalSeries&>(Series);
       // Emptying the items first means Fill leaves exactly the two added below, even on a series
       // that already holds some.
       S.SubSeriesItems().Clear();
       for (double (*F)(double, double) : {+[](double X, double Y) { return 1 - X * X - Y * Y; },
                                           +[](double X, double Y) { return Y - X; }})
         FillFrom(S, F);  // one item each
     }},
};

// The name gives the text its "object Graph1:" header. The 320 × 240 size matches the Fresh graphs
// the text is read into, so the renders can be compared pixel for pixel.
void SetupNamedGraph(TQPXYGraph& G) {
  G.setObjectName(QStringLiteral("Graph1"));
  SetupGraph(G, 320, 240, -2, 2, -1.5, 1.5);
}

// Series properties sit one level deep, indented four spaces, and each line ends in CRLF. Matching
// the whole line keeps "NumLevels = 8" from matching a line such as "NumLevels = 80".
bool HasLine(const std::string& Text, const std::string& Line) {
  return Text.find("    " + Line + "\r\n") != std::string::npos;
}

}  // namespace

TEST(SeriesStreaming, EveryKindRoundTripsToTheSameTextAndPixels) {
  for (const TKindCase& Kind : Kinds) {
    TQPXYGraph G;
    SetupNamedGraph(G);
    TQPXYGraphSeries* S = Kind.Make(G);
    S->SetName(QStringLiteral("Series1"));
    Kind.Fill(*S);
    const std::string Text = ObjectToText(G);
    EXPECT_NE(Text.find(std::string("object Series1: ") + S->ClassName()), std::string::npos) << Kind.Name;

    TQPXYGraph Fresh;
    Fresh.resize(320, 240);
    TextToObject(Text, Fresh);
    ASSERT_EQ(Fresh.SeriesCount(), 1) << Kind.Name;
    TQPXYGraphSeries* Loaded = Fresh.Series(0);
    EXPECT_STREQ(Loaded->ClassName(), S->ClassName());
    EXPECT_EQ(Loaded->DataCount(), 0) << Kind.Name << ": samples are never stored";
    // The unfilled read-back graph must already write identical text, since samples never enter
    // it.
    EXPECT_EQ(ObjectToText(Fresh), Text) << Kind.Name;
    Kind.Fill(*Loaded);
    EXPECT_EQ(ObjectToText(Fresh), Text) << Kind.Name << ", refilled";
    const QImage Image = Render(G);
    // G and Fresh now hold the same properties and the same samples, so their pictures must match
    // exactly.
    EXPECT_TRUE(Render(Fresh) == Image) << Kind.Name;
    SaveForViewing(Image, std::string("stream_") + Kind.Name);
  }
}

TEST(SeriesStreaming, PublishedPropertiesAndTheirDefaults) {
  TQPXYGraph G;
  SetupNamedGraph(G);
  // These series are left at their defaults; the list below is what a new polygon, arrow and
  // contour series write.
  new TXYPolygonSeries(&G);
  new TXYArrowSeries(&G);
  auto* Contour = new TXYContourSeries(&G);
  // Even with Level set to 0, the text must contain no "Level =", as the absent list checks.
  Contour->SetLevel(0);
  const std::string Text = ObjectToText(G);
  for (const char* Line : {"DisContinue = True", "HatchStyle = HatchStyleForwardDiagonal",
                           "FillForeColor = clRed", "FillBackColor = clWhite", "FillAlpha = 255",
                           "Brush.Color = clRed", "ArrowSize = 3", "NumXValues = 25", "GridWidth = 25",
                           "GridHeight = 25", "Polygon = True", "AutoLevels = True", "NumLevels = 8",
                           "Style = gcsGray", "LineThickness = 1.5s"})
    EXPECT_TRUE(HasLine(Text, Line)) << Line << "\n" << Text;
  // None of these names may occur anywhere in the text of these default series.
  for (const char* Absent : {"PaintMode", "ColorMap", "StartColor", "Level =", "Data", "Contours"})
    EXPECT_EQ(Text.find(Absent), std::string::npos) << Absent;
}

TEST(SeriesStreaming, OmittedValuesTakeTheirStreamDefaults) {
  TQPXYGraph G;
  // S1 to S5 become Series(0) to Series(4) in that order. Some of them carry values a series
  // refuses, or omit values altogether.
  TextToObject(
      "object Graph1: TQPXYGraph\r\n  XAxis.Max = 1.0\r\n  YAxis.Max = 1.0\r\n"
      "  object S1: TXYArrowSeries\r\n  end\r\n"
      "  object S2: TXYMarkerSeries\r\n    Data = {0102FF}\r\n  end\r\n"
      "  object S3: TXYContourSeries\r\n    AutoLevels = False\r\n    NumLevels = 100000\r\n  end\r\n"
      "  object S4: TXYColorGridSeries\r\n    NumXValues = 2\r\n    GridHeight = 30\r\n  end\r\n"
      "  object S5: TXYLineSeries\r\n  end\r\n"
      "end\r\n",
      G);
  ASSERT_EQ(G.SeriesCount(), 5);
  // S5's text has no LineThickness line, so it reads as 0.
  EXPECT_EQ(dynamic_cast<TXYLineSeries*>(G.Series(4))->LineThickness(), 0) << "omitted when 0";
  // S1 has no ArrowSize line and gets 6, although a new series writes ArrowSize = 3.
  EXPECT_EQ(dynamic_cast<TXYArrowSeries*>(G.Series(0))->ArrowSize(), 6) << "a stream without ArrowSize";
  EXPECT_EQ(G.Series(1)->DataCount(), 0) << "stored sample bytes are discarded";
  auto* Contour = dynamic_cast<TXYContourSeries*>(G.Series(2));
  // AutoLevels = False with NumLevels = 100000 is clamped to MaxContourLevels.
  EXPECT_EQ(Contour->NumLevels(), MaxContourLevels) << "bounded";
  EXPECT_EQ(Contour->LevelCount(), 0) << "no levels are stored";
  // Filling and rendering at the clamped level count only has to finish; there is no pixel check.
  FillFrom(*Contour, [](double X, double) { return X; });
  Render(G);
  auto* Density = dynamic_cast<TXYColorGridSeries*>(G.Series(3));
  // NumXValues = 2 is refused, so the value stays 25.
  EXPECT_EQ(Density->NumXValues(), 25) << "2 is not accepted";
  EXPECT_EQ(Density->NumYValues(), 30) << "GridHeight is NumYValues";
}

TEST(SeriesStreaming, BadValuesFailTheReadWithoutLeavingTheGraphLoading) {
  // Each bad line is read inside the series class at the same index in Classes.
  const char* Bad[] = {
      "    Marker.Shape = msHexagon\r\n",
      "    HatchStyle = HatchStyleTartan\r\n",
      "    Level = 'high'\r\n",
      "    Unknown = 1\r\n",
  };
  const char* Classes[] = {"TXYMarkerSeries", "TXYPolygonSeries", "TXYIsoLineSeries", "TXYLineSeries"};
  for (int K = 0; K < 4; ++K) {
    TQPXYGraph G;
    // A minimal graph text holding one series with the bad line; the graph object itself has no
    // name.
    const std::string Text = std::string("object TQPXYGraph\r\n  XAxis.Max = 1.0\r\n  YAxis.Max = 1.0\r\n") +
                             "  object S1: " + Classes[K] + "\r\n" + Bad[K] + "  end\r\nend\r\n";
    EXPECT_THROW(TextToObject(Text, G), EStreamError) << Bad[K];
    // After the throw, IsLoading must be false, so a failed read does not leave the graph in its
    // loading state.
    EXPECT_FALSE(G.IsLoading()) << Bad[K];
  }
}

TEST(SeriesStreaming, RegisteredHelperClassesRead) {
  // Registration must come before CreateFromStream, which finds the class by the name in the text.
  RegisterQPXYGraphClasses();
  TStreamObject Editor = CreateFromStream(TextToComponent("object Editor1: TQPXYGraphSeriesEditor\r\nend\r\n"));
  ASSERT_NE(Editor.As<TQPXYGraphSeriesEditor>(), nullptr);
  EXPECT_EQ(Editor.As<TQPXYGraphSeriesEditor>()->Name(), QStringLiteral("Editor1"));
  // The created object is freed through its class's Destroy.
  Editor.Class()->Destroy(Editor.Ptr());
  // Helper classes and older class names that the registration makes findable by name.
  for (const char* Name : {"TGraphContour", "TGraphContours", "TSubSeriesItem", "TSubSeriesItems",
                           "TXYPolyPolygonSeries", "TGraphMarker"})
    EXPECT_NE(TClassRegistry::Global().Find(Name), nullptr) << Name;
}
