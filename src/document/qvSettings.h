// Settings records: what the document remembers about a graph, a folder and a sheet line
// (TNodeData, TItemData and the carrier TCollectionWrapper, streamed into documents), and the
// application-wide 2D and 3D graph defaults (TPlot2DSetting, TPlot3DSetting, kept in the
// settings store). Their published properties are registered with the streaming engine by
// RegisterSettingsClasses (qvSettingsStream.cpp); the property names are the file's vocabulary.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "qvLimits.h"

namespace qv {

using TColor = std::int32_t;  // 0x00BBGGRR, or a toolkit system colour (0xFF0000nn)

// The eight default series colours, entry i for the i-th series.
extern const TColor DefaultColors[8];
inline constexpr int kPlotKindCount = 18;  // plot kinds 0..17
inline constexpr int kFolderImage = 20;    // tree image of plain folders

// A name of an animation parameter or slider: an ASCII letter, then letters, digits or "_".
bool IsValidName(const std::string& Name);

// Refusal of Assign between unrelated classes.
class EConvertError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Base of the records: Assign copies from another instance of the same class and refuses any
// other source with EConvertError.
class TPersistent {
 public:
  TPersistent() = default;
  TPersistent(const TPersistent&) = default;
  TPersistent& operator=(const TPersistent&) = default;
  virtual ~TPersistent() = default;
  virtual void Assign(const TPersistent& Source);
  virtual const char* ClassName() const = 0;

 protected:
  // Source as a T, or the refusal.
  template <class T>
  const T& SourceAs(const TPersistent& Source) {
    if (auto* S = dynamic_cast<const T*>(&Source)) return *S;
    TPersistent::Assign(Source);  // throws
    throw std::logic_error("unreachable");
  }
};

// A collection owning its items, in order. Item must be a TPersistent with a public default
// constructor; Assign copies the items one by one.
template <class Item>
class TOwnedCollection {
 public:
  TOwnedCollection() = default;
  TOwnedCollection(const TOwnedCollection& O) { Assign(O); }
  TOwnedCollection& operator=(const TOwnedCollection& O) {
    if (this != &O) Assign(O);
    return *this;
  }
  Item* Add() { return FItems.emplace_back(std::make_unique<Item>()).get(); }
  int Count() const { return static_cast<int>(FItems.size()); }
  Item* Items(int I) const { return FItems.at(static_cast<std::size_t>(I)).get(); }
  void Delete(int I) { FItems.erase(FItems.begin() + I); }
  void Clear() { FItems.clear(); }
  void Assign(const TOwnedCollection& O) {
    std::vector<std::unique_ptr<Item>> Copy;
    for (const auto& It : O.FItems) {
      auto New = std::make_unique<Item>();
      New->Assign(*It);
      Copy.push_back(std::move(New));
    }
    FItems = std::move(Copy);
  }

 private:
  std::vector<std::unique_ptr<Item>> FItems;
};

// --- document records ----------------------------------------------------------------------

class TPlotOptions : public TPersistent {
 public:
  void Assign(const TPersistent& Source) override;
  const char* ClassName() const override { return "TPlotOptions"; }

  // Animation state: 0 frames never built, -1 built and playable, 1 removed, rebuild first.
  std::int32_t Tag() const { return FTag; }
  void SetTag(std::int32_t V) { FTag = V; }
  std::int32_t PlotPoints() const { return FPlotPoints; }
  void SetPlotPoints(std::int32_t V) { FPlotPoints = V; }
  std::int32_t PlotPoints2() const { return FPlotPoints2; }
  void SetPlotPoints2(std::int32_t V) { FPlotPoints2 = V; }
  std::int32_t PlotPoints3() const { return FPlotPoints3; }
  void SetPlotPoints3(std::int32_t V) { FPlotPoints3 = V; }
  std::int32_t PlotDivisions() const { return FPlotDivisions; }
  void SetPlotDivisions(std::int32_t V) { FPlotDivisions = V; }
  double MaxBend() const { return FMaxBend; }  // degrees
  void SetMaxBend(double V) { FMaxBend = V; }
  bool NewPlot() const { return FNewPlot; }
  void SetNewPlot(bool V) { FNewPlot = V; }
  bool Automatic() const { return FAutomatic; }
  void SetAutomatic(bool V) { FAutomatic = V; }
  bool Animation() const { return FAnimation; }
  void SetAnimation(bool V) { FAnimation = V; }
  // 0 in records of older files: the count follows from the step.
  std::int32_t MovieFrames() const { return FMovieFrames; }
  void SetMovieFrames(std::int32_t V) { FMovieFrames = V; }
  const std::string& ParamNameText() const { return FParamNameText; }
  void SetParamNameText(const std::string& V) { FParamNameText = V; }
  const std::string& ParamMinText() const { return FParamMinText; }
  void SetParamMinText(const std::string& V) { FParamMinText = V; }
  const std::string& ParamMaxText() const { return FParamMaxText; }
  void SetParamMaxText(const std::string& V) { FParamMaxText = V; }
  const std::string& ParamStepText() const { return FParamStepText; }
  void SetParamStepText(const std::string& V) { FParamStepText = V; }
  bool ShowMarker() const { return FShowMarker; }
  void SetShowMarker(bool V) { FShowMarker = V; }
  bool MarkerJoin() const { return FMarkerJoin; }
  void SetMarkerJoin(bool V) { FMarkerJoin = V; }
  bool Manipulator() const { return FManipulator; }
  void SetManipulator(bool V) { FManipulator = V; }

