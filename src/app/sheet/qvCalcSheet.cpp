#include "qvCalcSheet.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>
#include <new>

#include "qvBusyGuard.h"
#include "qvEditListBox.h"
#include "qvErrorCaret.h"
#include "qvItemInplaceEdit.h"
#include "qvMessages.h"
#include "qvSheetFonts.h"

namespace qv {

namespace {

constexpr const char* kUnexpected = "式の評価で予期せぬ例外が発生しました。";
constexpr const char* kNullResult = "Null";
constexpr int kSheetLeftMargin = 5;

// Lines inside a stored line break with CR LF; the list and its editor use '\n'.
QString FromStored(QString Text) {
  Text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  Text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return Text;
}

QString ToStored(QString Text) { return Text.replace(QLatin1Char('\n'), QStringLiteral("\r\n")); }

bool IsEditable(TFormatCode Code) { return Code == fcUnknown || Code == fcInput; }

}  // namespace

TCalcSheet::TCalcSheet(TQuvexKernel& Kernel, QWidget* Parent)
    : QWidget(Parent), FKernel(Kernel), FList(new TEditListBox(this)) {
  FList->setObjectName(QStringLiteral("CalcListBox"));
  FList->setFont(SheetFont());
  QPalette P = FList->palette();
  P.setColor(QPalette::Base, Qt::white);
  FList->setPalette(P);
  FList->SetLeftMargin(kSheetLeftMargin);
  FList->OnEditing = [this](int Index) { return IsEditable(FList->ItemData(Index).Code); };
  FList->OnDrawItem = [this](QPainter& Painter, int Index, const QRect& Rect) { DrawItem(Painter, Index, Rect); };
  FList->OnKeyDown = [this](QKeyEvent* Key) { return KeyDown(Key); };
  connect(FList, &TEditListBox::EditTextChanged, this, &TCalcSheet::EditTextChanged);
  connect(FList, &TEditListBox::EmptyAreaClicked, this, &TCalcSheet::NewInput);
  CreateActions();
  CreateLayout();
}

void TCalcSheet::CreateActions() {
  auto Make = [this](const char* Name, const QString& Text, void (TCalcSheet::*Slot)()) {
    auto* A = new QAction(Text, this);
    A->setObjectName(QLatin1String(Name));
    A->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(A, &QAction::triggered, this, Slot);
    addAction(A);
    return A;
  };
  FEvalExprAction = Make("EvalExprAction", QStringLiteral("評価(&R)"), &TCalcSheet::EvaluateCurrentLine);
  FEvalExprAction->setShortcuts({QKeySequence(Qt::SHIFT | Qt::Key_Return), QKeySequence(Qt::SHIFT | Qt::Key_Enter)});
  FNewInputAction = Make("NewInputAction", QStringLiteral("新規(&N)"), &TCalcSheet::NewInput);
  FRangeSelectAction = Make("RangeSelectAction", QStringLiteral("選択モード(&M)"), &TCalcSheet::ToggleRangeSelect);
}

// A text-only tool button shows its action's icon text, which the toolkit makes from the text
// without the "&": given explicitly, the button keeps the mnemonic and Alt+letter presses it.
void TCalcSheet::SetCaption(QAction* Action, const QString& Caption) {
  Action->setText(Caption);
  Action->setIconText(Caption);
}

void TCalcSheet::CreateLayout() {
  auto* Buttons = new QHBoxLayout;
  auto AddButton = [&](const char* Name, QAction* Action) {
    auto* B = new QToolButton(this);
    B->setObjectName(QLatin1String(Name));
    B->setToolButtonStyle(Qt::ToolButtonTextOnly);
    B->setDefaultAction(Action);
    Buttons->addWidget(B);
  };
  for (QAction* A : {FEvalExprAction, FNewInputAction, FRangeSelectAction}) SetCaption(A, A->text());
  AddButton("EvalButton", FEvalExprAction);
  AddButton("NewItemButton", FNewInputAction);
  AddButton("RangeSelectButton", FRangeSelectAction);
  Buttons->addStretch();
  auto* Layout = new QVBoxLayout(this);
  Layout->addLayout(Buttons);
  Layout->addWidget(FList, 1);
}

// ---- the document's lines ----------------------------------------------------------------

void TCalcSheet::Clear() {
  FList->Clear();
  FNewEvalNumber = 1;
}

void TCalcSheet::LoadLines(std::vector<TSheetLine> Lines) {
  Clear();
  for (const TSheetLine& L : Lines) FList->AddItem(FromStored(QString::fromStdString(L.Text)), L.Data);
}

std::vector<TSheetLine> TCalcSheet::Lines() const {
  std::vector<TSheetLine> Result;
  Result.reserve(FList->Count());
  for (int I = 0; I < FList->Count(); ++I) Result.push_back({ToStored(FList->ItemText(I)).toStdString(), FList->ItemData(I)});
  return Result;
}

void TCalcSheet::FocusSheet() {
  FList->setFocus();
  if (FList->InplaceIndex() >= 0) FList->InplaceEditor()->setFocus();
}

// ---- commands ----------------------------------------------------------------------------

// An untouched (never evaluated) last line is reused: pressing the command twice gives one
// prompt.
void TCalcSheet::NewInput() {
  int Last = FList->Count() - 1;
  if (Last < 0 || FList->ItemData(Last).Code != fcUnknown) {
    FList->AddItem(QString::fromLatin1(kSheetPrompt), TItemData(FNewEvalNumber, fcUnknown));
    ++Last;
  }
  FList->SetItemIndex(Last);
  FList->SetEditorMode(true);
  if (FList->InplaceIndex() == Last) {
    FList->InplaceEditor()->SetCaret(kSheetPromptLength);
    FList->InplaceEditor()->setFocus();
  }
  emit Modified();
}

void TCalcSheet::EvaluateCurrentLine() {
  FList->SetEditorMode(false);
  const int Index = FList->ItemIndex();
  if (Index < 0) return;
  const TItemData Data = FList->ItemData(Index);
  if (!IsEditable(Data.Code)) {
    QApplication::beep();
    return;
  }
  // The next line is replaced only when it really is this input's result or message: the same
  // number alone is not enough (numbering restarts when a document is opened).
  TEvalFlag Flag = efNew;
  if (Index < FList->Count() - 1) {
    const TItemData& Next = FList->ItemData(Index + 1);
    const bool OwnResult = Next.Num == Data.Num && (Next.Code == fcOutput || Next.Code == fcMessage);
    Flag = OwnResult ? efWithResult : efNoResult;
  }
  try {
    EvaluateLine(Index, Flag);
  } catch (...) {
    QMessageBox::critical(this, QString(), QString::fromUtf8(kUnexpected));
    return;
  }
  FocusSheet();
}

void TCalcSheet::EvaluateLine(int Index, TEvalFlag Flag) {
  const TItemData Result(FNewEvalNumber, fcOutput);
  emit Modified();
  const TOutcome Out = RunKernel(FList->ItemText(Index).mid(kSheetPromptLength).toStdString());
  if (!Out.Failed && Out.Text == QLatin1String(kNullResult)) {
    FList->SetItemData(Index, TItemData(Result.Num, fcInput));
    ++FNewEvalNumber;
    if (Flag == efWithResult) {
      FList->DeleteItem(Index + 1);
      FList->SetItemIndex(Index);
    }
    if (Flag == efNew) NewInput();
    return;
  }
  // A message keeps the input's number, so that the next evaluation of the input replaces it.
  const TItemData LineData = Out.Failed ? TItemData(FList->ItemData(Index).Num, fcMessage) : Result;
  switch (Flag) {
    case efNew:
      FList->AddItem(Out.Text, LineData);
      break;
    case efNoResult:
      FList->InsertItem(Index + 1, Out.Text, LineData);
      break;
    case efWithResult:
      FList->SetItemText(Index + 1, Out.Text);
      FList->SetItemData(Index + 1, LineData);
      break;
  }
  if (Out.Failed) {
    ShowError(Index, Out);
    return;
  }
  FList->SetEditorMode(false);
  FList->SetItemData(Index, TItemData(Result.Num, fcInput));
  FList->SetItemIndex(Index + 1);
  ++FNewEvalNumber;
  // What the user types next goes on: below the last result a new input line is ready.
  if (Flag == efNew) NewInput();
}

TCalcSheet::TOutcome TCalcSheet::RunKernel(const std::string& Input) {
  TOutcome Out;
  emit EvaluationStarted();
  try {
    TBusyGuard Busy(FKernel);
    Out.Text = FromStored(QString::fromStdString(FKernel.OutputForm(Input)));
  } catch (const EQuvexError& E) {
    Out = {QString::fromStdString(E.what()), true, true, E.Row, E.Col};
  } catch (const std::bad_alloc&) {
    Out = {QString::fromUtf8(msg::OutOfMemory), true, false};
  } catch (...) {
    emit EvaluationFinished();
    throw;
  }
  emit EvaluationFinished();
  return Out;
}

// The input stays current with the editor open on it and the caret at the error; after an
// out-of-memory failure, which names no place, at the end of the input.
void TCalcSheet::ShowError(int Index, const TOutcome& Out) {
  FList->SetItemIndex(Index);
  FList->SetEditorMode(true);
  if (FList->InplaceIndex() != Index) return;
  const QString Input = FList->ItemText(Index).mid(kSheetPromptLength);
  TItemInplaceEdit* Editor = FList->InplaceEditor();
  Editor->setFocus();
  Editor->SetCaret(kSheetPromptLength + (Out.HasCaret ? ErrorCaret(Input, Out.Row, Out.Col) : Input.size()));
}

void TCalcSheet::ToggleRangeSelect() {
  FList->setFocus();
  const bool On = !FList->RangeSelect();
  FList->SetRangeSelect(On);
  SetCaption(FRangeSelectAction, On ? QStringLiteral("編集モード(&M)") : QStringLiteral("選択モード(&M)"));
  FEvalExprAction->setEnabled(!On);
  FNewInputAction->setEnabled(!On);
  FocusSheet();
}

// ---- list hooks --------------------------------------------------------------------------

// The prompt cannot be damaged: a change that touches it is undone with a beep. Any other
// change makes an evaluated input an edited one until it is evaluated again.
void TCalcSheet::EditTextChanged(int Index) {
  if (!FList->ItemText(Index).startsWith(QLatin1String(kSheetPrompt))) {
    QApplication::beep();
    TItemInplaceEdit* Editor = FList->InplaceEditor();
    Editor->undo();
    Editor->document()->clearUndoRedoStacks();
    return;
  }
  if (FList->ItemData(Index).Code == fcInput) FList->SetItemData(Index, TItemData(FList->ItemData(Index).Num, fcUnknown));
  emit Modified();
}

// Text typed at the list (the editor closed, or open without the focus) is never dropped: it
// goes to the open editor, else to the end of the current line when that is an input, else to
// a new input line.
bool TCalcSheet::TypeIntoInput(QKeyEvent* Key) {
  const QString Text = Key->text();
  if (FList->RangeSelect() || Text.isEmpty() || !Text.at(0).isPrint() ||
      (Key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) != Qt::KeyboardModifiers())
    return false;
  const bool Opening = FList->InplaceIndex() < 0;
  if (Opening) {
    const int Current = FList->ItemIndex();
    if (Current >= 0 && IsEditable(FList->ItemData(Current).Code)) {
      FList->SetEditorMode(false);  // the mode may be on with the editor closed
      FList->SetEditorMode(true);
    } else {
      NewInput();
    }
  }
  TItemInplaceEdit* Editor = FList->InplaceEditor();
  if (FList->InplaceIndex() < 0 || !Editor) return false;
  Editor->setFocus();
  if (Opening) Editor->moveCursor(QTextCursor::End);
  Editor->insertPlainText(Text);
  return true;
}

// In range-select mode Delete removes the selected lines, from the last one upwards.
bool TCalcSheet::KeyDown(QKeyEvent* Key) {
  if (TypeIntoInput(Key)) return true;
  if (Key->key() != Qt::Key_Delete || !FList->RangeSelect()) return false;
  const bool Any = FList->SelCount() > 0;
  while (FList->SelCount() > 0) FList->DeleteItem(FList->Selection().Upper);
  if (Any) emit Modified();
  return true;
}

void TCalcSheet::DrawItem(QPainter& Painter, int Index, const QRect& Rect) const {
  const bool Marked = Index == FList->ItemIndex() || (FList->RangeSelect() && FList->GetSelected(Index));
  Painter.fillRect(Rect, Marked ? QColor(Qt::yellow) : FList->palette().color(QPalette::Base));
  const TItemData& Data = FList->ItemData(Index);
  QString Text = FList->ItemText(Index);
  if (Data.Code == fcMessage) {
    Painter.setFont(SheetMessageFont());
    Text.prepend(QStringLiteral("Error : "));
  } else {
    Painter.setFont(FList->font());
  }
  Painter.setPen(SheetTextColor(Data.Code));
  Painter.drawText(Rect.adjusted(FList->LeftMargin(), 0, 0, 0), Qt::TextWordWrap | Qt::TextExpandTabs, Text);
}

}  // namespace qv
