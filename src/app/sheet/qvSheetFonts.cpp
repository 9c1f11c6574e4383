#include "qvSheetFonts.h"

#include "qvFormulaFonts.h"

namespace qv {

QFont SheetFont() {
  QFont F(InstalledFace(QStringLiteral("Courier New")));
  F.setPixelSize(16);
  F.setBold(true);
  return F;
}

QFont SheetMessageFont() {
  QFont F(InstalledFace(QStringLiteral("ＭＳ ゴシック")));
  F.setPointSize(12);
  return F;
}

// Inputs never evaluated, or edited since, are drawn in the list's own colour (dark green) so
// that they stand apart from evaluated ones (black).
QColor SheetTextColor(TFormatCode Code) {
  switch (Code) {
    case fcInput:
      return Qt::black;
    case fcOutput:
      return Qt::blue;
    case fcMessage:
      return Qt::red;
    case fcUnknown:
    case fcHeader:
      break;
  }
  return QColor(0, 128, 0);
}

}  // namespace qv
