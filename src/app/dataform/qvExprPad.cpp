#include "qvExprPad.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>
#include <cstring>

#include "qvHelp.h"

namespace qv {

namespace {

constexpr int kColumns = 4;  // buttons per row of a group

// The columns of a group of Count buttons: four, or five where four would leave one button
// alone on the group's last row (the comparisons, the arithmetic operators).
int ColumnsOf(int Count) { return Count > kColumns && Count % kColumns == 1 ? kColumns + 1 : kColumns; }

// How many buttons from First on belong to First's group (the table keeps a group together).
int GroupSize(std::span<const TPadButton> Buttons, size_t First) {
  size_t End = First;
  while (End < Buttons.size() && std::strcmp(Buttons[End].Group, Buttons[First].Group) == 0) ++End;
  return static_cast<int>(End - First);
}

QToolButton* MakeButton(const QString& Caption, const QString& Hint, QWidget* Parent) {
  auto* Button = new QToolButton(Parent);
  Button->setText(Caption);
  Button->setToolTip(Hint);
  Button->setFocusPolicy(Qt::NoFocus);  // the caret stays in the active edit
  Button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  return Button;
}

}  // namespace

TExprPad::TExprPad(QWidget* Parent) : QWidget(Parent) {
  setObjectName(QStringLiteral("ExprPad"));
  setWindowTitle(QStringLiteral("数式パネル"));
  auto* Layout = new QVBoxLayout(this);
  Layout->setContentsMargins(4, 4, 4, 4);
  Layout->setSpacing(2);

  auto* TitleRow = new QHBoxLayout;
  TitleRow->addWidget(new QLabel(QStringLiteral("数式パネル"), this), 1);
  QToolButton* FloatBox = MakeButton(QStringLiteral("⇱"), QStringLiteral("切り離す"), this);
  QToolButton* CloseBox = MakeButton(QStringLiteral("×"), QStringLiteral("閉じる"), this);
  for (QToolButton* Box : {FloatBox, CloseBox}) {
    Box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    TitleRow->addWidget(Box);
  }
  connect(FloatBox, &QToolButton::clicked, this, &TExprPad::FloatRequested);
  connect(CloseBox, &QToolButton::clicked, this, &TExprPad::CloseRequested);
  Layout->addLayout(TitleRow);

  const std::span<const TPadButton> Buttons = PadButtons();
  QGridLayout* Grid = nullptr;
  int Index = 0, Columns = kColumns;
  for (size_t I = 0; I < Buttons.size(); ++I) {
    const TPadButton& B = Buttons[I];
    if (I == 0 || std::strcmp(Buttons[I - 1].Group, B.Group) != 0) {
      if (*B.Group != '#') Layout->addWidget(new QLabel(QString::fromUtf8(B.Group), this));
      Grid = new QGridLayout;
      Grid->setSpacing(1);
      Layout->addLayout(Grid);
      Index = 0;
      Columns = ColumnsOf(GroupSize(Buttons, I));
    }
    QToolButton* Button = MakeButton(QString::fromUtf8(B.Caption), QString::fromUtf8(B.Hint), this);
    connect(Button, &QToolButton::clicked, this, [this, &B] { Press(B); });
    Grid->addWidget(Button, Index / Columns, Index % Columns);
    ++Index;
  }
  Layout->addStretch(1);
}

QAbstractButton* TExprPad::Button(const QString& Caption) const {
  for (QToolButton* B : findChildren<QToolButton*>())
    if (B->text() == Caption) return B;
  return nullptr;
}

void TExprPad::Press(const TPadButton& Button) {
  if (Button.Action == TPadAction::paHelp) {
    THelpWindow::Instance()->ShowTopic(kHelpTopicExprPad);
    return;
  }
  QWidget* Edit = FActiveEdit;
  if (!Edit) {
    QApplication::beep();
    emit Beeped();
    return;
  }
  Edit->setFocus();
  switch (Button.Action) {
    case TPadAction::paInsert:
      Insert(Edit, QString::fromUtf8(Button.Text), Button.Back);
      break;
    case TPadAction::paKey:
      SendKey(Edit, Button.Key);
      break;
    case TPadAction::paUndo:
      QMetaObject::invokeMethod(Edit, "undo");
      break;
    case TPadAction::paHelp:
      break;
  }
}

// The text goes in as typed: through the edit's own key handling, which replaces the
// selection, keeps the undo history and refuses what the edit protects.
void TExprPad::Insert(QWidget* Edit, const QString& Text, int Back) {
  SendKey(Edit, Qt::Key_unknown, Text);
  for (int I = 0; I < Back; ++I) SendKey(Edit, Qt::Key_Left);
}

void TExprPad::SendKey(QWidget* Edit, int Key, const QString& Text) {
  QKeyEvent Press(QEvent::KeyPress, Key, Qt::NoModifier, Text);
  QKeyEvent Release(QEvent::KeyRelease, Key, Qt::NoModifier, Text);
  QApplication::sendEvent(Edit, &Press);
  QApplication::sendEvent(Edit, &Release);
}

}  // namespace qv
