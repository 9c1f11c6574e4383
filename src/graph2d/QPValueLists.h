// Growable lists used by the axes and every series: doubles with running extremes, pixel
// points, integers and Booleans.
#pragma once

#include <QPoint>

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace qv {

template <typename T>
class TGraphList {
 public:
  virtual ~TGraphList() = default;

  int Count() const { return static_cast<int>(FItems.size()); }
  bool Empty() const { return FItems.empty(); }
  T operator[](int Index) const { return FItems.at(CheckedIndex(Index)); }
  const std::vector<T>& Items() const { return FItems; }

  virtual int Add(T Value) {
    FItems.push_back(Value);
    return Count() - 1;
  }
  virtual void Put(int Index, T Value) { FItems.at(CheckedIndex(Index)) = Value; }
  virtual void Delete(int Index) { FItems.erase(FItems.begin() + CheckedIndex(Index)); }
  void Clear() { FItems.clear(); }
  void Reserve(int N) { FItems.reserve(static_cast<size_t>(N > 0 ? N : 0)); }

  // Clears the list and appends the source's elements in order through Add.
  void Assign(const TGraphList& Source) {
    if (&Source == this) return;
    Clear();
    for (const T& V : Source.FItems) Add(V);
  }

 protected:
  size_t CheckedIndex(int Index) const {
    if (Index < 0 || Index >= Count()) throw std::out_of_range("リストのインデックスが範囲を超えています");
    return static_cast<size_t>(Index);
  }
  std::vector<T> FItems;
};

// Doubles with running extremes. A value that does not compare (NaN) replaces both extremes,
// as the comparisons are written "not greater or equal" / "greater or not comparable".
// Clearing keeps the extremes last held: an empty list reports them (0 for a list never filled).
class TGraphValueList : public TGraphList<double> {
 public:
  int Add(double Value) override;
  void Put(int Index, double Value) override;
  void Delete(int Index) override;
  void ReCalcMinMax();

  double MinValue() const { return FMinValue; }
  double MaxValue() const { return FMaxValue; }
  int MinValueIndex() const { return FMinValueIndex; }
  int MaxValueIndex() const { return FMaxValueIndex; }

 private:
  void Account(int Index, double Value, bool First);

  double FMinValue = 0;
  double FMaxValue = 0;
  int32_t FMinValueIndex = 0;
  int32_t FMaxValueIndex = 0;
};

class TGraphPointList : public TGraphList<QPoint> {
 public:
  int AddXY(int X, int Y) { return Add(QPoint(X, Y)); }
};

using TGraphIntegerList = TGraphList<int32_t>;
using TGraphBooleanList = TGraphList<bool>;

}  // namespace qv
