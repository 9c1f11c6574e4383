#include "QPValueLists.h"

namespace qv {

// Extremes update of one element; the first element of a list sets both.
void TGraphValueList::Account(int Index, double Value, bool First) {
  if (First) {
    FMinValue = FMaxValue = Value;
    FMinValueIndex = FMaxValueIndex = 0;
    return;
  }
  if (!(FMaxValue >= Value)) {
    FMaxValue = Value;
    FMaxValueIndex = Index;
  }
  if (!(FMinValue <= Value)) {
    FMinValue = Value;
    FMinValueIndex = Index;
  }
}

int TGraphValueList::Add(double Value) {
  const int Index = TGraphList<double>::Add(Value);
  Account(Index, Value, Count() == 1);
  return Index;
}

// Writing an element keeps the extremes true: an extreme that was overwritten is searched again.
void TGraphValueList::Put(int Index, double Value) {
  TGraphList<double>::Put(Index, Value);
  if (Index == FMinValueIndex || Index == FMaxValueIndex)
    ReCalcMinMax();
  else
    Account(Index, Value, false);
}

void TGraphValueList::Delete(int Index) {
  TGraphList<double>::Delete(Index);
  ReCalcMinMax();
}

void TGraphValueList::ReCalcMinMax() {
  for (int I = 0; I < Count(); ++I) Account(I, FItems[static_cast<size_t>(I)], I == 0);
}

}  // namespace qv
