// Values read back: what the options allow is taken, anything else (out of range, of the wrong
// type, half of a window placement) keeps the current value; the line scheme read gives the
// palette of new line series.
#include <QtEndian>

#include <limits>

#include "SettingsTestSupport.h"
#include "qvBuildContext.h"

namespace qv::test {
namespace {

// RealBytes gives the eight little-endian bytes of Value. The accepted ratio cases store their
// ratio in this form, while the refused cases show that text and a four-byte array are both turned
// away.
QByteArray RealBytes(double Value) {
  QByteArray Bytes(sizeof(double), '\0');
  qToLittleEndian(Value, Bytes.data());
  return Bytes;
}

using TEntries = std::vector<std::pair<QString, QVariant>>;

// Each case rewrites the test's own settings file and reads it into records reset to their
// defaults. The result of a case therefore depends only on its own Entries.
class StoredValuesTest : public SettingsFileTest {
 protected:
  // Reads Entries, stored as given, into default records.
  void ReadEntries(const TEntries& Entries) {
    {
      // The store lives only inside this block, and QSettings writes out its pending changes when
      // it is destroyed. The file therefore holds exactly Entries before a second store is opened
      // to read it.
      auto S = Store();
      // Clearing drops the keys written by earlier cases of the same loop. Without it, a refused
      // value could be hidden by an accepted one left over from a previous case.
      S->clear();
      for (const auto& [Key, Value] : Entries) S->setValue(Key, Value);
    }
    // The records start from their defaults before each read. A refused entry must then show up as
    // an unchanged default, which is what RefusedValuesKeepTheDefaults compares against.
    App = TAppSettings();
    S2 = TPlot2DSetting();
    S3 = TPlot3DSetting();
    ReadAppSettings(*Store(), App, S2, S3);
  }
  // Field searches the 2D field list first, then the 3D list, and returns the first field with a
  // matching name. "SamplesField" appears in both lists, so that name always yields the 2D value.
  double Field(const std::string& Name) const {
    for (const TFieldList& L : {StoredFields(S2), StoredFields(S3)})
      for (const auto& [N, V] : L)
        if (N == Name) return V;
    // An unknown name records a failure and returns 0, so the loop goes on and reports the
    // remaining cases as well.
    ADD_FAILURE() << "no field " << Name;
    return 0;
  }