 private:
  std::int32_t FTag = 0;
  std::int32_t FPlotPoints = 25, FPlotPoints2 = 25, FPlotPoints3 = 25;
  std::int32_t FPlotDivisions = 5;
  double FMaxBend = 3.0;
  bool FNewPlot = false, FAutomatic = true, FAnimation = false;
  std::int32_t FMovieFrames = 16;
  std::string FParamNameText = "t", FParamMinText = "0", FParamMaxText = "1", FParamStepText = "0.1";
  bool FShowMarker = false, FMarkerJoin = false, FManipulator = false;
};

class TSliderItem : public TPersistent {
 public:
  void Assign(const TPersistent& Source) override;
  const char* ClassName() const override { return "TSliderItem"; }

  std::string NameText, StartValueText, EndValueText, StepValueText;
  double StartValue = 0, EndValue = 0, StepValue = 0;
  // Where the user left the slider; none while it stands at its start value.
  std::optional<double> PosValue;

  // The value the slider stands at: PosValue while it lies between the start and end values
  // (which may have been changed since), else the start value.
  double CurrentValue() const;
  // The slider was moved to Value.
  void MoveTo(double Value);
};

using TSliderCollection = TOwnedCollection<TSliderItem>;

class TNodeData : public TPersistent {
 public:
  void Assign(const TPersistent& Source) override;
  const char* ClassName() const override { return "TNodeData"; }

  std::int32_t NodeIndex = -1;  // depth-first index of its tree node; -1 = not placed
  bool TitleChanged = false;
  std::int32_t PlotKind = 0;
  std::string RangeMinText = "-5", RangeMaxText = "5";
  std::string HorzMinText = "-5", HorzMaxText = "5";
  std::string VertMinText = "-5", VertMaxText = "5";
  std::string InputText;
  bool Plot3D = false;
  TPlotOptions Options;
  // Text form of the graph; "220Updated" in records of older files whose graph follows the
  // document as a separate component stream.
  std::string GraphAsText;
  std::string CameraAsText;
  std::int32_t ViewerWidth = 0, ViewerHeight = 0;
  TSliderCollection Sliders;
};

// Kind of a calculation sheet line; the names are streamed.
enum TFormatCode { fcUnknown, fcInput, fcOutput, fcMessage, fcHeader };

class TItemData : public TPersistent {
 public:
  TItemData() = default;
  TItemData(std::int32_t ANum, TFormatCode ACode) : Num(ANum), Code(ACode) {}
  void Assign(const TPersistent& Source) override;
  const char* ClassName() const override { return "TItemData"; }

