// How the graph page turns a slider item into a slider: how many positions lie between its start
// and end value, how far Page Up / Page Down move, and the step the item keeps. A pure function
// of the item's numeric values, so that the page and the tests share it.
#pragma once

#include <string>

#include "qvSettings.h"

namespace qv {

struct TSliderSetup {
  // Empty when the slider can be made; otherwise the message the page shows instead.
  std::string Error;
  int Positions = 0;    // the slider's Range: positions 0..Positions
  int LargeChange = 0;  // positions per Page Up / Page Down
  // True when the item's step was finer than a hundredth of the range: the slider then has
  // limits::kSliderPositions positions, and StepValue / StepValueText replace the item's step.
  bool StepReplaced = false;
  double StepValue = 0;
  std::string StepValueText;
};

// The setup of Item from its StartValue, EndValue and StepValue (as the graph manager evaluated
// them). A step larger than |end - start| / 100, or not a number, gives |end - start| / step
// positions rounded half to even; a finer step gives 100 positions. Non-finite values, equal
// ends and a step so large that no position is left are errors.
TSliderSetup SliderSetup(const TSliderItem& Item);

}  // namespace qv
