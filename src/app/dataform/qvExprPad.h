// TExprPad ("数式パネル"): buttons that type pieces of the kernel's syntax at the caret of the
// graph data form's active edit (the plot input or one of the animation edits, whichever last
// had the focus). It docks in the form's right panel or floats as a tool window; the form tells
// it which edit is active. Its buttons never take the focus, so a click leaves the caret where
// it was.
#pragma once

#include <QPointer>
#include <QWidget>
#include <span>

class QAbstractButton;

namespace qv {

// What a pad button does.
enum class TPadAction {
  paInsert,     // inserts Text, then moves the caret back by Back characters
  paKey,        // sends Key to the edit
  paUndo,       // undoes the edit's last change
  paHelp,       // opens the pad's help topic
};

struct TPadButton {
  const char* Group;    // the group's label; a name starting with "#" is shown as no label
  const char* Caption;  // as shown (a literal "&" is written "&&")
  const char* Hint;
  TPadAction Action;
  const char* Text;  // paInsert: the text inserted
  int Back;          // paInsert: characters the caret moves back
  int Key;           // paKey: the Qt key sent
};

// The pad's buttons in the order shown, grouped.
std::span<const TPadButton> PadButtons();

class TExprPad : public QWidget {
  Q_OBJECT

 public:
  explicit TExprPad(QWidget* Parent = nullptr);

  // The edit the buttons act on; null when none of the form's edits has the focus.
  QWidget* ActiveEdit() const { return FActiveEdit; }
  void SetActiveEdit(QWidget* Edit) { FActiveEdit = Edit; }

  // The button of a caption, as shown (for the tests and the form's layout).
  QAbstractButton* Button(const QString& Caption) const;

  // Performs Button on the active edit: without one, beeps and does nothing else.
  void Press(const TPadButton& Button);

 signals:
  // The pad's close box or its float box was clicked; the form hides or floats it.
  void CloseRequested();
  void FloatRequested();
  // A button was pressed without an active edit.
  void Beeped();

 private:
  void Insert(QWidget* Edit, const QString& Text, int Back);
  static void SendKey(QWidget* Edit, int Key, const QString& Text = {});

  QPointer<QWidget> FActiveEdit;
};

}  // namespace qv
