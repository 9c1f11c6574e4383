// What the graph edit dialogs (2D and 3D) share around their pages: a modal dialog with a page
// control and the button "閉じる", the Editing flag their handlers test, the error handler
// refused values go to, and the typed values they apply however the dialog is closed.
//
// There is no OK/cancel step: every control writes straight into the graph, so closing in any
// way (the button, Esc, the title bar) first applies what is still being typed. No button is a
// default one: Enter in an edit applies its value and leaves the dialog open.
#pragma once

#include <QDialog>
#include <QSize>
#include <QString>

#include <functional>
#include <optional>

#include "QPGraphAxis.h"

class QLineEdit;
class QPushButton;
class QTabWidget;

namespace qv {

class TGraphEditFrame : public QDialog {
  Q_OBJECT

 public:
  // Where refused values are reported; a message box unless set.
  void SetErrorHandler(std::function<void(const QString&)> Handler) { FShowError = std::move(Handler); }
  bool Editing() const { return FEditing; }
  QTabWidget* Pages() const { return FPages; }

 protected:
  // Name: the object name; Caption: the title. The pages are added to Pages(), then
  // FinishFrame lays out the dialog.
  TGraphEditFrame(QWidget* Parent, const char* Name, const char* Caption);
  // Adds the button under the pages and fixes the size: the client size the pages are laid out
  // for, or more when their texts need it.
  void FinishFrame(QSize ClientSize);
  void ReportError(const QString& Message);
  // Applies values still being typed in the dialog's edits.
  virtual void ApplyPendingEdits() = 0;
  void done(int Result) override;
  // Remembers the text an edit holds when it gets the focus (EnterText) for the edits
  // installed with WatchEdit.
  bool eventFilter(QObject* Watched, QEvent* Event) override;
  void WatchEdit(QWidget* Edit) { Edit->installEventFilter(this); }
  const QString& EnterText() const { return FEnterText; }
  void SetEnterText(const QString& Text) { FEnterText = Text; }
  // The number typed into Edit since it was last applied, read in Scale's units; nothing when
  // the text is unchanged or editing is off. A text that is no number is refused: the edit
  // shows its text from entry again and the error is reported.
  std::optional<double> TakeTypedValue(QLineEdit* Edit, TAxisScale Scale);
  // Shows Edit's text from entry again, without its change being taken as an edit.
  void RestoreEnterText(QLineEdit* Edit);

  // False while the dialog fills its controls (see TFillingGuard); handlers act only when true.
  bool FEditing = false;

 private:
  QTabWidget* FPages = nullptr;
  QPushButton* FCloseButton = nullptr;
  QString FEnterText;
  std::function<void(const QString&)> FShowError;
};

}  // namespace qv
