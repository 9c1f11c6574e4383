// An edit with up-down arrows for one default sample count. The arrows step within the
// count's limits and commit at once. A typed count is checked when the edit loses the focus
// (and again when the dialog is accepted, since Enter reaches the OK button without leaving
// the edit): below the minimum or above the maximum it is refused with a message naming the
// recommended count, the edit returns to the value it had when it got the focus (committed
// again, so the setting always holds the value shown) and takes the focus back.
#pragma once

#include <QSpinBox>
#include <functional>

#include "qvLimits.h"

namespace qv {

class TSampleEdit : public QSpinBox {
  Q_OBJECT

 public:
  using TRefusal = std::function<void(QWidget* Parent, const QString& Text)>;

  TSampleEdit(limits::TSampleLimits Limits, TRefusal Refuse, QWidget* Parent = nullptr);

  limits::TSampleLimits Limits() const { return FLimits; }
  // Shows Count, brought within the limits, as the value the edit starts from.
  void Load(int Count);
  // Whether the typed text is a count within the limits (nothing is shown or committed).
  bool TypedInRange();
  // Checks the typed text: true when it is within the limits (it is then committed); false
  // after the refusal described above.
  bool CheckTyped();
  // The message a refused count gets.
  static QString RefusalText(int Typed, limits::TSampleLimits Limits);
  // The arrows (and the keys and wheel that step): within the limits, committed at once.
  void stepBy(int Steps) override;

 signals:
  // A count within the limits is the edit's value now.
  void Committed(int Count);

 protected:
  StepEnabled stepEnabled() const override;
  void focusInEvent(QFocusEvent* Event) override;
  void focusOutEvent(QFocusEvent* Event) override;

 private:
  limits::TSampleLimits FLimits;
  TRefusal FRefuse;
  int FSaved = 0;          // the value when the edit got the focus
  bool FRefusing = false;  // the refusal's message takes the focus: no second check then
};

}  // namespace qv