  std::int32_t Num = 0;
  TFormatCode Code = fcUnknown;
};

class TNodeDataItem : public TPersistent {
 public:
  void Assign(const TPersistent& Source) override;
  const char* ClassName() const override { return "TNodeDataItem"; }
  TNodeData NodeData;
};

class TItemDataItem : public TPersistent {
 public:
  void Assign(const TPersistent& Source) override;
  const char* ClassName() const override { return "TItemDataItem"; }
  TItemData ItemData;
};

using TNodeDataCollection = TOwnedCollection<TNodeDataItem>;
using TItemDataCollection = TOwnedCollection<TItemDataItem>;

// The component a document is streamed as: records in tree order, sheet records, sheet lines
// and definitions.
class TCollectionWrapper {
 public:
  TNodeDataCollection NodeCollection;
  TItemDataCollection ItemCollection;
  std::vector<std::string> CalcStrings;
  std::vector<std::string> DefinedStrings;
};

// --- application defaults ----------------------------------------------------------------

// One-byte per-series lists; the entries are ordinals of the graph libraries' enumerations
// (TPenStyle, TBrushStyle, TMarkerShape, TBGLGraphColorMap, TBGLGraphPaintMode).
using TByteList = std::array<std::uint8_t, 8>;
using TColorList = std::array<TColor, 8>;

class TPlot2DSetting : public TPersistent {
 public:
  TPlot2DSetting();
  void Assign(const TPersistent& Source) override;
  const char* ClassName() const override { return "TPlot2DSetting"; }

  // Per-series entries: index 0..7; setters ignore other indices, getters read index mod 8.
  TColor UserLineColors(int I) const { return FUserLineColors[Slot(I)]; }
  void SetUserLineColors(int I, TColor V) { if (InRange(I)) FUserLineColors[I] = V; }
  std::uint8_t UserLineStyles(int I) const { return FUserLineStyles[Slot(I)]; }
  void SetUserLineStyles(int I, std::uint8_t V) { if (InRange(I)) FUserLineStyles[I] = V; }
  std::int32_t UserLineWidths(int I) const { return FUserLineWidths[Slot(I)]; }
  void SetUserLineWidths(int I, std::int32_t V) { if (InRange(I)) FUserLineWidths[I] = V; }
  TColor InnerBrushColors(int I) const { return FInnerBrushColors[Slot(I)]; }
  void SetInnerBrushColors(int I, TColor V) { if (InRange(I)) FInnerBrushColors[I] = V; }
  std::uint8_t InnerBrushStyles(int I) const { return FInnerBrushStyles[Slot(I)]; }
  void SetInnerBrushStyles(int I, std::uint8_t V) { if (InRange(I)) FInnerBrushStyles[I] = V; }
  std::uint8_t MarkerShapes(int I) const { return FMarkerShapes[Slot(I)]; }
  void SetMarkerShapes(int I, std::uint8_t V) { if (InRange(I)) FMarkerShapes[I] = V; }
  TColor MarkerColors(int I) const { return FMarkerColors[Slot(I)]; }
  void SetMarkerColors(int I, TColor V) { if (InRange(I)) FMarkerColors[I] = V; }

  // 0 "カスタマイズ", 1 "ディフォルト（カラー）", 2 "ディフォルト（白黒）"; others ignored.
  std::int32_t UserLineType() const { return FUserLineType; }
  void SetUserLineType(std::int32_t V) { if (V >= 0 && V <= 2) FUserLineType = V; }
  // Number of gradation colours, limits::kMinContourDivisions .. kMaxContourDivisions; others
  // ignored.
  std::int32_t ContourDivisions() const { return FContourDivisions; }
  void SetContourDivisions(std::int32_t V) {
    if (V >= limits::kMinContourDivisions && V <= limits::kMaxContourDivisions) FContourDivisions = V;
  }
  // ContourDivisions colours from OptionStartColor towards OptionFinalColor (the final colour
  // itself is never reached), channel by channel; ToRGB resolves system colours (the plain
  // colour bits are used without it).
  std::vector<TColor> ContourGradationColors(TColor (*ToRGB)(TColor) = nullptr) const;

  std::int32_t GraphWidth = 400, GraphHeight = 300;
  TColor GraphColor = 0xFFFFFF, GraphBackColor = 0xFFFFFF;
  TColor XAxisColor = 0, YAxisColor = 0;
  TColor GridColor = 0x808080, SubGridColor = 0x808080;
  bool GridOn = false;
  std::int32_t MarkerSize = 10;
  TColor InnerColor = 0x0000FF;
  std::int32_t InnerDrawType = 2;    // 0 none, 1 solid, 2 hatched
  std::int32_t ContourDrawType = 0;  // 0 grey fill, 1 one-colour scale, 2 lines, 3 gradation
  static constexpr std::int32_t kInnerDrawTypes = 3, kContourDrawTypes = 4;
  TColor ContourStartColor = 0xFF0000, ContourFinalColor = 0xFFFF00;
  TColor OptionStartColor = 0xFF0000, OptionFinalColor = 0xFFFF00;
  std::int32_t SamplesExplicit = 50, SamplesParametric = 50, SamplesImplicit = 200;
  std::int32_t SamplesField = 15, SamplesDencity = 200;

