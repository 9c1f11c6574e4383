/*
 * Maps face names to installed faces and derives the formula's default and small fonts from them.
 */
#include "qvFormulaFonts.h"

#include <cmath>

namespace qv {

QString InstalledFace(const QString& Face) {
  struct TFaceMap {
    const char* Windows;
    const char* Installed;
  };
  static const TFaceMap Map[] = {
      {"Times New Roman", "Liberation Serif"},
      {"Arial", "Liberation Sans"},
      {"Courier New", "Liberation Mono"},
      {"MS Gothic", "IPAGothic"},
      {"MS UI Gothic", "IPAGothic"},
      {"ＭＳ ゴシック", "IPAGothic"},
  };
  // The comparison ignores case, so "arial" maps too. The first matching row wins, and a name
  // matching no row comes back unchanged.
  for (const TFaceMap& Row : Map)
    if (Face.compare(QString::fromUtf8(Row.Windows), Qt::CaseInsensitive) == 0)
      return QString::fromUtf8(Row.Installed);
  return Face;
}

QFont DefaultFormulaFont(int PixelSize) {
  QFont Font(InstalledFace("Times New Roman"));
  Font.setPixelSize(PixelSize);
  // Glyphs missing from the face come from the nearest serif face that has them.
  Font.setStyleHint(QFont::Serif);
  return Font;
}

QFont SmallFormulaFont(const QFont& Font) {
  QFont Small(Font);
  // A pixel-sized font stays pixel-sized: 17 px gives 0.7 × 17 = 11.9, rounded to 12. The max
  // keeps the result at 1 or more, so a tiny font never gets size 0.
  if (Font.pixelSize() > 0)
    Small.setPixelSize(std::max(1, int(std::nearbyint(0.7 * Font.pixelSize()))));
  else
    Small.setPointSizeF(std::max(1.0, std::nearbyint(0.7 * Font.pointSizeF())));
  return Small;
}

}  // namespace qv
