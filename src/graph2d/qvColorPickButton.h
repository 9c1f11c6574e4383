// The colour choices of the graph edit dialogs: a small button showing the selected colour and
// a drop-down arrow, and the popup grid of the 40 palette colours it opens.
//
// Coordinate space: widget pixels. The popup's cells are 18 pixels square, laid out 8 across and
// 5 down inside a 4-pixel margin (152 × 98 in all).
#pragma once

#include <QPushButton>
#include <QString>
#include <QWidget>

#include "QPGraphTypes.h"

namespace qv {

// ---- palette
struct TPaletteColor {
  const char* Name;  // the hint of its cell
  TColor Color;
};
inline constexpr int PaletteColumns = 8;
inline constexpr int PaletteRows = 5;
inline constexpr int PaletteCount = PaletteColumns * PaletteRows;
// The palette in cell order, row by row.
const TPaletteColor& PaletteColor(int Cell);
// The cell holding Color, -1 when the colour is not in the palette.
int PaletteCellOf(TColor Color);

// ---- popup
class TColorPopup : public QWidget {
  Q_OBJECT

 public:
  static constexpr int CellSize = 18;
  static constexpr int Margin = 4;

  explicit TColorPopup(TColor Selected, QWidget* Parent = nullptr);
  // Shows the popup just below Anchor, moved left or above when it would leave the screen.
  void PopupBelow(const QWidget& Anchor);
  int HoverCell() const { return FHover; }
  int SelectedCell() const { return FSelected; }
  // The cell under a point of the popup, -1 in the margin or outside.
  static int CellAt(QPoint Pos);
  static QRect CellRect(int Cell);

 signals:
  void ColorChosen(TColor Color);

 protected:
  void paintEvent(QPaintEvent* Event) override;
  void mouseMoveEvent(QMouseEvent* Event) override;
  void mouseReleaseEvent(QMouseEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;
  bool event(QEvent* Event) override;

 private:
  void MoveHover(int DColumn, int DRow);
  void Choose(int Cell);

  int FSelected;
  int FHover;
};

// ---- button
class TColorPickButton : public QPushButton {
  Q_OBJECT

 public:
  explicit TColorPickButton(QWidget* Parent = nullptr);
  TColor SelectedColor() const { return FSelected; }
  // Stores the colour, repaints and fires ColorSelected, as choosing in the popup does.
  void SetSelectedColor(TColor Value);
  QSize sizeHint() const override { return {45, 21}; }

 signals:
  void ColorSelected(TColor Color);

 protected:
  void paintEvent(QPaintEvent* Event) override;

 private:
  void OpenPopup();

  TColor FSelected = clBlack;
};

}  // namespace qv
