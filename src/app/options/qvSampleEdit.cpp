#include "qvSampleEdit.h"

#include <QFocusEvent>

#include <algorithm>

#include "qvFormat.h"
#include "qvOptionMessages.h"

namespace qv {

namespace {
// The edit accepts any count of up to five digits, so that a count above the maximum can be
// typed and refused with its message rather than silently cut off.
constexpr int kMaxTyped = 99999;
}  // namespace

TSampleEdit::TSampleEdit(limits::TSampleLimits Limits, TRefusal Refuse, QWidget* Parent)
    : QSpinBox(Parent), FLimits(Limits), FRefuse(std::move(Refuse)) {
  setRange(0, kMaxTyped);
  // The value follows the text only when it is checked, never keystroke by keystroke.
  setKeyboardTracking(false);
  Load(Limits.Recommended);
}

void TSampleEdit::Load(int Count) {
  FSaved = std::clamp(Count, FLimits.Min, FLimits.Max);
  setValue(FSaved);
}

QString TSampleEdit::RefusalText(int Typed, limits::TSampleLimits Limits) {
  const char* Which = Typed < Limits.Min ? msg::SampleCountSmall : msg::SampleCountLarge;
  return QString::fromStdString(FormatMessage(msg::SampleCountRefused, {Typed, Which, Limits.Recommended}));
}

bool TSampleEdit::TypedInRange() {
  interpretText();
  return value() >= FLimits.Min && value() <= FLimits.Max;
}

bool TSampleEdit::CheckTyped() {
  if (TypedInRange()) {
    emit Committed(value());
    return true;
  }
  const int Typed = value();
  FRefusing = true;
  if (FRefuse) FRefuse(this, RefusalText(Typed, FLimits));
  setValue(FSaved);
  emit Committed(FSaved);
  setFocus(Qt::OtherFocusReason);
  selectAll();
  FRefusing = false;
  return false;
}

void TSampleEdit::stepBy(int Steps) {
  interpretText();
  setValue(std::clamp(value() + Steps * singleStep(), FLimits.Min, FLimits.Max));
  selectAll();
  emit Committed(value());
}

QAbstractSpinBox::StepEnabled TSampleEdit::stepEnabled() const {
  StepEnabled Enabled = StepNone;
  if (isReadOnly()) return Enabled;
  if (value() < FLimits.Max) Enabled |= StepUpEnabled;
  if (value() > FLimits.Min) Enabled |= StepDownEnabled;
  return Enabled;
}

void TSampleEdit::focusInEvent(QFocusEvent* Event) {
  QSpinBox::focusInEvent(Event);
  if (!FRefusing) FSaved = value();
}

void TSampleEdit::focusOutEvent(QFocusEvent* Event) {
  QSpinBox::focusOutEvent(Event);
  // Switching to another program or opening a menu is not leaving the edit; OK checks again.
  const Qt::FocusReason Reason = Event->reason();
  if (FRefusing || Reason == Qt::ActiveWindowFocusReason || Reason == Qt::PopupFocusReason) return;
  CheckTyped();
}

}  // namespace qv
