// Published properties of the series kinds and their nested objects, in stream order with
// their stream defaults. This table is part of the document format: the order of the calls
// is the order in which properties are written, each class's after its base's.
#include "QPXYGraphStreaming.h"

#include "QPXYGridSeries.h"
#include "qvStreaming.h"

#include <string>

namespace qv {

namespace {

// ---- enumeration types, value names in ordinal order ------------------------------------

// The hatch styles by stored value; the last name is the enumeration's count, which older
// documents may hold and which draws as style 0.
const TEnumType HatchStyleType{
    "HatchStyle",
    {"HatchStyleHorizontal", "HatchStyleVertical", "HatchStyleForwardDiagonal",
     "HatchStyleBackwardDiagonal", "HatchStyleCross", "HatchStyleDiagonalCross",
     "HatchStyle05Percent", "HatchStyle10Percent", "HatchStyle20Percent", "HatchStyle25Percent",
     "HatchStyle30Percent", "HatchStyle40Percent", "HatchStyle50Percent", "HatchStyle60Percent",
     "HatchStyle70Percent", "HatchStyle75Percent", "HatchStyle80Percent", "HatchStyle90Percent",
     "HatchStyleLightDownwardDiagonal", "HatchStyleLightUpwardDiagonal",
     "HatchStyleDarkDownwardDiagonal", "HatchStyleDarkUpwardDiagonal",
     "HatchStyleWideDownwardDiagonal", "HatchStyleWideUpwardDiagonal", "HatchStyleLightVertical",
     "HatchStyleLightHorizontal", "HatchStyleNarrowVertical", "HatchStyleNarrowHorizontal",
     "HatchStyleDarkVertical", "HatchStyleDarkHorizontal", "HatchStyleDashedDownwardDiagonal",
     "HatchStyleDashedUpwardDiagonal", "HatchStyleDashedHorizontal", "HatchStyleDashedVertical",
     "HatchStyleSmallConfetti", "HatchStyleLargeConfetti", "HatchStyleZigZag", "HatchStyleWave",
     "HatchStyleDiagonalBrick", "HatchStyleHorizontalBrick", "HatchStyleWeave", "HatchStylePlaid",
     "HatchStyleDivot", "HatchStyleDottedGrid", "HatchStyleDottedDiamond", "HatchStyleShingle",
     "HatchStyleTrellis", "HatchStyleSphere", "HatchStyleSmallGrid", "HatchStyleSmallCheckerBoard",
     "HatchStyleLargeCheckerBoard", "HatchStyleOutlinedDiamond", "HatchStyleSolidDiamond",
     "HatchStyleTotal"}};
// The check pins the number of hatch styles the name table above was written for: names are stored
// by ordinal, so the style with stored value N must keep the Nth name, and the extra last name
// covers documents that hold the count itself.
static_assert(HatchStyleCount == 53, "one name per hatch style, then the count");

// Names must stay in TMarkerShape's declaration order, because the ordinal is the stored value;
// msDiamond, the marker's default, is ordinal 8.
const TEnumType MarkerShapeType{"TMarkerShape",
                                {"msPlus", "msTimes", "msSquare", "msCircle", "msPoint", "msStar",
                                 "msTriangleUp", "msTriangleDown", "msDiamond"}};
// Ordinals 0 to 4 of the contour style; reordering these names would change what existing
// documents read back as.
const TEnumType ContourStyleType{"TGraphContourStyle",
                                 {"gcsNone", "gcsMonoColor", "gcsGray", "gcsAutoColor", "gcsEachColor"}};

// Unlike the three tables above, these two take their value names from the shared lists
// GraphPaintModeNames and GraphColorMapNames.
const TEnumType PaintModeType = EnumOf("TGraphPaintMode", GraphPaintModeNames);
const TEnumType ColorMapType = EnumOf("TGraphColorMap", GraphColorMapNames);

// StoreAlways writes a property on every save; a value argument instead is the stream default, the
// value an absent property stands for.
void RegisterPointSeries() {
  using L = TXYLineSeries;
  // LineThickness has no stream default, but StartReading sets it to 0 before a read, so a stream
  // without it yields 0 rather than the constructor's 1.5.
  RegisterStreamClass<L>("TXYLineSeries")
      .Inherits<TQPXYGraphSeries>()
      .Boolean("DisContinue", &L::DisContinue, &L::SetDisContinue, StoreAlways)
      .Object("LinePen", [](L& S) { return &S.LinePen(); })
      .Single("LineThickness", &L::LineThickness, &L::SetLineThickness);

  using P = TXYPolygonSeries;
  // All four fill properties are written on every save, and HatchStyle is written by name from
  // HatchStyleType.
  RegisterStreamClass<P>("TXYPolygonSeries")
      .Inherits<L>()
      .Object("Brush", [](P& S) { return &S.Brush(); })
      .Enum("HatchStyle", &P::HatchStyle, &P::SetHatchStyle, HatchStyleType, StoreAlways)
      .Color("FillForeColor", &P::FillForeColor, &P::SetFillForeColor, StoreAlways)
      .Color("FillBackColor", &P::FillBackColor, &P::SetFillBackColor, StoreAlways)
      .Integer("FillAlpha", &P::FillAlpha, &P::SetFillAlpha, StoreAlways);
  // The two aliases add no properties, so a document naming either reads exactly as a polygon
  // series does.
  RegisterStreamClass<TXYPolyPolygonSeries>("TXYPolyPolygonSeries").Inherits<P>();
  RegisterStreamClass<TXYPolyPolyLineSeries>("TXYPolyPolyLineSeries").Inherits<TXYPolyPolygonSeries>();

  using G = TGraphMarker;
  // TGraphMarker has no base; its defaults 10, msDiamond and true equal its member initialisers,
  // so an untouched marker writes only its pen and brush.
  RegisterStreamClass<G>("TGraphMarker")
      .Object("Pen", [](G& M) { return &M.Pen(); })
      .Object("Brush", [](G& M) { return &M.Brush(); })
      .Integer("Size", &G::Size, &G::SetSize, 10)
      .Enum("Shape", &G::Shape, &G::SetShape, MarkerShapeType, msDiamond)
      .Boolean("Visible", &G::Visible, &G::SetVisible, true);
  using M = TXYMarkerSeries;
  // Joined is always written and precedes the nested Marker object, after all the line-series
  // properties.
  RegisterStreamClass<M>("TXYMarkerSeries")
      .Inherits<L>()
      .Boolean("Joined", &M::Joined, &M::SetJoined, StoreAlways)
      .Object("Marker", [](M& S) { return &S.Marker(); });

  using A = TXYArrowSeries;
  // The stream default 6 differs from the constructor's 3: StartReading sets 6 before a read, so
  // an omitted ArrowSize reads back as 6, while a new series at size 3 writes it out.
  RegisterStreamClass<A>("TXYArrowSeries")
      .Inherits<L>()
      .Integer("ArrowSize", &A::ArrowSize, &A::SetArrowSize, 6);

  using E = TQPXYGraphSeriesEditor;
  // The editor has no published properties; only its component name passes through the stream,
  // converted between QString and std::string.
  RegisterStreamClass<E>("TQPXYGraphSeriesEditor")
      .Component([](const E& X) { return X.Name().toStdString(); },
                 [](E& X, const std::string& V) { X.SetName(QString::fromStdString(V)); });
}

void RegisterGridSeries() {
  using G = TXYGridSeries;
  // GridWidth and GridHeight use the same accessors as NumXValues and NumYValues, so every save
  // writes both pairs and a read may set each count twice. The enum defaults are cast to int
  // because these enums are scoped.
  RegisterStreamClass<G>("TXYGridSeries")
      .Inherits<TXYPolygonSeries>()
      .OnLoaded([](G& S) { S.Loaded(); })
      .Integer("NumXValues", &G::NumXValues, &G::SetNumXValues, StoreAlways)
      .Integer("NumYValues", &G::NumYValues, &G::SetNumYValues, StoreAlways)
      .Enum("PaintMode", &G::PaintMode, &G::SetPaintMode, PaintModeType,
            static_cast<int>(TGraphPaintMode::gpmGradationScale))
      .Enum("ColorMap", &G::ColorMap, &G::SetColorMap, ColorMapType, static_cast<int>(TGraphColorMap::gcpWarm))
      .Color("StartColor", &G::StartColor, &G::SetStartColor, clRed)
      .Color("EndColor", &G::EndColor, &G::SetEndColor, clYellow)
      .Boolean("Polygon", &G::Polygon, &G::SetPolygon, StoreAlways)
      .Integer("GridWidth", &G::NumXValues, &G::SetNumXValues, StoreAlways)
      .Integer("GridHeight", &G::NumYValues, &G::SetNumYValues, StoreAlways);

  using D = TXYColorGridSeries;
  RegisterStreamClass<D>("TXYColorGridSeries")
      .Inherits<G>()
      .Boolean("UseCenterValue", &D::UseCenterValue, &D::SetUseCenterValue, StoreAlways);

  using I = TXYIsoLineSeries;
  // Level is given no stream default.
  RegisterStreamClass<I>("TXYIsoLineSeries").Inherits<G>().Float("Level", &I::Level, &I::SetLevel);

  using C = TGraphContour;
  RegisterStreamClass<C>("TGraphContour")
      .Float("UpToValue", &C::UpToValue, &C::SetUpToValue)
      .Object("LinePen", [](C& X) { return &X.LinePen(); })
      .Object("Brush", [](C& X) { return &X.Brush(); });
  // The contour collection is registered with no properties of its own.
  RegisterStreamClass<TGraphContours>("TGraphContours");
  // The levels are rebuilt with the graph and never stored.
  using K = TXYContourSeries;
  // OnGetContourColor is registered without any accessor, so the name has no value to carry on
  // this side.
  RegisterStreamClass<K>("TXYContourSeries")
      .Inherits<I>()
      .Boolean("AutoLevels", &K::AutoLevels, &K::SetAutoLevels, StoreAlways)
      .Integer("NumLevels", &K::NumLevels, &K::SetNumLevels, StoreAlways)
      .Enum("Style", &K::Style, &K::SetStyle, ContourStyleType, StoreAlways)
      .Ignored("OnGetContourColor");

  // These three are registered so their names are known; only TXYInequalSeries inherits any
  // properties, from the iso-line series.
  RegisterStreamClass<TSubSeriesItem>("TSubSeriesItem");
  RegisterStreamClass<TSubSeriesItems>("TSubSeriesItems");
  RegisterStreamClass<TXYInequalSeries>("TXYInequalSeries").Inherits<I>();
}

}  // namespace

// The point series register first, so TXYPolygonSeries, which TXYGridSeries inherits, is
// registered before the grid series.
void RegisterQPXYSeriesClasses() {
  RegisterPointSeries();
  RegisterGridSeries();
}

}  // namespace qv
