/*
 * Finds the caret for a kernel error by skipping Row line feeds, then clamping the column to that
 * row's span.
 */
#include "qvErrorCaret.h"

#include <algorithm>

namespace qv {

int ErrorCaret(const QString& Input, int Row, int Col) {
  int RowStart = 0;
  for (int R = 0; R < Row; ++R) {
    const int Break = Input.indexOf(QLatin1Char('\n'), RowStart);
    if (Break < 0) return static_cast<int>(Input.size());
    RowStart = Break + 1;
  }
  int RowEnd = Input.indexOf(QLatin1Char('\n'), RowStart);
  if (RowEnd < 0) RowEnd = static_cast<int>(Input.size());
  // The caret goes onto the line feed that ends the row before.
  if (Row > 0 && Col <= 1) return RowStart - 1;
  const int Offset = Row == 0 ? Col : Col - 1;
  return std::clamp(RowStart + Offset, RowStart, RowEnd);
}

}  // namespace qv
