// The entries of the settings file, group by group, in their stored order, with the range the
// options allow for each. Reading and writing both walk this one list.
#include <algorithm>
#include <climits>
#include <functional>
#include <optional>
#include <tuple>

#include "QPGraphTypes.h"
#include "QPXYSeries.h"
#include "qvColorMaps.h"
#include "qvLimits.h"
#include "qvSettingsIO.h"

namespace qv {

namespace {

namespace lim = limits;

// This is the number of entries in each per-series list, taken from the size of TColorList, so the
// list keys run from Prefix0 up to this count minus one.
constexpr int kSeriesEntries = static_cast<int>(std::tuple_size_v<TColorList>);

// Only Min and Max are used; the recommended count plays no part in reading.
constexpr TIntRange Samples(lim::TSampleLimits L) { return {L.Min, L.Max}; }
// Ordinals gives the values 0 through Count-1. For example, Ordinals(4) gives {0, 3}.
constexpr TIntRange Ordinals(int Count) { return {0, Count - 1}; }

// Values a record's own setter checks: any integer is passed on.
constexpr TIntRange kAnyInteger{INT_MIN, INT_MAX};
constexpr TIntRange kGraphSize{lim::kMinDefaultGraphSize, lim::kMaxDefaultGraphSize};
// Window positions may be negative, because screens can lie left of or above the primary one.
constexpr TIntRange kCoordinate{-lim::kMaxDesktopExtent, lim::kMaxDesktopExtent};
// Sizes must be at least 1, so a stored width or height of 0 is refused.
constexpr TIntRange kExtent{1, lim::kMaxDesktopExtent};
// The pen styles of the line editor: solid to "(なし)"; the six hatch patterns of the regions.
constexpr TIntRange kPenStyles{psSolid, psClear};
constexpr TIntRange kHatchStyles{bsHorizontal, bsDiagCross};
constexpr TIntRange kMarkerShapes{msPlus, msDiamond};

// Entries Prefix0 .. Prefix7 of a per-series list, through the record's getter and setter;
// colours when Range is empty, integers of Range otherwise.
template <class Record, class T>
void Series(TSettingsIO& IO, const QString& Prefix, Record& R, T (Record::*Get)(int) const,
            void (Record::*Set)(int, T), std::optional<TIntRange> Range = std::nullopt) {
  // Value starts as the record's current entry. When reading, a missing or refused key leaves it
  // unchanged and the setter gets the same value back. When writing, the current value is stored.
  // For example, a stored "BrushStyle2" above bsDiagCross keeps the current style of series 2.
  for (int I = 0; I < kSeriesEntries; ++I) {
    int Value = (R.*Get)(I);
    // For example, the prefix "LineColor" with I = 3 gives the key "LineColor3".
    const QString Key = Prefix + QString::number(I);
    if (Range)
      IO.Integer(Key, Value, *Range);
    else
      IO.Color(Key, Value);
    (R.*Set)(I, static_cast<T>(Value));
  }
}

// All of the entries or none: a placement is not assembled from stored and current parts.
void Bounds(TSettingsIO& IO, QRect& Rect) {
  // The array evaluates all four calls, whereas && would stop at the first false. The writer
  // always returns false, so only Top would be written. A default invalid QRect is written as 0,
  // 0, 0, 0, and its Width of 0 falls outside kExtent when read back, so the placement stays
  // invalid.
  int Top = Rect.top(), Left = Rect.left(), Width = Rect.width(), Height = Rect.height();
  const bool Stored[] = {IO.Integer("Top", Top, kCoordinate), IO.Integer("Left", Left, kCoordinate),
                         IO.Integer("Width", Width, kExtent), IO.Integer("Height", Height, kExtent)};
  if (std::ranges::all_of(Stored, std::identity{})) Rect = QRect(Left, Top, Width, Height);
}

// A null position (0, 0) is written as 0 and 0 and reads back as the same null point, so it keeps
// meaning "centre on the main window".
void Position(TSettingsIO& IO, QPoint& Pos) {
  int Top = Pos.y(), Left = Pos.x();
  const bool Stored[] = {IO.Integer("Top", Top, kCoordinate), IO.Integer("Left", Left, kCoordinate)};
  if (std::ranges::all_of(Stored, std::identity{})) Pos = QPoint(Left, Top);
}

// Every key lands in the group of the latest Section call, so "Top" and "Left" are separate
// entries under "MainForm" and under "DataForm".
void Windows(TSettingsIO& IO, TAppSettings& App) {
  IO.Section("File");
  IO.Folder("DataDir", App.DataDir);
  IO.Folder("GraphDir", App.GraphDir);
  IO.Section("Options");
  IO.Boolean("UseWithParen", App.UseWithParen);
  IO.Section("MainForm");
  Bounds(IO, App.MainFormBounds);
  IO.Boolean("Maxmize", App.Maximized);
  IO.WriteOnly("PageIndex", 0);  // the graph page is always shown first
  IO.Boolean("NaviOn", App.NaviOn);
  IO.Integer("NaviWidth", App.NaviWidth, kExtent);
  IO.Section("DataForm");
  Position(IO, App.DataFormPos);
}

void Graphs2D(TSettingsIO& IO, TPlot2DSetting& S) {
  using R = TPlot2DSetting;
  IO.Section("Graph");
  IO.Integer("Width", S.GraphWidth, kGraphSize);
  IO.Integer("Height", S.GraphHeight, kGraphSize);
  IO.Color("Color", S.GraphColor);
  IO.Color("BackColor", S.GraphBackColor);
  IO.Color("XAxisColor", S.XAxisColor);
  IO.Color("YAxisColor", S.YAxisColor);
  IO.Color("GridColor", S.GridColor);
  IO.Color("SubGridColor", S.SubGridColor);
  IO.Boolean("GridOn", S.GridOn);

  IO.Section("Line");
  // The line scheme lives behind accessors, so it goes through a local copy, and the setter alone
  // decides which read values it takes. When writing, the setter simply gets its own value back.
  int LineType = S.UserLineType();
  IO.Integer("UserLineType", LineType, kAnyInteger);
  S.SetUserLineType(LineType);
  Series(IO, "LineColor", S, &R::UserLineColors, &R::SetUserLineColors);
  Series(IO, "LineStyle", S, &R::UserLineStyles, &R::SetUserLineStyles, kPenStyles);
  Series(IO, "LineWidth", S, &R::UserLineWidths, &R::SetUserLineWidths,
         TIntRange{lim::kMinLineWidth, lim::kMaxLineWidth});

  IO.Section("Brush");
  Series(IO, "BrushColor", S, &R::InnerBrushColors, &R::SetInnerBrushColors);
  Series(IO, "BrushStyle", S, &R::InnerBrushStyles, &R::SetInnerBrushStyles, kHatchStyles);

  IO.Section("Marker");
  Series(IO, "MarkerShapes", S, &R::MarkerShapes, &R::SetMarkerShapes, kMarkerShapes);
  Series(IO, "MarkerColor", S, &R::MarkerColors, &R::SetMarkerColors);
  IO.Integer("Size", S.MarkerSize, {lim::kMinMarkerSize, lim::kMaxMarkerSize});

  IO.Section("Inner");
  IO.Color("Color", S.InnerColor);
  IO.Integer("DrawType", S.InnerDrawType, Ordinals(R::kInnerDrawTypes));

  IO.Section("Contour");
  // The contour divisions follow the same pattern as the line scheme: copy out, exchange, and hand
  // back to the setter.
  int Divisions = S.ContourDivisions();
  IO.Integer("Divisions", Divisions, kAnyInteger);
  S.SetContourDivisions(Divisions);
  IO.Integer("DrawType", S.ContourDrawType, Ordinals(R::kContourDrawTypes));
  IO.Color("OptionStartColor", S.OptionStartColor);
  // The key keeps its stored spelling "OptionFinaColor", unlike the field; renaming it would leave
  // stored values unread.
  IO.Color("OptionFinaColor", S.OptionFinalColor);
  // The colours new contour graphs take, whatever the drawing type; the option colours above
  // are only what "カスタマイズ" starts from.
  IO.Color("ContourStartColor", S.ContourStartColor);
  IO.Color("ContourFinalColor", S.ContourFinalColor);

  IO.Section("Samples");
  IO.Integer("SamplesExplicit", S.SamplesExplicit, Samples(lim::kSamplesExplicit));
  IO.Integer("SamplesParametric", S.SamplesParametric, Samples(lim::kSamplesParametric));
  IO.Integer("SamplesImplicit", S.SamplesImplicit, Samples(lim::kSamplesImplicit));
  IO.Integer("SamplesField", S.SamplesField, Samples(lim::kSamplesField2D));
  IO.Integer("SamplesDencity", S.SamplesDencity, Samples(lim::kSamplesDensity));
}

// The 3D samples share the group "Samples" with the 2D ones and follow them.
void Graphs3D(TSettingsIO& IO, TPlot3DSetting& S) {
  using R = TPlot3DSetting;
  // No Section call comes first, so these keys land in "Samples", the group Graphs2D opened last.
  // Graphs3D therefore has to run right after Graphs2D. Their key names ("Surface", "3DField", …)
  // differ from the 2D ones in that group.
  IO.Integer("Surface", S.SamplesSurface, Samples(lim::kSamplesSurface));
  IO.Integer("Surface2", S.SamplesSurface2, Samples(lim::kSamplesSurface));
  IO.Integer("Surface3", S.SamplesSurface3, Samples(lim::kSamplesSurface3));
  IO.Integer("3DCurve", S.Samples3DCurve, Samples(lim::kSamples3DCurve));
  IO.Integer("3DField", S.SamplesField, Samples(lim::kSamplesField3D));
  IO.Integer("3DField2", S.SamplesField2, Samples(lim::kSamplesField3D));
  IO.Integer("3DField3", S.SamplesField3, Samples(lim::kSamplesField3D));

  IO.Section("Surface");
  Series(IO, "Colors", S, &R::SurfaceColors, &R::SetSurfaceColors);
  // The paint modes and colour maps are stored as positions in their name tables, so the ranges
  // follow those tables' sizes.
  Series(IO, "PaintModes", S, &R::SurfacePaintModes, &R::SetSurfacePaintModes,
         Ordinals(static_cast<int>(BGLGraphPaintModeNames.size())));
  Series(IO, "ColorMaps", S, &R::SurfaceColorMaps, &R::SetSurfaceColorMaps,
         Ordinals(static_cast<int>(BGLGraphColorMapNames.size())));

  IO.Section("Viewer");
  IO.Integer("Height", S.ViewerHeight, kGraphSize);
  IO.Integer("Width", S.ViewerWidth, kGraphSize);

  IO.Section("Graph3D");
  // The limits are kept in percent and the value as a ratio. For example, a percent limit of 150
  // becomes 1.5.
  IO.Real("AspectRatio", S.Graph3DAspectRatio, lim::kMinAspectPercent / 100.0,
          lim::kMaxAspectPercent / 100.0);
  IO.Boolean("AxesOn", S.Graph3DAxesOn);
  IO.Boolean("Boxed", S.Graph3DBoxed);
  IO.Integer("LightScheme", S.Graph3DLightScheme, Ordinals(R::kLightSchemes));

  IO.Section("Axis3D");
  // The keys are built as axis name plus field, for example "YLabelColor", for Axes3D(0..2) in X,
  // Y, Z order.
  static const QString kAxes[] = {"X", "Y", "Z"};
  for (int I = 0; I < 3; ++I) {
    TAxis3DOption& Axis = S.Axes3D(I);
    IO.Boolean(kAxes[I] + "Visible", Axis.Visible);
    IO.Boolean(kAxes[I] + "Labels", Axis.Labels);
    IO.Color(kAxes[I] + "LabelColor", Axis.LabelColor);
  }
  IO.Section("Wall3D");
  // The wall keys work the same way, for example "ZXBoxed" for Walls3D(1).
  static const QString kWalls[] = {"XY", "ZX", "YZ"};
  for (int I = 0; I < 3; ++I) {
    TWall3DOption& Wall = S.Walls3D(I);
    IO.Boolean(kWalls[I] + "Visible", Wall.Visible);
    IO.Color(kWalls[I] + "Color", Wall.Color);
    IO.Boolean(kWalls[I] + "Boxed", Wall.Boxed);
  }

  IO.Section("WireFrame");
  IO.Boolean("Visible", S.WireFrameVisible);
  IO.Color("Color", S.WireFrameColor);
  const TIntRange Reduction{lim::kMinWireFrameReduction, lim::kMaxWireFrameReduction};
  IO.Integer("XReduction", S.WireFrameXReduction, Reduction);
  IO.Integer("YReduction", S.WireFrameYReduction, Reduction);
  IO.Integer("ZReduction", S.WireFrameZReduction, Reduction);
}

}  // namespace

// Reading and writing share this one walk, so the group of each key and the 2D-then-3D order are
// fixed here for both.
void ExchangeSettings(TSettingsIO& IO, TAppSettings& App, TPlot2DSetting& S2, TPlot3DSetting& S3) {
  Windows(IO, App);
  Graphs2D(IO, S2);
  Graphs3D(IO, S3);
}

}  // namespace qv
