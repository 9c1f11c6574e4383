// Published properties of the graph control, its axes, the series base and the nested pen,
// brush and font, in stream order with their stream defaults. This table is part of the
// document format: the order of the calls is the order in which properties are written.
#include "QPXYGraphStreaming.h"

#include "QPXYGraph.h"
#include "QPXYGraphSeries.h"
#include "qvLimits.h"
#include "qvStreaming.h"

namespace qv {

namespace {

// ---- enumeration types, value names in ordinal order ------------------------------------

const TEnumType PenStyleType{"TPenStyle",
                             {"psSolid", "psDash", "psDot", "psDashDot", "psDashDotDot", "psClear",
                              "psInsideFrame"}};
// The position of a name is the ordinal it stands for when a style is written or read, so
// inserting or reordering names changes what existing documents decode to.
const TEnumType BrushStyleType{"TBrushStyle",
                               {"bsSolid", "bsClear", "bsHorizontal", "bsVertical", "bsFDiagonal",
                                "bsBDiagonal", "bsCross", "bsDiagCross"}};
// Font.Style is registered through Set with this type, so a stored style is a combination of these
// names, and the stream default 0u is the empty combination.
const TEnumType FontStyleType{"TFontStyle", {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"}};
const TEnumType AxisScaleType{"TAxisScale", {"asNormal", "asPi", "asPercent", "asLog"}};
const TEnumType TitleLocType{"TAxisTitleLoc", {"tlHead", "tlFoot", "tlSide", "tlFixed"}};
const TEnumType GridStyleType{"TGraphGridStyle", {"gsNone", "gsHorizontal", "gsVertical", "gsBoth"}};
const TEnumType AlignmentType{"TAlignment", {"taLeftJustify", "taRightJustify", "taCenter"}};

// QString::toStdString yields UTF-8, so every string property is stored as UTF-8 text and read
// back through FromUtf8.
std::string Utf8(const QString& S) { return S.toStdString(); }

// A stored width or height of the control, refused outside what a record may hold.
int ViewSize(std::int32_t Pixels) {
  // Only the reading setters call this. A record holding 0, a negative size or more than
  // limits::kMaxViewerSize fails the read with EStreamError instead of resizing the control; for
  // example, Width 0 is refused.
  if (Pixels < 1 || Pixels > limits::kMaxViewerSize) throw EStreamError("graph size out of range");
  return Pixels;
}
QString FromUtf8(const std::string& S) { return QString::fromStdString(S); }

// Pen, brush and font are registered under the toolkit's class names TPen, TBrush and TFont. The
// axis and the graph nest them through Object properties.
void RegisterToolkitObjects() {
  // Per the stream-default rule, a pen that is black, solid and 1 pixel wide matches its defaults
  // for all three properties.
  RegisterStreamClass<TQPPen>("TPen")
      .Color("Color", &TQPPen::Color, &TQPPen::SetColor, clBlack)
      .Enum("Style", &TQPPen::Style, &TQPPen::SetStyle, PenStyleType, psSolid)
      .Integer("Width", &TQPPen::Width, &TQPPen::SetWidth, 1);
  RegisterStreamClass<TQPBrush>("TBrush")
      .Color("Color", &TQPBrush::Color, &TQPBrush::SetColor, clWhite)
      .Enum("Style", &TQPBrush::Style, &TQPBrush::SetStyle, BrushStyleType, bsSolid);
  // Size is registered with StoreAlways instead of a default value. The font name has no default
  // and goes through the UTF-8 helpers in both directions.
  RegisterStreamClass<TQPFont>("TFont")
      .Color("Color", &TQPFont::Color, &TQPFont::SetColor, clWindowText)
      .String("Name", [](const TQPFont& F) { return Utf8(F.Name()); },
              [](TQPFont& F, const std::string& V) { F.SetName(FromUtf8(V)); })
      .Integer("Size", &TQPFont::Size, &TQPFont::SetSize, StoreAlways)
      .Set("Style", [](const TQPFont& F) { return static_cast<uint32_t>(F.Style()); },
           [](TQPFont& F, uint32_t V) { F.SetStyle(static_cast<int>(V)); }, FontStyleType, 0u);
}

// The chain order is the written order and is not alphabetical (AutoStep follows AxisScale), so
// moving a call changes the document format. Min, Max, Origin, TickStep and LineThickness are
// registered without a default argument.
void RegisterAxis() {
  using A = TQPGraphAxis;
  RegisterStreamClass<A>("TQPGraphAxis")
      .Boolean("AutoDecimal", &A::AutoDecimal, &A::SetAutoDecimal, true)
      .Boolean("AutoMax", &A::AutoMax, &A::SetAutoMax, true)
      .Boolean("AutoMin", &A::AutoMin, &A::SetAutoMin, true)
      .Boolean("AutoOrigin", &A::AutoOrigin, &A::SetAutoOrigin, true)
      .Object("AxisPen", [](A& X) { return &X.AxisPen(); })
      .Enum("AxisScale", &A::AxisScale, &A::SetAxisScale, AxisScaleType, asNormal)
      .Boolean("AutoStep", &A::AutoStep, &A::SetAutoStep, true)
      .Enum("AxisTitleLoc", &A::AxisTitleLoc, &A::SetAxisTitleLoc, TitleLocType, tlHead)
      .Integer("ExtraLen", &A::ExtraLen, &A::SetExtraLen, 8)
      .Boolean("Inverted", &A::Inverted, &A::SetInverted, false)
      .Integer("LabelDecimal", &A::LabelDecimal, &A::SetLabelDecimal, 0)
      .Object("LabelFont", [](A& X) { return &X.LabelFont(); })
      .Boolean("Labels", &A::Labels, &A::SetLabels, true)
      .Boolean("LabelsOnAxis", &A::LabelsOnAxis, &A::SetLabelsOnAxis, false)
      .Integer("LabelSpace", &A::LabelSpace, &A::SetLabelSpace, 4)
      .Float("Min", &A::Min, &A::SetMin)
      .Float("Max", &A::Max, &A::SetMax)
      .Float("Origin", &A::Origin, &A::SetOrigin)
      .Integer("SubTickLen", &A::SubTickLen, &A::SetSubTickLen, 3)
      .Integer("SubTicksCount", &A::SubTicksCount, &A::SetSubTicksCount, 5)
      .String("Title", [](const A& X) { return Utf8(X.Title()); },
              [](A& X, const std::string& V) { X.SetTitle(FromUtf8(V)); })
      .Integer("TitleAngle", &A::TitleAngle, &A::SetTitleAngle, 0)
      .Object("TitleFont", [](A& X) { return &X.TitleFont(); })
      .Integer("TickLen", &A::TickLen, &A::SetTickLen, 5)
      .Boolean("Ticks", &A::Ticks, &A::SetTicks, true)
      .Integer("TicksCount", &A::TicksCount, &A::SetTicksCount, 6)
      .Float("TickStep", &A::TickStep, &A::SetTickStep)
      .Boolean("Visible", &A::Visible, &A::SetVisible, true)
      .Single("LineThickness", &A::LineThickness, &A::SetLineThickness);
}

// Samples are never stored: "Data" is declared with nothing to write, and its bytes are
// discarded when a stream holds them. The parent is written as a reference to the graph's
// name (when it has one) and re-established by adoption on reading.
void RegisterSeriesBase() {
  using S = TQPXYGraphSeries;
  // Component carries the series' name. OnReadStart runs StartReading before any property of the
  // record is applied, so defaults are in place for properties the record omits.
  RegisterStreamClass<S>("TQPXYGraphSeries")
      .Component([](const S& X) { return Utf8(X.Name()); },
                 [](S& X, const std::string& V) { X.SetName(FromUtf8(V)); })
      .OnReadStart([](S& X) { X.StartReading(); })
      .Integer("Tag", &S::Tag, &S::SetTag, 0)
      .Custom("ParentGraph",
              [](const S& X, bool) -> std::optional<TStreamValue> {
                // A series without a graph, or whose graph has an empty objectName, writes no
                // ParentGraph entry. The reader below ignores the value either way.
                if (!X.ParentGraph() || X.ParentGraph()->objectName().isEmpty()) return std::nullopt;
                return TStreamValue::Ident(Utf8(X.ParentGraph()->objectName()));
              },
              [](S&, const TStreamValue&) {})
      .Color("SeriesColor", &S::SeriesColor, &S::SetSeriesColor, StoreAlways)
      .Boolean("Active", &S::Active, &S::SetActive, true)
      .Ignored("OnAfterAdd")
      .Binary("Data", [](const S&) { return std::optional<std::vector<uint8_t>>(); },
              [](S&, const std::vector<uint8_t>&) {});
}

// The graph writes its series as children in index order. On reading, each child is adopted
// through AddSeries between the BeginLoading and Loaded hooks, and AbortLoading runs if the read
// fails.
void RegisterGraph() {
  using G = TQPXYGraph;
  RegisterStreamClass<G>("TQPXYGraph")
      .Component([](const G& X) { return Utf8(X.objectName()); },
                 [](G& X, const std::string& V) { X.setObjectName(FromUtf8(V)); })
      .Children(
          [](G& X) {
            std::vector<TStreamObject> Children;
            for (int I = 0; I < X.SeriesCount(); ++I) Children.push_back(TStreamObject::From(X.Series(I)));
            return Children;
          },
          [](G& X, TStreamObject Child) {
            // As yields null for a child of any other class, and returning false refuses that
            // child instead of adopting it.
            auto* Series = Child.As<TQPXYGraphSeries>();
            if (!Series) return false;
            X.AddSeries(Series);
            return true;
          })
      .OnReadStart([](G& X) { X.BeginLoading(); })
      .OnLoaded([](G& X) { X.Loaded(); })
      .OnReadAbort([](G& X) { X.AbortLoading(); })
      .Color("Color", &G::Color, &G::SetColor, clWhite)
      // The control's size, as the toolkit control publishes it: a graph resized by hand keeps
      // its size in its record.
      .Integer("Width", [](const G& X) { return X.width(); }, [](G& X, std::int32_t V) { X.resize(ViewSize(V), X.height()); },
               StoreAlways)
      .Integer("Height", [](const G& X) { return X.height(); }, [](G& X, std::int32_t V) { X.resize(X.width(), ViewSize(V)); },
               StoreAlways)
      .Object("XAxis", [](G& X) { return &X.XAxis(); })
      .Object("YAxis", [](G& X) { return &X.YAxis(); })
      .Boolean("AllowZoom", &G::AllowZoom, &G::SetAllowZoom, true)
      .Float("AspectRatio", &G::AspectRatio, &G::SetAspectRatio)
      .Boolean("AutoAspectRatio", &G::AutoAspectRatio, &G::SetAutoAspectRatio, false)
      .Boolean("AspectRatioFixed", &G::AspectRatioFixed, &G::SetAspectRatioFixed, false)
      .Boolean("AxesFront", &G::AxesFront, &G::SetAxesFront, true)
      .Color("BackColor", &G::BackColor, &G::SetBackColor, clBtnFace)
      .Boolean("Frame", &G::Frame, &G::SetFrame, false)
      .Boolean("Legend", &G::Legend, &G::SetLegend, false)
      .Object("GridPen", [](G& X) { return &X.GridPen(); })
      .Enum("GridStyle", &G::GridStyle, &G::SetGridStyle, GridStyleType, gsNone)
      .Single("GridThickness", &G::GridThickness, &G::SetGridThickness)
      .Boolean("SubGrid", &G::SubGrid, &G::SetSubGrid, false)
      .Single("SubGridThickness", &G::SubGridThickness, &G::SetSubGridThickness)
      .String("PiSymbol", [](const G& X) { return Utf8(X.PiSymbol()); },
              [](G& X, const std::string& V) { X.SetPiSymbol(FromUtf8(V)); })
      .Object("SubGridPen", [](G& X) { return &X.SubGridPen(); })
      .Strings("Title",
               [](const G& X) {
                 // Title is written as a list of UTF-8 lines, one per QStringList entry. An empty
                 // title becomes an empty list.
                 std::vector<std::string> Lines;
                 for (const QString& L : X.Title()) Lines.push_back(Utf8(L));
                 return Lines;
               },
               [](G& X, const std::vector<std::string>& Lines) {
                 // Lines are rebuilt in stream order and set in one SetTitle call.
                 QStringList Title;
                 for (const std::string& L : Lines) Title << FromUtf8(L);
                 X.SetTitle(Title);
               })
      .Object("TitleFont", [](G& X) { return &X.TitleFont(); })
      .Enum("TitleAlignment", &G::TitleAlignment, &G::SetTitleAlignment, AlignmentType, taLeftJustify)
      .Boolean("Initialized", &G::Initialized, &G::SetInitialized, StoreAlways);
}

}  // namespace

void RegisterQPXYGraphClasses() {
  // The static local's initializer runs once, even with concurrent callers. If any registration
  // throws, Done stays uninitialized and the next call runs the whole sequence again.
  static const bool Done = [] {
    RegisterToolkitObjects();
    RegisterAxis();
    RegisterSeriesBase();
    // The series kinds are registered after the series base and before the graph, which adopts
    // series as children.
    RegisterQPXYSeriesClasses();
    RegisterGraph();
    return true;
  }();
  (void)Done;
}

}  // namespace qv
