#include "qvSliderSetup.h"

#include <cmath>

#include "qvExprClass.h"
#include "qvFormat.h"
#include "qvLimits.h"
#include "qvWidgetMessages.h"

namespace qv {

namespace {

// Few positions move one at a time; many move four, so that a page is a visible step.
int LargeChangeFor(int Positions) {
  if (Positions < 10) return 1;
  if (Positions >= 20) return 4;
  return 2;
}

TSliderSetup Failed(const char* Format, const TSliderItem& Item) {
  TSliderSetup Setup;
  Setup.Error = FormatMessage(Format, {Item.NameText});
  return Setup;
}

}  // namespace

TSliderSetup SliderSetup(const TSliderItem& Item) {
  const double Start = Item.StartValue, End = Item.EndValue, Step = Item.StepValue;
  if (!std::isfinite(Start) || !std::isfinite(End) || !std::isfinite(Step))
    return Failed(msg::SliderNotFinite, Item);
  const double Width = std::fabs(End - Start);
  if (!std::isfinite(Width)) return Failed(msg::SliderTooWide, Item);
  if (Width == 0) return Failed(msg::SliderNoWidth, Item);

  TSliderSetup Setup;
  const double FinestStep = Width / limits::kSliderPositions;
  if (Step > FinestStep) {
    // Width / Step < kSliderPositions here, so the count fits an int.
    Setup.Positions = RoundHalfEven(Width / Step);
    if (Setup.Positions == 0) return Failed(msg::SliderStepTooLarge, Item);
    Setup.StepValue = Step;
    Setup.StepValueText = Item.StepValueText;
  } else {
    Setup.Positions = limits::kSliderPositions;
    Setup.StepReplaced = true;
    Setup.StepValue = FinestStep;
    Setup.StepValueText = FormatReal(FinestStep);
  }
  Setup.LargeChange = LargeChangeFor(Setup.Positions);
  return Setup;
}

}  // namespace qv