  // These records are filled by the last ReadEntries call, and the tests inspect them directly.
  TAppSettings App;
  TPlot2DSetting S2;
  TPlot3DSetting S3;
};

// Why labels the case in the failure trace. Entries holds raw key/value pairs, and the window
// cases store several keys together so that a placement can be incomplete.
struct TRefusedCase {
  const char* Why;
  TEntries Entries;
};

// Each value lies just outside its range or has a type the reader refuses, and kAccepted shows the
// edge beside it. For example, Graph/Width 99 is refused while 100 is taken. The value 4294967696
// is 2^32 + 400, so the width is refused even though its low 32 bits would give the in-range 400.
const TRefusedCase kRefused[] = {
    {"graph narrower than the options allow", {{"Graph/Width", 99}}},
    {"graph taller than the options allow", {{"Graph/Height", 1001}}},
    {"text for a size", {{"Graph/Width", "wide"}}},
    {"fraction for a size", {{"Graph/Width", "400.5"}}},
    {"integer too large for 32 bits", {{"Graph/Width", "4294967696"}}},
    {"negative colour", {{"Graph/Color", -1}}},
    {"colour beyond 24 bits", {{"Graph/BackColor", 0x1000000}}},
    {"colour as hexadecimal text", {{"Graph/GridColor", "0x00FFFF"}}},
    {"colour as a list", {{"Graph/SubGridColor", QStringList{"1", "2"}}}},
    {"Boolean 2", {{"Graph/GridOn", 2}}},
    {"Boolean as a word", {{"Graph/GridOn", "true"}}},
    {"line scheme 3", {{"Line/UserLineType", 3}}},
    {"line scheme -1", {{"Line/UserLineType", -1}}},
    {"pen style beyond (なし)", {{"Line/LineStyle0", 6}}},
    {"line width 0", {{"Line/LineWidth3", 0}}},
    {"line width beyond the widest", {{"Line/LineWidth7", 101}}},
    {"solid brush is no hatch", {{"Brush/BrushStyle2", 0}}},
    {"brush style beyond the hatches", {{"Brush/BrushStyle2", 8}}},
    {"marker shape 9", {{"Marker/MarkerShapes7", 9}}},
    {"marker size 0", {{"Marker/Size", 0}}},
    {"marker size 51", {{"Marker/Size", 51}}},
    {"region draw type 3", {{"Inner/DrawType", 3}}},
    {"contour draw type 4", {{"Contour/DrawType", 4}}},
    {"contour draw type -1", {{"Contour/DrawType", -1}}},
    {"contour divisions 1", {{"Contour/Divisions", 1}}},
    {"contour divisions as text", {{"Contour/Divisions", "many"}}},
    {"explicit samples below 3", {{"Samples/SamplesExplicit", 2}}},
    {"parametric samples above 1000", {{"Samples/SamplesParametric", 1001}}},
    {"implicit samples below 5", {{"Samples/SamplesImplicit", 4}}},
    {"field samples above 500", {{"Samples/SamplesField", 501}}},
    {"density samples above 500", {{"Samples/SamplesDencity", 501}}},
    {"surface samples below 2", {{"Samples/Surface", 1}}},
    {"surface samples above 1000", {{"Samples/Surface2", 1001}}},
    {"spatial grid samples above 100", {{"Samples/Surface3", 101}}},
    {"3D curve samples below 5", {{"Samples/3DCurve", 4}}},
    {"3D field samples below 2", {{"Samples/3DField", 1}}},
    {"3D field samples above 20", {{"Samples/3DField3", 21}}},
    {"contour colour beyond 24 bits", {{"Contour/ContourStartColor", 0x1000000}}},
    {"paint mode 6", {{"Surface/PaintModes0", 6}}},
    {"colour map 9", {{"Surface/ColorMaps1", 9}}},
    {"surface colour as text", {{"Surface/Colors2", "blue"}}},
    {"viewer wider than the options allow", {{"Viewer/Width", 1010}}},
    {"viewer lower than the options allow", {{"Viewer/Height", 90}}},
    {"ratio as text", {{"Graph3D/AspectRatio", "0.5"}}},
    {"ratio of four bytes", {{"Graph3D/AspectRatio", QByteArray(4, '\0')}}},
    {"ratio above 400 percent", {{"Graph3D/AspectRatio", RealBytes(4.01)}}},
    {"ratio below 1 percent", {{"Graph3D/AspectRatio", RealBytes(0.0)}}},
    {"ratio not a number", {{"Graph3D/AspectRatio", RealBytes(std::numeric_limits<double>::quiet_NaN())}}},
    {"light scheme 4", {{"Graph3D/LightScheme", 4}}},
    {"axis Boolean as a word", {{"Axis3D/XVisible", "yes"}}},
    {"axis colour beyond 24 bits", {{"Axis3D/ZLabelColor", 0x1000000}}},
    {"wall Boolean -1", {{"Wall3D/YZBoxed", -1}}},
    {"wire frame reduction 0", {{"WireFrame/XReduction", 0}}},
    {"wire frame reduction 21", {{"WireFrame/ZReduction", 21}}},
    {"relative data folder", {{"File/DataDir", "QuvexPlus"}}},
    {"empty picture folder", {{"File/GraphDir", ""}}},
    {"folder as bytes", {{"File/DataDir", QByteArray("/tmp")}}},
    {"parenthesis option 2", {{"Options/UseWithParen", 2}}},
    {"maximised as text", {{"MainForm/Maxmize", "no"}}},
    {"tree width 0", {{"MainForm/NaviWidth", 0}}},
    {"window of width 0",
     {{"MainForm/Top", 10}, {"MainForm/Left", 10}, {"MainForm/Width", 0}, {"MainForm/Height", 500}}},
    {"window placement without its height",
     {{"MainForm/Top", 10}, {"MainForm/Left", 10}, {"MainForm/Width", 800}}},
    {"window far off the desktop",
     {{"MainForm/Top", 10}, {"MainForm/Left", 70000}, {"MainForm/Width", 800}, {"MainForm/Height", 500}}},
    {"window larger than any desktop",
     {{"MainForm/Top", 0}, {"MainForm/Left", 0}, {"MainForm/Width", 70000}, {"MainForm/Height", 500}}},
    {"data form position as text", {{"DataForm/Top", 10}, {"DataForm/Left", "left"}}},
};

// Every stored field and the whole TAppSettings are compared, not only the field the key names. A
// refused value that disturbed some other field would therefore fail here too.
TEST_F(StoredValuesTest, RefusedValuesKeepTheDefaults) {
  // The default field lists are built once from fresh records, the same state that ReadEntries
  // resets to before each read.
  const TFieldList Default2D = StoredFields(TPlot2DSetting()), Default3D = StoredFields(TPlot3DSetting());
  for (const TRefusedCase& Case : kRefused) {
    SCOPED_TRACE(Case.Why);
    ReadEntries(Case.Entries);
    EXPECT_EQ(StoredFields(S2), Default2D);
    EXPECT_EQ(StoredFields(S3), Default3D);
    EXPECT_EQ(App, TAppSettings());
  }
}

// Field uses the names StoredFields gives, such as "Axes3D0.Visible". Expected is a double because
// every field list holds doubles.
struct TAcceptedCase {
  const char* Key;
  QVariant Stored;
  const char* Field;
  double Expected;
};

// The edges of each range are taken, so the refusals above are about the values, not the keys.
const TAcceptedCase kAccepted[] = {
    {"Graph/Width", 100, "GraphWidth", 100},
    {"Graph/Height", 1000, "GraphHeight", 1000},
    {"Graph/Color", 0xFFFFFF - 1, "GraphColor", 0xFFFFFF - 1},
    {"Graph/XAxisColor", 0xFFFFFF, "XAxisColor", 0xFFFFFF},
    {"Graph/GridOn", 1, "GridOn", 1},
    {"Line/UserLineType", 2, "UserLineType", 2},
    {"Line/LineStyle0", 5, "UserLineStyles0", 5},
    {"Line/LineWidth7", 100, "UserLineWidths7", 100},
    {"Brush/BrushStyle2", 2, "InnerBrushStyles2", 2},
    {"Brush/BrushStyle3", 7, "InnerBrushStyles3", 7},
    {"Marker/MarkerShapes7", 8, "MarkerShapes7", 8},
    {"Marker/Size", 50, "MarkerSize", 50},
    {"Inner/DrawType", 0, "InnerDrawType", 0},
    {"Contour/DrawType", 3, "ContourDrawType", 3},
    {"Contour/Divisions", 2, "ContourDivisions", 2},
    {"Contour/Divisions", 31, "ContourDivisions", 31},
    {"Samples/SamplesExplicit", 3, "SamplesExplicit", 3},
    {"Samples/SamplesImplicit", 500, "SamplesImplicit", 500},
    {"Samples/SamplesDencity", 5, "SamplesDencity", 5},
    {"Samples/Surface", 1000, "SamplesSurface", 1000},
    {"Samples/Surface3", 100, "SamplesSurface3", 100},
    {"Samples/3DCurve", 1000, "Samples3DCurve", 1000},
    {"Surface/PaintModes0", 0, "SurfacePaintModes0", 0},
    {"Surface/ColorMaps1", 8, "SurfaceColorMaps1", 8},
    {"Viewer/Width", 1000, "ViewerWidth", 1000},
    {"Graph3D/AspectRatio", RealBytes(4.0), "Graph3DAspectRatio", 4.0},
    {"Graph3D/AspectRatio", RealBytes(0.01), "Graph3DAspectRatio", 0.01},
    {"Graph3D/LightScheme", 3, "Graph3DLightScheme", 3},
    {"Axis3D/XVisible", 0, "Axes3D0.Visible", 0},
    {"Wall3D/YZBoxed", 0, "Walls3D2.Boxed", 0},
    {"WireFrame/ZReduction", 20, "WireFrameZReduction", 20},
};

// Each case stores a single key into an otherwise empty file and checks only the named field it
// lands in.
TEST_F(StoredValuesTest, ValuesAtTheEdgesOfTheirRangesAreTaken) {
  for (const TAcceptedCase& Case : kAccepted) {
    SCOPED_TRACE(Case.Key);
    ReadEntries({{Case.Key, Case.Stored}});
    EXPECT_EQ(Field(Case.Field), Case.Expected);
  }
}

TEST_F(StoredValuesTest, WindowPlacementIsTakenWhole) {
  // QRect is built as (Left, Top, Width, Height), so Left 1930 becomes x and Top -5 becomes y. The
  // trailing slashes of DataDir are expected to be stripped, giving "/data/quvex".
  ReadEntries({{"MainForm/Top", -5}, {"MainForm/Left", 1930}, {"MainForm/Width", 800},
               {"MainForm/Height", 600}, {"DataForm/Top", 0}, {"DataForm/Left", 12},
               {"File/DataDir", "/data/quvex///"}});
  EXPECT_EQ(App.MainFormBounds, QRect(1930, -5, 800, 600));
  EXPECT_EQ(App.DataFormPos, QPoint(12, 0));
  EXPECT_EQ(App.DataDir, QStringLiteral("/data/quvex"));
}

// Forty divisions are more than the gradation allows: the count stays where it was.
TEST_F(StoredValuesTest, ContourDivisionsFortyAreIgnored) {
  // The value 40 is refused, so the default of 8 stays.
  ReadEntries({{"Contour/Divisions", 40}});
  EXPECT_EQ(S2.ContourDivisions(), 8);
  // The file still stores 40. After the divisions are set to 31 and the file is read again, they
  // stay at 31, which shows that a refusal keeps the current value rather than resetting it to the
  // default.
  S2.SetContourDivisions(31);
  ReadAppSettings(*Store(), App, S2, S3);
  EXPECT_EQ(S2.ContourDivisions(), 31);
}

// --- the line palette derived from the scheme read -------------------------------------------

struct TSchemeCase {
  int Scheme;
  TSeriesPens Expected;
};

// The expected pens for scheme 0 are built from the user line colours, styles and widths that
// Changed2D sets, because the test writes Changed2D to the file before each read.
TSeriesPens CustomPens() {
  const TPlot2DSetting S = Changed2D();
  TSeriesPens Pens;
  for (int I = 0; I < 8; ++I)
    Pens[I] = {S.UserLineColors(I), static_cast<TPenStyle>(S.UserLineStyles(I)), S.UserLineWidths(I)};
  return Pens;
}

// The expected pens for scheme 1 take the DefaultColors entries, each solid and one pixel wide,
// whatever user lines are stored.
TSeriesPens DefaultColorPens() {
  TSeriesPens Pens;
  for (int I = 0; I < 8; ++I) Pens[I] = {DefaultColors[I], psSolid, 1};
  return Pens;
}

// The expected pens for scheme 2 are black with five different styles, then grey 0x808080 with the
// first three styles again.
const TSeriesPens kMonochromePens = {{{clBlack, psSolid, 1},
                                      {clBlack, psDash, 1},
                                      {clBlack, psDot, 1},
                                      {clBlack, psDashDot, 1},
                                      {clBlack, psDashDotDot, 1},
                                      {0x808080, psSolid, 1},
                                      {0x808080, psDash, 1},
                                      {0x808080, psDot, 1}}};

TEST_F(StoredValuesTest, LineSchemeGivesThePensOfNewSeries) {
  const TSchemeCase Cases[] = {{0, CustomPens()}, {1, DefaultColorPens()}, {2, kMonochromePens}};
  for (const TSchemeCase& Case : Cases) {
    SCOPED_TRACE(Case.Scheme);
    // Changed2D is written on every round, so the file holds non-default user lines and scheme 0
    // can be told apart from scheme 1. Changed2D stores scheme 2, which the next line overwrites
    // with the case's scheme.
    WriteAppSettings(*Store(), TAppSettings(), Changed2D(), TPlot3DSetting());
    Store()->setValue("Line/UserLineType", Case.Scheme);
    // A fresh record is used for each round, so the scheme and user lines come only from the file
    // just written.
    TPlot2DSetting Read;
    ReadAppSettings(*Store(), App, Read, S3);
    const TSeriesPens Pens = SeriesPensFrom(Read);
    for (int I = 0; I < 8; ++I) {
      SCOPED_TRACE(I);
      EXPECT_EQ(Pens[I].Color, Case.Expected[I].Color);
      EXPECT_EQ(Pens[I].Style, Case.Expected[I].Style);
      EXPECT_EQ(Pens[I].Width, Case.Expected[I].Width);
    }
  }
}

}  // namespace
}  // namespace qv::test
