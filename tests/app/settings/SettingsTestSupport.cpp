/*
 * Flattens the 2D and 3D settings records into ordered lists of name/number pairs, which tests
 * compare whole or search by name. It builds records whose stored fields are set to fixed
 * non-default values, reads a settings file back as text, and extracts the lines of one INI
 * section. It also gives GoogleTest printers for QString, QRect and TAppSettings, so failed
 * comparisons show readable values. The field names built here are the ones the read-back tests
 * look up.
 */
#include "SettingsTestSupport.h"

#include <QFile>

// The text is printed inside quotes, so an empty string or one with surrounding spaces is still
// visible in a failure message.
void PrintTo(const QString& Text, std::ostream* Out) { *Out << '"' << Text.toStdString() << '"'; }

void PrintTo(const QRect& Rect, std::ostream* Out) {
  *Out << "QRect(" << Rect.x() << ", " << Rect.y() << ", " << Rect.width() << ", " << Rect.height()
       << ")";
}

// The DataForm position is printed as a pair, because only QString and QRect have printers of
// their own here.
void qv::PrintTo(const TAppSettings& App, std::ostream* Out) {
  *Out << "{DataDir ";
  ::PrintTo(App.DataDir, Out);
  *Out << ", GraphDir ";
  ::PrintTo(App.GraphDir, Out);
  *Out << ", UseWithParen " << App.UseWithParen << ", MainFormBounds ";
  ::PrintTo(App.MainFormBounds, Out);
  *Out << ", Maximized " << App.Maximized << ", NaviOn " << App.NaviOn << ", NaviWidth "
       << App.NaviWidth << ", DataFormPos (" << App.DataFormPos.x() << ", " << App.DataFormPos.y()
       << ")}";
}

