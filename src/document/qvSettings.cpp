// Settings records: defaults, Assign and the derived values of the application settings.
#include "qvSettings.h"

#include <algorithm>
#include <cctype>

#include "qvDocMessages.h"

namespace qv {

const TColor DefaultColors[8] = {
    0x0000FF,  // red
    0x008000,  // green
    0xFF0000,  // blue
    0xFF00FF,  // fuchsia
    0x808000,  // teal
    0x800000,  // navy
    0x000080,  // maroon
    0x00FF00,  // lime
};

// A name is valid only when it is nonempty, starts with an ASCII letter and continues with ASCII
// letters, digits or underscores. Bytes 0x80 and above are refused explicitly, since isalpha and
// isalnum may accept them in some locales. For example, "x_1" passes, while "1x" and "" fail.
bool IsValidName(const std::string& Name) {
  if (Name.empty() || !std::isalpha(static_cast<unsigned char>(Name[0])) ||
      static_cast<unsigned char>(Name[0]) >= 0x80)
    return false;
  for (unsigned char C : Name)
    if (C >= 0x80 || !(std::isalnum(C) || C == '_')) return false;
  return true;
}

// The base version always throws EConvertError naming the source and target classes, so only types
// that override Assign can be copied this way.
void TPersistent::Assign(const TPersistent& Source) {
  throw EConvertError(FormatDocMessage(msg::AssignError, {Source.ClassName(), ClassName()}));
}

// Copies every member at once by plain assignment from Source, taken through SourceAs as this same
// type.
void TPlotOptions::Assign(const TPersistent& Source) { *this = SourceAs<TPlotOptions>(Source); }
void TSliderItem::Assign(const TPersistent& Source) { *this = SourceAs<TSliderItem>(Source); }

double TSliderItem::CurrentValue() const {
  const double Low = std::min(StartValue, EndValue), High = std::max(StartValue, EndValue);
  // PosValue counts only when it lies between the two ends, in either order; otherwise StartValue
  // is returned. For example, with Start 10, End 0 and PosValue 12, the result is 10.
  return PosValue && *PosValue >= Low && *PosValue <= High ? *PosValue : StartValue;  // NaN is never inside
}

void TSliderItem::MoveTo(double Value) {
  // Moving to the start value clears PosValue, so a slider at its start stores no position.
  PosValue = Value == StartValue ? std::nullopt : std::optional<double>(Value);
}

void TNodeData::Assign(const TPersistent& Source) { *this = SourceAs<TNodeData>(Source); }
void TItemData::Assign(const TPersistent& Source) { *this = SourceAs<TItemData>(Source); }
void TNodeDataItem::Assign(const TPersistent& Source) {
  // Only the NodeData member is copied, through its own Assign.
  NodeData.Assign(SourceAs<TNodeDataItem>(Source).NodeData);
}
void TItemDataItem::Assign(const TPersistent& Source) {
  ItemData.Assign(SourceAs<TItemDataItem>(Source).ItemData);
}
void TAxis3DOption::Assign(const TPersistent& Source) { *this = SourceAs<TAxis3DOption>(Source); }
void TWall3DOption::Assign(const TPersistent& Source) { *this = SourceAs<TWall3DOption>(Source); }

// --- 2D defaults ------------------------------------------------------------------------------

TPlot2DSetting::TPlot2DSetting() {
  // Each of the eight series slots gets the shared default colour for line, brush and marker, and
  // line width 1.
  for (int I = 0; I < 8; ++I) {
    FUserLineColors[I] = FInnerBrushColors[I] = FMarkerColors[I] = DefaultColors[I];
    FUserLineWidths[I] = 1;
  }
  // bsBDiagonal, bsFDiagonal, bsDiagCross, bsCross, bsHorizontal, bsVertical, bsBDiagonal, bsFDiagonal
  FInnerBrushStyles = {5, 4, 7, 6, 2, 3, 5, 4};
  // msDiamond, msSquare, msCircle, msTriangleUp, msTriangleDown, msStar, msPlus, msTimes
  FMarkerShapes = {8, 2, 3, 6, 7, 5, 0, 1};
}

void TPlot2DSetting::Assign(const TPersistent& Source) { *this = SourceAs<TPlot2DSetting>(Source); }

std::vector<TColor> TPlot2DSetting::ContourGradationColors(TColor (*ToRGB)(TColor)) const {
  // Without ToRGB, only the low 24 bits of each colour are used.
  const auto Plain = [ToRGB](TColor C) { return ToRGB ? ToRGB(C) : (C & 0xFFFFFF); };
  const TColor S = Plain(OptionStartColor), F = Plain(OptionFinalColor);
  const int N = FContourDivisions;
  std::vector<TColor> Colors(static_cast<std::size_t>(N));
  for (int I = 0; I < N; ++I) {
    TColor C = 0;
    for (int Shift = 0; Shift <= 16; Shift += 8) {
      const int SC = S >> Shift & 0xFF, FC = F >> Shift & 0xFF;
      C |= ((N - I) * SC + I * FC) / N << Shift;
    }
    Colors[static_cast<std::size_t>(I)] = C;
  }
  return Colors;
}

// --- 3D defaults ------------------------------------------------------------------------------

TPlot3DSetting::TPlot3DSetting() {
  FAxes3D[0].LabelColor = 0x0000FF;  // x red
  FAxes3D[1].LabelColor = 0x008000;  // y green
  FAxes3D[2].LabelColor = 0xFF0000;  // z blue
  // Every surface slot gets its default colour plus the same colour map and paint mode.
  for (int I = 0; I < 8; ++I) {
    FSurfaceColors[I] = DefaultColors[I];
    FSurfaceColorMaps[I] = 5;   // cmpJet
    FSurfacePaintModes[I] = 5;  // gpmColorMap
  }
}

void TPlot3DSetting::Assign(const TPersistent& Source) { *this = SourceAs<TPlot3DSetting>(Source); }

}  // namespace qv
