// Published properties of the 3D graph, its axes and walls, the series base and the camera,
// in stream order with their stream defaults. This table is part of the document format: the
// order of the calls is the order in which properties are written, each class's after its
// base's.
#include "BGLGraphStreaming.h"

#include "BGLGraph.h"
#include "BGLGraphSeries.h"
#include "qvStreaming.h"

namespace qv {

// The fields that nest as objects (colours, vectors): the engine reads them in place and
// the owner's loaded hook makes the change known.
struct TGLStreamAccess {
  static TColorVector* Color(TBGLGraphAxis& A) { return &A.FColor; }
  static TColorVector* LabelColor(TBGLGraphAxis& A) { return &A.FLabelColor; }
  static TColorVector* WallColor(TBGLGraphWall& W) { return &W.FWallColor; }
  static TColorVector* LineColor(TBGLGraphWall& W) { return &W.FLineColor; }
  static TColorVector* BackColor(TBGLGraph& G) { return &G.FBackColor; }
  static TColorVector* Color(TBGLGraphSeries& S) { return &S.FColors.Color; }
  static TGLVector* Position(TGLCamera& C) { return &C.FPosition; }
  static TGLVector* Up(TGLCamera& C) { return &C.FUp; }
};

namespace {

const TEnumType PaintModeType = EnumOf("TBGLGraphPaintMode", BGLGraphPaintModeNames);
const TEnumType ColorMapType = EnumOf("TBGLGraphColorMap", BGLGraphColorMapNames);
const TEnumType LightSchemeType = EnumOf("TBGLGraphLightScheme", BGLGraphLightSchemeNames);

using A = TGLStreamAccess;

// Colours and vectors write all their components: a component equal to 0 must still reset
// a colour read into an object that holds another.
void RegisterValueObjects() {
  using C = TColorVector;
  RegisterStreamClass<C>("TGLColor")
      .Single("Red", &C::Red, SetField(&C::Red), StoreAlways)
      .Single("Green", &C::Green, SetField(&C::Green), StoreAlways)
      .Single("Blue", &C::Blue, SetField(&C::Blue), StoreAlways)
      .Single("Alpha", &C::Alpha, SetField(&C::Alpha), StoreAlways);
  using V = TGLVector;
  RegisterStreamClass<V>("TGLCoordinates")
      .Single("X", &V::X, SetField(&V::X), StoreAlways)
      .Single("Y", &V::Y, SetField(&V::Y), StoreAlways)
      .Single("Z", &V::Z, SetField(&V::Z), StoreAlways);
}

void RegisterSceneObject() {
  using O = TGLSceneObject;
  RegisterStreamClass<O>("TGLSceneObject")
      .Component(&O::Name, &O::SetName)
      .Integer("Tag", &O::Tag, &O::SetTag, 0)
      .Single("TagFloat", &O::TagFloat, &O::SetTagFloat);
}

void RegisterAxisAndWall() {
  using X = TBGLGraphAxis;
  RegisterStreamClass<X>("TBGLGraphAxis")
      .Boolean("AutoDecimal", &X::AutoDecimal, &X::SetAutoDecimal, true)
      .Boolean("AutoScale", &X::AutoScale, &X::SetAutoScale, true)
      .Boolean("AutoStep", &X::AutoStep, &X::SetAutoStep, true)
      .Integer("LabelDecimal", &X::LabelDecimal, &X::SetLabelDecimal, 0)
      .Boolean("Labels", &X::Labels, &X::SetLabels, true)
      .Float("Max", &X::Max, &X::SetMax)
      .Float("Min", &X::Min, &X::SetMin)
      .String("Title", &X::Title, &X::SetTitle)
      .Boolean("Ticks", &X::Ticks, &X::SetTicks, true)
      .Integer("TicksCount", &X::TicksCount, &X::SetTicksCount, 5)
      .Float("TickStep", &X::TickStep, &X::SetTickStep)
      .Boolean("Visible", &X::Visible, &X::SetVisible, true)
      .Object("Color", [](X& Axis) { return A::Color(Axis); })
      .Object("LabelColor", [](X& Axis) { return A::LabelColor(Axis); });
  using W = TBGLGraphWall;
  RegisterStreamClass<W>("TBGLGraphWall")
      .Boolean("Visible", &W::Visible, &W::SetVisible, false)
      .Object("WallColor", [](W& Wall) { return A::WallColor(Wall); })
      .Object("LineColor", [](W& Wall) { return A::LineColor(Wall); });
}

// The vertex data is never stored: the builders fill the series again after a document is
// read.
void RegisterSeriesBase() {
  using S = TBGLGraphSeries;
  SeriesReadHooks(RegisterStreamClass<S>("TBGLGraphSeries").Inherits<TGLSceneObject>())
      .Boolean("Shading", &S::Shading, &S::SetShading, true)
      .Boolean("Lighting", &S::Lighting, &S::SetLighting, true)
      .Object("Color", [](S& X) { return A::Color(X); })
      .Enum("PaintMode", &S::PaintMode, &S::SetPaintMode, PaintModeType, StoreAlways)
      .Enum("ColorMap", &S::ColorMap, &S::SetColorMap, ColorMapType, StoreAlways);
}

void RegisterGraph() {
  using G = TBGLGraph;
  RegisterStreamClass<G>("TBGLGraph")
      .Inherits<TGLSceneObject>()
      .Children(
          [](G& X) {
            std::vector<TStreamObject> Children;
            for (int I = 0; I < X.SeriesCount(); ++I)
              Children.push_back(TStreamObject::From(&X.Series(I)));
            return Children;
          },
          [](G& X, TStreamObject Child) {
            auto* Series = Child.As<TBGLGraphSeries>();
            if (!Series) return false;
            X.AddSeries(std::unique_ptr<TBGLGraphSeries>(Series));
            return true;
          })
      .OnReadStart([](G& X) { X.BeginLoading(); })
      .OnLoaded([](G& X) { X.EndLoading(); })
      .OnReadAbort([](G& X) { X.AbortLoading(); })
      .Object("XAxis", [](G& X) { return &X.XAxis(); })
      .Object("YAxis", [](G& X) { return &X.YAxis(); })
      .Object("ZAxis", [](G& X) { return &X.ZAxis(); })
      .Object("ZWall", [](G& X) { return &X.ZWall(); })
      .Object("XWall", [](G& X) { return &X.XWall(); })
      .Object("YWall", [](G& X) { return &X.YWall(); })
      .Boolean("Boxed", &G::Boxed, &G::SetBoxed, true)
      .Boolean("AutoBoxRatio", &G::AutoBoxRatio, &G::SetAutoBoxRatio, StoreAlways)
      .Object("BackColor", [](G& X) { return A::BackColor(X); })
      .Enum("LightScheme", &G::LightScheme, &G::SetLightScheme, LightSchemeType, StoreAlways)
      .Single("ZRatio", &G::ZRatio, &G::SetZRatio);
}

// The camera's text: focal length, position and up vector; its target is the graph, set by
// its owner.
void RegisterCamera() {
  using C = TGLCamera;
  RegisterStreamClass<C>("TGLCamera")
      .Component()
      .Single("FocalLength", &C::FocalLength, &C::SetFocalLength, StoreAlways)
      .Object("Position", [](C& X) { return A::Position(X); })
      .Object("Up", [](C& X) { return A::Up(X); });
}

}  // namespace

void RegisterBGLGraphClasses() {
  static const bool Done = [] {
    RegisterValueObjects();
    RegisterSceneObject();
    RegisterAxisAndWall();
    RegisterSeriesBase();
    RegisterGraph();
    RegisterCamera();
    return true;
  }();
  (void)Done;
}

}  // namespace qv
