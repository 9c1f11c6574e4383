// The published properties of the document records, in stream order. The names are written
// into documents literally; the defaults decide what is left out.
#include <mutex>

#include "qvSettings.h"
#include "qvStreaming.h"

namespace qv {

namespace {

const TEnumType FormatCodeType{"TFormatCode", {"fcUnknown", "fcInput", "fcOutput", "fcMessage", "fcHeader"}};

void RegisterOptions() {
  using O = TPlotOptions;
  RegisterStreamClass<O>("TPlotOptions")
      .Integer("Tag", &O::Tag, &O::SetTag, 0)
      .Integer("PlotPoints", &O::PlotPoints, &O::SetPlotPoints, 25)
      .Integer("PlotPoints2", &O::PlotPoints2, &O::SetPlotPoints2, 25)
      .Integer("PlotPoints3", &O::PlotPoints3, &O::SetPlotPoints3, 25)
      .Integer("PlotDivisions", &O::PlotDivisions, &O::SetPlotDivisions, 5)
      .Float("MaxBend", &O::MaxBend, &O::SetMaxBend)
      .Boolean("NewPlot", &O::NewPlot, &O::SetNewPlot, false)
      .Boolean("Automatic", &O::Automatic, &O::SetAutomatic, true)
      .Boolean("Animation", &O::Animation, &O::SetAnimation, false)
      .Integer("MovieFrames", &O::MovieFrames, &O::SetMovieFrames, 16)
      .String("ParamNameText", &O::ParamNameText, &O::SetParamNameText)
      .String("ParamMinText", &O::ParamMinText, &O::SetParamMinText)
      .String("ParamMaxText", &O::ParamMaxText, &O::SetParamMaxText)
      .String("ParamStepText", &O::ParamStepText, &O::SetParamStepText)
      .Boolean("ShowMarker", &O::ShowMarker, &O::SetShowMarker, false)
      .Boolean("MarkerJoin", &O::MarkerJoin, &O::SetMarkerJoin, false)
      .Boolean("Manipulator", &O::Manipulator, &O::SetManipulator, StoreAlways);
}

void RegisterSlider() {
  using S = TSliderItem;
  RegisterStreamClass<S>("TSliderItem")
      .String("NameText", &S::NameText, SetField(&S::NameText))
      .String("StartValueText", &S::StartValueText, SetField(&S::StartValueText))
      .Float("StartValue", &S::StartValue, SetField(&S::StartValue))
      .String("EndValueText", &S::EndValueText, SetField(&S::EndValueText))
      .Float("EndValue", &S::EndValue, SetField(&S::EndValue))
      .String("StepValueText", &S::StepValueText, SetField(&S::StepValueText))
      .Float("StepValue", &S::StepValue, SetField(&S::StepValue))
      // Where the slider was left, written only when it stands away from its start: a record
      // whose sliders stand at their start is written as it always was. The full listing
      // (Force) gives the value the slider stands at.
      .Custom(
          "PosValue",
          [](const S& Item, bool Force) -> std::optional<TStreamValue> {
            if (Force) return TStreamValue::Real80(Item.CurrentValue());
            if (!Item.PosValue || *Item.PosValue == Item.StartValue) return std::nullopt;
            return TStreamValue::Real80(*Item.PosValue);
          },
          [](S& Item, const TStreamValue& Value) { Item.PosValue = Value.AsReal(); });
}

void RegisterNodeData() {
  using N = TNodeData;
  RegisterStreamClass<N>("TNodeData")
      .Integer("NodeIndex", &N::NodeIndex, SetField(&N::NodeIndex), StoreAlways)
      .Boolean("TitleChanged", &N::TitleChanged, SetField(&N::TitleChanged), StoreAlways)
      .Integer("PlotKind", &N::PlotKind, SetField(&N::PlotKind), StoreAlways)
      .String("RangeMinText", &N::RangeMinText, SetField(&N::RangeMinText))
      .String("RangeMaxText", &N::RangeMaxText, SetField(&N::RangeMaxText))
      .String("HorzMinText", &N::HorzMinText, SetField(&N::HorzMinText))
      .String("HorzMaxText", &N::HorzMaxText, SetField(&N::HorzMaxText))
      .String("VertMinText", &N::VertMinText, SetField(&N::VertMinText))
      .String("VertMaxText", &N::VertMaxText, SetField(&N::VertMaxText))
      .String("InputText", &N::InputText, SetField(&N::InputText))
      .Boolean("Plot3D", &N::Plot3D, SetField(&N::Plot3D), StoreAlways)
      .Object("Options", [](N& D) { return &D.Options; })
      .String("GraphAsText", &N::GraphAsText, SetField(&N::GraphAsText))
      .String("CameraAsText", &N::CameraAsText, SetField(&N::CameraAsText))
      .Integer("ViewerWidth", &N::ViewerWidth, SetField(&N::ViewerWidth), StoreAlways)
      .Integer("ViewerHeight", &N::ViewerHeight, SetField(&N::ViewerHeight), StoreAlways)
      .Collection("Sliders", &N::Sliders);
}

// A record about to be read from a file starts from the stream defaults, not from the values
// a new record gets: a property left out of the file was equal to its stream default when it was
// saved ("" for the range and parameter texts, 0 for MaxBend), so this reopens it as saved.
TNodeDataItem* AddRecordForReading(TCollectionWrapper& W) {
  TNodeDataItem* Item = W.NodeCollection.Add();
  TNodeData& N = Item->NodeData;
  for (std::string* Text : {&N.RangeMinText, &N.RangeMaxText, &N.HorzMinText, &N.HorzMaxText, &N.VertMinText,
                            &N.VertMaxText})
    Text->clear();
  TPlotOptions& O = N.Options;
  O.SetMaxBend(0);
  O.SetParamNameText("");
  O.SetParamMinText("");
  O.SetParamMaxText("");
  O.SetParamStepText("");
  return Item;
}

void RegisterSheetAndWrapper() {
  RegisterStreamClass<TItemData>("TItemData")
      .Integer("Num", &TItemData::Num, SetField(&TItemData::Num), StoreAlways)
      .Enum("Code", &TItemData::Code, SetField(&TItemData::Code), FormatCodeType, StoreAlways);
  RegisterStreamClass<TNodeDataItem>("TNodeDataItem").Object("NodeData", [](TNodeDataItem& I) {
    return &I.NodeData;
  });
  RegisterStreamClass<TItemDataItem>("TItemDataItem").Object("ItemData", [](TItemDataItem& I) {
    return &I.ItemData;
  });
  using W = TCollectionWrapper;
  RegisterStreamClass<W>("TCollectionWrapper")
      .Component()
      .Collection<TNodeDataItem>(
          "NodeCollection", [](W& Wr) { return Wr.NodeCollection.Count(); },
          [](W& Wr, std::size_t I) { return Wr.NodeCollection.Items(static_cast<int>(I)); }, AddRecordForReading,
          [](W& Wr) { Wr.NodeCollection.Clear(); })
      .Collection("ItemCollection", &W::ItemCollection)
      .Strings("CalcStrings", &W::CalcStrings, SetField(&W::CalcStrings))
      .Strings("DefinedStrings", &W::DefinedStrings, SetField(&W::DefinedStrings));
}

}  // namespace

void RegisterSettingsClasses() {
  static std::once_flag Once;
  std::call_once(Once, [] {
    RegisterOptions();
    RegisterSlider();
    RegisterNodeData();
    RegisterSheetAndWrapper();
  });
}

}  // namespace qv
