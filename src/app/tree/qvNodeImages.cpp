#include "qvNodeImages.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

#include "qvSettings.h"

namespace qv {

namespace {

constexpr int kImageSize = 16;  // pixels

// A plot kind's picture until the kind buttons' pictures exist: a square in a colour of its
// own (hues spread evenly over the kinds) with the kind's number on it.
QIcon KindImage(int Index) {
  QPixmap Pixmap(kImageSize, kImageSize);
  Pixmap.fill(Qt::transparent);
  QPainter Painter(&Pixmap);
  const int Hue = (Index % kPlotKindCount + kPlotKindCount) % kPlotKindCount * 360 / kPlotKindCount;
  Painter.setPen(QColor(Qt::darkGray));
  Painter.setBrush(QColor::fromHsv(Hue, 110, 245));
  Painter.drawRect(0, 0, kImageSize - 1, kImageSize - 1);
  QFont Font = Painter.font();
  Font.setPixelSize(9);
  Painter.setFont(Font);
  Painter.setPen(Qt::black);
  Painter.drawText(QRect(0, 0, kImageSize, kImageSize), Qt::AlignCenter, QString::number(Index));
  return QIcon(Pixmap);
}

}  // namespace

QIcon NodeImage(int Index) {
  if (Index == kFolderImage) return QApplication::style()->standardIcon(QStyle::SP_DirIcon);
  return KindImage(Index);
}

}  // namespace qv
