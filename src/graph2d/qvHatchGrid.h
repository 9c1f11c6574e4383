// The pattern grid of the graph edit dialog: every hatch style in a cell, 6 across, drawn with
// the two preview colours; clicking a cell picks its style (style = row × 6 + column).
#pragma once

#include <QRgb>
#include <QWidget>

namespace qv {

class THatchGrid : public QWidget {
  Q_OBJECT

 public:
  static constexpr int Columns = 6;
  static constexpr int CellWidth = 36, CellHeight = 15;

  explicit THatchGrid(QWidget* Parent = nullptr);
  void SetPreviewColors(QRgb Fore, QRgb Back);
  QRgb PreviewFore() const { return FFore; }
  QRgb PreviewBack() const { return FBack; }
  int CurrentStyle() const { return FCurrent; }
  void SetCurrentStyle(int Style);  // -1 marks none
  static int Rows();
  // The style of the cell under a point, -1 outside every cell.
  static int StyleAt(QPoint Pos);
  QSize sizeHint() const override;

 signals:
  void StyleClicked(int Style);

 protected:
  void paintEvent(QPaintEvent* Event) override;
  void mousePressEvent(QMouseEvent* Event) override;

 private:
  QRgb FFore = 0xFF000000u, FBack = 0xFFFFFFFFu;
  int FCurrent = -1;
};

}  // namespace qv
