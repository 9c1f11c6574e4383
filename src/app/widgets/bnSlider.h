// TbnSlider: the slider of a graph parameter. An integer position 0..Range is mapped linearly
// onto the real interval from StartValue to EndValue; the control shows "Title: value" on the
// left and a groove with a round knob on the right, and reports every move through Change.
#pragma once

#include <QString>
#include <QWidget>

namespace qv {

class TbnSlider : public QWidget {
  Q_OBJECT

 public:
  // ---- construction
  explicit TbnSlider(QWidget* Parent = nullptr);

  // Layout constants in pixels.
  static constexpr int kMargin = 10;      // horizontal margin left, between title and groove, right
  static constexpr int kKnobSize = 15;    // diameter of the knob
  static constexpr int kTitleWidth = 50;  // the title box, while the control is wide enough
  // The groove never gets shorter than the knob: a narrow control narrows its title instead.
  static constexpr int kMinTrackLength = kKnobSize;

  // ---- properties
  int Range() const { return FRange; }
  // A negative range counts as 0; the position is pulled into the new range.
  void SetRange(int Value);
  int Position() const { return FPosition; }
  // Ignored when Value equals the position, is negative or exceeds Range; otherwise fires Change.
  void SetPosition(int Value);
  int SmallChange() const { return FSmallChange; }
  void SetSmallChange(int Value) { FSmallChange = Value; }
  int LargeChange() const { return FLargeChange; }
  void SetLargeChange(int Value) { FLargeChange = Value; }
  QString Title() const { return FTitle; }
  void SetTitle(const QString& Value);
  double StartValue() const { return FStartValue; }
  // A new start (or end) puts the slider back at position 0 with the start as its value,
  // without firing Change.
  void SetStartValue(double Value);
  double EndValue() const { return FEndValue; }
  void SetEndValue(double Value);
  double PosValue() const { return FPosValue; }
  // Ignored outside [min(start, end), max(start, end)]; otherwise the value becomes Value and
  // the knob moves to the position at or before it. Change fires only when that position
  // differs from the current one and is not 0.
  void SetPosValue(double Value);

  // ---- layout, in widget pixels
  int TitleWidth() const;
  int TrackLength() const;   // L: the distance the knob centre travels from position 0 to Range
  int TrackStart() const;    // x of the knob centre at position 0
  int KnobCenterX() const;
  QRect KnobRect() const;
  // The position under x (clamped into 0..Range), as a drag of the knob sets it.
  int PositionAt(int X) const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 signals:
  void Change();

 protected:
  // ---- overrides
  void paintEvent(QPaintEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;
  void mousePressEvent(QMouseEvent* Event) override;
  void mouseMoveEvent(QMouseEvent* Event) override;
  void mouseReleaseEvent(QMouseEvent* Event) override;

 private:
  double ValueAt(int Position) const;
  // Position 0 with the start value, after the interval changed.
  void BackToStart();
  // Moves by Delta positions, stopping at 0 and Range.
  void MoveBy(int Delta);
  void PaintTitle(QPainter& Painter) const;
  void PaintGroove(QPainter& Painter) const;
  void PaintKnob(QPainter& Painter) const;

  // ---- data
  int FRange = 100;
  int FPosition = 0;
  int FSmallChange = 1;
  int FLargeChange = 4;
  QString FTitle;
  double FStartValue = 0;
  double FEndValue = 10;
  double FPosValue = 0;
  bool FDragging = false;
};

}  // namespace qv