 private:
  static bool InRange(int I) { return I >= 0 && I < 8; }
  static std::size_t Slot(int I) { return static_cast<std::size_t>((I % 8 + 8) % 8); }

  TColorList FUserLineColors;
  TByteList FUserLineStyles{};  // psSolid
  std::array<std::int32_t, 8> FUserLineWidths;
  std::int32_t FUserLineType = 0;
  TColorList FInnerBrushColors;
  TByteList FInnerBrushStyles;
  TByteList FMarkerShapes;
  TColorList FMarkerColors;
  std::int32_t FContourDivisions = 8;
};

class TAxis3DOption : public TPersistent {
 public:
  void Assign(const TPersistent& Source) override;
  const char* ClassName() const override { return "TAxis3DOption"; }
  bool Visible = true;
  bool Labels = true;
  TColor LabelColor = 0x0000FF;
};

class TWall3DOption : public TPersistent {
 public:
  void Assign(const TPersistent& Source) override;
  const char* ClassName() const override { return "TWall3DOption"; }
  bool Visible = false;
  TColor Color = 0x00FFFF;
  bool Boxed = true;
};

class TPlot3DSetting : public TPersistent {
 public:
  TPlot3DSetting();
  void Assign(const TPersistent& Source) override;
  const char* ClassName() const override { return "TPlot3DSetting"; }

  TAxis3DOption& Axes3D(int I) { return FAxes3D.at(static_cast<std::size_t>(I)); }
  TWall3DOption& Walls3D(int I) { return FWalls3D.at(static_cast<std::size_t>(I)); }
  const TAxis3DOption& Axes3D(int I) const { return FAxes3D.at(static_cast<std::size_t>(I)); }
  const TWall3DOption& Walls3D(int I) const { return FWalls3D.at(static_cast<std::size_t>(I)); }

  // Per-series entries: a larger index selects entry index mod 8; setters ignore negative
  // indices and getters read them as index mod 8 too.
  TColor SurfaceColors(int I) const { return FSurfaceColors[Slot(I)]; }
  void SetSurfaceColors(int I, TColor V) { if (I >= 0) FSurfaceColors[Slot(I)] = V; }
  std::uint8_t SurfaceColorMaps(int I) const { return FSurfaceColorMaps[Slot(I)]; }
  void SetSurfaceColorMaps(int I, std::uint8_t V) { if (I >= 0) FSurfaceColorMaps[Slot(I)] = V; }
  std::uint8_t SurfacePaintModes(int I) const { return FSurfacePaintModes[Slot(I)]; }
  void SetSurfacePaintModes(int I, std::uint8_t V) { if (I >= 0) FSurfacePaintModes[Slot(I)] = V; }

  std::int32_t ViewerHeight = 300, ViewerWidth = 400;
  double Graph3DAspectRatio = 0.4;
  bool Graph3DAxesOn = true, Graph3DBoxed = true;
  // The lightings the options offer: glsDefault, glsWarm, glsCool, glsBrass.
  std::int32_t Graph3DLightScheme = 0;
  static constexpr std::int32_t kLightSchemes = 4;
  bool WireFrameVisible = true;
  TColor WireFrameColor = 0;
  std::int32_t WireFrameXReduction = 1, WireFrameYReduction = 1, WireFrameZReduction = 1;
  std::int32_t SamplesSurface = 25, SamplesSurface2 = 25, SamplesSurface3 = 25;
  std::int32_t Samples3DCurve = 25;
  std::int32_t SamplesField = 5, SamplesField2 = 5, SamplesField3 = 5;

 private:
  static std::size_t Slot(int I) { return static_cast<std::size_t>((I % 8 + 8) % 8); }

  std::array<TAxis3DOption, 3> FAxes3D;
  std::array<TWall3DOption, 3> FWalls3D;
  TColorList FSurfaceColors;
  TByteList FSurfaceColorMaps;
  TByteList FSurfacePaintModes;
};

// Registers the document records with the streaming engine (once; safe to call again).
void RegisterSettingsClasses();

}  // namespace qv