namespace qv::test {

namespace {

// Entries are appended in call order. That order is fixed, so two lists for equal records compare
// equal with ==.
void Add(TFieldList& L, const std::string& Name, double Value) { L.emplace_back(Name, Value); }

// AddSeries adds eight entries named with their index appended, for example "UserLineStyles3" for
// index 3. The accepted cases look fields up by names of this form, such as "InnerBrushStyles2".
template <class F>
void AddSeries(TFieldList& L, const std::string& Name, F Entry) {
  for (int I = 0; I < 8; ++I) Add(L, Name + std::to_string(I), Entry(I));
}

}  // namespace

// Every value is converted to double: Booleans become 0 or 1, and 24-bit colours are held exactly.
// UserLineType and ContourDivisions are read through accessors rather than as plain members.
TFieldList StoredFields(const TPlot2DSetting& S) {
  TFieldList L;
  Add(L, "GraphWidth", S.GraphWidth);
  Add(L, "GraphHeight", S.GraphHeight);
  Add(L, "GraphColor", S.GraphColor);
  Add(L, "GraphBackColor", S.GraphBackColor);
  Add(L, "XAxisColor", S.XAxisColor);
  Add(L, "YAxisColor", S.YAxisColor);
  Add(L, "GridColor", S.GridColor);
  Add(L, "SubGridColor", S.SubGridColor);
  Add(L, "GridOn", S.GridOn);
  Add(L, "UserLineType", S.UserLineType());
  AddSeries(L, "UserLineColors", [&](int I) { return S.UserLineColors(I); });
  AddSeries(L, "UserLineStyles", [&](int I) { return S.UserLineStyles(I); });
  AddSeries(L, "UserLineWidths", [&](int I) { return S.UserLineWidths(I); });
  AddSeries(L, "InnerBrushColors", [&](int I) { return S.InnerBrushColors(I); });
  AddSeries(L, "InnerBrushStyles", [&](int I) { return S.InnerBrushStyles(I); });
  AddSeries(L, "MarkerShapes", [&](int I) { return S.MarkerShapes(I); });
  AddSeries(L, "MarkerColors", [&](int I) { return S.MarkerColors(I); });
  Add(L, "MarkerSize", S.MarkerSize);
  Add(L, "InnerColor", S.InnerColor);
  Add(L, "InnerDrawType", S.InnerDrawType);
  Add(L, "ContourDivisions", S.ContourDivisions());
  Add(L, "ContourDrawType", S.ContourDrawType);
  Add(L, "OptionStartColor", S.OptionStartColor);
  Add(L, "OptionFinalColor", S.OptionFinalColor);
  Add(L, "ContourStartColor", S.ContourStartColor);
  Add(L, "ContourFinalColor", S.ContourFinalColor);
  Add(L, "SamplesExplicit", S.SamplesExplicit);
  Add(L, "SamplesParametric", S.SamplesParametric);
  Add(L, "SamplesImplicit", S.SamplesImplicit);
  Add(L, "SamplesField", S.SamplesField);
  Add(L, "SamplesDencity", S.SamplesDencity);
  return L;
}

// The per-axis and per-wall entries are named with their index, from "Axes3D0.Visible" to
// "Walls3D2.Boxed". The 3D list repeats the name "SamplesField", which Field never reaches because
// it checks the 2D list first.
TFieldList StoredFields(const TPlot3DSetting& S) {
  TFieldList L;
  Add(L, "SamplesSurface", S.SamplesSurface);
  Add(L, "SamplesSurface2", S.SamplesSurface2);
  Add(L, "SamplesSurface3", S.SamplesSurface3);
  Add(L, "Samples3DCurve", S.Samples3DCurve);
  Add(L, "SamplesField", S.SamplesField);
  Add(L, "SamplesField2", S.SamplesField2);
  Add(L, "SamplesField3", S.SamplesField3);
  AddSeries(L, "SurfaceColors", [&](int I) { return S.SurfaceColors(I); });
  AddSeries(L, "SurfacePaintModes", [&](int I) { return S.SurfacePaintModes(I); });
  AddSeries(L, "SurfaceColorMaps", [&](int I) { return S.SurfaceColorMaps(I); });
  Add(L, "ViewerHeight", S.ViewerHeight);
  Add(L, "ViewerWidth", S.ViewerWidth);
  Add(L, "Graph3DAspectRatio", S.Graph3DAspectRatio);
  Add(L, "Graph3DAxesOn", S.Graph3DAxesOn);
  Add(L, "Graph3DBoxed", S.Graph3DBoxed);
  Add(L, "Graph3DLightScheme", S.Graph3DLightScheme);
  for (int I = 0; I < 3; ++I) {
    const std::string Axis = "Axes3D" + std::to_string(I);
    Add(L, Axis + ".Visible", S.Axes3D(I).Visible);
    Add(L, Axis + ".Labels", S.Axes3D(I).Labels);
    Add(L, Axis + ".LabelColor", S.Axes3D(I).LabelColor);
    const std::string Wall = "Walls3D" + std::to_string(I);
    Add(L, Wall + ".Visible", S.Walls3D(I).Visible);
    Add(L, Wall + ".Color", S.Walls3D(I).Color);
    Add(L, Wall + ".Boxed", S.Walls3D(I).Boxed);
  }
  Add(L, "WireFrameVisible", S.WireFrameVisible);
  Add(L, "WireFrameColor", S.WireFrameColor);
  Add(L, "WireFrameXReduction", S.WireFrameXReduction);
  Add(L, "WireFrameYReduction", S.WireFrameYReduction);
  Add(L, "WireFrameZReduction", S.WireFrameZReduction);
  return L;
}

// Each series gets its own value through a multiple of its index. For example, the line colours
// run from 0x010101 to 0x080808, so a value read into the wrong series shows.
TPlot2DSetting Changed2D() {
  TPlot2DSetting S;
  S.GraphWidth = 640;
  S.GraphHeight = 480;
  S.GraphColor = 0x123456;
  S.GraphBackColor = 0xFEDCBA;
  S.XAxisColor = 0x0000FF;
  S.YAxisColor = 0x00FF00;
  S.GridColor = 0xC0C0C0;
  S.SubGridColor = 0x404040;
  S.GridOn = true;
  S.SetUserLineType(2);
  for (int I = 0; I < 8; ++I) {
    S.SetUserLineColors(I, 0x010101 * (I + 1));
    // I % 5 + 1 gives styles from 1 to 5, which stays within the style range the accepted cases
    // allow.
    S.SetUserLineStyles(I, static_cast<std::uint8_t>(I % 5 + 1));
    S.SetUserLineWidths(I, I + 2);
    S.SetInnerBrushColors(I, 0x020202 * (I + 1));
    // The brush style is switched between 2 and 3 depending on the current value, so the result
    // always differs from it.
    S.SetInnerBrushStyles(I, static_cast<std::uint8_t>(S.InnerBrushStyles(I) == 2 ? 3 : 2));
    // The marker shape is moved one step on, modulo 9, which keeps it between 0 and 8 while
    // changing it.
    S.SetMarkerShapes(I, static_cast<std::uint8_t>((S.MarkerShapes(I) + 1) % 9));
    S.SetMarkerColors(I, 0x030303 * (I + 1));
  }
  S.MarkerSize = 23;
  S.InnerColor = 0x00FF00;
  S.InnerDrawType = 1;
  // 31 is the largest number of divisions that the accepted cases take.
  S.SetContourDivisions(31);
  S.ContourDrawType = 3;
  S.OptionStartColor = 0x111111;
  S.OptionFinalColor = 0x222222;
  S.ContourStartColor = 0x333333;
  S.ContourFinalColor = 0x444444;
  S.SamplesExplicit = 1000;
  S.SamplesParametric = 3;
  S.SamplesImplicit = 500;
  S.SamplesField = 5;
  S.SamplesDencity = 321;
  return S;
}

TPlot3DSetting Changed3D() {
  TPlot3DSetting S;
  S.SamplesSurface = 1000;
  S.SamplesSurface2 = 2;
  S.SamplesSurface3 = 100;
  S.Samples3DCurve = 5;
  S.SamplesField = 2;
  S.SamplesField2 = 20;
  S.SamplesField3 = 11;
  for (int I = 0; I < 8; ++I) {
    S.SetSurfaceColors(I, 0x040404 * (I + 1));
    S.SetSurfacePaintModes(I, static_cast<std::uint8_t>(I % 5));
    // Index 5 gets colour map 8, so the top of the colour map range is also written and read.
    S.SetSurfaceColorMaps(I, static_cast<std::uint8_t>(I == 5 ? 8 : I));
  }
  S.ViewerHeight = 1000;
  S.ViewerWidth = 100;
  S.Graph3DAspectRatio = 1.25;
  S.Graph3DAxesOn = false;
  S.Graph3DBoxed = false;
  S.Graph3DLightScheme = 3;
  for (int I = 0; I < 3; ++I) {
    S.Axes3D(I).Visible = false;
    S.Axes3D(I).Labels = false;
    S.Axes3D(I).LabelColor = 0x050505 * (I + 1);
    S.Walls3D(I).Visible = true;
    S.Walls3D(I).Color = 0x060606 * (I + 1);
    S.Walls3D(I).Boxed = false;
  }
  S.WireFrameVisible = false;
  S.WireFrameColor = 0xABCDEF;
  S.WireFrameXReduction = 2;
  S.WireFrameYReduction = 20;
  S.WireFrameZReduction = 7;
  return S;
}

// The data folder holds non-ASCII characters and the picture folder a comma, so writing and
// reading must keep both. The bounds and the data form position include negative coordinates.
TAppSettings ChangedApp() {
  TAppSettings A;
  A.DataDir = QStringLiteral("/home/someone/数式/data");
  A.GraphDir = QStringLiteral("/tmp/pictures, with a comma");
  A.UseWithParen = false;
  A.MainFormBounds = QRect(-8, 30, 1024, 700);
  A.Maximized = true;
  A.NaviOn = false;
  A.NaviWidth = 321;
  A.DataFormPos = QPoint(1500, -20);
  return A;
}

// A file that cannot be opened gives an empty string. Otherwise the bytes are decoded as UTF-8.
QString IniText(const QString& FileName) {
  QFile File(FileName);
  if (!File.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(File.readAll());
}

// Every line starting with '[' sets Inside, which is true only for an exact "[Section]" line. For
// example, the text "[Graph]\nWidth=1\n[Line]\nA=2" with Section "Graph" gives {"Width=1"}. Empty
// lines are skipped.
QStringList SectionLines(const QString& Text, const QString& Section) {
  QStringList Lines;
  bool Inside = false;
  for (const QString& Line : Text.split(u'\n', Qt::SkipEmptyParts)) {
    if (Line.startsWith(u'['))
      Inside = Line == u'[' + Section + u']';
    else if (Inside)
      Lines << Line;
  }
  return Lines;
}

}  // namespace qv::test
