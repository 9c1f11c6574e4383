// The line style combo: samples drawn as the graph's drawing surface dashes its lines.
#include "qvLineStyleCombo.h"

#include <QPainter>
#include <QPixmap>

#include "QPGraphTypes.h"
#include "qvDrawSurface.h"

namespace qv {

namespace {

constexpr QSize SampleSize(64, 12);

QPixmap StyleSample(TPenStyle Style) {
  QPixmap Sample(SampleSize);
  Sample.fill(Qt::transparent);
  QPainter P(&Sample);
  TQPPen Pen;
  Pen.SetStyle(Style);
  const TGPPen Drawn = ToDrawPen(Pen, 2.0f);
  TGPSurface Surface(P);
  Surface.DrawLine(Drawn, QPointF(2, SampleSize.height() / 2), QPointF(SampleSize.width() - 3, SampleSize.height() / 2));
  return Sample;
}

}  // namespace

TLineStyleCombo::TLineStyleCombo(QWidget* Parent) : QComboBox(Parent) {
  setIconSize(SampleSize);
  for (int Style = 0; Style < StyleCount; ++Style) addItem(QIcon(StyleSample(static_cast<TPenStyle>(Style))), QString());
}

}  // namespace qv
