// The settings file as a whole: every entry survives a round trip under its exact key and in
// its stored form, a first start gives the built-in defaults, and the user's file is found
// under the organisation and application names.
#include <QRegularExpression>

#include "SettingsTestSupport.h"

namespace qv::test {
namespace {

using AppSettingsTest = SettingsFileTest;

// Every field differs between the changed records and the defaults, so a round trip that
// loses an entry cannot pass by accident.
TEST_F(AppSettingsTest, RoundTripOfEveryEntry) {
  // Every stored field of the changed records must differ from its default. A field lost on the
  // round trip would come back as its default, so it cannot match by accident. ASSERT stops the
  // test early, because the later checks would prove nothing.
  const TAppSettings App = ChangedApp();
  const TPlot2DSetting S2 = Changed2D();
  const TPlot3DSetting S3 = Changed3D();
  const TFieldList Default2D = StoredFields(TPlot2DSetting()), Default3D = StoredFields(TPlot3DSetting());
  for (std::size_t I = 0; I < Default2D.size(); ++I)
    ASSERT_NE(StoredFields(S2)[I].second, Default2D[I].second) << Default2D[I].first;
  for (std::size_t I = 0; I < Default3D.size(); ++I)
    ASSERT_NE(StoredFields(S3)[I].second, Default3D[I].second) << Default3D[I].first;
  ASSERT_NE(App, TAppSettings());

  // Writes to the fixture's store and reads back into default-built records, so every value read
  // must come from the file.
  WriteAppSettings(*Store(), App, S2, S3);
  TAppSettings App2;
  TPlot2DSetting Read2D;
  TPlot3DSetting Read3D;
  ReadAppSettings(*Store(), App2, Read2D, Read3D);
  EXPECT_EQ(StoredFields(Read2D), StoredFields(S2));
  EXPECT_EQ(StoredFields(Read3D), StoredFields(S3));
  // The two directories are checked on their own before the whole record, so a failure names the
  // one that differs.
  EXPECT_EQ(App2.DataDir, App.DataDir);
  EXPECT_EQ(App2.GraphDir, App.GraphDir);
  EXPECT_EQ(App2, App);
}

// The current values are the defaults: an empty file leaves changed records as they are.
TEST_F(AppSettingsTest, MissingEntriesKeepCurrentValues) {
  TAppSettings App = ChangedApp();
  TPlot2DSetting S2 = Changed2D();
  TPlot3DSetting S3 = Changed3D();
  // The store is empty here, so reading must leave each changed record exactly as it was.
  ReadAppSettings(*Store(), App, S2, S3);
  EXPECT_EQ(App, ChangedApp());
  EXPECT_EQ(StoredFields(S2), StoredFields(Changed2D()));
  EXPECT_EQ(StoredFields(S3), StoredFields(Changed3D()));
}

TEST_F(AppSettingsTest, FirstStartGivesBuiltInDefaults) {
  TAppSettings App;
  TPlot2DSetting S2;
  TPlot3DSetting S3;
  // With an empty file, every value comes from the records' own defaults.
  ReadAppSettings(*Store(), App, S2, S3);
  EXPECT_EQ(S2.GraphWidth, 400);
  EXPECT_EQ(S2.GraphHeight, 300);
  EXPECT_EQ(S2.GraphColor, 0xFFFFFF);
  EXPECT_EQ(S2.GraphBackColor, 0xFFFFFF);
  EXPECT_FALSE(S2.GridOn);
  EXPECT_EQ(S3.ViewerWidth, 400);
  EXPECT_EQ(S3.ViewerHeight, 300);
  EXPECT_TRUE(App.DataDir.endsWith(QStringLiteral("/QuvexPlus"))) << App.DataDir.toStdString();
  // The graph directory is kept without a trailing slash.
  EXPECT_FALSE(App.GraphDir.endsWith(u'/')) << App.GraphDir.toStdString();
  EXPECT_FALSE(App.MainFormBounds.isValid());
  EXPECT_TRUE(App.DataFormPos.isNull());
  EXPECT_TRUE(App.UseWithParen);
  EXPECT_TRUE(App.NaviOn);
  EXPECT_FALSE(App.Maximized);
}

// The full vocabulary of the file: nothing more, nothing less, spelled as stored.
TEST_F(AppSettingsTest, WritesExactlyTheStoredKeys) {
  QStringList Expected = {
      "File/DataDir", "File/GraphDir", "Options/UseWithParen",
      "MainForm/Top", "MainForm/Left", "MainForm/Width", "MainForm/Height", "MainForm/Maxmize",
      "MainForm/PageIndex", "MainForm/NaviOn", "MainForm/NaviWidth",
      "DataForm/Top", "DataForm/Left",
      "Graph/Width", "Graph/Height", "Graph/Color", "Graph/BackColor", "Graph/XAxisColor",
      "Graph/YAxisColor", "Graph/GridColor", "Graph/SubGridColor", "Graph/GridOn",
      "Line/UserLineType", "Marker/Size", "Inner/Color", "Inner/DrawType",
      "Contour/Divisions", "Contour/DrawType", "Contour/OptionStartColor", "Contour/OptionFinaColor",
      "Contour/ContourStartColor", "Contour/ContourFinalColor",
      "Samples/SamplesExplicit", "Samples/SamplesParametric", "Samples/SamplesImplicit",
      "Samples/SamplesField", "Samples/SamplesDencity", "Samples/Surface", "Samples/Surface2",
      "Samples/Surface3", "Samples/3DCurve", "Samples/3DField", "Samples/3DField2", "Samples/3DField3",
      "Viewer/Height", "Viewer/Width",
      "Graph3D/AspectRatio", "Graph3D/AxesOn", "Graph3D/Boxed", "Graph3D/LightScheme",
      "WireFrame/Visible", "WireFrame/Color", "WireFrame/XReduction", "WireFrame/YReduction",
      "WireFrame/ZReduction"};
  // Each series key has eight entries with suffixes 0 to 7, for example "Line/LineColor0" to
  // "Line/LineColor7".
  for (const char* Series : {"Line/LineColor", "Line/LineStyle", "Line/LineWidth", "Brush/BrushColor",
                             "Brush/BrushStyle", "Marker/MarkerShapes", "Marker/MarkerColor",
                             "Surface/Colors", "Surface/PaintModes", "Surface/ColorMaps"})
    for (int I = 0; I < 8; ++I) Expected << QString(Series) + QString::number(I);
  // Axis keys join the axis letter and the entry, for example "Axis3D/XVisible" and
  // "Axis3D/ZLabelColor".
  for (const char* Axis : {"X", "Y", "Z"})
    for (const char* Entry : {"Visible", "Labels", "LabelColor"})
      Expected << QStringLiteral("Axis3D/") + Axis + Entry;
  // Wall keys follow the same pattern, for example "Wall3D/XYVisible" and "Wall3D/YZBoxed".
  for (const char* Wall : {"XY", "ZX", "YZ"})
    for (const char* Entry : {"Visible", "Color", "Boxed"})
      Expected << QStringLiteral("Wall3D/") + Wall + Entry;

  WriteAppSettings(*Store(), ChangedApp(), Changed2D(), Changed3D());
  QStringList Written = Store()->allKeys();
  // Both lists are sorted, so the order of writing does not matter. Equality then means no key is
  // missing and none is extra.
  Written.sort();
  Expected.sort();
  EXPECT_EQ(Written, Expected);
}

TEST_F(AppSettingsTest, ValuesAreWrittenInTheirStoredForms) {
  TAppSettings App = ChangedApp();
  TPlot2DSetting S2 = Changed2D();
  TPlot3DSetting S3 = Changed3D();
  S2.GraphColor = 0x123456;
  S3.Graph3DAspectRatio = 1.25;
  WriteAppSettings(*Store(), App, S2, S3);

  const QString Text = IniText(FileName());
  const QStringList Graph = SectionLines(Text, "Graph");
  // Colours are written as decimal integers and booleans as 1 or 0, as the next lines check.
  EXPECT_TRUE(Graph.contains("Color=1193046")) << Graph.join(' ').toStdString();  // 0x123456
  EXPECT_TRUE(Graph.contains("GridOn=1"));
  const QStringList MainForm = SectionLines(Text, "MainForm");
  EXPECT_TRUE(MainForm.contains("Maxmize=1"));
  EXPECT_TRUE(MainForm.contains("NaviOn=0"));
  EXPECT_TRUE(MainForm.contains("PageIndex=0"));
  EXPECT_TRUE(MainForm.contains("Left=-8"));
  const QStringList Graph3D = SectionLines(Text, "Graph3D");
  EXPECT_TRUE(Graph3D.contains("Boxed=0"));
  // The ratio is written as a byte array in QSettings' "@ByteArray(...)" ini form, on exactly one
  // line of the section.
  ASSERT_EQ(Graph3D.filter(QRegularExpression("^AspectRatio=@ByteArray\\(.*\\)$")).size(), 1)
      << Graph3D.join(' ').toStdString();
  // 1.25 = 0x3FF4000000000000, low byte first.
  const QByteArray Expected("\x00\x00\x00\x00\x00\x00\xF4\x3F", 8);
  // Reading the key back gives the eight raw bytes of the double.
  EXPECT_EQ(Store()->value("Graph3D/AspectRatio").toByteArray(), Expected);
}

TEST(OpenAppSettings, UserIniFileOfTheOrganisationAndApplication) {
  QTemporaryDir Dir;
  // Points user-scope ini files at a temporary directory, so the test writes only there.
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, Dir.path());
  {
    auto Store = OpenAppSettings();
    EXPECT_EQ(Store->format(), QSettings::IniFormat);
    EXPECT_EQ(Store->scope(), QSettings::UserScope);
    // The file lies in a directory named after the organisation and is named after the
    // application, with ".ini".
    EXPECT_EQ(Store->fileName(), Dir.path() + QStringLiteral("/Brenn's/Quvex-Plus.ini"));
    WriteAppSettings(*Store, ChangedApp(), Changed2D(), Changed3D());
  }
  TPlot2DSetting S2;
  TPlot3DSetting S3;
  TAppSettings App;
  ReadAppSettings(*OpenAppSettings(), App, S2, S3);
  EXPECT_EQ(StoredFields(S2), StoredFields(Changed2D()));
}

}  // namespace
}  // namespace qv::test
