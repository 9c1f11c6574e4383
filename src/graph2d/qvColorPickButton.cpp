// The colour picker button and its palette popup.
#include "qvColorPickButton.h"

#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QToolTip>

#include <algorithm>
#include <array>

#include "qvColorMaps.h"

namespace qv {

namespace {

// One row per cell, in cell order (row by row).
constexpr std::array<TPaletteColor, PaletteCount> Palette = {{
    {"黒", RgbColor(0, 0, 0)},
    {"茶", RgbColor(153, 51, 0)},
    {"オリーブ", RgbColor(51, 51, 0)},
    {"濃い緑", RgbColor(0, 51, 0)},
    {"濃い緑青", RgbColor(0, 51, 102)},
    {"濃い青", RgbColor(0, 0, 128)},
    {"藍", RgbColor(51, 51, 153)},
    {"80% 灰色", RgbColor(51, 51, 51)},
    {"濃い赤", RgbColor(128, 0, 0)},
    {"オレンジ", RgbColor(255, 102, 0)},
    {"濃い黄", RgbColor(128, 128, 0)},
    {"緑", RgbColor(0, 128, 0)},
    {"青緑", RgbColor(0, 128, 128)},
    {"青", RgbColor(0, 0, 255)},
    {"ブルーグレー", RgbColor(102, 102, 153)},
    {"50% 灰色", RgbColor(128, 128, 128)},
    {"赤", RgbColor(255, 0, 0)},
    {"淡いオレンジ", RgbColor(255, 153, 0)},
    {"ライム", RgbColor(153, 204, 0)},
    {"シーグレーン", RgbColor(51, 153, 102)},
    {"アクア", RgbColor(51, 204, 204)},
    {"淡い青", RgbColor(51, 102, 255)},
    {"紫", RgbColor(128, 0, 128)},
    {"40% 灰色", RgbColor(150, 150, 150)},
    {"ピンク", RgbColor(255, 0, 255)},
    {"金", RgbColor(255, 204, 0)},
    {"黄", RgbColor(255, 255, 0)},
    {"明るい緑", RgbColor(0, 255, 0)},
    {"水色", RgbColor(0, 255, 255)},
    {"スカイブルー", RgbColor(0, 204, 255)},
    {"プラム", RgbColor(153, 51, 102)},
    {"25% 灰色", RgbColor(192, 192, 192)},
    {"ローズ", RgbColor(255, 153, 204)},
    {"ベージュ", RgbColor(255, 204, 153)},
    {"薄い黄", RgbColor(255, 255, 153)},
    {"薄い緑", RgbColor(204, 255, 204)},
    {"薄い水色", RgbColor(204, 255, 255)},
    {"ペールブルー", RgbColor(153, 204, 255)},
    {"ラベンダー", RgbColor(204, 153, 255)},
    {"白", RgbColor(255, 255, 255)},
}};

// QColor::fromRgb ignores the alpha byte of its argument, so every palette and button colour is
// painted opaque.
QColor ToQColor(TColor Color) { return QColor::fromRgb(ColorToArgb(Color)); }

}  // namespace

// at() throws std::out_of_range for a cell outside 0 to 39 instead of reading past the table.
const TPaletteColor& PaletteColor(int Cell) { return Palette.at(static_cast<size_t>(Cell)); }

// A linear scan returning the first matching cell; for example pure red, RgbColor(255, 0, 0), is
// cell 16, and any colour not in the table gives -1.
int PaletteCellOf(TColor Color) {
  for (int Cell = 0; Cell < PaletteCount; ++Cell)
    if (Palette[static_cast<size_t>(Cell)].Color == Color) return Cell;
  return -1;
}

// ---- popup -----------------------------------------------------------------------------------

TColorPopup::TColorPopup(TColor Selected, QWidget* Parent)
    : QWidget(Parent, Qt::Popup | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::NoDropShadowWindowHint),
      FSelected(PaletteCellOf(Selected)),
      FHover(FSelected) {
  // Each close, whether by choosing, Escape or cancelling, deletes the popup, which is why
  // OpenPopup builds a fresh one on every click.
  setAttribute(Qt::WA_DeleteOnClose);
  // Tracking delivers mouseMoveEvent with no button held, so the hover frame follows the pointer.
  setMouseTracking(true);
  // 2 × 4 + 8 × 18 = 152 wide and 2 × 4 + 5 × 18 = 98 high.
  setFixedSize(2 * Margin + PaletteColumns * CellSize, 2 * Margin + PaletteRows * CellSize);
}

// Cell 9 is column 1, row 1, so its square starts at (22, 22).
QRect TColorPopup::CellRect(int Cell) {
  return {Margin + Cell % PaletteColumns * CellSize, Margin + Cell / PaletteColumns * CellSize, CellSize, CellSize};
}

int TColorPopup::CellAt(QPoint Pos) {
  const int Column = (Pos.x() - Margin) / CellSize, Row = (Pos.y() - Margin) / CellSize;
  // The explicit margin test is needed because integer division truncates toward zero: x = 2 gives
  // (2 − 4) / 18 = 0, column 0. On the right, x = 150 gives column 8 and is rejected.
  if (Pos.x() < Margin || Pos.y() < Margin || Column >= PaletteColumns || Row >= PaletteRows) return -1;
  return Row * PaletteColumns + Column;
}

void TColorPopup::PopupBelow(const QWidget& Anchor) {
  QPoint At = Anchor.mapToGlobal(QPoint(0, Anchor.height()));
  if (const QScreen* Screen = Anchor.screen()) {
    const QRect Area = Screen->availableGeometry();
    // QRect::right() is inclusive, hence the +1; an overflowing popup is shifted left until its
    // right edge meets the screen's.
    if (At.x() + width() > Area.right() + 1) At.setX(Area.right() + 1 - width());
    // When there is no room below, the popup is placed with its bottom edge at the anchor's top.
    if (At.y() + height() > Area.bottom() + 1) At.setY(Anchor.mapToGlobal(QPoint(0, 0)).y() - height());
  }
  move(At);
  show();
  setFocus();
}

void TColorPopup::paintEvent(QPaintEvent*) {
  QPainter P(this);
  P.fillRect(rect(), palette().window());
  // The frame and its shadow: a darker line along the right and bottom edges.
  P.setPen(palette().color(QPalette::Mid));
  P.drawRect(rect().adjusted(0, 0, -1, -1));
  P.setPen(palette().color(QPalette::Shadow));
  P.drawLine(width() - 1, 1, width() - 1, height() - 1);
  P.drawLine(1, height() - 1, width() - 1, height() - 1);
  for (int Cell = 0; Cell < PaletteCount; ++Cell) {
    const QRect R = CellRect(Cell);
    if (Cell == FSelected) {
      P.fillRect(R, palette().highlight());
      P.setPen(Qt::gray);
      P.drawRect(R.adjusted(0, 0, -1, -1));
    }
    // The hover frame is drawn after the selection, so on the selected cell the red frame overlays
    // the gray one.
    if (Cell == FHover) {
      P.setPen(Qt::red);
      P.drawRect(R.adjusted(0, 0, -1, -1));
    }
    // The swatch is inset 2 pixels at the top left and 3 at the bottom right, leaving a 13 × 13
    // fill inside each 18-pixel cell.
    const QRect Swatch = R.adjusted(2, 2, -3, -3);
    P.fillRect(Swatch, ToQColor(Palette[static_cast<size_t>(Cell)].Color));
    P.setPen(Qt::gray);
    P.drawRect(Swatch);
  }
}

void TColorPopup::mouseMoveEvent(QMouseEvent* Event) {
  const int Cell = CellAt(Event->position().toPoint());
  // Moving into the margin leaves the hover on the last cell, and repaints happen only when the
  // hovered cell changes.
  if (Cell >= 0 && Cell != FHover) {
    FHover = Cell;
    update();
  }
}

// Releasing over a cell chooses it; elsewhere inside keeps the selection; outside cancels.
void TColorPopup::mouseReleaseEvent(QMouseEvent* Event) {
  const QPoint Pos = Event->position().toPoint();
  const int Cell = CellAt(Pos);
  if (Cell >= 0) Choose(Cell);
  else close();
}

void TColorPopup::keyPressEvent(QKeyEvent* Event) {
  switch (Event->key()) {
    // FHover is -1 when the opening colour is not in the palette, so Return then only closes;
    // Escape always closes without emitting ColorChosen.
    case Qt::Key_Left: MoveHover(-1, 0); break;
    case Qt::Key_Right: MoveHover(1, 0); break;
    case Qt::Key_Up: MoveHover(0, -1); break;
    case Qt::Key_Down: MoveHover(0, 1); break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      if (FHover >= 0) Choose(FHover);
      else close();
      break;
    case Qt::Key_Escape: close(); break;
    default: QWidget::keyPressEvent(Event);
  }
}

bool TColorPopup::event(QEvent* Event) {
  if (Event->type() == QEvent::ToolTip) {
    auto* Help = static_cast<QHelpEvent*>(Event);
    const int Cell = CellAt(Help->pos());
    if (Cell >= 0) QToolTip::showText(Help->globalPos(), QString::fromUtf8(Palette[static_cast<size_t>(Cell)].Name), this);
    else QToolTip::hideText();
    // Returning true marks the tooltip event handled, so QWidget shows no tooltip of its own.
    return true;
  }
  return QWidget::event(Event);
}

// The hover stays inside the grid; with no hover yet it starts at the first cell.
void TColorPopup::MoveHover(int DColumn, int DRow) {
  if (FHover < 0) {
    FHover = 0;
  } else {
    // Movement clamps rather than wraps: Right from cell 7, the end of row 0, stays at cell 7.
    const int Column = std::clamp(FHover % PaletteColumns + DColumn, 0, PaletteColumns - 1);
    const int Row = std::clamp(FHover / PaletteColumns + DRow, 0, PaletteRows - 1);
    FHover = Row * PaletteColumns + Column;
  }
  update();
}

void TColorPopup::Choose(int Cell) {
  const TColor Color = Palette[static_cast<size_t>(Cell)].Color;
  // The colour is read before closing; with WA_DeleteOnClose the deletion is deferred, so emitting
  // after close() still runs on a live object.
  close();
  emit ColorChosen(Color);
}

// ---- button ----------------------------------------------------------------------------------

TColorPickButton::TColorPickButton(QWidget* Parent) : QPushButton(Parent) {
  setFixedSize(sizeHint());
  // Without autoDefault the button never becomes a dialog's default button, so Return in a dialog
  // does not open the popup.
  setAutoDefault(false);
  connect(this, &QPushButton::clicked, this, &TColorPickButton::OpenPopup);
}

void TColorPickButton::SetSelectedColor(TColor Value) {
  FSelected = Value;
  update();
  // The signal fires even when Value equals the current colour.
  emit ColorSelected(Value);
}

void TColorPickButton::OpenPopup() {
  // The popup is parented to the button and starts with the button's colour selected; a chosen
  // colour comes back through SetSelectedColor.
  auto* Popup = new TColorPopup(FSelected, this);
  connect(Popup, &TColorPopup::ColorChosen, this, &TColorPickButton::SetSelectedColor);
  Popup->PopupBelow(*this);
}

void TColorPickButton::paintEvent(QPaintEvent* Event) {
  QPushButton::paintEvent(Event);
  QPainter P(this);
  // QRect's corner points are inclusive: at the 21-pixel hint height the swatch spans x 5 to 20
  // and y 4 to 17, which is 16 × 14.
  const QRect Swatch(QPoint(5, 4), QPoint(20, height() - 4));
  P.fillRect(Swatch, isEnabled() ? ToQColor(FSelected) : palette().color(QPalette::Button));
  P.setPen(Qt::gray);
  P.drawRect(Swatch);
  // The drop-down arrow: a small filled triangle right of the swatch.
  const int Cx = (Swatch.right() + width()) / 2 + 1, Cy = height() / 2 + 1;
  const QPoint Arrow[3] = {{Cx - 3, Cy - 2}, {Cx + 3, Cy - 2}, {Cx, Cy + 1}};
  P.setPen(Qt::NoPen);
  P.setBrush(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
  P.drawPolygon(Arrow, 3);
}

}  // namespace qv
