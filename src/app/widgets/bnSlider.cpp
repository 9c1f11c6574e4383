/*
 * Draws and drives a horizontal slider that maps integer positions 0..Range onto a real interval.
 * FPosition and FPosValue are kept in step by the setters: SetPosition and SetRange derive the
 * value through ValueAt, SetPosValue derives the position from a value, and the start and end
 * setters reset both. Painting, hit testing and dragging all use the same layout helpers, so the
 * knob drawn and the position under the pointer agree. Keys and clicks move by SmallChange or
 * LargeChange through MoveBy, which clamps and then calls SetPosition.
 */
#include "bnSlider.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <qdrawutil.h>

#include "qvExprClass.h"
#include "qvFormat.h"

namespace qv {

TbnSlider::TbnSlider(QWidget* Parent) : QWidget(Parent) {
  // The value starts as the start value, matching position 0.
  FPosValue = FStartValue;
  setFocusPolicy(Qt::StrongFocus);
  setMinimumSize(minimumSizeHint());
  resize(sizeHint());
}

QSize TbnSlider::sizeHint() const { return {300, 50}; }
QSize TbnSlider::minimumSizeHint() const { return {80, 25}; }

// ---- properties

void TbnSlider::SetRange(int Value) {
  // e.g. SetRange(-5) gives a range of 0.
  Value = std::max(0, Value);
  if (Value == FRange) return;
  FRange = Value;
  FPosition = std::min(FPosition, FRange);
  // Recomputed even when the position stays, since ValueAt depends on the range; e.g. position 50
  // over 0..10 is 5 at range 100 but 2.5 at range 200. No Change is sent.
  FPosValue = ValueAt(FPosition);
  update();
}

void TbnSlider::SetPosition(int Value) {
  if (Value == FPosition || Value < 0 || Value > FRange) return;
  FPosition = Value;
  FPosValue = ValueAt(Value);
  update();
  emit Change();
}

void TbnSlider::SetTitle(const QString& Value) {
  if (Value == FTitle) return;
  FTitle = Value;
  update();
}

void TbnSlider::SetStartValue(double Value) {
  // An equal value is ignored; any other resets position and value.
  if (Value == FStartValue) return;
  FStartValue = Value;
  BackToStart();
}

void TbnSlider::SetEndValue(double Value) {
  if (Value == FEndValue) return;
  FEndValue = Value;
  BackToStart();
}

void TbnSlider::BackToStart() {
  FPosition = 0;
  FPosValue = FStartValue;
  update();
}

void TbnSlider::SetPosValue(double Value) {
  const double Low = std::min(FStartValue, FEndValue), High = std::max(FStartValue, FEndValue);
  if (!(Value >= Low && Value <= High)) return;  // also refuses NaN
  FPosValue = Value;
  // With start equal to end every value maps to position 0.
  int NewPosition = 0;
  if (FStartValue != FEndValue) {
    // Counted from the start, so that a slider running downwards (start > end) finds its
    // position too. The small allowance brings back the position a value was computed from
    // when the division rounded it just below.
    const double At = FRange * ((Value - FStartValue) / (FEndValue - FStartValue));
    // e.g. range 100 running from 10 down to 0 and value 7.5: 100 * (-2.5 / -10) = 25, so position
    // 25; value 7.45 gives 25.5 and floors to 25.
    NewPosition = std::clamp(int(std::floor(At + 1e-9)), 0, FRange);
  }
  const bool Moved = NewPosition != FPosition;
  // The value stays as given, not snapped to its position's value, so the title shows exactly
  // Value.
  FPosition = NewPosition;
  update();
  // Position 0 is where the slider starts; going back there is not reported as a move.
  if (Moved && NewPosition > 0) emit Change();
}

double TbnSlider::ValueAt(int Position) const {
  // With no range the only position is 0.
  if (FRange == 0) return FStartValue;
  if (Position == FRange) return FEndValue;  // exactly, not start + (end - start)
  // e.g. range 100 over 0..10: position 37 gives 3.7.
  return FStartValue + Position * (FEndValue - FStartValue) / FRange;
}

void TbnSlider::MoveBy(int Delta) {
  // Summed in long long so a Delta near the int limits cannot overflow before the clamp;
  // SetPosition then fires Change only if the position actually moves.
  SetPosition(int(std::clamp<long long>(static_cast<long long>(FPosition) + Delta, 0, FRange)));
}

// ---- layout

int TbnSlider::TitleWidth() const {
  // e.g. width 300 leaves 255, clamped to 50; width 80 leaves 35, so the title narrows.
  return std::clamp(width() - 3 * kMargin - kMinTrackLength, 0, kTitleWidth);
}

// At least 1, so PositionAt never divides by zero; e.g. width 300 gives 300 - 50 - 30 = 220.
int TbnSlider::TrackLength() const { return std::max(1, width() - TitleWidth() - 3 * kMargin); }

// e.g. 50 + 20 = 70 at full title width.
int TbnSlider::TrackStart() const { return TitleWidth() + 2 * kMargin; }

int TbnSlider::KnobCenterX() const {
  const int End = TrackStart() + TrackLength();
  if (FRange == 0) return TrackStart();
  // Counted back from the end so position Range lands exactly on it; e.g. start 70, length 220,
  // range 100, position 25: 290 - 165 = 125.
  return End - RoundHalfEven(double(TrackLength()) * (FRange - FPosition) / FRange);
}

QRect TbnSlider::KnobRect() const {
  QRect Knob(0, 0, kKnobSize, kKnobSize);
  Knob.moveCenter(QPoint(KnobCenterX(), height() / 2));
  return Knob;
}

int TbnSlider::PositionAt(int X) const {
  // Truncates toward zero; e.g. x 125 with the layout above: 55 * 100 / 220 = 25, the inverse of
  // KnobCenterX. The long long product cannot overflow.
  const long long Along = static_cast<long long>(X - TrackStart()) * FRange / TrackLength();
  return int(std::clamp<long long>(Along, 0, FRange));
}

// ---- painting

void TbnSlider::paintEvent(QPaintEvent*) {
  QPainter Painter(this);
  PaintTitle(Painter);
  PaintGroove(Painter);
  PaintKnob(Painter);
  if (hasFocus()) {
    Painter.save();
    Painter.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
    Painter.drawRect(rect().adjusted(2, 2, -3, -3));
    Painter.restore();
  }
}

void TbnSlider::PaintTitle(QPainter& Painter) const {
  const QString Text = FTitle + QStringLiteral(": ") + QString::fromStdString(FormatReal(FPosValue));
  const QRect Box(kMargin, 0, TitleWidth(), height());
  const int Flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
  Painter.save();
  // Clipped so a long title or value never runs into the groove.
  Painter.setClipRect(Box);
  if (isEnabled()) {
    Painter.setPen(palette().color(QPalette::WindowText));
    Painter.drawText(Box, Flags, Text);
  } else {
    // Embossed: a light copy one pixel down and right under the greyed text.
    Painter.setPen(palette().color(QPalette::Light));
    Painter.drawText(Box.translated(1, 1), Flags, Text);
    Painter.setPen(palette().color(QPalette::Disabled, QPalette::WindowText));
    Painter.drawText(Box, Flags, Text);
  }
  Painter.restore();
}

void TbnSlider::PaintGroove(QPainter& Painter) const {
  const QRect Groove(TrackStart(), height() / 2 - 3, TrackLength(), 6);
  // White inside while enabled, the palette's dark brush while disabled; the panel is drawn
  // sunken.
  const QBrush Fill = isEnabled() ? QBrush(Qt::white) : palette().brush(QPalette::Dark);
  qDrawWinPanel(&Painter, Groove, palette(), true, &Fill);
}

void TbnSlider::PaintKnob(QPainter& Painter) const {
  Painter.save();
  Painter.setRenderHint(QPainter::Antialiasing);
  Painter.setPen(QPen(Qt::black, 1));
  Painter.setBrush(QColor(192, 192, 192));  // silver
  // The half-pixel inset keeps the antialiased 1-pixel outline inside the knob's rectangle.
  Painter.drawEllipse(QRectF(KnobRect()).adjusted(0.5, 0.5, -0.5, -0.5));
  Painter.restore();
}

// ---- keys and mouse

void TbnSlider::keyPressEvent(QKeyEvent* Event) {
  switch (Event->key()) {
    case Qt::Key_Left:
    // Left and Up lower the position, Right and Down raise it.
    case Qt::Key_Up: MoveBy(-FSmallChange); break;
    case Qt::Key_Right:
    case Qt::Key_Down: MoveBy(FSmallChange); break;
    case Qt::Key_PageUp: MoveBy(-FLargeChange); break;
    case Qt::Key_PageDown: MoveBy(FLargeChange); break;
    // Other keys go to the base class without being accepted here.
    default: QWidget::keyPressEvent(Event); return;
  }
  Event->accept();
}

void TbnSlider::mousePressEvent(QMouseEvent* Event) {
  if (Event->button() != Qt::LeftButton) {
    QWidget::mousePressEvent(Event);
    return;
  }
  setFocus(Qt::MouseFocusReason);
  const QPoint At = Event->position().toPoint();
  const QRect Knob = KnobRect();
  // A press on the knob starts a drag; one beside it within the knob's height pages by LargeChange
  // towards the click; one above or below it does nothing.
  if (Knob.contains(At))
    FDragging = true;
  else if (At.y() >= Knob.top() && At.y() <= Knob.bottom())
    MoveBy(At.x() < Knob.center().x() ? -FLargeChange : FLargeChange);
}

void TbnSlider::mouseMoveEvent(QMouseEvent* Event) {
  // The position follows the pointer's x, so the knob centre jumps to the pointer rather than
  // keeping where on the knob it was pressed.
  if (FDragging) SetPosition(PositionAt(Event->position().toPoint().x()));
}

void TbnSlider::mouseReleaseEvent(QMouseEvent* Event) {
  if (Event->button() == Qt::LeftButton) FDragging = false;
}

}  // namespace qv
