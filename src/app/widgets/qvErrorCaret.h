// Where the caret goes for an error the kernel reports at (Row, Col) of an input: shared by the
// calculation sheet and the graph data form, which both put the caret at the error.
#pragma once

#include <QString>

namespace qv {

// The caret for an error at (Row, Col) of Input, as a position in Input. On the first row Col
// counts characters from 0; on a later row it counts from the line feed that ends the row before,
// so the row's first character has column 1. An error at that first character is caused by what
// the row before left open: the caret goes to the end of that row. Positions are clamped to the
// row, and rows past the text to its end.
int ErrorCaret(const QString& Input, int Row, int Col);

}  // namespace qv
