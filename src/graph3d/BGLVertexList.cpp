// The vertex container of the series, with the toolkit list's growth and errors.
#include "BGLGraph.h"

#include <QString>

namespace qv {

namespace {

// Formats Value into the printf-style message and throws EBGLListError; being noreturn, it lets
// callers fall through without a return value.
[[noreturn]] void ListError(const char* Format, int Value) {
  throw EBGLListError(QString::asprintf(Format, Value).toStdString());
}

}  // namespace

void TVertexList::CheckIndex(int Index) const {
  if (Index < 0 || Index >= Count()) ListError(bglmsg::ListIndexError, Index);
}

// A Value below Count() or above MaxCapacity throws before anything changes; FCapacity is the
// capacity that Add grows against, while the vector's own storage only follows it.
void TVertexList::SetCapacity(int Value) {
  if (Value < Count() || Value > MaxCapacity) ListError(bglmsg::ListCapacityError, Value);
  FCapacity = Value;
  // shrink_to_fit can only trim down to the current size, so the storage may stay larger than
  // Value.
  if (static_cast<std::size_t>(Value) < FList.capacity())
    FList.shrink_to_fit();
  else
    FList.reserve(static_cast<std::size_t>(Value));
}

TVertexValue TVertexList::Values(int Index) const {
  CheckIndex(Index);
  return FList[static_cast<std::size_t>(Index)];
}

void TVertexList::SetValues(int Index, const TVertexValue& Value) {
  CheckIndex(Index);
  FList[static_cast<std::size_t>(Index)] = Value;
}

int TVertexList::Add(const TVertexValue& Value) {
  // Grows by 16 up to 64, then by a quarter: 0 → 16, 64 → 80, 80 → 100, 100 → 125.
  if (Count() == FCapacity) SetCapacity(FCapacity + (FCapacity <= 64 ? 16 : FCapacity / 4));
  FList.push_back(Value);
  return Count() - 1;
}

void TVertexList::Delete(int Index) {
  CheckIndex(Index);
  FList.erase(FList.begin() + Index);
}

void TVertexList::Clear() {
  FList.clear();
  FList.shrink_to_fit();
  // With FCapacity at 0, the next Add grows it to 16.
  FCapacity = 0;
}

}  // namespace qv
