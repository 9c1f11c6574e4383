/*
 * Base of the 2D and 3D graph edit dialogs. The constructor makes the page control; the subclass
 * adds its pages and then calls FinishFrame, which adds the close button and fixes the size. Every
 * way of closing passes through done, which first calls ApplyPendingEdits. Watched edits record
 * their text on focus-in. TakeTypedValue reads modified text once, and on a refused value it
 * restores that recorded text under a TFillingGuard and reports through FShowError.
 */
#include "qvGraphEditFrame.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "qvFillingGuard.h"
#include "qvGraphEditValues.h"

namespace qv {

TGraphEditFrame::TGraphEditFrame(QWidget* Parent, const char* Name, const char* Caption) : QDialog(Parent) {
  setObjectName(QLatin1String(Name));
  setWindowTitle(QString::fromUtf8(Caption));
  // Title bar with close only, and no resizing, since FinishFrame fixes the size.
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setModal(true);
  // Default error handler: a critical message box titled like the dialog. SetErrorHandler replaces
  // it.
  FShowError = [this](const QString& Message) { QMessageBox::critical(this, windowTitle(), Message); };

  FPages = new QTabWidget(this);
  FPages->setObjectName(QStringLiteral("PageControl"));
}

// The button comes after the pages' controls, so Tab reaches it last.
void TGraphEditFrame::FinishFrame(QSize ClientSize) {
  FCloseButton = new QPushButton(QStringLiteral("閉じる"), this);
  FCloseButton->setObjectName(QStringLiteral("CloseButton"));
  // Without auto-default, Enter in an edit never presses the close button.
  FCloseButton->setAutoDefault(false);
  connect(FCloseButton, &QPushButton::clicked, this, &QDialog::accept);
  auto* Buttons = new QHBoxLayout;
  Buttons->addStretch();
  Buttons->addWidget(FCloseButton);
  auto* Layout = new QVBoxLayout(this);
  Layout->setContentsMargins(6, 6, 6, 6);
  Layout->addWidget(FPages);
  Layout->addLayout(Buttons);
  // The keyboard starts on the page tabs: the arrow keys and Ctrl+Tab turn the pages, Tab goes
  // into the page shown.
  FPages->tabBar()->setFocus();
  // The size is at least ClientSize in each dimension: a client of 400×300 with a hint of 420×280
  // gives 420×300.
  setFixedSize(ClientSize.expandedTo(sizeHint()));
}

void TGraphEditFrame::ReportError(const QString& Message) {
  if (FShowError) FShowError(Message);
}

// Accept, Esc (reject) and the title bar close all end here, so typed values are applied before
// the dialog finishes.
void TGraphEditFrame::done(int Result) {
  ApplyPendingEdits();
  QDialog::done(Result);
}

std::optional<double> TGraphEditFrame::TakeTypedValue(QLineEdit* Edit, TAxisScale Scale) {
  // Clearing the modified flag makes each typed text taken only once.
  if (!FEditing || !Edit->isModified()) return std::nullopt;
  Edit->setModified(false);
  const QString Typed = Edit->text();
  const std::optional<double> Value = ParseAxisValue(Typed, Scale);
  if (!Value) {
    RestoreEnterText(Edit);
    ReportError(NotANumberMessage(Typed));
  }
  return Value;
}

void TGraphEditFrame::RestoreEnterText(QLineEdit* Edit) {
  // The guard clears FEditing, so change handlers fired by setText do nothing.
  TFillingGuard Filling(FEditing);
  Edit->setText(FEnterText);
}

bool TGraphEditFrame::eventFilter(QObject* Watched, QEvent* Event) {
  // Records only on focus-in of line edits and never consumes the event.
  if (auto* Edit = qobject_cast<QLineEdit*>(Watched); Edit && Event->type() == QEvent::FocusIn) FEnterText = Edit->text();
  return QDialog::eventFilter(Watched, Event);
}

}  // namespace qv
