// The hatch pattern grid.
#include "qvHatchGrid.h"

#include <QMouseEvent>
#include <QPainter>

#include "qvDrawSurface.h"

namespace qv {

THatchGrid::THatchGrid(QWidget* Parent) : QWidget(Parent) { setFixedSize(sizeHint()); }

// Ceiling division: (53 + 5) / 6 = 9 rows, the last holding 5 styles.
int THatchGrid::Rows() { return (HatchStyleCount + Columns - 1) / Columns; }

// The extra pixel holds the right and bottom edge of the last cells' outlines: 6 × 36 + 1 = 217
// wide.
QSize THatchGrid::sizeHint() const { return {Columns * CellWidth + 1, Rows() * CellHeight + 1}; }

int THatchGrid::StyleAt(QPoint Pos) {
  // Integer division truncates toward zero, so without this x = −5 would map to column 0.
  if (Pos.x() < 0 || Pos.y() < 0) return -1;
  const int Column = Pos.x() / CellWidth, Row = Pos.y() / CellHeight;
  const int Style = Row * Columns + Column;
  // (80, 20) gives column 2, row 1, style 8. Row 8, column 5 would be 53 and returns −1.
  return Column < Columns && Style < HatchStyleCount ? Style : -1;
}

void THatchGrid::SetPreviewColors(QRgb Fore, QRgb Back) {
  FFore = Fore;
  FBack = Back;
  update();
}

void THatchGrid::SetCurrentStyle(int Style) {
  FCurrent = Style;
  update();
}

void THatchGrid::paintEvent(QPaintEvent*) {
  QPainter P(this);
  for (int Style = 0; Style < HatchStyleCount; ++Style) {
    const QRect Cell(Style % Columns * CellWidth, Style / Columns * CellHeight, CellWidth, CellHeight);
    const QRect Inner = Cell.adjusted(2, 2, -2, -2);
    P.fillRect(Inner, TGPBrush::Hatch(Style, FFore, FBack).Brush());
    P.setPen(Style == FCurrent ? palette().color(QPalette::Highlight) : palette().color(QPalette::Mid));
    // The current style is outlined on its cell edge in the highlight colour, and the others on
    // the inner rectangle.
    P.drawRect(Style == FCurrent ? Cell.adjusted(0, 0, -1, -1) : Inner);
  }
}

void THatchGrid::mousePressEvent(QMouseEvent* Event) {
  const int Style = StyleAt(Event->position().toPoint());
  // The grid does not change its own current style: receivers call SetCurrentStyle.
  if (Style >= 0) emit StyleClicked(Style);
}

}  // namespace qv
